// Screen 217: the end of the non-lodgment branch. The user prints the non-lodgment advice, signs
// it and posts it; there is no Next button.

#include "LodgeScreens.h"
#include "TextLbl.h"

#include <QApplication>
#include <QPushButton>

namespace {
class TLodge13 : public TLodgeScreen {
 public:
  TLodge13(const TKitDeclaration& declaration, QWidget* owner) : TLodgeScreen(declaration, owner) {
    ShowNextButton = false;
    PrintButton = new QPushButton(QStringLiteral("Print non-lodgment advice"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    int y = 8;
    for (TTextLbl* label : findChildren<TTextLbl*>())
      if (label->objectName().startsWith(QLatin1String("TextLbl"))) y = std::max(y, label->geometry().bottom() + 12);
    PrintButton->setGeometry(8, y, 200, 28);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintClicked(); });
  }

 protected:
  // The button is offered only where the program can print the advice.
  void Shown() override { PrintButton->setVisible(static_cast<bool>(NonLodgmentAdvicePrinter())); }

 private:
  void PrintClicked() {
    const TNonLodgmentAdvicePrinter print = NonLodgmentAdvicePrinter();
    if (!print) return;
    PrintHoldingButton(PrintButton, print);
  }

  QPushButton* PrintButton = nullptr;
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodge13, TKitKind::Information,
                         {
                             .caption = "Non-lodgment advice",
                             .help = 983,
                             .texts = {"<T1>You do not need to lodge a tax return for <@IncomeYear>.<T0>",
                                       "Print the non-lodgment advice, sign it and post it to the address shown on "
                                       "it.",
                                       "You may then close the program through File, Exit."},
                         });
