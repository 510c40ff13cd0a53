#pragma once
// Reading a table of the return. A table is held in a list field as its cells row by row, a fixed
// number of cells a row (bookkeeping columns included). TTableView is the one way to read one,
// wherever it comes from:
//
//   TTableView(TSalaryTable::Layout)     a list field by its declared layout (TableLayouts.h)
//   TTableView(GrossInterestGrid)        a table that the grid configuration describes
//   grid->View()                         the rows a screen's table shows (TXGrid)
//
//   for (const TTableRow& row : TTableView(TSalaryTable::Layout))
//     if (row.Filled(TSalaryTable::Gross)) gross += row.Units(TSalaryTable::Gross);
//
// Amounts are read as the calculations read them (TextUnits, Money.h): a cell that is not a
// number is the neutral value 0. The view reads a copy of the cells taken when it was made; it
// never changes the table.

#include "Money.h"
#include "XMLInterfaceToGridConfig.h"

#include <QString>
#include <QStringList>
#include <iterator>

// Where a table is held and how many cells make a row.
struct TTableLayout {
  int field = 0;
  int width = 0;
};

class TTableView;

// One row of a view.
class TTableRow {
 public:
  TTableRow(const TTableView& view, int index) : FView(&view), FIndex(index) {}
  // The row's index in the view, from 0.
  int Index() const { return FIndex; }
  // The row's number where it was read: its index in a list field; in a screen's table the row
  // number of the table (data rows are numbered from 1 there).
  int Number() const;
  // The cell's text; empty for a column the table does not have.
  QString Text(int col) const;
  bool Blank(int col) const { return Text(col).trimmed().isEmpty(); }
  bool Filled(int col) const { return !Blank(col); }
  // The cell's amount in units; 0 for a cell that is not a number.
  TMoneyUnits Units(int col) const;
  double Amount(int col) const { return FromUnits(Units(col)); }
  // Every cell is blank.
  bool IsBlank() const;

 private:
  const TTableView* FView;
  int FIndex;
};

class TTableView {
 public:
  // No table: no rows.
  TTableView() = default;
  // A list field of the given layout; a missing list has no rows.
  explicit TTableView(const TTableLayout& layout);
  // A table of the grid configuration: its list field and row width as configured (none for a
  // grid the configuration lacks).
  explicit TTableView(TGridId grid);
  // Cells given row by row; the first row is numbered firstNumber (a screen's table passes 1).
  TTableView(const QStringList& cells, int width, int firstNumber);

  // The list field holds a list (possibly without lines).
  bool Exists() const { return FExists; }
  const TTableLayout& Layout() const { return FLayout; }
  int Width() const { return FLayout.width; }
  // Whole rows; cells after the last whole row are not read.
  int Rows() const;
  bool IsEmpty() const { return Rows() == 0; }
  TTableRow Row(int index) const { return TTableRow(*this, index); }
  // The row of that number where it was read (TTableRow::Number); a row out of range reads blank.
  TTableRow RowByNumber(int number) const { return TTableRow(*this, number - FFirst); }
  int FirstNumber() const { return FFirst; }

  QString Text(int row, int col) const;
  bool Blank(int row, int col) const { return Text(row, col).trimmed().isEmpty(); }
  TMoneyUnits Units(int row, int col) const { return TextUnits(CellText(row, col)); }

  // The sum of a column in units (saturating at the money range).
  TMoneyUnits ColumnSum(int col) const;
  // The total of a number column as a screen shows it: cells read as the screens store numbers
  // (NumberCellUnits), added exactly; a column whose entries sum to 0 and that holds at least one
  // typed zero ("0" or "0.00") totals the entered-zero marker 0.0011.
  double ColumnTotal(int col) const;
  // No row has text in the column.
  bool ColumnIsEmpty(int col) const;
  // A grid-configured table's column by its descriptor; 0 when unknown (and for other views).
  int Column(const QString& descriptor) const;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TTableRow;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TTableRow;
    const_iterator(const TTableView* view, int index) : FView(view), FIndex(index) {}
    TTableRow operator*() const { return TTableRow(*FView, FIndex); }
    const_iterator& operator++() {
      ++FIndex;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++FIndex;
      return old;
    }
    bool operator==(const const_iterator& o) const { return FIndex == o.FIndex && FView == o.FView; }

   private:
    const TTableView* FView;
    int FIndex;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, Rows()}; }

 private:
  // The cell's text in place (an empty text for a cell the table does not have).
  const QString& CellText(int row, int col) const;

  TTableLayout FLayout;
  QStringList FCells;  // implicitly shared with the list field: copying is cheap
  bool FExists = false;
  int FFirst = 0;
  bool FConfigured = false;
  TGridId FGrid = Y5Grid;
};

// The list field and row width of a table of the grid configuration ({0, 0} when the
// configuration lacks it).
TTableLayout GridTableLayout(TGridId grid);
