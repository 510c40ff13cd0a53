// Item 6, screen 903: a reason for each downloaded pension or allowance that was changed or
// deleted in the table of item 6 (list field 2368). Next goes on to item 7 (1001).

#include "GovernmentPaymentTables.h"

namespace {

// Runs the reasons table of item 6 on the behaviour inherited from TPrefilledChangeReasons, with
// its own list field and column definitions. The class decides only where Next leads; everything
// else comes from the base and from the registration below.
class TQ02_03a : public TPrefilledChangeReasons {
 public:
  using TPrefilledChangeReasons::TPrefilledChangeReasons;

 protected:
  // Leaves by the page order and not by a named screen, so the target follows from the page that
  // is current. The override does not call the base version.
  void NextClicked() override { MoveToNextPage(); }
};

}  // namespace

// The field comes from the Item6 entry of TChangedPaymentReasonsTable, so this list stays apart
// from that of item 5. Widths match the six columns by position; the last one, 0, leaves Index
// without visible room.
QIVO_REGISTER_KIT_SCREEN(
    TQ02_03a, TKitKind::Table,
    {
        .caption = "6 – Income – Kelvandian Government pensions and allowances",
        .help = 549,
        .texts = {"<@QivoCapitalized> has detected that you have either changed or deleted your pre-filled records.",
                  "You must provide a reason for change for each of the records displayed in the table below."},
        .table =
            TKitTable{.field = TChangedPaymentReasonsTable::Item6.field,
                      .columns = {"Description|2|0|30|1511|F|F|0|||||-1|0|F|F|F|",
                                  "Pre-filled\rgross amount|2|1|8|1513|F|F||F||||-1|0|F|F|F|",
                                  "Pre-filled tax withheld amount|2|1|10|1512|F|F||F|0|99999999||-1|0|F|F|F|",
                                  "Reason for change|2|0|50|0|F|T|0||||5|1|5|Duplicate - already "
                                  "entered|Incorrect/Amended Amount|Payment not mine|Tax free payment|Other|F|F|F|",
                                  "Further information|2|0|100|0|F|F|0|||||-1|0|F|F|F|",
                                  "Index|2|0|30|0|T|F|0|||||-1|0|F|F|F|"},
                      .widths = {306, 87, 87, 86, 326, 0},
                      .rows = 8,
                      .titleLines = 3},
        .showBack = false,
    });
