#include "QivoGrid.h"

#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "uQivoXMLResource.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int64_t kUnitsPerDollar = 10000;

struct TGridColumnConfig {
  QString descriptor;
  int id = 0;
};

struct TGridConfig {
  QString id;
  int tag = 0;
  int colCount = 0;
  std::vector<TGridColumnConfig> columns;
};

// The grids of the first GridDef set of GRIDCONFIG, in document order, read once.
const std::vector<TGridConfig>& GridConfigs() {
  static const std::vector<TGridConfig> configs = [] {
    std::vector<TGridConfig> result;
    const TQivoXMLResource resource(QStringLiteral("GRIDCONFIG"), true);
    const QDomElement def = resource.FindNode(QStringLiteral("GridDef"));
    for (QDomElement g = def.firstChildElement(); !g.isNull(); g = g.nextSiblingElement()) {
      TGridConfig c;
      c.id = g.attribute(QStringLiteral("id"));
      c.tag = g.attribute(QStringLiteral("tag")).toInt();
      c.colCount = g.attribute(QStringLiteral("colcount")).toInt();
      for (QDomElement col = g.firstChildElement(QStringLiteral("Column")); !col.isNull();
           col = col.nextSiblingElement(QStringLiteral("Column")))
        c.columns.push_back({col.attribute(QStringLiteral("descriptor")), col.attribute(QStringLiteral("id")).toInt()});
      result.push_back(std::move(c));
    }
    return result;
  }();
  return configs;
}

[[noreturn]] void ConvertError(const QString& text, const char* what) {
  throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QString::fromLatin1(what)).toStdString());
}

QLocale StrictC() {
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  return c;
}

// The usual amount text, digits with at most four decimals and an optional minus sign (blanks
// around it allowed), read straight into units. Up to 15 digits of units the result is the one
// the locale's reading gives; any other text is left to the locale (false).
bool PlainDecimalUnits(const QString& text, int64_t& units) {
  const QStringView t = QStringView(text).trimmed();
  qsizetype i = 0;
  const bool negative = i < t.size() && t[i] == u'-';
  if (negative) ++i;
  int64_t value = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') {
      if (++digits > 15 || (point && ++decimals > 4)) return false;
      value = value * 10 + (c - u'0');
    } else if (c == u'.' && !point && digits > 0) {
      point = true;
    } else {
      return false;
    }
  }
  // Units of at most 15 digits: exact in a double, far from the limit of the conversion.
  if (digits == 0 || (point && decimals == 0) || digits + (4 - decimals) > 15) return false;
  for (int d = decimals; d < 4; ++d) value *= 10;
  units = negative ? -value : value;
  return true;
}

bool IsTypedZero(const QString& text) { return text == QStringLiteral("0") || text == QStringLiteral("0.00"); }
}  // namespace

// ---- cells and collections ---------------------------------------------------------------

int64_t TQivoGridCell::GetAsInteger() const {
  if (Value.isEmpty()) return 0;
  bool ok = false;
  const qlonglong v = Value.trimmed().toLongLong(&ok);
  if (!ok) ConvertError(Value, "integer value");
  return v;
}

void TQivoGridCell::SetAsInteger(int64_t value) { Value = QString::number(value); }

int64_t TQivoGridCell::GetAsCurrency() const {
  if (Value.isEmpty()) return 0;
  int64_t plain = 0;
  if (PlainDecimalUnits(Value, plain)) return plain;
  bool ok = false;
  const double v = StrictC().toDouble(Value.trimmed(), &ok);
  const double units = std::nearbyint(v * kUnitsPerDollar);
  if (!ok || !std::isfinite(units) || std::fabs(units) >= 9.2e18) ConvertError(Value, "floating point value");
  return static_cast<int64_t>(units);
}

void TQivoGridCell::SetAsCurrency(int64_t units) { Value = UnitsToCurrencyText(units); }

void TQivoGridCellCollection::AddStrings(const QStringList* List) {
  if (!List) return;
  for (const QString& line : *List) Add().Value = line;
}

QString TQivoGridRow::CellText(int Col) const {
  return Col >= 0 && Col < Cells.Count() ? Cells.GetItem(Col).Value : QString();
}

TQivoGridRow& TQivoGridRowCollection::Insert(int Index) {
  const size_t at = static_cast<size_t>(std::clamp(Index, 0, Count()));
  return *FItems.emplace(FItems.begin() + static_cast<std::ptrdiff_t>(at));
}

void TQivoGridRowCollection::LoadFromList(const QStringList* List, int ColCount) {
  if (!List || ColCount <= 0) return;  // a grid without columns has no rows
  const qsizetype rows = List->size() / ColCount;
  for (qsizetype r = 0; r < rows; ++r) {
    const QStringList cells = List->mid(r * ColCount, ColCount);
    Add().Cells.AddStrings(&cells);
  }
}

// ---- grid --------------------------------------------------------------------------------

TQivoGrid::TQivoGrid(TGridId GridId, const QString& /*GridDef*/) {
  const QString name = GridIdName(GridId);
  for (const TGridConfig& c : GridConfigs()) {
    if (c.id != name) continue;
    ColCount = c.colCount;
    Tag = c.tag;
  }
}

void TQivoGrid::LoadFromField() {
  HasData = false;
  const QStringList* list = GetFieldLst(Tag);
  if (!list || list->isEmpty()) return;
  HasData = true;
  Rows.LoadFromList(list, ColCount);
}

void TQivoGrid::SaveToField() const {
  auto list = std::make_unique<QStringList>();
  for (const TQivoGridRow& row : Rows)
    for (int c = 0; c < row.Cells.Count(); ++c) list->append(row.Cells.GetItem(c).Value);
  SetFieldLst(Tag, std::move(list));
}

void TQivoGrid::InsertRow(int Index) {
  TQivoGridRow& row = Rows.Insert(Index);
  for (int c = 0; c < ColCount; ++c) row.Cells.Add();
}

double TQivoGrid::ColumnTotal(int Col) const {
  const QLocale c = StrictC();
  double sum = 0.0;
  bool zeroEntered = false;
  for (const TQivoGridRow& row : Rows) {
    const QString text = NumberChars(row.CellText(Col));
    if (text.isEmpty()) continue;
    if (IsTypedZero(text)) {
      zeroEntered = true;
      continue;
    }
    bool ok = false;
    const double v = c.toDouble(text, &ok);
    if (ok) sum += v;
  }
  return sum == 0.0 && zeroEntered ? ENTERED_ZERO : sum;
}

int TQivoGrid::ColumnSign(int Col) const {
  int sign = 0;
  for (const TQivoGridRow& row : Rows) {
    const QString text = NumberChars(row.CellText(Col));
    sign = 0;
    if (text.isEmpty() || IsTypedZero(text)) continue;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (ok) sign = (v > 0) - (v < 0);
  }
  return sign;
}

// ---- utilities ---------------------------------------------------------------------------

std::unique_ptr<TQivoGrid> TQivoGridUtils::LoadGrid(TGridId GridId, const QString& GridDef) {
  auto grid = std::make_unique<TQivoGrid>(GridId, GridDef);
  grid->LoadFromField();
  return grid;
}

int TQivoGridUtils::ColumnIndex(const QString& Descriptor, TGridId GridId) {
  const QString name = GridIdName(GridId);
  for (const TGridConfig& c : GridConfigs()) {
    if (c.id != name) continue;
    for (const TGridColumnConfig& col : c.columns)
      if (col.descriptor == Descriptor) return col.id;
    return 0;
  }
  return 0;
}

double TQivoGridUtils::ColumnTotal(TGridId GridId, const QString& GridDef, const QString& Descriptor) {
  const auto grid = LoadGrid(GridId, GridDef);
  const int col = ColumnIndex(Descriptor, GridId);
  int64_t units = 0;
  for (const TQivoGridRow& row : grid->Rows) {
    TQivoGridCell cell;
    cell.Value = row.CellText(col);
    units += cell.GetAsCurrency();
  }
  return static_cast<double>(units) / kUnitsPerDollar;
}

void TQivoGridUtils::ColumnTotals(TGridId GridId, const QString& GridDef, TQivoGridDoubleArray& Totals,
                                  const QStringList& Descriptors) {
  Totals.assign(static_cast<size_t>(Descriptors.size()), 0.0);
  const auto grid = LoadGrid(GridId, GridDef);
  std::vector<int> cols(static_cast<size_t>(Descriptors.size()), -1);
  for (qsizetype i = 0; i < Descriptors.size(); ++i)
    if (!Descriptors[i].isEmpty()) cols[static_cast<size_t>(i)] = ColumnIndex(Descriptors[i], GridId);
  std::vector<int64_t> units(cols.size(), 0);
  for (const TQivoGridRow& row : grid->Rows) {
    for (size_t i = 0; i < cols.size(); ++i) {
      if (cols[i] < 0) continue;
      TQivoGridCell cell;
      cell.Value = row.CellText(cols[i]);
      units[i] += cell.GetAsCurrency();
    }
  }
  for (size_t i = 0; i < units.size(); ++i) Totals[i] = static_cast<double>(units[i]) / kUnitsPerDollar;
}

bool TQivoGridUtils::ColumnIsEmpty(TGridId GridId, const QString& GridDef, const QString& Descriptor) {
  const auto grid = LoadGrid(GridId, GridDef);
  const int col = ColumnIndex(Descriptor, GridId);
  for (const TQivoGridRow& row : grid->Rows)
    if (!row.CellText(col).isEmpty()) return false;
  return true;
}
