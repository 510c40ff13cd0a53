// The first section of the pre-lodgment check: the tax agent number, the tax file number and
// the test-return flag, the substituted accounting period, residency, title and sex, names,
// the postal and home addresses, the date of birth, the daytime telephone, the spouse, the
// date of death and the refund account.
//
// The addresses are tested as their display texts, read straight from their own fields; the
// return is never written, not even a scratch copy.

#include "CheckRules.h"
#include "Clock.h"
#include "DateText.h"
#include "ELSEdit.h"
#include "SectionChecks.h"
#include "SectionTables.h"

using namespace checks;

namespace {

// Builds one table of rules for the taxpayer's personal details and runs it against the return.
// Each rule joins a row number, a screen or box to lead to, a message number and a predicate that
// is true when there is a problem. BuildTable makes the table once, and AddressRules supplies the
// same block of rules for both addresses. The predicates hold field numbers and not field values,
// so a later run of the same table sees the return as it then stands. CheckPersonalDetails is the
// entry point and also prepares the engine that later sections rely on.
QString Q(const char* s) { return QString::fromUtf8(s); }

// ---- addresses -----------------------------------------------------------------------------------
// An address: line 1, line 2, suburb, state, postcode and country in six fields from `first`.
struct TAddress {
  int first;
  bool postal;
  int screen;
  QString Part(int k) const { return GetFieldAsText(first + k); }
  bool PartFilled(int k) const { return !TrimText(Part(k)).isEmpty(); }
};
// The order must match the order of the six fields, because each value is added to `first` to get
// a field number.
enum { Line1, Line2, Suburb, State, Postcode, Country };

// Finds the digits 0 to 9 only; digits of other scripts do not count. An empty suburb gives false.
bool SuburbDigit(const QString& suburb) {
  const QString t = RemoveAllBlanks(suburb.toUpper());
  for (QChar c : t)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// Returns the rules of one address, all under the same row number. The lambdas copy the address
// and the part numbers, because the rules live on in the static table long after this function's
// locals are gone.
std::vector<TCheck> AddressRules(int row, const TAddress& a) {
  const bool postal = a.postal;
  const int s = a.screen;
  const char* where = postal ? "Postal address " : "Home address ";
  const QString whole = postal ? Q("Current postal address") : Q("Home address");
  const auto part = [a](int k) { return a.Part(k); };
  const auto filled = [a](int k) { return a.PartFilled(k); };
  std::vector<TCheck> out;
  // A1: lengths.
  const struct {
    int part, max;
    const char* name;
  } lengths[] = {{Line1, 38, "line 1"}, {Line2, 38, "line 2"},     {Suburb, 27, "suburb"},
                 {State, 3, "state"},   {Postcode, 4, "postcode"}, {Country, 20, "country"}};
  // The box of a part of the address.
  const auto box = [a](int k) { return TEntryPlace{a.screen, a.first + k}; };
  for (const auto& l : lengths)
    out.push_back(Check(row, box(l.part), 5107, Q(where) + Q(l.name),
                        [part, k = l.part, max = l.max] { return part(k).size() > max; }));
  // A2: mandatory parts.
  if (postal) {
    out.push_back(Check(
        row, box(Line1), 5116, Q(" - Postal address line 1"), [filled] { return !filled(Line1); }, 15240));
    out.push_back(Check(
        row, box(Suburb), 5116, Q(" - Postal address suburb"), [filled] { return !filled(Suburb); }, 15240));
  } else {
    out.push_back(Check(
        row, box(Suburb), 5116, Q("Home address suburb"), [filled] { return filled(Line1) && !filled(Suburb); },
        15240));
  }
  // A3 to A5: state and postcode.
  const QString capital = postal ? Q("Postal Address ") : Q("Home Address ");
  // The filled test comes first so that an empty state is left to the rules on the address as a
  // whole and is not reported as a wrong code.
  out.push_back(Check(
      row, box(State), 5135, capital + Q("State"),
      [part, filled] { return filled(State) && !IsStateCode(part(State)); }, 15247));
  out.push_back(Check(
      row, box(Postcode), 5135, capital + Q("Postcode"),
      [part, filled] { return filled(Postcode) && !IsValidPostcode(part(Postcode)); }, 15248));
  out.push_back(Check(row, box(Postcode), 5143, capital + Q("Postcode"),
                      [part, filled] { return filled(Postcode) && !IsDigitsOnly(part(Postcode)); }));
  // A6: address characters.
  const struct {
    int part;
    const char* name;
  } texts[] = {{Line1, "line 1"}, {Line2, "line 2"}, {Suburb, "suburb"}, {State, "state"}, {Country, "country"}};
  for (const auto& t : texts)
    out.push_back(Check(
        row, box(t.part), 5188, Q(" - ") + Q(where) + Q(t.name),
        [part, k = t.part] { return HasInvalidAddressTextChars(part(k)); }, postal ? 15387 : 15388));
  // A7 (postal): lines of digits only.
  if (postal) {
    out.push_back(Check(row, box(Line1), 5269, Q(" - Postal address line 1"),
                        [part] { return IsDigitsAndBlanksOnly(part(Line1)); }));
    out.push_back(Check(row, box(Line2), 5269, Q(" - Postal address line 2"),
                        [part] { return IsDigitsAndBlanksOnly(part(Line2)); }));
  }
  // A8 to A14: suburb, state, postcode and country together; each leads to the part it names
  // first (a country with a state or postcode: the country).
  out.push_back(
      Check(row, box(Suburb), 5347, whole, [part, filled] { return !filled(Country) && SuburbDigit(part(Suburb)); }));
  // Like the digit test before it, this applies only while the country is empty; an address with a
  // country may have such a suburb.
  out.push_back(Check(row, box(Suburb), 5348, whole,
                      [part, filled] { return !filled(Country) && ContainsStateName(part(Suburb)); }));
  // This rule and the next three allow two forms: a country alone, or a state and a postcode
  // together. A state without a postcode, for example, fails only the 5353 rule and leads to the
  // postcode box.
  out.push_back(Check(row, box(Country), 5351, whole,
                      [filled] { return filled(Country) && (filled(State) || filled(Postcode)); }));
  out.push_back(Check(row, box(Postcode), 5353, whole, [filled] { return filled(State) && !filled(Postcode); }));
  out.push_back(Check(row, box(State), 5354, whole, [filled] { return filled(Postcode) && !filled(State); }));
  out.push_back(Check(row, box(State), 5355, whole,
                      [filled] { return !filled(State) && !filled(Postcode) && !filled(Country); }));
  // The whole country text must match, in any mix of upper and lower case.
  out.push_back(
      Check(row, box(Country), 5357, whole, [part] { return part(Country).toUpper() == QLatin1String("KELVANDIA"); }));
  // A15: "UNKNOWN" in the address's own fields.
  for (int k : {Line1, Line2, Suburb, Country})
    out.push_back(
        Check(row, box(k), 5359, {}, [part, k] { return part(k).toUpper().contains(QLatin1String("UNKNOWN")); }));
  if (postal) {
    // A16, A17.
    out.push_back(Check(row, box(Line2), 6055, whole, [part, filled] {
      return part(Line1).contains(QLatin1String("c/-"), Qt::CaseInsensitive) && !filled(Line2);
    }));
    Append(out, Edits(row, s, {{"V1213", 426}, {"V1214", 434}}));
  } else {
    // A18.
    for (int k : {Line1, Line2})
      out.push_back(Check(row, box(k), 6047, whole, [part, k] {
        // The added blanks let the phrase match at the start or end of the line but only as whole
        // words: "as above" matches, "was above" does not.
        return (QChar(' ') + part(k).toUpper() + QChar(' ')).contains(QLatin1String(" AS ABOVE "));
      }));
  }
  return out;
}

// Compares the trimmed title in upper case with each whole title, so " Mrs " equals "MRS". An
// empty title matches none of them.
bool TitleIs(std::initializer_list<const char*> titles) {
  const QString t = TrimText(GetFieldStr(6)).toUpper();
  for (const char* title : titles)
    if (t == QLatin1String(title)) return true;
  return false;
}

QString DateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Lists the rules by row number. Several rules may share a row, as the area code and phone number
// do in rows 42 and 43.
TCheckTable BuildTable() {
  TCheckTable t;
  const QString agent = Q("AAE - Tax Agent No"), tfn = Q("AAD - Tax File Number");
  // Tax agent number.
  t.push_back(Check(1, 101, 5107, agent, [] { return Longer(997, 8); }));
  t.push_back(Check(2, 101, 5116, agent, [] { return Empty(997); }));
  t.push_back(Check(3, 101, 5120, agent, [] { return IsInvalidTaxAgentNumber(GetFieldStr(997)); }));
  t.push_back(Check(4, 101, 5143, agent, [] { return NotWholeNumber(997); }));
  // These three numbers are matched as whole texts, separately from the validity test above, so
  // neither result affects the other.
  t.push_back(Check(5, 101, 5201, agent, [] {
    const QString n = TrimText(GetFieldStr(997));
    return n == QLatin1String("11110010") || n == QLatin1String("11110052") || n == QLatin1String("11110706");
  }));
  // A test agent number is a problem only while the test-return flag, field 870, is not checked.
  t.push_back(
      Check(6, 101, 6046, agent, [] { return FieldNotChecked(870) && IsTestTaxAgentNumber(GetFieldStr(997)); }));
  // Substituted accounting period.
  t.push_back(Check(7, 201, 5125, {}, [] { return AnyFilled({1216, 1217}) && (Empty(1216) || Empty(1217)); }));
  // A substituted period equal to the ordinary income year is reported. The dates are compared as
  // texts, so only this exact dd/mm/yyyy form matches.
  t.push_back(Check(8, 201, 6356, {}, [] {
    return GetFieldStr(1216) == QLatin1String("01/07/2009") && GetFieldStr(1217) == QLatin1String("30/06/2010");
  }));
  // Tax file number and the test-return flag.
  t.push_back(Check(9, {201, 1}, 5107, tfn, [] { return FieldTextLongerThan(1, 9, true); }));
  // An empty tax file number is reported by this rule only while field 161 is checked.
  t.push_back(Check(10, {201, 1}, 5116, tfn, [] { return FieldChecked(161) && Empty(1); }));
  t.push_back(Check(11, {201, 1}, 5119, tfn, [] { return !IsValidTFN(GetFieldStr(1)); }));
  t.push_back(Check(12, {201, 1}, 5143, tfn, [] { return NotWholeNumber(1); }));
  // This rule and the next make the number agree with the test-return flag in both directions.
  // Both need a filled number, so an empty one raises neither.
  t.push_back(
      Check(13, {201, 1}, 6039, tfn, [] { return Filled(1) && FieldNotChecked(870) && IsTestTFN(GetFieldStr(1)); }));
  t.push_back(Check(14, {201, 1}, 6039, Q("Test returns should have test tax file numbers"),
                    [] { return Filled(1) && FieldChecked(870) && !IsTestTFN(GetFieldStr(1)); }));
  // Residency, title and sex.
  t.push_back(Check(
      15, 201, 5116, Q("Resident"), [] { return FieldNotChecked(2) && FieldNotChecked(3); }, 15401));
  Append(t, Edits(16, 201, {{"V1965", 527}}));
  t.push_back(Check(
      17, 201, 5115, Q("Title"), [] { return BadNameChars(6); }, 15382));
  // Shared by rows 18 and 19: when neither box is checked, the same gap is reported under two
  // messages on two screens.
  const auto noSex = [] { return FieldNotChecked(4) && FieldNotChecked(5); };
  t.push_back(Check(18, 225, 5116, Q("Sex"), noSex));
  t.push_back(Check(19, 201, 5135, Q("Taxpayer Sex Code"), noSex, 15293));
  // MR goes with field 4, and MRS, MISS or MS with field 5. Other titles, and an empty one, pass
  // both rules.
  t.push_back(Check(20, 201, 5139, Q("Title/Sex"), [] { return TitleIs({"MR"}) && FieldNotChecked(4); }));
  t.push_back(Check(21, 201, 5140, Q("Title/Sex"), [] {
    return TitleIs({"MRS", "MISS", "MS"}) && FieldNotChecked(5);
  }));
  // A date of death needs one of these three titles, so an empty title reports as well.
  t.push_back(Check(22, 201, 5276, Q("Death/Title"), [] { return HoldsDate(31) && !TitleIs({"EF", "RF", "TF"}); }));
  // Names.
  t.push_back(Check(23, {201, 7}, 5107, Q("Family name"), [] { return Longer(7, 30); }));
  t.push_back(Check(
      24, {201, 7}, 5115, {}, [] { return BadNameChars(7); }, 15383));
  t.push_back(Check(
      25, {201, 7}, 5116, {}, [] { return Empty(7); }, 15104));
  Append(t, NameRules(26, 201, 7));
  t.push_back(Check(27, {201, 576}, 5107, Q("First name"), [] { return Longer(576, 15); }));
  t.push_back(Check(
      28, {201, 576}, 5115, {}, [] { return BadNameChars(576); }, 15384));
  Append(t, NameRules(29, 201, 576));
  t.push_back(Check(30, {201, 576}, 5444, {}, [] { return Filled(577) && Empty(576); }));
  t.push_back(Check(31, {201, 577}, 5107, Q("Other names"), [] { return Longer(577, 30); }));
  t.push_back(Check(
      32, {201, 577}, 5115, {}, [] { return BadNameChars(577); }, 15385));
  Append(t, NameRules(33, 201, 577));
  // Name changed since the last return.
  t.push_back(Check(34, 202, 5116, {}, [] { return FieldNotChecked(9) && FieldNotChecked(10); }));
  t.push_back(Check(35, {202, 384}, 5666, {}, [] { return FieldChecked(10) && Empty(384); }));
  t.push_back(Check(36, {202, 384}, 5667, {}, [] { return FieldChecked(9) && Filled(384); }));
  {
    // The text rules for the previous name are gathered apart so that one guard can cover them
    // all. With field 10 unchecked, a leftover name can raise 5667 but not these.
    std::vector<TCheck> previous{Check(37, {202, 384}, 5107, {}, [] { return Longer(384, 30); }),
                                 Check(
                                     37, {202, 384}, 5115, {}, [] { return BadNameChars(384); }, 15386)};
    Append(previous, NameRules(37, 202, 384));
    t.push_back(Guarded(
        37, [] { return FieldChecked(10); }, std::move(previous)));
  }
  // Addresses.
  Append(t, AddressRules(38, {11, true, 203}));
  Append(t, AddressRules(39, {21, false, 204}));
  // Date of birth.
  t.push_back(Check(
      40, {201, 27}, 5116, {}, [] { return !HoldsDate(27); }, 15232));
  // The item text is given as a function because it quotes today's date and the entered date; a
  // fixed text would keep the values from when the table was built. A birth date of today passes.
  t.push_back(CheckWithItem(
      41, {201, 27}, 5365,
      [] { return Q("DOB = ") + DateText(ParseShortDate(GetFieldStr(27))) + Q("  Date: ") + DateText(Today()); },
      [] { return HoldsDate(27) && ParseShortDate(GetFieldStr(27)) > Today(); }));
  // Daytime telephone.
  t.push_back(Check(42, {203, 28}, 5107, Q("Daytime contact area code"), [] { return Longer(28, 4); }));
  t.push_back(Check(42, {203, 29}, 5107, Q("Daytime contact phone number"), [] { return Longer(29, 15); }));
  t.push_back(Check(43, {203, 28}, 5143, Q("Daytime contact area code"), [] { return NotWholeNumber(28); }));
  t.push_back(Check(43, {203, 29}, 5143, Q("Daytime contact phone number"), [] { return NotWholeNumber(29); }));
  // The area code and the number need each other, and each message leads to the box that is empty.
  t.push_back(Check(44, {203, 29}, 5311, {}, [] { return Filled(28) && Empty(29); }));
  t.push_back(Check(45, {203, 28}, 5312, {}, [] { return Filled(29) && Empty(28); }));
  // One character is too short: "2" reports and "02" passes. An empty code is left to the rule
  // above.
  t.push_back(Check(46, {203, 28}, 6407, {}, [] { return Filled(28) && Text(28).size() < 2; }));
  // Spouse.
  t.push_back(Check(47, {7701, 262}, 5107, Q("Spouse family name"), [] { return Longer(262, 30); }));
  t.push_back(Check(
      48, {7701, 262}, 5115, {}, [] { return BadNameChars(262); }, 15389));
  // A missing family name matters only if other entries point to a spouse: field 270 or 272
  // filled, or field 99 rounding to 2243 while field 100 starts with a capital S.
  t.push_back(Check(49, {7701, 262}, 5126, {}, [] {
    return Empty(262) &&
           ((Rounded(99) == 2243 && GetFieldStr(100).startsWith(QChar('S'))) || Filled(270) || Filled(272));
  }));
  // Either given-name field calls for both the family name and the first name, so other names
  // alone in field 581 also report.
  t.push_back(Check(50, {7701, 262}, 5253, {}, [] { return AnyFilled({580, 581}) && (Empty(262) || Empty(580)); }));
  t.push_back(Check(51, 7701, 5257, {}, [] { return Filled(262) && Rounded(113) > 0 && Empty(270); }));
  Append(t, NameRules(52, 7701, 262));
  // With field 267 checked and no text in either date field, 268 or 269, the rule reports only if
  // at least one of the listed spouse fields is filled.
  t.push_back(Check(53, 7701, 5288, {}, [] {
    return FieldChecked(267) && Empty(268) && Empty(269) &&
           AnyFilled({265, 270, 809, 810, 808, 271, 272, 262, 2687, 2688, 2689, 2690, 2691});
  }));
  t.push_back(Check(54, {7701, 262}, 5428, {},
                    [] { return Empty(262) && (FieldChecked(266) || HoldsDate(268) || HoldsDate(269)); }));
  // The half-cent threshold passes over amounts that would round to zero: 0.004 is ignored and
  // 0.01 counts.
  t.push_back(Check(55, 7701, 5429, {}, [] { return Val(219) > 0.005 && (Empty(262) || Empty(270)); }));
  Append(t, EditsAsMessages(56, 7501, {{"V408A", 5590}}));
  t.push_back(Check(57, {7701, 580}, 5107, Q("Spouse first name"), [] { return Longer(580, 15); }));
  t.push_back(Check(
      58, {7701, 580}, 5115, {}, [] { return BadNameChars(580); }, 15389));
  Append(t, NameRules(59, 7701, 580));
  t.push_back(Check(60, {7701, 580}, 6052, {}, [] {
    const QString n = GetFieldStr(580);
    // Must come before at(0), which needs a text with at least one character.
    if (TrimText(n).isEmpty()) return false;
    // Takes the first character of the untrimmed text, so a leading blank reports, as does an
    // accented capital: only A to Z in either case pass.
    const QChar c = n.at(0);
    return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  }));
  t.push_back(Check(61, {7701, 581}, 5107, Q("Spouse other names"), [] { return Longer(581, 30); }));
  t.push_back(Check(
      62, {7701, 581}, 5115, {}, [] { return BadNameChars(581); }, 15389));
  Append(t, NameRules(63, 7701, 581));
  // Date of death: a text that is not a date is passed over.
  t.push_back(Check(64, 201, 5009, {}, [] {
    const QDate death = ParseShortDate(GetFieldStr(31));
    // The last day of the year is included: a death on 30/06/2010 passes and one on 01/07/2010
    // reports.
    return Filled(31) && death.isValid() && death > QDate(2010, 6, 30);
  }));
  // Refund account.
  t.push_back(Check(65, 226, 5107, Q("EFT details - BSB"), [] { return Longer(35, 6); }));
  t.push_back(Check(66, 226, 5107, Q("EFT details - Account no.BSB"), [] { return Longer(36, 9); }));
  t.push_back(Check(67, 226, 5107, Q("EFT details - Account name"), [] { return Longer(37, 32); }));
  t.push_back(Check(
      68, 226, 5109, {}, [] { return HasInvalidChars(GetFieldStr(37)); }, 15391));
  t.push_back(Check(
      69, 226, 5115, {}, [] { return BadNameChars(36); }, 15390));
  // One of fields 33 and 34 must be checked. Rows 73 and 74 build on the answer: 33 forbids all
  // three account details and 34 requires all three.
  t.push_back(Check(70, 226, 5116, Q("EFT details"), [] { return FieldNotChecked(33) && FieldNotChecked(34); }));
  t.push_back(Check(71, 226, 5143, Q("EFT details - BSB"), [] { return NotWholeNumber(35); }));
  t.push_back(Check(72, 226, 5314, {}, [] {
    const QString bsb = GetFieldStr(35);
    // The comparison is by text, not by number, so the length test is needed too: "12345" sorts
    // after "012000" but has only five characters and reports. "012000" itself reports, and
    // "012001" passes.
    return Filled(35) && (!(bsb > QLatin1String("012000")) || bsb.size() < 6);
  }));
  t.push_back(Check(73, 226, 5315, {}, [] { return FieldChecked(33) && AnyFilled({35, 36, 37}); }));
  t.push_back(Check(74, 226, 5316, {}, [] { return FieldChecked(34) && (Empty(35) || Empty(36) || Empty(37)); }));
  t.push_back(Check(
      75, 226, 5341, {}, [] { return HasSpecialCharacter(GetFieldStr(37)); }, 15254));
  t.push_back(Check(76, 226, 5344, {}, [] {
    const QString account = GetFieldStr(36);
    // The account number is not trimmed, so a blank at either end reports as well.
    return account.contains(QChar('\'')) || account.contains(QChar(' '));
  }));
  return t;
}

}  // namespace

// The table is built on the first call and the same one is returned from then on.
const TCheckTable& PersonalDetailsChecks() {
  static const TCheckTable table = BuildTable();
  return table;
}

// RunValidation calls this section first, and it must stay ahead of the sections that use the
// engine.
void CheckPersonalDetails() {
  GlobalELSEditor();  // the later sections use the engine without creating it
  RunChecks(PersonalDetailsChecks());
}
