#include "LodgeScreens.h"

#include "InterviewPosition.h"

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
