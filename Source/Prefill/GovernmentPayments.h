#pragma once
// Government payments (item "CL"): the allowances, pensions and other payments that government
// agencies reported, written into the tables of items 5 and 6 and of other income; and whether
// the download holds payments that are only shown to the user.

#include "PrefillConfiguration.h"

class TCLPrefill : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override;
  void RemovePrefilledRows() override;
  int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) override;
  void CompareWithReturn(QString& summary) override;

  // The key by which a record is matched with its row: "<description> from <start> to <end>".
  static void GetPaymentDescription(const prefill::GovtPaymentSummaryType& summary, QString& text);
  static void GetTaxableIncomeText(const prefill::GovtPaymentSummaryType& summary, QString& text);
  static void GetTaxWithheldText(const prefill::GovtPaymentSummaryType& summary, QString& text);
  // The record is written as a row of the table of item 5 or 6 (`label` "5" or "6"): it is
  // complete, of that item, and has income or tax withheld.
  static bool WritesRow(const prefill::GovtPaymentSummaryType& summary, const QString& label);

 private:
  int FIndex401 = 1;
  int FIndex402 = 1;
  int FLastStatus = -1;
};

class TWelfarePayments : public TPrefillSection, public IPrefillStatus {
 public:
  int GetDownloadStatus() override;
};
