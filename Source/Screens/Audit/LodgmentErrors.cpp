// Screen 8201: the errors that stop the return from being lodged, one a line. Each entry leads
// to the screen where it is corrected and opens its own help page; the list is built again
// whenever the lodgment pages are shown.

#include "Accessibility.h"
#include "AuditList.h"
#include "CheckEntryFocus.h"
#include "CheckEntryRoutes.h"
#include "ChildForm.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ScreenNavigationConfig.h"
#include "ScreenTable.h"
#include "TextLbl.h"
#include "ValidationErrors.h"

namespace {

// Lists the errors that block lodging and leads from a chosen one to the screen that corrects it.
// The rows are loaded from the shared ValidationErrors at each FormShow, so those must be filled
// before the screen is shown. Choose serves both the Next hook and the list's own double-click,
// Space and Enter; it sets the new position, asks for the focus on the entry's field and then
// empties ValidationErrors.
class TValidScr : public TChildForm {
 public:
  explicit TValidScr(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TValidScr"));
    resize(600, 440);
    setWindowTitle(QStringLiteral("Errors"));
    ShowNextButton = ShowPrevButton = true;

    TextLbl = new TTextLbl(this);
    TextLbl->setObjectName(QStringLiteral("TextLbl1"));
    TextLbl->setGeometry(8, 8, 584, 60);
    TextLbl->SetCalculateHeight(true);
    TextLbl->SetText(VisionImpairedMode ? VisionImpairedText() : Text());
    TextLbl->Refresh();

    ErrorList = new TAuditList(this);
    ErrorList->setObjectName(QStringLiteral("ErrorList"));
    NameAfter(ErrorList, windowTitle());
    TellCurrentEntryOnEntry(ErrorList);  // Tab into the list reads the problem selected
    // The list takes the room the text leaves, down to 432 on a screen 440 high: a text 150 high
    // puts the top at 166 and makes the list 266 high.
    const int top = TextLbl->y() + TextLbl->height() + 8;
    ErrorList->setGeometry(8, top, 584, 432 - top);
    // Choose sets the position without showing it, so a choice made in the list itself also needs
    // ShowPosition; the Next hook calls Choose alone.
    ErrorList->OnChoose = [this] {
      Choose();
      ShowPosition();
    };
    QObject::connect(ErrorList, &QListWidget::currentRowChanged, this, [this](int row) {
      // The row is -1 when no entry is current; the help page then stays as it was.
      if (row >= 0) HelpContext = ErrorList->EntryHelpId(row);
    });
    Loaded();
  }

  QString GetScreenName() const override { return QStringLiteral("TValidScr"); }

  void FormShow(QObject* sender) override {
    Q_UNUSED(sender)
    RegisterNextHook([this](QObject*) { Choose(); });
    ErrorList->LoadValidationErrors();
    if (ErrorList->count() > 0) {
      ErrorList->setCurrentRow(0);
      // Needed besides the signal, which does not come if row 0 was already current.
      HelpContext = ErrorList->EntryHelpId(0);
    }
  }

 private:
  // The selected entry's screen, or the review list when none is selected; the list is done
  // with once the user moves on.
  void Choose() {
    // An empty list has no current row and gives -1, so Next then moves on to the following
    // sub-screen.
    const int row = ErrorList->currentRow();
    if (row < 0) {
      MoveToNextSubScreen();
    } else {
      // The entry's screen passes through CorrectionScreen because some depend on the return: 7701
      // becomes 225 while the return names no spouse.
      SetInterviewPosition(CorrectionScreen(ErrorList->EntryScreen(row)));
      RequestFocusForField(ErrorList->EntryField(row));
    }
    // Done last, though the rows would survive it, as each one carries its own copy of the screen
    // and field numbers.
    if (!ValidationErrors.isEmpty()) ClearValidationErrors();
  }

  // Joins page and sub-screen into one number, so page 17 and sub-screen 1 give 1701.
  static void ShowPosition() { MoveInterviewTo(CurrentPage * 100 + CurrentSubScreen); }

  static QStringList Text() {
    return {QStringLiteral("<T1><@QivoCapitalized> has found the following errors listed below.<T0>"),
            QStringLiteral("<y5>To find out more about an error or how to correct it, select it and click "
                           "<T1>More<T0>."),
            QStringLiteral("<y5>To correct an error, double-click it, or select it and click <T1>Next<T0>: the "
                           "interview goes to the screen where it is corrected. When you have corrected it, click "
                           "<T1>Back<T0> to return to this list, or choose <T1>Lodgment<T0> > <T1>Start lodgment "
                           "process<T0> from the menu."),
            QStringLiteral("<y5>You cannot lodge electronically until you have corrected all errors.")};
  }

  // The instruction about Next runs on over several entries of this list, so they must be changed
  // together and kept in order.
  static QStringList VisionImpairedText() {
    return {QStringLiteral("<T1>qivo has found the following errors:<.>"),
            QStringLiteral("<y5>If you want to know more about the error or how to correct it, highlight it and click "
                           "on the <T1>More<.> button."),
            QStringLiteral("<y5>To correct an error, either double-click on the error <T1>or<.> highlight the error "
                           "and then click on the <T1>Next<.>"),
            QStringLiteral("button. qivo will go to the first screen of the relevant item in the interview. You may "
                           "need to adjust"),
            QStringLiteral("the information entered to correct the error. After you have fixed the error use the Back "
                           "button to return"),
            QStringLiteral("to this screen."),
            QStringLiteral("<y5>Continue until you have fixed all of the errors."),
            QStringLiteral("You cannot lodge electronically until you have fixed all errors.")};
  }

  TTextLbl* TextLbl = nullptr;
  TAuditList* ErrorList = nullptr;
};

}  // namespace

QIVO_REGISTER_SCREEN(TValidScr);
