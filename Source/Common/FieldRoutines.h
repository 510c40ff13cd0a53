#pragma once
// Small routines over the field store that screens, the calculation and validation share:
// tests over lists of fields, dates in fields, the taxpayer's age at the end of the income
// year, single entries of stored worksheets, rows and columns of list fields, re-typing a
// field, printed identifiers, and number and text utilities.

#include "FieldStore.h"
#include "Worksheets.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

// Field lists.
double SumFieldValues(std::initializer_list<int> fields);  // entered zeros count 0
bool AllFieldsEmpty(std::initializer_list<int> fields);
bool AnyFieldFilled(std::initializer_list<int> fields);
bool IsField2278Filled();

// The field's text as a date in the short date format, else defaultDate.
QDate GetFieldDate(int field, const QDate& defaultDate);
// The date an empty or invalid date of birth stands for (30 December 1899).
QDate NullDate();
bool IsResident();
// The age on the last day of the income year; 110 without a date of birth.
int GetAgeAtYearEnd();
// A spouse named in field 262 whose relationship did not end before the year's last day.
bool HadSpouseAtYearEnd();
// False when the taxpayer is a resident over 54 and some row of list (rows of colCount cells)
// has its first cell filled and its fifteenth empty. A null list gives true.
bool PartnershipWorkIncomeComplete(const QStringList* list, int colCount);
// Some worksheet of kind 1675 holds an amount above 0 in field 714.
bool HasPositiveSuperStreamAmount();

// Some worksheet of the kind whose name (field 710) after keyPrefix names a lookup that needs
// review.
bool AnyWorksheetRequiresSave(int kind, const QString& keyPrefix);
// A new zeroed record {number, field} put in front of the first record of worksheet number;
// null (nothing inserted) when the list holds no record of that worksheet. The pointer is
// valid until the list next changes.
TWorksheetRecord* InsertWorksheetRecord(TWorksheetRecordList* list, int number, int field);
// The record of worksheet number for field; when there is none and create is set, a new one
// (InsertWorksheetRecord). Null for a null list.
TWorksheetRecord* FindWorksheetRecord(TWorksheetRecordList* list, int number, int field, bool create);

enum TImportType { itPrePop, itRollover, itManual, itInformationOnly };
QString ImportTypeName(TImportType type);
// Writes the import type's name into field 1199 of the worksheet window.
void SetWorksheetImportType(TImportType type);
// Writes it into the stored field-1199 record of worksheet number of kind.
void SetStoredWorksheetImportType(int kind, int number, TImportType type);

// List fields: flat lists of colCount cells a row. Some row holds "0" (itPrePop) in its source
// cell.
bool ListHasPrefilledRows(const QStringList* list, int colCount, int sourceCol);
// Frees the field's payload, zeroes the cell and gives it the new type (an empty list for
// dtList and dtWorksheet).
void RecreateField(int field, TFieldDataType newType);

// text (a decimal number) rounded half up at `digits` fraction digits, on its decimal digits.
double RoundDecimalText(const QString& text, int digits);

// Interview position setters (CurrentPage and CurrentSubScreen of InterviewPosition.h); the
// caller then asks the interview frame to show the position.
void SetScreen2201();
void SetScreen7303();
void SetScreen310Or350();
