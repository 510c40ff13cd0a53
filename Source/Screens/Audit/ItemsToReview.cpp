// Screen 8202: the items the taxpayer may wish to review before lodging (the advisory checks).
// An entry leads to the screen of its item; Yes goes on to the checklist.

#include "Accessibility.h"
#include "AuditList.h"
#include "CheckEntryFocus.h"
#include "CheckEntryRoutes.h"
#include "ChildForm.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "PreLodgmentCheck.h"
#include "ScreenNavigationConfig.h"
#include "ScreenTable.h"
#include "SectionChecks.h"
#include "TextLbl.h"
#include "ValidationErrors.h"

namespace {

// Lists the advisory entries and leads from a chosen one to the screen of its item. The list is
// filled once, in the constructor, and its rows keep their own screen, field and help numbers, so
// they stay usable when the shared ValidationErrors are cleared and rebuilt. Double-click, Space
// and Enter come in through OnChoose, the Next and Yes buttons through the hook set in FormShow.
class TAuditScr : public TChildForm {
 public:
  explicit TAuditScr(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TAuditScr"));
    resize(600, 440);
    setWindowTitle(QStringLiteral("Review"));
    ShowNextButton = ShowPrevButton = ShowYesButton = true;

    auto* text = new TTextLbl(this);
    text->setObjectName(QStringLiteral("TextLbl1"));
    text->setGeometry(8, 8, 584, 60);
    text->SetCalculateHeight(true);
    text->SetText(QStringList{
        QStringLiteral("Your return is almost complete. You may wish to review the items <@qivo> has listed below "
                       "to check that you have included all the relevant information."),
        QStringLiteral("<y5>To review an item, double-click it, or select it and click <T1>Next<.>: the interview "
                       "goes to the screen of that item. Click <T1>More<.> to read about the selected item."),
        QStringLiteral("<y5>When you have completed reviewing those items you wish to check, click <T1>Yes<.> to "
                       "proceed to the Checklist before lodging online.")});
    text->Refresh();

    ReviewList = new TAuditList(this);
    ReviewList->setObjectName(QStringLiteral("ReviewList"));
    NameAfter(ReviewList, windowTitle());
    const int top = text->y() + text->height() + 8;
    ReviewList->setGeometry(8, top, 584, 432 - top);
    ReviewList->LoadValidationErrors();
    // NextClick only sets the position, so the move is made here from page and sub-screen: page 82
    // and sub-screen 2 give 8202.
    ReviewList->OnChoose = [this] {
      NextClick();
      MoveInterviewTo(CurrentPage * 100 + CurrentSubScreen);
    };
    QObject::connect(ReviewList, &QListWidget::currentRowChanged, this, [this](int row) {
      if (row < 0) return;
      RunChecksAgain();
      HelpContext = ReviewList->EntryHelpId(row);
    });
    Loaded();
  }

  QString GetScreenName() const override { return QStringLiteral("TAuditScr"); }

  void FormShow(QObject* sender) override {
    Q_UNUSED(sender)
    RegisterNextHook([this](QObject* button) {
      // Yes ignores the selected entry and goes on to the next sub-screen; any other button acts
      // on the selection.
      if (button && button->objectName() == QLatin1String("BtnYes")) {
        MoveToNextSubScreen();
        DoneWithList();
        MoveInterviewTo(CurrentPage * 100 + CurrentSubScreen);
      } else {
        NextClick();
      }
    });
    if (ReviewList->count() > 0) {
      ReviewList->setCurrentRow(0);
      // Set directly as well, since currentRowChanged is not sent when row 0 is already the
      // current one.
      HelpContext = ReviewList->EntryHelpId(0);
    }
  }

 private:
  // The checks of this page are run again, so that the list holds what the return shows now.
  static void RunChecksAgain() {
    // Cleared first, so that on a sub-screen other than 1 or 2 the list is left empty.
    ClearValidationErrors();
    if (CurrentSubScreen == 1)
      RunValidation(false);
    else if (CurrentSubScreen == 2)
      RunAdvisoryChecks();
  }

  static void DoneWithList() {
    if (!ValidationErrors.isEmpty()) ClearValidationErrors();
  }

  void NextClick() {
    const int row = ReviewList->currentRow();
    // The checks are chosen by CurrentSubScreen, so they must run before the position changes
    // below.
    RunChecksAgain();
    if (row < 0) {
      MoveToNextSubScreen();
    } else {
      // An entry may name a screen that cannot correct it: 7602, for example, is led to 7702.
      SetInterviewPosition(CorrectionScreen(ReviewList->EntryScreen(row)));
      RequestFocusForField(ReviewList->EntryField(row));
    }
    DoneWithList();
  }

  TAuditList* ReviewList = nullptr;
};

}  // namespace

QIVO_REGISTER_SCREEN(TAuditScr);
