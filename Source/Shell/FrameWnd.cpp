#include "FrameWnd.h"

#include "Accessibility.h"
#include "AppMessages.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FrameKeyboard.h"
#include "JumpSetters.h"
#include "LodgedReturnLock.h"
#include "ModifiedMark.h"
#include "Navigation.h"
#include "PrefillDownload.h"
#include "ProgramHooks.h"
#include "ProgramIdentity.h"
#include "RedirectRules.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "ShownTablesKeeper.h"
#include "SilentCheck.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "VariableManager.h"
#include "VariableMarks.h"
#include "WordRoom.h"
#include "WorksheetList.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

TFrameWnd* FrameWnd = nullptr;

TFrameServices& FrameServices() {
  static TFrameServices services;
  return services;
}
// The pre-fill and rental services have no provider yet; the capital-gains factory and the asset
// register are the defaults of TFrameServices.
const TProgramHookRegistration kFrameServicesSeam("FrameServices", [] {
  const TFrameServices& s = FrameServices();
  return s.recalcDerivedFields && s.calcTaxEstimate && s.buildMaintenancePayerLists && s.runValidation &&
         s.runAdvisoryChecks && s.isEligibleForSCC && s.showHelpTopic && s.openUrl;
});

namespace {
// A screen is freed quiet, so that no code of it runs on its members while they are destroyed
// (its own destructor and its base's run after its members went; its controls go after both).
// While it is still whole: its tables and labels drop their handlers and stop following the
// focus, none of its objects sends a signal any more, and then the focus leaves it.
void FreeScreen(TChildForm* screen) {
  if (!screen) return;
  for (QObject* o : screen->findChildren<QObject*>()) {
    o->blockSignals(true);
    if (auto* grid = qobject_cast<TXGrid*>(o)) {
      QObject::disconnect(qApp, &QApplication::focusChanged, grid, nullptr);
      grid->OnEnterCell = nullptr;
      grid->OnExitCell = nullptr;
      grid->OnPicklistDropdown = nullptr;
      grid->OnElippsisclicked = nullptr;
      grid->OnRowDeleted = nullptr;
      grid->OnKeyDown = nullptr;
      grid->OnKeyUp = nullptr;
      grid->OnKeyPress = nullptr;
      grid->OnSetEditText = nullptr;
      grid->OnContextPopup = nullptr;
      grid->OnSaveRow = nullptr;
    } else if (auto* label = qobject_cast<TTextLbl*>(o)) {
      label->TagEvents() = {};
      label->OnJumpClick = nullptr;
      label->OnScreenClick = nullptr;
      label->OnDoubleClick = nullptr;
    }
  }
  if (QWidget* focus = QApplication::focusWidget(); focus && screen->isAncestorOf(focus)) focus->clearFocus();
  delete screen;
}

constexpr const char* IncrementProperty = "VertScrollIncrement";
constexpr int IncompleteIncrement = 99;
constexpr int CompleteIncrement = 8;

// Window updates of the frame are held back while a screen is replaced.
class TUpdateLock {
 public:
  explicit TUpdateLock(QWidget* w) : FWidget(w) { w->setUpdatesEnabled(false); }
  ~TUpdateLock() {
    FWidget->setUpdatesEnabled(true);
    // Giving the updates back marks every widget of the frame for painting, each on its own. A
    // screen's scroll box would then paint with its entries, and the entries again by themselves:
    // painted as one region of the window, each is painted once.
    if (FShown) {
      FShown->raise();
      FShown->lower();
    }
  }
  TUpdateLock(const TUpdateLock&) = delete;
  TUpdateLock& operator=(const TUpdateLock&) = delete;
  void PaintOnRelease(QWidget* screen) { FShown = screen; }

 private:
  QWidget* FWidget;
  QPointer<QWidget> FShown;
};

// The content of a screen's scroll box: at least as large as what it holds, so that the box scrolls
// both ways to every control however narrow or low the window. Texts that follow the screen's width
// (mark-up labels anchored to its right edge, tables stretched to the box) count at their least
// width: they wrap or scroll within it. The least size follows the controls as they move, grow, show and
// hide after the screen is shown (a text wrapped again, a table grown by a row).
class TScrollContent : public QWidget {
 public:
  TScrollContent() { setObjectName(QString::fromLatin1(TChildForm::ScrollBoxName)); }

  // What the content must show, from the controls it holds now.
  void Fit() {
    FFitPending = false;
    QRect used;
    int right = 0;
    for (QObject* o : children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isHidden()) continue;
      used |= w->geometry();
      const auto* label = qobject_cast<TTextLbl*>(w);
      const auto* grid = qobject_cast<TXGrid*>(w);
      // Those that follow the width are as narrow as they can be.
      const bool follows = (label && label->AnchorRight) || (grid && grid->AllowResizing);
      right = std::max(right, w->x() + (follows ? w->minimumWidth() : w->width()));
    }
    const QSize least(right > 0 ? right + 8 : 0, used.isValid() ? used.bottom() + 9 : 0);
    if (least != minimumSize()) setMinimumSize(least);
  }

 protected:
  // A table that follows the width follows the box's (a scroll bar that comes or goes narrows or
  // widens the box, not the screen).
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (event->size().width() == event->oldSize().width()) return;
    for (QObject* o : children())
      if (auto* grid = qobject_cast<TXGrid*>(o); grid && grid->AllowResizing)
        grid->resize(width() - 16, grid->height());
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ChildAdded)
      if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) w->installEventFilter(this);
    return QWidget::event(e);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        // Once for all the moves of one step.
        if (!FFitPending && watched->parent() == this) {
          FFitPending = true;
          QMetaObject::invokeMethod(
              this, [this] { Fit(); }, Qt::QueuedConnection);
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  bool FFitPending = false;
};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left, int width,
                        const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, 5, width, 28);
  b->setToolTip(hint);
  return b;
}

QWidget* MakePanel(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setAutoFillBackground(true);
  return w;
}

void SetBackground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

const QColor PanelGrey(0xEB, 0xEB, 0xEB);

}  // namespace

TFrameWnd::TFrameWnd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameWnd"));
  BuildForm();
  FrameWnd = this;
  SetInterviewFrame(this);
  // A new window has no worksheet open, whatever an earlier one had open when it went: the
  // first screen left must not store that worksheet into this window's return.
  WorksheetKind = 0;
  WorksheetNumber = 0;
  // Exceptions that reach the frame's entry points go to the application handler, which
  // first gives the window updates back.
  TQivoExceptionHandler::SetUpdateLockRelease([this] {
    if (FrameWnd != this) return;
    setUpdatesEnabled(true);
    ClientPanel->setUpdatesEnabled(true);
  });
  FScreenShown = false;
  LeftPanelMode = -1;
  PreFillBtn->hide();
  SummaryBtn->hide();
  AlertsBtn->hide();
  BtnPrev->setEnabled(CurrentPage == 0 && CurrentSubScreen == 2 ? true : BtnPrev->isEnabled());
  FFirstShow = true;
  RegisterReviewItems();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ShowTableKeysHint(*this, now); });
}

TFrameWnd::~TFrameWnd() {
  if (FrameWnd == this) {
    FrameWnd = nullptr;
    SetInterviewFrame(nullptr);
    TQivoExceptionHandler::SetUpdateLockRelease({});
    WorksheetKind = 0;
    WorksheetNumber = 0;
  }
  FreeScreen(FCurrentScreen.data());
}

void TFrameWnd::BuildForm() {
  SetBackground(this, palette().color(QPalette::Dark));
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  TitlePanel = MakePanel(this, "TitlePanel");
  TitlePanel->setFixedHeight(24);
  TitleLabel = new QLabel(QStringLiteral("I want you to know ..."), TitlePanel);
  TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
  TitleLabel->setAlignment(Qt::AlignCenter);
  TitleLabel->setAutoFillBackground(true);
  auto* titleLayout = new QHBoxLayout(TitlePanel);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(TitleLabel);
  outer->addWidget(TitlePanel);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("Splitter1"));
  splitter->setHandleWidth(4);
  ControlPanel = MakePanel(splitter, "ControlPanel");
  ControlPanel->setMinimumWidth(180);
  SetBackground(ControlPanel, PanelGrey);
  ClientPanel = MakePanel(splitter, "ClientPanel");
  SetBackground(ClientPanel, Qt::white);
  auto* clientLayout = new QVBoxLayout(ClientPanel);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  // The screens stand on a plain host inside the white panel and inherit its one palette. A
  // screen placed on the panel itself would get a palette of its own, and the style would draw
  // and keep its scroll bars anew for every screen shown.
  auto* screenHost = new QWidget(ClientPanel);
  screenHost->setObjectName(QStringLiteral("ScreenHost"));
  auto* hostLayout = new QVBoxLayout(screenHost);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->addWidget(screenHost);
  splitter->addWidget(ControlPanel);
  splitter->addWidget(ClientPanel);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({180, 600});
  outer->addWidget(splitter, 1);

  // Alt and a button's underlined letter presses it. A letter is given only where no menu of the bar
  // and no other button of the row uses it: every letter of "Close" opens a menu, so it has none.
  BtnPanel = MakePanel(this, "BtnPanel");
  BtnPanel->setFixedHeight(37);
  SetBackground(BtnPanel, palette().color(QPalette::Midlight));
  BtnIntHelp =
      MakeButton(BtnPanel, "BtnIntHelp", QStringLiteral("Mo&re"), 9, 75, QStringLiteral("Read more on this item."));
  BtnPrev = MakeButton(BtnPanel, "BtnPrev", QStringLiteral("&Back"), 89, 75,
                       QStringLiteral("Backtrack the interview to the screen previously viewed."));
  BtnNext = MakeButton(BtnPanel, "BtnNext", QStringLiteral("&Next"), 170, 75,
                       QStringLiteral("Proceeds to the next stage of the interview."));
  BtnNext->setLayoutDirection(Qt::RightToLeft);
  BtnYes = MakeButton(BtnPanel, "BtnYes", QStringLiteral("&Yes"), 249, 75,
                      QStringLiteral("Click here if your answer to the question(s) asked on the screen is Yes."));
  BtnYes->setDefault(true);
  BtnNo = MakeButton(BtnPanel, "BtnNo", QStringLiteral("&No"), 328, 75,
                     QStringLiteral("Click here if your answer to the question(s) asked on the screen is No."));
  BtnDecide = MakeButton(BtnPanel, "BtnDecide", QStringLiteral("Help Me &Decide"), 408, 105,
                         QStringLiteral("Click here if you need more information on how to use qivo."));
  BtnClose = MakeButton(BtnPanel, "BtnClose", QStringLiteral("Close"), 521, 75, QStringLiteral("Close qivo."));
  BtnYes->hide();
  BtnNo->hide();
  BtnDecide->hide();
  BtnClose->hide();
  outer->addWidget(BtnPanel);

  // Left panel: its parts stand where the interview puts them, each as large as its words need,
  // and the panel scrolls to whatever of them a low window leaves below its foot
  // (ArrangeLeftPanel).
  FControlScroll = new QScrollArea(ControlPanel);
  FControlScroll->setObjectName(QStringLiteral("ControlScrollBox"));
  FControlScroll->setFrameShape(QFrame::NoFrame);
  FControlScroll->setFocusPolicy(Qt::NoFocus);
  FControlScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FControlScroll->setWidgetResizable(true);
  auto* leftContent = new QWidget;
  leftContent->setObjectName(QStringLiteral("ControlContent"));
  SetBackground(leftContent, PanelGrey);
  leftContent->setAutoFillBackground(true);
  FControlScroll->setWidget(leftContent);
  auto* leftLayout = new QVBoxLayout(ControlPanel);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(FControlScroll);
  leftContent->installEventFilter(this);

  NavigatorAndEstimatePanel = MakePanel(leftContent, "NavigatorAndEstimatePanel");
  NavigatorAndEstimatePanel->setGeometry(0, 0, 180, 480);
  NavBtnPanel = MakePanel(NavigatorAndEstimatePanel, "NavBtnPanel");
  NavBtnPanel->setGeometry(0, 400, 180, 76);
  PreFillBtn = new QPushButton(QStringLiteral("Pre-fill"), NavBtnPanel);
  PreFillBtn->setObjectName(QStringLiteral("PreFillBtn"));
  PreFillBtn->setGeometry(4, 4, 172, 20);
  SummaryBtn = new QPushButton(QStringLiteral("Summary"), NavBtnPanel);
  SummaryBtn->setObjectName(QStringLiteral("SummaryBtn"));
  SummaryBtn->setGeometry(4, 28, 172, 20);
  AlertsBtn = new QPushButton(QStringLiteral("Alerts service"), NavBtnPanel);
  AlertsBtn->setObjectName(QStringLiteral("AlertsBtn"));
  AlertsBtn->setGeometry(4, 52, 172, 20);
  ImagePanel = MakePanel(leftContent, "ImagePanel");
  ImagePanel->setGeometry(0, 0, 180, 110);
  auto* picture = new QLabel(ImagePanel);
  picture->setObjectName(QStringLiteral("Image"));
  picture->setGeometry(8, 8, 164, 91);
  picture->setFrameShape(QFrame::StyledPanel);
  ImagePanel->hide();

  ActionPanel = MakePanel(leftContent, "ActionPanel");
  ActionPanel->setGeometry(10, 112, 164, 236);
  SetBackground(ActionPanel, PanelGrey);
  WsheetHdrLbl = new TTextLbl(ActionPanel);
  WsheetHdrLbl->setObjectName(QStringLiteral("WsheetHdrLbl"));
  WsheetHdrLbl->setGeometry(4, 4, 156, 20);
  WsheetHdrLbl->SetText(
      QStringList{QStringLiteral("<s1>Existing worksheets"), QStringLiteral(";"), QStringLiteral("<s2>Concessions")});
  lstPickList = new QListWidget(ActionPanel);
  lstPickList->setObjectName(QStringLiteral("lstPickList"));
  lstPickList->setGeometry(4, 28, 156, 170);
  // A name wider than the list ("** Create new worksheet **") goes on over more lines, never cut.
  lstPickList->setWordWrap(true);
  lstPickList->setTextElideMode(Qt::ElideNone);
  lstPickList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lstPickList->setResizeMode(QListView::Adjust);
  btnRemove = new QPushButton(QStringLiteral("Delete"), ActionPanel);
  btnRemove->setObjectName(QStringLiteral("btnRemove"));
  btnRemove->setGeometry(44, 204, 75, 25);
  ActionPanel->hide();

  AttentionTextPanel = MakePanel(leftContent, "AttentionTextPanel");
  AttentionTextPanel->setGeometry(4, 352, 172, 120);
  AttentionTextTextLbl = new TTextLbl(AttentionTextPanel);
  AttentionTextTextLbl->setObjectName(QStringLiteral("AttentionTextTextLbl"));
  AttentionTextTextLbl->setGeometry(0, 0, 172, 120);
  AttentionTextTextLbl->SetKind(tlkAttention);
  AttentionTextTextLbl->SetDrawTextBox(true);
  AttentionTextPanel->hide();

  MultiDeletePanel = MakePanel(leftContent, "MultiDeletePanel");
  MultiDeletePanel->setGeometry(4, 480, 172, 110);
  auto* multiLabel = new QLabel(QStringLiteral("To delete one or more rows from the table, use the check boxes in the "
                                               "'Select to delete' column and click the Delete button."),
                                MultiDeletePanel);
  multiLabel->setObjectName(QStringLiteral("MultiDeleteLbl"));
  multiLabel->setWordWrap(true);
  multiLabel->setGeometry(4, 4, 164, 70);
  btnMultiDelete = new QPushButton(QStringLiteral("Delete"), MultiDeletePanel);
  btnMultiDelete->setObjectName(QStringLiteral("btnMultiDelete"));
  btnMultiDelete->setGeometry(48, 78, 75, 25);
  MultiDeletePanel->hide();

  WorksheetNavigatorFrame1 = new TWorksheetNavigatorFrame(this, leftContent);
  WorksheetNavigatorFrame1->setObjectName(QStringLiteral("WorksheetNavigatorFrame1"));
  WorksheetNavigatorFrame1->setGeometry(4, 112, 172, 300);
  WorksheetNavigatorFrame1->hide();
  // The panel is laid out again as its parts come and go; the file commands follow the pick list
  // (a save is refused while it is open).
  for (QWidget* part : {static_cast<QWidget*>(ImagePanel), ActionPanel, AttentionTextPanel, MultiDeletePanel,
                        static_cast<QWidget*>(WorksheetNavigatorFrame1), NavBtnPanel, NavigatorAndEstimatePanel})
    part->installEventFilter(this);
  ArrangeButtons();
  ArrangeLeftPanel();

  // The handlers of the frame's buttons run behind the exception handler.
  auto guarded = [](auto f) {
    return [f] {
      try {
        f();
      } catch (...) {
        TQivoExceptionHandler::HandleCurrentException();
      }
    };
  };
  connect(BtnNext, &QPushButton::clicked, this, guarded([this] { BtnNextClick(); }));
  connect(BtnPrev, &QPushButton::clicked, this, guarded([this] { BtnPrevClick(); }));
  for (QPushButton* b : {BtnYes, BtnNo, BtnDecide})
    connect(b, &QPushButton::clicked, this, guarded([this, b] { BtnYesClick(b); }));
  connect(BtnIntHelp, &QPushButton::clicked, this, guarded([this] { BtnIntHelpClick(); }));
  // The main window's close asks what its close box asks (an incomplete screen refuses, the
  // return is offered for saving).
  connect(BtnClose, &QPushButton::clicked, this, guarded([this] { window()->close(); }));
  connect(PreFillBtn, &QPushButton::clicked, this, guarded([this] { PreFillBtnClick(); }));
  connect(SummaryBtn, &QPushButton::clicked, this, guarded([this] { SummaryBtnClick(); }));
  connect(AlertsBtn, &QPushButton::clicked, this, guarded([this] { AlertsBtnClick(); }));
  connect(btnMultiDelete, &QPushButton::clicked, this, guarded([this] { btnMultiDeleteClick(); }));
  connect(btnRemove, &QPushButton::clicked, this, guarded([this] { btnRemoveClick(); }));
  connect(lstPickList, &QListWidget::itemClicked, this, guarded([this] { lstPickListClick(); }));
}

void TFrameWnd::ArrangeButtons() {
  // Each button of the bar at its place, 75 x 28 (Help Me Decide 105 wide), unless its words need
  // more: then it is as large as they need and the buttons after it move along.
  const struct {
    QPushButton* button;
    int left, width;
  } bar[] = {{BtnIntHelp, 9, 75}, {BtnPrev, 89, 75},     {BtnNext, 170, 75}, {BtnYes, 249, 75},
             {BtnNo, 328, 75},    {BtnDecide, 408, 105}, {BtnClose, 521, 75}};
  int height = 28;
  for (const auto& b : bar) height = std::max(height, WordsNeed(b.button).height());
  int right = 0;
  for (const auto& b : bar) {
    const int width = std::max(b.width, WordsNeed(b.button).width());
    const int left = std::max(b.left, right + 4);
    b.button->setGeometry(left, 5, width, height);
    right = left + width;
  }
  BtnPanel->setFixedHeight(std::max(37, height + 9));
}

void TFrameWnd::ArrangeLeftPanel() {
  // A change of the panel's width while it is arranged arranges it once more after.
  if (FArrangingLeftPanel) {
    FArrangeLeftPanelAgain = true;
    return;
  }
  const QScopedValueRollback arranging(FArrangingLeftPanel, true);
  for (int pass = 0; pass < 3; ++pass) {
    FArrangeLeftPanelAgain = false;
    DoArrangeLeftPanel();
    if (!FArrangeLeftPanelAgain) break;
  }
}

void TFrameWnd::DoArrangeLeftPanel() {
  // The panel is as wide as the navigator's words need (180 at least), and its scroll bar where it
  // shows one.
  QWidget* content = FControlScroll->widget();
  QScrollArea* scroll = FControlScroll;
  QWidget* navigator = FNavigator ? FNavigator->Widget() : nullptr;
  const int bar = scroll->verticalScrollBar()->isVisibleTo(scroll) ? scroll->verticalScrollBar()->width() : 0;
  const int least = std::max(180, navigator ? navigator->minimumWidth() : 0) + bar;
  if (ControlPanel->minimumWidth() != least) ControlPanel->setMinimumWidth(least);
  // The panel's parts were drawn for a panel 180 wide: they keep their margins in a wider one.
  const int width = std::max(scroll->viewport()->width(), least - bar);
  const int room = scroll->viewport()->height();
  const int wider = width - 180;

  // The Pre-fill, Summary and Alerts service buttons, 4 pixels apart, below the navigator: the
  // navigator is 396 high where the panel has room, and lower where it has not.
  int top = 4;
  int buttonHeight = 20;
  for (QPushButton* b : {PreFillBtn, SummaryBtn, AlertsBtn})
    buttonHeight = std::max(buttonHeight, WordsNeed(b).height());
  for (QPushButton* b : {PreFillBtn, SummaryBtn, AlertsBtn}) {
    b->setGeometry(4, top, 172 + wider, buttonHeight);
    top += buttonHeight + 4;
  }
  const int buttonsHeight = top;
  const int navigatorHeight = std::clamp(room - (NavBtnPanel->isHidden() ? 0 : buttonsHeight + 4), 120, 396);
  if (FNavigator && FNavigator->Widget()) FNavigator->Widget()->setGeometry(0, 0, width, navigatorHeight);
  NavBtnPanel->setGeometry(0, navigatorHeight + 4, width, buttonsHeight);
  const bool navigatorShown = FNavigator && FNavigator->Widget() && !FNavigator->Widget()->isHidden();
  NavigatorAndEstimatePanel->setGeometry(0, 0, width,
                                         !NavBtnPanel->isHidden() ? NavBtnPanel->geometry().bottom() + 1
                                         : navigatorShown         ? navigatorHeight
                                                                  : 0);
  ImagePanel->setGeometry(0, 0, width, 110);

  // The worksheet pick list: its heading, the list and the Delete button, as large as its word.
  const int pickWidth = 164 + wider;
  WsheetHdrLbl->setGeometry(4, 4, pickWidth - 8, 20);
  lstPickList->setGeometry(4, 28, pickWidth - 8, 170);
  const QSize remove = WordsNeed(btnRemove).expandedTo(QSize(75, 25));
  btnRemove->setGeometry(std::max(4, (pickWidth - remove.width()) / 2), 204, remove.width(), remove.height());
  ActionPanel->setGeometry(10, 112, pickWidth, btnRemove->geometry().bottom() + 8);
  WorksheetNavigatorFrame1->setGeometry(4, 112, 172 + wider, 300);

  // The attention text below the pick list, as high as its lines.
  const int attentionTop = std::max(352, ActionPanel->isHidden() ? 0 : ActionPanel->geometry().bottom() + 4);
  AttentionTextTextLbl->resize(172 + wider, 120);
  AttentionTextTextLbl->resize(172 + wider, std::max(120, AttentionTextTextLbl->heightForWidth(172 + wider)));
  AttentionTextPanel->setGeometry(4, attentionTop, 172 + wider, AttentionTextTextLbl->height());

  // The multi-delete note and its button, each as large as its words; the panel stands low in the
  // left panel (at 480 where there is room), below whatever else the panel shows.
  auto* note = MultiDeletePanel->findChild<QLabel*>(QStringLiteral("MultiDeleteLbl"));
  note->setGeometry(4, 4, 164 + wider, note->heightForWidth(164 + wider));
  const QSize del = WordsNeed(btnMultiDelete).expandedTo(QSize(75, 25));
  btnMultiDelete->setGeometry(std::max(4, (172 + wider - del.width()) / 2), note->geometry().bottom() + 5, del.width(),
                              del.height());
  const int deleteHeight = btnMultiDelete->geometry().bottom() + 8;
  int above = 0;
  for (QWidget* part : {static_cast<QWidget*>(NavigatorAndEstimatePanel), ImagePanel, ActionPanel, AttentionTextPanel,
                        static_cast<QWidget*>(WorksheetNavigatorFrame1)})
    if (!part->isHidden() && part->height() > 0) above = std::max(above, part->geometry().bottom() + 5);
  MultiDeletePanel->setGeometry(4, std::max(above, std::min(480, room - deleteHeight - 5)), 172 + wider, deleteHeight);

  // The panel scrolls to the foot of the lowest part shown.
  int bottom = 0;
  for (QWidget* part : {static_cast<QWidget*>(NavigatorAndEstimatePanel), ImagePanel, ActionPanel, AttentionTextPanel,
                        MultiDeletePanel, static_cast<QWidget*>(WorksheetNavigatorFrame1)})
    if (!part->isHidden()) bottom = std::max(bottom, part->geometry().bottom() + 5);
  content->setMinimumHeight(bottom);
}

void TFrameWnd::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (FFirstShow) {
    FFirstShow = false;
    FEngine.CancelSkipValidation();
  }
  if (FNavigator && FNavigator->Widget()) FNavigator->Widget()->move(0, 0);
}

void TFrameWnd::SetNavigator(IFrameNavigator* navigator) {
  FNavigator = navigator;
  if (!navigator || !navigator->Widget()) return;
  QWidget* w = navigator->Widget();
  w->setParent(NavigatorAndEstimatePanel);
  w->setGeometry(0, 0, 180, 396);
  w->hide();
  w->installEventFilter(this);
  ArrangeLeftPanel();
  if (navigator->HoldsCGTData()) navigator->LoadNavigatorData(false);
}

QWidget* TFrameWnd::Owner() const { return FHost.mainWindow ? FHost.mainWindow() : nullptr; }

void TFrameWnd::StatusText(const QString& text) {
  if (FHost.setStatusText) FHost.setStatusText(text);
}

void TFrameWnd::NavigatorSelectCurrent() {
  if (FNavigator && FNavigator->Widget() && FNavigator->Widget()->isVisible())
    FNavigator->SelectScreen(CurrentScreenNo);
}

void TFrameWnd::PostShowCurrentScreen() { QMetaObject::invokeMethod(this, "ShowCurrentScreen", Qt::QueuedConnection); }

void TFrameWnd::GoToScreen(int page, int subScreen) {
  CurrentPage = page;
  CurrentSubScreen = subScreen;
  PostShowCurrentScreen();
}

void TFrameWnd::JumpToScreen(int screenId) {
  CurrentScreenNo = screenId;
  SetPositionToScreen(screenId);
  PostShowCurrentScreen();
}

void TFrameWnd::PostOpenFileCommand() {
  if (!FHost.openFileCommand) return;
  QMetaObject::invokeMethod(
      this,
      [command = FHost.openFileCommand] {
        try {
          command();
        } catch (...) {
          TQivoExceptionHandler::HandleCurrentException();
        }
      },
      Qt::QueuedConnection);
}

void TFrameWnd::ShowCurrentScreen() {
  if (FShowing) {
    // A screen asked for another screen while one is being shown: run it afterwards.
    PostShowCurrentScreen();
    return;
  }
  FShowing = true;
  try {
    DoShowCurrentScreen();
  } catch (...) {
    FShowing = false;
    FEngine.EndMove();
    TQivoExceptionHandler::HandleCurrentException();
    return;
  }
  FShowing = false;
}

TFrameWnd::TClosedWorksheet TFrameWnd::StoreShownScreen() {
  TClosedWorksheet closed;
  if (!FScreenShown) return closed;
  SaveScreenFields();
  if (WorksheetKind != 0) {
    closed = {WorksheetKind, WorksheetNumber, IsWorksheetBlank(false), !ActionPanel->isHidden()};
    CloseScreenWorksheet();
  }
  return closed;
}

void TFrameWnd::RemoveShownScreen() {
  FEngine.ForgetMoveHooks();
  WorksheetNavigatorFrame1->Reset();
  if (!FScreenShown) return;
  FreeScreen(FCurrentScreen.data());
  FCurrentScreen = nullptr;
  ChildWndScrollBox = nullptr;
  FPlaceScrollBox = nullptr;
  FEngine.ForgetHooks();
  FScreenShown = false;
  FScreenLocked = false;
  ActionPanel->hide();
  AttentionTextPanel->hide();
  if (CGTMode) SetLeftPanelMode(0);
  WsheetHdrLbl->SetCurrentSection(1);
}

void TFrameWnd::ReturnToShownScreen(const TClosedWorksheet& closed) {
  if (closed.kind != 0) {
    // The worksheet was stored when the screen was left; it is opened again as it was (a blank
    // one was dropped: a new one takes its place).
    const int number = closed.blank ? GetWorksheetCount(closed.kind) + 1 : closed.number;
    OpenWorksheet(closed.kind, number);
    ActionPanel->setVisible(closed.pickListShown);
  }
  ShowScreenButtons(FCurrentScreen);
  NavigatorSelectCurrent();
}

void TFrameWnd::ApplyRuleFlags(const TShowTarget& flags) {
  AlertsBtn->setEnabled(flags.alertsEnabled);
  PreFillBtn->setEnabled(flags.prefillEnabled);
  SummaryBtn->setEnabled(flags.summaryEnabled);
}

void TFrameWnd::ShowScreenButtons(const TChildForm* screen) {
  if (!screen) return;
  BtnYes->setVisible(screen->ShowYesButton);
  BtnYes->setEnabled(true);
  BtnNo->setVisible(screen->ShowNoButton);
  BtnNo->setEnabled(true);
  BtnDecide->setVisible(screen->ShowDecideButton);
  BtnNext->setVisible(screen->ShowNextButton);
  FNextHeld = false;
  BtnNext->setEnabled(true);
  BtnPrev->setVisible(screen->ShowPrevButton);
  BtnClose->setVisible(screen->ShowCloseButton);
  MultiDeletePanel->setVisible(screen->ShowSelectToDelete);
  if (screen->ShowSelectToDelete) MultiDeletePanel->raise();
  if (CGTMode) BtnNext->setVisible(!BtnNo->isVisible());
}

void TFrameWnd::DoShowCurrentScreen() {
  // Only the screen's area is held back and painted anew: the navigator, the left panel's other
  // parts, the title and the buttons repaint what the switch changes in them, and no more.
  TUpdateLock lock(ClientPanel);
  // Capital-gains mode, the check of the screen being left, the capital-gains start.
  if (!FEngine.BeginShow()) return;
  // The shown screen's controls and worksheet are stored before the rules read the fields.
  const TClosedWorksheet closed = StoreShownScreen();
  // The rules and the class behind the number. Without one the user stays where they were.
  const std::optional<TShowTarget> target = FEngine.ResolveTarget();
  if (!target) {
    if (FEngine.Stay())
      ApplyRuleFlags(FEngine.LastRuleFlags());
    else
      ReturnToShownScreen(closed);
    return;
  }
  ApplyRuleFlags(*target);
  // Showing a lodged return's screen changes nothing of it (LockShownScreen).
  const bool modifiedBefore = DataModified;
  // The old screen goes.
  RemoveShownScreen();
  if (CGTMode) {
    BtnYes->hide();
    BtnNo->hide();
    BtnPrev->show();
  }
  TChildForm* screen = target->cgtForm ? target->cgtForm : CreateScreenByClassName(target->className, Owner());
  if (!screen) {
    AppMessageDlg(QStringLiteral("Page Index %1 out of range").arg(CurrentScreenNo), DLG_INFORMATION, mbOK);
    FEngine.EndMove();
    return;
  }
  FCurrentScreen = screen;
  FEngine.ScreenCreated();
  // Decided before the screen registers its check, which a locked screen's wraps.
  FScreenLocked = ScreenLockedForLodgedReturn(CurrentScreenNo);
  if (CurrentScreenNo == 0 && VisionImpairedMode) screen->ShowPrevButton = true;
  // The variable marks of the new screen's labels are refreshed once, at its first paint.
  TVariableDisplay::RefreshMarksPending = true;
  WatchVariableMarks(screen);
  FScreenShown = true;
  StatusText(QStringLiteral("Screen: ") + QString::number(CurrentScreenNo));
  ShowScreenButtons(screen);
  LoadScreenFields();
  PlaceScreen(screen);
  BtnIntHelp->setVisible(true);
  HookTables(screen);
  ApplyVisionImpairedMode(screen);
  // Until the focus has its place, no table of the screen enters a cell.
  THeldTableEntry held(screen);
  // Shown, the screen registers its hooks.
  screen->show();
  screen->FormShow(nullptr);
  FEngine.ScreenShownAt();
  // The frame's own bookkeeping (panel-mode fields, the running estimate's derived fields,
  // field 709) does not count as a change of the return: the modified flag stays as the
  // user's changes and the page move left it. It is not cleared for a return without a file
  // name either, so that what the user typed into a new return is asked about on close.
  {
    const bool modified = DataModified;
    if (!screen->windowTitle().isEmpty()) TitleLabel->setText(WithoutMnemonics(screen->windowTitle()));
    UpdatePanelsForPage();
    UpdateMenuState();
    if (LeftPanelMode == 3 && !CGTMode) RunningEstimate();
    SetFieldStr(709, FieldChecked(2577) ? QStringLiteral("STS Taxpayer") : QStringLiteral("Non-STS Taxpayer"));
    DataModified = modified;
  }
  NavigatorSelectCurrent();
  for (TTextLbl* l : screen->findChildren<TTextLbl*>()) l->update();
  InstallScrollBox(screen);
  if (CurrentScreenNo == 350) screen->LayoutControls();
  FocusAfterShow(screen);
  held.Release();
  screen->AfterShow();
  // Locked once the screen has set its controls up as it shows them; what it wrote as it did (a
  // mark that it was shown, a worksheet's window) is no change of a lodged return.
  LockShownScreen();
  if (FScreenLocked) DataModified = modifiedBefore;
  FocusEntryField(screen);
  TellArrival(this, screen);
  FEngine.EndMove();
  lock.PaintOnRelease(ChildWndScrollBox);
}

void TFrameWnd::RunningEstimate() {
  TFrameServices& s = FrameServices();
  if (s.recalcDerivedFields) s.recalcDerivedFields();
  if (s.calcTaxEstimate) s.calcTaxEstimate();
  IsTestTFN(GetFieldStr(1)) ? SetFieldChecked(870) : SetFieldUnchecked(870);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    if (s.buildMaintenancePayerLists) s.buildMaintenancePayerLists();
    ClearValidationErrors();
    if (s.runValidation) s.runValidation(false);
    if (s.runAdvisoryChecks) s.runAdvisoryChecks();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
}

void TFrameWnd::PlaceScreen(TChildForm* screen) {
  auto* host = ClientPanel->findChild<QWidget*>(QStringLiteral("ScreenHost"), Qt::FindDirectChildrenOnly);
  screen->setParent(host);
  screen->setWindowFlags(Qt::Widget);
  host->layout()->addWidget(screen);
}

void TFrameWnd::InstallScrollBox(TChildForm* screen) {
  if (ChildWndScrollBox && ChildWndScrollBox->parent() == screen) return;
  // Tab order of the screen's controls, to be restored after the move.
  QList<QWidget*> tabOrder;
  for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
    if (screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) tabOrder << w;
  // A copy: moving a child into the box changes the screen's list of children.
  QList<QWidget*> controls;
  QRect used;
  for (QObject* o : screen->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && w != screen->ReviewPanel()) {
      controls << w;
      used |= w->geometry();
    }
  auto* area = new QScrollArea(screen);
  area->setObjectName(QString::fromLatin1(TChildForm::ScrollBoxName));
  // The area only scrolls: it is no Tab stop of its own, and the screen's controls in it are.
  area->setFocusPolicy(Qt::NoFocus);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  auto* box = new TScrollContent;
  box->setAutoFillBackground(false);
  box->setMinimumSize(0, used.bottom() + 8);
  // The box stands in the area before the controls move in: they stay in the window, with the
  // palette and font they have, so the move neither walks the window's focus chain for each
  // control nor changes their palette and font and back.
  area->setWidget(box);
  // A control the screen focused as it was shown would hand the focus on as it leaves, to the next
  // control still to move, and so on down the screen: the screen holds it while they move, and
  // FocusAfterShow gives it its place.
  if (QWidget* focus = QApplication::focusWidget(); focus && focus != screen && screen->isAncestorOf(focus))
    screen->setFocus();
  for (QWidget* w : controls) {
    const QRect g = w->geometry();
    const bool visible = !w->isHidden();
    w->setParent(box);
    w->setGeometry(g);
    w->setVisible(visible);
  }
  box->Fit();
  ChildWndScrollBox = area;
  // The Tab stops, in the order they had, follow the area (the box's first stop) or the first stop
  // when it stands outside the box.
  for (qsizetype i = 0; i < tabOrder.size(); ++i)
    if (i > 0 || box->isAncestorOf(tabOrder[0])) QWidget::setTabOrder(i > 0 ? tabOrder[i - 1] : area, tabOrder[i]);
  area->lower();
  auto place = [screen, area] {
    // The screen fills the panel that shows it, however it sized itself as it was made and shown:
    // its controls are reached by scrolling its box, never by a screen that runs on below the
    // window.
    if (QWidget* host = screen->parentWidget(); host && screen->geometry() != host->rect())
      screen->setGeometry(host->rect());
    QWidget* panel = screen->ReviewPanel();
    const int bottom = panel && panel->isVisibleTo(screen) ? panel->y() : screen->height();
    area->setGeometry(0, 0, screen->width(), std::max(0, bottom));
  };
  place();
  area->show();
  screen->installEventFilter(this);
  if (screen->ReviewPanel()) screen->ReviewPanel()->installEventFilter(this);
  FPlaceScrollBox = place;
}

bool TFrameWnd::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::KeyPress)
    if (auto* label = qobject_cast<TTextLbl*>(watched);
        label && FollowLabelLinks(*this, label, static_cast<QKeyEvent*>(event)))
      return true;
  if (watched == ActionPanel && (t == QEvent::ShowToParent || t == QEvent::HideToParent) && FScreenShown && !FShowing)
    UpdateMenuState();
  if ((t == QEvent::ShowToParent || t == QEvent::HideToParent) && watched != FCurrentScreen &&
      qobject_cast<QWidget*>(watched) && ControlPanel->isAncestorOf(static_cast<QWidget*>(watched)))
    ArrangeLeftPanel();
  // The navigator asks for another width as its words change.
  if (t == QEvent::LayoutRequest && watched == NavigatorAndEstimatePanel) ArrangeLeftPanel();
  if (t == QEvent::Resize && watched == FControlScroll->widget() &&
      static_cast<QResizeEvent*>(event)->oldSize().width() != static_cast<QResizeEvent*>(event)->size().width())
    ArrangeLeftPanel();
  if ((t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide || t == QEvent::Move) && FCurrentScreen &&
      (watched == FCurrentScreen || watched == FCurrentScreen->ReviewPanel()) && FPlaceScrollBox)
    FPlaceScrollBox();
  return QWidget::eventFilter(watched, event);
}

void TFrameWnd::HookTables(TChildForm* screen) {
  FSavedGridKeyDown = nullptr;
  for (TXGrid* grid : screen->findChildren<TXGrid*>()) HookTable(grid);
}

void TFrameWnd::HookTable(TXGrid* grid) {
  grid->setAccessibleDescription(TableKeysHint());
  if (grid->OnKeyDown) FSavedGridKeyDown = grid->OnKeyDown;
  grid->OnKeyDown = [this](TXGrid* g, int& key, Qt::KeyboardModifiers shift) { GridKeyDown(g, key, shift); };
}

void TFrameWnd::AdoptControls(QWidget* control) {
  if (!control || !FCurrentScreen || !FCurrentScreen->isAncestorOf(control)) return;
  QList<QObject*> controls{control};
  controls += control->findChildren<QObject*>();
  for (QObject* o : controls)
    if (auto* grid = qobject_cast<TXGrid*>(o)) HookTable(grid);
  HookLabelLinks(controls);
  if (FScreenLocked) {
    LockEntryControls(control);
    FSavedGridKeyDown = nullptr;
  }
  if (VisionImpairedMode) {
    SetTextLabelMode(control, 1);
    if (FCurrentScreen->GetAutoTabOrder()) SetTextLabelTabStop(control, true);
  } else {
    SetTextLabelTabStop(control, false);
  }
  if (FScreenShown) ChainFrameTabOrder(*this);
  // A review panel made after the screen was placed in its scroll box bounds the box as it shows
  // and hides.
  if (control == FCurrentScreen->ReviewPanel() && FPlaceScrollBox) {
    control->installEventFilter(this);
    FPlaceScrollBox();
  }
}

void TFrameWnd::ApplyVisionImpairedMode(TChildForm* screen) {
  if (VisionImpairedMode) {
    SetTextLabelMode(screen, 1);
    if (CurrentScreenNo == 6323 && screen->GetAutoTabOrder()) screen->SetAutoTabOrder(false);
    if (screen->GetAutoTabOrder()) {
      SetTextLabelTabStop(screen, true);
      SortTabOrderByPosition(screen);
    }
  } else {
    SetTextLabelTabStop(screen, false);
  }
}

void TFrameWnd::FocusAfterShow(TChildForm* screen) {
  ChainFrameTabOrder(*this);
  // Whichever control has the focus shows it from the start, before any key was pressed.
  window()->setAttribute(Qt::WA_KeyboardFocusChange);
  screen->setFocus();
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus == screen) {
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
      if (ChildWndScrollBox && ChildWndScrollBox->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(screen) &&
          (w->focusPolicy() & Qt::TabFocus)) {
        w->setFocus();
        break;
      }
  }
  if (VisionImpairedMode) return;
  focus = QApplication::focusWidget();
  if (focus && qobject_cast<TTextLbl*>(focus)) {
    QWidget* w = focus->nextInFocusChain();
    for (int guard = 0; w && qobject_cast<TTextLbl*>(w) && guard < 500; ++guard) w = w->nextInFocusChain();
    if (w) w->setFocus();
    focus = QApplication::focusWidget();
  }
  if (!focus || focus == screen || !screen->isAncestorOf(focus)) {
    if (BtnYes->isVisibleTo(this) && BtnYes->isEnabled()) {
      BtnYes->setFocus();
    } else if (BtnNext->isVisibleTo(this)) {
      if (!FNextHeld) BtnNext->setEnabled(true);
      BtnNext->setFocus();
    }
  }
}

void TFrameWnd::LockShownScreen() {
  // The buttons that delete rows and worksheets act on the return too.
  btnMultiDelete->setEnabled(!FScreenLocked);
  btnRemove->setEnabled(!FScreenLocked);
  if (!FScreenLocked) return;
  WorksheetNavigatorFrame1->NewBitBtn->setEnabled(false);
  WorksheetNavigatorFrame1->DeleteBitBtn->setEnabled(false);
  LockEntryControls(FCurrentScreen);
  FSavedGridKeyDown = nullptr;  // the frame's own keys of a table only (LockEntryControls)
}

void TFrameWnd::SetCheckValidHook(std::function<void()> hook) {
  // Nothing on a lodged return's screen can be corrected: its check is asked without a word, as
  // the autosave asks it, and never keeps the person there. Where it sends the move stands.
  if (FScreenLocked && hook)
    hook = [this, check = std::move(hook)] {
      {
        const TSilentCheck silent(this);
        check();
      }
      FEngine.SetScreenValid(true);
    };
  FEngine.SetCheckValidHook(std::move(hook));
}

void TFrameWnd::CloseFrame() {
  if (WorksheetKind != 0) CloseScreenWorksheet();
  FScreenShown = false;
}

void TFrameWnd::CloseScreen() {
  if (!FScreenShown) return;
  SaveScreenFields();
  if (WorksheetKind != 0) CloseScreenWorksheet();
  // Stored: what is left is to let the screen go, as a drop does.
  DropScreen();
}

void TFrameWnd::DropScreen() {
  if (!FScreenShown) return;
  const bool modified = DataModified;
  if (WorksheetKind != 0) {
    struct TReset {
      ~TReset() {
        WorksheetKind = 0;
        WorksheetNumber = 0;
      }
    } reset;
    CloseWorksheet(WorksheetKind);
    ActionPanel->hide();
    WorksheetNames.clear();
  }
  FreeScreen(FCurrentScreen.data());
  FCurrentScreen = nullptr;
  ChildWndScrollBox = nullptr;
  FPlaceScrollBox = nullptr;
  FEngine.SetNextHook(nullptr);
  FEngine.SetCheckValidHook(nullptr);
  FScreenShown = false;
  FScreenLocked = false;
  DataModified = modified;
}

bool TFrameWnd::ValidateScreen() {
  if (!FSavingReturn) return FEngine.ValidateScreen();
  const bool keep = FEngine.KeepCheckValid();
  FEngine.SetKeepCheckValid(true);
  const bool valid = FEngine.ValidateScreen();
  FEngine.SetKeepCheckValid(keep);
  return valid;
}

bool TFrameWnd::ScreenCheckPassesSilently() {
  if (!FScreenShown || !FEngine.HasCheckHook()) return true;
  const TReturnSnapshot before;
  const int page = CurrentPage, subScreen = CurrentSubScreen, screenNo = CurrentScreenNo;
  const int selectedKind = CurrentWorksheetKind, selectedNumber = CurrentWorksheetNumber;
  const int openKind = WorksheetKind, openNumber = WorksheetNumber;
  const auto putBack = [&](bool passed) {
    CurrentPage = page;
    CurrentSubScreen = subScreen;
    CurrentScreenNo = screenNo;
    CurrentWorksheetKind = selectedKind;
    CurrentWorksheetNumber = selectedNumber;
    WorksheetKind = openKind;
    WorksheetNumber = openNumber;
    if (!passed) before.Restore();
  };
  bool passed = false;
  try {
    const QScopedValueRollback saving(FSavingReturn, true);
    TSilentCheck silent(this);
    const TShownTablesKeeper tables(FCurrentScreen.data());  // put back while the focus is still held
    passed = FEngine.CheckScreenInPlace() && !silent.Spoke();
  } catch (...) {
    putBack(false);
    throw;
  }
  putBack(passed);
  return passed;
}

void TFrameWnd::LayoutScreen() {
  if (FCurrentScreen) FCurrentScreen->LayoutControls();
}

void TFrameWnd::SetScreenIncomplete(bool incomplete) {
  if (FCurrentScreen)
    FCurrentScreen->setProperty(IncrementProperty, incomplete ? IncompleteIncrement : CompleteIncrement);
}

bool TFrameWnd::ScreenIncomplete() const {
  // Nothing on a lodged return's screen can be completed.
  return !FScreenLocked && FCurrentScreen && FCurrentScreen->property(IncrementProperty).toInt() == IncompleteIncrement;
}

bool TFrameWnd::HasSpouse() const { return ReturnHasSpouse(); }

void TFrameWnd::SetBackEnabled(bool enabled) { BtnPrev->setEnabled(enabled); }
void TFrameWnd::SetNextEnabled(bool enabled) {
  FNextHeld = !enabled;
  BtnNext->setEnabled(enabled);
}
void TFrameWnd::SetNoEnabled(bool enabled) { BtnNo->setEnabled(enabled); }
void TFrameWnd::SetYesEnabled(bool enabled) { BtnYes->setEnabled(enabled); }
void TFrameWnd::SetMoreButtonVisible(bool visible) { BtnIntHelp->setVisible(visible); }
void TFrameWnd::SetNavigatorVisible(bool visible) {
  if (FNavigator && FNavigator->Widget()) FNavigator->Widget()->setVisible(visible);
}

void TFrameWnd::ClearPensionerOffsetCodes() {
  for (int f : {411, 2048, 68, 2319}) ClearField(f);
}

void TFrameWnd::ShowAttentionText(const QString& text) {
  AttentionTextTextLbl->SetText(text);
  AttentionTextPanel->show();
}

void TFrameWnd::HideAttentionText() { AttentionTextPanel->hide(); }

QList<QObject*> TFrameWnd::GetScreenControls() const {
  QList<QObject*> out;
  if (!FCurrentScreen) return out;
  // Every object of the screen but the review panel and what it holds, each before what it holds,
  // in the order the screen holds them.
  QWidget* panel = FCurrentScreen->ReviewPanel();
  for (QObject* o : FCurrentScreen->children()) {
    if (o == panel) continue;
    out << o;
    out << o->findChildren<QObject*>();
  }
  return out;
}

void TFrameWnd::SaveScreenFields() {
  if (!FScreenShown || FScreenLocked) return;
  const TModifiedOnlyIfChanged mark;  // a value stored through another before its own is no change
  SaveControlsToFields(GetScreenControls());
  // The screen's derived fields follow its controls (a screen that stores its controls again
  // while it derives them does not derive them twice).
  if (FCurrentScreen && !FStoringDerivedFields) {
    const QScopedValueRollback storing(FStoringDerivedFields, true);
    FCurrentScreen->StoreDerivedFields();
  }
}

void TFrameWnd::LoadScreenFields() {
  const QList<QObject*> controls = GetScreenControls();
  LoadControlsFromFields(controls);
  HookLabelLinks(controls);
  if (WorksheetKind != 0) {
    SetScreenIncomplete(true);
  } else if (FCurrentScreen && FCurrentScreen->property(IncrementProperty).toInt() != IncompleteIncrement) {
    SetScreenIncomplete(false);
  }
}

void TFrameWnd::HookLabelLinks(const QList<QObject*>& controls) {
  for (QObject* o : controls)
    if (auto* l = qobject_cast<TTextLbl*>(o)) {
      l->OnJumpClick = [this](TTextLbl* sender, int jumpId, const QString& url) { LinkClick(sender, jumpId, url); };
      l->installEventFilter(this);  // Return follows its links
    }
}

bool TFrameWnd::IsYesButton(const QObject* sender) const { return sender == BtnYes; }
bool TFrameWnd::IsNoButton(const QObject* sender) const { return sender == BtnNo; }
bool TFrameWnd::IsDecideButton(const QObject* sender) const { return sender == BtnDecide; }
bool TFrameWnd::IsNextButton(const QObject* sender) const { return sender == BtnNext; }
