// IT5, screen 3152: the net financial investment loss worked out from income and deductions of
// financial investments. Dividends (items 11), forestry scheme income and deductions are shown
// as entered at their own items. Totals: income 2758, deductions 2759; the loss goes to 2683.

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"
#include "ReturnItems.h"

#include <QLineEdit>

namespace {

// Works out one loss from twelve amount edits, and declares the yes/no question for the same item.
// When the entry screen is shown, amounts from other items are copied into read-only edits;
// Recalculate then adds up what the edits hold, writes the two totals to their fields and shows
// the loss. Typing in an editable amount runs Recalculate again. The loss itself reaches field
// 2683 through StoreDerivedFields, which Next calls before it marks 2732 and moves on. Apart from
// the two totals, the enumerators also serve as the keys by which EditFor finds an edit.
enum : int {
  Unfranked = 2738,
  Franked = 2739,
  FrankingCredit = 2740,
  SchemeIncome = 2717,
  ForeignDividends = 2718,
  ForestryIncome = 2741,
  OtherIncome = 2767,
  DividendDeductions = 2719,
  SchemeDeductions = 2720,
  ForestryDeductions = 2742,
  OtherDeductions = 2721,
  Partnership = 2722,
  IncomeTotal = 2758,
  DeductionsTotal = 2759
};

// The read-only edits and the field whose amount each shows.
constexpr std::pair<int, int> kShown[] = {
    {Unfranked, 75}, {Franked, 76}, {FrankingCredit, 77}, {ForestryIncome, 2465}, {ForestryDeductions, 2428}};

class TQNetFinancialInvestmentLoss_02 : public TKitScreen {
 public:
  TQNetFinancialInvestmentLoss_02(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    for (auto [edit, field] : kShown) {
      EditFor(edit)->setReadOnly(true);
      ShowVisitItemOnClick(EditFor(edit));
    }
    // These three are looked up by name because they are declared with field number 0. Read-only
    // stops typing, while the code can still set their text.
    for (const char* name : {"IncomeTotalEdit", "DeductionsTotalEdit", "LossEdit"})
      Named<QLineEdit>(name)->setReadOnly(true);
    // A partnership share may be a loss, entered as a negative amount, so this edit gets the type
    // for negative dollars.
    EditFor(Partnership)->SetZRVDataType(atDollarNegative);
    // The seven amounts typed here are watched. The copied ones change in Shown, which
    // recalculates by itself, and the totals are left out so that Recalculate does not set itself
    // off.
    for (int f : {SchemeIncome, ForeignDividends, OtherIncome, DividendDeductions, SchemeDeductions, OtherDeductions,
                  Partnership})
      connect(EditFor(f), &QLineEdit::textChanged, this, [this] { Recalculate(); });
  }

 protected:
  void Shown() override {
    for (auto [edit, field] : kShown) {
      const double amount = GetFieldVal(field, true);
      ShowAmount(EditFor(edit), amount, amount != 0);
    }
    // Needed even when nothing is typed: the amounts copied above are not connected to
    // Recalculate, so without this call the totals could miss them.
    Recalculate();
  }

  void BackClicked() override { ForgetReviewScreen(); }
  // A loss of 0 that is shown gets stored as 0, but an empty loss edit writes nothing, so "no
  // loss" stays apart from "nothing entered".
  void StoreDerivedFields() override {
    if (EditFilled(Named<QLineEdit>("LossEdit"))) SetFieldVal(2683, EditAmount(Named<QLineEdit>("LossEdit")));
  }
  void NextClicked() override {
    StoreDerivedFields();
    // The question class below hands the same number to its base, so change the two together.
    SetFieldChecked(2732);
    SetScreenOrReturn3161();
  }

 private:
  double Sum(std::initializer_list<int> fields) const {
    double sum = 0;
    for (int f : fields) sum += EditAmount(*this, f);
    return sum;
  }
  // Tells a typed 0 from an edit left empty, which Sum cannot do, as both add nothing.
  bool AnyFilled(std::initializer_list<int> fields) const {
    for (int f : fields)
      if (EditFilled(EditFor(f))) return true;
    return false;
  }

  void Recalculate() {
    const double income =
        Sum({Unfranked, Franked, FrankingCredit, SchemeIncome, ForeignDividends, ForestryIncome, OtherIncome});
    // Stored on every recalculation, not just on Next, so the total fields follow the edits while
    // the user types.
    SetFieldVal(IncomeTotal, income);
    ShowAmount(Named<QLineEdit>("IncomeTotalEdit"), income,
               income != 0 || AnyFilled({SchemeIncome, ForeignDividends, OtherIncome}));
    const double deductions = Sum({DividendDeductions, SchemeDeductions, ForestryDeductions, OtherDeductions});
    SetFieldVal(DeductionsTotal, deductions);
    ShowAmount(Named<QLineEdit>("DeductionsTotalEdit"), deductions,
               deductions != 0 || AnyFilled({DividendDeductions, SchemeDeductions, OtherDeductions}));
    // The partnership share counts here but in neither total. Income 500, deductions 800 and a
    // share of -100 give -400, shown below as a loss of 400; with a share of 500 the sum is 200,
    // which min cuts to 0, so a net gain is never shown as a loss.
    const double net = std::min(0.0, income - deductions + EditAmount(*this, Partnership));
    ShowAmount(
        Named<QLineEdit>("LossEdit"), -net,
        AnyFilled({Unfranked, Franked, FrankingCredit, SchemeIncome, ForeignDividends, ForestryIncome, OtherIncome,
                   DividendDeductions, SchemeDeductions, ForestryDeductions, OtherDeductions, Partnership}));
  }
};

}  // namespace

// The names given to the three amounts without a field must match the strings the class passes to
// Named, and the enumerators must be those it passes to EditFor.
QIVO_REGISTER_KIT_SCREEN(
    TQNetFinancialInvestmentLoss_02, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("IT5"),
        .captionWidth = 330,
        .help = 1225,
        .texts = {"<T1>Work out your net financial investment loss.<T0>",
                  "Amounts shown in grey come from other items of your return; change them at their own item."},
        .controls = {Paragraph("<T1>Income from financial investments<T0>"),
                     Amount(Unfranked, "Dividends from Kelvandian shares – unfranked amount"),
                     Amount(Franked, "Dividends from Kelvandian shares – franked amount"),
                     Amount(FrankingCredit, "Dividends from Kelvandian shares – franking credit"),
                     Amount(SchemeIncome, "Managed investment scheme income"),
                     Amount(ForeignDividends, "Dividend income from foreign companies"),
                     Amount(ForestryIncome, "Forestry managed investment scheme income"),
                     Amount(OtherIncome, "Any other income from a financial investment"),
                     Amount(0, "Total income").Named("IncomeTotalEdit"),
                     Paragraph("<T1>Deductions for financial investments<T0>"),
                     Amount(DividendDeductions, "Dividend deductions from Kelvandian shares"),
                     Amount(SchemeDeductions, "Managed investment scheme deductions"),
                     Amount(ForestryDeductions, "Forestry managed investment scheme deductions"),
                     Amount(OtherDeductions, "Deductions attributable to financial investments"),
                     Amount(0, "Total deductions").Named("DeductionsTotalEdit"),
                     Amount(Partnership, "Your share of a partnership's net financial investment income or loss"),
                     Amount(0, "Your net financial investment loss is: $").Named("LossEdit")},
    });

// IT5, screen 3151: net financial investment loss (result 2683). Dividends (75, 76) and forestry
// scheme income or deductions (2465, 2428) entered earlier belong to it.

namespace {

class TQNetFinancialInvestmentLoss_01 : public TIncomeTestQuestion {
 public:
  TQNetFinancialInvestmentLoss_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2683, 2732, SetScreenOrReturn3161}, [] {
          // True as soon as one of the four fields is not empty, that is, when another item
          // already holds something that belongs here.
          return !AllFieldsEmpty({75, 76, 2465, 2428});
        }) {}
};

}  // namespace

// The deletion list leaves out 75, 76, 2465 and 2428: they belong to other items, and this
// question must not clear them.
QIVO_REGISTER_KIT_SCREEN(
    TQNetFinancialInvestmentLoss_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("IT5"),
        .help = 1225,
        .texts = {"<T1>Did you receive income from, or claim deductions for, shares, managed investment schemes, "
                  "rights or options, or similar financial investments, including a partnership distribution of "
                  "such income or an interest in a trust?<T0>"},
        .controls = {Paragraph("You have entered dividends or forestry managed investment scheme amounts earlier in "
                               "your return. They must be included at this item. Click Yes to review them.")
                         .Named("AttentionLbl")},
        .deletion = {2683, 2717, 2718, 2719, 2720, 2721, 2722, 2738, 2739, 2740, 2741, 2742},
    });
