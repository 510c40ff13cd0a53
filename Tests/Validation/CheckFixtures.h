#pragma once
// Returns for the tests of the pre-lodgment check: a salary earner whose return passes every
// written section, and helpers to run a section and read its entries as "text @ screen".

#include "RecalcDerivedFields.h"
#include "SectionChecks.h"
#include "TaxEstimate.h"
#include "ValidationErrors.h"
#include "ValidationTestSupport.h"

#include <QStringList>

// A resident salary earner with complete personal details, one payment summary, a refund to
// a bank account and the derived fields and estimate worked out.
inline void CleanSalaryEarner() {
  ResetFieldStoreForTest();
  SetReturnDefaults();
  Str(1, "123456782");
  Chk(2);
  Chk(4);
  Str(6, "MR");
  Str(7, "Citizen");
  Str(576, "John");
  Str(577, "Paul");
  Str(11, "12 Main Street");
  Str(13, "Springfield");
  Str(14, "NSW");
  Str(15, "2000");
  Str(21, "12 Main Street");
  Str(23, "Springfield");
  Str(24, "NSW");
  Str(25, "2000");
  Str(27, "12/05/1960");
  Str(28, "02");
  Str(29, "99998888");
  Chk(34);
  Str(35, "062000");
  Str(36, "12345678");
  Str(37, "J P Citizen");
  Val(38, 221111);
  Str(39, "Accountant");
  Lst(404, {"11000000560", "", "52000", "", "", "", "11500", "", "N", "2", "", ""});
  // Private hospital cover all year, with its policy (cover type, fund, membership number), so
  // no day liable for the surcharge.
  Chk(120);
  Lst(972, {"", "", "H", "HCF", "123456", "", "", "", ""});
  Val(117, 365);
  // What the advisory checks look for besides interest: the given names as the personal-details
  // screen joins them, the co-contribution item seen.
  Str(8, "John Paul");
  Chk(2831);
  RecalcDerivedFields();
  CalcTaxEstimate();
}

// The entries of the error list as "text @ screen".
inline QStringList Entries() {
  QStringList out;
  for (qsizetype i = 0; i < ValidationErrors.size(); ++i)
    out << ValidationErrors.at(i) + QStringLiteral(" @ ") +
               QString::number(ValidationErrorScreens[static_cast<size_t>(i)]);
  return out;
}

// Runs one section on an emptied list and gives its entries.
inline QStringList SectionEntries(void (*section)()) {
  ClearValidationErrors();
  section();
  return Entries();
}
