// The printed forms of fixture returns written as PDF files and read back with poppler-utils.

#include "../../Bench/RichReturn.h"
#include "../Model/ModelFixtures.h"
#include "PrintDataPreparation.h"
#include "PrintRequest.h"
#include "PrintRun.h"
#include "PrintTestSupport.h"

// Fills the field store with a sample return, chooses forms and worksheets in a TPrintSelection,
// writes the result as a PDF and reads that file back. The checks work on page counts, page
// orientation and squeezed text, so they cover what reached the file and not the layout objects in
// memory. The return has to be filled before PrintItems is called on the selection. The last test
// takes another path: it hands complete requests to RunPrintRequest, with the PDF destination
// pointed at the renderer.
TEST_F(PdfTest, TheReturnPagesOfASalaryEarner) {
  ModelFixtures::SalaryEarner();
  TPrintSelection selection;
  selection.returnForms = {"Taxreturnpages"};
  const QString file = Write(PrintItems(selection));
  const TPdfInfo info = PdfInfo(file);
  EXPECT_EQ(info.pages, 10);
  // The landscape list holds one flag a page, so a count of zero true flags means that the whole
  // return is portrait.
  EXPECT_EQ(std::count(info.landscape.begin(), info.landscape.end(), true), 0);
  const QString first = Squeezed(PdfText(file, 1));
  // The labels are UTF-8 literals, because one of them contains an en dash. Converted as Latin-1
  // the dash would become three characters and the search would fail.
  for (const char* text :
       {"Taxpayer Name John Citizen", "Tax File Number 123456782", "Tax return for individuals 2010 – page 1",
        "Your name", "Family name ABF Citizen", "Date of birth ABQ 12/05/1960", "Address ABH 1 Long Street",
        "BSB number ABV 062000", "Page 1"})
    EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
  const QString income = Squeezed(PdfText(file, 2));
  for (const char* text : {"1 Salary or wages", "Acme Pty Ltd", "Gross payment 52,000.00", "Tax withheld 9,800.00",
                           "Gross payment 3,000.50", "ATD 10,250.00", "Gross interest AFZ 513.35"})
    EXPECT_TRUE(income.contains(QString::fromUtf8(text))) << text;
  EXPECT_TRUE(Squeezed(PdfText(file, 4)).contains(QStringLiteral("Taxable income or loss ATY 55,893.45")));
}

TEST_F(PdfTest, WorksheetsAndSchedulesOfARichReturn) {
  rich_return::BuildRichReturn();
  SetFieldStr(1, QStringLiteral("123456782"));
  // PrintItems is called directly here, so the test fills the print-only salary list itself first.
  // The list gets rows only when the return has more than five salary entries; with fewer, the
  // schedule's list stays empty.
  PrepareSalaryScheduleList();
  TPrintSelection selection;
  selection.returnForms = {"AdditionalInformation"};
  selection.otherItems = {"Worksheets"};
  const QString file = Write(PrintItems(selection));
  const QString text = Squeezed(PdfText(file));
  for (const char* expected :
       {"Schedule of additional information – salary or wages", "PAYG payment summaries - individual non business:",
        "Payer's Gross Lump Type Lump Tax", "Total 62,517.50 800 14,517.50",
        "Attach this page to your tax return - the information on this page is sent to the ZRV.",
        "Allowances, earnings, tips, director's fees etc.", "Total 3,517.50 2,617.50", "Gross interest",
        "Total 2,517.50 3,317.50*", "* The cent values will not be displayed on your tax return.",
        "Retain this page for your records - the information on this page is NOT sent to the ZRV",
        "Tax File Number 123456782 Signature"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  const TPdfInfo info = PdfInfo(file);
  EXPECT_GE(info.pages, 10);
  EXPECT_EQ(std::count(info.landscape.begin(), info.landscape.end(), true), 0);
}

TEST_F(PdfTest, CapitalGainsAndDepreciationPrintLandscape) {
  ModelFixtures::Business();
  // The function sets the worksheet's fields, which the fixture then keeps as sheet 1 of list 451.
  // The asset needs both its dates and its amounts to give the register lines looked for below.
  ModelFixtures::Worksheet(451, 1, [] {
    SetFieldStr(710, QStringLiteral("Shares in Acme"));
    SetFieldStr(726, QStringLiteral("01/02/2005"));
    SetFieldStr(729, QStringLiteral("15/03/2010"));
    SetFieldVal(735, 5000);
    SetFieldVal(742, 9000);
    SetFieldStr(739, QStringLiteral("30/06/2010"));
  });
  ModelFixtures::Worksheet(11, 1, [] { SetFieldStr(710, QStringLiteral("Ute")); });
  // Clears the worksheet fields that the fixtures wrote through, so the text found in the PDF
  // comes from the kept sheets and not from values left behind by the last one.
  ZeroWorksheetWindow();
  TPrintSelection selection;
  selection.returnForms = {"Taxreturnpages", "CGTSchedule"};
  selection.otherItems = {"TaxCalculation", "CGT", "DepreciationWorksheets"};
  const QString file = Write(PrintItems(selection));
  const TPdfInfo info = PdfInfo(file);
  // Twelve pages come before the worksheets (10 + 1 + 1), and the two kinds of worksheet add at
  // least one each, which gives 14. Stopping here also keeps the count of info.pages - 12 below
  // from being negative.
  ASSERT_GE(info.pages, 14);
  QString orientation;
  for (bool l : info.landscape) orientation += l ? u'L' : u'P';
  // Ten portrait form pages, the landscape schedule, the portrait calculation, then the
  // capital gains and depreciation worksheets in landscape.
  EXPECT_EQ(orientation.left(12), QStringLiteral("PPPPPPPPPPLP"));
  // The number of worksheet pages is left open but their orientation is not: with 15 pages, for
  // example, the rest must read LLL.
  EXPECT_EQ(orientation.mid(12), QString(info.pages - 12, u'L'));
  const QString text = Squeezed(PdfText(file));
  for (const char* expected : {"Capital gains tax schedule", "Capital gains tax asset register", "Capital proceeds",
                               "Depreciation worksheet – business"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(PdfTest, AdviceAndInformationOnlyThroughTheEntryPoint) {
  ModelFixtures::SalaryEarner();
  // ReportDestinations gives a reference to settings shared by the whole program, so they are
  // copied before writePdf is replaced and put back at the end.
  const TReportDestinations saved = ReportDestinations();
  ReportDestinations().writePdf = [](const TReportDocument& pages, const QString& f, QString* error) {
    return WriteReportPdf(pages, f, error);
  };
  TPrintRequest advice;
  advice.reports = {QStringLiteral("NonLodgment")};
  advice.pdfFile = dir.filePath(QStringLiteral("advice.pdf"));
  TPrintedFormsData data;
  QString error;
  ASSERT_TRUE(RunPrintRequest(data, advice, &error)) << error.toStdString();
  const QString text = Squeezed(PdfText(advice.pdfFile));
  EXPECT_TRUE(text.contains(QStringLiteral("Non-lodgment advice")));
  EXPECT_TRUE(text.contains(QStringLiteral("ABF Family name Citizen")));
  EXPECT_TRUE(text.contains(QStringLiteral("1 Long Street")));

  TPrintRequest info;
  info.project = 1;
  info.loadAll = false;
  info.downloaded = {QStringLiteral("TWelfarePayments")};
  // The second name belongs to no report. The request is still expected to succeed and to give a
  // single page, so an unknown name is passed over and does not fail the reports beside it.
  info.reports = {QStringLiteral("TWelfarePayments"), QStringLiteral("TNoSuchReport")};
  info.pdfFile = dir.filePath(QStringLiteral("info.pdf"));
  ASSERT_TRUE(RunPrintRequest(data, info, &error)) << error.toStdString();
  EXPECT_TRUE(Squeezed(PdfText(info.pdfFile)).contains(QStringLiteral("Government payments")));
  EXPECT_EQ(PdfInfo(info.pdfFile).pages, 1);

  // A file that cannot be written is reported, and nothing is left behind.
  info.pdfFile = dir.filePath(QStringLiteral("no/such/folder/info.pdf"));
  EXPECT_FALSE(RunPrintRequest(data, info, &error));
  EXPECT_FALSE(error.isEmpty());
  ReportDestinations() = saved;
}
