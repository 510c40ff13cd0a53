#pragma once
// The question screens are tested inside the real interview frame, shown offscreen, with the
// scripted message service answering every box (see ../Shell/ShellTestSupport.h): a test
// shows a screen, types and clicks into its real widgets, presses the frame's buttons and checks
// the fields, the messages and the screen that follows. See "Testing a screen" in
// docs/screen-kit.md.

#include "../Shell/ShellTestSupport.h"
#include "TextLbl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

// Puts a program-wide mode (the mode for vision-impaired users, the helpdesk build's) back as it
// was when the scope ends, whatever the test did.
class TRestoreMode {
 public:
  explicit TRestoreMode(bool& mode) : FMode(mode), FWas(mode) {}
  ~TRestoreMode() { FMode = FWas; }
  TRestoreMode(const TRestoreMode&) = delete;
  TRestoreMode& operator=(const TRestoreMode&) = delete;

 private:
  bool& FMode;
  bool FWas;
};

// Clicks the first link of a mark-up label as a user does: the mouse moves along its lines until
// the hand shows, and is pressed there. False when the label shows no link.
inline bool ClickFirstLink(TTextLbl* label) {
  label->Refresh();
  for (int y = 2; y < label->height(); y += 4)
    for (int x = 2; x < label->width(); x += 3) {
      const QPoint p(x, y);
      QMouseEvent move(QEvent::MouseMove, p, label->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(label, &move);
      if (label->cursor().shape() != Qt::PointingHandCursor) continue;
      QMouseEvent press(QEvent::MouseButtonPress, p, label->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(label, &press);
      return true;
    }
  return false;
}

class ScreenTest : public FrameTest {
 protected:
  // Types into an edit as a user does who selects what is there and types over it.
  static void Type(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // Chooses a list's entry by typing its first letters into the list, as the keyboard does.
  static void Choose(QComboBox* list, const QString& typed, const QString& expected) {
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClicks(list, typed);
    ASSERT_EQ(list->currentText(), expected);
  }
  // Clicks a tick box (or any button) of the screen.
  static void Tick(QAbstractButton* box) {
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
  }

  // The interview position as a screen number.
  static int Position() { return CurrentPage * 100 + CurrentSubScreen; }
  static QString LastMessage() { return Messages().Texts().isEmpty() ? QString() : Messages().Texts().last(); }

  // Presses Next on the shown screen, screen `here`. Without a message expected it leaves
  // silently for `next`; otherwise exactly that message is shown, the same screen object stays
  // at `here` and the focus is on the control named `focus` (a table: on one of its cells).
  void ExpectNextChecked(const char* message, const char* focus, int here, int next) {
    TChildForm* screen = frame->CurrentScreen();
    Messages().Clear();
    Click(frame->BtnNext);
    if (!message) {
      EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
      EXPECT_EQ(CurrentScreenNo, next);
      return;
    }
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(message)});
    EXPECT_EQ(frame->CurrentScreen(), screen);
    EXPECT_EQ(CurrentScreenNo, here);
    EXPECT_EQ(Position(), here);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(FocusedControlName(), QString::fromLatin1(focus))
        << QApplication::focusWidget()->metaObject()->className();
  }
  // The name of the control that holds the focus; the in-place editor of a table cell answers
  // with its table's name.
  static QString FocusedControlName() {
    QWidget* w = QApplication::focusWidget();
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))) w = w->parentWidget();
    return w ? w->objectName() : QString();
  }
};

// A screen test that ends, as every test starts, on the program's own reset of a return: state a
// screen keeps beside the field store for one return (the capital-gains asset handed over between
// screens, capital-gains mode), which the screens register with the session reset, is gone before
// any test that runs after it.
class ScreenTestWithSessionReset : public ScreenTest {
 protected:
  void TearDown() override {
    ScreenTest::TearDown();
    ResetFieldStoreForTest();
  }
};
