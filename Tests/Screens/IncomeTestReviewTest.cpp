// The income-test review screens: the items listed, their Worksheet buttons, and where Next goes
// for each screen number the two classes stand for.

#include "IncomeScreenTestSupport.h"
#include "RecalcDerivedFields.h"
#include "TextLbl.h"

#include <QLabel>
#include <QPushButton>

namespace {

class IncomeTestReview : public IncomeScreenTest {
 protected:
  QPushButton* Worksheet(int item) const {
    return frame->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("WorksheetBtn%1").arg(item));
  }
  // A taxpayer whose adjusted taxable income is the salary entered (no other income).
  static void Salary(const char* gross) {
    SetFieldLst(404, QStringList{"11 000 000 560", "", gross, "", "", "", "0", "", "N", "2", "", ""});
    RecalcDerivedFields();
  }
};

TEST_F(IncomeTestReview, TheScreensListTheirItemsAndAdaptToTheirNumber) {
  Jump(6561);
  EXPECT_EQ(ShownName(), QStringLiteral("TQIncomeTestReview_01"));
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("T13 – Tax offsets – Entrepreneurs tax offset"));
  for (int item = 1; item <= 7; ++item)
    EXPECT_EQ(Worksheet(item) != nullptr, item == 1 || item == 2 || item == 5 || item == 6) << item;
  Jump(5535);
  EXPECT_EQ(ShownName(), QStringLiteral("TQIncomeTestReview_02"));
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("T1 – Tax offsets – Spouse"));
  for (int item = 1; item <= 7; ++item) EXPECT_NE(Worksheet(item), nullptr) << item;
}

// Next without a worksheet opened still records the listed items as answered.
TEST_F(IncomeTestReview, NextAnswersTheListedItems) {
  StandIn({3205});
  SetFieldVal(2683, 800);
  Jump(3203);
  auto* line = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("ItemLbl5"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->GetPlainText().contains(QStringLiteral("$800"))) << line->GetPlainText().toStdString();
  auto* note = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("ReviewedLbl5"));
  EXPECT_FALSE(note->isVisibleTo(frame->CurrentScreen()));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 3205);
  for (int f : {2748, 2728, 2729, 2732, 2733}) EXPECT_TRUE(FieldChecked(f)) << f;
  for (int f : {2730, 2731, 2734, 2749}) EXPECT_FALSE(FieldChecked(f)) << f;
  Jump(3203);
  note = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("ReviewedLbl5"));
  EXPECT_TRUE(note->isVisibleTo(frame->CurrentScreen()));
}

TEST_F(IncomeTestReview, AWorksheetReturnsToTheReviewScreen) {
  Jump(6561);
  Click(Worksheet(5));
  ASSERT_EQ(CurrentScreenNo, 3152);
  EXPECT_EQ(GetFieldVal(2735), 6561);
  TypeField(2721, QStringLiteral("400"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 6561);
  EXPECT_TRUE(FieldEmpty(2735));
  EXPECT_EQ(GetFieldVal(2683), 400);
}

TEST_F(IncomeTestReview, NextFollowsTheAdjustedTaxableIncomeAndTheSpouse) {
  struct Case {
    int screen;
    const char* salary;
    bool spouse;
    int next;
  };
  const Case cases[] = {
      {5535, "150000", false, 5503}, {5535, "150001", false, 5534}, {6246, "150001", false, 6245},
      {6247, "150001", false, 6242}, {6247, "100000", false, 6227}, {6249, "100000", true, 6250},
      {5536, "100000", true, 5537},  {5536, "100000", false, 5512}, {6409, "100000", false, 6402},
      {6561, "100000", true, 6562},  {6561, "100000", false, 6560}, {5310, "100000", true, 5303},
      {1818, "100000", false, 1816}, {7908, "100000", false, 8001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << " " << c.salary << (c.spouse ? " spouse" : ""));
    // The screen reached before may be a real one: it is left (unchecked) before the return is
    // emptied, so that nothing it shows reaches the next case.
    frame->SkipValidationOnce();
    Jump(5533);
    ResetFieldStoreForTest();
    if (c.spouse) SetFieldStr(262, QStringLiteral("Citizen"));  // a spouse without income details
    Salary(c.salary);
    StandIn({c.next});
    Jump(c.screen);
    Click(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, c.next);
  }
}

}  // namespace
