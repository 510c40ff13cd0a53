#pragma once
// The client of the verification service. An identity screen creates it, calls
// SetupCommunicator, runs one of the four operations with the taxpayer's details and branches
// on what the client leaves in its fields:
//
//   TQivoVerify verify;
//   SetupCommunicator(verify);
//   verify.VerifyTFN(GetTFN());
//   if (!verify.Succeeded) return;               // the user has been told (one error box)
//   if (verify.ErrorCode != 0) ...               // the service refused: the screen decides
//
// A failure of the call, of building the request or of taking in the reply ends the operation
// with Succeeded false after ReportServerException (process "verification"); a non-zero
// ErrorCode is a successful call. The PIC a verification gives is held in memory only.

#include "QivoCommunicator.h"
#include "VerificationWireFormat.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// What the identity screens fill in.
struct TRegistrationInput {
  QString TFN, Title, GivenName, OtherName, FamilyName;
  QString DateOfBirth;  // "dd/mm/yyyy"
  QString Address1, Address2, Suburb, PostCode, State, Country, AreaCode, Phone, Email;
  QString Kind;
  QString LastJobNumber, LastSequenceNumber, ReferenceNumber;
  QString LastIssueDate;     // "dd/mm/yyyy"
  QString NoticeFamilyName;  // the family name as on the notice of assessment
  bool IsFirstTimeLodger = false;
};

// The "shared secret" data the taxpayer typed.
struct TDNAInput {
  QString PriorBankBSB, PriorBankAccountNumber, PriorBankAccountName, PriorPAYGGross, PriorDividendIRN,
      PriorGovtPaymentIncome;
  QString CurrentBankBSB, CurrentBankAccountNumber, CurrentBankAccountName, CurrentPAYGGross, CurrentDividendIRN,
      CurrentGovtPaymentIncome;
};

// The kinds of shared-secret data the office can match for the taxpayer.
struct TDNADataTypes {
  static constexpr std::array<const char*, 8> kNames = {
      "PriorYearBankInterest",   "PriorYearPAYG",   "PriorYearShareDividend",   "PriorYearGovtPayment",
      "CurrentYearBankInterest", "CurrentYearPAYG", "CurrentYearShareDividend", "CurrentYearGovtPayment"};
  std::array<bool, 8> matches{};
  bool PriorYearBankInterest() const { return matches[0]; }
  bool PriorYearPAYG() const { return matches[1]; }
  bool PriorYearShareDividend() const { return matches[2]; }
  bool PriorYearGovtPayment() const { return matches[3]; }
  bool CurrentYearBankInterest() const { return matches[4]; }
  bool CurrentYearPAYG() const { return matches[5]; }
  bool CurrentYearShareDividend() const { return matches[6]; }
  bool CurrentYearGovtPayment() const { return matches[7]; }
  // Sets the flag of a data type name (any case); other names are ignored.
  void Set(const QString& name);
};

// From the last VerifyTFN result; read by the identity screens.
extern bool IsFirstTimeLodger;
// From the last POIMatch with a usable reply; null until then.
extern std::unique_ptr<TDNADataTypes> DNADataTypes;
// Both start over with the return session (ResetReturnSession).

class TQivoVerify : public TQivoCommunicator {
 public:
  int PreviousRegistrationCount = 0;
  QString PIC;
  QString RegistrationId;
  bool Succeeded = false;
  bool IsAuthServiceEnabled = false;
  bool IsAuthServiceAvailable = false;
  std::vector<ProcessMessage> ProcessMessages;

  // Whether the TFN is known and how the taxpayer may verify. Field 2663 ends checked for a
  // first-time lodger and unchecked otherwise (after a successful call; a failed one leaves it).
  void VerifyTFN(const QString& tfn);
  // Verification with the details of a notice of assessment (a first-time lodger: name and
  // address); gives PIC and RegistrationId.
  void NOAAuthentication(const TRegistrationInput& input);
  // Which kinds of shared-secret data the office can match.
  void POIMatch(const TRegistrationInput& input);
  // Verification with the shared-secret data; gives PIC and RegistrationId.
  void SharedSecretAuthentication(const TRegistrationInput& input, const TDNAInput& dna);

  // ProcessMessages holds a message whose code equals code exactly.
  bool HasProcessMessage(const QString& code) const;
  // ProcessMessages holds one of "APE012", "APE013", "APE014", "APE015", "APE019", "APE020".
  bool HasListedProcessMessage() const;

  // The request builders, public for the tests.
  void FillVerificationHeader(ProxyRequest& request, const QString& tfn) const;
  static NOAParamType BuildNOAParams(const TRegistrationInput& input);
  static TaxpayerDetailsType BuildTaxpayerDetails(const TRegistrationInput& input);
  static std::vector<AuthDataType> BuildAuthDataTypes(const TDNAInput& dna);

 private:
  void Run(const std::function<void(QivoVerificationProxySoap&)>& operation);
};
