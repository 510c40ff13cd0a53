// The printed pages of interest and dividends as a person reads them after a download: the pages
// of the downloaded records mark the records whose rows were deleted from the return's tables and
// name a dividend's company as such, and the return's items 10 and 11 print their tax file number
// amounts alike. The download runs through the program's own sections, rows are typed and deleted
// on the screens, and the pages are read back from the page model.

#include "../../Source/Screens/Print/PrintScreen.h"
#include "../Prefill/SectionFixture.h"
#include "PrintTestSupport.h"
#include "TableLayouts.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

using namespace section_test;

BankInterestType Interest(const char* bank, const char* account, const char* amount) {
  BankInterestType r;
  r.FinancialInstitutionName = Text(bank);
  if (account) {
    r.BankDetail = BankAccountType{};
    r.BankDetail->AccountNumber = Text(account);
  }
  r.NumberOfInvestors = PositiveInt(1);
  r.ApportionedInterestAmt = r.GrossInterestAmt = Money(amount);
  r.ApportionedTFNWithheldCreditAmt = r.TFNWithheldCreditAmt = Money("0.00");
  return r;
}

ShareDividendType Dividend(const char* company, const char* account, const char* franked) {
  ShareDividendType r;
  r.FinancialInstitutionName = Text(company);
  if (account) {
    r.BankDetail = BankAccountType{};
    r.BankDetail->AccountNumber = Text(account);
  }
  r.NumberOfInvestors = PositiveInt(1);
  r.ApportFrankedDividend = r.FrankedDividend = Money(franked);
  r.ApportFranking = r.TotalFranking = Money("150.00");
  r.ApportionedTFNWithheldCreditAmt = r.TFNWithheldCreditAmt = Money("0.00");
  return r;
}

// The lines of a document as a person reads them: the texts standing on one line, left to right,
// each trimmed and joined by a blank; the lines in order down each page.
QStringList Lines(const TReportDocument& document) {
  QStringList lines;
  for (const TReportPage& page : document.pages) {
    std::map<long, std::vector<const TReportItem*>> rows;
    for (const TReportItem& i : page.Items())
      if (i.kind == TReportItem::Text && !i.text.trimmed().isEmpty()) rows[std::lround(i.top * 100)].push_back(&i);
    for (auto& [top, items] : rows) {
      std::sort(items.begin(), items.end(),
                [](const TReportItem* a, const TReportItem* b) { return a->left < b->left; });
      QStringList texts;
      for (const TReportItem* i : items) texts << i->text.trimmed();
      lines << texts.join(QLatin1Char(' '));
    }
  }
  return lines;
}

// Whether the lines hold `expected` in that order (other lines may stand between them).
::testing::AssertionResult InOrder(const QStringList& lines, const QStringList& expected) {
  qsizetype at = 0;
  for (const QString& e : expected) {
    at = lines.indexOf(e, at);
    if (at < 0)
      return ::testing::AssertionFailure() << "no \"" << e.toStdString() << "\" in order in\n"
                                           << lines.join(QLatin1Char('\n')).toStdString();
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// The text in the box of a lodgment code on the return's pages ("ADE": the text right of it).
QString BoxOfCode(const TReportDocument& document, const char* code) {
  for (const TReportPage& page : document.pages)
    for (const TReportItem& c : page.Items())
      if (c.kind == TReportItem::Text && c.text == QLatin1String(code))
        for (const TReportItem& v : page.Items())
          if (v.dataText && std::fabs(v.top - c.top) < 0.01 && v.left > c.left) return v.text;
  return QStringLiteral("no box");
}

class InvestmentPages : public PrintScreenFixture {
 protected:
  void SetUp() override {
    PrintScreenFixture::SetUp();
    registry.emplace();
    RegisterPrefillSections();  // as the program's wiring does
  }
  void TearDown() override {
    registry.reset();
    PrintScreenFixture::TearDown();
  }
  TXGrid* Table() const { return frame->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table")); }
  void ClickCell(int col, int row) {
    TXGrid* g = Table();
    g->scrollTo(g->model()->index(row - 1, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, col)).center());
    Settle();
  }
  // On a table screen: ticks the "Select to delete" cell of the row whose first cell reads
  // `key`, presses the frame's delete button, agrees, and leaves the screen with Next.
  void DeleteRowOn(int screen, int selectColumn, const QString& key) {
    Jump(screen);
    ASSERT_EQ(CurrentScreenNo, screen);
    int row = 1;
    while (row < Table()->RowCount() && Table()->Cells(0, row) != key) ++row;
    ASSERT_LT(row, Table()->RowCount()) << key.toStdString();
    ClickCell(selectColumn, row);
    ASSERT_EQ(Table()->Cells(selectColumn, row), QStringLiteral("1"));
    Messages().answers = {mrYes};
    Click(frame->btnMultiDelete);
    Click(frame->BtnNext);
    ASSERT_NE(CurrentScreenNo, screen) << Messages().Texts().join(QLatin1Char('\n')).toStdString();
  }
  // Types one cell of a table screen's first row as a hand does, and leaves it by Tab.
  void TypeCell(int col, const QString& text) {
    ClickCell(col, 1);
    TXGrid* g = Table();
    QWidget* target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    QTest::keyClicks(target, text);
    target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }
  // Prints parts of the return as a person does, on the print screen: None, a click on each
  // part's box, "Save as PDF"; the pages the screen laid out.
  TReportDocument PrintOnScreen(std::initializer_list<const char*> parts) {
    TReportDocument printed;
    ReportDestinations().writePdf = [&printed](const TReportDocument& pages, const QString&, QString*) {
      printed = pages;
      return true;
    };
    dialogs.answer = home.filePath(QStringLiteral("return.pdf"));
    Jump(8103);
    auto* screen = dynamic_cast<TPrint*>(frame->CurrentScreen());
    EXPECT_NE(screen, nullptr);
    if (!screen) return printed;
    Click(screen->btnUnCheck);
    for (const char* part : parts) {
      QCheckBox* box = screen->ItemBox(QLatin1String(part));
      EXPECT_TRUE(box && box->isEnabled()) << part;
      if (box) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
      Settle();
      EXPECT_TRUE(box && box->isChecked()) << part;
    }
    Click(screen->btnSavePdf);
    EXPECT_GT(printed.PageCount(), 0);
    return printed;
  }
  TReportDocument Downloaded() { return PrintOnScreen({"TBankInterestPrefill", "TSDPrefill"}); }
  std::optional<TPrefillSectionRegistryScope> registry;
};

// Three accounts (the second without bank details, so not listed, but counted in the download's
// numbering of the rows) and three dividends, two of them from one company without an account
// number. The third account's row and one of the company's two rows are deleted on the screens:
// the pages list every record the office sent and mark those two as deleted; totals are the
// download's, and say so.
TEST_F(InvestmentPages, DownloadedRecordsDeletedFromTheReturnAreMarkedDeleted) {
  ITRDataType data;
  data.BankInterest =
      std::vector<BankInterestType>{Interest("First Bank", "1111", "100.00"), Interest("Credit Union", nullptr, "5.00"),
                                    Interest("Third Bank", "3333", "40.00")};
  data.BankInterestLastUpdatedDate = Updated(21);
  data.ShareDividend = std::vector<ShareDividendType>{Dividend("Harbour Mining Ltd", nullptr, "350.00"),
                                                      Dividend("Harbour Mining Ltd", nullptr, "350.00"),
                                                      Dividend("Delta Ltd", "D1", "290.00")};
  data.ShareDividendLastUpdatedDate = Updated(22);
  RunPrefillDownloadOrder(Answer(std::move(data)));

  const QStringList before = Lines(Downloaded());
  EXPECT_FALSE(before.join(QLatin1Char('\n')).contains(QStringLiteral("Deleted"))) << before.join('\n').toStdString();
  EXPECT_EQ(before.count(QStringLiteral("Totals")), 2);

  DeleteRowOn(1302, TGrossInterestTable::SelectToDelete, QStringLiteral("Third Bank 3333"));
  DeleteRowOn(1402, TDividendsTable::SelectToDelete, QStringLiteral("Harbour Mining Ltd"));
  ASSERT_EQ(TTableView(TGrossInterestTable::Layout).Rows(), 2);
  ASSERT_EQ(TTableView(TDividendsTable::Layout).Rows(), 2);

  const QStringList lines = Lines(Downloaded());
  EXPECT_TRUE(InOrder(
      lines, {"Bank interest", "1.", "Financial institution First Bank", "Account number 1111",
              "2.  Deleted from your return", "Financial institution Third Bank", "Your share of gross interest 40.00",
              "Totals as downloaded, the deleted records included", "Total of your share of gross interest 140.00"}));
  EXPECT_TRUE(InOrder(lines, {"Public company dividends", "1.", "Company Harbour Mining Ltd", "Franked amount 350.00",
                              "2.  Deleted from your return", "Company Harbour Mining Ltd", "3.", "Company Delta Ltd",
                              "Account name and number D1", "Franked amount 290.00",
                              "Totals as downloaded, the deleted records included", "Total franked amount 990.00"}));
  const QString all = lines.join(QLatin1Char('\n'));
  EXPECT_EQ(all.count(QStringLiteral("Deleted from your return")), 2);
  EXPECT_FALSE(all.contains(QStringLiteral("Credit Union")));
  EXPECT_EQ(all.count(QStringLiteral("Financial institution")), 2);  // the two listed accounts, no company
}

// The tax file number amounts of items 10 and 11, typed as a person types them into the first row
// of each table: both boxes print what both tables total, whichever total the return keeps.
TEST_F(InvestmentPages, TheTFNAmountsOfInterestAndDividendsPrintAlike) {
  const struct {
    const char* typed;  // into the TFN column of each table; empty: nothing typed
    const char* printed;
  } cases[] = {{"0", "0.00"}, {"", ""}, {"12.5", "12.50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ResetFieldStoreForTest();
    Jump(1302);
    TypeCell(TGrossInterestTable::Description, QStringLiteral("Kelv Bank"));
    TypeCell(TGrossInterestTable::GrossInterest, QStringLiteral("400"));
    if (*c.typed) TypeCell(TGrossInterestTable::TFNWithheld, QLatin1String(c.typed));
    Click(frame->BtnNext);
    ASSERT_EQ(CurrentScreenNo, 1303) << Messages().Texts().join(QLatin1Char('\n')).toStdString();
    Jump(1402);
    TypeCell(TDividendsTable::CompanyOrTrust, QStringLiteral("Delta Ltd"));
    TypeCell(TDividendsTable::Franked, QStringLiteral("290"));
    if (*c.typed) TypeCell(TDividendsTable::TFNWithheld, QLatin1String(c.typed));
    Click(frame->BtnNext);
    ASSERT_EQ(CurrentScreenNo, 1403) << Messages().Texts().join(QLatin1Char('\n')).toStdString();
    const TReportDocument pages = PrintOnScreen({"Taxreturnpages"});
    EXPECT_EQ(BoxOfCode(pages, "AFZ"), QStringLiteral("400.00"));
    EXPECT_EQ(BoxOfCode(pages, "AGG"), QStringLiteral("290.00"));
    EXPECT_EQ(BoxOfCode(pages, "ADE"), QLatin1String(c.printed));
    EXPECT_EQ(BoxOfCode(pages, "ADI"), QLatin1String(c.printed));
  }
}

}  // namespace
