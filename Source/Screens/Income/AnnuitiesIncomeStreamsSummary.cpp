// Item 7, screen 1008: the income streams (kind 1675, source "SIS") and annuities (kind 1680,
// source "INB") entered, one row a worksheet. The table only shows them; Next goes on to item 8.

#include "CalcFields.h"
#include "Money.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "ScreenNavigationConfig.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace {

// Builds the read-only table of item 7 afresh from the stored worksheets each time the screen is
// shown. Streams and Annuities copy the worksheet fields of their own kind into plain structs, and
// Shown flattens both lists into a single run of cells, streams first. The grid has no row
// objects: a cell's place in that run alone decides its row and column, so the structs, the cell
// order in Shown and the column list in the registration must change together.
struct TSuperData {
  QString payersName, incomeSource;
  double taxedElement, untaxedElement, lumpSumTaxedElement, lumpSumUntaxedElement, taxWithheld;
};
// An annuity has one income figure where a stream has four, so its table row is filled out with
// empty cells.
struct TAnnuityData {
  QString payersName, incomeSource;
  double assessableAmount, taxWithheld;
};

QString Plain(double amount) { return FloatText(amount); }
// Tax withheld is formatted with a mask of two decimal places, while the income columns go through
// FloatText.
QString Withheld(double amount) { return FormatFloat(QStringLiteral("#.00"), amount); }

class TQ06_08 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    QStringList cells;
    for (const TSuperData& s : Streams())
      cells << s.payersName << s.incomeSource << Plain(s.taxedElement) << Plain(s.untaxedElement)
            << Plain(s.lumpSumTaxedElement) << Plain(s.lumpSumUntaxedElement) << Withheld(s.taxWithheld);
    // Each annuity must also give seven cells. The assessable amount lands in the fourth column,
    // the untaxed element, and the empty strings hold the other three income columns open;
    // dropping one would shift every later cell to the left.
    for (const TAnnuityData& a : Annuities())
      cells << a.payersName << a.incomeSource << QString() << Plain(a.assessableAmount) << QString() << QString()
            << Withheld(a.taxWithheld);
    // One row a worksheet below the heading row.
    Table()->SetRowCount(1 + static_cast<int>(cells.size()) / Table()->ColCount());
    Table()->LoadFromStrings(&cells);
  }

 private:
  // The braces fill TSuperData by position, so the field numbers follow the order of its members,
  // not numeric order: 712, the tax withheld, comes last. Two swapped amounts would still compile.
  static std::vector<TSuperData> Streams() {
    std::vector<TSuperData> out;
    for (int i = 0; i < GetWorksheetCount(1675); ++i)
      out.push_back({GetWorksheetFieldStr(1675, i, 710), QStringLiteral("SIS"), GetWorksheetFieldVal(1675, i, 713),
                     GetWorksheetFieldVal(1675, i, 714), GetWorksheetFieldVal(1675, i, 717),
                     GetWorksheetFieldVal(1675, i, 718), GetWorksheetFieldVal(1675, i, 712)});
    return out;
  }
  // Field numbers have their meaning per worksheet kind: 714 is the assessable amount here but the
  // untaxed element in kind 1675. With no worksheets the list is empty and adds no rows.
  static std::vector<TAnnuityData> Annuities() {
    std::vector<TAnnuityData> out;
    for (int i = 0; i < GetWorksheetCount(1680); ++i)
      out.push_back({GetWorksheetFieldStr(1680, i, 710), QStringLiteral("INB"), GetWorksheetFieldVal(1680, i, 714),
                     GetWorksheetFieldVal(1680, i, 715)});
    return out;
  }
};

}  // namespace

// The seven columns and seven widths match the seven cells that Shown writes for a worksheet. The
// row count of 2 is only a starting size, since Shown sets its own: three worksheets give 21
// cells, and 1 + 21 / 7 makes 4 rows.
QIVO_REGISTER_KIT_SCREEN(
    TQ06_08, TKitKind::Table,
    {
        .caption = ItemScreenCaption("7"),
        .help = 9143,
        .texts = {"<T1>These are the superannuation income streams and annuities you have entered.<T0>",
                  "To change one, go back to its worksheet."},
        .table = TKitTable{.field = 0,
                           .columns = {"Payer's name|0|0|76|0|F|F|0|||||-1|0|F|T|F|",
                                       "Income source|0|0|30|0|F|F|0|||||-1|0|F|T|F|",
                                       "Taxable component Taxed element|0|1|8|0|F|F||F||||-1|0|F|T|F|",
                                       "Taxable component Untaxed element|0|1|8|0|F|F||F||||-1|0|F|T|F|",
                                       "Lump sum in arrears – taxable component Taxed element|0|1|8|0|F|F||F||||-1|0|F|"
                                       "T|F|",
                                       "Lump sum in arrears – taxable component Untaxed element|0|1|8|0|F|F||F||||-1|"
                                       "0|F|T|F|",
                                       "Tax withheld|0|1|11|0|F|F|2|F||||-1|0|F|T|F|"},
                           .widths = {158, 81, 105, 103, 115, 113, 114},
                           .rows = 2},
        .notes = {"The codes for Income source column are:\nSIS – Superannuation income stream payments\nINB – "
                  "Non-superannuation annuity payments"},
        .onNext = GoToScreen(2901),
    });
