// Screen 210: a government allowance or payment with other taxable payments, or a pension,
// allowance or payment with rebate income above the threshold of the family situation.

#include "LodgeScreens.h"
#include "TextLbl.h"

namespace {
class TLodge15 : public TLodgeScreen {
 public:
  TLodge15(const TKitDeclaration& declaration, QWidget* owner) : TLodgeScreen(declaration, owner) {
    ShowDeleteButton = true;
    ContextStop = 103;
    // The years of the income year in the texts.
    for (TTextLbl* label : findChildren<TTextLbl*>()) {
      label->TagEvents().onScreenTag = [](int id) {
        if (id == 99998) return QStringLiteral("2009");
        if (id == 99999) return QStringLiteral("2010");
        return QString();
      };
      label->Refresh();
    }
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TLodge15, TKitKind::YesNo,
    {
        .caption = NeedToLodgeCaption,
        .help = 962,
        .texts = {"<T1>Did either of the following apply to you for 1 July <V99998> to 30 June <V99999>?<T0>",
                  "- You received a government allowance or payment listed at item 5, and that amount together "
                  "with your other taxable payments was more than <@ThresholdForLodgementFromAllowanceOrPayment>.",
                  "- You received a pension, allowance or payment listed at item 5 or item 6, and your rebate "
                  "income was more than:\n"
                  "   <@ThreshPETOForCodeSQJ> if you were single, widowed or separated at any time during the year\n"
                  "   <@ThreshPETO> if you had a spouse and either of you lived in a nursing home, or you lived "
                  "apart due to illness\n"
                  "   <@ThreshPETO2> if you lived with your spouse for the full year",
                  "Click Yes if either applied to you, otherwise click No."},
        .onYes = StepSubScreens(8),
        .onNo = StepSubScreens(2),
    });
