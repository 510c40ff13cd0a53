/*
 * Stores the PAYG instalments as part 2613, takes their status from StatusByDate, and has the
 * summaries class answer with the status found for TPAYGPrefill.
 */
#include "PAYGInstalments.h"

#include "PrefillSections.h"

using namespace prefill;

void TPAYGPrefill::ApplyToReturn() { SaveSectionData(QStringLiteral("PAYGInstalments"), 2613); }

int TPAYGPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDate(Response, previous, QStringLiteral("PAYGInstalments"),
                      QStringLiteral("PAYGInstalmentsLastUpdatedDate"), 2613);
}

int TPAYGSummaries::GetDownloadStatus() { return PrefillStatusOfClass(QStringLiteral("TPAYGPrefill")); }
