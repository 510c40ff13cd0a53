/*
 * Declares five sections of the printed return as model objects, each described by a row list that
 * names a value's type, its member, a load code, a field number and a lodgment tag. The class
 * hands its list to QIVO_OBJECT and the source file hands the same list to QIVO_PROPS, so one edit
 * reaches both. Three sections declare no load of their own; the tax offsets and the health
 * insurance override LoadFromFieldStore to adjust what their rows alone can't decide.
 */
#pragma once
// Deduction items D1 to D10, losses and taxable income, the under-18 and part-year threshold
// adjustments, the tax offsets and the first three private health insurance policies of the
// printed return.

#include "ModelObject.h"

// SubTotal and SubTotalLoss both name field 127, under the codes Ap and Loss, so a change of that
// field number has to be made in both rows. A backslash must end each row but the last, or the
// list stops early.
#define QIVO_ROWS_TDeductions(F, O, SL, X)                      \
  F(Double, SubTotal, Ap, 127, "XXX")                           \
  F(String, SubTotalLoss, Loss, 127, "")                        \
  F(Double, TotalSupplementDeductions, A, 94, "XXX")            \
  F(Double, TotalDeductions, A, 95, "XXX")                      \
  F(Double, WorkRelatedCarExpenses, A, 81, "AMV")               \
  F(String, WorkRelatedCarExpensesType, S, 82, "ANI")           \
  F(Double, WorkRelatedTravelExpenses, A, 83, "AMA")            \
  F(Double, WorkRelatedClothingExpenses, A, 84, "AMB")          \
  F(String, WorkRelatedClothingExpensesType, S, 85, "ANJ")      \
  F(Double, WorkRelatedSelfEducationExpenses, A, 86, "DTH")     \
  F(String, WorkRelatedSelfEducationExpensesType, S, 87, "BOO") \
  F(Double, OtherWorkRelatedExpenses, A, 88, "AMD")             \
  F(Double, LowValuePoolDeduction, A, 1334, "GTZ")              \
  F(Double, InterestDividendDeductions, A, 89, "JEE")           \
  F(Double, DividendDeductions, A, 2686, "JEF")                 \
  F(Double, GiftsDonations, A, 90, "AGI")                       \
  F(Double, DeductibleAmountUPP, A, 92, "XXX")                  \
  F(Double, CostTaxAffairs, A, 93, "BMA")

// There is no LoadFromFieldStore here, so a new deduction that needs no special case is added as a
// row alone.
class TDeductions : public TModelObject {
  QIVO_OBJECT(TDeductions, QIVO_ROWS_TDeductions)
};

// Field 96 feeds two rows, the amount under Ap and its String companion under Loss; keep their
// numbers equal. The earlier-year and this-year losses are separate pairs, 2040 and 2041 against
// 208 and 209.
#define QIVO_ROWS_TLosses(F, O, SL, X)                              \
  F(Double, TaxableIncomeOrLoss, Ap, 96, "ATY")                     \
  F(String, TaxableIncomeOrLossLoss, Loss, 96, "")                  \
  F(Double, PrimaryProductionLossesEarlierYears, A, 2040, "IKO")    \
  F(Double, NonPrimaryProductionLossesEarlierYears, A, 2041, "IKP") \
  F(Double, PrimaryProductionLossesThisYear, A, 208, "AMU")         \
  F(Double, NonPrimaryProductionLossesThisYear, A, 209, "AMW")

class TLosses : public TModelObject {
  QIVO_OBJECT(TLosses, QIVO_ROWS_TLosses)
};

// The rows take the consecutive fields 121 to 124. The part-year date is held as a String, so it
// has no date type to compare or calculate with.
#define QIVO_ROWS_TAdjustments(F, O, SL, X)          \
  F(Double, Under18, A, 121, "AWZ")                  \
  F(String, Under18Type, S, 122, "AHX")              \
  F(Integer, MonthsEligibleThreshold, I, 123, "APB") \
  F(String, DatePartYearTaxFreeThreshold, S, 124, "APA")

class TAdjustments : public TModelObject {
  QIVO_OBJECT(TAdjustments, QIVO_ROWS_TAdjustments)
};

// The three Calc rows get their values in LoadFromFieldStore, after LoadRows. Their tags JAD, JAE
// and JAF are written out again there for the case without a refund, so a changed tag has to be
// changed in both places. Notes between rows must be block comments: a line comment ending in a
// backslash would swallow the row below it.
#define QIVO_ROWS_TTaxOffsets(F, O, SL, X)                                                   \
  F(Double, TotalSupplementTaxOffsets, A, 111, "XXX")                                        \
  F(Double, TotalTaxOffsets, A, 112, "ATR")                                                  \
  F(Double, SpouseChildHousekeeperTaxOffset, A, 99, "XXX")                                   \
  F(String, SpouseChildHousekeeperType, S, 100, "XXX")                                       \
  F(Double, ChildHousekeepersNetIncome, A, 97, "BYF")                                        \
  F(String, SeniorKelvandiansTaxOffset, S, 103, "BNC")                                       \
  F(String, SeniorKelvandiansVeteranCode, S, 1311, "GTQ")                                    \
  F(String, PensionerTaxOffset, S, 68, "IGK")                                                \
  F(String, PensionerVeteranCode, S, 2319, "IFV")                                            \
  F(Double, SuperannuationAnnuityAndPension, A, 109, "ATE")                                  \
  F(Double, PrivateHealthInsurance, A, 106, "DYD")                                           \
  F(Double, EducationTaxRefund, Calc, 2628, "JAD")           /* A when the refund applies */ \
  F(Integer, NoOfPrimarySchoolStudents, Calc, 2672, "JAE")   /* I when the refund applies */ \
  F(Integer, NoOfSecondarySchoolStudents, Calc, 2673, "JAF") /* I when the refund applies */ \
  F(Boolean, ChildCareTaxRebate, B, 2236, "XXX")

// The override exists for the education refund and the two student counts, which are filled or
// cleared together.
class TTaxOffsets : public TModelObject {
  QIVO_OBJECT(TTaxOffsets, QIVO_ROWS_TTaxOffsets)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Each policy takes three consecutive fields in the order fund, membership number, cover: 910 to
// 912, 913 to 915 and 916 to 918. The rows are grouped by kind of value instead, so the numbers in
// a group step by 3.
#define QIVO_ROWS_TTRPPrivateHealthInsurance(F, O, SL, X)                             \
  F(String, HealthFundID1, S, 910, "XXX")                                             \
  F(String, HealthFundID2, S, 913, "XXX")                                             \
  F(String, HealthFundID3, S, 916, "XXX") /* emptied for more than 3 policies */      \
  F(String, MembershipNumber1, S, 911, "XXX")                                         \
  F(String, MembershipNumber2, S, 914, "XXX")                                         \
  F(String, MembershipNumber3, S, 917, "XXX") /* "See attachments" for more than 3 */ \
  F(String, TypeOfCover1, S, 912, "XXX")                                              \
  F(String, TypeOfCover2, S, 915, "XXX")                                              \
  F(String, TypeOfCover3, S, 918, "XXX") /* emptied for more than 3 policies */

// The third policy's members are loaded like the others and then replaced when the policy list
// holds more than three, so the override has to run its check after LoadRows.
class TTRPPrivateHealthInsurance : public TModelObject {
  QIVO_OBJECT(TTRPPrivateHealthInsurance, QIVO_ROWS_TTRPPrivateHealthInsurance)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};
