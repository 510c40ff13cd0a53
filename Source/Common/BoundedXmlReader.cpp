#include "BoundedXmlReader.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace {

[[noreturn]] void Refuse(const QString& reason) { throw EXmlRefused(reason); }

QString Count(qint64 n) { return QLocale(QLocale::English).toString(n); }

// The words of a limit broken: "it ..., the most this program reads".
[[noreturn]] void RefuseBeyond(const QString& what, qint64 limit) {
  Refuse(what.arg(Count(limit)) + QStringLiteral(", the most this program reads"));
}

[[noreturn]] void RefuseTooLarge(qint64 limit) {
  Refuse(QStringLiteral("it is larger than %1, the most this program reads").arg(ByteSizeText(limit)));
}

[[noreturn]] void RefuseDocumentType() {
  Refuse(QStringLiteral("it holds a document type declaration, which this program does not read"));
}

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

enum class TTagBreak { None, DocumentType, Attributes, AttributesInAll, NameLength };

// Which limit of a tag the document's text breaks, if any: a tag (or the XML declaration) of more
// than maxAttributes attributes, more than maxAttributesInAll attributes in all, a name longer
// than maxNameLength, or a document type or other declaration (which the reader refuses anyway),
// in one pass: within a tag every "=" outside a quoted value is an attribute's, and every run of
// characters outside quotes that are neither blanks nor "=", "/" or ">" is a name. Comments, CDATA
// sections and processing instructions are passed over. (A name in UTF-8 is counted in bytes: a
// little stricter than in characters.)
template <class Char>
TTagBreak BreaksTagLimits(const Char* p, const Char* end, const TXmlReadLimits& limits) {
  qint64 inAll = 0;
  while (p != end) {
    if (*p++ != u'<') continue;
    if (LookingAt(p, end, "!--")) {
      if (!SkipPast(p, end, "-->")) return TTagBreak::None;  // (unended: the reader refuses it)
    } else if (LookingAt(p, end, "![CDATA[")) {
      if (!SkipPast(p, end, "]]>")) return TTagBreak::None;
    } else if (LookingAt(p, end, "!")) {
      return TTagBreak::DocumentType;
    } else if (LookingAt(p, end, "?") && !(LookingAt(p, end, "?xml") && end - p > 4 && IsXmlSpace(p[4]))) {
      if (!SkipPast(p, end, "?>")) return TTagBreak::None;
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
          if (++attributes > limits.maxAttributes) return TTagBreak::Attributes;
          if (++inAll > limits.maxAttributesInAll) return TTagBreak::AttributesInAll;
          name = 0;
        } else if (c == u'>' || c == u'<') {
          break;
        } else if (IsXmlSpace(c) || c == u'/') {
          name = 0;
        } else if (++name > limits.maxNameLength) {
          return TTagBreak::NameLength;
        }
      }
    }
  }
  return TTagBreak::None;
}

template <class Char>
void CheckTagLimits(const Char* p, const Char* end, const TXmlReadLimits& limits) {
  switch (BreaksTagLimits(p, end, limits)) {
    case TTagBreak::None: return;
    case TTagBreak::DocumentType: RefuseDocumentType();
    case TTagBreak::Attributes:
      RefuseBeyond(QStringLiteral("an element of it carries more than %1 attributes"), limits.maxAttributes);
    case TTagBreak::AttributesInAll:
      RefuseBeyond(QStringLiteral("it holds more than %1 attributes in all"), limits.maxAttributesInAll);
    case TTagBreak::NameLength:
      RefuseBeyond(QStringLiteral("it holds a name longer than %1 characters"), limits.maxNameLength);
  }
}

// Refuses a text that opens with an XML declaration that does not end within kMaxXmlDeclaration
// characters.
template <class Char>
void CheckDeclarationLength(const Char* p, const Char* end) {
  if (!LookingAt(p, end, "<?xml") || end - p < 6 || !IsXmlSpace(static_cast<char16_t>(p[5]))) return;
  if (!SkipPast(p, p + std::min<std::ptrdiff_t>(end - p, kMaxXmlDeclaration), "?>"))
    RefuseBeyond(QStringLiteral("its XML declaration is longer than %1 characters"), kMaxXmlDeclaration);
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
  if (xml.size() > limits.maxBytes) RefuseTooLarge(limits.maxBytes);
  // The document is scanned as the reader decodes it: UTF-8, unless its first bytes or its
  // declaration say otherwise; then it is decoded here and the reader reads the text scanned.
  const std::optional<QStringConverter::Encoding> detected = QStringDecoder::encodingForData(xml, u'<');
  const QByteArrayView bytes = detected == QStringConverter::Utf8 && xml.startsWith("\xEF\xBB\xBF")
                                   ? QByteArrayView(xml).sliced(3)
                                   : QByteArrayView(xml);
  bool unclear = false;
  std::optional<QString> declared;
  if (!detected || *detected == QStringConverter::Utf8) {
    CheckDeclarationLength(bytes.data(), bytes.data() + bytes.size());
    declared = DeclaredEncoding(QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), kMaxXmlDeclaration))),
                                unclear);
  }
  const bool utf8 = (!detected || *detected == QStringConverter::Utf8) && !unclear &&
                    (!declared || declared->compare(u"UTF-8", Qt::CaseInsensitive) == 0);
  if (utf8) {
    CheckTagLimits(bytes.data(), bytes.data() + bytes.size(), limits);
    FBytes = xml;
    FXml.addData(xml);
    return;
  }
  QStringDecoder first(detected.value_or(QStringConverter::Utf8));
  FDecoded = first.decode(xml);
  CheckDeclarationLength(FDecoded.utf16(), FDecoded.utf16() + FDecoded.size());
  bool invalid = first.hasError();
  QString encoding = QString::fromLatin1(QStringConverter::nameForEncoding(detected.value_or(QStringConverter::Utf8)));
  if (const std::optional<QString> named = DeclaredEncoding(FDecoded, unclear)) {
    static const QRegularExpression encodingName(QStringLiteral("^[A-Za-z][A-Za-z0-9._\\-]*$"));
    if (!encodingName.match(*named).hasMatch())
      Refuse(QStringLiteral("its XML declaration names an encoding in a form this program cannot make out"));
    QStringDecoder decoder(named->toLatin1().constData());
    if (!decoder.isValid())
      Refuse(QStringLiteral("it is written in the encoding \"%1\", which this program does not know").arg(*named));
    FDecoded = decoder.decode(xml);
    invalid = decoder.hasError();
    encoding = *named;
  }
  if (invalid) Refuse(QStringLiteral("it holds bytes that are not text in its encoding (%1)").arg(encoding));
  CheckTagLimits(FDecoded.utf16(), FDecoded.utf16() + FDecoded.size(), limits);
  FXml.addData(FDecoded);  // read as it was decoded here, whatever its declaration says
}

TBoundedXmlReader::TBoundedXmlReader(const QString& text, const TXmlReadLimits& limits) : FLimits(limits) {
  if (text.size() > limits.maxBytes) RefuseTooLarge(limits.maxBytes);
  CheckDeclarationLength(text.utf16(), text.utf16() + text.size());
  CheckTagLimits(text.utf16(), text.utf16() + text.size(), limits);
  FDecoded = text;
  FXml.addData(text);
}

QXmlStreamReader::TokenType TBoundedXmlReader::ReadNext() {
  const QXmlStreamReader::TokenType token = FXml.readNext();
  switch (token) {
    case QXmlStreamReader::DTD: RefuseDocumentType();
    case QXmlStreamReader::EntityReference:
      Refuse(QStringLiteral("it refers to an entity, which this program does not read"));
    case QXmlStreamReader::StartElement: {
      const int declared = static_cast<int>(FXml.namespaceDeclarations().size());
      FNamespaceDeclarations += declared;
      FInScope += declared;
      FDeclaredByOpen.push_back(declared);
      if (++FElements > FLimits.maxElements)
        RefuseBeyond(QStringLiteral("it holds more than %1 elements"), FLimits.maxElements);
      if (FDepth >= FLimits.maxDepth)
        RefuseBeyond(QStringLiteral("its elements are nested more than %1 deep"), FLimits.maxDepth);
      if (FDepth == 0 && FHaveRoot) Refuse(QStringLiteral("it holds more than one document element"));
      if (FNamespaceDeclarations > FLimits.maxNamespaceDeclarations)
        RefuseBeyond(QStringLiteral("it declares more than %1 namespaces"), FLimits.maxNamespaceDeclarations);
      if (FInScope > FLimits.maxNamespaceDeclarationsInScope)
        RefuseBeyond(QStringLiteral("it declares more than %1 namespaces in scope at once"),
                     FLimits.maxNamespaceDeclarationsInScope);
      FHaveRoot = true;
      ++FDepth;
      break;
    }
    case QXmlStreamReader::EndElement:
      --FDepth;
      if (!FDeclaredByOpen.empty()) {
        FInScope -= FDeclaredByOpen.back();
        FDeclaredByOpen.pop_back();
      }
      break;
    default: break;
  }
  return token;
}

QString TBoundedXmlReader::NotWellFormedReason() const {
  const QString where = QStringLiteral("line %1, column %2").arg(FXml.lineNumber()).arg(FXml.columnNumber());
  QString text = FDecoded;
  if (!FBytes.isEmpty()) {
    QStringDecoder utf8(QStringConverter::Utf8);
    text = utf8.decode(FBytes);
    if (utf8.hasError()) return QStringLiteral("it holds bytes that are not text in its encoding (UTF-8)");
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  }
  // The stream reader stops just past a character XML does not allow, and names it as a blank.
  const qsizetype at = FXml.characterOffset() - 1;
  if (at >= 0 && at < text.size()) {
    const char16_t c = text.at(at).unicode();
    const bool surrogate = QChar::isSurrogate(c) &&
                           !(QChar::isHighSurrogate(c) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) &&
                           !(QChar::isLowSurrogate(c) && at > 0 && text.at(at - 1).isHighSurrogate());
    if ((c < 0x20 && !IsXmlSpace(c)) || c == 0xFFFE || c == 0xFFFF || surrogate)
      return QStringLiteral("it holds a character XML does not allow (U+%1) at %2")
          .arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')), where);
  }
  QString error = FXml.errorString();
  while (error.endsWith(QLatin1Char('.'))) error.chop(1);
  return QStringLiteral("it is not well-formed XML: %1 (%2)")
      .arg(error.isEmpty() ? QStringLiteral("it ends too early") : error, where);
}

QString ByteSizeText(qint64 bytes) {
  if (bytes > 0 && bytes % (1024 * 1024) == 0) return QStringLiteral("%1 MB").arg(Count(bytes / (1024 * 1024)));
  if (bytes > 0 && bytes % 1024 == 0) return QStringLiteral("%1 KB").arg(Count(bytes / 1024));
  return QStringLiteral("%1 bytes").arg(Count(bytes));
}

bool CheckBoundedXml(const QString& text, const TXmlReadLimits& limits) {
  TBoundedXmlReader xml(text, limits);
  while (!xml.AtEnd()) xml.ReadNext();
  return !xml.Xml().hasError();
}
