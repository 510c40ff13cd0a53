#pragma once
// The need-to-lodge questionnaire (screens 205 to 217): a chain of Yes/No screens, each with one
// group of reasons for lodging a return. Yes to any group goes on to screen 218 and the rest of
// the return; No to every group leads to the non-lodgment branch (216 and 217).

#include "ScreenKit.h"

#include <functional>

// The caption of the questionnaire's screens.
inline constexpr const char* NeedToLodgeCaption = "Do you need to lodge a tax return?";

// Every screen of the questionnaire offers Back and Close.
class TLodgeScreen : public TKitScreen {
 public:
  TLodgeScreen(const TKitDeclaration& declaration, QWidget* owner);
};

// Moves the interview on by a fixed number of sub-screens.
TScreenMove StepSubScreens(int step);

// The printing of the non-lodgment advice, installed by the printed forms when they are part of
// the program. While none is installed, screen 217 hides its print button.
using TNonLodgmentAdvicePrinter = std::function<void()>;
TNonLodgmentAdvicePrinter& NonLodgmentAdvicePrinter();

class QPushButton;
// Runs a print with its button disabled and the hourglass shown, both restored on every path.
void PrintHoldingButton(QPushButton* button, const std::function<void()>& print);

// The revenue office's feedback page on qivo (its page for vision-impaired users in that mode).
QString FeedbackAddress();
// The "Feedback" button of the screens after a lodgment: it opens the feedback page in the
// browser, and the screen stays.
QPushButton* AddFeedbackButton(QWidget* screen);
// Puts the screen's labels one below the other (their heights follow their texts), then the
// buttons in one row below them.
void StackLabelsAndButtons(TKitScreen& screen, const QList<QPushButton*>& buttons);
