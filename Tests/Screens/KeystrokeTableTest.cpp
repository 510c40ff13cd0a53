// Keys as people type them, into one box or cell of each kind, in both modes, through the program's
// own window: a hand's click into the box, the keys one by one (a paste by Ctrl+V), Tab. For each:
// what the box shows once left, what the return stores, what a saved file holds when it is opened
// again, and the words the person is told (the notes beside the box or cell, each spoken to a
// screen reader in the same words, then any message). Nothing typed is dropped or changed without
// a word.

#include "Accessibility.h"
#include "Money.h"
#include "ScreenControls.h"
#include "ScreenSweepSupport.h"

#include <QClipboard>
#include <QToolTip>

namespace {

struct TKeystrokeCase {
  const char* kind;  // the box or cell, as a failure names it
  int screen;
  std::function<void()> given;   // what the return holds before (a spouse's name before the income)
  const char* box;               // the box's object name; null: a cell of the screen's table
  int col = 0, row = 1;          // the cell
  const char* keys = "";         // typed key by key
  const char* pasted = nullptr;  // then pasted by Ctrl+V
  const char* shown = "";        // shown once left by Tab
  const char* stored = "";       // the field's text or amount (a table: the cell), stored and read back
  QStringList said;              // the notes and messages, in order
};

const QString kCents = QStringLiteral("This box takes whole dollars: the cents are not kept.");

void Spouse() {
  SetFieldStr(262, QStringLiteral("Citizen"));
  SetFieldChecked(266);
}
void Description(int col, const char* text) {
  // (Typed before the case's own keys: the row begun.)
  auto* grid = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
  if (grid) grid->SetCells(col, 1, QString::fromLatin1(text));
}

const std::vector<TKeystrokeCase>& Cases() {
  static const std::vector<TKeystrokeCase> cases = {
      // ---- boxes of money
      {.kind = "whole dollars, no sign: a minus, an e, a separator and cents",
       .screen = 7403,
       .given = Spouse,
       .box = "Field270",
       .keys = "-21,4e00.55",
       .shown = "21400",
       .stored = "21400",
       .said = {"This amount cannot be negative", "This box takes an amount: \",\" is not kept.",
                "This box takes an amount: \"e\" cannot be typed here.", kCents}},
      {.kind = "whole dollars: an amount copied from a statement",
       .screen = 7403,
       .given = Spouse,
       .box = "Field270",
       .pasted = "$21,400.00",
       .shown = "21400",
       .stored = "21400",
       .said = {QStringLiteral("This box takes an amount: \"$\" and \",\" are not kept. ") + kCents}},
      {.kind = "whole dollars past the width",
       .screen = 2319,
       .box = "Field1399",
       .keys = "1234567890123456789",
       .shown = "12345678",
       .stored = "12345678",
       .said = {"This box takes at most 8 digits."}},
      {.kind = "dollars and cents: a third decimal",
       .screen = 2318,
       .box = "Field2632",
       .keys = "$1,250.555",
       .shown = "1250.55",
       .stored = "1250.55",
       .said = {"This box takes an amount: \"$\" is not kept.", "This box takes an amount: \",\" is not kept.",
                "This box takes at most 2 digits after the decimal point."}},
      {.kind = "dollars and cents, pasted with a third decimal",
       .screen = 2318,
       .box = "Field2632",
       .pasted = "1250.555",
       .said = {"This box takes at most 2 digits after the decimal point. The amount you pasted has more: nothing "
                "was pasted."}},
      // ---- a count: the point and what follows are not kept
      {.kind = "a count",
       .screen = 1730,
       .box = "Field377",
       .keys = "7.5",
       .shown = "7",
       .stored = "7",
       .said = {"This box takes digits only: \".\" and the digits after it are not kept."}},
      // ---- identifiers: a stray key refused alone, the digits after it kept
      {.kind = "a tax file number",
       .screen = 201,
       .box = "TFNEdit",
       .keys = "123.456 782",
       .shown = "123 456 782",
       .stored = "123 456 782",
       .said = {"This box takes digits only: \".\" cannot be typed here.",
                "This box takes digits only: a space is not kept."}},
      {.kind = "a BSB",
       .screen = 227,
       .box = "BSBEdit",
       .keys = "062-000",
       .shown = "062000",
       .stored = "062000",
       .said = {"This box takes digits only: \"-\" is not kept."}},
      {.kind = "a postcode",
       .screen = 203,
       .box = "PostalPostcode",
       .keys = "26o00",
       .shown = "2600",
       .stored = "2600",
       .said = {"This box takes digits only: \"o\" cannot be typed here."}},
      {.kind = "a phone number copied with its blanks",
       .screen = 203,
       .box = "PhoneEdit",
       .pasted = "9999 8888",
       .shown = "99998888",
       .stored = "99998888",
       .said = {"This box takes digits only: a space is not kept."}},
      // ---- texts and dates
      {.kind = "an address line: a point the return cannot lodge there",
       .screen = 203,
       .box = "PostalLine1",
       .keys = "1 St. Clair St",
       .shown = "1 St Clair St",
       .stored = "1 St Clair St",
       .said = {"This box does not take \".\"."}},
      {.kind = "a date typed with points",
       .screen = 201,
       .box = "DOBEdit",
       .keys = "15.03.1964",
       .shown = "15/03/1964",
       .stored = "15/03/1964",
       .said = {"This box takes a date as dd/mm/yyyy: \".\" cannot be typed here."}},
      // ---- cells
      {.kind = "a cell of dollars and cents: separators and a third decimal",
       .screen = 1302,
       .given = [] { Description(0, "Bank"); },
       .box = nullptr,
       .col = 1,
       .keys = "1,250.555",
       .shown = "1250.55",
       .stored = "1250.55",
       .said = {"\"Your share of gross interest\" takes an amount: \",\" cannot be typed here.",
                "\"Your share of gross interest\" takes at most 2 digits after the decimal point."}},
      {.kind = "a cell of dollars and cents: pasted from a statement",
       .screen = 1302,
       .given = [] { Description(0, "Bank"); },
       .box = nullptr,
       .col = 1,
       .pasted = "$1,250.50",
       .shown = "1250.50",
       .stored = "1250.50",
       .said = {"\"Your share of gross interest\" takes an amount: \"$\" and \",\" are not kept."}},
      {.kind = "a business number too short for its check",
       .screen = 504,
       .box = nullptr,
       .col = 0,
       .keys = "9",
       .shown = "9",
       .stored = nullptr,
       .said = {"Invalid Kelvandian business number (ABN)"}},
      {.kind = "a cell of a code the screen checks as it is typed",
       .screen = 3603,
       .given = [] { Description(0, "Ute"); },
       .box = nullptr,
       .col = 3,
       .keys = "4",
       .shown = "",
       .stored = nullptr,
       .said = {"\"Engine capacity\" takes 1, 2 or 3: \"4\" cannot be typed here."}},
      {.kind = "an amount typed into a row not begun",
       .screen = 2803,
       .box = nullptr,
       .col = 2,
       .keys = "5",
       .shown = "",
       .stored = "",
       .said = {"Enter \"Name of student (Not sent to the ZRV)\" for this row first."}},
  };
  return cases;
}

class KeystrokeTable : public sweep::TModeScreenSweep {
 protected:
  void SetUp() override {
    sweep::TModeScreenSweep::SetUp();
    SetReaderListensForTests(true);
  }
  void TearDown() override {
    SetReaderListensForTests(false);
    sweep::TModeScreenSweep::TearDown();
  }
  // The note beside a box or cell, when one shows.
  static QString Note() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }
  // The words a screen reader was given to speak at once, while they are shown.
  static QString Spoken() {
    const QWidget* spoken = SpokenNoteOf(FrameWnd->window());
    return spoken && spoken->isVisible() ? spoken->accessibleName() : QString();
  }

  // What the return holds for the case: the field's amount or text, or the table cell's text.
  static QString Held(const TKeystrokeCase& c, int field, int columns) {
    if (!c.box) {
      const QStringList* rows = GetFieldLst(field);
      const int at = (c.row - 1) * columns + c.col;
      return rows && at < rows->size() ? rows->at(at) : QString();
    }
    const TFieldDataType type = GetFieldType(field);
    if (type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt)
      return GetFieldVal(field) == 0 ? QString() : FloatText(FromUnits(ToUnits(GetFieldVal(field))));
    return GetFieldStr(field);
  }
};

TEST_P(KeystrokeTable, EveryKeyIsTakenAsMeantOrRefusedInWords) {
  int saved = 0;
  for (const TKeystrokeCase& c : Cases()) {
    SCOPED_TRACE(c.kind);
    const QString file = home.filePath(QStringLiteral("keys%1.tax").arg(++saved));
    ASSERT_TRUE(ShowAfresh(c.screen, [&c] {
      Taxpayer();
      if (c.given && c.box) c.given();
    })) << c.screen;
    TChildForm* screen = FrameWnd->CurrentScreen();
    auto* grid = c.box ? nullptr : screen->findChild<TXGrid*>(QStringLiteral("Table"));
    QWidget* target = nullptr;
    if (c.box) {
      auto* box = screen->findChild<TTaxEdit*>(QLatin1String(c.box));
      ASSERT_NE(box, nullptr) << c.box;
      sweep::HandClick(box, QPoint(box->width() / 2, box->height() / 2));
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // what the box holds is typed over
      QTest::keyClick(box, Qt::Key_Delete);
      target = box;
    } else {
      ASSERT_NE(grid, nullptr);
      if (c.given) c.given();
      grid->scrollTo(grid->model()->index(c.row - 1, c.col));
      sweep::HandClick(grid->viewport(), grid->visualRect(grid->model()->index(c.row - 1, c.col)).center());
      ASSERT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(c.col, c.row));
      target = grid->Editor();
    }
    ASSERT_TRUE(target && target->hasFocus());
    QToolTip::hideText();
    QStringList said;
    const auto heard = [&said] {
      const QString note = Note();
      if (note.isEmpty() || (!said.isEmpty() && said.last() == note)) return;
      said << note;
      EXPECT_EQ(Spoken(), note) << "not spoken";
    };
    for (const QChar key : QString::fromLatin1(c.keys)) {
      QTest::keyClicks(target, QString(key));
      heard();
    }
    if (c.pasted) {
      QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
      QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
      heard();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    said << Messages().Texts();
    EXPECT_EQ(said, c.said);
    const int field = FieldTag(c.box ? static_cast<QObject*>(target) : grid);
    if (c.box)
      EXPECT_EQ(static_cast<TTaxEdit*>(target)->text(), QString::fromLatin1(c.shown));
    else
      EXPECT_EQ(grid->ShownText(c.col, c.row), QString::fromLatin1(c.shown));
    if (!c.stored) continue;  // refused as it was left: the person corrects it first
    // Stored as any route leaving the screen stores it, saved, and read back from the file.
    FrameWnd->SaveScreenFields();
    const int columns = grid ? grid->ColCount() : 0;
    EXPECT_EQ(Held(c, field, columns), QString::fromLatin1(c.stored)) << "stored";
    Messages().Clear();
    FrameWnd->CloseScreen();  // (the screen's own checks of its other boxes are not what is tried here)
    SaveAs(file);
    ASSERT_EQ(CurrentFileName, file) << Said();
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Open(file);
    EXPECT_EQ(Held(c, field, columns), QString::fromLatin1(c.stored)) << "read back";
    Messages().Clear();
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, KeystrokeTable, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? std::string("VisionImpaired") : std::string("Plain");
});

}  // namespace
