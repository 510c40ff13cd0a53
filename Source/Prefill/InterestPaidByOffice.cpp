/*
 * Turns three downloaded interest amounts into rows of the gross interest table and later counts
 * which of them the return no longer shows as downloaded. Applying saves the download as a stored
 * part, deletes the rows of an earlier download, appends a row for each amount above a small limit
 * and then recalculates the totals. The comparison reads the stored part instead of the response,
 * and finds its rows by the labels that applying wrote.
 */
#include "InterestPaidByOffice.h"

#include "FieldStore.h"
#include "ItemTotals.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TaxQuestions.h"

#include <cmath>

using namespace prefill;

namespace {
using I = TGrossInterestTable;
constexpr int kZRVImposedPart = 2392;
const QString kZRVImposedElement = QStringLiteral("ZRVImposed");

// The three kinds of interest, in the order of their rows.
struct TInterestKind {
  std::optional<MonetaryItemType> ZRVImposedType::*amount;
  const char* label;
};
// The label is both the text written into the row and the key by which CompareWithReturn finds it,
// so after a change of label the rows already in a return would count as added.
const TInterestKind kKinds[] = {
    {&ZRVImposedType::IEPAmount, "Interest on early payment – ZRV"},
    {&ZRVImposedType::IOPAmount, "Interest on overpayment – ZRV"},
    {&ZRVImposedType::DRIAmount, "Delayed refund interest – ZRV"},
};

qint64 Units(const std::optional<MonetaryItemType>& amount) {
  return ToUnits(DownloadedAmount(amount, false, ENTERED_ZERO)).Units();
}
}  // namespace

void TZRVImposedPrefill::ApplyToReturn() {
  // Asked before the rows change, because the last step needs to know how the screen stood before
  // this download.
  const bool neededReview = NeedsReview(QStringLiteral("TQ09_02"));
  SaveSectionData(kZRVImposedElement, kZRVImposedPart);
  RemovePrefilledRows();
  const ITRDataType* data = ResponseData(Response);
  const ZRVImposedType imposed = data && data->ZRVImposed ? *data->ZRVImposed : ZRVImposedType{};
  QStringList& list = ListOfField(I::Layout.field);
  bool appended = false;
  for (const TInterestKind& kind : kKinds) {
    const std::optional<MonetaryItemType>& amount = imposed.*kind.amount;
    // Units are ten-thousandths: 0.50 is 5000 and gets a row, while 11 or less gets none.
    if (Units(amount) <= 11) continue;
    const QString text = AmountText(amount, 2);
    // These eleven cells must fill exactly one row of I::Layout.width, since removal and
    // comparison cut the list by that width.
    list << QString::fromUtf8(kind.label) << text << QStringLiteral("0.00") << QStringLiteral("Y")
         << QStringLiteral("1") << text << QStringLiteral("0.00") << QStringLiteral("0") << kZRVImposedElement
         << QStringLiteral("0") << QString();
    appended = true;
  }
  if (appended) MarkForReview(QStringLiteral("TQ09_02"));
  CalcInterestTotals();
  // With no new row, an earlier review request is dropped only if the interest question holds no
  // other data.
  if (!appended && neededReview && !TaxQuestionHasData(interest)) MarkReviewed(QStringLiteral("TQ09_02"));
}

void TZRVImposedPrefill::RemovePrefilledRows() {
  DeleteListRowsWhere(I::Layout.field, I::Layout.width, [](const QStringList& row) {
    return SameText(row[I::Downloaded], QStringLiteral("Y")) && SameText(row[I::PrefillItem], kZRVImposedElement);
  });
}

int TZRVImposedPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDate(Response, previous, kZRVImposedElement, QStringLiteral("ZRVImposedLastUpdatedDate"),
                      kZRVImposedPart);
}

void TZRVImposedPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kZRVImposedPart);
  const ZRVImposedType imposed = stored && stored->ZRVImposed ? *stored->ZRVImposed : ZRVImposedType{};
  const QStringList* list = GetFieldType(I::Layout.field) == dtList ? GetFieldLst(I::Layout.field) : nullptr;
  int total = 0, changed = 0, added = 0;
  for (const TInterestKind& kind : kKinds) {
    const std::optional<MonetaryItemType>& amount = imposed.*kind.amount;
    if (!amount) continue;  // absent counts as 0; a downloaded zero is the entered-zero marker
    ++total;
    bool found = false;
    for (qsizetype row = 0; list && row < list->size() / I::Layout.width && !found; ++row) {
      const QStringList cells = list->mid(row * I::Layout.width, I::Layout.width);
      // Source, item and label must all agree, which keeps rows of other origin out of the count.
      if (cells[I::Source] != QLatin1String("0") || cells[I::PrefillItem] != kZRVImposedElement ||
          cells[I::Description] != QString::fromUtf8(kind.label))
        continue;
      found = true;
      if (cells[I::GrossInterest] != AmountText(amount, 2)) ++changed;
    }
    if (!found) ++added;
  }
  BuildSummaryLine(Id, total, changed, added, 0, 0, summary);
}
