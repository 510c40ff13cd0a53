#pragma once
// What the super co-contribution screens (item A3, page 78) share: their caption, the worksheet
// kinds, the sets of fields cleared when a branch of the item is left, and the apportioning
// screen: rows of an income or deduction item, each with the amount shown on the return beside
// the entries that split it.

#include "Money.h"
#include "ScreenKit.h"

#include <QString>
#include <vector>

class QLineEdit;
class TTextLbl;

namespace CoContribution {

constexpr int kJointKind = 2023;
constexpr int kPartnershipKind = 2064;
constexpr int kPartnershipDeductionsKind = 2065;
constexpr int kSnapshotKind = 2078;

// The item's fields cleared when a branch is left: set A (the worksheets, the solely earned
// amounts and the summary table), set B (A and the adjustments and return amounts) and set C
// (the worksheets and the solely earned amounts; its first 42 entries leave the partnership
// worksheets alone). Each begins with 2774 twice, as the item's tables do.
const std::vector<int>& ClearSetA();
const std::vector<int>& ClearSetB();
const std::vector<int>& ClearSetC();
std::vector<int> ClearSetCWithoutPartnerships();
// Clears the fields; with `ask` the standard data-exists question comes first (No keeps them).
void ClearFields(const std::vector<int>& fields, bool ask);

// An amount edit as the worksheets read it: its text with thousands separators, blank as 0, in
// units (an entered "0" reads 0).
TMoneyUnits EditUnits(const QLineEdit* edit);
bool HasText(const QLineEdit* edit);

// A window field summed over every worksheet of a kind, the worksheet in the window (number
// `shown`) counted as the window holds it, entered zeros as 0.
TMoneyUnits WorksheetTotal(int kind, int field, int shown);

// Kinds of amount entry on the apportioning screens.
enum class TEntryKind {
  Cents,          // dollars and cents, up to 11 characters of ".,0..9"
  WholeNegative,  // whole dollars, "-" allowed
  Whole,          // whole dollars, digits only
};

// One row: its caption (mark-up), the object name of the return-amount edit (none: the row has
// no amount on the return) and up to two entries, each an object name, a field and a length.
struct TApportionEntry {
  const char* name = nullptr;
  int field = 0;
  int maxLength = 8;
  TEntryKind kind = TEntryKind::Whole;
  bool computed = false;  // filled by the screen, never typed
};
struct TApportionRow {
  const char* caption;
  const char* returnName;
  TApportionEntry first;
  TApportionEntry second;
  TEntryKind returnKind = TEntryKind::Whole;
};

// A screen of item A3 that splits the return's amounts: the kit's texts and controls at the top,
// then three column headings and one row per item. The return amounts are read-only displays
// that are no answer of a worksheet; the entries are bound to their fields.
class TApportionScreen : public TKitScreen {
 public:
  TApportionScreen(const TKitDeclaration& declaration, QWidget* owner, const std::vector<const char*>& headings,
                   const std::vector<TApportionRow>& rows, const std::vector<const char*>& notes = {});

  TTaxEdit* Edit(const char* name) const;
  TTextLbl* Heading(int column) const { return FHeadings.value(column); }

 protected:
  // Shows an amount of the return: blank when exactly 0, with cents "0.00", else whole.
  static void ShowReturnAmount(TTaxEdit* edit, double amount, bool cents);
  // An entry whose row has no amount on the return: emptied, its field cleared and disabled.
  static void DisableEntry(TTaxEdit* edit);
  static void EnableEntry(TTaxEdit* edit);
  // A return-amount edit: grey, reachable only in the mode for vision-impaired users.
  static void DisableReturnEdit(TTaxEdit* edit);
  // The first entry of the list that is enabled, not read-only and empty; null when none.
  TTaxEdit* FirstMissing(const std::vector<const char*>& names) const;
  // Refuse from a control's exit check: the focus goes back once the exit has been handled.
  void RefuseOnExit(const QString& message, QWidget* edit);
  // Registers the screen's check with the frame again (a passed check is unregistered).
  void RegisterCheck();
  void UnregisterCheck();

 private:
  QList<TTextLbl*> FHeadings;
};

// An amount edit that only shows what the screen worked out: grey, not to be typed into, its
// amount legible.
void ShowReadOnly(TTaxEdit* edit);

// A mark-up label of the screen, wrapped into `width` and kept so (it grows downwards).
TTextLbl* MakeWrappedLabel(QWidget* parent, const QString& name, const QString& markup, int x, int y, int width);
// Gives the screen's table the height its heading and rows need (the controls below it move down
// with it, the screen grows).
void FitTableHeight(TKitScreen& screen);
// The bottom of the lowest visible child of the screen.
int ContentBottom(const QWidget* screen);

}  // namespace CoContribution
