// Business and personal-services-income checks: a clean business return, then one change at a
// time on its boundary, with the exact entries.
#include "SectionCheckFixtures.h"

namespace {

// Runs the business and personal services income check on small returns and compares the entries
// it lists. The main table starts from CleanBusiness, a return whose figures agree, so a row that
// moves one amount must move the amounts that depend on it or expect the mismatch to be listed.
// The tables for personal services income and loss activities start from an empty return and build
// up only the answers they need. The last test counts one kind of entry instead of fixing the
// whole list.
class BusinessChecksTest : public ValidationTest {};

// The general entry for figures that disagree. It stands alone when the net income is 0.50 off the
// result, and follows V23 when the gross payment is negative.
const TEntry BusinessItems{"V128   - Check business items", 1701, 99012800};

// The rows imply a clean return with expenses of 60000 and a net income of 40000. Motor vehicle
// expenses of 100 therefore come with 59900 in field 348, and depreciation of 400 with 59600, to
// keep the sum. Closing stock of 100 lowers the total in field 350 to 59900 and lifts the net
// income to 40100. Without these second changes the row would also list a mismatch and hide what
// it tests. A difference of 0.40 in the net income is tolerated, one of 0.50 is not.
TEST_F(BusinessChecksTest, MainBusinessIncomeAndExpenses) {
  RunCheckCases(
      CheckBusinessAndPSI, CleanBusiness,
      {
          {"clean business", [] {}, {}},
          {"industry code of five digits not in the list",
           [] { Val(984, 12345); },
           {{"V103   - Check the ZRV ANZSIC code (Item P2 - Industry code)", 1701, 38}}},
          {"industry code of six digits",
           [] { Val(984, 123456); },
           {{"V7     - Length of tag value exceeds maximum length (Item P2 - Industry code)", 1701, 99000700},
            {"V103   - Check the ZRV ANZSIC code (Item P2 - Industry code)", 1701, 38}}},
          {"status of business 3",
           [] { Val(393, 3); },
           {{"V35    - Status of business must be one of [1, 2] (Item P4 - Status of buisness)", 1701, 99003500}}},
          {"business income without a business name",
           [] { ClearField(278); },
           {{"V109A  - Incomplete main business name and address details", 1701, 99010901}}},
          // A negative amount is not dollars, but it is within the limit.
          {"negative gross payment",
           [] { Val(285, -5); },
           {{"V23    - Invalid $ value (P8 - PP - Gross payments where ABN not quoted)", 1701, 99002300},
            BusinessItems}},
          {"net income 0.40 above the result", [] { Val(1237, 40000.4); }, {}},
          {"net income 0.50 above the result", [] { Val(1237, 40000.5); }, {BusinessItems}},
          {"expenses that do not add up to the totals",
           [] { Val(350, 59999); },
           {{"V370   - Check business expenses PP and non PP", 1701, 99037000}}},
          {"motor vehicle expenses without their code",
           [] { Val(341, 100), Val(348, 59900); },
           {{"V256B  - Check motor vehicle expenses action code", 1701, 99025602}}},
          {"motor vehicle code with expenses entered as zero",
           [] { Str(342, "S"), Val(341, ENTERED_ZERO); },
           {{"V256A  - Check main business motor vehicle expenses", 1701, 99025601}}},
          {"motor vehicle code N", [] { Str(342, "N"), Val(341, 100), Val(348, 59900); }, {}},
          {"closing stock code Q",
           [] { Str(311, "Q"), Val(310, 100), Val(350, 59900), Val(1237, 40100); },
           {{"V35    - Closing stock action code must be one of [C, M, R] (P8 - Closing stock action code)", 1701,
             99003500}}},
          {"hours taken entered as zero",
           [] { Val(377, ENTERED_ZERO); },
           {{"V35    - If hours taken to complete business item exists it must be between 1 and 999 inclusive "
             "(Business - Hours Taken)",
             1701, 99003500}}},
          {"hours taken 999", [] { Val(377, 999); }, {}},
          {"state code XYZ",
           [] { Str(282, "XYZ"); },
           {{"V35    - State must be one of ACT, NSW, VIC, TAS, QLD, SA, NT or WA (Item P6 - Business Address State)",
             1701, 99003500}}},
          {"a suburb with a state name and a number",
           [] { Str(281, "Springfield 2 NSW"); },
           {{"V210A  - Suburb/town contains numerics (Item P6 - Business address)", 1701, 99021001},
            {"V210B  - Suburb/town has State code present (Item P6 - Business address)", 1701, 99021002}}},
          {"an address without its postcode",
           [] { ClearField(283); },
           {{"V210J  - Address details must be present (Item P6 - Business address)", 1701, 99021010}}},
          {"wages without their code",
           [] { ClearField(368); },
           {{"V255A  - Total salary and wage expenses action code required.", 1701, 99025501}}},
          {"gross payments without a payment summary",
           [] { Val(285, 1000), Val(1237, 41000); },
           {{"V1372A - Payment Summary schedule required for business income", 1701, 99137201}}},
          {"gross payments with a payment summary",
           [] {
             // The extra 1000 of gross payments goes into the net income too, 40000 + 1000 =
             // 41000, so the figures still agree and only the payment summary is in question.
             Val(285, 1000), Val(1237, 41000);
             // The sixth column carries the same 1000 as field 285. With this row present V1372A
             // is no longer listed, which the row before expects for the same amounts.
             Rows(592, 7, {{"84111122224", "Payer", "N", "", "", "1000", "0"}});
           },
           {}},
          {"simplified depreciation above the depreciation expenses",
           [] { Val(1342, 500), Val(338, 400), Val(348, 59600); },
           {{"V1899  - Depreciation expenses incorrect. Check and correct (V1899A)", 1701, 345},
            {"V1899  - Depreciation expenses incorrect. Check and correct", 1701, 345}}},
          {"consent names too long",
           [] { Str(252, QString(31, 'A')), Str(253, "Ann3#"); },
           {{"V7     - Length of tag value exceeds maximum length (FTB consent - Spouse's family name)", 229, 99000700},
            {"V15    - Value for data type Restricted Name Text contains characters other than A..Za..z0..9-' or a "
             "space character (FTB consent - Spouse's first name)",
             229, 99001500}}},
      });
}

// The first two rows follow one chain of questions: with 2020 and 1336 ticked the determination
// answer is missing, and ticking 176 as well replaces V1386B with V1386C instead of adding to it.
// Field 131 is tested in two ways: 10 is refused because 826 is ticked, and the nine digits of
// 100000000 are too long even without it.
TEST_F(BusinessChecksTest, PersonalServicesIncome) {
  RunCheckCases(CheckBusinessAndPSI, [] {},
                {
                    {"personal services business without the determination answers",
                     [] { Chk(2020), Chk(1336); },
                     {{"V1386B - Personal services business determination answer required", 1601, 99138602}}},
                    {"80% answer without the source answers",
                     [] { Chk(2020), Chk(1336), Chk(176); },
                     {{"V1386C - 80% or more PSI from one source answer required", 1601, 99138603}}},
                    {"test answered and a PSI amount",
                     [] { Chk(826), Val(131, 10); },
                     {{"V1532A - PSI amounts not required", 1601, 99153201}}},
                    {"the PSI item's typo kept",
                     [] { Val(131, 100000000); },
                     {{"V7     - Length of tag value exceeds maximum length (Item P1 - PSI - voluntaary agreement)",
                       1601, 99000700}}},
                });
}

// The first row lacks fields 231, 229 and 1339, and the second fills them in and falls silent. A
// letter as type of loss gives two entries, one for the code list and one for not being an
// integer, while a wrong loss source gives one. The blank at the end of the V1983B text is part of
// the expected entry. In the last row a loss of 100 in field 164 with no activity at all is enough
// for V1380.
TEST_F(BusinessChecksTest, BusinessLossActivities) {
  RunCheckCases(
      CheckBusinessAndPSI, [] {},
      {
          {"activity 1 with a description and a code only",
           [] { Str(227, "Farming"), Str(228, "P"); },
           {{"V1379A - Business loss activity details not completed", 1801, 112},
            {"V1580A - Business loss activity 1 details not completed", 1801, 99158001}}},
          {"activity 1 complete",
           [] { Str(227, "Farming"), Val(231, 1410), Str(228, "P"), Str(229, "2"), Val(1339, 500); },
           {}},
          {"code X and type of loss A",
           [] { Str(227, "Farming"), Val(231, 1410), Str(228, "X"), Str(229, "A"), Val(1339, 500); },
           {{"V35    - Loss source must be one of [P, S] (P9 - Activity 1 - Partnership/Soletrader Code)", 1801,
             99003500},
            {"V35    - Type of loss must be one of [0..8] (P9 - Activity 1 - Type of Loss)", 1801, 99003500},
            {"V44    - Invalid integer field (P9 - Business loss activity 1 - Type of Loss)", 1801, 99004400}}},
          {"ruling year 1997 and ruling type XX",
           [] { Str(2085, "XX"), Str(2088, "1997"); },
           {{"V1983B - Activity 1 - Invalid or missing reference for loss type 5 code ", 1801, 412},
            {"V35    - Type of loss must be one of [0..8] (P9 - Activity 1 - Ruling type code)", 1801, 99003500},
            {"V35    - Type of loss must be one of [0..8] (P9 - Activity 1 - Ruling year)", 1801, 99003500}}},
          {"a business loss without activity details",
           [] { Val(164, -100); },
           {{"V1380  - Business loss activity details missing", 1801, 99138000}}},
      });
}

// Activity 2 and 3 without activity 1 are one error of sequence.
TEST_F(BusinessChecksTest, ActivitiesOutOfSequenceAreReportedOnce) {
  // Fields 233 and 239 are the descriptions of activities 2 and 3; field 227, that of activity 1,
  // stays blank, which breaks the sequence for both.
  Str(233, "Orchard");
  Str(239, "Vineyard");
  const std::vector<TEntry> entries = EntriesOf(CheckBusinessAndPSI);
  // Only the sequence error is counted, since the half-filled activities may list entries of their
  // own. The blank after the number keeps a lettered code such as V1539A out of the count.
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const TEntry& e) { return e.text.startsWith("V1539 "); }),
            1);
}

}  // namespace
