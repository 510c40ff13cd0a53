#pragma once
// What the capital-gains screens share: the hand-over of the asset being entered from its entry
// screen to the screens that follow, and the factory through which the interview frame creates
// the screens 2004-2199 (each captioned with item 18).

#include "CGTCommon.h"
#include "ReturnItems.h"
#include "ScreenKit.h"

#include <QString>

// The asset being entered: its worksheet kind (set by the kind's entry screen), the number of its
// worksheet and whether the next asset screen reopens that worksheet (set by the entry screen's
// Next; cleared by every screen that begins or ends an asset). All three start over with every
// return.
extern int CGTWorksheetKind;
extern int CGTWorksheetNumber;
extern bool ReopenCGTWorksheet;

// The screen class of a capital-gains screen number (2004-2098, 2100-2119, 2123, 2125-2199),
// captioned with item 18 (ItemScreenCaption("18")); null for a number without a class. A number whose
// class is not built yet gets a screen that says so and whose Next goes on along the flow.
TChildForm* CreateCGTScreen(int ScreenNumber);
// The class name the factory creates for a number; empty for a number without a class.
QString CGTScreenClassName(int ScreenNumber);

// The end of a worksheet kind: another worksheet of the kind? Yes goes `back` sub-screens back to
// the kind's entry screen, which starts a new worksheet; No goes on to the next ticked event.
class TAnotherWorksheetScreen : public TKitScreen {
 public:
  TAnotherWorksheetScreen(const TKitDeclaration& declaration, QWidget* owner, int back, TCGTEvent event);

 protected:
  void Shown() override;
  void YesClicked() override;
  void NoClicked() override;

 private:
  int FBack;
  TCGTEvent FEvent;
};
