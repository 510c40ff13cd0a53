// A recalculation that changes the carried totals repeats its pass with only the steps those
// totals reach. On returns of several kinds, after edits of several kinds, the store after
// RecalcDerivedFields must be the store after the recalculation whose passes are all whole,
// field for field, and the return's modified flag the same.

#include "../../Bench/RichReturn.h"
#include "CalcFixture.h"
#include "RecalcDerivedFields.h"
#include "RecalcPasses.h"
#include "TableLayouts.h"

#include <functional>
#include <vector>

namespace {
class RecalcPassesTest : public CalcFixture {};

using TPassesStore = std::vector<TFieldCell>;

TPassesStore PassesSnapshot() {
  TPassesStore cells(FIELD_COUNT + 1);
  for (int f = 1; f <= FIELD_COUNT; ++f) cells[static_cast<size_t>(f)] = *FieldCell(f);
  return cells;
}

void PassesRestore(const TPassesStore& cells) {
  for (int f = 1; f <= FIELD_COUNT; ++f) *FieldCell(f) = cells[static_cast<size_t>(f)];
}

std::vector<int> PassesDifferences(const TPassesStore& a, const TPassesStore& b) {
  std::vector<int> fields;
  for (int f = 1; f <= FIELD_COUNT; ++f)
    if (!(a[static_cast<size_t>(f)] == b[static_cast<size_t>(f)])) fields.push_back(f);
  return fields;
}

void SetSalaryGross(int row, const QString& amount) {
  (*GetFieldLst(TSalaryTable::Layout.field))[row * TSalaryTable::Layout.width + TSalaryTable::Gross] = amount;
}

// Changes one field of a stored worksheet as its screen does.
void EditWorksheet(int kind, int number, int field, double value) {
  SelectWorksheet(kind, number);
  SetFieldVal(field, value);
  StoreWorksheet(kind, number);
  ZeroWorksheetWindow();
}

// The benchmarks' rich return, with an occupation.
void RichReturn() {
  rich_return::BuildRichReturn();
  SetFieldVal(38, 221111);
  SetFieldStr(39, QStringLiteral("Accountant"));
}

// The rich return of a man of 61 with a spouse, dependants, a zone, pool worksheets and losses
// of earlier years: the offsets that the adjusted taxable income decides are all claimed.
void FamilyReturn() {
  RichReturn();
  SetFieldChecked(4);
  SetFieldStr(27, QStringLiteral("12/05/1948"));
  SetFieldStr(262, QStringLiteral("Smith"));
  SetFieldChecked(266);
  const std::pair<int, double> amounts[] = {{270, 30000}, {819, 1},   {818, 1},    {472, 365},  {470, 500},
                                            {817, 1},     {476, 365}, {222, 1500}, {483, 1500}, {490, 200}};
  for (auto [field, value] : amounts) SetFieldVal(field, value);
  for (int f : {888, 889, 890}) SetFieldChecked(f);
  SetFieldLst(480, QStringList{"Mum", "P", "0", "365"});
  SetFieldLst(516, QStringList{"Farm", "5000", "1000", "Shop", "", "1500"});
  SetFieldLst(2637, QStringList{"Abroad", "500"});
  SetFieldVal(1318, 1000);
  rich_return::Worksheets(16, [](int n) {
    SetFieldVal(715, 100.0 * n);
    SetFieldVal(718, 20.0 * n);
  });
}

// A return with little more than one payment summary.
void SparseReturn() {
  CreateFieldStore();
  ClearAllFields();
  SetReturnDefaults();
  SetFieldChecked(2);
  SetFieldStr(27, QStringLiteral("01/01/1970"));
  SetTable(TSalaryTable::Layout.field, TSalaryTable::Layout.width,
           {{"11111111111", "Payer", "52000.00", "", "", "", "9000.00"}});
}

struct TPassesEdit {
  const char* name;
  std::function<void()> apply;
};

const TPassesEdit kPassesEdits[] = {
    {"a payment summary's gross", [] { SetSalaryGross(0, QStringLiteral("3013.25")); }},
    {"a gross above the family income limit", [] { SetSalaryGross(0, QStringLiteral("190000.00")); }},
    {"no gross at all", [] { SetSalaryGross(0, QStringLiteral("0.00")); }},
    {"a deduction", [] { SetFieldVal(83, 6543.21); }},
    {"a rental worksheet's income", [] { EditWorksheet(4, 1, 1103, 25000); }},
    {"a pool worksheet's proceeds", [] { EditWorksheet(16, 1, 718, 777); }},
    {"a new pool worksheet", [] { EditWorksheet(16, 11, 718, 900); }},
    {"a business pool's project", [] { EditWorksheet(602, 1, 715, 1000); }},
    {"other income",
     [] {
       SetTable(847, 5, {{"Other", "A", "12000"}});
     }},
    {"foreign income", [] { SetFieldVal(191, 4000); }},
    {"a date of birth", [] { SetFieldStr(27, QStringLiteral("01/01/1944")); }},
    {"the spouse's income", [] { SetFieldVal(270, 95000); }},
    {"financial investments", [] { SetFieldVal(2717, -8000); }},
    {"losses of earlier years", [] { SetFieldVal(1318, 40000); }},
};
}  // namespace

TEST_F(RecalcPassesTest, ReducedPassesLeaveTheStoreAsWholePasses) {
  const std::pair<const char*, void (*)()> returns[] = {
      {"rich", RichReturn}, {"family", FamilyReturn}, {"sparse", SparseReturn}};
  int reduced = 0;
  for (auto [returnName, build] : returns) {
    for (const TPassesEdit& edit : kPassesEdits) {
      SCOPED_TRACE(std::string(returnName) + " return, " + edit.name);
      build();
      RecalcDerivedFields();
      edit.apply();
      DataModified = false;
      const TPassesStore edited = PassesSnapshot();

      RecalcDerivedFieldsWholePasses();
      const TPassesStore whole = PassesSnapshot();
      const bool wholeModified = DataModified;

      PassesRestore(edited);
      DataModified = false;
      RecalcDerivedFields();
      EXPECT_EQ(PassesDifferences(whole, PassesSnapshot()), std::vector<int>{});
      EXPECT_EQ(DataModified, wholeModified);
      reduced += LastRecalcPasses().reduced;
    }
  }
  // The edits do reach the reduced passes.
  EXPECT_GT(reduced, 10);
}

// The benchmarks' edit: the first pass is whole, the repeated one reduced. A change of a pool
// worksheet's proceeds reaches a field that a left-out step reads before it is written, so the
// pass after it is whole again.
TEST_F(RecalcPassesTest, WhichPassesAreWhole) {
  RichReturn();
  RecalcDerivedFields();
  SetSalaryGross(0, QStringLiteral("3013.25"));
  RecalcDerivedFields();
  EXPECT_EQ(LastRecalcPasses().whole, 1);
  EXPECT_GE(LastRecalcPasses().reduced, 1);

  FamilyReturn();
  RecalcDerivedFields();
  EditWorksheet(16, 1, 718, 777);
  RecalcDerivedFields();
  EXPECT_GE(LastRecalcPasses().whole, 2);

  // Nothing edited: one whole pass.
  RecalcDerivedFields();
  EXPECT_EQ(LastRecalcPasses().whole, 1);
  EXPECT_EQ(LastRecalcPasses().reduced, 0);
}
