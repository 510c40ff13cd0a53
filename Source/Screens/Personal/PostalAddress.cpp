// Screen 203, current postal address: the address, whether it changed since the last return,
// the daytime phone and the e-mail address. A lodgment verification screen may send the user
// here to correct the address (field 1333); "Continue verification" then takes them back.

#include "FieldStore.h"
#include "JumpSetters.h"
#include "PersonalScreens.h"
#include "ProgramIdentity.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
constexpr int kPostalAddress = 11, kNotChanged = 17, kChanged = 18, kAreaCode = 28, kPhone = 29, kEmail = 1489;
// Checked while a lodgment verification screen has sent the user here to correct the address.
constexpr int kCorrectingForVerification = 1333;

class TWelcome06d : public TKitScreen {
 public:
  TWelcome06d(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    const bool correcting = FieldChecked(kCorrectingForVerification);
    ShowNextButton = !correcting;
    ShowPrevButton = !correcting;
    for (auto [field, length] : {std::pair{kAreaCode, 4}, std::pair{kPhone, 15}}) {
      EditFor(field)->SetNumericType(ntPhone);
      EditFor(field)->setMaxLength(length);
    }
    TTaxEdit* email = Email();
    FContinue = new QPushButton(QStringLiteral("Continue &verification"), this);
    FContinue->setObjectName(QStringLiteral("ContinueVerificationBtn"));
    FContinue->setGeometry(email->x(), email->geometry().bottom() + 16, 160, 28);
    FContinue->resize(std::max(160, FContinue->sizeHint().width()), 28);
    FContinue->hide();
    connect(FContinue, &QPushButton::clicked, this, [this] { ContinueVerification(); });
  }

 protected:
  void Shown() override {
    FOverseasReminded = false;
    Email()->setText(GetFieldStr(kEmail));
    const bool correcting = FieldChecked(kCorrectingForVerification);
    FContinue->setVisible(correcting);
    Frame().SetNavigatorVisible(!correcting);
  }

  bool CheckValid() override {
    const TKitAddress address = Address(kPostalAddress);
    if (!Personal::OverseasAddressReminderPasses(address, FOverseasReminded)) return false;
    QCheckBox* yes = Named<QCheckBox>("ChangedYesCheckBox");
    if (!yes->isChecked() && !Named<QCheckBox>("ChangedNoCheckBox")->isChecked()) {
      bool filled = !address.IsBlank();
      for (const TTaxEdit* edit : {EditFor(kAreaCode), EditFor(kPhone), Email()})
        filled = filled || !edit->text().trimmed().isEmpty();
      if (filled)
        return Refuse(
            QStringLiteral("Select whether or not this address has changed since completing your last tax return."),
            yes);
    }
    if (Frame().MovingBack()) return true;
    if (!Personal::IsAcceptableEmailAddress(Email()->text()))
      return Refuse(Personal::InvalidEmailAddressMessage(), Email());
    return true;
  }
  // The e-mail box is bound to no field: however the screen is left or saved, an address the check
  // takes is stored, as Next stores it.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    if (Personal::IsAcceptableEmailAddress(Email()->text())) SetFieldStr(kEmail, Email()->text());
  }

 private:
  TTaxEdit* Email() const { return Named<TTaxEdit>("EmailEdit"); }

  void ContinueVerification() {
    SetFieldUnchecked(kCorrectingForVerification);
    RegisterCheckValidHook(nullptr);
    // Without a saved screen the address screen is shown again, now as part of the interview.
    const int target = AddressCorrectionReturnScreen();
    if (target > 0) SetPositionToScreen(target);
    PostShowCurrentScreen();
  }

  QPushButton* FContinue = nullptr;
  bool FOverseasReminded = false;  // per showing
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TWelcome06d, TKitKind::Entry,
    {
        .caption = "Current postal address",
        .help = 13,
        .texts = {"<T1>What is your current postal address?<T0>"},
        .controls = {AddressBlock(kPostalAddress, "Postal"),
                     TickPair("Has this address changed since completing your last tax return?", kChanged, "Yes",
                              kNotChanged, "No")
                         .Named("Changed"),
                     TextEntry(kAreaCode, "Daytime phone: area code", 4).Named("AreaCodeEdit").Width(50),
                     TextEntry(kPhone, "Phone number", 15).Named("PhoneEdit").Width(140),
                     TextEntry(0, "E-mail address", 76).Named("EmailEdit").Width(340)},
    });
