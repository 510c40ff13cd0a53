// Screen 204, home address: typed, or copied from the postal address while "Use current postal
// address" is ticked. Leaving or saving it records whether the two addresses are the same.

#include "FieldStore.h"
#include "PersonalScreens.h"
#include "ReviewManager.h"
#include "ScreenKit.h"

#include <QCheckBox>

namespace {
constexpr int kPostalAddress = 11, kHomeAddress = 21, kSameAsPostal = 19, kDifferent = 20, kUsePostal = 961;

class TWelcome06f : public TKitScreen {
 public:
  TWelcome06f(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    connect(UsePostal(), &QCheckBox::clicked, this, [this] { UsePostalAddressClicked(); });
  }

 protected:
  void Shown() override {
    FOverseasReminded = false;
    UsePostalAddressClicked();
  }

  bool CheckValid() override {
    return Personal::OverseasAddressReminderPasses(Address(kHomeAddress), FOverseasReminded);
  }

  void NextClicked() override {
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }
  // Whether the two addresses are the same is recorded from the address as typed, however the
  // screen is left or saved.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    bool same = true;
    for (int i = 0; i < 6; ++i) same = same && GetFieldAsText(kHomeAddress + i) == GetFieldAsText(kPostalAddress + i);
    SetFieldChecked(same ? kSameAsPostal : kDifferent);
  }

 private:
  QCheckBox* UsePostal() const { return qobject_cast<QCheckBox*>(ControlFor(kUsePostal)); }

  // While the box is ticked the home address is the postal one, and closed.
  void UsePostalAddressClicked() {
    const bool use = UsePostal()->isChecked();
    const TKitAddress home = Address(kHomeAddress);
    for (int i = 0; i < 6; ++i) home.Control(i)->setEnabled(!use);
    if (!use) return;
    for (int i = 0; i < 6; ++i) home.SetText(i, GetFieldAsText(kPostalAddress + i));
    SetFieldChecked(kSameAsPostal);
  }

  bool FOverseasReminded = false;  // per showing
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TWelcome06f, TKitKind::Entry,
    {
        .caption = "Home address",
        .help = 13,
        .texts = {"<T1>What is your home address?<T0>"},
        .controls = {Check(kUsePostal, "", "Use current postal address").Named("UsePostalAddressCheckBox"),
                     AddressBlock(kHomeAddress, "Home")},
    });
