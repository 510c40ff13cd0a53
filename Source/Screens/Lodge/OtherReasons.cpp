// Screen 212: the other reasons for lodging.

#include "LodgeScreens.h"

namespace {
// Asks one yes/no question covering the remaining reasons for lodging. The class adds nothing to
// its base beyond the inherited constructors, so the registration decides the wording and where
// each answer leads.
class TLodge06 : public TLodgeScreen {
 public:
  using TLodgeScreen::TLodgeScreen;
};
}  // namespace

// The reasons form a single text with line breaks, so the list has three entries however many
// reasons it holds; the self-support amount is a placeholder, not a figure typed here. Moves are
// relative to this screen: Yes from 212 steps 6 to 218, the same screen that Yes on 210 reaches
// with 8, so inserting or renumbering screens between them means adjusting these steps.
QIVO_REGISTER_KIT_SCREEN(
    TLodge06, TKitKind::YesNo,
    {
        .caption = NeedToLodgeCaption,
        .help = 964,
        .texts = {"<T1>Did any of the following apply to you?<T0>",
                  "- You were a parent under the child support scheme, unless you received government payments for "
                  "the whole year and your taxable income, reportable fringe benefits and other listed incomes "
                  "together were less than <@SelfSupportAmount>.\n"
                  "- You had a reportable fringe benefits amount on a payment summary.\n"
                  "- You had reportable employer superannuation contributions.\n"
                  "- You want to claim the private health insurance offset.\n"
                  "- You carried on a business.\n"
                  "- You made a loss, or you can claim a loss you made in an earlier year.\n"
                  "- You received a superannuation lump sum with a taxed element before you turned 60, or one "
                  "with an untaxed element.\n"
                  "- You were entitled to a distribution from a trust, or had an interest in a partnership, that "
                  "carried on a primary production business.\n"
                  "- You received exempt foreign employment income and $1 or more of other income.\n"
                  "- You were a special professional (an author, inventor, performing artist, production associate "
                  "or sportsperson).",
                  "Click Yes if any of these applied to you, otherwise click No."},
        .onYes = StepSubScreens(6),
        .onNo = StepSubScreens(1),
    });
