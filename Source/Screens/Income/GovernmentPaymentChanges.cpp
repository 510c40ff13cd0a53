#include "GovernmentPaymentChanges.h"

#include "FieldStore.h"
#include "FieldTests.h"
#include "StoredDownload.h"

#include <cmath>
#include <optional>

namespace {

constexpr int kReasonCells = 6;
constexpr int64_t kMarkerUnits = 11;  // the entered-zero marker, in 1/10000 dollar

bool Present(const QDomElement& record, const char* name) {
  return !ChildElement(record, QString::fromLatin1(name)).isNull();
}

// A downloaded amount in 1/10000 dollar; absent, or exactly 0, is the entered-zero marker.
int64_t AmountUnits(const QDomElement& record, const char* name) {
  const std::optional<QString> text = ItemText(record, QString::fromLatin1(name));
  if (!text) return kMarkerUnits;
  return std::llround(XSDecimalToAmount(MonetaryItemToFloat(text)) * 10000.0);
}

// An amount written in the format "0" (whole dollars, rounded); "0" when absent.
QString WholeDollars(const QDomElement& record, const char* name) {
  const std::optional<QString> text = ItemText(record, QString::fromLatin1(name));
  return QString::number(text ? std::llround(MonetaryItemToFloat(text)) : 0);
}

QString ShortDate(const QDomElement& record, const char* name) {
  return ItemDate(record, QString::fromLatin1(name)).toString(QStringLiteral("dd/MM/yyyy"));
}

QDomElement ITRData() {
  const TStoredDownload stored(2338);
  const QDomElement response = ChildElement(stored.Data(), QStringLiteral("ITRResponse"));
  return ChildElement(response, QStringLiteral("ITRData"));
}

bool QualifiesForItem(const QDomElement& r, int item) {
  for (const char* name : {"BenefitTypeCode", "BenefitTypeDescription", "GroupTypeCode", "PaymentPeriodStartDate",
                           "PaymentPeriodEndDate", "TaxableIncomeAmt"})
    if (!Present(r, name)) return false;
  if (StringItemToStr(ItemText(r, QStringLiteral("TaxReturnLabel"))) != QString::number(item)) return false;
  return AmountUnits(r, "TaxableIncomeAmt") > kMarkerUnits || AmountUnits(r, "TaxWithheldAmt") > kMarkerUnits;
}

// The share of a payment summary's tax that falls on its CDEP payment, in whole dollars: the tax
// goes to the salary amounts first, then to the allowances, then to the CDEP payment.
QString CDEPTaxShareText(const QDomElement& r) {
  const std::optional<QString> paid = ItemText(r, QStringLiteral("TotalAmtTaxPaid"));
  int64_t remaining = paid ? std::llround(MonetaryItemToFloat(paid) * 10000.0) : kMarkerUnits;
  const int64_t gross = AmountUnits(r, "GrossPaymentAmt"), a = AmountUnits(r, "LumpSumA"),
                b = AmountUnits(r, "LumpSumB"), allowances = AmountUnits(r, "TotalAllowancesAmt"),
                cdep = AmountUnits(r, "CDEPPaymentAmt");
  auto take = [&remaining](int64_t x) {
    if (x >= remaining) return std::exchange(remaining, 0);
    remaining -= x;
    return x;
  };
  int64_t share = 0;
  if (gross == kMarkerUnits && a == kMarkerUnits && b == kMarkerUnits) {
    if (allowances > kMarkerUnits) take(allowances - 10000);
    if ((allowances == kMarkerUnits || remaining > kMarkerUnits) && cdep > kMarkerUnits) share = take(cdep - 10000);
  }
  return QString::number(std::llround(static_cast<double>(share) / 10000.0));
}

}  // namespace

std::vector<TDownloadedPayment> DownloadedGovernmentPayments(int item) {
  std::vector<TDownloadedPayment> out;
  const QDomElement data = ITRData();
  if (data.isNull()) return out;
  int n = 0;
  for (const QDomElement& r : ArrayItems(ChildElement(data, QStringLiteral("GovtPaymentSummary")))) {
    if (!QualifiesForItem(r, item)) continue;
    out.push_back({QStringLiteral("CL%1").arg(++n),
                   StringItemToStr(ItemText(r, QStringLiteral("BenefitTypeDescription"))) + QStringLiteral(" from ") +
                       ShortDate(r, "PaymentPeriodStartDate") + QStringLiteral(" to ") +
                       ShortDate(r, "PaymentPeriodEndDate"),
                   WholeDollars(r, "TaxableIncomeAmt"), WholeDollars(r, "TaxWithheldAmt")});
  }
  if (item != 5) return out;
  n = 0;
  for (const QDomElement& r : ArrayItems(ChildElement(data, QStringLiteral("IndividualNonBusinessPaymentSummary")))) {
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

bool DetectPrefilledChanges(const std::vector<QStringList>& rows, int indexCol, int reasonField, int item) {
  bool changed = false;
  QStringList reasons;
  if (const QStringList* held = GetFieldLst(reasonField)) reasons = *held;
  auto reasonRow = [&reasons](const QString& key) -> qsizetype {
    for (qsizetype r = 0; r + kReasonCells <= reasons.size(); r += kReasonCells)
      if (reasons.at(r + 5) == key) return r;
    return -1;
  };
  auto store = [&] { SetFieldLst(reasonField, reasons); };
  for (const TDownloadedPayment& record : DownloadedGovernmentPayments(item)) {
    bool found = false;
    for (const QStringList& row : rows) {
      if (row.value(indexCol) != record.key) continue;
      found = true;
      if (row.value(0) == record.description && row.value(1) == record.gross && row.value(2) == record.withheld) {
        if (const qsizetype r = reasonRow(record.key); r >= 0) {
          reasons.remove(r, kReasonCells);
          store();
        }
        continue;
      }
      if (const qsizetype r = reasonRow(record.key); r >= 0) {
        reasons[r] = record.description;
        reasons[r + 1] = record.gross;
        reasons[r + 2] = record.withheld;
      } else {
        reasons << record.description << record.gross << record.withheld << QString() << QString() << record.key;
      }
      store();
      changed = true;
      break;
    }
    if (!found) {
      if (reasonRow(record.key) < 0) {
        reasons << record.description << record.gross << record.withheld << QString() << QString() << record.key;
        store();
      }
      changed = true;
    }
  }
  return changed;
}
