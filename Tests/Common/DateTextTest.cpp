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

// Day and month of two digits and the year of four, zero-filled; a year of more digits keeps them.
TEST(DateText, DatesAreWrittenDayMonthYearWithZerosFilledIn) {
  for (QDate d(2007, 12, 25); d <= QDate(2012, 3, 5); d = d.addDays(1))
    EXPECT_EQ(FormatShortDate(d), QString::asprintf("%02d/%02d/%04d", d.day(), d.month(), d.year()));
  const struct {
    QDate date;
    const char* text;
  } cases[] = {{QDate(1, 1, 1), "01/01/0001"},
               {QDate(9, 9, 9), "09/09/0009"},
               {QDate(999, 10, 31), "31/10/0999"},
               {QDate(1900, 2, 28), "28/02/1900"},
               {QDate(9999, 12, 31), "31/12/9999"},
               {QDate(10000, 1, 1), "01/01/10000"},
               {QDate(), ""}};
  for (const auto& c : cases) EXPECT_EQ(FormatShortDate(c.date), QLatin1String(c.text)) << c.text;
}
