#pragma once
#include "MessageService.h"

class QWidget;

// Shows messages as modal message boxes over the active window.
class TQtMessageService : public IMessageService {
 public:
  TModalResult Show(const TMessageRequest& request) override;
};
