// Screen 214: other entitlements. Only No is offered: a user who has one of them goes back to
// the first question and answers Yes there.

#include "LodgeScreens.h"

namespace {
class TLodge14 : public TLodgeScreen {
 public:
  TLodge14(const TKitDeclaration& declaration, QWidget* owner) : TLodgeScreen(declaration, owner) {
    ShowYesButton = false;
    ShowDeleteButton = true;
    ContextStop = 103;
  }

 protected:
  void YesClicked() override {}  // not offered
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodge14, TKitKind::YesNo,
                         {
                             .caption = NeedToLodgeCaption,
                             .help = 32,
                             .texts = {"<T1>Do you have other entitlements?<T0>",
                                       "For example, you may be entitled to a refund of franking credits, an "
                                       "education tax refund or a first home saver account payment.",
                                       "If you have such an entitlement, click Back until you reach the first "
                                       "question of this series and answer Yes there.",
                                       "Otherwise click No."},
                             .onNo = StepSubScreens(2),
                         });
