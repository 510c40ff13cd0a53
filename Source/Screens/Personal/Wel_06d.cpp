/*
 * Takes the postal address, the answer whether it changed, the phone number and the e-mail
 * address, in one of two modes chosen by field 1333. In the interview the user leaves with Next or
 * Back; during a correction these give way to one button that clears the field and returns to the
 * saved screen. The constructor and FormShow both read the field, so it must be set before the
 * screen is created. The change answer and the e-mail address are loaded by FormShow and written
 * by this class: the answer at each click, the e-mail address once PassesChecks accepts it.
 */
#include "Wel_06d.h"

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace Personal;

namespace {
constexpr int kNotChanged = 17, kChanged = 18, kAreaCode = 28, kPhone = 29, kEmail = 1489;
// Checked while a lodgment verification screen has sent the user here to correct the address.
constexpr int kCorrectingForVerification = 1333;
}  // namespace

TWelcome06d::TWelcome06d(QWidget* owner) : TChildForm(owner) {
  setWindowTitle(QStringLiteral("Current postal address"));
  HelpContext = 13;
  const bool correcting = FieldChecked(kCorrectingForVerification);
  ShowNextButton = !correcting;
  ShowPrevButton = !correcting;
  resize(FormWidth, 480);

  int y = Margin;
  TTextLbl* intro =
      AddText(this, QStringLiteral("IntroLbl"), QStringLiteral("<T1>What is your current postal address?<T0>"), Margin,
              y, FormWidth - 2 * Margin);
  y += intro->height() + Margin;
  Address = AddAddressControls(this, 11, y);

  TTextLbl* question = AddText(this, QStringLiteral("ChangedLbl"),
                               QStringLiteral("Has this address changed since completing your last tax return?"),
                               Margin, y + 2, ControlLeft - 2 * Margin);
  ChangedYesCheckBox = new QCheckBox(QStringLiteral("Yes"), this);
  ChangedYesCheckBox->setObjectName(QStringLiteral("ChangedYesCheckBox"));
  ChangedYesCheckBox->setGeometry(ControlLeft, y, 60, 22);
  ChangedNoCheckBox = new QCheckBox(QStringLiteral("No"), this);
  ChangedNoCheckBox->setObjectName(QStringLiteral("ChangedNoCheckBox"));
  ChangedNoCheckBox->setGeometry(ControlLeft + 70, y, 60, 22);
  y += std::max(RowHeight, question->height() + Margin);

  AddCaption(this, QStringLiteral("AreaCodeLbl"), QStringLiteral("Daytime phone: area code"), y);
  AreaCodeEdit = AddEdit(this, QStringLiteral("AreaCodeEdit"), kAreaCode, 4, 50, y);
  AreaCodeEdit->SetNumericType(ntPhone);
  AreaCodeEdit->setMaxLength(4);
  y += RowHeight;
  PhoneLbl = AddCaption(this, QStringLiteral("PhoneLbl"), QStringLiteral("Phone number"), y);
  PhoneEdit = AddEdit(this, QStringLiteral("PhoneEdit"), kPhone, 15, 140, y);
  PhoneEdit->SetNumericType(ntPhone);
  PhoneEdit->setMaxLength(15);
  y += RowHeight;
  AddCaption(this, QStringLiteral("EmailLbl"), QStringLiteral("E-mail address"), y);
  // Created with 0 in place of a field number: FormShow fills the box from field 1489 and
  // PassesChecks writes it back.
  EmailEdit = AddEdit(this, QStringLiteral("EmailEdit"), 0, 76, 340, y);
  y += RowHeight + Margin;

  ContinueVerificationBtn = new QPushButton(QStringLiteral("Continue &verification"), this);
  ContinueVerificationBtn->setObjectName(QStringLiteral("ContinueVerificationBtn"));
  ContinueVerificationBtn->setGeometry(ControlLeft, y, 160, 28);
  // Stays hidden until FormShow has looked at the mode.
  ContinueVerificationBtn->hide();

  // clicked comes only from the user, so the setChecked calls in FormShow and in the handler
  // itself do not run the handler again.
  connect(ChangedYesCheckBox, &QCheckBox::clicked, this, [this] { ChangedBoxClicked(ChangedYesCheckBox); });
  connect(ChangedNoCheckBox, &QCheckBox::clicked, this, [this] { ChangedBoxClicked(ChangedNoCheckBox); });
  connect(ContinueVerificationBtn, &QPushButton::clicked, this, [this] { ContinueVerification(); });
  Loaded();
}

void TWelcome06d::FormShow(QObject* sender) {
  // Only a call without a sender reloads the boxes and the e-mail text; any other call leaves
  // unsaved typing in place.
  if (!sender) {
    FOverseasReminded = false;
    ChangedYesCheckBox->setChecked(FieldChecked(kChanged));
    ChangedNoCheckBox->setChecked(FieldChecked(kNotChanged));
    EmailEdit->setText(GetFieldStr(kEmail));
    const bool correcting = FieldChecked(kCorrectingForVerification);
    ContinueVerificationBtn->setVisible(correcting);
    Frame().SetNavigatorVisible(!correcting);
  }
  if (VisionImpairedMode) PhoneLbl->setFocusPolicy(Qt::NoFocus);
  // Registered for Next only, so going back does not mark the screen reviewed here.
  RegisterNextHook([this](QObject*) {
    MarkReviewed(GetScreenName());
    ++CurrentSubScreen;
  });
  RegisterChecks([this] { return PassesChecks(); });
}

void TWelcome06d::ChangedBoxClicked(QCheckBox* box) {
  // Both fields are cleared first, so unticking a box leaves the question unanswered instead of
  // keeping the old answer.
  SetFieldUnchecked(kNotChanged);
  SetFieldUnchecked(kChanged);
  if (!box->isChecked()) return;
  QCheckBox* other = box == ChangedYesCheckBox ? ChangedNoCheckBox : ChangedYesCheckBox;
  other->setChecked(false);
  // Going from No to Yes clears fields 17 and 18, unticks the No box and then checks field 18.
  SetFieldChecked(box == ChangedYesCheckBox ? kChanged : kNotChanged);
}

// The address reminder and the question about the change apply in both directions, the e-mail rule
// only on the way forward. Each refusal puts the focus on the control to correct.
bool TWelcome06d::PassesChecks() {
  if (!OverseasAddressReminderPasses(Address, FOverseasReminded)) return false;
  if (!ChangedYesCheckBox->isChecked() && !ChangedNoCheckBox->isChecked()) {
    // The question has to be answered only once something is entered: a completely blank screen
    // may be left without it. Text of blanks alone counts as nothing.
    bool filled = false;
    for (int i = 0; i < 6; ++i) filled = filled || !AddressControlText(Address, i).trimmed().isEmpty();
    for (const TTaxEdit* edit : {AreaCodeEdit, PhoneEdit, EmailEdit})
      filled = filled || !edit->text().trimmed().isEmpty();
    if (filled) {
      ShowInformation(
          QStringLiteral("Select whether or not this address has changed since completing your last tax return."));
      ChangedYesCheckBox->setFocus();
      return false;
    }
  }
  // Going back neither checks nor stores the e-mail address here.
  if (Frame().MovingBack()) return true;
  if (!IsAcceptableEmailAddress(EmailEdit->text())) {
    ShowInformation(InvalidEmailAddressMessage());
    EmailEdit->setFocus();
    return false;
  }
  // An empty box passes the rule, so deleting the address clears the stored one. While the return
  // is being saved, the field keeps its value.
  if (!Frame().SavingReturn()) SetFieldStr(kEmail, EmailEdit->text());
  return true;
}

void TWelcome06d::ContinueVerification() {
  // Cleared before the next screen is shown; if that is this screen again, it comes up in
  // interview mode.
  SetFieldUnchecked(kCorrectingForVerification);
  RegisterCheckValidHook(nullptr);
  // Without a saved screen the address screen is shown again, now as part of the interview.
  const int target = AddressCorrectionReturnScreen();
  if (target > 0) SetPositionToScreen(target);
  PostShowCurrentScreen();
}

QIVO_REGISTER_SCREEN(TWelcome06d);
