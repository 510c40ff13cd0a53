#include "ELSTags.h"
#include "FieldStore.h"
#include "TestSupport.h"
#include "XMLResources.h"

#include <gtest/gtest.h>

#include <QDomDocument>

namespace {

TExpRecordList Parse(const QByteArray& body) {
  return ParseExpRecords(QByteArray("<Tags>") + body + "</Tags>", QStringLiteral("test"));
}

}  // namespace

TEST(ELSTagsParse, RecordKindsFromEachElement) {
  const TExpRecordList r = Parse(
      R"(<Tag name="ABCD" fieldNumber="7" mandatory="Yes" type="F$" length="8" checked="Yq" unchecked="" displayText="x %s"/>)"
      R"(<Grid fieldNumber="404" length="12" name="XPS" displayText="^G">)"
      R"(  <Tag name="GFA" fieldNumber="1" mandatory="M" type="I" length="11"/>)"
      R"(  <Tag name="AQB" fieldNumber="7" mandatory="M" type="C" length="11"/>)"
      R"(  <Tag name="AQE" fieldNumber="3" mandatory="M" type="$" length="8"/>)"
      R"(  <Tag name="AEI" fieldNumber="0" mandatory="M" type="C" length="11"/>)"
      R"(  <Tag name="AED" fieldNumber="4" mandatory="M" type="$" length="8"/>)"
      R"(</Grid>)"
      R"(<Worksheet tag="XXB" fieldNumber="755" description="d">)"
      R"(  <Tag name="CXI" fieldNumber="710" mandatory="Y" type="T" length="38"/>)"
      R"(  <Tag name="CXI" fieldNumber="711" mandatory="S" type="T" length="38"/>)"
      R"(  <Tag name="CXJ" fieldNumber="712" type="T" length="27"/>)"
      R"(</Worksheet>)"
      R"(<Other fieldNumber="1"/>)");
  ASSERT_EQ(r.size(), 1u + 6u + 5u);

  const TExpRecord& t = r[0];
  EXPECT_EQ(t.FieldNumber, 7);
  EXPECT_EQ(t.Name, "ABC");
  EXPECT_EQ(t.Mandatory, u'Y');
  EXPECT_EQ(t.TypeCode, u'F');  // "F$" keeps its first character
  EXPECT_EQ(t.Length, 8);
  EXPECT_EQ(t.Checked, "Y");
  EXPECT_EQ(t.Unchecked, "");
  EXPECT_EQ(t.DisplayText, "x %s");
  EXPECT_EQ(t.ChildCount, 0);

  const TExpRecord& g = r[1];
  EXPECT_EQ(g.TypeCode, u'G');
  EXPECT_EQ(g.FieldNumber, 404);
  EXPECT_EQ(g.Length, 12);
  EXPECT_EQ(g.ChildCount, 5);
  EXPECT_EQ(g.Name, "XPS");
  EXPECT_EQ(g.DisplayText, "^G");
  EXPECT_EQ(g.Mandatory, u' ');
  EXPECT_EQ(r[2].Name, "GFA");
  EXPECT_EQ(r[5].FieldNumber, 0);
  EXPECT_EQ(r[6].Name, "AED");

  const TExpRecord& w = r[7];
  EXPECT_EQ(w.TypeCode, u'W');
  EXPECT_EQ(w.Name, "XXB");
  EXPECT_EQ(w.FieldNumber, 755);
  EXPECT_EQ(w.Length, 99);
  EXPECT_EQ(w.ChildCount, 3);
  EXPECT_EQ(w.DisplayText, "");  // none of its own, and none carried over from the grid
  EXPECT_EQ(r[9].Mandatory, u'S');
  const TExpRecord& end = r[11];
  EXPECT_EQ(end.FieldNumber, 0);
  EXPECT_EQ(end.Length, 0);
  EXPECT_EQ(end.Mandatory, u'E');
  EXPECT_EQ(end.TypeCode, u' ');
  EXPECT_TRUE(end.Name.isEmpty());
}

TEST(ELSTagsParse, MultiFieldTagGivesOneRecordPerField) {
  const TExpRecordList r =
      Parse(R"(<Tag name="BOM" fieldNumber="266" mandatory="Y" type="Q" length="1" checked="A" unchecked="B">)"
            R"(<Fields><Field fieldNumber="266" checked="Y" unchecked="N"/><Field fieldNumber="267" mandatory="Y"/>)"
            R"(<Field fieldNumber="268" checked="N" unchecked="Y"/></Fields></Tag>)");
  ASSERT_EQ(r.size(), 3u);
  for (const TExpRecord& x : r) {
    EXPECT_EQ(x.Name, "BOM");
    EXPECT_EQ(x.TypeCode, u'Q');
    EXPECT_EQ(x.Length, 1);
    EXPECT_EQ(x.ChildCount, 1);
  }
  EXPECT_EQ(r[0].FieldNumber, 266);
  EXPECT_EQ(r[0].Mandatory, u' ');  // the field's (absent) mandatory replaces the tag's
  EXPECT_EQ(r[1].FieldNumber, 267);
  EXPECT_EQ(r[1].Mandatory, u'Y');
  EXPECT_EQ(r[1].Checked, "Y");  // carried over from the field before
  EXPECT_EQ(r[1].Unchecked, "N");
  EXPECT_EQ(r[2].Checked, "N");
  EXPECT_EQ(r[2].Unchecked, "Y");
}

// Numbers as the documents write them, and as an XML reader may hand them on.
TEST(ELSTagsParse, FieldNumbersAndLengths) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"7", 7}, {"007", 7}, {" 12 ", 12}, {"+5", 5}, {"-3", -3}, {"32767", 32767}, {"&#49;2", 12}};
  for (const Case& c : cases) {
    const TExpRecordList r =
        Parse(QByteArray("<Tag name='AAA' fieldNumber='") + c.text + "' length='" + c.text + "'/>");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].FieldNumber, c.value) << c.text;
    EXPECT_EQ(r[0].Length, c.value) << c.text;
  }
}

// A document that cannot be read, or a tag without a number, refuses the table with the reason;
// a document that is not one is refused as such, whatever its tags hold.
TEST(ELSTagsParse, Failures) {
  QByteArray deep = "<Tags>";
  for (int i = 0; i < 64; ++i) deep += "<Grid fieldNumber='1'>";
  struct Case {
    QByteArray text;
    const char* message;
  } cases[] = {
      {"<Tags><Tag name='AAA' type='T'/></Tags>", "'' is not a valid integer value"},
      {"<Tags><Tag name='AAA' fieldNumber='x1'/></Tags>", "'x1' is not a valid integer value"},
      {"<Tags><Tag name='AAA' fieldNumber='32768'/></Tags>", "'32768' is not a valid integer value"},
      {"<Tags><Tag name='AAA' fieldNumber='1 2'/></Tags>", "'1 2' is not a valid integer value"},
      {"<Tags><Grid name='G'/></Tags>", "'' is not a valid integer value"},
      {"<Tags><Worksheet tag='W' fieldNumber='9'><Tag name='A'/></Worksheet></Tags>",
       "'' is not a valid integer value"},
      {"<Tags><Tag fieldNumber='1'><Fields><Field mandatory='Y'/></Fields></Tag></Tags>",
       "'' is not a valid integer value"},
      {"<Tags><Tag></Tags>",
       "test: The XML document XML text is not valid: an end tag that does not close the open element (line 1, "
       "column 19)"},
      {"<Tags><Tag fieldNumber='x'/><Tag>", "test: The XML document XML text is not valid: the document ends"},
      {deep, "test: The XML document XML text is refused: elements nested too deep"},
      {"<Tags>" + QByteArray("<Tag fieldNumber='1'/>").repeated(10000) + "</Tags>",
       "test: The XML document XML text is refused: too many elements"},
      {"<Tags>" + QByteArray(1024 * 1024, ' ') + "</Tags>",
       "test: The XML document XML text is refused: a text too large"},
  };
  for (const Case& c : cases) {
    try {
      ParseExpRecords(c.text, QStringLiteral("test"));
      ADD_FAILURE() << c.message;
    } catch (const ETagResourceError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  try {
    LoadExpRecords(QStringLiteral("NoSuchTags"));
    ADD_FAILURE();
  } catch (const ETagResourceError& e) {
    EXPECT_STREQ(e.what(), "Resource NoSuchTags not found");
  }
  EXPECT_EQ(LoadExpRecords(QStringLiteral("elstags")).size(), ELSTagTable().size());
}

// The compiled-in table as a whole: element counts and field ranges of the transcription.
TEST(ELSTagsResource, DocumentCountsAndFieldRanges) {
  const TQivoXMLResource doc(QStringLiteral("ELSTAGS"), true);
  const QDomElement root = doc.FindNode(QString());
  EXPECT_EQ(root.tagName(), "Tags");
  EXPECT_EQ(root.elementsByTagName(QStringLiteral("Tag")).size(), 659);
  EXPECT_EQ(root.elementsByTagName(QStringLiteral("Grid")).size(), 25);
  EXPECT_EQ(root.elementsByTagName(QStringLiteral("Worksheet")).size(), 8);
  EXPECT_EQ(root.elementsByTagName(QStringLiteral("Field")).size(), 23);

  int topLevelTags = 0;
  for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
    if (e.tagName() != QLatin1String("Tag")) continue;
    ++topLevelTags;
    // The two markers of the work-related expenses section carry the section number 9998.
    if (e.attribute(QStringLiteral("type")) == QLatin1String("a")) {
      EXPECT_EQ(e.attribute(QStringLiteral("fieldNumber")), "9998");
      continue;
    }
    QList<int> fields;
    const QDomNodeList group = e.elementsByTagName(QStringLiteral("Field"));
    for (int i = 0; i < group.size(); ++i) fields << group.at(i).toElement().attribute("fieldNumber").toInt();
    if (fields.isEmpty()) fields << e.attribute(QStringLiteral("fieldNumber")).toInt();
    for (int field : fields) {
      EXPECT_TRUE(field >= 1 && field <= FIELD_COUNT) << e.attribute("name").toStdString() << " " << field;
    }
  }
  EXPECT_EQ(topLevelTags, 357);
}

TEST(ELSTagsResource, TableRecords) {
  const TExpRecordList& t = ELSTagTable();
  // 357 tags (+12 for the extra fields of the 11 multi-field tags), 25 grids with 89 columns,
  // 8 worksheets with 213 entries and their 8 end records.
  EXPECT_EQ(t.size(), 357u + 12u + 25u + 89u + 8u + 213u + 8u);
  EXPECT_EQ(t.front().Name, "AAE");
  EXPECT_EQ(t.back().Mandatory, u'E');
  int worksheetsWithoutText = 0;
  for (const TExpRecord& r : t) {
    if (r.TypeCode == u'W' && r.DisplayText.isEmpty()) ++worksheetsWithoutText;
  }
  EXPECT_EQ(worksheetsWithoutText, 3);  // 758, 2433, 2435
}

TEST(ELSTagsLookup, TagToFieldNumber) {
  struct Case {
    const char* tag;
    int field;
  } cases[] = {
      {"AAD", 1},    {"aic", 2128}, {"Aic", 2128}, {"ABH", 11},  // first field of a multi-field tag
      {"CZD", 2066},                // grid columns named CZD come earlier but hold column numbers
      {"CZF", 563},  {"AEC", 713},  // worksheet entries name window fields
      {"IRT", 2389},
  };
  for (const Case& c : cases) EXPECT_EQ(TagToFieldNumber(QString::fromLatin1(c.tag)), c.field) << c.tag;

  for (const char* bad : {"ZZQ", "", "GFA", "XXW", "XXT"}) {
    try {
      TagToFieldNumber(QString::fromLatin1(bad));
      ADD_FAILURE() << bad;
    } catch (const ETagNotFound& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Can't convert Tag to Field. Tag=") + bad);
    }
  }
}

TEST(ELSTagsLookup, TypeOfAFieldAsLodged) {
  struct Case {
    int field, worksheetField;
    char16_t type;
  } cases[] = {
      {270, 0, u'$'},    // the spouse's taxable income, whole dollars
      {2676, 0, u'L'},   // an amount that may be a loss
      {113, 0, u'I'},    // a count
      {7, 0, u'T'},      // a name
      {2, 0, u'Q'},      // not a grid column numbered 2
      {2750, 0, u' '},   // no tag lodges it
      {716, 755, u'I'},  // a window field means what its worksheet says: weeks rented
      {716, 1220, u'$'}, {716, 2736, u'C'}, {716, 0, u' '},  // no worksheet open
      {716, 2461, u' '},                                     // a worksheet kind the lodgment does not lodge
      {0, 0, u' '},      {3000, 0, u' '},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TagTypeOfField(c.field, c.worksheetField), QChar(c.type)) << c.field << " in " << c.worksheetField;
}
