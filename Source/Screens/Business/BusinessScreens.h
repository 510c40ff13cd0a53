#pragma once
// What the business screens share (items 14 to 17 and the project pools): the globals through
// which a business screen opens a detour (the depreciation summary, a project pool chain) and
// is returned to, the rows of amounts in primary production (PP) and non-primary production
// (NPP) columns, the read-only boxes that only a worksheet fills, and the checks of the
// payment-summary tables.

#include "InterviewPosition.h"  // ReturnScreenNumber
#include "ScreenKit.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

class QPushButton;
class TTableRow;
class TXGrid;

// The screen a detour screen returns to when it ends (0: none) and the worksheet kind that the
// next worksheet screen opens: 11 PP depreciation, 12 NPP depreciation, 602 PP project pool, 605
// NPP project pool, 16 the D14 project pool.
extern int SelectedWorksheetKind;
// A chain of worksheet screens edits one worksheet: while ReopenWorksheet holds, the next screen
// of the chain opens worksheet ReopenWorksheetNumber, otherwise a new one.
extern bool ReopenWorksheet;
extern int ReopenWorksheetNumber;

// The fields item 15 clears when its question is answered No (195 fields); item 14's shared
// fields 274, 381, 984 and 2128 are not among them.
const std::vector<int>& BusinessItemFields();
// The fields of item 16 (40 fields).
const std::vector<int>& DeferredLossItemFields();
// The question that follows the clearing of item 14 or 15 while item 16 holds activities: Yes
// clears item 16 as well.
void OfferToClearDeferredLosses();

// Opens the business depreciation summary (screen 1745) for kind 11 (PP) or 12 (NPP), or a
// business project pool chain (602 PP at 1734, 605 NPP at 1739); the chain returns to the shown
// screen. While the screen is not part of the program the user is told so and stays.
void OpenDepreciationSummary(int kind);
void OpenBusinessProjectPool(int kind);

// One row of PP and NPP amounts.
struct TPairRow {
  const char* label;
  int pp;
  int npp;
  unsigned flags = 0;
};
enum TPairRowFlag : unsigned {
  prReadOnly = 1,  // shown only, painted grey
  prMinus = 2,     // a minus sign may be typed
  prDisplay = 4,   // not bound to a field: the screen shows a computed amount
  prCode = 8,      // a one-letter code, not an amount
};

// A business screen: the kit's screen with rows of PP and NPP amounts laid out below what the
// kit built, and buttons beside them.
class TBusinessScreen : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

  // The amount box of a field laid out by AddPairRows (else the kit's).
  TTaxEdit* Box(int field) const;

 protected:
  // Lays out the rows under the headings "PP" and "NPP" from the bottom of the screen's content.
  // Rows of prDisplay are named PPTotal<n>/NPPTotal<n> by their pp/npp numbers.
  void AddPairRows(const std::vector<TPairRow>& rows);
  // A push button beside the row of `field` (right of its NPP box when `npp`) with its hint; in the
  // mode for vision-impaired users the hint is its caption, so that a screen reader says where it
  // leads.
  QPushButton* AddRowButton(int field, bool npp, const char* name, const char* text, const char* hint,
                            std::function<void()> onClick);
  // The PP and NPP buttons of a row, side by side right of its NPP box: the depreciation
  // summary's (11 and 12) or the project pools' (602 and 605).
  void AddDepreciationButtons(int field, const char* ppName, const char* nppName, std::function<void()> onPP,
                              std::function<void()> onNPP);
  void AddProjectPoolButtons(int field, const char* ppName, const char* nppName, std::function<void()> onPP,
                             std::function<void()> onNPP);
  // A box that only a worksheet fills: a typed key shows `message`, a right click runs `open`.
  void GuardWorksheetBox(TTaxEdit* box, const QString& message, std::function<void()> open);
  // A minus sign typed after the first character of the box starts the amount afresh: what
  // stands before it goes ("12", "-", "5" gives "-5").
  void TakeMinusAnywhere(TTaxEdit* box);
  // Reacts to every change of the amount boxes of AddPairRows.
  virtual void AmountsChanged() {}
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The whole-dollar value of a box's text (blank or unreadable: 0).
  double BoxValue(int field) const;
  void ShowValue(TTaxEdit* box, double value) const;
  // The bottom of what the screen holds.
  int ContentBottom() const;

 private:
  std::map<int, TTaxEdit*> FBoxes;
  struct TGuard {
    QString message;
    std::function<void()> open;
  };
  std::map<QObject*, TGuard> FGuards;
  std::vector<QObject*> FMinusBoxes;
};

// A screen of a chain that edits one worksheet: the worksheet is loaded into the window when the
// screen is made, stored whenever the screen's controls are (a new worksheet only once it holds
// something), and the window is emptied when the screen goes. The frame's own worksheet handling
// (its pick list) stays out of it.
class TWorksheetChainScreen : public TBusinessScreen {
 public:
  TWorksheetChainScreen(const TKitDeclaration& d, QWidget* owner, int kind, int number);
  ~TWorksheetChainScreen() override;
  void StoreDerivedFields() override { Commit(); }

 protected:
  // Stores the window into the worksheet and keeps it in the window.
  void Commit();
  // Changes the window's fields, stores them and moves to a screen.
  void Answer(const std::function<void()>& change, int screen);
  const int FKind, FNumber;
};

// The rows of a payment-summary table as numbers: a cell that is not a number counts 0.
double CellValue(const TXGrid* grid, int col, int row);
double CellValue(const TTableRow& row, int col);
bool CellBlank(const TXGrid* grid, int col, int row);
// Warns, in a warning box, that a row's tax withheld is more than half of its income, focuses the
// table and returns false.
bool RefuseWithheldOverHalf(TKitScreen& screen);
// Industry-code descriptions for the main-business lists, and the code of a description (0: none).
QStringList IndustryDescriptions();
int IndustryCodeOf(const QString& description);
// Stores the industry code of the description in 984 (number) and 2128 ("%5.5d").
void StoreIndustryCode(const QString& description);
