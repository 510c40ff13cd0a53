// Every box of money of every screen, in both modes, stops at its width: a long number typed into it
// as a hand types it goes in up to the width, and the rest is refused with the note that names it.
// No width lets an amount past the money range a return keeps.

#include "Money.h"
#include "ScreenControls.h"
#include "ScreenSweepSupport.h"

#include <QToolTip>
#include <cmath>
#include <iostream>

namespace {

// The digits before the point a box of its width can hold.
int WholeDigits(const TTaxEdit* box) {
  return box->Decimals() > 0 ? box->maxLength() - box->Decimals() - 1 : box->maxLength();
}

class MoneyBoxWidthSweep : public sweep::TModeScreenSweep {};

TEST_P(MoneyBoxWidthSweep, EveryMoneyBoxStopsAtItsWidthWithANote) {
  int boxes = 0, typed = 0;
  for (const int number : sweep::EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number, sweep::GivenBeforeTheAmounts(number))) continue;
    SCOPED_TRACE(testing::Message() << "screen " << CurrentScreenNo);
    for (TTaxEdit* box : Shown<TTaxEdit>()) {
      if (!box->HoldsMoney() || box->isReadOnly() || box->focusPolicy() == Qt::NoFocus) continue;
      SCOPED_TRACE(box->objectName().toStdString());
      ++boxes;
      ASSERT_LT(box->maxLength(), 32767) << "a box of money without a width";
      EXPECT_LE(std::pow(10.0, WholeDigits(box)), MONEY_LIMIT_DOLLARS) << "a width past the money range";
      box->setFocus(Qt::TabFocusReason);
      Settle();
      if (!box->hasFocus()) continue;  // a box that takes the focus only once something else is given
      ++typed;
      const QString before = box->text();
      box->selectAll();
      QToolTip::hideText();
      QTest::keyClicks(box, QStringLiteral("12345678901234567890"));
      EXPECT_LE(box->text().size(), box->maxLength());
      const QString note = QToolTip::isVisible() ? QToolTip::text() : QString();
      EXPECT_TRUE(
          note == QStringLiteral("This box takes at most %1 digits.").arg(box->maxLength()) ||
          note == QStringLiteral("This box takes at most %1 digits before the decimal point.").arg(WholeDigits(box)))
          << note.toStdString();
      // Put back as it was, without leaving the box (leaving runs the screen's own checks).
      box->setText(before);
    }
    Messages().Clear();
  }
  std::cout << boxes << " boxes of money, " << typed << " typed into\n";
  EXPECT_GE(boxes, 300);
  EXPECT_GE(typed, 300);
}

INSTANTIATE_TEST_SUITE_P(BothModes, MoneyBoxWidthSweep, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("VisionImpaired") : std::string("Plain");
                         });

}  // namespace
