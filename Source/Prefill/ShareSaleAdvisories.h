#pragma once
// Shares CGT advisories (item "DIVIDENDSAD"): shares the office knows were sold.

#include "PrefillConfiguration.h"

class TDividendsCGTAdvisoriesPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override {}
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override { summary.clear(); }
};
