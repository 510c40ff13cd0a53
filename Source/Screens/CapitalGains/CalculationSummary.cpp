// "Section 7 – Summary of calculations": the last screen of one asset. It works out the asset
// from what its detail screens left in the worksheet window and shows the capital proceeds, the
// cost bases and the gain or loss by each method (a depreciating asset: its termination value,
// cost and the taxable share of the gain or loss), the asset register and the CGT worksheet, and
// asks whether an eligible gain is deferred. The results go into the window fields, so they travel
// with the asset's worksheet whatever route leaves the screen, and the choice table reads them.
//
// A date that the calculation cannot do without and that is not a date keeps the user on the
// screen with a message naming it; nothing of the calculation is stored, and Back still leaves.

#include "CGTAssetSummaryForm.h"
#include "CGTCalculationSummary.h"
#include "CGTRegisterEntries.h"
#include "CGTScreens.h"
#include "DateText.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "MarkupText.h"
#include "Money.h"
#include "PrintRequest.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

namespace {
constexpr int kMargin = TCGTAssetSummaryForm::kEdge;
constexpr int kFormWidth = TCGTAssetSummaryForm::kFormWidth;

struct TCalcScreenKind {
  int screen;
  int kind;
  const char* heading;
};
constexpr TCalcScreenKind kCalcScreens[] = {
    {2016, 451, "You are entering data in the Shares section of capital gains"},
    {2029, 452, "You are entering data in the Trust section of capital gains"},
    {2040, 454, "You are entering data in the Real estate section of capital gains"},
    {2050, 458, "You are entering data in the Depreciating assets section of capital gains"},
    {2060, 455, "You are entering data in the Personal use or collectable asset section of capital gains"},
    {2070, 1869, "You are entering data in the Other asset section of capital gains"},
    {2095, 1870, "You are entering data in the Forestry managed investment scheme interest section of capital gains"},
};
const TCalcScreenKind& CalcScreenOf(int screenNumber) {
  for (const TCalcScreenKind& k : kCalcScreens)
    if (k.screen == screenNumber) return k;
  return kCalcScreens[0];
}

const QStringList kRegisterColumns = {
    "Date of CGT event|2|2|10|0|T|F||-1|0|F|F|",
    "Relevant date|2|2|10|0|T|F||-1|0|F|F|",
    "Date paid|2|2|10|0|T|F||-1|0|F|F|",
    "Description|2|0|10|0|F|F|-1|||||-1|0|F|T|",
    "Cost element / CGT event|2|0|10|0|F|F|-1|||||-1|0|F|T|",
    "CGT event|2|0|10|0|F|F|-1|||||-1|0|F|T|",
    "Amount|2|1|10|0|F|F|2|F||||-1|0|T|T|",
    "Cost base adjustment|2|1|10|0|F|F|2|F||||-1|0|T|T|",
    "Reduced cost base adjustment|2|1|10|0|F|F|2|F||||-1|0|F|T|",
    "Gain deferred|2|1|10|0|F|F|2|F||||-1|0|F|T|",
    "Comments|2|0|40|0|F|F|-1|||||-1|0|F|T|",
};
const std::vector<int> kRegisterWidths = {84, 84, 84, 160, 96, 74, 90, 96, 110, 80, 200};
QStringList WorksheetColumns(bool depreciating) {
  return {"Date incurred|2|2|10|0|T|F||-1|0|F|F|",
          "Description of expenditure|2|0|40|0|F|F|-1|||||-1|0|F|T|",
          "Amount|2|1|10|0|F|F|2|F||||-1|0|T|T|",
          "Amount to be excluded from col 3|2|1|10|0|F|F|2|F||||-1|0|T|T|",
          "Net amount (not indexed)|2|1|10|0|F|F|2|F||||-1|0|F|T|",
          "Net amount (indexed)|2|1|10|0|F|F|2|F||||-1|0|T|T|",
          "CPI figure|2|1|8|0|F|F|2|F||||-1|0|T|T|",
          depreciating ? "Event date CPI Figure |2|1|30|0|F|F|2|F||||-1|0|T|T|"
                       : "Event date CPI figure |2|1|30|0|F|F|2|F||||-1|0|T|T|",
          "Indexation factor|2|1|10|0|F|F|3|F||||-1|0|T|T|",
          "Cost base|2|1|10|0|F|F|2|F||||-1|0|F|T|",
          "Amount to deducted for reduced cost base|2|1|10|0|F|F|2|F||||-1|0|T|T|",
          "Reduced amount|2|1|10|0|F|F|2|F||||-1|0|F|T|"};
}
const std::vector<int> kWorksheetWidths = {84, 200, 90, 110, 100, 100, 80, 110, 90, 90, 130, 96};

// The table of the asset register's or the worksheet's tab, made when its tab is first shown (a
// table is costly to make and most visits never open these tabs). Until then a stand-in holds its
// place and the rows loaded into it are kept for it.
class TTabGrid {
 public:
  void Prepare(TChildForm* screen, const char* name, QStringList columns, std::vector<int> widths) {
    FScreen = screen;
    FName = name;
    FColumns = std::move(columns);
    FWidths = std::move(widths);
    FStandIn = TChildForm::MakeStandIn(screen, 1);  // the table and its in-place editor
  }
  TXGrid* Made() const { return FGrid; }
  bool Shown() const { return FGrid && !FGrid->isHidden(); }
  void SetVisible(bool visible) {
    if (visible && !FGrid) Make();
    if (FGrid) FGrid->setVisible(visible);
  }
  void Load(const QStringList* rows) {
    if (FGrid) {
      FGrid->LoadFromStrings(rows);
      return;
    }
    // A table grows to the longest list it was given and shows the last: these two loads leave
    // it as every load in turn would.
    const QStringList list = rows ? *rows : QStringList();
    if (list.size() > FLongest.size()) FLongest = list;
    FLast = list;
    FLoaded = true;
  }
  void Clear() {
    if (FGrid)
      FGrid->ClearRows();
    else
      Load(nullptr);
  }

 private:
  void Make() {
    auto* grid = new TXGrid(FStandIn->parentWidget());
    grid->setObjectName(QLatin1String(FName));
    grid->SetRowsFitText(true);  // a long description wraps onto lines of its own
    SetWrappedGridColumns(grid, FColumns, FWidths, 4);
    grid->SetRowCount(8);
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetColumnReadOnly(c);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->hide();
    MarkDisplayOnly(grid);
    if (FLoaded) {
      grid->LoadFromStrings(&FLongest);
      grid->LoadFromStrings(&FLast);
    }
    FGrid = grid;
    FScreen->ReplaceStandIn(std::exchange(FStandIn, nullptr), grid);
  }

  TChildForm* FScreen = nullptr;
  const char* FName = nullptr;
  QStringList FColumns;
  std::vector<int> FWidths;
  QWidget* FStandIn = nullptr;
  TXGrid* FGrid = nullptr;
  bool FLoaded = false;
  QStringList FLongest, FLast;
};

// A panel of results that most visits never show (the event data beside the register and worksheet
// tabs, the gains from non-assessable payments, the cost bases carried forward), made when it is
// first shown. Until then a hidden stand-in of the panel's geometry holds its place, no Tab stop
// itself, as the panel is none, with one part for each of the panel's Tab stops.
class TLazyPanel {
 public:
  void Prepare(TChildForm* screen, int stops, QSize size, std::function<QWidget*(QWidget*)> make) {
    FScreen = screen;
    FMake = std::move(make);
    FStandIn = TChildForm::MakeStandIn(screen, stops);
    FStandIn->setFocusPolicy(Qt::NoFocus);
    FStandIn->resize(size);
  }
  // The panel; null until it is first shown.
  QWidget* Made() const { return FPanel; }
  void SetVisible(bool visible) {
    if (visible && !FPanel) {
      FPanel = FMake(FStandIn->parentWidget());
      FPanel->hide();
      // Its captions with their variables replaced, as the screen's own were when it was made.
      for (QLabel* l : FPanel->findChildren<QLabel*>()) l->setText(TVariableManager::ReplaceVariables(l->text()));
      FScreen->ReplaceStandIn(std::exchange(FStandIn, nullptr), FPanel);
    }
    if (FPanel) FPanel->setVisible(visible);
  }

 private:
  TChildForm* FScreen = nullptr;
  std::function<QWidget*(QWidget*)> FMake;
  QWidget* FStandIn = nullptr;
  QWidget* FPanel = nullptr;
};

class TCGTCalculationScreen : public TCGTAssetSummaryForm {
 public:
  TCGTCalculationScreen(const QString& className, bool depreciating, QWidget* owner)
      : TCGTAssetSummaryForm(
            className, QStringLiteral("Section 7 – Summary of calculations"),
            {QStringLiteral("Taxpayer view"), QStringLiteral("Asset register"), QStringLiteral("CGT worksheet")},
            owner),
        FDepreciating(depreciating),
        FKind(CalcScreenOf(CurrentPage * 100 + CurrentSubScreen).kind) {
    SetHeading(QString::fromUtf8(CalcScreenOf(CurrentPage * 100 + CurrentSubScreen).heading));
    BuildControls();
    Loaded();
  }
  ~TCGTCalculationScreen() override {
    // Other assets and forestry interests are copied into the CGT asset register with their
    // results; the frame has stored the worksheet by the time it frees the screen.
    const int number = OpenedWorksheet();
    if (!WorksheetOpened() || (FKind != 1869 && FKind != 1870)) return;
    if (number < 1 || number > GetWorksheetCount(FKind)) return;
    try {
      RegisterWorksheetInAssetRegister(FKind, number);
    } catch (...) {
      // The entry screen writes the register again when the kind is left.
    }
  }

 protected:
  int AssetKind() const override { return FKind; }
  void TabChosen(int index) override { SelectTab(index); }
  void ShowSummary() override {
    RegisterNextHook([this](QObject*) {
      MoveToNextSubScreen();
      Frame().SetNavigatorVisible(false);
    });
    RegisterCheckValidHook([this] {
      if (!CheckValid()) Frame().SetScreenValid(false);
    });
    ShowAssetName();
    Recalculate();
    ShowPrintButtons();
    SelectTab(0);
  }

 private:
  bool CheckValid() {
    if (FBadDate.isNull() || Frame().MovingBack()) return true;
    return Refuse(BadDateText(), Tabs(), mtError);
  }
  QString BadDateText() const {
    return BadDateMessage(FBadDate, QStringLiteral("the capital gain or loss of this asset"));
  }

  // ---- the controls -------------------------------------------------------------------------------
  void BuildControls() {
    if (FDepreciating)
      BuildDepreciatingView();
    else
      BuildTaxpayerView();
    const int width = kFormWidth - 2 * kMargin;
    FNonAssessable.Prepare(this, kNonAssessableStops, {width, 5 * 28},
                           [this](QWidget* parent) { return BuildNonAssessableBlock(parent); });
    FCarry.Prepare(this, kCarryStops, {width, 3 * 28}, [this](QWidget* parent) { return BuildCarryForward(parent); });
    FMessage1 = MessageLabel("MsgLabel1");
    FMessage2 = MessageLabel("MsgLabel2");
    BuildDeferPanel();
    FEventData.Prepare(this, EventDataStops(), {width, kEventDataRows * 28},
                       [this](QWidget* parent) { return BuildEventData(parent); });
    FRegisterGrid.Prepare(this, "AssetRegisterXGrid", kRegisterColumns, kRegisterWidths);
    FWorksheetGrid.Prepare(this, "CGTWorksheetXGrid", WorksheetColumns(FDepreciating), kWorksheetWidths);
    BuildPrintButtons();
    Restack();
    resize(kFormWidth, 720);
  }

  TTaxEdit* Edit(const char* name, QWidget* parent, int field, int decimals = 0) {
    TTaxEdit* e = ResultAmountEdit(name, parent, decimals);
    if (field) FEdits[field] = e;
    return e;
  }
  TTextLbl* MessageLabel(const char* name) {
    auto* l = new TTextLbl(this);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(kMargin, 0, kFormWidth - 2 * kMargin, 20);
    l->SetCalculateHeight(true);
    l->hide();
    return l;
  }

  // The taxpayer view: a row of edits under the four columns for each line of figures.
  struct TViewLine {
    const char* caption;
    const char* names[mcColumnCount];
    int fields[mcColumnCount];
  };
  void BuildView(const char* const (&heads)[mcColumnCount], std::initializer_list<TViewLine> lines) {
    auto* panel = new TKitGridPanel("TaxpayerPanel", this);
    panel->AddHeadings(
        {QLatin1String(heads[0]), QLatin1String(heads[1]), QLatin1String(heads[2]), QLatin1String(heads[3])});
    int r = 0;
    for (const TViewLine& line : lines) {
      QList<QWidget*> cells;
      for (int c = 0; c < mcColumnCount; ++c) {
        if (!line.names[c]) {
          cells << nullptr;
          continue;
        }
        // The adjusted indexed gain keeps its cents.
        TTaxEdit* e = Edit(line.names[c], panel, line.fields[c], line.fields[c] == 1166 ? 2 : 0);
        FColumnEdits[c].push_back(e);
        FViewRows[r][c] = e;
        cells << e;
      }
      panel->AddRow(QLatin1String(line.caption), cells);
      ++r;
    }
    panel->Arrange(kFormWidth - 2 * kMargin);
    FTaxpayer = panel;
  }
  // Proceeds, cost base and result of each method.
  void BuildTaxpayerView() {
    BuildView({"Indexation method", "Discount method", "Other method", "Capital loss"},
              {{"Capital proceeds",
                {"ProceedsIndGainEdit", "ProceedsDisGainEdit", "ProceedsOthGainEdit", "ProceedsLossEdit"},
                {1130, 1133, 1136, 1140}},
               {"Cost base",
                {"CostbaseIndGainEdit", "CostbaseDisGainEdit", "CostbaseOthGainEdit", "CostbaseLossEdit"},
                {1131, 1134, 1137, 1139}},
               {"Capital gain / capital loss",
                {"IndGainEdit", "DisGainEdit", "OthGainEdit", "LossEdit"},
                {1132, 1135, 1138, 1141}}});
  }
  // The depreciating asset's seven lines.
  void BuildDepreciatingView() {
    BuildView(
        {"Indexed gain", "Discount gain", "Other gain", "Capital loss"},
        {{"Termination value", {"TermValueIndEdt", "TermValueDisEdt", "TermValueOthEdt", "TermValueLossEdt"}, {}},
         {"Less cost",
          {"CostbaseIndEdit", "CostbaseDisEdit", "CostbaseOthEdit", "CostbaseLossEdit"},
          {716, 717, 718, 747}},
         {"Gain/loss", {"TmpIndGainEdit", "TmpDisGainEdit", "TmpOthGainEdit", "TmpLossEdit"}, {749, 1127, 1128, 1144}},
         {"Less indexation component", {"CostbaseIndComEdit", nullptr, nullptr, nullptr}, {}},
         {"Adjusted gain/loss", {"AdjIndGainEdit", "AdjDisGainEdit", "AdjOthGainEdit", "AdjLosGainEdit"}, {1166}},
         {"Non-taxable use percentage",
          {"NonTaxGainEdit", "NonTaxDisGainEdit", "NonTaxOthGainEdit", "NonTaxCapLossEdit"},
          {}},
         {"Capital gain/loss", {"IndGainEdit", "DisGainEdit", "OthGainEdit", "LossEdit"}, {1132, 1135, 1138, 1141}}});
  }

  // What a panel made late shows: the stored results, nil after a date that is no date.
  void ShowField(int field, TTaxEdit* edit) const {
    if (!FBadDate.isNull())
      edit->SetNumValue(0);
    else if (field == 1101 || field == 1121)
      edit->setText(GetFieldStr(field));
    else
      edit->SetNumValue(GetFieldVal(field));
  }
  void ShowPanelFields(QWidget* panel) const {
    for (const auto& [field, edit] : FEdits)
      if (panel->isAncestorOf(edit)) ShowField(field, edit);
  }

  // The gains that the non-assessable payments worksheet worked out (shares and trusts).
  static constexpr int kNonAssessableStops = 6;
  QWidget* BuildNonAssessableBlock(QWidget* parent) {
    auto* panel = new TKitGridPanel("NonAssessablePanel", parent);
    panel->AddTitle(QStringLiteral("Capital gains transferred from non-assessable payments worksheet"), "TextLbl4");
    panel->AddHeadings({QStringLiteral("This income year"), QStringLiteral("Prior income years")});
    const struct {
      const char* caption;
      const char* names[2];
      int fields[2];
    } rows[] = {{"Discount gain", {"DisCapGainEdt", "PYDisCapGainEdt"}, {1155, 1156}},
                {"Indexed gain", {"IndCapGainEdt", "PYIndCapGainEdt"}, {1157, 1158}},
                {"Other gain", {"OthCapGainEdt", "PYOthCapGainEdt"}, {1159, 1160}}};
    for (const auto& row : rows)
      panel->AddRow(QLatin1String(row.caption),
                    {Edit(row.names[0], panel, row.fields[0]), Edit(row.names[1], panel, row.fields[1])});
    panel->Arrange(kFormWidth - 2 * kMargin);
    ShowPanelFields(panel);
    return panel;
  }

  // The cost bases carried forward to the part of the asset that was not disposed of.
  static constexpr int kCarryStops = 3;
  QWidget* BuildCarryForward(QWidget* parent) {
    auto* panel = new TKitGridPanel("CostBaseCFLbl", parent);
    panel->AddTitle(QStringLiteral("Cost bases carried forward for the part of the asset you still hold:"));
    panel->AddHeadings({QStringLiteral("Indexed"), QStringLiteral("Discount/non-indexed"), QStringLiteral("Reduced")});
    const char* names[] = {"CFIndEdit", "CFDisEdit", "CFRedEdit"};
    for (int c = 0; c < 3; ++c) FCarryEdits[c] = Edit(names[c], panel, 0);
    panel->AddRow(QString(), {FCarryEdits[0], FCarryEdits[1], FCarryEdits[2]});
    panel->Arrange(kFormWidth - 2 * kMargin);
    for (int c = 0; c < 3; ++c)
      if (FCarrySet[c]) FCarryEdits[c]->SetNumValue(FCarryValues[c]);
    return panel;
  }
  // The cost bases carried forward, kept for the panel until it is made.
  void SetCarry(int c, double value) {
    FCarryValues[c] = value;
    FCarrySet[c] = true;
    if (FCarryEdits[c]) FCarryEdits[c]->SetNumValue(value);
  }

  void BuildDeferPanel() {
    FDeferAttention = MessageLabel("lblAttnDefer");
    FDeferAttention->SetText(QStringLiteral(
        "You have indicated that this gain may be deferred. <@QivoCapitalized> will defer the gain unless you elect "
        "otherwise by changing the answer below to 'No'."));
    auto* defer = new TKitGridPanel("pnlDefer", this);
    FDeferYes = new QRadioButton(QStringLiteral("Yes"), defer);
    FDeferYes->setObjectName(QStringLiteral("rbDeferYes"));
    FDeferNo = new QRadioButton(QStringLiteral("No"), defer);
    FDeferNo->setObjectName(QStringLiteral("rbDeferNo"));
    // The answer belongs to the asset but does not make one: only a registered asset is kept.
    MarkDisplayOnly(FDeferYes);
    MarkDisplayOnly(FDeferNo);
    defer->AddRow(QStringLiteral("Do you wish to defer this gain to a later year?"), {FDeferYes, FDeferNo});
    defer->Arrange(kFormWidth - 2 * kMargin);
    FDeferPanel = defer;
    FDeferPanel->hide();
    for (QRadioButton* b : {FDeferYes, FDeferNo}) connect(b, &QRadioButton::clicked, this, [this] { DeferClicked(); });
  }

  // The event data beside the asset register and the worksheet: 11 rows, a Tab stop for each of its
  // 19 edits (3 of them hidden) and each button of the asset's status and type.
  static constexpr int kEventDataRows = 11;
  int EventDataStops() const { return 19 + 2 + (FDepreciating ? 4 : 5); }
  QWidget* BuildEventData(QWidget* parent) {
    auto* panel = new TKitGridPanel("EventDataPanel", parent);
    const struct {
      const char* caption;
      const char* name;
      int field;
      int decimals;
    } singles[] = {{"Base date", "BaseDateEdit", 1101, 0},
                   {"Date of CGT event", "DateCgtEventEdit1", 1121, 0},
                   {"CPI for the event date's quarter", "CPIEventQtrEdit", 1122, 2},
                   {"Capital proceeds", "CapProceedsEdit", 1123, 0}};
    for (const auto& s : singles) {
      TTaxEdit* e = Edit(s.name, panel, s.field, s.decimals);
      if (s.field == 1101 || s.field == 1121) e->SetNumericType(ntNone);
      panel->AddRow(QLatin1String(s.caption), {e});
    }
    for (const auto& [name, field] :
         {std::pair{"PercDisposedEdit", 1124}, std::pair{"DaysNotExemptEdit", 1125}, std::pair{"TotalDaysEdit", 1126}})
      Edit(name, panel, field, 2)->hide();
    panel->AddHeadings(
        {QStringLiteral("Discount/non-indexed"), QStringLiteral("Indexed"), QStringLiteral("Reduced cost base")});
    const struct {
      const char* caption;
      const char* prefix;
      int first;
    } triples[] = {{"Balancing adjustment", "BalAdjEdit", 1109},
                   {"Cost base", "CostbaseEdit", 1112},
                   {"Non-assessable distribution adjustment", "NonAssAdjEdit", 1115},
                   {"Adjusted cost base / reduced cost base", "AdjCostBaseEdit", 1118}};
    for (const auto& t : triples) {
      QList<QWidget*> cells;
      for (int c = 0; c < 3; ++c) {
        const QByteArray name = QByteArray(t.prefix) + QByteArray::number(c + 1);
        cells << Edit(name.constData(), panel, t.first + c);
      }
      panel->AddRow(QLatin1String(t.caption), cells);
    }
    // The asset type, as the entry screen registered it.
    FActive = new QButtonGroup(panel);
    FType = new QButtonGroup(panel);
    const auto choices = [panel](QButtonGroup* group, const std::vector<const char*>& texts) {
      QList<QWidget*> buttons;
      int id = 0;
      for (const char* text : texts) {
        auto* b = new QRadioButton(QLatin1String(text), panel);
        b->setEnabled(false);
        MarkDisplayOnly(b);
        group->addButton(b, id++);
        buttons << b;
      }
      group->setExclusive(false);
      return buttons;
    };
    panel->AddLine(choices(FActive, {"Active", "Non-active"}));
    panel->AddLine(choices(
        FType, FDepreciating
                   ? std::vector<const char*>{"Shares/units", "Real estate", "Other", "Collectable"}
                   : std::vector<const char*>{"Shares/units", "FMIS interest", "Real estate", "Other", "Collectable"}));
    panel->Arrange(kFormWidth - 2 * kMargin);
    ShowPanelFields(panel);
    ShowAssetTypeButtons();
    return panel;
  }

  // The worksheets printed in landscape from the capital gains sections of the printed forms.
  void BuildPrintButtons() {
    FPrintPanel = new TKitGridPanel("PrintPanel", this);
    const struct {
      const char* name;
      const char* text;
      const char* report;
    } buttons[] = {{"PrintCGTWshtBtn", "Print CGT worksheet", "CGTWorksheet"},
                   {"PrintAssRegtBtn", "Print asset register", "CGTAssReg"},
                   {"PrintNonAssBtn", "Print non-assessable payments worksheet", "CGTNonAssWorksheet"}};
    QList<QWidget*> line;
    for (const auto& b : buttons) {
      auto* button = new QPushButton(QString::fromUtf8(b.text), FPrintPanel);
      button->setObjectName(QLatin1String(b.name));
      const QString report = QLatin1String(b.report);
      connect(button, &QPushButton::clicked, this, [this, button, report] { PrintReport(button, report); });
      line << button;
      FPrintNonAssessable = button;
    }
    FPrintPanel->AddLine(line);
    FPrintPanel->Arrange(kFormWidth - 2 * kMargin);
  }
  void PrintReport(QPushButton* button, const QString& report) {
    // What is printed is what the screen shows: the asset's worksheet is stored first.
    if (!FBadDate.isNull()) {
      MessageDlg(BadDateText(), mtError, mbOK);
      return;
    }
    Frame().SaveScreenFields();
    Frame().SaveCurrentWorksheet();
    button->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintForms({.loadAll = false, .loadCGT = true, .reports = {report}, .landscape = true});
    QApplication::restoreOverrideCursor();
    button->setEnabled(true);
  }
  // The non-assessable payments worksheet belongs to shares and trusts that received payments.
  void ShowPrintButtons() {
    FPrintNonAssessable->setEnabled(FKind == 451 || FKind == 452);
    const bool payments = GetFieldLst(738) && !GetFieldLst(738)->isEmpty();
    FPrintNonAssessable->setVisible(FDepreciating ? false : payments);
    FPrintPanel->Arrange(kFormWidth - 2 * kMargin);
  }

  // The widgets of the tab shown, top to bottom under the tabs.
  void Restack() {
    int y = kBodyTop;
    const auto place = [&y](QWidget* w, int height = 0) {
      if (!w || w->isHidden()) return;
      w->move(kMargin, y);
      if (height) w->resize(w->width(), height);
      y += w->height() + kMargin;
    };
    for (QWidget* w :
         {FTaxpayer, FNonAssessable.Made(), FCarry.Made(), static_cast<QWidget*>(FMessage1),
          static_cast<QWidget*>(FMessage2), static_cast<QWidget*>(FDeferAttention), FDeferPanel, FEventData.Made()})
      place(w);
    for (const TTabGrid* tab : {&FRegisterGrid, &FWorksheetGrid}) {
      if (!tab->Shown()) continue;
      tab->Made()->setGeometry(kMargin, y, kFormWidth - 2 * kMargin, 300);
      y += 300 + kMargin;
    }
    place(FPrintPanel);
  }

  void SelectTab(int index) {
    if (Tabs()->currentIndex() != index) {
      const QSignalBlocker block(Tabs());
      Tabs()->setCurrentIndex(index);
    }
    const bool taxpayer = index == 0;
    FTaxpayer->setVisible(taxpayer);
    FNonAssessable.SetVisible(taxpayer && FShowNonAssessable);
    FCarry.SetVisible(taxpayer && FShowCarry);
    FMessage1->setVisible(taxpayer && !FMessage1->GetPlainText().isEmpty());
    FMessage2->setVisible(taxpayer && !FMessage2->GetPlainText().isEmpty());
    FDeferPanel->setVisible(taxpayer && FDeferAsked);
    FDeferAttention->setVisible(taxpayer && FDeferAsked);
    FEventData.SetVisible(!taxpayer);
    FRegisterGrid.SetVisible(index == 1);
    FWorksheetGrid.SetVisible(index == 2);
    Restack();
  }

  // ---- the calculation ------------------------------------------------------------------------------
  void DeferClicked() {
    FieldStoreSet(1148, FDeferYes->isChecked());
    FieldStoreSet(1149, FDeferNo->isChecked());
    DataModified = true;
    Recalculate();
    SelectTab(Tabs()->currentIndex());
  }
  static void FieldStoreSet(int field, bool checked) { checked ? SetFieldChecked(field) : SetFieldUnchecked(field); }

  void SetAssetTypeButtons() {
    const QString code = GetFieldStr(714).left(2).trimmed();
    FTypeShown.clear();
    const bool active = IsActiveAssetCode(code, !FDepreciating);
    const bool known = code == QLatin1String("UA") || code == QLatin1String("SA") || code == QLatin1String("UN") ||
                       code == QLatin1String("SN") || code == QLatin1String("RA") || code == QLatin1String("RN") ||
                       code == QLatin1String("G") || code == QLatin1String("OA") || code == QLatin1String("P") ||
                       code == QLatin1String("ON") || code == QLatin1String("A") ||
                       (!FDepreciating && (code == QLatin1String("FA") || code == QLatin1String("FN")));
    FShownActive = known && active;
    FActiveShown = active;
    if (!known) {
      ShowAssetTypeButtons();
      return;
    }
    const QString first = code.left(1);
    QString type = QStringLiteral("Other");
    if (first == QLatin1String("U") || first == QLatin1String("S"))
      type = QStringLiteral("Shares/units");
    else if (first == QLatin1String("F"))
      type = QStringLiteral("FMIS interest");
    else if (first == QLatin1String("R"))
      type = QStringLiteral("Real estate");
    else if (code == QLatin1String("A"))
      type = QStringLiteral("Collectable");
    FTypeShown = type;
    ShowAssetTypeButtons();
  }
  // The asset's status and type on the event data's buttons (none ticked for a type not known).
  void ShowAssetTypeButtons() {
    if (!FActive) return;
    for (QAbstractButton* b : FActive->buttons()) b->setChecked(false);
    for (QAbstractButton* b : FType->buttons()) b->setChecked(false);
    if (FTypeShown.isEmpty()) return;
    FActive->button(FActiveShown ? 0 : 1)->setChecked(true);
    for (QAbstractButton* b : FType->buttons())
      if (b->text() == FTypeShown) b->setChecked(true);
  }

  void Recalculate() {
    SetAssetTypeButtons();
    FBadDate = QString();
    TCGTAssetRegister reg;
    reg.AssetTypeCode = GetFieldStr(714).left(2).trimmed();
    reg.CostElementGridId = CGTCostElementGrid;
    reg.YearsHeldNeedsBothDates = FDepreciating;
    try {
      BuildAssetRegisterRows(reg);
      reg.Calculate();
    } catch (const EDateConvertError& e) {
      // Nothing is stored: the screen says which date stops the calculation.
      FBadDate = e.Text;
      ShowBadDate();
      return;
    }
    Store(reg);
    ShowStored();
  }

  void ShowBadDate() {
    for (auto& [field, edit] : FEdits) edit->SetNumValue(0);
    for (int c = 0; c < 3; ++c) SetCarry(c, 0);
    FShowCarry = FShowNonAssessable = FDeferAsked = false;
    FMessage1->SetText(BadDateMarkup(BadDateText()));
    FMessage2->SetText(QString());
    FRegisterGrid.Clear();
    FWorksheetGrid.Clear();
  }

  static void Put(int field, double value) {
    SetFieldType(field, dtCurrencyCnt);
    SetFieldVal(field, value);
  }
  static void PutText(int field, const QString& text) {
    if (text.isEmpty()) {
      ClearField(field);
      return;
    }
    SetFieldType(field, dtString);
    SetFieldStr(field, text);
  }

  // The results into the worksheet window.
  void Store(TCGTAssetRegister& reg) {
    const bool eventValid = ParseShortDate(GetFieldStr(739)).isValid();
    StoreCalculationResults(reg, eventValid);
    double shown[mcColumnCount] = {};
    if (FDepreciating) {
      const TDepreciatingAssetView v = DepreciatingAssetView(reg);
      const int costFields[] = {716, 717, 718, 747}, gainFields[] = {749, 1127, 1128, 1144};
      const int resultFields[] = {1132, 1135, 1138, 1141}, methodFields[] = {1131, 1134, 1137, 1139};
      for (int m = 0; m < mcColumnCount; ++m) {
        Put(costFields[m], v.columns[m].costBase);
        Put(gainFields[m], v.gainLoss[m]);
        Put(resultFields[m], v.columns[m].result);
        if (v.columns[m].locked)
          ClearField(methodFields[m]);
        else
          Put(methodFields[m], v.methodCostBase[m]);
        shown[m] = v.columns[m].result;
        FViewRows[0][m]->SetNumValue(v.columns[m].proceeds);
        FViewRows[4][m]->SetNumValue(v.adjusted[m]);
        FViewRows[5][m]->SetNumValue(v.percentage[m]);
        for (TTaxEdit* e : FColumnEdits[m]) e->setEnabled(!v.columns[m].locked);
      }
      Put(1166, v.adjusted[mcIndexed]);
      FViewRows[3][0]->SetNumValue(v.indexationComponent);
      FShowCarry = FShowNonAssessable = false;
    } else {
      const auto columns = SummaryColumns(reg, eventValid);
      StoreSummaryColumns(columns);
      for (int m = 0; m < mcColumnCount; ++m) {
        shown[m] = columns[m].result;
        for (TTaxEdit* e : FColumnEdits[m]) e->setEnabled(!columns[m].locked);
      }
      // A part disposed of: the cost bases of the rest, less the event's own costs.
      const double p = reg.PercentageDisposed;
      FShowCarry = reg.PartDisposed();
      if (FShowCarry) {
        const auto rest = [p](double adjusted, double eventCost) {
          return static_cast<double>(
              RoundRatioEven(static_cast<__int128>(ToUnits(adjusted - eventCost).Units()) * ToUnits(100 - p).Units(),
                             static_cast<__int128>(100) * UNITS_PER_DOLLAR * UNITS_PER_DOLLAR));
        };
        SetCarry(0, rest(reg.AdjustedCostBase2, reg.EventCostIndexed));
        SetCarry(1, rest(reg.AdjustedCostBase1, reg.EventCostNonIndexed));
        SetCarry(2, rest(reg.AdjustedCostBase3, reg.EventCostReduced));
      }
      FShowNonAssessable = (FKind == 451 || FKind == 452) && GetFieldLst(738) && !GetFieldLst(738)->isEmpty();
    }
    // The defer question, then the messages that follow from the answer.
    const TCGTDeferQuestion defer = DeferQuestion(FShownActive);
    FDeferAsked = defer.asked;
    if (defer.automatic) {
      SetFieldChecked(1148);
      SetFieldUnchecked(1149);
    } else if (!defer.asked) {
      SetFieldUnchecked(1148);
      SetFieldChecked(1149);
    }
    if (!FieldChecked(1148) && !FieldChecked(1149)) SetFieldChecked(1148);
    const bool deferNo = FieldChecked(1149);
    PutText(1142, CGTFirstMessage(shown[mcIndexed], shown[mcDiscount], shown[mcOther], shown[mcLoss], deferNo,
                                  FDepreciating));
    PutText(1143, CGTSecondMessage(shown[mcIndexed], shown[mcDiscount], deferNo));
  }

  // The stored results on the screen.
  void ShowStored() {
    for (auto& [field, edit] : FEdits) {
      if (field == 1101 || field == 1121)
        edit->setText(GetFieldStr(field));
      else
        edit->SetNumValue(GetFieldVal(field));
    }
    FRegisterGrid.Load(GetFieldLst(1102));
    FWorksheetGrid.Load(GetFieldLst(1105));
    FDeferYes->setChecked(FieldChecked(1148));
    FDeferNo->setChecked(FieldChecked(1149));
    // A label is measured again as its text is set.
    FMessage1->SetText(EscapeMarkupText(GetFieldStr(1142)));
    FMessage2->SetText(EscapeMarkupText(GetFieldStr(1143)));
  }

  bool FDepreciating;
  int FKind;
  bool FShownActive = false;
  bool FShowCarry = false;
  bool FShowNonAssessable = false;
  bool FDeferAsked = false;
  QString FBadDate;  // null: the calculation went through

  QWidget* FTaxpayer = nullptr;
  TLazyPanel FNonAssessable;
  TLazyPanel FCarry;
  QWidget* FDeferPanel = nullptr;
  TLazyPanel FEventData;
  TTextLbl* FMessage1 = nullptr;
  TTextLbl* FMessage2 = nullptr;
  TTextLbl* FDeferAttention = nullptr;
  QRadioButton* FDeferYes = nullptr;
  QRadioButton* FDeferNo = nullptr;
  QButtonGroup* FActive = nullptr;
  QButtonGroup* FType = nullptr;
  TTabGrid FRegisterGrid;
  TTabGrid FWorksheetGrid;
  TKitGridPanel* FPrintPanel = nullptr;
  QPushButton* FPrintNonAssessable = nullptr;
  std::map<int, TTaxEdit*> FEdits;  // by the field they show
  std::vector<TTaxEdit*> FColumnEdits[mcColumnCount];
  TTaxEdit* FViewRows[7][mcColumnCount] = {};
  TTaxEdit* FCarryEdits[3] = {};
  double FCarryValues[3] = {};
  bool FCarrySet[3] = {};
  bool FActiveShown = false;
  QString FTypeShown;  // empty: a type not known
};

// 2016, 2029, 2040, 2060, 2070, 2095.
class TQCGT_58 : public TCGTCalculationScreen {
 public:
  explicit TQCGT_58(QWidget* owner) : TCGTCalculationScreen(QStringLiteral("TQCGT_58"), false, owner) {}
};
// 2050: a depreciating asset.
class TQCGT_58A : public TCGTCalculationScreen {
 public:
  explicit TQCGT_58A(QWidget* owner) : TCGTCalculationScreen(QStringLiteral("TQCGT_58A"), true, owner) {}
};

}  // namespace

QIVO_REGISTER_SCREEN(TQCGT_58);
QIVO_REGISTER_SCREEN(TQCGT_58A);
