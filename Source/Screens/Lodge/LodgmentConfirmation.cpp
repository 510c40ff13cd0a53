// Screen 8219: the lodgment confirmation with its printable receipt, and a word about lost
// super (also kept in field 2675, which the receipt prints).

#include "FieldStore.h"
#include "LodgeScreens.h"
#include "LodgedReturn.h"
#include "LodgmentPath.h"
#include "PrintRequest.h"
#include "StoredDownload.h"

#include <QPushButton>

namespace {

constexpr int kLostSuperText = 2675;

// A downloaded individual non-business payment summary with both period dates that does not
// cover the whole income year.
bool PartYearPaymentSummary() {
  const TStoredDownload stored(2406);
  const TStoredElement records = ChildElementAt(stored.Data(), QStringLiteral("IndividualNonBusinessPaymentSummary"));
  if (records.IsNull()) return false;
  for (const TStoredElement& record : ArrayItems(records)) {
    const QDate from = ItemDate(record, QStringLiteral("PaymentPeriodStartDate"));
    const QDate to = ItemDate(record, QStringLiteral("PaymentPeriodEndDate"));
    if (from.isValid() && to.isValid() && (from > QDate(2009, 7, 1) || to < QDate(2010, 6, 30))) return true;
  }
  return false;
}

// The lost-super text: its number (1 to 4) and the text stored for the receipt.
int LostSuperCase() {
  if (FieldChecked(10)) return 1;
  if (FieldChecked(18)) return 2;
  return PartYearPaymentSummary() ? 3 : 4;
}

const char* const kLostSuper[] = {
    "Have you told your super fund you’ve changed your name?If not, your super could be lost.Finding your lost "
    "super could save you money as you can combine your super accounts.Use our free and easy Pensfind to find your "
    "lost super.",
    "Have you told your super fund you’ve changed your address?If not, your super could be lost.Finding your lost "
    "super could save you money as you can combine your super accounts.Use our free and easy Pensfind to find your "
    "lost super.",
    "Lost track of your super with your new job?Pensfind will search for your lost super for free.If you have "
    "super balance less than $200 you may be able to take it out tax-free.",
    "It’s free and easy to find your lost super using Pensfind.Finding your lost super and combining your super "
    "accounts could save you money.If you have super balances less than $200 you may be able to take it out "
    "tax-free."};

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
    const int lostSuper = LostSuperCase();
    SetFieldStr(kLostSuperText, QString::fromUtf8(kLostSuper[lostSuper - 1]), false);
    if (TTextLbl* panel = TextLabel(3)) panel->SetCurrentSection(lostSuper);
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
                  "amendment from the Orvenne. Write down or print these details.",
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
