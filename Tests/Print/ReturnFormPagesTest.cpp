// The printed return of the fixture returns, read back from PDF files: the return pages hold
// each answered item under its number with its value, the tax calculation shows what the
// estimate screen shows, no page names an internal value of the model and no text is cut.
// Pictures of the first return page and the tax calculation are left in the build folder
// ("printed-pages") for a reviewer.

#include "../Model/ModelFixtures.h"
#include "PrintRequest.h"
#include "PrintRun.h"
#include "PrintTestSupport.h"
#include "RecalcDerivedFields.h"
#include "ReportConnections.h"
#include "ReturnFormPages.h"
#include "TaxEstimate.h"
#include "TaxEstimateLines.h"
#include "TextLbl.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <functional>
#include <set>

namespace {

TPrintSelection Items(QStringList returnForms, QStringList other = {}) {
  TPrintSelection s;
  s.returnForms = std::move(returnForms);
  s.otherItems = std::move(other);
  return s;
}

struct TFixture {
  const char* name;
  void (*build)();
};

const TFixture kFixtures[] = {
    {"salary earner", ModelFixtures::SalaryEarner},
    {"family", ModelFixtures::Family},
    {"business", ModelFixtures::Business},
    {"investor", ModelFixtures::Investor},
};

// The page of a text, the first page when it is on none.
int PageOf(const QString& file, int pages, const QString& text) {
  for (int p = 1; p <= pages; ++p)
    if (Squeezed(PdfText(file, p)).contains(text)) return p;
  return 0;
}

using ReturnFormPagesTest = PdfTest;

TEST_F(ReturnFormPagesTest, TheFirstPagesOfASalaryEarnerHoldEachItemUnderItsNumber) {
  ModelFixtures::SalaryEarner();
  SetFieldStr(1489, QStringLiteral("john.citizen@example.com"));
  const QString file = Write(PrintItems(Items({"Taxreturnpages"})));
  EXPECT_EQ(PdfInfo(file).pages, 10);
  LeavePagePicture(file, 1, QStringLiteral("return-page-1"));
  const QString first = Squeezed(PdfText(file, 1));
  for (const char* text :
       {"Taxpayer Name John Citizen", "Tax File Number 123456782", "Tax return for individuals 2010 – page 1",
        "Your tax file number (TFN)", "Tax file number AAD 123456782", "Family name ABF Citizen",
        "First given name ABG John", "Date of birth ABQ 12/05/1960", "Address ABH 1 Long Street",
        "Suburb or town AME Sometown", "BSB number ABV 062000", "Account name ANH J Citizen",
        "Your e-mail address john.citizen@example.com", "Page 1"})
    EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
  // Answers are ticked boxes: a resident, male, name not changed, address not changed.
  EXPECT_TRUE(first.contains(QStringLiteral("Kelvandian resident for tax purposes Yes X No")));
  EXPECT_TRUE(first.contains(QStringLiteral("Sex Male X Female")));
  EXPECT_FALSE(first.contains(QStringLiteral("Tax agent")));

  const QString income = Squeezed(PdfText(file, 2));
  for (const char* text :
       {"1 Salary or wages", "Payer 1", "Payer's name Acme Pty Ltd", "Gross payment 52,000.00", "Tax withheld 9,800.00",
        "Payer 2", "Gross payment 3,000.50", "Add up the tax withheld amounts of items 1 to 9 ATD 10,250.00",
        "10 Gross interest", "Gross interest AFZ 513.35", "11 Dividends", "Franking credit AGH 300.00", "Page 2"})
    EXPECT_TRUE(income.contains(QString::fromUtf8(text))) << text;
  const QString deductions = Squeezed(PdfText(file, 3));
  for (const char* text : {"D1 Work-related car expenses", "Work-related car expenses AMV 1,200.00",
                           "Claim type ANI S – Cents per kilometre method",
                           "Claim type ANJ C – Compulsory work uniform", "D2 Work-related travel expenses",
                           "AMA 450.00", "D5 Other work-related expenses", "AMD 320.40", "Total deductions 2,220.40"})
    EXPECT_TRUE(deductions.contains(QString::fromUtf8(text))) << text;
  // Income less deductions, then the taxable income the estimate works from.
  const QString taxable = Squeezed(PdfText(file, 3) + PdfText(file, 4));
  EXPECT_TRUE(taxable.contains(QStringLiteral("Subtotal: total income or loss less total deductions 55,893.45")))
      << taxable.toStdString();
  EXPECT_TRUE(taxable.contains(QStringLiteral("Taxable income or loss ATY 55,893.45")));
  const QString medicare = Squeezed(PdfText(file, 7));
  EXPECT_TRUE(medicare.contains(QStringLiteral("M2 Medicare levy surcharge (MLS)")));
  EXPECT_TRUE(medicare.contains(QStringLiteral("covered by private patient hospital"))) << medicare.toStdString();
  EXPECT_TRUE(medicare.contains(QStringLiteral("Yes X No"))) << medicare.toStdString();
  // The estimate of the same return starts from that taxable income (in whole dollars).
  CalcTaxEstimate();
  const QString estimate = Squeezed(PdfText(Write(PrintItems(Items({}, {"TaxCalculation"})), "calc.pdf")));
  EXPECT_TRUE(estimate.contains(QStringLiteral("Taxable income 55,893.45\n"))) << estimate.toStdString();
}

TEST_F(ReturnFormPagesTest, TheSpouseIsAnsweredWhereTheSpouseIsNamed) {
  ModelFixtures::Family();
  const QString file = Write(PrintItems(Items({"Taxreturnpages"})));
  const int pages = PdfInfo(file).pages;
  const QString spouse = Squeezed(PdfText(file, PageOf(file, pages, QStringLiteral("Spouse details"))));
  for (const char* text : {"Did you have a spouse during 2009–10? Yes X No", "Spouse's family name ABM Citizen",
                           "Spouse's given names Jane", "Spouse's taxable income DIL 24,000.00"})
    EXPECT_TRUE(spouse.contains(QString::fromUtf8(text))) << text;
  // A loss is marked as one.
  ModelFixtures::Family();
  const QString supplement = Squeezed(PdfText(Write(PrintItems(Items({"SupplementPages"})), "s.pdf"), 1));
  EXPECT_TRUE(
      supplement.contains(QStringLiteral("Distribution from partnerships – primary production BLB 1,200.00 LOSS")))
      << supplement.toStdString();
}

// Each code prints with the words its screen shows for it; a code no screen gives stays as it is.
TEST_F(ReturnFormPagesTest, CodesReadWithTheWordsOfTheirScreens) {
  using ModelFixtures::Chk;
  using ModelFixtures::Str;
  using ModelFixtures::Val;
  struct TCase {
    const char* form;
    void (*enter)();
    std::vector<const char*> lines;
  };
  const TCase cases[] = {
      {"Business", [] {}, {"Type of loss GAX 5 – Commissioner discretion\n", "Reference code ILK PR\n"}},
      {"Business", [] { Str(229, "1"); }, {"Type of loss GAX 1 – Turnover test\n"}},
      {"Business", [] { Str(229, "8"); }, {"Type of loss GAX 8 – Deferred loss\n"}},
      {"Business", [] { Str(229, "E"); }, {"Type of loss GAX E\n"}},
      // A1 of a 17-year-old: Yes to the circumstances, or the excepted net income worked out.
      {"Taxreturnpages",
       [] {
         Str(27, "12/05/1993");
         Chk(969);
         Val(121, ENTERED_ZERO);
         Str(122, "A");
       },
       {"Action code AHX A – All of your income is taxed at normal rates\n"}},
      {"Taxreturnpages",
       [] {
         Str(27, "12/05/1993");
         Val(511, 900);
         Val(512, 100);
         Val(121, 800);
         Str(122, "M");
       },
       {"Action code AHX M – Your excepted net income is taxed at normal rates\n"}},
      {"Taxreturnpages",
       [] {
         Str(103, "D");
         Str(1311, "X");
       },
       {"Tax offset code BNC D – If you and your spouse lived together and you were both eligible for the senior "
        "Kelvandians tax offset",
        "Veteran code GTQ X – both V and W apply to you\n"}},
      {"Taxreturnpages",
       [] { Str(103, "A"); },
       {"Tax offset code BNC A – If at any time during 2009–10 you were single, separated or widowed"}},
      {"Taxreturnpages",
       [] {
         Str(68, "Q");
         Str(2319, "W");
       },
       {"Tax offset code IGK Q – single, widowed or separated at any time during the year, and lived with a spouse",
        "Veteran code IFV W – your spouse was a veteran, war widow or war widower\n"}},
      {"Taxreturnpages",
       [] { Str(68, "S"); },
       {"Tax offset code IGK S – single, widowed or separated at any time during the year\n"}},
      {"Taxreturnpages",
       [] {
         Val(522, 30);
         Val(532, 30);
         Val(114, 30);
         Str(115, "C");
       },
       {"Full levy exemption – category BOS C – People with a certificate that they are not entitled to Medicare "
        "benefits"}},
  };
  for (const TCase& c : cases) {
    ResetFieldStoreForTest();
    if (QLatin1String(c.form) == QLatin1String("Business"))
      ModelFixtures::Business();
    else
      ModelFixtures::SalaryEarner();
    c.enter();
    const QString text = Squeezed(PdfText(Write(PrintItems(Items({c.form})))));
    for (const char* line : c.lines) {
      // A long text wraps inside its box: its lines are read as one.
      const QString expected = QString::fromUtf8(line);
      const bool whole = expected.endsWith(QLatin1Char('\n'));
      EXPECT_TRUE(whole ? text.contains(expected) : text.simplified().contains(expected.simplified()))
          << line << "\n"
          << text.toStdString();
    }
  }
}

TEST_F(ReturnFormPagesTest, EveryBoxReadsAValueOfTheModel) {
  ModelFixtures::RichReturn();
  TPrintedFormsData data;
  data.LoadAllData();
  data.RefreshXMLData();
  TReportDocument document;
  TReportOutput output(document);
  TReportDefinition report;
  TReportContext context{data, output, report};
  EXPECT_EQ(MissingFormPageValues(context), QStringList());
}

TEST_F(ReturnFormPagesTest, TheBusinessScheduleReadsAsTheSchedule) {
  ModelFixtures::Business();
  const QString file = Write(PrintItems(Items({"Business"})));
  const TPdfInfo info = PdfInfo(file);
  ASSERT_GE(info.pages, 4);
  LeavePagePicture(file, 2, QStringLiteral("business-page-2"));
  const QString text = Squeezed(PdfText(file));
  for (const char* expected : {"P2 Description of main business or professional activity", "Garden maintenance",
                               "Primary production Non-primary production Total", "P9 Business loss activity details"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // A year is printed as a year.
  EXPECT_TRUE(text.contains(QStringLiteral("Activity 1\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("Description GAU Hobby farm"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Reference year ILQ 2009")));
  EXPECT_FALSE(text.contains(QStringLiteral("2,009")));
}

// Reads the lines of the estimate from a text, in order, each where the one before it ended: its
// caption (the result line's: the text of field 699, "for" and the income year, which a screen's
// plain text leaves out), after the tax offsets used their bracket, then its figure, nothing for a
// blank one. Returns what follows the last line; a line missing or out of its place is a failure.
QString ReadEstimateLines(const QString& text, const std::function<QString(const TEstimateLine&)>& figure,
                          const char* where) {
  SCOPED_TRACE(where);
  QString rest = text.simplified();
  const auto take = [&](const QString& expected, const char* what) {
    if (!rest.startsWith(expected)) {
      ADD_FAILURE() << what << " \"" << expected.toStdString() << "\" missing before: " << rest.left(120).toStdString();
      return false;
    }
    rest = rest.mid(expected.size()).trimmed();
    return true;
  };
  for (const TEstimateLine& line : TaxEstimateLines()) {
    const bool result = line.style == TEstimateLine::Result;
    if (!take(result ? GetFieldStr(699) + QStringLiteral(" for") : QString::fromUtf8(line.caption), "caption"))
      return rest;
    if (result && rest.startsWith(QStringLiteral("2009–10"))) take(QStringLiteral("2009–10"), "year");
    if (line.field == 670 && rest.startsWith(QLatin1Char('(')))
      rest = rest.mid(rest.indexOf(QLatin1Char(')')) + 1).trimmed();
    if (const QString value = line.style == TEstimateLine::Heading ? QString() : figure(line); !value.isEmpty())
      if (!take(value, line.caption)) return rest;
  }
  return rest;
}

// The tax calculation page and the estimate screen show the same figures, to the cent, and the
// result line is the difference of the two sub-totals as printed.
class TaxCalculationPageTest : public FrameTest {};

TEST_F(TaxCalculationPageTest, AgreesWithTheEstimateScreenForEachFixture) {
  StandIn({8103});
  for (const TFixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    ResetFieldStoreForTest();
    fixture.build();
    Jump(8101);
    ASSERT_NE(frame->CurrentScreen(), nullptr);
    // The estimate's lines, read as one text top to bottom.
    QList<TTextLbl*> lines;
    for (TTextLbl* l : frame->CurrentScreen()->findChildren<TTextLbl*>())
      if (l->objectName().startsWith(QLatin1String("Estimate"))) lines << l;
    std::sort(lines.begin(), lines.end(), [](const TTextLbl* a, const TTextLbl* b) { return a->y() < b->y(); });
    ASSERT_FALSE(lines.isEmpty());
    TTextLbl* figures = lines.first();
    QStringList shownLines;
    for (TTextLbl* l : lines) shownLines << l->GetPlainText();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("calc.pdf"));
    TPrintedFormsData data;
    data.QivoRvSystem.DefaultDest = TReportDestination::None;
    ASSERT_TRUE(RunPrintScreenJob(data, Items({}, {"TaxCalculation"})));
    ASSERT_TRUE(WriteReportPdf(data.QivoRvSystem.LastDocument(), file));
    if (fixture.build == ModelFixtures::SalaryEarner) {
      const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/printed-pages"));
      QDir().mkpath(folder.path());
      RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), file, folder.filePath("tax-calculation")});
    }
    // Every line of the estimate, in order, on the screen and on the page; the page gives
    // taxable income to the cent, as the return holds it, where the screen rounds it to dollars.
    const auto shown = [&](const TEstimateLine& line) { return figures->TagEvents().onScreenTag(line.field); };
    const QString screenRest = ReadEstimateLines(shownLines.join(QLatin1Char(' ')), shown, "screen");
    EXPECT_TRUE(screenRest.isEmpty()) << screenRest.toStdString();
    const QString heading = QStringLiteral("Tax estimate for year ended 30 June 2010");
    const QString page = Squeezed(PdfText(file));
    ASSERT_TRUE(page.contains(heading));
    const QString pageRest = ReadEstimateLines(
        page.mid(page.indexOf(heading) + heading.size()),
        [&](const TEstimateLine& line) {
          if (line.field != 695) return shown(line);
          EXPECT_GT(GetFieldVal(695, false), 0);
          return GroupedAmountText(GetFieldVal(695, false), 2);
        },
        "printed page");
    EXPECT_TRUE(pageRest.startsWith(QStringLiteral("This calculation is an estimate only"))) << pageRest.toStdString();
    // The result is what the two sub-totals as shown leave.
    const auto cents = [&](int field) {
      return qRound64(QString(figures->TagEvents().onScreenTag(field)).remove(QLatin1Char(',')).toDouble() * 100);
    };
    EXPECT_EQ(cents(675), std::llabs(cents(664) - cents(671)));
    // Each sub-total on the screen is the sum of the figures shown above it.
    int64_t above = 0;
    bool figuresStarted = false;
    for (const TEstimateLine& line : TaxEstimateLines()) {
      if (line.style == TEstimateLine::Heading) figuresStarted = true;
      if (!figuresStarted || line.style != TEstimateLine::Figure) continue;
      if (line.field != 664 && line.field != 671) {
        above += cents(line.field);
        continue;
      }
      EXPECT_EQ(cents(line.field), above) << line.caption;
      above = 0;
    }
  }
}

TEST(TaxEstimateFigures, TheResultIsTheDifferenceOfTheFiguresShown) {
  ResetFieldStoreForTest();
  // Figures with fractions of a cent (the estimate keeps whole cents; a figure set otherwise may
  // not): the gross tax 6,855.166 shows 6,855.17, the credits 9,800.004 show 9,800.00, so the
  // refund shown is 2,944.83, not the 2,944.84 of the unrounded figures.
  SetFieldVal(664, 6855.166);
  SetFieldVal(671, 9800.004);
  SetFieldVal(675, 2944.838);
  SetFieldVal(695, -1234);
  EXPECT_EQ(EstimateFigureText(664), QStringLiteral("6,855.17"));
  EXPECT_EQ(EstimateFigureText(671), QStringLiteral("9,800.00"));
  EXPECT_EQ(EstimateFigureText(675), QStringLiteral("2,944.83"));
  EXPECT_EQ(EstimateFigureText(695), QStringLiteral("1,234 /L"));
  EXPECT_EQ(EstimateFigureText(662), QString());  // a zero figure is blank
  // The printed page shows taxable income to the cent, as the return holds it; the screen in
  // whole dollars.
  EXPECT_EQ(PrintedEstimateFigureText(695), QStringLiteral("1,234.00 /L"));
  SetFieldVal(695, 69687.85);
  EXPECT_EQ(EstimateFigureText(695), QStringLiteral("69,688"));
  EXPECT_EQ(PrintedEstimateFigureText(695), QStringLiteral("69,687.85"));
  EXPECT_EQ(PrintedEstimateFigureText(664), QStringLiteral("6,855.17"));
  SetFieldVal(695, 0);
  EXPECT_EQ(PrintedEstimateFigureText(695), QStringLiteral("0.00"));
  SetFieldVal(664, 0);
  SetFieldVal(671, 0);
  EXPECT_EQ(EstimateFigureText(675), QStringLiteral("0.00"));
  EXPECT_EQ(GroupedAmountText(1234567.891, 2), QStringLiteral("1,234,567.89"));
  EXPECT_EQ(GroupedAmountText(-999.995, 2), QStringLiteral("-1,000.00"));
  EXPECT_EQ(GroupedAmountText(999, 0), QStringLiteral("999"));
  ResetFieldStoreForTest();
}

TEST_F(ReturnFormPagesTest, NoPageNamesAValueOfTheModel) {
  ModelFixtures::RichReturn();
  const QString file = Write(PrintItems(
      Items({"Taxreturnpages", "SupplementPages", "Business", "FamilyAgreement"}, {"TaxCalculation", "Notes"})));
  const QString text = PdfText(file);
  ASSERT_FALSE(text.isEmpty());
  TPrintedFormsData data;
  data.LoadAllData();
  data.RefreshXMLData();
  const std::set<QString> names = ModelPropertyNames(data);
  ASSERT_GT(names.size(), 500u);
  const std::set<QString> found = ModelNamesIn(text, names);
  EXPECT_TRUE(found.empty()) << QStringList(found.begin(), found.end()).join(QLatin1Char(' ')).toStdString();
}

TEST_F(ReturnFormPagesTest, LongTextsWrapInsideTheirBoxAndNothingIsCut) {
  ModelFixtures::Business();
  const QString business = QStringLiteral(
      "Garden maintenance, landscaping, lawn mowing and tree lopping for residential and commercial customers "
      "in the northern suburbs");
  SetFieldStr(274, business);
  SetFieldStr(215, QStringLiteral("Subscriptions to trade journals and the cost of a professional association"));
  SetFieldVal(216, 10);
  SetFieldStr(12, QStringLiteral("Unit 14, The Very Long Named Apartment Building On The Corner Of Two Streets"));
  const QString file = Write(PrintItems(Items({"Taxreturnpages", "SupplementPages", "Business"})));
  const QString text = Squeezed(PdfText(file)).simplified();
  for (const QString& stored : {business, GetFieldStr(215), GetFieldStr(12), GetFieldStr(7), GetFieldStr(37)}) {
    // Every word in order: the text is wrapped, never cut.
    qsizetype at = 0;
    for (const QString& w : stored.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const qsizetype found = text.indexOf(w, at);
      ASSERT_GE(found, 0) << w.toStdString() << " of " << stored.toStdString();
      at = found + w.size();
    }
  }
}

}  // namespace

namespace {
// The listings name their values as the screens do: no year texts or tax agent of the printing,
// answers as Yes or No, long texts whole.
TEST_F(ReturnFormPagesTest, ListingsNameTheirValuesByCaption) {
  const TScreenCaptionsInstalled captions;
  ModelFixtures::Investor();
  const QString reason = QStringLiteral(
      "Income below the threshold for every year since the taxpayer retired from work and moved overseas to live "
      "with family");
  SetFieldStr(702, reason);
  TPrintRequest advice;
  advice.reports = {QStringLiteral("NonLodgment"), QStringLiteral("LodgmentConf")};
  TPrintedFormsData data;
  data.QivoRvSystem.DefaultDest = TReportDestination::None;
  QString error;
  ASSERT_TRUE(RunPrintRequest(data, advice, &error)) << error.toStdString();
  const QString file = Write(data.QivoRvSystem.LastDocument(), "advice.pdf");
  LeavePagePicture(file, 1, QStringLiteral("non-lodgment-advice"));
  const QString text = Squeezed(PdfText(file));
  for (const char* absent : {"Tax year range", "Prev tax year", "Tax agent", "Has spouse", "Gender", "Refund text"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
  for (const char* present : {"ABF Family name Citizen", "Sex Male", "Kelvandian resident for tax purposes? Yes",
                              "Tax file number", "Sub-total: Gross tax payable"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(present))) << present << text.toStdString();
  const QString simplified = text.simplified();
  qsizetype at = 0;
  for (const QString& w : reason.split(QLatin1Char(' '))) {
    const qsizetype found = simplified.indexOf(w, at);
    ASSERT_GE(found, 0) << w.toStdString();
    at = found + w.size();
  }
}
}  // namespace

namespace {
// Counts print as whole numbers, not as amounts; a question answered by a letter is a ticked
// box.
TEST_F(ReturnFormPagesTest, CountsAndLetterAnswersReadAsTheReturnAsksThem) {
  ModelFixtures::RichReturn();
  const QString file = Write(PrintItems(Items({"Taxreturnpages", "Business"})));
  const QString text = Squeezed(PdfText(file));
  for (const char* expected :
       {"Full levy exemption – number of days ASH 30\n", "Number of days you do not have to BWZ 365\n",
        "Number of dependent children and ASS 2\n", "Trading stock election Yes No X"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  for (const char* absent : {"30.00", "365.00", "Trading stock election N"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
  // No answer is left as a letter on any page.
  static const QRegularExpression letter(QStringLiteral("^.*[a-z?] [YN]$"), QRegularExpression::MultilineOption);
  EXPECT_FALSE(letter.match(text).hasMatch()) << letter.match(text).captured().toStdString();
}
}  // namespace
