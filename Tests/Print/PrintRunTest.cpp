// The print screen's selection rules and the order, page breaks and orientation of its run.

#include "../Model/ModelFixtures.h"
#include "PrintRun.h"
#include "PrintTestSupport.h"
#include "Worksheets.h"

#include <functional>

namespace {
// Each test fills the global field store, calls Run with a selection and then inspects what the
// run left in executed and pages. The selection tests skip Run and ask DefaultPrintSelection
// directly. The store is shared by the whole process, so it is emptied both before and after each
// test.
class PrintRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
  void TearDown() override { ResetFieldStoreForTest(); }
  // Runs the print screen's job and keeps the pages and the reports executed.
  void Run(const TPrintSelection& selection) {
    TPrintedFormsData data;
    // With no destination the job only lays out its pages; they are read back from LastDocument
    // below.
    data.QivoRvSystem.DefaultDest = TReportDestination::None;
    QString error;
    // A failed ASSERT returns from Run alone: the calling test goes on, and pages keeps what it
    // held before.
    ASSERT_TRUE(RunPrintScreenJob(data, selection, &error, &executed)) << error.toStdString();
    pages = data.QivoRvSystem.LastDocument();
  }
  // The orientation of each page, "P" or "L".
  QString Orientations() const {
    // One letter per page in page order, so a landscape page between two portrait ones gives
    // "PLP".
    QString o;
    for (const TReportPage& p : pages.pages) o += p.Orientation() == TPageOrientation::Landscape ? u'L' : u'P';
    return o;
  }
  // The number tells worksheets of one kind apart: Worksheet(1684) and Worksheet(1684, 2) make two
  // termination payments. The callback fills field 710 of the sheet.
  static void Worksheet(int kind, int number = 1) {
    ModelFixtures::Worksheet(kind, number, [] { SetFieldStr(710, QStringLiteral("Sheet")); });
    ZeroWorksheetWindow();
  }
  // Names of reports, not of the items ticked: one item can run several reports, or none when it
  // has no data.
  QStringList executed;
  TReportDocument pages;
};

// All items of the two fixed groups.
QStringList FixedItems() {
  // Return forms come first, then the other items; the downloaded group is not part of this list.
  QStringList names;
  for (const TPrintItem& i : ReturnFormItems()) names << QLatin1String(i.name);
  for (const TPrintItem& i : OtherPrintItems()) names << QLatin1String(i.name);
  return names;
}
}  // namespace

TEST_F(PrintRunTest, AnEmptyReturnPrintsOnlyTheReturnPages) {
  for (const QString& item : FixedItems())
    EXPECT_EQ(DefaultPrintSelection(item), item == QLatin1String("Taxreturnpages")) << item.toStdString();
}

// Cases sit in pairs around a rule's limit: gains of 10000 leave the capital gains schedule off
// and 10001 turn it on, but only with field 1220 set. One termination payment is not enough, two
// are.
TEST_F(PrintRunTest, DefaultSelectionByData) {
  struct Case {
    // Shown in the failure message to tell which case broke.
    const char* what;
    std::function<void()> fill;
    const char* item;
    bool checked;
  } cases[] = {
      {"one termination payment", [] { Worksheet(1684); }, "EmploymentTermination", false},
      {"two termination payments", [] { Worksheet(1684), Worksheet(1684, 2); }, "EmploymentTermination", true},
      {"two super lump sums", [] { Worksheet(1682), Worksheet(1682, 2); }, "SuperannuationLumpSum", true},
      {"gains of 10000", [] { SetFieldVal(1220, 1), SetFieldVal(169, 10000); }, "CGTSchedule", false},
      {"gains of 10001", [] { SetFieldVal(1220, 1), SetFieldVal(169, 10001); }, "CGTSchedule", true},
      {"gains without 1220", [] { SetFieldVal(169, 20000); }, "CGTSchedule", false},
      {"rental schedule", [] { SetFieldChecked(137); }, "RentalProperty", true},
      {"family agreement", [] { SetFieldStr(406, QStringLiteral("J Citizen")); }, "FamilyAgreement", true},
      {"payment summaries", [] { SetFieldLst(600, {QStringLiteral("x")}); }, "PaymentSummary", true},
      {"estimate", [] { SetFieldVal(675, 120); }, "TaxCalculation", true},
      {"notes", [] { SetFieldLst(399, {QStringLiteral("note")}); }, "Notes", true},
      {"supplement item", [] { SetFieldVal(79, 10); }, "SupplementPages", true},
      {"partnership alone", [] { SetFieldLst(894, {QStringLiteral("P")}); }, "SupplementPages", false},
      {"partnership and losses",
       [] { SetFieldLst(894, {QStringLiteral("P")}), SetFieldLst(582, {QStringLiteral("L")}); }, "SupplementPages",
       true},
      {"business income", [] { SetFieldVal(1080, 500); }, "Business", true},
      {"allowances", [] { SetFieldLst(405, {QStringLiteral("Tips")}); }, "Worksheets", true},
      {"entered-zero share discount", [] { SetFieldVal(2578, ENTERED_ZERO); }, "Worksheets", false},
      {"medical expenses of a resident", [] { SetFieldLst(500, {QStringLiteral("Dentist")}), SetFieldChecked(2); },
       "Worksheets", true},
      {"medical expenses of a non-resident", [] { SetFieldLst(500, {QStringLiteral("Dentist")}); }, "Worksheets",
       false},
      {"one super contribution row", [] { ModelFixtures::Table(574, 7, {{"Fund"}}); }, "AdditionalInformation", false},
      {"two super contribution rows",
       [] {
         // The second row is what selects the item; the case before, with one row, leaves it off.
         ModelFixtures::Table(574, 7, {{"Fund"}, {"Fund 2"}});
       },
       "AdditionalInformation", true},
      {"six salary rows", [] { SetFieldLst(2475, {QStringLiteral("x")}); }, "AdditionalInformation", true},
      {"business depreciation", [] { Worksheet(11); }, "DepreciationWorksheets", true},
      {"rental depreciation", [] { Worksheet(1730); }, "DepreciationWorksheets", true},
      {"capital gains worksheet", [] { Worksheet(1906); }, "CGT", true},
      {"capital gains short form", [] { SetFieldLst(1201, {QStringLiteral("x")}); }, "CGT", true},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole table, so each case needs its own reset. Otherwise "gains
    // without 1220" would still find the 1 that the case before it put in 1220.
    ResetFieldStoreForTest();
    c.fill();
    for (const QString& item : FixedItems()) {
      const bool expected = item == QLatin1String(c.item) ? c.checked : DefaultPrintSelection(item);
      EXPECT_EQ(DefaultPrintSelection(item), expected) << c.what << ": " << item.toStdString();
    }
    EXPECT_EQ(DefaultPrintSelection(QLatin1String(c.item)), c.checked) << c.what;
  }
}

TEST_F(PrintRunTest, GroupsPrintInTheirOrderWithAPageEach) {
  ModelFixtures::SalaryEarner();
  SetFieldLst(600, {QStringLiteral("Payment summary")});
  SetFieldLst(399, {QStringLiteral("A note")});
  SetFieldLst(405, {QStringLiteral("Tips"), QStringLiteral("50"), QStringLiteral("5")});
  TPrintSelection selection;
  selection.returnForms = {"Taxreturnpages", "PaymentSummary"};
  // TNotAReport names no report: the run passes over it and still succeeds, so it is missing from
  // the executed list.
  selection.downloaded = {"TDINBPrefill", "TNotAReport"};
  selection.otherItems = {"TaxCalculation", "Notes", "Worksheets"};
  Run(selection);
  EXPECT_EQ(executed,
            (QStringList{"Taxreturnpages", "PaymentSummary", "TDINBPrefill", "TaxCalculation", "Notes", "Worksheets"}));
  // Every item begins a page: the ten form pages, then one page each.
  ASSERT_EQ(pages.PageCount(), 15);
  // Indexes count from 0: the form pages are 0 to 9, then come the payment summary at 10, the
  // download at 11, the tax calculation at 12, the notes at 13 and the worksheets at 14.
  EXPECT_TRUE(pages.pages[10].PlainText().contains(QLatin1String("Payment summary schedule")));
  EXPECT_TRUE(pages.pages[11].PlainText().contains(QLatin1String("Individual non-business payment summary")));
  EXPECT_TRUE(pages.pages[14].PlainText().contains(QLatin1String("Allowances, earnings, tips, director's fees etc.")));
  for (const TReportPage& p : pages.pages) EXPECT_FALSE(p.Empty());
}

TEST_F(PrintRunTest, AnItemWithoutDataPrintsNothing) {
  TPrintSelection selection;
  selection.returnForms = {"Taxreturnpages", "SupplementPages", "FamilyAgreement"};
  selection.otherItems = {"TaxCalculation"};
  Run(selection);
  // The supplement and the family agreement are not even executed, while the tax calculation runs
  // on an empty return too. Its single page after the ten form pages makes 11.
  EXPECT_EQ(executed, (QStringList{"Taxreturnpages", "TaxCalculation"}));
  EXPECT_EQ(pages.PageCount(), 11);  // no blank page where nothing was printed
}

TEST_F(PrintRunTest, CapitalGainsAndDepreciationPagesAreLandscape) {
  ModelFixtures::Business();
  // Kind 11 is business depreciation, so DepreciationWorksheets runs only the business report
  // below.
  Worksheet(11);
  TPrintSelection selection;
  // The landscape schedule stands between two portrait items, so the run has to turn the page and
  // turn it back.
  selection.returnForms = {"Taxreturnpages", "CGTSchedule", "FamilyAgreement"};
  selection.otherItems = {"TaxCalculation", "DepreciationWorksheets", "SCCWorksheets"};
  // Without this name the family agreement would have no data and drop out of the run.
  SetFieldStr(406, QStringLiteral("J Citizen"));
  Run(selection);
  // SCCWorksheets is one item but runs three reports.
  EXPECT_EQ(executed, (QStringList{"Taxreturnpages", "CGTSchedule", "FamilyAgreement", "TaxCalculation",
                                   "DepreciationWorksheetBusiness", "SCC_JointIncomeGroup", "SCC_Partnerships",
                                   "SCC_IncomeAdjustments"}));
  // The capital gains schedule and the depreciation worksheet print landscape, the rest portrait.
  ASSERT_GE(pages.PageCount(), 16);
  for (const TReportPage& page : pages.pages) {
    const QString text = page.PlainText();
    // The title decides what is expected, so every page of a landscape report, continuation pages
    // included, must carry it.
    const bool landscape = text.contains(QLatin1String("Capital gains tax schedule")) ||
                           text.contains(QStringLiteral("Depreciation worksheet – business"));
    EXPECT_EQ(page.Orientation() == TPageOrientation::Landscape, landscape) << text.left(200).toStdString();
  }

  // A landscape item first turns the first page.
  TPrintSelection depreciation;
  // No portrait page comes before it here, so the orientation must be right from the start of the
  // document.
  depreciation.otherItems = {"DepreciationWorksheets"};
  Run(depreciation);
  EXPECT_EQ(Orientations(), QString(pages.PageCount(), u'L'));
}

TEST_F(PrintRunTest, WorksheetsLeaveTheReturnAsItWas) {
  ModelFixtures::Family();
  SetFieldChecked(3);  // a non-resident: the medical expenses are kept out of the worksheets
  ModelFixtures::Table(500, 7, {{"Dentist", "300", "100", "200"}});
  // A copy, not the pointer, so that a change made to the field during the run shows in the
  // comparison.
  const QStringList medical = *GetFieldLst(500);
  // Cleared after the fixtures have filled the return, so a flag found set afterwards comes from
  // the run.
  DataModified = false;
  TPrintSelection selection;
  selection.otherItems = {"Worksheets", "CGT"};
  Run(selection);
  EXPECT_EQ(*GetFieldLst(500), medical);
  EXPECT_FALSE(DataModified);
  // Leaving the expenses out must show on the pages only; the field itself was checked above to be
  // unchanged.
  for (const TReportPage& p : pages.pages) EXPECT_FALSE(p.PlainText().contains(QLatin1String("Net medical expenses")));
}
