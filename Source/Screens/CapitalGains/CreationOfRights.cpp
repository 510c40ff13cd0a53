// Creation of rights in another entity (screen 2075), one worksheet a right: besides its
// proceeds and costs, whether the gain or loss is eligible for rollover (and whether from a
// marriage breakdown), and whether a gain that may be deferred is deferred to a later year. Next
// goes on to 2081, which offers another right.

#include "CGTReceiptScreen.h"
#include "FieldStore.h"
#include "ReturnItems.h"
#include "TaxEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

class TQCGT_36a : public TCGTReceiptScreen {
 public:
  TQCGT_36a(const TKitDeclaration& declaration, QWidget* owner)
      : TCGTReceiptScreen(declaration, owner, {457, "ceCreationOfRights", 6}) {
    FType = Named<QComboBox>("TypeTextComboBox");
    FEligibleYes = Named<QCheckBox>("Q2YesCheckBox");
    FEligibleNo = Named<QCheckBox>("Q2NoCheckBox");
    FMarriageYes = Named<QCheckBox>("Q3YesCheckBox");
    FMarriageNo = Named<QCheckBox>("Q3NoCheckBox");
    FDeferYes = Named<QRadioButton>("rbDeferYes");
    FDeferNo = Named<QRadioButton>("rbDeferNo");
    // The pair of boxes answers one question (the kit unticks the other box of a pair); No to
    // the rollover takes the marriage-breakdown answer away with it.
    connect(FEligibleYes, &QCheckBox::clicked, this, [this] {
      if (FEligibleYes->isChecked()) EnableMarriageQuestion(true);
      UpdateDeferral();
    });
    connect(FEligibleNo, &QCheckBox::clicked, this, [this] {
      if (FEligibleNo->isChecked()) EnableMarriageQuestion(false);
      UpdateDeferral();
    });
    for (QCheckBox* box : {FMarriageYes, FMarriageNo})
      connect(box, &QCheckBox::clicked, this, [this] { UpdateDeferral(); });
    connect(FDesc, &TTaxEdit::exited, this, [this] {
      if (!FDesc->text().isEmpty() && FType->currentIndex() < 0) FType->setCurrentIndex(1);  // "ON"
    });
  }

 protected:
  void Shown() override {
    TCGTReceiptScreen::Shown();
    // The stored deferral answer, then the question as the amounts and answers allow it.
    EnableMarriageQuestion(!FEligibleNo->isChecked());
    FDeferYes->setEnabled(true);
    FDeferNo->setEnabled(true);
    SelectDeferral(FieldChecked(1148) ? FDeferYes : FieldChecked(1149) ? FDeferNo : nullptr);
    FReady = true;
    UpdateDeferral();
  }

  void AmountsChanged() override { UpdateDeferral(); }

  bool CheckGainOrLossAnswers() override {
    if (!FEligibleYes->isChecked() && !FEligibleNo->isChecked())
      return Refuse(QStringLiteral("You must advise if the gain or loss for this event can be deferred."),
                    FEligibleYes);
    if (FEligibleYes->isChecked() && !FMarriageYes->isChecked() && !FMarriageNo->isChecked())
      return Refuse(QStringLiteral("You must select either 'Yes' or 'No'."), FMarriageYes);
    return true;
  }

  void StoreDerivedFields() override {
    TCGTReceiptScreen::StoreDerivedFields();
    if (NothingTyped()) {
      // Nothing typed: the right is not kept, whatever was chosen or ticked.
      const QSignalBlocker blockType(FType);
      FType->setCurrentIndex(-1);
      for (QCheckBox* box : {FEligibleYes, FEligibleNo, FMarriageYes, FMarriageNo}) box->setChecked(false);
      SelectDeferral(nullptr);
      return;
    }
    // A gain rolled over from a marriage breakdown is deferred; otherwise the answer given,
    // while the question is open. Else the stored answer stays.
    if (Gain() > 0 && FEligibleYes->isChecked() && FMarriageYes->isChecked()) {
      SetFieldChecked(1148);
      SetFieldUnchecked(1149);
    } else if (FDeferYes->isEnabled()) {
      FDeferYes->isChecked() ? SetFieldChecked(1148) : SetFieldUnchecked(1148);
      FDeferYes->isChecked() ? SetFieldUnchecked(1149) : SetFieldChecked(1149);
    }
  }

 private:
  void EnableMarriageQuestion(bool enable) {
    if (!enable)
      for (QCheckBox* box : {FEligibleYes, FMarriageYes, FMarriageNo}) box->setChecked(false);
    FMarriageYes->setEnabled(enable);
    FMarriageNo->setEnabled(enable);
  }

  // Selects one of the defer buttons, or neither.
  void SelectDeferral(QRadioButton* button) {
    for (QRadioButton* b : {FDeferYes, FDeferNo}) b->setAutoExclusive(false);
    FDeferYes->setChecked(button == FDeferYes);
    FDeferNo->setChecked(button == FDeferNo);
    for (QRadioButton* b : {FDeferYes, FDeferNo}) b->setAutoExclusive(true);
  }

  // A gain eligible for rollover, other than from a marriage breakdown, may be deferred: the
  // question opens with No chosen unless answered. Otherwise it is closed and unanswered.
  void UpdateDeferral() {
    if (!FReady) return;
    const bool mayDefer = Gain() > 0 && FEligibleYes->isChecked() && !FMarriageYes->isChecked();
    if (mayDefer) {
      if (!FDeferYes->isEnabled() || (!FDeferYes->isChecked() && !FDeferNo->isChecked())) SelectDeferral(FDeferNo);
    } else {
      SelectDeferral(nullptr);
    }
    FDeferYes->setEnabled(mayDefer);
    FDeferNo->setEnabled(mayDefer);
  }

  QComboBox* FType = nullptr;
  QCheckBox* FEligibleYes = nullptr;
  QCheckBox* FEligibleNo = nullptr;
  QCheckBox* FMarriageYes = nullptr;
  QCheckBox* FMarriageNo = nullptr;
  QRadioButton* FDeferYes = nullptr;
  QRadioButton* FDeferNo = nullptr;
  bool FReady = false;  // shown: loading the stored answers does not recompute the deferral
};

std::vector<TKitControl> RightsRows() {
  std::vector<TKitControl> rows =
      CGTReceiptRows("You are entering data in the Creation of rights section of capital gains",
                     "<C12;J375>Capital proceeds<.>", "<C12;J376>Incidental costs/expenditure<.>");
  rows.insert(
      rows.begin() + 3,
      Combo(714, "Asset type",
            {"OA – Active asset – Other asset or CGT event", "ON – Non-active asset – Other asset or CGT event"}, 2)
          .Named("TypeTextComboBox")
          .Width(330));
  rows.push_back(
      TickPair("Is the gain or loss from this CGT event <C12;T4;J212>eligible for rollover<.>?", 720, "Yes", 721, "No")
          .Named("Q2"));
  rows.push_back(TickPair("If yes, is <C12;T4;J213>rollover a result of marriage breakdown<.>?", 722, "Yes", 723, "No")
                     .Named("Q3"));
  rows.push_back(Radio(0, "Do you wish to defer this gain to a later year?", "Yes").Named("rbDeferYes"));
  rows.push_back(Radio(0, " ", "No").Named("rbDeferNo"));
  return rows;
}

QIVO_REGISTER_KIT_SCREEN(TQCGT_36a, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("18"),
                             .help = 374,
                             .controls = RightsRows(),
                         });

}  // namespace
