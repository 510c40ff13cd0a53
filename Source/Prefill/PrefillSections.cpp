/*
 * Binds class names to section classes and gives those sections the helpers they share.
 * Registration stores a factory under a name, from which CreatePrefillSection later builds the
 * object for a configured item. On the way in, helpers take an optional element of the response
 * and turn its absence into a fixed default. On the way out, they edit the list fields and
 * worksheets of the open return in place. That return is shared state: a worksheet is selected
 * before its fields are read, and deletions run from the highest position down.
 */
#include "PrefillSections.h"

#include "BankInterest.h"
#include "BusinessAndPersonalServicesIncome.h"
#include "ComplianceReminders.h"
#include "EntryText.h"
#include "FamilyBenefit.h"
#include "FieldStore.h"
#include "GovernmentPayments.h"
#include "HealthInsuranceStatements.h"
#include "HelpSfssBalances.h"
#include "HospitalCoverPeriods.h"
#include "ImposedInterestInformation.h"
#include "InterestPaidByOffice.h"
#include "LabourHirePayments.h"
#include "ManagedFundDistributions.h"
#include "NetMedicalExpenses.h"
#include "NonBusinessPaymentSummaries.h"
#include "NonLodgerReminders.h"
#include "PAYGInstalments.h"
#include "PreviousSpouseDetails.h"
#include "PriorYearDeductions.h"
#include "ProgramHooks.h"
#include "PropertySaleAdvisories.h"
#include "RentalPropertyAddresses.h"
#include "ReviewManager.h"
#include "ShareDividends.h"
#include "ShareSaleAdvisories.h"
#include "StoredPrefillData.h"
#include "SuperIncomeStreamSummaries.h"
#include "SuperLumpSumSummaries.h"
#include "TerminationPaymentSummaries.h"
#include "Windows1252.h"
#include "Worksheets.h"

#include <QDate>
#include <cmath>
#include <vector>

using namespace prefill;

namespace {
// The lambda captures nothing and builds a new section on each call, which the caller owns;
// Section must therefore be default-constructible.
template <class Section>
void Register(const char* className) {
  RegisterPrefillSectionClass(QString::fromLatin1(className), [] { return std::make_unique<Section>(); });
}
}  // namespace

// One name stands for the whole list here: TCLPrefill is the first that RegisterPrefillSections
// registers.
const TProgramHookRegistration kSectionsSeam("RegisterPrefillSections", [] {
  return CreatePrefillSection(QStringLiteral("TCLPrefill")) != nullptr;
});

// The text is the key that finds the section for a configured item, so renaming a C++ class must
// leave its string as it is.
void RegisterPrefillSections() {
  Register<TCLPrefill>("TCLPrefill");
  Register<TWelfarePayments>("TWelfarePayments");
  Register<TBankInterestPrefill>("TBankInterestPrefill");
  Register<TSDPrefill>("TSDPrefill");
  Register<TDINBPrefill>("TDINBPrefill");
  Register<TDINBPaymentSummaries>("TDINBPaymentSummaries");
  Register<TManagedFundsPrefill>("TManagedFundsPrefill");
  Register<THELPSFSSPrefill>("THELPSFSSPrefill");
  Register<TPersonalDetailsPrefill>("TPersonalDetailsPrefill");
  Register<TZRVImposedPrefill>("TZRVImposedPrefill");
  Register<TComplianceProfilingPrefill>("TComplianceProfilingPrefill");
  // The key is the plain class name, without the namespace prefill_section.
  Register<prefill_section::TCarryForwardCapitalLosses>("TCarryForwardCapitalLosses");
  Register<TRentalCGTAdvisoriesPrefill>("TRentalCGTAdvisoriesPrefill");
  Register<TDividendsCGTAdvisoriesPrefill>("TDividendsCGTAdvisoriesPrefill");
  Register<TRentalPropAddrPrefill>("TRentalPropAddrPrefill");
  Register<TNonLodgerAlertsPrefill>("TNonLodgerAlertsPrefill");
  Register<TPAYGPrefill>("TPAYGPrefill");
  Register<TPAYGSummaries>("TPAYGSummaries");
  Register<TZRVImposedInfo>("TZRVImposedInfo");
  Register<TFTBPrefill>("TFTBPrefill");
  Register<TDeductionsPrefill>("TDeductionsPrefill");
  Register<TNonGovtSuperPrefill>("TNonGovtSuperPrefill");
  Register<TEmpTerminationPaymentPrefill>("TEmpTerminationPaymentPrefill");
  Register<TNonGovtSuperLumpSumPrefill>("TNonGovtSuperLumpSumPrefill");
  Register<TMedicareLevySurchargePrefill>("TMedicareLevySurchargePrefill");
  Register<TPrivHealthInsPrefill>("TPrivHealthInsPrefill");
  Register<TMedicarePrefill>("TMedicarePrefill");
  Register<TDVLPPrefill>("TDVLPPrefill");
  Register<TDVLPPaymentSummaries>("TDVLPPaymentSummaries");
  Register<TDAIPPrefill>("TDAIPPrefill");
  Register<TDAIPPaymentSummaries>("TDAIPPaymentSummaries");
  Register<TDBUSPrefill>("TDBUSPrefill");
  Register<TDBUSPaymentSummaries>("TDBUSPaymentSummaries");
  Register<TDLHOPrefill>("TDLHOPrefill");
  Register<TDLHOPaymentSummaries>("TDLHOPaymentSummaries");
}

namespace {
// Every element of a message that is present, by name, with the text of its value.
struct TElementTexts {
  QHash<QString, QString> texts;
  // Matches the calls a message's Visit makes. A present string without a value gives an empty
  // text, so its key still shows that the element came; types other than text and money are passed
  // over. There is no List member, so a message whose Visit calls v.List does not compile with
  // this visitor.
  template <class T>
  void operator()(const char* name, std::optional<T>& v) {
    if (!v) return;
    if constexpr (std::is_same_v<T, StringItemType>)
      texts.insert(QLatin1String(name), v->Value.value_or(QString()));
    else if constexpr (std::is_same_v<T, MonetaryItemType>)
      texts.insert(QLatin1String(name), v->Value.text);
  }
};
}  // namespace

void InstallStoredPrefillReaders() {
  TStoredPrefillReaders readers;
  readers.complianceProfiling = [](int field) -> std::optional<QHash<QString, QString>> {
    // Loaded again on each call, so the answer follows what the field holds now. It is not const
    // because Visit is not a const method.
    std::optional<ITRDataType> stored = LoadITRDataFromField(field);
    if (!stored || !stored->ComplianceProfiling) return std::nullopt;
    TElementTexts flags;
    stored->ComplianceProfiling->Visit(flags);
    return flags.texts;
  };
  readers.govtPaymentBenefitTypeCodes = [](int field) {
    QStringList codes;
    // Held in a local so that the payments outlive the loop over them. Codes keep the order of the
    // payments, with duplicates, and a payment without a code adds an empty entry.
    const std::optional<ITRDataType> stored = LoadITRDataFromField(field);
    if (stored && stored->GovtPaymentSummary)
      for (const GovtPaymentSummaryType& payment : *stored->GovtPaymentSummary)
        codes << ItemText(payment.BenefitTypeCode);
    return codes;
  };
  SetStoredPrefillReaders(std::move(readers));
}

// ---- reading the download ------------------------------------------------------------------------

const ITRDataType* ResponseData(const PrefillProxyResponse* response) {
  return response && response->ITRResponse && response->ITRResponse->ITRData ? &*response->ITRResponse->ITRData
                                                                             : nullptr;
}

// An absent item and a present one without a value both give the empty text.
QString ItemText(const std::optional<StringItemType>& item) {
  return item ? AsWindows1252Text(OneLineText(item->Value.value_or(QString()))) : QString();
}

// The time of day is dropped, so later comparisons go by calendar day.
QDate ItemDate(const std::optional<DateItemType>& item) { return item ? item->Value.date() : QDate(); }

bool AmountAbove(const std::optional<MonetaryItemType>& amount, double limit) {
  // The presence test matters for a negative limit: with -1, an absent amount would otherwise
  // count as 0 and pass. The comparison is strict, in units on both sides.
  return amount && AmountUnits(amount) > ToUnits(limit);
}

TMoneyUnits AmountUnits(const std::optional<MonetaryItemType>& amount) {
  return amount ? AmountTextUnits(amount->Value.text).value_or(TMoneyUnits()) : TMoneyUnits();
}

double DownloadedAmount(const std::optional<MonetaryItemType>& amount, bool wholeDollars, double absent) {
  // The absent value is returned as given, without DecimalToAmount, so it does not become the
  // entered-zero marker.
  return amount ? TPrefillSection::DecimalToAmount(amount->Value, wholeDollars) : absent;
}

namespace {
// An amount written as the office writes most: dollars without leading zeros (below a thousand
// million), a point and two cents. Such a text is already the amount's text with two decimals.
bool PlainCentsText(const QString& text) {
  const qsizetype n = text.size();
  // The length test comes first because text[n - 3] needs it. The shortest form is "0.50", the
  // longest has eleven digits before the point.
  if (n < 4 || n > 14 || text[n - 3] != QLatin1Char('.')) return false;
  const auto digit = [&](qsizetype i) { return text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); };
  if (!digit(n - 2) || !digit(n - 1)) return false;
  // A leading zero is accepted in "0.50" but not in "00.50" or "012.00".
  if (text[0] == QLatin1Char('0') && n != 4) return false;
  // A sign, blank or thousands separator fails here, so "-5.00" takes the longer way through
  // FormatFixed.
  for (qsizetype i = 0; i < n - 3; ++i)
    if (!digit(i)) return false;
  return true;
}
}  // namespace

QString AmountText(const std::optional<MonetaryItemType>& amount, int decimals, bool wholeDollars) {
  // Each downloaded row writes several amounts; the common form needs no reading and writing.
  if (amount && decimals == 2 && !wholeDollars && PlainCentsText(amount->Value.text)) return amount->Value.text;
  return FormatFixed(DownloadedAmount(amount, wholeDollars), decimals);
}

QString WholeDollarText(const std::optional<MonetaryItemType>& amount) {
  // trunc cuts toward zero: 1234.99 gives "1234.00" and -5.75 gives "-5.00".
  return FormatFixed(std::trunc(DownloadedAmount(amount)), 2);
}

int StatusByDate(const PrefillProxyResponse* response, const PrefillProxyResponse* previous, const QString& element,
                 const QString& dateElement, int segmentField) {
  const ITRDataType* now = ResponseData(response);
  // The new download is judged first: without an entry or a valid date, nothing earlier matters.
  if (!now || ITRDataRecordCount(*now, element) == 0 || !ITRDataDate(*now, dateElement).isValid()) return psNoData;
  const ITRDataType* before = ResponseData(previous);
  if (!before || !ITRDataDate(*before, dateElement).isValid()) return psDownloaded;
  const std::optional<ITRDataType> stored = LoadITRDataFromField(segmentField);
  // A matching earlier date is not enough: when the field no longer holds the element, the data
  // counts as newly downloaded.
  if (!stored || ITRDataRecordCount(*stored, element) == 0) return psDownloaded;
  // Any difference counts, an earlier date too: 5 March after 8 March gives psUpdated.
  return ITRDataDate(*now, dateElement) != ITRDataDate(*before, dateElement) ? psUpdated : psNoUpdate;
}

void ApplyAdvisory(TPrefillSection& section, const QString& element, int segmentField) {
  // Runs even when the download has no entry; the count below decides the review mark alone.
  section.SaveSectionData(element, segmentField);
  const ITRDataType* data = ResponseData(section.Response);
  if (data && ITRDataRecordCount(*data, element) > 0) MarkForReview(QStringLiteral("TQCGT_01"));
}

// ---- writing the return --------------------------------------------------------------------------

QStringList& ListOfField(int field) {
  // A field of another type, or a list field without a list, gets a fresh one. Callers change the
  // return directly through the reference.
  if (GetFieldType(field) != dtList || !GetFieldLst(field)) SetFieldLst(field, std::make_unique<QStringList>());
  return *GetFieldLst(field);
}

int DeleteListRowsWhere(int field, int width, const std::function<bool(const QStringList& row)>& remove) {
  QStringList& list = ListOfField(field);
  int deleted = 0;
  // Going backwards keeps the rows still to be tested in place after a removal. The division
  // leaves a partial last row alone: 7 cells of width 3 make rows 1 and 0, and cell 6 stays. An
  // empty list starts at -1 and skips the loop; width must not be 0.
  for (qsizetype row = list.size() / width - 1; row >= 0; --row) {
    if (!remove(list.mid(row * width, width))) continue;
    list.remove(row * width, width);
    ++deleted;
  }
  return deleted;
}

void RemovePrefilledWorksheets(int kind, const QString& screen, const QString& lookup, int idField) {
  if (NeedsReview(screen)) {
    const QString before = lookup + QStringLiteral("|prefilled before");
    TReviewManager::RegisterLookup(before, before);
    MarkLookupForReview(before);
  }
  const std::vector<int> prefilled = PrefilledWorksheetNumbers(kind);
  // The numbers were collected before the first deletion; in descending order, the smaller ones
  // stay usable even if those above close up.
  for (auto it = prefilled.rbegin(); it != prefilled.rend(); ++it) {
    const int w = *it;
    // The id field below is read from the selected worksheet, so the selection has to come first.
    // A lookup "X" with id 7 gives the key "X|7".
    SelectWorksheet(kind, w);
    const QString key = lookup + QLatin1Char('|') + GetFieldAsText(idField);
    if (LookupNeedsReview(key)) MarkLookupReviewed(key);
    StoreWorksheet(kind, w);
    DeleteWorksheetRecord(kind, w);
  }
}

std::vector<int> PrefilledWorksheetNumbers(int kind) {
  // The name of each worksheet number (the last record of field 710 wins, as it reads).
  std::vector<QString> names;
  if (const TWorksheetRecordList* records = WorksheetRecords(kind))
    for (const TWorksheetRecord& r : *records) {
      if (r.field != WORKSHEET_NAME_FIELD) continue;
      // The vector is indexed by worksheet number, so number 5 needs size 6. Gaps are filled with
      // empty names, which cannot match the prefix.
      if (names.size() <= r.number) names.resize(size_t{r.number} + 1);
      names[r.number] = GetCellText(r.cell);
    }
  std::vector<int> numbers;
  // Number 0 is passed over. Walking the index gives the ascending order that
  // RemovePrefilledWorksheets reverses.
  for (size_t n = 1; n < names.size(); ++n)
    if (names[n].trimmed().startsWith(QLatin1String("(PRE-FILL)"))) numbers.push_back(static_cast<int>(n));
  return numbers;
}

void RefuseWorksheetsBeyondLimit(int kind, qsizetype added) {
  // With 10 worksheets, 4 of them pre-filled, 6 are kept; 5 added ones make 11 to compare.
  // Reaching the limit exactly is accepted.
  const qsizetype kept = static_cast<qsizetype>(WorksheetNumbers(kind).size() - PrefilledWorksheetNumbers(kind).size());
  if (kept + added > MAX_WORKSHEET_NUMBER) throw EPrefillSectionRefused(WorksheetLimitMessage());
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

int PrefillStatusOfClass(const QString& className, bool trimmed) {
  return PrefillItemStatusOfClass(className, trimmed);
}
