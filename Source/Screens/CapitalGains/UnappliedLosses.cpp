// Net capital losses of earlier years: screen 2005 (the event "Unapplied losses from earlier
// years" of the calculated method), and, when no CGT event happened, the question 2121 and the
// losses carried forward to later years, 2124.

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ReturnItems.h"
#include "ScreenTable.h"

namespace {

// A whole-dollar amount of at most 8 digits.
TKitControl WholeDollars(int field, const char* label) {
  TKitControl c = Amount(field, label);
  c.maxLength = 8;
  return c;
}

// 2005: zeros are not stored; Next goes to the next ticked event.
class TQCGT_56 : public TKitScreen {
 public:
  TQCGT_56(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    for (const char* name : {"ProceedsEdit", "CostsEdit"}) {
      TTaxEdit* edit = Named<TTaxEdit>(name);
      connect(edit, &TTaxEdit::exited, this, [edit] { BlankAZero(edit); });
    }
  }

 protected:
  void Shown() override {
    MarkCGTEventEntered(QStringLiteral("ceUnappliedLosses"));
    Frame().SetNavigatorVisible(true);
  }
  void NextClicked() override { GoToNextSelectedCGTEvent(ceUnappliedLosses); }
  // Whatever route leaves the screen, a zero is not kept.
  void StoreDerivedFields() override {
    for (int field : {920, 921})
      if (TTaxEdit* edit = EditFor(field); BlankAZero(edit)) ClearField(field);
  }

 private:
  static bool BlankAZero(TTaxEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty() || TextUnits(QString(text).remove(QLatin1Char(','))) != 0) return false;
    edit->clear();
    return true;
  }
};

// 2121: Yes goes to the losses carried forward; No clears them and leaves the item.
class TQCGT_UnappliedNCLs : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    if (Frame().MovingBack()) return;
    SetPositionToScreen(2124);
  }
  void NoClicked() override {
    if (Frame().MovingBack()) return;
    if (FieldNotEmpty(175)) DataModified = true;
    ClearField(175);
    SetScreen2201();
  }
};

// 2124: the net capital losses carried forward; Next leaves the item.
class TQCGT_72 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void NextClicked() override { SetScreen2201(); }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQCGT_56, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("18"),
        .help = 32,
        .texts = {"<AL><T1>Collection of unapplied net capital losses data<.>",
                  "<Y25>Enter all unapplied net capital losses from earlier income years. ",
                  "If you do not have any losses to apply, leave this section blank. Do not "
                  "enter zeros."},
        .controls = {WholeDollars(920, "Unapplied net capital losses from collectables").Named("ProceedsEdit"),
                     WholeDollars(921, "Other unapplied net capital losses").Named("CostsEdit")},
    });

QIVO_REGISTER_KIT_SCREEN(TQCGT_UnappliedNCLs, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("18"),
                             .help = 143,
                             .texts = {"<T1>Do you have any unapplied net capital losses from earlier years?<.>"},
                         });

QIVO_REGISTER_KIT_SCREEN(TQCGT_72, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("18"),
                             .help = 143,
                             .texts = {"Enter the net capital losses that are available to be carried forward to "
                                       "future years. Leave this blank if you have no net capital losses to carry "
                                       "forward."},
                             .controls = {WholeDollars(175,
                                                       "Net capital losses carried forward to later income "
                                                       "years")
                                              .Named("edtCGT3")},
                         });
