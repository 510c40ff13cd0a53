// Screen 11: the offer to roll over last year's return. Yes searches the folders of last
// year's program for its files and lists them (screen 13), or asks for the file (screen 12)
// when there is none; No goes on to the personal details.

#include "FieldStore.h"
#include "JumpSetters.h"
#include "PrefillConfiguration.h"
#include "Rollover.h"
#include "RolloverScreens.h"

namespace {
constexpr int kCandidateFiles = 1400;

class TRollover01 : public TRolloverScreen {
 public:
  using TRolloverScreen::TRolloverScreen;

 protected:
  void Shown() override {
    TRolloverScreen::Shown();
    // A stored pre-fill document that cannot be read is left as it is (the user was told when it
    // was found): the question is then simply asked again next time.
    try {
      SetPrefillFlag(QStringLiteral("rolloverPTRKAnswered"), true);
    } catch (const std::exception&) {
    }
    SetFieldLst(kCandidateFiles, QStringList());
  }
};

void SearchThenChoose(TKitScreen&) {
  const QStringList files = SearchLastYearFiles();
  SetFieldLst(kCandidateFiles, files);
  SetPositionToScreen(files.isEmpty() ? 12 : 13);
}
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TRollover01, TKitKind::YesNo,
    {
        .caption = "Rollover introduction",
        .help = 104,
        .texts = {"<T1>Rollover<T0>",
                  "If you used <@qivo> last year, it can start this year's return with details from your "
                  "<V99998> return file. This is called rollover.",
                  "<T1>What is rolled over<T0>: your name and addresses, names and descriptions from the tables "
                  "(such as your payers), rental property details, decline in value worksheets with their closing "
                  "values, and education tax refund student details and excess expenses.",
                  "<T1>What is not rolled over<T0>: amounts (except the closing values for decline in value), "
                  "capital gains, items 3, 4, 24, A1 and A2, and spouse details when you had no spouse on 30 June "
                  "<V99998>.",
                  "<T1>Do you want to use the rollover function?<T0>"},
        .onYes = SearchThenChoose,
        .onNo = [](TKitScreen&) { SetScreen203(); },
        .showBack = false,
    });
