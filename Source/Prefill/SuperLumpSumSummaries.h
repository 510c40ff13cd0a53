#pragma once
// Super lump sums (item "SLS"): each downloaded payment summary becomes an item of the super
// lump sum worksheets, named "(PRE-FILL) " + payer and reviewed under its own key.

#include "PrefillConfiguration.h"

class TNonGovtSuperLumpSumPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};
