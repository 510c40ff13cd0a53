#pragma once
// The family benefit: registered by name, though no item of the shipped configuration names it.

#include "PrefillConfiguration.h"

class TFTBPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override {}
  int GetDownloadStatus(const prefill::PrefillProxyResponse*) override { return psNoData; }
  void CompareWithReturn(QString& summary) override { summary.clear(); }
};
