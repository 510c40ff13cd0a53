// Screen 228: does the taxpayer consent to the refund repaying the spouse's debt with the
// Family Assistance Office? Yes asks for the spouse's details; No offers to delete them.

#include "FieldRoutines.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

namespace {
constexpr int kConsentDetails = 229, kNoSpouse = 231;
constexpr int kConsentFields[] = {249, 252, 253, 254, 255, 256};

class TWelcome07 : public TKitScreen {
 public:
  TWelcome07(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {}

 protected:
  void YesClicked() override { SetPositionToScreen(Frame().HasSpouse() ? kConsentDetails : kNoSpouse); }
  void NoClicked() override {
    if (DeleteItemDataList(kConsentFields, static_cast<int>(std::size(kConsentFields)), true))
      MarkReviewed(GetScreenName());
    SetScreen310Or350();
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome07, TKitKind::YesNo,
                         {
                             .caption = "Consent to repay FAO debt",
                             .help = 999,
                             .texts = {"<T1>Do you consent to use part or all of your <@TaxYear> tax refund to repay "
                                       "your spouse’s Family Assistance Office (FAO) debt?<T0>"},
                         });
