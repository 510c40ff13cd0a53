/*
 * Turns the downloaded compliance profile into two reminder fields, for capital losses and for
 * work expenses. The capital losses field also carries state between calls: applying sets it to 1,
 * and a later status check that finds no update moves it to 2. The information-only class reads
 * just that field before it passes on the section's status.
 */
#include "ComplianceReminders.h"

#include "FieldStore.h"
#include "PrefillSections.h"
#include "ReviewManager.h"

using namespace prefill;

namespace {
constexpr int kComplianceProfilingPart = 2432;
constexpr int kCapitalLossesReminder = 2466;  // empty: none; 1: from a changed download; 2: unchanged
constexpr int kWorkExpensesReminder = 2589;
const QString kComplianceProfilingElement = QStringLiteral("ComplianceProfiling");
}  // namespace

void TComplianceProfilingPrefill::ApplyToReturn() {
  SaveSectionData(kComplianceProfilingElement, kComplianceProfilingPart);
  // Runs before the early return, so a download without a profile leaves no old capital losses
  // reminder.
  RemovePrefilledRows();
  const ITRDataType* data = ResponseData(Response);
  if (!data || !data->ComplianceProfiling) return;
  const ComplianceProfilingType& profile = *data->ComplianceProfiling;
  // A negative amount sets the reminder too, as the test is for a difference from zero.
  if (AmountUnits(profile.CGTLossesCarryForward) != TMoneyUnits()) SetFieldInt(kCapitalLossesReminder, 1);
  if (ItemText(profile.WorkRelatedExpensesReminderFlag) == QLatin1String("Y")) {
    SetFieldChecked(kWorkExpensesReminder);
    MarkForReview(QStringLiteral("TQPlad"));
  }
}

void TComplianceProfilingPrefill::RemovePrefilledRows() { ClearField(kCapitalLossesReminder); }

int TComplianceProfilingPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  const ITRDataType* data = ResponseData(Response);
  if (!data || !data->ComplianceProfiling || !data->ComplianceProfilingLastUpdatedDate) {
    ClearField(kCapitalLossesReminder);
    ClearField(kWorkExpensesReminder);
    return psNoData;
  }
  const int status = StatusByDate(Response, previous, kComplianceProfilingElement,
                                  QStringLiteral("ComplianceProfilingLastUpdatedDate"), kComplianceProfilingPart);
  // Only an existing reminder moves to 2; an unchanged download does not create one.
  if (status == psNoUpdate && FieldNotEmpty(kCapitalLossesReminder)) SetFieldInt(kCapitalLossesReminder, 2);
  return status;
}

int prefill_section::TCarryForwardCapitalLosses::GetDownloadStatus() {
  if (FieldEmpty(kCapitalLossesReminder) || GetFieldRounded(kCapitalLossesReminder) == 0) return psNoData;
  return PrefillStatusOfClass(QStringLiteral("TComplianceProfilingPrefill"));
}
