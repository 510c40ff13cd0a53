// The end of a roll-over (screens 14 to 17): the success, and a file of another tax file number
// (the mismatch, the file that cannot be rolled over, the correction of this return's number).

#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "PrefillConfiguration.h"
#include "RolloverScreens.h"
#include "XMLResources.h"

#include <QDomElement>
#include <QLabel>
#include <QPushButton>

// Screen 14: the roll-over succeeded. The return records that it holds rolled-over data; Next
// goes on to the personal details, where the review of the rolled-over items begins.
namespace {
class TRollover05 : public TRolloverScreen {
 public:
  using TRolloverScreen::TRolloverScreen;

 protected:
  void Shown() override {
    TRolloverScreen::Shown();
    const auto config = GetPrefillConfig();
    config->FindNode(QStringLiteral("Prefill")).setAttribute(QStringLiteral("hasRolloverData"), QStringLiteral("true"));
    SavePrefillConfig(*config);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TRollover05, TKitKind::Information,
    {
        .caption = "Data rollover",
        .help = 104,
        .texts = {"<T1>Your <V99998> data has been successfully rolled over.<T0>",
                  "You must review all the rolled-over data. The items you have not visited yet are highlighted on "
                  "the summary screens.",
                  "You can lodge online only after you have reviewed every rolled-over item."},
        .onNext = [](TKitScreen&) { SetScreen203(); },
        .showBack = false,
    });

// Screen 15: last year's file is not of this return's tax file number. Yes (the number is
// right) explains why the file cannot be rolled over; No lets the user correct the number.
namespace {
class TRollover06 : public TRolloverScreen {
 public:
  TRollover06(const TKitDeclaration& declaration, QWidget* owner) : TRolloverScreen(declaration, owner) {
    FTFN = new QLabel(this);
    FTFN->setObjectName(QStringLiteral("TFNLabel"));
    const TTextLbl* last = TextLabel(static_cast<int>(Spec().texts.size()) - 1);
    FTFN->setGeometry(8, last ? last->geometry().bottom() + 12 : 160, 400, 22);
  }

 protected:
  void Shown() override {
    TRolloverScreen::Shown();
    FTFN->setText(QStringLiteral("Tax file number: ") + RolloverTFNText());
  }

 private:
  QLabel* FTFN = nullptr;
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TRollover06, TKitKind::YesNo,
                         {
                             .caption = "TFN mismatch",
                             .help = 104,
                             .texts = {"The tax file number of the file you selected does not match the tax file "
                                       "number of this return.",
                                       "<T1>Is this your correct TFN?<T0>"},
                             .onYes = [](TKitScreen&) { SetPositionToScreen(16); },
                             .onNo = [](TKitScreen&) { SetPositionToScreen(17); },
                             .showBack = false,
                         });

// Screen 16: the file cannot be rolled over. Select chooses another file (screen 13), Locate
// browses for one (screen 12), Next goes on to the personal details without rolling over.
namespace {
class TRollover07 : public TRolloverScreen {
 public:
  TRollover07(const TKitDeclaration& declaration, QWidget* owner) : TRolloverScreen(declaration, owner) {
    connect(AddButton(QStringLiteral("&Select"), "btnBrowse"), &QPushButton::clicked, this, [this] { MoveTo(13); });
    connect(AddButton(QStringLiteral("&Locate"), "LocButton1"), &QPushButton::clicked, this, [this] { MoveTo(12); });
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TRollover07, TKitKind::Information,
    {
        .caption = "Check your file",
        .help = 104,
        .texts = {"<T1>Your data cannot be rolled over.<T0>",
                  "The file you selected may be the return of another person, a return of another year, or a file "
                  "that is damaged.",
                  "Click <T1>Select<T0> to choose another file, <T1>Locate<T0> to look for your file elsewhere, or "
                  "<T1>Next<T0> to start this year's return without rolling over."},
        .onNext = [](TKitScreen&) { SetScreen203(); },
        .showBack = false,
    });

// Screen 17: the user corrects this return's tax file number; Next goes back to the choice of
// last year's file with the new number (field 1).
namespace {
// The screen's tax-file-number edit as the identity check sees it.
class TEditIdentity : public IIdentityEdit {
 public:
  explicit TEditIdentity(TTaxEdit* edit) : FEdit(edit) {}
  QString Text() const override { return FEdit->text(); }
  void SetText(const QString& text) override { FEdit->setText(text); }
  void SetFocus() override { FEdit->setFocus(); }

 private:
  TTaxEdit* FEdit;
};

class TRollover08 : public TRolloverScreen {
 public:
  using TRolloverScreen::TRolloverScreen;
};

void ConfirmNewTFN(TKitScreen& screen) {
  TEditIdentity tfn(screen.EditFor(1));
  bool allow = true;
  if (ConfirmIdentityChange(tfn, nullptr, allow) && allow) {
    SetPositionToScreen(13);
  } else {
    screen.EditFor(1)->setText(GetFieldStr(1));
    SetPositionToScreen(17);
  }
}
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TRollover08, TKitKind::Entry,
                         {
                             .caption = "Change your TFN",
                             .help = 104,
                             .texts = {"<T1>Enter your correct tax file number and click Next.<T0>"},
                             .controls = {Amount(1, "Tax file number", ntTFN).Named("TFNEdit")},
                             .onNext = ConfirmNewTFN,
                             .showBack = false,
                         });
