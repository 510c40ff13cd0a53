/*
 * Declares the printed sections as single objects or collections whose contents come from row
 * macros giving type, property name, kind, number and a text code. In item rows the number is a
 * column within one list row; in collection and schedule rows it is a field number. The same macro
 * goes to QIVO_OBJECT here and to QIVO_PROPS in the source file, so both work from one list. Field
 * numbers have meaning only within a worksheet window: 1102 is the register's list in one and an
 * amount of part B to D in another.
 */
#pragma once
// The capital gains worksheets and schedule of the printed return. The worksheet sections
// copy the asset register, the full worksheet, the short-form summary, the non-assessable
// amount worksheet and the method-choice table; their asset-level values come from the
// capital gains worksheet window as the capital gains screens left it. The schedule sections
// (parts A to N) read worksheet 1 of kind 469 when the schedule applies.

#include "ModelObject.h"

// Rows of list 1102 start 11 apart, and columns 0, 5 and 10 are not read. Do not put a // comment
// between the lines of a row macro: the backslashes join the lines before comments are removed, so
// the rest of the list would become part of the comment.
#define QIVO_ROWS_TCGTAssReg(F, O, SL, X)            \
  F(DateTime, RelevantDate, CDate, 1, "")            \
  F(DateTime, DatePaid, CDate, 2, "")                \
  F(String, Description, CText, 3, "")               \
  F(String, CostElement, CText, 4, "")               \
  F(String, Amount, CAmount, 6, "")                  \
  F(String, CostBaseAdjustment, CNum2, 7, "")        \
  F(String, ReducedCostBaseAdjustment, CNum2, 8, "") \
  F(String, GainDeferred, CText, 9, "")

// These values belong to the asset as a whole, so they are loaded once for the collection and not
// per row. Field 1101 is a date here but the amount TotalCLIndexCG in part B to D.
#define QIVO_ROWS_TCGTAssRegCollection(F, O, SL, X) \
  F(String, Asset, FText, 710, "")                  \
  F(String, TaxpayerName, FText, 397, "")           \
  F(DateTime, BaseDate, FDate, 1101, "")

// The asset register of one asset: its name and base date, one item per row of list 1102.
class TCGTAssReg : public TModelObject {
  QIVO_OBJECT(TCGTAssReg, QIVO_ROWS_TCGTAssReg)
};
// Having no items does not tell whether the name and base date were loaded: in CGTMode they are,
// even when list 1102 is empty, and otherwise the loader returns before reading them.
class TCGTAssRegCollection : public TModelCollection<TCGTAssReg> {
  QIVO_OBJECT(TCGTAssRegCollection, QIVO_ROWS_TCGTAssRegCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Eleven of the twelve columns are read; column 7 is skipped. Rows start 12 apart, so a column
// above 11 would belong to the next row. The simple worksheet uses this macro too, so a change
// here changes the items of both.
#define QIVO_ROWS_TCGTWorksheet(F, O, SL, X)       \
  F(DateTime, DateIncurred, CDate, 0, "")          \
  F(String, DescriptionOfExpendiure, CText, 1, "") \
  F(String, Amount, CNum2, 2, "")                  \
  F(String, ExcludeAmount, CNum2, 3, "")           \
  F(String, NetAmount, CNum2, 4, "")               \
  F(String, NetAmountIndexed, CNum2, 5, "")        \
  F(String, CPIFigure, CNum2, 6, "")               \
  F(String, IndexFactor, CNum3, 8, "")             \
  F(String, CostBase, CNum2, 9, "")                \
  F(String, ExcludedAmount, CNum2, 10, "")         \
  F(String, ReducedCostBase, CNum2, 11, "")

// Numbers do not follow row order throughout. Proceeds, cost base and gain sit together at 1130 to
// 1132 for IG, 1133 to 1135 for DG and 1136 to 1138 for OG, so rows of one kind step by three:
// CapitalGainIG is 1132, CapitalGainDG 1135, CapitalGainOG 1138. The this-year and prior-year
// pairs start with DG instead: 1155 and 1156, then 1157 and 1158 for IG, and 1159 and 1160 for OG.
// The results are read from the window, not worked out from the other rows.
#define QIVO_ROWS_TCGTWorksheetCollection(F, O, SL, X)  \
  F(DateTime, Date, FDate, 396, "")                     \
  F(String, DescriptionOfAsset, FText, 710, "")         \
  F(String, TypeOfAsset, FAsset, 714, "")               \
  F(String, SubTotalNA, FNum2, 1106, "")                \
  F(String, SubTotalCB, FNum2, 1107, "")                \
  F(String, SubTotalCRB, FNum2, 1108, "")               \
  F(String, BalancingAdjustmentNA, FNum2, 1109, "")     \
  F(String, BalancingAdjustmentCB, FNum2, 1110, "")     \
  F(String, BalancingAdjustmentRCB, FNum2, 1111, "")    \
  F(String, CostBaseDiscount, FNum2, 1112, "")          \
  F(String, CostBaseIndexed, FNum2, 1113, "")           \
  F(String, CostBasedReduced, FNum2, 1114, "")          \
  F(String, DistributionAdjustmentNA, FNum2, 1115, "")  \
  F(String, DistributionAdjustmentCB, FNum2, 1116, "")  \
  F(String, DistributionAdjustmentRCB, FNum2, 1117, "") \
  F(String, AdjustedCostBaseNA, FNum2, 1118, "")        \
  F(String, AdjustedCostBaseCB, FNum2, 1119, "")        \
  F(String, AdjustedCostBaseRCB, FNum2, 1120, "")       \
  F(DateTime, DateOFCGTEvent, FDate, 1121, "")          \
  F(String, CPIForQuarter, FNum2, 1122, "")             \
  F(String, CapitalProceeds, FNum2, 1123, "")           \
  F(String, PercentageDisposed, FNum2, 1124, "")        \
  F(String, DaysNotExempt, FNum2, 1125, "")             \
  F(String, TotalDays, FNum2, 1126, "")                 \
  F(String, CapitalProceedsIG, FNum2, 1130, "")         \
  F(String, CapitalProceedsDG, FNum2, 1133, "")         \
  F(String, CapitalProceedsOG, FNum2, 1136, "")         \
  F(String, LessCostBaseIG, FNum2, 1131, "")            \
  F(String, LessCostBaseDG, FNum2, 1134, "")            \
  F(String, LessCostBaseOG, FNum2, 1137, "")            \
  F(String, CapitalGainIG, FNum2, 1132, "")             \
  F(String, CapitalGainDG, FNum2, 1135, "")             \
  F(String, CapitalGainOG, FNum2, 1138, "")             \
  F(String, GainForThisYearIG, FNum2, 1157, "")         \
  F(String, GainForThisYearDG, FNum2, 1155, "")         \
  F(String, GainForThisYearOG, FNum2, 1159, "")         \
  F(String, GainFOrPriorYearIG, FNum2, 1158, "")        \
  F(String, GainFOrPriorYearDG, FNum2, 1156, "")        \
  F(String, GainFOrPriorYearOG, FNum2, 1160, "")        \
  F(String, ReducedCostBaseL, FNum2, 1139, "")          \
  F(String, LessCapitalProceedsL, FNum2, 1140, "")      \
  F(String, CapitalLossL, FNum2, 1141, "")

// The full worksheet of one asset, one item per row of list 1105.
class TCGTWorksheet : public TModelObject {
  QIVO_OBJECT(TCGTWorksheet, QIVO_ROWS_TCGTWorksheet)
};
// There is no early exit as in the asset register, so the collection's own values are loaded in
// and out of CGTMode, even when list 1105 is empty and no item is added.
class TCGTWorksheetCollection : public TModelCollection<TCGTWorksheet> {
  QIVO_OBJECT(TCGTWorksheetCollection, QIVO_ROWS_TCGTWorksheetCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Rows are 21 lines long, but only columns 1 to 4 and 7 to 10 are read. Gains and losses are
// Integer here, while the method-choice table reads the same columns 3, 4, 7 and 8 of its own list
// as String.
#define QIVO_ROWS_TCGTShortForm(F, O, SL, X) \
  F(String, AssetDescription, CText, 1, "")  \
  F(String, AssetType, CText, 2, "")         \
  F(Integer, IndexedGain, CInt, 3, "")       \
  F(Integer, DiscountGain, CInt, 4, "")      \
  F(Integer, OtherGain, CInt, 7, "")         \
  F(Integer, Loss, CInt, 8, "")              \
  F(String, CanDefer, CYesNo, 9, "")         \
  F(String, AutoDefer, CYesNo, 10, "")

// Empty because the collection has no values besides its items. Its loader therefore makes no
// LoadRows call, and a row added here would stay unfilled until that call is added as well.
#define QIVO_ROWS_TCGTShortFormCollection(F, O, SL, X)

// The short-form summary of all assets, one item per row of list 1201.
class TCGTShortForm : public TModelObject {
  QIVO_OBJECT(TCGTShortForm, QIVO_ROWS_TCGTShortForm)
};
// The loader clears the collection before it looks at field 1201, so an empty field leaves no
// items over from an earlier load.
class TCGTShortFormCollection : public TModelCollection<TCGTShortForm> {
  QIVO_OBJECT(TCGTShortFormCollection, QIVO_ROWS_TCGTShortFormCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Rows start 23 apart and the highest column read is 21, so a row stays within its own cells.
// Columns 1 to 3, 5, 6 and 22 are not read.
#define QIVO_ROWS_TCGTNonAssWorksheet(F, O, SL, X) \
  F(DateTime, DateIncurred, CDate, 0, "")          \
  F(String, Description, CText, 4, "")             \
  F(String, Amount, CNum2, 7, "")                  \
  F(String, ExclAmt, CNum2, 8, "")                 \
  F(String, CostBase, CNum2, 9, "")                \
  F(String, CostCPI, CNum2, 10, "")                \
  F(String, EventCPI, CNum2, 11, "")               \
  F(String, IndexFactor, CNum3, 12, "")            \
  F(String, CostBase2, CNum2, 13, "")              \
  F(String, ExclAmt2, CNum2, 14, "")               \
  F(String, ReducedCostBase, CNum2, 15, "")        \
  F(String, CapReceiptAmnt, CNum2, 16, "")         \
  F(String, CostBaseAdj, CNum2, 17, "")            \
  F(String, RedCostBaseAdj, CNum2, 18, "")         \
  F(String, EventCostBase, CNum2, 19, "")          \
  F(String, EventIndCostBase, CNum2, 20, "")       \
  F(String, EventRedCostBase, CNum2, 21, "")

// The gains come from the same fields as in the full worksheet: suffix 1 matches IG there (1157,
// 1158), 2 matches DG (1155, 1156) and 3 matches OG (1159, 1160). ReducedCostBase is field 1154
// here and is separate from the item property of the same name, which is column 15 of a row.
#define QIVO_ROWS_TCGTNonAssWorksheetCollection(F, O, SL, X) \
  F(DateTime, Date, FDate, 396, "")                          \
  F(String, DescriptionOfAsset, FText, 710, "")              \
  F(String, TypeOfAsset, FAsset, 714, "")                    \
  F(DateTime, CostBaseEffectiveDate, FDate, 1151, "")        \
  F(String, NonIndexedCost, FNum2, 1152, "")                 \
  F(String, IndexedCostBase, FNum2, 1153, "")                \
  F(String, ReducedCostBase, FNum2, 1154, "")                \
  F(String, GainForThisYear1, FNum2, 1157, "")               \
  F(String, GainForThisYear2, FNum2, 1155, "")               \
  F(String, GainForThisYear3, FNum2, 1159, "")               \
  F(String, GainForPriorYear1, FNum2, 1158, "")              \
  F(String, GainForPriorYear2, FNum2, 1156, "")              \
  F(String, GainForPriorYear3, FNum2, 1160, "")

// The worksheet of one non-assessable amount, one item per row of list 1199.
class TCGTNonAssWorksheet : public TModelObject {
  QIVO_OBJECT(TCGTNonAssWorksheet, QIVO_ROWS_TCGTNonAssWorksheet)
};
// Follows the same rule as the asset register: outside CGTMode an empty list 1199 skips the
// collection's own values as well as its rows, while in CGTMode the values are loaded and the
// table may have no items.
class TCGTNonAssWorksheetCollection : public TModelCollection<TCGTNonAssWorksheet> {
  QIVO_OBJECT(TCGTNonAssWorksheetCollection, QIVO_ROWS_TCGTNonAssWorksheetCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Rows start 22 apart, one more than in the short form, although columns 1 to 4, 7 and 8 carry
// matching properties in both. The third row therefore starts at 44 here and at 42 there, and the
// two widths cannot be swapped. Columns 5, 9, 10, 13, 15 and 17 to 21 are not read.
#define QIVO_ROWS_TCGTChoiceTable(F, O, SL, X)     \
  F(String, Description, CText, 1, "")             \
  F(String, AssetType, CText, 2, "")               \
  F(String, IndexedGain, CNum2, 3, "")             \
  F(String, DiscountGained, CNum2, 4, "")          \
  F(String, MethodChoice, CText, 6, "")            \
  F(String, OtherGain, CNum2, 7, "")               \
  F(String, Loss, CNum2, 8, "")                    \
  F(String, Defer, CText, 11, "")                  \
  F(String, CollectableLossApplied, CNum2, 12, "") \
  F(String, OtherLossApplied, CNum2, 14, "")       \
  F(String, NetGain, CNum2, 16, "")                \
  F(DateTime, Date, None, 0, "")

// Empty as for the short form, so the loader goes from clearing straight to adding rows.
#define QIVO_ROWS_TCGTChoiceTableCollection(F, O, SL, X)

// The method choices of all assets, one item per row of list 803.
class TCGTChoiceTable : public TModelObject {
  QIVO_OBJECT(TCGTChoiceTable, QIVO_ROWS_TCGTChoiceTable)
};
// The loader does not test CGTMode, so the table loads alike whether or not a capital gains screen
// is shown; an empty field 803 leaves it without items.
class TCGTChoiceTableCollection : public TModelCollection<TCGTChoiceTable> {
  QIVO_OBJECT(TCGTChoiceTableCollection, QIVO_ROWS_TCGTChoiceTableCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// ---- the capital gains schedule, parts A to N ----------------------------------------------

// When a part of the schedule applies: worksheet 1 of kind 469 exists and the gains are large
// enough or relate to a forestry scheme interest (parts A to D also when field 2769 is checked;
// part A also while a capital gains screen is shown).
enum class TCGTSchedulePart { A, BtoD, EtoN };
// Reads the field store at each call and keeps nothing, so the answer can change when a field
// changes. Without a worksheet of kind 469 it is false for each part, CGTMode or not. The schedule
// loaders ask before they open their view on that worksheet, so the deciding fields are read with
// the caller's window still current.
bool CGTSchedulePartApplies(TCGTSchedulePart part);

// The Index, Disc and Other numbers mostly run in threes, such as 711, 712 and 713, but the
// FMISInterest rows do not: they are 1173, 1171 and 1167 for NAA, and 1168, 1172 and 1170 for AA.
// The number between, 1169, belongs to part B to D. Look these up one by one instead of counting
// on from a neighbour. Collectables appear only in the NAA group, at 720 to 722.
#define QIVO_ROWS_TCGTPartA(F, O, SL, X)             \
  F(String, TFN, S, 1, "AAD")                        \
  F(String, TaxpayerName, S, 397, "XXX")             \
  F(String, ABN, S, 382, "EBN")                      \
  F(Double, NAASharesAndUnitsIndexCG, A, 711, "XXX") \
  F(Double, NAASharesAndUnitsDiscCG, A, 712, "XXX")  \
  F(Double, NAASharesAndUnitsOtherCG, A, 713, "XXX") \
  F(Double, NAAFMISInterestIndexCG, A, 1173, "XXX")  \
  F(Double, NAAFMISInterestDiscCG, A, 1171, "XXX")   \
  F(Double, NAAFMISInterestOtherCG, A, 1167, "XXX")  \
  F(Double, NAARealEstateIndexCG, A, 714, "XXX")     \
  F(Double, NAARealEstateDiscCG, A, 715, "XXX")      \
  F(Double, NAARealEstateOtherCG, A, 716, "XXX")     \
  F(Double, NAAOtherCGTAssetsIndexCG, A, 717, "XXX") \
  F(Double, NAAOtherCGTAssetsDiscCG, A, 718, "XXX")  \
  F(Double, NAAOtherCGTAssetsOtherCG, A, 719, "XXX") \
  F(Double, NAACollectablesIndexCG, A, 720, "XXX")   \
  F(Double, NAACollectablesDiscCG, A, 721, "XXX")    \
  F(Double, NAACollectablesOtherCG, A, 722, "XXX")   \
  F(Double, AASharesAndUnitsIndexCG, A, 723, "XXX")  \
  F(Double, AASharesAndUnitsDiscCG, A, 724, "XXX")   \
  F(Double, AASharesAndUnitsOtherCG, A, 725, "XXX")  \
  F(Double, AAFMISInterestIndexCG, A, 1168, "XXX")   \
  F(Double, AAFMISInterestDiscCG, A, 1172, "XXX")    \
  F(Double, AAFMISInterestOtherCG, A, 1170, "XXX")   \
  F(Double, AARealEstateIndexCG, A, 726, "XXX")      \
  F(Double, AARealEstateDiscCG, A, 727, "XXX")       \
  F(Double, AARealEstateOtherCG, A, 728, "XXX")      \
  F(Double, AAOtherCGTAssetsIndexCG, A, 729, "XXX")  \
  F(Double, AAOtherCGTAssetsDiscCG, A, 730, "XXX")   \
  F(Double, AAOtherCGTAssetsOtherCG, A, 731, "XXX")  \
  F(Double, TotalCYCGIndexCG, A, 732, "XXX")         \
  F(Double, TotalCYCGDiscCG, A, 733, "XXX")          \
  F(Double, TotalCYCGOtherCG, A, 734, "XXX")         \
  F(Double, TOFAGainDisc, A, 1174, "XXX")            \
  F(Double, TOFAGainOth, A, 1175, "XXX")

// A schedule part is a single object without items. Its loader does not clear it, so an object
// loaded a second time keeps its earlier values if the part no longer applies. This is the one
// part that CGTMode can bring in without large gains or a checked field.
class TCGTPartA : public TModelObject {
  QIVO_OBJECT(TCGTPartA, QIVO_ROWS_TCGTPartA)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// The CurrentYearCL, PriorYearNetCL and CLTransferred groups have four values each, with the total
// last. The numbering jumps inside the third: 747, 748 and 749 are followed by 1100. TotalCL then
// takes 1101 to 1103 and has no fourth value.
#define QIVO_ROWS_TCGTPartBtoD(F, O, SL, X)       \
  F(Double, SharesAndUnits, A, 735, "XXX")        \
  F(Double, FMISInterest, A, 1169, "XXX")         \
  F(Double, RealEstate, A, 736, "XXX")            \
  F(Double, OtherCGTAssetsEvents, A, 737, "XXX")  \
  F(Double, TotalCurrentYearCL, A, 738, "XXX")    \
  F(Double, CurrentYearCLIndexCG, A, 739, "XXX")  \
  F(Double, CurrentYearCLDiscCG, A, 740, "XXX")   \
  F(Double, CurrentYearCLOtherCG, A, 741, "XXX")  \
  F(Double, CurrentYearCLTotalCL, A, 742, "XXX")  \
  F(Double, PriorYearNetCLIndexCG, A, 743, "XXX") \
  F(Double, PriorYearNetCLDiscCG, A, 744, "XXX")  \
  F(Double, PriorYearNetCLOtherCG, A, 745, "XXX") \
  F(Double, PriorYearNetCLTotalCL, A, 746, "XXX") \
  F(Double, CLTransferredIndexCG, A, 747, "XXX")  \
  F(Double, CLTransferredDiscCG, A, 748, "XXX")   \
  F(Double, CLTransferredOtherCG, A, 749, "XXX")  \
  F(Double, CLTransferredTotalCL, A, 1100, "XXX") \
  F(Double, TotalCLIndexCG, A, 1101, "XXX")       \
  F(Double, TotalCLDiscCG, A, 1102, "XXX")        \
  F(Double, TotalCLOtherCG, A, 1103, "XXX")       \
  F(Double, TOFALoss, A, 1176, "XXX")

// Applies in the same cases as part A except for CGTMode. With a capital gains screen shown but
// small gains and neither field 2427 nor 2769 checked, part A is loaded and this part is not.
class TCGTPartBtoD : public TModelObject {
  QIVO_OBJECT(TCGTPartBtoD, QIVO_ROWS_TCGTPartBtoD)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Fields run in row order from 1105 to 1124 without a gap, so a number is 1105 plus the position
// counted from zero: SBRolloverOtherCG, the twentieth row, is 1105 + 19 = 1124. FromNAA and FromAA
// have a Disc value only, which breaks the pattern of threes after 1113.
#define QIVO_ROWS_TCGTPartEtoG(F, O, SL, X)           \
  F(Double, NAAIndexCG, A, 1105, "XXX")               \
  F(Double, NAADiscCG, A, 1106, "XXX")                \
  F(Double, NAAOtherCG, A, 1107, "XXX")               \
  F(Double, AAIndexCG, A, 1108, "XXX")                \
  F(Double, AADiscCG, A, 1109, "XXX")                 \
  F(Double, AAOtherCG, A, 1110, "XXX")                \
  F(Double, TotalCYCGAfterCLIndexCG, A, 1111, "XXX")  \
  F(Double, TotalCYCGAfterCLDiscCG, A, 1112, "XXX")   \
  F(Double, TotalCYCGAfterCLOtherCG, A, 1113, "XXX")  \
  F(Double, FromNAADiscCG, A, 1114, "XXX")            \
  F(Double, FromAADiscCG, A, 1115, "XXX")             \
  F(Double, SBAAReductionIndexCG, A, 1116, "XXX")     \
  F(Double, SBAAReductionDiscCG, A, 1117, "XXX")      \
  F(Double, SBAAReductionOtherCG, A, 1118, "XXX")     \
  F(Double, SBRetireExemptionIndexCG, A, 1119, "XXX") \
  F(Double, SBRetireExemptionDiscCG, A, 1120, "XXX")  \
  F(Double, SBRetireExemptionOtherCG, A, 1121, "XXX") \
  F(Double, SBRolloverIndexCG, A, 1122, "XXX")        \
  F(Double, SBRolloverDiscCG, A, 1123, "XXX")         \
  F(Double, SBRolloverOtherCG, A, 1124, "XXX")

// Shares the test value EtoN with parts H to J and K to N, so the three are loaded or skipped
// together as long as the deciding fields stay the same between the calls. Field 2769 has no
// effect on them.
class TCGTPartEtoG : public TModelObject {
  QIVO_OBJECT(TCGTPartEtoG, QIVO_ROWS_TCGTPartEtoG)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// Continues in row order from 1125 to 1135. NetCapitalGain is read from 1131 as it stands, not
// worked out from the totals and deductions before it. The event code is the only String among
// these rows.
#define QIVO_ROWS_TCGTPartHtoJ(F, O, SL, X)      \
  F(Double, TotalCGTIndex, A, 1125, "XXX")       \
  F(Double, TotalCGTDisc, A, 1126, "XXX")        \
  F(Double, TotalCGTOther, A, 1127, "XXX")       \
  F(Double, DeductionIndex, A, 1128, "XXX")      \
  F(Double, DeductionDisc, A, 1129, "XXX")       \
  F(Double, DeductionOther, A, 1130, "XXX")      \
  F(Double, NetCapitalGain, A, 1131, "XXX")      \
  F(Double, UNCLCollectables, A, 1132, "XXX")    \
  F(Double, UNCLCGTAssetsEvents, A, 1133, "XXX") \
  F(Double, ExemptCapitalGain, A, 1134, "XXX")   \
  F(String, CGTAssetEventCode, S, 1135, "XXX")

// The loader makes its own test and opens its own view, so it does not need part E to G to be
// loaded first.
class TCGTPartHtoJ : public TModelObject {
  QIVO_OBJECT(TCGTPartHtoJ, QIVO_ROWS_TCGTPartHtoJ)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// The run from 1136 to 1153 leaves out 1141, 1149 and 1152. TaxpayerTFN is field 1143 and separate
// from the TFN of part A, which is field 1. Fields 1151 and 1153 are read here with the YN kind,
// whereas the non-assessable worksheet reads a date and a number under the same numbers in its own
// window.
#define QIVO_ROWS_TCGTPartKtoN(F, O, SL, X)          \
  F(String, RolloverChosen, YN, 1136, "")            \
  F(Double, OriginalInterestsCB, A, 1137, "XXX")     \
  F(Double, ReplacementInterests, A, 1138, "XXX")    \
  F(Double, CashOtherConsiderations, A, 1139, "XXX") \
  F(String, AcquiringEntity, YN, 1140, "")           \
  F(Double, NumberOriginalEntities, A, 1142, "XXX")  \
  F(String, TaxpayerTFN, S, 1143, "XXX")             \
  F(Double, NumberOfShares, A, 1144, "XXX")          \
  F(Double, NumberOfOptionsRights, A, 1145, "XXX")   \
  F(Double, AmountOfConsiderations, A, 1146, "XXX")  \
  F(Double, FirstElementCBInterests, A, 1147, "XXX") \
  F(String, JointChoiceRollover, YN, 1148, "")       \
  F(Double, CBStakeholderInterests, A, 1150, "XXX")  \
  F(String, EmployeeShareScheme, YN, 1151, "")       \
  F(String, SameMajorityPreCGTAssets, YN, 1153, "")

// The caller's tag map is passed on to LoadRows, as in the other schedule parts; the worksheet
// collections ignore theirs and pass null.
class TCGTPartKtoN : public TModelObject {
  QIVO_OBJECT(TCGTPartKtoN, QIVO_ROWS_TCGTPartKtoN)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// The simple capital gains worksheet of the asset in the window: its values from the window
// (an empty field clears its value) and one item per cost-element row of list 1105.
#define QIVO_ROWS_TCGTSimpleWorksheet QIVO_ROWS_TCGTWorksheet

// Holds a smaller set of values than the full worksheet, plus the taxpayer's name. Amounts keep
// the same field numbers, such as 1113, 1114 and 1130 to 1141, but DateOFCGTEvent is read from 739
// here and from 1121 there, so the two lists cannot be merged by property name.
#define QIVO_ROWS_TCGTSimpleWorksheetCollection(F, O, SL, X) \
  F(String, TaxPayerName, FText, 397, "")                    \
  F(DateTime, Date, FDate, 396, "")                          \
  F(String, DescriptionOfAsset, FText, 710, "")              \
  F(String, TypeOfAsset, FAsset, 714, "")                    \
  F(String, CostBaseIndexed, FNum2, 1113, "")                \
  F(String, CostBasedReduced, FNum2, 1114, "")               \
  F(DateTime, DateOFCGTEvent, FDate, 739, "")                \
  F(String, CPIForQuarter, FNum2, 1122, "")                  \
  F(String, CapitalProceeds, FNum2, 1123, "")                \
  F(String, CapitalProceedsIG, FNum2, 1130, "")              \
  F(String, CapitalProceedsDG, FNum2, 1133, "")              \
  F(String, CapitalProceedsOG, FNum2, 1136, "")              \
  F(String, LessCostBaseIG, FNum2, 1131, "")                 \
  F(String, LessCostBaseDG, FNum2, 1134, "")                 \
  F(String, LessCostBaseOG, FNum2, 1137, "")                 \
  F(String, CapitalGainIG, FNum2, 1132, "")                  \
  F(String, CapitalGainDG, FNum2, 1135, "")                  \
  F(String, CapitalGainOG, FNum2, 1138, "")                  \
  F(String, ReducedCostBaseL, FNum2, 1139, "")               \
  F(String, LessCapitalProceedsL, FNum2, 1140, "")           \
  F(String, CapitalLossL, FNum2, 1141, "")

class TCGTSimpleWorksheet : public TModelObject {
  // This row macro is an alias without parameters: it expands to the name of the full worksheet's
  // macro, which then takes the arguments that follow. The items get the same properties and
  // columns but remain a type of their own.
  QIVO_OBJECT(TCGTSimpleWorksheet, QIVO_ROWS_TCGTSimpleWorksheet)
};
// The default tag map lets a caller holding this type load without an argument. C++ picks a
// default from the static type at the call, not from the override that runs, so it does not carry
// over to calls through a base pointer. The loader ignores the argument either way. When list 1105
// is empty the asset's values are still loaded and no item is added.
class TCGTSimpleWorksheetCollection : public TModelCollection<TCGTSimpleWorksheet> {
  QIVO_OBJECT(TCGTSimpleWorksheetCollection, QIVO_ROWS_TCGTSimpleWorksheetCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};
