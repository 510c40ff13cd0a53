// Government payments: the records routed to items 5, 6 and other income, a second download,
// the rows the user typed, the summary line and the information-only payments.

#include "SectionFixture.h"
#include "TableLayouts.h"

using namespace section_test;

namespace {

PrefillProxyResponse Payments(std::vector<GovtPaymentSummaryType> records, int day = 1) {
  ITRDataType data;
  data.GovtPaymentSummary = std::move(records);
  data.GovtPaymentSummaryLastUpdatedDate = Updated(day);
  return Answer(std::move(data));
}

const QString kPeriod = QStringLiteral(" from 01/07/2009 to 30/06/2010");

struct GovtPayments : SectionFixture {
  static QStringList Allowances() { return Rows(401, 9); }
  static QStringList Pensions() { return Rows(402, 7); }
  static QStringList Other() { return Rows(847, 5); }
};

TEST_F(GovtPayments, RecordsGoToTheirTablesRowByRow) {
  Download(Payments({
      GovtPayment("Newstart", "5", "4520.99", "310"),
      GovtPayment("Age pension", "6", "12000", "0"),
      GovtPayment("Youth allowance", "5", "0", nullptr),  // nothing to show: no row
      GovtPayment("Parenting payment", "5", nullptr, "15.50"),
      GovtPayment("Farm help", "24", "0", nullptr),  // a row even at zero
      GovtPayment("Remote allowance", "", nullptr, nullptr, "200"),
  }));
  EXPECT_EQ(Status("CL"), QStringLiteral("1"));
  EXPECT_EQ(Allowances(), (QStringList{"Newstart" + kPeriod + "|4521|310|Y|0|N|CL1|0|",
                                       "Parenting payment" + kPeriod + "|0|16|Y|0|N|CL2|1|"}));
  EXPECT_EQ(Pensions(), QStringList{"Age pension" + kPeriod + "|12000|0|Y|0|CL1|"});
  EXPECT_EQ(Other(), QStringList{"Farm help" + kPeriod + "|O|0|Y|0"});
  EXPECT_TRUE(FieldChecked(2447));
  for (const char* screen : {"TQ01_03", "TQ02_02", "TQ19_02", "TQ19_10"}) EXPECT_TRUE(NeedsReview(screen)) << screen;
  // The government payment totals follow the rows (items 5 and 6).
  EXPECT_EQ(GetFieldVal(65), 4521.0);  // amounts are written rounded to whole dollars
  EXPECT_EQ(GetFieldVal(64), 326.0);
  EXPECT_EQ(GetFieldVal(67), 12000.0);
  // The remote area allowance is information only: that item takes the status of the download.
  std::unique_ptr<TPrefillSection> welfare = CreatePrefillSection(QStringLiteral("TWelfarePayments"));
  EXPECT_EQ(dynamic_cast<IPrefillStatus&>(*welfare).GetDownloadStatus(), 1);
}

TEST_F(GovtPayments, TheSameDownloadTwiceGivesTheSameReturnAndTypedRowsSurvive) {
  SetRows(401, {"Typed allowance|100|0|N|2|N||4|"});
  SetRows(402, {"Typed pension|50|0|N|2||"});
  const PrefillProxyResponse answer =
      Payments({GovtPayment("Newstart", "5", "4520", "310"), GovtPayment("Age", "6", "1", "0")});
  Download(answer);
  const QStringList allowances = Allowances(), pensions = Pensions();
  EXPECT_EQ(allowances,
            (QStringList{"Typed allowance|100|0|N|2|N||4|", "Newstart" + kPeriod + "|4520|310|Y|0|N|CL1|5|"}));
  Download(answer);  // no update: nothing is written again
  EXPECT_EQ(Status("CL"), QStringLiteral("2"));
  EXPECT_EQ(Allowances(), allowances);
  // Applied again by itself the section gives the same rows.
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TCLPrefill"));
  section->SetResponse(&answer);
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();
  EXPECT_EQ(Allowances(), allowances);
  EXPECT_EQ(Pensions(), pensions);
  // A later download without payments takes the downloaded rows out and leaves the typed ones.
  Download(Payments({}, 9));
  EXPECT_EQ(Status("CL"), QStringLiteral("0"));
  EXPECT_EQ(Allowances(), QStringList{"Typed allowance|100|0|N|2|N||4|"});
  EXPECT_EQ(Pensions(), QStringList{"Typed pension|50|0|N|2||"});
}

TEST_F(GovtPayments, ALaterDownloadReplacesTheRowsAndKeepsThePaymentSummaryRows) {
  Download(Payments({GovtPayment("Newstart", "5", "100", "0"), GovtPayment("Sickness", "5", "200", "0")}));
  // Rows of the payment summaries section and the reasons the user gave for changed records.
  QStringList allowances = *GetFieldLst(401);
  allowances << QString("CDEP from Shire 123|900|0|Y|0|PAYG|PAYG1|7|").split('|');
  SetFieldLst(401, allowances);
  SetRows(2367, {"Old|1|0|reason||CL1", "Kept|1|0|reason||PAYG1"});
  const PrefillProxyResponse later = Payments({GovtPayment("Sickness", "5", "250", "0")}, 5);
  const auto previous = LoadPrefillResponse();
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TCLPrefill"));
  section->SetResponse(&later);
  auto& cl = dynamic_cast<IPrefillSection&>(*section);
  ASSERT_EQ(cl.GetDownloadStatus(&*previous), 3);
  cl.ApplyToReturn();
  EXPECT_EQ(Allowances(),
            (QStringList{"CDEP from Shire 123|900|0|Y|0|PAYG|PAYG1|7|", "Sickness" + kPeriod + "|250|0|Y|0|N|CL1|8|"}));
  EXPECT_EQ(Rows(2367, 6), QStringList{"Kept|1|0|reason||PAYG1"});
}

TEST_F(GovtPayments, AnIncompleteRecordIsADataIntegrityErrorAfterTheOthersAreWritten) {
  GovtPaymentSummaryType broken = GovtPayment("Broken", "5", "10", "0");
  broken.GroupTypeCode.reset();
  Download(Payments({broken, GovtPayment("Newstart", "5", "100", "0")}));
  EXPECT_EQ(Status("CL"), QStringLiteral("5"));
  EXPECT_EQ(Allowances(), QStringList{"Newstart" + kPeriod + "|100|0|Y|0|N|CL1|0|"});
}

TEST_F(GovtPayments, TheSummaryCountsChangedAndMissingRows) {
  Download(Payments({GovtPayment("Newstart", "5", "100", "0"), GovtPayment("Age", "6", "200", "20"),
                     GovtPayment("Other", "24", "30", nullptr), GovtPayment("Unlabelled", "", "5", nullptr)}));
  EXPECT_EQ(SummaryLine("TCLPrefill", "CL"), QStringLiteral("CL|1|0|0|0|0|3|1|^"));
  QStringList allowances = *GetFieldLst(401);
  allowances[1] = QStringLiteral("150");  // the user changed the amount
  SetFieldLst(401, allowances);
  SetFieldLst(402, QStringList{});  // and deleted the pension row
  EXPECT_EQ(SummaryLine("TCLPrefill", "CL"), QStringLiteral("CL|1|1|1|0|0|1|1|^"));
}

}  // namespace
