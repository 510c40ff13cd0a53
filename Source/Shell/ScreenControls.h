#pragma once
// Saving and loading the controls of a question screen. A control is bound to a field by its
// Tag (the dynamic property "Tag", set with BindField): the interview frame fills the bound
// controls from the field store when a screen is shown and writes them back when it is left.

#include <QList>

class QObject;
class QCheckBox;
class QWidget;

// Binds a control to a field (sets its Tag) and returns the control.
template <class T>
T* BindField(T* control, int field);
void SetFieldTag(QObject* control, int field);
// The control's Tag; 0 when it has none.
int FieldTag(const QObject* control);
// A control that only shows a value the screen worked out (an amount of the return beside a
// worksheet's entries): whatever it shows is no answer, so a worksheet with nothing else in it
// counts as blank.
void MarkDisplayOnly(QObject* control);
bool IsDisplayOnly(const QObject* control);
// A bound table that its screen fills whole as it is shown: the frame writes it into its field as
// any table, but does not fill it from the field first.
void MarkFilledWhenShown(QObject* control);

// Writes every bound control into its field (the first matching class decides: amount edit,
// combo box, check box, radio button, table, memo).
void SaveControlsToFields(const QList<QObject*>& controls);
// Sets every bound control from its field (amount edit, check box, radio button, combo box,
// table, label, memo).
void LoadControlsFromFields(const QList<QObject*>& controls);

template <class T>
T* BindField(T* control, int field) {
  SetFieldTag(control, field);
  return control;
}
