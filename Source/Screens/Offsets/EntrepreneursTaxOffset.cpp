// Item T13, the entrepreneurs tax offset (page 65, screens 6551-6562): whether the taxpayer can
// have the offset at all, the sole trader's turnover, which partnerships and trusts are small
// business entities and their amounts, the family questions of the income test, and a summary
// with the offset that the tax calculation works out (2115). A notice screen (6557) gives the
// reason when the taxpayer is not entitled.
//
// The tables of entities (2110, 2112) and the summary (2114) are built again from the income
// items each time their screen is made, keeping the user's answers and amounts by entity type and
// name. A Next that its screen's check refuses changes nothing of the item.

#include "AppMessages.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "FormatSettings.h"
#include "JumpSetters.h"
#include "Money.h"
#include "OffsetAmounts.h"
#include "Offsets/SpouseDetailsFamily.h"
#include "QivoGrid.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "Supplementary/AttentionSections.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "XGrid.h"
#include "XMLInterfaceToGridConfig.h"

#include <QCheckBox>
#include <QHash>
#include <QSet>
#include <cmath>
#include <optional>
#include <utility>

namespace {
// Decides whether the entrepreneurs tax offset applies and gathers the amounts for it, with a
// screen class for each step. The entry question sends the user to the notice when there is no
// income to work with; otherwise the contents of the income items decide whether the sole trader's
// amounts, the entities or both are asked for. Paths that stay in the item are then tested against
// the turnover limit and go on through the family questions to the summary, which also lists the
// eligible businesses. The screens pass their state on through stored fields, and tables are
// rebuilt in constructors, before the frame loads them.
enum : int {
  kNetPersonalServicesIncome = 387,
  kNetBusinessIncome = 364,
  kItem13NetIncome = 446,
  kMainBusinessActivity = 274,
  kFirstTurnover = 2105,
  kFirstNetIncome = 2107,
  kFirstType = 2108,
  kAnyYes = 2111,
  kOffset = 2115,
  kReason = 2116,
  kDescription = 2119,
  kAggregatedTurnover = 2120,
  kEntityTurnover = 2121,
  kDeductions = 2122,
  kSoleTraderNet = 2123,
  kDataExists = 2124,
  kSoleTrader = 2380,
  kClaimType = 2697,
};
// Reaching the limit is already too much: the tests use >= for too high and < for eligible, so
// 75,000 fails and 74,999 passes.
constexpr double kTurnoverLimit = 75000;
// Deleted as one group where the sole trader's part of the item falls away, so that no amount is
// left without the others.
const std::vector<int> kSoleTraderFields{kDescription, kAggregatedTurnover, kEntityTurnover, kDeductions,
                                         kSoleTraderNet};
// These words are stored in the tables, form part of the key that finds earlier answers, and give
// the type letter in the lists of eligible businesses. With other words the stored answers would
// no longer be matched.
const QString kPartnership = QStringLiteral("Partnership");
const QString kTrust = QStringLiteral("Trust");

using E = TETOEntitiesTable;
using A = TETOEntityAmountsTable;
using L = TETOEligibleTable;
// The order in which BuildSummary fills a row, and also the order of the columns on screen 6556.
enum SummaryColumn : int { SName, SType, STurnover, SNetIncome };

// ---- what the income items hold ----------------------------------------------------------------

// The whole part of a cell's number (toward zero); an empty or unreadable cell counts 0.
int64_t WholeOf(const TTableRow& row, int col) { return row.Units(col).Units() / UNITS_PER_DOLLAR; }

// The partnerships and then the trusts of item 13, in table order, each with its total
// distribution (primary production plus non-primary production).
struct TEntity {
  QString type, name;
  TMoneyUnits total;
};
// Distributions are added with their cents, unlike in WholeOf, so an entity with 100.50 and
// -100.00 still has a total above zero. The order made here carries through to the entity tables
// and the summary.
std::vector<TEntity> Item13Entities() {
  std::vector<TEntity> entities;
  for (const TTableRow& r : TTableView(TPartnershipsTable::Layout))
    entities.push_back({kPartnership, r.Text(TPartnershipsTable::Name),
                        r.Units(TPartnershipsTable::PPAmount) + r.Units(TPartnershipsTable::NPPAmount)});
  for (const TTableRow& r : TTableView(TTrustsTable::Layout))
    entities.push_back(
        {kTrust, r.Text(TTrustsTable::Name), r.Units(TTrustsTable::PPAmount) + r.Units(TTrustsTable::NPPAmount)});
  return entities;
}

// The rows of a list field, as lists of their cells.
std::vector<QStringList> RowsOf(const TTableLayout& layout) {
  std::vector<QStringList> rows;
  for (const TTableRow& r : TTableView(layout)) {
    QStringList cells;
    // Each row gets the full width of the layout, so callers can index a column without testing
    // the size of the list.
    for (int c = 0; c < layout.width; ++c) cells << r.Text(c);
    rows.push_back(cells);
  }
  return rows;
}
void StoreRows(int field, const std::vector<QStringList>& rows) {
  QStringList cells;
  // The table is stored as one flat list, row after row, so each row must have the layout's full
  // number of cells or the rows after it would shift.
  for (const QStringList& r : rows) cells << r;
  ClearField(field);
  SetFieldType(field, dtList);
  SetFieldLst(field, cells);
}
// The line break keeps type and name apart, and a partnership and a trust of the same name get
// different keys.
QString Key(const QString& type, const QString& name) { return type + QLatin1Char('\n') + name; }

// Where the item goes once the entities are settled: the notice when the turnover is too high,
// otherwise the income tests and the family questions.
void GoOnToTheFamilyQuestions(bool turnoverTooHigh) {
  // The turnover is judged first, so that nobody over the limit is asked about income or family.
  // The income tests come next while they are unreviewed; after that, having a spouse decides
  // between 6562 and 6560.
  if (turnoverTooHigh)
    SetScreen6557Reason(3);
  else if (!IncomeTestsReviewed())
    SetScreen6561();
  else if (InterviewFrame()->HasSpouse())
    SetScreen6562();
  else
    SetScreen6560();
}

// ---- 6551: the entry question -------------------------------------------------------------------

class TQEntrepreneurs01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

  // The distributions of item 13 are no income for the offset: a single entity with a loss, or
  // deductions without any distribution.
  static bool NoIncomeFromItem13() {
    bool notice = false;
    const TTableView partnerships(TPartnershipsTable::Layout), trusts(TTrustsTable::Layout);
    // Applies to a table of exactly one row. Each distribution is cut to whole dollars first, so a
    // loss of 0.80 counts as 0 and is no loss.
    auto singleLoss = [](const TTableView& t, int pp, int npp) {
      return t.Rows() == 1 && WholeOf(t.Row(0), pp) + WholeOf(t.Row(0), npp) < 0;
    };
    // The deductions are all the columns from the first to the last one given, so the layout must
    // keep them side by side. Distributions of 500 and -500 with a deduction of 40 give 0 and 40,
    // which meets the test.
    auto deductionsOnly = [](const TTableView& t, int pp, int npp, int firstDeduction, int lastDeduction) {
      int64_t distributions = 0, deductions = 0;
      for (const TTableRow& r : t) {
        distributions += WholeOf(r, pp) + WholeOf(r, npp);
        for (int c = firstDeduction; c <= lastDeduction; ++c) deductions += WholeOf(r, c);
      }
      return distributions == 0 && deductions > 0;
    };
    using P = TPartnershipsTable;
    using T = TTrustsTable;
    // One test met by either table is enough to raise the notice at this point; the signs below
    // can only withdraw it.
    notice = singleLoss(partnerships, P::PPAmount, P::NPPAmount) || singleLoss(trusts, T::PPAmount, T::NPPAmount) ||
             deductionsOnly(partnerships, P::PPAmount, P::NPPAmount, P::PPLandcare, P::NPPOther) ||
             deductionsOnly(trusts, T::PPAmount, T::NPPAmount, T::PPLandcare, T::NPPOther);
    // The sign of the last rows' distributions: a loss beside a profit is income, and so is a
    // loss beside business income.
    bool negative = false, positive = false;
    for (TGridId id : {PartnershipsGrid, TrustsGrid}) {
      const std::unique_ptr<TQivoGrid> grid = TQivoGridUtils::LoadGrid(id, QStringLiteral("GridDef2010"));
      for (int col : {1, 2}) {
        // A grid that did not load counts as 0, and so as neither a loss nor a profit.
        const int sign = grid ? grid->ColumnSign(col) : 0;
        negative = negative || sign == -1;
        positive = positive || sign == 1;
      }
    }
    // A partnership loss beside a trust profit withdraws the notice, whichever test above raised
    // it.
    if (negative && positive) notice = false;
    // With losses alone the notice is withdrawn only if the field for personal services income or
    // for business income is filled.
    if (negative && !positive && (FieldNotEmpty(kNetPersonalServicesIncome) || FieldNotEmpty(kNetBusinessIncome)))
      notice = false;
    return notice;
  }

 protected:
  void YesClicked() override {
    ClearField(kReason);
    // With all three fields empty there is no income to work with, which is reason 1. Item 13
    // tables without rows pass the second test, so business income alone is enough to go on to
    // 6552.
    if (FieldEmpty(kItem13NetIncome) && FieldEmpty(kNetPersonalServicesIncome) && FieldEmpty(kNetBusinessIncome))
      SetScreen6557Reason(1);
    else if (NoIncomeFromItem13())
      SetScreen6557Reason(5);
    else
      SetPositionToScreen(6552);
  }
  void NoClicked() override {
    ClearField(kReason);
    // The tables, the single amounts and the claim type go together, including the second list of
    // eligible businesses.
    DeleteItemData({kFirstTurnover, kFirstNetIncome, kFirstType, L::First.field, kDescription, kAggregatedTurnover,
                    kEntityTurnover, kDeductions, kSoleTraderNet, E::Layout.field, kAnyYes, A::Layout.field,
                    TEntrepreneursBusinessTable::Layout.field, kDataExists, L::Rest.field, kClaimType},
                   true);
    SetScreen6601();
  }
};

// ---- 6552: the information ----------------------------------------------------------------------

class TQEntrepreneurs02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Once entrepreneurs data exists the item is worked forward only.
  bool CheckValid() override {
    if (Frame().MovingBack() && (FieldNotEmpty(TEntrepreneursBusinessTable::Layout.field) ||
                                 FieldNotEmpty(kAggregatedTurnover) || FieldNotEmpty(E::Layout.field))) {
      ShowAppMessage(QStringLiteral(
          "For data integrity reasons this button has been disabled.\r\n\r\nYou must work forward to the next "
          "question."));
      return false;
    }
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    const bool item13 = FieldNotEmpty(kItem13NetIncome);
    const bool business = FieldNotEmpty(kNetPersonalServicesIncome) || FieldNotEmpty(kNetBusinessIncome);
    // Income from item 13 alone needs just the entities (6554). With business income beside it the
    // user is first asked about being a sole trader (6558).
    if (item13 && !business) {
      SetScreen6554();
    } else if (item13) {
      SetPositionToScreen(6558);
    } else if (NetBusinessIncomePositive() || Item13Empty()) {
      // Also taken when item 13 is empty, even if the business income is not positive, since there
      // is then no entity to ask about instead.
      SetScreen6553();
    } else {
      // The sole trader's screen is passed over here, so amounts from an earlier visit must not
      // stay behind.
      DeleteItemData(kSoleTraderFields, false);
      SetScreen6554();
    }
  }
};

// ---- 6553: the sole trader's amounts ------------------------------------------------------------

class TQEntrepreneurs05 : public TKitScreen {
 public:
  TQEntrepreneurs05(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    Deductions()->setEnabled(false);
    // The description is taken from the main business activity again each time the screen is made,
    // and the edit is read-only so that a text typed here cannot differ from it.
    SetFieldStr(kDescription, GetMainBusinessActivity());
    EditFor(kDescription)->setReadOnly(true);
    EditFor(kSoleTraderNet)->setReadOnly(true);
    for (int f : {kAggregatedTurnover, kEntityTurnover, kDeductions, kSoleTraderNet}) EditFor(f)->setMaxLength(14);
    // The signal textChanged reports text set by code as well as typing, so stored amounts put
    // into the edits also update the net income and open the deductions.
    connect(Turnover(), &QLineEdit::textChanged, this, [this] { TaxEditChange(true); });
    connect(Deductions(), &QLineEdit::textChanged, this, [this] { TaxEditChange(false); });
    Attention()->SetKind(tlkAttention);
    Attention()->hide();
    // The numbers are the sections s1 to s3 of the screen's note, which stays hidden at first.
    ShowSectionOnFocus(this, Attention(), {{EditFor(kAggregatedTurnover), 1}, {Turnover(), 2}, {Deductions(), 3}});
  }

 protected:
  bool CheckValid() override {
    // Going back skips the checks of the amounts, so a half-filled screen can be left that way.
    if (Frame().MovingBack()) return TKitScreen::CheckValid();
    if (const auto problem = Problem()) {
      ShowAppMessage(problem->first);
      problem->second->setFocus();
      return false;
    }
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    if (Frame().MovingBack()) return;
    if (Problem()) {
      MoveToNextSubScreen();  // refused by the check, with nothing of the item changed
      return;
    }
    // A positive distribution means that entities have still to be judged, so the turnover limit
    // is left to the screens that follow.
    if (FieldNotEmpty(kItem13NetIncome) && AnyDistributionPositive()) {
      SetScreen6554();
      return;
    }
    // On this path no entity is asked about, so answers and amounts from an earlier visit are
    // deleted.
    DeleteItemData({E::Layout.field, kAnyYes, A::Layout.field}, false);
    // Read from the edit as it stands: 75,000 leads to the notice, 74,999.99 does not.
    GoOnToTheFamilyQuestions(EditFor(kAggregatedTurnover)->NumValue() >= kTurnoverLimit);
  }

 private:
  TTaxEdit* Turnover() const { return EditFor(kEntityTurnover); }
  TTaxEdit* Deductions() const { return EditFor(kDeductions); }
  TTextLbl* Attention() const { return NoteLabel(0); }

  // The net small business income follows the turnover and the deductions as they are typed.
  void TaxEditChange(bool fromTurnover) {
    // Without a turnover there is no net income to show. The deductions are closed only when the
    // turnover was the edit that changed.
    if (Turnover()->text().trimmed().isEmpty()) {
      EditFor(kSoleTraderNet)->clear();
      if (fromTurnover) Deductions()->setEnabled(false);
      return;
    }
    TMoneyUnits net = Units(Turnover()) - Units(Deductions());
    // The net never goes below zero: 50,000 less 20,000 gives 30,000, while 50,000 less 62,000
    // gives ENTERED_ZERO.
    EditFor(kSoleTraderNet)->SetNumValue(net > 0 ? FromUnits(net) : ENTERED_ZERO);
    if (fromTurnover) Deductions()->setEnabled(true);
  }
  static TMoneyUnits Units(TTaxEdit* edit) {
    const double v = edit->NumValue();
    // An amount closer to zero than half a cent becomes exactly 0 units, so 0.004 adds nothing to
    // the net income or to the comparison in Problem().
    return std::fabs(v) < 0.005 ? TMoneyUnits(0) : ToUnits(v);
  }

  // The first failing check: its message and the edit to put the focus on.
  std::optional<std::pair<QString, QWidget*>> Problem() const {
    // Aggregated turnover is judged before the entity turnover, and each for being empty before
    // its value is looked at. The deductions are not required.
    TTaxEdit* aggregated = EditFor(kAggregatedTurnover);
    if (aggregated->text().trimmed().isEmpty())
      return std::pair{QStringLiteral("Aggregated turnover must be completed to proceed."), aggregated};
    if (aggregated->NumValue() == ENTERED_ZERO)
      return std::pair{QStringLiteral("Aggregated turnover must be greater than zero. For sole traders who are not "
                                      "grouped, this equals your small business entity turnover.\r\nSee the "
                                      "hyperlink on this page for further information about aggregated turnover."),
                       aggregated};
    if (Turnover()->text().trimmed().isEmpty())
      return std::pair{QStringLiteral("Small business entity turnover must be completed to proceed."), Turnover()};
    // Compared in money units, and equal amounts pass: with 40,000 declared, 40,000 is accepted
    // and 39,999.99 is refused.
    if (Units(Turnover()) < ToUnits(SumFieldValues({kNetPersonalServicesIncome, 163, 164})))
      return std::pair{QStringLiteral("The small business entity turnover you entered is less than the net business "
                                      "income you declared in your return.\r\nCheck that you have entered the "
                                      "correct amount."),
                       Turnover()};
    return std::nullopt;
  }
};

// ---- 6554: which entities are small business entities -------------------------------------------

class TQEntrepreneurs03 : public TKitScreen {
 public:
  // The table is made again as the screen is made; the frame then loads it.
  TQEntrepreneurs03(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    RebuildEntities();
  }

  // The table again from item 13, with the answers given before.
  static void RebuildEntities() {
    // Read before StoreRows overwrites the field, or the earlier answers would be lost. Two rows
    // with the same type and name both get the later answer.
    QHash<QString, QString> answers;
    for (const QStringList& r : RowsOf(E::Layout)) answers.insert(Key(r[E::EntityType], r[E::Name]), r[E::Answer]);
    // Only entities with a total above zero are listed, so one that has fallen to zero or to a
    // loss drops out together with its answer. A new entity starts with an empty answer and has to
    // be judged.
    std::vector<QStringList> rows;
    for (const TEntity& e : Item13Entities())
      if (e.total > 0) rows.push_back({e.type, e.name, answers.value(Key(e.type, e.name))});
    StoreRows(E::Layout.field, rows);
  }

 protected:
  bool CheckValid() override {
    if (Frame().MovingBack()) {
      // Nothing answered: nothing of the table is kept.
      if (!AnyAnswer())
        for (int r = 1; r < Table()->RowCount(); ++r)
          for (int c = 0; c < Table()->ColCount(); ++c) Table()->SetCells(c, r, QString());
      return TKitScreen::CheckValid();
    }
    // The entities' grid rows start at 1, so 0 can stand for no open row.
    if (const int row = Unanswered()) {
      ShowAppMessage(
          QStringLiteral("You must indicate for all entities in the table whether they are small business entities."));
      Table()->setFocus();
      Table()->MoveTo(E::Answer, row);
      return false;
    }
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    if (Frame().MovingBack()) return;
    if (Unanswered()) {
      MoveToNextSubScreen();  // refused by the check, with nothing of the item changed
      return;
    }
    // The first Yes settles it: the flag is set and the amounts follow on 6555. The code after the
    // loop is reached only when no entity was answered Yes.
    for (const TTableRow& r : Table()->View())
      if (!r.IsBlank() && r.Text(E::Answer).trimmed().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0) {
        SetFieldChecked(kAnyYes);
        SetScreen6555();
        return;
      }
    // Amounts belong to entities answered Yes, and at this point there are none.
    ClearField(A::Layout.field);
    SetFieldUnchecked(kAnyYes);
    // Without a small entity the sole trader's business is the only ground left for the offset. If
    // field 2380 is unchecked too, the notice gives reason 4.
    if (!FieldChecked(kSoleTrader)) {
      DeleteItemData(kSoleTraderFields, false);
      SetScreen6557Reason(4);
      return;
    }
    // The edit belongs to another screen, so the turnover is read from its field here.
    GoOnToTheFamilyQuestions(GetFieldVal(kAggregatedTurnover, true) >= kTurnoverLimit);
  }

 private:
  bool AnyAnswer() const {
    for (const TTableRow& r : Table()->View())
      if (r.Filled(E::Answer)) return true;
    return false;
  }
  // The table row of the first entity without an answer; 0 when every entity is answered.
  int Unanswered() const {
    for (const TTableRow& r : Table()->View())
      if (!r.IsBlank() && r.Blank(E::Answer)) return r.Number();
    return 0;
  }
};

// ---- 6555: the entities' amounts ----------------------------------------------------------------

class TQEntrepreneurs06 : public TKitScreen {
 public:
  TQEntrepreneurs06(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    RebuildAmounts();
    NoteLabel(0)->SetKind(tlkAttention);
    NoteLabel(0)->hide();
    Table()->OnExitCell = [this](TXGrid* grid, int col, int row, int&, int&) { return TurnoverLeft(grid, col, row); };
  }

  // The table again from the entities answered Yes, with the amounts given before.
  static void RebuildAmounts() {
    // Held as net income, then turnover, the order in which the two go back into the row below.
    // They are read before StoreRows overwrites the field.
    QHash<QString, std::pair<QString, QString>> amounts;
    for (const QStringList& r : RowsOf(A::Layout))
      amounts.insert(Key(r[A::EntityType], r[A::Name]), {r[A::NetIncome], r[A::Turnover]});
    QSet<QString> yes;
    for (const QStringList& r : RowsOf(E::Layout))
      if (r[E::Answer].trimmed().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0) yes.insert(r[E::Name]);
    std::vector<QStringList> rows;
    // Item 13 is walked again instead of the entity table, so an entity whose total is no longer
    // above zero is left out even if it was answered Yes.
    for (const TEntity& e : Item13Entities())
      if (e.total > 0 && yes.contains(e.name)) {
        // An entity without earlier amounts gets two empty cells, which CheckValid then insists on
        // having filled.
        const auto old = amounts.value(Key(e.type, e.name));
        rows.push_back({e.type, e.name, old.first, old.second});
      }
    StoreRows(A::Layout.field, rows);
  }

 protected:
  // The note is visible only in the two amount columns. In the other columns section 2 is set as
  // well, but the label is hidden then.
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    NoteLabel(0)->setVisible(col == A::NetIncome || col == A::Turnover);
    NoteLabel(0)->SetCurrentSection(col == A::NetIncome ? 1 : 2);
  }
  bool CheckValid() override {
    if (Frame().MovingBack()) return TKitScreen::CheckValid();
    for (const TTableRow& r : Table()->View())
      if (!r.IsBlank() && (r.Blank(A::NetIncome) || r.Blank(A::Turnover))) {
        ShowAppMessage(
            QStringLiteral("Net small business income and aggregated turnover must be completed for all "
                           "partnerships and trusts before you can proceed."));
        Table()->setFocus();
        Table()->MoveTo(r.Blank(A::NetIncome) ? A::NetIncome : A::Turnover, r.Number());
        return false;
      }
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    if (Frame().MovingBack()) return;
    // Starts as too high, because one business below the limit is enough to go on: an own turnover
    // of 90,000 with trusts at 80,000 and 60,000 ends as false. The own turnover has to come
    // before the loop, since it assigns the flag outright and would undo what an entity had
    // settled.
    bool tooHigh = true;
    if (HasNetBusinessIncome()) tooHigh = GetFieldVal(kAggregatedTurnover, true) >= kTurnoverLimit;
    for (const TTableRow& r : Table()->View())
      if (!r.IsBlank() && r.Filled(A::Turnover) && r.Units(A::Turnover) < ToUnits(kTurnoverLimit)) tooHigh = false;
    GoOnToTheFamilyQuestions(tooHigh);
  }

 private:
  // A turnover of less than a dollar is refused as its cell is left.
  bool TurnoverLeft(TXGrid* grid, int col, int row) {
    // Other columns may be left freely. So may an empty turnover, which CheckValid catches when
    // the user moves forward.
    if (col != A::Turnover) return true;
    const QString text = grid->Cells(col, row).trimmed();
    if (text.isEmpty()) return true;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Needs a whole number from 1 up: 1 passes, 0 and negative numbers are refused.
    if (ok && value >= 1) return true;
    ShowAppMessage(
        QStringLiteral("Aggregated turnover must be greater than zero. Click More\r\nfor further "
                       "information about aggregated turnover."));
    return false;
  }
};

// ---- 6556: the summary --------------------------------------------------------------------------

class TQEntrepreneurs07 : public TKitScreen {
 public:
  TQEntrepreneurs07(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The summary is stored and the offset recalculated before a text can ask for it.
    BuildSummary();
    for (TTextLbl* l : findChildren<TTextLbl*>())
      l->TagEvents().onScreenTag = [](int tag) {
        // The tag is the number of the offset's field, 2115; other tags show nothing.
        return tag == kOffset ? FormatMoney(GetFieldVal(kOffset, true), 2) : QString();
      };
  }

  // The summary of the sole trader and the entities, the offset worked out, and the eligible
  // businesses (turnover below 75,000 and a net income) for the lodgment.
  static void BuildSummary() {
    std::vector<QStringList> rows;
    // Rounds to whole dollars instead of cutting off the cents: 1234.56 becomes 1235.
    auto whole = [](const QString& amount) { return QString::number(FromUnits(TextUnits(amount)), 'f', 0); };
    auto wholeField = [](int field) { return QString::number(GetFieldVal(field, true), 'f', 0); };
    // The sole trader's row needs both the main activity and its description. Otherwise the four
    // amounts are cleared, so that old ones are gone before the recalculation.
    if (FieldNotEmpty(kMainBusinessActivity) && FieldNotEmpty(kDescription))
      rows.push_back({GetFieldStr(kDescription), QStringLiteral("Sole trader"), wholeField(kAggregatedTurnover),
                      wholeField(kSoleTraderNet)});
    else
      for (int f : {kAggregatedTurnover, kEntityTurnover, kDeductions, kSoleTraderNet}) ClearField(f);
    for (const QStringList& r : RowsOf(A::Layout))
      rows.push_back({r[A::Name], r[A::EntityType], whole(r[A::Turnover]), whole(r[A::NetIncome])});
    StoreRows(TEntrepreneursBusinessTable::Layout.field, rows);
    // Comes after the summary is stored and stale amounts are cleared, so that the calculation
    // meets the current state of the item.
    RecalcDerivedFields();

    // The eligible businesses: 25 in the first list, the rest in the second.
    std::vector<QStringList> first, rest;
    // Judged on the rounded texts, so a turnover of 74,999.60 has become 75000 and is not
    // eligible. A business with no net income stays in the summary but enters neither list. Of 27
    // eligible ones, 25 go to the first list and 2 to the second, each with the first letter of
    // its type: S, P or T.
    for (const QStringList& r : rows)
      if (TextUnits(r[STurnover]) < ToUnits(kTurnoverLimit) && TextUnits(r[SNetIncome]) > 0)
        (first.size() < 25 ? first : rest).push_back({r[STurnover], r[SNetIncome], r[SType].left(1)});
    StoreRows(L::First.field, first);
    // Cleared first, because fewer businesses than last time may leave nothing for this list.
    ClearField(L::Rest.field);
    if (!rest.empty()) StoreRows(L::Rest.field, rest);
    // These three fields hold the first eligible business on its own. They are cleared first so
    // that nothing stays when no business is eligible.
    for (int f : {kFirstTurnover, kFirstNetIncome, kFirstType}) ClearField(f);
    if (!first.empty()) {
      auto amount = [](const QString& text) {
        const TMoneyUnits u = TextUnits(text);
        // A turnover of 0 is written as ENTERED_ZERO. The net income cannot be 0 here, as only
        // amounts above zero got into the list.
        return u == 0 ? ENTERED_ZERO : FromUnits(u);
      };
      SetFieldVal(kFirstTurnover, amount(first.front()[L::Turnover]));
      SetFieldVal(kFirstNetIncome, amount(first.front()[L::NetIncome]));
      SetFieldStr(kFirstType, first.front()[L::TypeLetter]);
    }
    ClearField(kDataExists);
  }

 protected:
  void NextClicked() override {
    // Runs in both directions; only the jump to the next item is kept to going forward.
    UpdateEntrepreneursListFlag();
    if (!Frame().MovingBack()) SetScreen6601();
  }
};

// ---- 6557: the notice ---------------------------------------------------------------------------

class TQEntrepreneurs08 : public TKitScreen {
 public:
  TQEntrepreneurs08(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // A refusal takes away the offset, the summary and the eligible lists. The entities' answers,
    // their amounts and the sole trader's details are not named here, so this call leaves them for
    // a user who goes back. The reason is not named either, because Shown still has to read it.
    DeleteItemData({kFirstTurnover, kFirstNetIncome, kFirstType, L::First.field, kAnyYes,
                    TEntrepreneursBusinessTable::Layout.field, kOffset, kDataExists, L::Rest.field},
                   false);
  }

 protected:
  void Shown() override {
    const int64_t reason = GetFieldRounded(kReason);
    // Sections count from 1 and reasons from 0, so reason 3 shows section 4, the one on the
    // turnover limit. A reason outside 0 to 5 shows the general first section.
    TextLabel(0)->SetCurrentSection(reason >= 0 && reason <= 5 ? int(reason) + 1 : 1);
  }
  void NextClicked() override {
    if (!Frame().MovingBack()) SetScreen6601();
  }
};

// ---- 6558, 6560, 6562: the questions ------------------------------------------------------------

class TQEntrepreneurs09 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    SetPositionToScreen(6553);
    // Read again on 6554: when every entity is answered No, this flag decides between going on and
    // the notice.
    SetFieldChecked(kSoleTrader);
  }
  void NoClicked() override {
    FStay = false;
    // Earlier amounts are deleted only after the user agrees, and No is the preset answer.
    if (FieldNotEmpty(kAggregatedTurnover) || FieldNotEmpty(kEntityTurnover)) {
      if (!AskYesNoDefaultNo(QStringLiteral("You have previously answered Yes at this screen and entered sole trader "
                                            "details\n\rat this item.  Are you sure you want to delete this "
                                            "information?"),
                             QStringLiteral("Warning"))) {
        // Makes the next CheckValid refuse, which keeps the user on this screen despite the jump
        // below. The early return also leaves the flag in field 2380 as it was.
        FStay = true;
        SetPositionToScreen(6553);
        return;
      }
      DeleteItemData(kSoleTraderFields, false);
    }
    // Without a sole trader's business only a positive distribution can still lead to an offset;
    // otherwise the notice gives reason 5.
    if (AnyDistributionPositive())
      SetPositionToScreen(6554);
    else
      SetScreen6557Reason(5);
    SetFieldUnchecked(kSoleTrader);
  }
  // The user kept the sole trader details: the screen stays as it is.
  bool CheckValid() override { return !std::exchange(FStay, false) && TKitScreen::CheckValid(); }

 private:
  // Lasts for one check: CheckValid resets it while reading it, so a later attempt to leave is not
  // blocked.
  bool FStay = false;
};

// Both answers end at the summary; they differ only in the letter stored as the claim type, F or
// S.
class TQEntrepreneurs11 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    SetFieldStr(kClaimType, QStringLiteral("F"));
    SetScreen6556();
  }
  void NoClicked() override {
    SetFieldStr(kClaimType, QStringLiteral("S"));
    SetScreen6556();
  }
};

// Only a Yes settles the claim type here, as M, with the spouse's details to follow. A No empties
// it and leaves it to the dependant question on 6560, which stores F or S.
class TQEntrepreneurs13 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    SetFieldStr(kClaimType, QStringLiteral("M"));
    SetScreen6559();
  }
  void NoClicked() override {
    SetFieldStr(kClaimType, QString());
    SetScreen6560();
  }
};

// ---- 6559: the spouse's details -----------------------------------------------------------------

using namespace SpouseFamily;

class TQEntrepreneurs10 : public TSpouseDetailsScreen {
 public:
  using TSpouseDetailsScreen::TSpouseDetailsScreen;

 protected:
  TProfile Profile() const override { return {.boxBound = true, .datesExit = false}; }

  bool RunChecks() override {
    // Dates are checked even when going back, but only those that were entered. The checks run in
    // this order and stop at the first that fails.
    if (FromEntered() && (!Passes(TCheck::D2) || !Passes(TCheck::D1))) return false;
    if (ToEntered() && (!Passes(TCheck::D4) || !Passes(TCheck::D3) || !Passes(TCheck::D5))) return false;
    // Going back can end here, before the required entries are asked for.
    if (RecordWhenMovingBack()) return true;
    if (!Passes(TCheck::N) || !Passes(TCheck::P) ||
        !AmountGiven(kTaxableIncome, QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'.")))
      return false;
    // A lone date is not stored, as it takes both to give a period.
    if (FromEntered() && ToEntered()) {
      SetFieldStr(kDateFrom, DateFrom()->text());
      SetFieldStr(kDateTo, DateTo()->text());
    }
    FullYearBox()->isChecked() ? SetFieldChecked(kFullYear) : SetFieldUnchecked(kFullYear);
    // M is stored by a Yes to the question about a spouse on 30 June. What is entered here has to
    // agree with that, or the claim type and the spouse's details would contradict each other.
    if (GetFieldStr(kClaimType) == QLatin1String("M") && !SpouseAtYearEnd()) {
      ShowAppMessage(QStringLiteral(
          "You advised at the previous screen that you had a spouse on 30 June 2010.\r\n\r\nThe spouse details "
          "screen in the Personal details section has no spouse entered on 30 June 2010.\r\nRe-enter the dates you "
          "had a spouse or return to the previous screen and answer ‘No’."));
      DateFrom()->setFocus();
      return false;
    }
    return true;
  }
  void ChooseNext() override { SetScreen6556(); }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQEntrepreneurs01, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T13"),
     .help = 455,
     .texts = {"<T1>Were you a sole trader with an <C12;J750>aggregated turnover<.;T1> of less than "
               "<@ETO_UpperThresholdNoDec> or did you receive  business income from a partnership or trust with an "
               "aggregated turnover of less than <@ETO_UpperThresholdNoDec>?<T0>",
               "We will automatically calculate your entrepreneurs tax offset based on information you provide at "
               "this item and at other items on your tax return.",
               "To be eligible for this tax offset, you need to have completed in <@qivo>:",
               "<*>either item <T1>14<T0> or item <T1>15<T0> in the <T1>Income<T0> section, or",
               "<*>item <T1>13<T0> in the <T1>Income<T0> section if you are a partner in a partnership or a "
               "beneficiary of a trust that was a small business entity."},
     .notes = {"From the <@IncomeYear> income year, the tax offset for your partnership or sole trader activities or "
               "trust income is reduced when your income for entrepreneurs tax offset purposes exceeds the "
               "threshold. For more information, see the ZRV web site."}});

QIVO_REGISTER_KIT_SCREEN(
    TQEntrepreneurs02, TKitKind::Information,
    {.caption = ItemScreenCaption("T13"),
     .help = 455,
     .texts = {"You may be eligible for the entrepreneurs tax offset if you were a sole trader with an aggregated "
               "turnover of less than <@ETO_UpperThresholdNoDec>, or a partner in a partnership or a beneficiary of "
               "a trust that was a small business entity with an aggregated turnover of less than "
               "<@ETO_UpperThresholdNoDec>.",
               "The offset is 25% of the income tax that is attributable to the net small business income of an "
               "entity with an aggregated turnover of <@ETO_LowerThresholdNoDec> or less. It phases out between "
               "<@ETO_LowerThresholdNoDec> and <@ETO_UpperThresholdNoDec>.",
               "The offset cannot be refunded, deferred or transferred."}});

// The three sections of the note follow the numbers given to ShowSectionOnFocus in the
// constructor, so moving a section means changing its number there.
QIVO_REGISTER_KIT_SCREEN(
    TQEntrepreneurs05, TKitKind::Entry,
    {.caption = ItemScreenCaption("T13"),
     .captionWidth = 180,
     .help = 455,
     .texts = {"Enter your <C12;J750>aggregated turnover<.>, <C12;J757>small business entity turnover<.> and "
               "allowable deductions attributable to small business entity turnover below. <@QivoCapitalized> will "
               "automatically work out your <C12;J760>net small business income<.>."},
     .controls = {TextEntry(kDescription, "Description of main business activity", 100).Width(300),
                  Amount(kAggregatedTurnover, "Aggregated turnover").Named("STSGroupTurnoverTaxEdit"),
                  Amount(kEntityTurnover, "Small business entity turnover").Named("STSAnnualTurnoverTaxEdit"),
                  Amount(kDeductions, "Allowable deductions").Named("AllowableDeductionsTaxEdit"),
                  Amount(kSoleTraderNet, "Net small business income").Named("NetIncomeTaxEdit")},
     .notes = {"<s1>Your aggregated turnover is your annual turnover together with the annual turnovers of any "
               "entities that are connected with you or are your affiliates. See <C12;J750>aggregated turnover<.>."
               "\n<s2>Your small business entity turnover is the turnover of your business as a sole trader."
               "\n<s3>Enter the deductions you can claim that are attributable to your small business entity "
               "turnover."}});

// The columns stand in the order in which RebuildEntities builds a row: type, name, answer. Yes
// has to keep its spelling in the drop-down list, as the code compares the answer with that word.
QIVO_REGISTER_KIT_SCREEN(
    TQEntrepreneurs03, TKitKind::Table,
    {.caption = ItemScreenCaption("T13"),
     .help = 455,
     .texts = {"The table below includes all the partnerships and trusts you have indicated could be small business "
               "entities. Indicate which of them are small business entities by selecting 'Yes' or 'No' from the "
               "drop-down list in the final column of the table."},
     .table = TKitTable{.field = E::Layout.field,
                        .columns = {"Type of entity|2|0|8||T|F|0|||||-1|0|F|T|F|", "Name|2|0|8||T|F|0|||||-1|0|F|T|F|",
                                    "Small business entity (Yes or No)|2|0|3|0|F|T|1|Y,e,s,N,o|||3|1|2|Yes|No|F|F|F|"},
                        .widths = {120, 300, 150},
                        .rows = 8,
                        .titleLines = 2}});

// The columns follow the rows of RebuildAmounts, net income before turnover. TableCellEntered
// picks section 1 of the note for the first and section 2 for the second.
QIVO_REGISTER_KIT_SCREEN(
    TQEntrepreneurs06, TKitKind::Table,
    {.caption = ItemScreenCaption("T13"),
     .help = 455,
     .texts = {"Enter the following amounts for each partnership or trust in the table below:",
               "<*>your share of the net small business income from the partnership or trust, and",
               "<*>the amount of the partnership's or trust's aggregated turnover.",
               "Once you have entered these amounts for all partnerships and trusts, click <T1>Next<T0> to continue."},
     .table = TKitTable{.field = A::Layout.field,
                        .columns = {"Entity type|2|0|11|0|T|F|0|||||-1|0|F|T|F|", "Name|2|0|30|0|T|F|0|||||-1|0|F|T|F|",
                                    "Net small business income (your share)|2|1|14|0|F|F||F||||-1|0|F|F|F|",
                                    "Aggregated turnover|2|1|14|0|F|F||F||||-1|0|F|F|F|"},
                        .widths = {95, 220, 140, 120},
                        .rows = 8,
                        .titleLines = 2},
     .notes = {"<s1>Your share of the net small business income is the amount by which the entity's aggregated "
               "turnover exceeded its allowable deductions attributable to that turnover. Do not reduce it by your "
               "own deductions."
               "\n<s2>The entity's aggregated turnover is its annual turnover together with the annual turnovers of "
               "the entities connected with it or its affiliates."}});

// The columns follow SummaryColumn. The number in the note's tag is the one that the constructor's
// lambda compares with the offset's field.
QIVO_REGISTER_KIT_SCREEN(
    TQEntrepreneurs07, TKitKind::Table,
    {.caption = ItemScreenCaption("T13"),
     .help = 455,
     .texts = {"Based on the information entered at this item, the following summary is provided for your review."},
     .table = TKitTable{.field = TEntrepreneursBusinessTable::Layout.field,
                        .columns = {"Name|2|0|100||F|F|1|||||-1|0|F|T|F|",
                                    "Type of entity|2|0|11||F|F|1|||||-1|0|F|T|F|",
                                    "Aggregated turnover|2|1|14|0|F|F||F||||-1|0|T|T|F|",
                                    "Net small business income (your share)|2|1|14|0|F|F||F||||-1|0|T|T|F|"},
                        .widths = {220, 100, 120, 140},
                        .rows = 7,
                        .titleLines = 2},
     .notes = {"<T1><@QivoCapitalized> has estimated your total entrepreneurs tax offset: <V2115><.>",
               "This screen contains a table and you will need to use keyboard shortcuts for navigation. Use the F9 "
               "Key to read a list of keyboard shortcuts."}});

// The order of the sections is fixed by Shown, which adds 1 to the reason. A section put in
// between would shift the texts after it to the wrong reasons.
QIVO_REGISTER_KIT_SCREEN(
    TQEntrepreneurs08, TKitKind::Information,
    {.caption = ItemScreenCaption("T13"),
     .help = 455,
     .texts = {"<s1>You are not entitled to this tax offset."
               "\n<s2>You are not entitled to this tax offset because you have not completed item <T1>13<.> – "
               "Partnerships and trusts, item <T1>14<.> – Personal services income or item <T1>15<.> – Net income "
               "from business."
               "\n<s3>You are not entitled to this tax offset as you have not elected to enter or continue in the "
               "simplified tax system."
               "\n<s4>You are not entitled to this tax offset as your aggregated turnover is $75,000 or more."
               "\n<s5>You are not entitled to the tax offset as the partnerships and trusts you received distributions "
               "from were not small business entities for the income year."
               "\n<s6>You are not entitled to this tax offset because you have completed item <T1>13<.> – Partnerships "
               "and trusts, but you did not show any income at that item and:\n"
               "\n<s6><*>you have not completed item <T1>14<.> – Personal services income or item <T1>15<.> – Net "
               "income from business, or\n"
               "\n<s6><*>you completed item <T1>14<.> or <T1>15<.> but advised that you were not a sole trader with an "
               "aggregated turnover of less than $75,000."}});

QIVO_REGISTER_KIT_SCREEN(TQEntrepreneurs09, TKitKind::YesNo,
                         {.caption = ItemScreenCaption("T13"),
                          .help = 455,
                          .texts = {"<T1>Were you a sole trader with an "
                                    "<C12;J750>aggregated turnover<.;T1> of less "
                                    "than <@ETO_UpperThresholdNoDec>?"}});

QIVO_REGISTER_KIT_SCREEN(
    TQEntrepreneurs10, TKitKind::Entry,
    {.caption = ItemScreenCaption("T13"),
     .captionWidth = 330,
     .help = 1230,
     .controls = MemberRows({.typographic = true,
                             .boxName = "spouseFullYearCheckBox",
                             .boxBound = true,
                             .period = "If you did not have a spouse for the full year, enter the dates you had a "
                                       "spouse between <@StartTaxYear_Long> and <@EndTaxYear_Long>",
                             .amounts = {kTaxableIncome, kFringeBenefits, kReportableSuper, kNetInvestmentLoss}})});

QIVO_REGISTER_KIT_SCREEN(TQEntrepreneurs11, TKitKind::YesNo,
                         {.caption = ItemScreenCaption("T13"),
                          .help = 455,
                          .texts = {"<T1>Did you have a <C12;J455>qualifying dependant<.;T1> in the <@IncomeYear> "
                                    "income year?<.>"}});

// A Yes given here is tested again on the next screen, once the spouse's details are entered.
QIVO_REGISTER_KIT_SCREEN(TQEntrepreneurs13, TKitKind::YesNo,
                         {.caption = ItemScreenCaption("T13"),
                          .help = 455,
                          .texts = {"<T1>Did you have a spouse on 30 June 2010?<.>"}});
