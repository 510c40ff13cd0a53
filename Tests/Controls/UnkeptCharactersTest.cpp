// A return file keeps the characters of its code page only (anything else would come back as
// "?"): every entry refuses the others as they are typed, composed or pasted, and says so.

#include "ControlTestSupport.h"
#include "MemoEdit.h"
#include "TaxEdit.h"
#include "XGrid.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QToolTip>
#include <functional>
#include <vector>

namespace {

class UnkeptCharactersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().Clear();
    window.resize(700, 400);
    edit = new TTaxEdit(&window);
    edit->setGeometry(10, 10, 200, 22);
    edit->SetValidChars(QString());  // a box that takes any character
    memo = new TMemoEdit(&window);
    memo->setGeometry(10, 40, 200, 66);
    grid = new TXGrid(&window);
    grid->setGeometry(10, 120, 400, 120);
    grid->SetColCount(1);
    grid->SetRowCount(2);
    grid->SetDisplay({QStringLiteral("Payer|0|0|30|0|F|F|0||0|0|0|0|0|F|F|T")});
    grid->Loaded();
    ShowAndActivate(window);
  }

  struct TEntry {
    const char* name;
    QWidget* input;                    // where the keys go
    std::function<QString()> content;  // what the entry holds
  };
  std::vector<TEntry> Entries() {
    MoveFocus(grid);  // enters the cell: its editor is made
    return {{"table cell", grid->Editor(), [this] { return grid->Cells(0, 1); }},
            {"name box", edit, [this] { return edit->text(); }},
            {"memo", memo, [this] { return memo->toPlainText(); }}};
  }

  QWidget window;
  TTaxEdit* edit;
  TMemoEdit* memo;
  TXGrid* grid;
  TBeepCounter beeps;
};

TEST_F(UnkeptCharactersTest, TypedCharactersAReturnCannotKeepAreRefusedWithANote) {
  for (const TEntry& e : Entries()) {
    SCOPED_TRACE(e.name);
    e.input->setFocus(Qt::TabFocusReason);
    Settle();
    QToolTip::hideText();
    beeps.count = 0;
    TypeText(e.input, QStringLiteral("\u03A9mega"));
    EXPECT_EQ(e.content(), QStringLiteral("mega"));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("A return cannot keep the character \"\u03A9\", so it cannot be typed here."));
    // A character beyond the basic plane comes as two halves in one key: one character.
    QTest::sendKeyEvent(QTest::Click, e.input, Qt::Key_unknown, QStringLiteral("\U0001F600"), Qt::NoModifier);
    EXPECT_EQ(e.content(), QStringLiteral("mega"));
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("A return cannot keep the character \"\U0001F600\", so it cannot be typed here."));
    // The code page's own characters beyond ASCII are typed as any other.
    TypeText(e.input, QStringLiteral(" M\u00FCller \u20AC\u2013"));
    EXPECT_EQ(e.content(), QStringLiteral("mega M\u00FCller \u20AC\u2013"));
    EXPECT_EQ(beeps.count, 2);
  }
  EXPECT_TRUE(Messages().shown.empty());
}

TEST_F(UnkeptCharactersTest, ComposedAndPastedTextsAreCheckedToo) {
  for (const TEntry& e : Entries()) {
    SCOPED_TRACE(e.name);
    e.input->setFocus(Qt::TabFocusReason);
    Settle();
    Messages().Clear();
    // An input method's composed text keeps only what a return keeps.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u03A9mega\u2126"));
    QApplication::sendEvent(e.input, &composed);
    EXPECT_EQ(e.content(), QStringLiteral("mega"));
    EXPECT_EQ(
        QToolTip::text(),
        QStringLiteral("A return cannot keep the characters \"\u03A9\" and \"\u2126\", so they cannot be typed here."));
    // A pasted text holding one is refused whole.
    QApplication::clipboard()->setText(QStringLiteral("\u03A9 and more"));
    QTest::keyClick(e.input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.content(), QStringLiteral("mega"));
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("This entry does not accept the character \"\u03A9\" in "
                                                             "the text you pasted. Nothing was pasted.")});
  }
}

}  // namespace
