// The simplified tax system questions, personal services income (P1), the business items P2 to
// P18 with the three business-loss activities, and the spouse's details of the family-benefit
// consent.

#include "SectionCheckTools.h"
#include "SectionChecks.h"

#include "ELSEdit.h"
#include "FieldTests.h"
#include "LodgmentSchedules.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"

#include <cmath>

namespace {

// Applies presence, length, character, range and cross-total rules to the return's fields, which
// the functions here read through the shared reader R. CheckBusinessAndPSI is the way in and calls
// the section checks one after another; they pass nothing to each other. A failed rule calls
// Report with a message number, a screen number and often an item text, and checking then goes on,
// so one field can draw several messages. Many loops run over the fields once per message number,
// so their reports come grouped by message and not by field.
const TFieldReader& R = ReturnFields();

constexpr int STSScreen = 219, PSIScreen = 1601, BusinessScreen = 1701, LossScreen = 1801;

using TItem = std::pair<int, const char*>;

// The twelve business-income and twelve business-expense fields.
constexpr std::initializer_list<int> IncomeFields = {285, 286, 2038, 2039, 288, 289, 593, 594, 291, 293, 296, 297};
// The stock fields 304, 307 and 310 stay out of this list because CheckIncomeAndExpenses combines
// them separately into its stock amount; adding them here would count them twice.
constexpr std::initializer_list<int> ExpenseFields = {317, 320, 323, 326, 329, 332, 335, 338, 341, 345, 348, 2044};
// Message 6338 asks whether one of these six is positive, while 6339 only asks whether one is
// filled.
constexpr std::initializer_list<int> PSIAmounts = {131, 157, 261, 264, 284, 372};

// Stops at the first hit, and an empty list gives false.
bool AnyPositive(std::initializer_list<int> fields) {
  for (int f : fields)
    if (R.Positive(f)) return true;
  return false;
}
bool AnyChecked(std::initializer_list<int> fields) {
  for (int f : fields)
    if (R.Checked(f)) return true;
  return false;
}

// Each group of fields goes through its tests in turn: first length or limit, then characters or
// whole dollars. The rules that relate several answers to each other come last.
void CheckSTSAndPSI() {
  const TItem sts[] = {{1080, "S1 - Are you eligible to enter the STS?"},
                       {1082, "S1 - Are you electing to enter the STS?"},
                       {1440, "S1 - Are you continuing in the STS?"},
                       {1443, "S1 - Eligible but choosing to leave?"},
                       {1446, "S1 - No longer eligible?"}};
  for (auto [f, item] : sts)
    if (LongerThan(R, f, 1)) Report(5107, STSScreen, item);
  // Only the first two questions, 1080 and 1082, get the character test.
  for (auto [f, item] : {sts[0], sts[1]})
    if (BadTextChars(R, f)) Report(5109, STSScreen, item);
  // An empty answer passes, but a filled one has to start with Y. "Yes" therefore passes here,
  // though its three characters have already drawn 5107 above.
  for (auto [f, item] : sts)
    if (R.Filled(f) && R.FirstChar(f) != 'Y') Report(5135, STSScreen, item);

  const TItem psi[] = {{131, "Item P1 - PSI - voluntaary agreement"}, {157, "Item P1 - PSI - ABN not quoted"},
                       {261, "Item P1 - PSI - labour hire"},          {264, "Item P1 - PSI - other"},
                       {284, "Item P1 - PSI - associate deductions"}, {372, "Item P1 - PSI - other deductions"}};
  for (auto [f, item] : psi)
    if (OverLimit(R, f)) Report(5107, PSIScreen, item);
  for (auto [f, item] : psi)
    if (NotDollars(R, f)) Report(5122, PSIScreen, item);
  // This rule needs 176 unchecked and the next one needs it checked, so at most one of 6149 and
  // 6150 is reported.
  if (R.Checked(2020) && R.Checked(1336) && R.NotChecked(177) && R.NotChecked(176)) Report(6149, PSIScreen);
  if (R.Checked(2020) && R.Checked(1336) && R.Checked(176) && R.NotChecked(1337) && R.NotChecked(1338))
    Report(6150, PSIScreen);
  if (AnyChecked({1335, 177, 826, 827, 828}) && AnyPositive(PSIAmounts)) Report(6338, PSIScreen);
  if (R.Checked(1338) && AnyChecked({826, 827, 828}) && R.AnyFilled(PSIAmounts)) Report(6339, PSIScreen);
  // The emptiness test takes in 2038 and 2039, which are not in PSIAmounts, and leaves out the
  // deductions 284 and 372. A return with only a deduction filled still gets 6340.
  if (R.Checked(1337) && !AnyChecked({826, 827, 828}) && R.AllEmpty({131, 157, 261, 264, 2038, 2039}))
    Report(6340, PSIScreen);
}

// The business address as display texts, tested without copying it into the return.
struct TAddressCopy {
  QString line1, line2, suburb, state, postcode, country;
};
// Works on a text already read, where R.Filled takes a field number. A text with nothing left
// after TrimText counts as not filled.
bool Filled(const QString& text) { return !TrimText(text).isEmpty(); }

// Reads the address once into a local copy and runs every test on that copy. The entries of parts
// point into it, so it has to stay in scope as long as they are used.
void CheckBusinessAddress() {
  const TAddressCopy a{R.Text(279), R.Text(280), R.Text(281), R.Text(282), R.Text(283), QString()};
  const std::pair<const QString*, const char*> parts[] = {
      {&a.line1, "Item P6 - Business address line 1"},      {&a.line2, "Item P6 - Business address line 2"},
      {&a.suburb, "Item P6 - Business address suburb"},     {&a.state, "Item P6 - Business address state"},
      {&a.postcode, "Item P6 - Business address postcode"}, {&a.country, "Item P6 - Business address country"}};
  // Paired with parts by index, so a change of order or length in one array must be made in the
  // other and in the loop bounds below.
  const int limits[] = {38, 38, 27, 3, 4, 20};
  for (int i = 0; i < 6; ++i)
    if (parts[i].first->size() > limits[i]) Report(5107, BusinessScreen, parts[i].second);
  if (Filled(a.state) && !IsStateCode(a.state)) Report(5135, BusinessScreen, "Item P6 - Business Address State", 15247);
  if (Filled(a.postcode) && !IsValidPostcode(a.postcode))
    Report(5135, BusinessScreen, "Item P6 - Business Address Postcode", 15248);
  // Blanks are removed first, so a postcode typed with a gap between its digits is not reported as
  // non-numeric. The test is separate from the validity test above and can report the same
  // postcode again.
  if (Filled(a.postcode) && HasNonDigit(TrimText(RemoveAllBlanks(a.postcode))))
    Report(5143, BusinessScreen, "Item P6 - Business Address Postcode");
  // Index 4, the postcode, is left out because the digit test above already covers its characters.
  for (int i : {0, 1, 2, 3, 5})
    if (HasInvalidAddressTextChars(*parts[i].first)) Report(5188, BusinessScreen, parts[i].second);
  const char* address = "Item P6 - Business address";
  if (TextHasDigit(a.suburb)) Report(5347, BusinessScreen, address);
  if (TextHasStateName(a.suburb)) Report(5348, BusinessScreen, address);
  const int filled = Filled(a.line1) + Filled(a.suburb) + Filled(a.state) + Filled(a.postcode);
  if (filled > 0 && filled < 4) Report(5356, BusinessScreen, address);
}

// Checks the main business and ties its parts together: an industry code or any income calls for
// the number of activities in 381, and income and business name or address call for each other.
// The address itself is left to CheckBusinessAddress at the end.
void CheckMainBusiness() {
  if (LongerThan(R, 984, 5)) Report(5107, BusinessScreen, "Item P2 - Industry code");
  if (BadTextChars(R, 274)) Report(5109, BusinessScreen, "Item P2 - Description of main business");
  if (NotAnInteger(R, 984)) Report(5143, BusinessScreen, "Item P2 - Industry code");
  if (!TCustomELSEdit::IsValidIndustryCodeField(984)) Report(5224, BusinessScreen, "Item P2 - Industry code");
  ReportEdit("V104A", BusinessScreen, 370);
  ReportEdit("V104B", BusinessScreen, 371);
  if (R.Filled(984) && R.Empty(381)) Report(6306, BusinessScreen);
  const char* activities = "Item P3 - No. of business activities";
  if (R.Rounded(381) > 99) Report(5107, BusinessScreen, activities);
  // Without the Filled condition an empty field could fail the lower bound. A value of 100 is
  // reported twice, as 5107 above and as 5135 here, whereas 0 only gives 5135.
  if (R.Filled(381) && (R.Rounded(381) < 1 || R.Rounded(381) > 99)) Report(5135, BusinessScreen, activities, 15417);
  if (NotAnInteger(R, 381)) Report(5143, BusinessScreen, activities);
  const bool anyIncome = R.AnyFilled(IncomeFields);
  // Overlaps with 6306 above: with both an industry code and income present, an empty 381 draws
  // both messages.
  if (anyIncome && R.Empty(381)) Report(5227, BusinessScreen);
  if (LongerThan(R, 393, 1)) Report(5107, BusinessScreen, "Item P4 - Status of business");
  if (R.Filled(393) && R.Rounded(393) != 1 && R.Rounded(393) != 2)
    Report(5135, BusinessScreen, "Item P4 - Status of buisness", 15121);
  if (NotAnInteger(R, 393)) Report(5143, BusinessScreen, "Item P4 - Status of buisness");
  if (LongerThan(R, 278, 38)) Report(5107, BusinessScreen, "Item P5 - Business name");
  // Blanks do not count towards the length. Eleven digits typed in four groups take 14 characters
  // but measure 11 and pass.
  if (RemoveAllBlanks(R.Text(382)).size() > 11) Report(5107, BusinessScreen, "Item P5 - Business ABN");
  if (HasInvalidNameTextChars(R.Text(278))) Report(5141, BusinessScreen, "Item P5 - Business name");
  if (NotAnInteger(R, 382)) Report(5143, BusinessScreen, "Item P5 - Business ABN");
  if (anyIncome && (R.Empty(278) || R.Empty(279))) Report(5233, BusinessScreen);
  if ((R.Filled(278) || R.Filled(279)) && !anyIncome) Report(5234, BusinessScreen);
  if (HasSpacedHyphen(R.Text(278))) Report(5271, BusinessScreen, "Item P5 - Business name");
  CheckBusinessAddress();
}

// The amounts of the business income and expenses, their codes and the totals.
void CheckIncomeAndExpenses() {
  // Selects the test that leads to message 5107: Over uses OverLimit, Signed uses
  // OutsideSignedRange for amounts that may be negative, and Length allows a code one character.
  enum TLimit { Over, Signed, Length };
  // One row per field, used both for the limit test and by itemOf as the source of the item text
  // in later messages.
  struct TAmountRow {
    int field;
    TLimit limit;
    const char* item;
  };
  const TAmountRow amounts[] = {
      {285, Over, "P8 - PP - Gross payments where ABN not quoted"},
      {286, Over, "P8 - NPP - Gross payments where ABN not quoted"},
      {288, Over, "P8 - PP - Gross payments voluntary agreement"},
      {289, Over, "P8 - Non PP - Gross payments voluntary agreement"},
      {593, Over, "P8 - PP - Gross payments labour hire or other specified payments"},
      {594, Over, "P8 - Non PP - Gross payments labour hire or other specified payments"},
      {291, Over, "P8 - Assessable PP government industry payments"},
      {293, Over, "P8 - Assessable Non-PP government industry payments"},
      {292, Length, "P8 - Assessable PP government industry payments action code"},
      {294, Length, "P8 - Assessable Non-PP government industry payments action code"},
      {296, Signed, "P8 - Other PP business income"},
      {297, Signed, "P8 - Other Non-PP business income"},
      {304, Over, "P8 - Opening stock"},
      {307, Over, "P8 - Purchases and other costs"},
      {310, Over, "P8 - Closing stock"},
      {311, Length, "P8 - Closing stock action code"},
      {317, Over, "P8 - Contractor, sub-contractor & commission expenses"},
      {320, Over, "P8 - Superannuation expenses"},
      {323, Over, "P8 - Bad debts"},
      {326, Over, "P8 - Lease expenses"},
      {329, Over, "P8 - Rent expenses"},
      {332, Over, "P8 - Interest expenses within Kelvandia"},
      {335, Over, "P8 - Interest expenses overseas"},
      {338, Over, "P8 - Depreciation expenses"},
      {341, Over, "P8 - Motor vehicle expenses"},
      {342, Length, "P8 - Motor vehicle expenses action code"},
      {345, Over, "P8 - Repairs and maintenance"},
      {348, Over, "P8 - All other expenses"},
      {349, Signed, "P8 - Total PP business expenses"},
      {350, Signed, "P8 - Total Non-PP business expenses"},
      {357, Over, "P8 - Deduction for environmental protection expenses"},
      {1232, Over, "P8 - Section 40-880 deduction"},
      {1235, Over, "P8 - Business deduction for project pool"},
      {360, Over, "P8 - Landcare operations and business deduction for decline in value of water facility"},
      {363, Signed, "P8 - Income reconciliation adjustments"},
      {376, Signed, "P8 - Expense reconciliation adjustments"},
      {1236, Signed, "P8 - Net PP income or loss from business this year"},
      {1237, Signed, "P8 - Net Non PP income or loss from business this year"},
      {1239, Over, "P8 - PP Deferred non-commercial losses from prior year"},
      {1240, Over, "P8 - Non-PP Deferred non-commercial losses from prior year "},
  };
  // Searches the table for the field's text, so the wording is kept in one place. Field 354 has no
  // row and gets its text here; a field that is in neither place yields an empty text.
  auto itemOf = [&](int field) -> QString {
    if (field == 354) return QStringLiteral("P8 - Drought investment allowance");
    for (const TAmountRow& a : amounts)
      if (a.field == field) return QString::fromLatin1(a.item);
    return {};
  };
  for (const TAmountRow& a : amounts) {
    const bool fires = a.limit == Over     ? OverLimit(R, a.field)
                       : a.limit == Signed ? OutsideSignedRange(R, a.field)
                                           : LongerThan(R, a.field, 1);
    if (fires) Report(5107, BusinessScreen, a.item);
  }
  // The field lists of this loop and of the two amount loops below mirror the table: Length rows
  // are listed here, Over rows (and 354) under 5122, Signed rows under 5138. A new row needs its
  // field added to the matching list as well, or it only gets the 5107 test.
  for (int f : {292, 294, 311, 342})
    if (BadTextChars(R, f)) Report(5109, BusinessScreen, itemOf(f));
  for (int f : {285, 286, 288, 289, 593, 594, 291, 293, 304, 307,  310,  317, 320,  323, 326,
                329, 332, 335, 338, 341, 345, 348, 354, 357, 1232, 1235, 360, 1239, 1240})
    if (NotDollars(R, f)) Report(5122, BusinessScreen, itemOf(f));
  if (R.Filled(292) && R.FirstChar(292) != 'D') Report(5135, BusinessScreen, itemOf(292), 15338);
  if (R.Filled(294) && R.FirstChar(294) != 'D')
    Report(5135, BusinessScreen, "P8 - Assessable NPP government industry payments action code", 15338);
  // FirstCharIn looks at the first character alone. Extra characters are caught by the Length rows
  // of the table, so both tests are needed to hold the code to a single permitted letter.
  if (R.Filled(311) && !FirstCharIn(R, 311, "CMR")) Report(5135, BusinessScreen, itemOf(311), 15340);
  if (R.Filled(342) && !FirstCharIn(R, 342, "BNOST")) Report(5135, BusinessScreen, itemOf(342), 15342);
  if (R.Filled(2009) && !FirstCharIn(R, 2009, "MS"))
    Report(5135, BusinessScreen, "P8 - Depreciation expenses action code", 15342);
  for (int f : {296, 297, 349, 350, 363, 376, 1236, 1237})
    if (NotWholeDollars(R, f))
      Report(5138, BusinessScreen,
             f == 1237 ? QStringLiteral("P8 - Net NPP income or loss from business this year") : itemOf(f));

  // The business result in ten-thousandths of a dollar against the net income of the two parts.
  TAmount income = 0, expenses = 0;
  for (int f : IncomeFields) income += ToAmount(R.Val0(f));
  for (int f : ExpenseFields) expenses += ToAmount(R.Val0(f));
  // Opening stock plus purchases less closing stock. With 200, 300 and 100 this gives 400, which
  // is taken off the income and later added to the expenses for the comparison with the totals.
  const TAmount stock = ToAmount(R.Val0(304)) + ToAmount(R.Val0(307)) - ToAmount(R.Val0(310));
  // With income of 1000, stock of 400 and expenses of 250 the result is 350. Deductions of 50 from
  // the five fields below bring it to 300, and a reconciliation of 20 in 363 brings it to 320,
  // which is what 1236 and 1237 must add up to.
  TAmount result = income - stock - expenses;
  for (int f : {357, 1232, 1235, 2614, 360}) result -= ToAmount(R.Val0(f));
  result += ToAmount(R.Val0(363)) + ToAmount(R.Val0(376));
  const double netIncome = R.Val0(1236) + R.Val0(1237);
  // Compares whole dollars: 320.50 becomes 321 and 320.49 becomes 320. Since trunc cuts towards
  // zero, a loss of 320 becomes -319, so both sides have to be rounded by the same formula or
  // equal losses would no longer match.
  if (std::trunc(static_cast<double>(result) / AMOUNT_UNIT + 0.5) != std::trunc(netIncome + 0.5))
    Report(5255, BusinessScreen);

  if (R.Val0(314) > 0 && R.Val(351) < R.Val0(367)) Report(5287, BusinessScreen);
  // Motor vehicle expenses and closing stock are tested both ways, code without amount and amount
  // without code. For the government payments 291 and 293 only a code without a positive amount is
  // reported in this function.
  if (R.Filled(342) && R.NotPositive(341)) Report(5397, BusinessScreen);
  if (R.Positive(341) && R.Empty(342)) Report(5398, BusinessScreen);
  if (R.Filled(311) && R.NotPositive(310)) Report(5399, BusinessScreen);
  if (R.Positive(310) && R.Empty(311)) Report(5400, BusinessScreen);
  if (R.Filled(292) && R.NotPositive(291)) Report(5430, BusinessScreen);
  if (R.Filled(294) && R.NotPositive(293)) Report(5431, BusinessScreen);
  // No rounding is applied, so any difference counts. In the example of stock 400 and expenses
  // 250, the totals 349 and 350 must come to exactly 650.
  if (stock + expenses != ToAmount(R.Val0(349)) + ToAmount(R.Val0(350))) Report(5534, BusinessScreen);

  if (R.SumVal0({285, 286, 2038, 2039, 288, 289, 593, 594}) > 0 && PSIPaymentSummaryRows().isEmpty())
    Report(6127, BusinessScreen);
  const double simplified = R.SumVal0({1342, 1343, 1344});
  // Message 6800 has two tests. With 120 in the three pool deductions, 338 at 100 and 372 at 50,
  // the sum of 150 passes here but 338 alone fails the next test. With 200 in the pools both tests
  // report.
  if (R.Val0(372) + R.Val0(338) < simplified) Report(6800, BusinessScreen, "V1899A");
  if (R.Val0(338) < simplified) Report(6800, BusinessScreen);
  ReportEdit("V1897", BusinessScreen, 333373);
  ReportEdit("V1898", BusinessScreen, 333374);
}

// ---- business-loss activities ----------------------------------------------------------------

struct TActivity {
  // Holds field numbers, not values, so that one loop body can serve all three activities. The
  // rows below are filled by position, which ties them to this member order.
  int description, code, lossType, deferred, industry, netLoss, rulingType, rulingYear, rulingNumber;
};
// Activity n is row n - 1. The loops below count from 1 to 3 because n also appears in the item
// texts and sets the message number.
constexpr TActivity Activities[] = {{227, 228, 229, 230, 231, 1339, 2085, 2088, 2091},
                                    {233, 234, 235, 236, 237, 1340, 2086, 2089, 2092},
                                    {239, 240, 241, 242, 243, 1341, 2087, 2090, 2093}};

QString ActivityItem(const char* format, int n) { return QString::fromLatin1(format).arg(n); }

// A true result from RunEdit means that the edit applies, and it is then recorded through
// AddEditError. The B edits carry 412 as their last argument and the others 297.
void CheckLossActivityEdit(const QString& editId) {
  if (!GlobalELSEditor().RunEdit(editId)) return;
  const bool codeB =
      editId == QStringLiteral("V1983B") || editId == QStringLiteral("V1984B") || editId == QStringLiteral("V1985B");
  AddEditError(editId, LossScreen, codeB ? 412 : 297);
}

// Accepts exactly AN or PR, or nothing. The text is compared as read, without trimming or change
// of case.
void CheckRulingTypeCode(int field, int activity) {
  const QString text = R.Text(field);
  if (!text.isEmpty() && text != QStringLiteral("AN") && text != QStringLiteral("PR"))
    Report(5135, LossScreen, ActivityItem("P9 - Activity %1 - Ruling type code", activity), 15123);
}

// An empty year passes. Otherwise the text must be an integer from 1998 to 2010, both ends
// included; ok catches text that toInt cannot convert.
void CheckRulingYear(int field, int activity) {
  const QString text = R.Text(field);
  if (text.isEmpty()) return;
  bool ok = false;
  const int year = text.trimmed().toInt(&ok);
  if (IsNotInteger(text) || !ok || year < 1998 || year > 2010)
    Report(5135, LossScreen, ActivityItem("P9 - Activity %1 - Ruling year", activity), 15123);
}

// Makes a separate pass over the three activities for nearly every message, so that activity 1 to
// 3 are reported together under one number. Merging the loops would change the order of the
// reports.
void CheckLossActivities() {
  // The letter is the outer loop, giving V1983A, V1984A, V1985A and then V1983B. There is no D in
  // the list.
  for (const char* letter : {"A", "B", "C", "E", "F"})
    for (const char* edit : {"V1983", "V1984", "V1985"}) CheckLossActivityEdit(QLatin1String(edit) + letter);

  auto partnershipItem = [](int n) {
    return ActivityItem("P9 - Business loss activity %1 - Partnership or sole trader ", n);
  };
  auto typeItem = [](int n) { return ActivityItem("P9 - Business loss activity %1 - Type of Loss", n); };
  auto deferredItem = [](int n) {
    return ActivityItem("P9 - Activity %1 - Deferred non-commercial loss from prior year", n);
  };
  auto netLossItem = [](int n) { return ActivityItem("P9 - Business loss activity %1 - Net loss amount", n); };
  for (int n = 1; n <= 3; ++n) {
    const TActivity& a = Activities[n - 1];
    if (LongerThan(R, a.code, 1)) Report(5107, LossScreen, partnershipItem(n));
    if (LongerThan(R, a.lossType, 1)) Report(5107, LossScreen, typeItem(n));
    if (OverLimit(R, a.deferred)) Report(5107, LossScreen, deferredItem(n));
    if (OverLimit(R, a.netLoss)) Report(5107, LossScreen, netLossItem(n));
  }
  for (int n = 1; n <= 3; ++n) {
    const TActivity& a = Activities[n - 1];
    if (BadTextChars(R, a.description))
      Report(5109, LossScreen, ActivityItem("P9 - Business loss activity %1 - Description of activity", n));
    if (BadTextChars(R, a.code)) Report(5109, LossScreen, partnershipItem(n));
  }
  for (int n = 1; n <= 3; ++n)
    if (HasInvalidRestrictedNameChars(R.Text(Activities[n - 1].rulingNumber)))
      Report(5115, LossScreen, ActivityItem("P9 - Business loss activity %1 - Number", n));
  for (int n = 1; n <= 3; ++n) {
    const TActivity& a = Activities[n - 1];
    if (NotDollars(R, a.deferred)) Report(5122, LossScreen, deferredItem(n));
    if (NotDollars(R, a.netLoss)) Report(5122, LossScreen, netLossItem(n));
  }
  for (int n = 1; n <= 3; ++n) {
    const TActivity& a = Activities[n - 1];
    if (R.Filled(a.code) && !FirstCharIn(R, a.code, "PS"))
      Report(5135, LossScreen, ActivityItem("P9 - Activity %1 - Partnership/Soletrader Code", n), 15122);
    // Any digit is accepted as the loss type here. The values 6, 7 and 9 bring in further rules
    // below.
    if (R.Filled(a.lossType) && !R.FirstChar(a.lossType).isDigit())
      Report(5135, LossScreen, ActivityItem("P9 - Activity %1 - Type of Loss", n), 15123);
  }
  for (int n = 1; n <= 3; ++n) CheckRulingTypeCode(Activities[n - 1].rulingType, n);
  for (int n = 1; n <= 3; ++n) CheckRulingYear(Activities[n - 1].rulingYear, n);
  for (int n = 1; n <= 3; ++n)
    if (NotAnInteger(R, Activities[n - 1].lossType)) Report(5143, LossScreen, typeItem(n));
  for (int n = 1; n <= 3; ++n)
    if (!TCustomELSEdit::IsValidIndustryCodeField(Activities[n - 1].industry))
      Report(5224, LossScreen, ActivityItem("Item P9 - Business loss activity %1 - Industry code", n));
  for (int n = 1; n <= 3; ++n) {
    const TActivity& a = Activities[n - 1];
    // Five details belong together, and one to four of them filled is reported. The activity
    // number selects the message, 6139 to 6141; a fourth activity would run into 6142, which is
    // used for another rule just below.
    const int filled =
        R.Filled(a.description) + R.Filled(a.industry) + R.Filled(a.code) + R.Filled(a.lossType) + R.Filled(a.netLoss);
    if (filled > 0 && filled < 5) Report(6139 + n - 1, LossScreen);
  }
  if ((R.Negative(163) || R.Negative(164) || R.Negative(387)) && R.Empty(227)) Report(6142, LossScreen);
  // Activities have to be filled in order: the second needs the first and the third needs the
  // second. The else keeps 6352 to one report even when both gaps exist.
  if (R.Filled(233) && R.Empty(227))
    Report(6352, LossScreen);
  else if (R.Filled(239) && R.Empty(233))
    Report(6352, LossScreen);
  if ((R.Negative(146) || R.Negative(151)) && R.Empty(227)) Report(6355, LossScreen);
  for (int n = 1; n <= 3; ++n) {
    const TActivity& a = Activities[n - 1];
    // Unlike the five-part test above, this one leaves out the industry code. If only that code is
    // missing, activity 1 gets 6139 but not 6411; if only the description is filled, it gets both.
    const bool anyFilled = R.AnyFilled({a.description, a.code, a.lossType, a.netLoss});
    const bool anyEmpty = R.Empty(a.description) || R.Empty(a.code) || R.Empty(a.lossType) || R.Empty(a.netLoss);
    if (anyFilled && anyEmpty) Report(6411 + n - 1, LossScreen);
  }
  // The first entry spells out std::pair, and this gives the list its element type. With bare
  // braces throughout, the type could not be deduced.
  for (auto [edit, help] : {std::pair{"V1640A", 99164001},
                            {"V1640B", 99164002},
                            {"V1640C", 99164003},
                            {"V1640D", 355},
                            {"V1640E", 356},
                            {"V1640F", 364}})
    ReportEdit(edit, LossScreen, help);
  for (int n = 1; n <= 3; ++n) {
    const TActivity& a = Activities[n - 1];
    const QChar type = R.FirstChar(a.lossType);
    // Applies to loss types 6 and 7 only. With 35000 in 96, a net loss of 8000 and 1000 in 174 the
    // sum is 42000 and is reported; exactly 40000 passes.
    if ((type == '6' || type == '7') && R.Val0(96) + R.Val0(a.netLoss) - R.Val0(174) > 40000)
      Report(6508 + n - 1, LossScreen);
  }
  for (int n = 1; n <= 3; ++n) {
    const TActivity& a = Activities[n - 1];
    // Concerns sole trader codes (S) with loss type 9, whose net loss may not exceed 2614.
    // Messages 6869 to 6871 follow the activity number, and 6872 is already taken by the edit
    // below.
    if (R.FirstChar(a.code) == 'S' && R.FirstChar(a.lossType) == '9' && R.Val(2614) < R.Val(a.netLoss))
      Report(6869 + n - 1, LossScreen);
  }
  if (GlobalELSEditor().RunEdit(QStringLiteral("V2367"))) Report(6872, LossScreen);
  // Goes up with each edit whether or not it fired, so V2372A always belongs to 6877 and V2372D to
  // 6880.
  int message = 6877;
  for (const char* edit : {"V2372A", "V2372B", "V2372C", "V2372D"}) {
    if (GlobalELSEditor().RunEdit(QLatin1String(edit))) Report(message, LossScreen);
    ++message;
  }
}

// Covers items P10 to P18 and the hours. For the pool deductions all limits are tested before
// whole dollars; for the later amounts both tests run item by item.
void CheckDepreciationAndOtherItems() {
  const TItem simplified[] = {
      {1342, "P10 - STS depreciating assets - Deduction for low cost assets (less than $1000)"},
      {1343, "P10 - STS depreciating assets - Deduction for general pool assets (less than 25 years)"},
      {1344, "P10 - STS depreciating assets - Deduction for long life pool assets (25 years or more)"}};
  for (auto [f, item] : simplified)
    if (OverLimit(R, f)) Report(5107, BusinessScreen, item);
  for (auto [f, item] : simplified)
    if (NotDollars(R, f)) Report(5122, BusinessScreen, item);

  for (auto [f, item] : {TItem{365, "P11 - Trade debtors"}, TItem{366, "P12 - Trade creditors"}}) {
    if (OverLimit(R, f)) Report(5107, BusinessScreen, item);
    if (NotDollars(R, f)) Report(5122, BusinessScreen, item);
  }
  if (OverLimit(R, 367)) Report(5107, BusinessScreen, "P13 - Total salary and wage expenses");
  if (LongerThan(R, 368, 1)) Report(5107, BusinessScreen, "P13 - Total salary and wage expenses code");
  if (BadTextChars(R, 368)) Report(5109, BusinessScreen, "P13 - Total salary and wage expenses code");
  if (NotDollars(R, 367)) Report(5122, BusinessScreen, "P13 - Total salary and wage expenses");
  if (R.Filled(368) && !FirstCharIn(R, 368, "ABCO")) Report(5135, BusinessScreen, "P13 - Code", 15345);
  // Amount and code depend on each other: a positive 367 needs a code, and a code needs a positive
  // 367.
  if (R.Positive(367) && R.Empty(368)) Report(5395, BusinessScreen);
  if (R.Filled(368) && R.NotPositive(367)) Report(5396, BusinessScreen);
  // Reported on screen 2301, unlike the other rules of this function.
  if (R.Filled(2700) && R.Empty(2708)) Report(6893, 2301);

  const std::tuple<int, const char*, const char*> assets[] = {
      {369, "P14 - Payments to associated persons", "P14 - Payments to associated persons"},
      {1345, "P15 - Intangible depreciating assets first deducted",
       "P15 - Intangible depreciating assets first deducted"},
      {370, "P16 - Other depreciating assets first deducted", "P16 - Other depreciating assets first deducted"},
      {1346, "P17 - Termination value of intangible depreciating assets",
       "P17 - Termination value of intangible depreciating assets "},
      {371, "P18 - Termination value of other depreciating assets",
       "P18 - Termination value of other depreciating assets"}};
  for (auto [f, item, dollarsItem] : assets) {
    if (OverLimit(R, f)) Report(5107, BusinessScreen, item);
    if (NotDollars(R, f)) Report(5122, BusinessScreen, dollarsItem);
  }
  const char* hours = "Business - Hours taken to prepare and complete this form";
  if (R.Rounded(377) > 999) Report(5107, BusinessScreen, hours);
  // The range is 1 to 999 and an empty field passes. A value of 1000 gives this message as well as
  // 5107 above.
  if (R.Filled(377) && (R.Rounded(377) < 1 || R.Rounded(377) > 999))
    Report(5135, BusinessScreen, "Business - Hours Taken", 15416);
  if (NotAnInteger(R, 377)) Report(5143, BusinessScreen, hours);
}

void CheckFamilyBenefitConsent() {
  constexpr int ConsentScreen = 229;
  // Each row holds the field, its greatest permitted length and the item text. All lengths are
  // tested before the characters.
  const std::tuple<int, int, const char*> names[] = {{249, 10, "FTB consent - Spouse's Customer Reference Number"},
                                                     {252, 30, "FTB consent - Spouse's family name"},
                                                     {253, 15, "FTB consent - Spouse's first name"},
                                                     {254, 30, "FTB consent - Spouse's other names"}};
  for (auto [f, length, item] : names)
    if (LongerThan(R, f, length)) Report(5107, ConsentScreen, item);
  for (auto [f, length, item] : names)
    if (HasInvalidRestrictedNameChars(R.Text(f))) Report(5115, ConsentScreen, item);
}

}  // namespace

// The edit engine is fetched first because CheckMainBusiness and CheckLossActivities both test
// industry codes against its list. The returned engine is not needed here, only the effect of
// obtaining it.
void CheckBusinessAndPSI() {
  GlobalELSEditor();  // the industry code list comes with the edit engine
  CheckSTSAndPSI();
  CheckMainBusiness();
  CheckIncomeAndExpenses();
  CheckLossActivities();
  CheckDepreciationAndOtherItems();
  CheckFamilyBenefitConsent();
}
