#pragma once
// The preview of every printed output: one page at a time with page navigation and zoom, and
// printing of a page range on a printer the user picks. The data module's report system shows
// its pages here instead of a preview of its own.

#include "ReportPages.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class TTaxEdit;

class TPreviewScreen : public QDialog {
  Q_OBJECT
 public:
  explicit TPreviewScreen(QWidget* parent = nullptr);
  ~TPreviewScreen() override;

  // The pages shown; set before the window is shown.
  void SetPages(const TReportDocument& pages);
  // An empty hook run when the pages have been handed over.
  void PrepareForShow() {}

  // FormShow: zoom 100 %, the first page, the buttons and the page count.
  void FormShow();
  void ShowPage(int index);
  void ApplyZoom(double factor);
  // A choice of the zoom box ("200%", "Page width", a typed "150" ...).
  void ApplyZoomChoice(const QString& choice);
  void UpdateNavigationButtons();

  void btnFirstClick();
  void btnPrevClick();
  void btnNextClick();
  void btnLastClick();
  void btnPrintClick();
  // Writes the pages to a PDF file the user names (the save dialog proposes the pages' title).
  void btnSavePdfClick();
  // The page box's Enter.
  void PageNumberEntered();

  int PageIndex() const { return FPageIndex; }
  int PageCount() const { return FPages.PageCount(); }
  double ZoomFactor() const { return FZoom; }
  // The natural size of the current page's picture (pixels at the screen's resolution).
  QSize NaturalSize() const { return FNatural; }
  // The shown picture's size.
  QSize PictureSize() const;
  const TReportDocument& Pages() const { return FPages; }

  QLabel* Label1 = nullptr;
  TTaxEdit* edtPageNum = nullptr;
  QLabel* lblPageCount = nullptr;
  QPushButton *btnFirst = nullptr, *btnPrev = nullptr, *btnNext = nullptr, *btnLast = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* btnSavePdf = nullptr;
  QPushButton* BtnExit = nullptr;
  QComboBox* cmbZoom = nullptr;
  QScrollArea* sbPreviewPane = nullptr;
  QLabel* Image1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void RenderCurrent();
  void Warn(const QString& text);

  TReportDocument FPages;
  int FPageIndex = 0;
  double FZoom = 1.0;
  QSize FNatural;
  double FScreenDpi = 96;
  QString FSavedDirectory;
  bool FShown = false;
};

// The dialogs the printing layer opens, behind one seam so that tests can answer them.
struct TPrintDialogs {
  // Runs a dialog modally (the preview window, the print dialog, the printer setup dialog);
  // returns its result.
  std::function<int(QDialog& dialog)> exec;
};
TPrintDialogs& PrintDialogs();
int ExecPrintDialog(QDialog& dialog);

// Shows pages in a new preview window, modally; its caption is the main window's caption and
// " (Preview)".
void ShowPreview(const TReportDocument& pages);
// The printer setup dialog; "No printers defined" when there is no printer or it fails.
// Returns whether the user confirmed.
bool RunPrinterSetup(QWidget* parent);
// The name of the printer chosen in the printer setup, else the system's default; "No printer
// selected" when there is none.
QString SelectedPrinterName();
