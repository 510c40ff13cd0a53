#include "ELSText.h"

#include "DateText.h"
#include "ELSTags.h"
#include "ExcludedAnswers.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "WorksheetWindowKeeper.h"
#include "Worksheets.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Where c first stands in s; -1: nowhere.
qsizetype Find(QStringView s, char16_t c) {
  const QChar* at = std::find(s.begin(), s.end(), QChar(c));
  return at == s.end() ? -1 : at - s.begin();
}

// A buffer that a value is put together in. The builder keeps it from value to value, so that it
// allocates only while it grows.
class TBuffer {
 public:
  void Clear() { FChars.clear(); }
  TBuffer& operator+=(QStringView v) {
    FChars.append(reinterpret_cast<const char16_t*>(v.utf16()), static_cast<size_t>(v.size()));
    return *this;
  }
  TBuffer& operator+=(char16_t c) {
    FChars.push_back(c);
    return *this;
  }
  void Prepend(QStringView v) {
    FChars.insert(0, reinterpret_cast<const char16_t*>(v.utf16()), static_cast<size_t>(v.size()));
  }
  // Pads the text to `width` characters with leading zeros.
  void PadWithZeros(qsizetype width) {
    if (Size() < width) FChars.insert(0, static_cast<size_t>(width - Size()), u'0');
  }
  // "#13#10" stands for a line break.
  void ReplaceLineBreaks() {
    for (size_t at = FChars.find(u"#13#10"); at != std::u16string::npos; at = FChars.find(u"#13#10", at + 2))
      FChars.replace(at, 6, u"\r\n");
  }
  qsizetype Size() const { return static_cast<qsizetype>(FChars.size()); }
  QStringView View() const { return QStringView(FChars.data(), Size()); }

 private:
  std::u16string FChars;
};

// A cell text brought to two decimals: "12.5" -> "12.50", "12." -> "12.00", "12" -> "12.00".
void AppendTwoDecimals(TBuffer& out, QStringView s) {
  if (s.isEmpty()) return;
  out += s;
  const qsizetype p = Find(s, u'.');
  if (p < 0) {
    out += u".00";
    return;
  }
  for (qsizetype decimals = s.size() - p - 1; decimals < 2; ++decimals) out += u'0';
}

// A date text of the short date format -> "ddmmyyyy"; empty when blank, the empty mask or not
// a valid date.
QString DateText(const QString& text) {
  if (InvalidDate(text)) return {};
  const QDate date = ParseShortDate(text.left(10));
  // Four-digit years, the usual case, without the date formatter.
  if (date.year() < 1000 || date.year() > 9999) return date.toString(QStringLiteral("ddMMyyyy"));
  char16_t digits[8];
  auto put = [&digits](int at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) digits[at + i] = static_cast<char16_t>(u'0' + value % 10);
  };
  put(0, date.day(), 2);
  put(2, date.month(), 2);
  put(4, date.year(), 4);
  return QString(reinterpret_cast<const QChar*>(digits), 8);
}

// "#13#10" in a display text stands for a line break.
QString WithLineBreaks(const QString& s) {
  if (!s.contains(u'#')) return s;
  QString out = s;
  out.replace(QStringLiteral("#13#10"), kCrLf);
  return out;
}

// A display text's pattern, looked at once: where its first "%s" stands (-1: none) and whether it
// holds a "#" (of a line break).
struct TPattern {
  qsizetype slot = -1;
  bool hash = false;
};

TPattern PatternOf(const QString& pattern) { return {pattern.indexOf(QLatin1String("%s")), pattern.contains(u'#')}; }

// The display text's pattern filled with the value at its first "%s", put in `out` (emptied
// first).
void FillPattern(const QString& pattern, const TPattern& shape, QStringView value, TBuffer& out) {
  out.Clear();
  const qsizetype p = shape.slot;
  if (p < 0) {
    out += pattern;
  } else {
    out += QStringView(pattern).first(p);
    out += value;
    out += QStringView(pattern).sliced(p + 2);
  }
  if (shape.hash || (p >= 0 && Find(value, u'#') >= 0)) out.ReplaceLineBreaks();
}

bool HasListLines(int field) {
  const QStringList* list = GetFieldLst(field);
  return list && !list->isEmpty();
}

// A field's text as GetFieldAsText gives it, formatted only when it is read. A whole amount, the
// usual case, is written into a buffer of its own without a string.
class TFieldText {
 public:
  explicit TFieldText(int field) : FField(field), FCell(field == 0 ? nullptr : FieldCell(field)) {
    const TFieldCell* c = FCell;
    FNumeric = c && (c->type == dtNumeric || c->type == dtCurrency || c->type == dtCurrencyCnt);
    if (FNumeric && std::fabs(c->value) >= 1 && std::fabs(c->value) < 1e15 && c->value == std::trunc(c->value) &&
        c->type != dtNumeric) {
      char digits[24];
      const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(c->value)).ptr;
      qsizetype n = 0;
      for (const char* d = digits; d != end; ++d) FWhole[n++] = static_cast<char16_t>(*d);
      if (c->type == dtCurrencyCnt) {
        for (const char16_t ch : {u'.', u'0', u'0'}) FWhole[n++] = ch;
      }
      FView = QStringView(FWhole, n);
      FRead = true;
    }
  }
  TFieldText(const TFieldText&) = delete;
  TFieldText& operator=(const TFieldText&) = delete;

  // An amount's text is empty exactly when the amount is (under a thousandth).
  bool Empty() const { return FNumeric ? std::fabs(FCell->value) < 0.001 : View().isEmpty(); }
  QStringView View() const {
    Read();
    return FView;
  }
  // The text as a string of its own (a whole amount only gets one here).
  QString Str() const {
    Read();
    return FStr.isNull() && !FView.isEmpty() ? FView.toString() : FStr;
  }

 private:
  void Read() const {
    if (FRead) return;
    if (FField != 0) FStr = GetFieldAsText(FField);
    FView = FStr;
    FRead = true;
  }

  int FField;
  const TFieldCell* FCell;
  bool FNumeric = false;
  mutable bool FRead = false;
  char16_t FWhole[28];
  mutable QString FStr;
  mutable QStringView FView;
};

// The text without the blanks and control characters around it.
QStringView TrimView(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= ' ') ++b;
  while (e > b && s[e - 1].unicode() <= ' ') --e;
  return s.sliced(b, e - b);
}

// KeepChars(s, DIGITS).
void AppendDigitsOnly(TBuffer& out, QStringView s) {
  for (const QChar c : s)
    if (c >= u'0' && c <= u'9') out += c.unicode();
}

// "1234.56" -> "1234": the decimal point and the two characters after it are deleted.
void AppendWithoutCents(TBuffer& out, QStringView s) {
  const qsizetype p = Find(s, u'.');
  if (p < 0) {
    out += s;
    return;
  }
  out += s.first(p);
  if (p + 3 < s.size()) out += s.sliced(p + 3);
}

// The occupation code goes with at least four digits.
void PadOccupationCode(int field, TBuffer& out) {
  const QStringView code = out.View();
  if (field != 38 || code.isEmpty() || code.size() >= 4) return;
  for (const QChar c : code)
    if (c < u'0' || c > u'9') return;
  out.PadWithZeros(4);
}

// The value of a field by the record's type, as a top-level tag or a worksheet entry writes it,
// put in `out` (emptied first); `text` is the field's text. False when the type is not one that
// has such a value.
bool FormatValue(const TExpRecord& r, int field, const TFieldText& text, TBuffer& out) {
  out.Clear();
  switch (r.TypeCode.unicode()) {
    case u'$': {
      const QStringView trimmed = TrimView(text.View());
      if (trimmed.isEmpty() && field == 2390)
        out += u'0';
      else
        AppendWithoutCents(out, trimmed);
      return true;
    }
    case u'C':
      if (text.Empty()) return true;
      // A cents amount's text is already its value to two decimals.
      if (GetFieldType(field) == dtCurrencyCnt)
        out += text.View();
      else
        out += QStringView(FormatFixed(GetFieldVal(field), 2)).trimmed();
      return true;
    case u'D': out += DateText(text.Str()); return true;
    case u'I':
      AppendDigitsOnly(out, text.View());
      PadOccupationCode(field, out);
      return true;
    case u'L': {
      QStringView loss = text.View();
      if (loss.isEmpty() && field == 2389) loss = u"0";
      if (loss.startsWith(u'-')) loss = loss.sliced(1);
      out += loss;
      if (GetFieldVal(field) < 0 && loss != u"0") out += u"/L";
      return true;
    }
    case u'Q':
      if (FieldChecked(field))
        out += r.Checked.isEmpty() ? QStringView(u"Y") : QStringView(r.Checked);
      else if (r.Mandatory == u'Y')
        out += r.Unchecked.isEmpty() ? QStringView(u"N") : QStringView(r.Unchecked);
      return true;
    case u'T':
      if (field == 4 || field == 250) {
        if (FieldChecked(field))
          out += u'M';
        else if (FieldChecked(field + 1))
          out += u'F';
        return true;
      }
      out += TrimView(text.View());
      PadOccupationCode(field, out);
      return true;
    default: return false;
  }
}

// A grid cell formatted by its column's type, put in `out` (emptied first).
void FormatCell(QChar type, const QString& cell, TBuffer& out) {
  out.Clear();
  switch (type.unicode()) {
    case u'$': AppendWithoutCents(out, cell); break;
    case u'C': AppendTwoDecimals(out, TrimView(cell)); break;
    case u'D': out += DateText(cell); break;
    case u'I': AppendDigitsOnly(out, cell); break;
    case u'T': out += TrimView(cell); break;
    case u'Q': break;
    default: out += cell; break;
  }
}

class TELSTextBuilder {
 public:
  TELSTextBuilder(const TExpRecordList& records, TELSFormType formType) : FRecs(records), FFormType(formType) {
    FLines.reserve(2048);
    FPatterns.resize(FRecs.size());
  }

  // The text's lines: the text as written, split at every line end (CR LF, CR or LF), as a
  // list's text is split into its lines.
  QStringList Build() {
    Line(FFormType == eftSI ? QStringLiteral("^AWRSI") : QStringLiteral("^AWREI"));
    Line(QStringLiteral("^ABB2010"));
    size_t i = 0;
    while (i < FRecs.size()) i = Step(i);
    Put(QStringLiteral("^ZZZ"));
    if (!FPartial.isEmpty()) FLines.append(FPartial);
    return std::move(FLines);
  }

 private:
  const TExpRecordList& FRecs;
  TELSFormType FFormType;
  QStringList FLines;
  // The text after the last line end, and whether that line end was a CR whose LF may follow.
  QString FPartial;
  bool FAfterCR = false;
  std::unique_ptr<TWorksheetWindowKeeper> FWindow;  // the window as it was before the builder loaded worksheets
  // The shapes of the display texts filled so far, by the record's place in the table.
  std::vector<std::optional<TPattern>> FPatterns;
  // Buffers that a value is put together in: a formatted value, and a display text filled with it.
  TBuffer FValue;
  TBuffer FFilled;

  const TPattern& Pattern(const TExpRecord& r) {
    std::optional<TPattern>& p = FPatterns[static_cast<size_t>(&r - FRecs.data())];
    if (!p) p = PatternOf(r.DisplayText);
    return *p;
  }
  static const QString& PrevName(const QString* name) {
    static const QString none;
    return name ? *name : none;
  }

  static bool HasLineEnd(QStringView s) {
    for (const QChar c : s)
      if (c == u'\r' || c == u'\n') return true;
    return false;
  }

  // Writes text that may hold line ends of its own.
  void Put(QStringView s) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
      const QChar c = s[i];
      if (FAfterCR) {
        FAfterCR = false;
        if (c == u'\n') {
          start = i + 1;
          continue;
        }
      }
      if (c != u'\r' && c != u'\n') continue;
      FPartial += s.sliced(start, i - start);
      FLines.append(std::exchange(FPartial, QString()));
      FAfterCR = c == u'\r';
      start = i + 1;
    }
    FPartial += s.sliced(start);
  }

  void Line(const QString& s) {
    // The usual line: nothing pending and no line end of its own.
    if (FPartial.isEmpty() && !FAfterCR && !HasLineEnd(s)) {
      FLines.append(s);
      return;
    }
    Put(s);
    Put(kCrLf);
  }
  // A line of a text that is not kept (a buffer's).
  void CopyLine(QStringView s) {
    if (FPartial.isEmpty() && !FAfterCR && !HasLineEnd(s)) {
      FLines.append(s.toString());
      return;
    }
    Put(s);
    Put(kCrLf);
  }
  void TagLine(const QString& name, QStringView value) {
    QString line(1 + name.size() + value.size(), Qt::Uninitialized);
    QChar* out = line.data();
    *out++ = u'^';
    out = std::copy(name.cbegin(), name.cend(), out);
    std::copy(value.cbegin(), value.cend(), out);
    Line(line);
  }

  // Handles the record at i; returns the index of the next record to handle.
  size_t Step(size_t i) {
    const TExpRecord& r = FRecs[i];
    switch (r.TypeCode.unicode()) {
      case u'G': return Grid(i);
      case u'W': return Worksheet(i);
      case u'M': Memo(r); return i + 1;
      case u'a': return WorkExpenses(i);
      default: TopLevelTag(r); return i + 1;
    }
  }

  int HomeAddressField(int field) const {
    if (FFormType == eftSI && field >= 21 && field <= 26 && FieldEmpty(21)) return field - 10;
    return field;
  }

  void TopLevelTag(const TExpRecord& r) {
    const int field = HomeAddressField(r.FieldNumber);
    if (AnswerExcluded(field)) return;
    if (!FormatValue(r, field, TFieldText(field), FValue)) return;
    const QStringView value = FValue.View();
    if (r.TypeCode == u'$' && (field == 563 || field == 543 || field == 2066 || field == 496)) {
      OtherIncomeLines(field, value);
      return;
    }
    if (value.isEmpty() && r.Mandatory != u'Y') return;
    TagLine(r.Name, value.left(r.Length));
  }

  // Other income written as a category line and an amount line.
  void OtherIncomeLines(int field, QStringView value) {
    if (value.isEmpty()) return;
    const bool ei = FFormType == eftEI;
    switch (field) {
      case 563:
        Line(QStringLiteral("^CZCBalancing Adj on sale of Car"));
        if (ei) Line(QStringLiteral("^DHUN"));
        TagLine(QStringLiteral("CZD"), value);
        break;
      case 543:
        Line(QStringLiteral("^CZEEligible Income not shown elsewhere"));
        if (ei) Line(QStringLiteral("^DHUN"));
        TagLine(QStringLiteral("CZF"), value);
        break;
      case 2066:
        Line(QStringLiteral("^CZCProfit on disposal of asset or pool"));
        TagLine(QStringLiteral("CZD"), value);
        break;
      case 496:
        Line(QStringLiteral("^CZFProfit on disposal of asset or pool"));
        if (ei) Line(QStringLiteral("^DHUN"));
        TagLine(QStringLiteral("CZF"), value);
        break;
    }
  }

  size_t SkipColumns(size_t i) const {
    ++i;
    while (i < FRecs.size() && FRecs[i].Mandatory == u'M') ++i;
    return i;
  }

  size_t Grid(size_t g) {
    const TExpRecord& grid = FRecs[g];
    const size_t after = SkipColumns(g);
    const QStringList* list = GetFieldLst(grid.FieldNumber);
    if (!list || list->isEmpty() || AnswerExcluded(grid.FieldNumber)) return after;
    if (grid.FieldNumber == 540 && FieldFirstChar(201) != u'C') return after;

    const bool additional = grid.Name == QLatin1String("XXA");
    if (grid.Name == QLatin1String("XPS")) Line(QStringLiteral("^XXXPS"));
    if (additional) {
      if (grid.DisplayText.isEmpty()) {
        Line(QStringLiteral("^XXXA"));
        Line(QStringLiteral("^AEB"));
      } else {
        Put(WithLineBreaks(grid.DisplayText));
      }
    }

    const qsizetype cells = grid.Length + (grid.FieldNumber == 973 ? 1 : 0);
    if (cells <= 0) return after;
    const qsizetype rows = (list->size() + cells - 1) / cells;
    for (qsizetype row = 0; row < rows; ++row) {
      for (size_t c = g + 1; c < after; ++c) {
        const TExpRecord& col = FRecs[c];
        // Column 0 names no cell of the row.
        static const QString noCell;
        const qsizetype at = row * cells + col.FieldNumber - 1;
        const QString& cell =
            col.FieldNumber >= 1 && col.FieldNumber <= cells && at < list->size() ? list->at(at) : noCell;
        FormatCell(col.TypeCode, cell, FValue);
        QStringView text = FValue.View();
        if (additional) {
          if (grid.FieldNumber == 410 && col.FieldNumber == 2 && text == u"Non-resident trust") {
            FValue.Prepend(u"Situation: ");
            FValue += u" This credit has not been claimed anywhere on the tax return";
            text = FValue.View();
          } else if (col.DisplayText.isEmpty()) {
            text = {};
          } else {
            FillPattern(col.DisplayText, Pattern(col), text, FFilled);
            text = FFilled.View();
          }
        }
        if (!col.Name.isEmpty()) {
          if (FFormType == eftSI && (col.Name == QLatin1String("DHU") || col.Name == QLatin1String("DHT"))) continue;
          TagLine(col.Name, additional ? text : text.left(col.Length));
        } else if (!text.isEmpty()) {
          CopyLine(text);
        }
      }
    }
    return after;
  }

  void Memo(const TExpRecord& r) {
    const QStringList* list = GetFieldLst(r.FieldNumber);
    if (!list || list->isEmpty()) return;
    if (r.DisplayText.isEmpty()) {
      Line(QStringLiteral("^XXXA"));
      Line(QStringLiteral("^AEB"));
    } else {
      Put(WithLineBreaks(r.DisplayText));
    }
    for (const QString& line : *list) Line(line);
  }

  size_t WorkExpenses(size_t i) {
    const TExpRecord& r = FRecs[i];
    if (r.Mandatory == u'E') {
      Line(QStringLiteral("^XXXW"));
      return i + 1;
    }
    const bool wanted = !FieldNotChecked(275) && (HasWorksheets(758 - WORKSHEET_LIST_BASE) || HasListLines(449) ||
                                                  HasListLines(450) || HasListLines(548) || HasListLines(452));
    if (wanted) {
      Line(QStringLiteral("^XXXW"));
      return i + 1;
    }
    for (size_t j = i + 1; j < FRecs.size(); ++j) {
      if (FRecs[j].TypeCode == u'a' && FRecs[j].Mandatory == u'E') return j + 1;
    }
    return FRecs.size();
  }

  // The index of the end record of the worksheet section opened at w.
  size_t WorksheetEnd(size_t w) const {
    size_t j = w + 1;
    while (j < FRecs.size() && !(FRecs[j].Mandatory == u'E' && FRecs[j].TypeCode == u' ')) ++j;
    return j;
  }

  bool WorksheetSkipped(int kind, int count) const {
    switch (kind) {
      case 1682:
      case 1684: return count == 1;
      case 8: return GetFieldVal(89, true) < 5000;
      case 469:
        return !FieldChecked(2427) && !FieldChecked(2769) && GetFieldVal(169, true) < 10001 &&
               GetFieldVal(983, true) < 10001;
      case 1985: return !HasListLines(926);
      default: return false;
    }
  }

  size_t Worksheet(size_t w) {
    const TExpRecord& ws = FRecs[w];
    const size_t end = WorksheetEnd(w);
    const size_t after = end < FRecs.size() ? end + 1 : end;
    const int kind = ws.FieldNumber - WORKSHEET_LIST_BASE;
    const TWorksheetRecordList* records = WorksheetRecords(kind);
    // No stored worksheet: nothing to write, whatever switches the schedule on.
    if (!records || records->empty()) return after;
    const int count = records->back().number;
    if (WorksheetSkipped(kind, count)) return after;

    if (ws.Name == QLatin1String("XXA")) Put(WithLineBreaks(ws.DisplayText));
    if (kind == 1682) Line(QStringLiteral("^XXXPL"));
    if (kind == 1684) Line(QStringLiteral("^XXXPY"));

    if (!FWindow) FWindow = std::make_unique<TWorksheetWindowKeeper>();
    const bool headed = kind == 4 || kind == 8 || kind == 9 || kind == 469;
    const QString heading = headed ? WithLineBreaks(ws.DisplayText) : QString();
    for (int number = 1; number <= count; ++number) {
      // Loading zeroes the window first.
      LoadWorksheetFields(records, number);
      if (headed) Put(heading);
      const QString* prevName = nullptr;
      bool prevEmpty = true;
      for (size_t e = w + 1; e < end; ++e) WorksheetEntry(FRecs[e], prevName, prevEmpty);
    }
    return after;
  }

  // prevName: the name of the entry before (null before the first); prevEmpty: its field's text
  // is empty.
  void WorksheetEntry(const TExpRecord& r, const QString*& prevName, bool& prevEmpty) {
    const int field = r.FieldNumber;
    const TFieldText raw(field);
    QStringView value;
    if (FormatValue(r, field, raw, FValue)) {
      value = FValue.View();
      if (!r.DisplayText.isEmpty()) {
        FillPattern(r.DisplayText, Pattern(r), value, FFilled);
        value = FFilled.View();
      }
    } else {
      value = raw.View().left(r.Length);
    }

    const QChar m = r.Mandatory;
    bool write = false;
    if (!value.isEmpty() || m == u'Y' || m == u'M' || m == u'B') {
      if (r.TypeCode == u'Q') {
        write = !value.isEmpty() || (r.Name == PrevName(prevName) && prevEmpty);
      } else {
        write = (m == u'S' && !value.isEmpty()) || r.Name != PrevName(prevName) || prevEmpty || r.Name.isEmpty();
      }
    }
    if (write) {
      if (r.Name.isEmpty())
        CopyLine(value);
      else
        TagLine(r.Name, value);
    }
    prevEmpty = raw.Empty();
    prevName = &r.Name;
  }
};

}  // namespace

QStringList BuildELSText(TELSFormType formType) {
  TELSTextBuilder builder(ELSTagTable(), formType);
  return builder.Build();
}

void PrepareELSText() { SetFieldLst(ELS_TEXT_FIELD, std::make_unique<QStringList>(BuildELSText(eftSI))); }
