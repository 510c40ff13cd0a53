// Item 20's opening question (2301) and its exempt foreign employment income table (2307, list
// field 1394): the row check, and the net and total amounts written by Next and by Back.

#include "IncomeScreenTestSupport.h"
#include "ReviewManager.h"
#include "TextLbl.h"

namespace {

// Drives the opening question and the exempt income table through the frame's buttons and reads
// the result back from the return's fields. A test seeds list field 1394 or types into the grid,
// jumps to a screen, clicks, and then compares the screen reached with the stored amounts. Field
// 1395 takes the net and 2639 the total, while 191 has to follow the net. Rows are built by
// Row1394, so its cell order has to match the grid's columns. Next refuses a bad row where Back
// stores the amounts without a word, which is why the two have separate tests.
const QString kDeductionsTooHigh = QStringLiteral("Deductions claimed cannot be greater than income received.");

// Builds the eight cells of one row; joining two results with + gives a two-row table, because the
// list field holds its cells flat. The defaults "N" and "2" are what a typed row stores, and "Y"
// with "0" makes a downloaded one, which the grid shows as PRE-FILL.
QStringList Row1394(const QString& employer, const QString& income, const QString& expenses,
                    const QString& flag = QStringLiteral("N"), const QString& source = QStringLiteral("2")) {
  return {employer, income, expenses, QString(), flag, source, QString(), QString()};
}

class ForeignEmployment : public IncomeScreenTest {
 protected:
  void SetUp() override {
    IncomeScreenTest::SetUp();
    StandIn({2309, 2311, 2320});
  }
};

TEST_F(ForeignEmployment, DeductionsAboveIncomeAreRefusedRowByRow) {
  struct Case {
    QStringList rows;
    bool refused;
    double net, total;
  };
  // The limit is inclusive: expenses of 5000 against 5000 pass with a net of 0, and 5001 is
  // refused.
  const Case cases[] = {
      {Row1394("Acme", "5000", "5000"), false, 0, 5000},
      {Row1394("Acme", "5000", "5001"), true, 0, 0},
      // The second row is refused although the totals would give a net of 0.
      {Row1394("Acme", "3000", "0") + Row1394("Beta", "0", "3500"), true, 0, 0},
      {Row1394("Acme", "0", "0"), false, 0, 0},  // an entered "0" only
      {Row1394("Acme", "4000", "1000") + Row1394("Beta", "2000", "500"), false, 4500, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.join(QLatin1Char('|')).toStdString());
    // A leftover 99 makes an expected net of 0 meaningful, since the check below fails unless the
    // old value was overwritten.
    SetFieldVal(1395, 99);
    SetFieldLst(1394, c.rows);
    Jump(2307);
    Messages().Clear();
    Click(frame->BtnNext);
    if (c.refused) {
      EXPECT_EQ(Messages().Texts(), QStringList{kDeductionsTooHigh});
      EXPECT_EQ(CurrentScreenNo, 2307);
      // With the rows gone nothing is left to refuse, so the second click reaches 2311, where both
      // kinds of case are expected to end.
      Table()->ClearRows();
      Click(frame->BtnNext);
    }
    EXPECT_EQ(CurrentScreenNo, 2311);
    if (!c.refused) {
      EXPECT_EQ(GetFieldVal(1395), c.net);
      EXPECT_EQ(GetFieldVal(2639), c.total);
      EXPECT_EQ(GetFieldVal(191), c.net);  // the foreign income totals follow
    }
  }
}

TEST_F(ForeignEmployment, BackWritesTheAmountsWithoutTheRowCheck) {
  SetFieldLst(1394, Row1394("Acme", "3000", "0") + Row1394("Beta", "0", "3500"));
  // Back goes to the entry before the current screen, so the history has to end with 2307 and hold
  // 2301 ahead of it.
  ScreenHistory = {2301, 2307};
  Jump(2307);
  CurrentScreenNo = 2307;
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 2301);
  EXPECT_EQ(GetFieldVal(1395), 0);  // 3000 - 3500 is no net income
  EXPECT_EQ(GetFieldVal(2639), 3000);
}

TEST_F(ForeignEmployment, TypedRowsAreManualAndDownloadedOnesShowTheNotice) {
  Jump(2307);
  auto* notice = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("TextLbl3"));
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isVisibleTo(frame->CurrentScreen()));
  TypeCell(0, 1, QStringLiteral("Acme Oil"));
  TypeCell(1, 1, QStringLiteral("8000"));
  TypeCell(2, 1, QStringLiteral("800"));
  // Typing fills in the flag and the source by itself; neither cell was typed here.
  EXPECT_EQ(Table()->Cells(4, 1), QStringLiteral("N"));
  EXPECT_EQ(Table()->Cells(5, 1), QStringLiteral("MANUAL"));
  Click(frame->BtnNext);
  // The grid shows the word MANUAL, but the field keeps the code "2" that Row1394 supplies by
  // default.
  EXPECT_EQ(*GetFieldLst(1394), Row1394("Acme Oil", "8000", "800"));

  SetFieldLst(1394, Row1394("Gulf Co", "12000", "0", "Y", "0"));
  Jump(2307);
  // Looked up again after the second jump, so that the label tested belongs to the screen now
  // shown.
  notice = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("TextLbl3"));
  EXPECT_TRUE(notice->isVisibleTo(frame->CurrentScreen()));
  EXPECT_EQ(Table()->Cells(5, 1), QStringLiteral("PRE-FILL"));
  DeleteRow(7, 1);
  EXPECT_FALSE(notice->isVisibleTo(frame->CurrentScreen()));  // no downloaded row left
}

TEST_F(ForeignEmployment, TheOpeningQuestionAndItsNoticeOfManagedFunds) {
  RegisterReviewItems();
  Jump(2301);
  auto* notice = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("ManagedFundsTextLbl"));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Kind(), tlkNone);
  EXPECT_EQ(notice->CurrentSection(), 1);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 2309);

  SetFieldLst(1394, Row1394("Acme", "5000", "0"));
  SetFieldVal(1395, 5000);
  SetFieldVal(2682, 5000);
  MarkForReview(QStringLiteral("TQ15_09"));
  Jump(2301);
  // The answer is queued before the click because the question comes up while the click is being
  // handled.
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 2320);
  for (int f : {1394, 1395, 2682, 191}) EXPECT_TRUE(FieldEmpty(f)) << f;
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ15_09")));

  // Foreign income entered through a managed fund (worksheet kind 799, its foreign income in 719).
  AddWorksheet(799, 1, {{710, "Growth fund"}, {719, 300}});
  Jump(2301);
  notice = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("ManagedFundsTextLbl"));
  EXPECT_EQ(notice->Kind(), tlkAttention);
  EXPECT_EQ(notice->CurrentSection(), 2);
}

}  // namespace
