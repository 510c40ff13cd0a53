// Screen 8: answers to the questions users ask most. In the mode for vision-impaired users
// the questions are shown as a plain list of links (section 3 of the text).

#include "ProgramIdentity.h"
#include "WelcomeScreens.h"

namespace {
class TWelcome03a : public TWelcomeScreen {
 public:
  TWelcome03a(const TKitDeclaration& declaration, QWidget* owner) : TWelcomeScreen(declaration, owner) {
    if (TTextLbl* questions = TextLabel(1)) questions->SetCurrentSection(VisionImpairedMode ? 3 : 1);
  }
};
}  // namespace

// The questions open the help page of this screen, which answers them.
QIVO_REGISTER_KIT_SCREEN(TWelcome03a, TKitKind::Information,
                         {
                             .caption = "Frequently asked questions",
                             .help = 999,
                             .texts = {"<T1>Frequently asked questions<T0>",
                                       "<s1>Click a question to read its answer.\n"
                                       "<*><J999>Do I need to lodge a return?<.>\n"
                                       "<*><J999>How do I save my return and come back to it later?<.>\n"
                                       "<*><J999>What if I have forgotten my tax file number?<.>\n"
                                       "<*><J999>How do I lodge my return?<.>\n"
                                       "<s3>Questions with answers in help:\n"
                                       "<J999>Do I need to lodge a return?<.>\n"
                                       "<J999>How do I save my return and come back to it later?<.>\n"
                                       "<J999>What if I have forgotten my tax file number?<.>\n"
                                       "<J999>How do I lodge my return?<.>"},
                             .onNext = GoToScreen(201),
                         });
