/*
 * Checks the routines that read and change the identity fields of a return: names, verification
 * details, the question asked before a TFN or birth date changes, and the clearing of spouse
 * details. Fields live in one shared store addressed by number, so a test fills the fields it
 * needs, calls the routine and reads the store back. Questions go to a recording message service
 * whose answers are queued before the call. Edit controls are replaced by fakes that keep their
 * text and count how often they got the focus.
 */
#include "FieldRoutines.h"
#include "IdentityRoutines.h"
#include "TestSupport.h"
#include "VariableManager.h"

#include <gtest/gtest.h>

namespace {
struct FakeEdit : IIdentityEdit {
  explicit FakeEdit(QString t) : text(std::move(t)) {}
  QString text;
  int focused = 0;
  QString Text() const override { return text; }
  void SetText(const QString& t) override { text = t; }
  void SetFocus() override { ++focused; }
};

class IdentityRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
  }
  // The callback set by a test may hold references to that test's local variables, so it must be
  // gone before they could be used again.
  void TearDown() override { SetSpouseRecalculation(nullptr); }
  // A return with a stored TFN, date of birth and a downloaded Medicare statement.
  static void FillIdentity() {
    // Stored with blanks on purpose: the tests type it with and without them, and both must count
    // as the same number.
    SetFieldStr(1, "200 000 029");
    SetFieldStr(27, "01/02/1970");
    SetFieldStr(2013, "statement");
    SetFieldVal(500, 120);
    SetFieldStr(2113, "x");
  }
};
}  // namespace

TEST_F(IdentityRoutinesTest, FullNameAndLodgerDetails) {
  QString name;
  SetFieldStr(7, " Citizen ");
  GetTaxpayerFullName(name);
  // The name is trimmed, and absent title and given names leave no blanks in front of it.
  EXPECT_EQ(name, "Citizen");
  SetFieldStr(576, "John");
  SetFieldStr(577, " Mary Ann");
  SetFieldStr(6, "XYZ");  // no such title
  GetTaxpayerFullName(name);
  // The second name is trimmed and cut to its initial, so " Mary Ann" gives M. The unknown title
  // is left out rather than shown as it stands.
  EXPECT_EQ(name, "John M Citizen");
  SetFieldStr(6, "DR");
  GetTaxpayerFullName(name);
  EXPECT_EQ(name, "Doctor John M Citizen");
}

TEST_F(IdentityRoutinesTest, VerificationDetails) {
  EXPECT_FALSE(HasVerificationContactDetails());
  SetFieldStr(1488, "0400 000 000");
  EXPECT_TRUE(HasVerificationContactDetails());
  EXPECT_FALSE(HasVerificationResult());
  SetFieldStr(1481, "OK");
  EXPECT_TRUE(HasVerificationResult());
  SetFieldStr(1482, "PIC1");
  ClearPIC();
  EXPECT_EQ(GetFieldStr(1482), "");

  SetFieldStr(1472, "a");
  SetFieldStr(1489, "z");
  SaveVerificationDetails();
  SetFieldStr(1472, "changed");
  SetFieldStr(1489, "");
  RestoreVerificationDetails();
  EXPECT_EQ(GetFieldStr(1472), "a");
  EXPECT_EQ(GetFieldStr(1489), "z");
  ClearSavedVerificationDetails();
  // Restoring after the saved copy is cleared empties the fields instead of leaving them alone:
  // 1472 goes from "a" to "".
  RestoreVerificationDetails();
  EXPECT_EQ(GetFieldStr(1472), "");
}

// Letters, digits and some punctuation, here / . ( ) and -, pass through. Other characters become
// their decimal code in brackets: a blank is [32], an apostrophe [39], and 0xE9 is [233].
TEST(IdentityText, EscapeUnprintable) {
  EXPECT_EQ(EscapeUnprintable("12 Main St"), "12[32]Main[32]St");
  EXPECT_EQ(EscapeUnprintable("Unit 3/4"), "Unit[32]3/4");
  EXPECT_EQ(EscapeUnprintable("O'Neil & Co. (WA)-1"), "O[39]Neil[32][38][32]Co.[32](WA)-1");
  EXPECT_EQ(EscapeUnprintable(QString("Caf") + QChar(0xE9)), "Caf[233]");
}

TEST_F(IdentityRoutinesTest, UnchangedIdentityAsksNothing) {
  FillIdentity();
  FakeEdit tfn("200000029"), dob(" 01/02/1970 ");
  bool allow = true;
  EXPECT_TRUE(ConfirmIdentityChange(tfn, &dob, allow));
  EXPECT_TRUE(Messages().shown.empty());
}

TEST_F(IdentityRoutinesTest, ChangedTFNAnsweredNoKeepsTheStatement) {
  FillIdentity();
  FakeEdit tfn("123456782"), dob("01/02/1970");
  bool allow = true;
  // The answer must be queued before the call, since the question is asked and answered inside it.
  Messages().answers = {mrNo};
  EXPECT_FALSE(ConfirmIdentityChange(tfn, &dob, allow));
  EXPECT_FALSE(allow);
  // Stops the test here if nothing was shown, as the next lines read the first message.
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_TRUE(
      Messages().shown[0].text.startsWith("You have previously downloaded your Medicare Benefit Tax Statement."));
  EXPECT_EQ(Messages().shown[0].caption, "Warning");
  // Answering No puts the stored number back into the edit, without the blanks it is stored with.
  EXPECT_EQ(tfn.text, "200000029");
  EXPECT_EQ(tfn.focused, 1);
  EXPECT_EQ(dob.focused, 0);
  EXPECT_EQ(GetFieldStr(2013), "statement");
}

TEST_F(IdentityRoutinesTest, ChangedBirthDateAnsweredNoFocusesTheDate) {
  FillIdentity();
  FakeEdit tfn("200 000 029"), dob("02/02/1970");
  bool allow = true;
  Messages().answers = {mrNo};
  // The TFN differs only in its blanks, so the date alone counts as changed, and only the date
  // edit is put back and focused.
  ConfirmIdentityChange(tfn, &dob, allow);
  EXPECT_EQ(dob.text, "01/02/1970");
  EXPECT_EQ(dob.focused, 1);
  EXPECT_EQ(tfn.focused, 0);
}

TEST_F(IdentityRoutinesTest, ChangedTFNAnsweredYesDeletesTheStatement) {
  FillIdentity();
  SessionStatementPIC() = "ABCDEF0123456789";  // the statement's password goes with it
  FakeEdit tfn("123456782");
  bool allow = true;
  Messages().answers = {mrYes};
  // A null date edit is allowed, for a form that has no birth date; only the TFN is then compared.
  EXPECT_TRUE(ConfirmIdentityChange(tfn, nullptr, allow));
  EXPECT_TRUE(
      Messages().shown[0].text.contains("Medicare Financial Tax Statement.\r\nProceeding to change your TFN or name"));
  EXPECT_TRUE(FieldEmpty(2013));
  EXPECT_TRUE(FieldEmpty(500));
  EXPECT_TRUE(FieldEmpty(2113));
  EXPECT_TRUE(SessionStatementPIC().isEmpty());
  EXPECT_EQ(tfn.text, "123456782");
}

TEST_F(IdentityRoutinesTest, NoQuestionWithoutStatementOrInCapitalGains) {
  SetFieldStr(1, "200000029");
  SetFieldStr(27, "01/02/1970");
  FakeEdit tfn("123456782");
  bool allow = true;
  // Field 2013 is empty, so there is no statement to lose and the changed TFN passes unasked.
  EXPECT_TRUE(ConfirmIdentityChange(tfn, nullptr, allow));
  FillIdentity();
  CGTMode = true;
  EXPECT_TRUE(ConfirmIdentityChange(tfn, nullptr, allow));
  CGTMode = false;
  allow = false;
  // With a statement and a changed TFN, a change already refused on entry stays refused, and no
  // question is asked.
  EXPECT_FALSE(ConfirmIdentityChange(tfn, nullptr, allow));
  EXPECT_TRUE(Messages().shown.empty());
}

TEST_F(IdentityRoutinesTest, ClearSpouseDetails) {
  int recalculated = 0;
  SetSpouseRecalculation([&] { ++recalculated; });
  for (int f : {249, 256, 262, 269, 270, 469, 808, 2676, 520, 2690}) SetFieldStr(f, "x");
  SetFieldChecked(266);
  for (int f : {2074, 2077, 2075}) SetFieldStr(f, "y");
  SetFieldVal(819, 2);
  SetFieldStr(300, "kept");
  ClearSpouseDetails();
  for (int f : {249, 256, 262, 269, 270, 469, 808, 2676, 520, 2690, 266, 2074, 2077, 2075})
    EXPECT_TRUE(FieldEmpty(f)) << f;
  // Field 819 is not emptied like the others but set to 6.
  EXPECT_EQ(GetFieldVal(819), 6);
  EXPECT_EQ(GetFieldStr(300), "kept");
  EXPECT_EQ(recalculated, 1);
  CGTMode = true;
  // In this mode the spouse recalculation is not run, so the count stays at 1.
  ClearSpouseDetails();
  CGTMode = false;
  EXPECT_EQ(recalculated, 1);
}

TEST_F(IdentityRoutinesTest, SpouseTFNKeptWhileThereIsASpouse) {
  SetFieldStr(262, "Smith");
  SetFieldStr(2075, "200000029");
  ClearSpouseTFNIfNoSpouse();
  EXPECT_EQ(GetFieldStr(2075), "200000029");
  // With 262 filled and 269 empty there is a spouse. A date in 269 ends that although the name is
  // still there, and the TFN is cleared without a question.
  SetFieldStr(269, "01/01/2010");
  ClearSpouseTFNIfNoSpouse();
  EXPECT_TRUE(FieldEmpty(2075));
  EXPECT_TRUE(Messages().shown.empty());
}

TEST_F(IdentityRoutinesTest, SpouseAnswerLockedMessage) {
  TVariableManager::GetVariableList().clear();
  InitScreenTextVariables();
  // The message appears only when the two control names are equal.
  ShowSpouseAnswerLockedMessage("OtherControl", "SpouseYes");
  EXPECT_TRUE(Messages().shown.empty());
  ShowSpouseAnswerLockedMessage("SpouseYes", "SpouseYes");
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_TRUE(Messages().shown[0].text.endsWith(QString("'Did you have a spouse at any time during 2009") +
                                                QChar(0x2013) + "10?'"));
}
