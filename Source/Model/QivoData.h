/*
 * Holds the whole return in one object whose members, property table and document order all come
 * from a single macro list. The list takes two macros, one for sections and one for the tag map;
 * this header expands it into member declarations, and QivoData.cpp expands it again into property
 * rows. The constructor fills only the tag map. TQivoConvert then finds a section by its property
 * name through Section() and has it load itself, handing it the map's address or null. The
 * sections are plain members, so pointers and references to them last as long as the root.
 */
#pragma once
// The root of the typed return model: one object per section of the printed return, in the
// order of the XML document, and the map from field numbers to lodgment tags that the section
// loaders give their values. The root is created empty; the converter (QivoConverter.h) fills
// it and the XML serializer (XMLSerializer.h) writes it.

#include "BusinessSections.h"
#include "CGTSections.h"
#include "CoContribution.h"
#include "DeductionSections.h"
#include "DepreciationSections.h"
#include "DownloadedPayments.h"
#include "DownloadedSections.h"
#include "IncomeSections.h"
#include "IncomeTestSections.h"
#include "MedicareSections.h"
#include "PageSections.h"
#include "PersonalSections.h"
#include "SuperLumpSum.h"
#include "TaxCalculation.h"
#include "WorksheetSections.h"

// The tag map as a published property of the root: a string list publishes nothing, so its
// element in the document is empty.
class TElsTagMapObject : public TModelObject, public TElsTagMap {
 public:
  // The object has two faces. As a TModelObject it can be returned by the getter of its property
  // row, like a section; as a TElsTagMap it holds the numbers and tags, and in that form the
  // converter passes its address to the section loaders. With two base classes the two pointers
  // may differ in value, so convert between them through the class type, never through a void
  // pointer or a reinterpret_cast.
  QString ClassName() const override { return QStringLiteral("TStringList"); }
  // Returns a table without rows, so a walk over the properties finds nothing here even when the
  // map is full; the tags are reached through Tag() and Lines() instead. The LoadFromFieldStore
  // below does nothing either, because the map depends on the tag table and not on the return. It
  // is filled once, by LoadElsTagMap in the root's constructor, and loading the sections neither
  // refreshes nor clears it.
  const TPropTable& Props() const override;
  void LoadFromFieldStore(const TElsTagMap*) override {}
};

// Fills a tag map from the lodgment tag table (resource ELSTags): every top-level tag gives
// its field numbers; grid columns and worksheet entries give none; a later tag for the same
// number replaces the earlier one and an empty tag removes the number's line.
void LoadElsTagMap(TElsTagMap& map);

// The sections in document order:
//   R(Class, Name)  a section
//   M(Name)         the tag map
#define QIVO_SECTIONS_TQivoData(R, M)                                                    \
  R(TGeneralTaxPayerInfo, GeneralTaxPayerInfo)                                           \
  R(TPersonalDetails, PersonalDetails)                                                   \
  R(TCGTAssRegCollection, CGTAssReg)                                                     \
  R(TCGTChoiceTableCollection, CGTChoiceTable)                                           \
  R(TCGTNonAssWorksheetCollection, CGTNonAssWorksheet)                                   \
  R(TCGTWorksheetCollection, CGTWorksheet)                                               \
  R(TCGTSimpleWorksheetCollection, CGTSimpleWorksheet)                                   \
  R(TCGTShortFormCollection, CGTShortForm)                                               \
  R(TPostalAddress, PostalAddress)                                                       \
  R(THomeAddress, HomeAddress)                                                           \
  R(TEFT, EFT)                                                                           \
  R(TSalaryCollection, Salary)                                                           \
  R(TDeductions, Deductions)                                                             \
  R(TLosses, Losses)                                                                     \
  R(TTaxOffsets, TaxOffsets)                                                             \
  R(TTRPPrivateHealthInsurance, TRPPrivateHealthInsurance)                               \
  R(TMedicareCollection, Medicare)                                                       \
  R(TAdjustments, Adjustments)                                                           \
  R(TSpousePersonalDetails, SpousePersonalDetails)                                       \
  R(TSpouseIncome, SpouseIncome)                                                         \
  R(TTaxpayerDeclaration, TaxpayerDeclaration)                                           \
  R(TPartnershipsTrusts, PartnershipsTrusts)                                             \
  R(TPSI, PSI)                                                                           \
  R(TNetIncomeLossBusiness, NetIncomeLossBusiness)                                       \
  R(TDeferredNonCommercialBusinessLosses, DeferredNonCommercialBusinessLosses)           \
  R(TFarmManagmentCapitalGains, FarmManagmentCapitalGains)                               \
  R(TForeignEntities, ForeignEntities)                                                   \
  R(TCGTFMISRelated, CGTFMISRelated)                                                     \
  R(TForeignIncome, ForeignIncome)                                                       \
  R(TRentBonuses, RentBonuses)                                                           \
  R(TOtherIncome, OtherIncome)                                                           \
  R(TSupplementDeductions, SupplementDeductions)                                         \
  R(TSupplementOffsets, SupplementOffsets)                                               \
  R(TAdjustmentsAndCredit, AdjustmentsAndCredit)                                         \
  R(TBusinessPSI, BusinessPSI)                                                           \
  R(TBusinessP2toP7, BusinessP2toP7)                                                     \
  R(TBusinessP8, BusinessP8)                                                             \
  R(TBusinessP8Expenses, BusinessP8Expenses)                                             \
  R(TBusinessP8ReconItems, BusinessP8ReconItems)                                         \
  R(TBusinessP9, BusinessP9)                                                             \
  R(TBusinessP10toP19, BusinessP10toP19)                                                 \
  R(TCGTPartA, CGTPartA)                                                                 \
  R(TCGTPartBtoD, CGTPartBtoD)                                                           \
  R(TCGTPartEtoG, CGTPartEtoG)                                                           \
  R(TCGTPartHtoJ, CGTPartHtoJ)                                                           \
  R(TCGTPartKtoN, CGTPartKtoN)                                                           \
  R(TDAIPCollection, DAIP)                                                               \
  R(TDVLPCollection, DVLP)                                                               \
  R(TDBUSCollection, DBUS)                                                               \
  R(TDINBCollection, DINB)                                                               \
  R(TDLHOCollection, DLHO)                                                               \
  R(TManagedFundsCollection, ManagedFunds)                                               \
  R(TManagedFundsALLCollection, ManagedFundsALL)                                         \
  R(TMedicareCollection, PrivateHealthInsurance)                                         \
  R(TPrivHealthInsCollection, PrivHealthIns)                                             \
  R(THELPSFSSDetails, DownloadedHELP)                                                    \
  R(TDeductionsDetails, DownloadedDeductions)                                            \
  R(TSDCollection, SD)                                                                   \
  R(TZRVImposed, ZRVImposed)                                                             \
  R(TZRVImposed, ZRVImposedPrefill)                                                      \
  R(TCarryForwardCapitalLosses, CarryForwardCapitalLosses)                               \
  R(TCLCollection, CL)                                                                   \
  R(TMedicalExpenseCollection, MedicalExpense)                                           \
  R(TRentalCGTAdvisoriesCollection, RentalCGTAdvisories)                                 \
  R(TDividendsCGTAdvisoriesCollection, DividendsCGTAdvisories)                           \
  R(TRentalPropertyCollection, RentalProperty)                                           \
  R(TRentalPropertyDownloadedCollection, RentalPropertyDownloaded)                       \
  R(TFamilyAgreement, FamilyAgreement)                                                   \
  R(TNonLodgment, NonLodgment)                                                           \
  R(TNotesCollection, Notes)                                                             \
  R(TPaymentSummaryScheduleCollection, PaymentSummarySchedule)                           \
  R(TBankInterestCollection, BankInterest)                                               \
  R(TTaxCalculation, TaxCalculation)                                                     \
  R(TAIOtherPensionsOrAnnuitiesCollection, AIOtherPensionsOrAnnuities)                   \
  R(TAIPartnershipsAndTrustsCollection, AIPartnershipsAndTrusts)                         \
  R(TAIForeignEntitiesPartBCollection, AIForeignEntitiesPartB)                           \
  R(TAIForeignEntitiesPartCCollection, AIForeignEntitiesPartC)                           \
  R(TAIOtherIncomeCategoryOneCollection, AIOtherIncomeCategoryOne)                       \
  R(TAIOtherIncomeCategoryTwoCollection, AIOtherIncomeCategoryTwo)                       \
  R(TAINonEmployerSuperContributionCollection, AINonEmployerSuperContribution)           \
  R(TAIOtherDeductionsCollection, AIOtherDeductions)                                     \
  R(TAISpouseTaxOffsetCollection, AISpouseTaxOffset)                                     \
  R(TAIGrossInterestCollection, AIGrossInterest)                                         \
  R(TAIDividendsCollection, AIDividends)                                                 \
  R(TAIStandAloneCollection, AIStandAlone)                                               \
  R(TAIForeignTaxCredit, AIForeignTaxCredit)                                             \
  R(TDepreciationCollection, DepreciationBusiness)                                       \
  R(TDepreciationCollection, DepreciationDeduction)                                      \
  R(TDepreciationRentalCollection, DepreciationRental)                                   \
  R(TDepreciationRentalHeaderCollection, DepreciationRentalHeader)                       \
  R(TEmploymentTerminationCollection, EmploymentTermination)                             \
  R(TEmploymentTerminationWorksheetOnlyCollection, EmploymentTerminationWorksheetOnly)   \
  R(TSuperLumpSumWorksheetPrefilled, SuperLumpSumPrefill)                                \
  R(TSuperLumpSumWorksheetFormatted, SuperLumpSumWorksheetOnly)                          \
  R(TSuperIncomeStreamCollection, SuperIncomeStream)                                     \
  R(TSuperIncomeStreamWorksheetCollection, SuperIncomeStreamWorksheet)                   \
  R(TNonSuperAnnuityWorksheetCollection, NonSuperAnnuityWorksheet)                       \
  R(TLowValuePoolCollection, LowValuePool)                                               \
  R(TDeductionforPPQCollection, DeductionforPPQ)                                         \
  R(TDeductionforPPQCostElementCollection, DeductionforPPQCostElement)                   \
  R(TBusinessDeductionPPCollection, BusinessDeductionPP)                                 \
  R(TBusinessDeductionPPCostElementCollection, BusinessDeductionPPCostElement)           \
  R(TBusinessDeductionNPPCollection, BusinessDeductionNPP)                               \
  R(TBusinessDeductionNPPCostElementCollection, BusinessDeductionNPPCostElement)         \
  R(TBusinessLongLifeSTSPoolCollection, BusinessLongLifeSTSPool)                         \
  R(TBusinessSTSImmediateWriteOffCollection, BusinessSTSImmediateWriteOff)               \
  R(TBusinessGeneralSTSPoolCollection, BusinessGeneralSTSPool)                           \
  R(TFMISIncomeCollection, FMISIncome)                                                   \
  R(TFMISIncomeInitialCollection, FMISIncomeInitial)                                     \
  R(TFMISDeduction, FMISDeduction)                                                       \
  R(TEducationTaxRefundEducationExpencesCollection, EducationTaxRefundEducationExpences) \
  R(TEducationTaxRefundCollection, EducationTaxRefund)                                   \
  R(TPAYGSummary, PAYGSummary)                                                           \
  M(FieldNumbersToElsTagsMap)                                                            \
  R(TIncomeTests, IncomeTests)                                                           \
  R(TEmployeeShareSchemeCollection, EmployeeShareScheme)                                 \
  R(TNetRentalPropertyLossWorksheetOnly, NetRentalPropertyLossWorksheetOnly)             \
  R(TNetFinancialInvestmentLossWorksheetOnly, NetFinancialInvestmentLossWorksheetOnly)   \
  R(TSuperCoContributionALLCollection, SuperCoContributionALL)                           \
  R(TSuperCoContributionSolelyEarned, SuperCoContributionSolelyEarned)                   \
  R(TPartnershipCollection, Partnership)                                                 \
  R(TSuperCoContributionIncomeAdjustments, SuperCoContributionIncomeAdjustments)         \
  R(TSuperCoContributionSummaryCollection, SuperCoContributionSummary)

// Turns a list entry into a member, so R(TEFT, EFT) becomes TEFT EFT; with the semicolon inside
// the macro because the entries are separated by blanks only. For the same reason QIVO_ROOT_ROW in
// QivoData.cpp ends with a comma. Name serves as the C++ member and, turned into text there, as
// the property name. Renaming an entry therefore changes both, and the tables of
// QivoConverter.cpp, which hold the names as strings, must be changed with it, or SectionOf no
// longer finds the section.
#define QIVO_DECLARE_SECTION(Cls, Name) Cls Name;
// An M entry carries no class because the macro supplies it: M(FieldNumbersToElsTagsMap) becomes
// TElsTagMapObject FieldNumbersToElsTagsMap; and so on for a further map. The separate macro lets
// an expansion treat the map apart from the sections. The property table makes no such difference
// and gives it an ordinary object row, between those of PAYGSummary and IncomeTests.
#define QIVO_DECLARE_MAP(Name) TElsTagMapObject Name;

// Identify a section by its name and not by its class, since several members share one:
// DepreciationBusiness and DepreciationDeduction are both TDepreciationCollection, Medicare and
// PrivateHealthInsurance both TMedicareCollection, ZRVImposed and ZRVImposedPrefill both
// TZRVImposed. Such twins are loaded separately and may come from different sources; Medicare is
// read from the field store, PrivateHealthInsurance from a download. A new root has to be given to
// the converter before its sections hold anything of the return.
class TQivoData : public TModelObject {
 public:
  // Every section empty; the tag map filled from the tag table.
  TQivoData();
  // Members are constructed in list order and destroyed in reverse, so most sections exist before
  // the map does and a section's constructor must not rely on it. The body of the root's
  // constructor runs after all of them, which is why it can fill the map and set
  // DepreciationDeduction.Form. Moving an entry also moves its row in Props() and so its place in
  // the document, but not the time it is loaded, which the converter's tables decide. A new
  // section needs an entry here and, to be loaded by the converter, a row in one of those tables.
  QIVO_SECTIONS_TQivoData(QIVO_DECLARE_SECTION, QIVO_DECLARE_MAP)

      QString ClassName() const override {
    // This is fixed text that does not follow the C++ class, so renaming the class leaves the
    // published name as it was.
    return QStringLiteral("TQivoData");
  }
  // The table is built on the first call and shared by all roots, so its rows hold no pointer to a
  // particular object. Each row has a function that is given the object and returns the address of
  // the member in it. For the row of EFT, passing root a gives the address of a.EFT and passing
  // root b that of b.EFT. Keep it free of anything that differs between roots, because the first
  // call would fix it for the rest.
  const TPropTable& Props() const override;
  // The root is filled by the converter, section by section.
  void LoadFromFieldStore(const TElsTagMap*) override {}

  // The section of that property name; null when there is none.
  TModelObject* Section(const QString& name) { return ObjectByName(name); }
};
