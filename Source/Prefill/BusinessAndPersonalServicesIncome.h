#pragma once
// Business and personal services income (item "DVLP"): the summaries of payment type 4 go to the
// attributed personal services income and employer super tables; summaries of the other types
// are information only.

#include "PrefillConfiguration.h"

class TDVLPPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};

class TDVLPPaymentSummaries : public TPrefillSection, public IPrefillStatus {
 public:
  int GetDownloadStatus() override;
};
