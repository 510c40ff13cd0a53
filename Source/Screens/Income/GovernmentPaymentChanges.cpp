/*
 * Finds downloaded government payments whose table rows no longer match the stored pre-fill
 * response, and keeps the list of reasons in step. DownloadedGovernmentPayments supplies the
 * records; DetectPrefilledChanges pairs them with table rows by key, edits a local copy of the
 * list and writes it back after each change. The list is flat text, one run of layout.width cells
 * for each record.
 */
#include "GovernmentPaymentChanges.h"

#include "FieldStore.h"
#include "PrefillSections.h"
#include "TableLayouts.h"

#include <optional>

namespace {
using R = TChangedPaymentReasonsTable;
// The description, gross and tax withheld stand in the same columns of both tables.
using T = TGovernmentAllowancesTable;
static_assert(int{T::Description} == int{TGovernmentPensionsTable::Description} &&
              int{T::Gross} == int{TGovernmentPensionsTable::Gross} &&
              int{T::TaxWithheld} == int{TGovernmentPensionsTable::TaxWithheld});
}  // namespace

std::vector<TDownloadedPayment> DownloadedGovernmentPayments(int item) {
  const std::optional<prefill::PrefillProxyResponse> response = LoadPrefillResponse();
  const prefill::ITRDataType* data = ResponseData(response ? &*response : nullptr);
  return data ? DownloadedPayments(*data, item) : std::vector<TDownloadedPayment>();
}

bool DetectPrefilledChanges(const TTableView& rows, int indexCol, const TTableLayout& layout, int item) {
  bool changed = false;
  QStringList reasons;
  if (const QStringList* held = GetFieldLst(layout.field)) reasons = *held;
  // Steps by whole rows, so a cut-off last row is ignored: with a width of 6 and 12 cells it looks
  // at 0 and 6.
  auto reasonRow = [&](const QString& key) -> qsizetype {
    for (qsizetype r = 0; r + layout.width <= reasons.size(); r += layout.width)
      if (reasons.at(r + R::Index) == key) return r;
    return -1;
  };
  auto store = [&] { SetFieldLst(layout.field, reasons); };
  auto append = [&](const TDownloadedPayment& record) {
    // The order must be that of the reason table's columns; the two blanks are the reason and the
    // further information.
    reasons << record.description << record.gross << record.withheld << QString() << QString() << record.key;
  };
  for (const TDownloadedPayment& record : DownloadedGovernmentPayments(item)) {
    bool found = false;
    for (const TTableRow& row : rows) {
      if (row.Text(indexCol) != record.key) continue;
      found = true;
      if (row.Text(T::Description) == record.description && row.Text(T::Gross) == record.gross &&
          row.Text(T::TaxWithheld) == record.withheld) {
        if (const qsizetype r = reasonRow(record.key); r >= 0) {
          reasons.remove(r, layout.width);
          store();
        }
        // The search goes on, because a later row with the same key may still differ.
        continue;
      }
      if (const qsizetype r = reasonRow(record.key); r >= 0) {
        reasons[r + R::Description] = record.description;
        reasons[r + R::Gross] = record.gross;
        reasons[r + R::TaxWithheld] = record.withheld;
      } else {
        append(record);
      }
      store();
      changed = true;
      break;
    }
    if (!found) {
      if (reasonRow(record.key) < 0) {
        append(record);
        store();
      }
      // Counts as changed even when its reason row already stood in the list, so the caller still
      // leads to the reasons.
      changed = true;
    }
  }
  return changed;
}
