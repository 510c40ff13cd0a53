// The personal-details checks: each row fires on its boundary and stays silent one step
// inside it, with the exact text, screen and item. They read no derived field but the taxable
// income, which the cases set themselves.

#include "CheckCaseSupport.h"

namespace {

using namespace texts;

// Checks CheckPersonalDetails against tables of cases, one function per subject, each run by a
// test at the end. The cases start from a default return that is already acceptable, as the row
// with an empty lambda and no expected entries shows. A row therefore changes only the fields its
// rule needs, and whatever is reported comes from that change. At builds an expected entry from
// the screen, the text and, where there is one, the item. Changing a default value in the fixture
// can upset rows that never mention that field.
const QString kAgent = QStringLiteral("AAE - Tax Agent No"), kTfn = QStringLiteral("AAD - Tax File Number");
// Also expected for an empty home suburb, on screen 204, so the screen and item tell the two
// addresses apart, not the text.
constexpr const char* V17Postal = "V17    - Mandatory field missing - Current Postal Address";
constexpr const char* V71Postal = "V71    - Invalid restricted address text field in Current Postal Address";
// Expected for XYZ but not for nsw, so the comparison with the list ignores case.
constexpr const char* V35State = "V35    - State must be one of ACT, NSW, VIC, TAS, QLD, SA, NT or WA";
// The lower limit is inclusive: 0199 is refused and 0200 passes. A letter or a fifth digit brings
// this entry as well as the one for the format or length.
constexpr const char* V35Postcode = "V35    - Postcode must be between 0200 and 9999";
// Shared by the family, first and other names of the spouse. The expected entries carry no item,
// so they do not say which of the three is at fault.
constexpr const char* V15Spouse = "V15    - Invalid restricted name text field in Spouse Name";

// Field 997 is the agent number and field 1 the TFN. Box 870 marks a test return, on which the
// test agent number and test TFN pass together; on a production return either is refused. Ticking
// 870 alone reports only the TFN, so an ordinary agent number is accepted on a test return. An
// empty TFN matters only when box 161 requires one.
CheckCases AgentAndTaxFileNumber() {
  // An agent number that is too long gives the length entry alone, whereas a TFN of ten digits
  // also fails its check digit. Blanks do not count towards the TFN's length: "123 456 782" has
  // eleven characters but nine digits, and passes. The accounting period needs both dates or
  // neither. 01/07/2009 to 30/06/2010 is refused because it is the ordinary income year; starting
  // on 02/07/2009 is enough to make it a substituted one.
  return {
      {"agent number of 9 characters", [] { Str(997, "111100470"); }, {At(101, V7, kAgent)}},
      {"agent number of 8 characters (the default)", [] {}, {}},
      {"agent number empty",
       [] { Str(997, ""); },
       {At(101, V17, kAgent), At(101, "V21    - Invalid tax agent number", kAgent)}},
      {"agent number check digit",
       [] { Str(997, "11110048"); },
       {At(101, "V21    - Invalid tax agent number", kAgent)}},
      {"agent number with a letter",
       [] { Str(997, "1111004A"); },
       {At(101, "V21    - Invalid tax agent number", kAgent), At(101, V44, kAgent)}},
      {"agent number not for this lodger",
       [] { Str(997, "11110010"); },
       {At(101, "V85    - Form Type is not valid for this lodger of ELS forms", kAgent)}},
      {"test agent number on a production return",
       [] { Str(997, "00013000"); },
       {At(101, "V1211  - Production returns cannot have test tax agent numbers", kAgent)}},
      {"test agent number and test TFN on a test return",
       [] { Str(997, "00013000"), Chk(870), Str(1, "70091946"); },
       {}},
      {"accounting period half given",
       [] { Str(1216, "01/07/2009"); },
       {At(201, "V25    - Incomplete date substituted accounting period")}},
      {"accounting period that is the income year",
       [] { Str(1216, "01/07/2009"), Str(1217, "30/06/2010"); },
       {At(201, "V1542  - Dates do not indicate a substituted accounting period")}},
      {"accounting period a day short", [] { Str(1216, "02/07/2009"), Str(1217, "30/06/2010"); }, {}},
      {"TFN of 10 digits", [] { Str(1, "1234567820"); }, {At(201, V7, kTfn), At(201, V20, kTfn)}},
      {"TFN of 9 digits with blanks", [] { Str(1, "123 456 782"); }, {}},
      {"TFN required and empty", [] { Chk(161), Str(1, ""); }, {At(201, V17, kTfn)}},
      {"TFN empty, not required", [] { Str(1, ""); }, {}},
      {"TFN check digit", [] { Str(1, "123456783"); }, {At(201, V20, kTfn)}},
      {"test TFN on a production return",
       [] { Str(1, "70091946"); },
       {At(201, "V1203  - Production returns cannot have test tax file numbers", kTfn)}},
      {"ordinary TFN on a test return",
       [] { Chk(870); },
       {At(201, "V1203  - Production returns cannot have test tax file numbers",
           QStringLiteral("Test returns should have test tax file numbers"))}},
  };
}

// Box 4 is the default answer for sex and box 5 the other one, so a row for a woman must clear 4
// before ticking 5. The row without a sex empties the title too, which keeps the title and sex
// comparison out of it, and expects entries on two screens, 225 and 201.
CheckCases ResidencyTitleAndSex() {
  // Titles are compared without regard to case, as "mrs" shows, and Dr fits either of the rules
  // for MR and MRS. A date of death calls for an executor's title such as EF. 30/06/2010 is the
  // last date accepted and 01/07/2010 is refused. The text 31/02/2011 names a later year, yet it
  // is silent: it is no calendar date, so there is nothing to compare.
  return {
      {"residency not answered",
       [] { SetFieldUnchecked(2); },
       {At(201, "V17    - You must answer the residency question", QStringLiteral("Resident"))}},
      {"not resident with net income from working",
       [] { Chk(3), Val(2037, 100); },
       {At(201, "V1965 - Check residency status or age ")}},
      {"title with a full stop",
       [] { Str(6, "M.R"); },
       {At(201, "V15    - Invalid restricted name text field in Title field", QStringLiteral("Title"))}},
      {"sex not given",
       [] { Str(6, ""), SetFieldUnchecked(4); },
       {At(225, V17, QStringLiteral("Sex")),
        At(201, "V35    - Sex must be selected as either Male or Female", QStringLiteral("Taxpayer Sex Code"))}},
      {"MR for a woman",
       [] { SetFieldUnchecked(4), Chk(5); },
       {At(201, "V41A   - Title does not match sex code", QStringLiteral("Title/Sex"))}},
      {"MRS for a man",
       [] { Str(6, "mrs"); },
       {At(201, "V41B   - Title does not match sex code", QStringLiteral("Title/Sex"))}},
      {"Dr for a man", [] { Str(6, "Dr"); }, {}},
      {"deceased with an ordinary title",
       [] { Str(31, "01/01/2010"); },
       {At(201, "V143   - Check deceased taxpayer's title", QStringLiteral("Death/Title"))}},
      {"deceased, executor's title", [] { Str(31, "30/06/2010"), Str(6, "EF"); }, {}},
      {"date of death after the year",
       [] { Str(31, "01/07/2010"), Str(6, "EF"); },
       {At(201, "TE5009 - Taxpayer date of death cannot be in the future")}},
      {"date of death that is not a date", [] { Str(31, "31/02/2011"), Str(6, "EF"); }, {}},
  };
}

// Field 7 is the family name, 576 the first name, 577 the other names and 384 the previous name.
// For the family and first names, rows on both sides of the limit pin it down: 30 passes and 31
// fails, 15 passes and 16 fails. The long values consist of letters only, so that no character
// rule adds an entry.
CheckCases Names() {
  // The punctuation rules do not overlap: "Smith--Jones" gives only the repetition entry and
  // "Smith - Jones" only the spacing entry, while the single apostrophe and hyphen in
  // "O'Neil-Smith" pass. "12 34" counts as all digits despite its blank. The content of a previous
  // name is tested only when box 10 says the name changed: "Mrs Smith" gives the title entry with
  // the box ticked, but just "not required" without it.
  return {
      {"family name of 31", [] { Str(7, Repeat('a', 31)); }, {At(201, V7, QStringLiteral("Family name"))}},
      {"family name of 30", [] { Str(7, Repeat('a', 30)); }, {}},
      {"family name with a !",
       [] { Str(7, "Cit!zen"); },
       {At(201, "V15    - Invalid restricted name text field in Family Name ")}},
      {"family name empty", [] { Str(7, ""); }, {At(201, "V17    - Family name must be present")}},
      {"executor form",
       [] { Str(7, "Exec for Smith"); },
       {At(201, "V137A  - Individual name field contains 'Exec for', 'Rep for', or 'Trustee for'")}},
      {"all digits",
       [] { Str(7, "12 34"); },
       {At(201, "V138B  - Field cannot contain all numeric characters including any spaces")}},
      {"repeated hyphen",
       [] { Str(7, "Smith--Jones"); },
       {At(201,
           "V138C  - Individual or non individual name field contains repeated hyphen, apostrophe, or space "
           "characters")}},
      {"spaced hyphen",
       [] { Str(7, "Smith - Jones"); },
       {At(201, "V139   - Name field must not have space hyphen space combinations")}},
      {"title in the name",
       [] { Str(576, "Mr John"); },
       {At(201, "V140   - Individual name field cannot contain title MR, MRS, MISS, MS")}},
      {"suffix in the name",
       [] { Str(577, "Paul Jnr"); },
       {At(201, "V141   - Individual name field contains suffix abbreviation")}},
      {"an ordinary compound name", [] { Str(7, "O'Neil-Smith"); }, {}},
      {"first name of 16", [] { Str(576, Repeat('a', 16)); }, {At(201, V7, QStringLiteral("First name"))}},
      {"first name of 15", [] { Str(576, Repeat('a', 15)); }, {}},
      {"first name with a digit sign",
       [] { Str(576, "Jo#n"); },
       {At(201, "V15    - Invalid restricted name text field in First Name ")}},
      {"other names without first name", [] { Str(576, ""); }, {At(201, "V301D  - First name must be present")}},
      {"other names of 31", [] { Str(577, Repeat('a', 31)); }, {At(201, V7, QStringLiteral("Other names"))}},
      {"other names with a full stop",
       [] { Str(577, "P."); },
       {At(201, "V15    - Invalid restricted name text field in Other Given Names")}},
      {"name change not answered", [] { SetFieldUnchecked(9); }, {At(202, V17)}},
      {"name changed without previous name", [] { Chk(10); }, {At(202, "V471A  - Taxpayer previous surname required")}},
      {"name unchanged with previous name",
       [] { Str(384, "Smith"); },
       {At(202, "V471B  - Previous surname not required")}},
      {"previous name of 31", [] { Chk(10), Str(384, Repeat('a', 31)); }, {At(202, V7)}},
      {"previous name with a full stop",
       [] { Chk(10), Str(384, "Sm.th"); },
       {At(202, "V15    - Invalid restricted name text field in Previous Name fields")}},
      {"previous name with a title",
       [] { Chk(10), Str(384, "Mrs Smith"); },
       {At(202, "V140   - Individual name field cannot contain title MR, MRS, MISS, MS")}},
      {"previous name tested only when the name changed",
       [] { Str(384, "Mrs Smith"); },
       {At(202, "V471B  - Previous surname not required")}},
  };
}

// Fields 11 to 16 hold the postal address, reported on screen 203, and 21 to 26 the home address,
// on 204. State, postcode and country are judged together: a state without a postcode, a postcode
// without a state, and neither of them without a country each have their own entry. A foreign
// country needs state and postcode empty, so France alone clashes with the defaults. The home
// country of 21 characters brings that same clash besides its length entry.
CheckCases Addresses() {
  // Items for entries that point to an address as a whole, not to one line of it. They are used
  // only while the list is being built; the row lambdas capture nothing and so do not depend on
  // these locals.
  const QString whole = QStringLiteral("Current postal address"), home = QStringLiteral("Home address");
  return {
      {"postal line 1 of 39", [] { Str(11, Repeat('a', 39)); }, {At(203, V7, QStringLiteral("Postal address line 1"))}},
      {"postal line 1 of 38", [] { Str(11, Repeat('a', 38)); }, {}},
      {"postal suburb of 28", [] { Str(13, Repeat('a', 28)); }, {At(203, V7, QStringLiteral("Postal address suburb"))}},
      {"home country of 21",
       [] { Str(26, Repeat('a', 21)); },
       {At(204, V7, QStringLiteral("Home address country")),
        At(204, "V210E  - State, postcode, or country requires checking", QStringLiteral("Home address"))}},
      {"postal line 1 empty", [] { Str(11, ""); }, {At(203, V17Postal, QStringLiteral(" - Postal address line 1"))}},
      {"postal suburb empty", [] { Str(13, ""); }, {At(203, V17Postal, QStringLiteral(" - Postal address suburb"))}},
      {"home suburb empty", [] { Str(23, ""); }, {At(204, V17Postal, QStringLiteral("Home address suburb"))}},
      {"postal state not a state", [] { Str(14, "XYZ"); }, {At(203, V35State, QStringLiteral("Postal Address State"))}},
      {"postal state in small letters", [] { Str(14, "nsw"); }, {}},
      {"postal postcode below 0200",
       [] { Str(15, "0199"); },
       {At(203, V35Postcode, QStringLiteral("Postal Address Postcode"))}},
      {"postal postcode 0200", [] { Str(15, "0200"); }, {}},
      {"home postcode with a letter",
       [] { Str(25, "20a0"); },
       {At(204, V35Postcode, QStringLiteral("Home Address Postcode")),
        At(204, V44, QStringLiteral("Home Address Postcode"))}},
      {"postal postcode of 5",
       [] { Str(15, "20000"); },
       {At(203, V7, QStringLiteral("Postal address postcode")),
        At(203, V35Postcode, QStringLiteral("Postal Address Postcode"))}},
      {"postal line 1 with #",
       [] { Str(11, "Unit 1 # 12 Main St"); },
       {At(203, V71Postal, QStringLiteral(" - Postal address line 1"))}},
      {"home line 2 with a full stop",
       [] { Str(22, "St. Kilda"); },
       {At(204, "V71    - Invalid restricted address text field in Home Address",
           QStringLiteral(" - Home address line 2"))}},
      {"postal line 2 of digits only",
       [] { Str(12, "12 34"); },
       {At(203, "V138B  - Field cannot contain all numeric characters including any spaces",
           QStringLiteral(" - Postal address line 2"))}},
      {"postal suburb with a digit",
       [] { Str(13, "Springfield 2"); },
       {At(203, "V210A  - Suburb/town contains numerics", whole)}},
      {"home suburb with a state",
       [] { Str(23, "Springfield NSW"); },
       {At(204, "V210B  - Suburb/town has State code present", home)}},
      {"overseas postal address with a state",
       [] { Str(16, "France"); },
       {At(203, "V210E  - State, postcode, or country requires checking", whole)}},
      {"overseas postal address", [] { Str(14, ""), Str(15, ""), Str(16, "France"), Str(13, "Paris 16"); }, {}},
      {"postal state without postcode", [] { Str(15, ""); }, {At(203, "V210G  - Postcode must be present", whole)}},
      {"postal postcode without state", [] { Str(14, ""); }, {At(203, "V210H  - State must be present", whole)}},
      {"home state, postcode and country empty",
       [] { Str(24, ""), Str(25, ""); },
       {At(204, "V210I  - State, postcode, or country requires checking", home)}},
      {"postal country the home country in small letters",
       [] { Str(14, ""), Str(15, ""), Str(16, "kelvandia"); },
       {At(203, "V210K  - Country cannot be Kelvandia", whole)}},
      {"postal line 2 unknown",
       [] { Str(12, "Address unknown"); },
       {At(203, "V210M  - UNKNOWN is not a valid Address")}},
      {"home suburb unknown", [] { Str(23, "Unknown"); }, {At(204, "V210M  - UNKNOWN is not a valid Address")}},
      {"care of without line 2",
       [] { Str(11, "C/- J Smith"); },
       {At(203, "V1220  - C/- must be followed by a Name and the Address on line 2", whole),
        At(203, "V1213 - Address field contains incorrect care of reference ")}},
      {"care of alone on line 2",
       [] { Str(12, "C/-"); },
       {At(203, "V1214 - Address line 2 field contains care of reference ")}},
      {"home address as above",
       [] { Str(21, "As above"); },
       {At(204,
           "V1212  - Field contains 'AS ABOVE' at the beginning of the field with space after, in the field with "
           "space before and after, or at the end of the field with space before",
           home)}},
      {"home line 2 ending in 'as above'",
       [] { Str(22, "same as above"); },
       {At(204,
           "V1212  - Field contains 'AS ABOVE' at the beginning of the field with space after, in the field with "
           "space before and after, or at the end of the field with space before",
           home)}},
      {"'as abovementioned' is no 'as above'", [] { Str(22, "as abovementioned"); }, {}},
  };
}

// These rows rely on the current date being held at 15/08/2010, which also appears in the expected
// item. A birth date on that day passes and the next day is refused; with a running clock both
// rows would lose their meaning.
CheckCases BirthAndTelephone() {
  // Field 28 is the area code and 29 the number. The default return has both, so emptying one
  // leaves the other without its partner and brings the matching entry. Only digits are accepted,
  // which rules out the hyphen in "9999-8888". An area code of five digits gives the length entry,
  // while a single digit is reported as too short by a different rule.
  return {
      {"date of birth missing", [] { Str(27, ""); }, {At(201, "V17    - Date of Birth is mandatory")}},
      {"date of birth tomorrow",
       [] { Str(27, "16/08/2010"); },
       {At(201, "V222A  - Date of birth must be less than or equal to today's date",
           QStringLiteral("DOB = 16/08/2010  Date: 15/08/2010"))}},
      {"date of birth today", [] { Str(27, "15/08/2010"); }, {}},
      {"area code of 5", [] { Str(28, "02345"); }, {At(203, V7, QStringLiteral("Daytime contact area code"))}},
      {"phone number of 16",
       [] { Str(29, Repeat('9', 16)); },
       {At(203, V7, QStringLiteral("Daytime contact phone number"))}},
      {"phone number of 15", [] { Str(29, Repeat('9', 15)); }, {}},
      {"area code with a letter", [] { Str(28, "0a"); }, {At(203, V44, QStringLiteral("Daytime contact area code"))}},
      {"phone number with a hyphen",
       [] { Str(29, "9999-8888"); },
       {At(203, V44, QStringLiteral("Daytime contact phone number"))}},
      {"area code without number", [] { Str(29, ""); }, {At(203, "V173A  - Daytime phone number required")}},
      {"number without area code", [] { Str(28, ""); }, {At(203, "V173B  - Daytime phone area code required")}},
      {"area code of 1",
       [] { Str(28, "2"); },
       {At(203, "V1577  - Phone area code should contain 2 numeric characters")}},
  };
}

// Field 262 is the spouse's family name, 580 the first name, 581 the other names and 270 the
// income. A first name needs a family name, and other names need a first name. Rows about the form
// of a name put 1 in field 270, so that the rules on missing spouse income stay quiet and the name
// is the only fault.
CheckCases Spouse() {
  // Cents are dropped before amounts are compared: 2243.4 still acts as the T1 offset of 2243, and
  // 0.4 of a dependant counts as none. The super offset in 219 is finer, since 0.01 is a claim but
  // an entered zero is not. With box 267 ticked, spouse details are refused unless a date such as
  // the start in 268 shows a spouse for part of the year. "2Jane" passes the character rule and is
  // stopped only by the rule on the leading digit.
  return {
      {"spouse family name of 31",
       [] { Str(262, Repeat('a', 31)), Val(270, 1); },
       {At(7701, V7, QStringLiteral("Spouse family name"))}},
      {"spouse family name with a full stop", [] { Str(262, "Sm.th"), Val(270, 1); }, {At(7701, V15Spouse)}},
      {"spouse income without a name", [] { Val(270, 1000); }, {At(7701, "V26B   - Spouse name absent")}},
      {"T1 spouse offset of 2243 without a name",
       [] { Val(99, 2243.4), Str(100, "S"); },
       {At(7701, "V26B   - Spouse name absent")}},
      {"T1 offset of 2243 with another code", [] { Val(99, 2243), Str(100, "D"); }, {}},
      {"spouse first name without family name",
       [] { Str(580, "Jane"); },
       {At(7701, "V126   - Spouse or de facto spouse's family name and first name must be present")}},
      {"spouse other names without first name",
       [] { Str(262, "Smith"), Str(581, "Ann"), Val(270, 1); },
       {At(7701, "V126   - Spouse or de facto spouse's family name and first name must be present")}},
      {"spouse with dependants and no income",
       [] { Str(262, "Smith"), Val(113, 1); },
       {At(7701, "V131   - Spouses taxable income must be present")}},
      {"spouse with half a dependant rounded down", [] { Str(262, "Smith"), Val(113, 0.4); }, {}},
      {"spouse name with a suffix",
       [] { Str(262, "Smith QC"), Val(270, 1); },
       {At(7701, "V141   - Individual name field contains suffix abbreviation")}},
      {"spouse details without spouse for the year",
       [] { Chk(267), Str(262, "Smith"), Val(270, 1); },
       {At(7701, "V153A  - Spouse details provided for taxpayer without spouse")}},
      {"spouse for part of the year", [] { Chk(267), Str(262, "Smith"), Val(270, 1), Str(268, "01/01/2010"); }, {}},
      {"spouse for the whole year without a name", [] { Chk(266); }, {At(7701, "V281   - Spouse's name is absent")}},
      {"spouse super offset without spouse income",
       [] { Val(219, 0.01), Str(262, "Smith"); },
       {At(7701, "V282   - Check spouse's name or 2009-2010 taxable income of spouse")}},
      {"spouse super offset of an entered zero", [] { Val(219, ENTERED_ZERO), Str(262, "Smith"); }, {}},
      {"surcharge days or spouse income missing",
       [] { SetFieldUnchecked(120), Str(262, "Smith"), Chk(266), Val(96, 20000); },
       {At(7501, "V408A  - Number of days not liable for surcharge or spouse income details missing")}},
      {"spouse first name of 16",
       [] { Str(262, "Smith"), Str(580, Repeat('a', 16)), Val(270, 1); },
       {At(7701, V7, QStringLiteral("Spouse first name"))}},
      {"spouse first name with a !", [] { Str(262, "Smith"), Str(580, "Jan!"), Val(270, 1); }, {At(7701, V15Spouse)}},
      {"spouse first name beginning with a digit",
       [] { Str(262, "Smith"), Str(580, "2Jane"), Val(270, 1); },
       {At(7701, "V1217  - Check individual name")}},
      {"spouse other names of 31",
       [] { Str(262, "Smith"), Str(580, "Jane"), Str(581, Repeat('a', 31)), Val(270, 1); },
       {At(7701, V7, QStringLiteral("Spouse other names"))}},
      {"spouse other names with a digit sign",
       [] { Str(262, "Smith"), Str(580, "Jane"), Str(581, "A#n"), Val(270, 1); },
       {At(7701, V15Spouse)}},
  };
}

// Fields 35, 36 and 37 hold the BSB, account number and account name; box 34 asks for the refund
// by transfer and 33 declines it. The details are filled in by default, so ticking 33 is enough to
// make them superfluous. The unanswered row empties them as well, leaving the missing answer as
// the only fault.
CheckCases RefundAccount() {
  // The number and the name have different forbidden characters, and each bad character is
  // expected to give one entry only: an underscore, blank or apostrophe in the number, a bar or
  // comma in the name. "1234 5678" is nine characters with its blank, so it stays within the
  // length limit. Of the BSB rows, 012000 is refused and 012001 passes, and five digits fail under
  // the same entry as 012000.
  return {
      {"BSB of 7", [] { Str(35, "0620001"); }, {At(226, V7, QStringLiteral("EFT details - BSB"))}},
      {"account number of 10",
       [] { Str(36, "1234567890"); },
       {At(226, V7, QStringLiteral("EFT details - Account no.BSB"))}},
      {"account number of 9", [] { Str(36, "123456789"); }, {}},
      {"account name of 33",
       [] { Str(37, Repeat('a', 33)); },
       {At(226, V7, QStringLiteral("EFT details - Account name"))}},
      {"account name with a |",
       [] { Str(37, "J|Citizen"); },
       {At(226, "V9     - Invalid restricted name text field in EFT Account Name")}},
      {"account number with an underscore",
       [] { Str(36, "1234_567"); },
       {At(226, "V15    - Invalid restricted name text field in EFT Account Number")}},
      {"refund question not answered",
       [] { SetFieldUnchecked(34), Str(35, ""), Str(36, ""), Str(37, ""); },
       {At(226, V17, QStringLiteral("EFT details"))}},
      {"BSB with a letter", [] { Str(35, "06200a"); }, {At(226, V44, QStringLiteral("EFT details - BSB"))}},
      {"BSB 012000", [] { Str(35, "012000"); }, {At(226, "V176   - Bank/State/Branch number invalid")}},
      {"BSB 01200", [] { Str(35, "01200"); }, {At(226, "V176   - Bank/State/Branch number invalid")}},
      {"BSB 012001", [] { Str(35, "012001"); }, {}},
      {"no refund by transfer, account given",
       [] { Chk(33); },
       {At(226, "V178A  - No EFT information is required if EFT is not being used this year")}},
      {"refund by transfer, name missing",
       [] { Str(37, ""); },
       {At(226, "V178B  - BSB Number, Account Number and Account Name must be present")}},
      {"account name with a comma",
       [] { Str(37, "Citizen, J"); },
       {At(226, "V197   - Invalid characters in account name")}},
      {"account number with a blank",
       [] { Str(36, "1234 5678"); },
       {At(226, "V199   - Account number cannot contain apostrophe character or embedded spaces")}},
      {"account number with an apostrophe",
       [] { Str(36, "1234'5678"); },
       {At(226, "V199   - Account number cannot contain apostrophe character or embedded spaces")}},
  };
}

// The tables are free functions and need nothing from the fixture. The tests below reuse their
// names without a clash, because TEST_F builds its class name from the suite and test names
// together.
class PersonalDetailsChecksTest : public ValidationTest {};

TEST_F(PersonalDetailsChecksTest, AgentAndTaxFileNumber) {
  // No setup lambda is passed here, so a row differs from the default return only by what its own
  // lambda writes.
  RunCheckCases(CheckPersonalDetails, AgentAndTaxFileNumber(), false);
}
TEST_F(PersonalDetailsChecksTest, ResidencyTitleAndSex) {
  RunCheckCases(CheckPersonalDetails, ResidencyTitleAndSex(), false);
}
TEST_F(PersonalDetailsChecksTest, Names) { RunCheckCases(CheckPersonalDetails, Names(), false); }
// Covers both addresses in one run; the screen number in each entry shows which one was reported.
TEST_F(PersonalDetailsChecksTest, Addresses) { RunCheckCases(CheckPersonalDetails, Addresses(), false); }
TEST_F(PersonalDetailsChecksTest, BirthAndTelephone) {
  RunCheckCases(CheckPersonalDetails, BirthAndTelephone(), false);
}
// Most of these entries belong to screen 7701, but the surcharge row expects its entry on 7501, so
// the comparison cannot be narrowed to one screen.
TEST_F(PersonalDetailsChecksTest, Spouse) { RunCheckCases(CheckPersonalDetails, Spouse(), false); }
TEST_F(PersonalDetailsChecksTest, RefundAccount) { RunCheckCases(CheckPersonalDetails, RefundAccount(), false); }

}  // namespace
