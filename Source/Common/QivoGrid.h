#pragma once
// Tables (grids) of the return without a screen: a list field viewed as rows of cells, with
// the row length and list field taken from the GRIDCONFIG resource, and the questions the
// calculations ask about a table (the total of a named column, whether a column is empty).

#include "ConvertError.h"
#include "Money.h"
#include "TableView.h"
#include "XMLInterfaceToGridConfig.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class TQivoGridCell {
 public:
  QString Value;

  QString GetAsString() const { return Value; }
  void SetAsString(const QString& value) { Value = value; }
  // The amount in units of 1/10000 dollar as CurrencyTextToUnits reads it back.
  void SetAsCurrency(TMoneyUnits units) { Value = UnitsToCurrencyText(units); }
};

class TQivoGridCellCollection {
 public:
  // Throws std::out_of_range for an index outside the collection.
  TQivoGridCell& GetItem(int Index) { return FItems.at(static_cast<size_t>(Index)); }
  const TQivoGridCell& GetItem(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  int Count() const { return static_cast<int>(FItems.size()); }
  TQivoGridCell& Add() { return FItems.emplace_back(); }
  // Room for `count` cells in all, so that adding them allocates once.
  void Reserve(int count) { FItems.reserve(static_cast<size_t>(std::max(count, 0))); }

 private:
  std::vector<TQivoGridCell> FItems;
};

class TQivoGridRow {
 public:
  TQivoGridCellCollection Cells;
  // The text of a cell; empty for a column the row does not have.
  QString CellText(int Col) const;
};

class TQivoGridRowCollection {
 public:
  TQivoGridRow& GetItem(int Index) { return FItems.at(static_cast<size_t>(Index)); }
  const TQivoGridRow& GetItem(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  int Count() const { return static_cast<int>(FItems.size()); }
  TQivoGridRow& Add() { return FItems.emplace_back(); }
  // A new empty row at Index (clamped to 0..Count()).
  TQivoGridRow& Insert(int Index);
  void Clear() { FItems.clear(); }
  // One row per ColCount lines; lines after the last whole row are ignored.
  void LoadFromList(const QStringList* List, int ColCount);

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  std::vector<TQivoGridRow> FItems;
};

using TQivoGridDoubleArray = std::vector<double>;

class TQivoGrid {
 public:
  // Reads the row length and the list field of the grid from GRIDCONFIG (both 0 for a grid
  // the configuration lacks). GridDef is the set the callers name ("GridDef2010"); the first
  // set of the configuration is the one read.
  TQivoGrid(TGridId GridId, const QString& GridDef);

  int ColCount = 0;
  int Tag = 0;  // the list field that holds the table
  bool HasData = false;
  TQivoGridRowCollection Rows;

  void LoadFromField();
  // Stores every cell, row by row, as a new list in field Tag.
  void SaveToField() const;
  void InsertRow(int Index);
  // The rows as a table view (each row cut or padded to ColCount cells).
  TTableView View() const;
  // The sum of a column as the screens store numbers (TTableView::ColumnTotal). A table whose
  // entries in the column are all zero and that holds at least one typed zero reads as an
  // entered zero (0.0011).
  double ColumnTotal(int Col) const { return View().ColumnTotal(Col); }
  // The sign (-1, 0, 1) of the whole number in the column of the last row.
  int ColumnSign(int Col) const;
};

class TQivoGridUtils {
 public:
  TQivoGridUtils() = delete;

  static std::unique_ptr<TQivoGrid> LoadGrid(TGridId GridId, const QString& GridDef);
  // The index of the column with that descriptor; 0 when the grid or the descriptor is unknown.
  static int ColumnIndex(const QString& Descriptor, TGridId GridId);
  // Sums of named columns over all rows, added exactly in units of 1/10000 dollar. Cells that
  // are not numbers throw EConvertError.
  static double ColumnTotal(TGridId GridId, const QString& GridDef, const QString& Descriptor);
  // One total per descriptor; an empty descriptor's total stays 0.
  static void ColumnTotals(TGridId GridId, const QString& GridDef, TQivoGridDoubleArray& Totals,
                           const QStringList& Descriptors);
  static bool ColumnIsEmpty(TGridId GridId, const QString& GridDef, const QString& Descriptor);
};
