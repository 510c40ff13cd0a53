/*
 * Gives the business screens their shared behaviour: rows of paired PP and NPP amounts, detours to
 * worksheet screens, chains that edit a worksheet through a window, and the reading of table cells
 * as numbers. AddPairRows creates the amount boxes and files them by number; buttons and BoxValue
 * look them up there, so rows are laid out before the buttons beside them. A detour leaves the
 * screen to return to and the worksheet kind in globals before it moves. In a chain screen the
 * constructor loads the window, Commit writes it back and the destructor empties it.
 */
#include "BusinessScreens.h"

#include "Accessibility.h"
#include "AppMessages.h"
#include "CommonLists.h"
#include "EntryPaste.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "LodgedReturn.h"
#include "Money.h"
#include "PositionEngine.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "TextLbl.h"
#include "WordRoom.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

int SelectedWorksheetKind = 0;
bool ReopenWorksheet = false;
int ReopenWorksheetNumber = 0;
// The variable exists for its initialiser: the comma expression registers the reset at program
// start and then yields true. A new global that carries state between business screens needs its
// reset in this lambda too, or its value survives into the next session.
[[maybe_unused]] const bool g_businessDetourReset = (RegisterSessionReset([] {
                                                       ReturnScreenNumber = 0;
                                                       SelectedWorksheetKind = 0;
                                                       ReopenWorksheet = false;
                                                       ReopenWorksheetNumber = 0;
                                                     }),
                                                     true);

namespace {
// Both ends are included: 163 to 166 adds four fields.
void AddRange(std::vector<int>& v, int from, int to) {
  for (int f = from; f <= to; ++f) v.push_back(f);
}

// A screen counts as built when it has a table entry and every class that entry lists is
// registered. An unknown number gives false; an entry that lists no classes gives true.
bool ScreenBuilt(int number) {
  const TScreenTableEntry* entry = FindScreenTableEntry(number);
  if (!entry) return false;
  for (const QString& c : entry->classes)
    if (!IsScreenClassRegistered(c)) return false;
  return true;
}

// When the screen is not built, this returns before any global changes, so an earlier detour's
// return screen and kind stay as they were.
void Detour(int kind, int screen, const char* what) {
  if (!ScreenBuilt(screen)) {
    AppMessageDlg(QStringLiteral("The %1 is not part of this version of the program yet.").arg(QLatin1String(what)),
                  DLG_INFORMATION, mbOK);
    return;
  }
  // The return screen and the kind are set before the move is asked for, so they are in place when
  // the next screen reads them.
  ReturnScreenNumber = CurrentScreenNo;
  SelectedWorksheetKind = kind;
  // SetSubScreen gets the last two digits only: 1745 becomes 45.
  SetSubScreen(screen % 100);
  PostShowCurrentScreen();
}

constexpr int Margin = 8;
constexpr int RowHeight = 22;
constexpr int BoxWidth = 100;
}  // namespace

// The list is built on the first call and shared afterwards. The gaps between the ranges count:
// 284 and 372, for example, are left out, so joining neighbouring ranges would make the clearing
// of item 15 wipe more fields.
const std::vector<int>& BusinessItemFields() {
  static const std::vector<int> fields = [] {
    std::vector<int> v;
    AddRange(v, 163, 166);
    v.push_back(168);
    AddRange(v, 276, 283);
    AddRange(v, 285, 371);
    AddRange(v, 373, 377);
    for (int f : {382, 393, 425, 426, 497, 498, 529, 530}) v.push_back(f);
    AddRange(v, 592, 595);
    AddRange(v, 762, 764);
    for (int f : {768, 805, 952, 953}) v.push_back(f);
    AddRange(v, 1230, 1241);
    AddRange(v, 1342, 1346);
    AddRange(v, 1353, 1374);
    AddRange(v, 1377, 1386);
    for (int f : {1388, 1389}) v.push_back(f);
    AddRange(v, 1454, 1459);
    for (int f : {1465, 1466, 1666, 1667, 2038, 2039}) v.push_back(f);
    AddRange(v, 2043, 2046);
    for (int f : {2177, 2178, 2623, 2627}) v.push_back(f);
    return v;
  }();
  return fields;
}

const std::vector<int>& DeferredLossItemFields() {
  static const std::vector<int> fields = [] {
    std::vector<int> v;
    AddRange(v, 227, 244);
    for (int f : {383, 391, 392, 582, 757}) v.push_back(f);
    AddRange(v, 1339, 1341);
    AddRange(v, 2085, 2093);
    for (int f : {2129, 2135, 2141, 2216, 2217}) v.push_back(f);
    return v;
  }();
  return fields;
}

// Asks only while worksheets of kind 6 exist. Any answer other than Yes leaves item 16 untouched.
void OfferToClearDeferredLosses() {
  if (!HasWorksheets(6)) return;
  const int answer = AppMessageDlg(QStringLiteral("Data exists for item 16 – Deferred non-commercial business losses."
                                                  "\r\rDo you want to delete the data for that item as well?\r\rIf you "
                                                  "click 'Yes', all data for item 16 will be cleared."),
                                   DLG_WARNING, mbYesNo);
  if (answer != mrYes) return;
  DeleteItemData(DeferredLossItemFields(), false);
  MarkReviewed(QStringLiteral("TQDNCBL_02"));
}

void OpenDepreciationSummary(int kind) { Detour(kind, 1745, "depreciation summary"); }

// Only 602 leads to 1734; any other kind goes to 1739.
void OpenBusinessProjectPool(int kind) { Detour(kind, kind == 602 ? 1734 : 1739, "project pool worksheet"); }

// ---- the screen ----------------------------------------------------------------------------------

TTaxEdit* TBusinessScreen::Box(int field) const {
  // Boxes made by AddPairRows win over the kit's box of the same number. The result can be null,
  // which BoxValue checks for.
  const auto it = FBoxes.find(field);
  return it != FBoxes.end() ? it->second : EditFor(field);
}

// Tests isHidden rather than isVisible, because children of a screen that is not yet shown are not
// visible but still take up room. QRect::bottom is the last row inside the widget, so adding 1
// gives the first free one.
int TBusinessScreen::ContentBottom() const {
  int bottom = Margin;
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w != ReviewPanel() && !w->isHidden()) bottom = std::max(bottom, w->geometry().bottom() + 1);
  return bottom;
}

// Starts below whatever the screen already holds, so a second call continues under the first. The
// PP column begins at 8 + 250 + 8 = 266 and the NPP column at 266 + 100 + 8 = 374.
void TBusinessScreen::AddPairRows(const std::vector<TPairRow>& rows) {
  int y = ContentBottom() + Margin;
  constexpr int captionWidth = 250;
  const int ppLeft = Margin + captionWidth + 8;
  const int nppLeft = ppLeft + BoxWidth + 8;
  for (const auto& [text, x] : {std::pair{"PP", ppLeft}, std::pair{"NPP", nppLeft}}) {
    auto* heading = new TTextLbl(this);
    heading->setObjectName(QStringLiteral("%1HeadingLbl").arg(QLatin1String(text)));
    heading->setGeometry(x, y, BoxWidth, 20);
    heading->SetText(QStringLiteral("<T1>%1<T0>").arg(QLatin1String(text)));
  }
  y += 20 + 4;
  for (const TPairRow& row : rows) {
    auto* caption = new TTextLbl(this);
    caption->setObjectName(QStringLiteral("Row%1Lbl").arg(row.pp));
    caption->setGeometry(Margin, y + 2, captionWidth, 20);
    caption->SetText(QString::fromUtf8(row.label));
    // Wrapped into the caption column, a few pixels to spare (a line measured word by word may
    // come out a little wider whole).
    caption->resize(captionWidth - 8, caption->height());
    caption->SetCalculateHeight(true);
    caption->WrapText();
    // Leading empty lines are dropped so that the caption starts level with its boxes; one line is
    // kept even if it is empty.
    QStringList lines = caption->PrintText();
    while (lines.size() > 1 && lines.first().isEmpty()) lines.removeFirst();
    caption->resize(captionWidth, caption->height());
    caption->SetText(lines);
    caption->SetAllowResizing(false);
    caption->Refresh();
    // A caption of several lines pushes the next row down: one 40 pixels high puts it 44 lower,
    // where a one-line row takes 22 + 4 = 26.
    int rowHeight = std::max(RowHeight, caption->height());
    for (const auto& [field, x] : {std::pair{row.pp, ppLeft}, std::pair{row.npp, nppLeft}}) {
      // A number of 0 leaves that column empty. Otherwise the pp and npp numbers of a row must
      // differ, since comparing with row.pp is what decides the column's name below.
      if (field == 0) continue;
      auto* box = new TTaxEdit(this);
      // A shown amount has room for the largest total (its length is set once: each setting
      // lays the box's text out again).
      const bool shown = row.flags & (prReadOnly | prDisplay);
      if (row.flags & prCode) {
        box->SetNumericType(ntNone);
        box->setMaxLength(shown ? 14 : 1);
        box->setGeometry(x, y, 30, RowHeight);
      } else {
        box->SetNumericType(ntCurrency);
        box->SetValidChars(row.flags & prMinus ? QStringLiteral("-,0..9") : QStringLiteral("0..9"));
        // A box that takes a sign gets one more place, so eight digits fit with or without it.
        box->setMaxLength(shown ? 14 : row.flags & prMinus ? 9 : 8);
        box->setGeometry(x, y, BoxWidth, RowHeight);
      }
      // A computed box is not bound, so its number only names it and finds it again through Box.
      // It is filed in the same map as the fields, so it must not repeat a number used by another
      // row of the screen: the later box would replace the earlier one there.
      if (row.flags & prDisplay) {
        box->setObjectName(
            QStringLiteral("%1Total%2").arg(field == row.pp ? QLatin1String("PP") : QLatin1String("NPP")).arg(field));
      } else {
        box->setObjectName(QStringLiteral("Field%1").arg(field));
        BindField(box, field);
      }
      if (shown) SetEditEnabled(box, false, true);
      // A screen reader hears the row's caption and the column's heading ("Gross payments ..., PP").
      NameAfter(box, SpokenWords(caption) + (field == row.pp ? QStringLiteral(", PP") : QStringLiteral(", NPP")));
      SetNameContext(box, SpokenWords(caption));
      // Connected after BindField, so text set during binding does not reach AmountsChanged. From
      // here on changes made by the program count as well as typing, which is why ShowValue blocks
      // signals.
      connect(box, &QLineEdit::textChanged, this, [this] { AmountsChanged(); });
      FBoxes[field] = box;
      box->show();
    }
    caption->show();
    y += rowHeight + 4;
  }
  // The screen only ever grows here, and its width stays.
  resize(width(), std::max(height(), y + Margin));
}

// The button stands 6 pixels right of the box of `field`, so the field passed decides which column
// it follows. That box must already exist, because its position and name context are read here.
QPushButton* TBusinessScreen::AddRowButton(int field, bool npp, const char* name, const char* text, const char* hint,
                                           std::function<void()> onClick) {
  Q_UNUSED(npp)
  TTaxEdit* box = Box(field);
  auto* button = new QPushButton(QString::fromLatin1(VisionImpairedMode ? hint : text), this);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(QString::fromLatin1(hint));
  // Beside the boxes of its row: the row's caption tells it from another row's button.
  SetNameContext(button, NameContext(box));
  // The full hint needs a measured width; the short caption has a fixed 44.
  const int width = VisionImpairedMode ? button->sizeHint().width() : 44;
  button->setGeometry(box->geometry().right() + 1 + 6, box->y(), width, RowHeight);
  GrowToWords(button);
  connect(button, &QPushButton::clicked, this, [onClick] { onClick(); });
  button->show();
  return button;
}

void TBusinessScreen::AddDepreciationButtons(int field, const char* ppName, const char* nppName,
                                             std::function<void()> onPP, std::function<void()> onNPP) {
  // Both buttons are first placed at the same spot, then the second is moved past the first using
  // its final width. Beside an NPP box at 374 that is 100 wide, the first stands at 480; if it
  // stays 44 wide, the second stands at 530.
  QPushButton* pp = AddRowButton(field, true, ppName, "PP", "PP depreciation summary", std::move(onPP));
  AddRowButton(field, true, nppName, "NPP", "NPP depreciation summary", std::move(onNPP))
      ->move(pp->geometry().right() + 1 + 6, pp->y());
}

void TBusinessScreen::AddProjectPoolButtons(int field, const char* ppName, const char* nppName,
                                            std::function<void()> onPP, std::function<void()> onNPP) {
  QPushButton* pp = AddRowButton(field, true, ppName, "PP", "PP project pool", std::move(onPP));
  AddRowButton(field, true, nppName, "NPP", "NPP project pool", std::move(onNPP))
      ->move(pp->geometry().right() + 1 + 6, pp->y());
}

// The order matters: SetEditEnabled turns the box off, and a disabled Qt widget gets no key or
// mouse events, so it is enabled again and made read-only instead. Qt's own context menu is
// switched off because the right click opens the worksheet. Guarding the same box again replaces
// its message and action.
void TBusinessScreen::GuardWorksheetBox(TTaxEdit* box, const QString& message, std::function<void()> open) {
  SetEditEnabled(box, false, true);
  box->setEnabled(true);  // it still answers keys and the right mouse button
  box->setReadOnly(true);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->installEventFilter(this);
  FGuards[box] = TGuard{message, std::move(open)};
}

void TBusinessScreen::TakeMinusAnywhere(TTaxEdit* box) {
  box->installEventFilter(this);
  FMinusBoxes.push_back(box);
}

// Minus boxes are handled first, then guarded boxes, and whatever is not consumed goes on to the
// kit. Returning true keeps the event from the box.
bool TBusinessScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      std::find(FMinusBoxes.begin(), FMinusBoxes.end(), watched) != FMinusBoxes.end()) {
    auto* box = static_cast<TTaxEdit*>(watched);
    // At the start of the box, or over a selection, the sign is left to the box's normal editing.
    if (static_cast<QKeyEvent*>(event)->text() == QLatin1String("-") && box->cursorPosition() > 0 &&
        !box->hasSelectedText()) {
      const QString before = box->text();
      // This emits textChanged, so AmountsChanged runs while the box holds a lone "-", which
      // BoxValue reads as 0.
      box->setText(QStringLiteral("-"));
      box->setCursorPosition(1);
      // What stood before the sign goes, and the box says so.
      ShowEntryNote(box, QStringLiteral("A minus sign goes before the amount: the amount starts again after it "
                                        "(\"%1\" is not kept).")
                             .arg(before));
      return true;
    }
  }
  const auto it = FGuards.find(watched);
  if (it != FGuards.end()) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Only printable characters bring up the message. Tab, the arrows and Ctrl+C carry no
      // printable text, so moving through the box and copying from it still work.
      if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
        const TGuard guard = it->second;
        ShowInformation(guard.message);
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      // Runs from a copy, because opening a worksheet may lead away from this screen and take the
      // map entry with it. For the same reason no member is used after the call.
      const std::function<void()> open = it->second.open;
      open();
      return true;
    }
  }
  return TKitScreen::eventFilter(watched, event);
}

// Commas are removed before conversion, so "1,250" reads as 1250. A missing box, a blank or a lone
// "-" gives 0. Cents, if present, are kept: rounding happens only in ShowValue.
double TBusinessScreen::BoxValue(int field) const {
  TTaxEdit* box = Box(field);
  if (!box) return 0;
  QString text = box->text();
  text.remove(QLatin1Char(','));
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

// With signals blocked, AmountsChanged can write totals without setting itself off again. Nothing
// else connected to the box hears of the change either.
void TBusinessScreen::ShowValue(TTaxEdit* box, double value) const {
  const QSignalBlocker block(box);
  box->setText(QString::number(static_cast<qint64>(RoundEven(value))));
}

// ---- worksheet chains ----------------------------------------------------------------------------

TWorksheetChainScreen::TWorksheetChainScreen(const TKitDeclaration& d, QWidget* owner, int kind, int number)
    : TBusinessScreen(d, owner), FKind(kind), FNumber(number) {
  // The worksheet is selected before the labels get their callback, so that tags in the label
  // texts are answered from this worksheet's fields. The loop ends at the first index without a
  // label.
  SelectWorksheet(FKind, FNumber);
  for (int i = 0; TTextLbl* label = TextLabel(i); ++i)
    label->TagEvents().onScreenTag = [](int id) { return GetFieldAsText(id); };
}

TWorksheetChainScreen::~TWorksheetChainScreen() { ZeroWorksheetWindow(); }

// A number below 1 means there is no worksheet to store. A number above the count is a new
// worksheet: with two stored, number 3 is kept only once some window field holds more than spaces.
// An existing worksheet is stored even when all its fields have been emptied.
void TWorksheetChainScreen::Commit() {
  if (FNumber < 1) return;
  if (FNumber > GetWorksheetCount(FKind)) {
    bool blank = true;
    for (int f : WorksheetWindowFields())
      if (!GetFieldAsText(f).trimmed().isEmpty()) blank = false;
    if (blank) return;  // a new worksheet with nothing in it is not kept
  }
  StoreWorksheet(FKind, FNumber);
  SelectWorksheet(FKind, FNumber);
}

// The change is stored before the move, because leaving destroys the screen and its destructor
// empties the window.
void TWorksheetChainScreen::Answer(const std::function<void()>& change, int screen) {
  change();
  Commit();
  SetPositionToScreen(screen);
}

// ---- tables and lists ----------------------------------------------------------------------------

namespace {
// Follows the same rules as BoxValue, so boxes and table cells convert alike.
double CellTextValue(QString text) {
  text.remove(QLatin1Char(','));
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}
}  // namespace

double CellValue(const TXGrid* grid, int col, int row) { return CellTextValue(grid->Cells(col, row)); }

double CellValue(const TTableRow& row, int col) { return CellTextValue(row.Text(col)); }

// Differs from a value of 0: a cell holding "0" or unreadable text counts 0 in CellValue but is
// not blank.
bool CellBlank(const TXGrid* grid, int col, int row) { return grid->Cells(col, row).trimmed().isEmpty(); }

// Makes no comparison itself; the caller finds the row that breaks the limit and returns this
// result.
bool RefuseWithheldOverHalf(TKitScreen& screen) {
  return screen.Refuse(QStringLiteral("The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of "
                                      "income shown.\r\nCheck your payment summary to ensure that you have entered the "
                                      "correct amounts,\r\nor check the amounts with the payer."),
                       screen.Table(), mtWarning);
}

QStringList IndustryDescriptions() {
  LoadIndustryCodes();
  QStringList out;
  for (const TIndustryCode& c : IndustryCodes()) out << c.description;
  return out;
}

// The description must match exactly, including case, and the first match wins if two codes share
// one.
int IndustryCodeOf(const QString& description) {
  LoadIndustryCodes();
  for (const TIndustryCode& c : IndustryCodes())
    if (c.description == description) return c.code;
  return 0;
}

// The text form is padded with zeros: code 1110 is stored as "01110". A description that is not
// found stores 0 and "00000", so an earlier code does not linger.
void StoreIndustryCode(const QString& description) {
  const int code = IndustryCodeOf(description);
  SetFieldType(984, dtNumeric);
  SetFieldVal(984, code);
  ResetField(2128, dtString);
  SetFieldStr(2128, QString::asprintf("%5.5d", code));
}
