// Rental property worksheets, the schedule of work-related expenses (items D1 to D5), schedule BJ
// of interest and dividend deductions, and the items still marked for review. Worksheets are read
// where they are stored.

#include "SectionCheckTools.h"
#include "SectionChecks.h"

#include "DecimalReader.h"
#include "FieldTests.h"
#include "QivoMath.h"
#include "ReviewManager.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "Worksheets.h"

#include <cmath>

namespace {

// Tests the rental, work-expense and schedule BJ entries of the return and turns each failed test
// into a message through Report, with the screen where the entry is corrected. The four functions
// at the end are the ways in; they pass stored worksheets or table rows to the helpers in the
// unnamed namespace. A failed test does not end the checking, so one entry can add several
// messages. Amounts are summed as TAmount while the entries are read, and the sum is then compared
// with the matching field of the return, read through R. The outstanding reviews need no tests
// here and are only split into screen and text.
const TFieldReader& R = ReturnFields();

// A list cell read as an amount: 0 when empty or not a number.
double CellAmount(const QString& text) {
  bool ok = false;
  const double v = ReadDecimal(TrimText(text), &ok);
  // Unreadable text therefore adds 0 to an item's total; reporting the text itself is left to the
  // HasNonDigit tests of the callers.
  return ok ? v : 0.0;
}

int64_t RoundHalfEven(double v) { return RoundToInt(v); }

// The first screens of the work-related deduction items D1 to D5: the schedule's entries of an
// item are corrected there.
constexpr int D1Screen = 3601, D2Screen = 3701, D3Screen = 3801, D4Screen = 3901, D5Screen = 4001;

// ---- rental properties -----------------------------------------------------------------------

constexpr int RentalKind = 4, RentalScreen = 2401;

// Fields 710 to 743 are tested one by one for length, presence and form; the fields from 1100 to
// 1130 serve only to work out the net rent again at the end.
void CheckRentalWorksheet(const TStoredWorksheet& w) {
  auto item = [&](const char* prefix, int field) { return QLatin1String(prefix) + w.Text(field); };
  auto add = [](int msg, const QString& text = QString(), int alt = 0) { Report(msg, RentalScreen, text, alt); };
  // Each entry holds a field, its greatest length and the label that precedes the field's text in
  // the message.
  const std::tuple<int, int, const char*> lengths[] = {{710, 38, "Rental w/s - address 1 - "},
                                                       {711, 38, "Rental w/s - address 2 - "},
                                                       {712, 27, "Rental w/s - address suburb - "},
                                                       {713, 3, "Rental w/s - address state - "},
                                                       {714, 4, "Rental w/s - address postcode - "}};
  for (auto [f, length, prefix] : lengths)
    if (LongerThan(w, f, length)) add(5107, item(prefix, f));
  // The limit applies to the rounded number of weeks; whether the entry is a whole number is a
  // separate test further down (5143).
  if (w.Rounded(716) > 99) add(5107, item("Rental w/s - weeks rented  - ", 716));
  std::vector<int> amounts;
  for (int f = 717; f <= 738; ++f) amounts.push_back(f);
  // Field 740, the net rent, stays out of this list because it can fall below zero. It has its own
  // signed range test and its own whole-dollar test (5138).
  amounts.push_back(743);
  for (int f : amounts)
    if (w.Val(f) > 99999999) add(5107, item("Rental w/s - ", f));
  if (OutsideSignedRange(w, 740)) add(5107, item("Rental w/s - ", 740));

  // The number after the label is the alternative passed on to Report. The second address line
  // (711) is not required, so it has no test here.
  if (w.Empty(710)) add(5116, "Rental w/s - address 1", 15352);
  if (w.Empty(712)) add(5116, "Rental w/s - suburb", 15352);
  if (w.Empty(713)) add(5116, "Rental w/s - state", 15352);
  if (w.Empty(714)) add(5116, "Rental w/s - postcode", 15352);
  if (InvalidDate(w.Str(715))) add(5116, "Rental w/s - date first rented", 15353);
  if (w.Empty(716)) add(5116, "Rental w/s - no. of weeks rented", 15354);
  if (w.Empty(717)) add(5116, "Rental w/s - Rental income", 15398);
  if (w.Empty(740)) add(5116, "Rental w/s - Net rent");
  for (int f : amounts)
    if (NotDollars(w, f)) add(5122, item("Rental w/s - ", f));
  if (!IsStateCode(w.Text(713))) add(5135, "Rental Address State", 15247);
  if (!IsValidPostcode(w.Text(714))) add(5135, "Rental Address Postcode", 15248);
  if (NotWholeDollars(w, 740)) add(5138, item("Rental w/s - ", 740));
  if (NotAnInteger(w, 714)) add(5143, "Rental Address Postcode");
  if (NotAnInteger(w, 716)) add(5143, "No. of weeks rented");
  for (auto [f, prefix] : {std::pair{710, "Rental w/s - Address 1 - "}, std::pair{711, "Rental w/s - Address 2 - "},
                           std::pair{712, "Rental w/s - Suburb - "}, std::pair{713, "Rental w/s - State - "}})
    if (HasInvalidAddressTextChars(w.Str(f))) add(5188, item(prefix, f), 15397);
  // The net rent is worked out again from the detail fields. With 1100 = 10000, 1125 = 500, 1130 =
  // 200 and expenses of 4000 in 1105 to 1122, field 740 must hold 6300. Each value becomes a
  // TAmount before it is added, so the comparison below is made between amounts in the same unit.
  TAmount net = ToAmount(w.Val0(1100)) + ToAmount(w.Val0(1125)) - ToAmount(w.Val0(1130));
  for (int f = 1105; f <= 1122; ++f) net -= ToAmount(w.Val0(f));
  if (ToAmount(w.Val0(740)) != net) add(5304);
  if (TextHasDigit(w.Str(712))) add(5347, "Rental worksheet");
  if (TextHasStateName(w.Str(712))) add(5348, "Rental worksheet");
}

// ---- work-related expenses -------------------------------------------------------------------

const QString StandardEvidence = QStringLiteral("ACDGILORSTU");
// The standard codes without S: an S on a car claim of code B, O or T adds 5368 although it passes
// the standard test.
const QString MethodEvidence = QStringLiteral("ACDGILORTU");
// A subset of the standard codes. Evidence such as "CL" passes the standard test but holds none of
// these, so the categories that need one of them still add a message.
const QString EvidenceInformation = QStringLiteral("ADGIOS");

// A memo of an item: a text without a single character of the lodgment set counts as empty.
bool MemoEmpty(int field) { return R.Empty(field) || HasNoLodgmentChar(GetFieldLstText(field)); }

void CheckMemo(int field, int screen, const char* item) {
  // A memo that counts as empty is not tested for characters; the item checks report it as missing
  // when an amount is claimed.
  if (MemoEmpty(field)) return;
  // Each line with an invalid character adds its own message.
  for (const QString& line : *GetFieldLst(field))
    if (HasInvalidChars(line)) Report(5109, screen, QStringLiteral("%1 - WRE - Memo").arg(QLatin1String(item)));
}

bool HasEvidenceInformationCode(const QString& evidence) {
  for (QChar c : evidence)
    if (EvidenceInformation.contains(c)) return true;
  // Empty evidence ends here too, so it fails the callers' tests in the same way as evidence
  // without a suitable code.
  return false;
}

// Each evidence character outside the standard codes, and each character that equals another
// character of the evidence (once for each of the two), adds the message.
void CheckStandardEvidence(const QString& evidence, int msg, int screen) {
  for (QChar c : evidence)
    if (!StandardEvidence.contains(c)) Report(msg, screen);
  // Both orders of a pair are visited: "AA" adds two messages and "AAA" adds six.
  for (qsizetype i = 0; i < evidence.size(); ++i)
    for (qsizetype j = 0; j < evidence.size(); ++j)
      if (i != j && evidence.at(i) == evidence.at(j)) Report(msg, screen);
}

// Each "O" or "T" of the evidence adds the message when the other evidence is empty.
void CheckOtherEvidenceNarrative(const QString& evidence, const QString& otherEvidence, int msg, int screen) {
  // Any text at all is enough for every O and T of the evidence. The table rows arrive trimmed, so
  // a text of blanks counts as empty.
  if (!otherEvidence.isEmpty()) return;
  for (QChar c : evidence)
    if (c == 'O' || c == 'T') Report(msg, screen);
}

// Goes through the car worksheets of item D1, tests each one, and compares the sum of their
// amounts (field 740) with field 81 of the return.
void CheckCarWorksheets() {
  constexpr int D1 = D1Screen, CarKind = 7;
  TAmount total = 0;
  const int count = GetWorksheetCount(CarKind);
  for (int n = 1; n <= count; ++n) {
    TStoredWorksheet w(CarKind, n);
    // This must come before the tests and the total, because all of them read `w`. A worksheet
    // that still has its default name is blanked as a whole here, whereas the rental and BJ checks
    // call BlankDefaultName.
    if (w.Text(710).startsWith(QStringLiteral("Worksheet No"))) w.BlankAll();
    auto item = [&](const char* tag, int field) {
      return QStringLiteral("D1 - WRE - %1 - ").arg(QLatin1String(tag)) + w.Text(field);
    };
    // The table gives the greatest lengths and also the tags that the later messages look up
    // through tagOf.
    const std::tuple<int, int, const char*> lengths[] = {
        {710, 20, "CEZ"}, {742, 1, "DAI"}, {741, 1, "CFB"}, {717, 3, "DTG"},   {720, 3, "CNS"},
        {721, 4, "CNT"},  {711, 6, "CNU"}, {733, 4, "CFC"}, {734, 240, "CVN"}, {740, 5, "CFA"}};
    auto tagOf = [&](int field) {
      for (auto [f, length, tag] : lengths)
        if (f == field) return tag;
      // Not reached by the calls below, since each field they pass is in the table. A field added
      // to one of those lists needs an entry in the table, or its message loses the tag.
      return "";
    };
    for (auto [f, length, tag] : lengths)
      if (LongerThan(w, f, length)) Report(5107, D1, item(tag, f));
    for (int f : {710, 742, 741, 733, 734})
      if (HasInvalidChars(w.Str(f))) Report(5109, D1, item(tagOf(f), f));
    for (int f : {711, 740})
      if (NotDollars(w, f)) Report(5122, D1, item(tagOf(f), f));
    if (!FirstCharIn(w, 742, "ABC")) Report(5135, D1, "D1 - Engine Capacity - " + w.Text(742), 15128);
    if (!FirstCharIn(w, 741, "BOST")) Report(5135, D1, "D1 - Claim Code - " + w.Text(741), 15129);
    for (int f : {717, 720, 721})
      if (FieldHasNonDigits(9999, w.Text(f))) Report(5143, D1, item(tagOf(f), f));
    total += ToAmount(w.Val0(740));
    // Details are demanded only when the return claims an amount at D1. The two branches exclude
    // each other, so a worksheet adds 5320 at most once.
    if (R.Positive(81)) {
      if (MemoEmpty(1010) || w.Empty(710))
        Report(5320, D1);
      else if (w.Empty(740) || w.Empty(741))
        Report(5320, D1);
    }
    // The tests below compare the whole claim code, not just its first character as the 5135 tests
    // do, so a code with a further letter starts none of them.
    const QString claim = w.Str(741), engine = w.Str(742);
    if (claim == QStringLiteral("S") && w.Val(721) > 5000) Report(5337, D1);
    // The claim must equal kilometres times rate, rounded to whole dollars. For engine class B and
    // 4321 kilometres, 4321 * 0.74 = 3197.54, so field 740 must hold 3198 or 5339 is added. An
    // engine code other than A, B or C matches no rate and adds nothing here.
    if (claim == QStringLiteral("S")) {
      // The set rate per kilometre of each engine class.
      for (auto [engineClass, rate, msg] : {std::tuple{"A", 0.63, 5338}, {"B", 0.74, 5339}, {"C", 0.75, 5340}})
        if (engine == QLatin1String(engineClass) &&
            ToAmount(w.Val0(740)) != ToAmount(static_cast<double>(RoundHalfEven(w.Val0(721) * rate))))
          Report(msg, D1);
    }
    // Fields 717 and 720 belong together: filling one without the other adds a message, with a
    // different number for each direction.
    if (w.Filled(717) && w.Empty(720)) Report(5342, D1);
    if (w.Filled(720) && w.Empty(717)) Report(5343, D1);
    if (w.Val(711) > 57009) Report(5345, D1);
    // For claim code T this is an upper limit, not an exact amount: with 20000 in field 711 the
    // limit is 2400, so a claim of 2401 adds 5346 and a smaller one does not.
    if (claim == QStringLiteral("T") && w.Val(740) > RoundHalfEven(w.Val0(711) * 0.12)) Report(5346, D1);
    const QString evidence = w.Str(733);
    // These claim codes need evidence, and from the narrower set. Missing evidence adds one
    // message, otherwise each character outside the set adds one.
    if (claim == QStringLiteral("B") || claim == QStringLiteral("O") || claim == QStringLiteral("T")) {
      if (w.Empty(733))
        Report(5368, D1);
      else
        for (QChar c : evidence)
          if (!MethodEvidence.contains(c)) Report(5368, D1);
    }
    // This applies whatever the claim code, so an X under code B adds both 5368 and 5369. Repeated
    // characters are not tested here, unlike in the tables of D2 to D5.
    for (QChar c : evidence)
      if (!StandardEvidence.contains(c)) Report(5369, D1);
    if (w.Empty(734))
      for (QChar c : evidence)
        if (c == 'O' || c == 'T') Report(5391, D1);
    if (claim == QStringLiteral("B") && w.Empty(717)) Report(6134, D1);
  }
  // Without any car worksheet the total is 0, so an amount in field 81 alone adds this message.
  if (ToAmount(R.Val0(81)) != total) Report(5306, D1);
}

// One row of the travel, clothing, self-education or other work-expense tables.
struct TExpenseRow {
  // The amount is kept twice: the text for the digit test and the messages, the number in `amount`
  // for limits and totals.
  QString category, otherCategory, evidence, otherEvidence, amountText;
  double amount;
  // The blank stands in for an empty category, as at(0) needs at least one character. It is in
  // none of the category sets, so an empty category fails the membership tests of D4 and D5
  // without a test of its own.
  QChar Category() const { return category.isEmpty() ? QChar(' ') : category.at(0); }
};

// The length, text-character, whole-dollar tests of a row, with the item's label ("D2" ...).
void CheckExpenseRowTexts(const TExpenseRow& row, const QString& label, int screen) {
  const QString prefix = label + QStringLiteral(" - WRE - ");
  if (row.category.size() > 1) Report(5107, screen, prefix + "Category - " + row.category);
  if (row.otherCategory.size() > 40) Report(5107, screen, prefix + "Other Category - " + row.otherCategory);
  if (row.evidence.size() > 4) Report(5107, screen, prefix + "Evidence - " + row.evidence);
  if (row.otherEvidence.size() > 240) Report(5107, screen, prefix + "Other Evidence - " + row.otherEvidence);
  if (row.amount > 99999) Report(5107, screen, prefix + "Amount - " + row.amountText);
}

// Kept apart from the length tests because D5 shares only this part; it makes its own length tests
// to fit in the business percentage.
void CheckExpenseRowChars(const TExpenseRow& row, const QString& label, int screen) {
  const QString prefix = label + QStringLiteral(" - WRE - ");
  if (HasInvalidChars(row.category)) Report(5109, screen, prefix + "Category - " + row.category);
  if (HasInvalidChars(row.otherCategory)) Report(5109, screen, prefix + "Other Category - " + row.otherCategory);
  if (HasInvalidChars(row.evidence)) Report(5109, screen, prefix + "Evidence - " + row.evidence);
  if (HasInvalidChars(row.otherEvidence)) Report(5109, screen, prefix + "Other Evidence - " + row.otherEvidence);
}

// The rows of a table: `width` cells a row, the given columns of category, other category,
// evidence, other evidence and amount.
std::vector<TExpenseRow> ExpenseRows(int field, int width, std::array<int, 5> columns,
                                     std::vector<QStringList>* rawRows = nullptr) {
  std::vector<TExpenseRow> rows;
  const QStringList* list = GetFieldLst(field);
  // A field without a list gives no rows, which leaves the caller's total at 0.
  if (!list) return rows;
  // Only complete rows are read. With a width of 6 and 14 cells, rows start at 0 and 6, and the
  // last two cells are ignored.
  for (qsizetype r = 0; r + width <= list->size(); r += width) {
    auto cell = [&](int c) { return TrimText(list->at(r + c)); };
    rows.push_back({cell(columns[0]), cell(columns[1]), cell(columns[2]), cell(columns[3]), cell(columns[4]),
                    CellAmount(list->at(r + columns[4]))});
    // The raw rows keep the same index as `rows`, so a caller can fetch the columns that
    // TExpenseRow does not hold. Their cells are not trimmed.
    if (rawRows) rawRows->push_back(list->mid(r, width));
  }
  return rows;
}

// The travel (D2) and clothing (D3) tables.
struct TTableItem {
  const char* label;
  // `grid`, `claim` and `memo` are fields of the return. `details`, `narrative`, `standard` and
  // `differs` are the message numbers for missing details, missing other evidence, evidence codes
  // and a total that differs.
  int grid, claim, memo, screen, details, narrative, standard, differs;
  const char* categories;
  // The alternative passed to Report with the category message 5135.
  int alt;
};
constexpr TTableItem Travel{"D2", 449, 83, 1011, D2Screen, 5321, 5327, 5370, 5307, "ADLOPTV", 15130};
constexpr TTableItem Clothing{"D3", 450, 84, 1012, D3Screen, 5322, 5335, 5371, 5308, "CDLNOPS", 15131};

// Runs the tests that D2 and D3 share from the values in `it`, then branches on the table field
// for the rules of each item's own categories.
void CheckTravelOrClothing(const TTableItem& it) {
  const QString label = QLatin1String(it.label);
  TAmount total = 0;
  for (const TExpenseRow& row : ExpenseRows(it.grid, 6, {1, 2, 3, 4, 5})) {
    CheckExpenseRowTexts(row, label, it.screen);
    CheckExpenseRowChars(row, label, it.screen);
    // Amounts must be whole dollars written in digits: "12.50" adds this message, yet still counts
    // as 12.5 in the total.
    if (HasNonDigit(row.amountText)) Report(5122, it.screen, label + " - WRE - Amount - " + row.amountText);
    const QChar category = row.Category();
    // An empty category is passed over here; it is reported among the missing details below when
    // the item is claimed.
    if (!row.category.isEmpty() && !QLatin1String(it.categories).contains(category))
      Report(5135, it.screen, label + " - WRE - Category", it.alt);
    total += ToAmount(row.amount);
    // Needed only when the return claims an amount for the item. However many details are missing,
    // the row adds one message.
    if (R.Positive(it.claim) &&
        (MemoEmpty(it.memo) || row.category.isEmpty() || row.amount == 0 || row.evidence.isEmpty()))
      Report(it.details, it.screen, label + " - WRE");
    CheckOtherEvidenceNarrative(row.evidence, row.otherEvidence, it.narrative, it.screen);
    const QString infoItem = label + " - WRE - Category = " + row.category + "   Evidence = " + row.evidence;
    // Whatever is not the travel table takes the clothing rules in the other branch, so a third
    // TTableItem would need a branch of its own.
    if (it.grid == Travel.grid) {
      if (category == 'A' && !R.Positive(56)) Report(5360, it.screen);
      // Categories D and T depend on field 56 only when the evidence holds an A, whereas category
      // A depends on it whatever the evidence.
      if ((category == 'D' || category == 'T') && !R.Positive(56))
        for (QChar c : row.evidence)
          if (c == 'A') Report(5361, it.screen);
      CheckStandardEvidence(row.evidence, it.standard, it.screen);
      // Categories O and V need one of the EvidenceInformation codes; D, T and A below need only
      // some evidence.
      if ((category == 'O' || category == 'V') && !HasEvidenceInformationCode(row.evidence))
        Report(5374, it.screen, infoItem);
      if (QStringLiteral("DTA").contains(category) && row.evidence.isEmpty()) Report(5379, it.screen);
    } else {
      CheckStandardEvidence(row.evidence, it.standard, it.screen);
      if (category == 'L' && row.evidence.isEmpty()) Report(5384, it.screen);
      if (QStringLiteral("CDNOPS").contains(category) && !HasEvidenceInformationCode(row.evidence))
        Report(5387, it.screen, infoItem);
    }
  }
  if (ToAmount(R.Val0(it.claim)) != total) Report(it.differs, it.screen, it.grid == Clothing.grid ? "D3 - WRE" : "");
}

// Checks the self-education rows of D4. Here the claim is the sum of the rows less the reduction
// in field 1015, so the final comparison differs from that of the other items.
void CheckSelfEducation() {
  constexpr int D4 = D4Screen;
  TAmount total = 0;
  std::vector<QStringList> raw;
  // Of the 11 cells in a row, these five fill the TExpenseRow. Institution (1), course (2) and
  // cell 7 are taken from the raw row.
  const std::vector<TExpenseRow> rows = ExpenseRows(564, 11, {3, 4, 5, 6, 8}, &raw);
  for (size_t i = 0; i < rows.size(); ++i) {
    const TExpenseRow& row = rows[i];
    const QString institution = TrimText(raw[i][1]), course = TrimText(raw[i][2]);
    if (institution.size() > 20) Report(5107, D4, "D4 - WRE - Institution - " + institution);
    if (course.size() > 20) Report(5107, D4, "D4 - WRE - Course - " + course);
    CheckExpenseRowTexts(row, QStringLiteral("D4"), D4);
    if (HasInvalidChars(institution)) Report(5109, D4, "D4 - WRE - Institution - " + institution);
    if (HasInvalidChars(course)) Report(5109, D4, "D4 - WRE - Course - " + course);
    CheckExpenseRowChars(row, QStringLiteral("D4"), D4);
    if (HasNonDigit(row.amountText)) Report(5122, D4, "D4 - WRE - Amount - " + row.amountText);
    if (!QStringLiteral("BCFOT").contains(row.Category())) Report(5135, D4, "D4 - WRE - Category", 15132);
    total += ToAmount(row.amount);
    // An "E" in cell 7 frees the row from this message only. The 5364 test below still asks for
    // evidence for the listed categories, whatever is claimed in field 86.
    if (TrimText(raw[i][7]) != QStringLiteral("E") && R.Positive(86) && row.evidence.isEmpty())
      Report(5323, D4, "D4 - WRE");
    CheckOtherEvidenceNarrative(row.evidence, row.otherEvidence, 5362, D4);
    if (QStringLiteral("BCFOT").contains(row.Category()) && row.evidence.isEmpty()) Report(5364, D4);
    CheckStandardEvidence(row.evidence, 5372, D4);
  }
  const char* reduction = "D4 - WRE - s82A reduction amount";
  const char* net = "D4 - WRE - Net deduction claimed";
  if (R.Val(1015) > 999) Report(5107, D4, reduction);
  if (R.Val(86) > 99999) Report(5107, D4, net);
  if (NotDollars(R, 1015)) Report(5122, D4, reduction);
  if (NotDollars(R, 86)) Report(5122, D4, net);
  // With rows adding up to 1200 and a reduction of 250, field 86 must hold 950.
  if (ToAmount(R.Val0(86)) != total - ToAmount(R.Val0(1015))) Report(5388, D4, "D4 - WRE");
  // This limit is lower than the 999 of the length test: a reduction of 300 adds only this
  // message, while 1000 adds both.
  if (R.Val(1015) > 250) Report(5389, D4, reduction);
}

// Checks the rows of D5. They carry a business percentage that the other tables lack, and the sum
// of the amounts must equal field 88.
void CheckOtherWorkExpenses() {
  constexpr int D5 = D5Screen;
  const QString categories = QStringLiteral("ABCDEFGHIJMNOPSTU");
  TAmount total = 0;
  std::vector<QStringList> raw;
  const std::vector<TExpenseRow> rows = ExpenseRows(452, 9, {1, 2, 4, 5, 6}, &raw);
  for (size_t i = 0; i < rows.size(); ++i) {
    const TExpenseRow& row = rows[i];
    const QString percent = TrimText(raw[i][3]);
    if (row.category.size() > 1) Report(5107, D5, "D5 - WRE - Category - " + row.category);
    if (row.otherCategory.size() > 40) Report(5107, D5, "D5 - WRE - Other Category - " + row.otherCategory);
    if (CellAmount(percent) > 999) Report(5107, D5, "D5 - WRE - Business % - " + percent);
    if (row.evidence.size() > 4) Report(5107, D5, "D5 - WRE - Evidence - " + row.evidence);
    if (row.otherEvidence.size() > 240) Report(5107, D5, "D5 - WRE - Other Evidence - " + row.otherEvidence);
    if (row.amount > 99999) Report(5107, D5, "D5 - WRE - Amount - " + row.amountText);
    CheckExpenseRowChars(row, QStringLiteral("D5"), D5);
    if (HasNonDigit(row.amountText)) Report(5122, D5, "D5 - WRE - Amount - " + row.amountText);
    const QChar category = row.Category();
    if (!categories.contains(category)) Report(5135, D5, "D5 - WRE - Category", 15133);
    // Blanks are removed first, so they do not count as non-digits. An empty percentage is
    // accepted here and matters only for categories T and C below.
    const QString percentDigits = RemoveAllBlanks(percent);
    if (!percentDigits.isEmpty() && HasNonDigit(percentDigits)) Report(5143, D5);
    total += ToAmount(row.amount);
    // A row with an unlisted category is left to 5135, so it does not add the missing-details
    // message as well.
    if (R.Positive(88) && categories.contains(category) &&
        (MemoEmpty(1014) || row.amount == 0 || row.evidence.isEmpty()))
      Report(5324, D5, "D5 - WRE");
    CheckOtherEvidenceNarrative(row.evidence, row.otherEvidence, 5363, D5);
    if (category == 'M' && !R.Positive(56)) Report(5367, D5);
    CheckStandardEvidence(row.evidence, 5373, D5);
    // The accepted categories without F, M and U: rows of those three need none of the
    // EvidenceInformation codes.
    if (QStringLiteral("ABCDEGHIJNOPST").contains(category) && !HasEvidenceInformationCode(row.evidence))
      Report(5390, D5, "D5 - WRE - Category = " + row.category + "   Evidence = " + row.evidence);
    // An empty or unreadable percentage reads as 0, so it adds this message just as an entered 0
    // does.
    if ((category == 'T' || category == 'C') && CellAmount(percent) == 0) Report(6357, D5);
  }
  if (ToAmount(R.Val0(88)) != total) Report(5310, D5);
}

// ---- schedule BJ -----------------------------------------------------------------------------

constexpr int BJKind = 8, BJScreen = 4201;

// Checks one investment of schedule BJ: its fields one by one, then the forms of the payee names,
// and last how the name fields fit together.
void CheckInvestment(const TStoredWorksheet& w) {
  auto add = [](int msg, const QString& item = QString(), int alt = 0) { Report(msg, BJScreen, item, alt); };
  auto item = [&](const char* prefix, int field) { return QLatin1String(prefix) + w.Text(field); };
  const std::tuple<int, int, const char*> texts[] = {{710, 76, "Schedule BJ - Description - "},
                                                     {711, 76, "Schedule BJ - Name of product/investment - "},
                                                     {712, 38, "Schedule BJ - Non-individual name 1  - "},
                                                     {713, 38, "Schedule BJ - Non-individual name 2 - "},
                                                     {714, 30, "Schedule BJ - Family name - "},
                                                     {715, 15, "Schedule BJ - First name - "},
                                                     {716, 30, "Schedule BJ - Other given names - "},
                                                     {717, 2, "Schedule BJ - Investment code - "},
                                                     {718, 1, "Schedule BJ - Payment in advance - "}};
  auto prefixOf = [&](int field) {
    for (auto [f, length, prefix] : texts)
      if (f == field) return prefix;
    return "";
  };
  for (auto [f, length, prefix] : texts)
    if (LongerThan(w, f, length)) add(5107, item(prefix, f));
  if (w.Val(719) > 99999999) add(5107, item("Schedule BJ - Amount - ", 719));
  for (int f : {710, 711, 712, 713, 717})
    if (HasInvalidChars(w.Str(f))) add(5109, item(prefixOf(f), f));
  // The personal name fields are tested against the restricted name set, not the general one used
  // for the fields above.
  for (int f : {714, 715, 716})
    if (HasInvalidRestrictedNameChars(w.Text(f))) add(5115, item(prefixOf(f), f));
  if (w.Empty(710)) add(5116, "Schedule BJ - Description");
  if (w.Empty(711)) add(5116, "Schedule BJ - Name of product/investment");
  if (w.Empty(717)) add(5116, "Schedule BJ - Investment code");
  if (w.Empty(718)) add(5116, "Schedule BJ - Payment in advance");
  if (w.NotPositive(719)) add(5116, "Schedule BJ - Value must be greater than zero");
  if (NotDollars(w, 719)) add(5122, item("Schedule BJ - Amount - ", 719));
  static const QStringList codes{"BL", "BO", "CN", "CP", "IR", "MA", "MF", "MI", "MS",
                                 "MO", "RP", "SL", "SC", "SM", "SO", "SS", "WA", "OT"};
  // The code must match an entry exactly, including upper case. A blank code is not in the list,
  // so it adds this message besides 5116.
  if (!codes.contains(w.Str(717))) add(5135, "Schedule BJ - Investment Type - " + w.Str(717), 15120);
  // The blank in the set keeps an empty field from being reported twice, as 5116 already covers
  // it.
  if (!QStringLiteral(" NY").contains(w.FirstChar(718))) add(5142, "Schedule BJ - Payment in advance");

  for (int f : {714, 715, 716})
    if (HasRepresentativeForm(w.Text(f))) add(5263);
  for (auto [f, prefix] : {std::pair{712, "Schedule BJ - Non-individual name 1 - "},
                           std::pair{713, "Schedule BJ - Non-individual name 2 - "}}) {
    const QString name = w.Text(f);
    // Both conditions must hold: a name that merely starts with T/A, in either case, adds nothing
    // here.
    if (TrimText(name).toUpper().startsWith(QStringLiteral("T/A")) && HasPartnershipForm(name))
      add(5264, item(prefix, f));
  }
  const QString name1 = w.Text(712), name2 = w.Text(713);
  if (HasTrusteeForm(name1) || HasTrusteeForm(name2)) add(5265, "Schedule BJ - Non-individual name");
  auto endsWithTradingAs = [](const QString& s) { return EndsWithText(QStringLiteral("T/A"), TrimText(s)); };
  if (endsWithTradingAs(name1) || endsWithTradingAs(name2)) add(5266, "Schedule BJ - Non-individual name");
  if (name1.contains(QStringLiteral("P/L"), Qt::CaseInsensitive) ||
      name2.contains(QStringLiteral("P/L"), Qt::CaseInsensitive))
    add(5267, "Schedule BJ - Non-individual name");
  for (int f : {714, 715, 716}) {
    if (IsDigitsAndBlanksOnly(w.Text(f))) add(5269);
    if (HasRepeatedSeparator(w.Text(f))) add(5270);
  }
  for (int f : {712, 713, 714, 715, 716})
    if (HasSpacedHyphen(w.Text(f))) {
      add(5271, "Schedule BJ - Payee names");
      // One message covers all payee names of the investment, so the search ends at the first
      // spaced hyphen.
      break;
    }
  for (int f : {714, 715, 716}) {
    if (HasPersonalTitle(w.Text(f))) add(5272, item(prefixOf(f), f));
    if (HasNameSuffix(w.Text(f))) add(5273, item(prefixOf(f), f));
  }
  // A payee is either a non-individual (712) or a person (714), so exactly one must be filled.
  // Further names need the one before them: with only 716 filled, 5446, 5448 and 5449 are all
  // added.
  if (w.Empty(712) && w.Empty(714)) add(5446);
  if (w.Filled(712) && w.Filled(714)) add(5447);
  if ((w.Filled(715) || w.Filled(716)) && w.Empty(714)) add(5448);
  if (w.Empty(715) && w.Filled(716)) add(5449);
  if (w.Empty(712) && w.Filled(713)) add(5450);
}

}  // namespace

void CheckRentalSchedule() {
  const int count = GetWorksheetCount(RentalKind);
  for (int n = 1; n <= count; ++n) {
    TStoredWorksheet w(RentalKind, n);
    // Comes before the checks so that they see the blanked name and not the default one.
    w.BlankDefaultName();
    CheckRentalWorksheet(w);
  }
}

void CheckWorkExpenseSchedule() {
  // Field 225 switches the whole schedule: when it is not checked, none of the tests of D1 to D5
  // run, the comparisons of totals included.
  if (R.NotChecked(225)) return;
  CheckMemo(1010, D1Screen, "D1");
  CheckCarWorksheets();
  CheckMemo(1011, D2Screen, "D2");
  CheckTravelOrClothing(Travel);
  CheckMemo(1012, D3Screen, "D3");
  CheckTravelOrClothing(Clothing);
  CheckMemo(1013, D4Screen, "D4");
  CheckSelfEducation();
  CheckMemo(1014, D5Screen, "D5");
  CheckOtherWorkExpenses();
}

void CheckScheduleBJ() {
  TAmount total = 0;
  const int count = GetWorksheetCount(BJKind);
  for (int n = 1; n <= count; ++n) {
    TStoredWorksheet w(BJKind, n);
    w.BlankDefaultName();
    CheckInvestment(w);
    total += ToAmount(w.Val0(719));
  }
  // The totals are compared only when field 89 is above 4999: at 4000 a difference adds nothing,
  // though each investment has still been checked. The sum is divided by AMOUNT_UNIT to show it in
  // dollars beside the field's text.
  if (R.Val0(89) > 4999 && total != ToAmount(R.Val0(89)))
    Report(5231, BJScreen, "D6 = " + R.Text(89) + "  BJ = " + FloatToStr(static_cast<double>(total) / AMOUNT_UNIT));
}

void CheckOutstandingReviews() {
  QStringList items;
  FirstOutstandingReview(&items);
  for (const QString& entry : items) {
    // An entry starts with a four-digit screen number and the rest is the message text:
    // "2401Rental" gives screen 2401, text "Rental" and message 5042. If the first four characters
    // are not a number, toInt gives 0 and the message is 5019.
    const int screen = entry.left(4).toInt();
    const int msg = screen == 1701 || screen == 2401 || screen == 4001 ? 5042 : 5019;
    Report(msg, screen, entry.mid(4));
  }
}
