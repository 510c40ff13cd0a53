#pragma once
// The worksheet window kept across a routine that passes worksheets through it.

#include "FieldStore.h"

#include <vector>

// The worksheet window, the selected worksheet and the modified flag as they were when it was
// made, put back when it goes: a routine that passes worksheets through the window (a
// recalculation, a print run, the lodgment text) leaves the worksheet being edited as it was.
class TWorksheetWindowKeeper {
 public:
  TWorksheetWindowKeeper();
  ~TWorksheetWindowKeeper();
  TWorksheetWindowKeeper(const TWorksheetWindowKeeper&) = delete;
  TWorksheetWindowKeeper& operator=(const TWorksheetWindowKeeper&) = delete;

 private:
  std::vector<TFieldCell> FCells;
  int FKind, FNumber;
  bool FModified;
};
