// Item T9, the medical expenses table (screen 6302): one row per expense with its gross and
// refundable amounts; each row's net expense and the 20% offset on the total net expenses over
// 1,500 are worked out as the user types. Rows downloaded from the Medicare benefit tax statement
// are marked and protected; the user adds manual rows beside them.

#include "FieldStore.h"
#include "Identifiers.h"
#include "JumpSetters.h"
#include "Money.h"
#include "OffsetAmounts.h"
#include "OffsetScreens.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "XGrid.h"

using namespace Offsets;

namespace {
enum : int { kTable = 500, kOffset = 221, kStatementDownloaded = 2455, kLeftByNext = 2576 };
enum Column : int { Description, Gross, Refundable, Net, Downloaded, Source, SelectToDelete };

class TQ40_01 : public TKitScreen {
 public:
  TQ40_01(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // A return that holds a whole-dollar amount in the table's field gets an empty table.
    if (GetFieldType(kTable) == dtCurrency) {
      ClearField(kTable);
      SetFieldType(kTable, dtList);
    }
    for (TTextLbl* l : findChildren<TTextLbl*>())
      l->TagEvents().onScreenTag = [](int tag) {
        if (tag == 99990) return GroupDigits(QStringLiteral("1500"), QStringLiteral(","));
        if (tag == kOffset) return WholeMoney(GetFieldVal(kOffset, true));
        return GetFieldAsText(tag);
      };
    NoteLabel(2)->SetKind(tlkAttention);
    // The net expenses and the offset follow every key typed into the amounts.
    TXGrid* grid = Table();
    auto keyUp = grid->OnKeyUp;
    grid->OnKeyUp = [this, keyUp](TXGrid* g, int& key, Qt::KeyboardModifiers shift) {
      if (g->Col() < Net) Recompute();
      if (keyUp) keyUp(g, key, shift);
    };
    // The net column is worked out: a manual row moves on to the next row's description.
    grid->OnExitCell = [](TXGrid* g, int, int, int& acol, int& arow) {
      if (acol != Net || arow < 1 || g->Cells(Downloaded, arow) == QLatin1String("Y")) return true;
      if (arow + 1 >= g->RowCount()) g->InsertRow(g->RowCount());
      acol = Description;
      ++arow;
      return true;
    };
  }

 protected:
  void Shown() override {
    NoteLabel(2)->setVisible(FieldChecked(kStatementDownloaded));
    Recompute();
  }

  void TableCellEntered(int col, int row) override {
    Q_UNUSED(col)
    Q_UNUSED(row)
    // A row that was begun gets the manual row's marks.
    for (int r = 1; r < Table()->RowCount(); ++r)
      if (Table()->Cells(Downloaded, r).trimmed().isEmpty() &&
          (!Table()->Cells(Description, r).trimmed().isEmpty() || !Table()->Cells(Gross, r).trimmed().isEmpty()))
        NewRowDefaults(r);
  }

  // An amount cannot stand without a description.
  void TableEdited(int col, int row) override {
    if (Table()->Cells(Description, row).trimmed().isEmpty()) {
      Table()->SetCells(col, row, QString());
      Table()->SetCells(Net, row, QString());
    }
    Recompute();
  }

  void DeleteClicked() override {
    TKitScreen::DeleteClicked();
    Recompute();
  }

  void NextClicked() override {
    MarkReviewed(GetScreenName());
    MarkReviewed(QStringLiteral("TQT8_01"));
    SetFieldChecked(kLeftByNext);
    StoreDerivedFields();
    SetPositionToScreen((Frame().HasSpouse() ? FamilyOverLimit() : TaxpayerOverLimit()) ? 6407 : 6401);
  }

  // The stored table's net column and the offset, however the screen is left.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    CalcMedicalExpensesOffset();
  }

 private:
  // Each row's net expense and the offset on their total.
  void Recompute() {
    TXGrid* grid = Table();
    TMoneyUnits total = 0;
    for (int r = 1; r < grid->RowCount(); ++r) {
      const TMoneyUnits net = NumberCellUnits(grid->Cells(Gross, r)) - NumberCellUnits(grid->Cells(Refundable, r));
      if (!grid->Cells(Description, r).trimmed().isEmpty()) grid->SetCells(Net, r, FloatText(FromUnits(net)));
      total += net;
    }
    SetFieldVal(kOffset, MedicalExpensesOffsetFor(total));
    if (grid->Totals()) grid->Totals()->update();
    for (TTextLbl* l : findChildren<TTextLbl*>()) l->Refresh();
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQ40_01, TKitKind::PrefilledTable,
    {.caption = ItemScreenCaption("T9"),
     .help = 47,
     .texts = {"You are entitled to a tax offset of 20% (that is, 20 cents in the dollar) of your net medical "
               "expenses over $<V99990>. There is no upper limit on the amount you can claim.",
               "You can include expenses of an illness or operation paid to legally qualified doctors, nurses or "
               "chemists and public or private hospitals. Some cosmetic operations are excluded.",
               "Show the description and amount of the <C12;J617>medical expenses which qualify<.> into the table "
               "below."},
     .table = TKitTable{.field = kTable,
                        .columns = {"Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                    "Gross\ramount|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|T|",
                                    "Refundable\ramount|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|",
                                    "Net medical\rexpense|2|1|8|0|T|F||F|0|99999999||-1|0|F|F|F|",
                                    "Down-\rloaded|2|0|8|0|T|F|0|||||-1|0|F|F|F|",
                                    "Source|2|0|8|0|F|F|0|||||-1|0|F|T|T|",
                                    "Select to\r  delete|2|0|8|0|F|T|0|||||3|0|F|F|F|"},
                        .widths = {230, 80, 85, 85, 55, 95, 60},
                        .rows = 7,
                        .titleLines = 2,
                        .totals = true,
                        .selectColumn = SelectToDelete,
                        .keyColumn = Description,
                        .flagColumn = Downloaded,
                        .sourceColumn = Source,
                        .manualRowLastColumn = Refundable,
                        .alwaysArmed = true},
     .notes = {"<AL;X100><T1><@QivoCapitalized><.><.><T1> has worked out your tax offset to be:<.>\n<Y0><Al;X370><T1>"
               "<V221><.>",
               "This screen contains a table and you will need to use keyboard shortcuts for navigation. Use the F9 "
               "Key to read a list of keyboard shortcuts.",
               "Your medical expenses were downloaded from your Medicare benefit tax statement. To view and print "
               "the statement, click <T1>Next<.>, then <T1>Printing<.> in the Navigator, and then <T1>Medicare net "
               "medical expenses<.>. If you have questions about the statement, contact Medicare "
               "Kelvandia."}});
