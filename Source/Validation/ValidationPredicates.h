#pragma once
// Small tests that decide whether a text or a field is acceptable for lodgment: character
// sets, numbers, identifiers (test identifiers included), name and address forms, state names
// and postcodes, and the superannuation tests behind a few advisory messages. They hold no
// state and only read the return. Most answer true when something is wrong.

#include "FieldStore.h"
#include "Identifiers.h"  // TrimText
#include "WorksheetRecordList.h"
#include "Worksheets.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

// Character sets: true when the text holds a character outside the set (false when empty).
bool HasInvalidRestrictedNameChars(const QString& s);
bool HasInvalidAddressTextChars(const QString& s);
bool HasInvalidChars(const QString& s);
bool HasInvalidMemoChars(const QString& s);
bool HasInvalidNameTextChars(const QString& s);

// Texts and numbers.
bool IsValidPostcode(const QString& s);
bool HasNonDigit(const QString& s);
bool IsDigitsOnly(const QString& s);
bool IsDigitsAndBlanksOnly(const QString& s);
bool IsInvalidAmountText(const QString& s);
bool IsNotInteger(const QString& s);
bool FieldTextLongerThan(int field, int maxLen, bool ignoreBlanks);
// Field 9999 stands for the text `s` itself.
bool FieldHasNonDigits(int field, const QString& s);
bool EndsWithText(const QString& suffix, const QString& s);

// Identifiers.
bool IsTestTFN(const QString& s);
bool IsTestTaxAgentNumber(const QString& s);
bool IsTestABN(const QString& s);
bool IsInvalidTaxAgentNumber(const QString& s);
bool IsHealthInsurerCode(const QString& code);

// Name and address forms (true when the form is present).
bool HasPersonalTitle(const QString& s);
bool HasRepresentativeForm(const QString& s);
bool HasTrusteeForm(const QString& s);
bool HasNameSuffix(const QString& s);
bool HasPartnershipForm(const QString& s);
bool HasRepeatedSeparator(const QString& s);
bool HasTripleLetter(const QString& s);
bool HasSpacedHyphen(const QString& s);
bool HasSpecialCharacter(const QString& s);
bool HasCareOfLine1(int field);
bool HasCareOfLine2(int field);
bool IsStateCode(const QString& s);
bool ContainsStateName(const QString& s);

// Superannuation and pre-filled data (true when the advisory condition holds).
bool LumpSumAfterAge60();
bool IncomeStreamAfterAge60();
bool DeathBenefitStreamWithTaxedElement();
bool SuperIncomeStreamOffsetExceeded();
bool DeductionsEqualTaxWithheld();
bool SpouseSuperContributionsMissing();
QString GetGridCell5(int grid, int col, int row);

// Shared helpers of the tests over the return.
// The day a blank or invalid date reads as: earlier than every real date.
QDate ZeroDay();
// The field's dd/mm/yyyy date, or ZeroDay() when it is blank or not a date.
QDate FieldDateOrZero(int field);
// The date of birth (field 27), ZeroDay() when blank.
QDate BirthDate();
// Calls `visit` on each stored record of worksheet `number` of a kind, in list order, found
// through the list's index (the checks' hot paths: `visit` is called directly). The checks keep
// pointers to the cells found: the list is read whole first (empty()), which puts the worksheets
// stored with another number of records in their places, so that the records stay where they
// are until the kind's list is next changed (a lookup alone reads them where they wait, and the
// next whole read would move every record).
template <typename Visit>
void VisitStoredRecords(int kind, int number, Visit&& visit) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records || records->empty()) return;
  records->ForEachRecordOf(number, visit);
}
// The stored cell of a window field of a stored worksheet (the last record wins); null when none.
const TFieldCell* StoredWorksheetCell(int kind, int number, int field);
// Field tests on a stored cell, read as the window field would read after selecting the worksheet.
bool StoredCellEmpty(const TFieldCell* cell);
double StoredCellVal(const TFieldCell* cell);
bool StoredCellChecked(const TFieldCell* cell);
QString StoredCellStr(const TFieldCell* cell);
