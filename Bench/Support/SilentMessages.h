#pragma once
// The benchmarks' messages: every message answered at once with its default button, as a user
// who accepts each would, so that nothing waits on a window.

#include "MessageService.h"

class TSilentMessages : public IMessageService {
 public:
  TModalResult Show(const TMessageRequest& r) override {
    return r.defaultButton == mbYes ? mrYes : r.defaultButton == mbNo ? mrNo : mrOk;
  }
};
