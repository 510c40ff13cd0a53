// Item 7, annuities and superannuation income streams (1001-1008): the questions' routing, the
// income stream (kind 1675) and annuity (kind 1680) worksheets with their checks and notices,
// and the summary of both.

#include "IncomeScreenTestSupport.h"
#include "ItemTotals.h"
#include "ReviewManager.h"

namespace {

// Seeds worksheets straight into the field store or types them on screen, then presses the
// screens' buttons and checks the screen reached, the messages shown and the worksheets stored.
// The field store is shared by the steps of a test, so a case that must start empty resets it, and
// one that leaves worksheets behind counts them at the end. The last test runs the whole program
// window instead, because it needs the File menu, the close box and a file saved and opened again.
constexpr int Streams = 1675, Annuities = 1680;
const QString kOffsetHint = QStringLiteral(
    "You may be eligible for a tax offset amount. Check your payment summary for the amount, or check the amount "
    "with your payer.");
const QString kAgedSixty = QStringLiteral(
    "As you are aged 60 years or older, the taxed elements of superannuation income streams and lump sum in arrears "
    "amounts are non-assessable non-exempt income. You are not required to declare this income on your tax "
    "return.");

class AnnuityScreens : public IncomeScreenTest {
 protected:
  void SetUp() override {
    IncomeScreenTest::SetUp();
    StandIn({2901});
  }
  void AddStream(int number, double taxed = 1000) {
    AddWorksheet(Streams, number, {{710, "Fund"}, {720, "Fund"}, {713, taxed}, {712, 100}});
  }
  // Field numbers mean different things in the two kinds. Here 712 is the gross amount, 713 the
  // deductible amount, 714 the assessable amount and 715 the tax withheld, while in a stream 712
  // is the tax withheld and 713 and 714 are the taxed and untaxed elements.
  void AddAnnuity(int number) { AddWorksheet(Annuities, number, {{710, "Insurer"}, {712, 5000}, {714, 4000}}); }
  // The reply to the deletion question is queued before the click, because a No that would delete
  // worksheets asks at once. With mrNo the worksheets stay.
  void Answer(int screen, bool yes, TModalResult deletion = mrYes) {
    Jump(screen);
    Messages().answers = {deletion};
    Click(yes ? frame->BtnYes : frame->BtnNo);
  }
};

TEST_F(AnnuityScreens, TheQuestionsLeadThroughBothKindsToItem8) {
  struct Case {
    int screen;
    bool yes;
    bool streams, annuities;  // worksheets before the answer
    int next;
  };
  // The route depends on the worksheets present as well as the answer: No on 1005 goes to 2901
  // with none of either kind, but to the summary 1008 as soon as one of either kind exists.
  const Case cases[] = {
      {1001, true, false, false, 1002},  {1001, false, false, false, 2901}, {1002, true, false, false, 1003},
      {1002, false, true, false, 1005},  {1004, true, true, false, 1003},   {1004, false, true, false, 1005},
      {1005, true, false, false, 1006},  {1005, false, false, false, 2901}, {1005, false, true, false, 1008},
      {1005, false, false, true, 1008},  {1007, true, false, true, 1006},   {1007, false, false, true, 1008},
      {1007, false, false, false, 2901},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << (c.yes ? " Yes" : " No") << c.streams << c.annuities);
    // Worksheets added for an earlier case would otherwise change this case's route.
    ResetFieldStoreForTest();
    if (c.streams) AddStream(1);
    if (c.annuities) AddAnnuity(1);
    Answer(c.screen, c.yes);
    EXPECT_EQ(CurrentScreenNo, c.next);
    Jump(2901);  // leaves a worksheet screen blank
  }
}

TEST_F(AnnuityScreens, NoOnTheItemDeletesBothKindsAndTheOffsetTable) {
  RegisterReviewItems();
  AddStream(1);
  AddAnnuity(1);
  // Builds list 408 from the stream. The assertion after it matters: without a list to begin with,
  // finding none after the deletion would prove nothing.
  CalcSuperIncomeStreamTotals();
  ASSERT_NE(GetFieldLst(408), nullptr);
  MarkForReview(QStringLiteral("TQ06_02"));
  Answer(1001, false, mrNo);  // kept
  EXPECT_EQ(GetWorksheetCount(Streams), 1);
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ06_02")));
  Answer(1001, false, mrYes);
  EXPECT_EQ(CurrentScreenNo, 2901);
  EXPECT_EQ(GetWorksheetCount(Streams), 0);
  EXPECT_EQ(GetWorksheetCount(Annuities), 0);
  EXPECT_EQ(GetFieldLst(408), nullptr);
  EXPECT_TRUE(FieldEmpty(2411));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ06_02")));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ06_01")));
}

// 1005 answered No when only annuities exist: after their deletion the summary still follows.
TEST_F(AnnuityScreens, NoToAnnuitiesWithOnlyAnnuitiesStillShowsTheSummary) {
  AddAnnuity(1);
  Answer(1005, false, mrYes);
  EXPECT_EQ(GetWorksheetCount(Annuities), 0);
  // The route follows what existed before the deletion; with no annuities to delete, the same
  // answer leads to 2901.
  EXPECT_EQ(CurrentScreenNo, 1008);
}

TEST_F(AnnuityScreens, TheIncomeStreamChecksAndNotices) {
  struct Case {
    const char* born;
    std::vector<std::pair<int, const char*>> typed;
    QString message;  // empty: none
    const char* focus;
    bool once;  // a notice given once a visit: Next again passes
  };
  const QString lumpSum = QStringLiteral(
      "As you have received lump sum in arrears payments, an additional information schedule is required. Click "
      "'Tools' above, then select 'Additional information' and enter the amount of the payment in arrears for each "
      "income year involved.");
  // The birth dates sit on the edges of the age rules for the year ended 30 June 2010. Someone
  // born on 01/07/1949 is 60 from the first day of that year and gets the notice; someone born a
  // day later turns 60 on its second day and does not. At 57 the offset hint appears, unless a
  // figure is typed in 716.
  const Case cases[] = {
      {"01/01/1970",
       {{712, "0"}},
       "You must enter the payer name as shown on your payment summary.",
       "PayersNameEdit",
       false},
      {"01/01/1970",
       {{720, "Fund"}, {712, "0"}},
       "You must enter a taxable component or lump sum in arrears taxable component for this superannuation income "
       "stream, as shown on your payment summary.",
       "TaxableTaxedElementEdit",
       false},
      {"01/01/1970",
       {{720, "Fund"}, {713, "10000"}},
       "You must enter the total tax withheld. If no tax was withheld, enter '0'.",
       "TotalTaxWithheldEdit",
       false},
      {"01/01/1970", {{720, "Fund"}, {718, "1"}, {712, "0"}}, lumpSum, "BtnNext", false},
      {"15/03/1953", {{720, "Fund"}, {713, "10000"}, {712, "0"}}, kOffsetHint, "BtnNext", true},  // 57
      {"15/03/1953", {{720, "Fund"}, {713, "10000"}, {716, "1500"}, {712, "0"}}, "", "", false},
      {"01/07/1949", {{720, "Fund"}, {713, "5000"}, {712, "0"}}, kAgedSixty, "BtnNext", true},
      {"02/07/1949", {{720, "Fund"}, {713, "5000"}, {712, "0"}}, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.left(40).toStdString());
    SetFieldStr(27, QString::fromLatin1(c.born));
    Jump(1003);
    for (const auto& [field, text] : c.typed) TypeField(field, QString::fromUtf8(text));
    if (c.message.isEmpty()) {
      ExpectNextChecked(nullptr, "", 1003, 1004);
      continue;
    }
    ExpectNextChecked(c.message.toUtf8().constData(), c.focus, 1003, 1004);
    EXPECT_EQ(Messages().shown.back().type, mtCustom);
    if (c.once) {
      // The second Next must pass without a message, which tells a notice from a check that holds
      // the user back.
      ExpectNextChecked(nullptr, "", 1003, 1004);
      continue;
    }
    // Emptied before leaving, so that a worksheet that was held back is not stored and does not
    // add to the final count.
    for (const auto& [field, text] : c.typed) Screen()->EditFor(field)->clear();
    Jump(501);
  }
  // The store is not reset between cases, so this counts the worksheets that got through: the two
  // notices given once and the two cases without a message. The four others must leave none.
  EXPECT_EQ(GetWorksheetCount(Streams), 4);
}

TEST_F(AnnuityScreens, AnOverlookedUntaxedElementIsPointedOutOnce) {
  SetFieldStr(27, QStringLiteral("01/01/1945"));  // 65
  Jump(1003);
  TypeField(720, QStringLiteral("Fund"));
  TypeField(714, QStringLiteral("20000"));
  TypeField(712, QStringLiteral("0"));
  ExpectNextChecked(
      "As you are 61 years old or older, the tax-free component or the taxed element of a Kelvandian super income "
      "stream may have been incorrectly entered as an untaxed element. Check your payment summary and correct your "
      "details if necessary.",
      "BtnNext", 1003, 1004);
  ExpectNextChecked(nullptr, "", 1003, 1004);
}

TEST_F(AnnuityScreens, TheAssessableAmountIsTheGrossLessTheDeductibleUPP) {
  Jump(1006);
  TypeField(710, QStringLiteral("Insurer"));
  TypeField(712, QStringLiteral("1000"));
  // One dollar above the gross is the smallest amount refused, and the assessable amount stays
  // blank. Equal amounts are accepted below and give 1000 - 1000 = 0.
  TypeField(713, QStringLiteral("1001"));
  TypeField(715, QStringLiteral("0"));
  ExpectNextChecked(
      "The deductible amount of UPP cannot be greater than the gross amount of annuity. Check your statement to "
      "ensure the correct value is shown.",
      "DeductibleAmountOfUPPEdit", 1006, 1007);
  EXPECT_TRUE(Screen()->EditFor(714)->text().isEmpty());
  TypeField(713, QStringLiteral("1000"));
  // The assessable amount is worked out when the cursor leaves the deductible amount, so the focus
  // has to move before it is read.
  Screen()->EditFor(715)->setFocus();  // leaves the deductible amount
  EXPECT_EQ(Screen()->EditFor(714)->text(), QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 1006, 1007);
  EXPECT_EQ(GetWorksheetFieldStr(Annuities, 0, 710), QStringLiteral("Insurer"));
  EXPECT_EQ(GetWorksheetFieldVal(Annuities, 0, 714), 0);

  Jump(1006);  // a typed "0" alone is no answer: the worksheet is not checked
  TypeField(712, QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 1006, 1007);
}

TEST_F(AnnuityScreens, TheSummaryListsStreamsThenAnnuities) {
  // ENTERED_ZERO marks a zero that was typed, as distinct from a blank field: it shows as "0" in a
  // whole dollar column and as ".00" in the tax column.
  AddWorksheet(Streams, 1, {{710, "(PRE-FILL) Fund"}, {713, 10000}, {714, ENTERED_ZERO}, {717, 300}, {712, 1234.5}});
  AddWorksheet(Annuities, 1, {{710, "Insurer"}, {714, 4000}, {715, ENTERED_ZERO}});
  Jump(1008);
  const QStringList stream{"(PRE-FILL) Fund", "SIS", "10000", "0", "300", "0", "1234.50"};
  const QStringList annuity{"Insurer", "INB", "", "4000", "", "", ".00"};
  // Row 0 is the heading, so the stream is in row 1 and the annuity in row 2.
  ASSERT_EQ(Table()->RowCount(), 3);
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(Table()->Cells(c, 1), stream[c]) << c;
    EXPECT_EQ(Table()->Cells(c, 2), annuity[c]) << c;
  }
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2901);
}

}  // namespace

#include "WalkTestSupport.h"
#include "Worksheets.h"

#include <QAction>
#include <QFileInfo>

namespace {

class AnnuitySave : public walk::TWalkTest {};

// A save of the annuity typed with the cursor still in the deductible amount. While the worksheet
// list is shown the File menu's Save and Save As are off (Ctrl+S writes nothing and loses
// nothing) and the close box keeps the window open; what the close box stores, and what the file
// saved after Next holds, is the assessable amount of the amounts as typed, as Next stores it.
TEST_F(AnnuitySave, TheSavesOfAnAnnuityTypedIntoTheDeductibleAmountStoreWhatNextStores) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  StandIn(2901);
  SetFieldStr(1, kTFN);
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(27, QStringLiteral("15/03/1970"));
  SetFieldChecked(2);
  Show(1005);
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQ06_06")) << Said();
  TypeField(710, QStringLiteral("Annuity payer"));
  TypeField(712, QStringLiteral("1000"));
  TypeField(715, QStringLiteral("0"));
  // Typed last, so that the cursor is still in this box and leaving it has not yet worked out the
  // assessable amount.
  TypeField(713, QStringLiteral("200"));
  QLineEdit* deductible = walk::Screen()->EditFor(713);
  ASSERT_TRUE(deductible->hasFocus());

  const QString file = home.filePath(QStringLiteral("annuity.tax"));
  // Set before Ctrl+S, so that a save that wrongly went ahead would leave this file behind to be
  // noticed.
  dialogs.answer = file;
  EXPECT_FALSE(form->FindMenuAction(QStringLiteral("save"))->isEnabled());
  EXPECT_FALSE(form->FindMenuAction(QStringLiteral("saveas"))->isEnabled());
  QTest::keyClick(deductible, Qt::Key_S, Qt::ControlModifier);
  Settle();
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(deductible->text(), QStringLiteral("200"));

  Messages().Clear();
  form->close();
  Settle();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("You must complete this section before closing.")});
  ASSERT_EQ(GetWorksheetCount(Annuities), 1);
  // The close is refused, yet the worksheet is stored with 1000 - 200 = 800, although the cursor
  // never left the deductible amount by hand.
  EXPECT_EQ(GetWorksheetFieldVal(Annuities, 0, 714), 800);

  Messages().Clear();
  walk::Next();
  ASSERT_EQ(walk::Position(), 1007) << Said();
  // Triggering a disabled action does nothing, so the file's existence also shows that Save is
  // enabled again on 1007.
  form->FindMenuAction(QStringLiteral("save"))->trigger();
  Settle();
  ASSERT_TRUE(QFileInfo::exists(file)) << Said();
  EXPECT_FALSE(DataModified);

  CloseWindow();
  // Clears the state held in memory, so that the amounts checked below can only come from the
  // file.
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Open(file);
  ASSERT_EQ(GetWorksheetCount(Annuities), 1);
  EXPECT_EQ(GetWorksheetFieldVal(Annuities, 0, 712), 1000);
  EXPECT_EQ(GetWorksheetFieldVal(Annuities, 0, 714), 800);
}

}  // namespace
