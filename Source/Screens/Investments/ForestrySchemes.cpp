// Item 23: income from forestry managed investment schemes. Each interest is one worksheet (kind
// 1710): 3002 asks its description, participation type and CGT event, 3003 or 3004 its amounts
// (the same worksheet reopened), and 3005 whether there is another, with the item's totals.

#include "AppMessages.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ForestryTotals.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "Worksheets.h"

#include <QComboBox>
#include <QEvent>
#include <QTimer>
#include <utility>

namespace {

// Worksheets of this kind are numbered from 1, as in OpenWorksheet and RememberedInterest.
// GetWorksheetFieldStr counts from 0, so calls to it pass the number less one.
constexpr int kKind = 1710;

// The worksheet that 3002 was left with: 3003 and 3004 reopen it.
int RememberedInterest = 0;

// An unanswered question reads as No, because only the text Yes, in either case, gives true.
bool IsYes(int field) { return GetFieldStr(field).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0; }

// A Next abandoned after its message: the position still moves on (to 3005), so that the
// screen's check runs and refuses, which keeps the user on this screen as it is, the focus on the
// control that needs an answer.
void AbandonNext(const QString& text, QWidget* focus, bool& abandoned) {
  // The flag must be set before the position changes, because the check that the move brings on
  // reads it. Without the flag that check would judge the screen on its own rules and could let
  // the user leave with the question unanswered.
  ShowAppMessage(text);
  focus->setFocus();
  abandoned = true;
  SetSubScreen(5);
}

QIVO_KIT_SCREEN(
    TYesNoScreen, TQFMIS_01,
    {
        .caption = ItemScreenCaption("23"),
        .help = 791,
        .texts = {"<T1>Did you receive income from a <C12;J791>forestry managed investment scheme<.><T1> (FMIS)?",
                  "Initial participants show thinning receipts and the market value of an interest they no longer "
                  "hold or whose market value was reduced by a CGT event; subsequent participants show thinning "
                  "receipts and the proceeds of a CGT event less their deductions."},
        .deletion = {2463, 2464, 2465, 2461},
        .onNo =
            [](TKitScreen& s) {
              // The result of the deletion is not looked at: the interview goes on to screen 2601
              // whether or not the data was deleted.
              DeleteItemData(s.Spec().deletion, true);
              SetPositionToScreen(2601);
            },
    });

class TQFMISIncomeDataEntry : public TKitScreen {
 public:
  // The answer in 712 decides whether 713 can be answered, so each change of 712 is followed while
  // the user is on the screen. The first state is set in Shown.
  TQFMISIncomeDataEntry(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    EditFor(710)->SetValidChars(QStringLiteral("A..Z,a..z,0..9, ,',-"));
    connect(List(712), &QComboBox::currentTextChanged, this, [this] { CGTEventChanged(); });
  }

 protected:
  // The combo box signals only a change of text. A worksheet that opens with the answer already in
  // place may give no signal, so the state of 713 is brought into line here as well.
  void Shown() override { CGTEventChanged(); }
  bool CheckValid() override {
    // An abandoned Next has already shown its message, so the check refuses without a second one.
    // The exchange also resets the flag, and the next attempt to leave is judged afresh.
    if (std::exchange(FAbandoned, false)) return false;
    const QString type = List(711)->currentText(), cgt = List(712)->currentText();
    // Complete means that a participation type is chosen and the CGT questions are answered:
    // either No, or Yes together with an answer in 713. Yes with 713 empty is not complete.
    const bool complete = !type.isEmpty() && ((cgt == QLatin1String("Yes") && !List(713)->currentText().isEmpty()) ||
                                              cgt == QLatin1String("No"));
    // A description is demanded only once the other answers are complete, so a worksheet left
    // wholly empty is not stopped here. Spaces alone count as no description.
    if (EditFor(710)->text().trimmed().isEmpty() && complete) {
      return Refuse(QStringLiteral("You must enter a description for this interest."), EditFor(710));
    }
    // A stored interest (the one edited is not the new worksheet after the stored ones) keeps its
    // participation type.
    if (Frame().GetWorksheetNumber() != GetWorksheetCount(kKind) + 1 && type.isEmpty()) {
      ShowAppMessage(QStringLiteral("Indicate your participation in this interest"));
      List(711)->setFocus();
      return false;
    }
    return true;
  }
  // The questions are checked in screen order, but only once a description is typed; the first
  // unanswered one stops Next. With the description blank the checks are left to CheckValid, which
  // runs as the position moves on.
  void NextClicked() override {
    if (!EditFor(710)->text().trimmed().isEmpty()) {
      if (List(711)->currentText().isEmpty())
        return Abandon(QStringLiteral("You must select a participant type for this interest."), List(711));
      if (List(712)->currentText().isEmpty())
        return Abandon(QStringLiteral("You must specify whether a CGT event occurred for this interest."), List(712));
      if (List(713)->isEnabled() && List(713)->currentText().isEmpty())
        return Abandon(QStringLiteral("As you have indicated that a CGT event occurred, you must specify whether you "
                                      "still hold this interest."),
                       List(712));
    }
    // The number has to be kept before the position changes, because the constructors of 3003 and
    // 3004 open whatever worksheet it names.
    RememberedInterest = Frame().GetWorksheetNumber();
    const QString type = List(711)->currentText();
    // Initial participants go to 3003 and subsequent ones to 3004. The last branch, to 3005, is
    // reached with no type chosen, which the checks above allow only when the description is
    // blank.
    if (type.compare(QLatin1String("Initial participant"), Qt::CaseInsensitive) == 0)
      SetSubScreen(3);
    else if (type == QLatin1String("Subsequent participant"))
      SetSubScreen(4);
    else
      SetSubScreen(5);
  }

 private:
  QComboBox* List(int field) const { return qobject_cast<QComboBox*>(ControlFor(field)); }
  // 713 has a meaning only after a CGT event. When 712 is No or empty, its answer is removed
  // before it is disabled, so that an earlier Yes cannot stay behind and be read as an interest
  // still held.
  void CGTEventChanged() {
    const bool yes = List(712)->currentText() == QLatin1String("Yes");
    if (!yes) List(713)->setCurrentIndex(-1);
    List(713)->setEnabled(yes);
  }
  void Abandon(const QString& text, QWidget* focus) { AbandonNext(text, focus, FAbandoned); }
  // Set by an abandoned Next and cleared by the check that follows it.
  bool FAbandoned = false;
};
// The worksheetKind entry ties the screen to worksheets of kind 1710, so its four controls show
// and fill the fields of one interest at a time. The type names listed for 711 are compared as
// text in NextClicked and in the amount screens, so a change of wording must be made in all of
// them.
QIVO_REGISTER_KIT_SCREEN(
    TQFMISIncomeDataEntry, TKitKind::Worksheet,
    {
        .caption = ItemScreenCaption("23"),
        .help = 791,
        .texts = {"<T1>Enter the details of one interest in a forestry managed investment scheme.<T0>"},
        .controls = {TextEntry(710, "Description of this interest (not sent to the ZRV)", 50),
                     Combo(711, "What is your participation in this interest?",
                           {"Initial participant", "Subsequent participant"}, 30),
                     Combo(712, "Did a CGT event occur for this interest?", {"No", "Yes"}, 3),
                     Combo(713, "If so, do you still hold this interest?", {"No", "Yes"}, 3)},
        .worksheetKind = kKind,
    });

// The last stored interest of a participation type (0: none).
int LastInterestOf(const QString& type) {
  int found = 0;
  // The loop does not stop at the first match, so the highest number wins. With stored types
  // Initial, Subsequent, Initial, the result is 3 for Initial and 2 for Subsequent.
  for (int n = 1; n <= GetWorksheetCount(kKind); ++n)
    if (GetWorksheetFieldStr(kKind, n - 1, 711).compare(type, Qt::CaseInsensitive) == 0) found = n;
  return found;
}

// 3003 and 3004: the amounts of the remembered interest; its income is worked out as each amount
// is left. Coming from 3002 the amounts of the other participation type go; coming back (Back
// from 3005) the screen shows an interest of its own type as it was stored, and changes nothing.
class TParticipantScreen : public TKitScreen {
 public:
  // The derived screen passes its participation type, the amounts that belong to the other type
  // and its own amounts. The worksheet has to be opened first, since the clearing below works on
  // the fields of the open worksheet.
  TParticipantScreen(const TKitDeclaration& declaration, QWidget* owner, const QString& type,
                     std::initializer_list<int> cleared, std::initializer_list<int> amounts)
      : TKitScreen(declaration, owner) {
    if (Frame().MovingBack()) {
      // The remembered interest is kept when its stored type matches this screen. The test for a
      // number above 0 comes first because the lookup would otherwise be made with index -1.
      const bool remembered =
          RememberedInterest > 0 &&
          GetWorksheetFieldStr(kKind, RememberedInterest - 1, 711).compare(type, Qt::CaseInsensitive) == 0;
      // When the remembered interest is of the other type, the last stored one of this type takes
      // its place, and later screens then use that number too. If there is none, the remembered
      // number is left alone.
      if (!remembered && LastInterestOf(type) > 0) RememberedInterest = LastInterestOf(type);
      Frame().OpenWorksheet(kKind, RememberedInterest);
    } else {
      Frame().OpenWorksheet(kKind, RememberedInterest);
      // The type may have been changed on 3002 since the amounts were entered, so those of the
      // other type must not remain in the worksheet. The income in 714 goes too, as it was worked
      // out from the earlier amounts.
      for (int f : cleared) ClearField(f);
      ClearField(714);
    }
    // The description is shown only to identify the interest; it is edited on 3002.
    EditFor(710)->setEnabled(false);
    for (int f : amounts) {
      // The filter lets this class see the loss of focus of each amount, without a separate
      // handler for each edit.
      EditFor(f)->installEventFilter(this);
      FAmounts << f;
    }
    // Tags up to 9999 are field numbers and show the field in whole dollars, so V714 gives the
    // income. Higher numbers stand for words chosen from the answers: V10003 gives "still" when
    // 713 is Yes and "no longer" otherwise.
    const auto tags = [](int id) {
      if (id <= 9999) return QString::number(RoundToInt(GetFieldVal(id, true)));
      switch (id) {
        case 10001: return GetFieldStr(711);
        case 10002: return IsYes(712) ? QStringLiteral("occurred") : QStringLiteral("did not occur");
        case 10003: return IsYes(713) ? QStringLiteral("still") : QStringLiteral("no longer");
        default: return QString();
      }
    };
    // Labels are counted from 0 in the order of the declared texts. The screen for subsequent
    // participants declares only two texts and so has no label 2, hence the test.
    for (int i : {1, 2})
      if (TTextLbl* label = TextLabel(i)) label->TagEvents().onScreenTag = tags;
  }

 protected:
  // Supplied by each derived screen, because the two participation types work out their income
  // differently. It is called between the saving of the screen fields and the storing of the
  // worksheet.
  virtual void RecalculateRow() = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      for (int f : FAmounts)
        if (watched == EditFor(f)) AmountLeft(f);
    }
    // The event is passed on in every case, so the edit still does its own work on losing focus.
    return TKitScreen::eventFilter(watched, event);
  }
  // Virtual so that a screen can correct or question an amount before the income is worked out
  // from it.
  virtual void AmountLeft(int field) {
    Q_UNUSED(field)
    Recalculate();
  }
  // The interest's income from the amounts on the screen; the worksheet is stored with it.
  void Recalculate() {
    // The order matters: the amounts go from the screen to the fields, the income is worked out
    // from the fields, and only then is the worksheet stored. The label is refreshed last so that
    // it shows the new income.
    Frame().SaveScreenFields();
    RecalculateRow();
    Frame().SaveCurrentWorksheet();
    TextLabel(1)->Refresh();
  }
  // The item's totals read every stored interest through the window fields; this interest is
  // stored first and put back into the window afterwards.
  void RecalculateTotal(void (*total)()) {
    Recalculate();
    total();
    // Without this the window would be left on another interest after the total, and later reads
    // of the fields would take that interest's amounts.
    SelectWorksheet(kKind, Frame().GetWorksheetNumber());
  }
  // Amounts hidden by the answers are cleared, in the edit and the field.
  void Hide(std::initializer_list<int> fields) {
    // The field is cleared along with the edit, so an amount entered under earlier answers no
    // longer counts towards the income. The caption is found by its object name, such as
    // Field726Lbl for field 726, and passed over if there is none.
    for (int f : fields) {
      EditFor(f)->clear();
      EditFor(f)->hide();
      if (QWidget* caption = findChild<QWidget*>(QStringLiteral("Field%1Lbl").arg(f))) caption->hide();
      ClearField(f);
    }
  }
  // A typed 0 is not blank, which lets the user state that there is no amount.
  bool Blank(int field) const { return EditFor(field)->text().trimmed().isEmpty(); }
  bool Refuse(const QString& text, int field) {
    AbandonNext(text, EditFor(field), FAbandoned);
    return false;
  }
  // Reads the flag and resets it in one step, so one abandoned Next causes one refusal.
  bool Abandoned() { return std::exchange(FAbandoned, false); }

  // Copies of the answers in 712 and 713, taken in Shown. These screens have no controls for the
  // two questions, so the copies hold while the screen is up.
  bool FCGT = false, FHeld = false;

 private:
  bool FAbandoned = false;
  QList<int> FAmounts;
};

class TQFMISIncomeInitialParticipant : public TParticipantScreen {
 public:
  TQFMISIncomeInitialParticipant(const TKitDeclaration& d, QWidget* owner)
      : TParticipantScreen(d, owner, QStringLiteral("Initial participant"), {715, 716, 717, 718, 719, 720, 721},
                           {725, 726, 727}) {}

 protected:
  void Shown() override {
    FCGT = IsYes(712);
    FHeld = IsYes(713);
    // The second label states that a CGT event occurred, so it may be seen only when one did.
    TextLabel(2)->setVisible(FCGT);
    if (!FCGT)
      Hide({726, 727});
    else
      Hide({FHeld ? 727 : 726});
  }
  void RecalculateRow() override { CalcFMISInitialParticipantRow(); }
  bool CheckValid() override {
    if (Abandoned()) return false;
    // The total is worked out only after the abandoned case is ruled out.
    RecalculateTotal(CalcFMISInitialParticipantTotal);
    return true;
  }
  void NextClicked() override {
    // The amounts are stored before the checks for blanks, so what was typed is kept even if Next
    // is then abandoned.
    Recalculate();
    if (FCGT && FHeld && Blank(726)) {
      Refuse(QStringLiteral("You must specify the amount by which the market value of this interest is reduced."), 726);
      return;
    }
    if (FCGT && !FHeld && Blank(727)) {
      Refuse(QStringLiteral("You must specify the market value of this interest at the time of the CGT event."), 727);
      return;
    }
    SetSubScreen(5);
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQFMISIncomeInitialParticipant, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("23"),
        .help = 791,
        .texts = {"You have indicated that you are an initial participant in this interest.",
                  "The total income for this interest is <T1>$<V714><T0>",
                  "You have indicated that a CGT event occurred and you <V10003> hold your forestry interest."},
        .controls = {TextEntry(710, "Description of this interest", 50),
                     Amount(725, "Enter the total amount you received in <@IncomeYear> for thinning proceeds"),
                     Amount(726, "Enter the amount by which the market value of your interest is reduced"),
                     Amount(727, "Enter the market value of the interest at the time of the CGT event")},
    });

class TQFMISIncomeSubsequentParticipant : public TParticipantScreen {
 public:
  TQFMISIncomeSubsequentParticipant(const TKitDeclaration& d, QWidget* owner)
      : TParticipantScreen(d, owner, QStringLiteral("Subsequent participant"), {725, 726, 727},
                           {715, 720, 721, 716, 718, 717, 719}) {
    // The signal comes from the user's typing and not from setText, so the rule follows each
    // keystroke. The cap to 100 in AmountLeft gives no signal and needs none, as the percentage
    // stays above zero.
    connect(EditFor(718), &QLineEdit::textEdited, this, [this] { PercentageRule(); });
  }

 protected:
  void Shown() override {
    FCGT = IsYes(712);
    FHeld = IsYes(713);
    // Without an event only the thinning proceeds in 715 remain, because 3002 also empties the
    // answer in 713 and the second group is hidden as well.
    if (!FCGT) Hide({720, 721, 716});
    if (!FHeld) Hide({718, 717, 719});
    PercentageRule();
  }
  void AmountLeft(int field) override {
    // A percentage above 100 is brought down to it: 150 becomes 100 before the income is worked
    // out.
    if (field == 718 && EditFor(718)->NumValue() > 100) EditFor(718)->setText(QStringLiteral("100"));
    // The two amounts are compared only when both are above zero, so the first one typed raises no
    // message. A decrease of 5000 against a value of 4000 is questioned; equal amounts pass.
    if ((field == 717 || field == 719) && EditFor(717)->NumValue() > 0 && EditFor(719)->NumValue() > 0 &&
        EditFor(719)->NumValue() < EditFor(717)->NumValue()) {
      ShowAppMessage(
          QStringLiteral("The decrease in market value of this forestry interest as a result of the CGT "
                         "event must not be greater than the market value of this forestry interest just "
                         "before the CGT event."));
      // The focus is still on its way to another control while this event is handled, so it is
      // taken back only once the event loop runs again. The edit is also the timer's context, so
      // the call is dropped if the edit is destroyed first.
      QTimer::singleShot(0, EditFor(field), [e = EditFor(field)] { e->setFocus(); });
      return;
    }
    Recalculate();
  }
  void RecalculateRow() override { CalcFMISSubsequentParticipantRow(); }
  bool CheckValid() override {
    if (Abandoned()) return false;
    RecalculateTotal(CalcFMISSubsequentParticipantTotal);
    return true;
  }
  void NextClicked() override {
    Recalculate();
    if (FCGT) {
      // The three amounts share one message, and the focus goes to the first blank one in this
      // order. A typed 0 counts as an answer.
      for (int f : {720, 721, 716})
        if (Blank(f)) {
          Refuse(QStringLiteral("You must specify the total forestry scheme deductions for this interest (enter ‘0’ "
                                "if \rthere are no deductions), the total amount of any incidental forestry scheme "
                                "\rreceipts you received for this interest (enter ‘0’ if there are no receipt amounts) "
                                "\rand the market value of this interest at the time of the CGT event."),
                 f);
          return;
        }
      // An interest still held needs either the percentage or the pair of decrease and earlier
      // market value. Half a pair is asked to be completed first; the general message comes only
      // when all three are blank.
      if (FHeld) {
        if (!Blank(717) && Blank(719)) {
          Refuse(QStringLiteral("As you have entered a decrease in the market value of the interest as a result of "
                                "\ra CGT event, you must also specify the market value of this interest just before "
                                "\rthe CGT event."),
                 719);
          return;
        }
        if (!Blank(719) && Blank(717)) {
          Refuse(QStringLiteral("As you have entered the market value of this interest just before the CGT event, "
                                "\ryou must also specify the decrease in the market value of the interest as a result "
                                "\rof a CGT event."),
                 717);
          return;
        }
        if (Blank(718) && Blank(717) && Blank(719)) {
          Refuse(QStringLiteral("You have indicated that you still hold this interest. Enter the percentage by which "
                                "\rthe market value of this forestry interest has changed (if the percentage "
                                "amount\rhas been provided to you) or the decrease (if any) in the market value of "
                                "the\rinterest as a result of the CGT event and the market value of this forestry "
                                "interest\rjust before the CGT event."),
                 718);
          return;
        }
      }
    }
    SetSubScreen(5);
  }

 private:
  // A percentage replaces the decrease and the market value before the event.
  void PercentageRule() {
    // When the interest is no longer held these edits are hidden, so there is nothing to switch.
    if (!FHeld) return;
    // A blank or zero percentage opens the two amounts again, but what was cleared from them does
    // not come back.
    const bool percentage = EditFor(718)->NumValue() > 0;
    for (int f : {717, 719}) {
      if (percentage) EditFor(f)->clear();
      EditFor(f)->setEnabled(!percentage);
    }
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQFMISIncomeSubsequentParticipant, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("23"),
        .help = 791,
        .texts = {"You have indicated that you are a subsequent participant in this interest.",
                  "The total income for this interest is <T1>$<V714><T0>"},
        .controls = {TextEntry(710, "Description of this interest", 50),
                     Amount(715, "Enter the total amount you received in <@IncomeYear> for thinning proceeds"),
                     Amount(720, "Total forestry scheme deductions for this interest"),
                     Amount(721, "Incidental forestry scheme receipts (thinning proceeds of earlier years only)"),
                     Amount(716, "Market value of the interest at the time of the CGT event"),
                     Amount(718, "Percentage by which the market value changed", ntNumeric),
                     Amount(717, "Decrease in market value as a result of the event"),
                     Amount(719, "Market value just before the event")},
    });

class TQFMISIncomeAnotherInterest : public TKitScreen {
 public:
  TQFMISIncomeAnotherInterest(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The totals are worked out again for each tag, so the label is right whenever it is drawn.
    // The totals of the two participation types come before the item's total.
    TextLabel(2)->TagEvents().onScreenTag = [](int id) {
      CalcFMISInitialParticipantTotal();
      CalcFMISSubsequentParticipantTotal();
      CalcFMISIncomeTotal();
      // V722 shows the initial participants' total and V723 the subsequent participants'; the
      // remaining tag, V724, shows the item's total.
      const int field = id == 722 ? 2463 : id == 723 ? 2464 : 2465;
      return QStringLiteral("$") + QString::number(RoundToInt(GetFieldVal(field, true)));
    };
  }

 protected:
  // The worksheets may have changed since the label was last drawn, so the totals are stored again
  // each time the screen appears.
  void Shown() override {
    CalcFMISInitialParticipantTotal();
    CalcFMISSubsequentParticipantTotal();
    CalcFMISIncomeTotal();
    TextLabel(2)->Refresh();
  }
};
// Yes returns to 3002 for another interest; No leaves the item for screen 2601.
QIVO_REGISTER_KIT_SCREEN(
    TQFMISIncomeAnotherInterest, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("23"),
        .help = 791,
        .texts = {"<AL;T1>Did you receive any other income from a forestry managed investment scheme (FMIS)?<T0>",
                  "Each interest needs its own worksheet.",
                  "Initial participant <V722>\nSubsequent participant <V723>\nTotal income amount <V724>"},
        .onYes = GoToSubScreen(2),
        .onNo = [](TKitScreen&) { SetPositionToScreen(2601); },
    });

}  // namespace
