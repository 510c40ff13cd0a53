#pragma once
// The tables of the return that the grid configuration does not describe (or describes with
// another row length than the screen that edits them): for each, the list field, the number of
// cells a row and the columns by name. Screens, calculations and tests use these names; the
// tables of the grid configuration are read with TTableView(TGridId). Columns that nothing reads
// are left unnamed.
//
//   const TTableView salary(TSalaryTable::Layout);
//   salary.Units(row, TSalaryTable::Gross)

#include "TableView.h"

// 404: salary and wage payment summaries (items 1 and 3, screen 504).
struct TSalaryTable {
  static constexpr TTableLayout Layout{404, 12};
  enum Column : int {
    PayerABN,
    PayerName,
    Gross,
    LumpSumA,
    LumpSumAType,  // "R" or "T"
    LumpSumB,
    TaxWithheld,
    NotUsed,
    Downloaded,  // "Y" downloaded, "N" typed
    Source,      // the row's import type code
    ID,
    SelectToDelete,
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};

// 405: allowances, earnings, tips and director's fees (item 2, screen 602).
struct TAllowancesTable {
  static constexpr TTableLayout Layout{405, 7};
  enum Column : int { Description, Gross, TaxWithheld, Downloaded, Source, ID, SelectToDelete, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 401: government allowances (item 5, screen 802). The grid configuration (Y5Grid) lists the 8
// data columns; the list field holds 9 cells a row, the "Select to delete" cell included, as the
// screen stores its table and the download writes it.
struct TGovernmentAllowancesTable {
  static constexpr TTableLayout Layout{401, 9};
  enum Column : int {
    Description,
    Gross,
    TaxWithheld,
    Downloaded,  // "Y" downloaded, "N" typed
    Source,      // the row's import type code
    PAYG,        // "PAYG" on the rows of a CDEP payment
    Index,       // the key of a downloaded record ("CL" or "PAYG" and a number)
    ID,          // the number of a typed row
    SelectToDelete,
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};

// 402: government pensions (item 6, screen 902). The grid configuration (Y6Grid) lists the 6 data
// columns; the list field holds 7 cells a row, the "Select to delete" cell included.
struct TGovernmentPensionsTable {
  static constexpr TTableLayout Layout{402, 7};
  enum Column : int { Description, Gross, TaxWithheld, Downloaded, Source, Index, SelectToDelete, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 2367 and 2368: the reasons for downloaded records of items 5 and 6 that the user changed or
// deleted (screens 804 and 903): the downloaded texts, the reason and the record's key.
struct TChangedPaymentReasonsTable {
  static constexpr TTableLayout Item5{2367, 6};
  static constexpr TTableLayout Item6{2368, 6};
  enum Column : int { Description, Gross, TaxWithheld, Reason, FurtherInformation, Index, ColumnCount };
  static_assert(ColumnCount == Item5.width && ColumnCount == Item6.width);
};

// 102: attributed personal services income.
struct TAttributedPSITable {
  static constexpr TTableLayout Layout{102, 8};
  enum Column : int { PayerABN, PayerName, Income, TaxWithheld, Downloaded, Source, ID, SelectToDelete, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 466: personal services income of the business schedule.
struct TPSIBusinessTable {
  static constexpr TTableLayout Layout{466, 5};
  enum Column : int { PayerABN = 0, PayerName = 1, PaymentType = 2, Income = 3, TaxWithheld = 4 };
};

// 592: business payment summaries.
struct TBusinessPaymentsTable {
  static constexpr TTableLayout Layout{592, 7};
  enum Column : int {
    PayerABN = 0,
    PayerName = 1,
    PaymentType = 2,
    PPGross = 3,
    NPPGross = 4,
    Income = 5,
    TaxWithheld = 6
  };
};

// 2712: reportable employer super contributions (IT2, screen 3122).
struct TEmployerSuperTable {
  static constexpr TTableLayout Layout{2712, 7};
  enum Column : int {
    PayerName,
    Amount,
    Downloaded,
    Source,
    ID,
    SelectToDelete,
    PreFillClass,  // the part of the download that wrote the row
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};

// 2713: tax-free government pensions (IT3, screen 3132).
struct TTaxFreePensionsTable {
  static constexpr TTableLayout Layout{2713, 5};
  enum Column : int { Description, Amount, Downloaded, Source, ID, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 2715: child support paid (IT7, screen 3172).
struct TChildSupportTable {
  static constexpr TTableLayout Layout{2715, 5};
  enum Column : int { Description, Amount, Downloaded, Sorting /* the row's import type code */, ID, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 447: lump sums in arrears.
struct TLumpSumsInArrearsTable {
  static constexpr TTableLayout Layout{447, 7};
  enum Column : int { Description, Amount, TaxWithheld, Downloaded, Source, ID, SelectToDelete, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 448: other category 1 income.
struct TOtherCategory1Table {
  static constexpr TTableLayout Layout{448, 3};
  enum Column : int { Description, Amount, Title3, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 846: further lump sums in arrears.
struct TFurtherLumpSumsTable {
  static constexpr TTableLayout Layout{846, 4};
  enum Column : int { Amount = 1, TaxWithheld = 2 };
};

// 847: other category 2 income.
struct TOtherCategory2Table {
  static constexpr TTableLayout Layout{847, 5};
  enum Column : int { Description, IncomeType, Amount, Downloaded, Source, ColumnCount };  // type "A", "O" or "S"
  static_assert(ColumnCount == Layout.width);
};

// 429: bonuses from life insurance companies and friendly societies (item 22, screen 2502).
struct TLifeInsuranceBonusesTable {
  static constexpr TTableLayout Layout{429, 3};
  enum Column : int { Description, Amount, FriendlySociety, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 462: other deductions.
struct TOtherDeductionsTable {
  static constexpr TTableLayout Layout{462, 3};
  enum Column : int { Description, ExpenseType, Amount, ColumnCount };  // type "D", "I", "P" or "S"
  static_assert(ColumnCount == Layout.width);
};

// 408: super income stream offsets, rebuilt from the income stream worksheets.
struct TIncomeStreamOffsetsTable {
  static constexpr TTableLayout Layout{408, 5};
  enum Column : int { Description, TaxedElement, UntaxedElement, DeathOrDisability, TaxOffset, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 972: private health insurance policies of the Medicare surcharge screens (7502, 7506, 7507 and
// 7509). Downloaded rows carry "Y" in Downloaded and the import type code in Source.
struct TSurchargeCoverTable {
  static constexpr TTableLayout Layout{972, 9};
  enum Column : int {
    StartDate,
    EndDate,
    TypeOfCover,  // "H" hospital, "C" combined hospital and general cover
    InsurerID,    // "OTH": another insurer, named in Details
    MembershipNo,
    Details,
    Downloaded,
    Source,
    SelectToDelete,
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};

// 582: activities of the non-commercial business losses.
struct TNonCommercialActivitiesTable {
  static constexpr TTableLayout Layout{582, 14};
  enum Column : int { ActivityType = 2, LossAmount1 = 3, LossAmount2 = 4, LossAmount3 = 5 };
  // The columns as the summary of the activities (item 16) writes them.
  enum SummaryColumn : int {
    Description = 0,
    BusinessType = 1,  // "Partnership", "Sole trader" or blank
    LossType = 2,
    DeferredPriorYear = 3,
    LossAmount = 4,
    RulingCode = 8,
    RulingYear = 9,
    RulingNumber = 10,
    RulingDetails = 11,
    PPLoss = 12,
    NPPLoss = 13
  };
};

// 540: life insurance bonuses of the tax estimate.
struct TLifeInsuranceTable {
  static constexpr TTableLayout Layout{540, 3};
  enum Column : int { Amount = 1, Kind = 2 };  // kind "A", "F" or "C"
};

// 2114: the businesses of the entrepreneurs' tax offset.
struct TEntrepreneursBusinessTable {
  static constexpr TTableLayout Layout{2114, 4};
  enum Column : int { Turnover = 2, NetIncome = 3 };
};

// 409: gross interest (item 10, screen 1302; GrossInterestGrid).
struct TGrossInterestTable {
  static constexpr TTableLayout Layout{409, 11};
  enum Column : int {
    Description,
    GrossInterest,
    TFNWithheld,
    Downloaded,
    NumAccountHolders,
    TotalGrossInterest,
    TotalTFNWithheld,
    Source,
    PrefillItem,
    ID,
    SelectToDelete,
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};

// 508: dividends (item 11, screen 1402; DividendsGrid).
struct TDividendsTable {
  static constexpr TTableLayout Layout{508, 13};
  enum Column : int {
    CompanyOrTrust,
    Unfranked,
    Franked,
    FrankingCredits,
    TFNWithheld,
    Downloaded,
    NumAccountHolders,
    TotalUnfranked,
    TotalFranked,
    TotalFrankingCredits,
    TotalTFNWithheld,
    Source,
    SelectToDelete,
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};

// 842 and 2007: non-resident interest and dividends (screens 1304 and 1404).
struct TNonResidentAmountsTable {
  static constexpr TTableLayout Interest{842, 2};
  static constexpr TTableLayout Dividends{2007, 2};
  enum Column : int { Description, Amount, ColumnCount };
  static_assert(ColumnCount == Interest.width && ColumnCount == Dividends.width);
};

// 894: partnerships (item 13, screens 1503-1505 and 1511; PartnershipsGrid).
struct TPartnershipsTable {
  static constexpr TTableLayout Layout{894, 16};
  enum Column : int {
    Name,
    PPAmount,
    NPPAmount,
    PPLandcare,
    PPNCL,
    PPOther,
    NPPLandcare,
    NPPNCL,
    NPPOther,
    ABNCredit,
    NotUsed,
    FrankingCredit,
    TFNAmount,
    FRWCredit,
    WorkIncome,  // net income from working (mature age worker tax offset)
    NRASOffset,
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};

// 895: trusts (item 13, screens 1507-1509; TrustsGrid).
struct TTrustsTable {
  static constexpr TTableLayout Layout{895, 14};
  enum Column : int {
    Name,
    PPAmount,
    NPPAmount,
    PPLandcare,
    PPOther,
    NPPLandcare,
    NPPOther,
    ABNCredit,
    NotUsed,
    FrankingCredit,
    TFNAmount,
    TrusteeTaxCredit,  // credit for tax paid by the trustee ("Other tax credits")
    FRWCredit,
    NRASOffset,
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};

// 1574 (trusts) and 1563 (managed funds): additional information for credits of tax paid by the
// trustee (screens 1510 and 303).
struct TTrusteeCreditInfoTable {
  static constexpr TTableLayout Trusts{1574, 4};
  static constexpr TTableLayout Funds{1563, 4};
  enum Column : int { Name, Situation, ShareOfIncome, OtherTaxCredits, ColumnCount };
  static_assert(ColumnCount == Trusts.width && ColumnCount == Funds.width);
};

// 839, 840 and 841: controlled foreign companies, transfers to non-resident trusts, and foreign
// investment funds or life assurance policies (item 19, screens 2203, 2205, 2207).
struct TControlledForeignCompaniesTable {
  static constexpr TTableLayout Layout{839, 2};
  enum Column : int { Name, Income, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};
struct TNonResidentTrustTransfersTable {
  static constexpr TTableLayout Layout{840, 3};
  enum Column : int { TrustName, TrusteeName, Income, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};
struct TForeignInvestmentFundsTable {
  static constexpr TTableLayout Layout{841, 3};
  enum Column : int { Name, Income, ForeignTaxPaid, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 492: the dependent children or students of the zone offset's base amount (item T8, screen 6219):
// the notional tax offset of each, and the amount at the first child's rate that picks the child
// counted at that rate.
struct TZoneDependantsTable {
  static constexpr TTableLayout Layout{492, 7};
  enum Column : int { Name, Age, ATI, Student, Days, NotionalOffset, FirstChildAmount, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 480 and 481: the parents, spouse's parents or invalid relatives the taxpayer maintained (item T10,
// screens 6402 and 6404), and the shares of their maintenance (percent).
struct TDependentRelativesTable {
  static constexpr TTableLayout Layout{480, 4};
  enum Column : int { Name, Type, ATI, Days, ColumnCount };  // type "P" parent, "I" invalid relative
  static_assert(ColumnCount == Layout.width);
};
struct TRelativeSharesTable {
  static constexpr TTableLayout Layout{481, 3};
  enum Column : int { Name, Yours, Others, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 813: private health insurance policies of the tax offset (item T5, screens 5803 and 5804;
// T5Grid). Downloaded rows carry "Y" in Downloaded and the import type code in Source.
struct THealthInsuranceOffsetTable {
  static constexpr TTableLayout Layout{813, 13};
  enum Column : int {
    TypeOfCover,
    InsurerID,  // "OTH": another insurer, named in OtherFundDetails
    MembershipNo,
    G,  // the amount at G of the insurer's statement
    GrossPremium,
    MedicareRebate,
    Reduction,  // premium reduction
    SharePercent,
    TaxOffset,  // computed, two decimals
    OtherFundDetails,
    Downloaded,
    Source,
    SelectToDelete,
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};

// 509: early payments of the credit for interest on early payments (item C1, screen 6902).
struct TEarlyPaymentsTable {
  static constexpr TTableLayout Layout{509, 3};
  enum Column : int { PaymentDate, DueDate, Amount, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// The education tax refund tables (item T6, screens 2803-2807; the grid configuration's
// T6StudentDetailsGrid, T6EligibleEducationExpensesGrid, T6SharedCarePercentageGrid and
// T6AgreedPercentageGrid).
struct TETRStudentsTable {
  static constexpr TTableLayout Layout{2594, 3};
  enum Column : int { Name, Type /* "P" primary, "S" secondary */, EligibleDays, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};
struct TETRExpensesTable {
  static constexpr TTableLayout Layout{2595, 4};
  enum Column : int { Description, Expense, AgreedPercentage, YourShare, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};
// 2600 shared-care and 2598 agreed-percentage periods: the student's entry as picked ("Anna (200
// eligible days)"), the period, its percentage, and the student's eligible days and name taken
// from the entry.
struct TETRPeriodsTable {
  static constexpr TTableLayout SharedCare{2600, 6};
  static constexpr TTableLayout Agreed{2598, 6};
  enum Column : int { Student, StartDate, EndDate, Percentage, EligibleDays, Name, ColumnCount };
  static_assert(ColumnCount == SharedCare.width && ColumnCount == Agreed.width);
};

// ---- deductions -------------------------------------------------------------------------------------

// 554, 556, 558 and 560: the cars of the four methods of item D1 (screens 3603, 3605, 3607, 3609).
struct TCarCentsPerKmTable {
  static constexpr TTableLayout Layout{554, 4};
  enum Column : int { Description, BusinessKm, EngineType, EngineCapacity, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};
struct TCarOriginalValueTable {
  static constexpr TTableLayout Layout{556, 4};
  enum Column : int { Description, CostPrice, Days, BusinessKm, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};
struct TCarActualExpensesTable {
  static constexpr TTableLayout Layout{558, 6};
  enum Column : int { Description, BusinessKm, TotalExpense, OdometerStart, OdometerEnd, Days, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};
struct TCarLogbookTable {
  static constexpr TTableLayout Layout{560, 3};
  enum Column : int { Description, TotalExpenses, BusinessUsePercentage, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// Tables of a description and an amount: D2 travel (449), the five D4 categories (564, 566,
// 568, 570, 572), D7 interest (830), D8 dividends (2711), D10 tax affairs (461), D11 film (510).
struct TDeductionAmountTable {
  static constexpr TTableLayout Travel{449, 2};
  static constexpr TTableLayout SelfEducationA{564, 2};
  static constexpr TTableLayout SelfEducationB{566, 2};
  static constexpr TTableLayout SelfEducationC{568, 2};
  static constexpr TTableLayout SelfEducationD{570, 2};
  static constexpr TTableLayout SelfEducationE{572, 2};
  static constexpr TTableLayout Interest{830, 2};
  static constexpr TTableLayout Dividends{2711, 2};
  static constexpr TTableLayout TaxAffairs{461, 2};
  static constexpr TTableLayout Film{510, 2};
  enum Column : int { Description, Amount, ColumnCount };
  static_assert(ColumnCount == Travel.width);
};

// 450: D3 clothing, laundry and dry-cleaning (screen 3804); pre-fill writes the source code.
struct TClothingTable {
  static constexpr TTableLayout Layout{450, 3};
  enum Column : int { Description, Amount, Source, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 453 and 459: D5 other work-related expenses and D9 gifts (screens 4002 and 4302), which may
// hold downloaded rows of last year's deductions.
struct TPrefilledDeductionTable {
  static constexpr TTableLayout OtherWorkExpenses{453, 6};
  static constexpr TTableLayout Gifts{459, 6};
  enum Column : int { Description, Amount, Downloaded, Source, ID, SelectToDelete, ColumnCount };
  static_assert(ColumnCount == Gifts.width);
};

// 442: foreign pensions and annuities of item 20; D12 (screen 4702) fills the undeducted
// purchase price.
struct TForeignPensionTable {
  static constexpr TTableLayout Layout{442, 6};
  enum Column : int { Description, AnnuityOrPension, BeforeTax, Deductions, TaxWithheld, UPP, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 574: D13 personal superannuation contributions (screen 4804).
struct TSuperContributionsTable {
  static constexpr TTableLayout Layout{574, 7};
  enum Column : int { LastContribution, FundName, AccountNumber, FundABN, FundTFN, AmountPaid, Claimed, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 2430: D15 forestry managed investment schemes (screen 5902).
struct TForestryDeductionsTable {
  static constexpr TTableLayout Layout{2430, 5};
  enum Column : int { Description, Amount, RulingType, Year, Number, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 425: other business income (item 15, screen 1707).
struct TOtherBusinessIncomeTable {
  static constexpr TTableLayout Layout{425, 4};
  enum Column : int { Description, PPAmount, Unused, NPPAmount, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 426: other business expenses (item 15, screen 1708).
struct TOtherBusinessExpensesTable {
  static constexpr TTableLayout Layout{426, 4};
  enum Column : int { Description, PPAmount, Unused, NPPAmount, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 474: other personal services income (item 14, screen 1613).
struct TOtherPSITable {
  static constexpr TTableLayout Layout{474, 2};
  enum Column : int { PayerName, Gross, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 380: deductions against personal services income (item 14, screen 1614).
struct TPSIDeductionsTable {
  static constexpr TTableLayout Layout{380, 3};
  enum Column : int { Description, Category, Amount, ColumnCount };  // category "A" or "O"
  static_assert(ColumnCount == Layout.width);
};

// 433: farm management deposits and withdrawals (item 17, screen 1902).
struct TFarmDepositsTable {
  static constexpr TTableLayout Layout{433, 3};
  enum Column : int { Description, Deposited, Withdrawn, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// 711 of a project pool worksheet: the cost elements of the year (screens 1735, 1740, 4902).
struct TProjectCostElementsTable {
  static constexpr TTableLayout Layout{711, 4};
  enum Column : int { Element, Date, Amount, RolledOver, ColumnCount };  // "RolledOver": brought forward
  static_assert(ColumnCount == Layout.width);
};

// 1218: the projects of a pool with their deduction and closing balance (screens 1738, 1743, 4905).
struct TProjectPoolSummaryTable {
  static constexpr TTableLayout Layout{1218, 3};
  enum Column : int { ProjectName, Deduction, ClosingBalance, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};

// The entrepreneurs tax offset (item T13): 2110 the partnerships and trusts with the answer
// whether each is a small business entity (screen 6554), 2112 the amounts of those that are
// (6555), and 2109 / 2125 the eligible businesses of the summary, 25 in the first list and the
// rest in the second (6556).
struct TETOEntitiesTable {
  static constexpr TTableLayout Layout{2110, 3};
  enum Column : int { EntityType, Name, Answer, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};
struct TETOEntityAmountsTable {
  static constexpr TTableLayout Layout{2112, 4};
  enum Column : int { EntityType, Name, NetIncome, Turnover, ColumnCount };
  static_assert(ColumnCount == Layout.width);
};
struct TETOEligibleTable {
  static constexpr TTableLayout First{2109, 3};
  static constexpr TTableLayout Rest{2125, 3};
  enum Column : int { Turnover, NetIncome, TypeLetter, ColumnCount };
  static_assert(ColumnCount == First.width && ColumnCount == Rest.width);
};

// 803: the capital-gains choice table, one row an asset or event (screen 2103); the summary 2130
// reads it.
struct TCGTChoiceGrid {
  static constexpr TTableLayout Layout{803, 22};
  enum Column : int {
    Section,
    Description,
    AssetTypeCode,
    IndexedGain,
    DiscountGain,  // before the CGT discount
    ChoiceRequired,
    Method,  // "Indexed", "Discount" or empty
    OtherGain,
    Loss,
    DefermentAutomatic,
    CanDefer,
    WantToDefer,
    CollectableLossApplied,
    NotRead,
    OtherLossApplied,
    TransferredLossApplied,
    NetGain,
    SourceField,  // "1215", "1201" or a worksheet kind
    SourceRow,    // the list row (from 0) or the worksheet number
    RowCode,
    IndexFactor,
    IsActive,
    ColumnCount
  };
  static_assert(ColumnCount == Layout.width);
};
