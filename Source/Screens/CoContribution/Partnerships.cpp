// Item A3, the super co-contribution: the partnerships. 7813 keeps one worksheet per partnership
// (kind 2064, list field 2815): those of item 13's table are made, kept in step and removed with
// the table's rows (name and production amounts as the table holds them), those of items 19 and 20
// are added by hand; each says whether the distribution is business income, investment income or
// both. 7814 takes the business deductions of every partnership with business income on a working
// copy (kind 2065, rebuilt whenever the screen is made) and writes them back into the partnership
// worksheets when it goes.

#include "AppMessages.h"
#include "CoContribution.h"
#include "CoContributionIncomeTests.h"
#include "CoContributionScreens.h"
#include "ControlMessages.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ScreenControls.h"
#include "TableLayouts.h"
#include "TaxEdit.h"
#include "WorksheetList.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>

namespace {

using namespace CoContribution;

// Two entry screens work on the same partnership worksheets, one after the other. The first brings
// the worksheets into line with the partnership table before it opens them, then holds each one
// back until its name, amounts and income source are given. Pressing Next on a worksheet with
// business income sets its linked-deductions flag, and the second screen builds a working
// worksheet for each partnership carrying that flag. There the edits are copied into an in-memory
// collection, which is saved when the screen is destroyed. Field 2840 carries the one-based
// position of the worksheet last shown, so the second screen can open at the same partnership.
const QString kNewEntry = QStringLiteral("** New worksheet **");
const QString kNameMessage = QStringLiteral("You must enter a name for the Partnership.");
const QString kDeductionsFirstMessage = QStringLiteral(
    "You must complete a deductions worksheet for this Partnership worksheet before selecting another. Select "
    "‘Next’.");

// " (AUTO-FILL)" or " (MANUAL)" after a partnership's name in the navigator.
QString SourceSuffix(int kind, int index) {
  // The index is zero-based here, while SelectWorksheet, StoreWorksheet and DeleteWorksheet count
  // from 1. Both screens pass their own kind, so field 719 has to be filled in the working copy as
  // well.
  return GetWorksheetValue(kind, index, 719).toBool() ? QStringLiteral(" (AUTO-FILL)") : QStringLiteral(" (MANUAL)");
}

// ---- 7813: one partnership's income -------------------------------------------------------------------

class TQSuperCoContribution_14 : public TKitScreen {
 public:
  TQSuperCoContribution_14(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    Named<TTaxEdit>("edPartnershipName")->SetZRVDataType(atRestrictedNameText);
    Named<TTaxEdit>("edPartnershipName")->setMaxLength(30);
    // Ten characters are allowed, or eleven once a minus is typed. The limit falls back to ten as
    // soon as the text has no minus, so deleting the sign from an eleven-character amount loses no
    // digit.
    for (const char* name : {"edPPAmount", "edNPPAmount", "edForeignIncome", "edTotal", "edShare"}) {
      TTaxEdit* e = Named<TTaxEdit>(name);
      e->setMaxLength(10);
      e->installEventFilter(this);
      connect(e, &QLineEdit::textChanged, this, [e](const QString& text) {
        if (!text.contains(QLatin1Char('-'))) e->setMaxLength(10);
      });
    }
    // The flags of a worksheet are no answer of it: a new worksheet shown stays blank.
    for (const char* name : {"chkAutoFillFlag", "chkReviewedFlag", "chkLinkedDeductionsExists"}) {
      // The boxes are hidden but still tied to fields 719 to 721, so the code reads and sets the
      // state of the shown worksheet through them.
      Named<QCheckBox>(name)->hide();
      MarkDisplayOnly(Named<QCheckBox>(name));
    }
    // The total is worked out from other amounts, so it is no answer either.
    MarkDisplayOnly(Named<TTaxEdit>("edTotal"));
    // The foreign income is the one part of the total the user types, so leaving that edit is
    // enough to bring the total up to date.
    connect(Named<TTaxEdit>("edForeignIncome"), &TTaxEdit::exited, this, [this] { ShowTotal(); });
    // These two choices leave entered deductions alone and share a handler; investment income
    // needs its own because it can discard them.
    for (const char* name : {"rbBusinessIncome", "rbBoth"}) {
      QRadioButton* b = Named<QRadioButton>(name);
      connect(b, &QRadioButton::clicked, this, [this, b] { RadioButtonsClick(b); });
    }
    connect(Named<QRadioButton>("rbInvestmentIncome"), &QRadioButton::clicked, this,
            [this] { rbInvestmentIncomeClick(); });
    // This selects and stores worksheets through the current fields, so it runs before the
    // navigator opens one for display. Completeness is asked afterwards, to judge the worksheets
    // as the update leaves them.
    KeepInStepWithItem13();
    const bool complete = SCCPartnershipWorksheetsComplete();
    Frame().OpenNewWorksheet(kPartnershipKind);
    if (TWorksheetNavigatorFrame* nav = Navigator()) {
      nav->Setup(
          true, true, complete, [this](int, bool& allow) { OnNew(allow); }, [this](int, int) { OnAfterDelete(); }, {},
          [this](int kind, int number, bool& confirm) { OnConfirmDelete(kind, number, confirm); },
          [](const QString& name, QString& text, int index, int kind) {
            // The entry for a new worksheet has nothing stored behind it, so it gets no suffix;
            // the count test keeps the lookup within the stored worksheets.
            if (name != kNewEntry && index < GetWorksheetCount(kind)) text = name + SourceSuffix(kind, index);
          });
      // The worksheet being left is checked here, while its values are still in the controls.
      nav->OnBeforeSelect = [this](bool& allow) { OnSelecting(allow); };
      // List rows count from 0 and the field from 1: row 2 is stored as 3, and no current row (-1)
      // as 0, which matches no partnership on 7814.
      nav->OnAfterSelect = [this] { SetFieldInt(2840, Navigator()->WorksheetsListBox->currentRow() + 1, false); };
      // With work outstanding the user starts at the first existing worksheet instead of a new
      // one.
      if (!complete && GetWorksheetCount(kPartnershipKind) > 0) nav->SelectWorksheet(1);
      // Recorded once at the start too, so that 7814 has a position even when no other worksheet
      // is ever selected.
      SetFieldInt(2840, nav->WorksheetsListBox->currentRow() + 1, false);
    }
  }

 protected:
  // A filter sees the key before the edit does, so the longer limit is in force when the minus is
  // inserted. The cast relies on the filter being installed on TTaxEdit controls alone.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An amount may be one character longer with a minus sign.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("-"))
      static_cast<TTaxEdit*>(watched)->setMaxLength(11);
    return TKitScreen::eventFilter(watched, event);
  }
  void Shown() override {
    TWorksheetNavigatorFrame* nav = Navigator();
    // With an empty list there is no worksheet whose flags could be read or marked as reviewed.
    if (!nav || nav->WorksheetsListBox->count() == 0) return;
    const bool autoFilled = Flag("chkAutoFillFlag");
    nav->SetAllowDelete(!autoFilled);
    nav->SetAllowNew(SCCPartnershipWorksheetsComplete());
    ApplyShowRules();
    ShowTotal();
    // Being shown is what counts as reviewed; KeepInStepWithItem13 takes the mark away again when
    // an amount changes.
    Named<QCheckBox>("chkReviewedFlag")->setChecked(true);
    // Kept so that a declined switch to investment income can go back to this choice.
    FChosenBefore = CheckedSource();
  }
  // The check is registered before the move so that it can stop it. The linked flag is set in
  // advance because 7814 picks its partnerships by it; CheckValid takes it back if a check fails.
  // With investment income, or no source chosen, 7814 is skipped.
  void NextClicked() override {
    RegisterCheck();
    if (Checked("rbBusinessIncome") || Checked("rbBoth")) {
      Named<QCheckBox>("chkLinkedDeductionsExists")->setChecked(true);
      MoveToNextSubScreen();
    } else {
      SetScreen7815();
    }
  }
  bool CheckValid() override {
    if (FirstCheckFails()) {
      // NextClicked may just have set the flag. Left on after a failure, it would make
      // DeductionsOutstanding treat the deductions as dealt with.
      Named<QCheckBox>("chkLinkedDeductionsExists")->setChecked(false);
      return false;
    }
    return true;
  }

 private:
  TWorksheetNavigatorFrame* Navigator() const { return Frame().WorksheetNavigator(); }
  TTaxEdit* E(const char* name) const { return Named<TTaxEdit>(name); }
  bool Checked(const char* name) const { return Named<QRadioButton>(name)->isChecked(); }
  bool Flag(const char* name) const { return Named<QCheckBox>(name)->isChecked(); }
  bool IsNamed() const { return HasText(E("edPartnershipName")); }
  // The production amounts and the total are left out because the user does not enter them, and
  // the name is tested separately by the callers. An entered 0 counts, since it is text.
  bool HasEntries() const {
    return HasText(E("edForeignIncome")) || HasText(E("edShare")) || CheckedSource() != nullptr;
  }
  QRadioButton* CheckedSource() const {
    for (const char* name : {"rbBusinessIncome", "rbInvestmentIncome", "rbBoth"})
      if (Checked(name)) return Named<QRadioButton>(name);
    return nullptr;
  }
  void RegisterCheck() {
    RegisterCheckValidHook([this] {
      if (!CheckValid()) Frame().SetScreenValid(false);
    });
  }
  // Shows a message box without icon and puts the focus on the control.
  static bool Say(const QString& message, QWidget* focus) {
    ShowAppMessage(message);
    if (focus) focus->setFocus();
    // The constant result lets a check say "return Say(...)" for failed, and a navigator handler
    // "allow = !Say(...)" for refused.
    return true;
  }

  // The checks of a partnership worksheet: true when one failed (and said so).
  bool FirstCheckFails(bool fromSecond = false) {
    // A completely blank worksheet passes this check and the following ones, so the user can leave
    // it without a message.
    if (!fromSecond && !IsNamed() && HasEntries()) return Say(kNameMessage, E("edPartnershipName"));
    return RestOfChecksFail();
  }
  // Kept apart from the name check because OnNew makes that one itself and treats a blank
  // worksheet differently. The first failure ends the checks, so one message appears at a time.
  bool RestOfChecksFail() {
    if (IsNamed() && !HasText(E("edForeignIncome")))
      return Say(QStringLiteral("You must enter a ‘Partnership related foreign income’ amount. If there is no income "
                                "amount for this, enter ‘0’."),
                 E("edForeignIncome"));
    if (IsNamed() && !CheckedSource())
      return Say(QStringLiteral("You must choose one of the options for the source of the partnership’s income."),
                 Named<QRadioButton>("rbBusinessIncome"));
    if (Checked("rbBoth") && !HasText(E("edShare")))
      return Say(QStringLiteral("You must enter an amount for ‘Enter the portion of the ‘Total partnership "
                                "distribution’ that only relates to business income or loss for this partnership’. If "
                                "there is no income amount, enter ‘0’. Enter negative amounts for losses."),
                 E("edShare"));
    return false;
  }
  // The flag is set by Next, so choosing business income and then clicking another worksheet is
  // held up here, while going through Next is not.
  bool DeductionsOutstanding() const {
    return HasEntries() && (Checked("rbBusinessIncome") || Checked("rbBoth")) && !Flag("chkLinkedDeductionsExists");
  }

  // The worksheets of item 13's partnerships follow its table: a partnership no longer in the
  // table loses its automatic worksheet, a new one gets one, and changed amounts are taken over
  // (the worksheet then counts as not reviewed until it is shown again).
  static void KeepInStepWithItem13() {
    const TTableView grid(TPartnershipsTable::Layout);
    QStringList gridNames;
    for (const TTableRow& row : grid)
      if (row.Filled(TPartnershipsTable::Name)) gridNames << row.Text(TPartnershipsTable::Name).trimmed();
    // Counting down keeps the numbers of the worksheets still to be visited unchanged after a
    // deletion. Worksheets without flag 719 were added by hand and stay, whatever the table holds.
    for (int n = GetWorksheetCount(kPartnershipKind); n >= 1; --n)
      if (GetWorksheetValue(kPartnershipKind, n - 1, 719).toBool() &&
          !gridNames.contains(GetWorksheetFieldStr(kPartnershipKind, n - 1, 710).trimmed()))
        DeleteWorksheet(kPartnershipKind, n);
    // Gives a one-based number, or 0 for no match. The worksheets are counted afresh on each call,
    // so one added earlier in the loop is found too and a repeated name does not get a second
    // worksheet. The comparison is case-sensitive.
    auto numberOf = [](const QString& name) {
      const int count = GetWorksheetCount(kPartnershipKind);
      for (int n = 1; n <= count; ++n)
        if (GetWorksheetFieldStr(kPartnershipKind, n - 1, 710).trimmed() == name) return n;
      return 0;
    };
    for (const TTableRow& row : grid) {
      const QString name = row.Text(TPartnershipsTable::Name).trimmed();
      if (name.isEmpty()) continue;
      // The worksheets hold whole dollars, so the table's amounts are converted before they are
      // compared. Otherwise cents in the table would look like a change every time the screen is
      // made.
      const double pp = WholeDollarsOf(row.Amount(TPartnershipsTable::PPAmount));
      const double npp = WholeDollarsOf(row.Amount(TPartnershipsTable::NPPAmount));
      int n = numberOf(name);
      if (n == 0) {
        // One past the count appends a worksheet. The setters that follow work on the selected
        // worksheet's fields, and StoreWorksheet keeps them.
        n = GetWorksheetCount(kPartnershipKind) + 1;
        SelectWorksheet(kPartnershipKind, n);
        SetFieldStr(710, name, false);
        SetFieldVal(711, pp, false);
        SetFieldVal(712, npp, false);
        SetFieldChecked(719);
        // Not reviewed yet: the foreign income and the source still have to come from the user.
        SetFieldUnchecked(720);
        StoreWorksheet(kPartnershipKind, n);
        continue;
      }
      SelectWorksheet(kPartnershipKind, n);
      // Compared as money units, so rounding noise in the doubles is no change. With 5000 stored
      // and 5200 in the table, 5200 is written and the reviewed mark removed; equal amounts leave
      // both alone. The total in field 714 is not touched here; ShowTotal works it out when the
      // worksheet is shown.
      for (const auto& [field, amount] : {std::pair{711, pp}, std::pair{712, npp}})
        if (ToUnits(GetFieldVal(field, true)) != ToUnits(amount)) {
          SetFieldVal(field, amount, false);
          SetFieldUnchecked(720);
        }
      // A worksheet added by hand under a name that is now in the table is taken over as an
      // automatic one instead of being doubled.
      SetFieldChecked(719);
      StoreWorksheet(kPartnershipKind, n);
    }
  }

  void ApplyShowRules() {
    ShowReadOnly(E("edTotal"));
    // The business share has a meaning only when the income is of both sorts.
    SetEditEnabled(E("edShare"), Checked("rbBoth"), true);
    ShowReadOnly(E("edPPAmount"));
    ShowReadOnly(E("edNPPAmount"));
    // The name is what ties an automatic worksheet to its table row. If it were edited, the next
    // update would find no match, delete the worksheet with its entries and make a new one.
    if (Flag("chkAutoFillFlag"))
      ShowReadOnly(E("edPartnershipName"));
    else
      SetEditEnabled(E("edPartnershipName"), true, true);
  }
  // The distribution: production amounts and foreign income of an item-13 partnership, the
  // foreign income alone of another; blank while none is given.
  void ShowTotal() {
    const bool autoFilled = Flag("chkAutoFillFlag");
    TMoneyUnits total = EditUnits(E("edForeignIncome"));
    bool given = HasText(E("edForeignIncome"));
    if (autoFilled) {
      // For example, foreign income 1000, primary production 5000 and non-primary production -200
      // give 5800; a worksheet added by hand with the same 1000 shows 1000.
      total += EditUnits(E("edPPAmount")) + EditUnits(E("edNPPAmount"));
      given = given || HasText(E("edPPAmount")) || HasText(E("edNPPAmount"));
    }
    // Whether something was given is tracked apart from the sum, so an entered 0 still produces a
    // total while blank edits leave it blank.
    if (given)
      E("edTotal")->setText(FormatFixed(FromUnits(total), 0));
    else
      E("edTotal")->clear();
  }

  void RadioButtonsClick(QRadioButton* clicked) {
    const bool both = Checked("rbBoth");
    SetEditEnabled(E("edShare"), both, true);
    // A share left behind from an earlier choice of both would still be stored, and 7814 reads the
    // share when it works out the loss.
    if (!both) E("edShare")->clear();
    FChosenBefore = clicked;
  }
  void rbInvestmentIncomeClick() {
    // The question is put only when there are linked deductions to lose; otherwise the choice
    // takes effect at once.
    if ((IsNamed() || HasEntries()) && Flag("chkLinkedDeductionsExists") && Checked("rbInvestmentIncome")) {
      const int answer = MessageDlg(QStringLiteral("Choosing ‘All investment income’ will result in the Partnership "
                                                   "deductions worksheet being deleted. Are you sure you want change "
                                                   "the source of this partnership?"),
                                    mtInformation, mbYesNo);
      if (answer != mrYes) {
        // The click has already checked the investment button, so declining means checking the
        // former one again. setChecked does not emit clicked, so no handler runs as a result.
        if (FChosenBefore) FChosenBefore->setChecked(true);
        return;
      }
      Named<QCheckBox>("chkLinkedDeductionsExists")->setChecked(false);
      // Field 721 is the flag's own field. The others have no control on this screen, so they are
      // cleared directly in the store.
      for (int f = 721; f <= 726; ++f) ClearField(f);
    }
    FChosenBefore = Named<QRadioButton>("rbInvestmentIncome");
    SetEditEnabled(E("edShare"), false, true);
    E("edShare")->clear();
  }

  void OnSelecting(bool& allow) {
    // The worksheet's own checks come first, so the deductions are asked for only once its entries
    // are in order.
    if (FirstCheckFails()) {
      allow = false;
      return;
    }
    if (DeductionsOutstanding()) {
      Say(kDeductionsFirstMessage, nullptr);
      allow = false;
    }
  }
  void OnNew(bool& allow) {
    TWorksheetNavigatorFrame* nav = Navigator();
    const bool entries = nav->WorksheetsListBox->count() > 0;
    if (entries) {
      // A blank worksheet is already free for a new partnership, so the request is turned down
      // without a message.
      if (!IsNamed() && !HasEntries())
        allow = false;
      else if (!IsNamed())
        allow = !Say(kNameMessage, E("edPartnershipName"));
      else if (RestOfChecksFail())
        allow = false;
      else if (!SCCPartnershipWorksheetsComplete() && Checked("rbInvestmentIncome")) {
        // Reached for investment income, which has no deductions step of its own. What is
        // outstanding then lies with the other partnerships, hence a different message from the
        // one for missing deductions.
        ShowInformation(QStringLiteral(
            "You must complete a worksheet for all existing partnerships as entered in item 13 Partnership before "
            "starting a new partnership worksheet. Select ‘Next’ or a worksheet in the existing Worksheets "
            "navigator to view the next existing partnership."));
        allow = false;
      } else if (DeductionsOutstanding())
        allow = !Say(kDeductionsFirstMessage, nullptr);
    }
    nav->SetAllowDelete(true);
    nav->SetAllowNew(false);
    // OnAfterDelete may have disabled every control, so all are opened first. ApplyShowRules must
    // follow, because it locks the amounts that are not for typing.
    for (TTaxEdit* e : findChildren<TTaxEdit*>()) SetEditEnabled(e, true, true);
    for (QRadioButton* b : findChildren<QRadioButton*>()) b->setEnabled(true);
    ApplyShowRules();
    ShowTotal();
    Named<QCheckBox>("chkReviewedFlag")->setChecked(true);
    SetFieldInt(2840, nav->WorksheetsListBox->count() + 1, false);
  }
  void OnConfirmDelete(int kind, int number, bool& confirm) {
    // The number is one-based, the lookup zero-based. If an automatic worksheet were deleted, the
    // next update would create it again without the foreign income and source the user had
    // entered.
    if (GetWorksheetValue(kind, number - 1, 719).toBool()) {
      confirm = false;  // an item-13 partnership keeps its worksheet
      return;
    }
    confirm = MessageDlg(QStringLiteral("Are you sure you want to delete the selected worksheet?\r\n\r\nDeleting this "
                                        "worksheet will also delete any partnership business deductions entered for "
                                        "this worksheet."),
                         mtInformation, mbYesNo) == mrYes;
  }
  void OnAfterDelete() {
    // While worksheets remain the controls stay usable; the clearing below is for an emptied list,
    // where there is nothing to type into until OnNew opens the controls again.
    if (Navigator()->WorksheetsListBox->count() > 0) return;
    for (TTaxEdit* e : findChildren<TTaxEdit*>()) {
      e->clear();
      SetEditEnabled(e, false, true);
    }
    for (QRadioButton* b : findChildren<QRadioButton*>()) {
      // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
      // lifted for the moment of clearing.
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(true);
      b->setEnabled(false);
    }
    Navigator()->SetAllowNew(true);
    Navigator()->SetAllowDelete(false);
  }

  // The source to return to when the user declines the change to investment income; null while
  // none has been chosen. It points at a button of this screen and owns nothing.
  QRadioButton* FChosenBefore = nullptr;
};
// The names given here are the ones the class looks its controls up by, and the field numbers are
// also written directly by KeepInStepWithItem13. A change to either has to be made in both places.
QIVO_REGISTER_KIT_SCREEN(
    TQSuperCoContribution_14, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("A3"),
        .help = 1498,
        .texts = {"<T1>Income: Partnership<.>",
                  "The partnerships shown at item <T1>13<.> are filled in for you. Add a worksheet for each "
                  "partnership shown at items <T1>19<.> and <T1>20<.>."},
        .controls = {TextEntry(710, "Partnership name", 30).Named("edPartnershipName"),
                     Amount(711, "Primary production").Named("edPPAmount"),
                     Amount(712, "Non-primary production").Named("edNPPAmount"),
                     Amount(713, "Partnership related foreign income").Named("edForeignIncome"),
                     Amount(714, "<T1>Total partnership distribution<.>").Named("edTotal"),
                     Radio(715, "", "All business income").Named("rbBusinessIncome"),
                     Radio(716, "", "All investment income").Named("rbInvestmentIncome"),
                     Radio(717, "", "Both business and investment income").Named("rbBoth"),
                     Amount(718,
                            "Enter the portion of the 'Total partnership distribution' that only relates to business "
                            "income or loss for this partnership")
                         .Named("edShare"),
                     Check(719, "", "AutoFill Flag - DO NOT DELETE").Named("chkAutoFillFlag"),
                     Check(720, "", "Reviewed Flag - DO NOT DELETE").Named("chkReviewedFlag"),
                     Check(721, "", "Linked Deductions Exists - DO NOT DELETE").Named("chkLinkedDeductionsExists")},
        .showBack = false,
    });

// ---- 7814: one partnership's business deductions -------------------------------------------------------

const QString kExceedsMessage = QStringLiteral(
    "The amount entered cannot exceed the amount in the ‘Amount shown on your tax return’ column. Re-enter the "
    "amount before continuing.");
// Each portion can be within the limit while their sum is not: with 1000 on the return, 600 and
// 700 pass one by one but total 1300.
const QString kTotalsMessage = QStringLiteral(
    "The total amount entered for all worksheets cannot exceed the amount in the ‘Amount shown on your tax return’ "
    "column. Check this amount on all worksheets before continuing.");

// An amount written so that a nil amount still shows: 0 as the entered-zero marker.
void SetMarked(int field, double value) { SetFieldVal(field, value != 0 ? value : ENTERED_ZERO, false); }

// The collection holds the amounts that count; the worksheets of this screen exist to display and
// edit them. CopyToCollection therefore has to run before another worksheet is shown and before
// totals are compared, and the destructor saves the result.
class TQSuperCoContribution_15 : public TApportionScreen {
 public:
  // Each row gives its caption, the edit for the return's amount and the edit and field for the
  // portion. The last three rows have no amount on the return, so they pass null there.
  TQSuperCoContribution_15(const TKitDeclaration& d, QWidget* owner)
      : TApportionScreen(
            d, owner, {"<T1>Amount shown on\nyour tax return<.>", "<T1>This partnership's\nportion<.>"},
            {
                {"Partnership and trusts – Land care and water facilities operations",
                 "edReturnLandcare",
                 {"edPortionLandcare", 714},
                 {}},
                {"Partnerships and trusts – Other deductions relating to distribution (partnership "
                 "distribution only)",
                 "edReturnOther",
                 {"edPortionOther", 715, 10},
                 {}},
                {"Other deductions relating to partnership distribution", nullptr, {"edPortionD16", 716}, {}},
                {"Partnership loss", nullptr, {"edPortionLoss", 713, 10}, {}},
                {"<T1>Total business deductions<.>", nullptr, {"edPortionTotal", 717, 10}, {}},
            }) {
    // The rows carry field numbers for the portions alone, so the return column is bound
    // separately.
    BindField(Edit("edReturnLandcare"), 711);
    BindField(Edit("edReturnOther"), 712);
    Edit("edReturnOther")->setMaxLength(10);
    // This hidden edit holds the partnership's one-based position in the collection. Being bound
    // to field 718, it changes with the worksheet shown, which is how Current finds the
    // partnership.
    auto* index = new TTaxEdit(this);
    index->setObjectName(QStringLiteral("edParentWorksheetIndex"));
    index->hide();
    BindField(index, 718);
    MarkDisplayOnly(index);
    // The loss is not listed because ShowLoss updates the total itself.
    for (const char* name : {"edPortionD16", "edPortionLandcare", "edPortionOther"})
      connect(Edit(name), &QLineEdit::textChanged, this, [this] { ShowTotal(); });
    connect(Edit("edPortionLandcare"), &TTaxEdit::exited, this,
            [this] { AmountExit("edPortionLandcare", "edReturnLandcare"); });
    connect(Edit("edPortionOther"), &TTaxEdit::exited, this, [this] { AmountExit("edPortionOther", "edReturnOther"); });

    // The working copy is built from the collection, and the navigator then opens what was built,
    // so these steps cannot change places.
    FPartnerships.LoadFromFieldStore();
    BuildWorkingCopy();
    Frame().OpenNewWorksheet(kPartnershipDeductionsKind);
    if (TWorksheetNavigatorFrame* nav = Frame().WorksheetNavigator()) {
      // No handlers for new or deleted worksheets are passed: which partnerships appear is decided
      // on 7813.
      nav->Setup(false, false, false, {}, {}, {}, {}, [](const QString& name, QString& text, int index, int kind) {
        if (name != kNewEntry && index < GetWorksheetCount(kind)) text = name + SourceSuffix(kind, index);
      });
      // The edits must be copied while Current still gives the old partnership. Clearing the Next
      // mark keeps a press of Next that was refused earlier from counting for the worksheet chosen
      // now. The selection itself is not refused here.
      nav->OnBeforeSelect = [this](bool&) {
        FNextPressed = false;
        CopyToCollection();
      };
      // The partnership last shown on 7813.
      const int64_t shown = GetFieldRounded(2840);
      const int count = GetWorksheetCount(kPartnershipDeductionsKind);
      // Field 718 is compared, not the working number, because the two differ once a partnership
      // is left out. Both 718 and 2840 have to count the partnerships in the same order. Without a
      // match the selection stays as it was.
      for (int n = 1; n <= count && FieldNotEmpty(2840); ++n)
        if (GetWorksheetFieldStr(kPartnershipDeductionsKind, n - 1, 718).toLongLong() == shown) nav->SelectWorksheet(n);
    }
  }
  // Saves what is in the collection; the edits are not read here, so amounts typed last must have
  // been copied by an earlier call.
  ~TQSuperCoContribution_15() override { FPartnerships.SaveDeductions(); }
  void StoreDerivedFields() override { CopyToCollection(); }

 protected:
  void Shown() override {
    ShowLoss();
    for (const char* name : {"edReturnLandcare", "edReturnOther"}) DisableReturnEdit(Edit(name));
    for (const char* name : {"edPortionLoss", "edPortionTotal"}) ShowReadOnly(Edit(name));
    // The name has no control name in the declaration, so it is reached by its field number.
    ShowReadOnly(EditFor(710));
    const bool loaded = Current() != nullptr;
    // A portion can be entered only against an amount in the return column; without a partnership
    // all three portions are closed.
    SetEditEnabled(Edit("edPortionLandcare"), loaded && HasText(Edit("edReturnLandcare")), true);
    SetEditEnabled(Edit("edPortionOther"), loaded && HasText(Edit("edReturnOther")), true);
    SetEditEnabled(Edit("edPortionD16"), loaded, true);
    if (Edit("edPortionLandcare")->isEnabled())
      Edit("edPortionLandcare")->setFocus();
    else if (Edit("edPortionOther")->isEnabled())
      Edit("edPortionOther")->setFocus();
  }
  void NextClicked() override {
    RegisterCheck();
    // Set before the move so that CheckValid knows that Next started it and tests the totals.
    FNextPressed = NextButtonPressed();
    MoveToNextSubScreen();
  }
  bool CheckValid() override {
    // Comes first so that the totals below include what is on screen now.
    CopyToCollection();
    if (!Current()) return true;  // no partnership with business income: nothing to ask
    // The totals are tested until they fail once, and after that only for Next. Checks started
    // otherwise then let the user through to lower a portion on another worksheet. Reaching the
    // limit exactly is allowed: against 1000, portions of 600 and 400 pass, 600 and 401 do not.
    if (FNextPressed || FFirstCheck) {
      if (ToUnits(FPartnerships.TotalLandcareDeductions()) > ToUnits(FPartnerships.VVV.Value)) {
        FFirstCheck = false;
        return Refuse(kTotalsMessage, Edit("edPortionLandcare"), mtCustom);
      }
      if (ToUnits(FPartnerships.TotalOtherDeductions()) > ToUnits(FPartnerships.WWW.Value)) {
        FFirstCheck = false;
        return Refuse(kTotalsMessage, Edit("edPortionOther"), mtCustom);
      }
    }
    const QString blank = QStringLiteral("If there is no deduction amount for this, enter ‘0’.");
    // A closed portion cannot be filled in, so a blank is accepted there. The third portion is
    // open whenever a partnership is shown and is therefore demanded without this test.
    for (const char* name : {"edPortionLandcare", "edPortionOther"})
      if (Edit(name)->isEnabled() && !Edit(name)->isReadOnly() && !HasText(Edit(name)))
        return Refuse(blank, Edit(name), mtCustom);
    if (!HasText(Edit("edPortionD16"))) return Refuse(blank, Edit("edPortionD16"), mtCustom);
    // Cleared on success only, so after a refusal the totals are tested again until another
    // worksheet is selected.
    FNextPressed = false;
    return true;
  }

 private:
  // The partnership of the worksheet shown; null when none is shown.
  TPartnership* Current() {
    // Empty text converts to 0 and so to index -1, which gives null. The pointer leads into the
    // collection, so changes made through it are what gets saved.
    const int index = static_cast<int>(Edit("edParentWorksheetIndex")->text().trimmed().toInt()) - 1;
    return index >= 0 && index < FPartnerships.Count() ? &FPartnerships.Items(index) : nullptr;
  }

  // One working worksheet per partnership with business income, numbered in their order.
  void BuildWorkingCopy() {
    // The old list is dropped as a whole. If three partnerships had business income before and two
    // have now, the third worksheet would otherwise remain.
    if (HasWorksheets(kPartnershipDeductionsKind)) {
      SetFieldType(WORKSHEET_LIST_BASE + kPartnershipDeductionsKind, dtWorksheet);
      ClearField(WORKSHEET_LIST_BASE + kPartnershipDeductionsKind);
    }
    int k = 0;
    for (int n = 1; n <= FPartnerships.Count(); ++n) {
      const TPartnership& p = FPartnerships.Items(n - 1);
      // n counts all partnerships and k those with linked deductions. If the second of three has
      // none, the working worksheets 1 and 2 carry 1 and 3 in field 718.
      if (!p.LinkedDeductionsFlag.Value) continue;
      SelectWorksheet(kPartnershipDeductionsKind, ++k);
      SetFieldStr(710, p.Name.Value, false);
      SetMarked(711, p.VVV.Value);
      SetMarked(712, p.WWW.Value);
      SetMarked(713, p.PartnershipLoss.Value);
      const std::pair<const TQivoDoubleField*, int> amounts[] = {{&p.LandcareDeductions, 714},
                                                                 {&p.OtherDeductions, 715},
                                                                 {&p.D16Deductions, 716},
                                                                 {&p.TotalBusDeductions, 717}};
      // A null amount has not been answered and stays blank, so CheckValid still asks for it; a
      // nil one was entered and shows as 0.
      for (const auto& [value, field] : amounts)
        if (!value->IsNull()) SetMarked(field, value->Value);
      SetFieldStr(718, QString::number(n), false);
      // Copied so that SourceSuffix finds the flag under this kind too.
      if (p.AutoFillFlag.Value) SetFieldChecked(719);
      StoreWorksheet(kPartnershipDeductionsKind, k);
    }
  }

  // The loss of a partnership with business income: all of a negative total, or the smaller of a
  // negative total and a negative business share; nil when a negative total meets a positive
  // share.
  void ShowLoss() {
    TPartnership* p = Current();
    if (!p) {
      Edit("edPortionLoss")->clear();
      Edit("edPortionTotal")->clear();
      return;
    }
    // With a total of -5000 and a share of -2000 the loss is 2000, the larger of the two negatives
    // with its sign turned. For business income alone, -5000 gives 5000. A total that is not
    // negative gives no loss, even with a negative share.
    const TMoneyUnits t = ToUnits(p->Total.Value), s = ToUnits(p->Share.Value);
    TMoneyUnits loss;
    bool nil = false;
    if (p->Both.Value && t < 0 && s > 0)
      nil = true;
    else if (p->BusinessIncome.Value && t < 0)
      loss = -t;
    else if (t < 0 && s < 0)
      loss = -std::max(t, s);
    Edit("edPortionLoss")->setText(nil ? QStringLiteral("0") : FormatFixed(FromUnits(Abs(loss)), 0));
    ShowTotal();
  }
  // The loss is held as a positive amount and adds to the deductions: a loss of 2000 with portions
  // of 300, 100 and 50 makes 2450.
  void ShowTotal() {
    TMoneyUnits total;
    for (const char* name : {"edPortionLoss", "edPortionLandcare", "edPortionOther", "edPortionD16"})
      total += EditUnits(Edit(name));
    Edit("edPortionTotal")->setText(FormatFixed(FromUnits(total), 0));
  }
  // A portion may not exceed the return's amount; the check of the screen says so again.
  void AmountExit(const char* portion, const char* shown) {
    TTaxEdit* e = Edit(portion);
    // Compared only when both edits hold something; an amount equal to the return's is accepted.
    // The typed amount is left as it is for the user to correct.
    if (HasText(e) && HasText(Edit(shown)) && EditUnits(e) > EditUnits(Edit(shown))) {
      ShowAppMessage(kExceedsMessage);
      ReturnFocusTo(e);
    }
  }
  // The shown partnership's deductions as the edits hold them (a blank edit is no amount).
  void CopyToCollection() {
    TPartnership* p = Current();
    if (!p) return;
    // The loss and the total are copied as well, although the user does not type them, so that
    // they are saved along with the portions.
    const std::pair<TQivoDoubleField*, const char*> amounts[] = {{&p->LandcareDeductions, "edPortionLandcare"},
                                                                 {&p->OtherDeductions, "edPortionOther"},
                                                                 {&p->D16Deductions, "edPortionD16"},
                                                                 {&p->PartnershipLoss, "edPortionLoss"},
                                                                 {&p->TotalBusDeductions, "edPortionTotal"}};
    // Clearing keeps blank apart from 0: BuildWorkingCopy leaves a null amount blank the next time
    // the screen is made.
    for (const auto& [value, name] : amounts) {
      if (HasText(Edit(name)))
        value->Load(Edit(name)->NumValue());
      else
        value->Clear();
    }
  }

  // Loaded and saved once in the life of the screen; in between it alone holds the amounts of
  // partnerships not on display.
  TPartnershipCollection FPartnerships;
  bool FNextPressed = false;
  // True until a total has been refused once; it is not set again while the screen exists.
  bool FFirstCheck = true;
};
// Only the name is declared here, since the constructor's rows supply the amount edits.
QIVO_REGISTER_KIT_SCREEN(TQSuperCoContribution_15, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("A3"),
                             .help = 1498,
                             .texts = {"<T1>Business deductions: Partnership<.>",
                                       "Include only the deductions of partnerships that carry on a business, and "
                                       "none that you have already recorded in the joint income group or solely "
                                       "earned worksheets."},
                             .controls = {TextEntry(710, "Partnership name", 30)},
                             .showBack = false,
                         });

}  // namespace
