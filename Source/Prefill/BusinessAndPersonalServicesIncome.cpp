/*
 * Copies downloaded payment summaries of payment type 4 into two list fields, attributed personal
 * services income and employer super, and later compares the rows with the saved download.
 * Applying saves the section, removes the rows of an earlier download and appends new ones that
 * carry source "0" and a running number. The comparison and the information-only status class work
 * from the saved section, not from the response, so they depend on an apply having stored it.
 */
#include "BusinessAndPersonalServicesIncome.h"

#include "FieldStore.h"
#include "Identifiers.h"
#include "PrefillSections.h"
#include "RecalcDerivedFields.h"
#include "ReviewManager.h"
#include "TableLayouts.h"

using namespace prefill;
using TSummary = BusinessAndPersonalServiceIncomePaymentSummaryType;

namespace {
using P = TAttributedPSITable;
using E = TEmployerSuperTable;
constexpr int kDVLPPart = 2726;
constexpr int kSuperRowsWritten = 2836;
const QString kDVLPElement = QStringLiteral("BusinessAndPersonalServiceIncomePaymentSummary");

// The tax element must be present, though its amount is not tested here; a summary that lacks it
// gives no row in either table.
bool TakenOver(const TSummary& s) {
  return s.PaymentSummaryType && s.PayerABN && s.PayerName && s.TotalAmtTaxPaid && s.PaymentType &&
         s.PaymentType->Value == 4;
}
bool Reported(const std::optional<MonetaryItemType>& amount) { return AmountAbove(amount, ENTERED_ZERO); }
// The text that CompareWithReturn looks for in the payer cell. ApplyToReturn builds the same text
// itself, so both have to change together.
QString SuperKey(const TSummary& s) {
  return s.PayerName && s.PayerABN ? ItemText(s.PayerName) + QLatin1Char(' ') + ItemText(s.PayerABN) : QString();
}
// Returns a reference, so the empty fallback is a static that outlives the call. Otherwise the
// result points into data, which must stay alive while the summaries are read.
const std::vector<TSummary>& SummariesOf(const ITRDataType* data) {
  static const std::vector<TSummary> kNone;
  return data && data->BusinessAndPersonalServiceIncomePaymentSummary
             ? *data->BusinessAndPersonalServiceIncomePaymentSummary
             : kNone;
}
}  // namespace

void TDVLPPrefill::ApplyToReturn() {
  SaveSectionData(kDVLPElement, kDVLPPart);
  // Cleared on each run and set again below only when a super row is written, so the mark does not
  // survive from an earlier download.
  SetFieldUnchecked(kSuperRowsWritten);
  // Has to come before the appends below; otherwise a repeated apply would leave the same summary
  // in the table twice.
  RemovePrefilledRows();
  RecalcDerivedFields();
  const std::vector<TSummary>& summaries = SummariesOf(ResponseData(Response));
  QStringList& psi = ListOfField(P::Layout.field);
  int written = 0;
  for (const TSummary& s : summaries) {
    if (!TakenOver(s) || !(Reported(s.GrossPaymentAmt) || Reported(s.TotalAmtTaxPaid))) continue;
    // The list is one flat sequence cut into rows by width, so the number and order of these
    // values must match P::Layout. The "0" is the source mark by which RemovePrefilledRows finds
    // the row again.
    psi << ItemText(s.PayerABN) << ItemText(s.PayerName) << AmountText(s.GrossPaymentAmt, 0)
        << AmountText(s.TotalAmtTaxPaid, 0) << QStringLiteral("Y") << QStringLiteral("0") << QString::number(++written)
        << QString();
  }
  written > 0 ? MarkForReview(QStringLiteral("TQ08_12")) : MarkReviewed(QStringLiteral("TQ08_12"));
  QStringList& super = ListOfField(E::Layout.field);
  // Super rows are numbered on their own: if only the second of two qualifying summaries reports
  // super contributions, its row still gets number 1.
  written = 0;
  for (const TSummary& s : summaries) {
    if (!TakenOver(s) || !Reported(s.ReportableEmployerSuperContributionsAmt)) continue;
    SetFieldChecked(kSuperRowsWritten);
    super << ItemText(s.PayerName) + QLatin1Char(' ') + ItemText(s.PayerABN)
          << AmountText(s.ReportableEmployerSuperContributionsAmt, 0) << QStringLiteral("Y") << QStringLiteral("0")
          << QString::number(++written) << QString() << QStringLiteral("DVLP");
  }
  // With nothing written, the screen keeps the state that RemovePrefilledRows left, so remaining
  // rows from elsewhere do not lose their review mark.
  if (written > 0) MarkForReview(QStringLiteral("TQEmployerSuperContributions_02"));
}

void TDVLPPrefill::RemovePrefilledRows() {
  DeleteListRowsWhere(P::Layout.field, P::Layout.width,
                      [](const QStringList& row) { return row[P::Source] == QLatin1String("0"); });
  // Source "0" is not enough in this table: the class cell must also say DVLP, so prefilled rows
  // of another class stay.
  DeleteListRowsWhere(E::Layout.field, E::Layout.width, [](const QStringList& row) {
    return row[E::Source] == QLatin1String("0") && SameText(row[E::PreFillClass], QStringLiteral("DVLP"));
  });
  // Fewer cells than one row is wide means that no row is left.
  if (ListOfField(E::Layout.field).size() < E::Layout.width)
    MarkReviewed(QStringLiteral("TQEmployerSuperContributions_02"));
}

int TDVLPPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  return StatusByDateAndCount(previous, kDVLPElement, QStringLiteral("BusinessAndPersonalServiceIncomeLastUpdatedDate"),
                              kDVLPPart);
}

void TDVLPPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kDVLPPart);
  const QStringList* psi = GetFieldType(P::Layout.field) == dtList ? GetFieldLst(P::Layout.field) : nullptr;
  const QStringList* super = GetFieldType(E::Layout.field) == dtList ? GetFieldLst(E::Layout.field) : nullptr;
  int changed = 0, unchanged = 0, added = 0, psiNumber = 0, superNumber = 0;
  // Raises exactly one counter per call: not found is added whatever same holds, found and equal
  // is unchanged, found and different is changed.
  const auto count = [&](bool found, bool same) { ++(!found ? added : same ? unchanged : changed); };
  for (const TSummary& s : SummariesOf(stored ? &*stored : nullptr)) {
    if (s.GrossPaymentAmt) {
      ++psiNumber;
      bool found = false, same = false;
      // Integer division drops an incomplete last row, so the cells read below exist. A null list
      // skips the loop and the record counts as added.
      for (qsizetype row = 0; psi && row < psi->size() / P::Layout.width && !found; ++row) {
        const QStringList cells = psi->mid(row * P::Layout.width, P::Layout.width);
        if (cells[P::Source] != QLatin1String("0") || FormatABN(cells[0]) != FormatABN(ItemText(s.PayerABN)) ||
            cells[P::ID].toInt() != psiNumber)
          continue;
        found = true;
        same = cells[1].trimmed() == ItemText(s.PayerName) && cells[2].trimmed() == AmountText(s.GrossPaymentAmt, 0) &&
               cells[3].trimmed() == AmountText(s.TotalAmtTaxPaid, 0);
      }
      count(found, same);
    }
    if (Reported(s.ReportableEmployerSuperContributionsAmt)) {
      ++superNumber;
      bool found = false, same = false;
      for (qsizetype row = 0; super && row < super->size() / E::Layout.width && !found; ++row) {
        const QStringList cells = super->mid(row * E::Layout.width, E::Layout.width);
        if (cells[E::Source] != QLatin1String("0") || cells[E::ID] != QString::number(superNumber) ||
            cells[E::PayerName] != SuperKey(s))
          continue;
        found = true;
        same = cells[E::Amount].trimmed() == AmountText(s.ReportableEmployerSuperContributionsAmt, 0);
      }
      count(found, same);
    }
  }
  // The total is the sum of the counters, so one summary with both a gross payment and super
  // contributions counts as 2.
  BuildSummaryLine(Id, changed + unchanged + added, changed, added, 0, 0, summary);
}

int TDVLPPaymentSummaries::GetDownloadStatus() {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kDVLPPart);
  // One summary of type 1, 2 or 3 is enough to pass on the status of TDVLPPrefill; a summary
  // without a payment type is passed over.
  for (const TSummary& s : SummariesOf(stored ? &*stored : nullptr))
    if (s.PaymentType && s.PaymentType->Value >= 1 && s.PaymentType->Value <= 3)
      return PrefillStatusOfClass(QStringLiteral("TDVLPPrefill"));
  return psNoData;
}
