// Section 3 of an asset: the costs incurred (cost elements), one row each, with the element, the
// dates and the amounts that go into the cost base and the reduced cost base. Three classes of
// one design: shares (Next shows the non-assessable payments when the entry screen said some
// were received), trust events (likewise), and the other kinds.

#include "CGTDetailScreen.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "HelpLauncher.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ReturnItems.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <algorithm>
#include <iterator>

namespace {

const QStringList kSharesElements = {"1 – Purchase/Acquisition cost",
                                     "1D – Instalment payment",
                                     "2A – Incidentals re holding and acquisition",
                                     "2B – Incidentals re specific CGT event",
                                     "3A – Costs of owning the asset",
                                     "5 – Capital costs to establish/maintain ownership"};
const QStringList kTrustElements = {"1 – Purchase/Acquisition cost",
                                    "1D – Purchase by instalments",
                                    "2A – Incidentals re holding and acquisition",
                                    "2B – Incidentals re specific CGT event",
                                    "3A – Costs of owning the asset",
                                    "5 – Capital costs to establish/maintain ownership"};
const QStringList kPropertyElements = {"1 – Purchase/Acquisition cost",
                                       "2A – Incidentals re holding and acquisition",
                                       "2B – Incidentals re specific CGT event",
                                       "3A – Costs of owning the asset",
                                       "3B – Balancing charges",
                                       "4 – Capital costs to increase/preserve value",
                                       "5 – Capital costs to establish/maintain ownership",
                                       "6C – Adjustments to the cost base",
                                       "6R – Adjustments to the reduced cost base"};
const QStringList kPersonalUseElements = {
    "1 – Purchase/Acquisition cost", "2A – Incidentals re holding and acquisition",
    "2B – Incidentals re specific CGT event", "4 – Capital costs to increase/preserve value",
    "5 – Capital costs to establish/maintain ownership"};

// Every element of the kinds' lists, each once.
QStringList AllKindsElements() {
  QStringList all = kSharesElements + kTrustElements + kPropertyElements + kPersonalUseElements;
  all.removeDuplicates();
  return all;
}

// The help topic of each cost element (F1 on its row).
struct TElementHelp {
  const char* code;
  int context;
};
constexpr TElementHelp kElementHelp[] = {{"1", 21},  {"1D", 378}, {"2A", 22}, {"2B", 379}, {"3A", 23},
                                         {"3B", 24}, {"4", 25},   {"5", 26},  {"6C", 380}, {"6R", 381}};

// The help box under the table: a section for each column entered (9: the date incurred of the
// kinds other than shares and trust events).
constexpr const char* kHelpTexts =
    "<s1>Select the cost element of this expense from the list. Press <T1>F1<.> on a row to read about "
    "its cost element.\n"
    "<s2>Enter the date that the obligation to pay arose. There is one exception, if the asset was a share "
    "or unit that was acquired by you on or after 16 August 1989 and the acquisition price is payable by "
    "instalments, then the date incurred is the actual date of payment.\n"
    "<s3>Enter the date you paid the expense.\n"
    "<s4>Describe the expense.\n"
    "<s5>Enter the amount of the expense. Adjustments to the cost base (6C) and to the reduced cost base "
    "(6R) are entered as negative amounts.\n"
    "<s6>Enter the part of the expense that is not part of the cost base, for example an amount you have "
    "deducted or can deduct.\n"
    "<s7>Enter the part of the expense that is not part of the reduced cost base.\n"
    "<s8>Enter any comments about the expense.\n"
    "<s9>Enter the date that the obligation to pay arose.";

enum TCostElementColumn {
  CeElementCol = 0,
  CeIncurredCol = 1,
  CePaidCol = 2,
  CeDescriptionCol = 3,
  CeAmountCol = 4,
  CeExcludedCol = 5,
  CeReducedExcludedCol = 6,
  CeCommentsCol = 7
};

// A date of a cell; invalid for a text that is no date.
QDate CostElementDate(const QString& text) { return InvalidDate(text) ? QDate() : ParseShortDate(text); }

class TCostElementsScreen : public TCGTDetailScreen {
 public:
  // paymentsAnswer: the field of the entry screen's answer on non-assessable payments (2612
  // shares, 2615 trust events); 0 for the kinds without that screen. assistance: the shares' screen
  // tells a vision-impaired user that help may be needed.
  TCostElementsScreen(const TKitDeclaration& declaration, QWidget* owner, int paymentsAnswer, bool allKinds,
                      bool assistance = false)
      : TCGTDetailScreen(declaration, owner), FPaymentsAnswer(paymentsAnswer), FAllKinds(allKinds) {
    CGTSpeakTable(*this, assistance);
    TXGrid* grid = Table();
    grid->SetColumnReadOnly(CePaidCol);
    grid->SetColumnDisabled(CePaidCol, true);
    grid->setColumnHidden(CePaidCol, true);
    // The chosen element is kept whole (the longest has 49 characters).
    grid->SetColumnMaxLength(CeElementCol, 50);
    grid->OnPicklistDropdown = [this](QObject*, int col, int, QStringList& items) {
      if (col != CeElementCol) return;
      if (const QStringList* own = ElementsOfKind()) items = *own;
    };
    grid->OnKeyDown = [this](TXGrid* g, int& key, Qt::KeyboardModifiers) {
      if (key != Qt::Key_F1) return;
      const QString code = CodeOf(g->Cells(CeElementCol, g->Row()));
      for (const TElementHelp& h : kElementHelp)
        if (code == QLatin1String(h.code)) {
          HelpContext = h.context;
          ShowHelpTopic(QString::number(h.context), 3);
          key = 0;
        }
    };
    FHelpBox = NoteLabel(0);
    FHelpBox->setObjectName(QStringLiteral("YBLbl"));
    // Its text is laid out once, beside the kind's picture (declared, it would be laid out without
    // the picture first); the screen makes room for it as it is shown.
    FHelpBox->SetKind(tlkAttention);
    FHelpBox->SetText(QString::fromUtf8(kHelpTexts));
  }

  static QString CodeOf(const QString& element) { return element.left(2).trimmed(); }

 protected:
  void DetailShown() override {
    FHelpBox->SetCurrentSection(1);
    FHelpBox->setFocusPolicy(Qt::NoFocus);
  }

  void TableCellEntered(int col, int row) override {
    static const int sections[] = {1, 2, 3, 4, 5, 6, 7, 8};
    int section = sections[std::clamp(col, 0, 7)];
    if (col == CeIncurredCol && AssetKind() != 451 && AssetKind() != 452) section = 9;
    FHelpBox->SetCurrentSection(section);
    // Adjustments have no excluded amounts.
    const QString code = CodeOf(Table()->Cells(CeElementCol, row));
    if (col != CeElementCol && (code == QLatin1String("6C") || code == QLatin1String("6R"))) {
      Table()->SetCells(CeExcludedCol, row, QString());
      Table()->SetCells(CeReducedExcludedCol, row, QString());
    }
  }

  bool Conditions() override {
    const QDate acquired = CostElementDate(GetFieldStr(726));
    const QDate effective = CostElementDate(GetFieldStr(729));
    for (const TTableRow& row : Table()->View()) {
      const int r = row.Number();
      const QString code = CodeOf(row.Text(CeElementCol));
      const QDate incurred = CostElementDate(row.Text(CeIncurredCol));
      const QDate paid = CostElementDate(row.Text(CePaidCol));
      if (effective.isValid() && code == QLatin1String("1"))
        return Refuse(QStringLiteral("If you completed Section 2, cost element 1 can only be entered if purchased by "
                                     "instalments."),
                      Table(), CeElementCol, r);
      if (incurred.isValid() && acquired.isValid() && incurred < acquired)
        return Refuse(QStringLiteral("Check dates. An expense must be incurred no earlier than the acquisition date."),
                      Table(), CeElementCol, r);
      if (incurred.isValid() && effective.isValid() && incurred < effective)
        return Refuse(QStringLiteral("Check dates. An expense must be incurred no earlier than the effective date "
                                     "entered previously."),
                      Table(), CeElementCol, r);
      if ((incurred.isValid() && incurred < cgt::FirstCGTDate()) || (paid.isValid() && paid < cgt::FirstCGTDate()))
        return Refuse(cgt::DateBefore1985Message(), Table(), CeElementCol, r);
      if (row.Filled(CeAmountCol) && row.Filled(CeExcludedCol) && row.Units(CeExcludedCol) > row.Units(CeAmountCol))
        return Refuse(
            QStringLiteral("The amount to be excluded from the cost base cannot exceed the amount of this expense."),
            Table(), CeAmountCol, r);
      const bool nothing = !incurred.isValid() && row.Blank(CeElementCol) && row.Blank(CeAmountCol);
      const bool whole = incurred.isValid() && row.Filled(CeElementCol) && row.Filled(CeAmountCol);
      if (!nothing && !whole)
        return Refuse(QStringLiteral("If either the 'Date expense incurred' column or the 'Amount' column\r\nhave "
                                     "been completed, both columns must be completed."),
                      Table(), CeElementCol, r);
      if ((code == QLatin1String("6C") || code == QLatin1String("6R")) && row.Filled(CeAmountCol) &&
          row.Units(CeAmountCol) > 0)
        return Refuse(QStringLiteral("If cost element 6C or 6R is present, the amount must be entered as a negative."),
                      Table(), CeElementCol, r);
    }
    return true;
  }

  void NextClicked() override {
    if (FPaymentsAnswer && !GetFieldStr(FPaymentsAnswer).startsWith(QLatin1Char('Y')))
      MoveSubScreenBy(2);  // no non-assessable payments: on to the event
    else
      MoveToNextSubScreen();
  }

  // The rows are kept in the order of their dates (incurred, then paid) and elements, however the
  // screen is left.
  void StoreDerivedFields() override {
    TCGTDetailScreen::StoreDerivedFields();
    if (!Table()->SortRows(QStringLiteral("1,2,0"))) return;
    QStringList rows;
    Table()->SaveToStrings(rows);
    if (rows.isEmpty())
      ClearField(737);
    else
      SetFieldLst(737, rows);
  }

 private:
  // The kind's own cost elements; null where the column keeps the items of its definition.
  const QStringList* ElementsOfKind() const {
    switch (AssetKind()) {
      case 451: return &kSharesElements;
      case 452: return &kTrustElements;
      case 454:
      case 458: return &kPropertyElements;
      case 1869:
      case 1870: return FAllKinds ? &kPropertyElements : nullptr;
      case 455: return &kPersonalUseElements;
      default: return nullptr;
    }
  }

  int FPaymentsAnswer;
  bool FAllKinds;
  TTextLbl* FHelpBox = nullptr;
};

class TQCGT_12 : public TCostElementsScreen {
 public:
  TQCGT_12(const TKitDeclaration& d, QWidget* owner) : TCostElementsScreen(d, owner, 2612, false, true) {}
};
class TQCGT_12b : public TCostElementsScreen {
 public:
  TQCGT_12b(const TKitDeclaration& d, QWidget* owner) : TCostElementsScreen(d, owner, 2615, false) {}
};
class TQCGT_12c : public TCostElementsScreen {
 public:
  TQCGT_12c(const TKitDeclaration& d, QWidget* owner) : TCostElementsScreen(d, owner, 0, true) {}
};

constexpr const char* kElementColumn =
    "Cost element         |2|0|40|0|F|T|-1||||11|1|6|1 – Purchase/Acquisition cost|1D – Instalments payment|2A – "
    "Incidentals re holding and acquisition|2B – Incidentals re specific CGT event|3A – Costs of owning the asset|3B – "
    "Balancing charges|F|F|F|";
constexpr const char* kCommentsColumn = "Comments|2|0|50|0|F|F|-1|||||-1|0|F|F|F|";

TScreenSpec CostElementsSpec(std::vector<const char*> middleColumns) {
  std::vector<const char*> columns = {kElementColumn};
  columns.insert(columns.end(), middleColumns.begin(), middleColumns.end());
  columns.push_back(kCommentsColumn);
  std::vector<TKitControl> rows = CGTDetailHeadingRows(
      "<T1>Section 3 – Costs incurred in respect of this asset (cost "
      "elements)<.>");
  rows.push_back(CGTSpokenTableRow());
  return {
      .caption = ItemScreenCaption("18"),
      .help = 20,
      .texts = {},
      .controls = std::move(rows),
      .table = TKitTable{.field = 737,
                         .columns = std::move(columns),
                         .widths = {190, 78, 0, 120, 75, 100, 0, 100},
                         .rows = 8,
                         .titleLines = 3,
                         // The element's column shows the longest element of the kinds' lists whole
                         // (each element measured once).
                         .listEntries = {{CeElementCol, AllKindsElements()}}},
      // The help box (kHelpTexts), declared blank: the screen fills it once it has its kind.
      .notes = {"\n"},
  };
}

const std::vector<const char*> kSharesColumns = {
    "Date\rexpense\rincurred|2|2|10|0|F|F||-1|0|F|F|F|",
    "Date paid|2|2|10|0|F|F||-1|0|F|F|F|",
    "Description\rof expense|2|0|40|0|F|F|-1|||||-1|0|F|F|F|",
    "Amount|2|1|10|0|F|F|2|T||||-1|0|F|F|F|",
    "Amount to be\rexcluded from\rcost base|2|1|10|0|F|F|2|F||||-1|0|F|F|F|",
    "Amt to be\rexcluded from\rreduced cost base|2|1|10|0|T|F|2|F||||-1|0|F|F|F|"};
const std::vector<const char*> kOtherColumns = {
    "Date\rexpense\rincurred|2|2|10|0|F|F||-1|0|",
    "Date paid|2|2|10|0|F|F||-1|0|",
    "Description\rof expense|2|0|40|0|F|F|-1|||||-1|0|",
    "Amount|2|1|10|0|F|F|2|T||||-1|0|F|",
    "Amount to be\rexcluded from\rcost base|2|1|10|0|F|F|2|F||||-1|0|F|",
    "Amt to be\rexcluded from\rreduced cost base|2|1|10|0|T|F|2|F||||-1|0|F|"};

template <class T>
const TKitDeclaration* DeclareCostElements(const char* className, const std::vector<const char*>& columns) {
  return DeclareKitScreenLazily(
      QString::fromLatin1(className), TKitKind::Entry, [columns] { return CostElementsSpec(columns); },
      [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new T(d, owner); });
}
[[maybe_unused]] const TKitDeclaration* const kCostElementsShares =
    DeclareCostElements<TQCGT_12>("TQCGT_12", kSharesColumns);
[[maybe_unused]] const TKitDeclaration* const kCostElementsTrust =
    DeclareCostElements<TQCGT_12b>("TQCGT_12b", kOtherColumns);
[[maybe_unused]] const TKitDeclaration* const kCostElementsOther =
    DeclareCostElements<TQCGT_12c>("TQCGT_12c", kOtherColumns);

}  // namespace
