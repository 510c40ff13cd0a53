// Screen 324, "Download status": every pre-fill item of the last download with its status or
// the office's message, the preview and print of the downloaded data, and the way to the alerts
// service. The interview shows the download screen instead while no download was attempted.

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "LodgedReturn.h"
#include "PrefillConfiguration.h"
#include "PrefillDownload.h"
#include "PrefillPrinting.h"
#include "ProgramIdentity.h"
#include "ReportSystem.h"
#include "SaveOpen.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace {

// The reports of the downloaded data to print: the items the summary shows that have a report
// and a status with something to show ("Reminders" only with field 2466 filled).
QStringList ReportsToPrint(TReportProject& project) {
  QStringList reports;
  for (const TPrefillDataItem& item : PrefillDataItems()) {
    // SelectReport serves as the test for an existing report, but it also changes the project's
    // selection, so the caller has to select each report again before running it.
    if (item.showInSummaryScreen != QLatin1String("true") || !project.SelectReport(item.itemClass)) continue;
    // toInt would turn an empty status into 0; -1 keeps a missing status apart from a real 0.
    const int status = item.prefillStatus.isEmpty() ? -1 : item.prefillStatus.toInt();
    bool counts = false;
    // These statuses count without a message. An error or message status counts only when the item
    // names a field for its message and that field is filled.
    if (status == psDownloaded || status == psNoUpdate || status == psUpdated || status == psDataIntegrityError)
      counts = item.description != QLatin1String("Reminders") || FieldNotEmpty(2466);
    else if (status == psError || status == psMessageD)
      counts = !item.messageSegmentTag.isEmpty() && FieldNotEmpty(item.messageSegmentTag.toInt());
    if (counts) reports << item.itemClass;
  }
  return reports;
}

// Shows the result of the last download and leads on to the preview or the alerts service. The
// constructor saves the return, stacks the controls from top to bottom and reads the statuses
// once; Shown refreshes what can differ between showings. Selecting a grid row copies its message
// to the box below the grid.
class TQPrePopConfirmation : public TKitScreen {
 public:
  TQPrePopConfirmation(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    // Saves only a return that is not lodged and already has a file name. The tests run from left
    // to right, so SaveReturnFile is not called otherwise, and the modified flag is cleared only
    // when the save succeeds.
    if (!ReturnLodged() && !CurrentFileName.isEmpty() && SaveReturnFile(CurrentFileName, false, true))
      DataModified = false;
    // From here y is the top of the next control. The grid goes directly under the first text, and
    // the other two texts are moved below it.
    int y = TextLabel(0)->geometry().bottom() + 8;
    PrePopStatusGrid = new QTableWidget(0, 3, this);
    PrePopStatusGrid->setObjectName(QStringLiteral("PrePopStatusGrid"));
    PrePopStatusGrid->setHorizontalHeaderLabels({QStringLiteral("Pre-fill item"), QStringLiteral("Message"), {}});
    PrePopStatusGrid->setColumnWidth(0, 350);
    PrePopStatusGrid->setColumnWidth(1, 491);
    // The hidden third column carries each row's sort key.
    PrePopStatusGrid->setColumnHidden(2, true);
    PrePopStatusGrid->verticalHeader()->hide();
    PrePopStatusGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PrePopStatusGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PrePopStatusGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PrePopStatusGrid->setGeometry(8, y, 580, 200);
    // The grid's height of 200 plus a gap of 8.
    y += 208;
    for (int i = 1; i <= 2; ++i) {
      TextLabel(i)->move(TextLabel(i)->x(), y);
      y = TextLabel(i)->geometry().bottom() + 6;
    }
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("AttentionBox"));
    box->setFrameShape(QFrame::Box);
    box->setGeometry(8, y, 580, 48);
    AttentionTextLbl = new QLabel(box);
    AttentionTextLbl->setObjectName(QStringLiteral("AttentionTextLbl"));
    AttentionTextLbl->setTextFormat(Qt::PlainText);  // the office's texts are plain data
    AttentionTextLbl->setWordWrap(false);
    AttentionTextLbl->setGeometry(28, 4, 548, 40);
    y += 56;
    FPrint = AddPrefillPrintControls(this, y);
    // The print controls report where they end, and the alerts panel starts there.
    y = FPrint.bottom;
    AlertsPanel = new QFrame(this);
    AlertsPanel->setObjectName(QStringLiteral("AlertsPanel"));
    AlertsPanel->setGeometry(8, y, 580, 64);
    AlertsButton = new QPushButton(QStringLiteral("Alerts service"), AlertsPanel);
    AlertsButton->setObjectName(QStringLiteral("AlertsButton"));
    AlertsButton->setGeometry(0, 4, 110, 26);
    auto* alertsText = new TTextLbl(AlertsPanel);
    alertsText->SetText(QStringList{QStringLiteral("Click <T1>Alerts service<.> to receive email or"),
                                    QStringLiteral("SMS alerts when additional or updated"),
                                    QStringLiteral("pre-filling data is available for you.")});
    alertsText->setGeometry(120, 0, 440, 60);
    // The panel's height of 64 plus a margin of 8. The form only grows; a taller one keeps its
    // height.
    resize(width(), std::max(height(), y + 72));
    // An unreadable configuration must not stop the screen from opening: the failure is noted, the
    // preview is disabled and Shown tells the user. Other exceptions still leave the constructor.
    try {
      FillStatusRows();
    } catch (const EQivoXMLResourceError&) {
      FUnreadable = true;  // the return's copy of the pre-fill configuration
      FPrint.btnPreview->setEnabled(false);
    }
    connect(PrePopStatusGrid, &QTableWidget::currentCellChanged, this, [this](int row) { ShowRowMessage(row); });
    connect(FPrint.btnPreview, &QPushButton::clicked, this, [this] { PreviewClick(); });
    connect(AlertsButton, &QPushButton::clicked, this, [] {
      SetFieldChecked(2365);
      // The position is set before the screen is requested, so that the request finds 391 as the
      // current screen.
      SetPositionToScreen(391);
      PostShowCurrentScreen();
    });
  }

 protected:
  void Shown() override {
    if (VisionImpairedMode) TextLabel(2)->setFocusPolicy(Qt::NoFocus);
    // Decided at each showing and not in the constructor, so the panel follows the client details
    // as they are then.
    AlertsPanel->setVisible(PrefillHasClientDetails());
    FPrint.ShowPrinter();
    if (FUnreadable)
      MessageDlg(QStringLiteral("The pre-fill information stored with this return cannot be read, so its download "
                                "status cannot be shown."),
                 mtWarning, mbOK);
  }

  // Next goes to the screen PrefillNextScreen works out at the moment of the click.
  void NextClicked() override { SetPositionToScreen(PrefillNextScreen()); }

 private:
  // Fills the grid in the order the rows are delivered. An exception from PrefillStatusRows comes
  // before the grid is touched, so it then stays empty.
  void FillStatusRows() {
    const std::vector<TPrefillStatusRow> rows = PrefillStatusRows();
    PrePopStatusGrid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const TPrefillStatusRow& row = rows[static_cast<size_t>(r)];
      PrePopStatusGrid->setItem(r, 0, new QTableWidgetItem(row.description));
      PrePopStatusGrid->setItem(r, 1, new QTableWidgetItem(row.message));
      PrePopStatusGrid->setItem(r, 2, new QTableWidgetItem(QString::number(row.sortKey)));
    }
    // No message is shown until a row is selected.
    AttentionTextLbl->clear();
  }

  void ShowRowMessage(int row) {
    // The row is -1 when no cell is current; the box is then emptied.
    const QTableWidgetItem* item = row >= 0 ? PrePopStatusGrid->item(row, 1) : nullptr;
    QString text = item ? item->text() : QString();
    // The label is 548 wide, which leaves 498: a message of 498 pixels stays on one line, one of
    // 499 wraps.
    const int room = AttentionTextLbl->width() - 50;
    if (QFontMetrics(AttentionTextLbl->font()).horizontalAdvance(text) > room) {
      AttentionTextLbl->setWordWrap(true);
    } else {
      AttentionTextLbl->setWordWrap(false);
    }
    AttentionTextLbl->setText(text);
  }

  void PreviewClick() {
    // Joins the given names (field 8) and the family name (field 7), so "Mary Ann" and "Smith"
    // give "Mary Ann Smith". Stored before the preview starts, so that the reports can use it.
    SetFieldStr(397, GetFieldStr(8) + QLatin1Char(' ') + GetFieldStr(7));
    PreviewDownloadedData(FPrint.btnPreview, PrefillSummaryClasses(), [](TReportProject& project, TReportOutput& out) {
      // The list is complete before the first report runs, since building it changes the project's
      // selection.
      const QStringList reports = ReportsToPrint(project);
      for (qsizetype i = 0; i < reports.size(); ++i) {
        const QString& name = reports[i];
        // The rental property addresses print only when the return asks for them (check box 2592).
        if (name != QLatin1String("TRentalPropAddrPrefill") || FieldChecked(2592)) {
          // The try block covers one report at a time, so a failure ends that report and not the
          // loop.
          try {
            project.SelectReport(name);
            BoxReportDataTexts(project, name);
            project.ExecuteReport(name);
          } catch (const std::exception&) {
            // The next report still prints.
          }
        }
        // Breaks come between list entries, with none after the last: three entries give two.
        if (i + 1 < reports.size()) out.NewPage();
      }
    });
  }

  QTableWidget* PrePopStatusGrid = nullptr;
  QLabel* AttentionTextLbl = nullptr;
  QFrame* AlertsPanel = nullptr;
  QPushButton* AlertsButton = nullptr;
  TPrefillPrintControls FPrint;
  bool FUnreadable = false;  // the statuses could not be read: none is shown, nothing previewed
};

}  // namespace

// The constructor addresses the texts by their place in this list: 0 stays above the grid, 1 and 2
// move below it. Reordering them changes the layout.
QIVO_REGISTER_KIT_SCREEN(
    TQPrePopConfirmation, TKitKind::Information,
    {
        .caption = "Download status",
        .help = 737,
        .texts = {"The availability of data and download status for each item is shown below.",
                  "You must review the downloaded data at each relevant question in the tax return. Click <T1>Preview "
                  "or print<.> for further details on the pre-filled data.",
                  "If a message is not appearing in full, highlight it and it will display in the box below."},
        .showBack = false,
    });
