#include "ControlSeams.h"

TControlSeams& ControlSeams() {
  static TControlSeams seams;
  return seams;
}

QString ReplaceScreenVariables(const QString& text) {
  const auto& f = ControlSeams().replaceVariables;
  return f ? f(text) : text;
}

QString GetScreenVariable(const QString& name) {
  const auto& f = ControlSeams().getVariable;
  return f ? f(name) : QString();
}

bool IsVisionImpairedMode() {
  const auto& f = ControlSeams().visionImpairedMode;
  return f && f();
}

bool ScreenRequiresReview(const QString& screenClassName) {
  const auto& f = ControlSeams().requiresReview;
  return f && f(screenClassName);
}
