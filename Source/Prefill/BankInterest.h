#pragma once
// Bank interest (item "BI"): one row per reported account in the gross interest table, with the
// counts of single and joint accounts.

#include "PrefillConfiguration.h"

class TBankInterestPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};
