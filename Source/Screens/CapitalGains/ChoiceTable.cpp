// 2103: the capital-gains choice table. Every gain and loss of the year in one table, where the
// user (or the program, "Let qivo make all choices") chooses the indexation or the discount method
// for gains that qualify for both and applies this year's and earlier years' capital losses. The
// table itself is the model of CGTChoiceTable.h; this screen shows it, hands edits to it, checks it
// before it is left and stores the choices in their sources and the CGT schedule by every route.
// With nothing to choose or apply the screen goes on by itself (to the summary, 2130, or, when the
// item conflicts with the managed-funds section, to 2131).

#include "CGTAnswers.h"
#include "CGTChoiceTable.h"
#include "CGTCommon.h"
#include "CGTSchedule.h"
#include "CGTScreens.h"
#include "FieldStore.h"
#include "FormatSettings.h"
#include "InterviewPosition.h"
#include "Item13Totals.h"
#include "JumpSetters.h"
#include "ScreenTable.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStringList>
#include <QStyle>
#include <vector>

namespace {
using TChoiceCol = TCGTChoiceGrid;
constexpr int ChoiceMargin = 8;
constexpr int ChoiceFormWidth = 640;

const QStringList kChoiceColumns = {
    "Section / Grouping|2|0|30|0|T|F|0|||||-1|0|F|F|F|",
    "Asset description|2|0|50|0|F|F|0|||||-1|0|F|F|F|",
    "Asset\rtype|2|0|2|0|T|F|0|||||-1|0|F|F|",
    "Indexed\rgain\r(I)|2|1|10|0|F|F||F||||-1|0|F|F|",
    "Discount\rgain\r(D)|2|1|10|0|F|F||F||||-1|0|F|F|",
    "Choice\rRequired|2|0|3|0|T|F|0|||||-1|0|F|F|",
    "Method\rchoice\r(I or D)|2|0|30|0|F|T|0||||2|1|2|Discount|Indexed|",
    "Other\rgain|2|1|10|0|F|F||F||||-1|0|F|",
    "Loss|2|1|10|0|F|F||F||||-1|0|F|",
    "Deferment\rautomatic|2|0|3|0|T|F|0|||||-1|0|F|F|F|",
    "Can the\rgain be\rdeferred?|2|0|3|0|T|F|0|||||-1|0|F|F|F|",
    "Do you\rwant to\rdefer?|2|0|3|0|T|T|0||||2|1|2|No|Yes|F|F|F|",
    "Collect\r-able\rloss applied|2|1|8|0|F|F||F||||-1|0|F|F|F|",
    "Prior year\rcollect\r-able loss applied|2|1|10|0|T|F||F||||-1|0|F|",
    "Other\rloss applied|2|1|10|0|F|F||F||||-1|0|F|",
    "Prior year\rother loss\rapplied|2|1|10|0|T|F||F||||-1|0|F|",
    "Net gain|2|1|10|0|F|F|2|F||||-1|0|F|",
    "W/sheet number|2|1|3|0|T|F||F||||-1|0|T|",
    "W/sheet count|2|1|2|0|T|F||F||||-1|0|T|",
    "Part A or B|2|0|1|0|T|F|0|||||-1|0|",
    "Index factor|2|1|30|0|F|F|5|F||||-1|0|T|",
    "IsActive|0|0|30|0|T|F|0|||||-1|0|F|F|F|",
};
constexpr int kChoiceWidths[TChoiceCol::ColumnCount] = {-1, 180, 47, 66, 71, 64, 73, 72, 65, -1, -1,
                                                        -1, 65,  -1, 65, -1, 81, -1, -1, -1, -1, -1};
// The columns the user may change: the method, whether to defer, and the applied losses.
constexpr int kEditableColumns[] = {TChoiceCol::Method, TChoiceCol::CollectableLossApplied,
                                    TChoiceCol::OtherLossApplied};

// The texts of the buttons and their questions, by what the table holds (losses only, choices
// only, both); they stay as last set while the program runs.
struct TChoiceTexts {
  const char* apply;
  const char* reset;
  const char* applyHint;
  const char* resetHint;
};
constexpr TChoiceTexts kChoiceTexts[3] = {
    {"This step will allow qivo to apply any qualifying losses against gains present.",
     "This option will clear any applied losses and allow you to start again.\r\n\r\nDo you wish to continue?",
     "Click here to let qivo apply your capital losses against capital gains.",
     "Click here to reset your applied losses."},
    {"This step will allow qivo to make the choice between the indexation method and the discount method.",
     "This option will clear all of the method choices and allow you to start again.\r\n\r\nDo you wish to continue?",
     "Click here to let qivo make all of your method choices.  ", "Click here to reset all of your method choices."},
    {"This step will allow qivo to make the choice between the indexation method and the discount method and to "
     "apply any qualifying losses against gains present.",
     "This option will clear all of the method choices and any applied losses and allow you to start again.\r\n\r\n"
     "Do you wish to continue?",
     "Click here to let qivo make all of your method choices and apply your capital losses against capital gains.",
     "Click here to reset all of your method choices and your applied losses."},
};
int g_choiceTexts = 2;

class TQCGT_62 : public TChildForm {
 public:
  explicit TQCGT_62(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TQCGT_62"));
    setWindowTitle(QStringLiteral("17 - Income - Capital gains and capital losses"));
    HelpContext = 33;
    ShowNextButton = ShowPrevButton = true;
    const int inner = ChoiceFormWidth - 2 * ChoiceMargin;
    lblHeader = AddText(QStringLiteral("lblHeader"),
                        QStringLiteral("<s1><T1>Indexation or discount method choices<.>\n"
                                       "<s2><T1>Application of losses<.>\n"
                                       "<s3><T1>Method choices and application of losses<.>"),
                        ChoiceMargin, inner);
    lblDescription = AddText(
        QStringLiteral("lblDescription"),
        QStringLiteral(
            "<s1>qivo has detected capital losses that can be applied against your capital gains. You can apply "
            "them in the table below, or click <T1>Let qivo make all choices<.>, which in most circumstances gives "
            "the lowest net capital gain. Click <T1>More<.> to see how the choices are made.\n"
            "<s2>qivo has detected gains for which you must choose between the indexation method and the discount "
            "method. You can choose in the table below, or click <T1>Let qivo make all choices<.>, which in most "
            "circumstances gives the lowest net capital gain. Click <T1>More<.> to see how the choices are made.\n"
            "<s3>qivo has detected gains for which you must choose between the indexation method and the discount "
            "method, and capital losses that can be applied against your capital gains. You can complete the table "
            "below yourself, or click <T1>Let qivo make all choices<.>, which in most circumstances gives the lowest "
            "net capital gain. Click <T1>More<.> to see how the choices are made."),
        lblHeader->y() + lblHeader->height() + 4, inner);
    lblAttentionLoss = AddText(
        QStringLiteral("lblAttentionLoss"),
        QStringLiteral("Where capital losses are available qivo may not in all circumstances calculate the lowest "
                       "possible net capital gain. For parcels of shares and units in a unit trust, see "
                       "<J33>choosing the method and applying losses<.>."),
        lblDescription->y() + lblDescription->height() + 4, inner);
    lblAttentionLoss->SetKind(tlkAttention);  // measured again as its kind is set

    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->SetColCount(TChoiceCol::ColumnCount);
    XGrid1->SetRowCount(2);
    XGrid1->SetDisplay(kChoiceColumns);
    XGrid1->SetTitleLines(4);
    XGrid1->Loaded();
    XGrid1->AllowResizing = false;
    XGrid1->SetRowsFitText(true);  // a long asset description wraps onto lines of its own
    XGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    XGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int c = 0; c < TChoiceCol::ColumnCount; ++c) {
      if (std::find(std::begin(kEditableColumns), std::end(kEditableColumns), c) == std::end(kEditableColumns))
        XGrid1->SetColumnReadOnly(c);
      if (kChoiceWidths[c] < 0)
        XGrid1->setColumnHidden(c, true);
      else
        XGrid1->setColumnWidth(c, kChoiceWidths[c]);
    }
    XGrid1->setGeometry(ChoiceMargin, lblAttentionLoss->y() + lblAttentionLoss->height() + 6, inner, 190);
    // The column totals, on a bar right under the table that follows it.
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGrid1->OnKeyDown = [this](TXGrid*, int& key, Qt::KeyboardModifiers shift) { XGrid1KeyDown(key, shift); };
    connect(XGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) { TableEdited(); });
    connect(XGrid1, &QTableWidget::cellClicked, this, [this](int, int) { TableEdited(); });
    // Any change to the table's rows or cells but the screen's own filling leaves the model behind
    // the table until it is taken again.
    QAbstractItemModel* cells = XGrid1->model();
    const auto changed = [this] {
      if (!FFilling) FTaken = FCalculated = false;
    };
    connect(cells, &QAbstractItemModel::dataChanged, this, changed);
    connect(cells, &QAbstractItemModel::rowsInserted, this, changed);
    connect(cells, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(cells, &QAbstractItemModel::rowsMoved, this, changed);
    connect(cells, &QAbstractItemModel::layoutChanged, this, changed);
    connect(cells, &QAbstractItemModel::modelReset, this, changed);

    const int below = XGridTotals1->y() + XGridTotals1->height() + 6;
    // The table of unapplied losses shows only with losses to apply: it is made when it is first
    // shown, a stand-in of its place and size holding its Tab stop and its editor's until then.
    FLossesStandIn = MakeStandIn(this, 1);
    FLossesStandIn->setGeometry(ChoiceMargin, below, 306, LossesTableHeight(this));

    ApplyLossBtn = new QPushButton(QStringLiteral("Let qivo make all choices"), this);
    ApplyLossBtn->setObjectName(QStringLiteral("ApplyLossBtn"));
    ApplyLossBtn->setGeometry(ChoiceFormWidth - ChoiceMargin - 180, below, 180, 25);
    connect(ApplyLossBtn, &QPushButton::clicked, this, [this] { ApplyLossBtnClick(); });
    RestartBtn = new QPushButton(QStringLiteral("Reset all choices"), this);
    RestartBtn->setObjectName(QStringLiteral("RestartBtn"));
    RestartBtn->setGeometry(ApplyLossBtn->x(), below + 31, 180, 25);
    connect(RestartBtn, &QPushButton::clicked, this, [this] { RestartBtnClick(); });

    TextLbl2 = AddText(QStringLiteral("TextLbl2"), QStringLiteral("<T1>Your net capital gain is: <V123>"),
                       FLossesStandIn->y() + FLossesStandIn->height() + 8, inner);
    TextLbl2->TagEvents().onScreenTag = [this](int tag) { return tag == 123 ? FNetCapitalGainText : QString(); };
    resize(ChoiceFormWidth, TextLbl2->y() + TextLbl2->height() + ChoiceMargin);
    Loaded();
  }
  QString GetScreenName() const override { return QStringLiteral("TQCGT_62"); }

  void AfterShow() override { Relayout(); }
  void LayoutControls() override {
    // The screen grown or shrunk to what its controls need: the texts keep their lines and the
    // controls their places.
    if (FHeightOnly) return;
    TChildForm::LayoutControls();
    Relayout();
  }

  void FormShow(QObject*) override {
    Frame().SetNavigatorVisible(true);
    RegisterNextHook([this](QObject*) { ChoiceTableNext(); });
    RegisterCheckValidHook([this] { ChoiceTableCheckValid(); });
    if (std::exchange(FShown, true)) return;
    SetFieldUnchecked(2659);
    SetFieldUnchecked(2617);
    FTable.Load();
    FTable.Recalculate();
    FTable.DropLossesThatDoNotExist();
    BuildCGTSchedule(FTable);
    ShowTable();
    FCalculated = true;  // the rows shown are the ones just calculated, in the same order
    if (MustShowManagedFundErrors())
      LeaveFor(31);
    else if (!FieldChecked(2659))
      LeaveFor(30);
  }

  // Whatever route leaves the screen (Next, Back, the navigator, a save, the close box), the
  // choices go into their sources and the schedule follows.
  void StoreDerivedFields() override {
    if (!FShown) return;
    TakeTable();
    Recalculate();
    FTable.StoreChoicesInSources();
    BuildCGTSchedule(FTable);
    FCalculated = false;  // the schedule writes the net capital gain over the table's
  }

  TCGTChoices& Table() { return FTable; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    const QScopedValueRollback heightOnly(
        FHeightOnly, event->oldSize().isValid() && event->oldSize().width() == event->size().width());
    TChildForm::resizeEvent(event);
  }

 private:
  TTextLbl* AddText(const QString& name, const QString& markup, int top, int width) {
    auto* l = new TTextLbl(this);
    l->setObjectName(name);
    l->setGeometry(ChoiceMargin, top, width, 20);
    l->SetCalculateHeight(true);
    l->SetText(markup.split(QLatin1Char('\n')));  // measured as the text is set
    return l;
  }

  // The table of unapplied losses, made in the stand-in's place.
  void MakeLossesTable() {
    XGrid2 = new TXGrid(FLossesStandIn->parentWidget());
    XGrid2->setObjectName(QStringLiteral("XGrid2"));
    XGrid2->SetRowsFitText(true);
    XGrid2->SetColCount(3);
    XGrid2->SetRowCount(3);
    XGrid2->SetDisplay({"Unapplied losses|2|0|30|0|F|F|0|||||-1|0|F|T|",
                        "Collectable\rloss|2|1|8|0|F|F||F||||-1|0|F|T|", "Other\rloss|2|1|8|0|F|F||F||||-1|0|F|T|"});
    XGrid2->SetTitleLines(2);
    XGrid2->Loaded();
    XGrid2->AllowResizing = false;
    for (int c = 0; c < 3; ++c) XGrid2->SetColumnReadOnly(c);
    XGrid2->setColumnWidth(0, 120);
    XGrid2->setColumnWidth(1, 90);
    XGrid2->setColumnWidth(2, 90);
    XGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    XGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    XGrid2->setGeometry(FLossesStandIn->geometry());
    XGrid2->resize(XGrid2->width(), XGrid2->horizontalHeader()->height() + XGrid2->verticalHeader()->length() +
                                        2 * XGrid2->frameWidth());
    XGrid2->hide();
    ShowUnappliedLosses();
    ReplaceStandIn(std::exchange(FLossesStandIn, nullptr), XGrid2);
  }
  // The losses table's height on a screen: its heading of two lines and two rows, measured once
  // for the screen's font.
  static int LossesTableHeight(QWidget* screen) {
    static QFont measuredFont;
    static int height = -1;
    if (height < 0 || measuredFont != screen->font()) {
      TXGrid grid(screen);
      grid.SetColCount(3);
      grid.SetRowCount(3);
      grid.SetTitleLines(2);
      height = grid.horizontalHeader()->height() + grid.verticalHeader()->length() + 2 * grid.frameWidth();
      measuredFont = screen->font();
    }
    return height;
  }
  void ShowUnappliedLosses() {
    if (!XGrid2) return;
    XGrid2->SetCells(0, 1, QStringLiteral("Prior years"));
    XGrid2->SetCells(0, 2, QStringLiteral("Current year"));
    XGrid2->SetCells(1, 1, FUnapplied[0]);
    XGrid2->SetCells(2, 1, FUnapplied[1]);
    XGrid2->SetCells(1, 2, FUnapplied[2]);
    XGrid2->SetCells(2, 2, FUnapplied[3]);
  }
  QWidget* LossesTable() const { return XGrid2 ? static_cast<QWidget*>(XGrid2) : FLossesStandIn; }

  // Top to bottom, each control below what its labels now need (their sections differ in length).
  void Relayout() {
    if (!LossesTable() || !TextLbl2) return;
    int y = ChoiceMargin;
    for (TTextLbl* l : {lblHeader, lblDescription, lblAttentionLoss}) {
      // A hidden label takes no room; it is measured again when it shows (UpdateScreenMode). A
      // label measures itself as its text or section is set: it is measured here when it shows
      // or its width changed since it was last measured here.
      if (l->isHidden()) {
        FMeasuredWidths.remove(l);
        continue;
      }
      if (FMeasuredWidths.value(l, -1) != l->width()) l->Refresh();
      FMeasuredWidths.insert(l, l->width());
      l->move(ChoiceMargin, y);
      y += l->height() + 4;
    }
    XGrid1->move(ChoiceMargin, y + 2);
    FitTableWidth();
    XGridTotals1->Reposition();
    const int below = XGrid1->y() + XGrid1->height() + XGridTotals1->height() + 6;
    QWidget* losses = LossesTable();
    losses->move(ChoiceMargin, below);
    ApplyLossBtn->move(ApplyLossBtn->x(), below);
    RestartBtn->move(RestartBtn->x(), below + 31);
    const int lowest = std::max(losses->isHidden() ? below : losses->y() + losses->height(), RestartBtn->y() + 25);
    TextLbl2->move(ChoiceMargin, lowest + 8);
    const int bottom = TextLbl2->y() + TextLbl2->height() + ChoiceMargin;
    if (QWidget* box = XGrid1->parentWidget(); box && box != this)
      box->setMinimumSize(0, bottom);  // shown in the frame's scroll box
    else
      resize(width(), bottom);
  }

  // The table takes the room the window gives the screen, up to what its shown columns need; where
  // that is not enough, the asset description gives way, down to a least width.
  void FitTableWidth() {
    const QWidget* box = XGrid1->parentWidget();
    const int room = std::max(ChoiceFormWidth, box && box != this ? box->width() : width()) - 2 * ChoiceMargin;
    const int chrome = 2 * XGrid1->frameWidth() + XGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int others = chrome;
    for (int c = 0; c < TChoiceCol::ColumnCount; ++c)
      if (c != TChoiceCol::Description && !XGrid1->isColumnHidden(c)) others += XGrid1->columnWidth(c);
    constexpr int leastDescription = 120;
    const int description = std::clamp(room - others, leastDescription, kChoiceWidths[TChoiceCol::Description]);
    if (XGrid1->columnWidth(TChoiceCol::Description) != description)
      XGrid1->setColumnWidth(TChoiceCol::Description, description);
    const int wanted = std::clamp(others + description, ChoiceFormWidth - 2 * ChoiceMargin, room);
    if (XGrid1->width() != wanted) XGrid1->resize(wanted, XGrid1->height());
  }

  // ---- the table on the screen ------------------------------------------------------------------

  void ShowTable() {
    const QScopedValueRollback filling(FFilling, true);
    std::vector<QStringList> rows;
    rows.reserve(FTable.Rows.size());
    for (const TCGTChoiceRow& row : FTable.Rows) rows.emplace_back(row.Cells.begin(), row.Cells.end());
    // A table with more rows is cut first; the rows it lacks are added by the load, which makes
    // items only for the filled cells of a new row.
    const int wanted = std::max<int>(1, static_cast<int>(rows.size())) + 1;
    if (XGrid1->RowCount() > wanted) XGrid1->SetRowCount(wanted);
    XGrid1->LoadRows(rows);
    if (XGrid1->RowCount() < wanted) XGrid1->SetRowCount(wanted);
    FTaken = true;
    FCalculated = false;  // the model may have changed in any way since it was last calculated
    ShowResults();
  }
  // What the recalculation changes: the net gains, the applied losses of deferred rows, the
  // unapplied losses, the net capital gain and the screen mode.
  void ShowResults() {
    const QScopedValueRollback filling(FFilling, true);
    for (int r = 0; r < static_cast<int>(FTable.Rows.size()); ++r)
      for (int c : {TChoiceCol::NetGain, TChoiceCol::CollectableLossApplied, TChoiceCol::OtherLossApplied,
                    TChoiceCol::TransferredLossApplied})
        if (XGrid1->Cells(c, r + 1) != FTable.Rows[static_cast<size_t>(r)][c])
          XGrid1->SetCells(c, r + 1, FTable.Rows[static_cast<size_t>(r)][c]);
    FUnapplied[0] = CGTAmountCell(FTable.UnappliedCollectablePrior);
    FUnapplied[1] = CGTAmountCell(FTable.UnappliedOtherPrior);
    FUnapplied[2] = CGTAmountCell(FTable.UnappliedCollectableCurrent);
    FUnapplied[3] = CGTAmountCell(FTable.UnappliedOtherCurrent);
    ShowUnappliedLosses();
    FNetCapitalGainText = FormatMoney(FromUnits(FTable.NetCapitalGain), 0);
    TextLbl2->Refresh();
    UpdateScreenMode();
    if (XGridTotals1) XGridTotals1->update();
  }
  // The grid's rows into the model (the cells the user may have changed included), unless the
  // model holds them since the grid was last filled or taken.
  void TakeTable() {
    if (FTaken) return;
    std::vector<TCGTChoiceRow> rows;
    for (const TTableRow& shown : XGrid1->View()) {
      TCGTChoiceRow row;
      for (int c = 0; c < TChoiceCol::ColumnCount; ++c) row[c] = shown.Text(c);
      if (!row.IsBlank()) rows.push_back(std::move(row));
    }
    FTable.Rows = std::move(rows);
    FTaken = true;
    FCalculated = false;
  }
  // The model's net gains and totals, unless they were calculated from the rows it holds.
  void Recalculate() {
    if (FCalculated) return;
    FTable.Recalculate();
    FCalculated = true;
  }
  void TableEdited() {
    if (FFilling || !FShown) return;
    TakeTable();
    Recalculate();
    ShowResults();
  }

  void UpdateScreenMode() {
    const TCGTChoiceScreenMode mode = FTable.UpdateScreenMode();
    lblAttentionLoss->setVisible(mode.Losses());
    if (mode.Losses() && !XGrid2) MakeLossesTable();
    if (XGrid2) XGrid2->setVisible(mode.Losses());
    if (const int s = mode.HeaderSection()) lblHeader->SetCurrentSection(s);
    if (const int s = mode.DescriptionSection()) {
      lblDescription->SetCurrentSection(s);
      g_choiceTexts = s - 1;
    }
    ApplyLossBtn->setToolTip(QString::fromUtf8(kChoiceTexts[g_choiceTexts].applyHint));
    RestartBtn->setToolTip(QString::fromUtf8(kChoiceTexts[g_choiceTexts].resetHint));
    // Columns with nothing to show are hidden.
    auto hide = [this](int col, bool hidden) {
      XGrid1->setColumnHidden(col, hidden || kChoiceWidths[col] < 0);
      if (hidden) XGrid1->SetColumnReadOnly(col);
    };
    hide(TChoiceCol::IndexedGain, !mode.IndexedCell);
    hide(TChoiceCol::ChoiceRequired, !mode.IndexedCell);
    hide(TChoiceCol::Method, !mode.IndexedCell);
    hide(TChoiceCol::DiscountGain, !mode.DiscountCell);
    hide(TChoiceCol::OtherGain, !mode.OtherCell);
    hide(TChoiceCol::Loss, !mode.LossRow);
    hide(TChoiceCol::CollectableLossApplied, !mode.CollectableLosses);
    hide(TChoiceCol::OtherLossApplied, !mode.OtherLosses);
    XGrid1->SetTitleLines(mode.CollectableLosses ? 4 : 3);
    Relayout();
  }

  bool MustShowManagedFundErrors() const {
    return ManagedFundsHaveCapitalGains() &&
           (FieldChecked(2617) || GetFMISEventAnswer().IsYes() || GetFieldVal(169, true) > 10000);
  }
  void LeaveFor(int subScreen) {
    Frame().SetRecordHistory(false);
    SetPosition(21, subScreen);
    Frame().PostShowCurrentScreen();
  }

  // ---- the buttons and keys ---------------------------------------------------------------------

  void ApplyLossBtnClick() {
    TakeTable();
    const QString question =
        QString::fromUtf8(kChoiceTexts[g_choiceTexts].apply) + QStringLiteral("\r\n\r\nDo you wish to continue?");
    if (MessageDlg(question, mtConfirmation, mbYesNo) == mrYes)
      FTable.MakeAllChoices();
    else {
      FTable.Recalculate();
      FTable.SortRows({TChoiceCol::Loss, TChoiceCol::IsActive, TChoiceCol::Description});
    }
    DataModified = true;
    ShowTable();
  }
  void RestartBtnClick() {
    if (MessageDlg(QString::fromUtf8(kChoiceTexts[g_choiceTexts].reset), mtConfirmation, mbYesNo) != mrYes) return;
    FTable.Reset(true, true);
    DataModified = true;
    ShowTable();
  }
  // Enter, and Tab from a row's last editable column, go on to the first editable column of the
  // next row (from the last row to the first); Shift+Tab from the first editable column goes to the
  // last of the row before (from the first row to the last); Enter elsewhere does nothing.
  // A loss typed where it does not belong is refused: collectable losses go only against
  // collectable gains, and no loss goes against a row that is itself a loss.
  void XGrid1KeyDown(int& key, Qt::KeyboardModifiers shift) {
    const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier));
    const int lastRow = std::max(1, XGrid1->RowCount() - 1);
    const int lastColumn = XGrid1->LastTabStopColumn();
    int firstColumn = -1;
    for (int c : kEditableColumns)
      if (firstColumn < 0 && !XGrid1->GetColumnReadOnly(c)) firstColumn = c;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Tab && !back && XGrid1->Col() >= lastColumn)) {
      if (XGrid1->Col() >= lastColumn)
        XGrid1->SelectCell(TChoiceCol::IndexedGain, XGrid1->Row() >= lastRow ? 1 : XGrid1->Row() + 1);
      key = 0;
      return;
    }
    if (back && XGrid1->Col() <= firstColumn) {
      XGrid1->SelectCell(lastColumn, XGrid1->Row() <= 1 ? lastRow : XGrid1->Row() - 1);
      key = 0;
      return;
    }
    const bool entry =
        (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) || key == Qt::Key_Backspace || key == Qt::Key_Delete;
    const int col = XGrid1->Col(), row = XGrid1->Row();
    if (!entry || (col != TChoiceCol::CollectableLossApplied && col != TChoiceCol::OtherLossApplied)) return;
    const QString type = XGrid1->Cells(TChoiceCol::AssetTypeCode, row).trimmed();
    const bool loss = TextUnits(XGrid1->Cells(TChoiceCol::Loss, row)) > 0;
    QString message;
    if (col == TChoiceCol::CollectableLossApplied && type != u"A")
      message = QStringLiteral("Collectable losses can only be applied against collectable gains.");
    else if (loss)
      message = QStringLiteral("Losses can only be applied against capital gains.");
    if (message.isEmpty()) return;
    key = 0;
    ShowInformation(message);
    XGrid1->SetCells(col, row, QString());
    ApplyLossBtn->setFocus();
  }

  // ---- leaving ----------------------------------------------------------------------------------

  void ChoiceTableCheckValid() {
    RegisterNextHook([this](QObject*) { ChoiceTableNext(); });
    if (Frame().MovingBack() || !FShown) return;
    // The results shown stand when the table is as it was shown or last read and calculated since.
    const bool resultsShown = FTaken && FCalculated;
    TakeTable();
    Recalculate();
    if (!resultsShown) ShowResults();
    const TCGTChoiceCheck check = FTable.Check();
    if (check.ok()) return;
    ShowInformation(check.Message);
    Frame().SetScreenValid(false);
    XGrid1->setFocus();
    XGrid1->MoveTo(TChoiceCol::IndexedGain, check.Row + 1);
  }
  void ChoiceTableNext() {
    ScreenHistory.append(2103);
    SetSubScreen(30);
  }

  TTextLbl* lblHeader = nullptr;
  TTextLbl* lblDescription = nullptr;
  TTextLbl* lblAttentionLoss = nullptr;
  TTextLbl* TextLbl2 = nullptr;
  TXGrid* XGrid1 = nullptr;
  TXGridTotals* XGridTotals1 = nullptr;
  TXGrid* XGrid2 = nullptr;  // made when losses are first shown
  QWidget* FLossesStandIn = nullptr;
  QString FUnapplied[4];  // the unapplied losses shown: collectable and other, prior years, then this year
  QPushButton* ApplyLossBtn = nullptr;
  QPushButton* RestartBtn = nullptr;
  TCGTChoices FTable;
  QString FNetCapitalGainText;
  bool FShown = false;
  bool FFilling = false;
  bool FTaken = false;       // the model holds the grid's rows (the grid unchanged since it was filled or taken)
  bool FCalculated = false;  // the model's results were calculated from the rows it holds
  bool FHeightOnly = false;  // in a resize that kept the width
  QHash<const TTextLbl*, int> FMeasuredWidths;  // the width each label was last measured at by Relayout
};

}  // namespace

QIVO_REGISTER_SCREEN(TQCGT_62);
