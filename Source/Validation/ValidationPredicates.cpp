/*
 * Answers yes-or-no questions about texts, identifiers, stored worksheets and superannuation data,
 * without reporting anything itself. The text tests rest on a few shared helpers: character-set
 * predicates, a strict integer reader and word matching on trimmed, upper-cased text. The later
 * functions read return fields, stored worksheet cells and the five-column grid in field 408, and
 * compare dates and amounts. Missing or unreadable dates become ZeroDay() on the way, so date
 * comparisons need no separate case but treat such a date as very early.
 */
#include "ValidationPredicates.h"

#include <string_view>

#include "DateText.h"
#include "DecimalReader.h"
#include "FieldTests.h"
#include "QivoMath.h"
#include "Worksheets.h"
#include "YearConstants.h"

#include <QSet>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

bool InSet(QChar c, bool (*allowed)(char16_t)) { return allowed(c.unicode()); }

// An empty text has nothing outside the set, so each HasInvalid... test built on this gives false
// for it.
bool AnyOutside(const QString& s, bool (*allowed)(char16_t)) {
  for (QChar c : s)
    if (!InSet(c, allowed)) return true;
  return false;
}

// Spelled out for ASCII only: accented letters, which QChar's own letter test would accept, must
// fail here.
bool IsAsciiAlnum(char16_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool RestrictedNameChar(char16_t c) { return c == ' ' || c == '\'' || c == '-' || IsAsciiAlnum(c); }
bool AddressTextChar(char16_t c) { return RestrictedNameChar(c) || c == '&' || c == '(' || c == ')' || c == '/'; }
// The range test shuts out control characters and everything beyond ASCII; the list then removes
// single printable characters. HasNoLodgmentChar in SectionCheckTools.cpp works with the same set.
bool LodgmentChar(char16_t c) {
  if (c < 0x20 || c > 0x7E) return false;
  static const char16_t refused[] = u"#+<>\\^_`{}|~";
  for (const char16_t* p = refused; *p; ++p)
    if (c == *p) return false;
  return true;
}
// Line breaks are the only addition to the lodgment set; a tab is still refused.
bool MemoChar(char16_t c) { return LodgmentChar(c) || c == '\r' || c == '\n'; }
// Of the printable ASCII characters the ranges leave out * + , < > ^ and ~. Unlike the lodgment
// set they let through #, the backslash, braces and the underscore.
bool NameTextChar(char16_t c) {
  return (c >= ' ' && c <= ')') || (c >= '-' && c <= ';') || c == '=' || (c >= '?' && c <= ']') ||
         (c >= '_' && c <= '}');
}

QString DigitsOf(const QString& s) {
  QString d;
  for (QChar c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// A whole number as the standard conversion reads it: leading blanks, an optional sign, digits.
bool ParseInteger(const QString& s, int64_t& value) {
  int i = 0;
  while (i < s.size() && s.at(i) == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s.at(i) == '+' || s.at(i) == '-')) negative = s.at(i++) == '-';
  // Refuses an empty text, blanks alone and a sign with nothing after it.
  if (i >= s.size()) return false;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    const QChar c = s.at(i);
    // Trailing blanks end up here too, so "12 " is not a number although " 12" is.
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c.unicode() - '0');
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1u : 0u)) return false;
  }
  // The minus is applied while the value is unsigned, because the lowest int64 has no positive
  // counterpart that could be negated.
  value = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

// Whole blank-separated word forms in the upper-cased trimmed text.
bool HasWordForm(const QString& s, std::initializer_list<const char*> forms) {
  // The blanks added at both ends let the first and last words match like those in the middle: "Mr
  // Smith" becomes " MR SMITH " and holds " MR ", while "MRSMITH" does not. A form of two words
  // needs exactly one blank between them.
  const QString padded = QChar(' ') + TrimText(s).toUpper() + QChar(' ');
  // The form between blanks, put together without allocating.
  char needle[32];
  for (const char* f : forms) {
    const size_t n = std::strlen(f);
    // Leaves room for the two blanks: a form longer than 30 characters would not fit and is passed
    // over, so a longer one needs a larger buffer.
    if (n + 2 > sizeof needle) continue;
    needle[0] = ' ';
    std::memcpy(needle + 1, f, n);
    needle[n + 1] = ' ';
    if (padded.contains(QLatin1String(needle, static_cast<qsizetype>(n + 2)))) return true;
  }
  return false;
}

// Suffixes may begin with a blank, which then demands something before them: " PSHIP" matches "A &
// B Pship" but not "Pship" alone, as the text is trimmed first.
bool EndsWithAny(const QString& s, std::initializer_list<const char*> suffixes) {
  const QString t = TrimText(s).toUpper();
  for (const char* suffix : suffixes)
    if (EndsWithText(QLatin1String(suffix), t)) return true;
  return false;
}

bool HasCareOf(int field, bool allowBareCareOf) {
  const QString t = GetFieldStrUpper(field);
  // Applies only when the whole field is "C/-"; with a name after it the first form below matches.
  if (allowBareCareOf && t == QStringLiteral("C/-")) return false;
  for (const char* form : {"C/-", "C/O", "C/", "CARE OF"})
    if (t.contains(QLatin1String(form), Qt::CaseInsensitive)) return true;
  return t.mid(1, 3) == QStringLiteral("CO ");
}

const QSet<int>& TestTFNs() {
  static const QSet<int> table = [] {
    QSet<int> t;
    for (int d = 1; d <= 9; ++d) {
      // For d = 3 this adds 3000003, 30000003, 300000003, 33333333 and 333333333. The largest,
      // 999999999, still fits an int.
      t << d * 1000001 << d * 10000001 << d * 100000001 << d * 11111111 << d * 111111111;
    }
    // Numbers that pass the check digit, from the runs kept for testing.
    static const int runs[] = {
        1405340,   1405358,   1405365,   1410851,   1410869,   1410876,   1546837,   1546844,   1546851,   70091946,
        70091951,  70091967,  70091972,  70091988,  70091993,  70092003,  70092019,  70092024,  70092045,  70092050,
        70092066,  70092071,  70092087,  70092092,  70092100,  70092116,  70092121,  70092137,  70092142,  70092158,
        70092163,  70092179,  70092184,  70092208,  70092213,  70092229,  80317634,  80317655,  80317660,  80317676,
        80317681,  80317697,  80317705,  80317710,  80317726,  80317731,  80317747,  80317752,  80317768,  80317789,
        80317794,  80317802,  80317818,  80317823,  80317839,  80317844,  80317865,  80317870,  80317886,  80317891,
        80317915,  80317920,  94999707,  94999712,  94999728,  94999733,  94999749,  94999754,  94999775,  94999780,
        94999796,  94999804,  94999825,  94999830,  94999846,  94999851,  94999867,  94999872,  94999888,  94999893,
        94999901,  94999917,  94999922,  94999938,  94999943,  94999959,  94999964,  94999985,  94999990,  99999697,
        99999705,  99999710,  99999726,  99999731,  99999747,  99999752,  99999768,  99999773,  99999789,  99999794,
        99999802,  99999818,  99999823,  99999839,  99999844,  99999865,  99999870,  99999886,  99999891,  99999915,
        99999920,  99999936,  99999941,  99999957,  99999962,  99999978,  99999983,  999999507, 999999515, 999999523,
        999999531, 999999558, 999999566, 999999574, 999999582, 999999590, 999999602, 999999610, 999999629, 999999637,
        999999645, 999999653, 999999661, 999999688, 999999696, 999999708, 999999716, 999999724, 999999732, 999999740,
        999999759, 999999767, 999999775, 999999783, 999999791, 999999803, 999999811, 999999838, 999999846, 999999854,
        999999862, 999999870, 999999889, 999999897, 999999909, 999999917, 999999925, 999999933, 999999941, 999999968,
        999999976, 999999984, 999999992};
    for (int n : runs) t << n;
    return t;
  }();
  return table;
}

// The match is exact, so callers bring the text to upper case or to bare digits first.
bool InList(const QString& s, std::initializer_list<const char*> list) {
  for (const char* item : list)
    if (s == QLatin1String(item)) return true;
  return false;
}

// A grid cell read as a number; unreadable text counts as 0.
double CellNumber(const QString& text) {
  bool ok = false;
  const double v = ReadDecimal(text, &ok);
  return ok ? v : 0.0;
}

// Only an empty text or exactly "0" counts; "0.00" is taken as filled.
bool BlankOrZeroText(const QString& t) { return t.isEmpty() || t == QStringLiteral("0"); }

}  // namespace

// A valid date that stands for "no date". An invalid QDate would not compare usefully, whereas
// this one sorts before the birth and payment dates the checks deal with.
QDate ZeroDay() { return QDate(1899, 12, 30); }

QDate FieldDateOrZero(int field) {
  const QDate d = ParseShortDate(GetFieldStr(field));
  return d.isValid() ? d : ZeroDay();
}

// An empty or unreadable birth date therefore looks like a birth in 1899 and falls on the oldest
// side of each cut-off; callers that must tell the two apart test field 27 themselves.
QDate BirthDate() { return FieldDateOrZero(27); }

// ---------------------------------------------------------------------------------------------
// Character sets

bool HasInvalidRestrictedNameChars(const QString& s) { return AnyOutside(s, RestrictedNameChar); }
bool HasInvalidAddressTextChars(const QString& s) { return AnyOutside(s, AddressTextChar); }
bool HasInvalidChars(const QString& s) { return AnyOutside(s, LodgmentChar); }
bool HasInvalidMemoChars(const QString& s) { return AnyOutside(s, MemoChar); }
bool HasInvalidNameTextChars(const QString& s) { return AnyOutside(s, NameTextChar); }

// ---------------------------------------------------------------------------------------------
// Texts and numbers

bool IsValidPostcode(const QString& s) {
  int64_t value = 0;
  if (!ParseInteger(s, value)) return false;
  // The length test keeps the leading zero compulsory: "0200" passes, "200" does not, and "0199"
  // is below the range. A trailing blank has already failed in ParseInteger.
  return TrimText(s).size() == 4 && value >= 200 && value <= 9999;
}

// A blank counts as a non-digit, but an empty text gives false, so callers that need a filled text
// must test for that.
bool HasNonDigit(const QString& s) {
  for (QChar c : s)
    if (c < '0' || c > '9') return true;
  return false;
}

// Not simply the opposite of HasNonDigit: blanks are ignored, so "12 345" passes, and a text with
// no digits at all fails.
bool IsDigitsOnly(const QString& s) {
  const QString t = TrimText(RemoveAllBlanks(s));
  return !t.isEmpty() && !HasNonDigit(t);
}

// Blanks may stand between the digits, but other white space such as a tab is refused.
bool IsDigitsAndBlanksOnly(const QString& s) {
  if (TrimText(s).isEmpty()) return false;
  for (QChar c : s)
    if (c != ' ' && (c < '0' || c > '9')) return false;
  return true;
}

bool IsInvalidAmountText(const QString& s) {
  if (s.isEmpty()) return false;
  bool ok = false;
  const double v = ReadDecimal(s.trimmed(), &ok);
  if (!ok || v < 0) return true;
  // Rejects a fraction above .99, scaled and rounded so that binary error does not matter: 12.99
  // gives 990 and passes, 12.995 gives 995 and fails. It bounds the size of the fraction, not the
  // number of decimals, so 12.345 passes.
  return std::llround((v - std::trunc(v)) * 1000) > 990;
}

// An empty text is not reported; whether a field must be filled is for the caller to check.
bool IsNotInteger(const QString& s) {
  int64_t v = 0;
  return !s.isEmpty() && !ParseInteger(s, v);
}

bool FieldTextLongerThan(int field, int maxLen, bool ignoreBlanks) {
  // A number that is no field gives false, so it never shows up as a fault in the text.
  if (!IsValidField(field)) return false;
  const QString t = ignoreBlanks ? RemoveAllBlanks(GetFieldAsText(field)) : GetFieldAsText(field);
  return t.size() > maxLen;
}

bool FieldHasNonDigits(int field, const QString& s) {
  // Field number 9999 means "test s itself"; for other fields s is ignored. A text of blanks alone
  // becomes empty and is not reported.
  const QString t = RemoveAllBlanks(field == 9999 ? s : GetFieldAsText(field));
  return !t.isEmpty() && !IsDigitsOnly(t);
}

// The suffix comes first, the text second; swapping them still compiles. An empty suffix matches
// every text.
bool EndsWithText(const QString& suffix, const QString& s) {
  return s.size() >= suffix.size() && s.right(suffix.size()).compare(suffix, Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------------------------
// Identifiers

bool IsTestTFN(const QString& s) {
  bool ok = false;
  // Going through a number drops leading zeros, so "001405340" is found as 1405340. No digits, or
  // more than an int can hold, leave ok false and the answer is no.
  const int n = DigitsOf(s).toInt(&ok);
  return ok && TestTFNs().contains(n);
}

bool IsTestTaxAgentNumber(const QString& s) {
  // "00013" and one of the suffixes in three digits.
  const QString d = DigitsOf(s);
  // Needs all eight digits, so the last three can be read as a number: "00013016" leaves "016",
  // which is 16 and listed.
  if (d.size() != 8 || !d.startsWith(QLatin1String("00013"))) return false;
  const int number = QStringView(d).sliced(5).toInt();
  for (int suffix : {0,   16,  21,  37,  42,  58,  63,  79,  84,  108, 113, 129, 134, 155,
                     160, 176, 181, 197, 205, 210, 226, 231, 247, 252, 268, 273, 289, 294})
    if (number == suffix) return true;
  return false;
}

// Only the digits are compared, so a number typed in groups, such as "84 111 122 223", is found
// too.
bool IsTestABN(const QString& s) {
  return InList(DigitsOf(s), {"84111122223", "98111133334", "23111144445", "37111155556", "51111166667", "65111177778",
                              "79111188889", "16111199990", "74222233334", "88222244445", "13222255556", "27222266667",
                              "41222277778", "55222288889"});
}

bool IsInvalidTaxAgentNumber(const QString& s) {
  QString d = DigitsOf(s);
  if (d.isEmpty()) return true;
  // Restores leading zeros left off in typing, since each weight belongs to a fixed position.
  d = d.rightJustified(8, QChar('0'));
  // All zeros must be refused here, because their weighted sum of 0 divides by 11 and would pass.
  if (d == QStringLiteral("00000000")) return true;
  static const int weights[] = {7, 9, 8, 4, 6, 3, 5, 1};
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += (d.at(i).unicode() - '0') * weights[i];
  // For 00013016 the sum is 1*4 + 3*6 + 1*5 + 6*1 = 33, which divides by 11, so the number is not
  // invalid.
  return sum % 11 != 0;
}

// Letter case is ignored but blanks are not: "bup" is found, "BUP " is not.
bool IsHealthInsurerCode(const QString& code) {
  return InList(code.toUpper(),
                {"ACA", "AHB", "AHM", "AMA", "AUF", "BUP", "CBH", "CDH", "CPS", "FAI", "GMH", "HBA", "HBF", "HCF",
                 "HCI", "HHB", "HIF", "LHM", "LHS", "MBF", "MBP", "MCL", "MDH", "MUI", "NHB", "NIB", "NTF", "OMF",
                 "OTH", "PWA", "QCH", "QTU", "RBH", "RTE", "SGI", "SLM", "SPE", "SPS", "TFS", "UAD", "WDH"});
}

// ---------------------------------------------------------------------------------------------
// Name and address forms

bool HasPersonalTitle(const QString& s) { return HasWordForm(s, {"MR", "MRS", "MISS", "MS"}); }
bool HasRepresentativeForm(const QString& s) { return HasWordForm(s, {"EXEC FOR", "REP FOR", "TRUSTEE FOR"}); }
bool HasTrusteeForm(const QString& s) { return HasWordForm(s, {"THE TRUSTEE", "THE EXEC", "EXEC", "THE TTE"}); }
// The words are found anywhere in the text, not just at its end.
bool HasNameSuffix(const QString& s) {
  return HasWordForm(s, {"ESQ", "II", "III", "IV", "JNR", "JP", "MHA", "MHR", "MLA", "MLC", "MP", "QC", "SNR"});
}
bool HasPartnershipForm(const QString& s) { return EndsWithAny(s, {" PSHIP", " P'SHIP", " P/SHIP"}); }

// Looks for the same separator twice in a row: "SMITH--JONES" is reported, "SMITH -JONES" is not,
// as a blank and a hyphen differ.
bool HasRepeatedSeparator(const QString& s) {
  const QString t = TrimText(s).toUpper();
  for (qsizetype i = 1; i < t.size(); ++i)
    if (t.at(i) == t.at(i - 1) && (t.at(i) == ' ' || t.at(i) == '\'' || t.at(i) == '-')) return true;
  return false;
}

// Upper-casing first makes "Aaa" count. Only A to Z are tested, so "111" is not reported.
bool HasTripleLetter(const QString& s) {
  const QString t = TrimText(s).toUpper();
  for (qsizetype i = 2; i < t.size(); ++i)
    if (t.at(i) >= 'A' && t.at(i) <= 'Z' && t.at(i) == t.at(i - 1) && t.at(i) == t.at(i - 2)) return true;
  return false;
}

bool HasSpacedHyphen(const QString& s) { return TrimText(s).contains(QStringLiteral(" - ")); }

bool HasSpecialCharacter(const QString& s) {
  for (QChar c : s)
    if (QStringLiteral("_!@$%[]?=:;\",").contains(c)) return true;
  return false;
}

// The two lines differ only for a field holding nothing but "C/-": allowed on the first line,
// reported on the second.
bool HasCareOfLine1(int field) { return HasCareOf(field, true); }
bool HasCareOfLine2(int field) { return HasCareOf(field, false); }

// The whole text must be the code; ContainsStateName is the test for a code within a longer text.
bool IsStateCode(const QString& s) {
  return InList(TrimText(s).toUpper(), {"NSW", "VIC", "ACT", "QLD", "TAS", "SA", "WA", "NT"});
}

bool ContainsStateName(const QString& s) {
  // Each spaced-out name: the whole text, or the name after a space or before one. The text is
  // read once, position by position (the checks look at every address of every schedule).
  static constexpr std::u16string_view kSpacedNames[] = {u"N S W", u"NS W", u"N SW", u"Q L D", u"QL D", u"Q LD",
                                                         u"V I C", u"VI C", u"V IC", u"T A S", u"TA S", u"T AS",
                                                         u"A C T", u"AC T", u"A CT", u"S A",   u"N T",  u"W A"};
  const QString upper = TrimText(s).toUpper();
  // The view points into `upper`, which must therefore stay alive and unchanged until the function
  // returns.
  const std::u16string_view u(reinterpret_cast<const char16_t*>(upper.utf16()), static_cast<size_t>(upper.size()));
  for (const std::u16string_view name : kSpacedNames) {
    if (u == name) return true;
    // The search goes on after a hit without a blank beside it, since a later one may qualify.
    // "PERTH W A" matches because a blank comes before "W A"; "KEN TOWN" holds "N T" but with
    // letters on both sides, so it does not.
    for (size_t at = u.find(name); at != std::u16string_view::npos; at = u.find(name, at + 1)) {
      const size_t end = at + name.size();
      if ((at > 0 && u[at - 1] == u' ') || (end < u.size() && u[end] == u' ')) return true;
    }
  }
  // A word that is a state code.
  static constexpr std::u16string_view kCodes[] = {u"NSW", u"VIC", u"ACT", u"QLD", u"TAS", u"SA", u"WA", u"NT"};
  for (size_t start = 0; start <= u.size();) {
    size_t end = u.find(u' ', start);
    if (end == std::u16string_view::npos) end = u.size();
    // Strips tabs and other control characters around a word, which splitting at blanks leaves on.
    // Punctuation stays, so "NSW," is not taken as the code.
    std::u16string_view word = u.substr(start, end - start);
    while (!word.empty() && word.front() <= u' ') word.remove_prefix(1);
    while (!word.empty() && word.back() <= u' ') word.remove_suffix(1);
    for (const std::u16string_view code : kCodes)
      if (word == code) return true;
    // For the last word this moves start past the end of the text, which is what ends the loop.
    start = end + 1;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Stored worksheets, read without selecting them

const TFieldCell* StoredWorksheetCell(int kind, int number, int field) {
  const TFieldCell* found = nullptr;
  VisitStoredRecords(kind, number, [&](const TWorksheetRecord& r) {
    if (r.field == field) found = &r.cell;
  });
  return found;
}

// A number within a tenth of a cent of zero, a text of blanks, an unticked box and a list without
// items all count as empty, as do a missing cell and the remaining types.
bool StoredCellEmpty(const TFieldCell* c) {
  if (!c) return true;
  switch (c->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return std::fabs(c->value) < 0.001;
    case dtString:
    case dtSmallStr: return c->text.trimmed().isEmpty();
    case dtCheckbox: return c->check == 0;
    case dtList: return !c->list || c->list->isEmpty();
    default: return true;
  }
}

double StoredCellVal(const TFieldCell* c) {
  return c && c->type >= dtNumeric && c->type <= dtCurrencyCnt ? c->value : 0.0;
}

// A tick is also honoured in a cell of type dtNone, although StoredCellEmpty calls such a cell
// empty.
bool StoredCellChecked(const TFieldCell* c) { return c && (c->type == dtCheckbox || c->type == dtNone) && c->check; }

QString StoredCellStr(const TFieldCell* c) { return c ? GetCellText(*c) : QString(); }

// ---------------------------------------------------------------------------------------------
// Superannuation and pre-filled data

bool LumpSumAfterAge60() {
  const QDate birth = BirthDate();
  const int count = GetWorksheetCount(1682);
  for (int n = 1; n <= count; ++n) {
    // Rounded to whole dollars first, so an amount of a few cents does not count as a payment.
    if (std::nearbyint(StoredCellVal(StoredWorksheetCell(1682, n, 712))) <= 0) continue;
    if (StoredCellChecked(StoredWorksheetCell(1682, n, 719))) continue;
    const QDate paid = ParseShortDate(StoredCellStr(StoredWorksheetCell(1682, n, 716)));
    // Paid on the 60th birthday itself already counts: born 15 March 1960, paid 15 March 2020
    // gives true, a day earlier does not. A payment without a readable date falls back to
    // ZeroDay() and can only be caught by the birth-date test.
    if ((paid.isValid() ? paid : ZeroDay()) >= birth.addYears(60) || birth <= GetDate01Jul1949()) return true;
  }
  return false;
}

// Looks at the birth date alone, not at payment dates, so one worksheet with a positive rounded
// amount in 713 or 717 settles it for someone born early enough.
bool IncomeStreamAfterAge60() {
  const bool born1949 = BirthDate() <= GetDate01Jul1949();
  const int count = GetWorksheetCount(1675);
  for (int n = 1; n <= count; ++n) {
    const bool amount = std::nearbyint(StoredCellVal(StoredWorksheetCell(1675, n, 713))) > 0 ||
                        std::nearbyint(StoredCellVal(StoredWorksheetCell(1675, n, 717))) > 0;
    if (amount && born1949) return true;
  }
  return false;
}

// The grid is one flat list, row after row: column 3 of row 2 is item 2*5 + 3 = 13. Positions past
// the end read as empty, but col must stay within 0..4, since a larger one would read from the
// next row.
QString GetGridCell5(int grid, int col, int row) {
  const QStringList* list = GetFieldLst(grid);
  const qsizetype i = static_cast<qsizetype>(row) * 5 + col;
  if (!list || col < 0 || row < 0 || i >= list->size()) return {};
  return TrimText(list->at(i));
}

bool DeathBenefitStreamWithTaxedElement() {
  const QStringList* list = GetFieldLst(408);
  if (!list) return false;
  // Whole-number division ignores an incomplete last row: 13 items make 2 rows.
  const int rows = static_cast<int>(list->size() / 5);
  for (int r = 0; r < rows; ++r)
    if (GetGridCell5(408, 3, r) == QStringLiteral("D") && !BlankOrZeroText(GetGridCell5(408, 1, r))) return true;
  return false;
}

// Goes through the rows of grid 408 and stops at the first one that breaks a rule. Combinations of
// code, elements and birth date that rule out an offset come first; after them the offset is held
// against a limit worked out from the elements. No list, or no complete row, gives false.
bool SuperIncomeStreamOffsetExceeded() {
  const QStringList* list = GetFieldLst(408);
  if (!list) return false;
  const QDate birth = BirthDate();
  const bool under55 = birth > GetDate30Jun1955();
  const int rows = static_cast<int>(list->size() / 5);
  double limit = 0;
  for (int r = 0; r < rows; ++r) {
    const QString taxed = GetGridCell5(408, 1, r), untaxed = GetGridCell5(408, 2, r);
    const QString code = GetGridCell5(408, 3, r), offset = GetGridCell5(408, 4, r);
    if (code == QStringLiteral("B") && BlankOrZeroText(taxed)) return true;
    if (under55 && !BlankOrZeroText(taxed) && !BlankOrZeroText(offset) &&
        (code.isEmpty() || code == QStringLiteral("A")))
      return true;
    if (birth > GetDate01Jul1950() && !BlankOrZeroText(untaxed) && !BlankOrZeroText(offset) && BlankOrZeroText(taxed) &&
        code != QStringLiteral("D"))
      return true;
    // A single-element limit is 0 when its element is blank.
    const double taxedLimit = taxed.isEmpty() ? 0 : CellNumber(taxed) * 0.15 + 1;
    // The added 1 leaves a dollar for rounding: an untaxed element of 10000 allows 1001, and a
    // taxed one of 10000 allows 10000*0.15 + 1 = 1501.
    const double untaxedLimit = untaxed.isEmpty() ? 0 : CellNumber(untaxed) * 0.10 + 1;
    // The branches are tried in order, by birth date and code. Only births from GetDate01Jul1949()
    // to GetDate30Jun1950() without code D combine both elements: 10000 taxed and 5000 untaxed
    // allow 1500 + 500 + 1 = 2001. Code D always ends at the untaxed limit, since the branches
    // before it either exclude D or set that same limit.
    if (!under55 || (!code.isEmpty() && code != QStringLiteral("A"))) {
      const bool codeD = code == QStringLiteral("D");
      if (under55 && (code == QStringLiteral("B") || code == QStringLiteral("C")))
        limit = taxedLimit;
      else if (birth >= GetDate01Jul1950() && birth <= GetDate30Jun1955() && !codeD)
        limit = taxedLimit;
      else if (birth >= GetDate01Jul1949() && birth <= GetDate30Jun1950() && !codeD)
        limit = CellNumber(taxed) * 0.15 + CellNumber(untaxed) * 0.10 + 1;
      else if (birth <= GetDate30Jun1949())
        limit = untaxedLimit;
      else if (codeD)
        limit = untaxedLimit;
      // An under-55 row with another code keeps the limit of the row before.
    } else {
      // Reached for under-55 rows with code A or none; those with a taxed element and an offset
      // have already returned, so here a positive offset alone exceeds the limit.
      limit = 0;
    }
    // An offset equal to the limit is accepted, and a blank one is not compared at all.
    if (!offset.isEmpty() && limit < CellNumber(offset)) return true;
  }
  return false;
}

bool DeductionsEqualTaxWithheld() {
  // Both fields must be filled, otherwise two blank ones would read as equal zeros. The amounts
  // are compared exactly, without a tolerance.
  return FieldNotEmpty(72) && FieldNotEmpty(2390) && GetFieldVal(72) == GetFieldVal(2390);
}

bool SpouseSuperContributionsMissing() {
  // Asks for field 2687 only when 219 and 2716 both hold positive amounts.
  return FieldNotEmpty(219) && GetFieldVal(219) > 0 && GetFieldVal(2716) > 0 && FieldEmpty(2687);
}
