// The reader of the menu and navigator documents. That it reads the program's own documents as a
// document tree of them holds them is MenuDocuments.ReadAsTheirDocumentTreesHoldThem; here are the
// forms those documents do not show and the documents it refuses.

#include "SectionDocument.h"
#include "XMLResources.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace {
// Every "Section" element read, depth first: its depth, then its attributes "name=value".
void List(const std::vector<TSectionElement>& elements, int depth, QStringList& lines) {
  // An element's line is added before its own sections are visited, so the list comes out in
  // document order, with the depth telling parent from child.
  for (const TSectionElement& e : elements) {
    QStringList attributes;
    // Values are joined without quotes or escaping, so a caption with spaces runs on as
    // "caption=two lines and tab".
    for (const auto& [name, value] : e.attributes) attributes << name + "=" + value;
    lines << QString::number(depth) + " " + attributes.join(' ');
    List(e.sections, depth + 1, lines);
  }
}

QStringList Read(const QByteArray& text) {
  QStringList lines;
  List(ReadSectionElements(text, QStringLiteral("DOC")), 0, lines);
  return lines;
}
}  // namespace

TEST(SectionDocument, ReadsTheSectionsOfTheDocumentElement) {
  // The document element itself is not listed, although it has an attribute. A Section inside
  // another kind of element is passed over with that element, so "hidden" must not turn up below.
  const QByteArray text =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- the menu -->\n"
      "<Menu kind='main'>\n"
      "  <Section id=\"file\" caption='Fi&amp;le &lt;1&gt; &quot;a&quot; &apos;b&apos;'>\n"
      "    <?tool ignore me?>\n"
      "    <Section id=\"open\" caption=\"caf&#233; &#xE9;\"/>\n"
      "    text between elements &amp; more\n"
      "    <Other><Section id=\"hidden\"/></Other>\n"
      "    <Section id = \"save\"\tcaption=\"two\nlines\r\nand\ttab\" />\n"
      "  </Section>\n"
      "  <Section id=\"help\"></Section>\n"
      "</Menu>\n"
      "<!-- after -->\n";
  // A newline, a CR LF pair and a tab in a value each become one space. The decimal reference 233
  // and the hexadecimal E9 give the same letter.
  EXPECT_EQ(Read(text), (QStringList{
                            "0 id=file caption=Fi&le <1> \"a\" 'b'",
                            "1 id=open caption=caf\u00E9 \u00E9",
                            "1 id=save caption=two lines and tab",
                            "0 id=help",
                        }));
  EXPECT_EQ(Read("<Menu/>"), QStringList());
  // The value of an attribute by its name; empty when there is none.
  const std::vector<TSectionElement> read = ReadSectionElements("<a><Section id='x' b=''/></a>", "DOC");
  // ASSERT rather than EXPECT, because read[0] below would be out of range on an empty result.
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Attr(QLatin1StringView("id")), "x");
  // QString compares a null and an empty string as equal, so this does not tell the two apart.
  EXPECT_EQ(read[0].Attr(QLatin1StringView("missing")), QString());
}

TEST(SectionDocument, RefusesWhatIsNotAWellFormedDocumentOfItsKind) {
  QByteArray deep;
  // The "<=" opens one element more than kMaxSectionDepth. None is closed, so the depth has to be
  // refused before the end of the text is reached, or the reason would be "ends inside an
  // element".
  for (int i = 0; i <= kMaxSectionDepth; ++i) deep += "<Section>";
  // Each case pairs a text with a part of the message it must give. The text with a zero byte is
  // built with its length, since a plain literal would be cut at that byte.
  struct Case {
    QByteArray text;
    const char* why;
  } cases[] = {
      {"", "no document element"},
      {"   <!-- only a comment -->", "no document element"},
      {"<a>", "ends inside an element"},
      {"<a><Section id='1'>", "ends inside an element"},
      {"<a></b>", "does not close the open element"},
      {"<a><b></a></b>", "does not close the open element"},
      {"<a x='1' x='2'/>", "given twice"},
      {"<a x='1'y='2'/>", "not separated by space"},
      {"<a x=1/>", "not in quotes"},
      {"<a x/>", "without a value"},
      {"<a x='1/>", "is not closed"},
      {"<a x='a<b'/>", "\"<\" in an attribute value"},
      {"<a x='&nbsp;'/>", "entity this reader does not know"},
      {"<a x='AT&T'/>", "starts no reference"},
      {"<a>fish &chips;</a>", "entity this reader does not know"},
      {"<a x='&#0;'/>", "not allowed in a document"},
      {"<a x='&#xD800;'/>", "not allowed in a document"},
      {"<a x='&#x110000;'/>", "beyond Unicode"},
      {"<a x='&#12a;'/>", "not a number"},
      {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", "document type"},
      {"<a><![CDATA[x]]></a>", "CDATA"},
      {"<a/><b/>", "content after the document element"},
      {"<a/>text", "content after the document element"},
      {"<a><!-- open </a>", "comment that is not closed"},
      {"<a><?pi </a>", "processing instruction that is not closed"},
      {"<a x='1'", "start tag that is not closed"},
      {"<a <b/>", "a name expected"},
      {"<1a/>", "no document element"},
      {"<a></ a>", "a name expected"},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><a/>", "encoding other than UTF-8"},
      {"<a x='\xFF'/>", "not UTF-8"},
      {QByteArray("<a x='\0'/>", 9), "not UTF-8"},
      {"<a>\x01</a>", "not allowed in a document"},
      {deep, "nested too deep"},
  };
  for (const Case& c : cases) {
    try {
      ReadSectionElements(c.text, QStringLiteral("UIDOC"));
      // Reached only when nothing was thrown; the loop then goes on, so one run reports each text
      // wrongly accepted.
      ADD_FAILURE() << "read: " << c.text.constData();
    } catch (const EQivoXMLResourceError& e) {
      const QString message = QString::fromUtf8(e.what());
      // Both parts are needed: the reason shows that the text was refused for the intended fault,
      // and "UIDOC" that the message names the document it was given.
      EXPECT_TRUE(message.contains(QLatin1StringView(c.why)) && message.contains("UIDOC"))
          << c.text.constData() << " -> " << e.what();
    }
  }
}

// A refusal says where the reader stopped.
TEST(SectionDocument, ARefusalGivesTheLineAndColumn) {
  try {
    ReadSectionElements("<a>\n  <Section id='1'>\n  </Sect>\n</a>", QStringLiteral("UIDOC"));
    FAIL();
  } catch (const EQivoXMLResourceError& e) {
    // Lines and columns count from 1, and the position is just past the end tag: in the third line
    // "</Sect>" fills columns 3 to 9, which gives column 10.
    EXPECT_STREQ(e.what(),
                 "The XML document UIDOC is not valid: an end tag that does not close the open element "
                 "(line 3, column 10)");
  }
}
