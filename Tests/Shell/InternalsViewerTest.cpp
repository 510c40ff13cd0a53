// The internals viewer exists only in the helpdesk build.
#ifdef QIVO_HELPDESK

#include "ELSEdit.h"
#include "ELSTags.h"
#include "FieldStore.h"
#include "InternalsViewer.h"
#include "QtTestPrinters.h"
#include "TestSupport.h"
#include "VariableManager.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>
#include <ostream>

namespace {

// A table widget has no item for a cell that was never filled, and none for row -1. Both read as
// empty text here, so a failed search ends in a failed comparison, not a null access.
QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

// The row whose first cell is the field number (indent ignored); -1 when none.
int RowOfField(const QTableWidget* grid, int field) {
  // The first match wins, and because the indent is ignored a table's column number can match as
  // well. A caller who needs the field itself must also compare the cell with its blanks, as the
  // ELS tags test does for field 1.
  for (int r = 0; r < grid->rowCount(); ++r)
    if (Cell(grid, r, 0).trimmed() == QString::number(field)) return r;
  return -1;
}

int RowOfRule(const QTableWidget* grid, const QString& id) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (Cell(grid, r, 0) == id) return r;
  return -1;
}

// The tests fill the program's field store, open the viewer on it and read its grids. ForceResult
// belongs to the program's one rule engine and not to a viewer, so it is switched off before and
// after each test; a test may leave it on, and every rule would then answer True in whatever runs
// next.
class InternalsViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
    GlobalELSEditor().ForceResult = false;
  }
  void TearDown() override {
    GlobalELSEditor().ForceResult = false;
    Messages().Clear();
  }

  // A return with one field of each kind.
  static void FillReturn() {
    SetFieldStr(1, QStringLiteral("123456782"));  // tag AAD
    // A zero the user entered is told apart from an empty field by this special value, and has to
    // be shown as "0".
    SetFieldVal(100, ENTERED_ZERO);
    // A type without a value: left out at first, and brought in by "Show Nulls".
    ResetField(101, dtCurrency);  // empty
    ResetField(102, dtNumeric);
    SetFieldVal(102, 7);
    SetFieldChecked(103);
    ResetField(105, dtCurrencyCnt);
    SetFieldVal(105, 12.5);
    SetFieldLst(2000, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    // The order matters: select worksheet 1 of kind 9, fill its entry fields, then store it. The
    // name and the 250 are the two items that field 760 shows later.
    SelectWorksheet(9, 1);  // field 760
    SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("Flat"));
    SetFieldVal(711, 250);
    StoreWorksheet(9, 1);
  }

  // The grids take their values on the first showing, so a test sets its fields before this call
  // or triggers actRefresh after it.
  std::unique_ptr<TXVarForm> OpenForm() {
    auto form = std::make_unique<TXVarForm>();
    form->show();  // the first showing fills every page
    return form;
  }
};

// The filters are used one after another on the same form and stay on until changed, so each part
// builds on the state the part before it left.
TEST_F(InternalsViewerTest, FieldIdsShowEachFieldByTypeAndHideEmptyFields) {
  FillReturn();
  auto form = OpenForm();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("qivo Internals"));
  EXPECT_EQ(form->PageControl->currentIndex(), 0);
  EXPECT_EQ(form->cmbDataType->currentText(), QStringLiteral("<all>"));
  EXPECT_FALSE(form->OptionsChanged());
  const QTableWidget* g = form->sgFields;

  struct Expect {
    int field;
    const char* type;
    QString value;
  };
  const Expect cases[] = {
      {1, "dtSmallStr", QStringLiteral("123456782")},
      {100, "dtCurrency", QStringLiteral("0")},  // an entered zero is not empty
      {102, "dtNumeric", QStringLiteral("7")},
      {103, "dtCheckbox", QStringLiteral("X")},
      {105, "dtCurrencyCnt", QStringLiteral("12.50")},
      {2000, "dtList", QStringLiteral("<b>List</b>: 2 items\r\na\r\nb\r\n")},
      {760, "dtWorksheet",
       QStringLiteral("<b>Worksheet 9</b>: 2 items\r\n1-710: dtSmallStr:=Flat\r\n1-711: dtCurrency:=250\r\n")},
  };
  // Columns are number, tag, type, an empty one here, and value. A list shows its count and then
  // each item on its own line. A worksheet entry is written as worksheet number, field and type,
  // so "1-711: dtCurrency:=250" is field 711 of worksheet 1; "2 items" counts these entries, not
  // worksheets.
  for (const Expect& c : cases) {
    const int row = RowOfField(g, c.field);
    ASSERT_GE(row, 0) << c.field;
    EXPECT_EQ(Cell(g, row, 2), QString::fromLatin1(c.type)) << c.field;
    EXPECT_EQ(Cell(g, row, 4), c.value) << c.field;
    EXPECT_EQ(Cell(g, row, 3), QString()) << c.field;
  }
  EXPECT_EQ(Cell(g, RowOfField(g, 1), 1), QStringLiteral("AAD"));
  EXPECT_EQ(RowOfField(g, 101), -1);

  // "Show Nulls" brings in every field, the empty one too.
  form->cbNulls->click();
  // Nothing is filtered out now, so there is exactly one row for each field of the store.
  EXPECT_EQ(g->rowCount(), FIELD_COUNT);
  ASSERT_GE(RowOfField(g, 101), 0);
  EXPECT_EQ(Cell(g, RowOfField(g, 101), 2), QStringLiteral("dtCurrency"));
  EXPECT_EQ(Cell(g, RowOfField(g, 101), 4), QString());
  EXPECT_TRUE(form->OptionsChanged());

  // One type only.
  form->cmbDataType->setCurrentText(QStringLiteral("dtList"));
  // Without a row the loop below would check nothing and still pass.
  ASSERT_GE(g->rowCount(), 1);
  for (int r = 0; r < g->rowCount(); ++r) {
    EXPECT_EQ(Cell(g, r, 2), QStringLiteral("dtList"));
    EXPECT_TRUE(Cell(g, r, 4).startsWith(QStringLiteral("<b>List</b>: ")));
  }

  // Tagged fields only.
  form->cmbDataType->setCurrentIndex(0);
  // The type choice has just gone back to its first entry, <all>; with dtList still chosen, field
  // 1 would be missing. "Show Nulls" remains on, so field 2000 is gone only because it has no tag.
  form->cbELSTag->click();
  ASSERT_GE(RowOfField(g, 1), 0);
  EXPECT_EQ(RowOfField(g, 2000), -1);
  for (int r = 0; r < g->rowCount(); ++r) EXPECT_NE(form->TagEntry(Cell(g, r, 0).toInt()), nullptr);
}

// TagEntry answers by field number and is null for a field without a tag. A definition inside a
// table carries a column number in the same place, so it must be credited to the table's field and
// not to the field that happens to have that number.
TEST_F(InternalsViewerTest, TagTableNamesEachFieldsOwnTagsAndATablesColumns) {
  auto form = OpenForm();
  // The first definition of the table counts like every other.
  ASSERT_NE(form->TagEntry(997), nullptr);
  EXPECT_EQ(form->TagEntry(997)->names, QStringList{QStringLiteral("AAE")});
  // Table columns hold column numbers: column 1 of a table is not field 1.
  ASSERT_NE(form->TagEntry(1), nullptr);
  // The whole list is compared: GFA, the tag of column 1 in the table of field 404, would show up
  // here if columns were taken for fields.
  EXPECT_EQ(form->TagEntry(1)->names, QStringList{QStringLiteral("AAD")});
  EXPECT_EQ(form->TagEntry(1)->mandatory, u'Y');
  // A table's field is named with its columns' tags.
  ASSERT_NE(form->TagEntry(404), nullptr);
  EXPECT_TRUE(form->TagEntry(404)->names.contains(QStringLiteral("GFA")));
  EXPECT_TRUE(form->TagEntry(404)->names.contains(QStringLiteral("AEF")));
}

// The page follows the order of the definitions, not of field numbers, so the neighbours of a row
// can be checked by counting on from it.
TEST_F(InternalsViewerTest, ElsTagsPageListsEveryDefinitionWithIndentsAndValues) {
  SetFieldStr(1, QStringLiteral("123456782"));
  auto form = OpenForm();
  const QTableWidget* g = form->sgElsTags;
  const TExpRecordList records = LoadExpRecords();
  // Worksheet ends and the definitions beyond the store's fields get no row.
  int shown = 0;
  // The comparison adds 1 for each definition that gets a row and 0 for the others, so the
  // expected count follows the definitions when they change.
  for (const TExpRecord& r : records) shown += r.Mandatory != u'E' && r.FieldNumber <= FIELD_COUNT;
  EXPECT_EQ(g->rowCount(), shown);
  EXPECT_EQ(Cell(g, 0, 0), QStringLiteral("997"));
  EXPECT_EQ(Cell(g, 0, 1), QStringLiteral("AAE"));

  const int tfn = RowOfField(g, 1);
  // RowOfField ignores the indent, so the cell is compared with its blanks: "1" is the field, "
  // 1" would be a column of a table.
  ASSERT_EQ(Cell(g, tfn, 0), QStringLiteral("1"));  // field 1 itself comes before any table column 1
  EXPECT_EQ(Cell(g, tfn, 1), QStringLiteral("AAD"));
  EXPECT_EQ(Cell(g, tfn, 2), QStringLiteral("Y"));
  EXPECT_EQ(Cell(g, tfn, 3), QStringLiteral("I"));
  EXPECT_EQ(Cell(g, tfn, 4), QStringLiteral("9"));
  EXPECT_EQ(Cell(g, tfn, 5), QStringLiteral("123456782"));

  // The table of field 404: its column rows are indented by 4 and show no value.
  const int grid = RowOfField(g, 404);
  ASSERT_GE(grid, 0);
  EXPECT_EQ(Cell(g, grid, 3), QStringLiteral("G"));
  // The row after the table's own is its first column, number 1 with the tag GFA. A column has no
  // single value, so the value cell says "n/a".
  EXPECT_EQ(Cell(g, grid + 1, 0), QStringLiteral("    1"));
  EXPECT_EQ(Cell(g, grid + 1, 1), QStringLiteral("GFA"));
  EXPECT_EQ(Cell(g, grid + 1, 5), QStringLiteral("n/a"));

  // Worksheet 2736: its entries indented by 4; the group ends with the worksheet.
  const int ws = RowOfField(g, 2736);
  ASSERT_GE(ws, 0);
  EXPECT_EQ(Cell(g, ws, 3), QStringLiteral("W"));
  EXPECT_EQ(Cell(g, ws, 5), QString());  // no worksheet of that kind yet
  // Entries 710 to 718 fill the nine rows after the worksheet's own, so the tenth row after it is
  // the first without an indent.
  EXPECT_EQ(Cell(g, ws + 1, 0), QStringLiteral("    710"));
  EXPECT_EQ(Cell(g, ws + 9, 0), QStringLiteral("    718"));
  EXPECT_EQ(Cell(g, ws + 10, 0), QStringLiteral("410"));  // the next definition stands outside
}

// The page shows each rule with its present answer. The True filter only chooses among the rows,
// while Force Result changes the answers themselves, and does so in the engine the whole program
// uses.
TEST_F(InternalsViewerTest, RulesPageListsRulesAndForceResultSwitchesTheProgramEngine) {
  SetFieldStr(229, QStringLiteral("5"));
  auto form = OpenForm();
  const QTableWidget* g = form->sgELSRules;
  EXPECT_TRUE(form->cbImplemented->isChecked());
  ASSERT_EQ(g->rowCount(), 94);
  const int v104a = RowOfRule(g, QStringLiteral("V104A"));
  ASSERT_GE(v104a, 0);
  EXPECT_EQ(Cell(g, v104a, 1), QStringLiteral("Y"));
  EXPECT_EQ(Cell(g, v104a, 2), QString());
  EXPECT_EQ(Cell(g, v104a, 5).trimmed(), QStringLiteral("ZRV ANZSIC code required"));
  int trueRows = 0;
  for (int r = 0; r < g->rowCount(); ++r) {
    const QString result = Cell(g, r, 3);
    EXPECT_TRUE(result == QStringLiteral("True") || result == QStringLiteral("False")) << r;
    // A comparison counts as 1 or 0, so this adds up the rows that answer True.
    trueRows += result == QStringLiteral("True");
  }
  // Both answers must occur. If all rules were True, neither the filter nor Force Result would
  // change anything that could be seen below.
  ASSERT_GT(trueRows, 0);
  ASSERT_LT(trueRows, 94);

  form->cbResultTrue->click();
  EXPECT_EQ(g->rowCount(), trueRows);
  // The second click takes the filter off again, so that the next part starts with all 94 rows.
  form->cbResultTrue->click();
  EXPECT_TRUE(Messages().shown.empty());

  // Force Result: every rule answers True, here and for the program's engine elsewhere.
  form->cbForceResult->click();
  EXPECT_TRUE(GlobalELSEditor().ForceResult);
  ASSERT_EQ(g->rowCount(), 94);
  for (int r = 0; r < g->rowCount(); ++r) EXPECT_EQ(Cell(g, r, 3), QStringLiteral("True")) << r;
  // Asked of the engine directly, without the viewer, to show that the switch reaches beyond the
  // grid.
  EXPECT_TRUE(GlobalELSEditor().RunEdit(QStringLiteral("V104A")));
  form->cbForceResult->click();
  EXPECT_FALSE(GlobalELSEditor().ForceResult);

  // A new viewer shows the switch as the program has it.
  GlobalELSEditor().ForceResult = true;
  // The engine is set before this viewer is built. The box is checked without the form ever being
  // shown, so it takes its state at construction.
  TXVarForm second;
  EXPECT_TRUE(second.cbForceResult->isChecked());
}

TEST_F(InternalsViewerTest, FieldChangedElsewhereShowsOnRefresh) {
  auto form = OpenForm();
  // The field has no value yet and is therefore hidden; the refresh has to add a row, not just
  // change a cell.
  EXPECT_EQ(RowOfField(form->sgFields, 50), -1);
  SetFieldVal(50, 1234);
  form->actRefresh->trigger();
  const int row = RowOfField(form->sgFields, 50);
  ASSERT_GE(row, 0);
  EXPECT_EQ(Cell(form->sgFields, row, 4), QStringLiteral("1234"));
}

// The search starts from the current row, goes on from the top when it reaches the end, and moves
// the current row only when it finds something.
TEST_F(InternalsViewerTest, FindSearchesOnFromTheCurrentRowAndWrapsAround) {
  FillReturn();
  auto form = OpenForm();
  QTableWidget* g = form->sgFields;
  const int list = RowOfField(g, 2000);
  const int tfn = RowOfField(g, 1);
  // Starts at the list's row, below that of field 1, so a search that only went downwards would
  // miss the text.
  g->setCurrentCell(list, 0);
  // Only above the current row: found on the wrapped search.
  form->edtFind->setText(QStringLiteral("123456782"));
  form->btnFindNext->click();
  EXPECT_EQ(g->currentRow(), tfn);
  // Not found: the current row stays.
  form->edtFind->setText(QStringLiteral("no such text"));
  form->btnFindNext->click();
  EXPECT_EQ(g->currentRow(), tfn);
  // Case counts.
  EXPECT_FALSE(TXVarForm::FindInGrid(g, QStringLiteral("FLAT"), 0));
  // Part of a cell is enough: "Flat" stands within the longer worksheet text of field 760, and a
  // match makes that row the current one.
  EXPECT_TRUE(TXVarForm::FindInGrid(g, QStringLiteral("Flat"), 0));
  EXPECT_EQ(g->currentRow(), RowOfField(g, 760));
}

TEST_F(InternalsViewerTest, VariablesPrefillAndCopy) {
  // Registered before the form is opened, since the first showing fills the variables page. The
  // same holds for the list in field 2338, whose lines appear in the prefill memo.
  RegisterScreenTextVariable(QStringLiteral("@ViewerTestVar"), QStringLiteral("42"));
  SetFieldLst(2338, QStringList{QStringLiteral("<response>"), QStringLiteral("</response>")});
  auto form = OpenForm();
  const QTableWidget* v = form->asgVariables;
  int row = -1;
  for (int r = 0; r < v->rowCount(); ++r)
    if (Cell(v, r, 0) == QStringLiteral("@ViewerTestVar")) row = r;
  ASSERT_GE(row, 0);
  EXPECT_EQ(Cell(v, row, 1), QStringLiteral("42"));
  EXPECT_EQ(Cell(v, row, 2), QStringLiteral("42"));
  EXPECT_EQ(form->PrefillDataMemo->toPlainText(), QStringLiteral("<response>\n</response>"));

  // The first page is in front while copying, and still the text must be that of the variables
  // table.
  form->PageControl->setCurrentIndex(0);
  form->actCopy->trigger();
  const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  // One line for the header and one for each row. The text must not end in a line break, as split
  // would then give one empty line more.
  ASSERT_EQ(lines.size(), v->rowCount() + 1);
  EXPECT_EQ(lines[0], QStringLiteral("Name\tDefault\tValue\t"));
  EXPECT_EQ(lines[row + 1], QStringLiteral("@ViewerTestVar\t42\t42\t"));
}

TEST_F(InternalsViewerTest, ClosingAsksOnlyAfterOptionsChanged) {
  auto form = OpenForm();
  form->close();
  EXPECT_TRUE(Messages().shown.empty());
  EXPECT_FALSE(form->isVisible());

  // Closing hid the form but did not delete it, as the test still owns it, so the same form can be
  // shown again.
  form->show();
  form->cbNulls->click();
  // The answer has to be in place before close, because the question is asked and answered within
  // that call.
  Messages().answers = {mrCancel};
  form->close();
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().shown[0].text, QStringLiteral("Options have changed.\r\n\r\nDo you want to save changes?"));
  EXPECT_EQ(Messages().shown[0].type, mtWarning);
  EXPECT_EQ(Messages().shown[0].buttons, mbYesNoCancel);
  // Cancel refuses the close: the window stays open and the options still count as changed, so the
  // next close has to ask again.
  EXPECT_TRUE(form->isVisible());

  Messages().answers = {mrYes};
  form->close();
  EXPECT_FALSE(form->isVisible());
  // After Yes the options now set are the ones later changes are measured against.
  EXPECT_FALSE(form->OptionsChanged());
}

}  // namespace

#endif  // QIVO_HELPDESK
