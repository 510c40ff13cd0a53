/*
 * Both operations hand their request to CallServiceOperation over the one transport reference,
 * which must therefore outlive the proxy object.
 */
#include "LodgmentWireFormat.h"

#include "SoapKit.h"

GetTokenProxyResponse QivoLodgementProxySoap::GetToken(const GetTokenProxyRequest& req) {
  return CallServiceOperation<GetTokenProxyResponse>(FTransport, ServiceNamespace(), "GetToken", req);
}

LodgeProxyResponse QivoLodgementProxySoap::Lodge(const LodgeProxyRequest& req) {
  return CallServiceOperation<LodgeProxyResponse>(FTransport, ServiceNamespace(), "Lodge", req);
}
