#include "Clock.h"
#include "ControlTestSupport.h"
#include "EntryText.h"
#include "FieldStore.h"
#include "GridColumns.h"
#include "TaxEdit.h"
#include "XGrid.h"

#include <QAccessible>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QStringList Columns = {
    QStringLiteral("Description|0|0|20|0|F|F|0||0|0|0|0|0|F|F|T"),
    QStringLiteral("Amount|1|1|11|0|F|F|2|F|0|0|0|0|0|F|F|T"),
    QStringLiteral("Date|0|2|10|0|F|F|0||0|0|0|0|0|F|F|F"),
    QStringLiteral("Code|0|0|4|0|F|T|1|A..Z|0|0|3|1|2|CASH|HOLDING|T|F|F"),
    QStringLiteral("Tax\rwithheld|2|1|10|1502|F|F||F|0|99999999||-1|0|F|F|F|"),
};

class XGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().Clear();
    ResetFieldStoreForTest();
    window.resize(700, 400);
    grid = new TXGrid(&window);
    grid->setGeometry(10, 10, 600, 150);
    grid->SetColCount(5);
    grid->SetRowCount(3);
    grid->SetDisplay(Columns);
    grid->Loaded();
    totals = new TXGridTotals(&window);
    totals->SetXGrid(grid);
    other = new TTaxEdit(&window);
    other->setGeometry(10, 200, 100, 22);
    ShowAndActivate(window);
    MoveFocus(other);
    MoveFocus(grid);  // enters the first editable cell
  }
  TXGridInplaceEdit* Editor() { return grid->Editor(); }
  void Type(const QString& keys) { QTest::keyClicks(Editor(), keys); }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    Settle();
  }
  void GoTo(int col, int row) {
    ASSERT_TRUE(grid->SelectCell(col, row));
    Settle();
  }
  QWidget window;
  TXGrid* grid;
  TXGridTotals* totals;
  TTaxEdit* other;
  TBeepCounter beeps;
};

TEST_F(XGridTest, EntersFirstEditableCellAndFiltersTypingByColumn) {
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_TRUE(Editor()->hasFocus());
  GoTo(1, 1);
  Type(QStringLiteral("12a.3.45"));
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12.34"));  // a third decimal refused
  GoTo(3, 1);
  Type(QStringLiteral("ca1shx"));
  EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("CASH"));  // upper case, letters only, four at most
  GoTo(4, 1);
  Type(QStringLiteral("-12345678901"));
  EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("1234567890"));
  EXPECT_GE(beeps.count, 5);
  EXPECT_TRUE(grid->Modified);
}

TEST_F(XGridTest, LeavingACellFormatsItAndEnteredZeroCounts) {
  GoTo(1, 1);
  grid->SetCells(1, 1, QStringLiteral("12.345"));  // put there by the program: rounded as it is left
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12.35"));
  EXPECT_EQ(grid->Col(), 2);
  Type(QStringLiteral("150810"));
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("15/08/2010"));
  GoTo(1, 2);
  Type(QStringLiteral("0"));
  Key(Qt::Key_Down);
  EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("0.00"));
  EXPECT_DOUBLE_EQ(grid->LastNumber(), ENTERED_ZERO);
  EXPECT_TRUE(Messages().shown.empty());
  grid->SetCells(1, 1, QString());
  EXPECT_DOUBLE_EQ(grid->ColumnTotal(1), ENTERED_ZERO);
  EXPECT_EQ(totals->ShownTotals().value(1), QStringLiteral("0.00"));
  grid->ClearRows();
  EXPECT_DOUBLE_EQ(grid->ColumnTotal(1), 0.0);
  EXPECT_EQ(grid->GetTotalText(1), QStringLiteral("0.00"));
}

TEST_F(XGridTest, RefusedCellKeepsFocusAndTypedValue) {
  GoTo(4, 1);
  Type(QStringLiteral("123456789"));
  Key(Qt::Key_Tab);
  ASSERT_EQ(Messages().Texts(), QStringList{QStringLiteral("Value must be between 0 and 99999999.")});
  EXPECT_EQ(Messages().shown[0].type, mtError);
  EXPECT_EQ(grid->Col(), 4);
  EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("123456789"));
  EXPECT_EQ(Editor()->text(), QStringLiteral("123456789"));
  // Leaving the whole table is refused the same way, without a second message.
  Messages().Clear();
  other->setFocus(Qt::MouseFocusReason);
  Settle();
  EXPECT_EQ(Messages().shown.size(), 1u);
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_EQ(grid->Col(), 4);
  // A date that is not one, and a code that is not on the list.
  Editor()->clear();
  grid->SetCells(4, 1, QString());
  GoTo(2, 1);
  Type(QStringLiteral("31/02/2010"));
  Key(Qt::Key_Tab);
  EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Enter the date in dd/mm/yyyy format."));
  EXPECT_EQ(grid->Col(), 2);
  Editor()->clear();
  grid->SetCells(2, 1, QString());
  GoTo(3, 1);
  Type(QStringLiteral("HOLX"));
  Key(Qt::Key_Tab);
  EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Your entry must match one of the drop-down entries."));
}

TEST_F(XGridTest, RowsGoToAndFromAListFieldByColumnCount) {
  const int field = 1400;
  grid->SetCells(0, 1, QStringLiteral("A"));
  grid->SetCells(1, 1, QStringLiteral("1.00"));
  grid->SetCells(0, 2, QStringLiteral("  "));  // blank row: not written
  grid->InsertRow(grid->RowCount());
  grid->SetCells(0, 3, QStringLiteral("B"));
  QStringList lines;
  grid->SaveToStrings(lines);
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[5], QStringLiteral("B"));
  SetFieldLst(field, lines);
  TXGrid second;
  second.SetColCount(5);
  second.SetRowCount(2);
  second.SetDisplay(Columns);
  second.Loaded();
  QStringList eleven = *GetFieldLst(field);
  eleven << QStringLiteral("C");
  SetFieldLst(field, eleven);
  second.LoadFromStrings(GetFieldLst(field));
  EXPECT_EQ(second.RowCount(), 4);  // three data rows, the third holding only its first cell
  EXPECT_EQ(second.Cells(0, 3), QStringLiteral("C"));
  EXPECT_EQ(second.Cells(1, 3), QString());
  second.LoadFromStrings(nullptr);
  EXPECT_EQ(second.Cells(0, 1), QString());
}

TEST_F(XGridTest, TotalsAndTabAddsARowOnTheLastRow) {
  grid->SetCells(1, 1, QStringLiteral("10.50"));
  grid->SetCells(1, 2, QStringLiteral("2.25"));
  grid->SetCells(4, 1, QStringLiteral("7"));
  EXPECT_EQ(totals->ShownTotals(),
            (QStringList{QString(), QStringLiteral("12.75"), QString(), QString(), QStringLiteral("7")}));
  // The bar shows its totals as the program shows every amount it does not take: in groups of
  // three (the cells keep what was typed).
  grid->SetCells(1, 1, QStringLiteral("52000.00"));
  grid->SetCells(1, 2, QStringLiteral("3000.50"));
  grid->SetCells(4, 1, QStringLiteral("-1234567"));
  EXPECT_EQ(totals->ShownTotals(),
            (QStringList{QString(), QStringLiteral("55,000.50"), QString(), QString(), QStringLiteral("-1,234,567")}));
  EXPECT_EQ(grid->GetTotalText(1), QStringLiteral("55000.50"));
  EXPECT_EQ(totals->geometry(), QRect(grid->x(), grid->y() + grid->height() - 1, grid->width() - 2, 22));
  GoTo(4, 2);
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Col(), 0);
  grid->RowAutoInc = false;
  GoTo(4, 3);
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Row(), 1);
}

TEST_F(XGridTest, TitleClicksCycleTheSort) {
  grid->InsertRow(grid->RowCount());
  const QStringList amounts = {QStringLiteral("5.00"), QString(), QStringLiteral("20.00")};
  const QStringList names = {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("A")};
  for (int r = 1; r <= 3; ++r) {
    grid->SetCells(0, r, names[r - 1]);
    grid->SetCells(1, r, amounts[r - 1]);
  }
  auto clickTitle = [&](int col) {
    QHeaderView* h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, 5));
    Settle();
  };
  auto column = [&](int col) { return QStringList{grid->Cells(col, 1), grid->Cells(col, 2), grid->Cells(col, 3)}; };
  clickTitle(1);
  EXPECT_EQ(column(1), (QStringList{QStringLiteral("5.00"), QStringLiteral("20.00"), QString()}));
  EXPECT_EQ(grid->SortDirection(), QStringLiteral("ASC"));
  clickTitle(1);
  EXPECT_EQ(column(1), (QStringList{QStringLiteral("20.00"), QStringLiteral("5.00"), QString()}));
  EXPECT_EQ(grid->SortDirection(), QStringLiteral("DESC"));
  clickTitle(0);
  EXPECT_EQ(column(0), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
  EXPECT_EQ(grid->SortColumn(), 0);
  // A cell that is not a number stops the sort and changes nothing.
  grid->SetCells(1, 3, QStringLiteral("x"));
  const QStringList before = column(1);
  EXPECT_FALSE(grid->SortRows(QStringLiteral("1")));
  EXPECT_EQ(column(1), before);
}

TEST_F(XGridTest, CtrlDeleteOnTheOnlyRowLeavesOneBlankRow) {
  grid->SetRowCount(2);
  grid->SetCells(0, 1, QStringLiteral("Only"));
  GoTo(0, 1);
  Messages().answers = {mrOk};
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("Are you sure you want to delete this row?\r\rRow 1: Only")});
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Cells(0, 1), QString());
  grid->DoNotDelete = true;
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Row deletion not allowed on this grid"));
}

// A choice from a cell's list stays in its cell: Tab goes on from there to the next cell (and adds
// a row from the last cell), so that what is typed next lands in the cell moved to.
TEST_F(XGridTest, PickListChoiceStaysInItsCellAndTabGoesOn) {
  grid->SetColCount(4);
  grid->Loaded();
  GoTo(3, 2);
  Key(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(Editor()->ListVisible());
  QTest::keyClick(Editor(), Qt::Key_Down);
  QTest::keyClick(Editor(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("HOLD"));  // cut to four characters
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Col(), 3);
  // (The offscreen desktop activates the list's window; a desktop leaves the table's active.)
  ShowAndActivate(window);
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Col(), 0);
  // A choice by a click in the list, then Tab and a date: the date lands in the date column.
  grid->SetColCount(5);
  grid->Loaded();
  GoTo(3, 1);
  Key(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(Editor()->ListVisible());
  QListWidget* list = Editor()->List();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  Settle();
  EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("CASH"));
  ShowAndActivate(window);
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Col(), 4);
}

// BackSpace or Delete in a drop-down cell holding one of its entries clears the cell whole, and the
// cleared cell is left without a word; in a text that is no entry they take one character.
TEST_F(XGridTest, BackSpaceOrDeleteClearsAListEntryWhole) {
  const struct {
    const char* typed;
    Qt::Key key;
    const char* kept;
  } cases[] = {{"CASH", Qt::Key_Backspace, ""}, {"HOLD", Qt::Key_Delete, ""}, {"CAS", Qt::Key_Backspace, "CA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    GoTo(3, 1);
    Editor()->selectAll();
    Type(QString::fromLatin1(c.typed));
    Key(c.key);
    EXPECT_EQ(grid->Cells(3, 1), QString::fromLatin1(c.kept));
    if (*c.kept) continue;
    Messages().Clear();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(grid->Col(), 4);
  }
}

TEST_F(XGridTest, TickedRowsAreDeletedAfterOneQuestion) {
  grid->SetColCount(2);
  grid->SetDisplay({Columns[0], QStringLiteral("Delete|2|0|1|0|F|T|0||0|0|0|3|0|T|F|F")});
  grid->Loaded();
  grid->InsertRow(grid->RowCount());
  for (int r = 1; r <= 3; ++r) grid->SetCells(0, r, QString::number(r));
  EXPECT_TRUE(grid->ConfirmPendingDeletes(1));
  EXPECT_FALSE(grid->DeleteSelectedRows(1));
  EXPECT_EQ(Messages().Texts().last(), QStringLiteral("No records have been selected to delete."));
  GoTo(1, 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
  Settle();
  EXPECT_EQ(grid->Cells(1, 3), QStringLiteral("1"));
  grid->SetCells(1, 1, QStringLiteral("1"));
  Messages().answers = {mrCancel};
  EXPECT_FALSE(grid->ConfirmPendingDeletes(1));
  Messages().answers = {mrYes};
  EXPECT_TRUE(grid->DeleteSelectedRows(1));
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("2"));
}

TEST_F(XGridTest, CentsTypedOrPastedIntoAWholeNumberColumnAreCut) {
  GoTo(4, 1);
  Type(QStringLiteral("20000.505"));  // the third cent is refused
  EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("20000.50"));
  EXPECT_EQ(beeps.count, 1);
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("20000"));
  EXPECT_DOUBLE_EQ(grid->LastNumber(), 20000);

  // The length limit is the whole part's: ten digits and the cents still go in.
  GoTo(4, 2);
  Type(QStringLiteral("1234567890.99"));
  EXPECT_EQ(grid->Cells(4, 2), QStringLiteral("1234567890.99"));
  Key(Qt::Key_Tab);  // then the range refuses it, as a whole amount
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Value must be between 0 and 99999999.")});
  Messages().Clear();
  Editor()->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("1500.75\n"));  // a copied spreadsheet cell
  QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->Cells(4, 2), QStringLiteral("1500.75"));
  EXPECT_TRUE(grid->Modified);
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(4, 2), QStringLiteral("1500"));
  EXPECT_DOUBLE_EQ(grid->ColumnTotal(4), 21500);

  // Saved or totalled while a cell is still being edited, only the whole amount counts.
  GoTo(4, 3);
  Type(QStringLiteral("10.99"));
  EXPECT_DOUBLE_EQ(grid->ColumnTotal(4), 21510);
  Editor()->selectAll();
  Type(QStringLiteral("0.99"));
  QStringList rows;
  grid->SaveToStrings(rows);
  EXPECT_EQ(rows.mid(5 * 2 + 4, 1), QStringList{QStringLiteral("0")});  // an entered zero
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join('\n').toStdString();
}

TEST_F(XGridTest, PastedTextTheColumnRefusesIsNotTaken) {
  GoTo(3, 1);  // upper-case letters, four at most
  QApplication::clipboard()->setText(QStringLiteral("ca1"));
  QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->Cells(3, 1), QString());
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("This entry does not accept the character \"1\" in the text you pasted. "
                                       "Nothing was pasted.")});
  QApplication::clipboard()->setText(QStringLiteral("cash"));
  QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("CASH"));
  QApplication::clipboard()->setText(QStringLiteral("HOLDING"));  // more than four
  Editor()->selectAll();
  QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("CASH"));
  EXPECT_EQ(Messages().shown.size(), 2u);
}

// A paste goes in as typed: an amount copied from a statement loses its separators, with a note;
// more decimals than the column keeps refuse it, as typing refuses them.
TEST_F(XGridTest, AnAmountCopiedWithItsSeparatorsIsPastedAsTyped) {
  const struct {
    int col;
    const char* pasted;
    const char* kept;
    const char* note;
  } cases[] = {
      {1, "$21,400.00", "21400.00", "\"Amount\" takes an amount: \"$\" and \",\" are not kept."},
      {4, "$ 1,500.75", "1500.75", "\"Tax withheld\" takes an amount: \"$\", a space and \",\" are not kept."},
      {1, "12.345", "",
       "\"Amount\" takes at most 2 digits after the decimal point. The amount you pasted has more: nothing was "
       "pasted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    GoTo(c.col, 1);
    Editor()->selectAll();
    Key(Qt::Key_Delete);
    QToolTip::hideText();
    QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->Cells(c.col, 1), QString::fromLatin1(c.kept));
    EXPECT_EQ(QToolTip::text(), QString::fromLatin1(c.note));
  }
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join('\n').toStdString();
}

TEST(XGridTextTest, TextCellsKeepEveryCharacterTheyHold) {
  Messages().Clear();
  TBeepCounter beeps;
  QWidget window;
  window.resize(500, 200);
  auto* grid = new TXGrid(&window);
  grid->setGeometry(10, 10, 400, 120);
  grid->SetColCount(2);
  grid->SetRowCount(3);
  grid->SetDisplay({QStringLiteral("Name|0|0|30|0|F|F|0|a..z, ,A..Z,0..9,-,'||||-1|0|F|F|F|"),
                    QStringLiteral("Amount|1|1|8|0|F|F||F||||-1|0|F|F|F|")});
  grid->Loaded();
  ShowAndActivate(window);
  const QStringList rows{QString::fromUtf8("Zoë Pty"), QStringLiteral("10")};
  grid->LoadFromStrings(&rows);
  MoveFocus(grid);
  ASSERT_TRUE(grid->SelectCell(0, 1));
  Settle();
  EXPECT_EQ(grid->Cells(0, 1), QString::fromUtf8("Zoë Pty"));  // entering the cell takes nothing away
  grid->Editor()->end(false);
  TypeText(grid->Editor(), QString::fromUtf8(" ö"));
  EXPECT_EQ(grid->Cells(0, 1), QString::fromUtf8("Zoë Pty "));
  EXPECT_EQ(beeps.count, 1);
  grid->Editor()->selectAll();
  QApplication::clipboard()->setText(QString::fromUtf8("Ångström-O'Brien & Sons"));
  QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->Cells(0, 1), QString::fromUtf8("Zoë Pty "));
  EXPECT_EQ(Messages().Texts(),
            QStringList{QString::fromUtf8("This entry does not accept the characters \"Å\", \"ö\" and \"&\" in the "
                                          "text you pasted. Nothing was pasted.")});
  // A row is one line: a line break inside a pasted name becomes a space, one at the end goes.
  Messages().Clear();
  grid->Editor()->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("Kelv\r\nBank\nEast\r\n"));
  QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Kelv Bank East"));
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('\n').toStdString();
  ASSERT_TRUE(grid->SelectCell(1, 1));
  QStringList saved;
  grid->SaveToStrings(saved);
  EXPECT_EQ(saved, (QStringList{QStringLiteral("Kelv Bank East"), QStringLiteral("10")}));
}

// A screen freed while one of its table cells has the focus (the interview frame moving on):
// the grid hears no more focus changes once it is being destroyed, so no check runs on a grid
// that is half gone (the address sanitizer preset catches the call itself).
TEST(XGridLifetimeTest, FreeingAScreenWhoseCellHasTheFocus) {
  Messages().Clear();
  QWidget window;
  window.resize(700, 400);
  auto* screen = new QWidget(&window);
  screen->setGeometry(0, 0, 700, 300);
  auto* grid = new TXGrid(screen);
  grid->setGeometry(10, 10, 600, 150);
  grid->SetColCount(5);
  grid->SetRowCount(3);
  grid->SetDisplay(Columns);
  grid->Loaded();
  auto* next = new TTaxEdit(&window);  // a control of the frame that outlives the screen
  next->setGeometry(10, 320, 100, 22);
  ShowAndActivate(window);
  MoveFocus(next);
  MoveFocus(grid);
  ASSERT_TRUE(grid->SelectCell(4, 1));
  Settle();
  QTest::keyClicks(grid->Editor(), QStringLiteral("123456789"));  // refused when the cell is left
  ASSERT_TRUE(grid->Editor()->hasFocus());
  delete screen;
  Settle();
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join(QLatin1Char('\n')).toStdString();
}

// Sorting moves whole rows and writes only those that moved: a table already in order is left
// untouched (no cell is written, the cell being typed in keeps its text), rows out of order come
// into order with every cell of a row beside its key, rows with equal keys keep their order.
TEST_F(XGridTest, SortingWritesOnlyTheRowsThatMove) {
  int written = 0;
  QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, grid, [&] { ++written; });
  auto load = [&](const QStringList& names) {
    QStringList cells;
    for (int r = 0; r < names.size(); ++r)
      cells << names[r] << QStringLiteral("%1.00").arg(r + 1) << QString() << QString() << QString();
    grid->LoadFromStrings(&cells);
    Settle();
    written = 0;
  };
  auto rows = [&] {
    QStringList out;
    for (int r = 1; r < grid->RowCount(); ++r) out << grid->Cells(0, r) + QLatin1Char('=') + grid->Cells(1, r);
    return out;
  };
  load({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  GoTo(0, 2);
  Type(QStringLiteral("x"));
  ASSERT_EQ(grid->Cells(0, 2), QStringLiteral("Bx"));
  written = 0;
  EXPECT_TRUE(grid->SortRows(QStringLiteral("0")));
  EXPECT_EQ(written, 0);
  EXPECT_EQ(Editor()->text(), QStringLiteral("Bx"));
  EXPECT_EQ(rows(), (QStringList{QStringLiteral("A=1.00"), QStringLiteral("Bx=2.00"), QStringLiteral("C=3.00")}));

  load({QStringLiteral("d"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C")});
  EXPECT_TRUE(grid->SortRows(QStringLiteral("0")));
  EXPECT_GT(written, 0);
  EXPECT_EQ(rows(), (QStringList{QStringLiteral("a=3.00"), QStringLiteral("B=2.00"), QStringLiteral("b=4.00"),
                                 QStringLiteral("C=5.00"), QStringLiteral("d=1.00")}));
  // The other direction, by the amounts: the rows follow their amounts.
  EXPECT_TRUE(grid->SortRows(QStringLiteral("1")));
  EXPECT_EQ(rows(), (QStringList{QStringLiteral("d=1.00"), QStringLiteral("B=2.00"), QStringLiteral("a=3.00"),
                                 QStringLiteral("b=4.00"), QStringLiteral("C=5.00")}));
}

// A list loaded into a grid gets as many rows as it fills, at once, whatever rows the grid had:
// every cell of a new row exists and is blank where the list ends; the rows beyond are cleared.
TEST_F(XGridTest, ALoadedListGetsTheRowsItFills) {
  QStringList cells;
  for (int i = 0; i < 5 * 6 + 2; ++i) cells << QStringLiteral("%1").arg(i);
  grid->LoadFromStrings(&cells);
  ASSERT_EQ(grid->RowCount(), 8);  // the title row and seven data rows, the last holding two cells
  EXPECT_EQ(grid->Cells(0, 7), QStringLiteral("30"));
  EXPECT_EQ(grid->Cells(1, 7), QStringLiteral("31"));
  for (int c = 2; c < 5; ++c) {
    EXPECT_NE(grid->item(6, c), nullptr);
    EXPECT_EQ(grid->Cells(c, 7), QString());
  }
  EXPECT_EQ(totals->ShownTotals().value(1), QStringLiteral("112.00"));  // 1 + 6 + ... + 31
  const QStringList two = cells.mid(0, 10);
  grid->LoadFromStrings(&two);
  EXPECT_EQ(grid->RowCount(), 8);  // rows stay; those beyond the list are blank
  EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("5"));
  for (int r = 3; r < grid->RowCount(); ++r) EXPECT_EQ(grid->Cells(0, r), QString());
  QStringList saved;
  grid->SaveToStrings(saved);
  EXPECT_EQ(saved, two);
}

// A cell's borders are the pixels one-pixel lines along its right and bottom edges give, whether
// the painter is moved, scaled (by the program or by a screen's device scale) or clipped.
TEST(XGridPaintTest, CellBordersArePaintedAsTheGridLines) {
  const QColor mid(0xa0, 0xa0, 0xa0);
  for (const qreal deviceScale : {1.0, 2.0})
    for (const QTransform& t :
         {QTransform(), QTransform::fromTranslate(3, 7), QTransform::fromScale(2, 2), QTransform::fromScale(1.5, 1.5)})
      for (const QRect cell : {QRect(0, 0, 20, 20), QRect(5, 3, 1, 1), QRect(-4, 2, 31, 9), QRect(10, 30, 60, 20)}) {
        QImage expected(90, 80, QImage::Format_ARGB32_Premultiplied), painted(expected.size(), expected.format());
        expected.setDevicePixelRatio(deviceScale);
        painted.setDevicePixelRatio(deviceScale);
        expected.fill(Qt::white);
        painted.fill(Qt::white);
        {
          QPainter p(&expected);
          p.setClipRect(QRect(0, 0, 60, 45));
          p.setTransform(t);
          p.setPen(mid);
          p.drawLine(cell.topRight(), cell.bottomRight());
          p.drawLine(cell.bottomLeft(), cell.bottomRight());
        }
        {
          QPainter p(&painted);
          p.setClipRect(QRect(0, 0, 60, 45));
          p.setTransform(t);
          DrawCellBorders(p, cell, mid);
        }
        EXPECT_EQ(painted, expected);
      }
}

}  // namespace

namespace {
// The sorts as the grid made them before it made keys: neighbours exchanged until no pair is out
// of order (ascending), and each row taking the greatest below it (descending), comparing the
// texts cell by cell. The grid's sorts must leave every row where these leave it.
bool Greater(const QString& a, const QString& b, uint8_t type, bool& ok) {
  ok = true;
  if (type == ctText) return a.toUpper() > b.toUpper();
  if (type == ctDate) {
    const auto p = ReadEntryDate(a, Today()), q = ReadEntryDate(b, Today());
    if (!p || !q) return ok = false;
    return *p > *q;
  }
  const auto p = ReadNumber(a), q = ReadNumber(b);
  if (!p || !q) return ok = false;
  return *p > *q;
}

std::optional<std::vector<QStringList>> NeighbourExchange(std::vector<QStringList> rows, const QList<int>& cols,
                                                          const std::vector<uint8_t>& types) {
  auto greater = [&](const QStringList& x, const QStringList& y, bool& ok) {
    ok = true;
    for (int k = 0; k < cols.size(); ++k) {
      const QString a = x.value(cols[k]), b = y.value(cols[k]);
      if (a == b) continue;
      if (b.isEmpty()) return false;
      if (a.isEmpty()) return true;
      return Greater(a, b, types[static_cast<size_t>(k)], ok);
    }
    return false;
  };
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
      bool ok = true;
      if (greater(rows[i], rows[i + 1], ok)) {
        std::swap(rows[i], rows[i + 1]);
        exchanged = true;
      }
      if (!ok) return std::nullopt;
    }
  }
  return rows;
}

std::vector<QStringList> GreatestBelow(std::vector<QStringList> rows, int col, uint8_t type) {
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j) {
      bool ok = true;
      if (Greater(rows[j].value(col), rows[i].value(col), type, ok) && ok) std::swap(rows[i], rows[j]);
    }
  return rows;
}

std::vector<QStringList> GridRows(const TXGrid* grid) {
  std::vector<QStringList> rows;
  for (int r = 1; r < grid->RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid->ColCount(); ++c) cells << grid->Cells(c, r);
    rows.push_back(cells);
  }
  return rows;
}
}  // namespace

// Tables of 10, 1,000 and 10,000 rows, with names that differ only in capitals, equal amounts
// written differently, blanks and dates, sorted by one column and by several, in both
// directions: every row lands where the exchange of neighbours put it. The largest table is
// nearly in order (a few rows far too high), so that the exchange stays quick.
TEST_F(XGridTest, SortsLeaveEveryRowWhereTheExchangeOfNeighboursLeftIt) {
  const QString names[] = {"anna", "Anna", "ANNA", "bob", "Bob", "carl", "", "dora"};
  const QString amounts[] = {"5", "5.00", "12", "", "7.5", "12.0", "100", "-3"};
  const QString dates[] = {"01/07/2009", "1/7/2009", "15/03/2010", "", "30/06/2010", "15/03/2010"};
  for (const int count : {10, 1000, 10000}) {
    SCOPED_TRACE(count);
    uint32_t seed = 2010;
    auto below = [&seed](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    std::vector<QStringList> table;
    for (int r = 0; r < count; ++r)
      table.push_back({names[below(8)], amounts[below(8)], dates[below(6)], QString(), QStringLiteral("%1").arg(r)});
    const bool large = count > 1000;
    if (large) {
      // In the order of the amounts, but for twenty rows put at the top.
      std::stable_sort(table.begin(), table.end(), [](const QStringList& x, const QStringList& y) {
        if (x[1].isEmpty() || y[1].isEmpty()) return y[1].isEmpty() && !x[1].isEmpty();
        return x[1].toDouble() < y[1].toDouble();
      });
      for (int i = 0; i < 20; ++i) {
        const auto row = table.begin() + below(static_cast<uint32_t>(count));
        std::rotate(table.begin(), row, row + 1);
      }
    }
    const struct {
      QString columns;
      QList<int> cols;
      std::vector<uint8_t> types;
    } sorts[] = {{"0", {0}, {ctText}},
                 {"1", {1}, {ctNumber}},
                 {"2", {2}, {ctDate}},
                 {"1,0", {1, 0}, {ctNumber, ctText}},
                 {"0,2,1", {0, 2, 1}, {ctText, ctDate, ctNumber}}};
    for (const auto& sort : sorts) {
      if (large && sort.columns != QLatin1String("1")) continue;
      SCOPED_TRACE(sort.columns.toStdString());
      QStringList cells;
      for (const QStringList& row : table) cells << row;
      grid->LoadFromStrings(&cells);
      const std::vector<QStringList> loaded = GridRows(grid);
      ASSERT_TRUE(grid->SortRows(sort.columns));
      EXPECT_EQ(GridRows(grid), *NeighbourExchange(loaded, sort.cols, sort.types));
    }
    if (!large)
      for (const auto& [col, type] : {std::pair{0, ctText}, std::pair{1, ctNumber}, std::pair{2, ctDate}}) {
        SCOPED_TRACE(col);
        QStringList cells;
        for (const QStringList& row : table) cells << row;
        grid->LoadFromStrings(&cells);
        const std::vector<QStringList> loaded = GridRows(grid);
        grid->SortRowsDescending(col, grid->RowCount());
        EXPECT_EQ(GridRows(grid), GreatestBelow(loaded, col, type));
        // Written once each in its place over a table of more rows: the same order, the rest cleared.
        const QStringList other(static_cast<qsizetype>(grid->ColCount() * (table.size() + 3)), QStringLiteral("9"));
        grid->LoadFromStrings(&other);
        const int rows = grid->RowCount();
        grid->LoadRowsDescending(table, col);
        std::vector<QStringList> expected = GreatestBelow(table, col, type);
        expected.resize(static_cast<size_t>(rows - 1), QStringList(grid->ColCount(), QString()));
        EXPECT_EQ(GridRows(grid), expected);
      }
  }
}

// Rows in rising order, three to an amount, some that cannot be read among them: the descending
// sort leaves each where the exchange with each greater row below leaves it.
TEST_F(XGridTest, DescendingSortOfRowsInRisingOrder) {
  for (const int count : {10, 1000}) {
    SCOPED_TRACE(count);
    QStringList cells;
    for (int r = 0; r < count; ++r)
      cells << QStringLiteral("Row %1").arg(r) << (r % 97 == 5 ? QStringLiteral("x") : QString::number(r / 3))
            << QString() << QString() << QString();
    grid->LoadFromStrings(&cells);
    const std::vector<QStringList> loaded = GridRows(grid);
    grid->SortRowsDescending(1, grid->RowCount());
    EXPECT_EQ(GridRows(grid), GreatestBelow(loaded, 1, ctNumber));
  }
}

// A cell that cannot be read gives the sort up only where it is compared with another text.
TEST_F(XGridTest, AnUnreadableCellStopsTheSortOnlyWhereItIsCompared) {
  const struct {
    QStringList amounts;  // column 1 of the rows, their names A, B, ... in column 0
    QString columns;
    bool sorted;
  } cases[] = {
      {{"x", "x", "3"}, "1", false},   // compared with another amount
      {{"x", "x", ""}, "1", true},     // only with itself and a blank
      {{"x", "5", "3"}, "0,1", true},  // the names already decide
      {{"x", "", "3"}, "1", false},    // the blank goes below, the two meet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amounts.join(',').toStdString() + " by " + c.columns.toStdString());
    QStringList cells;
    for (int r = 0; r < c.amounts.size(); ++r)
      cells << QString(QChar(u'C' - r)) << c.amounts[r] << QString() << QString() << QString();
    grid->LoadFromStrings(&cells);
    const std::vector<QStringList> before = GridRows(grid);
    EXPECT_EQ(grid->SortRows(c.columns), c.sorted);
    const QList<int> cols = c.columns == QLatin1String("1") ? QList<int>{1} : QList<int>{0, 1};
    const auto expected = NeighbourExchange(
        before, cols, cols.size() == 1 ? std::vector<uint8_t>{ctNumber} : std::vector<uint8_t>{ctText, ctNumber});
    EXPECT_EQ(expected.has_value(), c.sorted);
    EXPECT_EQ(GridRows(grid), c.sorted ? *expected : before);
  }
}

// Sorts in turn leave the rows as the sorts one after the other leave them, each row written once:
// rows alike in the last sort's column but of different texts keep the order the first sort gave
// them, and a sort that gives up leaves the next to sort the rows as they stood.
TEST_F(XGridTest, SortsInTurnLeaveTheRowsAsEachSortInTurnDoes) {
  const struct {
    const char* what;
    std::vector<QStringList> rows;
    QStringList sorts;
  } cases[] = {
      {"amounts alike in other texts",
       {{"d", "5.00", "", "", "1"},
        {"b", "5", "", "", "2"},
        {"c", "3", "", "", "3"},
        {"a", "5", "", "", "4"},
        {"", "5", "", "", "5"}},
       {"0", "1"}},
      {"names alike in other capitals",
       {{"a", "9", "", "", "1"}, {"A", "2", "", "", "2"}, {"b", "1", "", "", "3"}, {"a", "1", "", "", "4"}},
       {"1", "0"}},
      {"a first sort that gives up",
       {{"c", "x", "", "", "1"}, {"a", "3", "", "", "2"}, {"b", "1", "", "", "3"}},
       {"1", "0"}},
      {"rows already in order", {{"a", "1", "", "", "1"}, {"b", "2", "", "", "2"}}, {"0", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList cells;
    for (const QStringList& row : c.rows) cells << row;
    grid->LoadFromStrings(&cells);
    std::vector<QStringList> expected = GridRows(grid);
    bool sorted = true;
    for (const QString& columns : c.sorts) {
      const int col = columns.toInt();
      if (auto next = NeighbourExchange(expected, {col}, {col == 0 ? ctText : ctNumber}))
        expected = *next;
      else
        sorted = false;
    }
    EXPECT_EQ(grid->SortRowsInTurn(c.sorts), sorted);
    EXPECT_EQ(GridRows(grid), expected);
  }
}

// Rows written in their order onto rows that hold no cells yet, and then fewer rows over them:
// every cell reads as written, blanks included, and the rows below are cleared.
TEST_F(XGridTest, RowsWrittenInOrderOntoEmptyRowsReadAsWritten) {
  const std::vector<QStringList> table = {
      {"a", "5", "", "", ""}, {"b", "", "01/07/2009", "", ""}, {"", "12", "", "", "7"}, {"d", "7", "", "CASH", ""}};
  grid->LoadRowsDescending(table, 1);
  EXPECT_EQ(GridRows(grid), GreatestBelow(table, 1, ctNumber));
  grid->LoadRowsDescending({{"z", "1", "", "", ""}}, 1);
  std::vector<QStringList> expected(static_cast<size_t>(grid->RowCount() - 1), QStringList(5, QString()));
  expected[0] = QStringList{"z", "1", "", "", ""};
  EXPECT_EQ(GridRows(grid), expected);
}

// A screen that follows the table's cells hears of a load once the table is whole, and reads
// every loaded cell then.
TEST_F(XGridTest, ListenersHearOfALoadOnceItIsWhole) {
  int heard = 0;
  std::vector<QStringList> seen;
  QObject::connect(grid, &QTableWidget::itemChanged, &window, [&] {
    ++heard;
    seen = GridRows(grid);
  });
  const QStringList cells = {"a", "5", "", "", "", "b", "6", "", "", "", "c", "7", "", "", "", "d", "8", "", "", ""};
  grid->LoadFromStrings(&cells);
  EXPECT_GE(heard, 1);
  EXPECT_EQ(seen, GridRows(grid));
  EXPECT_EQ(seen.size(), 4u);
}

// Cells loaded a table at once are read, edited, copied and sorted as typed cells are: the view,
// the screen reader and the screen's listeners see each text, and a change is heard once.
TEST_F(XGridTest, LoadedCellsWorkAsTypedCells) {
  grid->LoadRows({{"Rent", "12.50", "", "", ""}, {"Food", "7.00", "", "", ""}});
  QStringList heard;
  QObject::connect(grid, &QTableWidget::itemChanged, &window, [&](QTableWidgetItem* item) { heard << item->text(); });
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  ASSERT_TRUE(table && table->tableInterface());
  QAccessibleInterface* food = table->tableInterface()->cellAt(1, 0);
  ASSERT_TRUE(food);
  EXPECT_EQ(food->text(QAccessible::Name), QStringLiteral("Food"));
  EXPECT_EQ(grid->model()->index(0, 1).data(Qt::EditRole).toString(), QStringLiteral("12.50"));

  grid->SetCells(0, 2, QStringLiteral("Food"));  // the same text: nothing changed
  EXPECT_TRUE(heard.isEmpty());
  GoTo(0, 2);
  EXPECT_EQ(Editor()->text(), QStringLiteral("Food"));
  Editor()->selectAll();
  QTest::keyClick(Editor(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Food"));
  Key(Qt::Key_End);
  Type(QStringLiteral("s"));
  EXPECT_EQ(heard, QStringList{QStringLiteral("Foods")});
  EXPECT_EQ(table->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Foods"));
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Col(), 1);
  Editor()->selectAll();
  Type(QStringLiteral("3"));
  EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("3"));
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("3.00"));

  QHeaderView* h = grid->horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
  Settle();
  EXPECT_EQ(GridRows(grid)[0], (QStringList{"Foods", "3.00", "", "", ""}));
  EXPECT_EQ(GridRows(grid)[1], (QStringList{"Rent", "12.50", "", "", ""}));
  EXPECT_DOUBLE_EQ(grid->ColumnTotal(1), 15.5);
}

// A sort tells the views of its moved rows at once; a listener to itemChanged still hears each
// cell that changed, with its new text, and the rows end as sorted either way.
TEST_F(XGridTest, ASortIsToldOnceUnlessCellsAreListenedTo) {
  for (const bool listened : {false, true}) {
    SCOPED_TRACE(listened);
    QStringList cells;
    const QStringList names = {"d", "B", "a", "b", "C"};
    for (int r = 0; r < names.size(); ++r)
      cells << names[r] << QStringLiteral("%1.00").arg(r + 1) << QString() << QString() << QString();
    grid->LoadFromStrings(&cells);
    Settle();
    int changes = 0;
    QStringList heard;
    const QMetaObject::Connection views =
        QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, &window, [&] { ++changes; });
    QMetaObject::Connection cellsHeard;
    if (listened)
      cellsHeard = QObject::connect(grid, &QTableWidget::itemChanged, &window,
                                    [&](QTableWidgetItem* item) { heard << item->text(); });
    EXPECT_TRUE(grid->SortRows(QStringLiteral("0")));
    QObject::disconnect(views);
    QObject::disconnect(cellsHeard);
    // Rows 1, 3, 4 and 5 move; row 2 keeps B. Each moved row changes its name and amount.
    EXPECT_EQ(changes, listened ? 8 : 1);
    EXPECT_EQ(heard, listened ? QStringList({"a", "3.00", "b", "4.00", "C", "5.00", "d", "1.00"}) : QStringList());
    EXPECT_EQ(GridRows(grid)[0], (QStringList{"a", "3.00", "", "", ""}));
    EXPECT_EQ(GridRows(grid)[4], (QStringList{"d", "1.00", "", "", ""}));
  }
}

// A cell's item taken out of its grid, and a copy of it, stay whole after the grid is gone.
TEST(XGridLifetimeTest, ItemsTakenFromAGridOutliveIt) {
  auto grid = std::make_unique<TXGrid>();
  grid->SetColCount(2);
  grid->LoadRows({{"Rent", "12.50"}, {"Food", "7.00"}});
  std::unique_ptr<QTableWidgetItem> taken(grid->takeItem(1, 0));
  ASSERT_TRUE(taken);
  std::unique_ptr<QTableWidgetItem> copy(taken->clone());
  grid->setItem(1, 0, copy->clone());
  EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("Food"));
  grid.reset();
  EXPECT_EQ(taken->text(), QStringLiteral("Food"));
  copy->setText(QStringLiteral("Fuel"));
  EXPECT_EQ(copy->text(), QStringLiteral("Fuel"));
  EXPECT_EQ(taken->text(), QStringLiteral("Food"));
}

// The total of rows about to be loaded is the total the table gives once they are: typed zeros,
// cents cut in a whole-number column, blanks and texts that are no number.
TEST_F(XGridTest, TotalsOfRowsToLoadAreTheTotalsOnceLoaded) {
  const std::vector<std::vector<QStringList>> cases = {
      {{"a", "12.50", "", "", "7.99"}, {"b", "0.25", "", "", "3"}},
      {{"a", "0", "", "", "0"}, {"b", "0.00", "", "", ""}},  // typed zeros: the entered-zero total
      {{"a", "-4.10", "", "", "x"}, {"b", "", "", "", "1,200"}, {"c", "4.10"}},
      {},
  };
  for (const std::vector<QStringList>& rows : cases) {
    SCOPED_TRACE(rows.size());
    std::vector<double> before;
    for (int c = 0; c < grid->ColCount(); ++c) before.push_back(grid->LoadedColumnTotal(rows, c));
    grid->LoadRows(rows);
    for (int c = 0; c < grid->ColCount(); ++c) EXPECT_EQ(before[static_cast<size_t>(c)], grid->ColumnTotal(c)) << c;
  }
}

// Texts sort without regard to case, whatever letters they hold.
TEST_F(XGridTest, TextsSortByTheirCapitals) {
  const QStringList names = {"ébène", "Zed", "apple", "Éclair", "zoo", "Apple pie", "123", "ßeta", "mañana"};
  QStringList cells;
  for (const QString& name : names) cells << name << QString() << QString() << QString() << QString();
  grid->LoadFromStrings(&cells);
  ASSERT_TRUE(grid->SortRows(QStringLiteral("0")));
  QStringList sorted = names;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
  QStringList shown;
  for (int r = 1; r <= names.size(); ++r) shown << grid->Cells(0, r);
  EXPECT_EQ(shown, sorted);
}

namespace {

// A hand's click: pressed, held a moment (the program's timers run), released.
void HandClick(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::qWait(100);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  Settle();
}

class XGridHandTest : public XGridTest {
 protected:
  // The fixture's grid with a tick column in place of the last.
  void WithTickColumn() {
    QStringList columns = Columns;
    columns[4] = QStringLiteral("Select to delete|0|0|2|0|F|T|0|||||3|0|F|F|F|");
    grid->SetDisplay(columns);
    grid->Loaded();
  }
  QPoint CellCentre(int col, int row) { return grid->visualRect(grid->model()->index(row - 1, col)).center(); }
};

}  // namespace

// The first click on a tick box ticks it, the editor having had the focus or not; the table
// neither moves the cursor elsewhere nor scrolls away from the box.
TEST_F(XGridHandTest, ATickBoxTakesTheFirstHandClick) {
  WithTickColumn();
  grid->setColumnWidth(0, 400);  // the table scrolls sideways to its box
  GoTo(0, 1);
  ASSERT_TRUE(Editor()->hasFocus());
  grid->scrollTo(grid->model()->index(1, 4));
  Settle();
  const int scrolled = grid->horizontalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  HandClick(grid->viewport(), CellCentre(4, 2));
  EXPECT_EQ(grid->Cells(4, 2), QStringLiteral("1"));
  EXPECT_EQ(grid->Col(), 4);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->horizontalScrollBar()->value(), scrolled);
  EXPECT_TRUE(grid->hasFocus());
  HandClick(grid->viewport(), CellCentre(4, 2));
  EXPECT_EQ(grid->Cells(4, 2), QStringLiteral("0"));
  // From outside the table too.
  MoveFocus(other);
  HandClick(grid->viewport(), CellCentre(4, 1));
  EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("1"));
  EXPECT_EQ(grid->horizontalScrollBar()->value(), scrolled);
  grid->SetCells(4, 1, QStringLiteral("0"));
  // Tab reaches the box from the cell before it, and Space ticks it.
  GoTo(3, 1);
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->Col(), 4);
  EXPECT_EQ(grid->Row(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("1"));
  EXPECT_TRUE(Messages().shown.empty());
}

// Ctrl+Delete asks as the keys go down, whichever is released first; the question names the row.
TEST_F(XGridHandTest, CtrlDeleteAsksAboutTheNamedRowWhicheverKeyIsReleasedFirst) {
  grid->SetCells(0, 1, QStringLiteral("Acme Pty Ltd"));
  grid->SetCells(1, 1, QStringLiteral("1500.00"));
  grid->SetCells(0, 2, QStringLiteral("Second"));
  for (const bool ctrlFirst : {true, false}) {
    SCOPED_TRACE(ctrlFirst);
    Messages().Clear();
    Messages().answers = {mrCancel};
    GoTo(0, 2);
    QTest::keyPress(Editor(), Qt::Key_Control);
    QTest::keyPress(Editor(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("Are you sure you want to delete this row?\r\rRow 2: Second")});
    QWidget* focus = QApplication::focusWidget();
    if (ctrlFirst) {
      QTest::keyRelease(focus, Qt::Key_Control, Qt::ControlModifier);
      QTest::keyRelease(focus, Qt::Key_Delete);
    } else {
      QTest::keyRelease(focus, Qt::Key_Delete, Qt::ControlModifier);
      QTest::keyRelease(focus, Qt::Key_Control, Qt::ControlModifier);
    }
    Settle();
    EXPECT_EQ(Messages().shown.size(), 1u);  // asked once
    EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("Second"));
  }
  Messages().Clear();
  Messages().answers = {mrOk};
  GoTo(0, 1);
  QTest::keyPress(Editor(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Messages().Texts().value(0),
            QStringLiteral("Are you sure you want to delete this row?\r\rRow 1: Acme Pty Ltd, 1500.00"));
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Second"));
  EXPECT_EQ(grid->RowDescription(2), QStringLiteral("Row 2 (blank)"));
}

// The totals are drawn under their columns as the table stands, scrolled sideways or not.
TEST_F(XGridHandTest, TotalsFollowTheTableScrolledSideways) {
  grid->SetCells(1, 1, QStringLiteral("700.00"));
  grid->setColumnWidth(0, 500);
  Settle();
  QScrollBar* bar = grid->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  const int before = totals->TotalRect(1).left();
  int paints = 0;
  struct TCount : QObject {
    int* n;
    explicit TCount(int* c) : n(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++*n;
      return false;
    }
  } count(&paints);
  totals->installEventFilter(&count);
  bar->setValue(bar->maximum());
  Settle();
  totals->removeEventFilter(&count);
  EXPECT_GT(paints, 0);
  EXPECT_LT(totals->TotalRect(1).left(), before);
  EXPECT_EQ(totals->TotalRect(1).left(), grid->columnViewportPosition(1) + grid->frameWidth() + 2);
}

// Home goes to the row's first cell once the caret stands at the start of the cell's text.
TEST_F(XGridHandTest, HomeMovesToTheFirstCellOfTheRow) {
  GoTo(1, 2);
  Type(QStringLiteral("1508"));
  Key(Qt::Key_Home);  // the caret to the start first
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(Editor()->cursorPosition(), 0);
  Key(Qt::Key_Home);
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(grid->Row(), 2);
  GoTo(3, 2);  // an empty cell: at once
  Key(Qt::Key_Home);
  EXPECT_EQ(grid->Col(), 0);
  Key(Qt::Key_End);  // End still moves the caret
  EXPECT_EQ(grid->Col(), 0);
}

// While the table has the focus, the current row is tinted and the current cell framed.
TEST_F(XGridHandTest, TheCurrentRowAndCellAreMarked) {
  WithTickColumn();
  GoTo(4, 2);  // a tick box: the grid itself has the focus
  const QImage shot = grid->viewport()->grab().toImage();
  const QColor base = grid->palette().color(QPalette::Base);
  const auto at = [&](int col, int row) {
    const QRect r = grid->visualRect(grid->model()->index(row - 1, col));
    return shot.pixelColor(r.left() + 5, r.top() + 5);
  };
  EXPECT_EQ(at(0, 1), base);
  EXPECT_NE(at(0, 2), base);      // the row
  EXPECT_NE(at(4, 2), at(0, 2));  // the cell
  const QRect current = grid->visualRect(grid->model()->index(1, 4));
  EXPECT_EQ(shot.pixelColor(current.left() + 1, current.center().y()), grid->palette().color(QPalette::Highlight));
  // In a cell with the editor, the editor is framed.
  GoTo(0, 2);
  const QImage edited = Editor()->grab().toImage();
  EXPECT_EQ(edited.pixelColor(1, Editor()->height() / 2), Editor()->palette().color(QPalette::Highlight));
  // With the focus elsewhere, nothing is marked.
  MoveFocus(other);
  EXPECT_EQ(grid->viewport()->grab().toImage().pixelColor(grid->visualRect(grid->model()->index(1, 1)).left() + 5,
                                                          grid->visualRect(grid->model()->index(1, 1)).top() + 5),
            base);
}

// A refused key says why beside the cell, as a refused paste does.
TEST_F(XGridHandTest, RefusedTypingSaysWhy) {
  struct Case {
    int col;
    const char* keys;
    const char* kept;
    const char* note;
  };
  const Case cases[] = {
      {0, "123456789012345678901", "12345678901234567890", "\"Description\" takes at most 20 characters."},
      {1, "30/", "30", "\"Amount\" takes an amount: \"/\" cannot be typed here."},
      {1, "1.2.", "1.2", "\"Amount\" already holds \".\": an amount holds one."},
      {1, "1.234", "1.23", "\"Amount\" takes at most 2 digits after the decimal point."},
      {2, "1a", "1", "\"Date\" takes a date as dd/mm/yyyy: \"a\" cannot be typed here."},
      {3, "CA1", "CA", "\"Code\" does not take \"1\"."},
  };
  int row = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    GoTo(c.col, row++);
    Type(QString::fromLatin1(c.keys));
    EXPECT_EQ(grid->Cells(c.col, row - 1), QString::fromLatin1(c.kept));
    EXPECT_EQ(QToolTip::text(), QString::fromLatin1(c.note));
    grid->SetCells(c.col, row - 1, QString());
    if (row == grid->RowCount()) grid->InsertRow(grid->RowCount());
  }
  grid->SetColumnDisabled(0, true);
  GoTo(0, 1);
  Type(QStringLiteral("x"));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("\"Description\" cannot be changed in this row."));
  QToolTip::hideText();
  QApplication::clipboard()->setText(QStringLiteral("x"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("\"Description\" cannot be changed in this row."));
  grid->SetColumnDisabled(0, false);
  // A key the screen's own handler takes out: its own note stands, or else the cell says it does
  // not take the key here.
  grid->OnKeyPress = [](TXGrid* g, QChar& key) {
    if (key == QLatin1Char('7')) g->ShowCellNote(QStringLiteral("Seven is not taken."));
    if (key == QLatin1Char('7') || key == QLatin1Char('8')) key = QChar();
  };
  GoTo(1, 1);
  Type(QStringLiteral("7"));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Seven is not taken."));
  Type(QStringLiteral("8"));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("\"Amount\" does not take \"8\" here."));
  EXPECT_EQ(grid->Cells(1, 1), QString());
}

// A cell whose entry the screen refuses (a fixed label) never takes the cursor: the entry goes on
// to the next cell of its row that takes it, whether the focus came by a click on that cell or by Tab.
TEST_F(XGridHandTest, ACellThatRefusesTheEntryIsNeverEdited) {
  grid->SetCells(0, 1, QStringLiteral("Opening balance"));
  grid->OnEnterCell = [](TXGrid*, int col, int row) { return row != 1 || col == 1; };
  for (const bool byClick : {true, false}) {
    SCOPED_TRACE(byClick);
    MoveFocus(other);
    grid->MoveTo(0, 1);  // the label current, as a screen shows it
    if (byClick)
      HandClick(grid->Editor()->isVisible() ? static_cast<QWidget*>(Editor()) : grid->viewport(),
                Editor()->rect().center());
    else
      MoveFocus(grid);
    Settle();
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Delete);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Opening balance"));
  }
  // Tab passes over the cells that refuse it to the next row, and Shift+Tab back: never a stop.
  Key(Qt::Key_Tab);
  EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(0, 2));
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, 1));
  // A click on another row's cell with the focus outside enters that cell.
  MoveFocus(other);
  grid->MoveTo(0, 2);
  HandClick(Editor(), Editor()->rect().center());
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(grid->Row(), 2);
}

// A column may show a stored mark in words: the cell shows the words and keeps the mark, which is
// what is saved.
TEST_F(XGridTest, AStoredMarkIsShownInWords) {
  grid->SetShownText(0, QStringLiteral("RolledOver"), QStringLiteral("Yes"));
  grid->SetCells(0, 2, QStringLiteral("RolledOver"));
  EXPECT_EQ(grid->ShownText(0, 2), QStringLiteral("Yes"));
  EXPECT_EQ(grid->ShownText(0, 0), QStringLiteral("Description"));
  QStringList rows;
  grid->SaveToStrings(rows);
  EXPECT_EQ(rows.value(0), QStringLiteral("RolledOver"));
  EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("RolledOver"));
}
