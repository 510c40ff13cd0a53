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

// The salary earner with one fault in every section from the offsets on as well.
void OneFaultInEverySection() {
  OneFaultPerSection();
  Str(224, "X");                                                    // offsets: other offsets code
  Val(117, 364);                                                    // Medicare: days not liable with cover all year
  Val(393, 3);                                                      // business: status of business
  Lst(926, {"a~b"});                                                // list texts: additional information
  Ws(9, 1, [] { Str(710, "Lost in the post"); });                   // missing payment summaries: no employer name
  Str(2416, "X");                                                   // termination payments: payment type code
  Ws(469, 1, [] { Val(724, 100); });                                // capital gains: part A without its total
  Chk(225), Lst(1010, {"a~"});                                      // work-related expenses: the car memo
  RegisterReviewItems(), MarkForReview(QStringLiteral("TQ16_01"));  // reviews: the rent item
}

TEST_F(PreLodgmentCheckTest, EverySectionReportsItsFaultInDriverOrder) {
  OneFaultInEverySection();
  EXPECT_FALSE(RunValidation(false));
  EXPECT_EQ(
      Entries(),
      (QStringList{
          kPersonalFault, kIncomeFault, kDeductionFault,
          At(6601, "V35    - Other tax offsets action code must be one of [I] or blank",
             QStringLiteral("T14 - Action Code")),
          At(7501, "V117G  - Incorrect value for number of days not liable for Medicare levy surcharge."),
          At(1701, "V35    - Status of business must be one of [1, 2]", QStringLiteral("Item P4 - Status of buisness")),
          At(201, "V9     - Invalid text characters in Additional Information"),
          At(501, "V17    - Mandatory tag and value not present",
             QStringLiteral("Missing PAYG Schedule - Name taxpayer employed under")),
          At(701, "V35 - Invalid code provided"), At(2001, "V2337 - Check CYCG discount method amount"),
          At(3601, "V9     - Invalid Text field", QStringLiteral("D1 - WRE - Memo")),
          // the negative travel deduction is not on the schedule of work-related expenses
          At(3701,
             "V172B  - Other work related travel expenses and amount claimed on WRE schedule are "
             "different"),
          At(2401, "V9999 - Review data, including all depreciation worksheets if applicable",
             QStringLiteral("Item 21 - Rent"))}));
  TReviewManager::Clear();
}

// Every section of the pre-lodgment check finds the fault of its own area in a return that is
// wrong in every area. The amendment details belong to the amendment form: for the original
// return that this program lodges they add nothing.
TEST_F(PreLodgmentCheckTest, EverySectionFindsTheFaultOfItsArea) {
  OneFaultPerSection();
  Str(1, "12345678");                                               // personal details
  Val(99, 100000), Str(100, "Z"), Val(221, -5);                     // offsets
  Chk(2669), Val(117, 400), Val(118, -1);                           // Medicare and adjustments
  Val(285, 1), Str(274, "B|ad"), Str(279, "Unknown");               // business
  Lst(410, {"<>"}), Val(2106, 1);                                   // list texts and amendments
  Ws(9, 1, [] { Str(710, "Lost"); });                               // missing payment summaries
  Ws(1682, 1, [] { Val(711, -1), Str(716, "99/99/9999"); });        // super lump sums
  Ws(1684, 1, [] { Val(711, -1), Str(717, "99/99/9999"); });        // termination payments
  Ws(469, 1, [] { Str(710, "CGT"), Val(1169, -1); });               // capital gains
  Ws(4, 1, [] { Val(1103, -1); });                                  // rental properties
  Chk(225), Ws(7, 1, [] { Val(711, -1); });                         // work-related car expenses
  Ws(8, 1, [] { Val(711, -1); });                                   // schedule BJ
  RegisterReviewItems(), MarkForReview(QStringLiteral("TQ03_10"));  // an item still to review

  const std::vector<std::pair<const char*, void (*)()>> sections = {
      {"CheckPersonalDetails", CheckPersonalDetails},
      {"CheckIncome", CheckIncome},
      {"CheckDeductions", CheckDeductions},
      {"CheckOffsets", CheckOffsets},
      {"CheckMedicareAndAdjustments", CheckMedicareAndAdjustments},
      {"CheckBusinessAndPSI", CheckBusinessAndPSI},
      {"CheckListFieldTexts", CheckListFieldTexts},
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
  EXPECT_EQ(sections.size() + 1, 17u);
  for (const auto& [name, section] : sections) EXPECT_FALSE(SectionEntries(section).isEmpty()) << name;
  EXPECT_EQ(SectionEntries(CheckAmendmentDetails), QStringList());
  TReviewManager::Clear();
}

}  // namespace
