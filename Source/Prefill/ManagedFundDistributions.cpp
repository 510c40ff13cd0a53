/*
 * Stores downloaded managed fund distributions and sets the fields that make the user preview
 * them. No table rows are written here; applying saves the section, resets the fields and, if
 * there are records, asks for review.
 */
#include "ManagedFundDistributions.h"

#include "FieldStore.h"
#include "PrefillSections.h"
#include "ReviewManager.h"

using namespace prefill;

namespace {
constexpr int kManagedFundsPart = 2400;
const QString kManagedFundsElement = QStringLiteral("ManagedFundDistribution");
}  // namespace

void TManagedFundsPrefill::ApplyToReturn() {
  SaveSectionData(kManagedFundsElement, kManagedFundsPart);
  RemovePrefilledRows();
  const ITRDataType* data = ResponseData(Response);
  if (!data || ITRDataRecordCount(*data, kManagedFundsElement) == 0) return;
  MarkForReview(QStringLiteral("TQManagedFunds01|prefill"));
  SetFieldUnchecked(2407);
  SetFieldChecked(2360);    // distributions downloaded
  // Must come after RemovePrefilledRows, which checks this field; without records it therefore
  // stays checked.
  SetFieldUnchecked(2363);  // the user previews them before going on
}

void TManagedFundsPrefill::RemovePrefilledRows() {
  ClearField(2152);
  SetFieldVal(2156, 0);
  SetFieldChecked(2363);
}

int TManagedFundsPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, kManagedFundsElement, QStringLiteral("ManagedFundDistributionLastUpdatedDate"),
                              kManagedFundsPart);
}
