// The printed listings (every report without a page layout of its own) name each value by the
// caption its screen gives it, read from the screens' declarations as the program's wiring
// installs them, and print every stored text whole. The fixture returns are printed to PDF and
// read back with pdftotext -layout; a picture of a listing page is left in the build folder
// ("printed-pages") for a reviewer.

#include "../Model/ModelFixtures.h"
#include "PrintDataPreparation.h"
#include "PrintRequest.h"
#include "PrintTestSupport.h"
#include "QivoConverter.h"
#include "ReportConnections.h"
#include "ReportLayouts.h"
#include "ScreenKit.h"
#include "ScreenTable.h"

namespace {

// Whether the words of `value` stand in `text` in order, close together (a wrapped value
// continues on the next lines of its column, beside the caption's own lines).
bool HoldsWhole(const QString& text, const QString& value) {
  const QStringList words = value.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return true;
  const qsizetype reach = 4 * value.size() + 400;
  for (qsizetype start = text.indexOf(words.first()); start >= 0; start = text.indexOf(words.first(), start + 1)) {
    qsizetype at = start + words.first().size();
    bool whole = true;
    for (qsizetype w = 1; w < words.size() && whole; ++w) {
      const qsizetype found = text.indexOf(words[w], at);
      whole = found >= 0 && found - start <= reach;
      at = found + words[w].size();
    }
    if (whole) return true;
  }
  return false;
}

class ListingCaptionsTest : public PdfTest {
 protected:
  TScreenCaptionsInstalled captions;
};

TEST_F(ListingCaptionsTest, ValuesAreNamedByTheirScreensCaptions) {
  ModelFixtures::Investor();
  TPrintedFormsData data;
  data.QivoRvSystem.DefaultDest = TReportDestination::None;
  QString error;
  ASSERT_TRUE(RunPrintRequest(data, AllListings(), &error)) << error.toStdString();
  const QString file = Write(data.QivoRvSystem.LastDocument(), "listings.pdf");
  QStringList lines;
  for (const QString& l : Squeezed(PdfText(file)).split(QLatin1Char('\n'))) lines << l.trimmed();
  // The rental schedule as the rental property screen captions it (a loss marked on the net
  // rent, not on the gross rent beside it), the termination payment and the managed funds
  // worksheets as theirs do; answers as words; the elements of downloaded records by their
  // captions.
  for (const char* line : {"Address of property 3 Rent Road", "Suburb Hillside", "(C) Gross rent (A+B) 15,600",
                           "Your net rental income is 1,500 LOSS", "(L) Interest on loans 9,000",
                           "Payer's name Old Employer", "Date of payment 30/09/2009",
                           "Is the payment a death benefit? Yes", "Fund name (not sent to the ZRV) Growth Trust",
                           // Downloaded data, which no screen shows as it came.
                           "Gross payment 1,234,567.50", "Number of account holders 1",
                           // A worksheet's parts by their titles.
                           "Project pool cost elements"})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
  // A question answered by two boxes is listed once.
  for (const QString& l : lines)
    EXPECT_FALSE(l.startsWith(QLatin1String("Dependant no")) || l.startsWith(QLatin1String("Death benefit yes")))
        << l.toStdString();
  const int pages = PdfInfo(file).pages;
  for (int p = 1; p <= pages; ++p)
    if (Squeezed(PdfText(file, p)).contains(QStringLiteral("Rental property schedule"))) {
      LeavePagePicture(file, p, QStringLiteral("listing-rental-schedule"));
      break;
    }
}

TEST_F(ListingCaptionsTest, NoListingNamesAValueOfTheModelAndNoTextIsCut) {
  const struct {
    const char* name;
    void (*build)();
  } fixtures[] = {{"family", ModelFixtures::Family},
                  {"business", ModelFixtures::Business},
                  {"investor", ModelFixtures::Investor},
                  {"rich", ModelFixtures::RichReturn},
                  {"co-contribution", ModelFixtures::CoContribution}};
  const TPrintRequest request = AllListings();
  for (const auto& fixture : fixtures) {
    SCOPED_TRACE(fixture.name);
    ResetFieldStoreForTest();
    fixture.build();
    // The foreign income tax credits of the lodgment receipt, once cut at the width of its box.
    SetFieldVal(2661, 1234.5);
    SetFieldVal(192, 1000);
    TPrintedFormsData data;
    data.QivoRvSystem.DefaultDest = TReportDestination::None;
    QString error;
    ASSERT_TRUE(RunPrintRequest(data, request, &error)) << error.toStdString();
    const QString file = Write(data.QivoRvSystem.LastDocument(), "listings.pdf");
    const QString text = PdfText(file);
    ASSERT_FALSE(text.isEmpty());

    const std::set<QString> names = ModelPropertyNames(data);
    ASSERT_GT(names.size(), 500u);
    const std::set<QString> found = ModelNamesIn(text, names);
    EXPECT_TRUE(found.empty()) << QStringList(found.begin(), found.end()).join(QLatin1Char(' ')).toStdString();
    // No value the listings print, of any section the model declares, goes under its name in
    // words for want of a caption.
    EXPECT_EQ(UncaptionedListingValues(data, request.reports), QStringList());
    // Answers read as words: no ticked box as "X", no question answered by a code letter, no
    // question asked twice of one value.
    static const QRegularExpression coded(QStringLiteral("(\\? [YN]| X)$"));
    QString previous;
    for (const QString& line : Squeezed(text).split(QLatin1Char('\n'))) {
      const QString l = line.trimmed();
      EXPECT_FALSE(coded.match(l).hasMatch()) << l.toStdString();
      if (l.endsWith(QLatin1String(" Yes")) || l.endsWith(QLatin1String(" No"))) {
        const QString question = l.section(QLatin1Char(' '), 0, -2);
        EXPECT_FALSE(previous.startsWith(question + QLatin1Char(' ')))
            << previous.toStdString() << " / " << l.toStdString();
      }
      previous = l;
    }

    // Every text of words that the listed sections hold is printed whole.
    const QString squeezed = Squeezed(text).simplified();
    int checked = 0;
    for (const QString& report : request.reports)
      for (const QString& section : ReportSections(report))
        for (const QString& connection : {section, section + QStringLiteral("Collection")}) {
          const TReportConnection c = data.Connection(connection);
          if (!c.Section() || (connection != section && !c.IsCollection())) continue;
          const std::vector<TRvColumn> columns = c.GetCols();
          for (int r = 0, rows = c.Open(); r < rows; ++r) {
            const std::vector<QVariant> values = c.GetRow(r);
            for (size_t i = 0; i < columns.size() && i < values.size(); ++i) {
              const QString value = values[i].toString().simplified();
              // The printing's own texts (the year texts, the name of the page header) aside.
              if (columns[i].type != TRvDataType::String || value.size() < 12 || !value.contains(QLatin1Char(' ')) ||
                  columns[i].path.contains(QLatin1String("Year")) || columns[i].path == QLatin1String("FullName"))
                continue;
              ++checked;
              EXPECT_TRUE(HoldsWhole(squeezed, value))
                  << connection.toStdString() << "/" << columns[i].path.toStdString() << ": " << value.toStdString();
            }
          }
        }
    EXPECT_GT(checked, 0);
  }
}

// The super co-contribution worksheets, printed from the print screen's item for them, read page
// by page as the person keeping them would: each amount under the caption of its row and column
// on the screens, amounts with thousands separators, answers in words, names whole, none of the
// program's own flags, no name of the model.
TEST_F(ListingCaptionsTest, TheCoContributionWorksheetsReadAsTheirScreens) {
  ModelFixtures::CoContribution();
  TPrintSelection selection;
  selection.otherItems = {QStringLiteral("SCCWorksheets")};
  const QString file = Write(PrintItems(selection), "co-contribution.pdf");
  TPrintedFormsData data;
  data.LoadAllData();
  data.RefreshXMLData();
  const std::set<QString> names = ModelPropertyNames(data);
  const int pages = PdfInfo(file).pages;
  ASSERT_GE(pages, 5);
  QStringList lines;
  QString all;
  static const QRegularExpression ungrouped(QStringLiteral("(^|\\s)-?\\d{4,}(\\.\\d\\d)?$"));
  for (int p = 1; p <= pages; ++p) {
    SCOPED_TRACE(p);
    const QString page = Squeezed(PdfText(file, p));
    const std::set<QString> found = ModelNamesIn(page, names);
    EXPECT_TRUE(found.empty()) << QStringList(found.begin(), found.end()).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(p)));
    for (const QString& line : page.split(QLatin1Char('\n'))) {
      const QString l = line.trimmed();
      if (l.contains(QLatin1String("Tax File Number"))) continue;  // the page header's TFN
      EXPECT_FALSE(ungrouped.match(l).hasMatch()) << l.toStdString();
      lines << l;
    }
    all += page;
  }
  const struct {
    const char* caption;
    const char* value;
  } expected[] = {
      // A joint income group: its income by row and column, the return's amounts beside it, and
      // the deductions of all groups.
      {"Interest – jointly earned income that is not from employment or business", "1,234.50"},
      {"Dividends – jointly earned income that is not from employment or business", "2,345.25"},
      {"Gross rent – jointly earned income that is not from employment or", "9,100"},
      {"Other income – jointly earned business income", "525"},
      {"Gross rent – amount shown on your tax return", "18,200"},
      {"Interest deductions – deductions relating to jointly earned non-business", "670"},
      // The solely earned amounts.
      {"Interest – solely earned employment/business income", "5,000.00"},
      {"Dividends – solely earned income that is not from employment or business", "1,100.25"},
      {"Gross rent – solely earned income that is not from employment or business", "9,100"},
      {"Other deductions – deductions relating to solely earned business income", "1,350"},
      // Partnerships: the source of income answered in words, the business deductions.
      {"Partnership name", "Citizen Family Partnership"},
      {"All business income", "Yes"},
      {"Both business and investment income", "Yes"},
      {"All investment income", "Yes"},
      {"Portion of the total partnership distribution that only relates to", "-800"},
      {"Partnership loss", "800"},
      {"Total business deductions", "1,150"},
      // Adjustments and the summary, worked by hand, with the amounts on the return.
      {"Ineligible income", "1,200"},
      {"Amount to include in business deductions", "400"},
      {"Total amount to include in total income", "47,840.00"},
      {"Total amount to include in eligible income", "19,725.50"},
      {"Total amount to include in business deductions", "13,900.00"},
      {"Item A3 – amount to include in eligible income", "19,726"},
  };
  for (const auto& e : expected) {
    const QString line = QString::fromUtf8(e.caption) + QLatin1Char(' ') + QString::fromUtf8(e.value);
    EXPECT_TRUE(lines.contains(line) || lines.contains(QStringLiteral("JDT ") + line)) << line.toStdString();
  }
  // A group's name longer than thirty characters, printed whole (wrapped in its box).
  EXPECT_TRUE(HoldsWhole(all.simplified(), QStringLiteral("Shares and a term deposit held jointly with my sister")));
  for (const char* absent : {"DO NOT DELETE", "Auto fill", "Reviewed", "Parent worksheet", "Vvv", "Completionflag"})
    EXPECT_FALSE(all.contains(QString::fromUtf8(absent), Qt::CaseInsensitive)) << absent;
}

// A screen declared after the captions were first read (as the screens still being built will
// be) names its fields the next time they are asked for, with nothing else changed. Its fields
// are ones the return's model does not print, and each run declares its own, so the
// declaration (which stays) changes no other test.
TEST_F(ListingCaptionsTest, AScreenDeclaredLaterNamesItsFields) {
  static int run = 0;
  const int field = 2900 + 2 * run, itemField = field + 1;
  const QString name = QStringLiteral("TListingCaptionLaterScreen%1").arg(++run);
  const std::shared_ptr<const TScreenCaptions> before = ScreenCaptions();
  EXPECT_TRUE(ScreenFieldCaption(*before, field).isEmpty());
  EXPECT_EQ(ScreenFieldCaption(*before, 728, 4), QStringLiteral("(L) Interest on loans"));  // the rental screen's
  DeclareKitScreen(
      name.toLatin1().constData(), TKitKind::Entry,
      {.caption = "T99 – Tax offsets – An offset declared later",
       .controls = {Amount(field, "Offset declared later"), Amount(728, "Interest on the loan, declared later")},
       .deletion = {itemField}},
      [](const TKitDeclaration& d, QWidget* owner) { return new TKitScreen(d, owner); });
  const std::shared_ptr<const TScreenCaptions> after = ScreenCaptions();
  UnregisterScreenClass(name);
  EXPECT_EQ(ScreenFieldCaption(*after, field), QStringLiteral("Offset declared later"));
  EXPECT_EQ(after->itemFields.value(itemField), QStringLiteral("T99 An offset declared later"));
  // A window field of a screen without a worksheet means nothing outside its worksheet.
  EXPECT_EQ(ScreenFieldCaption(*after, 728, 4), QStringLiteral("(L) Interest on loans"));
  EXPECT_TRUE(ScreenFieldCaption(*after, 728).isEmpty());
}

TEST(ScreenItemCaption, TheItemOfAScreenCaption) {
  const struct {
    const char* caption;
    const char* item;
  } cases[] = {
      {"10 – Income – Gross interest", "10 Gross interest"},
      {"1 && 3 – Income – Salary or wages && Employer lump sum payments",
       "1 & 3 Salary or wages & Employer lump sum payments"},
      {"D1 – Deductions – Work-related car expenses", "D1 Work-related car expenses"},
      {"IT1 – Income tests – Total reportable fringe benefits amounts", "IT1 Total reportable fringe benefits amounts"},
      {"Occupation Description", "Occupation Description"},
      {"Spouse – details – married or de facto", "Spouse – details – married or de facto"},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.item));
  EXPECT_EQ(CleanCaption(QStringLiteral("<T1>Gross\rsalary:<T0>")), QStringLiteral("Gross salary"));
  EXPECT_EQ(CleanCaption(QStringLiteral("amount && date")), QStringLiteral("Amount & date"));
}

}  // namespace
