// Item D3: work-related clothing, laundry and dry-cleaning expenses (page 38): the question, the
// evidence rules and the table with the kind of clothing most of the claim is for.

#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "XGrid.h"

#include <QRadioButton>

namespace {

// Takes the clothing claim from a yes/no question to a stored total and a one-letter code for the
// kind of clothing. A No goes through DeleteItemThen towards 3901, with 84, 85 and 450 declared as
// the fields to delete. The table screen turns the letter in field 85 into a selected radio button
// when shown, refuses to go on while none is selected, and on storing writes the letter back to 85
// and the rounded column total to 84.
class TQ23_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override { SetUpOccupationLabel(*this); }
};
QIVO_REGISTER_KIT_SCREEN(TQ23_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("D3"),
                             .help = 53,
                             .texts = {"<T1>Did you have any work-related <C12;J53>clothing, laundry or "
                                       "dry-cleaning expenses<.;T1>?<T0>"},
                             .deletion = {84, 85, 450},
                             .onYes = OccupationFirst(2, 3),
                             .onNo = DeleteItemThen(GoToScreen(3901)),
                         });

QIVO_KIT_SCREEN(TInfoScreen, TQ23_02a,
                {.caption = ItemScreenCaption("D3"),
                 .help = 53,
                 .texts = {"<T1>You will need:<T0>",
                           "<X10>•<X20>written evidence of your expenses when your claim for work-related "
                           "expenses is more than $300 in total;",
                           "<X10>•<X20>a diary or other record of your laundry expenses when you claim more "
                           "than $150 for laundry without written evidence."}});

// The kinds of clothing, in the order the code is taken from them.
struct TKind {
  // The name must equal the one given to the radio button in the TQ23_03 declaration, because the
  // button is looked up by it.
  const char* name;
  char code;
};
constexpr TKind kKinds[] = {{"ProtectiveClothingRadioButton", 'P'},
                            {"CompulsoryWorkUniformRadioButton", 'C'},
                            {"NonCompulsoryWorkUniformRadioButton", 'N'},
                            {"OccupationSpecificClothingRadioButton", 'S'}};

// The radio buttons are declared with field 0, so this class itself carries the choice between
// them and field 85.
class TQ23_03 : public TDeductionScreen {
 public:
  using TDeductionScreen::TDeductionScreen;

 protected:
  void Shown() override {
    // Only the first character counts. An empty or unknown code selects no button here, and Checks
    // then asks the user to choose.
    const QString code = GetFieldStr(85).left(1);
    for (const TKind& k : kKinds)
      if (code == QLatin1Char(k.code)) Named<QRadioButton>(k.name)->setChecked(true);
  }
  void TableEdited(int col, int row) override { BlankCellWithoutKey(Table(), col, row); }
  bool Checks() override {
    if (!Code().isEmpty()) return true;
    ShowInformation(
        QStringLiteral("Select item that best describes the majority of the clothing for which you are claiming."));
    // The last entry of kKinds is the occupation-specific button, which the declaration places
    // first on the screen, so the focus goes to the top of the group.
    Named<QRadioButton>(kKinds[3].name)->setFocus();
    return false;
  }
  void Store() override {
    SetFieldStr(85, Code());
    // Column 1 is the amount claimed; column 0 holds the description.
    SetRoundedColumnTotal(84, Table(), 1);
  }

 private:
  // Returns the letter of the first selected button in kKinds order, or an empty string when none
  // is selected, which is the case Checks refuses.
  QString Code() const {
    for (const TKind& k : kKinds)
      if (Named<QRadioButton>(k.name)->isChecked()) return QString(QLatin1Char(k.code));
    return {};
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ23_03, TKitKind::Table,
    {
        .caption = ItemScreenCaption("D3"),
        .help = 159,
        .texts = {"<T1>Show the details of your expenses for work-related clothing, laundry and dry-cleaning in the "
                  "table below.<T0>"},
        .controls = {Paragraph("Select the item that best describes the majority of the clothing for which you are "
                               "claiming:  "),
                     Radio(0, "", " Occupation-specific clothing").Named("OccupationSpecificClothingRadioButton"),
                     Radio(0, "", " Protective clothing").Named("ProtectiveClothingRadioButton"),
                     Radio(0, "", " Compulsory work uniform").Named("CompulsoryWorkUniformRadioButton"),
                     Radio(0, "", " Non-compulsory work uniform").Named("NonCompulsoryWorkUniformRadioButton")},
        .table = TKitTable{.field = 450,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|30|1641|F|F|0|||||-1|0|F|F|F|",
                                       "Amount\rclaimed|2|1|8|1642|F|F|0|F||||-1|0|F|F|F|",
                                       "Source|2|1|2|0|T|F|0|F||||-1|0|T|F|F|"},
                           .widths = {300, 120, 60},
                           .rows = 5,
                           .titleLines = 2,
                           .totals = true},
    });

}  // namespace
