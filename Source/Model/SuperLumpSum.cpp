/*
 * Moves lump-sum payment summaries between the return's worksheets, typed items and a stored
 * download. Both directions of the return path pass through one shared worksheet window: a record
 * is selected and its fields read into an item, or an item is written to the window and then
 * appended. That window is state outside the collection, so a record must be in it before
 * FieldsToItem runs. The prefilled collection bypasses the window and fills its items straight
 * from the download's XML elements.
 */
#include "SuperLumpSum.h"

#include "FieldStore.h"
#include "FieldTests.h"
#include "StoredDownload.h"
#include "WorksheetList.h"
#include "WorksheetRecordList.h"
#include "Worksheets.h"

// Each class is paired here with the same row macro that its QIVO_OBJECT names in the header.
QIVO_PROPS(TSuperLumpSum, QIVO_ROWS_TSuperLumpSum)
QIVO_PROPS(TSuperLumpSumWorksheet, QIVO_ROWS_TSuperLumpSumWorksheet)
QIVO_PROPS(TSuperLumpSumWorksheetPrefilled, QIVO_ROWS_TSuperLumpSumWorksheetPrefilled)

namespace {
constexpr int kKind = 1682, kListField = WORKSHEET_LIST_BASE + kKind;
const QString kPrefillPrefix = QStringLiteral("(PRE-FILL) ");

// An absent element clears the field, while a present but empty one still loads its empty text.
void SetOrClearText(TQivoStringField& field, const std::optional<QString>& text) {
  if (text)
    field.Load(*text);
  else
    field.Clear();
}

void SetOrClearAmount(TQivoDoubleField& field, const std::optional<QString>& text) {
  if (text)
    field.Load(MonetaryItemToFloat(*text));
  else
    field.Clear();
}
}  // namespace

// An item with an ID gets the prefix: payer "Fund A" becomes "(PRE-FILL) Fund A" with an ID and
// stays "Fund A" without one.
QString TSuperLumpSumWorksheet::ItemName(const TSuperLumpSum& item) {
  return item.ID.IsNull() ? item.PayerName.Value : kPrefillPrefix + item.PayerName.Value;
}

void TSuperLumpSumWorksheet::FieldsToItem(TSuperLumpSum& item) {
  // The rows come first because ItemName needs the ID and the payer's name already loaded.
  LoadRows(item, nullptr);
  item.Name.Load(ItemName(item));
  // Neither box ticked means the question is unanswered, which a null pointer records as distinct
  // from false.
  if (!FieldChecked(714) && !FieldChecked(718)) {
    item.IsDeathBenefit.reset();
    return;
  }
  // An earlier unanswered read of the same item may have reset the pointer.
  if (!item.IsDeathBenefit) item.IsDeathBenefit = std::make_unique<TQivoBooleanField>();
  if (FieldChecked(714)) {
    item.IsDeathBenefit->Value = true;
    if (FieldChecked(719))
      item.DeathBenefitType.Value = QStringLiteral("N");
    else if (FieldChecked(720))
      item.DeathBenefitType.Value = QStringLiteral("R");
  }
  // Tested last, so with 714 and 718 both ticked the answer is false.
  if (FieldChecked(718)) item.IsDeathBenefit->Value = false;
}

void TSuperLumpSumWorksheet::LoadFromReturn() {
  if (!HasWorksheets(kKind)) return;
  const int count = GetWorksheetCount(kKind);
  // Worksheets are numbered from 1, unlike the items, which count from 0.
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(kKind, n);
    FieldsToItem(AddItem());
  }
  ZeroWorksheetWindow();
}

void TSuperLumpSumWorksheet::SaveToReturn() {
  // The old records go first, otherwise the appended items would follow them as duplicates.
  if (HasWorksheets(kKind)) {
    WorksheetRecords(kKind)->Edit().clear();
  }
  for (int i = 0; i < Count(); ++i) {
    SaveItem(i);
    AppendWorksheet(kKind, i);
  }
}

void TSuperLumpSumWorksheet::SaveItem(int index) {
  // The reset precedes the index check, so an index out of range still blanks the previous record.
  ResetWorksheetWindow();
  if (index < 0 || index >= Count()) return;
  const TSuperLumpSum& item = Items(index);
  SetFieldVal(726, item.ID.Value, false);
  SetFieldStr(710, item.Name.Value, false);
  SetFieldStr(721, item.PayerName.Value, false);
  SetFieldStr(715, item.PayerABN.Value, false);
  // A summary without a payment date keeps a blank date (day 0 is no date).
  const bool dated = !item.PaymentDate.IsNull() && item.PaymentDate.Value != 0;
  SetFieldStr(716, dated ? item.PaymentDate.GetAsString() : QString(), false);
  SetFieldVal(711, item.TaxWithheld.Value, false);
  SetFieldVal(712, item.TaxedElement.Value, false);
  SetFieldVal(713, item.UntaxedElement.Value, false);
  SetFieldVal(717, item.TaxFreeComponent.Value, false);
  SetFieldStr(722, item.PayerCAC.Value, false);
  SetFieldStr(723, item.AmendmentIndicator.Value, false);
  // This later write to 710 takes precedence over the stored Name, so the label follows the
  // current ID and payer's name.
  SetFieldStr(710, ItemName(item), false);
  // A null answer ticks neither 714 nor 718, which FieldsToItem reads back as unanswered.
  if (item.IsDeathBenefit) {
    if (item.IsDeathBenefit->Value) {
      SetFieldChecked(714);
      SetFieldUnchecked(718);
    } else {
      SetFieldChecked(718);
      SetFieldUnchecked(714);
      SetFieldUnchecked(719);
      SetFieldUnchecked(720);
    }
  }
  if (item.DeathBenefitType.Value == QLatin1String("N")) SetFieldChecked(719);
  if (item.DeathBenefitType.Value == QLatin1String("R")) SetFieldChecked(720);
}

// With three items, index 2 rereads the last one and index 3 appends a fourth. A negative index is
// not caught here.
void TSuperLumpSumWorksheet::LoadItem(int index) { FieldsToItem(index < Count() ? Items(index) : AddItem()); }

void TSuperLumpSumWorksheetPrefilled::LoadFromPrefill(bool) {
  Clear();
  // The element handles below point into this object, so it must outlive the loop. A refused
  // document throws here, after the collection was cleared.
  const TStoredDownload stored(2438);
  const TStoredElement summaries = ChildElement(stored.Data(), QStringLiteral("NonGovtSuperLumpSumPaymentSummary"));
  if (summaries.IsNull()) return;
  if (const std::optional<double> day = PrefillItemDownloadDay(QStringLiteral("SLS")))
    DateDownloaded.Load(*day);
  else
    DateDownloaded.Clear();
  for (const TStoredElement& s : ArrayItems(summaries)) {
    TSuperLumpSum& item = AddItem();
    const std::optional<QString> payer = ItemText(s, QStringLiteral("PayerName"));
    // The payer's name is cut to its first 76 characters; an absent name stays absent.
    SetOrClearText(item.PayerName, payer ? std::optional<QString>(payer->left(76)) : std::nullopt);
    SetOrClearText(item.PayerABN, ItemText(s, QStringLiteral("PayerABN")));
    const QDate paid = ItemDate(s, QStringLiteral("PaymentDate"));
    if (paid.isValid())
      item.PaymentDate.Load(DateToDayNumber(paid));
    else
      item.PaymentDate.Clear();
    SetOrClearAmount(item.TaxWithheld, ItemText(s, QStringLiteral("TotalAmtTaxPaid")));
    SetOrClearAmount(item.TaxedElement, ItemText(s, QStringLiteral("TaxableComponent")));
    SetOrClearAmount(item.UntaxedElement, ItemText(s, QStringLiteral("TaxableComponentUntaxed")));
    SetOrClearAmount(item.TaxFreeComponent, ItemText(s, QStringLiteral("TaxFreeComponent")));
    // A present answer other than "Y" counts as false, and the type is read only for "Y".
    if (const std::optional<QString> death = ItemText(s, QStringLiteral("DeathBenefit"))) {
      if (!item.IsDeathBenefit) item.IsDeathBenefit = std::make_unique<TQivoBooleanField>();
      item.IsDeathBenefit->Value = false;
      if (*death == QLatin1String("Y")) {
        item.IsDeathBenefit->Value = true;
        if (const std::optional<QString> type = ItemText(s, QStringLiteral("DeathBenefitType")))
          item.DeathBenefitType.Value = *type;
      }
    }
    item.PayerCAC.Load(ItemText(s, QStringLiteral("PayerCAC")).value_or(QString()));
    item.AmendmentIndicator.Load(StringItemToStr(ItemText(s, QStringLiteral("AmendmentIndicator"))));
  }
}
