// Worked examples of the screen kit, one of each kind and one form, registered under the class
// names that the screen table gives for pages 5, 6, 8 and 29. The navigation tests walk through
// them.

#include "FieldStore.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "XGrid.h"

namespace {

// Yes/No question (screen 501). Yes goes on to the next sub-screen; No offers to delete the
// item's fields, marks the item reviewed and goes on to the next page.
QIVO_KIT_SCREEN(TYesNoScreen, TQ03_03,
                {
                    .caption = ItemScreenCaption({"1", "3"}),
                    .help = 655,
                    .texts = {"<T1>Did you earn salary or wages from which tax was withheld?<T0>"},
                    .deletion = {38, 39, 587, 2299, 404},
                    .onNo = DeleteItemThen(NextPage()),
                });

// Information screen (screen 502): Next goes on to the next sub-screen.
QIVO_KIT_SCREEN(TInfoScreen, TQ03_01,
                {
                    .caption = ItemScreenCaption({"1", "3"}),
                    .help = 965,
                    .texts = {"<T1>You will need your payment summaries.<T0>", "Keep them with your records."},
                });

// Entry screen (screen 503): bound controls of every kind; Next marks it reviewed and goes on.
QIVO_KIT_SCREEN(TEntryScreen, TQ03_03a,
                {
                    .caption = "Occupation Description",
                    .help = 9030,
                    .texts = {"<T1>Your main salary or wage occupation<T0>"},
                    .controls = {TextEntry(39, "Occupation description", 100), Amount(38, "Occupation code", ntNumeric),
                                 Combo(587, "Occupation", {"01 Clerk", "02 Nurse", "03 Teacher"}, 2),
                                 Check(2299, "Particular occupation chosen")},
                });

// Table screen with a check of its own (screen 504): a class derived from the kit's table
// screen that adds its check; the declaration gives the rest.
class TQ03_07 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  bool CheckValid() override {
    for (const TTableRow& row : Table()->View()) {
      if (row.Units(2) > row.Units(1))  // tax withheld above the gross salary
        return Refuse(QStringLiteral("Tax withheld cannot exceed the gross salary."), Table(), 2, row.Number());
    }
    return TKitScreen::CheckValid();  // pending "Select to delete" rows are confirmed there
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ03_07, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption({"1", "3"}),
                             .help = 655,
                             .texts = {"<T1>Enter each payment summary.<T0>"},
                             .table = TKitTable{.field = 404,
                                                .columns = {"Payer's ABN|2|0|11|0|F|F|-1|||||-1|0|F|F|T|",
                                                            "Gross\rsalary|2|1|8|0|F|F||F||||-1|0|F|F|T|",
                                                            "Tax\rwithheld|2|1|11|0|F|F|0|F|0|99999999||-1|0|F|F|F|",
                                                            "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                                                .widths = {165, 95, 95, 60},
                                                .titleLines = 2,
                                                .totals = true,
                                                .selectColumn = 3,
                                                .totalFields = {{2708, 1}, {53, 2}}},
                         });

// Yes/No question (screen 601) with the item's deletion list.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ03_10,
    {
        .caption = ItemScreenCaption("2"),
        .help = 119,
        .texts = {"<T1>Did you receive any income from working, whether or not it is shown on a <T3>PAYG payment "
                  "summary – individual non-business<T1>?<T0>"},
        .deletion = {405, 55, 56},
    });

// Pre-filled table screen (screen 602): downloaded rows keep their cells; new rows are manual.
QIVO_KIT_SCREEN(
    TPrefilledTableScreen, TQ03_11,
    {
        .caption = ItemScreenCaption("2"),
        .help = 119,
        .table = TKitTable{.field = 405,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                       "Gross\rreceived|2|1|8|0|F|F||F||||-1|0|F|F|T|",
                                       "Tax\rwithheld|2|1|10|0|F|F||F|0|99999999||-1|0|F|F|F|",
                                       "Down-\rloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|", "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                           .widths = {363, 135, 115, 0, 105, 0, 60},
                           .rows = 7,
                           .titleLines = 2,
                           .totals = true,
                           .selectColumn = 6,
                           .totalFields = {{56, 1}, {55, 2}},
                           .keyColumn = 0,
                           .flagColumn = 3,
                           .sourceColumn = 4,
                           .prefilledNotice = "<X8>Some rows were downloaded; they can be deleted but not changed."},
        .onNext = NextPage(),
    });

// Worksheet screen (screen 2901): one worksheet of kind 1684 at a time in the window fields.
QIVO_KIT_SCREEN(TWorksheetScreen, TQSuperLumpSum01,
                {
                    .caption = "Super lump sums",
                    .help = 301,
                    .texts = {"<T1>Enter the details of each payment.<T0>"},
                    .controls = {TextEntry(710, "Name of the payer", 40), Amount(711, "Taxable component"),
                                 Amount(712, "Tax withheld"), Check(713, "Paid because of a death"),
                                 Combo(714, "Kind of payment", {"L Lump sum", "S Stream"}, 1)},
                    .worksheetKind = 1684,
                });

// A form (screen 801): the kit's groups with a check of the screen's own. Moving back skips it.
class TQ01_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    if (EditFor(262)->text().trimmed().isEmpty()) return Refuse(QStringLiteral("Enter the family name."), EditFor(262));
    const TKitAddress home = Address(21);
    if (!home.IsBlank() && home.Text(4).trimmed().isEmpty())
      return Refuse(QStringLiteral("Enter the postcode."), home.postcode);
    return TKitScreen::CheckValid();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ01_02, TKitKind::Entry,
    {
        .caption = "A person",
        .help = 1230,
        .texts = {"<T1>Tell us about the person.<T0>"},
        .controls =
            {NameRows(262, 580, 581), DateEntry(265, "Date of birth (dd/mm/yyyy)").Named("DOBEdit"),
             TickPair("Sex", 250, "Male", 251, "Female"),
             ListPair("Did you live together all year?", 266, "Yes", 267, "No").Named("AllYear"),
             Paragraph("Otherwise the period you lived together:"), DateRange("", 268, 269), AddressBlock(21, "Home"),
             TwoLevelList(
                 "Occupation",
                 [] {
                   return QStringList{"Clerk", "Teacher"};
                 },
                 [](const QString& entry) {
                   return entry == QLatin1String("Teacher") ? QStringList{"Primary", "Secondary"} : QStringList{};
                 },
                 587, 2299)
                 .Named("Occupation")},
    });

}  // namespace
