#include "SectionDocument.h"

#include "XMLResources.h"

#include <QStringDecoder>

QString TSectionElement::Attr(QLatin1StringView Name) const {
  for (const auto& [name, value] : attributes)
    if (name == Name) return value;
  return {};
}

namespace {
const QLatin1StringView kSection("Section");
// More than any element of the documents has; a start tag beyond it is refused, so that the check
// for a name given twice stays short.
constexpr int kMaxAttributes = 64;

bool IsNameStart(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c >= 0x80;
}
bool IsNameChar(char16_t c) { return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

class TSectionReader {
 public:
  TSectionReader(const QString& text, const QString& name)
      : FText(reinterpret_cast<const char16_t*>(text.constData())), FSize(text.size()), FName(name) {}

  std::vector<TSectionElement> Read() {
    for (qsizetype i = 0; i < FSize; ++i)
      if (FText[i] < 0x20 && !IsSpace(FText[i])) {
        FPos = i;
        Fail("a character that is not allowed in a document, or text that is not UTF-8");
      }
    if (FSize > 0 && FText[0] == 0xFEFF) ++FPos;
    ReadDeclaration();
    SkipMisc();
    if (!At(u'<') || FPos + 1 >= FSize || !IsNameStart(FText[FPos + 1])) Fail("no document element");

    std::vector<TSectionElement> result;
    struct TOpen {
      QStringView name;
      std::vector<TSectionElement>* into;  // where its "Section" children go; null when passed over
    };
    std::vector<TOpen> open;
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
        if (name != open.back().name) Fail("an end tag that does not close the open element");
        open.pop_back();
      } else {
        ++FPos;
        const QStringView name = ReadName();
        std::vector<std::pair<QString, QString>> attributes = ReadAttributes();
        const bool empty = StartsWith(u"/>");
        FPos += empty ? 2 : 1;
        std::vector<TSectionElement>* parent = open.empty() ? nullptr : open.back().into;
        std::vector<TSectionElement>* into = nullptr;
        if (open.empty()) {
          into = &result;  // the document element: its sections are the document's
        } else if (parent && name == kSection) {
          TSectionElement& e = parent->emplace_back();
          e.attributes = std::move(attributes);
          into = &e.sections;  // stays in place: nothing is added to its parent while it is open
        }
        if (!empty) {
          if (open.size() >= size_t(kMaxSectionDepth)) Fail("elements nested too deep");
          open.push_back({name, into});
        }
      }
    } while (!open.empty());
    SkipMisc();
    if (FPos < FSize) Fail("content after the document element");
    return result;
  }

 private:
  [[noreturn]] void Fail(const char* why) const {
    int line = 1, column = 1;
    for (qsizetype i = 0; i < FPos && i < FSize; ++i) {
      if (FText[i] == u'\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw EQivoXMLResourceError(QStringLiteral("The XML document %1 is not valid: %2 (line %3, column %4)")
                                    .arg(FName, QString::fromLatin1(why))
                                    .arg(line)
                                    .arg(column)
                                    .toStdString());
  }

  bool At(char16_t c) const { return FPos < FSize && FText[FPos] == c; }
  bool StartsWith(std::u16string_view s) const {
    return FSize - FPos >= qsizetype(s.size()) && std::u16string_view(FText + FPos, s.size()) == s;
  }
  void Expect(char16_t c, const char* why) {
    if (!At(c)) Fail(why);
    ++FPos;
  }
  void SkipSpace() {
    while (FPos < FSize && IsSpace(FText[FPos])) ++FPos;
  }
  void SkipPast(std::u16string_view end, const char* why) {
    const std::u16string_view rest(FText + FPos, size_t(FSize - FPos));
    const size_t at = rest.find(end);
    if (at == std::u16string_view::npos) Fail(why);
    FPos += qsizetype(at + end.size());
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
    return QStringView(FText + start, FPos - start);
  }

  // The attributes of a start tag, up to its "/>" or ">".
  std::vector<std::pair<QString, QString>> ReadAttributes() {
    std::vector<std::pair<QString, QString>> attributes;
    for (;;) {
      const qsizetype before = FPos;
      SkipSpace();
      if (FPos >= FSize) Fail("a start tag that is not closed");
      if (At(u'>') || StartsWith(u"/>")) return attributes;
      if (FPos == before) Fail("attributes not separated by space");
      if (attributes.size() >= size_t(kMaxAttributes)) Fail("too many attributes on one element");
      const QStringView name = ReadName();
      for (const auto& a : attributes)
        if (a.first == name) Fail("an attribute given twice");
      SkipSpace();
      Expect(u'=', "an attribute without a value");
      SkipSpace();
      attributes.emplace_back(SharedName(name), ReadValue());
    }
  }

  // The documents use a handful of attribute names on every element: each is kept once.
  QString SharedName(QStringView name) {
    for (const QString& known : FNames)
      if (known == name) return known;
    return FNames.emplace_back(name.toString());
  }

  // A quoted attribute value: references resolved and each line end, tab or line feed a space,
  // as an XML reader hands attribute values on.
  QString ReadValue() {
    if (!At(u'"') && !At(u'\'')) Fail("an attribute value not in quotes");
    const char16_t quote = FText[FPos++];
    // Most values are taken as they stand.
    const qsizetype start = FPos;
    qsizetype end = start;
    while (end < FSize && FText[end] != quote && FText[end] != u'&' && FText[end] != u'<' && FText[end] >= 0x20) ++end;
    if (end < FSize && FText[end] == quote) {
      FPos = end + 1;
      return QString(reinterpret_cast<const QChar*>(FText + start), end - start);
    }
    QString value(reinterpret_cast<const QChar*>(FText + start), end - start);
    FPos = end;
    for (;;) {
      if (FPos >= FSize) Fail("an attribute value that is not closed");
      const char16_t c = FText[FPos];
      if (c == quote) {
        ++FPos;
        return value;
      }
      if (c == u'<') Fail("a \"<\" in an attribute value");
      if (c == u'&') {
        AppendReference(value);
        continue;
      }
      if (c == u'\r' && FPos + 1 < FSize && FText[FPos + 1] == u'\n') ++FPos;  // one line end
      value.append(IsSpace(c) ? QChar(u' ') : QChar(c));
      ++FPos;
    }
  }

  // A reference at "&": one of XML's five entities or a character reference.
  void AppendReference(QString& out) {
    const std::u16string_view rest(FText + FPos, size_t(std::min<qsizetype>(FSize - FPos, 12)));
    const size_t semicolon = rest.find(u';');
    if (semicolon == std::u16string_view::npos) Fail("an \"&\" that starts no reference");
    const std::u16string_view body = rest.substr(1, semicolon - 1);
    char32_t code = 0;
    if (body == u"amp")
      code = u'&';
    else if (body == u"lt")
      code = u'<';
    else if (body == u"gt")
      code = u'>';
    else if (body == u"quot")
      code = u'"';
    else if (body == u"apos")
      code = u'\'';
    else if (body.size() >= 2 && body[0] == u'#') {
      const bool hex = body[1] == u'x';
      const std::u16string_view digits = body.substr(hex ? 2 : 1);
      if (digits.empty()) Fail("a character reference without digits");
      for (const char16_t d : digits) {
        int v = -1;
        if (d >= u'0' && d <= u'9') v = d - u'0';
        if (hex && d >= u'a' && d <= u'f') v = d - u'a' + 10;
        if (hex && d >= u'A' && d <= u'F') v = d - u'A' + 10;
        if (v < 0) Fail("a character reference that is not a number");
        code = code * (hex ? 16 : 10) + char32_t(v);
        if (code > 0x10FFFF) Fail("a character reference beyond Unicode");
      }
      if ((code < 0x20 && code != 0x9 && code != 0xA && code != 0xD) || (code >= 0xD800 && code <= 0xDFFF) ||
          code == 0xFFFE || code == 0xFFFF)
        Fail("a character reference to a character not allowed in a document");
    } else {
      Fail("a reference to an entity this reader does not know");
    }
    out.append(QString::fromUcs4(&code, 1));
    FPos += qsizetype(semicolon + 1);
  }

  // Text between tags, up to the next "<": passed over, its references checked.
  void SkipText() {
    while (FPos < FSize && FText[FPos] != u'<') {
      if (FText[FPos] == u'&') {
        QString ignored;
        AppendReference(ignored);
      } else {
        ++FPos;
      }
    }
  }

  const char16_t* FText;
  qsizetype FSize;
  std::vector<QString> FNames;
  qsizetype FPos = 0;
  const QString& FName;
};
}  // namespace

std::vector<TSectionElement> ReadSectionElements(QByteArrayView Text, const QString& DocumentName) {
  // Bytes that are not UTF-8 become a character the reader refuses where they stand.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInvalidToNull);
  const QString text = decoder.decode(Text);
  return TSectionReader(text, DocumentName).Read();
}
