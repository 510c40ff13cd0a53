#pragma once
// Interest the revenue office paid (item "TORI"): rows of the gross interest table.

#include "PrefillConfiguration.h"

class TZRVImposedPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};
