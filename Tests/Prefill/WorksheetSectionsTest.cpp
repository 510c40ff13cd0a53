// Super income streams: one worksheet per downloaded payment summary after the user's own, the
// sequence numbers, a repeated download and the summary line.

#include "SectionFixture.h"
#include "Worksheets.h"

using namespace section_test;

namespace {

using IncomeStreams = SectionFixture;

NonGovtSuperPensionPaymentSummaryType Stream(const QString& payer, const char* tax, const char* taxable) {
  NonGovtSuperPensionPaymentSummaryType s;
  s.PaymentSummaryType = Text("P");
  s.PayerName = StringItem(payer);
  s.PayerABN = Text(" 11 ");
  s.TotalAmtTaxPaid = Money(tax);
  s.TaxableComponent = Money(taxable);
  return s;
}

PrefillProxyResponse Streams(std::vector<NonGovtSuperPensionPaymentSummaryType> records, int day = 1) {
  ITRDataType data;
  data.NonGovtSuperPensionPaymentSummary = std::move(records);
  data.NonGovtSuperPensionLastUpdatedDate = Updated(day);
  return Answer(std::move(data));
}

QStringList Worksheets() {
  QStringList sheets;
  for (int i = 0; i < GetWorksheetCount(1675); ++i)
    sheets << GetWorksheetFieldStr(1675, i, 710) + QLatin1Char('|') + GetWorksheetFieldStr(1675, i, 711) +
                  QLatin1Char('|') + QString::number(GetWorksheetValue(1675, i, 712).toDouble()) + QLatin1Char('|') +
                  QString::number(GetWorksheetFieldVal(1675, i, 713)) + QLatin1Char('|') +
                  GetWorksheetValue(1675, i, 725).toString();
  return sheets;
}

TEST_F(IncomeStreams, EachSummaryBecomesAWorksheetAfterTheUsersOwn) {
  SelectWorksheet(1675, 1);
  SetFieldStr(710, QStringLiteral("My annuity"));
  StoreWorksheet(1675, 1);
  const QString longName(80, QLatin1Char('N'));
  const PrefillProxyResponse answer = Streams({Stream("Super Fund", "0", "1234.99"), Stream(longName, "10", "20")});
  Download(answer);
  EXPECT_EQ(Status("PEN"), QStringLiteral("1"));
  const QStringList sheets = Worksheets();
  ASSERT_EQ(sheets.size(), 3);
  EXPECT_TRUE(sheets[0].startsWith(QStringLiteral("My annuity|")));
  EXPECT_EQ(sheets[1], QStringLiteral("(PRE-FILL) Super Fund|11|0.0011|1234|1"));  // a zero tax is the entered zero
  EXPECT_EQ(sheets[2], QStringLiteral("(PRE-FILL) ") + longName.left(76) + QStringLiteral("|11|10|20|2"));
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("TQ06_03|2")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ06_01")));
  // The cut name counts as changed even though nothing was edited.
  EXPECT_EQ(SummaryLine("TNonGovtSuperPrefill", "PEN"), QStringLiteral("PEN|1|1|0|0|0|1|1|^"));
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TNonGovtSuperPrefill"));
  section->SetResponse(&answer);
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();
  EXPECT_EQ(Worksheets(), sheets);
  // A download without income streams takes the downloaded worksheets out and leaves the user's.
  Download(Streams({}, 2));
  ASSERT_EQ(Worksheets().size(), 1);
  EXPECT_TRUE(Worksheets()[0].startsWith(QStringLiteral("My annuity|")));
}

}  // namespace
