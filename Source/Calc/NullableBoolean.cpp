/*
 * Reads and writes a yes/no answer kept in two boxes: both checked counts as neither yes nor no,
 * and each setter writes both boxes so they stay consistent.
 */
#include "NullableBoolean.h"

#include "FieldStore.h"

bool TNullableBoolean::IsYes() const { return FieldChecked(FYesField) && !FieldChecked(FNoField); }
bool TNullableBoolean::IsNo() const { return FieldChecked(FNoField) && !FieldChecked(FYesField); }

void TNullableBoolean::SetYes() const {
  SetFieldChecked(FYesField);
  SetFieldUnchecked(FNoField);
}

void TNullableBoolean::SetNo() const {
  SetFieldChecked(FNoField);
  SetFieldUnchecked(FYesField);
}

void TNullableBoolean::Clear() const {
  SetFieldUnchecked(FNoField);
  SetFieldUnchecked(FYesField);
}
