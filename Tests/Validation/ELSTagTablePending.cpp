// While the lodgment tag table unit is not yet part of the tree, the program's tag table reads
// as empty in these tests: the rule tests use their own small table, and the check that every
// rule tag resolves through the program's table is skipped. The file compiles to nothing once
// the unit is there.
#if !__has_include("Common/ELSTags.cpp")
#include "ELSTags.h"

const TExpRecordList& ELSTagTable() {
  static const TExpRecordList none;
  return none;
}
#endif
