#include "DateText.h"

#include <gtest/gtest.h>

// A date text of digits and slashes alone is read on a short way; with spaces around it the same
// text takes the general reading. Both give the same date, valid or not.
TEST(DateText, PlainDatesReadAsTheGeneralReadingReadsThem) {
  const char* texts[] = {"01/04/2010", "1/4/2010",    "31/02/2010",        "29/02/2008",  "01/04/10",   "01/04/99",
                         "1/4/0",      "001/04/2010", "01/004/2010",       "01/04/20100", "/04/2010",   "01//2010",
                         "01/04/",     "01/04/2010/", "1/2/3/4",           "0/04/2010",   "01/13/2010", "",
                         "/",          "//",          "99999999999/1/2010"};
  for (const char* t : texts) {
    const QString text = QString::fromLatin1(t);
    EXPECT_EQ(ParseShortDate(text), ParseShortDate(QStringLiteral(" ") + text + QStringLiteral(" "))) << t;
  }
  EXPECT_EQ(ParseShortDate(QStringLiteral("01/04/2010")), QDate(2010, 4, 1));
  EXPECT_EQ(ParseShortDate(QStringLiteral("1/4/2010")), QDate(2010, 4, 1));
  EXPECT_FALSE(ParseShortDate(QStringLiteral("31/02/2010")).isValid());
  EXPECT_FALSE(ParseShortDate(QStringLiteral("1/2/3/4")).isValid());
  EXPECT_FALSE(ParseShortDate(QStringLiteral("001/04/2010")).isValid());
  // Other characters take the general reading: a sign, spaces inside.
  EXPECT_EQ(ParseShortDate(QStringLiteral("+1/4/2010")), QDate(2010, 4, 1));
  EXPECT_EQ(ParseShortDate(QStringLiteral("1 / 4 / 2010")), QDate(2010, 4, 1));
}
