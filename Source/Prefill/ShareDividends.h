#pragma once
// Share dividends (item "SD"): one row per dividend statement in the dividends table, with the
// counts of joint and single accounts.

#include "PrefillConfiguration.h"

class TSDPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;
};
