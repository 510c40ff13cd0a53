// The summary of the deferred non-commercial losses (1816): of the activities it lists, only the
// three largest are written to the return's activity fields.

#include "Business/BusinessScreens.h"
#include "DeductionScreenTestSupport.h"

namespace {

class DeferredLossesSummary : public DeductionScreenTest {
 protected:
  void SetUp() override {
    DeductionScreenTest::SetUp();
    StandIn({1745, 1818, 2001, 5901});
  }
};

// The three largest activities are written with their rulings; a fourth writes nothing, so the
// fields after the third activity's (the low-cost assets deduction among them) keep their values.
TEST_F(DeferredLossesSummary, OnlyTheThreeLargestActivitiesAreWritten) {
  SetFieldVal(1342, 55);
  AddWorksheet(6, 1, {{710, QStringLiteral("Shop")}, {712, true}, {729, 100.0}, {721, true}});
  AddWorksheet(6, 2,
               {{710, QStringLiteral("Farm")},
                {712, true},
                {729, 400.0},
                {721, true},
                {720, true},
                {724, QStringLiteral("PR")},
                {727, QStringLiteral("2008")},
                {726, QStringLiteral("40B")}});
  AddWorksheet(6, 3, {{710, QStringLiteral("Stall")}, {712, true}, {729, 300.0}, {721, true}});
  AddWorksheet(6, 4, {{710, QStringLiteral("Kiosk")}, {712, true}, {729, 200.0}, {721, true}});
  SetPositionToScreen(1816);
  frame->ShowCurrentScreen();
  Settle();
  ASSERT_EQ(Position(), 1816) << LastMessage().toStdString();
  EXPECT_EQ(GetFieldVal(1342), 55);
  EXPECT_TRUE(FieldEmpty(245));
  Next();
  ASSERT_EQ(Position(), 1901) << LastMessage().toStdString();
  EXPECT_EQ(GetFieldStr(227), QStringLiteral("Farm"));
  EXPECT_EQ(GetFieldStr(233), QStringLiteral("Stall"));
  EXPECT_EQ(GetFieldStr(239), QStringLiteral("Kiosk"));
  EXPECT_EQ(GetFieldVal(1339), 400);
  EXPECT_EQ(GetFieldVal(1340), 300);
  EXPECT_EQ(GetFieldVal(1341), 200);
  EXPECT_EQ(GetFieldStr(2085), QStringLiteral("PR"));
  EXPECT_EQ(GetFieldVal(2088), 2008);
  EXPECT_EQ(GetFieldStr(2091), QStringLiteral("40B"));
  EXPECT_EQ(GetFieldStr(2094), QStringLiteral("PR2008/40B"));
}

}  // namespace
