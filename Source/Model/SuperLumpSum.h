#pragma once
// Superannuation lump-sum payment summaries: worksheets of kind 1682 (list field 2433), one
// per summary, held as typed items. The worksheet screens, the validation and the pre-fill
// section read and write them through the collection; the prefilled collection holds the
// summaries of the last download for the schedule of downloaded data.

#include "WorksheetClasses.h"

// Window fields of one summary: 710 name, 711 tax withheld, 712 taxed element, 713 untaxed
// element, 714 death benefit (Yes), 715 payer's ABN, 716 payment date, 717 tax-free component,
// 718 not a death benefit (No), 719 to a non-dependant ("N"), 720 to a trustee of a deceased
// estate ("R"), 721 payer's name, 722 payer CAC, 723 amendment indicator, 726 the downloaded
// summary's identifier.
#define QIVO_ROWS_TSuperLumpSum(F, O, SL, X)                                    \
  F(Integer, ID, I, 726, "")                                                    \
  F(String, Name, Calc, 710, "") /* the payer's name, "(PRE-FILL) " in front */ \
  F(String, PayerName, S, 721, "")                                              \
  F(String, PayerABN, S, 715, "")                                               \
  F(DateTime, PaymentDate, T, 716, "")                                          \
  F(Double, TaxWithheld, D, 711, "")                                            \
  F(Double, TaxedElement, D, 712, "")                                           \
  F(Double, UntaxedElement, D, 713, "")                                         \
  F(Double, TaxFreeComponent, D, 717, "")                                       \
  F(String, DeathBenefitType, Calc, 719, "")     /* "N" 719 or "R" 720 */       \
  F(BooleanOrNil, IsDeathBenefit, Calc, 714, "") /* absent when unanswered */   \
  F(String, PayerCAC, S, 722, "")                                               \
  F(String, AmendmentIndicator, S, 723, "")

class TSuperLumpSum : public TModelObject {
  QIVO_OBJECT(TSuperLumpSum, QIVO_ROWS_TSuperLumpSum)
  TSuperLumpSum() : IsDeathBenefit(std::make_unique<TQivoBooleanField>()) {}
};

#define QIVO_ROWS_TSuperLumpSumWorksheet(F, O, SL, X)

class TSuperLumpSumWorksheet : public TWorksheet<TSuperLumpSum> {
  QIVO_OBJECT(TSuperLumpSumWorksheet, QIVO_ROWS_TSuperLumpSumWorksheet)
  // Appends one item per stored summary; the window is left clear.
  void LoadFromReturn() override;
  // Replaces every stored summary by the items, in order.
  void SaveToReturn() override;
  // Writes item `index` into the (reset) window; an index beyond the items leaves it blank.
  void SaveItem(int index) override;
  // Reads the window into item `index`, or into a new item when index is not below the count.
  void LoadItem(int index) override;
  QString GetItemName(int index) override { return Items(index).Name.Value; }

  // The item's name as the window's field 710 holds it.
  static QString ItemName(const TSuperLumpSum& item);
  // Reads the window into an item.
  static void FieldsToItem(TSuperLumpSum& item);
};

#define QIVO_ROWS_TSuperLumpSumWorksheetPrefilled(F, O, SL, X) \
  F(DateTime, DateDownloaded, Calc, 0, "") /* the download date of item SLS */

class TSuperLumpSumWorksheetPrefilled : public TSuperLumpSumWorksheet {
  QIVO_OBJECT(TSuperLumpSumWorksheetPrefilled, QIVO_ROWS_TSuperLumpSumWorksheetPrefilled)
  // Downloaded data only: the field store holds none.
  void LoadFromFieldStore(const TElsTagMap*) override {}
  // The summaries of the stored download (field 2438).
  void LoadFromPrefill(bool paymentSummaryForm = false) override;
};
