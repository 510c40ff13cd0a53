/*
 * Declares its classes through row macros: each macro lists a class's values once, and whoever
 * expands it passes in the F that decides what a row becomes. A row gives the value's type, its
 * name, how it is loaded, the field number and a last text argument. The estimate's rows name real
 * fields, while the additional-information rows use None with field 0. Most of the latter come as
 * an item class and a collection of it. Remarks inside a row macro must use the block form, since
 * a line remark ending in a backslash would swallow the next row.
 */
#pragma once
// The tax estimate as the printed estimate page shows it, and the additional-information
// sections of the printed return. The estimate section copies, as texts, the results that the
// tax estimate wrote last; it calculates nothing. The additional-information sections only
// give the XML document their shape: nothing fills them (the additional-information
// schedules are printed from the return's tables), so they are always empty collections and
// the foreign tax credit keeps its two zeros.

#include "ModelObject.h"

// Amounts as "0.00" texts of the estimate's result fields; the refund text, the taxpayer's
// name and the date as the estimate wrote them.
#define QIVO_ROWS_TTaxCalculation(F, O, SL, X)                                          \
  F(String, TaxableIncome, Fix2, 695, "")                                               \
  F(String, TaxOnIncome, Fix2, 661, "")                                                 \
  F(String, MedicareLevy, Fix2, 662, "")                                                \
  F(String, MedicareLevySurcharge, Fix2, 666, "")                                       \
  F(String, FinancialSupplement, Fix2, 663, "")                                         \
  F(String, HELPRepayment, Fix2, 1402, "")                                              \
  F(String, GrossTaxPayable, Fix2, 664, "")                                             \
  F(String, TaxWithheldSalary, Fix2, 665, "")                                           \
  F(String, TaxWithheldVoluntary, Fix2, 668, "")                                        \
  F(String, TaxWithheldABNNotQuoted, Fix2, 672, "")                                     \
  F(String, TaxWithheldLabourHire, Fix2, 677, "")                                       \
  F(String, TaxWithheldTFNNotQuoted, Fix2, 667, "")                                     \
  F(String, FrankingCredits, Fix2z, 685, "")                                            \
  F(String, FrankingCreditsFromNZCompany, Fix2, 2006, "")                               \
  F(String, ForeignResident, Fix2, 1562, "")                                            \
  F(String, ShareOfCredit, Fix2, 669, "")                                               \
  F(String, TaxOffsetsAvailable, Calc, 2661, "") /* the text of 2661 in its sentence */ \
  F(String, TaxOffsetsUsed, Fix2, 670, "")                                              \
  F(String, EarlyPaymentInterestCredit, Fix2, 673, "")                                  \
  F(String, TotalTaxOffsetsAndCredits, Fix2, 671, "")                                   \
  F(String, RefundText, S, 699, "XXX")                                                  \
  F(String, TotalRefund, Fix2, 675, "")                                                 \
  F(String, FullName, S, 397, "XXX")                                                    \
  F(String, CurrentDate, S, 396, "XXX")                                                 \
  F(String, SpouseOrHousekeeper, Fix2, 676, "")                                         \
  F(String, SeniorKelvandians, Fix2, 684, "")                                           \
  F(String, Superannuation, Fix2, 681, "")                                              \
  F(String, PrivateHealthInsurance, Fix2, 674, "")                                      \
  F(String, EducationTaxRefund, Fix2, 2596, "")                                         \
  F(String, ZoneOrOverseasForces, Fix2, 689, "")                                        \
  F(String, MedicalExpenses, Fix2, 680, "")                                             \
  F(String, ParentOrInLaw, Fix2, 678, "")                                               \
  F(String, MatureAgeWorker, Fix2, 2055, "")                                            \
  F(String, Entreptreneurs, Fix2, 2115, "")                                             \
  F(String, LandcareAndWaterFacility, Fix2, 694, "")                                    \
  F(String, LandTransportFacilities, Fix2, 682, "")                                     \
  F(String, JointPetroleumDevelopment, Fix2, 1701, "")                                  \
  F(String, BeneficiaryOrPensioner, Fix2, 683, "")                                      \
  F(String, LifeInsuranceBonuses, Fix2, 686, "")                                        \
  F(String, LumpSumPayments, Fix2, 688, "")                                             \
  F(String, ForeignTaxCredits, Fix2, 192, "")                                           \
  F(String, LowIncome, Fix2, 679, "")                                                   \
  F(String, ShareOfCreditLegalDisability, Fix2, 1401, "")                               \
  F(String, NationalRentalAffordabilitySchemeTaxOffset, Fix2, 2586, "")                 \
  F(String, BabyBonusClaim, None, 0, "")                                                \
  F(String, ChildCareTaxRebate, Fix2, 2073, "")                                         \
  F(String, TotalAvailableTaxOffsets, Fix2, 692, "")

// Totals such as TotalTaxOffsetsAndCredits (671) are read from their own fields and not added up
// from the rows around them, so they agree with the parts only as far as the stored results do.
// The override exists for TaxOffsetsAvailable, the one Calc row, whose text is composed in code;
// another Calc row would need its own step there. BabyBonusClaim is tied to no field, and
// FrankingCredits alone uses Fix2z where the other amounts use Fix2.
class TTaxCalculation : public TModelObject {
  QIVO_OBJECT(TTaxCalculation, QIVO_ROWS_TTaxCalculation)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// ---- additional information ------------------------------------------------------------------

#define QIVO_ROWS_TNoOwnValues(F, O, SL, X)

// The proportion and the amounts are independent values: no row derives TaxOffset from
// TaxOffsetProportion, or EligibleAmountBeforeUPP from UPP. DateStarted is a String, so it carries
// a date as text and not as a day number.
#define QIVO_ROWS_TAIOtherPensionsOrAnnuities(F, O, SL, X) \
  F(String, Description, None, 0, "")                      \
  F(Double, AmountReceived, None, 0, "")                   \
  F(Double, TaxDeducted, None, 0, "")                      \
  F(Double, EligibleAmountBeforeUPP, None, 0, "")          \
  F(Double, UPP, None, 0, "")                              \
  F(String, DeathOrDisability, None, 0, "")                \
  F(Double, TaxOffsetProportion, None, 0, "")              \
  F(String, DateStarted, None, 0, "")                      \
  F(Double, AmountReceivedAfter55, None, 0, "")            \
  F(Double, TaxOffset, None, 0, "")

// The body adds nothing to the macro, so a new value for this class belongs in the row list above
// and needs no further declaration here.
class TAIOtherPensionsOrAnnuities : public TModelObject {
  QIVO_OBJECT(TAIOtherPensionsOrAnnuities, QIVO_ROWS_TAIOtherPensionsOrAnnuities)
};
// The collection's own row list is empty; the values sit in its items. A value describing the
// whole list would need a row macro of its own, because QIVO_ROWS_TNoOwnValues is shared by the
// other collections below.
class TAIOtherPensionsOrAnnuitiesCollection : public TModelCollection<TAIOtherPensionsOrAnnuities> {
  QIVO_OBJECT(TAIOtherPensionsOrAnnuitiesCollection, QIVO_ROWS_TNoOwnValues)
};

// ShareOfIncome and OtherTaxCredits are separate amounts, and Situation is free text that nothing
// here limits to a set of values.
#define QIVO_ROWS_TAIPartnershipsAndTrusts(F, O, SL, X) \
  F(String, NameOfTrust, None, 0, "")                   \
  F(String, Situation, None, 0, "")                     \
  F(Double, ShareOfIncome, None, 0, "")                 \
  F(Double, OtherTaxCredits, None, 0, "")

class TAIPartnershipsAndTrusts : public TModelObject {
  QIVO_OBJECT(TAIPartnershipsAndTrusts, QIVO_ROWS_TAIPartnershipsAndTrusts)
};
// Holds one item per partnership or trust; the template argument ties it to the item class above,
// so the two must be changed together.
class TAIPartnershipsAndTrustsCollection : public TModelCollection<TAIPartnershipsAndTrusts> {
  QIVO_OBJECT(TAIPartnershipsAndTrustsCollection, QIVO_ROWS_TNoOwnValues)
};

// Two names and one amount. Part C below has its own AttributedForeignIncome row, and the two are
// separate values despite the shared name.
#define QIVO_ROWS_TAIForeignEntitiesPartB(F, O, SL, X) \
  F(String, NonResidentTrustName, None, 0, "")         \
  F(String, TrusteeName, None, 0, "")                  \
  F(Double, AttributedForeignIncome, None, 0, "")

class TAIForeignEntitiesPartB : public TModelObject {
  QIVO_OBJECT(TAIForeignEntitiesPartB, QIVO_ROWS_TAIForeignEntitiesPartB)
};
// Kept apart from the part C collection because the items have different rows.
class TAIForeignEntitiesPartBCollection : public TModelCollection<TAIForeignEntitiesPartB> {
  QIVO_OBJECT(TAIForeignEntitiesPartBCollection, QIVO_ROWS_TNoOwnValues)
};

// Unlike part B, an item here carries ForeignTaxCredits beside the attributed income, and a single
// name.
#define QIVO_ROWS_TAIForeignEntitiesPartC(F, O, SL, X) \
  F(String, FIForFLPName, None, 0, "")                 \
  F(Double, AttributedForeignIncome, None, 0, "")      \
  F(Double, ForeignTaxCredits, None, 0, "")

class TAIForeignEntitiesPartC : public TModelObject {
  QIVO_OBJECT(TAIForeignEntitiesPartC, QIVO_ROWS_TAIForeignEntitiesPartC)
};
// Accepts part C items only: the part B class is unrelated to this item type, so the compiler
// keeps the two lists from being mixed.
class TAIForeignEntitiesPartCCollection : public TModelCollection<TAIForeignEntitiesPartC> {
  QIVO_OBJECT(TAIForeignEntitiesPartCCollection, QIVO_ROWS_TNoOwnValues)
};

// The same three rows appear again for category two. They are written out twice, so a row added
// here does not reach the other category.
#define QIVO_ROWS_TAIOtherIncomeCategoryOne(F, O, SL, X) \
  F(String, Description, None, 0, "")                    \
  F(Double, PaymentAmount, None, 0, "")                  \
  F(Double, TaxWithheld, None, 0, "")

class TAIOtherIncomeCategoryOne : public TModelObject {
  QIVO_OBJECT(TAIOtherIncomeCategoryOne, QIVO_ROWS_TAIOtherIncomeCategoryOne)
};
// Its type is what marks an item as category one, since no row of the item records the category.
class TAIOtherIncomeCategoryOneCollection : public TModelCollection<TAIOtherIncomeCategoryOne> {
  QIVO_OBJECT(TAIOtherIncomeCategoryOneCollection, QIVO_ROWS_TNoOwnValues)
};

// Equal to category one row for row, yet bound to a different class; a change meant for both must
// be made in both lists.
#define QIVO_ROWS_TAIOtherIncomeCategoryTwo(F, O, SL, X) \
  F(String, Description, None, 0, "")                    \
  F(Double, PaymentAmount, None, 0, "")                  \
  F(Double, TaxWithheld, None, 0, "")

class TAIOtherIncomeCategoryTwo : public TModelObject {
  QIVO_OBJECT(TAIOtherIncomeCategoryTwo, QIVO_ROWS_TAIOtherIncomeCategoryTwo)
};
// A separate type from the category one collection, although the items hold the same values.
class TAIOtherIncomeCategoryTwoCollection : public TModelCollection<TAIOtherIncomeCategoryTwo> {
  QIVO_OBJECT(TAIOtherIncomeCategoryTwoCollection, QIVO_ROWS_TNoOwnValues)
};

// The account number, ABN and TFN are Strings because they are identifiers: "0123" keeps its
// leading zero as text, where a Double would hold 123. AmountPaid and DeductionClaimed are
// separate values, and nothing here keeps the claim within the payment.
#define QIVO_ROWS_TAINonEmployerSuperContribution(F, O, SL, X) \
  F(String, LastContributionDate, None, 0, "")                 \
  F(String, FundOrRSAName, None, 0, "")                        \
  F(String, AccountNumber, None, 0, "")                        \
  F(String, FundABN, None, 0, "")                              \
  F(String, FundTFN, None, 0, "")                              \
  F(Double, AmountPaid, None, 0, "")                           \
  F(Double, DeductionClaimed, None, 0, "")

class TAINonEmployerSuperContribution : public TModelObject {
  QIVO_OBJECT(TAINonEmployerSuperContribution, QIVO_ROWS_TAINonEmployerSuperContribution)
};
// One item stands for one contribution entry, with the fund's details repeated in each item and
// not held once for the list.
class TAINonEmployerSuperContributionCollection : public TModelCollection<TAINonEmployerSuperContribution> {
  QIVO_OBJECT(TAINonEmployerSuperContributionCollection, QIVO_ROWS_TNoOwnValues)
};

// ExpenseType is plain text beside the description, so no enumeration has to be extended for a new
// type.
#define QIVO_ROWS_TAIOtherDeductions(F, O, SL, X) \
  F(String, Description, None, 0, "")             \
  F(String, ExpenseType, None, 0, "")             \
  F(Double, Amount, None, 0, "")

class TAIOtherDeductions : public TModelObject {
  QIVO_OBJECT(TAIOtherDeductions, QIVO_ROWS_TAIOtherDeductions)
};
// No total is kept for the list; a reader that needs one has to add up the items' Amount values.
class TAIOtherDeductionsCollection : public TModelCollection<TAIOtherDeductions> {
  QIVO_OBJECT(TAIOtherDeductionsCollection, QIVO_ROWS_TNoOwnValues)
};

// A single row fits on the macro's line; a second one needs a backslash at the end of each line
// but the last.
#define QIVO_ROWS_TAISpouseTaxOffset(F, O, SL, X) F(String, TextData, None, 0, "")

class TAISpouseTaxOffset : public TModelObject {
  QIVO_OBJECT(TAISpouseTaxOffset, QIVO_ROWS_TAISpouseTaxOffset)
};
// Each item is one piece of text, so the order of the items is the order of the texts.
class TAISpouseTaxOffsetCollection : public TModelCollection<TAISpouseTaxOffset> {
  QIVO_OBJECT(TAISpouseTaxOffsetCollection, QIVO_ROWS_TNoOwnValues)
};

// GrossInterest is a number and Description its label; no row holds tax withheld from the
// interest.
#define QIVO_ROWS_TAIGrossInterest(F, O, SL, X) \
  F(String, Description, None, 0, "")           \
  F(Double, GrossInterest, None, 0, "")

class TAIGrossInterest : public TModelObject {
  QIVO_OBJECT(TAIGrossInterest, QIVO_ROWS_TAIGrossInterest)
};
// Like the other collections, it has no values of its own, so an empty list carries no amount at
// all, not a zero.
class TAIGrossInterestCollection : public TModelCollection<TAIGrossInterest> {
  QIVO_OBJECT(TAIGrossInterestCollection, QIVO_ROWS_TNoOwnValues)
};

// The unfranked amount is the only amount of an item; franked dividends and franking credits have
// no row here.
#define QIVO_ROWS_TAIDividends(F, O, SL, X) \
  F(String, CompanyOrTrust, None, 0, "")    \
  F(Double, UnfrankedAmount, None, 0, "")

class TAIDividends : public TModelObject {
  QIVO_OBJECT(TAIDividends, QIVO_ROWS_TAIDividends)
};
class TAIDividendsCollection : public TModelCollection<TAIDividends> {
  QIVO_OBJECT(TAIDividendsCollection, QIVO_ROWS_TNoOwnValues)
};

// The same single text row as the spouse tax offset, declared separately so that either can gain
// rows alone.
#define QIVO_ROWS_TAIStandAlone(F, O, SL, X) F(String, TextData, None, 0, "")

class TAIStandAlone : public TModelObject {
  QIVO_OBJECT(TAIStandAlone, QIVO_ROWS_TAIStandAlone)
};
class TAIStandAloneCollection : public TModelCollection<TAIStandAlone> {
  QIVO_OBJECT(TAIStandAloneCollection, QIVO_ROWS_TNoOwnValues)
};

// Both rows are Doubles, so this section holds numbers even when nothing sets them, where an empty
// collection holds no values.
#define QIVO_ROWS_TAIForeignTaxCredit(F, O, SL, X) \
  F(Double, NetForeignCapitalGain, None, 0, "")    \
  F(Double, ForeignTaxPaid, None, 0, "")

// A single object with no collection beside it: the section has one pair of amounts and not a list
// of entries.
class TAIForeignTaxCredit : public TModelObject {
  QIVO_OBJECT(TAIForeignTaxCredit, QIVO_ROWS_TAIForeignTaxCredit)
};
