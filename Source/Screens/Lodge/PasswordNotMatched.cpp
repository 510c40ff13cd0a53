// Screen 8215: the password could not be matched. Next tries again; "New password" repeats the
// verification.

#include "FieldStore.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"
#include "WordRoom.h"

#include <QPushButton>

namespace {

// Tells the user that the password did not match and offers two ways on. Next follows the declared
// move to sub-screen 13, while the added button sets its own position and then requests the new
// screen.
class TLodgeScrL : public TKitScreen {
 public:
  TLodgeScrL(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    auto* again = new QPushButton(QStringLiteral("N&ew password"), this);
    again->setObjectName(QStringLiteral("btnNewPassword"));
    // Four texts give index 3, so the button sits 8 pixels below the last one; without that label
    // it falls back to 200.
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    again->setGeometry(8, last ? last->geometry().bottom() + 8 : 200, 120, 28);
    GrowToWords(again);
    connect(again, &QPushButton::clicked, this, [this] {
      Frame().SkipValidationOnce();
      // Lowercased first, so "Prepop" matches too and leaves the position unchanged; any other
      // value, even empty, moves to kLodgmentPage.
      if (GetFieldStr(1492).toLower() != QStringLiteral("prepop")) {
        SetPosition(kLodgmentPage, 5);
      }
      // Comes after SetPosition, since it shows whichever screen is then current.
      PostShowCurrentScreen();
    });
  }

 protected:
  void Shown() override { HideInterviewHelp(); }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodgeScrL, TKitKind::Information,
                         {
                             .caption = "Password error",
                             .texts = {"<T1>The password you have entered cannot be matched.<T0>",
                                       "You must use the password issued to you most recently.",
                                       "Click <T1>Next<T0> to re-enter your password.",
                                       "If you have lost your password, click <T1>New password<T0> to verify your "
                                       "identity again."},
                             .onNext = GoToSubScreen(13),
                             .showBack = false,
                             .recordHistory = false,
                         });
