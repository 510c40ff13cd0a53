#pragma once
// Employment termination payments (item "EMP"): each downloaded payment summary becomes a
// termination payment worksheet, marked "(PRE-FILL)" and reviewed under its own key.

#include "PrefillConfiguration.h"

class TEmpTerminationPaymentPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};
