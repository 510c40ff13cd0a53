#pragma once
// The root of the typed return model: one object per section of the printed return, in the
// order of the XML document, and the map from field numbers to lodgment tags that the section
// loaders give their values. The root is created empty; the converter (QivoConverter.h) fills
// it and the XML serializer (XMLSerializer.h) writes it.

#include "BusinessSections.h"
#include "CGTSections.h"
#include "CoContribution.h"
#include "DeductionSections.h"
#include "IncomeSections.h"
#include "MedicareSections.h"
#include "PersonalSections.h"
#include "SuperLumpSum.h"

// The tag map as a published property of the root: a string list publishes nothing, so its
// element in the document is empty.
class TElsTagMapObject : public TModelObject, public TElsTagMap {
 public:
  QString ClassName() const override { return QStringLiteral("TStringList"); }
  const TPropTable& Props() const override;
  void LoadFromFieldStore(const TElsTagMap*) override {}
};

// Fills a tag map from the lodgment tag table (resource ELSTags): every top-level tag gives
// its field numbers; grid columns and worksheet entries give none; a later tag for the same
// number replaces the earlier one and an empty tag removes the number's line.
void LoadElsTagMap(TElsTagMap& map);

// The sections in document order:
//   R(Class, Name)        a section of this issue
//   P(Class, Name, Kind)  a section whose class is not built yet (Kind Plain or Collection): an
//                         empty element in the document, filled by no loader
//   M(Name)               the tag map
#define QIVO_SECTIONS_TQivoData(R, P, M)                                                             \
  R(TGeneralTaxPayerInfo, GeneralTaxPayerInfo)                                                       \
  R(TPersonalDetails, PersonalDetails)                                                               \
  R(TCGTAssRegCollection, CGTAssReg)                                                                 \
  R(TCGTChoiceTableCollection, CGTChoiceTable)                                                       \
  R(TCGTNonAssWorksheetCollection, CGTNonAssWorksheet)                                               \
  R(TCGTWorksheetCollection, CGTWorksheet)                                                           \
  P(TCGTSimpleWorksheetCollection, CGTSimpleWorksheet, Collection)                                   \
  R(TCGTShortFormCollection, CGTShortForm)                                                           \
  R(TPostalAddress, PostalAddress)                                                                   \
  R(THomeAddress, HomeAddress)                                                                       \
  R(TEFT, EFT)                                                                                       \
  R(TSalaryCollection, Salary)                                                                       \
  R(TDeductions, Deductions)                                                                         \
  R(TLosses, Losses)                                                                                 \
  R(TTaxOffsets, TaxOffsets)                                                                         \
  R(TTRPPrivateHealthInsurance, TRPPrivateHealthInsurance)                                           \
  R(TMedicareCollection, Medicare)                                                                   \
  R(TAdjustments, Adjustments)                                                                       \
  R(TSpousePersonalDetails, SpousePersonalDetails)                                                   \
  R(TSpouseIncome, SpouseIncome)                                                                     \
  R(TTaxpayerDeclaration, TaxpayerDeclaration)                                                       \
  R(TPartnershipsTrusts, PartnershipsTrusts)                                                         \
  R(TPSI, PSI)                                                                                       \
  R(TNetIncomeLossBusiness, NetIncomeLossBusiness)                                                   \
  R(TDeferredNonCommercialBusinessLosses, DeferredNonCommercialBusinessLosses)                       \
  R(TFarmManagmentCapitalGains, FarmManagmentCapitalGains)                                           \
  R(TForeignEntities, ForeignEntities)                                                               \
  R(TCGTFMISRelated, CGTFMISRelated)                                                                 \
  R(TForeignIncome, ForeignIncome)                                                                   \
  R(TRentBonuses, RentBonuses)                                                                       \
  R(TOtherIncome, OtherIncome)                                                                       \
  R(TSupplementDeductions, SupplementDeductions)                                                     \
  R(TSupplementOffsets, SupplementOffsets)                                                           \
  R(TAdjustmentsAndCredit, AdjustmentsAndCredit)                                                     \
  R(TBusinessPSI, BusinessPSI)                                                                       \
  R(TBusinessP2toP7, BusinessP2toP7)                                                                 \
  R(TBusinessP8, BusinessP8)                                                                         \
  R(TBusinessP8Expenses, BusinessP8Expenses)                                                         \
  R(TBusinessP8ReconItems, BusinessP8ReconItems)                                                     \
  R(TBusinessP9, BusinessP9)                                                                         \
  R(TBusinessP10toP19, BusinessP10toP19)                                                             \
  R(TCGTPartA, CGTPartA)                                                                             \
  R(TCGTPartBtoD, CGTPartBtoD)                                                                       \
  R(TCGTPartEtoG, CGTPartEtoG)                                                                       \
  R(TCGTPartHtoJ, CGTPartHtoJ)                                                                       \
  R(TCGTPartKtoN, CGTPartKtoN)                                                                       \
  P(TDAIPCollection, DAIP, Collection)                                                               \
  P(TDVLPCollection, DVLP, Collection)                                                               \
  P(TDBUSCollection, DBUS, Collection)                                                               \
  P(TDINBCollection, DINB, Collection)                                                               \
  P(TDLHOCollection, DLHO, Collection)                                                               \
  P(TManagedFundsCollection, ManagedFunds, Collection)                                               \
  P(TManagedFundsALLCollection, ManagedFundsALL, Collection)                                         \
  R(TMedicareCollection, PrivateHealthInsurance)                                                     \
  P(TPrivHealthInsCollection, PrivHealthIns, Collection)                                             \
  P(THELPSFSSDetails, DownloadedHELP, Plain)                                                         \
  P(TDeductionsDetails, DownloadedDeductions, Plain)                                                 \
  P(TSDCollection, SD, Collection)                                                                   \
  P(TZRVImposed, ZRVImposed, Plain)                                                                  \
  P(TZRVImposed, ZRVImposedPrefill, Plain)                                                           \
  P(TCarryForwardCapitalLosses, CarryForwardCapitalLosses, Plain)                                    \
  P(TCLCollection, CL, Collection)                                                                   \
  R(TMedicalExpenseCollection, MedicalExpense)                                                       \
  P(TRentalCGTAdvisoriesCollection, RentalCGTAdvisories, Collection)                                 \
  P(TDividendsCGTAdvisoriesCollection, DividendsCGTAdvisories, Collection)                           \
  P(TRentalPropertyCollection, RentalProperty, Collection)                                           \
  P(TRentalPropertyDownloadedCollection, RentalPropertyDownloaded, Collection)                       \
  P(TFamilyAgreement, FamilyAgreement, Plain)                                                        \
  P(TNonLodgment, NonLodgment, Plain)                                                                \
  P(TNotesCollection, Notes, Collection)                                                             \
  P(TPaymentSummaryScheduleCollection, PaymentSummarySchedule, Collection)                           \
  P(TBankInterestCollection, BankInterest, Collection)                                               \
  P(TTaxCalculation, TaxCalculation, Plain)                                                          \
  P(TAIOtherPensionsOrAnnuitiesCollection, AIOtherPensionsOrAnnuities, Collection)                   \
  P(TAIPartnershipsAndTrustsCollection, AIPartnershipsAndTrusts, Collection)                         \
  P(TAIForeignEntitiesPartBCollection, AIForeignEntitiesPartB, Collection)                           \
  P(TAIForeignEntitiesPartCCollection, AIForeignEntitiesPartC, Collection)                           \
  P(TAIOtherIncomeCategoryOneCollection, AIOtherIncomeCategoryOne, Collection)                       \
  P(TAIOtherIncomeCategoryTwoCollection, AIOtherIncomeCategoryTwo, Collection)                       \
  P(TAINonEmployerSuperContributionCollection, AINonEmployerSuperContribution, Collection)           \
  P(TAIOtherDeductionsCollection, AIOtherDeductions, Collection)                                     \
  P(TAISpouseTaxOffsetCollection, AISpouseTaxOffset, Collection)                                     \
  P(TAIGrossInterestCollection, AIGrossInterest, Collection)                                         \
  P(TAIDividendsCollection, AIDividends, Collection)                                                 \
  P(TAIStandAloneCollection, AIStandAlone, Collection)                                               \
  P(TAIForeignTaxCredit, AIForeignTaxCredit, Plain)                                                  \
  P(TDepreciationCollection, DepreciationBusiness, Collection)                                       \
  P(TDepreciationCollection, DepreciationDeduction, Collection)                                      \
  P(TDepreciationRentalCollection, DepreciationRental, Collection)                                   \
  P(TDepreciationRentalHeaderCollection, DepreciationRentalHeader, Collection)                       \
  P(TEmploymentTerminationCollection, EmploymentTermination, Collection)                             \
  P(TEmploymentTerminationWorksheetOnlyCollection, EmploymentTerminationWorksheetOnly, Collection)   \
  R(TSuperLumpSumWorksheetPrefilled, SuperLumpSumPrefill)                                            \
  P(TSuperLumpSumWorksheetFormatted, SuperLumpSumWorksheetOnly, Collection)                          \
  P(TSuperIncomeStreamCollection, SuperIncomeStream, Collection)                                     \
  P(TSuperIncomeStreamWorksheetCollection, SuperIncomeStreamWorksheet, Collection)                   \
  P(TNonSuperAnnuityWorksheetCollection, NonSuperAnnuityWorksheet, Collection)                       \
  P(TLowValuePoolCollection, LowValuePool, Collection)                                               \
  P(TDeductionforPPQCollection, DeductionforPPQ, Collection)                                         \
  P(TDeductionforPPQCostElementCollection, DeductionforPPQCostElement, Collection)                   \
  P(TBusinessDeductionPPCollection, BusinessDeductionPP, Collection)                                 \
  P(TBusinessDeductionPPCostElementCollection, BusinessDeductionPPCostElement, Collection)           \
  P(TBusinessDeductionNPPCollection, BusinessDeductionNPP, Collection)                               \
  P(TBusinessDeductionNPPCostElementCollection, BusinessDeductionNPPCostElement, Collection)         \
  P(TBusinessLongLifeSTSPoolCollection, BusinessLongLifeSTSPool, Collection)                         \
  P(TBusinessSTSImmediateWriteOffCollection, BusinessSTSImmediateWriteOff, Collection)               \
  P(TBusinessGeneralSTSPoolCollection, BusinessGeneralSTSPool, Collection)                           \
  P(TFMISIncomeCollection, FMISIncome, Collection)                                                   \
  P(TFMISIncomeInitialCollection, FMISIncomeInitial, Collection)                                     \
  P(TFMISDeduction, FMISDeduction, Plain)                                                            \
  P(TEducationTaxRefundEducationExpencesCollection, EducationTaxRefundEducationExpences, Collection) \
  P(TEducationTaxRefundCollection, EducationTaxRefund, Collection)                                   \
  P(TPAYGSummary, PAYGSummary, Plain)                                                                \
  M(FieldNumbersToElsTagsMap)                                                                        \
  P(TIncomeTests, IncomeTests, Plain)                                                                \
  P(TEmployeeShareSchemeCollection, EmployeeShareScheme, Collection)                                 \
  P(TNetRentalPropertyLossWorksheetOnly, NetRentalPropertyLossWorksheetOnly, Plain)                  \
  P(TNetFinancialInvestmentLossWorksheetOnly, NetFinancialInvestmentLossWorksheetOnly, Plain)        \
  P(TSuperCoContributionALLCollection, SuperCoContributionALL, Collection)                           \
  P(TSuperCoContributionSolelyEarned, SuperCoContributionSolelyEarned, Plain)                        \
  R(TPartnershipCollection, Partnership)                                                             \
  P(TSuperCoContributionIncomeAdjustments, SuperCoContributionIncomeAdjustments, Plain)              \
  R(TSuperCoContributionSummaryCollection, SuperCoContributionSummary)

#define QIVO_PENDING_COLLECTION_Plain false
#define QIVO_PENDING_COLLECTION_Collection true
#define QIVO_DECLARE_SECTION(Cls, Name) Cls Name;
#define QIVO_DECLARE_PENDING(Cls, Name, Kind) TPendingSection Name{#Cls, QIVO_PENDING_COLLECTION_##Kind};
#define QIVO_DECLARE_MAP(Name) TElsTagMapObject Name;

class TQivoData : public TModelObject {
 public:
  // Every section empty; the tag map filled from the tag table.
  TQivoData();
  QIVO_SECTIONS_TQivoData(QIVO_DECLARE_SECTION, QIVO_DECLARE_PENDING, QIVO_DECLARE_MAP)

      QString ClassName() const override {
    return QStringLiteral("TQivoData");
  }
  const TPropTable& Props() const override;
  // The root is filled by the converter, section by section.
  void LoadFromFieldStore(const TElsTagMap*) override {}

  // The section of that property name; null when there is none.
  TModelObject* Section(const QString& name) { return ObjectByName(name); }
  // The names of the sections whose classes are not built yet, in document order.
  static QStringList PendingSectionNames();
};
