/*
 * Reduces the downloaded rental income to two flags, one for schedules and one for an invalid
 * address, and keeps the section's data in field 2591. ApplyToReturn clears both flags before
 * setting them, so neither survives from an earlier download. GetDownloadStatus needs the stored
 * copy to compare schedule counts.
 */
#include "RentalPropertyAddresses.h"

#include "FieldStore.h"
#include "PrefillSections.h"
#include "ReviewManager.h"

using namespace prefill;

namespace {
constexpr int kRentalPropAddrPart = 2591;
constexpr int kSchedulesDownloaded = 2592;
constexpr int kInvalidAddress = 2593;

int ScheduleCount(const RentalIncomeType& income) {
  return income.RentalSchedules ? static_cast<int>(income.RentalSchedules->size()) : 0;
}
}  // namespace

void TRentalPropAddrPrefill::ApplyToReturn() {
  SaveSectionData(QStringLiteral("RentalIncome"), kRentalPropAddrPart);
  RemovePrefilledRows();
  const ITRDataType* data = ResponseData(Response);
  if (!data || !data->RentalIncome) return;
  if (ItemText(data->RentalIncome->InvalidRentalAddressInd) == QLatin1String("Y")) SetFieldChecked(kInvalidAddress);
  if (ScheduleCount(*data->RentalIncome) > 0) SetFieldChecked(kSchedulesDownloaded);
  // Either flag is enough to ask for a review; a download that sets neither adds no review mark.
  if (FieldChecked(kSchedulesDownloaded) || FieldChecked(kInvalidAddress))
    MarkForReview(QStringLiteral("TQ16_01|prefill"));
}

void TRentalPropAddrPrefill::RemovePrefilledRows() {
  SetFieldUnchecked(kInvalidAddress);
  SetFieldUnchecked(kSchedulesDownloaded);
}

int TRentalPropAddrPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  const ITRDataType* data = ResponseData(Response);
  if (!data || !data->RentalIncome ||
      (ScheduleCount(*data->RentalIncome) == 0 &&
       ItemText(data->RentalIncome->InvalidRentalAddressInd) != QLatin1String("Y"))) {
    // Asking for the status also changes the return: the schedules flag goes when the download has
    // nothing to show.
    SetFieldUnchecked(kSchedulesDownloaded);
    return psNoData;
  }
  const ITRDataType* before = ResponseData(previous);
  if (!before || !before->RentalIncomeLastUpdatedDate) return psDownloaded;
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kRentalPropAddrPart);
  if (!stored || !stored->RentalIncome) return psDownloaded;
  // A different count settles it before the dates: 2 stored and 3 downloaded give psUpdated even
  // on equal dates.
  if (ScheduleCount(*stored->RentalIncome) != ScheduleCount(*data->RentalIncome)) return psUpdated;
  return ItemDate(data->RentalIncomeLastUpdatedDate) != ItemDate(before->RentalIncomeLastUpdatedDate) ? psUpdated
                                                                                                      : psNoUpdate;
}
