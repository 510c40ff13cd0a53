// The printed papers as a person reads them, from PDF files read back with pdftotext: the
// worksheets show the figures the screens work out, the return numbers its items as the
// interview does, the declaration carries the lodgment reference, each health insurance policy
// names its item; and on every printable part no text runs past a margin or over another, no
// caption is a name of the model, and every amount has its thousands separators.

#include "../Model/ModelFixtures.h"
#include "PrintRun.h"
#include "PrintTestSupport.h"
#include "RecalcDerivedFields.h"
#include "ReportLayouts.h"

#include <QRectF>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

using namespace ModelFixtures;

TPrintSelection Items(QStringList returnForms, QStringList other = {}, QStringList downloaded = {}) {
  TPrintSelection s;
  s.returnForms = std::move(returnForms);
  s.otherItems = std::move(other);
  s.downloaded = std::move(downloaded);
  return s;
}

// The words of a PDF file with their boxes (points), page by page (pdftotext -bbox).
struct TPdfWord {
  QRectF box;
  QString text;
};
struct TPdfPage {
  double width = 0, height = 0;
  std::vector<TPdfWord> words;
};
std::vector<TPdfPage> PdfWords(const QString& file) {
  std::vector<TPdfPage> pages;
  QXmlStreamReader xml(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    const auto at = [&](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
    if (xml.name() == QLatin1String("page")) {
      pages.push_back({at("width"), at("height"), {}});
    } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
      const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
      pages.back().words.push_back({box, xml.readElementText()});
    }
  }
  return pages;
}

// The problems of a page's layout: a word past a margin of half an inch, two words over each
// other.
QStringList LayoutFaults(const std::vector<TPdfPage>& pages) {
  QStringList faults;
  constexpr double kMarginPt = 0.5 * 72 - 1;
  for (size_t p = 0; p < pages.size(); ++p) {
    const TPdfPage& page = pages[p];
    for (size_t i = 0; i < page.words.size(); ++i) {
      const TPdfWord& w = page.words[i];
      if (w.box.left() < kMarginPt || w.box.right() > page.width - kMarginPt)
        faults << QStringLiteral("page %1: \"%2\" past a margin").arg(p + 1).arg(w.text);
      for (size_t j = i + 1; j < page.words.size(); ++j) {
        const QRectF common = w.box.intersected(page.words[j].box);
        // Glyph boxes of close lines touch; words over each other share half their height.
        if (common.width() > 1.5 && common.height() > 0.5 * std::min(w.box.height(), page.words[j].box.height()))
          faults << QStringLiteral("page %1: \"%2\" over \"%3\"").arg(p + 1).arg(w.text, page.words[j].text);
      }
    }
  }
  return faults;
}

// Texts of a document's pages that a frame's border runs through.
QStringList CrossedTexts(const TReportDocument& document) {
  QStringList crossed;
  for (int p = 0; p < document.PageCount(); ++p) {
    const std::vector<TReportItem>& items = document.pages[static_cast<size_t>(p)].Items();
    for (const TReportItem& r : items) {
      if (r.kind != TReportItem::Rect) continue;
      const QRectF frame(r.left, r.top, r.width, r.height);
      for (const TReportItem& t : items) {
        if (t.kind != TReportItem::Text || t.text.trimmed().isEmpty()) continue;
        const QRectF text(t.left, t.top, t.width, t.height);
        const QRectF common = frame.intersected(text);
        if (common.isEmpty() || frame.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text)) continue;
        // A border crosses the text when the text reaches across one of the frame's edges.
        if (common.height() > 0.03 && common.width() > 0.03)
          crossed << QStringLiteral("page %1: %2").arg(p + 1).arg(t.text);
      }
    }
  }
  return crossed;
}

// Amounts printed without thousands separators: four digits or more before the cents.
QStringList UngroupedAmounts(const QString& text) {
  static const QRegularExpression amount(QStringLiteral("(?<![\\d,./])\\d{4,}\\.\\d\\d(?![\\d/])"));
  QStringList found;
  for (auto it = amount.globalMatch(text); it.hasNext();) found << it.next().captured();
  return found;
}

// A return with the worksheets of the deductions a person checks against the screens: a car
// claimed by the cents per kilometre method, self-education fees of category A, dividends and
// the credit for interest on early payments.
void WorksheetTables() {
  Table(554, 4, {{"Holden sedan", "3000", "O", "1"}});
  Val(555, 1890);
  Table(564, 2, {{"Course fees", "800"}});
  Val(565, 800);
  Val(86, 550);
  Table(508, 13, {{"Big Bank Ltd", "", "1400", "600"}});
  Table(509, 3, {{"01/07/2009", "15/06/2009", "1234.50"}});
  Val(226, 1234.5);
  Str(2674, "1,234.50");
  // A capital gains worksheet of shares, by the discount method.
  Worksheet(452, 1, [] {
    Str(710, "Shares in Acme Ltd");
    Str(1121, "15/03/2010");
    Val(1123, 12000);
    Val(1133, 12000);
    Val(1134, 8000);
    Val(1135, 4000);
    Table(1105, 12, {{"01/07/2005", "Purchase price", "8000", "", "8000"}});
  });
  ZeroWorksheetWindow();
}

using PrintedPagesTest = PdfTest;

TEST_F(PrintedPagesTest, WorksheetsShowTheFiguresTheScreensWorkOut) {
  SalaryEarner();
  WorksheetTables();
  const QString file = Write(PrintItems(Items({}, {"Worksheets"})));
  LeavePagePicture(file, 1, QStringLiteral("worksheets-page-1"));
  const QString text = Squeezed(PdfText(file));
  // Each column its own figure: the rate for a 1600 cc ordinary engine and the claim at it.
  for (const char* expected :
       {"Holden sedan 3,000 63 1,890\n", "Total 1,890\n", "Total claim for cents per KM method 1,890\n",
        // Category A less the reduction, and what the return claims.
        "Course fees 800\n", "Total 800\n", "Less the $250 reduction of category A expenses 250\n",
        "Work-related self-education expenses claimed at D4 550\n",
        // Amounts as on every other page, the rows with cents where their totals have them.
        "Big Bank Ltd 1,400.00 600.00\n", "1,400.00*", "600.00*", "The total amount of interest: 1,234.50\n"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << text.toStdString();
  EXPECT_EQ(UngroupedAmounts(text), QStringList());
  EXPECT_FALSE(text.contains(QStringLiteral("Total 1\n")));
}

// Items printed under the numbers and captions of the interview's navigator; an item the
// interview does not number prints without one.
TEST_F(PrintedPagesTest, TheReturnNumbersItsItemsAsTheInterviewDoes) {
  RichReturn();
  const QString text = Squeezed(PdfText(Write(PrintItems(Items({"Taxreturnpages", "SupplementPages"}))))).simplified();
  for (const char* heading :
       {"T5 Private health insurance", "T6 Education tax refund",
        "T7 Superannuation contributions on behalf of your spouse", "T8 Zone or overseas forces",
        "T9 20% tax offset on net medical expenses over the threshold amount", "T12 Mature age worker",
        "T13 Entrepreneurs tax offset", "T14 Other tax offsets", "D15 Forestry managed investment scheme deductions",
        "D16 Other deductions", "A4 Amount on which family trust distribution tax has been paid",
        "C1 Credit for interest on early payments", "F1 Taxation of financial arrangements (TOFA)", "24 Other income",
        "Child care tax rebate"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  for (const char* absent : {"T15 ", "T7 Child care", "A3 Family trust", "D15 Other deductions"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
  // The total income is printed after the supplement total it includes, and says so.
  const qsizetype supplement = text.indexOf(QStringLiteral("Total supplement income or loss"));
  const qsizetype total = text.indexOf(QStringLiteral("Total income or loss, including the total supplement income"));
  EXPECT_GE(supplement, 0);
  EXPECT_GT(total, supplement);
}

TEST_F(PrintedPagesTest, TheDeclarationCarriesTheLodgmentReference) {
  SalaryEarner();
  Str(1479, "  ZRV-0042-7781 ");
  Str(1478, "20/08/2010");
  Str(1490, "10:15:32");
  const QString file = Write(PrintItems(Items({"Taxreturnpages"})));
  const int pages = PdfInfo(file).pages;
  const QString declaration = Squeezed(PdfText(file, pages));
  for (const char* expected :
       {"Lodged on 20/08/2010", "Lodged at 10:15:32", "Lodgment reference number ZRV-0042-7781\n"})
    EXPECT_TRUE(declaration.contains(QString::fromUtf8(expected))) << expected << declaration.toStdString();
  EXPECT_EQ(LayoutFaults(PdfWords(file)), QStringList());
}

// The return's page of policies lists the policies of T5 and of M2; each says which it is.
TEST_F(PrintedPagesTest, EachHealthInsurancePolicyNamesItsItem) {
  SalaryEarner();
  Val(106, 300);
  Table(973, 5, {{"ABC", "99887766", "A", "", "T5"}, {"DEF", "11223344", "H", "", "M2"}});
  const std::pair<int, const char*> policies[] = {{910, "ABC"}, {911, "99887766"}, {912, "A"},
                                                  {913, "DEF"}, {914, "11223344"}, {915, "H"}};
  for (const auto& [field, text] : policies) Str(field, text);
  const QString text = Squeezed(PdfText(Write(PrintItems(Items({"Taxreturnpages"})))));
  const qsizetype t5 = text.indexOf(QStringLiteral("Policy 1 – entered at T5 Private health insurance\n"));
  const qsizetype m2 = text.indexOf(QStringLiteral("Policy 2 – entered at M2 Medicare levy surcharge (MLS)\n"));
  ASSERT_GE(t5, 0) << text.toStdString();
  ASSERT_GT(m2, t5);
  // Each type of cover with the words of its item.
  EXPECT_TRUE(text.mid(t5, m2 - t5).contains(QStringLiteral("Type of cover A – Hospital and ancillary (extras)\n")));
  EXPECT_TRUE(text.mid(m2).contains(QStringLiteral("Type of cover H – Hospital cover\n")));
}

// The same hospital cover asked at T5 (for the offset) and at M2 (for the surcharge) is one
// policy: the page of policies lists it once and names both items.
TEST_F(PrintedPagesTest, APolicyEnteredAtT5AndM2IsListedOnce) {
  SalaryEarner();
  Val(106, 300);
  Table(973, 5,
        {{"ABC", "99887766", "C", "", "T5"}, {"abc ", "99887766", "C", "", "M2"}, {"DEF", "11", "H", "", "M2"}});
  const std::pair<int, const char*> policies[] = {{910, "ABC"}, {911, "99887766"}, {912, "C"},
                                                  {913, "ABC"}, {914, "99887766"}, {915, "C"},
                                                  {916, "DEF"}, {917, "11"},       {918, "H"}};
  for (const auto& [field, text] : policies) Str(field, text);
  const QString text = Squeezed(PdfText(Write(PrintItems(Items({"Taxreturnpages"})))));
  EXPECT_TRUE(text.contains(
      QStringLiteral("Policy 1 – entered at T5 Private health insurance and at M2 Medicare levy surcharge (MLS)\n")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Policy 2 – entered at M2 Medicare levy surcharge (MLS)\n")));
  EXPECT_FALSE(text.contains(QStringLiteral("Policy 3")));
  EXPECT_EQ(text.count(QStringLiteral("Membership number 99887766")), 1);
  EXPECT_EQ(text.count(QStringLiteral("Membership number 11")), 1);
  // "C" is extras only at T5 and combined hospital and general cover at M2: the policy gives the
  // type of each item in that item's words.
  for (const char* line :
       {"Type of cover at T5 C – Ancillary (extras) only\n",
        "Type of cover at M2 C – Combined hospital and general cover\n", "Type of cover H – Hospital cover\n"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << text.toStdString();
}

// Every item the navigator has is printed where it belongs, once: item 23 on the supplement
// (its amount is part of the total supplement income printed below it), A3 on the return; D12's
// meaning only at D12; items 19 and 20, whose answers the calculation fills in for every return,
// print their heading only until the navigator counts them as answered, like every other item.
TEST_F(PrintedPagesTest, EachItemOfTheNavigatorIsPrintedOnceWhereItBelongs) {
  SalaryEarner();
  Val(2465, 700);
  RecalcDerivedFields();
  ASSERT_EQ(GetFieldVal(79), 700);
  const QString file = Write(PrintItems(Items({"Taxreturnpages", "SupplementPages"})));
  const QString text = Squeezed(PdfText(file)).simplified();
  const qsizetype item23 = text.indexOf(QStringLiteral("23 Forestry managed investment scheme income"));
  EXPECT_GE(item23, 0) << text.toStdString();
  EXPECT_GT(text.indexOf(QStringLiteral("scheme income IRR 700 ")), item23);
  EXPECT_GT(text.indexOf(QStringLiteral("Total supplement income or loss 700.00"), item23), item23);
  EXPECT_TRUE(text.contains(QStringLiteral("A3 Super co-contribution")));
  EXPECT_FALSE(text.contains(QStringLiteral("undeducted purchase price of a foreign pension or annuity")));
  EXPECT_TRUE(text.contains(QStringLiteral("D12 Deductible amount of UPP of a foreign pension or annuity")));
  const qsizetype item19 = text.indexOf(QStringLiteral("19 Foreign entities"));
  const qsizetype item20 = text.indexOf(QStringLiteral("20 Foreign source income and foreign assets or property"));
  ASSERT_GE(item19, 0);
  ASSERT_GT(item20, item19);
  EXPECT_EQ(text.mid(item19, item20 - item19), QStringLiteral("19 Foreign entities "));
  // Item 20 is the last of its page: its page's number follows its heading.
  EXPECT_TRUE(
      text.mid(item20).startsWith(QStringLiteral("20 Foreign source income and foreign assets or property Page ")))
      << text.mid(item20, 200).toStdString();
  // Answered, item 19 prints its questions and amounts.
  Val(180, 1500);
  RecalcDerivedFields();
  const QString answered = Squeezed(PdfText(Write(PrintItems(Items({"SupplementPages"}))))).simplified();
  EXPECT_TRUE(answered.contains(QStringLiteral("CFC income")));
  EXPECT_TRUE(answered.contains(QStringLiteral("1,500")));
}

// Every printable part of the richest return: the return forms, every kind of downloaded data
// and the other items, worksheets included.
TEST_F(PrintedPagesTest, EveryPrintablePartKeepsToItsMarginsAndReadsAsAPersonsPaper) {
  const TScreenCaptionsInstalled captions;
  RichReturn();
  WorksheetTables();
  TPrintSelection all;
  for (const TPrintItem& item : ReturnFormItems()) all.returnForms << QLatin1String(item.name);
  for (const TPrintItem& item : OtherPrintItems()) all.otherItems << QLatin1String(item.name);
  all.downloaded = AllDownloadedClasses() << QLatin1String(kCarryForwardReminderItem);
  const TReportDocument document = PrintItems(all);
  ASSERT_GT(document.PageCount(), 40);
  const QString file = Write(document);
  EXPECT_EQ(LayoutFaults(PdfWords(file)), QStringList());
  EXPECT_EQ(CrossedTexts(document), QStringList());
  const QString text = PdfText(file);
  EXPECT_EQ(UngroupedAmounts(text), QStringList());
  TPrintedFormsData data;
  data.LoadAllData();
  data.RefreshXMLData();
  const std::set<QString> found = ModelNamesIn(text, ModelPropertyNames(data));
  EXPECT_TRUE(found.empty()) << QStringList(found.begin(), found.end()).join(QLatin1Char(' ')).toStdString();

  // The listings of every section, capital gains worksheets included: each value under a
  // caption of its own that a screen or the program gives it.
  const TPrintRequest listings = AllListings();
  TPrintedFormsData listed;
  listed.QivoRvSystem.DefaultDest = TReportDestination::None;
  QString error;
  ASSERT_TRUE(RunPrintRequest(listed, listings, &error)) << error.toStdString();
  EXPECT_EQ(UncaptionedListingValues(listed, listings.reports), QStringList());
  EXPECT_EQ(RepeatedListingCaptions(listed, listings.reports), QStringList());
  const QString listingFile = Write(listed.QivoRvSystem.LastDocument(), "listings.pdf");
  EXPECT_EQ(LayoutFaults(PdfWords(listingFile)), QStringList());
  EXPECT_EQ(CrossedTexts(listed.QivoRvSystem.LastDocument()), QStringList());
  EXPECT_EQ(UngroupedAmounts(PdfText(listingFile)), QStringList());
}

}  // namespace
