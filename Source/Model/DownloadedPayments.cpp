/*
 * Fills the downloaded payment summary lists from the stored downloads. The LoadFromPrefill
 * methods give LoadDownloadedCollection a list field, a pre-fill item and an element name, plus a
 * filter and a fill step where needed. The filter sees the raw record before an item exists; the
 * fill step runs after the record's rows are loaded and sets values that no row reads. Both steps
 * share the small readers below, and an exception from Number ends the load.
 */
#include "DownloadedPayments.h"

#include "ConvertError.h"
#include "DownloadedData.h"
#include "Money.h"

// These lines name the same row lists as QIVO_OBJECT in the header; keep each pair in step.
QIVO_PROPS(TDAIP, QIVO_ROWS_TDAIP)
QIVO_PROPS(TDAIPCollection, QIVO_ROWS_TDownloadDate)
QIVO_PROPS(TDVLP, QIVO_ROWS_TDVLP)
QIVO_PROPS(TDVLPCollection, QIVO_ROWS_TDownloadDate)
QIVO_PROPS(TDBUS, QIVO_ROWS_TDBUS)
QIVO_PROPS(TDBUSCollection, QIVO_ROWS_TDownloadDate)
QIVO_PROPS(TDLHO, QIVO_ROWS_TDLHO)
QIVO_PROPS(TDLHOCollection, QIVO_ROWS_TDownloadDate)
QIVO_PROPS(TDINB, QIVO_ROWS_TDINB)
QIVO_PROPS(TDINBCollection, QIVO_ROWS_TDownloadDate)
QIVO_PROPS(TCL, QIVO_ROWS_TCL)
QIVO_PROPS(TCLCollection, QIVO_ROWS_TDownloadDate)
QIVO_PROPS(TEmploymentTermination, QIVO_ROWS_TEmploymentTermination)
QIVO_PROPS(TEmploymentTerminationCollection, QIVO_ROWS_TDownloadDate)
QIVO_PROPS(TSuperIncomeStream, QIVO_ROWS_TSuperIncomeStream)
QIVO_PROPS(TSuperIncomeStreamCollection, QIVO_ROWS_TDownloadDate)

namespace {
// List fields 2404, 2439, 2440 and 2726 all hold their records under this name, so a change here
// affects four loaders.
constexpr const char* kBusinessSummaries = "BusinessAndPersonalServiceIncomePaymentSummary";

std::optional<QString> Text(const TStoredElement& record, const char* element) {
  return ItemText(record, QLatin1String(element));
}

// The whole number of a downloaded element; nothing when it is absent.
std::optional<int64_t> Number(const TStoredElement& record, const char* element) {
  const std::optional<QString> text = Text(record, element);
  if (!text) return std::nullopt;
  bool ok = false;
  // Spaces around the number are allowed, so " 4 " gives 4, but "4.0", letters and values beyond
  // 64 bits clear ok and throw.
  const qlonglong n = text->trimmed().toLongLong(&ok);
  if (!ok) throw EConvertError(("'" + *text + "' is not a valid integer value").toStdString());
  return n;
}

// A downloaded amount above the entered-zero marker: a zero, absent or smaller amount is not.
bool AboveEnteredZero(const TStoredElement& record, const char* element) {
  const std::optional<QString> text = Text(record, element);
  return text && ToUnits(DownloadedAmount(*text)) > ENTERED_ZERO_UNITS;
}

// The payment type of a business summary decides how the printed list marks it.
void ApplyPaymentType(TDVLP& item, const TStoredElement& record) {
  const std::optional<int64_t> type = Number(record, "PaymentType");
  // Without a type the derived values stay as they were when the item was added.
  if (!type) return;
  if (*type == 3)
    item.PayeeABN.Load(Text(record, "ClientABN").value_or(QString()));
  else
    item.PayeeABN.Clear();
  // The flag numbers do not follow the type numbers: type 1 sets PaymentType002 and type 2 sets
  // PaymentType003. An unlisted type such as 5 leaves all four false.
  item.PaymentType001.Load(*type == 3);
  item.PaymentType002.Load(*type == 1);
  item.PaymentType003.Load(*type == 2);
  item.PaymentType004.Load(*type == 4);
  const QString mark = *type == 4 ? QStringLiteral("9") : QStringLiteral("*");
  item.GPATaxItem.Load(mark);
  item.TWTaxItem.Load(mark);
  item.RESCTaxItem.Load(*type == 4 ? QStringLiteral("IT2") : QStringLiteral("*"));
  item.NoteIT2.Load(*type != 4);
}
}  // namespace

void TDAIPCollection::LoadFromPrefill(bool) { LoadDownloadedCollection(*this, 2404, "DAIP", kBusinessSummaries); }
void TDBUSCollection::LoadFromPrefill(bool) { LoadDownloadedCollection(*this, 2439, "DBUS", kBusinessSummaries); }

void TDLHOCollection::LoadFromPrefill(bool) {
  LoadDownloadedCollection(
      *this, 2440, "DLHO", kBusinessSummaries, [](const TStoredElement&) { return true; },
      [](TDLHO& item, const TStoredElement& record) {
        // Type 3 becomes "003"; the two zeros are a fixed prefix, so 12 would become "0012".
        if (const std::optional<int64_t> type = Number(record, "PaymentType"))
          item.PaymentType.Load(QStringLiteral("00") + QString::number(*type));
        else
          item.PaymentType.Clear();
      });
}

void TDVLPCollection::LoadFromPrefill(bool informationOnly) {
  LoadDownloadedCollection(
      *this, 2726, "DVLP", kBusinessSummaries,
      [informationOnly](const TStoredElement& record) {
        if (!informationOnly) return true;
        // With the filter on, type 4 never reaches ApplyPaymentType, so its "9" and "IT2" marks
        // appear only in the full list.
        const std::optional<int64_t> type = Number(record, "PaymentType");
        return type && *type != 4;
      },
      ApplyPaymentType);
}

void TDINBCollection::LoadFromPrefill(bool informationOnly) {
  LoadDownloadedCollection(
      *this, 2406, "DINB", "IndividualNonBusinessPaymentSummary",
      [informationOnly](const TStoredElement& record) {
        if (!informationOnly) return true;
        const std::optional<QString> other = Text(record, "OtherIncome");
        // The income type must be exactly "S"; a missing type compares unequal and drops the
        // record.
        return other && DownloadedAmount(*other) > 0 && Text(record, "IncomeType") == QStringLiteral("S");
      },
      [](TDINB&, const TStoredElement&) {});
}

void TCLCollection::LoadFromPrefill(bool informationOnly) {
  LoadDownloadedCollection(
      *this, 2405, "CL", "GovtPaymentSummary",
      [informationOnly](const TStoredElement& record) {
        if (!informationOnly) return true;
        // Either amount keeps the payment whether or not it has a return label.
        if (AboveEnteredZero(record, "RemoteAreaAllowanceAmt") || AboveEnteredZero(record, "TaxExemptAmt")) return true;
        // A downloaded zero reads as the entered-zero marker, so it never counts.
        const bool unlabelled = Text(record, "TaxReturnLabel").value_or(QString()).isEmpty();
        // A taxable income of 1,000 keeps an unlabelled payment, while the same amount alone under
        // label "5" is dropped.
        return unlabelled &&
               (AboveEnteredZero(record, "TaxableIncomeAmt") || AboveEnteredZero(record, "TaxWithheldAmt"));
      },
      [](TCL& item, const TStoredElement& record) {
        if (const std::optional<QString> label = Text(record, "TaxReturnLabel"))
          item.TaxReturnLabel.Load(QLatin1Char('Q') + *label);
        else
          item.TaxReturnLabel.Clear();
      });
}

void TEmploymentTerminationCollection::LoadFromPrefill(bool) {
  LoadDownloadedCollection(
      *this, 2437, "EMP", "EmploymentTerminationPaymentSummary", [](const TStoredElement&) { return true; },
      [](TEmploymentTermination& item, const TStoredElement& record) {
        // A missing code counts as not transitional, so exactly one of the two flags is true.
        const bool transitional = Text(record, "TransitionalTermPaymentCode") == QStringLiteral("Y");
        item.TransitionalYes.Load(transitional);
        item.TransitionalNo.Load(!transitional);
        if (Text(record, "DeathBenefit") == QStringLiteral("Y")) {
          const QString type = Text(record, "DeathBenefitType").value_or(QString());
          // A death benefit with a missing type loads an empty type and counts as not dependant.
          const bool dependant = type == QLatin1String("D");
          item.DeathBenefitType.Load(type);
          item.DeathBenefitYes.Load(true);
          item.DeathBenefitNo.Load(false);
          item.DependantYes.Load(dependant);
          item.DependantNo.Load(!dependant);
        } else {
          // Both dependant flags are false here, which tells a payment that is no death benefit
          // from one to a non-dependant.
          item.DeathBenefitType.Load(QStringLiteral("N/A"));
          item.DeathBenefitYes.Load(false);
          item.DeathBenefitNo.Load(true);
          item.DependantYes.Load(false);
          item.DependantNo.Load(false);
        }
      });
}

void TSuperIncomeStreamCollection::LoadFromPrefill(bool) {
  LoadDownloadedCollection(*this, 2434, "PEN", "NonGovtSuperPensionPaymentSummary");
}
