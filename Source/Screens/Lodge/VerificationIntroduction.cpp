// Screen 8205: the introduction to verification. Next asks the verification service about the
// tax file number and leads to the way the taxpayer can verify.

#include "FieldStore.h"
#include "FieldTests.h"
#include "LodgmentPath.h"
#include "ProgramIdentity.h"
#include "QivoVerify.h"
#include "ServerCommunicationCommon.h"

namespace {

// Sends the tax file number to the verification service when Next is pressed, and lets
// RouteVerifyTFN turn the reply into one of several sub-screens. The request runs inside
// RunWithHourglass, and a move made through the navigator skips it.
class TLodgeScrB : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override { HideInterviewHelp(); }

  void NextClicked() override {
    if (!NextButtonPressed()) return;  // a navigator choice sends nothing
    SetFieldStr(2155, QStringLiteral("False"));
    // Read once before the request, so the targets below count from this screen whatever happens
    // to CurrentSubScreen meanwhile.
    const int sub = CurrentSubScreen;
    RunWithHourglass([&] {
      RunVerification(
          QStringLiteral("Connecting to the ZRV"), [](TQivoVerify& v) { v.VerifyTFN(GetTFN()); },
          [&](TQivoVerify& v) {
            // Targets with sub are relative to this screen, the others fixed. From sub-screen 5 a
            // lock-out leads to 6, a prior lodger to 8 and a number not on the database to 9.
            RouteVerifyTFN(v, {.lockout = sub + 1,
                               .proofOfIdentity = 22,
                               .notMatched = 25,
                               .notPriorLodger = sub + 2,
                               .noticeQuestion = 24,
                               .priorLodger = sub + 3,
                               .dropForPrior = false,
                               .notOnDatabase = sub + 4});
          });
      return true;
    });
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TLodgeScrB, TKitKind::Information,
    {
        .caption = "Introduction to verification",
        .help = 616,
        .texts = {"<T1>Before you lodge, the ZRV verifies your identity.<T0>",
                  "You can verify with the details of a notice of assessment issued to you in one of the previous "
                  "five years before <@LatestTFNNotificationDate>, or with your tax file number, name, date of "
                  "birth and 'shared secret' information that the ZRV already holds about you.",
                  "The details you give are used only to verify your identity.",
                  "Click <T1>Next<T0> to connect to the ZRV."},
    });
