#pragma once
// The alerts service as the alerts screens use it: what the last retrieve answered and what the
// last request chose (TAlertsData, one for the whole run), and the requests themselves.
//
// The e-mail address and phone number are the taxpayer's: they go to the service and into the
// screens' own texts, never into a log or a file.

#include "AlertsWireFormat.h"

#include <QString>
#include <optional>

class TAlertsData {
 public:
  // The last answer to a retrieve request; none before the first.
  const std::optional<qivoalerts::AlertProxyResponse>& Response() const { return FResponse; }
  void SetResponse(const qivoalerts::AlertProxyResponse& response) { FResponse = response; }
  // The retrieve found a subscription (its answer names a delivery type).
  bool IsSubscribedOnServer() const;
  // The retrieve's block; null when there is none.
  const qivoalerts::RetrieveAlertResponse* Retrieved() const;

  bool Subscribed() const { return FSubscribed; }
  void SetSubscribed(bool value) { FSubscribed = value; }
  bool IsEmail() const { return FIsEmail; }
  QString EmailAddress() const { return FEmailAddress; }
  QString SmsNumber() const { return FSmsNumber; }
  // IsEmail and, by it, the e-mail address or the phone number.
  void SetDelivery(bool isEmail, const QString& emailAddress, const QString& smsNumber);
  // Forgets everything (tests).
  void Reset() { *this = TAlertsData{}; }

 private:
  std::optional<qivoalerts::AlertProxyResponse> FResponse;
  bool FSubscribed = false;
  bool FIsEmail = false;
  QString FEmailAddress;
  QString FSmsNumber;
};
TAlertsData& GetAlertsData();

// The header of every alerts request: the TFN, the PIC given, the program's version and digest,
// the header's user name and password, the ESID, the ASID, the computer information while no
// ESID is held, and the installation time.
void FillAlertHeader(qivoalerts::AlertProxyRequest& request, const QString& pic);
// The retrieve request of the password screen.
qivoalerts::AlertProxyRequest BuildRetrieveRequest(const QString& pic);
// The request of the subscription screen; unsubscribe gives "Delete", otherwise "Update" when
// subscribed on the server (with its update count), else "Add". Records the choice in
// TAlertsData.
qivoalerts::AlertProxyRequest BuildSubscriptionRequest(const QString& pic, bool unsubscribe, bool byEmail,
                                                       const QString& deliveryValue);

// Sends one request to the alerts service (Services address of the settings) and takes in the
// answer's header: an information notice shown, the retrieve kept (retrieve only), ESID and
// ASID stored. Raises what the transport or the reply raised.
qivoalerts::AlertProxyResponse SendAlertAction(const qivoalerts::AlertProxyRequest& request);

// The first process message of an answer's block for the action; null when there is none.
const qivoalerts::ProcessMessage* FirstAlertMessage(const qivoalerts::AlertProxyResponse& response,
                                                    const QString& action);

namespace Alerts {
// The checks of an e-mail address on the subscription screen: something before the one "@",
// a "." inside the part after it, which holds only letters, digits, "-" and "."; no "..", and
// no "." at either end or right before the "@".
bool IsValidAlertEmail(const QString& address);
inline const QString kEmailFormat = QStringLiteral("Please enter a valid email address in the form: name@example.com");
}  // namespace Alerts
