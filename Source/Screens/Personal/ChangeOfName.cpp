// Screen 202, change of name: the family name as shown on the last notice of assessment when it
// has changed or was shown wrongly. Next goes to the pre-filling offer until it was answered,
// else to the roll-over offer until that was answered, else to the postal address.

#include "FieldStore.h"
#include "JumpSetters.h"
#include "PersonalScreens.h"
#include "PrefillConfiguration.h"
#include "ScreenKit.h"

namespace {
constexpr int kPreviousFamilyName = 384, kNameNotChanged = 9, kNameChanged = 10;
// Filled by the pre-filling offer once it was answered.
constexpr int kPrefillOfferAnswered = 2366;
constexpr int kPrefillOfferScreen = 310, kRolloverOfferScreen = 11, kPostalAddressScreen = 203;

void ChangeOfNameNext(TKitScreen& screen) {
  TTaxEdit* edit = screen.EditFor(kPreviousFamilyName);
  const QString name = edit->text().trimmed();
  edit->setText(name);  // the frame stores the edit's text when the screen goes
  SetFieldStr(kPreviousFamilyName, name);
  SetFieldChecked(name.isEmpty() ? kNameNotChanged : kNameChanged);
  if (screen.Frame().MovingBack()) return;  // the same screen is shown again
  // The offer stands in the interview only once its screen exists.
  const bool offerBuilt = Personal::ScreenNumberHasClass(kPrefillOfferScreen);
  const bool offer = FieldEmpty(kPrefillOfferAnswered) && offerBuilt;
  // The pre-filling pages lead on to the roll-over offer themselves; without them, the roll-over
  // offer stands in their place.
  const bool rollover =
      !offerBuilt && !IsRolloverPTRKAnswered() && Personal::ScreenNumberHasClass(kRolloverOfferScreen);
  SetPositionToScreen(offer ? kPrefillOfferScreen : rollover ? kRolloverOfferScreen : kPostalAddressScreen);
}

QIVO_KIT_SCREEN(
    TEntryScreen, TWelcome06c,
    {
        .caption = "Change of name",
        .help = 13,
        .texts = {"<T1>Has your family name changed since your last tax return?<T0>",
                  "If your family name has changed, or was shown incorrectly on your last notice of assessment, "
                  "type your previous family name exactly as it was shown on that notice.",
                  "Otherwise leave this screen blank and click Next."},
        .controls = {TextEntry(kPreviousFamilyName, "Family name", 30)},
        .onNext = ChangeOfNameNext,
        .onShow = [](TKitScreen& s) { s.EditFor(kPreviousFamilyName)->SetZRVDataType(atRestrictedNameText); },
    });
}  // namespace
