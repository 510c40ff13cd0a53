#pragma once
// The benchmarks' messages: every message answered at once with its default button, as a user
// who accepts each would, so that nothing waits on a window.

#include "MessageService.h"

#include <QStringList>

class TSilentMessages : public IMessageService {
 public:
  TModalResult Show(const TMessageRequest& r) override {
    return r.defaultButton == mbYes ? mrYes : r.defaultButton == mbNo ? mrNo : mrOk;
  }
};

// The same answers, with the texts kept: a benchmark whose action was refused measured nothing, and
// says so by what was shown.
class TRecordedMessages : public TSilentMessages {
 public:
  TModalResult Show(const TMessageRequest& r) override {
    texts << r.text;
    return TSilentMessages::Show(r);
  }
  QStringList texts;
};
