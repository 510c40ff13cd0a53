// The depreciating-asset worksheet, its indexation and its summary, in the real interview frame:
// an asset typed into the worksheet as a user does, the entry rules as the entries are made, the
// fourteen checks of Next, the three items it serves, and the summary's totals and answers.

#include "ScreenKit.h"
#include "ScreenTestSupport.h"
#include "Screens/Depreciation/DepreciationLinks.h"
#include "TextLbl.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

// The asset's window fields by name, for this file only: a named namespace keeps the directive
// out of the files a unity batch puts after this one.
namespace depreciation_screens_test {
using namespace asset;

namespace {

double Stored(int kind, int number, int field) { return GetWorksheetFieldVal(kind, number - 1, field); }

class DepreciationScreens : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    DepreciationWorksheetKind = 0;
  }
  void TearDown() override {
    ScreenTest::TearDown();
    DepreciationWorksheetKind = 0;
    IndexationWorksheetNumber = 0;
  }

 public:
  TKitScreen* Shown() const { return qobject_cast<TKitScreen*>(frame->CurrentScreen()); }
  TTaxEdit* Edit(int field) const { return Shown()->EditFor(field); }
  QCheckBox* Box(int field) const { return qobject_cast<QCheckBox*>(Shown()->ControlFor(field)); }
  QComboBox* AssetTypes() const { return Shown()->Named<QComboBox>("AssetTypeComboBox"); }
  // Types into an edit and leaves it with Tab, as a user does.
  void Enter(int field, const QString& text) {
    Type(Edit(field), text);
    QTest::keyClick(Edit(field), Qt::Key_Tab);
    Settle();
  }
  void TickBox(int field) {
    Tick(Box(field));
    Settle();
  }
  // A work asset bought on 1 January 2010 for $1,000, effective life 5 years, prime cost.
  void EnterComputer() {
    Enter(Desc, QStringLiteral("Computer"));
    Enter(Acquired, QStringLiteral("01/01/2010"));
    Enter(Cost, QStringLiteral("1000"));
    Choose(AssetTypes(), QStringLiteral("Ot"), QStringLiteral("Other than motor vehicles"));
    TickBox(PrimeCost);
    Enter(Life, QStringLiteral("5"));
    TickBox(SelfAssessedNo);
  }
  // An asset held since 2007: cost 1000, life 4, opening values 750.
  void EnterHeldAsset(const char* acquired = "01/07/2007") {
    Enter(Desc, QStringLiteral("Desk"));
    Enter(Acquired, QString::fromLatin1(acquired));
    Enter(Cost, QStringLiteral("1000"));
    Choose(AssetTypes(), QStringLiteral("Ot"), QStringLiteral("Other than motor vehicles"));
    TickBox(PrimeCost);
    if (Edit(Life)->isEnabled()) {
      Enter(Life, QStringLiteral("4"));
      TickBox(RecalcNo);
    } else {
      Enter(Rate, QStringLiteral("25"));
    }
    Enter(OpenValue, QStringLiteral("750"));
    Enter(OpenCost, QStringLiteral("750"));
  }
};

TEST_F(DepreciationScreens, AnAssetTypedIntoTheWorksheetIsWorkedOutAndStored) {
  Jump(4003);
  ASSERT_EQ(ShownName(), QStringLiteral("TQdpr_02"));
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("Decline in value"));
  EXPECT_EQ(Shown()->Named<TTextLbl>("edPrivUseLbl")->GetPlainText(), QStringLiteral("Personal use percentage"));
  EXPECT_FALSE(Edit(PPPercent)->isVisible());
  EnterComputer();
  EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
  // Bought this year: the opening values are the cost, read-only; the rate comes from the life.
  EXPECT_EQ(Edit(OpenValue)->text(), QStringLiteral("1000"));
  EXPECT_TRUE(Edit(OpenCost)->isReadOnly());
  EXPECT_EQ(Edit(Rate)->text(), QStringLiteral("20.00%"));
  EXPECT_TRUE(Edit(Rate)->isReadOnly());
  // 181 days of 365: 1000 × 20 % × 181 / 365 = 99.
  EXPECT_EQ(Edit(DeclinePrime)->text(), QStringLiteral("99"));
  EXPECT_FALSE(Edit(DeclineDiminishing)->isVisible());
  EXPECT_EQ(Edit(CloseValue)->text(), QStringLiteral("901"));
  ExpectNextChecked(nullptr, "", 4003, 4005);
  ASSERT_EQ(GetWorksheetCount(10), 1);
  EXPECT_EQ(GetWorksheetFieldStr(10, 0, Desc), QStringLiteral("Computer"));
  EXPECT_EQ(Stored(10, 1, DeclinePrime), 99);
  EXPECT_EQ(Stored(10, 1, Deductible), 99);
  EXPECT_EQ(Stored(10, 1, CloseCost), 901);
  EXPECT_EQ(GetWorksheetFieldStr(10, 0, AssetType), QStringLiteral("Other than motor vehicles"));
  EXPECT_EQ(Stored(10, 1, AssetTypeIndex), 2);
  EXPECT_EQ(GetWorksheetFieldStr(10, 0, TypeText), QStringLiteral("Depreciation - Other Work Related Deductions"));
  // The summary shows the kind's totals; No gives D5 its decline in value and goes back to D5.
  ASSERT_EQ(ShownName(), QStringLiteral("TQdpr_03"));
  EXPECT_TRUE(Shown()->TextLabel(0)->GetPlainText().contains(QStringLiteral("$99")));
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 4002);
  EXPECT_EQ(GetFieldVal(951), 99);
}

// Leaving the worksheet once it has settled, the frame gives the window its updates back with the
// next screen in place: each of that screen's controls is painted once, and what the window shows
// is what a full repaint of it shows.
TEST_F(DepreciationScreens, TheScreenAfterTheWorksheetIsPaintedOnce) {
  Jump(4003);
  ASSERT_EQ(ShownName(), QStringLiteral("TQdpr_02"));
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    Settle();
  }
  struct TPaintCounter : QObject {
    QHash<QObject*, int> paints;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints[watched];
      return false;
    }
  } counter;
  qApp->installEventFilter(&counter);
  Jump(3152);
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  qApp->removeEventFilter(&counter);
  TChildForm* next = frame->CurrentScreen();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(ShownName(), QStringLiteral("TQdpr_02"));
  int edits = 0;
  for (auto* w : next->findChildren<QWidget*>()) {
    EXPECT_LE(counter.paints.value(w), 1) << w->metaObject()->className() << " " << w->objectName().toStdString();
    if (qobject_cast<QLineEdit*>(w) && w->isVisible() && counter.paints.value(w) == 1) ++edits;
  }
  EXPECT_GT(edits, 0);
  // The scroll box stays beneath the screen's other children.
  QWidget* bottom = nullptr;
  for (QObject* o : next->children())
    if ((bottom = qobject_cast<QWidget*>(o))) break;
  EXPECT_EQ(bottom,
            next->findChild<QScrollArea*>(QString::fromLatin1(TChildForm::ScrollBoxName), Qt::FindDirectChildrenOnly));
  const QImage shown = frame->screen()->grabWindow(frame->winId()).toImage();
  frame->repaint();
  EXPECT_EQ(frame->screen()->grabWindow(frame->winId()).toImage(), shown);
}

// For a screen reader the worksheet warns first and starts at its title; each entry is named by its
// caption (which is no stop), the headings and the computed amounts are stops, and a question is a
// stop only while it can be answered. Elsewhere there is no warning.
TEST_F(DepreciationScreens, AVisionImpairedUserIsWarnedAndReadsTheWorksheetInOrder) {
  const TRestoreMode restore(VisionImpairedMode);
  VisionImpairedMode = true;
  Jump(4003);
  ASSERT_EQ(ShownName(), QStringLiteral("TQdpr_02"));
  Settle();
  auto* warning = Shown()->Named<TTextLbl>("VIWarningLbl");
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(warning->isVisible());
  EXPECT_EQ(warning->GetPlainText(),
            QStringLiteral("Vision Impaired users may require assistance in completing this screen"));
  EXPECT_EQ(FocusedControlName(), QStringLiteral("TextLbl1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(FocusedControlName(), QStringLiteral("VIWarningLbl"));
  QStringList visited;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusedControlName();
  }
  EXPECT_EQ(visited, (QStringList{"TextLbl1", "edDesc", "edAcqDate", "EdOrigCost"}));
  EXPECT_EQ(Edit(Desc)->accessibleName(), QStringLiteral("Description of asset"));
  EXPECT_EQ(Shown()->Named<TTextLbl>("edDescLbl")->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(Shown()->Named<TTextLbl>("MethodLbl")->focusPolicy() & Qt::TabFocus);
  // A computed amount is enabled, read-only and a stop between its neighbours.
  EXPECT_TRUE(Edit(CostLessAdj)->isEnabled());
  EXPECT_TRUE(Edit(CostLessAdj)->isReadOnly());
  AssetTypes()->setFocus();
  QTest::keyClick(AssetTypes(), Qt::Key_Tab);
  EXPECT_EQ(FocusedControlName(), QStringLiteral("edAmount"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(FocusedControlName(), QStringLiteral("edPrivUse"));
  // The questions that can be answered are stops.
  const auto stop = [this](const char* question) {
    return static_cast<bool>(Shown()->Named<TTextLbl>(question)->focusPolicy() & Qt::TabFocus);
  };
  Enter(Desc, QStringLiteral("Laptop"));
  Enter(Acquired, QStringLiteral("01/03/2010"));
  EXPECT_TRUE(stop("cbSelfAssessEffLifeLbl"));
  EXPECT_FALSE(stop("cbReCalcEffLifeLbl"));
  EXPECT_FALSE(stop("FBAexclLbl"));
  Enter(Acquired, QStringLiteral("01/03/2008"));
  Enter(Life, QStringLiteral("5"));
  EXPECT_FALSE(stop("cbSelfAssessEffLifeLbl"));
  EXPECT_TRUE(stop("cbReCalcEffLifeLbl"));
  // Without the mode: no warning; the entries are named by their captions all the same.
  VisionImpairedMode = false;
  Jump(4003);
  Settle();
  warning = Shown()->Named<TTextLbl>("VIWarningLbl");
  EXPECT_TRUE(!warning || !warning->isVisible());
  EXPECT_EQ(Edit(Desc)->accessibleName(), QStringLiteral("Description of asset"));
}

TEST_F(DepreciationScreens, TheEntryRulesFollowTheEntries) {
  Jump(4003);
  Enter(Desc, QStringLiteral("Drill"));
  // A use percentage leaves no room for an adjustment.
  Enter(PrivateUse, QStringLiteral("20"));
  EXPECT_FALSE(Edit(AdjAmount)->isEnabled());
  Enter(PrivateUse, QString());
  EXPECT_TRUE(Edit(AdjAmount)->isEnabled());
  // Acquired before 21 September 1999: no effective life, the rate is typed; no recalculation
  // question.
  Enter(Acquired, QStringLiteral("15/08/1999"));
  EXPECT_FALSE(Edit(Life)->isEnabled());
  EXPECT_FALSE(Box(RecalcNo)->isEnabled());
  // Acquired on 1 March 2008 with a life: the recalculation question opens.
  Enter(Acquired, QStringLiteral("01/03/2008"));
  EXPECT_TRUE(Edit(Life)->isEnabled());
  TickBox(Diminishing);
  Enter(Life, QStringLiteral("5"));
  EXPECT_TRUE(Box(RecalcNo)->isEnabled());
  EXPECT_FALSE(Box(SelfAssessedNo)->isEnabled());
  EXPECT_EQ(Edit(Rate)->text(), QStringLiteral("40.00%"));  // 200 % / 5 after 9 May 2006
  // Prime cost and diminishing value exclude each other.
  TickBox(PrimeCost);
  EXPECT_FALSE(Box(Diminishing)->isChecked());
  EXPECT_EQ(Edit(Rate)->text(), QStringLiteral("20.00%"));
  // A cost of $300 or less without a life or rate: the life becomes 1.
  Enter(Life, QString());
  EXPECT_TRUE(Edit(Rate)->text().isEmpty());  // a life cleared clears its rate
  Enter(Cost, QStringLiteral("250"));
  EXPECT_EQ(Edit(Life)->text(), QStringLiteral("1.000"));
  EXPECT_EQ(Edit(Rate)->text(), QStringLiteral("100.00%"));
  EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
}

TEST_F(DepreciationScreens, TheEntryRulesRefuseImpossibleEntriesOncePerMove) {
  Jump(4003);
  Enter(Cost, QStringLiteral("500"));
  EXPECT_EQ(Messages().Texts(), QStringList{"You must complete Description of asset before continuing."});
  EXPECT_EQ(FocusedControlName(), QStringLiteral("edDesc"));
  Messages().Clear();
  Enter(Desc, QStringLiteral("Printer"));
  Enter(Acquired, QStringLiteral("01/07/2010"));
  EXPECT_EQ(Messages().Texts(),
            QStringList{"Date of acquisition cannot be after end of tax year. You must correct the date before "
                        "continuing."});
  EXPECT_EQ(FocusedControlName(), QStringLiteral("edAcqDate"));
  Messages().Clear();
  Enter(Acquired, QStringLiteral("01/07/2007"));
  Enter(Disposed, QStringLiteral("01/07/2010"));
  EXPECT_EQ(Messages().Texts(),
            QStringList{"Date of disposal must be within current year. You must correct the date before continuing."});
  Messages().Clear();
  Enter(Disposed, QString());
  Enter(OpenValue, QStringLiteral("400"));
  Enter(OpenCost, QStringLiteral("600"));
  ASSERT_FALSE(Messages().Texts().isEmpty());
  EXPECT_EQ(Messages().Texts().first(),
            QStringLiteral("The Opening adjustable value cannot exceed the Cost less any adjustments value. You must "
                           "correct the value before continuing."));
}

// Each check of Next on an asset that passes every other one: its message, the focus, the user
// stays on the worksheet.
TEST_F(DepreciationScreens, TheFourteenChecksOfNext) {
  struct Case {
    const char* what;
    std::function<void(DepreciationScreens&)> change;
    const char* message;
    const char* focus;
  };
  const Case cases[] = {
      {"cost",
       [](DepreciationScreens& t) {
         t.Enter(OpenCost, QString());  // the opening adjustable value stays within the cost
         t.Enter(Cost, QString());
       },
       "Opening Cost is mandatory.", "EdOrigCost"},
      {"opening written down value",
       [](DepreciationScreens& t) {
         t.Enter(OpenCost, QString());
         t.Enter(OpenValue, QString());
       },
       "Opening written down value is mandatory.", "edOpenVal"},
      {"asset type", [](DepreciationScreens& t) { t.AssetTypes()->setCurrentIndex(-1); },
       "You must select the asset type from the drop-down list.", "AssetTypeComboBox"},
      {"acquisition date", [](DepreciationScreens& t) { t.Enter(Acquired, QString()); },
       "You must enter the date of acquisition for this asset.", "edAcqDate"},
      {"recalculated life", [](DepreciationScreens& t) { t.TickBox(RecalcNo); },
       "Advise whether the effective life of this depreciating asset\n\rhas been recalculated during this income "
       "year.",
       "cbReCalcEffLifeNoCheckBox"},
      {"termination value", [](DepreciationScreens& t) { t.Enter(Disposed, QStringLiteral("31/12/2009")); },
       "Check termination value. If date of disposal is present, termination value must be entered.\rIf the "
       "termination value was zero enter '0'.",
       "edTerminVal"},
      {"disposal before acquisition",
       [](DepreciationScreens& t) {
         t.Enter(Acquired, QStringLiteral("01/03/2010"));
         t.TickBox(SelfAssessedNo);
         t.Enter(Disposed, QStringLiteral("01/02/2010"));
         t.Enter(Termination, QStringLiteral("100"));
       },
       "Check date of disposal. Date of disposal cannot be before date of acquisition.", "edDispDate"},
      {"self-assessed life", [](DepreciationScreens& t) { t.Enter(Acquired, QStringLiteral("01/03/2010")); },
       "Advise whether you have self-assessed the effective life of this asset.", "cbSelfAssessEffLifeNoCheckBox"},
      {"method", [](DepreciationScreens& t) { t.TickBox(PrimeCost); },
       "You must select a depreciation rate method.\rTick either 'Prime cost' or 'Diminishing value'.", "cbPrimeCost"},
      {"life and rate",
       [](DepreciationScreens& t) {
         t.Enter(Life, QString());
         t.Enter(Rate, QString());
       },
       "You must enter a depreciation rate as 'Effective life in years' or 'Depreciation rate percentage' (see help "
       "for further information).",
       "edEffLife"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetFieldStoreForTest();
    Jump(4003);
    EnterHeldAsset();
    Messages().Clear();
    c.change(*this);
    Messages().Clear();
    ExpectNextChecked(c.message, c.focus, 4003, 4005);
    frame->SkipValidationOnce();
    Jump(4001);
  }
}

// Next pressed while the cursor is still in a date box: a date the box refuses, or one the entry
// rules refuse, keeps the user on the worksheet with one message and the focus in the box, and is
// not stored. Back, which checks nothing, does not store a date the box refuses either.
TEST_F(DepreciationScreens, ADateRefusedInItsBoxIsNeverStored) {
  const QString invalid = QStringLiteral("Check date. Date entered is invalid.");
  struct Case {
    int field;
    const char* name;
    const char* typed;
    QString message;
    bool boxRefuses;
  };
  const Case cases[] = {
      {Acquired, "edAcqDate", "31/02/2009", invalid, true},
      {Acquired, "edAcqDate", "00/00/0000", invalid, true},
      {AdjDate, "EdAdjDate", "31/02/2009", invalid, true},
      {Acquired, "edAcqDate", "31/12/9999",
       QStringLiteral("Date of acquisition cannot be after end of tax year. You must correct the date before "
                      "continuing."),
       false},
      {Disposed, "edDispDate", "01/07/2010",
       QStringLiteral("Date of disposal must be within current year. You must correct the date before continuing."),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SCOPED_TRACE(c.name);
    frame->CloseScreen();  // nothing of one case reaches the next
    ResetFieldStoreForTest();
    Jump(4002);
    Tick(Shown()->Named<QPushButton>("DepnButton"));
    Settle();
    ASSERT_EQ(CurrentScreenNo, 4003);
    EnterHeldAsset();
    Messages().Clear();
    Type(Edit(c.field), QString::fromLatin1(c.typed));
    ExpectNextChecked(c.message.toUtf8().constData(), c.name, 4003, 4005);
    EXPECT_EQ(GetWorksheetCount(10), 0);
    if (!c.boxRefuses) {
      frame->SkipValidationOnce();
      Jump(4001);
      continue;
    }
    EXPECT_NE(GetFieldStr(c.field), QString::fromLatin1(c.typed));
    ScreenHistory = {4001, 4002};  // the item's screens were visited on the way here
    Click(frame->BtnPrev);
    ASSERT_EQ(CurrentScreenNo, 4002);
    ASSERT_EQ(GetWorksheetCount(10), 1);
    EXPECT_EQ(GetWorksheetFieldStr(10, 0, c.field), c.field == Acquired ? QStringLiteral("01/07/2007") : QString());
  }
}

// An effective life typed as 0 is no life: the box shows 0, no rate follows from it, and a rate
// must be typed. Worked by hand: the desk of 1000 held since 2007 at a typed rate of 25 % declines
// by 1000 x 25 % = 250 in the year.
TEST_F(DepreciationScreens, AnEffectiveLifeOfZeroIsNoLife) {
  Jump(4003);
  EnterHeldAsset();
  ASSERT_EQ(Edit(Rate)->text(), QStringLiteral("25.00%"));
  Enter(Life, QStringLiteral("0"));
  EXPECT_EQ(Edit(Life)->text(), QStringLiteral("0"));
  EXPECT_EQ(Edit(Rate)->text(), QString());
  EXPECT_FALSE(Edit(Rate)->isReadOnly());
  EXPECT_FALSE(Box(RecalcNo)->isEnabled());
  EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
  ExpectNextChecked(
      "You must enter a depreciation rate as 'Effective life in years' or 'Depreciation rate "
      "percentage' (see help for further information).",
      "edEffLife", 4003, 4005);
  Enter(Rate, QStringLiteral("25"));
  EXPECT_EQ(Edit(Life)->text(), QStringLiteral("0"));
  EXPECT_EQ(Edit(DeclinePrime)->text(), QStringLiteral("250"));
  ExpectNextChecked(nullptr, "", 4003, 4005);
  EXPECT_EQ(GetWorksheetFieldStr(10, 0, Life), QStringLiteral("0"));
  EXPECT_EQ(GetWorksheetFieldStr(10, 0, Rate), QStringLiteral("25.00%"));
  EXPECT_EQ(Stored(10, 1, DeclinePrime), 250);
}

TEST_F(DepreciationScreens, TheBalancingAdjustmentChecks) {
  Jump(4003);
  EnterHeldAsset();
  // Sold on 31 December 2009 for more than it cost: assessable 376, a further 200 above the cost.
  Enter(Disposed, QStringLiteral("31/12/2009"));
  Enter(Termination, QStringLiteral("1200"));
  EXPECT_EQ(Edit(Assessable)->text(), QStringLiteral("376"));
  EXPECT_TRUE(Edit(Offsets)->isEnabled());
  EXPECT_FALSE(Edit(FurtherDeductible)->isEnabled());
  ASSERT_TRUE(Box(ExcludedNo)->isEnabled());
  ExpectNextChecked("Indicate whether capital gains or losses are disregarded for this asset.", "FBAexclNoCheckBox",
                    4003, 4005);
  Enter(Offsets, QStringLiteral("400"));
  ExpectNextChecked("Balancing adjustment offsets cannot be greater than Assessable amount.", "edBalOffset", 4003,
                    4005);
  Enter(Offsets, QStringLiteral("76"));
  TickBox(ExcludedNo);
  EXPECT_EQ(Edit(FurtherAssessable)->text(), QStringLiteral("200"));
  EXPECT_EQ(Edit(TotalAssessable)->text(), QStringLiteral("500"));  // 376 − 76 + 200
  // Acquired in 2007: no indexation, straight to the summary.
  ExpectNextChecked(nullptr, "", 4003, 4005);
  EXPECT_EQ(Stored(10, 1, TotalAssessable), 500);
  EXPECT_EQ(Stored(10, 1, FurtherBefore), 200);
  EXPECT_EQ(GetWorksheetFieldStr(10, 0, Ratio), QStringLiteral("1"));
}

TEST_F(DepreciationScreens, AFurtherAdjustmentOfAnAssetFrom1998IsIndexed) {
  Jump(4003);
  EnterHeldAsset("01/03/1998");
  Enter(Disposed, QStringLiteral("31/12/2009"));
  Enter(Termination, QStringLiteral("1200"));
  TickBox(ExcludedNo);
  ASSERT_EQ(Edit(FurtherAssessable)->text(), QStringLiteral("200"));
  ExpectNextChecked(nullptr, "", 4003, 4004);
  ASSERT_EQ(ShownName(), QStringLiteral("TQdpr_02d"));
  TXGrid* grid = Shown()->Table();
  EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("01/03/1998"));
  EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("1000.00"));
  // The cost indexed from the March 1998 quarter to September 1999: a factor of at least 1.
  EXPECT_FALSE(grid->Cells(5, 1).trimmed().isEmpty());
  // A cost element whose date is not a date is refused, named, and nothing of it is stored.
  const double reduction = GetFieldVal(IndexationReduction);
  grid->SetCells(0, 2, QStringLiteral("31/02/1999"));
  grid->SetCells(1, 2, QStringLiteral("New motor"));
  grid->SetCells(2, 2, QStringLiteral("300"));
  ExpectNextChecked("The date \"31/02/1999\" is not a valid date. Enter the date as dd/mm/yyyy before continuing.",
                    "Table", 4004, 4005);
  EXPECT_EQ(GetFieldVal(IndexationReduction), reduction);
  grid->SetCells(0, 2, QStringLiteral("28/02/1999"));
  ExpectNextChecked(nullptr, "", 4004, 4005);
}

TEST_F(DepreciationScreens, TheWorksheetServesThreeItems) {
  struct Case {
    int screen, kind;
    const char* caption;
    const char* useLabel;
    bool shares;
  };
  const Case cases[] = {
      {1751, 12, "15 – Income – Net income or loss from business", "Non-business use percentage", true},
      {2404, 1725, "Depreciation – Rental property", "Non-rental property use percentage", false},
      {4003, 10, "Decline in value", "Personal use percentage", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ScreenHistory = {c.screen / 100 * 100 + 1};
    DepreciationWorksheetKind = c.kind;
    Jump(c.screen);
    ASSERT_EQ(ShownName(), QStringLiteral("TQdpr_02"));
    EXPECT_EQ(WorksheetKind, c.kind);
    EXPECT_EQ(frame->TitleLabel->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(Shown()->Named<TTextLbl>("edPrivUseLbl")->GetPlainText(), QString::fromUtf8(c.useLabel));
    EXPECT_EQ(Edit(PPPercent)->isVisible(), c.shares);
    frame->SkipValidationOnce();
  }
  // Kind 12: the PP and NPP percentages must make 100; the shares are stored with the asset.
  // Worked by hand: the decline of 250 shared 60.4 % to PP is 151, the rest 99 to NPP; a sum that
  // only rounds to 100 is refused, not shared.
  struct Share {
    const char* pp;
    const char* npp;
    bool refused;
    double ppShare, nppShare;
  };
  const Share shares[] = {{"60", "30", true, 0, 0},
                          {"60.4", "40", true, 0, 0},
                          {"60", "40.4", true, 0, 0},
                          {"60", "40", false, 150, 100},
                          {"60.4", "39.6", false, 151, 99}};
  for (const Share& c : shares) {
    SCOPED_TRACE(std::string(c.pp) + " + " + c.npp);
    ResetFieldStoreForTest();
    Jump(1751);
    EnterHeldAsset();
    Enter(PPPercent, QString::fromLatin1(c.pp));
    Enter(NPPPercent, QString::fromLatin1(c.npp));
    if (c.refused) {
      ExpectNextChecked("Total apportioned (PP % + NPP %) must equal 100%.", "edPPPerc", 1751, 1753);
      frame->SkipValidationOnce();
      Jump(4001);
      continue;
    }
    ExpectNextChecked(nullptr, "", 1751, 1753);
    EXPECT_EQ(Stored(12, 1, 1147), c.ppShare);
    EXPECT_EQ(Stored(12, 1, 1148), c.nppShare);
  }
}

TEST_F(DepreciationScreens, TheRentalSummaryShowsTheTaxpayersShare) {
  // A property owned half, with two assets of its list already worked out.
  SelectWorksheet(4, 1);
  SetFieldStr(710, QStringLiteral("1 Beach Rd"));
  SetFieldStr(745, QStringLiteral("50.00%"));
  StoreWorksheet(4, 1);
  for (int n = 1; n <= 2; ++n) {
    SelectWorksheet(1725, n);
    SetFieldStr(710, QStringLiteral("Asset %1").arg(n));
    SetFieldVal(TotalAssessable, n == 1 ? 101 : 0);
    SetFieldVal(Deductible, n == 1 ? 100 : 1);
    StoreWorksheet(1725, n);
  }
  DepreciationWorksheetKind = 1725;
  frame->SetRentalWorksheetToReopen(1);
  Jump(2406);
  ASSERT_EQ(ShownName(), QStringLiteral("TQdpr_03"));
  const QString text = Shown()->TextLabel(0)->GetPlainText();
  // 50 % of 101: assessable rounded down to 50, decline rounded half up to 51.
  EXPECT_TRUE(text.contains(QStringLiteral("Total assessable adjustments:"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("$101"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("$50"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("$51"))) << text.toStdString();
  EXPECT_TRUE(Shown()->TextLabel(1)->GetPlainText().contains(QStringLiteral("for this rental property")));
  // No: back to the property's schedule, reopened, with the assets' totals at (I).
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 2403);
  ASSERT_EQ(ShownName(), QStringLiteral("TQ16_02"));
  EXPECT_EQ(Edit(710)->text(), QStringLiteral("1 Beach Rd"));
  EXPECT_EQ(Edit(725)->text(), QStringLiteral("101"));
  EXPECT_FALSE(frame->ReturningFromDepreciation());
}

}  // namespace
}  // namespace depreciation_screens_test
