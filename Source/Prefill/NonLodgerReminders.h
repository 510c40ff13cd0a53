#pragma once
// Non-lodger alerts (item "NLA"): years for which no return was lodged.

#include "PrefillConfiguration.h"

class TNonLodgerAlertsPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override { summary.clear(); }
};
