// The tax offset items T1 to T14 as a user walks them in the program's real window: a spouse
// with income, two dependent children, a zone, a senior with a pension; saved, opened again in a
// fresh window with the same offsets and the same estimate. And the spouse details and the
// dependants table left by every route store the same.

#include "FileDialogService.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "SaveOpen.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "ScreenTestSupport.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"
#include "XGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

using namespace walk;

namespace {

class OffsetsWalk : public TWalkTest {
 protected:
  static QString ShownText() {
    QStringList all;
    for (TTextLbl* l : Screen()->findChildren<TTextLbl*>())
      if (l->isVisible()) all << l->GetPlainText();
    return all.join(QLatin1Char(' '));
  }
  // A resident man born on 15 March 1944 with a government pension and a spouse, who has
  // answered the income tests.
  static void Taxpayer() {
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1944"));
    SetFieldChecked(2);
    SetFieldChecked(4);
    SetFieldChecked(860);
    SetFieldVal(67, 12000);
    for (int f = 2728; f <= 2734; ++f) SetFieldChecked(f);
    SetFieldStr(262, QStringLiteral("Citizen"));
    SetFieldStr(265, QStringLiteral("01/01/1960"));
    SetFieldChecked(251);
  }
};

// The estimate's fields: taxable income, tax, levy, offsets, credits and the result.
const int kEstimate[] = {695, 661, 662, 664, 665, 671, 91};
// The offsets: T1 and its spouse offset, T8, T14.
const int kOffsets[] = {99, 469, 220, 506, 855};

TEST_F(OffsetsWalk, ItemsT1ToT14AreSavedAndReopenedWithTheSameOffsets) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Taxpayer();
  StandIn(5801);  // item T5 is not built here either
  Show(5501);
  ASSERT_EQ(Shown(), QStringLiteral("TQ36_00")) << Said();

  // ---- T1: a spouse for the whole year with a taxable income of 4,000 and a net investment
  // loss of 282; no child-housekeeper, no housekeeper.
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ36_01")) << Said();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQR1_02")) << Said();
  TypeField(580, QStringLiteral("Jane"));
  Click(Screen()->Named<QCheckBox>("CheckBox1"));
  TypeField(270, QStringLiteral("4000"));
  TypeField(2690, QStringLiteral("282"));
  Next();
  ASSERT_EQ(Position(), 5504) << Said();
  No();
  No();
  ASSERT_EQ(Position(), 5510) << Said();
  // 2,243 less (4,282 - 282) / 4.
  EXPECT_EQ(GetFieldVal(469), 1243);
  Next();
  ASSERT_EQ(Position(), 5511) << Said();
  No();
  ASSERT_EQ(Position(), 5521) << Said();
  No();

  // ---- T2: a man of 66 meets the three conditions; the spouse's details follow.
  ASSERT_EQ(Shown(), QStringLiteral("TQ41_01")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ41_03")) << Said();
  EXPECT_FALSE(FrameWnd->BtnNo->isEnabled());  // of pension age: only Yes
  Yes();
  Yes();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ41_02B")) << Said();
  EXPECT_EQ(Screen()->EditFor(270)->NumValue(), 4000);  // given at T1
  for (int f : {809, 271, 272}) TypeField(f, QStringLiteral("0"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ41_07")) << Said();
  EXPECT_EQ(GetFieldVal(815), 1);
  No();
  ASSERT_EQ(Position(), 5609) << Said();
  // The spouse is too young for the offset and lives with him: code E.
  ASSERT_EQ(Shown(), QStringLiteral("TQSen_03")) << Said();
  Click(Screen()->findChild<QCheckBox*>(QStringLiteral("cbxE")));
  Next();
  ASSERT_EQ(Position(), 5610) << Said();
  EXPECT_EQ(GetFieldStr(103), QStringLiteral("E"));

  // ---- T4: no super income stream at item 7.
  Show(5708);
  ASSERT_EQ(Shown(), QStringLiteral("TQ39_04b")) << Said();
  Next();
  ASSERT_EQ(Position(), 5801) << Said();

  // ---- T7: no contributions for the spouse.
  ChooseInNavigator(6101);
  ASSERT_EQ(Shown(), QStringLiteral("TQr6_01")) << Said();
  No();

  // ---- T8: a whole year in zone A, two children of 10 and 12.
  ASSERT_EQ(Shown(), QStringLiteral("TQT7_00")) << Said();
  Yes();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ38_01")) << Said();
  TypeField(486, QStringLiteral("365"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ38_03b")) << Said();
  TypeField(488, QStringLiteral("365"));
  TypeField(489, QStringLiteral("0"));
  TypeField(490, QStringLiteral("0"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ38_06")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQT7_02")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQ38_04a")) << Said();
  Next();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ38_05")) << Said();
  TypeRow(1, {QStringLiteral("Ann"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("N"),
              QStringLiteral("365")});
  TypeRow(2, {QStringLiteral("Bob"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("N"),
              QStringLiteral("365")});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ38_12")) << Said();
  // The first child at 376, the other at 282.
  EXPECT_EQ(GetFieldVal(855), 658);
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ38_10")) << Said();
  No();
  Next();  // the spouse component: item T1's offset
  No();    // no child-housekeeper
  Next();
  No();  // no housekeeper
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ37_01")) << Said();
  No();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ38_17")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ38_09")) << Said();
  // Zone A: 338 and half the base amount: 658 + 1,243 = 1,901; 338 + 950.5, a part dollar up.
  EXPECT_EQ(GetFieldVal(220), 1289);
  EXPECT_TRUE(ShownText().contains(QStringLiteral("$1,289"))) << ShownText().toStdString();
  Next();

  // ---- T9, T10, T11, T12: none; T14: 1,005 of infrastructure interest.
  ASSERT_EQ(Shown(), QStringLiteral("TQT8_01")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQ42_01")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQR11_03")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TMAWTO_01")) << Said();
  // Item T13 follows, whose screens are not built here: the walk goes on after it.
  Show(6601);
  ASSERT_EQ(Shown(), QStringLiteral("TQT11_01")) << Said();
  Yes();
  TypeField(505, QStringLiteral("1005"));
  EXPECT_EQ(GetFieldVal(506), 302);  // 301.5 to even
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQT11_04")) << Said();
  Next();
  ASSERT_EQ(Position(), 6701) << Said();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << UnexpectedMessages().join(QStringLiteral(" | ")).toStdString();

  std::vector<double> estimate, offsets;
  for (int f : kEstimate) estimate.push_back(GetFieldVal(f, true));
  for (int f : kOffsets) offsets.push_back(GetFieldVal(f, true));
  EXPECT_EQ(GetFieldVal(223), 302);  // the other offsets' total

  // ---- Save As, close, open again in a fresh window.
  const QString fileName = home.filePath(QStringLiteral("offsets.tax"));
  Messages().Clear();
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  form->close();
  Settle();
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  dialogs.answer = fileName;
  form->FindMenuAction(QStringLiteral("open"))->trigger();
  Settle();
  ASSERT_EQ(CurrentFileName, fileName) << Said();
  for (size_t i = 0; i < std::size(kOffsets); ++i)
    EXPECT_EQ(std::llround(GetFieldVal(kOffsets[i], true) * 100), std::llround(offsets[i] * 100))
        << "field " << kOffsets[i];
  for (size_t i = 0; i < std::size(kEstimate); ++i)
    EXPECT_EQ(std::llround(GetFieldVal(kEstimate[i], true) * 100), std::llround(estimate[i] * 100))
        << "field " << kEstimate[i];
}

// ---- every route off a screen stores the same ------------------------------------------------------

// The navigator is not shown on these screens inside an item (the left panel shows it on an
// item's first screen only), so a user leaves them by Next, Back, File > Save or the close box
// (which stores the screen before it asks to save the return: Cancel keeps the window open).
enum class TRoute { Next, Back, Save, Close };

TEST_F(OffsetsWalk, TheSpouseDetailsAndTheOffsetTablesStoreTheSameWhateverTheRoute) {
  int saves = 0;
  for (TRoute route : {TRoute::Next, TRoute::Back, TRoute::Save, TRoute::Close}) {
    SCOPED_TRACE(static_cast<int>(route));
    auto leave = [&] {
      Messages().Clear();
      switch (route) {
        case TRoute::Next: Next(); break;
        case TRoute::Back: Click(FrameWnd->BtnPrev); break;
        case TRoute::Save: SaveAs(home.filePath(QStringLiteral("route%1.tax").arg(++saves))); break;
        case TRoute::Close:
          Messages().answers = {mrCancel};
          form->close();
          Settle();
          EXPECT_TRUE(form->isVisible());
          EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Do you wish to save your current file?")});
          return;
      }
      EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
    };

    // The spouse's details of item T1.
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Taxpayer();
    Show(5502);
    Yes();
    ASSERT_EQ(Shown(), QStringLiteral("TQR1_02")) << Said();
    TypeField(580, QStringLiteral("Jane"));
    TypeField(581, QStringLiteral("Mary"));
    Click(Screen()->Named<QCheckBox>("CheckBox1"));
    TypeField(270, QStringLiteral("9000"));
    TypeField(2690, QStringLiteral("300"));
    leave();
    EXPECT_EQ(GetFieldStr(263), QStringLiteral("Jane Mary"));
    EXPECT_TRUE(FieldChecked(266));
    EXPECT_EQ(GetFieldVal(270), 9000);
    EXPECT_EQ(GetFieldVal(464), 9300);
    // That the spouse's amounts were given is recorded by the routes that check the screen; the
    // close box stores what is typed and worked out from it, and the screen stays.
    EXPECT_EQ(FieldChecked(2746), route != TRoute::Close);

    // The dependants of item T8, reached from the question before it.
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Taxpayer();
    Show(6218);
    Yes();
    ASSERT_EQ(Shown(), QStringLiteral("TQ38_05")) << Said();
    TypeRow(1, {QStringLiteral("Ann"), QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("N"),
                QStringLiteral("365")});
    leave();
    const QStringList* rows = GetFieldLst(492);
    ASSERT_NE(rows, nullptr);
    ASSERT_GE(rows->size(), 7);
    EXPECT_EQ(rows->at(0), QStringLiteral("Ann"));
    EXPECT_EQ(rows->at(5).trimmed(), QStringLiteral("196"));

    // The relatives of item T10 (a taxpayer without a spouse goes to them at once).
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Taxpayer();
    for (int f : {262, 265, 251}) ClearField(f);
    Show(6401);
    Yes();
    ASSERT_EQ(Shown(), QStringLiteral("TQ42_02")) << Said();
    TypeRow(1, {QStringLiteral("Mother"), QStringLiteral("P"), QStringLiteral("1000"), QStringLiteral("365")});
    leave();
    const QStringList* relatives = GetFieldLst(480);
    ASSERT_NE(relatives, nullptr);
    ASSERT_GE(relatives->size(), 4);
    EXPECT_EQ(relatives->mid(0, 4), (QStringList{QStringLiteral("Mother"), QStringLiteral("P"), QStringLiteral("1000"),
                                                 QStringLiteral("365")}));
  }
}

}  // namespace
