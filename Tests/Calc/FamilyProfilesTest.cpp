#include "CalcFixture.h"
#include "FamilyProfiles.h"

#include <vector>

namespace {
class FamilyProfilesTest : public CalcFixture {};

TEST_F(FamilyProfilesTest, BackDisabledScreen) {
  EXPECT_EQ(GetBackDisabledScreen(), -1);
  SetFieldStr(1281, "42");
  EXPECT_EQ(GetBackDisabledScreen(), 42);
  SetFieldStr(1281, "abc");
  EXPECT_EQ(GetBackDisabledScreen(), -1);
}

TEST_F(FamilyProfilesTest, GridDateOrder) {
  struct TCase {
    std::vector<QStringList> rows;  // row 0 is the heading
    bool expected;
  };
  const TCase cases[] = {
      {{{"From", "To"}}, true},
      {{{"From", "To"}, {"01/07/2009", "30/06/2010"}}, true},
      {{{"From", "To"}, {"01/07/2009", ""}}, true},  // a blank to date passes
      {{{"From", "To"}, {"01/07/2009", "30/06/2010"}, {"02/07/2009", "01/07/2009"}}, false},
      {{{"02/07/2009", "01/07/2009"}}, true},  // the heading row is not checked
  };
  for (const TCase& c : cases) {
    const auto cell = [&](int row, int col) { return c.rows[row][col]; };
    Messages().Clear();
    EXPECT_EQ(CheckGridDateOrder(static_cast<int>(c.rows.size()), cell, 0, 1, true), c.expected);
    EXPECT_EQ(Messages().Texts().size(), c.expected ? 0 : 1);
  }
}
}  // namespace
