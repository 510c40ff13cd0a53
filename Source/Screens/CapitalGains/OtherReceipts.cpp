// Other receipts (CGT event H2, screen 2097): money or property received in connection with a
// CGT asset, one worksheet a receipt. Next goes on to 2098, which offers another receipt.

#include "CGTReceiptScreen.h"
#include "FieldStore.h"
#include "ReturnItems.h"

namespace {

class TQCGT_36 : public TCGTReceiptScreen {
 public:
  TQCGT_36(const TKitDeclaration& declaration, QWidget* owner)
      : TCGTReceiptScreen(declaration, owner, {462, "ceOtherReceipts", 1}) {}

 protected:
  // A receipt with proceeds is an other asset or event, non-active.
  void StoreDerivedFields() override {
    TCGTReceiptScreen::StoreDerivedFields();
    SetFieldStr(714, ProceedsEntered() ? QStringLiteral("ON") : QString());
  }
};
QIVO_REGISTER_KIT_SCREEN(TQCGT_36, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("18"),
                             .help = 262,
                             .controls = CGTReceiptRows(
                                 "You are entering data in the Other receipts – CGT event H2 section of capital gains",
                                 "<C12;J314>Capital proceeds<.>", "<C12;J335>Incidental costs<.>"),
                         });

}  // namespace
