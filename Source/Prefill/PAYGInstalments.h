#pragma once
// PAYG income tax instalments (item "PAYG"): only stored, and reported as information.

#include "PrefillConfiguration.h"

class TPAYGPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override {}
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override { summary.clear(); }
};

class TPAYGSummaries : public TPrefillSection, public IPrefillStatus {
 public:
  int GetDownloadStatus() override;
};
