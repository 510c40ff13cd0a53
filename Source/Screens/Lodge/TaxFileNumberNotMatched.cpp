// Screen 8214 (and 7961): the lodgment service did not match the tax file number. Yes: the number is
// right (the password is then at fault, 8215); No: correct it (8221).

#include "FieldStore.h"
#include "LodgmentPath.h"

namespace {

class TLodgeScrK : public TKitScreen {
 public:
  TLodgeScrK(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    ShowPrevButton = false;
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    if (TTextLbl* tfn = TextLabel(1)) tfn->SetText(QStringLiteral("<T1>") + FieldMarkup(1) + QStringLiteral("<T0>"));
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodgeScrK, TKitKind::YesNo,
                         {
                             .caption = "Tax file number error",
                             .texts = {"<T1>Is the tax file number shown below your correct tax file number?<T0>", "",
                                       "Click <T1>Yes<T0> if it is, or <T1>No<T0> to re-enter it."},
                             .onYes = GoToScreen(8215),
                             .onNo = GoToScreen(8221),
                             .recordHistory = false,
                         });
