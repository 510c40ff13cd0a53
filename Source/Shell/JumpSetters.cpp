#include "JumpSetters.h"

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "SaveOpen.h"

#include <QDir>
#include <algorithm>
#include <array>

int ScreenNumber(int page, int subScreen) { return page * 100 + subScreen; }
int CurrentScreenNumber() { return ScreenNumber(CurrentPage, CurrentSubScreen); }

void SetPositionToScreen(int screenNumber) {
  CurrentPage = screenNumber / 100;
  CurrentSubScreen = screenNumber % 100;
}

#define QIVO_JUMP_SETTER(n) \
  void SetScreen##n() { SetPositionToScreen(n); }
QIVO_JUMP_SETTER(203)
QIVO_JUMP_SETTER(301)
QIVO_JUMP_SETTER(501)
QIVO_JUMP_SETTER(901)
QIVO_JUMP_SETTER(1301)
QIVO_JUMP_SETTER(1502)
QIVO_JUMP_SETTER(1901)
QIVO_JUMP_SETTER(2302)
QIVO_JUMP_SETTER(2306)
QIVO_JUMP_SETTER(2307)
QIVO_JUMP_SETTER(2308)
QIVO_JUMP_SETTER(2309)
QIVO_JUMP_SETTER(2310)
QIVO_JUMP_SETTER(2311)
QIVO_JUMP_SETTER(3101)
QIVO_JUMP_SETTER(3111)
QIVO_JUMP_SETTER(3201)
QIVO_JUMP_SETTER(3205)
QIVO_JUMP_SETTER(4301)
QIVO_JUMP_SETTER(4401)
QIVO_JUMP_SETTER(5302)
QIVO_JUMP_SETTER(5706)
QIVO_JUMP_SETTER(6551)
QIVO_JUMP_SETTER(6553)
QIVO_JUMP_SETTER(6554)
QIVO_JUMP_SETTER(6555)
QIVO_JUMP_SETTER(6556)
QIVO_JUMP_SETTER(6559)
QIVO_JUMP_SETTER(6560)
QIVO_JUMP_SETTER(6561)
QIVO_JUMP_SETTER(6562)
QIVO_JUMP_SETTER(6601)
QIVO_JUMP_SETTER(7001)
QIVO_JUMP_SETTER(7201)
QIVO_JUMP_SETTER(7304)
QIVO_JUMP_SETTER(7504)
QIVO_JUMP_SETTER(7511)
QIVO_JUMP_SETTER(7805)
QIVO_JUMP_SETTER(7807)
QIVO_JUMP_SETTER(7808)
QIVO_JUMP_SETTER(7812)
QIVO_JUMP_SETTER(7813)
QIVO_JUMP_SETTER(7815)
QIVO_JUMP_SETTER(7816)
QIVO_JUMP_SETTER(7818)
QIVO_JUMP_SETTER(7820)
QIVO_JUMP_SETTER(7908)
QIVO_JUMP_SETTER(8001)
#undef QIVO_JUMP_SETTER

namespace {
constexpr int ReturnScreenField = 2735;

void SetScreenOrReturn(int screenNumber) {
  if (FieldEmpty(ReturnScreenField)) {
    SetPositionToScreen(screenNumber);
    return;
  }
  const int64_t stored = GetFieldRounded(ReturnScreenField);
  CurrentPage = static_cast<int>(stored / 100);
  CurrentSubScreen = static_cast<int>(stored % 100);
  ClearField(ReturnScreenField);
}
}  // namespace

void SetScreenOrReturn3121() { SetScreenOrReturn(3121); }
void SetScreenOrReturn3131() { SetScreenOrReturn(3131); }
void SetScreenOrReturn3141() { SetScreenOrReturn(3141); }
void SetScreenOrReturn3151() { SetScreenOrReturn(3151); }
void SetScreenOrReturn3161() { SetScreenOrReturn(3161); }
void SetScreenOrReturn3171() { SetScreenOrReturn(3171); }
void SetScreenOrReturn3199() { SetScreenOrReturn(3199); }

void SetScreen6557Reason(uint8_t reason) {
  SetFieldInt(2116, reason & 0x7F);
  SetPositionToScreen(6557);
}

bool ScreenAllowsNavigation(int screenNumber) {
  static constexpr std::array<int, 9> refusing{317, 319, 322, 8211, 8213, 2130, 2131, 2140, 4102};
  return std::find(refusing.begin(), refusing.end(), screenNumber) == refusing.end();
}

bool ScreenBlocksExit(int screenNumber) { return screenNumber == 2130 || screenNumber == 2131 || screenNumber == 2140; }

bool NoTaxFilesInDocuments() {
  QString folder;
  try {
    folder = GetMyDocumentsFolder();
  } catch (const std::exception&) {
    return true;
  }
  QDir::setCurrent(folder);
  const QDir dir(folder);
  return dir.entryList({QStringLiteral("*.TAX")}, QDir::Files | QDir::Hidden).isEmpty();
}
