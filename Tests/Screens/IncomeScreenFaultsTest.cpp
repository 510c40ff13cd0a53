// Routes through the income screens that once lost or forgot what the user typed: Back through
// the forestry interests, a check after a save, the income-test review visit left by Back, the
// ownership percentage of a rental property, a managed fund's 13U mark, the trusts question
// before item 14 has screens, and the texts and help links of these screens.

#include "FieldStore.h"
#include "ForestryTotals.h"
#include "FrameWnd.h"
#include "IncomeScreenTestSupport.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "MainForm.h"
#include "ProgramWiring.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "SmallWindows.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

namespace {

// Drives the program's frame as a user would, with jumps, clicks and typed text, then checks what
// reached the field store, the worksheets, the screen position or the messages. A typical test
// shows a screen by number, fills edits and lists by field number, leaves with Next or Back and
// reads the stored values again. The forestry tests share a helper that enters one whole interest
// and ends on the question about another. The rental tests add their own fixture on top of this
// one, to open the schedule and read its computed shares.
class IncomeScreenFaults : public IncomeScreenTest {
 protected:
  // Jumps straight to a screen, whatever was shown before. The position must be set first, because
  // ShowCurrentScreen is given no number.
  void Show(int screen) {
    SetPositionToScreen(screen);
    frame->ShowCurrentScreen();
    Settle();
  }
  // Null when the field's control is not a combo box.
  QComboBox* List(int field) const { return qobject_cast<QComboBox*>(Screen()->ControlFor(field)); }
  // A forestry interest typed on 3002 and its amount on the participant screen that follows.
  void EnterInterest(const QString& name, const QString& type, int amountField, const QString& amount) {
    // An ASSERT in this helper returns from the helper only; the calling test runs on, so its
    // later checks may fail as a consequence.
    ASSERT_EQ(Screen()->GetScreenName(), QStringLiteral("TQFMISIncomeDataEntry"));
    TypeField(710, name);
    // The first three letters, "Ini" or "Sub", are enough to tell the two participations apart.
    Choose(List(711), type.left(3), type);
    Choose(List(712), QStringLiteral("N"), QStringLiteral("No"));
    Click(frame->BtnNext);
    ASSERT_NE(Screen(), nullptr);
    TypeField(amountField, amount);
    Click(frame->BtnNext);
    ASSERT_EQ(Screen()->GetScreenName(), QStringLiteral("TQFMISIncomeAnotherInterest"))
        << Messages().Texts().join(QLatin1Char('|')).toStdString();
  }
};

// Two interests of 1000 and 500 give 1500 in field 2465. Between the first data entry screen and
// the last question lie five steps: participant, another interest, data entry, participant,
// another interest. Five Backs must therefore end on a data entry screen, with both worksheets as
// they were stored.
TEST_F(IncomeScreenFaults, BackThroughTheForestryInterestsChangesNoStoredInterest) {
  Show(3001);
  Click(frame->BtnYes);
  EnterInterest(QStringLiteral("Alpha"), QStringLiteral("Initial participant"), 725, QStringLiteral("1000"));
  Click(frame->BtnYes);
  EnterInterest(QStringLiteral("Beta"), QStringLiteral("Subsequent participant"), 715, QStringLiteral("500"));
  EXPECT_EQ(GetFieldVal(2465, true), 1500);
  for (int i = 0; i < 5; ++i) Click(frame->BtnPrev);
  EXPECT_EQ(Screen()->GetScreenName(), QStringLiteral("TQFMISIncomeDataEntry"));
  ASSERT_EQ(GetWorksheetCount(1710), 2);
  // Worksheets are counted from 0 here: 0 is Alpha, 1 is Beta.
  EXPECT_EQ(GetWorksheetFieldVal(1710, 0, 725), 1000);
  EXPECT_EQ(GetWorksheetFieldVal(1710, 1, 715), 500);
  // The test never typed into 714, yet it must hold Beta's 500 as well.
  EXPECT_EQ(GetWorksheetFieldVal(1710, 1, 714), 500);
  // Calculating again keeps the last check from passing merely because an old 1500 was left
  // standing.
  CalcFMISInitialParticipantTotal();
  CalcFMISSubsequentParticipantTotal();
  EXPECT_EQ(GetFieldVal(2465, true), 1500);
}

TEST_F(IncomeScreenFaults, AStoredInterestWithoutItsParticipationIsAskedFor) {
  Show(3001);
  Click(frame->BtnYes);
  EnterInterest(QStringLiteral("Alpha"), QStringLiteral("Initial participant"), 725, QStringLiteral("1000"));
  Click(frame->BtnYes);
  // The stored interest is picked, its participation taken away.
  QListWidgetItem* alpha = nullptr;
  for (int i = 0; i < frame->lstPickList->count(); ++i)
    if (frame->lstPickList->item(i)->text().contains(QStringLiteral("Alpha"))) alpha = frame->lstPickList->item(i);
  ASSERT_NE(alpha, nullptr);
  frame->lstPickList->setCurrentItem(alpha);
  // Selecting an item from code does not send the list's click signal, so the handler is called
  // directly.
  frame->lstPickListClick();
  Settle();
  // Makes sure Alpha's worksheet is the one being changed, not the new one that Yes opened.
  ASSERT_FALSE(frame->IsNewWorksheetPicked());
  List(711)->setCurrentIndex(-1);
  TypeField(710, QString());
  Messages().Clear();
  Click(frame->BtnNext);
  // The whole list is compared, so a second message, for instance about the name, would fail the
  // test too.
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Indicate your participation in this interest")});
  EXPECT_EQ(Screen()->GetScreenName(), QStringLiteral("TQFMISIncomeDataEntry"));
}

TEST_F(IncomeScreenFaults, AnInitialParticipantIsToldOfTheCGTEvent) {
  Show(3001);
  Click(frame->BtnYes);
  // Filled by hand because EnterInterest answers No to 712 and leaves 713 alone, while this case
  // needs Yes to both.
  TypeField(710, QStringLiteral("Alpha"));
  Choose(List(711), QStringLiteral("Ini"), QStringLiteral("Initial participant"));
  Choose(List(712), QStringLiteral("Y"), QStringLiteral("Yes"));
  Choose(List(713), QStringLiteral("Y"), QStringLiteral("Yes"));
  Click(frame->BtnNext);
  ASSERT_EQ(Screen()->GetScreenName(), QStringLiteral("TQFMISIncomeInitialParticipant"));
  TTextLbl* cgt = Screen()->TextLabel(2);
  ASSERT_NE(cgt, nullptr);
  EXPECT_TRUE(cgt->isVisible());
  EXPECT_TRUE(cgt->GetPlainText().contains(
      QStringLiteral("You have indicated that a CGT event occurred and you still hold your forestry interest.")))
      << cgt->GetPlainText().toStdString();
}

TEST_F(IncomeScreenFaults, BackFromAnItemOpenedOnAReviewScreenEndsTheVisit) {
  Show(5535);
  auto* button = frame->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("WorksheetBtn7"));
  ASSERT_NE(button, nullptr);
  Click(button);
  ASSERT_EQ(Position(), 3172);
  Click(frame->BtnPrev);
  // Field 2735 holds the number of the review screen to return to, here 5535. Left filled, it
  // would still steer a later, ordinary visit to the item.
  EXPECT_TRUE(FieldEmpty(2735));
  // A later No on the item goes on to the income tests' summary, not back to the review screen.
  Show(3171);
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 3199);
}

// ---- the rental property schedule: the ownership percentage and the shares ------------------------

class RentalShares : public IncomeScreenFaults {
 protected:
  void ShowSchedule() {
    Show(2403);
    ASSERT_EQ(Screen()->GetScreenName(), QStringLiteral("TQ16_02"));
    TypeField(710, QStringLiteral("1 Main Street"));
  }
  // Searches the edits by their field tag. When none matches, the text "(none)" makes the
  // comparison fail readably.
  QString Share(int shareField) const {
    for (TTaxEdit* e : Screen()->findChildren<TTaxEdit*>())
      if (FieldTag(e) == shareField) return e->text();
    return QStringLiteral("(none)");
  }
};

TEST_F(RentalShares, AnOwnershipBelowOnePercentCanBeTyped) {
  ShowSchedule();
  TypeField(745, QStringLiteral("0.57"));
  EXPECT_EQ(Screen()->EditFor(745)->text(), QStringLiteral("0.57"));
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(QLatin1Char('|')).toStdString();
  // The amount can be typed only once there is a percentage; 0.57% of 10000 is then 57.
  ASSERT_TRUE(Screen()->EditFor(717)->isEnabled());
  TypeField(717, QStringLiteral("10000"));
  EXPECT_EQ(Share(1100), QStringLiteral("57"));
  // A percentage left at "0." is no answer.
  Type(Screen()->EditFor(745), QStringLiteral("0."));
  EXPECT_EQ(Screen()->EditFor(745)->text(), QStringLiteral("0."));
  EXPECT_FALSE(Screen()->EditFor(717)->isEnabled());
}

// 33.33% of 3 is 0.9999, so the income share is 0 and the expense share 1; 50% of 1001 is 500.5,
// giving 500 and 501. 14.35 has no exact binary form, so a product a hair below 2870 would lose a
// dollar when rounded down.
TEST_F(RentalShares, SharesAreExactToTheDollar) {
  // {ownership, amount, income share (rounded down), expense share (half up)}
  const struct {
    const char* ownership;
    const char* amount;
    const char* income;
    const char* expense;
  } cases[] = {
      {"1.13", "10000", "113", "113"},    {"50", "1001", "500", "501"}, {"40", "1", "0", "0"},
      {"33.33", "3", "0", "1"},           {"0.01", "99999", "9", "10"}, {"100", "12345", "12345", "12345"},
      {"14.35", "20000", "2870", "2870"}, {"57.7", "100", "57", "58"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ownership);
    ShowSchedule();
    // The percentage goes first, since without one the income amount is disabled.
    Type(Screen()->EditFor(745), QString::fromLatin1(c.ownership));
    Type(Screen()->EditFor(717), QString::fromLatin1(c.amount));
    Type(Screen()->EditFor(720), QString::fromLatin1(c.amount));
    EXPECT_EQ(Share(1100), QString::fromLatin1(c.income));
    EXPECT_EQ(Share(1105), QString::fromLatin1(c.expense));
    // The share must be stored as well as shown.
    EXPECT_EQ(GetFieldVal(1100, true), QString::fromLatin1(c.income).toDouble());
  }
}

// ---- texts and help links ----------------------------------------------------------------------------

TEST_F(IncomeScreenFaults, RentExpensesLinkToTheirHelpAndFundLabelsHaveNoCodePrefix) {
  Show(2403);
  const std::pair<int, int> links[] = {{720, 379}, {727, 396}, {734, 420}, {738, 429}};
  for (auto [field, topic] : links) {
    auto* caption = Screen()->findChild<TTextLbl*>(QStringLiteral("Field%1Lbl").arg(field));
    ASSERT_NE(caption, nullptr) << field;
    // The link is looked for in the caption's raw text, as "J379>" for field 720.
    EXPECT_TRUE(caption->Text().join(QString()).contains(QStringLiteral("J%1>").arg(topic)))
        << caption->Text().join(QString()).toStdString();
  }
  // Clears the worksheet state the rental schedule may have left, as SetUp does, before the fund
  // screen opens.
  WorksheetKind = WorksheetNumber = 0;
  SetPositionToScreen(302);
  // Show is not used here because the page has to be set between the position and the showing.
  CurrentPage = 3;
  frame->ShowCurrentScreen();
  Settle();
  auto* caption = Screen()->findChild<TTextLbl*>(QStringLiteral("Field711Lbl"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetPlainText(), QStringLiteral("Non-primary production income"));
}

TEST_F(IncomeScreenFaults, TheFundJustEnteredCountsForThe13UMark) {
  SetFieldChecked(2363);
  Show(302);
  ASSERT_EQ(Screen()->GetScreenName(), QStringLiteral("TQManagedFunds02"));
  TypeField(739, QStringLiteral("Growth fund"));
  TypeField(711, QStringLiteral("500"));
  Click(frame->BtnNext);
  // Next must both store the fund and, in the same step, count it for the mark in 2181.
  EXPECT_EQ(GetWorksheetCount(799), 1) << Messages().Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(FieldChecked(2181));
}

TEST_F(IncomeScreenFaults, NoToTrustsGoesOnToTheNextItemWithScreens) {
  // A precondition: No can stop at 1601 only if its screen classes are registered.
  for (const QString& c : FindScreenTableEntry(1601)->classes) ASSERT_TRUE(IsScreenClassRegistered(c));
  Show(1506);
  Messages().Clear();
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 1601);
  EXPECT_EQ(frame->CurrentScreen()->GetScreenName(), QStringLiteral("TQPSI_01"));
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
