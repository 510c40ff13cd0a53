// Item T11, the landcare and water facility tax offset brought forward from an earlier year
// (page 65).

#include "FieldTests.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TaxEdit.h"

namespace {
// Asks whether an offset brought forward can be used this year and, on Yes, takes its amount in
// field 955, up to 13,100. On No, the flow moves on to 6510 only if DeleteItemData returns true;
// Next on the amount screen leads there too.
const std::vector<int> kItemFields{955};

class TQR11_04 : public TKitScreen {
 public:
  TQR11_04(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // Five characters are just enough for the largest amount, 13100.
    EditFor(955)->setMaxLength(5);
    EditFor(955)->SetMaxVal(13100);
  }

 protected:
  bool CheckValid() override {
    // The limit is tested only when not moving back, so this test cannot hold the user here on the
    // way back. 13100 itself passes and 13101 is refused.
    if (!Frame().MovingBack() && EditFor(955)->NumValue() > 13100)
      return Refuse(QStringLiteral("The landcare and water facility tax offset brought forward cannot be more than "
                                   "$13,100."),
                    EditFor(955));
    return TKitScreen::CheckValid();
  }
};
}  // namespace

QIVO_KIT_SCREEN(
    TYesNoScreen, TQR11_03,
    {.caption = ItemScreenCaption("T11"),
     .help = 283,
     .texts = {"<T1>Did you have any <C12;J283>landcare and water facility tax offset brought forward from an earlier "
               "year that you can use this year<.;T1>?<T0>"},
     .onYes = GoToScreen(6502),
     // Kept data keeps the question on the screen.
     .onNo = [](TKitScreen&) { SetPositionToScreen(DeleteItemData(kItemFields, true) ? 6510 : 6501); }});
QIVO_REGISTER_KIT_SCREEN(
    TQR11_04, TKitKind::Entry,
    {.caption = ItemScreenCaption("T11"),
     .captionWidth = 360,
     .help = 283,
     .controls = {Amount(955,
                         "Enter the landcare and water facility tax offset brought forward that you can use this "
                         "year")
                      .Named("TaxEdit1")},
     .onNext = GoToScreen(6510)});
