// The check driver: its order, its early stop, its result, and the sections still empty.

#include "CheckCaseSupport.h"
#include "PreLodgmentCheck.h"
#include "ReviewManager.h"

namespace {

// One fault in each written section: a title that does not match the sex, an allowance whose
// tax is the whole payment, a negative travel deduction.
void OneFaultPerSection() {
  CleanSalaryEarner();
  Str(6, "MRS");
  Val(56, 100), Val(55, 100);
  Val(83, -1);
  RecalcDerivedFields();
}
const QString kPersonalFault = At(201, "V41B   - Title does not match sex code", QStringLiteral("Title/Sex"));
const QString kIncomeFault = At(601, "V86    - Check tips, director's fees tax withheld");
const QString kDeductionFault = At(3701, texts::V23, QStringLiteral("D2 - amount"));

class PreLodgmentCheckTest : public ValidationTest {};

TEST_F(PreLodgmentCheckTest, ACleanSalaryEarnerPasses) {
  CleanSalaryEarner();
  AddErrorEntry(QStringLiteral("left from the last run"), 1, 1);
  EXPECT_TRUE(RunValidation(false));
  EXPECT_EQ(Entries(), QStringList());
  EXPECT_TRUE(RunValidation(true));
}

TEST_F(PreLodgmentCheckTest, EverySectionRunsInOrderWithoutStopAtFirst) {
  OneFaultPerSection();
  EXPECT_FALSE(RunValidation(false));
  EXPECT_EQ(Entries(), (QStringList{kPersonalFault, kIncomeFault, kDeductionFault}));
}

TEST_F(PreLodgmentCheckTest, StopAtFirstEndsAfterTheFirstSectionWithAProblem) {
  OneFaultPerSection();
  EXPECT_FALSE(RunValidation(true));
  EXPECT_EQ(Entries(), QStringList{kPersonalFault});

  Str(6, "MR");
  EXPECT_FALSE(RunValidation(true));
  EXPECT_EQ(Entries(), QStringList{kIncomeFault});
}

// The sections of the pre-lodgment check that are not written yet add nothing, even to a return
// that is wrong in every area. A section moves from `pending` to `written` when it is written.
TEST_F(PreLodgmentCheckTest, SectionsStillEmpty) {
  OneFaultPerSection();
  Str(1, "12345678");                                         // personal details
  Val(99, 100000), Str(100, "Z"), Val(221, -5);               // offsets
  Chk(2669), Val(117, 400), Val(118, -1);                     // Medicare and adjustments
  Val(285, 1), Str(274, "B|ad"), Str(279, "Unknown");         // business
  Lst(1404, {"<>"}), Val(2106, 1);                            // list texts and amendments
  Ws(9, 1, [] { Str(710, "Lost"); });                         // missing payment summaries
  Ws(1682, 1, [] { Val(711, -1), Str(716, "99/99/9999"); });  // super lump sums
  Ws(1684, 1, [] { Val(711, -1), Str(717, "99/99/9999"); });  // termination payments
  Ws(469, 1, [] { Str(710, "CGT"), Val(1169, -1); });         // capital gains
  Ws(4, 1, [] { Val(1103, -1); });                            // rental properties
  Ws(7, 1, [] { Val(711, -1); });                             // work-related car expenses
  Ws(8, 1, [] { Val(711, -1); });                             // schedule BJ
  MarkForReview(QStringLiteral("TQ03_10"));                   // an item still to review

  const std::vector<std::pair<const char*, void (*)()>> written = {
      {"CheckPersonalDetails", CheckPersonalDetails},
      {"CheckIncome", CheckIncome},
      {"CheckDeductions", CheckDeductions},
  };
  const std::vector<std::pair<const char*, void (*)()>> pending = {
      {"CheckOffsets", CheckOffsets},
      {"CheckMedicareAndAdjustments", CheckMedicareAndAdjustments},
      {"CheckBusinessAndPSI", CheckBusinessAndPSI},
      {"CheckListFieldTexts", CheckListFieldTexts},
      {"CheckAmendmentDetails", CheckAmendmentDetails},
      {"CheckMissingPaymentSummarySchedule", CheckMissingPaymentSummarySchedule},
      {"CheckPaymentSummarySchedule", CheckPaymentSummarySchedule},
      {"CheckSuperLumpSumSchedule", CheckSuperLumpSumSchedule},
      {"CheckTerminationPaymentSchedule", CheckTerminationPaymentSchedule},
      {"CheckCGTSchedule", CheckCGTSchedule},
      {"CheckRentalSchedule", CheckRentalSchedule},
      {"CheckWorkExpenseSchedule", CheckWorkExpenseSchedule},
      {"CheckScheduleBJ", CheckScheduleBJ},
      {"CheckOutstandingReviews", CheckOutstandingReviews},
  };
  EXPECT_EQ(written.size() + pending.size(), 17u);
  for (const auto& [name, section] : written) EXPECT_FALSE(SectionEntries(section).isEmpty()) << name;
  for (const auto& [name, section] : pending) EXPECT_EQ(SectionEntries(section), QStringList()) << name;
}

}  // namespace
