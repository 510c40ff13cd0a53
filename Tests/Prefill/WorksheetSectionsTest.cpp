// Super income streams: one worksheet per downloaded payment summary after the user's own, the
// sequence numbers, a repeated download and the summary line.

#include "ReturnFileFormat.h"
#include "RolloverMergeStore.h"
#include "RolloverWorksheets.h"
#include "SectionFixture.h"
#include "Worksheets.h"

#include <algorithm>

using namespace section_test;

namespace {

using IncomeStreams = SectionFixture;

// The ABN is padded with spaces on purpose: the tests expect a plain "11" on the worksheet, so the
// section has to trim it. Amounts are passed as text, so a case can give cents or an exact zero.
NonGovtSuperPensionPaymentSummaryType Stream(const QString& payer, const char* tax, const char* taxable) {
  NonGovtSuperPensionPaymentSummaryType s;
  s.PaymentSummaryType = Text("P");
  s.PayerName = StringItem(payer);
  s.PayerABN = Text(" 11 ");
  s.TotalAmtTaxPaid = Money(tax);
  s.TaxableComponent = Money(taxable);
  return s;
}

// The day becomes the kind's last updated date. An empty list is still assigned and dated, which
// is how a test says that the downloaded worksheets should go.
PrefillProxyResponse Streams(std::vector<NonGovtSuperPensionPaymentSummaryType> records, int day = 1) {
  ITRDataType data;
  data.NonGovtSuperPensionPaymentSummary = std::move(records);
  data.NonGovtSuperPensionLastUpdatedDate = Updated(day);
  return Answer(std::move(data));
}

// Reads the stored worksheets without selecting any, so a call leaves the worksheet fields alone.
// The index here counts from 0, while SelectWorksheet and StoreWorksheet count from 1. Field 712
// is read as its stored value so that the small number kept for an entered zero, 0.0011, stays
// visible.
QStringList Worksheets() {
  QStringList sheets;
  for (int i = 0; i < GetWorksheetCount(1675); ++i)
    sheets << GetWorksheetFieldStr(1675, i, 710) + QLatin1Char('|') + GetWorksheetFieldStr(1675, i, 711) +
                  QLatin1Char('|') + QString::number(GetWorksheetValue(1675, i, 712).toDouble()) + QLatin1Char('|') +
                  QString::number(GetWorksheetFieldVal(1675, i, 713)) + QLatin1Char('|') +
                  GetWorksheetValue(1675, i, 725).toString();
  return sheets;
}

// The typed worksheet is stored first, so the downloaded ones must land at indexes 1 and 2 with
// sequence numbers 1 and 2, which count the downloaded summaries and not the worksheets.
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
  // The payer name of 80 letters is cut to 76, and the "(PRE-FILL) " prefix comes on top of those
  // 76.
  EXPECT_EQ(sheets[2], QStringLiteral("(PRE-FILL) ") + longName.left(76) + QStringLiteral("|11|10|20|2"));
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("TQ06_03|2")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ06_01")));
  // The cut name counts as changed even though nothing was edited.
  EXPECT_EQ(SummaryLine("TNonGovtSuperPrefill", "PEN"), QStringLiteral("PEN|1|1|0|0|0|1|1|^"));
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TNonGovtSuperPrefill"));
  // The section is given a pointer, so the answer has to outlive it, and the response must be set
  // before ApplyToReturn. Driving the section directly applies the same data twice; equal lists
  // then prove that worksheets are replaced and not added.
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

// The transitional code is the same for every record, so only the death benefit answer and its
// type can make the ticked boxes differ.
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

// The number counts from 1. FieldChecked looks at the selected worksheet, so it is selected first
// and stored back afterwards. The boxes are tried in ascending order, and the expected lists must
// be written in that order too.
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
  // The tax of 1500.75 is kept in whole dollars with the cents dropped; rounding would have given
  // 1501.
  EXPECT_EQ(GetWorksheetFieldVal(1684, 1, 711), 1500.0);
  // Worksheet 2 is Acme, at index 1. A "Y" answer ticks 714, and its type then ticks 715 for "D"
  // or 716 for "N", as Beta shows.
  EXPECT_EQ(CheckedBoxes(2), (QList<int>{713, 714, 715, 719}));
  EXPECT_EQ(CheckedBoxes(3), (QList<int>{713, 714, 716, 719}));
  // Gamma also has type "D", but its death benefit answer is "N", so the type is ignored: neither
  // 715 nor 716 is ticked, and 723 is.
  EXPECT_EQ(CheckedBoxes(4), (QList<int>{713, 719, 723}));
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("TQ03_08a|3")));
  // The third part turns to 1 when a summary counts as changed, and the sixth counts those that
  // still match their worksheet: here none changed and all three match.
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
  // The two left are the typed worksheet and the new Acme. The three from the earlier download are
  // gone, and the record that failed left no worksheet behind.
  EXPECT_EQ(GetWorksheetCount(1684), 2);
}

TEST_F(TerminationPayments, APayerNameIsShownAsTheReturnKeepsIt) {
  // A character a return file cannot keep is shown as the "?" a save keeps, so the worksheet,
  // the summary line and the return saved and opened again all agree.
  const PrefillProxyResponse answer = Terminations({Termination("\u03A9mega", "N", "D")});
  Download(answer);
  // Reads the store afresh at each call, so the same check serves before and after the return is
  // reopened. The 0 in the third part of the summary line shows that the replaced character does
  // not count as an edit.
  const auto shown = [] {
    return QStringList{GetWorksheetFieldStr(1684, 0, 710), GetWorksheetFieldStr(1684, 0, 725),
                       SummaryLine("TEmpTerminationPaymentPrefill", "EMP")};
  };
  const QStringList expected{QStringLiteral("(PRE-FILL) ?mega"), QStringLiteral("?mega"),
                             QStringLiteral("EMP|1|0|0|0|0|1|1|^")};
  EXPECT_EQ(shown(), expected);
  TParsedReturn reopened;
  ASSERT_EQ(ParseReturnImage(WriteReturnImage(0, 0, {}), TReturnFileVariant::Current, CURRENT_FILE_YEAR, reopened),
            rfLoaded);
  InstallParsedReturn(std::move(reopened));
  EXPECT_EQ(shown(), expected);
}

// `typed` termination payment worksheets the user entered, then `earlier` ones an earlier
// download made, one name record each, as a busy return holds them.
void FillTerminationWorksheets(int typed, int earlier) {
  SelectWorksheet(1684, 1);
  SetFieldStr(710, QStringLiteral("Typed payer"));
  StoreWorksheet(1684, 1);
  TWorksheetRecordList& records = *WorksheetRecords(1684);
  // A copy, not a reference, so that the pattern does not depend on the list while records are
  // added to it.
  const TWorksheetRecord first = records.front();
  for (int n = 2; n <= typed + earlier; ++n) {
    TWorksheetRecord r = CopyWorksheetRecord(first, n);
    // Only the name sets these apart from typed worksheets. With 9,996 typed and 3 earlier,
    // numbers 9,997 to 9,999 get the prefix.
    if (n > typed) r.cell.text = QStringLiteral("(PRE-FILL) Earlier %1").arg(n);
    records.push_back(std::move(r));
  }
}

TEST_F(TerminationPayments, SummariesThatWouldPassTheLimitOfAKindAreRefusedWhole) {
  const PrefillProxyResponse three =
      Terminations({Termination("Acme", "N", "D"), Termination("Beta", "N", "D"), Termination("Gamma", "N", "D")});
  const struct {
    const char* what;
    int typed, earlier;
    bool fits;
  } cases[] = {
      {"9,997 typed: the third summary would be worksheet 10,000", MAX_WORKSHEET_NUMBER - 2, 0, false},
      {"9,996 typed: the three fit", MAX_WORKSHEET_NUMBER - 3, 0, true},
      {"9,996 typed and 3 an earlier download made, which the new ones replace", MAX_WORKSHEET_NUMBER - 3, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty store, because the filling starts at worksheet 1 and appends from
    // there.
    ResetFieldStoreForTest();
    FillTerminationWorksheets(c.typed, c.earlier);
    // Copied before the download, so that a refusal can be compared with the whole list and not
    // just its size.
    const TWorksheetRecordList before = *WorksheetRecords(1684);
    Download(three);
    if (c.fits) {
      EXPECT_EQ(Status("EMP"), QStringLiteral("1"));
      // In the last case 9,996 + 3 new gives 9,999: the three earlier ones must be discounted
      // before the limit is checked, or the total would seem to be 10,002.
      ASSERT_EQ(GetWorksheetCount(1684), c.typed + 3);
      EXPECT_EQ(GetWorksheetFieldStr(1684, c.typed + 2, 710), QStringLiteral("(PRE-FILL) Gamma"));
      continue;
    }
    // Nothing of the section was stored: not the worksheets, not its part of the download, no
    // review mark; the item shows why.
    EXPECT_EQ(Status("EMP"), QStringLiteral("4"));
    EXPECT_TRUE(*WorksheetRecords(1684) == before);
    EXPECT_TRUE(FieldEmpty(2437));
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ03_08")));
    EXPECT_FALSE(LookupNeedsReview(QStringLiteral("TQ03_08a|1")));
    const std::vector<TPrefillStatusRow> rows = PrefillStatusRows();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const TPrefillStatusRow& r) { return r.message == WorksheetLimitMessage(); }),
              1);
    // The download is not taken as done: once the user makes room, the same summaries come in.
    DeleteWorksheetRecord(1684, 1);
    // Only the first case gets here. Deleting one leaves 9,996 typed, and the three summaries then
    // fill the kind exactly to 9,999. The answer still has the same date, so a refusal must not
    // record it as downloaded.
    Download(three);
    EXPECT_EQ(Status("EMP"), QStringLiteral("1"));
    EXPECT_EQ(GetWorksheetCount(1684), MAX_WORKSHEET_NUMBER);
  }
}

TEST_F(TerminationPayments, TheOtherKindsADownloadFillsKeepTheirLimitToo) {
  NonGovtSuperLumpSumPaymentSummaryType lumpSum;
  lumpSum.PayerName = Text("Fund");
  lumpSum.PayerABN = Text("51824753556");
  lumpSum.PaymentDate = DateItem(QDate(2010, 3, 31));
  lumpSum.TotalAmtTaxPaid = Money("10");
  ITRDataType data;
  data.NonGovtSuperLumpSumPaymentSummary = {lumpSum};
  data.NonGovtSuperLumpSumLastUpdatedDate = Updated(1);
  data.NonGovtSuperPensionPaymentSummary = {Stream(QStringLiteral("Fund"), "10", "20")};
  data.NonGovtSuperPensionLastUpdatedDate = Updated(1);
  // One answer carries both kinds, so a refusal of one must not keep the other from reaching its
  // own status and message.
  const PrefillProxyResponse answer = Answer(std::move(data));
  // Super income streams and super lump sums, each kind full with the user's own worksheets.
  const struct {
    const char* item;
    int kind;
  } kinds[] = {{"PEN", 1675}, {"SLS", 1682}};
  for (const auto& k : kinds) {
    SelectWorksheet(k.kind, 1);
    SetFieldStr(710, QStringLiteral("Typed"));
    StoreWorksheet(k.kind, 1);
    TWorksheetRecordList& records = *WorksheetRecords(k.kind);
    const TWorksheetRecord first = records.front();
    // The limit itself is a valid number, so the loop includes it and leaves no room for even one
    // summary.
    for (int n = 2; n <= MAX_WORKSHEET_NUMBER; ++n) records.push_back(CopyWorksheetRecord(first, n));
  }
  Download(answer);
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.item);
    EXPECT_EQ(Status(k.item), QStringLiteral("4"));
    EXPECT_EQ(WorksheetRecords(k.kind)->size(), size_t(MAX_WORKSHEET_NUMBER));
    EXPECT_EQ(GetPrefillItemAttribute(QStringLiteral("errorMessage"), QString::fromLatin1(k.item)),
              WorksheetLimitMessage());
  }
}

TEST_F(IncomeStreams, SummariesAreComparedOnlyWithTheWorksheetsTheDownloadMade) {
  // Downloaded this year, then last year's return rolled over: last year's streams come first,
  // each with its own number in 725 and "(ROLLOVER)" in 726, one of them pre-filled last year.
  Download(Streams({Stream("Super Fund", "10", "20")}));
  ASSERT_EQ(SummaryLine("TNonGovtSuperPrefill", "PEN"), QStringLiteral("PEN|1|0|0|0|0|1|1|^"));
  TMergeStore thisYear;
  // This year's data must be copied out before the reset empties the store, as it is merged back
  // on top of last year's worksheets.
  ASSERT_TRUE(thisYear.CopyStoreToMergeStore());
  ResetFieldStoreForTest();
  for (const char* name : {"(PRE-FILL) Super Fund", "Other Fund"}) {
    const int n = GetWorksheetCount(1675) + 1;
    SelectWorksheet(1675, n);
    SetFieldStr(710, QString::fromLatin1(name));
    // Differs from the downloaded tax of 10, so comparing the summary with a rolled-over worksheet
    // would show up as a change.
    SetFieldVal(712, 55);
    RollOverWorksheet(1675, n);
    StoreWorksheet(1675, n);
  }
  // Worksheet fields are merged whatever their text; other fields only when they hold some, so
  // blanks are not merged over last year's data.
  for (int f = 2; f <= FIELD_COUNT; ++f)
    if (thisYear.MergeStoreGetType(f) == dtWorksheet || !thisYear.MergeStoreFieldAsText(f).isEmpty())
      thisYear.MergeField(f);
  ASSERT_EQ(GetWorksheetCount(1675), 3);
  // Last year's "(PRE-FILL) Super Fund" comes first and has the number 1 in 725, just like this
  // year's download. Neither the prefix nor the number tells them apart, so the summary has to
  // leave out the rolled-over one to stay unchanged.
  ASSERT_EQ(GetWorksheetValue(1675, 0, 725).toDouble(), 1);
  EXPECT_EQ(SummaryLine("TNonGovtSuperPrefill", "PEN"), QStringLiteral("PEN|1|0|0|0|0|1|1|^"));
}

}  // namespace
