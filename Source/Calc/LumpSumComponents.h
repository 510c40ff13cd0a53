#pragma once
// Employment termination payments, super lump sums and lump sum A split into amounts by capped
// rate (0%, 15%, 20%, 30%, 45%), and the lump-sum tax offset: ordinary tax on the taxable
// income less ordinary tax without the lump sums, less the capped-rate tax on them.

#include <QString>
#include <vector>

struct TRateAmount {
  double Amount = 0;
  double Rate = 0;
};
// At most one record per rate; rates are compared exactly.
using TETPSLSTaxRates = std::vector<TRateAmount>;

void AddToRate(TETPSLSTaxRates& rates, double amount, double rate);
double AmountAtRate(const TETPSLSTaxRates& rates, double rate);
// Termination payment worksheets (kind 1684) into the table.
void CollectTerminationPayments(TETPSLSTaxRates& rates);
// Super lump-sum worksheets (kind 1682) into the table; writes 2760.
void CollectSuperLumpSums(TETPSLSTaxRates& rates);
// Lump sum A of the salary payment summaries (list 404).
double SumLumpSumA();
// Capped-rate tax on `amount` taken as the top slice of an income `top`.
double TaxAtCappedRate(double rate, double amount, double top);
// The lump-sum tax offset; writes 62, 2770, 696 and adds to the working state's zero-rate
// lump sum.
double CalcLumpSumOffset();
