#pragma once
// Interest the revenue office imposed or paid, reported as information only.

#include "PrefillConfiguration.h"

class TZRVImposedInfo : public TPrefillSection, public IPrefillStatus {
 public:
  int GetDownloadStatus() override;
};
