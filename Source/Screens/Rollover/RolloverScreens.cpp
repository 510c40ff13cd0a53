/*
 * Gives the roll-over screens their shared year tags, caption expansion, jumps and button row; a
 * button is placed once, when added, from where the texts then stand.
 */
#include "RolloverScreens.h"

#include "FieldStore.h"
#include "JumpSetters.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "WordRoom.h"

#include <QPushButton>
#include <algorithm>

TRolloverScreen::TRolloverScreen(const TKitDeclaration& declaration, QWidget* owner)
    : TWelcomeScreen(declaration, owner) {
  ShowCloseButton = false;
}

QString TRolloverScreen::ScreenTag(int id) const {
  if (id == 99999) return QStringLiteral("2010");
  if (id == 99998) return QStringLiteral("2009");
  return {};
}

QPushButton* TRolloverScreen::AddButton(const QString& text, const char* objectName) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QLatin1String(objectName));
  int top = 200;
  // Searches back from the last text for one that has a label; with none, top stays 200.
  for (int i = static_cast<int>(Spec().texts.size()) - 1; i >= 0; --i)
    if (const TTextLbl* last = TextLabel(i)) {
      top = last->geometry().bottom() + 16;
      break;
    }
  // 130 wide, 140 apart, or as wide as the words need.
  button->setGeometry(FButtonLeft, top, 130, 28);
  GrowToWords(button);
  // Moves on only after GrowToWords, since the final width counts: from 8, a button 130 wide puts
  // the next at 148, one 170 wide at 188.
  FButtonLeft += std::max(140, button->width() + 10);
  return button;
}

void TRolloverScreen::MoveTo(int screenNumber) {
  SetPositionToScreen(screenNumber);
  PostShowCurrentScreen();
}

void TRolloverScreen::ExpandCaption() { setWindowTitle(TVariableManager::ReplaceVariables(windowTitle())); }

QString RolloverTFNText() { return GetFieldStr(1); }
