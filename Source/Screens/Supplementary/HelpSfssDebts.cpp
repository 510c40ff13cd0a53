// HELP and SFSS debts (page 79, screens 7901-7907): the balances of a HELP debt and of a
// Financial Supplement debt, so that the tax estimate includes the compulsory repayments. Nothing
// of it is lodged. Balances may come from a pre-fill download; the item then opens on a screen
// that offers to use them (7906), or on the downloaded balances already in the return (7907).
//
// The two debts (2756, 2757) are worked out from their amounts whenever those change here, so
// that the routing that reads them never sees a debt whose amounts were deleted.

#include "AppMessages.h"
#include "AttentionSections.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "FormatSettings.h"
#include "HelpSfssBalances.h"
#include "JumpSetters.h"
#include "Money.h"
#include "PrefillConfiguration.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace {
// Fields of the return. 2756 and 2757 hold results worked out from the other amounts. 2341 is a
// tick: PreFill sets it, and choosing any other route on 7906, or deleting on 7907, clears it.
enum : int {
  kHelpBalance = 544,
  kHelpNoticeDebts = 2117,
  kHelpVoluntary = 546,
  kHelpCompulsory = 547,
  kHelpDebt = 2756,
  kSfssBalance = 824,
  kSfssFurther = 825,
  kSfssVoluntary = 976,
  kSfssCompulsory = 971,
  kSfssDebt = 2757,
  kDownloadedHelp = 2339,
  kDownloadedSfss = 2340,
  kDownloadedInReturn = 2341,
};
// The amounts that No deletes on 7902 and 7904. The worked-out debts are not among them, so
// StoreDebts has to follow each deletion or the old debt would stay in the return.
const std::vector<int> kHelpGroup{kHelpBalance, kHelpNoticeDebts, kHelpVoluntary, kHelpCompulsory};
const std::vector<int> kSfssGroup{kSfssBalance, kSfssFurther, kSfssVoluntary, kSfssCompulsory};
// Both groups together; an amount added to one of them belongs here too. The downloaded balances
// 2339 and 2340 are left out, so clearing the item does not clear the download.
const std::vector<int> kWholeItem{kHelpBalance, kHelpNoticeDebts, kHelpVoluntary, kHelpCompulsory,
                                  kSfssBalance, kSfssFurther,     kSfssVoluntary, kSfssCompulsory};
const char* const kCaption = "HELP and SFSS";
const char* const kDeleteQuestion =
    "Data exists for this item. Are you sure you want to delete it? If you select ‘Yes’ all data for this item will "
    "be lost.";

// An amount with entered zeros read as 0.
TMoneyUnits Units(int field) { return ToUnits(GetFieldVal(field, true)); }
// Reads the edit itself, which may hold an amount not yet stored. A missing edit counts as 0, and
// so does anything within half a cent of it: 0.004 and -0.004 both give 0. Larger negative amounts
// keep their sign.
TMoneyUnits Units(TTaxEdit* edit) {
  const double v = edit ? edit->NumValue() : 0;
  return std::fabs(v) < 0.005 ? TMoneyUnits(0) : ToUnits(v);
}
// Repayments larger than the balance leave no negative debt: 1,000 less 1,200 gives 0, not -200.
TMoneyUnits NotBelowZero(TMoneyUnits u) { return u > 0 ? u : TMoneyUnits(0); }

// The debts of the stored amounts, entered zeros read as 0.
TMoneyUnits HelpDebt() {
  // With a balance of 20,000, notice debts of 3,000, voluntary repayments of 1,100 and a
  // compulsory repayment of 2,000, the debt is 19,900. A compulsory amount of -500, entered for a
  // decrease, raises the debt by 500 instead.
  return NotBelowZero(Units(kHelpBalance) + Units(kHelpNoticeDebts) - Units(kHelpVoluntary) - Units(kHelpCompulsory));
}
// Leaves out the further balance (825), unlike SfssTotal. With a balance of 5,000, a further 1,000
// and voluntary repayments of 500, this gives 4,500 and SfssTotal gives 5,500, so the two cannot
// stand in for each other.
TMoneyUnits SfssDebt() { return NotBelowZero(Units(kSfssBalance) - Units(kSfssVoluntary) - Units(kSfssCompulsory)); }
// The totals of the downloaded-balances screens, which count the further SFSS balance too.
TMoneyUnits HelpTotal(bool zeroTiny) {
  // zeroTiny is handed to GetFieldVal: true reads an entered zero as 0, for display; false takes
  // the amount as stored, for the test whether anything was entered before.
  auto u = [zeroTiny](int f) { return ToUnits(GetFieldVal(f, zeroTiny)); };
  return NotBelowZero(u(kHelpBalance) + u(kHelpNoticeDebts) - u(kHelpVoluntary) - u(kHelpCompulsory));
}
TMoneyUnits SfssTotal(bool zeroTiny) {
  auto u = [zeroTiny](int f) { return ToUnits(GetFieldVal(f, zeroTiny)); };
  return NotBelowZero(u(kSfssBalance) + u(kSfssFurther) - u(kSfssVoluntary) - u(kSfssCompulsory));
}

// The two debts from the amounts in the return.
void StoreDebts() {
  // Works from stored fields, not from edits, so amounts must be saved, written or cleared before
  // this is called. Both debts are rewritten each time, whichever group has changed.
  SetFieldVal(kHelpDebt, FromUnits(HelpDebt()));
  SetFieldVal(kSfssDebt, FromUnits(SfssDebt()));
}

// "$1,234.50" and "1234.50".
QString MoneyWithCents(TMoneyUnits u) { return FormatMoney(FromUnits(u), 2); }
QString Plain(TMoneyUnits u) { return QString::number(FromUnits(u), 'f', 2); }

// A label's text without its mark-up, its variables replaced.
QString PlainText(const TTextLbl* label) {
  static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
  // Variables are replaced before the mark-up is removed because they are written in angle
  // brackets themselves: stripping first would take out <@LastYear> and leave a gap in the
  // sentence.
  return TVariableManager::ReplaceVariables(label->Text().join(QLatin1Char(' '))).remove(markup).simplified();
}

// The end of the item: the income-test review when a debt needs it, else the end of the interview.
void LeaveItem() {
  // Either debt alone is enough to need the review. The stored debts decide, so they must be up to
  // date before LeaveItem is called.
  const bool debt = GetFieldVal(kHelpDebt, true) > 0 || GetFieldVal(kSfssDebt, true) > 0;
  if (debt && !IncomeTestsReviewed())
    SetScreen7908();
  else
    SetScreen8001();
}

// The debt screens: an attention box explaining the amount edit that has the focus, F8 in an
// edit shows the box's text in a message, and the debt line follows the amounts as they are left.
class TDebtScreen : public TKitScreen {
 public:
  // The order of `edits` numbers the sections: the first edit gets section 1, the next 2, and so
  // on. It must therefore follow the <s1>, <s2> order of the third note in the screen's
  // declaration.
  TDebtScreen(const TKitDeclaration& declaration, QWidget* owner, std::vector<int> edits)
      : TKitScreen(declaration, owner), FEdits(std::move(edits)) {
    SetAutoTabOrder(false);
    // Answers the <V123> tag in the notes with the debt; other tags get an empty text. The
    // function is only stored here, since DebtText is pure virtual and the derived screen is not
    // yet constructed.
    for (TTextLbl* l : findChildren<TTextLbl*>())
      l->TagEvents().onScreenTag = [this](int tag) { return tag == 123 ? DebtText() : QString(); };
    Box()->SetKind(tlkAttention);
    QList<QPair<QWidget*, int>> sections;
    int section = 0;
    for (int f : FEdits) {
      TTaxEdit* e = EditFor(f);
      sections.append({e, ++section});
      e->installEventFilter(this);
      connect(e, &TTaxEdit::exited, this, [this] { Recompute(); });
      // What a screen reader says of the edit: its whole label.
      if (auto* label = Named<TTextLbl>(qPrintable(e->objectName() + QStringLiteral("Lbl"))))
        e->setAccessibleDescription(PlainText(label) + QStringLiteral(". Press F8 for additional information"));
    }
    // With -1 the box keeps its last section when the focus moves on to a button, so the
    // explanation of the edit just left stays readable.
    ShowSectionOnFocus(this, Box(), sections, -1);
  }

 protected:
  // Counted from 0, this is the third note of the declaration, the one with the <s1>, <s2>
  // sections. Moving the notes about would turn another text into the attention box.
  TTextLbl* Box() const { return NoteLabel(2); }
  virtual TMoneyUnits Debt() const = 0;
  virtual int DebtField() const = 0;
  virtual QString DebtText() const = 0;

  // Starts with the first edit's explanation, before a focus change has chosen one, and works out
  // the debt line from the amounts now in the edits.
  void Shown() override {
    Box()->SetCurrentSection(1);
    Recompute();
  }
  // Recompute stores only this screen's debt, taken from its edits. Here both debts are worked out
  // again from the stored amounts, after the base class has done its part.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    StoreDebts();
  }
  // The focus has already set the box to the section of the edit in use, so its text is the right
  // one to show. Returning true keeps F8 from the edit; other events go on to the base class.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F8) {
      ShowAppMessage(Box()->GetPlainText());
      return true;
    }
    return TKitScreen::eventFilter(watched, event);
  }
  // FDebt is set before the labels are refreshed, because refreshing them asks DebtText for <V123>
  // and that reads FDebt. In the other order the line would show the previous debt.
  void Recompute() {
    FDebt = Debt();
    SetFieldVal(DebtField(), FromUnits(FDebt));
    for (TTextLbl* l : findChildren<TTextLbl*>()) l->Refresh();
  }
  TMoneyUnits Edit(int field) const { return Units(EditFor(field)); }

  TMoneyUnits FDebt = 0;

 private:
  std::vector<int> FEdits;
};

// ---- 7902 and 7904: the questions ------------------------------------------------------------------

class TQHECS_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // No offers to delete the HELP amounts and goes on to the Financial Supplement question.
  void NoClicked() override {
    // StoreDebts runs whatever the user answers: amounts that were deleted give a debt of 0, and
    // amounts that were kept give the same debt again.
    DeleteItemData(kHelpGroup, true);
    StoreDebts();
    GoToScreen(7904)(*this);
  }
};

class TQHECS_04 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void NoClicked() override {
    DeleteItemData(kSfssGroup, true);
    StoreDebts();
    // No to the Financial Supplement does not end the matter: a HELP debt entered on 7903 still
    // leads to the income-test review unless that is done. Only the HELP debt is tested here.
    if (GetFieldVal(kHelpDebt, true) > 0 && !IncomeTestsReviewed())
      SetScreen7908();
    else
      SetScreen8001();
  }
};

// ---- 7903: the HELP debt ---------------------------------------------------------------------------

class TQHECS_03 : public TDebtScreen {
 public:
  TQHECS_03(const TKitDeclaration& declaration, QWidget* owner)
      : TDebtScreen(declaration, owner, {kHelpBalance, kHelpNoticeDebts, kHelpVoluntary, kHelpCompulsory}) {
    // One character more than the 8 allowed in the other edits, which leaves room for the minus
    // sign of a decrease.
    EditFor(kHelpCompulsory)->setMaxLength(9);
  }

 protected:
  // The same sum as HelpDebt, but from the edits. Both results go to field 2756, so a change to
  // one formula must be made in the other.
  TMoneyUnits Debt() const override {
    return NotBelowZero(Edit(kHelpBalance) + Edit(kHelpNoticeDebts) - Edit(kHelpVoluntary) - Edit(kHelpCompulsory));
  }
  int DebtField() const override { return kHelpDebt; }
  // Groups the thousands, as in $1,234.50; the Financial Supplement screen shows the same amount
  // as $1234.50.
  QString DebtText() const override { return MoneyWithCents(FDebt); }

  // Voluntary repayments alone are no debt (also on Back).
  bool CheckValid() override {
    // Tests the text and not the value, so a typed 0 counts as a figure. 500 at (c) with the rest
    // empty is refused; 500 at (c) with 0 at (a) passes and gives a debt of 0.
    auto blank = [this](int f) { return EditFor(f)->text().trimmed().isEmpty(); };
    if (!blank(kHelpVoluntary) && blank(kHelpBalance) && blank(kHelpNoticeDebts) && blank(kHelpCompulsory)) {
      return Refuse(QStringLiteral("A figure must be entered at (a) or (b) or (d)"), EditFor(kHelpBalance), mtWarning);
    }
    return TKitScreen::CheckValid();
  }
  void NextClicked() override { SetPositionToScreen(7904); }
};

// ---- 7905: the Financial Supplement debt -------------------------------------------------------------

class TQHECS_05 : public TDebtScreen {
 public:
  TQHECS_05(const TKitDeclaration& declaration, QWidget* owner)
      : TDebtScreen(declaration, owner, {kSfssBalance, kSfssVoluntary, kSfssCompulsory}) {
    EditFor(kSfssCompulsory)->setMaxLength(9);
    // These replace the descriptions that the base constructor made from the labels. Their order
    // must match the fields in the loop below, which takes one text for each field in turn.
    const char* const texts[] = {
        "Accumulated FS debt shown on your SFSS information statement issued by the ZRV on "
        "<@HECSAndSFSSStatementIssueDate>. <@VI_TaxEditAdditionalInfo>",
        "FS voluntary repayments made to the ZRV after <@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>. "
        "<@VI_TaxEditAdditionalInfo>",
        "FS compulsory repayment advised by the ZRV after <@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>. "
        "<@VI_TaxEditAdditionalInfo>"};
    int i = 0;
    for (int f : {kSfssBalance, kSfssVoluntary, kSfssCompulsory})
      EditFor(f)->setAccessibleDescription(TVariableManager::ReplaceVariables(QString::fromUtf8(texts[i++])));
  }

 protected:
  TMoneyUnits Debt() const override {
    return NotBelowZero(Edit(kSfssBalance) - Edit(kSfssVoluntary) - Edit(kSfssCompulsory));
  }
  int DebtField() const override { return kSfssDebt; }
  QString DebtText() const override { return QStringLiteral("$") + Plain(FDebt); }

  void NextClicked() override {
    // Other ways of leaving the screen also come through here and keep their own destination. For
    // Next, the save must come before LeaveItem, which routes by the stored debts.
    if (!NextButtonPressed()) return;
    Frame().SaveScreenFields();  // the debts of the amounts as typed
    LeaveItem();
  }
};

// ---- 7906: the downloaded balances -----------------------------------------------------------------

// The amounts entered before the download, as stored.
bool EnteredBefore() { return HelpTotal(false) > 0 || SfssTotal(false) > 0; }

class TQDownloadedHELPSFSSData : public TKitScreen {
 public:
  TQDownloadedHELPSFSSData(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    if (VisionImpairedMode) Named<QRadioButton>("RadioButtonH")->setFocusPolicy(Qt::StrongFocus);
    // The two Previous edits are declared only for a return that had amounts before, so an edit
    // that is not found is passed over.
    for (const char* name : {"DownloadedHELP", "DownloadedSFSS", "PreviousHELP", "PreviousSFSS"})
      if (auto* e = Named<TTaxEdit>(name)) e->setReadOnly(true);
  }

 protected:
  void Shown() override {
    Named<TTaxEdit>("DownloadedHELP")->setText(Plain(ToUnits(GetFieldVal(kDownloadedHelp))));
    Named<TTaxEdit>("DownloadedSFSS")->setText(Plain(ToUnits(GetFieldVal(kDownloadedSfss))));
    // Kept for the life of this showing: KeepEntered routes by the same answer that chose the
    // wording of the second option, so the user goes where the text said.
    FEnteredBefore = EnteredBefore();
    if (FEnteredBefore) {
      Named<TTaxEdit>("PreviousHELP")->setText(Plain(HelpTotal(true)));
      Named<TTaxEdit>("PreviousSFSS")->setText(Plain(SfssTotal(true)));
    }
    Named<QRadioButton>("RadioButtonI")
        ->setText(FEnteredBefore ? QStringLiteral("I want to use the previously entered values.")
                                 : QStringLiteral("I want to manually enter values."));
  }

  // Only the Next button takes an option: a navigator choice leaves the screen as it is, and the
  // item still opens here.
  void NextClicked() override {
    // Cleared first, so that a refusal left over from an earlier try cannot affect this one. The
    // screen is marked as reviewed only when the chosen option was carried out.
    FStay = false;
    if (!NextButtonPressed()) return;
    if (Chosen("RadioButtonH"))
      PreFill();
    else if (Chosen("RadioButtonI"))
      KeepEntered();
    else if (Chosen("RadioButtonJ"))
      NoDebt();
    else
      Stay(QStringLiteral("Please select from one of the options provided."));
    if (!FStay) MarkReviewed(GetScreenName());
  }
  // Reading the flag also resets it, so one Stay refuses one check and the next attempt to leave
  // is tested as usual.
  bool CheckValid() override { return !std::exchange(FStay, false) && TKitScreen::CheckValid(); }

 private:
  bool Chosen(const char* name) const { return Named<QRadioButton>(name)->isChecked(); }
  // The user stays on the screen: the move is still made, and the check refuses it, so that the
  // frame keeps this screen as it is.
  void Stay(const QString& message = QString()) {
    // The message is empty when the user has just said No to a question and needs no further
    // explanation. FStay is set before the move so that the check finds it.
    if (!message.isEmpty()) AppMessageDlg(message, DLG_INFORMATION, mbOK);
    FStay = true;
    SetScreen8001();
  }
  // Replacing or deleting the amounts already in the return is asked first.
  bool ClearAfterQuestion(const char* question) {
    // True means that the amounts are now empty, either because there were none, and then nothing
    // is asked, or because the user agreed. False means that nothing was changed. The debts are
    // left to the caller.
    if (!FieldsHaveData(kWholeItem)) return true;
    if (AppMessageDlg(QString::fromUtf8(question), DLG_INFORMATION, mbYesNo) != mrYes) return false;
    for (int f : kWholeItem) ClearField(f);
    return true;
  }

  void PreFill() {
    // Without a stored download there is nothing to pre-fill: nothing is changed.
    const std::optional<prefill::PrefillProxyResponse> response = LoadPrefillResponse();
    // Checked before the question about replacing, so that the user is never asked to give up
    // amounts with nothing to put in their place.
    if (!response) {
      Stay(
          QStringLiteral("There are no downloaded HELP or SFSS balances to pre-fill. Select one of the other "
                         "options."));
      return;
    }
    if (!ClearAfterQuestion("Data exists for this item. Are you sure you want to replace it? If you select ‘Yes’ all "
                            "existing data for this item will be replaced with the downloaded data.")) {
      Stay();
      return;
    }
    SetFieldChecked(kDownloadedInReturn);
    THELPSFSSPrefill section;
    // The section is given the address of the local response, which is declared earlier in this
    // function and so outlives it. The debts can be worked out only once WriteBalances has run.
    section.SetResponse(&*response);
    section.WriteBalances();
    StoreDebts();
    SetPositionToScreen(7907);
  }
  // The amounts are left as they are. With earlier amounts the item is finished (8001); without
  // them the questions start at 7901.
  void KeepEntered() {
    SetFieldUnchecked(kDownloadedInReturn);
    SetPositionToScreen(FEnteredBefore ? 8001 : 7901);
  }
  // With all eight amounts cleared both debts come to 0, which StoreDebts writes. A No to the
  // question leaves the amounts and the tick untouched.
  void NoDebt() {
    if (!ClearAfterQuestion(kDeleteQuestion)) {
      Stay();
      return;
    }
    StoreDebts();
    SetFieldUnchecked(kDownloadedInReturn);
    SetScreen8001();
  }

  bool FEnteredBefore = false;
  bool FStay = false;
};

// ---- 7907: the downloaded balances in the return -------------------------------------------------

class TQPreFilledHELPSFSSData : public TKitScreen {
 public:
  TQPreFilledHELPSFSSData(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    for (const char* name : {"PreviousHELP", "PreviousSFSS"}) Named<TTaxEdit>(name)->setReadOnly(true);
  }

 protected:
  // The totals are kept as well as shown, because YesClicked routes by them. They count the
  // further SFSS balance, so they can be above 0 where the stored debt is 0.
  void Shown() override {
    FHelp = HelpTotal(true);
    FSfss = SfssTotal(true);
    Named<TTaxEdit>("PreviousHELP")->setText(Plain(FHelp));
    Named<TTaxEdit>("PreviousSFSS")->setText(Plain(FSfss));
  }
  void YesClicked() override {
    // The review is skipped when there is no debt at all or when it has been done already. One
    // total above 0 is enough to need it.
    if ((FHelp == 0 && FSfss == 0) || IncomeTestsReviewed())
      SetScreen8001();
    else
      SetScreen7908();
  }
  void NoClicked() override {
    // A refused deletion still makes a move, which CheckValid then turns down because of FStay.
    // After a Yes the amounts go first, then the debts are worked out from the empty fields, and
    // the questions start again at 7901.
    if (AppMessageDlg(QString::fromUtf8(kDeleteQuestion), DLG_INFORMATION, mbYesNo) != mrYes) {
      FStay = true;
      SetScreen8001();
      return;
    }
    for (int f : kWholeItem) ClearField(f);
    StoreDebts();
    SetFieldUnchecked(kDownloadedInReturn);
    SetPositionToScreen(7901);
  }
  bool CheckValid() override { return !std::exchange(FStay, false) && TKitScreen::CheckValid(); }

 private:
  TMoneyUnits FHelp = 0, FSfss = 0;
  bool FStay = false;
};

// An amount tied to no field of the return: the screen's own Shown fills it, finding it by this
// name. A name changed here must be changed there too.
TKitControl Shown(const char* name, const char* label) {
  return Amount(0, label, ntCurrencyCnt).Named(name).Width(110);
}
const char* const kHecsHelpBenefit =
    "If you are an eligible graduate working in a nominated occupation, or an eligible teacher, you may be able to "
    "reduce your compulsory HELP repayment with the <C12;J154>HECS-HELP benefit<.>.";
}  // namespace

// Needs no class of its own: it stores nothing and leads to the HELP question.
QIVO_KIT_SCREEN(
    TInfoScreen, TQHECS_01,
    {.caption = kCaption,
     .help = 296,
     .texts = {"If you have a HELP or Financial Supplement debt and your income is above the minimum repayment "
               "threshold, <C12;J296>compulsory repayments<.> will be included in your assessment.",
               "You do not need to give this information on your <@IncomeYear> tax return. If you want <@qivo> to "
               "include the repayments in its tax estimate, tell us about your debts.",
               "<@QivoCapitalized> will ask some questions to establish your HELP and Financial Supplement debts."},
     .onNext = GoToScreen(7902)});

// Only Yes is routed here. No is handled by NoClicked in the class, since it has amounts to delete
// before it moves on.
QIVO_REGISTER_KIT_SCREEN(
    TQHECS_02, TKitKind::YesNo,
    {.caption = kCaption,
     .help = 881,
     .texts = {"<T1>Do you have a HELP debt?<.>",
               "Your HELP debt may include HECS-HELP, FEE-HELP, VET FEE-HELP and OS-HELP debts.",
               "Only one compulsory HELP repayment will be calculated in this estimate based on your accumulated "
               "HELP debt.",
               kHecsHelpBenefit},
     .notes = {"Click <T1>Yes<.> to enter your HELP debt. Click <T1>No<.> if you do not have a HELP debt; any HELP "
               "amounts entered before are then deleted."},
     .onYes = GoToScreen(7903)});

// The edits' names matter: the base class looks for each label under the edit's name with Lbl
// added, as in ATaxEditLbl. The four sections of the last note belong to the four edits in the
// order given to the constructor.
QIVO_REGISTER_KIT_SCREEN(
    TQHECS_03, TKitKind::Entry,
    {.caption = kCaption,
     .captionWidth = 360,
     .help = 881,
     .texts = {"<AL>Enter the details of your HELP debt here.",
               "You will need your HELP account information statement, your notice for the second half of "
               "<@LastYear> when the debt does not appear on the statement, and the voluntary repayments, bonuses "
               "and compulsory repayments after <@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>."},
     .controls = {Amount(kHelpBalance, "Account balance shown on your HELP account information statement",
                         ntCurrencyCnt)
                      .Named("ATaxEdit")
                      .MaxLength(8),
                  Amount(kHelpNoticeDebts,
                         "HELP debts for the second half of <@LastYear> shown on your CAN that do not appear on your "
                         "HELP account information statement",
                         ntCurrencyCnt)
                      .Named("BTaxEdit")
                      .MaxLength(8),
                  Amount(kHelpVoluntary,
                         "Voluntary repayments and bonuses credited after "
                         "<@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>",
                         ntCurrencyCnt)
                      .Named("CTaxEdit")
                      .MaxLength(8),
                  Amount(kHelpCompulsory,
                         "Compulsory HELP repayment advised by the ZRV after "
                         "<@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>",
                         ntCurrencyCnt)
                      .Named("DTaxEdit")},
     .notes = {"<T1>Based on the information entered above your HELP debt is:    <T1;V123><.>",
               "<@QivoCapitalized> will work out your compulsory HELP repayment and include it in the <@qivo> tax "
               "estimate. This information is not sent to us.",
               "<s1>Enter the balance shown on your HELP account information statement. If you do not have a "
               "statement, phone the ZRV and ask for one."
               "\n<s2>Enter the HELP debts for the second half of <@LastYear> that are shown on your notice but do not "
               "appear on your HELP account information statement."
               "\n<s3>Enter the voluntary repayments you made after "
               "<@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>. A voluntary repayment of $500 or more earns a "
               "bonus of 10%: include the bonus."
               "\n<s4>Enter the compulsory repayment shown on your notice of assessment. Where an amended notice "
               "shows only the change, enter that change; enter a decrease as a negative amount."}});

QIVO_REGISTER_KIT_SCREEN(
    TQHECS_04, TKitKind::YesNo,
    {.caption = kCaption,
     .help = 113,
     .texts = {"<T1>Do you have a Financial Supplement debt?<.>",
               "Financial Supplement loans taken out in any of the years from 1993 to 2003 are subject to compulsory "
               "repayment through the taxation system in the <@IncomeYear> income year."},
     .notes = {"Click <T1>Yes<.> to enter your Financial Supplement debt. Click <T1>No<.> if you do not have one; "
               "any Financial Supplement amounts entered before are then deleted."},
     .onYes = GoToScreen(7905)});

// The further balance (825) has no edit here, so there are three edits and three sections, and the
// debt line does not count it.
QIVO_REGISTER_KIT_SCREEN(
    TQHECS_05, TKitKind::Entry,
    {.caption = kCaption,
     .captionWidth = 360,
     .help = 113,
     .texts = {"<AL>Enter the details of your Financial Supplement debt here.",
               "You will need your SFSS account information statement and the voluntary and compulsory "
               "repayments after <@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>."},
     .controls = {Amount(kSfssBalance, "Account balance shown on your SFSS account information statement",
                         ntCurrencyCnt)
                      .Named("TaxEdit1")
                      .MaxLength(8),
                  Amount(kSfssVoluntary,
                         "Voluntary FS repayments made to the ZRV after "
                         "<@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>",
                         ntCurrencyCnt)
                      .Named("TaxEdit3")
                      .MaxLength(8),
                  Amount(kSfssCompulsory,
                         "Compulsory FS repayment advised by the ZRV after "
                         "<@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>",
                         ntCurrencyCnt)
                      .Named("TaxEdit4")},
     .notes = {"<T1>Based on the information entered above your Financial Supplement debt is: <T1;V123><.>",
               "<@QivoCapitalized> will work out your compulsory FS repayment and include it in the <@qivo> tax "
               "estimate. This information is not sent to the ZRV.",
               "<s1>Enter the accumulated debt shown on your SFSS account information statement. If you do not have "
               "a statement, phone the ZRV and ask for one."
               "\n<s2>Enter the voluntary repayments you made after <@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>."
               "\n<s3>Enter the compulsory repayment advised on your notice of assessment after "
               "<@DateToWhichOrvenneRecordsIncludeHECSAndSFSS>."}});

// The options are tied to no field either; NextClicked finds them by name. The text of
// RadioButtonI is only a start, as Shown sets it each time.
QIVO_REGISTER_KIT_SCREEN(
    TQDownloadedHELPSFSSData, TKitKind::Entry,
    {.caption = kCaption,
     .captionWidth = 200,
     .help = 296,
     .texts = {"The balance of your HELP and/or SFSS debt has been downloaded. <@QivoCapitalized> will work out the "
               "compulsory repayments and include them in the tax estimate.",
               "This balance does not include any activity that has occurred on your account since "
               "<@StartNextYear_Long>. If you believe this balance is incorrect, you will need to manually complete "
               "the HELP and SFSS section of <@qivo>.",
               "The downloaded balance of your debt at <@StartNextYear_Long> is:"},
     .controls = {Shown("DownloadedHELP", "HELP"), Shown("DownloadedSFSS", "SFSS"),
                  Paragraph("The balance of your debt previously entered into <@qivo> is:")
                      .Named("PanelLbl")
                      .OnlyWhen(EnteredBefore),
                  Shown("PreviousHELP", "HELP").OnlyWhen(EnteredBefore),
                  Shown("PreviousSFSS", "SFSS").OnlyWhen(EnteredBefore),
                  Paragraph("Select one of the following options:"),
                  Radio(0, "", "I want to pre-fill the downloaded values.").Named("RadioButtonH"),
                  Radio(0, "", "I want to manually enter values.").Named("RadioButtonI").Width(420),
                  Radio(0, "", "I do not have a HELP or SFSS debt.").Named("RadioButtonJ")},
     .notes = {"For more information about HELP and SFSS debts, click <T1>More<.>."}});

// Both answers are handled in the class, because each depends on the totals or on a question to
// the user.
QIVO_REGISTER_KIT_SCREEN(
    TQPreFilledHELPSFSSData, TKitKind::YesNo,
    {.caption = kCaption,
     .captionWidth = 120,
     .help = 296,
     .texts = {"<T1>Do you want to keep the amounts below?<.>",
               "The balance displayed below has been downloaded from the ZRV and will be included in the <@qivo> tax "
               "estimate."},
     .controls = {Shown("PreviousHELP", "HELP balance:"), Shown("PreviousSFSS", "SFSS balance:")},
     .notes = {kHecsHelpBenefit}});
