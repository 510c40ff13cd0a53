/*
 * Fills the medical expenses table with one row per downloaded Medicare service and compares those
 * rows with the stored download later. Rows are numbered in one run over the family members, and
 * that number is part of the description by which the comparison finds them. Both loops must
 * therefore visit members and services in the same order.
 */
#include "NetMedicalExpenses.h"

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "OffsetAmounts.h"
#include "PrefillSections.h"
#include "ReviewManager.h"

#include <stdexcept>

using namespace prefill;

namespace {
constexpr int kTable = 500, kWidth = 7, kSource = 5;
constexpr int kMedicarePart = 2398;
constexpr int kRowsDownloaded = 2455;

// The running number keeps two services of the same type for the same person apart.
QString Description(int number, const MemberDetailsType& member, const MedicalExpensesType& expense) {
  return QString::number(number) + QStringLiteral(" - Medicare - ") + ItemText(member.GivenName) +
         QStringLiteral(" - ") + ItemText(expense.ServiceType);
}

// Null if any level of the data is absent. The pointer leads into data, which must outlive its
// use.
const std::vector<MemberDetailsType>* Members(const ITRDataType* data) {
  return data && data->MedicareData && data->MedicareData->MemberDetails ? &*data->MedicareData->MemberDetails
                                                                         : nullptr;
}
}  // namespace

void TMedicarePrefill::ApplyToReturn() {
  SaveSectionData(QStringLiteral("MedicareData"), kMedicarePart);
  // Source "0" marks downloaded rows; rows with another source stay in the table.
  DeleteListRowsWhere(kTable, kWidth, [](const QStringList& row) { return row[kSource] == QLatin1String("0"); });
  SetFieldUnchecked(kRowsDownloaded);
  MarkReviewed(QStringLiteral("TQT8_01"));
  MarkReviewed(QStringLiteral("TQ40_01"));
  QStringList& list = ListOfField(kTable);
  int number = 0;
  if (const auto* members = Members(ResponseData(Response)))
    for (const MemberDetailsType& member : *members) {
      if (!member.MedicalExpenses) continue;
      for (const MedicalExpensesType& expense : *member.MedicalExpenses) {
        // A service without name, type or charge ends the section with an exception. Since
        // kRowsDownloaded is checked only after the last row, it is then left unchecked.
        if (!member.GivenName || !expense.ServiceType || !expense.ChargeAmt)
          throw std::runtime_error("Mandatory data not supplied");
        list << Description(++number, member, expense) << AmountText(expense.ChargeAmt, 0)
             << AmountText(expense.TotalBenefitsPaid, 0) << AmountText(expense.TotalReceiptsPresented, 0)
             << QStringLiteral("Y") << QStringLiteral("0") << QString();
      }
    }
  SetFieldChecked(kRowsDownloaded);
  // With field 3 checked, the rows are in place but the two screens stay reviewed and the offset
  // is not recalculated.
  if (FieldChecked(3)) return;
  SetFieldUnchecked(2576);
  MarkForReview(QStringLiteral("TQT8_01"));
  MarkForReview(QStringLiteral("TQ40_01"));
  CalcMedicalExpensesOffset();
}

int TMedicarePrefill::GetDownloadStatus(const PrefillProxyResponse*) {
  if (!Members(ResponseData(Response))) return psNoData;
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kMedicarePart);
  // Looks at the stored part, so it has to be asked before ApplyToReturn saves the new download
  // over it.
  return stored && Members(&*stored) ? psUpdated : psDownloaded;
}

void TMedicarePrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kMedicarePart);
  const auto* members = stored ? Members(&*stored) : nullptr;
  const QStringList* list = GetFieldType(kTable) == dtList ? GetFieldLst(kTable) : nullptr;
  int total = 0, changed = 0, added = 0;
  if (members && ListHasPrefilledRows(list, kWidth, kSource)) {
    for (const MemberDetailsType& member : *members) {
      if (!member.MedicalExpenses) continue;
      for (const MedicalExpensesType& expense : *member.MedicalExpenses) {
        ++total;
        // total plays the part of number in ApplyToReturn: for members with two services and one
        // service, the keys begin with 1, 2 and 3.
        const QString key = member.GivenName && expense.ServiceType
                                ? Description(total, member, expense)
                                : QString::number(total) + QStringLiteral(" - Medicare -  - ");
        CountPrefilledRecord(
            list, kWidth, kSource, [&](const QStringList& cells) { return cells[0].trimmed() == key; },
            {{1, AmountText(expense.ChargeAmt, 0)}, {2, AmountText(expense.TotalBenefitsPaid, 0)}}, changed, added);
      }
    }
  } else if (members) {
    total = added = static_cast<int>(members->size());
  }
  BuildSummaryLine(Id, total, changed, added, 0, 0, summary);
}
