#include "FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

TFontConfigLoad::TFontConfigLoad() {
  if (std::getenv("QIVO_FONTS_ON_MAIN")) return;
  FThread = std::thread([] { FcInit(); });
}

TFontConfigLoad::~TFontConfigLoad() { Wait(); }

void TFontConfigLoad::Wait() {
  if (FThread.joinable()) FThread.join();
}
