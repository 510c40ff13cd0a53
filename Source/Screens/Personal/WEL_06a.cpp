/*
 * Collects and checks the taxpayer's personal details and keeps the lists on the screen in step
 * with the stored fields. The constructor builds the controls and fills the title and sex lists
 * from the fields; FormShow then notes the residency answer the showing starts with and registers
 * the hooks. Title, sex, residency and name changes go to their fields or bound check boxes at
 * once, through the handlers. PassesChecks compares the residency answer with the one FormShow
 * noted, so FormShow has to run first. A changed residency is passed on to the medical offset only
 * when the screen is destroyed.
 */
#include "WEL_06a.h"

#include "CommonLists.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InterviewPosition.h"
#include "MedicalOffsetResidency.h"
#include "PersonalScreens.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace Personal;

namespace {
constexpr int kTFN = 1, kResident = 2, kNonResident = 3, kMale = 4, kFemale = 5, kTitle = 6, kFamilyName = 7,
              kGivenNames = 8, kDateOfBirth = 27, kFirstName = 576, kOtherNames = 577;
// The stored pre-fill response: while it holds one, the medical expenses screen is reviewed again.
constexpr int kPrefillResponse = 2398;
// The first date PassesChecks accepts: 1 January 1880 passes, 31 December 1879 is refused.
const QDate kEarliestBirthDate(1880, 1, 1);

// Puts a label exactly behind a control and lowers it, so that the control covers it while its
// text stays on the form. The geometry is copied once, so the control must already have its final
// place.
QLabel* AddReaderText(QWidget* parent, const QString& name, const QString& text, const QWidget* behind) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(behind->geometry());
  label->lower();
  return label;
}
}  // namespace

TWelcome06a::TWelcome06a(QWidget* owner) : TChildForm(owner) {
  setWindowTitle(QStringLiteral("Personal details"));
  HelpContext = 13;
  ShowNextButton = true;
  ShowPrevButton = true;
  resize(FormWidth, 440);
  // The screen keeps its own tab order, also for users of a screen reader.
  SetAutoTabOrder(false);

  int y = Margin;
  TTextLbl* intro = AddText(this, QStringLiteral("IntroLbl"),
                            QStringLiteral("<T1>Enter your details as they appear on your last notice of "
                                           "assessment.<T0>"),
                            Margin, y, FormWidth - 2 * Margin);
  y += intro->height() + Margin;

  AddCaption(this, QStringLiteral("TFNLbl"), QStringLiteral("Tax file number"), y);
  TFNEdit = AddEdit(this, QStringLiteral("TFNEdit"), kTFN, 0, 110, y);
  TFNEdit->SetNumericType(ntTFN);
  TFNNoteLbl = AddText(this, QStringLiteral("TFNNoteLbl"),
                       QStringLiteral("Your tax file number is on your last notice of assessment."), ControlLeft + 120,
                       y + 2, FormWidth - ControlLeft - 120 - Margin);
  // The note can wrap to more than one row, so the taller of the two decides where the next row
  // starts.
  y += std::max(RowHeight, TFNNoteLbl->height() + Margin);

  AddCaption(this, QStringLiteral("TitleLbl"), QStringLiteral("Title"), y);
  QStringList titles;
  FillTitleList(titles, true);
  TitleComboBox = AddList(this, QStringLiteral("TitleComboBox"), titles, 200, y);
  TitleComboBox->setMaxVisibleItems(12);
  // Chosen before the signals are connected below, so showing the stored title does not run
  // TitleChosen and write the field again.
  TitleComboBox->setCurrentIndex(IndexOfTitleAbbreviation(GetFieldStr(kTitle)));
  y += RowHeight;

  const TNameEdits names = AddNameEdits(this, kFamilyName, kFirstName, kOtherNames, y);
  FamilyNameEdit = names.family;
  FirstNameEdit = names.first;
  OtherNamesEdit = names.others;

  AddCaption(this, QStringLiteral("SexLbl"), QStringLiteral("Sex"), y);
  SexComboBox =
      AddList(this, QStringLiteral("SexComboBox"), {QStringLiteral("Male"), QStringLiteral("Female")}, 100, y);
  // With neither field checked the list has no selection (-1), which PassesChecks refuses on the
  // way forward.
  SexComboBox->setCurrentIndex(FieldChecked(kMale) ? 0 : FieldChecked(kFemale) ? 1 : -1);
  y += RowHeight;

  AddCaption(this, QStringLiteral("DOBLbl"), QStringLiteral("Date of birth (dd/mm/yyyy)"), y);
  DOBEdit = AddEdit(this, QStringLiteral("DOBEdit"), kDateOfBirth, 0, 100, y);
  DOBEdit->SetNumericType(ntDate);
  DOBReaderLbl =
      AddReaderText(this, QStringLiteral("DOBReaderLbl"),
                    QStringLiteral("        Date of birth dee-dee-em-em-why-why-why-why             "), DOBEdit);
  y += RowHeight;

  const QString residencyQuestion = QStringLiteral("Are you an Kelvandian resident for tax purposes?");
  AddCaption(this, QStringLiteral("ResidentLbl"), residencyQuestion, y);
  ResidentComboBox =
      AddList(this, QStringLiteral("ResidentComboBox"), {QStringLiteral("Yes"), QStringLiteral("No")}, 80, y + 22);
  ResidentReaderLbl = AddReaderText(this, QStringLiteral("ResidentReaderLbl"), residencyQuestion, ResidentComboBox);
  y += RowHeight + 22;

  // The residency answer lives in two check boxes that act as a yes/no pair.
  auto* answer = new QWidget(this);
  answer->setObjectName(QStringLiteral("ResidencyAnswerPanel"));
  answer->setGeometry(ControlLeft, y, 60, 22);
  ResidentYesCheckBox = BindField(new QCheckBox(answer), kResident);
  ResidentYesCheckBox->setObjectName(QStringLiteral("ResidentYesCheckBox"));
  ResidentNoCheckBox = BindField(new QCheckBox(answer), kNonResident);
  ResidentNoCheckBox->setObjectName(QStringLiteral("ResidentNoCheckBox"));
  // The user answers through the list; the hidden boxes hold the answer for fields 2 and 3, and
  // the checks read them rather than the list.
  answer->hide();

  connect(TitleComboBox, &QComboBox::currentIndexChanged, this, [this](int i) { TitleChosen(i); });
  connect(SexComboBox, &QComboBox::currentIndexChanged, this, [this](int i) { SexChosen(i); });
  connect(ResidentComboBox, &QComboBox::currentIndexChanged, this, [this](int i) { ResidencyChosen(i); });
  // textEdited comes only from the user's typing, so text set by the program does not rebuild the
  // given names.
  connect(FirstNameEdit, &QLineEdit::textEdited, this, [this] { GivenNamesEdited(); });
  connect(OtherNamesEdit, &QLineEdit::textEdited, this, [this] { GivenNamesEdited(); });
  connect(DOBEdit, &TCustomNumEdit::exited, this, [this] { DateOfBirthLeft(); });
  Loaded();
}

TWelcome06a::~TWelcome06a() {
  // The boxes are child widgets, which Qt deletes in the base class destructor, so they can still
  // be read here. The flag is never reset: switching to No and back to Yes also leads to this
  // update.
  if (FResidencyChanged) UpdateMedicalOffsetForResidency(ResidentYesCheckBox->isChecked());
}

void TWelcome06a::FormShow(QObject* sender) {
  // Only a call without a sender starts a new showing; any other call keeps the noted answer and
  // the memory of the question already asked.
  if (!sender) {
    FWasResident = ResidentYesCheckBox->isChecked();
    FWasUnanswered = !ResidentYesCheckBox->isChecked() && !ResidentNoCheckBox->isChecked();
    FNonResidentAsked = false;
    // Without the blocker, selecting the stored answer would run ResidencyChosen, which would
    // record a change the user never made and could mark a screen for review.
    const QSignalBlocker block(ResidentComboBox);
    ResidentComboBox->setCurrentIndex(FWasResident ? 0 : ResidentNoCheckBox->isChecked() ? 1 : -1);
  }
  if (VisionImpairedMode) TFNNoteLbl->setFocusPolicy(Qt::TabFocus);
  // One handler for Next and Back: going back from here also marks the screen reviewed.
  RegisterNextHook([this](QObject* s) { Leave(s); });
  RegisterBackHook([this](QObject* s) { Leave(s); });
  RegisterChecks([this] { return PassesChecks(); });
}

void TWelcome06a::Leave(QObject*) {
  MarkReviewed(GetScreenName());
  ++CurrentSubScreen;
}

// Stops at the first entry that fails. Required entries are checked only on the way forward, so
// the user can go back from a half-filled screen; the year-end limit and the non-resident question
// apply in both directions.
bool TWelcome06a::PassesChecks() {
  const QString dateText = DOBEdit->text();
  const QDate birth = ParseShortDate(dateText.trimmed());
  if (!Frame().MovingBack()) {
    const QString tfn = TFNEdit->text().trimmed();
    // A lone zero counts as no number entered.
    if (tfn.isEmpty() || tfn == QLatin1String("0"))
      return Refuse(QStringLiteral("A tax file number must be entered before you can continue."), TFNEdit);
    if (SexComboBox->currentIndex() < 0) return Refuse(QStringLiteral("Select either Male or Female."), SexComboBox);
    if (FamilyNameEdit->text().trimmed().isEmpty())
      return Refuse(QStringLiteral("Family name must be entered."), FamilyNameEdit);
    // The mask is compared with the untrimmed text, as trimming could remove blanks that belong to
    // it.
    if (dateText.trimmed().isEmpty() || dateText == BLANK_DATE_MASK)
      return Refuse(QStringLiteral("Date of birth must be entered."), DOBEdit);
    // A text that is no date at all is as invalid as a date before 1880.
    if (!birth.isValid() || birth < kEarliestBirthDate)
      return Refuse(QStringLiteral("Check Date of birth. Date of birth entered is invalid."), DOBEdit);
    const QString title = GetFieldStr(kTitle).toUpper();
    // Compared in upper case, so "Mrs" counts as "MRS". A title outside these four, such as "Dr",
    // goes with either sex.
    const bool female = title == QLatin1String("MRS") || title == QLatin1String("MISS") || title == QLatin1String("MS");
    if ((title == QLatin1String("MR") && !FieldChecked(kMale)) || (female && !FieldChecked(kFemale)))
      return Refuse(QStringLiteral("Your title does not match the sex code you have selected."), SexComboBox);
    if (!ResidentYesCheckBox->isChecked() && !ResidentNoCheckBox->isChecked())
      return Refuse(QStringLiteral("Residency question must be answered."), ResidentComboBox);
  }
  // An invalid date gets this far only when moving back, since the forward checks have refused it.
  // The non-resident question is then skipped too.
  if (!birth.isValid()) return true;
  // A birth on the last day of the income year is still accepted.
  if (birth > IncomeYearEndDate())
    return Refuse(QStringLiteral("Date of birth cannot be later than the end of the income year."), DOBEdit);
  // Asks only when the answer became No during this showing: a user who was already non-resident
  // is not asked.
  if (!FNonResidentAsked && ResidentNoCheckBox->isChecked() && (FWasUnanswered || FWasResident)) {
    // Set before the question, so after answering No to it the user can leave on the next attempt
    // without being asked again.
    FNonResidentAsked = true;
    if (MessageDlg(QStringLiteral("You have indicated that you are non-resident for tax purposes.\r\n\r\nIs this "
                                  "correct?"),
                   mtWarning, mbYesNo) != mrYes) {
      // The user stays here, so a Back in progress has to be called off as well.
      Frame().CancelMovingBack();
      return false;
    }
  }
  return true;
}

void TWelcome06a::TitleChosen(int index) {
  QString title, abbreviation;
  // Only the abbreviation is stored; the constructor finds the list entry again from it.
  GetTitle(index, title, abbreviation);
  SetFieldStr(kTitle, abbreviation);
}

// Checks one field and clears the other, so a choice never leaves both set. An index of -1 leaves
// the fields alone.
void TWelcome06a::SexChosen(int index) {
  if (index == 0) {
    SetFieldChecked(kMale);
    SetFieldUnchecked(kFemale);
  } else if (index == 1) {
    SetFieldChecked(kFemale);
    SetFieldUnchecked(kMale);
  }
}

void TWelcome06a::ResidencyChosen(int index) {
  // A cleared list is no answer, so the boxes keep the last one.
  if (index < 0) return;
  FResidencyChanged = true;
  QCheckBox* chosen = index == 0 ? ResidentYesCheckBox : ResidentNoCheckBox;
  // Ticks the box for the chosen entry and then clears its sibling, so that the pair holds one
  // answer.
  chosen->setChecked(true);
  UncheckSiblingCheckBoxes(chosen, false);
  if (index == 0 && FieldNotEmpty(kPrefillResponse)) MarkForReview(QStringLiteral("TQT8_01"));
}

void TWelcome06a::GivenNamesEdited() {
  QString names = FirstNameEdit->text().trimmed();
  const QString others = OtherNamesEdit->text().trimmed();
  // The space is added only with other names present: "Mary" and "Ann Jane" give "Mary Ann Jane",
  // "Mary" alone stays "Mary".
  if (!others.isEmpty()) names += QLatin1Char(' ') + others;
  SetFieldStr(kGivenNames, names);
}

void TWelcome06a::DateOfBirthLeft() {
  const QDate birth = ParseShortDate(DOBEdit->text().trimmed());
  // Says nothing about an unreadable date and leaves the field alone; PassesChecks refuses it on
  // the way forward.
  if (!birth.isValid()) return;
  // Stored first, because the age call below is given only the year end and not the birth date.
  SetFieldStr(kDateOfBirth, DOBEdit->text());
  const int age = static_cast<int>(GetTaxpayerAgeAt(IncomeYearEndDate()));
  // Information only, it does not hold the user. A birth on or after the year end gets no age
  // notice here; PassesChecks refuses the later ones.
  if (age < 18 && birth < IncomeYearEndDate())
    ShowInformation(QStringLiteral("Check if Date of birth is OK. The age is less than 18 years old."));
}

QIVO_REGISTER_SCREEN(TWelcome06a);
