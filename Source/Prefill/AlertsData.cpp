/*
 * Turns the choices of the alerts screens into service requests and keeps what the service
 * answers. A builder fills the common header and the block of one action, SendAlertAction
 * exchanges it, and FirstAlertMessage picks the message out of the reply. The single TAlertsData
 * links the steps: a retrieve stores its answer there, and BuildSubscriptionRequest reads it to
 * choose between adding and updating. A retrieve must therefore have been sent first if an
 * existing subscription is to be updated.
 */
#include "AlertsData.h"

#include "AppMessages.h"
#include "FieldTests.h"
#include "HttpsClient.h"
#include "InstallationId.h"
#include "ProgramIdentity.h"
#include "ServerCommunicationCommon.h"
#include "ServiceSettings.h"
#include "YearConstants.h"

using namespace qivoalerts;

namespace {
const QString kTFN = QStringLiteral("TFN");
const QString kPrefill = QStringLiteral("PREFILL");
const QString kConsumer = QStringLiteral("QIVO");

// Midnight at the start of the day GetDate30Jun2011 gives; retrieve, add and update requests carry
// it, a delete does not.
std::optional<DateItemType> TerminationDate() { return DateItemType{QDateTime(GetDate30Jun2011(), QTime(0, 0))}; }
}  // namespace

// Tests only that the DeliveryType element is there, so one with no Value inside still counts as
// subscribed.
bool TAlertsData::IsSubscribedOnServer() const {
  const RetrieveAlertResponse* r = Retrieved();
  return r && r->DeliveryType;
}

const RetrieveAlertResponse* TAlertsData::Retrieved() const {
  // Points into FResponse, so the result must not be kept across SetResponse or Reset.
  return FResponse && FResponse->RetrieveResponseData ? &*FResponse->RetrieveResponseData : nullptr;
}

// Only the chosen channel's text is replaced: going from e-mail to SMS leaves the earlier e-mail
// address in place.
void TAlertsData::SetDelivery(bool isEmail, const QString& emailAddress, const QString& smsNumber) {
  FIsEmail = isEmail;
  if (isEmail)
    FEmailAddress = emailAddress;
  else
    FSmsNumber = smsNumber;
}

TAlertsData& GetAlertsData() {
  static TAlertsData data;
  return data;
}

void FillAlertHeader(AlertProxyRequest& r, const QString& pic) {
  TQivoCommunicator c;
  SetupCommunicator(c);
  r.TFN = GetTFN();
  r.PIC = pic;
  r.FileVersion = c.FileVersion;
  r.FileHash = c.FileHash;
  r.userName = HeaderUserName();
  r.password = HeaderPassword();
  r.ESID = GetESID();
  r.ASID = TAsid::LoadAsid();
  QString nonSSID, computer;
  // With an ESID held, GetComputerInfo is not called and both fields below are assigned empty
  // strings.
  if (GetESID().isEmpty()) GetComputerInfo(nonSSID, computer);
  r.ComputerInfo = computer;
  r.NonSSIDInfo = nonSSID;
  r.InstalledDateTime = InstalledDateTimeOrDefault();
}

AlertProxyRequest BuildRetrieveRequest(const QString& pic) {
  AlertProxyRequest r;
  FillAlertHeader(r, pic);
  r.ActionToPerform = kRetrieve;
  RetrieveAlertRequest block;
  block.Identifier = StringItem(GetTFN());
  block.IdentifierType = StringItem(kTFN);
  block.SubscriptionType = StringItem(kPrefill);
  block.TerminationDate = TerminationDate();
  r.RetrieveRequestData = block;
  return r;
}

// Building already records the choice in TAlertsData, before anything is sent.
AlertProxyRequest BuildSubscriptionRequest(const QString& pic, bool unsubscribe, bool byEmail,
                                           const QString& deliveryValue) {
  TAlertsData& data = GetAlertsData();
  AlertProxyRequest r;
  FillAlertHeader(r, pic);
  if (unsubscribe) {
    r.ActionToPerform = kDelete;
    DeleteAlertRequest block;
    block.ConsumerId = StringItem(kConsumer);
    block.Identifier = StringItem(GetTFN());
    block.IdentifierType = StringItem(kTFN);
    block.SubscriptionType = StringItem(kPrefill);
    r.DeleteRequestData = block;
    // The delivery choice is left as it was; only the subscribed flag changes.
    data.SetSubscribed(false);
    return r;
  }
  // Filled before the action is known, because an update takes over these same fields.
  AddAlertRequest add;
  add.ConsumerId = StringItem(kConsumer);
  add.DeliveryType = StringItem(byEmail ? QStringLiteral("EMAIL") : QStringLiteral("SMS"));
  add.DeliveryValue = StringItem(deliveryValue);
  add.Identifier = StringItem(GetTFN());
  add.IdentifierType = StringItem(kTFN);
  add.SubscriptionType = StringItem(kPrefill);
  add.TerminationDate = TerminationDate();
  // The value is passed for both channels; SetDelivery keeps the one byEmail selects.
  data.SetDelivery(byEmail, deliveryValue, deliveryValue);
  if (data.IsSubscribedOnServer()) {
    r.ActionToPerform = kUpdate;
    UpdateAlertRequest update;
    const RetrieveAlertResponse* retrieved = data.Retrieved();
    // Hands back the count of the last retrieve: 3 retrieved sends 3, and a missing count sends 0.
    update.UpdateCount = PositiveIntType{retrieved && retrieved->UpdateCount ? retrieved->UpdateCount->Value : 0};
    update.ConsumerId = add.ConsumerId;
    update.DeliveryType = add.DeliveryType;
    update.DeliveryValue = add.DeliveryValue;
    update.Identifier = add.Identifier;
    update.IdentifierType = add.IdentifierType;
    update.SubscriptionType = add.SubscriptionType;
    update.TerminationDate = add.TerminationDate;
    r.UpdateRequestData = update;
  } else {
    r.ActionToPerform = kAdd;
    r.AddRequestData = add;
  }
  data.SetSubscribed(true);
  return r;
}

AlertProxyResponse SendAlertAction(const AlertProxyRequest& request) {
  const QString address = TQivoRegistry::GetAlertsServiceURL(true);
  std::unique_ptr<THTTPReqResp> transport = MakeServiceTransport(address);
  // The service holds a reference to the transport, so the transport is declared first and
  // destroyed last.
  QivoAlertsProxySoap service(*transport);
  AlertProxyResponse response;
  // An exception leaving this call skips everything below, so the kept retrieve answer, ESID and
  // ASID stay as they were.
  RunWithCursorRestore([&] { response = service.DoAlertAction(request); });
  if (response.InformationContinue && !response.InformationContinue->isEmpty())
    ShowServiceMessage(*response.InformationContinue);
  // Answers to add, update and delete are not kept, so IsSubscribedOnServer goes on reflecting the
  // last retrieve.
  if (request.ActionToPerform == kRetrieve) GetAlertsData().SetResponse(response);
  SetESID(response.ESID.value_or(QString()));
  TAsid::StoreAsid(response.ASID.value_or(QString()));
  return response;
}

// The result points into response and is valid only while that object lives unchanged. An action
// without its matching block gives null.
const ProcessMessage* FirstAlertMessage(const AlertProxyResponse& response, const QString& action) {
  const std::optional<std::vector<ProcessMessage>>* list = nullptr;
  if (action == kRetrieve && response.RetrieveResponseData) list = &response.RetrieveResponseData->ProcessMessages;
  if ((action == kAdd || action == kDelete) && response.AddDeleteResponseData)
    list = &response.AddDeleteResponseData->ProcessMessages;
  if (action == kUpdate && response.UpdateResponseData) list = &response.UpdateResponseData->ProcessMessages;
  // Covers three cases in turn: no block, a block without a list, and an empty list.
  if (!list || !*list || (*list)->empty()) return nullptr;
  return &(*list)->front();
}

namespace Alerts {

bool IsValidAlertEmail(const QString& a) {
  const qsizetype at = a.indexOf(QLatin1Char('@'));
  // At least one character before the "@" (its position counted from 1 is 2 or more).
  if (at < 1) return false;
  if (a.indexOf(QLatin1Char('@'), at + 1) >= 0) return false;
  if (a.contains(QStringLiteral(".."))) return false;
  const QString domain = a.mid(at + 1);
  // The first "." must follow at least one character: "b.c" gives 1 and passes, ".com" gives 0 and
  // "com" gives -1.
  if (domain.indexOf(QLatin1Char('.')) < 1) return false;
  // isLetterOrNumber also accepts letters such as "é", so the code limit of 128 narrows it to
  // ASCII.
  for (const QChar c : domain)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('.')) return false;
  if (a.startsWith(QLatin1Char('.')) || a.endsWith(QLatin1Char('.'))) return false;
  // The position is valid because at is at least 1 here.
  return a.at(at - 1) != QLatin1Char('.');
}

}  // namespace Alerts
