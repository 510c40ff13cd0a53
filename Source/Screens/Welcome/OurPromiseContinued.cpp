// Screen 4: the second page of what the program promises its users.

#include "WelcomeScreens.h"

namespace {
// Shows a fixed page whose only variable parts are two years. The declaration's text holds
// numbered tags, and the class answers them through ScreenTag.
class TWelcome02 : public TWelcomeScreen {
 public:
  using TWelcomeScreen::TWelcomeScreen;
  // With these answers the sentence reads "from 1 July 2009 to 30 June 2010". The two years belong
  // together and must change as a pair.
  QString ScreenTag(int id) const override {
    if (id == 99998) return QStringLiteral("2009");
    if (id == 99999) return QStringLiteral("2010");
    // Any other number gives an empty text, as in the base class.
    return {};
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome02, TKitKind::Information,
                         {
                             .caption = "Our commitment to you",
                             .help = 293,
                             .texts = {"<T1>Our commitment to you<T0>",
                                       "This program is for the income year from 1 July <V99998> to 30 June "
                                       "<V99999>.",
                                       "Your return is kept only in the file on your computer until you lodge it. "
                                       "Keep the file and a printed copy of your return with your records."},
                             .onNext = GoToScreen(101),
                         });
