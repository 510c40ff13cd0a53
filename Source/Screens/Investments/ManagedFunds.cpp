// The managed-funds section (page 3): one worksheet (kind 799) per distribution statement in
// place of items 13, 18 and 20. 301 asks and lists the downloaded distributions; 307 asks the two
// eligibility questions; 302 is one fund's worksheet; 303 (TQ10_08) the additional information of
// trustee credits; 304 asks for another statement.

#include "AppMessages.h"
#include "BoundedXmlReader.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ForeignIncome.h"
#include "Item13Totals.h"
#include "JumpSetters.h"
#include "Money.h"
#include "PrefillConfiguration.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "Worksheets.h"

#include <QCheckBox>
#include <QEvent>
#include <QScrollArea>
#include <QXmlStreamReader>
#include <utility>

namespace {

// Key under which the downloaded distributions are tracked for review. The constructor, the
// destructor and Answered of the 301 screen must use the same text, otherwise the mark set by one
// would not be cleared by another.
const QString kDownloadKey = QStringLiteral("TQManagedFunds01|prefill");

// The fields of the section that a No (or leaving the section) deletes.
const std::vector<int> kFundFields = {1550, 1551, 1552, 1553, 1554, 1555, 1556, 1563, 1555,
                                      2072, 1566, 1584, 1557, 1558, 1559, 1560, 1561, 2070};

// One downloaded distribution as the first screen lists it.
struct TDownloadedFund {
  // An element missing from the download leaves its text empty; the first screen then prints
  // Unknown in its place.
  QString fundName, accountNumber, accountName;
};

// The distributions of the stored download (field 2400): every element that holds a fund name.
std::vector<TDownloadedFund> DownloadedFunds() {
  // Empty is the result for both a missing field and a refused text, so the caller needs no error
  // handling of its own.
  std::vector<TDownloadedFund> funds;
  const QStringList* lines = GetFieldLst(2400);
  if (!lines) return funds;
  const QString text = lines->join(QLatin1Char('\n'));
  try {
    CheckBoundedXml(text);  // a part the program's reader refuses lists nothing
  } catch (const EXmlRefused&) {
    return funds;
  }
  QXmlStreamReader xml(text);
  // Holds the distribution being read. It is reset at a start tag ending in Distribution and added
  // to the list at the matching kind of end tag, so a value from one fund cannot carry over to the
  // next.
  TDownloadedFund current;
  bool inFund = false;
  // A parse error also makes atEnd true, so malformed XML ends the loop and the funds completed
  // before the error are still returned.
  while (!xml.atEnd()) {
    xml.readNext();
    const QString name = xml.name().toString();
    if (xml.isStartElement()) {
      // The wrapper element ManagedFundDistribution ends in the same word but is no fund of its
      // own, so it must not open an entry.
      if (name.endsWith(QLatin1String("Distribution")) && name != QLatin1String("ManagedFundDistribution")) {
        current = {};
        inFund = true;
      } else if (inFund && name == QLatin1String("FundName")) {
        current.fundName = xml.readElementText();
      } else if (inFund && name == QLatin1String("AccountNumber")) {
        current.accountNumber = xml.readElementText();
      } else if (inFund && name == QLatin1String("AccountName")) {
        current.accountName = xml.readElementText();
      }
    } else if (xml.isEndElement() && inFund && name.endsWith(QLatin1String("Distribution"))) {
      // The entry is added whether or not its three texts were found. Clearing inFund afterwards
      // keeps an enclosing element's end tag from adding the same fund again.
      funds.push_back(current);
      inFund = false;
    }
  }
  return funds;
}

// 301: the question, and the downloaded distributions for reference.
class TQManagedFunds01 : public TKitScreen {
 public:
  TQManagedFunds01(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // Opening the screen takes the download off the review list for now; the destructor puts it
    // back if the question was left unanswered.
    MarkReviewed(kDownloadKey);
  }
  ~TQManagedFunds01() override {
    // Field 2363 is set by both answers, so it tells a visit that ended with Yes or No from one
    // where the user merely looked and left.
    if (FieldNotChecked(2363)) MarkForReview(kDownloadKey);
  }

 protected:
  void Shown() override {
    TTextLbl* box = NoteLabel(0);
    // Hidden first, because the method can return before there is anything to show and the
    // declared note is empty.
    box->hide();
    bool show = false;
    // The first item of the managed funds class decides and the loop stops there, whatever its
    // status.
    for (const TPrefillDataItem& item : PrefillDataItems())
      if (item.itemClass == QLatin1String("TManagedFundsPrefill")) {
        const QString s = item.prefillStatus;
        // Statuses 1, 2 and 3 show the list at once. Statuses 4 and 6 also need a message segment
        // tag and a stored download: status 4 with a tag but an empty field 2400 shows nothing.
        show = s == QLatin1String("1") || s == QLatin1String("2") || s == QLatin1String("3") ||
               ((s == QLatin1String("4") || s == QLatin1String("6")) && !item.messageSegmentTag.isEmpty() &&
                !FieldEmpty(2400));
        break;
      }
    if (!show) return;
    QStringList lines = {
        QStringLiteral("<S10>To assist you to prepare your tax return, <S10;T2>qivo<.><S10> has "
                       "downloaded the following details in regards to your managed fund(s) "
                       "distributions. Refer to your managed fund statement(s) to complete your "
                       "tax return.")};
    // The label reads angle brackets as formatting codes, so downloaded text is escaped before it
    // is joined to them; a fund name containing a bracket would otherwise disturb the layout.
    const auto value = [](const QString& v) { return v.isEmpty() ? QStringLiteral("Unknown") : v.toHtmlEscaped(); };
    // Adds three lines per fund below the introduction, so two funds give seven lines in all. With
    // no readable funds the introduction stands alone.
    for (const TDownloadedFund& f : DownloadedFunds())
      lines << QStringLiteral("<X0>•<S9;X10;T1>Fund name: <T0>") + value(f.fundName)
            << QStringLiteral("<S9;X10;T1>Account number: <T0><S9>") + value(f.accountNumber)
            << QStringLiteral("<S9;X10;T1>Account name: <T0>") + value(f.accountName);
    box->SetText(lines);
    box->show();
  }
  void YesClicked() override {
    // Must come before the move, since the destructor tests the flag that Answered sets.
    Answered();
    SetSubScreen(7);
  }
  void NoClicked() override {
    Answered();
    // Without worksheets there is nothing to delete and the screen simply leaves the section.
    if (HasWorksheets(799)) {
      // A copy is extended with 2584, so the shared list that the 307 screen also clears stays as
      // it is.
      std::vector<int> fields = kFundFields;
      fields.push_back(2584);
      // The totals are recomputed after the deletion, and just when DeleteItemData reports true,
      // because otherwise the amounts behind them have not changed. The move to the next section
      // follows in either case.
      if (DeleteItemData(fields, true)) {
        CalcItem13Totals();
        RecalcForeignIncome();
      }
    }
    SetScreen1502();
  }

 private:
  static void Answered() {
    SetFieldChecked(2363);
    MarkReviewed(kDownloadKey);
  }
};
// The single empty note reserves the label that Shown fetches as NoteLabel(0) and fills; removing
// it would leave Shown without a box to write to.
QIVO_REGISTER_KIT_SCREEN(
    TQManagedFunds01, TKitKind::YesNo,
    {
        .caption = "Managed funds",
        .help = 583,
        .texts = {"<T1>Do you have a statement from one or more <C12;J583>managed funds<.;T1> that shows amounts of "
                  "income, deductions, credits or tax offsets that you need to enter into your <@IncomeYear> tax "
                  "return?<.>",
                  "Amounts you enter in this section need not be shown again at items 13 – Trusts, 18 – Capital gains "
                  "and 20 – Foreign source income."},
        .notes = {""},
    });

// 307: either Yes rules the section out.
class TQManagedFunds07 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    // Next is enabled only while both questions are answered, weighed again on every click.
    if (!FWatching) {
      // Shown can run more than once for one screen object. The flag keeps later runs from
      // connecting the four boxes again, which would call EnableNext several times per click.
      FWatching = true;
      for (const char* name :
           {"CapitalLossesYesCheckBox", "CapitalLossesNoCheckBox", "GainsYesCheckBox", "GainsNoCheckBox"})
        if (auto* box = Named<QCheckBox>(name)) connect(box, &QCheckBox::clicked, this, [this] { EnableNext(); });
    }
    // Sets the button for answers that are already ticked when the screen appears, before any
    // click.
    EnableNext();
    for (const TPrefillDataItem& item : PrefillDataItems())
      if (item.description == QLatin1String("Managed funds") &&
          (item.prefillStatus == QLatin1String("1") || item.prefillStatus == QLatin1String("3"))) {
        // Field 2407 makes this a one-time step for status 3: the answer of the 301 screen is
        // withdrawn, so that screen counts as unanswered again, and later visits leave a new
        // answer alone.
        if (item.prefillStatus == QLatin1String("3") && FieldNotChecked(2407)) {
          SetFieldUnchecked(2363);
          SetFieldChecked(2407);
        }
        break;
      }
  }
  // Reads and resets the flag in one step, so one StayHere refuses exactly one move. If the flag
  // stayed set, the user could never leave the screen.
  bool CheckValid() override { return !std::exchange(FStay, false); }
  void NextClicked() override {
    // A navigator move with a question unanswered keeps the user here, as the disabled Next does.
    if (!BothAnswered()) {
      StayHere();
      return;
    }
    // Two No answers are the one combination that admits the user to the worksheet. From here on
    // at least one Yes is ticked.
    if (Ticked("CapitalLossesNoCheckBox") && Ticked("GainsNoCheckBox")) {
      SetPositionToScreen(302);
      SetFieldChecked(2369);
      return;
    }
    // With no worksheet entered there is nothing to lose, so the user is told and moved on without
    // a question.
    if (!HasWorksheets(799)) {
      AppMessageDlg(QStringLiteral("You are unable to use this section as you do not\rsatisfy all of the conditions. "
                                   "You can enter all\ramounts from your managed funds distribution statements\rinto "
                                   "the relevant sections of qivo. E.g 13 - Trusts,\r18 - Capital gains, and 20 - "
                                   "Foreign income"),
                    -1, mbOK);
      SetScreen1502();
      return;
    }
    if (AppMessageDlg(QStringLiteral("You are unable to use this section as you do not\rsatisfy all of the "
                                     "conditions. You can enter all\ramounts from your managed funds distribution "
                                     "\rstatements into the relevant section of qivo\r– for example, item 13 – "
                                     "Trusts, item 18 – \rCapital gains and item 20 – Foreign income. \rHowever, data "
                                     "exists for this item. Are you \rsure you want to delete it? If you select ‘Yes’, "
                                     "\rall data for this item will be lost."),
                      0, mbYesNo) == mrYes) {
      // The fields go first and the totals are worked out afterwards, so that item 13 and the
      // foreign income are computed from what is left.
      for (int f : kFundFields) ClearField(f);
      SetScreen1502();
      CalcItem13Totals();
      RecalcForeignIncome();
    } else
      StayHere();  // No: the user stays on the screen
  }

 private:
  // The frame asks the check only of a move that leaves the screen: a move away is made and the
  // check refuses it, so the frame keeps this screen, with what the user ticked, as it is.
  void StayHere() {
    // Set before the move, because the move itself triggers CheckValid; in the other order the
    // check would pass and the screen would be left.
    FStay = true;
    SetPositionToScreen(1502);
  }
  bool BothAnswered() const {
    // A pair counts as answered when either of its boxes is ticked. Losses No with nothing ticked
    // for gains gives false, and Next stays disabled.
    return (Ticked("CapitalLossesYesCheckBox") || Ticked("CapitalLossesNoCheckBox")) &&
           (Ticked("GainsYesCheckBox") || Ticked("GainsNoCheckBox"));
  }
  void EnableNext() { Frame().SetNextEnabled(BothAnswered()); }
  bool Ticked(const char* name) const {
    const auto* box = Named<QCheckBox>(name);
    // A box that cannot be found counts as not ticked, which keeps Next disabled rather than
    // letting the user through.
    return box && box->isChecked();
  }
  bool FStay = false;
  bool FWatching = false;
};
// The names CapitalLosses and Gains are the stems of the box names that the class looks up, such
// as CapitalLossesYesCheckBox. Change them together.
QIVO_REGISTER_KIT_SCREEN(
    TQManagedFunds07, TKitKind::Entry,
    {
        .caption = "Managed funds",
        .help = 583,
        .texts = {"<T1>Did any of the following apply to you?<.>"},
        .controls = {TickPair("Did you have prior year or current year capital losses?", 2354, "Yes", 2357, "No")
                         .Named("CapitalLosses"),
                     TickPair("Did your total current year net capital gains exceed $10,000, did a CGT event happen "
                              "to a forestry managed investment scheme interest you held other than as an initial "
                              "participant, or did a capital gain or loss arise from a hedging financial arrangement "
                              "under the TOFA rules?",
                              2355, "Yes", 2358, "No")
                         .Named("Gains")},
        .notes = {"If you answer Yes to any question you cannot use this section."},
    });

// 302: one fund's distribution statement.
enum TManagedFundLabel {
  Label12U,
  Label12Y,
  Label12Q,
  Label12R,
  Label12S,
  Label12A,
  Label12B,
  Label17A,
  Label17H,
  Label19E,
  Label19M,
  Label19O
};
// The amounts that may not stand without a fund name; CheckValid walks this list. It runs parallel
// to the labels above, which is why 723 sits between 716 and 717: it belongs to the seventh label.
constexpr int kLabelFields[] = {711, 712, 713, 714, 715, 716, 723, 717, 718, 719, 720, 721};
// The name as the user types it. Field 710 holds the worksheet's own name, which NameLeft derives
// from this one.
constexpr int kFundName = 739;

// Unit-level: the 13A warning is given once after a fund screen is made.
bool CreditsWithoutIncomeWarned = false;

// The screen keeps three things in step: the typed fund name, the worksheet name in 710 and the
// rows of 1563 that are keyed by fund name. CheckValid brings them up to date before testing the
// amounts; NextClicked then stores the worksheet and chooses between 303 and 304.
class TQManagedFunds02 : public TKitScreen {
 public:
  TQManagedFunds02(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // A newly made screen may warn again, even though the flag itself outlives the screen object.
    CreditsWithoutIncomeWarned = false;
    // Non-primary production income and other net foreign source income can be losses, so these
    // two edits accept a minus sign.
    EditFor(711)->SetZRVDataType(atDollarNegative);
    EditFor(720)->SetZRVDataType(atDollarNegative);
    // The lowest value takes nine characters, a minus sign and eight digits, which matches the
    // MaxLength of 9 declared for this field below.
    EditFor(720)->SetMinVal(-99999999);
    TTaxEdit* name = EditFor(kFundName);
    name->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == EditFor(kFundName)) {
      // The name on entering the edit is the key under which the fund's rows are stored at that
      // moment; NameLeft needs it to find them after the change.
      if (event->type() == QEvent::FocusIn) FOldName = EditFor(kFundName)->text();
      if (event->type() == QEvent::FocusOut) NameLeft();
    }
    // The event is passed on after the name has been handled, so the edit still does its normal
    // focus work.
    return TKitScreen::eventFilter(watched, event);
  }
  void Shown() override {
    SetFieldStr(740, QStringLiteral("MANUAL"));
    // Gives NameLeft a starting name even if the edit never receives the focus, since CheckValid
    // calls it in any case. An outdated name here would make it look for another fund's rows.
    FOldName = EditFor(kFundName)->text();
  }

  bool CheckValid() override {
    // The check can come while the name still has the focus, so the rename is done here too and
    // not left to the FocusOut event.
    NameLeft();
    // Refuse ends the check at once, while the ShowInformation cases clear this flag and go on, so
    // one check can show several messages.
    bool valid = true;
    const bool named = !EditFor(kFundName)->text().trimmed().isEmpty();
    for (int f : kLabelFields)
      if (Filled(f) && !named)
        return Refuse(QStringLiteral("You must enter a name for this managed fund"), EditFor(kFundName));
    const QString gains = QStringLiteral("\"Net capital gains\""),
                  total = QStringLiteral("\"Total current year capital gains\"");
    // Both or neither: net gains of 500 with the total left blank is refused, and so is a total
    // without net gains.
    if (Filled(717) != Filled(718)) {
      return Refuse(QStringLiteral("You must fill in both ") + gains + QStringLiteral(" and ") + total +
                        QStringLiteral(" if you fill in either of these fields."),
                    nullptr);
    }
    if (Value(717) > Value(718)) {
      ShowInformation(gains + QStringLiteral(" cannot be greater than ") + total + QStringLiteral("."));
      valid = false;
    }
    // The test is on text, not on value, so a zero typed at 711 is enough to allow credits or
    // deductions.
    if ((Filled(712) || Filled(713) || Filled(714) || Filled(715)) && !Filled(711))
      return Refuse(QStringLiteral("Trust credits or deductions cannot be shown unless trust income is also shown - "
                                   "complete Label 13U - Non primary production income."),
                    EditFor(711));
    // With 300 at 720 and 200 at 719 the move is refused. A loss at 720 passes against a zero or
    // positive 719.
    if (Filled(720) && Value(720) > Value(719))
      return Refuse(QStringLiteral("Assessable foreign source income cannot be less than the amount of other net "
                                   "foreign source income. Labels 20E and 20M must both be completed. Only the amount "
                                   "shown at 20M is included in your taxable income."),
                    EditFor(719));
    // Strictly greater, so a typed zero at 719 does not call for 720, while a real amount does.
    if (Value(719) > ENTERED_ZERO_UNITS.Units() && !Filled(720)) {
      ShowInformation(
          QStringLiteral("Labels 20E and 20M must both be completed. Only the amount shown at 20M is "
                         "included in your taxable income."));
      valid = false;
    }
    // Unlike the test on 719, this one includes a typed zero. Filling either 711 or 718 avoids the
    // warning.
    if (Value(716) >= ENTERED_ZERO_UNITS.Units() && !Filled(711) && !Filled(718) && !CreditsWithoutIncomeWarned) {
      ShowInformation(
          QStringLiteral("Trust credits have been entered at 13A without trust income at 13U or total "
                         "current year capital gains at 18H. Before you can lodge your return, you must "
                         "complete 13U or 18H either on this screen or at item 13 - Trusts or item 18 - "
                         "Capital Gains."));
      // The first check fails so that the user sees the message; the next one passes, because the
      // missing income may also be entered at item 13 or 18.
      CreditsWithoutIncomeWarned = true;
      valid = false;
    }
    return valid;
  }

  void NextClicked() override {
    // Going back must neither mark the section as used nor choose a following screen.
    if (Frame().MovingBack()) return;
    SetFieldChecked(2369);
    // The fund as typed (its name included) is stored before the funds are read.
    Frame().SaveScreenFields();
    Frame().SaveCurrentWorksheet();
    bool incomeMark = false;
    const int count = GetWorksheetCount(799);
    for (int i = 0; i < count; ++i) {
      // A 13U amount as stored: a number when typed, a text when read from a file.
      const QVariant v = GetWorksheetValue(799, i, 711);
      const bool blank = !v.isValid() || v.toString().trimmed().isEmpty();
      // The test is for not zero rather than above zero, so a loss of 250 also counts as income. A
      // typed zero has its own marker value, ENTERED_ZERO, and is left out like a plain zero.
      if (!blank && v.toDouble() != 0 && v.toDouble() != ENTERED_ZERO) incomeMark = true;
      // The first fund with a real trustee credit settles the route to 303 and ends the loop. Its
      // own 711 has been weighed just before, so a fund with both income and credit checks 2181.
      if (GetWorksheetFieldVal(799, i, 715) > ENTERED_ZERO) {
        incomeMark ? SetFieldChecked(2181) : SetFieldUnchecked(2181);
        MoveToNextSubScreen();
        return;
      }
    }
    incomeMark ? SetFieldChecked(2181) : SetFieldUnchecked(2181);
    // Reached when none of the stored worksheets has a trustee credit; the fields of the current
    // fund are tested as well before 303 is passed over.
    if (!FieldEmpty(710) && GetFieldVal(715) > ENTERED_ZERO) {
      MoveToNextSubScreen();
    } else {
      // Two steps on from 302 is 304: a fund without a trustee credit has no additional
      // information to give at 303.
      MoveSubScreenBy(2);
      DeleteManagedFundGridRow(EditFor(kFundName)->text());
    }
  }

 private:
  // Looks at the text, so a typed 0 counts as filled and spaces do not.
  bool Filled(int field) const { return !EditFor(field)->text().trimmed().isEmpty(); }
  // Whole units of a ten-thousandth of a dollar, so that comparisons are exact: 12.34 becomes
  // 123400. ENTERED_ZERO_UNITS is compared with this result, so the two must keep the same scale.
  int64_t Value(int field) const { return RoundToInt(EditFor(field)->NumValue() * 10000); }
  // The worksheet's name follows the fund name, and so does the fund's additional information.
  void NameLeft() {
    const QString name = EditFor(kFundName)->text();
    // Written even when the name is unchanged. With field 725 filled, a fund typed as Alpha
    // becomes "(PRE-FILL) Alpha" in 710, while the edit keeps the bare name.
    SetFieldStr(710, FieldEmpty(725) ? name : QStringLiteral("(PRE-FILL) ") + name);
    if (name == FOldName) return;
    if (QStringList* rows = GetFieldLst(1563)) {
      QStringList copy = *rows;
      // The list is flat, four cells to a row with the fund name first. Eight cells give rows at 0
      // and 4; the bound leaves out an incomplete last row.
      for (int i = 0; i + 3 < copy.size(); i += 4)
        if (copy[i] == FOldName) copy[i] = name;
      SetFieldLst(1563, copy);
    }
    // Makes a repeated call harmless: when CheckValid follows FocusOut, the names are already
    // equal and the rows are not searched again.
    FOldName = name;
  }
  QString FOldName;
};
// The worksheet kind must stay the 799 that NextClicked, the eligibility screen and the first
// screen use to find the funds.
QIVO_REGISTER_KIT_SCREEN(
    TQManagedFunds02, TKitKind::Worksheet,
    {
        .caption = "Managed funds",
        .help = 583,
        .texts = {"<T1>Enter the amounts from one managed fund distribution statement.<T0> Your share"},
        .controls = {TextEntry(kFundName, "Fund name (not sent to the ZRV)", 30), Paragraph("<T1>Trust items<T0>"),
                     Amount(711, "Non-primary production income").MaxLength(10),
                     Amount(712, "Other deductions relating to distributions"),
                     Amount(713, "Franking credits", ntCurrencyCnt),
                     Amount(714, "Credits for TFN amounts withheld", ntCurrencyCnt),
                     Amount(715, "Credits for tax paid by trustee", ntCurrencyCnt),
                     Amount(716, "Credits from foreign resident withholding", ntCurrencyCnt),
                     Amount(723, "National rental affordability scheme tax offset", ntCurrencyCnt),
                     Paragraph("<T1>Capital gains<T0>"), Amount(717, "Net capital gains"),
                     Amount(718, "Total current year capital gains"), Paragraph("<T1>Foreign source items<T0>"),
                     Amount(719, "Assessable foreign source income"),
                     Amount(720, "Other net foreign source income").MaxLength(9),
                     Amount(721, "Foreign tax paid", ntCurrencyCnt),
                     Amount(722, "Franking credits from a New Zealand company")},
        .worksheetKind = 799,
    });

// 304: another statement?
QIVO_KIT_SCREEN(TYesNoScreen, TQManagedFunds04,
                {
                    .caption = "Managed funds",
                    .help = 583,
                    .texts = {"<s1;T1>Do you have another statement from a managed fund from "
                              "which you need to include income, deductions, credits or tax "
                              "offsets in your <@IncomeYear> tax return?<.>",
                              "Each statement needs its own worksheet."},
                    .onYes =
                        [](TKitScreen&) {
                          // Sub-screen 2 is the worksheet screen 302, so the user goes round 302
                          // and 304 once per statement until answering No.
                          SetSubScreen(2);
                          SetFieldChecked(2369);
                        },
                    .onNo = [](TKitScreen&) { SetScreen1502(); },
                });

}  // namespace
