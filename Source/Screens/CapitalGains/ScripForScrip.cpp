// Screen 2106: the scrip for scrip rollovers. Each share or trust interest exchanged under a
// rollover whose gain is deferred shows its cost base and total capital proceeds; the user enters
// the market value of the replacement interests and the cash and other consideration received,
// which must add up to the proceeds. They go back into the asset's worksheet and their totals into
// the CGT schedule (part K). With no such asset the screen skips itself.

#include "CGTConcessions.h"
#include "CGTScreens.h"
#include "CGTTableFocus.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "TextLbl.h"
#include "XGrid.h"

namespace {

using S = TScripGrid;

class TQCGT_66 : public TKitScreen {
 public:
  TQCGT_66(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    Table()->SetRowsFitText(true);  // a long description wraps onto lines of its own
    Table()->OnKeyDown = [this](TXGrid* g, int& key, Qt::KeyboardModifiers shift) { XGrid1KeyDown(g, key, shift); };
    if (TTextLbl* attention = NoteLabel(0)) {
      attention->setObjectName(QStringLiteral("YBLbl"));
      attention->SetKind(tlkAttention);
      attention->setFocusPolicy(Qt::NoFocus);
    }
  }

 protected:
  void Shown() override {
    Frame().SetNavigatorVisible(true);
    TXGrid* grid = Table();
    for (int c = 0; c < grid->ColCount(); ++c)
      if (c != S::MarketValue && c != S::Cash) grid->SetColumnReadOnly(c);
    if (!FLoaded) {
      FLoaded = true;
      const std::vector<TScripRow> rows = CollectScripRows();
      grid->ClearRows();
      grid->SetRowCount(std::max(2, static_cast<int>(rows.size()) + 1));
      for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < S::Count; ++c) grid->SetCells(c, static_cast<int>(i) + 1, rows[i][static_cast<size_t>(c)]);
      FCount = static_cast<int>(rows.size());
    }
    if (FCount == 0) {
      // No rollover to record: part K is emptied and the screen passes on.
      Frame().SetRecordHistory(false);
      SetPositionToScreen(2107);
      PostShowCurrentScreen();
      return;
    }
    if (TTextLbl* attention = NoteLabel(0)) attention->SetCurrentSection(3);
  }

  bool CheckValid() override {
    if (Frame().MovingBack()) return TKitScreen::CheckValid();
    const int row = FirstScripMismatch(Rows());
    if (row < 0) return TKitScreen::CheckValid();
    ShowInformation(QString::fromLatin1(kScripMismatchMessage));
    FocusCGTTableCell(Table(), S::MarketValue, row + 1);
    return false;
  }

  void NextClicked() override {
    ScreenHistory.append(2106);
    SetPositionToScreen(2107);
  }

  // However the screen is left, the amounts typed go into the worksheets and part K.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    StoreScripRows(Rows());
  }

  // The cursor goes from the description to the market value; the attention box explains the
  // column entered.
  void TableCellEntered(int col, int row) override {
    if (col == S::Description) Table()->SelectCell(S::MarketValue, row);
    static const int sections[] = {1, 2, 3, 4, 4};
    if (TTextLbl* attention = NoteLabel(0); attention && col >= 0 && col < 5)
      attention->SetCurrentSection(sections[col]);
  }

 private:
  std::vector<TScripRow> Rows() const {
    std::vector<TScripRow> rows;
    for (const TTableRow& shown : Table()->View()) {
      if (shown.Number() > FCount) break;
      TScripRow row;
      for (int c = 0; c < S::Count; ++c) row.push_back(shown.Text(c));
      rows.push_back(row);
    }
    return rows;
  }

  // Enter, and Tab from the cash column, go on to the market value of the next row (from the last
  // row to the first); Shift+Tab goes back from the cash to the market value, and from the market
  // value to the cash of the row before (from the first row to the last); Ctrl+Delete does nothing.
  void XGrid1KeyDown(TXGrid* g, int& key, Qt::KeyboardModifiers shift) {
    const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier));
    const int last = std::max(1, FCount);
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
      key = 0;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter ||
               (key == Qt::Key_Tab && !back && g->Col() > S::MarketValue)) {
      if (g->Col() == S::Cash) g->SelectCell(S::MarketValue, g->Row() >= last ? 1 : g->Row() + 1);
      key = 0;
    } else if (back) {
      if (g->Col() == S::MarketValue) g->SelectCell(S::Cash, g->Row() <= 1 ? last : g->Row() - 1);
      if (g->Col() == S::Cash) g->SelectCell(S::MarketValue, g->Row());
      key = 0;
    }
  }

  bool FLoaded = false;
  int FCount = 0;
};

QIVO_REGISTER_KIT_SCREEN(
    TQCGT_66, TKitKind::Table,
    {
        .caption = ItemScreenCaption("18"),
        .help = 35,
        .texts = {"<T1>Scrip for scrip rollover<.>",
                  "For each interest you exchanged under a scrip for scrip rollover, enter the market value of the "
                  "replacement interests you received and the amount of any cash and other consideration."},
        .table =
            TKitTable{.field = 0,
                      .columns = {"Description\r(Not sent to the ZRV)|2|0|40|0|T|F|-1|||||-1|0|F|F|",
                                  "Cost base\rof interest\rexchanged|2|1|10|0|T|F||F||||-1|0|F|F|",
                                  "Market\rvalue of\rreplacement\rinterests|2|1|10|0|F|F||F||||-1|0|F|F|",
                                  "Amount of cash\rand other\rconsideration\rreceived|2|1|10|0|F|F||F||||-1|0|F|F|",
                                  "Total\rcapital\rproceeds|2|1|10|0|T|F||F||||-1|0|F|F|",
                                  "Wsheet |2|0|30|0|T|F|0|||||-1|0|F|F|", "Number|2|0|30|0|T|F|0|||||-1|0|"},
                      .widths = {170, 90, 90, 110, 90, 0, 0},
                      .rows = 8,
                      .titleLines = 4,
                      .enterColumn = S::MarketValue},
        .notes = {"<s1>The name of the entity previously entered is displayed.\n"
                  "<s2>The cost base of the interests you exchanged, as previously entered, is displayed.\n"
                  "<s3>Enter the market value of the replacement interests acquired. Market value plus other "
                  "consideration must equal total capital proceeds.\n"
                  "<s4>Enter the amount of cash and any other consideration you received for the interests "
                  "exchanged.\n"
                  "<s5>The amount of capital proceeds previously entered is displayed."},
    });

}  // namespace
