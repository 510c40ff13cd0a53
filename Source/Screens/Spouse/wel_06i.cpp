// Screen 230: did the taxpayer have a spouse during the income year? Yes goes on to the
// spouse's details; No offers to delete recorded spouse details and goes on to the refund.

#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "VariableManager.h"

namespace {
constexpr int kSpouseDetails = 225, kRefund = 226;

class TWelcome06i : public TKitScreen {
 public:
  TWelcome06i(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    setWindowTitle(TVariableManager::ReplaceVariables(windowTitle()));
    if (TTextLbl* definition = NoteLabel(0)) definition->SetKind(tlkAttention);
  }

 protected:
  void NoClicked() override {
    if (Frame().HasSpouse()) {
      // Declining keeps everything and stays on this screen.
      if (!AskYesNoDefaultNo(QStringLiteral("Data exists for this item. Are you sure you want to delete it?  If you "
                                            "select 'Yes' all the Spouse details information will be lost."),
                             QStringLiteral("Warning")))
        return;
      ClearSpouseDetails();
      MarkReviewed(GetScreenName());
      MarkReviewed(QStringLiteral("TWelcome07"));
    }
    SetPositionToScreen(kRefund);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TWelcome06i, TKitKind::YesNo,
    {
        .caption = "Did you have a spouse at any time during <@IncomeYear>?",
        .help = 1230,
        .texts = {"<T1>Did you have a spouse – married or de facto – at any time during <@IncomeYear>?<T0>"},
        .notes = {"Your spouse is a person, of either sex, who lived with you as your husband or wife, whether you "
                  "were legally married or not."},
        .onYes = GoToScreen(kSpouseDetails),
    });
