// Screen 2099: the installed family tax benefit or capital gains module (field 1070: 1 or 2) is
// not compatible with this version of the program. On page 20 (capital gains) Next goes on to
// foreign entities (2201), elsewhere to the item after family tax benefit (7901).

#include "FieldStore.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TextLbl.h"

namespace {

class TQFTBCGTWrongVersion : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    TextLabel(0)->SetCurrentSection(static_cast<int>(GetFieldRounded(1070)));
    if (CurrentPage == 20) {
      setWindowTitle(QString::fromUtf8(ItemScreenCaption("18")));
      HelpContext = 325;
    } else {
      setWindowTitle(QStringLiteral("Family tax benefit"));
      HelpContext = 43;
    }
  }

  void NextClicked() override { SetPosition(CurrentPage == 20 ? 22 : 79, 1); }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQFTBCGTWrongVersion, TKitKind::Information,
    {
        .texts = {"<s1><T1>Incompatible FTB module version<T0>\n"
                  "The family tax benefit module installed on this computer is not compatible with this version of "
                  "<@qivo>. You need to update the module from the ZRV web site before you can use it.\n"
                  "<Hhttps://www.zrv.gov.kv/qivo/modules/ftb>Download the latest version of this module<.>\n"
                  "<s2><T1>Incompatible CGT module version<T0>\n"
                  "The capital gains module installed on this computer is not compatible with this version of "
                  "<@qivo>. You need to update the module from the ZRV web site before you can use it.\n"
                  "<Hhttps://www.zrv.gov.kv/qivo/modules/cgt>Download the latest version of this module<.>"},
    });
