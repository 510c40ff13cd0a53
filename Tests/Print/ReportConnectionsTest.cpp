// The data connections of the printed forms over the model's XML document: names, shapes,
// columns and typed values.

#include "PrintTestSupport.h"
#include "PrintedFormsDataModule.h"
#include "ReportLayouts.h"

#include <QSet>

namespace {
// A document with the sections the tests need, built by hand.
struct TDocument {
  // The three members are initialised in the order they are declared, and each initialiser uses
  // the one before it: doc is built from settings, and data is an element added under doc's root.
  // Reordering them would read a member that does not exist yet.
  TxsXMLSettings settings;
  TXmlDocument doc{settings};
  // The tests hang their sections directly under this element and then open a connection by the
  // section's name.
  TXmlElement& data = doc.DocumentElement().AddChild(QStringLiteral("TQivoData"));
};

// The tag ends up in the column name, between underscores and ahead of the field's name:
// "TotalIncome" with the default tag is the column "_ABC_TotalIncome". The null flag only sets an
// attribute and leaves the text as given, so an empty text and a null value are separate cases,
// and the tests rely on that difference.
void Field(TXmlElement& parent, const char* name, const char* type, const QString& text, bool null = false,
           const char* tag = "ABC") {
  TXmlElement& e = parent.AddChild(QLatin1String(name));
  e.SetAttribute(QStringLiteral("type"), QLatin1String(type));
  e.SetAttribute(QStringLiteral("IsNull"), null ? QStringLiteral("true") : QStringLiteral("false"));
  e.SetAttribute(QStringLiteral("ELSTag"), QLatin1String(tag));
  e.SetText(text);
}

// Keeps the order of the columns, so comparing the result with a list checks their order as well
// as their names.
QStringList Names(const std::vector<TRvColumn>& columns) {
  QStringList names;
  for (const TRvColumn& c : columns) names << c.name;
  return names;
}
}  // namespace

// The totals are fixed numbers, so a section added to or removed from the model has to be followed
// here. The two lists and the suffixed names of the second account for at most 56 + 2 × 66 = 188
// names; the rest of the 190 come from outside them.
TEST(ReportConnections, OneOrTwoPerSectionOfTheModel) {
  EXPECT_EQ(PlainSectionConnections().size(), 56);
  EXPECT_EQ(CollectionSectionConnections().size(), 66);
  EXPECT_EQ(ReportConnectionNames().size(), 190);
  // The set drops duplicates, so an equal count proves that no name occurs twice. Its two
  // iterators come from separate calls, which is valid only while both calls return the same list.
  EXPECT_EQ(QSet<QString>(ReportConnectionNames().begin(), ReportConnectionNames().end()).size(), 190);

  // Every connection names a section of the document of an empty return, of its shape.
  ResetFieldStoreForTest();
  TPrintedFormsData data;
  // Comes after the field store is cleared, so values left by an earlier test cannot add rows to
  // the document and upset the row counts below.
  data.RefreshXMLData();
  for (const QString& name : PlainSectionConnections()) {
    const TReportConnection c = data.Connection(name);
    ASSERT_NE(c.Section(), nullptr) << name.toStdString();
    // Two collections of the model have only the connection of their items.
    const bool items =
        name == QLatin1String("SuperIncomeStreamWorksheet") || name == QLatin1String("NonSuperAnnuityWorksheet");
    EXPECT_EQ(c.IsCollection(), items) << name.toStdString();
    // Open gives the number of rows. A plain section has its single row even in an empty return,
    // while the two collections have no items yet and give 0.
    EXPECT_EQ(c.Open(), items ? 0 : 1) << name.toStdString();
  }
  for (const QString& name : CollectionSectionConnections()) {
    const TReportConnection items = data.Connection(name);
    ASSERT_NE(items.Section(), nullptr) << name.toStdString();
    EXPECT_TRUE(items.IsCollection()) << name.toStdString();
    // The suffixed name reads the collection's own values as one row, which is there even when
    // nothing has been entered.
    EXPECT_EQ(data.Connection(name + QStringLiteral("Collection")).Open(), 1) << name.toStdString();
  }
  // A name that matches no section is not an error: the connection has no section and opens with 0
  // rows. The document is already loaded here, so the null comes from the name alone.
  for (const char* none : {"QivoData", "NonSuperAnnuity"}) {
    EXPECT_EQ(data.Connection(QLatin1String(none)).Section(), nullptr);
    EXPECT_EQ(data.Connection(QLatin1String(none)).Open(), 0);
  }
}

TEST(ReportConnections, CollectionsGiveItemRowsAndOneTotalsRow) {
  TDocument d;
  TXmlElement& salary = d.data.AddChild(QStringLiteral("Salary"));
  salary.SetAttribute(QStringLiteral("Collection"), QStringLiteral("True"));
  // A value of the collection itself, beside its items: it must show up in the totals row and not
  // among the item columns.
  Field(salary, "TotalIncome", "TQivoDoubleField", QStringLiteral("52000"));
  // The blank item describes the columns and is not a row: with two records added below, Open
  // gives 2, not 3.
  TXmlElement& meta = salary.AddChild(QStringLiteral("MetaData"));
  Field(meta, "PayerName", "TQivoStringField", QString(), true, "XXX");
  Field(meta, "Gross", "TQivoDoubleField", QString(), true, "AAA");
  for (const char* payer : {"Acme", "Bcorp"}) {
    TXmlElement& r = salary.AddChild(QStringLiteral("Record"));
    Field(r, "PayerName", "TQivoStringField", QLatin1String(payer), false, "XXX");
    Field(r, "Gross", "TQivoDoubleField", QStringLiteral("100.5"), false, "AAA");
  }
  TXmlElement& empty = d.data.AddChild(QStringLiteral("Notes"));
  empty.SetAttribute(QStringLiteral("Collection"), QStringLiteral("True"));
  Field(empty.AddChild(QStringLiteral("MetaData")), "Note", "TQivoStringField", QString(), true);

  const TReportConnection items(&d.doc, QStringLiteral("Salary"));
  EXPECT_EQ(items.Open(), 2);
  EXPECT_EQ(Names(items.GetCols()), (QStringList{"_XXX_PayerName", "_AAA_Gross"}));
  // Rows count from 0, so row 1 is the second record.
  EXPECT_EQ(items.GetRow(1).at(0).toString(), QStringLiteral("Bcorp"));
  EXPECT_DOUBLE_EQ(items.GetRow(1).at(1).toDouble(), 100.5);
  // The suffix is found whatever its letter case; the rest of the name must match exactly.
  const TReportConnection totals(&d.doc, QStringLiteral("SalaryCOLLECTION"));
  EXPECT_EQ(totals.Open(), 1);
  EXPECT_EQ(Names(totals.GetCols()), QStringList{"_ABC_TotalIncome"});
  EXPECT_EQ(TReportConnection(&d.doc, QStringLiteral("salary")).Section(), nullptr);
  // A collection without items: no rows, but its columns from the blank item.
  const TReportConnection notes(&d.doc, QStringLiteral("Notes"));
  EXPECT_EQ(notes.Open(), 0);
  EXPECT_EQ(Names(notes.GetCols()), QStringList{"_ABC_Note"});
  // The totals row exists even though this collection has neither items nor values of its own.
  EXPECT_EQ(TReportConnection(&d.doc, QStringLiteral("NotesCollection")).Open(), 1);
}

TEST(ReportConnections, ValuesByTheirType) {
  TDocument d;
  TXmlElement& s = d.data.AddChild(QStringLiteral("Section"));
  // An empty text that is not null reads as true; "False" reads as false, and a null gives an
  // invalid value rather than false.
  Field(s, "BoolTrue", "TQivoBooleanField", QString());
  Field(s, "BoolFalse", "TQivoBooleanField", QStringLiteral("False"));
  Field(s, "BoolNull", "TQivoBooleanField", QString(), true);
  // A text of blanks only reads as no value, but the leading blanks of the next field are kept.
  Field(s, "Blanks", "TQivoStringField", QStringLiteral("   "));
  Field(s, "Leading", "TQivoStringField", QStringLiteral("  x"));
  Field(s, "Whole", "TQivoIntegerField", QStringLiteral("5"));
  Field(s, "Amount", "TQivoDoubleField", QStringLiteral("1234.5"));
  // Dates are stored as a count of days from 30 December 1899, so 40179 is 1 January 2010.
  Field(s, "Date", "TQivoDateTimeField", QStringLiteral("40179"));
  // It gives one text column under its own name, and Inner does not appear. Having no tag
  // attribute, it leaves the tag's place empty, hence the two underscores of "__Single".
  TXmlElement& single = s.AddChild(QStringLiteral("Single"));  // an object of one value is a field
  Field(single, "Inner", "TQivoStringField", QStringLiteral("in"));
  // With two values inside, the object is flattened: one column per value, named by the value's
  // tag, then the object, then the value, as in "_ABC_Address_Street". There is no column for
  // Address itself.
  TXmlElement& nested = s.AddChild(QStringLiteral("Address"));
  Field(nested, "Street", "TQivoStringField", QStringLiteral("1 Long St"));
  Field(nested, "Town", "TQivoStringField", QStringLiteral("Sometown"));

  const TReportConnection c(&d.doc, QStringLiteral("Section"));
  const std::vector<TRvColumn> cols = c.GetCols();
  EXPECT_EQ(Names(cols), (QStringList{"_ABC_BoolTrue", "_ABC_BoolFalse", "_ABC_BoolNull", "_ABC_Blanks", "_ABC_Leading",
                                      "_ABC_Whole", "_ABC_Amount", "_ABC_Date", "__Single", "_ABC_Address_Street",
                                      "_ABC_Address_Town"}));
  // The checks go by position, in the order the fields were added above, so a field inserted among
  // them shifts the numbers here and in the row below. An integer field is a BCD column, not a
  // type of its own.
  EXPECT_EQ(cols[5].type, TRvDataType::BCD);
  EXPECT_EQ(cols[7].type, TRvDataType::DateTime);
  EXPECT_EQ(cols[8].type, TRvDataType::String);
  const std::vector<QVariant> v = c.GetRow(0);
  // Stops the test on a mismatch, since the lines below index into the row.
  ASSERT_EQ(v.size(), cols.size());
  EXPECT_EQ(v[0], QVariant(true));
  EXPECT_EQ(v[1], QVariant(false));
  EXPECT_FALSE(v[2].isValid());
  EXPECT_FALSE(v[3].isValid());
  EXPECT_EQ(v[4].toString(), QStringLiteral("  x"));
  EXPECT_DOUBLE_EQ(v[5].toDouble(), 5);
  EXPECT_DOUBLE_EQ(v[6].toDouble(), 1234.5);
  EXPECT_EQ(v[7].toDateTime().date(), QDate(2010, 1, 1));
  EXPECT_FALSE(v[8].isValid());  // the one-value object has no text of its own
  EXPECT_EQ(v[10].toString(), QStringLiteral("Sometown"));

  // Added only after the good values are checked, because one unreadable number makes reading the
  // whole row throw. "12a" is not cut down to 12.
  Field(s, "Broken", "TQivoDoubleField", QStringLiteral("12a"));
  EXPECT_THROW(TReportConnection(&d.doc, QStringLiteral("Section")).GetRow(0), EConvertError);
}

TEST(ReportConnections, ReportProjectFiles) {
  TPrintedFormsData data;
  // Projects 1 and 2 share the information-only file; 0 selects the full one.
  data.SetReportProject(1);
  EXPECT_TRUE(data.QivoRvProject.ProjectFile().endsWith(QLatin1String("/PrintScreen_InformationOnly.rav")));
  EXPECT_TRUE(data.QivoRvProject.FindReport(QStringLiteral("TWelfarePayments")));
  data.SetReportProject(2);
  EXPECT_TRUE(data.QivoRvProject.ProjectFile().endsWith(QLatin1String("/PrintScreen_InformationOnly.rav")));
  // Must stay the last selection: the report names and sections checked below are those of the
  // full project.
  data.SetReportProject(0);
  EXPECT_TRUE(data.QivoRvProject.ProjectFile().endsWith(QLatin1String("/PrintScreen.rav")));
  // Every report the print screen and the other print paths name is in the project.
  for (const char* name : {"Taxreturnpages",
                           "TaxReturnPages",
                           "SupplementPages",
                           "Business",
                           "PaymentSummary",
                           "EmploymentTermination",
                           "SuperannuationLumpSum",
                           "RentalProperty",
                           "CGTSchedule",
                           "FamilyAgreement",
                           "TaxCalculation",
                           "Notes",
                           "Worksheets",
                           "AdditionalInformationSchedules",
                           "NonLodgment",
                           "LodgmentConf",
                           "CGTAssReg",
                           "CGTSimpleWorksheet",
                           "CGTWorksheet",
                           "CGTNonAssWorksheet",
                           "CapitalGainsChoiceTableSummary",
                           "TCGTShortForm",
                           "DepreciationWorksheetBusiness",
                           "DepreciationWorksheetRental",
                           "DepreciationWorksheetDeduction",
                           "SCC_JointIncomeGroup",
                           "SCC_SolelyEarnedIncome",
                           "SCC_Partnerships",
                           "SCC_IncomeAdjustments",
                           "SCC_Summary",
                           "EmployeeShareWorksheet",
                           "DeductionforPPQ",
                           "BusinessDeductionPP",
                           "BusinessDeductionNPP",
                           "BusinessSTSImmediateWriteOff",
                           "BusinessGeneralSTSPool",
                           "NetFinancialInvestmentLossWorksheet",
                           "NetRentalPropertyLossWorksheet",
                           "BusinessLongLifeSTSPool",
                           "TManagedFundsAll",
                           "TLowValuePool",
                           "ETPWorksheet",
                           "SuperIncomeStreamWorksheet",
                           "NonSuperAnnuityWorksheet",
                           "SuperLumpSumWorksheet",
                           "ETRWorksheet",
                           "FMIS_INCOM_INI",
                           "FMIS_INCOM_SUB",
                           "TComplianceProfilingPrefill",
                           "TDINBPrefill",
                           "TDeductionsPrefill",
                           "TRentalPropAddrPrefill"})
    EXPECT_TRUE(data.QivoRvProject.FindReport(QLatin1String(name))) << name;
  // Every section a listing reads is a connection of the module.
  for (const QString& report : data.QivoRvProject.ReportNames())
    for (const QString& section : ReportSections(report))
      EXPECT_TRUE(ReportConnectionNames().contains(section)) << report.toStdString() << " " << section.toStdString();
}
