#pragma once
// Services that the screen controls call but that other parts of the program provide: the
// screen-text variables, the identifier checks and display forms, the review registry, the
// vision-impaired mode, opening a web address and the message beep. The program installs
// them at start-up; until then each seam does the least it can (see the notes below).

#include <QString>
#include <QUrl>
#include <functional>

enum class TIdentifierKind { TFN, ABN, ACN, SFN, DIN, EGN, Medicare };

struct TControlSeams {
  // Expands every variable reference ("<@name>", "<@name:param>") of a text. Not installed:
  // the text is returned unchanged.
  std::function<QString(const QString&)> replaceVariables;
  // The value of one variable (the name with its "@"). Not installed: empty.
  std::function<QString(const QString&)> getVariable;
  // Check-digit test of an identifier (a business number is tested in its non-strict form).
  // Not installed: identifiers are taken as typed and not checked.
  std::function<bool(TIdentifierKind, const QString&)> isValidIdentifier;
  // Display form of an identifier. Not installed: the text is shown as it is.
  std::function<QString(TIdentifierKind, const QString&)> formatIdentifier;
  // Whether the review key of a screen class still needs review. Not installed: false.
  std::function<bool(const QString& screenClassName)> requiresReview;
  // The mode for vision-impaired users. Not installed: off.
  std::function<bool()> visionImpairedMode;
  // Opens a web address that has passed the link rules. Not installed: the desktop's opener.
  std::function<void(const QUrl&)> openUrl;
  // The message beep. Not installed: the desktop's beep.
  std::function<void()> beep;
  // The screen number of the interview position (page x 100 + sub-screen). Not installed: 0.
  std::function<int()> currentScreenNumber;
};

TControlSeams& ControlSeams();

QString ReplaceScreenVariables(const QString& text);
QString GetScreenVariable(const QString& name);
bool IsVisionImpairedMode();
bool ScreenRequiresReview(const QString& screenClassName);
