#pragma once
// The worksheet step of the roll-over: last year's worksheets are removed, kept as they are,
// or carried over with this year's opening values, and the decline in value of every carried
// depreciating asset, the low-value pool and the project and small-business pools is worked
// out for the new year. Every rule works on the worksheet window (SelectWorksheet, the window
// fields, StoreWorksheet).
//
// Last year's file is outside input: a worksheet kind read from it (a rental property's
// depreciation kind in field 744) is followed only when it names a depreciation kind of a
// rental property; amounts that are not numbers, or beyond the money range, count as 0; a text
// that is no number where a rate, a life or a percentage is read counts as 0.

#include <QDate>
#include <QString>
#include <vector>

// The income year the roll-over opens: 1 July 2009 to 30 June 2010.
QDate RolloverYearStart();
QDate RolloverYearEnd();

// The depreciation kinds a rental property may name in its field 744: last year's 180..199
// and this year's 1725..1824.
bool IsRentalDepreciationKind(int kind);

// The whole worksheet step, run by RolloverReturn on last year's return in the store.
void RollOverWorksheets();

// Pre-filter of the kind, then the kind's rule on every remaining worksheet; false when the
// kind has no worksheets.
bool RollOverWorksheetKind(int Kind);
// The kind's rule on every worksheet; a worksheet whose rule answers true is deleted.
bool RollOverEachWorksheet(int Kind);
// The rule of the kind on the selected worksheet Number; true means delete it.
bool RollOverWorksheet(int Kind, int Number);
// A depreciating asset: true when it was disposed of last year; else this year's opening
// values and decline in value.
bool RollOverDepreciatingAsset(int Kind);
// The decline in value of the asset in the window.
void RecalcDeclineInValue();
void RollOverLowValuePool();
void CalcLowValuePool();
// Rental depreciation kept under last year's kinds 180..199 moves to this year's 1725..1744.
void MoveRentalDepreciation();
// Removes worksheet Number of the kind; the later ones are numbered one down.
void DeleteRolledWorksheet(int Kind, int Number);
