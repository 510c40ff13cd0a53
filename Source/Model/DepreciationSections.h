#pragma once
// Depreciation, pools, forestry schemes and project pools for the printed business and
// deduction schedules: the depreciating assets of a business (worksheet kind 12), of other
// work-related deductions (kind 10) and of each rental property (kinds 1725 to 1824, with a
// heading per property), the low-value pool (kind 5), the three small business pools
// (kind 17), forestry managed investment schemes (kind 1710) and their deduction, and the
// project pools of deductions (kind 16) and of primary and non-primary production business
// (kinds 602 and 605) with their cost elements. Worksheets are read as stored
// (WorksheetView.h); loading changes nothing in the return.

#include "ModelObject.h"

// Window fields of a depreciating asset: 710 description, 711 acquired, 714 cost, 715 and 716
// opening values, 717 disposed, 718 termination value, 719 assessable and 1122 deductible
// balancing amount, 721 rate, 745 / 1115 prime cost / diminishing value, 724 private use,
// 725 deduction, 726 and 727 closing values.
#define QIVO_ROWS_TDepreciation(F, O, SL, X)                                    \
  F(String, DateAcquired, S, 711, "XXX")                                        \
  F(String, AssetDescription, S, 710, "XXX")                                    \
  F(Double, CostLessAdjustments, A, 714, "XXX")                                 \
  F(Double, OpeningWrittenDownValue, A, 715, "XXX")                             \
  F(Double, OpeningAdjustableValue, A, 716, "XXX")                              \
  F(String, DisposalDate, S, 717, "XXX")                                        \
  F(Double, TerminationValue, A, 718, "XXX")                                    \
  F(Double, AssessableAmount, A, 719, "XXX")                                    \
  F(Double, DeductibleAmount, A, 1122, "XXX")                                   \
  F(String, DepreciationRatePercentage, S, 721, "XXX")                          \
  F(Double, PrimeCost, Calc, 722, "XXX")        /* A 722 when 745 is ticked */  \
  F(Double, DiminishingValue, Calc, 723, "XXX") /* A 723 when 1115 is ticked */ \
  F(String, PersonalUsePercentage, S, 724, "XXX")                               \
  F(Double, LessDeductibleAmount, A, 725, "XXX")                                \
  F(Double, ClosingWrittenDownValue, A, 726, "XXX")                             \
  F(Double, ClosingAdjustableValue, A, 727, "XXX")

#define QIVO_ROWS_TDepreciationCollection(F, O, SL, X) F(String, Title, Calc, 0, "")

class TDepreciation : public TModelObject {
  QIVO_OBJECT(TDepreciation, QIVO_ROWS_TDepreciation)
};
// The business form reads kind 12, the other-work-related form kind 10; the title is set only
// when there are worksheets.
class TDepreciationCollection : public TModelCollection<TDepreciation> {
  QIVO_OBJECT(TDepreciationCollection, QIVO_ROWS_TDepreciationCollection)
  enum TForm : uint8_t { Business, OtherWorkRelated };
  TForm Form = Business;
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
  void LoadBusiness(const TElsTagMap* tagMap);
  void LoadOtherWorkRelated(const TElsTagMap* tagMap);
};

// The low-value pool: worksheet 1 of kind 5 with its table of assets (list 711, 9 cells a
// row); a cell sets its value only when it is not empty.
#define QIVO_ROWS_TLowValuePool(F, O, SL, X) \
  F(String, Description, CTextIf, 0, "")     \
  F(Double, OpeningValue, CNumIf, 1, "")     \
  F(Double, CostOfAsset, CNumIf, 2, "")      \
  F(Double, SecondCost, CNumIf, 3, "")       \
  F(Double, TaxableUse, CNumIf, 4, "")       \
  F(Double, OAVOfLVA, CNumIf, 5, "")         \
  F(Double, ReducedLCA, CNumIf, 6, "")       \
  F(Double, TerminationValue, CNumIf, 7, "") \
  F(Double, TerminationReduced, CNumIf, 8, "")

#define QIVO_ROWS_TLowValuePoolCollection(F, O, SL, X) \
  F(Double, OpeningBalance, W, 712, "XXX")             \
  F(Double, ReducedOpening, W, 2472, "XXX")            \
  F(Double, TotalReduced, W, 720, "XXX")               \
  F(Double, DeclineLVA, W, 721, "XXX")                 \
  F(Double, ReducedCost, W, 2473, "XXX")               \
  F(Double, DeclineLCA, W, 722, "XXX")                 \
  F(Double, TotalDecline, W, 723, "XXX")               \
  F(Double, SumReduced, W, 2474, "XXX")                \
  F(Double, ClosingBalance, W, 724, "XXX")             \
  F(Double, AssessableAdjustment, W, 727, "XXX")       \
  F(String, AppointmentPP, S, 728, "XXX")              \
  F(String, AppointmentNPP, S, 729, "XXX")

class TLowValuePool : public TModelObject {
  QIVO_OBJECT(TLowValuePool, QIVO_ROWS_TLowValuePool)
};
// A negative opening balance (field 712) leaves the pool empty.
class TLowValuePoolCollection : public TModelCollection<TLowValuePool> {
  QIVO_OBJECT(TLowValuePoolCollection, QIVO_ROWS_TLowValuePoolCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// One project pool: 710 project, 716 commenced, 713 life in years, 718 expenditure, 719
// abandonment proceeds, 714 the pool, 721 calculated deduction, 720 closing value, 715 claimed.
#define QIVO_ROWS_TDeductionforPPQ(F, O, SL, X)                       \
  F(Integer, ControlBandId, Calc, 0, "") /* the worksheet's number */ \
  F(String, ProjectName, S, 710, "XXX")                               \
  F(DateTime, Dateprojectcommenced, T, 716, "XXX")                    \
  F(Integer, Estimatedlifeofproject_years, I, 713, "XXX")             \
  F(Integer, Anyoftheexpenditureincurred_, I, 718, "XXX")             \
  F(Integer, ProceedsReceivedfromtheabandonment_, I, 719, "XXX")      \
  F(String, Projectpool_, S, 714, "XXX")                              \
  F(Integer, Calculateddeduction, I, 721, "XXX")                      \
  F(Integer, ClosingPoolvalue, I, 720, "XXX")                         \
  F(Integer, Deductionclaimed, I, 715, "XXX")

#define QIVO_ROWS_TNoOwnRows(F, O, SL, X)

class TDeductionforPPQ : public TModelObject {
  QIVO_OBJECT(TDeductionforPPQ, QIVO_ROWS_TDeductionforPPQ)
};
// Kind 16.
class TDeductionforPPQCollection : public TModelCollection<TDeductionforPPQ> {
  QIVO_OBJECT(TDeductionforPPQCollection, QIVO_ROWS_TNoOwnRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// One cost element of a project (list 711 of its worksheet, 4 cells a row): the date and the
// amount must convert.
#define QIVO_ROWS_TDeductionforPPQCostElement(F, O, SL, X)              \
  F(Integer, ControlDataBandId, Calc, 0, "") /* the project's number */ \
  F(String, Costelement, CRaw, 0, "")                                   \
  F(DateTime, Dateexpenseincurred, CDateSet, 1, "")                     \
  F(Integer, Amount, CIntSet, 2, "")

class TDeductionforPPQCostElement : public TModelObject {
  QIVO_OBJECT(TDeductionforPPQCostElement, QIVO_ROWS_TDeductionforPPQCostElement)
};
class TDeductionforPPQCostElementCollection : public TModelCollection<TDeductionforPPQCostElement> {
  QIVO_OBJECT(TDeductionforPPQCostElementCollection, QIVO_ROWS_TNoOwnRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};

// Project pools of primary production (kind 602) and non-primary production (kind 605)
// business: the rows of the project pools of deductions.
#define QIVO_ROWS_TBusinessDeductionPP QIVO_ROWS_TDeductionforPPQ
#define QIVO_ROWS_TBusinessDeductionPPCostElement QIVO_ROWS_TDeductionforPPQCostElement

class TBusinessDeductionPP : public TModelObject {
  QIVO_OBJECT(TBusinessDeductionPP, QIVO_ROWS_TBusinessDeductionPP)
};
class TBusinessDeductionPPCollection : public TModelCollection<TBusinessDeductionPP> {
  QIVO_OBJECT(TBusinessDeductionPPCollection, QIVO_ROWS_TNoOwnRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};
class TBusinessDeductionPPCostElement : public TModelObject {
  QIVO_OBJECT(TBusinessDeductionPPCostElement, QIVO_ROWS_TBusinessDeductionPPCostElement)
};
class TBusinessDeductionPPCostElementCollection : public TModelCollection<TBusinessDeductionPPCostElement> {
  QIVO_OBJECT(TBusinessDeductionPPCostElementCollection, QIVO_ROWS_TNoOwnRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};
class TBusinessDeductionNPP : public TModelObject {
  QIVO_OBJECT(TBusinessDeductionNPP, QIVO_ROWS_TBusinessDeductionPP)
};
class TBusinessDeductionNPPCollection : public TModelCollection<TBusinessDeductionNPP> {
  QIVO_OBJECT(TBusinessDeductionNPPCollection, QIVO_ROWS_TNoOwnRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};
class TBusinessDeductionNPPCostElement : public TModelObject {
  QIVO_OBJECT(TBusinessDeductionNPPCostElement, QIVO_ROWS_TBusinessDeductionPPCostElement)
};
class TBusinessDeductionNPPCostElementCollection : public TModelCollection<TBusinessDeductionNPPCostElement> {
  QIVO_OBJECT(TBusinessDeductionNPPCostElementCollection, QIVO_ROWS_TNoOwnRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};

// ---- rental property depreciation ------------------------------------------------------------

// One per rental property (kind 4) whose depreciation kind (field 744) holds worksheets: the
// heading, the kind, the taxpayer's share (field 745, "50%") and the schedule's totals of the
// assessable (719), deductible (720) and deduction (725) amounts with the taxpayer's shares of
// them (assessable rounded down, the others half up).
#define QIVO_ROWS_TDepreciationRentalHeader(F, O, SL, X)                            \
  F(String, RentalHeader, Calc, 0, "") /* "Depreciation - Rental Property -" ... */ \
  F(Integer, WorksheetID, I, 744, "XXX")                                            \
  X(DepnWorksheetID, WorksheetID)                                                   \
  F(Double, PercentageShare, Calc, 745, "")                                         \
  F(Double, AssessableShare, Calc, 0, "")                                           \
  F(Double, DeductibleShare, Calc, 0, "")                                           \
  F(Double, TotalShare, Calc, 0, "")                                                \
  F(Double, Assessable, Calc, 927, "")                                              \
  F(Double, Deductible, Calc, 928, "")                                              \
  F(Double, Total, Calc, 929, "")

class TDepreciationRentalHeader : public TModelObject {
  QIVO_OBJECT(TDepreciationRentalHeader, QIVO_ROWS_TDepreciationRentalHeader)
};
class TDepreciationRentalHeaderCollection : public TModelCollection<TDepreciationRentalHeader> {
  QIVO_OBJECT(TDepreciationRentalHeaderCollection, QIVO_ROWS_TNoOwnRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// One per depreciating asset of a rental property (kinds 1725 to 1824, in order); entered
// zeros and other amounts below half a cent read as 0.
#define QIVO_ROWS_TDepreciationRental(F, O, SL, X)                        \
  F(Integer, WorkSheetNumber, Calc, 0, "") /* the kind of the schedule */ \
  QIVO_ROWS_TDepreciation(F, O, SL, X)

class TDepreciationRental : public TModelObject {
  QIVO_OBJECT(TDepreciationRental, QIVO_ROWS_TDepreciationRental)
};
class TDepreciationRentalCollection : public TModelCollection<TDepreciationRental> {
  QIVO_OBJECT(TDepreciationRentalCollection, QIVO_ROWS_TNoOwnRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// ---- small business pools: worksheet 1 of kind 17 --------------------------------------------

// General pool (table 745) and long-life pool (table 746), 8 cells a row.
#define QIVO_ROWS_TBusinessGeneralSTSPool(F, O, SL, X) \
  F(String, Description, CRaw, 0, "")                  \
  F(String, CtgrBusinessUseNo, CRaw, 1, "")            \
  F(String, CtgrBusinessUsePercentage, CRaw, 2, "")    \
  F(String, Amount, CRaw, 3, "")                       \
  F(String, TaxablePurposeAmount, CRaw, 4, "")         \
  F(String, Deduction, CRaw, 5, "")                    \
  F(String, TerminationAmt, CRaw, 6, "")               \
  F(String, ReducedTerminationAmt, CRaw, 7, "")
#define QIVO_ROWS_TBusinessLongLifeSTSPool QIVO_ROWS_TBusinessGeneralSTSPool

// Immediate write-off (table 744), 6 cells a row.
#define QIVO_ROWS_TBusinessSTSImmediateWriteOff(F, O, SL, X) \
  F(String, Description, CRaw, 0, "")                        \
  F(String, BusinessUse, CRaw, 1, "")                        \
  F(String, AdjustableValue, CRaw, 2, "")                    \
  F(String, DeductibleAmount, CRaw, 3, "")                   \
  F(String, TerminationValue, CRaw, 4, "")                   \
  F(String, AssessableAmount, CRaw, 5, "")

#define QIVO_ROWS_TBusinessGeneralSTSPoolCollection(F, O, SL, X) \
  F(String, ProportionProportionPP, S, 731, "XXX")               \
  F(Double, ProportionDeductableAmtPP, Ax, 712, "XXX")           \
  F(Double, ProportionAssessableAmtPP, Ax, 725, "XXX")           \
  F(String, ProportionProportionNPP, S, 732, "XXX")              \
  F(Double, ProportionDeductableAmtNPP, Ax, 718, "XXX")          \
  F(Double, ProportionAssessableAmtNPP, Ax, 726, "XXX")

#define QIVO_ROWS_TBusinessSTSImmediateWriteOffCollection(F, O, SL, X) \
  F(String, ProportionProportionPP, S, 729, "XXX")                     \
  F(Double, ProportionDeductableAmtPP, Ax, 711, "XXX")                 \
  F(Double, ProportionAssessableAmtPP, Ax, 723, "XXX")                 \
  F(String, ProportionProportionNPP, S, 730, "XXX")                    \
  F(Double, ProportionDeductableAmtNPP, Ax, 717, "XXX")                \
  F(Double, ProportionAssessableAmtNPP, Ax, 724, "XXX")                \
  F(Double, Total, Ax, 735, "XXX")

#define QIVO_ROWS_TBusinessLongLifeSTSPoolCollection(F, O, SL, X) \
  F(String, ProportionProportionPP, S, 733, "XXX")                \
  F(Double, ProportionDeductableAmtPP, Ax, 713, "XXX")            \
  F(Double, ProportionAssessableAmtPP, Ax, 727, "XXX")            \
  F(String, ProportionProportionNPP, S, 734, "XXX")               \
  F(Double, ProportionDeductableAmtNPP, Ax, 719, "XXX")           \
  F(Double, ProportionAssessableAmtNPP, Ax, 728, "XXX")           \
  F(Double, ClosingPoolBalance, Ax, 748, "XXX")

class TBusinessGeneralSTSPool : public TModelObject {
  QIVO_OBJECT(TBusinessGeneralSTSPool, QIVO_ROWS_TBusinessGeneralSTSPool)
};
class TBusinessGeneralSTSPoolCollection : public TModelCollection<TBusinessGeneralSTSPool> {
  QIVO_OBJECT(TBusinessGeneralSTSPoolCollection, QIVO_ROWS_TBusinessGeneralSTSPoolCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};
class TBusinessSTSImmediateWriteOff : public TModelObject {
  QIVO_OBJECT(TBusinessSTSImmediateWriteOff, QIVO_ROWS_TBusinessSTSImmediateWriteOff)
};
class TBusinessSTSImmediateWriteOffCollection : public TModelCollection<TBusinessSTSImmediateWriteOff> {
  QIVO_OBJECT(TBusinessSTSImmediateWriteOffCollection, QIVO_ROWS_TBusinessSTSImmediateWriteOffCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};
class TBusinessLongLifeSTSPool : public TModelObject {
  QIVO_OBJECT(TBusinessLongLifeSTSPool, QIVO_ROWS_TBusinessLongLifeSTSPool)
};
class TBusinessLongLifeSTSPoolCollection : public TModelCollection<TBusinessLongLifeSTSPool> {
  QIVO_OBJECT(TBusinessLongLifeSTSPoolCollection, QIVO_ROWS_TBusinessLongLifeSTSPoolCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// ---- forestry managed investment schemes: worksheets of kind 1710 ---------------------------

// A subsequent participant's scheme: 710 description, 711 participant type, 712 CGT event
// ("Yes"), 713 interest held, 714 total income, 715 to 721 the amounts.
#define QIVO_ROWS_TFMISIncome(F, O, SL, X)             \
  F(String, Description, S, 710, "XXX")                \
  F(String, ParicipantType, S, 711, "XXX")             \
  F(String, CGTEventOccur, S, 712, "XXX")              \
  F(String, DoYouHoldTheInterest, S, 713, "XXX")       \
  F(Double, ThinningProceeds, Ax, 715, "XXX")          \
  F(Double, MarketValue, Ax, 716, "XXX")               \
  F(Double, AmountMarketValueReduced, Ax, 717, "XXX")  \
  F(Double, Deductions, Ax, 720, "XXX")                \
  F(Double, TotalincidentalReceipts, Ax, 721, "XXX")   \
  F(Double, PercentageInterestChanged, Ax, 718, "XXX") \
  F(Double, MarketValueBeforeCGT, Ax, 719, "XXX")      \
  F(Double, TotalIncome, Calc, 714, "XXX") /* 0 when blank */

// CGTEventOccured answers for every scheme ("Yes" when one had a CGT event); null without any.
#define QIVO_ROWS_TFMISIncomeCollection(F, O, SL, X) \
  F(String, CGTEventOccured, Calc, 712, "")          \
  F(Integer, FMISIncome, I, 2465, "IRR")

#define QIVO_ROWS_TFMISIncomeInitial(F, O, SL, X)     \
  F(String, Description, S, 710, "XXX")               \
  F(String, ParicipantType, S, 711, "XXX")            \
  F(String, CGTEventOccur, S, 712, "XXX")             \
  F(String, DoYouHoldTheInterest, S, 713, "XXX")      \
  F(Double, ThinningProceeds, Ax, 725, "XXX")         \
  F(Double, MarketValue, Ax, 727, "XXX")              \
  F(Double, AmountMarketValueReduced, Ax, 726, "XXX") \
  F(Double, TotalIncome, Calc, 714, "XXX") /* 0 when blank */

class TFMISIncome : public TModelObject {
  QIVO_OBJECT(TFMISIncome, QIVO_ROWS_TFMISIncome)
};
class TFMISIncomeCollection : public TModelCollection<TFMISIncome> {
  QIVO_OBJECT(TFMISIncomeCollection, QIVO_ROWS_TFMISIncomeCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};
class TFMISIncomeInitial : public TModelObject {
  QIVO_OBJECT(TFMISIncomeInitial, QIVO_ROWS_TFMISIncomeInitial)
};
class TFMISIncomeInitialCollection : public TModelCollection<TFMISIncomeInitial> {
  QIVO_OBJECT(TFMISIncomeInitialCollection, QIVO_ROWS_TNoOwnRows)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// The scheme deduction: the first row of the deduction table (list 2430, 5 cells a row) that
// names a product ruling, and the total deduction (field 2428) as the return shows it.
#define QIVO_ROWS_TFMISDeduction(F, O, SL, X)                              \
  F(String, RulingType, Calc, 2430, "")          /* cell 2 */              \
  F(String, YearOfProductRuling, Calc, 2430, "") /* cell 3 */              \
  F(String, Number, Calc, 2430, "")              /* cell 4, as a number */ \
  F(String, FMISDeductionTotal, Calc, 2428, "")

class TFMISDeduction : public TModelObject {
  QIVO_OBJECT(TFMISDeduction, QIVO_ROWS_TFMISDeduction)
  // Without a deduction table nothing changes.
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};
