// The personal-details screens 201 to 204 and 218, driven inside the interview frame.

#include "MedicalOffsetResidency.h"
#include "Personal/PersonalScreens.h"
#include "ProgramIdentity.h"
#include "ScreenTable.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <functional>

namespace {

// A valid tax file number (its check digits add up).
const QString kTFN = QStringLiteral("123456782");

// Fixture for the personal-details screens. Tests either fill the numbered fields and then show a
// screen, or work its controls as a user would and read the fields back. Controls are found by
// their object names on the screen now shown, so the helpers have to be called again after each
// change of screen, and renaming a control in a screen breaks the tests that name it.
class PersonalScreensTest : public ScreenTest {
 public:
  template <class T>
  T* Control(const char* name) const {
    // Without a current screen the result is null too, so that case is reported in the same way as
    // a wrong name.
    T* control = frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    // This records the failure but does not stop the test, and null still goes back to the caller,
    // so the name has to be right.
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  TTaxEdit* Edit(const char* name) const { return Control<TTaxEdit>(name); }
  QComboBox* List(const char* name) const { return Control<QComboBox>(name); }
  QCheckBox* Box(const char* name) const { return Control<QCheckBox>(name); }
  static void Choose(QComboBox* list, const QString& text) {
    // findText gives -1 for a text that is not in the list, and setting that index would quietly
    // clear the choice. The check on the next line turns this into a failure.
    list->setCurrentIndex(list->findText(text));
    ASSERT_GE(list->currentIndex(), 0) << text.toStdString();
  }
  // Leaves an edit for another control, as a user tabbing on does.
  void Type(TTaxEdit* edit, const QString& text) {
    // Taking the focus makes the previous control lose it, which runs that control's exit check.
    // This edit then keeps the focus, so a test that wants its exit check has to move the focus on
    // itself.
    edit->setFocus();
    // The old text is selected and deleted first, or the keys would be added to what the screen
    // had loaded.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // Every answer of screen 201 given and valid.
  static void FillPersonalDetails() {
    // These are stored fields, not controls, so they must be set before the screen is shown. The
    // answers agree with one another: title MR goes with field 4, the male one, and field 2 says
    // resident. A case can then spoil a single answer and know which check will fail.
    SetFieldStr(1, kTFN);
    SetFieldStr(6, QStringLiteral("MR"));
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(576, QStringLiteral("John"));
    SetFieldChecked(4);
    SetFieldStr(27, QStringLiteral("15/03/1970"));
    SetFieldChecked(2);
  }
  void ShowCompletePersonalDetails() {
    // The fields come first, because the screen loads them when it is shown.
    FillPersonalDetails();
    ShowPersonalDetails();
  }
  void ShowPersonalDetails() {
    // Shows 201 with whatever the fields hold, so a test can alter an answer between filling and
    // showing.
    Jump(201);
    ASSERT_EQ(ShownName(), QStringLiteral("TWelcome06a"));
    // A list has no exit check of its own: the focus waits there while a case changes controls.
    List("SexComboBox")->setFocus();
  }
};

// ---- screen 201 ---------------------------------------------------------------------------------

struct TCheckCase {
  // Also becomes the last part of the test's name, so it must be unique and made of letters and
  // digits only.
  const char* name;
  // Runs on the screen already shown, so it changes controls and not stored fields.
  std::function<void(PersonalScreensTest&)> change;
  const char* message;  // nullptr: the screen may be left
  // Object name of the control that must have the focus after the refusal, empty where the screen
  // may be left.
  const char* focus;
};

// GoogleTest finds this by its name and prints the case name in its reports, in place of the raw
// bytes of the struct.
void PrintTo(const TCheckCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture to the parameter, so that a case's change can use the fixture's helpers on the
// running test.
class PersonalDetailsChecks : public PersonalScreensTest, public ::testing::WithParamInterface<TCheckCase> {};

// Starts from a screen that would pass, spoils it with the case's change and presses Next. Either
// the message appears, the focus goes to the named control and 201 stays, or 202 is shown.
TEST_P(PersonalDetailsChecks, FirstFailingCheckShowsItsMessageAndKeepsTheUser) {
  const TCheckCase& c = GetParam();
  ShowCompletePersonalDetails();
  c.change(*this);
  ExpectNextChecked(c.message, c.focus, 201, 202);
}

const char* const kNoTFN = "A tax file number must be entered before you can continue.";
const char* const kNoSex = "Select either Male or Female.";
const char* const kMismatch = "Your title does not match the sex code you have selected.";
const char* const kBadDate = "Check Date of birth. Date of birth entered is invalid.";

// The cases fix the limits of each check. A number of 0 or a date mask holding only slashes and
// blanks counts as not entered. 01/01/1880 is the earliest birth date accepted and 30/06/2010 the
// latest. Mrs, Miss and Ms clash with Male, and Mr with Female, while Doctor or no title goes with
// either. The sex list gets the focus on a mismatch, even where the case changed the title.
INSTANTIATE_TEST_SUITE_P(
    Screen201, PersonalDetailsChecks,
    ::testing::Values(
        TCheckCase{"AllAnswered", [](auto&) {}, nullptr, ""},
        TCheckCase{"NoTFN", [](auto& t) { t.Edit("TFNEdit")->clear(); }, kNoTFN, "TFNEdit"},
        TCheckCase{"TFNZero", [](auto& t) { t.Edit("TFNEdit")->setText(QStringLiteral(" 0 ")); }, kNoTFN, "TFNEdit"},
        TCheckCase{"NoSex", [](auto& t) { t.List("SexComboBox")->setCurrentIndex(-1); }, kNoSex, "SexComboBox"},
        // Both fail: the first check wins.
        TCheckCase{"NoTFNAndNoSex",
                   [](auto& t) {
                     // The order of the checks is part of what users see, so moving the sex check
                     // ahead of the tax file number would fail here.
                     t.Edit("TFNEdit")->clear();
                     t.List("SexComboBox")->setCurrentIndex(-1);
                   },
                   kNoTFN, "TFNEdit"},
        TCheckCase{"NoFamilyName", [](auto& t) { t.Edit("FamilyNameEdit")->setText(QStringLiteral("   ")); },
                   "Family name must be entered.", "FamilyNameEdit"},
        TCheckCase{"NoBirthDate", [](auto& t) { t.Edit("DOBEdit")->clear(); }, "Date of birth must be entered.",
                   "DOBEdit"},
        TCheckCase{"BlankDateMask", [](auto& t) { t.Edit("DOBEdit")->setText(QStringLiteral("  /  /    ")); },
                   "Date of birth must be entered.", "DOBEdit"},
        TCheckCase{"BornIn1879", [](auto& t) { t.Edit("DOBEdit")->setText(QStringLiteral("31/12/1879")); }, kBadDate,
                   "DOBEdit"},
        TCheckCase{"BornIn1880", [](auto& t) { t.Edit("DOBEdit")->setText(QStringLiteral("01/01/1880")); }, nullptr,
                   ""},
        TCheckCase{"MrsWithMale", [](auto& t) { t.Choose(t.List("TitleComboBox"), QStringLiteral("Mrs")); }, kMismatch,
                   "SexComboBox"},
        TCheckCase{"MissWithMale", [](auto& t) { t.Choose(t.List("TitleComboBox"), QStringLiteral("Miss")); },
                   kMismatch, "SexComboBox"},
        TCheckCase{"MsWithMale", [](auto& t) { t.Choose(t.List("TitleComboBox"), QStringLiteral("Ms")); }, kMismatch,
                   "SexComboBox"},
        TCheckCase{"MrWithFemale", [](auto& t) { t.Choose(t.List("SexComboBox"), QStringLiteral("Female")); },
                   kMismatch, "SexComboBox"},
        TCheckCase{"DoctorWithFemale",
                   [](auto& t) {
                     // The title has to change as well: the starting title Mr with Female would be
                     // refused.
                     t.Choose(t.List("TitleComboBox"), QStringLiteral("Doctor"));
                     t.Choose(t.List("SexComboBox"), QStringLiteral("Female"));
                   },
                   nullptr, ""},
        TCheckCase{"NoTitleWithFemale",
                   [](auto& t) {
                     t.List("TitleComboBox")->setCurrentIndex(-1);
                     t.Choose(t.List("SexComboBox"), QStringLiteral("Female"));
                   },
                   nullptr, ""},
        TCheckCase{"ResidencyUnanswered",
                   [](auto& t) {
                     // Both boxes have to be cleared for the question to count as unanswered. The
                     // focus then goes to the list, not to the boxes.
                     t.Box("ResidentYesCheckBox")->setChecked(false);
                     t.Box("ResidentNoCheckBox")->setChecked(false);
                   },
                   "Residency question must be answered.", "ResidentComboBox"},
        TCheckCase{"BornAfterTheYear", [](auto& t) { t.Edit("DOBEdit")->setText(QStringLiteral("01/07/2010")); },
                   "Date of birth cannot be later than the end of the income year.", "DOBEdit"},
        TCheckCase{"BornOnTheLastDay", [](auto& t) { t.Edit("DOBEdit")->setText(QStringLiteral("30/06/2010")); },
                   nullptr, ""}),
    [](const ::testing::TestParamInfo<TCheckCase>& info) { return std::string(info.param.name); });

// Follows each control of 201 to its field. Most fields are read while the screen is still up, so
// they must be written as the user works and not only on Next.
TEST_F(PersonalScreensTest, ControlsOf201WriteTheirFields) {
  ShowCompletePersonalDetails();
  Choose(List("TitleComboBox"), QStringLiteral("Doctor"));
  // The list shows the full title, but the field stores the short form in capitals.
  EXPECT_EQ(GetFieldStr(6), QStringLiteral("DR"));
  List("TitleComboBox")->setCurrentIndex(-1);
  EXPECT_EQ(GetFieldStr(6), QString());
  Choose(List("SexComboBox"), QStringLiteral("Female"));
  // The sex is held in two tick fields, and choosing one has to clear the other.
  EXPECT_TRUE(FieldChecked(5));
  EXPECT_FALSE(FieldChecked(4));
  Type(Edit("FirstNameEdit"), QStringLiteral(" Jane "));
  // Field 8 joins the first and the other names, without blanks at the ends. It already follows
  // the typing, as the edit has not been left yet.
  EXPECT_EQ(GetFieldStr(8), QStringLiteral("Jane"));
  Type(Edit("OtherNamesEdit"), QStringLiteral("Mary Ann "));
  EXPECT_EQ(GetFieldStr(8), QStringLiteral("Jane Mary Ann"));
  EXPECT_EQ(List("TitleComboBox")->count(), 117);
  Click(frame->BtnNext);
  // Field 576 keeps the first name just as typed, blanks included, unlike the joined name in 8.
  EXPECT_EQ(GetFieldStr(576), QStringLiteral(" Jane "));
  EXPECT_TRUE(FieldChecked(2));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome06a")));
}

TEST_F(PersonalScreensTest, UnderEighteenNoteOnLeavingTheBirthDateDoesNotBlock) {
  ShowCompletePersonalDetails();
  Messages().Clear();
  Type(Edit("DOBEdit"), QStringLiteral("30/06/1992"));  // 18 on the last day of the year
  // Moving the focus away is what runs the exit check of the date. Here it must stay silent, as
  // the age is exactly 18.
  Edit("FamilyNameEdit")->setFocus();
  EXPECT_TRUE(Messages().Texts().isEmpty());
  Type(Edit("DOBEdit"), QStringLiteral("01/07/1992"));  // 17
  Edit("FamilyNameEdit")->setFocus();
  // One day later the person is 17 on the last day of the year. The note is only a reminder: the
  // date is stored all the same, and Next still leads to 202.
  EXPECT_EQ(Messages().Texts(), QStringList{"Check if Date of birth is OK. The age is less than 18 years old."});
  EXPECT_EQ(GetFieldStr(27), QStringLiteral("01/07/1992"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 202);
}

TEST_F(PersonalScreensTest, ABirthDateThatDoesNotExistGetsTheInvalidDateMessageOnLeavingTheBox) {
  ShowCompletePersonalDetails();
  Messages().Clear();
  // February has no 31st. Leaving the box gives the same text that Next shows for a date before
  // 1880.
  Type(Edit("DOBEdit"), QStringLiteral("31/02/1980"));
  Edit("FamilyNameEdit")->setFocus();
  EXPECT_EQ(Messages().Texts(), QStringList{"Check Date of birth. Date of birth entered is invalid."});
}

TEST_F(PersonalScreensTest, NonResidentIsConfirmedOncePerShowing) {
  ShowCompletePersonalDetails();
  // Kept so that the check after the answer No can prove the very same form is still up, not a new
  // one with the same number.
  TChildForm* screen = frame->CurrentScreen();
  Choose(List("ResidentComboBox"), QStringLiteral("No"));
  // The list and the two boxes show one answer, so a choice in the list has to move the ticks.
  EXPECT_TRUE(Box("ResidentNoCheckBox")->isChecked());
  EXPECT_FALSE(Box("ResidentYesCheckBox")->isChecked());
  Messages().Clear();
  Messages().answers = {mrNo};
  Click(frame->BtnNext);
  const QString question =
      QStringLiteral("You have indicated that you are non-resident for tax purposes.\r\n\r\nIs this correct?");
  EXPECT_EQ(Messages().Texts(), QStringList{question});
  EXPECT_EQ(Messages().shown.back().type, mtWarning);
  EXPECT_EQ(Messages().shown.back().buttons, mbYesNo);
  EXPECT_EQ(frame->CurrentScreen(), screen);  // No keeps the user
  // Even the answer No counts as having been asked, so the second Next passes with the residency
  // still at No.
  Click(frame->BtnNext);                      // not asked again during this showing
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(CurrentScreenNo, 202);
  // The two residency fields swap: 3 is now ticked and 2 is not.
  EXPECT_TRUE(FieldChecked(3));
  EXPECT_FALSE(FieldChecked(2));

  // Shown again as a non-resident: no question.
  Jump(201);
  // The question belongs to a change of the answer. This time the screen opens with No already
  // stored, so there is nothing to confirm.
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 202);
}

TEST_F(PersonalScreensTest, AnUnansweredResidencyChangedToNoIsConfirmedAndYesPasses) {
  FillPersonalDetails();
  // With 2 cleared and 3 never set, the screen opens with neither answer. Going from there to No
  // has to be confirmed just like a change from Yes.
  SetFieldUnchecked(2);
  ShowPersonalDetails();
  Choose(List("ResidentComboBox"), QStringLiteral("No"));
  Messages().Clear();
  Messages().answers = {mrYes};
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(CurrentScreenNo, 202);
}

TEST_F(PersonalScreensTest, BackSkipsTheEntryChecksButNotTheLaterDateOrTheConfirmation) {
  Jump(201);
  // The history ends with the current screen, and Back goes to the entry before it, 204.
  ScreenHistory = {204, 201};
  Click(frame->BtnPrev);  // nothing entered: the entry checks do not run on Back
  EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(CurrentScreenNo, 204);
  EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome06a")));

  ShowCompletePersonalDetails();
  ScreenHistory = {204, 201};
  // The later-date check runs on Back as well, so a date after 30/06/2010 holds the user in both
  // directions.
  Edit("DOBEdit")->setText(QStringLiteral("02/07/2010"));
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_EQ(Messages().Texts(), QStringList{"Date of birth cannot be later than the end of the income year."});
  EXPECT_EQ(CurrentScreenNo, 201);

  // A date within the year takes the date check out of the way, so that only the residency
  // question can stop Back.
  Edit("DOBEdit")->setText(QStringLiteral("02/07/1970"));
  Choose(List("ResidentComboBox"), QStringLiteral("No"));
  Messages().Clear();
  Messages().answers = {mrNo};
  ScreenHistory = {204, 201};
  Click(frame->BtnPrev);
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(CurrentScreenNo, 201);
  // A refused Back has to withdraw the move. If the flag stayed on, a later Next could show the
  // same screen again, as the test of a pending move back shows for 202.
  EXPECT_FALSE(frame->MovingBack());
}

// Going from non-resident to resident creates the offset, the way back removes it, and leaving
// without a change touches nothing. The review marks of TQT8_01 and TQ40_01 follow the offset.
TEST_F(PersonalScreensTest, ResidencyChangeUpdatesTheMedicalOffsetWhenTheScreenGoes) {
  // A downloaded Medicare statement filled the medical expenses table.
  SetFieldLst(500, QStringList{"Doctor", "3000", "500", "", "", "0", ""});
  SetFieldChecked(2455);
  SetFieldStr(2398, QStringLiteral("<ITRData/>"));
  FillPersonalDetails();
  // The test has to begin as a non-resident, so that choosing Yes is a real change.
  SetFieldUnchecked(2);
  SetFieldChecked(3);
  ShowPersonalDetails();
  Choose(List("ResidentComboBox"), QStringLiteral("Yes"));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQT8_01")));  // a pre-fill response is stored
  // Takes away the mark set by the choice itself, so that the mark found after Next can only come
  // from leaving the screen.
  MarkReviewed(QStringLiteral("TQT8_01"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 202);
  // 3000 less the refund of 500 is 2500; the part above 1500 is 1000, and 20% of it is 200.
  EXPECT_DOUBLE_EQ(GetFieldVal(221), 200);  // 20% of the net 2500 above 1500
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQT8_01")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ40_01")));

  Jump(201);
  Choose(List("ResidentComboBox"), QStringLiteral("No"));
  Click(frame->BtnNext);  // the scripted service answers Yes
  EXPECT_EQ(CurrentScreenNo, 202);
  // A non-resident gets no offset: the field is emptied, not set to zero, and both review marks go
  // with it.
  EXPECT_TRUE(FieldEmpty(221));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQT8_01")));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ40_01")));

  // Shown and left without touching the residency: the offset stays as it is.
  SetFieldVal(221, 77);
  Jump(201);
  Click(frame->BtnNext);
  EXPECT_EQ(GetFieldVal(221), 77);
}

// Calls the rule directly, without a screen, to separate two things it decides: the amount, and
// whether the user has to look at it again.
TEST_F(PersonalScreensTest, MedicalOffsetOfAResidentIsReviewedOnlyForAStatementNotSetAside) {
  SetFieldLst(500, QStringList{"Doctor", "3000", "500", "", "", "0", ""});
  SetFieldChecked(2455);
  SetFieldChecked(2576);  // the user set the statement aside
  UpdateMedicalOffsetForResidency(true);
  // Setting the statement aside takes away only the review mark; the 200 is still worked out.
  EXPECT_DOUBLE_EQ(GetFieldVal(221), 200);
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQT8_01")));
  SetFieldUnchecked(2576);
  // A net cost of 1000 does not reach 1500, so there is no offset. Without one there is nothing to
  // review, although the statement is in use again.
  SetFieldLst(500, QStringList{"Doctor", "1000", "0", "", "", "0", ""});  // below the threshold
  UpdateMedicalOffsetForResidency(true);
  EXPECT_TRUE(FieldEmpty(221));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQT8_01")));
}

// In the mode the texts are stops, the captions of the boxes (their names) are not, on a screen
// with the automatic order (203) as on one with its own (201).
TEST_F(PersonalScreensTest, VisionImpairedModeMakesTheTextsButNotTheCaptionsTabStops) {
  // Has to be on before the screens are shown, since the tab stops are checked straight after each
  // jump.
  VisionImpairedMode = true;
  Jump(203);
  EXPECT_EQ(Control<TTextLbl>("TextLbl1")->focusPolicy(), Qt::TabFocus);
  // Captions are already read out as the names of their boxes, so a stop on them would say the
  // same thing twice.
  for (const char* caption : {"PhoneEditLbl", "AreaCodeEditLbl", "ChangedLbl"})
    EXPECT_EQ(Control<TTextLbl>(caption)->focusPolicy(), Qt::NoFocus) << caption;
  Jump(201);
  for (const char* text : {"TextLbl1", "TFNNoteLbl"})
    EXPECT_EQ(Control<TTextLbl>(text)->focusPolicy(), Qt::TabFocus) << text;
  for (const char* caption : {"FamilyNameEditLbl", "SexLbl"})
    EXPECT_EQ(Control<TTextLbl>(caption)->focusPolicy(), Qt::NoFocus) << caption;
  // The date format is spelled out letter by letter, so that a screen reader says dd mm yyyy
  // instead of trying to read it as a word.
  EXPECT_EQ(Control<QWidget>("DOBEdit")->accessibleName(),
            QStringLiteral("Date of birth dee-dee-em-em-why-why-why-why"));
  // The mode is a global that outlives this test; left on, it would change the tab stops in the
  // tests after it.
  VisionImpairedMode = false;
}

// ---- screen 202 ---------------------------------------------------------------------------------

TEST_F(PersonalScreensTest, ChangeOfNameStoresTheTrimmedNameAndGoesOnToThePostalAddress) {
  SetFieldStr(2366, QStringLiteral("N"));  // the pre-filling offer already answered
  Jump(202);
  ASSERT_EQ(ShownName(), QStringLiteral("TWelcome06c"));
  Type(Edit("Field384"), QStringLiteral("  O'Brien-Smith "));
  Click(frame->BtnNext);
  // The blanks at both ends go, while the apostrophe and the hyphen inside the name stay.
  EXPECT_EQ(GetFieldStr(384), QStringLiteral("O'Brien-Smith"));
  // The tick fields follow from the edit alone: a name ticks 10, an empty box ticks 9, and the
  // other one is cleared.
  EXPECT_TRUE(FieldChecked(10));
  EXPECT_FALSE(FieldChecked(9));
  EXPECT_EQ(CurrentScreenNo, 203);

  Jump(202);  // the roll-over offer was answered when it was shown
  Edit("Field384")->clear();
  Click(frame->BtnNext);
  EXPECT_TRUE(FieldEmpty(384));
  EXPECT_TRUE(FieldChecked(9));
  EXPECT_FALSE(FieldChecked(10));
}

TEST_F(PersonalScreensTest, ChangeOfNameLeadsToThePrefillOfferWhileItIsUnanswered) {
  const QString offer = QStringLiteral("THICAutoScrA");
  // The way to the offer needs its screen class to be registered, so the test stops here if it is
  // not.
  ASSERT_TRUE(IsScreenClassRegistered(offer));
  Jump(202);
  Click(frame->BtnNext);
  // With nothing in 2366, Next goes to 310 and not to the postal address. Once it holds an answer,
  // the same click leads to 203.
  EXPECT_EQ(CurrentScreenNo, 310);
  SetFieldStr(2366, QStringLiteral("N"));  // answered: the pre-filling pages led on from there
  Jump(202);
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 203);
}

TEST_F(PersonalScreensTest, ChangeOfNameStaysWhileTheMoveBackIsPending) {
  Jump(202);
  // A QPointer turns null when its object is deleted. The screen number stays 202 throughout, so
  // this is how the test can tell that the form was built anew.
  QPointer<TChildForm> before = frame->CurrentScreen();
  Type(Edit("Field384"), QStringLiteral("Jones "));
  // Sets by hand the state of a move back that has not finished, and then presses Next.
  frame->Engine().SetMovingBack(true);
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 202);
  EXPECT_TRUE(before.isNull());  // shown again
  // The entry is stored, trimmed, before the form goes, so showing the screen again loses nothing.
  EXPECT_EQ(GetFieldStr(384), QStringLiteral("Jones"));
}

// ---- screen 203 ---------------------------------------------------------------------------------

TEST(PersonalEmailRule, AddressesAcceptedForLodgment) {
  struct Case {
    const char* address;
    bool accepted;
  };
  const Case cases[] = {
      {"", true},         {"   ", true},      {"a@b.c", true},   {"jo.citizen@mail.example.kv", true},
      {"a@bc", false},    {"a.b@cd", false},  {"@b.c", false},   {"ab.c", false},
      {"a@b..c", false},  {"a..b@c.d", true}, {"a@b.c.", false}, {"a@.bc", false},
      {"a@b@c.d", false}, {"a@b.c@d", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Personal::IsAcceptableEmailAddress(QString::fromLatin1(c.address)), c.accepted) << c.address;
}

TEST_F(PersonalScreensTest, PostalAddressChecksAndTheEmailAddress) {
  SetFieldStr(1489, QStringLiteral("old@example.kv"));
  Jump(203);
  ASSERT_EQ(ShownName(), QStringLiteral("TWelcome06d"));
  EXPECT_EQ(Edit("EmailEdit")->text(), QStringLiteral("old@example.kv"));
  Type(Edit("PostalLine1"), QStringLiteral("1 High St"));
  Click(frame->BtnNext);
  EXPECT_EQ(LastMessage(),
            QStringLiteral("Select whether or not this address has changed since completing your last tax return."));
  // With neither box ticked, the focus goes to the first of the two, the Yes box.
  EXPECT_EQ(QApplication::focusWidget(), Box("ChangedYesCheckBox"));

  QTest::mouseClick(Box("ChangedYesCheckBox"), Qt::LeftButton);
  EXPECT_TRUE(FieldChecked(18));
  // The boxes exclude each other like radio buttons, but unlike those a second click clears the
  // answer again.
  QTest::mouseClick(Box("ChangedNoCheckBox"), Qt::LeftButton);
  EXPECT_TRUE(FieldChecked(17));
  EXPECT_FALSE(FieldChecked(18));
  EXPECT_FALSE(Box("ChangedYesCheckBox")->isChecked());
  QTest::mouseClick(Box("ChangedNoCheckBox"), Qt::LeftButton);  // unticked: neither answer
  EXPECT_FALSE(FieldChecked(17));
  // Ticks No once more, because otherwise the unanswered question would stop Next before the email
  // check is reached.
  QTest::mouseClick(Box("ChangedNoCheckBox"), Qt::LeftButton);

  // This address has no dot after the @, so it is refused.
  Type(Edit("EmailEdit"), QStringLiteral("jo@example"));
  Messages().Clear();
  Click(frame->BtnNext);
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Please enter a valid email address in the form: ")));
  EXPECT_TRUE(LastMessage().endsWith(QStringLiteral("If you do not have an email address, leave this field blank.")));
  EXPECT_EQ(QApplication::focusWidget(), Edit("EmailEdit"));
  // A refused address must not reach the field, which still holds the old one.
  EXPECT_EQ(GetFieldStr(1489), QStringLiteral("old@example.kv"));
  EXPECT_EQ(CurrentScreenNo, 203);

  Type(Edit("EmailEdit"), QStringLiteral("jo@example.kv"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 204);
  EXPECT_EQ(GetFieldStr(1489), QStringLiteral("jo@example.kv"));
  EXPECT_EQ(GetFieldStr(11), QStringLiteral("1 High St"));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome06d")));
}

TEST_F(PersonalScreensTest, OverseasReminderIsShownOncePerShowing) {
  // Answers the question about a changed address beforehand, so that only the reminder can stop
  // Next.
  SetFieldChecked(17);
  Jump(203);
  Type(Edit("PostalCountry"), QStringLiteral("NZ"));
  List("PostalState")->setFocus();
  // The typed letters pick the first entry that begins with them, so NS is enough for NSW.
  QTest::keyClicks(List("PostalState"), QStringLiteral("NS"));  // type-ahead
  EXPECT_EQ(List("PostalState")->currentText(), QStringLiteral("NSW"));
  Messages().Clear();
  Click(frame->BtnNext);
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(
      LastMessage().startsWith(QStringLiteral("If your country is Kelvandia, click OK and delete the country")));
  EXPECT_EQ(QApplication::focusWidget(), Edit("PostalCountry"));
  // Its Help button opens the page on overseas addresses.
  EXPECT_EQ(Messages().shown.back().buttons, mbOK | mbHelp);
  EXPECT_EQ(Messages().shown.back().helpContext, 48);
  EXPECT_EQ(CurrentScreenNo, 203);
  // The second Next passes with the country still filled in, because the reminder asks for a look
  // and does not forbid the entry.
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(CurrentScreenNo, 204);
  EXPECT_EQ(GetFieldStr(14), QStringLiteral("NSW"));
  EXPECT_EQ(GetFieldStr(16), QStringLiteral("NZ"));
}

TEST_F(PersonalScreensTest, ContinueVerificationReturnsToTheVerificationScreen) {
  // The tick in 1333 together with the return screen puts 203 into its correction mode, where one
  // button takes the place of Next and Back.
  SetFieldChecked(1333);
  SetAddressCorrectionReturnScreen(8207);
  StandIn({8207});
  Jump(203);
  ASSERT_EQ(CurrentScreenNo, 203);
  auto* button = Control<QPushButton>("ContinueVerificationBtn");
  EXPECT_TRUE(button->isVisible());
  EXPECT_FALSE(frame->BtnNext->isVisible());
  EXPECT_FALSE(frame->BtnPrev->isVisible());
  // Next would refuse this text, so reaching 8207 shows that the button leaves without the email
  // check.
  Type(Edit("EmailEdit"), QStringLiteral("not an address"));
  Messages().Clear();
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
  // Puts the return screen back to none. As the button has also unticked 1333, the jump below
  // finds 203 in its normal form, with Next visible again.
  SetAddressCorrectionReturnScreen(0);
  EXPECT_FALSE(FieldChecked(1333));
  EXPECT_EQ(CurrentScreenNo, 8207);  // the check of this screen no longer holds the user

  frame->SkipValidationOnce();  // the verification form, still unfilled, would refuse the jump
  Jump(203);
  EXPECT_FALSE(Control<QPushButton>("ContinueVerificationBtn")->isVisible());
  EXPECT_TRUE(frame->BtnNext->isVisible());
}

// ---- screen 204 ---------------------------------------------------------------------------------

class HomeAddressTest : public PersonalScreensTest {
 protected:
  void SetUp() override {
    PersonalScreensTest::SetUp();
    const QStringList postal{"Unit 4", "12 Long Rd", "Springvale", "VIC", "3171", ""};
    // Fields 11 to 16 hold the postal address in screen order: two lines, suburb, state, postcode
    // and country. The country is left empty, so no overseas reminder gets in the way.
    for (int i = 0; i < 6; ++i) SetFieldStr(11 + i, postal[i]);
  }
};

TEST_F(HomeAddressTest, UsePostalAddressCopiesItAndDisablesTheHomeAddress) {
  Jump(204);
  ASSERT_EQ(ShownName(), QStringLiteral("TWelcome06f"));
  // The tick copies all the parts at once and locks them, so the home address can't drift away
  // from the postal one while the box is on.
  QTest::mouseClick(Box("UsePostalAddressCheckBox"), Qt::LeftButton);
  EXPECT_EQ(Edit("HomeLine1")->text(), QStringLiteral("Unit 4"));
  EXPECT_EQ(List("HomeState")->currentText(), QStringLiteral("VIC"));
  EXPECT_EQ(Edit("HomePostcode")->text(), QStringLiteral("3171"));
  EXPECT_FALSE(Edit("HomeLine1")->isEnabled());
  EXPECT_FALSE(List("HomeState")->isEnabled());
  // Field 19 is ticked by the click itself, before Next.
  EXPECT_TRUE(FieldChecked(19));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 205);
  EXPECT_EQ(GetFieldStr(22), QStringLiteral("12 Long Rd"));
  EXPECT_TRUE(FieldChecked(961));
  EXPECT_TRUE(FieldChecked(19));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome06f")));

  // Shown again with the box ticked: the postal address as it is now.
  SetFieldStr(13, QStringLiteral("Noble Park"));
  Jump(204);
  EXPECT_EQ(Edit("HomeSuburb")->text(), QStringLiteral("Noble Park"));
  EXPECT_FALSE(Edit("HomeSuburb")->isEnabled());
  QTest::mouseClick(Box("UsePostalAddressCheckBox"), Qt::LeftButton);
  EXPECT_TRUE(Edit("HomeSuburb")->isEnabled());
}

TEST_F(HomeAddressTest, AHandTypedAddressEqualToThePostalOneCountsAsTheSame) {
  // Starts from the opposite answer, so that the switch to 19 has to come from comparing the two
  // addresses on Next.
  SetFieldChecked(20);
  Jump(204);
  Type(Edit("HomeLine1"), QStringLiteral("Unit 4"));
  Type(Edit("HomeLine2"), QStringLiteral("12 Long Rd"));
  Type(Edit("HomeSuburb"), QStringLiteral("Springvale"));
  Choose(List("HomeState"), QStringLiteral("VIC"));
  Type(Edit("HomePostcode"), QStringLiteral("3171"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 205);
  EXPECT_TRUE(FieldChecked(19));
  EXPECT_FALSE(FieldChecked(20));

  Jump(204);
  // A single different digit makes the addresses differ again, and the ticks change places.
  Type(Edit("HomePostcode"), QStringLiteral("3172"));
  Click(frame->BtnNext);
  EXPECT_TRUE(FieldChecked(20));
  EXPECT_FALSE(FieldChecked(19));
}

TEST_F(HomeAddressTest, OverseasReminderOnTheHomeAddress) {
  Jump(204);
  Type(Edit("HomeCountry"), QStringLiteral("NZ"));
  // Home and postal address now differ and the box is off, so the reminder has to come from the
  // home country typed here.
  Type(Edit("HomePostcode"), QStringLiteral("1010"));
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(CurrentScreenNo, 204);
  // As on 203, the reminder counts as shown after the first Next, and the second one goes through.
  Click(frame->BtnNext);
  // The next screen may add a message of its own; the reminder is not shown again.
  EXPECT_EQ(Messages().Texts().filter(QStringLiteral("If your country is Kelvandia")).size(), 1);
  EXPECT_EQ(CurrentScreenNo, 205);
}

// ---- screen 218 ---------------------------------------------------------------------------------

TEST_F(PersonalScreensTest, FutureLodgmentAnswersGoToTheSpouseQuestion) {
  Jump(218);
  ASSERT_EQ(ShownName(), QStringLiteral("TWelcome06K"));
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("Will you need to lodge a Kelvandian tax return in the future?"));
  Click(frame->BtnNo);
  // No ticks 32 and Yes ticks 30, each clearing the other, and both answers lead to 230.
  EXPECT_TRUE(FieldChecked(32));
  EXPECT_FALSE(FieldChecked(30));
  EXPECT_EQ(CurrentScreenNo, 230);

  // The second visit starts with No stored, so it also shows that Yes takes the old answer away.
  Jump(218);
  Click(frame->BtnYes);
  EXPECT_TRUE(FieldChecked(30));
  EXPECT_FALSE(FieldChecked(32));
  EXPECT_EQ(CurrentScreenNo, 230);
}

}  // namespace
