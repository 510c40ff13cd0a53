#pragma once

#include "MarkupText.h"  // EscapeMarkupText
// Screen-text variables: every text the user reads may name facts of the income year by
// reference, "<@TaxYear>" or "<@name:param>", instead of writing them out. This unit keeps
// the table of variables, fills it at start-up and expands references in a text.

#include <QString>
#include <QStringList>

class TVariableManager {
 public:
  TVariableManager() = delete;
  // The process-wide list of "name=value" lines (names begin with "@").
  static QStringList& GetVariableList();
  // Sets the value of name, adding it when new; an empty value removes the variable.
  // The value may hold label mark-up: a value that comes from the user, a file or a server is
  // escaped first (EscapeMarkupText).
  static void SetVariable(const QString& name, const QString& value);
  // The value of name (case ignored); empty for a name that is not registered.
  static QString GetVariable(const QString& name);
  // param := the text after the first ":" of nameWithParam, paramValue := the value of the
  // variable named param; both empty when there is no ":".
  static void GetParamValue(const QString& nameWithParam, QString& param, QString& paramValue);
  // text with every variable reference expanded, in one pass from left to right: values
  // put in are not expanded again, and a "<@" without a closing ">" is left as it stands.
  static void ReplaceVariables(const QString& text, QString& result);
  static QString ReplaceVariables(const QString& text);
};

void RegisterScreenTextVariable(const QString& name, const QString& value);

// "65 years", "64 years and 6 months".
QString FormatYearsAndMonths(double years);

// The help desk's telephone number as shown to the user.
QString HelpDeskPhoneText();

// Applies the fixed format settings and registers the income year's variables.
void InitScreenTextVariables();

// The helpdesk display of the system parameters behind the variables of a screen. The label
// control does the marking of its own lines with MarkLine and RemoveMarks.
class TVariableDisplay {
 public:
  TVariableDisplay() = delete;
  // The revenue office's parameter id of a variable, read afresh from SYSTEM_PARAMS; empty
  // when the variable is not listed.
  static QString GetSystemParamId(const QString& name);
  // line with every variable reference wrapped between "<C10>" and "<C0>"; for each one
  // "{id} name=value|" is appended to summary.
  static QString MarkLine(const QString& line, QString& summary);
  // Removes the marks that MarkLine put around variable references.
  static QString RemoveMarks(const QString& line);

  // Process-wide: the helpdesk's show-parameters toggle (off at start) and the flag that asks
  // the current screen's labels to refresh their marks once.
  static bool ShowParameters;
  static bool RefreshMarksPending;
};
