// The main window: start-up, commands, status bar and close.

#include "MainForm.h"

#include "About.h"
#include "Accessibility.h"
#include "AppMessages.h"
#include "ControlSeams.h"
#include "FieldStore.h"
#include "FileCommands.h"
#include "FormatSettings.h"
#include "HelpLauncher.h"
#include "HelpdeskTools.h"
#include "Identifiers.h"
#include "InternalsViewer.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MenuConfig.h"
#include "PrintPreview.h"
#include "ProgramIdentity.h"
#include "RecalcDerivedFields.h"
#include "ReturnSession.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "ShortcutsInTurn.h"
#include "SmallWindows.h"
#include "TaxReturnView.h"
#include "ValidationErrors.h"
#include "VariableManager.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {
TMainForm* g_mainForm = nullptr;

TModalResult Ask(const QString& text, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
  return ShowMessageRequest({text, {}, mtCustom, buttons, defaultButton});
}

void Inform(const QString& text) { ShowMessageRequest({text, {}, mtInformation, mbOK, mbOK}); }

int ScreenNumber() { return CurrentPage * 100 + CurrentSubScreen; }

// ---- menus a screen reader hears --------------------------------------------------------------

// The key that opens a menu from its title's mnemonic mark ("&&" is an ampersand).
QString TitleKey(const QString& title) {
  for (qsizetype i = 0; i + 1 < title.size(); ++i) {
    if (title[i] != QLatin1Char('&')) continue;
    if (title[i + 1] != QLatin1Char('&')) return QStringLiteral("Alt+") + title[i + 1].toUpper();
    ++i;
  }
  return {};
}

// Why none of a menu's entries can be chosen; empty while one can (or the menu has none yet). The
// entries that lead into the return follow the navigator: they are open on the screens that show
// it, and inside the capital gains section only its own.
QString WhyUnavailable(const QMenu* menu) {
  bool entries = false;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    if (a->isEnabled()) return {};
    entries = true;
  }
  if (!entries) return {};
  if (CGTMode)
    return QStringLiteral(
        "Not available in the capital gains tax section. Choose Exit Capital gains tax in the navigator to go back "
        "to the rest of your return, where this menu can be used.");
  if (!FieldChecked(2456))
    return QStringLiteral(
        "Not available on this screen. This menu can be used on the screens that show the navigator.");
  return QStringLiteral("Not available on this screen.");
}

// A menu of the main window's menu bar as a screen reader hears it: its title, the key that opens
// it, and, when none of its entries can be chosen, why (its description, read as the title takes
// the focus).
class TMenuTitleAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TMenuTitleAccessible(QAction* action, QMenuBar* bar) : FAction(action), FBar(bar) {}

  bool isValid() const override { return FAction && FBar; }
  QObject* object() const override { return FAction; }
  QWindow* window() const override { return FBar ? FBar->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FBar.data()); }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && Menu() ? QAccessible::queryAccessibleInterface(Menu()) : nullptr;
  }
  int childCount() const override { return Menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && Menu() && child->object() == Menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name: return WithoutMnemonics(FAction->text());
      case QAccessible::Accelerator: return TitleKey(FAction->text());
      case QAccessible::Description: return Menu() ? WhyUnavailable(Menu()) : QString();
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    return FBar->actionGeometry(FAction).translated(FBar->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.invisible = !FBar->isVisible() || !FAction->isVisible();
    s.focused = FBar->activeAction() == FAction;
    s.disabled = !FAction->isEnabled();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  // Its one action opens the menu (or closes it when it is open).
  QStringList actionNames() const override { return {showMenuAction()}; }
  void doAction(const QString& name) override {
    if (!isValid() || name != showMenuAction() || !FAction->isEnabled()) return;
    if (Menu() && Menu()->isVisible())
      Menu()->hide();
    else
      FBar->setActiveAction(FAction);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QMenu* Menu() const { return FAction ? FAction->menu() : nullptr; }

  QPointer<QAction> FAction;
  QPointer<QMenuBar> FBar;
};

// The menus of a main window's menu bar speak through TMenuTitleAccessible; every other action as
// the toolkit has it.
QAccessibleInterface* MenuTitleInterfaces(const QString& className, QObject* object) {
  if (className != QLatin1String("QAction")) return nullptr;
  auto* action = static_cast<QAction*>(object);
  if (!action->menu()) return nullptr;
  for (QObject* owner : action->associatedObjects())
    if (auto* bar = qobject_cast<QMenuBar*>(owner); bar && qobject_cast<TMainForm*>(bar->window()))
      return new TMenuTitleAccessible(action, bar);
  return nullptr;
}

// The status text: where its panel is too narrow for it, it goes on over more lines and the status
// bar is as high as they are. At one width the text keeps the height it has had: the bar does not
// drop a line as a text goes (the table's keys hint, as the focus leaves a table), and the screen
// above it keeps its size.
class TStatusTextLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override { return AtItsWidth(QLabel::sizeHint()); }
  QSize minimumSizeHint() const override { return AtItsWidth(QLabel::minimumSizeHint()); }
  int heightForWidth(int width) const override {
    const int height = text().isEmpty() ? 0 : QLabel::heightForWidth(width);
    return width == FHeldWidth ? std::max(height, FHeldHeight) : height;
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    if (event->size().width() != FHeldWidth) {
      FHeldWidth = event->size().width();
      FHeldHeight = 0;
    }
    FHeldHeight = std::max(FHeldHeight, event->size().height());
    if (event->size().width() != event->oldSize().width() && heightForWidth(width()) > height()) updateGeometry();
  }

 private:
  QSize AtItsWidth(QSize s) const {
    if (width() > 0) s.setHeight(std::max(s.height(), heightForWidth(width())));
    return s;
  }
  int FHeldWidth = -1;
  int FHeldHeight = 0;
};

// The handlers that the menu documents name, by name.
const std::map<QString, TMainForm::THandler>& Handlers() {
  static const std::map<QString, TMainForm::THandler> handlers = {
      {QStringLiteral("NewFileExecute"), &TMainForm::NewFileExecute},
      {QStringLiteral("OpenFileExecute"), &TMainForm::OpenFileExecute},
      {QStringLiteral("SaveFileExecute"), &TMainForm::SaveFileExecute},
      {QStringLiteral("SaveAsFileExecute"), &TMainForm::SaveAsFileExecute},
      {QStringLiteral("PrinterSetupExecute"), &TMainForm::PrinterSetupExecute},
      {QStringLiteral("PreviewPrintExecute"), &TMainForm::PreviewPrintExecute},
      {QStringLiteral("MostRecentFilesExecute"), &TMainForm::MostRecentFilesExecute},
      {QStringLiteral("ExitFileExecute"), &TMainForm::ExitFileExecute},
      {QStringLiteral("TaxReturnViewExecute"), &TMainForm::TaxReturnViewExecute},
      {QStringLiteral("TaxEstimateExecute"), &TMainForm::TaxEstimateExecute},
      {QStringLiteral("CalculatorExecute"), &TMainForm::CalculatorExecute},
      {QStringLiteral("NotesExecute"), &TMainForm::NotesExecute},
      {QStringLiteral("AdditionalInfoExecute"), &TMainForm::AdditionalInfoExecute},
      {QStringLiteral("HyperlinksExecute"), &TMainForm::HyperlinksExecute},
      {QStringLiteral("TabForwardExecute"), &TMainForm::TabForwardExecute},
      {QStringLiteral("TabBackwardExecute"), &TMainForm::TabBackwardExecute},
      {QStringLiteral("DescribeColumnExecute"), &TMainForm::DescribeColumnExecute},
      {QStringLiteral("ShortcutKeysExecute"), &TMainForm::ShortcutKeysExecute},
      {QStringLiteral("HelpCurScreenExecute"), &TMainForm::HelpCurScreenExecute},
      {QStringLiteral("qivoHelpExecute"), &TMainForm::qivoHelpExecute},
      {QStringLiteral("ContactUsExecute"), &TMainForm::ContactUsExecute},
      {QStringLiteral("AmendmentsExecute"), &TMainForm::AmendmentsExecute},
      {QStringLiteral("NoticeOfAssessmentExecute"), &TMainForm::NoticeOfAssessmentExecute},
      {QStringLiteral("CheckForUpdatesExecute"), &TMainForm::CheckForUpdatesExecute},
      {QStringLiteral("AboutqivoExecute"), &TMainForm::AboutqivoExecute},
      {QStringLiteral("NavigatorMenuItemClick"), &TMainForm::NavigatorMenuItemClick},
      {QStringLiteral("ResetAppSizeExecute"), &TMainForm::ResetAppSizeExecute},
      {QStringLiteral("btnMultiDeleteClick"), &TMainForm::btnMultiDeleteClick},
      {QStringLiteral("JumpExecute"), &TMainForm::JumpExecute},
      {QStringLiteral("Last10ScreensExecute"), &TMainForm::Last10ScreensExecute},
      {QStringLiteral("LoadNextScreenExecute"), &TMainForm::LoadNextScreenExecute},
      {QStringLiteral("LoadPrevScreenExecute"), &TMainForm::LoadPrevScreenExecute},
      {QStringLiteral("ScreenDumpExecute"), &TMainForm::ScreenDumpExecute},
      {QStringLiteral("ClearLodgDetailsExecute"), &TMainForm::ClearLodgDetailsExecute},
      {QStringLiteral("ToggleSystemParamExecute"), &TMainForm::ToggleSystemParamExecute},
#ifdef QIVO_HELPDESK
      {QStringLiteral("InternalsExecute"), &TMainForm::InternalsExecute},
      {QStringLiteral("ShowTagsExecute"), &TMainForm::ShowTagsExecute},
      {QStringLiteral("CreateELSExecute"), &TMainForm::CreateELSExecute},
#endif
  };
  return handlers;
}

template <typename R, typename F>
R Call(const F& f, R fallback) {
  return f ? f() : fallback;
}
}  // namespace

TMainForm* MainForm() { return g_mainForm; }

// ---- creation -----------------------------------------------------------------------------------

TStartPlacement StartPlacementForScreenHeight(int screenHeight) {
  if (screenHeight < 768) return TStartPlacement::LowResolution;
  return screenHeight == 768 ? TStartPlacement::Maximised : TStartPlacement::Centred;
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  g_mainForm = this;
  setObjectName(QStringLiteral("MainForm"));
  // The menus' access keys and the other shortcuts act in the order the keys were typed while a
  // screen reader holds them (ShortcutsInTurn.h).
  MatchShortcutsInTurn();
  FitLeastSizeToScreen();
  FormCreate();
}

TMainForm::~TMainForm() {
  QObject::disconnect(FFocusConnection);
  if (GetSaveOpenHost() == this) SetSaveOpenHost(nullptr);
  if (g_mainForm == this) g_mainForm = nullptr;
}

void TMainForm::FormCreate() {
  ApplyMainWindowFormatSettings();
  AboutOpened = false;
  AskSaveOnNew = true;
  ResetReturnSession();
  SetReturnDefaults();
  ReadCommandLineSwitches(QCoreApplication::arguments().mid(1));

  CreateDesignActions();
  ResetAppSizeExecute();
  const QScreen* screen = QGuiApplication::primaryScreen();
  switch (StartPlacementForScreenHeight(screen ? screen->geometry().height() : 768)) {
    case TStartPlacement::LowResolution:
      // In the top left corner of what the desktop leaves the windows.
      move(screen ? screen->availableGeometry().topLeft() : QPoint(0, 0));
      ShowLowScreenResWarning();
      break;
    case TStartPlacement::Maximised: setWindowState(Qt::WindowMaximized); break;
    case TStartPlacement::Centred: break;
  }
  CurrentPage = 0;
  CurrentSubScreen = VisionImpairedMode ? 41 : 51;
  ApplyMainWindowFormatSettings();
  ClearValidationErrors();
  CalculatorInstance = 0;
  AutosaveTicks = 0;
  DataModified = false;
  TVariableDisplay::ShowParameters = false;
  TVariableDisplay::RefreshMarksPending = false;
  setWindowTitle(QStringLiteral("Qivo ") + QStringLiteral("2010") + QStringLiteral(" No data file loaded"));

  QString startMessage;
  if (HelpdeskStaffMode)
    startMessage = QStringLiteral(
                       "This is the HELPDESK version of qivo\r\n\r\nIt is only to be used by qivo trained Helpdesk "
                       "Staff, or for\r\nTesting or Product Development purposes\r\n\r\nYou CANNOT LODGE your tax "
                       "return via VEVadu with this\r\nversion of the qivo software\r\n\r\nTo lodge your return via "
                       "VEVadu, you need to run the VEVadu\r\nversion of qivo\r\n\r\nClick on Start /VEVadu "
                       "Applications/QIVO") +
                   QStringLiteral("2010");
  else if (HelpdeskMode)
    startMessage = QStringLiteral(
                       "DO NOT LODGE your tax return with this version of qivo.\r\nThis is a helpdesk version ONLY to "
                       "be used to assist Taxpayers.\r\nTo lodge your return, use Start -> VEVadu Applications -> "
                       "qivo ") +
                   TVariableManager::ReplaceVariables(QStringLiteral("<@TaxYear>"));
  if (!startMessage.isEmpty()) AppMessageDlg(startMessage, DLG_WARNING, mbOK);

  FFocusConnection = connect(qApp, &QApplication::focusChanged, this, [this] { ActiveFormChange(); });
  InitStatusBar();

  FTimer = new QTimer(this);
  FTimer->setObjectName(QStringLiteral("Timer1"));
  SetSaveOpenHost(this);
  // The menu bar shows only the menus' titles until then (or until a menu is opened first).
  AddInterviewStartStep("menu entries", [this] { TUIMenuBars::MakeEntries(menuBar()); });
}

void TMainForm::AddInterviewStartStep(const char* name, std::function<void()> run) {
  FStartSteps.push_back({name, std::move(run)});
}

void TMainForm::CreateDesignActions() {
  struct Def {
    const char* name;
    const char* caption;
    QKeySequence key;
    THandler handler;
  } defs[] = {
      {"OpenFile", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), &TMainForm::OpenFileExecute},
      {"SaveFile", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), &TMainForm::SaveFileExecute},
      {"PreviewPrint", "&Preview / Print", QKeySequence(Qt::CTRL | Qt::Key_P), &TMainForm::PreviewPrintExecute},
      {"Calculator", "&Calculator", QKeySequence(Qt::CTRL | Qt::Key_K), &TMainForm::CalculatorExecute},
      {"Hyperlinks", "&Hyperlinks", QKeySequence(Qt::Key_F7), &TMainForm::HyperlinksExecute},
      {"HelpCurScreen", "&Help for current screen", QKeySequence(Qt::Key_F1), &TMainForm::HelpCurScreenExecute},
      {"ShortcutKeys", "Shortcut &keys", QKeySequence(Qt::Key_F9), &TMainForm::ShortcutKeysExecute},
      {"Jump", "&Jump", QKeySequence(Qt::CTRL | Qt::Key_J), &TMainForm::JumpExecute},
      {"LoadPrevScreen", "Load &previous screen", QKeySequence(Qt::Key_F11), &TMainForm::LoadPrevScreenExecute},
      {"LoadNextScreen", "Load &next screen", QKeySequence(Qt::Key_F12), &TMainForm::LoadNextScreenExecute},
      {"Action1", "multiDeleteAction", QKeySequence(Qt::CTRL | Qt::Key_D), &TMainForm::btnMultiDeleteClick},
      // Ctrl+A is given to it by the interview frame on the screens that take additional information.
      {"AdditionalInfo", "&Additional information", QKeySequence(), &TMainForm::AdditionalInfoExecute},
  };
  for (const Def& d : defs) {
    auto* action = new QAction(QString::fromUtf8(d.caption), this);
    action->setObjectName(QString::fromLatin1(d.name));
    action->setShortcut(d.key);
    action->setShortcutContext(Qt::WindowShortcut);
    const THandler handler = d.handler;
    connect(action, &QAction::triggered, this, [this, handler, action] { (this->*handler)(action); });
    addAction(action);
    FDesignActions[action->objectName()] = action;
  }
}

QAction* TMainForm::DesignAction(const QString& name) const {
  const auto it = FDesignActions.find(name);
  return it == FDesignActions.end() ? nullptr : it->second;
}

void TMainForm::showEvent(QShowEvent* event) {
  BuildStandIn();
  QMainWindow::showEvent(event);
  FormShow();
  // The window manager's frame is known once the window is on the screen: the window, frame and
  // all, is kept inside what the desktop leaves it, on whichever screen it stands.
  if (!FWatchingScreen) {
    FWatchingScreen = true;
    if (QWindow* window = windowHandle()) {
      connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
        if (screen) connect(screen, &QScreen::availableGeometryChanged, this, [this] { KeepInsideScreen(); });
        KeepInsideScreen();
      });
      if (QScreen* screen = window->screen())
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { KeepInsideScreen(); });
    }
  }
  QTimer::singleShot(0, this, [this] { KeepInsideScreen(); });
}

void TMainForm::BuildStandIn() {
  // Made when first needed: the program installs its interview frame before the window is shown,
  // and the frame takes the client area's place.
  if (FFrame || FNavigator) return;
  // The client area: the navigator beside the screen area, until the interview frame comes.
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("InterviewStandIn"));
  auto* layout = new QHBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FNavigator = new TNavigatorFrame(client);
  FNavigator->Initialise(TQivoNavigatorData::Instance());
  FNavigator->SetOnSelectItem([this](TNavigatorFrame*, TNavigatorItem* item) { NavigatorItemChosen(item); });
  FNavigator->setFixedWidth(180);
  layout->addWidget(FNavigator);
  FScreenArea = new QWidget(client);
  FScreenArea->setObjectName(QStringLiteral("ScreenArea"));
  layout->addWidget(FScreenArea, 1);
  setCentralWidget(client);
  FNavigator->hide();  // shown with the interview at the first timer tick
  // Made while the window is being shown, it is shown with it.
  if (isVisible()) client->show();
}

TNavigatorFrame* TMainForm::StandInNavigator() {
  BuildStandIn();
  return FNavigator;
}

void TMainForm::setVisible(bool visible) {
  if (visible && !isVisible()) BuildMenuBar();
  QMainWindow::setVisible(visible);
}

void TMainForm::BuildMenuBar() {
  if (!FMenuBuilt) {
    FMenuBuilt = true;
    static const bool titlesSpeak = [] {
      QAccessible::installFactory(MenuTitleInterfaces);
      return true;
    }();
    Q_UNUSED(titlesSpeak)
    TUIMenuBars::BuildMenu(
        menuBar(), [this](QAction* a, const QString& name) { BindMenuAction(a, name); }, this);
    // The entries inside the menus are made behind the first screen (or as a menu opens first).
    TUIMenuBars::WhenEntriesMade(menuBar(), [bar = menuBar()] { TUIMenuBars::SetGridOnlyEnabled(bar, false); });
  }
  if (QAction* a = FindMenuAction(QStringLiteral("helpdesk"))) a->setVisible(HelpdeskMode);
  const bool internals = InternalsOptionEnabled();
  TUIMenuBars::WhenEntriesMade(menuBar(), [this, internals] {
    if (QAction* a = FindMenuAction(QStringLiteral("internals"))) a->setVisible(internals);
  });
  if (QAction* a = FindMenuAction(QStringLiteral("accessibility"))) a->setVisible(VisionImpairedMode);
}

void TMainForm::FormShow() {
  BuildMenuBar();
  // Asked, not painted at once: the splash is painted with its own pending painting in the next
  // round of the event loop, once and not twice.
  if (SplashForm) SplashForm->update();
  FTimer->disconnect(this);
  connect(FTimer, &QTimer::timeout, this, &TMainForm::FirstTimerTick);
  FTimer->start(2000);
}

bool TMainForm::InternalsOptionEnabled() {
  QVariant value;
  try {
    ReadRegistryValue(QStringLiteral("SOFTWARE\\ZRV\\qivo\\client"), QStringLiteral("DisplayInternalsOption"), value);
  } catch (...) {
    return false;
  }
  return value.isValid() && value.toString() == QLatin1String("1");
}

void TMainForm::FirstTimerTick() {
  FTimer->disconnect(this);
  connect(FTimer, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  FTimer->start(60000);
  FResizeHandlerOn = true;
  MainFormResize();
  if (SplashForm && !AboutOpened) {
    TaxReturnViewExecute(nullptr);
    // The screen settles (its layouts, polish and queued calls) and is painted before the splash
    // goes: the window system's exposure of what the splash covered paints every widget still
    // waiting for a painting, and would paint the screen where it stood before its layout ran,
    // then again where it belongs. Painted first, the exposure only shows what was painted.
    QCoreApplication::sendPostedEvents();
    SplashForm->hide();
    delete SplashForm.data();
    SplashForm = nullptr;
  }
  // Behind the first screen's painting: the window's update request is posted at low priority,
  // and events of one priority are delivered in the order they were posted.
  if (!InterviewStartWorkDone())
    QCoreApplication::postEvent(this, new QEvent(InterviewStartedEvent()), Qt::LowEventPriority);
}

QEvent::Type TMainForm::InterviewStartedEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

bool TMainForm::event(QEvent* event) {
  if (event->type() != InterviewStartedEvent()) return QMainWindow::event(event);
  RunNextStartStep();
  return true;
}

void TMainForm::RunNextStartStep() {
  if (InterviewStartWorkDone()) return;
  // Taken out first: a step may add steps.
  const TStartStep step = FStartSteps[FStartStepsRun++];
  if (StartStepObserver) StartStepObserver(step.name, false);
  step.run();
  if (StartStepObserver) StartStepObserver(step.name, true);
  // The next step is posted behind what this one posted and comes in the next round of the
  // event loop, after the keys, clicks and paintings that arrived meanwhile.
  if (!InterviewStartWorkDone())
    QCoreApplication::postEvent(this, new QEvent(InterviewStartedEvent()), Qt::LowEventPriority);
}

void TMainForm::Timer1Timer() { AutosaveTimerTick(); }

void TMainForm::MainFormResize() {
  if (Call(FHooks.screenShown, false) && FHooks.relayout) FHooks.relayout();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (FResizeHandlerOn) MainFormResize();
  // Until the interview starts, the window manager's frame comes and the window is kept inside
  // the screen with it; from then on the window stands where the user puts it.
  if (!FResizeHandlerOn && isVisible()) KeepInsideScreen();
}

void TMainForm::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (!FResizeHandlerOn && isVisible()) KeepInsideScreen();
}

// ---- the interview frame ------------------------------------------------------------------------

void TMainForm::SetInterviewFrame(QWidget* frame, TInterviewFrameHooks hooks) {
  FHooks = std::move(hooks);
  FFrame = frame;
  QWidget* old = takeCentralWidget();
  setCentralWidget(frame);
  FNavigator = nullptr;
  FScreenArea = nullptr;
  delete old;
}

void TMainForm::NavigatorItemChosen(TNavigatorItem* item) {
  if (!item) return;
  if (FHooks.selectItem) {
    FHooks.selectItem(item);
    return;
  }
  CurrentPage = item->fScreenId / 100;
  CurrentSubScreen = item->fScreenId % 100;
  ShowCurrentScreen();
}

void TMainForm::ShowCurrentScreen() {
  if (FHooks.showCurrentScreen) {
    FHooks.showCurrentScreen();
    return;
  }
  // No frame: the position is all there is to show.
  FPanels[0]->setText(QStringLiteral("Screen: ") + QString::number(ScreenNumber()));
  if (FNavigator && FNavigator->isVisible()) FNavigator->SelectItemByScreenID(ScreenNumber());
}

void TMainForm::ShowInterview() {
  BuildStandIn();
  if (FNavigator) FNavigator->show();
  LeaveTaxReturnView(this);
}

void TMainForm::ShowInterviewOrRefillView() {
  if (TaxReturnViewShown(this)) {
    ::TaxReturnViewExecute(this, nullptr);
    return;
  }
  ShowInterview();
  FillReturnViewEdits();
}

void TMainForm::TaxReturnViewExecute(QAction* sender) {
  BuildStandIn();
  if (FNavigator) FNavigator->show();  // the interview of a window without its frame
  ::TaxReturnViewExecute(this, sender);
}

// ---- menu ---------------------------------------------------------------------------------------

TMainForm::THandler TMainForm::FindHandler(const QString& name) const {
  if (name.size() > 255) return nullptr;
  const auto it = Handlers().find(name);
  return it == Handlers().end() ? nullptr : it->second;
}

void TMainForm::BindMenuAction(QAction* action, const QString& handlerName) {
  const THandler handler = handlerName.isEmpty() ? &TMainForm::NavigatorMenuItemClick : FindHandler(handlerName);
  if (!handler) return;  // a name the window does not publish: the entry does nothing
  connect(action, &QAction::triggered, this, [this, handler, action] { (this->*handler)(action); });
}

QAction* TMainForm::FindMenuAction(const QString& id) const { return TUIMenuBars::FindAction(menuBar(), id); }

void TMainForm::RebuildRecentFileItems() {
  TUIMenuBars::RebuildMRUItems(menuBar(), nullptr, [this](QAction* a, const QString& n) { BindMenuAction(a, n); });
}

int TMainForm::RecentFileCount() { return TUIMenuBars::RecentFileCount(); }

namespace {
// The menu bar takes the focus while its menus are opened by keyboard (Alt and a letter): the
// focus is then still the table's as far as the menus' commands go.
bool IsMenuFocus(const QWidget* w) { return w && (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w)); }
// The control of a table that had the focus last; a menu opened from it by keyboard acts on it.
QPointer<QWidget>& LastTableFocus() {
  static QPointer<QWidget> focus;
  return focus;
}
}  // namespace

void TMainForm::ActiveFormChange() {
  if (!FMenuBuilt) return;
  QWidget* focus = QApplication::focusWidget();
  if (IsMenuFocus(focus) && LastTableFocus()) return;
  LastTableFocus() = nullptr;
  QMenuBar* bar = menuBar();
  TUIMenuBars::WhenEntriesMade(bar, [bar] { TUIMenuBars::SetGridOnlyEnabled(bar, false); });
  if (!Call(FHooks.screenShown, false)) return;
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (qobject_cast<TXGrid*>(w)) {
      LastTableFocus() = focus;
      TUIMenuBars::WhenEntriesMade(bar, [bar] { TUIMenuBars::SetGridOnlyEnabled(bar, true); });
      return;
    }
}

// ---- file commands ------------------------------------------------------------------------------

void TMainForm::NewFileExecute(QAction*) { NewFileCommand(); }
void TMainForm::OpenFileExecute(QAction*) { OpenFileCommand(); }
void TMainForm::SaveFileExecute(QAction*) { SaveFileCommand(); }
void TMainForm::SaveAsFileExecute(QAction*) { SaveReturn(true); }

// The printer chosen here is the one the preview window prints on.
void TMainForm::PrinterSetupExecute(QAction*) { RunPrinterSetup(this); }

void TMainForm::PreviewPrintExecute(QAction*) {
  CurrentPage = 81;
  CurrentSubScreen = 3;
  ShowCurrentScreen();
}

void TMainForm::TaxEstimateExecute(QAction*) {
  CurrentPage = 81;
  CurrentSubScreen = 1;
  ShowCurrentScreen();
}

void TMainForm::MostRecentFilesExecute(QAction* sender) {
  if (!sender) return;
  // The entry keeps its file's whole name; the caption shows it after the number.
  QString name = sender->data().toString();
  if (name.isEmpty()) {
    name = sender->text();
    name.remove(QChar('&'));
    name.remove(0, 2);
  }
  OpenRecentFileCommand(name);
}

void TMainForm::ExitFileExecute(QAction*) {
  QMetaObject::invokeMethod(this, &TMainForm::FileExitItemClick, Qt::QueuedConnection);
}

void TMainForm::FileExitItemClick() {
  StoreShownScreen();
  close();
}

// ---- view, tools and help -----------------------------------------------------------------------

void TMainForm::CalculatorExecute(QAction*) {
  static const char* const candidates[] = {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "xcalc"};
  for (const char* c : candidates) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(c));
    if (path.isEmpty()) continue;
    qint64 pid = 0;
    if (QProcess::startDetached(path, {}, QFileInfo(path).absolutePath(), &pid)) CalculatorInstance = pid;
    QCoreApplication::processEvents();
    return;
  }
  Inform(QStringLiteral("Can't find ") + QStringLiteral("a calculator program") + QStringLiteral("..."));
}

void TMainForm::NotesExecute(QAction*) {
  if (!NotesWindow) {
    NotesWindow = new TNotesForm(nullptr);
    SetFieldChecked(2579);
  }
  NotesWindow->show();
}

void TMainForm::AdditionalInfoExecute(QAction*) {
  if (!FieldChecked(2580) || !InfoWindow) {
    InfoWindow = new TInfoForm(this);
    SetFieldChecked(2580);
  }
  InfoWindow->show();
}

void TMainForm::HyperlinksExecute(QAction*) {
  if (VisionImpairedMode && FHooks.showHyperlinks) FHooks.showHyperlinks();
}

void TMainForm::SendKey(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  // Chosen from a menu opened by keyboard: the table the person was in.
  if ((!target || IsMenuFocus(target)) && LastTableFocus()) {
    target = LastTableFocus();
    target->setFocus(Qt::OtherFocusReason);
  }
  if (!target) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QCoreApplication::sendEvent(target, &release);
}

// The key goes to the table once the menu it was chosen from has closed and given the focus back.
void TMainForm::TabForwardExecute(QAction*) {
  QTimer::singleShot(0, this, [this] { SendKey(Qt::Key_F6, Qt::NoModifier); });
}
void TMainForm::TabBackwardExecute(QAction*) {
  QTimer::singleShot(0, this, [this] { SendKey(Qt::Key_F6, Qt::ShiftModifier); });
}
void TMainForm::DescribeColumnExecute(QAction*) {
  QTimer::singleShot(0, this, [this] { SendKey(Qt::Key_F8, Qt::NoModifier); });
}
void TMainForm::ShortcutKeysExecute(QAction*) { ShowShortcutKeys(); }

void TMainForm::HelpCurScreenExecute(QAction*) {
  if (!FHooks.helpContext) return;
  if (const std::optional<int> context = FHooks.helpContext()) ShowHelpTopic(QString::number(*context), hmQivo);
}

void TMainForm::qivoHelpExecute(QAction*) { ShowHelpTopic(QString(), CGTMode ? hmCGT : hmQivo); }
void TMainForm::ContactUsExecute(QAction*) { ShowHelpTopic(QStringLiteral("118"), hmQivo); }
void TMainForm::AmendmentsExecute(QAction*) { ShowHelpTopic(QStringLiteral("33"), hmQivo); }
void TMainForm::NoticeOfAssessmentExecute(QAction*) { ShowHelpTopic(QStringLiteral("352"), hmQivo); }

void TMainForm::CheckForUpdatesExecute(QAction*) {
  if (FHooks.showUpdateScreen) FHooks.showUpdateScreen();
}

void TMainForm::AboutqivoExecute(QAction*) {
  AboutOpened = true;
  if (SplashForm) {
    // The About box takes the splash's place.
    SplashForm->hide();
    delete SplashForm.data();
  }
  SplashForm = new TAboutForm(nullptr);
  ExecModal(SplashForm);
  delete SplashForm.data();
  SplashForm = nullptr;
}

void TMainForm::NavigatorMenuItemClick(QAction* sender) {
  if (!sender) return;
  const int tag = sender->data().toInt();
  CurrentPage = tag / 100;
  CurrentSubScreen = tag % 100;
  ShowCurrentScreen();
}

namespace {
// What the desktop leaves the windows on the window's screen (the whole screen less its panels).
QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
// The frame the window manager puts around the window (none known before it is shown).
QSize FrameAround(const QWidget* window) { return window->frameGeometry().size() - window->geometry().size(); }
}  // namespace

void TMainForm::FitLeastSizeToScreen() {
  // 800 x 600, or less where the desktop leaves less: the window can always be made to fit.
  const QSize least = QSize(800, 600).boundedTo(AvailableArea(this).size() - FrameAround(this));
  if (least != minimumSize()) setMinimumSize(least);
}

void TMainForm::KeepInsideScreen() {
  FitLeastSizeToScreen();
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect area = AvailableArea(this);
  const QSize frame = FrameAround(this);
  const QSize size = this->size().boundedTo(area.size() - frame);
  if (size != this->size()) resize(size);
  // The whole frame inside the area: moved up and left as far as it reaches beyond it.
  const QRect outer(frameGeometry().topLeft(), size + frame);
  QPoint at = outer.topLeft();
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  if (at != outer.topLeft()) move(at);
}

void TMainForm::ResetAppSizeExecute(QAction*) {
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
  // 1024 x 768 centred, or as much as the desktop leaves the windows.
  const QRect area = AvailableArea(this);
  const QSize frame = FrameAround(this);
  const QSize size = QSize(1024, 768).boundedTo(area.size() - frame);
  resize(size);
  move(area.left() + std::max(0, (area.width() - size.width() - frame.width()) / 2),
       area.top() + std::max(0, (area.height() - size.height() - frame.height()) / 2));
  if (FHooks.setControlPanelWidth) FHooks.setControlPanelWidth(180);
}

void TMainForm::btnMultiDeleteClick(QAction*) {
  if (FHooks.multiDelete) FHooks.multiDelete();
}

// ---- helpdesk commands --------------------------------------------------------------------------

void TMainForm::JumpExecute(QAction*) {
  if (!HelpdeskMode) return;
  QString answer;
  const bool ok = askJumpScreen ? askJumpScreen(answer) : [&] {
    bool accepted = false;
    answer = QInputDialog::getText(this, QStringLiteral("Jump"), QStringLiteral("Enter screen number to jump to: "),
                                   QLineEdit::Normal, QString(), &accepted);
    return accepted;
  }();
  if (!ok || answer.isEmpty()) return;
  bool number = false;
  const int screen = int(int16_t(answer.trimmed().toInt(&number)));
  if (!number) {
    ShowAppError(QStringLiteral("'%1' is not a valid integer value").arg(answer));
    return;
  }
  CurrentPage = screen / 100;
  CurrentSubScreen = screen % 100;
  ShowCurrentScreen();
}

void TMainForm::Last10ScreensExecute(QAction*) {
  QString text = QStringLiteral("The last 10 screens are: \r\n\r\n");
  const qsizetype n = ScreenHistory.size();
  for (qsizetype i = n - 1; i >= std::max<qsizetype>(0, n - 10); --i)
    text += QStringLiteral("\r\n") + QString::number(ScreenHistory[i]);
  Ask(text, mbOK, mbOK);
}

void TMainForm::LoadNextScreenExecute(QAction*) {
  if (!HelpdeskMode || !FHooks.lastSubScreen) return;
  ++CurrentSubScreen;
  if (CurrentSubScreen > FHooks.lastSubScreen(CurrentPage)) {
    if (CurrentPage > 79) {
      CurrentSubScreen = FHooks.lastSubScreen(CurrentPage);
    } else {
      ++CurrentPage;
      CurrentSubScreen = 1;
    }
  }
  ShowCurrentScreen();
}

void TMainForm::LoadPrevScreenExecute(QAction*) {
  if (!HelpdeskMode || !FHooks.lastSubScreen) return;
  if (CurrentSubScreen < 2 && CurrentPage != 0) {
    --CurrentPage;
    CurrentSubScreen = FHooks.lastSubScreen(CurrentPage);
  } else if (CurrentSubScreen >= 2) {
    --CurrentSubScreen;
  }
  ShowCurrentScreen();
}

void TMainForm::ScreenDumpExecute(QAction*) {
  if (!HelpdeskMode) return;
  const QString path = QDir(QCoreApplication::applicationDirPath())
                           .filePath(QStringLiteral("QIVO%1.bmp").arg(ScreenNumber(), 4, 10, QChar('0')));
  if (QWidget* client = centralWidget()) client->grab().save(path, "BMP");
  Inform(QStringLiteral("Screen image saved to the file ") + path);
}

void TMainForm::ClearLodgDetailsExecute(QAction*) {
  for (int field : {1479, 1480, 1478, 1490, 1453}) ClearField(field);
  SaveReturnFile(CurrentFileName, false, true);
  UpdateCaption();
}

void TMainForm::ToggleSystemParamExecute(QAction*) {
  if (!HelpdeskMode) return;
  TVariableDisplay::ShowParameters = !TVariableDisplay::ShowParameters;
  if (QAction* a = FindMenuAction(QStringLiteral("showsysparams")))
    a->setText(TVariableDisplay::ShowParameters ? QStringLiteral("Hide system &parameters")
                                                : QStringLiteral("Show system &parameters"));
  TVariableDisplay::RefreshMarksPending = true;
  if (FFrame) FFrame->update();
}

#ifdef QIVO_HELPDESK
void TMainForm::InternalsExecute(QAction*) { OpenInternalsViewer(this); }
void TMainForm::ShowTagsExecute(QAction*) { ShowTagsWindow(this, TagsWindow); }
void TMainForm::CreateELSExecute(QAction*) { ShowELSTagsWindow(); }
#endif

// ---- caption, status bar and progress -----------------------------------------------------------

void TMainForm::UpdateCaption() {
  QString caption;
  BuildMainCaption(ReturnLodged(), caption);
  setWindowTitle(caption);
}

void TMainForm::InitStatusBar() {
  const int widths[4] = {100, 250, 200, 50};
  for (int i = 0; i < 4; ++i) {
    FPanels[i] = i == 1 ? new TStatusTextLabel(this) : new QLabel(this);
    FPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    FPanels[i]->setFixedWidth(widths[i]);
  }
  // The screen's number shows whole in the font the desktop gives: the panel is as wide as its
  // widest text needs.
  const QFontMetrics fm = FPanels[0]->fontMetrics();
  FPanels[0]->setFixedWidth(std::max(widths[0], fm.horizontalAdvance(QStringLiteral("Screen: 8888")) +
                                                    fm.averageCharWidth() + FPanels[0]->contentsMargins().left() +
                                                    FPanels[0]->contentsMargins().right()));
  // The status text takes the room the other panels leave, so that a long one ("Pre-filling in
  // progress. Wait for confirmation...") stops short of the progress bar; where that room is too
  // narrow for it, it goes on over another line.
  FPanels[1]->setMinimumWidth(widths[1]);
  FPanels[1]->setMaximumWidth(QWIDGETSIZE_MAX);
  FPanels[1]->setWordWrap(true);
  FProgressBar = new QProgressBar(FPanels[2]);
  FProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  FProgressBar->setRange(0, 100);
  FProgressBar->setTextVisible(false);
  FProgressBar->setGeometry(0, 0, widths[2] - 5, std::max(16, fm.height()));
  for (QLabel* panel : FPanels) statusBar()->addWidget(panel, panel == FPanels[1] ? 1 : 0);
  HideProgressBar(false);
}

void TMainForm::ShowProgressBar() {
  FProgressBar->show();
  FPanels[1]->clear();
  FProgressBar->setValue(0);
  FProgressBar->repaint();
}

void TMainForm::HideProgressBar(bool Wait) {
  if (Wait) QThread::msleep(1000);
  FProgressBar->hide();
  FPanels[1]->clear();
  FProgressBar->setValue(0);
}

void TMainForm::IncreaseProgress(int Delta) {
  FProgressBar->show();
  FProgressBar->setValue(std::min(FProgressBar->maximum(), FProgressBar->value() + Delta));
  FProgressBar->repaint();
}

void TMainForm::SetProgressPosition(int Value) {
  FProgressBar->setValue(Value);
  FProgressBar->repaint();
}

void TMainForm::SetStatusText(const QString& Text) {
  FPanels[1]->setText(Text + QStringLiteral("..."));
  statusBar()->repaint();
}

// ---- close --------------------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
  FormClose();
}

bool TMainForm::FormCloseQuery() {
  // The close box stores the screen's controls as File > Exit does, before anything is asked.
  StoreShownScreen();
  bool canClose = true;
  if (Call(FHooks.screenShown, false)) {
    // One refusal, one message: the capital-gains screens refuse before their completeness is
    // asked.
    if (CGTMode) {
      AppMessageDlg(QStringLiteral("You must complete this section before saving."), DLG_WARNING, mbOK);
      canClose = false;
    } else if (Call(FHooks.screenIncomplete, false)) {
      AppMessageDlg(QStringLiteral("You must complete this section before closing."), DLG_WARNING, mbOK);
      canClose = false;
    } else {
      canClose = ScreenGridsValid();
    }
  }
  if (canClose && ScreenNumber() == 8219 && FieldChecked(2710)) {
    ShowAppMessage(
        QStringLiteral("You must proceed to the next screen before you close qivo. Select Next to "
                       "continue."));
    canClose = false;
  }
  bool refused = false;
  const int s = CurrentSubScreen;
  if (!ReturnLodged() && !CurrentFileName.isEmpty() &&
      ((CurrentPage == 3 && (s == 19 || s == 24 || s == 60)) || (CurrentPage == 82 && s == 13))) {
    if (Ask(QStringLiteral("Your return has not yet been lodged. Are you sure you wish to quit qivo now? "), mbYesNo,
            mbYes) == mrNo) {
      canClose = false;
      refused = true;
    }
  }
  if (canClose && !refused && !AskSaveOnClose()) {
    canClose = false;
    if (FHooks.refresh) FHooks.refresh();
  }
  // The lodgment work files live in the private work folder, removed as the window closes.
  if (canClose && FHooks.closeFrame) FHooks.closeFrame();
  return canClose;
}

bool TMainForm::ScreenGridsValid() { return Call(FHooks.screenGridsValid, true); }

void TMainForm::FormClose() {
  FTimer->stop();
  if (NotesWindow) NotesWindow->deleteLater();
  if (InfoWindow) InfoWindow->deleteLater();
  ResetReturnSession();
  DeleteLodgmentWorkFiles();
  ClearValidationErrors();
  try {
    FreeFieldStore();
  } catch (...) {
    // The window still closes.
  }
}

// ---- the window and its frame, for the file commands --------------------------------------------

bool TMainForm::AskTaxFileNumber(QString& text) {
  if (askTaxFileNumber) return askTaxFileNumber(text);
  bool ok = false;
  text = QInputDialog::getText(this, QStringLiteral("Tax File Number"),
                               QStringLiteral("Enter the tax file number for this file:"), QLineEdit::Normal, QString(),
                               &ok);
  return ok;
}

void TMainForm::PauseWithHourglass() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QCoreApplication::processEvents();
  QThread::msleep(2000);
  QApplication::restoreOverrideCursor();
}

void TMainForm::CloseNotesWindow() {
  if (NotesWindow) NotesWindow->close();
}

void TMainForm::ClearAmountEdits() {
  for (IFieldOverlay* overlay : ReturnViewEdits)
    if (overlay) overlay->SetText(QString());
}

bool TMainForm::ActionPanelVisible() { return Call(FHooks.actionPanelVisible, false); }
bool TMainForm::WorksheetScreenShown() { return Call(FHooks.worksheetScreenShown, false); }
void TMainForm::StoreWorksheetTotals() {
  if (FHooks.storeWorksheetTotals) FHooks.storeWorksheetTotals();
}
void TMainForm::HideActionPanel() {
  if (FHooks.hideActionPanel) FHooks.hideActionPanel();
}
void TMainForm::SetSavingReturn(bool saving) {
  if (FHooks.setSavingReturn) FHooks.setSavingReturn(saving);
}
bool TMainForm::ScreenShown() { return Call(FHooks.screenShown, false); }
bool TMainForm::ScreenIncomplete() { return Call(FHooks.screenIncomplete, false); }
bool TMainForm::ScreenCheckPassesSilently() { return Call(FHooks.screenCheckPassesSilently, true); }
bool TMainForm::ValidateScreen() { return Call(FHooks.validateScreen, true); }
bool TMainForm::ScreenAllowsNavigation(int screenNumber) {
  return FHooks.screenAllowsNavigation ? FHooks.screenAllowsNavigation(screenNumber) : true;
}
void TMainForm::HideHint() {
  if (FHooks.hideHint) FHooks.hideHint();
}
void TMainForm::SaveScreenFields() {
  if (FHooks.saveScreenFields) FHooks.saveScreenFields();
}
void TMainForm::SaveCurrentWorksheet() {
  if (FHooks.saveCurrentWorksheet) FHooks.saveCurrentWorksheet();
}
void TMainForm::LayoutScreen() {
  if (FHooks.layoutScreen) FHooks.layoutScreen();
}
void TMainForm::CloseScreen() {
  if (FHooks.closeScreen) FHooks.closeScreen();
}
void TMainForm::DropScreen() {
  if (FHooks.dropScreen) FHooks.dropScreen();
}
void TMainForm::RememberPage() {
  if (FHooks.rememberPage) FHooks.rememberPage();
}
