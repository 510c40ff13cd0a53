// Item 5, screen 804: a reason for each downloaded allowance or payment that was changed or
// deleted in the table of item 5 (list field 2367). Next goes on to item 6 (901).

#include "GovernmentPaymentTables.h"
#include "JumpSetters.h"

namespace {

// Collects a reason for each changed pre-filled record by giving the inherited
// TPrefilledChangeReasons a table layout and a way forward. The class adds only the step after
// Next; the registration below supplies the list field, columns and texts that the base works
// with.
class TQ01_05 : public TPrefilledChangeReasons {
 public:
  using TPrefilledChangeReasons::TPrefilledChangeReasons;

 protected:
  // Names the target screen outright, where the item 6 counterpart steps to the next page. The
  // base version is not called, so nothing it does on Next runs here.
  void NextClicked() override { SetScreen901(); }
};

}  // namespace

// Columns and widths pair up by position, six of each, so a new column needs a width at the same
// place. Index has width 0 and takes no room on the screen.
QIVO_REGISTER_KIT_SCREEN(
    TQ01_05, TKitKind::Table,
    {
        .caption = "5 – Income – Kelvandian Government allowances and payments",
        .help = 549,
        .texts = {"<@QivoCapitalized> has detected that you have either changed or deleted your pre-filled records.",
                  "You must provide a reason for change for each of the records displayed in the table below."},
        .table =
            TKitTable{.field = TChangedPaymentReasonsTable::Item5.field,
                      .columns = {"Description|2|0|30|1501|F|F|0|||||-1|0|F|F|F|",
                                  "Pre-filled\rgross amount|2|1|8|1503|F|F||F||||-1|0|F|F|F|",
                                  "Pre-filled tax withheld amount|2|1|10|1502|F|F||F|0|99999999||-1|0|F|F|F|",
                                  "Reason for change|2|0|50|0|F|T|0||||5|1|5|Duplicate - already "
                                  "entered|Incorrect/Amended Amount|Payment not mine|Tax free payment|Other|F|F|F|",
                                  "Further information|2|0|100|0|F|F|0|||||-1|0|F|F|F|",
                                  "Index|2|1|30|0|T|F||F||||-1|0|F|F|F|"},
                      .widths = {311, 87, 87, 86, 327, 0},
                      .rows = 8,
                      .titleLines = 3},
        .showBack = false,
    });
