// The section base: the status the office's process messages give an item, the summary line,
// downloaded amounts, and each item's part of the stored data.

#include "FieldStore.h"
#include "PrefillConfiguration.h"
#include "PrefillSections.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace prefill;

namespace {

// Even without messages the response and its list exist and are merely empty. The status test
// depends on this when it appends to the list through both optionals.
PrefillProxyResponse WithMessages(std::initializer_list<std::pair<const char*, const char*>> messages) {
  PrefillProxyResponse r;
  GetPreFillAdviceResponse advice;
  std::vector<ProcessMessage> list;
  for (const auto& [code, text] : messages) {
    ProcessMessage m;
    m.MessageCode = QString::fromLatin1(code);
    m.Description = QString::fromLatin1(text);
    list.push_back(m);
  }
  advice.ProcessMessages = list;
  r.ITRResponse = advice;
  return r;
}

struct TStatusCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> messages;
  const char* prefix;
  // Copied to FromZRVService; when true, the general error APE012 leaves the item's status at 1.
  bool fromZRV;
  int status;
  const char* message;  // null: left as it was ("unchanged")
};

// An item's own message is its prefix plus a letter: N gives 0, D gives 6, the E tried here gives
// 4. With no message that concerns the item the status is 1. APEM codes matter for the Medicare
// prefix and are ignored for APS101_4.
TEST(PrefillSection, ProcessMessagesDecideTheItemsStatus) {
  // APS101_1N belongs to APS101_1, so APS101_13 must not take it by its shared beginning. When N
  // and D both arrive, D wins with 6 and its own text although N came first. APE012 likewise beats
  // the item's own N: 4 and "Down", not 0.
  const TStatusCase cases[] = {
      {"no messages", {}, "APS101_1", false, 1, nullptr},
      {"N then D: the D pass runs first",
       {{"APS101_4N", "none"}, {"APS101_4D", "later"}},
       "APS101_4",
       false,
       6,
       "later"},
      {"own N", {{"APS101_4N", "No data"}}, "APS101_4", false, 0, "No data"},
      {"own other letter", {{"APS101_4E", "Broken"}}, "APS101_4", false, 4, "Broken"},
      {"a shorter prefix is another item", {{"APS101_1N", "x"}}, "APS101_13", false, 1, nullptr},
      {"general error fails every item", {{"APE012", "Down"}, {"APS101_4N", "n"}}, "APS101_4", false, 4, "Down"},
      {"general error passes an office item", {{"APE012", "Down"}}, "APS101_4", true, 1, nullptr},
      {"Medicare APEM25 is passed over", {{"APEM25", "x"}}, "APSM01_1", false, 1, nullptr},
      {"Medicare APEM15",
       {{"APEM15", "x"}},
       "APSM01_1",
       false,
       1,
       "Data downloaded. One or more dependant's details not downloaded as you are not eligible to obtain data for "
       "IRN(s) provided. Code APEM15"},
      {"Medicare APEM22", {{"APEM22", "x"}}, "APSM01_1", false, 4, "No data available. Code APEM22"},
      {"Medicare other APEM", {{"APEM40", "Medicare says no"}}, "APSM01_1", false, 4, "Medicare says no"},
      {"APEM codes concern only Medicare", {{"APEM40", "x"}}, "APS101_4", false, 1, nullptr},
  };
  for (const TStatusCase& c : cases) {
    // Messages are appended below because a vector cannot be passed as an initializer_list. The
    // section points to r, so r is declared first and outlives it.
    PrefillProxyResponse r = WithMessages({});
    for (const auto& [code, text] : c.messages) {
      ProcessMessage m;
      m.MessageCode = QString::fromLatin1(code);
      m.Description = QString::fromLatin1(text);
      r.ITRResponse->ProcessMessages->push_back(m);
    }
    TPrefillSection section;
    section.SetResponse(&r);
    section.FromZRVService = c.fromZRV;
    // The marker text tells a message left alone from one that was cleared.
    QString message = QStringLiteral("unchanged");
    EXPECT_EQ(section.GetResponseStatus(QString::fromLatin1(c.prefix), message), c.status) << c.name;
    EXPECT_EQ(message, c.message ? QString::fromUtf8(c.message) : QStringLiteral("unchanged")) << c.name;
  }
}

// The N message alone gives 0, but a spouse record in last year's data lifts the status to 1
// despite that message.
TEST(PrefillSection, PersonalDetailsWithoutDataStillCountWhenLastYearsSpouseCame) {
  PrefillProxyResponse r = WithMessages({{"APS101_18N", "No personal details"}});
  TPrefillSection section;
  section.SetResponse(&r);
  QString message;
  EXPECT_EQ(section.GetResponseStatus(QStringLiteral("APS101_18"), message), 0);
  // The section still points to r, so it sees the new record without another SetResponse. A blank
  // spouse record is enough.
  r.ITRResponse->ITRData.emplace().PriorYearData.emplace().SpouseDetail.emplace();
  EXPECT_EQ(section.GetResponseStatus(QStringLiteral("APS101_18"), message), 1);
}

// The second last figure is what remains: 5 - 1 - 2 = 2 in the first line and 2 - 0 - 2 = 0 in the
// second.
TEST(PrefillSection, SummaryLineAndAmounts) {
  TPrefillSection section;
  QString line;
  section.BuildSummaryLine(QStringLiteral("CL"), 5, 1, 2, 0, 0, line);
  EXPECT_EQ(line, QStringLiteral("CL|1|1|2|0|0|2|1|^"));
  EXPECT_TRUE(section.Changed);
  // Reusing the section and the string shows that the line is replaced, not extended, and that
  // Changed falls back to false.
  section.BuildSummaryLine(QStringLiteral("CL"), 2, 0, 2, 0, 0, line);
  EXPECT_EQ(line, QStringLiteral("CL|1|0|2|0|0|0|0|^"));
  EXPECT_FALSE(section.Changed);
  // A downloaded zero becomes the entered zero. Passing true cuts the cents off without rounding:
  // 12.99 gives 12, not 13.
  EXPECT_DOUBLE_EQ(TPrefillSection::DecimalToAmount({QStringLiteral("0.00")}, false), ENTERED_ZERO);
  EXPECT_DOUBLE_EQ(TPrefillSection::DecimalToAmount({QStringLiteral("12.99")}, true), 12.0);
  EXPECT_DOUBLE_EQ(TPrefillSection::DecimalToAmount({QStringLiteral("12.99")}, false), 12.99);
}

// A downloaded amount as a table cell shows it: with two decimals, zero and blank as 0.00, rounded
// half away from zero, whatever form the office wrote it in.
TEST(PrefillSection, DownloadedAmountsAsTheirCellsShowThem) {
  // 1.005 as a binary double lies just below its decimal value and would round to 1.00, so the
  // rounding must respect the decimal digits.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"123.45", "123.45"},
      {"0.00", "0.00"},
      {"0.05", "0.05"},
      {"", "0.00"},
      {"-0.00", "0.00"},
      {"007.50", "7.50"},
      {"5", "5.00"},
      {"5.5", "5.50"},
      {"1.005", "1.01"},
      {"-2.50", "-2.50"},
      {"99999999999.99", "99999999999.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AmountText(MonetaryItem(QString::fromLatin1(c.text)), 2), QString::fromLatin1(c.shown));
  }
  EXPECT_EQ(AmountText(std::nullopt, 2), QStringLiteral("0.00"));
  // The cents are cut before the two decimals are written: 12.00, not 13.00.
  EXPECT_EQ(AmountText(MonetaryItem(QStringLiteral("12.99")), 2, true), QStringLiteral("12.00"));
  EXPECT_EQ(AmountText(MonetaryItem(QStringLiteral("12.30")), 0), QStringLiteral("12"));
}

// A record is looked for among the pre-filled rows only (source cell "0"), its first matching
// row decides, and one or more differing cells count it changed once.
TEST(PrefillSection, ARecordIsCountedAgainstItsPrefilledRow) {
  // name, amount, source: a manual row, then two pre-filled rows of "Bank".
  const QStringList list = {QStringLiteral("Bank"), QStringLiteral("10.00"),   QStringLiteral("MANUAL"),
                            QStringLiteral("Bank"), QStringLiteral(" 20.00 "), QStringLiteral("0"),
                            QStringLiteral("Bank"), QStringLiteral("30.00"),   QStringLiteral("0")};
  const struct {
    const QStringList* list;
    const char* name;
    // Column index, counted from 0, and the text expected in that cell.
    QList<std::pair<int, QString>> compared;
    int changed, added;
  } cases[] = {
      {&list, "Bank", {{1, QStringLiteral("20.00")}}, 0, 0},                        // cells are trimmed
      {&list, "Bank", {{1, QStringLiteral("10.00")}}, 1, 0},                        // the manual row is passed
      {&list, "Bank", {{0, QStringLiteral("X")}, {1, QStringLiteral("X")}}, 1, 0},  // counted once
      {&list, "Credit union", {{1, QStringLiteral("20.00")}}, 0, 1},                // no row
      {nullptr, "Bank", {{1, QStringLiteral("20.00")}}, 0, 1},                      // no list
  };
  for (const auto& c : cases) {
    int changed = 0, added = 0;
    // Rows are 3 cells wide with the source in cell 2. The lambda matches by name alone, so a
    // different amount makes a record changed, not added: 10.00 against the pre-filled 20.00 gives
    // changed 1.
    CountPrefilledRecord(
        c.list, 3, 2, [&](const QStringList& cells) { return cells[0] == QLatin1String(c.name); }, c.compared, changed,
        added);
    EXPECT_EQ(changed, c.changed) << c.name;
    EXPECT_EQ(added, c.added) << c.name;
  }
}

// SaveSectionData takes one named part out of the data in PREFILL_ITRDATA_FIELD, so that field
// must be saved first. The part has the records but not their date.
TEST(PrefillSection, AnItemsPartHoldsOnlyItsOwnRecords) {
  // This test has no fixture to clear the fields that other tests may have left.
  ResetFieldStoreForTest();
  ITRDataType data;
  // The second record stays blank and must still be stored, as the size of 2 checks.
  data.BankInterest = std::vector<BankInterestType>(2);
  (*data.BankInterest)[0].FinancialInstitutionName = StringItem(QStringLiteral("Bank of Kelvandia"));
  data.BankInterestLastUpdatedDate = DateItem(QDate(2010, 7, 1));
  data.HELP.emplace().HECSBalance = MonetaryItem(QStringLiteral("1234.50"));
  SaveRemotableToField(data, PREFILL_ITRDATA_FIELD);
  TPrefillSection section;
  section.SaveSectionData(QStringLiteral("BankInterest"), 2394);
  const std::optional<ITRDataType> part = LoadITRDataFromField(2394);
  ASSERT_TRUE(part);
  ASSERT_TRUE(part->BankInterest);
  EXPECT_EQ(part->BankInterest->size(), 2u);
  EXPECT_EQ((*part->BankInterest)[0].FinancialInstitutionName->Value, QStringLiteral("Bank of Kelvandia"));
  EXPECT_FALSE(part->BankInterestLastUpdatedDate);
  EXPECT_FALSE(part->HELP);
  // A damaged or missing document reads as nothing.
  SetFieldLst(2395, QStringList{QStringLiteral("<Root xmlns=\"urn:TestNamespace\"><ITRDataType>")});
  // 2395 holds text that breaks off with its elements open, and 2396 is not written in this test;
  // both give an empty optional.
  EXPECT_FALSE(LoadITRDataFromField(2395));
  EXPECT_FALSE(LoadITRDataFromField(2396));
}

}  // namespace
