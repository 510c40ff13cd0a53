/*
 * Pairs a class for one record with a collection class for each kind of summary, both built from
 * row lists. A row gives a field's value type, name and kind, and the record element it is read
 * from; a Calc row names no element and gets its value from a loader. LoadFromPrefill empties a
 * collection and refills it from the stored download, while LoadFromFieldStore does nothing. The
 * DVLP, DINB and CL collections use the flag of LoadFromPrefill as a filter; the others ignore it.
 */
#pragma once
// Downloaded payment summaries, as the revenue office sent them, for the preview and the
// information-only prints: business and personal services income (DAIP, DVLP, DBUS, DLHO),
// individual non-business payments (DINB), government payments (CL), employment
// termination payments and super income streams. Each collection shows the download date of
// its pre-fill item.

#include "ModelObject.h"

// ---- business and personal services income (stored element
// BusinessAndPersonalServiceIncomePaymentSummary) ----------------------------------------------

// The payer's rows that every business and personal services summary carries.
#define QIVO_ROWS_TPayerSummary(F, O, SL, X)                    \
  F(String, GrossPaymentAmt, PAmount, 0, "GrossPaymentAmt")     \
  F(String, PaymentSummaryType, PText, 0, "PaymentSummaryType") \
  F(String, PayerABN, PText, 0, "PayerABN")                     \
  F(String, PayerACA, PText, 0, "PayerCAC")                     \
  F(String, PayerName, PText, 0, "PayerName")                   \
  F(String, AmendmentIndicator, PText, 0, "AmendmentIndicator") \
  F(String, TotalAmtTaxPayed, PAmount, 0, "TotalAmtTaxPaid")

// The payer rows are shared, so a row added to QIVO_ROWS_TPayerSummary also appears in TDVLP,
// TDBUS and TDLHO. Two of its fields are spelled differently from their elements: PayerACA reads
// PayerCAC and TotalAmtTaxPayed reads TotalAmtTaxPaid.
#define QIVO_ROWS_TDAIP(F, O, SL, X)                \
  F(DateTime, PaymentDate, PDate, 0, "PaymentDate") \
  QIVO_ROWS_TPayerSummary(F, O, SL, X)

// The row list of every collection class here. LoadDownloadedCollection sets DateDownloaded by
// that name, so a collection without this row would not compile with it. The value belongs to the
// pre-fill item, not to a record.
#define QIVO_ROWS_TDownloadDate(F, O, SL, X) F(DateTime, DateDownloaded, Calc, 0, "")

// One DAIP summary. Its values come straight from its rows, so its loader has no fill step.
class TDAIP : public TModelObject {
  QIVO_OBJECT(TDAIP, QIVO_ROWS_TDAIP)
};
// List field 2404, pre-fill item DAIP.
class TDAIPCollection : public TModelCollection<TDAIP> {
  // The empty LoadFromFieldStore neither fills nor clears the list, so loading the return's fields
  // leaves downloaded items in place.
  QIVO_OBJECT(TDAIPCollection, QIVO_ROWS_TDownloadDate)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // Every record is kept whichever value is passed. The default false applies to calls made
  // through this class, since C++ takes default arguments from the static type.
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// The ten values after PayeeABN follow the payment type (see the loader).
// clang-format off
#define QIVO_ROWS_TDVLP(F, O, SL, X)                                                                        \
  F(DateTime, PaymentDate, PDate, 0, "PaymentDate")                                                         \
  QIVO_ROWS_TPayerSummary(F, O, SL, X)                                                                      \
  F(String, ReportableEmployerSuperContributionsAmt, PAmount, 0, "ReportableEmployerSuperContributionsAmt") \
  F(DateTime, PaymentPeriodStartDate, PDate, 0, "PaymentPeriodStartDate")                                   \
  F(DateTime, PaymentPeriodEndDate, PDate, 0, "PaymentPeriodEndDate")                                       \
  F(String, PayeeABN, Calc, 0, "")                                                                          \
  F(Boolean, PaymentType001, Calc, 0, "")                                                                   \
  F(Boolean, PaymentType002, Calc, 0, "")                                                                   \
  F(Boolean, PaymentType003, Calc, 0, "")                                                                   \
  F(Boolean, PaymentType004, Calc, 0, "")                                                                   \
  F(String, GPATaxItem, Calc, 0, "")                                                                        \
  F(String, TWTaxItem, Calc, 0, "")                                                                         \
  F(String, RESCTaxItem, Calc, 0, "")                                                                       \
  F(Boolean, NoteIT2, Calc, 0, "")
// clang-format on

class TDVLP : public TModelObject {
  // The Calc rows are set together by ApplyPaymentType, after the other rows are loaded. Type 4
  // gives "9" in GPATaxItem and TWTaxItem, "IT2" in RESCTaxItem and a false NoteIT2; any other
  // type gives "*" in all three and a true NoteIT2. PayeeABN takes ClientABN for type 3 and is
  // cleared for other types.
  QIVO_OBJECT(TDVLP, QIVO_ROWS_TDVLP)
};
// List field 2726, pre-fill item DVLP. The information-only form leaves out the summaries
// without a payment type and those of type 4 (which the return takes).
class TDVLPCollection : public TModelCollection<TDVLP> {
  QIVO_OBJECT(TDVLPCollection, QIVO_ROWS_TDownloadDate)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // Records of types 1, 4 and 3 and one without a type give four items by default, but only types
  // 1 and 3 when informationOnly is true. The filter is applied while loading, so switching
  // between the forms needs a new call. A type that is not a whole number throws EConvertError.
  void LoadFromPrefill(bool informationOnly = false) override;
};

// PaymentStartDate and PaymentEndDate read the elements PaymentPeriodStartDate and
// PaymentPeriodEndDate, which TDVLP and TDLHO show under their full names. The quoted name decides
// what is read, so it must stay as the download spells it.
#define QIVO_ROWS_TDBUS(F, O, SL, X)                                \
  F(DateTime, PaymentDate, PDate, 0, "PaymentDate")                 \
  F(DateTime, PaymentStartDate, PDate, 0, "PaymentPeriodStartDate") \
  F(DateTime, PaymentEndDate, PDate, 0, "PaymentPeriodEndDate")     \
  F(String, WithholdingRate, None, 0, "")                           \
  QIVO_ROWS_TPayerSummary(F, O, SL, X)

// One DBUS summary, with both a payment date and a payment period; TDAIP has only the date and
// TDLHO only the period.
class TDBUS : public TModelObject {
  QIVO_OBJECT(TDBUS, QIVO_ROWS_TDBUS)
};
// List field 2439, pre-fill item DBUS.
class TDBUSCollection : public TModelCollection<TDBUS> {
  QIVO_OBJECT(TDBUSCollection, QIVO_ROWS_TDownloadDate)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// clang-format off
#define QIVO_ROWS_TDLHO(F, O, SL, X)                                      \
  F(String, PaymentType, Calc, 0, "") /* "00" and the payment type */     \
  QIVO_ROWS_TPayerSummary(F, O, SL, X)                                    \
  F(DateTime, PaymentPeriodStartDate, PDate, 0, "PaymentPeriodStartDate") \
  F(DateTime, PaymentPeriodEndDate, PDate, 0, "PaymentPeriodEndDate")
// clang-format on

class TDLHO : public TModelObject {
  // PaymentType is text rather than a number because it keeps its leading zeros: type 2 is held as
  // "002". It is cleared when the record has no type.
  QIVO_OBJECT(TDLHO, QIVO_ROWS_TDLHO)
};
// List field 2440, pre-fill item DLHO.
class TDLHOCollection : public TModelCollection<TDLHO> {
  QIVO_OBJECT(TDLHOCollection, QIVO_ROWS_TDownloadDate)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // Unlike the DAIP and DBUS loaders, this one parses PaymentType for each record, so a type such
  // as "A" ends the load with EConvertError and the record being read is removed again.
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- individual non-business payment summaries (IndividualNonBusinessPaymentSummary) -------

#define QIVO_ROWS_TDINB(F, O, SL, X)                                                                        \
  F(String, OtherIncome, PAmount, 0, "OtherIncome")                                                         \
  F(String, ReportedFringeBenefits, PAmount, 0, "ReportedFringeBenefits")                                   \
  F(String, CDEPPaymentAmt, PAmount, 0, "CDEPPaymentAmt")                                                   \
  F(String, LumpSumA, PAmount, 0, "LumpSumA")                                                               \
  F(String, LumpSumAtype, PText, 0, "LumpSumAType")                                                         \
  F(String, LumpSumB, PAmount, 0, "LumpSumB")                                                               \
  F(String, LumpSumD, PAmount, 0, "LumpSumD")                                                               \
  F(String, LumpSumE, PAmount, 0, "LumpSumE")                                                               \
  F(String, TotalAllowancesAmt, PAmount, 0, "TotalAllowancesAmt")                                           \
  F(String, GrossPaymentAmt, PAmount, 0, "GrossPaymentAmt")                                                 \
  F(String, IncomeType, PText, 0, "IncomeType")                                                             \
  F(String, PayerABN, PText, 0, "PayerABN")                                                                 \
  F(String, PayerCAC, PTextOr, 0, "PayerCAC")                                                               \
  F(String, PayerName, PText, 36, "PayerName")                                                              \
  F(DateTime, PaymentPeriodStartDate, PDate, 0, "PaymentPeriodStartDate")                                   \
  F(DateTime, PaymentPeriodEndDate, PDate, 0, "PaymentPeriodEndDate")                                       \
  F(String, TotalAmtTaxPaid, PAmount, 0, "TotalAmtTaxPaid")                                                 \
  F(String, PaymentSummaryType, PText, 0, "PaymentSummaryType")                                             \
  F(String, AmendmentIndicator, PText, 0, "AmendmentIndicator")                                             \
  F(String, ExemptForeignEmploymentIncomeAmt, PAmount, 0, "ExemptForeignEmploymentIncomeAmt")               \
  F(String, ReportableEmployerSuperContributionsAmt, PAmount, 0, "ReportableEmployerSuperContributionsAmt") \
  F(String, UnionAndProfessionalFees, PAmount, 0, "UnionAndProfessionalFees")                               \
  F(String, WorkplaceGivingAmt, PAmount, 0, "WorkplaceGivingAmt")

// One non-business summary, filled by its rows alone. The information-only filter reads IncomeType
// and OtherIncome from the stored record, not from these fields. PayerCAC uses PTextOr where the
// business summaries use PText, so the payer rows are not interchangeable.
class TDINB : public TModelObject {
  QIVO_OBJECT(TDINB, QIVO_ROWS_TDINB)
};
// List field 2406, pre-fill item DINB. The information-only form keeps the summaries of
// income type "S" with other income above 0.
class TDINBCollection : public TModelCollection<TDINB> {
  QIVO_OBJECT(TDINBCollection, QIVO_ROWS_TDownloadDate)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // A summary of type "S" with other income of 250 is listed in both forms; one with another type,
  // or without an OtherIncome element, appears only when informationOnly is false.
  void LoadFromPrefill(bool informationOnly = false) override;
};

// ---- government payments (GovtPaymentSummary) ----------------------------------------------

#define QIVO_ROWS_TCL(F, O, SL, X)                                        \
  F(String, BenefitTypeCode, PText, 0, "BenefitTypeCode")                 \
  F(String, BenefitTypeDescription, PText, 0, "BenefitTypeDescription")   \
  F(String, TaxReturnLabel, Calc, 0, "") /* "Q" and the return's label */ \
  F(String, GroupTypeCode, PText, 0, "GroupTypeCode")                     \
  F(DateTime, PaymentPeriodStartDate, PDate, 0, "PaymentPeriodStartDate") \
  F(DateTime, PaymentPeriodEndDate, PDate, 0, "PaymentPeriodEndDate")     \
  F(String, RemoteAreaAllowanceAmt, PAmount, 0, "RemoteAreaAllowanceAmt") \
  F(String, TaxableIncomeAmt, PAmount, 0, "TaxableIncomeAmt")             \
  F(String, TaxExemptAmt, PAmount, 0, "TaxExemptAmt")                     \
  F(String, TaxWithheldAmt, PAmount, 0, "TaxWithheldAmt")

// One government payment. TaxReturnLabel is a Calc row because it needs its prefix: a stored label
// "5" becomes "Q5", and a missing label clears the field.
class TCL : public TModelObject {
  QIVO_OBJECT(TCL, QIVO_ROWS_TCL)
};
// List field 2405, pre-fill item CL. The information-only form (the welfare payments) keeps
// the payments with a remote area allowance or an exempt amount, and those without a return
// label that have taxable income or tax withheld.
class TCLCollection : public TModelCollection<TCL> {
  QIVO_OBJECT(TCLCollection, QIVO_ROWS_TDownloadDate)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // The filter tests the stored label, before the "Q" is added. A labelled payment with only
  // taxable income is left out of the information-only form, but with an exempt amount of 200 as
  // well it is kept and still shows its label.
  void LoadFromPrefill(bool informationOnly = false) override;
};

// ---- employment termination payments (EmploymentTerminationPaymentSummary) -------------------

#define QIVO_ROWS_TEmploymentTermination(F, O, SL, X)                         \
  F(String, PayerName, PText, 76, "PayerName")                                \
  F(String, PayerABN, PText, 0, "PayerABN")                                   \
  F(String, PayerCAC, PText, 0, "PayerCAC")                                   \
  F(DateTime, PaymentDate, PDate, 0, "PaymentDate")                           \
  F(String, TaxWithheld, PAmount, 0, "TotalAmtTaxPaid")                       \
  F(String, TaxableComponent, PAmount, 0, "TaxableComponent")                 \
  F(String, TaxFreeComponent, PAmount, 0, "TaxFreeComponent")                 \
  F(String, TransitionalTermination, PText, 0, "TransitionalTermPaymentCode") \
  F(String, RelatedToPriorPayment, PText, 0, "RelatedToTermPayment")          \
  F(Boolean, TransitionalYes, Calc, 0, "") /* the code is "Y" */              \
  F(Boolean, TransitionalNo, Calc, 0, "")                                     \
  F(String, DeathBenefit, PText, 0, "DeathBenefit")                           \
  F(String, DeathBenefitType, Calc, 0, "") /* "D", another type, or "N/A" */  \
  F(Boolean, DeathBenefitYes, Calc, 0, "")                                    \
  F(Boolean, DeathBenefitNo, Calc, 0, "")                                     \
  F(Boolean, DependantYes, Calc, 0, "")                                       \
  F(Boolean, DependantNo, Calc, 0, "")                                        \
  F(String, AmendmentIndicator, PText, 0, "AmendmentIndicator")

// One termination payment, holding the downloaded codes beside the flags derived from them. The
// dependant flags have three states: type "D" sets DependantYes, another type sets DependantNo,
// and a payment that is no death benefit sets neither. Test DeathBenefitYes before reading a false
// DependantYes as "not a dependant".
class TEmploymentTermination : public TModelObject {
  QIVO_OBJECT(TEmploymentTermination, QIVO_ROWS_TEmploymentTermination)
};
// List field 2437, pre-fill item EMP.
class TEmploymentTerminationCollection : public TModelCollection<TEmploymentTermination> {
  QIVO_OBJECT(TEmploymentTerminationCollection, QIVO_ROWS_TDownloadDate)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // The fill step only compares texts, so an unknown transitional or death benefit code does not
  // end the load; it counts as not "Y".
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};

// ---- super income streams (NonGovtSuperPensionPaymentSummary) -------------------------------

#define QIVO_ROWS_TSuperIncomeStream(F, O, SL, X)                         \
  F(String, PayerName, PText, 76, "PayerName")                            \
  F(String, PayerABN, PText, 0, "PayerABN")                               \
  F(String, TaxWithheld, PAmount, 0, "TotalAmtTaxPaid")                   \
  F(String, TaxedElement, PAmount, 0, "TaxableComponent")                 \
  F(String, UntaxedElement, PAmount, 0, "TaxableComponentUntaxed")        \
  F(String, TaxFreeComponent, PAmount, 0, "TaxFreeComponent")             \
  F(String, TaxOffsetAmount, PAmount, 0, "TaxableOffsetAmt")              \
  F(String, LumpSumTaxedElement, PAmount, 0, "LumpSumArrearsTaxed")       \
  F(String, LumpSumUntaxedElement, PAmount, 0, "LumpSumArrearsUntaxed")   \
  F(String, LumpSumTaxFreeComponent, PAmount, 0, "LumpSumArrearsTaxFree") \
  F(String, PayerCAC, PTextOr, 0, "PayerCAC")                             \
  F(DateTime, PaymentPeriodStartDate, PDate, 0, "PaymentPeriodStartDate") \
  F(DateTime, PaymentPeriodEndDate, PDate, 0, "PaymentPeriodEndDate")     \
  F(String, AmendmentIndicator, PText, 0, "AmendmentIndicator")

// One super income stream. Several fields read elements of other names: TaxedElement reads
// TaxableComponent, TaxWithheld reads TotalAmtTaxPaid, and the lump sum fields read the
// LumpSumArrears elements. TEmploymentTermination shows TaxableComponent under its own name, so
// compare the two classes by element, not by field.
class TSuperIncomeStream : public TModelObject {
  QIVO_OBJECT(TSuperIncomeStream, QIVO_ROWS_TSuperIncomeStream)
};
// List field 2434, pre-fill item PEN.
class TSuperIncomeStreamCollection : public TModelCollection<TSuperIncomeStream> {
  QIVO_OBJECT(TSuperIncomeStreamCollection, QIVO_ROWS_TDownloadDate)
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // Every stream is listed; a stored part without the element leaves the list empty but keeps the
  // earlier date.
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};
