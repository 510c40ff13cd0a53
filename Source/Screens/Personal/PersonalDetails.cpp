// Screen 201, personal details: tax file number, title, names, sex, date of birth and
// residency. Leaving it (Next or Back) marks it reviewed and moves on to the change of name.

#include "Accessibility.h"
#include "CommonLists.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "MedicalOffsetResidency.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QCheckBox>
#include <QComboBox>
#include <utility>

namespace {
constexpr int kTFN = 1, kResident = 2, kNonResident = 3, kMale = 4, kFemale = 5, kTitle = 6, kFamilyName = 7,
              kGivenNames = 8, kDateOfBirth = 27, kFirstName = 576, kOtherNames = 577;
// The stored pre-fill response: while it holds one, the medical expenses screen is reviewed again.
constexpr int kPrefillResponse = 2398;
const QDate kEarliestBirthDate(1880, 1, 1);

class TWelcome06a : public TKitScreen {
 public:
  TWelcome06a(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    QComboBox* title = Named<QComboBox>("TitleComboBox");
    title->setMaxVisibleItems(12);
    title->setCurrentIndex(IndexOfTitleAbbreviation(GetFieldStr(kTitle)));
    // In the mode for vision-impaired users a screen reader names two controls in words of their own.
    if (VisionImpairedMode) {
      NameAfter(DateOfBirth(), QStringLiteral("        Date of birth dee-dee-em-em-why-why-why-why             "));
      NameAfter(Residency(), QStringLiteral("Are you a Kelvandian resident for tax purposes?"));
    }

    connect(title, &QComboBox::currentIndexChanged, this, [](int i) {
      QString full, abbreviation;
      GetTitle(i, full, abbreviation);
      SetFieldStr(kTitle, abbreviation);
    });
    connect(Residency(), &QComboBox::currentIndexChanged, this, [this](int i) { ResidencyChosen(i); });
    for (int field : {kFirstName, kOtherNames})
      connect(EditFor(field), &QLineEdit::textEdited, this, [this] { GivenNamesEdited(); });
    connect(DateOfBirth(), &TCustomNumEdit::exited, this, [this] { DateOfBirthLeft(); });
    // A date of the right form that does not exist (31/02) gets the screen's own wording.
    DateOfBirth()->SetInvalidDateMessage(QStringLiteral("Check Date of birth. Date of birth entered is invalid."));
  }

  // A change of residency brings the medical expenses offset along however the screen is left or
  // saved, once: a later store of the same answer changes nothing.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    if (!std::exchange(FResidencyChanged, false)) return;
    UpdateMedicalOffsetForResidency(FieldOf(kResident)->isChecked());
  }

 protected:
  void Shown() override {
    FWasResident = FieldOf(kResident)->isChecked();
    FWasUnanswered = !FWasResident && !FieldOf(kNonResident)->isChecked();
    FNonResidentAsked = false;
  }

  // One handler for Next and Back: going back from here also marks the screen reviewed.
  void NextClicked() override { Leave(); }
  void BackClicked() override { Leave(); }

  bool CheckValid() override {
    const QString dateText = DateOfBirth()->text();
    const QDate birth = ParseShortDate(dateText.trimmed());
    if (!Frame().MovingBack()) {
      const QString tfn = EditFor(kTFN)->text().trimmed();
      if (tfn.isEmpty() || tfn == QLatin1String("0"))
        return Refuse(QStringLiteral("A tax file number must be entered before you can continue."), EditFor(kTFN));
      if (Sex()->currentIndex() < 0) return Refuse(QStringLiteral("Select either Male or Female."), Sex());
      if (EditFor(kFamilyName)->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("Family name must be entered."), EditFor(kFamilyName));
      if (dateText.trimmed().isEmpty() || dateText == BLANK_DATE_MASK)
        return Refuse(QStringLiteral("Date of birth must be entered."), DateOfBirth());
      // A text that is no date at all is as invalid as a date before 1880.
      if (!birth.isValid() || birth < kEarliestBirthDate)
        return Refuse(QStringLiteral("Check Date of birth. Date of birth entered is invalid."), DateOfBirth());
      const QString title = GetFieldStr(kTitle).toUpper();
      const bool female =
          title == QLatin1String("MRS") || title == QLatin1String("MISS") || title == QLatin1String("MS");
      if ((title == QLatin1String("MR") && !FieldChecked(kMale)) || (female && !FieldChecked(kFemale)))
        return Refuse(QStringLiteral("Your title does not match the sex code you have selected."), Sex());
      if (!FieldOf(kResident)->isChecked() && !FieldOf(kNonResident)->isChecked())
        return Refuse(QStringLiteral("Residency question must be answered."), Residency());
    }
    if (!birth.isValid()) return true;
    if (birth > IncomeYearEndDate())
      return Refuse(QStringLiteral("Date of birth cannot be later than the end of the income year."), DateOfBirth());
    if (!FNonResidentAsked && FieldOf(kNonResident)->isChecked() && (FWasUnanswered || FWasResident)) {
      FNonResidentAsked = true;
      if (MessageDlg(QStringLiteral("You have indicated that you are non-resident for tax purposes.\r\n\r\nIs this "
                                    "correct?"),
                     mtWarning, mbYesNo) != mrYes) {
        Frame().CancelMovingBack();
        return false;
      }
    }
    return true;
  }

 private:
  TTaxEdit* DateOfBirth() const { return EditFor(kDateOfBirth); }
  QComboBox* Sex() const { return Named<QComboBox>("SexComboBox"); }
  QComboBox* Residency() const { return Named<QComboBox>("ResidentComboBox"); }
  // The hidden tick boxes behind the residency and sex lists hold the answers.
  QCheckBox* FieldOf(int field) const { return qobject_cast<QCheckBox*>(ControlFor(field)); }

  void Leave() {
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }

  void ResidencyChosen(int index) {
    if (index < 0) return;
    FResidencyChanged = true;
    if (index == 0 && FieldNotEmpty(kPrefillResponse)) MarkForReview(QStringLiteral("TQT8_01"));
  }

  void GivenNamesEdited() {
    QString names = EditFor(kFirstName)->text().trimmed();
    const QString others = EditFor(kOtherNames)->text().trimmed();
    if (!others.isEmpty()) names += QLatin1Char(' ') + others;
    SetFieldStr(kGivenNames, names);
  }

  void DateOfBirthLeft() {
    const QDate birth = ParseShortDate(DateOfBirth()->text().trimmed());
    if (!birth.isValid()) return;
    SetFieldStr(kDateOfBirth, DateOfBirth()->text());
    const int age = static_cast<int>(GetTaxpayerAgeAt(IncomeYearEndDate()));
    if (age < 18 && birth < IncomeYearEndDate())
      ShowInformation(QStringLiteral("Check if Date of birth is OK. The age is less than 18 years old."));
  }

  // Per showing.
  bool FWasResident = false;
  bool FWasUnanswered = false;
  bool FNonResidentAsked = false;
  // The residency list was changed while the screen was shown.
  bool FResidencyChanged = false;
};

QStringList FullTitles() {
  QStringList titles;
  FillTitleList(titles, true);
  return titles;
}
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TWelcome06a, TKitKind::Entry,
    {
        .caption = "Personal details",
        .help = 13,
        .texts = {"<T1>Enter your details as they appear on your last notice of assessment.<T0>"},
        .controls = {Amount(kTFN, "Tax file number", ntTFN)
                         .Named("TFNEdit")
                         .WithNote("Your tax file number is on your last notice of assessment.", "TFNNoteLbl"),
                     Combo(0, "Title", {}, 0).Named("TitleComboBox").WithEntries(FullTitles),
                     NameRows(kFamilyName, kFirstName, kOtherNames),
                     ListPair("Sex", kMale, "Male", kFemale, "Female").Named("Sex"),
                     DateEntry(kDateOfBirth, "Date of birth (dd/mm/yyyy)").Named("DOBEdit"),
                     ListPair("Are you a Kelvandian resident for tax purposes?", kResident, "Yes", kNonResident, "No")
                         .Named("Resident")},
    });
