// Screen 8219: the lodgment confirmation with its printable receipt, and a word about lost
// super (kept in field 2675 with the receipt, which prints it).

#include "FieldStore.h"
#include "LodgeScreens.h"
#include "LodgedReturn.h"
#include "LodgmentPath.h"
#include "LodgmentReceipt.h"
#include "PrintRequest.h"

#include <QPushButton>

namespace {

class TLodgeScrP : public TKitScreen {
 public:
  TLodgeScrP(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    PrintButton = new QPushButton(QStringLiteral("&Print"), this);
    PrintButton->setObjectName(QStringLiteral("btnPrint"));
    PrintButton->resize(100, 28);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintClicked(); });
    FeedbackButton = AddFeedbackButton(this);
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    if (TTextLbl* receipt = TextLabel(1))
      receipt->SetText(
          QStringList{QStringLiteral("Family name: <T1>%1<T0>").arg(FieldMarkup(7)),
                      QStringLiteral("Given name: <T1>%1<T0>").arg(FieldMarkup(8)),
                      QStringLiteral("Your lodgment reference number is: <T1>%1<T0>").arg(FieldMarkup(1479)),
                      QStringLiteral("The lodgment date is: <T1>%1<T0>").arg(FieldMarkup(1478)),
                      QStringLiteral("The lodgment time is: <T1>%1<T0>").arg(FieldMarkup(1490))});
    // The information text ends with a link to the feedback page. A return that no file holds
    // with its receipt yet is not locked: the user is told how to keep it.
    const QString information =
        ReturnLodged() ? QString::fromUtf8(Spec().texts[2])
                       : QStringLiteral(
                             "Your return has not been saved with these lodgment details yet: save it with "
                             "File, Save As, and it will be locked to preserve them. Write down or print "
                             "these details.");
    if (TTextLbl* label = TextLabel(2))
      label->SetText(
          information +
          QStringLiteral(" Tell us what you think of qivo on our <H%1>feedback page<.>.").arg(FeedbackAddress()));
    // The lodgment saved the text with the receipt; a return lodged before it did gets it now,
    // without counting as a change.
    StoreLostSuperText();
    if (TTextLbl* panel = TextLabel(3)) panel->SetCurrentSection(LostSuperCase());
    for (int i = 1; i <= 3; ++i)
      if (TTextLbl* label = TextLabel(i)) label->Refresh();
    StackLabelsAndButtons(*this, {PrintButton, FeedbackButton});
  }

 private:
  void PrintClicked() {
    PrintHoldingButton(PrintButton, [] { PrintForms({.reports = {QStringLiteral("LodgmentConf")}}); });
  }

  QPushButton* PrintButton = nullptr;
  QPushButton* FeedbackButton = nullptr;
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TLodgeScrP, TKitKind::Information,
    {
        .caption = "Lodgment confirmation",
        .texts = {"<T1>Your lodgment has been successful.<T0>\nThe lodgment confirmation details are as follows:", "",
                  "Your file is now locked to preserve the lodgment details. To change your return, request an "
                  "amendment from the ZRV. Write down or print these details.",
                  "<s1>Have you told your super fund you’ve changed your name? If not, your super could be lost. Use "
                  "our free and easy Pensfind to find your lost super.<s2>Have you told your super fund you’ve "
                  "changed your address? If not, your super could be lost. Use our free and easy Pensfind to find "
                  "your lost super.<s3>Lost track of your super with your new job? Pensfind will search for your "
                  "lost super for free.<s4>It’s free and easy to find your lost super using Pensfind. Finding your "
                  "lost super and combining your super accounts could save you money.<.>"},
        .onNext = GoToSubScreen(20),
        .showBack = false,
        .recordHistory = false,
    });
