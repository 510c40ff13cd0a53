#include "XMLResources.h"

#include "ResourceFiles.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextStream>

#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

QString TQivoXMLResource::LoadTextResource(const QString& Name) {
  const QString path = FindResourcePath(Name);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    throw EQivoXMLResourceError(QStringLiteral("Resource %1 not found").arg(Name).toStdString());
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);  // a byte-order mark at the start is dropped
  QString text;
  QString line;
  while (in.readLineInto(&line)) text += line + QStringLiteral("\r\n");
  return text;
}

namespace {
// The text of a value in quotes (attribute) or between tags, escaped so that it reads back as it
// is: the mark-up characters, and in a value the blanks a reader would make spaces.
void AppendEscaped(QString& out, const QString& text, bool attribute) {
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'&': out += QLatin1String("&amp;"); break;
      case u'<': out += QLatin1String("&lt;"); break;
      case u'>': out += QLatin1String("&gt;"); break;
      case u'"': attribute ? out += QLatin1String("&quot;") : out += c; break;
      case u'\t': attribute ? out += QLatin1String("&#9;") : out += c; break;
      case u'\n': attribute ? out += QLatin1String("&#10;") : out += c; break;
      case u'\r': out += QLatin1String("&#13;"); break;
      default: out += c;
    }
  }
}

// A node and what is in it; `lines`: the node stands among nodes without text, each on a line of
// its own (a line break beside a text would become part of it).
void AppendNode(QString& out, const QDomNode& node, bool lines) {
  switch (node.nodeType()) {
    case QDomNode::ElementNode: {
      const QDomElement element = node.toElement();
      out += QLatin1Char('<') + element.tagName();
      const QDomNamedNodeMap attributes = element.attributes();
      for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        out += QLatin1Char(' ') + attribute.name() + QLatin1String("=\"");
        AppendEscaped(out, attribute.value(), true);
        out += QLatin1Char('"');
      }
      if (!element.hasChildNodes()) {
        out += QLatin1String("/>");
        break;
      }
      bool text = false;
      for (QDomNode c = element.firstChild(); !c.isNull() && !text; c = c.nextSibling()) text = c.isCharacterData();
      out += QLatin1Char('>');
      if (!text) out += QLatin1Char('\n');
      for (QDomNode c = element.firstChild(); !c.isNull(); c = c.nextSibling()) AppendNode(out, c, !text);
      out += QLatin1String("</") + element.tagName() + QLatin1Char('>');
      break;
    }
    case QDomNode::TextNode: AppendEscaped(out, node.nodeValue(), false); return;
    case QDomNode::CDATASectionNode:
      out += QLatin1String("<![CDATA[") + node.nodeValue() + QLatin1String("]]>");
      return;
    case QDomNode::CommentNode: out += QLatin1String("<!--") + node.nodeValue() + QLatin1String("-->"); break;
    case QDomNode::ProcessingInstructionNode: {
      const QDomProcessingInstruction pi = node.toProcessingInstruction();
      out += QLatin1String("<?") + pi.target() + QLatin1Char(' ') + pi.data() + QLatin1String("?>");
      break;
    }
    default: return;  // (a document type or an entity never reaches a document the reader took)
  }
  if (lines) out += QLatin1Char('\n');
}

// The text of a document as a return keeps it, each element on a line of its own; throws
// EXmlRefused when the reader would refuse that text (kKeptConfigurationLimits). Written here in one
// pass: the toolkit's own writer escapes each value in place, in a time that grows with the square
// of its length (a value of 256 KB of quotes takes seconds).
QString KeptText(const QDomDocument& document) {
  QString text;
  for (QDomNode n = document.firstChild(); !n.isNull(); n = n.nextSibling()) AppendNode(text, n, true);
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  CheckBoundedXml(text, kKeptConfigurationLimits);
  return text;
}
}  // namespace

TQivoXMLResource::TQivoXMLResource(const QString& NameOrXML, bool FromResource) {
  const QString xml = FromResource ? LoadTextResource(NameOrXML) : NameOrXML;
  const QString documentName = FromResource ? NameOrXML : QStringLiteral("XML text");
  const auto refused = [&documentName](const QString& reason) {
    return EQivoXMLResourceError(
        QStringLiteral("The XML document %1 is refused: %2.").arg(documentName, reason).toStdString());
  };
  // A text from outside (a return's copy of a configuration) passes the program's bounded reader
  // before the document is built: what it refuses never reaches the DOM, whose work grows
  // faster than the text.
  if (!FromResource) {
    try {
      CheckBoundedXml(xml, kKeptConfigurationLimits);
    } catch (const EXmlRefused& e) {
      throw refused(e.Reason());
    }
  }
  QString error;
  int line = 0;
  int column = 0;
  if (!FDocument.setContent(xml, &error, &line, &column))
    throw EQivoXMLResourceError(QStringLiteral("The XML document %1 is not valid: %2 (line %3, column %4)")
                                    .arg(documentName, error)
                                    .arg(line)
                                    .arg(column)
                                    .toStdString());
  // What a return keeps must be written back as it was read (KeptLines): a text the writer would
  // refuse (written, its references and indentation take it past the limits) is refused here too.
  if (!FromResource) {
    try {
      KeptText(FDocument);
    } catch (const EXmlRefused& e) {
      throw refused(QStringLiteral("written back as this program writes it, ") + e.Reason());
    }
  }
}

QStringList TQivoXMLResource::KeptLines() const { return KeptLines(FDocument); }

QStringList TQivoXMLResource::KeptLines(const QDomDocument& document) {
  try {
    return KeptText(document).split(QLatin1Char('\n'));
  } catch (const EXmlRefused& e) {
    throw EKeptDocumentTooLarge(e.Reason());
  }
}

QDomElement TQivoXMLResource::FindNode(const QString& Name) const {
  const QDomElement root = FDocument.documentElement();
  if (Name.isEmpty() || root.isNull()) return root;
  return root.firstChildElement(Name);
}

QString TQivoXMLResource::GetAttribute(const QDomElement& Node, const QString& Name) { return Node.attribute(Name); }

namespace {
// The kinds of the characters below 0x80; every character from 0x80 on may be in a name.
enum : uint8_t { kNameStart = 1, kNameChar = 2, kSpace = 4 };
constexpr std::array<uint8_t, 0x80> kCharKinds = [] {
  std::array<uint8_t, 0x80> kinds{};
  for (char16_t c = 0; c < 0x80; ++c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':')
      kinds[c] |= kNameStart | kNameChar;
    if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.') kinds[c] |= kNameChar;
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') kinds[c] |= kSpace;
  }
  return kinds;
}();
bool IsNameStart(char16_t c) { return c >= 0x80 || (kCharKinds[c] & kNameStart); }
bool IsNameChar(char16_t c) { return c >= 0x80 || (kCharKinds[c] & kNameChar); }
bool IsSpace(char16_t c) { return c < 0x80 && (kCharKinds[c] & kSpace); }
// Below 0x20 a document holds only tabs, line feeds and carriage returns.
bool IsForbiddenControl(char16_t c) { return c < 0x20 && !(kCharKinds[c] & kSpace); }

// The character of the reference at the start of Text ("&...;"), and the reference's length; the
// reason when it is none this reader takes.
const char* DecodeReference(std::u16string_view Text, char32_t& Code, size_t& Length) {
  const std::u16string_view rest = Text.substr(0, 12);
  const size_t semicolon = rest.find(u';');
  if (semicolon == std::u16string_view::npos) return "an \"&\" that starts no reference";
  const std::u16string_view body = rest.substr(1, semicolon - 1);
  Length = semicolon + 1;
  Code = 0;
  if (body == u"amp")
    Code = u'&';
  else if (body == u"lt")
    Code = u'<';
  else if (body == u"gt")
    Code = u'>';
  else if (body == u"quot")
    Code = u'"';
  else if (body == u"apos")
    Code = u'\'';
  else if (body.size() >= 2 && body[0] == u'#') {
    const bool hex = body[1] == u'x';
    const std::u16string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return "a character reference without digits";
    for (const char16_t d : digits) {
      int v = -1;
      if (d >= u'0' && d <= u'9') v = d - u'0';
      if (hex && d >= u'a' && d <= u'f') v = d - u'a' + 10;
      if (hex && d >= u'A' && d <= u'F') v = d - u'A' + 10;
      if (v < 0) return "a character reference that is not a number";
      Code = Code * (hex ? 16 : 10) + char32_t(v);
      if (Code > 0x10FFFF) return "a character reference beyond Unicode";
    }
    if ((Code < 0x20 && Code != 0x9 && Code != 0xA && Code != 0xD) || (Code >= 0xD800 && Code <= 0xDFFF) ||
        Code == 0xFFFE || Code == 0xFFFF)
      return "a character reference to a character not allowed in a document";
  } else {
    return "a reference to an entity this reader does not know";
  }
  return nullptr;
}
}  // namespace

qsizetype TXmlTag::Find(QLatin1StringView Name) const {
  for (size_t i = 0; i < FAttributes.size(); ++i)
    if (FAttributes[i].name.size() == Name.size() && FAttributes[i].name == Name) return qsizetype(i);
  return -1;
}

QString TXmlTag::AttributeValue(qsizetype i) const {
  const TAttribute& a = FAttributes[size_t(i)];
  if (a.plain) return a.value.toString();
  // The reader has checked every reference of it.
  const std::u16string_view text(reinterpret_cast<const char16_t*>(a.value.data()), size_t(a.value.size()));
  QString value;
  value.reserve(a.value.size());
  for (size_t p = 0; p < text.size();) {
    const char16_t c = text[p];
    if (c == u'&') {
      char32_t code = 0;
      size_t length = 0;
      DecodeReference(text.substr(p), code, length);
      value.append(QString::fromUcs4(&code, 1));
      p += length;
      continue;
    }
    if (c == u'\r' && p + 1 < text.size() && text[p + 1] == u'\n') ++p;  // one line end
    value.append(IsSpace(c) ? QChar(u' ') : QChar(c));
    ++p;
  }
  return value;
}

class TXmlTagReader {
 public:
  TXmlTagReader(const QString& Text, const QString& Name, const TXmlReadLimits& Limits)
      : FText(reinterpret_cast<const char16_t*>(Text.constData())), FSize(Text.size()), FName(Name), FLimits(Limits) {}

  void Read(const std::function<void(const TXmlTag&)>& OnStart, const std::function<void(int)>& OnEnd) {
    for (qsizetype i = 0; i < FSize; ++i)
      if (IsForbiddenControl(FText[i])) {
        FPos = i;
        Fail("a character that is not allowed in a document, or text that is not UTF-8");
      }
    if (FSize > 0 && FText[0] == 0xFEFF) ++FPos;
    ReadDeclaration();
    SkipMisc();
    if (!At(u'<') || FPos + 1 >= FSize || !IsNameStart(FText[FPos + 1])) Fail("no document element");

    std::exception_ptr held;  // the first a handler threw
    const auto handle = [&held](const auto& call) {
      if (held) return;
      try {
        call();
      } catch (...) {
        held = std::current_exception();
      }
    };
    std::vector<QStringView> open;
    int elements = 0;
    do {
      SkipText();
      if (FPos >= FSize) Fail("the document ends inside an element");
      if (StartsWith(u"<!--")) {
        SkipComment();
      } else if (StartsWith(u"<?")) {
        SkipInstruction();
      } else if (StartsWith(u"<!")) {
        Fail("a document type or CDATA section, which this reader does not take");
      } else if (StartsWith(u"</")) {
        FPos += 2;
        const QStringView name = ReadName();
        SkipSpace();
        Expect(u'>', "an end tag that is not closed");
        if (name != open.back()) Fail("an end tag that does not close the open element");
        const int depth = int(open.size());
        open.pop_back();
        if (OnEnd) handle([&] { OnEnd(depth); });
      } else {
        ++FPos;
        FTag.FName = ReadName();
        FTag.FDepth = int(open.size()) + 1;
        if (FTag.FDepth > FLimits.maxDepth) Refuse("elements nested too deep");
        if (++elements > FLimits.maxElements) Refuse("too many elements");
        ReadAttributes();
        const bool empty = StartsWith(u"/>");
        FPos += empty ? 2 : 1;
        if (OnStart) handle([&] { OnStart(FTag); });
        if (!empty)
          open.push_back(FTag.FName);
        else if (OnEnd)
          handle([&] { OnEnd(FTag.FDepth); });
      }
    } while (!open.empty());
    SkipMisc();
    if (FPos < FSize) Fail("content after the document element");
    if (held) std::rethrow_exception(held);
  }

  [[noreturn]] static void Throw(const QString& Name, const char* Verdict, const char* Why, int Line, int Column) {
    throw EQivoXMLResourceError(QStringLiteral("The XML document %1 %2: %3 (line %4, column %5)")
                                    .arg(Name, QLatin1StringView(Verdict), QString::fromLatin1(Why))
                                    .arg(Line)
                                    .arg(Column)
                                    .toStdString());
  }

 private:
  [[noreturn]] void Stop(const char* Verdict, const char* Why) const {
    int line = 1, column = 1;
    for (qsizetype i = 0; i < FPos && i < FSize; ++i) {
      if (FText[i] == u'\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    Throw(FName, Verdict, Why, line, column);
  }
  [[noreturn]] void Fail(const char* Why) const { Stop("is not valid", Why); }
  // A document beyond the reader's limits.
  [[noreturn]] void Refuse(const char* Why) const { Stop("is refused", Why); }

  bool At(char16_t c) const { return FPos < FSize && FText[FPos] == c; }
  bool StartsWith(std::u16string_view s) const {
    return FSize - FPos >= qsizetype(s.size()) && std::u16string_view(FText + FPos, s.size()) == s;
  }
  void Expect(char16_t c, const char* Why) {
    if (!At(c)) Fail(Why);
    ++FPos;
  }
  void SkipSpace() {
    while (FPos < FSize && IsSpace(FText[FPos])) ++FPos;
  }
  void SkipPast(std::u16string_view End, const char* Why) {
    const std::u16string_view rest(FText + FPos, size_t(FSize - FPos));
    const size_t at = rest.find(End);
    if (at == std::u16string_view::npos) Fail(Why);
    FPos += qsizetype(at + End.size());
  }
  void SkipComment() { SkipPast(u"-->", "a comment that is not closed"); }
  void SkipInstruction() { SkipPast(u"?>", "a processing instruction that is not closed"); }
  // Space, comments and processing instructions, before and after the document element.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (StartsWith(u"<!--"))
        SkipComment();
      else if (StartsWith(u"<?"))
        SkipInstruction();
      else if (StartsWith(u"<!"))
        Fail("a document type, which this reader does not take");
      else
        return;
    }
  }

  // "<?xml ... ?>" at the start: the encoding it names, when it names one, is UTF-8.
  void ReadDeclaration() {
    if (!StartsWith(u"<?xml") || FPos + 5 >= FSize || !IsSpace(FText[FPos + 5])) return;
    const qsizetype start = FPos;
    SkipInstruction();
    const QStringView declaration(FText + start, FPos - start);
    const qsizetype at = declaration.indexOf(u"encoding");
    if (at < 0) return;
    qsizetype i = at + 8;
    while (i < declaration.size() && (IsSpace(declaration[i].unicode()) || declaration[i] == u'=')) ++i;
    if (i >= declaration.size() || (declaration[i] != u'"' && declaration[i] != u'\'')) return;
    const QChar quote = declaration[i];
    const qsizetype end = declaration.indexOf(quote, i + 1);
    const QStringView encoding = declaration.mid(i + 1, end < 0 ? -1 : end - i - 1);
    if (encoding.compare(u"utf-8", Qt::CaseInsensitive) != 0 && encoding.compare(u"utf8", Qt::CaseInsensitive) != 0) {
      FPos = start;
      Fail("an encoding other than UTF-8");
    }
  }

  QStringView ReadName() {
    const qsizetype start = FPos;
    if (FPos >= FSize || !IsNameStart(FText[FPos])) Fail("a name expected");
    while (FPos < FSize && IsNameChar(FText[FPos])) ++FPos;
    if (FPos - start > FLimits.maxNameLength) {
      FPos = start;
      Refuse("a name too long");
    }
    return QStringView(FText + start, FPos - start);
  }

  // The attributes of a start tag, up to its "/>" or ">".
  void ReadAttributes() {
    std::vector<TXmlTag::TAttribute>& attributes = FTag.FAttributes;
    attributes.clear();
    for (;;) {
      const qsizetype before = FPos;
      SkipSpace();
      if (FPos >= FSize) Fail("a start tag that is not closed");
      if (At(u'>') || StartsWith(u"/>")) return;
      if (FPos == before) Fail("attributes not separated by space");
      if (attributes.size() >= size_t(FLimits.maxAttributes)) Refuse("too many attributes on one element");
      const QStringView name = ReadName();
      for (const TXmlTag::TAttribute& a : attributes)
        if (a.name.size() == name.size() && a.name == name) Fail("an attribute given twice");
      SkipSpace();
      Expect(u'=', "an attribute without a value");
      SkipSpace();
      TXmlTag::TAttribute& a = attributes.emplace_back();
      a.name = name;
      ReadValue(a);
    }
  }

  // A quoted attribute value, its references checked.
  void ReadValue(TXmlTag::TAttribute& Into) {
    if (!At(u'"') && !At(u'\'')) Fail("an attribute value not in quotes");
    const char16_t quote = FText[FPos++];
    const qsizetype start = FPos;
    for (;;) {
      if (FPos >= FSize) Fail("an attribute value that is not closed");
      const char16_t c = FText[FPos];
      if (c == quote) break;
      if (c == u'<') Fail("a \"<\" in an attribute value");
      if (c == u'&') {
        CheckReference();
        Into.plain = false;
        continue;
      }
      if (c < 0x20) Into.plain = false;  // a line end, tab or line feed: a space
      ++FPos;
    }
    Into.value = QStringView(FText + start, FPos - start);
    ++FPos;
  }

  // A reference at "&": one of XML's five entities or a character reference.
  void CheckReference() {
    char32_t code = 0;
    size_t length = 0;
    if (const char* why = DecodeReference(std::u16string_view(FText + FPos, size_t(FSize - FPos)), code, length))
      Fail(why);
    FPos += qsizetype(length);
  }

  // Text between tags, up to the next "<": passed over, its references checked.
  void SkipText() {
    while (FPos < FSize && FText[FPos] != u'<') {
      if (FText[FPos] == u'&')
        CheckReference();
      else
        ++FPos;
    }
  }

  const char16_t* FText;
  qsizetype FSize;
  qsizetype FPos = 0;
  const QString& FName;
  const TXmlReadLimits& FLimits;
  TXmlTag FTag;
};

void ReadXmlTags(QByteArrayView Text, const QString& DocumentName, const TXmlReadLimits& Limits,
                 const std::function<void(const TXmlTag&)>& OnStart, const std::function<void(int Depth)>& OnEnd) {
  if (Text.size() > Limits.maxBytes) TXmlTagReader::Throw(DocumentName, "is refused", "a text too large", 1, 1);
  // Bytes that are not UTF-8 become a character the reader refuses where they stand.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInvalidToNull);
  const QString text = decoder.decode(Text);
  TXmlTagReader(text, DocumentName, Limits).Read(OnStart, OnEnd);
}

void ReadResourceTags(const QString& Name, const std::function<void(const TXmlTag&)>& OnStart,
                      const std::function<void(int Depth)>& OnEnd) {
  QByteArray text;
  try {
    text = LoadResourceBytes(Name);
  } catch (const EResNotFound& e) {
    throw EQivoXMLResourceError(e.what());
  }
  ReadXmlTags(text, Name, kProgramDocumentLimits, OnStart, OnEnd);
}
