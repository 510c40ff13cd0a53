// Item 14, personal services income (page 16): whether the PSI rules apply (the results test, a
// determination, the 80% rule and the three personal services business tests), the main business
// activity, the payment summaries, other PSI, the deductions and the net PSI.

#include "BusinessScreens.h"
#include "CalcFields.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QComboBox>

namespace {

// No at 1601 deletes these fields. The answer pair of that question (2020 and 2008) and the main
// activity (274) are not among them, so NoClicked deals with those separately.
const std::vector<int> kItemFields{131, 157, 176, 177, 261, 264, 284, 372,  380,  387,  388,
                                   389, 390, 466, 474, 826, 827, 828, 1335, 1336, 1337, 1338};
// The answers that a Yes to the results test makes pointless: the determination, the 80% rule and
// the three business tests. The results test's own pair, 1335 and 1336, is left out, so deleting
// this list cannot touch it.
const std::vector<int> kTestFields{176, 177, 1337, 1338, 826, 827, 828};

// Keeps a Yes/No pair exclusive by writing both boxes each time, so changing an answer leaves no
// stale tick. The Yes field comes first and is not always the lower number: the determination
// passes 177 before 176, the results test 1335 before 1336.
void Answer(int yes, int no, bool answer) {
  SetFieldType(yes, dtCheckbox);
  SetFieldType(no, dtCheckbox);
  answer ? SetFieldChecked(yes) : SetFieldUnchecked(yes);
  answer ? SetFieldUnchecked(no) : SetFieldChecked(no);
}
// Clears without asking the user, unlike DeleteItemData with true, whose result callers test
// before they go on.
void Clear(std::initializer_list<int> fields) {
  for (int f : fields) ClearField(f);
}
// Marks screens that the chosen path skips, so they do not stay open for review. The names are
// plain text, so renaming a screen class means changing them by hand; the compiler will not notice
// a mismatch.
void Reviewed(std::initializer_list<const char*> names) {
  for (const char* n : names) MarkReviewed(QLatin1String(n));
}

// 1601: Yes goes on to the PSI rules; No clears the item (the user may keep it and stay).
class TQPSI_01 : public TKitScreen {
 public:
  TQPSI_01(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) { UpdateEntrepreneursListFlag(); }

 protected:
  // The answer is stored before MarkEntrepreneursBusiness is called, and NoClicked keeps the same
  // order.
  void YesClicked() override {
    Answer(2020, 2008, true);
    SetPositionToScreen(1602);
    MarkEntrepreneursBusiness();
  }
  // The deletion comes first because it can be declined; the early return then leaves the answer,
  // the review mark and the position as they were. Only after it succeeds is No recorded.
  void NoClicked() override {
    if (!DeleteItemData(kItemFields, true)) return;  // the data is kept: the question stays
    Answer(2020, 2008, false);
    MarkReviewed(GetScreenName());
    OfferToClearDeferredLosses();
    bool business = false;
    // Looks for other business data in twelve fields. If a single one is filled, say 278, then
    // 274, 984 and 2128 stay, as the main activity in 274 is still needed outside this item. They
    // are cleared only when all twelve are empty.
    for (int f : {278, 279, 163, 164, 247, 248, 365, 366, 367, 369, 370, 371}) business = business || !FieldEmpty(f);
    if (!business) Clear({274, 984, 2128});
    MarkEntrepreneursBusiness();
    MoveToNextPage();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQPSI_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("14"),
        .help = 478,
        .texts = {"<T1>Did you receive income from personal services you provided as a sole trader?<T0>",
                  "Personal services income (PSI) is income that is mainly a reward for your personal efforts or "
                  "skills, such as the income of a consultant, a contractor or a professional.",
                  "<X8>Income you received as an employee is shown at item 1. PSI subject to foreign resident "
                  "withholding is shown at item 15."},
    });

// Screen 1602, between Yes at the question and the results test. It has no onNext, so moving on is
// left to TInfoScreen.
QIVO_KIT_SCREEN(TInfoScreen, TQPSI_02,
                {
                    .caption = ItemScreenCaption("14"),
                    .help = 478,
                    .texts = {"<T1>The PSI rules may limit the deductions you can claim "
                              "against your personal services income.<T0>",
                              "The following questions decide whether the rules apply to you. "
                              "If you are entitled to the entrepreneurs tax offset, the details "
                              "of this item are used to work it out."},
                });

// A Yes/No question of the PSI tests: the screen marks itself reviewed, then answers.
class TPSITestScreen : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // The mark is set before the answer is handled, so it stands even when Yes() returns early, as
  // the results test does when the user keeps the other answers.
  void YesClicked() override {
    MarkReviewed(GetScreenName());
    Yes();
  }
  void NoClicked() override {
    MarkReviewed(GetScreenName());
    No();
  }
  // Each test stores its answer and picks the next screen in these two hooks. They must call
  // SetPositionToScreen themselves, because the click handlers do nothing after them.
  virtual void Yes() = 0;
  virtual void No() = 0;
};

// 1603: the results test. Yes clears the other tests (the user may keep them and stay).
class TQPSI_15 : public TPSITestScreen {
 public:
  using TPSITestScreen::TPSITestScreen;

 protected:
  // If the user declines the deletion, neither the answer nor the position changes. Otherwise the
  // results test settles the matter by itself: the five later test screens are marked reviewed and
  // 1610 tells the user that the rules do not apply.
  void Yes() override {
    if (!DeleteItemData(kTestFields, true)) return;
    Answer(1335, 1336, true);
    Clear({176, 177, 1337, 1338, 826, 827, 828});
    Reviewed({"TQPSI_04", "TQPSI_16", "TQPSI_06", "TQPSI_07", "TQPSI_08"});
    SetPositionToScreen(1610);
  }
  // Later test answers are kept here, since the user now goes on to those questions and may
  // confirm or change them.
  void No() override {
    Answer(1335, 1336, false);
    SetPositionToScreen(1604);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQPSI_15, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("14"),
                             .help = 508,
                             .texts = {"<T1>Results test<T0>",
                                       "For at least 75% of your personal services income (PSI):",
                                       "• you were paid for producing a specified result;\n• you provided the tools "
                                       "and equipment needed to do the work; and\n• you were liable to rectify "
                                       "defects in your work.",
                                       "<T1>Did you satisfy the results test?<T0>"},
                         });

// Screen 1604, the determination, asked after the results test has failed.
class TQPSI_04 : public TPSITestScreen {
 public:
  using TPSITestScreen::TPSITestScreen;

 protected:
  // A determination ends the tests in the user's favour. The answers to the later questions are
  // cleared without asking, and their screens count as reviewed because the user will not pass
  // through them.
  void Yes() override {
    Answer(177, 176, true);
    Clear({1337, 1338, 826, 827, 828});
    Reviewed({"TQPSI_16", "TQPSI_06", "TQPSI_07", "TQPSI_08"});
    SetPositionToScreen(1610);
  }
  void No() override {
    Answer(177, 176, false);
    SetPositionToScreen(1605);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQPSI_04, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("14"),
                             .help = 509,
                             .texts = {"<T1>Have you received a personal services business determination from the "
                                       "Commissioner that was in force for the whole of the period you earned "
                                       "personal services income (PSI)?<T0>"},
                         });

// Screen 1605, the 80% rule. Its answers point the opposite way to the other tests: Yes means that
// the PSI rules apply, while No still leaves the three business tests to try.
class TQPSI_16 : public TPSITestScreen {
 public:
  using TPSITestScreen::TPSITestScreen;

 protected:
  // Goes to 1611, the start of the data entry, and not to 1610. The business tests are not asked
  // on this path, so their ticks are removed; a tick left in 826 would contradict the outcome.
  void Yes() override {
    Answer(1337, 1338, true);
    Clear({826, 827, 828});
    Reviewed({"TQPSI_06", "TQPSI_07", "TQPSI_08"});
    SetPositionToScreen(1611);
  }
  void No() override {
    Answer(1337, 1338, false);
    SetPositionToScreen(1606);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQPSI_16, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("14"),
                             .help = 144,
                             .texts = {"<T1>Did you receive 80% or more of your personal services income (PSI) from "
                                       "one source?<T0>"},
                         });

// Screen 1606, shown after No to the 80% rule and before the first business test.
QIVO_KIT_SCREEN(TInfoScreen, TQPSI_05,
                {
                    .caption = ItemScreenCaption("14"),
                    .help = 146,
                    .texts = {"<T1>You received less than 80% of your personal services "
                              "income (PSI) from each source.<T0>",
                              "You must satisfy one of the three personal services business "
                              "tests that follow for the PSI rules not to apply."},
                });

// Each of the three business tests has a single box (826, 827 and 828) instead of a Yes/No pair,
// so No is stored as an unticked box.
class TQPSI_06 : public TPSITestScreen {
 public:
  using TPSITestScreen::TPSITestScreen;

 protected:
  // One passed test is enough, so the other two boxes are unticked, their screens are marked
  // reviewed and 1610 follows.
  void Yes() override {
    SetFieldChecked(826);
    SetFieldUnchecked(827);
    SetFieldUnchecked(828);
    Reviewed({"TQPSI_07", "TQPSI_08"});
    SetPositionToScreen(1610);
  }
  // Leaves 827 and 828 alone, because 1608 and 1609 come next and store their own answers.
  void No() override {
    SetFieldUnchecked(826);
    SetPositionToScreen(1608);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQPSI_06, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("14"),
                             .help = 510,
                             .texts = {"<T1>Personal services business test 1 – unrelated clients test<T0>",
                                       "You produced the income from offering your services to the public, and from "
                                       "two or more clients who are not associated with each other.",
                                       "<T1>Did you satisfy the unrelated clients test?<T0>"},
                         });

class TQPSI_07 : public TPSITestScreen {
 public:
  using TPSITestScreen::TPSITestScreen;

 protected:
  // Unticks the test that follows but not 826, which belongs to the question before it.
  void Yes() override {
    SetFieldChecked(827);
    SetFieldUnchecked(828);
    Reviewed({"TQPSI_08"});
    SetPositionToScreen(1610);
  }
  void No() override {
    SetFieldUnchecked(827);
    SetPositionToScreen(1609);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQPSI_07, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("14"),
                             .help = 511,
                             .texts = {"<T1>Personal services business test 2 – employment test<T0>",
                                       "You engaged others to do at least 20% of the principal work.",
                                       "<T1>Did you satisfy the employment test?<T0>"},
                         });

class TQPSI_08 : public TPSITestScreen {
 public:
  using TPSITestScreen::TPSITestScreen;

 protected:
  void Yes() override {
    SetFieldChecked(828);
    SetPositionToScreen(1610);
  }
  // The last test decides between the two outcomes. 828 has just been unticked, so 826 and 827
  // settle it: with 827 ticked from an earlier answer the result is 1610, with neither ticked it
  // is 1611 and the rules apply.
  void No() override {
    SetFieldUnchecked(828);
    SetPositionToScreen(FieldChecked(826) || FieldChecked(827) || FieldChecked(828) ? 1610 : 1611);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQPSI_08, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("14"),
                             .help = 513,
                             .texts = {"<T1>Personal services business test 3 – business premises test<T0>",
                                       "You maintained and used business premises that were used exclusively for "
                                       "your work and physically separate from your home and your clients' premises.",
                                       "<T1>Did you satisfy the business premises test?<T0>"},
                         });

// 1610: the PSI rules do not apply; the item's amounts go.
QIVO_KIT_SCREEN(TInfoScreen, TQPSI_09,
                {
                    .caption = ItemScreenCaption("14"),
                    .help = 478,
                    .texts = {"<T1>Based on your answers to the personal services income (PSI) conditions, "
                              "you are excluded from the PSI rules and no further information is "
                              "required for this item.<T0>"},
                    .onNext =
                        [](TKitScreen&) {
                          // The three table screens are skipped on this path, so they are marked
                          // reviewed here.
                          Reviewed({"TQPSI_11", "TQPSI_12", "TQPSI_13"});
                          // These are the fields of kItemFields without the answers to the tests.
                          // The answers stay, as they are the grounds for the exclusion, while
                          // amounts entered on an earlier pass through the tables go without a
                          // question.
                          Clear({387, 388, 389, 390, 380, 466, 474, 131, 157, 261, 264, 284, 372});
                          MoveToNextPage();
                        },
                });

// 1611: the main business activity.
class TQPSI_10 : public TKitScreen {
 public:
  // The automatic tab order is off for every user, but the explicit chain is built only for a
  // screen reader.
  TQPSI_10(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    SetAutoTabOrder(false);
    if (VisionImpairedMode) {
      // A screen reader reads the explanation, then comes to the list.
      QWidget* previous = nullptr;
      // The casts give the braced list one element type. The list box is no TTextLbl, so it keeps
      // its own focus policy while the two labels gain one.
      for (QWidget* w : {static_cast<QWidget*>(TextLabel(0)), static_cast<QWidget*>(TextLabel(1)), ControlFor(274)}) {
        if (qobject_cast<TTextLbl*>(w)) w->setFocusPolicy(Qt::TabFocus);
        // The first pass has no predecessor and links nothing. The next two link the first label
        // to the second and the second label to the list.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
      }
    }
  }

 protected:
  // Callers use the pointer directly, so control 274 must stay a Combo in the declaration below;
  // with another kind of control the cast would give null.
  QComboBox* List() const { return qobject_cast<QComboBox*>(ControlFor(274)); }
  // An empty choice is refused only on the way forward, so a user can go back without picking an
  // activity first.
  bool CheckValid() override {
    if (!Frame().MovingBack() && List()->currentText().isEmpty()) {
      return Refuse(
          QStringLiteral("Description of main business or professional activity is required. Select the most "
                         "appropriate\r\ndescription of your main business activity from the drop-down list."),
          List(), mtError);
    }
    return TKitScreen::CheckValid();
  }
  // The industry code is looked up from the text of the chosen entry. With no choice the method
  // returns at once and leaves the stored code and 381 as they are.
  void StoreDerivedFields() override {
    if (List()->currentText().isEmpty()) return;
    StoreIndustryCode(List()->currentText());
    // The 1 is only a default: a 3 already in 381 stays 3.
    if (FieldEmpty(381)) {
      SetFieldType(381, dtNumeric);
      SetFieldVal(381, 1);
    }
  }
  // The industry code is stored before the move, so the screens that follow can rely on it.
  void NextClicked() override {
    StoreDerivedFields();
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQPSI_10, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("14"),
                             .help = 514,
                             .texts = {"<T1>The personal services income (PSI) rules apply to you.<T0>",
                                       "Select the description of your main business or professional activity."},
                             .controls = {Combo(274, "Main business or professional activity", {}, 100)
                                              .WithEntries(IndustryDescriptions)
                                              .Width(330)},
                         });

// The tables of the item: a hint below the table follows the column entered; Next marks the
// screen reviewed and stores what it derives from its table. With a key column, a value typed
// beside a blank first cell is removed at once.
class TPSITableScreen : public TKitScreen {
 public:
  // Pass keyed as true only for a table whose first column must be filled in each used row,
  // because TableEdited wipes the other cells beside a blank one.
  TPSITableScreen(const TKitDeclaration& d, QWidget* owner, bool keyed = false) : TKitScreen(d, owner), FKeyed(keyed) {}

 protected:
  // Starts with the hint of the first column, as no cell may have been entered yet.
  void Shown() override {
    NoteLabel(0)->SetCurrentSection(1);
    // For a screen reader the hint that follows the column is no stop of its own.
    if (VisionImpairedMode) NoteLabel(0)->setFocusPolicy(Qt::NoFocus);
  }
  // Hint sections count from 1 and columns from 0. Entering column 2 of the payment summaries, the
  // type of payment, shows section 3. A table therefore needs one section per column, in the same
  // order.
  void TableCellEntered(int col, int) override { NoteLabel(0)->SetCurrentSection(col + 1); }
  // In a keyed table, 500 typed as the amount of a row without a name disappears again. Edits to
  // column 0 itself are exempt, or a row could not be begun.
  void TableEdited(int col, int row) override {
    TXGrid* g = Table();
    if (FKeyed && col != 0 && CellBlank(g, 0, row) && !g->Cells(col, row).isEmpty()) g->SetCells(col, row, QString());
  }
  // StoreDerivedFields is virtual, so this one handler stores the sums of whichever table is
  // shown.
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    StoreDerivedFields();
    MoveToNextSubScreen();
  }
  // The check of a begun row: refuses with "All columns must be completed." when it is not.
  bool RowsComplete(const std::function<bool(const TTableRow& row)>& incomplete) {
    // The first row that the predicate reports stops the check. Going back skips the rows, but the
    // base class check still runs.
    if (!Frame().MovingBack())
      for (const TTableRow& row : Table()->View())
        if (incomplete(row)) return Refuse(QStringLiteral("All columns must be completed."), Table(), mtError);
    return TKitScreen::CheckValid();
  }

 private:
  const bool FKeyed;
};

// 1612: payment summaries of PSI from which tax was withheld, summed by the type of payment.
class TQPSI_11 : public TPSITableScreen {
 public:
  // The table is not keyed, because the payer's ABN in the first column may be left blank; keyed,
  // it would lose everything typed beside a blank ABN.
  TQPSI_11(const TKitDeclaration& d, QWidget* owner) : TPSITableScreen(d, owner) {
    if (VisionImpairedMode) SetAutoTabOrder(false);
  }

 protected:
  using T = TPSIBusinessTable;
  // Going back skips both row checks, so a half-typed row does not hold the user on the screen.
  bool CheckValid() override {
    if (Frame().MovingBack()) return TKitScreen::CheckValid();
    const TXGrid* g = Table();
    for (const TTableRow& row : g->View()) {
      int blank = 0;
      // Counts the blanks in columns 1 to 4, leaving out the ABN. None means a complete row and 4
      // an unused one, and both pass. A row with name, type and gross but no tax counts 1 and is
      // refused, since such a payment belongs on the next screen.
      for (int c = 1; c <= 4; ++c) blank += row.Blank(c) ? 1 : 0;
      if (blank > 0 && blank < 4)
        return Refuse(QStringLiteral("All columns (other than 'Payer's ABN/WPN') must be completed.\r\nIf "
                                     "no tax was withheld from this payment,\r\ndelete this payment from "
                                     "the table and enter it at the next screen."),
                      Table(), mtError);
      // Tax of exactly half the gross is accepted: with a gross of 1,000, 500 passes and 501 is
      // refused.
      if (ToUnits(CellValue(row, T::Income)) / 2 < ToUnits(CellValue(row, T::TaxWithheld)))
        return RefuseWithheldOverHalf(*this);
    }
    return TKitScreen::CheckValid();
  }
  void StoreDerivedFields() override {
    const TXGrid* g = Table();
    TMoneyUnits sums[3][2] = {};  // V, S, N: gross, tax withheld
    for (const TTableRow& row : g->View()) {
      const QString type = row.Text(T::PaymentType).trimmed().toUpper();
      // The first letter's position in "VSN" selects the row of sums: V gives 0, S gives 1 and N
      // gives 2. A blank type and an unknown letter both give -1, and the row is left out of the
      // totals.
      const int kind = type.isEmpty() ? -1 : static_cast<int>(QStringLiteral("VSN").indexOf(type.at(0)));
      if (kind < 0) continue;
      sums[kind][0] += ToUnits(CellValue(row, T::Income));
      sums[kind][1] += ToUnits(CellValue(row, T::TaxWithheld));
    }
    // The rows must follow the V, S, N order used above, not the order of the field numbers: S
    // goes to 261 and 390, N to 157 and 389. The first of each pair takes the gross, the second
    // the tax.
    static const int fields[3][2] = {{131, 388}, {261, 390}, {157, 389}};
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 2; ++i) {
        // Clearing first keeps a sum from an earlier visit from surviving when its rows have been
        // deleted or given another type.
        ClearField(fields[k][i]);
        SetFieldType(fields[k][i], dtCurrency);
        PutUnits(fields[k][i], sums[k][i]);
      }
  }
};
// The letters offered for the type of payment must match the "VSN" lookup in StoreDerivedFields; a
// new type would need a row of sums and a pair of fields as well.
QIVO_REGISTER_KIT_SCREEN(
    TQPSI_11, TKitKind::Table,
    {
        .caption = ItemScreenCaption("14"),
        .help = 515,
        .texts = {"<T1>Enter the details of personal services income (PSI) from which tax was withheld, as shown on "
                  "your PAYG payment summaries.<T0>"},
        .table = TKitTable{.field = TPSIBusinessTable::Layout.field,
                           .columns = {"Payer's ABN/WPN\r(Sent to the ZRV)|0|3|11|0|F|F|||||||0|T|F|F|",
                                       "Payer's name|0|0|38|0|F|F|0|||||-1|0|T|F|F|",
                                       "Type of\rpayment|0|0|1|0|F|F|1||||4|1|3|V – voluntary agreement|S – labour "
                                       "hire or other specified payments|N – withholding where ABN not quoted|T|F|F|",
                                       "Gross\rpayment|1|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|",
                                       "Tax\rwithheld|1|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|"},
                           .widths = {110, 170, 70, 90, 90},
                           .rows = 6,
                           .titleLines = 2,
                           .totals = true},
        .notes = {"<s1>Enter the payer's ABN or withholding payer number, if it is shown.<s2>Enter the payer's name as "
                  "shown on the payment summary.<s3>Choose the type of payment: V, S or N.<s4>Enter the gross "
                  "payment.<s5>Enter the tax withheld from this payment."},
    });

// Other PSI, summed into the single field 264, with the payer's name as the key column.
class TQPSI_12 : public TPSITableScreen {
 public:
  TQPSI_12(const TKitDeclaration& d, QWidget* owner) : TPSITableScreen(d, owner, true) {}

 protected:
  using T = TOtherPSITable;
  bool CheckValid() override {
    // A named payer needs a gross amount. Unused rows pass because their name is blank.
    return RowsComplete([](const TTableRow& row) { return row.Filled(T::PayerName) && row.Blank(T::Gross); });
  }
  void StoreDerivedFields() override {
    const double total = Table()->ColumnTotal(T::Gross);
    // A total that is not above ENTERED_ZERO_UNITS clears 264, so a table that has been emptied
    // leaves no old amount in the total at the end of the item.
    if (ToUnits(total) > ENTERED_ZERO_UNITS)
      SetFieldVal(264, total);
    else
      ClearField(264);
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQPSI_12, TKitKind::Table,
    {
        .caption = ItemScreenCaption("14"),
        .help = 516,
        .texts = {"<T1>Enter in the table below the details of any other personal services income (PSI) affected by "
                  "the PSI measures.<T0>"},
        .table = TKitTable{.field = TOtherPSITable::Layout.field,
                           .columns = {"Payer's name\r(Not sent to the ZRV)|0|0|38|0|F|F|0|||||-1|0|T|F|F|",
                                       "Gross amount|1|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|"},
                           .widths = {300, 120},
                           .rows = 6,
                           .titleLines = 2,
                           .totals = true},
        .notes = {"<s1>Enter the name of the payer.<s2>Enter the gross amount of the income."},
    });

// The deductions, split by category into payments to associates (284) and other deductions (372).
class TQPSI_13 : public TPSITableScreen {
 public:
  TQPSI_13(const TKitDeclaration& d, QWidget* owner) : TPSITableScreen(d, owner, true) {
    // Field 380 has to be of type dtList. Content held under another type is dropped before the
    // type is set, while an existing list is left untouched, so opening the screen again loses
    // nothing.
    if (GetFieldType(380) != dtList) {
      ClearField(380);
      SetFieldType(380, dtList);
    }
  }

 protected:
  using T = TPSIDeductionsTable;
  bool CheckValid() override {
    // A described deduction needs both its category and its amount, since without a category the
    // amount would count in neither sum.
    return RowsComplete([](const TTableRow& row) {
      return row.Filled(T::Description) && (row.Blank(T::Category) || row.Blank(T::Amount));
    });
  }
  // Only the first letter of the category matters, in either case. Rows of A 300, O 50 and A 200
  // put 500 in 284 and 50 in 372.
  void StoreDerivedFields() override {
    TMoneyUnits associates = 0, other = 0;
    for (const TTableRow& row : Table()->View()) {
      const QString category = row.Text(T::Category).trimmed().toUpper();
      const TMoneyUnits amount = ToUnits(CellValue(row, T::Amount));
      if (category.startsWith(QLatin1Char('A'))) associates += amount;
      if (category.startsWith(QLatin1Char('O'))) other += amount;
    }
    for (auto [field, sum] : {std::pair{284, associates}, std::pair{372, other}}) {
      ClearField(field);
      SetFieldType(field, dtCurrency);
      PutUnits(field, sum);
    }
  }
};
// The category letters A and O offered here are the ones StoreDerivedFields tests for.
QIVO_REGISTER_KIT_SCREEN(
    TQPSI_13, TKitKind::Table,
    {
        .caption = ItemScreenCaption("14"),
        .help = 517,
        .texts = {"<T1>Personal services income deductions<T0>"},
        .table = TKitTable{.field = TPSIDeductionsTable::Layout.field,
                           .columns = {"Deduction description\r(Not sent to the "
                                       "ZRV)|0|0|38|0|F|F|0|||||-1|0|T|F|F|",
                                       "Deduction\rcategory|0|0|1|0|F|F|1||||3|1|2|A – payments to "
                                       "associates|O – other deductions|T|F|F|",
                                       "Amount|1|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|"},
                           .widths = {280, 90, 110},
                           .rows = 6,
                           .titleLines = 2,
                           .totals = true},
        .notes = {"<s1>Describe the deduction.<s2>Choose A for payments to associates for "
                  "principal work, O for other deductions.<s3>Enter the amount of the "
                  "deduction."},
    });

// 1615: the total and the net PSI; the net is stored from its box when the screen is left.
class TQPSI_14 : public TKitScreen {
 public:
  // The boxes show results of earlier screens, so all of them are closed to typing. findChildren
  // sees only widgets that exist already, so this relies on the base constructor having built the
  // controls.
  TQPSI_14(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    for (auto* e : findChildren<TTaxEdit*>()) SetEditEnabled(e, false, true);
  }

 protected:
  void Shown() override {
    // Worked out each time the screen is shown, so changes made in the tables appear after going
    // back. With 10,000 in 131, 2,000 in 261 and 500 in 264 the total is 12,500; deductions of
    // 1,000 and 500 leave a net of 11,000. Deductions above the total give a negative net.
    const TMoneyUnits total = SumFieldUnits({131, 157, 261, 264});
    const TMoneyUnits net = total - SumFieldUnits({284, 372});
    // The total has no field of its own (its control is declared with 0), so it is found by the
    // name given in the declaration. Rounding comes after the subtraction, so the net is not built
    // from a rounded total.
    Named<TTaxEdit>("TotalPSIEdit")->setText(QString::number(static_cast<qint64>(RoundEven(FromUnits(total)))));
    // Filling this box is what gives 387 its value; no table screen writes it.
    EditFor(387)->setText(QString::number(static_cast<qint64>(RoundEven(FromUnits(net)))));
  }
  void NextClicked() override { MoveToNextPage(); }
};
QIVO_REGISTER_KIT_SCREEN(TQPSI_14, TKitKind::Information,
                         {
                             .caption = ItemScreenCaption("14"),
                             .help = 520,
                             .texts = {"<T1>Based on the information you have entered, your total personal services "
                                       "income (PSI) is as follows.<T0>"},
                             .controls = {Amount(131, "PSI – voluntary agreement"),
                                          Amount(157, "PSI where ABN not quoted"),
                                          Amount(261, "PSI – labour hire or other specified payments"),
                                          Amount(264, "Other PSI"), Amount(0, "Total PSI").Named("TotalPSIEdit"),
                                          Amount(284, "Deductions for payments to associates for principal work"),
                                          Amount(372, "Other deductions against PSI"), Amount(387, "Net PSI")},
                         });

}  // namespace
