// Item A3, the super co-contribution: the questions and information screens of page 78 that lead
// through the joint income group, solely earned and partnership worksheets to the adjustments
// and the summary (7801-7804, 7807, 7808, 7812, 7815, 7816, 7818, 7821). Leaving a branch clears
// what it made meaningless: silently where nothing was asked of the user, after the data-exists
// question where it was (No keeps the data and moves on all the same).

#include "CoContribution.h"
#include "CoContributionIncomeTests.h"
#include "CoContributionScreens.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "TextLbl.h"

namespace {

using namespace CoContribution;

// A boxed attention text.
void MakeAttention(TTextLbl* label) {
  // Callers may pass the result of a label lookup straight in; a missing label is passed over.
  if (!label) return;
  label->SetKind(tlkAttention);
  label->SetDrawTextBox(true);
  label->Refresh();
}

// ---- 7801: did you make an eligible personal super contribution? ----------------------------------

class TQSuperCoContribution_02 : public TKitScreen {
 public:
  // Ticking 2831 here and not in an answer means that building the screen is enough to record it,
  // whichever button follows. No clear set contains 2831, so the tick also outlasts the No branch.
  TQSuperCoContribution_02(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    SetFieldChecked(2831);  // the item was reached
    // Notes are looked up by their position in the declaration below; 0 is the one note of this
    // screen.
    MakeAttention(NoteLabel(0));
  }

 protected:
  // Yes leads to the worksheets question when there is income to separate. Otherwise that question
  // and the worksheets are skipped, and the flow resumes at the adjustments, 7816.
  void YesClicked() override {
    SetFieldChecked(2832);
    if (SCCHasIncomeToSeparate()) {
      SetPositionToScreen(7802);
      return;
    }
    // With no income to separate, the worksheet amounts have lost their meaning and go without a
    // question. The adjustment fields, such as 2817 and 2818, are not in this set: the screens
    // from 7816 on still ask about them.
    ClearFields(ClearSetA(), false);
    SetScreen7816();
  }
  void NoClicked() override {
    SetFieldUnchecked(2832);
    // Set B is set A plus the adjustment fields, so this takes the whole chain of later answers.
    // The jump to 7201 follows whether the user lets the data go or keeps it.
    ClearFields(ClearSetB(), true);
    SetScreen7201();
  }
};
// The class overrides both answers itself, so the declaration gives no onYes or onNo.
QIVO_REGISTER_KIT_SCREEN(
    TQSuperCoContribution_02, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 423,
        .texts = {"<T1>Did you make an eligible <C12;J1527>personal super contribution<.;T1> (for which you are not "
                  "claiming a deduction) to a complying super fund or retirement savings account (RSA)?<.>",
                  "The government adds a co-contribution to eligible personal super contributions of people whose "
                  "income comes mainly from employment or a business. The questions of this item tell the ZRV how "
                  "much of your income came from employment or a business, and how much from other sources.",
                  "Distributions from partnerships shown at item <T1>13<.> are treated as ineligible income unless "
                  "you show at this item that they relate to a business carried on by the partnership."},
        .notes = {"If you change, add or remove any income or deduction amounts in <@qivo> after answering this "
                  "item, your previously entered information at this item will be deleted. You will need to "
                  "complete item <T1>A3<.> – super co-contribution again to ensure you receive your correct "
                  "entitlement."},
    });

// ---- 7802: do you want to complete the worksheets? -------------------------------------------------

class TQSuperCoContribution_03 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Three ways lead on from Yes. Investment or joint items open the joint and solely earned
  // worksheets at 7803; failing those, partnerships or foreign income open the partnership part;
  // with none of them the flow goes to the adjustments, as it does after No.
  void YesClicked() override {
    SetFieldChecked(2833);
    if (SCCHasInvestmentIncomeAndDeductions() || SCCHasJointWorksheetItems()) {
      SetPositionToScreen(7803);
      return;
    }
    // The joint and solely earned amounts go, but 2815 and 2816 are spared for the moment, because
    // the partnership screens may still follow. Their fate is settled at the end of this method.
    ClearFields(ClearSetCWithoutPartnerships(), false);
    const bool partnerships = SCCHasPartnershipDistributions(), foreign = SCCHasForeignIncome();
    // Partnership distributions are tested first, so with both kinds present the flow starts at
    // the introduction, 7812. Foreign income alone goes straight to 7815, which asks whether there
    // is a partnership not yet on a worksheet.
    if (partnerships)
      SetScreen7812();
    else if (foreign)
      SetScreen7815();
    else
      SetScreen7816();  // nothing for the worksheets: on to the adjustments, as No goes
    // Without partnerships or foreign income the two spared fields go as well. Together with the
    // clearing above, this removes the same fields as No does, but without asking.
    if (!partnerships && !foreign) ClearFields({2815, 2816}, false);
  }
  // No gives up all the worksheets at once, so the full set C is cleared here, 2815 and 2816
  // included, and the user is asked first because amounts may have been entered. The adjustments
  // follow either way.
  void NoClicked() override {
    SetFieldUnchecked(2833);
    ClearFields(ClearSetC(), true);
    SetScreen7816();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQSuperCoContribution_03, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1490,
        .texts = {"<@QivoCapitalized> has identified that one of the following applies to you: ",
                  "- you have income and deductions at item 10, 11, 19, 21 or 22, or at D7, D8 or D16;\n"
                  "- you have income or deductions at item 13, 14, 17, 18, 20, 23 or 24, or at D6, D10, D11 or D15.",
                  "Some of this income may have been earned jointly with others, or from employment or a business. "
                  "The worksheets that follow separate it.",
                  "<T1>Do you want to complete the joint, solely earned or partnership worksheets?<.>"},
        .showBack = false,
    });

// ---- 7803: the categories of the worksheets ----------------------------------------------------------

QIVO_KIT_SCREEN(
    TInfoScreen, TQSuperCoContribution_04,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1490,
        .texts = {"<T1>Joint income group and solely earned worksheets<.>",
                  "The worksheets that follow ask you to separate the income and deduction amounts shown on your "
                  "tax return into these categories:",
                  "<T1>Income<.>\n"
                  "- jointly earned income that is not from employment or business\n"
                  "- jointly earned business income\n"
                  "- solely earned employment or business income\n"
                  "- solely earned income that is not from employment or business",
                  "<T1>Deductions<.>\n"
                  "- deductions relating to jointly earned non-business income\n"
                  "- deductions relating to jointly earned business income\n"
                  "- deductions relating to solely earned business income\n"
                  "- deductions relating to solely earned non-business income"},
    });

// ---- 7804: a joint income group? ---------------------------------------------------------------------

QIVO_KIT_SCREEN(TYesNoScreen, TQSuperCoContribution_05,
                {
                    .caption = ItemScreenCaption("A3"),
                    .help = 1491,
                    .texts = {"<T1>Did you have a <.;C12;J1476;T1>joint income<.;T1> group in <@IncomeYear>?<.>"},
                    .notes = {"A joint income group is a group of people who earn income together, for example from an "
                              "investment you own with your spouse. Each group has a worksheet of its own.",
                              "If you click <T1>No<.>, <@qivo> will move to the Solely earned worksheet."},
                    .onYes = GoToScreen(7805),
                    .onNo =
                        [](TKitScreen&) {
                          // Only 2774 goes: the solely earned amounts from 2776 on stay, because
                          // the flow continues with their worksheets at 7808. No on the later
                          // question 7807 leads to the same screen but clears nothing, as the
                          // groups entered before it still count.
                          ClearFields({2774}, true);
                          SetScreen7808();
                        },
                });

// ---- 7807: another joint income group? ------------------------------------------------------------------

QIVO_KIT_SCREEN(TYesNoScreen, TQSuperCoContribution_08,
                {
                    .caption = ItemScreenCaption("A3"),
                    .help = 1491,
                    .texts = {"<T1>Did you have another <C12;J1489>joint income "
                              "group<.;T1> in <@IncomeYear>?<.>"},
                    .onYes = GoToScreen(7805),
                    .onNo = GoToScreen(7808),
                    .showBack = false,
                });

// ---- 7808: the solely earned categories ----------------------------------------------------------------

QIVO_KIT_SCREEN(
    TInfoScreen, TQSuperCoContribution_09,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1496,
        .texts = {"<T1>Solely earned worksheets<.>",
                  "The next two screens ask you to separate what remains of each income and deduction amount into "
                  "these categories:",
                  "<T1>Income<.>\n"
                  "- solely earned employment or business income\n"
                  "- solely earned income that is not from employment or business",
                  "<T1>Deductions<.>\n"
                  "- deductions relating to solely earned business income\n"
                  "- deductions relating to solely earned non-business income"},
    });

// ---- 7812: the partnership worksheets follow -----------------------------------------------------------

QIVO_KIT_SCREEN(TInfoScreen, TQSuperCoContribution_13,
                {
                    .caption = ItemScreenCaption("A3"),
                    .help = 1497,
                    .texts = {"<T1>Partnership worksheets<.>", "You have answered item <T1>13<.> – Partnerships. ",
                              "Click <T1>Next<.> to complete each partnership worksheet."},
                    .showBack = false,
                });

// ---- 7815: another partnership? --------------------------------------------------------------------------

class TQSuperCoContribution_16 : public TKitScreen {
 public:
  // The second note is given a name of its own here so that Shown can find it again and switch it
  // on and off. The answers themselves are handled by onYes and onNo of the declaration.
  TQSuperCoContribution_16(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    if (TTextLbl* attention = NoteLabel(1)) {
      attention->setObjectName(QStringLiteral("AttentionDownloaded"));
      MakeAttention(attention);
    }
  }

 protected:
  void Shown() override {
    // No only once every partnership of item 13 has had its worksheet shown.
    const bool complete = SCCPartnershipWorksheetsComplete();
    // While a partnership worksheet is outstanding, No is disabled and the attention note explains
    // why, which leaves Yes and its jump to 7813. Both are set on each showing, so a return from
    // the last worksheet enables No and hides the note.
    Frame().SetNoEnabled(complete);
    if (TTextLbl* attention = Named<TTextLbl>("AttentionDownloaded")) attention->setVisible(!complete);
  }
};
// The order of the notes matters: the constructor takes the second one as the attention text. A
// note inserted before it would be boxed and hidden in its place.
QIVO_REGISTER_KIT_SCREEN(
    TQSuperCoContribution_16, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1499,
        .texts = {"<T1>Did you have a partnership which you have not already included on a partnership worksheet?<.>"},
        .notes = {"Partnerships may be shown at item <T1>13<.> – Partnerships and trusts, item <T1>19<.> – Foreign "
                  "entities and item <T1>20<.> – Foreign source income.",
                  "To continue with this item, you must complete all partnership worksheet details relating to all "
                  "partnerships shown at item <T1>13<.>. Click <T1>Yes<.>, <@qivo> will display the next partnership "
                  "worksheet for you to complete the relevant details."},
        .onYes = GoToScreen(7813),
        .onNo = GoToScreen(7816),
        .showBack = false,
    });

// ---- 7816: did any of the adjustment situations apply? ------------------------------------------------

QIVO_KIT_SCREEN(
    TYesNoScreen, TQSuperCoContribution_17,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1500,
        .texts = {"<T1>Did any of the following apply to you?<.>",
                  "- You had employment or business income that is not included in the worksheets and is not shown "
                  "at items 1, 2, 3, 4, label B at item 12, IT1, IT2, 14 or 15.\n"
                  "- You had business deductions that are not shown at item 15 or included in the worksheets.\n"
                  "- Income shown at those items is not attributable to employment in <@IncomeYear>.\n"
                  "- Personal services income or item 15 income is not related to employment or business."},
        .onYes = GoToScreen(7817),
        .onNo =
            [](TKitScreen&) {
              // Two calls, because only the first pair is put to the user. The four fields of the
              // second call are cleared whatever the answer was, so keeping 2817 and 2824 does not
              // keep them.
              ClearFields({2817, 2824}, true);
              ClearFields({2677, 2678, 2679, 2842}, false);
              SetScreen7818();
            },
    });

// ---- 7818: any other adjustments? ------------------------------------------------------------------------

// The summary of the item holds no row.
bool SummaryEmpty() {
  // The rows are loaded into a collection of its own from the field store, so the answer reflects
  // the fields as they stand at the moment of the call and leaves nothing behind.
  TSuperCoContributionSummaryCollection summary;
  summary.LoadFromFieldStore(nullptr);
  return summary.Count() == 0;
}

QIVO_KIT_SCREEN(
    TYesNoScreen, TQSuperCoContribution_19,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1501,
        .texts = {"<T1>Did you have any other adjustments?<.>",
                  "Use the Other adjustments worksheet for amounts that the earlier worksheets do not cover: an "
                  "amount to include in your total income, in your eligible income or in your business "
                  "deductions."},
        .onYes = GoToScreen(7819),
        .onNo =
            [](TKitScreen&) {
              // The same pattern as No on 7816, with the fields of the other adjustments put to
              // the user and the rest cleared regardless. 2761 joins the silent list here; the
              // earlier screen leaves it alone.
              ClearFields({2818, 2822, 2823}, true);
              ClearFields({2677, 2678, 2679, 2761, 2842}, false);
              // Asked after the clearing, since the summary is read from the field store: tested
              // earlier, it could still count rows that the calls above remove. Without a row
              // there is nothing to show and the flow goes to 7201; otherwise the summary at 7820
              // comes next.
              if (SummaryEmpty())
                SetScreen7201();
              else
                SetScreen7820();
            },
    });

// ---- 7821: the item does not apply -----------------------------------------------------------------------

QIVO_KIT_SCREEN(TInfoScreen, TQSuperCoContribution_22,
                {
                    .caption = ItemScreenCaption("A3"),
                    .help = 423,
                    .texts = {"This item does not apply to you as your taxable income is "
                              "equal to or greater than <@SCC_IncomeTestThreshold> or you "
                              "were 71 years old or older on <@EndTaxYear_Long>."},
                    .onNext = GoToScreen(7201),
                });

}  // namespace
