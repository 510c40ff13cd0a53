#include "SoapKit.h"

#include "HttpsClient.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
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

[[noreturn]] void Refuse(const QString& reason) { throw ESoapReadError(reason); }

}  // namespace

ESoapReadError::ESoapReadError(const QString& reason, const QString& element)
    : std::runtime_error(
          (element.isEmpty()
               ? QStringLiteral("The reply cannot be read: %1.").arg(reason)
               : QStringLiteral("The reply cannot be read: its element %1 holds %2.").arg(element, reason))
              .toStdString()),
      Reason(reason),
      Element(element) {}

ESoapReadError ESoapReadError::Within(QLatin1StringView name) const {
  return ESoapReadError(Reason, Element.isEmpty() ? QString(name) : name + QLatin1Char('/') + Element);
}

const QString& SoapElementName(const char* name) {
  thread_local std::unordered_map<const char*, QString> names;
  // The names last asked for, by their address: a message of 10,000 records asks some 200,000
  // times for a few dozen names.
  thread_local std::array<std::pair<const char*, const QString*>, 256> recent{};
  auto& slot = recent[(reinterpret_cast<std::uintptr_t>(name) >> 3) % recent.size()];
  if (slot.first == name) return *slot.second;
  QString& text = names[name];  // a node's text stays where it is as the map grows
  if (text.isNull()) text = QString::fromLatin1(name);
  slot = {name, &text};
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

void TSoapWriter::TBuffer::Grow(size_t more) {
  const size_t used = size();
  const size_t room = std::max({used + more, 2 * static_cast<size_t>(End - Begin), size_t{256}});
  // A string of exactly that room (a string's own growth would round it up to a power of two,
  // which kept megabytes more than written with the stored text), reallocated in place where the
  // allocator can: a stored download of megabytes is then not copied as it grows.
  Text.reserve(static_cast<qsizetype>(room));
  Text.resize(static_cast<qsizetype>(room));
  Begin = reinterpret_cast<char16_t*>(Text.data());
  At = Begin + used;
  End = Begin + Text.size();
}

QString TSoapWriter::TBuffer::Take() {
  // The room beyond the text is given back (shrunk in place): a stored download is kept for as
  // long as the return holds it.
  Text.truncate(static_cast<qsizetype>(size()));
  Text.squeeze();
  QString text = std::move(Text);
  Text = QString();
  Begin = At = End = nullptr;
  return text;
}

TSoapWriter::TSoapWriter(QString* text) : FText(text) {}

void TSoapWriter::Declaration() { Put(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }

void TSoapWriter::CloseStartTag() {
  if (!FInStartTag) return;
  FOut.push_back(u'>');
  FInStartTag = false;
  if (FSpanDepth && FTags.size() == FSpanDepth) FContent.begin = static_cast<qsizetype>(FOut.size());
}

void TSoapWriter::CloseElement() {
  if (FTags.empty()) return;
  if (FSpanDepth && FTags.size() == FSpanDepth) {  // the element whose children were marked
    const qsizetype at = static_cast<qsizetype>(FOut.size());
    if (FInStartTag) FContent.begin = at;
    FContent.end = at;
    FContent.elements = FElements - FContent.elements;
    FSpanDepth = 0;
  }
  if (FInStartTag) {
    Put(u"/>");
    FInStartTag = false;
  } else {
    Put(u"</");
    Put(FTags.back());
    FOut.push_back(u'>');
  }
  if (FSpanDepth && FTags.size() == FSpanDepth + 1) {
    TSpan& span = FSpans.back();
    span.end = static_cast<qsizetype>(FOut.size());
    span.elements = FElements - span.elements;
  }
  FTags.pop_back();
}

namespace {
// XML 1.0 cannot hold these, even as references.
bool IsXmlUnsafe(char16_t u) { return (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF; }

// The ASCII characters written as they stand in every text: the printable ones but the four the
// writer escapes.
constexpr auto kPlainAsciiText = [] {
  std::array<bool, 128> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '<' && c != '>' && c != '&' && c != '"';
  return plain;
}();

template <class Out>
void PutNumber(Out& out, uint number) {
  char16_t digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + number % 10);
    number /= 10;
  } while (number);
  while (n) out.push_back(digits[--n]);
}
}  // namespace

void TSoapWriter::Escaped(const QString& text) {
  const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
  const char16_t* const end = p + text.size();
  // A character left out can bring two halves of a pair together: they are one character then.
  const auto nextKept = [end](const char16_t* q) {
    while (q != end && IsXmlUnsafe(*q)) ++q;
    return q;
  };
  const bool ascii = FText != nullptr;
  const char16_t* begin = p;  // the plain run not yet written
  for (; p != end; ++p) {
    const char16_t u = *p;
    if (u < 0x80 && kPlainAsciiText[u]) continue;  // nearly every character of a value
    std::u16string_view entity;
    switch (u) {
      case u'<': entity = u"&lt;"; break;
      case u'>': entity = u"&gt;"; break;
      case u'&': entity = u"&amp;"; break;
      case u'"': entity = u"&quot;"; break;
      default:
        if (IsXmlUnsafe(u)) break;
        if (!ascii || (u < 0x80 && u != u'\n' && u != u'\r')) continue;
    }
    FOut.append(begin, static_cast<size_t>(p - begin));
    begin = p + 1;
    if (!entity.empty()) {
      FOut.append(entity);
    } else if (IsXmlUnsafe(u)) {
      // left out
    } else if (QChar::isHighSurrogate(u)) {
      const char16_t* low = nextKept(p + 1);
      if (low != end && QChar::isLowSurrogate(*low)) {  // one reference for the pair
        Put(u"&#");
        PutNumber(FOut, QChar::surrogateToUcs4(u, *low));
        FOut.push_back(u';');
        p = low;
        begin = p + 1;
      }
    } else if (!QChar::isSurrogate(u)) {
      Put(u"&#");
      PutNumber(FOut, u);
      FOut.push_back(u';');
    }
  }
  FOut.append(begin, static_cast<size_t>(end - begin));
}

void TSoapWriter::BeginOperation(const QString& ns, const QString& name) {
  Declaration();
  Put(u"<soap:Envelope xmlns:soap=\"");
  Put(kSoapEnvelopeNamespace);
  Put(u"\" xmlns:xsi=\"");
  Put(kXsiNamespace);
  Put(u"\" xmlns:xsd=\"");
  Put(kXsdNamespace);
  Put(u"\"><soap:Body");
  FTags = {QStringLiteral("soap:Envelope"), QStringLiteral("soap:Body")};
  FElements += 2;
  FMaxDepth = std::max(FMaxDepth, 2);
  FInStartTag = true;
  FEnvelopeDepth = 2;
  Begin(ns, name);
}

void TSoapWriter::BeginDocument(const QString& ns, const QString& name,
                                const std::vector<std::pair<QString, QString>>& prefixes) {
  Declaration();
  Begin(ns, name);
  for (const auto& [uri, prefix] : prefixes) {
    Put(u" xmlns:");
    Put(prefix);
    Put(u"=\"");
    Put(uri);
    FOut.push_back(u'"');
  }
}

namespace {
// Two texts that are the same; one shared text (a namespace handed down from element to element)
// is not compared character by character.
bool SameText(const QString& a, const QString& b) {
  return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}
}  // namespace

void TSoapWriter::DeclareNamespace(const QString& ns) {
  if (FNamespaces.empty() ? !ns.isEmpty() : !SameText(FNamespaces.back(), ns)) {
    Put(u" xmlns=\"");
    Put(ns);
    FOut.push_back(u'"');
  }
}

void TSoapWriter::ReachDepth(int depth) {
  FMaxDepth = std::max(FMaxDepth, depth);
  if (!FSpanDepth) return;
  const int inside = depth - static_cast<int>(FSpanDepth);  // those directly inside at 1
  FContent.depth = std::max(FContent.depth, inside);
  FSpans.back().depth = std::max(FSpans.back().depth, inside);
}

void TSoapWriter::OpenTag(const QString& ns, const QString& name, int depth) {
  FOut.push_back(u'<');
  Put(name);
  ++FElements;
  ReachDepth(depth);
  DeclareNamespace(ns);
}

void TSoapWriter::StartElement(const QString& ns, const QString& name) {
  CloseStartTag();
  if (FSpanDepth && FTags.size() == FSpanDepth)
    FSpans.push_back({name, static_cast<qsizetype>(FOut.size()), 0, FElements, 0});
  OpenTag(ns, name, static_cast<int>(FTags.size()) + 1);
  FTags.push_back(name);
  FInStartTag = true;
}

void TSoapWriter::MarkSpans() {
  FSpanDepth = FTags.size();
  FSpans.clear();
  FContent = {static_cast<qsizetype>(FOut.size()), static_cast<qsizetype>(FOut.size()), FElements, 0};
}

void TSoapWriter::Prewritten(const QString& ns, const QString& name, QStringView content, int elements, int depth) {
  StartElement(ns, name);
  const int at = static_cast<int>(FTags.size());
  if (!content.isEmpty()) {
    CloseStartTag();
    // Room for the content at once, with some over for what follows it: a download's content is
    // megabytes, and doubling the text to take it in would copy what was written so far again.
    FOut.reserve(FOut.size() + static_cast<size_t>(content.size() + content.size() / 16) + 4096);
    FOut.append(reinterpret_cast<const char16_t*>(content.utf16()), static_cast<size_t>(content.size()));
  }
  FElements += elements;
  ReachDepth(at + depth);
  CloseElement();
}

void TSoapWriter::WriteMember(const QString& ns, const char* name) {
  Prewritten(ns, SoapElementName(name), FMemberContent, FMemberElements, FMemberDepth);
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
  if (FSpanDepth && FTags.size() == FSpanDepth) {  // an element marked as a span
    StartElement(ns, name);
    CloseStartTag();  // an empty text still has its end tag
    Escaped(value);
    CloseElement();
    return;
  }
  // What StartElement, CloseStartTag, Escaped and CloseElement write, without the element's tag
  // kept on the stack of open ones.
  CloseStartTag();
  OpenTag(ns, name, static_cast<int>(FTags.size()) + 1);
  FOut.push_back(u'>');
  Escaped(value);
  Put(u"</");
  Put(name);
  FOut.push_back(u'>');
}

void TSoapWriter::DateTime(const QString& ns, const QString& name, const QDateTime& value) {
  Text(ns, name, XsdDateTimeText(value));
}

void TSoapWriter::Nil(const QString& ns, const QString& name) {
  StartElement(ns, name);
  if (FEnvelopeDepth == 0) {  // outside an envelope the prefix is declared where it is used
    Put(u" xmlns:xsi=\"");
    Put(kXsiNamespace);
    FOut.push_back(u'"');
  }
  Put(u" xsi:nil=\"true\"");
  CloseElement();
}

QByteArray TSoapWriter::Finish() {
  while (!FNamespaces.empty()) End();
  while (!FTags.empty()) CloseElement();
  FEnvelopeDepth = 0;
  if (FText) {
    if (FOut.size() == 0) return {};
    if (FText->isEmpty())
      *FText = FOut.Take();  // handed over, not copied
    else
      FText->append(FOut.Take());
    return {};
  }
  FOut.push_back(u'\n');
  const QByteArray utf8 = QStringView(FOut.data(), static_cast<qsizetype>(FOut.size())).toUtf8();
  FOut.Take();
  return utf8;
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

namespace {
// Whether a node has that namespace and local name; a name of another length is passed over
// without comparing its characters.
template <class V>
bool IsNamed(const TSoapNode& node, const QString& ns, V name) {
  if constexpr (std::is_same_v<V, QLatin1String> || std::is_same_v<V, QStringView>) {
    if (node.name.size() != name.size()) return false;
    return node.name == name && node.ns == ns;
  } else {
    return QAnyStringView::equal(node.name, name) && node.ns == ns;
  }
}
}  // namespace

const TSoapNode* TSoapNode::Child(const QString& childNs, QAnyStringView childName) const {
  return childName.visit([&](auto name) -> const TSoapNode* {
    for (const TSoapNode& c : children)
      if (IsNamed(c, childNs, name)) return &c;
    return nullptr;
  });
}

std::vector<const TSoapNode*> TSoapNode::Children(const QString& childNs, QAnyStringView childName) const {
  std::vector<const TSoapNode*> out;
  childName.visit([&](auto name) {
    for (const TSoapNode& c : children)
      if (IsNamed(c, childNs, name)) out.push_back(&c);
  });
  return out;
}

std::optional<QString> TSoapNode::OptionalText(const QString& childNs, QAnyStringView childName) const {
  const TSoapNode* c = Child(childNs, childName);
  if (!c || c->nil) return std::nullopt;
  return c->text;
}

qint64 TSoapNode::Int(const QString& childNs, QAnyStringView childName, qint64 absent) const {
  return SoapIntOf(OptionalText(childNs, childName), absent);
}

bool TSoapNode::Bool(const QString& childNs, QAnyStringView childName, bool absent) const {
  return SoapBoolOf(OptionalText(childNs, childName), absent);
}

std::optional<QDateTime> TSoapNode::DateTime(const QString& childNs, QAnyStringView childName) const {
  return SoapDateTimeOf(OptionalText(childNs, childName));
}

qint64 SoapIntOf(const std::optional<QString>& t, qint64 absent) {
  if (!t) return absent;
  bool ok = false;
  const qint64 v = t->trimmed().toLongLong(&ok);
  if (!ok) Refuse(QStringLiteral("a value that is not a whole number"));
  return v;
}

int SoapInt32Of(const std::optional<QString>& t) {
  const qint64 n = SoapIntOf(t);
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    Refuse(QStringLiteral("a number out of its range"));
  return static_cast<int>(n);
}

quint32 SoapUInt32Of(const std::optional<QString>& t) {
  const qint64 n = SoapIntOf(t);
  if (n < 0 || n > std::numeric_limits<quint32>::max()) Refuse(QStringLiteral("a number out of its range"));
  return static_cast<quint32>(n);
}

bool SoapBoolOf(const std::optional<QString>& t, bool absent) {
  if (!t) return absent;
  const QString v = t->trimmed();
  if (v == QStringLiteral("true") || v == QStringLiteral("1")) return true;
  if (v == QStringLiteral("false") || v == QStringLiteral("0")) return false;
  Refuse(QStringLiteral("a value that is neither true nor false"));
}

std::optional<QDateTime> SoapDateTimeOf(const std::optional<QString>& t) {
  if (!t) return std::nullopt;
  QDateTime v = QDateTime::fromString(t->trimmed(), Qt::ISODateWithMs);
  if (!v.isValid()) Refuse(QStringLiteral("a value that is not a date and time"));
  return v;
}

bool IsXsdDecimalText(QStringView text) {
  // The blanks of a regular expression's \\s: space, tab, line feed, vertical tab, form feed, return.
  const auto blank = [](char16_t u) { return u == u' ' || (u >= 0x09 && u <= 0x0D); };
  const auto digit = [](char16_t u) { return u >= u'0' && u <= u'9'; };
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  while (p != end && blank(*p)) ++p;
  while (end != p && blank(end[-1])) --end;
  if (p != end && (*p == u'+' || *p == u'-')) ++p;
  int digits = 0;
  for (; p != end && digit(*p); ++p) ++digits;
  if (p != end && *p == u'.')
    for (++p; p != end && digit(*p); ++p) ++digits;
  return p == end && digits > 0;
}

TXSDecimal SoapDecimalOf(const std::optional<QString>& t) {
  TXSDecimal v;
  if (!t) return v;
  if (!IsXsdDecimalText(*t)) Refuse(QStringLiteral("a value that is not a decimal number"));
  v.text = t->trimmed();
  return v;
}

// ---- the read document ---------------------------------------------------------------------------

int TSoapDocument::NameId(QStringView name) {
  // Looked up without a copy of the name; a name met first is kept.
  const auto it = FIds.constFind(QString::fromRawData(name.data(), name.size()));
  if (it != FIds.cend()) return *it;
  const int id = static_cast<int>(FNames.size());
  FNames.push_back(name.toString());
  FIds.insert(FNames.back(), id);
  return id;
}

void TSoapDocument::Reserve(qsizetype elements) { FElements.reserve(static_cast<size_t>(elements)); }

void TSoapDocument::Open(QStringView ns, QStringView name, bool nil) {
  const int index = static_cast<int>(FElements.size());
  // Namespaces change seldom from one element to the next.
  const int nsId = FLastNs >= 0 && FNames[static_cast<size_t>(FLastNs)] == ns ? FLastNs : NameId(ns);
  FLastNs = nsId;
  FElements.push_back({nsId, NameId(name), 0, -1, nil, false});
  if (!FOpen.empty()) {
    TOpen& parent = FOpen.back();
    if (parent.lastChild < 0)
      FElements[static_cast<size_t>(parent.element)].parent = true;
    else
      FElements[static_cast<size_t>(parent.lastChild)].next = index;
    parent.lastChild = index;
  }
  FOpen.push_back({index, -1});
}

void TSoapDocument::AddText(QStringView text) {
  if (FOpen.empty()) return;
  int& id = FElements[static_cast<size_t>(FOpen.back().element)].text;
  if (id < 0) {
    id = static_cast<int>(FTexts.size());
    FTexts.emplace_back();
  }
  FTexts[static_cast<size_t>(id)] += text;
}

const QString& TSoapDocument::EmptyText() {
  static const QString empty;
  return empty;
}

void TSoapDocument::Close() {
  if (!FOpen.empty()) FOpen.pop_back();
}

void TSoapDocument::Finish() {
  FOpen = {};
  FIds = {};
  FLastNs = -1;
}

TSoapNode ToSoapNode(TSoapTreeElement element) {
  TSoapNode node{element.Ns(), element.Name(), element.Text(), element.Nil(), {}};
  for (TSoapTreeElement c = element.FirstChild(); c; c = c.NextSibling()) node.children.push_back(ToSoapNode(c));
  return node;
}

namespace {
void AddNode(TSoapDocument& document, const TSoapNode& node) {
  document.Open(node.ns, node.name, node.nil);
  document.AddText(node.text);
  for (const TSoapNode& c : node.children) AddNode(document, c);
  document.Close();
}
}  // namespace

TSoapDocument ToSoapDocument(const TSoapNode& node) {
  TSoapDocument document;
  AddNode(document, node);
  document.Finish();
  return document;
}

TSoapDocument ReadSoapDocument(const QByteArray& xml, const TSoapReadLimits& limits) {
  TSoapDocument document;
  try {
    TBoundedXmlReader reader(xml, limits);
    // Room for every element at once: no element has to be moved as the document grows.
    document.Reserve(std::min<qsizetype>(xml.count('<'), limits.maxElements));
    while (!reader.AtEnd()) {
      switch (reader.ReadNext()) {
        case QXmlStreamReader::StartElement: {
          const QXmlStreamReader& x = reader.Xml();
          const QXmlStreamAttributes attributes = x.attributes();
          const QStringView nil =
              attributes.isEmpty() ? QStringView() : attributes.value(kXsiNamespace, QStringLiteral("nil"));
          document.Open(x.namespaceUri(), x.name(), nil == QStringLiteral("true") || nil == QStringLiteral("1"));
          break;
        }
        case QXmlStreamReader::EndElement: document.Close(); break;
        case QXmlStreamReader::Characters: document.AddText(reader.Xml().text()); break;
        default: break;
      }
    }
    if (reader.Xml().hasError()) Refuse(reader.NotWellFormedReason());
    if (document.OpenCount() != 0 || !document.Root()) Refuse(QStringLiteral("it holds no whole document"));
  } catch (const EXmlRefused& e) {
    Refuse(e.Reason());
  }
  document.Finish();
  return document;
}

TSoapNode ReadXmlDocument(const QByteArray& xml, const TSoapReadLimits& limits) {
  const TSoapDocument document = ReadSoapDocument(xml, limits);
  return ToSoapNode(document.Root());
}

namespace {
// The first child of that namespace and name; none when there is none.
TSoapTreeElement ChildNamed(TSoapTreeElement element, const QString& ns, QStringView name) {
  for (TSoapTreeElement c = element.FirstChild(); c; c = c.NextSibling())
    if (c.Name() == name && c.Ns() == ns) return c;
  return {};
}

// The first element of an envelope's body. A fault raises ESoapFault; anything else that is not a
// SOAP 1.1 envelope raises ESoapReadError.
TSoapTreeElement SoapBodyElement(TSoapTreeElement envelope) {
  if (envelope.Ns() != kSoapEnvelopeNamespace || envelope.Name() != QStringLiteral("Envelope"))
    Refuse(QStringLiteral("it is not a SOAP envelope"));
  const TSoapTreeElement body = ChildNamed(envelope, kSoapEnvelopeNamespace, u"Body");
  if (!body || !body.FirstChild()) Refuse(QStringLiteral("its SOAP envelope holds no body"));
  const TSoapTreeElement first = body.FirstChild();
  if (first.Ns() == kSoapEnvelopeNamespace && first.Name() == QStringLiteral("Fault")) {
    const auto text = [&first](QStringView name) {
      const TSoapTreeElement c = ChildNamed(first, QString(), name);
      return c && !c.Nil() ? c.Text().trimmed() : QString();
    };
    throw ESoapFault(text(u"faultcode"), text(u"faultstring"));
  }
  return first;
}

// The result element of the reply to `operation` from the document's root; failedStatus as for
// ReadSoapResult.
TSoapTreeElement SoapResultElement(TSoapTreeElement envelope, const QString& ns, const QString& operation,
                                   const std::function<void()>& failedStatus) {
  TSoapTreeElement response;
  try {
    response = SoapBodyElement(envelope);
  } catch (const ESoapReadError&) {
    // An error status whose page is not a SOAP envelope: the status is what went wrong.
    if (failedStatus) failedStatus();
    throw;
  }
  if (failedStatus) failedStatus();
  if (response.Ns() != ns || response.Name() != operation + QStringLiteral("Response"))
    throw EQivoServerException(1005, QStringLiteral("Missing reply"));
  const TSoapTreeElement result = ChildNamed(response, ns, operation + QStringLiteral("Result"));
  if (!result) throw EQivoServerException(1005, QStringLiteral("Missing reply"));
  return result;
}
}  // namespace

TSoapNode ReadSoapBody(const QByteArray& xml, const TSoapReadLimits& limits) {
  const TSoapDocument document = ReadSoapDocument(xml, limits);
  return ToSoapNode(SoapBodyElement(document.Root()));
}

TSoapResult ReadSoapResult(const QByteArray& reply, const QString& ns, const QString& operation,
                           const std::function<void()>& failedStatus) {
  TSoapResult result;
  try {
    result.Document = ReadSoapDocument(reply);
  } catch (const ESoapReadError&) {
    if (failedStatus) failedStatus();
    throw;
  }
  result.Result = SoapResultElement(result.Document.Root(), ns, operation, failedStatus).Index();
  return result;
}

TSoapResult CallSoapOperation(THTTPReqResp& transport, const QString& ns, const QString& operation,
                              const std::function<void(TSoapWriter&)>& writeRequest) {
  TSoapWriter writer;
  writer.BeginOperation(ns, operation);
  writeRequest(writer);
  const QByteArray request = writer.Finish();
  transport.SetSoapAction(ns + operation);
  const QByteArray reply = transport.Execute(request);
  return ReadSoapResult(reply, ns, operation, [&transport] {
    if (transport.ReplyStatus() >= 400) throw ENetworkError(transport.ErrorText());
  });
}

TSoapNode InvokeSoapOperation(THTTPReqResp& transport, const QString& ns, const QString& operation,
                              const std::function<void(TSoapWriter&)>& writeRequest) {
  return CallSoapOperation(transport, ns, operation, writeRequest).TakeTree();
}
