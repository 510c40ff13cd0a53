#pragma once
// Services of the family-benefit claim: the screen Back leads to from the data-integrity
// check, the date order of a table's rows, and the claim's messages.

#include <QString>
#include <functional>

// Field 1281 as a whole number; -1 when the field is empty or not a number.
int GetBackDisabledScreen();

// The cell text of a table's row and column; row 0 is the heading row.
using TGridCellText = std::function<QString(int row, int col)>;
// True when no data row (1 .. rowCount - 1) has both dates filled with the to date before the
// from date. A failed check shows the table error when showMessage is set. A text that is not
// a date leaves its row passing.
bool CheckGridDateOrder(int rowCount, const TGridCellText& cell, int fromCol, int toCol, bool showMessage);

void ShowFTBError(const QString& text);
void ShowFTBInformation(const QString& text);
