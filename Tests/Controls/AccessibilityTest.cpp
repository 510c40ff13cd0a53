// What a screen reader hears of the program's own widgets through Qt's accessibility interfaces
// (the tests' start installs them as the program's does): mark-up texts, tables and their cells,
// and boxes named after their captions.

#include "Accessibility.h"
#include "ControlTestSupport.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>

namespace {

QAccessibleInterface* Spoken(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
QString NameOf(QObject* o) { return Spoken(o)->text(QAccessible::Name); }

// A text is static text that reads as the words it shows: its mark-up resolved (fonts, colours,
// tabs, the sections not shown left out), and its links named in its description.
TEST(AccessibleTextTest, ReadsAsTheWordsItShows) {
  struct TCase {
    const char* markup;
    const char* words;
    const char* links;
  } cases[] = {
      {"<T1>Did you receive any income from working, whether or not it is shown on a <T3>PAYG payment summary<T1>?<T0>",
       "Did you receive any income from working, whether or not it is shown on a PAYG payment summary?", ""},
      {"<s1>Shown to others.<s2>Shown in the mode.<s3>", "Shown to others.", ""},
      {"Number of days in <C12;J831>zone A<.> and <C12;J832>zone B<.>", "Number of days in zone A and zone B",
       "Links: zone A; zone B"},
      {"Read <Hhttps://www.zrv.gov.kv/qivo>the guide<.> first.", "Read the guide first.", "Link: the guide"},
  };
  QWidget window;
  window.resize(600, 200);
  ShowAndActivate(window);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.markup);
    auto* label = new TTextLbl(&window);
    label->setGeometry(8, 8, 560, 60);
    label->show();
    label->SetText(QString::fromUtf8(c.markup));
    QAccessibleInterface* text = Spoken(label);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    EXPECT_EQ(text->text(QAccessible::Name), QString::fromUtf8(c.words));
    EXPECT_EQ(text->text(QAccessible::Value), QString::fromUtf8(c.words));
    EXPECT_EQ(text->text(QAccessible::Description), QString::fromUtf8(c.links));
    QAccessibleTextInterface* words = text->textInterface();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->characterCount(), static_cast<int>(strlen(c.words)));
    EXPECT_EQ(words->text(0, words->characterCount()), QString::fromUtf8(c.words));
    EXPECT_TRUE(text->state().readOnly);
    delete label;
  }
  // A text wrapped over several lines reads as one line.
  auto* label = new TTextLbl(&window);
  label->setGeometry(8, 8, 120, 60);
  label->SetText(QStringLiteral("Enter the details of each account or investment."));
  EXPECT_EQ(NameOf(label), QStringLiteral("Enter the details of each account or investment."));
  // A text made a Tab stop says so; a name a screen gives stands.
  label->setFocusPolicy(Qt::TabFocus);
  EXPECT_TRUE(Spoken(label)->state().focusable);
  label->setAccessibleName(QStringLiteral("Given"));
  EXPECT_EQ(NameOf(label), QStringLiteral("Given"));
}

// A box is named after its caption and described by its note; a box with its own text keeps that,
// the question it answers describing it.
TEST(AccessibleNamesTest, BoxesAreNamedAfterTheirCaptions) {
  QWidget window;
  auto* caption = new TTextLbl(&window);
  caption->setGeometry(8, 8, 200, 20);
  caption->SetText(QStringLiteral("<T1>Date of\nbirth<T0>"));
  auto* note = new TTextLbl(&window);
  note->setGeometry(8, 40, 200, 20);
  note->SetText(QStringLiteral("<X8>As on your <T1>payment summary<T0>."));
  auto* edit = new QLineEdit(&window);
  NameAfter(edit, caption, note);
  EXPECT_EQ(NameOf(edit), QStringLiteral("Date of birth"));
  EXPECT_EQ(Spoken(edit)->text(QAccessible::Description), QStringLiteral("As on your payment summary."));

  auto* yes = new QCheckBox(QStringLiteral("Yes"), &window);
  NameAfter(yes, QStringLiteral("Has this address\r\nchanged?"));
  EXPECT_EQ(NameOf(yes), QStringLiteral("Yes"));
  EXPECT_EQ(Spoken(yes)->text(QAccessible::Description), QStringLiteral("Has this address changed?"));
  auto* bare = new QCheckBox(&window);
  NameAfter(bare, QStringLiteral("Paid because of a death"));
  EXPECT_EQ(NameOf(bare), QStringLiteral("Paid because of a death"));
}

class AccessibleTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(700, 300);
    heading = new TTextLbl(&window);
    heading->setGeometry(10, 10, 600, 20);
    heading->SetText(QStringLiteral("<T1>Enter each payment summary.<T0>"));
    grid = new TXGrid(&window);
    grid->setGeometry(10, 40, 600, 150);
    grid->SetColCount(4);
    grid->SetRowCount(3);
    grid->SetDisplay({QStringLiteral("Payer's ABN|2|0|11|0|F|F|-1|||||-1|0|F|F|T|"),
                      QStringLiteral("Gross\rsalary|2|1|8|0|F|F||F||||-1|0|F|F|T|"),
                      QStringLiteral("Tax\rwithheld|2|1|11|0|F|F|0|F|0|99999999||-1|0|F|F|F|"),
                      QStringLiteral("Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|")});
    grid->SetTitleLines(2);
    grid->Loaded();
    grid->LoadRows({{"53004085616", "52000", "13000", ""}, {"", "800", "", ""}});
    before = new QLineEdit(&window);
    before->setGeometry(10, 220, 100, 22);
    ShowAndActivate(window);
    MoveFocus(before);
  }
  // A key pressed and released as a hand does, on whatever has the focus.
  static void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyPress(QApplication::focusWidget(), key, mods);
    QTest::keyRelease(QApplication::focusWidget(), key, mods);
    Settle();
  }
  // What the screen reader hears where the focus is: the editor, or the table's focused cell.
  static QString Heard() {
    QAccessibleInterface* focus = Spoken(QApplication::focusWidget());
    if (QAccessibleInterface* cell = focus->focusChild()) focus = cell;
    return focus->text(QAccessible::Name);
  }

  QWidget window;
  TTextLbl* heading;
  TXGrid* grid;
  QLineEdit* before;
};

// The table is named after its heading, its headings read as one line each, and the cell the
// cursor comes to is announced with its heading and row, by the editor that takes the typing
// and by the table itself on a tick box.
TEST_F(AccessibleTableTest, AnnouncesTheCurrentCellAsTheCursorMoves) {
  QAccessibleInterface* table = Spoken(grid);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Enter each payment summary."));
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 2);
  EXPECT_EQ(cells->columnCount(), 4);
  EXPECT_EQ(cells->columnDescription(1), QStringLiteral("Gross salary"));
  QAccessibleInterface* salary = cells->cellAt(0, 1);
  ASSERT_NE(salary, nullptr);
  EXPECT_EQ(salary->text(QAccessible::Name), QStringLiteral("52000"));
  ASSERT_EQ(salary->tableCellInterface()->columnHeaderCells().size(), 1);
  EXPECT_EQ(salary->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name),
            QStringLiteral("Gross salary"));
  EXPECT_EQ(cells->cellAt(1, 3)->text(QAccessible::Name), QString());

  Press(Qt::Key_Tab);  // into the table: its first cell
  ASSERT_EQ(QApplication::focusWidget(), grid->Editor());
  EXPECT_EQ(Heard(), QStringLiteral("Payer's ABN, row 1: 53004085616"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Heard(), QStringLiteral("Gross salary, row 1: 52000"));
  Press(Qt::Key_Down);
  EXPECT_EQ(Heard(), QStringLiteral("Gross salary, row 2: 800"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Heard(), QStringLiteral("Tax withheld, row 2: "));
  // The tick box takes no editor: the table announces its cell.
  grid->MoveTo(3, 2);
  grid->setFocus(Qt::OtherFocusReason);
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(Heard(), QStringLiteral("Select to delete, row 2: not ticked"));
  Press(Qt::Key_Space);
  EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("1"));
  EXPECT_EQ(Heard(), QStringLiteral("Select to delete, row 2: ticked"));
  EXPECT_TRUE(table->focusChild()->state().checked);
  // Named after a text, the table reads as the text shows by then (a screen's answer put in later).
  auto* question = new TTextLbl(&window);
  question->setObjectName(QStringLiteral("QuestionLbl"));
  question->setGeometry(10, 250, 600, 20);
  question->SetText(QStringLiteral("For each relevant <V1>:"));
  NameAfterText(grid, question);
  question->TagEvents().onScreenTag = [](int) { return QStringLiteral("trust"); };
  question->Refresh();
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("For each relevant trust:"));
  // A name the screen gives the table stands.
  grid->setAccessibleName(QStringLiteral("Payment summaries"));
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Payment summaries"));
}

}  // namespace
