// The supplementary items as a user walks them in the program's real window: the entrepreneurs
// tax offset of a sole trader by Next, saved and opened again with the same offset in the
// estimate; and the table and entry screens of these items left by every route storing the same.

#include "FieldRoutines.h"
#include "MainForm.h"
#include "Navigator.h"
#include "RecalcDerivedFields.h"
#include "TaxEstimate.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"

#include <QAction>
#include <QRegularExpression>
#include <QTreeWidget>
#include <functional>
#include <map>

using namespace walk;

namespace {

class SupplementaryWalk : public TWalkTest {
 protected:
  // A resident sole trader (plumbing) whose business made 30,000 of non-primary production income,
  // with the income tests answered and no spouse.
  static void SoleTrader() {
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1970"));
    SetFieldChecked(2);
    SetFieldChecked(4);
    SetFieldStr(274, QStringLiteral("Plumbing"));
    SetFieldVal(286, 30000);
    for (int f = 2728; f <= 2734; ++f) SetFieldChecked(f);
  }
  static QString ShownText() {
    QStringList all;
    for (TTextLbl* l : Screen()->findChildren<TTextLbl*>())
      if (l->isVisible()) all << l->GetPlainText();
    return all.join(QLatin1Char(' '));
  }
};

TEST_F(SupplementaryWalk, ASoleTradersEntrepreneursOffsetIsSavedAndReopenedWithTheSameEstimate) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  SoleTrader();
  Show(6551);
  ASSERT_EQ(Shown(), QStringLiteral("TQEntrepreneurs01")) << Said();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQEntrepreneurs02")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQEntrepreneurs05")) << Said();
  EXPECT_EQ(Screen()->EditFor(2119)->text(), QStringLiteral("Plumbing"));
  TypeField(2120, QStringLiteral("40000"));
  TypeField(2121, QStringLiteral("40000"));
  TypeField(2122, QStringLiteral("10000"));
  EXPECT_EQ(Screen()->EditFor(2123)->NumValue(), 30000);
  Next();
  // No spouse: the dependant question.
  ASSERT_EQ(Shown(), QStringLiteral("TQEntrepreneurs11")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQEntrepreneurs07")) << Said();
  EXPECT_EQ(GetFieldStr(2697), QStringLiteral("S"));
  // Worked by hand: the tax on a taxable income of 30,000 is 24,000 at 15%, 3,600; the business
  // earns all of it with a turnover below 50,000, so the offset is a quarter, 900. The income for
  // the offset's income test is the taxable income less the net small business income, 0.
  EXPECT_EQ(GetFieldVal(96, true), 30000);
  EXPECT_EQ(GetFieldVal(2115, true), 900);
  EXPECT_TRUE(ShownText().contains(QStringLiteral("has estimated your total entrepreneurs tax offset: $900.00")))
      << ShownText().toStdString();
  const QStringList summary = *GetFieldLst(2114);
  EXPECT_EQ(summary, (QStringList{"Plumbing", "Sole trader", "40000", "30000"}));
  EXPECT_EQ(*GetFieldLst(2109), (QStringList{"40000", "30000", "S"}));
  Next();
  EXPECT_EQ(Position(), 6601) << Said();

  const QString fileName = home.filePath(QStringLiteral("eto.tax"));
  SaveAs(fileName);
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
  RecalcDerivedFields();
  CalcTaxEstimate();
  const double offsets = GetFieldVal(692, true);
  EXPECT_GE(offsets, 900);
  CloseWindow();

  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Open(fileName);
  EXPECT_EQ(*GetFieldLst(2114), summary);
  EXPECT_EQ(GetFieldVal(2120), 40000);
  EXPECT_EQ(GetFieldVal(2123), 30000);
  RecalcDerivedFields();
  CalcTaxEstimate();
  EXPECT_EQ(GetFieldVal(2115, true), 900);
  EXPECT_EQ(GetFieldVal(692, true), offsets);
}

// Each table and entry screen of these items stores the same fields whichever way it is left:
// Next, Back, the navigator (where the frame shows it), File > Save and the close box.
TEST_F(SupplementaryWalk, EveryRouteOffAScreenStoresTheSame) {
  enum TRoute { Next, Back, Navigator, Save, CloseBox };
  struct TScreenCase {
    int before;  // the screen shown first, for Back
    int screen;
    std::function<void()> type;
    std::vector<int> fields;
    std::function<void()> setUp = {};
  };
  const TScreenCase screens[] = {
      {6301,
       6302,
       [] {
         TypeRow(1, {"Surgery", "2500", "300"});
       },
       {500, 221}},
      {7902,
       7903,
       [] {
         TypeField(544, QStringLiteral("12000"));
         TypeField(546, QStringLiteral("500"));
       },
       {544, 546, 2756}},
      {7904, 7905, [] { TypeField(824, QStringLiteral("3000")); }, {824, 2757}},
      {6552,
       6553,
       [] {
         TypeField(2120, QStringLiteral("40000"));
         TypeField(2121, QStringLiteral("40000"));
         TypeField(2122, QStringLiteral("10000"));
       },
       {2120, 2121, 2122, 2123},
       [] {
         SetFieldStr(274, QStringLiteral("Plumbing"));
         SetFieldVal(286, 30000);
       }},
      {6554,
       6555,
       [] {
         TypeCell(2, 1, QStringLiteral("8000"));
         TypeCell(3, 1, QStringLiteral("60000"));
       },
       {2112},
       [] {
         SetFieldLst(894, QStringList{"Alpha", "", "9000", "", "", "", "", "", "", "", "", "", "", "", "", ""});
         SetFieldLst(2110, QStringList{"Partnership", "Alpha", "Yes"});
       }},
      {7701,
       7702,
       [] { TypeField(270, QStringLiteral("25000")); },
       {270},
       [] {
         SetFieldStr(262, QStringLiteral("Citizen"));
         SetFieldStr(265, QStringLiteral("01/01/1970"));
         SetFieldChecked(266);
       }},
  };
  std::map<int, std::vector<QString>> byNext;
  for (const TScreenCase& s : screens)
    for (TRoute route : {Next, Back, Navigator, Save, CloseBox}) {
      SCOPED_TRACE(std::to_string(s.screen) + " route " + std::to_string(route));
      FreshProgramState();
      ASSERT_NO_FATAL_FAILURE(StartProgram());
      SetFieldStr(1, kTFN);
      for (int f = 2728; f <= 2734; ++f) SetFieldChecked(f);
      if (s.setUp) s.setUp();
      const QString fileName = home.filePath(QStringLiteral("routes.tax"));
      CurrentFileName = fileName;
      dialogs.answer = fileName;
      Show(s.before);
      Show(s.screen);
      ASSERT_EQ(Position(), s.screen) << Said();
      s.type();
      Messages().Clear();
      switch (route) {
        case Next: walk::Next(); break;
        case Back: Click(FrameWnd->BtnPrev); break;
        case Navigator: {
          auto* navigator = FrameWnd->findChild<TNavigatorFrame*>();
          if (!navigator || !navigator->Tree()->isVisible()) continue;  // not shown beside this screen
          ChooseInNavigator(501);
          break;
        }
        case Save: {
          QAction* save = form->FindMenuAction(QStringLiteral("save"));
          ASSERT_NE(save, nullptr);
          save->trigger();
          break;
        }
        case CloseBox:
          Messages().answers = {mrYes};  // save the changes
          form->close();
          break;
      }
      Settle();
      if (route == Next || route == Back || route == Navigator) {
        EXPECT_NE(Position(), s.screen) << Said();
      }
      if (route == CloseBox) {  // the window is gone: what was saved is opened again
        EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Do you wish to save your current file?")});
        CloseWindow();
        FreshProgramState();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        Open(fileName);
      } else {
        EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
      }
      std::vector<QString> stored;
      for (int f : s.fields) stored.push_back(GetFieldAsText(f) + QLatin1Char('|') + GetFieldLstText(f));
      if (route == Next) {
        byNext[s.screen] = stored;
      } else {
        EXPECT_EQ(stored, byNext[s.screen]) << Said();
      }
      for (const QString& v : stored) EXPECT_NE(v, QStringLiteral("|")) << "nothing stored";
      CloseWindow();
    }
  // What Next stored, worked by hand.
  EXPECT_EQ(byNext[6302][0]
                .split(QLatin1Char('|'))
                .first()
                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts),
            (QStringList{"Surgery", "2500", "300", "2200", "N", "2"}));
  EXPECT_EQ(byNext[6302][1], QStringLiteral("140|"));
  EXPECT_EQ(byNext[7903][2], QStringLiteral("11500|"));
}

}  // namespace
