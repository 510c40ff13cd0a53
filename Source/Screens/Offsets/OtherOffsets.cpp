// Item T14, other tax offsets (page 66): the offset for interest from the land transport
// facilities scheme or infrastructure borrowings, 30% of the interest, and the offset for work in
// the Joint Petroleum Development Area.

#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "OffsetScreens.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <QEvent>
#include <cmath>

using namespace Offsets;

namespace {
enum : int { kInterest = 505, kInterestOffset = 506, kJPDAOffset = 1701 };
// Handed to DeleteItemData when the user answers No on TQT11_01. 501 and 502 have no control on
// the screens below but go with the item.
const std::vector<int> kItemFields{501, 502, 505, 506, 1701};

// The offset in field 506 is derived, never typed: Update stores it again when the screen is
// shown, after each key released in the interest edit, and when the screen is checked.
class TQ42_09 : public TKitScreen {
 public:
  TQ42_09(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // Six characters still admit amounts above 333,330, so CheckValid has to test the limit
    // itself.
    EditFor(kInterest)->setMaxLength(6);
    EditFor(kInterest)->installEventFilter(this);
    // The tag number is ignored, so every value tag on this screen shows the offset. It is read
    // from the field store and not from the edit, so the field must be stored before the texts are
    // refreshed.
    ShowInTags(*this, [](int) { return WholeMoney(GetFieldVal(kInterestOffset, true)); });
  }

  // 30% of the interest, to the nearest dollar (halves to even).
  static double Offset(double interest) { return std::nearbyint(interest * 0.3); }

 protected:
  void Shown() override { Update(); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Key release comes after the edit has taken the key, so Update reads the new text. The event
    // is still passed on to the base class.
    if (watched == EditFor(kInterest) && event->type() == QEvent::KeyRelease) Update();
    return TKitScreen::eventFilter(watched, event);
  }
  bool CheckValid() override {
    // At the limit the offset is 99,999 (333,330 * 0.3). Moving back skips the test, so an amount
    // above the limit does not hold the user here.
    if (!Frame().MovingBack() && EditFor(kInterest)->NumValue() > 333330)
      return Refuse(QStringLiteral("The interest cannot be more than $333,330."), EditFor(kInterest));
    Update();  // stored however the screen is left
    return TKitScreen::CheckValid();
  }

 private:
  void Update() {
    // A blank edit and a value not above ENTERED_ZERO both count as no interest and store an
    // offset of 0.
    const double interest = EditFor(kInterest)->text().trimmed().isEmpty() ? 0 : EditFor(kInterest)->NumValue();
    SetFieldVal(kInterestOffset, Offset(interest > ENTERED_ZERO ? interest : 0));
    RefreshTexts(*this);
  }
};

class TQT11_04 : public TKitScreen {
 public:
  TQT11_04(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    EditFor(kJPDAOffset)->setMaxLength(5);
  }
};
}  // namespace

QIVO_KIT_SCREEN(
    TYesNoScreen, TQT11_01,
    {.caption = ItemScreenCaption("T14"),
     .help = 537,
     .texts = {"<T1>Are you entitled to a tax offset for:",
               "<*>interest from the land transport facilities tax offset scheme or infrastructure borrowings, or",
               "<*>work in the Joint Petroleum Development Area?<.>"},
     .onYes = GoToScreen(6604),
     .onNo = [](TKitScreen&) {
       // The result is not consulted: the interview goes on to 6701 whether or not the data was
       // deleted.
       DeleteItemData(kItemFields, true);
       SetPositionToScreen(6701);
     }});
QIVO_REGISTER_KIT_SCREEN(
    TQ42_09, TKitKind::Entry,
    {.caption = ItemScreenCaption("T14"),
     .captionWidth = 360,
     .help = 839,
     .controls = {Amount(kInterest,
                         "Eligible rebatable interest from the land transport facilities scheme and "
                         "infrastructure borrowings")
                      .Named("TaxEdit1")},
     .notes = {"<AL><@QivoCapitalized> has worked out your tax offset to be: <T1;V123>"},
     .onNext = GoToScreen(6605)});
QIVO_REGISTER_KIT_SCREEN(TQT11_04, TKitKind::Entry,
                         {.caption = ItemScreenCaption("T14"),
                          .captionWidth = 360,
                          .help = 91,
                          .controls = {Amount(kJPDAOffset,
                                              "Enter the Joint Petroleum Development Area tax offset you worked out")
                                           .Named("TaxEdit1")},
                          .onNext = GoToScreen(6701)});
