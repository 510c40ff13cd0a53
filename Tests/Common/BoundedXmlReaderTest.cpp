// The one reader of outside XML: crafted documents at and past each limit, as bytes and as text,
// and the configuration documents that a return keeps refused whole before the DOM meets them.

#include "BoundedXmlReader.h"
#include "XMLResources.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>

namespace {
QByteArray Nested(int depth) { return QByteArray("<d>").repeated(depth) + QByteArray("</d>").repeated(depth); }

QByteArray WithAttributes(int count) {
  QByteArray xml = "<a";
  for (int i = 0; i < count; ++i) xml += " x" + QByteArray::number(i) + "=\"1\"";
  return xml + "/>";
}

// `levels` nested elements declaring `each` namespaces apiece, around `prefixed` elements named
// with the outermost prefix.
QByteArray Namespaces(int levels, int each, int prefixed) {
  QByteArray open;
  for (int i = 0; i < each; ++i) open += " xmlns:p" + QByteArray::number(i) + "=\"urn:" + QByteArray::number(i) + "\"";
  return ("<s" + open + ">").repeated(levels) + QByteArray("<p0:a/>").repeated(prefixed) +
         QByteArray("</s>").repeated(levels);
}

const QByteArray kEightMegabytes(8 * 1024 * 1024, 'e');

enum TVerdict { kRead, kMalformed, kRefused };

// What the reader makes of a whole document.
TVerdict VerdictOf(const QByteArray& xml, bool asText, const TXmlReadLimits& limits = {}) {
  try {
    if (asText) return CheckBoundedXml(QString::fromUtf8(xml), limits) ? kRead : kMalformed;
    TBoundedXmlReader reader(xml, limits);
    while (!reader.AtEnd()) reader.ReadNext();
    return reader.Xml().hasError() ? kMalformed : kRead;
  } catch (const EXmlRefused&) {
    return kRefused;
  }
}
}  // namespace

TEST(BoundedXmlReader, RefusesWhatBreaksALimitAndReadsWhatKeepsToIt) {
  const QByteArray name256(256, 'n'), name257(257, 'n');
  const struct {
    const char* what;
    QByteArray xml;
    TVerdict verdict;
  } cases[] = {
      {"64 levels", Nested(64), kRead},
      {"65 levels", Nested(65), kRefused},
      {"100,000 levels", Nested(100000), kRefused},
      {"32 attributes", WithAttributes(32), kRead},
      {"33 attributes", WithAttributes(33), kRefused},
      {"100,000 attributes", WithAttributes(100000), kRefused},
      {"an '=' inside a quoted value is no attribute", "<a x=\"" + QByteArray("=").repeated(100) + "\"/>", kRead},
      {"a name of 256", "<" + name256 + "/>", kRead},
      {"an element name of 257", "<" + name257 + "/>", kRefused},
      {"an attribute name of 257", "<a " + name257 + "=\"1\"/>", kRefused},
      {"an end tag's name of 257", "<a></" + name257 + ">", kRefused},
      {"a prefixed name of 257", "<p:" + QByteArray(255, 'n') + " xmlns:p=\"u\"/>", kRefused},
      {"a long text is no name", "<a>" + QByteArray(5000, 't') + "</a>", kRead},
      {"a long comment is passed over", "<a><!--" + name257 + "--></a>", kRead},
      {"a long CDATA section is passed over", "<a><![CDATA[" + name257 + " = = ]]></a>", kRead},
      {"a document type", "<!DOCTYPE a><a/>", kRefused},
      {"an internal entity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", kRefused},
      {"an undeclared entity", "<a>&e;</a>", kMalformed},
      {"XML's own entities", "<a>&lt;&amp;&#65;</a>", kRead},
      {"a second document element", "<a/><b/>", kMalformed},
      {"unclosed", "<a><b></a>", kMalformed},
      // Namespace declarations are counted over the whole document: each one in scope is looked
      // at for every name read.
      {"64 namespace declarations, 16 in scope at once", "<r>" + Namespaces(2, 8, 10).repeated(4) + "</r>", kRead},
      {"65 namespace declarations", "<r xmlns=\"urn:r\">" + Namespaces(2, 8, 10).repeated(4) + "</r>", kRefused},
      {"17 namespace declarations in scope at once", Namespaces(1, 17, 10), kRefused},
      {"58 levels of 32 namespace declarations, then prefixed elements", Namespaces(58, 32, 2 * 1024 * 1024 / 7),
       kRefused},
      // The XML declaration is bounded: past it the document is refused before its encoding is
      // looked at.
      {"a declaration at its bound",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"" + QByteArray(kMaxXmlDeclaration - 38, ' ') + "?><a/>", kRead},
      {"a declaration past its bound",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"" + QByteArray(kMaxXmlDeclaration - 37, ' ') + "?><a/>", kRefused},
      {"an encoding name of 8 MB", "<?xml version=\"1.0\" encoding=\"" + kEightMegabytes + "\"?><a/>", kRefused},
      {"a declaration never closed, 8 MB long", "<?xml version=\"1.0\" " + kEightMegabytes, kRefused},
  };
  for (const auto& c : cases)
    for (const bool asText : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (asText ? " (text)" : " (bytes)"));
      EXPECT_EQ(VerdictOf(c.xml, asText), c.verdict);
    }
}

TEST(BoundedXmlReader, CountsElementsAndSizeAgainstTheirLimits) {
  const QByteArray three = "<a><b/><c/></a>";
  EXPECT_EQ(VerdictOf(three, false, {.maxElements = 3}), kRead);
  EXPECT_EQ(VerdictOf(three, true, {.maxElements = 2}), kRefused);
  EXPECT_EQ(VerdictOf(three, false, {.maxBytes = three.size()}), kRead);
  EXPECT_EQ(VerdictOf(three, false, {.maxBytes = three.size() - 1}), kRefused);
  EXPECT_EQ(VerdictOf(three, true, {.maxBytes = three.size() - 1}), kRefused);
}

// Bytes in another encoding are scanned as the reader decodes them: a UTF-16 document's names
// are counted in characters, not bytes.
TEST(BoundedXmlReader, ScansADocumentInTheEncodingItIsReadIn) {
  const QString deep = QString::fromLatin1(Nested(65));
  const QByteArray utf16 =
      QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(deep.utf16()), deep.size() * 2);
  EXPECT_EQ(VerdictOf(utf16, false), kRefused);
  const QString named = QStringLiteral("<%1/>").arg(QString(200, QLatin1Char('n')));
  const QByteArray named16 =
      QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(named.utf16()), named.size() * 2);
  EXPECT_EQ(VerdictOf(named16, false), kRead);
}

// A configuration a return keeps is held to what the program's own needs, with room: what the
// reader once took (a million elements, 16 MB of processing instructions) is refused before a
// document is built of it.
TEST(BoundedXmlReader, AConfigurationTextItRefusesNeverReachesTheDocument) {
  const QString own = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  const auto inside = [&own](const QByteArray& inner) {
    QString text = own;
    return text.insert(text.indexOf(QStringLiteral("</InformationOnly>")), QString::fromLatin1(inner));
  };
  const QByteArray items = QByteArray("<DataItem class=\"T\"/>").repeated(1000 - 31);
  const QByteArray filler(kKeptConfigurationLimits.maxBytes - own.size() - 7, 'x');
  const struct {
    const char* what;
    QString xml;
    bool refused;
  } cases[] = {
      {"the program's own", own, false},
      {"1,000 elements", inside(items), false},
      {"1,001 elements", inside(items + "<e/>"), true},
      {"1,000,000 elements", inside(QByteArray("<e/>").repeated(1000000)), true},
      {"256 KB", inside("<e>" + filler + "</e>"), false},
      {"256 KB and one character", inside("<e>" + filler + "x</e>"), true},
      {"16 MB of processing instructions", inside(QByteArray("<?p?>").repeated(16 * 1024 * 1024 / 5)), true},
      {"65 namespace declarations", inside(Namespaces(3, 22, 1)), true},
      {"30,000 levels", QString::fromLatin1(Nested(30000)), true},
      {"1,000 attributes", QString::fromLatin1(WithAttributes(1000)), true},
      {"a document type", QStringLiteral("<!DOCTYPE a><a/>"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const TQivoXMLResource config(c.xml, false);
      EXPECT_FALSE(c.refused);
      EXPECT_FALSE(config.FindNode(QStringLiteral("Prefill")).isNull());
    } catch (const EQivoXMLResourceError& e) {
      EXPECT_TRUE(c.refused);
      EXPECT_NE(std::string(e.what()).find("is refused"), std::string::npos) << e.what();
    }
  }
}

// A configuration a return keeps is read only where it is written back as it is: one whose text is
// within the limits but would be written past them (a quote in a value in apostrophes written as a
// reference of six, a ">" of a text or a value as one of four) is refused when it is read, with
// the reason, and one that is written back is written back the same, again and again.
TEST(BoundedXmlReader, AConfigurationIsReadOnlyWhereItIsWrittenBack) {
  const QString own = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  const auto inside = [&own](const QString& inner) {
    QString text = own;
    return text.insert(text.indexOf(QStringLiteral("</InformationOnly>")), inner);
  };
  const struct {
    const char* what;
    QString xml;
    bool refused;
  } cases[] = {
      {"40,000 quotes in apostrophes", inside(QStringLiteral("<e a='%1'/>").arg(QString(40000, QLatin1Char('"')))),
       false},
      {"50,000 quotes in apostrophes", inside(QStringLiteral("<e a='%1'/>").arg(QString(50000, QLatin1Char('"')))),
       true},
      {"a text of 70,000 \">\"", inside(QStringLiteral("<e>%1</e>").arg(QString(70000, QLatin1Char('>')))), true},
      {"a value of 70,000 \">\"", inside(QStringLiteral("<e a=\"%1\"/>").arg(QString(70000, QLatin1Char('>')))), true},
      {"a value of tabs and line ends kept as references",
       inside(QStringLiteral("<e a=\"&#9;&#10;&#13;x\">&#13;y</e>")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const TQivoXMLResource config(c.xml, false);
      EXPECT_FALSE(c.refused);
      const QStringList kept = config.KeptLines();
      const QStringList again = TQivoXMLResource(kept.join(QLatin1Char('\n')), false).KeptLines();
      EXPECT_EQ(again, kept);
      const QDomElement e = TQivoXMLResource(kept.join(QLatin1Char('\n')), false)
                                .FindNode(QStringLiteral("InformationOnly"))
                                .firstChildElement(QStringLiteral("e"));
      EXPECT_EQ(e.attribute(QStringLiteral("a")), config.FindNode(QStringLiteral("InformationOnly"))
                                                      .firstChildElement(QStringLiteral("e"))
                                                      .attribute(QStringLiteral("a")));
      EXPECT_EQ(e.text(),
                config.FindNode(QStringLiteral("InformationOnly")).firstChildElement(QStringLiteral("e")).text());
    } catch (const EQivoXMLResourceError& e) {
      EXPECT_TRUE(c.refused) << e.what();
      EXPECT_NE(
          std::string(e.what()).find("is refused: written back as this program writes it, it is larger than 256 KB"),
          std::string::npos)
          << e.what();
    }
  }
}
