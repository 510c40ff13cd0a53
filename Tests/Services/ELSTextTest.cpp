#include "ELSText.h"
#include "FieldStore.h"
#include "RecalcDerivedFields.h"
#include "TestSupport.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Fixture returns are built field by field; each expected text was worked out by hand from
// the tag table (its order, types, lengths and mandatory marks).

namespace {

using Lines = std::vector<std::string>;

Lines ToLines(const QStringList& list) {
  Lines out;
  for (const QString& s : list) out.push_back(s.toStdString());
  return out;
}

Lines Prepared() {
  PrepareELSText();
  const QStringList* list = GetFieldLst(ELS_TEXT_FIELD);
  return list ? ToLines(*list) : Lines{};
}

// Line-by-line comparison that names the first line that differs.
::testing::AssertionResult SameLines(const Lines& actual, const Lines& expected) {
  for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    const std::string a = i < actual.size() ? actual[i] : "<none>";
    const std::string e = i < expected.size() ? expected[i] : "<none>";
    if (a != e)
      return ::testing::AssertionFailure() << "line " << i + 1 << ": got \"" << a << "\", expected \"" << e << "\"";
  }
  return ::testing::AssertionSuccess();
}

// The lines of `all` from the first equal to `from` up to and including the first `to` after it.
Lines Slice(const Lines& all, const std::string& from, const std::string& to) {
  auto b = std::find(all.begin(), all.end(), from);
  auto e = b == all.end() ? all.end() : std::find(b, all.end(), to);
  return e == all.end() ? Lines{} : Lines(b, e + 1);
}

void StoreWorksheetValues(int kind, int number, const std::function<void()>& fill) {
  SelectWorksheet(kind, number);
  fill();
  StoreWorksheet(kind, number);
}

// The lines every return has: the mandatory tags in table order, with no value or "N".
const Lines kEmptyReturn = {
    "^AWRSI", "^ABB2010", "^AAE",  "^AAD",  "^AJYN", "^ABD",  "^ABF",  "^BFGN", "^ABH",
    "^AME",   "^ABK",     "^AXQ",  "^ABQ",  "^ACGN", "^CZKN", "^IRT0", "^IUA0", "^ATY",
    "^ATR",   "^DYAN",    "^FZSN", "^BLTN", "^BLVN", "^AQHN", "^BLXN", "^ZZZ",
};

class ELSTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
};

}  // namespace

TEST_F(ELSTextTest, EmptyReturnHasHeaderMandatoryTagsAndEnd) {
  EXPECT_EQ(Prepared(), kEmptyReturn);
  EXPECT_FALSE(DataModified);
}

TEST_F(ELSTextTest, TopLevelValueTypes) {
  SetFieldStr(1, QStringLiteral("123 456 789"));  // I: digits only
  SetFieldChecked(2);                             // Q mandatory
  SetFieldChecked(4);                             // T: sex code
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(576, QStringLiteral("  Jane\t"));                                  // T: trimmed
  SetFieldStr(577, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"));  // cut to 30
  SetFieldStr(11, QStringLiteral("12 Long Road"));  // postal address; no home address given
  SetFieldStr(13, QStringLiteral("Springfield"));
  SetFieldStr(14, QStringLiteral("VIC"));
  SetFieldStr(15, QStringLiteral("3000"));
  SetFieldStr(27, QStringLiteral("05/03/1970"));  // D
  SetFieldStr(31, QStringLiteral("31/02/2009"));  // D: not a date, left out
  SetFieldInt(38, 123);                           // occupation code: four digits at least
  SetFieldVal(55, 1234.5);                        // C of a whole-dollar cell: two decimals
  SetFieldType(56, dtCurrencyCnt);
  SetFieldVal(56, 1234.56);       // $ of a cents cell: cents dropped, not rounded
  SetFieldVal(64, ENTERED_ZERO);  // C entered zero
  SetFieldVal(65, ENTERED_ZERO);  // $ entered zero
  SetFieldVal(2842, -1500);       // L loss
  SetFieldVal(2389, 52000);
  SetFieldChecked(251);    // T: the second sex code box
  SetFieldChecked(267);    // Q of a two-field tag: the second field's own characters
  SetFieldChecked(826);    // Q with its own checked character
  SetFieldVal(2066, 0.0);  // blank: no other-income lines

  const Lines expected = {
      "^AWRSI",
      "^ABB2010",
      "^AAE",
      "^AAD123456789",
      "^AJYY",
      "^ABDM",
      "^ABFCitizen",
      "^ABGJane",
      "^BBBABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
      "^BFGN",
      "^ABH12 Long Road",
      "^AMESpringfield",
      "^AMFVIC",
      "^APE3000",
      "^ABK12 Long Road",
      "^AXQSpringfield",
      "^AXRVIC",
      "^APH3000",
      "^ABQ05031970",
      "^ACGN",
      "^CZKN",
      "^JDN0123",
      "^ADC1234.50",
      "^ADX1234",
      "^ART0.00",
      "^ACY0",
      "^JDU1500/L",
      "^IRT52000",
      "^IUA0",
      "^ATY",
      "^ATR",
      "^DYAN",
      "^GFFF",
      "^BOMN",
      "^FZSN",
      "^BLTN",
      "^BLVN",
      "^AQHN",
      "^BLXN",
      "^FZW1",
      "^ZZZ",
  };
  EXPECT_TRUE(SameLines(Prepared(), expected));

  // With a home address of its own, the home tags carry it and nothing of the postal one.
  SetFieldStr(21, QStringLiteral("3 Home St"));
  EXPECT_EQ(Slice(Prepared(), "^APE3000", "^ABQ05031970"),
            (Lines{"^APE3000", "^ABK3 Home St", "^AXQ", "^ABQ05031970"}));
}

TEST_F(ELSTextTest, GridsMemosAndOtherIncomeLines) {
  // Salary grid, 12 cells a row: column 0 (AEI, AEJ) names no cell and is always bare.
  SetFieldLst(404, QStringList{"51 824 753 556", "x", "45000.75", "1200", "Y", "300.10", "12000.5", "", "", "", "", "",
                               "12345678901", "", "", "", "", "", "100"});
  // Private health insurance details: read with one cell more than the grid says.
  SetFieldLst(973, QStringList{"ABC", "12345678", "Y", "x", "y", "DEF", "987", "N", "", ""});
  SetFieldType(2066, dtCurrencyCnt);
  SetFieldVal(2066, 700.80);
  SetFieldLst(846, QStringList{"Prize ", "250.40", "", "N"});  // DHU column dropped for SI
  SetFieldVal(543, 150);
  SetFieldLst(410, QStringList{"Trust A", " Non-resident trust ", "1000", "50.5"});
  SetFieldLst(540, QStringList{"Bonus", "10", "Y"});  // only when field 201 begins with "C"
  SetFieldStr(201, QStringLiteral("N"));
  SetFieldLst(974, QStringList{"ABC", "Medibank "});
  SetFieldLst(926, QStringList{"First line", "  second, indented", "third"});

  const Lines expected = {
      "^AWRSI",
      "^ABB2010",
      "^AAE",
      "^AAD",
      "^AJYN",
      "^ABD",
      "^ABF",
      "^BFGN",
      "^ABH",
      "^AME",
      "^ABK",
      "^AXQ",
      "^ABQ",
      "^ACGN",
      "^CZKN",
      "^GFA51824753556",
      "^AQB12000.50",
      "^AQE45000",
      "^AEI",
      "^AED1200",
      "^HDZY",
      "^AEJ",
      "^AEF300",
      "^GFA12345678901",
      "^AQB100.00",
      "^AQE",
      "^AEI",
      "^AED",
      "^HDZ",
      "^AEJ",
      "^AEF",
      "^IRT0",
      "^IUA0",
      "^ATY",
      "^ATR",
      "^BWUABC",
      "^BWV12345678",
      "^DYEY",
      "^BWUDEF",
      "^BWV987",
      "^DYEN",
      "^DYAN",
      "^FZSN",
      "^BLTN",
      "^BLVN",
      "^AQHN",
      "^BLXN",
      "^CZCProfit on disposal of asset or pool",
      "^CZD700",
      "^CZEPrize",
      "^CZF250",
      "^CZEEligible Income not shown elsewhere",
      "^CZF150",
      "^XXXA",
      "^AEBAdditional Information for Trust or Managed Fund distributions",
      "Trust Name: Trust A",
      "Situation: Non-resident trust This credit has not been claimed anywhere on the tax return",
      "Share of Income: 1000",
      "Credits: 50.50",
      "^XXXA",
      "^AEBAdditional Information for Private health insurance details",
      "Health fund name is Medibank",
      "^XXXA",
      "^AEBAdditional Information Standalone",
      "First line",
      "  second, indented",
      "third",
      "^ZZZ",
  };
  EXPECT_TRUE(SameLines(Prepared(), expected));

  // Form type EI: its own header, the "^DHUN" lines and the DHU column.
  const Lines ei = ToLines(BuildELSText(eftEI));
  EXPECT_EQ(ei.front(), "^AWREI");
  EXPECT_EQ(Slice(ei, "^CZEPrize", "^CZF150"),
            (Lines{"^CZEPrize", "^CZF250", "^DHUN", "^CZEEligible Income not shown elsewhere", "^DHUN", "^CZF150"}));
}

TEST_F(ELSTextTest, Worksheets) {
  // Two rental properties: "^XXXB" before each; the second address line only when filled.
  StoreWorksheetValues(4, 1, [] {
    SetFieldStr(710, QStringLiteral("1 Beach Rd"));
    SetFieldStr(711, QStringLiteral("Unit 4"));
    SetFieldStr(712, QStringLiteral("Seaside"));
    SetFieldStr(713, QStringLiteral("QLD"));
    SetFieldStr(714, QStringLiteral("4000"));
    SetFieldStr(715, QStringLiteral("01/07/2005"));
    SetFieldStr(716, QStringLiteral("1"));
    SetFieldVal(1100, 15000);
    SetFieldVal(1105, 1200);
    SetFieldVal(740, -3000);
  });
  StoreWorksheetValues(4, 2, [] {
    SetFieldStr(710, QStringLiteral("7 Hill St"));
    SetFieldStr(713, QStringLiteral("NSW"));
    SetFieldStr(714, QStringLiteral("2000"));
    SetFieldVal(1100, ENTERED_ZERO);
    SetFieldVal(740, 500);
  });
  // Super lump sums: a Yes/No pair in two boxes; the bare tag when neither is checked.
  StoreWorksheetValues(1682, 1, [] {
    SetFieldStr(716, QStringLiteral("30/06/2010"));
    SetFieldVal(711, 1000);
    SetFieldVal(723, 250);
    SetFieldType(713, dtCurrencyCnt);
    SetFieldVal(713, 12.34);  // "F$": the raw display text, of a whole-dollar cell once unpacked
    SetFieldChecked(714);
    SetFieldUnchecked(718);
    SetFieldStr(715, QStringLiteral("12 345 678 901"));
  });
  StoreWorksheetValues(1682, 2, [] {});
  // Employee share scheme information: written only beside additional information.
  StoreWorksheetValues(1985, 1, [] {
    SetFieldStr(710, QStringLiteral("Acme Pty Ltd"));
    SetFieldStr(711, QStringLiteral("51 824 753 556"));
    SetFieldVal(712, 1000);
    SetFieldVal(716, 250.5);
  });
  // A single termination payment goes in the main tags, not the XPY schedule.
  StoreWorksheetValues(1684, 1, [] { SetFieldStr(717, QStringLiteral("01/01/2010")); });
  // Interest and dividend deductions below 5000 are not scheduled.
  SetFieldVal(89, 4999);
  StoreWorksheetValues(8, 1, [] { SetFieldStr(710, QStringLiteral("Bank")); });

  const Lines rental = {
      "^XXXB",   "^CXI1 Beach Rd", "^CXIUnit 4", "^CXJSeaside", "^CXKQLD", "^CXL4000",      "^CXM01072005",
      "^DAF1",   "^CXP15000",      "^CXU1200",   "^CYL3000/L",  "^XXXB",   "^CXI7 Hill St", "^CXJ",
      "^CXKNSW", "^CXL2000",       "^CXM",       "^DAF",        "^CXP0",   "^CYL500",
  };
  const Lines lumpSums = {
      "^XXXPL", "^IRX30062010", "^IRH1000.00", "^IRY250", "^IRZ12", "^ISAY", "^IQT12345678901",
      "^IRX",   "^IRH",         "^IRY",        "^IRZ",    "^ISA",   "^IQT",
  };

  Lines expected(kEmptyReturn.begin(), kEmptyReturn.end() - 1);
  expected.insert(std::find(expected.begin(), expected.end(), "^IUA0"), "^JEE4999");
  expected.insert(expected.end(), rental.begin(), rental.end());
  expected.insert(expected.end(), lumpSums.begin(), lumpSums.end());
  expected.push_back("^ZZZ");
  EXPECT_TRUE(SameLines(Prepared(), expected));

  SetFieldLst(926, QStringList{"See the schedule."});
  const Lines shares = {
      "^BLXN",
      "^XXXA",
      "^AEBAdditional Information for Item 12 - Employee Share Scheme",
      "Employer Name: Acme Pty Ltd",
      "Employer's Kelvandian business number: 51824753556",
      "Eligible for reduction: 1000",
      "Not eligible for reduction: ",
      "Discount from deferral scheme: ",
      "Assessable discount on shares acquired pre 1 July 2009 - 'cessationt time' occured during the financial year: ",
      "TFN amounts withheld from discounts: 250.50",
      "Foreign source discounts: ",
      "Foreign tax paid: ",
      "^XXXA",
      "^AEBAdditional Information Standalone",
      "See the schedule.",
      "^XXXB",
  };
  EXPECT_EQ(Slice(Prepared(), "^BLXN", "^XXXB"), shares);

  SetFieldVal(89, 5000);
  const Lines withDeductions = Prepared();
  EXPECT_EQ(Slice(withDeductions, "^XXXBJ", "^FHJ"), (Lines{"^XXXBJ", "^FHEBank", "^FHF", "^FHH", "^FHIN", "^FHJ"}));
}

// The payment-summary schedule (grid 600) is built from the business item's table by the
// recalculation that runs before a lodgment, and lodged as its own section.
TEST_F(ELSTextTest, PaymentSummaryScheduleFollowsTheBusinessPayments) {
  SetFieldLst(592, QStringList{"51 824 753 556", "Hire Co", "Labour hire", "", "", "12000", "1200"});
  RecalcDerivedFields();
  EXPECT_TRUE(SameLines(Slice(Prepared(), "^XXXPS", "^GGCHire Co"),
                        {"^XXXPS", "^GKPB", "^GGB51824753556", "^GGD1200", "^GGE12000", "^GGFL", "^GGCHire Co"}));
  // Emptied again, the table leaves no schedule behind.
  SetFieldLst(592, QStringList{});
  RecalcDerivedFields();
  EXPECT_EQ(GetFieldLst(600), nullptr);
}

TEST_F(ELSTextTest, WorksheetWindowAndModifiedFlagAreKept) {
  StoreWorksheetValues(4, 1, [] { SetFieldStr(710, QStringLiteral("1 Beach Rd")); });
  SelectWorksheet(9, 1);
  SetFieldStr(711, QStringLiteral("Employer being typed"));
  DataModified = false;
  PrepareELSText();
  EXPECT_EQ(GetFieldStr(711), "Employer being typed");
  EXPECT_EQ(GetFieldStr(710), "");
  EXPECT_FALSE(DataModified);
}

TEST_F(ELSTextTest, WorkRelatedExpensesOnlyWhenClaimed) {
  SetFieldLst(1010, QStringList{"Car explanation"});
  SetFieldLst(449, QStringList{"", "Y", "Conference", "T1", "Travel to Sydney", "450.00"});
  EXPECT_EQ(Prepared(), kEmptyReturn);

  SetFieldChecked(275);
  const Lines section = {
      "^XXXW",   "^CEY",  "Car explanation", "^CFEY", "^CJOConference", "^CFGT1", "^CVOTravel to Sydney",
      "^CFF450", "^XXXW",
  };
  const Lines all = Prepared();
  auto b = std::find(all.begin(), all.end(), "^XXXW");
  ASSERT_NE(b, all.end());
  EXPECT_EQ(Lines(b, b + static_cast<long>(section.size())), section);
  EXPECT_EQ(all.back(), "^ZZZ");
}

TEST_F(ELSTextTest, MultiLineValuesSpreadOverEntries) {
  SetFieldLst(541, QStringList{"a", "b"});  // display text "^XXXA#13#10^AEB#13#10"
  const Lines all = Prepared();
  EXPECT_EQ(Slice(all, "^XXXA", "b"), (Lines{"^XXXA", "^AEB", "a", "b"}));
}

// The text's lines end at every line end, also at those inside a written value: CR LF, a lone
// CR and a lone LF, with a CR at the end of one value and an LF opening the next kept apart.
TEST_F(ELSTextTest, LineEndsInsideValuesSplitTheLines) {
  SetFieldLst(926, QStringList{"a\rb", "c\r", "\nd", "e\r\n", "f"});
  const Lines all = Prepared();
  EXPECT_EQ(Slice(all, "a", "f"), (Lines{"a", "b", "c", "", "", "d", "e", "", "f"}));
  EXPECT_EQ(all.back(), "^ZZZ");
}

TEST_F(ELSTextTest, AnswersThatDoNotApplyAreLeftOut) {
  // A man of 66 with a spouse: seniors code "B", veteran code "V" and a parent offset of 1500
  // are kept as entered. A couple income of 80000 excludes the seniors offset; the taxpayer's
  // 200000 is above the family income limit and excludes the parent offset.
  SetFieldChecked(4);
  SetFieldStr(27, QStringLiteral("01/01/1944"));
  SetFieldStr(262, QStringLiteral("Smith"));
  SetFieldStr(103, QStringLiteral("B"));
  SetFieldStr(1311, QStringLiteral("V"));
  SetFieldVal(222, 1500);
  SetFieldVal(96, 40000);
  SetFieldVal(270, 40000);
  SetFieldVal(2682, 200000);
  const auto has = [](const Lines& lines, const char* line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  Lines lines = Prepared();
  EXPECT_FALSE(has(lines, "^BNCB"));
  EXPECT_FALSE(has(lines, "^GTQV"));
  EXPECT_FALSE(has(lines, "^BXE1500"));

  SetFieldVal(270, 30000);
  SetFieldVal(2682, 0);
  lines = Prepared();
  EXPECT_TRUE(has(lines, "^BNCB"));
  EXPECT_TRUE(has(lines, "^GTQV"));
  EXPECT_TRUE(has(lines, "^BXE1500"));
}
