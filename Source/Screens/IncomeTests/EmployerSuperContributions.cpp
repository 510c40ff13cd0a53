// IT2, screen 3122: the reportable employer superannuation contributions of each payer (list
// field 2712, 7 cells a row: the last names the part of the download that wrote the row).

#include "FieldStore.h"
#include "IncomeTestScreens.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "TableLayouts.h"

namespace {

using T = TEmployerSuperTable;

// Unlike the IT7 table, this one keeps the inherited CheckValid, so rows missing their leading
// cells are deleted before the kit's own validation runs.
class TQEmployerSuperContributions_02 : public TIncomeTestTable {
 public:
  // Field 2680 receives the column total and 2729 (2727 + 2) is the answered flag. The jump leads
  // to 3131, the question of IT3, unless a review screen opened the item.
  TQEmployerSuperContributions_02(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestTable(d, owner, {2680, 2729, SetScreenOrReturn3131}) {}

 protected:
  // NextClicked calls this after the total and the answered flag are stored and before the jump,
  // so the name passed on is still that of the screen being left.
  void Leaving() override { MarkReviewed(GetScreenName()); }
};

}  // namespace

// The amount has to stay at index 1, because the base class totals that column into 2680. There
// are seven columns and seven widths, matched by position, so a column added or moved needs the
// same change in the widths and must still agree with the T:: constants used below.
QIVO_REGISTER_KIT_SCREEN(
    TQEmployerSuperContributions_02, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("IT2"),
        .help = 666,
        .texts = {"<T1>Enter the reportable employer superannuation contributions shown on each of your payment "
                  "summaries.<T0>"},
        .table =
            TKitTable{
                .field = T::Layout.field,
                .columns = {"Name of payer\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                            "Reportable employer\rsuperannuation contribution\ramount|2|1|8|0|F|F|0|F|0|99999999||-1|"
                            "0|F|F|F|",
                            "Downloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|",
                            "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|",
                            "PreFillClass|0|0|30|0|T|F|0|||||-1|0|F|F|F|"},
                .widths = {363, 170, 0, 105, 0, 60, 0},
                .rows = 7,
                .titleLines = 3,
                .totals = true,
                .selectColumn = T::SelectToDelete,
                .keyColumn = T::PayerName,
                .flagColumn = T::Downloaded,
                .sourceColumn = T::Source,
                .prefilledNotice =
                    "If you have any questions about the pre-filled data, refer to your payment summary or contact "
                    "your payer. If you have received an amended payment summary for <@IncomeYear>, you should "
                    "update the data in the table above to show the correct details.",
                .keyPressSteps = false,
            },
    });

// IT2, screen 3121: reportable employer superannuation contributions (table 2712, result 2680).

namespace {

class TQEmployerSuperContributions_01 : public TIncomeTestQuestion {
 public:
  // The empty fourth argument stands for the "entered elsewhere" test, which this item does not
  // use; it is needed to reach the fifth. The lambda runs each time Shown is called, so the note
  // follows the current state of the fields, and either 2835 or 2836 is enough to show it.
  TQEmployerSuperContributions_01(const TKitDeclaration& d, QWidget* owner)
      : TIncomeTestQuestion(d, owner, {2680, 2729, SetScreenOrReturn3131}, {},
                            [] { return FieldChecked(2835) || FieldChecked(2836); }) {}
};

}  // namespace

// The paragraph's name ties it to TIncomeTestQuestion, which looks up "FurtherInformationLbl" to
// hide the label at construction and to show it when the lambda above returns true. Under another
// name the text would no longer follow those fields.
QIVO_REGISTER_KIT_SCREEN(
    TQEmployerSuperContributions_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("IT2"),
        .help = 666,
        .texts = {"<T1>Did your employer make reportable employer superannuation contributions on your behalf?<T0>",
                  "These are contributions you could have influenced, such as salary sacrificed to super. They are "
                  "shown on your payment summaries."},
        .controls = {Paragraph("The information downloaded from the ZRV shows reportable employer superannuation "
                               "contributions. Click Yes to check them.")
                         .Named("FurtherInformationLbl")},
        .deletion = {2680, 2712},
    });
