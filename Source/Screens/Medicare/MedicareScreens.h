#pragma once
// What the private health insurance and Medicare screens share: the offset of one policy, the
// test for another insurer's code, and the checks of the surcharge's policy table with the count
// of the days the policies cover.

#include "Money.h"

#include <QDate>
#include <QString>
#include <initializer_list>

class TXGrid;
class TTableView;

// An insurer ID of another insurer: its first three characters are "OTH", in any case.
bool IsOtherInsurer(const QString& insurerID);

// The tax offset of one policy of item T5: with G, (G - reduction - Medicare rebate) x share /
// 100; else with a gross premium, (gross x 30 / 100 - reduction - rebate) x share / 100; else 0.
// The share is a percentage (its cents are cut).
TMoneyUnits HealthInsuranceRowOffset(TMoneyUnits g, TMoneyUnits gross, TMoneyUnits rebate, TMoneyUnits reduction,
                                     TMoneyUnits share);

// The income year 1 July 2009 to 30 June 2010.
QDate IncomeYearStart();
QDate IncomeYearEnd();

// The result of counting covered days.
struct TM2DatesStatus {
  bool FullYear = false;  // at least 365 days covered
  double Days = 0;        // days of the income year covered by at least one policy
};
// The days of the income year covered by the policies of a surcharge policy table (list field
// 972 as a screen's table shows it): none when the first row has no start date; rows whose dates
// are not both dates count nothing; days outside the year and a period ending before it starts
// count nothing; overlapping periods count each day once.
TM2DatesStatus CountCoveredDays(const TTableView& policies);

// Keeps a row's dates inside the income year: a start before the year becomes 01/07/2009 and an
// end after it 30/06/2010, unless the whole period lies outside the year (then nothing is
// changed and the period counts no days). An end before the (kept) start is refused with its
// message; false then.
bool ClampPolicyDates(TXGrid* grid, int row);
// Every non-blank insurer ID is a registered code; otherwise false with the first rejected ID.
bool InsurerCodesValid(TXGrid* grid, QString& code);
// Every row with both dates ends on or after its start; otherwise the table error and false.
bool CheckPolicyDateOrder(TXGrid* grid);
// A table of rows that another screen owns: Ctrl+Delete deletes no row there (it asks nothing) but
// tells the user to change or delete them on the screen where they were entered.
void RefuseRowDeletion(TXGrid* grid);
// Some but not all of start, end, cover type, insurer ID and membership number are filled.
bool PolicyRowIncomplete(TXGrid* grid, int row);
// The message of an incomplete row of the policy table.
QString IncompletePolicyRowMessage(int row);

class TTaxEdit;
// A day count box: whole days, three digits at most, 365 the largest value.
void MakeDayEdit(TTaxEdit* edit, int maxDigits = 3);
// Puts the focus into a table at the cell given (a table entered by the focus otherwise goes to
// its first cell).
void FocusCell(TXGrid* grid, int col, int row);
// Clears fields as their screen does: the return is marked modified when one held something.
void ClearScreenFields(std::initializer_list<int> fields);

class TChildForm;
// In the mode for vision-impaired users: the screen keeps its own tab order, in which every text
// of the screen is a stop and the texts and controls are reached as they are read, top to bottom
// and left to right (a condition's text before its box). Does nothing otherwise.
void ReadTextsInTabOrder(TChildForm& screen);
