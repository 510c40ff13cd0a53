#pragma once
// The question screens are tested inside the real interview frame, shown offscreen, with the
// scripted message service answering every box (see ../Shell/ShellTestSupport.h).

#include "../Shell/ShellTestSupport.h"
