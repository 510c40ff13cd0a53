// Item 15, net income or loss from business (page 17), up to the business income: the question,
// the main business and its status, internet sales, the payment summaries from which tax was
// withheld, the business income in PP and NPP columns, and the notice of small business entity
// depreciating assets.

#include "BusinessScreens.h"
#include "CalcFields.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InputAids.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ProgramIdentity.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

// 1701: Yes goes on to the item; No clears the item (and, when the user agrees, item 16).
class TQ11_01 : public TKitScreen {
 public:
  TQ11_01(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) { UpdateEntrepreneursListFlag(); }

 protected:
  void YesClicked() override {
    MoveToNextSubScreen();
    MarkEntrepreneursBusiness();
  }
  // Clears the item when DeleteItemData returns true, then tidies the fields that other parts of
  // the return share with it. The recalculation and the move to the next page follow in either
  // case, so declining the deletion still leaves this screen.
  void NoClicked() override {
    if (DeleteItemData(BusinessItemFields(), true)) {
      MarkReviewed(GetScreenName());
      OfferToClearDeferredLosses();
      // Fields 274, 984 and 2128 are cleared only if all seven fields tested here are empty; a
      // single filled one keeps them. 274 is the business description chosen on screen 1703.
      bool psi = false;
      for (int f : {131, 157, 261, 264, 284, 372, 387}) psi = psi || !FieldEmpty(f);
      if (!psi)
        for (int f : {274, 984, 2128}) ClearField(f);
      // Field 726 is read between selecting worksheet 1 of kind 5 and storing it again. The five
      // fields are cleared after the worksheet has been put back, and only when 726 was ticked in
      // it.
      if (HasWorksheets(5)) {
        SelectWorksheet(5, 1);
        const bool businessOnly = FieldChecked(726);
        StoreWorksheet(5, 1);
        if (businessOnly)
          for (int f : {1376, 1377, 1378, 1334, 756}) ClearField(f);
      }
      MarkEntrepreneursBusiness();
    }
    // Both depreciation totals are brought up to date before the derived fields are recalculated,
    // so that these can draw on the new totals.
    RecalcWorksheetTotals(11);
    RecalcWorksheetTotals(12);
    RecalcDerivedFields();
    MoveToNextPage();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ11_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("15"),
        .help = 697,
        .texts = {"<T1>Did you derive income or incur a loss from any business?<T0>",
                  "This item includes income or losses from a business you ran as a sole trader, including "
                  "primary production, payments from which tax was withheld, government industry payments and "
                  "other business income.",
                  "<X8>PAYG instalments you paid during the year are not shown here; they are credited when your "
                  "return is assessed."},
    });

QIVO_KIT_SCREEN(TInfoScreen, TQ11_01a,
                {
                    .caption = ItemScreenCaption("15"),
                    .help = 697,
                    .texts = {"<T1>These publications may help you to correctly complete this item:<T0>",
                              "Business and professional items schedule instructions; Business income "
                              "and expenses guide.",
                              "If you are entitled to the entrepreneurs tax offset, the details you enter "
                              "at this item are used to work it out."},
                });

// 1703: the main business. A description from the industry list is required; its code is stored.
class TQ11_02 : public TKitScreen {
 public:
  TQ11_02(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // The limits follow the data: up to 99 activities and a postcode of four digits.
    EditFor(381)->setMaxLength(2);
    EditFor(283)->setMaxLength(4);
    InstallStateKeys(EditFor(282));  // the state is typed by its first letter
    if (VisionImpairedMode) {
      // A screen reader goes from entry to entry; the captions are spoken with their entries.
      SetAutoTabOrder(false);
      for (TTextLbl* label : findChildren<TTextLbl*>()) label->setFocusPolicy(Qt::NoFocus);
    }
  }

 protected:
  // Gives null if the control of field 274 is not a combo box. The callers use the result without
  // a test, so the declaration below must keep 274 as a Combo.
  QComboBox* List() const { return qobject_cast<QComboBox*>(ControlFor(274)); }
  // The description is required only when going forward; going back with an empty list is allowed.
  bool CheckValid() override {
    if (!Frame().MovingBack() && List()->currentText().isEmpty())
      return Refuse(QStringLiteral("Description of main business or professional activity is required.\r\nSelect the "
                                   "most appropriate description of your main business activity from the drop-down "
                                   "list."),
                    List());
    return TKitScreen::CheckValid();
  }
  // The code is looked up from the description shown in the list. With nothing chosen the code
  // stored earlier is left alone, which can happen when the user goes back.
  void StoreDerivedFields() override {
    if (!List()->currentText().isEmpty()) StoreIndustryCode(List()->currentText());
  }
  void NextClicked() override {
    StoreDerivedFields();
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }
};
// The entries come from IndustryDescriptions, and StoreIndustryCode is given the chosen text, so
// the wording of the list is also the key to the code.
QIVO_REGISTER_KIT_SCREEN(TQ11_02, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("15"),
                             .help = 639,
                             .texts = {"<T1>Details of main business<T0>"},
                             .controls = {Combo(274, "Description of main business or professional activity", {}, 100)
                                              .WithEntries(IndustryDescriptions)
                                              .Width(330),
                                          Amount(381, "Number of business activities", ntNumeric),
                                          TextEntry(278, "Business name of main business", 38),
                                          Amount(382, "Kelvandian business number (ABN)", ntABN),
                                          TextEntry(279, "Business address", 38), TextEntry(280, "", 38),
                                          TextEntry(281, "Suburb or town", 27), TextEntry(282, "State", 3),
                                          Amount(283, "Postcode", ntPCode)},
                         });

// 1704: the status of the business, stored as the two ticks and the code 393.
class TQ11_03 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // The position in this array is the number that Shown and StoreDerivedFields use: 0 ceased, 1
  // commenced, 2 none. The names must match those given to the radio buttons in the declaration.
  QRadioButton* Option(int i) const {
    static const char* const names[] = {"CeasedRadio", "CommencedRadio", "NoneRadio"};
    return Named<QRadioButton>(names[i]);
  }
  // Restores the choice from the two ticks. If both were set, 276 would win, and with neither the
  // last option is chosen, so a new return starts at "None of the above apply".
  void Shown() override {
    const int i = FieldChecked(276) ? 0 : FieldChecked(277) ? 1 : 2;
    Option(i)->setChecked(true);
  }
  // Turns the choice into the two ticks and the code. Ceased ticks 276 and stores 1, commenced
  // ticks 277 and stores 2, and none leaves both unticked and stores 0.
  void StoreDerivedFields() override {
    int selected = -1;
    for (int i = 0; i < 3; ++i)
      if (Option(i)->isChecked()) selected = i;
    // Both ticks are taken away first, so that at most one remains when the user changes the
    // answer.
    SetFieldUnchecked(276);
    SetFieldUnchecked(277);
    if (selected == 0) SetFieldChecked(276);
    if (selected == 1) SetFieldChecked(277);
    // No selection gives -1 + 1 = 0, the same code as the third option, whose 3 is turned into 0
    // below.
    const int code = selected + 1;
    SetFieldType(393, dtNumeric);
    SetFieldVal(393, code == 3 ? 0 : code);
  }
  void NextClicked() override {
    StoreDerivedFields();
    MoveToNextSubScreen();
  }
};
// The three buttons are declared with field 0 instead of a field each; Shown and
// StoreDerivedFields carry their state to and from fields 276, 277 and 393.
QIVO_REGISTER_KIT_SCREEN(
    TQ11_03, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("15"),
        .help = 671,
        .texts = {"<T1>Status of your business:<T0>", " Select the appropriate option "},
        .controls = {Radio(0, "", "Main business ceased operation during the year").Named("CeasedRadio"),
                     Radio(0, "", "New business commenced operation during the year").Named("CommencedRadio"),
                     Radio(0, "", "None of the above apply").Named("NoneRadio")},
    });

// The answer is kept as a pair of opposite ticks, 529 for Yes and 530 for No. Each branch writes
// both, so a changed answer cannot leave the two ticked together.
QIVO_KIT_SCREEN(TYesNoScreen, TQ11_03a,
                {
                    .caption = ItemScreenCaption("15"),
                    .help = 701,
                    .texts = {"<T1>Did you sell any goods or services using the internet?<T0>"},
                    .onYes =
                        [](TKitScreen&) {
                          SetFieldChecked(529);
                          SetFieldUnchecked(530);
                          MoveToNextSubScreen();
                        },
                    .onNo =
                        [](TKitScreen&) {
                          SetFieldUnchecked(529);
                          SetFieldChecked(530);
                          MoveToNextSubScreen();
                        },
                });

// 1706: payment summaries of business income from which tax was withheld. Each row is summed
// into the fields of its type of payment.
class TQ11_09 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  using T = TBusinessPaymentsTable;
  // Starts with the note for the first column, before any cell has been entered.
  void Shown() override {
    if (NoteLabel(0)) NoteLabel(0)->SetCurrentSection(1);
  }
  // Columns count from 0 and note sections from 1: entering the PP gross column, number 3, shows
  // section 4.
  void TableCellEntered(int col, int) override {
    if (NoteLabel(0)) NoteLabel(0)->SetCurrentSection(col + 1);
  }
  // Tests the rows one by one and refuses at the first bad one. Blank rows are passed over, and
  // going back skips the tests.
  bool CheckValid() override {
    if (Frame().MovingBack()) return TKitScreen::CheckValid();
    const TXGrid* g = Table();
    for (const TTableRow& row : g->View()) {
      if (row.IsBlank()) continue;
      // The payer's ABN may be missing, and one of the two gross amounts is enough. The tax
      // withheld must be filled in, since payments without it belong on the next screen.
      const bool incomplete = row.Blank(T::PayerName) || row.Blank(T::PaymentType) || row.Blank(T::TaxWithheld) ||
                              (row.Blank(T::PPGross) && row.Blank(T::NPPGross));
      if (incomplete)
        return Refuse(QStringLiteral("All columns (other than 'Payer's ABN') must be completed.\r\nIf no "
                                     "tax was withheld from this payment,\r\ndelete this payment from the "
                                     "table and enter it at the next screen"),
                      Table(), mtError);
      // The limit applies to PP and NPP together: with gross payments of 600 and 400, tax of 500
      // passes because 500 is not less than 500, and 501 is refused.
      const TMoneyUnits gross = ToUnits(CellValue(row, T::PPGross)) + ToUnits(CellValue(row, T::NPPGross));
      if (gross / 2 < ToUnits(CellValue(row, T::TaxWithheld))) return RefuseWithheldOverHalf(*this);
    }
    return TKitScreen::CheckValid();
  }
  void TableEdited(int col, int row) override {
    if (col == T::PPGross || col == T::NPPGross) WriteRowTotal(row);
  }
  // Keeps the hidden total column equal to PP plus NPP gross, cut to whole dollars. If both are
  // blank the total is blank too and not 0, so an empty row gains no text. Writing the total
  // cannot start a loop through TableEdited, which answers to the two gross columns alone.
  void WriteRowTotal(int r) {
    TXGrid* g = Table();
    const bool any = !CellBlank(g, T::PPGross, r) || !CellBlank(g, T::NPPGross, r);
    const QString total =
        any ? QString::number(static_cast<qint64>(CellValue(g, T::PPGross, r) + CellValue(g, T::NPPGross, r)))
            : QString();
    if (g->Cells(T::Income, r) != total) g->SetCells(T::Income, r, total);
  }
  // The order matters: row totals are completed, the grid is saved to its fields, and then the
  // rows are summed by type of payment into the fields that the income screen 1707 shows.
  void StoreDerivedFields() override {
    TXGrid* g = Table();
    // Row 0 holds the column titles, so the payments start at row 1.
    for (int r = 1; r < g->RowCount(); ++r) WriteRowTotal(r);
    SaveControlsToFields({g});
    TMoneyUnits sums[4][3] = {};  // V, N, S, F: PP gross, NPP gross, tax withheld
    for (const TTableRow& row : g->View()) {
      const QString type = row.Text(T::PaymentType).trimmed().toUpper();
      // The first letter gives the index into sums: V 0, N 1, S 2, F 3. An empty or unknown type
      // gives -1 and the row is left out of the sums.
      const int kind = type.isEmpty() ? -1 : static_cast<int>(QStringLiteral("VNSF").indexOf(type.at(0)));
      if (kind < 0) continue;
      sums[kind][0] += ToUnits(CellValue(row, T::PPGross));
      sums[kind][1] += ToUnits(CellValue(row, T::NPPGross));
      sums[kind][2] += ToUnits(CellValue(row, T::TaxWithheld));
    }
    // Old results go first. Fields 287, 290 and 595 are not filled again below, so they end up
    // empty.
    for (int f : {285, 286, 287, 288, 289, 290, 593, 594, 595, 165, 166, 168, 2043}) ClearField(f);
    // The rows follow the letter order V, N, S, F and the columns follow PP gross, NPP gross and
    // tax. A type N payment of 1,000 PP and 500 NPP with 700 withheld adds to 285, 286 and 165.
    // Changing one order without the other would put amounts under the wrong type.
    static const int fields[4][3] = {{288, 289, 166}, {285, 286, 165}, {593, 594, 168}, {2038, 2039, 2043}};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 3; ++i) {
        SetFieldType(fields[k][i], dtCurrency);
        PutUnits(fields[k][i], sums[k][i]);
      }
    // The foreign resident total adds the two gross fields just written, so it has to come after
    // the loop.
    SetFieldType(2047, dtCurrency);
    PutUnits(2047, SumFieldUnits({2038, 2039}));
    PutUnits(1583, SumFieldUnits({1567, 1573, 1556}));
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    StoreDerivedFields();
    MoveToNextSubScreen();
  }
};
// The notes have one section for each column, including the hidden total. Dropping section 6 would
// shift the note for tax withheld, because TableCellEntered works from the column number.
QIVO_REGISTER_KIT_SCREEN(
    TQ11_09, TKitKind::Table,
    {
        .caption = ItemScreenCaption("15"),
        .help = 530,
        .texts = {"<T1>Enter the details of business income from which tax was withheld, as shown on your PAYG "
                  "payment summaries.<T0>"},
        .table =
            TKitTable{
                .field = TBusinessPaymentsTable::Layout.field,
                .columns = {"Payer's ABN/WPN\r(Sent to the ZRV)|0|3|11|0|F|F|||||||0|T|F|F|",
                            "Payer's name|0|0|38|0|F|F|0|||||-1|0|T|F|F|",
                            "Type of\rpayment|0|0|1|0|F|F|1||||5|1|4|V – voluntary agreement|S – labour hire or other "
                            "specified payments|N – withholding where ABN not quoted|F – foreign resident "
                            "withholding|T|F|F|",
                            "PP gross\rpayment|1|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|",
                            "NPP gross\rpayment|1|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|",
                            "Total amount\r(not displayed)|1|1|9|0|T|F|0|F|0|999999999||-1|0|F|F|F|",
                            "Tax\rwithheld|1|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|"},
                .widths = {100, 130, 60, 75, 75, 0, 75},
                .rows = 6,
                .titleLines = 2,
                .totals = true},
        .notes = {"<s1>Enter the payer's ABN or withholding payer number, if it is shown.<s2>Enter the payer's name as "
                  "shown on the payment summary.<s3>Choose the type of payment: V, S, N or F.<s4>Enter the gross "
                  "primary production payment.<s5>Enter the gross non-primary production payment.<s6>The total of the "
                  "two gross payments.<s7>Enter the tax withheld from this payment."},
    });

// 1707: business income. The payments of 1706, the government industry payments, the other
// business income table and the amounts of the depreciation summary and the project pools.
class TQ11_04 : public TBusinessScreen {
 public:
  TQ11_04(const TKitDeclaration& d, QWidget* owner) : TBusinessScreen(d, owner) {
    // The industry payments are edited in 2177 and 2178 but kept in 291 and 293 as well. They are
    // copied across here before the rows are made, and StoreDerivedFields copies them back. An
    // empty source leaves the working field as it is.
    if (!FieldEmpty(291)) SetFieldVal(2177, GetFieldVal(291));
    if (!FieldEmpty(293)) SetFieldVal(2178, GetFieldVal(293));
    SetAutoTabOrder(false);
    // The read-only payment rows hold the sums that screen 1706 stored by type of payment. The
    // action codes share the list but take no part in the totals.
    AddPairRows({{"Gross payments where ABN not quoted", 285, 286, prReadOnly},
                 {"Gross payments subject to foreign resident withholding", 2038, 2039, prReadOnly},
                 {"Gross payments – voluntary agreement", 288, 289, prReadOnly},
                 {"Gross payments – labour hire or other specified payments", 593, 594, prReadOnly},
                 {"Assessable government industry payments", 2177, 2178},
                 {"Industry payments action code (D: diesel fuel rebate included)", 292, 294, prCode},
                 {"Profit on sale of depreciable assets per accounts", 1359, 1360, prReadOnly},
                 {"Project pool proceeds or recoupment", 1666, 1667, prReadOnly},
                 {"<T1>Total business income<T0>", 1, 2, prDisplay}});
    AddDepreciationButtons(
        1360, "PPDepnButton", "NPPDepnButton", [] { OpenDepreciationSummary(11); },
        [] { OpenDepreciationSummary(12); });
    AddProjectPoolButtons(
        1667, "PPProjButton", "NPPProjButton", [] { OpenBusinessProjectPool(602); },
        [] { OpenBusinessProjectPool(605); });
    // Each guarded box opens the same summary or worksheet as the button of its column: 11 or 602
    // for PP, 12 or 605 for NPP.
    GuardWorksheetBox(Box(1359),
                      QStringLiteral("Depreciation amounts can only be entered via the Depreciation "
                                     "Summary.\r\nClick 'PP' to access the summary."),
                      [] { OpenDepreciationSummary(11); });
    GuardWorksheetBox(Box(1360),
                      QStringLiteral("Depreciation amounts can only be entered via the Depreciation "
                                     "Summary.\r\nClick 'NPP' to access the summary."),
                      [] { OpenDepreciationSummary(12); });
    GuardWorksheetBox(Box(1666),
                      QStringLiteral("Project pool amounts can only be entered via the project pool "
                                     "worksheet.\r\nClick 'PP' to access the worksheet."),
                      [] { OpenBusinessProjectPool(602); });
    GuardWorksheetBox(Box(1667),
                      QStringLiteral("Project pool amounts can only be entered via the project pool "
                                     "worksheet.\r\nClick 'NPP' to access the worksheet."),
                      [] { OpenBusinessProjectPool(605); });
    // For a screen reader the texts and the amounts that are only shown are stops as well.
    ReadTextsInTabOrder(*this);
  }

 protected:
  void Shown() override { AmountsChanged(); }
  void TableEdited(int, int) override { AmountsChanged(); }
  // Adds the other income in the table, PP in column 1 and NPP in column 3, to seven fields for
  // each column. With 2,000 in the table and 30,000 in box 288 the PP total shows 32,000.
  void AmountsChanged() override {
    if (!Box(1) || !Table()) return;
    double pp = Table()->ColumnTotal(1), npp = Table()->ColumnTotal(3);
    for (int f : {288, 285, 593, 2177, 1359, 1666, 2038}) pp += BoxValue(f);
    for (int f : {289, 286, 594, 2178, 1360, 1667, 2039}) npp += BoxValue(f);
    ShowValue(Box(1), pp);
    ShowValue(Box(2), npp);
  }
  // Writes the industry payments back to 291 and 293 and stores the two table totals in 497 and
  // 498.
  void StoreDerivedFields() override {
    SetFieldType(291, dtCurrency);
    SetFieldType(293, dtCurrency);
    // The box decides whether there is an amount and the field supplies it, so the box must have
    // been saved already. An empty box clears the target instead of storing 0, which keeps
    // "nothing entered" apart from an entered zero.
    const QString pp = Box(2177)->text().trimmed(), npp = Box(2178)->text().trimmed();
    pp.isEmpty() ? ClearField(291) : SetFieldVal(291, GetFieldVal(2177));
    npp.isEmpty() ? ClearField(293) : SetFieldVal(293, GetFieldVal(2178));
    SetFieldVal(497, Table()->ColumnTotal(1));
    SetFieldVal(498, Table()->ColumnTotal(3));
  }
  void NextClicked() override {
    StoreDerivedFields();
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ11_04, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("15"),
                             .help = 702,
                             .texts = {"<T1>Business income<T0>", "Other business income:"},
                             .table = TKitTable{.field = TOtherBusinessIncomeTable::Layout.field,
                                                .columns = {"Description\r(Not sent to the ZRV)|0|0|30|1564|F|F|0|||||-"
                                                            "1|0|T|F|F|",
                                                            "PP amount|1|1|10|1565|F|F|0|T||||-1|0|"
                                                            "F|F|F|",
                                                            "|0|0|0|0|T|F|0|||||-1|0|T|F|F|",
                                                            "NPP amount|1|1|10|1566|F|F|0|T||||-1|"
                                                            "0|F|F|F|"},
                                                .widths = {250, 100, 0, 100},
                                                .rows = 5,
                                                .titleLines = 2},
                         });

// 1744: the small business entity depreciating assets; returns to the screen that opened the
// depreciation summary, else goes on to the expenses.
QString MoneyText(double v) {
  // The amount is rounded to cents before it is split, so dollars and cents agree: 1.999 becomes
  // 200 cents and shows as $2.00. The sign is set aside and put back in front of the dollar sign.
  QString s = QString::number(static_cast<qint64>(std::llround(std::abs(v) * 100)) / 100);
  // Works from the right, so a comma already inserted does not move the next place: 1234567
  // becomes 1234,567 and then 1,234,567. Stopping at 0 avoids a comma before a number such as 123.
  for (auto i = s.size() - 3; i > 0; i -= 3) s.insert(i, QLatin1Char(','));
  const qint64 cents = std::llround(std::abs(v) * 100) % 100;
  // The cents are padded to two digits, so 5 cents is shown as .05.
  return (v < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + s + QLatin1Char('.') +
         QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
}

class TQBus_01 : public TKitScreen {
 public:
  TQBus_01(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // Supplies the amounts for tags in the second text. The tag for 338 is shown as money, and
    // other tags use the ordinary text of their field.
    TextLabel(1)->TagEvents().onScreenTag = [](int id) {
      return id == 338 ? MoneyText(GetFieldVal(338, true)) : GetFieldAsText(id);
    };
    // The amounts are shown only (readable by a screen reader in its mode).
    for (int f : {1342, 1343, 1344}) SetEditEnabled(EditFor(f), false, true);
  }

 protected:
  // A ReturnScreenNumber above 0 names the screen to go back to. Without one the user goes on to
  // 1708, and that number is stored first. It is not reset here, so a later pass through this
  // screen returns to the same place unless other code changes it.
  void NextClicked() override {
    if (ReturnScreenNumber > 0) {
      SetPositionToScreen(ReturnScreenNumber);
    } else {
      ReturnScreenNumber = 1708;
      SetPositionToScreen(1708);
    }
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQBus_01, TKitKind::Information,
    {
        .caption = ItemScreenCaption("15"),
        .help = 233,
        .texts = {"<T1>Small business entity depreciating assets<T0>",
                  "You have claimed depreciation deductions under the small business depreciation rules of <V338>."},
        .controls = {Amount(1342, "Low-cost assets (less than $1,000)"),
                     Amount(1343, "General small business pool (less than 25 years)"),
                     Amount(1344, "Long-life small business pool (25 years or more)")},
    });

}  // namespace
