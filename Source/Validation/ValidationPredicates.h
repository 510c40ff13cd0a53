#pragma once
// Small tests that decide whether a text or a field is acceptable for lodgment: character
// sets, numbers, identifiers (test identifiers included), name and address forms, state names
// and postcodes, and the superannuation tests behind a few advisory messages. They hold no
// state and only read the return. Most answer true when something is wrong.

#include "FieldStore.h"
#include "Identifiers.h"  // TrimText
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
// While a scope lives, the checks find the records of a stored worksheet through an index of its
// kind's records, made on the first lookup of the kind, instead of walking every record of the
// kind: a check run that reads every worksheet grows linearly with their number. The checks only
// read the return; a list that changed its length or storage is indexed afresh. Scopes nest.
class TStoredWorksheetIndexScope {
 public:
  TStoredWorksheetIndexScope();
  ~TStoredWorksheetIndexScope();
  TStoredWorksheetIndexScope(const TStoredWorksheetIndexScope&) = delete;
  TStoredWorksheetIndexScope& operator=(const TStoredWorksheetIndexScope&) = delete;
};
// The positions of worksheet `number`'s records in the list, in list order, through the index of
// an open scope; false outside a scope (the list is walked instead).
bool StoredRecordPositions(const TWorksheetRecordList* records, int number, const uint32_t*& first,
                           const uint32_t*& last);
// Calls `visit` on each stored record of worksheet `number` of a kind, in list order (the
// checks' hot paths: `visit` is called directly).
template <typename Visit>
void VisitStoredRecords(int kind, int number, Visit&& visit) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records) return;
  const uint32_t *first = nullptr, *last = nullptr;
  if (StoredRecordPositions(records, number, first, last)) {
    for (const uint32_t* i = first; i != last; ++i) visit((*records)[*i]);
    return;
  }
  for (const TWorksheetRecord& r : *records)
    if (r.number == number) visit(r);
}
// The stored cell of a window field of a stored worksheet (the last record wins); null when none.
const TFieldCell* StoredWorksheetCell(int kind, int number, int field);
// Field tests on a stored cell, read as the window field would read after selecting the worksheet.
bool StoredCellEmpty(const TFieldCell* cell);
double StoredCellVal(const TFieldCell* cell);
bool StoredCellChecked(const TFieldCell* cell);
QString StoredCellStr(const TFieldCell* cell);
