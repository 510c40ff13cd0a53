#pragma once
// Fixture and builders shared by the totals tests: a fresh store and working state, tables
// written row by row, and worksheets stored from field values.

#include "FieldStore.h"
#include "TaxCalcState.h"
#include "TestSupport.h"
#include "WorksheetList.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <initializer_list>
#include <variant>

class CalcFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    ResetTotalsState();
    ResetTaxCalcState();
    InstallClassWorksheetScheme({});
  }
  void TearDown() override { InstallClassWorksheetScheme({}); }
};

// A table: rows of cells, each row padded to the width.
inline void SetTable(int field, int width, std::initializer_list<QStringList> rows) {
  QStringList lines;
  for (QStringList row : rows) {
    while (row.size() < width) row << QString();
    lines << row.mid(0, width);
  }
  SetFieldLst(field, lines);
}

// A window value: an amount, a text or a check box (true checked).
using TValue = std::variant<double, const char*, bool>;
struct TEntry {
  int field;
  TValue value;
};

inline void SetWindowValue(const TEntry& e) {
  if (auto d = std::get_if<double>(&e.value))
    SetFieldVal(e.field, *d);
  else if (auto s = std::get_if<const char*>(&e.value))
    SetFieldStr(e.field, QString::fromUtf8(*s));
  else if (std::get<bool>(e.value))
    SetFieldChecked(e.field);
  else
    SetFieldUnchecked(e.field);
}

// Stores worksheet `number` of a kind holding the given values.
inline void AddWorksheet(int kind, int number, std::initializer_list<TEntry> entries) {
  SelectWorksheet(kind, number);
  for (const TEntry& e : entries) SetWindowValue(e);
  StoreWorksheet(kind, number);
}

inline double Val(int field) { return GetFieldVal(field, false); }
inline QString Str(int field) { return GetFieldStr(field); }
