// Item A3, the super co-contribution: the summary of the joint and solely earned worksheets
// (7811), the adjustments (7817), the other adjustments (7819) and the item's summary (7820),
// whose column totals are the three amounts of the return (2677, 2678 and 2679). Leaving the
// summary keeps the return amounts of the income test as they stood (worksheet kind 2078), so
// that a later change of the return can be noticed.

#include "CoContribution.h"
#include "CoContributionIncomeTests.h"
#include "CoContributionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "QivoGrid.h"
#include "ReturnItems.h"
#include "TableView.h"
#include "Worksheets.h"
#include "XGrid.h"

namespace {

using namespace CoContribution;

// A cell of a summary: blank when exactly 0 (so a zero total shows only as an entered zero).
QString SummaryCell(double value, int decimals) { return value == 0 ? QString() : FormatFixed(value, decimals); }

// ---- 7811: summary of joint and solely earned worksheets -------------------------------------------

class TQSuperCoContribution_12 : public TKitScreen {
 public:
  TQSuperCoContribution_12(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) { FitTableHeight(*this); }

 protected:
  void Shown() override {
    TXGrid* g = Table();
    g->SetCells(0, 1, QStringLiteral("Total gross income"));
    g->SetCells(0, 2, QStringLiteral("Total deductions"));
    const TSummarySolelyEarnedAndJointWorksheets_Calc c;
    g->SetCells(1, 1, SummaryCell(c.WorksheetTotals[0], 2));
    g->SetCells(1, 2, SummaryCell(c.WorksheetTotals[2], 2));
    g->SetCells(2, 1, SummaryCell(c.WorksheetTotals[1], 0));
    g->SetCells(2, 2, SummaryCell(c.WorksheetTotals[3], 0));
    g->SetCells(3, 1, SummaryCell(c.ListSums[0], 2));
    g->SetCells(3, 2, SummaryCell(c.ListSums[2], 2));
    g->SetCells(4, 1, SummaryCell(c.ListSums[1], 2));
  }
  void NextClicked() override {
    if (SCCHasPartnershipDistributions())
      SetScreen7812();
    else if (SCCHasForeignIncome())
      SetScreen7815();
    else
      SetScreen7816();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQSuperCoContribution_12, TKitKind::Table,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1496,
        .texts = {"<T1>Summary of joint and solely earned worksheets<.>"},
        .table =
            TKitTable{
                .columns = {" |2|0|44|0|F|F|0|||||-1|0|F|T|F|",
                            "'Jointly earned\rincome that is\rnot from\remployment or\rbusiness' and\r'Deductions"
                            "\rrelating to\rjointly earned\rnon-business\rincome'|2|1|13|0|F|F|2|F|0|9999999999.99||"
                            "-1|0|F|T|F|",
                            "'Jointly earned\rbusiness income'\rand 'Deductions\rrelating to\rjointly earned\r"
                            "business income'|2|1|10|0|F|F||F|0|9999999999||-1|0|F|T|F|",
                            "‘Solely earned\remployment/\rbusiness income’\rand ‘Deductions\rrelating to\rsolely "
                            "earned\rbusiness income’|2|1|13|0|F|F|2|F|0|9999999999.99||-1|0|F|T|F|",
                            "'Solely earned\rincome that is\rnot from\remployment or\rbusiness*'|2|1|13|0|F|F|2|F|0|"
                            "9999999999.99||-1|0|F|T|F|"},
                .widths = {125, 108, 108, 108, 108},
                .rows = 3,
                .titleLines = 10,
            },
        .notes = {"*Deductions relating to solely earned non-business income will not affect your entitlement to a "
                  "super co-contribution benefit."},
    });

// ---- 7817 and 7819: the adjustments ---------------------------------------------------------------

// A one-row table of adjustments: its cells are the texts of `fields`; Next goes on once every
// cell holds something, else says so and shows the screen again. Every route stores the cells.
class TAdjustmentsScreen : public TKitScreen {
 public:
  TAdjustmentsScreen(const TKitDeclaration& d, QWidget* owner, std::vector<int> fields, QString message)
      : TKitScreen(d, owner), FFields(std::move(fields)), FMessage(std::move(message)) {
    FitTableHeight(*this);
  }
  void StoreDerivedFields() override {
    for (size_t i = 0; i < FFields.size(); ++i)
      SetFieldStr(FFields[i], Table()->Cells(static_cast<int>(i) + 1, 1).trimmed(), false);
  }

 protected:
  void Shown() override {
    TXGrid* g = Table();
    g->SetCells(0, 1, QStringLiteral("Total"));
    for (size_t i = 0; i < FFields.size(); ++i) g->SetCells(static_cast<int>(i) + 1, 1, GetFieldStr(FFields[i]));
    if (const int empty = FirstEmptyColumn(); empty > 0) g->MoveTo(empty, 1);
  }
  void TableCellEntered(int, int) override {}
  void NextClicked() override {
    Frame().SaveScreenFields();
    if (!NextButtonPressed()) return;  // a choice in the navigator: stored as typed
    if (FirstEmptyColumn() == 0) {
      MoveToNextSubScreen();
      return;
    }
    // The screen is shown again (the position stays), with what was typed.
    ShowInformation(FMessage);
  }
  // The first column whose cell is empty (0: none).
  virtual int FirstEmptyColumn() const {
    for (size_t i = 0; i < FFields.size(); ++i)
      if (Table()->Cells(static_cast<int>(i) + 1, 1).trimmed().isEmpty()) return static_cast<int>(i) + 1;
    return 0;
  }

 private:
  const std::vector<int> FFields;
  const QString FMessage;
};

// Column 0 holds the row's title and takes no cursor.
TKitTable AdjustmentsTable(std::vector<const char*> columns, std::vector<int> widths) {
  TKitTable t;
  t.columns = std::move(columns);
  t.widths = std::move(widths);
  t.rows = 2;
  t.titleLines = 3;
  return t;
}

class TQSuperCoContribution_18 : public TAdjustmentsScreen {
 public:
  TQSuperCoContribution_18(const TKitDeclaration& d, QWidget* owner)
      : TAdjustmentsScreen(d, owner, {2817, 2824},
                           QStringLiteral("You must enter adjusted income amount for both 'Ineligible income' and "
                                          "\r'Eligible' income. If there is no adjusted income amount,\renter '0'.")) {
    RefuseTitleColumn();
  }

 protected:
  // The cursor goes to Eligible income when Ineligible income is filled, else to Ineligible income.
  int FirstEmptyColumn() const override {
    if (Table()->Cells(1, 1).trimmed().isEmpty()) return 1;
    return Table()->Cells(2, 1).trimmed().isEmpty() ? 2 : 0;
  }

 private:
  void RefuseTitleColumn() {
    Table()->OnEnterCell = [](TXGrid*, int col, int) { return col != 0; };
  }
};
QIVO_REGISTER_KIT_SCREEN(TQSuperCoContribution_18, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("A3"),
                             .help = 1500,
                             .texts = {"<T1>Adjustments<.>",
                                       "Ineligible income is income shown at items 1, 2, 3 or 4 (other than death "
                                       "benefits), at label B of item 12, or at IT1, IT2, 14 or 15 that did not come "
                                       "from employment or a business in <@IncomeYear>, for example income from "
                                       "employment that ceased before 1 July 2009.",
                                       "Eligible income is employment or business income that is not shown at those "
                                       "items or in the worksheets.",
                                       "Enter the total of each below."},
                             .table = AdjustmentsTable({" |2|0|44|0|F|F|0|||||-1|0|F|T|F|",
                                                        "Ineligible income|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|",
                                                        "Eligible income|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|"},
                                                       {110, 150, 150}),
                             .showBack = false,
                         });

class TQSuperCoContribution_20 : public TAdjustmentsScreen {
 public:
  TQSuperCoContribution_20(const TKitDeclaration& d, QWidget* owner)
      : TAdjustmentsScreen(d, owner, {2818, 2822, 2823},
                           QStringLiteral("You must enter adjusted income amount for 'Amount to include in total "
                                          "income', ' Amount to include in eligible\rincome' and 'Amount to include "
                                          "in business deductions'. If there is no adjusted income amount, \renter "
                                          "'0'.")) {
    Table()->OnEnterCell = [](TXGrid*, int col, int) { return col != 0; };
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQSuperCoContribution_20, TKitKind::Table,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1501,
        .texts = {"<T1>Other adjustments<.>",
                  "Enter any amount that should be included in your total income, in your eligible income or in "
                  "your business deductions that the worksheets and the adjustments have not already included. "
                  "If there is no amount for a column, enter '0'."},
        .table = AdjustmentsTable({" |2|0|44|0|F|F|0|||||-1|0|F|T|F|",
                                   "Amount to include\rin total income|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|",
                                   "Amount to include\rin eligible income|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|",
                                   "Amount to include\rin business\rdeductions|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|"},
                                  {110, 150, 150, 150}),
    });

// ---- 7820: the summary; its totals onto the return ---------------------------------------------------

constexpr const char* kSnapshotName = "Original Super co-contribution calculation values";

class TQSuperCoContribution_21 : public TKitScreen {
 public:
  TQSuperCoContribution_21(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) { FitTableHeight(*this); }
  // Leaving the summary, by whatever route, keeps the return amounts of the income test.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    if (FShowing) return;
    const TSuperCoContributionsCalc c;
    SelectWorksheet(kSnapshotKind, 1);
    SetFieldStr(710, QString::fromLatin1(kSnapshotName), false);
    for (int k = 0; k < SCC_ITEM_COUNT; ++k) {
      const double v = c.Amount(static_cast<TSCCItem>(k));
      if (v != 0)
        SetFieldVal(711 + k, v, false);
      else
        ClearField(711 + k);
    }
    StoreWorksheet(kSnapshotKind, 1);
  }

 protected:
  void Shown() override {
    SetFieldChecked(2835);
    TSuperCoContributionSummaryCollection summary;
    summary.LoadFromFieldStore(nullptr);
    ClearField(2814);
    TXGrid* g = Table();
    g->SetRowCount(summary.Count() + 1);
    for (int r = 0; r < summary.Count(); ++r) {
      const TSuperCoContributionSummary& row = summary.Items(r);
      g->SetCells(0, r + 1, row.WorkSheetName.Value);
      g->SetCells(1, r + 1, row.IncInvPartOtr.Value);
      g->SetCells(2, r + 1, row.IncEmpBus.Value);
      g->SetCells(3, r + 1, row.DedBusInc.Value);
    }
    {
      FShowing = true;
      Frame().SaveScreenFields();  // the table into 2814
      FShowing = false;
    }
    WriteReturnAmounts();
  }
  void NextClicked() override {
    StoreDerivedFields();
    SetScreen7201();
  }

 private:
  // The column totals become the amounts of the return; a column empty in every row leaves its
  // amount as it was.
  void WriteReturnAmounts() {
    const TTableView summary(SuperCoSummaryGrid);
    auto empty = [&](const char* column) { return summary.ColumnIsEmpty(summary.Column(QLatin1String(column))); };
    if (!empty("AmountTotalIncome")) SetFieldStr(2677, FormatFixed(Table()->ColumnTotal(1), 0), true);
    if (!empty("AmountEligibleIncome")) {
      // A total of entered zeros is the entered zero; otherwise a part dollar is rounded up
      // when the total is positive and cut when it is negative (123.40 gives 124, -123.60 -123).
      const double t = Table()->ColumnTotal(2);
      if (t == ENTERED_ZERO) {
        SetFieldStr(2678, QStringLiteral("0"), true);
        SetFieldVal(2842, ENTERED_ZERO, true);
      } else {
        const TMoneyUnits units = ToUnits(t);
        const TMoneyUnits whole = units / UNITS_PER_DOLLAR;
        const bool part = units % UNITS_PER_DOLLAR != 0;
        const double eligible = static_cast<double>((whole + (units > 0 && part ? 1 : 0)).Units());
        SetFieldStr(2678, FormatFixed(eligible, 0), true);
        SetFieldVal(2842, eligible, true);
      }
    }
    if (!empty("AmountBusinessDeductions")) SetFieldStr(2679, FormatFixed(Table()->ColumnTotal(3), 0), true);
    TSuperCoContributionSummaryCollection::StoreCompletionFlag();
  }

  bool FShowing = false;
};
QIVO_REGISTER_KIT_SCREEN(
    TQSuperCoContribution_21, TKitKind::Table,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1502,
        .texts = {"<T1>Summary<.>",
                  "<@QivoCapitalized> will enter the total amounts from the table below onto your tax return. These "
                  "amounts will be used by the ZRV to calculate your correct entitlement to a super "
                  "co-contribution."},
        .table = TKitTable{.field = 2814,
                           .columns = {" |2|0|44|0|F|F|0|||||-1|0|F|T|F|",
                                       "Amount to include\rin total income|2|1|12|0|F|F|2|F|0|99999999.99||-1|0|F|T|F|",
                                       "Amount to include\rin eligible income|2|1|12|0|F|F|2|T|-99999999.99|"
                                       "99999999.99||-1|0|F|T|F|",
                                       "Amount to include\rin business\rdeductions|2|1|12|0|F|F|2|T|-99999999.99|"
                                       "99999999.99||-1|0|F|T|F|"},
                           .widths = {170, 130, 130, 130},
                           .rows = 8,
                           .titleLines = 3,
                           .totals = true},
    });

}  // namespace
