// Rental worksheets, the schedule of work-related expenses, schedule BJ and the items still to be
// reviewed: boundary cases with the exact entries.
#include "SectionCheckFixtures.h"

#include "ReviewManager.h"

namespace {

// The inherited set-up is enough here: RunCheckCases resets the field store before each case, and
// the review test, which does not use it, starts from the reset made before every test.
class WorksheetChecksTest : public ValidationTest {};

TEST_F(WorksheetChecksTest, RentalProperties) {
  // Wraps a change to the worksheet as the set-up of a case. The change is captured by copy
  // because the case runs it after this lambda has returned, when a reference to its parameter
  // would dangle.
  auto rental = [](std::function<void()> change) { return [=] { Rental(change); }; };
  // The fixture's net rent is 20000 - 5000 = 15000, so 15001 is one dollar off. Weeks are limited
  // by their length in digits: 99 has two and passes, 100 has three and does not. A property still
  // named by default counts as having no address, since field 710 holds both.
  RunCheckCases(
      CheckRentalSchedule, [] {},
      {
          {"a complete property", rental([] {}), {}},
          {"a property still named by default",
           rental([] { Str(710, "Worksheet No 1"); }),
           {{"V17    - Mandatory field(s) missing - Address of rental property (Rental w/s - address 1)", 2401,
             99001700}}},
          {"net rent one dollar off", rental([] { Val(740, 15001); }), {{"V170   - Check net rent", 2401, 99017000}}},
          {"rented 99 weeks", rental([] { Val(716, 99); }), {}},
          {"rented 100 weeks",
           rental([] { Val(716, 100); }),
           {{"V7     - Length of tag value exceeds maximum length (Rental w/s - weeks rented  - 100)", 2401,
             99000700}}},
          {"no date first rented",
           rental([] { ClearField(715); }),
           {{"V17    - Mandatory field missing - Date property first became available for rent (Rental w/s - date "
             "first rented)",
             2401, 99001700}}},
          {"state XX",
           rental([] { Str(713, "XX"); }),
           {{"V35    - State must be one of ACT, NSW, VIC, TAS, QLD, SA, NT or WA (Rental Address State)", 2401,
             99003500}}},
          {"an address with a hash",
           rental([] { Str(710, "1 Beach #Rd"); }),
           {{"V71    - Invalid restricted address text field in Rental Property Address (Rental w/s - Address 1 - 1 "
             "Beach #Rd)",
             2401, 99007100}}},
      });
}

// A car claimed at 12% of its cost.
void TwelvePercentCar(double cost, double claim) {
  Lst(1010, {"Car used for visits"});
  Val(81, claim);
  // The claim goes into the worksheet and, through field 81, into the D1 total. The two therefore
  // agree, and a case can fail only on the cost or the 12% limit.
  Ws(7, 1, [=] { Str(710, "Holden"), Str(741, "T"), Str(742, "B"), Val(711, cost), Val(740, claim), Str(733, "A"); });
}

// Shared by two cases of the table below: it is the sole entry when the memo is blank, and one of
// four when the worksheet is still named by default.
const TEntry CarDetails{"V182A  - Work related car expenses item details required", 3601, 99018201};

TEST_F(WorksheetChecksTest, CarExpenses) {
  // At the set rate class B comes to 0.74 a kilometre, so 1000 km give 740 and 741 is too high.
  // 5001 km give 3700.74, and a claim of 3701 draws the distance entry alone. For the 12% method,
  // 57009 x 0.12 = 6841.08, so 6841 passes and 6842 does not. The base checks 225 before each
  // case, which is why the last case can uncheck it and get no entries despite its wrong claim.
  RunCheckCases(
      CheckWorkExpenseSchedule, [] { Chk(225); },
      {
          {"5000 km at the set rate", [] { SetRateCar("B", 5000, 3700); }, {}},
          {"5001 km at the set rate",
           [] { SetRateCar("B", 5001, 3701); },
           {{"V195   - For set rate method, maximum Kms allowable exceeded.", 3601, 99019500}}},
          {"class B, 1000 km, claim 740", [] { SetRateCar("B", 1000, 740); }, {}},
          {"class B, 1000 km, claim 741",
           [] { SetRateCar("B", 1000, 741); },
           {{"V196B  - Car expenses set rate method miscalculated", 3601, 99019602}}},
          {"class C, 1000 km, claim 750", [] { SetRateCar("C", 1000, 750); }, {}},
          {"a car costing 57009", [] { TwelvePercentCar(57009, 6841); }, {}},
          {"a car costing 57010",
           [] { TwelvePercentCar(57010, 6841); },
           {{"V204   - Cost price of car exceeds depreciation cost limit", 3601, 99020400}}},
          {"a claim above 12% of the cost",
           [] { TwelvePercentCar(57009, 6842); },
           {{"V205   - Claim exceeds 12% of depreciation cost limit", 3601, 99020500}}},
          {"a memo of control characters only counts as empty",
           [] { SetRateCar("B", 1000, 740), Lst(1010, {"\t"}); },
           {CarDetails}},
          {"a worksheet still named by default is read as empty",
           [] { SetRateCar("B", 1000, 740), Ws(7, 1, [] { Str(710, "Worksheet No 1"), Str(741, "S"); }); },
           {{"V35    - Engine capacity code must be one of [A, B, C] (D1 - Engine Capacity - )", 3601, 99003500},
            {"V35    - Motor vehicle expenses action code must be one of [S, T, O, B] (D1 - Claim Code - )", 3601,
             99003500},
            CarDetails,
            {"V172A  - Work related car expenses and amount claimed on WRE schedule are different", 3601, 99017201}}},
          {"no schedule of work-related expenses", [] { Unchk(225), SetRateCar("B", 1000, 741); }, {}},
      });
}

const TEntry TravelCodes{"V232B  - Check standard evidence/calculation codes", 3701, 99023202};

TEST_F(WorksheetChecksTest, TravelSelfEducationAndOtherExpenses) {
  // The totals in fields 83, 86 and 88 are kept in step with the rows throughout, so that each
  // case lists only the fault it names and no entry about differing amounts.
  RunCheckCases(
      CheckWorkExpenseSchedule, [] { Chk(225); },
      {
          // Each of the two equal characters matches the other.
          {"evidence DD on a travel row",
           [] {
             // Field 56 is filled here so that the missing-allowance entry of the next case does
             // not join the two expected ones.
             Lst(1011, {"Trips"}), Val(83, 100), Val(56, 100), Rows(449, 6, {{"", "A", "", "DD", "", "100"}});
           },
           {TravelCodes, TravelCodes}},
          {"award transport without the allowance",
           [] {
             // Leaving field 56 unset is the only fault; the single evidence code D is accepted.
             Lst(1011, {"Trips"}), Val(83, 100), Rows(449, 6, {{"", "A", "", "D", "", "100"}});
           },
           {{"V211   - Award transport allowance missing", 3701, 99021100}}},
          {"self-education reduction of 250",
           [] {
             // The row's 500 less the reduction of 250 leaves the 250 claimed in field 86. A
             // reduction of exactly 250 is still allowed.
             Val(86, 250), Val(1015, 250), Rows(564, 11, {{"", "Uni", "Course", "F", "", "R", "", "", "500"}});
           },
           {}},
          {"self-education reduction of 251",
           [] {
             // The claim drops to 500 - 251 = 249 along with the larger reduction. Left at 250, it
             // would no longer agree with the row, and the case would not test the maximum alone.
             Val(86, 249), Val(1015, 251), Rows(564, 11, {{"", "Uni", "Course", "F", "", "R", "", "", "500"}});
           },
           {{"V247B  - Maximum s82A reduction is $250 (D4 - WRE - s82A reduction amount)", 3901, 99024702}}},
          {"tools with a business percentage",
           [] {
             // The percentage only has to be present: the row's 300 is compared in full with field
             // 88 and is not halved by the 50.
             Lst(1014, {"Tools"}), Val(88, 300), Rows(452, 9, {{"", "T", "", "50", "A", "", "300"}});
           },
           {}},
          {"tools with a business percentage of 0",
           [] {
             // A percentage entered as 0 is treated like one left out.
             Lst(1014, {"Tools"}), Val(88, 300), Rows(452, 9, {{"", "T", "", "0", "A", "", "300"}});
           },
           {{"V1543  - Missing business percentage claimed", 4001, 99154300}}},
          {"other expenses without their memo",
           [] {
             // The same row and total as in the passing case above, without the memo in 1014, so
             // the missing details are the only entry.
             Val(88, 300), Rows(452, 9, {{"", "T", "", "50", "A", "", "300"}});
           },
           {{"V182E  - Other work related expenses item details required (D5 - WRE)", 4001, 99018205}}},
      });
}

TEST_F(WorksheetChecksTest, ScheduleBJ) {
  // The deduction in field 89 is compared with the schedule from 5000 upwards: 4999 against 4000
  // passes unnoticed, while 5000 against 4999.99 is listed for one cent. The payee case clears the
  // company in 712 first, since a family name beside a company draws an entry of its own. An
  // investment still named by default lacks only its description, whereas a car worksheet named
  // that way loses its codes and claim as well.
  RunCheckCases(
      CheckScheduleBJ, [] {},
      {
          {"an investment matching the deduction", [] { Investment(), Val(89, 5000); }, {}},
          {"a deduction of 4999 is not compared", [] { Investment([] { Val(719, 4000); }), Val(89, 4999); }, {}},
          {"a deduction of 5000 one cent above the schedule",
           [] { Investment([] { Val(719, 4999.99); }), Val(89, 5000); },
           {{"V106   - Interest or dividend deductions claimed does not match total in Schedule BJ. (D6 = 5000  BJ = "
             "4999.99)",
             4201, 99010600}}},
          {"investment code XX",
           [] { Investment([] { Str(717, "XX"); }), Val(89, 5000); },
           {{"V35    - Schedule BJ investment type must be one of [BL, BO, CN, CP, IR, MA, MF, MI, MS, MO, RP, SL, SC, "
             "SM, "
             "SO, SS, WA, OT] (Schedule BJ - Investment Type - XX)",
             4201, 99003500}}},
          {"a payee with a title",
           [] { Investment([] { ClearField(712), Str(714, "Mr Smith"), Str(715, "John"); }), Val(89, 5000); },
           {{"V140   - Individual name field cannot contain title MR, MRS, MISS, MS (Schedule BJ - Family name - Mr "
             "Smith)",
             4201, 99014000}}},
          {"a company and a family name",
           [] { Investment([] { Str(714, "Smith"); }), Val(89, 5000); },
           {{"V303B  - Payee's family name and company name are both present", 4201, 99030302}}},
          {"an investment still named by default",
           [] { Investment([] { Str(710, "Worksheet No 1"); }), Val(89, 5000); },
           {{"V17    - Mandatory tag and value not present (Schedule BJ - Description)", 4201, 99001700}}},
      });
}

TEST_F(WorksheetChecksTest, ItemsStillToBeReviewed) {
  // The items are registered before any is marked; registering alone leaves nothing to review, as
  // the empty list shows.
  RegisterReviewItems();
  EXPECT_TRUE(EntriesOf(CheckOutstandingReviews).empty());
  MarkForReview("TQ16_01");
  EXPECT_EQ(EntriesOf(CheckOutstandingReviews),
            (std::vector<TEntry>{{"V9999 - Review data, including all depreciation worksheets if applicable (Item 21 - "
                                  "Rent)",
                                  2401, 97999900}}));
  // Both items are now marked, yet one entry is expected. The check names a single item at a time,
  // and item 2 comes ahead of item 21 although it was marked later.
  MarkForReview("TQ03_10");
  EXPECT_EQ(EntriesOf(CheckOutstandingReviews),
            (std::vector<TEntry>{
                {"V9999  - Review data. (Item 2 - Allowances, earnings, tips, director's fees, etc)", 601, 97999900}}));
  // The marks are held by the review manager and not by the fixture, whose set-up does not clear
  // them, so they are removed here. The EXPECT checks above let the test run on to this line after
  // a failure; an ASSERT would skip it.
  TReviewManager::Clear();
}

}  // namespace
