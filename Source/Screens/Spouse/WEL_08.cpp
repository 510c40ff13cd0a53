#include "WEL_08.h"

#include "DateText.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "Personal/PersonalScreens.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "SpouseScreens.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>

using namespace Personal;
using namespace Spouse;

namespace {
constexpr int kCRN = 249, kGivenNames = 255, kTypedBirthDate = 256, kFamilyName = 262, kDateOfBirth = 265, kMale = 250,
              kFemale = 251, kFirstName = 580, kOtherNames = 581;
const QDate kEarliestBirthDate(1880, 1, 1);
}  // namespace

TWelcome08::TWelcome08(QWidget* owner) : TChildForm(owner) {
  setWindowTitle(QStringLiteral("Consent to repay FAO debt"));
  HelpContext = 999;
  ShowNextButton = true;
  ShowPrevButton = true;
  resize(FormWidth, 380);

  int y = Margin;
  TTextLbl* intro =
      AddText(this, QStringLiteral("IntroLbl"),
              QStringLiteral("<T1>Enter your spouse's details as the Family Assistance Office knows them.<T0>"), Margin,
              y, FormWidth - 2 * Margin);
  y += intro->height() + Margin;
  AssistanceLbl =
      new QLabel(QStringLiteral("Vision Impaired users may require assistance in completing this screen"), this);
  AssistanceLbl->setObjectName(QStringLiteral("AssistanceLbl"));
  AssistanceLbl->setGeometry(Margin, y, FormWidth - 2 * Margin, 20);
  AssistanceLbl->setVisible(VisionImpairedMode);
  if (VisionImpairedMode) y += RowHeight;

  auto edit = [&](const char* name, const char* caption, int field, int maxLength, int width) {
    AddCaption(this, QString::fromLatin1(name) + QStringLiteral("Lbl"), QString::fromLatin1(caption), y);
    TTaxEdit* e = AddEdit(this, QString::fromLatin1(name), field, maxLength, width, y);
    y += RowHeight;
    return e;
  };
  CRNEdit = edit("CRNEdit", "Spouse's customer reference number", kCRN, 10, 110);
  FamilyNameEdit = edit("FamilyNameEdit", "Family name", kFamilyName, 30, 220);
  FirstNameEdit = edit("FirstNameEdit", "First given name", kFirstName, 15, 220);
  OtherNamesEdit = edit("OtherNamesEdit", "Other given names", kOtherNames, 30, 220);
  for (TTaxEdit* e : {FamilyNameEdit, FirstNameEdit, OtherNamesEdit}) e->SetZRVDataType(atRestrictedNameText);
  DOBEdit = edit("DOBEdit", "Date of birth (dd/mm/yyyy)", kDateOfBirth, 0, 100);
  DOBEdit->SetNumericType(ntDate);

  AddCaption(this, QStringLiteral("SexLbl"), QStringLiteral("Sex"), y);
  MaleCheckBox = BindField(new QCheckBox(QStringLiteral("Male"), this), kMale);
  MaleCheckBox->setObjectName(QStringLiteral("MaleCheckBox"));
  MaleCheckBox->setGeometry(ControlLeft, y, 80, 22);
  FemaleCheckBox = BindField(new QCheckBox(QStringLiteral("Female"), this), kFemale);
  FemaleCheckBox->setObjectName(QStringLiteral("FemaleCheckBox"));
  FemaleCheckBox->setGeometry(ControlLeft + 90, y, 80, 22);
  ConnectSpouseSexBoxes(MaleCheckBox, FemaleCheckBox);
  y += RowHeight;
  SexReaderLbl = new QLabel(this);
  SexReaderLbl->setObjectName(QStringLiteral("SexReaderLbl"));
  SexReaderLbl->setWordWrap(true);
  SexReaderLbl->setGeometry(Margin, y, FormWidth - 2 * Margin, 60);
  SexReaderLbl->hide();

  for (QCheckBox* b : {MaleCheckBox, FemaleCheckBox}) {
    b->setEnabled(false);
    b->installEventFilter(this);
    connect(b, &QCheckBox::toggled, this, [this] { ShowSexReaderText(); });
  }
  connect(DOBEdit, &TCustomNumEdit::exited, this, [this] { DateOfBirthLeft(); });
  Loaded();
}

void TWelcome08::FormShow(QObject* sender) {
  if (!sender) {
    const bool open = !SpouseSexEntered();
    MaleCheckBox->setEnabled(open);
    FemaleCheckBox->setEnabled(open);
    ShowSexReaderText();
  }
  RegisterNextHook([this](QObject* s) { Next(s); });
  RegisterChecks([this] { return PassesChecks(); });
}

// A click on a locked sex box tells the user where the answer is changed.
bool TWelcome08::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QCheckBox*>(watched);
  if (box && !box->isEnabled() && event->type() == QEvent::MouseButtonPress) {
    ShowSpouseAnswerLockedMessage(box->objectName(), box->objectName());
    return true;
  }
  return TChildForm::eventFilter(watched, event);
}

void TWelcome08::ShowSexReaderText() {
  const bool ticked = MaleCheckBox->isChecked() || FemaleCheckBox->isChecked();
  SexReaderLbl->setVisible(VisionImpairedMode && ticked);
  if (!ticked) return;
  SexReaderLbl->setText(TVariableManager::ReplaceVariables(
      QStringLiteral("You have indicated that your spouse is ") +
      (MaleCheckBox->isChecked() ? QStringLiteral("Male") : QStringLiteral("Female")) +
      QStringLiteral(". You cannot change this answer at this screen. If you wish to change this answer, you will need "
                     "to click \"Personal Details\" on the main menu and then click \"Did you have a spouse at any "
                     "time during <@IncomeYear>.")));
}

void TWelcome08::DateOfBirthLeft() {
  if (DOBEdit->text().trimmed().isEmpty()) return;
  SetFieldStr(kTypedBirthDate, DOBEdit->text());
  DOBEdit->setText(GetFieldStr(kTypedBirthDate));
}

void TWelcome08::Next(QObject*) {
  MarkReviewed(GetScreenName());
  SetFieldStr(kGivenNames, JoinGivenNames(FirstNameEdit->text(), OtherNamesEdit->text()));
  SetScreen310Or350();
}

bool TWelcome08::PassesChecks() {
  if (!Frame().MovingBack()) {
    if ((MaleCheckBox->isChecked() || FemaleCheckBox->isChecked()) && CRNEdit->text().trimmed().isEmpty())
      return Refuse(QStringLiteral("Spouse's customer reference number must be entered before continuing."), CRNEdit);
    if (MaleCheckBox->isEnabled() && FemaleCheckBox->isEnabled()) {
      if (!MaleCheckBox->isChecked() && !FemaleCheckBox->isChecked())
        return Refuse(QStringLiteral("Spouse's sex must be entered before continuing."), MaleCheckBox);
      if (SameSexAsTaxpayer(MaleCheckBox, FemaleCheckBox) &&
          MessageDlg(SameSexQuestion(), mtConfirmation, mbYesNo) != mrYes) {
        MaleCheckBox->setChecked(false);
        FemaleCheckBox->setChecked(false);
        MaleCheckBox->setFocus();
        return false;
      }
    }
  }
  const QString text = DOBEdit->text().trimmed();
  if (text.isEmpty() || text == BLANK_DATE_MASK.trimmed()) return true;
  const QDate birth = ParseShortDate(text);
  if (birth.isValid() && birth > YearEnd())
    return Refuse(QStringLiteral("Date of birth cannot be later than end of year."), DOBEdit);
  // A text that is no date at all is as invalid as a date before 1880.
  if (!birth.isValid() || birth < kEarliestBirthDate)
    return Refuse(QStringLiteral("Check date of birth. Date of birth entered is invalid."), DOBEdit);
  return true;
}

QIVO_REGISTER_SCREEN(TWelcome08);
