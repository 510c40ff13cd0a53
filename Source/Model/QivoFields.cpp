/*
 * Converts answers of the field store into the typed fields of the model and holds the text and
 * date conversions this needs. The Load functions share one pattern: an empty field is cleared,
 * any other is read and converted, and in both cases the field gets its lodgment tag from the map.
 * The map keeps its tags in a hash and the order of their numbers in a separate list.
 */
#include "QivoFields.h"

#include "FieldRoutines.h"
#include "FieldStore.h"

#include <cmath>
#include <cstdio>

// FOrder holds each number of FTags exactly once, so both change together. A replaced tag keeps
// its place; one that is removed and set again goes to the end.
void TElsTagMap::SetTag(int fieldNo, const QString& tag) {
  if (tag.isEmpty()) {
    if (FTags.remove(fieldNo)) std::erase(FOrder, fieldNo);
    return;
  }
  if (!FTags.contains(fieldNo)) FOrder.push_back(fieldNo);
  FTags.insert(fieldNo, tag);
}

QStringList TElsTagMap::Lines() const {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(FOrder.size()));
  for (int n : FOrder) lines << QString::number(n) + QLatin1Char('=') + FTags.value(n);
  return lines;
}

// No map gives an empty tag, while a map without the number gives XXX, so the two cases stay
// distinguishable.
QString LookupElsTag(const TElsTagMap* tagMap, int fieldNo) {
  if (!tagMap) return {};
  const QString tag = tagMap->Tag(fieldNo);
  return tag.isEmpty() ? QStringLiteral("XXX") : tag;
}

// Only a to z at the start or after a space is raised: SMITH-JONES becomes Smith-jones.
QString ProperCase(const QString& text) {
  QString out = text.toLower().trimmed();
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out[i];
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z') && (i == 0 || out[i - 1] == QLatin1Char(' ')))
      out[i] = c.toUpper();
  }
  return out;
}

namespace {
// Day 0 is 30 December 1899, which makes 1 January 1900 day 2. An invalid date also gives 0.
const QDate kDayZero(1899, 12, 30);
}

double DateToDayNumber(const QDate& date) { return date.isValid() ? static_cast<double>(kDayZero.daysTo(date)) : 0.0; }

// The floor drops the time of day, also before day 0: -0.5 belongs to day -1.
QString DayNumberToText(double dayNumber) {
  const QDate d = kDayZero.addDays(static_cast<qint64>(std::floor(dayNumber)));
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString FormatGeneral(double value, QChar decimalPoint) {
  // Negative zero compares equal to 0.0 and so loses its sign here.
  if (value == 0.0 || !std::isfinite(value)) return value == 0.0 ? QStringLiteral("0") : QString::number(value);
  // Whole numbers below 10^15 are their digits.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return QString::number(static_cast<qint64>(value));
  // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives 0.3. The longest result is
  // well under 40 characters.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  QString text = QString::fromLatin1(buf);
  // "1.5e-07" is written "1.5E-7", "1e+20" "1E20".
  const qsizetype e = text.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    const QString mantissa = text.left(e);
    // The conversion to int drops the plus sign and leading zeros: +15 becomes 15 and -07 becomes
    // -7.
    const int exponent = text.mid(e + 1).toInt();
    text = mantissa + QLatin1Char('E') + QString::number(exponent);
  }
  if (decimalPoint != QLatin1Char('.')) text.replace(QLatin1Char('.'), decimalPoint);
  return text;
}

QString FieldAnswerText(int fieldNo) {
  switch (GetFieldType(fieldNo)) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return GetFieldAsText(fieldNo);
    default: return GetFieldStr(fieldNo);
  }
}

// Pads short all-digit codes, so 42 becomes 0042; an empty code, one of four or more characters,
// or one with another character, such as 12A, is only trimmed.
QString OccupationCodeText(const QString& code) {
  QString text = code.trimmed();
  if (text.isEmpty() || text.size() >= 4) return text;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return text;
  return text.rightJustified(4, QLatin1Char('0'));
}

void LoadStringField(const TElsTagMap* tagMap, TQivoStringField& field, int fieldNo) {
  if (FieldNotEmpty(fieldNo)) {
    const QString text = FieldAnswerText(fieldNo);
    // Two field numbers get a conversion of their own; the rest keep the answer text.
    field.Load(fieldNo == 6 ? ProperCase(text) : fieldNo == 38 ? OccupationCodeText(text) : text);
  } else {
    field.Clear();
  }
  field.ELSTag = LookupElsTag(tagMap, fieldNo);
}

void LoadIntegerField(const TElsTagMap* tagMap, TQivoIntegerField& field, int fieldNo) {
  if (FieldNotEmpty(fieldNo))
    field.Load(static_cast<int32_t>(static_cast<uint32_t>(GetFieldRounded(fieldNo))));
  else
    field.Clear();
  field.ELSTag = LookupElsTag(tagMap, fieldNo);
}

void LoadBooleanField(const TElsTagMap* tagMap, TQivoBooleanField& field, int fieldNo) {
  if (FieldNotEmpty(fieldNo))
    field.Load(FieldChecked(fieldNo));
  else
    field.Clear();
  field.ELSTag = LookupElsTag(tagMap, fieldNo);
}

void LoadDoubleField(const TElsTagMap* tagMap, TQivoDoubleField& field, int fieldNo) {
  if (FieldNotEmpty(fieldNo))
    field.Load(GetFieldVal(fieldNo, false));
  else
    field.Clear();
  field.ELSTag = LookupElsTag(tagMap, fieldNo);
}

void LoadAmountField(const TElsTagMap* tagMap, TQivoDoubleField& field, int fieldNo, bool zeroTiny) {
  if (FieldNotEmpty(fieldNo)) {
    const double v = GetFieldVal(fieldNo, zeroTiny);
    // The marker ENTERED_ZERO must not reach the model as an amount; it loads as 0.0, which
    // differs from a cleared field.
    field.Load(v == ENTERED_ZERO ? 0.0 : v);
  } else {
    field.Clear();
  }
  field.ELSTag = LookupElsTag(tagMap, fieldNo);
}

void LoadWholeAmountField(const TElsTagMap* tagMap, TQivoDoubleField& field, int fieldNo, bool zeroTiny) {
  // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
  if (FieldNotEmpty(fieldNo))
    field.Load(std::nearbyint(GetFieldVal(fieldNo, zeroTiny)));
  else
    field.Clear();
  field.ELSTag = LookupElsTag(tagMap, fieldNo);
}

void LoadDateField(const TElsTagMap* tagMap, TQivoDateTimeField& field, int fieldNo, double defaultDay) {
  if (FieldNotEmpty(fieldNo)) {
    const QDate d = GetFieldDate(fieldNo, QDate());
    // The default day stands in only for an answer that is present but gives no valid date; an
    // empty field is cleared instead.
    field.Load(d.isValid() ? DateToDayNumber(d) : defaultDay);
  } else {
    field.Clear();
  }
  field.ELSTag = LookupElsTag(tagMap, fieldNo);
}

QString AssetTypeDescription(const QString& code) {
  static const QHash<QString, QString> kTexts{
      {QStringLiteral("UA"), QStringLiteral("UA - Active asset - Units in a unit trust")},
      {QStringLiteral("UN"), QStringLiteral("UN - Non-active asset - Units in a unit trust")},
      {QStringLiteral("SA"), QStringLiteral("SA - Active asset - Shares")},
      {QStringLiteral("SN"), QStringLiteral("SN - Non-active asset - Shares")},
      {QStringLiteral("RA"), QStringLiteral("RA - Active asset - Real estate")},
      {QStringLiteral("RN"), QStringLiteral("RN - Non-active asset - Real estate")},
      {QStringLiteral("G"), QStringLiteral("G  - Goodwill")},
      {QStringLiteral("A"), QStringLiteral("A  - Collectables")},
      {QStringLiteral("P"), QStringLiteral("P  - Personal-use assets")},
      {QStringLiteral("OA"), QStringLiteral("OA - Active asset - Other asset or CGT event")},
      {QStringLiteral("ON"), QStringLiteral("ON - Non-active asset - Other asset or CGT event")},
      {QStringLiteral("FA"), QStringLiteral("FA - Active asset - Forestry managed investment scheme interest")},
      {QStringLiteral("FN"), QStringLiteral("FN - Non-active asset - Forestry managed investment scheme interest")},
  };
  // The lookup is exact and case-sensitive, so ua gives Other, as does an empty code.
  return kTexts.value(code, QStringLiteral("Other"));
}
