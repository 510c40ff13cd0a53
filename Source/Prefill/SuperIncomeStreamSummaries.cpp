/*
 * Makes one worksheet of kind 1675 for each downloaded super pension summary and later finds it
 * again by a number. ApplyToReturn stores the section, removes the earlier downloaded worksheets
 * and adds the new ones behind those that remain, numbering them from the base in field 2450.
 * CompareWithReturn repeats that numbering over the stored copy, so the order of the summaries and
 * the base must stay as they were. A worksheet's fields are reached by selecting it first and
 * storing it afterwards.
 */
#include "SuperIncomeStreamSummaries.h"

#include "FieldStore.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "Worksheets.h"

#include <cmath>

using namespace prefill;
using TSummary = NonGovtSuperPensionPaymentSummaryType;

namespace {
constexpr int kKind = 1675;
constexpr int kNonGovtSuperPart = 2434;
constexpr int kSequenceBase = 2450;
constexpr int kSequence = 725;
const QString kNonGovtSuperElement = QStringLiteral("NonGovtSuperPensionPaymentSummary");
const QString kPrefix = QStringLiteral("(PRE-FILL)");
const QString kBeforeKey = QStringLiteral("TQ06_03|prefilled before");

QString WorksheetKey(qint64 n) { return QStringLiteral("TQ06_03|") + QString::number(n); }

// The window fields of the components, 713 to 719, in order.
const std::optional<MonetaryItemType> TSummary::*const kComponents[] = {
    &TSummary::TaxableComponent,     &TSummary::TaxableComponentUntaxed, &TSummary::TaxFreeComponent,
    &TSummary::TaxableOffsetAmt,     &TSummary::LumpSumArrearsTaxed,     &TSummary::LumpSumArrearsUntaxed,
    &TSummary::LumpSumArrearsTaxFree};

QString CutName(const TSummary& s) { return ItemText(s.PayerName).left(76); }

// What a downloaded summary is compared by, and what its worksheet holds.
QString RecordText(const TSummary& s) {
  // Built in the order in which WindowText reads fields 710, 712 to 719 and 720. The two texts are
  // compared whole, so a change of order or format in one must be made in the other.
  QString text = kPrefix + (s.PayerName ? QLatin1Char(' ') + ItemText(s.PayerName).trimmed() : QString());
  // Tax is cut toward zero, the components below are rounded down: -1.50 gives "-1.00" as tax but
  // "-2.00" as a component.
  if (s.TotalAmtTaxPaid) text += FormatFixed(std::trunc(DownloadedAmount(s.TotalAmtTaxPaid)), 2);
  for (const auto component : kComponents) text += FormatFixed(std::floor(DownloadedAmount(s.*component)), 2);
  if (s.PayerName) text += ItemText(s.PayerName).trimmed();
  return text;
}
// The selected worksheet was made by a download (and not rolled over from last year).
bool FromDownload() {
  return GetFieldStr(710).trimmed().startsWith(kPrefix) && GetFieldStr(726) != QLatin1String("(ROLLOVER)");
}
QString WindowText() {
  QString text = GetFieldStr(710) + FormatFixed(GetFieldVal(712), 2);
  for (int f = 713; f <= 719; ++f) text += FormatFixed(std::floor(GetFieldVal(f)), 2);
  return text + GetFieldStr(720);
}
}  // namespace

void TNonGovtSuperPrefill::RemovePrefilledRows() {
  RemovePrefilledWorksheets(kKind, QStringLiteral("TQ06_01"), QStringLiteral("TQ06_03"), kSequence);
  // Numbering starts over, so the next download's first summary gets number 1.
  SetFieldInt(kSequenceBase, 0);
}

void TNonGovtSuperPrefill::ApplyToReturn() {
  const ITRDataType* data = ResponseData(Response);
  // Refused whole, before anything is stored, when the streams would not fit beside the
  // worksheets the user keeps.
  if (data && data->NonGovtSuperPensionPaymentSummary)
    RefuseWorksheetsBeyondLimit(kKind, static_cast<qsizetype>(data->NonGovtSuperPensionPaymentSummary->size()));
  SaveSectionData(kNonGovtSuperElement, kNonGovtSuperPart);
  RemovePrefilledRows();
  // Counted after the removal, so new worksheets follow the kept ones: with 2 kept, three
  // summaries become worksheets 3, 4 and 5 but are numbered 1, 2 and 3.
  const int base = GetWorksheetCount(kKind);
  if (LookupNeedsReview(kBeforeKey)) MarkLookupReviewed(kBeforeKey);
  int k = 0;
  if (data && data->NonGovtSuperPensionPaymentSummary)
    for (const TSummary& s : *data->NonGovtSuperPensionPaymentSummary) {
      ++k;
      const qint64 n = GetFieldRounded(kSequenceBase) + k;
      SelectWorksheet(kKind, base + k);
      try {
        SetFieldStr(710, kPrefix + QLatin1Char(' ') + CutName(s));
        SetFieldStr(711, ItemText(s.PayerABN).trimmed());
        SetFieldVal(712, DownloadedAmount(s.TotalAmtTaxPaid, true));
        // An absent component writes nothing to its field. Index 0 goes to field 713 and index 6
        // to field 719, so kComponents must keep its order.
        for (int i = 0; i < 7; ++i)
          if (s.*kComponents[i]) SetFieldVal(713 + i, DownloadedAmount(s.*kComponents[i], true));
        SetFieldStr(720, CutName(s));
        SetFieldInt(kSequence, n);
      } catch (...) {
        StoreWorksheet(kKind, base + k);  // the half-made worksheet is dropped
        DeleteWorksheetRecord(kKind, base + k);
        // With k at 1 no worksheet of this download remains; from 2 on, the earlier ones stay in
        // the return and still need their review.
        if (k > 1)
          for (const char* screen : {"TQ06_01", "TQ06_02", "TQ06_03"}) MarkForReview(QLatin1String(screen));
        throw;
      }
      // The key carries the number just stored in field 725, which gives each worksheet a review
      // mark of its own.
      TReviewManager::RegisterLookup(WorksheetKey(n), QStringLiteral("TQ06_02|") + QString::number(n));
      MarkLookupForReview(WorksheetKey(n));
      StoreWorksheet(kKind, base + k);
    }
  // Reached even when the download has no summaries, so the screens are marked then too.
  for (const char* screen : {"TQ06_01", "TQ06_02", "TQ06_03"}) MarkForReview(QLatin1String(screen));
}

int TNonGovtSuperPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, kNonGovtSuperElement, QStringLiteral("NonGovtSuperPensionLastUpdatedDate"),
                              kNonGovtSuperPart);
}

void TNonGovtSuperPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kNonGovtSuperPart);
  int total = 0, changed = 0, added = 0;
  if (stored && stored->NonGovtSuperPensionPaymentSummary) {
    total = static_cast<int>(stored->NonGovtSuperPensionPaymentSummary->size());
    qint64 expected = GetFieldRounded(kSequenceBase);
    for (const TSummary& s : *stored->NonGovtSuperPensionPaymentSummary) {
      ++expected;
      bool found = false;
      // Searches by number, as a worksheet's position can differ from it: number 1 sits in
      // worksheet 3 when two others come before it.
      for (int w = 1; w <= GetWorksheetCount(kKind) && !found; ++w) {
        SelectWorksheet(kKind, w);
        // Only a worksheet the download made is its summary's: a rolled-over one carries its own
        // number in the same field.
        if (FromDownload() && GetFieldRounded(kSequence) == expected) {
          found = true;
          if (WindowText() != RecordText(s)) ++changed;
        }
        // Each selected worksheet is stored again, matched or not, before another one is selected.
        StoreWorksheet(kKind, w);
      }
      if (!found) ++added;
    }
  }
  BuildSummaryLine(Id, total, changed, added, 0, 0, summary);
}
