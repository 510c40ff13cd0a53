// A full return printed through the print screen's "Save as PDF" with every part selected, read
// back as a person keeping the papers reads them: each printed figure is the one the return holds
// and the estimate worked out, under a caption that says what it is.

#include "../../Source/Screens/Print/PrintScreen.h"
#include "../Model/ModelFixtures.h"
#include "CGTChoiceTable.h"
#include "CGTSchedule.h"
#include "CGTSimpleWorksheet.h"
#include "PrintTestSupport.h"
#include "TaxEstimateLines.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

using ModelFixtures::Chk;
using ModelFixtures::Str;
using ModelFixtures::Table;
using ModelFixtures::Val;
using ModelFixtures::Worksheet;

// One parcel of shares sold, on the simple worksheet for shares: bought for `cost` on
// `acquired`, sold for `proceeds` on 20 May 2010.
// `excluded`: the amount typed as excluded from the cost base (blank when none is).
void ShareSale(int number, const char* name, const char* acquired, double cost, double proceeds,
               const char* excluded = "") {
  Worksheet(1906, number, [&] {
    Str(710, name);
    Str(714, "SN");
    Str(726, acquired);
    Str(739, "20/05/2010");
    Val(742, proceeds);
    SetFieldLst(737, {QStringLiteral("Acquisition or purchase cost of the CGT asset"), QString::fromLatin1(acquired),
                      QString::number(cost), QString::fromLatin1(excluded), QString()});
    TCGTSimpleResultGroups open;
    ASSERT_TRUE(CalculateSimpleWorksheet(1906, QStringLiteral("SN"), open));
  });
}

// Item 21: 7 Harbour St, half owned, let at a profit (rent 20,800 less expenses 15,840: 4,960,
// half of it 2,480), with a dishwasher and the building on its worksheets.
void HarbourStreet() {
  Worksheet(4, 1, [] {
    Str(710, "7 Harbour St");
    Str(712, "Bayview");
    Str(713, "NSW");
    Str(714, "2000");
    Str(715, "01/07/2005");
    Val(716, 52);
    Str(745, "50.00%");
    Val(717, 20800);
    Val(719, 20800);
    Val(724, 1600);
    Val(725, 240);
    Val(727, 900);
    Val(728, 12000);
    Val(734, 1100);
    Val(739, 15840);
    Val(1100, 10400);
    Val(1103, 10400);
    Val(1109, 800);
    Val(1110, 120);
    Val(1112, 450);
    Val(1113, 6000);
    Val(1119, 550);
    Val(1124, 7920);
    Val(740, 2480);
    Val(744, 1725);
    Chk(741);
  });
  // The dishwasher: diminishing value at 20 % of 1,200: 240.
  Worksheet(1725, 1, [] {
    Str(710, "Dishwasher");
    Str(711, "01/07/2008");
    Val(714, 1500);
    Val(715, 1200);
    Val(716, 1200);
    Chk(1115);
    Str(721, "20.00");
    Val(723, 240);
    Val(725, 240);
    Val(726, 960);
    Val(727, 960);
    Str(1116, "Other than motor vehicles");
    Val(1117, 2);
  });
  // The building: prime cost at 2.5 % of 44,000: 1,100.
  Worksheet(1725, 2, [] {
    Str(710, "Building");
    Str(711, "01/07/2005");
    Val(714, 44000);
    Val(715, 37400);
    Val(716, 37400);
    Chk(745);
    Str(721, "2.50");
    Val(722, 1100);
    Val(725, 1100);
    Val(726, 36300);
    Val(727, 36300);
    Str(1116, "Buildings");
    Val(1117, 0);
  });
}

// A new user's full return: salary, an income stream, interest, dividends, a half share of a
// rental property with two depreciating assets, shares sold at a gain and at a loss, a laptop at
// D5, gifts, the cost of managing tax affairs and private hospital cover entered at T5 and M2.
void FullReturn() {
  ModelFixtures::SalaryEarner();
  // Item 7: an income stream.
  Worksheet(1675, 1, [] {
    Str(720, "Super Fund Ltd");
    Str(710, "Super Fund Ltd");
    Str(711, "33333333333");
    Val(712, 1200);
    Val(713, 12000);
  });
  HarbourStreet();
  // D5: a laptop bought on 1 September 2009 for 1,800, diminishing value over three years:
  // 1,800 × 66.67 % × 303 / 365 = 996.
  Worksheet(10, 1, [] {
    Str(710, "Laptop");
    Str(711, "01/09/2009");
    Val(746, 1800);
    Val(714, 1800);
    Val(715, 1800);
    Val(716, 1800);
    Chk(1115);
    Str(721, "66.67");
    Val(723, 996);
    Val(725, 996);
    Val(726, 804);
    Val(727, 804);
  });
  Val(590, 996);
  // D9 and D10.
  Table(459, 6, {{"Red Cross", "250"}});
  Val(90, 250);
  Table(461, 2, {{"Tax agent", "330"}});
  Val(93, 330);
  // Item 18: shares bought in 2005 sold at a gain of 2,340, shares bought in 2009 sold at a loss
  // of 1,000: the loss comes off the gain, and half of the 1,340 left is the net capital gain.
  Chk(170);
  ShareSale(1, "BHP shares", "15/03/2005", 10000, 12340);
  ShareSale(2, "ABC shares", "01/09/2009", 5000, 4000);
  TCGTChoices table;
  table.Load();
  table.MakeAllChoices();
  table.StoreChoicesInSources();
  BuildCGTSchedule(table);
  // Private hospital cover: the same policy, hospital and extras, at T5 (type A) and at M2, where
  // it is combined hospital and general cover (type C), for the whole year.
  Table(813, 13, {{"A", "ABC", "99887766", "", "1500", "", "", "100", "450"}});
  Val(106, 450);
  Table(972, 9, {{"01/07/2009", "30/06/2010", "C", "ABC", "99887766"}});
}

// A sole trader: the business schedule with other business income and expenses entered in the
// tables of P8 (non-primary production: 44,300 of bookkeeping fees, 2,950 of office supplies),
// no personal services income (the first question answered No), no trading stock election, the
// rental property let at a profit and a capital gain on the capital gains tax schedule.
void SoleTrader() {
  ModelFixtures::Business();
  SetFieldUnchecked(2020);
  Chk(2008);
  for (int field : {1335, 1336, 1337, 1338, 176, 177, 826, 827, 828}) SetFieldUnchecked(field);
  for (int field : {131, 387, 1600}) ClearField(field);
  // Deductions of 1,500 against the 1,100 of dividends: a net financial investment loss of 400.
  Val(2719, 1500);
  HarbourStreet();
  // The capital gain as the capital gains screens work it out, not the business fixture's
  // schedule: shares bought in 2005 for 10,000 and sold for 34,000, a gain of 24,000 of which
  // half, 12,000, is the net capital gain after the discount.
  DeleteWorksheetRecord(469, 1);
  for (int field : {169, 174}) ClearField(field);
  ShareSale(1, "BHP shares", "15/03/2005", 10000, 34000);
  TCGTChoices table;
  table.Load();
  table.MakeAllChoices();
  table.StoreChoicesInSources();
  BuildCGTSchedule(table);
}

// A senior couple: an age pension, a super income stream, medical expenses of 5,000 of which
// 1,550 came back (net 3,450: 20 % of the 1,950 above 1,500 is an offset of 390), a spouse with
// trust amounts of both kinds (111 assessed to the trustee, 222 of family trust distributions)
// and hospital cover with an insurer not on the list.
void SeniorCouple() {
  ModelFixtures::SalaryEarner();
  Str(27, "12/05/1942");
  Worksheet(1675, 1, [] {
    Str(720, "Super Fund Ltd");
    Str(710, "Super Fund Ltd");
    Str(711, "33333333333");
    Val(712, 1200);
    Val(713, 12000);
  });
  Table(500, 7, {{"Hospital and specialists", "5000", "1550", "3450"}});
  Val(221, 390);
  Chk(251);
  Str(262, "Citizen");
  Str(263, "Mary");
  Str(265, "03/04/1943");
  Chk(266);
  Val(270, 9000);
  Val(809, 111);
  Val(810, 222);
  Table(972, 9, {{"01/07/2009", "30/06/2010", "C", "OTH", "88451207", "Tarn Valley Health Fund", "N", "2"}});
  ClearField(973);
  for (int field : {910, 911, 912}) ClearField(field);
}

class FullReturnPrint : public PrintScreenFixture {
 protected:
  // Types the rows of the table a screen shows as a person does (a click on each cell, the text,
  // Tab) and leaves the screen with Next, which stores the table and the totals worked from it.
  // `next`: false leaves the screen shown, for the next jump (the print screen's) to leave it.
  void TypeTable(int screen, std::initializer_list<QStringList> rows, bool next = true) {
    Jump(screen);
    ASSERT_EQ(CurrentScreenNo, screen);
    auto* grid = frame->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
    ASSERT_NE(grid, nullptr) << screen;
    int row = 1;
    for (const QStringList& cells : rows) {
      for (int col = 0; col < cells.size(); ++col) {
        if (cells[col].isEmpty()) continue;
        grid->scrollTo(grid->model()->index(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, col)).center());
        Settle();
        ASSERT_EQ(grid->Col(), col) << screen;
        QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
        QTest::keyClicks(target, cells[col]);
        target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
        QTest::keyClick(target, Qt::Key_Tab);
        Settle();
      }
      ++row;
    }
    if (!next) return;
    Click(frame->BtnNext);
    EXPECT_NE(CurrentScreenNo, screen) << Messages().Texts().join(QLatin1Char('\n')).toStdString();
  }
  // The sole trader's other business income and expenses, typed at P8 (screens 1707 and 1708).
  void SoleTradersOtherIncomeAndExpenses() {
    TypeTable(1707, {{"Bookkeeping fees", "", "", "44300"}});
    TypeTable(1708, {{"Office supplies and stationery", "", "", "2950"}});
  }
  // The senior's age pension, typed at item 6 (screen 902) and left there: going to the print
  // screen stores it and its totals as Next would.
  void SeniorsAgePension() { TypeTable(902, {{"Age pension", "14000", "0"}}, false); }

  // The PDF of every part of the return, as the print screen saves it; its text, page by page.
  // `cgtSchedule`: whether the return's gains reach the capital gains tax schedule's threshold.
  QStringList SaveEverything(bool cgtSchedule = false) {
    dialogs.answer = dir.filePath(QStringLiteral("full return.pdf"));
    Jump(8103);
    auto* screen = dynamic_cast<TPrint*>(frame->CurrentScreen());
    EXPECT_NE(screen, nullptr);
    if (!screen) return {};
    // Gains below the schedule's threshold: the capital gains tax schedule is not preselected.
    EXPECT_EQ(screen->ItemBox(QStringLiteral("CGTSchedule"))->isChecked(), cgtSchedule);
    Click(screen->btnCheck);
    Click(screen->btnSavePdf);
    const QString file = dialogs.answer;
    EXPECT_TRUE(QFile::exists(file));
    QStringList pages;
    const int count = PdfInfo(file).pages;
    for (int p = 1; p <= count; ++p) pages << Squeezed(PdfText(file, p));
    title = PdfTitle(file);
    KeepForReviewer(file);
    // QIVO_FULL_RETURN_TEXT names a file that receives the pages' text, for a reviewer.
    if (const QString dump = qEnvironmentVariable("QIVO_FULL_RETURN_TEXT"); !dump.isEmpty())
      if (QFile out(dump + QLatin1Char('.') +
                    QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
          out.open(QIODevice::WriteOnly))
        for (int p = 0; p < pages.size(); ++p)
          out.write(QStringLiteral("==== page %1 ====\n%2\n").arg(p + 1).arg(pages[p]).toUtf8());
    return pages;
  }
  // The lodgment receipt's papers of the return just printed, once lodged: as its Print button
  // prints them, written to a PDF file; their text.
  QString Confirmation() {
    SetFieldStr(1479, QStringLiteral("LR-4471"));
    SetFieldStr(1478, QStringLiteral("02/08/2010"));
    SetFieldStr(1490, QStringLiteral("10:15"));
    TPrintedFormsData data;
    data.QivoRvSystem.DefaultDest = TReportDestination::None;
    TPrintRequest request;
    request.reports = {QStringLiteral("LodgmentConf")};
    QString error;
    EXPECT_TRUE(RunPrintRequest(data, request, &error)) << error.toStdString();
    const QString file = dir.filePath(QStringLiteral("confirmation.pdf"));
    EXPECT_TRUE(WriteReportPdf(data.QivoRvSystem.LastDocument(), file, &error)) << error.toStdString();
    confirmationTitle = PdfTitle(file);
    KeepForReviewer(file);
    LeavePagePicture(file, 1, QStringLiteral("lodgment-confirmation"));
    return Squeezed(PdfText(file)).simplified();
  }
  // QIVO_FULL_RETURN_PDF names a folder that receives a copy of each PDF, for a reviewer.
  static void KeepForReviewer(const QString& file) {
    const QString folder = qEnvironmentVariable("QIVO_FULL_RETURN_PDF");
    if (folder.isEmpty()) return;
    const QString name = QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         QLatin1Char('-') + QFileInfo(file).fileName();
    QFile::remove(QDir(folder).filePath(name));
    QFile::copy(file, QDir(folder).filePath(name));
  }
  static QString PdfTitle(const QString& file) {
    static const QRegularExpression line(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption);
    return line.match(RunTool(QStringLiteral("pdfinfo"), {file})).captured(1).trimmed();
  }
  QTemporaryDir dir;
  QString title, confirmationTitle;
};

// The page that holds a text; empty when none does.
QString PageWith(const QStringList& pages, const QString& text) {
  for (const QString& page : pages)
    if (page.simplified().contains(text)) return page.simplified();
  return {};
}

// A printed figure in cents ("15,801.68" is 1580168, with " /L" negative); nothing when the line
// shows none.
std::optional<int64_t> PrintedCents(const QString& text, const char* caption) {
  // The caption, the bracketed offsets available after "Tax offsets used", the figure.
  const QRegularExpression line(QRegularExpression::escape(QString::fromUtf8(caption)) +
                                QStringLiteral("(?: \\([^)]*\\))? (\\d{1,3}(?:,\\d{3})*)\\.(\\d\\d)( /L)?(?![\\d,])"));
  const QRegularExpressionMatch m = line.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const int64_t cents = QString(m.captured(1)).remove(QLatin1Char(',')).toLongLong() * 100 + m.captured(2).toLongLong();
  return m.captured(3).isEmpty() ? cents : -cents;
}

// Each total of a printed tax calculation is the sum of the figures printed above it: the gross
// tax of the lines from the tax on taxable income, the credits of the lines after the gross tax,
// and the result the difference of the two.
void ExpectTotalsAddUp(const QString& text) {
  int64_t sum = 0, gross = 0, credits = 0;
  bool started = false;
  for (const TEstimateLine& line : TaxEstimateLines()) {
    if (line.style == TEstimateLine::Heading) {
      started = true;
      continue;
    }
    if (!started) continue;
    if (line.style == TEstimateLine::Result) break;
    const std::optional<int64_t> figure = PrintedCents(text, line.caption);
    if (line.field != 664 && line.field != 671) {
      sum += figure.value_or(0);
      continue;
    }
    ASSERT_TRUE(figure.has_value()) << line.caption << "\n" << text.toStdString();
    EXPECT_EQ(*figure, sum) << line.caption << "\n" << text.toStdString();
    (line.field == 664 ? gross : credits) = *figure;
    sum = 0;
  }
  const QString result = GetFieldStr(699) + QStringLiteral(" for 2009–10");
  const std::optional<int64_t> net = PrintedCents(text, result.toUtf8().constData());
  ASSERT_TRUE(net.has_value()) << text.toStdString();
  EXPECT_EQ(*net, std::llabs(gross - credits)) << text.toStdString();
}

TEST_F(FullReturnPrint, EveryPageAgreesWithTheReturn) {
  const TScreenCaptionsInstalled captions;
  FullReturn();
  const QStringList pages = SaveEverything();
  ASSERT_FALSE(pages.isEmpty());
  if (const QString dump = qEnvironmentVariable("QIVO_FULL_RETURN_TEXT"); !dump.isEmpty())
    if (QFile out(dump); out.open(QIODevice::WriteOnly))
      for (int p = 0; p < pages.size(); ++p)
        out.write(QStringLiteral("==== page %1 ====\n%2\n").arg(p + 1).arg(pages[p]).toUtf8());
  const QString all = pages.join(QLatin1Char('\n')).simplified();

  // The depreciation worksheets: each method's line holds the decline in value worked out on the
  // worksheet, never the opening adjustable value.
  for (const char* line :
       {"Decline in value – diminishing value method 240", "Decline in value – prime cost method 1,100",
        "Decline in value – diminishing value method 996", "Opening adjustable value 37,400"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;
  for (const char* wrong :
       {"diminishing value method 1,200", "prime cost method 37,400", "diminishing value method 1,800"})
    EXPECT_FALSE(all.contains(QString::fromUtf8(wrong))) << wrong;

  // What a collection holds beside its rows is printed under "Totals" only where that is an amount:
  // the work-related worksheet of one laptop has none, so no heading stands there without figures.
  const QString workRelated = PageWith(pages, QStringLiteral("Laptop"));
  EXPECT_FALSE(workRelated.isEmpty());
  EXPECT_FALSE(workRelated.contains(QStringLiteral("Totals"))) << workRelated.toStdString();

  // The rental schedule in the order of its screen: the ownership, then each amount beside the
  // taxpayer's half of it, the total expenses (W) and its half.
  const QString rental = PageWith(pages, QStringLiteral("Rental property schedule"));
  const QStringList order{"Your ownership percentage 50.00%",     "Council rates 1,600",
                          "Council rates – your share 800",       "Interest on loans 12,000",
                          "Interest on loans – your share 6,000", "(W) Total expenses 15,840",
                          "(W) Total expenses – your share 7,920"};
  qsizetype at = 0;
  for (const QString& line : order) {
    const qsizetype found = rental.indexOf(line, at);
    EXPECT_GE(found, at) << line.toStdString() << "\n" << rental.toStdString();
    at = std::max(at, found);
  }

  // Item 18 from the simple share worksheets: the gain of 2,340 less the loss of 1,000, halved by
  // the discount: 670, worked out on the worksheets; no schedule of zeros beside it.
  EXPECT_EQ(GetFieldVal(174), 670);
  EXPECT_TRUE(all.contains(QStringLiteral("Net capital gain AWG 670.00"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("No capital gains tax schedule is lodged with this return.")));
  EXPECT_FALSE(all.contains(QStringLiteral("Net capital gain 0 ")));

  // One policy, entered at T5 and at M2, listed once.
  EXPECT_EQ(all.count(QStringLiteral("Membership number 99887766")), 1);
  EXPECT_TRUE(all.contains(
      QStringLiteral("Policy 1 – entered at T5 Private health insurance and at M2 Medicare levy surcharge (MLS)")));
  // Its type of cover at each item, with the words of that item's screen.
  for (const char* line : {"Type of cover at T5 A – Hospital and ancillary (extras)",
                           "Type of cover at M2 C – Combined hospital and general cover"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;

  // The tax calculation shows the estimate's figures, each with its thousands separators.
  const QString calculation = PageWith(pages, QStringLiteral("Tax estimate for year ended 30 June 2010"));
  ASSERT_FALSE(calculation.isEmpty());
  // Taxable income to the cent, as the return holds it and prints it at its own item: 69,687.85,
  // never rounded to 69,688.
  const QString taxable = GroupedAmountText(GetFieldVal(96, false), 2);
  EXPECT_TRUE(calculation.contains(QStringLiteral("Taxable income ") + taxable)) << calculation.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Taxable income or loss ")));
  EXPECT_TRUE(all.count(taxable) >= 2) << taxable.toStdString();
  EXPECT_EQ(taxable.section(QLatin1Char('.'), 1), QStringLiteral("85"));
  for (const TEstimateLine& line : TaxEstimateLines()) {
    const QString figure = PrintedEstimateFigureText(line.field);
    if (line.style == TEstimateLine::Heading || figure.isEmpty()) continue;
    EXPECT_TRUE(calculation.contains(figure)) << line.caption << " " << figure.toStdString();
  }
  // Each line in whole cents, and each total their sum: 4,350 + 30 % of 34,687.85 is 14,756.355,
  // 1.5 % of 69,687.85 is 1,045.31775; the gross tax is 14,756.36 + 1,045.32.
  for (const char* line :
       {"Tax on taxable income 14,756.36", "Medicare levy 1,045.32", "Sub-total: Gross tax payable 15,801.68"})
    EXPECT_TRUE(calculation.contains(QString::fromUtf8(line))) << line << "\n" << calculation.toStdString();
  ExpectTotalsAddUp(calculation);
  // No amount anywhere runs four or more digits without a separator.
  static const QRegularExpression bare(QStringLiteral("(?<![\\d,./:-])\\d{4,}\\.\\d\\d(?![\\d])"));
  const QRegularExpressionMatch m = bare.match(all);
  EXPECT_FALSE(m.hasMatch()) << m.captured().toStdString();

  // The file says what it holds; a rental profit has no loss worksheet; no part prints empty.
  EXPECT_EQ(title, QStringLiteral("Tax return 2009–10 – John Citizen"));
  EXPECT_FALSE(all.contains(QStringLiteral("Net rental property loss worksheet")));
  EXPECT_FALSE(all.contains(QStringLiteral("No entries")));
  // Codes read with their words.
  for (const char* line : {"Cost element 1 – Purchase/Acquisition cost", "Cost element O – Capital proceeds",
                           "Type of asset SN - Non-active asset - Shares Loss 1,000.00", "Payer's ABN 33 333 333 333",
                           "Payer's Kelvandian business number 11 111 111 111"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;
  EXPECT_FALSE(all.contains(QStringLiteral("Type of asset SN\n")));
  // Nothing was excluded from the shares' cost bases and no asset of the rental property has a
  // balancing adjustment: the worksheets print none.
  for (const char* none : {"Amount excluded", "Excluded amount", "balancing adjustments"})
    EXPECT_FALSE(all.contains(QString::fromLatin1(none))) << none;
  // The income stream's worksheet lists what was typed and nothing for the amounts left blank.
  const QString stream = PageWith(pages, QStringLiteral("Superannuation income stream worksheet"));
  EXPECT_TRUE(stream.contains(QStringLiteral("Taxed element 12,000"))) << stream.toStdString();
  for (const char* blank : {"Tax offset amount", "Untaxed element", "Lump sum"})
    EXPECT_FALSE(stream.contains(QString::fromLatin1(blank))) << blank << "\n" << stream.toStdString();
}

// The lodgment receipt's papers say what the estimate says: its figures, blank lines left out,
// the offsets it gives under "Tax offsets available", the given names once, each date for what it
// is.
TEST_F(FullReturnPrint, TheConfirmationSaysWhatTheEstimateSays) {
  FullReturn();
  ASSERT_FALSE(SaveEverything().isEmpty());
  const QString text = Confirmation();
  EXPECT_EQ(confirmationTitle, QStringLiteral("Lodgment confirmation 2009–10 – John Citizen"));
  for (const char* line : {"Lodgment receipt LR-4471", "Date lodged 02/08/2010", "Time lodged 10:15",
                           "Given names John", "Franking credits 300.00", "Tax offsets available",
                           "Private health insurance 450.00", "Sub-total: Gross tax payable"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
  for (const char* line : {"First given name", "Foreign income tax credits allowed", "Medicare levy surcharge",
                           "HELP repayment", "Low income", " 0.00 Tax withheld"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("John")), 2) << text.toStdString();  // the page's header and the line
  EXPECT_TRUE(text.contains(QStringLiteral("Estimate worked out on ") + GetFieldStr(396).trimmed()));
  ExpectTotalsAddUp(text);
}

// A taxable income of 63,181 (a salary alone) leaves a low income offset of 1,350 less 4 cents
// for each of the 33,181 dollars above 30,000: 22.76. Tax: 15 % of 29,000 and 30 % of 28,181:
// 4,350 + 8,454.30 = 12,804.30.
TEST_F(FullReturnPrint, TheConfirmationListsTheLowIncomeOffset) {
  ModelFixtures::SalaryEarner();
  Table(404, 12, {{"11111111111", "Acme Pty Ltd", "63181", "", "", "", "13000", "", "Y", "0"}});
  for (int field : {72, 73, 75, 76, 77, 81, 82, 83, 84, 85, 86, 88, 80, 95, 127, 96, 910, 911, 912, 972, 973, 120, 117})
    ClearField(field);
  ASSERT_FALSE(SaveEverything().isEmpty());
  const QString text = Confirmation();
  for (const char* line : {"Taxable income 63,181.00", "Tax on taxable income 12,804.30", "Low income 22.76",
                           "Total available tax offsets 22.76", "Tax offsets used 22.76"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

TEST_F(FullReturnPrint, ASoleTradersPapersAgreeWithTheBusinessSchedule) {
  const TScreenCaptionsInstalled captions;
  SoleTrader();
  SoleTradersOtherIncomeAndExpenses();
  const QStringList pages = SaveEverything(true);
  ASSERT_FALSE(pages.isEmpty());
  const QString all = pages.join(QLatin1Char('\n')).simplified();
  // The worksheet of other business income and expenses prints the amounts of its rows and their
  // totals, in the non-primary production column where they were entered.
  const QString income = PageWith(pages, QStringLiteral("Net income or loss from business – other income"));
  EXPECT_TRUE(income.contains(QStringLiteral("Bookkeeping fees 44,300"))) << income.toStdString();
  EXPECT_TRUE(income.contains(QStringLiteral("Office supplies and stationery 2,950"))) << income.toStdString();
  EXPECT_FALSE(income.contains(QStringLiteral(" 0 0"))) << income.toStdString();
  // P8 itself carries the totals of those tables, as the return lodges them.
  EXPECT_TRUE(all.contains(QStringLiteral("Other business income BXQ BXR 44,300.00 44,300.00"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("All other expenses 2,950.00 AML 2,950.00"))) << all.toStdString();
  // No personal services income: its tests were never asked, so none is answered.
  const QString schedule = PageWith(pages, QStringLiteral("P1 Personal services income (PSI)"));
  for (const char* test :
       {"Unrelated clients test Yes No\n", "Employment test Yes No\n", "Business premises test Yes No\n"})
    EXPECT_TRUE(schedule.contains(QString::fromUtf8(test).simplified())) << test << schedule.toStdString();
  EXPECT_FALSE(schedule.contains(QStringLiteral("Unrelated clients test Yes No X")));
  // Codes read with the words their screens give them.
  for (const char* line : {"Closing stock valuation AMR C – Cost", "Partnership or sole trader GAW S – Sole trader"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line << "\n" << all.toStdString();
  // No election made: the answer is No.
  EXPECT_TRUE(all.contains(QStringLiteral("Trading stock election Yes No X"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("Net rental property loss worksheet")));
  EXPECT_TRUE(all.contains(QStringLiteral("Kelvandian business number (ABN) 51 824 753 556"))) << all.toStdString();
  // The capital gains tax schedule says what item 18 says: a gain of 24,000 on shares, no losses,
  // 24,000 after losses, half of it the net capital gain. Only its empty parts say "No entries".
  // Parts H to J give the discount taken off and the net gain by method, each under its own name.
  const QString cgt = PageWith(pages, QStringLiteral("Capital gains tax schedule Part A"));
  for (const char* line : {"Capital gain – shares and units, discount method 24,000",
                           "Total current year capital gains, discount method 24,000", "Parts B to D No entries",
                           "Total capital gains after losses, discount method 24,000",
                           "CGT discount and small business concessions, discount method 12,000",
                           "Net capital gain, discount method 12,000", "Net capital gain 12,000"})
    EXPECT_TRUE(cgt.contains(QString::fromUtf8(line))) << line << "\n" << cgt.toStdString();
  for (const char* wrong : {"losses – shares and units", "after the concessions", "forestry"})
    EXPECT_FALSE(cgt.contains(QString::fromUtf8(wrong))) << wrong << "\n" << cgt.toStdString();
  for (const char* line : {"Net capital gain AWG 12,000.00", "Total current year capital gains BQV 24,000.00"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line << "\n" << all.toStdString();
  for (const QString& page : pages) {
    if (page.simplified().contains(QStringLiteral("Capital gains tax schedule Part A"))) continue;
    EXPECT_FALSE(page.contains(QStringLiteral("No entries"))) << page.toStdString();
  }
  const QString loss = PageWith(pages, QStringLiteral("Net financial investment loss worksheet"));
  EXPECT_TRUE(loss.contains(QStringLiteral("1,500"))) << loss.toStdString();
  EXPECT_TRUE(loss.contains(QStringLiteral("Net financial investment loss 400"))) << loss.toStdString();
  ExpectTotalsAddUp(PageWith(pages, QStringLiteral("Tax estimate for year ended 30 June 2010")));
}

TEST_F(FullReturnPrint, ASeniorCouplesPapersCaptionEachAmountForWhatItIs) {
  const TScreenCaptionsInstalled captions;
  SeniorCouple();
  SeniorsAgePension();
  const QStringList pages = SaveEverything();
  ASSERT_FALSE(pages.isEmpty());
  const QString all = pages.join(QLatin1Char('\n')).simplified();
  // The net income from working lists each row in the whole dollars its total is worked out from
  // (salaries of 52,000 and 3,000.50 less 450 and 250 of D2 and D3: 54,300), every caption whole.
  const QString working = PageWith(pages, QStringLiteral("Net income from working – mature age worker tax offset"));
  for (const char* line :
       {"Salary or wages 55,000", "Work-related travel expenses 450",
        "protective clothing laundry and dry cleaning expenses 250", "Total net income from working 54,300"})
    EXPECT_TRUE(working.contains(QString::fromUtf8(line))) << line << "\n" << working.toStdString();
  // The age pension typed at item 6 is income at item 6 and in the total income; the income
  // stream offset names the fund; covered all year, the surcharge income question is unanswered;
  // a code is printed with its words.
  for (const char* line :
       {"Income ADG 14,000.00", "Total income or loss, including the total supplement income or 82,813.85",
        "Super Fund Ltd 12,000", "surcharge purposes below the threshold? Yes No ",
        "Lump sum A type R – made for a genuine redundancy"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line << "\n" << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("Worksheet No"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("surcharge purposes below the threshold? Yes No X"))) << all.toStdString();
  // T9 holds the offset, 390, not the net expenses.
  EXPECT_TRUE(all.contains(QStringLiteral("over the threshold amount Tax offset BMM 390.00"))) << all.toStdString();
  // Each trust amount of the spouse under its own caption (the captions wrap after these words).
  EXPECT_TRUE(all.contains(QStringLiteral("Your spouse's share of trust income on which the trustee is FLR 111.00")));
  EXPECT_TRUE(
      all.contains(QStringLiteral("Distributions to your spouse on which family trust distribution FLS 222.00")));
  // The other insurer: its name under its own heading, its membership number on the policy page.
  const QString other = PageWith(pages, QStringLiteral("Other Private Health Insurance Details"));
  EXPECT_TRUE(other.contains(QStringLiteral("Other fund details"))) << other.toStdString();
  EXPECT_TRUE(other.contains(QStringLiteral("OTH Tarn Valley Health Fund"))) << other.toStdString();
  EXPECT_FALSE(other.contains(QStringLiteral("Membership number")));
  EXPECT_TRUE(all.contains(QStringLiteral("Membership number 88451207"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Type of cover C – Combined hospital and general cover")));
  // Mary is a woman.
  EXPECT_TRUE(all.contains(QStringLiteral("Spouse's sex Male Female X"))) << all.toStdString();
  ExpectTotalsAddUp(PageWith(pages, QStringLiteral("Tax estimate for year ended 30 June 2010")));

  // The figures of the net income from working stand in their columns: the supplementary
  // section's 0 ends where the salary's 55,000 and the heading "Income" end.
  const QString file = dialogs.answer;
  int page = 0;
  for (int p = 0; p < pages.size() && page == 0; ++p)
    if (pages[p].contains(QStringLiteral("Net income from working (supplementary section)"))) page = p + 1;
  ASSERT_GT(page, 0);
  const QString boxes =
      RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                            QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
  // The right edge of the first word of that text below the heading of the listing.
  const auto rightEdge = [&boxes](const QString& word, double below) {
    static const QRegularExpression box(
        QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    for (QRegularExpressionMatchIterator it = box.globalMatch(boxes); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (m.captured(3) == word && m.captured(1).toDouble() > below)
        return std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()};
    }
    return std::pair{-1.0, -1.0};
  };
  const auto [headingTop, incomeRight] = rightEdge(QStringLiteral("Income"), 0);
  ASSERT_GT(headingTop, 0) << boxes.toStdString();
  const auto [salaryTop, salaryRight] = rightEdge(QStringLiteral("55,000"), headingTop);
  const auto [zeroTop, zeroRight] = rightEdge(QStringLiteral("0"), salaryTop);
  ASSERT_GT(zeroTop, salaryTop) << boxes.toStdString();
  EXPECT_NEAR(salaryRight, incomeRight, 0.5);
  EXPECT_NEAR(zeroRight, incomeRight, 0.5);
}

// Amounts a worksheet holds are printed where it holds them: a balancing adjustment of a rental
// property's asset, with the taxpayer's half of it, and an amount excluded from a cost base.
TEST_F(FullReturnPrint, WorksheetsPrintTheAdjustmentsAndExclusionsTheyHold) {
  const TScreenCaptionsInstalled captions;
  ModelFixtures::SalaryEarner();
  HarbourStreet();
  // The dishwasher: an assessable balancing adjustment of 300, half of it (150) the taxpayer's.
  Worksheet(1725, 1, [] { Val(719, 300); });
  // Shares bought for 10,000 with 200 of it excluded from the cost base.
  Chk(170);
  ShareSale(1, "BHP shares", "15/03/2005", 10000, 12340, "200");
  const QStringList pages = SaveEverything();
  ASSERT_FALSE(pages.isEmpty());
  const QString depreciation = PageWith(pages, QStringLiteral("Depreciation worksheet – rental properties"));
  for (const char* line : {"Assessable balancing adjustments 300", "Assessable balancing adjustments – your share 150"})
    EXPECT_TRUE(depreciation.contains(QString::fromUtf8(line))) << line << "\n" << depreciation.toStdString();
  EXPECT_FALSE(depreciation.contains(QStringLiteral("Deductible balancing adjustments"))) << depreciation.toStdString();
  const QString worksheet = PageWith(pages, QStringLiteral("Capital gains tax simple worksheet"));
  for (const char* line : {"Amount excluded 200.00", "Net amount 9,800.00", "Excluded amount 200.00"})
    EXPECT_TRUE(worksheet.contains(QString::fromUtf8(line))) << line << "\n" << worksheet.toStdString();
}

}  // namespace
