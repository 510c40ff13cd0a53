/*
 * Saves the downloaded balances and copies them into the debt fields only while the acceptance
 * mark is set; otherwise it asks for review. WriteBalances reads the saved section and not the
 * response, so it can also run later without a download at hand.
 */
#include "HelpSfssBalances.h"

#include "FieldStore.h"
#include "PrefillSections.h"
#include "ReviewManager.h"

using namespace prefill;

namespace {
constexpr int kHELPSFSSPart = 2401;
constexpr int kAccepted = 2341;
}  // namespace

void THELPSFSSPrefill::ApplyToReturn() {
  SaveSectionData(QStringLiteral("HELP"), kHELPSFSSPart);
  if (FieldChecked(kAccepted))
    WriteBalances();
  else
    MarkForReview(QStringLiteral("TQDownloadedHELPSFSSData"));
  const ITRDataType* data = ResponseData(Response);
  const HELPType help = data && data->HELP ? *data->HELP : HELPType{};
  // Filled after WriteBalances, whose cleanup sets both fields to 0.
  SetFieldVal(2339, DownloadedAmount(help.HECSBalance));
  SetFieldVal(2340, DownloadedAmount(help.HESLBalance));
}

void THELPSFSSPrefill::WriteBalances() {
  // This clears the acceptance mark, so each balance found below sets it again; with neither
  // stored, it stays off.
  RemovePrefilledRows();
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kHELPSFSSPart);
  if (!stored || !stored->HELP) return;
  if (stored->HELP->HECSBalance) {
    SetFieldVal(544, DownloadedAmount(stored->HELP->HECSBalance));
    SetFieldChecked(kAccepted);
  }
  if (stored->HELP->HESLBalance) {
    SetFieldVal(824, DownloadedAmount(stored->HELP->HESLBalance));
    SetFieldChecked(kAccepted);
  }
}

void THELPSFSSPrefill::RemovePrefilledRows() {
  SetFieldVal(2339, 0);
  SetFieldVal(2340, 0);
  // Tested before the mark is cleared: debt amounts that did not come from an accepted download
  // are left alone.
  if (FieldChecked(kAccepted)) {
    SetFieldVal(544, 0);
    SetFieldVal(824, 0);
  }
  SetFieldUnchecked(kAccepted);
}

int THELPSFSSPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDate(Response, previous, QStringLiteral("HELP"), QStringLiteral("HELPLastUpdatedDate"), kHELPSFSSPart);
}

void THELPSFSSPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kHELPSFSSPart);
  int total = 0, added = 0;
  if (stored && stored->HELP) {
    total = 2;
    if (!FieldChecked(kAccepted))
      added = int(stored->HELP->HECSBalance.has_value()) + int(stored->HELP->HESLBalance.has_value());
  }
  BuildSummaryLine(Id, total, 0, added, 0, 0, summary);
}
