#pragma once
// The family-benefit claim: the claimant's family profiles and the maintenance received, built
// day by day over the income year from the claim data a return file carries; and the services
// of the claim's screens: the screen Back leads to from the data-integrity check, the date
// order of a table's rows, and the claim's messages.

#include <QString>
#include <functional>

// Rebuilds the family profiles (worksheets of kind 26), the claimant's maintenance payers
// (worksheet 1 of kind 20), the partners' maintenance results (kind 19) and the dependants'
// values (kind 22). Always 1. A text in the claim data that does not convert (a date, an
// amount, a whole number) throws EConvertError; what was written before stays.
int BuildMaintenancePayerLists();

// Field 1281 as a whole number; -1 when the field is empty or not a number.
int GetBackDisabledScreen();

// The cell text of a table's row and column; row 0 is the heading row.
using TGridCellText = std::function<QString(int row, int col)>;
// True when no data row (1 .. rowCount - 1) has both dates filled with the to date before the
// from date. A failed check shows the table error when showMessage is set. A text that is not
// a date leaves its row passing.
bool CheckGridDateOrder(int rowCount, const TGridCellText& cell, int fromCol, int toCol, bool showMessage);

void ShowFTBError(const QString& text);
