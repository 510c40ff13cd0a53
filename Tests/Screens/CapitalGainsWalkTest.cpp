// Item 18, capital gains, as a user walks it in the program's real window: the event question,
// the method, the event selection, the losses of earlier years, a parcel of shares and an other
// asset through the screens built so far, the choice table's place, the summary and the closing
// screens on to item 19; saved and opened again. And every route off the item's screens (Next,
// Back, the navigator, File > Save, the close box) stores the same.

#include "CapitalGains/CGTScreens.h"
#include "FieldTests.h"
#include "MainForm.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>

using namespace walk;

namespace {

class CapitalGainsWalk : public TWalkTest {
 protected:
  static QStringList List(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }
  // Next through the asset's screens, left as they are, up to the screen named.
  static void NextUntil(int screen) {
    for (int guard = 0; guard < 12 && CurrentScreenNo != screen; ++guard) {
      Messages().Clear();
      Next();
      ASSERT_TRUE(Messages().Texts().isEmpty()) << CurrentScreenNo << " " << Said();
    }
    ASSERT_EQ(CurrentScreenNo, screen) << Said();
  }
};

TEST_F(CapitalGainsWalk, TheCalculatedMethodIsWalkedFromTheQuestionToTheNextItem) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Taxpayer();
  Show(1401);
  Show(2001);
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_01")) << Said();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_83")) << Said();
  EXPECT_EQ(FrameWnd->TitleLabel->text(), QStringLiteral("18 – Income – Capital gains"));
  Click(Named<QRadioButton>("rBtnMethod2"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQCGTEventSelection")) << Said();
  for (const char* event : {"ceOtherAssets", "ceUnappliedLosses", "ceShares"}) Click(Named<QCheckBox>(event));
  Next();

  // Unapplied losses of earlier years.
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_56")) << Said();
  TypeOver("CostsEdit", QStringLiteral("2500"));
  Next();

  // A parcel of shares, on through the screens of the asset that are not built yet.
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_08")) << Said();
  TypeOver("DescEdit", QStringLiteral("Telco"));
  ChooseType(QStringLiteral("SN"));
  TypeOver("DateofAcqEdit", QStringLiteral("01/02/2003"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 2011) << Said();
  ASSERT_NO_FATAL_FAILURE(NextUntil(2017));
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_40"));
  No();

  // An other asset: written into the CGT asset register when its entry screen is left.
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_NotMentioned")) << Said();
  TypeOver("DescEdit", QStringLiteral("Licence"));
  ChooseType(QStringLiteral("G"));
  TypeOver("DateofAcqEdit", QStringLiteral("05/05/2005"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 2067) << Said();
  EXPECT_EQ(GetWorksheetCount(456), 1);
  ASSERT_NO_FATAL_FAILURE(NextUntil(2071));
  No();

  // The choice table has nothing to choose and passes itself by: the summary, the schedule, item 19.
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_Summary")) << Said();
  Next();
  // No gain deferred, no active asset, no rollover: the schedule follows.
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_67")) << Said();
  Next();
  ASSERT_EQ(CurrentScreenNo, 2201) << Said();
  EXPECT_FALSE(CGTMode);
  EXPECT_FALSE(FieldChecked(2668));
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << UnexpectedMessages().join(QStringLiteral(" | ")).toStdString();

  // What the item holds, saved and opened again.
  EXPECT_EQ(List(2611), (QStringList{"ceUnappliedLosses", "ceShares", "ceOtherAssets"}));
  EXPECT_EQ(List(2618), (QStringList{"ceUnappliedLosses", "ceShares", "ceOtherAssets"}));
  EXPECT_EQ(GetFieldStr(2624), QStringLiteral("E"));
  EXPECT_EQ(GetFieldVal(921), 2500);
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 710), QStringLiteral("Telco"));
  EXPECT_EQ(GetWorksheetFieldStr(1869, 0, 714), QStringLiteral("G "));
  EXPECT_TRUE(FieldChecked(170));
  const QString fileName = home.filePath(QStringLiteral("cgt.tax"));
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Open(fileName));
  EXPECT_EQ(List(2611), (QStringList{"ceUnappliedLosses", "ceShares", "ceOtherAssets"}));
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 726), QStringLiteral("01/02/2003"));
  EXPECT_EQ(GetWorksheetCount(456), 1);
  EXPECT_EQ(GetFieldVal(921), 2500);
}

// ---- every route off a screen stores the same ----------------------------------------------------

enum class TRoute { Next, Back, Navigator, Save, CloseBox };

TEST_F(CapitalGainsWalk, EveryRouteOffTheLossesAndAnAssetStoresTheSame) {
  int saves = 0;
  for (TRoute route : {TRoute::Next, TRoute::Back, TRoute::Navigator, TRoute::Save, TRoute::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(route));
    // The asset screens show the kind's pick list in place of the navigator: choosing its new
    // worksheet entry leaves the asset shown.
    const auto leave = [&](int here) {
      Messages().Clear();
      switch (route) {
        case TRoute::Next: Next(); break;
        case TRoute::Back: Click(FrameWnd->BtnPrev); break;
        case TRoute::Navigator:
          if (FrameWnd->ActionPanel->isVisible()) {
            QListWidget* list = FrameWnd->lstPickList;
            list->setCurrentRow(list->count() - 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->currentItem()).center());
            Settle();
            return;
          }
          ChooseInNavigator(2125);
          break;
        case TRoute::Save: {
          // The save is offered where no pick list is shown; it goes through and stays.
          QAction* saveAs = form->FindMenuAction(QStringLiteral("saveas"));
          ASSERT_NE(saveAs, nullptr);
          if (FrameWnd->ActionPanel->isVisible()) {
            EXPECT_FALSE(saveAs->isEnabled());
            return;
          }
          const QString fileName = home.filePath(QStringLiteral("route%1.tax").arg(++saves));
          SaveAs(fileName);
          EXPECT_TRUE(QFileInfo::exists(fileName)) << Said();
          EXPECT_EQ(Position(), here);
          EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
          return;
        }
        case TRoute::CloseBox:
          // The window is not closed on the item's screens: the user is told to finish them.
          form->close();
          Settle();
          ASSERT_FALSE(UnexpectedMessages().isEmpty());
          EXPECT_EQ(UnexpectedMessages().first(), QStringLiteral("You must complete this section before saving."));
          EXPECT_EQ(Position(), here);
          EXPECT_TRUE(form->isVisible());
          return;
      }
      EXPECT_NE(Position(), here) << Said();
      EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
    };
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Taxpayer();
    SetFieldLst(2611, QStringList{"ceUnappliedLosses", "ceRealEstate"});
    Show(2125);
    Next();
    ASSERT_EQ(Shown(), QStringLiteral("TQCGT_56")) << Said();
    TypeOver("ProceedsEdit", QStringLiteral("0"));
    TypeOver("CostsEdit", QStringLiteral("700"));
    leave(2005);
    EXPECT_TRUE(FieldEmpty(920));  // a zero is not kept
    EXPECT_EQ(GetFieldVal(921), 700);

    // A real estate asset on its entry screen.
    Show(2035);
    ASSERT_EQ(Shown(), QStringLiteral("TQCGT_RealEstate")) << Said();
    TypeOver("DescEdit", QStringLiteral("Flat"));
    ChooseType(QStringLiteral("RN"));
    TypeOver("DateofAcqEdit", QStringLiteral("03/03/2003"));
    leave(2035);
    if (route == TRoute::Save || route == TRoute::CloseBox) {
      // Still on the screen with what was typed; leaving it now stores the asset.
      EXPECT_EQ(Named<TTaxEdit>("DescEdit")->text(), QStringLiteral("Flat"));
      Next();
    }
    ASSERT_EQ(GetWorksheetCount(454), 1) << Said();
    EXPECT_EQ(GetWorksheetFieldStr(454, 0, 710), QStringLiteral("Flat"));
    EXPECT_EQ(GetWorksheetFieldStr(454, 0, 714), QStringLiteral("RN"));
    EXPECT_EQ(GetWorksheetFieldStr(454, 0, 726), QStringLiteral("03/03/2003"));
  }
}

TEST_F(CapitalGainsWalk, EveryRouteOffTheMethodAndTheSelectionStoresTheSame) {
  int saves = 0;
  for (TRoute route : {TRoute::Next, TRoute::Back, TRoute::Navigator, TRoute::Save, TRoute::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(route));
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Taxpayer();
    Show(1401);
    Show(2001);
    Yes();
    ASSERT_EQ(Shown(), QStringLiteral("TQCGT_83")) << Said();
    Click(Named<QRadioButton>("rBtnMethod2"));
    Messages().Clear();
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Back:
      case TRoute::Navigator:  // the method screen shows no navigator: Back is the other way off it
        Click(FrameWnd->BtnPrev);
        break;
      case TRoute::Save: SaveAs(home.filePath(QStringLiteral("method%1.tax").arg(++saves))); break;
      case TRoute::CloseBox:
        form->close();
        Settle();
        break;
    }
    EXPECT_EQ(GetFieldStr(2624), QStringLiteral("E")) << Said();
    Show(2125);
    ASSERT_EQ(Shown(), QStringLiteral("TQCGTEventSelection")) << Said();
    Click(Named<QCheckBox>("ceRealEstate"));
    Click(Named<QCheckBox>("ceShares"));
    Messages().Clear();
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Back: Click(FrameWnd->BtnPrev); break;
      case TRoute::Navigator: ChooseInNavigator(2005); break;
      case TRoute::Save: {
        const QString fileName = home.filePath(QStringLiteral("selection%1.tax").arg(++saves));
        SaveAs(fileName);
        EXPECT_TRUE(QFileInfo::exists(fileName)) << Said();
        break;
      }
      case TRoute::CloseBox:
        form->close();
        Settle();
        EXPECT_TRUE(form->isVisible());
        break;
    }
    EXPECT_EQ(List(2611), (QStringList{"ceShares", "ceRealEstate"})) << Said();
    if (route == TRoute::Next) {
      EXPECT_EQ(CurrentScreenNo, 2009);
    }
  }
}

}  // namespace
