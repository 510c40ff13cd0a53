// Screen 1: a name and a tax file number for a new return, shown when the documents folder
// holds no return files. Next creates the file (the new-file check) and goes on to screen 3.

#include "FrameWnd.h"
#include "WelcomeScreens.h"

#include <QPushButton>

namespace {
class TWelcome0a : public TNewFileScreen {
 public:
  using TNewFileScreen::TNewFileScreen;

 protected:
  void Shown() override {
    TNewFileScreen::Shown();
    if (FrameWnd) FrameWnd->BtnPrev->setEnabled(true);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome0a, TKitKind::Entry,
                         {
                             .caption = "Starting a new qivo file",
                             .help = 966,
                             .texts = {"<T1>Starting a new <V1> file<T0>",
                                       "Your return is kept in a file of its own. Give the file a name and the tax "
                                       "file number of the person whose return it is."},
                             .controls = {TextEntry(930, "1. Enter a name for this file"),
                                          Amount(1, "2. Enter the tax file number corresponding to this file", ntTFN)},
                             .notes = {"3. Click <T1>Next<T0> to create the file and start your return."},
                             .onNext = GoToScreen(3),
                         });
