/*
 * Turns the list tables and numbered fields of the return into model rows for education expenses,
 * employee share schemes and the rental loss worksheet. The education loads join three tables by
 * student name and spread each student's periods over as many rows as the longer period list
 * needs. Cells there pass through one helper that turns a failed conversion into null, so a bad
 * cell costs one value and not the load. The rental worksheet loads its plain fields first and
 * then computes two totals from them and from further fields.
 */
#include "IncomeTestSections.h"

#include "ConvertError.h"
#include "FieldStore.h"
#include "Money.h"
#include "TableView.h"
#include "WorksheetView.h"

QIVO_PROPS(TEducationTaxRefund, QIVO_ROWS_TEducationTaxRefund)
QIVO_PROPS(TEducationTaxRefundCollection, QIVO_ROWS_TEducationTaxRefundCollection)
QIVO_PROPS(TEducationTaxRefundEducationExpences, QIVO_ROWS_TEducationTaxRefundEducationExpences)
QIVO_PROPS(TEducationTaxRefundEducationExpencesCollection, QIVO_ROWS_TNoRows)
QIVO_PROPS(TIncomeTests, QIVO_ROWS_TIncomeTests)
QIVO_PROPS(TEmployeeShareScheme, QIVO_ROWS_TEmployeeShareScheme)
QIVO_PROPS(TEmployeeShareSchemeCollection, QIVO_ROWS_TNoRows)
QIVO_PROPS(TNetRentalPropertyLossWorksheetOnly, QIVO_ROWS_TNetRentalPropertyLossWorksheetOnly)
QIVO_PROPS(TNetFinancialInvestmentLossWorksheetOnly, QIVO_ROWS_TNetFinancialInvestmentLossWorksheetOnly)

namespace {
// A cell of the education refund tables that does not convert (a blank share, an expense left
// blank by going back) counts as none: the value stays null and the load goes on.
template <class TField, class TConvert>
void LoadOrClear(TField& field, const QString& text, TConvert convert) {
  // Only a conversion failure is absorbed here; other exceptions still stop the load. The
  // conversion runs before the field is touched, so nothing half loaded remains.
  try {
    field.Load(convert(text));
  } catch (const EConvertError&) {
    field.Clear();
  }
}

// The rows of a period table (shared care or agreed percentage) that belong to a student.
std::vector<TTableRow> PeriodsOf(const TTableView& periods, const QString& student) {
  // The match on cell 5 is exact and case-sensitive, and the table's order is kept because it
  // decides which row a period lands on.
  std::vector<TTableRow> rows;
  for (const TTableRow& row : periods)
    if (row.Text(5) == student) rows.push_back(row);
  return rows;
}

// A percentage of a period: a number kept to four decimals.
double Percentage(const QString& text) { return FromUnits(ToUnits(StrToNumber(text))); }
QString Fixed2(const QString& text) { return FormatFixed(StrToNumber(text), 2); }

// Puts the periods on the student's rows from `first`; the percentage of the first row stays
// null when it is 0 (no period, or a first period of 0%).
void PlacePeriods(TEducationTaxRefundCollection& rows, int first, const std::vector<TTableRow>& periods,
                  TQivoStringField TEducationTaxRefund::*start, TQivoStringField TEducationTaxRefund::*end,
                  TQivoDoubleField TEducationTaxRefund::*percentage) {
  // The caller must already have added at least one row from `first`, and at least as many as
  // there are periods, since rows are only looked up here and not created.
  for (size_t k = 0; k < periods.size(); ++k) {
    TEducationTaxRefund& row = rows.Items(first + static_cast<int>(k));
    (row.*start).Load(periods[k].Text(1));
    (row.*end).Load(periods[k].Text(2));
    const QString perc = periods[k].Text(3);
    LoadOrClear(row.*percentage, perc, Percentage);
  }
  // This runs even when there are no periods, which is why a student needs at least one row. Only
  // the first row is checked: periods of 0% and 50% give null and 50, while 50% and 0% give 50 and
  // 0.
  TQivoDoubleField& head = rows.Items(first).*percentage;
  if (head.Value == 0) head.Clear();
}
}  // namespace

void TEducationTaxRefundCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  // The rows of this collection itself use the V form, which reads the field store without a tag
  // map, so null is enough.
  LoadRows(*this, nullptr);
  const TTableView students(T6StudentDetailsGrid);
  const TTableView shared(T6SharedCarePercentageGrid);
  const TTableView agreed(T6AgreedPercentageGrid);
  for (const TTableRow& student : students) {
    const QString name = student.Text(0);
    const QString type = student.Text(1);
    const QString days = student.Text(2);
    const std::vector<TTableRow> sharedCare = PeriodsOf(shared, name);
    const std::vector<TTableRow> agreedPerc = PeriodsOf(agreed, name);
    // With two shared-care and three agreed periods the student gets three rows, the third holding
    // only an agreed period. The 1 keeps a student without periods in the list.
    const size_t lines = std::max<size_t>({sharedCare.size(), agreedPerc.size(), 1});
    // Taken before the rows are added, so it is the index of this student's first row for both
    // period lists.
    const int first = Count();
    for (size_t i = 0; i < lines; ++i) {
      TEducationTaxRefund& row = Add();
      row.StudentName.Load(name);
      row.StudentType.Load(type);
      // The student's details repeat on each of the rows. Days must be a whole number: "12.5" does
      // not convert and becomes null.
      LoadOrClear(row.EligibleDays, days, [](const QString& t) { return double(StrToWhole(t)); });
    }
    PlacePeriods(*this, first, sharedCare, &TEducationTaxRefund::SharedCareStart, &TEducationTaxRefund::SharedCareEnd,
                 &TEducationTaxRefund::SharedCarePerc);
    PlacePeriods(*this, first, agreedPerc, &TEducationTaxRefund::AgreedPercStart, &TEducationTaxRefund::AgreedPercEnd,
                 &TEducationTaxRefund::AgreedPercPerc);
  }
}

void TEducationTaxRefundEducationExpencesCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  for (const TTableRow& row : TTableView(T6EligibleEducationExpensesGrid)) {
    TEducationTaxRefundEducationExpences& expense = Add();
    expense.Description.Load(row.Text(0));
    // Expense and percentage take whole numbers only, so a text with decimals becomes null, while
    // the share accepts decimals and is stored as text with two.
    LoadOrClear(expense.EligibleExpenses, row.Text(1), StrToWhole);
    LoadOrClear(expense.AgreedPerc, row.Text(2), StrToWhole);
    LoadOrClear(expense.YourShare, row.Text(3), Fixed2);
  }
}

// The item rows use the Txt, Rnd and V forms, none of which consults a tag map, so null is passed
// on.
void TEmployeeShareSchemeCollection::LoadFromFieldStore(const TElsTagMap*) { LoadWorksheetItems(*this, 1985, nullptr); }

void TNetRentalPropertyLossWorksheetOnly::LoadFromFieldStore(const TElsTagMap* tagMap) {
  // Must come before the totals, because the subtotal reads the foreign and partnership amounts
  // that this call loads. It leaves the Calc rows alone.
  LoadRows(*this, tagMap);
  // Sums are made in money units and turned back into a double only when stored. Gross rent of
  // 10000 less 1500, 6000 and 500 gives 2000; with foreign 300 and partnership -100 the subtotal
  // is 2200.
  const TMoneyUnits kelvandian =
      ToUnits(GetFieldVal(195, true)) -
      (ToUnits(GetFieldVal(197, true)) + ToUnits(GetFieldVal(196, true)) + ToUnits(GetFieldVal(198, true)));
  KelvandianRentalPropertyIncomeOrLoss.Load(FromUnits(kelvandian));
  SubTotal.Load(FromUnits(ToUnits(ForeignRentalPropertyIncomeOrLoss.Value) +
                          ToUnits(PartnershipRentalPropertyIncomeOrLoss.Value) + kelvandian));
}
