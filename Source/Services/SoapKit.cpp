#include "SoapKit.h"

#include "uQivoHTTP.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

const QString kXsdNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// XML 1.0 cannot hold most control characters, even escaped: they are left out.
QString XmlSafe(const QString& text) {
  const auto unsafe = [](QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF;
  };
  if (std::none_of(text.cbegin(), text.cend(), unsafe)) return text;
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) continue;
    if (u == 0xFFFE || u == 0xFFFF) continue;
    out += c;
  }
  return out;
}

[[noreturn]] void Refuse() { throw ESoapReadError(); }

// The names and namespaces of a document repeat: each distinct one is held once and shared by
// every node that carries it.
class TNameTable {
 public:
  QString Get(QStringView text) {
    const size_t key = qHash(text);
    const auto it = FNames.constFind(key);
    if (it != FNames.cend() && *it == text) return *it;
    QString name = text.toString();
    FNames.insert(key, name);
    return name;
  }
  // Namespaces change seldom from one element to the next.
  QString Namespace(QStringView uri) {
    if (uri != FLastNamespace) FLastNamespace = Get(uri);
    return FLastNamespace;
  }

 private:
  QHash<size_t, QString> FNames;
  QString FLastNamespace;
};

}  // namespace

const QString& SoapElementName(const char* name) {
  thread_local std::unordered_map<const char*, QString> names;
  QString& text = names[name];
  if (text.isNull()) text = QString::fromLatin1(name);
  return text;
}

QString XsdDateTimeText(const QDateTime& value) {
  const QDateTime local = value.isValid() ? value : QDateTime(QDate(1899, 12, 29), QTime(0, 0));
  const int offset = local.offsetFromUtc();
  const QDate date = local.date();
  const QTime time = local.time();
  // "yyyy-MM-ddTHH:mm:ss+hh:mm", written digit by digit: a download writes some thousands of them.
  if (date.year() < 1000 || date.year() > 9999) {
    const QString zone = QStringLiteral("%1%2:%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zone;
  }
  char16_t text[25];
  const auto put = [&text](int at, int number, int width) {
    for (int i = width - 1; i >= 0; --i, number /= 10) text[at + i] = static_cast<char16_t>(u'0' + number % 10);
  };
  put(0, date.year(), 4);
  text[4] = u'-';
  put(5, date.month(), 2);
  text[7] = u'-';
  put(8, date.day(), 2);
  text[10] = u'T';
  put(11, time.hour(), 2);
  text[13] = u':';
  put(14, time.minute(), 2);
  text[16] = u':';
  put(17, time.second(), 2);
  text[19] = offset < 0 ? u'-' : u'+';
  put(20, std::abs(offset) / 3600, 2);
  text[22] = u':';
  put(23, std::abs(offset) % 3600 / 60, 2);
  return QString(reinterpret_cast<const QChar*>(text), 25);
}

// ---- writing ---------------------------------------------------------------------------------

// The writer writes what Qt's XML stream writer writes for these few kinds of node, byte for
// byte, without its general bookkeeping: a download of some hundred kilobytes is written twice
// into the return while the user waits.

TSoapWriter::TSoapWriter() = default;

TSoapWriter::TSoapWriter(QString* text) : FText(text) {}

void TSoapWriter::Declaration() { Out().append(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")); }

void TSoapWriter::CloseStartTag() {
  if (!FInStartTag) return;
  Out().append(QLatin1Char('>'));
  FInStartTag = false;
}

void TSoapWriter::CloseElement() {
  if (FTags.empty()) return;
  QString& out = Out();
  if (FInStartTag) {
    out.append(QLatin1String("/>"));
    FInStartTag = false;
  } else {
    out.append(QLatin1String("</"));
    out.append(FTags.back());
    out.append(QLatin1Char('>'));
  }
  FTags.pop_back();
}

void TSoapWriter::Escaped(const QString& text) {
  QString& out = Out();
  const bool ascii = FText != nullptr;
  const QChar* begin = text.constData();
  const QChar* const end = begin + text.size();
  for (const QChar* p = begin; p != end; ++p) {
    const char16_t u = p->unicode();
    QLatin1String entity;
    switch (u) {
      case u'<': entity = QLatin1String("&lt;"); break;
      case u'>': entity = QLatin1String("&gt;"); break;
      case u'&': entity = QLatin1String("&amp;"); break;
      case u'"': entity = QLatin1String("&quot;"); break;
      default:
        if (!ascii || (u < 0x80 && u != u'\n' && u != u'\r')) continue;
    }
    out.append(begin, p - begin);
    begin = p + 1;
    if (entity.size()) {
      out.append(entity);
    } else if (p->isHighSurrogate() && p + 1 != end && p[1].isLowSurrogate()) {
      out.append(QLatin1String("&#"));
      out.append(QString::number(QChar::surrogateToUcs4(*p, p[1])));  // one reference for the pair
      out.append(QLatin1Char(';'));
      begin = ++p + 1;
    } else if (!p->isSurrogate()) {
      out.append(QLatin1String("&#"));
      out.append(QString::number(u));
      out.append(QLatin1Char(';'));
    }
  }
  out.append(begin, end - begin);
}

void TSoapWriter::BeginOperation(const QString& ns, const QString& name) {
  Declaration();
  QString& out = Out();
  out.append(QLatin1String("<soap:Envelope xmlns:soap=\""));
  out.append(kSoapEnvelopeNamespace);
  out.append(QLatin1String("\" xmlns:xsi=\""));
  out.append(kXsiNamespace);
  out.append(QLatin1String("\" xmlns:xsd=\""));
  out.append(kXsdNamespace);
  out.append(QLatin1String("\"><soap:Body"));
  FTags = {QStringLiteral("soap:Envelope"), QStringLiteral("soap:Body")};
  FInStartTag = true;
  FEnvelopeDepth = 2;
  Begin(ns, name);
}

void TSoapWriter::BeginDocument(const QString& ns, const QString& name,
                                const std::vector<std::pair<QString, QString>>& prefixes) {
  Declaration();
  Begin(ns, name);
  QString& out = Out();
  for (const auto& [uri, prefix] : prefixes) {
    out.append(QLatin1String(" xmlns:"));
    out.append(prefix);
    out.append(QLatin1String("=\""));
    out.append(uri);
    out.append(QLatin1Char('"'));
  }
}

void TSoapWriter::StartElement(const QString& ns, const QString& name) {
  CloseStartTag();
  QString& out = Out();
  out.append(QLatin1Char('<'));
  out.append(name);
  FTags.push_back(name);
  FInStartTag = true;
  if (CurrentNamespace() != ns) {
    out.append(QLatin1String(" xmlns=\""));
    out.append(ns);
    out.append(QLatin1Char('"'));
  }
}

void TSoapWriter::Begin(const QString& name) { Begin(CurrentNamespace(), name); }

void TSoapWriter::Begin(const QString& ns, const QString& name) {
  StartElement(ns, name);
  FNamespaces.push_back(ns);
}

void TSoapWriter::End() {
  if (FNamespaces.empty()) return;
  CloseElement();
  FNamespaces.pop_back();
}

void TSoapWriter::Text(const QString& ns, const QString& name, const QString& value) {
  StartElement(ns, name);
  CloseStartTag();  // an empty text still has its end tag
  Escaped(XmlSafe(value));
  CloseElement();
}

void TSoapWriter::DateTime(const QString& ns, const QString& name, const QDateTime& value) {
  Text(ns, name, XsdDateTimeText(value));
}

void TSoapWriter::Nil(const QString& ns, const QString& name) {
  StartElement(ns, name);
  QString& out = Out();
  if (FEnvelopeDepth == 0) {  // outside an envelope the prefix is declared where it is used
    out.append(QLatin1String(" xmlns:xsi=\""));
    out.append(kXsiNamespace);
    out.append(QLatin1Char('"'));
  }
  out.append(QLatin1String(" xsi:nil=\"true\""));
  CloseElement();
}

QByteArray TSoapWriter::Finish() {
  while (!FNamespaces.empty()) End();
  while (!FTags.empty()) CloseElement();
  FEnvelopeDepth = 0;
  if (FText) return {};
  FBuffer.append(QLatin1Char('\n'));
  return FBuffer.toUtf8();
}

QByteArray TSoapWriter::Fault(const QString& faultCode, const QString& faultString) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument();
  w.writeNamespace(kSoapEnvelopeNamespace, QStringLiteral("soap"));
  w.writeStartElement(kSoapEnvelopeNamespace, QStringLiteral("Envelope"));
  w.writeStartElement(kSoapEnvelopeNamespace, QStringLiteral("Body"));
  w.writeStartElement(kSoapEnvelopeNamespace, QStringLiteral("Fault"));
  w.writeTextElement(QStringLiteral("faultcode"), XmlSafe(faultCode));
  w.writeTextElement(QStringLiteral("faultstring"), XmlSafe(faultString));
  w.writeEndDocument();
  return out;
}

// ---- reading ---------------------------------------------------------------------------------

const TSoapNode* TSoapNode::Child(const QString& childNs, QAnyStringView childName) const {
  for (const TSoapNode& c : children)
    if (c.name == childName && c.ns == childNs) return &c;
  return nullptr;
}

std::vector<const TSoapNode*> TSoapNode::Children(const QString& childNs, QAnyStringView childName) const {
  std::vector<const TSoapNode*> out;
  for (const TSoapNode& c : children)
    if (c.name == childName && c.ns == childNs) out.push_back(&c);
  return out;
}

std::optional<QString> TSoapNode::OptionalText(const QString& childNs, QAnyStringView childName) const {
  const TSoapNode* c = Child(childNs, childName);
  if (!c || c->nil) return std::nullopt;
  return c->text;
}

qint64 TSoapNode::Int(const QString& childNs, QAnyStringView childName, qint64 absent) const {
  const std::optional<QString> t = OptionalText(childNs, childName);
  if (!t) return absent;
  bool ok = false;
  const qint64 v = t->trimmed().toLongLong(&ok);
  if (!ok) Refuse();
  return v;
}

bool TSoapNode::Bool(const QString& childNs, QAnyStringView childName, bool absent) const {
  const std::optional<QString> t = OptionalText(childNs, childName);
  if (!t) return absent;
  const QString v = t->trimmed();
  if (v == QStringLiteral("true") || v == QStringLiteral("1")) return true;
  if (v == QStringLiteral("false") || v == QStringLiteral("0")) return false;
  Refuse();
}

std::optional<QDateTime> TSoapNode::DateTime(const QString& childNs, QAnyStringView childName) const {
  const std::optional<QString> t = OptionalText(childNs, childName);
  if (!t) return std::nullopt;
  QDateTime v = QDateTime::fromString(t->trimmed(), Qt::ISODateWithMs);
  if (!v.isValid()) Refuse();
  return v;
}

void TSoapReadVisitor::operator()(const char* name, int& v) {
  const qint64 n = N.Int(Ns, QLatin1String(name));
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) Refuse();
  v = static_cast<int>(n);
}

void TSoapReadVisitor::operator()(const char* name, quint32& v) {
  const qint64 n = N.Int(Ns, QLatin1String(name));
  if (n < 0 || n > std::numeric_limits<quint32>::max()) Refuse();
  v = static_cast<quint32>(n);
}

void TSoapReadVisitor::operator()(const char* name, TXSDecimal& v) {
  static const QRegularExpression kDecimal(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
  const std::optional<QString> t = N.OptionalText(Ns, QLatin1String(name));
  if (!t) {
    v.text.clear();
    return;
  }
  if (!kDecimal.match(*t).hasMatch()) Refuse();
  v.text = t->trimmed();
}

TSoapNode ReadXmlDocument(const QByteArray& xml, const TSoapReadLimits& limits) {
  if (xml.size() > limits.maxBytes) Refuse();
  QXmlStreamReader reader(xml);
  reader.setNamespaceProcessing(true);
  TSoapNode root;
  bool haveRoot = false;
  std::vector<TSoapNode*> open;
  int elements = 0;
  TNameTable names;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD:
      case QXmlStreamReader::EntityReference: Refuse();
      case QXmlStreamReader::StartElement: {
        if (++elements > limits.maxElements || static_cast<int>(open.size()) >= limits.maxDepth) Refuse();
        TSoapNode* node;
        if (open.empty()) {
          if (haveRoot) Refuse();
          haveRoot = true;
          node = &root;
        } else {
          open.back()->children.emplace_back();
          node = &open.back()->children.back();
        }
        node->ns = names.Namespace(reader.namespaceUri());
        node->name = names.Get(reader.name());
        const QStringView nil = reader.attributes().value(kXsiNamespace, QStringLiteral("nil"));
        node->nil = nil == QStringLiteral("true") || nil == QStringLiteral("1");
        open.push_back(node);
        break;
      }
      case QXmlStreamReader::EndElement:
        if (open.empty()) Refuse();
        open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        if (!open.empty()) open.back()->text += reader.text();
        break;
      default: break;
    }
  }
  if (reader.hasError() || !haveRoot || !open.empty()) Refuse();
  return root;
}

TSoapNode ReadSoapBody(const QByteArray& xml, const TSoapReadLimits& limits) {
  TSoapNode envelope = ReadXmlDocument(xml, limits);
  if (envelope.ns != kSoapEnvelopeNamespace || envelope.name != QStringLiteral("Envelope")) Refuse();
  TSoapNode* body = nullptr;
  for (TSoapNode& c : envelope.children)
    if (c.ns == kSoapEnvelopeNamespace && c.name == QStringLiteral("Body")) {
      body = &c;
      break;
    }
  if (!body || body->children.empty()) Refuse();
  TSoapNode& first = body->children.front();
  if (first.ns == kSoapEnvelopeNamespace && first.name == QStringLiteral("Fault"))
    throw ESoapFault(first.Text(QString(), QStringLiteral("faultcode")).trimmed(),
                     first.Text(QString(), QStringLiteral("faultstring")).trimmed());
  return std::move(first);
}

TSoapNode InvokeSoapOperation(THTTPReqResp& transport, const QString& ns, const QString& operation,
                              const std::function<void(TSoapWriter&)>& writeRequest) {
  TSoapWriter writer;
  writer.BeginOperation(ns, operation);
  writeRequest(writer);
  const QByteArray request = writer.Finish();
  transport.SetSoapAction(ns + operation);
  const QByteArray reply = transport.Execute(request);
  TSoapNode response;
  try {
    response = ReadSoapBody(reply);
  } catch (const ESoapReadError&) {
    // An error status whose page is not a SOAP envelope: the status is what went wrong.
    if (transport.ReplyStatus() >= 400) throw ENetworkError(transport.ErrorText());
    throw;
  }
  if (transport.ReplyStatus() >= 400) throw ENetworkError(transport.ErrorText());
  const QString responseName = operation + QStringLiteral("Response");
  const QString resultName = operation + QStringLiteral("Result");
  if (response.ns != ns || response.name != responseName)
    throw EQivoServerException(1005, QStringLiteral("Missing reply"));
  for (TSoapNode& c : response.children)
    if (c.ns == ns && c.name == resultName) return std::move(c);
  throw EQivoServerException(1005, QStringLiteral("Missing reply"));
}
