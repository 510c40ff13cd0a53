// The spouse details item near the end of the interview (page 77): what the return holds about
// the spouse (7701: names, date of birth, sex, the period with a spouse; 7702: the income amounts
// of the income tests), or a notice when the return has no spouse (7703, also shown for 7701).
// Both summaries lead on to the HELP and SFSS debts (7901).

#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "Offsets/SpouseDetailsFamily.h"
#include "ProgramIdentity.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QCheckBox>
#include <QEvent>

using namespace SpouseFamily;

namespace {
// Shows the recorded spouse details for a last look before the debts screen. The first summary
// leans on TSpouseDetailsScreen: it supplies a profile, picks which of the base checks run and in
// what order, and locks the sex boxes. An event filter answers clicks on those locked boxes. The
// amounts summary overrides just its Next step, and the notice for a return without a spouse is a
// declaration with no class of its own.
const char* const kCaption = "Spouse details – married or de facto";
// Shared by the amounts summary and the no-spouse notice, so changing it moves the exit of both.
constexpr int kHelpAndSfss = 7901;

class TSpouseScr1 : public TSpouseDetailsScreen {
 public:
  TSpouseScr1(const TKitDeclaration& declaration, QWidget* owner) : TSpouseDetailsScreen(declaration, owner) {
    // The filter has to be on the boxes themselves, since a disabled widget discards mouse presses
    // in its own event handling and only a filter sees them before that. Both pointers are used
    // unchecked, so the declaration must keep both boxes.
    for (QCheckBox* b : {Male(), Female()}) b->installEventFilter(this);
  }

 protected:
  // Settings of the profile that are not named here keep their defaults.
  TProfile Profile() const override { return {.wording = TDateWording::Medicare, .emptyDateToOnOrder = true}; }

  void Shown() override {
    // The base runs first so that the locking below has the last word on the state of the boxes.
    TSpouseDetailsScreen::Shown();
    // The sex is answered in the personal details only.
    Male()->setEnabled(false);
    Female()->setEnabled(false);
    // The label is declared only for vision impaired mode, hence the null test. Its text is built
    // here because it depends on which box is ticked when the screen is shown.
    if (auto* l = Named<TTextLbl>("SexTextLbl")) l->SetText(SexText());
  }

  // The check runs on Back too: an incomplete period keeps the user here.
  bool RunChecks() override {
    // Evaluation stops at the first check that fails, so the order decides which problem is met
    // first, and the later checks do not run in that round.
    if (!Passes(TCheck::P) || !FromChecks() || !ToChecks() || !Passes(TCheck::N)) return false;
    // TCheck::B applies only with the full-year box ticked. With the box clear, passing the four
    // checks above is enough.
    return !FullYearBox()->isChecked() || Passes(TCheck::B);
  }

  void ChooseNext() override { SetPositionToScreen(7702); }

  // A click on a locked sex box tells the user where the answer is changed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QCheckBox*>(watched);
    // The cast gives null for anything that is not a check box. Only a press on a disabled box is
    // taken; other events, such as painting, go on to the base class.
    if (box && !box->isEnabled() && event->type() == QEvent::MouseButtonPress) {
      ShowSpouseAnswerLockedMessage(box->objectName(), box->objectName());
      return true;
    }
    return TSpouseDetailsScreen::eventFilter(watched, event);
  }

 private:
  // What a screen reader says of the sex boxes.
  QString SexText() const {
    // The leading space separates this from the sentence it is appended to, as in "your spouse is
    // Male. You cannot change this answer".
    const QString change = QStringLiteral(
        " You cannot change this answer at this screen. If you wish to change this answer, you will need to click "
        "\"Personal Details\" on the main menu and then click \"Did you have a spouse at any time during "
        "<@IncomeYear>.\"");
    QString text;
    // With neither box ticked the text says that no answer is needed. If both were ticked, Male
    // would be named, as it is tested first.
    if (Male()->isChecked() || Female()->isChecked())
      text = QStringLiteral("You have indicated that your spouse is ") +
             (Male()->isChecked() ? QStringLiteral("Male") : QStringLiteral("Female")) + QLatin1Char('.') + change;
    else
      text = QStringLiteral(
                 "Based on your answers in the <@qivo> interview, you do not need to indicate your "
                 "spouse's sex.") +
             change;
    // The variables are replaced once, after the parts are joined, because both the shared ending
    // and the text for no ticked box contain <@...> markers.
    return TVariableManager::ReplaceVariables(text);
  }
};

class TSpouseScr2 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void NextClicked() override { SetPositionToScreen(kHelpAndSfss); }
};

// OnlyWhen is handed this function rather than a value, so VisionImpairedMode is read when the
// function is called and not while the declaration is being built.
bool VisionImpaired() { return VisionImpairedMode; }
}  // namespace

// SexTextLbl is declared empty and gets its words in Shown, which finds it by this name. Renaming
// it here alone would leave it blank, because the null test there skips a label it cannot find.
QIVO_REGISTER_KIT_SCREEN(
    TSpouseScr1, TKitKind::Entry,
    {.caption = kCaption,
     .captionWidth = 250,
     .help = 1230,
     .controls = {Paragraph("This screen is a summary of your spouse's details entered throughout the interview."),
                  Paragraph("Make any corrections if necessary, then click <T1>Next<.>."),
                  Paragraph("Vision Impaired users may require assistance in completing this screen")
                      .Named("VisionImpairedLbl")
                      .OnlyWhen(VisionImpaired),
                  NameRows(kFamilyName, kFirstName, kOtherNames),
                  Check(0, "", kFullYearCaption).Named("spouseFullYearCheckBox"),
                  Paragraph("If you did not have a spouse for the full year, enter the dates you had a spouse "
                            "between 01/07/<@LastYear> and 30/06/<@TaxYear>"),
                  DateRange("", kDateFrom, kDateTo),
                  DateEntry(kDateOfBirth, "Your spouse's date of birth").Named("TaxEdit9"),
                  Check(kMale, "Spouse's sex", "Male").Named("ChkMale"),
                  Check(kFemale, "", "Female").Named("ChkFemale").Beside(),
                  Paragraph("").Named("SexTextLbl").OnlyWhen(VisionImpaired)},
     .notes = {"A spouse is a person of the same or opposite sex with whom you were in a relationship that was "
               "registered under a prescribed state or territory law, or who lived with you on a genuine domestic "
               "basis as a couple."}});

// Only the field constants are given here; whatever else an amount row needs, its caption
// included, comes from SpouseAmount. A further income amount therefore takes one more entry in
// this list.
QIVO_REGISTER_KIT_SCREEN(
    TSpouseScr2, TKitKind::Entry,
    {.caption = kCaption,
     .captionWidth = 400,
     .help = 1230,
     .texts = {"This screen is a summary of your spouse's details that you have been asked to enter throughout the "
               "interview.",
               "Make any corrections if necessary, then click <T1>Next<.>."},
     .controls = {SpouseAmount(kTaxableIncome), SpouseAmount(kTrustIncome), SpouseAmount(kFamilyTrustDistributions),
                  SpouseAmount(kFringeBenefits), SpouseAmount(kPensions), SpouseAmount(kExemptPension),
                  SpouseAmount(kReportableSuper), SpouseAmount(kTaxFreePensions), SpouseAmount(kTargetForeignIncome),
                  SpouseAmount(kNetInvestmentLoss), SpouseAmount(kChildSupportPaid), SpouseAmount(kLumpSumZeroRate)}});

// onNext goes straight to the debts and so passes over the amounts summary at 7702, which would
// have nothing to show without a spouse.
QIVO_KIT_SCREEN(
    TInfoScreen, TSpouseScr1_NOSPOUSE,
    {.caption = kCaption,
     .help = 1230,
     .texts = {"<@QivoCapitalized> has recorded that you did not have a spouse at any time during <@IncomeYear>.",
               "If this is not correct, return to the spouse question through <T1>Personal details<.> in the menu "
               "bar or in the Navigator, and answer it again. When you change that answer, review these items:",
               "<*>consent to repay FAO debt", "<*>T1 spouse", "<*>T2 senior Kelvandians", "<*>T3 pensioner",
               "<*>T7 superannuation contributions on behalf of your spouse", "<*>T8 zone or overseas forces",
               "<*>T10 parent, spouse's parent or invalid relative", "<*>T13 entrepreneurs",
               "<*>M1 Medicare levy reduction or exemption", "<*>M2 Medicare levy surcharge"},
     .onNext = GoToScreen(kHelpAndSfss)});
