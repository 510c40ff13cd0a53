#pragma once
// Eligibility tests for the seniors and pensioner offsets (with the coded answers they store),
// the spouse-details completeness test, and the amounts of the mature age worker, the
// entrepreneurs', the medical expenses and the super income stream offsets.

#include "Money.h"

#include <QString>
#include <cstdint>
#include <functional>

bool IsSeniorOffsetEligible();
// Seniors age test of the taxpayer; stores the answer in field 922 (1 yes, 2 no).
bool SeniorAgeTest(int codeField);
bool SpouseSeniorAgeTest(int codeField);
// Pensioner test; stores the answer in field 923 (1 yes, 2 no).
bool PensionerOffsetTest();
void ClearSeniorOffsetAnswers();
// The sub-screen that follows the seniors offset age question. When the taxpayer does not
// qualify, the answers are cleared and the interview moves on to the page set through
// SetSeniorOffsetPageHandler.
int SeniorOffsetNextScreen(const QString& veteranCode);
// The interview frame installs this: it sets the interview page.
void SetSeniorOffsetPageHandler(std::function<void(int page)> handler);
bool SpouseDetailsComplete();

// The offset in units of 1/10000 dollar; writes fields 2069, 2037, 2051 and 2055.
TMoneyUnits CalcMatureAgeWorkerOffset();
// Writes fields 2762, 2763 and 2115.
void CalcEntrepreneursTaxOffset();
// The two income-test parts of the entrepreneurs' offset, in dollars.
struct TETOIncomeTest {
  double taxpayer = 0.0;
  double spouse = 0.0;
};
TETOIncomeTest CalcETOIncomeTest();
// One business's offset for its turnover and net small business income, in dollars.
double CalcBusinessETO(double turnover, double netIncome);
// Up by one cent when the tenths-of-a-cent digit is not 0; smaller fractions are dropped.
double RoundUpToCent(double x);
void CalcMedicalExpensesOffset();
// The offset on a total of net medical expenses: 20% of the amount over 1,500, in whole dollars
// (halves to the even dollar), never below 0.
double MedicalExpensesOffsetFor(TMoneyUnits netTotal);
void CalcSuperIncomeStreamOffset();
QString GetMainBusinessActivity();
