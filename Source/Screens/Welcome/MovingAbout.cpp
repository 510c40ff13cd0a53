// Screen 6: how to move about the program. In the mode for vision-impaired users the frame
// shows screen 8 in its place, and the picture of the Close button is not shown.

#include "ProgramIdentity.h"
#include "WelcomeScreens.h"

#include <QLabel>
#include <QPushButton>

namespace {
class TWelcome04a : public TWelcomeScreen {
 public:
  TWelcome04a(const TKitDeclaration& declaration, QWidget* owner) : TWelcomeScreen(declaration, owner) {
    // A picture of the Close button, drawn from a button of its own.
    QPushButton button(QStringLiteral("Close"));
    button.resize(75, 25);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("CloseButtonImage"));
    picture->setPixmap(button.grab());
    const TTextLbl* closeText = TextLabel(2);
    picture->setGeometry(8, closeText ? closeText->geometry().bottom() + 8 : 200, 75, 25);
    picture->setVisible(!VisionImpairedMode);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome04a, TKitKind::Information,
                         {
                             .caption = "Getting around in qivo",
                             .help = 11,
                             .texts = {"<T1>Getting around in qivo<T0>",
                                       "Answer the question on each screen and click <T1>Next<T0>, or <T1>Yes<T0> or "
                                       "<T1>No<T0>, to go on; <T1>Back<T0> takes you to the screen you saw before. "
                                       "The list on the left shows where you are and lets you go to any part of "
                                       "your return.",
                                       "To stop working on your return, click the Close button. You are asked to "
                                       "save what you have entered."},
                             .onNext = GoToScreen(8),
                         });
