// Item D15: forestry managed investment scheme deductions (page 59): the question and the table
// of schemes with their product or private rulings.

#include "AppMessages.h"
#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "XGrid.h"

namespace {

using F = TForestryDeductionsTable;

// Field 2428 is the total that the details screen stores, so a No leaves no claim behind; it then
// goes to 5001, as Next of that screen does.
QIVO_KIT_SCREEN(TYesNoScreen, TFMISDeductionsCheck,
                {
                    .caption = ItemScreenCaption("D15"),
                    .help = 9085,
                    .texts = {"<T1>Did you make payments to a forestry managed investment "
                              "scheme (FMIS)?<T0>"},
                    .deletion = {2428, 2430},
                    .onNo = DeleteItemThen(GoToScreen(5001)),
                });

// The limits and the hint below the table follow the cell being entered, while the rules that link
// the cells of a row are tested in Checks, when the screen is left.
class TQFMISDeductionsDetails : public TDeductionScreen {
 public:
  TQFMISDeductionsDetails(const TKitDeclaration& d, QWidget* owner) : TDeductionScreen(d, owner) {
    Table()->OnKeyPress = [](TXGrid*, QChar& c) {
      const bool letter =
          (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
      const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
      // Applies to every column. Plain letters, digits, space, apostrophe, hyphen and control
      // characters pass; anything else, such as a comma, an ampersand or an accented letter, is
      // turned into a null character and so dropped.
      if (!(letter || digit || c == QChar(8) || c == QLatin1Char(' ') || c == QLatin1Char('\'') ||
            c == QLatin1Char('-') || c.unicode() < 32))
        c = QChar();
    };
    // Fills the two <V...> tags of the screen's text, which then reads from 1 July 2009 to 30 June
    // 2010. Other ids give an empty string.
    TextLabel(0)->TagEvents().onScreenTag = [](int id) {
      return id == 99998 ? QStringLiteral("2009") : id == 99999 ? QStringLiteral("2010") : QString();
    };
  }

 protected:
  void Shown() override {
    // Sets the upper limit of the year at each showing, in place of the one in the column's
    // declaration.
    Table()->SetColumnMaxValue(F::Year, 2010);
    NoteLabel(0)->hide();
  }
  void TableCellEntered(int col, int row) override {
    const QString type = Table()->Cells(F::RulingType, row).trimmed();
    const bool ruled = type == QLatin1String("PR") || type == QLatin1String("AN");
    if (col == F::Number) {
      const bool product = type == QLatin1String("PR");
      // Limits belong to the whole column while the ruling type differs by row, so they are set
      // again whenever a Number cell is entered: three digits up to 999 for PR, otherwise six
      // digits.
      Table()->SetColumnMaxValue(F::Number, product ? 999 : 999999);
      Table()->SetColumnMaxLength(F::Number, product ? 3 : 6);
    }
    // The hint is hidden only on the year and number cells of a row without PR or AN, where
    // nothing is to be entered.
    NoteLabel(0)->setVisible((col != F::Number && col != F::Year) || ruled);
    // Sections count from 1, so a column shows section col + 1. The number column has two: 5 for a
    // product ruling and 6 for an authorisation number.
    NoteLabel(0)->SetCurrentSection(col == F::Number ? (type == QLatin1String("PR") ? 5 : 6) : col + 1);
  }
  void TableEdited(int col, int row) override { BlankCellWithoutKey(Table(), col, row); }
  // The tests also run on Back, so a row that breaks a rule keeps the user here in both
  // directions.
  bool ChecksOnBack() const override { return true; }
  bool Checks() override {
    for (const TTableRow& row : Table()->View()) {
      // A row without description, year and number is taken as unused and passed over.
      if (!row.Filled(F::Description) && !row.Filled(F::Year) && !row.Filled(F::Number)) continue;
      const QString type = row.Text(F::RulingType).trimmed();
      const bool product = type == QLatin1String("PR");
      auto refuse = [&](int col, const char* message) {
        return Refuse(QString::fromLatin1(message), Table(), col, row.Number(), mtCustom);
      };
      // The limit set on entering the cell is not enough: 5000 can be typed under AN and the type
      // changed to PR afterwards.
      if (product && CellNumber(row, F::Number) >= 1000)
        return refuse(F::Number, "If 'PR' is selected the product ruling number must be a number from 1 to 999.");
      if (!row.Filled(F::Amount))
        return refuse(F::Amount, "You must enter an Amount claimed for each Description entered.");
      if (product && !row.Filled(F::Year))
        return refuse(F::Year, "If 'PR' is selected you must enter the year of the product ruling.");
      // Year and PR go together: the test above demands the year for PR, and this one refuses it
      // for AN or no type.
      if (!product && row.Filled(F::Year))
        return refuse(F::Year,
                      "You can only enter the year of product ruling for a forestry interest\n\rthat is covered by a "
                      "product ruling.");
      // This test and the next make type and number come together or not at all. A row with only a
      // description and an amount passes, as a ruling is optional.
      if (!type.isEmpty() && !row.Filled(F::Number))
        return refuse(F::Number,
                      "If 'PR' is selected you must enter the product ruling number. If\n\r'AN' is selected you must "
                      "enter the authorisation number printed\n\ron the front page of your notice of private ruling.");
      if (type.isEmpty() && row.Filled(F::Number))
        return refuse(F::Number, "You can only enter an FMIS ruling number if you select Ruling Type 'PR' or 'AN'.");
    }
    return true;
  }
  void Store() override { SetRoundedColumnTotal(2428, Table(), F::Amount); }
  void NextClicked() override {
    // Reviews the question along with its details. The question screen is named by a string here,
    // so renaming its class means changing this line too.
    MarkReviewed(QStringLiteral("TFMISDeductionsCheck"));
    MarkReviewed(GetScreenName());
    SetPositionToScreen(5001);
  }
};
// TableCellEntered picks the <s1> to <s6> sections of the note by number, so a column that is
// added or moved needs its section moved with it.
QIVO_REGISTER_KIT_SCREEN(
    TQFMISDeductionsDetails, TKitKind::Table,
    {
        .caption = ItemScreenCaption("D15"),
        .help = 9085,
        .texts = {"<T1>Enter the details of your forestry managed investment scheme (FMIS) deductions into the table "
                  "below.<T0>",
                  "Show the payments you made from 1 July <V99998> to 30 June <V99999>."},
        .table = TKitTable{.field = F::Layout.field,
                           .columns = {"Description\r(Not sent to the ZRV)|2|0|50|1520|F|F|0|||||-1|0|F|F|F|",
                                       "Amount claimed|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|",
                                       "Ruling type|2|0|2|1521|F|F|1||||3|1|3| |AN|PR|T|F|F|",
                                       "Year of product ruling|2|1|4|1522|F|F|0|F|1998|2008||-1|0|T|F|F|",
                                       "Number|2|1|6|0|F|F|0|F|1|999999||-1|0|T|F|F|"},
                           .widths = {220, 100, 70, 90, 80},
                           .rows = 6,
                           .titleLines = 2,
                           .totals = true},
        .notes = {"<s1>Enter the name of the scheme.<s2>Enter the amount you claim, in whole dollars.<s3>Choose PR "
                  "when the scheme is covered by a product ruling, AN when you hold a private ruling.<s4>Enter the "
                  "year of the product ruling, for example 2003.<s5>Enter the product ruling number (1 to "
                  "999).<s6>Enter the authorisation number printed on the front page of your notice of private "
                  "ruling."},
    });

}  // namespace
