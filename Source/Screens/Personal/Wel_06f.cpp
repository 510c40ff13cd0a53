/*
 * Takes the home address, either typed or copied from the postal address, and records on leaving
 * whether the two are equal. The tick box decides whether the six address controls can be edited,
 * and FormShow applies it through the same handler as a click. The comparison works on stored
 * fields, so the controls have to be saved before it.
 */
#include "Wel_06f.h"

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Personal;

namespace {
// Each address takes six fields in a row: 11 to 16 for postal, 21 to 26 for home.
constexpr int kPostalAddress = 11, kHomeAddress = 21, kSameAsPostal = 19, kDifferent = 20, kUsePostal = 961;
}  // namespace

TWelcome06f::TWelcome06f(QWidget* owner) : TChildForm(owner) {
  setWindowTitle(QStringLiteral("Home address"));
  HelpContext = 13;
  ShowNextButton = true;
  ShowPrevButton = true;
  resize(FormWidth, 440);

  int y = Margin;
  TTextLbl* intro = AddText(this, QStringLiteral("IntroLbl"), QStringLiteral("<T1>What is your home address?<T0>"),
                            Margin, y, FormWidth - 2 * Margin);
  y += intro->height() + Margin;
  UsePostalAddressCheckBox = BindField(new QCheckBox(QStringLiteral("Use current postal address"), this), kUsePostal);
  UsePostalAddressCheckBox->setObjectName(QStringLiteral("UsePostalAddressCheckBox"));
  UsePostalAddressCheckBox->setGeometry(ControlLeft, y, 240, 22);
  y += RowHeight;
  Address = AddAddressControls(this, kHomeAddress, y);

  connect(UsePostalAddressCheckBox, &QCheckBox::clicked, this, [this] { UsePostalAddressClicked(); });
  Loaded();
}

void TWelcome06f::FormShow(QObject* sender) {
  if (!sender) {
    FOverseasReminded = false;
    // Copies again at each new showing, so a postal address corrected in the meantime is taken
    // over while the box is ticked.
    UsePostalAddressClicked();
  }
  RegisterNextHook([this](QObject* s) { Leave(s); });
  // This hook returns nothing, so a refusal reaches the frame through SetScreenValid.
  RegisterCheckValidHook([this] {
    if (!OverseasAddressReminderPasses(Address, FOverseasReminded) && InterviewFrame())
      InterviewFrame()->SetScreenValid(false);
  });
}

void TWelcome06f::UsePostalAddressClicked() {
  const bool use = UsePostalAddressCheckBox->isChecked();
  for (int i = 0; i < 6; ++i) Address.control(i)->setEnabled(!use);
  // Unticking only unlocks the controls; the copied text stays as a start for editing.
  if (!use) return;
  for (int i = 0; i < 6; ++i) SetAddressControlText(Address, i, GetFieldAsText(kPostalAddress + i));
  SetFieldChecked(kSameAsPostal);
}

void TWelcome06f::Leave(QObject*) {
  MarkReviewed(GetScreenName());
  // Must come before the comparison, or text just typed would not be in the home fields yet.
  Frame().SaveScreenFields();
  bool same = true;
  // Compares 21 with 11 up to 26 with 16, exactly: a difference in case alone makes the addresses
  // different.
  for (int i = 0; i < 6; ++i) same = same && GetFieldAsText(kHomeAddress + i) == GetFieldAsText(kPostalAddress + i);
  SetFieldChecked(same ? kSameAsPostal : kDifferent);
  ++CurrentSubScreen;
}

QIVO_REGISTER_SCREEN(TWelcome06f);
