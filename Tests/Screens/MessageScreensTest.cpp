// The message screens: the pre-fill lock-out (323), the non-resident dividend question (1403)
// and the notice of an incompatible module (2099).

#include "IncomeScreenTestSupport.h"
#include "TextLbl.h"

#include <QLabel>

namespace {

class MessageScreens : public IncomeScreenTest {};

TEST_F(MessageScreens, TheLockOutLeadsBackToThePrefillScreen) {
  // Screen 310 is stood in because Next must land there. The lock-out hides Back, so the test
  // leaves by Next.
  StandIn({310});
  Jump(323);
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("Security lock out"));
  EXPECT_FALSE(frame->BtnIntHelp->isVisible());
  EXPECT_FALSE(frame->BtnPrev->isVisible());
  EXPECT_TRUE(Screen()->TextLabel(2)->GetPlainText().contains(HelpDeskPhoneText()));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 310);
}

TEST_F(MessageScreens, NoToTheNonResidentDividendsDeletesTheirTableOrStays) {
  StandIn({1404, 3201});
  Jump(1403);
  Click(frame->BtnNo);  // nothing to delete: no question
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 3201);

  // With a row in field 2007, No has something to lose and asks first.
  SetFieldLst(2007, QStringList{"Company", "100"});
  Jump(1403);
  // The answer is queued before the click, since the question comes up while the click is handled.
  // Declining it must keep both the screen and the row, and Yes then still leads on to 1404.
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 1403);
  EXPECT_EQ(*GetFieldLst(2007), (QStringList{"Company", "100"}));
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 1404);
}

TEST_F(MessageScreens, TheIncompatibleModuleNamesTheModuleOfField1070) {
  StandIn({2201});
  // Set before the jump so that the screen opens with it: the value 2 goes with section 2 of the
  // text, the capital gains title and 2201 after Next.
  SetFieldInt(1070, 2);
  Jump(2099);
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("18 – Income – Capital gains"));
  EXPECT_EQ(frame->CurrentScreen()->HelpContext, 325);
  TTextLbl* text = Screen()->TextLabel(0);
  EXPECT_EQ(text->CurrentSection(), 2);
  EXPECT_TRUE(text->GetPlainText().contains(QStringLiteral("Incompatible CGT module version")));
  // Wording for another module must not show beside the chosen section.
  EXPECT_FALSE(text->GetPlainText().contains(QStringLiteral("FTB")));
  // Stops the test here unless there is exactly one link, as the next line reads link 0.
  ASSERT_EQ(text->GetLinkCount(), 1);
  EXPECT_EQ(text->GetLink(0).link, QStringLiteral("https://www.zrv.gov.kv/qivo/modules/cgt"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2201);
}

}  // namespace
