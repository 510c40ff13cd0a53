#pragma once
// The question screens are tested inside the real interview frame, shown offscreen, with the
// scripted message service answering every box (see ../Shell/ShellTestSupport.h).

#include "../Shell/ShellTestSupport.h"

class ScreenTest : public FrameTest {
 protected:
  // The interview position as a screen number.
  static int Position() { return CurrentPage * 100 + CurrentSubScreen; }
  static QString LastMessage() { return Messages().Texts().isEmpty() ? QString() : Messages().Texts().last(); }

  // Presses Next on the shown screen, screen `here`. Without a message expected it leaves
  // silently for `next`; otherwise exactly that message is shown, the same screen object stays
  // at `here` and the focus is on the control named `focus`.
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
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(focus));
  }
};
