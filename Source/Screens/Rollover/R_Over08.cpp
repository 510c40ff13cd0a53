// Screen 17: the user corrects this return's tax file number; Next goes back to the choice of
// last year's file with the new number (field 1).

#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "RolloverScreens.h"

namespace {
// The screen's tax-file-number edit as the identity check sees it.
class TEditIdentity : public IIdentityEdit {
 public:
  explicit TEditIdentity(TTaxEdit* edit) : edit_(edit) {}
  QString Text() const override { return edit_->text(); }
  void SetText(const QString& text) override { edit_->setText(text); }
  void SetFocus() override { edit_->setFocus(); }

 private:
  TTaxEdit* edit_;
};

class TRollover08 : public TRolloverScreen {
 public:
  using TRolloverScreen::TRolloverScreen;
};

void ConfirmNewTFN(TKitScreen& screen) {
  TEditIdentity tfn(screen.EditFor(1));
  bool allow = true;
  if (ConfirmIdentityChange(tfn, nullptr, allow) && allow) {
    SetPositionToScreen(13);
  } else {
    screen.EditFor(1)->setText(GetFieldStr(1));
    SetPositionToScreen(17);
  }
}
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TRollover08, TKitKind::Entry,
                         {
                             .caption = "Change your TFN",
                             .help = 104,
                             .texts = {"<T1>Enter your correct tax file number and click Next.<T0>"},
                             .controls = {Amount(1, "Tax file number", ntTFN).Named("TFNEdit")},
                             .onNext = ConfirmNewTFN,
                             .showBack = false,
                         });
