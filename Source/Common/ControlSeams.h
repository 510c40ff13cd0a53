#pragma once
// Services that the screen controls call but that the desktop provides: opening a web address
// and the message beep. The program may install its own at start-up; until then each seam
// uses the desktop's (see the notes below).

#include <QUrl>
#include <functional>

struct TControlSeams {
  // Opens a web address that has passed the link rules. Not installed: the desktop's opener.
  std::function<void(const QUrl&)> openUrl;
  // The message beep. Not installed: the desktop's beep.
  std::function<void()> beep;
};

TControlSeams& ControlSeams();
