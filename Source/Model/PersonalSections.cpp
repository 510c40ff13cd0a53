/*
 * Builds the tables for the first page of the return and computes the values that no single field
 * holds. Both loaders here run LoadRows for the table-driven values, then fill the Calc rows from
 * the year constants, the field store and the spouse rule. The remaining classes have a table only
 * and use the inherited loader.
 */
#include "PersonalSections.h"

#include "CommonLists.h"
#include "FieldStore.h"
#include "FormatSettings.h"
#include "YearConstants.h"

QIVO_PROPS(TGeneralTaxPayerInfo, QIVO_ROWS_TGeneralTaxPayerInfo)
QIVO_PROPS(TPersonalDetails, QIVO_ROWS_TPersonalDetails)
QIVO_PROPS(TAddress, QIVO_ROWS_TAddress)
QIVO_PROPS(TPostalAddress, QIVO_ROWS_TPostalAddress)
QIVO_PROPS(THomeAddress, QIVO_ROWS_THomeAddress)
QIVO_PROPS(TEFT, QIVO_ROWS_TEFT)
QIVO_PROPS(TTaxpayerDeclaration, QIVO_ROWS_TTaxpayerDeclaration)

void TGeneralTaxPayerInfo::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadRows(*this, tagMap);
  // Cleared explicitly, so that a reload does not keep an earlier number.
  if (FieldNotEmpty(1715))
    LodgementReferenceNumber.Load(GetFieldStr(1715));
  else
    LodgementReferenceNumber.Clear();
  const int first = INCOME_YEAR_START, last = TAX_YEAR;
  const QString enDash(QChar(0x2013));
  CurrentTaxYear.Load(QString::number(last));
  NextTaxYear.Load(QString::number(last + 1));
  PrevTaxYear.Load(QString::number(first));
  TaxYearRange.Load(QStringLiteral("%1-%2").arg(first).arg(last));
  FullTaxYearRange.Load(FormatDayMonthYear(QDate(first, 7, 1)) + QStringLiteral(" to ") +
                        FormatDayMonthYear(QDate(last, 6, 30)));
  TaxYearMinusOne.Load(QString::number(last - 1));
  FullEndTaxYear.Load(FormatDayMonthYear(QDate(last, 6, 30)));
  // With 2024 and 2025 this gives "2024–25"; the padding keeps two digits, so 2005 ends in "05".
  TaxYearRange2.Load(QString::number(first) + enDash + QString::number(last % 100).rightJustified(2, QLatin1Char('0')));
  PrevTaxYearRange2.Load(QString::number(first - 1) + enDash +
                         QString::number((last - 1) % 100).rightJustified(2, QLatin1Char('0')));
}

void TPersonalDetails::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadRows(*this, tagMap);
  QString title, abbreviation;
  GetTitle(IndexOfTitleAbbreviation(GetFieldStr(6)), title, abbreviation);
  TitleFull.Load(title);
  // The blank is added even when a name is empty.
  FullName.Load(GetFieldStr(8) + QLatin1Char(' ') + GetFieldStr(7));
  const bool spouse = SpouseRuleHolds();
  // Both texts come from one result, so exactly one of them is "-1".
  HasSpouseYes.Load(spouse ? QStringLiteral("-1") : QStringLiteral("0"));
  HasSpouseNo.Load(spouse ? QStringLiteral("0") : QStringLiteral("-1"));
}

bool TPersonalDetails::SpouseRuleHolds() {
  const auto filled = [](int f) { return FieldNotEmpty(f); };
  const auto allFilled = [&](std::initializer_list<int> fields) {
    for (int f : fields)
      if (!filled(f)) return false;
    return true;
  };
  // Without these details no item below counts: the rule fails even when 249 is filled.
  const bool given =
      (FieldChecked(250) || FieldChecked(251)) && allFilled({262, 265}) && (filled(266) || allFilled({267, 268, 269}));
  if (!given) return false;
  const QString type = GetFieldStr(100);
  // One alternative is enough. 99 counts only with type S or C and 273, while 249 counts alone.
  return (filled(99) && (type == QLatin1String("S") || type == QLatin1String("C")) && filled(273)) ||
         ((filled(103) || filled(68)) && allFilled({270, 809, 271, 272})) ||
         ((filled(114) || filled(116)) && filled(270)) || allFilled({113, 270}) ||
         (FieldChecked(119) && allFilled({270, 809, 810, 808})) || allFilled({219, 270, 808}) || filled(249);
}
