// Screens 2126-2129: the simple worksheets for shares and for other assets or events. Each works
// out the capital gain or loss of one plain purchase and sale on one screen (the same calculation
// as the full worksheets), then a Yes/No screen offers another worksheet of the kind. A worksheet
// is one of kind 1906 (shares) or 1907 (other assets), held in the worksheet window while shown.

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "CGTSimpleWorksheet.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "PrintRequest.h"
#include "ReturnItems.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int kSwMargin = 8;
constexpr int kSwFormWidth = 640;
// The earliest date ControlExit accepts in either date box. The test is strictly "earlier than",
// so 20/09/1985 itself passes and 19/09/1985 is refused.
const QDate kSwFirstDate(1985, 9, 20);
// Shared by the list builder and by the check in Checks, which compares the cell's text with it
// exactly. The same words also stand in the column strings of both declarations below, so a change
// of wording has to be made in all of these places.
const QString kInstalment = QStringLiteral("Instalment payment");

// The cost elements' table: element, date incurred, amount, amount excluded, cost base.
enum TSimpleCostColumn : int { SwElement, SwDate, SwAmount, SwExcluded, SwCostBase };

// The cost elements the table's list offers; an instalment payment only for shares and units.
QStringList SimpleCostElements(bool instalments) {
  QStringList items = {QStringLiteral("Acquisition or purchase cost of the CGT asset"), kInstalment,
                       QStringLiteral("Incidental costs to acquire the CGT asset"),
                       QStringLiteral("Incidental costs that relate to the CGT event")};
  // Taken out by text, so the other three elements keep their order.
  if (!instalments) items.removeAll(kInstalment);
  return items;
}

// The asset types of the other-assets worksheet: radio button, caption, code.
struct TSwAssetType {
  const char* name;
  const char* caption;
  const char* code;
};
// The order here is the order of the radio rows on the screen, and the first entry is the one that
// carries the label of the whole group (see OtherAssetTypeRows).
constexpr TSwAssetType kSwTypes[] = {
    {"UnitsRB", "Units in unit trusts", "UN"},
    {"RealEstateRB", "Real estate", "RN"},
    {"PersonalAssetsRB", "Personal use assets", "P"},
    {"ForestryRB", "Forestry managed investment scheme interest", "FN"},
    {"CollectablesRB", "Collectables", "A"},
    {"OtherCGTAssetsRB", "Other CGT assets and any other CGT events", "ON"},
};

// The result boxes: name, field; three a group (indexation, discount, other, loss).
struct TSwResult {
  const char* name;
  int field;
};
// The order is relied on in two places: BuildResults finds a box at first + column * 3 + row, and
// ShowResults takes index / 3 as the group. Index 7, for instance, is group 2 (other method), row
// 1 (cost base). The loss group runs reduced cost base, proceeds, loss, to match the row captions
// of its panel, so its first two entries are the other way round from the gain groups.
constexpr TSwResult kSwResults[12] = {
    {"ProceedsIndGainEdit", 1130}, {"CostbaseIndGainEdit", 1131}, {"IndGainEdit", 1132},
    {"ProceedsDisGainEdit", 1133}, {"CostbaseDisGainEdit", 1134}, {"DisGainEdit", 1135},
    {"ProceedsOthGainEdit", 1136}, {"CostbaseOthGainEdit", 1137}, {"OthGainEdit", 1138},
    {"CostbaseLossEdit", 1139},    {"ProceedsLossEdit", 1140},    {"LossEdit", 1141},
};

// Serves both worksheets, with FShares choosing between them. Shown opens the worksheet once;
// after that each exit from a box, change of type, deleted row or move in the cost table goes
// through Calculate, which saves the screen. The calculation itself is run in StoreDerivedFields
// alone, which then fills the result boxes from the worksheet's fields. Checks guards the way
// forward, and Print stores and reopens the worksheet under its own number.
class TSimpleWorksheetScreen : public TKitScreen {
 public:
  TSimpleWorksheetScreen(const TKitDeclaration& declaration, QWidget* owner)
      : TKitScreen(declaration, owner), FShares(declaration.className == QLatin1String("TQCGTSimpleWSShares_01")) {
    FKind = FShares ? 1906 : 1907;
    FDesc = EditFor(710);
    FAcquired = EditFor(726);
    FEvent = EditFor(739);
    FProceeds = EditFor(742);
    // Digits only, eight at most: proceeds are whole dollars from 0 to 99999999, with no sign or
    // decimal point.
    FProceeds->SetValidChars(QStringLiteral("0..9"));
    FProceeds->setMaxLength(8);
    for (TTaxEdit* e : {FDesc, FAcquired, FEvent, FProceeds})
      connect(e, &TTaxEdit::exited, this, [this, e] { ControlExit(e); });
    if (!FShares)
      for (const TSwAssetType& t : kSwTypes) {
        auto* rb = Named<QRadioButton>(t.name);
        // The signal comes from the button that goes off as well as from the one that goes on, so
        // one change of type runs the handler twice. That does no harm to the stored code, since
        // each run reads the ticked button afresh.
        connect(rb, &QRadioButton::toggled, this, [this] { AssetTypeExit(); });
      }
    Table()->SetRowsFitText(true);  // a long description wraps onto lines of its own
    // The grid keeps the list it is given: it is made whole again each time.
    Table()->OnPicklistDropdown = [this](QObject*, int col, int, QStringList& items) {
      // The order of the test matters: the shares screen has no radio buttons, so UnitsTicked must
      // not be reached there. Building the list at each drop-down makes it follow a change of
      // asset type.
      if (col == SwElement) items = SimpleCostElements(FShares || UnitsTicked());
    };
    // A deleted row leaves the results: they are worked out again.
    Table()->OnRowDeleted = [this] { Calculate(); };
    // Leaving the table works the results out, as leaving a box does.
    Table()->OnExit = [this](TXGrid*) { Calculate(); };
    // Comes last because the panels are placed below the controls that already exist.
    BuildResults();
  }

 protected:
  void Shown() override {
    // The worksheet is opened on the first showing only. Print calls this method again after
    // reopening the worksheet itself, and without the flag that call could replace the printed
    // worksheet with a new one.
    if (!FOpened) {
      FOpened = true;
      CGTWorksheetKind = FKind;
      if (ReopenCGTWorksheet)
        Frame().OpenWorksheet(FKind, CGTWorksheetNumber);
      else
        Frame().OpenNewWorksheet(FKind);
    }
    MarkCGTEventEntered(CGTEventName(FShares ? ceSimpleWSShares : ceSimpleWSOtherAssetsOrEvents));
    // The request to reopen holds for one showing. Left set, it would make the next worksheet
    // screen reopen the old number instead of starting a new worksheet.
    ReopenCGTWorksheet = false;
    if (!FShares) {
      // The buttons are set from the stored code, ignoring case; an empty or unknown code leaves
      // all of them off.
      const QString code = GetFieldStr(714).trimmed();
      for (const TSwAssetType& t : kSwTypes) {
        auto* rb = Named<QRadioButton>(t.name);
        // Setting a button here is not a choice by the user: unblocked, it would run
        // AssetTypeExit, storing a code and recalculating while the buttons are only partly set.
        const QSignalBlocker block(rb);
        // Qt refuses to untick the ticked button of an auto-exclusive set, so exclusiveness is
        // lifted while the state is written. Otherwise a button left on from before would stay on
        // when the code is empty.
        rb->setAutoExclusive(false);
        rb->setChecked(!code.isEmpty() && code.compare(QLatin1String(t.code), Qt::CaseInsensitive) == 0);
        rb->setAutoExclusive(true);
      }
    }
  }

  void NextClicked() override { MoveToNextSubScreen(); }

  bool CheckValid() override {
    Table()->SuppressEnter = true;
    // The flag is lowered when control is next back in the event loop, whether or not the checks
    // pass. With the grid as the timer's context, the call is dropped if the grid is destroyed
    // first.
    QTimer::singleShot(0, Table(), [grid = Table()] { grid->SuppressEnter = false; });
    if (!Checks()) return false;
    if (FShares) SetFieldStr(714, QStringLiteral("SN"));
    return TKitScreen::CheckValid();
  }

  // Whatever route leaves the screen, the asset type and the results are stored with the worksheet.
  void StoreDerivedFields() override {
    // The base class goes first, then the type code, then the calculation, whose outcome is shown
    // at once. A shares worksheet with nothing entered does not get its code here, whereas an
    // other-assets worksheet stores whatever is ticked, including an empty code when nothing is.
    TKitScreen::StoreDerivedFields();
    if (!FShares) {
      SetFieldStr(714, TickedCode());
    } else if (!Blank()) {
      SetFieldStr(714, QStringLiteral("SN"));
    }
    ShowResults(RunCalculation());
  }

  void TableEdited(int col, int row) override {
    // Only these two columns feed the cost base; the row is passed on because a row whose amounts
    // were just cleared is treated differently from the others.
    if (col == SwAmount || col == SwExcluded) UpdateCostBases(row);
  }
  // The results follow each cell of the cost table as it is left (once the move is made).
  void TableCellEntered(int col, int row) override {
    TKitScreen::TableCellEntered(col, row);
    // Nothing is saved before the first Shown, as this screen has not yet opened its worksheet.
    if (FOpened)
      QTimer::singleShot(0, this, [this] {
        // By the time the timer fires the move may have led off the screen, and a hidden screen
        // must not save its controls again.
        if (isVisible()) Calculate();
      });
  }

 private:
  // For the other-assets screen only, where the radio buttons exist.
  bool UnitsTicked() const { return Named<QRadioButton>("UnitsRB")->isChecked(); }
  QString TickedCode() const {
    for (const TSwAssetType& t : kSwTypes)
      if (Named<QRadioButton>(t.name)->isChecked()) return QLatin1String(t.code);
    // Nothing ticked gives an empty code, which Checks refuses once anything else has been
    // entered.
    return QString();
  }
  QString AssetTypeCode() const { return FShares ? QStringLiteral("SN") : TickedCode(); }

  void BuildResults() {
    // y is the running top edge: each panel is placed at it and then pushes it down by its own
    // height plus a margin.
    int y = ContentBottom() + kSwMargin;
    const auto panel = [&](const char* name, const char* title, const std::vector<const char*>& rows,
                           const QStringList& columns, int first) {
      auto* grid = new TKitGridPanel("", this);
      // The loss panel passes one empty title: that still gives it a column of boxes, but no
      // heading row.
      if (!columns.join(QString()).isEmpty()) grid->AddHeadings(columns);
      for (size_t r = 0; r < rows.size(); ++r) {
        QList<QWidget*> cells;
        for (size_t c = 0; c < static_cast<size_t>(columns.size()); ++c) {
          // Columns step by three and rows by one. In the gain panel, column 1 (discount) and row
          // 2 give 0 + 3 + 2 = 5, DisGainEdit; in the loss panel, which starts at 9, row 1 gives
          // 10, ProceedsLossEdit.
          const int i = first + static_cast<int>(c) * 3 + static_cast<int>(r);
          auto* e = new TTaxEdit(grid);
          e->setObjectName(QLatin1String(kSwResults[i].name));
          e->SetNumericType(ntCurrency);
          e->setReadOnly(true);
          // With no focus policy the read-only boxes are passed over by Tab and by the mouse.
          e->setFocusPolicy(Qt::NoFocus);
          e->setFixedWidth(110);
          BindField(e, kSwResults[i].field);
          FResults[i] = e;
          cells << e;
        }
        grid->AddRow(QString::fromUtf8(rows[r]), cells);
      }
      QWidget* box = FramedGridPanel(grid, QString::fromUtf8(title), name, kSwFormWidth - 2 * kSwMargin);
      box->move(kSwMargin, y);
      y += box->height() + kSwMargin;
    };
    panel("GainPanel", "CAPITAL GAIN CALCULATION", {"Capital proceeds", "Less cost base", "Capital gain"},
          {QStringLiteral("Indexation method"), QStringLiteral("Discount method"), QStringLiteral("Other method")}, 0);
    panel("LossPanel", "CAPITAL LOSS CALCULATION", {"Reduced cost base", "Capital proceeds", "Capital loss"},
          {QString()}, 9);
    auto* buttons = new TKitGridPanel("PrintPanel", this);
    auto* reg = new QPushButton(QStringLiteral("Print asset register"), buttons);
    reg->setObjectName(QStringLiteral("PrintAssRegtBtn"));
    auto* ws = new QPushButton(QStringLiteral("Print CGT worksheet"), buttons);
    ws->setObjectName(QStringLiteral("PrintCGTWshtBtn"));
    connect(reg, &QPushButton::clicked, this, [this, reg] { Print(reg, QStringLiteral("CGTAssReg")); });
    connect(ws, &QPushButton::clicked, this, [this, ws] { Print(ws, QStringLiteral("CGTSimpleWorksheet")); });
    buttons->AddLine({reg, ws});
    buttons->move(kSwMargin, y);
    y += buttons->Arrange(kSwFormWidth - 2 * kSwMargin);
    // The height only grows, so a screen already taller than its contents keeps its size.
    resize(kSwFormWidth, std::max(height(), y + kSwMargin));
  }

  int ContentBottom() const {
    int bottom = 0;
    // isHidden is used rather than isVisible because this runs in the constructor: the screen is
    // not on display yet, so isVisible would be false for every child and the bottom would come
    // out as 0. The review panel is left out of the measure.
    for (QObject* o : children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden() && w->objectName() != QLatin1String(ReviewPanelName))
        bottom = std::max(bottom, w->y() + w->height());
    return bottom;
  }

  // The calculation over what the screen holds: the controls go into the window first.
  void Calculate() { Frame().SaveScreenFields(); }

  // FGroups is filled by this call and read by ShowResults, so the two must run in that order.
  bool RunCalculation() { return CalculateSimpleWorksheet(FKind, AssetTypeCode(), FGroups); }

  void ShowResults(bool calculated) {
    for (int i = 0; i < 12; ++i) {
      TTaxEdit* e = FResults[i];
      // Without a calculation the boxes are emptied and enabled, so that no earlier figures or
      // greyed groups remain.
      if (!calculated) {
        e->setText(QString());
        e->setEnabled(true);
        continue;
      }
      const bool open[4] = {FGroups.indexation, FGroups.discount, FGroups.other, FGroups.loss};
      e->SetNumValue(GetFieldVal(kSwResults[i].field, false));
      // Each group of three shares one flag: boxes 0 to 2 follow indexation, 3 to 5 discount, 6 to
      // 8 other and 9 to 11 loss. A group that does not apply is greyed.
      e->setEnabled(open[i / 3]);
    }
  }

  // A date that is blank or can't be read passes here and is left to Checks, so the user can move
  // about a half-filled screen. After a refusal the method returns before Calculate, so leaving
  // the box does not work the results out from the refused date.
  void ControlExit(TTaxEdit* e) {
    if (e == FAcquired || e == FEvent) {
      const QDate d = ParseShortDate(e->text().trimmed());
      if (d.isValid() && d < kSwFirstDate) {
        Refuse(
            e == FAcquired
                ? QStringLiteral("Date of acquisition cannot be earlier than 20 September 1985 – assets acquired\r\n"
                                 "before this date are generally not subject to CGT although there is an exception\r\n"
                                 "for some shares and trust interests.")
                : QStringLiteral("Check the date entered. You cannot enter a date earlier than 20/09/1985.\r\n\r\n"
                                 "Assets acquired before 20 September 1985 are generally not subject to CGT although "
                                 "there is an exception for some shares and trust interests. If your asset falls "
                                 "within this exception, you should manually calculate your capital gain or capital "
                                 "loss."),
            e);
        return;
      }
    }
    Calculate();
  }

  void AssetTypeExit() {
    // The code goes into its field before the recalculation, so both work from the new type.
    SetFieldStr(714, TickedCode());
    Calculate();
  }

  // Cost base := amount less the amount excluded, blank when that comes to nil. A row without
  // either keeps the cost base typed into it (2128), but the row edited, whose amounts were just
  // cleared, is blank.
  void UpdateCostBases(int edited) {
    TXGrid* g = Table();
    // Row 0 holds the headings. All data rows are gone through, not just the edited one.
    for (int r = 1; r < g->RowCount(); ++r) {
      if (g->Cells(SwAmount, r).trimmed().isEmpty() && g->Cells(SwExcluded, r).trimmed().isEmpty()) {
        if (r == edited) g->SetCells(SwCostBase, r, QString());
        continue;
      }
      // A blank side counts as 0: an amount of 1200 with 200 excluded gives 1000, and 50 excluded
      // with no amount gives -50, which Checks later refuses.
      const double base = SafeStrToFloat(g->Cells(SwAmount, r), 0) - SafeStrToFloat(g->Cells(SwExcluded, r), 0);
      const QString text = FormatFixed(base, 0);
      // Nil is judged on the text rounded to whole dollars. Other values are padded on the left to
      // eight characters, so 1000 is stored with four spaces before it.
      g->SetCells(SwCostBase, r, text == QLatin1String("0") ? QString() : text.rightJustified(8));
    }
  }

  // Decides whether the worksheet may be left without any checks. A date counts only when it is
  // valid, and the asset type does not count at all: a ticked radio button alone still leaves the
  // worksheet blank.
  bool Blank() const {
    if (!FDesc->text().trimmed().isEmpty() || !InvalidDate(FAcquired->text()) || !InvalidDate(FEvent->text()) ||
        !FProceeds->text().trimmed().isEmpty())
      return false;
    for (const TTableRow& row : Table()->View())
      if (!row.IsBlank()) return false;
    return true;
  }

  // The checks run in order and stop at the first failure, with the message tied to the control or
  // table cell at fault. Later checks lean on earlier ones, so their order matters.
  bool Checks() {
    if (Blank()) return true;
    if (!FShares && TickedCode().isEmpty())
      return Refuse(QStringLiteral("You must select a CGT asset type or CGT event."), FDesc);
    if (FDesc->text().trimmed().isEmpty())
      return Refuse(QStringLiteral("You must enter a description for this asset/event."), FDesc);
    const QDate acquired = ParseShortDate(FAcquired->text().trimmed()),
                event = ParseShortDate(FEvent->text().trimmed());
    // Buying and disposing on the same day is allowed. The comparison is made only when both dates
    // are valid; missing dates are dealt with below.
    if (acquired.isValid() && event.isValid() && acquired > event)
      return Refuse(
          QStringLiteral("The date asset disposed of cannot be earlier than the date an expense was incurred."),
          FEvent);
    // The text is tested, not the value, so a typed 0 counts as proceeds, as the message about
    // deferred gains promises. Event date and proceeds must be given together or both left out; an
    // asset with neither passes.
    const bool proceeds = !FProceeds->text().trimmed().isEmpty();
    if (event.isValid() && !proceeds)
      return Refuse(QStringLiteral("You must enter the proceeds for this event. If gain or loss is being deferred you "
                                   "can enter 0."),
                    FProceeds);
    if (!event.isValid() && proceeds)
      return Refuse(QStringLiteral("You must enter the date of the CGT event."), FEvent);
    // From here on the acquisition date is known to be valid, which the comparison with each
    // expense date relies on.
    if (!acquired.isValid()) return Refuse(QStringLiteral("You must enter the acquisition date."), FAcquired);
    for (const TTableRow& row : Table()->View()) {
      const QDate incurred = ParseShortDate(row.Text(SwDate).trimmed());
      const bool element = row.Filled(SwElement);
      const bool amount = row.Filled(SwAmount);
      // A row must have all three of element, date and amount, or none of them. A date that can't
      // be read counts as missing, so a row with an element, an amount and a bad date is refused.
      // The excluded amount is not part of this test.
      const bool complete = incurred.isValid() && element && amount;
      const bool empty = !incurred.isValid() && !element && !amount;
      if (!complete && !empty)
        return Refuse(
            QStringLiteral("If either cost element, date incurred or amount are present then all must be completed"),
            Table(), SwElement, row.Number());
      // Blank counts as 0, so an excluded amount on a row without an amount is caught here.
      // Excluding the whole amount is allowed.
      if (SafeStrToFloat(row.Text(SwAmount), 0) < SafeStrToFloat(row.Text(SwExcluded), 0))
        return Refuse(QStringLiteral("Check Cost Base adjustment amount entered. Amount entered must not exceed "
                                     "original amount already entered."),
                      Table(), SwAmount, row.Number());
      // An expense on the day of acquisition passes.
      if (incurred.isValid() && acquired > incurred)
        return Refuse(QStringLiteral("Check dates. An expense must be incurred no earlier than the acquisition date."),
                      Table(), SwDate, row.Number());
      // The drop-down offers the instalment only while units are ticked, but a row chosen then
      // stays in the table when the type is changed afterwards; this catches it.
      if (!FShares && row.Text(SwElement).trimmed() == kInstalment && !UnitsTicked())
        return Refuse(QStringLiteral("Your entry must match one of the drop-down entries."), Table(), SwElement,
                      row.Number());
    }
    return true;
  }

  void Print(QPushButton* button, const QString& report) {
    // Disabled for the length of the print, so a second click can't start another one. It is
    // enabled again before the outcome is looked at, so a failed print leaves it usable.
    button->setEnabled(false);
    // The report is made from stored data, so what is on the screen has to be saved first.
    Frame().SaveScreenFields();
    const bool printed = PrintForms({.loadAll = false, .loadCGT = true, .reports = {report}, .landscape = true});
    button->setEnabled(true);
    if (!printed) return;
    // The printed worksheet is stored and shown again.
    CGTWorksheetNumber = Frame().GetWorksheetNumber();
    Frame().SaveCurrentWorksheet();
    Frame().OpenWorksheet(FKind, CGTWorksheetNumber);
    // FOpened is already set, so this opens nothing; it marks the event again and sets the radio
    // buttons from the reopened worksheet.
    Shown();
  }

  const bool FShares;
  int FKind = 0;
  TTaxEdit* FDesc = nullptr;
  TTaxEdit* FAcquired = nullptr;
  TTaxEdit* FEvent = nullptr;
  TTaxEdit* FProceeds = nullptr;
  // Indexed as kSwResults is.
  TTaxEdit* FResults[12] = {};
  TCGTSimpleResultGroups FGroups;
  bool FOpened = false;
};

// Builds the declaration common to both worksheets; the callers supply the type rows and the two
// columns that differ. The control names given here are for finding the controls, while the
// constructor fetches its four boxes by field number, so both must be kept in step with the class.
const TKitDeclaration* DeclareSimpleWorksheet(const char* className, int help, std::vector<const char*> texts,
                                              std::vector<TKitControl> typeRows, const char* firstColumn,
                                              const char* costBaseColumn) {
  std::vector<TKitControl> rows = {
      TextEntry(710, "Description of the CGT asset or CGT event", 40).Named("DescEdit").Width(300),
      DateEntry(726, "Date of acquisition").Named("DateofAcqEdit")};
  // The type rows go between the acquisition date and the event date; the shares worksheet passes
  // none.
  for (TKitControl& r : typeRows) rows.push_back(std::move(r));
  rows.push_back(DateEntry(739, "Date of disposal or CGT event").Named("DateofCGTEventEdit"));
  rows.push_back(Amount(742, "Capital proceeds").Named("CapitalProceedsEdit"));
  return DeclareKitScreenLazily(
      QString::fromLatin1(className), TKitKind::Entry,
      [help, texts = std::move(texts), rows = std::move(rows), firstColumn, costBaseColumn] {
        // The lists are captured by value because the lambda may run after this function has
        // returned. The two column texts are captured as bare pointers, so callers must pass
        // string literals or other text that lives as long as the program.
        return TScreenSpec{
            .caption = ItemScreenCaption("18"),
            .help = help,
            .texts = texts,
            .controls = rows,
            .table = TKitTable{
                .field = 737,
                .columns = {firstColumn, "Date incurred|2|2|10|0|F|F||-1|0|F|F|F|",
                            "Amount|2|1|10|0|F|F|2|F|0|9999999||-1|0|F|F|F|",
                            "Amounts excluded from cost base|2|1|10|0|F|F|2|F|0|9999999||-1|0|F|F|F|", costBaseColumn},
                .widths = {250, 85, 85, 95, 75},
                .rows = 7,
                .titleLines = 2,
                .listEntries = {{SwElement, SimpleCostElements(true)}}}};
      },
      [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TSimpleWorksheetScreen(d, owner); });
}

constexpr const char* kSwAdvice =
    "If other cost elements, non-assessable payments, exemptions, a deferral or the small business concessions apply "
    "to this asset, click <T1>Back<.> to the <J33>CGT events<.> screen and use the other worksheets.";

// The class name does more than label the screen: the constructor compares it to choose the shares
// kind, and with it the code SN and the full list of cost elements.
const TKitDeclaration* const kSharesWorksheet = DeclareSimpleWorksheet(
    "TQCGTSimpleWSShares_01", 1024,
    {"<T1>Capital gain or Capital loss worksheet – Shares<.>",
     "You should only use this worksheet for simple transactions that involve the acquisition and disposal of shares "
     "and any incidental expenses.",
     kSwAdvice},
    {},
    "Costs you incurred to acquire the asset |2|0|60|0|F|T|-1||||11|1|4|Acquisition or purchase cost of the CGT "
    "asset|Instalment payment|Incidental costs to acquire the CGT asset|Incidental costs that relate to the CGT "
    "event|F|F|F|",
    "Cost base|2|1|7|0|T|F|0|T|-999999|9999999||-1|0|F|F|F|");

// Runs while the program's static data is being set up, which works because kSwTypes is a
// compile-time constant.
std::vector<TKitControl> OtherAssetTypeRows() {
  std::vector<TKitControl> rows;
  // The address comparison picks out the first entry, so the label appears once, beside the first
  // button. The radios are given 0 as their field; the choice reaches field 714 through the screen
  // class.
  for (const TSwAssetType& t : kSwTypes)
    rows.push_back(Radio(0, &t == kSwTypes ? "Type of CGT asset or CGT event" : "", t.caption).Named(t.name));
  return rows;
}

// The cost element column names the instalment payment here too. It is the drop-down handler that
// takes it off the list, and Checks that refuses it, unless units in unit trusts is ticked.
const TKitDeclaration* const kOtherWorksheet = DeclareSimpleWorksheet(
    "TQCGTSimpleWSOtherAssets_01", 1007,
    {"<T1>Capital gain or capital loss worksheet - Other CGT assets or CGT events<.>",
     "You should only use this worksheet for simple transactions that involve the acquisition and disposal of an "
     "asset and any incidental expenses.",
     kSwAdvice, "Do not use this worksheet for Taxation of financial arrangements (TOFA) gains or losses."},
    OtherAssetTypeRows(),
    "Costs you incurred to acquire the asset       |2|0|60|0|F|T|-1||||11|1|4|Acquisition or purchase cost of the "
    "CGT asset|Instalment payment|Incidental costs to acquire the CGT asset|Incidental costs that relate to the CGT "
    "event|F|F|F|",
    "Cost base|2|1|7|0|F|F|0|T|-999999|9999999||-1|0|F|F|F|");

// 2127 and 2129: another worksheet of the kind (back to its screen, which opens a new one), or on
// to the next ticked event.
const TKitDeclaration* DeclareAnother(const char* className, int help, const char* question, const char* note) {
  // The screen class is told which event it belongs to by the class name, so the shares name
  // tested below must match the one used in kAnotherShares. Back is not offered on these screens.
  return DeclareKitScreenLazily(
      QString::fromLatin1(className), TKitKind::YesNo,
      [help, question, note] {
        return TScreenSpec{
            .caption = ItemScreenCaption("18"), .help = help, .texts = {question, note}, .showBack = false};
      },
      [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* {
        return new TAnotherWorksheetScreen(
            d, owner, 1,
            d.className == QLatin1String("TQCGTSimpleWSShares_02") ? ceSimpleWSShares : ceSimpleWSOtherAssetsOrEvents);
      });
}
const TKitDeclaration* const kAnotherShares =
    DeclareAnother("TQCGTSimpleWSShares_02", 1014,
                   "<T1>Did you have another CGT event happen to any other parcels of shares that you owned or had an "
                   "interest in?<.>",
                   "You must complete a CGT worksheet for each parcel of shares to which a CGT event has happened.");
const TKitDeclaration* const kAnotherAsset = DeclareAnother(
    "TQCGTSimpleWSOtherAssets_02", 1015,
    "<T1>Did you have another CGT event happen to any other asset that you owned or had an interest in that you would "
    "like to enter into a simple CGT worksheet?<.>",
    "You must complete a CGT worksheet for each asset to which a CGT event has happened.");

}  // namespace
