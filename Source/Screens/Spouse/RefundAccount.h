#pragma once
// Screen 227, the bank account that the refund is paid into: BSB number, account number and
// account name, each with its own note in the attention box while it is being filled.

#include "ScreenKit.h"

class TWelcome06l : public TKitScreen {
  Q_OBJECT
 public:
  TWelcome06l(const TKitDeclaration& declaration, QWidget* owner);

  // The checks of one edit's text; an empty text when it passes.
  static QString BSBProblem(const QString& bsb);
  static QString AccountNumberProblem(const QString& account);

 protected:
  void Shown() override;
  void NextClicked() override;
  // Whether the refund goes to the account (34) or not (33) follows the details typed, however
  // the screen is stored.
  void StoreDerivedFields() override;
  bool CheckValid() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EditLeft(TTaxEdit* edit);
  TTextLbl* Attention() const;
};
