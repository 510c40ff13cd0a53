#include "LodgeScreens.h"

#include "InterviewPosition.h"

#include <QApplication>
#include <QPushButton>

TLodgeScreen::TLodgeScreen(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
  ShowCloseButton = true;
  ShowPrevButton = true;
}

TScreenMove StepSubScreens(int step) {
  return [step](TKitScreen&) { CurrentSubScreen += step; };
}

TNonLodgmentAdvicePrinter& NonLodgmentAdvicePrinter() {
  static TNonLodgmentAdvicePrinter printer;
  return printer;
}

void PrintHoldingButton(QPushButton* button, const std::function<void()>& print) {
  button->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct TRestore {
    QPushButton* button;
    ~TRestore() {
      QApplication::restoreOverrideCursor();
      button->setEnabled(true);
    }
  } restore{button};
  print();
}
