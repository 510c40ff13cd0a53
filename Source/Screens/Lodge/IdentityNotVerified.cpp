// Screens 8225 and 330: the identity could not be verified online. The message follows the kind of
// lodger (field 2663) and the first outcome flag that is set (2664, 2665, 2667, 2666); the flags
// are cleared when the screen goes.

#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"
#include "WordRoom.h"

#include <QPushButton>

namespace {

// Turns the outcome fields of a failed verification into a message and a choice of ways on. Each
// time the screen is shown, the fields select sections of the texts and decide which labels and
// button are visible. The user then leaves by Next or by the notice button, and destroying the
// screen clears the outcome flags. One class serves both declarations, so the handlers compare
// CurrentPage with kPrefillPage to choose their target.
constexpr int kFirstTimeLodger = 2663;
// The order is both the priority and an index: Shown() computes text sections from the position
// here, so reordering the fields means reordering kAttention and the sections too.
constexpr int kFlags[] = {2664, 2665, 2667, 2666};

class TLodgeOptions : public TKitScreen {
 public:
  TLodgeOptions(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowPrevButton = false;
    // The screen is the button's Qt parent and deletes it, so the destructor leaves it alone.
    NoaButton = new QPushButton(QStringLiteral("Notice of assessment"), this);
    NoaButton->setObjectName(QStringLiteral("NOABtn"));
    // The button hangs 8 pixels below the last text, whichever that is; 300 is the fallback when
    // that label does not exist.
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    NoaButton->setGeometry(8, last ? last->geometry().bottom() + 8 : 300, 170, 28);
    GrowToWords(NoaButton);
    // The verification with a notice of assessment: 8208, or 314 on the pre-fill page.
    connect(NoaButton, &QPushButton::clicked, this, [] {
      RestoreVerificationDetails();
      InterviewFrame()->SkipValidationOnce();
      SetSubScreen(CurrentPage == kPrefillPage ? 14 : 8);
      PostShowCurrentScreen();
    });
  }
  ~TLodgeOptions() override {
    // Field 2663 is not among these, so the kind of lodger outlives the screen. Clearing here
    // rather than on hiding lets Shown() find the same flags if it runs again.
    for (int f : kFlags) SetFieldUnchecked(f);
  }

 protected:
  void Shown() override {
    const bool firstTime = FieldChecked(kFirstTimeLodger);
    // No flag at all therefore gives the same message as 2666.
    int flag = 3;  // 2666 when none of the others is set
    for (int i = 0; i < 4; ++i)
      if (FieldChecked(kFlags[i])) {
        // The first match wins: with 2664 and 2666 both set, flag is 0.
        flag = i;
        break;
      }
    // Sections by flag (2664, 2665, 2667, 2666): first-time lodgers 1, 3, 5, 7; others 2, 4, 6, 8.
    const int section = 2 * flag + (firstTime ? 1 : 2);
    // First-time section of the second text for each flag; other lodgers take the one after it.
    // Flag 3 gives 5 or 6. The 0 for flag 2 is a placeholder that is not read, because the label
    // is hidden then.
    static constexpr int kAttention[] = {1, 3, 0, 5};
    // For example, 2665 (flag 1) for someone who has lodged before gives 2 * 1 + 2 = section 4.
    if (TTextLbl* message = TextLabel(0)) message->SetCurrentSection(section);
    // Index 2 is field 2667, whose messages, sections 5 and 6, already say what to do next.
    const bool noAttention = flag == 2;
    if (TTextLbl* attention = TextLabel(1)) {
      attention->setVisible(!noAttention);
      if (!noAttention) attention->SetCurrentSection(kAttention[flag] + (firstTime ? 0 : 1));
    }
    // Only a first-time lodger who cannot verify online at all has no manual entry to go to.
    if (TTextLbl* nextLine = TextLabel(2)) nextLine->setVisible(!(noAttention && firstTime));
    // The button and the line pointing to it are hidden together, as a first-time lodger has no
    // notice of assessment to use.
    const bool noaHidden = firstTime;
    if (TTextLbl* direction = TextLabel(3)) direction->setVisible(!noaHidden);
    NoaButton->setVisible(!noaHidden);
  }
  // On the pre-fill page the move is unconditional; elsewhere it happens only if
  // NextButtonPressed() returns true.
  void NextClicked() override {
    if (CurrentPage == kPrefillPage) {
      // Screen 330: on to the return, or to the summary of the pre-filling the user wanted.
      if (FieldChecked(2349)) {
        SetSubScreen(50);
      } else {
        SetPositionToScreen(11);
      }
    } else if (NextButtonPressed()) {
      SetSubScreen(5);
    }
  }

 private:
  QPushButton* NoaButton = nullptr;
};

// Shown() addresses these texts by position, 0 to 3, and their sections by number, so both must
// keep their order. The two declarations differ only in recordHistory.
TScreenSpec NotMatchedSpec(bool recordHistory) {
  return TScreenSpec{
      .caption = "Verification – Identity not matched",
      .help = 158,
      .texts = {"<s1>The proof-of-identity details you provided did not match our records. Your access to verify "
                "online has been temporarily locked."
                "<s2>The proof-of-identity details you provided did not match our records. Your access to verify "
                "without a notice of assessment has been temporarily locked."
                "<s3>The 'shared secret' details you provided did not match our records, and your access has been "
                "temporarily locked. Matching information becomes available progressively through the year."
                "<s4>The 'shared secret' details you provided did not match our records, and your access to verify "
                "without a notice of assessment has been temporarily locked. Matching information becomes "
                "available progressively through the year."
                "<s5>The ZRV cannot verify your identity online, so you cannot pre-fill or lodge your return "
                "with <@qivo> this year. Use one of the other ways to lodge. Click <T1>Next<T0> to print your "
                "return."
                "<s6>The ZRV cannot verify your identity with 'shared secret' information. If you cannot find "
                "your notice of assessment, use one of the other ways to lodge. Click <T1>Next<T0> to print your "
                "return."
                "<s7>The ZRV does not hold enough 'shared secret' information about you at this time. You may "
                "use one of the other ways to lodge."
                "<s8>The ZRV does not hold enough 'shared secret' information about you at this time.",
                "<s1>Save and close your file. You can restart verification later from the Lodgment menu or the "
                "navigator, or print your return, and lodge it by the due date."
                "<s2>If you cannot locate your notice of assessment, save and close your file and restart "
                "verification later, or print your return and lodge it by the due date."
                "<s3>Save and close your file and restart verification later, or print your return, and lodge it "
                "by the due date."
                "<s4>If you cannot locate your notice of assessment, save and close your file and restart "
                "verification later, or print your return and lodge it by the due date."
                "<s5>Save and close your file and try again later in the year, or print your return, and lodge it "
                "by the due date."
                "<s6>If you cannot locate your notice of assessment, try again later in the year, or print your "
                "return and lodge it by the due date.",
                "Click <T1>Next<T0> to manually enter your information.",
                "If you find your notice of assessment, click the button below."},
      .recordHistory = recordHistory,
  };
}

}  // namespace

// 8225 stays out of the history of visited screens; 330 enters it.
QIVO_REGISTER_KIT_SCREEN(TLodgeOptions, TKitKind::Information, (NotMatchedSpec(false)));
// The same screen on the pre-fill page.
static const TKitDeclaration* const qivoKitScreen_TAlternateLodgeOptions = DeclareKitScreen(
    "TAlternateLodgeOptions", TKitKind::Information, NotMatchedSpec(true),
    [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TLodgeOptions(d, owner); });
