// A whole return that passes every section check from the offsets on, the same return with one
// fault in one section at a time (exactly that section's entries, in order), and a rich return
// that the checks and the advisory checks leave exactly as they found it.
#include "SectionCheckFixtures.h"

#include "ReviewManager.h"
#include "StoredPrefillData.h"

namespace {

class WholeReturnChecksIITest : public ValidationTest {
 protected:
  void TearDown() override {
    TReviewManager::Clear();
    SetStoredPrefillReaders({});
  }
};

// The sections from the offsets to the reviews, in the order the pre-lodgment check runs them.
void RunSectionsII() {
  for (auto check : {CheckOffsets, CheckMedicareAndAdjustments, CheckBusinessAndPSI, CheckListFieldTexts,
                     CheckAmendmentDetails, CheckMissingPaymentSummarySchedule, CheckPaymentSummarySchedule,
                     CheckSuperLumpSumSchedule, CheckTerminationPaymentSchedule, CheckCGTSchedule, CheckRentalSchedule,
                     CheckWorkExpenseSchedule, CheckScheduleBJ, CheckOutstandingReviews})
    check();
}

// Hospital cover all year, a business, a capital gain, two lump sums, two termination payments, a rental property, a
// car at the set rate, an investment of schedule BJ and a statement about a missing payment summary.
void CleanReturn() {
  Val(112, ENTERED_ZERO);
  Chk(120);
  Rows(973, 5, {{"HCF", "123", "H", "", "M2"}});
  CleanBusiness();
  CleanCGTSchedule();
  LumpSums([] {});
  TerminationPayments([] {});
  MissingStatement([] {});
  Rental();
  Chk(225);
  SetRateCar("B", 1000, 740);
  Investment();
  Val(89, 5000);
  // Total income: net capital gain 7500, lump sum taxed elements 3000, termination payments 3000.
  Val(2389, 13500);
  // Total deductions: car 740 and interest 5000.
  Val(2390, 5740);
  RegisterReviewItems();
}

TEST_F(WholeReturnChecksIITest, ACleanReturnHasNoEntries) {
  CleanReturn();
  EXPECT_EQ(EntriesOf(RunSectionsII), std::vector<TEntry>{});
}

TEST_F(WholeReturnChecksIITest, OneFaultPerSection) {
  RunCheckCases(
      RunSectionsII, CleanReturn,
      {
          {"offsets: a T1 amount of 2244",
           [] { Str(100, "H"), Val(99, 2244), Val(112, 2244); },
           {{"V35    - If Item T1 offset exists it must be between 1 and 2243 inclusive (T1 - Amount)", 5501,
             99003500}}},
          {"Medicare: 364 days not liable with cover all year",
           [] { Val(117, 364); },
           {{"V117G  - Incorrect value for number of days not liable for Medicare levy surcharge.", 7501, 99011707}}},
          {"business: status 3",
           [] { Val(393, 3); },
           {{"V35    - Status of business must be one of [1, 2] (Item P4 - Status of buisness)", 1701, 99003500}}},
          {"free texts: a bad line of additional information",
           [] { Lst(926, {"a~b"}); },
           {{"V9     - Invalid text characters in Additional Information", 201, 99000900}}},
          {"missing payment summaries: no end of the period",
           [] { MissingStatement([] { ClearField(730); }); },
           {{"V34B   - End of period of employment must be present", 501, 99003402}}},
          {"payment summaries: attributed personal services income without a schedule",
           [] { Val(386, 100), Val(2389, 13600); },
           {{"V1581  - Payment Summary schedule required for Attributed PSI", 1701, 99158100},
            {"V1612B - Attributed personal services income is incorrect", 1701, 99161202}}},
          {"lump sums: tax withheld one cent off",
           [] { Cents(2420, 300.01); },
           {{"V2132 - Check tax withheld amounts between the superannuation lump sum schedule and the main return "
             "form.",
             2901, 476}}},
          {"termination payments: tax withheld one cent off",
           [] { Cents(2413, 300.01); },
           {{"V2131 - Check tax withheld amounts between the ETP schedule and the main return form.", 701, 475}}},
          {"capital gains: part A one cent below its total",
           [] { CleanCGTSchedule([] { Val(724, 19999.99); }); },
           {{"V2337 - Check CYCG discount method amount", 2001, 99000100}}},
          {"rental: net rent one dollar off",
           [] { Rental([] { Val(740, 15001); }); },
           {{"V170   - Check net rent", 2401, 99017000}}},
          {"work expenses: a set-rate claim one dollar high",
           [] { SetRateCar("B", 1000, 741), Val(2390, 5741); },
           {{"V196B  - Car expenses set rate method miscalculated", 3601, 99019602}}},
          {"schedule BJ: one cent short of the deduction",
           [] { Investment([] { Val(719, 4999.99); }); },
           {{"V106   - Interest or dividend deductions claimed does not match total in Schedule BJ. (D6 = 5000  BJ = "
             "4999.99)",
             4201, 99010600}}},
          {"reviews: the rent item still to be reviewed",
           [] { MarkForReview("TQ16_01"); },
           {{"V9999 - Review data, including all depreciation worksheets if applicable (Item 21 - Rent)", 2401,
             97999900}}},
      });
}

// What the checks must never change while they run: scratch address
// fields, the payment-summary grid, memos of control characters, default worksheet names, the
// worksheet window, the calculation's age answers and the modified flag.
TEST_F(WholeReturnChecksIITest, TheChecksOnlyReadTheReturn) {
  CleanReturn();
  Val(386, 100);
  Rows(592, 7, {{"84111122224", "Payer", "N", "", "", "1000", "465"}});
  Lst(926, {"\t"});
  Lst(1010, {"\x01"});
  Ws(7, 2, [] { Str(710, "Worksheet No 2"), Str(741, "S"); });
  Ws(8, 2, [] { Str(710, "Worksheet No 2"), Val(719, 10); });
  Ws(4, 2, [] { Str(710, "Worksheet No 2"); });
  Ws(18, 1, [] { Str(710, "Smithhh"); });
  Chk(4);
  Str(27, "01/01/1940");
  Val(118, 6);
  Val(96, 200000);
  Val(117, 365);
  Unchk(120);
  Val(2692, 10);
  Ws(2078, 1, [] { Val(711, 5); });
  Chk(2835);
  Lst(2814, {"x"});
  MarkForReview("TQ16_01");
  TStoredPrefillReaders readers;
  readers.complianceProfiling = [](int) { return QHash<QString, QString>{{"CGTSharesIncomeReminderFlag", "Y"}}; };
  readers.govtPaymentBenefitTypeCodes = [](int) { return QStringList{"EMG"}; };
  SetStoredPrefillReaders(readers);
  SelectWorksheet(1682, 1);  // a worksheet open in the window, with a change not stored yet
  Val(712, 42);
  DataModified = false;
  const int kind = CurrentWorksheetKind, number = CurrentWorksheetNumber;
  std::vector<TFieldCell> before;
  for (int f = 1; f <= FIELD_COUNT; ++f) before.push_back(*FieldCell(f));

  ClearValidationErrors();
  RunSectionsII();
  RunAdvisoryChecks();
  EXPECT_GT(ValidationErrors.size(), 20);

  for (int f = 1; f <= FIELD_COUNT; ++f) EXPECT_TRUE(*FieldCell(f) == before[static_cast<size_t>(f - 1)]) << f;
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(CurrentWorksheetKind, kind);
  EXPECT_EQ(CurrentWorksheetNumber, number);
  EXPECT_TRUE(Messages().shown.empty());
}

}  // namespace
