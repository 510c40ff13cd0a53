// Item L1: the losses of earlier years typed into their tables, the calculation table the tax
// calculation fills (worked by hand below), the question's two ways of deleting the item and
// the additional information on losses applied against foreign income.

#include "DeductionScreenTestSupport.h"
#include "FieldRoutines.h"
#include "ReviewManager.h"
#include "TableView.h"

namespace {

class EarlierYearLosses : public DeductionScreenTest {
 protected:
  void SetUp() override {
    DeductionScreenTest::SetUp();
    StandIn({5201});  // the deductions summary lives in the shell
  }
  TXGrid* Grid(const char* name) const { return frame->CurrentScreen()->findChild<TXGrid*>(QLatin1String(name)); }
  // Types into a cell of one of the three tables as the user does.
  void TypeInto(const char* name, int col, int row, const QString& text) {
    TXGrid* g = Grid(name);
    ASSERT_NE(g, nullptr) << name;
    const QRect cell = g->visualRect(g->model()->index(row - 1, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    ASSERT_EQ(g->Row(), row);
    ASSERT_EQ(g->Col(), col);
    QWidget* target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    QTest::keyClicks(target, text);
    target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }
};

TEST_F(EarlierYearLosses, TheLossesAppliedAndCarriedForward) {
  struct Case {
    const char *pp, *npp, *foreign, *exemptPP;
    double applied208, applied209, carriedPP, carriedNPP, total2042;
  } cases[] = {
      // 6000 of income: 3000 PP then 3000 of the 5000 NPP; 2000 NPP carried forward.
      {"3000", "5000", "", "", 3000, 3000, 0, 2000, 8000},
      // Net exempt income of 1000 PP leaves 2000 PP available: 2000 PP and 4000 NPP applied.
      {"3000", "5000", "", "1000", 2000, 4000, 0, 1000, 7000},
      // Net exempt income above the PP losses leaves none, never a negative amount.
      {"3000", "5000", "", "4000", 0, 5000, 0, 0, 5000},
      // A foreign loss of 500 adds to the NPP losses.
      {"3000", "5000", "500", "", 3000, 3000, 0, 2500, 8500},
  };
  for (const Case& c : cases) {
    Fresh();
    SetFieldVal(73, 6000);  // interest: the income against which the losses are applied
    Jump(5101);
    Jump(5102);
    ASSERT_EQ(GetFieldVal(127), 6000);
    TypeInto("Table", 0, 1, QStringLiteral("Farm and shop"));
    TypeInto("Table", 1, 1, QString::fromLatin1(c.pp));
    TypeInto("Table", 2, 1, QString::fromLatin1(c.npp));
    if (*c.foreign) {
      TypeInto("XGrid3", 0, 1, QStringLiteral("Foreign loss"));
      TypeInto("XGrid3", 1, 1, QString::fromLatin1(c.foreign));
    }
    if (*c.exemptPP) TypeInto("XGrid2", 2, 2, QString::fromLatin1(c.exemptPP));
    TXGrid* calculation = Grid("XGrid2");
    EXPECT_EQ(calculation->Cells(2, 5), QString::number(c.applied208)) << c.exemptPP;
    EXPECT_EQ(calculation->Cells(3, 5), QString::number(c.applied209));
    EXPECT_EQ(calculation->Cells(3, 6), QString::number(c.carriedNPP));
    Click(frame->BtnNext);
    ASSERT_EQ(CurrentScreenNo, 5201) << Messages().Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(GetFieldVal(208), c.applied208);
    EXPECT_EQ(GetFieldVal(209), c.applied209);
    EXPECT_EQ(GetFieldVal(2040), c.applied208 + c.carriedPP);
    EXPECT_EQ(GetFieldVal(2041), c.applied209 + c.carriedNPP);
    EXPECT_EQ(GetFieldVal(2042), c.total2042);
  }
}

TEST_F(EarlierYearLosses, OnlyTheNetExemptIncomeIsTypedIntoTheCalculation) {
  Jump(5102);
  TXGrid* calculation = Grid("XGrid2");
  ASSERT_EQ(calculation->RowCount(), 7);
  EXPECT_TRUE(calculation->Cells(0, 2).startsWith(QStringLiteral("Net exempt income for 20")));
  EXPECT_EQ(calculation->Cells(0, 5), QStringLiteral("  2010 taxable income"));
  TypeInto("XGrid2", 2, 6, QStringLiteral("99"));
  EXPECT_EQ(calculation->Cells(2, 6), QStringLiteral("0"));
}

TEST_F(EarlierYearLosses, NoWithOnlyNetExemptIncomeAsksTheItemsOwnQuestion) {
  SetFieldLst(1313, {QString(), QString(), QString(), QString(), QStringLiteral("Net exempt"), QString(),
                     QStringLiteral("1000"), QString()});
  SetFieldVal(208, 10);
  Jump(5101);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you "
                                       "select 'Yes' all data for this item will be lost")});
  EXPECT_EQ(Messages().shown.back().defaultButton, mbNo);
  EXPECT_EQ(CurrentScreenNo, 5201);
  const TTableView calculation(CalculationsGrid5102);  // the calculation makes an empty table again
  EXPECT_EQ(calculation.Units(1, 2), TMoneyUnits());
  EXPECT_TRUE(FieldEmpty(208));

  // With loss rows the standard question asks instead; keeping them keeps them.
  SetFieldLst(516, {QStringLiteral("Loss"), QStringLiteral("100"), QString()});
  Jump(5101);
  Messages().Clear();
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts().first().startsWith(QStringLiteral("Data exists for this item.")));
  EXPECT_EQ(CurrentScreenNo, 5201);
  EXPECT_TRUE(FieldNotEmpty(516));
}

TEST_F(EarlierYearLosses, LossesAppliedAgainstForeignIncomeAddTheAdditionalInformation) {
  for (double foreign : {100.0, 0.0}) {
    Fresh();
    if (foreign > 0) SetFieldVal(1325, foreign);
    SetFieldLst(1393, {QStringLiteral("old text")});
    Jump(5102);
    Click(frame->BtnNext);
    ASSERT_EQ(CurrentScreenNo, 5201);
    if (foreign > 0) {
      ASSERT_NE(GetFieldLst(1393), nullptr);
      EXPECT_EQ(GetFieldLst(1393)->size(), 1);
      EXPECT_TRUE(GetFieldLst(1393)->first().startsWith(QStringLiteral("The foreign tax credit has been calculated")));
    } else {
      EXPECT_TRUE(FieldEmpty(1393));
    }
  }
}

}  // namespace
