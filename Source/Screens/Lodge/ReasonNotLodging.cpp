// Screen 216: the reason for not lodging in future, on up to three lines (fields 702 to 704).
// Field 701 records that a reason was given, field 700 that none was.

#include "FieldStore.h"
#include "LodgeScreens.h"
#include "TaxEdit.h"

namespace {
constexpr int kLine1 = 702, kLine2 = 703, kLine3 = 704;
constexpr int kReasonGiven = 701, kNoReason = 700;
constexpr int kLineLength = 50;
// Letters, digits, blank and ! @ $ % & * ( ) - = [ ] ; : ' " , . ? /  (the comma last).
const char* const kReasonCharacters = "A..Z,a..z,0..9, ,!,@,$,%,&,*,(,),-,=,[,],;,:,',\",.,?,/,,";

class TLodge10 : public TLodgeScreen {
 public:
  TLodge10(const TKitDeclaration& declaration, QWidget* owner) : TLodgeScreen(declaration, owner) {
    for (int field : {kLine1, kLine2, kLine3}) EditFor(field)->SetValidChars(QString::fromLatin1(kReasonCharacters));
    // Lines 2 and 3 only continue line 1: without it they are emptied.
    for (int field : {kLine2, kLine3})
      connect(EditFor(field), &QLineEdit::textChanged, this, [this] {
        if (!EditFor(kLine1)->text().trimmed().isEmpty()) return;
        EditFor(kLine2)->clear();
        EditFor(kLine3)->clear();
      });
  }

 protected:
  void NextClicked() override { MoveToNextSubScreen(); }
  // Whether a reason was given follows the lines as typed, however the screen is left or saved.
  void StoreDerivedFields() override {
    TLodgeScreen::StoreDerivedFields();
    auto line = [](int field) { return GetFieldStr(field).trimmed(); };
    const bool given = !line(kLine1).isEmpty();
    const bool none = !given && line(kLine2).isEmpty() && line(kLine3).isEmpty();
    // Each flag is set once, so that a store of what is stored already changes nothing.
    given ? SetFieldChecked(kReasonGiven) : SetFieldUnchecked(kReasonGiven);
    none ? SetFieldChecked(kNoReason) : SetFieldUnchecked(kNoReason);
  }

  bool CheckValid() override {
    if (EditFor(kLine1)->text().trimmed().isEmpty() &&
        !(EditFor(kLine2)->text().trimmed().isEmpty() && EditFor(kLine3)->text().trimmed().isEmpty())) {
      return Refuse(QStringLiteral("First line of a reason must be entered"), EditFor(kLine1));
    }
    return true;
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TLodge10, TKitKind::Entry,
                         {
                             .caption = NeedToLodgeCaption,
                             .help = 984,
                             .texts = {"<T1>Will you need to lodge tax returns in future?<T0>",
                                       "If you will not need to lodge tax returns in future, type the reason "
                                       "below, for example \"My only income will be a government pension\". "
                                       "Otherwise leave the lines blank.",
                                       "Click Next to go on to the non-lodgment advice."},
                             .controls = {TextEntry(kLine1, "Reason", kLineLength), TextEntry(kLine2, "", kLineLength),
                                          TextEntry(kLine3, "", kLineLength)},
                         });
