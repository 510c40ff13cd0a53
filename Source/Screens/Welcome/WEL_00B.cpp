// Screen 2: a name and a tax file number for a new return, reached from screen 0 by the
// answer No. Next creates the file (the new-file check) and goes on to screen 3.

#include "WelcomeScreens.h"

namespace {
class TWelcome0b : public TNewFileScreen {
 public:
  TWelcome0b(const TKitDeclaration& declaration, QWidget* owner) : TNewFileScreen(declaration, owner) {
    OverwriteSetsTypedPassword = true;
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome0b, TKitKind::Entry,
                         {
                             .caption = "Starting a new qivo file",
                             .help = 966,
                             .texts = {"<T1>Starting a new <V1> file<T0>",
                                       "Your return is kept in a file of its own. Give the file a name and the tax "
                                       "file number of the person whose return it is."},
                             .controls = {TextEntry(930, "1. Enter a name for this file"),
                                          Amount(1, "2. Enter the tax file number corresponding to this file", ntTFN)},
                             .notes = {"3. Click <T1>Next<T0> to create the file and start your return.",
                                       "To open an existing file instead, click <T1>Back<T0>."},
                             .onNext = GoToScreen(3),
                         });
