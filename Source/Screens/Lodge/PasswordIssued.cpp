// Screen 8211: the password verification issued. The password is held for this session only and
// is never shown in the clear: the lodgment screen uses it as it is.

#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"

namespace {

QString NameText() {
  if (GetFieldStr(1484) != QStringLiteral("Y")) return FieldMarkup(1472);
  QStringList parts;
  for (int f : {1472, 1473, 1471})
    if (!GetFieldAsText(f).isEmpty()) parts << FieldMarkup(f);
  return parts.join(QLatin1Char(' '));
}

class TLodgeScrH : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    HideInterviewHelp();
    ShowCloseButton = true;
    Frame().SetScreenIncomplete(true);
    if (TTextLbl* details = TextLabel(1))
      details->SetText(QStringLiteral("Password: <T1>%1<T0>\nName: <T1>%2<T0>\nDate of birth: <T1>%3<T0>")
                           .arg(QString(SessionPIC().size(), QLatin1Char('*')), NameText(), FieldMarkup(1474)));
  }
  void NextClicked() override {
    if (GetFieldStr(1492) != QStringLiteral("Prepop")) MoveSubScreenBy(2);
    Frame().SetScreenIncomplete(false);
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TLodgeScrH, TKitKind::Information,
    {
        .caption = "Your password",
        .texts = {"<T1>Your identity has been verified.<T0>", "",
                  "The ZRV has issued a password to you. It is kept by the program for this session and used "
                  "when you lodge your return; it is not shown or saved.",
                  "Click <T1>Next<T0> to go on to lodgment."},
        .showBack = false,
        .recordHistory = false,
    });
