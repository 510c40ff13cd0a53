// The need-to-lodge questionnaire (screens 205 to 217), driven inside the interview frame.

#include "FieldStore.h"
#include "Lodge/LodgeScreens.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Walks the questionnaire as a user would: a test jumps to a screen, answers through the frame's
// Yes, No, Next and Back buttons, then checks the screen number, the shown class name, the field
// store and the collected messages. Sex and birth date go straight into the field store, since the
// age check on screen 207 depends on them. The printer hook is state shared beyond one test, so it
// is cleared on both sides of each.
class NeedToLodgeTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    InitScreenTextVariables();
    NonLodgmentAdvicePrinter() = nullptr;
  }
  // The print test installs a lambda that captures its locals by reference; the hook must let go
  // of it before anything else runs, as those locals are gone by now.
  void TearDown() override {
    NonLodgmentAdvicePrinter() = nullptr;
    FrameTest::TearDown();
  }
  template <class T>
  T* Control(const char* name) const {
    // Looks only in the screen shown at this moment, so a pointer should be fetched again after a
    // jump. A miss is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    T* control = frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QString Text(const char* label) const { return Control<TTextLbl>(label)->GetPlainText(); }
  // Sends real key events, so the edit's own character filter and change handling run, which
  // setting the text directly could bypass. It does not clear the edit first.
  void Type(const char* edit, const QString& text) {
    auto* e = Control<TTaxEdit>(edit);
    e->setFocus();
    QTest::keyClicks(e, text);
  }
  // A taxpayer of the given sex born on the given date (dd/mm/yyyy).
  static void Taxpayer(bool male, const char* born) {
    // Sets one box and clears the other, so a test that changes the sex between rows never leaves
    // both ticked.
    SetFieldChecked(male ? 4 : 5);
    SetFieldUnchecked(male ? 5 : 4);
    SetFieldStr(27, QString::fromLatin1(born));
  }
};

// Every screen of the chain: its class, caption and help, and where Yes and No lead.
TEST_F(NeedToLodgeTest, EachScreenLeadsOnAsItsAnswerSays) {
  Taxpayer(true, "01/01/1940");  // old enough for the senior offset
  struct Row {
    int screen;
    const char* name;
    int help;
    // A 0 in onYes marks a screen without a Yes button, as 214: its Yes pass is skipped and the
    // button must be hidden.
    int onYes, onNo;
  };
  const Row rows[] = {{205, "TLodge02", 6822, 218, 206}, {206, "TLodge05", 961, 218, 207},
                      {207, "TLodge11", 1330, 208, 209}, {208, "TLodge12", 1330, 218, 212},
                      {209, "TLodge03", 962, 210, 211},  {210, "TLodge15", 962, 218, 212},
                      {211, "TLodge04", 963, 218, 212},  {212, "TLodge06", 964, 218, 213},
                      {213, "TLodge07", 32, 218, 214},   {214, "TLodge14", 32, 0, 216}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.screen);
    for (bool yes : {true, false}) {
      if (yes && !r.onYes) continue;
      // Each answer starts from a new jump, because the click before it has left the screen.
      Jump(r.screen);
      ASSERT_EQ(ShownName(), QString::fromLatin1(r.name));
      EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("Do you need to lodge a tax return?"));
      EXPECT_EQ(frame->CurrentScreen()->HelpContext, r.help);
      EXPECT_TRUE(frame->BtnPrev->isVisible());
      EXPECT_TRUE(frame->CurrentScreen()->ShowCloseButton);
      EXPECT_EQ(frame->BtnYes->isVisible(), r.onYes != 0);
      Click(yes ? frame->BtnYes : frame->BtnNo);
      EXPECT_EQ(CurrentScreenNo, yes ? r.onYes : r.onNo) << (yes ? "Yes" : "No");
      EXPECT_FALSE(ShownName().isEmpty());
    }
  }
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(NeedToLodgeTest, YesToAnyGroupEndsAtTheFutureLodgmentQuestion) {
  // She is 70 at 30 June 2010, so the walks that answer Yes on 207 are not stopped by the age
  // check.
  Taxpayer(false, "01/01/1940");
  // The No answers that reach each group, then its Yes.
  const std::vector<std::vector<bool>> walks = {
      {true},                                            // 205
      {false, true},                                     // 206
      {false, false, true, true},                        // 207 Yes, 208 Yes
      {false, false, false, true, true},                 // 209 Yes, 210 Yes
      {false, false, false, false, true},                // 211
      {false, false, true, false, true},                 // 207 Yes, 208 No, 212 Yes
      {false, false, false, false, false, false, true},  // 213
  };
  for (const auto& walk : walks) {
    Jump(205);
    // For example No, No, Yes, No, Yes goes 205, 206, 207, 208, 212 and ends at 218.
    for (bool yes : walk) Click(yes ? frame->BtnYes : frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, 218) << walk.size();
    EXPECT_EQ(ShownName(), QStringLiteral("TWelcome06K"));
  }
}

TEST_F(NeedToLodgeTest, NoThroughoutLeadsToTheNonLodgmentAdvice) {
  Taxpayer(true, "15/03/1970");
  Jump(205);
  QList<int> visited{CurrentScreenNo};
  // The limit of 20 ends the loop if a No stops leading on; the comparison below then fails and
  // shows the path taken.
  while (CurrentScreenNo != 216 && visited.size() < 20) {
    Click(frame->BtnNo);
    visited << CurrentScreenNo;
  }
  EXPECT_EQ(visited, (QList<int>{205, 206, 207, 209, 211, 212, 213, 214, 216}));
  // Field 922 holds 2 after these No answers; the age test finds 1 there after a Yes.
  EXPECT_EQ(GetFieldVal(922), 2);
  ASSERT_TRUE(frame->BtnNext->isVisible());
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 217);
  EXPECT_EQ(ShownName(), QStringLiteral("TLodge13"));
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("Non-lodgment advice"));
  EXPECT_EQ(frame->CurrentScreen()->HelpContext, 983);
  EXPECT_FALSE(frame->BtnNext->isVisible());
  EXPECT_TRUE(frame->BtnPrev->isVisible());
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

// The senior offset needs 60 years (a man) or 59 (a woman) at 30 June 2010, counted in months.
TEST_F(NeedToLodgeTest, SeniorOffsetYesIsRefusedBelowTheMinimumAge) {
  const QString refusal = QStringLiteral(
      "Based on information entered you do not meet the minimum age requirements to qualify as a Senior Kelvandian.");
  struct Row {
    bool male;
    const char* born;
    bool refused;
  };
  // In months at 30 June 2010: a birth on 30/07/1951 gives 707, one short of the 708 a woman
  // needs; 30/06/1951 gives exactly 708, enough for her but 12 short of a man's 720.
  const Row rows[] = {
      {false, "30/07/1951", true},   // 58 years 11 months
      {false, "30/06/1951", false},  // exactly 59
      {true, "30/06/1951", true},    // a man of 59
      {true, "30/06/1950", false},   // exactly 60
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.born);
    // Messages pile up across rows, so each row must start from an empty list.
    Messages().Clear();
    Taxpayer(r.male, r.born);
    Jump(207);
    Click(frame->BtnYes);
    // The Yes is stored even when the age check then refuses to move on.
    EXPECT_EQ(GetFieldVal(922), 1);
    if (r.refused) {
      EXPECT_EQ(Messages().Texts(), QStringList{refusal});
      EXPECT_EQ(CurrentScreenNo, 207);
      EXPECT_EQ(ShownName(), QStringLiteral("TLodge11"));
    } else {
      EXPECT_TRUE(Messages().Texts().isEmpty());
      EXPECT_EQ(CurrentScreenNo, 208);
    }
  }
  // No is never refused; Back does not test the age.
  Taxpayer(true, "01/01/1990");
  Jump(207);
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 209);
  Messages().Clear();
  Jump(207);
  // With a Yes on record and a taxpayer aged 20, an age check run by Back would have to show the
  // refusal.
  SetFieldVal(922, 1);
  Click(frame->BtnPrev);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(NeedToLodgeTest, ReasonLinesSetTheReasonFields) {
  // Line 2 typed alone is emptied again: no reason given.
  Jump(216);
  EXPECT_EQ(frame->CurrentScreen()->HelpContext, 984);
  Type("Field703", QStringLiteral("Retired"));
  // Read before Next is clicked: the line is emptied during typing, not on leaving the screen.
  EXPECT_TRUE(Control<TTaxEdit>("Field703")->text().isEmpty());
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 217);
  EXPECT_TRUE(FieldChecked(700));
  EXPECT_FALSE(FieldChecked(701));

  // A reason on line 1 (and 2): the characters outside the allowed set are refused.
  Jump(216);
  Type("Field702", QStringLiteral("My only income: a pension, from now on #1"));
  Type("Field703", QStringLiteral("(age 70)"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 217);
  EXPECT_EQ(GetFieldStr(702), QStringLiteral("My only income: a pension, from now on 1"));
  EXPECT_EQ(GetFieldStr(703), QStringLiteral("(age 70)"));
  // The first pass left 700 ticked, so this also shows that the two fields swap and are never both
  // set.
  EXPECT_TRUE(FieldChecked(701));
  EXPECT_FALSE(FieldChecked(700));
}

TEST_F(NeedToLodgeTest, ReasonWithoutAFirstLineIsRefused) {
  Jump(216);
  Type("Field702", QStringLiteral("Leaving"));
  Type("Field703", QStringLiteral("Kelvandia"));
  Control<TTaxEdit>("Field702")->clear();  // line 1 emptied after line 2 was typed
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("First line of a reason must be entered")});
  EXPECT_EQ(CurrentScreenNo, 216);
  EXPECT_EQ(QApplication::focusWidget(), Control<TTaxEdit>("Field702"));
}

TEST_F(NeedToLodgeTest, PrintButtonIsOfferedOnlyWhereTheAdviceCanBePrinted) {
  Jump(217);
  auto* print = Control<QPushButton>("PrintButton");
  EXPECT_FALSE(print->isVisible());

  int printed = 0;
  // Starts as true, so the check below also fails if the printer never runs.
  bool enabledWhilePrinting = true;
  NonLodgmentAdvicePrinter() = [&] {
    ++printed;
    enabledWhilePrinting = Control<QPushButton>("PrintButton")->isEnabled();
  };
  // The screen is entered again now that a printer is set, and the button is looked up anew.
  Jump(217);
  print = Control<QPushButton>("PrintButton");
  EXPECT_EQ(print->text(), QStringLiteral("Print non-lodgment advice"));
  Click(print);
  EXPECT_EQ(printed, 1);
  EXPECT_FALSE(enabledWhilePrinting);
  EXPECT_TRUE(print->isEnabled());
  // A cursor still overridden here would mean the wait cursor was not taken back after printing.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(NeedToLodgeTest, ThresholdsAndYearsAreShownInTheTexts) {
  Jump(208);
  const QString senior = Text("TextLbl2");
  // Only the amounts are looked for, so the wording around them can change without breaking the
  // test.
  for (const char* amount : {"$29,867", "$28,600", "$25,680"})
    EXPECT_TRUE(senior.contains(QLatin1String(amount))) << amount;
  Jump(210);
  EXPECT_TRUE(Text("TextLbl1").contains(QStringLiteral("1 July 2009 to 30 June 2010")));
  EXPECT_TRUE(Text("TextLbl2").contains(QStringLiteral("$15,000")));
  for (const char* amount : {"$27,697", "$26,671", "$22,784"})
    EXPECT_TRUE(Text("TextLbl3").contains(QLatin1String(amount))) << amount;
  EXPECT_TRUE(frame->CurrentScreen()->ShowDeleteButton);
  EXPECT_EQ(frame->CurrentScreen()->ContextStop, 103);
  Jump(211);
  EXPECT_TRUE(Text("TextLbl2").contains(QStringLiteral("$3,000")));
  Jump(212);
  EXPECT_TRUE(Text("TextLbl2").contains(QStringLiteral("$19,618")));
}

}  // namespace
