#pragma once
// Managed funds (item "MFD"): the distributions are only stored, for the managed funds screens
// to show and import; the section raises the flags that make the user preview them.

#include "PrefillConfiguration.h"

class TManagedFundsPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override { summary.clear(); }
};
