// Screen 8217: the lodgment was refused; the service's message is shown as its error code. Next
// tries again with the password kept.

#include "AppMessages.h"
#include "LodgmentPath.h"
#include "VariableManager.h"

#include <QPushButton>

namespace {

// Tells the taxpayer that the lodgment was refused and offers a retry. The constructor lays a help
// button under the declared texts, and Shown writes the service's code from field 1491 into the
// text label that the declaration leaves empty. The class holds no state of its own, so each
// showing reads the field afresh.
class TLodgeScrN : public TKitScreen {
 public:
  TLodgeScrN(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    auto* helpDesk = new QPushButton(QStringLiteral("&Help Desk"), this);
    helpDesk->setObjectName(QStringLiteral("btnHelpDesk"));
    // The label index is the number of declared texts less one, here 2, so adding a text moves the
    // button down with it. Without that label the button falls back to a top of 200.
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    helpDesk->setGeometry(8, last ? last->geometry().bottom() + 8 : 200, 120, 28);
    // The help desk's details, in place of a screen of their own.
    connect(helpDesk, &QPushButton::clicked, this, [] {
      ShowAppMessage(QStringLiteral("Your lodgment has been unsuccessful.\n\nCall the help desk on %1 and quote "
                                    "the error code shown, or print your return, sign it and post it to the "
                                    "ZRV.")
                         .arg(HelpDeskPhoneText()));
    });
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    // Label 1 is the empty second text of the declaration, so the order of the texts matters here.
    // FieldMarkup keeps a character such as "<" in the code from being read as a tag.
    if (TTextLbl* code = TextLabel(1))
      code->SetText(QStringLiteral("Error Code: <T1>") + FieldMarkup(1491) + QStringLiteral("<T0>"));
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodgeScrN, TKitKind::Information,
                         {
                             .caption = "Lodgment error",
                             .texts = {"<T1>Your lodgment has been unsuccessful.<T0>", "",
                                       "Click <T1>Next<T0> to attempt lodgment again. If the error persists, record "
                                       "the error code and call the help desk on <@ITHelpDeskPhone>."},
                             .onNext = GoToSubScreen(13),
                             .recordHistory = false,
                         });
