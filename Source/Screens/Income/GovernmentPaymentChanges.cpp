#include "GovernmentPaymentChanges.h"

#include "FieldStore.h"
#include "FieldTests.h"
#include "StoredDownload.h"
#include "TableLayouts.h"

#include <optional>

namespace {

using R = TChangedPaymentReasonsTable;
// The description, gross and tax withheld stand in the same columns of both tables.
using T = TGovernmentAllowancesTable;
static_assert(int{T::Description} == int{TGovernmentPensionsTable::Description} &&
              int{T::Gross} == int{TGovernmentPensionsTable::Gross} &&
              int{T::TaxWithheld} == int{TGovernmentPensionsTable::TaxWithheld});
constexpr TMoneyUnits kMarkerUnits = ENTERED_ZERO_UNITS;

bool Present(const TStoredElement& record, const char* name) {
  return !ChildElement(record, QString::fromLatin1(name)).IsNull();
}

// A downloaded amount; absent, or exactly 0, is the entered-zero marker.
TMoneyUnits AmountUnits(const TStoredElement& record, const char* name) {
  const std::optional<QString> text = ItemText(record, QString::fromLatin1(name));
  if (!text) return kMarkerUnits;
  return ToUnits(XSDecimalToAmount(MonetaryItemToFloat(text)));
}

// Whole dollars in the format "0" (rounded).
QString WholeDollarsText(double dollars) { return QString::number(RoundToInt(dollars)); }
// A downloaded amount written in the format "0"; "0" when absent.
QString WholeDollars(const TStoredElement& record, const char* name) {
  const std::optional<QString> text = ItemText(record, QString::fromLatin1(name));
  return WholeDollarsText(text ? MonetaryItemToFloat(text) : 0);
}

QString ShortDate(const TStoredElement& record, const char* name) {
  return ItemDate(record, QString::fromLatin1(name)).toString(QStringLiteral("dd/MM/yyyy"));
}

bool QualifiesForItem(const TStoredElement& r, int item) {
  for (const char* name : {"BenefitTypeCode", "BenefitTypeDescription", "GroupTypeCode", "PaymentPeriodStartDate",
                           "PaymentPeriodEndDate", "TaxableIncomeAmt"})
    if (!Present(r, name)) return false;
  if (StringItemToStr(ItemText(r, QStringLiteral("TaxReturnLabel"))) != QString::number(item)) return false;
  return AmountUnits(r, "TaxableIncomeAmt") > kMarkerUnits || AmountUnits(r, "TaxWithheldAmt") > kMarkerUnits;
}

// The share of a payment summary's tax that falls on its CDEP payment, in whole dollars: the tax
// goes to the salary amounts first, then to the allowances, then to the CDEP payment.
QString CDEPTaxShareText(const TStoredElement& r) {
  const std::optional<QString> paid = ItemText(r, QStringLiteral("TotalAmtTaxPaid"));
  TMoneyUnits remaining = paid ? ToUnits(MonetaryItemToFloat(paid)) : kMarkerUnits;
  const TMoneyUnits gross = AmountUnits(r, "GrossPaymentAmt"), a = AmountUnits(r, "LumpSumA"),
                    b = AmountUnits(r, "LumpSumB"), allowances = AmountUnits(r, "TotalAllowancesAmt"),
                    cdep = AmountUnits(r, "CDEPPaymentAmt");
  auto take = [&remaining](TMoneyUnits x) {
    if (x >= remaining) return std::exchange(remaining, TMoneyUnits());
    remaining -= x;
    return x;
  };
  TMoneyUnits share;
  if (gross == kMarkerUnits && a == kMarkerUnits && b == kMarkerUnits) {
    if (allowances > kMarkerUnits) take(allowances - UNITS_PER_DOLLAR);
    if ((allowances == kMarkerUnits || remaining > kMarkerUnits) && cdep > kMarkerUnits)
      share = take(cdep - UNITS_PER_DOLLAR);
  }
  return WholeDollarsText(FromUnits(share));
}

}  // namespace

std::vector<TDownloadedPayment> DownloadedGovernmentPayments(int item) {
  std::vector<TDownloadedPayment> out;
  const TStoredDownload stored(2338);  // the elements below live as long as it does
  const TStoredElement data = ChildElementAt(stored.Data(), QStringLiteral("ITRResponse/ITRData"));
  if (data.IsNull()) return out;
  int n = 0;
  for (const TStoredElement& r : ArrayItems(ChildElement(data, QStringLiteral("GovtPaymentSummary")))) {
    if (!QualifiesForItem(r, item)) continue;
    out.push_back({QStringLiteral("CL%1").arg(++n),
                   StringItemToStr(ItemText(r, QStringLiteral("BenefitTypeDescription"))) + QStringLiteral(" from ") +
                       ShortDate(r, "PaymentPeriodStartDate") + QStringLiteral(" to ") +
                       ShortDate(r, "PaymentPeriodEndDate"),
                   WholeDollars(r, "TaxableIncomeAmt"), WholeDollars(r, "TaxWithheldAmt")});
  }
  if (item != 5) return out;
  n = 0;
  for (const TStoredElement& r :
       ArrayItems(ChildElement(data, QStringLiteral("IndividualNonBusinessPaymentSummary")))) {
    if (StringItemToStr(ItemText(r, QStringLiteral("IncomeType"))) != QLatin1String("S") ||
        AmountUnits(r, "CDEPPaymentAmt") <= kMarkerUnits)
      continue;
    out.push_back({QStringLiteral("PAYG%1").arg(++n),
                   QStringLiteral("CDEP from ") + StringItemToStr(ItemText(r, QStringLiteral("PayerName"))) +
                       QLatin1Char(' ') + StringItemToStr(ItemText(r, QStringLiteral("PayerABN"))),
                   WholeDollars(r, "CDEPPaymentAmt"), CDEPTaxShareText(r)});
  }
  return out;
}

bool DetectPrefilledChanges(const TTableView& rows, int indexCol, const TTableLayout& layout, int item) {
  bool changed = false;
  QStringList reasons;
  if (const QStringList* held = GetFieldLst(layout.field)) reasons = *held;
  auto reasonRow = [&](const QString& key) -> qsizetype {
    for (qsizetype r = 0; r + layout.width <= reasons.size(); r += layout.width)
      if (reasons.at(r + R::Index) == key) return r;
    return -1;
  };
  auto store = [&] { SetFieldLst(layout.field, reasons); };
  auto append = [&](const TDownloadedPayment& record) {
    reasons << record.description << record.gross << record.withheld << QString() << QString() << record.key;
  };
  for (const TDownloadedPayment& record : DownloadedGovernmentPayments(item)) {
    bool found = false;
    for (const TTableRow& row : rows) {
      if (row.Text(indexCol) != record.key) continue;
      found = true;
      if (row.Text(T::Description) == record.description && row.Text(T::Gross) == record.gross &&
          row.Text(T::TaxWithheld) == record.withheld) {
        if (const qsizetype r = reasonRow(record.key); r >= 0) {
          reasons.remove(r, layout.width);
          store();
        }
        continue;
      }
      if (const qsizetype r = reasonRow(record.key); r >= 0) {
        reasons[r + R::Description] = record.description;
        reasons[r + R::Gross] = record.gross;
        reasons[r + R::TaxWithheld] = record.withheld;
      } else {
        append(record);
      }
      store();
      changed = true;
      break;
    }
    if (!found) {
      if (reasonRow(record.key) < 0) {
        append(record);
        store();
      }
      changed = true;
    }
  }
  return changed;
}
