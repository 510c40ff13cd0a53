/*
 * Hands the CGTRentalSales part of a download to the shared advisory helpers, with field 2396 for
 * both applying it and finding its status.
 */
#include "PropertySaleAdvisories.h"

#include "PrefillSections.h"

using namespace prefill;

void TRentalCGTAdvisoriesPrefill::ApplyToReturn() { ApplyAdvisory(*this, QStringLiteral("CGTRentalSales"), 2396); }

int TRentalCGTAdvisoriesPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, QStringLiteral("CGTRentalSales"),
                              QStringLiteral("CGTRentalSalesLastUpdatedDate"), 2396);
}
