#pragma once
// The worksheet list routines that the interview frame, the worksheet navigator and the
// worksheet screens use: loading a stored worksheet into the window fields, saving it back
// (or dropping it), names, counts, deletion and closing a kind (which recomputes its totals).
//
// Record-list kinds keep their worksheets as records in field 751 + kind. Class kinds are held
// through a worksheet object of the typed model; that scheme is installed by the typed model
// (InstallClassWorksheetScheme). Until it is installed every kind is a record-list kind.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A worksheet object of a class kind: a collection of typed items, one per stored worksheet.
class IWorksheet {
 public:
  virtual ~IWorksheet() = default;
  // Adds one item per stored worksheet of the kind.
  virtual void LoadFromReturn() = 0;
  // Replaces every stored worksheet of the kind by the items (worksheet n = item n - 1).
  virtual void SaveToReturn() = 0;
  // Writes item `index` into the window fields.
  virtual void SaveItem(int index) = 0;
  // Reads the window fields into item `index`, or into a new item when index >= count.
  virtual void LoadItem(int index) = 0;
  virtual QString GetItemName(int index) = 0;
  virtual void Add() = 0;
  virtual void Delete(int index) = 0;
  virtual QStringList GetNames() = 0;
};

// GAP: the class scheme (resource WORKSHEETCONFIG and its worksheet classes) belongs to the
// typed model, which installs it here at start-up.
struct TClassWorksheetScheme {
  std::function<bool(int kind)> isClassKind;
  std::function<std::unique_ptr<IWorksheet>(int kind)> create;
};
void InstallClassWorksheetScheme(TClassWorksheetScheme scheme);

// The text given to a new worksheet entry in pick lists.
inline const QString CREATE_NEW_WORKSHEET_ENTRY = QStringLiteral("** Create new worksheet **");

// Gives the current worksheet kind an empty record list.
void CreateWorksheetList();
// Zero-fills the window cells directly: no setter, no modified flag.
void ClearWorksheetFields();
// ClearWorksheetFields, then every window field loses its type.
void ResetWorksheetWindow();
bool WorksheetListExists(int kind);
// The highest worksheet number of the kind; 0 when there is none.
int CountWorksheets(int kind);
bool IsClassWorksheet(int kind);
// The worksheet object of a class kind (null for a record-list kind or without the scheme).
std::unique_ptr<IWorksheet> CreateClassWorksheet(int kind);
// The names of the kind's worksheets in list order, plus the new-worksheet entry when asked.
void GetWorksheetNames(int kind, QStringList& names, bool addNewEntry);
// Puts worksheet `number` (1-based) into the window.
void LoadWorksheet(int kind, int number);
// Writes the window back as worksheet `number`, or drops it (`removing`) and renumbers the
// later ones. `worksheet` is the object of a class kind, null for record-list kinds. A number
// that no worksheet of the kind may have (0, or beyond MAX_WORKSHEET_NUMBER) is refused
// (EWorksheetLimit) and nothing is stored.
void SaveWorksheet(IWorksheet* worksheet, int kind, int number, bool removing);
// Stores the window as worksheet index + 1, appending its records (refused as SaveWorksheet
// refuses a number beyond the limit).
void AppendWorksheet(int kind, int index);
// Ends editing of a kind: the window is cleared and the kind's totals recomputed.
void CloseWorksheet(int kind);
// Removes worksheet `number` and renumbers the later ones; always True.
bool DeleteWorksheet(int kind, int number);
