// Item 9: attributed personal services income (screens 1101 and 1102). The entity table (list
// field 102) can hold downloaded rows; its totals are fields 386 (income) and 385 (tax withheld).

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Money.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "XGrid.h"

#include <QCoreApplication>

namespace {

using P = TAttributedPSITable;

QIVO_KIT_SCREEN(TYesNoScreen, TQ08_11,
                {
                    .caption = ItemScreenCaption("9"),
                    .help = 398,
                    .texts = {"<T1>Did you receive any attributed <C12;J435>personal services "
                              "income<.;T1>?<.>",
                              "Complete this item if a company, partnership or trust that earned your "
                              "personal services income did not meet the personal services business tests "
                              "and that income was attributed to you. Sole traders answer item 14 instead."},
                    .deletion = {102, 385, 386},
                    .onNo = DeleteItemThen([](TKitScreen&) { SetScreen1301(); }),
                });

class TQ08_12 : public TKitScreen {
 public:
  TQ08_12(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    if (GetFieldType(P::Layout.field) != dtList) {
      ClearField(P::Layout.field);
      SetFieldType(P::Layout.field, dtList);
    }
    // The ABN may stay blank, so no cell has to be filled before another is typed; only the
    // information columns of a downloaded row refuse typing.
    Table()->OnKeyPress = [](TXGrid* grid, QChar& key) { PrefillGridKeyPress(grid, P::Downloaded, grid->Col(), key); };
    // Entering a cell gives the manual defaults to the rows begun by their ABN (the kit's step),
    // and also to those begun by a name or an attributed amount; a tick alone begins no row.
    Table()->OnEnterCell = [this, kitStep = Table()->OnEnterCell](TXGrid* grid, int col, int row) {
      const bool entered = kitStep(grid, col, row);
      for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->Cells(P::Downloaded, r).isEmpty() &&
            (!grid->Cells(P::PayerName, r).isEmpty() || !grid->Cells(P::Income, r).isEmpty()))
          NewRowDefaults(r);
      return entered;
    };
  }

 protected:
  // No tax withheld without an attributed amount.
  void TableEdited(int col, int row) override {
    Q_UNUSED(col)
    if (Table()->Cells(P::Income, row).trimmed().isEmpty()) Table()->SetCells(P::TaxWithheld, row, QString());
  }
  bool CheckValid() override {
    TXGrid* g = Table();
    for (const TTableRow& row : g->View()) {
      if (row.IsBlank()) continue;
      if (row.Filled(P::Income) && row.Blank(P::TaxWithheld))
        return Stop(QStringLiteral("You have entered an amount in the 'Attributed PSI' column without showing an "
                                   "amount of tax withheld.\r\nEnter the amount of tax withheld as shown on your "
                                   "payment summary. If no tax was withheld,\r\nenter '0' in the 'Tax withheld' "
                                   "column."),
                    mtWarning);
      const bool anyFilled = row.Filled(P::PayerName) || row.Filled(P::Income) || row.Filled(P::TaxWithheld);
      const bool anyBlank = row.Blank(P::PayerName) || row.Blank(P::Income) || row.Blank(P::TaxWithheld);
      if (anyFilled && anyBlank)
        return Stop(QStringLiteral("All columns (other than ABN) must be completed."), mtError);
      if (2 * row.Units(P::TaxWithheld).Units() > row.Units(P::Income).Units()) {
        const bool refused = Stop(QStringLiteral("The amount you entered at 'Tax withheld' cannot exceed 50% of the "
                                                 "amount of income shown.\r\nCheck your payment summary to ensure "
                                                 "that you have entered the correct amounts,\r\nor check the amounts "
                                                 "with the payer."),
                                  mtWarning);
        QCoreApplication::processEvents();
        return refused;
      }
    }
    if (!g->ConfirmPendingDeletes(P::SelectToDelete)) {
      g->setFocus();
      return false;
    }
    // Next drops the rows that hold no more than an ABN; a save keeps them as typed, as the
    // autosave does, so that nothing typed is lost by saving.
    if (!Frame().SavingReturn()) DeleteRowsBlankFromColumn(g, P::PayerName, P::TaxWithheld);
    return true;  // asked once: not the kit's pending-delete step again
  }
  void StoreDerivedFields() override {
    SetFieldVal(386, Table()->ColumnTotal(P::Income));
    if (GetFieldType(385) != dtCurrency) {
      ClearField(385);
      SetFieldType(385, dtCurrency);
    }
    SetFieldVal(385, Table()->ColumnTotal(P::TaxWithheld));
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    StoreDerivedFields();
    SetScreen1301();
  }

 private:
  bool Stop(const QString& text, TMsgDlgType type) { return Refuse(text, Table(), type); }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ08_12, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("9"),
        .help = 398,
        .texts = {"<T1>Enter the details of each personal services entity whose income was attributed to you.<T0>",
                  "Show the amounts from your payment summaries. If no tax was withheld, enter '0'."},
        .table =
            TKitTable{.field = P::Layout.field,
                      .columns = {"Personal\rservices entity\rABN / WPN|2|3|11|0|F|F|-1|||||-1|0|F|F|T|",
                                  "Personal services\rentity name\r(Sent to the ZRV)|2|0|40|0|F|F|0|A..Z,a..z,0..9, "
                                  ",`,\",!,@,$,%,&,(,),-,=,[,],;,:,',.,?,/,\\,#,_,{,}||||-1|0|F|F|F|",
                                  "\rAttributed\rPSI|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|T|",
                                  "\rTax withheld|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|",
                                  "Down-\rloaded|0|0|10|1535|T|F|0|||||-1|0|F|F|F|",
                                  "\rSource|2|0|2|0|F|F|-1|||||-1|0|F|F|T|", "Id|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                  "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                      .widths = {130, 285, 105, 105, 0, 100, 0, 60},
                      .rows = 6,
                      .titleLines = 3,
                      .totals = true,
                      .selectColumn = P::SelectToDelete,
                      .keyColumn = P::PayerABN,
                      .flagColumn = P::Downloaded,
                      .sourceColumn = P::Source,
                      .prefilledNotice =
                          "<s1>If you have any questions about the pre-filled data, refer to your payment summary "
                          "or contact your payer. If you have received an amended payment summary for "
                          "<@IncomeYear>, you should update the data in the table above to show the correct "
                          "details.",
                      .keyPressSteps = false,
                      .alwaysArmed = true},
    });

}  // namespace
