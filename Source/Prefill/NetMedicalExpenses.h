#pragma once
// Medicare net medical expenses (item "MEDINET"): one row per medical service of each family
// member in the medical expenses table.

#include "PrefillConfiguration.h"

class TMedicarePrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  // The rows stay when the item has no data: only the section's own apply replaces them.
  void RemovePrefilledRows() override {}
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};
