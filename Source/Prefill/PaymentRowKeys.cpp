/*
 * Rebuilds from a downloaded message the payments that one item shows as rows, numbering them as
 * it goes. TCLPrefill and TDINBPrefill decide which records count and supply the texts.
 */
#include "PaymentRowKeys.h"

#include "GovernmentPayments.h"
#include "NonBusinessPaymentSummaries.h"

std::vector<TDownloadedPayment> DownloadedPayments(const prefill::ITRDataType& data, int item) {
  std::vector<TDownloadedPayment> out;
  const QString label = QString::number(item);
  int n = 0;
  if (data.GovtPaymentSummary)
    for (const prefill::GovtPaymentSummaryType& s : *data.GovtPaymentSummary) {
      // The number is taken after this test, so a skipped record leaves no gap: with the second of
      // three skipped, the keys are CL1 and CL2.
      if (!TCLPrefill::WritesRow(s, label)) continue;
      TDownloadedPayment& payment = out.emplace_back();
      payment.key = QStringLiteral("CL") + QString::number(++n);
      TCLPrefill::GetPaymentDescription(s, payment.description);
      TCLPrefill::GetTaxableIncomeText(s, payment.gross);
      TCLPrefill::GetTaxWithheldText(s, payment.withheld);
    }
  if (item != 5 || !data.IndividualNonBusinessPaymentSummary) return out;
  // The CDEP payments are numbered from 1 again under their own prefix.
  n = 0;
  for (const prefill::IndividualNonBusinessPaymentSummaryType& s : *data.IndividualNonBusinessPaymentSummary) {
    if (!TDINBPrefill::WritesCDEPRow(s)) continue;
    TDownloadedPayment& payment = out.emplace_back();
    payment.key = QStringLiteral("PAYG") + QString::number(++n);
    TDINBPrefill::GetCDEPDescription(s, payment.description);
    TDINBPrefill::GetCDEPAmountText(s, payment.gross);
    TDINBPrefill::GetCDEPTaxWithheldText(s, payment.withheld);
  }
  return out;
}
