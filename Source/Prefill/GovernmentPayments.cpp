/*
 * Writes downloaded government payments into three list fields, chosen by each record's return
 * label: 5, 6 or 24. Applying saves the section, removes earlier prefilled rows, appends new ones
 * and recalculates the totals; incomplete records are skipped and reported by an exception at the
 * very end. Comparison and the information-only status read the saved section instead of the
 * response. The status check also leaves its result in FLastStatus, which later decides whether
 * removal drops the user's reasons for changed payments.
 */
#include "GovernmentPayments.h"

#include "DateText.h"
#include "FieldStore.h"
#include "ItemTotals.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "TableLayouts.h"

#include <stdexcept>

using namespace prefill;

namespace {
using A = TGovernmentAllowancesTable;
using P = TGovernmentPensionsTable;
using O = TOtherCategory2Table;

constexpr int kUCLPart = 2405;
const QString kUCLElement = QStringLiteral("GovtPaymentSummary");

// Covers the three elements the description is built from and two codes whose presence alone is
// tested. Amounts and return label are not required, so a record without them is still complete.
bool IsComplete(const GovtPaymentSummaryType& s) {
  return s.BenefitTypeCode && s.BenefitTypeDescription && s.GroupTypeCode && s.PaymentPeriodStartDate &&
         s.PaymentPeriodEndDate;
}

bool HasIncomeOrTax(const GovtPaymentSummaryType& s) {
  return AmountAbove(s.TaxableIncomeAmt, 0) || AmountAbove(s.TaxWithheldAmt, 0);
}

// The row ID after the largest whole number in the ID cells of list 401 (-1 when none).
int NextAllowanceRowId() {
  int largest = -1;
  const QStringList& list = ListOfField(A::Layout.field);
  for (qsizetype row = 0; row < list.size() / A::Layout.width; ++row) {
    bool ok = false;
    const int id = list.at(row * A::Layout.width + A::ID).trimmed().toInt(&ok);
    if (ok) largest = std::max(largest, id);
  }
  // IDs 3, blank and 7 give 8, as a cell that is not a whole number is skipped; a list without
  // numbers gives 0.
  return largest + 1;
}
}  // namespace

// CompareWithReturn rebuilds this text to find a row, so a change to the wording or date format
// would make rows already in a return look missing.
void TCLPrefill::GetPaymentDescription(const GovtPaymentSummaryType& summary, QString& text) {
  text = ItemText(summary.BenefitTypeDescription) + QStringLiteral(" from ") +
         FormatShortDate(ItemDate(summary.PaymentPeriodStartDate)) + QStringLiteral(" to ") +
         FormatShortDate(ItemDate(summary.PaymentPeriodEndDate));
}

void TCLPrefill::GetTaxableIncomeText(const GovtPaymentSummaryType& summary, QString& text) {
  text = AmountText(summary.TaxableIncomeAmt, 0);
}

void TCLPrefill::GetTaxWithheldText(const GovtPaymentSummaryType& summary, QString& text) {
  text = AmountText(summary.TaxWithheldAmt, 0);
}

bool TCLPrefill::WritesRow(const GovtPaymentSummaryType& summary, const QString& label) {
  return IsComplete(summary) && ItemText(summary.TaxReturnLabel) == label && HasIncomeOrTax(summary);
}

void TCLPrefill::ApplyToReturn() {
  SaveSectionData(kUCLElement, kUCLPart);
  RemovePrefilledRows();
  const ITRDataType* data = ResponseData(Response);
  static const std::vector<GovtPaymentSummaryType> kNone;
  const auto& records = data && data->GovtPaymentSummary ? *data->GovtPaymentSummary : kNone;
  bool incomplete = false;
  // Taken after the removal, so the new IDs follow the largest one among the rows that stay.
  int nextId = NextAllowanceRowId();
  for (const int field : {A::Layout.field, P::Layout.field, O::Layout.field}) {
    // Each counter is used in one pass only, so two records of label 5 and one of label 6 become
    // CL1 and CL2 in the first table and CL1 in the second.
    FIndex401 = FIndex402 = 1;
    QStringList& list = ListOfField(field);
    for (const GovtPaymentSummaryType& record : records) {
      if (!IsComplete(record)) {
        // Only noted here, so that the complete records after this one still reach their tables.
        incomplete = true;
        continue;
      }
      const QString label = ItemText(record.TaxReturnLabel);
      QString description, taxable, withheld;
      GetPaymentDescription(record, description);
      GetTaxableIncomeText(record, taxable);
      GetTaxWithheldText(record, withheld);
      if (field == A::Layout.field && WritesRow(record, QStringLiteral("5"))) {
        // The CL index starts at 1 with each apply, while the ID goes on from the rows already
        // there: with 4 as the largest remaining ID, the first record gets CL1 and 5.
        list << description << taxable << withheld << QStringLiteral("Y") << QStringLiteral("0") << QStringLiteral("N")
             << QStringLiteral("CL") + QString::number(FIndex401++) << QString::number(nextId++) << QString();
        MarkForReview(QStringLiteral("TQ01_03"));
      } else if (field == P::Layout.field && WritesRow(record, QStringLiteral("6"))) {
        list << description << taxable << withheld << QStringLiteral("Y") << QStringLiteral("0")
             << QStringLiteral("CL") + QString::number(FIndex402++) << QString();
        MarkForReview(QStringLiteral("TQ02_02"));
      } else if (field == O::Layout.field && label == QLatin1String("24")) {
        // The amount test of WritesRow does not apply to label 24, so a complete record gets a row
        // here even with zero income.
        list << description << QStringLiteral("O") << taxable << QStringLiteral("Y") << QStringLiteral("0");
        SetFieldChecked(2447);
        MarkForReview(QStringLiteral("TQ19_02"));
        MarkForReview(QStringLiteral("TQ19_10"));
      }
    }
  }
  CalcGovernmentPaymentTotals();
  // Thrown after the rows and totals are done, so a caller that catches it finds the complete
  // records already in the return.
  if (incomplete) throw std::runtime_error("Mandatory data not supplied");
}

void TCLPrefill::RemovePrefilledRows() {
  DeleteListRowsWhere(A::Layout.field, A::Layout.width, [](const QStringList& row) {
    // A row whose PAYG cell says PAYG stays despite source "0"; this section does not write that
    // value.
    return SameText(row[A::Source], QStringLiteral("0")) && !SameText(row[A::PAYG], QStringLiteral("PAYG"));
  });
  // The source sits in cell 4 of both layouts, as the order of values in ApplyToReturn shows.
  // CompareWithReturn relies on the same position.
  for (const TTableLayout& layout : {P::Layout, O::Layout})
    DeleteListRowsWhere(layout.field, layout.width,
                        [](const QStringList& row) { return SameText(row[4], QStringLiteral("0")); });
  // The value comes from the last GetDownloadStatus call on this object, so that call must come
  // first if an unchanged download is to keep the user's reasons.
  if (FLastStatus == psNoUpdate) return;
  // The reasons the user gave for changed downloaded payments belong to the old download.
  const TTableLayout& reasons = TChangedPaymentReasonsTable::Item5;
  DeleteListRowsWhere(reasons.field, reasons.width, [](const QStringList& row) {
    return row[TChangedPaymentReasonsTable::Index].startsWith(QLatin1String("CL"), Qt::CaseInsensitive);
  });
  // Emptied outright, whereas the item 5 list loses only the entries whose index starts with CL.
  SetFieldLst(TChangedPaymentReasonsTable::Item6.field, std::make_unique<QStringList>());
}

int TCLPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  FLastStatus =
      StatusByDateAndCount(previous, kUCLElement, QStringLiteral("GovtPaymentSummaryLastUpdatedDate"), kUCLPart);
  return FLastStatus;
}

void TCLPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kUCLPart);
  int total = 0, changed = 0, added = 0;
  if (stored && stored->GovtPaymentSummary) {
    for (const GovtPaymentSummaryType& record : *stored->GovtPaymentSummary) {
      const QString label = ItemText(record.TaxReturnLabel);
      TTableLayout layout;
      QList<std::pair<int, QString>> compared;  // cell, downloaded text
      QString description, taxable, withheld;
      GetPaymentDescription(record, description);
      GetTaxableIncomeText(record, taxable);
      GetTaxWithheldText(record, withheld);
      if (label == QLatin1String("5") || label == QLatin1String("6")) {
        layout = label == QLatin1String("5") ? A::Layout : P::Layout;
        // Both tables keep income in cell 1 and tax in cell 2, so one pair of comparisons serves
        // either layout.
        compared = {{1, taxable}, {2, withheld}};
      } else if (label == QLatin1String("24")) {
        layout = O::Layout;
        compared = {{O::Amount, taxable}};
      } else {
        // Records with another label, or none, have no table and stay out of the total.
        continue;
      }
      ++total;
      const QStringList* list = GetFieldType(layout.field) == dtList ? GetFieldLst(layout.field) : nullptr;
      // The row is looked up by description alone and the amounts are passed separately, so an
      // edited amount does not stop it from being found.
      CountPrefilledRecord(
          list, layout.width, 4, [&](const QStringList& cells) { return cells[0] == description; }, compared, changed,
          added);
    }
  }
  BuildSummaryLine(Id, total, changed, added, 0, 0, summary);
}

int TWelfarePayments::GetDownloadStatus() {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kUCLPart);
  if (!stored || !stored->GovtPaymentSummary) return psNoData;
  for (const GovtPaymentSummaryType& record : *stored->GovtPaymentSummary) {
    // Remote area and tax-exempt amounts count under whatever label. Taxable income or tax counts
    // only when the label is empty: the same income under label 5 does not make the record shown
    // only.
    const bool shownOnly =
        AmountAbove(record.RemoteAreaAllowanceAmt, ENTERED_ZERO) || AmountAbove(record.TaxExemptAmt, ENTERED_ZERO) ||
        (ItemText(record.TaxReturnLabel).isEmpty() &&
         (AmountAbove(record.TaxableIncomeAmt, ENTERED_ZERO) || AmountAbove(record.TaxWithheldAmt, ENTERED_ZERO)));
    if (shownOnly) return PrefillStatusOfClass(QStringLiteral("TCLPrefill"));
  }
  return psNoData;
}
