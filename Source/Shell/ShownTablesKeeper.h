#pragma once
// The tables of a shown screen kept as the user sees them across a check that does not leave the
// screen (the autosave's, a save's): while a TShownTablesKeeper lives the check may sort, delete
// or rewrite rows; as it ends, every table whose rows, cursor or typing changed is put back
// exactly: its rows and their texts, the current cell, the text being typed with its cursor and
// selection, and the scroll position.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
class TXGrid;

class TShownTablesKeeper {
 public:
  explicit TShownTablesKeeper(QWidget* screen);
  ~TShownTablesKeeper();
  TShownTablesKeeper(const TShownTablesKeeper&) = delete;
  TShownTablesKeeper& operator=(const TShownTablesKeeper&) = delete;

 private:
  struct TKeptTable {
    QPointer<TXGrid> grid;
    std::vector<QStringList> rows;  // data rows from row 1, every column
    int col = 0, row = 1;
    bool modified = false;
    bool editorShown = false;
    QString editorText;
    int cursor = 0, selectionStart = -1, selectionLength = 0;
    int scrollX = 0, scrollY = 0;
  };
  static TKeptTable Keep(TXGrid* grid);
  static bool Changed(const TKeptTable& kept);
  static void PutBack(const TKeptTable& kept);

  std::vector<TKeptTable> FTables;
};
