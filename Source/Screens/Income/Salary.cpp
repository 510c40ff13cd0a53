// Items 1 and 3, screen 504: the salary table (list field 404), one row a payment summary.
// Downloaded rows may be amended (an amended payment summary); their source stays as it was.

#include "FieldStore.h"
#include "ItemTotals.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "XGrid.h"

namespace {

using S = TSalaryTable;

QString MissingWithheldMessage(const QString& amount) {
  return QStringLiteral("You have entered ") + amount +
         QStringLiteral(
             " without showing an amount\rof tax withheld. Enter the amount of tax withheld as shown on\r"
             "your payment summary. If no tax was withheld, enter '0' in\rthe 'Tax withheld' column.");
}

class TQ03_07 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    FWarningShown = false;
    FGoingBack = false;
    if (TTextLbl* header = TextLabel(0)) {
      header->TagEvents().onScreenTag = [](int id) {
        if (id == 99998) return QStringLiteral("2009");
        if (id == 99999) return QStringLiteral("2010");
        return QString();
      };
      header->Refresh();
    }
    if (TTextLbl* info = NoteLabel(0)) info->hide();
  }

  void BackClicked() override { FGoingBack = true; }

  // The section-1 notice explains the type codes while the type column is current.
  void TableCellEntered(int col, int) override {
    if (TTextLbl* info = NoteLabel(0)) info->setVisible(col == S::LumpSumAType);
  }

  void TableEdited(int, int row) override {
    TXGrid* g = Table();
    const TTableView cells = g->View();
    const TTableRow r = cells.RowByNumber(row);
    const bool noAmount = r.Blank(S::Gross) && r.Blank(S::LumpSumA) && r.Blank(S::LumpSumB);
    if (noAmount) g->SetCells(S::TaxWithheld, row, QString());
    if (r.Blank(S::LumpSumA)) {
      g->SetCells(S::LumpSumAType, row, QString());
      if (noAmount && r.Blank(S::PayerABN)) {  // (its tax withheld was emptied above)
        g->SetCells(S::Downloaded, row, QString());
        g->SetCells(S::Source, row, QString());
      }
    }
  }

  bool CheckValid() override {
    const bool ok = CheckRows();
    FGoingBack = false;
    return ok && TKitScreen::CheckValid();
  }

  // The items' totals are worked out from the stored table.
  void StoreDerivedFields() override { CalcSalaryWagesTotals(); }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    Frame().SaveScreenFields();
    CalcSalaryWagesTotals();
    MoveToNextSubScreen();
  }

 private:
  bool CheckRows() {
    TXGrid* g = Table();
    DeleteRowsMissingLeadingCells(g, 0, S::TaxWithheld);
    for (const TTableRow& row : g->View()) {
      auto fail = [&](const QString& text, TMsgDlgType type) {
        MessageDlg(text, type, mbOK);
        g->MoveTo(g->Col(), row.Number());
        FWarningShown = true;
        return false;
      };
      if ((row.Filled(S::PayerABN) || row.Filled(S::Gross)) && !FGoingBack && FieldEmpty(587))
        return fail(QStringLiteral("Main salary or wage occupation is required. Return to the previous screen\r"
                                   "and select from the drop-down list."),
                    mtInformation);
      if (row.Filled(S::Gross) || row.Filled(S::LumpSumA) || row.Filled(S::LumpSumB)) {
        const bool noWithheld = row.Blank(S::TaxWithheld);
        if (row.Filled(S::Gross) && noWithheld)
          return fail(MissingWithheldMessage(QStringLiteral("an amount of gross salary")), mtInformation);
        if (row.Filled(S::LumpSumA) && noWithheld)
          return fail(MissingWithheldMessage(QStringLiteral("an amount of Lump sum A")), mtInformation);
        if (row.Filled(S::LumpSumB) && noWithheld)
          return fail(MissingWithheldMessage(QStringLiteral("an amount of Lump sum B")), mtInformation);
        if (row.Units(S::LumpSumA) >= UNITS_PER_DOLLAR && row.Blank(S::LumpSumAType))
          return fail(QStringLiteral("Type code must be present when Lump sum A is present."), mtInformation);
      }
      const TMoneyUnits income = row.Units(S::Gross) + row.Units(S::LumpSumA) + row.Units(S::LumpSumB);
      if (income < row.Units(S::TaxWithheld) && !FWarningShown)
        return fail(QStringLiteral("The amount you entered at 'Tax withheld' exceeds the amount of income shown. "
                                   "Check your payment summary to ensure that you have entered the correct "
                                   "amount, or check the amount with the payer."),
                    mtWarning);
    }
    return true;
  }

  bool FWarningShown = false;  // the tax-withheld warning is given once per showing
  bool FGoingBack = false;     // Back was pressed: the occupation is not asked for
};

QIVO_REGISTER_KIT_SCREEN(
    TQ03_07, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption({"1", "3"}),
        .help = 655,
        .texts = {"<T1>Enter the details from each of your payment summaries for 1 July <V99998> to 30 June "
                  "<V99999>.<T0>",
                  "Enter one row for each payment summary. If no tax was withheld from a payment, enter '0' in the "
                  "'Tax withheld' column."},
        .table =
            TKitTable{
                .field = S::Layout.field,
                .columns = {"Payer's ABN\r(Sent to the ZRV)|2|3|11|1520|F|F|-1|||||-1|0|F|F|T|",
                            "Name|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Gross\rsalary|2|1|8|1521|F|F||F||||-1|0|F|F|T|",
                            "Lump\rsum A|2|1|8|1522|F|F||F||||-1|0|F|F|F|",
                            "\rType|2|0|1|0|F|T|1|R,T|||2|1|2|R|T|F|F|F|",
                            "Lump\rsum B|2|1|8|1523|F|F||F||||-1|0|F|F|F|",
                            "Tax\rwithheld|2|1|11|1524|F|F|0|F|0|99999999||-1|0|F|F|F|",
                            "NOT USED FOR QIVO|2|1|30|0|T|F||F||||-1|0|F|F|F|",
                            "Down- loaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Source|2|0|2|0|F|F|-1|||||-1|0|F|F|T|",
                            "ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|", "Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|"},
                .widths = {165, 0, 95, 95, 68, 95, 95, 0, 0, 105, 0, 60},
                .rows = 8,
                .titleLines = 2,
                .totals = true,
                .selectColumn = S::SelectToDelete,
                .keyColumn = S::PayerABN,
                .flagColumn = S::Downloaded,
                .sourceColumn = S::Source,
                .prefilledNotice =
                    "If you have any questions about the pre-filled data, refer to your payment summary or contact "
                    "your payer. If you have received an amended payment summary for <@IncomeYear>, you should "
                    "update the data in the table above to show the correct details.",
                // Downloaded rows may be amended: only their source is protected; Tab out of the tax
                // withheld of a manual row goes on to the next row; any cell begins a row.
                .protectedColumn = S::Source,
                .keyPressSteps = false,
                .manualRowLastColumn = S::TaxWithheld,
                .enterAnyColumn = true,
                .alwaysArmed = true,
            },
        .notes = {"<T1>Lump sum A type:<T0> select 'R' if the payment was made for a genuine redundancy, under an "
                  "early retirement scheme or for the invalidity segment of an employment termination payment or "
                  "super benefit; select 'T' for any other payment."},
    });

// Items 1 and 3, screen 501: did the taxpayer earn salary or wages, or receive an employer
// lump sum for unused leave? Yes goes on to the documents screen; No offers to delete the
// items' fields. The items' totals are recomputed from the salary table either way, so data
// the user keeps still counts.

const TScreenMove RecalcSalaryWagesTotals = [](TKitScreen&) { CalcSalaryWagesTotals(); };

QIVO_KIT_SCREEN(
    TYesNoScreen, TQ03_03,
    {
        .caption = ItemScreenCaption({"1", "3"}),
        .help = 655,
        .texts = {"<T1>Did you:<T0>",
                  "<T1>- earn salary or wages from which tax was withheld, shown on a PAYG payment summary – "
                  "individual non-business or a PAYG payment summary – foreign employment, or<T0>",
                  "<T1>- receive an employer lump sum payment for unused annual leave or unused long service "
                  "leave?<T0>"},
        .deletion = {38, 39, 587, 2299, 40, 41, 42, 43, 44, 45, 46, 47,
                     48, 49, 50,  51,   52, 53, 54, 57, 58, 59, 60, 404},
        .onYes = NextSubScreen(),
        .onNo = DeleteItemThen(Then(RecalcSalaryWagesTotals, NextPage())),
    });

// Items 1 and 3, screen 502: what the taxpayer needs before entering salary and wages.

QIVO_KIT_SCREEN(
    TInfoScreen, TQ03_01,
    {
        .caption = ItemScreenCaption({"1", "3"}),
        .help = 965,
        .texts = {"<T1>You will need your payment summaries<T0>",
                  "Your payer gives you a PAYG payment summary for each job you held during the year. Keep every "
                  "payment summary with your tax records; you do not send them with your return.",
                  "If you have lost a payment summary and cannot get a copy from your payer, you will need a "
                  "statutory declaration that sets out the payments you received and the tax withheld from them."},
    });

}  // namespace
