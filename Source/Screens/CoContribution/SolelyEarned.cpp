// Item A3, the super co-contribution: the solely earned amounts. After the joint income groups,
// what remains of each income item of the return is split between solely earned employment or
// business income, which the user enters, and income that is not from employment or business,
// mostly worked out as the remainder (7809, fields 2776-2793); the deductions likewise (7810,
// fields 2794-2813 and 2838). Both screens work the remainders out afresh whenever they are shown,
// so that changes to the groups appear when the user comes back from them.

#include "AppMessages.h"
#include "CalcFields.h"
#include "CoContribution.h"
#include "CoContributionIncomeTests.h"
#include "CoContributionScreens.h"
#include "ControlMessages.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "PrefilledGrids.h"
#include "ReturnItems.h"
#include "ScreenControls.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "Worksheets.h"

#include <QPushButton>

namespace {

using namespace CoContribution;

// The fields 2783-2793 (solely earned income that is not from employment or business) summed.
TMoneyUnits NonBusinessIncomeTotal() {
  // The sum is taken from the stored fields, not from what the edits show, so a caller that has
  // just changed an entry must save the screen first, as CheckValid of 7809 does.
  TMoneyUnits sum;
  for (int f = 2783; f <= 2793; ++f) sum += FieldUnits(f);
  return sum;
}

// The "Joint income group worksheets" button and its label, below the rows; both shown only while
// joint income groups exist.
QPushButton* AddWorksheetsButton(TApportionScreen& screen, const char* labelName) {
  // The bottom of the rows is measured before the label is made, so that the new label does not
  // count towards its own position.
  const int top = ContentBottom(&screen) + 8;
  auto* label = MakeWrappedLabel(&screen, QString::fromLatin1(labelName),
                                 QStringLiteral("To review any previous joint income group worksheets, click <T1>Joint "
                                                "income group worksheets<.>."),
                                 8, top, 584);
  auto* button = new QPushButton(QStringLiteral("Joint income group worksheets"), &screen);
  button->setObjectName(QStringLiteral("Button1"));
  // The label's text wraps, so the button is placed from the label's real height, and its width
  // follows its own caption plus 16 pixels.
  button->setGeometry(8, label->y() + label->height() + 6, button->sizeHint().width() + 16, 26);
  // The screen only ever grows here: a screen already tall enough keeps its height, otherwise it
  // ends 8 pixels below the button.
  screen.resize(screen.width(), std::max(screen.height(), button->y() + button->height() + 8));
  return button;
}

// ---- 7809: solely earned income ---------------------------------------------------------------------

const std::vector<const char*> kIncomeEntries = {"TaxEdit2",  "TaxEdit3",  "TaxEdit5",  "TaxEdit6",  "TaxEdit9",
                                                 "TaxEdit11", "TaxEdit12", "TaxEdit14", "TaxEdit15", "TaxEdit17",
                                                 "TaxEdit18", "TaxEdit21", "TaxEdit24", "TaxEdit27", "TaxEdit29",
                                                 "TaxEdit30", "TaxEdit32", "TaxEdit33"};
// The entries beside each return amount.
const std::pair<const char*, const char*> kIncomePairs[] = {
    {"TaxEdit1", "TaxEdit2"},   {"TaxEdit1", "TaxEdit3"},   {"TaxEdit4", "TaxEdit5"},   {"TaxEdit4", "TaxEdit6"},
    {"TaxEdit7", "TaxEdit9"},   {"TaxEdit10", "TaxEdit11"}, {"TaxEdit10", "TaxEdit12"}, {"TaxEdit13", "TaxEdit14"},
    {"TaxEdit13", "TaxEdit15"}, {"TaxEdit16", "TaxEdit17"}, {"TaxEdit16", "TaxEdit18"}, {"TaxEdit22", "TaxEdit24"},
    {"TaxEdit25", "TaxEdit27"}, {"TaxEdit28", "TaxEdit29"}, {"TaxEdit28", "TaxEdit30"}, {"TaxEdit31", "TaxEdit32"},
    {"TaxEdit31", "TaxEdit33"}};
// The entries the user can't type in. TaxEdit18 (foreign source income) and TaxEdit21 (capital
// gains from trusts) are left out because the user enters them. The names must match the entries
// declared with a trailing true in the constructor.
const char* const kComputedIncome[] = {"TaxEdit9",  "TaxEdit24", "TaxEdit27", "TaxEdit12", "TaxEdit15",
                                       "TaxEdit30", "TaxEdit3",  "TaxEdit33", "TaxEdit6"};
// An employment or business entry, the computed entry of its row, the remainder (its index in
// TSolelyEarnedIncome_Calc) and its decimals.
struct TRemainderRow {
  const char* entry;
  const char* computed;
  int remainder;
  int decimals;
};
// The indexes follow the order of the rows on the screen with capital gains left out, so interest
// is 0, net farm management 3 and other income 9. Rows without an employment or business entry
// (indexes 2, 6 and 7) are not here, as Shown fills them directly. Foreign source income has no
// row either, since both its parts are typed in. Two decimals go with the two rows kept in cents.
const TRemainderRow kRemainderRows[] = {{"TaxEdit11", "TaxEdit12", 3, 0}, {"TaxEdit14", "TaxEdit15", 4, 0},
                                        {"TaxEdit29", "TaxEdit30", 8, 0}, {"TaxEdit2", "TaxEdit3", 0, 2},
                                        {"TaxEdit32", "TaxEdit33", 9, 0}, {"TaxEdit5", "TaxEdit6", 1, 2}};

// Screen 7809, the income split. Shown fills the return amounts and the remainders, EntryExit
// renews one remainder as the user leaves its entry, and StoreDerivedFields writes the remainders
// of kRemainderRows to their fields. CheckValid then tests the whole screen, including the foreign
// source row, whose two parts are both typed in and so can add up to too much.
class TQSuperCoContribution_10 : public TApportionScreen {
 public:
  // Each row gives its heading, the edit for the return's amount, the employment or business entry
  // and the other entry. An empty {} leaves out that entry, and the nullptr in the capital gains
  // row means there is no return amount to compare with, which is why TaxEdit21 does not appear in
  // kIncomePairs.
  TQSuperCoContribution_10(const TKitDeclaration& d, QWidget* owner)
      : TApportionScreen(
            d, owner,
            {"<T1>Amount shown on\nyour tax return<.>", "<T1>Solely earned \nemployment / \nbusiness income<.>",
             "<T1>Solely earned income\nthat is not from employ-\nment or business<.>"},
            {
                {"Interest",
                 "TaxEdit1",
                 {"TaxEdit2", 2776, 11, TEntryKind::Cents},
                 {"TaxEdit3", 2783, 11, TEntryKind::Cents, true},
                 TEntryKind::Cents},
                {"Dividends",
                 "TaxEdit4",
                 {"TaxEdit5", 2777, 11, TEntryKind::Cents},
                 {"TaxEdit6", 2784, 11, TEntryKind::Cents, true},
                 TEntryKind::Cents},
                {"Distributions from trusts",
                 "TaxEdit7",
                 {},
                 {"TaxEdit9", 2785, 10, TEntryKind::WholeNegative, true},
                 TEntryKind::WholeNegative},
                {"<C12;J1495>Net farm management withdrawals<.>*",
                 "TaxEdit10",
                 {"TaxEdit11", 2778, 10},
                 {"TaxEdit12", 2786, 10, TEntryKind::WholeNegative, true}},
                {"<C12;J1492>Foreign entities<.>*",
                 "TaxEdit13",
                 {"TaxEdit14", 2779},
                 {"TaxEdit15", 2787, 8, TEntryKind::WholeNegative, true}},
                {"<C12;J1478>Foreign source income<.>*", "TaxEdit16", {"TaxEdit17", 2780}, {"TaxEdit18", 2788}},
                {"<C12;J1479>Capital gains (from trusts only)<.>*",
                 nullptr,
                 {},
                 {"TaxEdit21", 2789, 8, TEntryKind::WholeNegative}},
                {"Gross rent", "TaxEdit22", {}, {"TaxEdit24", 2790, 8, TEntryKind::WholeNegative, true}},
                {"Bonuses from life insurance companies and friendly societies",
                 "TaxEdit25",
                 {},
                 {"TaxEdit27", 2791, 8, TEntryKind::WholeNegative, true}},
                {"<C12;J1493>Forestry managed investment scheme income<.>*",
                 "TaxEdit28",
                 {"TaxEdit29", 2781},
                 {"TaxEdit30", 2792, 8, TEntryKind::WholeNegative, true}},
                {"<C12;J1494>Other income<.>*",
                 "TaxEdit31",
                 {"TaxEdit32", 2782},
                 {"TaxEdit33", 2793, 8, TEntryKind::WholeNegative, true}},
            }) {
    SetFieldChecked(2830);  // the solely earned amounts were reached
    FButton = AddWorksheetsButton(*this, "TextLbl18");
    connect(FButton, &QPushButton::clicked, this, [this] { Button1Click(); });
    for (const auto& [shown, entry] : kIncomePairs) {
      // The two names are copied out of the structured binding so that the lambda holds plain
      // pointers by value. They point to string literals, so they stay valid for as long as the
      // connection does.
      const char* returnEdit = shown;
      const char* name = entry;
      connect(Edit(entry), &TTaxEdit::exited, this, [this, returnEdit, name] { EntryExit(returnEdit, name); });
    }
  }
  // The rest of each row follows its employment or business entry however the screen is left.
  void StoreDerivedFields() override {
    // The calculation is built anew here rather than kept from Shown, because the entries may have
    // changed since then.
    const TSolelyEarnedIncome_Calc rest;
    for (const TRemainderRow& r : kRemainderRows)
      if (HasText(Edit(r.entry))) {
        // The amount is shown first and then read back from the edit, so the stored value is the
        // one on the screen, with two decimals for interest and dividends and none for the others.
        // A row whose employment or business entry is empty is skipped and its field is not
        // written here.
        ShowAmount(r.computed, rest.Remainders[r.remainder], r.decimals);
        SetFieldVal(FieldTag(Edit(r.computed)), Edit(r.computed)->NumValue());
      }
  }

 protected:
  // The order matters: the return amounts go in first, because whether an edit has text decides
  // which entries are enabled and which remainders are shown further down.
  void Shown() override {
    const TSuperCoContributionsCalc c;
    const std::tuple<const char*, double, bool> amounts[] = {
        {"TaxEdit1", c.AAA(), true},   {"TaxEdit4", c.BBB(), true},   {"TaxEdit7", c.CCC(), false},
        {"TaxEdit10", c.ACA(), false}, {"TaxEdit13", c.DDD(), false}, {"TaxEdit16", c.EEE(), false},
        {"TaxEdit22", c.FFF(), false}, {"TaxEdit25", c.GGG(), false}, {"TaxEdit28", c.HHH(), false},
        {"TaxEdit31", c.JJJ(), false}};
    for (const auto& [name, amount, cents] : amounts) ShowReturnAmount(Edit(name), amount, cents);
    // Capital gains from trusts only when the return has a net capital gain.
    ToUnits(c.ABA()) != 0 ? EnableEntry(Edit("TaxEdit21")) : DisableEntry(Edit("TaxEdit21"));
    const bool groups = GetWorksheetCount(kJointKind) > 0;
    FButton->setVisible(groups);
    Named<TTextLbl>("TextLbl18")->setVisible(groups);
    // A row with no amount on the return has nothing to split, so both its entries are disabled.
    // This loop also enables the computed entries, which are made read-only again below.
    for (const auto& [shown, entry] : kIncomePairs)
      HasText(Edit(shown)) ? EnableEntry(Edit(entry)) : DisableEntry(Edit(entry));
    for (const auto& [name, amount, cents] : amounts) DisableReturnEdit(Edit(name));
    const TSolelyEarnedIncome_Calc rest;
    // These three rows have no employment or business entry to wait for, so the remainder is shown
    // as soon as the return has an amount.
    if (HasText(Edit("TaxEdit7"))) ShowAmount("TaxEdit9", rest.Remainders[2], 0);
    if (HasText(Edit("TaxEdit22"))) ShowAmount("TaxEdit24", rest.Remainders[6], 0);
    if (HasText(Edit("TaxEdit25"))) ShowAmount("TaxEdit27", rest.Remainders[7], 0);
    // This has to come after the loop over kIncomePairs, which holds these names too and would
    // otherwise leave them enabled for typing.
    for (const char* name : kComputedIncome) ShowReadOnly(Edit(name));
    // An empty entry is not taken as nil: until the user types something, even 0, the other side
    // of the row stays blank, so a remainder left over from an earlier amount can't linger.
    for (const TRemainderRow& r : kRemainderRows) {
      if (HasText(Edit(r.entry)))
        ShowAmount(r.computed, rest.Remainders[r.remainder], r.decimals);
      else
        Edit(r.computed)->clear();
    }
  }
  void NextClicked() override {
    // Button1Click takes the check off when the user goes to the joint groups, so it is put back
    // before moving on.
    RegisterCheck();
    MoveToNextSubScreen();
  }
  // The tests run from the simplest to the widest: missing amounts, negative amounts, the foreign
  // source row, then the total over all rows. The first that fails shows its message and ends the
  // check, so the user deals with one problem at a time.
  bool CheckValid() override {
    if (TTaxEdit* missing = FirstMissing(kIncomeEntries)) {
      Refuse(GetIncomeAmountsMessage(), missing);
      return false;
    }
    // A negative remainder means that the groups and the employment or business part together take
    // more than the return holds. TaxEdit9, the trust distributions, is not in the list, so a
    // negative amount there passes this loop and counts in the total tested at the end.
    for (const char* name : {"TaxEdit3", "TaxEdit6", "TaxEdit12", "TaxEdit15", "TaxEdit18", "TaxEdit21", "TaxEdit24",
                             "TaxEdit27", "TaxEdit30", "TaxEdit33"})
      if (EditUnits(Edit(name)) < 0) {
        // A disabled edit can't take the focus, so in that case the message comes without an entry
        // to go to.
        Refuse(GetJointWorksheetTotalExceedsMessage(), Edit(name)->isEnabled() ? Edit(name) : nullptr);
        return false;
      }
    // Both foreign source parts are typed in, so no remainder shows an excess and the sum is
    // tested here, with the groups' share from worksheet field 715. If the return shows 1000 and
    // the groups hold 600, an entry of 500 in TaxEdit17 already makes 1100, so the user is sent
    // there. With 300 and 200 the total is again 1100, but the first two make only 900, so the
    // user is sent to TaxEdit18. A total below the return's amount is accepted.
    if (HasText(Edit("TaxEdit16"))) {
      const TMoneyUnits joint = ToUnits(SumWorksheetField(kJointKind, 715));
      const TMoneyUnits shown = EditUnits(Edit("TaxEdit16"));
      const TMoneyUnits business = joint + EditUnits(Edit("TaxEdit17"));
      if (business + EditUnits(Edit("TaxEdit18")) > shown) {
        Refuse(GetJointWorksheetTotalExceedsMessage(), business > shown ? Edit("TaxEdit17") : Edit("TaxEdit18"));
        return false;
      }
    }
    // The total below reads the stored fields, so the entries must be saved first. They are
    // therefore stored even when the next test refuses.
    Frame().SaveScreenFields();
    // Trust distributions of -500 beside 300 of interest give -200 and are refused; beside 700 of
    // interest they give 200 and pass.
    if (NonBusinessIncomeTotal() < 0) {
      Refuse(GetTrustDistributionsSumMessage(), Edit("TaxEdit21")->isEnabled() ? Edit("TaxEdit21") : nullptr);
      return false;
    }
    return true;
  }

 private:
  void ShowAmount(const char* name, double amount, int decimals) {
    // The amount is converted to money units and back before it is formatted, so that what is
    // shown rests on the same units as the comparisons in CheckValid.
    Edit(name)->setText(FormatFixed(FromUnits(ToUnits(amount)), decimals));
  }
  // Leaving an entry: it may not exceed the return's amount; an employment or business entry
  // then shows the rest of its row beside it.
  void EntryExit(const char* returnEdit, const char* entry) {
    TTaxEdit* e = Edit(entry);
    // An amount equal to the return's is allowed and an empty entry is not tested. After a refusal
    // nothing is saved, so the remainder beside the entry is left as it was.
    if (HasText(e) && EditUnits(e) > EditUnits(Edit(returnEdit))) {
      RefuseOnExit(GetAmountExceedsReturnMessage(), e);
      return;
    }
    for (const TRemainderRow& r : kRemainderRows) {
      // The names are compared by content, since equal literals in different tables need not share
      // an address. An entry that is not the first of a remainder row, such as TaxEdit18, matches
      // nothing and ends here.
      if (qstrcmp(r.entry, entry) != 0) continue;
      // Saving comes before the calculation is built, so that the remainder takes in the amount
      // just typed.
      Frame().SaveScreenFields();
      if (HasText(e)) ShowAmount(r.computed, TSolelyEarnedIncome_Calc().Remainders[r.remainder], r.decimals);
    }
  }
  // The joint income groups, to review them or add one; a missing amount keeps the user here.
  void Button1Click() {
    // The full check is taken off for this way out, so only missing amounts hold the user back. An
    // excess may be the very reason for going to change a group.
    UnregisterCheck();
    if (TTaxEdit* missing = FirstMissing(kIncomeEntries)) {
      Refuse(GetIncomeAmountsMessage(), missing);
      RegisterCheck();  // refused, the screen's check stays for every other way out
      return;
    }
    SetScreen7805();
    PostShowCurrentScreen();
  }

  // Created with the screen as its Qt parent, which deletes it, so it must not be deleted here.
  QPushButton* FButton = nullptr;
};
QIVO_REGISTER_KIT_SCREEN(TQSuperCoContribution_10, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("A3"),
                             .help = 1496,
                             .texts = {"<T1>Solely earned income<.>",
                                       "Enter the part of each amount that is solely earned employment or business "
                                       "income, and at foreign source income and capital gains (from trusts only) "
                                       "the part that is not. <@qivo> works out the other amounts that are not from "
                                       "employment or business."},
                             .showBack = false,
                         });

// ---- 7810: solely earned deductions -----------------------------------------------------------------

const std::vector<const char*> kDeductionEntries = {"edBusinessInterest",
                                                    "edInvestmentInterest",
                                                    "edInvestmentDividend",
                                                    "edInvestmentOtherTrust",
                                                    "edBusinessNetFarm",
                                                    "edInvestmentNetFarm",
                                                    "edBusinessForestry",
                                                    "edBusinessForeignSource",
                                                    "edInvestmentForeignSource",
                                                    "edInvestmentRental",
                                                    "edInvestmentForestry",
                                                    "edBusinessOther",
                                                    "edInvestmentOther",
                                                    "edBusinessLowValuePool",
                                                    "edInvestmentLVP",
                                                    "edBusinessManagingcost",
                                                    "edInvestmentManagingCost",
                                                    "edBusinessFilm",
                                                    "edInvestmentFilm",
                                                    "edBusinessPSI",
                                                    "edInvestmentPSI"};
// The entries that CheckValid refuses when they are negative. edInvestmentOther is among them
// although the user types it in.
const char* const kNonBusinessDeductions[] = {
    "edInvestmentInterest",     "edInvestmentDividend", "edInvestmentNetFarm", "edInvestmentForeignSource",
    "edInvestmentRental",       "edInvestmentForestry", "edInvestmentOther",   "edInvestmentLVP",
    "edInvestmentManagingCost", "edInvestmentFilm",     "edInvestmentPSI"};
// The entries worked out by ComputeNonBusiness, shown read-only and written by StoreDerivedFields.
// edInvestmentOther is left out because it is typed in. A row added here also needs a line in
// ComputeNonBusiness and the trailing true in the constructor.
const char* const kComputedDeductions[] = {
    "edInvestmentInterest",      "edInvestmentDividend", "edInvestmentOtherTrust", "edInvestmentNetFarm",
    "edInvestmentForeignSource", "edInvestmentRental",   "edInvestmentForestry",   "edInvestmentLVP",
    "edInvestmentManagingCost",  "edInvestmentFilm",     "edInvestmentPSI"};
// Each row's return amount and entries.
struct TDeductionRow {
  const char* returnEdit;
  // Null for dividends, trust distributions and rent, which have no business part, so it has to be
  // tested before use.
  const char* business;
  const char* nonBusiness;
};
// The names do more than label the edits: BusinessFieldsExit finds the return amount by swapping
// the start of the entry's name, so a business entry and its return edit must have the same
// ending, apart from upper and lower case.
const TDeductionRow kDeductionRows[] = {
    {"edReturnInterest", "edBusinessInterest", "edInvestmentInterest"},
    {"edReturnDividend", nullptr, "edInvestmentDividend"},
    {"edReturnOtherTrust", nullptr, "edInvestmentOtherTrust"},
    {"edReturnNetFarm", "edBusinessNetFarm", "edInvestmentNetFarm"},
    {"edReturnForeignSource", "edBusinessForeignSource", "edInvestmentForeignSource"},
    {"edReturnRental", nullptr, "edInvestmentRental"},
    {"edReturnForestry", "edBusinessForestry", "edInvestmentForestry"},
    {"edReturnOther", "edBusinessOther", "edInvestmentOther"},
    {"edReturnLowValuePool", "edBusinessLowValuePool", "edInvestmentLVP"},
    {"edReturnManagingCost", "edBusinessManagingcost", "edInvestmentManagingCost"},
    {"edReturnFilm", "edBusinessFilm", "edInvestmentFilm"},
    {"edReturnPSI", "edBusinessPSI", "edInvestmentPSI"},
};

// Screen 7810, the deduction split. It works out its remainders itself, from the return amounts in
// FCalc, the group totals in FJoint and the business entries on the screen. ComputeNonBusiness
// does this when the screen is shown, when a business entry other than edBusinessOther is left and
// when the derived fields are stored, so the three always follow the same formulas.
class TQSuperCoContribution_11 : public TApportionScreen {
 public:
  TQSuperCoContribution_11(const TKitDeclaration& d, QWidget* owner)
      : TApportionScreen(
            d, owner,
            {"<T1>Amount shown on\nyour tax return<.>",
             "<T1>Deductions relating \nto solely earned \nbusiness income<.>",
             "<T1>Deductions relating \nto solely earned non- \nbusiness income<.>"},
            {
                {"Interest deductions",
                 "edReturnInterest",
                 {"edBusinessInterest", 2794},
                 {"edInvestmentInterest", 2802, 8, TEntryKind::Whole, true}},
                {"Dividend deductions",
                 "edReturnDividend",
                 {},
                 {"edInvestmentDividend", 2803, 8, TEntryKind::Whole, true}},
                {"Other deductions relating to distribution (trusts distribution only)",
                 "edReturnOtherTrust",
                 {},
                 {"edInvestmentOtherTrust", 2804, 10, TEntryKind::Whole, true}},
                {"<C12;J1495>Net farm management deposit deductions<.>*",
                 "edReturnNetFarm",
                 {"edBusinessNetFarm", 2795, 11},
                 {"edInvestmentNetFarm", 2805, 10, TEntryKind::Whole, true}},
                {"<C12;J1478>Foreign source income deductions<.>*",
                 "edReturnForeignSource",
                 {"edBusinessForeignSource", 2838},
                 {"edInvestmentForeignSource", 2806, 8, TEntryKind::Whole, true}},
                {"Rent", "edReturnRental", {}, {"edInvestmentRental", 2807, 8, TEntryKind::Whole, true}},
                {"<C12;J1493>Forestry managed investment scheme deductions<.>*",
                 "edReturnForestry",
                 {"edBusinessForestry", 2796},
                 {"edInvestmentForestry", 2808, 8, TEntryKind::Whole, true}},
                {"Other deductions", "edReturnOther", {"edBusinessOther", 2797}, {"edInvestmentOther", 2809}},
                {"Low-value pool deduction",
                 "edReturnLowValuePool",
                 {"edBusinessLowValuePool", 2798},
                 {"edInvestmentLVP", 2810, 8, TEntryKind::Whole, true}},
                {"Cost of managing tax affairs",
                 "edReturnManagingCost",
                 {"edBusinessManagingcost", 2799},
                 {"edInvestmentManagingCost", 2811, 8, TEntryKind::Whole, true}},
                {"Kelvandian film industry incentives",
                 "edReturnFilm",
                 {"edBusinessFilm", 2800},
                 {"edInvestmentFilm", 2812, 8, TEntryKind::Whole, true}},
                {"Personal services income deductions",
                 "edReturnPSI",
                 {"edBusinessPSI", 2801},
                 {"edInvestmentPSI", 2813, 8, TEntryKind::Whole, true}},
            }) {
    Edit("edReturnNetFarm")->setMaxLength(11);
    // The group totals have to be loaded before the screen is first shown, because
    // ComputeNonBusiness subtracts them.
    FJoint.LoadFromFieldStore();
    FButton = AddWorksheetsButton(*this, "TextLbl19");
    connect(FButton, &QPushButton::clicked, this, [this] { Button1Click(); });
    for (const TDeductionRow& r : kDeductionRows)
      if (r.business && qstrcmp(r.business, "edBusinessOther") != 0) {
        const char* name = r.business;
        connect(Edit(name), &TTaxEdit::exited, this, [this, name] { EmploymentFieldsExit(name); });
      }
    connect(Edit("edInvestmentInterest"), &TTaxEdit::exited, this,
            [this] { BusinessFieldsExit("edInvestmentInterest"); });
  }
  // The non-business deductions follow the business ones however the screen is left.
  void StoreDerivedFields() override {
    // The remainders are worked out again first, so that a business amount typed just before
    // leaving is taken into account. Blank entries are then skipped and their fields are not
    // written here.
    ComputeNonBusiness();
    for (const char* name : kComputedDeductions)
      if (HasText(Edit(name))) SetFieldVal(FieldTag(Edit(name)), Edit(name)->NumValue());
  }

 protected:
  void Shown() override {
    // Built anew each time the screen is shown and then kept, because the exit handlers need the
    // same return amounts later.
    FCalc = std::make_unique<TSuperCoContributionsCalc>();
    const TSuperCoContributionsCalc& c = *FCalc;
    const std::pair<const char*, double> amounts[] = {
        {"edReturnInterest", c.KKK()},     {"edReturnDividend", c.LLL()},      {"edReturnOtherTrust", c.MMM()},
        {"edReturnNetFarm", c.AFA()},      {"edReturnForeignSource", c.ADA()}, {"edReturnRental", c.OOO()},
        {"edReturnForestry", c.SSS()},     {"edReturnOther", c.RRR()},         {"edReturnLowValuePool", c.AEA()},
        {"edReturnManagingCost", c.AGA()}, {"edReturnFilm", c.AHA()},          {"edReturnPSI", c.AKA()}};
    for (const auto& [name, amount] : amounts) ShowReturnAmount(Edit(name), amount, false);
    const bool groups = GetWorksheetCount(kJointKind) > 0;
    FButton->setVisible(groups);
    Named<TTextLbl>("TextLbl19")->setVisible(groups);
    // This must follow the filling of the return amounts, since the dividend, trust and rent rows
    // are worked out only when their return edit has text.
    ComputeNonBusiness();
    for (const char* name : kComputedDeductions) ShowReadOnly(Edit(name));
    // Rows without a return amount are disabled last, once the amounts are in place and the
    // computed entries are read-only.
    DisableRowsWithoutReturnAmount();
  }
  void NextClicked() override {
    RegisterCheck();
    SetPositionToScreen(7811);
  }
  bool CheckValid() override {
    if (TTaxEdit* missing = FirstMissing(kDeductionEntries)) {
      Refuse(GetDeductionAmountsMessage(), missing);
      return false;
    }
    for (const char* name : kNonBusinessDeductions)
      if (EditUnits(Edit(name)) < 0) {
        Refuse(GetJointWorksheetTotalExceedsMessage(), Edit(name)->isEnabled() ? Edit(name) : nullptr);
        return false;
      }
    // Both parts of other deductions are typed in, so their sum is tested here with the groups'
    // worksheet fields 729 and 735. If the return shows 900 and the groups hold 200 and 100, a
    // business part of 700 makes 1000 and sends the user to edBusinessOther. With 400 and 300 the
    // total is also 1000, but the business side is only 700, so the user goes to
    // edInvestmentOther.
    if (HasText(Edit("edReturnOther"))) {
      const TMoneyUnits shown = EditUnits(Edit("edReturnOther"));
      const TMoneyUnits business = ToUnits(SumWorksheetField(kJointKind, 729)) +
                                   ToUnits(SumWorksheetField(kJointKind, 735)) + EditUnits(Edit("edBusinessOther"));
      if (business + EditUnits(Edit("edInvestmentOther")) > shown) {
        Refuse(GetJointWorksheetTotalExceedsMessage(),
               business > shown ? Edit("edBusinessOther") : Edit("edInvestmentOther"));
        return false;
      }
    }
    // This looks at the stored income fields from 7809 and not at the deductions on this screen,
    // so there is no entry here to send the user to.
    if (NonBusinessIncomeTotal() < 0) {
      return Refuse(GetSolelyEarnedNegativeMessage(), nullptr);
    }
    return true;
  }

 private:
  // A business amount, an entered zero read as 0.
  TMoneyUnits Business(const char* name) const { return EditUnits(Edit(name)); }
  void SetComputed(const char* name, TMoneyUnits value) { Edit(name)->setText(FormatFixed(FromUnits(value), 0)); }

  // The non-business deductions: what the return holds less what the groups and the business
  // part take, each written only while its trigger has text.
  void ComputeNonBusiness() {
    // There are no return amounts to subtract from until the screen has been shown once.
    if (!FCalc) return;
    const TSuperCoContributionsCalc& c = *FCalc;
    const TSuperCoContributionALLTotals& j = FJoint;
    // Each amount is converted to money units before it is subtracted, so the arithmetic is not
    // done in doubles.
    auto u = [](double v) { return ToUnits(v); };
    // The trigger is the business entry in rows that have one and the return amount in the three
    // that don't. The value is worked out in either case, but an empty trigger leaves the target's
    // text alone.
    auto when = [&](const char* trigger, const char* target, TMoneyUnits value) {
      if (HasText(Edit(trigger))) SetComputed(target, value);
    };
    // With 500 on the return, 120 in the groups and 80 entered, 300 is left. With 450 entered the
    // result is -70, which is shown as it is and refused later by CheckValid.
    when("edBusinessInterest", "edInvestmentInterest",
         u(c.KKK()) - u(j.ExpInterestTotal.Value) - Business("edBusinessInterest"));
    when("edReturnDividend", "edInvestmentDividend", u(c.LLL()) - u(j.ExpDividendTotal.Value));
    when("edReturnOtherTrust", "edInvestmentOtherTrust", u(c.MMM()) - u(j.ExpOtherTrustTotal.Value));
    // Net farm management and personal services income take off no group totals, only the business
    // entry.
    when("edBusinessNetFarm", "edInvestmentNetFarm", u(c.AFA()) - Business("edBusinessNetFarm"));
    when("edBusinessForeignSource", "edInvestmentForeignSource",
         u(c.ADA()) - (Business("edBusinessForeignSource") + u(j.ExpForeignSourceTotal.Value)));
    when("edReturnRental", "edInvestmentRental", u(c.OOO()) - u(j.ExpRentalTotal.Value));
    // Forestry, managing costs and film each take off two group totals, an Exp and a Bus one,
    // before the business entry.
    when("edBusinessForestry", "edInvestmentForestry",
         u(c.SSS()) - u(j.ExpForestryTotal.Value) - u(j.BusForestryTotal.Value) - Business("edBusinessForestry"));
    when("edBusinessLowValuePool", "edInvestmentLVP",
         u(c.AEA()) - u(j.ExpLowValuePoolTotal.Value) - Business("edBusinessLowValuePool"));
    when("edBusinessManagingcost", "edInvestmentManagingCost",
         u(c.AGA()) - u(j.ExpManagingCostTotal.Value) - u(j.BusManagingCostTotal.Value) -
             Business("edBusinessManagingcost"));
    when("edBusinessFilm", "edInvestmentFilm",
         u(c.AHA()) - u(j.ExpFilmTotal.Value) - u(j.BusFilmTotal.Value) - Business("edBusinessFilm"));
    when("edBusinessPSI", "edInvestmentPSI", u(c.AKA()) - Business("edBusinessPSI"));
  }
  void DisableRowsWithoutReturnAmount() {
    for (const TDeductionRow& r : kDeductionRows) {
      // Entries are only disabled here, never enabled again. The return edit itself is disabled in
      // every row, with or without an amount.
      if (!HasText(Edit(r.returnEdit)))
        for (const char* entry : {r.business, r.nonBusiness})
          if (entry) DisableEntry(Edit(entry));
      DisableReturnEdit(Edit(r.returnEdit));
    }
  }
  void EmploymentFieldsExit(const char* name) {
    // The remainder is renewed before the limit is tested, so an excess shows at once: 600 entered
    // against 500, with nothing in the groups, shows -100 and then the message appears.
    ComputeNonBusiness();
    DisableRowsWithoutReturnAmount();
    BusinessFieldsExit(name);
  }
  // The entry may not exceed the amount shown on the return for its row.
  void BusinessFieldsExit(const char* name) {
    // The return edit's name is made from the entry's, so edBusinessFilm gives edReturnFilm. This
    // works only for entries with the same ending as their return edit; edInvestmentLVP, for one,
    // would give a name that no row has.
    QString returnName = QString::fromLatin1(name);
    returnName.replace(QStringLiteral("edBusiness"), QStringLiteral("edReturn"), Qt::CaseInsensitive);
    returnName.replace(QStringLiteral("edInvestment"), QStringLiteral("edReturn"), Qt::CaseInsensitive);
    TTaxEdit* e = Edit(name);
    TTaxEdit* shown = nullptr;
    // The search ignores case because the spellings differ: edBusinessManagingcost gives
    // edReturnManagingcost, while the edit is called edReturnManagingCost. A plain lookup by
    // object name would not find it.
    for (TTaxEdit* candidate : findChildren<TTaxEdit*>())
      if (candidate->objectName().compare(returnName, Qt::CaseInsensitive) == 0) shown = candidate;
    // Nothing is tested while either side is empty, and an entry equal to the return's amount is
    // accepted.
    if (HasText(e) && HasText(shown) && EditUnits(shown) < EditUnits(e)) {
      ShowAppMessage(
          QStringLiteral("The amount entered cannot exceed the amount in the ‘Amount shown on your tax "
                         "return’ column. Re-enter the amount before continuing."));
      ReturnFocusTo(e);
    }
  }
  void Button1Click() {
    // As on 7809, the full check is taken off before leaving for the groups, so negative
    // remainders don't stop the user from going there to correct them.
    UnregisterCheck();
    if (TTaxEdit* missing = FirstMissing(kDeductionEntries)) {
      Refuse(GetDeductionAmountsMessage(), missing);
      RegisterCheck();  // refused, the screen's check stays for every other way out
      return;
    }
    SetScreen7805();
    PostShowCurrentScreen();
  }

  TSuperCoContributionALLTotals FJoint;
  // Null until Shown first runs; ComputeNonBusiness tests for that before using it.
  std::unique_ptr<TSuperCoContributionsCalc> FCalc;
  QPushButton* FButton = nullptr;
};
QIVO_REGISTER_KIT_SCREEN(TQSuperCoContribution_11, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("A3"),
                             .help = 1496,
                             .texts = {"<T1>Solely earned deductions<.>",
                                       "Enter the part of each deduction that relates to solely earned business "
                                       "income, and at other deductions the part that relates to solely earned "
                                       "non-business income. <@qivo> works out the other non-business amounts."},
                             .showBack = false,
                         });

}  // namespace
