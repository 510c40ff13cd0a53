// Screen 8209: the tax file number is not on the ZRV's database. Yes shows the other ways
// to lodge; No lets the user correct the tax file number.

#include "FieldStore.h"
#include "LodgmentPath.h"

namespace {

class TLodgeScrF : public TKitScreen {
 public:
  TLodgeScrF(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    ShowPrevButton = false;
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    if (TTextLbl* text = TextLabel(1)) text->SetText(QStringLiteral("<T1>") + FieldMarkup(1) + QStringLiteral("<T0>"));
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodgeScrF, TKitKind::YesNo,
                         {
                             .caption = "Tax file number not on database",
                             .texts = {"<T1>Is the tax file number shown below your correct tax file number?<T0>", "",
                                       "The ZRV's records show that you cannot lodge online with this tax "
                                       "file number.",
                                       "Click <T1>Yes<T0> to see the other ways to lodge, or <T1>No<T0> to "
                                       "re-enter your tax file number."},
                             .onYes = NextSubScreen(),
                             .onNo = GoToSubScreen(21),
                             .recordHistory = false,
                         });
