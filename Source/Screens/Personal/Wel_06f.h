#pragma once
// Screen 204, home address: typed, or copied from the postal address while "Use current postal
// address" is ticked. Leaving it records whether the two addresses are the same.

#include "ChildForm.h"
#include "PersonalScreens.h"

class QCheckBox;

class TWelcome06f : public TChildForm {
  Q_OBJECT
 public:
  explicit TWelcome06f(QWidget* owner = nullptr);
  void FormShow(QObject* sender) override;

 private:
  void UsePostalAddressClicked();
  void Leave(QObject* sender);

  QCheckBox* UsePostalAddressCheckBox;  // field 961
  Personal::TAddressControls Address;
  bool FOverseasReminded = false;  // per showing
};
