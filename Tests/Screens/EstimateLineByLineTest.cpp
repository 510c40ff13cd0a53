// The tax estimate (8101) as a screen reader hears it and a hand walks it: each line of the
// estimate a text of its own, read alone, in the order drawn; in the mode for vision-impaired
// users a stop a line, without it one stop that Up, Down, Home and End walk; the refund or the
// amount payable reached at once by End; and the lines drawn as the one text of them was.

#include "FieldStore.h"
#include "ScreenSweepSupport.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QAccessible>
#include <QImage>
#include <algorithm>

namespace {

QString NameOf(QObject* o) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
  return i ? i->text(QAccessible::Name) : QString();
}

// A resident salary earner worked by hand from the 2009-10 rules: taxable income 50,000; tax
// 4,350 + 0.30 x 15,000 = 8,850; Medicare levy 1.5% = 750; gross 9,600; withheld 8,000; low income
// offset 1,350 - 0.04 x 20,000 = 550, all used; credits 8,550; payable 1,050.
void SalaryEarner() {
  SetFieldChecked(2);
  SetFieldChecked(860);  // the surcharge questions answered: no private cover, income below the threshold
  QStringList cells = {"11111111111", "Employer", "50000", "", "R", "", "8000"};
  while (cells.size() < 12) cells << QString();
  SetFieldLst(404, cells);
}

class EstimateLineByLine : public sweep::TScreenSweep {
 protected:
  void TearDown() override {
    sweep::TScreenSweep::TearDown();
    VisionImpairedMode = false;
    InitScreenTextVariables();
  }
  void ShowEstimate(bool mode) {
    CloseWindow();
    VisionImpairedMode = mode;
    InitScreenTextVariables();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(ShowAfresh(8101, SalaryEarner));
  }
  // The lines of the shown estimate, top to bottom.
  static QList<TTextLbl*> Lines() {
    QList<TTextLbl*> lines;
    for (TTextLbl* l : FrameWnd->CurrentScreen()->findChildren<TTextLbl*>())
      if (l->objectName().startsWith(QLatin1String("Estimate"))) lines << l;
    std::sort(lines.begin(), lines.end(), [](const TTextLbl* a, const TTextLbl* b) { return a->y() < b->y(); });
    return lines;
  }
  static void Press(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyPress(focus, key);
    QTest::qWait(20);
    QTest::keyRelease(QApplication::focusWidget(), key);
    Settle();
  }
  static QString Heard() { return QApplication::focusWidget() ? NameOf(QApplication::focusWidget()) : QString(); }
};

// Each line reads alone, caption and figure, in the order drawn, in both modes.
TEST_F(EstimateLineByLine, EachLineReadsAloneInTheOrderDrawn) {
  const QStringList expected = {
      "Taxable income 50,000",
      "Tax calculation",
      "Tax on taxable income 8,850.00",
      "Medicare levy 750.00",
      "Medicare levy surcharge",
      "Financial Supplement repayment",
      "HELP repayment",
      "Sub-total: Gross tax payable 9,600.00",
      "Tax withheld – salary and wages type income 8,000.00",
      "Tax withheld – voluntary agreement",
      "Tax withheld – where ABN not quoted",
      "Tax withheld – labour hire or other specified payments",
      "Tax withheld – where TFN not quoted",
      "Franking credits",
      "Kelvandian franking credits from a New Zealand company",
      "Foreign resident withholding credits",
      "Share of credit for tax paid by trustee – non-resident beneficiary",
      "Tax offsets used (tax offsets available 550.00) 550.00",
      "Early payment interest credit",
      "Sub-total: Total tax offsets and credits subtracted 8,550.00",
      "Estimated tax payable for 2009–10 1,050.00",
  };
  for (const bool mode : {false, true}) {
    SCOPED_TRACE(mode ? "in the mode" : "without the mode");
    ASSERT_NO_FATAL_FAILURE(ShowEstimate(mode));
    QStringList heard;
    for (TTextLbl* line : Lines()) {
      QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(line);
      ASSERT_NE(spoken, nullptr);
      EXPECT_EQ(spoken->role(), QAccessible::StaticText);
      heard << NameOf(line);
    }
    EXPECT_EQ(heard, expected);
  }
}

// Without the mode the lines are one stop: Tab comes to one line and leaves the lines with the next
// Tab; Down and Up go from line to line, End to the amount payable, Home back to the first line,
// and the line last read is the stop. In the mode each line is a stop of its own, and the keys
// walk the lines too.
TEST_F(EstimateLineByLine, TheKeysWalkTheLinesAndEndReachesTheResult) {
  for (const bool mode : {false, true}) {
    SCOPED_TRACE(mode ? "in the mode" : "without the mode");
    ASSERT_NO_FATAL_FAILURE(ShowEstimate(mode));
    const QList<TTextLbl*> lines = Lines();
    ASSERT_EQ(lines.size(), 21);
    const auto stops = [&] {
      return std::count_if(lines.begin(), lines.end(),
                           [](const TTextLbl* l) { return bool(l->focusPolicy() & Qt::TabFocus); });
    };
    EXPECT_EQ(stops(), mode ? 21 : 1);
    lines.first()->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(Heard(), QStringLiteral("Taxable income 50,000"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Heard(), QStringLiteral("Tax calculation"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Heard(), QStringLiteral("Tax on taxable income 8,850.00"));
    Press(Qt::Key_Up);
    EXPECT_EQ(Heard(), QStringLiteral("Tax calculation"));
    Press(Qt::Key_End);
    EXPECT_EQ(QApplication::focusWidget(), lines.last());
    EXPECT_EQ(Heard(), QStringLiteral("Estimated tax payable for 2009–10 1,050.00"));
    EXPECT_EQ(stops(), mode ? 21 : 1);
    EXPECT_TRUE(lines.last()->focusPolicy() & Qt::TabFocus);  // the line last read is the stop
    Press(Qt::Key_Down);                                      // nothing below the result
    EXPECT_EQ(QApplication::focusWidget(), lines.last());
    Press(Qt::Key_Home);
    EXPECT_EQ(QApplication::focusWidget(), lines.first());
    // Tab goes on from the lines: without the mode past all of them, in the mode to the next line.
    Press(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    if (mode)
      EXPECT_EQ(next, lines[1]);
    else
      EXPECT_FALSE(lines.contains(qobject_cast<TTextLbl*>(next))) << NameOf(next).toStdString();
  }
}

// The lines draw as the one text of them drew: the same pixels as a text of all their lines.
TEST_F(EstimateLineByLine, TheLinesDrawAsOneText) {
  for (const bool mode : {false, true}) {
    SCOPED_TRACE(mode ? "in the mode" : "without the mode");
    ASSERT_NO_FATAL_FAILURE(ShowEstimate(mode));
    const QList<TTextLbl*> lines = Lines();
    ASSERT_EQ(lines.size(), 21);
    FrameWnd->BtnNext->setFocus();  // no line framed
    Settle();
    QStringList markup;
    for (TTextLbl* l : lines) markup << l->Text();
    ASSERT_EQ(markup.size(), 23);  // a blank line under taxable income and over the result
    auto* whole = new TTextLbl(FrameWnd->CurrentScreen());
    whole->hide();
    whole->SetMode(lines.first()->Mode());
    whole->setGeometry(lines.first()->x(), lines.first()->y(), lines.first()->width(), 20);
    whole->SetCalculateHeight(true);
    whole->TagEvents() = lines.first()->TagEvents();
    whole->SetText(markup);
    whole->Refresh();
    const QRect area(lines.first()->pos(), whole->size());

    EXPECT_EQ(lines.last()->geometry().bottom(), area.bottom());
    const QImage one = whole->grab().toImage().convertToFormat(QImage::Format_RGB32);
    delete whole;
    const QImage stacked = FrameWnd->CurrentScreen()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(one.size(), stacked.size());
    EXPECT_TRUE(one == stacked) << "the lines are drawn otherwise than the one text";
  }
}
}  // namespace
