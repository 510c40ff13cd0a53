#pragma once
// The tax-return view: the return as it will be printed, page by page, inside the main window
// in place of the interview (View > Tax return view; View > Return to interview goes back).
// The pages are the printed forms' reports "TaxReturnPages", "SupplementPages" and "Business";
// a tab strip along the bottom chooses the form page, and Page Up, Page Down and the arrow keys
// scroll through the pages while the view is shown.

#include "ReportPages.h"

#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QTabBar;
class TMainForm;
class TPrintedFormsData;

class TTaxReturnView : public QWidget {
  Q_OBJECT
 public:
  explicit TTaxReturnView(QWidget* parent = nullptr);
  ~TTaxReturnView() override;

  // Builds the pages from the field store: a new data module, every section loaded, the three
  // reports printed. Throws when the pages cannot be built.
  void BuildPages();
  // Frees the data module and the pages.
  void FreePages();
  const TReportDocument& Pages() const { return FPages; }
  bool HasPages() const { return !FPages.pages.empty(); }

  // Shows form page `tab` (0 " Form " .. 17 " 4" of the business schedule) from its top.
  void TabSetChange(int tab);
  // The rendered page a tab shows (0-based); -1 without pages.
  int PageOfTab(int tab) const;
  int ShownPage() const { return FShownPage; }
  // A key of the view's scrolling (Page Up, Page Down, Up, Down); false for any other key.
  bool ScrollKey(int key);

  QScrollArea* ScrollBox = nullptr;
  QTabBar* TabSet = nullptr;
  QLabel* PageImage = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::unique_ptr<TPrintedFormsData> FFormsData;
  TReportDocument FPages;
  int FShownPage = -1;
};

// View > Tax return view and View > Return to interview (TMainForm.TaxReturnViewExecute): with a
// sender the command switches between the interview and the view; from code (no sender) it
// shows the interview.
void TaxReturnViewExecute(TMainForm* form, QAction* sender);
// Switches back to the interview without showing a screen (a file is being opened).
void LeaveTaxReturnView(TMainForm* form);
// The view is shown in place of the interview.
bool TaxReturnViewShown(const TMainForm* form);
// The view of the window (null until it was first shown).
TTaxReturnView* TaxReturnViewOf(const TMainForm* form);
// Fills every read-only overlay of the view from the field its tag names.
void FillReturnViewEdits();
