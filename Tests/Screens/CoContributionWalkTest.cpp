// Item A3, the super co-contribution, as a user walks it in the program's real window: a joint
// income group, the solely earned amounts and a partnership of item 13, typed into the screens'
// own edits, Next from screen to screen, the summary's totals onto the return; saved, opened again
// in a fresh window with the same amounts and the same estimate. Then the screens left by every
// route store the same, and the faults of the screens' checks stay mended.

#include "CalcFields.h"
#include "CoContributionIncomeTests.h"
#include "PrefilledGrids.h"
#include "WalkTestSupport.h"

#include <QPushButton>
#include <QRadioButton>

using namespace walk;

namespace {

class CoContributionWalk : public TWalkTest {
 protected:
  // Born in 1970, with interest of 1,000 and interest deductions of 100 (items 10 and D7) and
  // 5,000 of non-primary production distribution from a partnership at item 13.
  static void Taxpayer() {
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1970"));
    SetFieldChecked(2);
    SetFieldChecked(860);
    SetFieldLst(409, QStringList{"Bank", "1000", "", "", "", "", "", "", "", "", ""});
    SetFieldLst(830, QStringList{"Account fees", "100"});
    SetFieldVal(89, 100);
    QStringList partnership{"Smith Partners", "0", "5000"};
    while (partnership.size() < 16) partnership << QString();
    SetFieldLst(894, partnership);
    SetFieldVal(151, 5000);
    SetFieldVal(96, 5900);
  }
  static TTaxEdit* Named(const char* name) {
    return FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QLatin1String(name));
  }
  static void TypeNamed(const char* name, const QString& text) {
    TTaxEdit* e = Named(name);
    ASSERT_NE(e, nullptr) << name;
    ASSERT_TRUE(e->isEnabled() && !e->isReadOnly()) << name;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  // The estimate as the frame works it out.
  static std::vector<double> Estimate() {
    const TFrameServices s = FrameServices();
    if (s.recalcDerivedFields) s.recalcDerivedFields();
    if (s.calcTaxEstimate) s.calcTaxEstimate();
    return {GetFieldVal(695, true), GetFieldVal(671, true), GetFieldVal(2828, true)};
  }
};

TEST_F(CoContributionWalk, TheWorksheetsAreWalkedByNextSavedAndReopenedWithTheSameAmounts) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Taxpayer();
  Show(7801);
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_02")) << Said();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_03")) << Said();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_04")) << Said();
  Next();
  Yes();  // a joint income group

  // ---- 7805 and 7806: the family's joint account earned 400 of the interest, with 40 of fees.
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_06")) << Said();
  EXPECT_EQ(Named("TaxEdit1")->text(), QStringLiteral("1000.00"));
  TypeNamed("TaxEdit8", QStringLiteral("Family account"));
  TypeNamed("TaxEdit2", QStringLiteral("400"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_07")) << Said();
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Family account"));
  TypeNamed("TaxEdit2", QStringLiteral("40"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_08")) << Said();
  No();
  Next();

  // ---- 7809 and 7810: none of the rest came from employment or a business.
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_10")) << Said();
  TypeNamed("TaxEdit2", QStringLiteral("0"));
  QTest::keyClick(Named("TaxEdit2"), Qt::Key_Tab);
  EXPECT_EQ(Named("TaxEdit3")->text(), QStringLiteral("600.00"));  // 1,000 less 400 less 0
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_11")) << Said();
  TypeNamed("edBusinessInterest", QStringLiteral("0"));
  QTest::keyClick(Named("edBusinessInterest"), Qt::Key_Tab);
  EXPECT_EQ(Named("edInvestmentInterest")->text(), QStringLiteral("60"));  // 100 less 40 less 0
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_12")) << Said();
  Next();

  // ---- 7812 to 7815: the partnership of item 13 carries on a business; 200 of its deductions.
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_13")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_14")) << Said();
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Smith Partners"));
  TypeNamed("edForeignIncome", QStringLiteral("0"));
  Click(FrameWnd->CurrentScreen()->findChild<QRadioButton*>(QStringLiteral("rbBusinessIncome")));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_15")) << Said();
  TypeNamed("edPortionLandcare", QStringLiteral("0"));
  TypeNamed("edPortionOther", QStringLiteral("0"));
  TypeNamed("edPortionD16", QStringLiteral("200"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_16")) << Said();
  ASSERT_TRUE(FrameWnd->BtnNo->isEnabled());  // the partnership's worksheet was shown
  No();

  // ---- 7816 and 7818: no adjustments; the summary.
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_17")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_19")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_21")) << Said();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
  // Worked by hand. The group: 400 of interest less 40 of deductions, all of it not from
  // employment or business. Solely earned: nothing from employment (entered as 0), 600 of interest
  // that is not. The partnership: all 5,000 business income, 200 of business deductions.
  // Total income 360 + 0 + 600 + 5,000; eligible income 0 + 0 + 0 + 5,000; deductions 200.
  EXPECT_EQ(GetFieldStr(2677), QStringLiteral("5960"));
  EXPECT_EQ(GetFieldStr(2678), QStringLiteral("5000"));
  EXPECT_EQ(GetFieldVal(2842), 5000);
  EXPECT_EQ(GetFieldStr(2679), QStringLiteral("200"));
  EXPECT_TRUE(GetFieldStr(2761).isEmpty());
  Next();
  ASSERT_EQ(Position(), 7201) << Said();
  const std::vector<double> estimate = Estimate();
  EXPECT_EQ(estimate[2], 1.0);  // the co-contribution is claimed: the summary holds rows
  EXPECT_FALSE(SCCReturnAmountsChanged());
  EXPECT_FALSE(SCCWorksheetsExceedReturnAmounts());

  // ---- Save As, close, open again in a fresh window.
  const QString fileName = home.filePath(QStringLiteral("cocontribution.tax"));
  Messages().Clear();
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Open(fileName));
  EXPECT_EQ(GetFieldStr(2677), QStringLiteral("5960"));
  EXPECT_EQ(GetFieldStr(2678), QStringLiteral("5000"));
  EXPECT_EQ(GetFieldStr(2679), QStringLiteral("200"));
  EXPECT_EQ(GetWorksheetCount(2023), 1);
  EXPECT_EQ(GetWorksheetCount(2064), 1);
  EXPECT_EQ(GetWorksheetValue(2064, 0, 724), QVariant(200.0));
  EXPECT_EQ(Estimate(), estimate);
  EXPECT_FALSE(SCCReturnAmountsChanged());
}

// ---- every route off a screen stores the same ------------------------------------------------------

using TRoute = TLeaveRoute;

class CoContributionRoutes : public CoContributionWalk {
 protected:
  // Leaves the shown screen by the route; false when the route was refused (the screen stays).
  void Leave(TRoute route, int saves) {
    Messages().Clear();
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Back: Click(FrameWnd->BtnPrev); break;
      case TRoute::Navigator:
        FrameWnd->SelectItem(7201);
        Settle();
        break;
      case TRoute::SaveAs: SaveAs(home.filePath(QStringLiteral("route%1.tax").arg(saves))); break;
      case TRoute::Close:
        Messages().answers = {mrCancel};  // the close stops at the save question: what it stored stays
        form->close();
        Settle();
        break;
    }
  }
};

// The solely earned screen has no Back button; the other adjustments have one.
TEST_F(CoContributionRoutes, TheSolelyEarnedAmountsAndTheAdjustmentsStoreTheSameWhateverTheRoute) {
  int saves = 0;
  for (TRoute route : {TRoute::Next, TRoute::Back, TRoute::Navigator, TRoute::SaveAs, TRoute::Close}) {
    SCOPED_TRACE(RouteName(route));
    if (route != TRoute::Back) {
      CloseWindow();
      FreshProgramState();
      ASSERT_NO_FATAL_FAILURE(StartProgram());
      Taxpayer();
      Show(7809);
      ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_10")) << Said();
      TypeNamed("TaxEdit2", QStringLiteral("250"));
      Leave(route, ++saves);
      EXPECT_TRUE(UnexpectedMessages().isEmpty() || route == TRoute::Close) << Said();
      EXPECT_EQ(GetFieldVal(2776), 250);
      EXPECT_EQ(GetFieldVal(2783), 750);  // the rest of the interest, however the screen is left
      if (route == TRoute::SaveAs) {
        EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("route%1.tax").arg(saves))));
      }
    }

    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Taxpayer();
    Show(7818);
    Yes();
    ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_20")) << Said();
    TypeRow(1, {QStringLiteral("120"), QStringLiteral("30"), QStringLiteral("0")});
    Leave(route, ++saves);
    EXPECT_EQ(GetFieldStr(2818), QStringLiteral("120"));
    EXPECT_EQ(GetFieldStr(2822), QStringLiteral("30"));
    EXPECT_EQ(GetFieldStr(2823), QStringLiteral("0"));
  }
}

// A joint income group being typed is stored alike by Next, the navigator and the close box; a
// save is refused while it is open, losing nothing.
TEST_F(CoContributionRoutes, AJointIncomeGroupStoresTheSameWhateverTheRoute) {
  int saves = 0;
  for (TRoute route : {TRoute::Next, TRoute::Navigator, TRoute::SaveAs, TRoute::Close}) {
    SCOPED_TRACE(RouteName(route));
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Taxpayer();
    Show(7804);
    Yes();
    ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_06")) << Said();
    TypeNamed("TaxEdit8", QStringLiteral("Family account"));
    TypeNamed("TaxEdit2", QStringLiteral("400"));
    Leave(route, ++saves);
    if (route == TRoute::SaveAs) {
      EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("You must complete this section before saving.")});
      EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("route%1.tax").arg(saves))));
      EXPECT_EQ(Named("TaxEdit2")->text(), QStringLiteral("400"));
      Next();  // what was typed is still there to go on with
    }
    ASSERT_EQ(GetWorksheetCount(2023), 1);
    EXPECT_EQ(GetWorksheetFieldStr(2023, 0, 710), QStringLiteral("Family account"));
    EXPECT_EQ(GetWorksheetFieldVal(2023, 0, 711), 400);
  }
}

// ---- the faults of the screens' checks stay mended ---------------------------------------------------

// The "Joint income group worksheets" button refused for a missing amount once left the screen
// without its check, so that a save went through with the screen unchecked.
TEST_F(CoContributionRoutes, ASaveAfterARefusedGroupsButtonStillChecksTheScreen) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Taxpayer();
  SelectWorksheet(2023, 1);
  SetFieldStr(710, QStringLiteral("Family account"));
  SetFieldVal(711, 400);
  StoreWorksheet(2023, 1);
  Show(7810);
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_11")) << Said();
  Messages().Clear();
  Click(FrameWnd->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("Button1")));
  EXPECT_EQ(Messages().Texts(), QStringList{GetDeductionAmountsMessage()});
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperCoContribution_11"));
  const QString fileName = home.filePath(QStringLiteral("unchecked.tax"));
  Messages().Clear();
  SaveAs(fileName);
  EXPECT_EQ(Messages().Texts(), QStringList{GetDeductionAmountsMessage()});
  EXPECT_FALSE(QFileInfo::exists(fileName));
}

}  // namespace
