#pragma once
// The lodgment text: the return as the lodgment service reads it, a list of lines such as
// "^AAD123456789", built from the field store by walking the lodgment tag table from top to
// bottom and kept in field 2348.

#include <QStringList>

constexpr int ELS_TEXT_FIELD = 2348;

// The form types the builder knows: the program lodges SI only; EI is kept in the table.
enum TELSFormType { eftEI = 0, eftSI = 1 };

// Builds the lodgment text of the current return and stores it in field 2348, replacing the
// list held there. Callers that need current totals recalculate first. The worksheet window
// and the data-modified flag are as they were afterwards.
void PrepareELSText();

// The lines of the lodgment text for a form type, without storing them.
QStringList BuildELSText(TELSFormType formType = eftSI);
