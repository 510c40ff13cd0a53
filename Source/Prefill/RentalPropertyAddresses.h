#pragma once
// Rental property address details (item "RPA"): rental schedules downloaded and an invalid
// rental address the office holds.

#include "PrefillConfiguration.h"

class TRentalPropAddrPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override { summary.clear(); }
};
