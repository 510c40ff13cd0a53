// Item A1, under 18 (screens 7001-7003): a taxpayer under 18 at 30 June 2010 whose income is
// not all taxed at normal rates gives the excepted income and its deductions; field 121 holds
// the excepted net income. The frame shows 7003 in place of 7001 for a taxpayer of 18 or older.

#include "FieldStore.h"
#include "FieldTests.h"
#include "FormatSettings.h"
#include "JumpSetters.h"
#include "MedicareScreens.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QLineEdit>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

const int kA1Fields[] = {511, 512};

// The age is cut to whole years before the comparison, so 17.9 counts as 17 and is under 18, while
// someone turning 18 on 30 June 2010 is not.
bool Under18() { return std::trunc(GetTaxpayerAgeAt(QDate(2010, 6, 30))) < 18; }

// 7001: Yes (all income taxed at normal rates) clears the excepted income, asking first, and
// goes on to A2; No asks for the excepted income.
class TQ46_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // When the user declines the deletion, the move to 7101 is still requested, but FStay makes
  // CheckValid refuse it, so the screen stays and the amounts are kept.
  void YesClicked() override {
    if (DeleteItemDataList(kA1Fields, std::size(kA1Fields), true)) {
      // Tested before the field is set, so that answering Yes a second time does not mark the
      // return as modified.
      if (!FieldChecked(969)) DataModified = true;
      SetFieldChecked(969);
      SetPositionToScreen(7101);
    } else {
      FStay = true;
      SetPositionToScreen(7101);
    }
  }
  void NoClicked() override {
    // Only the results are cleared. The amounts in 511 and 512 stay, and 7002 works out 121 from
    // them again when it is shown.
    ClearScreenFields({122, 121});
    SetFieldUnchecked(969);
    SetPositionToScreen(7002);
  }
  // Reads and resets FStay in one step, so one declined deletion blocks one move. Without the
  // reset the user could not leave the screen afterwards.
  bool CheckValid() override { return !std::exchange(FStay, false); }

 private:
  bool FStay = false;
};
QIVO_REGISTER_KIT_SCREEN(
    TQ46_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("A1"),
        .help = 685,
        .texts = {"<@QivoCapitalized> has determined that you were under 18 years old on <@EndTaxYear_Long>. You "
                  "must complete this item or you may be taxed at a higher rate than necessary.",
                  "<T1>Did any of the following apply to you on <@EndTaxYear_Long>?<.>",
                  "•  you were working full time, or had been for at least three months of the year and intended "
                  "to keep working full time\n•  you were entitled to a disability support pension, a carer "
                  "payment or a similar payment\n•  you were permanently blind\n•  you were disabled and the "
                  "disability was likely to last a long time\n•  you received a double orphan pension\n•  you "
                  "could not work full time because of a disability"},
    });

// 7003 (and 7001 for a taxpayer of 18 or older): the item does not apply.
QIVO_KIT_SCREEN(TInfoScreen, TQ46_03,
                {
                    .caption = ItemScreenCaption("A1"),
                    .help = 685,
                    .texts = {"As you were 18 years old or older at the end of the year, this "
                              "item does not apply to you."},
                    .onNext = GoToScreen(7101),
                });

// 7002: the excepted income and its deductions give the excepted net income.
class TQ46_02 : public TKitScreen {
 public:
  // Each change of either text recalculates the net income, so the amount in the second text
  // follows the typing. That text's tag passes its field number, 121, to the handler, which shows
  // whatever Calculate last stored.
  TQ46_02(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    for (int f : {511, 512}) {
      EditFor(f)->setMaxLength(8);
      connect(EditFor(f), &QLineEdit::textChanged, this, [this] { Calculate(); });
    }
    TextLabel(1)->TagEvents().onScreenTag = [](int id) { return GetFieldAsText(id); };
  }

 protected:
  void Shown() override { Calculate(); }
  bool CheckValid() override {
    // Runs even when going back, so that 121 agrees with the two edits however the screen is left.
    Calculate();
    if (Frame().MovingBack()) return true;
    const bool income = !EditFor(511)->text().trimmed().isEmpty(),
               deductions = !EditFor(512)->text().trimmed().isEmpty();
    // Tests for empty text, not for zero: a typed 0 counts as an answer. The cursor target is the
    // first field even when the deductions are the ones missing.
    if (!income || !deductions) {
      return Refuse(QStringLiteral("You must complete both data fields on this screen."), EditFor(511), mtError);
    }
    // Calculate stores either ENTERED_ZERO or a whole amount of at least 1, so a value in this
    // narrow range above zero can only be the former. The warning therefore also appears when the
    // deductions use up the income, for example 500 less 500. Cancel returns to the income field;
    // OK accepts the zero.
    if (GetFieldVal(121) > 0 && GetFieldVal(121) < 0.005 &&
        MessageDlg(QStringLiteral("You have entered '0' as your excepted income. All of your income will be taxed\rat "
                                  "the special rates applicable to minors. If this is correct, click 'OK'.\rClick "
                                  "'Cancel' to enter the correct details of your excepted income."),
                   mtWarning, mbOKCancel) == mrCancel) {
      EditFor(511)->setFocus();
      return false;
    }
    return true;
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    SetPositionToScreen(7101);
  }

 private:
  void Calculate() {
    // Cents are dropped from each amount before subtracting, which differs from cutting the
    // result: 1500.90 less 200.95 gives 1500 - 200 = 1300, not 1299. Deductions above the income
    // give 0 rather than a negative net.
    double net = std::trunc(EditFor(511)->NumValue()) - std::trunc(EditFor(512)->NumValue());
    if (net < 0) net = 0;
    // Cleared before the age test, so 121 and 122 stay empty for a taxpayer of 18 or older.
    ClearScreenFields({121, 122});
    // The net is a whole number by now, so below 1 means exactly 0. ENTERED_ZERO is stored in its
    // place so that a worked-out zero can be told from an empty field, which CheckValid depends
    // on.
    if (Under18()) SetFieldVal(121, net < 1 ? ENTERED_ZERO : net);
    TextLabel(1)->Refresh();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ46_02, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("A1"),
        .captionWidth = 330,
        .help = 685,
        .texts = {"<@QivoCapitalized> now needs to work out how much of your income will be taxed at normal rates. "
                  "Income that is taxed at normal rates is called excepted net income.",
                  "<@QivoCapitalized> has worked out your excepted net income to be <T1>$<V121><T0>."},
        .controls = {Amount(511,
                            "STEP 1: Enter your excepted income (employment income, compensation, income "
                            "from a deceased estate or from property transferred to you and the like)")
                         .Named("TaxEdit1"),
                     Amount(512, "STEP 2: Enter the deductions that relate to your excepted income").Named("TaxEdit2")},
    });

}  // namespace
