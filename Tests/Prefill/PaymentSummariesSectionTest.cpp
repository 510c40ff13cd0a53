// Individual non-business payment summaries: one summary split over its tables, the tax
// withheld apportioned, a second download, typed rows and the summary line.

#include "NonBusinessPaymentSummaries.h"
#include "SectionFixture.h"

using namespace section_test;

namespace {

using TSummary = IndividualNonBusinessPaymentSummaryType;

// Builds payment summaries and checks how the section spreads each one over several tables, shares
// out its withheld tax and later recognises its own rows. Summary fills in the common part, each
// test adds the amounts it needs, and Summaries wraps the records in a dated reply for Download.
// ApportionTax is also tested by itself, without a download. The other tests read the tables back
// from the field store, where a downloaded row is marked Y and a typed one N.
TSummary Summary(const char* payer, const char* abn, const char* tax) {
  TSummary s;
  s.PaymentSummaryType = Text("I");
  s.PayerName = Text(payer);
  s.PayerABN = Text(abn);
  s.TotalAmtTaxPaid = Money(tax);
  s.IncomeType = Text("S");
  return s;
}

PrefillProxyResponse Summaries(std::vector<TSummary> records, int day = 1) {
  ITRDataType data;
  data.IndividualNonBusinessPaymentSummary = std::move(records);
  data.IndividualNonBusinessLastUpdatedDate = Updated(day);
  return Answer(std::move(data));
}

struct PaymentSummaries : SectionFixture {};

TEST_F(PaymentSummaries, TheTaxWithheldIsApportionedAmongTheAmounts) {
  // The texts are dollars as a reply carries them, and null leaves the amount out. The expected
  // shares are whole numbers in ten-thousandths of a dollar, so 9000 dollars is 90000000.
  struct TCase {
    const char* name;
    const char *gross, *allowances, *cdep, *lumpE, *tax;
    qint64 salary, allowanceShare, cdepShare, eShare;
  };
  // Tax goes to salary first and, without salary, to allowances, CDEP and lump sum E in turn until
  // it runs out. Allowances and CDEP take at most their amount less one dollar, lump sum E its
  // full amount. With 500, 300 and a tax of 700, allowances take 499 and CDEP the remaining 201.
  // With CDEP 101, lump sum E 50 and a tax of 200, the shares are 100 and 50, and the last 50 is
  // given to none. Without any tax the allowance share is the raw value 11, not a plain 0.
  const TCase cases[] = {
      {"salary takes the whole tax", "50000", "300", nullptr, nullptr, "9000", 90000000, 0, 0, 0},
      {"allowances less a dollar", nullptr, "500", nullptr, nullptr, "700", 0, 4990000, 0, 0},
      {"allowances first, then CDEP", nullptr, "500", "300", nullptr, "700", 0, 4990000, 2010000, 0},
      {"CDEP, then lump sum E", nullptr, nullptr, "101", "50", "200", 0, 0, 1000000, 500000},
      {"tax smaller than the first share", nullptr, "500", "300", nullptr, "100", 0, 1000000, 0, 0},
      {"no tax: the entered zero", nullptr, "500", nullptr, nullptr, nullptr, 0, 11, 0, 0},
  };
  for (const TCase& c : cases) {
    TSummary s = Summary("P", "1", c.tax);
    s.GrossPaymentAmt = Money(c.gross);
    s.TotalAllowancesAmt = Money(c.allowances);
    s.CDEPPaymentAmt = Money(c.cdep);
    s.LumpSumE = Money(c.lumpE);
    const TDINBPrefill::TTaxShares shares = TDINBPrefill::ApportionTax(s);
    EXPECT_EQ(shares.salary, c.salary) << c.name;
    EXPECT_EQ(shares.allowances, c.allowanceShare) << c.name;
    EXPECT_EQ(shares.cdep, c.cdepShare) << c.name;
    EXPECT_EQ(shares.lumpSumE, c.eShare) << c.name;
  }
}

TEST_F(PaymentSummaries, OneSummaryIsSplitOverItsTables) {
  TSummary salary = Summary("Acme Pty Ltd", "51824753556", "9000");
  salary.GrossPaymentAmt = Money("50000.60");
  salary.LumpSumA = Money("200");
  salary.LumpSumAType = Text("R");
  salary.TotalAllowancesAmt = Money("300");
  salary.ReportedFringeBenefits = Money("1200");
  salary.ReportableEmployerSuperContributionsAmt = Money("2500");
  salary.UnionAndProfessionalFees = Money("410.60");
  salary.WorkplaceGivingAmt = Money("52");
  // The second record in the reply, yet its rows carry position 1 below: positions count the rows
  // of each table, not the records.
  TSummary cdep = Summary("Shire Council", "11", "200");
  cdep.CDEPPaymentAmt = Money("101");
  cdep.LumpSumE = Money("50");
  TSummary business = Summary("Other payer", "22", "1");
  business.IncomeType = Text("B");  // not written
  business.GrossPaymentAmt = Money("10");
  Download(Summaries({salary, cdep, business}));
  EXPECT_EQ(Status("DINB"), QStringLiteral("1"));
  // 50000.60 is rounded to 50001, and the salary row takes the whole tax of 9000, which leaves 0
  // for the allowances row.
  EXPECT_EQ(Rows(404, 12), QStringList{"51824753556||50001|200|R|0|9000||Y|0|1|"});
  EXPECT_EQ(Rows(405, 7), QStringList{"Acme Pty Ltd 51824753556|300|0|Y|0|1|"});
  EXPECT_EQ(Rows(401, 9), QStringList{"CDEP from Shire Council 11|101|100|Y|0|PAYG|PAYG1|1|"});
  EXPECT_EQ(Rows(447, 7), QStringList{"Shire Council|50|50|Y|0|1|"});
  EXPECT_EQ(Rows(403, 6), QStringList{"Acme Pty Ltd 51824753556|1200|Y|0|1|"});
  // This table is shared with the business payment summaries, so its last cell names the section
  // that owns the row.
  EXPECT_EQ(Rows(2712, 7), QStringList{"Acme Pty Ltd 51824753556|2500|Y|0|1||DINB"});
  EXPECT_EQ(Rows(453, 6), QStringList{"Acme Pty Ltd 51824753556 Union/professional association fees|411.00|Y|0|1|"});
  EXPECT_EQ(Rows(459, 6), QStringList{"Acme Pty Ltd 51824753556 Workplace giving|52|Y|0|1|"});
  EXPECT_TRUE(Rows(1394, 8).isEmpty());
  EXPECT_TRUE(FieldChecked(2837));
  EXPECT_TRUE(FieldChecked(2835));
  EXPECT_TRUE(FieldChecked(2446));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ03_07")));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ15_14")));  // no exempt foreign income: reviewed
  // Everything written is found again unchanged; the business income record has no row.
  EXPECT_EQ(SummaryLine("TDINBPrefill", "DINB"), QStringLiteral("DINB|1|0|1|0|0|8|1|^"));
}

TEST_F(PaymentSummaries, RepeatedDownloadsKeepTypedAndOtherSectionsRows) {
  // The typed row also has position 1, the same as the downloaded one will get. It has to survive
  // because of its N, whatever its position.
  SetRows(404, {"99999999999|Typed|100|0||0|10||N|2|1|"});
  SetRows(401, {"Typed allowance|900|0|N|2|N||3|"});
  TSummary s = Summary("Acme", "5", "10");
  s.GrossPaymentAmt = Money("1000");
  s.CDEPPaymentAmt = Money("20");
  const PrefillProxyResponse answer = Summaries({s});
  Download(answer);
  const QStringList salary = Rows(404, 12), allowances = Rows(401, 9);
  EXPECT_EQ(salary, (QStringList{"99999999999|Typed|100|0||0|10||N|2|1|", "5||1000|0||0|10||Y|0|1|"}));
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TDINBPrefill"));
  section->SetResponse(&answer);
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();
  EXPECT_EQ(Rows(404, 12), salary);
  EXPECT_EQ(Rows(401, 9), allowances);
  // An empty list is still an answer: it takes out the downloaded rows of both tables and leaves
  // the typed ones.
  Download(Summaries({}, 2));  // no summaries any more
  EXPECT_EQ(Rows(404, 12), QStringList{"99999999999|Typed|100|0||0|10||N|2|1|"});
  EXPECT_EQ(Rows(401, 9), QStringList{"Typed allowance|900|0|N|2|N||3|"});
  // The employer super rows of the business payment summaries are theirs to remove.
  SetRows(2712, {"Business payer|300|Y|0|1||DVLP", "Acme 5|20|Y|0|1||DINB"});
  dynamic_cast<IPrefillSection&>(*section).RemovePrefilledRows();
  EXPECT_EQ(Rows(2712, 7), QStringList{"Business payer|300|Y|0|1||DVLP"});
}

TEST_F(PaymentSummaries, AnIncompleteSummaryIsStoredAndGivesStatusFive) {
  // The tax is left out. ApportionTax copes with that, but applying the download stops: no row is
  // written, while the record itself is kept in field 2406.
  TSummary s = Summary("Acme", "5", nullptr);
  s.GrossPaymentAmt = Money("1000");
  Download(Summaries({s}));
  EXPECT_EQ(Status("DINB"), QStringLiteral("5"));
  EXPECT_TRUE(Rows(404, 12).isEmpty());
  ASSERT_TRUE(LoadITRDataFromField(2406));
  EXPECT_EQ(LoadITRDataFromField(2406)->IndividualNonBusinessPaymentSummary->size(), 1u);
}

TEST_F(PaymentSummaries, OtherIncomeIsInformationOnly) {
  TSummary s = Summary("Acme", "5", "0");
  s.OtherIncome = Money("75");
  s.PaperScanIndicator = Text("I");
  Download(Summaries({s}));
  EXPECT_TRUE(FieldChecked(2588));
  // This section is created after the download and is given no reply, so its status has to come
  // from what the return already holds.
  std::unique_ptr<TPrefillSection> info = CreatePrefillSection(QStringLiteral("TDINBPaymentSummaries"));
  EXPECT_EQ(dynamic_cast<IPrefillStatus&>(*info).GetDownloadStatus(), 1);
  EXPECT_TRUE(InformationOnlyItemHasData(QStringLiteral("TDINBPaymentSummaries")));
}

TEST_F(PaymentSummaries, ATaxAmountBeyondTheMoneyRangeDamagesTheWholeReply) {
  // In ten-thousandths of a dollar this would be 10^24, far above the 64-bit limit of about 9.2 *
  // 10^18.
  TSummary s = Summary("Payer", "51824753556", "100000000000000000000");  // 10^20
  s.GrossPaymentAmt = Money("50000");
  SetRows(404, {"typed|||1000|||||N|2||"});
  // A copy, so that the later comparison sees the cells as they were before the failed download.
  const QStringList before = *GetFieldLst(404);
  // The whole reply has to be read before anything is stored. Otherwise the exception would leave
  // the table, the stored reply or the status half updated.
  EXPECT_THROW(Download(Summaries({s})), ESoapReadError);
  EXPECT_EQ(*GetFieldLst(404), before);
  EXPECT_FALSE(GetFieldLst(PREFILL_RESPONSE_FIELD));
  EXPECT_EQ(Status("DINB"), QString());
  // At the edge of the range the tax is taken whole, never as an overflowed number.
  s.TotalAmtTaxPaid = Money("100000000000000");
  // 10^14 dollars is 10^18 in ten-thousandths and still fits. The typed row stays first, so the
  // downloaded row is the last one.
  Download(Summaries({s}));
  EXPECT_EQ(Rows(404, 12).last(), QStringLiteral("51824753556||50000|0||0|100000000000000||Y|0|1|"));
}

}  // namespace
