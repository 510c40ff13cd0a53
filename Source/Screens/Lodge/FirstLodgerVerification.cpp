// Screens 8207 and 313: verification of a taxpayer who has not lodged before, with name, date
// of birth, address and contact details. Next sends them to the verification service; the
// password it issues leads on to 8211 (317 on the pre-fill page).

#include "LodgmentPath.h"

namespace {

class TLodgeScrD : public TIdentityDetailsForm {
 public:
  TLodgeScrD(const TKitDeclaration& declaration, QWidget* owner)
      : TIdentityDetailsForm(declaration, owner, "TitleComboBox1") {
    Edit("edEmail")->SetValidChars(kVerificationEmailCharacters);
  }

 protected:
  // The password is issued for 8211 (317); a lock-out leads to 8206 (312).
  bool Verify() override {
    TRegistrationInput input = Input();
    input.Kind = QStringLiteral("F");
    input.IsFirstTimeLodger = true;
    return RunNoticeVerification(input, 3, -2, true);
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodgeScrD, TKitKind::Entry,
                         {
                             .caption = "Not a prior lodger – Verification form",
                             .texts = {"<T1>Review your details below, then click Next to verify your identity.<T0>",
                                       "",
                                       "These details come from your personal details; correct them here if needed."},
                             .controls = IdentityDetailsControls("TitleComboBox1"),
                             .notes = {kIdentityDetailsNote},
                             .recordHistory = false,
                         });
