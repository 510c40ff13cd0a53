// The spouse, refund-transfer and consent screens 225 to 231, driven inside the interview frame.

#include "ScreenTestSupport.h"
#include "Spouse/RefundAccount.h"
#include "TaxEdit.h"
#include "VariableManager.h"

#include <QCheckBox>
#include <functional>

namespace {

// When this field is checked, the last spouse screen leads to 310 instead of 350. It does not
// shorten the path: with a spouse recorded, No on 226 still goes to 228 first.
constexpr int kPrefillOffer = 2349;

// Tests seed the return's fields, jump to a screen, act on its controls and then read back fields,
// messages and the current screen number. Fields are seeded before the jump because the screens
// choose their content from them: 228 turns into 231 when no spouse is recorded, and 229 locks the
// sex boxes when a sex is.
class SpouseScreensTest : public ScreenTest {
 public:
  void SetUp() override {
    FrameTest::SetUp();
    InitScreenTextVariables();
    // Where these screens end: the pre-filling offer and the progressive summary.
    StandIn({310, 350});
  }
  // The control is looked up by object name below whichever screen is current at the time of the
  // call, so a returned pointer belongs to that screen and should be fetched again after moving
  // on. EXPECT_NE is used because the ASSERT macros cannot be used in a function that returns a
  // value. A wrong name or type therefore records a failure and still returns null.
  template <class T>
  T* Control(const char* name) const {
    T* control = frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  TTaxEdit* Edit(const char* name) const { return Control<TTaxEdit>(name); }
  QCheckBox* Box(const char* name) const { return Control<QCheckBox>(name); }
  // Real key strokes are sent, unlike setText, so the edit's own character filter takes part. The
  // old text is deleted first, and the focus stays in the edit afterwards. A test that wants the
  // check or the field write done on leaving must move the focus to another control itself.
  void Type(const char* name, const QString& text) {
    TTaxEdit* edit = Edit(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // Records a complete spouse that passes the checks of screen 225, with the full year ticked
  // through field 266. This spouse counts as female: screen 229 then opens with the female box
  // ticked and the male box locked. Tests that need an open sex question must fill the fields
  // themselves instead.
  static void RecordSpouse() {
    SetFieldStr(262, QStringLiteral("Citizen"));
    SetFieldStr(580, QStringLiteral("Jane"));
    SetFieldStr(265, QStringLiteral("01/02/1972"));
    SetFieldChecked(251);
    SetFieldChecked(266);
  }
};

// ---- routing -----------------------------------------------------------------------------------

struct TRoute {
  const char* name;
  int screen;
  const char* button;  // "Yes", "No", "Next"
  bool spouse;
  bool prefillOffer;  // field 2349
  int expected;
};
// GoogleTest finds this overload through the namespace of TRoute and uses it to show a failing
// parameter by name. It has to stay in the same namespace as the struct, or the parameter is
// printed as raw bytes.
void PrintTo(const TRoute& r, std::ostream* os) { *os << r.name; }

class SpouseRouting : public SpouseScreensTest, public ::testing::WithParamInterface<TRoute> {};

TEST_P(SpouseRouting, LeadsToTheScreenOfTheAnswer) {
  const TRoute& r = GetParam();
  if (r.spouse) RecordSpouse();
  if (r.prefillOffer) SetFieldChecked(kPrefillOffer);
  // Next on 227 refuses missing or invalid details, so the route can be followed only with valid
  // ones. 012001 is the lowest BSB accepted.
  if (r.screen == 227) {  // complete account details
    SetFieldStr(35, QStringLiteral("012001"));
    SetFieldStr(36, QStringLiteral("123456"));
    SetFieldStr(37, QStringLiteral("J Citizen"));
  }
  // The recorded spouse has a sex, and 229 does not let a ticked sex pass without the customer
  // reference number in field 249.
  if (r.screen == 229) SetFieldStr(249, QStringLiteral("1234567890"));
  Jump(r.screen);
  // A jump may land on another screen, as 228 does without a spouse. Stopping here keeps a wrong
  // start from being reported as a wrong route.
  ASSERT_EQ(CurrentScreenNo, r.screen);
  Messages().Clear();
  const QString b = QString::fromLatin1(r.button);
  // A button text other than Yes or No presses Next, so a misspelt entry in the table would
  // silently test the Next route.
  Click(b == "Yes" ? frame->BtnYes : b == "No" ? frame->BtnNo : frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, r.expected);
  // Nothing was asked: every item here was empty.
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('|').toStdString();
}

// The rows for No on 226 show the order of the decisions. A spouse gives 228 even with the offer
// field checked; without a spouse the offer gives 310, and neither gives 350. The row names become
// test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Screens, SpouseRouting,
                         ::testing::Values(TRoute{"SpouseYes", 230, "Yes", false, false, 225},
                                           TRoute{"SpouseNoWithoutSpouse", 230, "No", false, false, 226},
                                           TRoute{"DetailsNext", 225, "Next", true, false, 226},
                                           TRoute{"EFTYes", 226, "Yes", false, false, 227},
                                           TRoute{"EFTNoWithSpouse", 226, "No", true, true, 228},
                                           TRoute{"EFTNoWithoutSpousePrefill", 226, "No", false, true, 310},
                                           TRoute{"EFTNoWithoutSpouse", 226, "No", false, false, 350},
                                           TRoute{"AccountWithSpouse", 227, "Next", true, false, 228},
                                           TRoute{"AccountWithoutSpouse", 227, "Next", false, true, 310},
                                           TRoute{"ConsentYes", 228, "Yes", true, false, 229},
                                           TRoute{"ConsentNo", 228, "No", true, false, 350},
                                           TRoute{"ConsentNoPrefill", 228, "No", true, true, 310},
                                           TRoute{"ConsentDetailsNext", 229, "Next", true, false, 350},
                                           TRoute{"ConsentDetailsNextPrefill", 229, "Next", true, true, 310},
                                           TRoute{"NoSpouseNext", 231, "Next", false, false, 350},
                                           TRoute{"NoSpouseNextPrefill", 231, "Next", false, true, 310}),
                         [](const ::testing::TestParamInfo<TRoute>& info) { return std::string(info.param.name); });

// The replacement is decided anew at each jump: the same number 228 gives 231 at first and the
// real consent question once a spouse has been recorded.
TEST_F(SpouseScreensTest, ConsentQuestionIsReplacedWithoutASpouse) {
  Jump(228);
  EXPECT_EQ(CurrentScreenNo, 231);
  EXPECT_EQ(ShownName(), QStringLiteral("TWelcome07_NOSPOUSE"));
  RecordSpouse();
  Jump(228);
  EXPECT_EQ(ShownName(), QStringLiteral("TWelcome07"));
  EXPECT_EQ(frame->CurrentScreen()->HelpContext, 999);
}

TEST_F(SpouseScreensTest, SpouseQuestionCaptionShowsTheIncomeYear) {
  Jump(230);
  EXPECT_EQ(ShownName(), QStringLiteral("TWelcome06i"));
  EXPECT_EQ(frame->CurrentScreen()->windowTitle(), QStringLiteral("Did you have a spouse at any time during 2009–10?"));
}

// ---- screen 230: No with a spouse recorded ------------------------------------------------------

const char* const kDeleteSpouse =
    "Data exists for this item. Are you sure you want to delete it?  If you select 'Yes' all the Spouse details "
    "information will be lost.";

// The scripted answer must be in place before the click, because the message is asked while the
// click is being handled. Answering No here holds the user on 230, unlike the delete questions of
// 226 and 228, where No still goes on.
TEST_F(SpouseScreensTest, DecliningToDeleteTheSpouseKeepsEverythingOnTheQuestion) {
  RecordSpouse();
  Jump(230);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(Messages().Texts(), QStringList{kDeleteSpouse});
  EXPECT_EQ(Messages().shown.front().caption, QStringLiteral("Warning"));
  EXPECT_EQ(CurrentScreenNo, 230);
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Citizen"));
  EXPECT_TRUE(FieldChecked(251));
}

// The deletion reaches beyond this screen: the consent number in field 249 goes with the spouse,
// and the review marks of both the spouse question and the consent question are removed.
TEST_F(SpouseScreensTest, AgreeingToDeleteTheSpouseClearsItAndGoesOn) {
  RecordSpouse();
  SetFieldStr(249, QStringLiteral("1234567890"));
  MarkForReview(QStringLiteral("TWelcome06i"));
  MarkForReview(QStringLiteral("TWelcome07"));
  Jump(230);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 226);
  for (int f : {262, 580, 265, 251, 266, 249}) EXPECT_TRUE(FieldEmpty(f)) << f;
  EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome06i")));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome07")));
}

// ---- screen 225 -----------------------------------------------------------------------------------

struct TDetailsCase {
  const char* name;
  // Runs after the screen is shown with a complete spouse, so each case spoils one thing in
  // otherwise valid details and the message can be tied to it.
  std::function<void(SpouseScreensTest&)> change;
  const char* message;  // nullptr: the screen may be left
  const char* focus;
};
void PrintTo(const TDetailsCase& c, std::ostream* os) { *os << c.name; }

class SpouseDetailsChecks : public SpouseScreensTest, public ::testing::WithParamInterface<TDetailsCase> {};

// Expects the full-year box to be ticked, as RecordSpouse leaves it. The click then unticks it,
// which opens the two date edits. Called with the box unticked, it would tick it and close the
// dates instead.
void PartYear(SpouseScreensTest& t, const char* from, const char* to) {
  t.Box("FullYearCheckBox")->click();
  t.Edit("DateFromEdit")->setText(QString::fromLatin1(from));
  t.Edit("DateToEdit")->setText(QString::fromLatin1(to));
}

TEST_P(SpouseDetailsChecks, FirstFailingCheckShowsItsMessage) {
  const TDetailsCase& c = GetParam();
  // With differing sexes the same-sex question stays out of the way; otherwise it would add a
  // message to the cases that are meant to pass.
  SetFieldChecked(4);  // the taxpayer is male; the spouse recorded is female
  RecordSpouse();
  Jump(225);
  ASSERT_EQ(ShownName(), QStringLiteral("TWelcome06g"));
  c.change(*this);
  ExpectNextChecked(c.message, c.focus, 225, 226);
}

// Both ends of the income year belong to it: 01/07/2009 to 30/06/2010 passes, while 30/06/2009 as
// the start and 01/07/2010 as the end are each one day outside. The messages are compared in full,
// so their carriage returns and runs of blanks, even trailing ones, are part of the expectation.
INSTANTIATE_TEST_SUITE_P(
    Screen225, SpouseDetailsChecks,
    ::testing::Values(
        TDetailsCase{"Complete", [](auto&) {}, nullptr, ""},
        TDetailsCase{"NoFamilyName", [](auto& t) { t.Edit("FamilyNameEdit")->clear(); },
                     "Enter your spouse's family name.", "FamilyNameEdit"},
        TDetailsCase{"NoBirthDate", [](auto& t) { t.Edit("DOBEdit")->clear(); }, "Enter your spouse's date of birth.",
                     "DOBEdit"},
        TDetailsCase{"NoPeriod", [](auto& t) { t.Box("FullYearCheckBox")->click(); }, "No period has been entered.",
                     "FullYearCheckBox"},
        TDetailsCase{"WholeYearAsDates", [](auto& t) { PartYear(t, "01/07/2009", "30/06/2010"); }, nullptr, ""},
        TDetailsCase{"FromWithoutTo", [](auto& t) { PartYear(t, "01/07/2009", ""); },
                     "If Date From is entered then Date To must also be entered.\r\r      If Date To is the end of "
                     "the year, enter 30/06/2010.",
                     "DateToEdit"},
        TDetailsCase{"ToWithoutFrom", [](auto& t) { PartYear(t, "", "01/03/2010"); },
                     "If Date To is entered then Date From must also be entered.\r\r      If Date From is the start "
                     "of the year, enter 01/07/2009.",
                     "DateFromEdit"},
        TDetailsCase{"FromBeforeTheYear", [](auto& t) { PartYear(t, "30/06/2009", "01/03/2010"); },
                     "If Date From is entered then it must\r       be within the current year.", "DateFromEdit"},
        TDetailsCase{"ToAfterTheYear", [](auto& t) { PartYear(t, "01/07/2009", "01/07/2010"); },
                     "If Date To is entered then it must\r       be within the current year.     ", "DateToEdit"},
        TDetailsCase{"FromAfterTo", [](auto& t) { PartYear(t, "01/05/2010", "01/03/2010"); },
                     "The Date To must be after the Date From.", "DateToEdit"},
        TDetailsCase{"BornAfterTheYear", [](auto& t) { t.Edit("DOBEdit")->setText(QStringLiteral("01/07/2010")); },
                     "Date of birth cannot be later than the end of the income year.", "DOBEdit"}),
    [](const ::testing::TestParamInfo<TDetailsCase>& info) { return std::string(info.param.name); });

// The refused period 01/05/2010 to 01/03/2010 is not left standing: the screen wipes the later
// edit, so the user has to enter a new end date.
TEST_F(SpouseScreensTest, DateToIsEmptiedWhenBeforeDateFrom) {
  RecordSpouse();
  Jump(225);
  PartYear(*this, "01/05/2010", "01/03/2010");
  Click(frame->BtnNext);
  EXPECT_EQ(Edit("DateToEdit")->text(), QString());
}

TEST_F(SpouseScreensTest, DetailsScreenWritesNamesSexAndPeriod) {
  Jump(225);
  EXPECT_EQ(Box("FullYearCheckBox")->text(),
            QStringLiteral("Tick the box if you had a spouse for the full year – 01/07/2009 to 30/06/2010"));
  Type("FamilyNameEdit", QStringLiteral("Citizen"));
  Type("FirstNameEdit", QStringLiteral("Jane"));
  Type("OtherNamesEdit", QStringLiteral("Mary"));
  // Typed as eight digits without separators; the field holds 01/02/1972 once the focus has moved
  // on.
  Type("DOBEdit", QStringLiteral("01021972"));
  Edit("FamilyNameEdit")->setFocus();
  EXPECT_EQ(GetFieldStr(265), QStringLiteral("01/02/1972"));
  // The two boxes exclude each other, and fields 2078 and 2079 follow at the click, before Next is
  // pressed.
  Box("MaleCheckBox")->click();
  EXPECT_TRUE(FieldChecked(2078));
  Box("FemaleCheckBox")->click();
  EXPECT_FALSE(Box("MaleCheckBox")->isChecked());
  EXPECT_TRUE(FieldChecked(2079));
  EXPECT_FALSE(FieldChecked(2078));
  // Ticking the full year closes the dates; unticking opens them.
  Box("FullYearCheckBox")->click();
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_FALSE(Edit("DateFromEdit")->isEnabled());
  Box("FullYearCheckBox")->click();
  // Unticking clears 266 but does not yet check 267. That field, the part-year answer, is checked
  // once Next has accepted the dates, as the end of this test shows.
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(267));
  EXPECT_TRUE(Edit("DateFromEdit")->isEnabled());
  Type("DateFromEdit", QStringLiteral("01/09/2009"));
  Type("DateToEdit", QStringLiteral("30/06/2010"));
  Edit("FamilyNameEdit")->setFocus();
  EXPECT_EQ(GetFieldStr(268), QStringLiteral("01/09/2009"));
  MarkForReview(QStringLiteral("TWelcome06i"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 226);
  // Next joins the two given-name edits with one blank into field 263: Jane and Mary become Jane
  // Mary.
  EXPECT_EQ(GetFieldStr(263), QStringLiteral("Jane Mary"));
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Citizen"));
  EXPECT_TRUE(FieldChecked(251));
  EXPECT_TRUE(FieldChecked(267));
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_EQ(GetFieldStr(269), QStringLiteral("30/06/2010"));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome06i")));
}

// Denying the question keeps the user on 225 to correct the sex; confirming lets the same press of
// Next go on with the details kept.
TEST_F(SpouseScreensTest, SameSexSpouseIsConfirmedGoingOn) {
  SetFieldChecked(5);  // the taxpayer is female, like the spouse recorded
  RecordSpouse();
  Jump(225);
  Messages().answers = {mrNo};
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(),
            QStringList{"You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this correct?"});
  EXPECT_EQ(CurrentScreenNo, 225);
  Messages().Clear();
  Messages().answers = {mrYes};
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 226);
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Citizen"));
}

TEST_F(SpouseScreensTest, GoingBackOverAnUnconfirmedSameSexSpouseClearsTheDetails) {
  SetFieldChecked(5);
  RecordSpouse();
  Jump(225);
  // The history is set by hand so that Previous has 230 to return to. It is set again after the
  // second jump, because the first press of Previous has already moved through it.
  ScreenHistory = {230, 225};
  Messages().answers = {mrYes};  // confirmed: nothing is lost
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 230);
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Citizen"));
  Jump(225);
  ScreenHistory = {230, 225};
  Messages().Clear();
  Messages().answers = {mrNo};
  Click(frame->BtnPrev);
  // Index 1 is the second message: the same-sex question comes first, and denying it brings this
  // notice. Going back is still allowed, but the spouse's details are cleared on the way. value()
  // yields an empty string if the notice is absent, so the test fails without an index error.
  EXPECT_EQ(Messages().Texts().value(1),
            QStringLiteral("You will need to re-answer the question 'Did you have a spouse at any time during "
                           "2009–10?'"));
  EXPECT_EQ(CurrentScreenNo, 230);
  for (int f : {262, 580, 265, 251, 266}) EXPECT_TRUE(FieldEmpty(f)) << f;
}

// Passing through 225 without a change must leave 2754 and 2755 alone. Going from the full year to
// 01/09/2009 to 30/06/2010 checks both, with fields 819 and 888 filled beforehand.
TEST_F(SpouseScreensTest, ChangedFullYearAnswerFlagsTheSpouseOffsets) {
  RecordSpouse();
  SetFieldVal(819, 1);
  SetFieldChecked(888);
  Jump(225);
  Click(frame->BtnNext);  // unchanged
  EXPECT_FALSE(FieldChecked(2754));
  EXPECT_FALSE(FieldChecked(2755));
  Jump(225);
  PartYear(*this, "01/09/2009", "30/06/2010");
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 226);
  EXPECT_TRUE(FieldChecked(2754));
  EXPECT_TRUE(FieldChecked(2755));
}

// ---- screen 226: No with account details ------------------------------------------------------------

TEST_F(SpouseScreensTest, NoToTransferAsksBeforeDeletingTheAccount) {
  SetFieldStr(35, QStringLiteral("012001"));
  SetFieldStr(36, QStringLiteral("1234"));
  // Fields 34 and 33 hold the two opposite answers, transfer and no transfer. Declining the
  // deletion keeps 34 although No was pressed; agreeing empties 34 and the account fields and
  // checks 33.
  SetFieldChecked(34);
  Jump(226);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(Messages().Texts().value(0),
            QStringLiteral("Data exists for this item.\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' "
                           "all data for this item will be lost."));
  EXPECT_EQ(Position(), 350);  // goes on without deleting
  EXPECT_EQ(GetFieldStr(35), QStringLiteral("012001"));
  EXPECT_TRUE(FieldChecked(34));
  EXPECT_FALSE(FieldChecked(33));
  Messages().Clear();
  Messages().answers = {mrYes};
  Jump(226);
  Click(frame->BtnNo);
  for (int f : {35, 36, 37, 34}) EXPECT_TRUE(FieldEmpty(f)) << f;
  EXPECT_TRUE(FieldChecked(33));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQEFT_00")));
}

// ---- screen 227 -----------------------------------------------------------------------------------

TEST(SpouseAccountRules, BSBAndAccountNumbers) {
  // The rules return the message to show, and an empty string means the value is acceptable. An
  // empty BSB passes here because missing details are reported by Next on screen 227.
  const QString shortBSB = TWelcome06l::BSBProblem(QStringLiteral("12345"));
  EXPECT_TRUE(shortBSB.startsWith(QStringLiteral("The Bank/State/Branch (BSB) number entered is invalid.")));
  EXPECT_TRUE(TWelcome06l::BSBProblem(QStringLiteral("012000")).contains(QStringLiteral("greater than 012000")));
  EXPECT_TRUE(TWelcome06l::BSBProblem(QStringLiteral("000000")).contains(QStringLiteral("greater than 012000")));
  EXPECT_EQ(TWelcome06l::BSBProblem(QStringLiteral("012001")), QString());
  EXPECT_EQ(TWelcome06l::BSBProblem(QString()), QString());
  // Refused are numbers made of zeros alone, a leading hyphen and a doubled hyphen. A single
  // hyphen between digits, a leading letter and zeros after another digit are accepted.
  for (const char* bad : {"0", "000000000", "-123", "12--34"})
    EXPECT_FALSE(TWelcome06l::AccountNumberProblem(QString::fromLatin1(bad)).isEmpty()) << bad;
  for (const char* good : {"", "12-34", "A1234", "100"})
    EXPECT_EQ(TWelcome06l::AccountNumberProblem(QString::fromLatin1(good)), QString()) << good;
}

TEST_F(SpouseScreensTest, AccountEditsAreCheckedWhenLeft) {
  Jump(227);
  ASSERT_EQ(ShownName(), QStringLiteral("TWelcome06l"));
  Type("BSBEdit", QStringLiteral("012000"));
  Edit("AccountNameEdit")->setFocus();
  EXPECT_EQ(LastMessage(), QStringLiteral("The Bank/State/Branch (BSB) number entered must be greater than 012000. "
                                          "Check and correct the number you have entered in this field. "));
  // The refused edit takes the focus back, so the user cannot move on to the account name with a
  // wrong BSB.
  EXPECT_EQ(QApplication::focusWidget(), Edit("BSBEdit"));
  Type("BSBEdit", QStringLiteral("01a2 0-01"));  // only digits are typed
  EXPECT_EQ(Edit("BSBEdit")->text(), QStringLiteral("012001"));
  Messages().Clear();
  // The four zeros that remain form an all-zero number, which is then refused when the edit is
  // left.
  Type("AccountNumberEdit", QStringLiteral("00 0'0"));  // blank and apostrophe are ignored
  EXPECT_EQ(Edit("AccountNumberEdit")->text(), QStringLiteral("0000"));
  Edit("AccountNameEdit")->setFocus();
  EXPECT_EQ(Messages().Texts(),
            QStringList{"The Account number entered is invalid. Check the details you have entered."});
  // The exclamation mark and the underscore are dropped, while the ampersand and the blank before
  // Co stay.
  Type("AccountNameEdit", QStringLiteral("J!Citizen_& Co"));
  EXPECT_EQ(Edit("AccountNameEdit")->text(), QStringLiteral("JCitizen& Co"));
}

TEST_F(SpouseScreensTest, AccountDetailsMustAllBePresentAndValid) {
  Jump(227);
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), QStringList{"BSB number, account number and account name must be present."});
  EXPECT_EQ(Position(), 227);
  EXPECT_EQ(QApplication::focusWidget(), Edit("BSBEdit"));
  // Details of two characters each: no transfer, and the BSB is refused.
  Edit("BSBEdit")->setText(QStringLiteral("01"));
  Edit("AccountNumberEdit")->setText(QStringLiteral("12"));
  Edit("AccountNameEdit")->setText(QStringLiteral("JC"));
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_TRUE(FieldChecked(33));
  EXPECT_FALSE(FieldChecked(34));
  EXPECT_EQ(Position(), 227);
  EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("The Bank/State/Branch (BSB) number entered is invalid.")));
  // Correcting the BSB alone is enough: the account number 12 and the name JC are accepted at two
  // characters. The same press switches the answer from 33 to 34.
  Edit("BSBEdit")->setText(QStringLiteral("012001"));
  Click(frame->BtnNext);
  EXPECT_TRUE(FieldChecked(34));
  EXPECT_FALSE(FieldChecked(33));
  EXPECT_EQ(GetFieldStr(35), QStringLiteral("012001"));
  EXPECT_EQ(GetFieldStr(37), QStringLiteral("JC"));
  EXPECT_EQ(CurrentScreenNo, 350);
}

TEST_F(SpouseScreensTest, EachAccountEditShowsItsOwnNoteAndF8ReadsIt) {
  Jump(227);
  TTextLbl* note = Control<TTextLbl>("AttentionLbl");
  Edit("AccountNumberEdit")->setFocus();
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->GetPlainText().trimmed().startsWith(QStringLiteral("Enter your account number")));
  Messages().Clear();
  QTest::keyClick(Edit("AccountNumberEdit"), Qt::Key_F8);
  // The message must equal the label's text exactly, including any surrounding blanks; the checks
  // of how the notes begin trim them first.
  EXPECT_EQ(Messages().Texts(), QStringList{note->GetPlainText()});
  Edit("BSBEdit")->setFocus();
  EXPECT_TRUE(note->GetPlainText().trimmed().startsWith(QStringLiteral("The BSB number")));
}

// ---- screen 228: No with consent details ------------------------------------------------------------

TEST_F(SpouseScreensTest, NoToConsentDeletesTheConsentDetailsOnlyWhenAgreed) {
  RecordSpouse();
  SetFieldStr(249, QStringLiteral("1234567890"));
  SetFieldStr(256, QStringLiteral("01/02/1972"));
  MarkForReview(QStringLiteral("TWelcome07"));
  Jump(228);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 350);
  EXPECT_EQ(GetFieldStr(249), QStringLiteral("1234567890"));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TWelcome07")));
  // Declining has already moved on to the end screen, so the question has to be shown again before
  // the agreeing answer can be tried. Agreeing empties the consent fields 249 and 256 and leaves
  // the spouse's own fields alone.
  Messages().answers = {mrYes};
  Jump(228);
  Click(frame->BtnNo);
  EXPECT_TRUE(FieldEmpty(249));
  EXPECT_TRUE(FieldEmpty(256));
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Citizen"));  // the spouse stays
  EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome07")));
}

// ---- screen 229 -----------------------------------------------------------------------------------

TEST_F(SpouseScreensTest, ConsentDetailsLockARecordedSex) {
  RecordSpouse();
  Jump(229);
  ASSERT_EQ(ShownName(), QStringLiteral("TWelcome08"));
  EXPECT_TRUE(Box("FemaleCheckBox")->isChecked());
  EXPECT_FALSE(Box("MaleCheckBox")->isEnabled());
  Messages().Clear();
  // A mouse event is sent because click() does nothing on a disabled button. The locked box must
  // still explain itself with one message and stay unticked.
  QTest::mouseClick(Box("MaleCheckBox"), Qt::LeftButton);
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(LastMessage().contains(QStringLiteral("2009–10")));
  EXPECT_FALSE(Box("MaleCheckBox")->isChecked());
  // A ticked sex needs the customer reference number.
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), QStringList{"Spouse's customer reference number must be entered before continuing."});
  EXPECT_EQ(QApplication::focusWidget(), Edit("CRNEdit"));
  Type("CRNEdit", QStringLiteral("1234567890"));
  // The blanks around each name are trimmed before joining, so field 255 receives Jane Mary with a
  // single blank.
  Type("FirstNameEdit", QStringLiteral(" Jane "));
  Type("OtherNamesEdit", QStringLiteral(" Mary "));
  Type("DOBEdit", QStringLiteral("02/02/1972"));
  Edit("CRNEdit")->setFocus();
  EXPECT_EQ(GetFieldStr(256), QStringLiteral("02/02/1972"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 350);
  EXPECT_EQ(GetFieldStr(255), QStringLiteral("Jane Mary"));
  EXPECT_EQ(GetFieldStr(249), QStringLiteral("1234567890"));
}

struct TConsentCase {
  const char* name;
  const char* birth;
  // This is the field number itself, passed to SetFieldChecked: 4 makes the taxpayer male and 5
  // female.
  int taxpayerSex;     // field 4 or 5
  const char* sexBox;  // the box ticked, or nullptr
  std::vector<TModalResult> answers;
  QStringList messages;
  bool leaves;
};
void PrintTo(const TConsentCase& c, std::ostream* os) { *os << c.name; }

class ConsentDetailsChecks : public SpouseScreensTest, public ::testing::WithParamInterface<TConsentCase> {};

TEST_P(ConsentDetailsChecks, OpenSexBoxesAndBirthDate) {
  const TConsentCase& c = GetParam();
  SetFieldChecked(c.taxpayerSex);
  SetFieldStr(262, QStringLiteral("Citizen"));  // a spouse without a recorded sex
  SetFieldStr(249, QStringLiteral("1234567890"));
  SetFieldStr(265, QString::fromLatin1(c.birth));
  Jump(229);
  ASSERT_TRUE(Box("MaleCheckBox")->isEnabled());
  if (c.sexBox) Box(c.sexBox)->click();
  // Cleared after the sex box is clicked, so the comparison below covers just the messages raised
  // by Next, in their order.
  Messages().Clear();
  Messages().answers.assign(c.answers.begin(), c.answers.end());
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), c.messages);
  EXPECT_EQ(CurrentScreenNo, c.leaves ? 350 : 229);
}

const QString kSameSex =
    QStringLiteral("You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this correct?");

// The dates sit right at the limits: 01/07/2010 is the day after the income year and 31/12/1879
// the day before 1880. An empty birth date passes here, although screen 225 insists on one. The
// birth date is seeded in field 265, the spouse's own, and still decides the outcome on this
// screen.
INSTANTIATE_TEST_SUITE_P(
    Screen229, ConsentDetailsChecks,
    ::testing::Values(
        TConsentCase{"NoSex", "01/02/1972", 4, nullptr, {}, {"Spouse's sex must be entered before continuing."}, false},
        TConsentCase{"OtherSex", "01/02/1972", 4, "FemaleCheckBox", {}, {}, true},
        TConsentCase{"SameSexDenied", "01/02/1972", 4, "MaleCheckBox", {mrNo}, {kSameSex}, false},
        TConsentCase{"SameSexConfirmed", "01/02/1972", 5, "FemaleCheckBox", {mrYes}, {kSameSex}, true},
        TConsentCase{"BornAfterTheYear",
                     "01/07/2010",
                     4,
                     "FemaleCheckBox",
                     {},
                     {"Date of birth cannot be later than end of year."},
                     false},
        TConsentCase{"BornBefore1880",
                     "31/12/1879",
                     4,
                     "FemaleCheckBox",
                     {},
                     {"Check date of birth. Date of birth entered is invalid."},
                     false},
        TConsentCase{"NoBirthDate", "", 4, "FemaleCheckBox", {}, {}, true}),
    [](const ::testing::TestParamInfo<TConsentCase>& info) { return std::string(info.param.name); });

}  // namespace
