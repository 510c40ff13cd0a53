// Item D13: the eligibility questions, the contribution dates against the income year and the
// cut-off after the 75th birthday (boundary cases as a table), the fund rows' checks with their
// messages, the single fund's details and the one-time warning about eligible employment.

#include "DeductionScreenTestSupport.h"
#include "FieldRoutines.h"
#include "ReviewManager.h"
#include "TextLbl.h"

namespace {

const QString kOutsideYear = QStringLiteral("The date of your last contribution must be within the current year.");
const QString kAfter75 = QStringLiteral(
    "The deduction is limited to contributions made on or before the 28th day of the month\rfollowing the "
    "taxpayer's 75th birthday.");

class SuperContributions : public DeductionScreenTest {
 protected:
  void Show(const char* birth) {
    SetFieldStr(27, QString::fromLatin1(birth));
    Jump(4803);
    Jump(4804);
  }
  TTextLbl* DateLabel() const { return Screen()->NoteLabel(0); }
};

TEST_F(SuperContributions, ContributionDatesAreHeldToTheYearAndTheCutOffAfterThe75thBirthday) {
  struct Case {
    const char* birth;
    const char* date;
    const char* label;     // the date the label shows, or null when it is hidden
    const char* message;   // null: accepted
    const char* dateLeft;  // the date cell afterwards
  } cases[] = {
      {"10/03/1935", "28/04/2010", "29/04/2010", nullptr, "28/04/2010"},
      {"10/03/1935", "30/04/2010", "29/04/2010", "75", ""},
      {"10/03/1935", "29/04/2010", "29/04/2010", "75", ""},
      {"15/01/1940", "30/06/2010", nullptr, nullptr, "30/06/2010"},  // 75 only after June 2010
      {"10/04/1934", "01/07/2009", nullptr, "75", ""},               // cut-off 28/05/2009
      {"15/01/1960", "15/05/2009", nullptr, "year", "01/07/2009"},
      {"15/01/1960", "02/07/2010", nullptr, "year", "30/06/2010"},
  };
  for (const Case& c : cases) {
    Fresh();
    Show(c.birth);
    EXPECT_EQ(DateLabel()->isVisible(), c.label != nullptr) << c.birth;
    if (c.label) {
      EXPECT_TRUE(DateLabel()->GetPlainText().contains(QString::fromLatin1(c.label)));
    }
    Messages().Clear();
    TypeCell(0, 1, QString::fromLatin1(c.date));  // the row's check runs as the next cell is entered
    const QStringList expected = !c.message                         ? QStringList()
                                 : QLatin1String(c.message) == "75" ? QStringList{kAfter75}
                                                                    : QStringList{kOutsideYear};
    EXPECT_EQ(Messages().Texts(), expected) << c.birth << " " << c.date;
    EXPECT_EQ(Table()->Cells(0, 1), QString::fromLatin1(c.dateLeft)) << c.date;
  }
}

// The rows as stored (a fund typed without its date cannot be typed: the cell stays blank).
TEST_F(SuperContributions, EachFundRowIsCheckedInOrder) {
  struct Case {
    QStringList row;
    const char* message;
  } cases[] = {
      {{"", "Fund", "", "", "", "", ""}, "'Date of last contribution' must be completed."},
      {{"01/08/2009", "Fund", "", "", "", "100", ""}, "'Fund ABN' or 'Fund TFN' must be completed."},
      {{"01/08/2009", "", "", "", "123 456 782", "100", ""},
       "'Name of fund or RSA' or 'Account No.' must be completed."},
      {{"01/08/2009", "Fund", "", "", "123 456 782", "", ""}, "'Amount paid' must be completed."},
      {{"01/08/2009", "", "ACC1", "", "123 456 782", "100", ""}, nullptr},
  };
  StandIn({4901});
  for (const Case& c : cases) {
    Fresh();
    SetFieldLst(574, c.row);
    Show("15/01/1960");
    ExpectNextChecked(c.message, "Table", 4804, 4901);
  }
}

TEST_F(SuperContributions, TheSingleFundsDetailsOrSeeAttachments) {
  StandIn({4901});
  Show("15/01/1960");
  TypeRow(1, {"01/08/2009", "Super Fund", "ACC1", "", "123456782", "1000"});
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 4901);
  EXPECT_EQ(GetFieldVal(214), 1000);
  EXPECT_EQ(GetFieldStr(212), QStringLiteral("Super Fund"));
  EXPECT_EQ(GetFieldStr(213), QStringLiteral("ACC1"));
  EXPECT_FALSE(GetFieldStr(1467).isEmpty());
  Jump(4804);
  TypeRow(2, {"02/09/2009", "Other Fund", "ACC2", "", "123456782", "500"});
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 4901);
  EXPECT_EQ(GetFieldVal(214), 1500);
  EXPECT_EQ(GetFieldStr(212), QStringLiteral("See Attachments"));
  EXPECT_EQ(GetFieldStr(213), QStringLiteral("See Attachments"));
  EXPECT_TRUE(FieldEmpty(1467));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ28_05")));
}

TEST_F(SuperContributions, IncomeFromEligibleEmploymentIsWarnedAboutOnce) {
  StandIn({4901});
  SetFieldVal(58, 50000);
  Show("15/01/1960");
  TypeRow(1, {"01/08/2009", "Super Fund", "", "", "123456782", "1000"});
  ExpectNextChecked(
      "Verify that your claim for superannuation deductions is correct as you have income attributable "
      "to eligible employment. Click the 'Help' button for further information.",
      "Table", 4804, 4901);
  ExpectNextChecked(nullptr, "", 4804, 4901);
}

TEST_F(SuperContributions, TheQuestionsLeadToTheTableOrToNoDeduction) {
  Jump(4801);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 4802);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 4803);
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 4805);
  // Keeping the contributions on No keeps the user on the question.
  for (int question : {4802, 4803}) {
    SetFieldVal(214, 100);
    Jump(question);
    Messages().answers = {mrNo};
    Click(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, question);
    EXPECT_EQ(GetFieldVal(214), 100);
  }
}

TEST_F(SuperContributions, TheTableHasNoBackButton) {
  Show("15/01/1960");
  EXPECT_FALSE(frame->BtnPrev->isVisible());
}

}  // namespace
