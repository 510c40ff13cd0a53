// The income tests IT1 to IT7 (page 31): the questions and their deletion lists, the detail
// screens and their results, the items opened from a review screen, and the summary.

#include "IncomeScreenTestSupport.h"
#include "ReviewManager.h"
#include "TextLbl.h"

#include <QPushButton>

namespace {

// Drives the income test screens from the questions at 3111 onwards to the summary at 3199 by
// clicking the frame's buttons and typing into tables and edits, then checks where the user ends
// up, what was asked and what was stored. A test usually fills fields, jumps to a screen, queues
// the answers for the message boxes and only then clicks, since the boxes come up during the
// click. The field store is shared by the screens and outlives them, so cases that need blank
// fields reset it first. SetUp runs the base fixture before it calls StandIn for 7304, the number
// the summary's Next leads to.
class IncomeTests : public IncomeScreenTest {
 protected:
  void SetUp() override {
    IncomeScreenTest::SetUp();
    StandIn({7304});
  }
  QString Shown(const char* name) const {
    auto* e = frame->CurrentScreen()->findChild<QLineEdit*>(QLatin1String(name));
    return e ? e->text() : QStringLiteral("<none>");
  }
};

// Every question is visited twice. Yes must open the detail screen, numbered one higher; then the
// item's fields are filled and No, with the deletion confirmed, must empty them. For 3111 that
// means Yes to 3112, and No to 3121 with 2728 ticked and 126 and 403 empty.
TEST_F(IncomeTests, EachQuestionLeadsToItsDetailsOrTheNextItem) {
  struct Case {
    int question;
    int next;
    int answered;
    std::vector<int> deleted;
  };
  const Case cases[] = {
      {3111, 3121, 2728, {126, 403}},
      {3121, 3131, 2729, {2680, 2712}},
      {3131, 3141, 2730, {2681, 2713}},
      {3141, 3151, 2731, {2682, 2714}},
      {3151, 3161, 2732, {2683, 2717, 2718, 2719, 2720, 2721, 2722, 2738, 2739, 2740, 2741, 2742}},
      {3161, 3171, 2733, {2684, 2723, 2834}},
      {3171, 3199, 2734, {2685, 2715}},
  };
  RegisterReviewItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    Jump(c.question);
    Click(frame->BtnYes);
    EXPECT_EQ(CurrentScreenNo, c.question + 1);
    // The same 10 goes into amount fields and list fields alike (403 holds table rows in another
    // test), because only whether a field is empty matters here.
    for (int f : c.deleted) SetFieldVal(f, 10);
    Jump(c.question);
    Messages().answers = {mrYes};
    Click(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_TRUE(FieldChecked(c.answered));
    for (int f : c.deleted) EXPECT_TRUE(FieldEmpty(f)) << f;
  }
}

// No with data and the deletion refused: the data stays, yet the item counts as answered.
TEST_F(IncomeTests, AKeptItemIsStillAnsweredAndLeftBehind) {
  SetFieldVal(2685, 300);
  Jump(3171);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(GetFieldVal(2685), 300);
  EXPECT_TRUE(FieldChecked(2734));
  EXPECT_EQ(CurrentScreenNo, 3199);
}

// Amounts entered at other items belong to IT4, IT5 and IT6: only Yes leads on then.
TEST_F(IncomeTests, AmountsEnteredElsewhereMustBeReviewed) {
  struct Case {
    int screen;
    int field;  // an amount at another item
  };
  for (const Case& c : {Case{3141, 191}, Case{3151, 75}, Case{3151, 2428}, Case{3161, 2608}, Case{3161, 198}}) {
    SCOPED_TRACE(c.field);
    // Without the reset the amount of an earlier case would still be stored, and the label could
    // be visible before this case has entered anything.
    ResetFieldStoreForTest();
    Jump(c.screen);
    auto* attention = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("AttentionLbl"));
    ASSERT_NE(attention, nullptr);
    EXPECT_FALSE(attention->isVisibleTo(frame->CurrentScreen()));
    EXPECT_TRUE(frame->BtnNo->isEnabled());
    SetFieldVal(c.field, 100);
    // The amount is set while the question is already showing, so the test leaves for the detail
    // screen and comes back to have the question weigh the field afresh.
    Jump(c.screen + 1);
    Jump(c.screen);
    // Looked up again because the jumps may have replaced the screen, and the first pointer would
    // then belong to one that is gone.
    attention = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("AttentionLbl"));
    EXPECT_TRUE(attention->isVisibleTo(frame->CurrentScreen()));
    EXPECT_FALSE(frame->BtnNo->isEnabled());
    // The buttons belong to the frame and not to the screen, so what the question disabled must
    // not spoil the next screen.
    Jump(3101);
    EXPECT_TRUE(frame->BtnNext->isEnabled());
  }
}

// Reportable fringe benefits below $3,738 are questioned, once a showing.
TEST_F(IncomeTests, FringeBenefitsBelowTheThresholdAreQuestioned) {
  const QString question = QStringLiteral(
      "Check the amounts you have entered as reportable. Grossed-up taxable values of fringe benefits less than "
      "$3,738 from a particular employer are not required to be reported. If the amounts entered are correct click "
      "Yes to continue or else click No to make a correction.");
  struct Case {
    const char* amount;
    bool asked;
  };
  // The limit itself is not questioned: 3737 is, 3738 is not. A typed 0 is below the limit too,
  // yet passes without a question.
  for (const Case& c : {Case{"3737", true}, Case{"3738", false}, Case{"0", false}}) {
    SCOPED_TRACE(c.amount);
    ResetFieldStoreForTest();
    Jump(3112);
    TypeCell(0, 1, QStringLiteral("Employer"));
    Messages().Clear();
    Messages().answers = {mrNo};
    TypeCell(1, 1, QString::fromLatin1(c.amount));
    if (c.asked) {
      EXPECT_EQ(Messages().Texts(), QStringList{question});
      EXPECT_EQ(Table()->Col(), 1);  // No: the cell is corrected
      Messages().answers = {mrYes};
      // After No the editor is still on the amount, so Tab leaves the cell a second time and asks
      // again. The messages were not cleared in between, hence two texts, and Yes lets the cursor
      // go on to the first column of row 2.
      QTest::keyClick(Table()->Editor(), Qt::Key_Tab);
      Settle();
      EXPECT_EQ(Messages().Texts().size(), 2);
      EXPECT_EQ(Table()->Col(), 0);
      EXPECT_EQ(Table()->Row(), 2);
    } else {
      EXPECT_TRUE(Messages().Texts().isEmpty());
    }
    Messages().Clear();
    Click(frame->BtnNext);  // the answer holds for this showing
    EXPECT_TRUE(Messages().Texts().isEmpty());
    EXPECT_EQ(CurrentScreenNo, 3121);
    // Read with the second argument true, because the "0" case must compare equal to exactly 0,
    // while a plain read of a typed zero can give a tiny marker above 0.
    EXPECT_EQ(GetFieldVal(126, true), QString::fromLatin1(c.amount).toDouble());
    EXPECT_TRUE(FieldChecked(2728));
  }
  // Stored amounts are questioned by the check; No keeps the user on the amount.
  SetFieldLst(403, QStringList{"A", "5000", "N", "2", "", "", "B", "100", "N", "2", "", ""});
  Jump(3112);
  Messages().Clear();
  Messages().answers = {mrNo};
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), QStringList{question});
  EXPECT_EQ(CurrentScreenNo, 3112);
  // Row 2 is B with 100. The 5000 of A in row 1 is above the limit and is passed over.
  EXPECT_EQ(Table()->Row(), 2);
  Messages().answers = {mrYes};
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 3121);
  EXPECT_EQ(GetFieldVal(126), 5100);
}

TEST_F(IncomeTests, TheTargetForeignIncomeShowsItem20sAmountInAFixedRow) {
  const QString label = QStringLiteral("Exempt foreign employment income from item 20");
  Jump(3142);
  EXPECT_EQ(Table()->Cells(0, 1), label);
  EXPECT_EQ(Table()->Cells(1, 1), QString());
  Jump(3101);

  // The detail screen was left first, so that the jump below shows it anew with the amount in its
  // fixed row.
  SetFieldVal(191, 1200);
  Jump(3142);
  EXPECT_EQ(Table()->Cells(1, 1), QStringLiteral("1200"));
  ClickCell(1, 1);  // the row cannot be entered
  EXPECT_NE(Table()->Row(), 1);
  TypeCell(0, 2, QStringLiteral("Foreign pension"));
  TypeCell(1, 2, QStringLiteral("800"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 3151);
  // The fixed row counts in the total: 1200 + 800 = 2000.
  EXPECT_EQ(GetFieldVal(2682), 2000);
  EXPECT_TRUE(FieldChecked(2731));
  EXPECT_EQ(GetFieldLst(2714)->mid(0, 3), (QStringList{label, "1200", "Y"}));
}

// In these cases the loss is what 2719, 2720 and 2721 exceed 2717, 2718 and 2722 by, and not less
// than 0. The first gives 1500 - (1000 - 200) = 700; in the second 500 - 2000 is negative, so the
// loss is 0.
TEST_F(IncomeTests, TheNetFinancialInvestmentLossIsWorkedOut) {
  struct Case {
    std::vector<std::pair<int, const char*>> typed;
    const char* loss;
  };
  const Case cases[] = {
      {{{2717, "1000"}, {2719, "1500"}, {2722, "-200"}}, "700"},
      {{{2717, "2000"}, {2721, "500"}}, "0"},
      {{{2718, "100"}, {2720, "400"}, {2722, "-"}}, "300"},  // a lone "-" counts as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loss);
    Jump(3152);
    for (const auto& [field, text] : c.typed) TypeField(field, QString::fromLatin1(text));
    EXPECT_EQ(Screen()->Named<TTaxEdit>("LossEdit")->text(), QString::fromLatin1(c.loss));
    Click(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, 3161);
    EXPECT_EQ(GetFieldVal(2683, true), QString::fromLatin1(c.loss).toDouble());
    ResetFieldStoreForTest();
  }
  // Dividends entered at item 11 are shown, not typed.
  SetFieldVal(75, 250);
  Jump(3152);
  EXPECT_TRUE(Screen()->EditFor(2738)->isReadOnly());
  EXPECT_EQ(Screen()->EditFor(2738)->NumValue(), 250);
  QTest::mouseClick(Screen()->EditFor(2738), Qt::LeftButton);
  EXPECT_TRUE(
      LastMessage().startsWith(QStringLiteral("To enter or change this amount you will need to visit the item")));
  Click(frame->BtnNext);
  EXPECT_EQ(GetFieldVal(2758), 250);
  // The 250 of dividends is income with no deduction against it, so there is no loss.
  EXPECT_EQ(GetFieldVal(2683, true), 0);
}

// Opened from a review screen, an item returns there and forgets where it came from.
TEST_F(IncomeTests, AnItemOpenedFromAReviewScreenReturnsThere) {
  SetFieldVal(195, 10000);
  SetFieldVal(196, 12000);  // Kelvandian rent: a loss of 2000
  Jump(6561);
  Click(frame->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("WorksheetBtn6")));
  ASSERT_EQ(CurrentScreenNo, 3162);
  EXPECT_EQ(GetFieldVal(2735), 6561);
  // Rent 10000 less expenses 12000, shown with its sign. The item's total below is a loss written
  // as a positive amount: 2000 + the typed 500 = 2500.
  EXPECT_EQ(Screen()->EditFor(2745)->NumValue(), -2000);
  TypeField(2834, QStringLiteral("500"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 6561);
  EXPECT_TRUE(FieldEmpty(2735));
  EXPECT_EQ(GetFieldVal(2684), 2500);
  EXPECT_TRUE(FieldChecked(2733));
}

TEST_F(IncomeTests, TheSummaryListsTheResultsAndLeadsToTheQuestions) {
  SetFieldVal(126, 4200);
  SetFieldVal(2685, 1234.5);
  Jump(3199);
  auto* label = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("SummaryTextLbl"));
  ASSERT_NE(label, nullptr);
  const QString text = label->GetPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Total reportable fringe benefits amounts"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("4,200"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("1,234.5"))) << text.toStdString();
  ASSERT_EQ(label->GetJumpCount(), 7);
  const QStringList lines = label->Text();
  ASSERT_EQ(lines.size(), 7);
  // Each line's markup carries the number of its question and the field of its total, here 3111
  // and 126, so a renumbered screen or field has to be changed in these strings too.
  EXPECT_EQ(lines[0], QStringLiteral("<AL;X2;iFringeBenefits><AR;X40;C12;fFringeBenefits-Number;J664>IT1<J;.>"
                                     "<fFringeBenefits-Caption;X50;AL;G3111>Total reportable fringe benefits amounts"
                                     "<G;AR;X700;V126><.>"));
  EXPECT_EQ(lines[6], QStringLiteral("<AL;X2;iChildSupport><AR;X40;C12;fChildSupport-Number;J1227>IT7<J;.>"
                                     "<fChildSupport-Caption;X50;AL;G3171>Child support you paid<G;AR;X700;V2685><.>"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 7304);
}

}  // namespace
