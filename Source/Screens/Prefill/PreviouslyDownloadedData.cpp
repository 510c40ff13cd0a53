// Screen 326, "Previously downloaded data detected": data was downloaded before; Yes downloads
// again (through the verification when the return holds no registration id), No goes on.

#include "IdentityRoutines.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "PrefillDownload.h"
#include "ScreenKit.h"

namespace {

// A plain question screen: both answers go through Answer, which differs only in the screen it is
// given.
class TQPrePopOver : public TKitScreen {
 public:
  TQPrePopOver(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
  }

 protected:
  void Shown() override { Frame().SetMoreButtonVisible(false); }
  // With field 1481 filled the download restarts at 318, with it empty at 311. The field is read
  // before Answer runs, so the clearing there cannot change the choice; the same holds for
  // PrefillNextScreen in NoClicked.
  void YesClicked() override { Answer(FieldNotEmpty(1481) ? 318 : 311); }
  void NoClicked() override { Answer(PrefillNextScreen()); }

 private:
  // Drops the saved verification details and the PIC whichever answer was given, so neither is
  // carried into the next step. The position is set before the screen is posted for showing, so
  // that the request finds the new one.
  void Answer(int screen) {
    ClearSavedVerificationDetails();
    ClearPIC();
    SetPositionToScreen(screen);
    PostShowCurrentScreen();
  }
};

}  // namespace

// The YesNo kind goes with the YesClicked and NoClicked overrides above; this class handles no
// Next.
QIVO_REGISTER_KIT_SCREEN(
    TQPrePopOver, TKitKind::YesNo,
    {
        .caption = "Previously downloaded data detected",
        .help = 119,
        .texts = {"<T1>Qivo has detected that you have previously downloaded data.<T0>",
                  "You can repeat the download process if you experienced problems with your previous attempt or you "
                  "want to check for new and updated data.",
                  "The ZRV may have received new and updated data from other organisations since your last download "
                  "attempt. If you repeat the download process and new and updated data is downloaded:",
                  "<*><@qivo> will replace the existing pre-filled data (even if you have changed the details)",
                  "<*><@qivo> will add records for new data, and",
                  "<*><@qivo> will not change any additional records that you have entered.",
                  "If you repeat the download process, you will need to:\n<*>review the new and updated "
                  "details\n<*>enter any other details to complete your tax return, and\n<*>delete any duplicated "
                  "records.",
                  "For more details, see <T4;C12;J703>repeating the download process<.>.",
                  "<T1>Do you want to download your data again?<T0>"},
        .showBack = false,
    });
