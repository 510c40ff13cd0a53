/*
 * Writes downloaded bank interest into the gross interest table, one row per account record, and
 * later counts how those rows differ from the stored download. ApplyToReturn stores the section's
 * data, replaces the earlier bank interest rows and updates the account counts and totals.
 * CompareWithReturn reads the stored data back and matches records to rows by position and
 * description, so both methods must number and describe records alike.
 */
#include "BankInterest.h"

#include "FieldStore.h"
#include "ItemTotals.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "TableLayouts.h"

#include <stdexcept>

using namespace prefill;

namespace {
using I = TGrossInterestTable;
constexpr int kBankInterestPart = 2394;
const QString kBankInterestElement = QStringLiteral("BankInterest");

QString AccountNumber(const BankInterestType& r) {
  return r.BankDetail ? ItemText(r.BankDetail->AccountNumber) : QString();
}
// Tells a missing account number from an empty one, which the text of AccountNumber cannot.
bool HasAccountNumber(const BankInterestType& r) { return r.BankDetail && r.BankDetail->AccountNumber; }
}  // namespace

void TBankInterestPrefill::ApplyToReturn() {
  SaveSectionData(kBankInterestElement, kBankInterestPart);
  // Done before the new rows are added, so a repeated download does not double them.
  RemovePrefilledRows();
  QStringList& list = ListOfField(I::Layout.field);
  int joint = 0, single = 0, position = 0;
  const ITRDataType* data = ResponseData(Response);
  if (data && data->BankInterest) {
    // The list is flat, one entry per cell, so the room needed is records times columns.
    list.reserve(list.size() + qsizetype(data->BankInterest->size()) * I::Layout.width);
    for (const BankInterestType& r : *data->BankInterest) {
      if (!r.NumberOfInvestors) throw std::runtime_error("Number of investors not supplied");
      const quint32 investors = r.NumberOfInvestors->Value;
      // Picks the counter to raise: two or more investors make a joint account, 0 or 1 a single
      // one.
      ++(investors > 1 ? joint : single);
      const QString name = ItemText(r.FinancialInstitutionName);
      // The description is the institution's name, a space and the account number.
      // CompareWithReturn rebuilds it, so a change here has to be made there too.
      list << (HasAccountNumber(r) ? name + QLatin1Char(' ') + AccountNumber(r) : name)
           << AmountText(r.ApportionedInterestAmt, 2) << AmountText(r.ApportionedTFNWithheldCreditAmt, 2)
           << QStringLiteral("Y") << QString::number(investors) << AmountText(r.GrossInterestAmt, 2)
           << AmountText(r.TFNWithheldCreditAmt, 2) << QStringLiteral("0") << QStringLiteral("BI")
           << QString::number(++position) << QString();
    }
  }
  // Written even when there is no data, which returns the counts to 0. Investors of 1, 2 and 1
  // give joint 1, single 2 and position 3.
  SetFieldInt(2282, joint);
  SetFieldInt(2283, single);
  SetFieldInt(2284, position);
  MarkForReview(QStringLiteral("TQ09_02"));
  CalcInterestTotals();
}

void TBankInterestPrefill::RemovePrefilledRows() {
  // Both marks are required, so downloaded rows of other prefill items in this table stay.
  DeleteListRowsWhere(I::Layout.field, I::Layout.width, [](const QStringList& row) {
    return SameText(row[I::Downloaded], QStringLiteral("Y")) && SameText(row[I::PrefillItem], QStringLiteral("BI"));
  });
}

int TBankInterestPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, kBankInterestElement, QStringLiteral("BankInterestLastUpdatedDate"),
                              kBankInterestPart);
}

void TBankInterestPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kBankInterestPart);
  const std::vector<BankInterestType> records =
      stored && stored->BankInterest ? *stored->BankInterest : std::vector<BankInterestType>{};
  const QStringList* list = GetFieldType(I::Layout.field) == dtList ? GetFieldLst(I::Layout.field) : nullptr;
  int changed = 0, added = 0, single = 0, joint = 0, position = 0;
  if (ListHasPrefilledRows(list, I::Layout.width, I::Source)) {
    // Built once for the whole loop, with the ID column named for finding a record's row.
    const TPrefilledRows rows(list, I::Layout.width, I::Source, I::ID);
    for (const BankInterestType& r : records) {
      ++position;
      // A record without an investor count goes into neither total, though it is still compared.
      if (r.NumberOfInvestors) ++(r.NumberOfInvestors->Value > 1 ? joint : single);
      const QString description = r.FinancialInstitutionName && HasAccountNumber(r)
                                      ? ItemText(r.FinancialInstitutionName) + QLatin1Char(' ') + AccountNumber(r)
                                      : QString();
      const QString id = QString::number(position);
      // A row matches only if number and description both agree; the two apportioned amounts are
      // then compared in the two-decimal form ApplyToReturn wrote.
      rows.Count(
          id, [&](const QStringList& cells) { return cells[I::ID] == id && cells[I::Description] == description; },
          {{I::GrossInterest, AmountText(r.ApportionedInterestAmt, 2)},
           {I::TFNWithheld, AmountText(r.ApportionedTFNWithheldCreditAmt, 2)}},
          changed, added);
    }
  } else {
    // With no prefilled rows, records that have a name and an investor count are new; single and
    // joint stay 0 on this path.
    for (const BankInterestType& r : records)
      if (r.FinancialInstitutionName && r.NumberOfInvestors) ++added;
  }
  BuildSummaryLine(Id, static_cast<int>(records.size()), changed, added, single, joint, summary);
}
