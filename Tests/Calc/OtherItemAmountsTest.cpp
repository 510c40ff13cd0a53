// The amounts of the other items, worked by hand: the credit for interest on early payments (C1)
// and the months and threshold of the part-year tax-free threshold (A2).

#include "OtherItemAmounts.h"
#include "TableView.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QString>
#include <QStringList>

namespace {

// ---- C1 ------------------------------------------------------------------------------------------

TEST(EarlyPaymentInterest, EachDayEarnsItsQuartersRate) {
  const auto d = [](const char* text) { return QDate::fromString(QString::fromLatin1(text), "dd/MM/yyyy"); };
  struct Case {
    const char* paid;
    const char* due;
    double amount;
    double interest;
  } const cases[] = {
      // 92 days at 3.13, 92 at 3.3, 90 at 3.95 and 91 at 4.16 percent.
      {"01/07/2009", "30/06/2010", 10000, 10000 * (92 * 3.13 + 92 * 3.3 + 90 * 3.95 + 91 * 4.16) / 36500},
      {"01/06/2010", "15/08/2010", 10000, 10000 * (30 * 4.16 + 46 * 4.8) / 36500},
      {"01/06/2010", "15/06/2010", 10000, 0},  // 14 days early: not enough
      {"01/06/2010", "16/06/2010", 36500, 16 * 4.16},
      {"01/06/2010", "01/10/2010", 10000, 0},  // due after 30/09/2010
      {"30/06/2009", "30/06/2010", 10000, 0},  // paid before the year
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EarlyPaymentInterest(d(c.paid), d(c.due), c.amount), c.interest, 1e-9) << c.paid << " " << c.due;
}

TEST(EarlyPaymentInterest, TheCreditIsRoundedToCentsAndNothingUnderFiftyCents) {
  const auto credit = [](QStringList cells) { return EarlyPaymentCredit(TTableView(cells, 3, 1)); };
  EXPECT_DOUBLE_EQ(credit({"01/07/2009", "30/06/2010", "10000.00"}), 363.18);
  EXPECT_DOUBLE_EQ(credit({"01/06/2010", "30/06/2010", "100.00"}), 0);  // 0.34
  // A row due too late adds nothing; a cell that is no date or amount counts as none.
  EXPECT_DOUBLE_EQ(credit({"01/07/2009", "30/06/2010", "10000.00", "01/06/2010", "01/10/2010", "500", "xx", "", "y"}),
                   363.18);
  EXPECT_EQ(EarlyPaymentCreditText(363.18), QStringLiteral("363.18"));
  EXPECT_EQ(EarlyPaymentCreditText(1234.5), QStringLiteral("1,234.50"));
  EXPECT_EQ(EarlyPaymentCreditText(0.5), QStringLiteral(".50"));
  EXPECT_EQ(EarlyPaymentCreditText(0), QStringLiteral("0.00"));
}

// ---- A2 ------------------------------------------------------------------------------------------

TEST(PartYearThreshold, MonthsFromTheChangesOfResidency) {
  struct Case {
    const char* became;
    const char* ceased;
    int months;
    int threshold;
  } const cases[] = {
      {"15/03/2010", "", 4, 2000},           {"", "20/08/2009", 2, 1000},
      {"01/09/2009", "31/05/2010", 9, 4500}, {"01/04/2010", "15/08/2009", 5, 2500},
      {"10/05/2010", "20/04/2010", 0, 6000}, {"", "", 0, 6000},
      {"01/07/2009", "", 12, 6000},
  };
  for (const Case& c : cases) {
    const int b = IncomeYearMonth(QDate::fromString(QString::fromLatin1(c.became), "dd/MM/yyyy"));
    const int m =
        PartYearThresholdMonths(b, IncomeYearMonth(QDate::fromString(QString::fromLatin1(c.ceased), "dd/MM/yyyy")));
    EXPECT_EQ(m, c.months) << c.became << " " << c.ceased;
    EXPECT_EQ(PartYearThreshold(m), c.threshold);
  }
}

}  // namespace
