// Item T5, the private health insurance tax offset (screens 5801, 5803 and 5804). The table of
// policies (list field 813) may hold rows downloaded by the pre-fill; each row's offset is worked
// out from the insurer's statement and field 106 holds their total in whole dollars. Rows of
// another insurer (ID "OTH") get the insurer's name on 5804.

#include "AppMessages.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "FormatSettings.h"
#include "JumpSetters.h"
#include "LodgmentSchedules.h"
#include "MedicareScreens.h"
#include "Money.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "ValidationPredicates.h"
#include "XGrid.h"

namespace {

using T = THealthInsuranceOffsetTable;

// The health insurance council's web site, which lists the complying health insurers.
const char* const kHealthInsuranceCouncil = "https://www.phic.gov.kv/";

// 5801: Yes goes to the table; No offers to delete the item and goes on to item T6. The link of
// the second text opens the health insurance council's web site.
class TQR6_10 : public TKitScreen {
 public:
  TQR6_10(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // The link number is the one in the G99999 tag of the second text. The two must be changed
    // together, and other link numbers are ignored here.
    TextLabel(1)->OnScreenClick = [](TTextLbl*, int link) {
      if (link == 99999) OpenWebLink(QString::fromLatin1(kHealthInsuranceCouncil));
    };
  }
};
// The deletion list holds the total 106, the policy table 813 and the other-insurer mark 962, all
// three maintained by the table screen. Yes leads to sub-screen 3, which is 5803.
QIVO_REGISTER_KIT_SCREEN(TQR6_10, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("T5"),
                             .help = 214,
                             .texts = {"<T1>Did you, or your employer on your behalf, pay the premium for "
                                       "<C12;T5;J9332>a complying private health insurance policy<.;T1>?<.>",
                                       "The <C12;G99999>Private Health Insurance Council<.> lists the complying "
                                       "health insurers on its web site."},
                             .deletion = {106, 813, 962},
                             .onYes = GoToSubScreen(3),
                             .onNo = DeleteItemThen(GoToScreen(2801)),
                         });

// 5803: the policies.
class TQr6_13 : public TKitScreen {
 public:
  // The total's tag reads field 106 directly, so the label is only as current as the last Refresh;
  // WriteTotal does both. The exit handler recalculates the row being left and may then redirect
  // the move, since acol and arow are references to the cell being entered.
  TQr6_13(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    TextLabel(1)->TagEvents().onScreenTag = [](int) { return FormatMoney(GetFieldVal(106, true), 0); };
    Table()->OnExitCell = [this](TXGrid* grid, int col, int row, int& acol, int& arow) {
      Q_UNUSED(col)
      RecalcRow(row);
      WriteTotal();
      // G, when there is one, takes the place of the gross premium and the reduction.
      if (arow >= 1 && arow < grid->RowCount() && grid->Cells(T::G, arow).trimmed().size() > 0 &&
          (acol == T::GrossPremium || acol == T::Reduction)) {
        // The message appears on entering the cell, before anything can be typed. The cell is then
        // blanked and the cursor goes one column to the right: from gross premium to the Medicare
        // rebate, or from the reduction to the share. Changing the column order would change where
        // these moves land.
        ShowAppMessage(
            acol == T::GrossPremium
                ? QStringLiteral("As you have entered an amount shown at 'G', gross premium is not required.")
                : QStringLiteral(
                      "As you have entered an amount shown at 'G', premium reduction amount is not required."));
        grid->SetCells(acol, arow, QString());
        acol = acol + 1;
      }
      return true;
    };
  }

 protected:
  // Recalculates on showing because the table may hold rows that were not entered here, such as
  // downloaded ones, and their offsets and the state of 962 must match the cells.
  void Shown() override {
    // A full recalculation is needed after a deletion: the removed row may have been the last one
    // of another insurer, and RecalcRow alone can check 962 but not uncheck it.
    Table()->OnRowDeleted = [this] { RecalcAll(); };
    RecalcAll();
    ShowColumnHelp(0);
  }
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    ShowColumnHelp(col);
  }
  // Normalises the row before calculating it. The insurer ID is put in upper case first, so "oth"
  // is already "OTH" when RecalcRow tests it, and an amount at G empties the gross premium and the
  // reduction so that they cannot enter the offset.
  void TableEdited(int col, int row) override {
    TXGrid* g = Table();
    if (col == T::InsurerID && g->Cells(col, row) != g->Cells(col, row).toUpper())
      g->SetCells(col, row, g->Cells(col, row).toUpper());
    if (!g->Cells(T::G, row).trimmed().isEmpty()) {
      g->SetCells(T::GrossPremium, row, QString());
      g->SetCells(T::Reduction, row, QString());
    }
    // Changing an ID from OTH to another code leaves 962 checked for the moment, because other
    // rows may still need it. The next RecalcAll settles it.
    RecalcRow(row);
    WriteTotal();
  }
  void DeleteClicked() override {
    TKitScreen::DeleteClicked();
    // Must follow the inherited deletion, so that the total and 962 reflect the rows that remain.
    RecalcAll();
  }
  // The order matters: RecalcAll brings the offsets, 106 and 962 up to date, the save then stores
  // them, and only afterwards is the grid built and 962 read to choose between 5804 and 2801.
  // Testing 962 without the recalculation could send the user to 5804 with no other insurer left
  // in the table.
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    RecalcAll();
    Frame().SaveScreenFields();
    BuildHealthInsuranceGrid();
    SetPositionToScreen(FieldChecked(962) ? 5804 : 2801);
  }
  // Checks in stages. A wrong insurer code is refused in both directions, while the remaining
  // checks apply only to moving forward. The first problem found ends the check, with the
  // offending cell's column and row passed to Refuse.
  bool CheckValid() override {
    TXGrid* g = Table();
    RecalcAll();
    for (const TTableRow& row : g->View()) {
      const QString id = row.Text(T::InsurerID).trimmed();
      // An empty ID passes here; whether one is needed is decided further down, from the row's tax
      // offset.
      if (!id.isEmpty() && !IsHealthInsurerCode(id)) {
        return Refuse(id + QStringLiteral(" is an incorrect health insurer identification code.\r") +
                          QStringLiteral("Check the details of the health insurer ID and enter the correct code."),
                      g, T::InsurerID, row.Number());
      }
    }
    if (Frame().MovingBack()) return true;
    // This runs before incomplete rows are removed, so a row that names an insurer but has no
    // share gets a message while it is still in the table. A share of 0 that has been typed in is
    // not blank, and the message allows it.
    for (const TTableRow& row : g->View())
      if (row.Filled(T::InsurerID) && row.Blank(T::SharePercent)) {
        return Refuse(QStringLiteral("You must enter the Share %. Valid values are between 0 and 100."), g,
                      T::SharePercent, row.Number());
      }
    DeleteRowsMissingLeadingCells(g, T::TypeOfCover, T::TaxOffset);
    // The step above can take rows away, so the total, the offsets and 962 are worked out again
    // before the remaining rows are examined.
    RecalcAll();
    for (const TTableRow& row : g->View()) {
      if (row.IsBlank()) continue;
      QString message;
      int col = 0;
      // The chain reports one problem per row, the amounts first. Cover type, insurer ID and
      // membership number are demanded only when the row has a tax offset. RecalcRow leaves that
      // cell empty unless the offset is above zero, so a row that earns nothing may lack them.
      if (row.Blank(T::G) && row.Blank(T::GrossPremium)) {
        message = QStringLiteral("You must enter an amount in either 'G' or 'Gross premium'.");
        col = T::G;
      } else if (row.Filled(T::TaxOffset) && row.Blank(T::TypeOfCover)) {
        message = QStringLiteral("Cover type must be entered.");
        col = T::TypeOfCover;
      } else if (row.Filled(T::TaxOffset) && row.Blank(T::InsurerID)) {
        message = QStringLiteral("Insurer ID must be entered.");
        col = T::InsurerID;
      } else if (row.Filled(T::TaxOffset) && row.Blank(T::MembershipNo)) {
        message = QStringLiteral("Membership number must be entered.");
        col = T::MembershipNo;
      }
      if (!message.isEmpty()) {
        return Refuse(message, g, col, row.Number());
      }
    }
    return TKitScreen::CheckValid();
  }

 private:
  // Columns count from 0 but the note's sections from 1, hence the + 1: column 0 shows s1 and the
  // tax offset, the ninth column, shows s9. Columns after it have no section, so the note is
  // hidden for them.
  void ShowColumnHelp(int col) {
    NoteLabel(0)->setVisible(col <= T::TaxOffset);
    NoteLabel(0)->SetCurrentSection(col + 1);
  }
  // The row's tax offset into its cell; 962 is checked for a row of another insurer.
  void RecalcRow(int row) {
    // Row 0 holds the titles, so data rows start at 1. The range test lets the exit handler pass
    // whatever row it is given.
    TXGrid* g = Table();
    if (row < 1 || row >= g->RowCount()) return;
    // Only ever checks the mark. Unchecking it here would lose the mark set by another row, so
    // RecalcAll clears it once before going through the rows.
    if (IsOtherInsurer(g->Cells(T::InsurerID, row))) SetFieldChecked(962);
    const TMoneyUnits offset = HealthInsuranceRowOffset(
        NumberCellUnits(g->Cells(T::G, row)), NumberCellUnits(g->Cells(T::GrossPremium, row)),
        NumberCellUnits(g->Cells(T::MedicareRebate, row)), NumberCellUnits(g->Cells(T::Reduction, row)),
        NumberCellUnits(g->Cells(T::SharePercent, row)));
    // The cell holds text with two decimals, padded to 8 characters: 123.45 is stored with two
    // leading spaces. WriteTotal reads these texts back, so the total is the sum of the amounts as
    // shown, in cents. No offset is stored as an empty cell, not as 0.00, and CheckValid relies on
    // that.
    g->SetCells(T::TaxOffset, row, offset > 0 ? FormatFixed(FromUnits(offset), 2).rightJustified(8) : QString());
  }
  void RecalcAll() {
    // Has to come before the loop: the rows can only add the mark, so this is what removes it once
    // the last OTH row has gone or changed.
    SetFieldUnchecked(962);
    for (int r = 1; r < Table()->RowCount(); ++r) RecalcRow(r);
    WriteTotal();
  }
  // 106: the offsets' total in whole dollars, halves to the even dollar.
  void WriteTotal() {
    TMoneyUnits total;
    for (const TTableRow& row : Table()->View()) total += NumberCellUnits(row.Text(T::TaxOffset));
    // Rounding is done once, on the sum: offsets of 120.25 and 80.25 make 200.50 and give 200,
    // while 201.50 gives 202. A total of 0.50 rounds to 0, and 106 is then cleared rather than set
    // to zero.
    const double dollars = RoundEven(FromUnits(total));
    if (dollars > 0)
      SetFieldVal(106, dollars);
    else
      ClearField(106);
    // The label's tag reads 106, so the refresh must come after the field has been written or
    // cleared.
    TextLabel(1)->Refresh();
  }
};
// The column list and the widths have 13 entries each and must stay in the order of the T
// constants, which the code uses as cell indexes. The other-insurer details and the downloaded
// mark have width 0 here; 5804 gives the details a width.
QIVO_REGISTER_KIT_SCREEN(
    TQr6_13, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("T5"),
        .help = 214,
        .texts = {"Show the details in the table below for each health insurer you, or your employer on your "
                  "behalf, paid a premium.",
                  "Total tax offset: <T1><V106><T0>"},
        .table =
            TKitTable{
                .field = T::Layout.field,
                .columns =
                    {"Type of\rcover|2|0|1|0|F|F|1||||3|1|3|A|H|C|F|F|F|",
                     "Insurer\rID|2|0|3|0|F|F|1|A..Z,a..z||||-1|0|F|F|F|",
                     "M'ship\rNo.|2|0|15|0|F|F|0|A..Z,a..z,0..9,!,@,$,%,&,(,),-,=,[,],;,:,',\",.,?,/,*, "
                     ",,||||-1|0|F|F|F|",
                     "G|2|1|5|0|F|F|0|F|0|99999||-1|0|T|F|F|", "Gross\rprem.|2|1|5|0|F|F|0|F|0|99999||-1|0|T|F|F|",
                     "M'care\rrebate|2|1|5|0|F|F|0|F|0|99999||-1|0|T|F|F|",
                     "Red'n\ramount|2|1|5|0|F|F|0|F|0|99999||-1|0|T|F|F|",
                     "Share\r%|2|1|3|0|F|F|0|F|0|100||-1|0|T|F|F|", "Tax offset\ramount|2|1|9|0|T|F|2|F||||-1|0|F|F|F|",
                     "Other Fund\rDetails|2|0|30|0|T|F|0|||||-1|0|F|F|F|", "Downloaded|2|0|30|0|T|F|0|||||-1|0|F|F|F|",
                     "Source|2|0|2|0|T|F|0|||||-1|0|F|F|F|", "Select to\r  delete|0|0|2|0|F|T|0|||||3|0|F|F|F|"},
                .widths = {52, 52, 110, 58, 58, 58, 58, 48, 80, 0, 0, 82, 60},
                .rows = 7,
                .titleLines = 2,
                .totals = true,
                .selectColumn = T::SelectToDelete,
                .keyColumn = T::TypeOfCover,
                .flagColumn = T::Downloaded,
                .sourceColumn = T::Source,
                .prefilledNotice = "<X8>Some rows were downloaded from your insurer's statements. You can delete a "
                                   "downloaded row but not change its details.",
                .protectedColumn = T::Downloaded,
                .keyPressSteps = false,
                .manualRowLastColumn = T::SharePercent,
                .alwaysArmed = true},
        .notes = {"<s1>Type of cover: A for hospital and ancillary (extras), H for hospital only, C for ancillary "
                  "(extras) only.<s2>Insurer ID: the three-letter code of your health insurer shown on your "
                  "statement; OTH for an insurer not on the list.<s3>Membership number: as shown on your "
                  "statement.<s4>G: the amount shown at G on your statement. When you show it, the gross premium and "
                  "the premium reduction are not needed.<s5>Gross premium: the premium paid for the policy in the "
                  "year.<s6>Medicare rebate: the amount of the Medicare rebate the insurer has reported.<s7>Premium "
                  "reduction: the reduction of the premium you received from your insurer.<s8>Share %: your share "
                  "of the premium, from 0 to 100.<s9>The tax offset of the policy, worked out from the amounts "
                  "you entered."},
    });

// 5804: the name of each other insurer.
class TQR6_15 : public TKitScreen {
 public:
  // Rows may not be deleted here because this screen does not recalculate: 106 and 962 would still
  // count the removed policy. Deletion belongs to 5803.
  TQR6_15(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) { RefuseRowDeletion(Table()); }

 protected:
  void TableEdited(int col, int row) override {
    // The details column can be typed in on any row, so a name entered against a listed insurer is
    // wiped at once. Only OTH rows keep one.
    if (col == T::OtherFundDetails && !IsOtherInsurer(Table()->Cells(T::InsurerID, row)))
      Table()->SetCells(col, row, QString());
  }
  bool CheckValid() override {
    // Going back is allowed with names missing, since 5803 is where a mistaken OTH code is
    // corrected.
    if (Frame().MovingBack()) return true;
    for (const TTableRow& row : Table()->View())
      if (IsOtherInsurer(row.Text(T::InsurerID)) && row.Blank(T::OtherFundDetails)) {
        return Refuse(
            QStringLiteral(
                "Enter the name of the private health insurer in the 'Other insurer details' column.\rIf you wish to "
                "change or delete any details in this table, click 'Back' to go to the original data screen."),
            Table(), T::OtherFundDetails, row.Number());
      }
    return true;
  }
  // The grid was already built when 5803 was left, but without the names entered here, so it is
  // built again after the save. The amounts cannot change on this screen, so no recalculation is
  // needed.
  void NextClicked() override {
    Frame().SaveScreenFields();
    BuildHealthInsuranceGrid();
    SetPositionToScreen(2801);
  }
};
// Works on the same list field as 5803, so the same T indexes apply and the columns must keep the
// same order. Columns that are not needed here get width 0 instead of being left out.
QIVO_REGISTER_KIT_SCREEN(
    TQR6_15, TKitKind::Table,
    {
        .caption = ItemScreenCaption("T5"),
        .help = 451,
        .texts = {"<T1>You have entered a health insurer identification code of OTH.<T0>",
                  "Enter the name of each other private health insurer in the 'Other insurer "
                  "details' column."},
        .table = TKitTable{.field = T::Layout.field,
                           .columns = {"Type of\rcover|2|0|1|0|T|F|0|||||-1|0|F|F|F|",
                                       "Insurer\rID|2|0|3|0|T|F|0|||||-1|0|F|F|F|",
                                       "M'ship\rNo.|2|0|15|0|T|F|0|||||-1|0|F|F|F|", "G|2|1|5|0|T|F|0|F||||-1|0|F|F|F|",
                                       "Gross|2|1|5|0|T|F|0|F||||-1|0|F|F|F|", "Rebate|2|1|5|0|T|F|0|F||||-1|0|F|F|F|",
                                       "Red'n|2|1|5|0|T|F|0|F||||-1|0|F|F|F|", "Share|2|1|3|0|T|F|0|F||||-1|0|F|F|F|",
                                       "Offset|2|1|9|0|T|F|2|F||||-1|0|F|F|F|",
                                       "Other insurer\rdetails|2|0|30|0|F|F|0|A..Z,a..z,0..9, "
                                       "||||-1|0|F|F|F|",
                                       "Downloaded|2|0|30|0|T|F|0|||||-1|0|F|F|F|",
                                       "Source|2|0|2|0|T|F|0|||||-1|0|F|F|F|", "Select|0|0|2|0|T|F|0|||||-1|0|F|F|F|"},
                           .widths = {60, 60, 140, 0, 0, 0, 0, 0, 0, 260, 0, 0, 0},
                           .rows = 5,
                           .titleLines = 2,
                           .enterColumn = T::OtherFundDetails},
    });

}  // namespace
