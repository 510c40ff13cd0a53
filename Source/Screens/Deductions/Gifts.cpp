// Item D9: gifts or donations (page 43): the question and the table of gifts, which may hold
// rows of last year's gifts that pre-fill wrote.

#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "TextLbl.h"
#include "XGrid.h"

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ30_01,
                {
                    .caption = ItemScreenCaption("D9"),
                    .help = 62,
                    .texts = {"<T1>Did you make a gift or donation?<T0>",
                              "Only gifts of $2 or more to deductible gift recipients can be "
                              "claimed."},
                    .deletion = {459, 90},
                    .onNo = DeleteItemThen(GoToScreen(4501)),
                });

class TQ30_02 : public TDeductionScreen {
 public:
  using TDeductionScreen::TDeductionScreen;

 protected:
  void Shown() override { NoteLabel(0)->hide(); }
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    NoteLabel(0)->setVisible(col == 1);
  }
  void TableEdited(int col, int row) override { BlankCellWithoutKey(Table(), col, row); }
  void Store() override { SetRoundedColumnTotal(90, Table(), 1); }
  void Route() override { SetPositionToScreen(4501); }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ30_02, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("D9"),
        .help = 62,
        .texts = {"<T1>Show the details of your deductible gifts or donations in the table below.<T0>"},
        .table = PrefilledDeductionTable(459, "Description\r(Not sent to the ZRV)|2|0|30|1650|F|F|0|||||-1|0|F|F|F|",
                                         "Amount\rclaimed|2|1|8|1651|F|F|0|F|0|99999999||-1|0|F|F|F|",
                                         "Downloaded|2|0|30|0|T|F|0|||||-1|0|F|F|F|"),
        .notes = {"<T1>If you made donations in a joint name, include only your share.<T0>"},
    });

}  // namespace
