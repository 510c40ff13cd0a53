#pragma once
// Prior year deductions (item "DED"): last year's work-related clothing, other work-related and
// gifts deductions, kept for the deduction screens to offer when this year's return has none.

#include "PrefillConfiguration.h"

class TDeductionsPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};
