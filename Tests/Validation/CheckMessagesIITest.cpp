// The message texts of the checks from the offsets on, as transcribed from the check tables, and
// the edit messages that the lump-sum and payment-summary checks report without running the edit.
#include "SectionCheckTestSupport.h"

#include "CheckTable.h"
#include "SectionCheckTools.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

QHash<int, QString> Document(const char* name = ":/Resources/CheckMessagesII.txt") {
  QFile file(name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QHash<int, QString> texts;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
    const QStringList parts = line.split('\t');
    EXPECT_EQ(parts.size(), 2) << line.toStdString();
    const int id = parts.first().toInt();
    EXPECT_FALSE(texts.contains(id)) << id;
    texts.insert(id, parts.last());
  }
  return texts;
}

// The lines of a document that hold a message (an id, a tab, a text), counted from its bytes
// apart from Document()'s reading.
int MessageLines(const char* name) {
  QFile file(name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  static const QRegularExpression line(QStringLiteral("^\\d+\\t"), QRegularExpression::MultilineOption);
  int lines = 0;
  for (auto it = line.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext(); it.next()) ++lines;
  return lines;
}

TEST(CheckMessagesIITest, TheDocumentHoldsEveryTextOfTheTables) {
  const QHash<int, QString> texts = Document();
  // Every line of the document is a text of its own, none hidden by another of the same id.
  EXPECT_EQ(texts.size(), MessageLines(":/Resources/CheckMessagesII.txt"));
  // The ranges of ids are the kinds of text, as their labels say: the more specific wordings of
  // the lodgment service's edits (15000 on, but the two own texts there) are "V" texts, the
  // warnings (7500 to 8099) "W" texts, and the program's own (below 5100) "TE" or "V9999" texts.
  int alternatives = 0, advisories = 0, teTexts = 0;
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    const QString label = it.value().section(QLatin1Char(' '), 0, 0);
    if (it.key() >= 15000 && it.key() != 15134 && it.key() != 15418) {
      ++alternatives;
      EXPECT_TRUE(label.startsWith(QLatin1Char('V'))) << it.key();
    }
    if (it.key() >= 7500 && it.key() < 8100) {
      ++advisories;
      EXPECT_TRUE(label.startsWith(QLatin1Char('W'))) << it.key();
    }
    if (it.key() < 5100) {
      ++teTexts;
      EXPECT_TRUE(label.startsWith(QLatin1String("TE")) || label == QLatin1String("V9999")) << it.key();
    }
    EXPECT_EQ(CheckMessageText(it.key()), it.value()) << it.key();
  }
  EXPECT_GT(alternatives, 0);
  EXPECT_GT(advisories, 0);
  EXPECT_GT(teTexts, 0);
  // Every message that a check adds under its own id has its help topic; 8013 has none, and the
  // two "no income shown" reminders take theirs from the reminder's row.
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    const bool own = it.key() < 15000 || it.key() == 15134 || it.key() == 15418;
    if (own && it.key() != 8013 && it.key() != 5032 && it.key() != 5033) {
      EXPECT_NE(CheckHelpId(it.key()), 0) << it.key();
    }
  }
}

TEST(CheckMessagesIITest, TextsKeepTheirSpellingAndSpacing) {
  const QHash<int, QString> texts = Document();
  EXPECT_EQ(texts.value(6378), "V1560B - Gross payments - voluntary agreemefvnt is incorrect");
  EXPECT_EQ(texts.value(6852), "V2343 -  Check capital losses applied total amount");
  EXPECT_EQ(texts.value(5035),
            "V9999  - Information shown at tax offset T4 – Superannuation income stream needs to be      reviewed.");
  EXPECT_EQ(texts.value(6879), "V2372C - The income requirement for non-commercial losses has not been met");
  EXPECT_EQ(texts.value(6880), "V2372D - The income requirement for non-commercial losses has not been met.");
  EXPECT_EQ(texts.value(6871),
            "V2366 - The code 9 loss amount cannot be greater than the Small business and general business tax break "
            "amount. See activity 3 for details.");
  EXPECT_EQ(texts.value(5340), "V196C  - Car expenses set rate method miscalculated");
  EXPECT_EQ(texts.value(6510), "V1641C - Assessable income from other sources must be less than $40,000");
  EXPECT_EQ(texts.value(15342), "V35    - Motor vehicle expenses action code must be one of [S, T, O, B, 'N']");
}

// A message both documents hold reads the same in both.
TEST(CheckMessagesIITest, SharedMessagesAgreeWithTheFirstSections) {
  const QHash<int, QString> first = Document(":/Resources/CheckMessages.txt"), second = Document();
  int shared = 0;
  for (auto it = second.begin(); it != second.end(); ++it) {
    if (!first.contains(it.key())) continue;
    ++shared;
    EXPECT_EQ(first.value(it.key()), it.value()) << it.key();
  }
  EXPECT_GT(shared, 10);
}

// The thirty edits of the lump-sum and termination-payment checks: each is worded by the rule
// table or, for those the table does not hold, by the checks' own list, never by both.
TEST(CheckMessagesIITest, EveryReportedEditHasOneMessage) {
  TELSRuleInfoArray rules;
  GlobalELSEditor().GetFormTypeRules(rules);
  QSet<QString> ruleIds;
  for (const TELSRuleInfo& r : rules) ruleIds.insert(r.Id);
  const QStringList edits{"V11",    "V23",    "V35",   "V44",   "V1200", "V1204", "V2118", "V2119",
                          "V2120",  "V2121",  "V2126", "V2128", "V2131", "V2133", "V2139", "V2140",
                          "V2146A", "V2146B", "V2148", "V2122", "V2123", "V2124", "V2125", "V2127",
                          "V2129",  "V2145",  "V2132", "V2134", "V2147", "V2198", "V1560E"};
  int own = 0;
  for (const QString& id : edits) {
    const bool inTable = ruleIds.contains(id);
    const bool ours = !ScheduleEditMessage(id).isEmpty();
    EXPECT_NE(inTable, ours) << id.toStdString();
    own += ours;
  }
  EXPECT_EQ(own, 17);
  EXPECT_EQ(ScheduleEditMessage("V2146A"), "Total income or loss field is incorrect.");
  EXPECT_TRUE(Messages().shown.empty());
}

}  // namespace
