#pragma once
// Screen 229, the spouse's details for the consent to repay a Family Assistance Office debt:
// the spouse's customer reference number, name, date of birth and sex. The sex answered
// earlier in the interview is shown locked.

#include "ChildForm.h"

class QCheckBox;
class QLabel;
class TTaxEdit;

class TWelcome08 : public TChildForm {
  Q_OBJECT
 public:
  explicit TWelcome08(QWidget* owner = nullptr);
  void FormShow(QObject* sender) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Next(QObject* sender);
  bool PassesChecks();
  void DateOfBirthLeft();
  void ShowSexReaderText();

  TTaxEdit* CRNEdit;
  TTaxEdit* FamilyNameEdit;
  TTaxEdit* FirstNameEdit;
  TTaxEdit* OtherNamesEdit;
  TTaxEdit* DOBEdit;
  QCheckBox* MaleCheckBox;
  QCheckBox* FemaleCheckBox;
  QLabel* AssistanceLbl;
  QLabel* SexReaderLbl;
};
