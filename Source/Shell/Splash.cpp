// The splash window at program start.

#include "Splash.h"

#include "About.h"
#include "VariableManager.h"

void ShowSplash() {
  InitScreenTextVariables();
  SplashForm = new TAboutForm(nullptr);
  SplashForm->setAttribute(Qt::WA_DeleteOnClose, false);
  SplashForm->ShowAsSplash();
}
