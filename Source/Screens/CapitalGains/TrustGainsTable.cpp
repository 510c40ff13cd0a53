// Screen 2019: the capital gains included in trust distributions, one row a trust: the indexed,
// discounted and other gains, each also from collectables and from active assets, and the net
// capital gain of the row. The choice table reads the rows and fills their thirty hidden columns.

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Money.h"
#include "ReturnItems.h"
#include "ScreenTable.h"
#include "TableLayouts.h"
#include "XGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <algorithm>

namespace {
using TT = TCGTTrustGainsTable;

// The net gain column is derived: UpdateNetGains rewrites it when a cell is entered, when a gain
// is edited and once more before the fields are saved. CheckValid refuses a row that holds data
// but no trust name. LayoutControls sizes the visible columns from their headings and the
// viewport, so for them the fixed widths of the declaration below are replaced.
class TQCGT02_04 : public TKitScreen {
 public:
  TQCGT02_04(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    Table()->SetRowsFitText(true);  // a long description wraps onto lines of its own
    // Both scroll bars always show; the table makes room for its rows above the one below.
    Table()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }

 protected:
  void Shown() override {
    Frame().SetNavigatorVisible(true);
    MarkCGTEventEntered(CGTEventName(ceTrustDistOrManagedFundss));
  }
  void NextClicked() override { GoToNextSelectedCGTEvent(ceTrustDistOrManagedFundss); }

  // Each gain column is as wide as its heading needs; the trust's name takes the rest.
  void LayoutControls() override {
    // The base class lays out its controls first, so that the viewport width read at the end
    // belongs to the table as placed.
    TKitScreen::LayoutControls();
    TXGrid* g = Table();
    const QFontMetrics fm(g->horizontalHeader()->font());
    // Row 0 of the grid holds the headings. A heading is split at its line breaks and the widest
    // line counts, plus 12 pixels of room, so a heading such as Discounted / gain from /
    // collectable needs the width of one line and not of the whole text.
    const auto needed = [&](int c) {
      int width = 0;
      for (const QString& line : g->Cells(c, 0).split(QRegularExpression(QStringLiteral("[\\r\\n]"))))
        width = std::max(width, fm.horizontalAdvance(line) + 12);
      return width;
    };
    int used = 0;
    for (int c = TT::FirstGain; c <= TT::NetCapitalGain; ++c) {
      g->setColumnWidth(c, needed(c));
      used += needed(c);
    }
    // The name column is not squeezed below its own heading. With a viewport of 1000 and gain
    // columns of 800 together it gets 200; with a viewport of 780 the rest would be -20, so the
    // heading's width is used and the table becomes wider than its viewport.
    g->setColumnWidth(TT::TrustName, std::max(needed(TT::TrustName), g->viewport()->width() - used));
  }

  // The net capital gain of each row follows its gains.
  void TableCellEntered(int col, int row) override {
    // The position does not matter, as UpdateNetGains goes over all the rows.
    Q_UNUSED(col)
    Q_UNUSED(row)
    UpdateNetGains();
  }
  // A change of the trust's name does not recompute here, although the name decides whether a zero
  // is shown; the next cell entered or the saving of the screen brings that row up to date.
  void TableEdited(int col, int row) override {
    Q_UNUSED(row)
    if (col >= TT::FirstGain && col <= TT::LastGain) UpdateNetGains();
  }
  // Whatever route leaves the screen, the net gains are stored as shown.
  void StoreDerivedFields() override {
    // The order matters: the cells are recomputed first and then saved. The other way round, the
    // fields would keep the net gains from before the last recalculation.
    UpdateNetGains();
    Frame().SaveScreenFields();
    TKitScreen::StoreDerivedFields();
  }

  bool CheckValid() override {
    TXGrid* g = Table();
    for (const TTableRow& row : g->View()) {
      // A row with a name passes whatever its gains, and a row with nothing in it passes too. What
      // is refused is an unnamed row with something in a later column, and the first such row ends
      // the check.
      if (row.Filled(TT::TrustName)) continue;
      for (int c = 1; c < TT::ColumnCount; ++c)
        if (row.Filled(c)) {
          return Refuse(QStringLiteral("Each row of data must have an asset description present."), g, TT::TrustName,
                        row.Number());
        }
    }
    return TKitScreen::CheckValid();
  }

 private:
  // Adds up the gain columns of each row and writes the result to the net column. The work is done
  // from the cells and not from the stored fields, so the figure follows what is on the screen
  // even before anything is saved.
  void UpdateNetGains() {
    TXGrid* g = Table();
    // Data rows start at 1, below the headings in row 0.
    for (int r = 1; r < g->RowCount(); ++r) {
      TMoneyUnits sum;
      for (int c = TT::FirstGain; c <= TT::LastGain; ++c) sum += ToUnits(SafeStrToFloat(g->Cells(c, r).trimmed(), 0));
      // Blank for a row without a trust whose gains come to nothing.
      const bool named = !g->Cells(TT::TrustName, r).trimmed().isEmpty();
      // The text stays empty unless a condition below fills it: gains of 1200 and 300.5 give
      // 1500.5, a named row without gains gives 0, and an unnamed row with a sum of zero or less
      // stays blank.
      QString text;
      if (named || sum > 0) text = QString::number(FromUnits(sum), 'g', 15);
      // Unchanged cells are left alone, so a pass over rows that are already right writes nothing
      // to the grid.
      if (g->Cells(TT::NetCapitalGain, r) != text) g->SetCells(TT::NetCapitalGain, r, text);
    }
  }
};

}  // namespace

// The columns and the widths are parallel lists of 41 entries: 11 visible columns, then 30 hidden
// ones of width 0. A column added to one list needs its place in the other, and in the TT
// constants by which the class addresses the cells. The return characters in the headings are the
// line breaks that LayoutControls splits at; the longest headings have four lines, which
// titleLines matches.
QIVO_REGISTER_KIT_SCREEN(
    TQCGT02_04, TKitKind::Table,
    {
        .caption = ItemScreenCaption("18"),
        .help = 349,
        .texts = {"Complete the table below if the trust(s) made a capital gain and included some or all of that "
                  "gain in a distribution to which you were entitled.",
                  "Use the method the trustee used to work out each gain, and take the amounts from the "
                  "distribution statements the trusts gave you.",
                  "Unless the trust advises that your gain is in respect of a collectable or an active asset, only "
                  "the first four columns will apply."},
        .table = TKitTable{.field = 1215,
                           .columns = {"Name of\rtrust|2|0|50|0|F|F|-1|||||-1|0|F|F|",
                                       "Indexed\rgain|2|1|8|0|F|F||F||||-1|0|F|F|",
                                       "Discounted\rgain|2|1|8|0|F|F||F||||-1|0|F|F|",
                                       "Other\rgain|2|1|8|0|F|F||F||||-1|0|F|F|",
                                       "Indexed\rgain from\rcollectable|2|1|8|0|F|F||F||||-1|0|F|F|",
                                       "Discounted\rgain from\rcollectable|2|1|8|0|F|F||F||||-1|0|F|F|",
                                       "Other gain\rfrom\rcollectable|2|1|8|0|F|F||F||||-1|0|F|F|",
                                       "Indexed\rgain from\ractive\rasset|2|1|8|0|F|F||F||||-1|0|F|F|",
                                       "Discounted\rgain from\ractive\rasset|2|1|8|0|F|F||F||||-1|0|F|F|",
                                       "Other gain\rfrom\ractive\rasset|2|1|8|0|F|F||F||||-1|0|F|F|",
                                       "Net capital\rgain from\rthe trust|2|1|8|0|F|F||F||||-1|0|F|T|",
                                       "Title12|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title13|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title14|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title15|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title16|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title17|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title18|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title19|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title20|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title21|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title22|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title23|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title24|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title25|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title26|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title27|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title28|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title29|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title30|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title31|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title32|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title33|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title34|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title35|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title36|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title37|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title38|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title39|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title40|0|0|30|0|T|F|0|||||-1|0|F|F|",
                                       "Title41|0|0|30|0|T|F|0|||||-1|0|F|F|"},
                           .widths = {150, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0,   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0},
                           .rows = 7,
                           .titleLines = 4},
    });
