// Screen 8203: the checklist before the taxpayer's declaration and lodging online.

#include "ScreenKit.h"
#include "ScreenNavigationConfig.h"

namespace {

// Shows a fixed checklist text and leaves the moves between screens to TKitScreen. The only work
// of its own is done at each showing, when it selects the section of the text and hides the help
// button.
class TCheckList : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    // The number must match the section mark at the start of the declared text below.
    if (TTextLbl* text = TextLabel(0)) text->SetCurrentSection(1);
    // The hook is optional, so it is tested before it is called.
    if (SummaryScreenHooks().hideHelpButton) SummaryScreenHooks().hideHelpButton();
  }
};

}  // namespace

// The declaration gives no help page, in keeping with the help button being hidden in Shown.
QIVO_REGISTER_KIT_SCREEN(
    TCheckList, TKitKind::Information,
    {
        .caption = "Checklist",
        .texts = {"<s1><T1>Ensure you have reviewed your tax return<.>\n"
                  "Choose <T1>View<.> > <T1>Tax return view<.> from the menu to see your return as it will be "
                  "lodged. Close the view to return to the interview.\n"
                  "\n"
                  "<T1>Check the estimate of your tax refund or liability<.>\n"
                  "Choose <T1>View<.> > <T1>Tax estimate<.> from the menu to see the estimate. This is an estimate "
                  "only, and it may not match the assessment issued by the ZRV.\n"
                  "\n"
                  "<T1>Keep a copy for your records<.>\n"
                  "Print your return for your records, or keep your <@qivo> <@TaxYear> file together with the "
                  "<@qivo> <@TaxYear> software.\n"
                  "\n"
                  "When your review is complete, click <T1>Next<.> to proceed to the Taxpayer’s declaration before "
                  "lodging online."},
    });
