/*
 * Keeps the downloaded non-lodger alerts as part field 2709 and shows their presence in the
 * checkbox field 2710. Applying stores the part first, clears the checkbox and ticks it again when
 * the response holds records. The status check reads that same part as the earlier download, so it
 * has to run before the part is replaced.
 */
#include "NonLodgerReminders.h"

#include "FieldStore.h"
#include "PrefillSections.h"

using namespace prefill;

namespace {
constexpr int kNonLodgerAlertsPart = 2709;
constexpr int kRemindersDownloaded = 2710;
const QString kNonLodgerAlertsElement = QStringLiteral("NonLodgerReminders");
}  // namespace

void TNonLodgerAlertsPrefill::ApplyToReturn() {
  SaveSectionData(kNonLodgerAlertsElement, kNonLodgerAlertsPart);
  RemovePrefilledRows();
  const ITRDataType* data = ResponseData(Response);
  if (data && ITRDataRecordCount(*data, kNonLodgerAlertsElement) > 0) SetFieldChecked(kRemindersDownloaded);
}

void TNonLodgerAlertsPrefill::RemovePrefilledRows() { SetFieldUnchecked(kRemindersDownloaded); }

int TNonLodgerAlertsPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  const ITRDataType* data = ResponseData(Response);
  const int count = data ? ITRDataRecordCount(*data, kNonLodgerAlertsElement) : 0;
  if (count == 0) {
    SetFieldUnchecked(kRemindersDownloaded);
    return psNoData;
  }
  const QString dateElement = QStringLiteral("NonLodgerRemindersLastUpdatedDate");
  const ITRDataType* before = ResponseData(previous);
  if (!before || !ITRDataDate(*before, dateElement).isValid()) return psDownloaded;
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kNonLodgerAlertsPart);
  const int storedCount = stored ? ITRDataRecordCount(*stored, kNonLodgerAlertsElement) : 0;
  if (storedCount == 0) return psDownloaded;
  // Differing counts settle it without the dates: 2 stored and 3 downloaded give psUpdated, and
  // equal counts go on to the date comparison.
  if (storedCount != count) return psUpdated;
  return ITRDataDate(*data, dateElement) != ITRDataDate(*before, dateElement) ? psUpdated : psNoUpdate;
}
