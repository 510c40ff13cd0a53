/*
 * Makes a worksheet item for each downloaded super lump sum, marks it for review under its own id,
 * and later compares the items with the stored download. Items are handled in a
 * TSuperLumpSumWorksheet in memory: a method that needs them loads it from the return, and its
 * changes go back through SaveToReturn. ApplyToReturn and CompareWithReturn both work out an id as
 * the base in field 2451 plus the summary's position, so they must walk the summaries in the same
 * order.
 */
#include "SuperLumpSumSummaries.h"

#include "DateText.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "SuperLumpSum.h"

#include <stdexcept>

using namespace prefill;
using TSummary = NonGovtSuperLumpSumPaymentSummaryType;

namespace {
constexpr int kKind = 1682;
constexpr int kNonGovtSuperLumpSumPart = 2438;
constexpr int kIdBase = 2451;
const QString kNonGovtSuperLumpSumElement = QStringLiteral("NonGovtSuperLumpSumPaymentSummary");
const QString kScreen = QStringLiteral("TQSuperLumpSum01");
const QString kLookup = QStringLiteral("TQSuperLumpSum02");
const QString kPrefix = QStringLiteral("(PRE-FILL) ");

// Keeps up to 76 characters, which makes at most 87 with the 11 of kPrefix.
QString CutName(const TSummary& s) { return ItemText(s.PayerName).left(76); }
bool IsDeathBenefit(const TSummary& s) { return ItemText(s.DeathBenefit) == QLatin1String("Y"); }
QString LookupOf(int id) { return kLookup + QLatin1Char('|') + QString::number(id); }

void SetAmount(TQivoDoubleField& field, const std::optional<MonetaryItemType>& amount) {
  // An absent amount leaves the field as AddItem made it; no zero is loaded in its place.
  if (amount) field.Load(DownloadedAmount(amount, true));
}

void FillItem(TSuperLumpSum& item, const TSummary& s, int id) {
  item.ID.Load(id);
  item.Name.Load(kPrefix + CutName(s));
  item.PayerName.Load(CutName(s));
  item.PayerABN.Load(ItemText(s.PayerABN).trimmed());
  item.PaymentDate.Load(DateToDayNumber(ItemDate(s.PaymentDate)));
  item.TaxWithheld.Load(DownloadedAmount(s.TotalAmtTaxPaid, true));
  SetAmount(item.TaxedElement, s.TaxableComponent);
  SetAmount(item.UntaxedElement, s.TaxableComponentUntaxed);
  SetAmount(item.TaxFreeComponent, s.TaxFreeComponent);
  // The flag is a separate object that may not exist yet. SameAsRecord reads a missing one as no
  // death benefit.
  if (!item.IsDeathBenefit) item.IsDeathBenefit = std::make_unique<TQivoBooleanField>();
  item.IsDeathBenefit->Load(IsDeathBenefit(s));
  // The type is loaded for death benefits alone, which is what the last test of SameAsRecord
  // expects.
  if (IsDeathBenefit(s) && s.DeathBenefitType) item.DeathBenefitType.Load(ItemText(s.DeathBenefitType));
}

bool SameAsRecord(const TSuperLumpSum& item, const TSummary& s) {
  const bool death = item.IsDeathBenefit && item.IsDeathBenefit->Value;
  // Of the death benefit type, just "N" or not "N" is compared: a record that is no death benefit
  // but has type "N" matches an item without that type.
  return item.Name.Value == kPrefix + ItemText(s.PayerName).trimmed() &&
         FormatABN(item.PayerABN.Value) == FormatABN(ItemText(s.PayerABN)) &&
         item.PaymentDate.GetAsString() == FormatShortDate(ItemDate(s.PaymentDate)) &&
         FormatFixed(item.TaxWithheld.Value, 2) == WholeDollarText(s.TotalAmtTaxPaid) &&
         FormatFixed(item.TaxedElement.Value, 2) == WholeDollarText(s.TaxableComponent) &&
         FormatFixed(item.UntaxedElement.Value, 2) == WholeDollarText(s.TaxableComponentUntaxed) &&
         FormatFixed(item.TaxFreeComponent.Value, 2) == WholeDollarText(s.TaxFreeComponent) &&
         item.PayerName.Value == ItemText(s.PayerName).trimmed() && death == IsDeathBenefit(s) &&
         (item.DeathBenefitType.Value == QLatin1String("N")) ==
             (IsDeathBenefit(s) && ItemText(s.DeathBenefitType) == QLatin1String("N"));
}
}  // namespace

void TNonGovtSuperLumpSumPrefill::RemovePrefilledRows() {
  // A review still open on the screen is carried over to this key before the items go.
  // ApplyToReturn settles the key afterwards, so it stays open when the rows are removed without a
  // new download.
  if (NeedsReview(kScreen)) {
    const QString before = kLookup + QStringLiteral("|prefilled before");
    TReviewManager::RegisterLookup(before, before);
    MarkLookupForReview(before);
  }
  TSuperLumpSumWorksheet sums;
  sums.LoadFromReturn();
  // Goes backwards because a deletion moves the later items down: after item 2 is deleted, item 3
  // becomes item 2 and has been looked at already.
  for (int i = sums.Count() - 1; i >= 0; --i) {
    const TSuperLumpSum& item = sums.Items(i);
    if (!item.Name.Value.trimmed().startsWith(QLatin1String("(PRE-FILL)"))) continue;
    // Built before Delete, since item refers to the entry that is about to go.
    const QString key = LookupOf(item.ID.Value);
    if (LookupNeedsReview(key)) MarkLookupReviewed(key);
    sums.Delete(i);
  }
  sums.SaveToReturn();
  SetFieldInt(kIdBase, 0);
}

void TNonGovtSuperLumpSumPrefill::ApplyToReturn() {
  const ITRDataType* data = ResponseData(Response);
  // Refused whole, before anything is stored, when the lump sums would not fit beside the
  // worksheets the user keeps.
  if (data && data->NonGovtSuperLumpSumPaymentSummary)
    RefuseWorksheetsBeyondLimit(kKind, static_cast<qsizetype>(data->NonGovtSuperLumpSumPaymentSummary->size()));
  SaveSectionData(kNonGovtSuperLumpSumElement, kNonGovtSuperLumpSumPart);
  RemovePrefilledRows();
  // Loaded after RemovePrefilledRows has saved its own copy; one loaded earlier would bring the
  // removed items back when saved.
  TSuperLumpSumWorksheet sums;
  sums.LoadFromReturn();
  const QString before = kLookup + QStringLiteral("|prefilled before");
  if (LookupNeedsReview(before)) MarkLookupReviewed(before);
  // A download without lump sums still goes through the saving and removal above, but asks for no
  // review of the screens.
  if (!data || !data->NonGovtSuperLumpSumPaymentSummary || data->NonGovtSuperLumpSumPaymentSummary->empty()) return;
  const auto markScreens = [] {
    MarkForReview(kScreen);
    MarkForReview(kLookup);
  };
  int p = 0;
  for (const TSummary& s : *data->NonGovtSuperLumpSumPaymentSummary) {
    ++p;
    TSuperLumpSum& item = sums.AddItem();
    // The item was added before this check, so it is taken off again. Its predecessors were saved
    // one by one: a missing date in the third summary leaves two items in the return, and their
    // screens are marked before the error goes out.
    if (!s.PayerName || !s.PayerABN || !s.PaymentDate || !s.TotalAmtTaxPaid) {
      sums.Delete(sums.Count() - 1);
      if (p > 1) markScreens();
      throw std::runtime_error("Mandatory data not supplied");
    }
    // RemovePrefilledRows set the base to 0, so the third summary gets id 3 and the key
    // "TQSuperLumpSum02|3".
    const int id = static_cast<int>(GetFieldRounded(kIdBase)) + p;
    FillItem(item, s, id);
    TReviewManager::RegisterLookup(LookupOf(id), LookupOf(id));
    MarkLookupForReview(LookupOf(id));
    sums.SaveToReturn();
  }
  markScreens();
}

int TNonGovtSuperLumpSumPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, kNonGovtSuperLumpSumElement,
                              QStringLiteral("NonGovtSuperLumpSumLastUpdatedDate"), kNonGovtSuperLumpSumPart);
}

void TNonGovtSuperLumpSumPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kNonGovtSuperLumpSumPart);
  int total = 0, changed = 0, added = 0;
  if (stored && stored->NonGovtSuperLumpSumPaymentSummary && !stored->NonGovtSuperLumpSumPaymentSummary->empty()) {
    TSuperLumpSumWorksheet sums;
    sums.LoadFromReturn();
    int p = 0;
    for (const TSummary& s : *stored->NonGovtSuperLumpSumPaymentSummary) {
      ++total;
      const int id = static_cast<int>(GetFieldRounded(kIdBase)) + ++p;
      const TSuperLumpSum* match = nullptr;
      // The id alone decides the match, so an item renamed by the user is still found and counts
      // as changed. Items with a null id are passed over.
      for (int i = 0; i < sums.Count() && !match; ++i)
        if (!sums.Items(i).ID.IsNull() && sums.Items(i).ID.Value == id) match = &sums.Items(i);
      if (!match)
        ++added;
      else if (!SameAsRecord(*match, s))
        ++changed;
    }
  }
  // What is neither changed nor added is unchanged: a total of 3 with 1 changed and 1 added leaves
  // 1.
  BuildSummaryLine(Id, total, changed, added, 0, 0, summary);
}
