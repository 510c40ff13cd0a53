#include "NullableBoolean.h"

#include "FieldStore.h"

bool TNullableBoolean::IsYes() const { return FieldChecked(yesField_) && !FieldChecked(noField_); }
bool TNullableBoolean::IsNo() const { return FieldChecked(noField_) && !FieldChecked(yesField_); }

void TNullableBoolean::SetYes() const {
  SetFieldChecked(yesField_);
  SetFieldUnchecked(noField_);
}

void TNullableBoolean::SetNo() const {
  SetFieldChecked(noField_);
  SetFieldUnchecked(yesField_);
}

void TNullableBoolean::Clear() const {
  SetFieldUnchecked(noField_);
  SetFieldUnchecked(yesField_);
}
