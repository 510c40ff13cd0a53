#pragma once
// Private health insurance tax offset (item "PHI"): the rebate statements of each policy,
// written into the policy table of the offset.

#include "PrefillConfiguration.h"

class TPrivHealthInsPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};
