// IT6, screen 3162: the net rental property loss, from the net foreign rent of item 20 (field
// 2608), the net Kelvandian rent of item 21 (195 less 196, 197 and 198), a partnership's net
// rental income or loss and low-value pool deductions for rental properties. The loss goes to
// field 2684.

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ReturnItems.h"

#include <QLineEdit>

namespace {

// Nets rent from two other items with a partnership share and pool deductions, and declares the
// yes/no question for the same item. Shown copies the two rents into read-only edits and calls
// Recalculate, which reads the edits and shows the total and the loss; typing in either remaining
// amount runs it again. Nothing is stored until StoreDerivedFields, which Next calls before
// marking 2733 and moving on.
enum : int { ForeignRent = 2744, KelvandianRent = 2745, Partnership = 2723, PoolDeductions = 2834 };

class TQNetRentalPropertyLoss_02 : public TKitScreen {
 public:
  TQNetRentalPropertyLoss_02(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    for (int f : {ForeignRent, KelvandianRent}) {
      EditFor(f)->setReadOnly(true);
      ShowVisitItemOnClick(EditFor(f));
    }
    EditFor(Partnership)->SetZRVDataType(atDollarNegative);
    for (const char* name : {"TotalEdit", "LossEdit"}) Named<QLineEdit>(name)->setReadOnly(true);
    // The rents are set in Shown, which recalculates itself, so just the two typed amounts need a
    // connection.
    for (int f : {Partnership, PoolDeductions})
      connect(EditFor(f), &QLineEdit::textChanged, this, [this] { Recalculate(); });
  }

 protected:
  void Shown() override {
    const double foreign = GetFieldVal(2608);
    ShowAmount(EditFor(ForeignRent), foreign, foreign != 0);
    // Worked out in money units, so the zero test below is made on units and not on a
    // floating-point remainder. Rent of 10,000 less 6,000, 3,000 and 2,500 gives -1,500, and the
    // negative amount is shown as it is.
    const TMoneyUnits units =
        ToUnits(GetFieldVal(195)) - (ToUnits(GetFieldVal(196)) + ToUnits(GetFieldVal(197)) + ToUnits(GetFieldVal(198)));
    ShowAmount(EditFor(KelvandianRent), FromUnits(units), units != TMoneyUnits());
    Recalculate();
  }

  void BackClicked() override { ForgetReviewScreen(); }
  // An empty loss edit leaves 2684 untouched; a shown 0 is stored.
  void StoreDerivedFields() override {
    if (EditFilled(Named<QLineEdit>("LossEdit"))) SetFieldVal(2684, EditAmount(Named<QLineEdit>("LossEdit")));
  }
  void NextClicked() override {
    StoreDerivedFields();
    SetFieldChecked(2733);
    SetScreenOrReturn3171();
  }

 private:
  void Recalculate() {
    // Pool deductions are left out, because they are not part of the total; they count separately
    // for the loss below.
    const bool any =
        EditFilled(EditFor(ForeignRent)) || EditFilled(EditFor(KelvandianRent)) || EditFilled(EditFor(Partnership));
    const double total =
        EditAmount(*this, ForeignRent) + EditAmount(*this, KelvandianRent) + EditAmount(*this, Partnership);
    // Rents of 500 and -500 cancel out, yet the total still appears as 0, because the edits are
    // filled.
    ShowAmount(Named<QLineEdit>("TotalEdit"), total, total != 0 || any);
    // Foreign rent 1,000, Kelvandian rent -1,500 and a share of 200 total -300; pool deductions of
    // 400 bring that to -700, shown as a loss of 700. A positive result is cut to 0.
    const double net = std::min(0.0, total - EditAmount(*this, PoolDeductions));
    ShowAmount(Named<QLineEdit>("LossEdit"), -net, any || EditFilled(EditFor(PoolDeductions)));
  }
};

}  // namespace

// TotalEdit and LossEdit have no field number, so these names are the link to the class and must
// match its strings.
QIVO_REGISTER_KIT_SCREEN(
    TQNetRentalPropertyLoss_02, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("IT6"),
        .captionWidth = 330,
        .help = 1226,
        .texts = {"<T1>Work out your net rental property loss.<T0>",
                  "Amounts shown in grey come from other items of your return; change them at their own item."},
        .controls = {Amount(ForeignRent, "Net foreign rent from item 20"),
                     Amount(KelvandianRent, "Net Kelvandian rent from item 21"),
                     Amount(Partnership, "Your share of a partnership's net rental property income or loss"),
                     Amount(0, "Total").Named("TotalEdit"),
                     Amount(PoolDeductions, "Low-value pool deductions relating to rental properties"),
                     Amount(0, "Your net rental property loss is: $").Named("LossEdit")},
    });

// IT6, screen 3161: net rental property loss (result 2684). Foreign rent (2608) and Kelvandian
// rent and its deductions (195 to 198) entered earlier belong to it.

namespace {

class TQNetRentalPropertyLoss_01 : public TIncomeTestQuestion {
 public:
  TQNetRentalPropertyLoss_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2684, 2733, SetScreenOrReturn3171}, [] {
          // Looks at the separate rent fields, not at the net, so rent and deductions that cancel
          // out still count as entered.
          return !AllFieldsEmpty({2608, 195, 196, 197, 198});
        }) {}
};

}  // namespace

// The rent fields tested above are missing from the deletion list on purpose of ownership: they
// are entered at items 20 and 21, and answering here must not clear them.
QIVO_REGISTER_KIT_SCREEN(
    TQNetRentalPropertyLoss_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("IT6"),
        .help = 1226,
        .texts = {"<T1>Did you earn rental income, claim rental deductions, or receive a partnership distribution "
                  "that included rental income or losses?<T0>"},
        .controls = {Paragraph("You have entered rental income or deductions earlier in your return. They must be "
                               "included at this item. Click Yes to review them.")
                         .Named("AttentionLbl")},
        .deletion = {2684, 2723, 2834},
    });
