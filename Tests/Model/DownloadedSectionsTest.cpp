// The sections of downloaded data: the common steps of loading, the information-only rows,
// the payment-type and death-benefit markers, the totals, the single sections that keep their
// state, and the converter passing over a download that does not convert.
#include "ConvertError.h"
#include "ModelFixtures.h"
#include "ModelTestSupport.h"

namespace {
// Adds nothing to ModelTest except the suite name. Google Test builds a new fixture object for
// each TEST_F, so a test that needs stored downloads or download dates has to write them itself
// before it loads.
class DownloadedSectionsTest : public ModelTest {};
using ModelFixtures::E;
using ModelFixtures::PrefillDates;
using ModelFixtures::StoredDownload;
using ModelFixtures::V;

// The count starts at 30 December 1899, so 1 January 2010 is 40179 and 3 August, 214 days later,
// is 40393. The fixtures write the date as "3/8/2010"; read month first it would be 8 March, day
// 40245, and the date checks would fail.
constexpr double kAug3 = 40393;  // 3 August 2010 as a day number

// Wraps each record in an item element and all items in one array element, in list order: two
// records x and y give array(item(x) item(y)). An empty record still yields an item, which the
// termination test relies on; an empty list yields the bare array element. The records are
// inserted as they are, so they must already be markup built with V or E.
QString Records(const char* array, const char* item, const QStringList& records) {
  QString items;
  for (const QString& r : records) items += E(item, r);
  return E(array, items);
}

// Follows one collection through a series of stored states. The same object is used throughout, so
// each step also shows what a load does to the values left by the step before.
TEST_F(DownloadedSectionsTest, CommonStepsOfADownloadedCollection) {
  TDINBCollection dinb;
  // A seed that differs from the configured date and from zero, so that both a wrong overwrite and
  // a wrong reset would show.
  dinb.DateDownloaded.Load(5);
  // No stored download, or one without the section's element: nothing changes.
  dinb.LoadFromPrefill(false);
  EXPECT_EQ(dinb.Count(), 0);
  EXPECT_EQ(dinb.DateDownloaded.Value, 5);
  // Something is now stored for the section's field, but it holds only an update date. The load
  // has to look for the summary element itself, not just for stored text.
  StoredDownload(2406, V("IndividualNonBusinessLastUpdatedDate", "2010-07-01"));
  dinb.LoadFromPrefill(false);
  EXPECT_EQ(dinb.DateDownloaded.Value, 5);
  // The element with no records: no items, the download date set.
  PrefillDates({{"DINB", "3/8/2010"}});
  // The element's presence is what counts, even when it is empty. The download date comes from the
  // pre-fill configuration's DINB entry, not from the stored part.
  StoredDownload(2406, E("IndividualNonBusinessPaymentSummary", ""));
  dinb.LoadFromPrefill(false);
  EXPECT_EQ(dinb.Count(), 0);
  EXPECT_EQ(dinb.DateDownloaded.Value, kAug3);
  EXPECT_FALSE(dinb.DateDownloaded.IsNull());
  // A download date that is no date is cleared; the rows load all the same, and again to the
  // same items.
  PrefillDates({{"DINB", ""}});
  StoredDownload(2406, Records("IndividualNonBusinessPaymentSummary", "IndividualNonBusinessPaymentSummaryType",
                               {V("PayerName", "A"), V("PayerName", "B")}));
  // The second pass shows that a load replaces the items: if it appended, the count would be 4.
  for (int load = 0; load < 2; ++load) {
    dinb.LoadFromPrefill(false);
    ASSERT_EQ(dinb.Count(), 2);
    // The previous step left 3 August here, so null proves that the unusable date cleared the old
    // one instead of leaving it in place.
    EXPECT_TRUE(dinb.DateDownloaded.IsNull());
    EXPECT_EQ(dinb.Items(1).PayerName.Value, QStringLiteral("B"));
  }
  // A stored part changed in place is read as it is now.
  QStringList* lines = GetFieldLst(2406);
  // Edits the stored lines through the pointer, without a new SetFieldLst call. Parsed data kept
  // from the earlier load and refreshed only when the field is set again would still give B. The
  // angle brackets limit the replacement to an element's whole text.
  for (QString& line : *lines) line.replace(QStringLiteral(">B<"), QStringLiteral(">C<"));
  dinb.LoadFromPrefill(false);
  EXPECT_EQ(dinb.Items(1).PayerName.Value, QStringLiteral("C"));
  // An absent element clears its value; an absent payer CAC is an empty text, not null.
  EXPECT_TRUE(dinb.Items(0).GrossPaymentAmt.IsNull());
  EXPECT_TRUE(dinb.Items(0).PaymentPeriodStartDate.IsNull());
  EXPECT_FALSE(dinb.Items(0).PayerCAC.IsNull());
  // Walks the property table, whose rows give access to the item's fields, and expects the tag of
  // each one to be empty after a load.
  for (const TPropRow& row : dinb.Items(0).Props()) EXPECT_EQ(row.field(dinb.Items(0))->ELSTag, QString()) << row.name;
}

// The payment type decides the ten markers of a business summary; the information-only form
// leaves out the summaries without a type and those of type 4.
TEST_F(DownloadedSectionsTest, BusinessSummaryPaymentTypes) {
  struct Case {
    const char* type;  // nullptr: no PaymentType element
    bool clientABN;
    const char* payee;  // nullptr: null
    int flag;           // which of PaymentType001..004 is True (0: none)
    const char* mark;   // GPATaxItem and TWTaxItem
    const char* resc;
    bool noteIT2;
    bool informationOnly;
  };
  // The flag number is not the payment type: type 3 sets 001, 1 sets 002, 2 sets 003, 4 sets 004,
  // and 7 sets none. The payee ABN is taken from ClientABN for type 3, and is an empty text if
  // that element is absent. Types 1, 2, 4 and 7 give null although ClientABN was sent, while a
  // summary without a type gives an empty text.
  const Case cases[] = {
      {"3", true, "51824753556", 1, "*", "*", true, true}, {"3", false, "", 1, "*", "*", true, true},
      {"1", true, nullptr, 2, "*", "*", true, true},       {"2", true, nullptr, 3, "*", "*", true, true},
      {"4", true, nullptr, 4, "9", "IT2", false, false},   {"7", true, nullptr, 0, "*", "*", true, true},
      {nullptr, true, "", 0, "", "", false, false},
  };
  QStringList records;
  // The payer name repeats the type, so that a row of the shorter list can be matched with its row
  // in the full list further down.
  for (const Case& c : cases)
    records << V("PayerName", QString::fromLatin1(c.type ? c.type : "none")) +
                   (c.clientABN ? V("ClientABN", "51824753556") : QString()) +
                   (c.type ? V("PaymentType", QString::fromLatin1(c.type)) : QString());
  StoredDownload(2726, Records("BusinessAndPersonalServiceIncomePaymentSummary",
                               "BusinessAndPersonalServiceIncomePaymentSummaryType", records));
  // Both collections read the same stored field; only the argument differs, so any difference
  // between them comes from the information-only filter.
  TDVLPCollection all, informationOnly;
  all.LoadFromPrefill(false);
  informationOnly.LoadFromPrefill(true);
  ASSERT_EQ(all.Count(), static_cast<int>(std::size(cases)));
  // Position in the information-only list, moved on just for the cases expected there. Of the
  // seven cases five are kept: both of type 3, then 1, 2 and 7.
  int kept = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const TDVLP& s = all.Items(static_cast<int>(i));
    const std::string what = c.type ? c.type : "no type";
    // Null and empty text are different results here, so IsNull is checked for all cases and the
    // value just where one is expected.
    EXPECT_EQ(s.PayeeABN.IsNull(), c.payee == nullptr) << what;
    if (c.payee) {
      EXPECT_EQ(s.PayeeABN.Value, QLatin1String(c.payee)) << what;
    }
    const bool flags[] = {s.PaymentType001.Value, s.PaymentType002.Value, s.PaymentType003.Value,
                          s.PaymentType004.Value};
    // Compares all four flags with the one expected, so a second flag set by mistake fails too.
    // With flag 0 no f + 1 matches and all four must be False.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(flags[f], c.flag == f + 1) << what << " flag " << f + 1;
    EXPECT_EQ(s.GPATaxItem.Value, QLatin1String(c.mark)) << what;
    EXPECT_EQ(s.TWTaxItem.Value, QLatin1String(c.mark)) << what;
    EXPECT_EQ(s.RESCTaxItem.Value, QLatin1String(c.resc)) << what;
    EXPECT_EQ(s.NoteIT2.Value, c.noteIT2) << what;
    if (c.informationOnly) {
      // Stops the test before Items is asked for a row past the end, if the filter dropped too
      // many.
      ASSERT_LT(kept, informationOnly.Count());
      EXPECT_EQ(informationOnly.Items(kept++).PayerName.Value, s.PayerName.Value) << what;
    }
  }
  // The loop looks at expected rows only; this catches surplus rows after the last of them.
  EXPECT_EQ(informationOnly.Count(), kept);

  // The labour-hire list writes the payment type after "00".
  StoredDownload(2440, Records("BusinessAndPersonalServiceIncomePaymentSummary",
                               "BusinessAndPersonalServiceIncomePaymentSummaryType",
                               {V("PaymentType", "12"), V("PaymentType", "1"), V("PayerName", "none")}));
  TDLHOCollection dlho;
  dlho.LoadFromPrefill();
  ASSERT_EQ(dlho.Count(), 3);
  // The "00" is a fixed prefix, not padding to a width: "12" becomes four characters and "1"
  // three. A missing type stays null and does not become a bare "00".
  EXPECT_EQ(dlho.Items(0).PaymentType.Value, QStringLiteral("0012"));
  EXPECT_EQ(dlho.Items(1).PaymentType.Value, QStringLiteral("001"));
  EXPECT_TRUE(dlho.Items(2).PaymentType.IsNull());
}

TEST_F(DownloadedSectionsTest, NonBusinessSummariesShownForInformation) {
  struct Case {
    const char* otherIncome;  // nullptr: absent
    const char* incomeType;
    bool informationOnly;
  };
  // A row is kept when its other income is above zero and its income type is exactly a capital
  // "S". Each case after the first breaks one of these conditions: zero, negative, small letter,
  // no type, no amount.
  const Case cases[] = {
      {"120.5", "S", true}, {"0", "S", false},      {"-5", "S", false},
      {"50", "s", false},   {"50", nullptr, false}, {nullptr, "S", false},
  };
  QStringList records;
  // The payer name is the case's index, so the surviving row can be identified as case 0.
  for (size_t i = 0; i < std::size(cases); ++i)
    records << V("PayerName", QString::number(i)) +
                   (cases[i].otherIncome ? V("OtherIncome", QLatin1String(cases[i].otherIncome)) : QString()) +
                   (cases[i].incomeType ? V("IncomeType", QLatin1String(cases[i].incomeType)) : QString());
  StoredDownload(2406,
                 Records("IndividualNonBusinessPaymentSummary", "IndividualNonBusinessPaymentSummaryType", records));
  TDINBCollection all, informationOnly;
  all.LoadFromPrefill(false);
  informationOnly.LoadFromPrefill(true);
  EXPECT_EQ(all.Count(), static_cast<int>(std::size(cases)));
  ASSERT_EQ(informationOnly.Count(), 1);
  EXPECT_EQ(informationOnly.Items(0).PayerName.Value, QStringLiteral("0"));
  EXPECT_EQ(informationOnly.Items(0).OtherIncome.Value, QStringLiteral("120.50"));

  // Payer names: 36 characters are kept whole, 37 cut to 36.
  StoredDownload(2406, Records("IndividualNonBusinessPaymentSummary", "IndividualNonBusinessPaymentSummaryType",
                               {V("PayerName", QString(36, QLatin1Char('a'))),
                                V("PayerName", QString(36, QLatin1Char('b')) + QLatin1Char('c'))}));
  // Reuses the collection that held six rows. Had they survived the load, Items(0) would still be
  // the payer named "0".
  all.LoadFromPrefill(false);
  EXPECT_EQ(all.Items(0).PayerName.Value, QString(36, QLatin1Char('a')));
  EXPECT_EQ(all.Items(1).PayerName.Value, QString(36, QLatin1Char('b')));
}

// Welfare payments: each payment is judged by its own amounts; a downloaded zero never counts.
TEST_F(DownloadedSectionsTest, GovernmentPaymentsShownAsWelfare) {
  struct Case {
    const char* what;
    QString record;
    bool kept;
  };
  // Remote area allowance and exempt amounts count with a label or without. Taxable income and tax
  // withheld count only when the label is absent or empty, so the same 100 withheld is dropped
  // under label "5" and kept without one. The last case is above zero and still dropped, so a
  // plain greater-than-zero test would not be enough.
  const Case cases[] = {
      {"remote area allowance", V("TaxReturnLabel", "5") + V("RemoteAreaAllowanceAmt", "250"), true},
      {"labelled taxable income", V("TaxReturnLabel", "5") + V("TaxableIncomeAmt", "4000"), false},
      {"labelled tax withheld", V("TaxReturnLabel", "5") + V("TaxWithheldAmt", "100"), false},
      {"unlabelled tax withheld", V("TaxWithheldAmt", "100"), true},
      {"empty label, taxable income", V("TaxReturnLabel", "") + V("TaxableIncomeAmt", "10"), true},
      {"unlabelled zero income", V("TaxableIncomeAmt", "0"), false},
      {"exempt amount", V("TaxReturnLabel", "24") + V("TaxExemptAmt", "5"), true},
      {"exempt amount at the marker", V("TaxExemptAmt", "0.0011"), false},
  };
  QStringList records;
  for (const Case& c : cases) records << V("BenefitTypeDescription", QLatin1String(c.what)) + c.record;
  StoredDownload(2405, Records("GovtPaymentSummary", "GovtPaymentSummaryType", records));
  TCLCollection all, welfare;
  all.LoadFromPrefill(false);
  welfare.LoadFromPrefill(true);
  ASSERT_EQ(all.Count(), static_cast<int>(std::size(cases)));
  // Comparing whole lists of descriptions checks the order as well as missing and surplus rows,
  // and a failure prints both lists.
  QStringList expected, shown;
  for (const Case& c : cases)
    if (c.kept) expected << QLatin1String(c.what);
  for (int i = 0; i < welfare.Count(); ++i) shown << welfare.Items(i).BenefitTypeDescription.Value;
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(all.Items(0).TaxReturnLabel.Value, QStringLiteral("Q5"));
  // The label is loaded as "Q" followed by what was sent, so an empty label becomes "Q" and is not
  // null, though the welfare filter treats it as no label. An absent label stays null.
  EXPECT_EQ(all.Items(4).TaxReturnLabel.Value, QStringLiteral("Q"));
  EXPECT_TRUE(all.Items(3).TaxReturnLabel.IsNull());
}

TEST_F(DownloadedSectionsTest, TerminationPaymentMarkers) {
  struct Case {
    QString record;
    const char* type;
    bool yes, no, dependantYes, dependantNo;
  };
  // DeathBenefit must be exactly "Y". Then type "D" marks a dependant, and anything else here, a
  // missing type included, marks a non-dependant. With a small "y" or nothing the type reads "N/A"
  // and both dependant markers stay False, even though the fourth case sends a "D".
  const Case cases[] = {
      {V("DeathBenefit", "Y") + V("DeathBenefitType", "D"), "D", true, false, true, false},
      {V("DeathBenefit", "Y") + V("DeathBenefitType", "N"), "N", true, false, false, true},
      {V("DeathBenefit", "Y"), "", true, false, false, true},
      {V("DeathBenefit", "y") + V("DeathBenefitType", "D"), "N/A", false, true, false, false},
      {QString(), "N/A", false, true, false, false},
  };
  QStringList records;
  for (const Case& c : cases) records << c.record;
  // These additions ride on the first two cases because they do not affect the death-benefit
  // markers. The transitional code is also case-sensitive: "Y" sets Yes and "y" sets No.
  records[0] += V("TransitionalTermPaymentCode", "Y") + V("PayerName", QString(80, QLatin1Char('P')));
  records[1] += V("TransitionalTermPaymentCode", "y");
  StoredDownload(2437,
                 Records("EmploymentTerminationPaymentSummary", "EmploymentTerminationPaymentSummaryType", records));
  TEmploymentTerminationCollection payments;
  payments.LoadFromPrefill();
  ASSERT_EQ(payments.Count(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TEmploymentTermination& p = payments.Items(static_cast<int>(i));
    EXPECT_EQ(p.DeathBenefitType.Value, QLatin1String(cases[i].type)) << i;
    // The third case expects an empty type, which must be an empty text and not null.
    EXPECT_FALSE(p.DeathBenefitType.IsNull()) << i;
    EXPECT_EQ(p.DeathBenefitYes.Value, cases[i].yes) << i;
    EXPECT_EQ(p.DeathBenefitNo.Value, cases[i].no) << i;
    EXPECT_EQ(p.DependantYes.Value, cases[i].dependantYes) << i;
    EXPECT_EQ(p.DependantNo.Value, cases[i].dependantNo) << i;
  }
  EXPECT_TRUE(payments.Items(0).TransitionalYes.Value);
  EXPECT_FALSE(payments.Items(0).TransitionalNo.Value);
  EXPECT_FALSE(payments.Items(1).TransitionalYes.Value);
  EXPECT_TRUE(payments.Items(1).TransitionalNo.Value);
  // The 80 characters sent are cut to 76, a longer limit than the 36 of the non-business
  // summaries.
  EXPECT_EQ(payments.Items(0).PayerName.Value, QString(76, QLatin1Char('P')));
}

// Totals add the listed records' amounts; a bank account without its details is neither
// listed nor added; an empty dividend list totals "0.00".
TEST_F(DownloadedSectionsTest, InvestmentTotals) {
  // The middle record has no BankDetail and must be left out. The last has one without an account
  // number, which is enough to be listed.
  StoredDownload(2394, Records("BankInterest", "BankInterestType",
                               {E("BankDetail", V("AccountNumber", "1")) + V("GrossInterestAmt", "1234567.5") +
                                    V("ApportionedInterestAmt", "0.25"),
                                V("GrossInterestAmt", "1000"),
                                E("BankDetail", V("AccountName", "J")) + V("GrossInterestAmt", "0.5")}));
  TBankInterestCollection interest;
  interest.LoadFromPrefill();
  ASSERT_EQ(interest.Count(), 2);
  // 1,234,567.50 + 0.50. The 1,000 of the skipped record would make it 1,235,568.00.
  EXPECT_EQ(interest.TotalGrossInterestTotal.Value, QStringLiteral("1,234,568.00"));
  EXPECT_EQ(interest.ShareGrossInterestTotal.Value, QStringLiteral("0.25"));
  // None of the records sends a withheld amount; the total is then a formatted zero, not null or
  // empty.
  EXPECT_EQ(interest.TotalTFNAmountsWithheldTotal.Value, QStringLiteral("0.00"));
  EXPECT_TRUE(interest.Items(1).AccountNumber.IsNull());

  StoredDownload(2397, E("ShareDividend", ""));
  TSDCollection dividends;
  dividends.LoadFromPrefill();
  EXPECT_EQ(dividends.Count(), 0);
  for (const TQivoStringField* total : {&dividends.FrankedDividendTotal, &dividends.TFNWithheldCreditAmtTotal})
    EXPECT_EQ(total->Value, QStringLiteral("0.00"));
  // A dividend's company: the account's name and number; only a number gives a leading blank.
  StoredDownload(2397, Records("ShareDividend", "ShareDividendType",
                               {E("BankDetail", V("AccountNumber", "X1")), V("FrankedDividend", "-3")}));
  dividends.LoadFromPrefill();
  EXPECT_EQ(dividends.Items(0).CompanyName.Value, QStringLiteral(" X1"));
  // A dividend without BankDetail is still listed, unlike a bank account, and its company name is
  // null.
  EXPECT_TRUE(dividends.Items(1).CompanyName.IsNull());
  // The first record has no franked amount and adds nothing; the negative amount of the second is
  // added with its sign.
  EXPECT_EQ(dividends.FrankedDividendTotal.Value, QStringLiteral("-3.00"));
}

TEST_F(DownloadedSectionsTest, SingleSectionsKeepTheirStateWithoutTheirElement) {
  PrefillDates({{"TORI", "3/8/2010"}, {"CP", "3/8/2010"}, {"DED", "3/8/2010"}, {"HELP", "3/8/2010"}});
  TZRVImposed imposed;
  TCarryForwardCapitalLosses losses;
  TDeductionsDetails deductions;
  // The seeds are values the downloads below cannot produce, so finding them after a load proves
  // that it left the field alone.
  losses.PriorYearCapitalLosses.Load(QStringLiteral("$1.00"));
  deductions.WorkRelatedCarExpenses.Load(QStringLiteral("earlier"));
  imposed.IOPAmount.Load(QStringLiteral("earlier"));
  // The outer elements are stored, but without the carried-forward losses here and without
  // Deductions in the next one. Nothing is stored for the imposed amounts in this test yet.
  StoredDownload(2432, E("ComplianceProfiling", V("WorkRelatedExpensesReminderFlag", "Y")));
  StoredDownload(2403, E("PriorYearData", V("OccupationCode", "1")));
  imposed.LoadFromPrefill();
  losses.LoadFromPrefill();
  deductions.LoadFromPrefill();
  EXPECT_EQ(imposed.IOPAmount.Value, QStringLiteral("earlier"));
  EXPECT_EQ(losses.PriorYearCapitalLosses.Value, QStringLiteral("$1.00"));
  EXPECT_FALSE(losses.DateDownloaded.IsNull());
  // The configuration has a date, yet the value is 0 and not null. IsNull alone therefore does not
  // tell whether the losses were downloaded.
  EXPECT_EQ(losses.DateDownloaded.Value, 0);
  EXPECT_EQ(deductions.WorkRelatedCarExpenses.Value, QStringLiteral("earlier"));

  StoredDownload(2392, E("ZRVImposed", V("IEPAmount", "-12.5") + V("IOPAmount", "0") + V("GICDebitAmount", "-12.5")));
  StoredDownload(2432, E("ComplianceProfiling", V("CGTLossesCarryForward", "2500")));
  StoredDownload(2403, E("PriorYearData", E("Deductions", V("GiftOrDonations", "25"))));
  imposed.LoadFromPrefill();
  losses.LoadFromPrefill();
  deductions.LoadFromPrefill();
  // The same -12.5 is sent for two amounts: IEPAmount turns it into null, while GICDebitAmount
  // keeps it as "-12.50". A zero, as in IOPAmount, is a real value and is shown as "0.00".
  EXPECT_TRUE(imposed.IEPAmount.IsNull());
  EXPECT_EQ(imposed.IOPAmount.Value, QStringLiteral("0.00"));
  EXPECT_EQ(imposed.GICDebitAmount.Value, QStringLiteral("-12.50"));
  EXPECT_TRUE(imposed.DRIAmount.IsNull());
  EXPECT_EQ(imposed.DateDownloaded.Value, kAug3);
  EXPECT_EQ(losses.PriorYearCapitalLosses.Value, QStringLiteral("$2,500.00"));
  EXPECT_EQ(losses.DateDownloaded.Value, kAug3);
  EXPECT_EQ(deductions.GiftOrDonations.Value, QStringLiteral("25.00"));
  // Once the Deductions element is there, a missing member clears its field, so the "earlier" kept
  // by the first load is gone now. The pension amount checked next differs: when missing it is an
  // empty text, not null.
  EXPECT_TRUE(deductions.WorkRelatedCarExpenses.IsNull());
  EXPECT_FALSE(deductions.KelvPensionUPPDeductibleAmt.IsNull());
  EXPECT_EQ(deductions.KelvPensionUPPDeductibleAmt.Value, QString());
}

TEST_F(DownloadedSectionsTest, AdvisoriesHealthInstalmentsAndRentalAddresses) {
  PrefillDates({{"RENTALAD", "3/8/2010"}, {"PHI", "3/8/2010"}, {"PAYG", "3/8/2010"}, {"RPA", "3/8/2010"}});
  // Stored advisory data without the advisories: no items, the download date.
  StoredDownload(2396, V("CGTRentalSalesLastUpdatedDate", "2010-07-01"));
  TRentalCGTAdvisoriesCollection advisories;
  advisories.LoadFromPrefill();
  EXPECT_EQ(advisories.Count(), 0);
  // Unlike the payment summaries in the first test, which keep their old date when their element
  // is missing, the advisories take the configured date as soon as this data is stored.
  EXPECT_EQ(advisories.DateDownloaded.Value, kAug3);

  // A rebate statement without its policy details: the fund values null, the amounts as sent.
  StoredDownload(2590, Records("PHIRebates", "PHIRebateType",
                               {V("TotalPremiumsPaidAmt", "1200.50") + V("HighestRebatePercentage", "30")}));
  TPrivHealthInsCollection health;
  health.LoadFromPrefill();
  ASSERT_EQ(health.Count(), 1);
  for (const TQivoStringField* v : {&health.Items(0).HealthFundID, &health.Items(0).HealthFundName,
                                    &health.Items(0).MShipNo, &health.Items(0).CoverType})
    EXPECT_TRUE(v->IsNull());
  // The amount is passed through as text, without the thousands separator that the instalment
  // totals below receive.
  EXPECT_EQ(health.Items(0).TotalPremiumsPaidAmt.Value, QStringLiteral("1200.50"));
  EXPECT_EQ(health.Items(0).HighestLevelOfRebate.Value, QStringLiteral("30"));

  // Instalments: defaults without a download; a quarter that is no number is kept as written,
  // an empty one keeps its default.
  TPAYGSummary instalments;
  instalments.LoadFromPrefill();
  EXPECT_EQ(instalments.TotalNetDebit.Value, QString());
  EXPECT_EQ(instalments.Quarter4.Value, QStringLiteral("0.00"));
  // The date is set although no instalments are stored yet; here it depends on the configuration
  // alone.
  EXPECT_EQ(instalments.DateDownloaded.Value, kAug3);
  StoredDownload(2613,
                 E("PAYGInstalments", V("TotalNetDebit", "1234567.5") + V("Quarter2", "see note") + V("Quarter3", "")));
  instalments.LoadFromPrefill();
  EXPECT_EQ(instalments.TotalNetDebit.Value, QStringLiteral("1,234,567.50"));
  EXPECT_EQ(instalments.Quarter2.Value, QStringLiteral("see note"));
  EXPECT_EQ(instalments.Quarter3.Value, QStringLiteral("0.00"));

  // Rental addresses: each schedule from its own members; the notice only once a schedule came.
  TRentalPropertyDownloadedCollection rentals;
  rentals.InvalidAddressDetailMessage.Load(QStringLiteral("earlier"));
  StoredDownload(2591, E("RentalIncome", E("RentalSchedules", "")));
  rentals.LoadFromPrefill();
  // The schedules element is present but has no items, which is not enough to touch the message.
  EXPECT_EQ(rentals.InvalidAddressDetailMessage.Value, QStringLiteral("earlier"));
  StoredDownload(
      2591,
      E("RentalIncome", Records("RentalSchedules", "RentalScheduleType",
                                {E("PropertyAddress", V("Line1", "1 A St") + V("State", "VIC") + V("PostCode", "3000")),
                                 E("PropertyAddress", V("Line2", "Flat 2") + V("Suburb", "Lowtown")),
                                 V("DateIncomeFirstEarned", "2005-03-01")})));
  rentals.LoadFromPrefill();
  ASSERT_EQ(rentals.Count(), 3);
  // The missing suburb leaves no double blank. The next address ends in a blank because its last
  // part is the suburb: a blank follows each part except the postcode, so code that compares
  // addresses must allow for it.
  EXPECT_EQ(rentals.Items(0).CompleteAddress.Value, QStringLiteral("1 A St VIC 3000"));
  EXPECT_EQ(rentals.Items(1).CompleteAddress.Value, QStringLiteral("Flat 2 Lowtown "));
  // No address was sent for this schedule, so it must be null and must not repeat the address of
  // the schedule before it.
  EXPECT_TRUE(rentals.Items(2).CompleteAddress.IsNull());
  EXPECT_EQ(rentals.Items(2).DatePropFirstEarnedRI.GetAsString(), QStringLiteral("01/03/2005"));
  // With schedules loaded but field 2593 not checked, the message is a single blank, which
  // replaces the earlier text.
  EXPECT_EQ(rentals.InvalidAddressDetailMessage.Value, QStringLiteral(" "));
  // The stored schedules stay the same; checking this field is what turns the blank into the
  // notice on the next load.
  SetFieldChecked(2593);
  rentals.LoadFromPrefill();
  EXPECT_TRUE(rentals.InvalidAddressDetailMessage.Value.startsWith(
      QStringLiteral("At least one rental property schedule from your 2008\u201309 tax return")));
}

// The converter: a download that does not convert ends that name's load, keeping the records
// before it; the other names still load; of a section's two names the later one decides.
TEST_F(DownloadedSectionsTest, TheConverterPassesOverADownloadThatDoesNotConvert) {
  StoredDownload(
      2406, Records("IndividualNonBusinessPaymentSummary", "IndividualNonBusinessPaymentSummaryType",
                    {V("OtherIncome", "5") + V("IncomeType", "S"), V("OtherIncome", "five"), V("OtherIncome", "7")}));
  StoredDownload(2397, Records("ShareDividend", "ShareDividendType", {V("FrankedDividend", "1")}));
  TDINBCollection direct;
  // Called directly, the load lets the conversion error out to the caller. The first record had
  // already been added and remains, and the third, though valid, is not reached.
  EXPECT_THROW(direct.LoadFromPrefill(false), EConvertError);
  EXPECT_EQ(direct.Count(), 1);

  TQivoData data;
  // The first name fails at its second record. The dividend loaded by the second name shows that
  // the converter catches the error for each name and goes on.
  TQivoConvert::LoadDownloadedSections(data, {"TDINBPrefill", "TSDPrefill"});
  EXPECT_EQ(data.DINB.Count(), 1);
  EXPECT_EQ(data.SD.Count(), 1);
  TQivoConvert::LoadDownloadedSections(data, {"TDINBPaymentSummaries"});
  EXPECT_EQ(data.DINB.Count(), 1);  // the information-only form stops at the same record

  StoredDownload(2406, Records("IndividualNonBusinessPaymentSummary", "IndividualNonBusinessPaymentSummaryType",
                               {V("OtherIncome", "5") + V("IncomeType", "S"), V("OtherIncome", "6")}));
  // Both names fill the same DINB collection. The full form gives two rows, then the
  // information-only form replaces them with the one of type "S"; in the reverse order below, two
  // rows remain.
  TQivoConvert::LoadDownloadedSections(data, {"TDINBPrefill", "TDINBPaymentSummaries"});
  EXPECT_EQ(data.DINB.Count(), 1);
  TQivoConvert::LoadDownloadedSections(data, {"TDINBPaymentSummaries", "TDINBPrefill"});
  EXPECT_EQ(data.DINB.Count(), 2);
  // Both instances of the office's interest read the same stored data.
  StoredDownload(2392, E("ZRVImposed", V("SICCreditAmount", "8")));
  // Two names and two separate members, but one stored field: neither load uses up the data for
  // the other.
  TQivoConvert::LoadDownloadedSections(data, {"TZRVImposedInfo", "TZRVImposedPrefill"});
  EXPECT_EQ(data.ZRVImposed.SICCreditAmount.Value, QStringLiteral("8.00"));
  EXPECT_EQ(data.ZRVImposedPrefill.SICCreditAmount.Value, QStringLiteral("8.00"));
}
}  // namespace
