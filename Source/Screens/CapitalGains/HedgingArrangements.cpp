// Screens 2108 and 2109: a capital gain or loss from a hedging financial arrangement under the
// taxation of financial arrangements rules, one worksheet (kind 2017) per arrangement, and the
// question whether there is another. The choice table takes each worksheet as a non-active asset
// of type "TN".

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "TaxEdit.h"

#include <QKeyEvent>

namespace {

constexpr int kTofaKind = 2017;
constexpr int kAmountFields[] = {1135, 1138, 1141};
const QString kOneAmountOnly =
    QStringLiteral("Data can only be entered for one type of capital gain, or for a capital loss.");

class TQCGTTofa_01 : public TKitScreen {
 public:
  TQCGTTofa_01(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    CGTWorksheetKind = kTofaKind;
    SetAutoTabOrder(false);
    if (TTextLbl* attention = NoteLabel(0)) attention->SetKind(tlkAttention);
    for (int field : kAmountFields) {
      TTaxEdit* e = EditFor(field);
      e->setMaxLength(8);
      e->SetValidChars(QStringLiteral("0..9"));
      e->installEventFilter(this);
      connect(e, &TTaxEdit::exited, this, [this, e] { ExitEditBox(e); });
    }
  }

 protected:
  void Shown() override {
    if (!std::exchange(FOpened, true)) {
      if (ReopenCGTWorksheet)
        Frame().OpenWorksheet(kTofaKind, CGTWorksheetNumber);
      else
        Frame().OpenNewWorksheet(kTofaKind);
    }
    MarkCGTEventEntered(QStringLiteral("ceFinancialArrangements"));
    Frame().SetWorksheetPickListVisible(true);
    Frame().SetScreenIncomplete(true);
    ReopenCGTWorksheet = false;
  }
  void NextClicked() override {
    SetFieldChecked(1196);
    SetFieldStr(714, QStringLiteral("TN"));
    MoveToNextSubScreen();
  }
  bool CheckValid() override { return true; }

  // Typing a character into one amount while another holds one is refused: the amount typed into
  // is blanked and keeps the focus. One refusal says so once: the keys typed on after it into the
  // same box are held back with it until the box is entered again (as it is when the message
  // closes), never each told again. A shortcut (Ctrl+A) types nothing.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* e = qobject_cast<TTaxEdit*>(watched);
    if (e && event->type() == QEvent::FocusIn && FRefusedBox == e) FRefusedBox = nullptr;
    if (e && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const QString typed = key->text();
      const bool typing = !typed.isEmpty() && typed.at(0).isPrint() &&
                          !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
      if (typing && OthersHoldText(e)) {
        e->clear();
        e->setFocus();
        if (FRefusedBox != e) {
          FRefusedBox = e;
          ShowInformation(kOneAmountOnly);
        }
        return true;
      }
    }
    return TKitScreen::eventFilter(watched, event);
  }

 private:
  bool OthersHoldText(const TTaxEdit* except) const {
    for (int field : kAmountFields)
      if (EditFor(field) != except && !EditFor(field)->text().trimmed().isEmpty()) return true;
    return false;
  }
  // Leaving an amount while two or more hold text blanks the one left.
  void ExitEditBox(TTaxEdit* e) {
    int filled = 0;
    for (int field : kAmountFields)
      if (!EditFor(field)->text().trimmed().isEmpty()) ++filled;
    if (filled < 2) return;
    e->clear();
    ShowInformation(kOneAmountOnly);
  }

  bool FOpened = false;
  const TTaxEdit* FRefusedBox = nullptr;  // refused and said so, until it is entered again
};

QIVO_REGISTER_KIT_SCREEN(
    TQCGTTofa_01, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("18"),
        .captionWidth = 220,
        .help = 1505,
        .texts = {"You are entering data in the Taxation of financial arrangements (TOFA) – hedging financial "
                  "arrangements section of capital gains",
                  "<T1>Details required<.>",
                  "<T1>TN – non-active asset – Taxation of financial arrangements (TOFA) – hedging financial "
                  "arrangements<.>"},
        .controls = {TextEntry(710, "Description of asset", 40).Named("edtDescription").Width(300),
                     Amount(1135, "Capital gain – discount gain").Named("edtDiscountGain"),
                     Amount(1138, "Capital gain – other gain").Named("edtOtherGain"),
                     Amount(1141, "Capital loss").Named("edtCapitalLoss")},
        .notes = {"Do not apply the discount percentage to any discount gains at this stage. <@QivoCapitalized> "
                  "will apply the discount at <T1>Application of choices<.> or <T1>CGT summary<.>"},
    });

// 2109: another hedging financial arrangement? Yes begins a new worksheet; No goes on to the next
// ticked event, or the choice table.
class TQCGTTofa_02 : public TAnotherWorksheetScreen {
 public:
  TQCGTTofa_02(const TKitDeclaration& declaration, QWidget* owner)
      : TAnotherWorksheetScreen(declaration, owner, 1, ceFinancialArrangements) {}
};

QIVO_REGISTER_KIT_SCREEN(TQCGTTofa_02, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("18"),
                             .help = 1505,
                             .texts = {"<T1>Did you have another capital gain or capital loss from a hedging "
                                       "financial arrangement?<.>",
                                       "You are required to complete a CGT worksheet for each hedging financial "
                                       "arrangement in respect of which you have a capital gain or a capital loss."},
                             .showBack = false,
                         });

}  // namespace
