#pragma once
// HELP and SFSS (item "HELP"): the downloaded account balances are kept, and written into the
// debt fields once the user has accepted them.

#include "PrefillConfiguration.h"

class THELPSFSSPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
  // Writes the stored balances into the debt fields (also when the user accepts them).
  void WriteBalances();
};
