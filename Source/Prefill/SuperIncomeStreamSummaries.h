#pragma once
// Super income streams (item "PEN"): each downloaded payment summary becomes a worksheet of the
// pensions and annuities screens, marked "(PRE-FILL)" and reviewed under its own key.

#include "PrefillConfiguration.h"

class TNonGovtSuperPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};
