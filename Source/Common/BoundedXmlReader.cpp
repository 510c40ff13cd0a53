#include "BoundedXmlReader.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace {

[[noreturn]] void Refuse() { throw EXmlRefused(); }

bool IsXmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Moves p past the first `close` from p on; false when there is none.
template <class Char>
bool SkipPast(const Char*& p, const Char* end, std::string_view close) {
  for (; p != end; ++p) {
    if (static_cast<char16_t>(*p) != static_cast<unsigned char>(close[0]) ||
        end - p < static_cast<std::ptrdiff_t>(close.size()))
      continue;
    size_t i = 1;
    while (i < close.size() && static_cast<char16_t>(p[i]) == static_cast<unsigned char>(close[i])) ++i;
    if (i == close.size()) {
      p += close.size();
      return true;
    }
  }
  return false;
}

template <class Char>
bool LookingAt(const Char* p, const Char* end, std::string_view s) {
  if (end - p < static_cast<std::ptrdiff_t>(s.size())) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (static_cast<char16_t>(p[i]) != static_cast<unsigned char>(s[i])) return false;
  return true;
}

// Whether the document's text holds a tag (or the XML declaration) of more than maxAttributes
// attributes or of a name longer than maxNameLength, or a document type or other declaration
// (which the reader refuses anyway), in one pass: within a tag every "=" outside a quoted value
// is an attribute's, and every run of characters outside quotes that are neither blanks nor
// "=", "/" or ">" is a name. Comments, CDATA sections and processing instructions are passed
// over. (A name in UTF-8 is counted in bytes: a little stricter than in characters.)
template <class Char>
bool BreaksTagLimits(const Char* p, const Char* end, const TXmlReadLimits& limits) {
  while (p != end) {
    if (*p++ != u'<') continue;
    if (LookingAt(p, end, "!--")) {
      if (!SkipPast(p, end, "-->")) return false;  // (unended: the reader refuses it)
    } else if (LookingAt(p, end, "![CDATA[")) {
      if (!SkipPast(p, end, "]]>")) return false;
    } else if (LookingAt(p, end, "!")) {
      return true;
    } else if (LookingAt(p, end, "?") && !(LookingAt(p, end, "?xml") && end - p > 4 && IsXmlSpace(p[4]))) {
      if (!SkipPast(p, end, "?>")) return false;
    } else {
      int attributes = 0;
      qsizetype name = 0;
      char16_t quote = 0;
      for (; p != end; ++p) {
        const char16_t c = static_cast<char16_t>(*p);
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
          quote = c;
          name = 0;
        } else if (c == u'=') {
          if (++attributes > limits.maxAttributes) return true;
          name = 0;
        } else if (c == u'>' || c == u'<') {
          break;
        } else if (IsXmlSpace(c) || c == u'/') {
          name = 0;
        } else if (++name > limits.maxNameLength) {
          return true;
        }
      }
    }
  }
  return false;
}

// Whether the text opens with an XML declaration that does not end within kMaxXmlDeclaration
// characters.
template <class Char>
bool DeclarationTooLong(const Char* p, const Char* end) {
  if (!LookingAt(p, end, "<?xml") || end - p < 6 || !IsXmlSpace(static_cast<char16_t>(p[5]))) return false;
  return !SkipPast(p, p + std::min<std::ptrdiff_t>(end - p, kMaxXmlDeclaration), "?>");
}

// The encoding named by the XML declaration at the start of text, when it names one; `unclear` is
// set when the declaration has an encoding that could not be made out. Only the first
// kMaxXmlDeclaration characters are looked at.
std::optional<QString> DeclaredEncoding(QStringView text, bool& unclear) {
  unclear = false;
  text = text.first(std::min<qsizetype>(text.size(), kMaxXmlDeclaration));
  if (!text.startsWith(u"<?xml") || text.size() < 6 || !IsXmlSpace(text[5].unicode())) return std::nullopt;
  const qsizetype end = text.indexOf(u"?>");
  const QStringView declaration = text.first(end < 0 ? text.size() : end);
  const qsizetype at = declaration.indexOf(u"encoding");
  if (at < 0) return std::nullopt;
  qsizetype i = at + 8;
  const auto skipSpace = [&] {
    while (i < declaration.size() && IsXmlSpace(declaration[i].unicode())) ++i;
  };
  skipSpace();
  if (i < declaration.size() && declaration[i] == u'=') ++i;
  skipSpace();
  if (i < declaration.size() && (declaration[i] == u'"' || declaration[i] == u'\'')) {
    const qsizetype close = declaration.indexOf(declaration[i], i + 1);
    if (close > i) return declaration.sliced(i + 1, close - i - 1).toString();
  }
  unclear = true;
  return std::nullopt;
}

}  // namespace

TBoundedXmlReader::TBoundedXmlReader(const QByteArray& xml, const TXmlReadLimits& limits) : FLimits(limits) {
  if (xml.size() > limits.maxBytes) Refuse();
  // The document is scanned as the reader decodes it: UTF-8, unless its first bytes or its
  // declaration say otherwise; then it is decoded here and the reader reads the text scanned.
  const std::optional<QStringConverter::Encoding> detected = QStringDecoder::encodingForData(xml, u'<');
  const QByteArrayView bytes = detected == QStringConverter::Utf8 && xml.startsWith("\xEF\xBB\xBF")
                                   ? QByteArrayView(xml).sliced(3)
                                   : QByteArrayView(xml);
  bool unclear = false;
  std::optional<QString> declared;
  if (!detected || *detected == QStringConverter::Utf8) {
    if (DeclarationTooLong(bytes.data(), bytes.data() + bytes.size())) Refuse();
    declared = DeclaredEncoding(QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), kMaxXmlDeclaration))),
                                unclear);
  }
  const bool utf8 = (!detected || *detected == QStringConverter::Utf8) && !unclear &&
                    (!declared || declared->compare(u"UTF-8", Qt::CaseInsensitive) == 0);
  if (utf8) {
    if (BreaksTagLimits(bytes.data(), bytes.data() + bytes.size(), limits)) Refuse();
    FXml.addData(xml);
    return;
  }
  FDecoded = QStringDecoder(detected.value_or(QStringConverter::Utf8)).decode(xml);
  if (DeclarationTooLong(FDecoded.utf16(), FDecoded.utf16() + FDecoded.size())) Refuse();
  if (const std::optional<QString> named = DeclaredEncoding(FDecoded, unclear)) {
    static const QRegularExpression encodingName(QStringLiteral("^[A-Za-z][A-Za-z0-9._\\-]*$"));
    QStringDecoder decoder(named->toLatin1().constData());
    if (!encodingName.match(*named).hasMatch() || !decoder.isValid()) Refuse();
    FDecoded = decoder.decode(xml);
  }
  if (BreaksTagLimits(FDecoded.utf16(), FDecoded.utf16() + FDecoded.size(), limits)) Refuse();
  FXml.addData(FDecoded);  // read as it was decoded here, whatever its declaration says
}

TBoundedXmlReader::TBoundedXmlReader(const QString& text, const TXmlReadLimits& limits) : FLimits(limits) {
  if (text.size() > limits.maxBytes) Refuse();
  if (DeclarationTooLong(text.utf16(), text.utf16() + text.size()) ||
      BreaksTagLimits(text.utf16(), text.utf16() + text.size(), limits))
    Refuse();
  FXml.addData(text);
}

QXmlStreamReader::TokenType TBoundedXmlReader::ReadNext() {
  const QXmlStreamReader::TokenType token = FXml.readNext();
  switch (token) {
    case QXmlStreamReader::DTD:
    case QXmlStreamReader::EntityReference: Refuse();
    case QXmlStreamReader::StartElement:
      FNamespaceDeclarations += static_cast<int>(FXml.namespaceDeclarations().size());
      if (++FElements > FLimits.maxElements || FDepth >= FLimits.maxDepth || (FDepth == 0 && FHaveRoot) ||
          FNamespaceDeclarations > FLimits.maxNamespaceDeclarations)
        Refuse();
      FHaveRoot = true;
      ++FDepth;
      break;
    case QXmlStreamReader::EndElement: --FDepth; break;
    default: break;
  }
  return token;
}

bool CheckBoundedXml(const QString& text, const TXmlReadLimits& limits) {
  TBoundedXmlReader xml(text, limits);
  while (!xml.AtEnd()) xml.ReadNext();
  return !xml.Xml().hasError();
}
