/*
 * Converts between screen numbers and the page and sub-screen pair kept in the shared CurrentPage
 * and CurrentSubScreen. The setters write that pair without any range check. The remaining
 * functions test a screen number against fixed lists or look for return files on disk.
 */
#include "JumpSetters.h"

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "SaveOpen.h"

#include <QDir>
#include <algorithm>
#include <array>

// Reversible only while subScreen is 0 to 99: page 31 with sub-screen 21 gives 3121, which splits
// back into 31 and 21.
int ScreenNumber(int page, int subScreen) { return page * 100 + subScreen; }
int CurrentScreenNumber() { return ScreenNumber(CurrentPage, CurrentSubScreen); }

void SetPositionToScreen(int screenNumber) { SetPosition(screenNumber / 100, screenNumber % 100); }

void SetPosition(int page, int subScreen) {
  CurrentPage = page;
  CurrentSubScreen = subScreen;
}
void SetSubScreen(int subScreen) { CurrentSubScreen = subScreen; }
void MoveSubScreenBy(int steps) { CurrentSubScreen += steps; }
void MoveToNextSubScreen() { ++CurrentSubScreen; }
void MoveToNextPage() {
  ++CurrentPage;
  CurrentSubScreen = 1;
}

#define QIVO_DEFINE_JUMP_SETTER(n) \
  void SetScreen##n() { SetPositionToScreen(n); }
QIVO_JUMP_SETTER_SCREENS(QIVO_DEFINE_JUMP_SETTER)
#undef QIVO_DEFINE_JUMP_SETTER

namespace {
constexpr int ReturnScreenField = 2735;

void SetScreenOrReturn(int screenNumber) {
  if (FieldEmpty(ReturnScreenField)) {
    SetPositionToScreen(screenNumber);
    return;
  }
  // Read before the clearing below, which makes the return happen once: a stored 6557 gives page
  // 65, sub-screen 57, and the next call uses its own screen.
  const int64_t stored = GetFieldRounded(ReturnScreenField);
  SetPosition(static_cast<int>(stored / 100), static_cast<int>(stored % 100));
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
  // The mask keeps the low seven bits, so 130 is stored as 2.
  SetFieldInt(2116, reason & 0x7F);
  SetPositionToScreen(6557);
}

bool ScreenAllowsNavigation(int screenNumber) {
  static constexpr std::array<int, 9> refusing{317, 319, 322, 8211, 8213, 2130, 2131, 2140, 4102};
  return std::find(refusing.begin(), refusing.end(), screenNumber) == refusing.end();
}

// These three are also in the refusing list above, so they refuse file commands too.
bool ScreenBlocksExit(int screenNumber) { return screenNumber == 2130 || screenNumber == 2131 || screenNumber == 2140; }

bool NoTaxFilesInDocuments() {
  QString folder;
  try {
    folder = GetMyDocumentsFolder();
  } catch (const std::exception&) {
    // Leaves before setCurrent, so the current directory is unchanged.
    return true;
  }
  QDir::setCurrent(folder);
  const QDir dir(folder);
  // Hidden files count as well.
  return dir.entryList({QStringLiteral("*.TAX")}, QDir::Files | QDir::Hidden).isEmpty();
}
