// The check tables and their message catalogue: every row of each section is there, every
// message a table names has its text and its help page, and the catalogue holds as many texts
// as the check tables list.

#include "CheckTable.h"
#include "SectionTables.h"
#include "ValidationErrors.h"
#include "ValidationTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <set>

namespace {

std::vector<int> Range(int first, int last) {
  std::vector<int> rows;
  for (int r = first; r <= last; ++r) rows.push_back(r);
  return rows;
}

std::set<int> DistinctIds(const TCheckTable& table) {
  const std::vector<int> ids = CheckTableMessageIds(table);
  return {ids.begin(), ids.end()};
}

// The help page of an edit's or warning's text by its label: 99 + edit number + letter,
// 97 + the program's warning number.
int HelpIdOfLabel(const QString& text) {
  static const QRegularExpression edit(QStringLiteral("^V(\\d+)([A-Z]?)\\s")), own(QStringLiteral("^TE(\\d{4}) "));
  if (const auto m = edit.match(text); m.hasMatch()) {
    const int letter = m.captured(2).isEmpty() ? 0 : m.captured(2).at(0).unicode() - 'A' + 1;
    return 99000000 + m.captured(1).toInt() * 100 + letter;
  }
  if (const auto m = own.match(text); m.hasMatch()) return 97000000 + m.captured(1).toInt() * 100;
  return -1;
}

TEST(CheckTablesTest, EverySectionHasAllItsRows) {
  EXPECT_EQ(CheckTableRows(PersonalDetailsChecks()), Range(1, 76));
  EXPECT_EQ(CheckTableRows(IncomeChecks()), Range(1, 166));
  EXPECT_EQ(CheckTableRows(DeductionChecks()), Range(1, 41));
}

// The messages the sections list, alternative wordings included: personal details 54 and 18;
// income 32 and 1, then 62 and 3; deductions 20 and 3, and four of the income checks' messages.
TEST(CheckTablesTest, EachSectionUsesEveryMessageItLists) {
  EXPECT_EQ(DistinctIds(PersonalDetailsChecks()).size(), 54u + 18u);
  EXPECT_EQ(DistinctIds(IncomeChecks()).size(), 32u + 1u + 62u + 3u);
  EXPECT_EQ(DistinctIds(DeductionChecks()).size(), 20u + 3u + 4u);
}

TEST(CheckTablesTest, EveryMessageOfTheTablesHasItsTextAndHelpPage) {
  // Texts whose help page is a page of its own rather than the page of their label.
  const std::set<int> ownPages = {5026, 5041, 5047, 5152, 5359, 6039, 6304, 6809, 6810, 6837, 6838, 6839, 6840,
                                  6841, 6843, 6844, 6881, 6882, 6883, 6884, 6885, 6886, 6887, 6888, 6889};
  for (const TCheckTable* table : {&PersonalDetailsChecks(), &IncomeChecks(), &DeductionChecks()}) {
    for (int id : DistinctIds(*table)) {
      const QString text = CheckMessageText(id);
      EXPECT_FALSE(text.isEmpty()) << id;
      if (id >= 15000) continue;  // alternative wordings keep the help page of their message
      if (ownPages.count(id))
        EXPECT_NE(CheckHelpId(id), HelpIdOfLabel(text)) << id;
      else
        EXPECT_EQ(CheckHelpId(id), HelpIdOfLabel(text)) << id << " " << text.toStdString();
    }
  }
}

TEST(CheckTablesTest, EditsOfTheTablesAreImplemented) {
  const QStringList implemented = TELSEdit::EditIds();
  for (const TCheckTable* table : {&PersonalDetailsChecks(), &IncomeChecks(), &DeductionChecks()})
    for (const QString& id : CheckTableEditIds(*table)) EXPECT_TRUE(implemented.contains(id)) << id.toStdString();
}

// The catalogue document of these sections: the program's own texts (5001 to 5099), the
// lodgment service's edits (5101 to 6893) and their specific wordings (15103 to 16401), as the
// three sections' tables list them.
TEST(CheckTablesTest, CatalogueDocumentCounts) {
  QFile file(QStringLiteral(":/Resources/CheckMessages.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  int own = 0, edits = 0, wordings = 0, other = 0;
  std::set<int> ids;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QChar('\n'), Qt::SkipEmptyParts)) {
    const int id = line.section(QChar('\t'), 0, 0).toInt();
    EXPECT_TRUE(ids.insert(id).second) << id;
    if (id >= 5001 && id <= 5099)
      ++own;
    else if (id >= 5101 && id <= 6893)
      ++edits;
    else if (id >= 15103 && id <= 16401)
      ++wordings;
    else
      ++other;
  }
  EXPECT_EQ(own, 4);
  EXPECT_EQ(edits, 157);
  EXPECT_EQ(wordings, 25);
  EXPECT_EQ(other, 0);
  std::set<int> named;
  for (const TCheckTable* table : {&PersonalDetailsChecks(), &IncomeChecks(), &DeductionChecks()})
    for (int id : DistinctIds(*table)) named.insert(id);
  EXPECT_EQ(named, ids);
  // Texts keep their blanks, their typos and their dashes.
  EXPECT_EQ(CheckMessageText(15383), QStringLiteral("V15    - Invalid restricted name text field in Family Name "));
  EXPECT_EQ(CheckMessageText(15143), QStringLiteral("V35    - PP Other deuction code must be one of [D, P]"));
  EXPECT_EQ(CheckMessageText(5026),
            QStringLiteral("V9999 - Net income from working from partnerships is required to calculate your Mature "
                           "Age Workers Tax Offset (Item 13 – Partnerships)"));
}

}  // namespace
