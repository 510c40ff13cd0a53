/*
 * Describes each message as a plain struct whose Visit hands its members, with their element
 * names, to a visitor. Visit takes the members by reference and is not const, so one description
 * can serve a visitor that reads them and one that fills them. Requests and responses extend a
 * common base and call its Visit first, which puts inherited elements ahead of their own.
 * QivoVerificationProxySoap pairs each request type with its response type.
 */
#pragma once
// The wire format of the verification service: its four operations and every message type,
// elements in wire order, base type first (SoapKit.h describes the form). The service's own
// types are in the service namespace; the authentication web service's types, which the
// verification service carries inside its requests, in the authentication namespace.

#include "QivoCommunicator.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// A forward declaration is enough here, since the proxy class only stores a reference to the
// transport.
class THTTPReqResp;

// ---- the authentication web service's types ----------------------------------------------------

using StringItemType = TSoapStringItem<AuthenticationNamespace>;
// The result holds a value even for an empty text, so it stays distinct from a field that was
// never set.
inline std::optional<StringItemType> StringItem(const QString& value) { return StringItemType{value}; }

using PositiveIntType = TSoapPositiveInt<AuthenticationNamespace>;
// As with StringItem the result always holds a value, 0 included; leave the field unset to mean
// that there is none.
inline std::optional<PositiveIntType> PositiveInt(quint32 value) { return PositiveIntType{value}; }

// The date of birth travels as three separate numbers here, unlike the single DOB of TaxPayer, so
// a caller filling both has to split it.
struct TaxpayerDetailsType {
  static QString Ns() { return AuthenticationNamespace(); }
  std::optional<StringItemType> TFN, FamilyName, GivenName;
  std::optional<PositiveIntType> DayDateOfBirth, MonthDateOfBirth, YearDateOfBirth;
  std::optional<StringItemType> PriorYearLodgerInd;
  template <class V>
  void Visit(V& v) {
    // The order of these calls is the order on the wire, whatever the order of the declarations.
    // The names are literals, so renaming a member in C++ does not change the message.
    v("TFN", TFN);
    v("FamilyName", FamilyName);
    v("GivenName", GivenName);
    v("DayDateOfBirth", DayDateOfBirth);
    v("MonthDateOfBirth", MonthDateOfBirth);
    v("YearDateOfBirth", YearDateOfBirth);
    v("PriorYearLodgerInd", PriorYearLodgerInd);
  }
};

struct AuthDataTypeField {
  static QString Ns() { return AuthenticationNamespace(); }
  std::optional<StringItemType> DataTypeFieldName, DataTypeFieldValue;
  template <class V>
  void Visit(V& v) {
    v("DataTypeFieldName", DataTypeFieldName);
    v("DataTypeFieldValue", DataTypeFieldValue);
  }
};

struct AuthDataType {
  static QString Ns() { return AuthenticationNamespace(); }
  std::optional<StringItemType> DataTypeName;
  // An unset list and a list with no items are two different states; the optional around the
  // vector keeps them apart.
  std::optional<std::vector<AuthDataTypeField>> DataTypeFields;
  template <class V>
  void Visit(V& v) {
    v("DataTypeName", DataTypeName);
    // List needs two names, one for the list and one for each item in it.
    v.List("DataTypeFields", "AuthDataTypeField", DataTypeFields);
  }
};

// The question part of POIMatchRequest: a year and the person's details, without the data types
// that AuthSharedSecretRequest adds.
struct AuthDataTypeRequest {
  static QString Ns() { return AuthenticationNamespace(); }
  std::optional<PositiveIntType> Year;
  std::optional<TaxpayerDetailsType> TaxPayerDetails;
  template <class V>
  void Visit(V& v) {
    v("Year", Year);
    // The element is spelled with a capital P although the type is TaxpayerDetailsType. XML names
    // are case-sensitive, so the two spellings must not be evened out.
    v("TaxPayerDetails", TaxPayerDetails);
  }
};

// Starts with the same two elements as AuthDataTypeRequest and then adds the data types with their
// field names and values, nested two lists deep.
struct AuthSharedSecretRequest {
  static QString Ns() { return AuthenticationNamespace(); }
  std::optional<PositiveIntType> Year;
  std::optional<TaxpayerDetailsType> TaxPayerDetails;
  std::optional<std::vector<AuthDataType>> AuthDataTypes;
  template <class V>
  void Visit(V& v) {
    v("Year", Year);
    v("TaxPayerDetails", TaxPayerDetails);
    v.List("AuthDataTypes", "AuthDataType", AuthDataTypes);
  }
};

using ProcessMessage = TSoapProcessMessage<AuthenticationNamespace>;

// Carries messages and details back but no data types; those come only with AuthDataTypeResponse.
struct AuthSharedSecretResponse {
  static QString Ns() { return AuthenticationNamespace(); }
  std::optional<std::vector<ProcessMessage>> ProcessMessages;
  std::optional<TaxpayerDetailsType> TaxPayerDetails;
  template <class V>
  void Visit(V& v) {
    v.List("ProcessMessages", "ProcessMessage", ProcessMessages);
    v("TaxPayerDetails", TaxPayerDetails);
  }
};

struct AuthDataTypeResponse {
  static QString Ns() { return AuthenticationNamespace(); }
  std::optional<std::vector<AuthDataType>> AuthDataTypes;
  std::optional<std::vector<ProcessMessage>> ProcessMessages;
  std::optional<TaxpayerDetailsType> TaxPayerDetails;
  template <class V>
  void Visit(V& v) {
    // The data types come before the messages here, while AuthSharedSecretResponse begins with the
    // messages. The order has to be kept separately for each type.
    v.List("AuthDataTypes", "AuthDataType", AuthDataTypes);
    v.List("ProcessMessages", "ProcessMessage", ProcessMessages);
    v("TaxPayerDetails", TaxPayerDetails);
  }
};

// ---- the verification service's types -------------------------------------------------------------

struct TaxPayer {
  static QString Ns() { return ServiceNamespace(); }
  // Plain members such as ID, YearOfBirth and IsFirstTimeLodger have no unset state: one that was
  // never filled reads as 0 or false.
  int ID = 0;
  std::optional<QString> TFN, Title, GivenName, OtherName, FamilyName;
  // Not optional either; a default-constructed QDateTime is null, so isValid() tells whether a
  // date was set.
  QDateTime DOB;
  int YearOfBirth = 0;
  std::optional<QString> Address1, Address2, Suburb, PostCode, State, Country, AreaCode, Phone, Email;
  bool IsFirstTimeLodger = false;
  std::optional<QString> ReferenceNumber, LastJobNumber, LastSequenceNumber;
  std::optional<QDateTime> LastIssueDate;  // nillable
  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("TFN", TFN);
    v("Title", Title);
    v("GivenName", GivenName);
    v("OtherName", OtherName);
    v("FamilyName", FamilyName);
    v("DOB", DOB);
    v("YearOfBirth", YearOfBirth);
    v("Address1", Address1);
    v("Address2", Address2);
    v("Suburb", Suburb);
    v("PostCode", PostCode);
    v("State", State);
    v("Country", Country);
    v("AreaCode", AreaCode);
    v("Phone", Phone);
    v("Email", Email);
    v("IsFirstTimeLodger", IsFirstTimeLodger);
    v("ReferenceNumber", ReferenceNumber);
    v("LastJobNumber", LastJobNumber);
    v("LastSequenceNumber", LastSequenceNumber);
    // Goes through Nillable and not the plain call, so that the visitor can treat a missing date
    // differently from the other optional members.
    v.Nillable("LastIssueDate", LastIssueDate);
  }
};
// Takes over the members, namespace and Visit of TaxPayer unchanged; the element's name,
// NOAParams, comes from the request that holds it.
struct NOAParamType : TaxPayer {};

// VerifyTFN needs nothing beyond the common request, but a type of its own keeps the operation's
// signature distinct.
struct VerificationProxyRequest : ProxyRequest {};

struct AuthenticationProxyRequest : ProxyRequest {
  std::optional<NOAParamType> NOAParams;
  template <class V>
  void Visit(V& v) {
    // The base has to be named: this Visit hides the inherited one, and an unqualified call would
    // call itself without end.
    ProxyRequest::Visit(v);
    v("NOAParams", NOAParams);
  }
};

// Extends the authentication request, so the wire carries the common elements, then NOAParams,
// then ASSRequest.
struct SharedSecretAuthenticationRequest : AuthenticationProxyRequest {
  std::optional<AuthSharedSecretRequest> ASSRequest;
  template <class V>
  void Visit(V& v) {
    AuthenticationProxyRequest::Visit(v);
    v("ASSRequest", ASSRequest);
  }
};

// Derives straight from ProxyRequest, so it carries no NOAParams.
struct POIMatchRequest : ProxyRequest {
  std::optional<AuthDataTypeRequest> ADTRequest;
  template <class V>
  void Visit(V& v) {
    ProxyRequest::Visit(v);
    v("ADTRequest", ADTRequest);
  }
};

struct VerificationResult {
  static QString Ns() { return ServiceNamespace(); }
  std::optional<QString> TFN;
  bool IsFirstTimeLodger = false;
  bool IsAuthServiceEnabled = false;
  bool IsAuthServiceAvailable = false;
  int PreviousRegistrationCount = 0;
  template <class V>
  void Visit(V& v) {
    v("TFN", TFN);
    v("IsFirstTimeLodger", IsFirstTimeLodger);
    v("IsAuthServiceEnabled", IsAuthServiceEnabled);
    v("IsAuthServiceAvailable", IsAuthServiceAvailable);
    v("PreviousRegistrationCount", PreviousRegistrationCount);
  }
};

// Result is optional, so test it before reading; a reply may hold only the common part.
struct VerificationProxyResponse : ProxyResponse {
  std::optional<VerificationResult> Result;
  template <class V>
  void Visit(V& v) {
    ProxyResponse::Visit(v);
    v("Result", Result);
  }
};

struct AuthenticationProxyResponse : ProxyResponse {
  std::optional<QString> PIC;
  // 0 is also the value when the reply brought no number.
  int RegistrationId = 0;
  template <class V>
  void Visit(V& v) {
    ProxyResponse::Visit(v);
    v("PIC", PIC);
    v("RegistrationId", RegistrationId);
  }
};

// Inherits PIC and RegistrationId, so code that handles an AuthenticationProxyResponse can read
// this reply too.
struct SharedSecretAuthenticationResponse : AuthenticationProxyResponse {
  std::optional<AuthSharedSecretResponse> ASSResponse;
  template <class V>
  void Visit(V& v) {
    AuthenticationProxyResponse::Visit(v);
    v("ASSResponse", ASSResponse);
  }
};

struct POIMatchResponse : ProxyResponse {
  std::optional<AuthDataTypeResponse> ADTResponse;
  template <class V>
  void Visit(V& v) {
    ProxyResponse::Visit(v);
    v("ADTResponse", ADTResponse);
  }
};

// ---- the interface -----------------------------------------------------------------------------

// The four operations over one transport, each with its request as the parameter "req".
// SOAPAction = the service namespace followed by the operation's name.
class QivoVerificationProxySoap {
 public:
  // Only a reference is kept: the transport has to outlive this object.
  explicit QivoVerificationProxySoap(THTTPReqResp& transport) : FTransport(transport) {}
  VerificationProxyResponse VerifyTFN(const VerificationProxyRequest& req);
  AuthenticationProxyResponse NOAAuthentication(const AuthenticationProxyRequest& req);
  POIMatchResponse POIMatch(const POIMatchRequest& req);
  SharedSecretAuthenticationResponse SharedSecretAuthentication(const SharedSecretAuthenticationRequest& req);

 private:
  THTTPReqResp& FTransport;
};

// The operation names, in interface order.
inline const char* const kVerificationOperations[] = {"VerifyTFN", "NOAAuthentication", "POIMatch",
                                                      "SharedSecretAuthentication"};
