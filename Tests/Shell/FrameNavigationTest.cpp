// Walking the interview with the kit's test screens of pages 5, 6 and 29.

#include "ScreenKit.h"
#include "ScreenTable.h"
#include "ShellTestSupport.h"
#include "TaxEdit.h"
#include "WorksheetList.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>

TEST_F(FrameTest, TheFirstScreenAfterCreationIsNotRecorded) {
  Jump(502);
  EXPECT_TRUE(ScreenHistory.isEmpty());
  Jump(501);
  EXPECT_EQ(ScreenHistory, QList<int>{501});
}

TEST_F(FrameTest, NextAndBackWalkThePagesAndTheHistory) {
  Jump(601);
  Jump(501);
  ScreenHistory = {501};
  EXPECT_EQ(ShownName(), QStringLiteral("TQ03_03"));
  EXPECT_EQ(status, QStringLiteral("Screen: 501"));
  EXPECT_TRUE(frame->BtnYes->isVisible());
  EXPECT_FALSE(frame->BtnNext->isVisible());
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("1 & 3 – Income – Salary or wages & Employer lump sum payments"));
  Click(frame->BtnYes);  // the Yes hook posts the show-screen message
  EXPECT_EQ(ShownName(), QStringLiteral("TQ03_01"));
  Click(frame->BtnNext);  // an information screen without a hook: next sub-screen
  EXPECT_EQ(ShownName(), QStringLiteral("TQ03_03a"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 504);
  EXPECT_EQ(ScreenHistory, (QList<int>{501, 502, 503, 504}));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ03_03a")) == false);

  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 503);
  EXPECT_EQ(ScreenHistory, (QList<int>{501, 502, 503}));  // Back never extends the history
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 502);
  Click(frame->BtnNext);
  EXPECT_EQ(ScreenHistory, (QList<int>{501, 502, 503}));
}

// Every screen shown takes the white of the client panel through one shared palette: the style
// keeps its drawings (the scroll bars') by palette, so a palette of its own per screen would add
// drawings for every screen shown, kept until the style's cache is full.
TEST_F(FrameTest, ScreensShareOnePaletteOnTheWhitePanel) {
  Jump(501);
  ASSERT_NE(frame->CurrentScreen(), nullptr);
  const qint64 first = frame->CurrentScreen()->palette().cacheKey();
  for (int screen : {502, 601, 501}) {
    Jump(screen);
    ASSERT_NE(frame->CurrentScreen(), nullptr);
    EXPECT_EQ(frame->CurrentScreen()->palette().cacheKey(), first) << screen;
    EXPECT_EQ(frame->CurrentScreen()->palette().color(QPalette::Window), QColor(Qt::white)) << screen;
  }
}

// The frame moves a shown screen's controls into its scroll box. Tab still walks them in the
// order the screen made them, one after another in the window's chain.
TEST_F(FrameTest, TabWalksAShownScreensControlsInTheOrderTheScreenMadeThem) {
  Jump(503);
  TChildForm* screen = frame->CurrentScreen();
  ASSERT_NE(screen, nullptr);
  auto* area = screen->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName), Qt::FindDirectChildrenOnly);
  ASSERT_NE(area, nullptr);
  const QStringList controls{"Field39", "Field38", "Field587", "Field2299"};
  const auto isStop = [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; };
  // The area itself is no stop; in the window's chain the screen's controls follow one another.
  EXPECT_FALSE(isStop(area));
  QWidget* start = screen->findChild<QWidget*>(controls[0]);
  ASSERT_NE(start, nullptr);
  QStringList next{start->objectName()};
  for (QWidget* w = start->nextInFocusChain(); next.size() < controls.size() && w != start; w = w->nextInFocusChain())
    if (isStop(w)) next << w->objectName();
  EXPECT_EQ(next, controls);

  QWidget* first = screen->findChild<QWidget*>(controls[0]);
  ASSERT_NE(first, nullptr);
  first->setFocus();
  QStringList tabbed{QApplication::focusWidget()->objectName()};
  for (int i = 1; i < controls.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    tabbed << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(tabbed, controls);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), controls[2]);
}

// A screen that needs no review makes no review panel; one it shows after it was placed in its
// scroll box bounds the box, above the panel, and gives the room back when it is hidden.
TEST_F(FrameTest, AReviewPanelShownAfterTheScreenBoundsItsScrollBox) {
  Jump(503);
  TChildForm* screen = frame->CurrentScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->ReviewPanel(), nullptr);
  auto* area = screen->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName), Qt::FindDirectChildrenOnly);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->height(), screen->height());
  screen->ShowReviewPanel(true);
  QWidget* panel = screen->ReviewPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(screen->IsReviewPanelVisible());
  EXPECT_EQ(panel->geometry().bottom() + 1, screen->height());
  EXPECT_GT(panel->height(), 0);
  EXPECT_EQ(area->geometry().bottom() + 1, panel->y());
  screen->ShowReviewPanel(false);
  EXPECT_EQ(area->height(), screen->height());
}

TEST_F(FrameTest, NextPastThePageBoundGoesToTheNextPage) {
  Jump(504);
  Click(frame->BtnNext);  // page 5's bound is 4
  EXPECT_EQ(CurrentScreenNo, 601);
  EXPECT_EQ(ShownName(), QStringLiteral("TQ03_10"));
  EXPECT_TRUE(DataModified);  // another page
}

TEST_F(FrameTest, ANumberWithoutClassGivesThePageIndexMessage) {
  Jump(1304);  // no class registered for TQ09_03 here
  EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Page Index 1304 out of range"));
  EXPECT_EQ(frame->CurrentScreen(), nullptr);
  EXPECT_TRUE(ScreenHistory.isEmpty());
  // With no screen shown there is nothing to go back to: the next move starts from the number.
  EXPECT_EQ(CurrentScreenNo, 1304);
}

// Whichever way the user moves to a number with no screen behind it, they stay on the screen
// they were on, whole and working: the same object, position, history, hooks, panels, buttons.
TEST_F(FrameTest, AMoveToANumberWithoutAScreenKeepsTheShownScreenWhole) {
  struct Move {
    const char* how;
    QList<int> history;
    std::function<void()> run;
  };
  const Move moves[] = {
      {"jump", {503, 504}, [this] { Jump(1305); }},
      {"Back", {1305, 504}, [this] { Click(frame->BtnPrev); }},
      {"navigator",
       {503, 504},
       [this] {
         frame->SelectItem(1305);
         Settle();
       }},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.how);
    Jump(503);
    Jump(504);
    ScreenHistory = m.history;
    const QList<int> history = ScreenHistory;
    auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
    screen->Table()->SetCells(0, 1, QStringLiteral("51824753556"));
    screen->Table()->SetCells(1, 1, QStringLiteral("1000"));
    screen->Table()->SetCells(2, 1, QStringLiteral("300"));
    const QString shownStatus = status;
    Messages().Clear();
    m.run();
    EXPECT_EQ(Messages().Texts(), QStringList{"Page Index 1305 out of range"});
    EXPECT_EQ(frame->CurrentScreen(), screen);
    EXPECT_TRUE(frame->ScreenShown());
    EXPECT_EQ(CurrentScreenNo, 504);
    EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 504);
    EXPECT_EQ(ScreenHistory, history);
    EXPECT_EQ(status, shownStatus);
    EXPECT_TRUE(frame->MultiDeletePanel->isVisible());
    EXPECT_TRUE(frame->BtnNext->isVisible());
    EXPECT_TRUE(frame->BtnPrev->isVisible());
    EXPECT_FALSE(frame->MovingBack());
    EXPECT_EQ(screen->Table()->Cells(2, 1), QStringLiteral("300"));
    // The screen's hooks are still registered: its check holds, then Next goes on from 504.
    screen->Table()->SetCells(2, 1, QStringLiteral("5000"));
    Messages().Clear();
    Click(frame->BtnNext);
    EXPECT_EQ(Messages().Texts(), QStringList{"Tax withheld cannot exceed the gross salary."});
    EXPECT_EQ(frame->CurrentScreen(), screen);
    screen->Table()->SetCells(2, 1, QStringLiteral("300"));
    Click(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, 601);
    EXPECT_EQ(ScreenHistory, history + QList<int>{601});
  }
}

TEST_F(FrameTest, AMoveToANumberWithoutAScreenKeepsTheOpenWorksheet) {
  Jump(2901);  // worksheets of kind 1684
  auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  screen->EditFor(710)->setText(QStringLiteral("Fund A"));
  Click(frame->BtnNext);  // 2902 has no screen here
  EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Page Index 2902 out of range"));
  EXPECT_EQ(frame->CurrentScreen(), screen);
  EXPECT_EQ(WorksheetKind, 1684);
  EXPECT_EQ(WorksheetNumber, 1);
  EXPECT_TRUE(frame->ActionPanel->isVisible());
  EXPECT_EQ(screen->EditFor(710)->text(), QStringLiteral("Fund A"));
  EXPECT_TRUE(frame->ScreenIncomplete());  // saving still waits for the worksheet
  Jump(501);
  EXPECT_EQ(GetWorksheetFieldStr(1684, 0, 710), QStringLiteral("Fund A"));
}

TEST_F(FrameTest, NoOnAYesNoScreenDeletesTheItemWhenTheUserAgrees) {
  SetFieldVal(55, 120);
  SetFieldVal(56, 900);
  StandIn({701});
  Jump(601);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(GetFieldVal(56), 900);  // kept
  EXPECT_EQ(CurrentScreenNo, 701);  // moves on in either case
  Jump(601);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_TRUE(FieldEmpty(56));
  EXPECT_TRUE(FieldEmpty(55));
}

TEST_F(FrameTest, ControlsAreLoadedAndSavedByTheirTags) {
  SetFieldStr(39, QStringLiteral("Clerk"));
  SetFieldStr(587, QStringLiteral("02"));
  SetFieldChecked(2299);
  Jump(503);
  auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  EXPECT_EQ(screen->EditFor(39)->text(), QStringLiteral("Clerk"));
  auto* combo = qobject_cast<QComboBox*>(screen->ControlFor(587));
  EXPECT_EQ(combo->currentText(), QStringLiteral("02 Nurse"));
  EXPECT_TRUE(qobject_cast<QCheckBox*>(screen->ControlFor(2299))->isChecked());
  screen->EditFor(39)->setText(QStringLiteral("Teacher aide"));
  combo->setCurrentIndex(2);
  screen->EditFor(38)->SetNumValue(2411);
  DataModified = false;
  Click(frame->BtnNext);
  EXPECT_EQ(GetFieldStr(39), QStringLiteral("Teacher aide"));
  EXPECT_EQ(GetFieldStr(587), QStringLiteral("03"));
  EXPECT_EQ(GetFieldVal(38), 2411);
  // A change made through a screen marks the return modified even before it has a file name.
  EXPECT_TRUE(DataModified);
}

TEST_F(FrameTest, ARefusedCheckKeepsTheScreenAndThePosition) {
  FrameServices().recalcDerivedFields = nullptr;  // the totals as the screen wrote them
  FrameServices().calcTaxEstimate = nullptr;
  Jump(504);
  auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  screen->Table()->SetCells(0, 1, QStringLiteral("51824753556"));
  screen->Table()->SetCells(1, 1, QStringLiteral("1000"));
  screen->Table()->SetCells(2, 1, QStringLiteral("5000"));
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Tax withheld cannot exceed the gross salary."));
  EXPECT_EQ(frame->CurrentScreen(), screen);  // the same screen object
  EXPECT_EQ(CurrentScreenNo, 504);
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 504);
  EXPECT_EQ(screen->Table()->Cells(2, 1), QStringLiteral("5000"));  // still only in the control
  EXPECT_EQ(GetFieldLst(404), nullptr);
  screen->Table()->SetCells(2, 1, QStringLiteral("300"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 601);
  ASSERT_NE(GetFieldLst(404), nullptr);
  EXPECT_EQ(GetFieldLst(404)->mid(0, 3), (QStringList{"51824753556", "1000", "300"}));
  EXPECT_EQ(GetFieldVal(2708), 1000);
  EXPECT_EQ(GetFieldVal(53), 300);
}

TEST_F(FrameTest, JumpsAndTheNavigatorSelection) {
  Jump(501);
  ScreenHistory.clear();
  Jump(502);
  frame->SelectItem(601);
  EXPECT_EQ(CurrentScreenNo, 601);
  frame->GoToScreen(5, 1);
  Settle();
  EXPECT_EQ(CurrentScreenNo, 501);
  EXPECT_EQ(ScreenHistory, (QList<int>{502, 601, 501}));
  // A screen shown twice in a row is recorded once.
  Jump(501);
  EXPECT_EQ(ScreenHistory, (QList<int>{502, 601, 501}));
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 601);
}

TEST_F(FrameTest, BackWithoutHistoryShowsTheSameScreenAgain) {
  Jump(502);
  QPointer<TChildForm> before = frame->CurrentScreen();
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 502);
  EXPECT_TRUE(before.isNull());  // shown again: a new screen
  EXPECT_NE(frame->CurrentScreen(), nullptr);
}

TEST_F(FrameTest, BackIsRefusedOnTheDataIntegritySubScreen) {
  Jump(501);
  Jump(502);
  SetFieldInt(1281, 2);
  Click(frame->BtnPrev);
  EXPECT_EQ(Messages().Texts().last(),
            QStringLiteral("For data integrity reasons the previous button has been disabled.\r\n\r\nPlease work "
                           "forward through the screens until you reach navigation screen."));
  EXPECT_EQ(CurrentScreenNo, 502);
}

TEST_F(FrameTest, TheLodgmentPagesKeepTheirBoundAndFixedBackTargets) {
  CurrentPage = 82;
  CurrentSubScreen = 13;
  frame->ShowCurrentScreen();  // no class: message, position kept
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 8204);
  CurrentPage = 82;
  CurrentSubScreen = 30;
  frame->ShowCurrentScreen();
  EXPECT_EQ(CurrentScreenNo, 8225);
}

TEST_F(FrameTest, LodgmentListsAreSkippedWhenTheChecksFindNothing) {
  int validations = 0;
  FrameServices().runValidation = [&](bool) {
    ++validations;
    return true;
  };
  FrameServices().runAdvisoryChecks = [] { return true; };
  Jump(8201);
  EXPECT_EQ(CurrentScreenNo, 8203);
  EXPECT_EQ(validations, 1);
  FrameServices().runAdvisoryChecks = [] { return false; };
  Jump(8201);
  EXPECT_EQ(CurrentScreenNo, 8202);
}

TEST_F(FrameTest, TheNavigatorModeRunsTheEstimate) {
  int recalcs = 0, estimates = 0;
  FrameServices().recalcDerivedFields = [&] { ++recalcs; };
  FrameServices().calcTaxEstimate = [&] { ++estimates; };
  Jump(502);  // page 5, s 2: mode 0
  EXPECT_EQ(frame->GetLeftPanelMode(), 0);
  EXPECT_EQ(estimates, 0);
  Jump(501);  // s 1: mode 3
  EXPECT_EQ(frame->GetLeftPanelMode(), 3);
  EXPECT_TRUE(FieldChecked(2456));
  EXPECT_EQ(estimates, 1);
  EXPECT_EQ(recalcs, 1);
  EXPECT_TRUE(frame->PreFillBtn->isVisible());
}

TEST_F(FrameTest, Field2175ShowsTheCapitalGainsStartOnce) {
  SetFieldInt(2175, 1);
  Jump(501);
  EXPECT_EQ(CurrentScreenNo, 2001);
  EXPECT_EQ(GetFieldVal(2175), 0);
}

TEST_F(FrameTest, CapitalGainsScreensComeFromTheirFactory) {
  FrameServices().createCGTScreen = [](int n) -> TChildForm* {
    return n == 2050 ? CreateScreenByClassName(QStringLiteral("TQ03_01"), nullptr) : nullptr;
  };
  Jump(2050);
  EXPECT_TRUE(CGTMode);
  EXPECT_NE(frame->CurrentScreen(), nullptr);
  EXPECT_FALSE(frame->BtnYes->isVisible());
  Jump(2051);
  EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Page Index 2051 out of range"));
  Jump(502);
  EXPECT_FALSE(CGTMode);
}

TEST_F(FrameTest, TheFramesBookkeepingDoesNotMarkTheReturnModified) {
  FrameServices().recalcDerivedFields = [] { SetFieldVal(695, 1234); };
  FrameServices().calcTaxEstimate = nullptr;
  Jump(501);  // navigator mode: fields 2456 and 2235, the estimate, field 709
  Jump(502);  // same page
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(GetFieldVal(695), 1234);
  EXPECT_EQ(GetFieldStr(709), QStringLiteral("Non-STS Taxpayer"));
  // What the user typed stays marked, with or without a file name.
  Jump(503);
  static_cast<TKitScreen*>(frame->CurrentScreen())->EditFor(39)->setText(QStringLiteral("Nurse"));
  Jump(502);
  EXPECT_TRUE(DataModified);
  // The lodgment page's recalculation and payer lists neither.
  FrameServices().buildMaintenancePayerLists = [] { SetFieldVal(733, GetFieldVal(733) + 1); };
  Jump(8201);
  frame->RememberPosition();  // as if its screen had been shown (the lodgment screens come later)
  DataModified = false;
  Jump(8202);                      // same page: the checks run again
  EXPECT_EQ(GetFieldVal(733), 2);  // written on each showing
  EXPECT_FALSE(DataModified);
}

TEST_F(FrameTest, LeftPanelModeAndMenuStateFollowTheScreen) {
  FrameServices().recalcDerivedFields = nullptr;
  FrameServices().calcTaxEstimate = nullptr;
  const QStringList names{"TWelcome06", "TWhatIsNew", "TQEFT_00", "TQ39_03", "TQ39_04a", "TQSuperCoContribution_06"};
  // Stand-ins the fixture takes away again, so that later tests find these numbers unbuilt.
  for (const QString& n : names)
    if (RegisterScreenClass(n, [](QWidget* owner) { return new TChildForm(owner); })) standIns << n;
  struct Case {
    int screen;
    bool checked2349;
    int mode;
  } cases[] = {{5706, false, 3}, {5707, false, 0}, {101, false, 0}, {102, false, 0},
               {226, false, 0},  {226, true, 3},   {7805, false, 9}};
  for (const Case& c : cases) {
    c.checked2349 ? SetFieldChecked(2349) : SetFieldUnchecked(2349);
    Jump(c.screen);
    EXPECT_EQ(CurrentScreenNo, c.screen);
    EXPECT_EQ(frame->GetLeftPanelMode(), c.mode) << c.screen;
  }
  EXPECT_FALSE(frame->MenuState().taxReturnView);  // 7805
  EXPECT_FALSE(frame->MenuState().additionalInfo);
  Jump(501);
  EXPECT_TRUE(frame->MenuState().taxReturnView);  // the navigator is shown: field 2456
  EXPECT_TRUE(frame->MenuState().fileCommands);
  for (const QString& n : names) UnregisterScreenClass(n);
}
