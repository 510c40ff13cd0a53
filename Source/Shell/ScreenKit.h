#pragma once
// The screen kit: most question screens are one of a few kinds, and a screen of such a kind is
// declared as one compact row plus the hooks that are really its own.
//
//   // Item 2: Yes goes on to the table; No offers to delete the item's fields.
//   static const TYesNoScreen TQ03_10("TQ03_10", {
//       .caption = "2 – Income – Allowances, earnings, tips, directors fees etc",
//       .help = 119,
//       .texts = {"<T1>Did you receive any income from working ...?<T0>"},
//       .deletion = {405, 55, 56},
//       .onNo = DeleteItemThen(NextPage()),
//   });
//
// The declaration registers the class name with the screen registry; the screen table names
// the numbers it stands under. The kit lays the controls out top to bottom (texts, bound
// controls, table, notes), binds every control to its field by number (the frame fills and
// saves them), sets the frame's buttons for the kind and registers the hooks. Screens with real
// behaviour derive a class from TKitScreen and override its virtual hooks; they register with
// QIVO_REGISTER_KIT_SCREEN. See docs/screen-kit.md.

#include "ChildForm.h"
#include "InterviewPosition.h"
#include "TaxEdit.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class TTextLbl;
class TXGrid;
class TXGridTotals;
class TKitScreen;

// ---- moves -------------------------------------------------------------------------------------
// A move sets the next position (and may do the item's work first). After a Yes or No move the
// kit posts the show-screen message; after a Next move the frame shows the position itself.
using TScreenMove = std::function<void(TKitScreen& screen)>;

TScreenMove NextSubScreen();         // sub-screen + 1
TScreenMove NextPage();              // page + 1, sub-screen 1
TScreenMove GoToSubScreen(int sub);  // same page
TScreenMove GoToScreen(int screenNumber);
// Runs `first`, then `then`.
TScreenMove Then(TScreenMove first, TScreenMove then);
// Marks the screen reviewed (by its class name), then moves.
TScreenMove MarkReviewedThen(TScreenMove then);
// The No answer of an item: offers to delete the screen's deletion list (the standard
// question); when the fields are empty or the user agreed the screen is marked reviewed; in
// either case it moves on.
TScreenMove DeleteItemThen(TScreenMove then);

// ---- bound controls ----------------------------------------------------------------------------
enum class TKitControlKind { Amount, Text, Check, Combo, Display, Memo };

struct TKitControl {
  TKitControlKind kind = TKitControlKind::Amount;
  int field = 0;
  const char* label = "";
  TNumericType numericType = ntCurrency;
  int maxLength = 0;
  std::vector<const char*> items;  // combo box entries
  int width = 0;                   // 0: the kind's default
  const char* name = nullptr;      // object name (defaults to "Field<n>")
};

TKitControl Amount(int field, const char* label, TNumericType type = ntCurrency);
TKitControl TextEntry(int field, const char* label, int maxLength = 0);
TKitControl DateEntry(int field, const char* label);
TKitControl Check(int field, const char* label);
// A drop-down list; maxLength characters of the chosen entry are stored (0 stores nothing).
TKitControl Combo(int field, const char* label, std::vector<const char*> items, int maxLength);
// A read-only display of a field's value.
TKitControl FieldDisplay(int field, const char* label);
TKitControl Memo(int field, const char* label);

// ---- tables ------------------------------------------------------------------------------------
struct TKitTable {
  int field = 0;                     // the list field that holds the rows
  std::vector<const char*> columns;  // definition lines of the grid control
  std::vector<int> widths;           // column widths (0 hides a column)
  int rows = 6;                      // rows shown, heading included
  int titleLines = 1;
  bool totals = false;    // a totals bar under the table
  int selectColumn = -1;  // the tick column of "Select to delete" (multi-delete)
  // Field := total of a column, written on Next (a zero total of entered zeros stores 0.0011).
  std::vector<std::pair<int, int>> totalFields;  // {field, column}
  // Pre-filled table pattern (TPrefilledTableScreen).
  int keyColumn = 0;
  int flagColumn = -1;
  int sourceColumn = -1;
  const char* prefilledNotice = nullptr;  // shown while the table holds downloaded rows
  // The column of a downloaded row whose changed text is put back after an edit (besides the
  // source column); -1: the key column.
  int protectedColumn = -1;
  // Typing steps: typing into the key column, and into the flag column or right of it, of a
  // downloaded row is refused, and so is Delete in the key column. Tables whose downloaded
  // rows may be amended (the salary table) turn them off.
  bool keyPressSteps = true;
  // Tab out of this column of a manual row checks the cell and goes on to the key column of the
  // next row; -1: the column before the flag column.
  int manualRowLastColumn = -1;
  // A row counts as begun (and gets the manual defaults) when any cell holds something;
  // otherwise when its key column does.
  bool enterAnyColumn = false;
  // Edits of downloaded rows are checked from the start; otherwise only once the screen has
  // appended the blank row below downloaded rows when shown.
  bool alwaysArmed = false;
};

// ---- the declaration -----------------------------------------------------------------------------
struct TScreenSpec {
  const char* caption = "";
  int help = 0;
  std::vector<const char*> texts;     // mark-up labels above the controls
  std::vector<TKitControl> controls;  // label and control rows
  std::optional<TKitTable> table;
  std::vector<const char*> notes;  // mark-up labels below the controls
  int worksheetKind = 0;           // TWorksheetScreen: the worksheet kind
  std::vector<int> deletion;       // the item's fields (DeleteItemThen)
  TScreenMove onYes;               // TYesNoScreen: default NextSubScreen
  TScreenMove onNo;                // TYesNoScreen: default DeleteItemThen(NextPage)
  TScreenMove onNext;              // Next; none: the frame's next sub-screen
  // Check on leaving: show a message and return false to keep the user on the screen.
  std::function<bool(TKitScreen& screen)> check;
  std::function<void(TKitScreen& screen)> onShow;  // after the controls are loaded
  bool showBack = true;
};

enum class TKitKind { YesNo, Information, Entry, Table, PrefilledTable, Worksheet };

// The registered declaration of one screen class.
struct TKitDeclaration {
  QString className;
  TKitKind kind;
  TScreenSpec spec;
};

// A screen built from a declaration.
class TKitScreen : public TChildForm {
  Q_OBJECT
 public:
  TKitScreen(const TKitDeclaration& declaration, QWidget* owner);
  ~TKitScreen() override;

  QString GetScreenName() const override { return FDeclaration.className; }
  void FormShow(QObject* sender) override;
  void LayoutControls() override;

  const TScreenSpec& Spec() const { return FDeclaration.spec; }
  TKitKind Kind() const { return FDeclaration.kind; }
  // The controls the kit made, by field; null when the screen has none for that field.
  QWidget* ControlFor(int field) const;
  TTaxEdit* EditFor(int field) const;
  TXGrid* Table() const { return FTable; }
  TTextLbl* TextLabel(int index) const { return index < FTexts.size() ? FTexts[index] : nullptr; }
  TTextLbl* NoteLabel(int index) const { return index < FNotes.size() ? FNotes[index] : nullptr; }

 protected:
  // Hooks a derived screen overrides; the defaults do what the declaration says.
  virtual void YesClicked();
  virtual void NoClicked();
  virtual void NextClicked();
  virtual bool CheckValid();
  virtual void BackClicked() {}
  virtual void DeleteClicked();
  virtual void Shown() {}
  // Table events: a cell was entered; an edit of a cell was committed (after the pre-filled
  // table's own steps; on a pre-filled table only while edits are checked).
  virtual void TableCellEntered(int col, int row) {
    Q_UNUSED(col)
    Q_UNUSED(row)
  }
  virtual void TableEdited(int col, int row) {
    Q_UNUSED(col)
    Q_UNUSED(row)
  }
  // The values a new manual row of a pre-filled table gets: flag "N", source "MANUAL".
  virtual void NewRowDefaults(int row);

 private:
  void Build();
  void NextHook(QObject* sender);
  void WriteTotals();
  void WirePlainTable();
  void WirePrefilledTable();

  const TKitDeclaration& FDeclaration;
  QList<TTextLbl*> FTexts, FNotes;
  QList<QWidget*> FControls;
  TXGrid* FTable = nullptr;
  TXGridTotals* FTotals = nullptr;
  TTextLbl* FPrefilledNotice = nullptr;
  // The text of the cell last entered, and the marks that the next change came from a key or
  // from the context menu (pre-filled tables).
  QString FSavedCell;
  bool FFirstEdit = false;
  bool FContextEdit = false;
  bool FArmed = false;
  bool FShown = false;
};

// Declarations: each registers its class name when it is constructed (a static object).
struct TKitScreenDeclarator {
  TKitScreenDeclarator(const char* className, TKitKind kind, TScreenSpec spec);
  const TKitDeclaration* declaration;
};
struct TYesNoScreen : TKitScreenDeclarator {
  TYesNoScreen(const char* name, TScreenSpec spec) : TKitScreenDeclarator(name, TKitKind::YesNo, std::move(spec)) {}
};
struct TInfoScreen : TKitScreenDeclarator {
  TInfoScreen(const char* name, TScreenSpec spec)
      : TKitScreenDeclarator(name, TKitKind::Information, std::move(spec)) {}
};
struct TEntryScreen : TKitScreenDeclarator {
  TEntryScreen(const char* name, TScreenSpec spec) : TKitScreenDeclarator(name, TKitKind::Entry, std::move(spec)) {}
};
struct TTableScreen : TKitScreenDeclarator {
  TTableScreen(const char* name, TScreenSpec spec) : TKitScreenDeclarator(name, TKitKind::Table, std::move(spec)) {}
};
struct TPrefilledTableScreen : TKitScreenDeclarator {
  TPrefilledTableScreen(const char* name, TScreenSpec spec)
      : TKitScreenDeclarator(name, TKitKind::PrefilledTable, std::move(spec)) {}
};
struct TWorksheetScreen : TKitScreenDeclarator {
  TWorksheetScreen(const char* name, TScreenSpec spec)
      : TKitScreenDeclarator(name, TKitKind::Worksheet, std::move(spec)) {}
};

// A screen class derived from TKitScreen, with its declaration:
//   class TQ03_07 : public TKitScreen { using TKitScreen::TKitScreen; bool CheckValid() override; };
//   QIVO_REGISTER_KIT_SCREEN(TQ03_07, TKitKind::PrefilledTable, { ...spec... });
const TKitDeclaration* DeclareKitScreen(const char* className, TKitKind kind, TScreenSpec spec,
                                        std::function<TKitScreen*(const TKitDeclaration&, QWidget*)> make);
#define QIVO_REGISTER_KIT_SCREEN(Class, Kind, ...)            \
  static const TKitDeclaration* const qivoKitScreen_##Class = \
      DeclareKitScreen(#Class, Kind, TScreenSpec __VA_ARGS__, \
                       [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new Class(d, owner); })

// The kit's move targets are available to hooks too.
void MoveToNextSubScreen();
void MoveToNextPage();
