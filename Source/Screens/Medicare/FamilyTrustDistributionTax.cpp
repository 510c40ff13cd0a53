// Item A3, the amount on which family trust distribution tax has been paid (screens 7201 and
// 7202): field 107 := the distributions less the expenses that could have been deducted, in
// whole dollars, none when that is not above 0. The item continues to C1 at 6901.

#include "FieldStore.h"
#include "FormatSettings.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QLineEdit>
#include <cmath>

namespace {

// Asks whether such a distribution was received, then works out the amount to report. A No drops
// fields 107, 129 and 130 together and goes to 6901, so no stale total outlives its inputs. The
// entry screen takes 129 and 130 and derives 107 from them on show, on each edit, on validation
// and on Next, which also leads to 6901.
QIVO_KIT_SCREEN(TYesNoScreen, TQA5_01,
                {
                    .caption = ItemScreenCaption("A4"),
                    .help = 633,
                    .texts = {"<T1>In <@IncomeYear> did a trust, company or partnership "
                              "distribute anything to you on which <C12;J913>family trust "
                              "distribution tax<.;T1> has been paid? <T0>"},
                    .deletion = {107, 129, 130},
                    .onNo = DeleteItemThen(GoToScreen(6901)),
                });

class TQA5_02 : public TKitScreen {
 public:
  TQA5_02(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    for (int f : {129, 130}) {
      EditFor(f)->setMaxLength(8);
      connect(EditFor(f), &QLineEdit::textChanged, this, [this] { Calculate(); });
    }
    // The handler ignores its tag argument because the label's text holds just one value tag,
    // V107.
    TextLabel(0)->TagEvents().onScreenTag = [](int) { return FormatMoney(GetFieldVal(107, true), 0); };
  }

 protected:
  void Shown() override { Calculate(); }
  // Never blocks the user; it only brings field 107 up to date.
  bool CheckValid() override {
    Calculate();
    return true;
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    Calculate();
    SetPositionToScreen(6901);
  }

 private:
  void Calculate() {
    // Cents are cut from each input before subtracting: 1000.90 less 200.95 gives 1000 - 200 =
    // 800, whereas truncating the difference would give 799.
    const double amount = std::trunc(EditFor(129)->NumValue()) - std::trunc(EditFor(130)->NumValue());
    // Expenses above the distributions store 0, not a negative: 200 less 500 gives 0. The label
    // reads field 107, so refresh it only after this write.
    SetFieldVal(107, amount > 0 ? amount : 0);
    TextLabel(0)->Refresh();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQA5_02, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("A4"),
                             .captionWidth = 330,
                             .help = 910,
                             .texts = {"<X35>Amount on which family trust distribution tax has been paid: <T1;V107>"},
                             .controls = {Amount(129,
                                                 "Distributions on which family trust distribution tax has "
                                                 "been paid")
                                              .Named("TaxEdit1"),
                                          Amount(130,
                                                 "Expenses you could have deducted against these "
                                                 "distributions")
                                              .Named("TaxEdit2")},
                         });

}  // namespace
