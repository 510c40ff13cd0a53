/*
 * Sends four verification operations to the service over SOAP. Each method only fixes the
 * operation name and the response type; the shared template Call writes the request as the "req"
 * message, runs the exchange on the object's FTransport and reads the result node into the
 * response.
 */
#include "qivoverificationproxy.h"

#include "SoapKit.h"

namespace {

// Response stands first because it cannot be deduced: callers name it, and Request follows from
// the argument.
template <class Response, class Request>
Response Call(THTTPReqResp& transport, const char* operation, const Request& req) {
  const QString ns = ServiceNamespace();
  const TSoapNode result = InvokeSoapOperation(transport, ns, QString::fromLatin1(operation), [&](TSoapWriter& w) {
    WriteSoapMessage(w, ns, QStringLiteral("req"), req);
  });
  return ReadSoapMessage<Response>(result);
}

}  // namespace

VerificationProxyResponse QivoVerificationProxySoap::VerifyTFN(const VerificationProxyRequest& req) {
  return Call<VerificationProxyResponse>(FTransport, "VerifyTFN", req);
}

AuthenticationProxyResponse QivoVerificationProxySoap::NOAAuthentication(const AuthenticationProxyRequest& req) {
  return Call<AuthenticationProxyResponse>(FTransport, "NOAAuthentication", req);
}

POIMatchResponse QivoVerificationProxySoap::POIMatch(const POIMatchRequest& req) {
  return Call<POIMatchResponse>(FTransport, "POIMatch", req);
}

SharedSecretAuthenticationResponse QivoVerificationProxySoap::SharedSecretAuthentication(
    const SharedSecretAuthenticationRequest& req) {
  return Call<SharedSecretAuthenticationResponse>(FTransport, "SharedSecretAuthentication", req);
}
