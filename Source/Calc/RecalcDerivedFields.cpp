#include "RecalcDerivedFields.h"

#include "BusinessTotals.h"
#include "CalcFields.h"
#include "ConvertError.h"
#include "DependantOffsets.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "IncomeTestAmounts.h"
#include "ItemTotals.h"
#include "LodgmentSchedules.h"
#include "MedicareLevy.h"
#include "OffsetAmounts.h"
#include "RecalcPasses.h"
#include "ReturnTotals.h"
#include "TaxLosses.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

#include <array>
#include <cmath>
#include <utility>

namespace {
const QString kSeeAttachments = QStringLiteral("See Attachments");

double Raw(int field) { return GetFieldVal(field, false); }

bool ListHasLines(int field) {
  const QStringList* list = GetFieldLst(field);
  return list && !list->isEmpty();
}

bool AnyChecked(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldChecked(f)) return true;
  return false;
}

bool AnyNotEmpty(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldNotEmpty(f)) return true;
  return false;
}

// Checks one box of a yes/no pair and unchecks the other.
void Answer(int yesField, int noField, bool yes) {
  SetFieldChecked(yes ? yesField : noField);
  SetFieldUnchecked(yes ? noField : yesField);
}

void SetFlagsAndConstants() {
  if (FieldChecked(373))
    SetFieldStr(1600, QStringLiteral("Y"));
  else
    ClearField(1600);
  SetFieldStr(1682, FieldChecked(1085) ? QStringLiteral("Y") : QString());
  SetFieldStr(997, QStringLiteral("11110047"));
}

// 121 and 122: income of a taxpayer under 18 that the minors' rates do not reach, and its code.
void SetUnder18Income() {
  ClearField(121);
  ClearField(122);
  double age = 18;
  try {
    age = std::trunc(GetTaxpayerAgeAt(IncomeYearEndDate()));
  } catch (const EConvertError&) {
    return;  // a date of birth that is not a date: the taxpayer is not treated as a minor
  }
  if (age >= 18) return;
  if (FieldEmpty(511) && FieldEmpty(512)) {
    if (FieldChecked(969)) {
      SetFieldVal(121, ENTERED_ZERO);
      SetFieldStr(122, QStringLiteral("A"));
    }
  } else {
    const TMoneyUnits excepted = FieldUnits(511) - FieldUnits(512);
    PutUnits(121, excepted > 0 ? excepted : ENTERED_ZERO_UNITS);
    SetFieldStr(122, QStringLiteral("M"));
  }
}

void SetSalaryTotals() {
  PutUnits(394, SumFieldUnits({42, 45, 48, 51, 54}));
  PutUnits(395, SumFieldUnits({58, 60}));
  PutUnits(1347, SumFieldUnits({41, 44, 47, 50, 53}));
  PutUnits(1348, SumFieldUnits({57, 59}));
}

// "P" when the claimed amount differs from the one entered for the table, else "D"; empty
// without an entered amount.
void SetDistributionCode(int codeField, int enteredField, int claimedField) {
  if (RawFieldUnits(enteredField) != 0)
    SetFieldStr(codeField,
                FieldUnits(claimedField) != FieldUnits(enteredField) ? QStringLiteral("P") : QStringLiteral("D"));
  else
    SetFieldStr(codeField, QString());
}

void SetPartnershipTrustDeductions() {
  PutUnits(148, SumFieldUnits({820, 822}));
  PutUnits(149, SumFieldUnits({419, 421}));
  PutUnits(153, SumFieldUnits({821, 823}));
  PutUnits(154, SumFieldUnits({422, 420}));
  SetDistributionCode(1227, 1226, 149);
  SetDistributionCode(1229, 1228, 154);
  PutUnits(150, SumFieldUnits({146, 147}) - SumFieldUnits({149, 148}));
  PutUnits(155, SumFieldUnits({151, 152}) - SumFieldUnits({154, 153}));
  PutUnits(156, TotalUnits({896, 903}));
  PutUnits(158, TotalUnits({898, 905}));
  PutUnits(159, TotalUnits({899, 906}));
  PutUnits(2586, TotalUnits({2582, 2585}));
  PutUnits(446, SumFieldUnits({150, 155}));
  PutUnits(1349, SumFieldUnits({156, 158, 159, 160, 1583}));
}

void SetForeignIncomeAnswers() {
  Answer(179, 178, RawFieldUnits(180) != 0);
  Answer(182, 181, RawFieldUnits(183) != 0);
  Answer(185, 184, RawFieldUnits(186) != 0);
  PutUnits(416, SumFieldUnits({180, 183, 186}));
  const TMoneyUnits foreign = SumFieldUnits({2699, 2705, 189, 190, 2608, 2006});
  PutUnits(418, foreign == 0 && AnyNotEmpty({187, 189, 190}) ? ENTERED_ZERO_UNITS : foreign);
}

void SetNetRent() {
  PutUnits(199, FieldUnits(195) - SumFieldUnits({196, 197, 198}));
  if (FieldNotEmpty(195) && FieldEmpty(199)) SetFieldVal(199, ENTERED_ZERO);
}

void SetTransportAndZoneCodes() {
  PutUnits(223, SumFieldUnits({502, 504, 506, 1701}));
  QString code;
  if (Raw(502) > 0 || Raw(1701) > 0) code = QStringLiteral("H");
  if (Raw(502) < Raw(506) && Raw(1701) < Raw(506)) code = QStringLiteral("I");
  if (Raw(504) > 0) code.clear();
  SetFieldStr(224, code);
}

// The yes/no pairs that tell the lodgment which schedules follow.
void SetScheduleAnswers() {
  bool attachments = false;
  for (int f : {410, 540, 541, 553})
    if (ListHasLines(f)) attachments = true;
  Answer(141, 140, HasWorksheets(2));
  Answer(137, 136, HasWorksheets(4));
  if (HasWorksheets(13) && FieldAmount(338) > 1000 && GetFieldRounded(805) != 1) attachments = true;
  for (int f : {410, 840, 841, 974, 541, 553, 926, 842, 843, 2007})
    if (ListHasLines(f)) attachments = true;

  const bool noBusiness = !AnyNotEmpty({274, 387, 364, 230, 236, 242, 227}) && !AnyChecked({176, 177, 826, 827, 828});
  Answer(139, 138, !noBusiness);
  Answer(143, 142, !noBusiness);

  const bool capitalGains = FieldChecked(139) || FieldChecked(170) || FieldNotEmpty(169) || FieldNotEmpty(175);
  const bool foreign = AnyChecked({179, 182, 185, 194});
  Answer(133, 132, capitalGains || foreign || AnyNotEmpty({79, 94, 111, 226}));

  bool seeAttachments = attachments;
  for (int f : {52, 69, 202, 215, 527})
    if (GetFieldStr(f).startsWith(kSeeAttachments)) seeAttachments = true;
  if (GetFieldStr(201).contains(QChar('C'))) seeAttachments = true;
  Answer(135, 134, seeAttachments);
}

// One pass of the recalculation in its fixed order. A repeated pass (`whole` false) runs only
// the steps that read a carried field (noted at each) or a field such a step writes, and the
// writes of carried fields. Every step it leaves out reads only entered fields, fields that
// steps before it in the pass write and the guarded fields: while no guarded field changes,
// each would read what it read in the pass before and write what it wrote then, which is still
// in the store.
void RecalcPass(bool whole) {
  if (whole) {
    SetFlagsAndConstants();
    SetUnder18Income();
  }
  ClearField(95);
  SetFieldType(95, dtCurrency);
  for (int f = 1347; f <= 1352; ++f) SetFieldType(f, dtCurrencyCnt);

  if (whole) {
    CalcSalaryWagesTotals();
    SetSalaryTotals();
    CalcETPTotals();
    CalcSuperIncomeStreamTotals();
    CalcSuperLumpSumTotals();
    CalcAttributedPSITotals();
    CalcFringeBenefitsTotal();
    CalcGrid2712Total();
    CalcDividendItemTotals();

    SetPartnershipTrustDeductions();
    // The business project pools' deductions (1233, 1234) and proceeds (1666, 1667) follow their
    // projects, as the D14 pool's do below, before the business totals read them.
    RecalcWorksheetTotals(602);
    RecalcWorksheetTotals(605);
    CalcBusinessTotalsFirstStage();
  }
  CalcTaxLossesOfEarlierYears(false);  // reads 127
  if (whole) {
    CalcBusinessTotalsSecondStage();
    PutUnits(1351, SumFieldUnits({165, 166, 168, 2043}));
    PutUnits(392, TotalUnits({383, 391}));
    SetForeignIncomeAnswers();

    RecalcWorksheetTotals(4);
    SetNetRent();
    CalcOtherIncomeTotals();
    PutUnits(432, SumFieldUnits({203, 205}));
    CalcCarExpenses();
    CalcSelfEducationDeduction();
    PutUnits(88, RoundUpWholeDollars(SumFieldUnits({590, 591, 562})));
    RecalcWorksheetTotals(16);
  }

  // A taxpayer who does not qualify for the seniors offset: the answers stay as entered and
  // the coded answer says the offset does not apply.
  if (!IsSeniorOffsetEligible()) SetFieldVal(815, 2);  // reads 96
  if (whole && Raw(203) > 0 && GetFieldStr(202).isEmpty()) SetFieldStr(202, kSeeAttachments);

  // The adjusted taxable income (96, 2682, 2683, 2684) decides the dependants' offsets.
  CalcDependantOffsets();
  PutUnits(99, TotalUnits({469, 473, 477}));
  SetDependantCodes();
  ApplyFamilyIncomeLimit();

  if (whole && Raw(106) < 1) ClearField(106);
  SetSurchargeDaysNotLiable();  // the surcharge income: 96, 2683, 2684
  if (whole) {
    BuildHealthInsuranceGrid();
    // The payment-summary schedule of business and personal services income, lodged and printed.
    BuildPSIPaymentSummaryGrid();
  }
  CalcZoneOffset();  // the adjusted taxable income and the dependants' offsets
  if (whole) {
    CalcSuperIncomeStreamOffset();
    PutUnits(257, SumFieldUnits({887, 955}));
    SetTransportAndZoneCodes();
    PutUnits(114, TotalUnits({531, 532}), true);
    SetFieldStr(115, FieldAmount(879) + FieldAmount(880) > 0 && Raw(522) > 0 ? QStringLiteral("C") : QString());
    PutUnits(116, TotalUnits({876, 877, 878}));
    CalcOtherDeductionsTotals();
    CalcMatureAgeWorkerOffset();
  }
  CalcEntrepreneursTaxOffset();  // 96, 2683, 2684

  SetScheduleAnswers();  // 79, 94, 111
  ClearEmptyCodes();     // 99
  SetFieldType(95, dtCurrency);
  CalcReturnTotals();
  if (whole) SetSmallBusinessPoolCode();
  BuildDependantCodeList();
  CalcNetFinancialInvestmentLoss();
  CalcTargetForeignIncome();
  UpdateNetFinancialInvestmentLoss();
  CalcNetRentalPropertyLoss();
}

// Fields that earlier steps read and later steps (or the previous pass) write: the return
// totals, the income-test amounts and the answers that follow them. When a pass changes any
// of them, the steps that read them ran on stale values and the pass is repeated.
constexpr std::array kCarriedFields{987,  1352, 98, 378, 79,   94,   111,  72,   80,  2389, 95,
                                    2390, 127,  96, 112, 2682, 2683, 2684, 2745, 132, 133,  99};
// Fields that a step left out of a repeated pass reads before a later step of the pass writes
// them: the other income totals read the pool worksheets' proceeds (1375) before the pool totals
// write them. A pass that changes one is followed by a whole pass.
constexpr std::array kGuardedFields{1375};
constexpr int kMaxPasses = 4;

template <size_t N>
std::array<TFieldCell, N> CellsOf(const std::array<int, N>& fields) {
  std::array<TFieldCell, N> cells;
  for (size_t i = 0; i < N; ++i)
    if (const TFieldCell* c = FieldCell(fields[i])) cells[i] = *c;
  return cells;
}

TRecalcPasses g_lastPasses;

template <typename RunPass>
void RecalcUntilSettled(RunPass&& runPass) {
  g_lastPasses = {};
  bool whole = true;
  // Each pass's cells after it are the next pass's cells before it: read once a pass.
  auto carried = CellsOf(kCarriedFields);
  auto guarded = CellsOf(kGuardedFields);
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    runPass(whole);
    ++(whole ? g_lastPasses.whole : g_lastPasses.reduced);
    auto carriedAfter = CellsOf(kCarriedFields);
    if (carriedAfter == carried) break;
    auto guardedAfter = CellsOf(kGuardedFields);
    whole = guardedAfter != guarded;
    carried = std::move(carriedAfter);
    guarded = std::move(guardedAfter);
  }
}
}  // namespace

void ClearEmptyCodes() {
  // Only the codes this recalculation derives itself are cleared with their amounts; codes the
  // user entered stay as entered.
  constexpr std::pair<int, int> kDerivedCodes[] = {{81, 82}, {99, 100}, {114, 115}, {149, 1227}, {154, 1229}};
  for (auto [amount, code] : kDerivedCodes) {
    if (Raw(amount) < 0.01) ClearField(code);
    if (code == 115 && FieldEmpty(121)) ClearField(122);
  }
  if (Raw(223) < 0.01) ClearField(224);
  for (int f : {68, 82, 85, 87, 100, 110, 115, 122, 188, 201, 884, 224, 292, 294, 311, 342, 368})
    if (GetFieldStr(f) == QLatin1String(" ")) ClearField(f);
}

void RecalcDerivedFields() {
  RecalcUntilSettled([](bool whole) { RecalcPass(whole); });
}

void RecalcDerivedFieldsWholePasses() {
  RecalcUntilSettled([](bool) { RecalcPass(true); });
}

TRecalcPasses LastRecalcPasses() { return g_lastPasses; }
