/*
 * Tests identifiers by weighted digit sums, lays them out in groups, and supplies the text and
 * table-row helpers. The tests first strip blanks or keep only digits, then check the length
 * before any digit is read by position. Business numbers and document identification numbers share
 * one sum. IsValidIdentifier and FormatIdentifier only pick the routine for a kind, and formatting
 * does not test the number.
 */
#include "Identifiers.h"

#include "FieldStore.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
// A character that is no digit counts as 0, so the sums do not fail on one; a test that must
// refuse it asks IsDigit as well. The index must lie inside s.
int DigitAt(const QString& s, int i) {
  const QChar c = s.at(i);
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Needs at least as many characters in s as there are weights; callers check the size first.
int WeightedSum(const QString& s, std::initializer_list<int> weights) {
  int sum = 0, i = 0;
  for (int w : weights) sum += DigitAt(s, i++) * w;
  return sum;
}

// Steps of the business-number sum over the first eleven digits of s.
bool BusinessNumberSumValid(const QString& s) {
  // The first digit counts one less than written, with weight 10. For 10000001004 the sum is 0 +
  // 1*13 + 4*19 = 89, which passes.
  int sum = (DigitAt(s, 0) - 1) * 10;
  constexpr int kWeights[] = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
  for (int i = 0; i < 10; ++i) sum += DigitAt(s, i + 1) * kWeights[i];
  return sum % 89 == 0;
}

// Only lengthens: a text already as long as width comes back uncut.
QString FillFront(const QString& s, int width) {
  return s.size() >= width ? s : QString(width - s.size(), QLatin1Char('0')) + s;
}

// Cuts s into groups of the given sizes, joined by single blanks.
QString Layout(const QString& s, std::initializer_list<int> groups) {
  QStringList parts;
  int at = 0;
  for (int g : groups) {
    // A group past the end of s comes out empty, and characters after the last group are left out.
    parts << s.mid(at, g);
    at += g;
  }
  return parts.join(QLatin1Char(' '));
}
}  // namespace

bool IsValidTFN(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  if (t == QLatin1String("0")) return false;
  const QString s = RemoveAllBlanks(t);
  bool ok = false;
  // A number of zeros alone would sum to 0 and pass the division by 11, so it is refused here. The
  // ok flag keeps a failed conversion, which also returns 0, from being taken for zero.
  if (s.toLongLong(&ok) == 0 && ok) return false;
  int sum;
  switch (s.size()) {
    case 7: sum = WeightedSum(s, {10, 7, 8, 4, 6, 3}); break;
    case 8: sum = WeightedSum(s, {10, 7, 8, 4, 6, 3, 5}); break;
    case 9: sum = WeightedSum(s, {10, 7, 8, 4, 6, 3, 5, 2}); break;
    default: return false;
  }
  // The last digit counts once at each length. For 10000001 the sum is 1*10 + 1 = 11, which
  // passes.
  sum += DigitAt(s, s.size() - 1);
  return sum % 11 == 0;
}

bool IsValidABN(const QString& text, bool strict) {
  if (text.trimmed().isEmpty()) return true;
  QString s = KeepChars(text, DIGITS);
  if (strict)
    while (s.size() >= 2 && s.at(0) == QLatin1Char('0')) s.remove(0, 1);
  // A number that is too short or starts with 0 never reaches the sum: the strict form refuses it,
  // the other lets it pass. The size test comes first, so an empty s is not indexed.
  if (s.size() < 11 || s.at(0) == QLatin1Char('0')) return !strict;
  return BusinessNumberSumValid(s);
}

bool IsValidDIN(const QString& text) {
  if (text.trimmed().isEmpty()) return true;
  QString s = KeepChars(text, DIGITS);
  if (s.size() < 9) return false;
  // Numbers of 9 or 10 digits get their leading zeros back, because the next step relies on fixed
  // positions.
  s = FillFront(s, 11);
  if (s.size() > 11) return false;
  // The last two digits move to the front to give the order the business-number sum expects:
  // 00000100410 becomes 10000001004.
  s = s.right(2) + s.left(9);
  if (s.at(0) == QLatin1Char('0')) return false;
  return BusinessNumberSumValid(s);
}

bool IsValidACN(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  if (t == QLatin1String("0")) return false;
  const QString s = RemoveAllBlanks(t);
  if (s.size() != 9) return false;
  const int sum = WeightedSum(s, {8, 7, 6, 5, 4, 3, 2, 1});
  const int check = DigitAt(s, 8);
  // A sum of 23 needs the check digit 7, and a sum of 30 needs 0. Small sums are handled apart so
  // that a sum of 0 fails: it would need a check digit of 10, whereas the general rule would
  // accept 0.
  if (sum <= 10) return sum + check == 10;
  return (sum % 10 == 0 && check == 0) || sum % 10 + check == 10;
}

bool IsValidSFN(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  if (t == QLatin1String("0")) return false;
  const QString s = RemoveAllBlanks(t);
  if (s.size() != 9) return false;
  const int r = WeightedSum(s, {32, 16, 8, 4, 2, 1, 128, 64}) % 11;
  const int check = DigitAt(s, 8);
  // A remainder of 10 does not fit one digit and is written as 0: 100000000 sums to 32, leaves 10
  // and passes with its final 0.
  return r == 10 ? check == 0 : r == check;
}

bool IsValidEGN(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  if (t == QLatin1String("0")) return false;
  const QString s = RemoveAllBlanks(t);
  // Zeros alone would pass the division by 11. There is no separate check digit here; all eight
  // digits are weighted.
  if (s == QLatin1String("00000000") || s.size() != 8) return false;
  return WeightedSum(s, {10, 7, 8, 4, 6, 3, 5, 1}) % 11 == 0;
}

bool IsValidMedicareNumber(const QString& text) {
  const QString s = RemoveAllBlanks(text);
  if (s.isEmpty()) return true;
  if (s.size() != 10 || s.at(0) < QLatin1Char('2') || s.at(0) > QLatin1Char('6')) return false;
  constexpr int kWeights[] = {1, 3, 7, 9, 1, 3, 7, 9};
  int sum = 0;
  for (int i = 0; i < 8; ++i) {
    if (!IsDigit(s.at(i))) return false;
    sum += DigitAt(s, i) * kWeights[i];
  }
  // The ninth digit is the check digit, and the tenth only has to be a digit. In 2000000021 the
  // sum is 2, which matches the ninth digit.
  return IsDigit(s.at(8)) && DigitAt(s, 8) == sum % 10 && IsDigit(s.at(9));
}

// Unlike the other formats it adds no zeros, since 7, 8 and 9 digits are all accepted lengths;
// other lengths come back ungrouped.
QString FormatTFN(const QString& text) {
  const QString s = RemoveAllBlanks(text);
  switch (s.size()) {
    case 7: return Layout(s, {1, 3, 3});
    case 8: return Layout(s, {2, 3, 3});
    case 9: return Layout(s, {3, 3, 3});
    default: return s;
  }
}

bool IsValidIdentifier(TIdentifierKind kind, const QString& s) {
  switch (kind) {
    case TIdentifierKind::TFN: return IsValidTFN(s);
    // An entry of fewer than eleven digits is no business number (it would show padded with zeros).
    case TIdentifierKind::ABN:
      // The length is tested here because the non-strict check lets short numbers pass.
      return s.trimmed().isEmpty() || (KeepChars(s, DIGITS).size() == 11 && IsValidABN(s, false));
    case TIdentifierKind::ACN: return IsValidACN(s);
    case TIdentifierKind::SFN: return IsValidSFN(s);
    case TIdentifierKind::DIN: return IsValidDIN(s);
    case TIdentifierKind::EGN: return IsValidEGN(s);
    case TIdentifierKind::Medicare: return IsValidMedicareNumber(s);
  }
  return false;
}

QString FormatIdentifier(TIdentifierKind kind, const QString& s) {
  switch (kind) {
    case TIdentifierKind::TFN: return FormatTFN(s);
    case TIdentifierKind::ABN: return FormatABN(s);
    case TIdentifierKind::ACN: return FormatACN(s);
    case TIdentifierKind::SFN: return FormatSFN(s);
    case TIdentifierKind::DIN: return FormatDIN(s);
    case TIdentifierKind::EGN: return FormatEGN(s);
    case TIdentifierKind::Medicare: return FormatMedicareNumber(s);
  }
  return s;
}

QString FormatABN(const QString& text) {
  const QString s = RemoveAllBlanks(text);
  // Blank input stays blank instead of turning into zeros; 1234567890 becomes 01 234 567 890.
  return s.isEmpty() ? s : Layout(FillFront(s, 11), {2, 3, 3, 3});
}

QString FormatDIN(const QString& text) { return FormatABN(text); }

QString FormatACN(const QString& text) {
  const QString s = RemoveAllBlanks(text);
  return s.isEmpty() ? s : Layout(FillFront(s, 9), {3, 3, 3});
}

QString FormatSFN(const QString& text) {
  const QString s = RemoveAllBlanks(text);
  return s.isEmpty() ? s : Layout(FillFront(s, 9), {4, 3, 2});
}

QString FormatEGN(const QString& text) {
  const QString s = RemoveAllBlanks(text);
  return s.isEmpty() ? s : Layout(FillFront(s, 8), {3, 3, 2});
}

QString FormatMedicareNumber(const QString& text) {
  const QString s = RemoveAllBlanks(text);
  if (s.isEmpty()) return s;
  // The trim removes the blanks that an incomplete number leaves at the end.
  return Layout(s.leftJustified(10, QLatin1Char(' ')), {4, 5, 1}).trimmed();
}

QString TrimText(const QString& s) {
  // Cuts every code up to the blank, control characters included, but keeps a no-break space,
  // which trimmed() would remove.
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b).unicode() <= ' ') ++b;
  while (e > b && s.at(e - 1).unicode() <= ' ') --e;
  return s.mid(b, e - b);
}

QString RemoveBlanks(QString& s) {
  s.remove(QLatin1Char(' '));
  return s;
}

QString RemoveAllBlanks(const QString& s) {
  QString copy = s;
  return RemoveBlanks(copy);
}

QString KeepChars(const QString& s, const QString& chars) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (chars.contains(c)) out += c;
  return out;
}

QString NumberChars(const QString& s) {
  const auto kept = [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u'.' || u == u'-';
  };
  // A text of those characters alone is its own result: it is not copied.
  if (std::all_of(s.begin(), s.end(), kept)) return s;
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (kept(c)) out += c;
  return out;
}

QString GroupDigits(const QString& text, const QString& separator) {
  const QString s = RemoveAllBlanks(text);
  if (s.size() < 4 || s.size() > 9) return s;
  QString out;
  // The first group takes what is left over from the threes: 7 characters give 1, 3 and 3, while 6
  // give 3 and 3.
  const int head = s.size() % 3 == 0 ? 3 : s.size() % 3;
  out = s.left(head);
  for (int i = head; i < s.size(); i += 3) out += separator + s.mid(i, 3);
  return out;
}

QString FloatToFixedStr(int width, int decimals, double value) {
  return FormatFixed(value, decimals).rightJustified(width, QLatin1Char(' '));
}

bool CellIsEmpty(const IGridCells& grid, int col, int row) { return grid.CellText(col, row).trimmed().isEmpty(); }

// Stops at the first column that completes the pair. On false, at most one of the two results is
// set: a completely filled row leaves firstBlankCol at -1.
bool RowIsPartlyFilled(const IGridCells& grid, int row, int& firstBlankCol, int& firstFilledCol) {
  firstBlankCol = -1;
  firstFilledCol = -1;
  for (int col = grid.FixedCols(); col < grid.ColCount(); ++col) {
    if (CellIsEmpty(grid, col, row)) {
      if (firstBlankCol < 0) firstBlankCol = col;
    } else if (firstFilledCol < 0) {
      firstFilledCol = col;
    }
    if (firstBlankCol >= 0 && firstFilledCol >= 0) return true;
  }
  return false;
}
