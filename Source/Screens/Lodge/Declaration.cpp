// Screen 8204: the taxpayer's declaration. Yes makes it and goes on to verification; a return
// that was never saved must be saved first.

#include "AppMessages.h"
#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"
#include "ProgramIdentity.h"

namespace {

class TLodgeScr : public TKitScreen {
 public:
  TLodgeScr(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowNoButton = false;
    ShowCloseButton = true;
  }

 protected:
  void YesClicked() override {
    if (CurrentFileName.isEmpty()) {
      ShowAppMessage(
          QStringLiteral("Your tax return must be saved before it can be lodged.\nClick 'File' above, "
                         "then select 'Save'"));
      return;
    }
    // The declaration starts lodgment afresh: the password is typed on the lodgment screen, or
    // issued anew by verification. A return verified before (in this session or an earlier one)
    // goes on without verifying again (screen 8212).
    ClearPIC();
    if (!GetFieldAsText(1481).isEmpty() && FieldNotEmpty(2169))
      MoveSubScreenBy(8);
    else
      MoveToNextSubScreen();
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TLodgeScr, TKitKind::YesNo,
    {
        .caption = "Taxpayer's declaration",
        .help = 319,
        .texts = {"<T1>Taxpayer's declaration<T0>",
                  "I declare that:\n"
                  "- all the information I have given in this tax return, including any attached schedules, is "
                  "true and correct\n"
                  "- I have shown all my income for the income year, including net capital gains\n"
                  "- I have completed every schedule that applies to me, and item M2\n"
                  "- I hold the records needed to support what I have claimed.",
                  "The ZRV may review your return within the review period that applies to you.",
                  "Click <T1>Yes<T0> to make the declaration."},
        .recordHistory = false,
    });
