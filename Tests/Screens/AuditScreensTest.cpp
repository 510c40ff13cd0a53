// The screens that close the interview: the tax estimate and the offsets available (8101,
// 8102), the errors (8201), the items to review (8202) and the checklist (8203), driven through
// the interview frame.

#include "../Validation/CheckFixtures.h"
#include "Audit/AuditList.h"
#include "PreLodgmentCheck.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "ScreenTestSupport.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>

namespace {

class AuditScreens : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    InitScreenTextVariables();
    InstallSummaryScreenHooks();  // the frame's services of the screens, as the program installs them
    FrameServices().runValidation = RunValidation;
    FrameServices().runAdvisoryChecks = RunAdvisoryChecks;
    // Where these screens lead and nothing is built yet: the print screen, the declaration and
    // an item of the review list.
    StandIn({8103, 8204, 4801});
  }
  TTextLbl* Label(const char* name) const {
    return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<TTextLbl*>(QLatin1String(name)) : nullptr;
  }
  // The text a figure of the shown screen's figures shows for a field (the estimate's lines each
  // show their figure alike).
  QString Figure(int field) const {
    TTextLbl* figures = ShownName() == QLatin1String("TAssessScr1") ? Label("EstimateLine695") : Label("TextLbl1");
    EXPECT_NE(figures, nullptr);
    return figures ? figures->TagEvents().onScreenTag(field) : QString();
  }
  TAuditList* List(const char* name) const {
    return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<TAuditList*>(QLatin1String(name)) : nullptr;
  }
};

// A salary earner whose figures the estimate works out itself when its screen is built.
void SalaryEarnerNotWorkedOut() {
  CleanSalaryEarner();
  Lst(404, {"11000000560", "", "60000", "", "", "", "14000", "", "N", "2", "", ""});
}

TEST_F(AuditScreens, TheEstimateIsWorkedOutWhenItsScreenIsBuilt) {
  SalaryEarnerNotWorkedOut();
  Jump(8101);
  ASSERT_EQ(ShownName(), QStringLiteral("TAssessScr1"));
  EXPECT_EQ(frame->CurrentScreen()->windowTitle(), QStringLiteral("Tax estimate for year ended 30 June 2010"));
  EXPECT_EQ(Figure(695), QStringLiteral("60,000"));
  EXPECT_EQ(Figure(665), QStringLiteral("14,000.00"));
  EXPECT_EQ(Figure(699), GetFieldStr(699));
  EXPECT_FALSE(GetFieldStr(699).isEmpty());
  EXPECT_EQ(Figure(1402), QString());  // no HELP debt: blank
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(AuditScreens, EstimateFiguresOfLossesAndZeros) {
  CleanSalaryEarner();
  Lst(404, {});
  Val(83, 1234);  // a deduction without income: a loss
  Jump(8101);
  ASSERT_EQ(ShownName(), QStringLiteral("TAssessScr1"));
  EXPECT_EQ(Figure(695), QStringLiteral("1,234 /L"));
  EXPECT_EQ(Figure(662), QString());               // a zero Medicare levy is blank
  EXPECT_EQ(Figure(664), QStringLiteral("0.00"));  // a zero gross tax is not
  EXPECT_EQ(Figure(675), QStringLiteral("0.00"));
}

TEST_F(AuditScreens, EstimateLinksToTheOffsetsAndBothMoveOnByNext) {
  SalaryEarnerNotWorkedOut();
  Jump(8101);
  ASSERT_EQ(ShownName(), QStringLiteral("TAssessScr1"));
  TTextLbl* figures = Label("EstimateLine670");  // the line of the tax offsets used
  ASSERT_NE(figures, nullptr);
  // The link to the offsets is drawn in the colour of links (blue), and a click on it follows it.
  const QImage image = figures->grab().toImage();
  QRect link;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 150 && c.red() < 100 && c.green() < 100) link |= QRect(x, y, 1, 1);
    }
  ASSERT_FALSE(link.isEmpty()) << "the link is drawn as plain text";
  QTest::mouseMove(figures, link.center());
  QTest::mouseClick(figures, Qt::LeftButton, {}, link.center());
  Settle();
  ASSERT_EQ(ShownName(), QStringLiteral("TAssessScr2"));
  // The foreign income tax offsets available show their amount, a zero included.
  EXPECT_EQ(Figure(2661), QStringLiteral("0.00"));
  EXPECT_EQ(frame->CurrentScreen()->windowTitle(), QStringLiteral("Tax estimate for year ended 30 June 2010"));
  EXPECT_EQ(Figure(679), QStringLiteral("%1").arg(GetFieldVal(679), 0, 'f', 2));  // the low income offset
  EXPECT_EQ(Figure(1403), QString());
  Click(frame->BtnNext);
  EXPECT_EQ(ShownName(), QStringLiteral("TAssessScr1"));
  Click(frame->BtnNext);
  EXPECT_EQ(Position(), 8103);  // the print screen
}

TEST_F(AuditScreens, ErrorScreenListsTheErrorsAndLeadsToTheChosenOne) {
  CleanSalaryEarner();
  Str(6, "MRS");      // 201: title and sex
  Str(35, "012000");  // 226: BSB
  Jump(8201);
  ASSERT_EQ(ShownName(), QStringLiteral("TValidScr"));
  TAuditList* list = List("ErrorList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("V41B   - Title does not match sex code (Title/Sex)"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("V176   - Bank/State/Branch number invalid"));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(frame->CurrentScreen()->HelpContext, 99004102);
  list->setCurrentRow(1);
  EXPECT_EQ(frame->CurrentScreen()->HelpContext, 99017600);

  Click(frame->BtnNext);
  EXPECT_EQ(Position(), 226);
  EXPECT_TRUE(ValidationErrors.isEmpty());
}

// The errors lie one under another, each as high as its text wrapped at the width the list shows
// it at, with the scroll bar only where they do not all fit: a few, as many short ones as fit,
// many, and a few long ones that fill the list only once wrapped.
TEST_F(AuditScreens, ErrorEntriesAreWrappedAtTheListsWidthWithTheBarOnlyWhereNeeded) {
  const QString shortText = QStringLiteral("V41B   - Title does not match sex code (Title/Sex)");
  const QString longText = shortText + QStringLiteral(
                                           ": the title given is one used by the other sex, so either the title or "
                                           "the sex code is wrong; correct whichever of the two is wrong and check "
                                           "the other against your last notice of assessment");
  struct TCase {
    int count;
    bool longTexts;
    bool bar;
  };
  for (const TCase& c :
       {TCase{2, false, false}, TCase{12, false, false}, TCase{60, false, true}, TCase{8, true, true}}) {
    SCOPED_TRACE(c.count);
    FrameServices().runValidation = [&](bool) {
      for (int i = 0; i < c.count; ++i)
        AddErrorEntry(QStringLiteral("%1 %2").arg(c.longTexts ? longText : shortText).arg(i), 226, 99004102);
      return false;
    };
    Jump(8103);
    Jump(8201);
    ASSERT_EQ(ShownName(), QStringLiteral("TValidScr"));
    TAuditList* list = List("ErrorList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), c.count);
    EXPECT_EQ(list->verticalScrollBar()->isVisible(), c.bar);
    const int width = std::max(40, list->viewport()->width() - 20 - 2);
    int top = list->visualRect(list->model()->index(0, 0)).top();
    for (int row = 0; row < c.count; ++row) {
      const QRect rect = list->visualRect(list->model()->index(row, 0));
      const int text = list->fontMetrics()
                           .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, list->item(row)->text())
                           .height();
      EXPECT_EQ(rect.top(), top) << row;
      EXPECT_EQ(rect.height(), std::max(text, 14) + 4) << row;
      top = rect.bottom() + 1;
    }
  }
}

TEST_F(AuditScreens, ErrorScreenSpeaksPlainlyInVisionImpairedMode) {
  CleanSalaryEarner();
  Str(35, "012000");
  VisionImpairedMode = true;
  Jump(8201);
  VisionImpairedMode = false;
  TTextLbl* text = Label("TextLbl1");
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->Text().size(), 8);
  EXPECT_EQ(text->Text().first(), QStringLiteral("<T1>qivo has found the following errors:<.>"));
  EXPECT_EQ(text->Text().last(), QStringLiteral("You cannot lodge electronically until you have fixed all errors."));
}

TEST_F(AuditScreens, SpaceOnAnErrorGoesToItsScreenAtOnce) {
  CleanSalaryEarner();
  Str(35, "012000");
  Jump(8201);
  TAuditList* list = List("ErrorList");
  ASSERT_NE(list, nullptr);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Space);
  Settle();
  EXPECT_EQ(CurrentScreenNo, 226);
}

// The salary earner with some interest too: no advisory applies (the lodgment pages work the
// totals out again).
void SalaryEarnerWithInterest() {
  CleanSalaryEarner();
  Val(73, 12);
}

TEST_F(AuditScreens, ACleanReturnSkipsTheErrorAndReviewScreens) {
  SalaryEarnerWithInterest();
  Jump(8201);
  EXPECT_EQ(ShownName(), QStringLiteral("TCheckList"));
  EXPECT_EQ(Position(), 8203);
  EXPECT_FALSE(frame->BtnIntHelp->isVisible());
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_EQ(Position(), 8204);  // the taxpayer's declaration
}

TEST_F(AuditScreens, NextWithoutASelectedErrorGoesToTheReview) {
  SalaryEarnerWithInterest();
  Str(35, "012000");
  Jump(8201);
  TAuditList* list = List("ErrorList");
  ASSERT_NE(list, nullptr);
  list->setCurrentRow(-1);
  Click(frame->BtnNext);
  EXPECT_EQ(Position(), 8203);  // no advisories: the review screen is skipped too
}

// The review screen with one advisory item.
class ReviewScreen : public AuditScreens {
 protected:
  void SetUp() override {
    AuditScreens::SetUp();
    FrameServices().runAdvisoryChecks = [] {
      AddErrorEntry(QStringLiteral("W513   - Check your personal super contributions"), 4801, 98051300);
      return false;
    };
    SalaryEarnerWithInterest();
    Jump(8202);
  }
};

TEST_F(ReviewScreen, ListsTheItemsAndOffersYes) {
  ASSERT_EQ(ShownName(), QStringLiteral("TAuditScr"));
  TAuditList* list = List("ReviewList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(frame->CurrentScreen()->HelpContext, 98051300);
  EXPECT_TRUE(frame->BtnYes->isVisible());
  Click(frame->BtnYes);
  EXPECT_EQ(ShownName(), QStringLiteral("TCheckList"));
}

TEST_F(ReviewScreen, NextLeadsToTheSelectedItemOrOnToTheChecklist) {
  ASSERT_EQ(ShownName(), QStringLiteral("TAuditScr"));
  // The item is dealt with: the running estimate of the item's screen finds nothing more.
  const auto advisories = FrameServices().runAdvisoryChecks;
  FrameServices().runAdvisoryChecks = RunAdvisoryChecks;
  Click(frame->BtnNext);
  EXPECT_EQ(Position(), 4801);
  EXPECT_TRUE(ValidationErrors.isEmpty());

  FrameServices().runAdvisoryChecks = advisories;
  Jump(8202);
  ASSERT_EQ(ShownName(), QStringLiteral("TAuditScr"));
  List("ReviewList")->setCurrentRow(-1);
  Click(frame->BtnNext);
  EXPECT_EQ(ShownName(), QStringLiteral("TCheckList"));
}

}  // namespace
