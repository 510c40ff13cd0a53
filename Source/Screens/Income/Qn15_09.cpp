// Item 20, screen 2301: foreign source income and foreign assets or property. Yes goes on to the
// foreign income screens (2309); No offers to delete the whole item and goes on to the item's
// last question (2320). Either way the foreign income totals are worked out again.

#include "FieldTests.h"
#include "ForeignIncome.h"
#include "Item13Totals.h"
#include "JumpSetters.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"

namespace {

class TQ15_09 : public TKitScreen {
 public:
  TQ15_09(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    TTextLbl* notice = Named<TTextLbl>("ManagedFundsTextLbl");
    // Foreign income entered through managed funds need not be entered again here.
    const bool fromFunds = ManagedFundsHaveForeignIncome();
    notice->SetKind(fromFunds ? tlkAttention : tlkNone);
    notice->SetCurrentSection(fromFunds ? 2 : 1);
  }

 protected:
  void YesClicked() override { SetScreen2309(); }
  void NoClicked() override {
    if (DeleteItemData(Spec().deletion, true)) MarkReviewed(QStringLiteral("TQ15_09"));
    CurrentSubScreen = 20;
    RecalcForeignIncome();
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQ15_09, TKitKind::YesNo,
    {
        .caption = "20 – Income – Foreign source income and foreign assets or property",
        .help = 271,
        .texts = {"<T1>Other than the foreign income entered in the Managed Funds section, did you:<T0>\n"
                  "<T1>- receive a foreign pension or annuity,\n"
                  "- earn income from foreign employment,\n"
                  "- receive foreign income from a trust,\n"
                  "- receive a lump sum from, or a transfer out of, a foreign superannuation fund,\n"
                  "- earn income from work in the Joint Petroleum Development Area, or\n"
                  "- receive any other foreign source income?<T0>"},
        .controls = {Paragraph("<s1>If you received foreign income from a managed fund, enter it in the "
                               "<T1>Managed funds<T0> section.\n"
                               "<s2><@QivoCapitalized> has detected that you have previously entered foreign income "
                               "details through the <T1>Managed funds<T0> section. You do not need to enter those "
                               "details again here.")
                         .Named("ManagedFundsTextLbl")},
        .deletion = {187,  189,  191,  211,  417,  434,  435,  436,  437,  439,  441,  442,  443,  444,  493,  494,
                     495,  807,  835,  836,  837,  843,  844,  845,  861,  862,  863,  864,  865,  866,  867,  868,
                     964,  965,  966,  967,  968,  1394, 1398, 1395, 1396, 1397, 1314, 1315, 1316, 1317, 1399, 1324,
                     1325, 1326, 1327, 1328, 1329, 1421, 1422, 1423, 1425, 1426, 2006, 2022, 2747, 2635, 2179, 2636,
                     2634, 2635, 2608, 2633, 2630, 2631, 2632, 2638, 2639, 2839, 2772, 2773, 2825, 2827, 2826, 2682},
    });
