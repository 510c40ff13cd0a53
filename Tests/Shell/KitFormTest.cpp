// The worked example of "Testing a screen" (docs/screen-kit.md): the kit's form example, screen
// 801, tested as a user meets it.

#include "../Screens/ScreenTestSupport.h"
#include "ScreenKit.h"

#include <QCheckBox>
#include <QComboBox>

TEST_F(ScreenTest, TheFormExampleChecksAndRecordsWhatTheUserEnters) {
  StandIn({802});  // the screen after it is not built here
  Jump(801);
  auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  ASSERT_EQ(ShownName(), QStringLiteral("TQ01_02"));

  // The screen's own check keeps the user, with the focus where the answer is missing.
  ExpectNextChecked("Enter the family name.", "FamilyNameEdit", 801, 802);
  Type(screen->EditFor(262), QStringLiteral("Citizen"));
  Type(screen->Address(21).line1, QStringLiteral("1 High St"));
  ExpectNextChecked("Enter the postcode.", "HomePostcode", 801, 802);
  Type(screen->Address(21).postcode, QStringLiteral("3171"));

  // A pair records its answer as it is given; a list pair likewise.
  Tick(screen->Named<QCheckBox>("FemaleCheckBox"));
  EXPECT_TRUE(FieldChecked(251));
  Tick(screen->Named<QCheckBox>("MaleCheckBox"));
  EXPECT_FALSE(screen->Named<QCheckBox>("FemaleCheckBox")->isChecked());
  EXPECT_TRUE(FieldChecked(250) && !FieldChecked(251));
  Choose(screen->Named<QComboBox>("AllYearComboBox"), QStringLiteral("N"), QStringLiteral("No"));
  EXPECT_TRUE(FieldChecked(267));

  // The second list follows the first.
  QComboBox* occupation = screen->Named<QComboBox>("Occupation1ComboBox");
  QComboBox* particular = screen->Named<QComboBox>("Occupation2ComboBox");
  EXPECT_FALSE(particular->isEnabled());
  Choose(occupation, QStringLiteral("T"), QStringLiteral("Teacher"));
  EXPECT_TRUE(particular->isEnabled());
  Choose(particular, QStringLiteral("S"), QStringLiteral("Secondary"));

  // Leaving stores every bound control in its field.
  ExpectNextChecked(nullptr, "", 801, 802);
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Citizen"));
  EXPECT_EQ(GetFieldStr(21), QStringLiteral("1 High St"));
  EXPECT_EQ(GetFieldStr(25), QStringLiteral("3171"));
  EXPECT_EQ(GetFieldStr(587), QStringLiteral("Teacher"));
  EXPECT_EQ(GetFieldStr(2299), QStringLiteral("Secondary"));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ01_02")));

  // Shown again, the form shows what is stored.
  Jump(801);
  screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  EXPECT_EQ(screen->Named<QComboBox>("AllYearComboBox")->currentText(), QStringLiteral("No"));
  EXPECT_EQ(screen->Named<QComboBox>("Occupation2ComboBox")->currentText(), QStringLiteral("Secondary"));
  EXPECT_TRUE(screen->Named<QCheckBox>("MaleCheckBox")->isChecked());
}
