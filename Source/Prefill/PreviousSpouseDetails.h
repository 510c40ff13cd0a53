#pragma once
// Personal details (item "PERSONAL"): last year's spouse details.

#include "PrefillConfiguration.h"

class TPersonalDetailsPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override {}
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override { summary.clear(); }
};
