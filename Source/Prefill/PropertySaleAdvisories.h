#pragma once
// Property CGT advisories (item "RENTALAD"): rental properties the office knows were sold.

#include "PrefillConfiguration.h"

class TRentalCGTAdvisoriesPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override {}
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override { summary.clear(); }
};
