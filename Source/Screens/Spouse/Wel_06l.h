#pragma once
// Screen 227, the bank account that the refund is paid into: BSB number, account number and
// account name, each with its own note in the attention box while it is being filled.

#include "ChildForm.h"

class TTaxEdit;
class TTextLbl;

class TWelcome06l : public TChildForm {
  Q_OBJECT
 public:
  explicit TWelcome06l(QWidget* owner = nullptr);
  void FormShow(QObject* sender) override;

  // The checks of one edit's text; an empty text when it passes.
  static QString BSBProblem(const QString& bsb);
  static QString AccountNumberProblem(const QString& account);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Next(QObject* sender);
  void CheckValid();
  bool PassesChecks();
  void EditLeft(TTaxEdit* edit);
  bool Refuse(const QString& message, TTaxEdit* edit, TMsgDlgType type);

  TTextLbl* IntroLbl;
  TTextLbl* WarningLbl;
  TTextLbl* AttentionLbl;
  TTaxEdit* BSBEdit;
  TTaxEdit* AccountNumberEdit;
  TTaxEdit* AccountNameEdit;
};
