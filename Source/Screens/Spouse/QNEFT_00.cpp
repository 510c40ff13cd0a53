// Screen 226: is the refund to be paid by electronic funds transfer? Yes goes on to the
// account details; No offers to delete them and goes on to the consent or past it.

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

namespace {
constexpr int kAccountDetails = 227, kConsent = 228, kNoEFT = 33;
constexpr int kEFTFields[] = {35, 36, 37, 34, 379};

class TQEFT_00 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void NoClicked() override {
    MarkReviewed(GetScreenName());
    if (DeleteItemDataList(kEFTFields, static_cast<int>(std::size(kEFTFields)), true)) SetFieldChecked(kNoEFT);
    if (Frame().HasSpouse())
      SetPositionToScreen(kConsent);
    else
      SetScreen310Or350();
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQEFT_00, TKitKind::YesNo,
    {
        .caption = "Electronic funds transfer",
        .help = 652,
        .texts = {"<T1>Do you want your refund paid by electronic funds transfer (EFT) directly into your bank "
                  "account?<T0>"},
        .notes = {"Check your account details carefully. If they are wrong, your refund may be paid into someone "
                  "else's account."},
        .onYes = GoToScreen(kAccountDetails),
    });
