// The last screens of an asset in the program's real window: the summary of calculations of a
// parcel of shares and of a property worked by hand, the depreciating asset's taxable share, the
// non-assessable payments replayed, a date that is no date, and every way off the screens. The
// detail screens are not needed here: the tests store the asset's worksheet as they leave it. Every
// date from July 1999 on has the index 123.4; July-September 1998 has 121.3.

#include "CapitalGains/CGTScreens.h"
#include "FieldTests.h"
#include "MainForm.h"
#include "PrintRequest.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <set>

namespace {

class CapitalGainsCalculationWalk : public walk::TWalkTest {
 protected:
  // Stores worksheet `number` of a kind as the detail screens leave it, and hands it on as the
  // entry screen does.
  static void StoreAsset(int kind, int number, std::initializer_list<std::pair<int, const char*>> texts,
                         const QStringList& costElements = {}, const QStringList& payments = {}) {
    SelectWorksheet(kind, number);
    for (const auto& [field, text] : texts) {
      // Amounts are numbers in the window, dates and codes texts.
      static const std::set<int> amounts = {712, 713, 715, 734, 735, 736, 742, 743, 744, 745};
      if (amounts.count(field))
        SetFieldVal(field, QString::fromUtf8(text).toDouble());
      else
        SetFieldStr(field, QString::fromUtf8(text));
    }
    if (!costElements.isEmpty()) SetFieldLst(737, costElements);
    if (!payments.isEmpty()) SetFieldLst(738, payments);
    StoreWorksheet(kind, number);
    CGTWorksheetKind = kind;
    CGTWorksheetNumber = number;
    ReopenCGTWorksheet = true;
  }
  // Shows a screen of section 6 and answers what the user must answer there to go on: without a
  // rollover No; with one, that it is not from a marriage breakdown nor a scrip for scrip rollover.
  void ShowSection6(int screen, bool rollover = false) {
    Show(screen);
    const auto answer = [](const char* yesName, const char* noName, bool yes) {
      auto* y = FrameWnd->CurrentScreen()->findChild<QCheckBox*>(QLatin1String(yesName));
      auto* n = FrameWnd->CurrentScreen()->findChild<QCheckBox*>(QLatin1String(noName));
      if (!y || !n || !y->isVisible() || (y->isChecked() == yes && n->isChecked() != yes)) return;
      QTest::mouseClick(yes ? y : n, Qt::LeftButton);
    };
    answer("Q2YesCheckBox", "Q2NoCheckBox", rollover);
    if (!rollover) return;
    answer("Q3YesCheckBox", "Q3NoCheckBox", false);
    answer("ScripforScripYesCheckBox", "ScripforScripNoCheckBox", false);
  }
  // Units bought 2005 with a non-indexed cost base of 600, a capital payment of 1,000 on
  // 15/03/2010, sold for 100; their payments' screen shown.
  void ShowUnitsWithAPayment() {
    StoreAsset(451, 1,
               {{710, "Trust units"},
                {714, "SN"},
                {726, "01/07/2005"},
                {729, "01/07/2005"},
                {735, "600"},
                {739, "30/06/2010"},
                {742, "100"},
                {748, "G1"}},
               {}, {"15/03/2010", "15/03/2010", "Return of capital", "1000", "", ""});
    ShowSection6(2014);
    Show(2015);
  }
  static double Shown(const char* edit) {
    auto* e = FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QLatin1String(edit));
    EXPECT_NE(e, nullptr) << edit;
    return e ? e->NumValue() : -1;
  }
  static QString ShownText(const char* name) {
    if (auto* l = FrameWnd->CurrentScreen()->findChild<QLabel*>(QLatin1String(name))) return l->text();
    if (auto* t = FrameWnd->CurrentScreen()->findChild<TTextLbl*>(QLatin1String(name)))
      return t->isVisible() ? t->GetPlainText().trimmed() : QString();
    return QStringLiteral("no such control");
  }
  // The shown figures, by method: {proceeds, cost base, result} of each edit name triple.
  static void ExpectFigures(const std::vector<std::pair<const char*, double>>& figures) {
    for (const auto& [edit, value] : figures) EXPECT_DOUBLE_EQ(Shown(edit), value) << edit;
  }
  static void ExpectStored(int kind, const std::vector<std::pair<int, double>>& amounts) {
    for (const auto& [field, amount] : amounts)
      EXPECT_DOUBLE_EQ(GetWorksheetFieldVal(kind, 0, field), amount) << "field " << field;
  }
};

// Shares: bought 20/07/1998 for 10,000 with 200 of incidental costs, sold 30/06/2010 for 16,000
// with 150 of selling costs. Factor 123.4 / 121.3 = 1.017: indexed cost base 10,170 + 203 + 150 =
// 10,523, non-indexed 10,350. Indexed gain 5,477, discount gain 5,650; no other gain, no loss.
const QStringList kShareElements = {"1 – Purchase/Acquisition cost",
                                    "20/07/1998",
                                    "20/07/1998",
                                    "Telco shares",
                                    "10000",
                                    "",
                                    "",
                                    "",
                                    "2A – Incidentals to acquire",
                                    "20/07/1998",
                                    "20/07/1998",
                                    "Brokerage",
                                    "200",
                                    "",
                                    "",
                                    "",
                                    "2B – Incidentals re specific CGT event",
                                    "30/06/2010",
                                    "30/06/2010",
                                    "Selling brokerage",
                                    "150",
                                    "",
                                    "",
                                    ""};
// A property: bought 15/05/2003 for 350,000 with 12,000 stamp duty and 4,000 of rates (costs of
// owning, not in the reduced cost base), sold 10/03/2010 for 420,000. No indexation after 1999:
// discount gain 420,000 - 366,000 = 54,000.
const QStringList kPropertyElements = {
    "1 – Purchase/Acquisition cost", "15/05/2003", "15/05/2003", "Flat",          "350000", "", "", "",
    "2A – Incidentals to acquire",   "15/05/2003", "15/05/2003", "Stamp duty",    "12000",  "", "", "",
    "3A – Costs of owning",          "01/07/2006", "01/07/2006", "Council rates", "4000",   "", "", ""};

TEST_F(CapitalGainsCalculationWalk, SharesAndAPropertyWorkedByHandKeepTheirFiguresByEveryRoute) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // A taxpayer, so that the return can be saved.
  SetFieldStr(1, kTFN);
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(27, QStringLiteral("15/03/1964"));
  SetFieldChecked(2);
  StoreAsset(454, 1, {{710, "Flat"}, {714, "RA"}, {726, "15/05/2003"}, {739, "10/03/2010"}, {742, "420000"}},
             kPropertyElements);
  SelectWorksheet(454, 1);
  SetFieldChecked(720);  // eligible for a rollover
  StoreWorksheet(454, 1);
  StoreAsset(451, 1, {{710, "Telco"}, {714, "SN"}, {726, "20/07/1998"}, {739, "30/06/2010"}, {742, "16000"}},
             kShareElements);
  ShowSection6(2014);
  Show(2016);
  ASSERT_EQ(CurrentScreenNo, 2016) << Said();
  EXPECT_EQ(ShownText("DescLabel"), QStringLiteral("Telco"));
  const std::vector<std::pair<const char*, double>> shares = {{"ProceedsIndGainEdit", 16000},
                                                              {"CostbaseIndGainEdit", 10523},
                                                              {"IndGainEdit", 5477},
                                                              {"ProceedsDisGainEdit", 16000},
                                                              {"CostbaseDisGainEdit", 10350},
                                                              {"DisGainEdit", 5650},
                                                              {"OthGainEdit", 0},
                                                              {"LossEdit", 0}};
  ExpectFigures(shares);
  EXPECT_EQ(
      ShownText("MsgLabel2"),
      QStringLiteral("Later in the interview you will be required to choose between the indexed and discount gain."));
  // Printing the worksheet stores the asset first, so that the report reads what is shown.
  {
    TPrintRequest printed;
    double storedGain = -1;
    const TPrintFormsFunction installed = PrintFormsFunction();
    PrintFormsFunction() = [&](const TPrintRequest& request, QString*) {
      printed = request;
      storedGain = GetWorksheetFieldVal(451, 0, 1135);
      return true;
    };
    auto* print = FrameWnd->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("PrintCGTWshtBtn"));
    if (print) walk::Click(print);
    PrintFormsFunction() = installed;
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(printed.reports, QStringList{QStringLiteral("CGTWorksheet")});
    EXPECT_TRUE(printed.loadCGT && printed.landscape);
    EXPECT_EQ(storedGain, 5650);
    EXPECT_EQ(CurrentScreenNo, 2016);
  }
  // Back leaves for the screen before; going on from there comes back to the same asset.
  walk::Click(FrameWnd->BtnPrev);
  ASSERT_EQ(CurrentScreenNo, 2014) << Said();
  walk::Next();
  ASSERT_EQ(CurrentScreenNo, 2016) << Said();  // no payments to replay: section 6 goes on to the summary
  EXPECT_EQ(ShownText("DescLabel"), QStringLiteral("Telco"));
  ExpectFigures(shares);
  EXPECT_EQ(GetWorksheetCount(451), 1);
  // The asset register and the worksheet are on their tabs.
  auto* tabs = FrameWnd->CurrentScreen()->findChild<QTabBar*>(QStringLiteral("CGTTabControl"));
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  Settle();
  auto* worksheet = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("CGTWorksheetXGrid"));
  ASSERT_TRUE(worksheet && worksheet->isVisible());
  EXPECT_EQ(worksheet->Cells(8, 1).trimmed(), QStringLiteral("1.017"));
  EXPECT_EQ(worksheet->Cells(9, 1).trimmed(), QStringLiteral("10170.00"));
  // Next stores the figures with the asset.
  walk::Next();
  ASSERT_EQ(CurrentScreenNo, 2017) << Said();
  ExpectStored(451, {{1130, 16000},
                     {1131, 10523},
                     {1132, 5477},
                     {1134, 10350},
                     {1135, 5650},
                     {1138, 0},
                     {1141, 0},
                     {1112, 10350},
                     {1113, 10523},
                     {1114, 10350},
                     {1123, 16000}});
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 1121), QStringLiteral("30/06/2010"));
  EXPECT_EQ(GetWorksheetCount(451), 1);

  // The property, left by the navigator.
  CGTWorksheetKind = 454;
  CGTWorksheetNumber = 1;
  ReopenCGTWorksheet = true;
  ShowSection6(2039, true);
  Show(2040);
  ASSERT_EQ(CurrentScreenNo, 2040) << Said();
  EXPECT_EQ(ShownText("DescLabel"), QStringLiteral("Flat"));
  ExpectFigures({{"IndGainEdit", 0},
                 {"CostbaseDisGainEdit", 366000},
                 {"DisGainEdit", 54000},
                 {"OthGainEdit", 0},
                 {"LossEdit", 0}});
  // Eligible for a rollover: asked whether to defer, Yes chosen for the user; No brings the note on
  // the small business concessions.
  auto* no = FrameWnd->CurrentScreen()->findChild<QRadioButton*>(QStringLiteral("rbDeferNo"));
  auto* yes = FrameWnd->CurrentScreen()->findChild<QRadioButton*>(QStringLiteral("rbDeferYes"));
  ASSERT_TRUE(no && yes && no->isVisible());
  EXPECT_TRUE(yes->isChecked());
  EXPECT_EQ(ShownText("MsgLabel1"), QString());
  QTest::mouseClick(no, Qt::LeftButton, {}, QPoint(4, no->height() / 2));
  Settle();
  EXPECT_EQ(ShownText("MsgLabel1"),
            QStringLiteral("This gain may qualify for a small business concession. You will be asked about this later "
                           "in the interview."));
  ASSERT_NO_FATAL_FAILURE(walk::ChooseInNavigator(2125));
  ASSERT_EQ(CurrentScreenNo, 2125) << Said();
  ExpectStored(454, {{1134, 366000}, {1135, 54000}, {1132, 0}, {1141, 0}});
  EXPECT_FALSE(GetWorksheetValue(454, 0, 1148).toBool());
  EXPECT_TRUE(GetWorksheetValue(454, 0, 1149).toBool());
  EXPECT_EQ(GetWorksheetFieldStr(454, 0, 1142),
            QStringLiteral("This gain may qualify for a small business concession. You will be asked about this later "
                           "in the interview."));
  // Saved from the end of the kind (a worksheet screen holds saving back) and opened again: the
  // same figures stored.
  FrameWnd->SkipValidationOnce();
  Show(2041);
  ASSERT_EQ(CurrentScreenNo, 2041) << Said();
  const QString fileName = home.filePath(QStringLiteral("calc.tax"));
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Open(fileName));
  ExpectStored(451, {{1132, 5477}, {1135, 5650}, {1131, 10523}, {1134, 10350}});
  ExpectStored(454, {{1135, 54000}, {1134, 366000}});
  EXPECT_TRUE(GetWorksheetValue(454, 0, 1149).toBool());
  // Back on the property, as its entry screen hands it on: the same asset, its answer kept, and
  // the shares' figures worked out the same again.
  CGTWorksheetKind = 454;
  CGTWorksheetNumber = 1;
  ReopenCGTWorksheet = true;
  FrameWnd->SkipValidationOnce();
  Show(2040);
  ASSERT_EQ(CurrentScreenNo, 2040) << Said();
  EXPECT_EQ(ShownText("DescLabel"), QStringLiteral("Flat"));
  EXPECT_TRUE(FrameWnd->CurrentScreen()->findChild<QRadioButton*>(QStringLiteral("rbDeferNo"))->isChecked());
  EXPECT_EQ(Shown("DisGainEdit"), 54000);
  CGTWorksheetKind = 451;
  Show(2016);
  ASSERT_EQ(CurrentScreenNo, 2016) << Said();
  EXPECT_EQ(ShownText("DescLabel"), QStringLiteral("Telco"));
  ExpectFigures(shares);
}

// A return file may hold any amount of the money range as the percentage disposed of and the days
// not exempt. The shares above saved with shares that cannot be, opened and worked out again: the
// whole gain, every stored figure within the money range, and the return saves again.
TEST_F(CapitalGainsCalculationWalk, SharesThatCannotBeFromAFileLeaveTheGainWholeAndTheReturnSaves) {
  struct Case {
    const char* what;
    const char *percentage, *notExempt, *days;
  } cases[] = {
      {"1e14 days not exempt of 1", "0", "100000000000000", "1"},
      {"1e14 per cent disposed of", "100000000000000", "0", "0"},
      {"-1e14 per cent disposed of", "-100000000000000", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1964"));
    SetFieldChecked(2);
    StoreAsset(451, 1,
               {{710, "Telco"},
                {714, "SN"},
                {726, "20/07/1998"},
                {739, "30/06/2010"},
                {742, "16000"},
                {743, c.percentage},
                {744, c.notExempt},
                {745, c.days}},
               kShareElements);
    const QString fileName = home.filePath(QStringLiteral("shares.tax"));
    QFile::remove(fileName);
    ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
    ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(Open(fileName));
    CGTWorksheetKind = 451;
    CGTWorksheetNumber = 1;
    ReopenCGTWorksheet = true;
    ShowSection6(2014);
    Show(2016);
    ASSERT_EQ(CurrentScreenNo, 2016) << Said();
    ExpectFigures({{"IndGainEdit", 5477}, {"DisGainEdit", 5650}, {"CostbaseDisGainEdit", 10350}});
    walk::Next();
    ASSERT_EQ(CurrentScreenNo, 2017) << Said();
    ExpectStored(451, {{1132, 5477}, {1135, 5650}, {1134, 10350}});
    Messages().Clear();
    QFile::remove(fileName);
    ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
    EXPECT_TRUE(QFileInfo::exists(fileName)) << Said();
  }
}

TEST_F(CapitalGainsCalculationWalk, ADateThatIsNoDateKeepsTheUserThereAndStoresNothing) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  QStringList elements = kShareElements;
  elements[9] = QStringLiteral("31/02/2001");  // the brokerage's date
  StoreAsset(451, 1, {{710, "Telco"}, {714, "SN"}, {726, "20/07/1998"}, {739, "30/06/2010"}, {742, "16000"}}, elements);
  SelectWorksheet(451, 1);
  SetFieldVal(1135, 777);  // what an earlier calculation stored
  StoreWorksheet(451, 1);
  ShowSection6(2014);
  Show(2016);
  ASSERT_EQ(CurrentScreenNo, 2016) << Said();
  EXPECT_TRUE(ShownText("MsgLabel1").contains(QStringLiteral("\"31/02/2001\"")))
      << ShownText("MsgLabel1").toStdString();
  const QString refusal = QStringLiteral(
      "The date \"31/02/2001\" is not a valid date, so the capital gain or loss of this asset cannot be worked "
      "out.\r\n\r\nClick Back and enter the date as dd/mm/yyyy.");
  Messages().Clear();
  walk::Next();
  EXPECT_EQ(CurrentScreenNo, 2016);
  EXPECT_EQ(Messages().Texts(), QStringList{refusal});
  // A save is refused as for any screen left incomplete, and the file is not written.
  Messages().Clear();
  const QString fileName = home.filePath(QStringLiteral("bad.tax"));
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  EXPECT_FALSE(QFileInfo::exists(fileName));
  EXPECT_TRUE(Messages().Texts().contains(QStringLiteral("You must complete this section before saving."))) << Said();
  EXPECT_EQ(CurrentScreenNo, 2016);
  // Back leaves, and the asset keeps what it had.
  Messages().Clear();
  walk::Click(FrameWnd->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 2014) << Said();
  EXPECT_DOUBLE_EQ(GetWorksheetFieldVal(451, 0, 1135), 777);
  EXPECT_TRUE(GetWorksheetFieldStr(451, 0, 1105).isEmpty());
}

TEST_F(CapitalGainsCalculationWalk, ThePaymentsAreReplayedAndTheSummaryShowsTheirGains) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ShowUnitsWithAPayment();
  ASSERT_EQ(CurrentScreenNo, 2015) << Said();
  EXPECT_EQ(Shown("DisCapGainEdt"), 400);
  EXPECT_EQ(Shown("DisCostBaseEdt"), 0);
  EXPECT_EQ(Shown("IndCapGainEdt"), 0);
  walk::Next();
  ASSERT_EQ(CurrentScreenNo, 2016) << Said();
  EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1155), 400);
  EXPECT_TRUE(GetWorksheetValue(451, 0, 1198).toBool());
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 1151), QStringLiteral("15/03/2010"));
  // The summary shows the gains from the payments beside its own figures.
  EXPECT_TRUE(FrameWnd->CurrentScreen()->findChild<QWidget*>(QStringLiteral("NonAssessablePanel"))->isVisible());
  EXPECT_EQ(Shown("DisCapGainEdt"), 400);

  // A cost element before CGT began stops Next on the shares' replay, not Back.
  // (changed away from the asset's screens, which would store the asset as they show it)
  Show(2001);
  SelectWorksheet(451, 1);
  SetFieldLst(737, QStringList{"1 – Purchase/Acquisition cost", "19/09/1985", "", "Old", "100", "", "", ""});
  StoreWorksheet(451, 1);
  ShowSection6(2014);
  Show(2015);
  Messages().Clear();
  walk::Next();
  EXPECT_EQ(CurrentScreenNo, 2015);
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts().first().startsWith(
      QStringLiteral("The date of acquisition cannot be earlier than 20 September 1985")));
  walk::Click(FrameWnd->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 2014) << Said();
}

TEST_F(CapitalGainsCalculationWalk, ADepreciatingAssetShowsTheTaxableShareOfItsLoss) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // Terminated for 10,000 at a cost of 12,000, used 75% for taxable purposes: a loss of 2,000 of
  // which 25% is a capital loss.
  StoreAsset(458, 1,
             {{710, "Truck"},
              {714, "ON"},
              {726, "01/10/2005"},
              {739, "30/06/2010"},
              {742, "10000"},
              {715, "12000"},
              {711, "75"}});
  ShowSection6(2049);
  Show(2050);
  ASSERT_EQ(CurrentScreenNo, 2050) << Said();
  ExpectFigures({{"TermValueLossEdt", 10000},
                 {"CostbaseLossEdit", 12000},
                 {"TmpLossEdit", 2000},
                 {"AdjLosGainEdit", 2000},
                 {"NonTaxCapLossEdit", 25},
                 {"LossEdit", 500},
                 {"OthGainEdit", 0}});
  walk::Next();
  ASSERT_EQ(CurrentScreenNo, 2051) << Said();
  ExpectStored(458, {{1141, 500}, {1144, 2000}, {747, 12000}, {1139, 12000}});
  // A discount gain of nil, entered; no indexation for an asset bought after 1999.
  EXPECT_DOUBLE_EQ(GetWorksheetValue(458, 0, 1135).toDouble(), ENTERED_ZERO);
  EXPECT_DOUBLE_EQ(GetWorksheetFieldVal(458, 0, 1132), 0);
}

// The panels that a visit seldom shows (the gains from non-assessable payments, the event data of
// the register and worksheet tabs) are made when first shown: they show the stored results (nil
// after a date that is no date), the asset's status and type, and their Tab stops stand where the
// screen declares them, between the figures above them and the print buttons.
TEST_F(CapitalGainsCalculationWalk, PanelsMadeWhenFirstShownHoldTheirFiguresAndTabStops) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ShowUnitsWithAPayment();
  walk::Next();
  ASSERT_EQ(CurrentScreenNo, 2016) << Said();
  TChildForm* screen = FrameWnd->CurrentScreen();
  // The named Tab stops shown among the screen's controls, in Tab order from the tabs.
  auto* tabs = screen->findChild<QTabBar*>(QStringLiteral("CGTTabControl"));
  ASSERT_NE(tabs, nullptr);
  const auto shownStops = [&] {
    QStringList names;
    for (QWidget* w = tabs->nextInFocusChain(); w && w != tabs; w = w->nextInFocusChain())
      if (tabs->parentWidget()->isAncestorOf(w) && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
          !w->objectName().isEmpty())
        names << w->objectName();
    return names;
  };
  EXPECT_EQ(shownStops(),
            (QStringList{"ProceedsIndGainEdit", "ProceedsDisGainEdit", "ProceedsOthGainEdit", "ProceedsLossEdit",
                         "CostbaseIndGainEdit", "CostbaseDisGainEdit", "CostbaseOthGainEdit", "CostbaseLossEdit",
                         "IndGainEdit",         "DisGainEdit",         "OthGainEdit",         "LossEdit",
                         "DisCapGainEdt",       "PYDisCapGainEdt",     "IndCapGainEdt",       "PYIndCapGainEdt",
                         "OthCapGainEdt",       "PYOthCapGainEdt",     "PrintCGTWshtBtn",     "PrintAssRegtBtn",
                         "PrintNonAssBtn"}));
  EXPECT_EQ(Shown("DisCapGainEdt"), 400);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  Settle();
  EXPECT_EQ(
      shownStops(),
      (QStringList{"BaseDateEdit",     "DateCgtEventEdit1",  "CPIEventQtrEdit", "CapProceedsEdit",  "BalAdjEdit1",
                   "BalAdjEdit2",      "BalAdjEdit3",        "CostbaseEdit1",   "CostbaseEdit2",    "CostbaseEdit3",
                   "NonAssAdjEdit1",   "NonAssAdjEdit2",     "NonAssAdjEdit3",  "AdjCostBaseEdit1", "AdjCostBaseEdit2",
                   "AdjCostBaseEdit3", "AssetRegisterXGrid", "PrintCGTWshtBtn", "PrintAssRegtBtn",  "PrintNonAssBtn"}));
  EXPECT_EQ(screen->findChild<TTaxEdit*>(QStringLiteral("DateCgtEventEdit1"))->text(), QStringLiteral("30/06/2010"));
  EXPECT_EQ(Shown("CapProceedsEdit"), 100);
  EXPECT_EQ(Shown("TotalDaysEdit"), GetFieldVal(1126));
  QStringList ticked;
  for (auto* b : screen->findChildren<QRadioButton*>())
    if (b->isChecked() && b->isVisible()) ticked << b->text();
  EXPECT_EQ(ticked, (QStringList{"Non-active", "Shares/units"}));

  // A date that is no date: the event data made now shows nil, as the figures do.
  Show(2001);
  QStringList elements = kShareElements;
  elements[9] = QStringLiteral("31/02/2001");
  StoreAsset(451, 1, {{710, "Telco"}, {714, "SN"}, {726, "20/07/1998"}, {739, "30/06/2010"}, {742, "16000"}}, elements);
  ShowSection6(2014);
  Show(2016);
  ASSERT_EQ(CurrentScreenNo, 2016) << Said();
  screen = FrameWnd->CurrentScreen();
  tabs = screen->findChild<QTabBar*>(QStringLiteral("CGTTabControl"));
  ASSERT_TRUE(ShownText("MsgLabel1").contains(QStringLiteral("31/02/2001")));
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  Settle();
  EXPECT_EQ(Shown("CapProceedsEdit"), 0);
  EXPECT_EQ(Shown("CostbaseEdit1"), 0);
  Messages().Clear();
  walk::Click(FrameWnd->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 2014) << Said();
}

// The asset register and the CGT worksheet are on tabs of their own. Each tab's table shows the
// asset's rows, its headings fit their columns, it is a Tab stop between the event data and the
// print buttons with its editor right after it, and F6 leaves it for the next control, in the
// standard mode and the mode for vision-impaired users alike.
TEST_F(CapitalGainsCalculationWalk, TheRegisterAndWorksheetTabsShowTheirTablesAmongTheTabStops) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  struct TTabCase {
    int tab;
    const char* table;
    int rowsField;
  };
  const TTabCase tabCases[] = {{1, "AssetRegisterXGrid", 1102}, {2, "CGTWorksheetXGrid", 1105}};
  for (const bool visionImpaired : {false, true}) {
    SCOPED_TRACE(visionImpaired ? "vision-impaired mode" : "standard mode");
    VisionImpairedMode = visionImpaired;
    StoreAsset(454, 1, {{710, "Flat"}, {714, "RA"}, {726, "15/05/2003"}, {739, "10/03/2010"}, {742, "420000"}},
               kPropertyElements);
    ShowSection6(2039);
    Show(2040);
    ASSERT_EQ(CurrentScreenNo, 2040) << Said();
    TChildForm* screen = FrameWnd->CurrentScreen();
    auto* tabs = screen->findChild<QTabBar*>(QStringLiteral("CGTTabControl"));
    ASSERT_NE(tabs, nullptr);
    for (const TTabCase& c : tabCases) {
      SCOPED_TRACE(c.table);
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.tab).center());
      Settle();
      auto* table = screen->findChild<TXGrid*>(QLatin1String(c.table));
      ASSERT_TRUE(table && table->isVisible());
      const QStringList* rows = GetFieldLst(c.rowsField);
      ASSERT_TRUE(rows && !rows->isEmpty());
      for (int i = 0; i < rows->size(); ++i)
        EXPECT_EQ(table->Cells(i % table->ColCount(), 1 + i / table->ColCount()), rows->at(i)) << i;
      QHeaderView* header = table->horizontalHeader();
      const QFontMetrics fm(header->font());
      for (int col = 0; col < table->ColCount(); ++col) {
        const QStringList lines = table->Cells(col, 0).split(QLatin1Char('\r'));
        for (const QString& line : lines)
          EXPECT_LE(fm.horizontalAdvance(line) + 8 + (table->Column(col).Sortable ? 14 : 0), header->sectionSize(col))
              << line.toStdString();
        EXPECT_LE(static_cast<int>(lines.size()) * fm.lineSpacing(), header->height() - 4);
      }
      // The Tab stops shown, in Tab order from the tabs.
      QList<QWidget*> stops;
      for (QWidget* w = tabs->nextInFocusChain(); w && w != tabs; w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
          stops << w;
      const auto at = [&stops](qsizetype i) {
        return i >= 0 && i < stops.size() ? stops[i]->objectName() : QStringLiteral("(none)");
      };
      const qsizetype i = stops.indexOf(table);
      ASSERT_GE(i, 0);
      EXPECT_EQ(stops.count(table), 1);
      EXPECT_EQ(stops.count(table->Editor()), 1);
      // The mode for vision-impaired users orders the screen's own controls by where they stood
      // when the screen was shown; the table's editor keeps its place.
      if (!visionImpaired) {
        EXPECT_EQ(at(i - 1), QStringLiteral("AdjCostBaseEdit3"));
        EXPECT_EQ(stops.value(i + 1), table->Editor());
        EXPECT_EQ(at(i + 2), QStringLiteral("PrintCGTWshtBtn"));
      }
      qsizetype next = i + 1;
      while (next < stops.size() && table->isAncestorOf(stops[next])) ++next;
      // F6 leaves the table for the next control.
      form->activateWindow();
      table->setFocus();
      Settle();
      QWidget* inTable = QApplication::focusWidget();
      ASSERT_TRUE(inTable == table || table->isAncestorOf(inTable));
      QTest::keyClick(inTable, Qt::Key_F6);
      Settle();
      ASSERT_LT(next, stops.size());
      EXPECT_EQ(QApplication::focusWidget(), stops[next]) << at(next).toStdString();
    }
    Show(2039);
  }
  VisionImpairedMode = false;
}

}  // namespace
