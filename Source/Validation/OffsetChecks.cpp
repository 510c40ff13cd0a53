// Tax offsets T1 to T14, the private health insurance policies and the total of tax offsets.

#include "SectionCheckTools.h"
#include "SectionChecks.h"

#include "DateText.h"
#include "ELSEdit.h"
#include "FieldTests.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "YearConstants.h"

#include <cmath>

namespace {

const TFieldReader& R = ReturnFields();

constexpr int T1Screen = 5501, T2Screen = 5601, T3Screen = 5301, T4Screen = 5701, T5Screen = 5801;
constexpr int SpouseScreen = 7701, SurchargeScreen = 7501, EntrepreneursScreen = 6551;

// The policies grid: fund ID, membership number, cover type, details of an "OTH" fund, source.
constexpr int HealthGrid = 973, HealthGridWidth = 5;

// The first character of a code field, as stored.
QChar Code(int field) { return R.FirstChar(field); }

void CheckT1() {
  if (R.Val(99) > 9999) Report(5107, T1Screen, "T1 tax offset amount");
  if (LongerThan(R, 100, 1)) Report(5107, T1Screen, "T1 tax offset code");
  if (R.Val(97) > 99999999) Report(5107, T1Screen, "T1 child housekeeper SNI");
  if (BadTextChars(R, 100)) Report(5109, T1Screen, "T1 tax offset code");
  if (NotDollars(R, 99)) Report(5122, T1Screen, "T1 tax offset amount");
  if (NotDollars(R, 97)) Report(5122, T1Screen, "T1 child housekeeper SNI");
  // Used for the range test, for the text of its message and again for the code S test below.
  const int maxT1 = GetMaxT1Amount();
  // Calls AddValidationError directly because the message takes the current maximum as an
  // argument. Both 1 and the maximum itself pass.
  if (R.Filled(99) && (R.Val(99) < 1 || R.Val(99) > maxT1))
    AddValidationError(5135, T1Screen, CheckHelpId(5135), 15304, "T1 - Amount", {QString::number(maxT1)});
  if (R.Filled(100) && !FirstCharIn(R, 100, "CHSW")) Report(5135, T1Screen, "T1 - Action Code");

  const QChar code = Code(100);
  // Feeds the code H and code S tests. With H and 1000 here, (1000 - 282) * 0.25 = 179.50 and 2190
  // - 179.50 = 2010.50, which rounds up to 2011. One more dollar is tolerated, so 2012 passes and
  // 2013 raises 5216.
  const double sni = R.Val(97);
  // A housekeeper's offset shrinks by a quarter of the separate net income above 282.
  if (code == 'H' && sni > 282 && R.Val0(99) > std::ceil(2190 - (sni - 282) * 0.25) + 1) Report(5216, T1Screen);
  // A negative amount in 2676 counts as 0, so it cannot pull the sum down to the threshold. A sum
  // of exactly 282 still falls under the maximum.
  if (code == 'S' && sni + std::max(0.0, R.Val(2676)) <= 282 && R.Val(99) > maxT1) Report(5217, T1Screen);
  // A blank code is caught too, since only H and W are exempt. The other cases need field 2676 and
  // an answer in 266 or 267.
  if (R.Positive(99) && code != 'H' && code != 'W' && (R.Empty(2676) || (R.Empty(266) && R.Empty(267))))
    Report(5232, T1Screen);
  if (R.Filled(100) && R.NotPositive(99)) Report(5305, T1Screen);
  if (R.Str(100) == QStringLiteral("S") && R.Empty(2676)) Report(15418, T1Screen);
  if (GlobalELSEditor().RunEdit(QStringLiteral("V2357"))) Report(6862, SpouseScreen);
  if (R.Val(99) > 0 && code == 'S' && R.Empty(270)) Report(6864, T1Screen);
  // Looks at the T10 amount in field 222. A spouse is taken as present when 266 is ticked or both
  // dates, 268 and 269, are filled; field 270 must then be filled.
  if (R.Val(222) > 0 && (R.Checked(266) || (R.Filled(268) && R.Filled(269))) && R.Empty(270)) Report(6865, T1Screen);
  // A spouse's date of birth that is not a date cannot show the spouse within the age range.
  if (R.Filled(2692)) {
    const QDate born = ParseShortDate(R.Str(265));
    // The range includes both end dates: 2 July 1949 and 30 June 1955 pass, 1 July 1949 and 1 July
    // 1955 are reported.
    if (!born.isValid() || born > QDate(1955, 6, 30) || born < QDate(1949, 7, 2)) Report(6866, SpouseScreen);
  }
  if (R.Filled(68) && FirstCharIn(R, 68, "IJPQ") && R.Empty(270)) Report(6890, T1Screen);
}

void CheckT2AndT3() {
  if (LongerThan(R, 103, 1)) Report(5107, T2Screen, "T2 offset code");
  if (BadTextChars(R, 103)) Report(5109, T2Screen, "T2 offset code");
  if (BadTextChars(R, 1311)) Report(5109, T2Screen, "T2 Senior Kelvandians - Veteran Code");
  // Codes B to E need field 270, the spouse's taxable income; code A does not.
  if (FirstCharIn(R, 103, "BCDE") && R.Empty(270)) Report(5129, T2Screen);
  if (R.Filled(103) && !FirstCharIn(R, 103, "ABCDE")) Report(5135, T2Screen, "T2 - Action Code", 15312);
  if (R.Filled(1311) && !FirstCharIn(R, 1311, "VWX")) Report(5135, T2Screen, "T2 Senior Kelvandians - Veteran Code");
  // Veteran codes W and X need three spouse amounts, and one blank among them is enough to report.
  if (FirstCharIn(R, 1311, "WX") && (R.Empty(270) || R.Empty(271) || R.Empty(272))) Report(6555, T2Screen);
  // Shared by the T2 and T3 tests. Code A at T2 and code S at T3 are the ones that may leave both
  // fields blank.
  const bool spouseSexBlank = R.Empty(250) && R.Empty(251);
  if (R.Filled(103) && Code(103) != 'A' && spouseSexBlank) Report(6867, T2Screen);
  if (R.Filled(1311) && R.Empty(103)) Report(6802, T2Screen);

  if (LongerThan(R, 68, 1)) Report(5107, T3Screen, "T3 offset code");
  if (LongerThan(R, 2319, 1)) Report(5107, T3Screen, "T3 Pensioners - Veteran Code");
  if (R.Filled(2319) && !FirstCharIn(R, 2319, "VWX")) Report(5135, T3Screen, "T3 Pensioners - Veteran Code");
  if (BadTextChars(R, 68)) Report(5109, T3Screen, "T3 offset code");
  if (R.Filled(68) && !FirstCharIn(R, 68, "AIJKLMPQRS")) Report(5135, T3Screen, "T3 offset code");
  if (R.Filled(68) && Code(68) != 'S' && spouseSexBlank) Report(6868, T3Screen);
  // Once the pensions were reported without an offset code, the pension amount reports at T2 too.
  int pensionScreen = T3Screen;
  if (R.Val(67) > 0.01 && R.Empty(103) && R.Empty(68)) {
    Report(6804, T2Screen);
    pensionScreen = T2Screen;
  }
  // An offset code needs a pension amount above one cent in field 67; 0.01 itself counts as no
  // amount.
  if (R.Filled(68) && !(R.Val0(67) > 0.01)) Report(6805, pensionScreen);
}

// Rows entered at T5 report there; a row with another source reports on the surcharge screen, the
// one used for M2.
int HealthFundScreen(const QString& source) { return source == QStringLiteral("T5") ? T5Screen : SurchargeScreen; }

// Checks each policy row by itself and remembers whether some row gives hospital cover. That last
// question concerns the whole grid, so it is answered after the loop.
void CheckHealthFundRows() {
  // The grid is a flat list stored row by row: column 4 of the third row (r = 2) is element 2 * 5
  // + 4 = 14.
  const QStringList* grid = GetFieldLst(HealthGrid);
  bool hospitalCover = false;
  // A null list gives no rows, which keeps the loop from dereferencing it. Integer division drops
  // an incomplete last row, so 12 cells make 2 rows and the reads below stay in range.
  const int rows = grid ? static_cast<int>(grid->size() / HealthGridWidth) : 0;
  for (int r = 0; r < rows; ++r) {
    auto cell = [&](int c) { return grid->at(r * HealthGridWidth + c); };
    const QString source = cell(4);
    const QString id = TrimText(cell(0)), member = TrimText(cell(1)), cover = TrimText(cell(2));
    const int screen = HealthFundScreen(source);
    // The screen changes from row to row, so this wrapper fixes it for the current row and leaves
    // message, item and alternative help to the caller.
    auto report = [&](int msg, const QString& item, int alt = 0) {
      AddError(msg, screen, CheckHelpId(msg), item, alt);
    };
    const QString idItem = source + " - Health fund ID - " + id;
    const QString memberItem = source + " - Health fund member number - " + member;
    const QString coverItem = source + " - Health fund cover type - " + cover;
    // Lengths are measured on trimmed text, so surrounding blanks do not count against the limits.
    // The character tests that follow read the cells as stored.
    if (id.size() > 3) report(5107, idItem);
    if (member.size() > 15) report(5107, memberItem);
    if (cover.size() > 1) report(5107, coverItem);
    if (HasInvalidChars(cell(0))) report(5109, idItem);
    if (HasInvalidChars(cell(1))) report(5109, memberItem);
    if (HasInvalidChars(cell(2))) report(5109, coverItem);
    // The blank stands in for an empty cell, because at(0) must not be called on an empty string.
    const QChar coverCode = cell(2).isEmpty() ? QChar(' ') : cell(2).at(0);
    if (cover.isEmpty() || !QStringLiteral("ACH").contains(coverCode))
      report(5135, source + " - Health Insurance Type", 15373);
    if (R.Checked(120) && TrimText(cell(1)).isEmpty()) report(5242, source);
    // Adding the three conditions counts the filled cells. A row with fund and number but no cover
    // type gives 2 and raises 5244; 0 and 3 pass this test, though a wholly blank row has already
    // raised 5135 for its cover type.
    const int filled = !id.isEmpty() + !member.isEmpty() + !cover.isEmpty();
    if (filled > 0 && filled < 3) report(5244, source);
    // Fund ID OTH names no particular fund, so the details column must be filled.
    if (cell(0) == QStringLiteral("OTH") && TrimText(cell(3)).isEmpty()) report(5245, source);
    if (!IsHealthInsurerCode(cell(0))) report(5493, source);
    // Cover types C and H count as hospital cover, A does not. One such row is enough.
    if (cover.startsWith('C') || cover.startsWith('H')) hospitalCover = true;
  }
  // Also reports when box 120 is ticked and the grid has no rows at all.
  if (R.Checked(120) && !hospitalCover) Report(5515, SurchargeScreen);
}

void CheckT4AndT5() {
  if (R.Val(109) > 99999) Report(5107, T4Screen, "T4 tax offset amount");
  if (NotDollars(R, 109)) Report(5122, T4Screen, "T4 super contributions");
  if (SuperIncomeStreamOffsetExceeded()) Report(5035, 5706);
  if (R.Val(106) > 9999) Report(5107, T5Screen, "T5 tax offset amount");
  if (NotDollars(R, 106)) Report(5122, T5Screen, "T5 tax offset amount");
  // A T5 amount needs the three fields 910, 911 and 912; one blank among them is enough to report.
  if (R.Positive(106) && (R.Empty(910) || R.Empty(911) || R.Empty(912))) Report(5597, T5Screen);
  CheckHealthFundRows();
  ReportEdit("V2254", 2801, 1009);
  ReportEdit("V2255", 2801, 1010);
  ReportEdit("V2256", 2801, 1011);
}

// An amount item of T8 to T10: its limit, then whole dollars.
void CheckOffsetAmount(int field, double limit, const char* item, int screen) {
  // The short item name completes the label: "T8" gives "Item T8 - Tax offset amount".
  const QString text = QStringLiteral("Item %1 - Tax offset amount").arg(QLatin1String(item));
  if (R.Val(field) > limit) Report(5107, screen, text);
  if (NotDollars(R, field)) Report(5122, screen, text);
}

void CheckT7ToT11() {
  constexpr int T7 = 6101, T11 = 6501;
  if (R.Val(219) > 999) Report(5107, T7, "Item T7 - Tax offset amount");
  if (R.Val(218) > 999999) Report(5107, T7, "Item T7 - Contributions paid");
  if (NotDollars(R, 219)) Report(5122, T7, "Item T7 - Tax offset amount");
  if (NotDollars(R, 218)) Report(5122, T7, "Item T7 - Contributions paid");
  // Amounts from 1 to 540 pass. 541 raises only this message, while 1000 is over the 5107 limit as
  // well.
  if (R.Filled(219) && (R.Val(219) < 1 || R.Val(219) > 540)) Report(5135, T7, "T7 - Amount", 15321);
  // Contributions and offset must both be positive or both not; this test and the next cover one
  // direction each.
  if (R.Positive(218) && R.NotPositive(219)) Report(5325, T7);
  if (R.Positive(219) && R.NotPositive(218)) Report(5326, T7);

  CheckOffsetAmount(220, 9999, "T8", 6201);
  CheckOffsetAmount(221, 99999, "T9", 6301);
  CheckOffsetAmount(222, 9999, "T10", 6401);

  const char* broughtForward = "Item T11 - B/fwd Landcare and water facility tax offset amount";
  if (R.Val(955) > 99999) Report(5107, T11, broughtForward);
  if (BadTextChars(R, 884)) Report(5109, T11, "Item T11 - Water facility tax offset code");
  if (NotDollars(R, 955)) Report(5122, T11, broughtForward);
  // A blank amount passes, otherwise 1 and 13100 are the inclusive ends of the range.
  if (R.Filled(955) && (R.Val(955) < 1 || R.Val(955) > 13100)) Report(5135, T11, "T11 - Label T - Amount", 15367);
  ReportEdit("V1972", 6510, 541);
}

void CheckEntrepreneursAndOtherOffsets() {
  for (auto [edit, help] : {std::pair{"V1988", 462},
                            {"V1989", 463},
                            {"V1990", 464},
                            {"V1992", 465},
                            {"V1993", 469},
                            {"V1994", 470},
                            {"V1996", 431},
                            {"V1997", 432},
                            {"V1998", 471},
                            {"V2038", 433}})
    ReportEdit(edit, EntrepreneursScreen, help);
  ReportEdit("V2064", 230, 477);
  if (R.Checked(2124)) Report(5022, EntrepreneursScreen);
  if (R.Filled(2108) && R.Empty(2697)) Report(6873, EntrepreneursScreen);
  // Gates the two tests below, which look at spouse details only when the first character of 2697
  // is M.
  const bool married = Code(2697) == 'M';
  // When box 267 is ticked, the end date in 269 must be the last day of the income year.
  if (married && R.Checked(267) && FieldDateOrZero(269) != IncomeYearEndDate()) Report(6875, EntrepreneursScreen);
  if (married && R.Empty(270)) Report(6876, EntrepreneursScreen);

  constexpr int T14 = 6601;
  if (R.Val(223) > 99999) Report(5107, T14, "Item T14 - Tax offset amount");
  if (LongerThan(R, 224, 1)) Report(5107, T14, "Item T14 - Tax offset code");
  if (BadTextChars(R, 224)) Report(5109, T14, "Item T14 - Tax offset code");
  if (NotDollars(R, 223)) Report(5122, T14, "Item T14 - Tax offset amount");
  if (R.Filled(224) && !FirstCharIn(R, 224, "HI")) Report(5135, T14, "T14 - Action Code", 15323);
  // A T14 code without a positive amount is reported; the code itself must be H or I.
  if (R.Filled(224) && R.NotPositive(223)) Report(5286, T14);
}

// Compares the stated total in field 112 with the sum of the separate offsets, then tests the form
// of the total itself.
void CheckTotalOffsets() {
  constexpr int TotalScreen = 6701;
  double items = 0;
  // These fields make up the total. An offset that counts towards field 112 must be in this list,
  // or 5221 will report a difference.
  for (int f : {99, 109, 106, 2628, 219, 220, 221, 222, 955, 223})
    if (R.Filled(f)) items += R.Val0(f);
  // A blank total is compared as 0, so it matches a return without offsets; the 5116 test below
  // still reports the blank.
  double total = R.Empty(112) ? 0 : R.Val0(112);
  // A total under one dollar counts as nothing, so 0.60 is compared as 0.
  if (total > 0 && total < 1) total = 0;
  // The message carries both figures so the user can see the gap: a total of 650 against items of
  // 500 and 100 shows 650 and 600.
  if (AmountsDiffer(total, items))
    Report(5221, TotalScreen, "Total = " + FormatTwoDecimals(total) + "   Items = " + FormatTwoDecimals(items));
  if (R.Val(112) > 999999) Report(5107, TotalScreen, "Total tax offsets");
  if (TrimText(R.Text(112)).isEmpty()) Report(5116, TotalScreen, "Total tax offsets");
  if (NotDollars(R, 112)) Report(5122, TotalScreen, "Total tax offsets");
}

}  // namespace

// Each group reads the return afresh, so none depends on an earlier one. The order follows the
// item numbers and ends with the total.
void CheckOffsets() {
  CheckT1();
  CheckT2AndT3();
  CheckT4AndT5();
  CheckT7ToT11();
  CheckEntrepreneursAndOtherOffsets();
  CheckTotalOffsets();
}
