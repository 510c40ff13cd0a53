#pragma once
// The helpdesk's display of the system parameters behind the variables of the shown screen.
// The frame watches the painting of every screen it creates: the first paint of a new screen,
// and the first after Helpdesk > Show system parameters is toggled, marks (or unmarks) the
// variable references in the screen's labels in colour. A marked label's hint lists
// "{parameter id} name=value|" for each of its variables, and a double-click on the label shows
// them in the variable viewer.

class QWidget;
class TTextLbl;

// Runs RefreshVariableMarks on each paint of the screen.
void WatchVariableMarks(QWidget* screen);
// While a refresh is pending: in helpdesk mode every label of the screen is marked or unmarked
// by the show-parameters toggle (a label whose marks change lays itself out and repaints); in
// every mode the other labels that wrap re-wrap, and repaint when their lines change. Then the
// pending refresh is done.
void RefreshVariableMarks(QWidget* screen);
void MarkLabel(TTextLbl* label);
void UnmarkLabel(TTextLbl* label);
