#include "ImposedInterestInformation.h"

#include "PrefillSections.h"

using namespace prefill;

int TZRVImposedInfo::GetDownloadStatus() {
  const int status = PrefillStatusOfClass(QStringLiteral("TZRVImposedPrefill"), false);
  if (status != psDownloaded && status != psUpdated) return status;
  // Only the general, shortfall and late payment interest is information; an absent element has none.
  const ITRDataType* data = ResponseData(Response);
  if (!data || !data->ZRVImposed) return psNoData;
  const ZRVImposedType& z = *data->ZRVImposed;
  for (const auto* amount : {&z.GICCreditAmount, &z.GICDebitAmount, &z.SICCreditAmount, &z.SICDebitAmount,
                             &z.LPICreditAmount, &z.LPIDebitAmount})
    if (AmountUnits(*amount) != TMoneyUnits()) return status;
  return psNoData;
}
