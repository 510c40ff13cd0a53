#pragma once
// Reminders (item "CP"): the carry-forward capital losses and work-related expenses
// reminders, and the information-only item that reports the capital losses reminder.

#include "PrefillConfiguration.h"

class TComplianceProfilingPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override { summary.clear(); }
};

// The typed return model has a class of the same name; this one is the pre-fill section that the
// configuration names.
namespace prefill_section {
class TCarryForwardCapitalLosses : public TPrefillSection, public IPrefillStatus {
 public:
  int GetDownloadStatus() override;
};
}  // namespace prefill_section
