// The printed-forms configuration and the generator that lays out the worksheets and the
// schedules of additional information from it.

#include "PrintTestSupport.h"
#include "PrintedFormsDataModule.h"
#include "PrintedFormsGenerator.h"

#include <QDomDocument>

namespace {
// Wraps the given DataItem elements in a root element and reads them with the same reader as any
// other configuration document, so a test can state just the table it needs. Malformed XML is
// reported by the expectation, but the helper still goes on to read the document.
std::vector<TPrintedFormsItem> Config(const QString& items) {
  QDomDocument doc;
  EXPECT_TRUE(doc.setContent(QStringLiteral("<PrintedFormsConfig>") + items + QStringLiteral("</PrintedFormsConfig>")));
  return ReadPrintedFormsConfig(doc.documentElement());
}

// Gives each test an emptied field store and report project 0. A test fills fields, calls
// Generate, then reads the laid-out pages through Texts and TitleBars. Some tests call Generate
// more than once on the same data and count on the pages showing the latest run.
class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The field store lives outside the fixture, so this has to come before a test sets its
    // fields; otherwise rows set by an earlier test could print here.
    ResetFieldStoreForTest();
    data.SetReportProject(0);
  }
  // Generates the worksheets section with a configuration of its own.
  const std::vector<TReportPage>& Generate(const std::vector<TPrintedFormsItem>& config, bool worksheets = true) {
    TPrintedFormsGenerator generator(config);
    // Keeps the generator's answer for the test to check: false when no table had rows to print,
    // true once one was laid out.
    placed = generator.Generate(data.QivoRvProject, worksheets);
    // The result refers to pages held inside data, not to a copy, so a test should finish with one
    // result before generating the same section again.
    return data.QivoRvProject
        .FindReport(QLatin1String(worksheets ? kWorksheetsSection : kAdditionalInformationSection))
        ->pages;
  }
  // One entry per line of the page's text. A contains() on this list therefore matches a whole
  // line: "3000" is not found in a line reading "13000".
  static QStringList Texts(const TReportPage& page) { return page.PlainText().split(QLatin1Char('\n')); }
  // Counts the filled grey rectangles drawn behind table titles, which tells how many titles a
  // page has whatever their wording.
  static int TitleBars(const TReportPage& page) {
    int bars = 0;
    for (const TReportItem& i : page.Items())
      if (i.kind == TReportItem::Rect && i.filled && i.fillColor == 0x808080) ++bars;
    return bars;
  }
  TPrintedFormsData data;
  bool placed = false;
};
}  // namespace

TEST(PrintedFormsConfig, TheCompiledInTables) {
  const std::vector<TPrintedFormsItem>& items = PrintedFormsConfig();
  // The per-section counts below, 67 worksheets and 16 schedules, add up to these 83, so an item
  // with a misspelt or missing section would show up as a difference.
  ASSERT_EQ(items.size(), 83u);
  int columns = 0, schedules = 0, worksheets = 0;
  for (const TPrintedFormsItem& i : items) {
    columns += static_cast<int>(i.columns.size());
    EXPECT_NE(i.gridTag, 0);
    EXPECT_EQ(i.worksheetId, 0);
    if (i.printInSection == QLatin1String(kWorksheetsSection)) ++worksheets;
    if (i.printInSection == QLatin1String(kAdditionalInformationSection)) ++schedules;
    for (const TPrintedFormsColumn& c : i.columns) {
      if (c.hasId) {
        // An id is the zero-based position of a cell within its row, so a table of 12 grid columns
        // allows ids 0 to 11. Columns without an id, such as the first of 2637, are exempt.
        EXPECT_LT(c.id, i.gridColumns) << i.gridTag;
      }
    }
  }
  EXPECT_EQ(columns, 280);
  EXPECT_EQ(schedules, 16);
  EXPECT_EQ(worksheets, 67);

  const TPrintedFormsItem& salary = items.front();
  EXPECT_EQ(salary.gridTag, 2475);
  EXPECT_EQ(salary.gridColumns, 12);
  EXPECT_EQ(salary.titleText, QStringLiteral("Schedule of additional information – salary or wages"));
  // An assertion rather than an expectation, because the lines after it index into the list.
  ASSERT_EQ(salary.headerTexts.size(), 1u);
  EXPECT_TRUE(salary.headerTexts[0].bold);
  EXPECT_EQ(salary.headerTexts[0].size, 12);
  ASSERT_EQ(salary.columns.size(), 6u);
  EXPECT_EQ(salary.columns[3].heading, QStringLiteral("Type"));
  EXPECT_TRUE(salary.columns[3].drawLine);
  EXPECT_FALSE(salary.columns[3].total);
  EXPECT_DOUBLE_EQ(salary.columns[0].width, 1.62);
  // Returns a copy of the first item with the tag. An unknown tag yields a default item, so the
  // comparisons of its title or indent fail instead of following a null pointer.
  const auto find = [&](int tag) {
    for (const TPrintedFormsItem& i : items)
      if (i.gridTag == tag) return i;
    return TPrintedFormsItem();
  };
  EXPECT_EQ(find(410).titleText, QStringLiteral("Schedule of additional information – partnerships & trusts"));
  EXPECT_DOUBLE_EQ(find(516).indentTotal, 0.20);
  EXPECT_TRUE(find(2637).hasPrevHeading);
  // This link to 516 is what lets the two loss tables share one title when both have rows.
  EXPECT_EQ(find(2637).usePrevHeading, 516);
  EXPECT_FALSE(find(2637).columns[0].hasId);
  EXPECT_TRUE(find(409).columns[2].asterisk);
  EXPECT_TRUE(find(409).columns[2].format);
  ASSERT_EQ(find(2056).footerTexts.size(), 2u);
  EXPECT_TRUE(find(2056).footerTexts[0].text.contains(QLatin1String("#tag=2067#")));
}

TEST_F(GeneratorTest, TablesWithoutRowsAreLeftOut) {
  SetFieldLst(405, QStringList());
  const auto& pages = Generate(PrintedFormsConfig());
  EXPECT_FALSE(placed);
  // A section without tables still gets one page, so the caller can rely on pages[0].
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(TitleBars(pages[0]), 0);
  // Only the page's header and the notice at its foot.
  EXPECT_TRUE(Texts(pages[0]).contains(QStringLiteral("Taxpayer Name ")));
  EXPECT_TRUE(Texts(pages[0]).contains(
      QStringLiteral("Retain this page for your records - the information on this page is NOT sent to the ZRV")));
}

TEST_F(GeneratorTest, PageHeaderAndFooter) {
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(8, QStringLiteral("John"));
  SetFieldStr(1, QStringLiteral("123456782"));
  // Three cells make one row, enough for this schedule to be printed and for the generator to
  // report a placed table.
  SetFieldLst(462, {QStringLiteral("Union fees"), QStringLiteral("D"), QStringLiteral("120")});
  const auto& pages = Generate(PrintedFormsConfig(), false);
  EXPECT_TRUE(placed);
  const QStringList texts = Texts(pages[0]);
  EXPECT_TRUE(texts.contains(QStringLiteral("John Citizen")));
  EXPECT_TRUE(texts.contains(QStringLiteral("123456782")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Signature ")));
  // The signature line is 52 dots separated by spaces; the last is added apart so that no space
  // trails it.
  EXPECT_TRUE(texts.contains(QStringLiteral(". ").repeated(51) + QStringLiteral(".")));
  EXPECT_TRUE(texts.contains(
      QStringLiteral("Attach this page to your tax return - the information on this page is sent to the ZRV.")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Schedule of additional information – other deductions")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Union fees")));
}

TEST_F(GeneratorTest, ForeignLossesContinueUnderTheKelvandianTitle) {
  const std::vector<TPrintedFormsItem>& config = PrintedFormsConfig();
  SetFieldLst(2637, {QStringLiteral("Foreign loss"), QStringLiteral("500")});
  // Read before 516 gets rows: with no preceding table printed, 2637 cannot borrow a title and
  // must bring its own.
  EXPECT_EQ(TitleBars(Generate(config)[0]), 1);  // 2637 alone draws its own title
  SetFieldLst(516, {QStringLiteral("Loss"), QStringLiteral("100"), QStringLiteral("200")});
  const auto& pages = Generate(config);
  EXPECT_EQ(TitleBars(pages[0]), 1);  // one title over both tables
  const QStringList texts = Texts(pages[0]);
  // Counted as whole lines over the page, so a second printing of the shared title would fail even
  // without a grey bar.
  EXPECT_EQ(texts.count(QStringLiteral("Tax losses of earlier income years – losses brought forward")), 1);
  EXPECT_TRUE(texts.contains(QStringLiteral("Kelvandian sources")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Foreign sources")));
}

// Figures of a right-aligned column read as every other amount: with thousands separators,
// kilometres and days as well as the amounts.
TEST_F(GeneratorTest, FiguresHaveTheirThousandsSeparators) {
  SetFieldLst(554, {QStringLiteral("Ute"), QStringLiteral("3000"), QStringLiteral("Ordinary"), QStringLiteral("2500")});
  const QStringList texts = Texts(Generate(PrintedFormsConfig())[0]);
  EXPECT_TRUE(texts.contains(QStringLiteral("3,000")));
  EXPECT_FALSE(texts.contains(QStringLiteral("3000")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Ute")));
}

TEST_F(GeneratorTest, ColumnTotals) {
  // Each case is a one-column table, so every string in cells is a row. The roundUp cases settle
  // on the nearest whole number with halves going to the even one: 10.5 gives 10, 11.5 gives 12,
  // and 10.75 gives 11.
  struct Case {
    QStringList cells;
    const char* attributes;
    const char* total;
    bool note;
  } cases[] = {
      {{"1000", "234.5"}, R"(format="true" asterisk="")", "1,234.50*", true},
      {{"1000", "234"}, R"(format="true" asterisk="")", "1,234.00*", true},
      {{"1000", "234"}, R"(asterisk="")", "1,234", false},
      {{"10", "0.5"}, R"(roundUp="true")", "10", false},
      {{"11", "0.5"}, R"(roundUp="true")", "12", false},
      {{"abc", " ", "7"}, "", "7", false},  // a text that is no number counts 0, a blank nothing
      // Rows printed with cents have their total with cents, never "640" under "600.00".
      {{"600.00", "40"}, "", "640.00", false},
      {{"1200.00", "34.5"}, R"(asterisk="")", "1,234.50*", true},
      {{"10.25", "0.50"}, R"(roundUp="true")", "11", false},
      // Each row prints 10.01: the total is the 20.02 of the rows shown, not the 20.01 of the cells.
      {{"10.005", "10.005"}, R"(format="true")", "20.02", false},
  };
  for (const Case& c : cases) {
    SetFieldLst(405, c.cells);
    const auto config = Config(QStringLiteral(R"(<DataItem gridTag="405" gridColumns="1" printInSection="Worksheets"
        titleText="T"><Column id="0" justify="right" total="true" %1>Amount</Column></DataItem>)")
                                   .arg(QLatin1String(c.attributes)));
    const QStringList texts = Texts(Generate(config)[0]);
    EXPECT_TRUE(texts.contains(QLatin1String(c.total))) << c.total;
    // The note is expected exactly where the total carries an asterisk. The attribute alone is not
    // enough: 1000 and 234 without cents give a plain "1,234" and no note.
    EXPECT_EQ(texts.contains(QStringLiteral("* The cent values will not be displayed on your tax return.")), c.note)
        << c.total;
    EXPECT_TRUE(texts.contains(QStringLiteral("Total")));
  }
}

TEST_F(GeneratorTest, LongTablesFlowOverPagesWithTheirTitle) {
  QStringList rows;
  // Seventy rows of two cells, each with the amount 10, are more than one page holds and add up to
  // the 700 expected on the last page.
  for (int r = 0; r < 70; ++r) rows << QStringLiteral("Row %1").arg(r + 1) << QStringLiteral("10");
  SetFieldLst(449, rows);
  const auto& pages = Generate(PrintedFormsConfig());
  ASSERT_GE(pages.size(), 2u);
  for (const TReportPage& page : pages) {
    EXPECT_EQ(TitleBars(page), 1);
    EXPECT_TRUE(Texts(page).contains(QStringLiteral("Taxpayer Name ")));
    for (const TReportItem& item : page.Items()) {
      if (item.kind == TReportItem::Text && item.text.startsWith(QLatin1String("Row "))) {
        // Inches from the top of an A4 page: 11.69 less the half-inch margin, with 0.2 of
        // tolerance, so no row may start below 11.39.
        EXPECT_LE(item.top, 11.69 - 0.5 + 0.2) << item.text.toStdString();
      }
    }
  }
  EXPECT_TRUE(Texts(pages.back()).contains(QStringLiteral("700")));
  QStringList all;
  for (const TReportPage& page : pages) all += Texts(page);
  // The pattern is anchored at both ends, so only the row labels count; a page break that dropped
  // or repeated a row would change the 70.
  EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^Row \\d+$"))).size(), 70);
}

TEST_F(GeneratorTest, FooterMarkersShowTheFieldsText) {
  SetFieldLst(2056, {QStringLiteral("Salary or wages"), QStringLiteral("52000"), QString()});
  // The footer takes its figure from this field through the #tag=2067# marker, not from the
  // table's own rows.
  SetFieldStr(2067, QStringLiteral("52000"));
  const QStringList texts = Texts(Generate(PrintedFormsConfig())[0]);
  const QString gap(10, QLatin1Char(' '));  // the "@" signs of the configured text
  // An amount with its thousands separators, as on every other page.
  EXPECT_TRUE(texts.contains(QStringLiteral("Total net income from working") + gap + QStringLiteral("52,000")));
  // An empty field leaves nothing in place of its marker.
  EXPECT_TRUE(texts.contains(QStringLiteral("Mature age worker tax offset") + gap));
}

TEST_F(GeneratorTest, AFailingItemEndsOnlyItself) {
  // The first table names a cell beyond its rows; the second prints normally.
  SetFieldLst(449, {QStringLiteral("Trip")});
  SetFieldLst(461, {QStringLiteral("Agent fee"), QStringLiteral("150")});
  // The first table has one cell per row but asks for id 3. Its title is still expected on the
  // page, and the table after it must print in full.
  const auto config = Config(QStringLiteral(
      R"(<DataItem gridTag="449" gridColumns="1" printInSection="Worksheets" titleText="First"><Column id="3">X</Column></DataItem>
         <DataItem gridTag="461" gridColumns="2" printInSection="Worksheets" titleText="Second"><Column id="0">D</Column><Column id="1" total="true">A</Column></DataItem>)"));
  const QStringList texts = Texts(Generate(config)[0]);
  EXPECT_TRUE(texts.contains(QStringLiteral("First")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Second")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Agent fee")));
  EXPECT_TRUE(texts.contains(QStringLiteral("150")));
}
