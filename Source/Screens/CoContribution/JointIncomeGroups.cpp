// Item A3, the super co-contribution: the joint income groups, one worksheet each (kind 2023,
// list field 2774), browsed through the worksheet navigator. 7805 takes the group's name and the
// part of each income amount of the return that the group earned, 7806 the part of each
// deduction. The parts may not exceed the return's amounts, for one group or for all groups
// together. Leaving either screen recomputes every group's totals (739-745).

#include "AppMessages.h"
#include "CoContributionIncomeTests.h"
#include "CoContributionScreens.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "TaxEdit.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"

#include <QListWidget>
#include <functional>

namespace {

using namespace CoContribution;

// Compared by text with the navigator's list entries, in OnSelecting and OnSelected, to tell a
// group still being entered from a stored one. Should the list show another wording, both tests
// would quietly fail: a half-entered group could be left and its default name would stay.
const QString kNewEntry = QStringLiteral("** New worksheet **");
// Shown both by OnNew and by OnSelecting, in each case while FNewWorksheet is still set.
const QString kCompleteGroupMessage = QStringLiteral(
    "You must complete the Joint income group worksheet for income on this screen and deductions on the next "
    "screen before selecting another.");
const QString kNameMessage = QStringLiteral("You must enter a name for the Joint income Group .");

// One entry of a group and the return amount it is part of.
struct TPart {
  // Object name of the edit the user types into, looked up with Edit().
  const char* entry;
  // Object name of the read-only edit in the same row; its displayed text, not the stored return
  // field, is what the entry is compared with.
  const char* returnEdit;
  // Worksheet field summed over all groups. It has to be the field the constructor's row binds to
  // `entry`, or the total is taken from another item.
  int field;
};

// ---- 7805: the group's name and income --------------------------------------------------------------

// The entries in the order they are checked.
const std::vector<const char*> kIncomeEntries = {"TaxEdit2",  "TaxEdit5",  "TaxEdit9",  "TaxEdit14",
                                                 "TaxEdit17", "TaxEdit21", "TaxEdit24", "TaxEdit27",
                                                 "TaxEdit29", "TaxEdit32", "TaxEdit30", "TaxEdit33"};
// The entries compared with the return (trusts and capital gains are not).
const TPart kComparedIncome[] = {{"TaxEdit2", "TaxEdit1", 711},   {"TaxEdit5", "TaxEdit4", 712},
                                 {"TaxEdit14", "TaxEdit13", 714}, {"TaxEdit17", "TaxEdit16", 715},
                                 {"TaxEdit24", "TaxEdit22", 717}, {"TaxEdit27", "TaxEdit25", 718},
                                 {"TaxEdit29", "TaxEdit28", 719}, {"TaxEdit30", "TaxEdit28", 721},
                                 {"TaxEdit32", "TaxEdit31", 720}, {"TaxEdit33", "TaxEdit31", 722}};
// Entries whose row has an amount on the return.
const std::pair<const char*, const char*> kIncomePairs[] = {
    {"TaxEdit1", "TaxEdit2"},   {"TaxEdit4", "TaxEdit5"},   {"TaxEdit7", "TaxEdit9"},   {"TaxEdit13", "TaxEdit14"},
    {"TaxEdit16", "TaxEdit17"}, {"TaxEdit22", "TaxEdit24"}, {"TaxEdit25", "TaxEdit27"}, {"TaxEdit28", "TaxEdit29"},
    {"TaxEdit28", "TaxEdit30"}, {"TaxEdit31", "TaxEdit32"}, {"TaxEdit31", "TaxEdit33"}};
// Each return edit once, whereas kIncomePairs names TaxEdit28 and TaxEdit31 twice because those
// rows have two entries.
const char* const kIncomeReturnEdits[] = {"TaxEdit1",  "TaxEdit4",  "TaxEdit7",  "TaxEdit13", "TaxEdit16",
                                          "TaxEdit22", "TaxEdit25", "TaxEdit28", "TaxEdit31"};

// One display of this screen can pass through several groups. The constructor opens the worksheets
// and hooks up the navigator, Shown fills in the return amounts and decides which entries are
// open, and IncomeExit checks an entry as it is left. Next relies on CheckValid, while a switch in
// the navigator runs OnSelecting and OnSelected instead. FNewWorksheet ties these together: it is
// set while a new group is unfinished and blocks adding or choosing another until CheckValid
// passes.
class TQSuperCoContribution_06 : public TApportionScreen {
 public:
  TQSuperCoContribution_06(const TKitDeclaration& d, QWidget* owner)
      : TApportionScreen(
            d, owner,
            {"<T1>Amount shown on \nyour tax return<.>",
             "<T1>Jointly earned income\nthat is not from employ-\nment or business<.>",
             "<T1>Jointly earned \nbusiness\nincome<.>"},
            {
                {"Interest", "TaxEdit1", {"TaxEdit2", 711, 11, TEntryKind::Cents}, {}, TEntryKind::Cents},
                {"Dividends", "TaxEdit4", {"TaxEdit5", 712, 11, TEntryKind::Cents}, {}, TEntryKind::Cents},
                {"Distributions from trusts",
                 "TaxEdit7",
                 {"TaxEdit9", 713, 10, TEntryKind::WholeNegative},
                 {},
                 TEntryKind::WholeNegative},
                {"<C12;J1492>Foreign entities<.>*", "TaxEdit13", {"TaxEdit14", 714}, {}},
                {"<C12;J1478>Foreign source income<.>*", "TaxEdit16", {"TaxEdit17", 715}, {}},
                {"<C12;J1479>Capital gains (from trusts only)<.>*", nullptr, {"TaxEdit21", 716}, {}},
                {"Gross rent", "TaxEdit22", {"TaxEdit24", 717}, {}},
                {"Bonuses from life insurance companies and friendly societies", "TaxEdit25", {"TaxEdit27", 718}, {}},
                {"<C12;J1493>Forestry managed investment scheme income<.>*",
                 "TaxEdit28",
                 {"TaxEdit29", 719},
                 {"TaxEdit30", 721}},
                {"<C12;J1494>Other income<.>", "TaxEdit31", {"TaxEdit32", 720}, {"TaxEdit33", 722}},
            },
            {"Use the Existing worksheets navigator to review any existing worksheets."}) {
    // The length set below repeats the 76 of the control's declaration at the registration; change
    // both together.
    Name()->SetZRVDataType(atRestrictedNameText);
    Name()->setMaxLength(76);
    for (const TPart& p : kComparedIncome) {
      const TPart part = p;
      connect(Edit(p.entry), &TTaxEdit::exited, this, [this, part] { IncomeExit(part); });
    }
    // Where the user came from: a Yes to a joint income group question starts a new group; the
    // button of the solely earned screens reviews the groups and may add one.
    const int from = ScreenHistory.isEmpty() ? 0 : ScreenHistory.last();
    // With an empty history `from` is 0, so neither flag is set and the existing groups can merely
    // be browsed.
    const bool addNew = from == 7804 || from == 7807;
    const bool allowNew = from == 7809 || from == 7810;
    // Must be set before the first Shown: with no group stored yet, RefreshReturnAmounts returns
    // at once unless this flag is set, and the return amounts would stay blank.
    FNewWorksheet = addNew;
    Frame().OpenNewWorksheet(kJointKind);
    if (TWorksheetNavigatorFrame* nav = Navigator()) {
      nav->Setup(
          allowNew, true, addNew, [this](int, bool& allow) { OnNew(allow); }, [this](int, int) { OnAfterDelete(); }, {},
          [](int, int, bool& confirm) {
            // Income (711 to 722) and deductions (723 to 738) are fields of one worksheet record,
            // so removing the group here takes both away. Any answer but Yes leaves `confirm`
            // false.
            confirm = AppMessageDlg(QStringLiteral("Are you sure you want to delete the selected worksheet? If you "
                                                   "delete this worksheet, any linked deductions for this joint "
                                                   "income group you have entered on the next screen will also be "
                                                   "deleted."),
                                    -1, mbYesNo) == mrYes;
          },
          {});
      nav->OnBeforeSelect = [this](bool& allow) { OnSelecting(allow); };
      nav->OnAfterSelect = [this] { OnSelected(); };
      // A review starts at the first stored group. With addNew the selection stays as Setup left
      // it, on the way to a new group.
      if (!addNew && GetWorksheetCount(kJointKind) > 0) nav->SelectWorksheet(1);
      // Keeps the position for 7806, counted from 1: row 0 is stored as 1. No selection (row -1)
      // gives 0, which 7806 ignores.
      SetFieldInt(2843, nav->WorksheetsListBox->currentRow() + 1, false);
    }
  }
  // In the destructor rather than in NextClicked, so that the totals are recomputed whichever way
  // the screen is left, also after groups were deleted or switched.
  ~TQSuperCoContribution_06() override { CalcSCCJointWorksheetRowTotals(); }

 protected:
  void Shown() override {
    // These flags hold for one display. Without the reset, the prompt about a missing name and the
    // warning about the groups' total would not come again when the user returns.
    FNamePrompted = FEmptyRemoved = FTotalWarned = false;
    RefreshReturnAmounts();
  }
  // The check is registered first because a check that has passed is unregistered; otherwise a
  // second Next would leave unchecked. A display with neither name nor amounts means that no
  // further group is wanted and goes on to 7807, past the deductions.
  void NextClicked() override {
    RegisterCheck();
    if (EntriesEmpty() && NameBlank())
      SetScreen7807();
    else
      MoveToNextSubScreen();
  }
  // The checks run from the cheapest to those that need stored values. A wholly blank group is
  // refused once with a prompt; the next attempt finds FNamePrompted set, drops the blank group
  // and goes on. Each refusal returns before FNewWorksheet is cleared, so a refused new group
  // still counts as unfinished.
  bool CheckValid() override {
    const bool empty = EntriesEmpty();
    if (NameBlank() && empty && !FNamePrompted) {
      FNamePrompted = true;
      return Refuse(
          QStringLiteral("If you have a Joint income group that does not have income but does have deductions, you "
                         "still need to enter Joint income group name at this screen. If income amount is zero, "
                         "enter '0'.If you do not want to enter a new Joint income group, select 'Next'."),
          nullptr);
    }
    // Applies on the second attempt with a blank group, and just when other groups are stored.
    // With three stored groups the blank one has number 4, which is above the count, so worksheet
    // 3 + 1 is deleted. A stored group in the window has a number within the count and is left
    // alone.
    if (!FEmptyRemoved && FNamePrompted && GetWorksheetCount(kJointKind) > 0 && empty && NameBlank()) {
      // The empty new group goes; the last group is shown instead.
      FEmptyRemoved = true;
      if (TWorksheetNavigatorFrame* nav = Navigator();
          nav && Frame().GetWorksheetNumber() > GetWorksheetCount(kJointKind))
        nav->DeleteWorksheet(kJointKind, GetWorksheetCount(kJointKind) + 1);
    }
    // Asked afresh rather than through `empty`, because the removal above may have put another
    // group into the controls. Amounts without a name must stop here: the loop at the end deletes
    // nameless groups, and the amounts would go with them.
    if (NameBlank() && !EntriesEmpty()) {
      Refuse(kNameMessage, Name());
      return false;
    }
    // A named group needs something in every open entry. An entered 0 is an answer, a blank is
    // not; entries disabled for want of a return amount are passed over.
    if (!NameBlank())
      if (TTaxEdit* missing = FirstMissing(kIncomeEntries)) {
        Refuse(GetJointIncomeAmountsMessage(), missing);
        return false;
      }
    // Everything from here on reads fields, not edits. Without saving first, HoldsDeductions and
    // WorksheetTotal would work with the values from before the last typing.
    Frame().SaveScreenFields();
    const int shown = Frame().GetWorksheetNumber();
    // A group without deductions passes without this comparison, so a new group can go on to 7806.
    // Example: the return shows interest of 500.00, another group holds 300.00 and this one
    // 250.00; the total of 550.00 is refused.
    if (HoldsDeductions()) {
      QWidget* failing = nullptr;
      // The first failing entry in table order is kept and receives the focus. Entries that cannot
      // be typed into are skipped, since the user could not correct them here.
      for (const TPart& p : kComparedIncome) {
        TTaxEdit* e = Edit(p.entry);
        if (!e->isEnabled() || e->isReadOnly()) continue;
        if (EditUnits(Edit(p.returnEdit)) < WorksheetTotal(kJointKind, p.field, shown) && !failing) failing = e;
      }
      if (failing) {
        Refuse(GetWorksheetTotalExceedsMessage(), failing);
        return false;
      }
    }
    // Trust distributions may be negative, but not the group's income that is not business income.
    TMoneyUnits investment;
    // These are the entries of the non-business column; 721 and 722, the business column, are left
    // out. Each field is summed over all groups, not just the one shown. Trusts of -500 with
    // interest of 300 give -200 and are refused; a further 250 of dividends makes it 50, which
    // passes.
    for (const auto& [edit, field] : std::initializer_list<std::pair<const char*, int>>{{"TaxEdit2", 711},
                                                                                        {"TaxEdit5", 712},
                                                                                        {"TaxEdit9", 713},
                                                                                        {"TaxEdit14", 714},
                                                                                        {"TaxEdit17", 715},
                                                                                        {"TaxEdit21", 716},
                                                                                        {"TaxEdit24", 717},
                                                                                        {"TaxEdit27", 718},
                                                                                        {"TaxEdit29", 719},
                                                                                        {"TaxEdit32", 720}})
      if (Edit(edit)->isEnabled()) investment += WorksheetTotal(kJointKind, field, shown);
    if (investment < 0) {
      Refuse(GetTrustDistributionsSumMessage(), Edit("TaxEdit21"));
      return false;
    }
    // A group stored without a name is no group.
    for (int n = GetWorksheetCount(kJointKind); n >= 1; --n)
      if (n != shown && GetWorksheetFieldStr(kJointKind, n - 1, 710).trimmed().isEmpty())
        DeleteWorksheetRecord(kJointKind, n);
    // From here the group counts as finished, and OnNew and OnSelecting no longer hold the user to
    // it.
    FNewWorksheet = false;
    return true;
  }

 private:
  // Found through its field, since it is a control of the kit's declaration and not a row of the
  // apportioning table.
  TTaxEdit* Name() const { return EditFor(710); }
  bool NameBlank() const { return Name()->text().trimmed().isEmpty(); }
  // May be null, so the constructor and CheckValid test it. The handlers handed to the navigator
  // use it untested because it is the navigator that calls them.
  TWorksheetNavigatorFrame* Navigator() const { return Frame().WorksheetNavigator(); }
  // Every enabled entry is blank.
  bool EntriesEmpty() const {
    // An entered 0 counts as text, so a group with nothing but zeros is not empty and needs a
    // name.
    for (const char* name : kIncomeEntries)
      if (Edit(name)->isEnabled() && HasText(Edit(name))) return false;
    return true;
  }
  // The group holds a deduction (entered on 7806).
  static bool HoldsDeductions() {
    // 733 and 736 are skipped because no entry on 7806 is bound to them; a value there does not
    // show that the user entered a deduction.
    for (int f = 723; f <= 738; ++f)
      if (f != 733 && f != 736 && FieldNotEmpty(f)) return true;
    return false;
  }

  // Run at each display and again when a new group starts. The order inside matters: the return
  // amounts are written first, because whether their edits are blank decides which entries are
  // opened.
  void RefreshReturnAmounts() {
    // After the last group has been deleted the edits stay cleared and disabled; going on would
    // open entries that belong to no group.
    if (GetWorksheetCount(kJointKind) == 0 && !FNewWorksheet) return;
    const TSuperCoContributionsCalc c;
    // A zero amount is shown as blank, which closes its row further down. Interest and dividends
    // are the two shown with cents, matching the kind of their entries.
    ShowReturnAmount(Edit("TaxEdit1"), c.AAA(), true);
    ShowReturnAmount(Edit("TaxEdit4"), c.BBB(), true);
    ShowReturnAmount(Edit("TaxEdit7"), c.CCC(), false);
    ShowReturnAmount(Edit("TaxEdit13"), c.DDD(), false);
    ShowReturnAmount(Edit("TaxEdit16"), c.EEE(), false);
    ShowReturnAmount(Edit("TaxEdit22"), c.FFF(), false);
    ShowReturnAmount(Edit("TaxEdit25"), c.GGG(), false);
    ShowReturnAmount(Edit("TaxEdit28"), c.HHH(), false);
    ShowReturnAmount(Edit("TaxEdit31"), c.JJJ(), false);
    // Capital gains from trusts only when the return has a net capital gain.
    if (ToUnits(c.ABA()) != 0)
      EnableEntry(Edit("TaxEdit21"));
    else
      DisableEntry(Edit("TaxEdit21"));
    // Closing an entry also clears its field, so a part entered earlier is dropped once the return
    // no longer has the amount. If gross rent is 0, TaxEdit22 is blank and TaxEdit24 is emptied
    // and disabled. A blank TaxEdit28 closes both of its entries.
    for (const auto& [shown, entry] : kIncomePairs) {
      if (HasText(Edit(shown)))
        EnableEntry(Edit(entry));
      else
        DisableEntry(Edit(entry));
    }
    for (const char* name : kIncomeReturnEdits) DisableReturnEdit(Edit(name));
  }

  // Leaving an entry that is compared with the return: it may not exceed the return's amount, and
  // once the group holds deductions the groups together may not either (said once a display).
  void IncomeExit(const TPart& p) {
    // Stored first so that the total over the groups includes what was just typed.
    Frame().SaveScreenFields();
    TTaxEdit* e = Edit(p.entry);
    const TMoneyUnits shownOnReturn = EditUnits(Edit(p.returnEdit));
    // The group alone is tested before the groups together, so the message fits the cause. With
    // dividends of 200.00 on the return, an entry of 250.00 is refused here; 150.00 passes here,
    // but fails below if another group holds 100.00 and this one has deductions.
    if (HasText(e) && EditUnits(e) > shownOnReturn) {
      RefuseOnExit(GetAmountExceedsReturnMessage(), e);
      return;
    }
    if (!FTotalWarned && HoldsDeductions() &&
        shownOnReturn < WorksheetTotal(kJointKind, p.field, Frame().GetWorksheetNumber())) {
      // Set before the refusal, so the focus is sent back once and the user can then leave the
      // entry to lower another amount. CheckValid compares the totals again without regard to this
      // flag.
      FTotalWarned = true;
      RefuseOnExit(GetWorksheetTotalExceedsMessage(), e);
    }
  }

  // Called before the navigator adds a group; setting `allow` to false stops it. With an empty
  // list there is no group to finish, so neither refusal applies.
  void OnNew(bool& allow) {
    TWorksheetNavigatorFrame* nav = Navigator();
    const bool entries = nav->WorksheetsListBox->count() > 0;
    // The list does not hold the new group yet: with two entries, 3 is stored.
    SetFieldInt(2843, nav->WorksheetsListBox->count() + 1, false);
    if (entries && NameBlank() && !EntriesEmpty()) {
      Refuse(QStringLiteral("You must enter   a name for the Joint income Group ."), Name());
      allow = false;
      return;
    }
    // A new group that has not passed CheckValid must be completed before another is begun, even
    // if its name and amounts are filled in.
    if (entries && FNewWorksheet) {
      ShowInformation(kCompleteGroupMessage);
      allow = false;
      return;
    }
    // Must precede RefreshReturnAmounts below, which does nothing when no group is stored and this
    // flag is not set.
    FNewWorksheet = true;
    nav->SetAllowDelete(true);
    nav->SetAllowNew(false);
    // OnAfterDelete may have disabled every edit, the name included, so it is opened again here.
    Name()->setEnabled(true);
    Name()->setReadOnly(false);
    // Opens all entries; the refresh that follows closes those whose row has no amount on the
    // return.
    for (const char* name : kIncomeEntries) EnableEntry(Edit(name));
    RefreshReturnAmounts();
  }

  // While groups remain there is nothing to do. Once the last is gone, all edits are emptied and
  // locked, and New becomes available whatever the constructor allowed, as otherwise no group
  // could be entered from here.
  void OnAfterDelete() {
    if (GetWorksheetCount(kJointKind) > 0) return;
    for (TTaxEdit* e : findChildren<TTaxEdit*>()) {
      e->clear();
      e->setEnabled(false);
    }
    FNewWorksheet = false;
    Navigator()->SetAllowNew(true);
    Navigator()->SetAllowDelete(false);
  }

  // Decides whether the group in the window may be left for another. A blank group without a name
  // may go, amounts without a name may not, and a named group must have its open entries filled.
  void OnSelecting(bool& allow) {
    // The switch runs the checks below, not the screen's own; refused, the screen's check stays.
    UnregisterCheck();
    // Returns nothing, so `return refuse(...)` both reports and ends the handler, and no refusal
    // can forget to restore the screen's check.
    auto refuse = [&](const QString& message, QWidget* focus) {
      Refuse(message, focus);
      allow = false;
      RegisterCheck();
    };
    if (!NameBlank())
      if (TTaxEdit* missing = FirstMissing(kIncomeEntries)) return refuse(GetJointIncomeAmountsMessage(), missing);
    if (!NameBlank() || EntriesEmpty()) {
      TWorksheetNavigatorFrame* nav = Navigator();
      // SelectedNumber counts from 1 and the list's rows from 0. The range test below is needed
      // because the list widget returns null for a row it does not have.
      const int left = nav->SelectedNumber - 1;
      const bool leavingNew = left >= 0 && left < nav->WorksheetsListBox->count() &&
                              nav->WorksheetsListBox->item(left)->text() == kNewEntry;
      // Even a complete new group cannot be left through the navigator; it has to pass CheckValid
      // by way of Next, which leads to its deductions.
      if (FNewWorksheet && leavingNew && !NameBlank()) return refuse(kCompleteGroupMessage, Name());
    } else {
      return refuse(kNameMessage, Name());
    }
  }

  // Finishes a switch that OnSelecting let through. A new group comes with a default name, such as
  // "Worksheet No.3" for row 2; it is cleared so that the checks see a blank name and ask for a
  // real one. A name the user typed is kept.
  void OnSelected() {
    TWorksheetNavigatorFrame* nav = Navigator();
    const int row = nav->WorksheetsListBox->currentRow();
    if (row == nav->WorksheetsListBox->count() - 1 && nav->WorksheetsListBox->item(row)->text() == kNewEntry &&
        Name()->text() == QStringLiteral("Worksheet No.") + QString::number(row + 1))
      Name()->clear();
    SetFieldInt(2843, row + 1, false);
    // OnSelecting unregistered the check; without this the newly shown group could be left
    // unchecked.
    RegisterCheck();
  }

  bool FNewWorksheet = false;  // a new group is being entered until its check passes
  // The first two carry CheckValid from one attempt to the next: prompt once, then remove the
  // blank group once. The third keeps IncomeExit from repeating its warning.
  bool FNamePrompted = false, FEmptyRemoved = false, FTotalWarned = false;
};
QIVO_REGISTER_KIT_SCREEN(TQSuperCoContribution_06, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("A3"),
                             .help = 1491,
                             .texts = {"<T1>Joint income group worksheet: income<.>",
                                       "Complete a worksheet for each joint income group. Enter the part of each "
                                       "amount shown on your tax return that the group earned; what remains is "
                                       "apportioned on the solely earned worksheets."},
                             .controls = {TextEntry(710, "Name of joint income group:", 76).Named("TaxEdit8")},
                             .showBack = false,
                         });

// ---- 7806: the group's deductions ---------------------------------------------------------------------

const std::vector<const char*> kDeductionEntries = {"TaxEdit2",  "TaxEdit6",  "TaxEdit9",  "TaxEdit15", "TaxEdit18",
                                                    "TaxEdit14", "TaxEdit17", "TaxEdit5",  "TaxEdit29", "TaxEdit32",
                                                    "TaxEdit21", "TaxEdit24", "TaxEdit30", "TaxEdit33"};
// A row of deductions: its return amount, its entries and their fields (a second entry or a
// further field that no control fills, 733, counted with the first).
struct TDeductionRow {
  const char* returnEdit;
  const char* entry;
  int field;
  // Null in a row with one entry; it is tested before every use.
  const char* otherEntry;
  // 0 means none. It can be set without otherEntry, as for 733, and CheckValid therefore tests the
  // field and not the entry when it adds up a row.
  int otherField;
};
// The names and fields repeat those of the constructor's rows and must change with them. The order
// decides which failing entry gets the focus in CheckValid.
const TDeductionRow kDeductionRows[] = {
    {"edReturnInterest", "TaxEdit2", 723, nullptr, 0},
    {"edReturnDividend", "TaxEdit6", 724, nullptr, 0},
    {"edReturnTrust", "TaxEdit9", 725, nullptr, 0},
    {"edReturnForeignSource", "TaxEdit15", 726, nullptr, 733},
    {"edReturnRental", "TaxEdit18", 727, nullptr, 0},
    {"edReturnForestry", "TaxEdit14", 728, "TaxEdit21", 734},
    {"edReturnOther", "TaxEdit17", 729, "TaxEdit24", 735},
    {"edReturnLVP", "TaxEdit5", 730, nullptr, 0},
    {"edReturnManagingCost", "TaxEdit29", 731, "TaxEdit30", 737},
    {"edReturnFilm", "TaxEdit32", 732, "TaxEdit33", 738},
};

// Works on the same worksheet records as 7805, filling the deduction fields of a group that was
// named there. Groups are chosen here but not added or deleted, so no flag for a new group is
// needed, and the handler for a switch asks just for missing entries.
class TQSuperCoContribution_07 : public TApportionScreen {
 public:
  TQSuperCoContribution_07(const TKitDeclaration& d, QWidget* owner)
      : TApportionScreen(
            d, owner,
            {"<T1>Amount shown on \nyour tax return<.>",
             "<T1>Deductions relating\nto jointly earned non-\nbusiness income<.>",
             "<T1>Deductions relating\nto jointly earned\nbusiness income<.>"},
            {
                {"Interest deductions", "edReturnInterest", {"TaxEdit2", 723}, {}},
                {"Dividend deductions", "edReturnDividend", {"TaxEdit6", 724}, {}},
                {"Other deductions relating to distribution (trust distributions only)",
                 "edReturnTrust",
                 {"TaxEdit9", 725, 10},
                 {}},
                {"<C12;J1478>Foreign source income deductions<.>*", "edReturnForeignSource", {"TaxEdit15", 726}, {}},
                {"Rent", "edReturnRental", {"TaxEdit18", 727, 30}, {}},
                {"<C12;J1493>Forestry managed investment scheme deductions<.>*",
                 "edReturnForestry",
                 {"TaxEdit14", 728},
                 {"TaxEdit21", 734}},
                {"Other deductions", "edReturnOther", {"TaxEdit17", 729}, {"TaxEdit24", 735}},
                {"Low-value pool deduction", "edReturnLVP", {"TaxEdit5", 730}, {}},
                {"Cost of managing tax affairs", "edReturnManagingCost", {"TaxEdit29", 731}, {"TaxEdit30", 737}},
                {"Kelvandian film industry incentives", "edReturnFilm", {"TaxEdit32", 732}, {"TaxEdit33", 738}},
            },
            {"Use the Existing worksheets navigator to review any existing worksheets."}) {
    // The name is entered on 7805; here it tells the user which group is shown.
    ShowReadOnly(EditFor(710));
    for (const TDeductionRow& r : kDeductionRows) {
      const TDeductionRow row = r;
      connect(Edit(r.entry), &TTaxEdit::exited, this, [this, row] { DeductionExit(row, false); });
      // Both entries of a row share one handler; the flag says which was left, and so where the
      // focus returns after a refusal.
      if (r.otherEntry) connect(Edit(r.otherEntry), &TTaxEdit::exited, this, [this, row] { DeductionExit(row, true); });
    }
    Frame().OpenNewWorksheet(kJointKind);
    if (TWorksheetNavigatorFrame* nav = Frame().WorksheetNavigator()) {
      nav->Setup(false, false, false, {}, {}, {}, {}, {});
      nav->OnBeforeSelect = [this](bool& allow) { OnSelecting(allow); };
      nav->OnAfterSelect = [this] { RegisterCheck(); };
      // The group last edited on 7805.
      const int64_t last = GetFieldRounded(2843);
      // The stored position may be absent or lie beyond the present list, for instance 3 when two
      // groups remain; then the navigator's own selection stands.
      if (FieldNotEmpty(2843) && last >= 1 && last <= nav->WorksheetsListBox->count())
        nav->SelectWorksheet(static_cast<int>(last));
    }
  }
  ~TQSuperCoContribution_07() override { CalcSCCJointWorksheetRowTotals(); }

 protected:
  void Shown() override {
    FTotalWarned = false;
    const TSuperCoContributionsCalc c;
    const std::pair<const char*, double> amounts[] = {
        {"edReturnInterest", c.KKK()},      {"edReturnDividend", c.LLL()}, {"edReturnTrust", c.MMM()},
        {"edReturnForeignSource", c.ADA()}, {"edReturnRental", c.OOO()},   {"edReturnForestry", c.SSS()},
        {"edReturnOther", c.RRR()},         {"edReturnLVP", c.AEA()},      {"edReturnManagingCost", c.AGA()},
        {"edReturnFilm", c.AHA()}};
    // All return amounts are written before the loop below, which reads from their texts whether a
    // row is open. A zero amount is blank, so its entries are closed and their fields cleared.
    for (const auto& [name, amount] : amounts) ShowReturnAmount(Edit(name), amount, false);
    for (const TDeductionRow& r : kDeductionRows) {
      const bool shown = HasText(Edit(r.returnEdit));
      // One return amount opens or closes both entries of its row; the second is null where the
      // row has one.
      for (const char* entry : {r.entry, r.otherEntry})
        if (entry) shown ? EnableEntry(Edit(entry)) : DisableEntry(Edit(entry));
      DisableReturnEdit(Edit(r.returnEdit));
    }
  }
  void NextClicked() override {
    // Needed on each Next, since the check is unregistered once it has passed.
    RegisterCheck();
    MoveToNextSubScreen();
  }
  // The name is not checked, as it cannot be changed here. Each open entry must hold something, at
  // least an entered 0, before the totals are compared.
  bool CheckValid() override {
    if (TTaxEdit* missing = FirstMissing(kDeductionEntries)) {
      Refuse(GetDeductionAmountsMessage(), missing);
      return false;
    }
    // The totals read fields, so what was typed has to be stored first.
    Frame().SaveScreenFields();
    const int shown = Frame().GetWorksheetNumber();
    QWidget* failing = nullptr;
    // Adds both fields of the row over all groups. With forestry deductions of 1000 on the return,
    // one group with 300 and 200 and another with 600 make 1100, and TaxEdit14 gets the focus.
    // Once an entry has failed the later calls do nothing, so the first one stays.
    auto compare = [&](const TDeductionRow& r, TTaxEdit* entry) {
      if (failing || !entry->isEnabled() || entry->isReadOnly()) return;
      TMoneyUnits total = WorksheetTotal(kJointKind, r.field, shown);
      if (r.otherField) total += WorksheetTotal(kJointKind, r.otherField, shown);
      if (total > EditUnits(Edit(r.returnEdit))) failing = entry;
    };
    for (const TDeductionRow& r : kDeductionRows) {
      compare(r, Edit(r.entry));
      // The total is the same as for the first entry; this call matters when that one cannot be
      // typed into.
      if (r.otherEntry) compare(r, Edit(r.otherEntry));
    }
    if (failing) {
      Refuse(GetWorksheetTotalExceedsMessage(), failing);
      return false;
    }
    return true;
  }

 private:
  // Leaving an entry: with the row's other entry it may not exceed the return's amount, and all
  // groups together may not either (said once a display).
  void DeductionExit(const TDeductionRow& r, bool second) {
    Frame().SaveScreenFields();
    TTaxEdit* e = Edit(second ? r.otherEntry : r.entry);
    const TMoneyUnits shownOnReturn = EditUnits(Edit(r.returnEdit));
    // The two entries share one return amount and are taken together: 700 and 400 against 1000 are
    // refused, though each would fit alone.
    TMoneyUnits here = EditUnits(Edit(r.entry));
    if (r.otherEntry) here += EditUnits(Edit(r.otherEntry));
    // Leaving a blank entry is not refused for what the row's other entry holds.
    if (HasText(e) && shownOnReturn < here) {
      RefuseOnExit(GetAmountExceedsReturnMessage(), e);
      return;
    }
    const int number = Frame().GetWorksheetNumber();
    TMoneyUnits total = WorksheetTotal(kJointKind, r.field, number);
    if (r.otherEntry) total += WorksheetTotal(kJointKind, r.otherField, number);
    if (!FTotalWarned && total > shownOnReturn) {
      // As on 7805, warned once so that the user can move on and lower another entry; CheckValid
      // still refuses the total.
      FTotalWarned = true;
      RefuseOnExit(GetWorksheetTotalExceedsMessage(), e);
    }
  }

  // If nothing is missing, `allow` is left as it came and the check is registered again by
  // OnAfterSelect. The totals are not compared on a switch; that is left to DeductionExit and
  // CheckValid.
  void OnSelecting(bool& allow) {
    UnregisterCheck();
    if (TTaxEdit* missing = FirstMissing(kDeductionEntries)) {
      Refuse(GetDeductionAmountsMessage(), missing);
      allow = false;
      RegisterCheck();  // refused, the screen's check stays
    }
  }

  bool FTotalWarned = false;
};
QIVO_REGISTER_KIT_SCREEN(TQSuperCoContribution_07, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("A3"),
                             .help = 1491,
                             .texts = {"<T1>Joint income group worksheet: deductions<.>",
                                       "Enter the part of each deduction shown on your tax return that relates to "
                                       "the group's jointly earned income."},
                             .controls = {TextEntry(710, "Name of joint income group:", 76).Named("TaxEdit26")},
                             .showBack = false,
                         });

}  // namespace
