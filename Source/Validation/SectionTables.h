#pragma once
// The tables of the section checks that are written as tables, for the check driver's sections
// and for the tests that walk them.

#include "CheckTable.h"

const TCheckTable& PersonalDetailsChecks();  // CheckPersonalDetails
const TCheckTable& IncomeChecks();           // CheckIncome
const TCheckTable& DeductionChecks();        // CheckDeductions
