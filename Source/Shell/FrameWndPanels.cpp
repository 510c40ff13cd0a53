// The interview frame's left panel, title colour, menu state, table keys, links and the tab
// order of vision-impaired mode.

#include "CheckEntryFocus.h"
#include "FieldStore.h"
#include "FrameKeyboard.h"
#include "FrameWnd.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "SmallControls.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace {
// Title colours, given as the BGR values the forms use.
constexpr uint32_t Green = 0x27B35A, Blue = 0x2586D4, Olive = 0x469D23, Purple = 0x4F0081, Steel = 0xAE683C,
                   Teal = 0x319AAC, Navy = 0x9B7024, Brown = 0x7B440F, Violet = 0xD6605A;
constexpr int Unchanged = -1;

QColor FromBGR(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

bool In(int s, std::initializer_list<int> values) { return std::find(values.begin(), values.end(), s) != values.end(); }
int ThreeWhen(bool condition) { return condition ? 3 : 0; }

uint32_t ColourOf(TTitleColour title) {
  switch (title) {
    case TTitleColour::Green: return Green;
    case TTitleColour::Blue: return Blue;
    case TTitleColour::Olive: return Olive;
    case TTitleColour::Purple: return Purple;
    case TTitleColour::Steel: return Steel;
    case TTitleColour::Teal: return Teal;
    case TTitleColour::Navy: return Navy;
    case TTitleColour::Brown: return Brown;
    case TTitleColour::Violet: return Violet;
  }
  return Blue;
}

// The left panel's mode for a screen's panel entry of the screen table (Unchanged: as it is).
int PanelModeOf(TScreenPanel panel) {
  switch (panel) {
    case TScreenPanel::Keep: return Unchanged;
    case TScreenPanel::Hidden: return 0;
    case TScreenPanel::Picture: return 1;
    case TScreenPanel::Navigator: return 3;
    case TScreenPanel::Hidden2: return 2;
    case TScreenPanel::Hidden9: return 9;
    case TScreenPanel::AfterSummary: return ThreeWhen(FieldChecked(2349));
    case TScreenPanel::AddressCheck: return FieldChecked(1333) ? 0 : ThreeWhen(FieldChecked(2349));
    case TScreenPanel::HideShown: return FieldChecked(2235) ? 0 : Unchanged;
    case TScreenPanel::Chosen:
      if (FieldChecked(2296)) {
        SetFieldUnchecked(2296);
        return 3;
      }
      return FieldChecked(2235) ? 0 : Unchanged;
    case TScreenPanel::HiddenChosen:
      if (FieldChecked(2296)) SetFieldUnchecked(2296);
      return 0;
  }
  return Unchanged;
}

bool AdditionalInfoScreen(int n) {
  static constexpr int screens[] = {225,  229,  327,  328,  329,  330,  702,  1003, 2307, 2318,
                                    2403, 2606, 5102, 5503, 5523, 5537, 5539, 6222, 6248, 6250,
                                    7403, 7505, 7701, 7702, 7703, 8222, 8223, 8224, 8225};
  return std::find(std::begin(screens), std::end(screens), n) != std::end(screens);
}
}  // namespace

void TFrameWnd::SetLeftPanelMode(int mode) {
  LeftPanelMode = mode;
  QWidget* nav = FNavigator ? FNavigator->Widget() : nullptr;
  if (mode == 1) {
    ImagePanel->show();
    ImagePanel->raise();
    if (nav) nav->hide();
    NavBtnPanel->hide();
    PreFillBtn->hide();
    SummaryBtn->hide();
    AlertsBtn->hide();
    SetFieldUnchecked(2456);
    SetFieldUnchecked(2235);
  } else if (mode == 3) {
    ImagePanel->hide();
    if (nav) {
      nav->show();
      SetFieldChecked(2235);
    }
    NavBtnPanel->show();
    PreFillBtn->show();
    SummaryBtn->show();
    AlertsBtn->show();
    SetFieldChecked(2456);
  } else {
    ImagePanel->hide();
    if (nav) nav->hide();
    NavBtnPanel->hide();
    PreFillBtn->hide();
    SummaryBtn->hide();
    AlertsBtn->hide();
    SetFieldUnchecked(2235);
    SetFieldUnchecked(2456);
  }
}

void TFrameWnd::UpdatePanelsForPage() {
  // Capital-gains mode keeps the panel as it is under a blue title; elsewhere the screen table
  // says how each screen looks.
  const TScreenLook look = CGTMode ? TScreenLook{} : ScreenLookOf(ScreenNumber(CurrentPage, CurrentSubScreen));
  if (const int mode = PanelModeOf(look.panel); mode != Unchanged) SetLeftPanelMode(mode);
  QPalette p = TitleLabel->palette();
  p.setColor(QPalette::Window, FromBGR(ColourOf(look.title)));
  p.setColor(QPalette::WindowText, Qt::white);
  TitleLabel->setPalette(p);
}

void TFrameWnd::UpdateMenuState() {
  const int n = CurrentScreenNo;
  const bool navigatorVisible = FNavigator && FNavigator->Widget() && !FNavigator->Widget()->isHidden();
  TFrameMenuState m;
  m.menuRulesEnabled = CGTMode ? navigatorVisible : FieldChecked(2456);
  m.menuModule = CGTMode ? QStringLiteral("CGT") : QString();
  m.cgtGroup = navigatorVisible;
  m.taxReturnView =
      FieldChecked(2456) && !In(n, {3112, 3122, 3132, 3142, 3152, 3162, 3172}) && !(n >= 7802 && n <= 7820) && !CGTMode;
  m.checkForUpdates = n == 51;
  m.exit = !((CGTMode && !navigatorVisible) || ScreenBlocksExit(n));
  if (n == 8219) m.exit = !FieldChecked(2710);
  m.additionalInfo = AdditionalInfoScreen(n);
  const bool fileOk = ScreenAllowsNavigation(n) && ActionPanel->isHidden();
  m.fileCommands = fileOk;
  m.newOpen = fileOk && !CGTMode;
  m.recentFiles = fileOk && !CGTMode;
  m.helpForCurrentScreen = !BtnIntHelp->isHidden();
  FMenuState = m;
  if (FHost.applyMenuState) FHost.applyMenuState(m);
}

void FocusPastTable(QWidget* table, bool forward) {
  QWidget* w = forward ? table->nextInFocusChain() : table->previousInFocusChain();
  for (int guard = 0; w && w != table && guard < 1000; ++guard) {
    if (!table->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
  }
}

void TFrameWnd::GridKeyDown(TXGrid* grid, int& key, Qt::KeyboardModifiers shift) {
  if (FSavedGridKeyDown) FSavedGridKeyDown(grid, key, shift);
  const bool shifted = shift & Qt::ShiftModifier;
  if (key == Qt::Key_F6) {
    FocusPastTable(grid, !shifted);
  } else if (key == Qt::Key_F8 && !shifted && VisionImpairedMode) {
    const int col = grid->Col();
    QString heading = grid->Cells(col, 0).trimmed();
    if (heading.isEmpty() && grid->horizontalHeaderItem(col))
      heading = grid->horizontalHeaderItem(col)->text().trimmed();
    TTableColumnDescriptionForm::Execute(heading, FCurrentScreen ? FCurrentScreen->GetAttentionText() : QString());
    key = 0;
  }
}

void TFrameWnd::LinkClick(TTextLbl*, int jumpId, const QString& linkUrl) {
  if (!linkUrl.isEmpty()) {
    // Only web and mail links are opened.
    const QString scheme = QUrl(linkUrl).scheme().toLower();
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) && FrameServices().openUrl)
      FrameServices().openUrl(linkUrl);
    return;
  }
  if (FrameServices().showHelpTopic) FrameServices().showHelpTopic(QString::number(jumpId), CGTMode ? 3 : 1);
}

void TFrameWnd::ShowHyperlinks() {
  if (!FCurrentScreen) return;
  int jumpId = 0;
  QString url;
  if (THyperlinksForm::Execute(FCurrentScreen, jumpId, url)) LinkClick(nullptr, jumpId, url);
}

void TFrameWnd::SetTextLabelMode(QWidget* control, int mode) {
  for (TTextLbl* l : control->findChildren<TTextLbl*>()) {
    l->SetMode(mode == 1 ? tlmVisionImpaired : tlmStandard);
    if (mode == 1 && qobject_cast<TReviewLabel*>(l)) l->setFocusPolicy(Qt::TabFocus);
  }
}

namespace {
// A box's caption: a caption the screen kit laid out for a row, or a text named after a box beside
// it, "<box>Lbl".
bool IsCaption(const TTextLbl* l) {
  if (l->property("boxCaption").toBool()) return true;
  const QString name = l->objectName();
  if (name.size() <= 3 || !name.endsWith(QLatin1String("Lbl")) || !l->parentWidget()) return false;
  return l->parentWidget()->findChild<QWidget*>(name.chopped(3), Qt::FindDirectChildrenOnly) != nullptr;
}
}  // namespace

void TFrameWnd::SetTextLabelTabStop(QWidget* control, bool value) {
  // A label without a word to read is no stop, nor is a box's caption.
  for (TTextLbl* l : control->findChildren<TTextLbl*>()) {
    const bool blank = l->Text().join(QString()).trimmed().isEmpty();
    l->setFocusPolicy(value && !blank && !IsCaption(l) ? Qt::TabFocus : Qt::NoFocus);
  }
}

void TFrameWnd::SortTabOrderByPosition(QWidget* form) {
  QList<QWidget*> controls;
  for (QObject* o : form->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && w->focusPolicy() != Qt::NoFocus) controls << w;
  std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
    if (std::abs(a->y() - b->y()) < 12) return a->x() < b->x();
    return a->y() < b->y();
  });
  for (int i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

THeldTableEntry::THeldTableEntry(QWidget* screen) {
  if (!screen) return;
  for (TXGrid* grid : screen->findChildren<TXGrid*>()) {
    FGrids << grid;
    FWas << grid->SuppressEnter;
    grid->SuppressEnter = true;
  }
}

THeldTableEntry::~THeldTableEntry() { Release(); }

void THeldTableEntry::Release() {
  for (qsizetype i = 0; i < FGrids.size(); ++i)
    if (FGrids[i]) FGrids[i]->SuppressEnter = FWas[i];
  FGrids.clear();
  FWas.clear();
}

QString TableKeysHint() {
  return QStringLiteral("Tab moves between the table's cells; F6 leaves the table, Shift+F6 leaves it backwards.");
}

void ShowTableKeysHint(TFrameWnd& frame, QWidget* now) {
  // No focus at all (the window going, or another window active): the line stays as it is.
  if (!now) return;
  const bool shown = frame.property("tableKeysHint").toBool();
  TChildForm* screen = frame.ScreenShown() ? frame.CurrentScreen() : nullptr;
  bool inTable = false;
  if (screen && now && screen->isAncestorOf(now))
    for (QWidget* w = now; w && !inTable && w != screen; w = w->parentWidget())
      inTable = qobject_cast<TXGrid*>(w) != nullptr;
  // A menu opened from the table leaves what the line says as it is.
  if (!inTable && now && (qobject_cast<QMenuBar*>(now) || now->inherits("QMenu"))) return;
  if (inTable == shown) return;
  frame.setProperty("tableKeysHint", inTable);
  auto* panel = frame.window()->findChild<QLabel*>(QStringLiteral("StatusPanel1"));
  if (!panel) return;
  if (inTable)
    panel->setText(TableKeysHint());
  else if (panel->text() == TableKeysHint())  // a text shown since for something else stays
    panel->clear();
}

namespace {
bool IsTabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }
}  // namespace

void ChainFrameTabOrder(TFrameWnd& frame) {
  QWidget* top = frame.window();
  TChildForm* shown = frame.CurrentScreen();
  QList<QWidget*> screen, buttons, rest;
  // The stops in the window's present order; a stop inside another (a table's cell editor) stays
  // right after it.
  int guard = 0;
  for (QWidget* w = top->nextInFocusChain(); w && w != top && guard < 100000; w = w->nextInFocusChain(), ++guard) {
    if (!frame.isAncestorOf(w) || !IsTabStop(w)) continue;
    if (shown && shown->isAncestorOf(w))
      screen << w;
    else if (frame.BtnPanel->isAncestorOf(w))
      buttons << w;
    else
      rest << w;
  }
  std::stable_sort(buttons.begin(), buttons.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
  // A stop inside another (a table's cell editor) goes right after it, wherever the screen's own
  // order put it: otherwise Tab from the stop that stands between them (a note below the table that
  // F6 led to) goes back into the table.
  // Each stop goes with the outermost stop it stands in (its parents up to its window), found by
  // walking its parents once.
  const QSet<const QWidget*> stops(screen.begin(), screen.end());
  QHash<const QWidget*, QList<QWidget*>> inside;
  QList<QWidget*> outermost;
  for (QWidget* w : screen) {
    const QWidget* outer = nullptr;
    for (const QWidget* p = w->isWindow() ? nullptr : w->parentWidget(); p;
         p = p->isWindow() ? nullptr : p->parentWidget())
      if (stops.contains(p)) outer = p;
    if (outer)
      inside[outer] << w;
    else
      outermost << w;
  }
  QList<QWidget*> nested;
  for (QWidget* w : outermost) nested << w << inside.value(w);
  const QList<QWidget*> order = nested + buttons + rest;
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

namespace {
int& FieldFocusRequest() {
  static int field = 0;
  return field;
}
}  // namespace

void RequestFocusForField(int field) { FieldFocusRequest() = field; }

int TakeFieldFocusRequest() { return std::exchange(FieldFocusRequest(), 0); }

void FocusEntryField(QWidget* screen) {
  const int field = TakeFieldFocusRequest();
  if (field <= 0) return;
  // The control bound to the field that the user can reach there.
  QWidget* box = nullptr;
  for (QWidget* w : screen->findChildren<QWidget*>())
    if (FieldTag(w) == field && IsTabStop(w) && w->isEnabled() && w->isVisibleTo(screen)) {
      box = w;
      break;
    }
  if (!box) return;
  box->setFocus(Qt::OtherFocusReason);
  if (auto* area =
          screen->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName), Qt::FindDirectChildrenOnly))
    area->ensureWidgetVisible(box);
}

bool FollowLabelLinks(TFrameWnd& frame, TTextLbl* label, const QKeyEvent* key) {
  if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
    return false;
  const int jumps = label->GetJumpCount(), links = label->GetLinkCount();
  if (jumps + links == 0) return false;
  if (jumps + links == 1) {
    if (jumps == 1)
      frame.LinkClick(label, label->GetJump(0).id, QString());
    else
      frame.LinkClick(label, -1, label->GetLink(0).link);
    return true;
  }
  int jumpId = 0;
  QString url;
  if (THyperlinksForm::Execute(label, jumpId, url)) frame.LinkClick(label, jumpId, url);
  return true;
}
