/*
 * Answers questions about the return by reading fields by number, and converts texts, dates and
 * downloaded values. Nothing is cached, so a result reflects the fields as they stand at the call.
 * The amount tests have to tell the two zero markers from real amounts and from blanks. Deleting
 * an item's fields goes through DeleteFieldsPrompt, which can ask the user before it clears them.
 */
#include "FieldTests.h"

#include "ConvertError.h"
#include "DateText.h"
#include "MessageService.h"
#include "TableView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace {
constexpr int kTaxpayerBirth = 27, kTaxpayerMale = 4, kTaxpayerFemale = 5;
constexpr int kSpouseBirth = 265, kSpouseMale = 250, kSpouseFemale = 251;

// Age at the end of the income year from a date-of-birth field; -1 when it is not a date.
double AgeAtYearEnd(int birthField) {
  const QString text = GetFieldStr(birthField);
  // InvalidDate judges only the first ten characters, so the same ten are parsed below. The -1
  // lies under every age limit, so a missing date fails the tests that use it.
  if (InvalidDate(text)) return -1;
  return YearsAndMonthsBetween(ParseShortDate(text.left(10)), IncomeYearEndDate());
}

// With neither box checked the answer is false whatever the age. The limit is inclusive: a man
// born 30/06/1945 is exactly 65 on 30/06/2010 and passes, while one born 01/07/1945 gets 64 +
// 11/12 and does not.
bool PensionAge(int birth, int male, int female) {
  const double age = AgeAtYearEnd(birth);
  if (FieldChecked(male)) return age >= 65;
  if (FieldChecked(female)) return age >= 64;
  return false;
}

// The upper limits are the starting ages in PensionAge, so the two tests are never true together
// for one person. Change the limits in both functions at once.
bool VeteranAge(int birth, int male, int female) {
  const double age = AgeAtYearEnd(birth);
  if (FieldChecked(male)) return age >= 60 && age < 65;
  if (FieldChecked(female)) return age >= 59 && age < 64;
  return false;
}

// Each row's name (column 0) with the sum of its columns 1 and 2; a cell that is not a number
// counts 0.
void GridTotals(TGridId grid, TNamedAmounts& names) {
  names.clear();
  for (const TTableRow& row : TTableView(grid)) names.insert(row.Text(0), FromUnits(row.Units(1) + row.Units(2)));
}
}  // namespace

// ---- amounts -----------------------------------------------------------------------------

bool FieldPositive(int field) { return GetFieldVal(field, false) > 0.005; }
bool FieldNegative(int field) { return GetFieldVal(field, false) < 0; }

bool FieldZero(int field, bool blank) {
  const TMoneyUnits c = ToUnits(GetFieldVal(field, false));
  if (blank) return c == 0;
  return c == COMPUTED_ZERO_UNITS || c == ENTERED_ZERO_UNITS;
}

// Not the opposite of FieldPositive: a blank field reads as 0, which is neither negative nor a
// marker, so both are false for it.
bool FieldNotPositive(int field) { return FieldNegative(field) || FieldZero(field, false); }
bool FieldHasAmount(int field) { return FieldNotEmpty(field) && (FieldPositive(field) || FieldZero(field, false)); }

// ---- texts and dates ---------------------------------------------------------------------

QChar FieldFirstChar(int field) {
  const QString s = GetFieldStr(field);
  return s.isEmpty() ? QChar(' ') : s.at(0);
}

QString GetFieldStrUpper(int field) { return GetFieldStr(field).toUpper(); }

QString GetTFN() { return GetFieldStr(1).remove(QChar(' ')); }

bool InvalidDate(const QString& text) {
  const QString t = text.left(10);
  if (t.trimmed().isEmpty() || t == BLANK_DATE_MASK) return true;
  return !ParseShortDate(t).isValid();
}

// "5/March/2010" becomes "05/03/2010". The month must be a full English name in any letter case;
// an abbreviation, a missing part or a day or year that is not a number gives an empty text.
QString ConvertMonthNameDate(const QString& text) {
  const QStringList parts = text.split(QChar('/'));
  if (parts.size() < 3) return {};
  bool ok = false;
  int day = parts[0].trimmed().toInt(&ok);
  if (!ok) day = -1;
  // The year is what follows the second "/".
  int year = parts.mid(2).join(QChar('/')).trimmed().toInt(&ok);
  if (!ok) year = -1;
  int month = 0;
  const QLocale english(QLocale::English);
  for (int m = 1; m <= 12; ++m)
    if (english.monthName(m, QLocale::LongFormat).compare(parts[1].trimmed(), Qt::CaseInsensitive) == 0) month = m;
  if (day == -1 || year == -1 || month == 0) return {};
  return QStringLiteral("%1/%2/%3")
      .arg(day, 2, 10, QChar('0'))
      .arg(month, 2, 10, QChar('0'))
      .arg(year, 4, 10, QChar('0'));
}

QDateTime GetInstalledDateTime() {
  if (!QCoreApplication::instance()) return {};
  const QFileInfo info(QCoreApplication::applicationDirPath());
  if (!info.exists()) return {};
  QDateTime t = info.birthTime();
  // Some file systems record no creation time; the time of the last metadata change then stands in
  // for it.
  if (!t.isValid()) t = info.metadataChangeTime();
  return t.toLocalTime();
}

// ---- numbers -----------------------------------------------------------------------------

double SafeStrToFloat(const QString& text, double defaultValue) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : defaultValue;
}

double PercentStrToFloatDef(const QString& text, double defaultValue) {
  const qsizetype p = text.indexOf(QChar('%'));
  return SafeStrToFloat(p < 0 ? text : text.left(p), defaultValue);
}

// "$1,234" is reduced to "1234", and a text with nothing to keep gives 0. The decimal point is
// kept, so "12.50" throws rather than turning into 1250.
int64_t NumericStrToInt(const QString& text) {
  QString kept;
  for (QChar c : text)
    if (c == QChar('-') || c.isDigit() || c == QChar('.')) kept += c;
  if (kept.isEmpty()) return 0;
  bool ok = false;
  const qlonglong v = kept.toLongLong(&ok);
  if (!ok) throw EConvertError(("'" + kept + "' is not a valid integer value").toStdString());
  return v;
}

int64_t RoundUp(double x) {
  const double t = std::trunc(x);
  return static_cast<int64_t>(t) + (x - t != 0 ? 1 : 0);
}

double MonetaryItemToFloat(const std::optional<QString>& decimalText) {
  if (!decimalText) return 0.0;
  return SafeStrToFloat(*decimalText, 0.0);
}

QString StringItemToStr(const std::optional<QString>& item) { return item.value_or(QString()); }

// ---- dates and ages ----------------------------------------------------------------------

QDate IncomeYearEndDate() { return QDate(2010, 6, 30); }

int WholeYearsBetween(const QDate& from, const QDate& to) {
  // Each date taken apart once (a part read alone takes the whole date apart).
  TDateParts f, t;
  from.getDate(&f.year, &f.month, &f.day);
  to.getDate(&t.year, &t.month, &t.day);
  return WholeYearsBetween(f, t);
}

int WholeYearsBetween(const TDateParts& from, const TDateParts& to) {
  int years = to.year - from.year;
  if (to.month < from.month || (to.month == from.month && to.day < from.day)) --years;
  return years;
}

// Gives years plus twelfths. Days are looked at only when the months are equal: 15/03/1950 to
// 14/03/2010 is 59 + 11/12, while 31/01/2010 to 01/03/2010 is 2/12.
double YearsAndMonthsBetween(const QDate& from, const QDate& to) {
  int years = to.year() - from.year();
  int months = to.month() - from.month();
  if (to.month() < from.month()) {
    years -= 1;
    months += 12;
  } else if (to.month() == from.month() && to.day() < from.day()) {
    years -= 1;
    months = 11;
  }
  return years + months / 12.0;
}

// Unlike the year-end tests, which turn a bad date into -1, this gives 0 for an empty birth field
// and throws for unreadable text, so callers must be ready for both.
double GetTaxpayerAgeAt(const QDate& date) {
  if (FieldEmpty(kTaxpayerBirth)) return 0;
  const QString text = GetFieldStr(kTaxpayerBirth);
  const QDate birth = ParseShortDate(text);
  if (!birth.isValid()) throw EConvertError(("'" + text + "' is not a valid date").toStdString());
  return YearsAndMonthsBetween(birth, date);
}

bool TaxpayerPensionAge() { return PensionAge(kTaxpayerBirth, kTaxpayerMale, kTaxpayerFemale); }
bool TaxpayerVeteranAge() { return VeteranAge(kTaxpayerBirth, kTaxpayerMale, kTaxpayerFemale); }
bool SpousePensionAge() { return PensionAge(kSpouseBirth, kSpouseMale, kSpouseFemale); }
bool SpouseVeteranAge() { return VeteranAge(kSpouseBirth, kSpouseMale, kSpouseFemale); }

// ---- deleting an item's fields -----------------------------------------------------------

bool FieldsHaveData(const std::vector<int>& fields) {
  for (int f : fields)
    if (FieldNotEmpty(f)) return true;
  return false;
}

QString DeleteItemMessage() {
  return QStringLiteral(
      "Data exists for this item.\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this "
      "item will be lost.");
}

// True means the fields were cleared or had no data; false means the user declined and nothing was
// cleared. With `ask` false they are cleared without a question. `asked` is set before the
// question, so it is also true after a refusal.
bool DeleteFieldsPrompt(const std::vector<int>& fields, bool ask, bool& asked, const QString& message) {
  asked = false;
  if (!FieldsHaveData(fields)) return true;
  if (ask) {
    asked = true;
    if (!AskYesNoDefaultNo(message, QStringLiteral("Warning"))) return false;
  }
  for (int f : fields) ClearField(f);
  return true;
}

bool DeleteItemDataAsked(const std::vector<int>& fields, bool ask, bool& asked) {
  return DeleteFieldsPrompt(fields, ask, asked, DeleteItemMessage());
}

bool DeleteItemData(const std::vector<int>& fields, bool ask) {
  bool asked = false;
  return DeleteItemDataAsked(fields, ask, asked);
}

bool DeleteItemDataList(const int* fields, int count, bool ask) {
  return DeleteItemData(std::vector<int>(fields, fields + std::max(count, 0)), ask);
}

bool AskYesNoDefaultNo(const QString& message, const QString& caption) {
  return ShowMessageRequest({message, caption, mtWarning, mbYesNo, mbNo}) == mrYes;
}

// ---- item-specific tests -----------------------------------------------------------------

bool SpouseSexEntered() { return FieldNotEmpty(250) || FieldNotEmpty(251); }

// Field 266 decides alone when checked. Otherwise both dates are needed and the period must cover
// 30 June 2010, ends included: one ending 30/06/2010 counts, one ending 29/06/2010 does not.
bool SpouseAtYearEnd() {
  if (FieldChecked(266)) return true;
  if (FieldEmpty(268) || FieldEmpty(269)) return false;
  const QDate from = ParseShortDate(GetFieldStr(268)), to = ParseShortDate(GetFieldStr(269));
  const QDate end = IncomeYearEndDate();
  return from.isValid() && to.isValid() && from <= end && end <= to;
}

bool IncomeTestsReviewed() {
  return (FieldChecked(2728) && FieldChecked(2729) && FieldChecked(2732) && FieldChecked(2733)) || FieldChecked(2748) ||
         FieldChecked(2749);
}

bool NetBusinessIncomePositive() { return FieldPositive(387) || FieldPositive(163) || FieldPositive(164); }
bool HasNetBusinessIncome() { return NetBusinessIncomePositive(); }

void PartnershipGridTotals(TNamedAmounts& names) { GridTotals(PartnershipsGrid, names); }
void TrustGridTotals(TNamedAmounts& names) { GridTotals(TrustsGrid, names); }

bool AnyValuePositive(const TNamedAmounts& names) {
  for (double v : names)
    if (v > 0) return true;
  return false;
}

bool AnyDistributionPositive() {
  TNamedAmounts names;
  PartnershipGridTotals(names);
  if (AnyValuePositive(names)) return true;
  TrustGridTotals(names);
  return AnyValuePositive(names);
}

bool Item13Empty() {
  // Field 150 lies within this range but takes no part in the test.
  for (int f : {146, 147, 148, 149, 151, 152, 153, 154})
    if (FieldNotEmpty(f)) return false;
  return true;
}

// Only ever checks 2124; emptying the three fields later does not uncheck it here.
void MarkEntrepreneursBusiness() {
  if (FieldNotEmpty(2114) || FieldNotEmpty(2120) || FieldNotEmpty(2110)) SetFieldChecked(2124);
}

// The flag is the inverse of the field: 2468 is checked while 2114 is empty. Call this after 2114
// changes to keep the two in step.
void UpdateEntrepreneursListFlag() {
  if (FieldEmpty(2114))
    SetFieldChecked(2468);
  else
    SetFieldUnchecked(2468);
}
