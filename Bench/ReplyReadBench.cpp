// The service replies read as the program reads them once they have arrived: the reply's bytes
// through the reader into the message (ReadSoapResult, then the message's members).
//   ReadInterestReply    a pre-fill reply of 1,000, 10,000 and 27,000 interest records (27,000
//                        is near the 16 MB cap on a reply); linear by the complexity report
//   ReadManyAttributes   a reply whose one element carries attributes up to the reply's size
//                        (1 MB to 16 MB): refused, in time linear in the reply's size
//   ReadReplyShape       replies of the size cap (16 MB) shaped to cost the reader the most, read
//                        (or refused) through the reader into the pre-fill message and taken in
//                        (TakeInReply), as a download takes its reply in: elements of four bytes
//                        (refused at the count of elements), as many elements as the reader takes,
//                        as many empty records of the message's largest list, elements nested as
//                        deep as it takes and then side by side (past and at the count), elements of
//                        32 attributes each (refused at the count of attributes in all), the
//                        namespace declarations the reader takes then elements of the first, a quoted
//                        value never closed, start tags whose quotes are never closed, one text of
//                        references and one value of references; the counter `refused` tells which
//   ReadDeepKeptDocument the documents a return file keeps, nested 8,000, 30,000 and 100,000 levels
//                        deep: the pre-fill configuration's copy and a stored download, refused
//                        in time linear in their size
// Goal: a reply of the sizes returns have read well under 0.1 s, one at the cap under 1 s of
// processor time, whatever it is made of.

#include "Support/InterestReply.h"

#include "PrefillWireFormat.h"

#include "FieldStore.h"
#include "PrefillConfiguration.h"
#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "SoapKit.h"
#include "SourcePaths.h"
#include "StoredDownload.h"
#include "XMLResources.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>
#include <QHash>

#include <limits>

namespace {

void ReadInterestReply(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QByteArray reply = OfficeInterestReply(count);
  for (auto _ : state) {
    const auto response =
        ReadSoapResult(reply, ServiceNamespace(), QStringLiteral("GetITRData")).Read<prefill::PrefillProxyResponse>();
    if (static_cast<int>(response.ITRResponse->ITRData->BankInterest->size()) != count)
      state.SkipWithError("records lost");
  }
  state.counters["reply MB"] = static_cast<double>(reply.size()) / (1024.0 * 1024.0);
  state.SetComplexityN(count);
}
BENCHMARK(ReadInterestReply)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(27000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A reply of `bytes` bytes whose result element carries as many attributes as fit.
QByteArray ManyAttributesReply(qint64 bytes) {
  const QString ns = ServiceNamespace();
  QByteArray reply = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"" +
                     kSoapEnvelopeNamespace.toUtf8() + "\"><soap:Body><GetITRDataResponse xmlns=\"" + ns.toUtf8() +
                     "\"><GetITRDataResult";
  const QByteArray end = "/></GetITRDataResponse></soap:Body></soap:Envelope>";
  for (int n = 0; reply.size() + 16 + end.size() < bytes; ++n) reply += " a" + QByteArray::number(n) + "=\"1\"";
  return reply + end;
}

void ReadManyAttributes(benchmark::State& state) {
  const QByteArray reply = ManyAttributesReply(state.range(0));
  for (auto _ : state) {
    try {
      ReadSoapResult(reply, ServiceNamespace(), QStringLiteral("GetITRData"));
      state.SkipWithError("read");
    } catch (const ESoapReadError&) {
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadManyAttributes)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// ---- replies shaped to cost the most at the reply size limit ------------------------------------

// A GetITRData reply whose result element holds `inner` (written as it stands) before its own
// elements: the program's reader and message reading meet it as they meet the office's reply.
QByteArray ReplyHolding(const QByteArray& inner) {
  const QString ns = ServiceNamespace();
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"" + kSoapEnvelopeNamespace.toUtf8() +
         "\"><soap:Body><GetITRDataResponse xmlns=\"" + ns.toUtf8() + "\"><GetITRDataResult>" + inner +
         "<ErrorCode>0</ErrorCode></GetITRDataResult></GetITRDataResponse></soap:Body></soap:Envelope>";
}

// `unit` repeated to fill the reply to the size cap, between `head` and `tail`.
QByteArray Filled(const QByteArray& head, const QByteArray& unit, const QByteArray& tail, qint64 cap) {
  const qint64 room = cap - ReplyHolding(head + tail).size();
  return ReplyHolding(head + unit.repeated(room / unit.size()) + tail);
}

struct TReplyShape {
  const char* name;
  QByteArray (*make)(qint64 cap);
};
const TReplyShape kReplyShapes[] = {
    // Elements of four bytes to the cap: refused at the reader's count of elements.
    {"small_elements", [](qint64 cap) { return Filled({}, "<a/>", {}, cap); }},
    // As many elements as the reader takes, long enough to fill the cap.
    {"elements_at_count",
     [](qint64 cap) {
       const qint64 each = cap / (TXmlReadLimits{}.maxElements - 100);
       return ReplyHolding(("<" + QByteArray(each - 3, 'a') + "/>").repeated(TXmlReadLimits{}.maxElements - 100));
     }},
    // Empty records of the largest list of the message, as many as the reader takes.
    {"empty_records",
     [](qint64 cap) {
       return ReplyHolding("<ITRResponse><ITRData><BankInterest>" +
                           QByteArray("<BankInterestType/>").repeated(cap / 19 - 100) +
                           "</BankInterest></ITRData></ITRResponse>");
     }},
    // Elements nested as deep as the reader takes, then small elements side by side in the innermost.
    {"deep_then_wide",
     [](qint64 cap) { return Filled(QByteArray("<d>").repeated(59), "<a/>", QByteArray("</d>").repeated(59), cap); }},
    {"deep_then_wide_at_count",
     [](qint64 cap) {
       const qint64 each = cap / (TXmlReadLimits{}.maxElements - 200);
       return ReplyHolding(QByteArray("<d>").repeated(59) +
                           ("<" + QByteArray(each - 3, 'a') + "/>").repeated(TXmlReadLimits{}.maxElements - 200) +
                           QByteArray("</d>").repeated(59));
     }},
    // Elements of 32 attributes each.
    {"attributes_32",
     [](qint64 cap) {
       QByteArray element = "<e";
       for (int i = 0; i < 32; ++i) element += " a" + QByteArray::number(i) + "=\"1\"";
       return Filled({}, element + "/>", {}, cap);
     }},
    // As many attributes as the reader takes in all, 32 to an element, then a text to the cap.
    {"attributes_at_count",
     [](qint64 cap) {
       QByteArray element = "<e";
       for (int i = 0; i < 32; ++i) element += " a" + QByteArray::number(i) + "=\"1\"";
       return Filled((element + "/>").repeated(3100) + "<t>", "x", "</t>", cap);  // 99,200 of 100,000
     }},
    // As many namespace declarations in scope as the reader takes beside the envelope's two, on two
    // levels, then elements named by the prefix declared first, to the count of elements.
    {"namespaces_then_elements",
     [](qint64 cap) {
       QByteArray outer = "<n", inner = "<m";
       for (int i = 0; i < (TXmlReadLimits{}.maxNamespaceDeclarationsInScope - 2) / 2; ++i) {
         outer += " xmlns:p" + QByteArray::number(i) + "=\"urn:" + QByteArray::number(i) + "\"";
         inner += " xmlns:q" + QByteArray::number(i) + "=\"urn:q" + QByteArray::number(i) + "\"";
       }
       const qint64 each = cap / (TXmlReadLimits{}.maxElements - 100);
       return ReplyHolding(outer + ">" + inner + ">" +
                           ("<p0:" + QByteArray(each - 6, 'a') + "/>").repeated(TXmlReadLimits{}.maxElements - 100) +
                           "</m></n>");
     }},
    // A quoted value that is never closed, to the cap.
    {"unclosed_quote", [](qint64 cap) { return Filled("<e a=\"", "x", {}, cap); }},
    // Start tags whose quotes are never closed, side by side.
    {"unclosed_quotes", [](qint64 cap) { return Filled({}, "<e a=\"1>", {}, cap); }},
    // A text, and a value, of references to the cap: the stream reader's dearest characters.
    {"text_references", [](qint64 cap) { return Filled("<e>", "&amp;", "</e>", cap); }},
    {"value_references", [](qint64 cap) { return Filled("<e a=\"", "&lt;", "\"/>", cap); }},
};

void ReadReplyShape(benchmark::State& state) {
  const TReplyShape& shape = kReplyShapes[state.range(0)];
  state.SetLabel(shape.name);
  const QByteArray reply = shape.make(16 * 1024 * 1024);
  bool refused = false;
  for (auto _ : state) {
    try {
      auto response =
          ReadSoapResult(reply, ServiceNamespace(), QStringLiteral("GetITRData")).Read<prefill::PrefillProxyResponse>();
      TakeInReply(response);
      benchmark::DoNotOptimize(response);
    } catch (const std::exception&) {
      refused = true;
    }
  }
  state.counters["refused"] = refused;
  state.counters["reply MB"] = static_cast<double>(reply.size()) / (1024.0 * 1024.0);
}
BENCHMARK(ReadReplyShape)->DenseRange(0, std::size(kReplyShapes) - 1)->Unit(benchmark::kMillisecond);

// The same replies read into what the message is then read from, each way:
//   way 0  the reader alone: every token read, nothing kept (what no way can go below)
//   way 1  a tree of nodes, each node holding its children in a vector of its own and each distinct
//          name held once (the plain way)
//   way 2  the program's document (ReadSoapDocument)
//   way 3  the program's document without the count of attributes in all
TSoapNode ReadIntoNodes(const QByteArray& xml) {
  TSoapNode root;
  TBoundedXmlReader reader(xml);
  std::vector<TSoapNode*> open;
  QHash<QString, QString> names;
  const auto shared = [&names](QStringView name) {
    const auto it = names.constFind(QString::fromRawData(name.data(), name.size()));
    return it != names.cend() ? *it : *names.insert(name.toString(), name.toString());
  };
  while (!reader.AtEnd()) {
    switch (reader.ReadNext()) {
      case QXmlStreamReader::StartElement: {
        TSoapNode* node = open.empty() ? &root : &open.back()->children.emplace_back();
        node->ns = shared(reader.Xml().namespaceUri());
        node->name = shared(reader.Xml().name());
        open.push_back(node);
        break;
      }
      case QXmlStreamReader::EndElement: open.pop_back(); break;
      case QXmlStreamReader::Characters:
        if (!open.empty()) open.back()->text += reader.Xml().text();
        break;
      default: break;
    }
  }
  if (reader.Xml().hasError()) throw ESoapReadError(reader.NotWellFormedReason());
  return root;
}

void ReadReplyShapeWays(benchmark::State& state) {
  const TReplyShape& shape = kReplyShapes[state.range(0)];
  const int way = static_cast<int>(state.range(1));
  state.SetLabel(shape.name);
  const QByteArray reply = shape.make(16 * 1024 * 1024);
  TSoapReadLimits limits;
  if (way == 3) limits.maxAttributesInAll = std::numeric_limits<int>::max();
  bool refused = false;
  for (auto _ : state) {
    try {
      if (way == 0) {
        TBoundedXmlReader reader(reply);
        while (!reader.AtEnd()) reader.ReadNext();
        refused = reader.Xml().hasError();
      } else if (way == 1) {
        benchmark::DoNotOptimize(ReadIntoNodes(reply));
      } else {
        benchmark::DoNotOptimize(ReadSoapDocument(reply, limits));
      }
    } catch (const std::exception&) {
      refused = true;
    }
  }
  state.counters["refused"] = refused;
}
BENCHMARK(ReadReplyShapeWays)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kReplyShapes) - 1, 1), {0, 1, 2, 3}})
    ->ArgNames({"shape", "way"})
    ->Unit(benchmark::kMillisecond);

void ReadDeepKeptDocument(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const QString text = QStringLiteral("<PrefillConfig><Prefill/><InformationOnly>") +
                       QStringLiteral("<d>").repeated(depth) + QStringLiteral("</d>").repeated(depth) +
                       QStringLiteral("</InformationOnly></PrefillConfig>");
  CreateFieldStore();
  for (auto _ : state) {
    try {
      TQivoXMLResource config(text, false);
      state.SkipWithError("read");
    } catch (const EQivoXMLResourceError&) {
    }
    // The part is read again: the reader's last text is another.
    SetFieldLst(2406, {QStringLiteral("<Root/>")});
    (void)TStoredDownload(2406);
    SetFieldLst(2406, {text});
    try {
      const TStoredDownload stored(2406);
      state.SkipWithError("read");
    } catch (const EStoredDownloadRefused&) {
    }
  }
  state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
  state.SetComplexityN(depth);
}
BENCHMARK(ReadDeepKeptDocument)
    ->Arg(8000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();
  QCoreApplication app(argc, argv);
  ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
