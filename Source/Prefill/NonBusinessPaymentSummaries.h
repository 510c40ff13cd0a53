#pragma once
// Individual non-business payment summaries (item "DINB"): each payment summary split over the
// tables of salary, allowances, CDEP, lump sum E, fringe benefits, employer super, exempt foreign
// income, union fees and workplace giving, its tax withheld apportioned among them; and whether
// a summary holds other income that is only shown to the user.

#include "PrefillConfiguration.h"

class TDINBPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;

  static void GetCDEPDescription(const prefill::IndividualNonBusinessPaymentSummaryType& summary, QString& text);
  static void GetCDEPAmountText(const prefill::IndividualNonBusinessPaymentSummaryType& summary, QString& text);
  static void GetCDEPTaxWithheldText(const prefill::IndividualNonBusinessPaymentSummaryType& summary, QString& text);
  // The record is written as a CDEP row of the table of item 5.
  static bool WritesCDEPRow(const prefill::IndividualNonBusinessPaymentSummaryType& summary);

  // The record's tax withheld apportioned, in ten-thousandths of a dollar.
  struct TTaxShares {
    qint64 salary = 0, allowances = 0, cdep = 0, lumpSumE = 0;
  };
  static TTaxShares ApportionTax(const prefill::IndividualNonBusinessPaymentSummaryType& summary);

 private:
  int FPAYGIndex = 1;
  int FLastStatus = -1;
};

class TDINBPaymentSummaries : public TPrefillSection, public IPrefillStatus {
 public:
  int GetDownloadStatus() override;
};
