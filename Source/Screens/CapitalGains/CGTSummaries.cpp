// The summaries that close item 18: 2130 after the choice table of the calculated method, 2140
// after direct entry of the labels when the managed-funds section has capital gains too, and 2131,
// which sends the user to the managed-funds section when its data conflicts with item 18. They
// write no field.

#include "CGTScreens.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
constexpr int Margin = 8;
constexpr int FormWidth = 640;

// An amount as the shortest decimal text, entered zeros read as 0.
QString ShortestText(double value) {
  if (value > 0 && value < 0.005) value = 0;
  if (value == 0 && !std::signbit(value)) {
    static const QString zero = FloatText(0.0);  // the text of most rows' losses
    return zero;
  }
  return FloatText(value);
}
QString WholeText(double value) { return FormatFixed(value, 0); }

class TCGTSummaryScreen : public TChildForm {
 public:
  TCGTSummaryScreen(const QString& className, int help, QWidget* owner) : TChildForm(owner), FClassName(className) {
    setObjectName(className);
    setWindowTitle(QString::fromUtf8(ItemScreenCaption("18")));
    HelpContext = help;
    ShowNextButton = ShowPrevButton = true;
    resize(FormWidth, 440);
  }
  QString GetScreenName() const override { return FClassName; }

 protected:
  TTextLbl* AddText(const QString& name, const QString& markup, int top, int width = FormWidth - 2 * Margin) {
    auto* l = new TTextLbl(this);
    l->setObjectName(name);
    l->setGeometry(Margin, top, width, 20);
    l->SetCalculateHeight(true);
    l->SetText(markup.split(QLatin1Char('\n')));
    l->Refresh();
    return l;
  }
  TXGrid* AddGrid(const QString& name, const QStringList& columns, const std::vector<int>& widths, int rows, int top) {
    auto* grid = new TXGrid(this);
    grid->setObjectName(name);
    grid->SetRowsFitText(true);  // a long name wraps onto lines of its own
    grid->SetColCount(static_cast<int>(columns.size()));
    grid->SetRowCount(rows);
    grid->SetDisplay(columns);
    grid->SetTitleLines(3);
    grid->Loaded();
    int width = 0;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
      grid->setColumnWidth(c, widths[static_cast<size_t>(c)]);
      width += widths[static_cast<size_t>(c)] + 1;
    }
    grid->setGeometry(Margin, top, width + 4, 24 * rows + 40);
    // As high as its heading and rows need.
    const int height = grid->horizontalHeader()->height() + grid->verticalHeader()->length() + 2 * grid->frameWidth();
    if (height > 40) grid->resize(grid->width(), height);
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetColumnReadOnly(c);
    return grid;
  }
  // Writes the cells of a data row, adding rows so that a blank one stays below the last.
  static void SetRow(TXGrid* grid, int row, const QStringList& cells) {
    while (row >= grid->RowCount() - 1) grid->SetRowCount(grid->RowCount() + 1);
    for (int c = 0; c < cells.size(); ++c) grid->SetCells(c, row, cells[c]);
  }
  // The managed-fund worksheets, one row each: the fund, its net capital gain and its total current
  // year capital gains. Without any the grid goes and the CGT grid moves up into its place.
  void FillManagedFundRows(TXGrid* funds, TXGrid* cgt) {
    const int count = GetWorksheetCount(799);
    if (count == 0) {
      funds->hide();
      cgt->move(cgt->x(), funds->y());
      return;
    }
    for (int i = 1; i <= count; ++i)
      SetRow(funds, i,
             {GetWorksheetFieldStr(799, i - 1, 739), ShortestText(GetWorksheetFieldVal(799, i - 1, 717)),
              ShortestText(GetWorksheetFieldVal(799, i - 1, 718))});
  }
  // What labels 18A, 18H and 18V will show, below `above`: the title, then each caption, its amount
  // and the label. Returns the panel's bottom.
  int AddLabelTotals(const QString& title, const QWidget* above) {
    FTotals = new TKitGridPanel("lblTotals", this);
    FTotals->AddTitle(title, "TotalsHeadingLbl");
    const struct {
      const char* caption;
      const char* code;
    } rows[] = {{"Net capital gain", "18A"},
                {"Total current year capital gains", "18H"},
                {"Net capital losses carried forward to later income years", "18V"}};
    for (const auto& r : rows) {
      auto* value = new QLabel(FTotals);
      value->setObjectName(QStringLiteral("Label%1ValueLbl").arg(QLatin1String(r.code)));
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      auto* code = new QLabel(QLatin1String(r.code), FTotals);
      code->setObjectName(QStringLiteral("Label%1Lbl").arg(QLatin1String(r.code)));
      QFont bold = code->font();
      bold.setBold(true);
      code->setFont(bold);
      FValues << value;
      FTotals->AddRow(QLatin1String(r.caption), {value, code});
    }
    ShowLabelTotals({QString(), QString(), QString()}, above);
    return FTotals->y() + FTotals->height();
  }
  // The amounts of the three labels, right-aligned in one column; the panel below `above`.
  void ShowLabelTotals(const std::array<QString, 3>& values, const QWidget* above) {
    int widest = 0;
    for (int i = 0; i < 3; ++i) {
      FValues[i]->setText(values[static_cast<size_t>(i)]);
      FValues[i]->setMinimumWidth(0);
      FValues[i]->setMaximumWidth(QWIDGETSIZE_MAX);
      widest = std::max(widest, FValues[i]->sizeHint().width());
    }
    for (QLabel* value : std::as_const(FValues)) value->setFixedWidth(widest);
    FTotals->move(Margin, above->y() + above->height() + Margin);
    FTotals->Arrange(FormWidth - 2 * Margin);
  }

 private:
  QString FClassName;
  TKitGridPanel* FTotals = nullptr;
  QList<QLabel*> FValues;  // the amounts of 18A, 18H and 18V
};

const QStringList kFundColumns = {
    "Amounts entered in the Managed\rfunds section of qivo|2|0|30|0|F|F|0|||||-1|0|F|T|F|",
    "Net\rcapital\rgains|2|1|30|0|F|F|0|F||||-1|0|F|T|F|",
    "Total current\ryear capital\rgains|2|1|30|0|F|F|0|F||||-1|0|F|T|F|"};
const std::vector<int> kWidths = {280, 112, 112, 112};

// 2130: each asset's net capital gain and total current year capital gain after losses, the
// unapplied losses left, the managed funds' amounts, and what labels 18A, 18H and 18V will show.
class TQCGT_Summary : public TCGTSummaryScreen {
 public:
  explicit TQCGT_Summary(QWidget* owner) : TCGTSummaryScreen(QStringLiteral("TQCGT_Summary"), 1019, owner) {
    AddText(QStringLiteral("HeadingLbl"),
            QStringLiteral("<T1>CAPITAL GAINS TAX SUMMARY<.>\n"
                           "This summary allows you to view details of the net capital gain amounts to be included "
                           "in your tax return.\n"
                           "The amounts shown here are the balances after any losses have been applied. They come "
                           "before any small business concessions, which you are asked about next."),
            Margin);
    grdMF = AddGrid(QStringLiteral("grdMF"), kFundColumns, {280, 112, 112}, 6, 90);
    grdCGT = AddGrid(QStringLiteral("grdCGT"),
                     {"Amounts entered in the CGT\rsection of qivo|2|0|30|0|F|F|0|||||-1|0|F|T|F|",
                      "Net\rcapital\rgains|2|1|30|0|F|F|2|F||||-1|0|F|T|F|",
                      "Total current\ryear capital\rgains|2|1|30|0|F|F|0|F||||-1|0|F|T|F|",
                      "Balance of\runapplied losses|2|1|30|0|F|F|0|F||||-1|0|F|T|F|"},
                     kWidths, 6, grdMF->y() + grdMF->height() + Margin);
    const int bottom = AddLabelTotals(QStringLiteral("Before any small business concessions, the labels on your tax "
                                                     "return will be completed as follows:"),
                                      grdCGT);
    resize(FormWidth, bottom + Margin);
    Loaded();
  }

  void FormShow(QObject*) override {
    RegisterNextHook([this](QObject*) { SummaryNext(); });
    if (std::exchange(FFilled, true)) return;
    FillManagedFundRows(grdMF, grdCGT);
    const std::array<double, 2> totals = FillCGTSummaryRows();
    // 18A: the net gains cut to whole dollars with the managed funds' added; 18H: field 169; 18V:
    // the unapplied losses.
    ShowLabelTotals({WholeText(std::trunc(totals[0]) + (grdMF->isHidden() ? 0 : grdMF->ColumnTotal(1))),
                     WholeText(GetFieldVal(169)), WholeText(totals[1])},
                    grdCGT);
  }

  TXGrid* grdMF = nullptr;
  TXGrid* grdCGT = nullptr;

 private:
  bool FFilled = false;

  static void AddSummaryRow(std::vector<QStringList>& rows, const QString& description, double netGain, double gain,
                            double loss) {
    rows.push_back({description, FormatFixed(netGain, 2), ShortestText(gain), ShortestText(loss)});
  }
  // The choice table's rows (22 cells each) with a description, then the unapplied losses left in
  // the CGT schedule; loaded at once, a blank row below the last. Gives the totals of the net gains
  // and of the unapplied losses as the table shows them, read from the rows loaded.
  std::array<double, 2> FillCGTSummaryRows() {
    std::vector<QStringList> rows;
    using C = TCGTChoiceGrid;
    const TTableView choices(C::Layout);
    rows.reserve(static_cast<size_t>(choices.Rows()) + 2);
    for (const TTableRow& r : choices) {
      const double net = r.Amount(C::NetGain), indexed = r.Amount(C::IndexedGain), discount = r.Amount(C::DiscountGain),
                   other = r.Amount(C::OtherGain);
      const QString method = r.Text(C::Method);
      double gain = 0;
      if (other > 0)
        gain = other;
      else if (indexed > 0 && !(discount > 0))
        gain = indexed;
      else if (discount > 0 && !(indexed > 0))
        gain = discount;
      else if (indexed > 0 && discount > 0 && method == QLatin1String("Indexed"))
        gain = indexed;
      else if (indexed > 0 && discount > 0 && method == QLatin1String("Discount"))
        gain = discount;
      if (!r.Text(C::Description).isEmpty()) AddSummaryRow(rows, r.Text(C::Description), net, gain, 0);
    }
    if (HasWorksheets(469)) {
      const double collectables = GetWorksheetFieldVal(469, 0, 1132), other = GetWorksheetFieldVal(469, 0, 1133);
      if (collectables > 0) AddSummaryRow(rows, QStringLiteral("Unapplied collectable losses"), 0, 0, collectables);
      if (other > 0) AddSummaryRow(rows, QStringLiteral("Unapplied other losses"), 0, 0, other);
    }
    if (rows.empty()) return {grdCGT->ColumnTotal(1), grdCGT->ColumnTotal(3)};
    // The load adds the rows it needs (their filled cells only get items); a blank row below.
    grdCGT->LoadRows(rows);
    grdCGT->SetRowCount(std::max(grdCGT->RowCount(), static_cast<int>(rows.size()) + 2));
    return {grdCGT->LoadedColumnTotal(rows, 1), grdCGT->LoadedColumnTotal(rows, 3)};
  }
  void SummaryNext() {
    ScreenHistory.append(2130);
    SetPositionToScreen(2105);
  }
};

// 2140: the labels entered directly beside the managed funds' amounts.
class TQCGT_DirectDataEntrySummary : public TCGTSummaryScreen {
 public:
  explicit TQCGT_DirectDataEntrySummary(QWidget* owner)
      : TCGTSummaryScreen(QStringLiteral("TQCGT_DirectDataEntrySummary"), 1022, owner) {
    AddText(QStringLiteral("HeadingLbl"),
            QStringLiteral("<T1>CAPITAL GAINS TAX SUMMARY<.>\n"
                           "This summary allows you to view details of the net capital gain amounts to be included "
                           "in your tax return."),
            Margin);
    QStringList funds = kFundColumns;
    funds[1] = QStringLiteral("Net\rcapital\rgains|2|1|30|0|F|F||F||||-1|0|F|T|F|");
    funds[2] = QStringLiteral("Total current\ryear capital\rgains|2|1|30|0|F|F||F||||-1|0|F|T|F|");
    grdMF = AddGrid(QStringLiteral("grdMF"), funds, {280, 112, 112}, 6, 67);
    grdCGT = AddGrid(QStringLiteral("grdCGT"),
                     {"Amounts entered in the CGT\rsection of qivo|2|0|30|0|F|F|0|||||-1|0|F|T|F|",
                      "Net\rcapital\rgains|2|1|30|0|F|F||F||||-1|0|F|T|F|",
                      "Total current\ryear capital\rgains|2|1|30|0|F|F||F||||-1|0|F|T|F|",
                      "Balance of\runapplied losses|2|1|30|0|F|F||F||||-1|0|F|T|F|"},
                     kWidths, 3, grdMF->y() + grdMF->height() + Margin);  // the row, and the blank row below it
    const int bottom =
        AddLabelTotals(QStringLiteral("The labels on your tax return will be completed as follows:"), grdCGT);
    resize(FormWidth, bottom + Margin);
    Loaded();
  }

  void FormShow(QObject*) override {
    Frame().SetNavigatorVisible(false);
    RegisterNextHook([](QObject*) { SetScreen2201(); });
    if (std::exchange(FFilled, true)) return;
    FillManagedFundRows(grdMF, grdCGT);
    // The one row of the labels entered (entered zeros read as 0).
    SetRow(
        grdCGT, 1,
        {QString(), ShortestText(GetFieldVal(1578)), ShortestText(GetFieldVal(1579)), ShortestText(GetFieldVal(175))});
    const double funds1 = grdMF->isHidden() ? 0 : grdMF->ColumnTotal(1);
    const double funds2 = grdMF->isHidden() ? 0 : grdMF->ColumnTotal(2);
    ShowLabelTotals({WholeText(grdCGT->ColumnTotal(1) + funds1), WholeText(grdCGT->ColumnTotal(2) + funds2),
                     WholeText(grdCGT->ColumnTotal(3))},
                    grdCGT);
  }

  TXGrid* grdMF = nullptr;
  TXGrid* grdCGT = nullptr;

 private:
  bool FFilled = false;
};

// 2131: the data of item 18 conflicts with the managed-funds section; Next goes there.
class TQCGT_MfErrors : public TCGTSummaryScreen {
 public:
  explicit TQCGT_MfErrors(QWidget* owner) : TCGTSummaryScreen(QStringLiteral("TQCGT_MfErrors"), 1006, owner) {
    ShowPrevButton = false;
    auto* text = AddText(
        QStringLiteral("TextLbl1"),
        QStringLiteral(
            "<bold>Incorrect data entered.</bold>\n\n"
            "The data you have entered at item <bold>18</bold> conflicts with data entered in the <bold>Managed "
            "funds</bold> section of <@qivo> because:\n"
            "<X10>•<X20>one of the worksheets at item <bold>18</bold>\n"
            "<X20>- results in a capital loss, or\n"
            "<X20>- is for a forestry managed investment scheme interest, or\n"
            "<X10>•<X20>the total capital gains entered in item <bold>18</bold> and the <bold>Managed funds</bold> "
            "section exceeds $10000.\n\n"
            "<X0>You must delete the capital gains tax data entered in the <bold>Managed funds</bold> section and "
            "enter it at item <bold>18</bold>.\n\n"
            "You can easily enter this data at item <bold>18</bold> by selecting 'Trust distributions or managed "
            "funds' from the <J1006>Worksheet, asset or CGT event selections screen.<.>\n\n"
            "Click <bold>Next</bold> to review the data you entered in the <bold>Managed funds</bold> section."),
        Margin);
    resize(FormWidth, text->y() + text->height() + Margin);
    Loaded();
  }
  void FormShow(QObject*) override {
    RegisterNextHook([](QObject*) {
      ScreenHistory.append(2131);
      SetScreen301();
    });
  }
};

}  // namespace

QIVO_REGISTER_SCREEN(TQCGT_Summary);
QIVO_REGISTER_SCREEN(TQCGT_DirectDataEntrySummary);
QIVO_REGISTER_SCREEN(TQCGT_MfErrors);
