#pragma once
// What the checks read from the pre-fill data stored with the return. A download stores parts of
// the revenue office's answer (an ITRData document) in list fields; reading them back belongs to
// the pre-fill part of the program, which installs these readers at start-up. Until they are
// installed the return holds no pre-fill data as far as the checks can tell, and the checks that
// need it add nothing.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct TStoredPrefillReaders {
  // The ComplianceProfiling element of the ITRData stored in list field `field` (2432): every
  // flag element it holds, by element name (such as "ForeignIncomeFlag"), with the text of its
  // Value as stored (empty when the element has no Value). No value when the field holds no
  // stored data or the data has no ComplianceProfiling element.
  std::function<std::optional<QHash<QString, QString>>(int field)> complianceProfiling;
  // The text of BenefitTypeCode of every GovtPaymentSummary record of the ITRData stored in list
  // field `field` (2405), in download order; empty when none is stored.
  std::function<QStringList(int field)> govtPaymentBenefitTypeCodes;
};

void SetStoredPrefillReaders(TStoredPrefillReaders readers);

// Through the installed readers; nothing when none is installed.
std::optional<QHash<QString, QString>> StoredComplianceProfiling(int field);
QStringList StoredGovtPaymentBenefitTypeCodes(int field);
