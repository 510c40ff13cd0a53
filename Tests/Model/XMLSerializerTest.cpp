// The XML document of the typed model: its shape, the value texts, and golden documents of
// three fixture returns compared element by element.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"

#include <QLocale>

namespace {
class XMLSerializerTest : public ModelTest {};

std::vector<QDomElement> AllElements(const QDomElement& e) {
  std::vector<QDomElement> out{e};
  for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
    for (const QDomElement& d : AllElements(c)) out.push_back(d);
  return out;
}

// Writes one object holding the given values and gives its element.
class TValues : public TModelObject {
 public:
  std::vector<std::pair<const char*, TQivoField*>> values;
  TPropTable rows;
  QString ClassName() const override { return QStringLiteral("TValues"); }
  const TPropTable& Props() const override { return rows; }
};

TEST_F(XMLSerializerTest, ValueTexts) {
  struct Case {
    const char* what;
    std::function<TQivoField*()> make;
    const char* type;
    const char* isNull;
    const char* text;
  };
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // "," is the decimal point
  const std::vector<Case> cases{
      {"Boolean True: no text",
       [] {
         auto* f = new TQivoBooleanField;
         f->Value = true;
         return f;
       },
       "TQivoBooleanField", "false", ""},
      {"Boolean False", [] { return new TQivoBooleanField; }, "TQivoBooleanField", "false", "False"},
      {"cleared Boolean",
       [] {
         auto* f = new TQivoBooleanField;
         f->Clear();
         return f;
       },
       "TQivoBooleanField", "true", "False"},
      {"empty string", [] { return new TQivoStringField; }, "TQivoStringField", "false", ""},
      {"string",
       [] {
         auto* f = new TQivoStringField;
         f->Value = QStringLiteral("2009\u201310");
         return f;
       },
       "TQivoStringField", "false", "2009\u201310"},
      {"integer",
       [] {
         auto* f = new TQivoIntegerField;
         f->Value = -42;
         return f;
       },
       "TQivoIntegerField", "false", "-42"},
      {"1234.5 under a comma locale",
       [] {
         auto* f = new TQivoDoubleField;
         f->Value = 1234.5;
         return f;
       },
       "TQivoDoubleField", "false", "1234.5"},
      {"entered zero kept as a double",
       [] {
         auto* f = new TQivoDoubleField;
         f->Value = ENTERED_ZERO;
         return f;
       },
       "TQivoDoubleField", "false", "0.0011"},
      {"cleared double",
       [] {
         auto* f = new TQivoDoubleField;
         f->Clear();
         return f;
       },
       "TQivoDoubleField", "true", "0"},
      {"30 June 2010 as its day number",
       [] {
         auto* f = new TQivoDateTimeField;
         f->Value = DateToDayNumber(QDate(2010, 6, 30));
         return f;
       },
       "TQivoDateTimeField", "false", "40359"},
      {"cleared date",
       [] {
         auto* f = new TQivoDateTimeField;
         f->Clear();
         return f;
       },
       "TQivoDateTimeField", "true", "0"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TQivoField> value(c.make());
    value->ELSTag = QStringLiteral("ABC");
    static TQivoField* current;
    current = value.get();
    TValues object;
    object.rows.push_back({TPropRow::Value, "V", TValueClass::String, TLoad::None, 0, "",
                           [](TModelObject&) { return current; }, nullptr, nullptr});
    TXMLSerializer s;
    const TXmlElement& v = *s.SaveObject(&object)->FirstChild(u"V");
    EXPECT_EQ(v.Attributes(),
              (std::vector<std::pair<QString, QString>>{
                  {"type", QLatin1String(c.type)}, {"IsNull", QLatin1String(c.isNull)}, {"ELSTag", "ABC"}}))
        << c.what;
    EXPECT_EQ(v.Text(), QString::fromUtf8(c.text)) << c.what;
    EXPECT_TRUE(v.Children().empty()) << c.what;
  }
  // Without normalisation a number takes the locale's decimal point.
  TQivoDoubleField amount;
  amount.Value = 1234.5;
  static TQivoField* only;
  only = &amount;
  TValues object;
  object.rows.push_back({TPropRow::Value, "V", TValueClass::Double, TLoad::None, 0, "",
                         [](TModelObject&) { return only; }, nullptr, nullptr});
  TXMLSerializer s;
  s.XMLSettings().XSNormalization = false;
  EXPECT_EQ(s.SaveObject(&object)->Children().front().Text(), QStringLiteral("1234,5"));
  QLocale::setDefault(saved);
}

// A new root written without any load: every section, the collections without records, every
// value not null with no tag and the empty value, except the totals of Partnership.
TEST_F(XMLSerializerTest, NewRootWithoutLoad) {
  SetFieldVal(820, 1000);
  SetFieldVal(821, ENTERED_ZERO);
  SetFieldVal(2820, 40.5);
  TQivoData data;
  TXMLSerializer s;
  const QDomDocument doc = ModelDocument(data, s);
  const QDomElement root = doc.documentElement().firstChildElement(QStringLiteral("TQivoData"));
  EXPECT_TRUE(root.attributes().isEmpty());
  int sections = 0;
  for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) ++sections;
  EXPECT_EQ(sections, 123);
  EXPECT_TRUE(root.elementsByTagName(QStringLiteral("Record")).isEmpty());
  int values = 0;
  for (const QDomElement& e : AllElements(root)) {
    if (!e.hasAttribute(QStringLiteral("type"))) continue;
    ++values;
    EXPECT_EQ(e.attribute(QStringLiteral("IsNull")), QStringLiteral("false")) << e.tagName().toStdString();
    EXPECT_EQ(e.attribute(QStringLiteral("ELSTag")), QString()) << e.tagName().toStdString();
    const QString type = e.attribute(QStringLiteral("type"));
    const QString empty = type == QLatin1String("TQivoStringField")    ? QString()
                          : type == QLatin1String("TQivoBooleanField") ? QStringLiteral("False")
                                                                       : QStringLiteral("0");
    const bool partnershipTotal = e.parentNode().nodeName() == QLatin1String("Partnership");
    if (!partnershipTotal) {
      EXPECT_EQ(e.text(), empty) << e.tagName().toStdString();
    }
  }
  EXPECT_GT(values, 800);
  EXPECT_EQ(ElementAt(doc, QStringLiteral("Partnership/VVV")).text(), QStringLiteral("1000"));
  EXPECT_EQ(ElementAt(doc, QStringLiteral("Partnership/WWW")).text(), QStringLiteral("40.5"));
  // An empty collection: its attributes, its totals, the blank item, no record.
  const QDomElement summary = ElementAt(doc, QStringLiteral("SuperCoContributionSummary"));
  EXPECT_EQ(summary.attribute(QStringLiteral("Collection")), QStringLiteral("True"));
  EXPECT_EQ(summary.attribute(QStringLiteral("Tag")), QStringLiteral("0"));
  EXPECT_EQ(summary.firstChildElement().tagName(), QStringLiteral("IncInvPartOtrTotal"));
  EXPECT_EQ(summary.lastChildElement().tagName(), QStringLiteral("MetaData"));
  EXPECT_EQ(summary.lastChildElement().firstChildElement().tagName(), QStringLiteral("WorkSheetName"));
  // A nested object of a collection comes before its blank item; the tag map is an empty element.
  EXPECT_EQ(ElementAt(doc, QStringLiteral("SuperCoContributionALL")).firstChildElement().tagName(),
            QStringLiteral("Totals"));
  EXPECT_EQ(ElementAt(doc, QStringLiteral("SuperCoContributionALL/Totals")).childNodes().count(), 16);
  EXPECT_EQ(ElementAt(doc, QStringLiteral("TaxCalculation")).childNodes().count(), 47);
  EXPECT_EQ(ElementAt(doc, QStringLiteral("FieldNumbersToElsTagsMap")).childNodes().count(), 0);
  EXPECT_FALSE(ElementAt(doc, QStringLiteral("FieldNumbersToElsTagsMap")).hasAttribute(QStringLiteral("Collection")));
}

TEST_F(XMLSerializerTest, DocumentText) {
  TQivoData data;
  TXMLSerializer s;
  s.SaveObject(&data);
  const QString text = s.DocumentText();
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><QivoDataStore><TQivoData>"
                                     "<GeneralTaxPayerInfo><TaxAgentNumber type=\"TQivoStringField\" "
                                     "IsNull=\"false\" ELSTag=\"\"/>")))
      << text.left(300).toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("standalone")));
  EXPECT_FALSE(text.contains(QLatin1Char('\n')));
  EXPECT_TRUE(text.contains(QStringLiteral("<Salary Collection=\"True\" Tag=\"0\">")));
  // Characters outside ISO-8859-1 travel as character references.
  data.GeneralTaxPayerInfo.LoadFromFieldStore(nullptr);
  TXMLSerializer again;
  again.SaveObject(&data);
  EXPECT_TRUE(
      again.DocumentBytes().contains("<TaxYearRange2 type=\"TQivoStringField\" IsNull=\"false\" "
                                     "ELSTag=\"\">2009&#8211;10</TaxYearRange2>"));
  TXMLSerializer standalone;
  standalone.XMLSettings().Standalone = true;
  EXPECT_TRUE(standalone.DocumentText().startsWith(
      QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>")));
}

TEST_F(XMLSerializerTest, SavingTwiceAddsASecondRootUnlessTheParentIsCleared) {
  TQivoData data;
  TXMLSerializer s;
  QStringList ended;
  s.OnEndObjectSave = [&](TModelObject&, TXmlElement&, const QString& name) { ended << name; };
  s.SaveObject(&data);
  // Every object written is an element without a type: the root, sections, nested objects and
  // blank items.
  int objects = 0;
  for (const QDomElement& e : AllElements(s.GetXMLDocument().ToDomDocument().documentElement().firstChildElement()))
    objects += !e.hasAttribute(QStringLiteral("type"));
  EXPECT_EQ(ended.size(), objects);
  EXPECT_EQ(ended.last(), QStringLiteral("TQivoData"));
  s.SaveObject(&data);
  EXPECT_EQ(s.GetXMLDocument().DocumentElement().Children().size(), 2u);
  s.SaveObject(&data, nullptr, true);
  EXPECT_EQ(s.GetXMLDocument().DocumentElement().Children().size(), 1u);
  EXPECT_EQ(s.SaveObject(nullptr), nullptr);
}

TEST_F(XMLSerializerTest, AnUnansweredDeathBenefitHasNoElement) {
  TSuperLumpSumWorksheetPrefilled sums;
  sums.AddItem();
  sums.AddItem().IsDeathBenefit.reset();
  TXMLSerializer s;
  s.SaveObject(&sums);
  const QDomElement e = s.GetXMLDocument().ToDomDocument().documentElement().firstChildElement();
  EXPECT_EQ(e.attribute(QStringLiteral("Collection")), QStringLiteral("True"));
  EXPECT_EQ(e.firstChildElement().tagName(), QStringLiteral("DateDownloaded"));
  const QDomNodeList records = e.elementsByTagName(QStringLiteral("Record"));
  ASSERT_EQ(records.count(), 2);
  EXPECT_FALSE(records.at(0).firstChildElement(QStringLiteral("IsDeathBenefit")).isNull());
  EXPECT_TRUE(records.at(1).firstChildElement(QStringLiteral("IsDeathBenefit")).isNull());
  EXPECT_FALSE(
      e.firstChildElement(QStringLiteral("MetaData")).firstChildElement(QStringLiteral("IsDeathBenefit")).isNull());
}

// Golden documents: the all-sections load of four returns (the family's also with its
// downloaded health insurance, medical expenses and super lump sums; the investor's with every
// kind of downloaded data and the capital gains load).
TEST_F(XMLSerializerTest, GoldenSalaryEarner) {
  ModelFixtures::SalaryEarner();
  TQivoData data;
  TQivoConvert::LoadAllSections(data);
  TXMLSerializer s;
  s.SaveObject(&data);
  ExpectGolden(s, QStringLiteral("SalaryEarner"));
}

TEST_F(XMLSerializerTest, GoldenFamily) {
  ModelFixtures::Family();
  TQivoData data;
  TQivoConvert::LoadAllSections(data);
  TQivoConvert::LoadDownloadedSections(
      data, {"TMedicareLevySurchargePrefill", "TMedicarePrefill", "TNonGovtSuperLumpSumPrefill"});
  TXMLSerializer s;
  s.SaveObject(&data);
  ExpectGolden(s, QStringLiteral("Family"));
}

TEST_F(XMLSerializerTest, GoldenBusiness) {
  ModelFixtures::Business();
  TQivoData data;
  TQivoConvert::LoadAllSections(data);
  TXMLSerializer s;
  s.SaveObject(&data);
  ExpectGolden(s, QStringLiteral("Business"));
}
TEST_F(XMLSerializerTest, GoldenInvestor) {
  ModelFixtures::Investor();
  TQivoData data;
  TQivoConvert::LoadAllSections(data);
  TQivoConvert::LoadCGTSections(data);
  TQivoConvert::LoadDownloadedSections(data, ModelFixtures::AllDownloadedClasses());
  TXMLSerializer s;
  s.SaveObject(&data);
  ExpectGolden(s, QStringLiteral("Investor"));
}
}  // namespace
