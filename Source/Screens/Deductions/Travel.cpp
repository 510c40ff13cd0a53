// Item D2: work-related travel expenses (page 37): the question and the table of expenses.

#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "XGrid.h"

namespace {

// Asks about work-related travel expenses and takes them in a table of descriptions and amounts.
// The occupation label is set up whenever the question is shown. The table is kept in field 449
// and its rounded total in field 83, the two fields the question's No names for deletion. Both
// that No and the table lead to 3801.
class TQ22_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override { SetUpOccupationLabel(*this); }
};
QIVO_REGISTER_KIT_SCREEN(TQ22_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("D2"),
                             .help = 174,
                             .texts = {"<T1>Did you have any work-related travel expenses?<T0>",
                                       "Travel expenses include fares, accommodation and meals while you travelled "
                                       "for work, but not the cost of travel between home and work."},
                             .deletion = {83, 449},
                             .onYes = OccupationFirst(3, 2),
                             .onNo = DeleteItemThen(GoToScreen(3801)),
                         });

class TQ22_03 : public TDeductionScreen {
 public:
  using TDeductionScreen::TDeductionScreen;

 protected:
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    NoteLabel(0)->SetCurrentSection(col + 1);
  }
  void TableEdited(int col, int row) override { BlankCellWithoutKey(Table(), col, row); }
  // Column 1 holds the amounts. Field 83 is written only here, not while the user types.
  void Store() override { SetRoundedColumnTotal(83, Table(), 1); }
  void Route() override { SetPositionToScreen(3801); }
};
// A column added here needs a matching section in the note, in the same order, as the section is
// picked by column number.
QIVO_REGISTER_KIT_SCREEN(
    TQ22_03, TKitKind::Table,
    {
        .caption = ItemScreenCaption("D2"),
        .help = 174,
        .texts = {"<T1>Enter the details of your allowable work-related travel expenses in the table below.<T0>"},
        .table = TKitTable{.field = 449,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|1630|F|F|0|||||-1|0|F|F|F|",
                                       "Amount\rclaimed|2|1|8|1631|F|F|0|F||||-1|0|F|F|F|"},
                           .widths = {300, 120},
                           .rows = 7,
                           .titleLines = 2,
                           .totals = true},
        .notes = {"<s1>Describe the expense, for example \"Accommodation – conference in Ardmere\".<s2>Enter the "
                  "amount you claim, in whole dollars."},
    });

}  // namespace
