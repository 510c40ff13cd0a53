// The verification service of the stand-in: the four operations, each checking the request's
// signature first.

#include "OfficeStandIn.h"

#include "ServiceSettings.h"
#include "VerificationWireFormat.h"

namespace {

// The header of every normal answer; a request whose signature fails gets the office's code.
template <class Response>
bool Answerable(const TStandInCall& call, const ProxyRequest& header, Response& response) {
  // Both identifiers go in before the signature check, so a refused answer carries them as well as
  // the error code and message.
  const TVerificationOffice& office = call.Office.Verification;
  response.ASID = office.asid;
  response.ESID = office.esid;
  // On false the caller skips its own part of the answer but still sends the response, so a
  // refusal reaches the client as an ordinary reply with the error fields filled.
  if (call.CheckSignature(header)) return true;
  response.ErrorCode = office.signatureErrorCode;
  response.ErrorMessage = QStringLiteral("The request could not be authenticated.");
  return false;
}

// Builds one message of severity Error for each configured code, in their order: code "A1" gives
// the description "Message A1". With no codes the result is an empty vector, which is why the
// callers test for codes first and otherwise leave their field unset.
std::vector<ProcessMessage> Messages(const TVerificationOffice& office) {
  std::vector<ProcessMessage> out;
  for (const QString& code : office.processMessageCodes) {
    ProcessMessage m;
    m.MessageCode = code;
    m.Description = QStringLiteral("Message ") + code;
    m.SeverityCode = QStringLiteral("Error");
    out.push_back(m);
  }
  return out;
}

}  // namespace

// The handlers capture nothing: each reads the office's settings through its call when it runs,
// not when it is installed here.
void TOfficeStandIn::InstallVerificationOperations() {
  const QString path = QString::fromLatin1(kVerificationServicePath);

  AddOperation(path, QStringLiteral("VerifyTFN"), [](const TStandInCall& call) {
    const auto req = call.Request<VerificationProxyRequest>();
    VerificationProxyResponse response;
    if (Answerable(call, req, response)) {
      const TVerificationOffice& office = call.Office.Verification;
      VerificationResult result;
      result.TFN = req.TFN;
      // A request without a TFN is looked up as an empty string, while the result above passes the
      // missing value on as it came.
      result.IsFirstTimeLodger = office.firstTimeLodgerTfns.contains(req.TFN.value_or(QString()));
      result.IsAuthServiceEnabled = office.authServiceEnabled;
      result.IsAuthServiceAvailable = office.authServiceAvailable;
      result.PreviousRegistrationCount = office.previousRegistrationCount;
      response.Result = result;
    }
    return call.Reply(response);
  });

  AddOperation(path, QStringLiteral("NOAAuthentication"), [](const TStandInCall& call) {
    const auto req = call.Request<AuthenticationProxyRequest>();
    AuthenticationProxyResponse response;
    if (Answerable(call, req, response)) {
      response.PIC = call.Office.Verification.pic;
      response.RegistrationId = call.Office.Verification.registrationId;
    }
    return call.Reply(response);
  });

  AddOperation(path, QStringLiteral("POIMatch"), [](const TStandInCall& call) {
    const auto req = call.Request<POIMatchRequest>();
    POIMatchResponse response;
    if (Answerable(call, req, response)) {
      const TVerificationOffice& office = call.Office.Verification;
      AuthDataTypeResponse adt;
      std::vector<AuthDataType> types;
      for (const QString& name : office.matchedDataTypes) types.push_back(AuthDataType{StringItem(name), {}});
      // Set even when no data type matched, so the answer then holds an empty list; the process
      // messages are set only when there are codes.
      adt.AuthDataTypes = types;
      if (!office.processMessageCodes.isEmpty()) adt.ProcessMessages = Messages(office);
      response.ADTResponse = adt;
    }
    return call.Reply(response);
  });

  AddOperation(path, QStringLiteral("SharedSecretAuthentication"), [](const TStandInCall& call) {
    const auto req = call.Request<SharedSecretAuthenticationRequest>();
    SharedSecretAuthenticationResponse response;
    if (Answerable(call, req, response)) {
      const TVerificationOffice& office = call.Office.Verification;
      response.PIC = office.pic;
      response.RegistrationId = office.registrationId;
      // The messages come in addition to the PIC and registration number: configured codes do not
      // hold those back.
      if (!office.processMessageCodes.isEmpty()) response.ASSResponse = AuthSharedSecretResponse{Messages(office), {}};
    }
    return call.Reply(response);
  });
}
