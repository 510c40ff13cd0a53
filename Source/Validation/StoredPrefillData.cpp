/*
 * Holds the installed pre-fill readers in one shared object and passes the checks' requests on to
 * them, answering with nothing for a missing reader.
 */
#include "StoredPrefillData.h"
#include "ProgramHooks.h"

namespace {
// A local static is built on first use, so start-up code in other files can call this in whatever
// order.
TStoredPrefillReaders& Readers() {
  static TStoredPrefillReaders readers;
  return readers;
}
}  // namespace

void SetStoredPrefillReaders(TStoredPrefillReaders readers) { Readers() = std::move(readers); }
const TProgramHookRegistration kPrefillSeam("SetStoredPrefillReaders", [] {
  return bool(Readers().complianceProfiling) && bool(Readers().govtPaymentBenefitTypeCodes);
});

std::optional<QHash<QString, QString>> StoredComplianceProfiling(int field) {
  if (!Readers().complianceProfiling) return std::nullopt;
  return Readers().complianceProfiling(field);
}

QStringList StoredGovtPaymentBenefitTypeCodes(int field) {
  if (!Readers().govtPaymentBenefitTypeCodes) return {};
  return Readers().govtPaymentBenefitTypeCodes(field);
}
