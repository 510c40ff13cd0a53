// Screen 360, "Information-only data": the downloaded information that cannot go into the
// return, one check box per kind. Every kind with data must be previewed or printed (which
// marks it reviewed in the pre-fill configuration) before the user goes on.

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "PrefillConfiguration.h"
#include "PrintPreview.h"
#include "PrintedFormsDataModule.h"
#include "PrinterNameLabel.h"
#include "ProgramIdentity.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WordRoom.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
const QColor kCheckedColour(0x5A, 0xB3, 0x27);

// Sets both text roles, so the colour holds whichever one the style draws the caption with. It
// must follow the checked state, hence the calls after each place that may change it.
void SetItemColour(QCheckBox* box) {
  QPalette p = box->palette();
  const QColor colour = box->isChecked() ? kCheckedColour : QColor(Qt::black);
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::ButtonText, colour);
  box->setPalette(p);
}

// Shown rebuilds the check boxes from the pre-fill configuration and ticks the unreviewed ones. A
// preview prints the ticked boxes and marks them reviewed, and CheckValid holds a forward move
// until nothing unreviewed is left. Each box carries its item's class as object name, which links
// the box, the configuration and the report.
class TPrint_IO : public TKitScreen {
 public:
  TPrint_IO(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowDeleteButton = true;
    ShowCloseButton = true;
    ContextStop = 103;
    YellowBoxLbl = TextLabel(0);
    YellowBoxLbl->setObjectName(QStringLiteral("YellowBoxLbl"));
    YellowBoxLbl->SetCurrentSection(3);
    // Each text, box and button as large as its words need, one below the other.
    int y = YellowBoxLbl->geometry().bottom() + 10;
    // Places a label at the running y and moves y past it, so the order of calls is the order on
    // the screen. An 18 high label at y 100 puts the next one at 122.
    const auto place = [&](QLabel* l, const char* name, bool bold, int left, int width, int height = 18) {
      l->setObjectName(QLatin1String(name));
      l->setWordWrap(true);
      QFont f = l->font();
      f.setBold(bold);
      l->setFont(f);
      l->setGeometry(left, y, width, height);
      GrowToWords(l);
      y += l->height() + 4;
      return l;
    };
    const auto label = [&](const char* name, const char* text, bool bold, int left, int width, int height = 18) {
      return place(new QLabel(QString::fromUtf8(text), this), name, bold, left, width, height);
    };
    label("AvailableLbl", " Information available to preview or print", true, 8, 560);
    label("SelectedLbl", "The available information-only data is selected below for you to preview or print.", false, 8,
          560);
    label("NotPrefilledLbl",
          "Information-only data cannot be pre-filled directly into your tax return. However, this information may "
          "assist you in completing your tax return.",
          false, 8, 560, 34);
    gbInfoOnly = new QGroupBox(QStringLiteral("Information only"), this);
    gbInfoOnly->setObjectName(QStringLiteral("gbInfoOnly"));
    gbInfoOnly->setGeometry(8, y, 560, 180);
    // The buttons are only sized here; BuildInformationOnlyItems places them under the last box,
    // once the number of boxes is known.
    for (const char* name : {"btnRfAll", "btnRfNone"}) {
      auto* b =
          new QPushButton(qstrcmp(name, "btnRfAll") == 0 ? QStringLiteral("All") : QStringLiteral("None"), gbInfoOnly);
      b->setObjectName(QLatin1String(name));
      b->resize(50, 22);
      GrowToWords(b);
      connect(b, &QPushButton::clicked, this, [this, b] { btnAllClick(b); });
    }
    // The group's provisional height of 180 and a gap of 10; FitItemGroup later shifts what
    // follows by the real difference.
    y += 190;
    btnPreview = new QPushButton(QStringLiteral("Preview or print"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setGeometry(8, y, 130, 26);
    GrowToWords(btnPreview);
    btnPrintSetup = new QPushButton(QStringLiteral("Printer setup"), this);
    btnPrintSetup->setObjectName(QStringLiteral("btnPrintSetup"));
    btnPrintSetup->setGeometry(std::max(146, btnPreview->geometry().right() + 9), y, 110, 26);
    GrowToWords(btnPrintSetup);
    y += std::max(btnPreview->height(), btnPrintSetup->height()) + 10;
    label("PrinterDetailsLbl", " Printer details", true, 8, 560);
    label("CurrentPrinterLbl", "Currently selected printer", false, 8, 200);
    CurPrinter = new TPrinterNameLabel(this);
    // The printer's name comes once the screen is painted: the label has a line of its font.
    QFont bold = CurPrinter->font();
    // The height passed to place is worked out before place makes the label bold, so the bold font
    // is measured on a copy.
    bold.setBold(true);
    place(CurPrinter, "CurPrinter", true, 8, 560, std::max(18, QFontMetrics(bold).height() + 2));
    FBelowItems = {btnPreview, btnPrintSetup};
    // Gathered once all labels stand in their places. Labels above the group are left out by their
    // y; a label added after this loop would not move with the group.
    for (QLabel* l : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->y() > gbInfoOnly->y()) FBelowItems << l;
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    connect(btnPrintSetup, &QPushButton::clicked, this, [this] {
      RunPrinterSetup(this);
      CurPrinter->AskNow();
    });
    resize(width(), std::max(height(), y + 10));
  }

 protected:
  void Shown() override {
    if (VisionImpairedMode) {
      // A label takes no keyboard focus by default; this lets the Tab key reach the message ahead
      // of the items.
      YellowBoxLbl->setFocusPolicy(Qt::TabFocus);
      setTabOrder(YellowBoxLbl, gbInfoOnly);
    }
    // Reset at each showing, so an earlier failure does not switch off the check in CheckValid for
    // good.
    FDamaged = false;
    try {
      BuildInformationOnlyItems();
      SetInformationOnlyItemStates();
    } catch (const std::exception&) {
      // The return's copy of the pre-fill configuration cannot be read: nothing can be shown
      // or reviewed, and the user is not held on the screen.
      FDamaged = true;
      // Boxes are left here only if building them succeeded and setting their states failed; they
      // must not offer anything to print.
      for (QCheckBox* b : Boxes()) {
        b->setChecked(false);
        b->setEnabled(false);
      }
      YellowBoxLbl->hide();
      MessageDlg(QStringLiteral("The pre-fill information stored with this return cannot be read, so its "
                                "information-only data cannot be shown."),
                 mtWarning, mbOK);
    }
    CurPrinter->AskAfterPainting();
  }

  void NextClicked() override {
    // A failed read counts as not answered and leads to screen 11.
    bool answered = false;
    try {
      answered = IsRolloverPTRKAnswered();
    } catch (const std::exception&) {
    }
    if (answered) {
      SetSubScreen(50);
    } else {
      SetPositionToScreen(11);
    }
  }

  // Going back is never stopped.
  bool CheckValid() override {
    // FDamaged is tested first, so a configuration that could not be read is not asked again here.
    if (FDamaged || (InterviewFrame() && InterviewFrame()->MovingBack()) || !HasUnreviewedInformationOnlyData())
      return true;
    return Refuse(QStringLiteral("Please preview or print your data before proceeding."), btnPreview, mtCustom);
  }

 private:
  // Children come in the order they were created, so printing follows the order of the
  // configuration's items.
  QList<QCheckBox*> Boxes() const { return gbInfoOnly->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly); }

  void BuildInformationOnlyItems() {
    // Deleted at once rather than later: old boxes bear the same object names and would be found
    // by findChild and counted by FitItemGroup.
    qDeleteAll(Boxes());
    int top = 24;
    for (const TPrefillDataItem& item : InformationOnlyDataItems()) {
      if (item.itemClass.isEmpty()) continue;
      auto* box = new QCheckBox(item.description, gbInfoOnly);
      // The name is a key, used to find the box, to ask whether it was reviewed, to load its data
      // and to select its report.
      box->setObjectName(item.itemClass);
      box->setGeometry(8, top, 350, 18);
      QFont f = box->font();
      f.setPointSize(10);
      f.setBold(true);
      box->setFont(f);
      GrowToWords(box);
      connect(box, &QCheckBox::clicked, this, [this, box] { CheckBoxClick(box); });
      connect(box, &QCheckBox::toggled, box, [box] { SetItemColour(box); });
      // A child added to a parent already visible stays hidden until it is shown.
      box->show();
      top += box->height() + 2;
    }
    auto* all = gbInfoOnly->findChild<QPushButton*>(QStringLiteral("btnRfAll"));
    auto* none = gbInfoOnly->findChild<QPushButton*>(QStringLiteral("btnRfNone"));
    all->move(8, top + 6);
    // An All button 50 wide at 8 has its right edge at 57, which gives 64; a wider one pushes None
    // along.
    none->move(std::max(64, all->geometry().right() + 7), top + 6);
    FitItemGroup();
  }

  // The group as large as its boxes and buttons, and what stands below it moved along.
  void FitItemGroup() {
    // Moves by the difference from the present bottom, so repeated calls do not drift. If a group
    // 180 high has contents ending at 100, it shrinks to the minimum of 120 and everything below
    // moves up 60.
    QRect used;
    for (QWidget* w : gbInfoOnly->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) used |= w->geometry();
    const int oldBottom = gbInfoOnly->geometry().bottom();
    gbInfoOnly->resize(std::max(560, used.right() + 9), std::max(120, used.bottom() + 9));
    const int by = gbInfoOnly->geometry().bottom() - oldBottom;
    if (by != 0)
      for (QWidget* w : FBelowItems) w->move(w->x(), w->y() + by);
  }

  void SetInformationOnlyItemStates() {
    // An earlier pass or a finished preview may have hidden the message. The case without data is
    // tested first, since the next test would hide the message instead of saying that there is
    // nothing to review.
    YellowBoxLbl->show();
    if (!AnyInformationOnlyItemHasData())
      YellowBoxLbl->SetCurrentSection(3);
    else if (!HasUnreviewedInformationOnlyData())
      YellowBoxLbl->hide();
    else if (HasUpdatedInformationOnlyData())
      YellowBoxLbl->SetCurrentSection(1);
    else
      YellowBoxLbl->SetCurrentSection(2);
    const std::vector<TPrefillDataItem> items = InformationOnlyDataItems();
    for (const TPrefillDataItem& item : items) {
      if (item.itemClass.isEmpty()) continue;
      QCheckBox* box = gbInfoOnly->findChild<QCheckBox*>(item.itemClass, Qt::FindDirectChildrenOnly);
      if (!box) continue;
      box->setText(item.description);
      box->resize(400, box->height());
      GrowToWords(box);
      const bool data = PrefillFlagValue(item.hasData);
      box->setEnabled(data);
      // Data not yet reviewed gives an enabled, ticked box; reviewed data an enabled, unticked
      // one; no data a disabled, unticked one.
      box->setChecked(data && !PrefillFlagValue(item.reviewed));
      // Needed besides the toggled connection, which stays silent when the state does not change,
      // as for a new box left unticked.
      SetItemColour(box);
    }
    FitItemGroup();
  }

  void CheckBoxClick(QCheckBox* box) {
    // An unreviewed item cannot be unticked by a click: the tick is put back. setChecked does not
    // emit clicked, so this does not call itself.
    if (box->isEnabled() && !IsInformationOnlyItemReviewed(box->objectName())) box->setChecked(true);
    SetItemColour(box);
  }

  void btnAllClick(QPushButton* button) {
    const bool all = button->objectName() == QLatin1String("btnRfAll");
    for (QCheckBox* b : Boxes()) {
      b->setChecked(all);
      // All passes over items without data, whose boxes are disabled.
      if (all && !b->isEnabled()) b->setChecked(false);
    }
  }

  void btnPreviewClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList names;
    for (QCheckBox* b : Boxes())
      if (b->isChecked()) names << b->objectName();
    // Created at the first preview and kept for later ones; system below refers into it, so it
    // must exist first.
    if (!FData) FData = std::make_unique<TPrintedFormsData>();
    btnPreview->setEnabled(false);
    // Runs at the normal end and at the return after a failure, so the button and the cursor come
    // back either way.
    struct TRestore {
      QPushButton* button;
      ~TRestore() {
        QApplication::restoreOverrideCursor();
        button->setEnabled(true);
      }
    } restore{btnPreview};
    TReportSystem& system = FData->QivoRvSystem;
    QString error;
    try {
      FData->SetReportProject(1);
      // Set before Execute, which prints through it. names is copied, so the handler does not
      // depend on this call's local. FData outlives the click, so both ways out clear the handler.
      system.OnPrint = [this, names](TReportOutput& out) { PrintItems(names, out); };
      FData->LoadDownloadedData(names);
      FData->RefreshXMLData();
      // A false result becomes an exception, so that one handler tells the user of either kind of
      // failure.
      if (!system.Execute(&error)) throw std::runtime_error(error.toStdString());
    } catch (const std::exception& e) {
      system.OnPrint = nullptr;
      ShowMessageRequest(
          {QStringLiteral("The printed forms could not be prepared: ") + QString::fromLocal8Bit(e.what()),
           {},
           mtError,
           mbOK,
           mbOK});
      return;
    }
    system.OnPrint = nullptr;
  }

  void PrintItems(const QStringList& names, TReportOutput& out) {
    TReportProject& project = FData->QivoRvProject;
    // Marking comes before printing, so a report that cannot run does not hold the user on this
    // screen.
    SetInformationOnlyItemsReviewed(names, true);
    for (qsizetype i = 0; i < names.size(); ++i) {
      if (!project.SelectReport(names[i])) continue;
      BoxReportDataTexts(project, names[i]);
      try {
        project.ExecuteReport(names[i]);
      } catch (const std::exception&) {
        // The next item still prints.
      }
      // A page break goes between items, not after the last: three names that all print get two. A
      // name without a report skips its break too.
      if (i + 1 < names.size()) out.NewPage();
    }
    if (!HasUnreviewedInformationOnlyData()) YellowBoxLbl->hide();
  }

  TTextLbl* YellowBoxLbl = nullptr;
  QGroupBox* gbInfoOnly = nullptr;
  QPushButton* btnPreview = nullptr;
  QPushButton* btnPrintSetup = nullptr;
  TPrinterNameLabel* CurPrinter = nullptr;
  QList<QWidget*> FBelowItems;  // what stands below the group of items
  std::unique_ptr<TPrintedFormsData> FData;
  bool FDamaged = false;  // the pre-fill configuration could not be read
};
}  // namespace

// The numbers in s1 to s3 are those given to SetCurrentSection: 1 for updated data, 2 for other
// unreviewed data, 3 for none. Renumbering the texts means changing those calls.
QIVO_REGISTER_KIT_SCREEN(TPrint_IO, TKitKind::Information,
                         {
                             .caption = "Information-only data",
                             .help = 737,
                             .texts = {"<s1;X10>Before you can continue. You must review all unreviewed items "
                                       "(Highlighted in green). \n"
                                       "<s2;X10>Information-only data must be reviewed before you can continue.\n"
                                       "<s3;X10>There is no information-only data for you to review."},
                         });
