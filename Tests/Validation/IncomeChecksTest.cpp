// The income checks, from the occupation to the taxable income: each row fires on its
// boundary and stays silent one step inside it. Cases on derived fields (totals, the taxable
// income, the business and rent amounts) set them after the derived fields were worked out.

#include "CheckCaseSupport.h"

namespace {

using namespace texts;

// Last member of a case row. Without it a total follows its items: the salary row with 100000000
// withheld also expects the message on total tax withheld, though only the row was set. With it, a
// value such as 11500.5 in field 72 stays and can disagree with its items. A case that writes or
// clears a derived field needs this flag, or its value may be worked out again before the check
// runs.
constexpr bool Derived = false;  // the case sets derived fields itself

// Builds one salary row as text, so that a case can pass an amount no number field would hold as
// typed, such as "52000.50" or a blank. An empty string stands for a column left blank, which
// differs from "0": type R with a lump sum A of "0" is a case of its own.
QStringList Salary(const QString& abn, const QString& gross, const QString& lumpA, const QString& type,
                   const QString& lumpB, const QString& withheld) {
  // The cells are found by position, so their order and number must stay: ABN first, then a blank,
  // then gross, lump sum A, its type, lump sum B and the tax withheld at index 6. The remaining
  // five cells are the same in each case, so that a message can only come from the arguments.
  return {abn, "", gross, lumpA, type, lumpB, withheld, "", "N", "2", "", ""};
}
// Puts the built row into list 404. The cases keep 52000 gross and 11500 withheld, the amounts the
// other cases also expect from the starting return (Items = 11500, Calc = 52000), and vary one or
// two arguments, so that a message can be traced to the argument that changed.
void SalaryRow(const QString& abn, const QString& gross, const QString& lumpA, const QString& type,
               const QString& lumpB, const QString& withheld) {
  Lst(404, Salary(abn, gross, lumpA, type, lumpB, withheld));
}
// Number for rows whose ABN must stay silent. The ABN cases are variations of it: a twelfth digit
// added, the last digit replaced by a letter, and blanks between the groups, which are accepted
// and don't count towards the length. It stands at namespace scope so that the lambdas, which
// capture nothing, can read it.
const QString kAbn = QStringLiteral("11000000560");

// Each row holds a name, a lambda that changes the starting return, the messages expected
// afterwards and, optionally, Derived. An empty message list is a real expectation: the change
// must bring no message. Limits come in pairs where both sides matter, such as 101 and 100
// characters, or a gross payment of 100000000 and 99999999. When a limit moves, change both rows
// of its pair.
CheckCases OccupationAndSalary() {
  // Shared by the expected messages only. The setup lambdas have an empty capture list and can't
  // use this local, so a value needed while a case is being set up must be written there or stand
  // at namespace scope.
  const QString desc = QStringLiteral("ABP - Occupation description");
  // One fault can bring several messages, and the row must list them all. Type "RT" with a blank
  // lump sum A is too long, is neither R nor T, and has no amount behind it, hence three. Losses
  // of 52001 against an income of 52000 give Calc = -1 while the form still shows 52000, so the
  // subtotal rule and the taxable income rule both fire. In ResetField followed by Str, the comma
  // operator makes sure the field has its text type before the text is written.
  return {
      {"occupation description of 101", [] { Str(39, Repeat('a', 101)); }, {At(501, V7, desc)}},
      {"occupation description of 100", [] { Str(39, Repeat('a', 100)); }, {}},
      {"occupation description with |",
       [] { Str(39, "Accountant|Auditor"); },
       {At(501, "V9     - Invalid restricted name text field in Occupation Description", desc)}},
      {"salary without occupation code",
       [] { ClearField(38); },
       {At(351, "V45A   - Occupation code and description absent", QStringLiteral("Occupation code"))}},
      {"occupation code kept as text", [] { ResetField(38, dtSmallStr), Str(38, "221111"); }, {}},
      {"occupation code text that is no number",
       [] { ResetField(38, dtSmallStr), Str(38, "abc"); },
       {At(351, "V45A   - Occupation code and description absent", QStringLiteral("Occupation code"))}},
      {"occupation code not in the list", [] { Val(38, 999999); }, {At(503, "V50    - Check occupation code")}},
      {"ABN of 12 digits",
       [] { SalaryRow("110000005601", "52000", "", "", "", "11500"); },
       {At(501, V7, QStringLiteral("GFA - ABN number"))}},
      {"ABN of 11 digits with blanks", [] { SalaryRow("11 000 000 560", "52000", "", "", "", "11500"); }, {}},
      {"ABN with a letter",
       [] { SalaryRow("1100000056A", "52000", "", "", "", "11500"); },
       {At(501, V44, QStringLiteral("GFA - ABN number"))}},
      {"tax withheld above 99999999.99",
       [] { SalaryRow(kAbn, "52000", "", "", "", "100000000"); },
       {At(501, V7, QStringLiteral("AQB - Tax withheld")), At(2701, V7, QStringLiteral("Total tax withheld"))}},
      {"gross payment above 99999999",
       [] { SalaryRow(kAbn, "100000000", "", "", "", "11500"); },
       {At(501, V7, QStringLiteral("AQE - Gross payment"))}},
      {"gross payment of 99999999", [] { SalaryRow(kAbn, "99999999", "", "", "", "11500"); }, {}},
      {"lump sum A above 99999999",
       [] { SalaryRow(kAbn, "52000", "100000000", "R", "", "11500"); },
       {At(501, V7, QStringLiteral("AED - Lump sum A"))}},
      {"lump sum A type of two letters",
       [] { SalaryRow(kAbn, "52000", "", "RT", "", "11500"); },
       {At(501, V7, QStringLiteral("HDZ - Lump sum A payment type")),
        At(501, V35, QStringLiteral("HDZ - Lump sum A type must be \"R\" or \"T\"")),
        At(501, "V1776  - Total amount of Lump sum payments must be greater than zero")}},
      {"lump sum B above 99999999",
       [] { SalaryRow(kAbn, "52000", "", "", "100000000", "11500"); },
       {At(501, V7, QStringLiteral("AEF - Lump sum B"))}},
      {"gross payment with cents",
       [] { SalaryRow(kAbn, "52000.50", "", "", "", "11500"); },
       {At(501, V23, QStringLiteral("AQE - Gross payment"))}},
      {"lump sum A type X",
       [] { SalaryRow(kAbn, "52000", "100", "X", "", "11500"); },
       {At(501, V35, QStringLiteral("HDZ - Lump sum A type must be \"R\" or \"T\""))}},
      {"tax withheld with a thousandth",
       [] { SalaryRow(kAbn, "52000", "", "", "", "11500.999"); },
       {At(501, V38, QStringLiteral("AQB - Tax withhheld"))}},
      {"tax withheld 11500.99", [] { SalaryRow(kAbn, "52000", "", "", "", "11500.99"); }, {}},
      {"lump sum A without type",
       [] { SalaryRow(kAbn, "52000", "100", "", "", "11500"); },
       {At(501, "V1775  - Lump sum payments indicator must be present")}},
      {"type R with lump sum A of 0",
       [] { SalaryRow(kAbn, "52000", "0", "R", "", "11500"); },
       {At(501, "V1776  - Total amount of Lump sum payments must be greater than zero")}},
      {"gross payment without total tax withheld",
       [] { ClearField(72); },
       {At(501, "V49    - Check total tax withheld"),
        At(2701, "V87    - Total tax withheld incorrect", QStringLiteral("Total = 0   Items = 11500"))},
       Derived},
      {"losses above the subtotal",
       [] { Val(208, 52001); },
       {At(501, "V1967A - Losses claimed cannot be greater than the subtotal "),
        At(2701, "V95    - Taxable income must equal income less deductions less prior year losses",
           QStringLiteral("Calc = -1  Form = 52000"))},
       Derived},
  };
}

// Covers how far totals may differ from their parts, then the ratio rules of the single items. The
// tolerances are not alike: a taxable income of 52001 against a calculated 52000 is accepted and
// 52002 is not, while total tax withheld fires at 11500.5 against 11500. That same half dollar is
// silent when there are no items at all, because a total below one dollar then counts as none.
CheckCases TotalsAndItems2To11() {
  // Watch which side of a limit is silent. TFN amounts on interest fire at exactly half (50 of
  // 100) and are silent at 49.99, but tax on attributed PSI is accepted at half and fires at
  // 50.01. For dividends the limit is half the unfranked amount plus one: 100 / 2 + 1 = 51 is
  // silent and 51.01 fires. Tax on allowances fires when it equals the gross, and a cent less is
  // enough for silence.
  return {
      {"total tax withheld half a dollar above the items",
       [] { Val(72, 11500.5); },
       {At(2701, "V87    - Total tax withheld incorrect", QStringLiteral("Total = 11500.5   Items = 11500"))},
       Derived},
      {"total tax withheld an entered zero, no withholding",
       [] { Lst(404, {}), ClearField(41), ClearField(42), Val(72, ENTERED_ZERO); },
       {},
       Derived},
      {"total tax withheld below a dollar counts as none",
       [] { Lst(404, {}), ClearField(41), ClearField(42), Val(72, 0.5); },
       {},
       Derived},
      {"taxable income two dollars off",
       [] { Val(96, 52002); },
       {At(2701, "V95    - Taxable income must equal income less deductions less prior year losses",
           QStringLiteral("Calc = 52000  Form = 52002"))},
       Derived},
      {"taxable income a dollar off", [] { Val(96, 52001); }, {}, Derived},
      {"allowances gross above 99999999",
       [] { Val(56, 100000000); },
       {At(601, V7, QStringLiteral("Allowances gross"))}},
      {"allowances gross negative", [] { Val(56, -5); }, {At(601, V23, QStringLiteral("Allowances gross"))}},
      {"allowances tax negative",
       [] { Val(56, 1000), SetFieldType(55, dtCurrencyCnt), Val(55, -0.01); },
       {At(601, V38, QStringLiteral("Allowances tax withheld"))}},
      {"allowances tax equal to the gross",
       [] { Val(56, 100), Val(55, 100); },
       {At(601, "V86    - Check tips, director's fees tax withheld")}},
      {"allowances tax a cent below the gross", [] { Val(56, 100.01), Val(55, 100); }, {}},
      {"item 5 tax equal to the gross",
       [] { Val(65, 100), Val(64, 100); },
       {At(801, "V80    - Check newstart, allowances or special benefits tax withheld")}},
      {"item 6 tax equal to the gross",
       [] { Val(67, 100), Val(66, 100); },
       {At(901, "V81    - Check pension tax withheld amounts")}},
      {"super income stream with its elements entered as zero",
       [] {
         // All four element fields hold an entered zero, which is a given answer and not a blank,
         // and the income stream is still reported. The next case changes only field 2411 to 1 and
         // is silent, so a single element above zero satisfies the rule.
         Val(109, 1), Val(2411, ENTERED_ZERO), Val(2417, ENTERED_ZERO), Val(2418, ENTERED_ZERO),
             Val(2424, ENTERED_ZERO);
       },
       {At(1001, "V121   - Check Kelvandian annuities and superannuation income streams income amount.")},
       Derived},
      {"super income stream with a taxed element",
       [] { Val(109, 1), Val(2411, 1), Val(2417, ENTERED_ZERO), Val(2418, ENTERED_ZERO), Val(2424, ENTERED_ZERO); },
       {},
       Derived},
      {"super income stream payer with |",
       [] {
         Lst(408, {"Fund|", "100", "", "", ""});
       },
       {At(1001, V9, QStringLiteral("Item 7 - description"))}},
      {"attributed PSI tax above half",
       [] { Val(386, 100), Val(385, 50.01); },
       {At(1101, "V1398  - Tax withheld from attributed PSI incorrect")}},
      {"attributed PSI tax at half", [] { Val(386, 100), Val(385, 50); }, {}},
      {"attributed PSI tax with a zero income",
       [] { Val(386, ENTERED_ZERO), Val(385, 1); },
       {At(1101, "V1398  - Tax withheld from attributed PSI incorrect"),
        At(1101, "V1690  - Check attributed personal services tax withheld")}},
      {"total tax withheld above 99999999.99",
       [] { Val(72, 100000000); },
       {At(2701, "V87    - Total tax withheld incorrect", QStringLiteral("Total = 100000000   Items = 11500")),
        At(2701, V7, QStringLiteral("Total tax withheld"))},
       Derived},
      {"fringe benefits above 99999999", [] { Val(126, 100000000); }, {At(1201, V7, QStringLiteral("Item 10 Gross"))}},
      {"interest accounts with bad characters, one entry",
       [] {
         // Two cells of the same entry hold a forbidden character, yet one message is expected:
         // the rule reports the entry once and not each cell.
         Lst(842, {"Bank|", "", "Bank#", ""});
       },
       {At(1301, V9, QStringLiteral("Item 10 - Gross Interest"))}},
      {"interest deductions without interest",
       [] { Val(89, 10); },
       {At(1301, "V94    - Interest income absent")},
       Derived},
      {"TFN amounts half the interest",
       [] { Val(73, 100), Val(74, 50); },
       {At(1301, "V118   - Check gross interest income")}},
      {"TFN amounts below half the interest", [] { Val(73, 100), Val(74, 49.99); }, {}},
      {"dividend payers with bad characters",
       [] {
         Lst(2007, {"Div|", ""});
       },
       {At(1401, V9, QStringLiteral("Item 11 - Dividends"))}},
      {"franking credit 482 on 1000 franked",
       [] { Val(76, 1000), Val(77, 482); },
       {At(1401, "V46A   - Check franked amount and franking credit amount")}},
      {"franking credit 481 on 1000 franked", [] { Val(76, 1000), Val(77, 481); }, {}},
      {"franked without credit", [] { Val(76, 100); }, {At(1401, "V46B   - Check franking credit amount")}},
      {"TFN amounts above half the unfranked plus one",
       [] { Val(75, 100), Val(78, 51.01); },
       {At(1401, "V127   - Check dividends")}},
      {"TFN amounts at half the unfranked plus one", [] { Val(75, 100), Val(78, 51); }, {}},
      {"dividend deductions without dividends", [] { Val(2686, 10); }, {At(1401, "V94B - Dividend income absent.")}},
      {"upfront discount above 1000 without the total",
       [] { Val(2693, 1000.01); },
       {At(3201, "V2373 - Total assessable discount amount missing."),
        At(3201, "V2376 - Check the total assessable discount amount for correct reduction amount")}},
      {"upfront discount of 1000 without the total", [] { Val(2693, 1000); }, {}},
      {"assessable discount without its parts",
       [] { Val(2578, 100); },
       {At(3201, "V2374 - ESS amounts are missing"),
        At(3201,
           "V2375 - The Total assessable discount amount at label B must equal the sum of labels E, F and G where "
           "label D is blank.")}},
      {"assessable discount equal to its parts", [] { Val(2578, 100), Val(2694, 60), Val(2695, 40); }, {}},
  };
}

// The starting return has no amounts for these items, so a single value is often enough to break a
// rule between two fields, such as a deduction of 10 with no distribution. Rows also assume that
// nothing is left over from the row before: capital gains without the event answer relies on field
// 170 being unchecked, although the previous row checks it.
CheckCases Items13To24() {
  // Codes are checked for length, for characters and against a list. "DD" expects only the length
  // message, while "|" has the right length and expects both the character and the list message.
  // The list is case-sensitive: trust code "T" passes and "t" does not. An entered zero counts as
  // an amount given, so farm deposits of zero without PP income still fire. A total of 100.01 over
  // parts of 100 shows that net PP income and deferred losses are held to the cent.
  return {
      {"PP distribution below -99999999",
       [] { Val(146, -100000000); },
       {At(1502, V7, QStringLiteral("Item 13 - Distribution from PP income"))}},
      {"PP distribution of -99999999", [] { Val(146, -99999999); }, {}},
      {"PP landcare above 99999999",
       [] { Val(148, 100000000); },
       {At(1502, V7, QStringLiteral("Item 13 - PP Landcare expenses")),
        At(1502, "V266   - Check PP income distribution from partnerships and trusts")},
       Derived},
      {"PP other deduction code of two letters",
       [] { Str(1227, "DD"); },
       {At(1502, V7, QStringLiteral("Item 13 - PP - Other deductions relating to distribution type"))},
       Derived},
      {"PP other deduction code |",
       [] { Str(1227, "|"); },
       {At(1502, V9, QStringLiteral("Item 13 - PP - Other deductions relating to distribution type")),
        At(1502, "V35    - PP Other deuction code must be one of [D, P]",
           QStringLiteral("13 - PP other deduction code"))},
       Derived},
      {"trust code in a small letter",
       [] { Str(985, "t"); },
       {At(1502, "V35    - Trust code must be one of [T, S, I, H, U, D, P, Q, M, F]",
           QStringLiteral("13 - PP Trust Code"))}},
      {"trust code T", [] { Str(985, "T"); }, {}},
      {"PP partnership income with cents",
       [] { SetFieldType(146, dtCurrencyCnt), Val(146, 100.5); },
       {At(1502, V40, QStringLiteral("Item 13 - PP Partnership income"))}},
      {"NPP deduction without NPP distribution",
       [] { Val(154, 10); },
       {At(1502, "V47A   - Check Non-PP income distribution amount")},
       Derived},
      {"farm deposits of an entered zero without PP income",
       [] { Val(167, ENTERED_ZERO); },
       {At(1502, "V234B  - Net farm management deposits or withdrawals exceeds net primary production income")}},
      {"trust loss distributed",
       [] { Val(147, -100); },
       {At(1502, "V311   - An overall trust loss cannot be distributed to an individual")}},
      {"PP other deduction code with an entered-zero deduction",
       [] { Str(1227, "D"), Val(149, ENTERED_ZERO); },
       {At(1502, "V1687  - Check action code")},
       Derived},
      {"credit without distributions",
       [] { Val(1583, 0.01); },
       {At(1502, "V1896 - Check PP and Non-PP income distribution amounts or total current year capital gains. ")}},
      {"mature-age partner without net income from working",
       [] {
         Str(27, "01/01/1950");
         // Sixteen blank cells of which only the first is filled: the row names a partnership but
         // carries no amount, which is what the expected message asks for. The cells are addressed
         // by position, so the row keeps its full width even though the rest stays blank.
         QStringList row(16);
         row[0] = QStringLiteral("Partnership");
         Lst(894, row);
       },
       {At(1502,
           "V9999 - Net income from working from partnerships is required to calculate your Mature Age Workers Tax "
           "Offset (Item 13 – Partnerships)")}},
      {"PSI no-ABN tax above half",
       [] { Val(157, 100), Val(389, 50.01); },
       {At(1601, "V1383A - PSI Tax withheld where ABN not quoted is incorrect")}},
      {"PSI no-ABN income without tax",
       [] { Val(157, 100); },
       {At(1601, "V1383B - PSI Tax withheld where ABN not quoted is required")}},
      {"PSI without the PSI answer",
       [] { Val(2003, 1); },
       {At(1601, "V1894  - Did you receive any PSI answer required")}},
      {"results test without its answers",
       [] { Chk(2020); },
       {At(1601, "V1895  - Did you satisfy the results test answer required")}},
      {"net PP income a cent off",
       [] { Val(163, 100.01), Val(1236, 100), Val(2038, 100), Chk(2008); },
       {At(1701, "V1673A - Net PP income/loss incorrect.  Check and correct")},
       Derived},
      {"net PP income equal", [] { Val(163, 100), Val(1236, 100), Val(2038, 100), Chk(2008); }, {}, Derived},
      {"business address unknown",
       [] { Str(281, "Unknown St"); },
       {At(1703, "V210M  - UNKNOWN is not a valid Address")}},
      {"total deferred losses a cent above the parts",
       [] { Val(392, 100.01), Val(383, 100); },
       {At(1801, "V1375  - Primary production and/or Non-primary production total deferred losses incorrect"),
        At(1801, "V1378  - Business loss activity details missing"),
        At(1801, "V1495  - Primary production and/or Non-primary production total deferred losses incorrect")},
       Derived},
      {"farm withdrawal above PP income",
       [] { Val(167, -100); },
       {At(1901, "V234A  - Net farm management deposits or withdrawals exceeds net primary production income")}},
      {"net capital gain above the gains",
       [] { Chk(170), Val(174, 100), Val(169, 90); },
       {At(2001, "V1434A - Net capital gain incorrect")}},
      {"capital gains without the event answer", [] { Val(169, 50); }, {At(2001, "V1182B - Check capital gains")}},
      {"capital gains review pending",
       [] { Chk(2668); },
       {At(2103,
           "V9999 - Review data at Capital gains. Click Next to complete the calculations required at Item 18.")}},
      {"foreign trust question not answered",
       [] { SetFieldUnchecked(178); },
       {At(2201, V17, QStringLiteral("Item 19 - Did you have interest in a foreign trust"))},
       Derived},
      {"foreign trust No with income",
       [] { Val(180, 1); },
       {At(2201, "V132   - Check CFC/foreign trust question or income")},
       Derived},
      {"FIF income without the FIF answer",
       [] { SetFieldUnchecked(184), Val(186, 0.01); },
       {At(2201, V17, QStringLiteral("Item 19 - Did you have an interest in foreign investment")),
        At(2201, "V309A  - Check FIF/FLP question or income")},
       Derived},
      {"foreign assets question not answered",
       [] { SetFieldUnchecked(193); },
       {At(2301, V17, QStringLiteral("Item 20 - Asset > 50,000 question"))}},
      {"foreign tax credits above 1000 without foreign income",
       [] { Val(192, 1000.01); },
       {At(2301, "V144   - Check foreign income tax offset and foreign source income")}},
      {"foreign tax credits of 1000", [] { Val(192, 1000); }, {}},
      {"foreign employment income above the assessable foreign income",
       [] { Val(2699, 10); },
       {At(2301, "V1005  - Check Assessable foreign income amount")}},
      {"foreign source discounts above the assessable discount",
       [] { Val(2707, 1); },
       {At(2301, "V2391 - Check foreign source discounts amount")}},
      {"rental deductions without rent or schedule",
       [] { Val(196, 10); },
       {At(2401, "V91A   - Gross rent absent"), At(2401, "V91C   - Rental schedule must be completed")},
       Derived},
      {"rental schedule with zero amounts",
       [] {
         // Field 710 is written inside the worksheet's own lambda, so it belongs to schedule 1 and
         // not to the main return. With a schedule present, the message that one must be completed
         // is no longer expected, unlike in the case above.
         Ws(4, 1, [] { Str(710, "Flat"); });
         // Entered zeros, not blanks: the fields are filled in but give no rent and no deduction,
         // which leads to the message about required amounts. Derived keeps them from being
         // replaced by totals of the schedule.
         Val(196, ENTERED_ZERO), Val(197, ENTERED_ZERO), Val(198, ENTERED_ZERO);
       },
       {At(2401, "V91D   - Rental income and deduction amounts are required")},
       Derived},
      {"life assurance bonuses above 99999999",
       [] { Val(200, 100000000); },
       {At(2501, V7, QStringLiteral("Item 22 - Life assurance bonuses"))}},
      {"forestry income above 99999999",
       [] { Val(2465, 100000000); },
       {At(3001, V7, QStringLiteral("Item 23 - Forestry managed investment scheme income"))}},
      {"LSPIA tax negative",
       [] { Val(207, 100), SetFieldType(206, dtCurrencyCnt), Val(206, -0.01); },
       {At(2601, V38, QStringLiteral("Item 24 - Tax withheld LSPIA"))},
       Derived},
      {"category 1 arrears description of 37",
       [] {
         // One character over the limit of 36. The expected field name ends with the whole
         // description, so the message must quote the text uncut even though it is too long.
         Lst(447, {Repeat('a', 37), "100", "", "", "", "", ""});
       },
       {At(2601, V7, QStringLiteral("Item 24 - Cat 1 LSPA - ") + Repeat('a', 37))}},
      {"category 1 other without amount",
       [] {
         Lst(448, {"Refund", "", ""});
       },
       {At(2601, "V290   - Other income type category one details are incomplete",
           QStringLiteral("Item 24 - Category 1 - Other income"))}},
      {"category 1 other empty row",
       [] {
         // A wholly blank row is skipped, whereas the case above, with a description but no
         // amount, is incomplete. The rule therefore looks at half-filled rows only, and an empty
         // line left in the list does no harm.
         Lst(448, {"", "", ""});
       },
       {}},
      {"category 2 other with cents",
       [] {
         Lst(847, {"Other", "A", "12.5", "", ""});
       },
       {At(2601, V23, QStringLiteral("Item 24 - Cat 2 Other - 12.5"))}},
      {"category 2 arrears without description",
       [] {
         // The opposite gap to the category 1 case: the amount is there and the description is
         // missing. Either half alone makes a row incomplete.
         Lst(846, {"", "100", "", ""});
       },
       {At(2601, "V289   - Other income type category two details are incomplete",
           QStringLiteral("Item 24 - Category 2 - LSPA"))}},
      {"balancing charge above 99999999",
       [] { Val(563, 100000000); },
       {At(2601, V7, QStringLiteral("Item 24 - Motor Vehicle Balancing Charge"))}},
      {"taxable income blank",
       [] { ClearField(96); },
       {At(2701, "V95    - Taxable income must equal income less deductions less prior year losses",
           QStringLiteral("Calc = 52000  Form = ")),
        At(2701, V17, QStringLiteral("Taxable income"))},
       Derived},
      {"net income from working without its sources",
       [] { Val(2037, 0.01); },
       {At(2701, "V1966A - Check net income from working amounts ")},
       Derived},
  };
}

// Business activities for the income test of the non-commercial loss rules.
void Activities() {
  // Each activity is its own copy of worksheet 6, numbered from 1, so fields 710 and 715 or 717
  // can be set again without overwriting another activity. Farm checks 715 and serves as the
  // contrast: it comes first but must not be named in the notice.
  Ws(6, 1, [] { Str(710, "Farm"), Chk(715); });
  Ws(6, 2, [] { Str(710, "Shop"), Chk(717); });
  // A second activity with 717 checked, after Shop. The expected notice names Shop alone, so this
  // entry shows that the first match is reported and later ones add neither a name nor a second
  // message. The order of the three activities matters for that.
  Ws(6, 3, [] { Str(710, "Cafe"), Chk(717); });
}

// The notice needs both an activity with field 717 checked and an income of at least 250000. The
// two rows share the same activities and differ by one cent, 250000 against 249999.99, so only the
// income decides between them.
CheckCases NonCommercialLossNotice() {
  // Fields 96 and 2389 get the same amount in both rows, and Derived keeps them, since the
  // starting return would otherwise give a taxable income of 52000. The taxable income then no
  // longer fits the 52000 worked out from the items, but no message about that is expected here.
  return {
      {"income of 250000 with two activities that passed test 2",
       [] { Activities(), Val(96, 250000), Val(2389, 250000); },
       {At(1801,
           "V9999 - Check business activity loss. You have advised business activity Shop has passed one of the four "
           "tests and that you have met the income test requirement. Qivo has calculated your income test amount to "
           "be $250,000 or more. Click More for further details or click Next and correct item 16.")},
       Derived},
      {"income a cent below 250000", [] { Activities(), Val(96, 249999.99), Val(2389, 249999.99); }, {}, Derived},
  };
}

// Adds nothing to the fixture; it gives these tests a name of their own, which TEST_F needs and
// which allows them to be selected as a group.
class IncomeChecksTest : public ValidationTest {};

// All four tables run against the same entry point, CheckIncome, so a row sees the messages of
// every income rule and not only those of its own table. A new rule there can therefore break rows
// in any of the tables. A new table needs a TEST_F line of its own, or its rows are never run.
TEST_F(IncomeChecksTest, OccupationAndSalary) { RunCheckCases(CheckIncome, OccupationAndSalary()); }
TEST_F(IncomeChecksTest, TotalsAndItems2To11) { RunCheckCases(CheckIncome, TotalsAndItems2To11()); }
TEST_F(IncomeChecksTest, Items13To24) { RunCheckCases(CheckIncome, Items13To24()); }
TEST_F(IncomeChecksTest, NonCommercialLossNotice) { RunCheckCases(CheckIncome, NonCommercialLossNotice()); }

}  // namespace
