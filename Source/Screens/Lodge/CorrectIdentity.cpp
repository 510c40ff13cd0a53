// Screens 8221 and 325: the tax file number or the date of birth corrected before lodging or
// verifying again.

#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"

namespace {

// An edit of the screen as the identity routines see it.
class TEditIdentity : public IIdentityEdit {
 public:
  explicit TEditIdentity(TTaxEdit* edit) : FEdit(edit) {}
  QString Text() const override { return FEdit->text(); }
  void SetText(const QString& text) override { FEdit->setText(text); }
  void SetFocus() override { FEdit->setFocus(); }

 private:
  TTaxEdit* FEdit;
};

class TLodgeScrR : public TKitScreen {
 public:
  TLodgeScrR(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    if (TTextLbl* names = TextLabel(1))
      names->SetText(QStringLiteral("Title: <T1>%1<T0>\nFamily name: <T1>%2<T0>\nGiven name: <T1>%3<T0>\nOther "
                                    "name: <T1>%4<T0>")
                         .arg(FieldMarkup(6), FieldMarkup(7), FieldMarkup(576), FieldMarkup(577)));
  }
  bool CheckValid() override {
    TTaxEdit* tfn = EditFor(1);
    TTaxEdit* dob = EditFor(27);
    if (tfn->text().trimmed().isEmpty()) return Refuse(QStringLiteral("Tax file number must be entered."), tfn);
    if (dob->text().trimmed().isEmpty() || dob->text() == QStringLiteral("  /  /    "))
      return Refuse(QStringLiteral("Date of birth must be entered."), dob);
    TEditIdentity tfnEdit(tfn), dobEdit(dob);
    bool allow = true;
    return ConfirmIdentityChange(tfnEdit, &dobEdit, allow) && TKitScreen::CheckValid();
  }
  void NextClicked() override {
    if (CurrentPage == kPrefillPage)
      SetSubScreen(11);  // verification again with the corrected details
    else if (CurrentPage == 79)
      SetSubScreen(52);
    else
      SetSubScreen(1);
  }
};

TScreenSpec ChangeIdentitySpec(bool recordHistory) {
  return TScreenSpec{
      .caption = "Change tax file number or date of birth",
      .texts = {"<T1>Check your tax file number and date of birth.<T0>", "",
                "The values you enter here replace the ones in your return and are used "
                "for lodgment and printing."},
      .controls = {Amount(1, "Tax file number", ntTFN), DateEntry(27, "Date of birth")},
      .recordHistory = recordHistory,
  };
}

}  // namespace

// 8221 stays out of the history of visited screens; 325 enters it.
QIVO_REGISTER_KIT_SCREEN(TLodgeScrR, TKitKind::Entry, (ChangeIdentitySpec(false)));
// The same screen on the pre-fill page.
static const TKitDeclaration* const qivoKitScreen_THICLodgeScrR =
    DeclareKitScreen("THICLodgeScrR", TKitKind::Entry, ChangeIdentitySpec(true),
                     [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TLodgeScrR(d, owner); });
