// Screen 3511, "Prior year deductions related information": last year's deductions as the
// download brought them, to preview or print before the deduction questions.

#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "PrefillPrinting.h"
#include "ProgramIdentity.h"
#include "ReportSystem.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WordRoom.h"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

namespace {

// One string serves twice, as the pre-fill class to load and as the name of the report to run, so
// both must change together.
const QString kDeductionsClass = QStringLiteral("TDeductionsPrefill");

// Lets the user look at the downloaded deductions, but demands nothing: Next works whether or not
// they were previewed.
class TQPriorDeductionsInfo : public TKitScreen {
 public:
  TQPriorDeductionsInfo(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    int y = TextLabel(1)->geometry().bottom() + 10;
    auto* box = new QCheckBox(QStringLiteral("Downloaded Deductions data"), this);
    box->setObjectName(QStringLiteral("chkDownloadedDeductions"));
    // The box is ticked and disabled because it only tells what will be printed; its state is not
    // read.
    box->setChecked(true);
    box->setEnabled(false);
    box->setGeometry(8, y, 300, 20);
    GrowToWords(box);
    // An ungrown box at y 100 has its bottom at 119, and 119 + 11 equals 100 + 30; a box grown
    // taller pushes the controls further down.
    FPrint = AddPrefillPrintControls(this, std::max(y + 30, box->geometry().bottom() + 11));
    resize(width(), std::max(height(), FPrint.bottom + 10));
    connect(FPrint.btnPreview, &QPushButton::clicked, this, [this] {
      PreviewDownloadedData(FPrint.btnPreview, {kDeductionsClass}, [](TReportProject& project, TReportOutput&) {
        // The report runs only when the project could select it; otherwise nothing is printed for
        // it.
        if (project.SelectReport(kDeductionsClass)) project.ExecuteReport(kDeductionsClass);
      });
    });
  }

 protected:
  void Shown() override {
    Frame().SetMoreButtonVisible(false);
    FPrint.ShowPrinter();
  }
  // Once the frame has placed the focus on the screen's first control.
  void AfterShow() override {
    // In vision impaired mode the focus stays where the frame put it.
    if (!VisionImpairedMode) FPrint.btnPreview->setFocus();
  }

  void NextClicked() override {
    // The entry before the last decides: a history ending in 350, 3511 returns to 350, one ending
    // in 324, 3511 goes on to 3601. The size test keeps at() within the list when there are fewer
    // than two entries.
    const QList<int>& history = ScreenHistory;
    const bool cameFrom350 = history.size() >= 2 && history.at(history.size() - 2) == 350;
    SetPositionToScreen(cameFrom350 ? 350 : 3601);
  }

 private:
  TPrefillPrintControls FPrint;
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQPriorDeductionsInfo, TKitKind::Information,
                         {
                             .caption = "Prior year deductions related information",
                             .help = 999,
                             .texts = {"To assist you with preparing your tax return, <@qivo> has downloaded details "
                                       "of your deductions from the <@PreviousIncomeYear> year.",
                                       "You can preview or print your prior year deductions-related information by "
                                       "clicking on the <T1>Preview or print<.> button below."},
                         });
