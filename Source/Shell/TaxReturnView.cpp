/*
 * Swaps the main window between the interview and the return as it will print, with both held in
 * one stacked widget. TaxReturnViewExecute chooses the direction. Going to the view checks and
 * closes the interview screen, recalculates the derived fields and prints three reports into a
 * document, from which TabSetChange renders the page of the chosen tab. Going back frees that
 * document before the interview frame is raised. Field 2456 records which side is up (checked for
 * the interview) and steers the menu rules, so it changes only after the pages have been built.
 */
#include "TaxReturnView.h"

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "MessageService.h"
#include "PrintedFormsDataModule.h"
#include "RecalcDerivedFields.h"
#include "ReportLayouts.h"
#include "ReportRenderer.h"
#include "TaxEdit.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
// The tabs in order: the ten pages of the return, the four of the supplementary section and
// the four of the business schedule.
const char* const kTabs[] = {" Form ", " 2 ",          " 3 ", " 4 ", " 5 ", " 6 ",        " 7",  " 8", " 9",
                             " 10",    " Supplement ", " 2 ", " 3 ", " 4 ", " Business ", " 2 ", " 3", " 4"};
// Must equal the number of entries in kTabs: PageOfTab clamps to it, while the tab strip is filled
// from the array itself.
constexpr int kTabCount = 18;

// The report and form page of a tab.
std::pair<QString, int> FormPageOfTab(int tab) {
  // Form pages count from 1 within their report: tab 9 is page 10 of the return, tab 10 is
  // supplement page 1 (10 - 9), and tab 14 is business page 1 (14 - 13).
  if (tab < 10) return {QStringLiteral("Taxreturnpages"), tab + 1};
  if (tab < 14) return {QStringLiteral("SupplementPages"), tab - 9};
  return {QStringLiteral("Business"), tab - 13};
}

// A read-only amount overlay of the view. The overlays keep tag 0 and stay hidden: the field
// store refreshes the first overlay of a field it sets, and none names a field.
class TReturnViewEdit : public TTaxEdit, public IFieldOverlay {
 public:
  explicit TReturnViewEdit(QWidget* parent) : TTaxEdit(parent) {
    setGeometry(0, 0, 100, 19);
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
    QFont f(ReportFontFamily(QStringLiteral("Arial")));
    f.setBold(true);
    setFont(f);
    hide();
  }
  int Tag() const override { return tag; }
  QString Text() const override { return text(); }
  // The base class is named in the call because an unqualified SetNumValue would call this
  // override again without end.
  void SetNumValue(double value) override { TTaxEdit::SetNumValue(value); }
  void SetValueText(const QString& value) override { TTaxEdit::SetValueText(value); }
  void SetText(const QString& value) override { setText(value); }
  int tag = 0;
};

// One list for the whole program, filled by the view's constructor and read by
// FillReturnViewEdits. It borrows the edits; PageImage owns them as their Qt parent.
std::vector<TReturnViewEdit*>& Overlays() {
  static std::vector<TReturnViewEdit*> overlays;
  return overlays;
}

// Null for a null form, and also until EnsureView has made the stack, so callers treat null as
// "the view was never shown".
QStackedWidget* MainStack(const TMainForm* form) {
  return form ? form->findChild<QStackedWidget*>(QStringLiteral("MainStack"), Qt::FindDirectChildrenOnly) : nullptr;
}

// The view of the window, created with its stack the first time.
TTaxReturnView* EnsureView(TMainForm* form) {
  if (TTaxReturnView* view = TaxReturnViewOf(form)) return view;
  // The interview frame is taken out first because setCentralWidget deletes the central widget it
  // replaces. The frame then goes into the stack ahead of the view, which gives it the index 0
  // that ShowInterviewPanel switches to.
  QWidget* frame = form->takeCentralWidget();
  auto* stack = new QStackedWidget(form);
  stack->setObjectName(QStringLiteral("MainStack"));
  if (frame) stack->addWidget(frame);
  auto* view = new TTaxReturnView(stack);
  stack->addWidget(view);
  form->setCentralWidget(stack);
  if (frame) stack->setCurrentWidget(frame);
  return view;
}

void SetAction(TMainForm* form, const char* id, bool enabled) {
  // The callback keeps the bare pointer id, not a copy of the text, so pass a string literal or
  // something else that outlives the callback.
  TUIMenuBars::WhenEntriesMade(form->menuBar(), [form, id, enabled] {
    if (QAction* a = form->FindMenuAction(QLatin1String(id))) a->setEnabled(enabled);
  });
}

// The enable rules of the menus for the interview.
void ApplyInterviewMenuRules(TMainForm* form) {
  QMenuBar* bar = form->menuBar();
  // Read here and captured by value, so the callback applies the state as it was at this call.
  // Call this after SetViewField, which changes the field.
  const bool enabled = FieldChecked(2456);
  TUIMenuBars::WhenEntriesMade(bar, [bar, enabled] { TUIMenuBars::SetMenuEnabled(bar, enabled, QString()); });
}

// Switching sides is not an edit of the return, so the modified flag is put back to what it was
// before the field was set.
void SetViewField(bool interviewShown) {
  const bool modified = DataModified;
  if (interviewShown)
    SetFieldChecked(2456);
  else
    SetFieldUnchecked(2456);
  DataModified = modified;
}

void ShowInterviewPanel(TMainForm* form, bool showScreen) {
  SetViewField(true);
  SetAction(form, "returntointerview", false);
  SetAction(form, "taxreturnview", true);
  if (TTaxReturnView* view = TaxReturnViewOf(form)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    view->FreePages();
    QApplication::restoreOverrideCursor();
    if (QStackedWidget* stack = MainStack(form)) stack->setCurrentIndex(0);
  }
  // ShowViewPanel closes the interview screen on its way to the view, so it has to be shown again
  // here. LeaveTaxReturnView passes false to skip this.
  if (showScreen && !form->ScreenShown()) form->ShowCurrentScreen();
}

void ShowViewPanel(TMainForm* form) {
  TInterviewFrameHooks& frame = form->FrameHooks();
  if (form->ScreenShown()) {
    const int page = CurrentPage, sub = CurrentSubScreen;
    // Page and sub-screen combine into one number: page 82, sub-screen 5 gives 8205, the one
    // screen that is left without validation.
    const int screen = page * 100 + sub;
    if (screen != 8205 && !form->ValidateScreen()) {
      // The position is put back both after a refused validation and after the closing below, so
      // that a later ShowCurrentScreen starts from the screen the user left.
      CurrentPage = page;
      CurrentSubScreen = sub;
      return;  // the interview stays
    }
    if (frame.closeScreen) frame.closeScreen();  // stores the controls, closes a worksheet
    CurrentPage = page;
    CurrentSubScreen = sub;
  }
  TTaxReturnView* view = EnsureView(form);
  {
    // Recalculating before the pages are built lets them print current derived values; the saved
    // flag keeps this from counting as an edit.
    const bool modified = DataModified;
    RecalcDerivedFields();
    DataModified = modified;
  }
  FillReturnViewEdits();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    view->BuildPages();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    // The interview screen was closed above, so it must be shown again after a failure. The stack,
    // the two menu entries and field 2456 have not been touched yet and still describe the
    // interview.
    view->FreePages();
    ShowMessageRequest(
        {QStringLiteral("The tax return view could not be prepared: ") + QString::fromLocal8Bit(e.what()),
         {},
         mtError,
         mbOK,
         mbOK});
    form->ShowCurrentScreen();
    return;
  }
  QApplication::restoreOverrideCursor();
  SetAction(form, "taxreturnview", false);
  SetAction(form, "returntointerview", true);
  SetViewField(false);
  // Called directly because the tab strip sends no signal when its index stays the same, and
  // BuildPages has cleared the picture.
  view->TabSetChange(view->TabSet->currentIndex());
  MainStack(form)->setCurrentWidget(view);
}
}  // namespace

TTaxReturnView::TTaxReturnView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainPanel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  ScrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  ScrollBox->setFocusPolicy(Qt::NoFocus);
  ScrollBox->setBackgroundRole(QPalette::Dark);
  // Made without a parent because setWidget hands it to the scroll area. The overlays created
  // below are its children and go with it.
  PageImage = new QLabel;
  PageImage->setObjectName(QStringLiteral("PageImage"));
  ScrollBox->setWidget(PageImage);
  TabSet = new QTabBar(this);
  TabSet->setObjectName(QStringLiteral("TabSet"));
  TabSet->setShape(QTabBar::RoundedSouth);
  TabSet->setFixedHeight(24);
  TabSet->setExpanding(false);
  TabSet->setFocusPolicy(Qt::NoFocus);
  TabSet->setToolTip(QStringLiteral("Select the section of the Tax Return form you wish to see"));
  TabSet->setAutoFillBackground(true);
  QPalette p = TabSet->palette();
  p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xA8));
  TabSet->setPalette(p);
  for (const char* tab : kTabs) TabSet->addTab(QString::fromLatin1(tab));
  layout->addWidget(ScrollBox, 1);
  layout->addWidget(TabSet);
  // Connected after the tabs are added, since adding the first one already changes the current
  // index. Before the pages are built TabSetChange finds no page and returns.
  connect(TabSet, &QTabBar::currentChanged, this, [this](int tab) { TabSetChange(tab); });
  // The read-only overlays of the view.
  for (int i = 0; i < RETURN_VIEW_EDIT_COUNT; ++i) {
    auto* edit = new TReturnViewEdit(PageImage);
    edit->setObjectName(QStringLiteral("ReturnViewEdit%1").arg(i + 1));
    Overlays().push_back(edit);
    ReturnViewEdits[static_cast<size_t>(i)] = edit;
  }
}

// Runs before Qt deletes the child widgets, so both the shared ReturnViewEdits array and the
// overlay list drop their pointers while the edits still exist.
TTaxReturnView::~TTaxReturnView() {
  for (IFieldOverlay*& e : ReturnViewEdits) e = nullptr;
  Overlays().clear();
}

// Works on a local data module and stores it in the view only once printing has succeeded. If a
// step throws, the module is freed on the way out and the view stays without pages.
void TTaxReturnView::BuildPages() {
  FreePages();
  auto data = std::make_unique<TPrintedFormsData>();
  data->LoadAllData();
  data->RefreshXMLData();
  data->SetReportProject(0);
  TReportSystem& system = data->QivoRvSystem;
  system.DefaultDest = TReportDestination::None;
  TPrintedFormsData& module = *data;
  system.OnPrint = [&module](TReportOutput& out) {
    const QString reports[] = {QStringLiteral("TaxReturnPages"), QStringLiteral("SupplementPages"),
                               QStringLiteral("Business")};
    for (int i = 0; i < 3; ++i) {
      // A report that the project does not have is passed over together with its page break.
      if (!module.QivoRvProject.SelectReport(reports[i])) continue;
      BoxReportDataTexts(module.QivoRvProject, reports[i]);
      module.QivoRvProject.ExecuteReport(reports[i]);
      // Breaks follow the first two reports so that the next one starts on a new page; nothing is
      // added after the business schedule.
      if (i < 2) out.NewPage();
    }
  };
  QString error;
  if (!system.Execute(&error)) throw std::runtime_error(error.toStdString());
  // The callback refers to the data module and was needed just for Execute, so it is dropped
  // before the module is kept.
  system.OnPrint = nullptr;
  FPages = system.LastDocument();
  FFormsData = std::move(data);
}

// Also works when nothing has been built, which is why BuildPages can begin with it.
void TTaxReturnView::FreePages() {
  FFormsData.reset();
  FPages = TReportDocument();
  FShownPage = -1;
  PageImage->clear();
}

int TTaxReturnView::PageOfTab(int tab) const {
  if (FPages.pages.empty()) return -1;
  const auto [report, formPage] = FormPageOfTab(std::clamp(tab, 0, kTabCount - 1));
  const QString mark = FormPageBookmark(report, formPage);
  for (size_t i = 0; i < FPages.pages.size(); ++i)
    if (FPages.pages[i].bookmark == mark) return static_cast<int>(i);
  // With no page bearing the bookmark, the tab number itself serves as the page index, limited to
  // the last page: tab 12 in an 11-page document gives page 10.
  return std::min(tab, FPages.PageCount() - 1);
}

void TTaxReturnView::TabSetChange(int tab) {
  const int page = PageOfTab(tab);
  if (page < 0) return;
  double dpi = 96;
  // A missing screen gives 96 dots per inch, and a reported value under 72 is raised to 72.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi = std::max(72.0, screen->logicalDotsPerInchX());
  const QImage image = RenderReportPage(FPages.pages[static_cast<size_t>(page)], dpi);
  PageImage->setPixmap(QPixmap::fromImage(image));
  // The scroll area does not resize its widget, so the label takes the picture's size here; the
  // scroll range follows from it.
  PageImage->resize(image.size());
  FShownPage = page;
  ScrollBox->verticalScrollBar()->setValue(0);
}

bool TTaxReturnView::ScrollKey(int key) {
  QScrollBar* bar = ScrollBox->verticalScrollBar();
  const int height = ScrollBox->viewport()->height();
  int step = 0;
  switch (key) {
    // A page step keeps 10 pixels of the previous part in sight: a viewport 600 high moves by 590.
    case Qt::Key_PageUp: step = 10 - height; break;
    case Qt::Key_PageDown: step = height - 10; break;
    case Qt::Key_Up: step = -10; break;
    case Qt::Key_Down: step = 10; break;
    default: return false;
  }
  const int tab = TabSet->currentIndex();
  // At the bottom edge a downward key goes to the next tab, whose signal runs TabSetChange and
  // shows that page from its top. On the last tab the key moves nothing but still counts as
  // handled.
  if (step > 0 && bar->value() >= bar->maximum() && tab < TabSet->count() - 1) {
    TabSet->setCurrentIndex(tab + 1);
  } else if (step < 0 && bar->value() == 0 && tab > 0) {
    TabSet->setCurrentIndex(tab - 1);
    // Must follow the tab change: TabSetChange has just scrolled to the top, and the maximum now
    // belongs to the new page, so reading backwards continues from its end.
    bar->setValue(bar->maximum());
  } else {
    bar->setValue(bar->value() + step);
  }
  return true;
}

void TTaxReturnView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The filter sits on the application because the scroll area and the tab strip take no focus, so
  // keys go to other widgets. hideEvent removes it, leaving the interview's keys alone.
  qApp->installEventFilter(this);
}

void TTaxReturnView::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QWidget::hideEvent(event);
}

bool TTaxReturnView::eventFilter(QObject* watched, QEvent* event) {
  // The keys scroll the view wherever they are pressed while it is shown; the key then goes on
  // as usual. Each key press is taken once, by its first receiver.
  if (event->type() == QEvent::KeyPress && isVisible()) {
    // An ignored key press travels on to the parent widgets and passes this filter again for each.
    // Comparing with the first receiver keeps one Down press at 10 pixels instead of 10 for every
    // ancestor.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (watched == first && window()->isActiveWindow()) ScrollKey(static_cast<QKeyEvent*>(event)->key());
  }
  return QWidget::eventFilter(watched, event);
}

TTaxReturnView* TaxReturnViewOf(const TMainForm* form) {
  QStackedWidget* stack = MainStack(form);
  return stack ? stack->findChild<TTaxReturnView*>(QStringLiteral("MainPanel"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Having been created is not enough: the view stays in the stack after a return to the interview,
// so the current widget decides.
bool TaxReturnViewShown(const TMainForm* form) {
  const QStackedWidget* stack = MainStack(form);
  return stack && TaxReturnViewOf(form) && stack->currentWidget() == TaxReturnViewOf(form);
}

void FillReturnViewEdits() {
  for (TReturnViewEdit* e : Overlays()) {
    const int field = e->Tag();
    switch (GetFieldType(field)) {
      case dtNumeric:
      case dtCurrency:
      case dtCurrencyCnt: e->SetNumValue(GetFieldVal(field, false)); break;
      // A checked box prints as "X" and an unchecked one as empty text. Other text is cut to the
      // edit's maximum length, so a limit of 5 keeps the first five characters.
      case dtCheckbox: e->setText(FieldChecked(field) ? QStringLiteral("X") : QString()); break;
      default: e->setText(e->maxLength() > 0 ? GetFieldStr(field).left(e->maxLength()) : GetFieldStr(field)); break;
    }
  }
}

void TaxReturnViewExecute(TMainForm* form, QAction* sender) {
  // Without a sender (the first screen's showing) the menu entries are not looked at.
  if (sender) {
    QAction* view = form->FindMenuAction(QStringLiteral("taxreturnview"));
    QAction* back = form->FindMenuAction(QStringLiteral("returntointerview"));
    if (!view || !back)
      throw std::runtime_error(
          "\"Tax Return View\" or \"Return To Interview\" menu items are not implemented correctly");
    // The direction depends on what is shown, not on which entry sent the command. If the
    // interview is up and the view entry is disabled, neither panel function runs.
    if (TaxReturnViewShown(form))
      ShowInterviewPanel(form, true);
    else if (view->isEnabled())
      ShowViewPanel(form);
  } else {
    ShowInterviewPanel(form, true);
  }
  ApplyInterviewMenuRules(form);
}

void LeaveTaxReturnView(TMainForm* form) {
  // Does nothing while the interview is up, so the pages are freed and the menus reset only on a
  // real change of side.
  if (!TaxReturnViewShown(form)) return;
  ShowInterviewPanel(form, false);
  ApplyInterviewMenuRules(form);
}
