/*
 * Pins the price index looked up for a date and the fixed texts of the 2009-10 income year, so a
 * change of year must update these expectations.
 */
#include "YearConstants.h"

#include <gtest/gtest.h>

// The last figure holds for later dates: 30/06/1999 gives 122.3, while 30/09/1999 and 01/01/2010
// both give 123.4.
TEST(YearConstants, CPIIndexByQuarter) {
  struct Case {
    QDate date;
    double index;
  } cases[] = {
      {QDate(1986, 2, 15), 74.4},  {QDate(1999, 12, 31), 123.4}, {QDate(2010, 1, 1), 123.4},
      {QDate(1984, 1, 1), 71.3},   {QDate(1985, 3, 1), 0.0},     {QDate(1985, 6, 30), 0.0},
      {QDate(1985, 7, 1), 71.3},   {QDate(1990, 12, 31), 106.0}, {QDate(1999, 9, 30), 123.4},
      {QDate(1999, 6, 30), 122.3}, {QDate(1997, 4, 1), 120.2},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GetCPIIndex(c.date), c.index) << c.date.toString().toStdString();
}

TEST(YearConstants, YearTexts) {
  EXPECT_EQ(GetYearStartText(), "01/07/2009");
  EXPECT_EQ(GetQuarter2StartText(), "01/10/2009");
  EXPECT_EQ(GetQuarter3StartText(), "01/01/2010");
  EXPECT_EQ(GetQuarter4StartText(), "01/04/2010");
  EXPECT_EQ(GetNextYearStartText(), "01/07/2010");
  EXPECT_EQ(GetNextYearQuarter1EndText(), "30/09/2010");
  // Born on this day, a person turns 18 on 30/06/2010, the income year's last day.
  EXPECT_EQ(GetAge18BirthDateText(), "30/06/1992");
  EXPECT_EQ(IncomeYearStartText(), "01/07/2009");
  EXPECT_EQ(IncomeYearEndText(), "30/06/2010");
  EXPECT_EQ(GetMRUListKey(), "\\Software\\ZRV\\qivo2010\\MRUList");
  // A null date gives empty text.
  EXPECT_EQ(DateToText(QDate()), "");
}
