// The income summary shown in the program's window after a screen of a later section: its summary
// label is painted once, and paints over its parent's fill what it painted as a transparent label;
// it paints what it laid out as the screen was made, the pixels of a label that asks its amounts
// and statuses again at the paint.

#include "SectionSummary.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"

#include <QHash>
#include <QImage>

namespace {

// Counts the paints of the labels of the shown screen by their names.
struct TLabelPaints : QObject {
  QHash<QString, int> paints;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<TTextLbl*>(watched)) ++paints[watched->objectName()];
    return false;
  }
};

class IncomeSummaryShow : public walk::TWalkTest {
 protected:
  void SetUp() override {
    walk::TWalkTest::SetUp();
    StartProgram();
  }
  // Shown and painted, as the window paints it before the user can act.
  void ShowPainted(int screen) {
    Show(screen);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QApplication::processEvents();
    ASSERT_EQ(walk::Position(), screen);
  }
  static TQIncSum* Summary() { return qobject_cast<TQIncSum*>(FrameWnd->CurrentScreen()); }
};

}  // namespace

TEST_F(IncomeSummaryShow, ItsLabelsArePaintedOnceAfterTheBusinessExpenses) {
  SetFieldVal(1347, 52000);
  SetFieldVal(394, 9000);
  for (int before : {1708, 3152, 1708}) {
    SCOPED_TRACE(before);
    ShowPainted(before);
    TLabelPaints counter;
    qApp->installEventFilter(&counter);
    ShowPainted(2701);
    qApp->removeEventFilter(&counter);
    ASSERT_NE(Summary(), nullptr);
    EXPECT_EQ(counter.paints.value(QStringLiteral("SummaryTextLbl")), 1);
    EXPECT_EQ(counter.paints.value(QStringLiteral("TextLbl1")), 1);
  }
}

TEST_F(IncomeSummaryShow, ItsSummaryLabelPaintsTheFillBeneathItAsItsParentPaintsIt) {
  SetFieldVal(1347, 52000);
  SetFieldVal(394, 9000);
  SetFieldVal(74, 310.25);
  ShowPainted(2701);
  TQIncSum* summary = Summary();
  ASSERT_NE(summary, nullptr);
  TTextLbl* label = summary->SummaryTextLbl;
  ASSERT_TRUE(label->Transparent());
  ASSERT_TRUE(label->PaintsBackgroundBeneath());
  EXPECT_TRUE(label->testAttribute(Qt::WA_OpaquePaintEvent));
  const QImage painted = summary->grab().toImage();
  label->SetPaintsBackgroundBeneath(false);
  EXPECT_FALSE(label->testAttribute(Qt::WA_OpaquePaintEvent));
  const QImage transparent = summary->grab().toImage();
  EXPECT_EQ(painted, transparent);
  // The screen shows the label's text, not a blank over the fill.
  EXPECT_NE(painted, QImage(painted.size(), painted.format()));
}

TEST_F(IncomeSummaryShow, ItsSummaryLabelPaintsWhatALabelAskingAtThePaintPaints) {
  SetFieldVal(1347, 52000);
  SetFieldVal(394, 9000);
  SetFieldVal(74, 310.25);
  SetFieldVal(78, 1200);
  for (int before : {3152, 1708, 801}) {
    SCOPED_TRACE(before);
    ShowPainted(before);
    ShowPainted(2701);
    TQIncSum* summary = Summary();
    ASSERT_NE(summary, nullptr);
    TTextLbl* label = summary->SummaryTextLbl;
    ASSERT_TRUE(label->KeepsTagAnswers());
    const QString plain = label->GetPlainText();
    EXPECT_TRUE(plain.contains(QStringLiteral("310.25")) && plain.contains(QStringLiteral("1,200.00")))
        << plain.toStdString();
    const QImage shown = summary->grab().toImage();
    // Laid out and painted again with every amount and status asked at the paint.
    label->SetKeepsTagAnswers(false);
    label->SetText(label->Text());
    EXPECT_EQ(label->GetPlainText(), plain);
    EXPECT_EQ(summary->grab().toImage(), shown);
  }
}
