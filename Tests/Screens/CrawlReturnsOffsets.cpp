// The tax offsets' returns for the crawl of every number: what a user types on the earlier
// screens of items T1 to T13 (the spouse's details, the days, the incomes, the answers of the
// income tests) so that the screens that follow only such answers are reached.
#include "CrawlReturns.h"

#include "FieldStore.h"
#include "TableLayouts.h"

#include <QStringList>

// (in a namespace of their own, as the other items' returns use names of the same kind)
namespace offsetcrawl {
namespace {

// The taxpayer has answered every income test (so the adjusted taxable income is complete) and
// earned a salary, the taxable income (which the screens that recalculate the return work out
// again from the salary).
void OffsetsIncomeTestsAnswered(double taxableIncome) {
  for (int f = 2728; f <= 2734; ++f) SetFieldChecked(f);
  QStringList salary(TSalaryTable::Layout.width);
  salary[TSalaryTable::PayerName] = QStringLiteral("Employer");
  salary[TSalaryTable::Gross] = QString::number(taxableIncome, 'f', 0);
  SetFieldLst(TSalaryTable::Layout.field, salary);
  SetFieldVal(96, taxableIncome);
}
// A spouse for the whole year with a taxable income, as the spouse's details take them.
void OffsetsSpouseForTheYear(double taxableIncome) {
  SetFieldStr(262, QStringLiteral("Smith"));
  SetFieldStr(580, QStringLiteral("Jane"));
  SetFieldChecked(266);
  SetFieldVal(270, taxableIncome);
}

// ---- T2 and T3 ---------------------------------------------------------------------------------

// A man of 62 with a government pension and his wife of 60, both of the veterans' age, she with
// her own pension and trust income; the pensioner code S ticked before and the veteran code V
// chosen for both offsets.
void VeteranCouple() {
  SetFieldChecked(4);
  SetFieldStr(27, QStringLiteral("15/03/1948"));
  SetFieldVal(67, 12000);
  OffsetsIncomeTestsAnswered(12000);
  OffsetsSpouseForTheYear(4000);
  SetFieldChecked(251);
  SetFieldStr(265, QStringLiteral("01/01/1950"));
  for (int f : {809, 271, 272}) SetFieldVal(f, 100);
  SetFieldVal(411, 1000);
  SetFieldStr(2319, QStringLiteral("V"));
  SetFieldStr(1311, QStringLiteral("V"));
}
// A pensioner who has not answered the income tests yet.
void PensionerWithoutIncomeTests() { SetFieldVal(67, 12000); }
// The senior offset's code letter is given.
void SeniorCodeGiven() { SetFieldStr(103, QStringLiteral("A")); }

// ---- T1 ----------------------------------------------------------------------------------------

// A spouse for the whole year with a low income, a child-housekeeper (income 8,000) and a
// housekeeper for 100 days each, and FTB Part B for every day of each period.
void DependantsWithFTBForTheWholePeriod() {
  OffsetsIncomeTestsAnswered(40000);
  OffsetsSpouseForTheYear(4000);
  SetFieldVal(465, 365);
  SetFieldVal(470, 8000);
  SetFieldVal(472, 100);
  SetFieldVal(816, 100);
  SetFieldVal(476, 100);
  SetFieldVal(829, 100);
}
// A child-housekeeper whose income is above the limit even with another dependant.
void ChildHousekeeperOverTheLimit() { SetFieldVal(470, 10000); }
void NotAResident() { SetFieldChecked(3); }
void IncomeOverTheLimit() { OffsetsIncomeTestsAnswered(200000); }
// Over the limit, with a spouse whose income is not given yet.
void IncomeOverTheLimitWithASpouse() {
  OffsetsIncomeTestsAnswered(200000);
  SetFieldStr(262, QStringLiteral("Smith"));
}

// ---- T5 ----------------------------------------------------------------------------------------

// A policy of an insurer that is not on the list.
void PolicyOfAnotherInsurer() {
  QStringList row(THealthInsuranceOffsetTable::Layout.width);
  row[THealthInsuranceOffsetTable::TypeOfCover] = QStringLiteral("H");
  row[THealthInsuranceOffsetTable::InsurerID] = QStringLiteral("OTH");
  row[THealthInsuranceOffsetTable::MembershipNo] = QStringLiteral("12345");
  row[THealthInsuranceOffsetTable::GrossPremium] = QStringLiteral("1000");
  row[THealthInsuranceOffsetTable::SharePercent] = QStringLiteral("100");
  SetFieldLst(THealthInsuranceOffsetTable::Layout.field, row);
}

// ---- T7 ----------------------------------------------------------------------------------------

// Contributions of 1,000 for a spouse with the given assessable income.
void SpouseContributions(double spouseIncome) {
  OffsetsSpouseForTheYear(spouseIncome);
  SetFieldVal(808, 100);
  SetFieldVal(856, spouseIncome);
  SetFieldVal(218, 1000);
}
void SpouseWithALowIncome() { SpouseContributions(5000); }
void SpouseWithAHighIncome() { SpouseContributions(20000); }

// ---- T8 ----------------------------------------------------------------------------------------

// 100 days in a remote area this year, 100 last year and 100 in the first year, all of them in
// zone A; a child-housekeeper, a housekeeper and a sole parent's child for 100 days each.
void ZoneWithNotionalDependants() {
  for (int f : {486, 487, 427}) SetFieldVal(f, 100);
  SetFieldVal(488, 200);
  SetFieldChecked(1461);
  SetFieldVal(470, 1000);
  SetFieldVal(472, 100);
  SetFieldVal(476, 100);
  SetFieldChecked(2444);
  SetFieldVal(478, 1000);
  SetFieldVal(479, 100);
}
// 200 days this year and the whole of last year in a remote area, a high income, a spouse whose
// income tests are answered, a child with an income above the sole parent's limit.
void ZoneWithAHighIncome() {
  IncomeOverTheLimit();
  SetFieldStr(262, QStringLiteral("Smith"));
  SetFieldChecked(2746);
  SetFieldVal(486, 200);
  SetFieldVal(487, 365);
  SetFieldVal(488, 200);
  SetFieldVal(478, 2000);
}
// A spouse whose details are given but whose income tests are not, nor the taxpayer's.
void ZoneWithASpouse() { OffsetsSpouseForTheYear(4000); }

// ---- T13 ---------------------------------------------------------------------------------------

// A sole trader with a turnover below the limit who also has a net income at item 13, none of it
// from a partnership or trust listed there; the income tests not answered.
void SoleTraderWithIncomeAtItem13() {
  SetFieldVal(364, 10000);
  SetFieldVal(446, 5000);
  SetFieldVal(2120, 50000);
  SetFieldVal(2121, 60000);
}
// The same sole trader without the partnership, answered the income tests, with a spouse.
void SoleTraderWithASpouse() {
  SetFieldVal(364, 10000);
  SetFieldVal(2120, 50000);
  SetFieldVal(2121, 60000);
  OffsetsIncomeTestsAnswered(10000);
  OffsetsSpouseForTheYear(4000);
}
// Only a partnership's distribution, the partnership a small business entity.
void SmallBusinessPartnership() {
  SetFieldVal(446, 5000);
  QStringList partnership(TPartnershipsTable::Layout.width);
  partnership[TPartnershipsTable::Name] = QStringLiteral("Hill Partners");
  partnership[TPartnershipsTable::PPAmount] = QStringLiteral("5000");
  SetFieldLst(TPartnershipsTable::Layout.field, partnership);
  SetFieldLst(TETOEntitiesTable::Layout.field,
              QStringList{QStringLiteral("Partnership"), QStringLiteral("Hill Partners"), QStringLiteral("Yes")});
}

}  // namespace
}  // namespace offsetcrawl

// Each return is crawled only over the numbers whose way on depends on what it holds: the
// numbers after them lead on alike over any return, as the crawl of every number already found.
std::vector<TAreaCrawl> OffsetAreaCrawls() {
  using namespace offsetcrawl;
  return {
      {"T2 and T3: a veteran couple", VeteranCouple, 5302, 5306},
      {"T2 and T3: a veteran couple", VeteranCouple, 5607, 5608},
      {"T3: the income tests not answered", PensionerWithoutIncomeTests, 5302, 5302},
      {"T3: a senior offset code", SeniorCodeGiven, 5301, 5301},
      {"T1: dependants with FTB Part B", DependantsWithFTBForTheWholePeriod, 5503, 5503},
      {"T1: dependants with FTB Part B", DependantsWithFTBForTheWholePeriod, 5507, 5507},
      {"T1: dependants with FTB Part B", DependantsWithFTBForTheWholePeriod, 5512, 5514},
      {"T1: dependants with FTB Part B", DependantsWithFTBForTheWholePeriod, 5516, 5516},
      {"T1: dependants with FTB Part B", DependantsWithFTBForTheWholePeriod, 5526, 5526},
      {"T1: dependants with FTB Part B", DependantsWithFTBForTheWholePeriod, 5528, 5528},
      {"T1: a child-housekeeper over the limit", ChildHousekeeperOverTheLimit, 5513, 5513},
      {"T1: not a resident", NotAResident, 5501, 5501},
      {"T1: income over the limit", IncomeOverTheLimit, 5501, 5501},
      {"T1: income over the limit with a spouse", IncomeOverTheLimitWithASpouse, 5501, 5501},
      {"T5: another insurer", PolicyOfAnotherInsurer, 5803, 5803},
      {"T7: a spouse with a low income", SpouseWithALowIncome, 6103, 6104},
      {"T7: a spouse with a high income", SpouseWithAHighIncome, 6103, 6103},
      {"T8: notional dependants", ZoneWithNotionalDependants, 6203, 6204},
      {"T8: notional dependants", ZoneWithNotionalDependants, 6207, 6207},
      {"T8: notional dependants", ZoneWithNotionalDependants, 6210, 6211},
      {"T8: notional dependants", ZoneWithNotionalDependants, 6214, 6214},
      {"T8: notional dependants", ZoneWithNotionalDependants, 6227, 6227},
      {"T8: notional dependants", ZoneWithNotionalDependants, 6229, 6229},
      {"T8: notional dependants", ZoneWithNotionalDependants, 6233, 6234},
      {"T8: notional dependants", ZoneWithNotionalDependants, 6237, 6237},
      {"T8: a high income", ZoneWithAHighIncome, 6203, 6204},
      {"T8: a high income", ZoneWithAHighIncome, 6212, 6212},
      {"T8: a high income", ZoneWithAHighIncome, 6220, 6220},
      {"T8: a high income", ZoneWithAHighIncome, 6236, 6236},
      {"T8: a high income", ZoneWithAHighIncome, 6242, 6245},
      {"T8: a spouse", ZoneWithASpouse, 6220, 6220},
      {"T8: a spouse", ZoneWithASpouse, 6222, 6222},
      {"T8: a spouse", ZoneWithASpouse, 6247, 6250},
      {"T9 and T10: not a resident", NotAResident, 6301, 6301},
      {"T10: income over the limit", IncomeOverTheLimit, 6401, 6401},
      {"T13: a sole trader with income at item 13", SoleTraderWithIncomeAtItem13, 6552, 6553},
      {"T13: a sole trader with a spouse", SoleTraderWithASpouse, 6553, 6553},
      {"T13: a small business partnership", SmallBusinessPartnership, 6552, 6552},
      {"T13: a small business partnership", SmallBusinessPartnership, 6554, 6554},
  };
}
