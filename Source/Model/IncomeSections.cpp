/*
 * Fills the income sections from the field store. Each override runs LoadRows first for the values
 * that come straight from a field, then sets the ones marked Calc in the row tables, or, for
 * salaries, builds the items from a table.
 */
#include "IncomeSections.h"

#include "FieldStore.h"
#include "FieldTests.h"
#include "TableLayouts.h"
#include "WorksheetView.h"

// Uses the same row macro as the class declaration, so a row added there reaches both the members
// and this property table.
QIVO_PROPS(TSalary, QIVO_ROWS_TSalary)
QIVO_PROPS(TSalaryCollection, QIVO_ROWS_TSalaryCollection)
QIVO_PROPS(TSpousePersonalDetails, QIVO_ROWS_TSpousePersonalDetails)
QIVO_PROPS(TSpouseIncome, QIVO_ROWS_TSpouseIncome)
QIVO_PROPS(TPartnershipsTrusts, QIVO_ROWS_TPartnershipsTrusts)
QIVO_PROPS(TPSI, QIVO_ROWS_TPSI)
QIVO_PROPS(TNetIncomeLossBusiness, QIVO_ROWS_TNetIncomeLossBusiness)
QIVO_PROPS(TDeferredNonCommercialBusinessLosses, QIVO_ROWS_TDeferredNonCommercialBusinessLosses)
QIVO_PROPS(TFarmManagmentCapitalGains, QIVO_ROWS_TFarmManagmentCapitalGains)
QIVO_PROPS(TForeignEntities, QIVO_ROWS_TForeignEntities)
QIVO_PROPS(TCGTFMISRelated, QIVO_ROWS_TCGTFMISRelated)
QIVO_PROPS(TForeignIncome, QIVO_ROWS_TForeignIncome)
QIVO_PROPS(TRentBonuses, QIVO_ROWS_TRentBonuses)
QIVO_PROPS(TOtherIncome, QIVO_ROWS_TOtherIncome)

namespace {
constexpr int kSalaryList = TSalaryTable::Layout.field, kSalaryCols = TSalaryTable::Layout.width;
constexpr int kPrintedPayers = 5, kPrintedRows = 6;
}  // namespace

void TSalaryCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  Clear();
  LoadRows(*this, tagMap);
  const QStringList* list = GetFieldLst(kSalaryList);
  // Whole lines only: the division drops a last line with missing cells, and a list that does not
  // exist counts as no lines.
  const int lines = list ? static_cast<int>(list->size() / kSalaryCols) : 0;
  // Blank lines (cells 0 to 6 all empty) take no place: the first five filled lines are the
  // printed payers, the later ones are folded into the fifth with "See Attachments".
  int filled = 0;
  for (int r = 0; r < lines; ++r) {
    bool blank = true;
    for (int c = 0; c <= TSalaryTable::TaxWithheld && blank; ++c) blank = ListCell(list, r, c, kSalaryCols).isEmpty();
    if (blank) continue;
    const qsizetype base = static_cast<qsizetype>(r) * kSalaryCols;
    if (filled < kPrintedPayers) {
      LoadCells(Add(), list, base);
    } else {
      // Gross salary and tax withheld are added up here: with seven filled lines the fifth item
      // ends with the sums of lines five to seven.
      TSalary& fifth = Items(kPrintedPayers - 1);
      TSalary line;
      LoadCells(line, list, base);
      fifth.PayerABN.Load(QStringLiteral("See Attachments"));
      fifth.PayerName.Load(line.PayerName.Value);
      fifth.LumpSumA.Load(line.LumpSumA.Value);
      fifth.LumpSumAType.Load(line.LumpSumAType.Value);
      fifth.LumpSumB.Load(line.LumpSumB.Value);
      fifth.Downloaded.Load(line.Downloaded.Value);
      fifth.DataSource.Load(line.DataSource.Value);
      fifth.GrossSalary.Value += line.GrossSalary.Value;
      fifth.TaxWithheld.Value += line.TaxWithheld.Value;
    }
    ++filled;
  }
  // Three filled lines are followed by three cleared items, which brings the count to six.
  for (int blank = filled; blank < kPrintedRows; ++blank) {
    TSalary& item = Add();
    for (const TPropRow& row : item.Props()) row.field(item)->Clear();
  }
}

void TSpousePersonalDetails::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadRows(*this, tagMap);
  // "N" means only that 266 is not checked; 267 is not looked at.
  SpouseFullYear.Load(FieldChecked(266) ? QStringLiteral("Y") : QStringLiteral("N"));
  CRNValid.Load(FieldNotEmpty(249));
}

void TForeignIncome::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadRows(*this, tagMap);
  const double x = GetFieldVal(192, false);
  // A value from zero up to, but not including, the marker clears the text, as does an empty
  // field.
  if (FieldNotEmpty(192) && (x >= ENTERED_ZERO || x < 0))
    TaxCredits.Load(FormatFixed(x, 2));
  else
    TaxCredits.Clear();
  TaxCredits.ELSTag = QStringLiteral("AWJ");
}

void TOtherIncome::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadRows(*this, tagMap);
  // Exactly one of the two answers gets "-1", the text that FormTicked takes as a tick.
  const bool selected = FieldNotEmpty(2578) && GetFieldVal(2578, false) != ENTERED_ZERO;
  EmployeeShareSelectedYes.Load(selected ? QStringLiteral("-1") : QStringLiteral("0"));
  EmployeeShareSelectedNo.Load(selected ? QStringLiteral("0") : QStringLiteral("-1"));
}
