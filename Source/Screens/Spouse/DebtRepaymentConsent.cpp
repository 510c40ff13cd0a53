// The consent to repay the spouse's Family Assistance Office debt from the refund (screen 228),
// the spouse's details for it (screen 229), and the notice when the return has no spouse (231).

#include "Clock.h"
#include "DateText.h"
#include "EntryText.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "SpouseScreens.h"
#include "VariableManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>

// Screen 228: does the taxpayer consent to the refund repaying the spouse's debt with the
// Family Assistance Office? Yes asks for the spouse's details; No offers to delete them.
namespace {
constexpr int kConsentDetails = 229, kNoSpouse = 231;
constexpr int kConsentFields[] = {249, 252, 253, 254, 255, 256};

class TWelcome07 : public TKitScreen {
 public:
  TWelcome07(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {}

 protected:
  void YesClicked() override { SetPositionToScreen(Frame().HasSpouse() ? kConsentDetails : kNoSpouse); }
  void NoClicked() override {
    if (DeleteItemDataList(kConsentFields, static_cast<int>(std::size(kConsentFields)), true))
      MarkReviewed(GetScreenName());
    SetScreen310Or350();
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome07, TKitKind::YesNo,
                         {
                             .caption = "Consent to repay FAO debt",
                             .help = 999,
                             .texts = {"<T1>Do you consent to use part or all of your <@TaxYear> tax refund to repay "
                                       "your spouse’s Family Assistance Office (FAO) debt?<T0>"},
                         });

// Screen 229, the spouse's details for the consent to repay a Family Assistance Office debt:
// the spouse's customer reference number, name, date of birth and sex. The sex answered
// earlier in the interview is shown locked.
using namespace Spouse;

namespace {
constexpr int kCRN = 249, kGivenNames = 255, kTypedBirthDate = 256, kFamilyName = 262, kDateOfBirth = 265, kMale = 250,
              kFemale = 251, kFirstName = 580, kOtherNames = 581;
const QDate kEarliestBirthDate(1880, 1, 1);

class TWelcome08 : public TKitScreen {
 public:
  TWelcome08(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    FSexReader = new QLabel(this);
    FSexReader->setObjectName(QStringLiteral("SexReaderLbl"));
    FSexReader->setWordWrap(true);
    FSexReader->setGeometry(Male()->x(), Male()->geometry().bottom() + 8, width() - 8 - Male()->x(), 60);
    FSexReader->hide();
    ConnectSpouseSexBoxes(Male(), Female());
    for (QCheckBox* b : {Male(), Female()}) {
      b->setEnabled(false);
      b->installEventFilter(this);
      connect(b, &QCheckBox::toggled, this, [this] { ShowSexReaderText(); });
    }
    connect(EditFor(kDateOfBirth), &TCustomNumEdit::exited, this, [this] { DateOfBirthLeft(); });
  }

 protected:
  void Shown() override {
    const bool open = !SpouseSexEntered();
    Male()->setEnabled(open);
    Female()->setEnabled(open);
    ShowSexReaderText();
  }

  // A click on a locked sex box tells the user where the answer is changed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QCheckBox*>(watched);
    if (box && !box->isEnabled() && event->type() == QEvent::MouseButtonPress) {
      ShowSpouseAnswerLockedMessage(box->objectName(), box->objectName());
      return true;
    }
    return TKitScreen::eventFilter(watched, event);
  }

  void NextClicked() override {
    MarkReviewed(GetScreenName());
    SetScreen310Or350();
  }
  // The spouse's given names, as one field, follow the two names typed however the screen is left.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    SetFieldStr(kGivenNames, JoinGivenNames(EditFor(kFirstName)->text(), EditFor(kOtherNames)->text()));
    // The consent's copy of the date of birth follows the box as leaving it would, whether or not
    // the cursor is still in it: a date the box accepts is kept as the box shows it.
    TTaxEdit* box = EditFor(kDateOfBirth);
    if (box->window()->focusWidget() != box) return;  // a box left has given its copy already
    const QString typed = box->text().trimmed();
    if (typed.isEmpty() || typed == BLANK_DATE_MASK.trimmed()) return;
    if (const auto birth = ReadEntryDate(InsertDateSeparators(typed), Today()))
      SetFieldStr(kTypedBirthDate, FormatShortDate(*birth));
  }

  bool CheckValid() override {
    QCheckBox* male = Male();
    QCheckBox* female = Female();
    if (!Frame().MovingBack()) {
      if ((male->isChecked() || female->isChecked()) && EditFor(kCRN)->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("Spouse's customer reference number must be entered before continuing."),
                      EditFor(kCRN));
      if (male->isEnabled() && female->isEnabled()) {
        if (!male->isChecked() && !female->isChecked())
          return Refuse(QStringLiteral("Spouse's sex must be entered before continuing."), male);
        if (SameSexAsTaxpayer(male, female) && MessageDlg(SameSexQuestion(), mtConfirmation, mbYesNo) != mrYes) {
          male->setChecked(false);
          female->setChecked(false);
          male->setFocus();
          return false;
        }
      }
    }
    const QString text = EditFor(kDateOfBirth)->text().trimmed();
    if (text.isEmpty() || text == BLANK_DATE_MASK.trimmed()) return true;
    const QDate birth = ParseShortDate(text);
    if (birth.isValid() && birth > YearEnd())
      return Refuse(QStringLiteral("Date of birth cannot be later than end of year."), EditFor(kDateOfBirth));
    // A text that is no date at all is as invalid as a date before 1880.
    if (!birth.isValid() || birth < kEarliestBirthDate)
      return Refuse(QStringLiteral("Check date of birth. Date of birth entered is invalid."), EditFor(kDateOfBirth));
    return true;
  }

 private:
  QCheckBox* Male() const { return qobject_cast<QCheckBox*>(ControlFor(kMale)); }
  QCheckBox* Female() const { return qobject_cast<QCheckBox*>(ControlFor(kFemale)); }

  void ShowSexReaderText() {
    const bool ticked = Male()->isChecked() || Female()->isChecked();
    FSexReader->setVisible(VisionImpairedMode && ticked);
    if (!ticked) return;
    FSexReader->setText(TVariableManager::ReplaceVariables(
        QStringLiteral("You have indicated that your spouse is ") +
        (Male()->isChecked() ? QStringLiteral("Male") : QStringLiteral("Female")) +
        QStringLiteral(". You cannot change this answer at this screen. If you wish to change this answer, you will "
                       "need to click \"Personal Details\" on the main menu and then click \"Did you have a spouse "
                       "at any time during <@IncomeYear>.")));
  }

  // The date of birth as typed is kept for the consent (field 256) and shown as stored.
  void DateOfBirthLeft() {
    TTaxEdit* edit = EditFor(kDateOfBirth);
    if (edit->text().trimmed().isEmpty()) return;
    SetFieldStr(kTypedBirthDate, edit->text());
    edit->setText(GetFieldStr(kTypedBirthDate));
  }

  QLabel* FSexReader = nullptr;
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TWelcome08, TKitKind::Entry,
    {
        .caption = "Consent to repay FAO debt",
        .help = 999,
        .texts = {"<T1>Enter your spouse's details as the Family Assistance Office knows them.<T0>"},
        .controls = {Paragraph("Vision Impaired users may require assistance in completing this screen")
                         .Named("AssistanceLbl")
                         .OnlyWhen([] { return VisionImpairedMode; }),
                     TextEntry(kCRN, "Spouse's customer reference number", 10).Named("CRNEdit").Width(110),
                     NameRows(kFamilyName, kFirstName, kOtherNames),
                     DateEntry(kDateOfBirth, "Date of birth (dd/mm/yyyy)").Named("DOBEdit"),
                     TickPair("Sex", kMale, "Male", kFemale, "Female")},
    });

// Screen 231: the consent to repay a spouse's debt cannot be given without a spouse.
namespace {
QIVO_KIT_SCREEN(
    TInfoScreen, TWelcome07_NOSPOUSE,
    {
        .caption = "Consent to repay FAO debt",
        .help = 666,
        .texts = {"<T1>Consent to repay FAO debt<T0>",
                  "You did not record a spouse for <@IncomeYear>, so you cannot consent to use your refund to repay "
                  "a spouse's Family Assistance Office (FAO) debt.",
                  "If you had a spouse, go back to the question 'Did you have a spouse at any time during "
                  "<@IncomeYear>?' in your personal details."},
        .onNext = [](TKitScreen&) { SetScreen310Or350(); },
    });
}  // namespace
