#pragma once
// What the summary screens at the end of an asset share: the heading of the asset's kind, its
// name, the tabs of the views, the hidden "DO NOT DELETE" edit that keeps a registered asset's
// worksheet when the screen holds no answer of its own, the opening of the asset's worksheet,
// the results shown read-only, the worksheets whose long column titles are broken into lines,
// and the message for a date the calculation cannot read.

#include "ChildForm.h"

#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QTabBar;
class TTaxEdit;
class TXGrid;

// Sets the grid's columns from their definition lines and widths, each title broken with "\r"
// into lines that fit its column in the heading font; a column whose title needs more lines than
// the heading holds is widened until it fits.
void SetWrappedGridColumns(TXGrid* grid, const QStringList& display, std::vector<int> widths, int titleLines);

// A result shown only, never typed into: whole dollars, or the decimals given.
TTaxEdit* ResultAmountEdit(const char* name, QWidget* parent, int decimals = 0);

class TCGTAssetSummaryForm : public TChildForm {
 public:
  static constexpr int kEdge = 8;
  static constexpr int kFormWidth = 640;
  static constexpr int kBodyTop = 118;  // below the heading, the asset's name and the tabs

  TCGTAssetSummaryForm(const QString& className, const QString& title, const QStringList& tabs, QWidget* owner);
  QString GetScreenName() const override { return FClassName; }
  // Opens the asset's worksheet once (the one being entered, else the kind's first), then shows.
  void FormShow(QObject* sender) override;

 protected:
  // The worksheet kind of the asset shown.
  virtual int AssetKind() const = 0;
  // Works the asset out and shows it; runs whenever the worksheet was (re)loaded.
  virtual void ShowSummary() = 0;
  virtual void TabChosen(int index) = 0;

  void SetHeading(const QString& heading);
  // The asset's name (or "No asset selected"); a registered asset keeps its worksheet.
  void ShowAssetName();
  // The message for a date that is no date: `what` cannot be worked out until it is mended.
  static QString BadDateMessage(const QString& date, const QString& what);
  // The same as one line of mark-up for the screen.
  static QString BadDateMarkup(const QString& message);

  QTabBar* Tabs() const { return FTabs; }
  int OpenedWorksheet() const { return FWorksheetNumber; }
  bool WorksheetOpened() const { return FOpened; }

 private:
  QString FClassName;
  QString FTitle;
  TTextLbl* FHeading = nullptr;
  QLabel* FDesc = nullptr;
  QTabBar* FTabs = nullptr;
  QLineEdit* FKeep = nullptr;
  bool FOpened = false;
  bool FShown = false;
  int FWorksheetNumber = 0;
};
