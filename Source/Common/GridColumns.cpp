/*
 * Turns a definition line into a column record and works out which numbers and characters the
 * column takes. ParseXGridColumn reads the fields by position, and the column type decides what
 * the fields from 7 on mean. The limits and entry characters are computed on demand from the
 * finished record.
 */
#include "GridColumns.h"

#include "FieldStore.h"
#include "Money.h"

#include <cmath>

namespace {

// A missing, blank or malformed field counts as 0, so a short line never stops the reading.
int Int(const QStringList& f, int i) {
  if (i >= f.size()) return 0;
  bool ok = false;
  const int v = f[i].trimmed().toInt(&ok);
  return ok ? v : 0;
}

bool Flag(const QStringList& f, int i) { return i < f.size() && f[i] == QLatin1String("T"); }

TCharSet Digits() {
  TCharSet s;
  s.AddRange(QChar('0'), QChar('9'));
  return s;
}

}  // namespace

double TXGridColumn::Maximum() const {
  // Equal limits, such as two empty fields, mean that none were given. The width then sets the
  // limit: MaxLength 8 with 2 decimals leaves 5 digits before the separator, so 100000 - 0.01 =
  // 99999.99.
  if (MaxValue != MinValue) return MaxValue;
  const int digits = Decimals > 0 ? MaxLength - Decimals - 1 : MaxLength;
  return std::pow(10.0, digits) - std::pow(10.0, -static_cast<int>(Decimals));
}

double TXGridColumn::Minimum() const {
  if (MinValue != MaxValue) return MinValue;
  return NegativeAllowed() ? -Maximum() : 0.0;
}

TCharSet TXGridColumn::EntryChars() const {
  TCharSet chars = AllowedChars;
  if (HoldsWholeNumbers()) chars.Add(DecimalSeparator);
  return chars;
}

QString WholeNumberCellText(const QString& cell) {
  if (!cell.contains(DecimalSeparator)) return cell;
  const auto v = ReadNumber(cell);
  if (!v) return cell;
  const double whole = WholeDollarsOf(*v);
  // A negative zero also equals 0 here and so is written without a sign.
  return whole == 0 ? QStringLiteral("0") : FormatFixed(whole, 0);
}

TXGridColumn ParseXGridColumn(const QString& line) {
  TXGridColumn c;
  QStringList f = line.split(QChar('|'));
  while (f.size() < 16) f << QString();
  c.Title = f[0];
  c.TitleAlignment = static_cast<uint8_t>(Int(f, 1));
  c.ColumnType = static_cast<uint8_t>(Int(f, 2));
  c.MaxLength = static_cast<uint8_t>(Int(f, 3));
  c.HintId = Int(f, 4);
  c.ReadOnly = Flag(f, 5);
  c.TabStop = !c.ReadOnly;
  c.ShowButton = Flag(f, 6);
  switch (c.ColumnType) {
    case ctText: {
      c.CharCase = static_cast<uint8_t>(Int(f, 7));
      const auto set = ParseCharSet(f[8]);
      if (!set) return c;  // "Bad character set !": the rest of the line is not read
      c.AllowedChars = *set;
      break;
    }
    case ctNumber:
      c.Decimals = static_cast<uint8_t>(Int(f, 7));
      c.AllowedChars = Digits();
      if (f[8] == QLatin1String("T")) c.AllowedChars.Add(QChar('-'));
      if (c.Decimals > 0) c.AllowedChars.Add(DecimalSeparator);
      c.MinValue = Int(f, 9);
      c.MaxValue = Int(f, 10);
      break;
    case ctDate:
      c.AllowedChars = Digits();
      c.AllowedChars.Add(DateSeparator);
      // A full dd/MM/yyyy date needs 10 characters, whatever the line says.
      c.MaxLength = std::max<uint8_t>(c.MaxLength, 10);
      break;
    case ctABN:
      c.AllowedChars = Digits();
      c.MaxLength = 11;
      c.Decimals = 0;
      break;
    case ctTFN:
      c.AllowedChars = Digits();
      c.MaxLength = 9;
      c.Decimals = 0;
      break;
    default: break;
  }
  c.DropDownRows = Int(f, 11);
  switch (Int(f, 12)) {
    case 1: c.EditStyle = esPickList; break;
    case 2: c.EditStyle = esEllipsis; break;
    case 3: c.EditStyle = esCheckBox; break;
    default: c.EditStyle = esPlain; break;
  }
  // The pick list pushes the last flags back by its length: with 2 entries in fields 14 and 15,
  // the flags are fields 16 to 18.
  const int j = std::max(0, Int(f, 13));
  for (int i = 0; i < j; ++i) c.PickList << f.value(14 + i);
  c.HasPickList = j > 0;
  c.HideTotal = Flag(f, j + 14);
  c.Disabled = Flag(f, j + 15);
  c.Sortable = Flag(f, j + 16);
  return c;
}
