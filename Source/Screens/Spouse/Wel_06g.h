#pragma once
// Screen 225, the spouse's details: name, date of birth, sex and the period of the
// relationship during the income year (the full year, or dates from and to).

#include "ChildForm.h"

class QCheckBox;
class TTaxEdit;

class TWelcome06g : public TChildForm {
  Q_OBJECT
 public:
  explicit TWelcome06g(QWidget* owner = nullptr);
  ~TWelcome06g() override;
  void FormShow(QObject* sender) override;

 private:
  void Next(QObject* sender);
  bool PassesChecks();
  bool PeriodPasses();
  void FullYearClicked();
  void ShowFullYearState();
  void DateLeft(TTaxEdit* edit, int field);
  void ClearControls();

  TTaxEdit* FamilyNameEdit;
  TTaxEdit* FirstNameEdit;
  TTaxEdit* OtherNamesEdit;
  TTaxEdit* DOBEdit;
  QCheckBox* MaleCheckBox;
  QCheckBox* FemaleCheckBox;
  QCheckBox* FullYearCheckBox;
  TTaxEdit* DateFromEdit;
  TTaxEdit* DateToEdit;

  // The full-year box as it was when the screen was shown.
  bool FFullYearWhenShown = false;
};
