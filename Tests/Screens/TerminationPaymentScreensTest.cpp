// Item 4, employment termination payments (701-703): the worksheets of kind 1684, their checks
// and the item's derived fields.

#include "IncomeScreenTestSupport.h"
#include "ItemTotals.h"
#include "Worksheets.h"

namespace {

constexpr int Kind = 1684;

class TerminationPayments : public IncomeScreenTest {
 protected:
  // A complete payment summary as the user types it.
  void TypePaymentSummary(const QString& payer, const QString& date, const QString& taxable, const QString& withheld) {
    TypeField(725, payer);
    TypeField(720, QStringLiteral("11000000560"));
    TypeField(717, date);
    TypeField(712, taxable);
    TypeField(711, withheld);
  }
};

TEST_F(TerminationPayments, TwoPaymentSummariesAreEnteredAndGiveTheItemsTotals) {
  Jump(701);
  Click(frame->BtnYes);
  ASSERT_EQ(ShownName(), QStringLiteral("TQ03_08a"));
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("4 – Income – Employment termination payments (ETP)"));
  TypePaymentSummary(QStringLiteral("Acme Pty Ltd"), QStringLiteral("15/03/2010"), QStringLiteral("20000"),
                     QStringLiteral("6000"));
  Tick(Box("TransitionalNoCheckBox"));
  ExpectNextChecked(nullptr, "", 702, 703);
  EXPECT_EQ(GetWorksheetCount(Kind), 1);
  EXPECT_EQ(GetWorksheetFieldStr(Kind, 0, 710), QStringLiteral("Acme Pty Ltd"));
  CalcETPTotals();
  EXPECT_EQ(GetFieldStr(2412), QStringLiteral("15/03/2010"));
  EXPECT_EQ(GetFieldVal(2413), 6000);
  EXPECT_EQ(GetFieldVal(2415), 20000);
  EXPECT_TRUE(FieldEmpty(2416));  // neither transitional, nor a death benefit, nor an earlier payment

  Click(frame->BtnYes);  // another: a new worksheet
  ASSERT_EQ(CurrentScreenNo, 702);
  EXPECT_TRUE(Screen()->EditFor(725)->text().isEmpty());
  TypePaymentSummary(QStringLiteral("Beta Ltd"), QStringLiteral("01/07/2009"), QStringLiteral("0"),
                     QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 702, 703);
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 801);
  EXPECT_EQ(GetWorksheetCount(Kind), 2);
  CalcETPTotals();
  EXPECT_EQ(GetFieldStr(2416), QStringLiteral("M"));
  EXPECT_TRUE(FieldEmpty(2412));
  EXPECT_TRUE(FieldEmpty(2414));
  EXPECT_EQ(GetFieldVal(63), 6000);
  EXPECT_EQ(GetFieldVal(599), 20000);
}

// The field checks run only when one of the six edits holds text, in order, each with the focus
// on its edit.
TEST_F(TerminationPayments, TheFieldChecksNameTheFirstMissingDetail) {
  struct Case {
    std::vector<std::pair<int, const char*>> typed;
    const char* message;
    const char* focus;
  };
  const QString outsideYear = QStringLiteral(
      "The date of payment must be within the current financial year. Check the date you\n\rhave entered. If the "
      "date shown on your PAYG payment summary – employment\n\rtermination payment is not within this current "
      "financial year, you should check with the\n\rpayer to determine the correct date.");
  const Case cases[] = {
      {{{711, "100"}}, "You must enter the payer name as shown on your payment summary.", "PayersNameEdit"},
      {{{725, "Acme"}},
       "You must enter your payer’s Kelvandian business number as shown on your payment summary.",
       "PayersABNEdit"},
      // (Eleven digits that the box takes, but a payment summary's number never begins with 0: a shorter
      // number the box refuses itself as it is left.)
      {{{725, "Acme"}, {720, "01234567890"}}, "Invalid Kelvandian business number (ABN)", "PayersABNEdit"},
      {{{725, "Acme"}, {720, "11000000560"}},
       "You must enter the date of payment as shown on your payment summary.",
       "DateOfPaymentEdit"},
      {{{725, "Acme"}, {720, "11000000560"}, {717, "01/07/2010"}}, nullptr, "DateOfPaymentEdit"},
      {{{725, "Acme"}, {720, "11000000560"}, {717, "30/06/2009"}}, nullptr, "DateOfPaymentEdit"},
      {{{725, "Acme"}, {720, "11000000560"}, {717, "30/06/2010"}},
       "You must enter the taxable component as shown on your payment summary.",
       "TaxableComponentEdit"},
      {{{725, "Acme"}, {720, "11000000560"}, {717, "30/06/2010"}, {712, "500"}},
       "You must enter the total tax withheld. If no tax was withheld, enter '0'. ",
       "TotalTaxWithheldEdit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    Jump(702);
    for (const auto& [field, text] : c.typed) TypeField(field, QString::fromUtf8(text));
    if (c.message)
      ExpectNextChecked(c.message, c.focus, 702, 703);
    else
      ExpectNextChecked(outsideYear.toUtf8().constData(), c.focus, 702, 703);
    Screen()->EditFor(725)->clear();  // leave the worksheet blank
    for (const auto& [field, text] : c.typed) Screen()->EditFor(field)->clear();
    Jump(501);
  }
  EXPECT_EQ(GetWorksheetCount(Kind), 0);
}

// The death-benefit answers are checked even on a worksheet without text.
TEST_F(TerminationPayments, TheDeathBenefitAnswersAreCheckedOnTheirOwn) {
  const QString transitional = QStringLiteral(
      "The payment cannot be a transitional payment and a death benefit payment to a dependant. \n\rCheck the "
      "details shown on your payment summary.");
  const QString noType = QStringLiteral(
      "You must select the type of death benefit if the payment is a death benefit. Check the\n\rdetails shown on "
      "your payment summary.");
  const QString trustee = QStringLiteral(
      "If the payment type is a 'Trustee of a deceased estate' you are not required to declare\n\rthis income on "
      "your tax return. This worksheet is not required. Click 'Delete' at the\n\rbottom of the Existing worksheets "
      "navigator.");
  struct Case {
    bool transitional;
    const char* type;  // null: none chosen
    const QString* message;
  };
  const Case cases[] = {{false, nullptr, &noType},
                        {true, "DependantRB", &transitional},
                        {true, "NonDependantRB", nullptr},
                        {false, "TrusteeofDeceasedRB", &trustee}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type ? c.type : "no type");
    Jump(702);
    EXPECT_FALSE(Radio("DependantRB")->isEnabled());  // a type only for a death benefit
    if (c.transitional) Tick(Box("TransitionalYesCheckBox"));
    Tick(Box("DeathBenefitYesCheckBox"));
    EXPECT_TRUE(Radio("DependantRB")->isEnabled());
    if (c.type) Tick(Radio(c.type));
    Messages().Clear();
    Click(frame->BtnNext);
    if (c.message) {
      EXPECT_EQ(Messages().Texts(), QStringList{*c.message});
      EXPECT_EQ(Messages().shown.back().type, mtCustom);
      EXPECT_EQ(CurrentScreenNo, 702);
    } else {
      EXPECT_TRUE(Messages().Texts().isEmpty());
      EXPECT_EQ(CurrentScreenNo, 703);
    }
    if (!c.message) continue;  // stored, and the screen moved on
    // Unanswered again, the worksheet is blank and is dropped when the screen is left.
    if (c.transitional) Tick(Box("TransitionalYesCheckBox"));
    Tick(Box("DeathBenefitYesCheckBox"));
    EXPECT_FALSE(Radio("DependantRB")->isEnabled());
    Jump(501);
    ASSERT_EQ(ShownName(), QStringLiteral("TQ03_03"));
  }
  EXPECT_EQ(GetWorksheetCount(Kind), 1);  // the one that passed
}

TEST_F(TerminationPayments, NoAnswerToTheDeathBenefitClearsItsType) {
  Jump(702);
  Tick(Box("DeathBenefitYesCheckBox"));
  Tick(Radio("NonDependantRB"));
  Tick(Box("DeathBenefitNoCheckBox"));
  EXPECT_FALSE(Radio("NonDependantRB")->isChecked());
  EXPECT_FALSE(Radio("NonDependantRB")->isEnabled());
  EXPECT_FALSE(FieldChecked(714));
  EXPECT_TRUE(FieldChecked(723));
}

// One worksheet: transitional No, death benefit Yes to a non-dependant, part of an earlier
// payment: code "B".
TEST_F(TerminationPayments, TheCodeOfOneWorksheetFollowsItsAnswers) {
  Jump(702);
  TypePaymentSummary(QStringLiteral("Fund"), QStringLiteral("02/02/2010"), QStringLiteral("9000"),
                     QStringLiteral("1500"));
  Tick(Box("TransitionalNoCheckBox"));
  Tick(Box("DeathBenefitYesCheckBox"));
  Tick(Radio("NonDependantRB"));
  Tick(Box("EarlierPaymentYesCheckBox"));
  ExpectNextChecked(nullptr, "", 702, 703);
  CalcETPTotals();
  EXPECT_EQ(GetFieldStr(2416), QStringLiteral("B"));
  EXPECT_EQ(GetFieldStr(2414), QStringLiteral("11 000 000 560"));
}

TEST_F(TerminationPayments, ADownloadedWorksheetIsListedAsPrefilledAndReviewedWhenShown) {
  RegisterReviewItems();
  // A downloaded worksheet with item id 7 that waits for review.
  AddWorksheet(Kind, 1, {{725, "Acme"}, {710, "(PRE-FILL) Acme"}, {726, 7}});
  MarkLookupForReview(QStringLiteral("TQ03_08a|7"));
  MarkForReview(QStringLiteral("TQ03_08"));
  ASSERT_TRUE(NeedsReview(QStringLiteral("TQ03_08")));

  Jump(702);
  frame->lstPickList->setCurrentRow(0);
  frame->lstPickListClick();
  Settle();
  EXPECT_FALSE(LookupNeedsReview(QStringLiteral("TQ03_08a|7")));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ03_08")));
  Type(Screen()->EditFor(725), QStringLiteral("Acme Corporation"));
  EXPECT_EQ(GetFieldStr(710), QStringLiteral("(PRE-FILL) Acme Corporation"));
}

TEST_F(TerminationPayments, NoNewWorksheetIsOpenedBeyondTheLimitOfAKind) {
  AddWorksheet(Kind, 1, {{725, "Acme"}, {710, "Acme"}});
  TWorksheetRecordList& records = *WorksheetRecords(Kind);
  const TWorksheetRecordList first = records;
  for (int n = 2; n <= MAX_WORKSHEET_NUMBER; ++n)
    for (const TWorksheetRecord& r : first) records.push_back(CopyWorksheetRecord(r, n));
  Messages().Clear();
  Jump(701);
  Click(frame->BtnYes);  // another payment summary: the kind is full, the last one is shown
  ASSERT_EQ(CurrentScreenNo, 702);
  EXPECT_EQ(Messages().Texts(), QStringList{WorksheetLimitMessage()});
  EXPECT_EQ(Screen()->EditFor(725)->text(), QStringLiteral("Acme"));
  EXPECT_EQ(frame->lstPickList->currentRow(), MAX_WORKSHEET_NUMBER - 1);
  EXPECT_EQ(GetWorksheetCount(Kind), MAX_WORKSHEET_NUMBER);
}

TEST_F(TerminationPayments, NoDeletesTheWorksheetsOnlyWhenTheUserAgrees) {
  RegisterReviewItems();
  AddWorksheet(Kind, 1, {{710, "Acme"}, {711, 100}});
  SetFieldVal(63, 100);  // the item's total, derived
  ASSERT_EQ(GetWorksheetCount(Kind), 1);
  for (TModalResult answer : {mrNo, mrYes}) {
    Jump(701);
    Messages().answers = {answer};
    Click(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, 801);  // on in either case
    EXPECT_EQ(GetWorksheetCount(Kind), answer == mrNo ? 1 : 0);
    EXPECT_EQ(FieldEmpty(63), answer == mrYes);  // the totals follow the deletion
  }
}

}  // namespace
