/*
 * Prints the tax return, its supplementary section and its business schedule from tables, and a
 * few plainer pages from code. A report is a list of pages, a page a list of items, an item a list
 * of boxes that name a value and how to show it. PrintReturnFormPages walks one report; PrintItem
 * decides what of an item prints; PrintBox reads each value through a TSectionReader and writes it
 * with a TFormPageWriter. FormPageCaption and MissingFormPageValues walk the same tables, so a
 * change to a table reaches printing, captions and the check of paths together.
 */
#include "ReturnFormPages.h"

#include "FieldStore.h"
#include "FormPageWriter.h"
#include "Identifiers.h"
#include "PrintedFormsDataModule.h"
#include "ReportLayouts.h"
#include "ReturnItems.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TaxEstimateLines.h"
#include "TaxQuestions.h"
#include "YearConstants.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// How a box shows its value.
enum class K : uint8_t {
  // The flag has to be exactly "L"; any other text, an empty one included, means no loss.
  Amount,  // an amount; `alt` names the loss flag ("L") when there is one
  // A box of this kind is left out when its text is empty, which differs from Amount and Year,
  // whose boxes are written blank.
  Text,    // a text, a date or a number, wrapped in a wide box
  // Also serves other whole numbers: the number of business activities (P3) and the hours taken
  // (P19). The value is rounded to the nearest whole number.
  Year,    // a year: the whole number without separators
  // `alt` may be left out. The single field then carries the whole answer, as a tick, a "0" or the
  // letters "Y" and "N", and PrintBox works out which choice it means.
  Answer,  // a question answered by ticking: `path` ticks the first choice, `alt` the second
  // One Boolean value instead of the ticked fields of an Answer; used for the child care tax
  // rebate and for its transfer to the spouse.
  Bool,    // a question answered by a Boolean: Yes or No
  // The path is turned into a number, so "1489" and "1479" are read straight from the field store
  // and bypass the section reader.
  Store,   // a text of the return that the model does not carry: `path` is its field number
  // Reads "Surname" and "GivenNames" of the item's section by those fixed names, so the box's own
  // path stays empty.
  Spouse,  // whether the return names a spouse (surname or given names)
  // For the stem "BadDebts" the values are "BadDebtsPP", "BadDebtsNPP" and "BadDebtsTotal". Each
  // has a loss flag under its own name with "Loss" added, such as "BadDebtsPPLoss".
  Columns  // amounts in the columns PP, NPP and Total: `path` is the stem of the three values
};

// One line of an item: the words beside it, where its value lies within the item's section and how
// to show it. The members are plain pointers, so the strings must outlive the tables; the string
// literals used below do.
struct TBox {
  // UTF-8, because some labels hold an en dash, and so converted with fromUtf8. An empty label
  // marks a continuation line such as the second street line; FormPageCaption then answers with
  // the item's caption instead.
  const char* label;
  // Some paths are compared by name in the functions below, letter case included
  // ("TOFAGainOrLoss", "TradingStockElection", the three personal services tests). Changing such a
  // path here and not there silently drops its special handling.
  const char* path;
  K kind = K::Amount;
  // Its meaning goes by the kind: for an Amount it is the path of the loss flag, for an Answer the
  // path whose tick selects the second choice. PrintBox does not look at it for the other kinds.
  const char* alt = nullptr;
  // Read for an Answer alone. The part before the bar belongs to `path`, the part after it to
  // `alt`: with "Male|Female" a ticked GenderM selects Male and a ticked GenderF selects Female.
  const char* choices = "Yes|No";
};

// One item of a page. PrintItem prints its boxes in one of three ways, tried in this order: once
// per row of a collection (`rows`), once per numbered group (`repeat`), or once from `section`.
// The structs are filled by position, so a new member belongs at the end, or the tables below
// shift.
struct TFormItem {
  // Empty for an item without a number. Otherwise it is also the key ItemHeading looks the item up
  // by, which is why it can differ from a number one would expect on paper, as "24oi" does.
  const char* number;
  // Used when the lookup in ItemHeading finds nothing, so a change made here may not show on the
  // page of an item the lookup knows.
  const char* caption;
  // The boxes that go through the section reader share this one section. A block whose values lie
  // in several sections is therefore split into items, as the income and expenses of P8 are into
  // "BusinessP8" and "BusinessP8Expenses".
  const char* section;
  // May be empty, as it is for A3: ItemAnswered then finds nothing and the item prints as its
  // number and caption alone.
  std::vector<TBox> boxes;
  // A collection whose items each print the boxes (the salary payers).
  const char* rows = nullptr;
  // The word the numbered headings start with, as in "Payer 1" or "Activity 2". It has to be set
  // whenever `rows` or `repeat` is.
  const char* rowLabel = nullptr;
  // Numbered groups of the same boxes (the loss activities): "#" in a path is the number.
  int repeat = 0;
  // The navigator's question of an item whose answers the calculation fills in for every return
  // (items 19 and 20): the item prints its boxes only when the navigator counts it as answered.
  const char* question = nullptr;
};

using TFormPage = std::vector<TFormItem>;

// A whole report with its pages in printing order. The page numbers in the titles and bookmarks
// are positions in `pages` plus one, so inserting a page renumbers those after it.
struct TFormReport {
  // The key FindFormReport searches by, without regard to letter case; the bookmarks are made from
  // it as written here.
  const char* name;
  // UTF-8 like the captions. The page number is added when printing, so the second page of the
  // business schedule is titled "Business and professional items schedule for individuals 2010 –
  // page 2".
  const char* title;
  // For "Taxreturnpages" the last entry gets the words of the declaration and the signature lines,
  // so the declaration page has to stay last there.
  std::vector<TFormPage> pages;
};

// The question of an address, then its lines.
std::vector<TBox> AddressBoxes(const TBox& question) {
  // The six address paths are the same for the postal and the home address. What tells the two
  // apart is the section of the item that takes the boxes, "PostalAddress" or "HomeAddress".
  return {question,
          {"Address", "AddressDetails_Street1", K::Text},
          {"", "AddressDetails_Street2", K::Text},
          {"Suburb or town", "AddressDetails_Suburb", K::Text},
          {"State", "AddressDetails_State", K::Text},
          {"Postcode", "AddressDetails_Postcode", K::Text},
          {"Country if not Kelvandia", "AddressDetails_Country", K::Text}};
}

// ---- the return -------------------------------------------------------------------------------

const TFormReport& ReturnPages() {
  // Built on the first call and kept until the program ends. The first item of page 2 has `rows`
  // set and reads the collection "Salary", while the items after it read the section of the same
  // name. Two spellings are tied to code below: "DividendsTFNAmountsWIthheld" has to equal the
  // name compared in TFNWithheldTableText, and the policy paths of page 6 must end in the digit
  // that PrintPolicies matches on.
  static const TFormReport report{
      "Taxreturnpages",
      "Tax return for individuals 2010",
      {
          // Page 1: the taxpayer.
          {{"", "Your tax file number (TFN)", "GeneralTaxPayerInfo", {{"Tax file number", "TaxFileNumber", K::Text}}},
           {"",
            "Are you a Kelvandian resident?",
            "GeneralTaxPayerInfo",
            {{"Kelvandian resident for tax purposes", "IsKelvandianResidentYes", K::Answer, "IsKelvandianResidentNo"}}},
           {"",
            "Your name",
            "PersonalDetails",
            {{"Title", "Title", K::Text},
             {"Family name", "FamilyName", K::Text},
             {"Suffix", "Suffix", K::Text},
             {"First given name", "FirstName", K::Text},
             {"Other given names", "OtherGivenNames", K::Text},
             {"Has any part of your name changed since your last tax return?", "ChangedNameYes", K::Answer,
              "ChangedNameNo"},
             {"Previous family name", "PreviousSurname", K::Text}}},
           {"", "Your postal address", "PostalAddress",
            AddressBoxes({"Has your postal address changed since your last tax return?", "AddressChangedYes", K::Answer,
                          "AddressChangedNo"})},
           {"", "Your home address", "HomeAddress",
            AddressBoxes({"Is your home address different from your postal address?", "HomeDifferentToPostalYes",
                          K::Answer, "HomeDifferentToPostalNo"})},
           {"",
            "Your date of birth, sex and contact details",
            "PersonalDetails",
            {{"Date of birth", "BirthDate", K::Text},
             {"Sex", "GenderM", K::Answer, "GenderF", "Male|Female"},
             {"Daytime phone number – area code", "AreaCode", K::Text},
             {"Daytime phone number", "PhoneNumber", K::Text},
             {"Your e-mail address", "1489", K::Store}}},
           {"",
            "Will you need to lodge a Kelvandian tax return in the future?",
            "GeneralTaxPayerInfo",
            {{"Lodge a tax return in the future", "NeedToLodgeInFutureYes", K::Answer, "NeedToLodgeInFutureNo"}}},
           {"",
            "Electronic funds transfer (EFT)",
            "EFT",
            {{"Do you want to use EFT for your refund this year?", "UseEFTThisYearYes", K::Answer, "UseEFTThisYearNo"},
             {"BSB number", "BSBNumber", K::Text},
             {"Account number", "AccountNumber", K::Text},
             {"Account name", "AccountName", K::Text}}}},
          // Page 2: income, items 1 to 12.
          {{"1",
            "Salary or wages",
            "Salary",
            {{"Payer's Kelvandian business number", "PayerABN", K::Text},
             {"Payer's name", "PayerName", K::Text},
             {"Tax withheld", "TaxWithheld"},
             {"Gross payment", "GrossSalary"}},
            "Salary",
            "Payer"},
           {"",
            "Occupation",
            "Salary",
            {{"Main salary and wage occupation", "OccupationDescription", K::Text},
             {"Occupation code", "OccupationCode", K::Text}}},
           {"2",
            "Allowances, earnings, tips, directors fees etc",
            "Salary",
            {{"Tax withheld", "AllowancesTaxWithheld"}, {"Income", "AllowancesIncome"}}},
           {"3",
            "Employer lump sum payments",
            "Salary",
            {{"Lump sum A", "LumpSumA"}, {"Lump sum A type", "TypeLumpSum", K::Text}, {"Lump sum B", "LumpSumB"}}},
           {"4",
            "Employment termination payments (ETP)",
            "Salary",
            {{"Date of payment", "Y4PaymentDate", K::Text},
             {"Payer's Kelvandian business number", "Y4PayerABN", K::Text},
             {"ETP code", "Y4ETPType", K::Text},
             {"Tax withheld", "Y4TaxWithheld"},
             {"Taxable component", "Y4TaxableComponent"}}},
           {"5",
            "Kelvandian Government allowances and payments",
            "Salary",
            {{"Tax withheld", "KelvandianGovernmentAllowancesTaxWithheld"},
             {"Income", "KelvandianGovernmentAllowancesIncome"}}},
           {"6",
            "Kelvandian Government pensions and allowances",
            "Salary",
            {{"Tax withheld", "KelvandianGovernmentPensionsTaxWithheld"},
             {"Income", "KelvandianGovernmentPensionsIncome"}}},
           {"7",
            "Kelvandian annuities and superannuation income streams",
            "Salary",
            {{"Tax withheld", "Y7TaxWithheld"},
             {"Taxable component – taxed element", "Y7TaxableComponentTaxedElement"},
             {"Taxable component – untaxed element", "Y7TaxableComponentUntaxedElement"},
             {"Lump sum in arrears – taxed element", "Y7LumpSumTaxedElement"},
             {"Lump sum in arrears – untaxed element", "Y7LumpSumUntaxedElement"}}},
           {"8",
            "Kelvandian superannuation lump sum payments",
            "Salary",
            {{"Date of payment", "Y8PaymentDate", K::Text},
             {"Payer's Kelvandian business number", "Y8PayerABN", K::Text},
             {"Tax withheld", "Y8TaxWithheld"},
             {"Taxable component – taxed element", "Y8TaxableComponentTaxedElement"},
             {"Taxable component – untaxed element", "Y8TaxableComponentUntaxedElement"},
             {"Type", "Y8TypeCode", K::Text}}},
           {"9",
            "Attributed personal services income",
            "Salary",
            {{"Tax withheld", "Y9Attributed_PSI_Withheld"}, {"Income", "Y9Attributed_PSI_Income"}}},
           {"",
            "Total tax withheld",
            "Salary",
            {{"Add up the tax withheld amounts of items 1 to 9", "TotalTaxWithheld"}}},
           {"10",
            "Gross interest",
            "Salary",
            {{"Gross interest", "GrossInterest"},
             {"Tax file number amounts withheld", "GrossInterestTFNAmountsWithheld"}}},
           {"11",
            "Dividends",
            "Salary",
            {{"Unfranked amount", "DividendsUnfrankedAmount"},
             {"Franked amount", "DividendsFrankedAmount"},
             {"Franking credit", "DividendsFrankingCredit"},
             {"Tax file number amounts withheld", "DividendsTFNAmountsWIthheld"}}},
           {"12",
            "Employee share schemes",
            "Salary",
            {{"Discount from taxed-upfront schemes – eligible for reduction", "ESSEligibleReduction"},
             {"Discount from taxed-upfront schemes – not eligible for reduction", "ESSNotEligibleReduction"},
             {"Discount from deferral schemes", "ESSDeferralDiscount"},
             {"Discount on shares or rights acquired before 1 July 2009", "ESSAssDiscount"},
             {"Total assessable discount amount", "ESSTotalAssDiscount"},
             {"Foreign source discounts", "ESSForeignDiscount"},
             {"Tax file number amounts withheld from discounts", "ESSWithheld"}}},
           {"",
            "Total income or loss",
            "Salary",
            {{"Total supplement income or loss", "TotalSupplementIncome", K::Amount, "TotalSupplementIncomeLoss"},
             {"Total income or loss, including the total supplement income or loss", "TotalIncome", K::Amount,
              "TotalIncomeLoss"}}}},
          // Page 3: deductions.
          {{"D1",
            "Work-related car expenses",
            "Deductions",
            {{"Work-related car expenses", "WorkRelatedCarExpenses"},
             {"Claim type", "WorkRelatedCarExpensesType", K::Text}}},
           {"D2",
            "Work-related travel expenses",
            "Deductions",
            {{"Work-related travel expenses", "WorkRelatedTravelExpenses"}}},
           {"D3",
            "Work-related clothing, laundry and dry-cleaning expenses",
            "Deductions",
            {{"Work-related clothing, laundry and dry-cleaning expenses", "WorkRelatedClothingExpenses"},
             {"Claim type", "WorkRelatedClothingExpensesType", K::Text}}},
           {"D4",
            "Work-related self-education expenses",
            "Deductions",
            {{"Work-related self-education expenses", "WorkRelatedSelfEducationExpenses"},
             {"Claim type", "WorkRelatedSelfEducationExpensesType", K::Text}}},
           {"D5",
            "Other work-related expenses",
            "Deductions",
            {{"Other work-related expenses", "OtherWorkRelatedExpenses"}}},
           {"D6", "Low-value pool deduction", "Deductions", {{"Low-value pool deduction", "LowValuePoolDeduction"}}},
           {"D7", "Interest deductions", "Deductions", {{"Interest deductions", "InterestDividendDeductions"}}},
           {"D8", "Dividend deductions", "Deductions", {{"Dividend deductions", "DividendDeductions"}}},
           {"D9", "Gifts or donations", "Deductions", {{"Gifts or donations", "GiftsDonations"}}},
           {"D10", "Cost of managing tax affairs", "Deductions", {{"Cost of managing tax affairs", "CostTaxAffairs"}}},
           {"",
            "Total deductions",
            "Deductions",
            {{"Total supplement deductions", "TotalSupplementDeductions"},
             {"Total deductions", "TotalDeductions"},
             {"Subtotal: total income or loss less total deductions", "SubTotal", K::Amount, "SubTotalLoss"}}}},
          // Page 4: losses and taxable income.
          {{"L1",
            "Tax losses of earlier income years",
            "Losses",
            {{"Primary production losses claimed this income year", "PrimaryProductionLossesEarlierYears"},
             {"Non-primary production losses claimed this income year", "NonPrimaryProductionLossesEarlierYears"},
             {"Primary production losses carried forward to later income years", "PrimaryProductionLossesThisYear"},
             {"Non-primary production losses carried forward to later income years",
              "NonPrimaryProductionLossesThisYear"}}},
           {"",
            "Taxable income or loss",
            "Losses",
            {{"Taxable income or loss", "TaxableIncomeOrLoss", K::Amount, "TaxableIncomeOrLossLoss"}}}},
          // Page 5: tax offsets.
          {{"T1",
            "Spouse (without dependent child or student), child-housekeeper or housekeeper",
            "TaxOffsets",
            {{"Tax offset", "SpouseChildHousekeeperTaxOffset"},
             {"Claim type", "SpouseChildHousekeeperType", K::Text},
             {"Child-housekeeper's or housekeeper's net income", "ChildHousekeepersNetIncome"}}},
           {"T2",
            "Senior Kelvandians",
            "TaxOffsets",
            {{"Tax offset code", "SeniorKelvandiansTaxOffset", K::Text},
             {"Veteran code", "SeniorKelvandiansVeteranCode", K::Text}}},
           {"T3",
            "Pensioner",
            "TaxOffsets",
            {{"Tax offset code", "PensionerTaxOffset", K::Text}, {"Veteran code", "PensionerVeteranCode", K::Text}}},
           {"T4",
            "Kelvandian superannuation income stream",
            "TaxOffsets",
            {{"Tax offset", "SuperannuationAnnuityAndPension"}}},
           {"T5", "Private health insurance", "TaxOffsets", {{"Tax offset", "PrivateHealthInsurance"}}},
           {"T6",
            "Education tax refund",
            "TaxOffsets",
            {{"Education tax refund", "EducationTaxRefund"},
             {"Number of primary school students", "NoOfPrimarySchoolStudents", K::Text},
             {"Number of secondary school students", "NoOfSecondarySchoolStudents", K::Text}}},
           {"",
            "Child care tax rebate",
            "TaxOffsets",
            {{"Do you wish to claim the child care tax rebate?", "ChildCareTaxRebate", K::Bool}}},
           {"",
            "Total tax offsets",
            "TaxOffsets",
            {{"Total supplement tax offsets", "TotalSupplementTaxOffsets"}, {"Total tax offsets", "TotalTaxOffsets"}}}},
          // Page 6: private health insurance policies.
          {{"",
            "Private health insurance policy details",
            "TRPPrivateHealthInsurance",
            {{"Health insurer ID", "HealthFundID1", K::Text},
             {"Membership number", "MembershipNumber1", K::Text},
             {"Type of cover", "TypeOfCover1", K::Text},
             {"Health insurer ID", "HealthFundID2", K::Text},
             {"Membership number", "MembershipNumber2", K::Text},
             {"Type of cover", "TypeOfCover2", K::Text},
             {"Health insurer ID", "HealthFundID3", K::Text},
             {"Membership number", "MembershipNumber3", K::Text},
             {"Type of cover", "TypeOfCover3", K::Text}}}},
          // Page 7: Medicare.
          {{"M1",
            "Medicare levy reduction or exemption",
            "Medicare",
            {{"Number of dependent children and students", "MedicareLevyReductionExemption_NumberDependentChildren",
              K::Text},
             {"Full levy exemption – number of days", "MedicareLevyReductionExemption_FullLevyExemptionNumberDays",
              K::Text},
             {"Full levy exemption – category", "MedicareLevyReductionExemption_FullLevyClaimType", K::Text},
             {"Half levy exemption – number of days", "MedicareLevyReductionExemption_HalfLevyExemptionNumberDays",
              K::Text}}},
           {"M2",
            "Medicare levy surcharge (MLS)",
            "Medicare",
            {{"Were you and all of your dependants covered by private patient hospital cover for the whole year?",
              "MedicareLevySurcharge_CoveredPrivateHospitalYes", K::Answer,
              "MedicareLevySurcharge_CoveredPrivateHospitalNo"},
             {"Was your income for surcharge purposes below the threshold?",
              "MedicareLevySurcharge_TaxIncomeLessThanRelavantThresholdYes", K::Answer,
              "MedicareLevySurcharge_TaxIncomeLessThanRelavantThresholdNo"},
             {"Number of days you do not have to pay the surcharge",
              "MedicareLevySurcharge_NumberDaysDoNotPaySurcharge", K::Text},
             {"Number of dependent children", "MedicareLevySurcharge_NumberDependentChildren", K::Text}}}},
          // Page 8: adjustments and income tests.
          {{"A1",
            "Under 18",
            "Adjustments",
            {{"Amount of income", "Under18"}, {"Action code", "Under18Type", K::Text}}},
           {"A2",
            "Part-year tax-free threshold",
            "Adjustments",
            {{"Date", "DatePartYearTaxFreeThreshold", K::Text},
             {"Number of months eligible", "MonthsEligibleThreshold", K::Text}}},
           {"A3", "Super co-contribution", "Adjustments", {}},
           {"IT1", "Total reportable fringe benefits amounts", "IncomeTests", {{"Amount", "FringeBenefits"}}},
           {"IT2",
            "Reportable employer superannuation contributions",
            "IncomeTests",
            {{"Amount", "EmployerSuperContributions"}}},
           {"IT3", "Tax-free government pensions", "IncomeTests", {{"Amount", "TaxFreeGovtPension"}}},
           {"IT4", "Target foreign income", "IncomeTests", {{"Amount", "TargetForeignIncomeAmt"}}},
           {"IT5", "Net financial investment loss", "IncomeTests", {{"Amount", "NetFinInvestmentLoss"}}},
           {"IT6", "Net rental property loss", "IncomeTests", {{"Amount", "NetRentalPropertyLoss"}}},
           {"IT7", "Child support you paid", "IncomeTests", {{"Amount", "ChildSupportPaidAmt"}}}},
          // Page 9: the spouse.
          {{"",
            "Spouse details – married or de facto",
            "SpousePersonalDetails",
            {{"Did you have a spouse during 2009–10?", "", K::Spouse},
             {"Spouse's family name", "Surname", K::Text},
             {"Spouse's given names", "GivenNames", K::Text},
             {"Spouse's date of birth", "DOB", K::Text},
             {"Spouse's sex", "SexMale", K::Answer, "SexFemale", "Male|Female"},
             {"Did you have a spouse for the full year?", "SpouseFullYearYes", K::Answer, "SpouseFullYearNo"},
             {"Period you had a spouse – from", "SpouseFromDate", K::Text},
             {"Period you had a spouse – to", "SpouseToDate", K::Text},
             {"Spouse's customer reference number", "CRN", K::Text},
             {"Transfer of the child care tax rebate to your spouse", "TransferCCR", K::Bool}}},
           {"",
            "Spouse's income",
            "SpouseIncome",
            {{"Spouse's taxable income", "TaxableIncome"},
             {"Your spouse's share of trust income on which the trustee is assessed", "TrustIncome"},
             {"Distributions to your spouse on which family trust distribution tax has been paid", "Distributions"},
             {"Your spouse's total reportable fringe benefits amounts", "ReportableFringeBenefits"},
             {"Amount of Kelvandian Government pensions and allowances your spouse received", "Pension"},
             {"Amount of exempt pension income your spouse received", "ExemptPension"},
             {"Spouse's separate net income", "SeparateNetIncome"},
             {"Your spouse's reportable superannuation contributions", "ReportableSuperContributions"},
             {"Your spouse's tax-free government pensions", "TaxFreeGovtPensions"},
             {"Your spouse's target foreign income", "TargetForeignIncome"},
             {"Your spouse's total net investment loss", "TotalNetInvestmentLoss"},
             {"Child support your spouse paid", "ChildSupport"},
             {"Taxed element of a super lump sum paid to your spouse", "SuperLumpSumTaxedElement"},
             {"Your spouse's adjusted taxable income", "TotalATI"}}}},
          // Page 10: the declaration.
          {{"",
            "Taxpayer's declaration",
            "TaxpayerDeclaration",
            {{"Are you lodging the supplementary section?", "SupplementarySection", K::Answer},
             {"Are you attaching schedules of additional information?", "Attachments", K::Answer},
             {"Are you lodging a business and professional items schedule?", "BusinessProfessionalItems", K::Answer},
             {"Lodged on", "LodgedOn", K::Text},
             {"Lodged at", "LodgedAt", K::Text},
             {"Lodgment reference number", "1479", K::Store}}}},
      }};
  // FormReports keeps the address of this object, which works because it is static; a report built
  // anew per call would leave a dangling pointer there.
  return report;
}

// ---- the supplementary section ------------------------------------------------------------------

const TFormReport& SupplementPages() {
  // Items 19 and 20 spell out nullptr, nullptr and 0 for `rows`, `rowLabel` and `repeat` in order
  // to reach `question`, since the members are filled by position. The loss flags of item 20 have
  // names ending in "Type" where those of items such as 13 and 21 end in "Loss"; PrintBox tests
  // both for the same "L".
  static const TFormReport report{
      "SupplementPages",
      "Tax return for individuals (supplementary section) 2010",
      {
          {{"13",
            "Partnerships and trusts",
            "PartnershipsTrusts",
            {{"Distribution from partnerships – primary production", "DistributionPartnerships", K::Amount,
              "DistributionPartnershipsLoss"},
             {"Share of net income from trusts – primary production", "DistributionTrusts", K::Amount,
              "DistributionTrustsLoss"},
             {"Landcare operations and deduction for decline in value of water facility", "LandcareOperations"},
             {"Other deductions relating to primary production distributions", "OtherDeductions"},
             {"Type of other deductions", "OtherDeductionsType", K::Text},
             {"Net primary production distribution", "NetPrimaryProductionDistribution", K::Amount,
              "NetPrimaryProductionDistributionLoss"},
             {"Distribution from partnerships less foreign income – non-primary production", "PartnershipsLessForeign",
              K::Amount, "PartnershipsLessForeignLoss"},
             {"Share of net income from trusts less capital gains and foreign income – non-primary production",
              "TrustsLessForeign", K::Amount, "TrustsLessForeignLoss"},
             {"Landcare operations expenses", "LandcareOperationsExpenses"},
             {"Other deductions relating to non-primary production distributions", "OtherDeductionsOU"},
             {"Type of other deductions", "OtherDeductionsOUType", K::Text},
             {"Net non-primary production distribution", "NetNonPrimaryProductionDistribution", K::Amount,
              "NetNonPrimaryProductionDistributionLoss"},
             {"Share of credit for tax withheld where ABN not quoted", "ABNNotQuoted"},
             {"Share of franking credit from franked dividends", "FrankedDividends"},
             {"Share of credit for tax file number amounts withheld", "TFNAmountsWithheld"},
             {"Share of credit for tax paid by trustee", "PaidByTrustee"},
             {"Share of credit for amounts withheld from foreign resident withholding", "ForeignResidentWithholding"},
             {"Share of national rental affordability scheme tax offset",
              "NationalRentalAffordabilitySchemeTaxOffset"}}},
           {"14",
            "Personal services income (PSI)",
            "PSI",
            {{"Tax withheld – voluntary agreement", "VoluntaryAgreement"},
             {"Tax withheld where ABN not quoted", "ABNnotQuoted"},
             {"Tax withheld – labour hire or other specified payments", "LabourHire"},
             {"Net PSI", "NetPSI", K::Amount, "NetPSILoss"}}},
           {"15",
            "Net income or loss from business",
            "NetIncomeLossBusiness",
            {{"Net primary production income or loss", "PrimaryProduction", K::Amount, "PrimaryProductionLoss"},
             {"Net non-primary production income or loss", "NonPrimaryProduction", K::Amount,
              "NonPrimaryProductionLoss"},
             {"Tax withheld – voluntary agreement", "VoluntaryAgreement"},
             {"Tax withheld where ABN not quoted", "ABNnotQuoted"},
             {"Credit for amounts withheld from foreign resident withholding", "ForeignResidentWithholding"},
             {"Tax withheld – labour hire or other specified payments", "LabourHire"}}},
           {"16",
            "Deferred non-commercial business losses",
            "DeferredNonCommercialBusinessLosses",
            {{"Deferred losses from partnership activities", "PartnershipActivities"},
             {"Deferred losses from sole trader activities", "SoleTraderActivities"},
             {"Net deferred primary production losses", "PrimaryProduction"},
             {"Net deferred non-primary production losses", "NonPrimaryProduction"}}}},
          {{"17",
            "Net farm management deposits or withdrawals",
            "FarmManagmentCapitalGains",
            {{"Net farm management deposits or withdrawals", "NetFarmManagement", K::Amount, "NetFarmManagementLoss"}}},
           {"18",
            "Capital gains",
            "FarmManagmentCapitalGains",
            {{"Did you have a capital gains tax event during the year?", "DidYouHaveCapitalGainsYes", K::Answer,
              "DidYouHaveCapitalGainsNo"},
             {"Net capital gain", "NetCapitalGain"},
             {"Total current year capital gains", "TotalCurrentYear"},
             {"Net capital losses carried forward to later income years", "NetCapitalLossesCarriedForward"}}},
           {"",
            "Capital gains from forestry managed investment schemes",
            "CGTFMISRelated",
            {{"Did you have a capital gain from a forestry managed investment scheme?", "FMISRelatedYes", K::Answer,
              "FMISRelatedNo"}}},
           {"19",
            "Foreign entities",
            "ForeignEntities",
            {{"Did you have an interest in a controlled foreign company?", "CFCYes", K::Answer, "CFCNo"},
             {"CFC income", "CFCIncome"},
             {"Have you ever transferred property or money to a non-resident trust?", "TransferTrustYes", K::Answer,
              "TransferTrustNo"},
             {"Transferor trust income", "TransferTrustIncome"},
             {"Did you have an interest in a foreign investment fund or a foreign life policy?", "FIFandFLPYes",
              K::Answer, "FIFandFLPNo"},
             {"Foreign investment fund and foreign life policy income", "FIFandFLPIncome"}},
            nullptr,
            nullptr,
            0,
            "foreignent"},
           {"20",
            "Foreign source income and foreign assets or property",
            "ForeignIncome",
            {{"Assessable foreign source income", "AssessableIncome"},
             {"Net foreign employment income", "NetForeignEmploymentIncome", K::Amount,
              "NetForeignEmploymentIncomeType"},
             {"Net foreign employment income – payment summary", "NetForeignEmploymentIncomePaySumm", K::Amount,
              "NetForeignEmploymentIncomePaySummType"},
             {"Net foreign pension or annuity income without an undeducted purchase price",
              "NetEmploymentPensionIncome", K::Amount, "NetEmploymentPensionIncomeType"},
             {"Net foreign pension or annuity income with an undeducted purchase price",
              "NetPensionWithUndeductedPurchasePrice", K::Amount, "NetPensionWithUndeductedPurchasePriceType"},
             {"Net foreign rent", "NetRent", K::Amount, "NetRentType"},
             {"Other net foreign source income", "OtherNetIncome", K::Amount, "OtherNetIncomeType"},
             {"Kelvandian franking credits from a New Zealand company", "KelvandianFrankingCredits"},
             {"Exempt foreign employment income", "ExemptEmploymentIncome"},
             {"Foreign income tax offset", "TaxCredits", K::Text},
             {"During the year did you own, or have an interest in, assets located outside Kelvandia with a total "
              "value of $50,000 or more?",
              "OwnAssetsOutsideKelYes", K::Answer, "OwnAssetsOutsideKelNo"}},
            nullptr,
            nullptr,
            0,
            "foreignsource"}},
          {{"21",
            "Rent",
            "RentBonuses",
            {{"Gross rent", "GrossRent"},
             {"Interest deductions", "InterestDeductions"},
             {"Capital works deductions", "CapitalWorksDeduction"},
             {"Other rental deductions", "OtherRentalDeductions"},
             {"Net rent", "NetRent", K::Amount, "NetRentLoss"}}},
           {"22",
            "Bonuses from life insurance companies and friendly societies",
            "RentBonuses",
            {{"Bonuses", "Bonuses"}}},
           {"23",
            "Forestry managed investment scheme income",
            "FMISIncome",
            {{"Forestry managed investment scheme income", "FMISIncome"}}},
           {"24oi",
            "Other income",
            "OtherIncome",
            {{"Category 1 – type of income", "TypeCategory1", K::Text},
             {"Category 1 – amount", "Category1"},
             {"Category 2 – type of income", "TypeCategory2", K::Text},
             {"Category 2 – amount", "Category2"},
             {"Tax withheld – lump sum payments in arrears", "TaxWithhelsLumpSumPayments"},
             {"Taxable professional income", "TaxableProfessionalIncome"}}},
           {"",
            "Total supplement income or loss",
            "OtherIncome",
            {{"Total supplement income or loss", "TotalSupplementIncome", K::Amount, "TotalSupplementIncomeLoss"}}}},
          {{"D11",
            "Kelvandian film industry incentives",
            "SupplementDeductions",
            {{"Kelvandian film industry incentives", "KelFilmIndustryIncentives"}}},
           {"D12",
            "Deductible amount of undeducted purchase price of a foreign pension or annuity",
            "SupplementDeductions",
            {{"Deductible amount", "UndeductedPurchaseOfForeignPensionAnnuity"}}},
           {"D13",
            "Personal superannuation contributions",
            "SupplementDeductions",
            {{"Full name of the fund", "SuperFundName", K::Text},
             {"Account number", "SuperAccountNumber", K::Text},
             {"Fund's Kelvandian business number", "SuperABN", K::Text},
             {"Fund's tax file number", "SuperTFN", K::Text},
             {"Deduction claimed", "SuperDeduction"}}},
           {"D14",
            "Deduction for project pool",
            "SupplementDeductions",
            {{"Deduction for project pool", "ProjectPool"}}},
           {"D15",
            "Forestry managed investment scheme deductions",
            "FMISDeduction",
            {{"Forestry managed investment scheme deductions", "FMISDeductionTotal"}}},
           {"D16",
            "Other deductions",
            "SupplementDeductions",
            {{"Election expenses", "ElectionExpenses"},
             {"Description of other deductions", "OtherDeductionsDesciption", K::Text},
             {"Other deductions", "OtherDeductions"},
             {"Total supplement deductions", "TotalSupplementDeductions"}}},
           {"T7",
            "Superannuation contributions on behalf of your spouse",
            "SupplementOffsets",
            {{"Contributions paid", "SuperContributionsPaid"}, {"Tax offset", "SuperTaxOffsets"}}},
           {"T8", "Zone or overseas forces", "SupplementOffsets", {{"Tax offset", "ZoneOverseasForces"}}},
           {"T9", "Net medical expenses", "SupplementOffsets", {{"Tax offset", "OffsetNetMedicalExpenses"}}},
           {"T10", "Parent, spouse's parent or invalid relative", "SupplementOffsets", {{"Tax offset", "Parent"}}},
           {"T11", "Landcare and water facility", "SupplementOffsets", {{"Tax offset", "Landcare"}}},
           {"T12",
            "Mature age worker",
            "SupplementOffsets",
            {{"Net income from working", "NetIncome", K::Amount, "NetIncomeLoss"},
             {"Marital status", "MaritalStatus", K::Text}}},
           {"T13",
            "Entrepreneurs tax offset",
            "SupplementOffsets",
            {{"Turnover", "EntrepreneursTurnover"},
             {"Net small business income", "EntrepreneursIncome"},
             {"Code", "EntrepreneursCode", K::Text}}},
           {"T14",
            "Other tax offsets",
            "SupplementOffsets",
            {{"Tax offset", "Other"},
             {"Code", "OtherType", K::Text},
             {"Total supplement tax offsets", "TotalSupplementTaxOffsets"}}},
           {"A4",
            "Family trust distribution tax",
            "AdjustmentsAndCredit",
            {{"Amount on which family trust distribution tax has been paid", "FamilyTrustDistributionTaxPaid"}}},
           {"C1",
            "Credit for interest on early payments",
            "AdjustmentsAndCredit",
            {{"Amount of interest", "CreditForInterestOnTaxPaid"}}},
           {"F1",
            "Taxation of financial arrangements (TOFA)",
            "AdjustmentsAndCredit",
            {{"Did you have a gain or loss from a financial arrangement subject to TOFA?", "TOFAGainOrLoss",
              K::Answer}}}},
      }};
  // A path identifies a value only together with its section. "OtherDeductions" stands in both
  // "PartnershipsTrusts" and "SupplementDeductions", and "TotalSupplementIncome" is read from
  // "OtherIncome" here but from "Salary" in the main return.
  return report;
}

// ---- the business and professional items schedule ----------------------------------------------

const TFormReport& BusinessPages() {
  // P9 is the one item with `repeat`: its paths carry a "#" that PrintItem replaces with 1, 2 and
  // 3. A Columns box such as "TotalExp" stands for six reads, three amounts and three loss flags.
  // The closing stock valuation and the motor vehicle method are ordinary texts standing between
  // such rows.
  static const TFormReport report{
      "Business",
      "Business and professional items schedule for individuals 2010",
      {
          {{"P1",
            "Personal services income (PSI)",
            "BusinessPSI",
            {{"Did you receive any personal services income?", "AnyPSIYes", K::Answer, "AnyPSINo"},
             {"Did you satisfy the results test?", "SatisfyResultsTestYes", K::Answer, "SatisfyResultsTestNo"},
             {"Have you received a personal services business determination?", "RecievedPSBusinessDeterminationYes",
              K::Answer, "RecievedPSBusinessDeterminationNo"},
             {"Did you receive 80% or more of your PSI from one source?", "DidReceive80PercentPSIOneSourceYes",
              K::Answer, "DidReceive80PercentPSIOneSourceNo"},
             {"Unrelated clients test", "UnrelatedClients", K::Answer},
             {"Employment test", "EmploymentTest", K::Answer},
             {"Business premises test", "BusinessPremisesTest", K::Answer},
             {"Tax withheld – voluntary agreement", "VoluntaryAgreement"},
             {"Tax withheld where ABN not quoted", "ABNNotQuoted"},
             {"Tax withheld – labour hire or other specified payments", "LabourHire"},
             {"PSI – other", "PSIOther"},
             {"Deductions for payments to associates for principal work", "DeductionsPrincipalWork"},
             {"Total amount of other deductions against PSI", "TotalOtherDeductionsPSI"},
             {"Net PSI", "NetPSI", K::Amount, "NetPSILoss"}}},
           {"P2",
            "Description of main business or professional activity",
            "BusinessP2toP7",
            {{"Description", "DescriptionMainBusiness", K::Text}, {"Industry code", "IndustryCode", K::Text}}},
           {"P3",
            "Number of business activities",
            "BusinessP2toP7",
            {{"Number of activities", "NumberBusinessActivities", K::Year}}},
           {"P4",
            "Status of business",
            "BusinessP2toP7",
            {{"Ceased business", "StatusOfBusinessCeased", K::Answer},
             {"Commenced business", "StatusOfBusinessCommenced", K::Answer}}},
           {"P5",
            "Business name of main business and Kelvandian business number (ABN)",
            "BusinessP2toP7",
            {{"Business name", "BusinessName", K::Text}, {"ABN", "ABN", K::Text}}},
           {"P6",
            "Business address of main business",
            "BusinessP2toP7",
            {{"Address", "BusinessAddress_Street1", K::Text},
             {"", "BusinessAddress_Street2", K::Text},
             {"Suburb or town", "BusinessAddress_Suburb", K::Text},
             {"State", "BusinessAddress_State", K::Text},
             {"Postcode", "BusinessAddress_Postcode", K::Text}}},
           {"P7",
            "Internet trading",
            "BusinessP2toP7",
            {{"Did you sell goods or services using the internet?", "SellGoodsAndServicesYes", K::Answer,
              "SellGoodsAndServicesNo"}}}},
          {{"P8",
            "Business income and expenses – income",
            "BusinessP8",
            {{"Gross payments where ABN not quoted", "GPABNNotQuoted", K::Columns},
             {"Gross payments subject to foreign resident withholding", "GPForeignResident", K::Columns},
             {"Gross payments – voluntary agreement", "GPVoluntaryAgreement", K::Columns},
             {"Gross payments – labour hire or other specified payments", "GPLabourHire", K::Columns},
             {"Assessable government industry payments", "GovIndustryPayment", K::Columns},
             {"Other business income", "OtherBusIncome", K::Columns},
             {"Total business income", "TotalBusIncome", K::Columns}}},
           {"",
            "Business income and expenses – expenses",
            "BusinessP8Expenses",
            {{"Opening stock", "OpeningStock", K::Columns},
             {"Purchases and other costs", "Purchases", K::Columns},
             {"Closing stock", "ClosingStock", K::Columns},
             {"Closing stock valuation", "ClosingStockTotalType", K::Text},
             {"Cost of sales", "CostOfSales", K::Columns},
             {"Foreign resident withholding expenses", "ForeignResidentExp", K::Columns},
             {"Contractor, sub-contractor and commission expenses", "ContractorExp", K::Columns},
             {"Superannuation expenses", "SuperannuationExp", K::Columns},
             {"Bad debts", "BadDebts", K::Columns},
             {"Lease expenses", "LeaseExp", K::Columns},
             {"Rent expenses", "RentExp", K::Columns},
             {"Total interest expenses – Kelvandia", "InterestExpKel", K::Columns},
             {"Total interest expenses – overseas", "InterestExpOverseas", K::Columns},
             {"Depreciation expenses", "DepreciationExp", K::Columns},
             {"Motor vehicle expenses", "MotorVehicleExp", K::Columns},
             {"Motor vehicle expenses – method", "MotorVehicleExpTotalType", K::Text},
             {"Repairs and maintenance", "RepairsExp", K::Columns},
             {"All other expenses", "AllOtherExp", K::Columns},
             {"Total expenses", "TotalExp", K::Columns}}}},
          {{"",
            "Business income and expenses – reconciliation items",
            "BusinessP8ReconItems",
            {{"Deduction for environmental protection expenses", "DeductEnviroProtectionExp", K::Columns},
             {"Section 40-880 deduction", "Section40to880Deduction", K::Columns},
             {"Deduction for project pool", "BusDeductionProjectPool", K::Columns},
             {"Small business and general business tax break", "SBTaxBreak", K::Columns},
             {"Landcare operations and deduction for decline in value of water facility", "LandcareOpBusDeduction",
              K::Columns},
             {"Income reconciliation adjustments", "IncomeReconAdjustments", K::Columns},
             {"Expense reconciliation adjustments", "ExpensesReconAdjustments", K::Columns},
             {"Net income or loss from business this year", "NetBusIncomeLossThisYear", K::Columns},
             {"Deferred non-commercial business losses from a prior year", "DeferredNCBusLossPriorYear", K::Columns},
             {"Net income or loss from business", "NetBusinessIncomeOrLoss", K::Columns}}},
           {"P9",
            "Business loss activity details",
            "BusinessP9",
            {{"Description", "Activity_#_Description", K::Text},
             {"Industry code", "Activity_#_IndustryCode", K::Text},
             {"Partnership or sole trader", "Activity_#_PartnerOrSoleTrader", K::Text},
             {"Type of loss", "Activity_#_TypeOfLoss", K::Text},
             {"Reference code", "Activity_#_ReferenceCode", K::Text},
             {"Reference year", "Activity_#_ReferenceYear", K::Year},
             {"Reference number", "Activity_#_ReferenceNumber", K::Text},
             {"Deferred non-commercial loss from a prior year", "Activity_#_DeferredNCBusLoss"},
             {"Net loss", "Activity_#_NetLoss"}},
            nullptr,
            "Activity",
            3}},
          {{"P10",
            "Small business entity simplified depreciation",
            "BusinessP10toP19",
            {{"Deduction for certain assets", "LowCostAssetsDeduction"},
             {"Deduction for general small business pool", "GeneralPoolAssetsDeduction"},
             {"Deduction for long life small business pool", "LongLifePoolAssetsDeduction"}}},
           {"P11",
            "Other business and professional items",
            "BusinessP10toP19",
            {{"Trade debtors", "TradeDebtors"},
             {"Trade creditors", "TradeCreditors"},
             {"Total salary and wage expenses", "TotalSalaryWageExpenses"},
             {"Salary and wage expenses – code", "TotalSalaryWageExpensesType", K::Text},
             {"Payments to associated persons", "AssociatedPersonsPayments"},
             {"Intangible depreciating assets first deducted", "IntangibleDepreciatingAssets"},
             {"Other depreciating assets first deducted", "OtherDepreciatingAssets"},
             {"Termination value of intangible depreciating assets", "TermValueIntangibleAssets"},
             {"Termination value of other depreciating assets", "TermValueOtherAssets"},
             {"Trading stock election", "TradingStockElection", K::Answer}}},
           {"P19",
            "Hours taken to prepare and complete this schedule",
            "BusinessP10toP19",
            {{"Hours", "HoursTaken", K::Year}}}},
      }};
  // The three personal services tests of P1 have a single answer field each and are tied by name
  // to PersonalServicesTestAsked. The order of the tests in that function, not their order in this
  // table, decides which of them counts as asked.
  return report;
}

// The order is also the search order of FormPageCaption, where the first match wins. A report
// added here can be printed by name, gives its values captions and has its paths checked by
// MissingFormPageValues.
const std::vector<const TFormReport*>& FormReports() {
  static const std::vector<const TFormReport*> reports{&ReturnPages(), &SupplementPages(), &BusinessPages()};
  return reports;
}

// Returns null for a name outside the tables; PrintReturnFormPages then returns without starting a
// page.
const TFormReport* FindFormReport(const QString& name) {
  for (const TFormReport* r : FormReports())
    if (name.compare(QLatin1String(r->name), Qt::CaseInsensitive) == 0) return r;
  return nullptr;
}

// The code printed with a box, taken from the tag of the value's column. A cell without a column
// and a column tagged "XXX" both give an empty code.
QString Code(const TSectionReader::TCell& cell) {
  if (!cell.column) return {};
  const QString& tag = cell.column->elsTag;
  return tag == QLatin1String("XXX") ? QString() : tag;
}

// The index of the ticked choice: 0 for the first field, 1 for the second, -1 for neither. The
// first field is tested first, so it wins if both should be ticked.
int Ticked(const TSectionReader::TCell& first, const TSectionReader::TCell& second) {
  if (FormTicked(first.value)) return 0;
  if (FormTicked(second.value)) return 1;
  return -1;
}

// Whether the return reports business income and expenses (item P8), where the trading stock
// election is asked.
bool TradingStockAsked() { return FieldNotEmpty(364) || FieldNotEmpty(349) || FieldNotEmpty(350); }

// Whether the return asked the personal services business test of that value; true for any
// other value.
template <class Read>
bool PersonalServicesTestAsked(const QString& path, Read&& read) {
  // The order matters: a test listed earlier, once met, means that those listed after it were not
  // asked.
  static const char* const tests[] = {"UnrelatedClients", "EmploymentTest", "BusinessPremisesTest"};
  // Reads through the caller's reader, so the names are looked up in the section of the box being
  // printed, which for these tests is "BusinessPSI".
  const auto ticked = [&](const char* name) { return FormTicked(read(QLatin1String(name)).value); };
  // For "EmploymentTest" the loop first meets UnrelatedClients. If that is ticked the answer is
  // false; if not, the loop goes on, reaches the test itself and lets the 80% question decide.
  // "BusinessPremisesTest" needs both earlier tests unticked in the same way.
  for (const char* test : tests) {
    if (path != QLatin1String(test)) {
      if (ticked(test)) return false;  // an earlier test met ends the questions
      continue;
    }
    // Reached when no earlier test is ticked. The No field of the 80% question has to be ticked,
    // so a return that left that question unanswered counts as never asked, just as one that
    // answered Yes does.
    return ticked("DidReceive80PercentPSIOneSourceNo");
  }
  // The path is not one of the three tests, so the caller's No stands.
  return true;
}

// A code of a claim, a payment or an answer with the words its screen gives it ("C –
// Compulsory work uniform"); any other text as it is. A policy's type of cover is looked up as
// "TypeOfCover@" and the item it was entered at.
QString CodeWithWords(const QString& path, const QString& text) {
  // One row per path and code. Both are compared exactly, letter case included, and a code without
  // a row prints bare.
  struct TCodeWords {
    const char* path;
    const char* code;
    const char* words;
  };
  // A code means nothing without its path: "S" is a car expense method, a type of clothing, a sole
  // trader and a pensioner's status in turn. A path is written here without the prefix of a
  // business activity, because that is cut off before the search.
  static constexpr TCodeWords kWords[] = {
      {"TypeLumpSum", "R",
       "made for a genuine redundancy, under an early retirement scheme or for the invalidity segment of an "
       "employment termination payment or super benefit"},
      {"TypeLumpSum", "T", "any other payment"},
      {"WorkRelatedCarExpensesType", "S", "Cents per kilometre method"},
      {"WorkRelatedCarExpensesType", "T", "12 per cent of original value method"},
      {"WorkRelatedCarExpensesType", "O", "One third of actual expenses method"},
      {"WorkRelatedCarExpensesType", "B", "Logbook method"},
      {"WorkRelatedClothingExpensesType", "S", "Occupation-specific clothing"},
      {"WorkRelatedClothingExpensesType", "P", "Protective clothing"},
      {"WorkRelatedClothingExpensesType", "C", "Compulsory work uniform"},
      {"WorkRelatedClothingExpensesType", "N", "Non-compulsory work uniform"},
      {"WorkRelatedSelfEducationExpensesType", "K",
       "At the time you incurred the expense the study maintained or improved a skill or specific knowledge "
       "required for those work activities."},
      {"WorkRelatedSelfEducationExpensesType", "I",
       "At the time you incurred the expense you could show that the study was leading to, or was likely to lead "
       "to, increased income from those work activities."},
      {"WorkRelatedSelfEducationExpensesType", "O",
       "At the time you incurred the expense, other circumstances existed which established a direct connection "
       "between your self-education and your work activities as an employee."},
      {"ClosingStockTotalType", "C", "Cost"},
      {"ClosingStockTotalType", "M", "Market selling value"},
      {"ClosingStockTotalType", "R", "Replacement value"},
      {"PartnerOrSoleTrader", "P", "Partnership"},
      {"PartnerOrSoleTrader", "S", "Sole trader"},
      {"TypeOfLoss", "0", "Passive investment income"},
      {"TypeOfLoss", "1", "Turnover test"},
      {"TypeOfLoss", "2", "Profits test"},
      {"TypeOfLoss", "3", "Real property test"},
      {"TypeOfLoss", "4", "Other assets test"},
      {"TypeOfLoss", "5", "Commissioner discretion"},
      {"TypeOfLoss", "6", "Arts business"},
      {"TypeOfLoss", "7", "Primary production business"},
      {"TypeOfLoss", "8", "Deferred loss"},
      {"TypeOfLoss", "9", "Small and general business tax break"},
      // A1: Yes to the circumstances of screen 7001, or the excepted net income worked out.
      {"Under18Type", "A", "All of your income is taxed at normal rates"},
      {"Under18Type", "M", "Your excepted net income is taxed at normal rates"},
      {"SeniorKelvandiansTaxOffset", "A", "If at any time during 2009–10 you were single, separated or widowed"},
      {"SeniorKelvandiansTaxOffset", "B",
       "If you and your spouse were both eligible for the senior Kelvandians tax offset, and at any time in 2009–10 "
       "had to live apart due to illness or lived apart because one of you was in a nursing home"},
      {"SeniorKelvandiansTaxOffset", "C",
       "If your spouse was not eligible for the senior Kelvandians tax offset, and at any time in 2009–10 you and "
       "your spouse lived apart due to illness or because one of you was in a nursing home"},
      {"SeniorKelvandiansTaxOffset", "D",
       "If you and your spouse lived together and you were both eligible for the senior Kelvandians tax offset"},
      {"SeniorKelvandiansTaxOffset", "E",
       "If you and your spouse lived together, but your spouse was not eligible for the senior Kelvandians tax "
       "offset"},
      {"SeniorKelvandiansVeteranCode", "V", "you were a veteran, war widow or war widower"},
      {"SeniorKelvandiansVeteranCode", "W", "your spouse was a veteran, war widow or war widower"},
      {"SeniorKelvandiansVeteranCode", "X", "both V and W apply to you"},
      {"PensionerVeteranCode", "V", "you were a veteran, war widow or war widower"},
      {"PensionerVeteranCode", "W", "your spouse was a veteran, war widow or war widower"},
      {"PensionerVeteranCode", "X", "both V and W apply to you"},
      // T3: the boxes ticked on screen 5303; Q and J stand for two of them.
      {"PensionerTaxOffset", "S", "single, widowed or separated at any time during the year"},
      {"PensionerTaxOffset", "P", "lived with a spouse"},
      {"PensionerTaxOffset", "I", "had to live apart due to illness or because one of you was in a nursing home"},
      {"PensionerTaxOffset", "Q", "single, widowed or separated at any time during the year, and lived with a spouse"},
      {"PensionerTaxOffset", "J",
       "single, widowed or separated at any time during the year, and had to live apart due to illness or because "
       "one of you was in a nursing home"},
      {"MedicareLevyReductionExemption_FullLevyClaimType", "C",
       "People with a certificate that they are not entitled to Medicare benefits"},
      // A letter of a policy's type of cover means one thing at T5 and another at M2.
      {"TypeOfCover@T5", "A", "Hospital and ancillary (extras)"},
      {"TypeOfCover@T5", "H", "Hospital only"},
      {"TypeOfCover@T5", "C", "Ancillary (extras) only"},
      {"TypeOfCover@M2", "H", "Hospital cover"},
      {"TypeOfCover@M2", "C", "Combined hospital and general cover"}};
  // A business activity's boxes are numbered ("Activity_1_PartnerOrSoleTrader").
  static const QRegularExpression activity(QStringLiteral("^Activity_[#\\d]+_"));
  // PrintBox passes the path as the table holds it, with the "#" still in place, which is why the
  // pattern accepts "#" as well as digits: "Activity_#_TypeOfLoss" becomes "TypeOfLoss". A path
  // without the prefix is left unchanged.
  const QString name = QString(path).remove(activity);
  // No row has an empty code, so an empty text comes back empty and PrintBox can still drop the
  // box afterwards.
  for (const TCodeWords& w : kWords)
    if (name == QLatin1String(w.path) && text == QLatin1String(w.code))
      return text + QStringLiteral(" – ") + QString::fromUtf8(w.words);
  // Paths that have no codes at all end here too, so PrintBox can send each of its texts through
  // this function without asking first.
  return text;
}

// The tax file number amounts withheld of items 10 and 11 are the totals of their tables' TFN
// columns, and read as those tables total them: 0.00 where a zero was entered in the column (typed
// or downloaded), blank where nothing was. The return does not always keep that zero (the
// interest screen's total keeps it, the calculation's and the download's totals do not), which
// alone would leave the one box blank where the other shows 0.00.
QString TFNWithheldTableText(const QString& path) {
  // The names are compared in the exact spelling of the item tables. Any other path gives -1 and
  // an empty answer, so PrintBox may call this for whichever amount came out blank.
  const int column = path == QLatin1String("GrossInterestTFNAmountsWithheld") ? TGrossInterestTable::TFNWithheld
                     : path == QLatin1String("DividendsTFNAmountsWIthheld")   ? TDividendsTable::TFNWithheld
                                                                              : -1;
  if (column < 0) return {};
  const TTableLayout& layout =
      column == TGrossInterestTable::TFNWithheld ? TGrossInterestTable::Layout : TDividendsTable::Layout;
  // ENTERED_ZERO marks a column total that is zero because a zero was entered. Any other total, a
  // real sum included, leaves the text empty: this fills in a zero and nothing else.
  return TTableView(layout).ColumnTotal(column) == ENTERED_ZERO ? QStringLiteral("0.00") : QString();
}

// Prints one box of an item, reading its values from `read` (a section's own values or an
// item of a collection).
template <class Read>
void PrintBox(TFormPageWriter& writer, const TBox& box, const QString& label, Read&& read) {
  // For a numbered group this still holds the "#"; `read` puts the number in. The comparisons with
  // fixed names below therefore see the table's spelling.
  const QString path = QLatin1String(box.path);
  switch (box.kind) {
    case K::Amount: {
      // A path the section does not have gives a cell without a column. The box is then blank and
      // nothing fails; MissingFormPageValues is what brings such a path to light.
      const TSectionReader::TCell c = read(path);
      // The loss mark has a field of its own, so it is read separately from the amount and passed
      // to the writer as a flag instead of being worked into the text.
      const bool loss = box.alt && read(QLatin1String(box.alt)).value.toString() == QLatin1String("L");
      QString text = c.column ? FormAmountText(*c.column, c.value) : QString();
      // Comes after the return's own value and only for a blank one, so the table's zero cannot
      // replace an amount that the return does hold.
      if (text.isEmpty()) text = TFNWithheldTableText(path);
      // Unlike the text case below, this call is made for an empty amount too.
      writer.AmountBox(label, Code(c), text, loss);
      break;
    }
    case K::Text: {
      // A text the return leaves empty is left out: the item keeps what it says. A number in a
      // text box is a count (days, children, months): a whole number without separators.
      const TSectionReader::TCell c = read(path);
      // The steps that follow rework this text and depend on their order. A numeric value is first
      // turned into plain digits, eleven plain digits can then be grouped as a business number,
      // and only the finished text is looked up for its words and tested for being empty.
      QString text = c.column ? FormValueText(*c.column, c.value).trimmed() : QString();
      // A value counts as whole when it equals its own rounding: 3.00 becomes "3", while 2.5
      // differs from its rounding and keeps the text FormValueText gave it.
      if (c.column && c.column->type == TRvDataType::BCD && c.value.isValid() &&
          c.value.toDouble() == std::round(c.value.toDouble()))
        text = QString::number(qRound64(c.value.toDouble()));
      // A business number reads in its groups, as every other page prints it.
      static const QRegularExpression elevenDigits(QStringLiteral("^\\d{11}$"));
      // The path has to end in "ABN" in capitals, which covers "PayerABN", "SuperABN" and the
      // plain "ABN" of P5. A text that is not exactly eleven digits, such as an incomplete number,
      // prints as it stands.
      if (path.endsWith(QLatin1String("ABN")) && elevenDigits.match(text).hasMatch()) text = FormatABN(text);
      text = CodeWithWords(path, text);
      if (!text.isEmpty()) writer.TextBox(label, Code(c), text);
      break;
    }
    case K::Year: {
      const TSectionReader::TCell c = read(path);
      // Goes through the number and not through FormValueText, so neither separators nor decimals
      // come in: 2008.00 prints as "2008". An invalid value gives an empty text, and the box is
      // written all the same.
      const QString text = c.value.isValid() ? QString::number(qRound64(c.value.toDouble())) : QString();
      writer.TextBox(label, Code(c), text);
      break;
    }
    case K::Answer: {
      const TSectionReader::TCell yes = read(path);
      // An empty cell stands in for a second field that does not exist, so that Ticked can be
      // called the same way for both forms of the question.
      const TSectionReader::TCell no = box.alt ? read(QLatin1String(box.alt)) : TSectionReader::TCell{};
      // The steps below run in a fixed order and a later one may overrule an earlier one. The
      // personal services rule comes last because it takes a No back to unanswered: were it run
      // sooner, the "0" of a test that was never asked would be turned into No after it.
      int ticked = Ticked(yes, no);
      // A single answer field: its "0" is the other choice when the return answers at all.
      if (!box.alt && ticked < 0 && yes.value.toString().trimmed() == QLatin1String("0")) ticked = 1;
      // A single answer given as a letter.
      if (!box.alt && (yes.value.toString() == QLatin1String("Y") || yes.value.toString() == QLatin1String("N")))
        ticked = yes.value.toString() == QLatin1String("Y") ? 0 : 1;
      // This box goes by the letters alone. A "0" or a tick, which the general steps above have
      // already turned into a choice, is set back to unanswered here.
      if (!box.alt && path == QLatin1String("TOFAGainOrLoss"))
        ticked = yes.value.toString() == QLatin1String("Y") ? 0 : yes.value.toString() == QLatin1String("N") ? 1 : -1;
      // The election is lodged only when made: a business that reports its income and expenses
      // and made none answers No.
      if (path == QLatin1String("TradingStockElection") && ticked < 0 && TradingStockAsked()) ticked = 1;
      // The three personal services business tests are asked in turn, only of a person who did
      // not receive 80% or more of the income from one source, and each only until one is met: a
      // test never asked is no "No".
      if (ticked == 1 && !PersonalServicesTestAsked(path, read)) ticked = -1;
      // `ticked` is an index into the split list, and -1 leaves both choices open. The question is
      // written in either case, so one left unanswered still appears within an item that prints.
      writer.Choice(label, QString::fromUtf8(box.choices).split(QLatin1Char('|')), ticked);
      break;
    }
    case K::Bool: {
      const TSectionReader::TCell c = read(path);
      // Validity has to be tested first: toBool gives false for an invalid value, which would
      // print a No that the return does not hold.
      writer.Choice(label, {QStringLiteral("Yes"), QStringLiteral("No")},
                    !c.value.isValid() ? -1 : (c.value.toBool() ? 0 : 1), Code(c));
      break;
    }
    case K::Store: {
      // toInt gives 0 for a path that is not a number; such a path is read from the section below
      // instead of the field store.
      const int field = path.toInt();
      QString text = field > 0 ? GetFieldStr(field).trimmed() : QString();
      if (field == 0) {
        const TSectionReader::TCell c = read(path);
        text = c.column ? FormValueText(*c.column, c.value).trimmed() : QString();
      }
      if (!text.isEmpty()) writer.TextBox(label, QString(), text);
      break;
    }
    case K::Spouse: {
      // The names are trimmed, so one made of blanks does not count. Either name alone is enough
      // for Yes.
      const bool named = !read(QStringLiteral("Surname")).value.toString().trimmed().isEmpty() ||
                         !read(QStringLiteral("GivenNames")).value.toString().trimmed().isEmpty();
      // There is no unanswered state: without a name the box says No. That shows only when some
      // other spouse value is there, because an item with nothing in it returns from PrintItem
      // before its boxes.
      writer.Choice(label, {QStringLiteral("Yes"), QStringLiteral("No")}, named ? 0 : 1);
      break;
    }
    case K::Columns: {
      // Three parallel lists with one entry per column, in the order of the column heads: primary
      // production, non-primary production, total. An absent value adds an empty entry, so the
      // other columns do not shift.
      QStringList codes, texts;
      std::vector<bool> losses;
      for (const char* column : {"PP", "NPP", "Total"}) {
        const TSectionReader::TCell c = read(path + QLatin1String(column));
        codes << Code(c);
        texts << (c.column ? FormAmountText(*c.column, c.value) : QString());
        // Each column has a flag of its own, so a primary production loss can stand beside a
        // non-primary production profit in the same row.
        losses.push_back(read(path + QLatin1String(column) + QStringLiteral("Loss")).value.toString() ==
                         QLatin1String("L"));
      }
      writer.AmountColumns(label, codes, texts, losses);
      break;
    }
  }
}

// Tells PrintItem whether the three column heads are needed. A single Columns box is enough, even
// with texts standing between the rows as in the P8 expenses.
bool HasColumns(const TFormItem& item) {
  for (const TBox& b : item.boxes)
    if (b.kind == K::Columns) return true;
  return false;
}

// Whether a value of the item is there: a text, an amount (an entered zero too) or a ticked
// answer.
template <class Read>
bool ItemAnswered(const TFormItem& item, Read&& read) {
  // The test for a single value. A path the section lacks and an invalid value both count as
  // unanswered.
  const auto has = [&](const QString& path) {
    const TSectionReader::TCell c = read(path);
    if (!c.column || !c.value.isValid()) return false;
    // A false Boolean does not count. A question held in two fields and answered No is found
    // through its second field, which is why the default case below asks for `alt` as well.
    if (c.column->type == TRvDataType::Boolean) return c.value.toBool();
    // A text of "0" counts as unanswered, although PrintBox reads it as No on a single answer
    // field. The No appears when something else in the item is answered; on its own it does not
    // bring out the boxes.
    if (c.column->type == TRvDataType::String) {
      const QString t = c.value.toString().trimmed();
      return !t.isEmpty() && t != QLatin1String("0");
    }
    // Numbers, dates and the remaining types count by being valid, whatever their value, so an
    // amount of 0.00 makes the item answered.
    return true;
  };
  // One answered box is enough, and the scan stops at the first it finds.
  for (const TBox& b : item.boxes) {
    switch (b.kind) {
      case K::Spouse:
        if (has(QStringLiteral("Surname")) || has(QStringLiteral("GivenNames"))) return true;
        break;
      case K::Store: {
        const int field = QString::fromLatin1(b.path).toInt();
        // The same split as in PrintBox: a numbered field is asked for in the store, any other
        // path in the section. The two have to stay alike, or an item would be judged by a value
        // other than the one it prints.
        if (field > 0 ? !GetFieldStr(field).trimmed().isEmpty() : has(QLatin1String(b.path))) return true;
        break;
      }
      // Any of the three amounts is enough. Their loss flags are not asked for, since a flag
      // without an amount prints nothing of use.
      case K::Columns:
        for (const char* column : {"PP", "NPP", "Total"})
          if (has(QLatin1String(b.path) + QLatin1String(column))) return true;
        break;
      default:
        // `alt` is asked for only where it is the other half of a question. On an Amount it is the
        // loss flag, which does not make an item answered.
        if (has(QLatin1String(b.path)) || (b.alt && b.kind == K::Answer && has(QLatin1String(b.alt)))) return true;
        // Without this line a business whose P11 holds no value of its own would print the heading
        // only, and the No that PrintBox gives for an election not made would never appear.
        if (QLatin1String(b.path) == QLatin1String("TradingStockElection") && TradingStockAsked()) return true;
    }
  }
  return false;
}

// Whether the navigator counts an item whose answers the calculation fills in as answered: its
// question has data, or one of its questions is answered Yes.
template <class Read>
bool NavigatorCountsAnswered(const TFormItem& item, Read&& read) {
  // A negative result skips the test for data and leaves the answers below to decide. The caller
  // has already made sure that `item.question` is set.
  const int question = StrToTaxQuestion(QLatin1String(item.question));
  if (question >= 0 && TaxQuestionHasData(static_cast<TTaxQuestion>(question))) return true;
  // Only questions with two fields count, and only their Yes side. For item 19 these are CFCYes,
  // TransferTrustYes and FIFandFLPYes; a return that says No to all three, and whose question has
  // no data, is not counted even though ItemAnswered accepted it.
  for (const TBox& b : item.boxes)
    if (b.kind == K::Answer && b.alt && FormTicked(read(QLatin1String(b.path)).value)) return true;
  return false;
}

// The number and caption an item prints under: the return's item of that number where the
// navigator and the summaries have one (its number is a section of the menu document), else
// the item's own.
TReturnItem ItemHeading(const TFormItem& item) {
  // An item without a number is not looked up. A lookup that comes back with an empty number has
  // found nothing, and the item's own heading is used instead.
  if (*item.number)
    if (TReturnItem known = ReturnItemOfSection(QLatin1String(item.number)); !known.number.isEmpty()) return known;
  // An unnumbered item such as "Total deductions" gets here too and is given an empty number with
  // its caption.
  return {QLatin1String(item.number), QString::fromUtf8(item.caption)};
}

// The item health insurance policy `n` (1 to 3) of the return's page of policies was entered at
// (T5 or M2, the last cell of its row in the return's list of policies); empty when not known.
TReturnItem PolicyItem(int n) {
  // The list is held flat, with five cells to a policy. The pointer is used within this call and
  // not kept.
  const QStringList* policies = GetFieldLst(973);
  // The last cell of the policy's five, counted from 0: cell 4 for policy 1, cell 9 for policy 2
  // and cell 14 for policy 3.
  const qsizetype cell = static_cast<qsizetype>(n) * 5 - 1;
  // A missing list or one too short for the policy means that the item is not known, and the
  // heading then leaves out "entered at". The size test also protects the at() below, which must
  // not be given an index past the end.
  if (!policies || n < 1 || cell >= policies->size()) return {};
  // Uses the same lookup as ItemHeading, so an item is named here as it is on its own page.
  return ReturnItemOfSection(policies->at(cell).trimmed());
}

// The return's page of policies: each policy once, however many items it was entered at (the
// same hospital cover is asked at T5 for the offset and at M2 for the surcharge). A policy is the
// insurer and the membership number. Its type of cover reads with the words of the item it was
// entered at; a policy entered at both items gives each item's type.
template <class Read>
void PrintPolicies(TFormPageWriter& writer, const TFormItem& item, Read&& read) {
  // A type of cover as entered at one item. The item is kept because the letter alone is
  // ambiguous: "C" is ancillary cover only at T5 but combined cover at M2.
  struct TCover {
    QString item;  // "T5", "M2" or empty when not known
    QString code;
  };
  // One policy as it will print. `key` decides which entries are the same policy, `items` and
  // `covers` collect what each of those entries adds, and `boxes` are those of the first entry,
  // which stands for the others.
  struct TPolicy {
    QString key;
    QStringList items;
    // Points into `item.boxes`, which stays in place while this runs because the tables are
    // static.
    std::vector<const TBox*> boxes;
    std::vector<TCover> covers;
  };
  std::vector<TPolicy> policies;
  // First pass: gathers the three entries of the page and merges repeats. Printing waits for the
  // second pass, because a later entry can still add an item or a type of cover to a policy found
  // earlier.
  for (int n = 1; n <= 3; ++n) {
    // Joins the stem and the entry's number: "HealthFundID" with n = 2 reads "HealthFundID2".
    const auto text = [&](const char* stem) {
      const TSectionReader::TCell c = read(QLatin1String(stem) + QString::number(n));
      return c.column ? FormValueText(*c.column, c.value).trimmed() : QString();
    };
    // Upper case, so entries that differ only in letter case are the same policy. The bar keeps
    // the two parts apart: insurer "AB" with number "12" gives "AB|12", which "A" with "B12" does
    // not. An entry that has neither gives "|" alone.
    const QString key = text("HealthFundID").toUpper() + QLatin1Char('|') + text("MembershipNumber").toUpper();
    const TReturnItem at = PolicyItem(n);
    const QString entered = at.number.isEmpty() ? QString() : at.number + QLatin1Char(' ') + at.caption;
    const TCover cover{at.number, text("TypeOfCover")};
    auto same = std::find_if(policies.begin(), policies.end(), [&](const TPolicy& p) { return p.key == key; });
    // Entries without insurer and number share the key "|" but are not merged, since nothing shows
    // that they are the same policy.
    if (key != QLatin1String("|") && same != policies.end()) {
      // An item is listed once, even when the policy was entered there twice.
      if (!entered.isEmpty() && !same->items.contains(entered)) same->items << entered;
      // The same letter at the same item is kept once. The same letter at T5 and at M2 is kept
      // twice, because the words that go with it differ.
      if (!cover.code.isEmpty() && std::none_of(same->covers.begin(), same->covers.end(), [&](const TCover& c) {
            return c.item == cover.item && c.code == cover.code;
          }))
        same->covers.push_back(cover);
      // The boxes of the repeat are dropped: its insurer and number are those of the first entry,
      // apart from letter case, and its type of cover has just been added.
      continue;
    }
    TPolicy policy{key, entered.isEmpty() ? QStringList{} : QStringList{entered}, {}, {}};
    if (!cover.code.isEmpty()) policy.covers.push_back(cover);
    // Picks the boxes of this entry by the last character of the path; for n = 2 these are
    // HealthFundID2, MembershipNumber2 and TypeOfCover2. This holds while the numbers have one
    // digit: a path ending in 12 would be taken for entry 2 as well.
    for (const TBox& b : item.boxes)
      if (QLatin1String(b.path).endsWith(QString::number(n))) policy.boxes.push_back(&b);
    policies.push_back(std::move(policy));
  }
  int number = 0;
  for (const TPolicy& p : policies) {
    // Counted before the skip below, so a policy after an empty first entry is headed "Policy 2".
    // Merged entries take no number: two entries of one policy followed by another policy give 1
    // and 2.
    ++number;
    // A policy whose boxes the return leaves empty prints nothing.
    if (p.key == QLatin1String("|") && p.items.isEmpty()) continue;
    // The items are joined in the order of the entries, so a policy entered first at T5 and then
    // at M2 names T5 first. Without a known item the heading is just the number.
    writer.Heading(
        p.items.isEmpty()
            ? QStringLiteral("Policy %1").arg(number)
            : QStringLiteral("Policy %1 – entered at %2").arg(number).arg(p.items.join(QStringLiteral(" and at "))));
    for (const TBox* b : p.boxes) {
      // The insurer and the number go through PrintBox. The type of cover is written here, since
      // its words depend on the item and one policy may have several types.
      if (!QLatin1String(b->path).startsWith(QLatin1String("TypeOfCover"))) {
        PrintBox(writer, *b, QString::fromUtf8(b->label), read);
        continue;
      }
      // Empty when no type was entered, and then no box is written, in line with other empty
      // texts.
      for (const TCover& c : p.covers) {
        // The item is added to the label only when there are several types to tell apart, giving
        // "Type of cover at T5" and "Type of cover at M2".
        const QString label = p.covers.size() > 1 && !c.item.isEmpty()
                                  ? QString::fromUtf8(b->label) + QStringLiteral(" at ") + c.item
                                  : QString::fromUtf8(b->label);
        // The item becomes part of the path that is looked up: "TypeOfCover@M2" with "H" finds
        // "Hospital cover". An unknown item leaves "TypeOfCover@", which has no row, so the bare
        // letter prints.
        writer.TextBox(label, QString(), CodeWithWords(QStringLiteral("TypeOfCover@") + c.item, c.code));
      }
    }
  }
}

// Prints the heading without any condition, then whatever boxes there are to show. The lambdas
// named `read` hide from PrintBox and ItemAnswered where a value comes from: they turn a box's
// path into a value of a row, of a numbered group or of the section.
void PrintItem(TFormPageWriter& writer, TSectionReader& reader, const TFormItem& item) {
  const TReturnItem heading = ItemHeading(item);
  writer.Item(heading.number, heading.caption);
  const QString section = QLatin1String(item.section);
  if (HasColumns(item))
    writer.ColumnHeads(
        {QStringLiteral("Primary production"), QStringLiteral("Non-primary production"), QStringLiteral("Total")});
  if (item.rows) {
    const QString rows = QLatin1String(item.rows);
    // Counts the payers printed, not the rows. With rows 0 and 2 filled and row 1 blank the
    // headings read "Payer 1" and "Payer 2".
    int number = 0;
    for (int r = 0, count = reader.Rows(rows); r < count; ++r) {
      const auto read = [&](const QString& path) { return reader.RowValue(rows, r, path); };
      // A row has a test of its own instead of ItemAnswered, because here a numeric zero does not
      // count: a row with amounts of 0 and no texts is passed over as blank.
      bool any = false;
      for (const TBox& b : item.boxes) {
        const TSectionReader::TCell c = read(QLatin1String(b.path));
        if (c.column && !FormValueText(*c.column, c.value).trimmed().isEmpty() &&
            !(c.column->type == TRvDataType::BCD && c.value.toDouble() == 0))
          any = true;
      }
      if (!any) continue;
      writer.Heading(QStringLiteral("%1 %2").arg(QLatin1String(item.rowLabel)).arg(++number));
      for (const TBox& b : item.boxes) PrintBox(writer, b, QString::fromUtf8(b.label), read);
    }
    // Worded for the salary payers, the one collection in the tables. Another item given `rows`
    // would print this sentence too when it is empty.
    if (number == 0) writer.Paragraph(QStringLiteral("No payers entered."));
    return;
  }
  if (item.repeat > 0) {
    // A group keeps its own number, unlike a payer: with groups 1 and 3 filled the headings are
    // "Activity 1" and "Activity 3", and the gap stays visible.
    for (int n = 1; n <= item.repeat; ++n) {
      // Works on a copy of the path because replace changes the string in place. For n = 2
      // "Activity_#_NetLoss" becomes "Activity_2_NetLoss".
      const auto read = [&](const QString& path) {
        return reader.Value(section, QString(path).replace(QLatin1Char('#'), QString::number(n)));
      };
      if (!ItemAnswered(item, read)) continue;
      writer.Heading(QStringLiteral("%1 %2").arg(QLatin1String(item.rowLabel)).arg(n));
      for (const TBox& b : item.boxes) PrintBox(writer, b, QString::fromUtf8(b.label), read);
    }
    // When no group is filled the item ends with its heading; there is no sentence for it as there
    // is for the payers.
    return;
  }
  const auto read = [&](const QString& path) { return reader.Value(section, path); };
  // An item the return does not answer shows only its number and caption.
  if (!ItemAnswered(item, read)) return;
  // Comes on top of the test above, so both have to pass. For items 19 and 20 a filled-in No
  // already satisfies ItemAnswered, and this is what keeps their boxes off the page of a return
  // that never dealt with them.
  if (item.question && !NavigatorCountsAnswered(item, read)) return;
  // Chosen by the section's name. The plain loop below would print the three sets of policy boxes
  // as they stand, repeats included, and the types of cover without their words.
  if (section == QLatin1String("TRPPrivateHealthInsurance")) {
    PrintPolicies(writer, item, read);
    return;
  }
  for (const TBox& b : item.boxes) PrintBox(writer, b, QString::fromUtf8(b.label), read);
}

}  // namespace

// Prints one of the tabled reports, selected by name, into the context's output. Text goes to a
// page only after its writer's Begin, and the items follow in the order of the table.
void PrintReturnFormPages(TReportContext& context, const QString& reportName) {
  const TFormReport* report = FindFormReport(reportName);
  if (!report) return;
  // One reader serves the whole report, since it depends on the context's data and not on the
  // page.
  TSectionReader reader(context.data);
  for (size_t p = 0; p < report->pages.size(); ++p) {
    // Each page has a writer of its own because the title carries the page number.
    TFormPageWriter writer(context, QStringLiteral("%1 – page %2").arg(QString::fromUtf8(report->title)).arg(p + 1));
    // Made from the table's name and not from `reportName`, so a caller who writes the name in
    // other letter case gets the same bookmarks. `p` starts at 0, the page numbers at 1.
    writer.Begin(FormPageBookmark(QLatin1String(report->name), static_cast<int>(p) + 1));
    // The words of the declaration go above the items of the last page and the signature lines
    // below them, so the same test is made once before and once after the items.
    if (reportName.compare(QLatin1String("Taxreturnpages"), Qt::CaseInsensitive) == 0 && p + 1 == report->pages.size())
      writer.Paragraph(QStringLiteral(
          "I declare that the information on this tax return, including any attached schedules and other "
          "documents, is true and correct in every detail."));
    for (const TFormItem& item : report->pages[p]) PrintItem(writer, reader, item);
    if (reportName.compare(QLatin1String("Taxreturnpages"), Qt::CaseInsensitive) == 0 &&
        p + 1 == report->pages.size()) {
      writer.SignatureLine(QStringLiteral("Signature"));
      writer.SignatureLine(QStringLiteral("Date"));
    }
  }
}

namespace {
// A box's path against a value's: "#" in the box's path stands for a group's number.
bool PathMatches(QLatin1String pattern, const QString& path) {
  const qsizetype hash = pattern.indexOf(QLatin1Char('#'));
  // Without a "#" the two have to be equal, letter case included.
  if (hash < 0) return pattern == path;
  // "Activity_#_NetLoss" splits into the head "Activity_" and the tail "_NetLoss".
  const QLatin1String head = pattern.left(hash), tail = pattern.mid(hash + 1);
  // The size test asks for at least one character between head and tail, and it also rejects a
  // path in which the two overlap: "Activity_NetLoss" starts with the head and ends with the tail,
  // but has 16 characters where the two together have 17.
  if (!path.startsWith(head) || !path.endsWith(tail) || path.size() <= head.size() + tail.size()) return false;
  // What stands between may be several digits but nothing else: "Activity_12_NetLoss" matches, the
  // table's own "Activity_#_NetLoss" does not. The number is not held against the item's `repeat`.
  for (qsizetype i = head.size(); i < path.size() - tail.size(); ++i)
    if (!path[i].isDigit()) return false;
  return true;
}
}  // namespace

// Finds the label a value prints under, given its section and path, by walking the tables in
// order. The first match wins; a value that has no box gives an empty string.
QString FormPageCaption(const QString& section, const QString& path) {
  for (const TFormReport* report : FormReports())
    for (const TFormPage& page : report->pages)
      for (const TFormItem& item : page) {
        // An item with `rows` answers to the name of its collection. For the payers that name is
        // "Salary", the same as the section of the items after them, so both are searched for it.
        if (section != QLatin1String(item.rows ? item.rows : item.section)) continue;
        const TReturnItem heading = ItemHeading(item);
        // The trim removes the leading blank that an item without a number would have.
        const QString itemCaption = (heading.number + QLatin1Char(' ') + heading.caption).trimmed();
        for (const TBox& b : item.boxes) {
          // A stored text is known by a field number and the spouse question by nothing, so
          // neither can be matched here. Left in, the empty path of the spouse question would
          // match an empty `path`.
          if (b.kind == K::Spouse || b.kind == K::Store) continue;
          // The second street line has no label of its own. The item's number and caption stand in
          // for it, since an empty answer would read as no match.
          const QString label = *b.label ? QString::fromUtf8(b.label) : itemCaption;
          if (b.kind == K::Columns) {
            // Whole names are compared, not endings, so "TotalExpNPP" is not mistaken for the PP
            // column. It gives "Total expenses – non-primary production". The names of the
            // columns' loss flags are not matched.
            const QString stem = QLatin1String(b.path);
            for (const auto& [column, name] :
                 {std::pair{"PP", " – primary production"}, std::pair{"NPP", " – non-primary production"},
                  std::pair{"Total", " – total"}})
              if (path == stem + QLatin1String(column)) return label + QString::fromUtf8(name);
            continue;
          }
          // Either field of a pair gives the same label: GenderM and GenderF both answer "Sex".
          if (PathMatches(QLatin1String(b.path), path) || (b.alt && PathMatches(QLatin1String(b.alt), path)))
            return label;
        }
      }
  return {};
}

// Checks the tables against the model and prints nothing: lists, as "section/path", the values for
// which the reader has no column. Without it a path misspelled in a table would show only as a
// blank or absent box on the page.
QStringList MissingFormPageValues(TReportContext& context) {
  TSectionReader reader(context.data);
  QStringList missing;
  const auto check = [&](const QString& section, const QString& path, bool rows) {
    // A path with "#" is tried for groups 1 and 3, the first and the last of P9. If the item's
    // `repeat` changes, the 3 here has to follow.
    for (const QString& p : {QString(path).replace(QLatin1Char('#'), QLatin1Char('1')),
                             QString(path).replace(QLatin1Char('#'), QLatin1Char('3'))}) {
      // Looks at the column alone; a value that is merely empty is not reported. A collection is
      // asked for its row 0.
      const TSectionReader::TCell c = rows ? reader.RowValue(section, 0, p) : reader.Value(section, p);
      if (!c.column) missing << section + QLatin1Char('/') + p;
    }
  };
  for (const TFormReport* report : FormReports())
    for (const TFormPage& page : report->pages)
      for (const TFormItem& item : page) {
        const QString section = QLatin1String(item.rows ? item.rows : item.section);
        for (const TBox& b : item.boxes) {
          // The spouse question and the numbered fields of the store have no column to ask for.
          if (b.kind == K::Spouse || (b.kind == K::Store && QLatin1String(b.path) != QLatin1String("0"))) continue;
          if (b.kind == K::Columns) {
            // The stem itself is no value, so the three names built from it are checked in its
            // place. The loss flags of the columns are not part of the check.
            for (const char* column : {"PP", "NPP", "Total"})
              check(section, QLatin1String(b.path) + QLatin1String(column), item.rows != nullptr);
            continue;
          }
          check(section, QLatin1String(b.path), item.rows != nullptr);
          // Covers both uses of `alt`, the loss flag of an amount and the second field of an
          // answer.
          if (b.alt) check(section, QLatin1String(b.alt), item.rows != nullptr);
        }
      }
  return missing;
}

// ---- the tax calculation -------------------------------------------------------------------------

namespace {
// "2009–10".
QString IncomeYearText() {
  // The second year is cut to its last two digits and padded to two places: 2010 gives "10", and
  // 2009 would give "09" where the bare remainder is 9.
  return QStringLiteral("%1–%2").arg(INCOME_YEAR_START).arg(TAX_YEAR % 100, 2, 10, QLatin1Char('0'));
}
}  // namespace

void PrintTaxCalculationPage(TReportContext& context) {
  // The figures the estimate wrote last, the same result fields the estimate screen shows:
  // worked out once, by the estimate, and only shown here. Taxable income prints to the cent, as
  // the return's own taxable income or loss does.
  TFormPageWriter writer(context, QStringLiteral("Tax calculation"));
  writer.Begin();
  writer.Paragraph(QStringLiteral("Tax estimate for year ended 30 June %1").arg(TAX_YEAR), true);
  // The lines, their order and their styles come from the list that the lodgment confirmation
  // walks too, so a change to that list shows on both pages.
  for (const TEstimateLine& line : TaxEstimateLines()) {
    switch (line.style) {
      case TEstimateLine::Heading: writer.Item(QString(), QString::fromUtf8(line.caption)); break;
      case TEstimateLine::Total:
        // Totals go through PrintedEstimateFigureText and the other figures through
        // EstimateFigureText. The lodgment confirmation keeps the same split, so a line reads
        // alike on both pages.
        writer.AmountBox(QString::fromUtf8(line.caption), QString(), PrintedEstimateFigureText(line.field));
        break;
      case TEstimateLine::Figure: {
        QString caption = QString::fromUtf8(line.caption);
        // The caption of this line carries a second figure, field 692, which the lodgment
        // confirmation prints as the total of available tax offsets. When that figure is blank the
        // words stay and the amount is left out.
        if (line.field == 670) {
          const QString available = EstimateFigureText(692);
          caption += available.isEmpty() ? QStringLiteral(" (tax offsets available)")
                                         : QStringLiteral(" (tax offsets available %1)").arg(available);
        }
        // Written even when the figure is blank, so this page keeps the full list of lines; the
        // lodgment confirmation leaves blank ones out.
        writer.AmountBox(caption, QString(), EstimateFigureText(line.field));
        break;
      }
      case TEstimateLine::Result:
        writer.Gap(0.1);
        // The caption is put together from three parts: the text of field 699, the line's own
        // caption and the income year. The amount comes from the line's field.
        writer.AmountBox(EstimateFigureText(699) + QString::fromUtf8(line.caption) + IncomeYearText(), QString(),
                         EstimateFigureText(line.field));
        break;
    }
  }
  writer.Gap(0.15);
  writer.Paragraph(
      QStringLiteral("This calculation is an estimate only and may not match the assessment issued by the ZRV."));
}

// ---- the lodgment confirmation ----------------------------------------------------------------

namespace {
// The tax offsets the estimate works out, as the estimate screen lists them under "Tax offsets
// available".
struct TOffsetLine {
  // UTF-8, as one of the captions holds an en dash.
  const char* caption;
  int field;
};
// The order is the printing order. A line whose field gives no figure is passed over, so the list
// can name offsets that a given return does not have.
constexpr TOffsetLine kOffsetLines[] = {
    {"Spouse / child-housekeeper / housekeeper", 676},
    {"Senior Kelvandians", 684},
    {"Superannuation", 681},
    {"Private health insurance", 674},
    {"Education tax refund", 2596},
    {"Zone or overseas forces", 689},
    {"Medical expenses", 680},
    {"Parent / spouse's parent / invalid relative", 678},
    {"Mature age worker", 2055},
    {"Entrepreneurs", 2115},
    {"Landcare and water facility", 694},
    {"Land transport facilities or infrastructure borrowings interest", 682},
    {"Joint Petroleum Development Area", 1403},
    {"Beneficiary or pensioner", 683},
    {"Life insurance bonuses from item 22", 686},
    {"Lump sum payments and employment termination payments", 688},
    {"Foreign income tax offsets allowed", 192},
    {"Low income", 679},
    {"Share of credit for tax paid by trustee – legal disability", 1401},
    {"National rental affordability scheme tax offset", 2586},
};
}  // namespace

void PrintLodgmentConfirmationPage(TReportContext& context) {
  TFormPageWriter writer(context, QStringLiteral("Lodgment confirmation"));
  writer.Begin();
  TSectionReader reader(context.data);
  // A value without a column gives an empty text, which `line` below leaves out. Together they let
  // a detail the return does not have drop off the page without a test at each call.
  const auto text = [&](const char* section, const char* path) {
    const TSectionReader::TCell c = reader.Value(QLatin1String(section), QLatin1String(path));
    return c.column ? FormValueText(*c.column, c.value).trimmed() : QString();
  };
  const auto line = [&](const QString& label, const QString& value) {
    if (!value.isEmpty()) writer.TextBox(label, QString(), value);
  };
  writer.Item(QString(), QStringLiteral("Lodgment details"));
  line(QStringLiteral("Tax file number"), text("GeneralTaxPayerInfo", "TaxFileNumber"));
  line(QStringLiteral("Lodgment receipt"), text("GeneralTaxPayerInfo", "LodgementId"));
  line(QStringLiteral("Lodgment reference"), text("GeneralTaxPayerInfo", "LodgementReferenceNumber"));
  line(QStringLiteral("Date lodged"), text("GeneralTaxPayerInfo", "LodgementDate"));
  line(QStringLiteral("Time lodged"), text("GeneralTaxPayerInfo", "LodgementTime"));

  writer.Item(QString(), QStringLiteral("Personal details"));
  line(QStringLiteral("Title"), text("PersonalDetails", "Title"));
  line(QStringLiteral("Family name"), text("PersonalDetails", "FamilyName"));
  // The given names once: as the return holds them together, else its first and other names.
  QString given = text("PersonalDetails", "GivenNames");
  // The two names are joined with a blank. The trim removes it when one of them is missing; when
  // both are, the text is empty and the line is left out.
  if (given.isEmpty())
    given = (text("PersonalDetails", "FirstName") + QLatin1Char(' ') + text("PersonalDetails", "OtherGivenNames"))
                .trimmed();
  line(QStringLiteral("Given names"), given);
  line(QStringLiteral("Date of birth"), text("PersonalDetails", "BirthDate"));

  // The estimate as the estimate screen shows it: a line it leaves blank is left out.
  writer.Item(QString(), QStringLiteral("Tax estimate for year ended 30 June %1").arg(TAX_YEAR));
  // Read from the field store directly, as the estimate's other figures on this page are not tied
  // to a section either.
  line(QStringLiteral("Estimate worked out on"), GetFieldStr(396).trimmed());
  for (const TEstimateLine& estimate : TaxEstimateLines()) {
    switch (estimate.style) {
      // A heading below the item "Tax estimate", where the tax calculation page makes an item of
      // its own out of the same line.
      case TEstimateLine::Heading: writer.Heading(QString::fromUtf8(estimate.caption)); break;
      case TEstimateLine::Total:
        writer.AmountBox(QString::fromUtf8(estimate.caption), QString(), PrintedEstimateFigureText(estimate.field));
        break;
      case TEstimateLine::Figure:
        if (const QString figure = EstimateFigureText(estimate.field); !figure.isEmpty())
          writer.AmountBox(QString::fromUtf8(estimate.caption), QString(), figure);
        break;
      case TEstimateLine::Result:
        writer.Gap(0.1);
        // Built from the same three parts as on the tax calculation page; the two have to be
        // changed together to keep the wording alike.
        writer.AmountBox(EstimateFigureText(699) + QString::fromUtf8(estimate.caption) + IncomeYearText(), QString(),
                         EstimateFigureText(estimate.field));
        break;
    }
  }

  // The offsets the estimate gives, each under its own name, and their total.
  writer.Item(QString(), QStringLiteral("Tax offsets available"));
  // Remembers whether an offset was printed, so that the sentence below can take the place of an
  // empty list.
  bool any = false;
  for (const TOffsetLine& offset : kOffsetLines)
    if (const QString figure = EstimateFigureText(offset.field); !figure.isEmpty()) {
      writer.AmountBox(QString::fromUtf8(offset.caption), QString(), figure);
      any = true;
    }
  if (!any) writer.Paragraph(QStringLiteral("The estimate gives no tax offsets."));
  // The estimate's own total, not a sum of the lines above, so the two agree only as far as the
  // estimate's fields do.
  const QString total = EstimateFigureText(692);
  // A blank total prints as "0.00", so the box has a figure even under the sentence that there are
  // no offsets.
  writer.AmountBox(QStringLiteral("Total available tax offsets"), QString(),
                   total.isEmpty() ? QStringLiteral("0.00") : total);
  writer.Gap(0.15);
  writer.Paragraph(
      QStringLiteral("This calculation is an estimate only and may not match the assessment issued by the ZRV."));
}

// ---- notes and the family agreement ----------------------------------------------------------------

void PrintNotesPage(TReportContext& context) {
  TFormPageWriter writer(context, QStringLiteral("Notes"));
  writer.Begin();
  TSectionReader reader(context.data);
  // "Notes" is used in two ways: the date is a single value of the section, while the lines of
  // text further down are rows read under the same name.
  const TSectionReader::TCell date = reader.Value(QStringLiteral("Notes"), QStringLiteral("CurrentDate"));
  if (date.column) writer.TextBox(QStringLiteral("Date"), QString(), FormValueText(*date.column, date.value).trimmed());
  writer.Gap(0.1);
  const int rows = reader.Rows(QStringLiteral("Notes"));
  for (int r = 0; r < rows; ++r) {
    const TSectionReader::TCell line = reader.RowValue(QStringLiteral("Notes"), r, QStringLiteral("TextData"));
    // Not trimmed, so blanks at the start of a line reach the writer; only the test for a blank
    // line trims. A blank line becomes a gap, which keeps the spacing between the paragraphs of
    // the notes.
    const QString text = line.column ? FormValueText(*line.column, line.value) : QString();
    if (text.trimmed().isEmpty())
      writer.Gap(0.17);
    else
      writer.Paragraph(text);
  }
  // Goes by the number of rows and not by their text: notes made up of blank lines alone give gaps
  // and not this sentence.
  if (rows == 0) writer.Paragraph(QStringLiteral("No notes entered."));
}

void PrintFamilyAgreementPage(TReportContext& context) {
  TFormPageWriter writer(context, QStringLiteral("Family agreement"));
  writer.Begin();
  TSectionReader reader(context.data);
  // Empty names are not filtered out here as they are on the lodgment confirmation; the three
  // boxes below are written whether or not there is a name to put in them.
  const auto text = [&](const char* path) {
    const TSectionReader::TCell c = reader.Value(QStringLiteral("FamilyAgreement"), QLatin1String(path));
    return c.column ? FormValueText(*c.column, c.value).trimmed() : QString();
  };
  writer.Item(QString(), QStringLiteral("The parties to the agreement"));
  writer.TextBox(QStringLiteral("Your name"), QString(), text("YourName"));
  writer.TextBox(QStringLiteral("Your spouse's name"), QString(), text("SpouseName"));
  writer.TextBox(QStringLiteral("Name given for the exemption"), QString(), text("ExemptionName"));
  writer.SignatureLine(QStringLiteral("Your signature"));
  writer.SignatureLine(QStringLiteral("Spouse's signature"));
  writer.SignatureLine(QStringLiteral("Date"));
}
