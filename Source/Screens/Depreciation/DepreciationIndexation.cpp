// Indexation of the cost base (screens 1752, 2405 and 4004): the further assessable balancing
// adjustment of an asset acquired before 21 September 1999 is reduced by indexing the cost
// elements of its cost base (DepreciationIndexation.h). The first row of the table is the asset's
// cost; the user enters the other elements below it. A date that is not a date is refused, named.

#include "DepreciationIndexation.h"
#include "DateText.h"
#include "DeclineInValue.h"
#include "DepreciationLinks.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "JumpSetters.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"
#include "XGrid.h"
#include "YearConstants.h"

#include <QScopedValueRollback>
#include <QTableWidget>

// The asset's window fields by name, for this file only: a named namespace keeps the directive
// out of the files a unity batch puts after this one.
namespace depreciation_indexation_screen {
using namespace asset;

namespace {

// Columns count from 0, in the order of the table's columns in the registration below; rows count
// from 1, with the cost in row 1. Store reads the date and the two amount columns and writes the
// last three.
enum TCol { DateCol, DescriptionCol, AmountCol, ExcludedCol, CpiCol, FactorCol, IndexedCol };

// The screen is shown twice: the first show picks an asset and has the frame open its worksheet,
// and the show that follows for that worksheet fills the grid. From then on a click on a cell or a
// user's change to one runs Store, which reads the grid and the window fields, calculates and
// writes the results back.
class TQdpr_02d : public TKitScreen {
 public:
  TQdpr_02d(const TKitDeclaration& declaration, QWidget* owner)
      : TKitScreen(declaration, owner), FKind(DepreciationKindOfPage(CurrentPage)) {
    setWindowTitle(DepreciationFollowCaption(FKind));
    TXGrid* grid = Table();
    // The cost row stays as the worksheet gives it.
    grid->OnEnterCell = [](TXGrid*, int, int row) { return row != 1; };
    // Columns count from 0 and the help sections from 1, so a click in the Amount column (2) shows
    // section 3.
    connect(grid, &QTableWidget::cellClicked, this, [this](int, int column) {
      if (TTextLbl* help = NoteLabel(1)) help->SetCurrentSection(column + 1);
      Recalculate();
    });
    // FillCostRow and Store write cells too, which raises this signal; without the FFilling test
    // their own writes would start Store again from inside.
    connect(grid, &QTableWidget::itemChanged, this, [this] {
      if (!FFilling) Recalculate();
    });
    // A V tag in the texts carries the number of a window field, such as 1123 for
    // IndexationReduction; this turns the field's present value into whole dollars.
    for (TTextLbl* label : {TextLabel(0), NoteLabel(0)})
      if (label) label->TagEvents().onScreenTag = [](int field) { return WholeDollarText(GetFieldVal(field, true)); };
  }

 protected:
  void FormShow(QObject* sender) override {
    // FOpened is set before the worksheet is opened, because opening it shows this screen again
    // and that show has to reach the base class.
    if (!sender && !FOpened) {
      FOpened = true;
      // The worksheet screen records a number when its Next leads here. While none is recorded,
      // the first asset that qualifies is taken.
      const int number = IndexationWorksheetNumber > 0 ? IndexationWorksheetNumber : AssetToIndex();
      if (FKind == 0 || number == 0) {
        // Nothing to index: on to the summary.
        MoveToNextSubScreen();
        PostShowCurrentScreen();
        return;
      }
      Frame().OpenWorksheet(FKind, number);
      Frame().SetWorksheetPickListVisible(false);
      return;
    }
    TKitScreen::FormShow(sender);
  }
  // The cost row goes in before the calculation, since Store reads it from the grid as the first
  // element.
  void Shown() override {
    Frame().SetWorksheetPickListVisible(false);
    FillCostRow();
    Recalculate();
  }
  // Going back is not held up by a bad date. Otherwise Store itself does the checking, so a page
  // that passes has also been stored.
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    QString bad;
    if (!Store(bad)) {
      return Refuse(QStringLiteral("The date \"%1\" is not a valid date. Enter the date as dd/mm/yyyy before "
                                   "continuing.")
                        .arg(bad),
                    Table(), mtError);
    }
    return true;
  }
  void NextClicked() override {
    QString bad;
    Store(bad);
    MoveToNextSubScreen();
  }
  // The rental totals wait until the screen is gone, so the answer is only kept here and the
  // destructor acts on it.
  void BackClicked() override { FTotalsDue = BackFromDepreciation(FKind); }
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    QString bad;
    if (FOpened && FKind != 0) Store(bad);
  }

 public:
  ~TQdpr_02d() override {
    if (FTotalsDue) FinishBackToRentalSchedule(FKind);
  }

 private:
  // The first asset of the kind whose further adjustment is included and indexed.
  int AssetToIndex() const {
    // Worksheet numbers start at 1 while the getters take an index from 0, hence n - 1. Store
    // applies the same three tests before it counts the further adjustment, so the two places must
    // change together. The date test is strict: an asset acquired on the limit date itself does
    // not qualify.
    for (int n : WorksheetNumbers(FKind)) {
      const QDate acquired = ParseShortDate(GetWorksheetFieldStr(FKind, n - 1, Acquired).trimmed());
      const QVariant no = GetWorksheetValue(FKind, n - 1, ExcludedNo);
      if (GetWorksheetFieldVal(FKind, n - 1, FurtherAssessable) > ENTERED_ZERO && no.isValid() && no.toBool() &&
          acquired.isValid() && acquired < GetDate21Sep1999())
        return n;
    }
    return 0;
  }

  void FillCostRow() {
    // Holds off the recalculation that each of these writes would otherwise start on a half-filled
    // row.
    const QScopedValueRollback filling(FFilling, true);
    TXGrid* grid = Table();
    grid->SetCells(DateCol, 1, GetFieldStr(Acquired));
    grid->SetCells(DescriptionCol, 1, QStringLiteral("Cost for depreciation"));
    grid->SetCells(AmountCol, 1, FormatFixed(GetFieldVal(Cost, true), 2));
  }

  // Shows the indexation; false (nothing shown or stored) when a date is not a date.
  bool Recalculate() { return Store(FBadDate); }
  // Nothing is written until CalcIndexation has given a result. Without one, the grid and the
  // fields stay as they were and the caller gets false, with the text for CheckValid's message in
  // bad.
  bool Store(QString& bad) {
    TIndexationEntries entries;
    entries.disposalDate = GetFieldStr(Disposed);
    entries.ratioText = GetFieldStr(Ratio);
    entries.cost = ToUnits(GetFieldVal(Cost, true));
    entries.further = ToUnits(GetFieldVal(FurtherBefore, true));
    // Blank rows are skipped, so an element's index is not its grid row; rows keeps the match.
    // With rows 1 and 3 filled and row 2 blank it holds 1 and 3, and the results of element 1 go
    // to grid row 3.
    std::vector<int> rows;
    for (const TTableRow& row : Table()->View()) {
      if (row.IsBlank()) continue;
      entries.elements.push_back({row.Text(DateCol), row.Units(AmountCol), row.Units(ExcludedCol)});
      rows.push_back(row.Number());
    }
    const std::optional<TIndexation> r = CalcIndexation(entries, bad);
    if (!r) return false;
    {
      const QScopedValueRollback filling(FFilling, true);
      TXGrid* grid = Table();
      for (size_t i = 0; i < r->elements.size(); ++i) {
        const TIndexedElement& e = r->elements[i];
        // An element that is not indexed gets empty texts, which also removes figures left by an
        // earlier calculation.
        grid->SetCells(CpiCol, rows[i], e.indexed ? FloatToFixedStr(10, 2, e.cpi) : QString());
        grid->SetCells(FactorCol, rows[i], e.indexed ? FloatToFixedStr(10, 3, FromUnits(e.factor)) : QString());
        grid->SetCells(IndexedCol, rows[i], e.indexed ? FloatToFixedStr(10, 2, FromUnits(e.amount)) : QString());
      }
    }
    SetFieldVal(IndexationReduction, FromUnits(r->reduction));
    SetFieldVal(FurtherTotal, FromUnits(r->total));
    if (FieldNotEmpty(Acquired)) {
      // The total assessable amount counts the further adjustment less its reduction.
      const QDate acquired = ParseShortDate(GetFieldStr(Acquired).trimmed());
      const bool included = GetFieldVal(FurtherAssessable) > ENTERED_ZERO && FieldChecked(ExcludedNo) &&
                            acquired.isValid() && acquired < GetDate21Sep1999();
      // With 5,000 assessable, offsets of 1,000, a further adjustment of 3,000 and a reduction of
      // 800, the total is 4,000 + 2,200 = 6,200. If the further adjustment is not included, it
      // stays at 4,000.
      TMoneyUnits total = ToUnits(GetFieldVal(Assessable, true)) - ToUnits(GetFieldVal(Offsets, true));
      if (included) total += ToUnits(GetFieldVal(FurtherBefore, true)) - r->reduction;
      SetFieldVal(TotalAssessable, FromUnits(total));
      const TMoneyUnits pp = ToUnits(PercentStrToFloatDef(GetFieldStr(PPPercent), 0));
      const TMoneyUnits npp = ToUnits(PercentStrToFloatDef(GetFieldStr(NPPPercent), 0));
      // Only kind 12 divides the total, and only when the two percentages pass SharesTotal100. The
      // two results replace what the worksheet screen stored in these fields, so that the shares
      // follow the indexed total.
      if (FKind == 12 && SharesTotal100(pp, npp)) {
        const auto shares = SplitShares(total, pp);
        SetFieldVal(FirstShare, FromUnits(shares[0]));
        SetFieldVal(FirstShare + 1, FromUnits(shares[1]));
      }
    }
    // The labels read the fields through onScreenTag, so they are refreshed after the fields are
    // set; earlier, they would show the previous amounts.
    for (TTextLbl* label : {TextLabel(0), NoteLabel(0)})
      if (label) label->Refresh();
    return true;
  }

  // Fixed at construction, so the destructor still has the right kind after CurrentPage has moved
  // on.
  const int FKind;
  QString FBadDate;
  bool FOpened = false;
  bool FFilling = false;
  bool FTotalsDue = false;
};

// The order of the columns, TCol and the numbered sections of the second note must stay in step:
// the indexation factor is column 5 (FactorCol) and its help is section 6.
QIVO_REGISTER_KIT_SCREEN(
    TQdpr_02d, TKitKind::Entry,
    {
        .caption = "Depreciation",
        .help = 1163,
        .texts = {"<X0>The further assessable balancing adjustment of <V1121> can be reduced by calculating the "
                  "effect of indexation on the cost base.\n"
                  "The cost of the asset is shown in the first row. Enter below it each other element of the cost "
                  "base, such as the cost of improvements, with the date it was incurred."},
        .table = TKitTable{.field = CostElements,
                           .columns = {"Date\rincurred|0|2|10|0|F|F|||||-1|0|F|F|F|",
                                       "Description of expense|0|0|40|0|F|F|0|||||-1|0|F|F|F|",
                                       "Amount|1|1|10|0|F|F|2|F||||-1|0|F|F|F|",
                                       "Excluded\ramount|1|1|10|0|F|F|2|F||||-1|0|F|F|F|",
                                       "CPI|1|1|10|0|T|F|1|F||||-1|0|F|F|F|",
                                       "Indexation\rfactor|1|1|10|0|T|F|3|F||||-1|0|F|F|F|",
                                       "Indexed\ramount|1|1|10|0|T|F|2|F||||-1|0|F|F|F|"},
                           .widths = {75, 140, 75, 75, 45, 65, 75},
                           .rows = 8,
                           .titleLines = 2,
                           .totals = true},
        .notes = {"Indexation has reduced the further assessable adjustment by: <V1123>\n"
                  "The total further assessable balancing adjustment is: <V1124>",
                  "<s1>Date incurred: the date each element of the cost base was incurred (dd/mm/yyyy).\n"
                  "<s2>Description of expense: what the element of the cost base was.\n"
                  "<s3>Amount: the amount of the element.\n"
                  "<s4>Excluded amount: the part of the amount that may not be indexed.\n"
                  "<s5>CPI: the consumer price index of the quarter the element was incurred in.\n"
                  "<s6>Indexation factor: the index of the disposal's quarter divided by the element's, never "
                  "below 1.\n"
                  "<s7>Indexed amount: the amount less the excluded amount, times the factor."},
        .recordHistory = false,
    });

}  // namespace
}  // namespace depreciation_indexation_screen
