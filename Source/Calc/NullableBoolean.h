#pragma once
// A yes/no answer held in two check-box fields of the field store: the No box and the Yes box.

class TNullableBoolean {
 public:
  TNullableBoolean(int noField, int yesField) : FNoField(noField), FYesField(yesField) {}
  // The Yes box is checked and the No box is not.
  bool IsYes() const;
  bool IsNo() const;
  void SetYes() const;
  void SetNo() const;
  // Neither answer.
  void Clear() const;
  int NoField() const { return FNoField; }
  int YesField() const { return FYesField; }

 private:
  int FNoField;
  int FYesField;
};
