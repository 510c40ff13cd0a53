// Screen 8211: the password verification issued, shown in the clear to its owner with the name
// and date of birth it goes with, to write down or print. The program holds it in memory for
// this session and the lodgment screen uses it; a reopened return asks for it there.

#include "FieldStore.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"

namespace {

// A first-time lodger by the names verification took; anyone else as the notice names them.
QString NameText() {
  if (GetFieldStr(1484) != QStringLiteral("Y")) return GetFieldAsText(1472);
  QStringList parts;
  for (int f : {1472, 1473, 1471})
    if (!GetFieldAsText(f).isEmpty()) parts << GetFieldAsText(f);
  return parts.join(QLatin1Char(' '));
}

class TLodgeScrH : public TIssuedPasswordScreen {
 public:
  TLodgeScrH(const TKitDeclaration& declaration, QWidget* owner) : TIssuedPasswordScreen(declaration, owner) {
    ShowCloseButton = true;  // before the frame lays out the button bar
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    Frame().SetScreenIncomplete(true);
    ShowDetails(NameText());
  }
  void NextClicked() override {
    if (GetFieldStr(1492) != QStringLiteral("Prepop")) MoveSubScreenBy(2);
    Frame().SetScreenIncomplete(false);
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodgeScrH, TKitKind::Information,
                         {
                             .caption = "Your password",
                             .texts = {"<T1>Your identity has been verified.<T0>", "Write down or print these details.",
                                       "",
                                       "<T1>Important:<T0> keep your password in a safe place, as you will need it "
                                       "to lodge online.",
                                       "Click <T1>Next<T0> to go on to lodgment."},
                             .showBack = false,
                             .recordHistory = false,
                         });
