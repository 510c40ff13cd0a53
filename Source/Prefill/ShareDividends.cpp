/*
 * Turns each downloaded dividend statement into a row of the dividends table and later reports how
 * those rows differ from the download. ApplyToReturn saves the section in field 2397, takes out
 * the earlier downloaded rows, appends the new ones and recalculates the totals. CompareWithReturn
 * reads that saved copy rather than the response, and looks for a statement's row by institution
 * name and account number. The first cell of a row and the key built for the comparison must
 * therefore keep the same form.
 */
#include "ShareDividends.h"

#include "FieldStore.h"
#include "ItemTotals.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "TableLayouts.h"

using namespace prefill;

namespace {
using D = TDividendsTable;
constexpr int kUSDPart = 2397;
const QString kUSDElement = QStringLiteral("ShareDividend");

bool HasAccountNumber(const ShareDividendType& r) { return r.BankDetail && r.BankDetail->AccountNumber; }
QString AccountNumber(const ShareDividendType& r) {
  return HasAccountNumber(r) ? ItemText(r.BankDetail->AccountNumber) : QString();
}
}  // namespace

void TSDPrefill::ApplyToReturn() {
  SaveSectionData(kUSDElement, kUSDPart);
  // Without this a second download would put its statements beside the first one's rows.
  RemovePrefilledRows();
  QStringList& list = ListOfField(D::Layout.field);
  int joint = 0, single = 0, records = 0;
  const ITRDataType* data = ResponseData(Response);
  if (data && data->ShareDividend)
    for (const ShareDividendType& r : *data->ShareDividend) {
      // A statement without a number of investors is taken as one with a single investor.
      const quint32 investors = r.NumberOfInvestors ? r.NumberOfInvestors->Value : 1;
      // Two investors or more make a joint account; 0 and 1 both count as single.
      ++(investors >= 2 ? joint : single);
      ++records;
      const QString name = ItemText(r.FinancialInstitutionName);
      // Each row is 13 cells in the table's column order: name, apportioned amounts, the "Y" that
      // RemovePrefilledRows looks for, investors, the statement's full amounts, then two closing
      // cells. A cell more or less would shift the rows that follow.
      list << (HasAccountNumber(r) ? name + QLatin1Char(' ') + AccountNumber(r) : name)
           << AmountText(r.ApportUnfrankedDividend, 2) << AmountText(r.ApportFrankedDividend, 2)
           << AmountText(r.ApportFranking, 2) << AmountText(r.ApportionedTFNWithheldCreditAmt, 2) << QStringLiteral("Y")
           << QString::number(investors) << AmountText(r.UnfrankedDividend, 2) << AmountText(r.FrankedDividend, 2)
           << AmountText(r.TotalFranking, 2) << AmountText(r.TFNWithheldCreditAmt, 2) << QStringLiteral("0")
           << QString();
    }
  SetFieldInt(2288, joint);
  SetFieldInt(2289, single);
  SetFieldInt(2290, records);
  MarkForReview(QStringLiteral("TQ17_02"));
  // Runs last, so that the totals take in the new rows.
  CalcDividendTotals();
}

void TSDPrefill::RemovePrefilledRows() {
  DeleteListRowsWhere(D::Layout.field, D::Layout.width,
                      [](const QStringList& row) { return row[D::Downloaded] == QLatin1String("Y"); });
}

int TSDPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, kUSDElement, QStringLiteral("ShareDividendLastUpdatedDate"), kUSDPart);
}

void TSDPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kUSDPart);
  const std::vector<ShareDividendType> records =
      stored && stored->ShareDividend ? *stored->ShareDividend : std::vector<ShareDividendType>{};
  const QStringList* list = GetFieldType(D::Layout.field) == dtList ? GetFieldLst(D::Layout.field) : nullptr;
  int changed = 0, added = 0, single = 0, joint = 0;
  if (ListHasPrefilledRows(list, D::Layout.width, D::Source)) {
    const TPrefilledRows rows(list, D::Layout.width, D::Source, D::CompanyOrTrust);
    for (const ShareDividendType& r : records) {
      // A statement without a number of investors enters neither count here, though it stays in
      // the total.
      if (r.NumberOfInvestors) ++(r.NumberOfInvestors->Value < 2 ? single : joint);
      // The key always carries the blank after the name, so a statement without an account
      // number never finds its row.
      const QString key = ItemText(r.FinancialInstitutionName) + QLatin1Char(' ') + AccountNumber(r);
      // The amounts go through AmountText with 2 decimals, as when the row was written, so equal
      // values give equal texts.
      rows.Count(
          key, [&](const QStringList& cells) { return cells[D::CompanyOrTrust] == key; },
          {{D::Franked, AmountText(r.ApportFrankedDividend, 2)},
           {D::Unfranked, AmountText(r.ApportUnfrankedDividend, 2)},
           {D::TotalFrankingCredits, AmountText(r.TotalFranking, 2)},
           {D::TotalTFNWithheld, AmountText(r.TFNWithheldCreditAmt, 2)}},
          changed, added);
    }
  } else {
    // With no downloaded rows left, each statement that names its institution counts as added, and
    // the single and joint counts stay 0.
    for (const ShareDividendType& r : records)
      if (r.FinancialInstitutionName) ++added;
  }
  BuildSummaryLine(Id, static_cast<int>(records.size()), changed, added, single, joint, summary);
}
