// Item 18, capital gains, typed by a user in the program's real window from its first question: a
// parcel of shares with a capital return and a property whose cost base was worked out before,
// each through every screen of its run (registration, cost base, costs incurred, non-assessable
// payments, the event and its proceeds, section 6) to its calculation screen, whose figures are
// worked by hand below; Back and the navigator come back to the same asset, and the figures are
// the same after the return is saved and opened again.
//
// The index numbers: the July-September quarter of 1998 has 121.3; every date from July 1999 on
// has 123.4.

#include "CapitalGains/CGTScreens.h"
#include "FieldTests.h"
#include "MainForm.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

class CapitalGainsAssetWalk : public walk::TWalkTest {
 protected:
  static void Tick(const char* name) { walk::Click(Named<QAbstractButton>(name)); }
  // The program started on a resident's return and shown the capital gains question.
  void StartAtCapitalGains() {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1964"));
    SetFieldChecked(2);
    Show(1401);
    Show(2001);
  }
  // Registers an asset on its kind's entry screen as a user does.
  static void Register(const QString& description, const QString& type, const QString& acquired) {
    TypeOver("DescEdit", description);
    auto* list = Named<QComboBox>("TypeTextComboBox");
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClicks(list, type);
    TypeOver("DateofAcqEdit", acquired);
  }
  // One cost element typed into a row: the element chosen from its list by its code, then the
  // date incurred, the description and the amount.
  static void TypeElement(int row, const QString& code, const QString& incurred, const QString& description,
                          const QString& amount) {
    ASSERT_NO_FATAL_FAILURE(ChooseElement(row, code));
    auto* grid = Named<TXGrid>("Table");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->Cells(0, row).startsWith(code + QStringLiteral(" "))) << grid->Cells(0, row).toStdString();
    walk::TypeCell(1, row, incurred);
    walk::TypeCell(3, row, description);
    walk::TypeCell(4, row, amount);
  }
  // Next, with nothing said, on to the screen named.
  static void NextTo(int screen) {
    Messages().Clear();
    walk::Next();
    ASSERT_EQ(CurrentScreenNo, screen) << Said();
    ASSERT_TRUE(UnexpectedMessages().isEmpty()) << Said();
  }
  static double Shown(const char* edit) {
    auto* e = Named<TTaxEdit>(edit);
    EXPECT_NE(e, nullptr) << edit;
    return e ? e->NumValue() : -1;
  }
  static QString ShownName() {
    if (auto* label = Named<QLabel>("DescLabel")) return label->text().trimmed();
    if (auto* label = Named<TTextLbl>("DescLabel")) return label->GetPlainText().trimmed();
    if (auto* label = Named<TTextLbl>("AssetNameLbl")) return label->GetPlainText().trimmed();
    return {};
  }
  static void ExpectFigures(const std::vector<std::pair<const char*, double>>& figures) {
    for (const auto& [edit, value] : figures) EXPECT_DOUBLE_EQ(Shown(edit), value) << edit;
  }
  // Picks a stored asset from the kind's worksheet pick list on its entry screen.
  static void PickAsset(int index) {
    QListWidget* list = FrameWnd->lstPickList;
    ASSERT_TRUE(list && list->isVisible());
    ASSERT_GT(list->count(), index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
    Settle();
  }
};

// The shares: bought 20/07/1998 for 10,000 with 200 of brokerage; a capital return of 1,000 on
// 15/03/2005; sold 30/06/2010 for 16,000 with 150 of selling brokerage.
//  The payment, replayed (section 7): the costs up to the payment, indexed to the payment's
//  quarter: factor 123.4 / 121.3 = 1.0173, 1.017; indexed 10,170 + round(203.4) = 10,373;
//  non-indexed and reduced 10,200. Less the payment: 9,373 indexed, 9,200 non-indexed and
//  reduced, dated 15/03/2005; no excess, so no gain from the payment.
//  The calculation: the bases carried from 15/03/2005 (factor 123.4 / 123.4 = 1) and the selling
//  brokerage after them: indexed cost base 9,373 + 150 = 9,523, non-indexed 9,200 + 150 = 9,350.
//  Held for eleven years: indexed gain 16,000 - 9,523 = 6,477, discount gain 16,000 - 9,350 =
//  6,650; no other gain (both methods open), no loss.
const std::vector<std::pair<const char*, double>> kShareFigures = {{"ProceedsIndGainEdit", 16000},
                                                                   {"CostbaseIndGainEdit", 9523},
                                                                   {"IndGainEdit", 6477},
                                                                   {"ProceedsDisGainEdit", 16000},
                                                                   {"CostbaseDisGainEdit", 9350},
                                                                   {"DisGainEdit", 6650},
                                                                   {"OthGainEdit", 0},
                                                                   {"LossEdit", 0}};
const std::vector<std::pair<const char*, double>> kShareReplay = {{"DisCostBaseEdt", 9200}, {"IndCostBaseEdt", 9373},
                                                                  {"RedCostBaseEdt", 9200}, {"DisCapGainEdt", 0},
                                                                  {"IndCapGainEdt", 0},     {"OthCapGainEdt", 0}};

// The property: bought 15/05/2003; its cost base worked out as at 01/07/2004 (non-indexed 360,000,
// reduced 355,000, no indexed one); a new kitchen of 15,000 (element 4) on 10/10/2006, council rates
// of 4,000 (3A, costs of owning: not in the reduced cost base) on 01/07/2007; sold 10/03/2010 for
// 420,000 with 8,000 of agent's commission (2B).
//  Cost base 360,000 + 15,000 + 4,000 + 8,000 = 387,000; reduced cost base 355,000 + 15,000 + 8,000
//  = 378,000. No indexation (none entered, and bought after 1999): discount gain 420,000 - 387,000
//  = 33,000; the indexed and other gains are not shown; no loss (378,000 < 420,000).
const std::vector<std::pair<const char*, double>> kPropertyFigures = {{"ProceedsDisGainEdit", 420000},
                                                                      {"CostbaseDisGainEdit", 387000},
                                                                      {"DisGainEdit", 33000},
                                                                      {"IndGainEdit", 0},
                                                                      {"OthGainEdit", 0},
                                                                      {"LossEdit", 0}};

// The answer on non-assessable payments is stored by Back as by Next.
TEST_F(CapitalGainsAssetWalk, BackStoresTheSharesPaymentsAnswer) {
  ASSERT_NO_FATAL_FAILURE(StartAtCapitalGains());
  walk::Yes();
  Tick("rBtnMethod2");
  walk::Next();
  Tick("ceShares");
  ASSERT_NO_FATAL_FAILURE(NextTo(2009));
  ASSERT_NO_FATAL_FAILURE(Register(QStringLiteral("Telco"), QStringLiteral("SN"), QStringLiteral("20/07/1998")));
  Tick("rbtnYes");
  walk::Click(FrameWnd->BtnPrev);
  EXPECT_NE(CurrentScreenNo, 2009) << Said();
  EXPECT_EQ(GetFieldStr(2612), QStringLiteral("Y"));
}

TEST_F(CapitalGainsAssetWalk, SharesAndAPropertyAreTypedFromTheFirstQuestionToTheirCalculations) {
  ASSERT_NO_FATAL_FAILURE(StartAtCapitalGains());
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_01")) << Said();
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_83")) << Said();
  Tick("rBtnMethod2");
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGTEventSelection")) << Said();
  Tick("ceShares");
  Tick("ceRealEstate");
  ASSERT_NO_FATAL_FAILURE(NextTo(2009));

  // ---- the shares
  ASSERT_NO_FATAL_FAILURE(Register(QStringLiteral("Telco"), QStringLiteral("SN"), QStringLiteral("20/07/1998")));
  Tick("rbtnYes");  // non-assessable payments received
  ASSERT_NO_FATAL_FAILURE(NextTo(2011));
  EXPECT_TRUE(ShownName().endsWith(QStringLiteral("Telco"))) << ShownName().toStdString();
  ASSERT_NO_FATAL_FAILURE(TypeElement(1, QStringLiteral("1"), QStringLiteral("20/07/1998"),
                                      QStringLiteral("Telco shares"), QStringLiteral("10000")));
  ASSERT_NO_FATAL_FAILURE(TypeElement(2, QStringLiteral("2A"), QStringLiteral("20/07/1998"),
                                      QStringLiteral("Brokerage"), QStringLiteral("200")));
  ASSERT_NO_FATAL_FAILURE(TypeElement(3, QStringLiteral("2B"), QStringLiteral("30/06/2010"),
                                      QStringLiteral("Selling brokerage"), QStringLiteral("150")));
  ASSERT_NO_FATAL_FAILURE(NextTo(2012));
  walk::TypeCell(0, 1, QStringLiteral("15/03/2005"));
  walk::TypeCell(2, 1, QStringLiteral("Return of capital"));
  walk::TypeCell(3, 1, QStringLiteral("1000"));
  ASSERT_NO_FATAL_FAILURE(NextTo(2013));
  TypeOver("DateofCGTEventEdit", QStringLiteral("30/06/2010"));
  TypeOver("CapitalProceedsEdit", QStringLiteral("16000"));
  ASSERT_NO_FATAL_FAILURE(NextTo(2014));
  Tick("Q2NoCheckBox");
  ASSERT_NO_FATAL_FAILURE(NextTo(2015));
  EXPECT_EQ(Named<QLineEdit>("DateCostBaseEdt")->text(), QStringLiteral("15/03/2005"));
  ExpectFigures(kShareReplay);
  ASSERT_NO_FATAL_FAILURE(NextTo(2016));
  EXPECT_EQ(ShownName(), QStringLiteral("Telco"));
  ExpectFigures(kShareFigures);

  // Back goes over the shares' screens, each showing them; Next comes back to the same figures.
  for (int screen : {2015, 2014, 2013, 2012, 2011}) {
    walk::Click(FrameWnd->BtnPrev);
    ASSERT_EQ(CurrentScreenNo, screen) << Said();
    EXPECT_TRUE(ShownName().endsWith(QStringLiteral("Telco"))) << screen << " " << ShownName().toStdString();
  }
  for (int screen : {2012, 2013, 2014, 2015, 2016}) ASSERT_NO_FATAL_FAILURE(NextTo(screen));
  EXPECT_EQ(ShownName(), QStringLiteral("Telco"));
  ExpectFigures(kShareFigures);
  ASSERT_NO_FATAL_FAILURE(NextTo(2017));
  EXPECT_EQ(GetWorksheetCount(451), 1);
  walk::No();

  // ---- the property
  ASSERT_EQ(CurrentScreenNo, 2035) << Said();
  ASSERT_NO_FATAL_FAILURE(Register(QStringLiteral("Flat"), QStringLiteral("RN"), QStringLiteral("15/05/2003")));
  Tick("chkCostBase");  // its cost base was worked out before
  ASSERT_NO_FATAL_FAILURE(NextTo(2036));
  TypeOver("EffectiveDateEdit", QStringLiteral("01/07/2004"));
  TypeOver("AssetDisCostBaseEdit", QStringLiteral("360000"));
  TypeOver("AssetRedCostBaseEdit", QStringLiteral("355000"));
  ASSERT_NO_FATAL_FAILURE(NextTo(2037));
  ASSERT_NO_FATAL_FAILURE(TypeElement(1, QStringLiteral("4"), QStringLiteral("10/10/2006"), QStringLiteral("Kitchen"),
                                      QStringLiteral("15000")));
  ASSERT_NO_FATAL_FAILURE(TypeElement(2, QStringLiteral("3A"), QStringLiteral("01/07/2007"),
                                      QStringLiteral("Council rates"), QStringLiteral("4000")));
  ASSERT_NO_FATAL_FAILURE(TypeElement(3, QStringLiteral("2B"), QStringLiteral("10/03/2010"),
                                      QStringLiteral("Agent's commission"), QStringLiteral("8000")));
  ASSERT_NO_FATAL_FAILURE(NextTo(2038));
  TypeOver("DateofCGTEventEdit", QStringLiteral("10/03/2010"));
  TypeOver("CapitalProceedsEdit", QStringLiteral("420000"));
  ASSERT_NO_FATAL_FAILURE(NextTo(2039));
  Tick("Q2NoCheckBox");
  ASSERT_NO_FATAL_FAILURE(NextTo(2040));
  EXPECT_EQ(ShownName(), QStringLiteral("Flat"));
  ExpectFigures(kPropertyFigures);

  // The navigator leaves for the property's entry screen, which shows the same property; Next
  // goes on with it.
  ASSERT_NO_FATAL_FAILURE(walk::ChooseInNavigator(2035));
  ASSERT_EQ(CurrentScreenNo, 2035) << Said();
  EXPECT_EQ(Named<TTaxEdit>("DescEdit")->text(), QStringLiteral("Flat"));
  EXPECT_EQ(GetWorksheetCount(454), 1);
  for (int screen : {2036, 2037, 2038, 2039, 2040}) ASSERT_NO_FATAL_FAILURE(NextTo(screen));
  EXPECT_EQ(ShownName(), QStringLiteral("Flat"));
  ExpectFigures(kPropertyFigures);
  // And to the shares' entry screen: the shares are picked from its list and walked to their figures.
  ASSERT_NO_FATAL_FAILURE(walk::ChooseInNavigator(2009));
  ASSERT_EQ(CurrentScreenNo, 2009) << Said();
  if (Named<TTaxEdit>("DescEdit")->text().isEmpty()) {
    ASSERT_NO_FATAL_FAILURE(PickAsset(0));
  }
  EXPECT_EQ(Named<TTaxEdit>("DescEdit")->text(), QStringLiteral("Telco"));
  for (int screen : {2011, 2012, 2013, 2014, 2015, 2016}) ASSERT_NO_FATAL_FAILURE(NextTo(screen));
  EXPECT_EQ(ShownName(), QStringLiteral("Telco"));
  ExpectFigures(kShareFigures);
  EXPECT_EQ(GetWorksheetCount(451), 1);
  EXPECT_EQ(GetWorksheetCount(454), 1);

  // What the assets hold as stored.
  const auto expectStored = [] {
    EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1132), 6477);
    EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1135), 6650);
    EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1153), 9373);
    EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1152), 9200);
    EXPECT_EQ(GetWorksheetFieldStr(451, 0, 1151), QStringLiteral("15/03/2005"));
    EXPECT_EQ(GetWorksheetFieldVal(454, 0, 1135), 33000);
    EXPECT_EQ(GetWorksheetFieldVal(454, 0, 1134), 387000);
    EXPECT_EQ(GetWorksheetFieldStr(454, 0, 710), QStringLiteral("Flat"));
    EXPECT_EQ(GetWorksheetFieldStr(451, 0, 710), QStringLiteral("Telco"));
  };
  ASSERT_NO_FATAL_FAILURE(NextTo(2017));
  expectStored();

  // Saved and opened again: the same figures stored, and worked out the same again.
  const QString fileName = home.filePath(QStringLiteral("assets.tax"));
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Open(fileName));
  expectStored();
  Show(2035);
  ASSERT_EQ(CurrentScreenNo, 2035) << Said();
  ASSERT_NO_FATAL_FAILURE(PickAsset(0));
  EXPECT_EQ(Named<TTaxEdit>("DescEdit")->text(), QStringLiteral("Flat"));
  for (int screen : {2036, 2037, 2038, 2039, 2040}) ASSERT_NO_FATAL_FAILURE(NextTo(screen));
  EXPECT_EQ(ShownName(), QStringLiteral("Flat"));
  ExpectFigures(kPropertyFigures);
  ASSERT_NO_FATAL_FAILURE(NextTo(2041));
  walk::No();
  EXPECT_EQ(walk::Shown(), QStringLiteral("TQCGT_62")) << Said();
  expectStored();
}

}  // namespace
