// Screen 51: the interview opens here (after screen 42 for vision-impaired users) with the
// reminder to look for updates of the program. "Check for updates" shows screen 50 once the
// update screens exist; Next goes on to the choice of return file (screen 0).

#include "ProgramIdentity.h"
#include "ScreenTable.h"
#include "WelcomeScreens.h"
#include "WordRoom.h"

#include <QPushButton>

namespace {
// The update screen is there when a class is registered for screen 50.
bool UpdateScreenAvailable() {
  const TScreenTableEntry* entry = FindScreenTableEntry(50);
  return entry && !entry->classes.isEmpty() && IsScreenClassRegistered(entry->classes.first());
}

class TAutoUpdate : public TWelcomeScreen {
 public:
  TAutoUpdate(const TKitDeclaration& declaration, QWidget* owner) : TWelcomeScreen(declaration, owner) {
    KeepInterviewHelp = true;
    ShowPrevButton = VisionImpairedMode;
    auto* check = new QPushButton(QStringLiteral("Check for &updates"), this);
    check->setObjectName(QStringLiteral("CheckForUpdatesBtn"));
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    check->setGeometry(8, last ? last->geometry().bottom() + 8 : 200, 140, 28);
    GrowToWords(check);
    check->setVisible(UpdateScreenAvailable());
    connect(check, &QPushButton::clicked, this, [this] { Frame().ShowUpdateScreen(); });
    if (TTextLbl* attention = NoteLabel(0)) {
      attention->SetKind(tlkAttention);
      attention->move(attention->x(), check->geometry().bottom() + 16);
    }
  }

 protected:
  void Shown() override {
    TWelcomeScreen::Shown();
    if (VisionImpairedMode) Frame().SetBackEnabled(true);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TAutoUpdate, TKitKind::Information,
                         {
                             .caption = "Updates to qivo",
                             .help = 85,
                             .texts = {"<T1>Updates to qivo<T0>",
                                       "Make sure you have the latest version of the program. Updates may follow "
                                       "changes announced in the Budget or changes to the lodgment system.",
                                       "To look for updates now, click <T1>Check for updates<T0>."},
                             .notes = {"Updates must be installed before you verify, pre-fill or lodge your return."},
                             .onNext = GoToScreen(0),
                         });
