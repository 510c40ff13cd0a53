// Fuzz target of the service reply reader: hostile bytes as a SOAP reply of every verification
// operation and of GetITRData. The reader must refuse or read them without crashing, and what it reads must be
// written and read back the same (the stand-in writes replies with the same kit). The quick reader
// of plain XML must read them as the general reader does, or leave them to it.

#include "PlainXmlReader.h"
#include "PrefillConfiguration.h"
#include "PrefillService.h"
#include "ProgramConfig.h"
#include "ServerCommunicationCommon.h"
#include "SoapKit.h"
#include "VerificationService.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// The quick reader of plain XML reads a document as the general reader does (the same tree, or
// both refuse it past the limits), or leaves it to the general reader.
void CompareReaders(const QByteArray& xml) {
  std::optional<TSoapNode> quick, general;
  bool quickRefused = false;
  try {
    quick = ReadPlainXmlDocument(xml, {});
  } catch (const ESoapReadError&) {
    quickRefused = true;
  }
  try {
    general = ReadGeneralXmlDocument(xml);
  } catch (const ESoapReadError&) {
  }
  if (quick && !(general && *quick == *general)) std::abort();
  if (quickRefused && general) std::abort();
}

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

template <class T>
QByteArray Written(const T& message) {
  TSoapWriter w;
  w.BeginOperation(ServiceNamespace(), QStringLiteral("R"));
  WriteSoapMessage(w, ServiceNamespace(), QStringLiteral("Result"), message);
  return w.Finish();
}

// A message read straight from the quick reader's document is the one read from the tree, or both
// refuse it.
template <class T>
void CompareMessages(TPlainXmlElement fromDocument, const TSoapNode& fromTree) {
  std::optional<QByteArray> a, b;
  try {
    a = Written(ReadSoapMessage<T>(fromDocument));
  } catch (const ESoapReadError&) {
  }
  try {
    b = Written(ReadSoapMessage<T>(fromTree));
  } catch (const ESoapReadError&) {
  }
  if (a != b) std::abort();
}

// The body's first element of a document that ReadSoapBody read.
TPlainXmlElement BodyElement(const TPlainXmlDocument& document) {
  for (TPlainXmlElement c = TPlainXmlElement(&document, 0).FirstChild(); c; c = c.NextSibling())
    if (c.Ns() == kSoapEnvelopeNamespace && c.Name() == QStringLiteral("Body")) return c.FirstChild();
  std::abort();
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
  CompareReaders(reply);
  try {
    ScreenServerReply(QString::fromUtf8(reply));
  } catch (const EQivoServerException&) {
  }
  try {
    const TSoapNode response = ReadSoapBody(reply);
    if (const std::optional<TPlainXmlDocument> document = ReadPlainXml(reply, {})) {
      TPlainXmlElement result = BodyElement(*document).FirstChild();
      for (const TSoapNode& fromTree : response.children) {
        CompareMessages<VerificationProxyResponse>(result, fromTree);
        CompareMessages<SharedSecretAuthenticationResponse>(result, fromTree);
        CompareMessages<prefill::PrefillProxyResponse>(result, fromTree);
        result = result.NextSibling();
      }
      if (result) std::abort();
    }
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
  return 0;
}
