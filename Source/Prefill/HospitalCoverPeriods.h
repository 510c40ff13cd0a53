#pragma once
// Medicare levy surcharge (item "MLS"): the periods of hospital cover of each policy, written
// into the policy table of item M2.

#include "PrefillConfiguration.h"

class TMedicareLevySurchargePrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  // Only the section's own apply takes its rows out: an item without data leaves the table.
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;

 private:
  bool FRemoving = false;
};
