#pragma once
// An attention box that explains the control holding the focus: each control has its section of
// the box; while another control of the screen has the focus the box is hidden, shows a default
// section or stays as it is.

#include <QList>
#include <QPair>

class QWidget;
class TTextLbl;

// `sections` pairs a control with its section; `otherwise` is the section shown while another
// control of the screen has the focus: 0 hides the box, -1 leaves it as it is.
void ShowSectionOnFocus(QWidget* screen, TTextLbl* box, const QList<QPair<QWidget*, int>>& sections, int otherwise = 0);
