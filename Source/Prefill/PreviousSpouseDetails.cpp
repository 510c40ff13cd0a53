/*
 * Copies last year's spouse from the downloaded record into the return's fields, and tells whether
 * that record is new, updated or already known. Both methods start from the prior-year part of the
 * response; without a spouse there, the first writes nothing and the second answers psNoData. The
 * status rests on the dates of the two responses, as no copy of the record is stored here.
 */
#include "PreviousSpouseDetails.h"

#include "DateText.h"
#include "FieldStore.h"
#include "PrefillSections.h"
#include "ReviewManager.h"

#include <stdexcept>

using namespace prefill;

void TPersonalDetailsPrefill::ApplyToReturn() {
  const ITRDataType* data = ResponseData(Response);
  if (!data || !data->PriorYearData || !data->PriorYearData->SpouseDetail) return;
  const PersonType& spouse = *data->PriorYearData->SpouseDetail;
  // Checked before the first write, so a refused record leaves the fields as they were.
  if (!spouse.Gender || !spouse.FamilyName || !spouse.GivenName)
    throw std::runtime_error("Mandatory data not supplied");
  const QString gender = ItemText(spouse.Gender).trimmed();
  // Another gender text ticks neither box and clears neither.
  if (gender == QLatin1String("M")) SetFieldChecked(250);
  if (gender == QLatin1String("F")) SetFieldChecked(251);
  SetFieldStr(262, ItemText(spouse.FamilyName));
  SetFieldStr(580, ItemText(spouse.GivenName));
  if (spouse.MiddleName) SetFieldStr(581, ItemText(spouse.MiddleName));
  if (spouse.DateOfBirth) SetFieldStr(265, FormatShortDate(ItemDate(spouse.DateOfBirth)));
  MarkForReview(QStringLiteral("TWelcome06i"));
  MarkForReview(QStringLiteral("TWelcome06g"));
}

int TPersonalDetailsPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  const ITRDataType* data = ResponseData(Response);
  if (!data || !data->PriorYearData || !data->PriorYearDataLastUpdatedDate || !data->PriorYearData->SpouseDetail)
    return psNoData;
  // An "N" here settles the answer before the dates are looked at, so even a newer download gives
  // psNoUpdate.
  if (GetFieldStr(2366) == QLatin1String("N")) return psNoUpdate;
  const ITRDataType* before = ResponseData(previous);
  if (!before || !before->PriorYearDataLastUpdatedDate) return psDownloaded;
  return before->PriorYearDataLastUpdatedDate->Value != data->PriorYearDataLastUpdatedDate->Value ? psUpdated
                                                                                                  : psNoUpdate;
}
