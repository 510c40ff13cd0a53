/*
 * Answers small questions about the return and makes small edits to it on top of the field store.
 * List fields are treated as flat lists cut into rows of a given column count. Stored worksheets
 * are lists of records found by worksheet number and field, and a record is added only to a
 * worksheet that already has one. The screen setters only store a position and draw nothing.
 */
#include "FieldRoutines.h"

#include "DateText.h"
#include "DecimalReader.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "InterviewPosition.h"
#include "ReviewManager.h"
#include "WorksheetRecordList.h"

#include <QStringView>
#include <cmath>

namespace {
void SetPosition(int page, int subScreen) {
  CurrentPage = page;
  CurrentSubScreen = subScreen;
}

// An index past the end counts as an empty cell, so callers may probe a short last row.
bool CellFilled(const QStringList& list, int index) {
  return index >= 0 && index < list.size() && !list.at(index).trimmed().isEmpty();
}
}  // namespace

double SumFieldValues(std::initializer_list<int> fields) {
  double sum = 0;
  for (int f : fields) sum += GetFieldVal(f, true);
  return sum;
}

bool AllFieldsEmpty(std::initializer_list<int> fields) {
  for (int f : fields)
    if (!FieldEmpty(f)) return false;
  return true;
}

bool AnyFieldFilled(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldNotEmpty(f)) return true;
  return false;
}

bool IsField2278Filled() { return FieldNotEmpty(2278); }

QDate GetFieldDate(int field, const QDate& defaultDate) {
  const QString text = GetFieldStr(field);
  return InvalidDate(text) ? defaultDate : ParseShortDate(text.left(10));
}

QDate NullDate() { return QDate(1899, 12, 30); }

bool IsResident() { return FieldChecked(2); }

// Someone born in January to June has had the birthday by 30 June 2010: March 1950 gives 2009 -
// 1950 + 1 = 60, September 1950 gives 59. The null date of 1899 gives 110.
int GetAgeAtYearEnd() {
  const QDate birth = GetFieldDate(27, NullDate());
  return 2009 - birth.year() + (birth.month() <= 6 ? 1 : 0);
}

bool HadSpouseAtYearEnd() {
  if (FieldEmpty(262)) return false;
  if (FieldEmpty(269)) return true;
  // An end date counts only when it is exactly the last day of the year; an unreadable one becomes
  // a null date, which never matches.
  return GetFieldDate(269, QDate()) == QDate(2010, 6, 30);
}

bool PartnershipWorkIncomeComplete(const QStringList* list, int colCount) {
  if (!list || colCount <= 0) return true;
  if (!(IsResident() && GetAgeAtYearEnd() > 54)) return true;
  // The row count is rounded, so a last row at least half present is still tested: 50 cells in
  // rows of 20 make 3 rows.
  const int rows = static_cast<int>(std::lround(static_cast<double>(list->size()) / colCount));
  for (int r = 0; r < rows; ++r)
    if (CellFilled(*list, r * colCount) && !CellFilled(*list, r * colCount + 14)) return false;
  return true;
}

bool HasPositiveSuperStreamAmount() {
  const int count = GetWorksheetCount(1675);
  for (int i = 0; i < count; ++i) {
    // An entered zero is stored as a tiny amount: it is no amount above 0.
    if (GetWorksheetFieldVal(1675, i, 714) > 0) return true;
  }
  return false;
}

bool AnyWorksheetRequiresSave(int kind, const QString& keyPrefix) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records) return false;
  for (const TWorksheetRecord& r : *records)
    if (r.field == WORKSHEET_NAME_FIELD && LookupNeedsReview(keyPrefix + GetCellText(r.cell))) return true;
  return false;
}

TWorksheetRecord* InsertWorksheetRecord(TWorksheetRecordList* list, int number, int field) {
  if (!list) return nullptr;
  size_t first = 0;
  bool found = false;
  list->ForEachPositionOf(number, [&](size_t i) {
    // Later positions are visited too, but the first is kept, so the new record lands in front of
    // the whole worksheet.
    if (!found) first = i, found = true;
  });
  if (!found) return nullptr;
  TWorksheetRecord record;
  record.number = static_cast<uint16_t>(number);
  record.field = field;
  std::vector<TWorksheetRecord>& records = list->Edit();
  // The insertion shifts the records behind it and may move the vector, so record pointers
  // obtained earlier must not be used afterwards.
  return &*records.insert(records.begin() + static_cast<std::ptrdiff_t>(first), std::move(record));
}

TWorksheetRecord* FindWorksheetRecord(TWorksheetRecordList* list, int number, int field, bool create) {
  if (!list) return nullptr;
  TWorksheetRecord* found = nullptr;
  list->ForEachPositionOf(number, [&](size_t i) {
    // With several records for the same field the first one wins.
    if (!found && (*list)[i].field == field) found = &list->At(i);
  });
  if (found) return found;
  return create ? InsertWorksheetRecord(list, number, field) : nullptr;
}

QString ImportTypeName(TImportType type) {
  switch (type) {
    case itPrePop: return QStringLiteral("itPrePop");
    case itRollover: return QStringLiteral("itRollover");
    case itManual: return QStringLiteral("itManual");
    case itInformationOnly: return QStringLiteral("itInformationOnly");
  }
  return {};
}

void SetWorksheetImportType(TImportType type) { SetFieldStr(WORKSHEET_IMPORT_TYPE_FIELD, ImportTypeName(type), false); }

void SetStoredWorksheetImportType(int kind, int number, TImportType type) {
  TWorksheetRecord* r = FindWorksheetRecord(WorksheetRecords(kind), number, WORKSHEET_IMPORT_TYPE_FIELD, true);
  // No record comes back when the kind has no list or the worksheet has no record at all; nothing
  // is stored then.
  if (!r) return;
  r->cell.Zero();
  r->cell.type = dtString;
  // A dtString cell reads as empty unless hasText is set, so both go together with the text.
  r->cell.hasText = true;
  r->cell.text = ImportTypeName(type);
}

bool ListHasPrefilledRows(const QStringList* list, int colCount, int sourceCol) {
  if (!list || colCount <= 0) return false;
  const int rows = static_cast<int>(std::lround(static_cast<double>(list->size()) / colCount));
  for (int r = 0; r < rows; ++r) {
    const qsizetype i = static_cast<qsizetype>(r) * colCount + sourceCol;
    // The source cell must be exactly "0", without blanks; a cell beyond the end of the list is
    // passed over.
    if (i < list->size() && list->at(i) == QLatin1String("0")) return true;
  }
  return false;
}

void RecreateField(int field, TFieldDataType newType) {
  TFieldCell* c = FieldCell(field);
  if (!c) return;
  // This frees the old list or records, so pointers obtained from them end here. The declared type
  // is cleared as well.
  c->Zero();
  c->type = newType;
  if (newType == dtList) c->list = std::make_unique<QStringList>();
  if (newType == dtWorksheet) c->records = std::make_unique<TWorksheetRecordList>();
}

// Works on the written digits because a binary double may lie just under the half. For "-2.345" at
// 2 digits the whole is 2, the kept digits 34 and the next digit 5, giving 2.34 + 0.01 and then
// -2.35.
double RoundDecimalText(const QString& text, int digits) {
  const QStringView t = QStringView(text).trimmed();
  const qsizetype point = t.indexOf(QLatin1Char('.'));
  if (point < 0) return ReadDecimal(t);
  const QStringView fraction = t.mid(point + 1);
  if (fraction.size() <= digits) return ReadDecimal(t);
  // Rounded on the magnitude, so that a negative number rounds as its positive counterpart.
  const bool negative = t.startsWith(QLatin1Char('-'));
  // The sign is taken from the text, not from this number: the whole part of "-0.75" is zero and
  // could not carry it.
  const double whole = std::fabs(ReadDecimal(t.left(point)));
  const double scale = std::pow(10.0, digits);
  const double kept = digits > 0 ? ReadDecimal(fraction.left(digits)) : 0.0;
  double result = whole + kept / scale;
  if (fraction.at(digits) >= QLatin1Char('5')) result += 1.0 / scale;
  return negative ? -result : result;
}

void SetScreen2201() { SetPosition(22, 1); }
void SetScreen7303() { SetPosition(73, 3); }
void SetScreen310Or350() { SetPosition(3, FieldChecked(2349) ? 10 : 50); }
