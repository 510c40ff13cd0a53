/*
 * Loads the sections of a TQivoData by walking three constant tables that name them.
 * LoadAllSections and LoadCGTSections go through LoadList, which finds each section by name and
 * has it read the field store; LoadDownloadedSections picks table rows by pre-fill class name and
 * has the matching section read the stored downloads. The tables hold section names as text, so
 * they must spell the property names of QivoData.h exactly. Their row order is the load order,
 * apart from the downloads, where the caller's list sets it.
 */
#include "QivoConverter.h"

#include "StoredDownload.h"

#include <stdexcept>

// Built on the first call and shared by later ones, so the returned reference stays valid. The
// order is not that of the document: CGTPartA loads before BusinessPSI here but stands after it in
// QIVO_SECTIONS_TQivoData.
const std::vector<TQivoConvert::TSectionLoad>& TQivoConvert::AllSectionsList() {
  // The flag tells LoadList whether the section gets the tag map. Without the map, LookupElsTag
  // gives an empty tag instead of the XXX it gives for a number that has none.
  static const std::vector<TSectionLoad> list{
      {"GeneralTaxPayerInfo", true},
      {"PersonalDetails", true},
      {"PostalAddress", true},
      {"HomeAddress", true},
      {"EFT", true},
      {"Salary", true},
      {"Deductions", true},
      {"Losses", true},
      {"TaxOffsets", true},
      {"TRPPrivateHealthInsurance", true},
      {"Medicare", true},
      {"Adjustments", true},
      {"SpousePersonalDetails", true},
      {"SpouseIncome", true},
      {"TaxpayerDeclaration", true},
      {"PartnershipsTrusts", true},
      {"PSI", true},
      {"NetIncomeLossBusiness", true},
      {"DeferredNonCommercialBusinessLosses", true},
      {"FarmManagmentCapitalGains", true},
      {"ForeignEntities", true},
      {"CGTFMISRelated", false},
      {"ForeignIncome", true},
      {"RentBonuses", true},
      {"OtherIncome", true},
      {"SupplementDeductions", true},
      {"SupplementOffsets", true},
      {"AdjustmentsAndCredit", true},
      {"CGTPartA", true},
      {"CGTPartBtoD", true},
      {"CGTPartEtoG", true},
      {"CGTPartHtoJ", true},
      {"CGTPartKtoN", true},
      {"BusinessPSI", true},
      {"BusinessP2toP7", true},
      {"BusinessP8", true},
      {"BusinessP8Expenses", true},
      {"BusinessP8ReconItems", true},
      {"BusinessP9", true},
      {"BusinessP10toP19", true},
      {"RentalProperty", true},
      {"FamilyAgreement", true},
      {"NonLodgment", true},
      {"Notes", true},
      {"PaymentSummarySchedule", false},
      {"TaxCalculation", true},
      {"DepreciationBusiness", true},   // the business form of the depreciation loader
      {"DepreciationDeduction", true},  // the other-work-related form
      {"DepreciationRental", true},
      {"DepreciationRentalHeader", true},
      {"EmploymentTerminationWorksheetOnly", true},
      {"SuperLumpSumWorksheetOnly", false},
      {"SuperIncomeStreamWorksheet", true},
      {"NonSuperAnnuityWorksheet", true},
      {"ManagedFundsALL", true},
      {"SuperCoContributionALL", false},
      {"SuperCoContributionSolelyEarned", false},
      {"Partnership", false},
      {"SuperCoContributionIncomeAdjustments", false},
      {"SuperCoContributionSummary", true},
      {"LowValuePool", true},
      {"DeductionforPPQ", true},
      {"DeductionforPPQCostElement", false},
      {"BusinessDeductionPP", true},
      {"BusinessDeductionPPCostElement", false},
      {"BusinessDeductionNPP", true},
      {"BusinessDeductionNPPCostElement", false},
      {"BusinessLongLifeSTSPool", true},
      {"BusinessSTSImmediateWriteOff", true},
      {"BusinessGeneralSTSPool", true},
      {"FMISIncome", true},
      {"FMISIncomeInitial", true},
      {"FMISDeduction", false},
      {"EducationTaxRefundEducationExpences", true},
      {"EducationTaxRefund", true},
      {"CGTShortForm", false},
      {"IncomeTests", true},
      {"EmployeeShareScheme", false},
      {"NetRentalPropertyLossWorksheetOnly", true},
      {"NetFinancialInvestmentLossWorksheetOnly", true},
  };
  return list;
}

// CGTShortForm is in the all-sections list too, so a caller that runs both loads has it loaded
// twice; the other five are loaded through this list alone.
const std::vector<TQivoConvert::TSectionLoad>& TQivoConvert::CGTSectionsList() {
  static const std::vector<TSectionLoad> list{
      {"CGTAssReg", false},    {"CGTChoiceTable", false}, {"CGTNonAssWorksheet", false},
      {"CGTWorksheet", false}, {"CGTShortForm", false},   {"CGTSimpleWorksheet", false},
  };
  return list;
}

// Each pre-fill class has one row, but several classes may feed one section: TDINBPrefill and
// TDINBPaymentSummaries both load DINB, and the flag passed to LoadFromPrefill tells them apart.
// Where the flags are equal, as for DAIP, naming both classes makes the same call twice.
const std::vector<TQivoConvert::TDownloadedLoad>& TQivoConvert::DownloadedList() {
  static const std::vector<TDownloadedLoad> list{
      {"TDINBPrefill", "DINB", false},
      {"TDINBPaymentSummaries", "DINB", true},
      {"TDVLPPrefill", "DVLP", false},
      {"TDVLPPaymentSummaries", "DVLP", true},
      {"TCLPrefill", "CL", false},
      {"TWelfarePayments", "CL", true},
      {"TDAIPPrefill", "DAIP", false},
      {"TDAIPPaymentSummaries", "DAIP", false},
      {"TDBUSPrefill", "DBUS", false},
      {"TDBUSPaymentSummaries", "DBUS", false},
      {"TDLHOPrefill", "DLHO", false},
      {"TDLHOPaymentSummaries", "DLHO", false},
      {"TBankInterestPrefill", "BankInterest", false},
      {"TSDPrefill", "SD", false},
      {"TManagedFundsPrefill", "ManagedFunds", false},
      {"THELPSFSSPrefill", "DownloadedHELP", false},
      {"TDeductionsPrefill", "DownloadedDeductions", false},
      {"TZRVImposedPrefill", "ZRVImposedPrefill", false},
      {"TZRVImposedInfo", "ZRVImposed", false},
      {"TMedicareLevySurchargePrefill", "PrivateHealthInsurance", false},
      {"TMedicarePrefill", "MedicalExpense", false},
      {"TComplianceProfilingPrefill", "CarryForwardCapitalLosses", false},
      {"TCarryForwardCapitalLosses", "CarryForwardCapitalLosses", false},
      {"TPrivHealthInsPrefill", "PrivHealthIns", false},
      {"TEmpTerminationPaymentPrefill", "EmploymentTermination", false},
      {"TNonGovtSuperPrefill", "SuperIncomeStream", false},
      {"TNonGovtSuperLumpSumPrefill", "SuperLumpSumPrefill", false},
      {"TRentalPropAddrPrefill", "RentalPropertyDownloaded", false},
      {"TRentalCGTAdvisoriesPrefill", "RentalCGTAdvisories", false},
      {"TDividendsCGTAdvisoriesPrefill", "DividendsCGTAdvisories", false},
      {"TPAYGPrefill", "PAYGSummary", false},
      {"TPAYGSummaries", "PAYGSummary", false},
  };
  return list;
}

namespace {
// A miss means that a table and the section list disagree, which no return data can cause, hence
// the logic_error. The reference is to a member of data and lives as long as data does.
TModelObject& SectionOf(TQivoData& data, const char* name) {
  TModelObject* section = data.Section(QLatin1String(name));
  if (!section) throw std::logic_error(std::string("no model section ") + name);
  return *section;
}

// The row for Salary calls LoadFromFieldStore on data.Salary with the address of the root's own
// map; the row for CGTFMISRelated makes the same call with null.
void LoadList(TQivoData& data, const std::vector<TQivoConvert::TSectionLoad>& list) {
  for (const TQivoConvert::TSectionLoad& load : list)
    SectionOf(data, load.section).LoadFromFieldStore(load.tagMap ? &data.FieldNumbersToElsTagsMap : nullptr);
}
}  // namespace

void TQivoConvert::LoadAllSections(TQivoData& data) { LoadList(data, AllSectionsList()); }

void TQivoConvert::LoadCGTSections(TQivoData& data) { LoadList(data, CGTSectionsList()); }

// A name without a row in DownloadedList matches nothing and is passed over silently. The budget
// object is made once, outside the loop, so that it spans all the names of one call instead of
// starting afresh for each.
void TQivoConvert::LoadDownloadedSections(TQivoData& data, const QStringList& sectionClasses) {
  // The parts these sections read are held together to what one download brings.
  const TStoredDownloadBudget budget;
  for (const QString& name : sectionClasses) {
    // The try stands inside the loop so that a failure ends one name only. The refusal handler
    // must come first, because handlers are tried in order and the general one would swallow a
    // refusal derived from std::exception. The general one also takes the logic_error of
    // SectionOf, so a misspelt section in DownloadedList raises no error.
    try {
      for (const TDownloadedLoad& load : DownloadedList())
        if (name == QLatin1String(load.prefillClass))
          SectionOf(data, load.section).LoadFromPrefill(load.paymentSummaryForm);
    } catch (const EStoredDownloadRefused&) {
      throw;  // a part crafted to hold up the reader is refused, and the user told
    } catch (const std::exception&) {
      // A damaged download of one kind leaves its section as it was; the others still load.
    }
  }
}
