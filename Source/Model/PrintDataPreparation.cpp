/*
 * Turns interview fields into flat string lists and footer texts for printed tables. Each list is
 * a run of cells with a fixed number per row, so a builder must append the empty cells of a row as
 * well. The builders read through the small helpers at the top and end in SetPrintList, which
 * settles the type of the field before writing. A TKeepModified guard puts the program-wide
 * DataModified flag back when a routine returns. Worksheet amounts come from the worksheet in the
 * window, so that has to be loaded first.
 */
#include "PrintDataPreparation.h"

#include "DateText.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "Money.h"
#include "WorksheetView.h"
#include "Worksheets.h"

#include <QStringList>
#include <cmath>

namespace {
// Print-only data is derived from the return: writing it is not a change the user must save.
struct TKeepModified {
  // Taken when the guard is constructed, so the guard has to stand before the first write of a
  // routine. Nested guards, as in PrepareAdditionalInformation calling BuildPensionAnnuityList,
  // each put back the value they found.
  bool modified = DataModified;
  ~TKeepModified() { DataModified = modified; }
};

// A print-only list field holding `lines` (the field becomes a list field when it held
// something else).
void SetPrintList(int field, const QStringList& lines) {
  const TFieldDataType type = GetFieldType(field);
  if (type != dtNone && type != dtList) ResetField(field, dtList);
  SetFieldLst(field, lines);
}

void SetPrintText(int field, const QString& text) {
  const TFieldDataType type = GetFieldType(field);
  if (type != dtNone && type != dtString && type != dtSmallStr) ResetField(field, dtString);
  SetFieldStr(field, text);
}

const QStringList* List(int field) { return ListOf(field); }

// A null list or an index outside it gives an empty string, so readers of fixed-width rows can
// step over a short last row without testing each cell.
QString Cell(const QStringList* list, qsizetype index) {
  return list && index >= 0 && index < list->size() ? list->at(index) : QString();
}

QString Text(int field) { return GetFieldAsText(field); }
QString Fixed2(double v) { return QString::number(v, 'f', 2); }
QString Whole(double v) { return QString::asprintf("%.0f", v); }

// A field's text as a date; invalid when it is none.
QDate FieldDate(int field) {
  // The blank date mask counts as no entry. Ten characters at most are parsed, so text after the
  // date does not spoil it.
  const QString text = GetFieldStr(field).trimmed();
  if (text.isEmpty() || text == BLANK_DATE_MASK.trimmed()) return {};
  return ParseShortDate(text.left(10));
}

// Row [a, c, b].
void AddScheduleRow(QStringList& list, const QString& a, const QString& b, const QString& c) { list << a << c << b; }

// The rows show each amount in the whole dollars the net income from working is worked out
// from (the cents cut), so that they add up to the total printed below them.
void AddIncomeRow(QStringList& list, const char* label, double amount) {
  // The test is made before the cents are cut: 0.40 still gets a row and shows as 0, while an
  // exact zero gets none.
  if (amount == 0) return;
  list << QString::fromUtf8(label) << FormatSignedAmount(WholeDollarsOf(amount)) << QString();
}

void AddDeductionRow(QStringList& list, const char* label, double amount) {
  if (amount == 0) return;
  list << QString::fromUtf8(label) << QString() << Whole(WholeDollarsOf(amount));
}

double V(int field) { return GetFieldVal(field, true); }

bool IsEnteredZeroMarker(double v) { return v == ENTERED_ZERO || v == COMPUTED_ZERO; }
}  // namespace

const QStringList* ListOf(int field) { return GetFieldType(field) == dtList ? GetFieldLst(field) : nullptr; }

bool HasLines(int field) {
  const QStringList* l = ListOf(field);
  return l && !l->isEmpty();
}

QString FormatSignedAmount(double value) {
  return value < 0 ? QString::asprintf("%.0f/L", std::fabs(value)) : QString::asprintf("%.0f", value);
}

// The whole list is copied or nothing: 60 strings leave 2475 empty, 61 fill it.
void PrepareSalaryScheduleList() {
  const TKeepModified keep;
  const QStringList* salary = List(404);
  SetPrintList(2475, salary && salary->size() > 60 ? *salary : QStringList());
}

// Each worksheet is brought into view in turn, because the field readers take their values from
// the view; both loops count worksheets from 1. Rows are three cells wide.
void BuildPensionAnnuityList() {
  const TKeepModified keep;
  QStringList rows;
  for (int n = 1, count = GetWorksheetCount(1675); n <= count; ++n) {
    const TWorksheetView view(1675, n);
    const double sum = GetFieldVal(713) + GetFieldVal(714) + GetFieldVal(717) + GetFieldVal(718);
    rows << Text(720) << Fixed2(sum) << Text(712);
  }
  for (int n = 1, count = GetWorksheetCount(1680); n <= count; ++n) {
    const TWorksheetView view(1680, n);
    rows << Text(710) << Text(714) << Text(715);
  }
  SetPrintList(2470, rows);
}

void PrepareAdditionalInformation() {
  const TKeepModified keep;
  // Cleared before the early return below, so that rows from an earlier print do not stay when the
  // labels no longer say See Attachments. 2470 is rebuilt in either case.
  ClearField(977);
  BuildPensionAnnuityList();
  const QString attachments = QStringLiteral("See Attachments");
  if (!Text(202).startsWith(attachments) && !Text(204).startsWith(attachments)) return;
  QStringList rows;
  // Seven cells make a source row, and an incomplete last row is left out. AddScheduleRow swaps
  // its last two arguments, so the cells come out in the order they had in 447.
  if (const QStringList* l = List(447))
    for (qsizetype r = 0; r + 7 <= l->size(); r += 7)
      if (!l->at(r).trimmed().isEmpty()) AddScheduleRow(rows, l->at(r), l->at(r + 2), l->at(r + 1));
  if (const QStringList* l = List(448))
    for (qsizetype r = 0; r < l->size(); r += 3)
      if (!l->at(r).trimmed().isEmpty()) AddScheduleRow(rows, l->at(r), QString(), Cell(l, r + 1));
  const auto fixed = [&](const char* label, int field) {
    if (FieldNotEmpty(field)) AddScheduleRow(rows, QString::fromUtf8(label), QStringLiteral("0.00"), Text(field));
  };
  fixed("Balancing Adj on sale of Motor Vehicle", 563);
  fixed("Profit on sale of work related assets", 549);
  fixed("Proceed from D14 - Project Pool", 1375);
  fixed("Assessable amount from Low value pool", 1387);
  SetPrintList(977, rows);
}

// Nothing counts unless label 204 points to the schedule. Rows are four cells wide in 846 and five
// in 847, and a row counts by its first cell.
bool HasOtherIncomeAttachments() {
  if (!Text(204).startsWith(QLatin1String("See Attachments"))) return false;
  if (FieldNotEmpty(543) || FieldNotEmpty(550) || FieldNotEmpty(551)) return true;
  if (const QStringList* l = List(846))
    for (qsizetype r = 0; r < l->size(); r += 4)
      if (!l->at(r).trimmed().isEmpty()) return true;
  if (const QStringList* l = List(847))
    for (qsizetype r = 0; r + 3 <= l->size(); r += 5)
      if (!l->at(r).trimmed().isEmpty()) return true;
  return false;
}

// Lines longer than 140 characters are cut by length, not at words: 300 characters give pieces of
// 140, 140 and 20. A line of exactly 140 stays whole and an empty line stays an empty piece.
void PrepareHousekeeperText() {
  const TKeepModified keep;
  const QStringList* source = List(553);
  if (!source) {
    if (List(2459)) SetPrintList(2459, {});
    return;
  }
  QStringList pieces;
  for (QString line : *source) {
    while (line.size() > 140) {
      pieces << line.left(140);
      line = line.mid(140);
    }
    pieces << line;
  }
  SetPrintList(2459, pieces);
}

// Runs to the number of the last record rather than to the count of records, so gaps in the
// numbering do not cut the pass short; this relies on the last record having the highest number.
// The window is emptied before the first load and after each one, so no cells pass from one
// worksheet to the next.
void CycleWorksheets(int kind) {
  const TKeepModified keep;
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records || records->empty()) return;
  const int last = records->back().number;
  ZeroWorksheetWindow();
  for (int n = 1; n <= last; ++n) {
    LoadWorksheetFields(WorksheetRecords(kind), n);
    ZeroWorksheetWindow();
  }
}

void PrepareWorksheetPrintData() {
  PrepareNetIncomeFromWorkingLists();
  CycleWorksheets(16);
}

// Fills two lists of three cells a row: label, income, deduction. Both fields are made lists
// before the early return, so a reader finds lists there even when nothing is worked out.
void PrepareNetIncomeFromWorkingLists() {
  const TKeepModified keep;
  for (int f : {2056, 2057})
    if (GetFieldType(f) != dtList) ResetField(f, dtList);
  if (FieldEmpty(2051) && !FieldChecked(2069)) return;

  QStringList working;
  AddIncomeRow(working, "Salary or wages", V(394));
  AddIncomeRow(working, "Allowances, earnings, tips directors fees etc", V(56));
  AddIncomeRow(working, "Attributed personal services income", V(386));
  AddIncomeRow(working, "Employee share schemes – total assessable discount amount", V(2578));
  AddIncomeRow(working, "Total reportable fringe benefits amounts", V(126));
  AddIncomeRow(working, "Reportable employer superannuation contributions", V(2680));
  AddDeductionRow(working, "Work-related car expenses", V(81));
  AddDeductionRow(working, "Work-related travel expenses", V(83));
  AddDeductionRow(working,
                  "Work-related uniform, occupation specific or protective clothing laundry and dry cleaning expenses",
                  V(84));
  AddDeductionRow(working, "Work-related self-education expenses", V(86));
  AddDeductionRow(working, "Other work-related expenses", V(88));
  AddDeductionRow(working, "Low-value pool deduction", V(1334));
  if (!(IsEnteredZeroMarker(GetFieldVal(2037)) && !FieldChecked(2069)))
    working << QStringLiteral("Net income from working (supplementary section)") << FormatSignedAmount(V(2037))
            << QString();
  SetPrintList(2056, working);
  SetPrintText(2067, FormatSignedAmount(V(2051)));

  QStringList supplement;
  AddIncomeRow(supplement, "Net income from working from partnerships", V(2275));
  AddIncomeRow(supplement, "Net PSI", V(387));
  AddIncomeRow(supplement, "Net income or loss from business - primary production", V(163));
  AddIncomeRow(supplement, "Net income or loss from business - non-primary production", V(164));
  AddIncomeRow(supplement, "Deferred non-commercial business losses", V(392));
  AddIncomeRow(supplement, "Farm management withdrawals", V(2054));
  AddDeductionRow(supplement, "Farm management deposits", V(2276));
  AddIncomeRow(supplement, "Net foreign employment income", V(437) - V(964));
  AddIncomeRow(supplement, "Other foreign income – net income from working", V(2839));
  AddIncomeRow(supplement, "Income from activities as a special professional", V(412) - V(413));
  AddIncomeRow(supplement, "Sickness and accident policy payments", V(2058));
  AddIncomeRow(supplement, "Discounts on shares or rights received under an employee share scheme", V(2059));
  AddIncomeRow(supplement, "Allowances or payments received as a member of a local government council", V(2060));
  AddDeductionRow(supplement, "Sickness and accident insurance premiums", V(2061));
  AddDeductionRow(supplement, "Section 40-880 deductions", V(2062));
  AddDeductionRow(supplement, "Net personal services loss of a PSI that relates to your personal services income",
                  V(2063));
  AddDeductionRow(supplement, "Debt deductions incurred in earning your assessable income.", V(2064));
  SetPrintList(2057, supplement);
  SetPrintText(2065, FormatSignedAmount(V(2037)));
}

void PrepareForeignTaxCreditList() {
  const TKeepModified keep;
  if (FieldEmpty(2661) && FieldEmpty(192)) {
    SetPrintList(2640, {});
    return;
  }
  SetPrintList(2640, {QStringLiteral("Maximum allowed"), Fixed2(GetFieldVal(192)), QStringLiteral("Amounts available"),
                      Fixed2(GetFieldVal(2661))});
}

bool LossesToApply() {
  if (FieldNotEmpty(516) || FieldNotEmpty(2637)) return true;
  const QStringList* calc = List(1313);
  // Rows of 1313 are four cells wide, so 4 + 2 and 4 + 3 are the third and fourth cells of the
  // second row. A missing or short list reads as empty.
  return !Cell(calc, 4 + 2).trimmed().isEmpty() || !Cell(calc, 4 + 3).trimmed().isEmpty();
}

void PrepareLossesAppliedList() {
  const TKeepModified keep;
  const QStringList* calc = List(1313);
  SetPrintList(2662, LossesToApply() && calc ? *calc : QStringList());
}

// Matches the start of the caption without regard to case: "Instalment payment 2" becomes "1D -
// Instalment payment 2". BuildCGTAssetRegisterList takes the first two characters of the result as
// the code, so the prefixes must keep the code in front.
QString GetCostElementCaption(const QString& caption) {
  static const std::pair<const char*, const char*> labels[] = {
      {"acquisition or purchase cost", "1 - "},
      {"instalment payment", "1D - "},
      {"incidental costs to acquire", "2A - "},
      {"incidental costs that relate to the cgt event", "2B - "},
  };
  const QString lower = caption.trimmed().toLower();
  for (const auto& [start, label] : labels)
    if (lower.startsWith(QLatin1String(start))) return QLatin1String(label) + caption;
  return caption;
}

// Works on the worksheet in the window. A row has eleven cells in each branch, the empty strings
// included; adding or leaving out one would shift the cells of the rows after it.
void BuildCGTAssetRegisterList(int kind) {
  const TKeepModified keep;
  const auto dateText = [](const QDate& d) { return d.isValid() ? FormatShortDate(d) : QString(); };
  const auto amount = [](double v) { return FloatToFixedStr(10, 2, v); };
  QDate assetDate = FieldDate(730);
  if (!assetDate.isValid()) assetDate = FieldDate(726);
  QStringList rows;
  const auto costBaseRow = [&](const QDate& date, const char* label, const char* code, int field) {
    if (GetFieldVal(field) <= 0) return;
    rows << QString() << dateText(date) << QString() << QString::fromUtf8(label) << QLatin1String(code) << QString()
         << amount(GetFieldVal(field)) << QString() << QString() << QString() << QString();
  };
  const QDate adjusted = FieldDate(1151);
  // One positive adjusted amount is enough to replace the original cost bases entirely; the two
  // groups are never printed together.
  if (GetFieldVal(1152) > 0 || GetFieldVal(1153) > 0 || GetFieldVal(1154) > 0) {
    costBaseRow(adjusted, "Adjusted Cost base - indexed", "1A", 1153);
    costBaseRow(adjusted, "Adjusted Cost base - discount/non-indexed", "1B", 1152);
    costBaseRow(adjusted, "Adjusted Reduced cost base", "1C", 1154);
  } else if (GetFieldVal(734) > 0 || GetFieldVal(735) > 0 || GetFieldVal(736) > 0) {
    const QDate d726 = FieldDate(726), d729 = FieldDate(729);
    const QDate date = d726.isValid() && d729.isValid() ? std::max(d726, d729) : d729;
    costBaseRow(date, "Cost base - indexed", "1A", 734);
    costBaseRow(date, "Cost base - discount/non-indexed", "1B", 735);
    costBaseRow(date, "Reduced cost base", "1C", 736);
  }

  if (const QStringList* elements = List(737); elements && !elements->isEmpty()) {
    const bool simple = kind == 1906 || kind == 1907;
    const int width = simple ? 5 : 8;
    for (qsizetype r = 0; r < elements->size(); r += width) {
      const auto cell = [&](int c) { return Cell(elements, r + c); };
      if (cell(0).trimmed().isEmpty()) continue;
      // Without a date to compare the element is kept: nothing entered is left out.
      const QDate rowDate = ParseShortDate(cell(1).trimmed().left(10));
      bool keep = true;
      if (rowDate.isValid()) {
        // After an adjusted date an element must be strictly later; against the asset date the
        // same day is enough. With 1 July as the adjusted date, an element of 1 July is dropped;
        // with 1 July as the asset date, it is kept.
        if (adjusted.isValid())
          keep = rowDate > adjusted;
        else if (assetDate.isValid())
          keep = !(assetDate > rowDate);
      }
      if (!keep) continue;
      const QString caption = simple ? GetCostElementCaption(cell(0)) : cell(0);
      // "1 - Acquisition" gives "1" and "2A - Incidental" gives "2A". In simple worksheets the
      // printed description stays the caption without the added prefix.
      const QString code = caption.left(2).trimmed();
      if (simple) {
        rows << QString() << cell(1) << QString() << cell(0) << code << QString() << cell(2) << cell(3)
             << (code == QLatin1String("3A") || code == QLatin1String("6C") ? QString() : cell(3)) << QString()
             << QString();
      } else {
        // Codes 3B and 6R leave the eighth cell empty, 3A and 6C the ninth; for other codes both
        // show the same value.
        rows << QString() << cell(1) << cell(2) << cell(3) << code << QString() << cell(4)
             << (code == QLatin1String("3B") || code == QLatin1String("6R") ? QString() : cell(5))
             << (code == QLatin1String("3A") || code == QLatin1String("6C") ? QString() : cell(5)) << QString()
             << cell(7);
      }
    }
  }

  // The proceeds row comes last and also checks 1196. If several of 721, 722 and 723 are checked,
  // the first in that order decides the flag; with none it stays empty.
  if (GetFieldVal(742) > 0) {
    SetFieldChecked(1196);
    const QString flag = FieldChecked(721)   ? QStringLiteral("N")
                         : FieldChecked(722) ? QStringLiteral("Y")
                         : FieldChecked(723) ? QStringLiteral("C")
                                             : QString();
    rows << Text(739) << Text(739) << QString() << QStringLiteral("Capital proceeds") << QStringLiteral("O")
         << QStringLiteral("O") << amount(GetFieldVal(742)) << QString() << QString() << flag << QString();
  }
  SetPrintList(1102, rows);
}
