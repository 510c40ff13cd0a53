// Item 18 calculated by the program, walked in its real window from the question to the next item:
// losses of earlier years, a parcel of shares and a collectable entered through their screens, a
// trust distribution, a row of the manual table, "Let qivo make all choices" on the choice table
// and the schedule. The labels 18A, 18H and 18V are worked by hand below and found in the estimate
// and in the lodgment text, and again after the return is saved and opened. Also: the same sale
// entered by the full path and by the simple worksheet gives the same labels, and Enter and Tab in
// the choice table.

#include "CapitalGains/CGTScreens.h"
#include "ELSText.h"
#include "FieldTests.h"
#include "MainForm.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

namespace {

class CapitalGainsChoiceWalk : public walk::TWalkTest {
 protected:
  // Next, with nothing said, until the screen named is shown; on a rollover screen on the way the
  // user answers that the gain is not eligible for a rollover.
  static void NextUntil(int screen) {
    for (int guard = 0; guard < 12 && CurrentScreenNo != screen; ++guard) {
      if (auto* no = Named<QCheckBox>("Q2NoCheckBox"); no && no->isVisible() && !no->isChecked())
        QTest::mouseClick(no, Qt::LeftButton);
      Messages().Clear();
      walk::Next();
      ASSERT_TRUE(UnexpectedMessages().isEmpty()) << CurrentScreenNo << " " << Said();
    }
    ASSERT_EQ(CurrentScreenNo, screen) << Said();
  }
  // An asset from its entry screen to the end of its kind: description, type and acquisition on
  // the entry screen, its cost on the cost elements, the event and the proceeds; No to another.
  void EnterAsset(int entry, const QString& name, const QString& type, const QString& acquired, const QString& cost,
                  const QString& sold, const QString& proceeds, int elements, int event, int another) {
    ASSERT_EQ(CurrentScreenNo, entry) << Said();
    QApplication::setActiveWindow(form);
    TypeInto("DescEdit", name);
    ASSERT_NO_FATAL_FAILURE(ChooseType(type));
    TypeInto("DateofAcqEdit", acquired);
    ASSERT_NO_FATAL_FAILURE(NextUntil(elements));
    ASSERT_NO_FATAL_FAILURE(ChooseElement(1, QStringLiteral("1")));
    walk::TypeCell(1, 1, acquired);
    walk::TypeCell(3, 1, QStringLiteral("Purchase"));
    walk::TypeCell(4, 1, cost);
    ASSERT_NO_FATAL_FAILURE(NextUntil(event));
    TypeInto("DateofCGTEventEdit", sold);
    TypeInto("CapitalProceedsEdit", proceeds);
    ASSERT_NO_FATAL_FAILURE(NextUntil(another));
    walk::No();
  }
  // The text of a tag of the lodgment text (its first occurrence), or "none".
  static QString Tag(const QStringList& lines, const char* name) {
    for (const QString& l : lines)
      if (l.startsWith(QLatin1String(name))) return l.mid(4).trimmed();
    return QStringLiteral("none");
  }
  static void ExpectLabels(double a, double h, double v) {
    ExpectAmounts({{174, a}, {169, h}, {175, v}, {1578, a}, {1579, h}});
  }
};

// The return of the walk, worked by hand:
// - earlier years' other losses 1,000 (2005);
// - shares "Telco" (SN) bought 01/02/2003 for 4,000 and sold 01/02/2010 for 10,001: held more than a
//   year, bought after 21/09/1999, so only the discount method: D = 6,001;
// - a collectable "Painting" (A) bought 01/03/2004 for 3,000 and sold 15/11/2009 for 1,800: a
//   collectable loss of 1,200, which only collectable gains may absorb;
// - a trust distribution: indexed gain 100 (I = 100, type ON) and discounted gain 250 (grossed up
//   to D = 500);
// - a manual row "Land" (RN): indexed 500, discount 1,200, so a method choice.
// The program's choices (other losses R = 1,000): the trust's indexed 100 takes 100 (R 900); the
// land's choice, R >= I, is "Indexed" and takes 500 (R 400); the discount gains in type order, the
// trust's 500 before the shares' 6,001: 400 to the trust, nothing left for the shares.
// Schedule: index gains 100 + 500 = 600, discount gains 500 + 6,001 = 6,501: 18H = 7,101. After the
// losses, discount 100 + 6,001 = 6,101, whose discount is 3,050.5 rounded up, 3,051: 18A = 6,101 -
// 3,051 = 3,050. The collectable loss of 1,200 stays unapplied: 18V = 1,200.
TEST_F(CapitalGainsChoiceWalk, TheProgramsChoicesGiveTheLabelsWorkedByHandInTheEstimateTheLodgmentAndTheFile) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Taxpayer();
  Show(1401);
  Show(2001);
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_01")) << Said();
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_83")) << Said();
  walk::Click(Named<QRadioButton>("rBtnMethod2"));
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGTEventSelection")) << Said();
  for (const char* event : {"ceUnappliedLosses", "ceShares", "ceTrustDistOrManagedFundss",
                            "cePersonalUseOrCollectables", "ceManualCalculations"})
    walk::Click(Named<QCheckBox>(event));
  walk::Next();

  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_56")) << Said();
  TypeInto("CostsEdit", QStringLiteral("1000"));
  walk::Next();

  ASSERT_NO_FATAL_FAILURE(EnterAsset(2009, QStringLiteral("Telco"), QStringLiteral("SN"), QStringLiteral("01/02/2003"),
                                     QStringLiteral("4000"), QStringLiteral("01/02/2010"), QStringLiteral("10001"),
                                     2011, 2013, 2017));
  ASSERT_EQ(GetWorksheetFieldVal(451, 0, 1135), 6001) << Said();

  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT02_04")) << Said();
  walk::TypeCell(0, 1, QStringLiteral("Family trust"));
  walk::TypeCell(1, 1, QStringLiteral("100"));
  walk::TypeCell(2, 1, QStringLiteral("250"));
  Messages().Clear();
  walk::Next();

  ASSERT_NO_FATAL_FAILURE(EnterAsset(2055, QStringLiteral("Painting"), QStringLiteral("A"),
                                     QStringLiteral("01/03/2004"), QStringLiteral("3000"), QStringLiteral("15/11/2009"),
                                     QStringLiteral("1800"), 2057, 2058, 2061));
  ASSERT_EQ(GetWorksheetFieldVal(455, 0, 1141), 1200) << Said();

  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT02_05")) << Said();
  walk::TypeCell(1, 1, QStringLiteral("Land"));
  walk::TypeCell(2, 1, QStringLiteral("RN"));
  walk::TypeCell(3, 1, QStringLiteral("500"));
  walk::TypeCell(4, 1, QStringLiteral("1200"));
  walk::TypeCell(9, 1, QStringLiteral("No"));
  Messages().Clear();
  walk::Next();

  // The choice table: a choice to make and losses to apply.
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_62")) << Said();
  Messages().Clear();
  walk::Next();  // not yet: the land's method is not chosen
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_62"));
  ASSERT_FALSE(Messages().Texts().isEmpty());
  EXPECT_EQ(Messages().Texts().first(), QStringLiteral("You must choose the method you wish to use."));
  Messages().Clear();
  Messages().answers = {mrYes};
  walk::Click(Named<QPushButton>("ApplyLossBtn"));
  ASSERT_EQ(Messages().Texts().size(), 1) << Said();
  EXPECT_TRUE(Messages().Texts().first().endsWith(QStringLiteral("Do you wish to continue?")));
  auto* table = Named<TXGrid>("XGrid1");
  const auto cell = [&](const QString& description, int col) {
    for (int r = 1; r < table->RowCount(); ++r)
      if (table->Cells(1, r).trimmed() == description) return table->Cells(col, r).trimmed();
    return QStringLiteral("no row");
  };
  EXPECT_EQ(cell(QStringLiteral("Land"), 6), QStringLiteral("Indexed"));
  EXPECT_EQ(cell(QStringLiteral("Land"), 14), QStringLiteral("500"));
  EXPECT_EQ(cell(QStringLiteral("Family trust - Trust Oth/Ind"), 14), QStringLiteral("100"));
  EXPECT_EQ(cell(QStringLiteral("Family trust - Trust Oth/Dis"), 4), QStringLiteral("500"));
  EXPECT_EQ(cell(QStringLiteral("Family trust - Trust Oth/Dis"), 14), QStringLiteral("400"));
  EXPECT_EQ(cell(QStringLiteral("Telco - Disposal"), 14), QString());
  EXPECT_EQ(cell(QStringLiteral("Telco - Disposal"), 16), QStringLiteral("3000.50"));
  EXPECT_EQ(cell(QStringLiteral("Painting - Disposal"), 8), QStringLiteral("1200"));
  EXPECT_EQ(Named<TTextLbl>("TextLbl2")->GetPlainText().trimmed(), QStringLiteral("Your net capital gain is: $3,050"));
  Messages().Clear();
  walk::Next();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();

  // The summary, the deferred gains, the concessions and scrip for scrip pass or go on; the schedule.
  for (int guard = 0; guard < 6 && CurrentScreenNo != 2107; ++guard) {
    Messages().Clear();
    walk::Next();
    ASSERT_TRUE(UnexpectedMessages().isEmpty()) << CurrentScreenNo << " " << Said();
  }
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_67")) << Said();
  ExpectLabels(3050, 7101, 1200);
  walk::Next();
  ASSERT_EQ(CurrentScreenNo, 2201) << Said();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();

  // The schedule, and what went back into the sources.
  SelectWorksheet(469, 1);
  ExpectAmounts({{712, 6001},
                 {714, 500},
                 {717, 100},
                 {718, 500},
                 {737, 1200},
                 {732, 600},
                 {733, 6501},
                 {743, 600},
                 {744, 400},
                 {1106, 6101},
                 {1114, 3051},
                 {1129, 3050},
                 {1131, 3050},
                 {1132, 1200},
                 {1133, 0}});
  const QStringList manual = GetFieldLst(1201) ? *GetFieldLst(1201) : QStringList();
  ASSERT_GE(manual.size(), 21);
  EXPECT_EQ(manual[6].trimmed(), QStringLiteral("Indexed"));
  EXPECT_EQ(manual[14].trimmed(), QStringLiteral("500"));
  const QStringList trust = GetFieldLst(1215) ? *GetFieldLst(1215) : QStringList();
  ASSERT_GE(trust.size(), 41);
  EXPECT_EQ(trust[20].trimmed(), QStringLiteral("100"));
  EXPECT_EQ(trust[21].trimmed(), QStringLiteral("400"));

  // The estimate: the net capital gain is the whole taxable income.
  Show(8101);
  const auto* taxableIncome = walk::Screen()->findChild<TTextLbl*>(QStringLiteral("EstimateLine695"));
  ASSERT_NE(taxableIncome, nullptr);
  EXPECT_TRUE(taxableIncome->GetPlainText().contains(QStringLiteral("3,050")))
      << taxableIncome->GetPlainText().toStdString();
  EXPECT_EQ(GetFieldVal(695, true), 3050);
  ExpectLabels(3050, 7101, 1200);
  // The lodgment text carries the three labels.
  const QStringList lines = BuildELSText();
  EXPECT_EQ(Tag(lines, "^AWG").toDouble(), 3050);
  EXPECT_EQ(Tag(lines, "^BQV").toDouble(), 7101);
  EXPECT_EQ(Tag(lines, "^BRA").toDouble(), 1200);

  // Saved and opened again: the same labels, and the table as it was left.
  const QString fileName = home.filePath(QStringLiteral("choices.tax"));
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Open(fileName));
  ExpectLabels(3050, 7101, 1200);
  EXPECT_EQ(Tag(BuildELSText(), "^AWG").toDouble(), 3050);
  Show(2103);
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_62")) << Said();
  table = Named<TXGrid>("XGrid1");
  EXPECT_EQ(cell(QStringLiteral("Land"), 6), QStringLiteral("Indexed"));
  EXPECT_EQ(cell(QStringLiteral("Family trust - Trust Oth/Dis"), 14), QStringLiteral("400"));
  ExpectLabels(3050, 7101, 1200);
}

// ---- the same sale by the full path and by the simple worksheet -----------------------------------

// What a walk of item 18 left in the return: the labels, the estimate's taxable income and the
// lodgment text's three tags.
struct TCGTWalkOutcome {
  double a = -1, h = -1, v = -1, taxable = -1;
  QString tagA, tagH, tagV;
};

// Telco shares (SN) bought 01/02/2003 for 4,000 and sold 01/02/2010: for 10,001 a discount gain of
// 6,001, whose discount 3,000.5 rounds up to 3,001: 18A 3,000, 18H 6,001; for 3,500 a loss of 500:
// 18V 500.
TEST_F(CapitalGainsChoiceWalk, TheSameSaleByTheFullPathAndByTheSimpleWorksheetGivesTheSameLabels) {
  struct TSaleCase {
    const char* proceeds;
    double a, h, v;
  };
  for (const TSaleCase& sale : {TSaleCase{"10001", 3000, 6001, 0}, TSaleCase{"3500", 0, 0, 500}}) {
    TCGTWalkOutcome outcomes[2];
    for (bool simple : {false, true}) {
      SCOPED_TRACE(std::string(sale.proceeds) + (simple ? " by the simple worksheet" : " by the full path"));
      CloseWindow();
      FreshProgramState();
      ASSERT_NO_FATAL_FAILURE(StartProgram());
      Taxpayer();
      Show(1401);
      Show(2001);
      walk::Yes();
      walk::Click(Named<QRadioButton>("rBtnMethod2"));
      walk::Next();
      ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGTEventSelection")) << Said();
      walk::Click(Named<QCheckBox>(simple ? "ceSimpleWSShares" : "ceShares"));
      walk::Next();
      if (simple) {
        ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGTSimpleWSShares_01")) << Said();
        TypeInto("DescEdit", QStringLiteral("Telco"));
        TypeInto("DateofAcqEdit", QStringLiteral("01/02/2003"));
        walk::TypeCell(0, 1, QStringLiteral("Acquisition or purchase cost of the CGT asset"));
        walk::TypeCell(1, 1, QStringLiteral("01/02/2003"));
        walk::TypeCell(2, 1, QStringLiteral("4000"));
        TypeInto("DateofCGTEventEdit", QStringLiteral("01/02/2010"));
        TypeInto("CapitalProceedsEdit", QString::fromLatin1(sale.proceeds));
        ASSERT_NO_FATAL_FAILURE(NextUntil(2127));
        walk::No();
      } else {
        ASSERT_NO_FATAL_FAILURE(EnterAsset(
            2009, QStringLiteral("Telco"), QStringLiteral("SN"), QStringLiteral("01/02/2003"), QStringLiteral("4000"),
            QStringLiteral("01/02/2010"), QString::fromLatin1(sale.proceeds), 2011, 2013, 2017));
      }
      // The choice table (shown for a loss), the summary and the closing screens to the next item.
      for (int guard = 0; guard < 8 && CurrentScreenNo != 2201; ++guard) {
        Messages().Clear();
        walk::Next();
        ASSERT_TRUE(UnexpectedMessages().isEmpty()) << CurrentScreenNo << " " << Said();
      }
      ASSERT_EQ(CurrentScreenNo, 2201) << Said();
      Show(8101);
      TCGTWalkOutcome& o = outcomes[simple ? 1 : 0];
      o.a = GetFieldVal(174, true);
      o.h = GetFieldVal(169, true);
      o.v = GetFieldVal(175, true);
      o.taxable = GetFieldVal(695, true);
      const QStringList lines = BuildELSText();
      o.tagA = Tag(lines, "^AWG");
      o.tagH = Tag(lines, "^BQV");
      o.tagV = Tag(lines, "^BRA");
      ExpectLabels(sale.a, sale.h, sale.v);
      EXPECT_EQ(o.taxable, sale.a);
    }
    SCOPED_TRACE(sale.proceeds);
    EXPECT_EQ(outcomes[0].a, outcomes[1].a);
    EXPECT_EQ(outcomes[0].h, outcomes[1].h);
    EXPECT_EQ(outcomes[0].v, outcomes[1].v);
    EXPECT_EQ(outcomes[0].taxable, outcomes[1].taxable);
    EXPECT_EQ(outcomes[0].tagA, outcomes[1].tagA);
    EXPECT_EQ(outcomes[0].tagH, outcomes[1].tagH);
    EXPECT_EQ(outcomes[0].tagV, outcomes[1].tagV);
    if (sale.a > 0) {
      EXPECT_EQ(outcomes[0].tagA.toDouble(), sale.a);
      EXPECT_EQ(outcomes[0].tagH.toDouble(), sale.h);
    }
    if (sale.v > 0) {
      EXPECT_EQ(outcomes[0].tagV.toDouble(), sale.v);
    }
  }
}

// ---- Enter and Tab in the choice table ------------------------------------------------------------

TEST_F(CapitalGainsChoiceWalk, EnterAndTabGoOnFromARowsLastEditableColumnAndWrapAtTheTablesEnds) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Taxpayer();
  // Two share sales that need a method choice, and other losses of earlier years to apply: the
  // method (6) and the other loss applied (14) are the editable columns.
  QStringList rows;
  for (const char* name : {"Alpha", "Beta"}) {
    QStringList row(21);
    row[1] = QString::fromLatin1(name);
    row[2] = QStringLiteral("SN");
    row[3] = QStringLiteral("400");
    row[4] = QStringLiteral("1000");
    rows << row;
  }
  SetFieldLst(1201, rows);
  SetFieldVal(921, 100);
  SetFieldChecked(2668);
  Show(2103);
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_62")) << Said();
  auto* grid = Named<TXGrid>("XGrid1");
  ASSERT_EQ(grid->RowCount(), 3);
  ASSERT_EQ(grid->Cells(1, 1).trimmed(), QStringLiteral("Alpha"));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 14)).center());
  Settle();
  ASSERT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(14, 1));
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClick(target, key, mods);
    Settle();
    return std::make_pair(grid->Col(), grid->Row());
  };
  // An amount typed, then Enter: kept, and on to the next row's first editable column.
  QTest::keyClicks(grid->Editor(), QStringLiteral("50"));
  EXPECT_EQ(press(Qt::Key_Return), std::make_pair(6, 2));
  EXPECT_EQ(grid->Cells(14, 1).trimmed(), QStringLiteral("50"));
  EXPECT_EQ(press(Qt::Key_Return), std::make_pair(6, 2));                       // Enter elsewhere does nothing
  EXPECT_EQ(press(Qt::Key_Tab), std::make_pair(14, 2));                         // within the row as usual
  EXPECT_EQ(press(Qt::Key_Tab), std::make_pair(6, 1));                          // from the last row to the first
  EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), std::make_pair(14, 2));  // from the first row to the last
  EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), std::make_pair(6, 2));   // within the row
  EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), std::make_pair(14, 1));
  EXPECT_EQ(press(Qt::Key_Enter), std::make_pair(6, 2));  // the keypad's Enter likewise
  EXPECT_EQ(grid->RowCount(), 3);                         // no row was added
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
}

}  // namespace
