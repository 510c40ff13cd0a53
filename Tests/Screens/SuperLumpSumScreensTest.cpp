// Item 8, super lump sums (2901-2903): the worksheets of kind 1682, their checks and the aged-60
// warning.

#include "IncomeScreenTestSupport.h"
#include "ItemTotals.h"

namespace {

constexpr int Kind = 1682;
const QString kAgedSixty = QStringLiteral(
    "As you are aged 60 years or older, the taxable component taxed element is non-assessable non-exempt income. "
    "You are not required to declare this income on your tax return.");
// The tests compare whole message texts, so the line breaks inside the string, each \n followed by
// \r, and the long dash have to match what the screen says character for character.
const QString kOutsideYear = QStringLiteral(
    "The date of payment must be within the current financial year. Check the date you\n\rhave entered. If the date "
    "shown on your PAYG payment summary –\n\rsuperannuation lump sum is not within this current financial year, you "
    "should check\n\rwith the payer to determine the correct date.");

class SuperLumpSums : public IncomeScreenTest {
 protected:
  // Fills one payment on the worksheet shown. An empty taxed or untaxed element is not typed at
  // all, so its box stays as the screen left it, which lets a test reach the check for a missing
  // taxable component.
  void TypePayment(const QString& date, const QString& taxed, const QString& untaxed) {
    TypeField(721, QStringLiteral("Super Fund"));
    TypeField(715, QStringLiteral("11000000560"));
    TypeField(716, date);
    if (!taxed.isEmpty()) TypeField(712, taxed);
    if (!untaxed.isEmpty()) TypeField(713, untaxed);
    TypeField(711, QStringLiteral("0"));
  }
};

// The taxed element need not be declared from the 60th birthday on: the warning is given once a
// visit, before the payment date's own check only when that date lies in the year.
TEST_F(SuperLumpSums, TheAgedSixtyWarningFollowsTheDateOfBirthAndThePaymentDate) {
  struct Case {
    const char* born;  // field 27; empty: no date of birth
    const char* paid;
    bool nonDependantDeathBenefit;
    // Null when Next should pass. Otherwise it points at one of the two constants above, and the
    // loop tells them apart by address, so a case must point at the constant itself and not at a
    // copy.
    const QString* message;
  };
  // The year runs from 01/07/2009 to 30/06/2010. Someone born 02/07/1950 turns 60 on 02/07/2010,
  // after it ends, so a payment on 02/07/2009 passes silently and one on 01/07/2010 meets only the
  // date check. Someone born 15/03/1950 turns 60 within the year, so the payment date decides.
  // With no date of birth the warning is still given.
  const Case cases[] = {
      {"01/07/1949", "02/07/2009", false, &kAgedSixty},  // 60 at the end of the year
      {"02/07/1950", "01/07/2010", false, &kOutsideYear},
      {"02/07/1950", "02/07/2009", false, nullptr},
      {"15/03/1950", "20/03/2010", false, &kAgedSixty},  // paid after the 60th birthday
      {"15/03/1950", "10/03/2010", false, nullptr},      // paid before it
      {"", "02/07/2009", false, &kAgedSixty},
      {"01/07/1949", "02/07/2009", true, nullptr},
  };
  // The cases share one return without a reset between them: each jump to 2902 begins another
  // worksheet, which is why seven are counted after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.born) + " " + c.paid);
    SetFieldStr(27, QString::fromLatin1(c.born));
    Jump(2902);
    TypePayment(QString::fromLatin1(c.paid), QStringLiteral("1000"), QString());
    if (c.nonDependantDeathBenefit) {
      Tick(Box("DeathBenefitYesCheckBox"));
      Tick(Radio("NonDependantRB"));
    }
    // Drops whatever was said while typing, so that the list below holds only what Next raises.
    Messages().Clear();
    Click(frame->BtnNext);
    if (!c.message) {
      EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
      EXPECT_EQ(CurrentScreenNo, 2903);
    } else {
      EXPECT_EQ(Messages().Texts(), QStringList{*c.message});
      EXPECT_EQ(Messages().shown.back().type, c.message == &kAgedSixty ? mtWarning : mtCustom);
      EXPECT_EQ(CurrentScreenNo, 2902);
      if (c.message == &kAgedSixty) {
        EXPECT_TRUE(FieldChecked(2457));
        Messages().Clear();
        Click(frame->BtnNext);  // told once a visit: the second Next passes
        EXPECT_TRUE(Messages().Texts().isEmpty());
        EXPECT_EQ(CurrentScreenNo, 2903);
      } else {
        // 01/06/2010 lies in the year and before this taxpayer's 60th birthday on 02/07/2010, so
        // neither message stands in the way of the second Next.
        Type(Screen()->EditFor(716), QStringLiteral("01/06/2010"));
        Click(frame->BtnNext);
        EXPECT_EQ(CurrentScreenNo, 2903);
      }
    }
  }
  EXPECT_EQ(GetWorksheetCount(Kind), 7);
  Jump(2902);
  EXPECT_FALSE(FieldChecked(2457));  // a new visit
}

TEST_F(SuperLumpSums, EitherElementIsATaxableComponentAndTheTrusteeNeedsNoWorksheet) {
  // Aged under 60 for the whole year, so the aged-60 warning cannot mix with the checks tested
  // here.
  SetFieldStr(27, QStringLiteral("01/01/1970"));
  Jump(2902);
  TypePayment(QStringLiteral("01/10/2009"), QString(), QString());
  ExpectNextChecked("You must enter the taxable component as shown on your payment summary.", "TaxedElementEdit", 2902,
                    2903);
  // The untaxed element alone satisfies the check just failed, and Next then gets as far as the
  // death benefit question.
  TypeField(713, QStringLiteral("2500"));
  Tick(Box("DeathBenefitYesCheckBox"));
  ExpectNextChecked(
      "You must select the type of death benefit if the payment is a death benefit. Check the details shown on your "
      "payment summary.",
      "BtnNext", 2902, 2903);
  Tick(Radio("TrusteeofDeceasedRB"));
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_EQ(LastMessage(),
            QStringLiteral("If the payment type is a ‘Trustee of a deceased estate’ you are not required to declare "
                           "this income on your tax return. This income should be declared on the Trust tax return. "
                           "This worksheet is not required. Click ‘Delete’ at the bottom of the Existing worksheets "
                           "navigator."));
  // Answering No also clears the trustee choice made under Yes; the same worksheet then passes.
  Tick(Box("DeathBenefitNoCheckBox"));
  EXPECT_FALSE(Radio("TrusteeofDeceasedRB")->isChecked());
  ExpectNextChecked(nullptr, "", 2902, 2903);
  CalcSuperLumpSumTotals();
  EXPECT_EQ(GetFieldVal(2422), 2500);  // the untaxed element
  EXPECT_EQ(GetFieldVal(2443), 2500);
}

TEST_F(SuperLumpSums, TheQuestionsLeadOnToPage11) {
  StandIn({1101});
  AddWorksheet(Kind, 1, {{710, "Fund"}, {712, 1000}});
  Jump(2901);
  // The answer is queued before the click because the question is asked while the click is being
  // handled.
  Messages().answers = {mrNo};
  Click(frame->BtnNo);  // keeps the worksheet
  EXPECT_EQ(CurrentScreenNo, 1101);
  EXPECT_EQ(GetWorksheetCount(Kind), 1);
  Jump(2903);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 2902);
  // Rows count from 0, so row 1 is the second entry.
  EXPECT_EQ(frame->lstPickList->currentRow(), 1);  // a new worksheet after the one stored
  Jump(2903);
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 1101);
}

}  // namespace
