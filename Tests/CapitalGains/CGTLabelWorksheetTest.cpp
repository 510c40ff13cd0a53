// The small worksheet of the direct entry of item 18, worked by hand: the discount is half the net
// gain rounded to the dollar with halves to the even neighbour; the losses available are those of
// earlier years and of this year.

#include "CGTLabelWorksheet.h"
#include "FieldStore.h"

#include <gtest/gtest.h>

namespace {

// Feeds each row's entries to CalcCGTLabelWorksheet and compares five results, so one row pins
// down the whole path from gains and losses to the labels.
TEST(CGTLabelWorksheet, LabelsFromGainsAndLosses) {
  struct LabelCase {
    const char* what;
    TCGTLabelWorksheetEntries in;
    // Rows fill these by position and all are doubles, so reordering them would shift the expected
    // figures without a compile error.
    double discountApplied, netCapital, label18A, label18H, label18V;
  };
  // Both tie cases are needed: rounding halves up would still turn 501.5 into 502, but would turn
  // 500.5 into 501. In the row with every loss, 2000 - 500 leaves 1500, halved to 750; adding 300
  // - 100 and 400 gives 1350. 18H is the gains before losses, 2700, and 18V is 600 available less
  // 600 applied.
  const LabelCase cases[] = {
      {"half of 1001 goes to the even 500", {.discountTotal = 1001}, 500, 501, 501, 1001, 0},
      {"half of 1003 goes to the even 502", {.discountTotal = 1003}, 502, 501, 501, 1003, 0},
      {"every row with losses",
       {.discountTotal = 2000,
        .discountLosses = 500,
        .indexTotal = 300,
        .indexLosses = 100,
        .otherTotal = 400,
        .priorLosses = 400,
        .currentLosses = 200},
       750,
       1350,
       1350,
       2700,
       0},
      {"losses beyond the gains carried forward; a nil net gain beside gains is an entered zero",
       {.otherTotal = 100, .otherLosses = 100, .priorLosses = 500},
       0,
       0,
       ENTERED_ZERO,
       100,
       400},
      {"nothing entered", {}, 0, 0, 0, 0, 0},
      {"a typed 0 gain", {.discountTotal = ENTERED_ZERO}, 0, ENTERED_ZERO, ENTERED_ZERO, ENTERED_ZERO, 0},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TCGTLabelWorksheetResults r = CalcCGTLabelWorksheet(c.in);
    EXPECT_DOUBLE_EQ(r.discountApplied, c.discountApplied);
    EXPECT_DOUBLE_EQ(r.totalNetCapital, c.netCapital);
    EXPECT_DOUBLE_EQ(r.label18A, c.label18A);
    EXPECT_DOUBLE_EQ(r.label18H, c.label18H);
    EXPECT_DOUBLE_EQ(r.label18V, c.label18V);
  }
}

// Except for the fault a row expects, its entries satisfy the other checks, for example by making
// the losses available equal those applied.
TEST(CGTLabelWorksheet, CheckTakesWholeDollarsAndItsOrder) {
  using F = TCGTLabelWorksheetFault;
  struct CheckCase {
    const char* what;
    TCGTLabelWorksheetEntries in;
    F fault;
  };
  // 500.99 counts as 500 against both the gains and the losses available; rounding to 501 would
  // fail. Losses left over are a fault only while gains remain: 100 of 200 unused with 400 of
  // gains left, but not with none left.
  const CheckCase cases[] = {
      {"discount losses above the gains",
       {.discountTotal = 500, .discountLosses = 501, .priorLosses = 501},
       F::DiscountLossesAboveGains},
      {"cents above the gains are the same dollar",
       {.discountTotal = 500, .discountLosses = 500.99, .priorLosses = 500},
       F::None},
      {"indexed losses above the gains",
       {.indexTotal = 10, .indexLosses = 11, .priorLosses = 11},
       F::IndexLossesAboveGains},
      {"other losses above the gains",
       {.otherTotal = 10, .otherLosses = 11, .priorLosses = 11},
       F::OtherLossesAboveGains},
      {"losses left while gains remain",
       {.otherTotal = 500, .otherLosses = 100, .currentLosses = 200},
       F::LossesNotExhausted},
      {"losses left once the gains are used up",
       {.otherTotal = 100, .otherLosses = 100, .currentLosses = 200},
       F::None},
      {"more applied than available",
       {.otherTotal = 500, .otherLosses = 300, .priorLosses = 200},
       F::LossesAboveAvailable},
      {"all available applied",
       {.otherTotal = 500, .otherLosses = 200, .priorLosses = 150, .currentLosses = 50},
       F::None},
  };
  for (const CheckCase& c : cases) EXPECT_EQ(CheckCGTLabelWorksheet(c.in), c.fault) << c.what;
}

}  // namespace
