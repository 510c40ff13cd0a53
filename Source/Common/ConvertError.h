#pragma once
// A text that does not convert to the number or date a routine expects.
#include <stdexcept>

class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
