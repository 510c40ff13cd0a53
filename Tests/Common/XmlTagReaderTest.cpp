// The one-pass reader of the program's own documents: the tags it hands on, in order, the limits it
// refuses whole, and a handler's refusal held until the document is read. The forms it takes and
// the malformed documents it refuses are SectionDocument's tests, which read through it.

#include "XMLResources.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QStringList>

namespace {
// Every start tag as "<depth name a=value ...>" and every end as "/depth".
QStringList Events(const QByteArray& text, const TXmlReadLimits& limits = kProgramDocumentLimits) {
  QStringList events;
  ReadXmlTags(
      text, QStringLiteral("DOC"), limits,
      [&](const TXmlTag& tag) {
        QString line = QStringLiteral("<%1 %2").arg(tag.Depth()).arg(tag.Name());
        for (qsizetype i = 0; i < tag.AttributeCount(); ++i)
          line += QStringLiteral(" %1=%2").arg(tag.AttributeName(i), tag.AttributeValue(i));
        events << line + QLatin1Char('>');
      },
      [&](int depth) { events << QStringLiteral("/%1").arg(depth); });
  return events;
}

std::string Refusal(const QByteArray& text, const TXmlReadLimits& limits) {
  try {
    Events(text, limits);
  } catch (const EQivoXMLResourceError& e) {
    return e.what();
  }
  return "read";
}
}  // namespace

TEST(XmlTagReader, HandsOnEveryTagAndEndInDocumentOrder) {
  EXPECT_EQ(Events("<?xml version='1.0'?>\n<r k='1'>\n  <a x=\"&lt;&#65;&amp;\" y='two\r\nlines\tand tab'/>\n"
                   "  <!-- c --><b><c/>text</b>\n</r>"),
            (QStringList{"<1 r k=1>", "<2 a x=<A& y=two lines and tab>", "/2", "<2 b>", "<3 c>", "/3", "/2", "/1"}));

  // Attributes by name, absent ones empty.
  ReadXmlTags("<r a='1' b=''/>", QStringLiteral("DOC"), kProgramDocumentLimits, [](const TXmlTag& tag) {
    EXPECT_TRUE(tag.Has(QLatin1StringView("b")));
    EXPECT_FALSE(tag.Has(QLatin1StringView("c")));
    EXPECT_EQ(tag.Attr(QLatin1StringView("a")), "1");
    EXPECT_EQ(tag.Attr(QLatin1StringView("c")), QString());
  });
}

// Each limit holds at its value and refuses one past it, naming the document and the reason.
TEST(XmlTagReader, RefusesWhatBreaksALimitWhole) {
  const TXmlReadLimits limits{.maxBytes = 200, .maxDepth = 3, .maxElements = 5, .maxAttributes = 2, .maxNameLength = 8};
  struct Case {
    QByteArray within, past;
    const char* why;
  } cases[] = {
      {"<r>" + QByteArray(193, ' ') + "</r>", "<r>" + QByteArray(194, ' ') + "</r>", "a text too large"},
      {"<a><b><c/></b></a>", "<a><b><c><d/></c></b></a>", "elements nested too deep"},
      {"<r><a/><a/><a/><a/></r>", "<r><a/><a/><a/><a/><a/></r>", "too many elements"},
      {"<r a='1' b='2'/>", "<r a='1' b='2' c='3'/>", "too many attributes on one element"},
      {"<abcdefgh/>", "<abcdefghi/>", "a name too long"},
      {"<r abcdefgh='1'/>", "<r abcdefghi='1'/>", "a name too long"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Refusal(c.within, limits), "read") << c.why;
    const std::string refusal = Refusal(c.past, limits);
    EXPECT_EQ(refusal.rfind(std::string("The XML document DOC is refused: ") + c.why + " (line 1, column ", 0), 0u)
        << refusal;
  }
}

// A handler's refusal stops the handlers, waits for the whole text, and gives way to the
// document's own error: a document is refused as a document first.
TEST(XmlTagReader, AHandlersRefusalComesAfterTheWholeDocument) {
  int calls = 0;
  const auto read = [&](const QByteArray& text) {
    calls = 0;
    ReadXmlTags(text, QStringLiteral("DOC"), kProgramDocumentLimits, [&](const TXmlTag&) {
      ++calls;
      throw std::runtime_error("the handler's");
    });
  };
  try {
    read("<r><a/><b/></r>");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the handler's");
  }
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(read("<r><a/><b></r>"), EQivoXMLResourceError);
}

// The program's documents read this way are within its limits, and a missing one is named.
TEST(XmlTagReader, ReadsTheProgramsDocuments) {
  for (const char* name : {"ELSTAGS.xml", "ScreenNavigation.xml", "UIMAINMENU", "UIMENUSECTIONS"}) {
    int tags = 0;
    ReadResourceTags(QString::fromLatin1(name), [&](const TXmlTag&) { ++tags; });
    EXPECT_GT(tags, 100) << name;
  }
  try {
    ReadResourceTags(QStringLiteral("NoSuchDocument"), [](const TXmlTag&) {});
    FAIL();
  } catch (const EQivoXMLResourceError& e) {
    EXPECT_STREQ(e.what(), "Resource NoSuchDocument not found");
  }
}
