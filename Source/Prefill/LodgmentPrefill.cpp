#include "LodgmentPrefill.h"

#include "FieldStore.h"
#include "LodgmentRun.h"
#include "PrefillSections.h"
#include "TableLayouts.h"
#include "UCLPrefill.h"
#include "uDINBPrefill.h"

#include <QStringList>

using namespace prefill;

namespace {

using R = TChangedPaymentReasonsTable;

// A downloaded payment as a change record reports it.
struct TDownloadedTexts {
  QString description, amount, withheld;
};

// The keys below are the ones the download gave the rows of the tables ("CL" or "PAYG" and a
// number counting the records that were written as rows), so that a reason, its row and its
// record stay the same payment even when a record before it wrote no row.
bool WritesGovernmentRow(const GovtPaymentSummaryType& s, const QString& label) {
  return s.BenefitTypeCode && s.BenefitTypeDescription && s.GroupTypeCode && s.PaymentPeriodStartDate &&
         s.PaymentPeriodEndDate && ItemText(s.TaxReturnLabel) == label &&
         (AmountAbove(s.TaxableIncomeAmt, 0) || AmountAbove(s.TaxWithheldAmt, 0));
}

bool WritesCDEPRow(const IndividualNonBusinessPaymentSummaryType& s) {
  return s.PaymentSummaryType && s.PayerABN && s.PayerName && s.TotalAmtTaxPaid &&
         ItemText(s.IncomeType) == QLatin1String("S") && TDINBPrefill::HasCDEPPayment(s);
}

// The texts of the record whose key is `key`: the n-th record that `writesRow`, keyed prefix + n.
template <class Record, class WritesRow, class Texts>
std::optional<TDownloadedTexts> RecordByKey(const std::optional<std::vector<Record>>& records, const char* prefix,
                                            const QString& key, WritesRow writesRow, Texts texts) {
  if (!records) return std::nullopt;
  int n = 0;
  for (const Record& s : *records)
    if (writesRow(s) && SameText(QLatin1String(prefix) + QString::number(++n), key)) {
      TDownloadedTexts found;
      texts(s, found.description, found.amount, found.withheld);
      return found;
    }
  return std::nullopt;
}

std::optional<TDownloadedTexts> GovernmentPayment(const ITRDataType& data, const QString& label, const QString& key) {
  return RecordByKey(
      data.GovtPaymentSummary, "CL", key, [&label](const auto& s) { return WritesGovernmentRow(s, label); },
      [](const auto& s, QString& description, QString& amount, QString& withheld) {
        TCLPrefill::GetPaymentDescription(s, description);
        TCLPrefill::GetTaxableIncomeText(s, amount);
        TCLPrefill::GetTaxWithheldText(s, withheld);
      });
}

std::optional<TDownloadedTexts> CDEPPayment(const ITRDataType& data, const QString& key) {
  return RecordByKey(data.IndividualNonBusinessPaymentSummary, "PAYG", key, WritesCDEPRow,
                     [](const auto& s, QString& description, QString& amount, QString& withheld) {
                       TDINBPrefill::GetCDEPDescription(s, description);
                       TDINBPrefill::GetCDEPAmountText(s, amount);
                       TDINBPrefill::GetCDEPTaxWithheldText(s, withheld);
                     });
}

// The gross amount and tax withheld of the last row of the table with that key; "0" for an
// empty cell or no row.
std::pair<QString, QString> TableAmounts(const TTableLayout& table, int indexCell, const QString& key) {
  QString gross, withheld;
  const QStringList* list = GetFieldType(table.field) == dtList ? GetFieldLst(table.field) : nullptr;
  for (qsizetype r = 0; list && (r + 1) * table.width <= list->size(); ++r) {
    const QStringList row = list->mid(r * table.width, table.width);
    if (!SameText(row[indexCell], key)) continue;
    gross = row[TGovernmentAllowancesTable::Gross];
    withheld = row[TGovernmentAllowancesTable::TaxWithheld];
  }
  const auto orZero = [](const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; };
  return {orZero(gross), orZero(withheld)};
}

}  // namespace

QString ChangedPrefillRecords() {
  const std::optional<PrefillProxyResponse> response = LoadPrefillResponse();
  const ITRDataType* data = ResponseData(response ? &*response : nullptr);
  if (!data) return {};
  QString records;
  // The reasons of item 5 for government payments, then those for CDEP payments, then item 6.
  enum TPass { Allowances, CDEP, Pensions };
  for (const TPass pass : {Allowances, CDEP, Pensions}) {
    const TTableLayout& reasons = pass == Pensions ? R::Item6 : R::Item5;
    const TTableLayout table = pass == Pensions ? TGovernmentPensionsTable::Layout : TGovernmentAllowancesTable::Layout;
    const int indexCell =
        pass == Pensions ? int{TGovernmentPensionsTable::Index} : int{TGovernmentAllowancesTable::Index};
    const QString item = pass == Pensions ? QStringLiteral("6") : QStringLiteral("5");
    const QStringList* list = GetFieldType(reasons.field) == dtList ? GetFieldLst(reasons.field) : nullptr;
    for (qsizetype r = 0; list && (r + 1) * reasons.width <= list->size(); ++r) {
      const QStringList reason = list->mid(r * reasons.width, reasons.width);
      const QString& key = reason[R::Index];
      const bool governmentKey = key.startsWith(QLatin1String("CL"), Qt::CaseInsensitive);
      if (pass != Pensions && governmentKey != (pass == Allowances)) continue;
      const std::optional<TDownloadedTexts> downloaded =
          pass == CDEP ? CDEPPayment(*data, key) : GovernmentPayment(*data, item, key);
      if (!downloaded) continue;
      const auto [gross, withheld] = TableAmounts(table, indexCell, key);
      for (const QString& value : {QStringLiteral("Y") + item, downloaded->description, downloaded->amount, gross,
                                   downloaded->withheld, withheld, reason[R::Reason], reason[R::FurtherInformation]})
        records += value + QLatin1Char('|');
      records += QStringLiteral("^^^");
    }
  }
  return records;
}

void InstallLodgmentPrefillReader() {
  SetLodgmentPrefillReader([] {
    TLodgmentPrefillParts parts;
    parts.download = PrefillSummaryLines(&parts.changed).join(QString());
    parts.changedPrefill = ChangedPrefillRecords();
    parts.prefilled = HasImportedData(itPrePop);
    parts.rolledOver = HasImportedData(itRollover);
    return parts;
  });
}
