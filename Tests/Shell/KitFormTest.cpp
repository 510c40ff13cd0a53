// The kit's form example, screen 801, tested as a user meets it. The first test is the worked
// example of "Testing a screen" in docs/screen-kit.md, word for word.

#include "../Screens/ScreenTestSupport.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <memory>

TEST_F(ScreenTest, TheFormExampleChecksAndRecordsWhatTheUserEnters) {
  StandIn({802});  // the screen after it is not built here
  Jump(801);
  auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  ExpectNextChecked("Enter the family name.", "FamilyNameEdit", 801, 802);
  Type(screen->EditFor(262), QStringLiteral("Citizen"));
  Type(screen->Address(21).line1, QStringLiteral("1 High St"));
  ExpectNextChecked("Enter the postcode.", "HomePostcode", 801, 802);
  Type(screen->Address(21).postcode, QStringLiteral("3171"));
  Tick(screen->Named<QCheckBox>("FemaleCheckBox"));
  EXPECT_TRUE(FieldChecked(251));  // a pair records its answer as it is given
  Choose(screen->Named<QComboBox>("AllYearComboBox"), QStringLiteral("N"), QStringLiteral("No"));
  ExpectNextChecked(nullptr, "", 801, 802);
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Citizen"));
  EXPECT_EQ(GetFieldStr(25), QStringLiteral("3171"));
}

TEST_F(ScreenTest, TheFormsGroupsFollowTheUserAndShowWhatIsStored) {
  StandIn({802});
  Jump(801);
  auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  ASSERT_EQ(ShownName(), QStringLiteral("TQ01_02"));
  Type(screen->EditFor(262), QStringLiteral("Citizen"));

  // One tick of a pair unticks the other and records both fields; a list pair likewise.
  Tick(screen->Named<QCheckBox>("FemaleCheckBox"));
  Tick(screen->Named<QCheckBox>("MaleCheckBox"));
  EXPECT_FALSE(screen->Named<QCheckBox>("FemaleCheckBox")->isChecked());
  EXPECT_TRUE(FieldChecked(250) && !FieldChecked(251));
  Tick(screen->Named<QCheckBox>("MaleCheckBox"));  // unticked: neither answer
  EXPECT_FALSE(FieldChecked(250) || FieldChecked(251));
  Tick(screen->Named<QCheckBox>("MaleCheckBox"));
  Choose(screen->Named<QComboBox>("AllYearComboBox"), QStringLiteral("Y"), QStringLiteral("Yes"));
  EXPECT_TRUE(FieldChecked(266) && !FieldChecked(267));

  // The second list follows the first; Backspace clears a choice.
  QComboBox* occupation = screen->Named<QComboBox>("Occupation1ComboBox");
  QComboBox* particular = screen->Named<QComboBox>("Occupation2ComboBox");
  EXPECT_FALSE(particular->isEnabled());
  Choose(occupation, QStringLiteral("T"), QStringLiteral("Teacher"));
  EXPECT_TRUE(particular->isEnabled());
  Choose(particular, QStringLiteral("P"), QStringLiteral("Primary"));
  QTest::keyClick(particular, Qt::Key_Backspace);
  EXPECT_EQ(particular->currentIndex(), -1);
  QTest::keyClick(occupation, Qt::Key_Up);  // Clerk has no particular occupations
  ASSERT_EQ(occupation->currentText(), QStringLiteral("Clerk"));
  EXPECT_FALSE(particular->isEnabled());
  QTest::keyClick(occupation, Qt::Key_Down);
  ASSERT_EQ(occupation->currentText(), QStringLiteral("Teacher"));
  for (int i = 0; i < 2; ++i) QTest::keyClick(particular, Qt::Key_Down);
  ASSERT_EQ(particular->currentText(), QStringLiteral("Secondary"));

  ExpectNextChecked(nullptr, "", 801, 802);
  EXPECT_EQ(GetFieldStr(587), QStringLiteral("Teacher"));
  EXPECT_EQ(GetFieldStr(2299), QStringLiteral("Secondary"));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ01_02")));

  // Shown again, the form shows what is stored.
  Jump(801);
  screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  EXPECT_EQ(screen->Named<QComboBox>("AllYearComboBox")->currentText(), QStringLiteral("Yes"));
  EXPECT_EQ(screen->Named<QComboBox>("Occupation1ComboBox")->currentText(), QStringLiteral("Teacher"));
  EXPECT_EQ(screen->Named<QComboBox>("Occupation2ComboBox")->currentText(), QStringLiteral("Secondary"));
  EXPECT_TRUE(screen->Named<QCheckBox>("MaleCheckBox")->isChecked());
  EXPECT_EQ(screen->EditFor(262)->text(), QStringLiteral("Citizen"));
}

namespace {
// An amount whose caption shows a variable.
const TEntryScreen TKitVariableCaption("TKitVariableCaption",
                                       {
                                           .caption = "Variable caption",
                                           .controls = {Amount(38, "Amount for <@KitCaptionName>")},
                                       });
}  // namespace

// The caption column is as wide as the variable's value makes the caption, each time the screen
// is built: captions without variables are measured once, these never.
TEST_F(ScreenTest, ACaptionShowingAVariableIsMeasuredWithItsCurrentValue) {
  auto controlLeft = [this](const QString& value) {
    TVariableManager::SetVariable(QStringLiteral("@KitCaptionName"), value);
    std::unique_ptr<TChildForm> screen(CreateScreenByClassName(QStringLiteral("TKitVariableCaption"), frame.get()));
    return static_cast<TKitScreen*>(screen.get())->EditFor(38)->x();
  };
  const int shortValue = controlLeft(QStringLiteral("Al"));
  const int longValue = controlLeft(QStringLiteral("a payer with a much longer name"));
  EXPECT_GT(longValue, shortValue);
  EXPECT_EQ(controlLeft(QStringLiteral("Al")), shortValue);
  TVariableManager::SetVariable(QStringLiteral("@KitCaptionName"), QString());
}

namespace {
// A table whose first heading shows a variable.
const TTableScreen TKitVariableHeading(
    "TKitVariableHeading", {
                               .caption = "Variable heading",
                               .table = TKitTable{.field = 1400,
                                                  .columns = {"<@KitHeadingName>|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                                              "Amount|2|1|8|0|F|F||F||||-1|0|F|F|F|"},
                                                  .widths = {40, 100}},
                           });
}  // namespace

// A table's columns are as wide as their headings in the table's font, each time a screen is
// built: the measures kept for one heading or one font are never those of another.
TEST_F(ScreenTest, ATableHeadingIsMeasuredInItsOwnTextAndFont) {
  QWidget host;
  auto firstColumn = [&](const QString& value, int pointSize) {
    TVariableManager::SetVariable(QStringLiteral("@KitHeadingName"), value);
    QFont font = host.font();
    font.setPointSize(pointSize);
    host.setFont(font);
    std::unique_ptr<TChildForm> screen(CreateScreenByClassName(QStringLiteral("TKitVariableHeading"), &host));
    TXGrid* grid = static_cast<TKitScreen*>(screen.get())->Table();
    return std::pair{grid->columnWidth(0), grid->horizontalHeader()->height()};
  };
  const auto shortValue = firstColumn(QStringLiteral("Payer"), 9);
  const auto longValue = firstColumn(QStringLiteral("Name of the payer of the amount"), 9);
  EXPECT_GT(longValue.first, shortValue.first);
  EXPECT_EQ(firstColumn(QStringLiteral("Payer"), 9), shortValue);
  const auto larger = firstColumn(QStringLiteral("Payer"), 18);
  EXPECT_GT(larger.first, shortValue.first);
  EXPECT_GT(larger.second, shortValue.second);
  EXPECT_EQ(firstColumn(QStringLiteral("Payer"), 9), shortValue);
  TVariableManager::SetVariable(QStringLiteral("@KitHeadingName"), QString());
}
