// Screen 2101: capital gains worked out by hand, one row an asset or event: description, asset
// type, the indexed and discount gains or the other gain, or the loss, and whether the gain can
// be and is to be deferred. The choice table reads the rows and fills their hidden columns. Next
// goes to the choice table.

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "FieldTests.h"
#include "ReturnItems.h"
#include "ScreenTable.h"
#include "TableLayouts.h"
#include "XGrid.h"

namespace {
using MT = TCGTManualTable;

// The section of the choice table an asset type belongs to; blank without a type.
QString ManualGrouping(const QString& type) {
  // Codes are compared after trimming but with their case kept, so "ua" is not "UA". The active
  // and non-active codes of one kind of asset share a section: UA and UN both give "Fixed trust".
  // A type without a branch here, such as FA, FN or TN of the pick list, ends in "Not Allocated",
  // while a blank type gives a null text so that an unfinished row shows no section.
  const QString t = type.trimmed();
  if (t.isEmpty()) return QString();
  if (t == QLatin1String("UA") || t == QLatin1String("UN")) return QStringLiteral("Fixed trust");
  if (t == QLatin1String("SA") || t == QLatin1String("SN")) return QStringLiteral("Shares");
  if (t == QLatin1String("RA") || t == QLatin1String("RN")) return QStringLiteral("Real estate");
  if (t == QLatin1String("G")) return QStringLiteral("Intellectual");
  if (t == QLatin1String("A") || t == QLatin1String("P")) return QStringLiteral("Personal use");
  if (t == QLatin1String("OA") || t == QLatin1String("ON")) return QStringLiteral("Other assets");
  return QStringLiteral("Not Allocated");
}

class TQCGT02_05 : public TKitScreen {
 public:
  TQCGT02_05(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    Table()->SetRowsFitText(true);  // a long description wraps onto lines of its own
    // The handler receives acol and arow by reference and steers the cursor through them. The
    // lambda captures this, so it may run only while the screen exists.
    Table()->OnExitCell = [this](TXGrid* grid, int col, int row, int& acol, int& arow) {
      return XGrid1ExitCell(grid, col, row, acol, arow);
    };
  }

 protected:
  void Shown() override {
    Frame().SetNavigatorVisible(true);
    MarkCGTEventEntered(CGTEventName(ceManualCalculations));
  }
  void NextClicked() override { SetScreen2103(); }

  // The grouping of each row follows its type.
  void TableCellEntered(int col, int row) override {
    // The type is noted before the early return below, because XGrid1ExitCell needs the old value
    // to put back when it refuses a change to P.
    if (col == MT::AssetType) FRememberedType = Table()->Cells(MT::AssetType, row);
    // Nothing is derived while the cursor is at or before the description column, or while the row
    // has no description yet.
    if (col <= MT::Description || Cell(MT::Description, row).trimmed().isEmpty()) return;
    Table()->SetCells(MT::Grouping, row, ManualGrouping(Cell(MT::AssetType, row)));
    // An answer in WantDefer has a meaning only beside a "Yes" in CanDefer. When CanDefer is
    // changed from Yes to No, the old answer is still in the row and is removed here as soon as
    // the next cell is entered.
    if (Cell(MT::CanDefer, row) != QLatin1String("Yes") && !Cell(MT::WantDefer, row).isEmpty())
      Table()->SetCells(MT::WantDefer, row, QString());
  }

  // Whatever route leaves the screen, every described row carries its grouping.
  void StoreDerivedFields() override {
    // Data rows count from 1. This repeats the work of TableCellEntered for a type that was
    // changed without another cell being entered afterwards. Rows without a description keep
    // whatever grouping they hold.
    TXGrid* g = Table();
    for (int r = 1; r < g->RowCount(); ++r)
      if (!Cell(MT::Description, r).trimmed().isEmpty())
        g->SetCells(MT::Grouping, r, ManualGrouping(Cell(MT::AssetType, r)));
    // The groupings are written to the grid before this call; in the other order the rows would be
    // saved as they stood before the fill.
    Frame().SaveScreenFields();
    TKitScreen::StoreDerivedFields();
  }

  // Walks the rows from the top and stops at the first one that breaks a rule, with the cursor
  // moved there by RefuseAt. The base class check runs only after the rows have passed.
  bool CheckValid() override {
    TXGrid* g = Table();
    int last = 0;  // the last row that holds anything
    // Unused rows after the last filled one are not visited, but a blank row between two filled
    // ones is.
    for (const TTableRow& row : g->View())
      if (!row.IsBlank()) last = row.Number();
    for (int r = 1; r <= last; ++r) {
      // Amount gives -1 for an absent value, so "entered" is tested below as >= 0 and a typed 0
      // counts as present. A gain of 100 with a loss of 0 is therefore refused as having both.
      const double indexed = Amount(MT::IndexedGain, r), discount = Amount(MT::DiscountGain, r);
      const double other = Amount(MT::OtherGain, r), loss = Amount(MT::Loss, r);
      const QString type = Cell(MT::AssetType, r).trimmed();
      const bool described = !Cell(MT::Description, r).trimmed().isEmpty();
      const bool anyGain = indexed >= 0 || discount >= 0 || other >= 0;
      if (described) {
        if (type.isEmpty())
          return RefuseAt("You must select the asset type for each CGT asset/event.", MT::AssetType, r);
        // The two gains are compared only when both are entered: 500 indexed with 400 discount is
        // refused, 500 with 500 passes, and 500 indexed alone passes this test.
        if (indexed >= 0 && discount >= 0 && indexed > discount)
          return RefuseAt("The discount amount must be greater than or equal to the indexed amount.", MT::Description,
                          r);
        if ((indexed >= 0 || discount >= 0) && other >= 0)
          return RefuseAt(
              "Check gains entered. 'Other gain' cannot be present if a discount gain or indexed gain has "
              "been entered.",
              MT::IndexedGain, r);
        if (anyGain && loss >= 0)
          return RefuseAt(
              "Check loss entered. A loss cannot be present if a discount, indexed or other gain has been "
              "entered.",
              MT::Loss, r);
        // This tests for more than 0, not for presence, so a typed loss of 0 is accepted for type
        // P.
        if (type == QLatin1String("P") && loss > 0)
          return RefuseAt("A loss cannot be recorded against an asset of type 'P'.", MT::Description, r);
      } else {
        // An amount, type or answer without a description is refused, not dropped, so that the
        // user does not lose an entry unawares.
        for (int c :
             {MT::AssetType, MT::IndexedGain, MT::DiscountGain, MT::OtherGain, MT::Loss, MT::CanDefer, MT::WantDefer})
          if (!Cell(c, r).trimmed().isEmpty())
            return RefuseAt("Each row of data must have an asset description present.", MT::Description, r);
        // The row holds nothing the user entered, so its cells are all emptied. A grouping or
        // another derived value left from an earlier entry would otherwise stay behind in an empty
        // row. The gain rules below do not apply to it.
        for (int c = 0; c < MT::ColumnCount; ++c) g->SetCells(c, r, QString());
        continue;
      }
      // A deferral answer is demanded of gains, not of losses: a loss of 300 with both deferral
      // columns blank passes the three tests from here on, while a gain of 300 with them blank is
      // refused by the last one.
      if (Cell(MT::CanDefer, r) == QLatin1String("Yes") && Cell(MT::WantDefer, r).trimmed().isEmpty())
        return RefuseAt("You must state whether you wish to defer this gain to a later year.", MT::WantDefer, r);
      if (!anyGain && loss < 0) return RefuseAt("You must enter a gain or a loss for each asset.", MT::IndexedGain, r);
      if (anyGain && Cell(MT::CanDefer, r).trimmed().isEmpty())
        return RefuseAt("You must advise if the gain from this event can be deferred.", MT::Description, r);
    }
    return TKitScreen::CheckValid();
  }

 private:
  QString Cell(int col, int row) const { return Table()->Cells(col, row); }
  // An amount of the check: a blank or a text that is no number reads -1 (not present).
  double Amount(int col, int row) const { return SafeStrToFloat(Cell(col, row).trimmed(), -1); }
  // The leaving rules' reading: 0 when blank or no number.
  double Value(int col, int row) const { return SafeStrToFloat(Cell(col, row).trimmed(), 0); }

  // Moves to the cell before showing the message, so the user finds the cursor at the entry to
  // correct. It returns false so that CheckValid can hand the result straight on.
  bool RefuseAt(const char* message, int col, int row) {
    Table()->MoveTo(col, row);
    Table()->setFocus();
    ShowInformation(QString::fromUtf8(message));
    return false;
  }

  // The result is true on every path; a refusal shows in acol and arow, which the error lambda
  // sets. The rules run in order and the first that applies ends the call, so one exit gives at
  // most one message. Amounts come from Value, where a blank reads 0, unlike the -1 of CheckValid.
  bool XGrid1ExitCell(TXGrid* g, int col, int row, int& acol, int& arow) {
    const double indexed = Value(MT::IndexedGain, row), discount = Value(MT::DiscountGain, row);
    const double other = Value(MT::OtherGain, row), loss = Value(MT::Loss, row);
    const QString canDefer = Cell(MT::CanDefer, row), wantDefer = Cell(MT::WantDefer, row);
    const QString type = Cell(MT::AssetType, row).trimmed();
    // A negative toCol keeps the cursor in the column being left, any other value names the column
    // to go to. The row is set back as well, so a move to another row is also cancelled. The texts
    // are read as UTF-8 because one of them has curly quotes.
    const auto error = [&](const char* message, int toCol) {
      MessageDlg(QString::fromUtf8(message), mtError, mbOK);
      g->setFocus();
      acol = toCol < 0 ? col : toCol;
      arow = row;
      return true;
    };
    // A blank discount reads 0 here, so 500 indexed with no discount is refused on leaving the
    // discount column or a later one. Equal amounts pass.
    if (col >= MT::DiscountGain && (indexed != 0 || discount != 0) && discount < indexed)
      return error("The discount amount must be greater than or equal to the indexed amount.", MT::IndexedGain);
    // The loss is removed before the message, so the same rule does not fire again on the next
    // exit.
    if (col >= MT::OtherGain && type == QLatin1String("P") && loss > 0) {
      g->SetCells(MT::Loss, row, QString());
      return error("You cannot have a loss if asset type is 'P'.", -1);
    }
    if (col == MT::WantDefer && !wantDefer.isEmpty() && canDefer != QLatin1String("Yes")) {
      g->SetCells(MT::WantDefer, row, QString());
      return error("You cannot enter a value into this column as the gain cannot be deferred.", -1);
    }
    // Covers a row with a loss or with no amount at all: with the three gains at 0 there is
    // nothing to defer, and both answers are removed together.
    if (((col == MT::CanDefer && !canDefer.isEmpty()) || (col == MT::WantDefer && !wantDefer.isEmpty())) &&
        indexed == 0 && discount == 0 && other == 0) {
      g->SetCells(MT::CanDefer, row, QString());
      g->SetCells(MT::WantDefer, row, QString());
      return error(
          "You cannot enter a value into this column as a capital gain does not exist for an Indexed gain, "
          "Discount gain or Other gain.",
          -1);
    }
    // The reverse order of entry to the loss rule above: the loss was there first and the type was
    // then changed to P. Here the loss stays and the type goes back to the remembered one.
    if (col == MT::AssetType && loss > 0 && type == QLatin1String("P")) {
      g->SetCells(MT::AssetType, row, FRememberedType);
      return error("The asset type cannot be set to ‘P’ if a loss is entered.", -1);
    }
    // Tested on leaving either column, since the type or the amount may be the one entered last.
    if ((col == MT::AssetType || col == MT::IndexedGain) && indexed > 0 && type == QLatin1String("TN")) {
      g->SetCells(MT::IndexedGain, row, QString());
      return error("Gains arising from TOFA cannot be indexed.", MT::Grouping);
    }
    if (col == MT::CanDefer && type == QLatin1String("TN") && canDefer == QLatin1String("Yes")) {
      g->SetCells(MT::CanDefer, row, QString());
      return error("Gains arising from TOFA cannot be deferred.", MT::Grouping);
    }
    // CanDefer is "Yes" whenever this point is reached with an answer in WantDefer, as the earlier
    // rule has already returned for any other value.
    if (col == MT::WantDefer && type == QLatin1String("TN") && wantDefer == QLatin1String("Yes")) {
      g->SetCells(MT::WantDefer, row, QString());
      return error("Gains arising from TOFA cannot be deferred.", MT::Grouping);
    }
    return true;
  }

  // The asset type as it stood when the cursor last entered an AssetType cell. There is one value
  // for the whole table, so it belongs to the row entered last in that column.
  QString FRememberedType;
};

}  // namespace

// The rules above compare the bare codes that begin the entries of the asset type list, such as
// "P" or "TN". A type added to the list also needs a branch in ManualGrouping, or its rows are
// grouped as "Not Allocated". Columns, widths and the MT column numbers go by position, so a
// column inserted here shifts the other two; the derived columns have width 0.
QIVO_REGISTER_KIT_SCREEN(
    TQCGT02_05, TKitKind::Table,
    {
        .caption = ItemScreenCaption("18"),
        .help = 346,
        .texts = {"<T1>Manual calculation table<.>",
                  "Enter each CGT asset or CGT event whose capital gain or capital loss you have worked out "
                  "yourself. Enter the indexed and discount gains, or the other gain, or the capital loss."},
        .table =
            TKitTable{
                .field = 1201,
                .columns =
                    {"Section / Grouping|2|0|30|0|T|F|0|||||-1|0|F|F|F|",
                     "Asset description|2|0|50|0|F|F|0|||||-1|0|F|F|F|",
                     "Asset\rtype|2|0|2|0|F|T|0||||14|1|14|UA  – Active asset – Units in a unit trust|UN  – "
                     "Non-active asset – Units in a unit trust|SA  – Active asset – Shares|SN  – Non-active asset – "
                     "Shares|RA  – Active asset – Real estate|RN  – Non-active asset – Real estate|G    – Goodwill on "
                     "sale of business|A    – Collectables|P    – Personal-use assets|OA  – Active asset – Other asset "
                     "or CGT event|ON  – Non-active asset – Other asset or CGT event|FA  – Active asset – Forestry "
                     "managed investment scheme interest|FN  – Non-active asset – Forestry managed investment scheme "
                     "interest|TN – Non-active asset – TOFA hedging financial arrangement|F|F|F|",
                     "Indexed\rgain\r(I)|2|1|10|0|F|F||F||||-1|0|F|F|F|",
                     "Discount\rgain\r(D)|2|1|10|0|F|F||F||||-1|0|F|F|F|",
                     "Choice\rReq'd|2|0|3|0|T|F|0|||||-1|0|F|F|F|",
                     "Method\rchoice\r(I or D)|2|0|30|0|T|F|0|||||-1|0|F|F|F|",
                     "Other\rgain|2|1|10|0|F|F||F||||-1|0|F|F|F|",
                     "Loss|2|1|10|0|F|F||F||||-1|0|F|F|F|",
                     "Can the\rgain be\rdeferred?|2|0|3|0|F|T|0||||2|1|2|No|Yes|F|F|F|",
                     "Do you want\rto defer\rthis gain?|2|0|3|0|F|T|0||||2|1|2|No|Yes|F|F|F|",
                     "Do you\rwant to\rdefer?|2|0|3|0|T|F|0|||||-1|0|F|F|F|",
                     "Collect\r-able\rloss applied|2|1|8|0|T|F||F||||-1|0|F|F|F|",
                     "Prior year\rcollect\r-able loss applied|2|1|10|0|T|F||F||||-1|0|F|F|F|",
                     "Other\rloss applied|2|1|10|0|T|F||F||||-1|0|F|F|F|",
                     "Transferred\r in loss\rapplied\r(Coy only)|2|1|10|0|T|F||F||||-1|0|F|F|",
                     "Net gain|2|1|10|0|T|F|2|F||||-1|0|F|F|F|",
                     "W/sheet number|2|1|3|0|T|F||F||||-1|0|T|F|F|",
                     "W/sheet count|2|1|2|0|T|F||F||||-1|0|T|F|F|",
                     "Part A or B|2|0|1|0|T|F|0|||||-1|0|F|F|F|",
                     "Index factor|2|1|30|0|T|F|5|F||||-1|0|T|F|F|"},
                .widths = {0, 160, 50, 70, 70, 0, 0, 70, 70, 65, 75, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                .rows = 14,
                .titleLines = 4,
            },
    });
