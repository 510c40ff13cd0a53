// Screen 42: the shortcut keys of the mode for vision-impaired users.

#include "WelcomeScreens.h"

namespace {
// Lists the keys that help with moving through screens, tables and links. The page is passive: the
// class inherits its constructors and handles no key itself, and the registered declaration holds
// every line of text and the screen that follows.
class TWelcome42 : public TWelcomeScreen {
 public:
  using TWelcomeScreen::TWelcomeScreen;
};
}  // namespace

// The key names are plain text here, so a change to what a key does has to be repeated in this
// list by hand. Next leads to screen 51, the update reminder.
QIVO_REGISTER_KIT_SCREEN(TWelcome42, TKitKind::Information,
                         {
                             .caption = "Qivo for vision impaired users",
                             .help = 156,
                             .texts = {"<T1>Shortcut keys<T0>",
                                       "Tab moves to the next item on a screen and Shift+Tab to the previous one. "
                                       "These keys help you further:",
                                       "F1 – help on the current question.",
                                       "F6 – leave a table and move to the next item; Shift+F6 – leave a table and "
                                       "move to the previous item.",
                                       "F7 – a list of the links on the screen.",
                                       "F8 – read the column heading and the description of the current table cell.",
                                       "F9 – a list of the keyboard shortcuts."},
                             .onNext = GoToScreen(51),
                         });
