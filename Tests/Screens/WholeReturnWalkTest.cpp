// One whole return as a user makes it in the program's real window, from the welcome screen to the
// lodgment receipt: a new return file, the personal details with a spouse and a refund account,
// salary, interest, dividends, a business, a capital gain on shares, a rental property with a
// depreciating asset, the work expenses D1 to D5, a gift, private health insurance and the
// Medicare items, all typed into the real widgets. Halfway the return is saved, the window closed
// and the file opened in a new one. The checks run, one error is followed to its screen and
// mended, the return is verified and lodged with the revenue office's stand-in and printed to PDF;
// the estimate is worked by hand, the lodgment text the office received carries the labels typed
// and the printed tax calculation shows the estimate's figures.

#include "Audit/AuditList.h"
#include "CapitalGains/CGTScreens.h"
#include "ControlSeams.h"
#include "ELSText.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "LodgedReturn.h"
#include "LodgmentReceipt.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "PrintRequest.h"
#include "ProgramIdentity.h"
#include "ReportSystem.h"
#include "StandInConfig.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <cmath>
#include <map>

namespace {

const QString kWholeAbn = QStringLiteral("11000000560");
const QString kTitleInName = QStringLiteral("V140   - Individual name field cannot contain title MR, MRS, MISS, MS");

class WholeReturnWalk : public walk::TWalkTest {
 protected:
  void SetUp() override {
    walk::TWalkTest::SetUp();
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    CGTWorksheetKind = CGTWorksheetNumber = 0;
    ReopenCGTWorksheet = false;
    CGTMode = false;
    ClearPIC();
    // The office's stand-in, and the program configured to talk to it; what the configuration
    // held before is put back after the test.
    for (const char* key :
         {"Services/MachineSettingsFile", "Services/SystemAsidFile", "Services/Host", "Services/TrustedCAFile",
          "Services/CertificatePins", "Services/TimeoutMs", "Services/MaxReplyBytes"})
      configBefore[QString::fromLatin1(key)] = ProgramConfig::Value(QString::fromLatin1(key));
    ASSERT_NE(office.Start(), 0);
    ConfigureForStandIn(office, home.path());
    SetReceiptLogFolder(home.filePath(QStringLiteral("data")));
    AllowHelpdeskLodging();
    destinationsBefore = ReportDestinations();
    printFormsBefore = PrintFormsFunction();
  }
  void TearDown() override {
    walk::TWalkTest::TearDown();
    SetReceiptLogFolder(QString());
    TAsid::SetProgramFolder(QString());
    for (const auto& [key, value] : configBefore) ProgramConfig::SetValue(key, value);
    ReportDestinations() = destinationsBefore;
    PrintFormsFunction() = printFormsBefore;
    CGTWorksheetKind = CGTWorksheetNumber = 0;
    ReopenCGTWorksheet = false;
    CGTMode = false;
    ClearPIC();
  }

  // ---- the user's hands
  template <class T>
  static T* Named(const char* name) {
    T* c = FrameWnd->CurrentScreen()->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << "no " << name << " on " << walk::Shown().toStdString();
    return c;
  }
  // Types into the edit of a field and leaves it by Tab.
  static void Enter(int field, const QString& text) {
    TypeField(field, text);
    QTest::keyClick(walk::Screen()->EditFor(field), Qt::Key_Tab);
    Settle();
  }
  TOfficeStandIn office;
  std::map<QString, QString> configBefore;
  TReportDestinations destinationsBefore;
  TPrintFormsFunction printFormsBefore;
  QString fileName;
};

TEST_F(WholeReturnWalk, FromTheWelcomeScreenToTheReceiptAndThePrintedReturn) {
  QDir().mkpath(home.filePath(QStringLiteral("Documents")));
  ASSERT_NO_FATAL_FAILURE(StartProgram());

  // ---- The start: the update screen, a new return file named and its tax file number.
  ASSERT_NO_FATAL_FAILURE(StartNewReturn(QStringLiteral("whole2010")));
  fileName = CurrentFileName;
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Here();

  // ---- Personal details.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome06a")) << Here();
  Choose("TitleComboBox", QStringLiteral("Mr"), QStringLiteral("Mr"));
  TypeInto("FamilyNameEdit", QStringLiteral("Citizen"));
  TypeInto("FirstNameEdit", QStringLiteral("Mr John"));  // the title typed into the name, by mistake
  TypeInto("OtherNamesEdit", QStringLiteral("Paul"));
  Choose("SexComboBox", QStringLiteral("M"), QStringLiteral("Male"));
  TypeInto("DOBEdit", QStringLiteral("15/03/1970"));
  Choose("ResidentComboBox", QStringLiteral("Y"), QStringLiteral("Yes"));
  walk::Next();
  ASSERT_EQ(walk::Position(), 202) << Here();
  walk::Next();  // no change of name
  // The pre-filling offer: not now.
  for (int guard = 0; guard < 3 && walk::Position() != 203; ++guard) {
    ASSERT_TRUE(FrameWnd->BtnNo->isVisible()) << Here();
    walk::No();
  }
  ASSERT_NO_FATAL_FAILURE(TypePostalAddress(QStringLiteral("12 Main Street"), QStringLiteral("john@example.com")));
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome06K")) << Here();
  walk::Yes();
  // ---- A spouse for the whole year.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome06i")) << Here();
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome06g")) << Here();
  Enter(262, QStringLiteral("Citizen"));
  Enter(580, QStringLiteral("Jane"));
  Enter(265, QStringLiteral("20/06/1972"));
  walk::Click(qobject_cast<QAbstractButton*>(walk::Screen()->ControlFor(251)));  // female
  Tick("FullYearCheckBox");
  walk::Next();
  // ---- The refund into a bank account.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQEFT_00")) << Here();
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome06l")) << Here();
  TypeInto("BSBEdit", QStringLiteral("062000"));
  TypeInto("AccountNumberEdit", QStringLiteral("12345678"));
  TypeInto("AccountNameEdit", QStringLiteral("J P Citizen"));
  walk::Next();
  // No consent to repay an FAO debt from the refund: on to the progressive summary.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome07")) << Here();
  walk::No();
  ASSERT_EQ(walk::Position(), 350) << Here();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Here();

  // ---- Item 1: salary from one payer, through the navigator.
  walk::ChooseInNavigator(501);
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ03_03")) << Here();
  walk::Yes();
  ASSERT_EQ(walk::Position(), 502) << Here();
  walk::Next();
  ASSERT_EQ(walk::Position(), 503) << Here();
  Choose("OccupationLevel1ComboBox", QStringLiteral("Accou"), QStringLiteral("Accountant"));
  walk::Next();
  ASSERT_EQ(walk::Position(), 504) << Here();
  walk::TypeRow(1, {kWholeAbn, QStringLiteral("60000"), QString(), QString(), QString(), QStringLiteral("14000")});
  walk::Next();
  ASSERT_EQ(walk::Position(), 601) << Here();

  // ---- Items 2 to 9: none. Item 10: one account.
  ASSERT_NO_FATAL_FAILURE(NoUntil(1301));
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ09_01")) << Here();
  walk::Yes();
  walk::TypeRow(1, {QStringLiteral("Bank"), QStringLiteral("800"), QStringLiteral("0")});
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ09_02a")) << Here();
  walk::No();
  // ---- Item 11: unfranked 200, franked 700 with 300 of franking credits.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ17_01")) << Here();
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ17_02")) << Here();
  walk::TypeRow(1, {QStringLiteral("Company"), QStringLiteral("200"), QStringLiteral("700"), QStringLiteral("300"),
                    QStringLiteral("0")});
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TDividends_NonResident")) << Here();
  walk::No();

  // ---- Items 12 to 14: none. Item 15: a consulting business (non-primary production): sales of
  // 80,000 and rent of 65,000.
  ASSERT_NO_FATAL_FAILURE(NoUntil(1701));
  walk::Yes();
  ASSERT_EQ(walk::Position(), 1702) << Here();
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_02")) << Here();
  {
    auto* industry = qobject_cast<QComboBox*>(walk::Screen()->ControlFor(274));
    ASSERT_NE(industry, nullptr);
    ASSERT_GT(industry->count(), 0);
    industry->setFocus();
    QTest::keyClicks(industry, industry->itemText(0).left(6));
    ASSERT_EQ(industry->currentIndex(), 0);
  }
  TypeField(381, QStringLiteral("1"));
  TypeField(278, QStringLiteral("Citizen Consulting"));
  TypeField(279, QStringLiteral("1 Work Street"));
  TypeField(281, QStringLiteral("Springfield"));
  TypeField(282, QStringLiteral("NSW"));
  TypeField(283, QStringLiteral("2000"));
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_03")) << Here();
  Tick("NoneRadio");
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_03a")) << Here();
  walk::No();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_09")) << Here();
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_04")) << Here();
  walk::TypeRow(1, {QStringLiteral("Sales"), QString(), QStringLiteral("80000")});
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_05")) << Here();
  TypeInto("Field328", QStringLiteral("65000"));
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_06")) << Here();
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_07")) << Here();
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_07a")) << Here();
  walk::No();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ11_08")) << Here();
  TypeField(377, QStringLiteral("5"));
  walk::Next();
  ASSERT_EQ(walk::Position(), 1801) << Here();

  // ---- Items 16 and 17: none. Item 18: shares in Telco bought on 1 February 2003 for 4,000 and
  // sold on 1 February 2010 for 6,000, on the simple worksheet for shares.
  ASSERT_NO_FATAL_FAILURE(NoUntil(2001));
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_83")) << Here();
  Tick("rBtnMethod2");
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGTEventSelection")) << Here();
  Tick("ceSimpleWSShares");
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGTSimpleWSShares_01")) << Here();
  TypeInto("DescEdit", QStringLiteral("Telco"));
  TypeInto("DateofAcqEdit", QStringLiteral("01/02/2003"));
  walk::TypeCell(0, 1, QStringLiteral("Acquisition or purchase cost of the CGT asset"));
  walk::TypeCell(1, 1, QStringLiteral("01/02/2003"));
  walk::TypeCell(2, 1, QStringLiteral("4000"));
  TypeInto("DateofCGTEventEdit", QStringLiteral("01/02/2010"));
  TypeInto("CapitalProceedsEdit", QStringLiteral("6000"));
  walk::Next();
  ASSERT_NO_FATAL_FAILURE(NoUntil(2201));

  // ---- Items 19 and 20: none. Item 21: a rental property with an oven bought on 1 January 2010.
  ASSERT_NO_FATAL_FAILURE(NoUntil(2401));
  walk::Yes();
  walk::Next();
  ASSERT_EQ(walk::Position(), 2403) << Here();
  Enter(710, QStringLiteral("12 Beach Rd"));
  Enter(712, QStringLiteral("Sandy Bay"));
  Enter(713, QStringLiteral("TAS"));
  Enter(714, QStringLiteral("7005"));
  Enter(715, QStringLiteral("01/07/2005"));
  Enter(716, QStringLiteral("52"));
  Enter(745, QStringLiteral("100"));
  Enter(717, QStringLiteral("12000"));
  walk::Next();
  ASSERT_EQ(walk::Position(), 2407) << Here();
  walk::Yes();
  ASSERT_EQ(walk::Position(), 2403) << Here();
  {
    QListWidget* list = FrameWnd->lstPickList;
    ASSERT_GT(list->count(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    Settle();
  }
  ASSERT_EQ(walk::Screen()->EditFor(710)->text(), QStringLiteral("12 Beach Rd"));
  walk::Click(Named<QPushButton>("DepnButton"));
  ASSERT_EQ(walk::Position(), 2404) << Here();
  Enter(710, QStringLiteral("Oven"));
  Enter(711, QStringLiteral("01/01/2010"));
  Enter(746, QStringLiteral("4000"));
  Choose("AssetTypeComboBox", QStringLiteral("Ot"), QStringLiteral("Other than motor vehicles"));
  walk::Click(qobject_cast<QAbstractButton*>(walk::Screen()->ControlFor(745)));
  Enter(1120, QStringLiteral("10"));
  walk::Click(qobject_cast<QAbstractButton*>(walk::Screen()->ControlFor(1128)));
  walk::Next();
  ASSERT_EQ(walk::Position(), 2406) << Here();
  walk::No();
  ASSERT_EQ(walk::Position(), 2403) << Here();
  walk::Next();
  ASSERT_EQ(walk::Position(), 2407) << Here();
  walk::No();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Here();

  // ---- Halfway: File > Save, the window closed, the file opened in a new window.
  Messages().Clear();
  Menu("save");
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Here();
  EXPECT_FALSE(DataModified);
  const int halfway = walk::Position();
  form->close();
  Settle();
  EXPECT_FALSE(form->isVisible()) << "the close was refused: " << Here();
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Open(fileName));
  EXPECT_EQ(walk::Position(), halfway) << Here();

  // ---- Items 22 to 24, the income tests: none. D1: 1,000 km by the cents per kilometre method.
  ASSERT_NO_FATAL_FAILURE(NoUntil(3601));
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ21_02")) << Here();
  Tick("CheckBox1");
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ21_03")) << Here();
  walk::TypeRow(1, {QStringLiteral("Sedan"), QStringLiteral("1000"), QStringLiteral("O"), QStringLiteral("1")});
  walk::Next();
  // D2: travel.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ22_01")) << Here();
  walk::Yes();
  walk::TypeRow(1, {QStringLiteral("Conference"), QStringLiteral("400")});
  walk::Next();
  // D3: a compulsory uniform.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ23_01")) << Here();
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ23_02a")) << Here();
  walk::Next();
  walk::TypeRow(1, {QStringLiteral("Uniform"), QStringLiteral("150")});
  walk::Click(Named<QRadioButton>("CompulsoryWorkUniformRadioButton"));
  walk::Next();
  // D4: self-education of category B.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ24_01")) << Here();
  walk::Yes();
  Tick("cbxCategoryB_2");
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ24_06")) << Here();
  walk::TypeRow(1, {QStringLiteral("Laptop"), QStringLiteral("300")});
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ24_03")) << Here();
  Tick("RadioButton1");
  walk::Next();
  // D5: union fees.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ25_03")) << Here();
  walk::Yes();
  walk::TypeRow(1, {QStringLiteral("Union fees"), QStringLiteral("200")});
  walk::Next();

  // ---- D6 to D8: none. D9: a gift of 100.
  ASSERT_NO_FATAL_FAILURE(NoUntil(4301));
  walk::Yes();
  walk::TypeRow(1, {QStringLiteral("Red Cross"), QStringLiteral("100")});
  walk::Next();

  // ---- D10 to T4: none. T5: private health insurance, a premium of 1,000.
  ASSERT_NO_FATAL_FAILURE(NoUntil(5801));
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQr6_13")) << Here();
  walk::TypeRow(1, {"H", "NIB", "A123", "", "1000", "", "", "100"});
  walk::Next();

  // ---- T6 to the other items: none. M1: no reduction. M2: covered all year.
  ASSERT_NO_FATAL_FAILURE(NoUntil(7501));
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQM2_02")) << Here();
  walk::TypeRow(1, {"01/07/2009", "30/06/2010", "H", "NIB", "A123"});
  walk::Next();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Here();

  // ---- The estimate, worked by hand from the 2009-10 resident rules.
  //   income: salary 60,000 + interest 800 + dividends 200 + 700 + the franking credit 300
  //     + business 80,000 - 65,000 = 15,000
  //     + net capital gain: 6,000 - 4,000 = 2,000 on shares held over a year, less half = 1,000
  //     + rent 12,000 less the oven's decline in value 4,000 x 10% x 181/365 = 198.36, 198 = 11,802
  //     = 89,802
  //   deductions: D1 1,000 km at 63 cents 630 + D2 400 + D3 150 + D4 300 + D5 200 + D9 100 = 1,780
  //   taxable income 89,802 - 1,780                                          = 88,022
  //   tax: 4,350 + 13,500 on 80,000 + 38% of 8,022 (3,048.36)                = 20,898.36
  //   Medicare levy 1.5% of 88,022                                           =  1,320.33
  //   no surcharge: covered by private hospital cover all year
  //   gross tax 20,898.36 + 1,320.33                                         = 22,218.69
  //   offsets: private health insurance 30% of 1,000 = 300 (no low income offset above 63,750)
  //   credits: withheld 14,000, franking credits 300; with the offsets       = 14,600
  //   tax payable 22,218.69 - 14,600                                         =  7,618.69
  ExpectAmounts({{73, 800},
                 {75, 200},
                 {76, 700},
                 {77, 300},
                 {164, 15000},
                 {174, 1000},
                 {169, 2000},
                 {195, 12000},
                 {198, 198},
                 {81, 630},
                 {83, 400},
                 {84, 150},
                 {86, 300},
                 {88, 200},
                 {90, 100},
                 {106, 300}});
  ExpectAmounts({{695, 88022},
                 {661, 20898.36},
                 {662, 1320.33},
                 {666, 0},
                 {664, 22218.69},
                 {665, 14000},
                 {685, 300},
                 {670, 300},
                 {671, 14600},
                 {91, 7618.69}});
  EXPECT_EQ(GetFieldStr(699), QStringLiteral("Estimated tax payable"));

  // ---- The checks: Lodgment > Start lodgment process lists one error, the title typed into the
  // first name. Enter on it leads to the personal details, where the user types the name again;
  // Back runs the checks again, which find nothing: the empty list of errors is passed by for the
  // advisories and the items to review.
  Messages().Clear();
  Menu("lodgetoTO");
  ASSERT_EQ(walk::Shown(), QStringLiteral("TValidScr")) << Here();
  {
    auto* list = Named<TAuditList>("ErrorList");
    ASSERT_NE(list, nullptr);
    QStringList listed;
    for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
    ASSERT_EQ(listed, QStringList{kTitleInName});
    EXPECT_EQ(list->EntryScreen(0), 201);
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    Settle();
  }
  ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome06a")) << Here();
  EXPECT_EQ(Named<QLineEdit>("FirstNameEdit")->text(), QStringLiteral("Mr John"));
  TypeInto("FirstNameEdit", QStringLiteral("John"));
  walk::Click(FrameWnd->BtnPrev);
  ASSERT_EQ(walk::Shown(), QStringLiteral("TAuditScr")) << Here();
  EXPECT_EQ(GetFieldStr(576), QStringLiteral("John"));
  EXPECT_EQ(GetFieldStr(8), QStringLiteral("John Paul"));
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Here();

  // ---- Verified and lodged: a first-time lodger, verified by the form.
  office.Verification.firstTimeLodgerTfns = {QStringLiteral("123456782")};
  office.Verification.authServiceEnabled = false;
  // The advisories and items to review go on with Yes, the checklist with Next, to the declaration.
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TCheckList")) << Here();
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TLodgeScr")) << Here();
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TLodgeScrB")) << Here();
  (void)QTest::qWaitFor([] { return !GetComputerInfoText(false).isEmpty(); }, 3000);
  office.plainComputerInfo = GetComputerInfoText(false);
  office.plainNonSSIDInfo = GetNonSSIDInfoText(false);
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TLodgeScrD")) << Here();
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TLodgeScrH")) << Here();
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TLodgeScrJ")) << Here();
  walk::Click(Named<QPushButton>("btnLodge"));
  ASSERT_EQ(walk::Shown(), QStringLiteral("TLodgeScrP")) << Here();
  EXPECT_TRUE(ReturnLodged());
  EXPECT_EQ(GetFieldStr(1479), QStringLiteral("123456"));
  // The lodgment text the office read carries the labels typed, each as its tag and amount.
  for (const char* line : {"^AFZ800", "^AGF200", "^AGG700", "^AGH300", "^AWY15000", "^AWG1000", "^BQV2000", "^AFS12000",
                           "^AKB198", "^AGI100", "^ABFCitizen", "^ABGJohn", "^ABMCitizen", "^ABV062000", "^AJXNSW"})
    EXPECT_TRUE(office.Lodgment.lastText.contains(QLatin1String(line))) << line;

  // ---- Printed to PDF: from the receipt, Next leads on through the closing screen and the
  // estimate to the print screen, which preselects the return's pages and the tax calculation.
  for (int i = 0; i < 5 && walk::Shown() != QStringLiteral("TPrint"); ++i) walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TPrint")) << Here();
  dialogs.answer = home.filePath(QStringLiteral("whole return.pdf"));
  Messages().Clear();
  walk::Click(Named<QPushButton>("btnSavePdf"));
  ASSERT_TRUE(QFileInfo::exists(dialogs.answer)) << Said();
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dialogs.answer, QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  ASSERT_EQ(pdftotext.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().constData();
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  const qsizetype at = text.indexOf(QStringLiteral("Tax estimate for year ended"));
  ASSERT_GE(at, 0);
  // The printed tax calculation shows the estimate's figures.
  const QString printed = text.mid(at).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
  const auto figure = [&printed](const QString& caption) {
    const QRegularExpression after(QRegularExpression::escape(caption) + QStringLiteral(" ([0-9,]+(\\.[0-9]{2})?)"));
    const QRegularExpressionMatch m = after.match(printed);
    return m.hasMatch() ? m.captured(1) : QString();
  };
  const std::pair<const char*, const char*> figures[] = {
      {"Taxable income", "88,022.00"},
      {"Tax on taxable income", "20,898.36"},
      {"Medicare levy", "1,320.33"},
      {"Sub-total: Gross tax payable", "22,218.69"},
      {"Tax withheld – salary and wages type income", "14,000.00"},
      {"Franking credits", "300.00"},
      {"Sub-total: Total tax offsets and credits subtracted", "14,600.00"},
      {"Estimated tax payable for 2009–10", "7,618.69"},
  };
  for (const auto& [caption, amount] : figures)
    EXPECT_EQ(figure(QString::fromUtf8(caption)), QString::fromUtf8(amount)) << caption;
}

}  // namespace
