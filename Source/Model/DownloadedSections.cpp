/*
 * Loads the other downloaded sections, from bank interest to rental schedules, and adds up totals
 * for interest and dividends. Most lists go through LoadDownloadedCollection, advisory lists
 * through LoadAdvisories and most single sections through LoadSingle; they differ in what survives
 * when the download lacks the element. DeletedDownloadedRecords changes nothing: it compares the
 * stored records with the rows left in the tables. It walks the records in the order and with the
 * filter of the matching collection, so its flags line up with the items.
 */
#include "DownloadedSections.h"

#include "DownloadedData.h"
#include "FieldStore.h"
#include "Money.h"
#include "TableLayouts.h"
#include "TableView.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cmath>

// Four of the lists share QIVO_ROWS_TDownloadedOn, so a change to that row list reaches all of
// them.
QIVO_PROPS(TBankInterest, QIVO_ROWS_TBankInterest)
QIVO_PROPS(TBankInterestCollection, QIVO_ROWS_TBankInterestCollection)
QIVO_PROPS(TSD, QIVO_ROWS_TSD)
QIVO_PROPS(TSDCollection, QIVO_ROWS_TSDCollection)
QIVO_PROPS(TManagedFunds, QIVO_ROWS_TManagedFunds)
QIVO_PROPS(TManagedFundsCollection, QIVO_ROWS_TDownloadedOn)
QIVO_PROPS(THELPSFSSDetails, QIVO_ROWS_THELPSFSSDetails)
QIVO_PROPS(TDeductionsDetails, QIVO_ROWS_TDeductionsDetails)
QIVO_PROPS(TCarryForwardCapitalLosses, QIVO_ROWS_TCarryForwardCapitalLosses)
QIVO_PROPS(TZRVImposed, QIVO_ROWS_TZRVImposed)
QIVO_PROPS(TRentalCGTAdvisories, QIVO_ROWS_TRentalCGTAdvisories)
QIVO_PROPS(TRentalCGTAdvisoriesCollection, QIVO_ROWS_TDownloadedOn)
QIVO_PROPS(TDividendsCGTAdvisories, QIVO_ROWS_TDividendsCGTAdvisories)
QIVO_PROPS(TDividendsCGTAdvisoriesCollection, QIVO_ROWS_TDownloadedOn)
QIVO_PROPS(TPrivHealthIns, QIVO_ROWS_TPrivHealthIns)
QIVO_PROPS(TPrivHealthInsCollection, QIVO_ROWS_TDownloadedOn)
QIVO_PROPS(TPAYGSummary, QIVO_ROWS_TPAYGSummary)
QIVO_PROPS(TRentalPropertyDownloaded, QIVO_ROWS_TRentalPropertyDownloaded)
QIVO_PROPS(TRentalPropertyDownloadedCollection, QIVO_ROWS_TRentalPropertyDownloadedCollection)

namespace {
// Decides which interest accounts and fund distributions are listed. DeletedDownloadedRecords
// needs the same test for interest, or its flags would no longer line up with the list.
bool HasBankDetail(const TStoredElement& record) { return HasElement(record, "BankDetail"); }

// Column totals of downloaded amounts: each present amount added in units.
template <size_t N>
class TColumnSums {
 public:
  // The order of the names sets the index that Text takes. The pointers are kept, not the
  // characters, so pass string literals.
  explicit TColumnSums(const std::array<const char*, N>& elements) : FElements(elements) {}
  void Add(const TStoredElement& record) {
    for (size_t i = 0; i < N; ++i)
      if (const std::optional<QString> text = ItemText(record, QLatin1String(FElements[i])))
        FSums[i] += ToUnits(DownloadedAmount(*text));
  }
  QString Text(size_t i) const { return FormatThousands(FromUnits(FSums[i])); }

 private:
  std::array<const char*, N> FElements;
  // The braces start every sum at zero, so a column without amounts shows a zero total.
  std::array<TMoneyUnits, N> FSums{};
};

// A single downloaded section: its values and then the download date, when the stored part
// holds its element; otherwise it keeps its state.
void LoadSingle(TModelObject& section, TQivoDateTimeField& downloaded, int listField, const char* itemId,
                const char* element) {
  const TStoredDownload stored(listField);
  const TStoredElement record = ChildElementAt(stored.Data(), QLatin1String(element));
  if (record.IsNull()) return;
  LoadRecord(section, record);
  // Runs last, so a conversion that fails in LoadRecord leaves the old date.
  LoadDownloadDay(downloaded, QLatin1String(itemId));
}

// An advisory list: the download date whenever a stored part exists, the items when it holds
// the element.
template <class TCollection>
void LoadAdvisories(TCollection& collection, int listField, const char* itemId, const char* element) {
  collection.Clear();
  const TStoredDownload stored(listField);
  if (stored.Data().IsNull()) return;
  // Set before the element is looked for, so a download without advisories shows its date with an
  // empty list.
  LoadDownloadDay(collection.DateDownloaded, QLatin1String(itemId));
  const TStoredElement records = ChildElement(stored.Data(), QLatin1String(element));
  if (records.IsNull()) return;
  for (const TStoredElement& record : ArrayItems(records)) LoadRecord(collection.Add(), record);
}
}  // namespace

void TBankInterestCollection::LoadFromPrefill(bool) {
  TColumnSums<4> sums(
      {"ApportionedInterestAmt", "ApportionedTFNWithheldCreditAmt", "GrossInterestAmt", "TFNWithheldCreditAmt"});
  // Only the listed accounts are summed; without the element the totals keep their state.
  if (!LoadDownloadedCollection(*this, 2394, "BI", "BankInterest", HasBankDetail,
                                [&](TBankInterest&, const TStoredElement& record) { sums.Add(record); }))
    return;
  // Two accounts with gross interest of 100 and 50, and shares of 50 and 50, give 100 here and 150
  // in TotalGrossInterestTotal.
  ShareGrossInterestTotal.Load(sums.Text(0));
  ShareTFNAmountsWithheldTotal.Load(sums.Text(1));
  TotalGrossInterestTotal.Load(sums.Text(2));
  TotalTFNAmountsWithheldTotal.Load(sums.Text(3));
}

void TSDCollection::LoadFromPrefill(bool) {
  // The names must stay in the order of the totals array below, since the index links the two.
  TColumnSums<8> sums({"FrankedDividend", "ApportFrankedDividend", "UnfrankedDividend", "ApportUnfrankedDividend",
                       "TotalFranking", "ApportFranking", "ApportionedTFNWithheldCreditAmt", "TFNWithheldCreditAmt"});
  const bool present = LoadDownloadedCollection(
      *this, 2397, "SD", "ShareDividend", [](const TStoredElement&) { return true; },
      [&](TSD& item, const TStoredElement& record) {
        // The account name and number are joined as in "Holding 1234". A missing part counts as
        // empty, but the space stays.
        if (HasBankDetail(record))
          item.CompanyName.Load(ItemTextAt(record, QStringLiteral("BankDetail/AccountName")).value_or(QString()) +
                                QLatin1Char(' ') +
                                ItemTextAt(record, QStringLiteral("BankDetail/AccountNumber")).value_or(QString()));
        else
          item.CompanyName.Clear();
        // Dividends count towards the totals with or without a bank detail, as every record is
        // listed.
        sums.Add(record);
      });
  // The items are already removed at this point, but the totals keep their former values.
  if (!present) return;
  TQivoStringField* totals[] = {&FrankedDividendTotal,
                                &ApportFrankedDividendTotal,
                                &UnfrankedDividendTotal,
                                &ApportUnfrankedDividendTotal,
                                &TotalFrankingTotal,
                                &ApportFrankingTotal,
                                &ApportionedTFNWithheldCreditAmtTotal,
                                &TFNWithheldCreditAmtTotal};
  for (size_t i = 0; i < std::size(totals); ++i) totals[i]->Load(sums.Text(i));
}

// The download wrote a row for each interest record that it numbered by the record's place in the
// download (its ID cell, from 1) and a row for each dividend record keyed by its company and
// account; a row still marked downloaded stands for its record until the user deletes it.
std::vector<bool> DeletedDownloadedRecords(const QString& section) {
  // Takes one flag per listed record, in list order; a section other than the two below gives an
  // empty result.
  std::vector<bool> deleted;
  if (section == QLatin1String("BankInterest")) {
    using I = TGrossInterestTable;
    QSet<QString> ids;
    for (const TTableRow& row : TTableView(I::Layout))
      if (row.Text(I::Downloaded).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 &&
          row.Text(I::PrefillItem).compare(QLatin1String("BI"), Qt::CaseInsensitive) == 0)
        ids.insert(row.Text(I::ID));
    const TStoredDownload stored(2394);
    // Counts every record, listed or not, to match the ID cells. If records 1 and 3 have a bank
    // detail, record 2 has none and only ID 1 is left in the table, the result is false, true.
    int position = 0;
    for (const TStoredElement& record : ArrayItems(ChildElementAt(stored.Data(), QStringLiteral("BankInterest")))) {
      ++position;
      if (HasBankDetail(record)) deleted.push_back(!ids.contains(QString::number(position)));
    }
  } else if (section == QLatin1String("SD")) {
    using D = TDividendsTable;
    // Rows keyed alike stand for as many records as there are rows.
    QHash<QString, int> rows;
    for (const TTableRow& row : TTableView(D::Layout))
      if (row.Text(D::Downloaded) == QLatin1String("Y")) ++rows[row.Text(D::CompanyOrTrust)];
    const TStoredDownload stored(2397);
    for (const TStoredElement& record : ArrayItems(ChildElementAt(stored.Data(), QStringLiteral("ShareDividend")))) {
      // Must build the same text as the row's company cell: the institution name, then a space and
      // the account number when there is one. This is not the account name that TSDCollection
      // shows.
      QString key = ItemText(record, QStringLiteral("FinancialInstitutionName")).value_or(QString());
      if (const std::optional<QString> account = ItemTextAt(record, QStringLiteral("BankDetail/AccountNumber")))
        key += QLatin1Char(' ') + *account;
      // A key without rows is added with a count of zero, which marks the record deleted.
      int& left = rows[key];
      // Each record uses up one row: three records with the same key and two rows left give false,
      // false, true. Rows keyed alike cannot be told apart, so the last records are the ones
      // reported.
      deleted.push_back(left == 0);
      if (left > 0) --left;
    }
  }
  return deleted;
}

void TManagedFundsCollection::LoadFromPrefill(bool) {
  LoadDownloadedCollection(*this, 2400, "MFD", "ManagedFundDistribution", HasBankDetail,
                           [](TManagedFunds& item, const TStoredElement&) {
                             // The download carries no rental affordability amounts: the list shows a star.
                             item.TrustNationalRentalAffordabilitySchemeTaxOffsetYourShare.Load(QStringLiteral("*"));
                             item.TrustNationalRentalAffordabilitySchemeTaxOffsetTotAmt.Load(QStringLiteral("*"));
                           });
}

void THELPSFSSDetails::LoadFromPrefill(bool) { LoadSingle(*this, DateDownloaded, 2401, "HELP", "HELP"); }

void TDeductionsDetails::LoadFromPrefill(bool) {
  // The element is a path: Deductions is looked up inside PriorYearData.
  LoadSingle(*this, DateDownloaded, 2403, "DED", "PriorYearData/Deductions");
}

void TZRVImposed::LoadFromPrefill(bool) { LoadSingle(*this, DateDownloaded, 2392, "TORI", "ZRVImposed"); }

void TCarryForwardCapitalLosses::LoadFromPrefill(bool) {
  const TStoredDownload stored(2432);
  const std::optional<QString> losses =
      ItemTextAt(stored.Data(), QStringLiteral("ComplianceProfiling/CGTLossesCarryForward"));
  // Nothing has been changed yet, so the earlier losses and their date stay together.
  if (!losses) return;
  PriorYearCapitalLosses.Load(QLatin1Char('$') + FormatThousands(DownloadedAmount(*losses)));
  LoadDownloadDay(DateDownloaded, QStringLiteral("CP"));
}

void TRentalCGTAdvisoriesCollection::LoadFromPrefill(bool) {
  LoadAdvisories(*this, 2396, "RENTALAD", "CGTRentalSales");
}

void TDividendsCGTAdvisoriesCollection::LoadFromPrefill(bool) {
  LoadAdvisories(*this, 2402, "DIVIDENDSAD", "CGTShares");
}

void TPrivHealthInsCollection::LoadFromPrefill(bool) { LoadDownloadedCollection(*this, 2590, "PHI", "PHIRebates"); }

void TPAYGSummary::LoadFromPrefill(bool) {
  const TStoredDownload stored(2613);
  // Set even when no instalments follow: unlike LoadSingle, this section takes the date and resets
  // its values on every load.
  LoadDownloadDay(DateDownloaded, QStringLiteral("PAYG"));
  // The two arrays run in parallel, with the net debit total at index 0, so index q is quarter q.
  TQivoStringField* values[] = {&TotalNetDebit, &Quarter1, &Quarter2, &Quarter3, &Quarter4};
  const char* names[] = {"TotalNetDebit", "Quarter1", "Quarter2", "Quarter3", "Quarter4"};
  TotalNetDebit.Load(QString());
  // Stands for quarters missing from the download and replaces the values of an earlier load.
  for (int q = 1; q <= 4; ++q) values[q]->Load(QStringLiteral("0.00"));
  const TStoredElement instalments = ChildElement(stored.Data(), QStringLiteral("PAYGInstalments"));
  if (instalments.IsNull()) return;
  for (size_t i = 0; i < std::size(values); ++i) {
    const std::optional<QString> text = ItemText(instalments, QLatin1String(names[i]));
    if (!text) continue;
    bool number = false;
    const double amount = text->trimmed().toDouble(&number);
    // Texts such as "inf" and "nan" can parse as numbers; isfinite keeps them from being
    // formatted. They are shown as sent, as "n/a" would be, and an empty text leaves the default.
    if (number && std::isfinite(amount))
      values[i]->Load(FormatThousands(amount));
    else if (!text->isEmpty())
      values[i]->Load(*text);
  }
}

QString TRentalPropertyDownloadedCollection::InvalidAddressMessage() {
  return QStringLiteral(
      "At least one rental property schedule from your 2008\u201309 tax return contained incomplete address "
      "details and has been excluded from pre-filling. Complete a separate schedule for each rental property and "
      "provide full address details.");
}

void TRentalPropertyDownloadedCollection::LoadFromPrefill(bool) {
  LoadDownloadedCollection(
      *this, 2591, "RPA", "RentalIncome/RentalSchedules", [](const TStoredElement&) { return true; },
      [this](TRentalPropertyDownloaded& item, const TStoredElement& record) {
        const TStoredElement address = ChildElement(record, QStringLiteral("PropertyAddress"));
        if (address.IsNull()) {
          item.CompleteAddress.Clear();
        } else {
          // Each part but the postcode brings its own space, so a missing part leaves no gap:
          // Line1 "A", Suburb "B" and PostCode "1234" give "A B 1234". Without a postcode the text
          // ends in a space.
          QString text;
          for (const char* line : {"Line1", "Line2", "Suburb", "State"})
            if (const std::optional<QString> part = ItemText(address, QLatin1String(line)))
              text += *part + QLatin1Char(' ');
          if (const std::optional<QString> postcode = ItemText(address, QStringLiteral("PostCode"))) text += *postcode;
          item.CompleteAddress.Load(text);
        }
        // Runs once per record, so a download without schedules leaves the message as it was.
        InvalidAddressDetailMessage.Load(FieldChecked(2593) ? InvalidAddressMessage() : QStringLiteral(" "));
      });
}
