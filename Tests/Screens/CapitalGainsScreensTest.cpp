// Item 18, capital gains: the screens of its flow worked as a user does in the interview frame. The
// factory behind 2004-2199, the first question and the choice of method, the event selection, the
// asset entry screens and the ends of the asset kinds, the losses and the summaries.

#include "CGTCommon.h"
#include "CGTRegisterEntries.h"
#include "CapitalGains/CGTScreens.h"
#include "FieldTests.h"
#include "PrefillConfiguration.h"
#include "ProgramIdentity.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

class CapitalGainsScreens : public ScreenTestWithSessionReset {
 protected:
  template <class T>
  T* Shown(const char* name) const {
    return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QLatin1String(name)) : nullptr;
  }
  // Presses a frame button; the boxes are answered with `answers`.
  void Press(QPushButton* button, std::initializer_list<TModalResult> answers = {}) {
    Messages().Clear();
    Messages().answers = answers;
    Click(button);
  }
  // Presses a button that keeps the user on the same screen; gives the messages shown.
  QStringList ExpectStay(QPushButton* button, int here, std::initializer_list<TModalResult> answers = {}) {
    QPointer<TChildForm> shown = frame->CurrentScreen();
    Press(button, answers);
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(frame->CurrentScreen(), shown.data());
    EXPECT_EQ(CurrentScreenNo, here);
    return Messages().Texts();
  }
  static QStringList List(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }
  using ScreenTest::Tick;
  static void TickEvents(std::initializer_list<const char*> events) {
    SetFieldLst(2611, QStringList(events.begin(), events.end()));
  }
  // Stores worksheet `number` of a kind with the given texts.
  static void StoreAsset(int kind, int number, std::initializer_list<std::pair<int, const char*>> texts) {
    SelectWorksheet(kind, number);
    for (const auto& [field, text] : texts) SetFieldStr(field, QString::fromUtf8(text));
    StoreWorksheet(kind, number);
  }
};

// ---- the factory ------------------------------------------------------------------------------------

TEST_F(CapitalGainsScreens, TheFactoryCreatesEveryNumberWithTheCapitalGainsCaption) {
  std::set<QString> classes;
  int numbers = 0;
  for (int n = 2004; n <= 2199; ++n) {
    const QString name = CGTScreenClassName(n);
    std::unique_ptr<TChildForm> screen(CreateCGTScreen(n));
    EXPECT_EQ(screen != nullptr, !name.isEmpty()) << n;
    if (!screen) continue;
    ++numbers;
    classes.insert(name);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("18 – Income – Capital gains")) << n;
  }
  EXPECT_EQ(numbers, 77);
  EXPECT_EQ(classes.size(), 53u);
  EXPECT_EQ(CGTScreenClassName(2010), "TQCGT_11");
  EXPECT_EQ(CGTScreenClassName(2091), "TQCGT_11");
  EXPECT_EQ(CGTScreenClassName(2099), "");
}

// A number whose class is not registered gives no screen: the frame says so and the user stays on
// the screen shown, whole.
TEST_F(CapitalGainsScreens, ANumberWhoseClassIsNotRegisteredSaysSoAndTheUserStays) {
  const QString name = CGTScreenClassName(2016);
  struct TPutBack {
    QString name;
    TScreenFactory factory = ScreenClassFactory(name);
    ~TPutBack() {
      if (factory) RegisterScreenClass(name, factory);
    }
  } putBack{name};
  ASSERT_TRUE(putBack.factory);
  UnregisterScreenClass(name);
  EXPECT_EQ(CreateCGTScreen(2016), nullptr);
  Jump(2001);
  ASSERT_EQ(ShownName(), "TQCGT_01");
  TChildForm* shown = frame->CurrentScreen();
  Messages().Clear();
  Jump(2016);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Page Index 2016 out of range")});
  EXPECT_EQ(frame->CurrentScreen(), shown);
  EXPECT_EQ(CurrentScreenNo, 2001);
}

// Next from the ends of the runs goes on along the flow: the next screen of an asset's run, the end
// of creation of rights, the choice table and the closing screens.
TEST_F(CapitalGainsScreens, NextFromTheEndsOfTheRunsGoesOnAlongTheFlow) {
  struct Case {
    int screen;
    int next;
  } cases[] = {// 2101 goes on to the choice table, which has nothing to show and passes itself by to 2130.
               {2016, 2017},
               {2101, 2130},
               {2075, 2081},
               {2097, 2098},
               {2123, 2201}};
  StandIn({2201});
  for (const Case& c : cases) {
    Jump(c.screen);
    ASSERT_EQ(CurrentScreenNo, c.screen);
    EXPECT_EQ(ShownName(), CGTScreenClassName(c.screen));
    SetFieldChecked(2668);
    Press(frame->BtnNext);
    EXPECT_EQ(Position(), c.next) << c.screen;
  }
}

// ---- the first question, the method and the losses ---------------------------------------------------

TEST_F(CapitalGainsScreens, TheEventQuestionLeadsToTheMethodOrToTheLossesOfEarlierYears) {
  Jump(2001);
  ASSERT_EQ(ShownName(), "TQCGT_01");
  EXPECT_FALSE(Shown<TTextLbl>("TextLbl2")->isVisible());  // no managed-fund gains: no attention box
  Press(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 2004);
  EXPECT_TRUE(FieldChecked(170));
  EXPECT_TRUE(FieldChecked(1585));
  // No with data of the item: one question; keeping the data still answers the labels again.
  SetFieldVal(1578, 700);
  SetFieldLst(2611, QStringList{"ceShares"});
  SetFieldChecked(2668);
  Jump(2001);
  Press(frame->BtnNo, {mrNo});
  EXPECT_EQ(Messages().Texts(), QStringList{DeleteItemMessage()});
  EXPECT_EQ(CurrentScreenNo, 2121);
  EXPECT_EQ(GetFieldVal(1578), 700);
  EXPECT_FALSE(FieldChecked(1585));
  EXPECT_FALSE(FieldChecked(170));
  EXPECT_TRUE(FieldChecked(171));
  EXPECT_FALSE(FieldChecked(2668));
}

TEST_F(CapitalGainsScreens, TheEventQuestionShowsTheManagedFundsGainsAndTheAdvisoriesEachOnItsOwn) {
  SelectWorksheet(799, 1);
  SetFieldStr(710, "Fund");
  SetFieldVal(717, 500);
  StoreWorksheet(799, 1);
  // A property segment without sales beside a share segment with shares: the shares are shown.
  prefill::ITRDataType property;
  property.CGTRentalSales = std::vector<prefill::CGTRentalSalesType>{};
  SaveRemotableToField(property, 2396);
  prefill::ITRDataType shares;
  prefill::CGTShareType share;
  share.CompanyName = prefill::StringItemType{QStringLiteral("Mining <Co>")};
  share.ZRVRuling = prefill::StringItemType{QStringLiteral("CR 2009/1")};
  shares.CGTShares = std::vector<prefill::CGTShareType>{share};
  SaveRemotableToField(shares, 2402);
  Jump(2001);
  auto* funds = Shown<TTextLbl>("TextLbl2");
  EXPECT_TRUE(funds->isVisible());
  EXPECT_EQ(Shown<TTextLbl>("TextLbl1")->CurrentSection(), 2);
  auto* advisories = Shown<TTextLbl>("TextLbl3");
  ASSERT_TRUE(advisories->isVisible());
  EXPECT_TRUE(advisories->GetPlainText().contains(QStringLiteral("Mining <Co>, CR 2009/1")))
      << advisories->GetPlainText().toStdString();
  EXPECT_FALSE(advisories->GetPlainText().contains(QStringLiteral("properties")));
}

TEST_F(CapitalGainsScreens, TheMethodMustBeChosenAndBackKeepsNone) {
  Jump(501);
  Jump(2001);
  Press(frame->BtnYes);
  EXPECT_EQ(ExpectStay(frame->BtnNext, 2004, {mrOk}), QStringList{"Select the method you wish to use."});
  Press(frame->BtnPrev);
  ASSERT_EQ(CurrentScreenNo, 2001);
  EXPECT_EQ(GetFieldStr(2624), "N");
  Jump(2004);
  Tick(Shown<QRadioButton>("rBtnMethod2"));
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2125);
  EXPECT_EQ(GetFieldStr(2624), "E");
  Press(frame->BtnPrev);  // no event ticked yet: Back leaves the selection all the same
  ASSERT_EQ(CurrentScreenNo, 2004);
  EXPECT_TRUE(Shown<QRadioButton>("rBtnMethod2")->isChecked());
}

TEST_F(CapitalGainsScreens, SwitchingMethodOffersToDeleteWhatTheOtherMethodEntered) {
  // From the calculation to direct entry: the ticked events alone count as data.
  SetFieldStr(2624, "E");
  TickEvents({"ceShares"});
  SetFieldChecked(2668);
  Jump(2004);
  Messages().answers = {mrNo};
  Tick(Shown<QRadioButton>("rBtnMethod1"));
  Settle();
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts().first().startsWith(
      QStringLiteral("Qivo has detected that you have already entered data at this item via Method 2.")));
  EXPECT_EQ(CurrentScreenNo, 2004);
  EXPECT_TRUE(Shown<QRadioButton>("rBtnMethod2")->isChecked());
  EXPECT_EQ(GetFieldStr(2624), "E");
  EXPECT_EQ(List(2611), QStringList{"ceShares"});
  Messages().Clear();
  Messages().answers = {mrYes};
  Tick(Shown<QRadioButton>("rBtnMethod1"));
  Settle();
  EXPECT_EQ(CurrentScreenNo, 2123);
  EXPECT_TRUE(FieldEmpty(2611));
  EXPECT_FALSE(FieldChecked(2668));
  EXPECT_EQ(GetFieldStr(2624), "D");
  // From direct entry to the calculation: the labels entered go after Yes; No stays with method 1.
  Type(Shown<TTaxEdit>("Label17ATaxEdit"), QStringLiteral("300"));
  Type(Shown<TTaxEdit>("Label17HTaxEdit"), QStringLiteral("300"));
  Jump(2004);
  Messages().Clear();
  Messages().answers = {mrNo};
  Tick(Shown<QRadioButton>("rBtnMethod2"));
  Settle();
  EXPECT_EQ(CurrentScreenNo, 2123);
  EXPECT_EQ(GetFieldStr(2624), "D");
  EXPECT_EQ(GetFieldVal(1578), 300);
  Jump(2004);
  Messages().Clear();
  Messages().answers = {mrYes};
  Tick(Shown<QRadioButton>("rBtnMethod2"));
  Settle();
  EXPECT_EQ(CurrentScreenNo, 2125);
  EXPECT_TRUE(FieldEmpty(1578));
  EXPECT_EQ(GetFieldStr(2624), "E");
}

TEST_F(CapitalGainsScreens, UnappliedLossesKeepNoZerosAndGoOnToTheNextEvent) {
  TickEvents({"ceUnappliedLosses", "ceRealEstate"});
  Jump(2005);
  EXPECT_EQ(List(2618), QStringList{"ceUnappliedLosses"});
  auto* collectables = Shown<TTaxEdit>("ProceedsEdit");
  Type(collectables, "0");
  Type(Shown<TTaxEdit>("CostsEdit"), "1500");
  EXPECT_EQ(collectables->text(), "");  // left, the zero is blanked
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2035);
  EXPECT_TRUE(FieldEmpty(920));
  EXPECT_EQ(GetFieldVal(921), 1500);
}

TEST_F(CapitalGainsScreens, WithoutAnEventTheLossesCarriedForwardAreAskedFor) {
  StandIn({2201});
  SetFieldVal(175, 800);
  Jump(2121);
  Press(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 2201);
  EXPECT_TRUE(FieldEmpty(175));
  Jump(2121);
  Press(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 2124);
  Type(Shown<TTaxEdit>("edtCGT3"), "1200");
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2201);
  EXPECT_EQ(GetFieldVal(175), 1200);
}

// ---- the event selection --------------------------------------------------------------------------------

TEST_F(CapitalGainsScreens, TheSelectionVisitsTheTickedEventsInEventOrder) {
  Jump(2125);
  EXPECT_TRUE(FieldChecked(2668));
  EXPECT_EQ(ExpectStay(frame->BtnNext, 2125, {mrOk}),
            QStringList{"Select the items you wish to complete.\r\n\r\nTo exit the CGT section, choose 'Exit capital "
                        "gains tax' from the Navigator."});
  Tick(Shown<QCheckBox>("ceRealEstate"));
  Tick(Shown<QCheckBox>("ceShares"));
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2009);
  EXPECT_EQ(List(2611), (QStringList{"ceShares", "ceRealEstate"}));
  // Shown again, the boxes follow the ticked and the entered events.
  SetFieldLst(2618, QStringList{"ceFMIS"});
  Jump(2125);
  for (const char* name : {"ceShares", "ceRealEstate", "ceFMIS"})
    EXPECT_TRUE(Shown<QCheckBox>(name)->isChecked()) << name;
  EXPECT_FALSE(Shown<QCheckBox>("ceOtherAssets")->isChecked());
}

// Each tick box of the selection is heard by the words of the text beside it, in both modes.
TEST_F(CapitalGainsScreens, TheSelectionsTickBoxesAreNamedAfterTheirTexts) {
  const TRestoreMode restore(VisionImpairedMode);
  for (bool mode : {false, true}) {
    SCOPED_TRACE(mode);
    VisionImpairedMode = mode;
    Jump(2125);
    ASSERT_EQ(CurrentScreenNo, 2125);
    const QList<QCheckBox*> boxes = frame->CurrentScreen()->findChildren<QCheckBox*>();
    ASSERT_GE(boxes.size(), 10);
    for (QCheckBox* box : boxes) {
      const auto* text = Shown<TTextLbl>(qPrintable(QStringLiteral("tlb") + box->objectName()));
      ASSERT_NE(text, nullptr) << box->objectName().toStdString();
      EXPECT_FALSE(box->accessibleName().isEmpty()) << box->objectName().toStdString();
      EXPECT_EQ(box->accessibleName(), text->GetPlainText().simplified()) << box->objectName().toStdString();
    }
    EXPECT_EQ(Shown<QCheckBox>("ceShares")->accessibleName(), QStringLiteral("Shares"));
    EXPECT_EQ(Shown<QCheckBox>("ceSimpleWSOtherAssetsOrEvents")->accessibleName(),
              QStringLiteral("Simple worksheet for other assets or events (excluding TOFA gains or losses)"));
  }
}

// Tab walks the schedule's stops (its 88 boxes, read-only or not), each
// once and one after another, then the frame's buttons from left to right, in both modes.
TEST_F(CapitalGainsScreens, TabWalksEveryStopOfTheScheduleOnceThenTheButtons) {
  const TRestoreMode restore(VisionImpairedMode);
  for (bool mode : {false, true}) {
    SCOPED_TRACE(mode);
    VisionImpairedMode = mode;
    Jump(2107);
    ASSERT_EQ(CurrentScreenNo, 2107);
    QSet<QWidget*> stops;
    for (QWidget* w : frame->CurrentScreen()->findChildren<QWidget*>())
      if (w->focusPolicy() & Qt::TabFocus) stops << w;
    ASSERT_GE(frame->CurrentScreen()->findChildren<TTaxEdit*>().size(), 88);
    QList<QWidget*> chain;
    QWidget* top = frame->window();
    for (QWidget* w = top->nextInFocusChain(); w && w != top && chain.size() < 5000; w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && frame->isAncestorOf(w)) chain << w;
    ASSERT_GT(chain.size(), stops.size());
    // The chain is a ring: it is read from the screen's first stop (the one after a stop elsewhere).
    qsizetype first = 0;
    while (first < chain.size() &&
           !(stops.contains(chain[first]) && !stops.contains(chain[(first + chain.size() - 1) % chain.size()])))
      ++first;
    chain = chain.mid(first) + chain.mid(0, first);
    const QList<QWidget*> screen = chain.mid(0, stops.size());
    EXPECT_EQ(QSet<QWidget*>(screen.begin(), screen.end()), stops);  // each once: as many as there are
    QList<QWidget*> buttons;
    for (QWidget* w : chain.mid(stops.size()))
      if (frame->BtnPanel->isAncestorOf(w)) buttons << w;
    ASSERT_GE(buttons.size(), 2);
    EXPECT_EQ(chain.mid(stops.size(), buttons.size()), buttons);
    EXPECT_TRUE(std::is_sorted(buttons.begin(), buttons.end(),
                               [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); }));
  }
}

TEST_F(CapitalGainsScreens, UntickingAnEventWithDataAsksBeforeDeletingIt) {
  for (int n = 1; n <= 3; ++n) StoreAsset(451, n, {{710, "Parcel"}});
  TickEvents({"ceShares", "ceRealEstate"});
  SetFieldLst(2618, QStringList{"ceShares", "ceRealEstate"});
  Jump(2125);
  Messages().answers = {mrNo};
  Tick(Shown<QCheckBox>("ceShares"));
  EXPECT_EQ(Messages().Texts(), QStringList{"You have already entered information for Shares.\rAre you sure you wish "
                                            "to delete this information?"});
  EXPECT_TRUE(Shown<QCheckBox>("ceShares")->isChecked());
  EXPECT_EQ(GetWorksheetCount(451), 3);
  Messages().Clear();
  Messages().answers = {mrYes};
  Tick(Shown<QCheckBox>("ceShares"));
  EXPECT_FALSE(Shown<QCheckBox>("ceShares")->isChecked());
  EXPECT_TRUE(FieldEmpty(1202));
  EXPECT_EQ(List(2618), QStringList{"ceRealEstate"});
  // An event entered without data left goes without a question.
  Messages().Clear();
  Tick(Shown<QCheckBox>("ceRealEstate"));
  EXPECT_TRUE(Messages().shown.empty());
  EXPECT_TRUE(FieldEmpty(2618));
}

TEST_F(CapitalGainsScreens, SelectNoneAsksOnceForEveryEventWithData) {
  StoreAsset(451, 1, {{710, "Parcel"}});
  StoreAsset(1870, 1, {{710, "Plantation"}});
  RegisterWorksheetInAssetRegister(1870, 1);
  TickEvents({"ceShares", "ceRealEstate", "ceFMIS"});
  Jump(2125);
  Messages().answers = {mrYes};
  Click(Shown<QPushButton>("btnSelectNone"));
  EXPECT_EQ(Messages().Texts(), QStringList{"You have already entered information for the following items.\r\rShares\r"
                                            "Forestry managed investment scheme interest\r\rAre you sure you wish to "
                                            "delete this information?"});
  for (const char* name : {"ceShares", "ceRealEstate", "ceFMIS"}) EXPECT_FALSE(Shown<QCheckBox>(name)->isChecked());
  EXPECT_TRUE(FieldEmpty(1202));
  EXPECT_TRUE(FieldEmpty(2621));
  EXPECT_FALSE(HasWorksheets(456));  // the forestry interest's entry in the asset register went too
  // Select all ticks every event; Back stores the selection without going to it.
  Click(Shown<QPushButton>("btnSelectAll"));
  Press(frame->BtnPrev);
  EXPECT_EQ(List(2611).size(), 15);
}

TEST_F(CapitalGainsScreens, AnAssetRegisterEntryThatCannotBeRemovedIsReported) {
  StoreAsset(1870, 1, {{710, "Plantation"}});
  StoreAsset(1870, 2, {{710, "Second lot"}});
  RegisterWorksheetsInAssetRegister(1870);
  SelectWorksheet(1870, 1);
  ResetField(1198, dtSmallStr);
  SetFieldStr(1198, "?");
  StoreWorksheet(1870, 1);
  TickEvents({"ceFMIS"});
  Jump(2125);
  Messages().answers = {mrYes, mrOk};
  Tick(Shown<QCheckBox>("ceFMIS"));
  ASSERT_EQ(Messages().Texts().size(), 2);
  EXPECT_TRUE(Messages().Texts().last().contains(QStringLiteral("Plantation")))
      << Messages().Texts().last().toStdString();
  EXPECT_FALSE(Messages().Texts().last().contains(QStringLiteral("Second lot")));
  EXPECT_EQ(WorksheetNumbers(456), std::vector<int>{2});  // the other entry went all the same
  EXPECT_TRUE(FieldEmpty(2621));
}

// ---- the asset entry screens --------------------------------------------------------------------------

struct TEntryControls {
  TTaxEdit* desc;
  QComboBox* type;
  TTaxEdit* date;
  QCheckBox* costBase;
};

class CapitalGainsEntry : public CapitalGainsScreens {
 protected:
  TEntryControls Controls() const {
    return {Shown<TTaxEdit>("DescEdit"), Shown<QComboBox>("TypeTextComboBox"), Shown<TTaxEdit>("DateofAcqEdit"),
            Shown<QCheckBox>("chkCostBase")};
  }
  // Registers the asset shown: description, the type chosen by its first letters, the date.
  void Register(const char* desc, const char* typed, const char* expectedType, const char* date) {
    const TEntryControls c = Controls();
    if (*desc) Type(c.desc, QString::fromUtf8(desc));
    if (*typed) Choose(c.type, QString::fromUtf8(typed), QString::fromUtf8(expectedType));
    if (*date) Type(c.date, QString::fromUtf8(date));
  }
  // Clears the registration as the user does: the texts deleted, the type taken off with Backspace.
  void ClearRegistration() {
    const TEntryControls c = Controls();
    Type(c.desc, QString());
    c.type->setFocus();
    QTest::keyClick(c.type, Qt::Key_Backspace);
    Type(c.date, QString());
  }
};

// For a screen reader, Tab reads the question screen and each entry screen from the top: the title,
// the heading, each question before its entry; the cost-base box speaks its whole sentence.
TEST_F(CapitalGainsEntry, AVisionImpairedUserTabsFromTheTopThroughEachQuestionAndItsEntry) {
  const TRestoreMode restore(VisionImpairedMode);
  VisionImpairedMode = true;
  for (int screen : {2001, 2009, 2022, 2035}) {
    SCOPED_TRACE(screen);
    Jump(screen);
    ASSERT_EQ(CurrentScreenNo, screen);
    TChildForm* shown = frame->CurrentScreen();
    // The screen's rows stand in the frame's scroll box.
    auto* scroll = shown->findChild<QScrollArea*>(QStringLiteral("ChildWndScrollBox"));
    QWidget* rows = scroll && scroll->widget() ? scroll->widget() : shown;
    QList<QWidget*> stops;
    for (QWidget* w : rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w != shown->ReviewPanel()) stops << w;
    ASSERT_GT(stops.size(), screen == 2001 ? 0 : 3);  // 2001: its question; the frame holds Yes and No
    QWidget* first = *std::min_element(stops.begin(), stops.end(), [](QWidget* a, QWidget* b) {
      return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QStringList order;
    int top = -1000;
    QWidget* w = first;
    for (qsizetype i = 0; i < stops.size() && w; ++i, w = w->nextInFocusChain()) {
      while (w && !stops.contains(w)) w = w->nextInFocusChain();
      if (!w) break;
      EXPECT_GE(w->y(), top - 12) << w->objectName().toStdString();
      top = w->y();
      order << w->objectName();
    }
    EXPECT_EQ(order.size(), stops.size());
    if (screen == 2001) continue;
    const auto at = [&order](const char* name) { return order.indexOf(QLatin1String(name)); };
    EXPECT_GE(at("HeadingLbl"), 0);
    EXPECT_LT(at("HeadingLbl"), at("DescEditLbl"));
    EXPECT_EQ(at("DescEditLbl") + 1, at("DescEdit"));
    EXPECT_EQ(at("DateofAcqEditLbl") + 1, at("DateofAcqEdit"));
    EXPECT_EQ(Shown<QCheckBox>("chkCostBase")->accessibleName(),
              "Tick this box if you have already calculated or adjusted the cost base and reduced cost base for this "
              "asset. For more information, see the circumstance where this may be required.");
    Press(frame->BtnNext);  // nothing entered: on to the kind's end
  }
}

TEST_F(CapitalGainsEntry, NothingEnteredGoesToTheKindsEndAndKeepsNoAsset) {
  const struct {
    int entry, end, kind;
  } kinds[] = {{2009, 2017, 451}, {2022, 2030, 452},  {2035, 2041, 454}, {2045, 2051, 458},
               {2055, 2061, 455}, {2065, 2071, 1869}, {2090, 2096, 1870}};
  for (const auto& k : kinds) {
    Jump(k.entry);
    ASSERT_EQ(CurrentScreenNo, k.entry);
    EXPECT_EQ(CGTWorksheetKind, k.kind);
    EXPECT_TRUE(frame->ActionPanel->isVisible()) << k.entry;  // the kind's pick list
    Press(frame->BtnNext);
    EXPECT_TRUE(Messages().Texts().isEmpty()) << k.entry;
    EXPECT_EQ(CurrentScreenNo, k.end) << k.entry;
    EXPECT_FALSE(HasWorksheets(k.kind)) << k.entry;
  }
}

TEST_F(CapitalGainsEntry, ARefusedNextStoresNothingAndKeepsWhatWasTyped) {
  Jump(2009);
  Choose(Controls().type, "S", "SA - Active asset - Shares");
  const QPointer<TChildForm> shown = frame->CurrentScreen();
  ExpectNextChecked("You must select a current worksheet or enter a description for this asset/event.", "DescEdit",
                    2009, 2011);
  EXPECT_EQ(frame->CurrentScreen(), shown.data());
  EXPECT_EQ(Controls().type->currentText(), "SA - Active asset - Shares");
  EXPECT_FALSE(HasWorksheets(451));
  // Described, the date is asked for; with it the asset goes on to its cost elements.
  Type(Controls().desc, "bhp parcel");
  ExpectNextChecked("You must enter the acquisition date.", "DateofAcqEdit", 2009, 2011);
  Type(Controls().date, "15/03/2001");
  ExpectNextChecked(nullptr, "", 2009, 2011);
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 710), "Bhp Parcel");
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 714), "SA");
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 726), "15/03/2001");
  EXPECT_EQ(GetFieldStr(2612), "N");  // no non-assessable payments
  EXPECT_EQ(List(2618), QStringList{"ceShares"});
  EXPECT_TRUE(ReopenCGTWorksheet);
  EXPECT_EQ(CGTWorksheetNumber, 1);
}

TEST_F(CapitalGainsEntry, TheRegistrationIsCheckedRuleByRule) {
  const char* early =
      "The date of acquisition cannot be earlier than 20 September 1985 - assets acquired\r\nbefore this date are "
      "generally not subject to CGT although there is an exception\r\nfor some shares and trust interests.";
  Jump(2035);
  Register("Flat", "R", "RA - Active asset - Real estate", "19/09/1985");
  ExpectNextChecked(early, "DateofAcqEdit", 2035, 2037);
  Type(Controls().date, "20/09/1985");
  Tick(Controls().costBase);
  ExpectNextChecked(nullptr, "", 2035, 2036);  // the cost base already calculated
  // The personal-use screen chooses no type of its own.
  Jump(2055);
  Register("Painting", "", "", "01/01/2005");
  EXPECT_EQ(Controls().type->currentIndex(), -1);
  ExpectNextChecked("You must select the Asset/Event type from the drop down box.", "TypeTextComboBox", 2055, 2057);
  Choose(Controls().type, "A", "A  - Collectables");
  ExpectNextChecked(nullptr, "", 2055, 2057);
  EXPECT_EQ(GetWorksheetFieldStr(455, 0, 714), "A ");
  // Any other route checks the same: the description is asked for.
  Jump(2065);
  Register("", "G", "G  - Goodwill on sale of business", "");
  EXPECT_EQ(ExpectStay(frame->BtnPrev, 2065, {mrOk}),
            QStringList{"You must enter a description for this asset/event."});
}

TEST_F(CapitalGainsEntry, ADepreciatingAssetTakesItsDefaultTypeAndNotesAnAcquisitionBeforeJuly2001) {
  for (const auto& [date, before] : {std::pair{"30/06/2001", true}, std::pair{"01/07/2001", false}}) {
    Jump(2045);
    EXPECT_EQ(Controls().costBase, nullptr);
    Register("Truck", "", "", date);
    EXPECT_EQ(Controls().type->currentText(), "ON - Non-active asset - Other asset or CGT event");
    Press(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, 2046) << date;
    EXPECT_EQ(FieldChecked(2619), before) << date;
  }
}

TEST_F(CapitalGainsEntry, BackFromTheNextScreenShowsTheSameAsset) {
  Jump(501);
  Jump(2009);
  Register("Telco", "SN", "SN - Non-active asset - Shares", "01/02/2003");
  Tick(Controls().costBase);
  Tick(Shown<QRadioButton>("rbtnYes"));
  Press(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 2010);
  EXPECT_EQ(GetFieldStr(2612), "Y");
  Press(frame->BtnPrev);
  ASSERT_EQ(CurrentScreenNo, 2009);
  EXPECT_EQ(Controls().desc->text(), "Telco");
  EXPECT_TRUE(Controls().costBase->isChecked());
  EXPECT_TRUE(Shown<QRadioButton>("rbtnYes")->isChecked());
  EXPECT_EQ(frame->lstPickList->currentRow(), 0);
  EXPECT_EQ(GetWorksheetCount(451), 1);
}

TEST_F(CapitalGainsEntry, ClearingAStoredAssetAsksBeforeItGoesWithItsDetails) {
  StoreAsset(1869, 1, {{710, "Lease"}, {714, "ON"}, {726, "01/01/2000"}, {729, "01/01/2000"}});
  RegisterWorksheetInAssetRegister(1869, 1);
  Jump(2065);
  frame->lstPickList->setCurrentRow(0);
  frame->lstPickListClick();
  Settle();
  ASSERT_EQ(Controls().desc->text(), "Lease");
  // No keeps the asset as it was.
  ClearRegistration();
  EXPECT_EQ(ExpectStay(frame->BtnNext, 2065, {mrNo}).size(), 1);
  EXPECT_EQ(Controls().desc->text(), "Lease");
  EXPECT_EQ(Controls().date->text(), "01/01/2000");
  EXPECT_EQ(Controls().type->currentText().left(2), "ON");
  // Yes deletes it, its details and its entry in the asset register.
  ClearRegistration();
  Press(frame->BtnNext, {mrYes});
  EXPECT_EQ(CurrentScreenNo, 2071);
  EXPECT_FALSE(HasWorksheets(1869));
  EXPECT_FALSE(HasWorksheets(456));
}

TEST_F(CapitalGainsEntry, LeavingTheOtherAssetsWritesEveryAssetIntoTheRegister) {
  StoreAsset(1869, 1, {{710, "Lease"}, {714, "ON"}, {726, "01/01/2000"}});
  Jump(2065);
  Register("Licence", "OA", "OA - Active asset - Other asset or CGT event", "01/01/2004");
  Press(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 2067);
  EXPECT_EQ(GetWorksheetCount(456), 2);
  EXPECT_EQ(GetWorksheetFieldVal(1869, 1, 1198), 1);  // the last worksheet is registered first
  EXPECT_EQ(GetWorksheetFieldVal(1869, 0, 1198), 2);
}

TEST_F(CapitalGainsEntry, UnansweringTheCostBaseAndThePaymentsAsksBeforeDeleting) {
  StoreAsset(451, 1, {{710, "Parcel"}, {714, "SN"}, {726, "01/01/2000"}, {729, "02/02/2002"}});
  SelectWorksheet(451, 1);
  SetFieldChecked(1180);
  SetFieldVal(735, 5000);
  SetFieldChecked(1181);
  SetFieldLst(738, QStringList{"01/01/2005", "", "Return of capital", "100", "", ""});
  StoreWorksheet(451, 1);
  ReopenCGTWorksheet = true;
  CGTWorksheetNumber = 1;
  Jump(2009);
  ASSERT_TRUE(Controls().costBase->isChecked());
  Messages().answers = {mrNo};
  Tick(Controls().costBase);
  EXPECT_EQ(Messages().Texts(), QStringList{DeleteItemMessage()});
  EXPECT_TRUE(Controls().costBase->isChecked());
  Messages().Clear();
  Messages().answers = {mrNo};
  Tick(Shown<QRadioButton>("rbtnNo"));
  EXPECT_EQ(Messages().Texts(), QStringList{DeleteItemMessage()});
  EXPECT_TRUE(Shown<QRadioButton>("rbtnYes")->isChecked());
  Messages().Clear();
  Messages().answers = {mrYes};
  Tick(Controls().costBase);
  EXPECT_FALSE(Controls().costBase->isChecked());
  EXPECT_TRUE(FieldEmpty(735));
}

// ---- the ends of the kinds --------------------------------------------------------------------------

TEST_F(CapitalGainsScreens, AnotherAssetStartsANewOneAndNoGoesToTheNextTickedEvent) {
  struct Case {
    int end;
    int entry;
    QStringList ticked;
    int next;
  } cases[] = {// After the last ticked event the choice table, which with nothing to show passes itself by.
               {2017, 2009, {"ceShares"}, 2130},
               {2041, 2035, {"ceRealEstate", "ceDepreciatingAssets"}, 2045},
               {2041, 2035, {"ceRealEstate", "ceFMIS"}, 2090},
               {2051, 2045, {"ceDepreciatingAssets"}, 2130},
               {2098, 2097, {"ceOtherReceipts", "ceManualCalculations"}, 2101},
               {2081, 2075, {}, 2130}};
  StoreAsset(451, 1, {{710, "Parcel"}, {714, "SN"}, {726, "01/01/2000"}});
  for (const Case& c : cases) {
    SetFieldLst(2611, c.ticked);
    ReopenCGTWorksheet = true;
    CGTWorksheetNumber = 1;
    Jump(c.end);
    EXPECT_FALSE(ReopenCGTWorksheet);
    EXPECT_FALSE(frame->BtnPrev->isVisible()) << c.end;
    EXPECT_FALSE(frame->BtnNext->isVisible()) << c.end;
    Press(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, c.next) << c.end;
    Jump(c.end);
    Press(frame->BtnYes);
    EXPECT_EQ(CurrentScreenNo, c.entry) << c.end;
  }
  // Yes on the shares' end shows a new, empty asset with the new-worksheet entry current.
  Jump(2017);
  Press(frame->BtnYes);
  EXPECT_EQ(Shown<TTaxEdit>("DescEdit")->text(), "");
  EXPECT_EQ(Shown<QComboBox>("TypeTextComboBox")->currentIndex(), -1);
  EXPECT_EQ(frame->lstPickList->currentRow(), frame->lstPickList->count() - 1);
  EXPECT_EQ(frame->lstPickList->item(frame->lstPickList->count() - 1)->text(), "** Create new worksheet **");
}

// ---- the summaries ---------------------------------------------------------------------------------

QStringList ChoiceRow(const char* description, const char* indexed, const char* discount, const char* method,
                      const char* other, const char* net) {
  QStringList row(22);
  row[1] = QString::fromLatin1(description);
  row[3] = QString::fromLatin1(indexed);
  row[4] = QString::fromLatin1(discount);
  row[6] = QString::fromLatin1(method);
  row[7] = QString::fromLatin1(other);
  row[16] = QString::fromLatin1(net);
  return row;
}

QStringList GridRow(const TXGrid* grid, int row) {
  QStringList cells;
  for (int c = 0; c < grid->ColCount(); ++c) cells << grid->Cells(c, row);
  return cells;
}

// The summaries' panel of labels: each caption, its amount and the label, on one row.
void ExpectLabelTotals(const QWidget* screen, const QStringList& amounts) {
  const std::pair<const char*, const char*> labels[] = {
      {"18A", "Net capital gain"},
      {"18H", "Total current year capital gains"},
      {"18V", "Net capital losses carried forward to later income years"}};
  ASSERT_NE(screen, nullptr);
  for (int i = 0; i < 3; ++i) {
    const QString label = QLatin1String(labels[i].first);
    auto* value = screen->findChild<QLabel*>(QStringLiteral("Label%1ValueLbl").arg(label));
    auto* code = screen->findChild<QLabel*>(QStringLiteral("Label%1Lbl").arg(label));
    ASSERT_TRUE(value && code) << labels[i].first;
    EXPECT_EQ(value->text(), amounts[i]) << labels[i].first;
    EXPECT_EQ(code->text(), label);
    const QList<QLabel*> captions = value->parentWidget()->findChildren<QLabel*>();
    const auto caption = std::find_if(captions.begin(), captions.end(),
                                      [&](const QLabel* l) { return l->text() == QLatin1String(labels[i].second); });
    ASSERT_NE(caption, captions.end()) << labels[i].first;
    EXPECT_TRUE(value->isVisible());
    EXPECT_LT((*caption)->height(), 2 * (*caption)->fontMetrics().height()) << labels[i].second;  // one line
    EXPECT_LT((*caption)->x() + (*caption)->width(), value->x());
    EXPECT_LT(value->x() + value->width(), code->x());
    EXPECT_LT(std::abs((*caption)->geometry().center().y() - value->geometry().center().y()), 4);
  }
}

TEST_F(CapitalGainsScreens, TheSummaryListsEachAssetAfterLossesAndTheLabels) {
  SetFieldLst(803, ChoiceRow("BHP", "500", "300", "Discount", "", "400.50") +
                       ChoiceRow("Lease", "500", "300", "", "", "100") +
                       ChoiceRow("Licence", "50", "", "", "200", "200.25") + ChoiceRow("", "900", "", "", "", "900"));
  SelectWorksheet(469, 1);
  SetFieldVal(1132, 1500);
  StoreWorksheet(469, 1);
  SetFieldVal(169, 999);
  StandIn({2201});
  Jump(2130);
  auto* funds = Shown<TXGrid>("grdMF");
  auto* cgt = Shown<TXGrid>("grdCGT");
  EXPECT_FALSE(funds->isVisible());  // no managed funds: the CGT grid takes its place
  EXPECT_EQ(cgt->y(), funds->y());
  EXPECT_EQ(GridRow(cgt, 1), (QStringList{"BHP", "400.50", "300", "0"}));
  EXPECT_EQ(GridRow(cgt, 2), (QStringList{"Lease", "100.00", "0", "0"}));
  EXPECT_EQ(GridRow(cgt, 3), (QStringList{"Licence", "200.25", "200", "0"}));
  EXPECT_EQ(GridRow(cgt, 4), (QStringList{"Unapplied collectable losses", "0.00", "0", "1500"}));
  // 18A: the net gains cut to whole dollars (700.75 -> 700); 18H: field 169; 18V: the losses left.
  ExpectLabelTotals(frame->CurrentScreen(), {"700", "999", "1500"});
  Press(frame->BtnNext);
  // On to the deferred gains, the concessions and the rollovers: none to show, so the schedule.
  EXPECT_EQ(CurrentScreenNo, 2107);
}

TEST_F(CapitalGainsScreens, TheDirectEntrySummaryAddsTheManagedFunds) {
  SelectWorksheet(799, 1);
  SetFieldStr(739, "Growth fund");
  SetFieldVal(717, 1200);
  SetFieldVal(718, 2000);
  StoreWorksheet(799, 1);
  SetFieldVal(1578, 300);
  SetFieldVal(1579, 500);
  SetFieldVal(175, ENTERED_ZERO);
  StandIn({2201});
  Jump(2140);
  EXPECT_EQ(GridRow(Shown<TXGrid>("grdMF"), 1), (QStringList{"Growth fund", "1200", "2000"}));
  EXPECT_EQ(GridRow(Shown<TXGrid>("grdCGT"), 1), (QStringList{"", "300", "500", "0"}));
  ExpectLabelTotals(frame->CurrentScreen(),
                    {"1500", "2500", "0"});  // the managed funds' amounts added, entered zeros read as 0
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2201);
}

TEST_F(CapitalGainsScreens, TheConflictWithTheManagedFundsLeadsToThem) {
  Jump(2131);
  EXPECT_FALSE(frame->BtnPrev->isVisible());
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 301);
}

}  // namespace
