/*
 * Turns downloaded termination payments into worksheets of kind 1684 and later tells how far those
 * worksheets still match the stored download. ApplyToReturn saves the section's data, clears the
 * earlier pre-filled worksheets and adds one per payment behind those that remain. A new worksheet
 * carries a running id in field 726; CompareWithReturn rebuilds the same ids from the stored
 * payments to pair them with worksheets. Filling and comparing share CheckBoxes and the id rule,
 * so a change to either affects both.
 */
#include "TerminationPaymentSummaries.h"

#include "DateText.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "Worksheets.h"

#include <stdexcept>

using namespace prefill;
using TSummary = EmploymentTerminationPaymentSummaryType;

namespace {
constexpr int kKind = 1684;
constexpr int kEmpTerminationPaymentPart = 2437;
constexpr int kIdBase = 2452;
constexpr int kId = 726;
const QString kEmpTerminationPaymentElement = QStringLiteral("EmploymentTerminationPaymentSummary");
const QString kLookup = QStringLiteral("TQ03_08a");

// With the 11 characters of "(PRE-FILL) " in front, a cut name fills at most 87 characters of
// field 710.
QString CutName(const TSummary& s) { return ItemText(s.PayerName).left(76); }
bool IsYes(const std::optional<StringItemType>& item) { return ItemText(item) == QLatin1String("Y"); }

// The check boxes a record sets (the others of each pair stay clear).
QList<int> CheckBoxes(const TSummary& s) {
  // One box comes from each of the first two pairs, and a missing code counts as no. A record with
  // both codes "Y", death benefit "Y" and type "N" gives 713, 722, 714, 716.
  QList<int> boxes{IsYes(s.TransitionalTermPaymentCode) ? 713 : 718, IsYes(s.RelatedToTermPayment) ? 722 : 719};
  if (s.DeathBenefit && s.DeathBenefitType && IsYes(s.DeathBenefit)) {
    boxes << 714;
    if (ItemText(s.DeathBenefitType) == QLatin1String("N")) boxes << 716;
    if (ItemText(s.DeathBenefitType) == QLatin1String("D")) boxes << 715;
  } else {
    // Reached also when the death benefit or its type is missing, not just when the answer is no.
    boxes << 723;
  }
  return boxes;
}
// Every box that CheckBoxes can return. The comparison walks this whole list, so a box ticked by
// hand beside the right ones counts as a difference too.
const int kCheckBoxes[] = {713, 718, 722, 719, 714, 716, 715, 723};
}  // namespace

void TEmpTerminationPaymentPrefill::RemovePrefilledRows() {
  RemovePrefilledWorksheets(kKind, QStringLiteral("TQ03_08"), kLookup, kId);
  // With the base back at 0, the next pre-fill numbers its worksheets from 1 again.
  SetFieldInt(kIdBase, 0);
}

void TEmpTerminationPaymentPrefill::ApplyToReturn() {
  const ITRDataType* data = ResponseData(Response);
  // Refused whole, before anything is stored, when the payments would not fit beside the
  // worksheets the user keeps.
  if (data && data->EmploymentTerminationPaymentSummary)
    RefuseWorksheetsBeyondLimit(kKind, static_cast<qsizetype>(data->EmploymentTerminationPaymentSummary->size()));
  SaveSectionData(kEmpTerminationPaymentElement, kEmpTerminationPaymentPart);
  RemovePrefilledRows();
  // Counted after the removal, so it covers just the worksheets that stay. With 2 kept and 3
  // payments, the new worksheets are 3, 4 and 5 while their ids are 1, 2 and 3.
  const int base = GetWorksheetCount(kKind);
  const QString before = kLookup + QStringLiteral("|prefilled before");
  if (LookupNeedsReview(before)) MarkLookupReviewed(before);
  if (!data || !data->EmploymentTerminationPaymentSummary || data->EmploymentTerminationPaymentSummary->empty()) return;
  const auto markScreens = [] {
    MarkForReview(QStringLiteral("TQ03_08"));
    MarkForReview(QStringLiteral("TQ03_08a"));
  };
  int p = 0;
  for (const TSummary& s : *data->EmploymentTerminationPaymentSummary) {
    ++p;
    const QString id = QString::number(GetFieldRounded(kIdBase) + p);
    SelectWorksheet(kKind, base + p);
    if (!s.PayerName || !s.PayerABN || !s.PaymentDate || !s.TotalAmtTaxPaid) {
      StoreWorksheet(kKind, base + p);  // the half-made worksheet is dropped
      DeleteWorksheetRecord(kKind, base + p);
      // Worksheets of the payments before this one are already stored and stay, so their screens
      // are marked before the exception leaves. If the first payment fails there are none to mark.
      if (p > 1) markScreens();
      throw std::runtime_error("Mandatory data not supplied");
    }
    SetFieldStr(710, QStringLiteral("(PRE-FILL) ") + CutName(s));
    SetFieldStr(720, ItemText(s.PayerABN).trimmed());
    SetFieldStr(717, FormatShortDate(ItemDate(s.PaymentDate)));
    SetFieldVal(711, DownloadedAmount(s.TotalAmtTaxPaid, true));
    if (s.TaxableComponent) SetFieldVal(712, DownloadedAmount(s.TaxableComponent, true));
    if (s.TaxFreeComponent) SetFieldVal(721, DownloadedAmount(s.TaxFreeComponent, true));
    SetFieldStr(725, CutName(s));
    SetFieldStr(kId, id);
    for (int box : CheckBoxes(s)) SetFieldChecked(box);
    // The review key joins the lookup and the id, for example "TQ03_08a|2" for the second payment.
    TReviewManager::RegisterLookup(kLookup + QLatin1Char('|') + id, kLookup + QLatin1Char('|') + id);
    MarkLookupForReview(kLookup + QLatin1Char('|') + id);
    StoreWorksheet(kKind, base + p);
  }
  markScreens();
}

int TEmpTerminationPaymentPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, kEmpTerminationPaymentElement,
                              QStringLiteral("EmploymentTerminationLastUpdatedDate"), kEmpTerminationPaymentPart);
}

void TEmpTerminationPaymentPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kEmpTerminationPaymentPart);
  int total = 0, changed = 0, added = 0;
  if (stored && stored->EmploymentTerminationPaymentSummary) {
    int p = 0;
    for (const TSummary& s : *stored->EmploymentTerminationPaymentSummary) {
      ++total;
      // Must follow the numbering of ApplyToReturn: the base plus the payment's position, counted
      // from 1.
      const QString id = QString::number(GetFieldRounded(kIdBase) + ++p);
      bool found = false;
      for (int w = 1; w <= GetWorksheetCount(kKind) && !found; ++w) {
        SelectWorksheet(kKind, w);
        if (GetFieldAsText(kId).trimmed() == id) {
          found = true;
          const QList<int> boxes = CheckBoxes(s);
          bool same = GetFieldStr(710) == QStringLiteral("(PRE-FILL) ") + ItemText(s.PayerName).trimmed() &&
                      FormatABN(GetFieldStr(720)) == FormatABN(ItemText(s.PayerABN)) &&
                      GetFieldStr(717) == FormatShortDate(ItemDate(s.PaymentDate)) &&
                      FormatFixed(GetFieldVal(711), 2) == WholeDollarText(s.TotalAmtTaxPaid) &&
                      FormatFixed(GetFieldVal(712), 2) == WholeDollarText(s.TaxableComponent) &&
                      FormatFixed(GetFieldVal(721), 2) == WholeDollarText(s.TaxFreeComponent) &&
                      GetFieldStr(725) == ItemText(s.PayerName).trimmed();
          // Both directions count: a box that should be ticked but is clear, and one that is
          // ticked but should be clear.
          for (int box : kCheckBoxes) same = same && FieldChecked(box) == boxes.contains(box);
          if (!same) ++changed;
        }
        StoreWorksheet(kKind, w);
      }
      // A payment whose worksheet is gone counts as added, not as changed. Three payments with one
      // worksheet edited and one deleted give total 3, changed 1, added 1.
      if (!found) ++added;
    }
  }
  BuildSummaryLine(Id, total, changed, added, 0, 0, summary);
}
