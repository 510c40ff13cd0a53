// Section 2 of an asset: a cost base already calculated or adjusted (one given by a trustee, one
// carried over from a rollover). The date of that calculation, the acquisition date of an asset
// given up in a rollover with the 11.45am question for 21 September 1999, and the cost elements 1A
// (indexed), 1B (non-indexed) and 1C (reduced). One class for the seven asset kinds; Next goes on
// to the asset's cost elements.

#include "CGTDetailScreen.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Money.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "WordRoom.h"

#include <QCheckBox>

namespace {

const QDate kIndexationEnd(1999, 9, 21);

// The date of an edit once it is typed whole (dd/mm/yyyy): the texts on the way there ("21/09/1")
// are no dates.
QDate TypedDate(const QString& text) { return text.trimmed().size() == 10 ? ParseShortDate(text) : QDate(); }

class TQCGT_11 : public TCGTDetailScreen {
 public:
  TQCGT_11(const TKitDeclaration& declaration, QWidget* owner) : TCGTDetailScreen(declaration, owner) {
    FEffective = EditFor(729);
    FRollover = EditFor(730);
    FIndexed = EditFor(734);
    FNonIndexed = EditFor(735);
    FReduced = EditFor(736);
    FYes = Named<QCheckBox>("PreLegalYesCheckBox");
    FNo = Named<QCheckBox>("PreLegalNoCheckBox");
    for (TTaxEdit* e : {FIndexed, FNonIndexed, FReduced}) e->setMaxLength(8);
    SetEditEnabled(FIndexed, false, true);
    if (VisionImpairedMode) {
      // The boxes speak the whole question.
      const QString question = QStringLiteral(
          "If this date is 21 September 1999, did the transaction occur after 11.45am legal time in the capital "
          "territory on 21/9/1999? ");
      FYes->setText(question + QStringLiteral("Yes "));
      FNo->setText(question + QStringLiteral("No "));
      // Each box shows its whole words: the No box below the Yes box, and what stood below them
      // moved down.
      GrowToWords(FYes);
      GrowToWords(FNo);
      const int below = FYes->geometry().bottom() + 1;
      const int by = FNo->height() + 4;
      for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != FNo && w != ReviewPanel() && w->y() >= below) w->move(w->x(), w->y() + by);
      FNo->move(FYes->x(), below + 4);
      resize(width(), height() + by);
    }
    connect(FRollover, &QLineEdit::textChanged, this, [this] { RolloverDateChanged(); });
    connect(FNo, &QCheckBox::clicked, this, [this](bool ticked) {
      if (ticked) EnableIndexed();
    });
  }

 protected:
  void DetailShown() override {
    // Field 731 is a number that starts at 2.
    if (GetFieldType(731) != dtNumeric) {
      ClearField(731);
      SetFieldType(731, dtNumeric);
    }
    if (FieldEmpty(731)) SetFieldInt(731, 2);
    const QDate acquired = ParseShortDate(GetFieldStr(726));
    if (acquired.isValid() && (acquired < kIndexationEnd || FieldChecked(728))) EnableIndexed();
    const QDate rollover = ParseShortDate(FRollover->text());
    if (rollover.isValid() && (rollover < kIndexationEnd || FNo->isChecked())) EnableIndexed();
    UpdateQuestion(false);
  }

  bool Conditions() override {
    const QDate rollover = ParseShortDate(FRollover->text());
    const QDate effective = ParseShortDate(FEffective->text());
    const QDate acquired = ParseShortDate(GetFieldStr(726));
    const TMoneyUnits a = ToUnits(FIndexed->NumValue());
    const TMoneyUnits b = ToUnits(FNonIndexed->NumValue());
    const TMoneyUnits c = ToUnits(FReduced->NumValue());
    QWidget* indexedOrNot = FIndexed->isEnabled() && !FIndexed->isReadOnly() ? FIndexed : FNonIndexed;
    if (rollover.isValid() && a < ENTERED_ZERO_UNITS && b < ENTERED_ZERO_UNITS)
      return Refuse(QStringLiteral("You must enter the cost base of the asset at the time of rollover."), indexedOrNot);
    if (a > ENTERED_ZERO_UNITS && b == ENTERED_ZERO_UNITS)
      return Refuse(QStringLiteral("You cannot enter a value of zero. If you do not wish to use the discount method "
                                   "then leave it blank."),
                    FNonIndexed);
    if (a == ENTERED_ZERO_UNITS && b > ENTERED_ZERO_UNITS)
      return Refuse(
          QStringLiteral("You cannot enter a value of zero. If you do not wish to use indexation then leave it blank."),
          indexedOrNot);
    if (rollover == kIndexationEnd && !FYes->isChecked() && !FNo->isChecked())
      return Refuse(QStringLiteral("If the acquisition date was 21/09/1999, you must answer yes or no."), FYes);
    if (rollover.isValid() && rollover < cgt::FirstCGTDate()) return Refuse(cgt::DateBefore1985Message(), FRollover);
    if (c == 0 && rollover.isValid() && GetFieldStr(714).trimmed() != QLatin1String("P"))
      return Refuse(QStringLiteral("You must enter the reduced cost base of the asset at the time of rollover."),
                    FReduced);
    if (rollover.isValid() && acquired.isValid() && acquired < rollover)
      return Refuse(
          QStringLiteral("Check dates. The date of acquisition of the asset that was rolled over\r\ncannot be "
                         "later than the date you acquired the current asset."),
          FRollover);
    if (a > 0 && (FYes->isChecked() || (rollover.isValid() && rollover > kIndexationEnd)))
      return Refuse(
          QStringLiteral("You cannot have an indexed cost base if the original asset acquired was after 21/09/1999."),
          indexedOrNot);
    if ((a > 0 || b > 0 || c > 0) && !effective.isValid())
      return Refuse(QStringLiteral("You must enter the effective date of the cost base and reduced cost base."),
                    FEffective);
    if (effective.isValid() && acquired.isValid() && effective < acquired)
      return Refuse(
          QStringLiteral("The effective date of the cost base cannot be earlier than the date of acquisition."),
          FEffective);
    return true;
  }

 private:
  // Once enabled while the screen is open, 1A stays enabled.
  void EnableIndexed() { SetEditEnabled(FIndexed, true, true); }

  void RolloverDateChanged() {
    const QDate rollover = TypedDate(FRollover->text());
    if (rollover.isValid() && rollover < kIndexationEnd) EnableIndexed();
    UpdateQuestion(true);
  }

  // The 21 September 1999 question is open only for a rollover date of that day.
  void UpdateQuestion(bool changed) {
    const bool open = TypedDate(FRollover->text()) == kIndexationEnd;
    for (QCheckBox* box : {FYes, FNo}) {
      if (!open && box->isChecked()) {
        box->setChecked(false);
        SetFieldUnchecked(box == FYes ? 732 : 733);
      }
      box->setEnabled(open);
    }
    if (open && (changed || !VisionImpairedMode)) FYes->setFocus();
  }

  TTaxEdit* FEffective = nullptr;
  TTaxEdit* FRollover = nullptr;
  TTaxEdit* FIndexed = nullptr;
  TTaxEdit* FNonIndexed = nullptr;
  TTaxEdit* FReduced = nullptr;
  QCheckBox* FYes = nullptr;
  QCheckBox* FNo = nullptr;
};

std::vector<TKitControl> CostBaseRows() {
  std::vector<TKitControl> rows = CGTDetailHeadingRows("<T1>Section 2 – Calculated/adjusted cost base<.>");
  rows.push_back(
      Paragraph("Complete this section only if you have an already calculated, adjusted or reduced cost base for this "
                "asset, for example one given to you by the trustee of a deceased estate for an inherited asset, or "
                "one carried over from an asset you gave up in a rollover. Otherwise click <T1>Next<.> and <@qivo> "
                "will calculate the cost base for you. Enter expenses incurred after the date of the cost base "
                "calculation on the screens that follow.")
          .Named("EventDescLbl"));
  rows.push_back(DateEntry(729, "<AL><Y5>What is the <C12;T4;J199>date<.> of the cost base calculation?")
                     .Named("EffectiveDateEdit"));
  rows.push_back(DateEntry(730,
                           "<J198>If the asset was subject to a rollover, what was the date the original asset was "
                           "acquired?<.>")
                     .Named("DateofRolloverEdit"));
  rows.push_back(
      TickPair("If this date is 21 September 1999, did the transaction occur after 11.45am legal time in the "
               "capital territory on 21/9/1999?",
               732, "Yes", 733, "No")
          .Named("PreLegal"));
  rows.push_back(
      Amount(734, "Cost element 1A – <C12;T4;J200>Indexed cost base<.> of the asset").Named("AssetIndCostBaseEdit"));
  rows.push_back(Amount(735, "Cost element 1B – <C12;T4;J201>Non-indexed cost base<.> of the asset")
                     .Named("AssetDisCostBaseEdit")
                     .WithNote("If the discount method is available to you, you may not be able to access the "
                               "discount method if this is not completed.",
                               "NoteLbl"));
  rows.push_back(
      Amount(736, "Cost element 1C – <C12;T4;J202>Reduced cost base<.> of the asset").Named("AssetRedCostBaseEdit"));
  return rows;
}

// Every caption but the short ones is a question far wider than the caption column may grow (220
// pixels): the column is that wide, declared rather than measured from the captions' texts.
QIVO_REGISTER_KIT_SCREEN(
    TQCGT_11, TKitKind::Entry,
    {.caption = ItemScreenCaption("18"), .captionWidth = 220, .help = 19, .controls = CostBaseRows()});

}  // namespace
