#include "ELSText.h"

#include "DateText.h"
#include "ELSTags.h"
#include "ExcludedAnswers.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "Worksheets.h"

#include <QDate>
#include <algorithm>
#include <unordered_map>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// KeepChars(s, DIGITS): a text of digits alone is kept as it is.
QString DigitsOnly(const QString& s) {
  const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  if (std::all_of(s.begin(), s.end(), isDigit)) return s;
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (isDigit(c)) out += c;
  return out;
}

// "1234.56" -> "1234": the decimal point and the two characters after it are deleted.
QString DropCents(const QString& s) {
  const qsizetype p = s.indexOf(u'.');
  if (p < 0) return s;
  QString out = s;
  out.remove(p, 3);
  return out;
}

// A cell text brought to two decimals: "12.5" -> "12.50", "12." -> "12.00", "12" -> "12.00".
QString TwoDecimalsText(const QString& s) {
  if (s.isEmpty()) return s;
  const qsizetype p = s.indexOf(u'.');
  if (p < 0) return s + QStringLiteral(".00");
  const qsizetype decimals = s.size() - p - 1;
  if (decimals >= 2) return s;
  return s + QString(2 - decimals, u'0');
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

// The display text's pattern filled with the value at its first "%s".
QString FillPattern(const QString& pattern, const TPattern& shape, const QString& value) {
  const qsizetype p = shape.slot;
  if (p < 0) return shape.hash ? WithLineBreaks(pattern) : pattern;
  QString out;
  out.reserve(pattern.size() - 2 + value.size());
  out += QStringView(pattern).first(p);
  out += value;
  out += QStringView(pattern).sliced(p + 2);
  return shape.hash || value.contains(u'#') ? WithLineBreaks(out) : out;
}

bool HasListLines(int field) {
  const QStringList* list = GetFieldLst(field);
  return list && !list->isEmpty();
}

// The occupation code goes with at least four digits.
QString PadOccupationCode(int field, const QString& value) {
  if (field == 38 && !value.isEmpty() && value.size() < 4 && value == DigitsOnly(value)) {
    return QString(4 - value.size(), u'0') + value;
  }
  return value;
}

// The value of a field by the record's type, as a top-level tag or a worksheet entry writes it;
// `fieldText` is the field's GetFieldAsText. The second result tells whether the type is one
// that has such a value.
QString FormatValue(const TExpRecord& r, int field, const QString& fieldText, bool& known) {
  known = true;
  switch (r.TypeCode.unicode()) {
    case u'$': {
      QString text = TrimText(fieldText);
      if (text.isEmpty() && field == 2390) text = QStringLiteral("0");
      return DropCents(text);
    }
    case u'C':
      if (fieldText.isEmpty()) return {};
      // A cents amount's text is already its value to two decimals.
      if (GetFieldType(field) == dtCurrencyCnt) return fieldText;
      return FormatFixed(GetFieldVal(field), 2).trimmed();
    case u'D': return DateText(fieldText);
    case u'I': return PadOccupationCode(field, DigitsOnly(fieldText));
    case u'L': {
      QString text = fieldText;
      if (text.isEmpty() && field == 2389) text = QStringLiteral("0");
      if (text.startsWith(u'-')) text.remove(0, 1);
      if (GetFieldVal(field) < 0 && text != QLatin1String("0")) text += QStringLiteral("/L");
      return text;
    }
    case u'Q':
      if (FieldChecked(field)) return r.Checked.isEmpty() ? QStringLiteral("Y") : r.Checked;
      if (r.Mandatory == u'Y') return r.Unchecked.isEmpty() ? QStringLiteral("N") : r.Unchecked;
      return {};
    case u'T':
      if (field == 4 || field == 250) {
        if (FieldChecked(field)) return QStringLiteral("M");
        if (FieldChecked(field + 1)) return QStringLiteral("F");
        return {};
      }
      return PadOccupationCode(field, TrimText(fieldText));
    default: known = false; return {};
  }
}

// A grid cell formatted by its column's type.
QString FormatCell(QChar type, const QString& cell) {
  switch (type.unicode()) {
    case u'$': return DropCents(cell);
    case u'C': return TwoDecimalsText(TrimText(cell));
    case u'D': return DateText(cell);
    case u'I': return DigitsOnly(cell);
    case u'T': return TrimText(cell);
    case u'Q': return {};
    default: return cell;
  }
}

// The worksheet window as it was before the builder loaded worksheets into it.
class TWindowKeeper {
 public:
  TWindowKeeper() : modified_(DataModified) {
    cells_.reserve(WorksheetWindowFields().size());
    for (int f : WorksheetWindowFields()) cells_.push_back(*FieldCell(f));
  }
  ~TWindowKeeper() {
    size_t i = 0;
    for (int f : WorksheetWindowFields()) *FieldCell(f) = std::move(cells_[i++]);
    DataModified = modified_;
  }
  TWindowKeeper(const TWindowKeeper&) = delete;
  TWindowKeeper& operator=(const TWindowKeeper&) = delete;

 private:
  std::vector<TFieldCell> cells_;
  bool modified_;
};

class TELSTextBuilder {
 public:
  TELSTextBuilder(const TExpRecordList& records, TELSFormType formType) : recs_(records), formType_(formType) {
    lines_.reserve(2048);
  }

  // The text's lines: the text as written, split at every line end (CR LF, CR or LF), as a
  // list's text is split into its lines.
  QStringList Build() {
    Line(formType_ == eftSI ? QStringLiteral("^AWRSI") : QStringLiteral("^AWREI"));
    Line(QStringLiteral("^ABB2010"));
    size_t i = 0;
    while (i < recs_.size()) i = Step(i);
    Put(QStringLiteral("^ZZZ"));
    if (!partial_.isEmpty()) lines_.append(partial_);
    return std::move(lines_);
  }

 private:
  const TExpRecordList& recs_;
  TELSFormType formType_;
  QStringList lines_;
  // The text after the last line end, and whether that line end was a CR whose LF may follow.
  QString partial_;
  bool afterCR_ = false;
  std::unique_ptr<TWindowKeeper> window_;
  // The shapes of the display texts filled so far, by record.
  std::unordered_map<const TExpRecord*, TPattern> patterns_;

  const TPattern& Pattern(const TExpRecord& r) {
    auto [it, fresh] = patterns_.try_emplace(&r);
    if (fresh) it->second = PatternOf(r.DisplayText);
    return it->second;
  }
  static const QString& PrevName(const QString* name) {
    static const QString none;
    return name ? *name : none;
  }

  static bool HasLineEnd(const QString& s) {
    for (const QChar c : s)
      if (c == u'\r' || c == u'\n') return true;
    return false;
  }

  // Writes text that may hold line ends of its own.
  void Put(const QString& s) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
      const QChar c = s[i];
      if (afterCR_) {
        afterCR_ = false;
        if (c == u'\n') {
          start = i + 1;
          continue;
        }
      }
      if (c != u'\r' && c != u'\n') continue;
      partial_ += QStringView(s).sliced(start, i - start);
      lines_.append(std::exchange(partial_, QString()));
      afterCR_ = c == u'\r';
      start = i + 1;
    }
    partial_ += QStringView(s).sliced(start);
  }

  void Line(const QString& s) {
    // The usual line: nothing pending and no line end of its own.
    if (partial_.isEmpty() && !afterCR_ && !HasLineEnd(s)) {
      lines_.append(s);
      return;
    }
    Put(s);
    Put(kCrLf);
  }
  void TagLine(const QString& name, const QString& value) {
    QString line(1 + name.size() + value.size(), Qt::Uninitialized);
    QChar* out = line.data();
    *out++ = u'^';
    out = std::copy(name.cbegin(), name.cend(), out);
    std::copy(value.cbegin(), value.cend(), out);
    Line(line);
  }

  // Handles the record at i; returns the index of the next record to handle.
  size_t Step(size_t i) {
    const TExpRecord& r = recs_[i];
    switch (r.TypeCode.unicode()) {
      case u'G': return Grid(i);
      case u'W': return Worksheet(i);
      case u'M': Memo(r); return i + 1;
      case u'a': return WorkExpenses(i);
      default: TopLevelTag(r); return i + 1;
    }
  }

  int HomeAddressField(int field) const {
    if (formType_ == eftSI && field >= 21 && field <= 26 && FieldEmpty(21)) return field - 10;
    return field;
  }

  void TopLevelTag(const TExpRecord& r) {
    const int field = HomeAddressField(r.FieldNumber);
    if (AnswerExcluded(field)) return;
    bool known = false;
    const QString value = FormatValue(r, field, GetFieldAsText(field), known);
    if (!known) return;
    if (r.TypeCode == u'$' && (field == 563 || field == 543 || field == 2066 || field == 496)) {
      OtherIncomeLines(field, value);
      return;
    }
    if (value.isEmpty() && r.Mandatory != u'Y') return;
    TagLine(r.Name, value.left(r.Length));
  }

  // Other income written as a category line and an amount line.
  void OtherIncomeLines(int field, const QString& value) {
    if (value.isEmpty()) return;
    const bool ei = formType_ == eftEI;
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
    while (i < recs_.size() && recs_[i].Mandatory == u'M') ++i;
    return i;
  }

  size_t Grid(size_t g) {
    const TExpRecord& grid = recs_[g];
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
        const TExpRecord& col = recs_[c];
        // Column 0 names no cell of the row.
        QString cell;
        if (col.FieldNumber >= 1 && col.FieldNumber <= cells) cell = list->value(row * cells + col.FieldNumber - 1);
        QString text = FormatCell(col.TypeCode, cell);
        if (additional) {
          if (grid.FieldNumber == 410 && col.FieldNumber == 2 && text == QLatin1String("Non-resident trust")) {
            text = QStringLiteral("Situation: ") + text +
                   QStringLiteral(" This credit has not been claimed anywhere on the tax return");
          } else if (col.DisplayText.isEmpty()) {
            text.clear();
          } else {
            text = FillPattern(col.DisplayText, Pattern(col), text);
          }
        }
        if (!col.Name.isEmpty()) {
          if (formType_ == eftSI && (col.Name == QLatin1String("DHU") || col.Name == QLatin1String("DHT"))) continue;
          TagLine(col.Name, additional ? text : text.left(col.Length));
        } else if (!text.isEmpty()) {
          Line(text);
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
    const TExpRecord& r = recs_[i];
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
    for (size_t j = i + 1; j < recs_.size(); ++j) {
      if (recs_[j].TypeCode == u'a' && recs_[j].Mandatory == u'E') return j + 1;
    }
    return recs_.size();
  }

  // The index of the end record of the worksheet section opened at w.
  size_t WorksheetEnd(size_t w) const {
    size_t j = w + 1;
    while (j < recs_.size() && !(recs_[j].Mandatory == u'E' && recs_[j].TypeCode == u' ')) ++j;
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
    const TExpRecord& ws = recs_[w];
    const size_t end = WorksheetEnd(w);
    const size_t after = end < recs_.size() ? end + 1 : end;
    const int kind = ws.FieldNumber - WORKSHEET_LIST_BASE;
    const TWorksheetRecordList* records = WorksheetRecords(kind);
    // No stored worksheet: nothing to write, whatever switches the schedule on.
    if (!records || records->empty()) return after;
    const int count = records->back().number;
    if (WorksheetSkipped(kind, count)) return after;

    if (ws.Name == QLatin1String("XXA")) Put(WithLineBreaks(ws.DisplayText));
    if (kind == 1682) Line(QStringLiteral("^XXXPL"));
    if (kind == 1684) Line(QStringLiteral("^XXXPY"));

    if (!window_) window_ = std::make_unique<TWindowKeeper>();
    const bool headed = kind == 4 || kind == 8 || kind == 9 || kind == 469;
    const QString heading = headed ? WithLineBreaks(ws.DisplayText) : QString();
    for (int number = 1; number <= count; ++number) {
      // Loading zeroes the window first.
      LoadWorksheetFields(records, number);
      if (headed) Put(heading);
      const QString* prevName = nullptr;
      QString prevValue;
      for (size_t e = w + 1; e < end; ++e) WorksheetEntry(recs_[e], prevName, prevValue);
    }
    return after;
  }

  // prevName: the name of the entry before (null before the first); prevValue: its field's text.
  void WorksheetEntry(const TExpRecord& r, const QString*& prevName, QString& prevValue) {
    const int field = r.FieldNumber;
    QString raw = field == 0 ? QString() : GetFieldAsText(field);
    bool known = false;
    QString value = FormatValue(r, field, raw, known);
    if (known) {
      if (!r.DisplayText.isEmpty()) value = FillPattern(r.DisplayText, Pattern(r), value);
    } else {
      value = raw.left(r.Length);
    }

    const QChar m = r.Mandatory;
    bool write = false;
    if (!value.isEmpty() || m == u'Y' || m == u'M' || m == u'B') {
      if (r.TypeCode == u'Q') {
        write = !value.isEmpty() || (r.Name == PrevName(prevName) && prevValue.isEmpty());
      } else {
        write =
            (m == u'S' && !value.isEmpty()) || r.Name != PrevName(prevName) || prevValue.isEmpty() || r.Name.isEmpty();
      }
    }
    if (write) {
      if (r.Name.isEmpty())
        Line(value);
      else
        TagLine(r.Name, value);
    }
    prevValue = std::move(raw);
    prevName = &r.Name;
  }
};

}  // namespace

QStringList BuildELSText(TELSFormType formType) {
  // Every stored worksheet is loaded in turn: found through the index of its kind's records.
  const TWorksheetIndexScope worksheetIndex;
  TELSTextBuilder builder(ELSTagTable(), formType);
  return builder.Build();
}

void PrepareELSText() { SetFieldLst(ELS_TEXT_FIELD, std::make_unique<QStringList>(BuildELSText(eftSI))); }
