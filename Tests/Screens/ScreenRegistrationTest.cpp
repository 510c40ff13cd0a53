// The screens the program links: every class the screen table names is registered, and every
// number the capital-gains factory serves lies inside its page's bound and has its class.

#include "CapitalGains/CGTScreens.h"
#include "Navigation.h"
#include "ProgramWiring.h"
#include "ProgramWiringScope.h"
#include "ScreenTable.h"

#include <gtest/gtest.h>

TEST(ScreenRegistration, EveryClassOfTheTableIsRegistered) {
  TProgramWiringScope wiring;  // the shell's own screens are taken out again after the test
  RegisterShellScreens();
  for (const TScreenTableEntry& e : ScreenTableEntries())
    for (const QString& c : e.classes) EXPECT_TRUE(IsScreenClassRegistered(c)) << e.number << " " << c.toStdString();
}

TEST(ScreenRegistration, TheCapitalGainsFactorysNumbersLieInsideTheirPages) {
  int served = 0;
  for (int n = 2000; n < 2200; ++n) {
    const QString name = CGTScreenClassName(n);
    if (name.isEmpty()) continue;
    ++served;
    EXPECT_TRUE(IsCGTFactoryScreen(n)) << n;
    EXPECT_LE(n % 100, LastSubScreenOf(n / 100)) << n;
    EXPECT_TRUE(IsScreenClassRegistered(name)) << n << " " << name.toStdString();
  }
  EXPECT_GT(served, 0);
}
