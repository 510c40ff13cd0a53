/*
 * Turns the estimate's result fields into the list of lines and the text of each figure. Every
 * amount is first brought to whole cents and formatted from that integer, so no digit depends on
 * how a double prints. The screen and print functions share FigureText and differ only in the
 * decimals of taxable income. The figures are read from the stored fields, so the estimate must
 * have run before.
 */
#include "TaxEstimateLines.h"

#include "FieldStore.h"
#include "Money.h"
#include "QivoMath.h"

#include <cmath>
#include <cstdlib>

namespace {
// An amount in whole cents, rounded from its units (so 705.015 gives 70502 whatever the double).
int64_t Cents(double value) {
  const int64_t units = ToUnits(value).Units();
  const int64_t magnitude = (std::llabs(units) + 50) / 100;
  return units < 0 ? -magnitude : magnitude;
}

QString GroupedDigits(uint64_t whole) {
  QString digits = QString::number(whole);
  // Commas go in from the right, so an insertion does not shift the positions still to come:
  // 1234567 becomes 1234,567 and then 1,234,567.
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
  return digits;
}

// Gives the size only and leaves the sign to the caller. With 0 decimals, 50 cents round up, so
// 1234.50 reads 1,235.
QString CentsText(int64_t cents, int decimals) {
  const uint64_t magnitude = static_cast<uint64_t>(std::llabs(cents));
  QString text = decimals == 0 ? GroupedDigits((magnitude + 50) / 100)
                               : GroupedDigits(magnitude / 100) + QLatin1Char('.') +
                                     QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
  return text;
}
}  // namespace

const std::vector<TEstimateLine>& TaxEstimateLines() {
  static const std::vector<TEstimateLine> lines{
      {"Taxable income", 695, TEstimateLine::Total},
      {"Tax calculation", 0, TEstimateLine::Heading},
      {"Tax on taxable income", 661},
      {"Medicare levy", 662},
      {"Medicare levy surcharge", 666},
      {"Financial Supplement repayment", 663},
      {"HELP repayment", 1402},
      {"Sub-total: Gross tax payable", 664},
      {"Tax withheld – salary and wages type income", 665},
      {"Tax withheld – voluntary agreement", 668},
      {"Tax withheld – where ABN not quoted", 672},
      {"Tax withheld – labour hire or other specified payments", 677},
      {"Tax withheld – where TFN not quoted", 667},
      {"Franking credits", 685},
      {"Kelvandian franking credits from a New Zealand company", 2006},
      {"Foreign resident withholding credits", 1562},
      {"Share of credit for tax paid by trustee – non-resident beneficiary", 669},
      {"Tax offsets used", 670},
      {"Early payment interest credit", 673},
      {"Sub-total: Total tax offsets and credits subtracted", 671},
      {" for ", 675, TEstimateLine::Result},
  };
  return lines;
}

QString GroupedAmountText(double value, int decimals) {
  const int64_t cents = Cents(value);
  const QString text = CentsText(cents, decimals);
  // An amount that rounds to zero gets no minus sign: -0.40 with 0 decimals reads "0".
  return cents < 0 && text != QLatin1String("0") && text != QLatin1String("0.00") ? QLatin1Char('-') + text : text;
}

TMoneyUnits EstimateLineUnits(int field) { return RoundCents(ToUnits(GetFieldVal(field, false))); }

namespace {
QString FigureText(int field, int taxableIncomeDecimals) {
  if (field == 699) return GetFieldStr(699);
  // The units are already rounded to whole cents, so this division loses nothing.
  int64_t cents = EstimateLineUnits(field).Units() / 100;
  if (field == 675) {
    // The net result of the figures shown: gross tax less credits, without its sign.
    cents = std::llabs((EstimateLineUnits(664) - EstimateLineUnits(671)).Units() / 100);
  }
  QString text = CentsText(cents, field == 695 ? taxableIncomeDecimals : 2);
  // Taxable income shown without decimals reads "0" and does not meet this test; printed with two,
  // it keeps its "0.00".
  if (text == QLatin1String("0.00"))
    return field == 664 || field == 671 || field == 675 || field == 695 ? QStringLiteral("0.00") : QString();
  if (cents < 0) text += QStringLiteral(" /L");
  return text;
}
}  // namespace

QString EstimateFigureText(int field) { return FigureText(field, 0); }

QString PrintedEstimateFigureText(int field) { return FigureText(field, 2); }
