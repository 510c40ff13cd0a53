/*
 * Writes one policy table row for each downloaded rebate record and later compares those rows with
 * the saved section. Prefilled rows are known by "0" in the source cell, which both removal and
 * comparison test. The status check weighs the new response against the previous one and against
 * the saved section, so it depends on what an earlier apply stored.
 */
#include "HealthInsuranceStatements.h"

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "PrefillSections.h"
#include "ReviewManager.h"

using namespace prefill;

namespace {
constexpr int kTable = 813, kWidth = 13, kSource = 11;
constexpr int kPrivHealthInsPart = 2590;
const QString kPrivHealthInsElement = QStringLiteral("PHIRebates");

// The pointer to member lets one helper read whichever policy detail is asked for. A record
// without PolicyDetails gives an empty string, as the empty optional must not be dereferenced.
QString Detail(const PHIRebateType& r, std::optional<StringItemType> PHIPolicyDetailType::*item) {
  return r.PolicyDetails ? ItemText((*r.PolicyDetails).*item) : QString();
}
// An amount as the table holds it; empty when absent.
QString RebateText(const std::optional<MonetaryItemType>& amount) { return amount ? AmountText(amount, 0) : QString(); }
}  // namespace

void TPrivHealthInsPrefill::ApplyToReturn() {
  SaveSectionData(kPrivHealthInsElement, kPrivHealthInsPart);
  RemovePrefilledRows();
  QStringList& list = ListOfField(kTable);
  const ITRDataType* data = ResponseData(Response);
  // Each record adds 13 cells, which is kWidth, and "0" lands in cell 11, which is kSource. A cell
  // added or dropped here would shift all the rows after it.
  if (data && data->PHIRebates)
    for (const PHIRebateType& r : *data->PHIRebates)
      list << Detail(r, &PHIPolicyDetailType::CoverType) << Detail(r, &PHIPolicyDetailType::PolicyIdentityCode)
           << Detail(r, &PHIPolicyDetailType::PolicyNumber) << AmountText(r.MaxRebateAfterReductionsAmt, 0) << QString()
           << AmountText(r.MedicareRebateAmt, 0) << QString() << QString() << QString() << QString()
           << QStringLiteral("Y") << QStringLiteral("0") << QString();
  // Must follow RemovePrefilledRows, which marks the same screen reviewed. It is set even if the
  // download holds no rebate records.
  MarkForReview(QStringLiteral("TQr6_13"));
}

void TPrivHealthInsPrefill::RemovePrefilledRows() {
  DeleteListRowsWhere(kTable, kWidth, [](const QStringList& row) { return row[kSource] == QLatin1String("0"); });
  MarkReviewed(QStringLiteral("TQr6_13"));
}

int TPrivHealthInsPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  const ITRDataType* data = ResponseData(Response);
  if (!data || !data->PHIRebates) return psNoData;
  const ITRDataType* before = ResponseData(previous);
  if (!before || !before->PHIRebatesLastUpdatedDate) return psDownloaded;
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kPrivHealthInsPart);
  // Without a saved section the return has nothing to compare with, so the download counts as new
  // even though an earlier response exists.
  if (!stored || !stored->PHIRebates) return psDownloaded;
  // A different number of records is an update even when the dates agree: 2 saved and 3 downloaded
  // give psUpdated.
  if (stored->PHIRebates->size() != data->PHIRebates->size()) return psUpdated;
  return ItemDate(data->PHIRebatesLastUpdatedDate) != ItemDate(before->PHIRebatesLastUpdatedDate) ? psUpdated
                                                                                                  : psNoUpdate;
}

void TPrivHealthInsPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kPrivHealthInsPart);
  const std::vector<PHIRebateType> rebates =
      stored && stored->PHIRebates ? *stored->PHIRebates : std::vector<PHIRebateType>{};
  const QStringList* list = GetFieldType(kTable) == dtList ? GetFieldLst(kTable) : nullptr;
  int changed = 0, added = 0;
  if (ListHasPrefilledRows(list, kWidth, kSource)) {
    for (const PHIRebateType& r : rebates) {
      const bool details = r.PolicyDetails.has_value();
      const QString cover = Detail(r, &PHIPolicyDetailType::CoverType);
      const QString insurer = Detail(r, &PHIPolicyDetailType::PolicyIdentityCode);
      const QString number = Detail(r, &PHIPolicyDetailType::PolicyNumber);
      const QString medicare = details ? RebateText(r.MedicareRebateAmt) : QString();
      const QString maximum = details ? RebateText(r.MaxRebateAfterReductionsAmt) : QString();
      // Insurer and policy number only find the row. Cells 0, 5 and 3 are the positions where
      // ApplyToReturn puts the cover type, the Medicare rebate and the maximum rebate.
      CountPrefilledRecord(
          list, kWidth, kSource, [&](const QStringList& cells) { return cells[1] == insurer && cells[2] == number; },
          {{0, cover}, {5, medicare}, {3, maximum}}, changed, added);
    }
  } else {
    // With no prefilled row there is nothing to match, so records that have a cover type count as
    // added; the total still includes the others.
    for (const PHIRebateType& r : rebates)
      if (r.PolicyDetails && r.PolicyDetails->CoverType) ++added;
  }
  BuildSummaryLine(Id, static_cast<int>(rebates.size()), changed, added, 0, 0, summary);
}
