// Item M1, the Medicare levy reduction or exemption: the question's answers, the routing of the
// category days as a table of cases, the day caps with their messages, and the days of full and
// half exemption the item stores.

#include "MedicareScreenTestSupport.h"
#include "TextLbl.h"

#include <QPointer>

namespace {

// Runs the exemption screens as a user would: a test writes fields to the store, jumps to a
// screen, types or clicks, then checks the position, the messages and the stored fields. The days
// in 517 to 522 pick the follow-up screen, and the days typed there end up in 114, 116, 531 or
// 532. Fields are set before the jump to the screen that uses them, and they outlast it, so a
// later step in a test starts from what an earlier one stored. 7403 and 7501 serve purely as
// places to arrive at.
class MedicareLevyReduction : public MedicareScreenTest {
 protected:
  void SetUp() override {
    MedicareScreenTest::SetUp();
    StandIn({7403, 7501});
  }
  // 262 and 263 together give the "Jo Citizen" that the agreement screen shows. With false, 266 is
  // left as it stands rather than cleared, so a part-year spouse needs a store in which 266 is not
  // yet checked.
  static void WithSpouse(bool fullYear) {
    SetFieldStr(262, QStringLiteral("Citizen"));
    SetFieldStr(263, QStringLiteral("Jo"));
    if (fullYear) SetFieldChecked(266);
  }
};

// Compared as a whole with the message shown, so the \r has to stand exactly where the screen
// breaks the line. 7406 and 7409 both refuse with these words.
const char* const kTooMany1 =
    "Days entered are greater than days entered for Category\r1 and 2. Please correct days entered before continuing";

TEST_F(MedicareLevyReduction, NoChecksTheAnswerAndGoesOnToTheSurchargeWhateverIsKept) {
  Jump(7401);
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 7501);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(FieldChecked(2002));
  // With data, the user keeps it: the fields stay and the item is still answered No.
  ClearField(2002);
  // The data that makes No ask first; the same click above, with nothing entered, showed no
  // message.
  SetFieldVal(113, 2);
  Jump(7401);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 7501);
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(GetFieldVal(113), 2);
  EXPECT_TRUE(FieldChecked(2002));
  // Yes clears the answer.
  Jump(7401);
  Click(frame->BtnYes);
  EXPECT_EQ(Position(), 7402);
  EXPECT_FALSE(FieldChecked(2002));
}

TEST_F(MedicareLevyReduction, TheNumberOfChildrenIsAskedForAndLeadsPastTheSpouseWithoutOne) {
  Jump(7402);
  ExpectNextChecked(
      "You must enter the number of your dependent children or students.\r\rIf you have no dependent "
      "children, enter '0'.",
      "TaxEdit2", 7402, 7404);
  TypeField(113, QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 7402, 7404);
  // A typed 0 is stored as the marker ENTERED_ZERO, which keeps the answer "no children" apart
  // from a box left blank.
  EXPECT_EQ(GetFieldVal(113), ENTERED_ZERO);
  // 113 still holds the typed 0, so Next passes at once and the spouse alone moves the target from
  // 7404 to 7403.
  WithSpouse(true);
  Jump(7402);
  ExpectNextChecked(nullptr, "", 7402, 7403);
  // Back leaves a blank box without the message.
  ClearField(113);
  Jump(7402);
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(MedicareLevyReduction, CategoryDaysRouteToTheirScreens) {
  StandIn({7406, 7407, 7408, 7415, 7416, 7417});
  struct Case {
    // Field and text of each box, typed in this order. Entries in 517 or 518 go by the spouse:
    // 7408 with none, 7407 for part of the year, 7406 for all of it. The others go by amount and
    // mix: 365 in 519 gives 7415, 300 gives 7416, and 100 in 521 with 20 in 519 gives 7417.
    std::vector<std::pair<int, const char*>> days;
    int spouse;  // 0 none, 1 part of the year, 2 full year
    int next;
  } const cases[] = {
      {{{519, "365"}}, 0, 7415}, {{{519, "300"}}, 0, 7416}, {{{521, "100"}, {519, "20"}}, 0, 7417},
      {{{522, "10"}}, 0, 7416},  {{{517, "0"}}, 0, 7408},  // a typed 0 counts here
      {{{518, "10"}}, 1, 7407},  {{{518, "10"}}, 2, 7406},  {{}, 0, 7501},
      {{{519, "0"}}, 0, 7501},  // but nowhere else
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    // Days kept from the case before would count towards the year's total: 300 left in 519 and the
    // 100 typed next into 521 would make 400 and be refused. The reset wipes the spouse too, so
    // WithSpouse has to come after it.
    ResetFieldStoreForTest();
    if (c.spouse) WithSpouse(c.spouse == 2);
    Jump(7405);
    for (const auto& [field, text] : c.days) TypeField(field, QString::fromLatin1(text));
    EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
    EXPECT_EQ(Position(), c.next);
  }
}

TEST_F(MedicareLevyReduction, TheCategoriesTogetherHoldAtMostTheDaysOfTheYear) {
  Jump(7405);
  TypeField(519, QStringLiteral("200"));
  Messages().Clear();
  // 200 + 200 = 400 is over 365, and the message comes as the second box is entered, before Next
  // is pressed.
  TypeField(521, QStringLiteral("200"));
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("Total Days are greater than 365. Please correct before continuing")});
  auto* screen = Screen();
  // The refusal empties all six boxes, 519 included, although its 200 was accepted by itself.
  for (int f = 517; f <= 522; ++f) EXPECT_TRUE(screen->EditFor(f)->text().isEmpty()) << f;
}

TEST_F(MedicareLevyReduction, Category2ForTheWholeYearIsAFullExemption) {
  SetFieldVal(519, 365);
  Jump(7415);
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7501);
  // The 365 days reach both 532 and 114 with nothing typed on 7415, and 115 gets no code, unlike
  // the days claimed on 7416.
  EXPECT_EQ(GetFieldVal(532), 365);
  EXPECT_EQ(GetFieldVal(114), 365);
  EXPECT_TRUE(GetFieldStr(115).isEmpty());
}

TEST_F(MedicareLevyReduction, FullExemptionDaysAreCappedAndTheRestMayBeHalfExempt) {
  StandIn({7409, 7416});
  WithSpouse(true);
  // These 100 days are the cap for all that follows: 872 may take up to 100, and 877 whatever 872
  // leaves.
  SetFieldVal(518, 100);
  // All 100 days fully exempt: on to the surcharge, the later conditions cleared.
  SetFieldVal(877, 5);
  SetFieldStr(406, QStringLiteral("Old name"));
  Jump(7406);
  // One day over the cap is enough for a refusal, which also empties the box.
  TypeField(872, QStringLiteral("101"));
  EXPECT_EQ(PressNext(), QStringList{QString::fromUtf8(kTooMany1)});
  EXPECT_EQ(Position(), 7406);
  EXPECT_TRUE(Screen()->EditFor(872)->text().isEmpty());
  TypeField(872, QStringLiteral("100"));
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7501);
  EXPECT_EQ(GetFieldVal(531), 100);
  EXPECT_EQ(GetFieldVal(114), 100);
  EXPECT_TRUE(FieldEmpty(877));
  EXPECT_TRUE(FieldEmpty(406));
  // 60 of 100: the half-exemption screen shows the 40 days left, and holds no more than them.
  Jump(7406);
  TypeField(872, QStringLiteral("60"));
  EXPECT_TRUE(PressNext().isEmpty());
  ASSERT_EQ(Position(), 7409);
  EXPECT_EQ(GetFieldVal(531), 60);
  EXPECT_TRUE(Screen()->TextLabel(0)->GetPlainText().contains(QStringLiteral("exemption for 40 days")))
      << Screen()->TextLabel(0)->GetPlainText().toStdString();
  TypeField(877, QStringLiteral("41"));
  EXPECT_EQ(PressNext(), QStringList{QString::fromUtf8(kTooMany1)});
  EXPECT_EQ(Position(), 7409);
  TypeField(877, QStringLiteral("40"));
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7501);
  EXPECT_EQ(GetFieldVal(116), 40);
}

TEST_F(MedicareLevyReduction, AFamilyAgreementNamesWhoClaimsTheHalfExemption) {
  StandIn({7416});
  SetFieldStr(7, QStringLiteral("Smith"));
  SetFieldStr(8, QStringLiteral("Alex"));
  WithSpouse(false);
  SetFieldVal(517, 50);
  Jump(7407);
  TypeField(875, QStringLiteral("50"));
  EXPECT_TRUE(PressNext().isEmpty());
  ASSERT_EQ(Position(), 7414);
  EXPECT_EQ(GetFieldStr(397), QStringLiteral("Alex Smith"));
  // The spouse's name is in the box before anything is typed; Next then stores it in 406 as well
  // as 407.
  EXPECT_EQ(Screen()->EditFor(407)->text(), QStringLiteral("Jo Citizen"));
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7501);
  EXPECT_EQ(GetFieldStr(406), QStringLiteral("Jo Citizen"));
  EXPECT_EQ(GetFieldStr(407), QStringLiteral("Jo Citizen"));
  // The taxpayer's own agreement (878 on 7411) names the taxpayer.
  ClearField(875);
  // Without this, the "Jo Citizen" stored above would still be in 407 when the new default is
  // checked.
  ClearField(407);
  SetFieldVal(531, 0);
  Jump(7411);
  TypeField(878, QStringLiteral("10"));
  EXPECT_TRUE(PressNext().isEmpty());
  ASSERT_EQ(Position(), 7414);
  EXPECT_EQ(Screen()->EditFor(407)->text(), QStringLiteral("Alex Smith"));
}

TEST_F(MedicareLevyReduction, Categories2And3GiveTheFullExemptionAndItsCode) {
  // 10 + 10 = 20 is the cap on 7416. The cases claim none, half and all of it, and the 21 at the
  // end is one too many.
  SetFieldVal(521, 10);
  SetFieldVal(522, 10);
  struct Case {
    const char* days;
    double stored;
    const char* code;
  } const cases[] = {{"0", 0, ""}, {"10", 10, "C"}, {"20", 20, "C"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    Jump(7416);
    TypeField(880, QString::fromLatin1(c.days));
    EXPECT_TRUE(PressNext().isEmpty());
    EXPECT_EQ(Position(), 7501);
    EXPECT_EQ(GetFieldVal(532, true), c.stored);
    EXPECT_EQ(GetFieldStr(115), QString::fromLatin1(c.code));
  }
  Jump(7416);
  TypeField(880, QStringLiteral("21"));
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("Days entered are greater than days entered for Category 3 and 4 "
                                                    "\rand Category 5 and 6. Please correct days entered before "
                                                    "continuing")});
  EXPECT_EQ(Position(), 7416);
}

}  // namespace

namespace {

// Tab reads the screen: from the first text, every text in turn, each condition's text before its
// box, on every screen that asks for days or names.
TEST_F(MedicareLevyReduction, AVisionImpairedUserTabsThroughEachTextBeforeItsBox) {
  WithSpouse(true);
  SetFieldVal(517, 100);
  struct Case {
    int screen;
    std::vector<const char*> order;
  };
  const Case cases[] = {
      {7405,
       {"TextLbl1", "ParagraphLbl1", "TaxEdit1Lbl", "TaxEdit1", "TaxEdit2Lbl", "TaxEdit2", "ParagraphLbl2",
        "TaxEdit3Lbl", "TaxEdit3", "TaxEdit4Lbl", "TaxEdit4", "ParagraphLbl3", "TaxEdit5Lbl", "TaxEdit5", "TaxEdit6Lbl",
        "TaxEdit6"}},
      {7406,
       {"TextLbl1", "TaxEdit2Lbl", "TaxEdit2", "TaxEdit3Lbl", "TaxEdit3", "TaxEdit4Lbl", "TaxEdit4", "TaxEdit5Lbl",
        "TaxEdit5"}},
      {7411, {"TextLbl1", "TaxEdit1Lbl", "TaxEdit1", "TaxEdit2Lbl", "TaxEdit2", "TaxEdit3Lbl", "TaxEdit3"}},
      {7414,
       {"TextLbl1", "sttYourNameLbl", "tedSpouseNameLbl", "tedSpouseName", "tedClaimingPersonNameLbl",
        "tedClaimingPersonName"}},
      {7417, {"TextLbl1", "TextLbl2", "taxedt1Lbl", "taxedt1", "taxedt2Lbl", "taxedt2", "NoteLbl1"}},
  };
  const TRestoreMode restore(VisionImpairedMode);
  // Has to be on before the jumps: a screen shown under it gives up its automatic tab order and
  // lets its texts take the focus. 7406, shown once more with it off, has the automatic order back
  // and its text is skipped.
  VisionImpairedMode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Jump(c.screen);
    TChildForm* screen = frame->CurrentScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetAutoTabOrder());
    auto* first = screen->findChild<QWidget*>(QLatin1String(c.order.front()));
    ASSERT_NE(first, nullptr);
    QStringList order;
    QWidget* w = first;
    // The focus chain is a ring that also holds widgets Tab does not stop at. The walk therefore
    // ends after as many stops as are expected and passes over those without Qt::TabFocus, so a
    // stop missing or added in between shows up as shifted names.
    for (size_t i = 0; i < c.order.size() && w; ++i, w = w->nextInFocusChain()) {
      while (w && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
      if (w) order << w->objectName();
    }
    QStringList expected;
    for (const char* name : c.order) expected << QLatin1String(name);
    EXPECT_EQ(order, expected);
    Leave();
  }
  VisionImpairedMode = false;
  Jump(7406);
  EXPECT_TRUE(frame->CurrentScreen()->GetAutoTabOrder());
  EXPECT_EQ(frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("TextLbl1"))->focusPolicy(), Qt::NoFocus);
}

}  // namespace
