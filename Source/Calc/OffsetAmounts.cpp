/*
 * Decides who can have the seniors and pensioner offsets and works out four offset amounts from
 * the field store and its tables. The age tests share TaxpayerAge and SeniorAges, and some of them
 * also store a coded answer. The amounts are summed in money units, then written back to fields,
 * where a nil result may be stored as ENTERED_ZERO instead of 0. The entrepreneurs' offset runs in
 * stages: an income test, an offset for each business, then one reduction of their total.
 */
#include "OffsetAmounts.h"

#include "AdjustedTaxableIncome.h"
#include "CalcFields.h"
#include "DateText.h"
#include "DecimalReader.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ProgramHooks.h"
#include "QivoMath.h"
#include "YearConstants.h"

#include <QDate>
#include <QStringList>
#include <cmath>

namespace {
constexpr int kBirth = 27, kMale = 4, kFemale = 5;
constexpr int kSpouseBirth = 265, kSpouseMale = 2078, kSpouseFemale = 2079;
constexpr double kSingleIncomeLimit = 47707, kCoupleIncomeLimit = 76992, kApartIncomeLimit = 89840;

// Empty until a handler is installed; SeniorOffsetNextScreen checks for that before calling it.
std::function<void(int)> g_pageHandler;

// The taxpayer's age at the end of the income year (years and months / 12); -1 when the date
// of birth is not a date, 0 when it is blank.
double TaxpayerAge() {
  if (FieldEmpty(kBirth)) return 0;
  const QDate birth = ParseShortDate(GetFieldStr(kBirth).left(10));
  if (!birth.isValid()) return -1;
  return YearsAndMonthsBetween(birth, IncomeYearEndDate());
}

bool CodeBeginsWith(int codeField, QChar a, QChar b) {
  const QString code = GetFieldStr(codeField);
  // The empty check must come first, because code[0] needs at least one character.
  return !code.isEmpty() && (code[0] == a || code[0] == b);
}

// The seniors ages: 65 (men) and 64 (women), or 60 and 59 with a reduced-age code.
bool SeniorAges(double age, bool male, bool female, bool reduced) {
  // The male box is tested first, so the men's ages decide if both boxes are checked. A man of 62
  // passes only with a reduced-age code.
  if (male) return age >= 65 || (reduced && age >= 60);
  if (female) return age >= 64 || (reduced && age >= 59);
  return false;
}

void StoreAnswer(int field, bool yes) { SetFieldInt(field, yes ? 1 : 2); }

// A table cell as a currency amount in units; a text that is not a number counts as 0.
TMoneyUnits CellUnits(const QStringList& lines, qsizetype index) {
  return index >= 0 && index < lines.size() ? TextUnits(lines.at(index)) : TMoneyUnits();
}

// Whole dollars toward zero of a sum of fields, in units.
TMoneyUnits TruncSum(std::initializer_list<int> fields) { return TruncDollars(SumFieldUnits(fields)); }
}  // namespace

bool IsSeniorOffsetEligible() {
  const double age = TaxpayerAge();
  // The lower ages apply here whatever the veteran code; TaxpayerAge gives 0 or -1 for a missing
  // or bad date, and both fail.
  const bool aged = (FieldChecked(kMale) && age >= 60) || (FieldChecked(kFemale) && age >= 59);
  if (!aged) return false;
  const TMoneyUnits income = FieldUnits(96);
  const TMoneyUnits couple = SumFieldUnits({96, 270, 809});
  // A blank field 262 selects the single limit on field 96 alone. Otherwise the combined income is
  // tested: 80,000 is over the limit of 76,992 but within the 89,840 used when box 463 is checked.
  if (FieldEmpty(262)) return income <= ToUnits(kSingleIncomeLimit);
  if (FieldNotChecked(463)) return couple <= ToUnits(kCoupleIncomeLimit);
  return couple <= ToUnits(kApartIncomeLimit);
}

bool SeniorAgeTest(int codeField) {
  // The taxpayer's reduced ages need a code beginning with V or X; the spouse's test below takes W
  // or X, so X serves both.
  const bool yes = SeniorAges(TaxpayerAge(), FieldChecked(kMale), FieldChecked(kFemale),
                              CodeBeginsWith(codeField, QChar('V'), QChar('X')));
  StoreAnswer(922, yes);
  return yes;
}

bool SpouseSeniorAgeTest(int codeField) {
  const QString text = GetFieldStr(kSpouseBirth);
  if (InvalidDate(text)) return false;
  const QDate birth = ParseShortDate(text.left(10));
  // Whole years are enough because the age limits are whole numbers.
  const double age = WholeYearsBetween(birth, IncomeYearEndDate());
  return SeniorAges(age, FieldChecked(kSpouseMale), FieldChecked(kSpouseFemale),
                    CodeBeginsWith(codeField, QChar('W'), QChar('X')));
}

bool PensionerOffsetTest() {
  const bool yes = GetFieldVal(67, false) >= 1 && FieldNotEmpty(68);
  StoreAnswer(923, yes);
  return yes;
}

void ClearSeniorOffsetAnswers() {
  ClearField(853);
  ClearField(103);
  ClearField(1311);
  SetFieldInt(815, 2);
}

void SetSeniorOffsetPageHandler(std::function<void(int page)> handler) { g_pageHandler = std::move(handler); }
// The lambda looks at g_pageHandler when it is called, so a handler installed after this
// registration is still seen.
const TProgramHookRegistration kSeniorPageSeam("SetSeniorOffsetPageHandler",
                                               [] { return static_cast<bool>(g_pageHandler); });

int SeniorOffsetNextScreen(const QString& veteranCode) {
  const double age = TaxpayerAge();
  const bool male = FieldChecked(kMale), female = FieldChecked(kFemale);
  if (SeniorAges(age, male, female, false)) return 9;
  const bool reducedAge = (male && age >= 60) || (female && age >= 59);
  // The code must be exactly V or X here, while CodeBeginsWith looks only at the first character.
  if (reducedAge && (veteranCode == QLatin1String("V") || veteranCode == QLatin1String("X"))) return 9;
  ClearSeniorOffsetAnswers();
  if (g_pageHandler) g_pageHandler(53);
  return 2;
}

bool SpouseDetailsComplete() {
  if (!FieldChecked(250) && !FieldChecked(251)) return false;
  if (FieldEmpty(262) || FieldEmpty(265)) return false;
  // Field 266 is enough by itself; without it, all three of 267, 268 and 269 must be filled.
  return FieldNotEmpty(266) || (FieldNotEmpty(267) && FieldNotEmpty(268) && FieldNotEmpty(269));
}

// ---- mature age worker ---------------------------------------------------------------------

TMoneyUnits CalcMatureAgeWorkerOffset() {
  bool eligible = false;
  if (IsResident()) {
    const QDate birth = ParseShortDate(GetFieldStr(kBirth).left(10));
    if (birth.isValid()) {
      int age = TAX_YEAR - birth.year();
      // Taking a year off for births from July on gives the age on 30 June of TAX_YEAR. Someone
      // born in June 55 years earlier counts as 55 and qualifies; born in July of that year, 54
      // and does not.
      if (birth.month() >= 7) --age;
      eligible = age > 54;
    }
  }
  // Each group is summed before the cents are cut: 10.60 and 10.60 give 21, where cutting each
  // field first would give 20.
  const TMoneyUnits incomePart = TruncSum({394, 56, 386, 126, 2578, 2680}) - TruncSum({81, 83, 84, 86, 88, 1334});
  const TMoneyUnits business =
      FieldUnits(2275) +
      (TruncDollars(SumFieldUnits({167, 2699, 2839, 205}) - FieldUnits(2841)) + TruncSum({387, 163, 164, 392})) -
      (TruncSum({148, 153}) + TruncSum({2053}) - TruncSum({820, 821}));
  const TMoneyUnits net = incomePart + business;

  bool businessFlag = false;
  // These flags look at whether fields are filled, not at their amounts, so entries that cancel
  // out to 0 can still be told from no entries at all.
  for (int f : {167, 187, 205, 2699, 2839, 148, 153, 149, 154, 217, 146, 151, 387, 163, 164, 392})
    businessFlag = businessFlag || FieldNotEmpty(f);
  bool anyEntry = businessFlag;
  for (int f : {394, 56, 386, 126, 2578, 2680, 81, 83, 84, 86, 88, 1334}) anyEntry = anyEntry || FieldNotEmpty(f);

  TMoneyUnits offset = 0;
  if (eligible) {
    const TMoneyUnits full = ToUnits(500);
    // The offset rises at 5% to 500, stays there from 10,000 to 53,000, then falls at 5%: net
    // income of 6,000 gives 300, 30,000 gives 500, 58,000 gives 250 and 63,000 gives nothing.
    if (net <= 0 || net >= ToUnits(63000))
      offset = 0;
    else if (net < ToUnits(10000))
      offset = RoundToInt(static_cast<double>(net) * 0.05);
    else if (net > ToUnits(53000))
      offset = full - RoundToInt(static_cast<double>(net - ToUnits(53000)) * 0.05);
    else
      offset = full;
  }

  // The net income from working of the supplementary section is lodged only for a taxpayer who
  // can have the offset: the office refuses it from anyone else (a resident under 55 with a
  // business could not lodge at all).
  if (businessFlag && eligible)
    SetFieldChecked(2069);
  else
    SetFieldUnchecked(2069);
  if (!eligible)
    ClearField(2037);
  else if (business == 0 && (businessFlag || FieldNotEmpty(1560)))
    SetFieldVal(2037, ENTERED_ZERO);
  else
    SetFieldVal(2037, FromUnits(business));
  SetFieldVal(2051, eligible ? FromUnits(net) : 0.0);
  SetFieldType(2055, dtCurrencyCnt);
  // A nil offset with some entry is stored as ENTERED_ZERO, but the caller gets the plain 0.
  SetFieldVal(2055, offset == 0 && anyEntry ? ENTERED_ZERO : FromUnits(offset));
  return offset;
}

// ---- entrepreneurs' tax offset ---------------------------------------------------------------

namespace {
constexpr double kTurnoverLimit = 75000, kTurnoverShadeFrom = 50000;

struct TBusinessRow {
  TMoneyUnits turnover, netIncome;
};

std::vector<TBusinessRow> BusinessRows() {
  std::vector<TBusinessRow> rows;
  using B = TEntrepreneursBusinessTable;
  for (const TTableRow& row : TTableView(B::Layout)) rows.push_back({row.Units(B::Turnover), row.Units(B::NetIncome)});
  return rows;
}

TMoneyUnits FringeBenefitsIfReportable(int field) {
  // The full amount counts once the threshold is reached, not just the part above it.
  return GetFieldVal(field, true) >= FRINGE_BENEFITS_THRESHOLD ? FieldUnits(field) : 0;
}
}  // namespace

TETOIncomeTest CalcETOIncomeTest() {
  TMoneyUnits taxpayer =
      ClampNegativeUnits(FieldUnits(96)) + FringeBenefitsIfReportable(126) + SumFieldUnits({2680, 214, 2683, 2684});
  bool subtracted = false;
  for (const TBusinessRow& row : BusinessRows()) {
    // Profits of businesses under the turnover limit are taken out of the tested income: taxable
    // income of 60,000 with one such profit of 15,000 and no other amounts leaves 45,000. Losses
    // are not added back.
    if (row.turnover < ToUnits(kTurnoverLimit) && row.netIncome > 0) {
      taxpayer -= row.netIncome;
      subtracted = true;
    }
  }
  // With no positive taxable income, a subtraction would leave a meaningless remainder, so the
  // whole taxpayer part becomes 0, other amounts included.
  if (GetFieldVal(96, true) <= 0 && subtracted) taxpayer = 0;
  TMoneyUnits spouse = 0;
  if (GetFieldStr(2697) == QLatin1String("M"))
    spouse = ClampNegativeUnits(FieldUnits(270)) + FringeBenefitsIfReportable(808) + SumFieldUnits({2687, 2690});
  return {FromUnits(taxpayer), FromUnits(spouse)};
}

double RoundUpToCent(double x) {
  // Rounding to 6 decimals first keeps binary noise from dropping a tenth of a cent in the
  // truncation. 12.341 gives 12341, so 1234 cents with a remainder, and goes up to 12.35; 12.3404
  // gives 12340 and stays 12.34. A negative value moves away from zero.
  const int64_t mills = static_cast<int64_t>(std::trunc(RoundDecimals(x * 1000.0, 6)));
  int64_t cents = mills / 10;
  if (mills % 10 != 0) cents += mills > 0 ? 1 : -1;
  return static_cast<double>(cents) / 100.0;
}

double CalcBusinessETO(double turnover, double netIncome) {
  const double taxable = GetFieldVal(96, true);
  // This also keeps the division below from meeting a zero taxable income.
  if (turnover >= kTurnoverLimit || taxable <= 0) return 0.0;
  double share = netIncome / taxable;
  if (share > 1) share = 1;
  double offset = 0.25 * GetFieldVal(661, true) * share;
  // Above 50,000 of turnover the offset fades out towards 75,000. With taxable income of 40,000, a
  // profit of 10,000 and 4,000 in field 661, the offset is 0.25 x 4,000 x 0.25 = 250; a turnover
  // of 60,000 leaves 0.6 of it, 150.
  if (turnover > kTurnoverShadeFrom) offset *= (kTurnoverLimit - turnover) / 25000.0;
  // A business that made a loss earns no offset: it does not reduce the others'.
  return offset > 0 ? RoundUpToCent(offset) : 0.0;
}

void CalcEntrepreneursTaxOffset() {
  const TETOIncomeTest test = CalcETOIncomeTest();
  SetFieldVal(2762, test.taxpayer);
  SetFieldVal(2763, test.spouse);
  const TMoneyUnits income = ToUnits(test.taxpayer) + ToUnits(test.spouse);

  const QString status = GetFieldStr(2697);
  double threshold = 0;
  if (status.isEmpty() || status == QLatin1String("S"))
    threshold = 70000;
  else if (status == QLatin1String("M") || status == QLatin1String("F"))
    threshold = 120000;
  // A fifth of the income over the threshold comes off the total of all businesses once, not off
  // each one: status S with 75,000 loses 1,000. Status F gets the family threshold, though only M
  // brings in spouse income.
  const TMoneyUnits excess = income - ToUnits(threshold);
  const TMoneyUnits reduction = excess > 0 ? RoundToInt(static_cast<double>(excess) * 0.2) : 0;

  TMoneyUnits total = 0;
  for (const TBusinessRow& row : BusinessRows())
    total += ToUnits(CalcBusinessETO(FromUnits(row.turnover), FromUnits(row.netIncome)));
  const TMoneyUnits offset = total - reduction;
  SetFieldType(2115, dtCurrencyCnt);
  SetFieldVal(2115, offset < 0 ? ENTERED_ZERO : FromUnits(offset));
}

// ---- medical expenses and super income stream ------------------------------------------------

void CalcMedicalExpensesOffset() {
  constexpr int kTable = 500, kColumns = 7;
  ClearField(221);
  TMoneyUnits total = 0;
  if (QStringList* lines = GetFieldLst(kTable)) {
    // A last row with fewer than seven cells is not read.
    for (qsizetype r = 0; r + kColumns <= lines->size(); r += kColumns) {
      const TMoneyUnits net = CellUnits(*lines, r + 1) - CellUnits(*lines, r + 2);
      // A row with an empty first cell still counts in the total, but its net cell is not written.
      if (!lines->at(r).isEmpty()) {
        const QString text = QString::number(FromUnits(net), 'g', 15);
        // Comparing first means a recalculation that changes nothing does not mark the data as
        // modified.
        if (lines->at(r + 3) != text) {
          (*lines)[r + 3] = text;
          DataModified = true;
        }
      }
      total += net;
    }
  }
  SetFieldVal(221, MedicalExpensesOffsetFor(total));
}

double MedicalExpensesOffsetFor(TMoneyUnits netTotal) {
  // A total of 4,000 gives 500; 1,512.50 gives 2.5, which rounds to 2; 1,000 gives -100, which
  // becomes 0.
  const double offset = RoundEven(FromUnits(netTotal - ToUnits(1500)) * 0.2);
  return offset < 0 ? 0.0 : offset;
}

void CalcSuperIncomeStreamOffset() {
  TMoneyUnits total = 0;
  bool any = false;
  for (const TTableRow& row : TTableView(TIncomeStreamOffsetsTable::Layout)) {
    QString cell = row.Text(TIncomeStreamOffsetsTable::TaxOffset).trimmed();
    if (cell.isEmpty()) continue;
    // Set before the text is converted, so a cell that is not a number adds nothing but still
    // makes field 109 hold a total instead of being cleared.
    any = true;
    if (cell == QLatin1String("0.0011")) cell = QStringLiteral("0");
    bool ok = false;
    const double v = ReadDecimal(cell, &ok);
    if (ok) total += ToUnits(std::trunc(v));  // whole dollars of each offset
  }
  if (any)
    SetFieldVal(109, FromUnits(total));
  else
    ClearField(109);
}

QString GetMainBusinessActivity() { return GetFieldStr(274); }
