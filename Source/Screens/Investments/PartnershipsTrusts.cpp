// Item 13: distributions from partnerships (screens 1502-1505, 1511) and trusts (1506-1509), and
// the additional information for credits of tax paid by a trustee (1510, and 303 for managed
// funds). The partnerships table (894) and the trusts table (895) are each shown on several
// screens with different columns editable; every screen hands the column totals to the item-13
// total routines whenever it is left or saved.

#include "AppMessages.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ForeignIncome.h"
#include "Item13Totals.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <deque>
#include <string>

namespace {

using P = TPartnershipsTable;
using T = TTrustsTable;
using A = TTrusteeCreditInfoTable;

// ---- the shared tables ---------------------------------------------------------------------------

struct TColumnSpec {
  // A \r in a heading starts a new line of it; the longest headings below have three lines, which
  // is why the tables are declared with three title lines.
  const char* heading;
  // The kind picks the template in ColumnLines. For text the length below is not used, as the
  // template has 30 written into it; for dollars and cents a "2" goes into the line, and for whole
  // dollars that slot stays empty.
  int kind;        // 0 text of 30; 1 whole dollars; 2 dollars and cents
  int length;      // digits
  bool negatives;  // a loss may be entered
};

// The definition lines of a table whose columns `editable` may be edited here; the others are
// read-only.
std::vector<const char*> ColumnLines(const std::vector<TColumnSpec>& columns, std::initializer_list<int> editable) {
  // A deque is needed here: push_back leaves the strings already stored where they are, so every
  // c_str() pointer handed out earlier stays valid. A vector would move its strings when it grows
  // and leave those pointers dangling. Nothing is ever taken out of it.
  static std::deque<std::string> store;  // the lines live as long as the declarations
  std::vector<const char*> lines;
  for (int c = 0; c < int(columns.size()); ++c) {
    const TColumnSpec& s = columns[c];
    // "T" marks a read-only column. The test is on the column's position, so `editable` must hold
    // positions in `columns`.
    const char* readOnly = std::find(editable.begin(), editable.end(), c) == editable.end() ? "T" : "F";
    // The successive arg calls fill the lowest remaining marker, so their order must follow the
    // numbers. An editable "Primary\rproduction" column becomes
    // "Primary\rproduction|2|1|10|0|F|F||T||||-1|0|F|F|F|", and a read-only "ABN credit" becomes
    // "ABN credit|2|1|11|0|T|F|2|F||||-1|0|F|F|F|". A heading must hold no "|", which separates
    // the slots.
    const QString line = s.kind == 0 ? QStringLiteral("%1|2|0|30|0|%2|F|0|||||-1|0|F|F|T|")
                                           .arg(QLatin1String(s.heading), QLatin1String(readOnly))
                                     : QStringLiteral("%1|2|1|%2|0|%3|F|%4|%5||||-1|0|F|F|F|")
                                           .arg(QString::fromUtf8(s.heading))
                                           .arg(s.length)
                                           .arg(QLatin1String(readOnly))
                                           .arg(s.kind == 2 ? QStringLiteral("2") : QString())
                                           .arg(s.negatives ? QStringLiteral("T") : QStringLiteral("F"));
    store.push_back(line.toStdString());
    lines.push_back(store.back().c_str());
  }
  return lines;
}

// Widths of the columns shown (the others are hidden).
std::vector<int> ShownWidths(int columns, std::initializer_list<std::pair<int, int>> shown) {
  // All widths start at 0, so a column that the caller does not name stays hidden. The column
  // numbers are used as indexes without a check and must be below `columns`.
  std::vector<int> widths(columns, 0);
  for (const auto& [col, width] : shown) widths[col] = width;
  return widths;
}

// The position in this list is the column number: ColumnLines compares it with the P constants in
// `editable`, and the help section numbers of the screens are worked out from it. Inserting or
// moving an entry therefore shifts which columns may be edited and which help is shown. The
// "notused" entry keeps its place for that reason.
const std::vector<TColumnSpec>& PartnershipColumns() {
  static const std::vector<TColumnSpec> columns = {
      {"Partnership name\r(Not sent to the ZRV)", 0, 30, false},
      {"Primary\rproduction", 1, 10, true},
      {"Non-primary\rproduction", 1, 10, true},
      {"PP landcare\rand water\rfacility", 1, 8, false},
      {"PP non-commercial\rloss from a\rprior year", 1, 8, false},
      {"PP other\rdeductions", 1, 8, false},
      {"NPP landcare\rand water\rfacility", 1, 8, false},
      {"NPP non-commercial\rloss from a\rprior year", 1, 8, false},
      {"NPP other\rdeductions", 1, 8, false},
      {"ABN credit", 2, 11, false},
      {"notused", 0, 30, false},
      {"Franking\rcredit", 2, 11, false},
      {"TFN amount", 2, 11, false},
      {"Other withholding\rcredits", 2, 11, false},
      {"Net income\rfrom working", 1, 10, true},
      {"National rental affordability scheme tax offset", 2, 11, false},
  };
  return columns;
}

// As with the partnerships, the position is the column number that the T constants and the help
// sections rely on. This list has no columns for non-commercial losses or income from working, so
// the two tables' numbers differ: the ABN credit is column 9 there and 7 here.
const std::vector<TColumnSpec>& TrustColumns() {
  static const std::vector<TColumnSpec> columns = {
      {"Trust name\r(Not sent to the ZRV)", 0, 30, false},
      {"Primary\rproduction", 1, 10, true},
      {"Non-primary\rproduction", 1, 10, true},
      {"PP landcare", 1, 8, false},
      {"PP other\rdeductions", 1, 8, false},
      {"NPP landcare", 1, 8, false},
      {"NPP other\rdeductions", 1, 8, false},
      {"ABN credit", 2, 11, false},
      {"notused", 0, 30, false},
      {"Franking credits", 2, 11, false},
      {"TFN amount", 2, 11, false},
      {"Other tax credits", 2, 11, false},
      {"Other withholding\rcredits", 2, 11, false},
      {"National rental affordability scheme tax offset", 2, 11, false},
  };
  return columns;
}

// Each partnership screen declares all the columns on the same field and varies only what may be
// edited, what has a width and where the cursor enters. A screen can therefore total columns it
// does not show. An `enterColumn` of -1 means that the screen names none.
TKitTable PartnershipTable(std::initializer_list<int> editable, std::initializer_list<std::pair<int, int>> shown,
                           int enterColumn = -1) {
  return TKitTable{.field = P::Layout.field,
                   .columns = ColumnLines(PartnershipColumns(), editable),
                   .widths = ShownWidths(P::ColumnCount, shown),
                   .rows = 8,
                   .titleLines = 3,
                   .totals = true,
                   .enterColumn = enterColumn};
}
// The trusts' counterpart of PartnershipTable, on the trusts field and with the T column numbers;
// the two sets of constants must not be mixed.
TKitTable TrustTable(std::initializer_list<int> editable, std::initializer_list<std::pair<int, int>> shown,
                     int enterColumn = -1) {
  return TKitTable{.field = T::Layout.field,
                   .columns = ColumnLines(TrustColumns(), editable),
                   .widths = ShownWidths(T::ColumnCount, shown),
                   .rows = 8,
                   .titleLines = 3,
                   .totals = true,
                   .enterColumn = enterColumn};
}

// A screen of one of the two tables: typing into a row without a name is undone, and the help
// beside the table follows the column clicked.
class TItem13TableScreen : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Only a completely empty name undoes the typing. A name of blanks passes here and is caught
  // later by NamedRowsComplete, on the screens that call it. Column 0 is left out so that the name
  // itself can be typed first.
  void TableEdited(int col, int row) override {
    if (col != 0 && Table()->Cells(0, row).isEmpty()) Table()->SetCells(col, row, QString());
  }
  // A section of 0 or less hides the help, and the next column with a positive section brings it
  // back. The label is tested first because a screen may declare no notes, as TQ10_11 does.
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    if (TTextLbl* help = NoteLabel(0)) {
      const int section = HelpSection(col);
      help->setVisible(section > 0);
      if (section > 0) help->SetCurrentSection(section);
    }
  }
  // Sets the help before any cell has been entered, so FirstSection should suit the column where
  // the cursor starts.
  void Shown() override {
    if (TTextLbl* help = NoteLabel(0)) help->SetCurrentSection(FirstSection());
  }
  // By default column 0 shows section 1, column 1 section 2 and so on. Screens whose first
  // editable column lies further right override this to bring the column numbers down to their own
  // sections.
  virtual int HelpSection(int col) const { return col + 1; }
  virtual int FirstSection() const { return 1; }

  // The table's totals go on to the item's fields whatever route leaves the screen; Next passes
  // them and then moves on as the screen says.
  virtual void PassTotals() const {}
  void StoreDerivedFields() override { PassTotals(); }
  // The totals go first because MoveOnByNext may choose its way by stored fields: TQ10_14 looks at
  // field 907 there.
  void NextClicked() override {
    PassTotals();
    MoveOnByNext();
  }
  virtual void MoveOnByNext() { MoveToNextSubScreen(); }

  // A row whose name is only blanks, holding an amount in one of `columns`, is refused.
  bool NamedRowsComplete(std::initializer_list<int> columns, const QString& message) {
    // An empty name is skipped, since TableEdited already undoes amounts typed into such a row,
    // and so is a name with any visible character. A name of three blanks beside an amount of 500
    // is refused, with the name column and that row handed to Refuse; the same name with no amount
    // in `columns` passes.
    for (const TTableRow& row : Table()->View()) {
      const QString name = row.Text(0);
      if (name.isEmpty() || !name.trimmed().isEmpty()) continue;
      for (int c : columns)
        if (row.Filled(c)) {
          return Refuse(message, Table(), 0, row.Number());
        }
    }
    return true;
  }

  // Totals are matched to TPartnershipAmounts purely by position, so `cols` must keep the order
  // SetPartnershipTotals expects and have one entry for each element. Hidden columns are totalled
  // too, which lets any partnership screen hand over the full set. Income from working is left
  // out; TQ10_11 stores it by itself.
  void PassPartnershipTotals() const {
    const TXGrid* g = Table();
    TPartnershipAmounts a{};
    const int cols[] = {P::PPAmount,    P::NPPAmount, P::PPLandcare, P::PPNCL,     P::PPOther,
                        P::NPPLandcare, P::NPPNCL,    P::NPPOther,   P::ABNCredit, P::FrankingCredit,
                        P::TFNAmount,   P::FRWCredit, P::NRASOffset};
    for (size_t i = 0; i < a.size(); ++i) a[i] = g->ColumnTotal(cols[i]);
    SetPartnershipTotals(a);
  }
  // Works by position like PassPartnershipTotals, but with twelve amounts instead of thirteen:
  // there are no non-commercial losses, and the credit for tax paid by the trustee is added. The
  // order in `cols` must stay in step with TTrustAmounts.
  void PassTrustTotals() const {
    const TXGrid* g = Table();
    TTrustAmounts a{};
    const int cols[] = {T::PPAmount,    T::NPPAmount,        T::PPLandcare, T::PPOther,
                        T::NPPLandcare, T::NPPOther,         T::ABNCredit,  T::FrankingCredit,
                        T::TFNAmount,   T::TrusteeTaxCredit, T::FRWCredit,  T::NRASOffset};
    for (size_t i = 0; i < a.size(); ++i) a[i] = g->ColumnTotal(cols[i]);
    SetTrustTotals(g->ColCount(), a);
  }
};

// A screen of the partnerships table (field 894).
class TPartnershipTableScreen : public TItem13TableScreen {
 public:
  using TItem13TableScreen::TItem13TableScreen;

 protected:
  void PassTotals() const override { PassPartnershipTotals(); }
};

// A screen of the trusts table (field 895).
class TTrustTableScreen : public TItem13TableScreen {
 public:
  using TItem13TableScreen::TItem13TableScreen;

 protected:
  void PassTotals() const override { PassTrustTotals(); }
};

// Shared by the two partnership screens that refuse unnamed rows, TQ10_03 and TQ10_14a.
const char* const kPartnershipNameMessage =
    "Enter the name of the partnership from which you derived income or made a loss.";

// Item 14 (1601) follows the trusts question's No. While no screen of it is built, the interview
// goes on to item 19 (2201), the next item that has screens, as the navigator leads past the items
// between.
void MoveToItem14() {
  // The tests run from left to right, so a missing entry or an empty class list ends in "not
  // built" before first() is reached. Only the first class listed for 1601 decides.
  const TScreenTableEntry* entry = FindScreenTableEntry(1601);
  const bool built = entry && !entry->classes.isEmpty() && IsScreenClassRegistered(entry->classes.first());
  SetPositionToScreen(built ? 1601 : 2201);
}

// The additional information of trust credits is only kept while a trustee credit remains.
void ClearTrustAdditionalInformation() {
  // 1575, 1576 and 1577 are the situation totals that TQ10_08 stores for trusts, so they must go
  // when no trustee credit is left to support them. Both TTrustNameScreen::CheckValid and TQ10_14
  // call this.
  for (int f : {1574, 1575, 1576, 1577, 410}) ClearField(f);
}

// The question of partnerships or of trusts: Yes goes on to its tables; No deletes the item's
// data (after asking) with the item-13 totals following, and moves on as the screen says.
class TItem13Question : public TKitScreen {
 public:
  // The flag is updated as soon as the question is built, before either answer is given.
  TItem13Question(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    UpdateEntrepreneursListFlag();
  }

 protected:
  void YesClicked() override {
    MoveToNextSubScreen();
    MarkEntrepreneursBusiness();
  }
  void NoClicked() override {
    // The order matters: the fields must be gone before CalcItem13Totals runs, or the totals would
    // still count them. If DeleteItemData returns false, nothing is recalculated or marked as
    // reviewed, but the screen moves on all the same.
    if (DeleteItemData(Spec().deletion, true)) {
      CalcItem13Totals();  // the credits of foreign resident withholding (1583) follow
      MarkReviewed(GetScreenName());
      ItemDeleted();
      MarkEntrepreneursBusiness();
    }
    MoveOnByNo();
  }
  // After the item's data went, before the entrepreneurs' business is marked.
  virtual void ItemDeleted() {}
  // Left to each question because the way past its tables differs: the partnerships question jumps
  // over a fixed number of screens, while the trusts question leaves the item.
  virtual void MoveOnByNo() = 0;
};

// ---- partnerships -------------------------------------------------------------------------------

class TQ10_02 : public TItem13Question {
 public:
  using TItem13Question::TItem13Question;

 protected:
  // Runs only once the partnership data has been deleted. It asks a second time because item 16 is
  // a separate item: answering No there keeps its data although the partnerships are gone. Nothing
  // is asked when no worksheets of type 6 exist.
  void ItemDeleted() override {
    if (HasWorksheets(6) &&
        AppMessageDlg(QStringLiteral("Data exists for item 16 – Deferred non-commercial business losses.\r\rDo you "
                                     "want to delete the data for that item as well?\r\rIf you click 'Yes', all "
                                     "data for item 16 will be cleared."),
                      0, mbYesNo) == mrYes) {
      // The range is inclusive and clears 18 fields in a row; the list after it names those that
      // lie outside the range.
      for (int f = 227; f <= 244; ++f) ClearField(f);
      for (int f : {383,  391,  392,  582,  757,  1339, 1340, 1341, 2085, 2088, 2091,
                    2086, 2089, 2092, 2087, 2090, 2093, 2216, 2217, 2129, 2135, 2141})
        ClearField(f);
      // This marks the other item's screen; the partnerships question itself was already marked in
      // NoClicked.
      MarkReviewed(QStringLiteral("TQDNCBL_02"));
    }
  }
  // From 1502, four sub-screens on is 1506, the trusts question. The jump passes the three
  // partnership tables 1503 to 1505, so the number must change if a screen is added or removed
  // between them.
  void MoveOnByNo() override { MoveSubScreenBy(4); }
};
// The deletion list is what NoClicked hands to DeleteItemData. It includes the table itself (894)
// and the income from working (2275), so a new field that belongs to the partnerships has to be
// added here or it would outlive a No.
QIVO_REGISTER_KIT_SCREEN(
    TQ10_02, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("13pa"),
        .help = 680,
        .texts = {"<T1>Did you receive or were you entitled to:<T0>",
                  "<*>income or a loss from a partnership\n<*>a credit for tax paid on or withheld from partnership "
                  "income\n<*>a credit for non-resident withholding tax\n<*>a credit for foreign resident "
                  "withholding, or\n<*>a share of the national rental affordability scheme tax offset?",
                  "If you are entitled to the entrepreneurs tax offset, see item T13."},
        .deletion = {146, 151, 419, 420, 820, 821, 894, 896, 898, 899, 900, 1226, 1227, 1228, 1229, 2275, 2037, 1567,
                     2582},
    });

// The first of the partnership tables, where names are typed. The later ones show the same rows,
// so an amount can only be kept there once the row has its name.
class TQ10_03 : public TPartnershipTableScreen {
 public:
  using TPartnershipTableScreen::TPartnershipTableScreen;

 protected:
  // Only the two amounts editable here are looked at; a nameless row with credits is caught by
  // TQ10_14a.
  bool CheckValid() override {
    return NamedRowsComplete({P::PPAmount, P::NPPAmount}, QLatin1String(kPartnershipNameMessage));
  }
  void MoveOnByNext() override {
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ10_03, TKitKind::Table,
    {
        .caption = ItemScreenCaption("13pa"),
        .help = 472,
        .texts = {"<T1>Enter the name of each partnership and your share of its primary production and non-primary "
                  "production income or loss.<T0>"},
        .table = PartnershipTable({P::Name, P::PPAmount, P::NPPAmount},
                                  {{P::Name, 280}, {P::PPAmount, 130}, {P::NPPAmount, 130}}),
        .notes = {"<s1>Show the name of the partnership.<s2>Show your share of the net primary production income or "
                  "loss. Show a loss with a minus sign.<s3>Show your share of the net non-primary production income "
                  "or loss. Show a loss with a minus sign."},
    });

// Names are read-only here, so rows must have been named on an earlier screen. The check for blank
// names is not made, and Next simply goes to the following sub-screen.
class TQ10_05 : public TPartnershipTableScreen {
 public:
  using TPartnershipTableScreen::TPartnershipTableScreen;

 protected:
  // The landcare column is number 3 and gives section 1; the last deduction, number 8, gives
  // section 6. The name column gives -2, which hides the help.
  int HelpSection(int col) const override { return col - 2; }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ10_05, TKitKind::Table,
    {
        .caption = ItemScreenCaption("13pa"),
        .help = 681,
        .texts = {"<T1>Enter the deductions relating to your share of each partnership's income.<T0>"},
        .table = PartnershipTable({P::PPLandcare, P::PPNCL, P::PPOther, P::NPPLandcare, P::NPPNCL, P::NPPOther},
                                  {{P::Name, 200},
                                   {P::PPLandcare, 90},
                                   {P::PPNCL, 110},
                                   {P::PPOther, 90},
                                   {P::NPPLandcare, 90},
                                   {P::NPPNCL, 110},
                                   {P::NPPOther, 90}},
                                  P::PPLandcare),
        .notes = {"<s1>Primary production deductions: landcare operations and water facility expenses.<s2>Primary "
                  "production non-commercial losses from a prior year.<s3>Other deductions relating to primary "
                  "production distributions.<s4>Non-primary production deductions: landcare operations and water "
                  "facility expenses.<s5>Non-primary production non-commercial losses from a prior year.<s6>Other "
                  "deductions relating to non-primary production distributions."},
    });

// The last partnership table in the normal sequence. It also decides whether the screen for income
// from working is visited at all.
class TQ10_14a : public TPartnershipTableScreen {
 public:
  using TPartnershipTableScreen::TPartnershipTableScreen;

 protected:
  // The sections in the notes carry the column numbers themselves, so the help starts at 9, the
  // ABN credit, which is also the column where the cursor enters.
  int FirstSection() const override { return 9; }
  // No subtraction is needed, as column 11, for instance, shows s11. The name column gives 0 and
  // hides the help, and the gaps at 10 and 14 are columns not shown here.
  int HelpSection(int col) const override { return col == 0 ? 0 : col; }
  bool CheckValid() override {
    return NamedRowsComplete({P::ABNCredit, P::FrankingCredit, P::TFNAmount, P::FRWCredit, P::NRASOffset},
                             QLatin1String(kPartnershipNameMessage));
  }
  void MoveOnByNext() override {
    // Sub-screen 11 asks for income from working. A resident aged 55 at year end goes there, while
    // a resident of 54 or a non-resident of 60 goes straight on to the trusts question.
    if (IsResident() && GetAgeAtYearEnd() >= 55)
      SetSubScreen(11);
    else
      MoveToNextSubScreen();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ10_14a, TKitKind::Table,
    {
        .caption = ItemScreenCaption("13pa"),
        .help = 50,
        .texts = {"<T1>Enter your share of the credits and tax offsets of each partnership.<T0>"},
        .table = PartnershipTable({P::Name, P::ABNCredit, P::FrankingCredit, P::TFNAmount, P::FRWCredit, P::NRASOffset},
                                  {{P::Name, 200},
                                   {P::ABNCredit, 95},
                                   {P::FrankingCredit, 95},
                                   {P::TFNAmount, 95},
                                   {P::FRWCredit, 110},
                                   {P::NRASOffset, 150}},
                                  P::ABNCredit),
        .notes = {"<s9>Show your share of the credit for tax withheld because an ABN was not quoted.<s11>Show your "
                  "share of the franking credits.<s12>Show your share of the TFN amounts withheld.<s13>Show your "
                  "share of the credits for foreign resident withholding.<s15>Show your share of the national rental "
                  "affordability scheme tax offset."},
    });

// Derives from the common table screen rather than TPartnershipTableScreen, since its only
// editable column is not among the amounts of PassPartnershipTotals. PassTotals therefore stays
// empty, and StoreDerivedFields is overridden instead.
class TQ10_11 : public TItem13TableScreen {
 public:
  using TItem13TableScreen::TItem13TableScreen;

 protected:
  bool CheckValid() override {
    // Going back is never blocked, so a user can return to the earlier tables with this one still
    // incomplete.
    if (Frame().MovingBack()) return true;
    QStringList rows;
    Table()->SaveToStrings(rows);
    // The rows are passed as saved strings with the column count. Where no part of a distribution
    // came from working, a typed 0 is the answer the message asks for, as distinct from an empty
    // cell.
    if (!PartnershipWorkIncomeComplete(&rows, P::ColumnCount)) {
      return Refuse(QStringLiteral("Please enter the amount of your income from working from partnership. If none of "
                                   "your partnership distribution\rrelates to income from working type '0'"),
                    Table(), mtError);
    }
    return true;
  }
  void StoreDerivedFields() override { SetFieldVal(2275, Table()->ColumnTotal(P::WorkIncome)); }
  // This screen has number 1511, after the trusts screens, so the next sub-screen in sequence
  // would be wrong. Next returns to 6, the trusts question, where the path without this screen
  // also leads.
  void NextClicked() override {
    StoreDerivedFields();
    SetSubScreen(6);
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ10_11, TKitKind::Table,
    {
        .caption = ItemScreenCaption("13pa"),
        .help = 149,
        .texts = {"<T1>Enter the part of your share of each partnership's net income that was income from "
                  "working.<T0>",
                  "These amounts are used only to work out the mature age worker tax offset; they are not added to "
                  "your income."},
        .table = PartnershipTable({P::WorkIncome}, {{P::Name, 280}, {P::WorkIncome, 140}}),
    });

// ---- trusts -------------------------------------------------------------------------------------

class TQ10_06 : public TItem13Question {
 public:
  // Texts 0 and 2 each hold two wordings. Section 2 is chosen when managed funds already bring
  // trust income into item 13, so that the user is asked only about other distributions and does
  // not enter the same income twice. Text 1 has no sections and stays as it is.
  TQ10_06(const TKitDeclaration& declaration, QWidget* owner) : TItem13Question(declaration, owner) {
    const int section = ManagedFundsHaveTrustIncome() ? 2 : 1;
    TextLabel(0)->SetCurrentSection(section);
    TextLabel(2)->SetCurrentSection(section);
  }

 protected:
  // A No leaves item 13 altogether, passing the trusts tables and the additional information of
  // trustee credits.
  void MoveOnByNo() override { MoveToItem14(); }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ10_06, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("13tr"),
        .help = 149,
        .texts = {"<s1;T1>Did you receive or were you entitled to:<s2;T1>Other than the distribution already included "
                  "in the Managed Funds section, did you receive or were you entitled to:",
                  "<*>income from a trust, including a managed fund\n<*>a credit for tax paid or withheld\n<*>a credit "
                  "for non-resident or managed investment trust withholding\n<*>managed investment trust fund "
                  "payments\n<*>a credit for foreign resident withholding\n<*>a share of the national rental "
                  "affordability scheme tax offset, or\n<*>an interest in a trust that made a primary production "
                  "loss?",
                  "<s1>If you have a statement from a managed fund, you can use the Managed funds section of the "
                  "Navigator.<s2><T1>The distribution from your managed fund(s) is already included at item 13."},
        .deletion = {147, 421, 822, 823, 903, 907, 1568, 1569, 895, 1570, 1571, 1573, 1574, 1575, 1576, 1577, 2583},
    });

// 1507 and 1509: deleting a trust's name from a row that holds data asks before the row goes.
class TTrustNameScreen : public TTrustTableScreen {
 public:
  using TTrustTableScreen::TTrustTableScreen;

 protected:
  void TableCellEntered(int col, int row) override {
    // Entering the same name cell again does not count as leaving it. The comparison with RowCount
    // covers a remembered row that no longer exists.
    if (FNameRow > 0 && FNameRow < Table()->RowCount() && (col != T::Name || row != FNameRow)) NameLeft(FNameRow);
    FNameRow = 0;
    // The name is noted on entry because by the time the cell is left the grid holds only the
    // edited text, and NameLeft needs the old one to restore it.
    if (col == T::Name) {
      FName = Table()->Cells(T::Name, row);
      FNameRow = row;
    }
    TTrustTableScreen::TableCellEntered(col, row);
  }
  // The check never keeps the user; without a trustee credit the additional information goes.
  bool CheckValid() override {
    // The cursor may still be in a name cell when the screen is left, in which case no further
    // cell is entered and the question has to be asked here. The totals follow afterwards, so that
    // a row deleted by the answer is no longer in them, and field 907 is read last.
    if (FNameRow > 0 && FNameRow < Table()->RowCount()) NameLeft(FNameRow);
    FNameRow = 0;
    PassTrustTotals();
    if (GetFieldVal(907, true) <= 0) ClearTrustAdditionalInformation();
    return true;
  }

 private:
  void NameLeft(int row) {
    TXGrid* g = Table();
    // Only a truly empty name leads to the question; changing a name to another one leaves the row
    // alone.
    if (!g->Cells(T::Name, row).isEmpty()) return;
    bool data = false;
    // All columns after the name count, including those hidden on this screen. Deductions entered
    // on 1508 are therefore enough to bring up the question when the name is removed on 1507. A
    // row with no data keeps its empty name without a question.
    for (int c = 1; c < g->ColCount(); ++c)
      if (!g->Cells(c, row).isEmpty()) data = true;
    if (!data) return;
    if (AppMessageDlg(QStringLiteral("You have deleted the Trust name for a row that contains data. If you continue, "
                                     "all data associated with that row will be deleted. Are you sure you want to "
                                     "continue?"),
                      -1, mbYesNo) == mrYes)
      g->DeleteRow(row);
    else
      g->SetCells(T::Name, row, FName);
  }
  // The name as it stood when its cell was entered, put back if the user decides against deleting
  // the row.
  QString FName;
  // The row of the name cell being edited; 0 means none, as row 0 holds the headings.
  int FNameRow = 0;
};

class TQ10_10 : public TTrustNameScreen {
 public:
  using TTrustNameScreen::TTrustNameScreen;

 protected:
  void MoveOnByNext() override {
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ10_10, TKitKind::Table,
    {
        .caption = ItemScreenCaption("13tr"),
        .help = 626,
        .texts = {"<T1>Enter the name of each trust and your share of its primary production and non-primary "
                  "production income or loss.<T0>"},
        .table = TrustTable({T::Name, T::PPAmount, T::NPPAmount},
                            {{T::Name, 280}, {T::PPAmount, 130}, {T::NPPAmount, 130}}),
        .notes = {"<s1>Show the name of the trust.<s2>Show your share of the net primary production income or loss. "
                  "Show a loss with a minus sign.<s3>Show your share of the net non-primary production income or "
                  "loss. Show a loss with a minus sign."},
    });

class TQ10_12 : public TTrustTableScreen {
 public:
  using TTrustTableScreen::TTrustTableScreen;

 protected:
  // Section 5 has no text, so the help stays empty until a column is entered.
  int FirstSection() const override { return 5; }
  // The other deductions are columns 4 and 6 and so give sections 2 and 4. Sections 1 and 3 would
  // belong to the two landcare columns, which are not shown, and the notes leave them out.
  int HelpSection(int col) const override { return col - 2; }
  // Landcare expenses of trusts are no longer claimed here.
  void TableEdited(int col, int row) override {
    // The base class goes first and undoes typing in a row without a name. Both landcare cells of
    // the edited row are then emptied, although they are hidden here, because PassTrustTotals
    // totals hidden columns as well.
    TTrustTableScreen::TableEdited(col, row);
    Table()->SetCells(T::PPLandcare, row, QString());
    Table()->SetCells(T::NPPLandcare, row, QString());
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ10_12, TKitKind::Table,
    {
        .caption = ItemScreenCaption("13tr"),
        .help = 81,
        .texts = {"<T1>Enter the deductions relating to your share of each trust's income.<T0>"},
        // Entering the table goes to the landcare column, which is no longer claimed: the cursor
        // lands on the first column right of it that takes it (the other deductions).
        .table = TrustTable({T::PPOther, T::NPPOther}, {{T::Name, 280}, {T::PPOther, 130}, {T::NPPOther, 130}},
                            T::PPLandcare),
        .notes = {"<s2>Other deductions relating to primary production distributions.<s4>Other deductions relating to "
                  "non-primary production distributions.<s5>"},
    });

class TQ10_14 : public TTrustNameScreen {
 public:
  using TTrustNameScreen::TTrustNameScreen;

 protected:
  // The ABN credit is column 7 and gives section 1; the last column, 13, gives section 7. Unlike
  // on the partnership screen, the name column has help of its own, section 8, instead of hiding
  // the label.
  int HelpSection(int col) const override { return col == 0 ? 8 : col - 6; }
  void MoveOnByNext() override {
    // NextClicked has just passed the totals, so 907 reflects the table as it now stands. Above
    // zero, the user goes on to the additional information; otherwise that screen is skipped by
    // moving to the next page, and anything entered on it before is cleared.
    if (GetFieldVal(907, true) > 0) {
      MoveToNextSubScreen();
    } else {
      ClearTrustAdditionalInformation();
      MoveToNextPage();
    }
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ10_14, TKitKind::Table,
    {
        .caption = ItemScreenCaption("13tr"),
        .help = 683,
        .texts = {"<T1>Enter your share of the credits and tax offsets of each trust.<T0>"},
        .table = TrustTable({T::Name, T::ABNCredit, T::FrankingCredit, T::TFNAmount, T::TrusteeTaxCredit, T::FRWCredit,
                             T::NRASOffset},
                            {{T::Name, 180},
                             {T::ABNCredit, 85},
                             {T::FrankingCredit, 85},
                             {T::TFNAmount, 85},
                             {T::TrusteeTaxCredit, 85},
                             {T::FRWCredit, 100},
                             {T::NRASOffset, 140}},
                            T::ABNCredit),
        .notes = {"<s1>Show your share of the credit for tax withheld because an ABN was not quoted.<s2><s3>Show your "
                  "share of the franking credits.<s4>Show your share of the TFN amounts withheld.<s5>Show your share "
                  "of the credits for tax paid by the trustee.<s6>Show your share of the credits for foreign resident "
                  "withholding.<s7>Show your share of the national rental affordability scheme tax offset.<s8>Enter "
                  "the name of the trust first."},
    });

// ---- additional information of trustee credits (1510 for trusts, 303 for managed funds) -----------

struct TTrustData {
  // Together with the amount, this is what a row of the additional information is matched on.
  QString Name;
  // In dollars; comparisons convert it to money units first.
  double Amount = 0;
};

// One class serves both screens. The declaration describes the trusts version, and the constructor
// changes the title, help, field and heading when the screen is shown for managed funds.
class TQ10_08 : public TKitScreen {
 public:
  TQ10_08(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    const bool funds = FundsMode();
    setWindowTitle(funds ? QStringLiteral("Managed funds") : QString::fromUtf8(ItemScreenCaption("13tr")));
    HelpContext = funds ? 583 : 149;
    const TTableLayout layout = funds ? A::Funds : A::Trusts;
    // The table was declared on the trusts field; this ties it to the field of the current mode,
    // so that the two lists stay apart. The field is then made a list if it is not one yet.
    SetFieldTag(Table(), layout.field);
    if (GetFieldType(layout.field) != dtList) SetFieldType(layout.field, dtList);
    Table()->DoNotDelete = true;
    // Row 0 is the heading row, so this replaces the declared "Trust name" heading.
    Table()->SetCells(
        A::Name, 0,
        (funds ? QStringLiteral("Fund") : QStringLiteral("Trust")) + QStringLiteral(" name\r\n(Sent to the ZRV)"));
    // Supplies the word for <V1> in the text, giving "each relevant managed fund" or "each
    // relevant Trust". `funds` is captured by value because the function is called after the
    // constructor has ended.
    TextLabel(0)->TagEvents().onScreenTag = [funds](int) {
      return funds ? QStringLiteral("managed fund") : QStringLiteral("Trust");
    };
  }

 protected:
  // Worked out afresh at each call from the current page, not kept from construction. Anything
  // that depends on it must run before the interview moves to another page.
  static bool FundsMode() { return CurrentPage == 3; }

  void TableEdited(int col, int row) override {
    // The same rule as in TItem13TableScreen, repeated because this class derives directly from
    // TKitScreen.
    if (col != A::Name && Table()->Cells(A::Name, row).isEmpty()) Table()->SetCells(col, row, QString());
  }
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    NoteLabel(0)->SetCurrentSection(FundsMode() && col == A::ShareOfIncome ? 5 : col + 1);
  }

  // Brings the table into line with the credits entered elsewhere while keeping the answers that
  // still apply. Suppose the table holds A with 100 and B with 40, and the credits are now A 100
  // and B 50. A's row stays with its situation and share; B's row is deleted and B gets a new row
  // with 50.00, whose other columns must be filled in again.
  void Shown() override {
    NoteLabel(0)->SetCurrentSection(1);
    const std::vector<TTrustData> entries = Entities();
    TXGrid* g = Table();
    // No entities at all means that no row has anything to refer to, so the whole table is
    // emptied.
    if (entries.empty()) {
      g->ClearRows();
      return;
    }
    // Rows that match no entity (name and credit) go; one data row always remains.
    for (int r = g->RowCount() - 1; r >= 1; --r) {
      if (RowBlank(r)) continue;
      const double credit = ToNumber(g->Cells(A::OtherTaxCredits, r));
      bool matched = false;
      // Amounts are compared in money units, so that tiny differences between doubles do not make
      // equal credits look different.
      for (const TTrustData& e : entries)
        if (e.Name == g->Cells(A::Name, r) && ToUnits(e.Amount) == ToUnits(credit)) matched = true;
      if (matched) continue;
      // A count of 2 is the heading and one data row. An empty row is added first, so that
      // deleting leaves a data row in the table.
      if (g->RowCount() == 2) g->SetRowCount(3);
      g->DeleteRow(r);
    }
    // Each row can be taken by one entity only. Two trusts with the same name thus get a row each,
    // instead of the second overwriting the first.
    std::vector<bool> used(g->RowCount(), false);
    for (const TTrustData& e : entries) {
      // An entity without a credit needs no additional information and is given no row.
      if (e.Amount == 0) continue;
      // 0 stands for "not found", as row 0 is the heading. The search tries a row of the same name
      // first, then a blank one, and only then adds a row; `!row` in the loop conditions stops
      // each search at its first hit.
      int row = 0;
      for (int r = 1; r < g->RowCount() && !row; ++r)
        if (!used[r] && g->Cells(A::Name, r) == e.Name) row = r;
      for (int r = 1; r < g->RowCount() && !row; ++r)
        if (!used[r] && RowBlank(r)) row = r;
      if (!row) {
        row = g->RowCount();
        g->SetRowCount(row + 1);
        // `used` must grow with the grid, as it is indexed by row number in the searches for the
        // entities that follow.
        used.resize(row + 1, false);
      }
      // Only the name and the credit are written; the situation and share of a row found by name
      // stay as the user entered them.
      g->SetCells(A::Name, row, e.Name);
      g->SetCells(A::OtherTaxCredits, row, QString::number(e.Amount, 'f', 2));
      used[row] = true;
    }
  }

  bool CheckValid() override {
    // As on the screen for income from working, going back is allowed with incomplete rows.
    // Otherwise each row with a name needs its situation, share and credit; rows without a name
    // are not looked at.
    if (Frame().MovingBack()) return true;
    for (const TTableRow& row : Table()->View())
      if (row.Filled(A::Name) &&
          (row.Blank(A::Situation) || row.Blank(A::ShareOfIncome) || row.Blank(A::OtherTaxCredits))) {
        return Refuse(QStringLiteral("All columns must be completed "), Table(), mtError);
      }
    return true;
  }

  // The situation totals and the item-13 list of the entities.
  void StoreDerivedFields() override {
    // Sums are kept in money units, so adding many credits brings in no rounding error, and are
    // converted only when stored.
    TMoneyUnits both = 0, legal = 0, nonResident = 0;
    for (const TTableRow& row : Table()->View()) {
      if (row.Blank(A::OtherTaxCredits)) continue;
      const TMoneyUnits credit = row.Units(A::OtherTaxCredits);
      // The texts must equal the choices in the table's declaration letter for letter.
      // "Non-resident trust" matches neither branch: with credits of 100 for a legal disability,
      // 50 for a non-resident beneficiary and 30 for a non-resident trust, `both` is 150, `legal`
      // 100 and `nonResident` 50.
      if (row.Text(A::Situation) == QLatin1String("Legal disability")) {
        legal += credit;
        both += credit;
      } else if (row.Text(A::Situation) == QLatin1String("Non-resident beneficiary")) {
        nonResident += credit;
        both += credit;
      }
    }
    const bool funds = FundsMode();
    // The same three totals go to separate fields for funds and for trusts, so neither screen
    // overwrites the other's.
    SetFieldVal(funds ? 1555 : 1575, FromUnits(both));
    SetFieldVal(funds ? 2072 : 1576, FromUnits(legal));
    SetFieldVal(funds ? 1566 : 1577, FromUnits(nonResident));
    QStringList rows;
    Table()->SaveToStrings(rows);
    if (funds)
      MergeItem13Lists(nullptr, &rows);
    else
      MergeItem13Lists(&rows, nullptr);
  }
  void NextClicked() override {
    // Stored before moving, because FundsMode reads the current page: after a move to another page
    // the totals could go to the wrong set of fields.
    StoreDerivedFields();
    if (FundsMode())
      MoveToNextSubScreen();
    else
      MoveToNextPage();
  }

 private:
  // Going through money units gives the grid's text the same precision as the amounts it is
  // compared with.
  static double ToNumber(const QString& text) { return FromUnits(TextUnits(text.trimmed())); }
  // Cells that hold only spaces count as blank. All columns are looked at, so a row with just a
  // situation chosen is not reused for another entity.
  bool RowBlank(int row) const {
    for (int c = 0; c < Table()->ColCount(); ++c)
      if (!Table()->Cells(c, row).trimmed().isEmpty()) return false;
    return true;
  }
  // The entities that need a row: each managed-fund worksheet, or each row of the trusts table.
  static std::vector<TTrustData> Entities() {
    std::vector<TTrustData> list;
    if (FundsMode()) {
      for (int i = 0; i < GetWorksheetCount(799); ++i)
        list.push_back({GetWorksheetFieldStr(799, i, 739), GetWorksheetFieldVal(799, i, 715)});
    } else {
      // The trusts table is not on this screen, so it is read through its layout rather than from
      // a grid.
      for (const TTableRow& row : TTableView(T::Layout))
        list.push_back({row.Text(T::Name).trimmed(), FromUnits(TextUnits(row.Text(T::TrusteeTaxCredit).trimmed()))});
    }
    return list;
  }
};
// The column lines are written out here instead of coming from ColumnLines, since they carry field
// numbers and a list of choices. The name and credit are read-only because Shown fills them in.
// Rewording a situation also means changing the comparisons in StoreDerivedFields, or its credits
// would drop out of the totals.
QIVO_REGISTER_KIT_SCREEN(
    TQ10_08, TKitKind::Table,
    {
        .caption = ItemScreenCaption("13tr"),
        .help = 149,
        .texts = {"Because you have entered <C12;T4;J786>other tax credits<.> on the previous screen you will need to "
                  "provide the following additional information for each relevant <V1>."},
        .table = TKitTable{.field = A::Trusts.field,
                           .columns = {"Trust name\r\n(Sent to the ZRV)|2|0|30|1550|T|F|0|||||-1|0|F|F|T|",
                                       "Situation|2|0|30|1553|F|F|0||||8|1|3|Non-resident trust|Legal "
                                       "disability|Non-resident beneficiary|F|F|F|",
                                       "Share of income|2|1|8|1551|F|F||F||||-1|0|F|F|F|",
                                       "Other tax credits|2|1|11|1552|T|F|2|F||||-1|0|F|F|F|"},
                           .widths = {250, 180, 110, 110},
                           .rows = 9,
                           .titleLines = 2},
        .notes = {"<s1>Choose the situation of each entity and enter your share of its income.<s2>Choose the "
                  "situation that applied.<s3>Show your share of the income.<s4>The credit was taken from the "
                  "previous screen.<s5>Show your share of the income of the fund."},
    });

}  // namespace
