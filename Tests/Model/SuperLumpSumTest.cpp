// Worksheet kinds held as typed items (the super lump-sum payment summaries of kind 1682) and
// the yes/no answer held in two check boxes.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "NullableBoolean.h"
#include "WorksheetList.h"
#include "Worksheets.h"

namespace {
class SuperLumpSumTest : public ModelTest {};

// Stores a summary as the worksheet screen would: in the window, then through the list routines.
void EnterSummary(int number, const char* payer, std::function<void()> more = {}) {
  auto ws = CreateClassWorksheet(1682);
  ws->LoadFromReturn();
  ResetWorksheetWindow();
  SetFieldStr(721, QString::fromUtf8(payer));
  SetFieldVal(711, 100 * number);
  if (more) more();
  SaveWorksheet(ws.get(), 1682, number, false);
}

TEST_F(SuperLumpSumTest, TheConfigurationNamesTheClassKinds) {
  EXPECT_TRUE(IsClassWorksheet(1682));
  EXPECT_FALSE(IsClassWorksheet(4));
  EXPECT_EQ(CreateClassWorksheet(4), nullptr);
  QDomDocument doc;
  ASSERT_TRUE(doc.setContent(QStringLiteral(
      "<WorksheetConfig><DataItem id=\"5\" worksheetClass=\"A\"/><DataItem id=\"06\" worksheetClass=\"A\" "
      "itemClass=\"B\"/><DataItem id=\"7\" worksheetClass=\"C\" itemClass=\"D\"/></WorksheetConfig>")));
  const auto kinds = ReadWorksheetConfig(doc);
  EXPECT_EQ(kinds.keys(), QList<int>{7});
  RegisterWorksheetClass(QStringLiteral("TSuperLumpSumWorksheet"), QStringLiteral("TOther"), nullptr);
  EXPECT_THROW(CreateWorksheetOfKind(1682), EWorksheetClassError);
  InstallWorksheetClasses();
  EXPECT_NE(CreateWorksheetOfKind(1682), nullptr);
}

TEST_F(SuperLumpSumTest, SummariesThroughTheWorksheetRoutines) {
  QStringList names;
  GetWorksheetNames(1682, names, true);
  EXPECT_EQ(names, QStringList{CREATE_NEW_WORKSHEET_ENTRY});
  EnterSummary(1, "ACME");
  EnterSummary(2, "Fund B", [] { SetFieldVal(726, 7); });
  EnterSummary(3, "Fund C");
  EnterSummary(4, "Fund D");
  GetWorksheetNames(1682, names, false);
  EXPECT_EQ(names, QStringList({"ACME", "(PRE-FILL) Fund B", "Fund C", "Fund D"}));
  EXPECT_EQ(CountWorksheets(1682), 4);

  // Deleting the first of four leaves worksheets 1 to 3, renumbered.
  DeleteWorksheet(1682, 1);
  EXPECT_EQ(CountWorksheets(1682), 3);
  LoadWorksheet(1682, 1);
  EXPECT_EQ(GetFieldStr(710), QStringLiteral("(PRE-FILL) Fund B"));
  EXPECT_EQ(GetFieldVal(726), 7);
  EXPECT_EQ(GetFieldVal(711), 200);
  CloseWorksheet(1682);
  GetWorksheetNames(1682, names, false);
  EXPECT_EQ(names, QStringList({"(PRE-FILL) Fund B", "Fund C", "Fund D"}));
}

TEST_F(SuperLumpSumTest, DeathBenefitAnswers) {
  struct Case {
    const char* what;
    std::vector<int> checked;
    int answer;  // -1 none, 0 no, 1 yes
    const char* type;
  };
  const Case cases[] = {
      {"unanswered", {}, -1, ""},
      {"yes, trustee", {714, 720}, 1, "R"},
      {"yes, non-dependant", {714, 719, 720}, 1, "N"},
      {"both boxes", {714, 718}, 0, ""},
      {"no", {718}, 0, ""},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    for (int f : c.checked) SetFieldChecked(f);
    SetFieldStr(721, QStringLiteral("ACME"));
    TSuperLumpSumWorksheet ws;
    ws.LoadItem(0);  // the window into a new item
    ASSERT_EQ(ws.Count(), 1) << c.what;
    const TSuperLumpSum& item = ws.Items(0);
    EXPECT_EQ(item.Name.Value, QStringLiteral("ACME")) << c.what;
    EXPECT_TRUE(item.ID.IsNull()) << c.what;
    EXPECT_EQ(item.IsDeathBenefit == nullptr, c.answer < 0) << c.what;
    if (item.IsDeathBenefit) {
      EXPECT_EQ(item.IsDeathBenefit->Value, c.answer == 1) << c.what;
    }
    EXPECT_EQ(item.DeathBenefitType.Value, QLatin1String(c.type)) << c.what;
    // Written back, the window answers the same.
    ws.SaveItem(0);
    EXPECT_EQ(FieldChecked(714), c.answer == 1) << c.what;
    EXPECT_EQ(FieldChecked(718), c.answer == 0) << c.what;
  }
}

TEST_F(SuperLumpSumTest, ASummaryWithoutAPaymentDateKeepsItBlank) {
  SetFieldStr(721, QStringLiteral("ACME"));
  SetFieldStr(716, QStringLiteral("  /  /    "));
  SetFieldVal(717, ENTERED_ZERO);
  TSuperLumpSumWorksheet ws;
  ws.LoadItem(0);
  EXPECT_EQ(ws.Items(0).PaymentDate.Value, 0);
  ws.SaveItem(0);
  EXPECT_EQ(GetFieldStr(716), QString());
  EXPECT_EQ(GetFieldVal(717), ENTERED_ZERO);
  SetFieldStr(716, QStringLiteral("15/03/2010"));
  ws.LoadItem(0);
  ws.SaveItem(0);
  EXPECT_EQ(GetFieldStr(716), QStringLiteral("15/03/2010"));
  ws.SaveItem(5);  // beyond the items: a blank window
  EXPECT_EQ(GetFieldType(721), dtNone);
}

TEST_F(SuperLumpSumTest, DownloadedSummaries) {
  ModelFixtures::PrefillDates({{"SLS", "2/8/2010"}});
  ModelFixtures::StoredDownload(
      2438, QStringLiteral("<NonGovtSuperLumpSumPaymentSummary><NonGovtSuperLumpSumPaymentSummaryType><PayerName>"
                           "<Value>%1</Value></PayerName><DeathBenefit><Value>N</Value></DeathBenefit>"
                           "<PayerCAC><Value>C1</Value></PayerCAC></NonGovtSuperLumpSumPaymentSummaryType>"
                           "<NonGovtSuperLumpSumPaymentSummaryType/></NonGovtSuperLumpSumPaymentSummary>")
                .arg(QString(90, QLatin1Char('p'))));
  TSuperLumpSumWorksheetPrefilled sums;
  sums.LoadFromPrefill();
  ASSERT_EQ(sums.Count(), 2);
  EXPECT_EQ(sums.DateDownloaded.GetAsString(), QStringLiteral("02/08/2010"));
  EXPECT_EQ(sums.Items(0).PayerName.Value.size(), 76);
  EXPECT_FALSE(sums.Items(0).IsDeathBenefit->Value);
  EXPECT_EQ(sums.Items(0).PayerCAC.Value, QStringLiteral("C1"));
  EXPECT_TRUE(sums.Items(0).PaymentDate.IsNull());
  EXPECT_FALSE(sums.Items(0).ID.IsNull());  // neither identifier nor name is set
  EXPECT_EQ(sums.Items(0).Name.Value, QString());
  EXPECT_TRUE(sums.Items(1).PayerName.IsNull());
  EXPECT_EQ(sums.Items(1).PayerCAC.Value, QString());
  EXPECT_FALSE(sums.Items(1).PayerCAC.IsNull());
  // A download date that is not a date leaves DateDownloaded null.
  ModelFixtures::PrefillDates({{"SLS", ""}});
  sums.LoadFromPrefill();
  EXPECT_TRUE(sums.DateDownloaded.IsNull());
}

TEST_F(SuperLumpSumTest, YesNoAnswerInTwoBoxes) {
  const TNullableBoolean answer(2449, 2427);
  answer.Clear();
  EXPECT_FALSE(answer.IsYes());
  EXPECT_FALSE(FieldChecked(2449) || FieldChecked(2427));
  answer.SetYes();
  answer.SetNo();
  EXPECT_TRUE(FieldChecked(2449));
  EXPECT_FALSE(FieldChecked(2427));
  SetFieldChecked(2427);  // both boxes, written directly
  EXPECT_FALSE(answer.IsYes());
}
}  // namespace
