#pragma once
// The section checks as tables. Each check is one test of the return: when it fires, its
// message is added to the validation error list (with its place, its help page and its item),
// or, for an edit check, the named edit of the lodgment service is run and added when it fires.
// A section runs its table in order and never stops early; grid checks run their own list for
// every row of a list field in turn. Checks only read the return.

#include "ValidationErrors.h"  // TEntryPlace

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

// One row of a list field as the grid checks see it.
struct TGridRow {
  const QStringList* cells = nullptr;
  int first = 0;   // index of the row's first cell in the list
  int number = 0;  // counted from 1
  // The cell's text; empty beyond the list.
  QString Cell(int column) const;
  // The cell read as a number; 0 when it is not one.
  double Number(int column) const;
};

using TCheckTest = std::function<bool(const TGridRow& row)>;
using TCheckItem = std::function<QString(const TGridRow& row)>;

struct TCheck {
  int row = 0;        // the row's number in the section's list
  int screen = 0;     // where the user corrects it
  int field = 0;      // the box there that holds the fault; 0: none (the entry leads to the screen)
  int msg = 0;        // message id of the catalogue; 0 for an edit check
  int alt = 0;        // a more specific wording of msg, 0 when none
  QString item;       // appended to (or put into) the message
  TCheckItem itemOf;  // an item built from the return when the check fires (instead of `item`)
  TCheckTest fires;
  // An edit check: the edit's id and the help page of its entry.
  QString edit;
  int editHelp = 0;
  // A grid check: `each` runs for every row of list field `grid` (`cellsPerRow` cells a row);
  // with `firstOnly` the grid adds one entry at most, for the first row where a check fires.
  int grid = 0;
  int cellsPerRow = 0;
  bool firstOnly = false;
  std::vector<TCheck> each;
  // A check whose own list runs only when `fires` holds (the list is `each`, `grid` is 0).
  bool guard = false;
};
using TCheckTable = std::vector<TCheck>;

// Runs the table's checks in order.
void RunChecks(const TCheckTable& table);

// The help page of a message of the catalogue that the checks use (0 when none is known): one
// table for every section, the tables' and those written as code.
int CheckHelpId(int msgId);

// Every message id a table names (alternative wordings included), in table order.
std::vector<int> CheckTableMessageIds(const TCheckTable& table);
// Every edit id a table names.
QStringList CheckTableEditIds(const TCheckTable& table);
// The distinct row numbers of a table, ascending.
std::vector<int> CheckTableRows(const TCheckTable& table);

// ---- building tables ----------------------------------------------------------------------------
// A plain check. `at` is its screen, or {screen, field} where the fault is in the box of that
// field on the screen: Check(42, {203, 29}, 5107, ...) leads to the daytime phone number's box.
TCheck Check(int row, TEntryPlace at, int msg, const QString& item, std::function<bool()> fires, int alt = 0);
// A check whose item is built when it fires.
TCheck CheckWithItem(int row, TEntryPlace at, int msg, std::function<QString()> item, std::function<bool()> fires,
                     int alt = 0);
// A check of a grid row.
TCheck RowCheck(int row, int msg, TCheckItem item, TCheckTest fires, int alt = 0);
// Edit checks: each edit {id, help page} in turn.
struct TEditRef {
  const char* id;
  int help;
};
std::vector<TCheck> Edits(int row, int screen, std::initializer_list<TEditRef> edits);
// Each edit run in turn; when one fires, the catalogue message paired with it is added instead
// of the edit's own text.
std::vector<TCheck> EditsAsMessages(int row, int screen, std::initializer_list<std::pair<const char*, int>> edits);
// A grid check over list field `grid`; the screen of its row checks is `screen`.
TCheck Grid(int row, int screen, int grid, int cellsPerRow, std::vector<TCheck> each, bool firstOnly = false);
// Checks that run only when `when` holds.
TCheck Guarded(int row, std::function<bool()> when, std::vector<TCheck> each);

// Appends checks to a table.
void Append(TCheckTable& table, std::vector<TCheck> more);
