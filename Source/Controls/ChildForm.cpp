/*
 * Holds what the interview screens share: filling variables into their texts, fitting labels and
 * tables to the width, a review panel along the foot, message boxes, and access to the frame that
 * moves between screens. Loaded runs once and sets FLoaded; from then on each resize lays the
 * screen out again, wrapping labels and moving what stands below them, and then places the review
 * panel. The panel and its labels are made on first need, and the two label-placing methods work
 * on each other's results. The frame is reached through one shared pointer, with a do-nothing
 * frame behind it until a real one is installed.
 */
#include "ChildForm.h"

#include "ProgramHooks.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>
#include <cstdlib>

namespace {
// Stands in while no frame is installed: registers nothing, moves nowhere.
class TNoFrame : public IInterviewFrame {
 public:
  void SetNextHook(std::function<void(QObject*)>) override {}
  void SetCheckValidHook(std::function<void()>) override {}
  void SetBackHook(std::function<void(QObject*)>) override {}
  void SetDeleteHook(std::function<void(QObject*)>) override {}
  void SetScreenValid(bool) override {}
};

// Not owned: nothing here deletes the frame, so whoever installs it must set null or another frame
// before it goes.
IInterviewFrame* installedFrame = nullptr;

IInterviewFrame* NoFrame() {
  static TNoFrame none;
  return &none;
}
}  // namespace

IInterviewFrame* InterviewFrame() { return installedFrame ? installedFrame : NoFrame(); }
void SetInterviewFrame(IInterviewFrame* frame) { installedFrame = frame; }
// The lambda reads the pointer when it is called, so it tells whether a frame is installed at that
// moment, not at start-up.
const TProgramHookRegistration kInterviewFrameSeam("SetInterviewFrame", [] { return installedFrame != nullptr; });
void PostShowCurrentScreen() { InterviewFrame()->PostShowCurrentScreen(); }
void JumpToScreen(int screenNumber) { InterviewFrame()->JumpToScreen(screenNumber); }

TChildForm::TChildForm(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_StyledBackground);
  setAutoFillBackground(true);
}

// Only connections with this screen as receiver are cut; those the controls have among themselves
// stay.
TChildForm::~TChildForm() {
  // The controls go after this, each telling of what it loses as it goes (a table its rows, a page
  // control its pages): none of it reaches the screen, whose derived part is gone already.
  for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

// metaObject is virtual, so this gives the derived screen's class name where that class has its
// own meta-object; called from this class's constructor it would give TChildForm.
QString TChildForm::GetScreenName() const { return QString::fromLatin1(metaObject()->className()); }

void TChildForm::Loaded() {
  if (FLoaded) return;
  FLoaded = true;
  // Most screens never show the review panel: it is made when a screen first needs it.
  if (TReviewManager::RequiresReview(GetScreenName())) ShowReviewPanel(true);

  for (QObject* o : findChildren<QObject*>()) {
    if (auto* label = qobject_cast<QLabel*>(o)) {
      label->setText(TVariableManager::ReplaceVariables(label->text()));
    } else if (auto* edit = qobject_cast<TCustomNumEdit*>(o)) {
      edit->setToolTip(TVariableManager::ReplaceVariables(edit->toolTip()));
    } else if (auto* grid = qobject_cast<TXGrid*>(o)) {
      LimitGridWidth(grid);
    } else if (auto* text = qobject_cast<TTextLbl*>(o)) {
      // Labels in the review panel are left out, as PlaceReviewPanel sets the width of its labels
      // itself.
      if (!InReviewPanel(text)) text->AnchorRight = text->AllowResizing();
    }
  }
}

// Caps a table at the width its columns need. Columns 100, 0 and 50 wide give 101 + 51 + 21 = 173:
// a column of no width adds nothing, not even its one pixel.
void TChildForm::LimitGridWidth(TXGrid* grid) {
  if (!grid->AllowResizing) return;
  int sum = 0;
  for (int c = 0; c < grid->ColCount(); ++c)
    if (grid->columnWidth(c) > 0) sum += grid->columnWidth(c) + 1;
  grid->setMaximumWidth(sum + 21);
}

// A hidden placeholder that keeps a place in the tab order for a control made later, with one
// child for each further part. It ends in ReplaceStandIn, which deletes it.
QWidget* TChildForm::MakeStandIn(QWidget* parent, int parts) {
  auto* standIn = new QWidget(parent);
  standIn->setFocusPolicy(Qt::StrongFocus);
  for (int i = 0; i < parts; ++i) (new QWidget(standIn))->setFocusPolicy(Qt::StrongFocus);
  standIn->hide();
  return standIn;
}

void TChildForm::ReplaceStandIn(QWidget* standIn, QWidget* control) {
  // The places, in the order of the focus chain (the stand-in's own first).
  QList<QWidget*> places{standIn};
  // The focus chain is a ring, so the walk ends when it comes back to where it began.
  for (QWidget* w = standIn->nextInFocusChain(); w && w != standIn; w = w->nextInFocusChain())
    if (standIn->isAncestorOf(w)) places << w;
  QList<QWidget*> stops{control};
  for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain())
    if (control->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) stops << w;
  // Each stop right after its place; a part beyond the places follows the stop before it.
  for (qsizetype i = 0; i < stops.size(); ++i)
    QWidget::setTabOrder(i < places.size() ? places[i] : stops[i - 1], stops[i]);
  delete standIn;
  // Before Loaded has run there is no need for this, as Loaded limits each table it finds.
  if (auto* grid = qobject_cast<TXGrid*>(control); grid && FLoaded) LimitGridWidth(grid);
  Frame().AdoptControls(control);
}

// The panel itself counts as inside it; while there is no panel the answer is false.
bool TChildForm::InReviewPanel(const QWidget* w) const {
  for (; w && w != this; w = w->parentWidget())
    if (w == FReviewPanel) return true;
  return false;
}

QList<TTextLbl*> TChildForm::ScreenLabels() const {
  QList<TTextLbl*> out;
  for (TTextLbl* l : findChildren<TTextLbl*>())
    if (!InReviewPanel(l)) out << l;
  return out;
}

// Does nothing when the panel exists. The standard label must be made before PlaceReviewPanel is
// called, which works out the panel's height from it.
void TChildForm::MakeReviewPanel() {
  if (FReviewPanel) return;
  FReviewPanel = new QWidget(this);
  FReviewPanel->setObjectName(QString::fromLatin1(ReviewPanelName));
  FReviewPanel->setAutoFillBackground(true);
  QPalette p = FReviewPanel->palette();
  p.setColor(QPalette::Window, Qt::white);
  FReviewPanel->setPalette(p);
  FReviewPanel->hide();
  FStandardLabel = new TReviewLabel(FReviewPanel);
  FStandardLabel->setObjectName(QStringLiteral("StandardReviewLabel"));
  FStandardLabel->setGeometry(PanelPadding, PanelPadding, std::max(1, width() - 2 * PanelPadding), 20);
  FStandardLabel->Refresh();
  PlaceReviewPanel();
  // Made after the screen was shown, it gets from the frame what the screen's controls got.
  Frame().AdoptControls(FReviewPanel);
}

TReviewLabel* TChildForm::GetReviewLabel() {
  if (!FReviewLabel) {
    MakeReviewPanel();
    FReviewLabel = new TReviewLabel(FReviewPanel);
    FReviewLabel->setObjectName(QStringLiteral("ScreenReviewLabel"));
    FReviewLabel->setGeometry(PanelPadding, PanelPadding, std::max(1, FReviewPanel->width() - 2 * PanelPadding), 20);
    FReviewLabel->hide();
    // The label's own change of height must push the standard label down; eventFilter sees to
    // that.
    FReviewLabel->installEventFilter(this);
  }
  return FReviewLabel;
}

void TChildForm::ShowReviewLabel() {
  TReviewLabel* label = GetReviewLabel();
  // Shown before anything is placed, because PlaceReviewLabels leaves room only for a label that
  // is not hidden.
  label->show();
  label->move(label->x(), PanelBottomMargin);
  label->Refresh();
  PlaceReviewLabels();
  ShowReviewPanel(true);
}

void TChildForm::PlaceReviewLabels() {
  if (!FReviewPanel || !FStandardLabel) return;
  int height;
  // Asked relative to the panel, so the answer holds even while the panel itself is hidden.
  if (FReviewLabel && FReviewLabel->isVisibleTo(FReviewPanel)) {
    FStandardLabel->move(FStandardLabel->x(), FReviewLabel->y() + FReviewLabel->height() + 8);
    height = FStandardLabel->y() + FStandardLabel->height() + PanelBottomMargin;
  } else {
    height = FStandardLabel->y() + FStandardLabel->height() + PanelPadding;
  }
  FReviewPanel->resize(width(), height);
  PlaceReviewPanel();
}

void TChildForm::PlaceReviewPanel() {
  if (!FReviewPanel) return;
  const int inner = std::max(1, width() - 2 * PanelPadding);
  for (TReviewLabel* l : {FStandardLabel, FReviewLabel})
    if (l && l->width() != inner) {
      // On a shown review label this resize comes back here through eventFilter and
      // PlaceReviewLabels. The width test above ends the round, as the label has the inner width
      // by then.
      l->resize(inner, l->height());
      l->Refresh();
    }
  int h = FStandardLabel->y() + FStandardLabel->height() + PanelPadding;
  if (FReviewLabel && FReviewLabel->isVisibleTo(FReviewPanel))
    h = FStandardLabel->y() + FStandardLabel->height() + PanelBottomMargin;
  // The panel's lower edge stays on the screen's: with a height of 600 and h of 90 its top is at
  // 510.
  FReviewPanel->setGeometry(0, height() - h, width(), h);
}

// Hiding a panel that was never made does not make one.
void TChildForm::ShowReviewPanel(bool value) {
  if (!FReviewPanel && !value) return;
  MakeReviewPanel();
  FReviewPanel->setVisible(value);
}

bool TChildForm::IsReviewPanelVisible() const { return FReviewPanel && FReviewPanel->isVisibleTo(this); }

// Looks at direct children only and takes the first that matches; visibility is asked relative to
// the screen, so it works before the screen is shown.
QString TChildForm::GetAttentionText() const {
  for (QObject* o : children())
    if (auto* l = qobject_cast<TTextLbl*>(o); l && l->isVisibleTo(this) && l->Kind() == tlkAttention)
      return l->GetPlainText();
  return {};
}

// A set that is none of the known ones is shown with OK alone. mbYesNo with mbHelp gives Yes, No
// and Help with Yes as default; abort, retry and ignore give Retry as default.
int TChildForm::MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
  TMessageRequest r;
  r.text = msg;
  r.type = type;
  r.helpContext = helpCtx;
  // The answer buttons come from the set without Help; a set holding Help adds the Help button.
  const TMsgDlgButtons set = buttons & ~TMsgDlgButtons(mbHelp);
  if (set == mbYesNo || set == mbYesNoCancel || set == mbOKCancel || set == (mbRetry | mbCancel) ||
      set == (mbAbort | mbRetry | mbIgnore)) {
    r.buttons = set;
  } else {
    r.buttons = mbOK;
  }
  if (buttons & mbHelp) r.buttons |= mbHelp;
  r.defaultButton = (r.buttons & mbYes) ? mbYes : (r.buttons & mbOK) ? mbOK : (r.buttons & mbRetry) ? mbRetry : mbAbort;
  return ShowMessageRequest(r);
}

int TChildForm::ShowInformation(const QString& msg) { return MessageDlg(msg, mtInformation, mbOK); }

// The result is always false, so a check can show its message and fail in one return statement.
bool TChildForm::Refuse(const QString& message, QWidget* focus, TMsgDlgType kind) {
  MessageDlg(message, kind, mbOK);
  if (focus) focus->setFocus();
  return false;
}

bool TChildForm::Refuse(const QString& message, TXGrid* table, int col, int row, TMsgDlgType kind) {
  MessageDlg(message, kind, mbOK);
  if (table) {
    const bool suppress = table->SuppressEnter;
    table->SuppressEnter = true;
    table->setFocus();
    // The former value comes back, not plain false, so a caller that had already raised the flag
    // keeps it raised.
    table->SuppressEnter = suppress;
    table->MoveTo(col, row);
  }
  return false;
}

void TChildForm::RegisterNextHook(std::function<void(QObject*)> hook) { Frame().SetNextHook(std::move(hook)); }
void TChildForm::RegisterCheckValidHook(std::function<void()> hook) { Frame().SetCheckValidHook(std::move(hook)); }
void TChildForm::RegisterBackHook(std::function<void(QObject*)> hook) { Frame().SetBackHook(std::move(hook)); }
void TChildForm::RegisterDeleteHook(std::function<void(QObject*)> hook) { Frame().SetDeleteHook(std::move(hook)); }

// Stops a label from resizing when a named sibling that reaches past its right edge shares its
// height. For a label from 100 to 120, a control from 110 to 131 counts and one starting at 120
// does not. Resizing is only ever turned off here, never back on.
void TChildForm::OverlapTest(TTextLbl* label) {
  QWidget* parent = label->parentWidget();
  if (!parent) return;
  const int top = label->y(), bottom = label->y() + label->height(), right = label->x() + label->width();
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w == label || w->objectName().isEmpty() || qobject_cast<QLabel*>(w)) continue;
    if (w->objectName() == QLatin1String(ScrollBoxName) || w->objectName() == QLatin1String(ReviewPanelName)) continue;
    if (w->x() + w->width() <= right) continue;
    const int wt = w->y(), wb = w->y() + w->height();
    const bool edgeInside = (wt > top && wt < bottom) || (wb > top && wb < bottom);
    // A control from 90 to 130 has neither edge within a label from 100 to 120, so it needs this
    // second test.
    const bool covers = wt <= top && wb >= bottom;
    if (edgeInside || covers) label->SetAllowResizing(false);
  }
}

// Wraps a label and shifts what stands below it by the change in height. A label at 50 growing
// from 20 to 60 moves controls at 70 or lower down by 40; when it shrinks they move up.
void TChildForm::Rewrap(TTextLbl* label) {
  if (label->objectName().isEmpty()) return;
  label->SetCalculateHeight(true);
  // The height the controls below were placed for: the label may have grown already when
  // its text was set.
  const QVariant laidOut = label->property("laidOutHeight");
  const int oldHeight = laidOut.isValid() ? laidOut.toInt() : label->height();
  label->WrapText();
  label->Refresh();
  label->setProperty("laidOutHeight", label->height());
  const int d = label->height() - oldHeight;
  if (d == 0) return;
  const int oldBottom = label->y() + oldHeight;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w == label || InReviewPanel(w) || w == FReviewPanel) continue;
    if (qobject_cast<TXGridTotals*>(w)) continue;  // a footer follows its table
    QWidget* p = w->parentWidget();
    const bool inScrollBox = p && p->objectName() == QLatin1String(ScrollBoxName);
    // Only direct children of the screen or of a scroll box move; deeper ones go along with their
    // parents, and moving them too would shift them twice.
    if (!inScrollBox && p != this) continue;
    if (w->y() >= oldBottom) w->move(w->x(), w->y() + d);
  }
  // Done last, when the tables have their new places.
  for (TXGridTotals* totals : findChildren<TXGridTotals*>()) totals->Reposition();
}

void TChildForm::LayoutControls() {
  for (TTextLbl* label : ScreenLabels()) {
    // Must come first, since it may turn off the resizing that the next two lines ask about.
    OverlapTest(label);
    label->AnchorRight = label->AllowResizing();
    if (label->AllowResizing() && label->parentWidget()) Rewrap(label);
  }
  for (TXGrid* grid : findChildren<TXGrid*>())
    if (grid->AllowResizing && grid->parentWidget()) grid->resize(grid->parentWidget()->width() - 16, grid->height());
}

void TChildForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The first resize has no valid old size and counts as no change, so labels keep the width they
  // were designed with.
  const int dw = event->oldSize().isValid() ? event->size().width() - event->oldSize().width() : 0;
  if (dw != 0)
    for (TTextLbl* label : ScreenLabels())
      if (label->AnchorRight) label->resize(std::max(1, label->width() + dw), label->height());
  if (FLoaded) {
    // After the labels have their new widths, because wrapping depends on them.
    LayoutControls();
    PlaceReviewLabels();
  }
}

bool TChildForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FReviewLabel && event->type() == QEvent::Resize) PlaceReviewLabels();
  return QWidget::eventFilter(watched, event);
}

// For vision-impaired mode: makes the screen's texts tab stops and orders them with the controls
// by position, row by row. Only direct children take part, and labels without text are passed
// over.
void ReadTextsInTabOrder(TChildForm& screen) {
  if (!VisionImpairedMode) return;
  screen.SetAutoTabOrder(false);
  QList<QWidget*> stops;
  for (QObject* o : screen.children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isHidden()) continue;
    if (auto* text = qobject_cast<TTextLbl*>(w)) {
      if (text->GetPlainText().trimmed().isEmpty()) continue;
      // Set before the test below, which would otherwise leave out a text that takes no focus of
      // its own.
      text->setFocusPolicy(Qt::TabFocus);
    }
    if (w->focusPolicy() & Qt::TabFocus) stops << w;
  }
  // A caption stands a little lower than the box beside it: one row is what starts within a box's height.
  std::stable_sort(stops.begin(), stops.end(), [](const QWidget* a, const QWidget* b) {
    // A caption at x 10, y 103 and a box at x 120, y 100 differ by 3, so they are one row and the
    // caption is read first.
    if (std::abs(a->y() - b->y()) < 12) return a->x() < b->x();
    return a->y() < b->y();
  });
  for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}
