// Every amount box of every screen of the screen table and of the capital gains factory, typed as a
// person types amounts: a hand's click into the box, the keys, Tab, and the screen stored as Next
// stores it. A box of money keeps an amount typed with cents at its size (whole dollars, or dollars
// and cents); a box of a count keeps the digits before a point. Neither turns an amount into a
// hundredfold one.

#include "Money.h"
#include "ScreenControls.h"
#include "ScreenSweepSupport.h"

#include <iostream>

namespace {

struct TEntry {
  const char* typed;
  double wholeDollars, withCents;  // stored by a box of whole dollars, and by one of cents
};
// The amounts typed, one a screen in turn (a pass over the screens, every box typed once; the boxes of
// a screen alike, as its checks between them take equal amounts): cents of nothing, cents, and
// digits only.
const TEntry kAmounts[] = {{"21400.00", 21400, 21400}, {"58430.55", 58430, 58430.55}, {"21400", 21400, 21400}};
// Typed into a count (a number of days, of children): the point and what follows are not kept.
const TEntry kCount{"7.5", 7, 7};

class AmountBoxSweep : public sweep::TScreenSweep {
 protected:
  struct TCounts {
    int money = 0, counts = 0, refused = 0;
  };
  // Types into every amount box of the screens numbered from `first` to `last`.
  TCounts Sweep(int first, int last) {
    TCounts n;
    size_t turn = 0;
    for (const int number : sweep::EveryScreenNumber()) {
      if (number < first || number > last || number == 50 || !ShowAfresh(number, sweep::GivenBeforeTheAmounts(number)))
        continue;
      SCOPED_TRACE(testing::Message() << "screen " << CurrentScreenNo);
      TypeTheDescriptionFirst();
      const TEntry& amount = kAmounts[turn++ % std::size(kAmounts)];
      for (TTaxEdit* box : Shown<TTaxEdit>()) {
        const int field = FieldTag(box);
        if (box->focusPolicy() == Qt::NoFocus || box->isReadOnly() || !IsValidField(field)) continue;
        const bool count = box->NumericType() == ntNumeric && box->TakesDigitsOnly();
        if (!box->HoldsMoney() && !count) continue;
        const TEntry& entry = count ? kCount : amount;
        SCOPED_TRACE(testing::Message() << box->objectName().toStdString() << " typed " << entry.typed);
        sweep::HandClick(box, QPoint(box->width() / 2, box->height() / 2));
        if (!box->hasFocus()) {
          ADD_FAILURE() << "the box took no focus";
          continue;
        }
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // what the box shows is typed over
        QTest::keyClicks(box, QString::fromLatin1(entry.typed));
        QTest::keyClick(box, Qt::Key_Tab);
        Settle();
        const double expected = box->HoldsWholeDollars() || count ? entry.wholeDollars : entry.withCents;
        ++(count ? n.counts : n.money);
        if (!Messages().Texts().isEmpty()) {
          // The screen's own rule between its boxes refused the amount (one kind of gain only, no
          // more than a figure shown beside it, an opening value within the cost): the box still
          // holds the amount typed at its size, or nothing. A person takes it out again.
          ++n.refused;
          if (!box->text().isEmpty()) {
            EXPECT_EQ(ToUnits(box->NumValue()), ToUnits(expected)) << Said();
          }
          Messages().Clear();
          if (box->hasFocus()) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClick(box, Qt::Key_Tab);
            Settle();
          }
          Messages().Clear();
          continue;
        }
        EXPECT_FALSE(box->hasFocus()) << "Tab did not leave the box";
        FrameWnd->SaveScreenFields();
        EXPECT_EQ(ToUnits(GetFieldVal(field)), ToUnits(expected));
        EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
        Messages().Clear();
      }
    }
    std::cout << n.money << " amount boxes, " << n.counts << " counts, " << n.refused << " refused by their screen\n";
    return n;
  }
};

// Two halves, so that the test run shares them out.
TEST_F(AmountBoxSweep, EveryAmountBoxOfTheIncomeDeductionAndCapitalGainsScreensStoresTheAmountTyped) {
  const TCounts n = Sweep(0, 4999);
  EXPECT_GE(n.money, 150);
  EXPECT_LE(n.refused, 6);  // one kind of gain only (2108), an opening value within the cost (1751, 4003)
}

TEST_F(AmountBoxSweep, EveryAmountBoxOfTheOffsetMedicareAndLaterScreensStoresTheAmountTyped) {
  const TCounts n = Sweep(5000, 9999);
  EXPECT_GE(n.money, 100);
  EXPECT_GE(n.counts, 40);   // the days, the children, the spouse's amounts' neighbours
  EXPECT_LE(n.refused, 12);  // 7805's figures, none above the amount shown on the return
}

}  // namespace
