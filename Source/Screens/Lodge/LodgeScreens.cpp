/*
 * Holds what the lodging screens share: the base of the questionnaire, the relative move behind
 * its answers, the slot for the advice printer, and the printing, feedback and layout helpers. A
 * screen makes its buttons in its constructor and stacks them after its label texts are set,
 * because stacking reads the heights the labels have at that moment.
 */
#include "LodgeScreens.h"

#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ProgramHooks.h"
#include "ProgramIdentity.h"
#include "TextLbl.h"

#include <QApplication>
#include <QPushButton>

TLodgeScreen::TLodgeScreen(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
  ShowCloseButton = true;
  ShowPrevButton = true;
}

TScreenMove StepSubScreens(int step) {
  return [step](TKitScreen&) { MoveSubScreenBy(step); };
}

// The static is built at the first call, so code that runs at program start can install a printer
// whatever the order of the files.
TNonLodgmentAdvicePrinter& NonLodgmentAdvicePrinter() {
  static TNonLodgmentAdvicePrinter printer;
  return printer;
}
const TProgramHookRegistration kAdvicePrinterSeam("NonLodgmentAdvicePrinter",
                                                  [] { return bool(NonLodgmentAdvicePrinter()); });

void PrintHoldingButton(QPushButton* button, const std::function<void()>& print) {
  button->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor does the restoring, so it also happens when print throws.
  struct TRestore {
    QPushButton* button;
    ~TRestore() {
      QApplication::restoreOverrideCursor();
      button->setEnabled(true);
    }
  } restore{button};
  print();
}

QString FeedbackAddress() {
  return VisionImpairedMode ? QStringLiteral("https://www.zrv.gov.kv/feedback/qivo_feedback_vi.asp")
                            : QStringLiteral("https://www.zrv.gov.kv/feedback/qivo_feedback.asp");
}

QPushButton* AddFeedbackButton(QWidget* screen) {
  auto* button = new QPushButton(QStringLiteral("Feedback"), screen);
  button->setObjectName(QStringLiteral("btnFeedback"));
  button->resize(100, 28);
  QObject::connect(button, &QPushButton::clicked, screen, [] { OpenWebLink(FeedbackAddress()); });
  return button;
}

void StackLabelsAndButtons(TKitScreen& screen, const QList<QPushButton*>& buttons) {
  constexpr int kMargin = 8;
  int y = kMargin;
  for (int i = 0; TTextLbl* label = screen.TextLabel(i); ++i) {
    // A hidden label takes no room, so visibility must be settled before this call.
    if (label->isHidden()) continue;
    label->move(label->x(), y);
    y += label->height() + kMargin;
  }
  int x = kMargin;
  for (QPushButton* button : buttons) {
    button->move(x, y);
    x += button->width() + kMargin;
  }
}
