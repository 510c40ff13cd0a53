#pragma once
// Business and personal-services income: personal services income, business income and
// expenses in primary production (PP) and non-PP columns, reconciliation items, the net income
// or loss from business and the small business depreciation code.

void CalcBusinessNetIncome();
// Net personal services income, the business item sums 287 to 376 (before the losses of
// earlier income years are worked out).
void CalcBusinessTotalsFirstStage();
// Net business income or loss: 1241, 1236, 163, 1237, 164, 1238, 364 (after the losses).
void CalcBusinessTotalsSecondStage();
// The small business depreciation code 2009.
void SetSmallBusinessPoolCode();
