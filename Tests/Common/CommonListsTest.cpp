/*
 * Checks the lookup lists for titles, occupations and industries, and the helpers that search
 * string lists and DOM children. Most cases pin down what a miss gives: -1, an empty string, a
 * null element or an empty optional, depending on the function. The loaders differ in how they
 * treat content already present, so the tests start some lists non-empty or load twice.
 */
#include "CommonLists.h"
#include "FieldStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDomDocument>

TEST(CommonLists, Titles) {
  QStringList full, abbreviations;
  FillTitleList(full, true);
  // The stale entry must vanish: were it kept, the size below would be 118 and every abbreviation
  // would sit one index off its title.
  abbreviations << QStringLiteral("left over");
  FillTitleList(abbreviations, false);
  ASSERT_EQ(full.size(), 117);
  ASSERT_EQ(abbreviations.size(), 117);
  for (int i = 0; i < 117; ++i) EXPECT_FALSE(full[i].isEmpty() || abbreviations[i].isEmpty()) << i;
  EXPECT_EQ(full.front(), "Abbot");
  EXPECT_EQ(full.back(), "Wing Commander");
  EXPECT_EQ(abbreviations.back(), "WG CDR");

  const int dr = IndexOfTitleAbbreviation(QStringLiteral("DR"));
  EXPECT_EQ(full[dr], "Doctor");
  EXPECT_EQ(IndexOfTitleAbbreviation(QStringLiteral("Dr")), -1);
  QString title, abbreviation;
  GetTitle(dr, title, abbreviation);
  EXPECT_EQ(title, "Doctor");
  EXPECT_EQ(abbreviation, "DR");
  // Both strings still hold "Doctor" and "DR" here, so this shows that an index out of range
  // clears them.
  GetTitle(-1, title, abbreviation);
  EXPECT_TRUE(title.isEmpty() && abbreviation.isEmpty());
}

TEST(CommonLists, IndexOfPrefix) {
  const QStringList items{"Apple", "Apricot", "Banana"};
  EXPECT_EQ(IndexOfPrefix(items, QStringLiteral("ap")), 0);
  EXPECT_EQ(IndexOfPrefix(items, QStringLiteral("APR")), 1);
  EXPECT_EQ(IndexOfPrefix(items, QStringLiteral("x")), -1);
  // An empty prefix would match every item, yet it counts as no match instead of giving 0.
  EXPECT_EQ(IndexOfPrefix(items, QString()), -1);
}

TEST(CommonLists, DomChildLookups) {
  QDomDocument doc;
  ASSERT_TRUE(doc.setContent(QByteArray("<r><a k='1'/><b k='2'/><b k='3'/></r>")));
  const QDomElement root = doc.documentElement();
  EXPECT_EQ(FindChildByName(root, QStringLiteral("b")).attribute("k"), "2");
  EXPECT_TRUE(FindChildByName(root, QStringLiteral("c")).isNull());
  EXPECT_EQ(FindChildByAttribute(root, QStringLiteral("k"), QStringLiteral("3")).tagName(), "b");
  EXPECT_TRUE(FindChildByAttribute(root, QStringLiteral("k"), QStringLiteral("4")).isNull());
}

TEST(CommonLists, OccupationCodes) {
  EXPECT_EQ(GetOccupationCode(QStringLiteral("Accountant")), 221111);
  EXPECT_EQ(GetOccupationCode(QStringLiteral("Administrator|- arts")), 139911);
  // A group needs its entry after the "|"; the bare group name has no code and gives -1, just like
  // an unknown occupation.
  EXPECT_EQ(GetOccupationCode(QStringLiteral("Administrator")), -1);
  EXPECT_EQ(GetOccupationCode(QStringLiteral("Astronaut")), -1);

  EXPECT_TRUE(IsValidOccupationCode(QStringLiteral("221111")));
  EXPECT_TRUE(IsValidOccupationCode(QStringLiteral("139911")));
  EXPECT_FALSE(IsValidOccupationCode(QStringLiteral("123")));
  // Text that is no number throws, while a number that is not in the table, such as 123, only
  // gives false.
  EXPECT_THROW(IsValidOccupationCode(QStringLiteral("abc")), EOccupationCodeError);

  QStringList names;
  LoadOccupationNames(names);
  EXPECT_EQ(names.front(), "Accountant");
  EXPECT_TRUE(names.contains("Administrator"));

  // Loading merges: the existing "Nurse" group keeps its place and its entry, gains the loaded
  // ones after it, and new groups follow.
  TNamedLists groups{{"Nurse", {"kept"}}};
  LoadOccupationGroups(groups);
  EXPECT_EQ(groups[0].second, (QStringList{"kept", "- enrolled", "- registered"}));
  ASSERT_GT(groups.size(), 1);
  EXPECT_EQ(groups[1].first, "Administrator");
  EXPECT_TRUE(groups[1].second.contains("- arts"));

  EXPECT_FALSE(GetOccupationHelpLinks(QString()).has_value());
  EXPECT_EQ(*GetOccupationHelpLinks(QStringLiteral("Truck driver")), (QStringList{"OccDriver", "OccTransport"}));
  EXPECT_EQ(*GetOccupationHelpLinks(QStringLiteral("Nurse|- enrolled")), QStringList{"OccNurse"});
  // An occupation without links gives an empty list, distinct from the empty optional for no
  // occupation at all.
  EXPECT_TRUE(GetOccupationHelpLinks(QStringLiteral("Nurse|- unknown"))->isEmpty());
  EXPECT_TRUE(GetOccupationHelpLinks(QStringLiteral("Lawyer"))->isEmpty());

  ResetFieldStoreForTest();
  SetFieldStr(587, QStringLiteral("Teacher"));
  SetFieldStr(2299, QStringLiteral("- primary school"));
  EXPECT_EQ(*GetReturnOccupationHelpLinks(), QStringList{"OccTeacher"});
}

TEST(CommonLists, IndustryCodes) {
  LoadIndustryCodes();
  const auto& list = IndustryCodes();
  ASSERT_GT(list.size(), 30u);
  for (size_t i = 1; i < list.size(); ++i)
    EXPECT_LE(list[i - 1].description.compare(list[i].description, Qt::CaseInsensitive), 0);
  auto find = [&](int code) {
    for (const auto& c : list)
      if (c.code == code) return c.description;
    return QString();
  };
  EXPECT_EQ(find(69320), "Accounting Services");
  EXPECT_EQ(find(1110), "Nursery Production (Under Cover)");
  // The document's en dash and right quote are read as "-" and "'".
  EXPECT_EQ(find(82110), "Sports and Physical Recreation Instruction - coaching");
  EXPECT_EQ(find(90010), "Performing Artists' Services");
  // Copied before reloading, since the reference would show any growth; a second load must not add
  // the entries again.
  const size_t before = list.size();
  LoadIndustryCodes();
  EXPECT_EQ(IndustryCodes().size(), before);
}
