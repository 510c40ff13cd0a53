/*
 * Builds the four verification requests, sends them and spreads the replies over the client's
 * fields and two globals. Each operation hands a lambda to Run, which supplies the address,
 * transport and service and turns an exception into Succeeded false and an error box. The lambdas
 * share one order: sign the header, add the operation's own data if it has some, call, copy the
 * results, set Succeeded, then take in the response header. IsFirstTimeLodger and DNADataTypes
 * outlive the client, so a session reset clears them.
 */
#include "QivoVerify.h"

#include "ConvertError.h"
#include "DateText.h"
#include "FieldStore.h"
#include "HttpsClient.h"
#include "IdentityRoutines.h"
#include "InstallationId.h"
#include "LodgedReturn.h"
#include "ProgramIdentity.h"
#include "ServerCommunicationCommon.h"
#include "ServiceSettings.h"

bool IsFirstTimeLodger = false;
std::unique_ptr<TDNADataTypes> DNADataTypes;

namespace {

// What a verification found belongs to the return it was made for: a new or another return
// verifies again.
[[maybe_unused]] const bool g_verificationReset = (RegisterSessionReset([] {
                                                     // The lambda runs at a session reset. The comma
                                                     // expression only serves to register it during
                                                     // static initialisation; its value true is not used.
                                                     IsFirstTimeLodger = false;
                                                     DNADataTypes.reset();
                                                   }),
                                                   true);

const QString kProcess = QStringLiteral("verification");
constexpr int kFirstTimeLodgerField = 2663;
constexpr quint32 kAuthYear = 2010;

// Blank text is refused like a malformed date, so a caller with an optional date tests for blank
// first.
QDate ShortDate(const QString& text) {
  const QDate d = ParseShortDate(text.trimmed());
  if (!d.isValid()) throw EConvertError(("'" + text + "' is not a valid date").toStdString());
  return d;
}

AuthDataTypeField Field(const char* name, const QString& value) {
  return AuthDataTypeField{StringItem(QString::fromLatin1(name)), StringItem(value)};
}

AuthDataType Group(const char* name, std::vector<AuthDataTypeField> fields) {
  return AuthDataType{StringItem(QString::fromLatin1(name)), std::move(fields)};
}

}  // namespace

void TDNADataTypes::Set(const QString& name) {
  // Position i in kNames is position i in matches, which the accessors read by fixed index, so the
  // two orders must stay in step: "currentyearpayg" sets matches[5]. Flags are only set here and
  // not cleared, so a repeated name changes nothing.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) matches[i] = true;
}

// ---- building the requests ----------------------------------------------------------------------

void TQivoVerify::FillVerificationHeader(ProxyRequest& r, const QString& tfn) const {
  r.Year = kHeaderYear;
  FillCommonHeader(r, tfn);
  QString patches;
  // The signature covers the header's values as they stand now, so this comes last; changing a
  // signed element afterwards would make Patches disagree with the header. The operation's own
  // data is not part of it and may be added later.
  MakeRequestSignature(r, patches);
  r.Patches = patches;
}

NOAParamType TQivoVerify::BuildNOAParams(const TRegistrationInput& input) {
  const QDate birth = ShortDate(input.DateOfBirth);
  NOAParamType p;
  p.TFN = input.TFN;
  p.YearOfBirth = birth.year();
  p.Address1 = input.Address1;
  p.Address2 = input.Address2;
  p.Suburb = input.Suburb;
  p.PostCode = input.PostCode;
  p.State = input.State;
  p.Country = input.Country;
  p.AreaCode = input.AreaCode;
  p.Phone = input.Phone;
  p.Email = input.Email;
  p.IsFirstTimeLodger = input.IsFirstTimeLodger;
  // Stays as the issue date for a first-time lodger and when no notice date was typed.
  p.LastIssueDate = QDateTime(QDate(1999, 1, 1), QTime(0, 0));
  p.DOB = QDateTime(birth, QTime(0, 0));
  p.ReferenceNumber = input.ReferenceNumber;
  // A first-time lodger has the three name parts sent and none of the notice particulars below.
  if (input.IsFirstTimeLodger) {
    p.GivenName = input.GivenName;
    p.OtherName = input.OtherName;
    p.FamilyName = input.FamilyName;
    return p;
  }
  // Otherwise FamilyName alone carries the name: the one on the notice, or the taxpayer's full
  // name when that was not typed.
  if (!input.NoticeFamilyName.isEmpty()) {
    p.FamilyName = input.NoticeFamilyName;
  } else {
    QString fullName;
    GetTaxpayerFullName(fullName);
    p.FamilyName = fullName;
  }
  // ShortDate raises on blank text, so the default date is replaced only when something was typed;
  // "15/09/2009" becomes midnight on 15 September 2009.
  if (!input.LastIssueDate.trimmed().isEmpty())
    p.LastIssueDate = QDateTime(ShortDate(input.LastIssueDate), QTime(0, 0));
  if (!input.LastJobNumber.isEmpty()) p.LastJobNumber = input.LastJobNumber;
  if (!input.LastSequenceNumber.isEmpty()) p.LastSequenceNumber = input.LastSequenceNumber;
  return p;
}

TaxpayerDetailsType TQivoVerify::BuildTaxpayerDetails(const TRegistrationInput& input) {
  const QDate birth = ShortDate(input.DateOfBirth);
  TaxpayerDetailsType d;
  d.TFN = StringItem(input.TFN);
  d.FamilyName = StringItem(input.FamilyName);
  d.GivenName = StringItem(input.GivenName);
  // The date goes as three numbers: "05/11/1970" gives 5, 11 and 1970.
  d.DayDateOfBirth = PositiveInt(static_cast<quint32>(birth.day()));
  d.MonthDateOfBirth = PositiveInt(static_cast<quint32>(birth.month()));
  d.YearDateOfBirth = PositiveInt(static_cast<quint32>(birth.year()));
  // The indicator has the opposite sense to the flag: a first-time lodger sends N.
  d.PriorYearLodgerInd = StringItem(input.IsFirstTimeLodger ? QStringLiteral("N") : QStringLiteral("Y"));
  return d;
}

std::vector<AuthDataType> TQivoVerify::BuildAuthDataTypes(const TDNAInput& d) {
  std::vector<AuthDataType> groups;
  // One filled field is enough to include a group, and its blank fields go along as empty values.
  // A BSB alone gives one group of three fields, two of them empty; with nothing typed at all the
  // list is empty.
  if (!d.PriorBankBSB.isEmpty() || !d.PriorBankAccountNumber.isEmpty() || !d.PriorBankAccountName.isEmpty())
    groups.push_back(
        Group("PriorYearBankInterest", {Field("PriorYearBankInterestBSB", d.PriorBankBSB),
                                        Field("PriorYearBankInterestAccountNumber", d.PriorBankAccountNumber),
                                        Field("PriorYearBankInterestAccountName", d.PriorBankAccountName)}));
  if (!d.PriorPAYGGross.isEmpty())
    groups.push_back(Group("PriorYearPAYG", {Field("PriorYearPAYGTotalGrossAmount", d.PriorPAYGGross)}));
  if (!d.PriorDividendIRN.isEmpty())
    groups.push_back(Group("PriorYearShareDividend", {Field("PriorYearShareDividendIRN", d.PriorDividendIRN)}));
  if (!d.PriorGovtPaymentIncome.isEmpty())
    groups.push_back(
        Group("PriorYearGovtPayment", {Field("PriorYearGovtPaymentTotalIncomeAmount", d.PriorGovtPaymentIncome)}));
  if (!d.CurrentBankBSB.isEmpty() || !d.CurrentBankAccountNumber.isEmpty() || !d.CurrentBankAccountName.isEmpty())
    groups.push_back(
        Group("CurrentYearBankInterest", {Field("CurrentYearBankInterestBSB", d.CurrentBankBSB),
                                          Field("CurrentYearBankInterestAccountNumber", d.CurrentBankAccountNumber),
                                          Field("CurrentYearBankInterestAccountName", d.CurrentBankAccountName)}));
  if (!d.CurrentPAYGGross.isEmpty())
    groups.push_back(Group("CurrentYearPAYG", {Field("CurrentYearPAYGTotalGrossAmount", d.CurrentPAYGGross)}));
  if (!d.CurrentDividendIRN.isEmpty())
    groups.push_back(Group("CurrentYearShareDividend", {Field("CurrentYearShareDividendIRN", d.CurrentDividendIRN)}));
  if (!d.CurrentGovtPaymentIncome.isEmpty())
    groups.push_back(Group("CurrentYearGovtPayment",
                           {Field("CurrentYearGovtPaymentTotalIncomeAmount", d.CurrentGovtPaymentIncome)}));
  return groups;
}

// ---- the operations --------------------------------------------------------------------------

void TQivoVerify::Run(const std::function<void(QivoVerificationProxySoap&)>& operation) {
  // Kept outside the try because the handler passes it on; it is still empty if the address lookup
  // itself throws.
  QString address;
  try {
    address = TQivoRegistry::GetVerificationServiceURL(true);
    std::unique_ptr<THTTPReqResp> transport = MakeServiceTransport(address);
    QivoVerificationProxySoap service(*transport);
    // Runs to its end before Run returns, so the operations' lambdas may capture their arguments
    // by reference.
    operation(service);
  } catch (const std::exception& e) {
    Succeeded = false;
    ReportServerException(address, kProcess, e);
  }
}

void TQivoVerify::VerifyTFN(const QString& tfn) {
  Run([&](QivoVerificationProxySoap& service) {
    VerificationProxyRequest request;
    FillVerificationHeader(request, tfn);
    const VerificationProxyResponse response = service.VerifyTFN(request);
    // Without a Result the earlier values stay, and the field below follows the flag already held.
    if (response.Result) {
      IsFirstTimeLodger = response.Result->IsFirstTimeLodger;
      PreviousRegistrationCount = response.Result->PreviousRegistrationCount;
      IsAuthServiceEnabled = response.Result->IsAuthServiceEnabled;
      IsAuthServiceAvailable = response.Result->IsAuthServiceAvailable;
    }
    // Run sets this back to false if TakeResponseHeader throws, and field 2663 is then left as it
    // was.
    Succeeded = true;
    TakeResponseHeader(response);
    if (IsFirstTimeLodger)
      SetFieldChecked(kFirstTimeLodgerField);
    else
      SetFieldUnchecked(kFirstTimeLodgerField);
  });
}

void TQivoVerify::NOAAuthentication(const TRegistrationInput& input) {
  Run([&](QivoVerificationProxySoap& service) {
    AuthenticationProxyRequest request;
    FillVerificationHeader(request, input.TFN);
    request.NOAParams = BuildNOAParams(input);
    const AuthenticationProxyResponse response = service.NOAAuthentication(request);
    // A missing PIC becomes empty text, so one from an earlier call does not linger.
    PIC = response.PIC.value_or(QString());
    RegistrationId = QString::number(response.RegistrationId);
    Succeeded = true;
    TakeResponseHeader(response);
  });
}

void TQivoVerify::POIMatch(const TRegistrationInput& input) {
  Run([&](QivoVerificationProxySoap& service) {
    POIMatchRequest request;
    FillVerificationHeader(request, input.TFN);
    request.ADTRequest = AuthDataTypeRequest{PositiveInt(kAuthYear), BuildTaxpayerDetails(input)};
    const POIMatchResponse response = service.POIMatch(request);
    // A refusal, or a reply without ADTResponse, keeps the earlier DNADataTypes. An accepted reply
    // without a type list still replaces it, with all eight flags false.
    if (response.ADTResponse && response.ErrorCode == 0) {
      auto types = std::make_unique<TDNADataTypes>();
      for (const AuthDataType& t : response.ADTResponse->AuthDataTypes.value_or(std::vector<AuthDataType>{}))
        if (t.DataTypeName) types->Set(t.DataTypeName->Value.value_or(QString()));
      DNADataTypes = std::move(types);
    }
    // Taken whatever the ErrorCode, so HasProcessMessage can also be asked after a refusal.
    if (response.ADTResponse && response.ADTResponse->ProcessMessages)
      ProcessMessages = *response.ADTResponse->ProcessMessages;
    Succeeded = true;
    TakeResponseHeader(response);
  });
}

void TQivoVerify::SharedSecretAuthentication(const TRegistrationInput& input, const TDNAInput& dna) {
  Run([&](QivoVerificationProxySoap& service) {
    SharedSecretAuthenticationRequest request;
    FillVerificationHeader(request, input.TFN);
    request.NOAParams = BuildNOAParams(input);
    request.ASSRequest =
        AuthSharedSecretRequest{PositiveInt(kAuthYear), BuildTaxpayerDetails(input), BuildAuthDataTypes(dna)};
    const SharedSecretAuthenticationResponse response = service.SharedSecretAuthentication(request);
    PIC = response.PIC.value_or(QString());
    RegistrationId = QString::number(response.RegistrationId);
    if (response.ASSResponse && response.ASSResponse->ProcessMessages)
      ProcessMessages = *response.ASSResponse->ProcessMessages;
    Succeeded = true;
    TakeResponseHeader(response);
  });
}

bool TQivoVerify::HasProcessMessage(const QString& code) const {
  // A message without a code compares as empty text, and the comparison is case-sensitive.
  for (const ProcessMessage& m : ProcessMessages)
    if (m.MessageCode.value_or(QString()) == code) return true;
  return false;
}

bool TQivoVerify::HasListedProcessMessage() const {
  for (const char* code : {"APE012", "APE013", "APE014", "APE015", "APE019", "APE020"})
    if (HasProcessMessage(QString::fromLatin1(code))) return true;
  return false;
}
