// Item 12: discounts on employee share scheme interests. Each scheme summary is one worksheet
// (kind 1985, screen 3202); whenever that screen closes, the summary table (list field 2737) is
// rebuilt from the worksheets and the item totals recomputed. 3205 shows the summary.

#include "AppMessages.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ForeignIncome.h"
#include "FormatSettings.h"
#include "Identifiers.h"
#include "JumpSetters.h"
#include "Money.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

namespace {

// The numbers run without a gap from 710 to 718, and code relies on that. RebuildSummary walks
// them in order to fill one table row, so a field's column is its number less 710: TFNWithheld,
// 716, lands in column 6. CheckValid loops over 712 to 718 to find any amount. A new field needs a
// place in this run and a matching column and width in the summary table.
enum : int {
  EmployerName = 710,
  EmployerABN = 711,
  EligibleReduction = 712,
  NotEligibleReduction = 713,
  DeferralDiscount = 714,
  AssessableDiscount = 715,
  TFNWithheld = 716,
  ForeignDiscount = 717,
  ForeignTaxPaid = 718
};
constexpr int kKind = 1985;
constexpr TTableLayout kSummary{2737, 9};

// The summary table from the stored worksheets, then the item's totals.
void RebuildSummary() {
  // The table is one flat list, row after row, with nine strings for each worksheet. Two
  // worksheets give 18 strings, and the second employer's name is at index 9.
  QStringList rows;
  for (int n : WorksheetNumbers(kKind)) {
    // The loop below reads plain field numbers with no worksheet number, so the worksheet has to
    // be selected before any of them is read.
    SelectWorksheet(kKind, n);
    for (int f = EmployerName; f <= ForeignTaxPaid; ++f) {
      // An empty field still adds an empty string. Skipping it would move each later value of the
      // list one column to the left. The two tax amounts are written as currency text, while the
      // discounts are rounded to whole dollars, so 100.6 becomes 101.
      if (FieldEmpty(f))
        rows << QString();
      else if (f == EmployerName || f == EmployerABN)
        rows << GetFieldStr(f);
      else if (f == TFNWithheld || f == ForeignTaxPaid)
        rows << UnitsToCurrencyText(ToUnits(GetFieldVal(f, true)));
      else
        rows << QString::number(RoundToInt(GetFieldVal(f, true)));
    }
    // Each worksheet goes back under its own number before the next one is selected into the same
    // fields.
    StoreWorksheet(kKind, n);
  }
  ZeroWorksheetWindow();
  // The whole list is replaced, so a deleted worksheet leaves no row behind, and with no
  // worksheets at all the table becomes empty.
  SetFieldLst(kSummary.field, rows);
  CalcEmployeeShareSchemeAmounts();
}

QIVO_KIT_SCREEN(
    TYesNoScreen, TEmployeeShareSchemes_01,
    {
        .caption = ItemScreenCaption("12"),
        .help = 69,
        .texts = {"<T1>Did any of the following apply to you:<.>",
                  "<*><T1>you received a discount on employee share scheme (ESS) interests acquired under a taxed "
                  "upfront scheme<T0>\n<*><T1>you had a deferred taxing point for ESS interests acquired at a "
                  "discount under a deferral scheme<T0>\n<*><T1>a cessation time happened during the income year "
                  "for shares, stapled securities or rights acquired before July 2009 for which you did not elect to "
                  "be taxed upfront?<T0>",
                  "<T1>This is a new item."},
        .deletion = {2693, 2694, 2695, 2696, 2698, 2578, 2707, 2743, 2736, 2737, 2764},
        .onNo = Then(DeleteItemThen(nullptr),
                     [](TKitScreen&) {
                       // The totals are worked out again after the deletion step, so that they do
                       // not keep amounts from the deleted data. Both this answer and Next on the
                       // summary screen lead to 301.
                       CalcEmployeeShareSchemeAmounts();
                       SetScreen301();
                     }),
    });

class TEmployeeShareSchemes_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;
  // Rebuilding in the destructor covers each way of closing the screen, not just Next. This body
  // runs before the base class destructor, so the summary shows only what was stored in the
  // worksheets by that moment.
  ~TEmployeeShareSchemes_02() override { RebuildSummary(); }

 protected:
  // The checks run in a fixed order and the first failure ends them, so the user sees one message
  // at a time. Later checks lean on earlier ones: past the first, any amount or ABN implies a
  // name.
  bool CheckValid() override {
    const bool name = Filled(EmployerName), abn = Filled(EmployerABN);
    bool anyAmount = false;
    for (int f = EligibleReduction; f <= ForeignTaxPaid; ++f) anyAmount = anyAmount || Filled(f);
    if (!name && (abn || anyAmount))
      return Stop(QStringLiteral("You must enter Employer’s name, as shown on your employee share scheme summary."),
                  EmployerName);
    // The ABN is optional, so its validity is tested only when something was typed.
    if (abn && !IsValidABN(EditFor(EmployerABN)->text(), true))
      return Stop(QStringLiteral("Invalid Kelvandian business number (ABN)."), EmployerABN);
    // This applies only when both name and ABN are present; a name alone does not trigger it.
    if (name && abn && !anyAmount)
      return Stop(QStringLiteral("You must enter Employee share scheme details, as shown on your employee share "
                                 "scheme summary."),
                  EligibleReduction);
    // Filled looks at the text, so a typed 0 satisfies this check and a blank does not. An
    // assessable discount on its own does not call for a TFN amount, as it is left out of the
    // list.
    if ((name || abn) && (Filled(EligibleReduction) || Filled(NotEligibleReduction) || Filled(DeferralDiscount)) &&
        !Filled(TFNWithheld))
      return Stop(QStringLiteral("You must enter TFN amounts withheld from discounts. If no TFN amounts were "
                                 "withheld, enter ‘0’."),
                  TFNWithheld);
    // Tax withheld needs a discount to be withheld from, and a foreign discount does not count as
    // one here. Without an ABN this check is passed over, but a positive amount is then stopped by
    // the 50% check below, because twice the amount exceeds a total of 0.
    if (name && abn && !Filled(EligibleReduction) && !Filled(NotEligibleReduction) && !Filled(DeferralDiscount) &&
        !Filled(AssessableDiscount) && Filled(TFNWithheld) && Units(TFNWithheld) > 0)
      return Stop(QStringLiteral("You must enter other Employee share scheme details, as shown on your employee share "
                                 "scheme summary."),
                  EligibleReduction);
    // Units turns a typed 0 into this marker, so "more than nothing" has to be tested against the
    // marker and not against 0.
    const int64_t zero = ENTERED_ZERO_UNITS.Units();
    // Even a typed 0 for foreign tax paid needs a foreign discount above zero. The next check asks
    // for the reverse, so a positive foreign discount and its tax are always entered together.
    if (Filled(ForeignTaxPaid) && (!Filled(ForeignDiscount) || Units(ForeignDiscount) <= zero))
      return Stop(QStringLiteral("The amount of ‘Foreign source discounts’ must be greater than $0 when an amount has "
                                 "been entered into ‘Foreign tax paid’."),
                  ForeignDiscount);
    if (Units(ForeignDiscount) > zero && !Filled(ForeignTaxPaid))
      return Stop(QStringLiteral("Enter the foreign tax paid amount. If it is zero enter ‘0’."), ForeignTaxPaid);
    // The assessable discount is kept out of this sum because the 50% limit on TFN amounts ignores
    // it. The foreign discount check adds it back.
    const int64_t upfrontAndDeferred = Units(EligibleReduction) + Units(NotEligibleReduction) + Units(DeferralDiscount);
    // Equality is allowed. With 300, 200 and 100 in the first three discounts and 50 assessable, a
    // foreign discount of 650 passes and 651 is stopped.
    if (Units(ForeignDiscount) > zero && Units(ForeignDiscount) > upfrontAndDeferred + Units(AssessableDiscount))
      return Stop(QStringLiteral("The amount of ‘Foreign source discounts’ must not be greater than the \n\rtotal of "
                                 "‘Discount from taxed upfront scheme – eligible for reduction’ ,\n\r‘Discount from "
                                 "taxed upfront scheme – not eligible for reduction’, \n\r‘Discount from deferral "
                                 "scheme’ and ‘Assessable discount on shares \n\racquired before 1 July 2009 and "
                                 "‘cessation time’ occurred during this income year’."),
                  EligibleReduction);
    // Doubling the withheld amount keeps the comparison in whole units, with no division.
    // Discounts of 1,000 allow 500 withheld but not 501. The first condition lets a typed 0
    // through; without it, twice the marker would be compared with the total, which is 0 when the
    // discounts are blank.
    if (Units(TFNWithheld) > zero && 2 * Units(TFNWithheld) > upfrontAndDeferred)
      return Stop(
          QStringLiteral("The amount you entered at ‘TFN amounts withheld from discounts’ \n\rcannot be greater "
                         "than 50% of the total of ‘Discount from taxed upfront \n\rscheme – eligible for "
                         "reduction’, ‘Discount from taxed upfront scheme – \n\rnot eligible for reduction’ "
                         "and ‘Discount from deferral scheme’. \n\r"),
          TFNWithheld);
    return true;
  }
  // Goes to the "another scheme" question and passes over sub-screen 3, which only that question
  // chooses.
  void NextClicked() override { SetSubScreen(4); }

 private:
  // Spaces alone count as blank, and a typed 0 counts as filled. The checks that ask for an
  // explicit 0 depend on this difference.
  bool Filled(int field) const { return !EditFor(field)->text().trimmed().isEmpty(); }
  // An amount in units; a typed "0" reads as the entered-zero marker.
  int64_t Units(int field) const {
    // A blank gives a plain 0, which adds nothing to the sums and stays distinct from a typed
    // zero.
    if (!Filled(field)) return 0;
    // Rounding matters because the edit's value is binary floating point: 0.29 times 100 comes out
    // just under 29, and cutting off the fraction would lose a unit.
    const int64_t u = RoundToInt(EditFor(field)->NumValue() * UNITS_PER_DOLLAR);
    return u == 0 ? ENTERED_ZERO_UNITS.Units() : u;
  }
  // Returns false in every case, so a check can show its message, move the focus and fail in one
  // return statement.
  bool Stop(const QString& text, int field) {
    ShowAppMessage(text);
    EditFor(field)->setFocus();
    return false;
  }
};
// CheckValid finds its edits by field number, so each field from 710 to 718 needs an entry control
// here.
QIVO_REGISTER_KIT_SCREEN(
    TEmployeeShareSchemes_02, TKitKind::Worksheet,
    {
        .caption = ItemScreenCaption("12"),
        .help = 69,
        .texts = {"<T1>Enter the details from one employee share scheme summary.<T0>"},
        .controls = {Paragraph("<T1>Employer details<T0>"), TextEntry(EmployerName, "Employer's name", 30),
                     Amount(EmployerABN, "Employer's Kelvandian business number", ntABN),
                     Paragraph("<T1>Employee share scheme details<T0>"),
                     Paragraph("Discount from taxed upfront scheme"),
                     Amount(EligibleReduction, "Eligible for reduction"),
                     Amount(NotEligibleReduction, "Not eligible for reduction"),
                     Amount(DeferralDiscount, "Discount from deferral scheme"),
                     Amount(AssessableDiscount,
                            "Assessable discount on shares acquired before 1 July 2009 and "
                            "'cessation time' occurred during this income year"),
                     Amount(TFNWithheld, "TFN amounts withheld from discounts", ntCurrencyCnt),
                     Paragraph("<T1>Show any foreign source discounts and foreign tax paid below<T0>"),
                     Amount(ForeignDiscount, "Foreign source discounts"),
                     Amount(ForeignTaxPaid, "Foreign tax paid", ntCurrencyCnt)},
        .worksheetKind = kKind,
    });

// 3204: another scheme? Without all the income tests reviewed, a discount eligible for the
// reduction first leads to their review.
QIVO_KIT_SCREEN(TYesNoScreen, TEmployeeShareSchemes_04,
                {
                    .caption = ItemScreenCaption("12"),
                    .help = 69,
                    .texts = {"<T1>Do you have another employee share scheme?<.>",
                              "Each employee share scheme summary needs its own worksheet."},
                    .onYes = GoToSubScreen(2),
                    .onNo =
                        [](TKitScreen&) {
                          // One unchecked field of the four is enough to count the tests as not
                          // reviewed.
                          const bool testsReviewed =
                              FieldChecked(2728) && FieldChecked(2729) && FieldChecked(2732) && FieldChecked(2733);
                          // With 800 in field 2693 and field 2732 unchecked, this goes to
                          // sub-screen 3. With all four checked, or with nothing above 0 in 2693,
                          // it goes straight to the summary, 5.
                          SetSubScreen(GetFieldVal(2693, true) > 0 && !testsReviewed ? 3 : 5);
                        },
                });

class TEmployeeShareSchemes_05 : public TKitScreen {
 public:
  TEmployeeShareSchemes_05(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The rows are copies built from the worksheets, so a row removed here would return at the
    // next rebuild. A scheme has to be removed through its worksheet.
    Table()->DoNotDelete = true;
    // Label 1 is the second text, the one holding the V2578 tag. The function ignores the number
    // passed to it and always gives field 2578, so it suits a text with a single tag of this kind.
    TextLabel(1)->TagEvents().onScreenTag = [](int) { return FormatMoney(GetFieldVal(2578, true), 0); };
  }

 protected:
  // The label is refreshed last because its text comes from field 2578; refreshed earlier, it
  // could show the total from before the recalculation.
  void Shown() override {
    RecalcDerivedFields();
    CalcEmployeeShareSchemeAmounts();
    TextLabel(1)->Refresh();
  }
  void NextClicked() override { SetScreen301(); }
};
// The columns must follow the field order used by RebuildSummary. The ABN column has width 0 but
// must stay, since the list holds a string for it in each row.
QIVO_REGISTER_KIT_SCREEN(
    TEmployeeShareSchemes_05, TKitKind::Table,
    {
        .caption = ItemScreenCaption("12"),
        .help = 69,
        .texts = {"Based on the details you have entered, the following summary is provided for your review.",
                  "<T1>Based on the information you have entered, <@qivo> has determined your total assessable "
                  "discount is: <V2578>"},
        .table = TKitTable{.field = kSummary.field,
                           .columns = {"Employer's name|2|0|30|0|T|F|0|||||-1|0|F|T|F|",
                                       "Employer's ABN|2|0|11|0|T|F|0|||||-1|0|F|T|F|",
                                       "Discount from taxed upfront schemes - eligible for "
                                       "reduction|2|1|8|0|T|F||F||||-1|0|F|T|F|",
                                       "Discount from taxed upfront schemes - not eligible for "
                                       "reduction|2|1|8|0|T|F||F||||-1|0|F|T|F|",
                                       "Discount from deferral schemes|2|1|8|0|T|F||F||||-1|0|F|T|F|",
                                       "Assessable discount on shares acquired before 1 July 2009 and 'cessation time' "
                                       "occurred during this income year|2|1|8|0|T|F||F||||-1|0|F|T|F|",
                                       "TFN amounts withheld from discounts|2|1|11|0|T|F|2|F||||-1|0|F|T|F|",
                                       "Foreign source discounts|2|1|8|0|T|F||F||||-1|0|F|T|F|",
                                       "Foreign tax paid|2|1|11|0|T|F|2|F||||-1|0|F|T|F|"},
                           .widths = {150, 0, 95, 95, 95, 130, 95, 95, 95},
                           .rows = 6,
                           .titleLines = 7,
                           .totals = true},
    });

}  // namespace
