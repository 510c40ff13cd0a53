// Screens 8222 and 327: the proof-of-identity form of a taxpayer without a notice of
// assessment. Next sends the name, date of birth and contact details to the verification
// service (POIMatch), which says which "shared secret" details it can match (8223, 328).

#include "AppMessages.h"
#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"
#include "ServerCommunicationCommon.h"

namespace {

class TPOIDetails : public TIdentityDetailsForm {
 public:
  TPOIDetails(const TKitDeclaration& declaration, QWidget* owner)
      : TIdentityDetailsForm(declaration, owner, "ddlTitle") {}

 protected:
  // A match goes on to the shared-secret form; the listed lock-out messages and "APS102" to
  // "identity not matched".
  bool Verify() override {
    TRegistrationInput input = Input();
    input.Address1 = EscapeUnprintable(input.Address1);
    input.Address2 = EscapeUnprintable(input.Address2);
    input.Suburb = EscapeUnprintable(input.Suburb);
    input.IsFirstTimeLodger = IsFirstTimeLodger;
    bool passed = false;
    RunWithCursorRestore(
        [&] { passed = RunIdentityStep([&](TQivoVerify& v) { v.POIMatch(input); }, MatchReply, 5022, 2664); });
    return passed;
  }

 private:
  static TZeroReply MatchReply(TQivoVerify& v) {
    if (v.HasProcessMessage(QStringLiteral("APS101"))) return TZeroReply::Matched;
    if (v.HasListedProcessMessage() || v.HasProcessMessage(QStringLiteral("APS102"))) {
      SetFieldChecked(v.HasListedProcessMessage() ? 2667 : 2666);
      SetSubScreen(IdentityNotMatchedSubScreen());
      return TZeroReply::Matched;
    }
    const char* const refusals[][2] = {
        {"APE004", "The ZRV is unable to match the name you have provided."},
        {"APE005", "The ZRV is unable to match the name and date of birth you have provided."},
        {"APE006", "The ZRV is unable to match the date of birth you have provided."}};
    for (const auto& [code, text] : refusals)
      if (v.HasProcessMessage(QString::fromLatin1(code))) {
        ShowAppMessage(QString::fromLatin1(text));
        return TZeroReply::Refused;
      }
    return TZeroReply::Unlisted;
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TPOIDetails, TKitKind::Entry,
    {
        .caption = "Verification form – Proof of identity",
        .texts = {"<T1>Review the details below, which come from your personal details, then click Next.<T0>", ""},
        .controls = IdentityDetailsControls("ddlTitle"),
        .notes = {kIdentityDetailsNote},
        .recordHistory = false,
    });
