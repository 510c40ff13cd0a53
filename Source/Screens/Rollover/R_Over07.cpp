// Screen 16: the file cannot be rolled over. Select chooses another file (screen 13), Locate
// browses for one (screen 12), Next goes on to the personal details without rolling over.

#include "JumpSetters.h"
#include "RolloverScreens.h"

#include <QPushButton>

namespace {
class TRollover07 : public TRolloverScreen {
 public:
  TRollover07(const TKitDeclaration& declaration, QWidget* owner) : TRolloverScreen(declaration, owner) {
    connect(AddButton(QStringLiteral("&Select"), "btnBrowse"), &QPushButton::clicked, this, [this] { MoveTo(13); });
    connect(AddButton(QStringLiteral("&Locate"), "LocButton1"), &QPushButton::clicked, this, [this] { MoveTo(12); });
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TRollover07, TKitKind::Information,
    {
        .caption = "Check your file",
        .help = 104,
        .texts = {"<T1>Your data cannot be rolled over.<T0>",
                  "The file you selected may be the return of another person, a return of another year, or a file "
                  "that is damaged.",
                  "Click <T1>Select<T0> to choose another file, <T1>Locate<T0> to look for your file elsewhere, or "
                  "<T1>Next<T0> to start this year's return without rolling over."},
        .onNext = [](TKitScreen&) { SetScreen203(); },
        .showBack = false,
    });
