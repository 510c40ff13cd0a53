// Super income streams: one worksheet per downloaded payment summary after the user's own, the
// sequence numbers, a repeated download and the summary line.

#include "RolloverMergeStore.h"
#include "RolloverWorksheets.h"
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

namespace {

using TerminationPayments = SectionFixture;

EmploymentTerminationPaymentSummaryType Termination(const char* payer, const char* deathBenefit, const char* type) {
  EmploymentTerminationPaymentSummaryType s;
  s.PayerName = Text(payer);
  s.PayerABN = Text("51824753556");
  s.PaymentDate = DateItem(QDate(2010, 3, 31));
  s.TotalAmtTaxPaid = Money("1500.75");
  s.TaxableComponent = Money("10000");
  s.DeathBenefit = Text(deathBenefit);
  s.DeathBenefitType = Text(type);
  s.TransitionalTermPaymentCode = Text("Y");
  return s;
}

PrefillProxyResponse Terminations(std::vector<EmploymentTerminationPaymentSummaryType> records, int day = 1) {
  ITRDataType data;
  data.EmploymentTerminationPaymentSummary = std::move(records);
  data.EmploymentTerminationLastUpdatedDate = Updated(day);
  return Answer(std::move(data));
}

QList<int> CheckedBoxes(int number) {
  SelectWorksheet(1684, number);
  QList<int> boxes;
  for (int f : {713, 714, 715, 716, 718, 719, 722, 723})
    if (FieldChecked(f)) boxes << f;
  StoreWorksheet(1684, number);
  return boxes;
}

TEST_F(TerminationPayments, EachSummaryBecomesAWorksheetWithItsCheckBoxes) {
  SelectWorksheet(1684, 1);
  SetFieldStr(710, QStringLiteral("Typed payer"));
  StoreWorksheet(1684, 1);
  const PrefillProxyResponse answer =
      Terminations({Termination("Acme", "Y", "D"), Termination("Beta", "Y", "N"), Termination("Gamma", "N", "D")});
  Download(answer);
  EXPECT_EQ(Status("EMP"), QStringLiteral("1"));
  ASSERT_EQ(GetWorksheetCount(1684), 4);
  EXPECT_EQ(GetWorksheetFieldStr(1684, 0, 710), QStringLiteral("Typed payer"));
  EXPECT_EQ(GetWorksheetFieldStr(1684, 1, 710), QStringLiteral("(PRE-FILL) Acme"));
  EXPECT_EQ(GetWorksheetFieldStr(1684, 1, 717), QStringLiteral("31/03/2010"));
  EXPECT_EQ(GetWorksheetFieldVal(1684, 1, 711), 1500.0);
  EXPECT_EQ(CheckedBoxes(2), (QList<int>{713, 714, 715, 719}));
  EXPECT_EQ(CheckedBoxes(3), (QList<int>{713, 714, 716, 719}));
  EXPECT_EQ(CheckedBoxes(4), (QList<int>{713, 719, 723}));
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("TQ03_08a|3")));
  EXPECT_EQ(SummaryLine("TEmpTerminationPaymentPrefill", "EMP"), QStringLiteral("EMP|1|0|0|0|0|3|1|^"));
  // Applied again: the pre-filled worksheets are replaced, the typed one stays first.
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TEmpTerminationPaymentPrefill"));
  section->SetResponse(&answer);
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();
  ASSERT_EQ(GetWorksheetCount(1684), 4);
  EXPECT_EQ(GetWorksheetFieldStr(1684, 3, 710), QStringLiteral("(PRE-FILL) Gamma"));
  // A record without a payment date fails after the complete ones are written.
  EmploymentTerminationPaymentSummaryType broken = Termination("Delta", "N", "D");
  broken.PaymentDate.reset();
  Download(Terminations({Termination("Acme", "Y", "D"), broken}, 2));
  EXPECT_EQ(Status("EMP"), QStringLiteral("5"));
  EXPECT_EQ(GetWorksheetCount(1684), 2);
}

TEST_F(IncomeStreams, SummariesAreComparedOnlyWithTheWorksheetsTheDownloadMade) {
  // Downloaded this year, then last year's return rolled over: last year's streams come first,
  // each with its own number in 725 and "(ROLLOVER)" in 726, one of them pre-filled last year.
  Download(Streams({Stream("Super Fund", "10", "20")}));
  ASSERT_EQ(SummaryLine("TNonGovtSuperPrefill", "PEN"), QStringLiteral("PEN|1|0|0|0|0|1|1|^"));
  TMergeStore thisYear;
  ASSERT_TRUE(thisYear.CopyStoreToMergeStore());
  ResetFieldStoreForTest();
  for (const char* name : {"(PRE-FILL) Super Fund", "Other Fund"}) {
    const int n = GetWorksheetCount(1675) + 1;
    SelectWorksheet(1675, n);
    SetFieldStr(710, QString::fromLatin1(name));
    SetFieldVal(712, 55);
    RollOverWorksheet(1675, n);
    StoreWorksheet(1675, n);
  }
  for (int f = 2; f <= FIELD_COUNT; ++f)
    if (thisYear.MergeStoreGetType(f) == dtWorksheet || !thisYear.MergeStoreFieldAsText(f).isEmpty())
      thisYear.MergeField(f);
  ASSERT_EQ(GetWorksheetCount(1675), 3);
  ASSERT_EQ(GetWorksheetValue(1675, 0, 725).toDouble(), 1);
  EXPECT_EQ(SummaryLine("TNonGovtSuperPrefill", "PEN"), QStringLiteral("PEN|1|0|0|0|0|1|1|^"));
}

}  // namespace
