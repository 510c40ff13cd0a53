#include "ControlSeams.h"

TControlSeams& ControlSeams() {
  static TControlSeams seams;
  return seams;
}
