/*
 * Sends the verification service's operations over the transport the proxy was given. Each method
 * only picks the operation's name and the reply type; CallServiceOperation does the rest.
 */
#include "VerificationWireFormat.h"

#include "SoapKit.h"

// The template argument fixes the type of the reply, so it has to change together with the
// operation's name.
VerificationProxyResponse QivoVerificationProxySoap::VerifyTFN(const VerificationProxyRequest& req) {
  return CallServiceOperation<VerificationProxyResponse>(FTransport, ServiceNamespace(), "VerifyTFN", req);
}

AuthenticationProxyResponse QivoVerificationProxySoap::NOAAuthentication(const AuthenticationProxyRequest& req) {
  return CallServiceOperation<AuthenticationProxyResponse>(FTransport, ServiceNamespace(), "NOAAuthentication", req);
}

POIMatchResponse QivoVerificationProxySoap::POIMatch(const POIMatchRequest& req) {
  return CallServiceOperation<POIMatchResponse>(FTransport, ServiceNamespace(), "POIMatch", req);
}

SharedSecretAuthenticationResponse QivoVerificationProxySoap::SharedSecretAuthentication(
    const SharedSecretAuthenticationRequest& req) {
  return CallServiceOperation<SharedSecretAuthenticationResponse>(FTransport, ServiceNamespace(),
                                                                  "SharedSecretAuthentication", req);
}
