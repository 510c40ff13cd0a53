/*
 * Writes downloaded payment summaries into the attributed income table and reports how a download
 * compares with what is there. ApplyToReturn first removes the rows of an earlier download, then
 * appends new ones with a running number, and CompareWithReturn finds rows again by that number
 * and the payer's ABN. The remaining classes only report a status, either from the same response
 * elements or from the section they partner.
 */
#include "AttributedPersonalServicesIncome.h"

#include "FieldStore.h"
#include "Identifiers.h"
#include "ItemTotals.h"
#include "LabourHirePayments.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "TableLayouts.h"

#include <stdexcept>

using namespace prefill;
using TSummary = BusinessAndPersonalServiceIncomePaymentSummaryType;

namespace {
using P = TAttributedPSITable;
constexpr int kDAIPPart = 2404;
// Field with the number given to the last prefilled row.
constexpr int kLastNumber = 2453;
const QString kDAIPElement = QStringLiteral("BusinessAndPersonalServiceIncomePaymentSummary");
const QString kDateElement = QStringLiteral("BusinessAndPersonalServiceIncomeLastUpdatedDate");
}  // namespace

void TDAIPPrefill::RemovePrefilledRows() {
  // "0" in the Source column is the mark ApplyToReturn writes; rows with another source stay.
  DeleteListRowsWhere(P::Layout.field, P::Layout.width,
                      [](const QStringList& row) { return row[P::Source] == QLatin1String("0"); });
  SetFieldInt(kLastNumber, 0);
}

void TDAIPPrefill::ApplyToReturn() {
  // ITRData has no element of this name: the stored part stays empty.
  SaveSectionData(QStringLiteral("PersonalServicesPaymentSummary"), kDAIPPart);
  // Must come before the counter is read: it resets it to 0, so three summaries are numbered 1, 2
  // and 3 on every download.
  RemovePrefilledRows();
  QStringList& list = ListOfField(P::Layout.field);
  int64_t number = GetFieldRounded(kLastNumber);
  const ITRDataType* data = ResponseData(Response);
  if (data && data->BusinessAndPersonalServiceIncomePaymentSummary)
    for (const TSummary& s : *data->BusinessAndPersonalServiceIncomePaymentSummary) {
      // Checked before the first cell is added, so a refused summary leaves no partial row. A
      // missing gross payment is not refused.
      if (!s.PayerABN || !s.PayerName || !s.TotalAmtTaxPaid) throw std::runtime_error("Mandatory data not supplied");
      // The cells must follow the column order of P, because removal and comparison pick them out
      // by column.
      list << ItemText(s.PayerABN) << ItemText(s.PayerName) << AmountText(s.GrossPaymentAmt, 0)
           << AmountText(s.TotalAmtTaxPaid, 0) << QStringLiteral("Y") << QStringLiteral("0")
           << QString::number(++number) << QString();
    }
  SetFieldInt(kLastNumber, number);
  CalcAttributedPSITotals();
  MarkForReview(QStringLiteral("TQ08_12"));
}

int TDAIPPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, kDAIPElement, kDateElement, kDAIPPart);
}

void TDAIPPrefill::CompareWithReturn(QString& summary) {
  // The stored part holds no summaries (see ApplyToReturn), so nothing is compared.
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kDAIPPart);
  const std::vector<TSummary> summaries = stored && stored->BusinessAndPersonalServiceIncomePaymentSummary
                                              ? *stored->BusinessAndPersonalServiceIncomePaymentSummary
                                              : std::vector<TSummary>{};
  // Stays null unless the field really holds a list.
  const QStringList* list = GetFieldType(P::Layout.field) == dtList ? GetFieldLst(P::Layout.field) : nullptr;
  int changed = 0, added = 0, position = 0;
  if (ListHasPrefilledRows(list, P::Layout.width, P::Source)) {
    for (const TSummary& s : summaries) {
      // Counts from 1, like the row numbers ApplyToReturn gives.
      ++position;
      CountPrefilledRecord(
          list, P::Layout.width, P::Source,
          [&](const QStringList& cells) {
            // Both ABNs go through FormatABN, so they are compared in the same form.
            return FormatABN(cells[P::PayerABN]) == FormatABN(ItemText(s.PayerABN)) &&
                   cells[P::ID] == QString::number(position);
          },
          {{P::PayerName, ItemText(s.PayerName)},
           {P::Income, AmountText(s.GrossPaymentAmt, 0)},
           {P::TaxWithheld, AmountText(s.TotalAmtTaxPaid, 0)}},
          changed, added);
    }
  } else {
    // Without prefilled rows, a summary counts as added if it has the three fields ApplyToReturn
    // insists on.
    for (const TSummary& s : summaries)
      if (s.PayerABN && s.PayerName && s.TotalAmtTaxPaid) ++added;
  }
  BuildSummaryLine(Id, static_cast<int>(summaries.size()), changed, added, 0, 0, summary);
}

// Shares the element names with TDAIPPrefill but checks against its own field, FFieldNo.
int TStoredOnlyPaymentSummaries::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, kDAIPElement, kDateElement, FFieldNo);
}

template <const char* SectionClass>
int TPaymentSummariesOf<SectionClass>::GetDownloadStatus() {
  return PrefillStatusOfClass(QLatin1String(SectionClass));
}
// The template's body is in this source file, so each section class needs an instantiation here;
// one left out fails at link time.
template class TPaymentSummariesOf<kDAIPClass>;
template class TPaymentSummariesOf<kDBUSClass>;
template class TPaymentSummariesOf<kDLHOClass>;
