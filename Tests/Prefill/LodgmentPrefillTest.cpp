// What a lodgment reports of a download: the items' summary lines, the downloaded government
// payments the user changed (each beside the table's amounts) and the usage flags.

#include "LodgmentPrefill.h"
#include "LodgmentRun.h"
#include "SectionFixture.h"

using namespace section_test;

namespace {

IndividualNonBusinessPaymentSummaryType CDEPSummary(const char* payer, const char* cdep) {
  IndividualNonBusinessPaymentSummaryType s;
  s.PaymentSummaryType = Text("I");
  s.PayerName = Text(payer);
  s.PayerABN = Text("11");
  s.TotalAmtTaxPaid = Money("200");
  s.IncomeType = Text("S");
  s.CDEPPaymentAmt = Money(cdep);
  return s;
}

const QString kPeriod = QStringLiteral(" from 01/07/2009 to 30/06/2010");

struct LodgmentPrefill : SectionFixture {
  void SetUp() override {
    SectionFixture::SetUp();
    InstallLodgmentPrefillReader();
  }
  void TearDown() override {
    SetLodgmentPrefillReader({});
    SectionFixture::TearDown();
  }
  // Payments of items 5 and 6 and a CDEP payment. The youth allowance has nothing to show and
  // so no row: the newstart row is the first of item 5 (CL1).
  static void DownloadPayments() {
    ITRDataType data;
    data.GovtPaymentSummary =
        std::vector{GovtPayment("Youth allowance", "5", "0", nullptr), GovtPayment("Newstart", "5", "4520", "310"),
                    GovtPayment("Age pension", "6", "12000", "0")};
    data.GovtPaymentSummaryLastUpdatedDate = Updated(1);
    data.IndividualNonBusinessPaymentSummary = std::vector{CDEPSummary("Shire Council", "101")};
    data.IndividualNonBusinessLastUpdatedDate = Updated(1);
    Download(Answer(std::move(data)));
  }
  static void SetItemStatus(const char* id, const char* status) {
    auto config = GetPrefillConfig();
    for (QDomElement e = config->FindNode(QStringLiteral("Prefill")).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
      if (e.attribute(QStringLiteral("id")) == QLatin1String(id))
        e.setAttribute(QStringLiteral("prefillStatus"), QLatin1String(status));
    SavePrefillConfig(*config);
  }
};

}  // namespace

TEST_F(LodgmentPrefill, AReturnWithoutAnyDownloadReportsNone) {
  const TLodgmentPrefillParts parts = LodgmentPrefillParts();
  EXPECT_EQ(parts.download, "");
  EXPECT_EQ(parts.changedPrefill, "");
  EXPECT_EQ(ReportingStatsText(parts), "0|0|0|0|");
  SetFieldChecked(2384);  // to lodgment from the progressive summary
  SetPrefillFlag(QStringLiteral("hasRolloverData"), true);
  EXPECT_EQ(ReportingStatsText(LodgmentPrefillParts()), "0|0|1|1|");
}

TEST_F(LodgmentPrefill, EveryItemHoldingDownloadedDataSendsItsSummaryLine) {
  DownloadPayments();
  TLodgmentPrefillParts parts = LodgmentPrefillParts();
  EXPECT_EQ(parts.download, "DINB|1|0|0|0|0|1|1|^CL|1|0|1|0|0|2|1|^");
  EXPECT_EQ(ReportingStatsText(parts), "1|0|0|0|");

  // The user changed the newstart amount: the summary counts it and the second flag is set.
  SetRows(401,
          {"Newstart" + kPeriod + "|4000|310|Y|0|N|CL1|0|", "CDEP from Shire Council 11|101|100|Y|0|PAYG|PAYG1|1|"});
  parts = LodgmentPrefillParts();
  EXPECT_EQ(parts.download, "DINB|1|0|0|0|0|1|1|^CL|1|1|1|0|0|1|1|^");
  EXPECT_EQ(ReportingStatsText(parts), "1|1|0|0|");

  struct Case {
    const char* what;
    const char* status;
    bool keepPart;
    bool sent;
  } const cases[] = {
      {"an error that keeps the earlier download", "4", true, true},
      {"no data now, the earlier download kept", "0", true, true},
      {"an error and nothing kept", "4", false, false},
      {"no update", "2", false, true},
      {"never downloaded", "", true, false},
  };
  for (const Case& c : cases) {
    DownloadPayments();
    SetItemStatus("CL", c.status);
    if (!c.keepPart) SetFieldLst(2405, QStringList());
    EXPECT_EQ(LodgmentPrefillParts().download.contains(QLatin1String("CL|")), c.sent) << c.what;
  }
  // A class the program does not know adds nothing.
  DownloadPayments();
  UnregisterPrefillSectionClass(QStringLiteral("TCLPrefill"));
  EXPECT_EQ(LodgmentPrefillParts().download, "DINB|1|0|0|0|0|1|1|^");
}

TEST_F(LodgmentPrefill, ChangedPaymentsAreReportedWithTheDownloadAndTheTable) {
  DownloadPayments();
  // The newstart row amended, the CDEP row deleted.
  SetRows(401, {"Newstart" + kPeriod + "|4000|310|Y|0|N|CL1|0|"});
  SetRows(2367, {"CDEP from Shire Council 11|101|100|Deleted|not mine|PAYG1",
                 "Newstart" + kPeriod + "|4520|310|Incorrect/Amended Amount|paid back|cl1",
                 "Lost|1|0|Deleted||CL7"});  // no such download: nothing
  SetRows(2368, {"Age pension" + kPeriod + "|12000|0|Amended|part year|CL1"});
  EXPECT_EQ(LodgmentPrefillParts().changedPrefill, "Y5|Newstart" + kPeriod +
                                                       "|4520|4000|310|310|Incorrect/Amended Amount|paid back|^^^"
                                                       "Y5|CDEP from Shire Council 11|101|0|100|0|Deleted|not mine|^^^"
                                                       "Y6|Age pension" +
                                                       kPeriod + "|12000|12000|0|0|Amended|part year|^^^");
}
