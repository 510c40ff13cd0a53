// Item T8, the zone and overseas forces tax offsets (screens 6201-6250), driven inside the
// interview frame: the 183-day chain, the days in each zone, overseas service, the dependants'
// notional offsets and the offset the estimate then holds.

#include "OffsetScreenTestSupport.h"
#include "ProgramIdentity.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <QLabel>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <functional>

namespace {

class ZoneOffsetTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    StandIn({6301, 6246, 6247, 6248, 6249, 6250});
  }
};

// ---- the 183-day chain ------------------------------------------------------------------------

TEST_F(ZoneOffsetTest, TheDaysInARemoteAreaDecideTheZoneScreen) {
  struct Step {
    int screen;
    const char* typed;  // days, or "Y" / "N"
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int end;
    bool claimed;  // 1461
    int expected;  // the zone days screen's expected total (927), 0 when not reached
  } cases[] = {
      {"183 days this year", {{6203, "183"}}, 6212, true, 183},
      {"none this year", {{6203, "0"}}, 6209, false, 0},
      {"182 and 1 last year: 183", {{6203, "182"}, {6204, "1"}, {6205, "N"}}, 6211, true, 183},
      {"100 and 83 last year, entitled last year", {{6203, "100"}, {6204, "83"}, {6205, "Y"}}, 6209, false, 0},
      {"100 and 82 last year", {{6203, "100"}, {6204, "82"}}, 6209, false, 0},
      {"100 and 200 last year", {{6203, "100"}, {6204, "200"}}, 6209, false, 0},
      {"a full year last year, not five years", {{6203, "100"}, {6204, "365"}, {6206, "N"}}, 6209, false, 0},
      {"a full year last year and 83 in the first year",
       {{6203, "100"}, {6204, "365"}, {6206, "Y"}, {6207, "83"}, {6208, "N"}},
       6210,
       true,
       183},
      {"100 and 182 in the first year",
       {{6203, "100"}, {6204, "365"}, {6206, "Y"}, {6207, "182"}, {6208, "N"}},
       6210,
       true,
       282},
      {"183 in the first year is too many", {{6203, "100"}, {6204, "365"}, {6206, "Y"}, {6207, "183"}}, 6209, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6202);
    Press(frame->BtnYes);
    ASSERT_EQ(CurrentScreenNo, 6203);
    EXPECT_TRUE(FieldChecked(1461));
    for (const Step& s : c.steps) {
      ASSERT_EQ(CurrentScreenNo, s.screen);
      const QString typed = QString::fromLatin1(s.typed);
      if (typed == QLatin1String("Y"))
        Press(frame->BtnYes);
      else if (typed == QLatin1String("N"))
        Press(frame->BtnNo);
      else {
        TypeIn(Screen()->EditFor(486) ? 486 : Screen()->EditFor(487) ? 487 : 427, typed);
        Press(frame->BtnNext);
      }
    }
    EXPECT_EQ(CurrentScreenNo, c.end);
    EXPECT_EQ(FieldChecked(1461), c.claimed);
    if (c.expected) {
      EXPECT_EQ(GetFieldVal(927), c.expected);
    }
  }
}

TEST_F(ZoneOffsetTest, TheZoneDaysExpectedAreAtMostAYear) {
  Fresh(6210, [] {
    SetFieldVal(486, 300);
    SetFieldVal(427, 100);
  });
  EXPECT_EQ(GetFieldVal(927), 365);
}

TEST_F(ZoneOffsetTest, TheZoneDaysMustAddUpToTheDaysInTheRemoteArea) {
  Fresh(6212, [] { SetFieldVal(486, 200); });
  StandIn({6213});
  EXPECT_TRUE(ShownText().contains(QStringLiteral("200"))) << ShownText().toStdString();
  TypeIn(488, QStringLiteral("150"));
  TypeIn(489, QStringLiteral("40"));
  EXPECT_TRUE(ShownText().contains(QStringLiteral("Total number of days entered: 190")));
  ExpectNextChecked("The total number of days should be equal to 200. Correct before continuing.", "TaxEdit1", 6212,
                    6213);
  // Typing past the total is refused at once and the days start again.
  Messages().Clear();
  TypeIn(490, QStringLiteral("11"));
  EXPECT_EQ(LastMessage(), QStringLiteral("The total number of days is greater than 200. Correct before continuing."));
  EXPECT_EQ(Screen()->EditFor(488)->text(), QStringLiteral("0"));
  TypeIn(488, QStringLiteral("160"));
  TypeIn(489, QStringLiteral("40"));
  TypeIn(490, QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 6212, 6213);
  EXPECT_EQ(GetFieldVal(488), 160);
}

TEST_F(ZoneOffsetTest, OverseasServiceDaysOpenTheRemoteAreaDaysAndAreTotalled) {
  Fresh(6215);
  StandIn({6216, 6217});
  TTaxEdit* adfRemote = Screen()->EditFor(455);
  EXPECT_FALSE(adfRemote->isEnabled());
  Messages().Clear();
  QTest::mouseClick(Screen(), Qt::LeftButton, {}, adfRemote->geometry().center());
  EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("You must enter the number of days during the tax year")));
  TypeIn(454, QStringLiteral("0"));  // a typed zero is no days
  EXPECT_FALSE(adfRemote->isEnabled());
  TypeIn(454, QStringLiteral("300"));
  EXPECT_TRUE(adfRemote->isEnabled());
  Messages().Clear();
  TypeIn(455, QStringLiteral("66"));
  const QString tooMany = QStringLiteral(
      "Check the number of days entered. The total number of days cannot exceed 365. Correct before continuing.");
  EXPECT_EQ(Messages().Texts(), QStringList{tooMany});  // once, as the days came to exceed the year
  // What was typed stays to be corrected, and the locality takes the focus; Next refuses it.
  EXPECT_EQ(Screen()->EditFor(454)->text(), QStringLiteral("300"));
  EXPECT_EQ(adfRemote->text(), QStringLiteral("66"));
  EXPECT_TRUE(Screen()->EditFor(454)->hasFocus());
  ExpectNextChecked(tooMany.toUtf8().constData(), "TaxEdit1", 6215, 6217);
  EXPECT_TRUE(FieldEmpty(454));
  TypeIn(455, QStringLiteral("65"));
  TypeIn(456, QStringLiteral("20"));
  ExpectNextChecked(nullptr, "", 6215, 6217);
  EXPECT_EQ(GetFieldVal(424), 365);
  EXPECT_EQ(GetFieldVal(430), 20);
  // No days at all: the overseas offset is not available.
  Fresh(6215);
  ExpectNextChecked(nullptr, "", 6215, 6216);
}

// ---- the base amount ---------------------------------------------------------------------------

TEST_F(ZoneOffsetTest, EachDependantsNotionalOffsetAndTheFirstChildsRate) {
  struct Case {
    const char* name;
    std::vector<QStringList> rows;  // name, age, ATI, student, days
    QStringList offsets;
  } cases[] = {
      {"a student", {{"Ann", "18", "0", "Y", "365"}}, {"376"}},
      {"two children: the first with the largest amount at the first child's rate",
       {{"Ann", "10", "0", "N", "365"}, {"Bob", "12", "0", "N", "365"}},
       {"376", "282"}},
      {"a child with income: 376 - (1,000 - 282) / 4 = 196.5, to even", {{"Ann", "10", "1000", "N", "365"}}, {"196"}},
      {"too old for either rate", {{"Ann", "26", "0", "Y", "365"}}, {"0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6219);
    StandIn({6220});
    for (size_t r = 0; r < c.rows.size(); ++r) TypeRow(static_cast<int>(r) + 1, c.rows[r]);
    Press(frame->BtnNext);
    ASSERT_EQ(CurrentScreenNo, 6220);
    const QStringList* stored = GetFieldLst(492);
    ASSERT_NE(stored, nullptr);
    for (int r = 0; r < c.offsets.size(); ++r) EXPECT_EQ(stored->value(r * 7 + 5).trimmed(), c.offsets[r]) << r;
  }
}

TEST_F(ZoneOffsetTest, ASoleParentNeedsADependantIncomeOf1785OrLess) {
  for (auto [income, next] : {std::pair{"1785", 6237}, std::pair{"1786", 6240}}) {
    SCOPED_TRACE(income);
    Fresh(6236, [] { SetFieldVal(479, 100); });
    StandIn({6237, 6240});
    TypeIn(478, QString::fromLatin1(income));
    Press(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, next);
    EXPECT_EQ(FieldEmpty(479), next == 6240);
  }
}

TEST_F(ZoneOffsetTest, TheZoneOffsetFollowsTheDaysAndTheDependantsWorkedByHand) {
  struct Case {
    const char* name;
    std::function<void()> answers;
    double offset;
  } cases[] = {
      // Zone A for 200 days and nothing else: 338.
      {"zone A alone", [] { SetFieldVal(488, 200); }, 338},
      // Less a remote area allowance of 100.
      {"with an allowance",
       [] {
         SetFieldVal(488, 200);
         SetFieldVal(491, 100);
       },
       238},
      // A child at the first child's rate adds half of 376: 338 + 188.
      {"with a child",
       [] {
         SetFieldVal(488, 200);
         SetFieldLst(492, QStringList{"Ann", "10", "0", "N", "365", "     376", "     376"});
       },
       526},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6241, c.answers);
    ASSERT_EQ(ShownName(), QStringLiteral("TQ38_09"));
    EXPECT_EQ(GetFieldVal(220), c.offset);
    EXPECT_TRUE(ShownText().contains(QStringLiteral("$%1").arg(c.offset))) << ShownText().toStdString();
  }
}

// A screen reader reads the zone A caption in its own wording; the rows keep their places.
TEST_F(ZoneOffsetTest, TheZoneACaptionHasItsOwnWordingForAScreenReader) {
  const TRestoreMode restore(VisionImpairedMode);
  for (bool mode : {true, false}) {
    SCOPED_TRACE(mode);
    VisionImpairedMode = mode;
    Fresh(6212, [] { SetFieldVal(486, 200); });
    auto* caption = Screen()->Named<TTextLbl>("TaxEdit1Lbl");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetPlainText(),
              mode ? QStringLiteral("Number of days in zone. A") : QStringLiteral("Number of days in zone A"));
    EXPECT_LE(caption->geometry().bottom(), Screen()->EditFor(489)->y());
  }
}

// The helpdesk build shows beside the result the components and the day counts it was worked out
// from; the build for users does not.
TEST_F(ZoneOffsetTest, TheResultShowsItsComponentsInTheHelpdeskBuildOnly) {
  const TRestoreMode restore(HelpdeskMode);
  for (bool mode : {true, false}) {
    SCOPED_TRACE(mode);
    HelpdeskMode = mode;
    Fresh(6241, [] {
      SetFieldVal(488, 200);
      SetFieldLst(492, QStringList{"Ann", "10", "0", "N", "365", "     376", "     376"});
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQ38_09"));
    auto* panel = Screen()->findChild<QWidget*>(QStringLiteral("CalcPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->isVisible(), mode);
    if (!mode) continue;
    const auto shown = [this](int field) {
      return Screen()->findChild<QLabel*>(QStringLiteral("CalcPanel%1").arg(field))->text();
    };
    EXPECT_EQ(shown(855), QStringLiteral("$376.00"));  // the first child's notional offset
    EXPECT_EQ(shown(857), QStringLiteral("$526.00"));  // zone A for 200 days: 338 + half of 376
    EXPECT_EQ(shown(488), QStringLiteral("200.00"));
    EXPECT_EQ(shown(489), QStringLiteral("0.00"));
    // The panel holds every figure whole, inside the screen.
    const QList<QLabel*> values = panel->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^CalcPanel\\d+$")));
    EXPECT_EQ(values.size(), 14);
    for (const QLabel* value : values) {
      EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(value->text()))
          << value->objectName().toStdString();
      EXPECT_TRUE(panel->rect().contains(QRect(value->mapTo(panel, QPoint()), value->size())))
          << value->objectName().toStdString();
    }
    EXPECT_LE(panel->geometry().right(), Screen()->width());
  }
}

TEST_F(ZoneOffsetTest, NoToTheItemClearsItButKeepsWhatItemT1Uses) {
  Fresh(6201, [] {
    SetFieldVal(486, 200);
    SetFieldChecked(888);
    SetFieldStr(467, QStringLiteral("01/01/2010"));
    SetFieldInt(819, 1);  // item T1 uses the spouse's details
    SetFieldVal(470, 2000);
    SetFieldInt(818, 4);  // but not the child-housekeeper's
  });
  Messages().answers = {mrYes};
  Press(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 6301);
  EXPECT_TRUE(FieldEmpty(486));
  EXPECT_TRUE(FieldNotChecked(888));
  EXPECT_EQ(GetFieldStr(467), QStringLiteral("01/01/2010"));
  EXPECT_TRUE(FieldEmpty(470));
}

}  // namespace
