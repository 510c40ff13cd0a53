/*
 * Describes the alerts messages as plain structs that a visitor can walk: Ns names the namespace
 * of a type's elements and Visit hands over each field with its element name, in a fixed order.
 * Requests are given to the SOAP writer and responses are read from the SOAP result by
 * QivoAlertsProxySoap. An optional field tells an absent element from one with a default value.
 * The action name and the filled block are set separately, so the code that builds a request must
 * keep them in step.
 */
#pragma once
// The wire format of the alerts service: one operation, DoAlertAction, whose request carries the
// common request header and one of four action blocks (retrieve, add, delete, update).
//
// Three namespaces: the operation's element and SOAP action are in the service namespace (as
// for the other services); the header, request and response classes' own elements in the
// alerts header namespace (Services/AlertsHeaderNamespace); everything inside the action and
// response blocks in the alerts message namespace (Services/AlertsNamespace). The value
// wrappers here are this service's own, not the other services'.

#include "QivoCommunicator.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// A forward declaration is enough, since the class below holds just a reference.
class THTTPReqResp;

namespace qivoalerts {

// Functions rather than constants, so the configuration is read when a namespace is needed and not
// during static initialisation.
QString HeaderNamespace();
QString MessageNamespace();

// Action, written by name: "Delete", "Retrieve", "Add", "Update".
inline const QString kDelete = QStringLiteral("Delete");
// SendAlertAction compares with this name to decide whether an answer is kept.
inline const QString kRetrieve = QStringLiteral("Retrieve");
inline const QString kAdd = QStringLiteral("Add");
inline const QString kUpdate = QStringLiteral("Update");

// Absence has two levels: the field holding this wrapper may be empty, or the wrapper may be there
// with no Value. Code that reads a text has to check both.
struct StringItemType {
  static QString Ns() { return MessageNamespace(); }
  std::optional<QString> Value;
  template <class V>
  void Visit(V& v) {
    v("Value", Value);
  }
};
// The result always holds a wrapper with a Value, even for an empty string; to leave a field out,
// don't assign it.
inline std::optional<StringItemType> StringItem(const QString& value) { return StringItemType{value}; }

// Carries the update count. Despite the name, 0 is possible: it is the default and what an update
// sends when the retrieve gave no count.
struct PositiveIntType {
  static QString Ns() { return MessageNamespace(); }
  quint32 Value = 0;
  template <class V>
  void Visit(V& v) {
    v("Value", Value);
  }
};

// An absent flag shows in the optional around the wrapper, not in Value, which is false by
// default.
struct BooleanType {
  static QString Ns() { return MessageNamespace(); }
  bool Value = false;
  template <class V>
  void Visit(V& v) {
    v("Value", Value);
  }
};

// Holds a date with a time; the alerts requests fill it with midnight.
struct DateItemType {
  static QString Ns() { return MessageNamespace(); }
  QDateTime Value;
  template <class V>
  void Visit(V& v) {
    v("Value", Value);
  }
};

// SeverityCode: "Informational", "Warning", "Error".
struct ProcessMessage {
  static QString Ns() { return MessageNamespace(); }
  std::optional<QString> FieldName;
  // Not optional, unlike the other fields: it reads "Informational" until something sets it.
  QString SeverityCode = QStringLiteral("Informational");
  std::optional<QString> Description, MessageCode, CategoryCode, Location;
  template <class V>
  void Visit(V& v) {
    v("FieldName", FieldName);
    v("SeverityCode", SeverityCode);
    v("Description", Description);
    v("MessageCode", MessageCode);
    v("CategoryCode", CategoryCode);
    v("Location", Location);
  }
};

// Asks by identifier and subscription type; unlike the other three requests it has no ConsumerId.
struct RetrieveAlertRequest {
  static QString Ns() { return MessageNamespace(); }
  std::optional<StringItemType> SubscriptionType, IdentifierType, Identifier;
  std::optional<DateItemType> TerminationDate;
  template <class V>
  void Visit(V& v) {
    v("SubscriptionType", SubscriptionType);
    v("IdentifierType", IdentifierType);
    v("Identifier", Identifier);
    v("TerminationDate", TerminationDate);
  }
};

// BuildSubscriptionRequest also uses this block as the source of an update's fields, so a field
// added here usually has to be added to UpdateAlertRequest and to that copy.
struct AddAlertRequest {
  static QString Ns() { return MessageNamespace(); }
  std::optional<StringItemType> SubscriptionType, ConsumerId, IdentifierType, Identifier;
  std::optional<DateItemType> TerminationDate;
  std::optional<StringItemType> DeliveryType, DeliveryValue;
  template <class V>
  void Visit(V& v) {
    v("SubscriptionType", SubscriptionType);
    v("ConsumerId", ConsumerId);
    v("IdentifierType", IdentifierType);
    v("Identifier", Identifier);
    v("TerminationDate", TerminationDate);
    v("DeliveryType", DeliveryType);
    v("DeliveryValue", DeliveryValue);
  }
};

// Names the subscription to remove; there is no termination date and no delivery.
struct DeleteAlertRequest {
  static QString Ns() { return MessageNamespace(); }
  std::optional<StringItemType> SubscriptionType, ConsumerId, IdentifierType, Identifier;
  template <class V>
  void Visit(V& v) {
    v("SubscriptionType", SubscriptionType);
    v("ConsumerId", ConsumerId);
    v("IdentifierType", IdentifierType);
    v("Identifier", Identifier);
  }
};

// The fields of an add with the update count in front.
struct UpdateAlertRequest {
  static QString Ns() { return MessageNamespace(); }
  // Taken from the last RetrieveAlertResponse, so the service gets back the count it gave.
  std::optional<PositiveIntType> UpdateCount;
  std::optional<StringItemType> SubscriptionType, ConsumerId, IdentifierType, Identifier;
  std::optional<DateItemType> TerminationDate;
  std::optional<StringItemType> DeliveryType, DeliveryValue;
  template <class V>
  void Visit(V& v) {
    v("UpdateCount", UpdateCount);
    v("SubscriptionType", SubscriptionType);
    v("ConsumerId", ConsumerId);
    v("IdentifierType", IdentifierType);
    v("Identifier", Identifier);
    v("TerminationDate", TerminationDate);
    v("DeliveryType", DeliveryType);
    v("DeliveryValue", DeliveryValue);
  }
};

// One block is meant to be filled, the one ActionToPerform names; nothing in this type enforces
// that.
struct AlertProxyRequest : ProxyRequest {
  static QString Ns() { return HeaderNamespace(); }
  // The default is a real action, so a builder has to set this field: a retrieve that left it
  // alone would go out as "Delete".
  QString ActionToPerform = kDelete;
  std::optional<RetrieveAlertRequest> RetrieveRequestData;
  std::optional<AddAlertRequest> AddRequestData;
  std::optional<DeleteAlertRequest> DeleteRequestData;
  std::optional<UpdateAlertRequest> UpdateRequestData;
  template <class V>
  void Visit(V& v) {
    // The common header fields are visited before the alerts fields.
    ProxyRequest::Visit(v);
    v("ActionToPerform", ActionToPerform);
    v("RetrieveRequestData", RetrieveRequestData);
    v("AddRequestData", AddRequestData);
    v("DeleteRequestData", DeleteRequestData);
    v("UpdateRequestData", UpdateRequestData);
  }
};

// The presence of DeliveryType is what marks the taxpayer as subscribed, and UpdateCount is what a
// later update sends back.
struct RetrieveAlertResponse {
  static QString Ns() { return MessageNamespace(); }
  std::optional<PositiveIntType> UpdateCount;
  std::optional<std::vector<ProcessMessage>> ProcessMessages;
  std::optional<BooleanType> IsUndeliverable;
  std::optional<DateItemType> TerminationDate;
  std::optional<StringItemType> DeliveryType, DeliveryValue;
  template <class V>
  void Visit(V& v) {
    v("UpdateCount", UpdateCount);
    // List takes two names: that of the list's element and that of each item in it.
    v.List("ProcessMessages", "ProcessMessage", ProcessMessages);
    v("IsUndeliverable", IsUndeliverable);
    v("TerminationDate", TerminationDate);
    v("DeliveryType", DeliveryType);
    v("DeliveryValue", DeliveryValue);
  }
};

// Serves both add and delete, so the block alone does not tell which was answered;
// FirstAlertMessage goes by the action passed to it.
struct AddDeleteAlertResponse {
  static QString Ns() { return MessageNamespace(); }
  std::optional<std::vector<ProcessMessage>> ProcessMessages;
  template <class V>
  void Visit(V& v) {
    v.List("ProcessMessages", "ProcessMessage", ProcessMessages);
  }
};

// Answers an update with a count and delivery of its own; SendAlertAction does not keep them for
// the next update.
struct UpdateAlertResponse {
  static QString Ns() { return MessageNamespace(); }
  std::optional<PositiveIntType> UpdateCount;
  std::optional<std::vector<ProcessMessage>> ProcessMessages;
  std::optional<StringItemType> DeliveryType, DeliveryValue;
  template <class V>
  void Visit(V& v) {
    v("UpdateCount", UpdateCount);
    v.List("ProcessMessages", "ProcessMessage", ProcessMessages);
    v("DeliveryType", DeliveryType);
    v("DeliveryValue", DeliveryValue);
  }
};

// Three blocks for four actions, as add and delete share one. Each may be absent and must be
// tested before use.
struct AlertProxyResponse : ProxyResponse {
  static QString Ns() { return HeaderNamespace(); }
  std::optional<RetrieveAlertResponse> RetrieveResponseData;
  std::optional<AddDeleteAlertResponse> AddDeleteResponseData;
  std::optional<UpdateAlertResponse> UpdateResponseData;
  template <class V>
  void Visit(V& v) {
    ProxyResponse::Visit(v);
    v("RetrieveResponseData", RetrieveResponseData);
    v("AddDeleteResponseData", AddDeleteResponseData);
    v("UpdateResponseData", UpdateResponseData);
  }
};

}  // namespace qivoalerts

// The service's interface over a transport whose address is set.
class QivoAlertsProxySoap {
 public:
  // The transport is not owned and must outlive this object.
  explicit QivoAlertsProxySoap(THTTPReqResp& transport) : FTransport(transport) {}
  qivoalerts::AlertProxyResponse DoAlertAction(const qivoalerts::AlertProxyRequest& req);

 private:
  THTTPReqResp& FTransport;
};
