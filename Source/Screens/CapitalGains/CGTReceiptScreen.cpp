#include "CGTReceiptScreen.h"

#include "CGTCommon.h"
#include "CGTDetailScreen.h"
#include "CGTScreens.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "TaxEdit.h"
#include "TextLbl.h"

TCGTReceiptScreen::TCGTReceiptScreen(const TKitDeclaration& declaration, QWidget* owner, TReceiptEvent event)
    : TKitScreen(declaration, owner), FEvent(event) {
  FDesc = EditFor(710);
  FProceeds = EditFor(1136);
  FCosts = EditFor(1137);
  FGain = EditFor(1138);
  FLoss = EditFor(1141);
  FDate = EditFor(739);
  for (TTaxEdit* shown : {FGain, FLoss}) SetEditEnabled(shown, false, true);
  // Other receipts keep the order of their rows; for a screen reader the captions leave it (on
  // both screens) and the heading and "Details required" of other receipts join it.
  if (FEvent.kind == 462 || VisionImpairedMode) SetAutoTabOrder(false);
  for (TTaxEdit* e : {FDesc, FProceeds, FCosts, FDate})
    connect(e, &QLineEdit::textChanged, this, [this] {
      ShowGainAndLoss();
      AmountsChanged();
    });
}

void TCGTReceiptScreen::Shown() {
  if (!FOpened) {
    // The receipt's worksheet: the one being entered when the user came back to it, else a new one.
    FOpened = true;
    CGTWorksheetKind = FEvent.kind;
    if (ReopenCGTWorksheet)
      Frame().OpenWorksheet(FEvent.kind, CGTWorksheetNumber);
    else
      Frame().OpenNewWorksheet(FEvent.kind);
    if (VisionImpairedMode) {
      CGTSpeakQuestions(*this);
      if (FEvent.kind == 462)
        for (const char* text : {"HeadingLbl", "DetailsLbl"})
          if (auto* label = Named<TTextLbl>(text)) label->setFocusPolicy(Qt::TabFocus);
    }
  }
  MarkCGTEventEntered(QString::fromLatin1(FEvent.eventName));
  Frame().SetWorksheetPickListVisible(true);
  ReopenCGTWorksheet = false;
  ShowGainAndLoss();
}

TMoneyUnits TCGTReceiptScreen::Gain() const { return ToUnits(FProceeds->NumValue()) - ToUnits(FCosts->NumValue()); }

bool TCGTReceiptScreen::ProceedsEntered() const { return FProceeds->NumValue() > 0; }

bool TCGTReceiptScreen::NothingTyped() const {
  for (const TTaxEdit* e : {FDesc, FProceeds, FCosts, FDate})
    if (!e->text().trimmed().isEmpty() && e->text() != QLatin1String("  /  /    ")) return false;
  return true;
}

void TCGTReceiptScreen::ShowGainAndLoss() {
  const TMoneyUnits gain = Gain();
  FGain->SetNumValue(gain > 0 ? FromUnits(gain) : 0);
  FLoss->SetNumValue(gain < 0 ? FromUnits(-gain) : 0);
}

void TCGTReceiptScreen::NextClicked() { MoveSubScreenBy(FEvent.toEnd); }

// Only what the user can see and change is checked. A receipt with an amount but no description
// is asked for its description (a loss alone too); amounts that net to nothing are an answer.
bool TCGTReceiptScreen::CheckValid() {
  if (Frame().MovingBack()) return true;
  const bool described = !FDesc->text().trimmed().isEmpty();
  const bool amounts = !FProceeds->text().trimmed().isEmpty() || !FCosts->text().trimmed().isEmpty();
  if (!described && !amounts) return true;  // nothing entered
  if (!described) return Refuse(QStringLiteral("Enter a description for this receipt."), FDesc);
  if (Gain() != 0) {
    if (!CheckGainOrLossAnswers()) return false;
  } else if (!amounts) {
    return Refuse(QStringLiteral("Enter amount."), FProceeds);
  }
  return TKitScreen::CheckValid();
}

void TCGTReceiptScreen::StoreDerivedFields() {
  TKitScreen::StoreDerivedFields();
  ProceedsEntered() ? SetFieldChecked(1196) : SetFieldUnchecked(1196);
}

std::vector<TKitControl> CGTReceiptRows(const char* heading, const char* proceedsCaption, const char* costsCaption) {
  // Whole dollars, at most 8 digits.
  const auto dollars = [](int field, const char* caption, const char* name) {
    TKitControl c = Amount(field, caption).Named(name);
    c.maxLength = 8;
    return c;
  };
  return {Paragraph(heading).Named("HeadingLbl"),
          Paragraph("<T1>Details required<.>").Named("DetailsLbl"),
          TextEntry(710, "Description of asset", 40).Named("DescEdit").Width(300),
          dollars(1136, proceedsCaption, "ProceedsEdit"),
          dollars(1137, costsCaption, "CostsEdit"),
          Amount(1138, "Capital gain").Named("GainEdit"),
          Amount(1141, "Capital loss").Named("LossEdit"),
          DateEntry(739, "").Named("DateofCGTEventEdit").OnlyWhen([] { return false; })};
}
