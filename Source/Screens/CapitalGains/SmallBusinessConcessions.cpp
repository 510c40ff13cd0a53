// Screen 2104: the small business concessions the user elects for each active asset of the choice
// table (list 801): the 50% active asset reduction (SBAAR), the retirement exemption (SBRE) and the
// rollover (SBRO). Each row keeps its own concessions (CGTConcessions.h); the totals by method go
// into the CGT schedule (parts G and H) and set the net capital gain. With no eligible asset the
// screen skips itself.

#include "CGTConcessions.h"
#include "CGTScreens.h"
#include "CGTTableFocus.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "XGrid.h"

#include <QKeyEvent>

namespace {

using G = TConcessionGrid;

class TQCGT_64 : public TKitScreen {
 public:
  TQCGT_64(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    Table()->SetRowsFitText(true);  // a long description wraps onto lines of its own
    Table()->OnKeyDown = [this](TXGrid* g, int& key, Qt::KeyboardModifiers shift) { XGrid1KeyDown(g, key, shift); };
  }

 protected:
  void Shown() override {
    Frame().SetNavigatorVisible(true);
    TXGrid* grid = Table();
    std::vector<TConcessionRow> rows = Rows();
    if (rows.empty() || !rows.front().HasDescription()) {
      // No eligible asset: the totals are stored without concessions and the screen passes on.
      Frame().SetRecordHistory(false);
      SetPositionToScreen(2106);
      PostShowCurrentScreen();
      return;
    }
    for (int c = G::Description; c <= G::OtherGain; ++c) grid->SetColumnReadOnly(c);
    LoadConcessions(rows);
    for (size_t i = 0; i < rows.size(); ++i)
      for (int c = G::SBAAR; c <= G::SBRO; ++c) grid->SetCells(c, static_cast<int>(i) + 1, rows[i][c]);
  }

  bool CheckValid() override {
    const TConcessionFault fault = CheckConcessions(Rows());
    if (fault.row < 0) return TKitScreen::CheckValid();
    ShowInformation(fault.message);
    FocusCGTTableCell(Table(), fault.column, fault.row + 1);
    return false;
  }

  void NextClicked() override {
    ScreenHistory.append(2104);
    SetPositionToScreen(2106);
  }

  // However the screen is left, each row's concessions go into its store and the totals into the
  // schedule.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    const std::vector<TConcessionRow> rows = Rows();
    StoreConcessions(rows);
    StoreConcessionTotals(rows);
  }

 private:
  // The data rows of the table, as the list holds them.
  std::vector<TConcessionRow> Rows() const {
    std::vector<TConcessionRow> rows;
    for (const TTableRow& shown : Table()->View()) {
      TConcessionRow row;
      bool blank = true;
      for (int c = 0; c < G::Count; ++c) {
        row[c] = shown.Text(c);
        if (!row[c].trimmed().isEmpty()) blank = false;
      }
      if (!blank) rows.push_back(row);
    }
    return rows;
  }
  int LastRow() const { return std::max(1, static_cast<int>(Rows().size())); }

  // Enter, and Tab from the SBRO column, go on to the SBAAR column of the next row (from the last
  // row to the first); Shift+Tab from the SBAAR column to the SBRO column of the row before (from the
  // first to the last); Enter elsewhere and Ctrl+Delete do nothing.
  void XGrid1KeyDown(TXGrid* g, int& key, Qt::KeyboardModifiers shift) {
    const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier));
    const int last = LastRow();
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
      key = 0;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Tab && !back && g->Col() > G::SBRE)) {
      if (g->Col() == G::SBRO) g->SelectCell(G::SBAAR, g->Row() >= last ? 1 : g->Row() + 1);
      key = 0;
    } else if (back && g->Col() < G::SBRE) {
      if (g->Col() == G::SBAAR) g->SelectCell(G::SBRO, g->Row() <= 1 ? last : g->Row() - 1);
      key = 0;
    }
  }
};

QIVO_REGISTER_KIT_SCREEN(
    TQCGT_64, TKitKind::Table,
    {
        .caption = ItemScreenCaption("18"),
        .help = 34,
        .texts = {"<bold>Small business concession elections</bold>",
                  "If you are eligible, you can reduce the capital gain on an active asset by the small business "
                  "50% active asset reduction (SBAAR), the small business retirement exemption (SBRE) and the small "
                  "business rollover exemption (SBRO). For each active asset below, enter the amount of each "
                  "concession you choose to apply.",
                  "Read about <C12;J34>completing this table and how qivo applies the small business "
                  "concessions<.>.",
                  "Enter the details of concessions you wish to elect to use. "},
        .table = TKitTable{.field = 801,
                           .columns = {"Description|2|0|40|0|T|F|-1|||||-1|0|F|F|",
                                       "Indexed\rgain|2|1|10|0|F|F|2|F||||-1|0|T|F|",
                                       "Discount\rgain|2|1|10|0|F|F|2|F||||-1|0|T|F|",
                                       "Other\rgain|2|1|10|0|F|F|2|F||||-1|0|T|F|", "SBAAR|2|1|10|0|F|F|2|F||||-1|0|F|",
                                       "SBRE|2|1|10|0|F|F|2|F||||-1|0|F|", "SBRO|2|1|10|0|F|F|2|F||||-1|0|F|",
                                       "Wsheet|0|0|30|0|T|F|0|||||-1|0|", "Number|0|0|30|0|T|F|0|||||-1|0|"},
                           .widths = {180, 75, 75, 75, 70, 70, 70, 0, 0},
                           .rows = 8,
                           .titleLines = 2,
                           .enterColumn = G::SBAAR},
    });

}  // namespace
