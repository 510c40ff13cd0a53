// Bank interest and share dividends: the rows of the interest and dividends tables, the
// account counts, a second download, the rows the user typed and the summary lines.

#include "SectionFixture.h"

#include <algorithm>

using namespace section_test;

namespace {

// Builds bank interest and share dividend records from plain text, wraps them in a dated reply,
// feeds it through Download and checks what the two sections leave in the field store. Interest
// and Dividend get their bank details from Account, where a null number means a record without
// any, and InterestDownload and DividendDownload add the update date. The tests then read the rows
// back, edit them as a user would and ask SummaryLine how table and download now differ. Download
// has to run first, because the summary compares the table with the records it stored.
std::optional<BankAccountType> Account(const char* number) {
  if (!number) return std::nullopt;
  BankAccountType a;
  a.AccountNumber = Text(number);
  return a;
}

// A missing investor count leaves the element out instead of sending zero, and the bank interest
// section stops at such a record. The two withheld amounts may be null as well, but then the row
// simply shows 0.00.
BankInterestType Interest(const char* bank, const char* account, std::optional<quint32> investors, const char* share,
                          const char* total, const char* tfnShare = nullptr, const char* tfnTotal = nullptr) {
  BankInterestType r;
  r.FinancialInstitutionName = Text(bank);
  r.BankDetail = Account(account);
  if (investors) r.NumberOfInvestors = PositiveInt(*investors);
  r.ApportionedInterestAmt = Money(share);
  r.GrossInterestAmt = Money(total);
  r.ApportionedTFNWithheldCreditAmt = Money(tfnShare);
  r.TFNWithheldCreditAmt = Money(tfnTotal);
  return r;
}

PrefillProxyResponse InterestDownload(std::vector<BankInterestType> records, int day = 1) {
  ITRDataType data;
  data.BankInterest = std::move(records);
  data.BankInterestLastUpdatedDate = Updated(day);
  return Answer(std::move(data));
}

// One amount fills both the apportioned share and the statement total, so it appears twice in the
// row: an unfranked 10 gives 10.00 in the second cell and again in the eighth. No withheld tax is
// set, which is why cells five and eleven read 0.00.
ShareDividendType Dividend(const char* company, const char* account, std::optional<quint32> investors,
                           const char* unfranked, const char* franked, const char* credits) {
  ShareDividendType r;
  r.FinancialInstitutionName = Text(company);
  r.BankDetail = Account(account);
  if (investors) r.NumberOfInvestors = PositiveInt(*investors);
  r.ApportUnfrankedDividend = Money(unfranked);
  r.ApportFrankedDividend = Money(franked);
  r.ApportFranking = Money(credits);
  r.UnfrankedDividend = Money(unfranked);
  r.FrankedDividend = Money(franked);
  r.TotalFranking = Money(credits);
  return r;
}

// An empty vector still makes the list present, with its own date. That is how a test says "no
// dividends any more", which clears the downloaded rows.
PrefillProxyResponse DividendDownload(std::vector<ShareDividendType> records, int day = 1) {
  ITRDataType data;
  data.ShareDividend = std::move(records);
  data.ShareDividendLastUpdatedDate = Updated(day);
  return Answer(std::move(data));
}

using BankInterest = SectionFixture;
using ShareDividends = SectionFixture;

TEST_F(BankInterest, OneRowPerAccountWithTheCountsAndTotals) {
  Download(InterestDownload({Interest("Kelv Bank", "0012", 3, "40.10", "120.30", "0", nullptr),
                             Interest("Credit Union", nullptr, 1, "0", "0"),
                             Interest("Post Bank", "77", std::nullopt, "5", "5")}));
  // The third account states no number of investors: the apply stops there.
  EXPECT_EQ(Status("BI"), QStringLiteral("5"));
  Download(InterestDownload({Interest("Kelv Bank", "0012", 3, "40.10", "120.30", "0", nullptr),
                             Interest("Credit Union", nullptr, 1, "0", "0")},
                            2));
  EXPECT_EQ(Status("BI"), QStringLiteral("3"));  // one record less than the failed apply stored
  // The fourth cell marks a downloaded row, the fifth holds the investors, and the ninth and tenth
  // name the section and the record's position, counted from 1. Without an account number the
  // bank's name stands alone in the first cell.
  EXPECT_EQ(Rows(409, 11), (QStringList{"Kelv Bank 0012|40.10|0.00|Y|3|120.30|0.00|0|BI|1|",
                                        "Credit Union|0.00|0.00|Y|1|0.00|0.00|0|BI|2|"}));
  // Credit Union has one investor and Kelv Bank three, so one single and one joint account make
  // the total of 2.
  EXPECT_EQ(GetFieldRounded(2282), 1);
  EXPECT_EQ(GetFieldRounded(2283), 1);
  EXPECT_EQ(GetFieldRounded(2284), 2);
  EXPECT_EQ(GetFieldVal(73), 40.0);  // the item total in whole dollars
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ09_02")));
}

TEST_F(BankInterest, RepeatedDownloadsKeepTypedRowsAndRewriteTheirOwn) {
  // N in the fourth cell and the empty section and position cells set a typed row apart from a
  // downloaded one.
  SetRows(409, {"Typed account|10.00|0.00|N|N/A|N/A|N/A|2|||"});
  const PrefillProxyResponse first =
      InterestDownload({Interest("A", "1", 1, "1", "1"), Interest("B", "2", 2, "2", "4")});
  Download(first);
  const QStringList rows = Rows(409, 11);
  ASSERT_EQ(rows.size(), 3);
  // Applies the same reply again without going through Download. The rows must come out identical,
  // so the section has to take out its own rows before writing them. The reply is passed by
  // address, hence the named variable.
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TBankInterestPrefill"));
  section->SetResponse(&first);
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();
  EXPECT_EQ(Rows(409, 11), rows);
  // A is gone from this reply, so B moves up from position 2 to position 1 with its new amounts,
  // while the typed row keeps its place.
  Download(InterestDownload({Interest("B", "2", 2, "3", "6")}, 4));
  EXPECT_EQ(Status("BI"), QStringLiteral("3"));
  EXPECT_EQ(Rows(409, 11),
            (QStringList{"Typed account|10.00|0.00|N|N/A|N/A|N/A|2|||", "B 2|3.00|0.00|Y|2|6.00|0.00|0|BI|1|"}));
}

TEST_F(BankInterest, TheSummaryFindsRowsByPositionAndAccount) {
  Download(InterestDownload(
      {Interest("A", "1", 1, "1", "1"), Interest("B", nullptr, 2, "2", "4"), Interest("C", "3", 2, "3", "6")}));
  // The account without a number is never found; single and joint are the two extra counts.
  EXPECT_EQ(SummaryLine("TBankInterestPrefill", "BI"), QStringLiteral("BI|1|0|1|1|2|2|1|^"));
  // The table is one flat list of cells, eleven to a row, so cell 1 is the amount of the first
  // row, account A. A then counts as changed, and only C remains as downloaded.
  QStringList cells = *GetFieldLst(409);
  cells[1] = QStringLiteral("1.50");
  SetFieldLst(409, cells);
  EXPECT_EQ(SummaryLine("TBankInterestPrefill", "BI"), QStringLiteral("BI|1|1|1|1|2|1|1|^"));
  SetFieldLst(409, QStringList{});  // the user deleted every downloaded row
  // All three records now count as missing, and the single and joint counts drop to zero along
  // with the rest.
  EXPECT_EQ(SummaryLine("TBankInterestPrefill", "BI"), QStringLiteral("BI|1|0|3|0|0|0|0|^"));
}

TEST_F(BankInterest, TheSummaryOfTenThousandAccountsFindsEachRowWhereverTheUserMovedIt) {
  std::vector<QByteArray> numbers;
  for (int n = 1; n <= 10000; ++n) numbers.push_back(QByteArray::number(n));
  std::vector<BankInterestType> records;
  for (const QByteArray& n : numbers) records.push_back(Interest("Bank", n.constData(), 1, "1", "1"));
  Download(InterestDownload(std::move(records)));
  QStringList rows = Rows(409, 11);
  ASSERT_EQ(rows.size(), 10000);
  std::reverse(rows.begin(), rows.end());              // the table sorted the other way
  // After the reversal account n sits at index 10000 - n. The replacement hits every match, so
  // both the share and the total of account 5000 become 2.50, yet the record counts as changed
  // only once.
  rows[10000 - 5000].replace("|1.00|", "|2.50|");      // account 5000: its amount changed
  rows.removeAt(0);                                    // account 10000: deleted
  // Removing the first row moved the others down by one, so account 7 is now at 10000 - 1 - 7 =
  // 9992. Its position cell still says 7, but the name no longer fits, and position alone must not
  // be enough to match.
  rows[10000 - 1 - 7].replace("Bank 7|", "Other 7|");  // account 7: renamed, no longer found
  // A downloaded row of the same position but another account comes first: account 9 is the later.
  rows.prepend("Elsewhere|3.00|0.00|Y|1|3.00|0.00|0|BI|9|");
  SetRows(409, rows);
  // 10,000 records: 1 changed, 2 without their row, all single, 9,997 as downloaded.
  EXPECT_EQ(SummaryLine("TBankInterestPrefill", "BI"), QStringLiteral("BI|1|1|2|10000|0|9997|1|^"));
}

TEST_F(ShareDividends, OneRowPerStatementWithTheCountsAndTotals) {
  SetRows(508, {"Typed|1.00|2.00|0.50|0.00|N|N/A|N/A|N/A|N/A|N/A|2|"});
  // Ore Co gives neither investors nor a franked amount. Unlike bank interest, a dividend without
  // an investor count is accepted: its row shows 1 investor and it is counted as single, and the
  // missing amount becomes 0.00.
  const PrefillProxyResponse answer = DividendDownload({Dividend("Kelv Mining", "X1", 2, "10", "20.5", "8.79"),
                                                        Dividend("Ore Co", nullptr, std::nullopt, "0", nullptr, "1")});
  Download(answer);
  const QStringList expected{"Typed|1.00|2.00|0.50|0.00|N|N/A|N/A|N/A|N/A|N/A|2|",
                             "Kelv Mining X1|10.00|20.50|8.79|0.00|Y|2|10.00|20.50|8.79|0.00|0|",
                             "Ore Co|0.00|0.00|1.00|0.00|Y|1|0.00|0.00|1.00|0.00|0|"};
  EXPECT_EQ(Rows(508, 13), expected);
  EXPECT_EQ(GetFieldRounded(2288), 1);
  EXPECT_EQ(GetFieldRounded(2289), 1);
  EXPECT_EQ(GetFieldRounded(2290), 2);
  // The typed row counts too: 2.00 typed, 20.50 from Kelv Mining and 0 from Ore Co make 22.5.
  EXPECT_DOUBLE_EQ(GetFieldVal(76), 22.5);  // franked, not rounded by the download
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ17_02")));
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TSDPrefill"));
  section->SetResponse(&answer);
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();
  EXPECT_EQ(Rows(508, 13), expected);
  // A download without dividends takes out exactly the rows marked downloaded.
  Download(DividendDownload({}, 3));
  EXPECT_EQ(Rows(508, 13), QStringList{expected[0]});
}

TEST_F(ShareDividends, TheSummaryCountsChangedAndDeletedStatements) {
  Download(DividendDownload({Dividend("A", "1", 1, "1", "2", "0"), Dividend("B", "2", 2, "1", "2", "0"),
                             Dividend("C", "3", 1, "1", "2", "0")}));
  EXPECT_EQ(Status("SD"), QStringLiteral("1"));
  QStringList cells = *GetFieldLst(508);
  // A dividend row has 13 cells, so 13 + 2 is the third cell of the second row, and the third row
  // starts at cell 26.
  cells[13 + 2] = QStringLiteral("9.00");  // B's franked amount edited
  cells.remove(26, 13);                    // C deleted
  SetFieldLst(508, cells);
  // One changed (B), one missing (C) and one as downloaded (A). The single count stays at 2
  // although C's row is gone, so here the deleted statement is still counted.
  EXPECT_EQ(SummaryLine("TSDPrefill", "SD"), QStringLiteral("SD|1|1|1|2|1|1|1|^"));
}

TEST_F(ShareDividends, TheStatusComparesTheRecordsWithThePreviousDownload) {
  const auto three = [](int day) {
    return DividendDownload({Dividend("A", "1", 1, "1", "2", "0"), Dividend("B", "2", 1, "1", "2", "0"),
                             Dividend("C", "3", 1, "1", "2", "0")},
                            day);
  };
  Download(three(1));
  // The same records with the same date give status 2, nothing new.
  Download(three(1));
  EXPECT_EQ(Status("SD"), QStringLiteral("2"));
  // The date stays at day 1, so only the added record can turn the status into 3. Four rows
  // afterwards, not seven, show that the earlier ones were replaced.
  PrefillProxyResponse four = three(1);
  four.ITRResponse->ITRData->ShareDividend->push_back(Dividend("D", "4", 1, "1", "2", "0"));
  Download(four);
  EXPECT_EQ(Status("SD"), QStringLiteral("3"));
  EXPECT_EQ(Rows(508, 13).size(), 4);
}

TEST_F(BankInterest, ALineBreakInADownloadedNameBecomesASpace) {
  // The pair \r\n has to become one space, not two, and a lone \n one as well.
  Download(InterestDownload(
      {Interest("Kelv\r\nBank", "0012", 1, "4403.19", "4403.19"), Interest("Post\nBank", nullptr, 1, "1", "1")}));
  const QStringList rows = Rows(409, 11);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Kelv Bank 0012|4403.19|"))) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].startsWith(QStringLiteral("Post Bank|1.00|"))) << rows[1].toStdString();
  // Kelv Bank is found as downloaded even though its stored name had a line break, so the lookup
  // has to treat the name as the row did. Post Bank has no account number and counts as missing.
  EXPECT_EQ(SummaryLine("TBankInterestPrefill", "BI"), QStringLiteral("BI|1|0|1|2|0|1|1|^"));
}

}  // namespace
