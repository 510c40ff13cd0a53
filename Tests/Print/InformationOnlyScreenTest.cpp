// Screen 360: the downloaded information-only data, which must be previewed or printed before
// the user goes on.

#include "FirstPaintText.h"
#include "PrefillConfiguration.h"
#include "PrintPreview.h"
#include "PrintTestSupport.h"
#include "ProgramWiring.h"
#include "ReportSystem.h"
#include "TextLbl.h"
#include "XMLResources.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {
class InformationOnlyTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    RegisterShellScreens();
    saved = ReportDestinations();
    ReportDestinations().preview = [this](const TReportDocument& pages) {
      ++previews;
      previewed = pages;
    };
  }
  void TearDown() override {
    ReportDestinations() = saved;
    FrameTest::TearDown();
  }
  // The return's configuration: roll-over answered, and these information-only items with data
  // (class -> updated).
  static void Items(std::initializer_list<std::pair<const char*, bool>> withData) {
    auto config = GetPrefillConfig();
    QDomDocument doc = config->Document();
    doc.documentElement()
        .firstChildElement(QStringLiteral("Prefill"))
        .setAttribute(QStringLiteral("rolloverPTRKAnswered"), QStringLiteral("-1"));
    QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("InformationOnly")).firstChildElement();
    for (; !e.isNull(); e = e.nextSiblingElement())
      for (const auto& [c, updated] : withData)
        if (e.attribute(QStringLiteral("class")) == QLatin1String(c)) {
          e.setAttribute(QStringLiteral("hasData"), QStringLiteral("True"));
          e.setAttribute(QStringLiteral("updated"), updated ? QStringLiteral("True") : QStringLiteral("False"));
        }
    SavePrefillConfig(*config);
  }
  QGroupBox* Group() { return frame->CurrentScreen()->findChild<QGroupBox*>(QStringLiteral("gbInfoOnly")); }
  QCheckBox* Box(const char* name) { return Group()->findChild<QCheckBox*>(QLatin1String(name)); }
  TTextLbl* Label() { return frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("YellowBoxLbl")); }
  QPushButton* Button(const char* name) { return frame->CurrentScreen()->findChild<QPushButton*>(QLatin1String(name)); }

  TReportDestinations saved;
  int previews = 0;
  TReportDocument previewed;
};
}  // namespace

TEST_F(InformationOnlyTest, NothingToReview) {
  Items({});
  Jump(360);
  ASSERT_EQ(ShownName(), QStringLiteral("TPrint_IO"));
  EXPECT_TRUE(Label()->isVisible());
  EXPECT_EQ(Label()->CurrentSection(), 3);
  const QList<QCheckBox*> boxes = Group()->findChildren<QCheckBox*>();
  ASSERT_EQ(boxes.size(), 6);
  EXPECT_EQ(boxes[3]->text(), QStringLiteral("Reminder – Carry forward capital losses"));
  for (QCheckBox* b : boxes) {
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(b->isChecked());
  }
  EXPECT_FALSE(frame->CurrentScreen()->findChild<QLabel*>(QStringLiteral("CurPrinter"))->text().isEmpty());
  Click(frame->BtnNext);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 350);
}

TEST_F(InformationOnlyTest, UnreviewedDataKeepsTheUserOnTheScreen) {
  Items({{"TWelfarePayments", true}});
  Jump(360);
  EXPECT_EQ(Label()->CurrentSection(), 1);
  QCheckBox* welfare = Box("TWelfarePayments");
  EXPECT_TRUE(welfare->isEnabled());
  EXPECT_TRUE(welfare->isChecked());
  EXPECT_EQ(welfare->palette().color(QPalette::WindowText), QColor(0x5A, 0xB3, 0x27));
  EXPECT_FALSE(Box("TDINBPaymentSummaries")->isEnabled());
  // It cannot be unticked before it was reviewed, but "None" unticks it.
  QTest::mouseClick(welfare, Qt::LeftButton);
  EXPECT_TRUE(welfare->isChecked());
  Click(Button("btnRfNone"));
  EXPECT_FALSE(welfare->isChecked());
  Click(Button("btnRfAll"));
  EXPECT_TRUE(welfare->isChecked());
  EXPECT_FALSE(Box("TDINBPaymentSummaries")->isChecked());

  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), QStringList{"Please preview or print your data before proceeding."});
  EXPECT_EQ(CurrentScreenNo, 360);
  EXPECT_TRUE(Button("btnPreview")->hasFocus());
  // Going back is never stopped.
  Messages().Clear();
  ScreenHistory = {350, 360};
  Click(frame->BtnPrev);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 350);
}

TEST_F(InformationOnlyTest, PrintingMarksTheItemsReviewed) {
  Items({{"TWelfarePayments", false}, {"TCarryForwardCapitalLosses", false}});
  Jump(360);
  EXPECT_EQ(Label()->CurrentSection(), 2);
  Click(Button("btnPreview"));
  ASSERT_EQ(previews, 1);
  ASSERT_EQ(previewed.PageCount(), 2);
  EXPECT_TRUE(previewed.pages[0].PlainText().contains(QLatin1String("Government payments")));
  EXPECT_TRUE(previewed.pages[1].PlainText().contains(QStringLiteral("Reminder – Carry forward capital losses")));
  EXPECT_TRUE(IsInformationOnlyItemReviewed(QStringLiteral("TWelfarePayments")));
  EXPECT_FALSE(HasUnreviewedInformationOnlyData());
  EXPECT_FALSE(Label()->isVisible());
  Click(frame->BtnNext);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 350);
  // Shown again: the reviewed items are no longer ticked.
  Jump(360);
  EXPECT_FALSE(Box("TWelfarePayments")->isChecked());
  EXPECT_TRUE(Box("TWelfarePayments")->isEnabled());
  EXPECT_FALSE(Label()->isVisible());
}

// Damaged, past what the program reads back (1,001 elements), or read but not written back as it
// is (quotes in a value in apostrophes, each written as a reference of six).
TEST_F(InformationOnlyTest, ADamagedConfigurationHoldsNobody) {
  const QString own = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  const qsizetype end = own.indexOf(QStringLiteral("</InformationOnly>"));
  const QString crowded = own.left(end) + QStringLiteral("<d/>").repeated(1000) + own.mid(end);
  const QString quoted =
      own.left(end) + QStringLiteral("<d note='%1'/>").arg(QString(60 * 1024, QLatin1Char('"'))) + own.mid(end);
  for (const QString& copy : {QStringLiteral("<PrefillConfig><InformationOnly><DataItem class="), crowded, quoted}) {
    SCOPED_TRACE(copy.left(40).toStdString());
    const QStringList lines = copy.split(QLatin1Char('\n'));
    SetFieldLst(2330, lines);
    Messages().Clear();
    Jump(360);
    EXPECT_EQ(Messages().Texts(), QStringList{"The pre-fill information stored with this return cannot be read, so "
                                              "its information-only data cannot be shown."});
    Messages().Clear();
    Click(frame->BtnNext);
    // Next is not refused; it leads to the roll-over question (screen 11), which leaves the
    // damaged document as it is.
    EXPECT_TRUE(Messages().Texts().isEmpty());
    EXPECT_EQ(CurrentScreenNo, 11);
    EXPECT_TRUE(*GetFieldLst(2330) == lines);
  }
}

// A copy that is kept as it is but could not be kept marked reviewed (it is at the size the program
// reads back): the print goes on, and the copy gives way to the program's own configuration, so
// marked, as a copy that cannot be read would; Next is not refused.
TEST_F(InformationOnlyTest, ACopyThatCannotBeMarkedReviewedHoldsNobody) {
  Items({{"TWelfarePayments", true}});
  QString copy = GetFieldLst(2330)->join(QLatin1Char('\n'));
  copy.replace(QStringLiteral("reviewed=\"false\""), QStringLiteral("reviewed=\"0\""));
  // Padded so that the copy as the program writes it is exactly as large as it reads back.
  const auto padded = [&copy](qsizetype n) {
    return QString(copy).replace(QStringLiteral("<Prefill "),
                                 QStringLiteral("<Prefill note=\"%1\" ").arg(QString(n, QLatin1Char('n'))));
  };
  const auto written = [](const QString& text) {
    return TQivoXMLResource(text, false).KeptLines().join(QLatin1Char('\n')).size();
  };
  const qsizetype n = 200 * 1024 + (kKeptConfigurationLimits.maxBytes - written(padded(200 * 1024)));
  SetFieldLst(2330, padded(n).split(QLatin1Char('\n')));
  ASSERT_EQ(written(padded(n)), kKeptConfigurationLimits.maxBytes);
  Jump(360);
  ASSERT_TRUE(Box("TWelfarePayments")->isChecked());
  Click(Button("btnPreview"));
  EXPECT_EQ(previews, 1);
  EXPECT_FALSE(GetFieldLst(2330)->join(QLatin1Char('\n')).contains(QStringLiteral("note=")));
  EXPECT_FALSE(HasUnreviewedInformationOnlyData());
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_NE(CurrentScreenNo, 360);
}

// The first ask of the print system loads it, longer than a frame: the screen is painted first,
// with the printer's name blank, and the name follows.
TEST_F(InformationOnlyTest, ThePrinterIsAskedOnceTheScreenIsPainted) {
  bool painted = false;
  QString textThen;
  {
    TFirstPaintText firstPaint(QStringLiteral("CurPrinter"));
    Items({});
    Jump(360);
    painted = firstPaint.Painted();
    textThen = firstPaint.TextThen();
  }
  ASSERT_TRUE(painted);
  EXPECT_EQ(textThen, QString());
  auto* name = frame->CurrentScreen()->findChild<QLabel*>(QStringLiteral("CurPrinter"));
  EXPECT_EQ(name->text(), SelectedPrinterName());
  EXPECT_FALSE(name->text().isEmpty());
}
