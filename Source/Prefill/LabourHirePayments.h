#pragma once
// Labour hire payment summaries ("DLHO"): only a (necessarily empty) stored part; no item of the
// shipped configuration names the section.

#include "VoluntaryAgreementPayments.h"

class TDLHOPrefill : public TStoredOnlyPaymentSummaries {
 public:
  TDLHOPrefill() : TStoredOnlyPaymentSummaries(QStringLiteral("LabourHirePaymentSummary"), 2440) {}
};

inline constexpr char kDLHOClass[] = "TDLHOPrefill";
using TDLHOPaymentSummaries = TPaymentSummariesOf<kDLHOClass>;
