/*
 * Gives a test office the alerts operation, answered from subscriptions kept in memory by TFN.
 * Each call is checked for its PIC, then retrieves, adds, updates or deletes, and the outcome goes
 * back as a process message in the block that belongs to the action. The state is shared between
 * the handler and the caller of the install function, so a test can prepare subscriptions
 * beforehand and inspect them afterwards. If a report function is set, it gets one line for each
 * call, refused ones included.
 */
#include "AlertsOperations.h"

#include "AlertsWireFormat.h"
#include "ServiceSettings.h"

using namespace qivoalerts;

namespace {

// The severity follows from the third character of the code: "APE010" is an error, "APS001" is
// informational. A code therefore needs at least three characters.
std::vector<ProcessMessage> Message(const char* code, const char* description) {
  ProcessMessage m;
  m.MessageCode = QString::fromLatin1(code);
  m.Description = QString::fromLatin1(description);
  m.SeverityCode = code[2] == 'E' ? QStringLiteral("Error") : QStringLiteral("Informational");
  return {m};
}

// An absent item and an item without a value both read as empty text.
QString Text(const std::optional<StringItemType>& item) { return item ? item->Value.value_or(QString()) : QString(); }

// The code of an answer's first process message.
template <class Block>
QString Code(const std::optional<Block>& block) {
  if (!block || !block->ProcessMessages || block->ProcessMessages->empty()) return QString();
  return block->ProcessMessages->front().MessageCode.value_or(QString());
}

// One line of what a request asked and how it was answered, e.g.
// "alerts: Add for 123456782: EMAIL a@example.com: APS001".
QString Reported(const AlertProxyRequest& req, const AlertProxyResponse& r) {
  QString delivery;
  if (req.AddRequestData)
    delivery = Text(req.AddRequestData->DeliveryType) + QLatin1Char(' ') + Text(req.AddRequestData->DeliveryValue);
  else if (req.UpdateRequestData)
    delivery =
        Text(req.UpdateRequestData->DeliveryType) + QLatin1Char(' ') + Text(req.UpdateRequestData->DeliveryValue);
  // The handler fills at most one of the three blocks, so the order of these tries does not
  // matter. With none filled the code stays empty and the line ends after its last colon.
  QString code = Code(r.RetrieveResponseData);
  if (code.isEmpty()) code = Code(r.UpdateResponseData);
  if (code.isEmpty()) code = Code(r.AddDeleteResponseData);
  // Both values go in by one arg call, so a "%2" inside the first would not be replaced by the
  // second.
  QString line = QStringLiteral("alerts: %1 for %2").arg(req.ActionToPerform, req.TFN.value_or(QString()));
  if (!delivery.isEmpty()) line += QStringLiteral(": ") + delivery;
  return line + QStringLiteral(": ") + code;
}

}  // namespace

// The handler holds its own share of the state, which therefore lives on even if the caller drops
// the pointer returned here.
std::shared_ptr<TAlertsOffice> InstallAlertsOperations(TOfficeStandIn& office) {
  auto state = std::make_shared<TAlertsOffice>();
  office.AddOperation(
      QString::fromLatin1(kAlertsServicePath), QStringLiteral("DoAlertAction"), [state](const TStandInCall& call) {
        const auto req = call.Request<AlertProxyRequest>();
        AlertProxyResponse r;
        r.ESID = QStringLiteral("ESID-ALERTS-1");
        r.ASID = QStringLiteral("ASID-STANDIN-0001");
        const QString tfn = req.TFN.value_or(QString());
        auto& subs = state->subscriptions;
        // Checked before anything is read or changed. A missing PIC counts as empty text, and a
        // refused action that is neither retrieve nor update answers in the add and delete block.
        if (req.PIC.value_or(QString()) != state->pic) {
          const auto wrong = Message("APE010", "The password is not correct.");
          if (req.ActionToPerform == kRetrieve)
            r.RetrieveResponseData = RetrieveAlertResponse{{}, wrong, {}, {}, {}, {}};
          else if (req.ActionToPerform == kUpdate)
            r.UpdateResponseData = UpdateAlertResponse{{}, wrong, {}, {}};
          else
            r.AddDeleteResponseData = AddDeleteAlertResponse{wrong};
          if (state->report) state->report(Reported(req, r));
          return call.Reply(r);
        }
        if (req.ActionToPerform == kRetrieve) {
          RetrieveAlertResponse block;
          if (subs.contains(tfn)) {
            const TAlertsSubscription& s = subs[tfn];
            block.ProcessMessages = Message("APS004", "A subscription exists.");
            block.UpdateCount = PositiveIntType{s.updateCount};
            block.DeliveryType = StringItem(s.deliveryType);
            block.DeliveryValue = StringItem(s.deliveryValue);
            block.IsUndeliverable = BooleanType{s.undeliverable};
          } else {
            block.ProcessMessages = Message("APS005", "No subscription exists.");
          }
          r.RetrieveResponseData = block;
        } else if (req.ActionToPerform == kAdd && req.AddRequestData) {
          TAlertsSubscription s;
          s.deliveryType = Text(req.AddRequestData->DeliveryType);
          s.deliveryValue = Text(req.AddRequestData->DeliveryValue);
          // Replaces a subscription already held for this TFN, so its count and undeliverable mark
          // start again from their defaults.
          subs[tfn] = s;
          r.AddDeleteResponseData = AddDeleteAlertResponse{Message("APS001", "Subscribed.")};
        } else if (req.ActionToPerform == kUpdate && req.UpdateRequestData) {
          const quint32 count = req.UpdateRequestData->UpdateCount ? req.UpdateRequestData->UpdateCount->Value : 0;
          UpdateAlertResponse block;
          // The count guards against overwriting a newer change: with 3 stored, an update carrying
          // 3 succeeds and returns 4, and a second one carrying 3 is refused. A missing count is
          // taken as 0. Testing contains first keeps subs[tfn] from inserting an empty
          // subscription.
          if (!subs.contains(tfn) || subs[tfn].updateCount != count) {
            block.ProcessMessages = Message("APE020", "The alert has already been modified.");
          } else {
            TAlertsSubscription& s = subs[tfn];
            s.deliveryType = Text(req.UpdateRequestData->DeliveryType);
            s.deliveryValue = Text(req.UpdateRequestData->DeliveryValue);
            ++s.updateCount;
            s.undeliverable = false;
            block.ProcessMessages = Message("APS002", "Subscription changed.");
            block.UpdateCount = PositiveIntType{s.updateCount};
          }
          r.UpdateResponseData = block;
        } else if (req.ActionToPerform == kDelete) {
          // Removing a TFN that has no subscription changes nothing and is still answered as
          // unsubscribed.
          subs.remove(tfn);
          r.AddDeleteResponseData = AddDeleteAlertResponse{Message("APS003", "Unsubscribed.")};
        }
        // Runs after the change, so a report function that looks at the state sees the result of
        // this call.
        if (state->report) state->report(Reported(req, r));
        return call.Reply(r);
      });
  return state;
}
