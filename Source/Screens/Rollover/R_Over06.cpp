// Screen 15: last year's file is not of this return's tax file number. Yes (the number is
// right) explains why the file cannot be rolled over; No lets the user correct the number.

#include "JumpSetters.h"
#include "RolloverScreens.h"

#include <QLabel>

namespace {
class TRollover06 : public TRolloverScreen {
 public:
  TRollover06(const TKitDeclaration& declaration, QWidget* owner) : TRolloverScreen(declaration, owner) {
    FTFN = new QLabel(this);
    FTFN->setObjectName(QStringLiteral("TFNLabel"));
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    FTFN->setGeometry(8, last ? last->geometry().bottom() + 12 : 160, 400, 22);
  }

 protected:
  void Shown() override {
    TRolloverScreen::Shown();
    FTFN->setText(QStringLiteral("Tax file number: ") + RolloverTFNText());
  }

 private:
  QLabel* FTFN = nullptr;
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TRollover06, TKitKind::YesNo,
                         {
                             .caption = "TFN mismatch",
                             .help = 104,
                             .texts = {"The tax file number of the file you selected does not match the tax file "
                                       "number of this return.",
                                       "<T1>Is this your correct TFN?<T0>"},
                             .onYes = [](TKitScreen&) { SetPositionToScreen(16); },
                             .onNo = [](TKitScreen&) { SetPositionToScreen(17); },
                             .showBack = false,
                         });
