// Screen 2105: the summary of the gains that are deferred or exempt: the manual rows the user
// defers and the assets whose gain is deferred, rolled over or exempt under the small business
// 15-year exemption. It writes the exempt total and the exemption code into the CGT schedule (part
// J) and goes on to the small business concessions; with nothing to show it skips itself.

#include "CGTConcessions.h"
#include "CGTScreens.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "XGrid.h"

namespace {

class TQCGT_65 : public TKitScreen {
 public:
  TQCGT_65(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    Table()->SetRowsFitText(true);  // a long asset description wraps onto lines of its own
  }

 protected:
  void Shown() override {
    Frame().SetNavigatorVisible(true);
    FGains = CollectDeferredGains();
    TXGrid* grid = Table();
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetColumnReadOnly(c);
    grid->ClearRows();
    if (FGains.rows.empty()) {
      // Nothing deferred: the schedule's part J is emptied and the screen passes on.
      Frame().SetRecordHistory(false);
      SetPositionToScreen(2104);
      PostShowCurrentScreen();
      return;
    }
    grid->SetRowCount(static_cast<int>(FGains.rows.size()) + 1);
    int row = 1;
    for (const TDeferredGainRow& r : FGains.rows) {
      const QString cells[] = {r.description, r.assetType, r.indexed, r.discount, r.other, r.deferred, r.reason};
      for (int c = 0; c < 7; ++c) grid->SetCells(c, row, cells[c]);
      ++row;
    }
  }
  void NextClicked() override {
    ScreenHistory.append(2105);
    SetPositionToScreen(2104);
  }
  // However the screen is left, part J follows the gains shown.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    StoreDeferredGains(FGains);
  }

 private:
  TDeferredGains FGains;
};

QIVO_REGISTER_KIT_SCREEN(TQCGT_65, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("18"),
                             .help = 1215,
                             .texts = {"<T1>Summary of deferred capital gains or exempt capital gains<.>",
                                       "The table below lists the capital gains you have deferred to a later year "
                                       "or that are exempt. They are not included in your net capital gain."},
                             .table = TKitTable{.field = 802,
                                                .columns = {"Asset description|2|0|40|0|F|F|-1|||||-1|0|F|T|F|",
                                                            "Asset\rtype|2|0|10|0|F|F|-1|||||-1|0|F|T|F|",
                                                            "Indexed\rgain|2|1|10|0|F|F||F||||-1|0|F|T|F|",
                                                            "Discount\rgain|2|1|30|0|F|F||F||||-1|0|F|T|F|",
                                                            "Other\rgain|2|1|30|0|F|F||F||||-1|0|F|T|F|",
                                                            "Amount\rdeferred|2|1|30|0|F|F||F||||-1|0|F|T|F|",
                                                            "Reason for deferral|2|0|30|0|F|F|0|||||-1|0|F|T|F|"},
                                                .widths = {150, 45, 70, 70, 70, 75, 190},
                                                .rows = 7,
                                                .titleLines = 2},
                         });

}  // namespace
