#pragma once
// Item 13 of the return: distributions from partnerships and trusts, managed funds, their
// deductions and credits. The partnership and trust screens hand their column totals to
// SetPartnershipTotals and SetTrustTotals; managed-fund worksheets (kind 799) are totalled by
// CalcManagedFundTotals. All three end in CalcItem13Totals.

#include "FieldStore.h"

#include <QString>
#include <QStringList>
#include <array>

// The partnerships table's column totals for 146, 151, 820, 1226, 2820, 821, 1228, 2821, 896,
// 898, 899, 1567, 2582 in that order.
using TPartnershipAmounts = std::array<double, 13>;
// The trusts table's column totals for 147, 1568, 822, 421, 823, 1569, 903, 1570, 1571, 907,
// 1573, 2583 in that order.
using TTrustAmounts = std::array<double, 12>;

void SetPartnershipTotals(const TPartnershipAmounts& amounts);
void SetTrustTotals(int gridColumns, const TTrustAmounts& amounts);
void CalcItem13Totals();
void CalcManagedFundTotals();
// 410 := the lines of listB, then those of listA (null: the lists of 1574 and 1563).
void MergeItem13Lists(const QStringList* listA, const QStringList* listB);
// Some cell of the column holds an amount whose absolute value exceeds the entered-zero marker.
bool GridColumnHasAmount(int listField, int column, int width);
// Removes the first row of the managed-fund grid (1563) of that fund name, ignoring case.
void DeleteManagedFundGridRow(const QString& fundName);
const TWorksheetRecord* FindFirstWorksheetRecord(const TWorksheetRecordList* list, int field);
bool WorksheetFieldStored(const TWorksheetRecordList* list, int field);
void EmptyRecalcStep();

// Item tests that recompute the managed-fund totals first.
bool ManagedFundsHaveTrustIncome();
bool ManagedFundsHaveCapitalGains();
bool ManagedFundsHaveForeignIncome();
