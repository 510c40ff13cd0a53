#pragma once
// Screen 203, current postal address: the address, whether it changed since the last return,
// the daytime phone and the e-mail address. A lodgment verification screen may send the user
// here to correct the address (field 1333); "Continue verification" then takes them back.

#include "ChildForm.h"
#include "PersonalScreens.h"

class QCheckBox;
class QPushButton;

class TWelcome06d : public TChildForm {
  Q_OBJECT
 public:
  explicit TWelcome06d(QWidget* owner = nullptr);
  void FormShow(QObject* sender) override;

 private:
  void ChangedBoxClicked(QCheckBox* box);
  bool PassesChecks();
  void ContinueVerification();

  Personal::TAddressControls Address;
  QCheckBox* ChangedYesCheckBox;  // field 18
  QCheckBox* ChangedNoCheckBox;   // field 17
  TTaxEdit* AreaCodeEdit;
  TTaxEdit* PhoneEdit;
  TTextLbl* PhoneLbl;
  TTaxEdit* EmailEdit;
  QPushButton* ContinueVerificationBtn;

  bool FOverseasReminded = false;  // per showing
};
