// Item T10, the tax offset for maintaining a parent, a spouse's parent or an invalid relative
// (page 64): the relatives, the shares of their maintenance when another person helped, and the
// offset worked out from them.

#include "AdjustedTaxableIncome.h"
#include "DependantOffsets.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "OffsetScreens.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QMap>
#include <algorithm>
#include <cmath>

using namespace Offsets;

namespace {
// Takes the user through the claim for a maintained relative and works out the offset. The entry
// question, the table of relatives, the question about help and the table of shares leave their
// answers in fields, and the result screen reads those fields again to compute the amount.
// Relatives and shares are two separate tables joined by name, and a flag field says whether the
// shares count at all. The click handlers jump by screen number.
enum : int { kRelatives = 480, kShares = 481, kShared = 482, kOffsetCopy = 483, kOffset = 222, kHold = 2751 };
const std::vector<int> kItemFields{222, 480, 481, 482, 483};
constexpr int kNextItem = 6501;
using R = TDependentRelativesTable;
using S = TRelativeSharesTable;

void Go(int screen) { SetPositionToScreen(screen); }

// A whole number in a cell; anything else counts as 0.
int64_t WholeNumber(const QString& text) {
  bool ok = false;
  // The whole text has to be a number for the conversion to succeed: " 40 " gives 40 after
  // trimming, but "12.5" and an empty cell both give 0.
  const qlonglong v = text.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

class TQ42_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    SetFieldUnchecked(kHold);
    // The income details come before the relatives: first the taxpayer's (6409), then, if there is
    // a spouse, the spouse's (6408). The table of relatives (6402) is reached once neither is
    // lacking.
    if (!IsTaxpayerATIComplete())
      Go(6409);
    else
      Go(!Frame().HasSpouse() || IsSpouseATIComplete() ? 6402 : 6408);
  }
  void NoClicked() override {
    if (DeleteItemData(kItemFields, true)) MarkReviewed(QStringLiteral("TQ42_01"));
    Go(kNextItem);
  }
};

// A table whose rows are begun by a name: a cell edited in a row without one is emptied again.
class TNamedRowsTable : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void TableEdited(int col, int row) override {
    if (col != 0 && Table()->Cells(0, row).trimmed().isEmpty()) Table()->SetCells(col, row, QString());
  }
  // The first named row that lacks one of the columns: its message, the cursor on the cell.
  bool RowsComplete(std::initializer_list<std::pair<int, const char*>> required) {
    // Rows are tried from the top and columns in the order the caller lists them, so the user is
    // led to one gap at a time. A table with no named rows passes.
    for (const TTableRow& row : Table()->View()) {
      if (row.Blank(0)) continue;
      for (const auto& [col, title] : required)
        if (row.Blank(col)) {
          return Refuse(QStringLiteral("'%1' must be completed.").arg(QLatin1String(title)), Table(), col, row.Number(),
                        mtError);
        }
    }
    return true;
  }
};

class TQ42_02 : public TNamedRowsTable {
 public:
  using TNamedRowsTable::TNamedRowsTable;

 protected:
  // Also checked while going back.
  bool CheckValid() override {
    return RowsComplete({{R::Type, "Type"}, {R::ATI, "ATI"}, {R::Days, "Number of days"}}) && TKitScreen::CheckValid();
  }
  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQ42_02"));
    Go(6403);
  }
};

class TQ42_03 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    // The flag starts unchecked on either answer. After Yes the shares screen checks it when it is
    // shown, so the shares begin to count once that screen has been reached.
    SetFieldUnchecked(kShared);
    Go(6404);
  }
  void NoClicked() override {
    SetFieldUnchecked(kShared);
    // Without help the shares have no meaning, so the table is emptied, and the screen that is
    // passed over is marked as reviewed here.
    ClearField(kShares);
    MarkReviewed(QStringLiteral("TQ42_04"));
    Go(6405);
  }
};

// 6404: the shares of maintenance, one row for each relative of the table before.
class TQ42_04 : public TNamedRowsTable {
 public:
  using TNamedRowsTable::TNamedRowsTable;

 protected:
  void Shown() override {
    SetFieldChecked(kShared);
    const TTableView relatives(R::Layout);
    TXGrid* g = Table();
    if (relatives.Rows() + 1 > g->RowCount()) g->SetRowCount(relatives.Rows() + 1);
    for (int r = 1; r < g->RowCount(); ++r) {
      const int i = r - 1;
      if (i < relatives.Rows()) {
        g->SetCells(S::Name, r, relatives.Text(i, R::Name));
      } else {
        // Below the last relative every column is emptied, or the shares of relatives since
        // removed would remain in the table.
        for (int c = 0; c < S::ColumnCount; ++c) g->SetCells(c, r, QString());
      }
    }
  }
  void TableEdited(int col, int row) override {
    TNamedRowsTable::TableEdited(col, row);
    if (col != S::Yours) return;
    TXGrid* g = Table();
    if (g->Cells(S::Name, row).trimmed().isEmpty()) {
      g->SetCells(S::Yours, row, QString());
      g->SetCells(S::Others, row, QString());
      return;
    }
    // An emptied share reads as 0 and gives Others 100. A share of 60 gives 40, and 130 is cut to
    // 100 and gives 0.
    int64_t yours = WholeNumber(g->Cells(S::Yours, row));
    if (yours > 100) {
      yours = 100;
      g->SetCells(S::Yours, row, QStringLiteral("100"));
    }
    g->SetCells(S::Others, row, QString::number(100 - yours));
  }
  // Back leaves without the check: it stores the shares as typed and loses nothing.
  bool CheckValid() override {
    return (Frame().MovingBack() || RowsComplete({{S::Yours, "Yours"}})) && TKitScreen::CheckValid();
  }
  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQ42_04"));
    Go(6405);
  }
};

// 6405: the offset: for each relative the rate for the days, less a quarter of the relative's
// income above 282, shared by the shares of maintenance.
class TQ42_05 : public TKitScreen {
 public:
  TQ42_05(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowInTags(*this, [](int) { return WholeMoney(GetFieldVal(kOffset)); });
  }

  static double RelativeAmount(const QString& type, int64_t ati, int64_t days) {
    // A type without a capital P, an empty one included, gets the lower rate.
    const double rate = type.contains(QLatin1Char('P')) ? 1645 : 823;
    // Days beyond 365 add nothing. A parent maintained for 73 days gets 1645 * 73 / 365 = 329.
    double amount = rate * std::min<int64_t>(days, 365) / 365;
    // Income from 283 to 285 takes nothing off; 286 takes off 1 and 1282 takes off 250. The
    // reduction is not scaled by the days, so the 329 for 73 days becomes 79.
    if (ati >= 286) amount -= (ati - 282) / 4.0;
    // A high income would make the amount negative: of a full year's 823 nothing is left from an
    // income of 3574 on.
    return std::clamp(amount, 0.0, rate);
  }

  static double Total() {
    const TTableView relatives(R::Layout), shares(S::Layout);
    // Shares are looked up by trimmed upper-case name, so case and outer spaces do not matter. Of
    // two rows with the same name the later one counts.
    QMap<QString, std::pair<int64_t, int64_t>> share;
    for (int i = 0; i < shares.Rows(); ++i)
      share.insert(shares.Text(i, S::Name).trimmed().toUpper(),
                   {WholeNumber(shares.Text(i, S::Yours)), WholeNumber(shares.Text(i, S::Others))});
    double sum = 0;
    for (int i = 0; i < relatives.Rows(); ++i) {
      const QString name = relatives.Text(i, R::Name).trimmed();
      if (name.isEmpty()) continue;
      double amount = RelativeAmount(relatives.Text(i, R::Type), WholeNumber(relatives.Text(i, R::ATI)),
                                     WholeNumber(relatives.Text(i, R::Days)));
      // A relative without a share row keeps the unshared amount.
      if (FieldChecked(kShared) && share.contains(name.toUpper())) {
        const auto [yours, others] = share.value(name.toUpper());
        // A share of 60 against 40 turns 1395 into 837. If both numbers are 0 the amount stays
        // unshared, which also avoids a division by zero.
        if (yours + others != 0) amount = amount * yours / (yours + others);
      }
      sum += amount;
    }
    // The sum is rounded once, half up, and not each relative: two amounts of 411.25 give 822.5
    // and so 823.
    double total = std::trunc(sum + 0.5);
    if (ExceedsFamilyIncomeLimit(false)) total = ENTERED_ZERO;
    return total;
  }

 protected:
  void Shown() override {
    const double total = Total();
    // Both fields are written before the texts are refreshed, because the text reads field 222 and
    // not this total.
    SetFieldVal(kOffsetCopy, total);
    SetFieldVal(kOffset, total);
    RecalcDerivedFields();
    RefreshTexts(*this);
  }
};

class TQ42_NON : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override { ClearField(kOffset); }
};

const char* const kNameColumn = "Name of dependant\r(Not sent to the ZRV)|0|0|30|0|F|F|||||||0|0|F|F|";
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQ42_01, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T10"),
     .help = 817,
     .texts = {"<T1>Did you <C12;J213>maintain<.;T1> your parent, your spouse's parent or an <C12;J210>invalid "
               "relative<.;T1>?<.>"}});
// The name must stay the first column, since TNamedRowsTable tests column 0 to tell whether a row
// has begun.
QIVO_REGISTER_KIT_SCREEN(
    TQ42_02, TKitKind::Table,
    {.caption = ItemScreenCaption("T10"),
     .help = 64,
     .texts = {"Enter each parent, spouse's parent or invalid relative you maintained. Type P for a parent or "
               "spouse's parent, I for an invalid relative."},
     .table = TKitTable{
         .field = kRelatives,
         .columns = {kNameColumn, "Type|2|0|1|0|F|T|1|P,I|||2|1|2|P|I|T|F|F|", "ATI|2|1|8|0|F|F|0|F||||-1|0|T|F|F|",
                     "Number of days|2|1|3|0|F|F|0|F|0|365||-1|0|T|F|F|"},
         .widths = {240, 60, 100, 110},
         .rows = 8,
         .titleLines = 2}});
QIVO_REGISTER_KIT_SCREEN(TQ42_03, TKitKind::YesNo,
                         {.caption = ItemScreenCaption("T10"),
                          .help = 817,
                          .texts = {"<T1>Did another person help you to maintain your dependant?<.>"}});
QIVO_REGISTER_KIT_SCREEN(TQ42_04, TKitKind::Table,
                         {.caption = ItemScreenCaption("T10"),
                          .help = 817,
                          .texts = {"Enter your share of the maintenance of each dependant, in percent."},
                          .table = TKitTable{
                              .field = kShares,
                              .columns = {"Name of dependant\r(Not sent to the ZRV)|0|0|30|0|T|F|||||||0|0|F|F|",
                                          "Yours|2|1|3|0|F|F|0|F|0|100||-1|0|T|F|F|",
                                          "Others|2|1|3|0|T|F|0|F|0|100||-1|0|T|F|F|"},
                              .widths = {240, 80, 80},
                              .rows = 8,
                              .titleLines = 2,
                              .enterColumn = 1}});
QIVO_REGISTER_KIT_SCREEN(TQ42_05, TKitKind::Information,
                         {.caption = ItemScreenCaption("T10"),
                          .help = 413,
                          .texts = {"<T1><@QivoCapitalized> has worked out your dependant tax offset to be: <V1><.>"},
                          .onNext = GoToScreen(kNextItem)});
QIVO_REGISTER_KIT_SCREEN(TQ42_NON, TKitKind::Information,
                         {.caption = ItemScreenCaption("T10"),
                          .help = 817,
                          .texts = {"As you were not a Kelvandian resident for tax purposes, you cannot claim this tax "
                                    "offset."},
                          .onNext = GoToScreen(kNextItem)});
QIVO_KIT_SCREEN(
    TInfoScreen, TQT10_NotEntitled,
    {.caption = ItemScreenCaption("T10"),
     .help = 817,
     .texts = {"You are not eligible for this tax offset as your <C12;J234>adjusted taxable income<.> or combined "
               "adjusted taxable income (if you had a spouse) is over <@AdjustedTaxableIncome>."},
     .onNext = GoToScreen(kNextItem)});
