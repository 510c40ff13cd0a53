// Screen 102: the changes of this income year. "Extra Information" leads to the welcome tour
// (screen 5); Next to the personal details.

#include "WelcomeScreens.h"
#include "WordRoom.h"

#include <QPushButton>

namespace {
// An information screen that takes its texts from the declaration and adds one button in its
// constructor, placed by the base's last text label.
class TWhatIsNew : public TWelcomeScreen {
 public:
  TWhatIsNew(const TKitDeclaration& declaration, QWidget* owner) : TWelcomeScreen(declaration, owner) {
    auto* extra = new QPushButton(QStringLiteral("Extra Information"), this);
    extra->setObjectName(QStringLiteral("ExtraInformationBtn"));
    // The index follows the declaration's list, so a text added there moves the button down too. A
    // label whose bottom is at 150 puts the button at 166; with no label it stands at 200.
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    extra->setGeometry(8, last ? last->geometry().bottom() + 16 : 200, 140, 28);
    GrowToWords(extra);
    // Passing this as the context ends the connection with the screen, so the lambda never runs on
    // a destroyed one.
    connect(extra, &QPushButton::clicked, this, [this] { Frame().GoToScreen(0, 5); });
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWhatIsNew, TKitKind::Information,
                         {
                             .caption = "What's new this year?",
                             .help = 578,
                             .texts = {"<T1>What's new this year?<T0>",
                                       "The tax rates and thresholds have changed for this income year, and some "
                                       "offsets and income tests work differently. The screens that are affected "
                                       "tell you about the changes as you reach them.",
                                       "For a short tour of the program, click <T1>Extra Information<T0>."},
                             .onNext = NextPage(),
                         });
