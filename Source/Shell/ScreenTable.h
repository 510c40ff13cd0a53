#pragma once
// The screen table: which question-screen class stands behind each screen number, how the
// interview frame's left panel and title look while it is shown, how far each page's numbers
// go, and the registry through which screen classes make themselves known by name.
//
// The table is the compiled-in document SCREENTABLE (one line a number, a line for each page);
// the document's opening comment describes its lines. Nine numbers name two or three classes;
// the frame's choice rule for that number picks one when the screen is created. Screen classes
// register a factory under their class name from a static initialiser; a number whose class
// nobody registered behaves exactly like a number without entry.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QWidget;
class TChildForm;

// What the left panel shows while a screen is shown (the frame's panel modes: 0 hidden,
// 1 picture, 3 navigator; 2 and 9 hide as 0 does). The conditional ones read the return.
enum class TScreenPanel {
  Keep,          // as the screen before left it
  Hidden,        // mode 0
  Picture,       // mode 1
  Navigator,     // mode 3
  Hidden2,       // mode 2
  Hidden9,       // mode 9
  AfterSummary,  // the navigator once the progressive summary was shown (field 2349), else hidden
  AddressCheck,  // hidden while the postal address is corrected for the verification (field
                 // 1333), else as AfterSummary
  HideShown,     // hidden when the navigator is shown (field 2235), else kept
  Chosen,        // the navigator when the screen was chosen in the navigator or with the
                 // pre-fill button (field 2296, cleared then), else as HideShown
  HiddenChosen,  // hidden; a choice mark (field 2296) is cleared
};
enum class TTitleColour { Green, Blue, Olive, Purple, Steel, Teal, Navy, Brown, Violet };

struct TScreenLook {
  TScreenPanel panel = TScreenPanel::Keep;
  TTitleColour title = TTitleColour::Blue;
};

struct TScreenTableEntry {
  int number = 0;
  QStringList classes;  // one class, or the alternatives of a choice rule
  TScreenLook look;     // its own, or its page's
};

// A page's line: the look of its screens that give none, and how far its numbers go when no
// screen stands at the last of them.
struct TScreenTablePage {
  TScreenLook look;
  int last = 0;  // the highest sub-screen of the page: its line's, or its highest screen's
};

struct TScreenTable {
  std::vector<TScreenTableEntry> entries;  // in screen-number order
  std::map<int, TScreenTablePage> pages;   // pages with a line or a screen
  QStringList problems;                    // the lines refused, and why
};

// Reads a table document. A line that cannot be read, a second line for the same number or
// page, and a page bound below the page's highest screen are refused and named in `problems`.
TScreenTable ReadScreenTable(const QString& text);

// The table of the program (read once from the resource).
const TScreenTable& ScreenTable();
// Puts another table in its place (tests of a screen that the program does not have), and the
// program's own back.
void InstallScreenTable(TScreenTable table);
void RestoreScreenTable();

// The entries in screen-number order.
const std::vector<TScreenTableEntry>& ScreenTableEntries();
// The entry of a number; null when the number has none.
const TScreenTableEntry* FindScreenTableEntry(int screenNumber);
// The highest sub-screen of a page; 0 for a page with neither line nor screen.
int ScreenTableLastSubScreen(int page);
// The look of a screen number: its entry's, else its page's, else kept and blue.
TScreenLook ScreenLookOf(int screenNumber);

// Numbers served by the capital-gains screen factory instead of the table.
bool IsCGTFactoryScreen(int screenNumber);
// Numbers on which the frame runs in capital-gains mode.
bool IsCGTModeScreen(int screenNumber);

// The capital-gains screen factory (CreateCGTScreen): the capital-gains screens register it from
// a static initialiser; the interview frame creates the numbers of IsCGTFactoryScreen through it.
using TCGTScreenFactory = TChildForm* (*)(int screenNumber);
void RegisterCGTScreenFactory(TCGTScreenFactory factory);
// The registered factory's screen of a number; null for a number it has no class for, or when
// no factory is registered.
TChildForm* CreateRegisteredCGTScreen(int screenNumber);

// ---- registry of screen classes -------------------------------------------------------------
using TScreenFactory = std::function<TChildForm*(QWidget* owner)>;

// Registers a factory under a class name; a second registration of the same name is refused
// (and reported), the first one stays.
bool RegisterScreenClass(const QString& className, TScreenFactory factory);
bool IsScreenClassRegistered(const QString& className);
// A new screen of that class, or null when no class of that name is registered.
TChildForm* CreateScreenByClassName(const QString& className, QWidget* owner);
// Removes a registration (tests that register screens of their own).
void UnregisterScreenClass(const QString& className);
// The factory registered under a class name (empty when none): a test that takes a screen out
// for a while puts it back with it.
TScreenFactory ScreenClassFactory(const QString& className);

// Registers a QObject-derived screen class under its own class name:
//   QIVO_REGISTER_SCREEN(TQ03_07)
#define QIVO_REGISTER_SCREEN(Class)                \
  static const bool qivoScreenRegistered_##Class = \
      RegisterScreenClass(QStringLiteral(#Class), [](QWidget* owner) -> TChildForm* { return new Class(owner); })
