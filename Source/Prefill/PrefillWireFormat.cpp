/*
 * Makes the service's one SOAP call: the request is written as "req" while the call is built, and
 * the reply is read into a typed response.
 */
#include "PrefillWireFormat.h"

#include "ProgramConfig.h"

namespace prefill {

QString PrefillNamespace() { return ProgramConfig::RequiredValue(QStringLiteral("Services/PrefillNamespace")); }

PrefillProxyResponse QivoPrefillProxySoap::GetITRData(const PrefillProxyRequest& req) {
  const QString ns = ServiceNamespace();
  const TSoapResult result = CallSoapOperation(FTransport, ns, QStringLiteral("GetITRData"), [&](TSoapWriter& w) {
    WriteSoapMessage(w, ns, QStringLiteral("req"), req);
  });
  return result.Read<PrefillProxyResponse>();
}

}  // namespace prefill
