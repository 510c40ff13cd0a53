// The captions the item screens compose from the table of items: one item, two items on one
// screen, a kind within an item, and a kind the item does not know.
#include "ReturnItems.h"

#include <gtest/gtest.h>
#include <QString>

namespace {

TEST(ReturnItemsTest, ScreenCaptionsAreComposedFromTheTable) {
  struct TCase {
    const char* made;
    const char* expected;
  };
  const TCase cases[] = {
      {ItemScreenCaption("D9"), "D9 – Deductions – Gifts or donations"},
      {ItemScreenCaption("24oi"), "24 – Income – Other income"},
      {ItemScreenCaption("L1"), "L1 – Losses – Tax losses of earlier income years"},
      {ItemScreenCaption("IT4"), "IT4 – Income tests – Target foreign income"},
      {ItemScreenCaption({"1", "3"}), "1 && 3 – Income – Salary or wages && Employer lump sum payments"},
      {ItemScreenCaption("T1", "Housekeeper"), "T1 – Tax offsets – Housekeeper"},
      // A kind the item does not have: the item's own caption, never a name outside the table.
      {ItemScreenCaption("T8", "Housekeeper"), "T8 – Tax offsets – Zone or overseas forces"},
  };
  for (const TCase& c : cases) EXPECT_EQ(QString::fromUtf8(c.made), QString::fromUtf8(c.expected));
  // The same caption asked for twice is the same text, kept for the program's life.
  EXPECT_EQ(ItemScreenCaption("D9"), ItemScreenCaption("D9"));
}

}  // namespace
