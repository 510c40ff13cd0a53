// Item M2, the Medicare levy surcharge: the days the policies cover and the keeping of dates in
// the year as tables of cases, the whole-year table with its question, the days counted or typed,
// the changed answers, and the surcharge the estimate charges with and without cover.

#include "Medicare/MedicareScreens.h"
#include "MedicareLevy.h"
#include "MedicareScreenTestSupport.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TaxEstimate.h"

#include <QPointer>

namespace {

using P = TSurchargeCoverTable;

// Follows policies from table cells to the days they cover and on to the surcharge.
// CountCoveredDays is called directly on rows built by Policy, whose cells 6 and 7 ("N", "2") mark
// a row as typed by hand; the other tests drive the screens through the field store, with Jump,
// typing and Next. The outcome is read from 117 (days), 118 (children) and the opposite answers
// 119 and 120. Rows and answers last from screen to screen, so a test that shows a screen afresh
// leaves it first and changes the stored list before jumping back.
QStringList Policy(const char* start, const char* end) {
  return {QString::fromLatin1(start), QString::fromLatin1(end), "H", "NIB", "1", "", "N", "2", ""};
}

TEST(CountCoveredDays, CountsEachDayOfTheYearOnce) {
  struct Case {
    // Both end dates count: 01/07/2009 to 31/03/2010 is 184 days to the end of December and 90
    // more, 274 in all. In the overlap case July to September gives 31 + 31 + 30 = 92, and the
    // second policy's September adds nothing.
    std::vector<QStringList> rows;
    double days;
  } const cases[] = {
      {{Policy("01/07/2009", "30/06/2010")}, 365},
      {{Policy("01/07/2009", "31/12/2009"), Policy("01/01/2010", "30/06/2010")}, 365},
      {{Policy("01/07/2009", "31/03/2010")}, 274},
      {{Policy("01/01/2009", "30/06/2010")}, 365},                                     // days before the year
      {{Policy("01/07/2009", "30/09/2009"), Policy("01/09/2009", "30/09/2009")}, 92},  // overlap once
      {{Policy("", ""), Policy("01/07/2009", "30/06/2010")}, 0},                       // row 1 without a start
      {{Policy("15/07/2010", "30/06/2011")}, 0},                                       // wholly after the year
      {{Policy("01/01/2009", "30/06/2009")}, 0},                                       // wholly before it
      {{Policy("30/06/2010", "01/07/2009")}, 0},                                       // ends before it starts
      {{Policy("01/07/2009", "not a date")}, 0},
  };
  for (const Case& c : cases) {
    // The view takes one flat list and cuts it into rows by the layout's width, so every row has
    // to bring all its cells, blank ones included.
    QStringList cells;
    for (const QStringList& r : c.rows) cells << r;
    const TM2DatesStatus s = CountCoveredDays(TTableView(cells, P::Layout.width, 1));
    EXPECT_EQ(s.Days, c.days) << cells.join('|').toStdString();
    EXPECT_EQ(s.FullYear, c.days >= 365);
  }
}

class MedicareLevySurcharge : public MedicareScreenTest {};

// Dates kept in the year when a row is clicked: an end before the start is refused with its
// message and nothing is copied; a period outside the year is left as it is (it counts no days).
TEST_F(MedicareLevySurcharge, ClickingARowKeepsItsDatesInTheYear) {
  struct Case {
    const char* start;
    const char* end;
    const char* keptStart;
    const char* keptEnd;
    bool refused;
  } const cases[] = {
      {"01/01/2009", "31/12/2010", "01/07/2009", "30/06/2010", false},
      {"15/07/2010", "30/06/2010", "15/07/2010", "30/06/2010", true},
      {"15/07/2010", "30/09/2010", "15/07/2010", "30/09/2010", false},
      {"01/03/2010", "01/02/2010", "01/03/2010", "01/02/2010", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Leave();
    SetFieldLst(P::Layout.field, Policy(c.start, c.end));
    Jump(7507);
    // Drops whatever the jump itself may have said, so that the messages checked below come from
    // the click.
    Messages().Clear();
    // Clicking a cell of the row is what sets off the check, and the dates change in the grid
    // without Next. In the first case 01/01/2009 to 31/12/2010 is cut at both ends to 01/07/2009
    // and 30/06/2010.
    ClickCell(P::TypeOfCover, 1);
    EXPECT_EQ(Table()->Cells(P::StartDate, 1), QString::fromLatin1(c.keptStart));
    EXPECT_EQ(Table()->Cells(P::EndDate, 1), QString::fromLatin1(c.keptEnd));
    // Looks for this one message among those shown and compares the finding with refused, so the
    // same line also proves its absence for rows in the right order.
    EXPECT_EQ(Messages().Texts().contains(
                  QStringLiteral("End Date entered is before Start Date, please correct before proceeding.")),
              c.refused);
  }
}

TEST_F(MedicareLevySurcharge, AWholeYearPolicyStoresThreeHundredAndSixtyFiveDays) {
  StandIn({7601});
  Jump(7501);
  Click(frame->BtnYes);
  ASSERT_EQ(Position(), 7502);
  EXPECT_TRUE(FieldChecked(120));
  EXPECT_TRUE(FieldChecked(585));
  // A complete row for the whole year, so Next passes without the part-year question and 117 can
  // take the full 365.
  TypeRow(1, {"01/07/2009", "30/06/2010", "H", "NIB", "A1"});
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(Position(), 7601);
  EXPECT_TRUE(FieldChecked(120));
  EXPECT_FALSE(FieldChecked(119));
  EXPECT_EQ(GetFieldVal(117), 365);
  EXPECT_EQ(GetFieldVal(118), 0);
  EXPECT_EQ(GetFieldStr(910), QStringLiteral("NIB"));  // the first lodged policy
}

TEST_F(MedicareLevySurcharge, APartYearTableAsksAndYesTurnsToTheQuestionsOfNo) {
  StandIn({7511});
  Jump(7501);
  Click(frame->BtnYes);
  // Covers 274 of the 365 days, which is what brings up the question.
  TypeRow(1, {"01/07/2009", "31/03/2010", "H", "NIB", "A1"});
  const QString question = QStringLiteral(
      "The details of private patient hospital cover entered do not cover the full year.\rCheck details entered. If "
      "you did not have private patient hospital cover \rfor the full year, click Yes to continue or else click No to "
      "make a correction.");
  // No keeps the user on 7502 with the row in place, so the second Next meets the same question
  // without any retyping.
  EXPECT_EQ(PressNext({mrNo}), QStringList{question});
  EXPECT_EQ(Position(), 7502);
  EXPECT_EQ(PressNext({mrYes}), QStringList{question});
  EXPECT_EQ(Position(), 7503);
  EXPECT_TRUE(FieldChecked(119));
  EXPECT_FALSE(FieldChecked(120));
  // The 274 days are not carried over: after Yes the answer is 119 instead of 120, and the count
  // starts again from 0.
  EXPECT_EQ(GetFieldVal(117), 0);
}

TEST_F(MedicareLevySurcharge, RowProblemsOfTheWholeYearTable) {
  struct Case {
    // Each row breaks one rule. The first lacks nearly everything, yet only the fund ID is
    // reported, so one message is shown at a time and the ID is looked at before the type of cover
    // and the membership number.
    std::initializer_list<const char*> row;
    const char* message;
  } const cases[] = {
      {{"01/07/2009"}, "Health fund ID must be entered."},
      {{"01/07/2009", "30/06/2010", "", "NIB", "1"}, "Enter the type of cover for this policy."},
      {{"01/07/2009", "30/06/2010", "H", "ZZZ", "1"},
       "ZZZ is an incorrect health fund identification code.\rCheck details of the health fund ID and enter the "
       "correct code."},
      {{"01/07/2009", "30/06/2010", "H", "NIB"}, "Enter the membership number for this policy."},
      {{"01/07/2009", "", "H", "NIB", "1"},
       "All fields in row 1 must be completed. If you did not have\rprivate patient hospital cover, you can delete the "
       "entire\rrow by holding down Ctrl and pressing the Delete key."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Leave();
    // TypeRow leaves a cell alone where it has no text, so a row kept from the case before would
    // fill the gaps: the fourth case would find the third one's membership number and never give
    // its message.
    ClearField(P::Layout.field);
    Jump(7502);
    TypeRow(1, c.row);
    // A QPointer turns null when its object is deleted. Comparing it after Next shows that the
    // refusal kept the very same screen, which the position alone could not tell from a new one.
    QPointer<TChildForm> shown = frame->CurrentScreen();
    EXPECT_EQ(PressNext(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(frame->CurrentScreen(), shown.data());
    EXPECT_EQ(Position(), 7502);
  }
}

TEST_F(MedicareLevySurcharge, AChangedFirstAnswerResetsTheCounts) {
  StandIn({7503});
  // Stands for an earlier No, so that the Yes below is a change of answer; afterwards 2625 is
  // checked in its place.
  SetFieldChecked(2626);
  SetFieldVal(117, 100);
  SetFieldVal(118, 2);
  SetFieldChecked(924);  // the income answer the No branch gave
  Jump(7501);
  Click(frame->BtnYes);
  EXPECT_EQ(GetFieldVal(117), 0);
  EXPECT_EQ(GetFieldVal(118), 0);
  EXPECT_FALSE(FieldChecked(924));
  EXPECT_FALSE(FieldChecked(925));
  EXPECT_TRUE(FieldChecked(2625));
  EXPECT_FALSE(FieldChecked(2626));
  // Freshly downloaded policies lose their dates when the answer is No.
  Leave();
  QStringList list = Policy("01/07/2009", "30/06/2010");
  // Turns the first row into a downloaded one, with "0" as its source and "Y" in cell 6. The
  // second row keeps Policy's marks of a typed row, so the two can be told apart after No.
  list[P::Source] = QStringLiteral("0");
  list[6] = QStringLiteral("Y");
  list << Policy("01/07/2009", "30/06/2010");
  SetFieldLst(P::Layout.field, list);
  for (const char* item : {"TQM2_02", "TQM2_11", "TQM2_13"}) MarkForReview(QString::fromLatin1(item));
  Jump(7501);
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 7503);
  // Reads the stored list rather than the grid. The downloaded row loses its start date but keeps
  // its insurer, so the row itself is still there.
  const TTableView policies(P::Layout);
  EXPECT_TRUE(policies.Blank(0, P::StartDate));
  EXPECT_EQ(policies.Text(0, P::InsurerID), QStringLiteral("NIB"));
  EXPECT_EQ(policies.Text(1, P::StartDate), QStringLiteral("01/07/2009"));  // a typed row keeps its dates
}

TEST_F(MedicareLevySurcharge, ChildrenThenIncomeTestsThenTheSpouseOrTheTable) {
  StandIn({7505, 7506, 7507, 7511});
  Jump(7503);
  ExpectNextChecked("Dependent children must have a value.\r\rIf you have no dependent children, enter '0'.",
                    "TaxEdit2", 7503, 7511);
  TypeField(118, QStringLiteral("1"));
  ExpectNextChecked(nullptr, "", 7503, 7511);
  // With these four checked, Next on 7503 leads to 7504; without them it went to 7511.
  for (int f : {2728, 2729, 2732, 2733}) SetFieldChecked(f);
  Jump(7503);
  ExpectNextChecked(nullptr, "", 7503, 7504);
  // Yes means the user gives the days, so 7506 follows and 585 is checked. No leads to the table
  // that counts them and clears 585 again.
  Click(frame->BtnYes);
  EXPECT_EQ(Position(), 7506);
  EXPECT_TRUE(FieldChecked(585));
  Leave();
  Jump(7504);
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 7507);
  EXPECT_FALSE(FieldChecked(585));
  Leave();
  // A name in 262 is enough to count as a spouse, and the same No now goes to 7505 before the
  // table.
  SetFieldStr(262, QStringLiteral("Citizen"));
  Jump(7504);
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 7505);
}

// The days the table counts are those the recount on 7508 finds too when the income is above the
// threshold.
TEST_F(MedicareLevySurcharge, ThePolicyTableCountsTheDaysCovered) {
  SetFieldChecked(2);
  SetFieldStr(27, QStringLiteral("01/01/1970"));
  SetFieldLst(404, {"11111111111", "Employer", "100000", "", "R", "", "0", "", "N", "2", "", ""});
  Jump(7507);
  // 184 days to the end of December and 16 in January make the 200. As that is short of 365, the
  // answer stored is 119.
  TypeRow(1, {"01/07/2009", "16/01/2010", "H", "NIB", "1"});  // 200 days
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(Position(), 7508);
  EXPECT_TRUE(FieldChecked(119));
  EXPECT_EQ(GetFieldVal(117), 200);
  EXPECT_TRUE(FieldChecked(860));
}

TEST_F(MedicareLevySurcharge, TheDaysTypedByHandAreRequired) {
  StandIn({7601});
  SetFieldChecked(585);  // as the Yes of 7504 leaves it: the days are the user's
  Jump(7506);
  TypeRow(1, {"01/07/2009", "30/06/2010", "H", "NIB", "1"});
  // The row covers the whole year, yet the count is still asked for: on this path nothing is
  // worked out from the dates.
  ExpectNextChecked("Number of days you do not have to pay the Medicare levy surcharge must have a value.", "TaxEdit2",
                    7506, 7601);
  // One more than the days of the year. The position shows that Next was refused; the wording is
  // left open.
  TypeField(117, QStringLiteral("366"));
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_EQ(Position(), 7506);
  EXPECT_FALSE(Messages().Texts().isEmpty()) << "the refusal is told";
  TypeField(117, QStringLiteral("120"));
  ExpectNextChecked(nullptr, "", 7506, 7601);
  // The typed 120 stands even though the policy covers 365 days.
  EXPECT_EQ(GetFieldVal(117), 120);
  // An insurer's code that is not registered.
  Leave();
  Jump(7506);
  TypeCell(P::InsurerID, 1, QStringLiteral("QQQ"));
  ExpectNextChecked(
      "QQQ is an incorrect health fund identification code.\rCheck the details of the health fund ID "
      "and enter the correct code.",
      "Table", 7506, 7601);
}

TEST_F(MedicareLevySurcharge, AnOtherInsurersNameIsAskedFor) {
  StandIn({7601});
  QStringList list = Policy("01/07/2009", "30/06/2010");
  list[P::InsurerID] = QStringLiteral("OTH");
  list << Policy("", "") << Policy("01/07/2009", "30/06/2010");
  list[2 * P::Layout.width + P::InsurerID] = QStringLiteral("OTH");
  // Policy fills in the cover type, insurer and number even without dates, so the first five cells
  // of the middle row are emptied to make it truly blank. It is dropped when 7509 is shown, and
  // the third row becomes the second.
  for (int c = 0; c < 5; ++c) list[P::Layout.width + c].clear();  // a blank row goes
  SetFieldLst(P::Layout.field, list);
  Jump(7509);
  EXPECT_EQ(TTableView(P::Layout).Rows(), 2);
  // Its rows belong to the policy table: Ctrl+Delete deletes none of them and says where to go.
  const int rows = Table()->RowCount();
  EXPECT_EQ(PressCtrlDelete(P::Details, 1), QStringList{RowDeletionRefused()});
  EXPECT_EQ(Table()->RowCount(), rows);
  EXPECT_EQ(Table()->Cells(P::InsurerID, 1), QStringLiteral("OTH"));
  // Names the first insurer only, so the second row's empty name is what still holds up Next.
  TypeCell(P::Details, 1, QStringLiteral("First Fund"));
  ExpectNextChecked(
      "Enter the name of the private health insurer in the 'Other insurer details' column. \rIf you "
      "wish to change or delete any details in this table, click 'Back' to go to the original data "
      "screen.",
      "Table", 7509, 7601);
  EXPECT_EQ(Table()->Row(), 1);
  TypeCell(P::Details, 2, QStringLiteral("Second Fund"));
  ExpectNextChecked(nullptr, "", 7509, 7601);
  // The view counts rows from 0 and the grid from 1, so row 1 here is the one typed as row 2
  // above.
  EXPECT_EQ(TTableView(P::Layout).Text(1, P::Details), QStringLiteral("Second Fund"));
}

// The estimate's surcharge follows the cover the policy table stores: 1% of the taxable income
// for the days without cover above the threshold, none under it.
TEST_F(MedicareLevySurcharge, TheSurchargeFollowsTheCoverTheTableStores) {
  struct Case {
    const char* income;
    std::vector<std::pair<const char*, const char*>> policies;
    // 1% of 100,000 is 1,000 for a year without cover. The 200 days covered leave 165, so 1,000 x
    // 165 / 365 is about 452.05. The two half-year policies make 184 + 181 = 365 days and leave
    // nothing to charge.
    double surcharge;
  } const cases[] = {
      {"100000", {}, 1000},
      {"100000", {{"01/07/2009", "16/01/2010"}}, 1000.0 * 165 / 365},
      {"100000", {{"01/07/2009", "31/12/2009"}, {"01/01/2010", "30/06/2010"}}, 0},
      {"50000", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.income) + " " + std::to_string(c.policies.size()));
    ResetFieldStoreForTest();
    SetFieldChecked(2);
    SetFieldStr(27, QStringLiteral("01/01/1970"));
    SetFieldLst(404,
                {"11111111111", "Employer", QString::fromLatin1(c.income), "", "R", "", "0", "", "N", "2", "", ""});
    Jump(7501);
    // Takes the long way through the questions, as a user without cover for the whole year would,
    // so that the estimate works from what the screens store and not from fields set by the test.
    Click(frame->BtnNo);
    for (int f : {2728, 2729, 2732, 2733}) SetFieldChecked(f);
    Jump(7503);
    TypeField(118, QStringLiteral("0"));
    Click(frame->BtnNext);
    ASSERT_EQ(Position(), 7504);
    Click(frame->BtnNo);
    ASSERT_EQ(Position(), 7507);
    int row = 1;
    // With no policies nothing is typed, and Next has to accept the empty table and still reach
    // 7508.
    for (const auto& [start, end] : c.policies) TypeRow(row++, {start, end, "H", "NIB", "1"});
    EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
    ASSERT_EQ(Position(), 7508);
    // Has to follow Next, which stores the days the estimate reads.
    CalcTaxEstimate();
    EXPECT_NEAR(GetFieldVal(666, true), c.surcharge, 0.01);
  }
}

}  // namespace
