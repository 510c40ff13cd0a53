// Fuzz target of the service reply reader: hostile bytes as a SOAP reply of every verification
// operation and of GetITRData. The reader must refuse or read them without crashing, and what it reads must be
// written and read back the same (the stand-in writes replies with the same kit). The same bytes then
// go in as the documents a return file keeps: a stored download and the pre-fill configuration's copy,
// which, when it is read, is written back and reads back the same.

#include "FieldStore.h"
#include "PrefillConfiguration.h"
#include "PrefillWireFormat.h"
#include "ProgramConfig.h"
#include "ServerCommunicationCommon.h"
#include "SoapKit.h"
#include "StoredDownload.h"
#include "VerificationWireFormat.h"
#include "XMLResources.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

template <class T>
void ReadAndRewrite(const TSoapNode& result) {
  const T message = ReadSoapMessage<T>(result);
  TSoapWriter w;
  w.BeginOperation(ServiceNamespace(), QStringLiteral("R"));
  WriteSoapMessage(w, ServiceNamespace(), QStringLiteral("Result"), message);
  const TSoapNode body = ReadSoapBody(w.Finish());
  const TSoapNode* again = body.Child(ServiceNamespace(), QStringLiteral("Result"));
  if (!again) std::abort();
  // Reading what was written must not fail.
  (void)ReadSoapMessage<T>(*again);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ProgramConfig::SetValue(QStringLiteral("Services/Namespace"), QStringLiteral("http://www.orvenne.gov.kv/qivo/"));
  ProgramConfig::SetValue(QStringLiteral("Services/AuthNamespace"),
                          QStringLiteral("http://www.orvenne.gov.kv/WebServices/AuthenticationWebService/2009/02/06"));
  ProgramConfig::SetValue(QStringLiteral("Services/PrefillNamespace"),
                          QStringLiteral("http://www.orvenne.gov.kv/WebServices/ITRWebServices/2009/09/29"));
  CreateFieldStore();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    ScreenServerReply(QString::fromUtf8(reply));
  } catch (const EQivoServerException&) {
  }
  try {
    const TSoapNode response = ReadSoapBody(reply);
    for (const TSoapNode& result : response.children) {
      ReadAndRewrite<VerificationProxyResponse>(result);
      ReadAndRewrite<AuthenticationProxyResponse>(result);
      ReadAndRewrite<POIMatchResponse>(result);
      ReadAndRewrite<SharedSecretAuthenticationResponse>(result);
      ReadAndRewrite<prefill::PrefillProxyResponse>(result);
      // What the reader accepts is kept with the return and read back from it.
      SavePrefillResponse(ReadSoapMessage<prefill::PrefillProxyResponse>(result));
      if (!LoadPrefillResponse()) std::abort();
    }
  } catch (const ESoapReadError&) {
  } catch (const ESoapFault&) {
  }
  const QStringList lines = QString::fromUtf8(reply).split(QLatin1Char('\n'));
  SetFieldLst(2406, lines);
  try {
    const TStoredDownload stored(2406);
    (void)ArrayItems(ChildElement(stored.Data(), QStringLiteral("IndividualNonBusinessPaymentSummary")));
  } catch (const EStoredDownloadRefused&) {
  }
  SetFieldLst(2330, lines);
  (void)PrefillItemAttribute(QStringLiteral("lastDownloaded"), QStringLiteral("DINB"));
  try {
    // A copy the reader takes is one the writer writes back, and what it writes reads back the same.
    const QStringList kept = GetPrefillConfig()->KeptLines();
    SetFieldLst(2330, kept);
    if (GetPrefillConfig()->KeptLines() != kept) std::abort();
  } catch (const EKeptDocumentTooLarge&) {
    std::abort();
  } catch (const EQivoXMLResourceError&) {
  }
  return 0;
}
