#pragma once
// Screen 201, personal details: tax file number, title, names, sex, date of birth and
// residency. Leaving it (Next or Back) marks it reviewed and moves on to the change of name.

#include "ChildForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TTaxEdit;
class TTextLbl;

class TWelcome06a : public TChildForm {
  Q_OBJECT
 public:
  explicit TWelcome06a(QWidget* owner = nullptr);
  ~TWelcome06a() override;
  void FormShow(QObject* sender) override;

 private:
  void Leave(QObject* sender);
  bool PassesChecks();
  void TitleChosen(int index);
  void SexChosen(int index);
  void ResidencyChosen(int index);
  void GivenNamesEdited();
  void DateOfBirthLeft();

  TTaxEdit* TFNEdit;
  TTextLbl* TFNNoteLbl;
  QComboBox* TitleComboBox;
  TTaxEdit* FamilyNameEdit;
  TTaxEdit* FirstNameEdit;
  TTaxEdit* OtherNamesEdit;
  QComboBox* SexComboBox;
  TTaxEdit* DOBEdit;
  QLabel* DOBReaderLbl;
  QComboBox* ResidentComboBox;
  QLabel* ResidentReaderLbl;
  QCheckBox* ResidentYesCheckBox;  // field 2
  QCheckBox* ResidentNoCheckBox;   // field 3

  // Per showing.
  bool FWasResident = false;
  bool FWasUnanswered = false;
  bool FNonResidentAsked = false;
  // The residency list was changed while the screen was shown.
  bool FResidencyChanged = false;
};
