#pragma once
// The cost base and capital gain of one asset or CGT event held in the worksheet window: the
// asset register rows (what went into the asset), the CGT worksheet (every cost element with its
// indexation), the three cost bases, the cost base and proceeds each calculation method uses, the
// indexed, discount and "other" gains, the capital loss, and whether the indexation and discount
// methods are open to the asset.
//
//   TCGTAssetRegister reg;
//   reg.AssetTypeCode = "SN";
//   BuildAssetRegisterRows(reg);   // the register rows and the brought-forward cost bases
//   reg.Calculate();               // everything else
//   reg.AssetRegisterGrid->SaveToField();  // list field 1102
//   reg.WorksheetGrid->SaveToField();      // list field 1105
//
// Whole-dollar rounding goes to the nearest dollar with halves to the even neighbour, worked on
// the exact decimal values (amounts in units of 1/10000 dollar), so 100.50 gives 100 and 101.50
// gives 102. A result that comes to nil is the entered-zero marker 0.0011. The routines write no
// field but 1196 (capital proceeds entered) and the worksheet's column totals 1106-1108. A date
// that must be a date and is not throws EDateConvertError, which names the text.

#include "ConvertError.h"
#include "QivoGrid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

// A date the calculation cannot do without is not a date; Text is what was there instead.
class EDateConvertError : public EConvertError {
 public:
  explicit EDateConvertError(const QString& text);
  QString Text;
};

class TCGTAssetRegister {
 public:
  TCGTAssetRegister();
  ~TCGTAssetRegister();
  TCGTAssetRegister(const TCGTAssetRegister&) = delete;
  TCGTAssetRegister& operator=(const TCGTAssetRegister&) = delete;

  // Base date of the asset: indexation and the holding period count from it.
  QString BaseDateText;
  // Date of the brought-forward cost base rows, and the brought-forward cost elements 1A, 1C, 1B.
  QDate CostBaseDate;
  double IndexedCostBase = 0;
  double ReducedCostBase = 0;
  double NonIndexedCostBase = 0;
  // Whole years from the base date to the event date.
  double YearsHeld = 0;
  // List field 1102 (11 cells a row) and 1105 (12 cells a row), and the asset's cost elements
  // (list field 737), replaced each time a routine loads them.
  std::unique_ptr<TQivoGrid> AssetRegisterGrid;
  std::unique_ptr<TQivoGrid> WorksheetGrid;
  std::unique_ptr<TQivoGrid> CostElementGrid;
  // Date of the CGT event (invalid: none) and the capital proceeds as entered.
  QDate EventDate;
  double CapitalProceeds = 0;
  bool IndexationUnavailable = false;
  bool DiscountUnavailable = false;
  double EventCPI = 0;
  double RoundedProceeds = 0;
  double PercentageDisposed = 0;
  double DaysNotExempt = 0;
  double TotalDays = 0;
  // Adjustments for non-assessable payments and balancing adjustments by column: 1 non-indexed,
  // 2 indexed, 3 reduced. A caller may supply the balancing adjustments; cost elements 6C, 3B and
  // 6R fill those that are 0.
  double NonAssessableAdjustment1 = 0, NonAssessableAdjustment2 = 0, NonAssessableAdjustment3 = 0;
  double BalancingAdjustment1 = 0, BalancingAdjustment2 = 0, BalancingAdjustment3 = 0;
  // Cost base: 1 non-indexed (discount method), 2 indexed, 3 reduced; and less the adjustments.
  double CostBase1 = 0, CostBase2 = 0, CostBase3 = 0;
  double AdjustedCostBase1 = 0, AdjustedCostBase2 = 0, AdjustedCostBase3 = 0;
  // The cost base and the proceeds each method uses, and its result.
  double CostBaseIndexedGain = 0, CostBaseDiscountGain = 0, CostBaseOtherGain = 0, CostBaseLoss = 0;
  double ProceedsIndexedGain = 0, ProceedsDiscountGain = 0, ProceedsOtherGain = 0, ProceedsLoss = 0;
  double IndexedGain = 0, DiscountGain = 0, OtherGain = 0, Loss = 0;
  // Sums over the incidental costs of the CGT event itself (cost element 2B): indexed amount,
  // non-indexed net amount, reduced amount.
  double EventCostIndexed = 0, EventCostNonIndexed = 0, EventCostReduced = 0;
  // The asset type code ("SN", "P", ...); a personal-use asset ("P") has no capital loss.
  QString AssetTypeCode;
  // The cost element texts are the captions of the simple worksheets.
  bool SimpleWorksheet = false;
  TGridId CostElementGridId = CGTCostElementGrid;
  // The worksheet kind the interview has open: on the simple worksheets (1906, 1907) the
  // description of a cost element row is its cost element text.
  int OpenWorksheetKind = 0;
  // Without a base date or an event date the asset counts as held for no whole year (the
  // depreciating-asset calculation); otherwise a missing date counts as 30 December 1899.
  bool YearsHeldNeedsBothDates = false;

  // The asset register rows and the brought-forward cost bases (BuildAssetRegisterRows).
  void BuildRegisterRows();
  // Everything else: availability of the methods, the worksheet, the cost bases and the gains.
  void Calculate();
  // Whether only a part of the asset was disposed of: a percentage above 0 and below 100. Any
  // other percentage (a file may hold one far outside) disposes of the whole asset.
  bool PartDisposed() const;
  // Whether the results are taken at the days not exempt of the total days: at least 1 of at
  // least 1, and no more days not exempt than there are days.
  bool ApportionedByDays() const;

 private:
  // Which cost elements are taken: those incurred after the date of a cost base adjusted by
  // non-assessable payments (field 1151), else those incurred on or after the base date.
  struct TDateRule {
    QDate after;
    QDate base;
    bool baseRead = false;
  };
  // Whether the cost element row at index is taken, its code and its date; throws EConvertError
  // for a date that does not convert.
  bool TakeCostElementRow(int index, TDateRule& rule, QString& code, QDate& incurred) const;
  void LoadCostElements();
  QString CostElementText(int row) const;
  QString CostElementCell(int row, int col) const;

  QStringList FLoadedLines;
  bool FLoadedExists = false;
  TGridId FLoadedGridId = CGTCostElementGrid;
  int FColElement = -1, FColDate = -1, FColAmount = -1, FColExclude = -1;
  int FColDatePaid = -1, FColDescription = -1, FColComments = -1;
};

// The routine the screens call: rows and brought-forward values into Register.
void BuildAssetRegisterRows(TCGTAssetRegister& Register);

// The captions of the simple worksheets' cost elements, given their codes ("1 - Acquisition or
// purchase cost of the CGT asset"); any other caption leaves Text as it was.
void GetCostElementCaption(const QString& Caption, QString& Text);

// The indexation factor in thousandths: the later index over the earlier, at least 1, rounded to
// three decimals as the worksheets show it; an earlier index of 0 gives 1.
int64_t FactorThousandths(double laterCPI, double cpi);

// Whole dollars held to the money range: an amount beyond it is the nearest end of the range.
int64_t WholeInMoneyRange(int64_t dollars);
