/*
 * Drives the base form through small screens and checks the review panel, layout, variable
 * replacement, message boxes and interview hooks, and that a screen being destroyed gets no
 * signals. The review registry, the variables and the message recorder are shared state, so the
 * fixture fills them before a test builds its screen and empties the registry and variable
 * afterwards. Each screen calls Loaded at the end of its constructor, and the tests then read
 * geometry and text from its public controls. Messages() supplies the answers to message boxes and
 * records what was shown.
 */
#include "ControlTestSupport.h"
#include "DemoScreen.h"
#include "FakeInterviewFrame.h"
#include "ReviewManager.h"
#include "VariableManager.h"

#include <QAbstractItemModel>
#include <QTabWidget>

namespace {

// The setup has to come before the screen is constructed: the tests expect the review state and
// the replaced variables from a screen that was built but not yet shown.
class ChildFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().Clear();
    // The first argument is the screen's class name, which ties the registration to TDemoScreen.
    TReviewManager::RegisterValidation(QStringLiteral("TDemoScreen"), QStringLiteral("Demo"), 101,
                                       QStringLiteral("Demo item"));
    TReviewManager::SetRequiresReview(QStringLiteral("TDemoScreen"));
    TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2010"));
  }
  void TearDown() override {
    // The registry is static, so an entry left here would make screens in later tests ask for
    // review too.
    TReviewManager::Clear();
    TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QString());
  }
};

TEST_F(ChildFormTest, ReviewPanelAtTheBottomAndTheScreensOwnLabelAbove) {
  TDemoScreen screen;
  screen.show();
  Settle();
  QWidget* panel = screen.ReviewPanel();
  ASSERT_TRUE(screen.IsReviewPanelVisible());
  EXPECT_EQ(panel->objectName(), QStringLiteral("ReviewLblPanel"));
  EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
  // QRect::bottom() is y + height - 1, so a panel flush with the end of a 420 pixel high screen
  // has bottom 419.
  EXPECT_EQ(panel->geometry().bottom() + 1, screen.height());
  EXPECT_EQ(panel->width(), screen.width());
  TReviewLabel* standard = screen.StandardReviewLabel();
  EXPECT_EQ(standard->GetPlainText(),
            QStringLiteral("Data exists for this item that must be reviewed before lodgment."));
  EXPECT_EQ(standard->Kind(), tlkDirection);
  // With the standard label alone the margin is 8 on every side, so on the 500 wide screen it is
  // 484 wide.
  EXPECT_EQ(standard->geometry(), QRect(8, 8, screen.width() - 16, standard->height()));
  EXPECT_EQ(panel->height(), 8 + standard->height() + 8);

  TReviewLabel* own = screen.GetReviewLabel();
  own->SetUseDefaultText(false);
  own->SetText(
      QStringLiteral("<X8>Depreciation worksheet(s) exist for this item. Click 'Decline in value' and "
                     "review all depreciation worksheets before proceeding."));
  screen.ShowReviewLabel();
  // A second label tightens the outer margins from 8 to 3 and keeps a gap of 8 between the two. If
  // the screen's own label were 30 high, the standard one would start at 3 + 30 + 8 = 41.
  EXPECT_EQ(own->y(), 3);
  EXPECT_EQ(standard->y(), own->y() + own->height() + 8);
  EXPECT_EQ(panel->height(), standard->y() + standard->height() + 3);
  EXPECT_EQ(panel->geometry().bottom() + 1, screen.height());
  // A screen that needs no review shows no panel until asked.
  TReviewManager::ClearRequiresReview(QStringLiteral("TDemoScreen"));
  // This screen is never shown, so QWidget::isVisible would be false for its panel throughout.
  // IsReviewPanelVisible therefore has to report what was asked for, not what is on the display.
  TDemoScreen plain;
  EXPECT_FALSE(plain.IsReviewPanelVisible());
  plain.ShowReviewPanel(true);
  EXPECT_TRUE(plain.IsReviewPanelVisible());
}

TEST_F(ChildFormTest, GrowingLabelPushesControlsDownAndLabelBesideAnEditKeepsItsWidth) {
  TDemoScreen screen;
  screen.show();
  Settle();
  // Lay out once before measuring, so that the differences below come only from the longer text.
  screen.LayoutControls();
  EXPECT_FALSE(screen.SideLbl->AllowResizing());  // an edit stands beside it
  EXPECT_TRUE(screen.QuestionLbl->AllowResizing());
  const int sideTop = screen.SideLbl->y(), gridTop = screen.Grid->y(), editTop = screen.AmountEdit->y();
  const int heightBefore = screen.QuestionLbl->height();
  screen.QuestionLbl->SetText(QStringLiteral(
      "<T1>Did you receive any income from working?<.> This includes salary and wages, allowances, earnings, tips, "
      "directors fees, lump sum payments, employment termination payments and any other amounts that your "
      "employer paid to you during the income year, whether or not tax was withheld from them."));
  screen.LayoutControls();
  // Everything below the question must move by exactly this growth, whatever font the machine has.
  const int d = screen.QuestionLbl->height() - heightBefore;
  const int lineHeight = QFontMetrics(MarkupQFont(screen.QuestionLbl->MarkupFont())).height();
  // Without real growth the checks below would pass even if nothing were ever pushed down.
  EXPECT_GE(d, 2 * lineHeight);
  EXPECT_EQ(screen.SideLbl->y(), sideTop + d);
  EXPECT_EQ(screen.Grid->y(), gridTop + d);
  EXPECT_EQ(screen.AmountEdit->y(), editTop + d);
  // The totals overlap the last pixel row of the table, hence the - 1, and must keep doing so
  // after the move.
  EXPECT_EQ(screen.Totals->y(), screen.Grid->y() + screen.Grid->height() - 1);
  // Widening the screen widens the anchored question but not the label beside the edit.
  const int sideWidth = screen.SideLbl->width(), questionWidth = screen.QuestionLbl->width();
  screen.resize(600, 420);
  Settle();
  EXPECT_EQ(screen.SideLbl->width(), sideWidth);
  EXPECT_EQ(screen.QuestionLbl->width(), questionWidth + 100);
  // The table stretches with the screen but stops at its maximum: the smaller of 584 and 425 is
  // 425.
  EXPECT_EQ(screen.Grid->width(), std::min(600 - 16, screen.Grid->maximumWidth()));
}

TEST_F(ChildFormTest, VariablesMessagesAttentionTextAndHooks) {
  TDemoScreen screen;
  EXPECT_EQ(screen.YearLbl->text(), QStringLiteral("2010"));
  EXPECT_EQ(screen.AmountEdit->toolTip(), QStringLiteral("Amount for 2010"));
  // Four columns of 100 plus 1 each, and 21 more, make 425.
  EXPECT_EQ(screen.Grid->maximumWidth(), 4 * 101 + 21);
  // Answers are handed out in order, one for each question: the first call gets mrYes and the
  // second mrNo. The literals 6 and 7 pin the numeric results that callers receive.
  Messages().answers = {mrYes, mrNo};
  EXPECT_EQ(screen.MessageDlg(QStringLiteral("Delete?"), mtConfirmation, mbYesNo), 6);
  EXPECT_EQ(screen.MessageDlg(QStringLiteral("Delete?"), mtConfirmation, mbYesNo), 7);
  EXPECT_EQ(screen.ShowInformation(QStringLiteral("Done")), 1);
  EXPECT_EQ(Messages().shown.back().type, mtInformation);
  EXPECT_EQ(Messages().shown.back().buttons, static_cast<TMsgDlgButtons>(mbOK));
  // Any set other than the known ones shows OK; Help in a set adds the Help button to it.
  const struct {
    TMsgDlgButtons asked, shown;
  } sets[] = {{mbYes | mbOK, mbOK},
              {mbOK | mbHelp, mbOK | mbHelp},
              {mbYesNo | mbHelp, mbYesNo | mbHelp},
              {mbYesNoCancel | mbHelp, mbYesNoCancel | mbHelp},
              {mbOKCancel | mbHelp, mbOKCancel | mbHelp},
              {mbRetry | mbCancel | mbHelp, mbRetry | mbCancel | mbHelp},
              {mbHelp, mbOK | mbHelp},
              {mbYes | mbOK | mbHelp, mbOK | mbHelp}};
  for (const auto& set : sets) {
    // The last argument is the help context, which must arrive unchanged whichever buttons are
    // shown.
    screen.MessageDlg(QStringLiteral("odd"), mtWarning, set.asked, 7);
    EXPECT_EQ(Messages().shown.back().buttons, set.shown) << set.asked;
    EXPECT_EQ(Messages().shown.back().helpContext, 7);
  }
  // The markup tags are dropped, but a space stands where the closing <.> was, so "online" and the
  // full stop are parted.
  EXPECT_EQ(screen.GetAttentionText(), QStringLiteral("Check the amounts online ."));

  TFakeFrame frame;
  SetInterviewFrame(&frame);
  QObject* pressed = nullptr;
  screen.RegisterNextHook([&](QObject* sender) { pressed = sender; });
  screen.RegisterCheckValidHook([&] { frame.SetScreenValid(false); });
  frame.next(&screen);
  frame.check();
  EXPECT_EQ(pressed, &screen);
  EXPECT_FALSE(frame.valid);
  // The frame is a local declared after the screen and so dies first; the global pointer must be
  // cleared before that.
  SetInterviewFrame(nullptr);
}

// A screen that follows its table's rows and its page control's page, as screens do that work out
// what they show from what is typed or chosen. It counts what it hears while it is whole and
// what reaches it once its own destructor has run (its members gone, its controls not yet).
class TListeningScreen : public TChildForm {
 public:
  // Static, because they are read after the screen's own part, or the whole screen, is gone.
  static inline const QObject* going = nullptr;
  static inline int heard = 0, heardWhileGoing = 0;

  TListeningScreen() {
    auto* table = new TXGrid(this);
    table->SetColCount(2);
    table->SetRowCount(4);
    table->SetCells(0, 1, QStringLiteral("a"));
    Pages = new QTabWidget(this);
    Pages->addTab(new QWidget, QStringLiteral("one"));
    Pages->addTab(new QWidget, QStringLiteral("two"));
    // The conditional picks one of two static counters and the increment applies to that one. It
    // touches no member of the screen, so it is harmless even if called during destruction.
    const auto hear = [this] { ++(going == this ? heardWhileGoing : heard); };
    QAbstractItemModel* rows = table->model();
    // Connected only after the table is filled and the tabs are added, since adding the first tab
    // already emits currentChanged. A connection with this as context lasts until ~QObject, while
    // ~QWidget frees the children earlier, so the base form has to stop the signals itself.
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, hear);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, hear);
    connect(rows, &QAbstractItemModel::modelReset, this, hear);
    connect(rows, &QAbstractItemModel::dataChanged, this, hear);
    connect(Pages, &QTabWidget::currentChanged, this, hear);
    Loaded();
  }
  // A destructor's body runs before its members and base classes are destroyed, so whatever is
  // heard from here on counts as heard while going.
  ~TListeningScreen() override { going = this; }

  QTabWidget* Pages = nullptr;
};

TEST_F(ChildFormTest, AScreenHearsNothingFromItsControlsAsTheyAreFreed) {
  TListeningScreen::heard = TListeningScreen::heardWhileGoing = 0;
  auto* screen = new TListeningScreen;
  screen->show();
  Settle();
  screen->Pages->setCurrentIndex(1);
  // Exactly one also shows that building and showing the screen raised nothing, and that the zero
  // below is not due to a missing connection.
  EXPECT_EQ(TListeningScreen::heard, 1);  // it follows its page control while it is whole
  delete screen;
  EXPECT_EQ(TListeningScreen::heardWhileGoing, 0);
  // A later screen could be allocated at the same address and would then count as going from its
  // start.
  TListeningScreen::going = nullptr;
}

}  // namespace
