#pragma once
// Income-test amounts derived from other items: the net financial investment loss (2683), the
// net rental property loss (2684) and the target foreign income (2682).

void CalcNetFinancialInvestmentLoss();
// Copies the dividend and forestry amounts into the investment-loss fields, then recomputes
// the loss; does nothing while none of its fields is entered.
void UpdateNetFinancialInvestmentLoss();
void CalcNetRentalPropertyLoss();
void CalcTargetForeignIncome();
