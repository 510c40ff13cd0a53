#include "ControlTestSupport.h"
#include "DemoScreen.h"
#include "InterviewPosition.h"
#include "PrefilledGrids.h"

namespace {

// The interview position of a screen number (page x 100 + sub-screen).
void SetScreen(int number) {
  CurrentPage = number / 100;
  CurrentSubScreen = number % 100;
}

// The demo screen's table wired as a pre-filled table: payer (key), amount (downloaded),
// flag column 2, source column 3.
class PrefilledGridsTest : public ::testing::Test {
 protected:
  static constexpr int Flag = 2, Source = 3;
  void SetUp() override {
    Messages().Clear();
    SetScreen(703);
    grid = screen.Grid;
    grid->SetColumnEditable(Flag);
    grid->SetColumnEditable(Source);
    grid->SetRowCount(3);
    const QStringList rows{"Bank", "100.00", "Y", "0", "Shop", "5.00", "N", "2"};
    grid->LoadFromStrings(&rows);
    ShowGridImportTypes(grid, 0, Source);
    grid->OnEnterCell = [this](TXGrid* g, int col, int row) {
      if (!PrefillGridEnterCellAnyColumn(
              g, Flag, [](QObject*, int r) { Q_UNUSED(r); }, &screen, row, col))
        return false;
      SaveEnteredCellText(g, col, row, saved, firstEdit);
      return true;
    };
    grid->OnKeyDown = [](TXGrid* g, int& key, Qt::KeyboardModifiers shift) {
      const bool prefilled = g->Cells(Flag, g->Row()) == QLatin1String("Y");
      PrefillGridKeyDown(g, prefilled ? Flag : 2, 0, shift, key, Source);
    };
    grid->OnKeyPress = [](TXGrid* g, QChar& key) { PrefillGridKeyPress(g, Flag, 0, key); };
    grid->OnSetEditText = [this](TXGrid* g, int col, int row, const QString& value) {
      PrefillGridSetEditText(g, 0, value, row, col);
      RestorePrefilledCellEdit(g, Flag, 1, firstEdit, QString(value).remove(' '), saved, row, col, Source);
      firstEdit = false;
    };
    ShowAndActivate(screen);
    MoveFocus(screen.AmountEdit);
    MoveFocus(grid);
  }
  void TearDown() override { SetScreen(0); }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    Settle();
  }
  TDemoScreen screen;
  TXGrid* grid = nullptr;
  QString saved;
  bool firstEdit = false;
  TBeepCounter beeps;
};

TEST_F(PrefilledGridsTest, SourceCodesShowAsLabelsAndFlagsMarkPrefilledRows) {
  EXPECT_EQ(grid->Cells(Source, 1), QStringLiteral("PRE-FILL"));
  EXPECT_EQ(grid->Cells(Source, 2), QStringLiteral("MANUAL"));
  const QStringList lines{"Bank", "100.00", "Y", "0", "Shop", "5.00", "N", "2"};
  EXPECT_TRUE(ListHasPrefilledRows(&lines, 4, Source));
  EXPECT_TRUE(GridHasPrefilledRows(grid, Flag));
  EXPECT_FALSE(ListHasPrefilledRows(nullptr, 4, Source));
}

TEST_F(PrefilledGridsTest, PrefilledRowsRefuseEditsWithTheirMessages) {
  // The typing step alone cancels a character in the source column without a message.
  grid->MoveTo(Source, 1);
  QChar ch('x');
  PrefillGridKeyPress(grid, Flag, 0, ch);
  EXPECT_TRUE(ch.isNull());
  EXPECT_TRUE(Messages().shown.empty());
  // Wired as the screens do, the protected source column answers any key but Tab with the
  // information-only field message.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
  Key(Qt::Key_Delete);
  EXPECT_EQ(grid->Cells(Source, 1), QStringLiteral("PRE-FILL"));
  EXPECT_EQ(Messages().Texts(), (QStringList{GetInfoOnlyFieldMessage(), GetInfoOnlyFieldMessage()}));
  // Typing into the flag column: the information-only columns message naming "Your Share".
  grid->MoveTo(Flag, 1);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
  EXPECT_EQ(Messages().Texts().last(), GetInfoOnlyColumnsMessage());
  EXPECT_TRUE(Messages().Texts().last().contains(QLatin1String("the Your Share columns")));
  EXPECT_EQ(grid->Cells(Flag, 1), QStringLiteral("Y"));
  // Changing the downloaded amount puts it back, with the message once per cell entry.
  Messages().Clear();
  ASSERT_TRUE(grid->SelectCell(1, 1));
  Key(Qt::Key_Home);  // before the whole dollars (after the cents a third decimal is refused as such)
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("100.00"));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
  EXPECT_EQ(Messages().Texts(), QStringList{GetDownloadedColumnMessage()});
}

TEST_F(PrefilledGridsTest, ManualRowsCannotEnterDownloadColumnsAndTabChecksTheAmount) {
  ASSERT_TRUE(grid->SelectCell(1, 2));
  Messages().Clear();
  EXPECT_FALSE(grid->SelectCell(Flag, 2));
  EXPECT_EQ(Messages().Texts(), QStringList{GetDownloadedColumnMessage()});
  EXPECT_EQ(grid->Col(), 1);
  // Tab from the last column the user fills: a too-long amount, then a good one.
  Messages().Clear();
  grid->SetCells(1, 2, QStringLiteral("123456789012"));
  Key(Qt::Key_Tab);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("\"Amount\" exceeds allowed number of digits (11).")});
  EXPECT_EQ(grid->Col(), 1);
  grid->SetCells(1, 2, QStringLiteral("12"));
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(grid->RowCount(), 4);  // a row was appended
  // Shift+Tab in the first column goes to the end of the row above: before the flag column
  // of a manual row.
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Col(), Flag - 1);
}

TEST(PrefilledMessagesTest, InfoOnlyColumnsMessageDependsOnTheScreen) {
  struct Case {
    int screen;
    const char* adjustment;  // nullptr: no adjustment sentence
  } cases[] = {{802, nullptr}, {504, "remaining"}, {703, "Your Share"}, {2609, nullptr}};
  for (const auto& c : cases) {
    SetScreen(c.screen);
    const QString text = GetInfoOnlyColumnsMessage();
    if (c.adjustment)
      EXPECT_TRUE(text.contains(
          QStringLiteral("Make any necessary adjustments to the %1 columns.\r\n").arg(QLatin1String(c.adjustment))))
          << c.screen;
    else
      EXPECT_FALSE(text.contains(QLatin1String("adjustments"))) << c.screen;
  }
  SetScreen(504);
  EXPECT_EQ(GetDownloadedColumnMessage(), GetInfoOnlyFieldMessage());
  SetScreen(0);
  EXPECT_TRUE(GetDownloadedColumnMessage().startsWith(QLatin1String("You cannot edit this field as it only displays")));
}

TEST(PrefilledRowsTest, RowsMissingTheirLeadingCellsAreDeleted) {
  TXGrid grid;
  grid.SetColCount(3);
  grid.SetRowCount(2);
  grid.Loaded();
  const QStringList rows = {"a", "1", "", "", "", "x", "b", "", "", "", "2", ""};
  grid.LoadFromStrings(&rows);
  DeleteRowsMissingLeadingCells(&grid, 0, 1);
  QStringList left;
  grid.SaveToStrings(left);
  EXPECT_EQ(left, (QStringList{"a", "1", "", "b", "", "", "", "2", ""}));  // only the row "", "", "x" goes
}

}  // namespace
