// The screens after a pre-fill download, as the user meets them: the download status (324) with
// a line for every status, its preview, printer, alerts and Next buttons; the overwrite
// question (326) and the way to it from the pre-filling offer (310); and the prior year
// deductions (3511) with its preview and its two ways on.

#include "PrefillOffice.h"
#include "ScreenTestSupport.h"

#include "FirstPaintText.h"
#include "IdentityRoutines.h"
#include "PrefillConfiguration.h"
#include "PrintPreview.h"
#include "PrintService.h"
#include "ProgramWiring.h"
#include "ReportPages.h"
#include "ReportSystem.h"

#include <QCheckBox>
#include <QDomElement>
#include <QLabel>
#include <QPrinterInfo>
#include <QTableWidget>

namespace {

class PrefillStatusScreens : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RegisterShellScreens();
    // As the program's wiring has them (the walk through the real window checks the wiring).
    FrameServices().hasPrefillBeenAttempted = HasPrefillBeenAttempted;
    FrameServices().prefillHasClientDetails = PrefillHasClientDetails;
    savedDestinations = ReportDestinations();
    savedPrint = PrintFormsFunction();
    InstallPrintingServices();
    ReportDestinations().preview = [this](const TReportDocument& pages) { previewed.push_back(pages); };
    StandIn({11, 311, 318, 350, 360, 391, 3601});
    SetPrefillAttemptDateTime(QDateTime(QDate(2010, 8, 2), QTime(9, 30)));
  }
  void TearDown() override {
    ReportDestinations() = savedDestinations;
    PrintFormsFunction() = savedPrint;
    SetSessionPIC(QString());
    ScreenTest::TearDown();
  }

  // What a download left in the return's configuration for the item with this id.
  static void SetItem(const char* id, const QString& status, const QString& message = {}) {
    auto config = GetPrefillConfig();
    for (QDomElement e = config->FindNode(QStringLiteral("Prefill")).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
      if (e.attribute(QStringLiteral("id")) == QLatin1String(id)) {
        e.setAttribute(QStringLiteral("prefillStatus"), status);
        e.setAttribute(QStringLiteral("errorMessage"), message);
      }
    SavePrefillConfig(*config);
  }
  template <class T>
  T* Control(const char* name) {
    return frame->CurrentScreen()->findChild<T*>(QLatin1String(name));
  }
  QTableWidget* Grid() { return Control<QTableWidget>("PrePopStatusGrid"); }
  QStringList Rows() {
    QStringList rows;
    for (int r = 0; r < Grid()->rowCount(); ++r)
      rows << Grid()->item(r, 0)->text() + QStringLiteral(" | ") + Grid()->item(r, 1)->text();
    return rows;
  }
  // The title of each previewed page: the line after the page number of its heading.
  QStringList PreviewedTitles() {
    QStringList titles;
    if (previewed.empty()) return titles;
    for (const TReportPage& page : previewed.back().pages) {
      const QStringList lines = page.PlainText().split(QLatin1Char('\n'));
      for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1String("Page "))) {
          titles << lines[i + 1];
          break;
        }
    }
    return titles;
  }

  TReportDestinations savedDestinations;
  TPrintFormsFunction savedPrint;
  std::vector<TReportDocument> previewed;
};

TEST_F(PrefillStatusScreens, EveryStatusHasItsLineInItsPlace) {
  const struct {
    const char* id;
    const char* status;
    const char* message;
  } items[] = {
      {"DINB", "2", ""},  // no updated data
      {"CL", "3", ""},    // updated
      {"BI", "1", ""},    // downloaded
      {"SD", "0", ""},    // no data
      {"MFD", "4", "Managed funds data is not available. Code APS101_24"},
      {"HELP", "5", ""},  // a section's own failure
      {"DVLP", "6", "Contact the ZRV about these payments. Code APS101_7D"},
      {"DED", "3", ""},
      {"TORI", "", ""},       // never downloaded: no line
      {"PERSONAL", "1", ""},  // not shown in the summary
  };
  for (const auto& item : items) SetItem(item.id, QString::fromLatin1(item.status), QString::fromLatin1(item.message));
  Jump(324);
  ASSERT_EQ(ShownName(), QStringLiteral("TQPrePopConfirmation"));
  // By the status's place (downloaded, updated, no update, messages, nothing), then by name.
  EXPECT_EQ(Rows(), (QStringList{
                        "Bank interest | Data downloaded",
                        "Government payments | Updated data downloaded",
                        "Prior year deductions | Updated data downloaded",
                        "Individual non-business payment summary | No updated data available",
                        "Business and personal services income payment summary | Contact the ZRV about these "
                        "payments. Code APS101_7D",
                        "Managed funds | Managed funds data is not available. Code APS101_24",
                        "HELP/SFSS | Data integrity error",
                        "Public company dividends | No data available",
                    }));
  EXPECT_EQ(Grid()->editTriggers(), QAbstractItemView::NoEditTriggers);

  // The focus starts on the list, whose first line shows its whole message in the box below; a
  // line chosen with the mouse shows its own.
  auto* box = Control<QLabel>("AttentionTextLbl");
  EXPECT_EQ(QApplication::focusWidget(), Grid());
  EXPECT_EQ(box->text(), QStringLiteral("Data downloaded"));
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualItemRect(Grid()->item(5, 1)).center());
  EXPECT_EQ(box->text(), QStringLiteral("Managed funds data is not available. Code APS101_24"));
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualItemRect(Grid()->item(0, 1)).center());
  EXPECT_EQ(box->text(), QStringLiteral("Data downloaded"));
}

TEST_F(PrefillStatusScreens, ARefusedDownloadShowsTheOfficesMessageOnEveryLine) {
  for (const char* id : {"DINB", "CL", "BI"}) SetItem(id, QStringLiteral("4"), QStringLiteral("Refused <b>now</b>"));
  Jump(324);
  EXPECT_EQ(Rows(), (QStringList{"Bank interest | Refused <b>now</b>", "Government payments | Refused <b>now</b>",
                                 "Individual non-business payment summary | Refused <b>now</b>"}));
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualItemRect(Grid()->item(0, 1)).center());
  EXPECT_EQ(Control<QLabel>("AttentionTextLbl")->textFormat(), Qt::PlainText);  // the office's text is data
}

TEST_F(PrefillStatusScreens, PreviewPrintsTheItemsThatHaveSomethingToShow) {
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(8, QStringLiteral("Jane"));
  SetItem("BI", QStringLiteral("1"));
  SetItem("CL", QStringLiteral("5"));
  SetItem("SD", QStringLiteral("0"));                              // nothing to show
  SetItem("MFD", QStringLiteral("4"), QStringLiteral("Refused"));  // refused, nothing stored
  SetItem("DINB", QStringLiteral("6"), QStringLiteral("Letter"));  // a message, with its data stored
  SetFieldLst(2406, QStringList{QStringLiteral("<stored/>")});
  SetItem("CP", QStringLiteral("1"));  // reminders: only with field 2466
  SetItem("PERSONAL", QStringLiteral("1"));
  Jump(324);
  Click(Control<QPushButton>("btnPreview"));
  ASSERT_EQ(previewed.size(), 1u);
  EXPECT_EQ(GetFieldStr(397), QStringLiteral("Jane Citizen"));
  EXPECT_EQ(PreviewedTitles(),
            (QStringList{"Individual non-business payment summary", "Government payments", "Bank interest"}));
  EXPECT_TRUE(Control<QPushButton>("btnPreview")->isEnabled());

  SetFieldStr(2466, QStringLiteral("Carry forward losses"));
  Click(Control<QPushButton>("btnPreview"));
  ASSERT_EQ(previewed.size(), 2u);
  EXPECT_EQ(PreviewedTitles().size(), 4);
  EXPECT_EQ(PreviewedTitles().last(), QStringLiteral("Reminder – Carry forward capital losses"));
}

TEST_F(PrefillStatusScreens, PrinterAlertsAndNextButtons) {
  SetItem("BI", QStringLiteral("1"));
  Jump(324);
  // Without client details in the stored download there is no way to the alerts.
  EXPECT_FALSE(Control<QWidget>("AlertsPanel")->isVisible());
  EXPECT_FALSE(Control<QLabel>("CurPrinter")->text().isEmpty());
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    Messages().Clear();
    Click(Control<QPushButton>("btnPrintSetup"));
    EXPECT_EQ(Messages().Texts(), QStringList{"No printers defined"});
    EXPECT_EQ(Control<QLabel>("CurPrinter")->text(), QStringLiteral("No printer selected"));
  }

  SavePrefillResponse(FullPrefillResponse());
  Jump(324);
  ASSERT_TRUE(Control<QWidget>("AlertsPanel")->isVisible());
  Click(Control<QPushButton>("AlertsButton"));
  EXPECT_TRUE(FieldChecked(2365));
  EXPECT_EQ(CurrentScreenNo, 391);

  // Next: the information-only data first, else the roll-over summary, else the interview.
  const struct {
    bool informationOnly, rolloverAnswered;
    int next;
  } cases[] = {{true, true, 360}, {false, true, 350}, {false, false, 11}};
  for (const auto& c : cases) {
    SetPrefillFlag(QStringLiteral("hasInformationOnlyData"), c.informationOnly);
    SetPrefillFlag(QStringLiteral("rolloverPTRKAnswered"), c.rolloverAnswered);
    Jump(324);
    Click(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, c.next) << c.informationOnly << c.rolloverAnswered;
  }
}

TEST_F(PrefillStatusScreens, TheOverwriteQuestionComesBeforeAnotherDownload) {
  // Before any data was taken in, Yes on the pre-filling offer goes to the verification.
  Jump(310);
  ASSERT_EQ(ShownName(), QStringLiteral("THICAutoScrA"));
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 311);

  SetPrefillFlag(QStringLiteral("hasPrefillData"), true);  // a download applied data
  const struct {
    const char* registrationId;
    int next;
  } cases[] = {{"", 311}, {"R0012345", 318}};
  for (const auto& c : cases) {
    SetFieldStr(1481, QString::fromLatin1(c.registrationId));
    Jump(310);
    Click(frame->BtnYes);
    ASSERT_EQ(ShownName(), QStringLiteral("TQPrePopOver"));
    EXPECT_FALSE(frame->BtnIntHelp->isVisible());
    SetSessionPIC(QStringLiteral("PIC4711X"));
    Click(frame->BtnYes);
    EXPECT_EQ(CurrentScreenNo, c.next) << c.registrationId;
    EXPECT_TRUE(SessionPIC().isEmpty());  // the download asks for the password again
  }
  // No goes on with the return as Next on the download status does.
  SetPrefillFlag(QStringLiteral("rolloverPTRKAnswered"), true);
  Jump(326);
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 350);
  EXPECT_TRUE(HasImportedData(itPrePop));  // nothing downloaded is touched

  // A copy of the configuration that cannot be read tells nothing of what was downloaded: Yes
  // goes on to the download as for a return that never downloaded, No to the interview.
  SetFieldStr(1481, QString());
  SetFieldLst(2330, {QStringLiteral("<PrefillConfig><Prefill><DataItem")});
  for (const auto& [button, next] : {std::pair{frame->BtnYes, 311}, std::pair{frame->BtnNo, 11}}) {
    Jump(310);
    Messages().Clear();
    Click(button);
    EXPECT_EQ(CurrentScreenNo, next);
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('\n').toStdString();
  }
}

// The print system is asked for the printer's name only once the screen has been painted: its
// first ask takes longer than a frame. Blank when first painted, the name a moment later.
TEST_F(PrefillStatusScreens, ThePrinterIsAskedOnceTheScreenIsPainted) {
  SetFieldChecked(2344);
  SetItem("BI", QStringLiteral("1"));
  SetItem("DED", QStringLiteral("1"));
  for (int screen : {324, 3511}) {
    bool painted = false;
    QString textThen;
    {
      TFirstPaintText firstPaint(QStringLiteral("CurPrinter"));
      Jump(screen);
      painted = firstPaint.Painted();
      textThen = firstPaint.TextThen();
    }
    ASSERT_EQ(CurrentScreenNo, screen);
    ASSERT_TRUE(painted) << screen;
    EXPECT_EQ(textThen, QString()) << screen;
    EXPECT_EQ(Control<QLabel>("CurPrinter")->text(), SelectedPrinterName()) << screen;
    EXPECT_FALSE(Control<QLabel>("CurPrinter")->text().isEmpty()) << screen;
  }
}

TEST_F(PrefillStatusScreens, PriorYearDeductionsAreShownBeforeTheDeductions) {
  SetFieldChecked(2344);  // the download brought last year's deductions
  SetItem("DED", QStringLiteral("1"));
  Jump(3501);
  ASSERT_EQ(ShownName(), QStringLiteral("TQDedOvr_01"));
  Click(frame->BtnNext);
  ASSERT_EQ(ShownName(), QStringLiteral("TQPriorDeductionsInfo"));
  auto* box = Control<QCheckBox>("chkDownloadedDeductions");
  EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(box->isEnabled());
  EXPECT_TRUE(Control<QPushButton>("btnPreview")->hasFocus());
  EXPECT_FALSE(frame->BtnIntHelp->isVisible());
  Click(Control<QPushButton>("btnPreview"));
  ASSERT_EQ(previewed.size(), 1u);
  EXPECT_EQ(PreviewedTitles(), QStringList{"Prior year deductions"});
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 3601);

  // Chosen from the roll-over summary, Next goes back there.
  Jump(350);
  Jump(3511);
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 350);
}

}  // namespace
