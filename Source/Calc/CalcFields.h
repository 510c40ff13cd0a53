#pragma once
// Field reads of the calculation in units of 1/10000 dollar, stored worksheet amounts, and the
// tables held in list fields: through the grid configuration where it describes the table
// (TGridTable), through a plain view of fixed width where it does not (TListView). In both a
// cell text that is not a number counts 0.

#include "FieldStore.h"
#include "QivoGrid.h"
#include "QivoMath.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

// The grid definition set the calculations read.
inline const QString GRID_DEF = QStringLiteral("GridDef2010");

// A field's amount with entered zeros read as 0, and as stored ("raw").
inline TMoneyUnits FieldUnits(int field) { return ToUnits(GetFieldVal(field, true)); }
inline TMoneyUnits RawFieldUnits(int field) { return ToUnits(GetFieldVal(field, false)); }
inline TMoneyUnits SumFieldUnits(std::initializer_list<int> fields) {
  TMoneyUnits s = 0;
  for (int f : fields) s += FieldUnits(f);
  return s;
}
inline TMoneyUnits SumRawFieldUnits(std::initializer_list<int> fields) {
  TMoneyUnits s = 0;
  for (int f : fields) s += RawFieldUnits(f);
  return s;
}
// Writes an amount given in units.
inline void PutUnits(int field, TMoneyUnits u, bool updateScreen = false) {
  SetFieldVal(field, FromUnits(u), updateScreen);
}

// An amount read from a table cell or a text: 0 for anything that is not a number.
TMoneyUnits TextUnits(const QString& text);

// A stored worksheet's amount (worksheet index + 1), without selecting it; 0 when not stored.
// With zeroTiny the entered-zero markers read as 0.
TMoneyUnits WorksheetUnits(int kind, int index, int field, bool zeroTiny);
// A window field summed over every stored worksheet of a kind, entered zeros read as 0.
TMoneyUnits SumWorksheetUnits(int kind, int field);

// Loads worksheet `number` of a kind into a blank window through the typed setters, for
// reading only: the return's modified flag stays as it was.
void LoadWorksheetForTotals(int kind, int number);

// A number as the default float-to-text conversion writes it (up to 15 significant digits).
inline QString FloatText(double v) { return QString::number(v, 'g', 15); }

// A table held in a list field that the grid configuration does not describe (or describes
// with another row length than the screen that edits it): `width` cells a row, row by row.
// A missing list has no rows.
class TListView {
 public:
  TListView(int field, int width);
  bool Exists() const { return lines_ != nullptr; }
  int Rows() const;
  QString Cell(int row, int col) const;
  TMoneyUnits CellUnits(int row, int col) const { return TextUnits(Cell(row, col)); }
  TMoneyUnits ColumnSum(int col) const;

 private:
  const QStringList* lines_;
  int width_;
};

// A table of the grid configuration, loaded from its list field.
class TGridTable {
 public:
  explicit TGridTable(TGridId id);
  // The list field holds a list (possibly without lines).
  bool Exists() const { return exists_; }
  int Rows() const { return grid_.Rows.Count(); }
  QString Cell(int row, int col) const;
  TMoneyUnits CellUnits(int row, int col) const;
  TMoneyUnits ColumnSum(int col) const;
  // The index of a column by its descriptor (0 when unknown).
  int Column(const QString& descriptor) const { return TQivoGridUtils::ColumnIndex(descriptor, id_); }
  const TQivoGrid& Grid() const { return grid_; }

 private:
  TGridId id_;
  TQivoGrid grid_;
  bool exists_ = false;
};

// A grid cell's amount; a text that is not a number counts 0.
TMoneyUnits GridCellUnits(const TQivoGridRow& row, int col);
