/*
 * Looks up the two alerts namespaces in the program's configuration whenever they are asked for,
 * and runs DoAlertAction as one SOAP call: the request goes out as "req" in the service namespace,
 * the result is read into an AlertProxyResponse.
 */
#include "AlertsWireFormat.h"

#include "ProgramConfig.h"
#include "SoapKit.h"

namespace qivoalerts {
QString HeaderNamespace() { return ProgramConfig::RequiredValue(QStringLiteral("Services/AlertsHeaderNamespace")); }
QString MessageNamespace() { return ProgramConfig::RequiredValue(QStringLiteral("Services/AlertsNamespace")); }
}  // namespace qivoalerts

qivoalerts::AlertProxyResponse QivoAlertsProxySoap::DoAlertAction(const qivoalerts::AlertProxyRequest& req) {
  const QString ns = ServiceNamespace();
  const TSoapResult result = CallSoapOperation(FTransport, ns, QStringLiteral("DoAlertAction"), [&](TSoapWriter& w) {
    WriteSoapMessage(w, ns, QStringLiteral("req"), req);
  });
  return result.Read<qivoalerts::AlertProxyResponse>();
}
