/*
 * Collects what a lodgment says about downloaded data, above all the government payments for which
 * the user gave a reason for a change. ChangedPrefillRecords goes through the stored reasons,
 * finds for each key the payment in the saved response and the row now in the return, and joins
 * both sets of amounts into one text record. The installed reader gathers this text, the summary
 * lines and the usage flags when it is called, so it reports the return as it stands then.
 */
#include "LodgmentPrefill.h"

#include "FieldStore.h"
#include "LodgmentRun.h"
#include "PaymentRowKeys.h"
#include "PrefillSections.h"
#include "TableLayouts.h"

#include <QStringList>
#include <optional>

using namespace prefill;

namespace {

using R = TChangedPaymentReasonsTable;

// The downloaded payment of the item whose row carries that key.
std::optional<TDownloadedPayment> PaymentByKey(const ITRDataType& data, int item, const QString& key) {
  for (TDownloadedPayment& payment : DownloadedPayments(data, item))
    if (SameText(payment.key, key)) return std::move(payment);
  return std::nullopt;
}

// The gross amount and tax withheld of the last row of the table with that key; "0" for an
// empty cell or no row.
std::pair<QString, QString> TableAmounts(const TTableLayout& table, int indexCell, const QString& key) {
  // Both start empty and become "0" at the end, so a key without a row reports zero amounts
  // instead of dropping the record.
  QString gross, withheld;
  const QStringList* list = GetFieldType(table.field) == dtList ? GetFieldLst(table.field) : nullptr;
  // The bound skips an incomplete last row, and the loop runs on after a match, which lets a later
  // row with the same key win.
  for (qsizetype r = 0; list && (r + 1) * table.width <= list->size(); ++r) {
    const QStringList row = list->mid(r * table.width, table.width);
    if (!SameText(row[indexCell], key)) continue;
    // The allowances columns are used for the pensions table too, so both layouts must keep these
    // two cells in the same places.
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
  // The list of item 5 is read twice to group its records: a key such as "CL7" is taken in the
  // first pass and "PAYG1" in the second.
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
      const std::optional<TDownloadedPayment> downloaded = PaymentByKey(*data, item.toInt(), key);
      if (!downloaded) continue;
      const auto [gross, withheld] = TableAmounts(table, indexCell, key);
      // The order of the values is the record format: each downloaded value stands directly before
      // the table's value for the same amount.
      for (const QString& value : {QStringLiteral("Y") + item, downloaded->description, downloaded->gross, gross,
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
