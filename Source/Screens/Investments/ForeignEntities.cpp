// Item 19: foreign entities (page 22). An opening question, then for controlled foreign
// companies, transfers to non-resident trusts and foreign investment funds or life assurance
// policies a Yes/No question (kept in a pair of check fields) and a table whose totals are the
// lodged amounts. The totals are written whenever a table screen is left by Next or Back.

#include "FieldStore.h"
#include "FieldTests.h"
#include "ForeignIncome.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "XGrid.h"

#include <QTimer>

namespace {

using C = TControlledForeignCompaniesTable;
using R = TNonResidentTrustTransfersTable;
using F = TForeignInvestmentFundsTable;

// Asks once for the whole item. Only No is handled here: it answers the three entity questions in
// one go by deleting their data and setting their check fields. Yes is left to TKitScreen.
class TQ14_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    // The layout runs 100 ms later, from the event loop and not inside Shown. Passing the screen
    // as context makes Qt drop the call if the screen is destroyed first.
    QTimer::singleShot(100, this, [this] { LayoutControls(); });
  }
  void NoClicked() override {
    // The result tells whether the data was deleted. If it was not, neither the review marks nor
    // the check fields change, so they go on matching the data that is still there.
    if (DeleteItemData(Spec().deletion, true)) {
      MarkReviewed(GetScreenName());
      // These are the No fields of the three entity questions, and the next line clears their Yes
      // fields. Both loops are needed to keep each pair from showing two answers.
      for (int f : {178, 181, 184}) SetFieldChecked(f);
      for (int f : {179, 182, 185}) SetFieldUnchecked(f);
      RecalcForeignIncome();
    }
    // Stands outside the condition, so the user moves on even when the deletion did not take
    // place.
    MoveToNextPage();
  }
};
// The deletion list is the union of the lists of the three entity questions, twelve fields in all.
// A field added to one of those belongs here too, or a No at this screen would leave it filled.
QIVO_REGISTER_KIT_SCREEN(
    TQ14_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("19"),
        .help = 1047,
        .texts = {"<T1>Were you a Kelvandian resident for tax purposes who:<T0>",
                  "<*>had a direct or indirect interest in a controlled foreign company\n<*>at any time transferred or "
                  "caused the transfer of property (including money) or services to a non-resident trust, or\n<*>had "
                  "an interest in a foreign investment fund or a foreign life assurance policy?",
                  "If you are a temporary resident you do not need to show foreign investment income here."},
        .deletion = {180, 183, 186, 839, 840, 841, 1330, 1462, 1463, 1464, 1602, 1603},
    });

// The three entity questions: Yes goes to the table; No deletes the table's data (asking) and
// skips it.
class TEntityQuestion : public TKitScreen {
 public:
  // The class name is kept as a bare pointer, not copied, so it must outlive the screen. The
  // string literals passed by the macro uses do.
  TEntityQuestion(const TKitDeclaration& declaration, QWidget* owner, int yesBox, int noBox, const char* tableClass,
                  bool last)
      : TKitScreen(declaration, owner), FYes(yesBox), FNo(noBox), FTableClass(tableClass), FLast(last) {}

 protected:
  // Nothing is marked as reviewed here. The table that follows does that for itself and for this
  // question when its Next is clicked.
  void YesClicked() override {
    SetFieldChecked(FYes);
    SetFieldUnchecked(FNo);
    MoveToNextSubScreen();
  }
  void NoClicked() override {
    // The table is marked as reviewed along with the question, because a No skips it and its own
    // Next will not run.
    if (DeleteItemData(Spec().deletion, true)) {
      MarkReviewed(GetScreenName());
      MarkReviewed(QLatin1String(FTableClass));
      SetFieldChecked(FNo);
      SetFieldUnchecked(FYes);
    }
    // Moving on does not depend on the deletion. If it was declined, the data and both check
    // fields stay as they were and the table is still passed over.
    if (FLast) {
      // The last question leaves the page, so the foreign income is recalculated here, whether or
      // not anything was deleted.
      RecalcForeignIncome();
      MoveToNextPage();
    } else {
      // Two steps: one onto this question's table and one past it, to the next question.
      MoveSubScreenBy(2);
    }
  }

 private:
  int FYes, FNo;
  const char* FTableClass;
  bool FLast;
};

// Writes both the class and its registration. The declaration comes through the variable arguments
// because the preprocessor splits at commas inside braces, so a single named parameter could not
// hold it.
#define QIVO_ENTITY_QUESTION(Class, yes, no, table, last, ...)                                           \
  class Class : public TEntityQuestion {                                                                 \
   public:                                                                                               \
    Class(const TKitDeclaration& d, QWidget* owner) : TEntityQuestion(d, owner, yes, no, table, last) {} \
  };                                                                                                     \
  QIVO_REGISTER_KIT_SCREEN(Class, TKitKind::YesNo, __VA_ARGS__)

// The Yes field comes before the No field, although its number is the higher one. The table name
// must match the class that passes "TQ14_02" back, as each marks the other as reviewed by name.
QIVO_ENTITY_QUESTION(TQ14_02, 179, 178, "TQ14_04", false,
                     {
                         .caption = ItemScreenCaption("19"),
                         .help = 649,
                         .texts = {"<T1>Were you a Kelvandian resident with a direct or indirect interest in a "
                                   "controlled foreign company (CFC) who, alone or with associates, had controlling "
                                   "interests of 10% or more in a foreign company or effective control of one?<T0>"},
                         .deletion = {180, 839, 1462},
                     });
// The table paired with this question is TQ14_03a; the numbers in the class names do not give the
// order of the screens.
QIVO_ENTITY_QUESTION(TQ14_05, 182, 181, "TQ14_03a", false,
                     {
                         .caption = ItemScreenCaption("19"),
                         .help = 753,
                         .texts = {"<T1>Were you a Kelvandian resident who at any time, directly or indirectly, "
                                   "transferred or caused the transfer of property (including money) or services to "
                                   "a non-resident trust?<T0>"},
                         .deletion = {183, 840, 1463, 1603},
                     });
// The only question with the last flag set, so a No here recalculates and leaves the page where
// the others step over a table.
QIVO_ENTITY_QUESTION(TQ14_07, 185, 184, "TQ14_08", true,
                     {
                         .caption = ItemScreenCaption("19"),
                         .help = 755,
                         .texts = {"<T1>Were you a Kelvandian resident with an interest in a foreign investment "
                                   "fund (FIF) or a foreign life assurance policy (FLP)?<T0>",
                                   "A non-resident superannuation fund that is not employer-maintained counts as a "
                                   "FIF."},
                         .deletion = {186, 841, 1330, 1464, 1602},
                     });

// The entity tables: an amount needs a name; the totals are written however the table is left.
class TEntityTable : public TKitScreen {
 public:
  // The question's class name is held as a pointer and must outlive the screen. The recalc flag is
  // off for controlled foreign companies and on for the other two tables.
  TEntityTable(const TKitDeclaration& d, QWidget* owner, const char* questionClass, bool recalc)
      : TKitScreen(d, owner), FQuestion(questionClass), FRecalc(recalc) {}

 protected:
  // Column 0 must stay the name column in tables that use this version. The trust table overrides
  // it because it needs two names.
  virtual bool HasName(int row) const { return !Table()->Cells(0, row).trimmed().isEmpty(); }
  virtual void WriteItemTotals() = 0;
  void TableEdited(int col, int row) override {
    // A value typed in a row without a name is wiped at once. Column 0 is exempt, so the name
    // itself can be typed.
    if (col != 0 && !HasName(row)) Table()->SetCells(col, row, QString());
  }
  // Saving and totalling come before the move, while this screen and its grid are still the
  // current ones.
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    MarkReviewed(QLatin1String(FQuestion));
    Leave();
    MoveToNextSubScreen();
    // Read after the move: the item has seven screens, so a number above 7 means that the last
    // table has been passed.
    if (CurrentSubScreen > 7) MoveToNextPage();
  }
  // The totals are written first so that the recalculation works with the new amounts and not the
  // previous ones.
  void StoreDerivedFields() override {
    WriteItemTotals();
    if (FRecalc) RecalcForeignIncome();
  }

  // Adds up the column once and stores the same figure in each field listed, so those fields
  // cannot differ from one another.
  void SetTotal(std::initializer_list<int> fields, int col) {
    const double total = Table()->ColumnTotal(col);
    for (int f : fields) SetFieldVal(f, total);
  }

 private:
  void Leave() {
    Frame().SaveScreenFields();
    StoreDerivedFields();
  }
  const char* FQuestion;
  bool FRecalc;
};

class TQ14_04 : public TEntityTable {
 public:
  TQ14_04(const TKitDeclaration& d, QWidget* owner) : TEntityTable(d, owner, "TQ14_02", false) {}

 protected:
  // Both fields are also in the deletion list of TQ14_02, so a later No removes what is written
  // here. The other tables keep the same match with their questions.
  void WriteItemTotals() override { SetTotal({180, 1462}, C::Income); }
};
QIVO_REGISTER_KIT_SCREEN(TQ14_04, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("19"),
                             .help = 649,
                             .texts = {"<T1>Enter each controlled foreign company and the foreign income attributed "
                                       "to you from it.<T0>"},
                             .table = TKitTable{.field = C::Layout.field,
                                                .columns = {"Name of controlled foreign company\r(Not sent to the "
                                                            "ZRV)|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                                            "Attributed foreign income "
                                                            "amount|2|1|8|0|F|F||F||||-1|0|F|F|F|"},
                                                .widths = {320, 160},
                                                .rows = 5,
                                                .titleLines = 2,
                                                .totals = true},
                         });

class TQ14_03a : public TEntityTable {
 public:
  TQ14_03a(const TKitDeclaration& d, QWidget* owner) : TEntityTable(d, owner, "TQ14_05", true) {}

 protected:
  // An amount needs both the trust's and the trustee's name.
  bool HasName(int row) const override {
    // Spaces alone do not count as a name, for the trust or for the trustee.
    return !Table()->Cells(R::TrustName, row).trimmed().isEmpty() &&
           !Table()->Cells(R::TrusteeName, row).trimmed().isEmpty();
  }
  // Narrower than the base rule, which clears any column but the first. Under that rule a trustee
  // typed before the trust would vanish, since HasName is false until both are there. Here only
  // the income is cleared, so the names can be entered in either order.
  void TableEdited(int col, int row) override {
    if (col == R::Income && !HasName(row)) Table()->SetCells(col, row, QString());
  }
  void WriteItemTotals() override { SetTotal({183, 1603, 1463}, R::Income); }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ14_03a, TKitKind::Table,
    {
        .caption = ItemScreenCaption("19"),
        .help = 753,
        .texts = {"<T1>Enter each non-resident trust and the foreign income attributed to you "
                  "from it.<T0>"},
        .table = TKitTable{.field = R::Layout.field,
                           .columns = {"Name of non-resident trust|2|0|30|0|F|F|0|||||-1|0|F|F|T|",
                                       "Name of trustee or trustees|2|0|30|0|F|F|0|||||-1|0|F|F|F|",
                                       "Attributed foreign income|2|1|8|0|F|F||F||||-1|0|F|F|F|"},
                           .widths = {240, 240, 150},
                           .rows = 5,
                           .totals = true},
    });

class TQ14_08 : public TEntityTable {
 public:
  TQ14_08(const TKitDeclaration& d, QWidget* owner) : TEntityTable(d, owner, "TQ14_07", true) {}

 protected:
  void WriteItemTotals() override {
    // Three fields share the income total, while the tax column has a total of its own in field
    // 1330.
    SetTotal({186, 1602, 1464}, F::Income);
    SetTotal({1330}, F::ForeignTaxPaid);
  }
  bool CheckValid() override {
    // Blank rows are passed over, and the first faulty row ends the check with the cell to
    // correct.
    for (const TTableRow& row : Table()->View()) {
      if (row.IsBlank()) continue;
      // The tax must be stated even when there was none: income of 500 with a blank tax is
      // refused, and with a typed 0 it passes.
      if (row.Filled(F::Income) && row.Blank(F::ForeignTaxPaid))
        return Refuse(
            QString::fromUtf8(
                "You have entered an amount of attributed foreign income without showing an amount of foreign "
                "tax paid. If there was no foreign tax paid, enter '0'."),
            Table(), F::ForeignTaxPaid, row.Number());
      // A typed 0 for tax also needs income, so 0 and 0 is refused. In Qt, toLongLong gives 0 for
      // text that is not a whole number, so the test relies on income cells holding plain digits
      // without separators.
      if (row.Filled(F::ForeignTaxPaid) && (row.Blank(F::Income) || row.Text(F::Income).trimmed().toLongLong() == 0))
        return Refuse(QString::fromUtf8(
                          "The 'Attributed foreign income' column must have a value greater than $0 when an amount has "
                          "been entered into the 'Foreign tax paid' column."),
                      Table(), F::Income, row.Number());
    }
    // The kit's own checks still have to run, and do so once the rows have passed.
    return TKitScreen::CheckValid();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ14_08, TKitKind::Table,
    {
        .caption = ItemScreenCaption("19"),
        .help = 755,
        .texts = {"<T1>Enter each foreign investment fund or foreign life assurance policy, the "
                  "foreign income attributed to you and the foreign tax paid.<T0>"},
        .table = TKitTable{.field = F::Layout.field,
                           .columns = {"FIF or FLP name|2|0|40|0|F|F|0|||||-1|0|F|F|T|",
                                       "Attributed foreign income|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                                       "Foreign tax paid|2|1|11|0|F|F|2|F|0|99999999||-1|0|F|F|F|"},
                           .widths = {300, 150, 130},
                           .rows = 7,
                           .totals = true},
    });

}  // namespace
