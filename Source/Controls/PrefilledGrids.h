#pragma once
// Shared steps of the screens whose tables hold rows from the pre-fill download, from last
// year's return or from the user. Downloaded rows may be deleted as a whole but their
// downloaded cells are not edited; rows shown for information are not edited at all. Screens
// wire their table events to these steps and pass their column numbers. A step that refuses
// an action cancels the event: key steps set the key to 0 (or the character to null), entry
// steps return false.

#include "FieldRoutines.h"  // TImportType

#include <QString>
#include <QStringList>
#include <functional>

class TXGrid;
class QObject;

void GetImportTypeLabel(TImportType importType, QString& label);
void ImportTypeCodesToLabels(TXGrid* grid, int col);
void ShowGridImportTypes(TXGrid* grid, int sortCol, int typeCol);
bool GridHasPrefilledRows(TXGrid* grid, int flagCol);

// Scans the columns from the left recording the first empty and the first filled column
// (-1 while none); true as soon as both were seen.
bool RowIsPartlyFilled(TXGrid* grid, int row, int& firstBlankCol, int& firstFilledCol);
bool RowIsPartlyFilledFrom(TXGrid* grid, int row, int fromCol, int& firstFilledCol, int& firstBlankCol, int lastCol);
void DeleteRowsMissingLeadingCells(TXGrid* grid, int firstCol, int lastCol);
void DeleteRowsBlankFromColumn(TXGrid* grid, int fromCol, int lastCol);

// Moving (both cancel the key when they act).
void MoveToGridCell(TXGrid* grid, int col, int row, int& key);
void FocusPreviousRowEnd(int& key, Qt::KeyboardModifiers shift, TXGrid* grid, int flagCol);

// Cell entry.
using TPrefillDefaults = std::function<void(QObject* screen, int row)>;
void SaveEnteredCellText(TXGrid* grid, int col, int row, QString& saved, bool& firstEdit);
bool PrefillGridEnterCell(TXGrid* grid, int flagCol, int keyCol, const TPrefillDefaults& defaults, QObject* screen,
                          int row, int col);
bool PrefillGridEnterCellAnyColumn(TXGrid* grid, int flagCol, const TPrefillDefaults& defaults, QObject* screen,
                                   int row, int col);
bool SkipPrefilledRowOnEnter(TXGrid* grid, int flagCol, int row);

// Keys.
void PrefillGridKeyDown(TXGrid* grid, int editEndCol, int nextRowCol, Qt::KeyboardModifiers shift, int& key,
                        int protectedCol);
void RefusePrefilledCellDelete(TXGrid* grid, int flagCol, int col, Qt::KeyboardModifiers shift, int& key);
void PrefillGridKeyUp(TXGrid* grid, int flagCol, int moveCol, Qt::KeyboardModifiers shift, int key);

// Typing.
void PrefillGridKeyPress(TXGrid* grid, int flagCol, int keyCol, QChar& key);
void RefusePrefilledCellKeyPress(TXGrid* grid, int flagCol, int col, QChar& key);
void RefuseDerivedRowKeyPress(TXGrid* grid, int flagCol, int keyCol, QChar& key);
void BlockKeyUntilCellFilled(TXGrid* grid, int keyCol, QChar& key);
// Tells the user, beside the current cell, that a row's key cell is filled first (typing into
// another cell of a row without one is not kept).
void TellKeyCellFirst(TXGrid* grid, int keyCol);

// Edits.
void PrefillGridSetEditText(TXGrid* grid, int firstCol, const QString& value, int row, int col);
void RestorePrefilledCellEdit(TXGrid* grid, int flagCol, int downloadedCol, bool showMessage, const QString& value,
                              const QString& saved, int row, int col, int prefilledCol);

// Message texts.
QString GetPrefilledColumnMessage();
QString GetInfoOnlyFieldMessage();
QString GetInfoOnlyColumnsMessage();
QString GetDownloadedColumnMessage();
void GetVisitItemMessage(int form, QString& text);
QString GetAmountExceedsReturnMessage();
QString GetWorksheetTotalExceedsMessage();
QString GetJointWorksheetTotalExceedsMessage();
QString GetJointIncomeAmountsMessage();
QString GetIncomeAmountsMessage();
QString GetDeductionAmountsMessage();
QString GetTrustDistributionsSumMessage();
QString GetSolelyEarnedNegativeMessage();
