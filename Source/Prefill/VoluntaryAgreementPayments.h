#pragma once
// Voluntary agreement payment summaries ("DBUS"): only a (necessarily empty) stored part; no item
// of the shipped configuration names the section.

#include "AttributedPersonalServicesIncome.h"

// A section that only stores its part of the download under a name ITRData does not have.
class TStoredOnlyPaymentSummaries : public TPrefillSection, public IPrefillSection {
 public:
  TStoredOnlyPaymentSummaries(QString propName, int fieldNo) : FPropName(std::move(propName)), FFieldNo(fieldNo) {}
  void ApplyToReturn() override { SaveSectionData(FPropName, FFieldNo); }
  void RemovePrefilledRows() override {}
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override { summary.clear(); }

 private:
  QString FPropName;
  int FFieldNo;
};

class TDBUSPrefill : public TStoredOnlyPaymentSummaries {
 public:
  TDBUSPrefill() : TStoredOnlyPaymentSummaries(QStringLiteral("VoluntaryPaymentSummary"), 2439) {}
};

inline constexpr char kDBUSClass[] = "TDBUSPrefill";
using TDBUSPaymentSummaries = TPaymentSummariesOf<kDBUSClass>;
