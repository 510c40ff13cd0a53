#pragma once
// The non-assessable (capital) payments of a shares or trust asset replayed against its cost
// history. The worksheet holds the cost bases entered as already calculated, the cost elements
// up to the last payment and the payments, in date order; each payment in turn reduces the cost
// bases built up to its date, and the excess of a payment over a cost base is a capital gain of
// this income year or of earlier years. The adjusted cost bases and those gains are what the
// asset's summary of calculations starts from.
//
// Reads the worksheet window: 726, 727, 729, 730, 732, 734-736, the cost elements (737), the
// payments (738), 739, 741 and the CGT event code of the payments (748). Writes no field. A date
// that the replay must compare and that is not a date throws EDateConvertError.

#include "CGTAssetRegister.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class TCGTNonAssessableWorksheet {
 public:
  // The worksheet's columns (23 cells a row).
  enum TColumn : int {
    colSortDate,
    colEffectiveDate,
    colDatePaid,
    colEventDate,
    colDescription,
    colCode,
    colEvent,
    colAmount,
    colExcluded,
    colNetAmount,
    colCPI,
    colEventCPI,
    colFactor,
    colIndexed,
    colReducedExcluded,
    colReduced,
    colReceipt,
    colReceiptCostBase,
    colReceiptReduced,
    colTotalNonIndexed,
    colTotalIndexed,
    colTotalReduced,
    colProcessed,
    colCount
  };

  // Trust interests (payments of 8 cells, combined by date of the CGT event) or shares (6 cells).
  explicit TCGTNonAssessableWorksheet(bool trust) : FTrust(trust) {}

  // The rows of the worksheet from the fields, sorted by date and code.
  void Build();
  // Replays the payments in date order (each row used is marked "*").
  void Calculate();

  std::vector<QStringList> Rows;
  QString BaseDateText;
  bool IndexationUnavailable = false;
  bool DiscountUnavailable = false;
  // At least one payment was replayed; the figures below hold only then.
  bool Replayed = false;
  QDate EffectiveDate;  // the date of the last payment replayed
  double NonIndexedCostBase = 0, IndexedCostBase = 0, ReducedCostBase = 0;
  // Gains from the payments, this income year and earlier years. Where a method is closed its
  // gains are 0 (a discount gain without the discount method is shown as the other gain).
  double DiscountGain = 0, PriorDiscountGain = 0, IndexedGain = 0, PriorIndexedGain = 0;
  double OtherGain = 0, PriorOtherGain = 0;
  // A payment of this income year exceeded a cost base.
  bool ExceededThisYear = false;

 private:
  QStringList& AddRow(const QDate& date);
  void SortRows();
  bool FTrust;
};
