// The interview frame's left panel, title colour, menu state, table keys, links and the tab
// order of vision-impaired mode.

#include "CheckEntryFocus.h"
#include "FieldCaptions.h"
#include "FieldStore.h"
#include "FrameKeyboard.h"
#include "FrameWnd.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ScreenControls.h"
#include "SmallControls.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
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

struct TPageLook {
  int mode = Unchanged;
  uint32_t colour = Blue;
};

TPageLook PageLook(int page, int s) {
  const int n = ScreenNumber(page, s);
  switch (page) {
    case 0: return {s == 1 || s == 2 ? 2 : (s == 3 || s == 4 ? 1 : 0), Green};
    case 1: return {ThreeWhen(s != 1 && s != 2), Green};
    case 2:
      if (s == 3) return {FieldChecked(1333) ? 0 : ThreeWhen(FieldChecked(2349)), Green};
      if ((s >= 6 && s <= 16) || In(s, {25, 27, 29})) return {0, Green};
      return {ThreeWhen(FieldChecked(2349)), Green};
    case 15: return {ThreeWhen(s == 2 || s == 6), Blue};
    case 16:
    case 18: return {ThreeWhen(s == 1), Blue};
    case 21: return {Unchanged, Blue};
    case 28: return {ThreeWhen(s == 1), Steel};
    case 29:
    case 30: return {ThreeWhen(s == 1), Blue};
    case 31: return {ThreeWhen(In(s, {1, 11, 21, 31, 41, 51, 61, 71, 99})), Violet};
    case 32: return {ThreeWhen(s == 1), Blue};
    case 36: return {ThreeWhen(s == 1), Olive};
    case 51: return {ThreeWhen(s == 1), Purple};
    case 53: return {ThreeWhen(s == 1 || s == 2), Steel};
    case 59: return {ThreeWhen(s == 1), Olive};
    case 61: return {ThreeWhen(s == 1 || s == 7), Steel};
    case 65: return {ThreeWhen(In(s, {1, 10, 51})), Steel};
    case 68:
    case 69: return {ThreeWhen(s == 1), Navy};
    case 70: return {ThreeWhen(s == 1 || s == 3), Navy};
    case 71:
    case 72: return {ThreeWhen(s == 1 || s == 51), Navy};
    case 73: return {ThreeWhen(In(s, {1, 3, 4})), s >= 1 && s <= 3 ? Navy : Teal};
    case 74:
    case 75:
    case 76: return {ThreeWhen(s == 1), Teal};
    case 77: return {ThreeWhen(s == 1 || s == 3), Brown};
    case 78: return {In(s, {0, 2, 99}) ? 0 : (s == 1 || s == 21 ? 3 : 9), Navy};
    case 79: return {ThreeWhen(s == 1), s >= 1 && s <= 7 ? Brown : Steel};
    case 80: return {ThreeWhen(s == 1 || s == 2), Green};
    case 81: return {3, Green};
    case 82: return {ThreeWhen(s >= 1 && s <= 4), Green};
    default: break;
  }
  if (page == 35 || (page >= 37 && page <= 50) || page == 52) return {ThreeWhen(s == 1 || s == 11), Olive};
  if ((page >= 54 && page <= 58) || page == 60)
    return {ThreeWhen(In(s, {1, 32, 33}) || (page == 57 && (s == 6 || s == 8))), Steel};
  if ((page >= 62 && page <= 64) || page == 66 || page == 67)
    return {ThreeWhen(s == 1 || (page == 64 && s == 7)), Steel};
  const bool listed = (page >= 3 && page <= 14) || page == 17 || page == 19 || page == 20 || (page >= 22 && page <= 27);
  if (!listed) return {Unchanged, Blue};
  TPageLook look;
  if (s == 0) {
    look.mode = page == 22 ? 0 : Unchanged;
  } else if (s == 1) {
    look.mode = 3;
  } else if (s >= 10 && s <= 30) {
    if (page == 3) {
      if (FieldChecked(2235)) look.mode = 0;
      if ((n == 310 || n == 324) && FieldChecked(2296)) {
        look.mode = 3;
        SetFieldUnchecked(2296);
      }
    } else {
      look.mode = 0;
    }
  } else if (s == 50) {
    look.mode = page == 17 ? 0 : 3;
  } else if (s == 60) {
    look.mode = 0;
  } else if (s == 90 || s == 91) {
    look.mode = page == 3 ? 0 : Unchanged;
  } else if (s == 95) {
    look.mode = Unchanged;
  } else {
    look.mode = 0;
  }
  const bool greenScreen = page == 3 && ((s >= 10 && s <= 30) || In(s, {50, 51, 60}) || (s >= 90 && s <= 95));
  look.colour = greenScreen ? Green : Blue;
  if (greenScreen && n == 324) look.mode = 0;
  return look;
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
  const TPageLook look = CGTMode ? TPageLook{Unchanged, Blue} : PageLook(CurrentPage, CurrentSubScreen);
  if (look.mode != Unchanged) SetLeftPanelMode(look.mode);
  QPalette p = TitleLabel->palette();
  p.setColor(QPalette::Window, FromBGR(look.colour));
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

void TFrameWnd::GridKeyDown(TXGrid* grid, int& key, Qt::KeyboardModifiers shift) {
  if (FSavedGridKeyDown) FSavedGridKeyDown(grid, key, shift);
  const bool shifted = shift & Qt::ShiftModifier;
  if (key == Qt::Key_F6) {
    // Leaves the table for the next (or previous) control of the tab order.
    QWidget* w = shifted ? grid->previousInFocusChain() : grid->nextInFocusChain();
    for (int guard = 0; w && w != grid && guard < 1000; ++guard) {
      if (!grid->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
        w->setFocus(shifted ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        break;
      }
      w = shifted ? w->previousInFocusChain() : w->nextInFocusChain();
    }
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

void TFrameWnd::SetTextLabelTabStop(QWidget* control, bool value) {
  // A label without a word to read is no stop.
  for (TTextLbl* l : control->findChildren<TTextLbl*>()) {
    const bool blank = l->Text().join(QString()).trimmed().isEmpty();
    l->setFocusPolicy(value && !blank ? Qt::TabFocus : Qt::NoFocus);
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
  const QList<QWidget*> order = screen + buttons + rest;
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

namespace {
QString& EntryFocusRequest() {
  static QString text;
  return text;
}
}  // namespace

void RequestFocusForEntry(const QString& entryText) { EntryFocusRequest() = entryText; }

QString TakeEntryFocusRequest() { return std::exchange(EntryFocusRequest(), QString()); }

void FocusEntryField(QWidget* screen) {
  const QString entry = TakeEntryFocusRequest().simplified().toLower();
  if (entry.isEmpty()) return;
  const std::shared_ptr<const TScreenCaptions> captions = ScreenCaptions();
  if (!captions) return;
  // The control whose field's caption the entry names; the longest caption named wins.
  QWidget* best = nullptr;
  qsizetype bestLength = 0;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    const int field = FieldTag(w);
    if (field <= 0 || !IsTabStop(w) || !w->isEnabled() || !w->isVisibleTo(screen)) continue;
    const QString caption = ScreenFieldCaption(*captions, field, WorksheetKind).simplified().toLower();
    if (caption.size() < 3 || caption.size() <= bestLength || !entry.contains(caption)) continue;
    best = w;
    bestLength = caption.size();
  }
  if (!best) return;
  best->setFocus(Qt::OtherFocusReason);
  if (auto* area =
          screen->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName), Qt::FindDirectChildrenOnly))
    area->ensureWidgetVisible(best);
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
