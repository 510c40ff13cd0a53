/*
 * Reads amounts for the totals from text, stored worksheets and list-held tables, giving 0 where
 * there is no usable number.
 */
#include "CalcSupport.h"

#include "FieldTests.h"
#include "Worksheets.h"

namespace calc {

Units TextUnits(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  return ToUnits(SafeStrToFloat(t, 0.0));
}

Units WorksheetUnits(int kind, int index, int field, bool zeroTiny) {
  const QVariant v = GetWorksheetValue(kind, index, field);
  if (!v.isValid() || v.typeId() != QMetaType::Double) return 0;
  const double d = v.toDouble();
  // The limit catches both markers, 0.0011 and 0.0049, but lets a real cent through.
  if (zeroTiny && d > 0.0 && d < 0.005) return 0;
  return ToUnits(d);
}

Units SumWorksheetUnits(int kind, int field) {
  Units s = 0;
  const int count = GetWorksheetCount(kind);
  for (int i = 0; i < count; ++i) s += WorksheetUnits(kind, i, field, true);
  return s;
}

void LoadWorksheetForTotals(int kind, int number) {
  const bool modified = DataModified;
  ZeroWorksheetWindow();
  // Types left by the previous worksheet are reset before the new one is loaded.
  for (int f : WorksheetWindowFields()) SetFieldType(f, dtNone);
  LoadWorksheetFields(WorksheetRecords(kind), number);
  DataModified = modified;
}

// Keeps a pointer to the field's list, not a copy, so the list must outlive the view.
TTableView::TTableView(int field, int width) : lines_(GetFieldLst(field)), width_(width) {}

int TTableView::Rows() const {
  if (!lines_ || width_ <= 0) return 0;
  // Integer division drops an unfinished last row: 11 cells at width 4 make 2 rows.
  return static_cast<int>(lines_->size() / width_);
}

QString TTableView::Cell(int row, int col) const {
  if (!lines_ || row < 0 || col < 0 || col >= width_) return {};
  const qsizetype i = static_cast<qsizetype>(row) * width_ + col;
  return i < lines_->size() ? lines_->at(i) : QString();
}

Units TTableView::ColumnSum(int col) const {
  Units s = 0;
  for (int r = 0; r < Rows(); ++r) s += CellUnits(r, col);
  return s;
}

}  // namespace calc
