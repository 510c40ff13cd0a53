// Item 17, net farm management deposits or withdrawals (page 19): the question, the table of
// deposits and withdrawals, and the notice for a return without primary production income.

#include "BusinessScreens.h"
#include "CalcFields.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "XGrid.h"

namespace {

// Both answers of the question hand this list to DeleteItemData. It holds the deposit total
// (2276), the withdrawal total (2054) and the net (167) that TQ12_02 stores, so a further derived
// field of the item belongs here too, or it would outlive a No.
const std::vector<int> kItemFields{167, 433, 2054, 2276};

void NextItem() { MoveToNextPage(); }

// 1901: the question; for a screen reader the question is the one stop of the screen.
class TQ12_01 : public TKitScreen {
 public:
  // Outside VisionImpairedMode the automatic tab order stays. Within it, that order is switched
  // off and the question label is given tab focus, because a label takes no keyboard focus by
  // default and the Tab key would pass it by.
  TQ12_01(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    if (!VisionImpairedMode) return;
    SetAutoTabOrder(false);
    TextLabel(0)->setFocusPolicy(Qt::TabFocus);
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ12_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("17"),
        .help = 247,
        .texts = {"<T1>Did you deposit into, or withdraw funds from, a farm management deposits scheme account during "
                  "the income year?<T0>",
                  "<T1>This question is for primary producers only.<T0>",
                  "You can claim a deduction for a deposit only if your taxable non-primary production income was "
                  "$65,000 or less, you were not bankrupt, the deposit was held for at least 120 days and you held "
                  "no more than $400,000 in deposits. A withdrawal within 12 months of the deposit is assessable."},
        .onYes =
            [](TKitScreen&) {
              // One filled field among 163, 146 and 147 is enough to open the table at 1902. With
              // all three empty the item's data is deleted before the notice at 1903 appears, so
              // no earlier amounts stay behind it.
              if (FieldEmpty(163) && FieldEmpty(146) && FieldEmpty(147)) {
                DeleteItemData(kItemFields, false);
                SetPositionToScreen(1903);
              } else {
                SetPositionToScreen(1902);
              }
            },
        .onNo =
            [](TKitScreen& screen) {
              // The review mark depends on DeleteItemData reporting success; the move to the next
              // page follows either way.
              if (DeleteItemData(kItemFields, true)) MarkReviewed(screen.GetScreenName());
              NextItem();
            },
    });

// 1902: the deposits and withdrawals; the net amount is withdrawals less deposits (a net deposit
// is negative).
class TQ12_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  using T = TFarmDepositsTable;
  // An amount typed beside a blank description is removed at once. Writing the empty string cannot
  // loop: a repeated call for the same cell finds it empty and stops.
  void TableEdited(int col, int row) override {
    if (col != T::Description && CellBlank(Table(), T::Description, row) && !Table()->Cells(col, row).isEmpty())
      Table()->SetCells(col, row, QString());
  }
  void StoreDerivedFields() override {
    const double deposited = Table()->ColumnTotal(T::Deposited);
    const double withdrawn = Table()->ColumnTotal(T::Withdrawn);
    for (int f : {2276, 2054, 167}) SetFieldType(f, dtCurrency);
    SetFieldVal(2276, deposited);
    SetFieldVal(2054, withdrawn);
    // The net is taken from the two fields just stored, so both writes must come first. Deposits
    // of 5,000 and withdrawals of 2,000 put -3,000 in 167; 3,000 and 3,000 store ENTERED_ZERO.
    const TMoneyUnits net = FieldUnits(2054) - FieldUnits(2276);
    // Both tests are needed: totals that differ by less than the money units can express give a
    // net of 0, which must also take the ENTERED_ZERO branch.
    if (deposited != withdrawn && net != 0)
      PutUnits(167, net);
    else
      SetFieldVal(167, ENTERED_ZERO);
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    StoreDerivedFields();
    NextItem();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ12_02, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("17"),
                             .help = 740,
                             .texts = {"<T1>Enter the deductible deposits and assessable withdrawals you made during "
                                       "the income year.<T0>"},
                             .table = TKitTable{.field = TFarmDepositsTable::Layout.field,
                                                .columns = {"Description\r(Not sent to the "
                                                            "ZRV)|0|0|30|1571|F|F|0|||||-1|0|T|F|F|",
                                                            "Amount\rdeposited|1|1|10|1573|F|F|0|F||||-1|0|"
                                                            "F|F|F|",
                                                            "Amount\rwithdrawn|1|1|10|1574|F|F|0|F||||-1|0|"
                                                            "F|F|F|"},
                                                .widths = {280, 110, 110},
                                                .rows = 8,
                                                .titleLines = 2,
                                                .totals = true},
                         });

// Reached from Yes at the question when the three income fields are empty. It stores nothing, and
// Next leaves the item.
QIVO_KIT_SCREEN(TInfoScreen, TQ12_02a,
                {
                    .caption = ItemScreenCaption("17"),
                    .help = 740,
                    .texts = {"<T1>Your return shows no primary production income or loss, so this item "
                              "cannot be completed.<T0>",
                              "Enter your primary production income or loss at item 13 or item 15 first, "
                              "then come back to this item."},
                    .onNext = [](TKitScreen&) { NextItem(); },
                });

}  // namespace
