/*
 * Hands the CGTShares part of a download to the shared advisory helpers, with field 2402 for
 * applying and for status.
 */
#include "ShareSaleAdvisories.h"

#include "PrefillSections.h"

using namespace prefill;

void TDividendsCGTAdvisoriesPrefill::ApplyToReturn() { ApplyAdvisory(*this, QStringLiteral("CGTShares"), 2402); }

int TDividendsCGTAdvisoriesPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, QStringLiteral("CGTShares"), QStringLiteral("CGTSharesLastUpdatedDate"), 2402);
}
