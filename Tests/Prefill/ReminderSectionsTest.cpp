// The sections that write little into the return: managed funds, HELP and SFSS, spouse details,
// the office's interest, and the reminders, advisories and flags with their information-only
// items.

#include "HelpSfssBalances.h"
#include "SectionFixture.h"
#include "StoredPrefillData.h"

using namespace section_test;

namespace {

using SmallSections = SectionFixture;

// Asks a freshly created section for its status, outside the download order. Without a response
// the section has just the stored fields to go by. The cast is to a reference, so a class that
// does not implement IPrefillStatus throws instead of giving null.
int InformationStatus(const char* className, const PrefillProxyResponse* response = nullptr) {
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QString::fromLatin1(className));
  section->SetResponse(response);
  return dynamic_cast<IPrefillStatus&>(*section).GetDownloadStatus();
}

// The status goes from 1 for a first download to 2 for the same data again and 3 for changed data.
// Field 2152 is filled beforehand so that finding it empty proves the download cleared it.
TEST_F(SmallSections, ManagedFundsAreStoredAndMustBePreviewed) {
  SetFieldStr(2152, QStringLiteral("imported"));
  ITRDataType data;
  ManagedFundDistributionType fund;
  fund.FinancialInstitutionName = Text("Fund one");
  data.ManagedFundDistribution = std::vector{fund, fund};
  data.ManagedFundDistributionLastUpdatedDate = Updated(1);
  Download(Answer(data));
  EXPECT_EQ(Status("MFD"), QStringLiteral("1"));
  EXPECT_EQ(LoadITRDataFromField(2400)->ManagedFundDistribution->size(), 2u);
  EXPECT_TRUE(FieldEmpty(2152));
  EXPECT_TRUE(FieldChecked(2360));
  EXPECT_FALSE(FieldChecked(2363));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQManagedFunds01|prefill")));
  Download(Answer(data));
  EXPECT_EQ(Status("MFD"), QStringLiteral("2"));
  // The last updated date stays the same, so the 3 comes from the list shrinking from two records
  // to one.
  data.ManagedFundDistribution->pop_back();
  Download(Answer(data));
  EXPECT_EQ(Status("MFD"), QStringLiteral("3"));
  EXPECT_EQ(SummaryLine("TManagedFundsPrefill", "MFD"), QString());
}

// Balances pass through two sets of fields: the download fills 2339 and 2340, and WriteBalances
// carries them on to 544 and 824 and ticks 2341.
TEST_F(SmallSections, HELPBalancesReachTheDebtFieldsOnlyOnceAccepted) {
  ITRDataType data;
  data.HELP = HELPType{Money("0"), Money("1200.50")};
  data.HELPLastUpdatedDate = Updated(1);
  Download(Answer(data));
  EXPECT_EQ(GetFieldVal(2339), ENTERED_ZERO);  // a zero balance is the entered zero
  EXPECT_EQ(GetFieldVal(2340), 1200.50);
  // A plain 0.0 means nothing was written here yet; a copied zero balance would read ENTERED_ZERO,
  // as it does after WriteBalances.
  EXPECT_EQ(GetFieldVal(544), 0.0);
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")));
  // Both balances count as new while the debt fields lack them. Once accepted, the same two move
  // to the second last figure, as unchanged.
  EXPECT_EQ(SummaryLine("THELPSFSSPrefill", "HELP"), QStringLiteral("HELP|1|0|2|0|0|0|0|^"));
  THELPSFSSPrefill().WriteBalances();  // the user accepts them
  EXPECT_TRUE(FieldChecked(2341));
  EXPECT_EQ(GetFieldVal(544), ENTERED_ZERO);
  EXPECT_EQ(GetFieldVal(824), 1200.50);
  EXPECT_EQ(SummaryLine("THELPSFSSPrefill", "HELP"), QStringLiteral("HELP|1|0|0|0|0|2|1|^"));
  // With the second balance missing, 824 must fall from 1200.50 to 0.0 and not keep the earlier
  // amount.
  data.HELP = HELPType{Money("10"), std::nullopt};
  data.HELPLastUpdatedDate = Updated(2);
  Download(Answer(data));  // accepted before: the debt fields follow the new download
  EXPECT_EQ(Status("HELP"), QStringLiteral("3"));
  EXPECT_EQ(GetFieldVal(544), 10.0);
  EXPECT_EQ(GetFieldVal(824), 0.0);
  EXPECT_EQ(GetFieldVal(2340), 0.0);
}

TEST_F(SmallSections, SpouseDetailsOfLastYear) {
  ITRDataType data;
  PriorYearDataType prior;
  PersonType spouse;
  spouse.FamilyName = Text("Orrin");
  spouse.GivenName = Text("Maia");
  spouse.Gender = Text(" F ");
  spouse.DateOfBirth = DateItem(QDate(1970, 3, 4));
  prior.SpouseDetail = spouse;
  data.PriorYearData = prior;
  data.PriorYearDataLastUpdatedDate = Updated(1);
  Download(Answer(data));
  EXPECT_EQ(Status("PERSONAL"), QStringLiteral("1"));
  EXPECT_TRUE(FieldChecked(251));
  EXPECT_FALSE(FieldChecked(250));
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Orrin"));
  EXPECT_EQ(GetFieldStr(580), QStringLiteral("Maia"));
  // Stored as day, month, year: 4 March 1970 becomes 04/03/1970.
  EXPECT_EQ(GetFieldStr(265), QStringLiteral("04/03/1970"));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TWelcome06i")));
  // The gap outweighs the comparison with the complete earlier download: the status is 5, not the
  // 3 that changed data gets in the managed funds test.
  data.PriorYearData->SpouseDetail->GivenName.reset();  // a required element missing
  data.PriorYearDataLastUpdatedDate = Updated(2);
  Download(Answer(data));
  EXPECT_EQ(Status("PERSONAL"), QStringLiteral("5"));
}

// Rows of list 409 are eleven cells wide. The typed row has 2 in its eighth cell, the downloaded
// ones 0, and it must come through the download and the repeated apply untouched.
TEST_F(SmallSections, TheOfficesInterestBecomesInterestRows) {
  SetRows(409, {"Typed|5.00|0.00|N|N/A|N/A|N/A|2|||"});
  ITRDataType data;
  ZRVImposedType z;
  z.IEPAmount = Money("0");  // a zero writes no row but counts as new
  z.IOPAmount = Money("12.345");
  z.DRIAmount = Money("3");
  data.ZRVImposed = z;
  data.ZRVImposedLastUpdatedDate = Updated(1);
  const PrefillProxyResponse answer = Answer(data);
  Download(answer);
  const QStringList rows{"Typed|5.00|0.00|N|N/A|N/A|N/A|2|||",
                         "Interest on overpayment – ZRV|12.35|0.00|Y|1|12.35|0.00|0|ZRVImposed|0|",
                         "Delayed refund interest – ZRV|3.00|0.00|Y|1|3.00|0.00|0|ZRVImposed|0|"};
  EXPECT_EQ(Rows(409, 11), rows);
  // The total includes the typed row and loses its cents: 5.00 + 12.35 + 3.00 = 20.35, stored as
  // 20.
  EXPECT_EQ(GetFieldVal(73), 20.0);
  // The comparison runs after the rows are written. 12.35 and 3.00 find theirs and count as 2
  // unchanged; the zero has no row to find and counts as 1 new.
  EXPECT_EQ(SummaryLine("TZRVImposedPrefill", "TORI"), QStringLiteral("TORI|1|0|1|0|0|2|1|^"));
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TZRVImposedPrefill"));
  section->SetResponse(&answer);
  // Applying the same answer again must replace the section's own rows; plain appending would list
  // both interest rows twice.
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();
  EXPECT_EQ(Rows(409, 11), rows);
}

TEST_F(SmallSections, TheImposedInterestIsInformationOnlyForItsOwnAmounts) {
  ITRDataType data;
  ZRVImposedType z;
  z.IEPAmount = Money("40");
  data.ZRVImposed = z;
  data.ZRVImposedLastUpdatedDate = Updated(1);
  PrefillProxyResponse answer = Answer(data);
  Download(answer);
  EXPECT_EQ(Status("TORI"), QStringLiteral("1"));
  EXPECT_EQ(InformationStatus("TZRVImposedInfo", &answer), 0);
  // Changes the answer in place, with no new download. The information section reads the response
  // it is handed, so it goes from 0 to 1 although the stored download lacks this amount.
  answer.ITRResponse->ITRData->ZRVImposed->LPIDebitAmount = Money("12.50");
  EXPECT_EQ(InformationStatus("TZRVImposedInfo", &answer), 1);
}

// Field 2466 holds 1 after a first download, 2 after the same one again, and is empty when there
// is no loss. TCarryForwardCapitalLosses, asked without a response, reports the same number, with
// 0 for empty.
TEST_F(SmallSections, TheCapitalLossesReminderFollowsTheDownloads) {
  ITRDataType data;
  ComplianceProfilingType profile;
  profile.CGTLossesCarryForward = Money("1500");
  profile.WorkRelatedExpensesReminderFlag = Text("Y");
  data.ComplianceProfiling = profile;
  data.ComplianceProfilingLastUpdatedDate = Updated(1);
  Download(Answer(data));
  EXPECT_EQ(GetFieldRounded(2466), 1);
  EXPECT_TRUE(FieldChecked(2589));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQPlad")));
  EXPECT_EQ(InformationStatus("TCarryForwardCapitalLosses"), 1);
  Download(Answer(data));
  EXPECT_EQ(Status("CP"), QStringLiteral("2"));
  EXPECT_EQ(GetFieldRounded(2466), 2);
  EXPECT_EQ(InformationStatus("TCarryForwardCapitalLosses"), 2);
  // An answer without the profile must undo what the earlier downloads set, or the reminder would
  // stay on.
  Download(Answer(ITRDataType{}));
  EXPECT_TRUE(FieldEmpty(2466));
  EXPECT_FALSE(FieldChecked(2589));
  EXPECT_EQ(InformationStatus("TCarryForwardCapitalLosses"), 0);
  // A loss of 0.00 is present but counts as none, so 2466 stays empty although the profile is
  // downloaded again.
  data.ComplianceProfiling->CGTLossesCarryForward = Money("0.00");
  data.ComplianceProfilingLastUpdatedDate = Updated(3);
  Download(Answer(data));
  EXPECT_TRUE(FieldEmpty(2466));
}

// What counts as data differs by part: a list with one blank record and a blank PAYG object do, a
// list without entries does not, and RPA follows its indicator, even without a last updated date.
TEST_F(SmallSections, AdvisoriesAndFlags) {
  ITRDataType data;
  data.CGTRentalSales = std::vector<CGTRentalSalesType>{CGTRentalSalesType{}};
  data.CGTRentalSalesLastUpdatedDate = Updated(1);
  data.CGTShares = std::vector<CGTShareType>{};  // no entries: no data
  data.CGTSharesLastUpdatedDate = Updated(1);
  RentalIncomeType rental;
  rental.InvalidRentalAddressInd = Text("Y");
  data.RentalIncome = rental;
  data.NonLodgerReminders = std::vector<NonLodgerReminderType>{NonLodgerReminderType{}};
  data.NonLodgerRemindersLastUpdatedDate = Updated(1);
  data.PAYGInstalments = PAYGInstalmentsType{};
  data.PAYGInstalmentsLastUpdatedDate = Updated(1);
  Download(Answer(data));
  EXPECT_EQ(Status("RENTALAD"), QStringLiteral("1"));
  EXPECT_EQ(Status("DIVIDENDSAD"), QStringLiteral("0"));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQCGT_01")));
  EXPECT_EQ(Status("RPA"), QStringLiteral("1"));
  EXPECT_TRUE(FieldChecked(2593));
  EXPECT_FALSE(FieldChecked(2592));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ16_01|prefill")));
  EXPECT_TRUE(FieldChecked(2710));
  EXPECT_EQ(Status("PAYG"), QStringLiteral("1"));
  EXPECT_TRUE(InformationOnlyItemHasData(QStringLiteral("TPAYGSummaries")));
  Download(Answer(data));
  EXPECT_EQ(Status("PAYG"), QStringLiteral("2"));
  EXPECT_EQ(Status("NLA"), QStringLiteral("2"));
  // With N the item returns to 0 and not to 3 for changed data, and 2593, ticked by the earlier
  // downloads, must be cleared.
  data.RentalIncome->InvalidRentalAddressInd = Text("N");
  Download(Answer(data));
  EXPECT_EQ(Status("RPA"), QStringLiteral("0"));
  EXPECT_FALSE(FieldChecked(2592));
  EXPECT_FALSE(FieldChecked(2593));
}

}  // namespace

namespace {

// The checks read the stored parts through the readers the program installs.
TEST_F(SmallSections, TheChecksReadTheStoredReminderFlagsAndBenefitCodes) {
  // The readers must be in place before the first read. With the store just reset, field 2432
  // gives no value at all, not an empty table.
  InstallStoredPrefillReaders();
  EXPECT_FALSE(StoredComplianceProfiling(2432));
  ITRDataType data;
  ComplianceProfilingType profile;
  profile.ForeignIncomeFlag = Text("Y");
  profile.CGTExceededFlag = StringItemType{};  // present without a value
  profile.CGTLossesCarryForward = Money("1500.00");
  data.ComplianceProfiling = profile;
  data.ComplianceProfilingLastUpdatedDate = Updated(1);
  GovtPaymentSummaryType payment;
  for (auto* item : {&payment.BenefitTypeDescription, &payment.BenefitTypeCode, &payment.GroupTypeCode})
    *item = Text("EMG");
  payment.PaymentPeriodStartDate = payment.PaymentPeriodEndDate = DateItem(QDate(2010, 1, 1));
  data.GovtPaymentSummary = std::vector{payment};
  data.GovtPaymentSummaryLastUpdatedDate = Updated(1);
  Download(Answer(data));
  const auto flags = StoredComplianceProfiling(2432);
  ASSERT_TRUE(flags);
  // An element present without a value becomes an empty string, while elements that were not sent
  // have no entry. The amount keeps its downloaded text.
  EXPECT_EQ(*flags, (QHash<QString, QString>{
                        {"ForeignIncomeFlag", "Y"}, {"CGTExceededFlag", ""}, {"CGTLossesCarryForward", "1500.00"}}));
  EXPECT_EQ(StoredGovtPaymentBenefitTypeCodes(2405), QStringList{"EMG"});
  // The fixture's TearDown resets the registry and the fields but not these readers, so an empty
  // set is put back for the tests that follow.
  SetStoredPrefillReaders({});
}

}  // namespace

namespace {

// With day left at 1, two calls with the same deductions give the same answer, which the repeated
// download needs to reach status 2.
PrefillProxyResponse LastYearsDeductions(DeductionsType d, int day = 1) {
  ITRDataType data;
  PriorYearDataType prior;
  prior.Deductions = std::move(d);
  data.PriorYearData = std::move(prior);
  data.PriorYearDataLastUpdatedDate = Updated(day);
  return Answer(std::move(data));
}

TEST_F(SmallSections, LastYearsDeductionsAreKeptForTheDeductionScreens) {
  DeductionsType d;
  d.WorkRelatedClothingCleaningExpenses = Money("150.40");
  d.WorkRelatedClothingCleaningExpenseActionCode = Text("C");
  d.GiftOrDonations = Money("25");
  Download(LastYearsDeductions(d));
  EXPECT_EQ(Status("DED"), QStringLiteral("1"));
  EXPECT_TRUE(FieldChecked(2344));
  EXPECT_EQ(GetFieldVal(2345), 150.40);
  EXPECT_EQ(GetFieldStr(2454), QStringLiteral("C"));
  EXPECT_EQ(GetFieldVal(2347), 25.0);
  EXPECT_TRUE(FieldEmpty(2346));
  // Nothing of it is in the tables yet: the clothing amount, its code and the gifts are new.
  EXPECT_EQ(SummaryLine("TDeductionsPrefill", "DED"), QStringLiteral("DED|1|0|3|0|0|0|0|^"));
  Download(LastYearsDeductions(d));
  EXPECT_EQ(Status("DED"), QStringLiteral("2"));

  // A car expense last year: the item counts as downloaded but no field is written.
  ResetFieldStoreForTest();
  // The clothing amount, its code and the gifts are still in d, so an empty 2345 shows that the
  // car expense keeps the clothing amount out. 2344 is ticked all the same.
  d.WorkRelatedCarExpenses = Money("900");
  Download(LastYearsDeductions(d));
  EXPECT_EQ(Status("DED"), QStringLiteral("1"));
  EXPECT_TRUE(FieldEmpty(2345));
  EXPECT_TRUE(FieldChecked(2344));

  // Only a clothing action code: no data.
  ResetFieldStoreForTest();
  DeductionsType codeOnly;
  codeOnly.WorkRelatedClothingCleaningExpenseActionCode = Text("C");
  // A code without its amount is no deduction: the status is 0 although last year's data and its
  // date are present.
  Download(LastYearsDeductions(codeOnly));
  EXPECT_EQ(Status("DED"), QStringLiteral("0"));
}

}  // namespace

namespace {

TEST_F(SmallSections, LastYearsDeductionsLeaveThePaymentSummaryRows) {
  // Both rows end in the same Y|0|1 cells, so those cannot tell the payment summary row from the
  // one to remove.
  SetRows(453, {"Acme 5 Union/professional association fees|411.00|Y|0|1|", "Offered|80|Y|0|1|"});
  SetRows(459, {"Acme 5 Workplace giving|52|Y|0|1|"});
  SetFieldVal(591, 80);
  // (the removal that a download without last year's deductions runs)
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TDeductionsPrefill"));
  dynamic_cast<IPrefillSection&>(*section).RemovePrefilledRows();
  EXPECT_EQ(Rows(453, 6), QStringList{"Acme 5 Union/professional association fees|411.00|Y|0|1|"});
  EXPECT_EQ(Rows(459, 6), QStringList{"Acme 5 Workplace giving|52|Y|0|1|"});
  EXPECT_EQ(GetFieldVal(591), 0.0);
}

}  // namespace
