/*
 * Tests yes-or-no helpers on texts, identifiers, names, addresses and superannuation amounts,
 * mostly at the exact value where the answer turns. Many take their text directly; the others read
 * numbered fields and stored worksheets, which the tests fill first. Within a test, later steps
 * build on the fields left by earlier ones unless the store is reset, so their order matters. One
 * test instead checks that cells already handed out stay in place when a worksheet list is
 * gathered.
 */
#include "SectionCheckTools.h"
#include "ValidationPredicates.h"
#include "ValidationTestSupport.h"

namespace {

using ValidationPredicatesTest = ValidationTest;

TEST_F(ValidationPredicatesTest, CharacterSets) {
  EXPECT_FALSE(HasInvalidChars("O'Brien & Sons Pty. Ltd"));
  EXPECT_TRUE(HasInvalidChars("Unit #4"));
  // A line break is refused in an ordinary text but accepted in a memo, which may run over several
  // lines.
  EXPECT_TRUE(HasInvalidChars("a\r\nb"));
  EXPECT_FALSE(HasInvalidMemoChars("a\r\nb"));
  EXPECT_TRUE(HasInvalidMemoChars("a~b"));
  EXPECT_FALSE(HasInvalidChars(""));
  // The accented letter is built from Latin-1 because the lone byte \xe9 is not valid UTF-8, which
  // QString expects of a plain literal.
  EXPECT_TRUE(HasInvalidChars(QString::fromLatin1("Caf\xe9")));
  EXPECT_FALSE(HasInvalidRestrictedNameChars("Mary-Ann O'Neil 2"));
  EXPECT_TRUE(HasInvalidRestrictedNameChars("Smith & Co"));
  EXPECT_FALSE(HasInvalidAddressTextChars("Smith & Co (Unit 1/2)"));
  EXPECT_TRUE(HasInvalidAddressTextChars("Smith, Co"));
  EXPECT_FALSE(HasInvalidNameTextChars("A_B `quoted` {x} [y]"));
  for (const char* bad : {"a*b", "a+b", "a,b", "a<b", "a>b", "a^b", "a~b"})
    EXPECT_TRUE(HasInvalidNameTextChars(bad)) << bad;
}

TEST_F(ValidationPredicatesTest, TextsAndNumbers) {
  EXPECT_TRUE(IsValidPostcode("0200"));
  EXPECT_FALSE(IsValidPostcode("0199"));
  // Nothing is trimmed: a blank before or after the digits makes the postcode invalid, even where
  // the length is four.
  EXPECT_FALSE(IsValidPostcode(" 200"));
  EXPECT_FALSE(IsValidPostcode("10000"));
  EXPECT_FALSE(IsValidPostcode("2000 "));
  EXPECT_TRUE(IsValidPostcode("9999"));
  EXPECT_TRUE(IsInvalidAmountText("12.9951"));  // fraction 995.1 thousandths rounds above 990
  EXPECT_FALSE(IsInvalidAmountText("12.99"));
  EXPECT_TRUE(IsInvalidAmountText("-1"));
  EXPECT_TRUE(IsInvalidAmountText("abc"));
  EXPECT_FALSE(IsInvalidAmountText(""));
  EXPECT_TRUE(IsNotInteger("1.5"));
  EXPECT_FALSE(IsNotInteger("-12"));
  EXPECT_FALSE(IsNotInteger(""));
  EXPECT_TRUE(IsDigitsOnly(" 12 34 "));
  EXPECT_FALSE(IsDigitsOnly("   "));
  EXPECT_TRUE(IsDigitsAndBlanksOnly("12 34"));
  EXPECT_FALSE(IsDigitsAndBlanksOnly("12-34"));
  EXPECT_TRUE(EndsWithText("pship", "Smith PSHIP"));
  Str(500, "12 3A");
  EXPECT_TRUE(FieldHasNonDigits(500, ""));
  EXPECT_FALSE(FieldHasNonDigits(9999, "12 34"));
  // The stored "12 3A" has five characters with its blank and four without, so it exceeds a limit
  // of 4 only while blanks are counted.
  EXPECT_TRUE(FieldTextLongerThan(500, 4, false));
  EXPECT_FALSE(FieldTextLongerThan(500, 4, true));
  EXPECT_FALSE(FieldTextLongerThan(99999, 0, false));
}

TEST_F(ValidationPredicatesTest, Identifiers) {
  EXPECT_TRUE(IsTestTFN("999 999 999"));
  EXPECT_TRUE(IsTestTFN("1000001"));
  EXPECT_FALSE(IsTestTFN("1000002"));
  EXPECT_FALSE(IsTestTFN(""));
  EXPECT_FALSE(IsTestTFN("12345678901"));
  EXPECT_TRUE(IsTestTFN("80317920"));
  EXPECT_TRUE(IsTestTFN("700 919 46"));
  EXPECT_TRUE(IsTestTaxAgentNumber("000-13-294"));
  EXPECT_FALSE(IsTestTaxAgentNumber("00013001"));
  EXPECT_TRUE(IsTestABN("55 222 288 889"));
  EXPECT_FALSE(IsTestABN("53004085616"));
  EXPECT_TRUE(IsInvalidTaxAgentNumber(""));
  // Zero needs its own refusal, since its weighted sum of 0 would pass as a multiple of 11.
  EXPECT_TRUE(IsInvalidTaxAgentNumber("0"));
  // The digits 1 and 3 fall on the weights 4 and 6: 4 + 18 = 22, a multiple of 11.
  EXPECT_FALSE(IsInvalidTaxAgentNumber("00013000"));
  // "1234567" is weighted as "01234567": 9+16+12+24+15+30+7 = 113, not a multiple of 11.
  EXPECT_TRUE(IsInvalidTaxAgentNumber("1234567"));
  EXPECT_FALSE(IsInvalidTaxAgentNumber("1234564"));  // 106 + 4 = 110
  EXPECT_TRUE(IsHealthInsurerCode("hcf"));
  EXPECT_FALSE(IsHealthInsurerCode("XYZ"));
}

TEST_F(ValidationPredicatesTest, NameForms) {
  EXPECT_TRUE(HasPersonalTitle("Mrs Smith"));
  // The title has to be a whole word; a name that merely starts with "Ms" has none.
  EXPECT_FALSE(HasPersonalTitle("Msanga"));
  EXPECT_TRUE(HasRepresentativeForm("J Smith exec for the estate"));
  EXPECT_TRUE(HasTrusteeForm("The TTE"));
  EXPECT_TRUE(HasNameSuffix("John Smith Jnr"));
  EXPECT_FALSE(HasNameSuffix("Ivan"));
  EXPECT_TRUE(HasPartnershipForm("Smith & Jones P/Ship"));
  EXPECT_TRUE(HasRepeatedSeparator("Mary--Ann"));
  EXPECT_FALSE(HasRepeatedSeparator("Anna"));
  // Case is ignored when letters are compared, so the capital A counts as the first of three.
  EXPECT_TRUE(HasTripleLetter("Aaaron"));
  EXPECT_FALSE(HasTripleLetter("Aaron"));
  EXPECT_TRUE(HasSpacedHyphen("Smith - Jones"));
  EXPECT_FALSE(HasSpacedHyphen("Smith-Jones"));
  EXPECT_TRUE(HasSpecialCharacter("Smith, J"));
  EXPECT_FALSE(HasSpecialCharacter("Smith J"));
}

TEST_F(ValidationPredicatesTest, AddressForms) {
  struct Case {
    const char* text;
    bool line1, line2;
  } cases[] = {{"C/-", false, true},         {"C/- J Smith", true, true},
               {"c/o J Smith", true, true},  {"Care of J Smith", true, true},
               {"ACO Building", true, true}, {"12 High St", false, false}};
  for (const Case& c : cases) {
    Str(11, c.text);
    EXPECT_EQ(HasCareOfLine1(11), c.line1) << c.text;
    EXPECT_EQ(HasCareOfLine2(11), c.line2) << c.text;
  }

  // A spaced-out name counts as the whole text or beside a space; a code counts as a word.
  const struct {
    const char* text;
    bool state;
  } suburbs[] = {
      {"Parramatta N S W", true},
      {"WAGTAIL WAY", false},
      {"Perth WA", true},
      {"n t", true},
      {"N T Darwin", true},
      {"Darwin NT", true},
      {"XN TX", false},
      {"ST KILDA", false},
      {"Hobart\tTAS", false},
      {" tas ", true},
      {"Canberra ACT.", false},
      {"Sydney  NSW", true},
      {"QL D Town", true},
      {"QLDTOWN", false},
      {"", false},
  };
  // Only blanks part the words. A tab before TAS or a full stop after ACT keeps the code from
  // being recognised, while outer or doubled blanks do no harm.
  for (const auto& c : suburbs) EXPECT_EQ(ContainsStateName(QString::fromLatin1(c.text)), c.state) << c.text;
  EXPECT_TRUE(IsStateCode(" qld "));
  EXPECT_FALSE(IsStateCode("Queensland"));
}

TEST_F(ValidationPredicatesTest, LumpSumsAndStreamsAfterAge60) {
  Str(27, "01/07/1950");
  // Born on 01/07/1950, the person turns 60 on 01/07/2010, so this payment falls one day too early
  // and the next worksheet's payment falls on the birthday itself.
  Ws(1682, 1, [] { Val(712, 100), Str(716, "30/06/2010"); });
  EXPECT_FALSE(LumpSumAfterAge60());
  Ws(1682, 2, [] { Val(712, 100), Str(716, "01/07/2010"); });
  EXPECT_TRUE(LumpSumAfterAge60());
  // With 719 checked the second payment no longer counts, although its date and amount are
  // unchanged.
  Ws(1682, 2, [] { Val(712, 100), Str(716, "01/07/2010"), Chk(719); });
  EXPECT_FALSE(LumpSumAfterAge60());
  // The 60th birthday is now 01/07/2009, so the first worksheet's payment of 30/06/2010 counts;
  // the second is still ruled out by its checked box.
  Str(27, "01/07/1949");
  EXPECT_TRUE(LumpSumAfterAge60());

  Ws(1675, 1, [] { Val(717, 0.4); });
  EXPECT_FALSE(IncomeStreamAfterAge60());  // rounds to 0
  Ws(1675, 1, [] { Val(717, 0.51); });
  EXPECT_TRUE(IncomeStreamAfterAge60());
  // No payment date is set for the stream, so the birth date decides: 01/07/1949 passes and the
  // next day does not.
  Str(27, "02/07/1949");
  EXPECT_FALSE(IncomeStreamAfterAge60());
}

TEST_F(ValidationPredicatesTest, KeptStoredCellsStayPutWhenTheListIsReadWhole) {
  Ws(1682, 1, [] { Val(712, 100); });
  Ws(1682, 2, [] { Val(712, 200), Str(716, "01/07/2010"); });
  // Stored again with another number of records: held aside until the list is read whole.
  Ws(1682, 1, [] { Val(712, 100), Chk(719); });
  // The worksheet object and the cell pointer must both be taken before HasWorksheets gathers the
  // records. Taken afterwards, they could not show whether that step moves cells still in use.
  const TStoredWorksheet second(1682, 2);
  const TFieldCell* kept = StoredWorksheetCell(1682, 2, 712);
  ASSERT_TRUE(HasWorksheets(1682));  // reads the list whole
  EXPECT_EQ(kept, StoredWorksheetCell(1682, 2, 712));
  EXPECT_EQ(second.Val(712), 200);
  EXPECT_EQ(second.Text(716), "01/07/2010");
}

TEST_F(ValidationPredicatesTest, SuperIncomeStreamOffset) {
  // Rows: name, taxed element, untaxed element, code, offset claimed.
  struct Case {
    // The limit is a share of each element plus 1. For a birth date of 01/07/1949 with 1000 in
    // both, it is 150 + 100 + 1 = 251, so an offset of 251 passes and 251.01 exceeds it. Some rows
    // fail on their code or a blank element instead.
    const char* birth;
    QStringList row;
    bool exceeded;
  } cases[] = {
      {"01/01/1960", {"A", "", "", "B", ""}, true},          // code B without taxed element
      {"01/01/1960", {"A", "1000", "", "", "10"}, true},     // under 55, no code
      {"01/01/1960", {"A", "1000", "", "B", "151"}, false},  // limit 15% + 1
      {"01/01/1960", {"A", "1000", "", "B", "151.01"}, true},
      {"02/07/1950", {"A", "", "1000", "", "10"}, true},  // untaxed only, code not D
      {"01/07/1952", {"A", "1000", "", "", "151"}, false},
      {"01/07/1949", {"A", "1000", "1000", "", "251"}, false},  // 15% + 10% + 1
      {"01/07/1949", {"A", "1000", "1000", "", "251.01"}, true},
      {"30/06/1949", {"A", "", "1000", "", "101"}, false},
      {"30/06/1949", {"A", "", "", "", "1"}, true},  // blank element: limit 0
      {"01/01/1960", {"A", "1000", "1000", "D", "101"}, false},
  };
  for (const Case& c : cases) {
    // The birth date and row of the previous case would otherwise stay in the store.
    ResetFieldStoreForTest();
    Str(27, c.birth);
    Lst(408, c.row);
    EXPECT_EQ(SuperIncomeStreamOffsetExceeded(), c.exceeded) << c.birth << " " << c.row.join('|').toStdString();
  }
  ResetFieldStoreForTest();
  // Ten cells make two rows of five. The first has code D but a taxed element of 0, so the answer
  // has to come from the second row with its 12.
  Lst(408, {"A", "0", "", "D", "", "B", "12", "", "D", ""});
  EXPECT_TRUE(DeathBenefitStreamWithTaxedElement());
  Lst(408, {"A", " 0 ", "", "D", ""});
  EXPECT_FALSE(DeathBenefitStreamWithTaxedElement());
  // The cell is found by column, then row, both counted from 0. Its text comes back without the
  // outer blanks, and a row past the end reads as empty.
  EXPECT_EQ(GetGridCell5(408, 1, 0), "0");
  EXPECT_EQ(GetGridCell5(408, 1, 5), "");
}

TEST_F(ValidationPredicatesTest, SuperContributionAdvisories) {
  Val(72, 100);
  Val(2390, 100);
  EXPECT_TRUE(DeductionsEqualTaxWithheld());
  // A difference of one cent is enough to end the match, so the amounts are not rounded to dollars
  // first.
  Val(2390, 100.01);
  EXPECT_FALSE(DeductionsEqualTaxWithheld());
  Val(219, 1);
  Val(2716, 1);
  EXPECT_TRUE(SpouseSuperContributionsMissing());
  Val(2687, 1);
  EXPECT_FALSE(SpouseSuperContributionsMissing());
}

}  // namespace
