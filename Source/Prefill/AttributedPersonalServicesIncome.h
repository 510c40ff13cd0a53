#pragma once
// Payment summary sections that no item of the shipped configuration names, registered so that a
// configuration naming them works: attributed personal services income ("DAIP"), which writes
// the attributed personal services income table, and their information-only partners.

#include "PrefillConfiguration.h"

class TDAIPPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};

// The information-only partner of a payment summary section: the status of that section's item.
template <const char* SectionClass>
class TPaymentSummariesOf : public TPrefillSection, public IPrefillStatus {
 public:
  int GetDownloadStatus() override;
};

inline constexpr char kDAIPClass[] = "TDAIPPrefill";
using TDAIPPaymentSummaries = TPaymentSummariesOf<kDAIPClass>;
