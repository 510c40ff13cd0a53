// Screen 14: the roll-over succeeded. The return records that it holds rolled-over data; Next
// goes on to the personal details, where the review of the rolled-over items begins.

#include "JumpSetters.h"
#include "PrefillConfiguration.h"
#include "RolloverScreens.h"
#include "uQivoXMLResource.h"

#include <QDomElement>

namespace {
class TRollover05 : public TRolloverScreen {
 public:
  using TRolloverScreen::TRolloverScreen;

 protected:
  void Shown() override {
    TRolloverScreen::Shown();
    const auto config = GetPrefillConfig();
    config->FindNode(QStringLiteral("Prefill")).setAttribute(QStringLiteral("hasRolloverData"), QStringLiteral("true"));
    SavePrefillConfig(*config);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TRollover05, TKitKind::Information,
    {
        .caption = "Data rollover",
        .help = 104,
        .texts = {"<T1>Your <V99998> data has been successfully rolled over.<T0>",
                  "You must review all the rolled-over data. The items you have not visited yet are highlighted on "
                  "the summary screens.",
                  "You can lodge online only after you have reviewed every rolled-over item."},
        .onNext = [](TKitScreen&) { SetScreen203(); },
        .showBack = false,
    });
