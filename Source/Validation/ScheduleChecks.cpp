// Free texts of the list fields, the amendment details, the schedule of missing payment
// summaries and the payment-summary schedule of business and personal services income.

#include "SectionCheckTools.h"
#include "SectionChecks.h"

#include "DecimalReader.h"
#include "FieldTests.h"
#include "LodgmentSchedules.h"
#include "Money.h"
#include "QivoMath.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "Worksheets.h"

#include <cmath>

namespace {

// Checks list texts, stored statements about missing payment summaries and the payment-summary
// rows, and reports straight to the shared error list without a rule table.
// CheckMissingPaymentSummarySchedule loads the stored worksheets one by one and passes each to
// CheckMissingStatement. CheckPaymentSummarySchedule tests the rows singly while adding up their
// amounts, and only after the last row compares the totals with the form's fields. The order of
// the tests is the order in which problems are reported.
const TFieldReader& R = ReturnFields();

// Each line of a free-text list with a character outside the lodgment set.
void CheckListLines(int field, int screen) {
  // A null list means there is nothing to check. Otherwise every bad line makes its own report.
  const QStringList* lines = GetFieldLst(field);
  if (!lines) return;
  for (const QString& line : *lines)
    if (HasInvalidChars(line)) Report(5109, screen, QString(), 15350);
}

// The other fund's details in the private health insurance policies (five cells a row: fund ID,
// membership number, cover type, details, source): the first "OTH" row with a bad text reports.
void CheckOtherFundDetails() {
  const QStringList* grid = GetFieldLst(973);
  if (!grid) return;
  constexpr int width = 5;
  // Only whole rows are read, which keeps the cell at r + 4 in range: with 12 cells, the rows at 0
  // and 5 are read and the last two cells are skipped.
  for (qsizetype r = 0; r + width <= grid->size(); r += width) {
    if (grid->at(r) != QStringLiteral("OTH") || !HasInvalidChars(grid->at(r + 3))) continue;
    // The source cell decides which screen the message leads to.
    Report(5109, grid->at(r + 4) == QStringLiteral("T5") ? 5801 : 7501, QString(), 15350);
    return;
  }
}

// ---- missing payment summaries ---------------------------------------------------------------

constexpr int MissingScreen = 501;

// Longest text allowed for a field of the statement, and the name shown for it in messages.
struct TMissingField {
  int field;
  int maxLen;
  const char* name;
};
// Serves both the length test and the message names. A field reported through MissingItem must be
// listed here, or its message has no item text.
constexpr TMissingField MissingFields[] = {
    {710, 250, "Details regarding non-receipt or loss"},
    {711, 38, "Name taxpayer employed under"},
    {712, 11, "Payer ABN"},
    {713, 38, "Business Address 1"},
    {714, 38, "Business Address 2"},
    {715, 27, "Business Suburb"},
    {716, 3, "Business State"},
    {717, 4, "Business Postcode"},
    {718, 4, "Area Code"},
    {719, 15, "Phone Number"},
    {720, 44, "Nature"},
    {721, 38, "Location Address 1"},
    {722, 38, "Location Address 2"},
    {723, 27, "Location Suburb"},
    {724, 3, "Location State"},
    {725, 4, "Location Postcode"},
    {726, 44, "Capacity"},
    {727, 15, "Payroll No"},
    {728, 38, "Person paying"},
    {729, 10, "Date From"},
    {730, 10, "Date To"},
    {731, 12, "Gross Weekly Earnings"},
    {732, 12, "Total gross earnings"},
    {733, 8, "Weekly value of any allowances"},
    {734, 12, "Total value of allowances"},
    {735, 12, "Lump Sums (no ETP)"},
    {736, 14, "Weekly tax instalments"},
    {737, 12, "ETP's"},
    {738, 14, "Tax on ETP's"},
    {739, 14, "Total tax withheld"},
};

// Searches the table from the top; a field that is not in it gives an empty text.
QString MissingItem(int field) {
  for (const TMissingField& f : MissingFields)
    if (f.field == field) return QStringLiteral("Missing PAYG Schedule - ") + QLatin1String(f.name);
  return {};
}

// Tests one statement. The tests are independent, so one field can be reported under several
// messages.
void CheckMissingStatement(const TStoredWorksheet& w) {
  auto report = [](int msg, int field) { Report(msg, MissingScreen, MissingItem(field)); };
  for (const TMissingField& f : MissingFields) {
    // Blanks in the ABN do not count towards its length: "12 345 678 901" has 14 characters but is
    // measured as 11.
    const QString text = f.field == 712 ? RemoveAllBlanks(w.Text(f.field)) : w.Text(f.field);
    if (text.size() > f.maxLen) report(5107, f.field);
  }
  for (int f : {710, 720, 726, 727, 728})
    if (BadTextChars(w, f)) report(5109, f);
  // Both dates share one report, so two bad dates still make a single entry. An empty date is not
  // a bad one.
  if ((w.Filled(729) && InvalidDate(w.Text(729))) || (w.Filled(730) && InvalidDate(w.Text(730))))
    Report(5111, MissingScreen, "Missing PAYG Schedule - Date from/To");
  if (w.Empty(711)) report(5116, 711);
  for (int f : {731, 732, 733, 734, 735, 737})
    if (NotDollars(w, f)) report(5122, f);
  // The dates go together: either one without the other is reported, while both empty passes.
  if (w.Filled(730) && w.Empty(729)) AddError(5133, MissingScreen, 99003401);
  if (w.Filled(729) && w.Empty(730)) AddError(5134, MissingScreen, 99003402);
  for (int f : {716, 724})
    if (w.Filled(f) && !IsStateCode(w.Text(f))) Report(5135, MissingScreen, MissingItem(f), 15247);
  for (int f : {717, 725})
    if (w.Filled(f) && !IsValidPostcode(w.Text(f))) Report(5135, MissingScreen, MissingItem(f), 15248);
  // The three tax fields are tested as amount texts with message 5136, apart from the earnings
  // fields above, which use 5122.
  for (int f : {736, 738, 739})
    if (IsInvalidAmountText(w.Text(f))) report(5136, f);
  if (HasInvalidNameTextChars(w.Text(711))) report(5141, 711);
  for (int f : {712, 717, 718, 719, 725})
    if (NotAnInteger(w, f)) report(5143, f);
  for (int f : {713, 714, 715, 716, 721, 722, 723, 724})
    if (HasInvalidAddressTextChars(w.Text(f))) report(5188, f);
  for (int f : {715, 723})
    if (IsDigitsAndBlanksOnly(w.Text(f))) report(5269, f);
  for (int f : {711, 728})
    if (HasSpacedHyphen(w.Text(f))) report(5271, f);
  // A weekly figure needs its total: 731 needs 732 and 733 needs 734. Total tax, 739, is needed as
  // soon as either 736 or 738 is filled.
  if (w.Filled(731) && w.Empty(732)) AddError(5331, MissingScreen, 99018901);
  if (w.Filled(733) && w.Empty(734)) AddError(5332, MissingScreen, 99018902);
  if ((w.Filled(736) || w.Filled(738)) && w.Empty(739)) AddError(5333, MissingScreen, 99018903);
  for (int f : {715, 723})
    if (TextHasDigit(w.Str(f))) Report(5347, MissingScreen);
  for (int f : {715, 723})
    if (TextHasStateName(w.Str(f))) Report(5348, MissingScreen);
  for (auto [a, b, c, d] : {std::array{713, 715, 716, 717}, std::array{721, 723, 724, 725}}) {
    const int filled = w.Filled(a) + w.Filled(b) + w.Filled(c) + w.Filled(d);
    if (filled > 0 && filled < 4) Report(5356, MissingScreen);
  }
  if (R.NotChecked(870) && IsTestABN(w.Text(712))) report(6040, 712);
}

// ---- payment-summary schedule ----------------------------------------------------------------

constexpr int ScheduleScreen = 1701;

// A text that cannot be read as a number counts as zero, so it adds nothing to the totals.
double CellAmount(const QString& text) {
  bool ok = false;
  const double v = ReadDecimal(TrimText(text), &ok);
  return ok ? v : 0.0;
}

// Tax withheld and gross payment of one payment type.
struct TTotals {
  // Both start at zero, so a payment type without rows is compared with the form as zero.
  double tax = 0, gross = 0;
};

// An amount rounded to whole cents, in units.
int64_t Cents(double v) { return RoundCents(ToUnits(v)).Units(); }

}  // namespace

// Four list fields are tested line by line without a condition, and the three memos only after the
// test for lodgment characters.
void CheckListFieldTexts() {
  for (auto [field, screen] : {std::pair{410, 1502}, {840, 2201}, {841, 2201}, {540, 2501}})
    CheckListLines(field, screen);
  CheckOtherFundDetails();
  // A memo without a single character of the lodgment set counts as empty.
  for (auto [field, screen] : {std::pair{541, 4401}, {553, 5501}, {926, 201}})
    if (!HasNoLodgmentChar(GetFieldLstText(field))) CheckListLines(field, screen);
}

// The amendment details belong to the amendment form; this program lodges the original return.
void CheckAmendmentDetails() {}

// Worksheets are numbered from 1. BlankDefaultName must run before the tests, because they read
// the worksheet as it leaves it. With no worksheets nothing is reported.
void CheckMissingPaymentSummarySchedule() {
  const int count = GetWorksheetCount(9);
  for (int n = 1; n <= count; ++n) {
    TStoredWorksheet w(9, n);
    w.BlankDefaultName();
    CheckMissingStatement(w);
  }
}

void CheckPaymentSummarySchedule() {
  const QStringList rows = PSIPaymentSummaryRows();
  const bool noRows = rows.isEmpty();
  auto anyPositive = [](std::initializer_list<int> fields) {
    for (int f : fields)
      if (R.Positive(f)) return true;
    return false;
  };
  // Here the sum of the fields decides, so amounts of opposite sign can cancel out; the next tests
  // look for one positive field among several.
  if (R.SumVal0({285, 286, 288, 289, 593, 594}) > 0 && noRows) Report(6127, ScheduleScreen);
  if (anyPositive({166, 165, 2043, 168}) && noRows) Report(6380, ScheduleScreen);
  if (R.Positive(386) && noRows) Report(6414, ScheduleScreen);
  if (anyPositive({388, 389, 390, 131, 157, 261}) && noRows) Report(6415, ScheduleScreen);

  // Totals by payment type: A, N, S and V apart for business ("B") and personal services ("P")
  // income, F for both together.
  TTotals business[4], personal[4], foreign;
  // The position of a letter here is the index into the totals, so the order must match the enum
  // A, N, S, V below: "S" is at 2, which is business[S].
  const QString types = QStringLiteral("ANSV");
  // A row has six cells: nature, ABN, tax withheld, gross payment, type and payer name. An
  // incomplete row at the end is skipped.
  for (qsizetype r = 0; r + 6 <= rows.size(); r += 6) {
    const QString nature = TrimText(rows[r]), abn = rows[r + 1], taxText = TrimText(rows[r + 2]);
    const QString type = TrimText(rows[r + 4]), payer = rows[r + 5];
    const double tax = CellAmount(rows[r + 2]), gross = CellAmount(rows[r + 3]);
    if (nature.size() > 1) Report(5107, ScheduleScreen, "PS - Nature");
    if (abn.size() > 11) Report(5107, ScheduleScreen, "PS - ABN");
    // Amounts are limited by value, not by text length: twelve nines pass.
    if (tax > 999999999999.0) Report(5107, ScheduleScreen, "PS - Tax Withheld");
    if (gross > 999999999999.0) Report(5107, ScheduleScreen, "PS - Gross Payment");
    if (type.size() > 1) Report(5107, ScheduleScreen, "PS - Type");
    if (payer.size() > 38) Report(5107, ScheduleScreen, "PS - Name");
    if (HasInvalidChars(nature)) Report(5109, ScheduleScreen);
    if (IsInvalidAmountText(taxText)) Report(5136, ScheduleScreen, taxText);
    // Only the first letter is judged, since a longer text has already been reported as too long.
    if (!nature.isEmpty() && !nature.startsWith('B') && !nature.startsWith('P'))
      Report(5135, ScheduleScreen, "PSI - Nature of PSI", 15118);
    if (!type.isEmpty() && !QStringLiteral("AFNSV").contains(type.at(0)))
      Report(5135, ScheduleScreen, "PSI - Payment Type", 15119);
    if (HasInvalidNameTextChars(payer)) Report(5141, ScheduleScreen, "PSI - Payer Name");
    if (!abn.isEmpty() && !IsDigitsOnly(abn)) Report(5143, ScheduleScreen);
    // Tax may reach half the gross plus one dollar: for a gross of 100, tax of 51 passes and 51.01
    // reports. Testing tax > 0 first keeps a row with no tax and a negative gross from reporting.
    if (tax > 0 && tax > gross * 0.5 + 1) Report(6170, ScheduleScreen);
    if (nature.isEmpty()) Report(6174, ScheduleScreen);
    // Only an exact "B" or "P" counts towards the totals; "BX" passes the first-letter test but is
    // left out here.
    if (nature != QStringLiteral("B") && nature != QStringLiteral("P")) continue;
    // Stays null for a type that is not recognised, and the row's amounts are then not added. The
    // length test below matters because contains() is true for an empty text, which would
    // otherwise be counted as type A.
    TTotals* totals = nullptr;
    if (type == QStringLiteral("F"))
      totals = &foreign;
    else if (type.size() == 1 && types.contains(type))
      totals = &(nature == QStringLiteral("B") ? business : personal)[types.indexOf(type)];
    if (totals) {
      totals->tax += tax;
      totals->gross += gross;
    }
  }
  enum { A, N, S, V };
  // Business gross payments are compared as pairs of form fields: 285 and 286 together must match
  // the N rows, and likewise for V and S.
  if (AmountsDiffer(R.Val(285) + R.Val(286), business[N].gross)) Report(6377, ScheduleScreen);
  if (AmountsDiffer(R.Val(288) + R.Val(289), business[V].gross)) Report(6378, ScheduleScreen);
  if (AmountsDiffer(R.Val(593) + R.Val(594), business[S].gross)) Report(6379, ScheduleScreen);
  if (AmountsDiffer(R.Val(2039) + R.Val(2038), foreign.gross)) ReportEditId("V1560E", ScheduleScreen, 333370);
  // Both sides are compared in whole cents, so rows of 0.1 and 0.2 agree with 0.3 on the form
  // despite binary fractions.
  for (auto [field, total, msg] : {std::tuple{165, business[N].tax, 6382}, std::tuple{166, business[V].tax, 6383},
                                   std::tuple{168, business[S].tax, 6384}})
    if (Cents(R.Val(field)) != Cents(total))
      Report(msg, ScheduleScreen, "Schedule: " + FloatToStr(total) + "   Form:" + FloatToStr(R.Val(field)));
  if (Cents(R.Val(2043)) != Cents(foreign.tax))
    AddError(6815, ScheduleScreen, 333371,
             "Schedule: " + FormatTwoDecimals(foreign.tax) + "   Form:" + FormatTwoDecimals(R.Val(2043)));
  for (auto [field, total, msg] : {std::tuple{388, personal[V].tax, 6451}, std::tuple{389, personal[N].tax, 6452},
                                   std::tuple{390, personal[S].tax, 6453}, std::tuple{131, personal[V].gross, 6454},
                                   std::tuple{157, personal[N].gross, 6455}, std::tuple{261, personal[S].gross, 6456},
                                   std::tuple{385, personal[A].tax, 6457}, std::tuple{386, personal[A].gross, 6458}}) {
    // Personal services amounts are compared only when the form's field is positive; an empty or
    // zero field is passed over, unlike the business tax fields above.
    if (!R.Positive(field) || Cents(R.Val0(field)) == Cents(total)) continue;
    // Only field 389 shows both amounts in its message; the others have no item text.
    Report(msg, ScheduleScreen, field == 389 ? "Form = " + R.Text(389) + "  Grid = " + FloatToStr(total) : QString());
  }
}
