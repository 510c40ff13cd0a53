/*
 * Fills the hospital cover table from downloaded policies and later compares the rows with the
 * saved section by policy number. ApplyToReturn sets a flag that lets RemovePrefilledRows delete
 * the old rows once, and the removal resets it. The status check needs a policy with hospital
 * cover first, and then looks at the previous response and the saved section.
 */
#include "HospitalCoverPeriods.h"

#include "DateText.h"
#include "FieldStore.h"
#include "LodgmentSchedules.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "TableLayouts.h"

using namespace prefill;

namespace {
using C = TSurchargeCoverTable;
constexpr int kMedicareLevySurchargePart = 2399;
constexpr int kSource = 7;

QString CoverType(const PHIPolicyType& p) { return p.PolicyDetails ? ItemText(p.PolicyDetails->CoverType) : QString(); }
}  // namespace

void TMedicareLevySurchargePrefill::ApplyToReturn() {
  SaveSectionData(QStringLiteral("PHIPolicies"), kMedicareLevySurchargePart);
  // Without the flag the next call returns at once, and the new rows would be added beside the old
  // ones.
  FRemoving = true;
  RemovePrefilledRows();
  QStringList& list = ListOfField(C::Layout.field);
  const ITRDataType* data = ResponseData(Response);
  if (data && data->PHIPolicies)
    for (const PHIPolicyType& p : *data->PHIPolicies) {
      const QString cover = CoverType(p);
      // Only the first letter is tested, so a longer code that begins with C or H passes, while an
      // empty cover type does not.
      if (!p.PolicyDetails || !(cover.startsWith(QLatin1Char('C')) || cover.startsWith(QLatin1Char('H')))) continue;
      // Nine cells make a row and "0" lands in cell 7, which is kSource; their number and order
      // must match C::Layout. CompareWithReturn checks cells 0 to 3 against the saved policy.
      list << FormatShortDate(ItemDate(p.CoverPeriodStartDate)) << FormatShortDate(ItemDate(p.CoverPeriodEndDate))
           << cover << ItemText(p.PolicyDetails->PolicyIdentityCode) << ItemText(p.PolicyDetails->PolicyNumber)
           << QString() << QStringLiteral("Y") << QStringLiteral("0") << QString();
    }
  for (const char* screen : {"TQM2_02", "TQM2_11", "TQM2_13"}) MarkForReview(QLatin1String(screen));
  BuildHealthInsuranceGrid();
}

void TMedicareLevySurchargePrefill::RemovePrefilledRows() {
  if (!FRemoving) return;
  DeleteListRowsWhere(C::Layout.field, C::Layout.width,
                      [](const QStringList& row) { return row[kSource] == QLatin1String("0"); });
  FRemoving = false;
}

int TMedicareLevySurchargePrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  const ITRDataType* data = ResponseData(Response);
  if (!data || !data->PHIPolicies) return psNoData;
  bool hospital = false;
  for (const PHIPolicyType& p : *data->PHIPolicies)
    hospital = hospital || CoverType(p) == QLatin1String("H") || CoverType(p) == QLatin1String("C");
  // Policies alone are not enough: unless one has the cover type H or C, the section reports no
  // data.
  if (!hospital) return psNoData;
  const ITRDataType* before = ResponseData(previous);
  if (!before || !before->PHIPoliciesLastUpdatedDate) return psDownloaded;
  const int status = ItemDate(data->PHIPoliciesLastUpdatedDate) != ItemDate(before->PHIPoliciesLastUpdatedDate)
                         ? psUpdated
                         : psNoUpdate;
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kMedicareLevySurchargePart);
  // The result of the date comparison holds only if policies were saved earlier. Otherwise the
  // download is new to this return, so psDownloaded replaces even psNoUpdate.
  return stored && stored->PHIPolicies ? status : psDownloaded;
}

void TMedicareLevySurchargePrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kMedicareLevySurchargePart);
  const QStringList* list = GetFieldType(C::Layout.field) == dtList ? GetFieldLst(C::Layout.field) : nullptr;
  int total = 0, changed = 0, added = 0;
  if (stored && stored->PHIPolicies)
    for (const PHIPolicyType& p : *stored->PHIPolicies) {
      if (!p.PolicyDetails) continue;
      ++total;
      const QString number = ItemText(p.PolicyDetails->PolicyNumber);
      // The policy number alone finds the row, so a changed date, cover type or insurer is
      // compared on that row and does not make it look missing.
      CountPrefilledRecord(
          list, C::Layout.width, kSource,
          [&](const QStringList& cells) { return cells[C::MembershipNo].trimmed() == number; },
          {{0, FormatShortDate(ItemDate(p.CoverPeriodStartDate))},
           {1, FormatShortDate(ItemDate(p.CoverPeriodEndDate))},
           {2, CoverType(p)},
           {3, ItemText(p.PolicyDetails->PolicyIdentityCode)}},
          changed, added);
    }
  BuildSummaryLine(Id, total, changed, added, 0, 0, summary);
}
