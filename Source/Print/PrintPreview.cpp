/*
 * Shows a finished report page by page in a modal preview, from which it can be printed or saved
 * as a PDF, and keeps the printer chosen for the session. ShowPreview hands the pages over before
 * the dialog runs; the first show event then draws page one. Moving to a page goes through
 * ShowPage, which works out the page's size at 100% and draws it at the current zoom, and
 * UpdateNavigationButtons follows to match the buttons to the new position. Printing and PDF
 * output work from the stored pages, not from the picture on screen.
 */
#include "PrintPreview.h"

#include "FileDialogService.h"
#include "MessageService.h"
#include "PrinterModule.h"
#include "ProgramHooks.h"
#include "ReportRenderer.h"
#include "ReportSystem.h"
#include "TaxEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {
// Whole pixels, halves to the even neighbour.
int RoundPixels(double v) { return static_cast<int>(std::nearbyint(v)); }

QPushButton* NavigationButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const char* hint) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(QLatin1String(hint));
  // The button shows an icon and no text, so the hint also serves as its name for screen readers.
  b->setAccessibleName(QLatin1String(hint));
  b->setFixedWidth(32);
  return b;
}

QString MainWindowCaption() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("MainForm")) return w->windowTitle();
  return {};
}

TModalResult Message(const QString& text, TMsgDlgType type) { return ShowMessageRequest({text, {}, type, mbOK, mbOK}); }

// The printer chosen in the printer setup for this session; empty: the system's default.
QString& ChosenPrinter() {
  static QString name;
  return name;
}

// The printer module, opened at the first use; null, the user told why, when it cannot be.
const TPrinterModule* PrinterModule() {
  try {
    // Fetched through ProgramModule on each call; a failure to open it arrives as an exception and
    // becomes a message plus a null result, which callers must check.
    return &ProgramModule<TPrinterModule>();
  } catch (const EModuleUnavailable& e) {
    Message(QString::fromStdString(e.what()), mtError);
    return nullptr;
  }
}
}  // namespace

TPrintDialogs& PrintDialogs() {
  static TPrintDialogs dialogs;
  return dialogs;
}
const TProgramHookRegistration kPrintDialogsSeam("PrintDialogs",
                                                 "runs the print dialogs modally itself; tests replace it");

// A replacement set in PrintDialogs() takes over the modal run. The preview and the printer
// dialogs go through here, so one replacement covers them all.
int ExecPrintDialog(QDialog& dialog) { return PrintDialogs().exec ? PrintDialogs().exec(dialog) : dialog.exec(); }

TPreviewScreen::TPreviewScreen(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PreviewScreen"));
  setWindowTitle(QStringLiteral("Preview"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setMinimumSize(660, 500);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("TopPanel"));
  auto* bar = new QHBoxLayout(top);
  bar->setContentsMargins(6, 4, 6, 4);
  Label1 = new QLabel(QStringLiteral("Page"), top);
  Label1->setObjectName(QStringLiteral("Label1"));
  edtPageNum = new TTaxEdit(top);
  edtPageNum->setObjectName(QStringLiteral("edtPageNum"));
  edtPageNum->SetZRVDataType(atInteger);
  // PageNumberEntered checks the range itself and gives its own warning.
  edtPageNum->SetValidate(false);
  edtPageNum->setFixedWidth(50);
  edtPageNum->installEventFilter(this);
  lblPageCount = new QLabel(QStringLiteral("of XXX"), top);
  lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
  btnFirst = NavigationButton(top, "btnFirst", QStyle::SP_MediaSkipBackward, "Display the first page");
  btnPrev = NavigationButton(top, "btnPrev", QStyle::SP_MediaSeekBackward, "Display the previous page");
  btnNext = NavigationButton(top, "btnNext", QStyle::SP_MediaSeekForward, "Display the next page");
  btnLast = NavigationButton(top, "btnLast", QStyle::SP_MediaSkipForward, "Display the last page");
  btnPrint = new QPushButton(QStringLiteral("Print"), top);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  btnPrint->setToolTip(QStringLiteral("Click this button to print your return"));
  btnSavePdf = new QPushButton(QStringLiteral("Save as PDF"), top);
  btnSavePdf->setObjectName(QStringLiteral("btnSavePdf"));
  btnSavePdf->setToolTip(QStringLiteral("Keep these pages as a PDF file"));
  BtnExit = new QPushButton(QStringLiteral("Close"), top);
  BtnExit->setObjectName(QStringLiteral("BtnExit"));
  BtnExit->setToolTip(QStringLiteral("Close preview"));
  cmbZoom = new QComboBox(top);
  cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
  cmbZoom->setEditable(true);
  // A typed zoom such as 125% is applied without becoming a new entry of the list.
  cmbZoom->setInsertPolicy(QComboBox::NoInsert);
  cmbZoom->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                     QStringLiteral("Page width"), QStringLiteral("Whole page")});
  // Index 2 is "100%", which agrees with the zoom of 1.0 that FormShow sets.
  cmbZoom->setCurrentIndex(2);
  // The filter sits on the inner line edit because that is the widget that receives the keys typed
  // into the combo box.
  cmbZoom->lineEdit()->installEventFilter(this);
  bar->addWidget(Label1);
  bar->addWidget(edtPageNum);
  bar->addWidget(lblPageCount);
  bar->addSpacing(8);
  for (QPushButton* b : {btnFirst, btnPrev, btnNext, btnLast}) bar->addWidget(b);
  bar->addSpacing(8);
  bar->addWidget(cmbZoom);
  bar->addStretch(1);
  bar->addWidget(btnPrint);
  bar->addWidget(btnSavePdf);
  bar->addWidget(BtnExit);

  sbPreviewPane = new QScrollArea(this);
  sbPreviewPane->setObjectName(QStringLiteral("sbPreviewPane"));
  sbPreviewPane->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  sbPreviewPane->setMinimumSize(632, 420);
  sbPreviewPane->viewport()->installEventFilter(this);
  Image1 = new QLabel;
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setStyleSheet(QStringLiteral("background: white"));
  sbPreviewPane->setWidget(Image1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(sbPreviewPane, 1);

  connect(btnFirst, &QPushButton::clicked, this, &TPreviewScreen::btnFirstClick);
  connect(btnPrev, &QPushButton::clicked, this, &TPreviewScreen::btnPrevClick);
  connect(btnNext, &QPushButton::clicked, this, &TPreviewScreen::btnNextClick);
  connect(btnLast, &QPushButton::clicked, this, &TPreviewScreen::btnLastClick);
  connect(btnPrint, &QPushButton::clicked, this, &TPreviewScreen::btnPrintClick);
  connect(btnSavePdf, &QPushButton::clicked, this, &TPreviewScreen::btnSavePdfClick);
  connect(BtnExit, &QPushButton::clicked, this, &QDialog::close);
  // The activated signal comes from a choice by the user, not from setCurrentIndex, so setting up
  // the box draws nothing.
  connect(cmbZoom, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { ApplyZoomChoice(cmbZoom->itemText(index)); });
  installEventFilter(this);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) FScreenDpi = screen->logicalDotsPerInchX();
  // Page sizes are multiplied by this value, so a missing screen or a zero reading must not leave
  // it at zero.
  if (FScreenDpi <= 0) FScreenDpi = 96;
}

TPreviewScreen::~TPreviewScreen() = default;

void TPreviewScreen::SetPages(const TReportDocument& pages) {
  // The screen works on its own FPages from here on. Call this before the dialog is shown, because
  // FormShow draws the first page and reads the page count.
  FPages = pages;
  FPageIndex = 0;
}

void TPreviewScreen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown again, for instance after being minimised; the page and zoom in use must
  // survive that.
  if (!FShown) {
    FShown = true;
    FormShow();
  }
}

void TPreviewScreen::FormShow() {
  // Remembered so that closeEvent and done can restore it, whatever changes the working directory
  // in between.
  FSavedDirectory = QDir::currentPath();
  // Set before ShowPage, which draws with the current FZoom.
  FZoom = 1.0;
  ShowPage(0);
  UpdateNavigationButtons();
  lblPageCount->setText(QStringLiteral("of ") + QString::number(PageCount()));
}

void TPreviewScreen::ShowPage(int index) {
  // Without pages the upper bound below would be -1, under the lower bound, which std::clamp does
  // not allow.
  if (PageCount() == 0) return;
  FPageIndex = std::clamp(index, 0, PageCount() - 1);
  const TReportPage& page = FPages.pages[static_cast<size_t>(FPageIndex)];
  // The size at 100%, worked out for each page since pages may differ. A page 8 units wide at 96
  // dots per unit is 768 pixels wide.
  FNatural = QSize(RoundPixels(page.Width() * FScreenDpi), RoundPixels(page.Height() * FScreenDpi));
  ApplyZoom(FZoom);
  edtPageNum->setText(QString::number(FPageIndex + 1));
}

void TPreviewScreen::ApplyZoom(double factor) {
  FZoom = factor;
  RenderCurrent();
}

void TPreviewScreen::RenderCurrent() {
  if (PageCount() == 0) return;
  const TReportPage& page = FPages.pages[static_cast<size_t>(FPageIndex)];
  // At least one pixel each way, so a tiny zoom factor cannot ask for an empty image.
  const QSize size(std::max(1, RoundPixels(FNatural.width() * FZoom)),
                   std::max(1, RoundPixels(FNatural.height() * FZoom)));
  // The scale is taken from the rounded width. For a page 8 units wide and 768 pixels at 100%, a
  // zoom of 1.5 gives 1152 pixels and a scale of 144.
  QImage image = RenderReportPage(page, size.width() / page.Width());
  // Width and height are rounded separately, so the rendered image can miss the wanted size
  // slightly; stretching makes the two agree.
  if (image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  Image1->setPixmap(QPixmap::fromImage(image));
  Image1->resize(size);
}

QSize TPreviewScreen::PictureSize() const { return Image1->size(); }

void TPreviewScreen::Warn(const QString& text) {
  Message(text, mtWarning);
  // Takes the focus out of the entry box and gives it to the dialog itself.
  setFocus();
}

void TPreviewScreen::ApplyZoomChoice(const QString& choice) {
  if (choice.compare(QLatin1String("Page width"), Qt::CaseInsensitive) == 0) {
    // A pane 960 pixels wide and a page of 768 give a factor of 1.25. The factor is worked out
    // once: resizing the window or turning to a page of another size keeps it. The fitting choices
    // are not bound to the range of 100 to 200.
    if (FNatural.width() > 0) ApplyZoom(static_cast<double>(sbPreviewPane->viewport()->width()) / FNatural.width());
    return;
  }
  if (choice.compare(QLatin1String("Whole page"), Qt::CaseInsensitive) == 0) {
    if (FNatural.height() > 0) ApplyZoom(static_cast<double>(sbPreviewPane->viewport()->height()) / FNatural.height());
    return;
  }
  QString text = choice;
  if (text.endsWith(QLatin1Char('%'))) text.chop(1);
  bool ok = false;
  // The C locale makes the point the decimal sign on every system, so "112.5%" gives a factor of
  // 1.125.
  double number = QLocale::c().toDouble(text.trimmed(), &ok);
  // Text that is no number becomes 1, which lies outside the range and so ends in the same
  // warning.
  if (!ok) number = 1;
  if (number >= 100 && number <= 200) {
    ApplyZoom(number / 100.0);
    return;
  }
  Warn(QStringLiteral("The zoom entered must be between 100 and 200."));
}

void TPreviewScreen::UpdateNavigationButtons() {
  const int count = PageCount();
  if (count <= 1) {
    for (QPushButton* b : {btnFirst, btnPrev, btnNext, btnLast}) b->setEnabled(false);
    return;
  }
  // Relies on FPageIndex, so callers show the page first and update the buttons afterwards.
  const bool first = FPageIndex == 0, last = FPageIndex == count - 1;
  btnFirst->setEnabled(!first);
  btnPrev->setEnabled(!first);
  btnNext->setEnabled(!last);
  btnLast->setEnabled(!last);
  // The focus may sit on a button that was just disabled. On the first page it moves to Next, on
  // the last to the zoom box; in between it stays where it is.
  if (first)
    btnNext->setFocus();
  else if (last)
    cmbZoom->setFocus();
}

void TPreviewScreen::btnFirstClick() {
  ShowPage(0);
  UpdateNavigationButtons();
}

void TPreviewScreen::btnLastClick() {
  ShowPage(PageCount() - 1);
  UpdateNavigationButtons();
}

void TPreviewScreen::btnNextClick() {
  if (FPageIndex < PageCount() - 1) ShowPage(FPageIndex + 1);
  UpdateNavigationButtons();
}

void TPreviewScreen::btnPrevClick() {
  if (FPageIndex > 0) ShowPage(FPageIndex - 1);
  UpdateNavigationButtons();
}

void TPreviewScreen::PageNumberEntered() {
  const QString text = edtPageNum->text().trimmed();
  bool ok = false;
  const int n = text.toInt(&ok);
  // With 5 pages, "5" shows index 4, while "0", "6", "2a" and an empty box all lead to the
  // warning. The rejected text stays in the box.
  if (!text.isEmpty() && ok && n > 0 && n <= PageCount()) {
    ShowPage(n - 1);
    UpdateNavigationButtons();
    // UpdateNavigationButtons may have moved the focus; bring it back so that another number can
    // be typed.
    edtPageNum->setFocus();
    return;
  }
  Warn(QStringLiteral("The page number entered must be between 1 and ") + QString::number(PageCount()) +
       QStringLiteral("."));
}

void TPreviewScreen::btnPrintClick() {
  const TPrinterModule* printers = PrinterModule();
  if (!printers) return;
  TPrintJob job;
  job.dialog = {this, {}, ChosenPrinter(), &ExecPrintDialog};
  job.documentName = QStringLiteral("qivo 2008 Printed Forms");
  job.pageCount = PageCount();
  // The callback draws from this dialog's FPages, so the dialog must outlive the print job.
  job.draw = [this](QPagedPaintDevice& printer, int from, int to, int copies, bool collate) {
    return PrintReportPages(FPages, printer, from, to, copies, collate);
  };
  const TPrintEnd end = printers->print(job);
  // Other outcomes pass without a message.
  if (end == TPrintEnd::PrinterInvalid || end == TPrintEnd::DrawFailed)
    Message(QStringLiteral("No printers defined"), mtInformation);
}

void TPreviewScreen::btnSavePdfClick() {
  IFileDialogService* dialogs = GetFileDialogService();
  if (!dialogs) return;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Save as PDF");
  request.folder = QDir::homePath();
  // The pages' own title names the file: what they are, the year and the person.
  QString name = FPages.title;
  // Replaces characters that Windows does not allow in file names: the title "Return 2008: A/B"
  // suggests "Return 2008- A-B.pdf".
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
  request.fileName =
      (name.trimmed().isEmpty() ? QStringLiteral("Printed forms") : name.trimmed()) + QStringLiteral(".pdf");
  request.filter = QStringLiteral("PDF files|*.pdf");
  request.defaultExtension = QStringLiteral("pdf");
  QString file = dialogs->GetSaveFileName(request);
  // An empty name means there is nothing to save to, and the click ends without a message.
  if (file.isEmpty()) return;
  // Added just when the name has no extension at all: "return" becomes "return.pdf", but
  // "return.v2" keeps its name because "v2" counts as one.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  QString error;
  // A writer set in ReportDestinations takes the place of WriteReportPdf; both report failure
  // through the same error text.
  const auto& write = ReportDestinations().writePdf;
  const bool written = write ? write(FPages, file, &error) : WriteReportPdf(FPages, file, &error);
  if (!written) {
    Message(error.isEmpty() ? QStringLiteral("The PDF file could not be written.") : error, mtError);
    return;
  }
  Message(QStringLiteral("These pages were saved as %1.").arg(QDir::toNativeSeparators(file)), mtInformation);
}

bool TPreviewScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && watched == edtPageNum) {
      PageNumberEntered();
      // Consuming Enter keeps it from reaching the dialog, where it would press a default button.
      return true;
    }
    if (enter && watched == cmbZoom->lineEdit()) {
      ApplyZoomChoice(cmbZoom->currentText().trimmed());
      return true;
    }
  }
  if (event->type() == QEvent::Wheel) {
    // The wheel always scrolls the page pane: two wheel steps' worth of lines each notch.
    auto* wheel = static_cast<QWheelEvent*>(event);
    const bool shift = wheel->modifiers() & Qt::ShiftModifier;
    QScrollBar* bar = shift ? sbPreviewPane->horizontalScrollBar() : sbPreviewPane->verticalScrollBar();
    // Some devices and key combinations report the turn on the horizontal axis, so that value is
    // used when the vertical one is zero.
    const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
    // With the common setting of 3 lines, one wheel event moves the bar 6 single steps, however
    // large its delta is.
    const int steps = 2 * QApplication::wheelScrollLines();
    for (int i = 0; i < steps; ++i)
      bar->triggerAction(delta < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TPreviewScreen::closeEvent(QCloseEvent* event) {
  if (!FSavedDirectory.isEmpty()) QDir::setCurrent(FSavedDirectory);
  QDialog::closeEvent(event);
}

void TPreviewScreen::done(int result) {
  // Repeated here because a dialog can end through done without a close event, as with Escape.
  // Restoring twice does no harm.
  if (!FSavedDirectory.isEmpty()) QDir::setCurrent(FSavedDirectory);
  QDialog::done(result);
}

void ShowPreview(const TReportDocument& pages) {
  TPreviewScreen preview(QApplication::activeWindow());
  const QString caption = MainWindowCaption();
  preview.setWindowTitle(caption.isEmpty() ? QStringLiteral("Preview") : caption + QStringLiteral(" (Preview)"));
  // The pages must be in place before the dialog runs, and the local preview lives until that
  // modal run returns.
  preview.SetPages(pages);
  preview.PrepareForShow();
  preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
  ExecPrintDialog(preview);
}

QString SelectedPrinterName() {
  QString name = ChosenPrinter();
  if (name.isEmpty()) {
    const TPrinterModule* printers = PrinterModule();
    // The system's default is looked up just when nothing was chosen in this session. If the
    // module cannot be opened, its message appears and the fallback text is returned.
    if (printers) name = printers->defaultPrinterName();
  }
  return name.isEmpty() ? QStringLiteral("No printer selected") : name;
}

bool RunPrinterSetup(QWidget* parent) {
  const TPrinterModule* printers = PrinterModule();
  if (!printers) return false;
  if (!printers->anyPrinter()) {
    Message(QStringLiteral("No printers defined"), mtInformation);
    return false;
  }
  const TPrinterSetup setup =
      printers->setUpPrinter({parent, QStringLiteral("Printer setup"), ChosenPrinter(), &ExecPrintDialog});
  // A cancelled or invalid setup returns before the assignment below, so the earlier choice stays
  // in force.
  if (!setup.accepted) return false;
  if (!setup.valid) {
    Message(QStringLiteral("No printers defined"), mtInformation);
    return false;
  }
  ChosenPrinter() = setup.printerName;
  return true;
}
