/*
 * Checks the tax offsets and the eligibility tests behind them: senior, pensioner, mature age
 * worker, entrepreneur, medical expenses and super income stream. Each test fills numbered fields
 * or flat lists of cells, calls one function, and checks its answer together with the fields it
 * writes. Ages are taken at 30 June 2010. A typed or computed zero is held as the small
 * ENTERED_ZERO marker, so several cases make sure that it reads as an answer without adding to a
 * sum or tipping a limit.
 */
#include "FieldStore.h"
#include "OffsetAmounts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {
class OffsetAmountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    // The page handler is kept outside the field store, so resetting the store does not drop it.
    // One test installs a handler that refers to its own local variable, and that must not be
    // called from a later test.
    SetSeniorOffsetPageHandler(nullptr);
  }
  void Set(const std::map<int, double>& values) {
    for (const auto& [f, v] : values) SetFieldVal(f, v);
  }
};

struct SeniorCase {
  const char* name;
  bool male;
  const char* birth;
  const char* code;  // field 1311
  bool ageTest;
};

TEST_F(OffsetAmountsTest, SeniorAgeTestStoresItsAnswer) {
  // The age must be reached by 30 June 2010: a man born on 30/06/1945 is 65 that day, one born a
  // day later is not. Codes V and X lower the age, and V12 shows that the text after the letter
  // does not matter. A date that does not exist fails the test even with such a code.
  const SeniorCase cases[] = {
      {"man 65", true, "30/06/1945", "", true},
      {"man a day short of 65", true, "01/07/1945", "", false},
      {"woman 64", false, "30/06/1946", "", true},
      {"man 61 veteran", true, "01/01/1949", "V12", true},
      {"man 61 code X", true, "01/01/1949", "X", true},
      {"man 61 other code", true, "01/01/1949", "R", false},
      {"woman 59 veteran", false, "30/06/1951", "V", true},
      {"woman 58 veteran", false, "01/07/1951", "V", false},
      {"birth date not a date", true, "31/02/1940", "V", false},
  };
  for (const SeniorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    SetFieldChecked(c.male ? 4 : 5);
    SetFieldStr(27, c.birth);
    SetFieldStr(1311, c.code);
    EXPECT_EQ(SeniorAgeTest(1311), c.ageTest);
    // 922 keeps the answer as 1 for yes and 2 for no.
    EXPECT_EQ(GetFieldVal(922), c.ageTest ? 1 : 2);
  }
}

TEST_F(OffsetAmountsTest, SpouseSeniorAgeTestUsesTheSpouseCodes) {
  EXPECT_FALSE(SpouseSeniorAgeTest(1311));  // no date of birth
  SetFieldChecked(2078);
  SetFieldStr(265, "01/01/1949");
  SetFieldStr(1311, "V");
  // V lowers the age for the taxpayer but not for the spouse, whose code here is W.
  EXPECT_FALSE(SpouseSeniorAgeTest(1311));
  SetFieldStr(1311, "W1");
  EXPECT_TRUE(SpouseSeniorAgeTest(1311));
  SetFieldStr(265, "01/01/1944");
  SetFieldStr(1311, "");
  EXPECT_TRUE(SpouseSeniorAgeTest(1311));
  EXPECT_TRUE(FieldEmpty(922));  // the spouse's test stores nothing
}

TEST_F(OffsetAmountsTest, PensionerTestNeedsAmountAndCode) {
  // The amount must be at least 1, so 0.99 fails although the code is already in place.
  SetFieldVal(67, 0.99);
  SetFieldStr(68, "S");
  EXPECT_FALSE(PensionerOffsetTest());
  EXPECT_EQ(GetFieldVal(923), 2);
  SetFieldVal(67, 1);
  EXPECT_TRUE(PensionerOffsetTest());
  EXPECT_EQ(GetFieldVal(923), 1);
}

struct EligibleCase {
  const char* name;
  const char* spouse;  // field 262
  bool apart;
  double income, spouseIncome, spouseTrust;
  bool eligible;
};

TEST_F(OffsetAmountsTest, SeniorOffsetEligibilityIncomeLimits) {
  // Each limit is tested on both sides of its last whole dollar. A couple is judged on the sum of
  // both incomes and the trust income, 50000 + 20000 + 6992 = 76992; living apart raises the limit
  // to 89840. At the limit, even the marker's fraction would tip the result if it were added.
  const EligibleCase cases[] = {
      {"single 47707", "", false, 47707, 0, 0, true},
      {"single 47708", "", false, 47708, 0, 0, false},
      {"couple 76992", "Smith", false, 50000, 20000, 6992, true},
      {"couple 76993", "Smith", false, 50000, 20000, 6993, false},
      {"apart 80000", "Smith", true, 50000, 30000, 0, true},
      {"apart 89841", "Smith", true, 50000, 39841, 0, false},
      // A trust income typed as 0 is held as the entered-zero marker and counts nothing.
      {"couple 76992, trust typed 0", "Smith", false, 50000, 26992, ENTERED_ZERO, true},
      {"couple 76993, trust typed 0", "Smith", false, 50000, 26993, ENTERED_ZERO, false},
      {"apart 89840, trust typed 0", "Smith", true, 50000, 39840, ENTERED_ZERO, true},
  };
  for (const EligibleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    SetFieldChecked(4);
    SetFieldStr(27, "01/01/1944");
    SetFieldStr(262, c.spouse);
    if (c.apart) SetFieldChecked(463);
    Set({{96, c.income}, {270, c.spouseIncome}, {809, c.spouseTrust}});
    EXPECT_EQ(IsSeniorOffsetEligible(), c.eligible);
  }
  // The last case's incomes, which passed, are still set, so only the age can turn the answer to
  // false.
  SetFieldStr(27, "01/01/1951");  // 59: too young for a man
  EXPECT_FALSE(IsSeniorOffsetEligible());
}

TEST_F(OffsetAmountsTest, NextScreenAfterTheAgeQuestion) {
  int page = 0;
  SetSeniorOffsetPageHandler([&](int p) { page = p; });
  SetFieldChecked(4);
  SetFieldStr(27, "01/01/1949");  // 61
  SetFieldStr(853, "7");
  SetFieldStr(103, "A");
  // Passing the age test leads to screen 9 without calling the page handler, so page keeps its 0.
  EXPECT_EQ(SeniorOffsetNextScreen("V"), 9);
  EXPECT_EQ(page, 0);
  // Code R does not lower the age, so the man of 61 fails: the handler is sent to page 53, the
  // answers in 853 and 103 are cleared, and 815 becomes 2.
  EXPECT_EQ(SeniorOffsetNextScreen("R"), 2);
  EXPECT_EQ(page, 53);
  EXPECT_TRUE(FieldEmpty(853));
  EXPECT_TRUE(FieldEmpty(103));
  EXPECT_EQ(GetFieldVal(815), 2);
  SetFieldStr(27, "01/01/1940");
  EXPECT_EQ(SeniorOffsetNextScreen(""), 9);
}

TEST_F(OffsetAmountsTest, SpouseDetailsComplete) {
  SetFieldChecked(251);
  SetFieldStr(262, "Smith");
  SetFieldStr(265, "01/01/1960");
  EXPECT_FALSE(SpouseDetailsComplete());
  SetFieldStr(267, "x");
  SetFieldStr(268, "01/07/2009");
  EXPECT_FALSE(SpouseDetailsComplete());
  SetFieldStr(269, "30/06/2010");
  // The end date in 269 was the last detail lacking; a start date alone is not enough.
  EXPECT_TRUE(SpouseDetailsComplete());
}

struct MatureCase {
  const char* name;
  const char* birth;
  bool resident;
  std::map<int, double> fields;
  double net, offset, businessPart;
  bool businessFlag;
};

TEST_F(OffsetAmountsTest, MatureAgeWorkerOffset) {
  // The offset is 5% of net income up to 500, then falls by 5% of the income above 53000: 9000
  // gives 450, 60000 gives 500 - 350 = 150, and 63000 gives nothing. In the business case 3000.7
  // loses its cents, and 5000 + 3000 - 1000 = 7000 gives 350.
  const MatureCase cases[] = {
      {"salary 20000", "01/01/1955", true, {{394, 20000}}, 20000, 500, 0, false},
      {"9000", "01/01/1955", true, {{394, 9000}}, 9000, 450, 0, false},
      {"60000", "01/01/1955", true, {{394, 60000}}, 60000, 150, 0, false},
      {"63000", "01/01/1955", true, {{394, 63000}}, 63000, 0, 0, false},
      {"born July 1955: 54", "01/07/1955", true, {{394, 20000}}, 0, 0, 0, false},
      {"non-resident", "01/01/1950", false, {{394, 20000}}, 0, 0, 0, false},
      {"cents truncated", "01/01/1950", true, {{394, 9000.99}, {81, 0.98}}, 9000, 450, 0, false},
      {"business part", "01/01/1950", true, {{394, 5000}, {167, 3000.7}, {148, 1000}}, 7000, 350, 2000, true},
      // Under 55: no net income from working is lodged, business or not.
      {"business, 40", "15/03/1970", true, {{394, 5000}, {167, 3000}, {164, 15000}}, 0, 0, 0, false},
  };
  for (const MatureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    if (c.resident) SetFieldChecked(2);
    SetFieldStr(27, c.birth);
    Set(c.fields);
    // The function returns ten-thousandths of a dollar, so 500 comes back as 5000000; the field
    // holds dollars.
    EXPECT_EQ(CalcMatureAgeWorkerOffset(), static_cast<int64_t>(c.offset * 10000));
    EXPECT_DOUBLE_EQ(GetFieldVal(2051), c.net);
    EXPECT_DOUBLE_EQ(GetFieldVal(2055, true), c.offset);
    EXPECT_EQ(GetFieldType(2055), dtCurrencyCnt);
    EXPECT_DOUBLE_EQ(GetFieldVal(2037, true), c.businessPart);
    EXPECT_EQ(FieldChecked(2069), c.businessFlag);
  }
  // Nothing earned but something entered: the offset reads as a computed zero.
  ResetFieldStoreForTest();
  SetFieldChecked(2);
  SetFieldStr(27, "01/01/1950");
  SetFieldVal(394, ENTERED_ZERO);
  CalcMatureAgeWorkerOffset();
  EXPECT_EQ(GetFieldVal(2055), ENTERED_ZERO);
}

// Four cells make a business: its name, an unused blank, the turnover and the net income.
void SetBusinesses(const QStringList& cells) { SetFieldLst(2114, cells); }

TEST_F(OffsetAmountsTest, EntrepreneursOffset) {
  // Income test 71000: 40000 + 51000 - 20000 of the business.
  Set({{96, 40000}, {2680, 51000}, {661, 5000}});
  SetBusinesses({"Shop", "", "40000", "20000"});
  CalcEntrepreneursTaxOffset();
  EXPECT_DOUBLE_EQ(GetFieldVal(2762), 71000);
  EXPECT_DOUBLE_EQ(GetFieldVal(2763), 0);
  // The 625 is a quarter of the business's share of the tax in 661: 5000 x 20000 / 40000 = 2500.
  // The reduction is 20% of the income above 70000.
  EXPECT_DOUBLE_EQ(GetFieldVal(2115), 425);  // 625 less 20% of 1000
  EXPECT_EQ(GetFieldType(2115), dtCurrencyCnt);

  // Turnover 60000 shades the offset by (75000 - 60000) / 25000; a loss business adds nothing.
  SetBusinesses({"Shop", "", "60000", "20000", "Farm", "", "10000", "-5000", "Big", "", "75000", "9000"});
  SetFieldVal(2680, 0);
  SetFieldStr(2697, "M");
  SetFieldVal(270, 20000);
  CalcEntrepreneursTaxOffset();
  EXPECT_DOUBLE_EQ(GetFieldVal(2762), 20000);
  EXPECT_DOUBLE_EQ(GetFieldVal(2763), 20000);
  // 625 x 0.6 = 375. Big's turnover of 75000 shades its own part to nothing, and the family income
  // of 40000 causes no reduction.
  EXPECT_DOUBLE_EQ(GetFieldVal(2115), 375);

  // A reduction larger than the offset leaves the computed-zero marker.
  SetFieldStr(2697, "X");  // unknown status: threshold 0
  CalcEntrepreneursTaxOffset();
  // With a threshold of 0, 20% of the income is at least 4000, far above the 375.
  EXPECT_DOUBLE_EQ(GetFieldVal(2115), ENTERED_ZERO);

  // A cell that is not a number counts as 0.
  SetFieldStr(2697, "");
  SetBusinesses({"Shop", "", "abc", "20000"});
  CalcEntrepreneursTaxOffset();
  // Turnover read as 0 is not shaded, so the full 625 remains.
  EXPECT_DOUBLE_EQ(GetFieldVal(2115), 625);
}

TEST_F(OffsetAmountsTest, RoundUpToCent) {
  EXPECT_DOUBLE_EQ(RoundUpToCent(625), 625);
  EXPECT_DOUBLE_EQ(RoundUpToCent(625.001), 625.01);
  // Less than a tenth of a cent is dropped before rounding up, which also keeps the inexact double
  // for 1.23 from becoming 1.24.
  EXPECT_DOUBLE_EQ(RoundUpToCent(625.0009), 625);
  EXPECT_DOUBLE_EQ(RoundUpToCent(1.23), 1.23);
}

TEST_F(OffsetAmountsTest, MedicalExpensesOffset) {
  SetFieldLst(500, QStringList{"Doctor", "3000", "500", "", "", "", ""});
  CalcMedicalExpensesOffset();
  EXPECT_EQ(GetFieldLst(500)->at(3), "2500");
  // 20% of the net expenses above 1500: (2500 - 1500) x 0.2 = 200.
  EXPECT_DOUBLE_EQ(GetFieldVal(221), 200);
  SetFieldLst(500, QStringList{"Doctor", "1000", "", "", "", "", "", "", "200", "", "", "", "", ""});
  CalcMedicalExpensesOffset();
  EXPECT_EQ(GetFieldLst(500)->at(10), "");  // a row without description keeps its cell
  EXPECT_DOUBLE_EQ(GetFieldVal(221), 0);    // 1200 is below the threshold
}

TEST_F(OffsetAmountsTest, SuperIncomeStreamOffset) {
  CalcSuperIncomeStreamOffset();
  EXPECT_TRUE(FieldEmpty(109));
  SetFieldLst(408, QStringList{"a", "", "", "", "0.0011", "b", "", "", "", "150", "c", "", "", "", ""});
  // A stale amount, to show that the total is replaced and not added to.
  SetFieldVal(109, 99);
  CalcSuperIncomeStreamOffset();
  EXPECT_DOUBLE_EQ(GetFieldVal(109), 150);
  SetFieldLst(408, QStringList{"a", "", "", "", ""});
  CalcSuperIncomeStreamOffset();
  // With no amount in any row the field is emptied, not set to 0.
  EXPECT_TRUE(FieldEmpty(109));
}
}  // namespace
