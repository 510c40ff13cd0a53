/*
 * Builds and runs the spouse-details screens that several tax items share: MemberRows lays out the
 * rows, and TSpouseDetailsScreen keeps the full-year box, the two dates and the stored fields in
 * step. On Next the answers are written first and the next screen chosen from them; the checks run
 * afterwards in CheckValid, so a snapshot of the store is taken beforehand and put back if they
 * refuse. Each member supplies a Profile, its own order of checks and its next screen through
 * virtual methods. Shown must run before the answers are written, because it records the box and
 * Date To against which later changes are judged.
 */
#include "SpouseDetailsFamily.h"
#include "JumpSetters.h"

#include "DateText.h"
#include "FieldTests.h"
#include "InterviewPosition.h"
#include "MarkupText.h"
#include "ProgramIdentity.h"
#include "Spouse/SpouseScreens.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "WorksheetRecordList.h"

#include <QCheckBox>
#include <cmath>

namespace SpouseFamily {

namespace {
// The highest field number a snapshot covers. Fields are numbered from 1, so a field added above
// this number would not be put back after a refused Next.
constexpr int kStoreSize = 2843;

// An amount without a case here gets an empty caption, so a new amount in a member's layout needs
// its label added too.
const char* AmountLabel(int field) {
  switch (field) {
    case kTaxableIncome: return "Your spouse's <C12;J1231>taxable income<.>";
    case kFringeBenefits: return "Your spouse's <C12;J1234>total reportable fringe benefits amounts<.>";
    case kTrustIncome:
      return "Your spouse's <C12;J1232>share of trust income<.> on which the trustee is assessed under section "
             "98 and which has not been included in your spouse's taxable income";
    case kFamilyTrustDistributions:
      return "Distributions to your spouse on which <C12;J1233>family trust distribution tax<.> has been paid which "
             "your spouse would have had to show as assessable income if the tax had not been paid";
    case kPensions: return "Your spouse's <C12;J1235>Kelvandian Government pensions and allowances<.>";
    case kExemptPension: return "Your spouse's <C12;J1236>exempt pension income<.>";
    case kReportableSuper: return "Your spouse's <C12;J1237>reportable superannuation contributions<.>";
    case kTaxFreePensions: return "Your spouse's <C12;J1238>tax-free government pensions<.>";
    case kTargetForeignIncome: return "Your spouse's <C12;J1239>target foreign income<.>";
    case kNetInvestmentLoss: return "Your spouse's <C12;J1240>total net investment loss<.>";
    case kChildSupportPaid: return "<C12;J1241>Child support<.> your spouse paid";
    case kLumpSumZeroRate:
      return "Your spouse's <C12;J1242>taxed element of a superannuation lump sum<.> for which the tax rate is zero.";
    case kPartYearATI:
      return "If you did not have a spouse for the full year, you must also enter your spouse's <C12;J234>adjusted "
             "taxable income<.> for the period you maintained them. If the adjusted taxable income is less than "
             "zero, enter '0'.";
    case kAssessableIncome: return "Your spouse's <C12;J896>assessable income<.>";
    case kEmployerSuper: return "Your spouse's <C12;J1237>reportable employer superannuation contributions<.>";
    default: return "";
  }
}

// Skips a write that would change nothing, but still writes when the field does not yet hold a
// checkbox value. An unanswered field thus becomes an explicit unticked answer, although
// FieldChecked already reads it as false.
void SetCheck(int field, bool checked) {
  if (checked != FieldChecked(field) || GetFieldType(field) != dtCheckbox)
    checked ? SetFieldChecked(field) : SetFieldUnchecked(field);
}

// Only the first part is escaped. The <@IncomeYear> tag is joined on afterwards so that it is
// still replaced by the year instead of being shown literally.
QString SpouseSexWords(bool male) {
  // The double quotes are the text's own, not mark-up.
  return EscapeMarkupText(QStringLiteral("You have indicated that your spouse is ") +
                          (male ? QStringLiteral("Male") : QStringLiteral("Female")) +
                          QStringLiteral(". You cannot change this answer at this screen. If you wish to change this "
                                         "answer, you will need to click \"Personal Details\" on the main menu and "
                                         "then click \"Did you have a spouse at any time during ")) +
         QStringLiteral("<@IncomeYear>.");
}

QString YearStartText() { return FormatShortDate(Spouse::YearStart()); }
QString YearEndText() { return FormatShortDate(Spouse::YearEnd()); }
}  // namespace

const char* const kSpouseSexText = "";

// FullYearBox finds the box by the opening words of this caption, so a change to them must be made
// there as well.
const char* const kFullYearCaption =
    "Tick the box if you had a spouse for the full year <@StartTaxYear_Long> to <@EndTaxYear_Long>.";

// The caption comes from AmountLabel, so one field reads the same on each screen that builds its
// row here.
TKitControl SpouseAmount(int field) {
  TKitControl c = Amount(field, AmountLabel(field), ntNumeric);
  c.maxLength = 8;
  c.zrvDataType = atDollar;  // whole dollars, no sign
  return c;
}

// The order of the rows is fixed: names, full-year box, period text, dates, then the member's
// middle rows and its amounts. With boxBound false the box is tied to field 0 and not to
// kFullYear; the screen class then copies its state to and from the store itself.
std::vector<TKitControl> MemberRows(const TMemberLayout& layout) {
  std::vector<TKitControl> rows{
      Paragraph(layout.typographic
                    ? "You must complete your spouse’s details. Any spouse details entered previously appear below."
                    : "You must complete your spouse's details. Any spouse details entered previously appear below."),
      NameRows(kFamilyName, kFirstName, kOtherNames),
      Check(layout.boxBound ? kFullYear : 0, "", kFullYearCaption).Named(layout.boxName),
      Paragraph(layout.period).Named("PeriodLbl"), DateRange("", kDateFrom, kDateTo)};
  rows.insert(rows.end(), layout.middle.begin(), layout.middle.end());
  for (int f : layout.amounts) rows.push_back(SpouseAmount(f));
  return rows;
}

// ---- the snapshot ----------------------------------------------------------------------------------

TStoreSnapshot::TStoreSnapshot() : FModified(DataModified) {
  // Cells are copied by value, so later writes to the store do not reach the snapshot. A field
  // without a cell still takes a default entry, which keeps field f at index f - 1.
  FCells.reserve(kStoreSize);
  for (int f = 1; f <= kStoreSize; ++f) {
    const TFieldCell* cell = FieldCell(f);
    FCells.push_back(cell ? *cell : TFieldCell());
  }
}

// Writes back just the cells that differ from the copy and passes over fields that have no cell.
// The modified mark is put back too, so a refused Next does not by itself make the return look
// changed.
void TStoreSnapshot::Restore() const {
  for (int f = 1; f <= kStoreSize; ++f)
    if (TFieldCell* cell = FieldCell(f); cell && !(*cell == FCells[f - 1])) *cell = FCells[f - 1];
  DataModified = FModified;
}

// ---- the screen ---------------------------------------------------------------------------------------

TSpouseDetailsScreen::TSpouseDetailsScreen(const TKitDeclaration& declaration, QWidget* owner)
    : TKitScreen(declaration, owner) {
  // The names' captions of this family.
  if (auto* l = Named<TTextLbl>("FamilyNameEditLbl")) l->SetText(QStringLiteral("Family name"));
  if (auto* l = Named<TTextLbl>("FirstNameEditLbl")) l->SetText(QStringLiteral("Given name"));
  if (auto* l = Named<TTextLbl>("OtherNamesEditLbl")) l->SetText(QStringLiteral("Other names"));
  EditFor(kFamilyName)->setToolTip(QStringLiteral("Enter the surname/family name of your spouse."));
  EditFor(kFirstName)
      ->setToolTip(QStringLiteral(
          "Enter the first given name of your spouse. Other given names (middle names) are entered below."));
  EditFor(kOtherNames)
      ->setToolTip(
          QStringLiteral("Enter your spouse's other given names (middle names) here. Note: If you complete this field "
                         "you must enter a first name above."));
  FullYearBox()->setToolTip(
      QStringLiteral("Tick this box only if you had a spouse for the full year.\r\nIf you had a spouse for part of "
                     "the year only, leave this box blank and complete the fields below."));
  DateFrom()->setToolTip(
      QStringLiteral("Enter the date you had a spouse from in dd/mm/yyyy format. If you complete Date From you must "
                     "also complete Date To."));
  DateTo()->setToolTip(
      QStringLiteral("Enter the date you had a spouse to in dd/mm/yyyy format. If you complete Date To you must also "
                     "complete Date From."));
  // This edit is tested for null, unlike the name and date edits above, which each member's rows
  // contain through MemberRows.
  if (TTaxEdit* income = EditFor(kTaxableIncome))
    income->setToolTip(QStringLiteral("Enter your spouse's taxable income."));
  // The clicked signal fires for the user's own clicks and not for setChecked, so filling the box
  // in Shown does not run this handler. Shown calls ApplyFullYearState itself, with showing set to
  // true.
  connect(FullYearBox(), &QCheckBox::clicked, this, [this] { FullYearClicked(); });
  // The sex boxes exist only on members whose rows include them, here items T2 and T3. Unlike
  // clicked, toggled also fires when code changes a box, so the spoken text follows when check S2
  // clears both.
  if (Male() && Female()) {
    Spouse::ConnectSpouseSexBoxes(Male(), Female());
    for (QCheckBox* b : {Male(), Female()}) connect(b, &QCheckBox::toggled, this, [this] { ShowSexText(); });
    // The words take their room as the screen is laid out; both answers take the same lines.
    if (auto* text = Named<TTextLbl>("stxSpouseSex")) text->SetText(SpouseSexWords(!FieldChecked(kFemale)));
  }
}

TTextLbl* TSpouseDetailsScreen::PeriodLabel() const { return Named<TTextLbl>("PeriodLbl"); }

// Shows the text only in vision impaired mode and while one of the boxes is ticked. It does
// nothing on a member without the label, and that test comes before the boxes are used.
void TSpouseDetailsScreen::ShowSexText() {
  auto* text = Named<TTextLbl>("stxSpouseSex");
  if (!text || !VisionImpairedMode) return;
  const bool ticked = Male()->isChecked() || Female()->isChecked();
  text->setVisible(ticked);
  if (!ticked) return;
  text->SetText(SpouseSexWords(Male()->isChecked()));
  text->Refresh();
}

TSpouseDetailsScreen::~TSpouseDetailsScreen() = default;

// Searches by caption because the box has different names on different members and is not bound to
// a field on some of them. It returns null if no caption matches, and the callers use the result
// without a test.
QCheckBox* TSpouseDetailsScreen::FullYearBox() const {
  for (QCheckBox* b : findChildren<QCheckBox*>())
    if (b->text().startsWith(QLatin1String("Tick the box if you had a spouse"))) return b;
  return nullptr;
}
// Null on a member without sex rows. Checks S1 and S2 use both boxes untested, so only members
// that have these rows may ask for them.
QCheckBox* TSpouseDetailsScreen::Male() const { return qobject_cast<QCheckBox*>(ControlFor(kMale)); }
QCheckBox* TSpouseDetailsScreen::Female() const { return qobject_cast<QCheckBox*>(ControlFor(kFemale)); }

void TSpouseDetailsScreen::Shown() {
  // One class can serve several screens; TQSpouseDetails picks its next screen by this number.
  FShownNumber = CurrentScreenNumber();
  // Shown can run again on the same screen object, and a second connection would make DateLeft run
  // twice for one exit.
  if (Profile().datesExit && !FDatesConnected) {
    FDatesConnected = true;
    for (int field : {int(kDateFrom), int(kDateTo)})
      connect(EditFor(field), &TCustomNumEdit::exited, this, [this, field] { DateLeft(field); });
  }
  // An unbound box must be filled from the store before ApplyFullYearState, which copies the box
  // into the store and would otherwise overwrite the saved answer.
  if (!Profile().boxBound) FullYearBox()->setChecked(FieldChecked(kFullYear));
  ApplyFullYearState(true);
  // The starting point for SetChangeFlags. It is taken after ApplyFullYearState because a ticked
  // box empties the dates there.
  FFullYearWhenShown = FullYearBox()->isChecked();
  FDateToWhenShown = DateTo()->text();
  if (Male() && Female()) {
    // A sex already entered is locked here, and checks S1 and S2 pass over disabled boxes.
    const bool open = !SpouseSexEntered();
    Male()->setEnabled(open);
    Female()->setEnabled(open);
    ShowSexText();
  }
}

void TSpouseDetailsScreen::ApplyFullYearState(bool showing) {
  const bool full = FullYearBox()->isChecked();
  if (!Profile().boxBound) SetCheck(kFullYear, full);
  // A full year and dates exclude each other, so ticking the box empties the dates both in the
  // store and on the screen. Unticking it later does not bring them back.
  if (full) {
    SetCheck(kPartYear, false);
    if (!GetFieldStr(kDateFrom).isEmpty()) SetFieldStr(kDateFrom, QString());
    if (!GetFieldStr(kDateTo).isEmpty()) SetFieldStr(kDateTo, QString());
    DateFrom()->clear();
    DateTo()->clear();
  } else {
    SetCheck(kPartYear, false);
  }
  DateFrom()->setEnabled(!full);
  DateTo()->setEnabled(!full);
  // The member's hook comes last, when the box, the stored ticks and the dates are already
  // settled.
  FullYearApplied(full, showing);
}

void TSpouseDetailsScreen::FullYearClicked() { ApplyFullYearState(false); }

// Stores the typed date and reads it back, so the edit shows the text as the store returns it. An
// edit left empty is not written here.
void TSpouseDetailsScreen::DateLeft(int field) {
  TTaxEdit* edit = EditFor(field);
  if (edit->text().trimmed().isEmpty()) return;
  SetFieldStr(field, edit->text());
  edit->setText(GetFieldStr(field));
}

bool TSpouseDetailsScreen::ValidDate(const QString& text, QDate* date) {
  // The caller's date is set even when the text cannot be read; it is then an invalid QDate, so
  // the result must be tested before the date is used.
  const QDate d = ParseShortDate(text.trimmed());
  if (date) *date = d;
  return d.isValid();
}

bool TSpouseDetailsScreen::DateEntered(const QString& text) const {
  // With validDatesOnly, text that does not parse counts as not entered, so checks D1 to D5 pass
  // over it. Otherwise filled-in text counts even if unreadable, and D2 or D4 then refuses it.
  return Profile().validDatesOnly ? ValidDate(text) : Spouse::DateFilled(text) && !text.trimmed().isEmpty();
}

// True when the box is unticked and Date To is not a valid date; members then let Next pass
// without asking for the amounts that follow.
bool TSpouseDetailsScreen::PartYearSkip() const { return !FullYearBox()->isChecked() && !ValidDate(DateTo()->text()); }

void TSpouseDetailsScreen::WriteControlAnswers() {
  SetCheck(kFullYear, FullYearBox()->isChecked());
  // A valid Date To is what makes a part year. As a ticked box empties both dates, the two ticks
  // are not set together.
  SetCheck(kPartYear, ValidDate(DateTo()->text()));
  const QString given = Spouse::JoinGivenNames(EditFor(kFirstName)->text(), EditFor(kOtherNames)->text());
  // Compared first, so unchanged names cause no write.
  if (GetFieldStr(kGivenNames) != given) SetFieldStr(kGivenNames, given);
  WriteDerivedAmounts();
}

void TSpouseDetailsScreen::WriteAnswers() {
  WriteControlAnswers();
  WriteMemberAnswers();
}

// Leaves out WriteMemberAnswers; the members' own answers are written through WriteAnswers.
void TSpouseDetailsScreen::StoreDerivedFields() {
  TKitScreen::StoreDerivedFields();
  WriteControlAnswers();
}

void TSpouseDetailsScreen::NextClicked() {
  // Must come before the first write, or a refused Next would restore values already changed. The
  // answers are then written before ChooseNext because members choose from stored fields: item T1
  // compares the stored spouse income with 9,254.
  FBeforeNext = std::make_unique<TStoreSnapshot>();
  WriteAnswers();
  if (Profile().flagsOnNext) SetChangeFlags();
  ChooseNext();
}

bool TSpouseDetailsScreen::CheckValid() {
  // Moving the snapshot out makes it serve one check only. A null pointer afterwards means that
  // Next did not run for this check.
  const std::unique_ptr<TStoreSnapshot> before = std::move(FBeforeNext);
  if (!RunChecks()) {
    // A refused Next leaves the return as it was before the press.
    if (before) before->Restore();
    return false;
  }
  if (!TKitScreen::CheckValid()) return false;
  if (!before) WriteAnswers();  // Back, a save or a choice that did not run Next
  // Saving the return does not count as leaving the screen. FLeft keeps the flags from being set a
  // second time, and members with flagsOnNext have already set them in NextClicked.
  if (!Frame().SavingReturn() && !Profile().flagsOnNext && !FLeft) {
    FLeft = true;
    SetChangeFlags();
  }
  return true;
}

void TSpouseDetailsScreen::SetChangeFlags() {
  const bool full = FullYearBox()->isChecked();
  if (Profile().medicareFlags) {
    const QString end = QStringLiteral("30/06/") + QString::number(Spouse::YearEnd().year());
    const QString to = DateTo()->text().trimmed();
    // Tells whether the spouse period has newly come to reach the year's end. For a year ending in
    // 2010, Date To changed from 15/03/2010 to 30/06/2010 counts, but 30/06/2010 already there
    // when the screen was shown does not. If the box was ticked at first, it counts only when it
    // is now unticked and Date To is the last day.
    const bool reaches =
        FFullYearWhenShown ? (!full && to == end) : (full || (to != FDateToWhenShown.trimmed() && to == end));
    if (reaches)
      for (int f : {int(kMedicareHold1), int(kMedicareHold2), int(kMedicareHold3)}) SetCheck(f, true);
  }
  // Stands below the Medicare part because a changed Date To can set those holds while the box
  // stays as it was.
  if (!Profile().changeFlags || full == FFullYearWhenShown) return;
  // Code 1 is what item T1 stores when the spouse's income is within its limit.
  if (GetFieldVal(kSpouseOffsetCode) == 1) SetCheck(kFullYearChangedOffset, true);
  if (FieldChecked(kNotionalSpouse)) SetCheck(kFullYearChangedZone, true);
}

// ---- checks --------------------------------------------------------------------------------------------

QString TSpouseDetailsScreen::DateMessage(TCheck check) const {
  // The wordings differ in punctuation, quotes and line breaks, not in the rule. A wording without
  // its own case takes the default text, as Short does for D1 and D3 and Quoted for D2 and D4.
  const TDateWording w = Profile().wording;
  const QString start = YearStartText(), end = YearEndText();
  switch (check) {
    case TCheck::D1:
      switch (w) {
        case TDateWording::Indented:
          return "If Date From is entered then Date To must also be entered.\r\r    If Date To is the end of the year, "
                 "enter " +
                 end + ".";
        case TDateWording::Quoted:
          return "If Date From is entered then Date To must also be entered.\r\rIf Date To is the end of the year, "
                 "enter '" +
                 end + "'.";
        case TDateWording::Medicare:
          return "If Date From is entered, then Date To must also be entered.\r\r    If Date To is the end of the "
                 "year, enter " +
                 end + ".";
        default:
          return "If Date From is entered then Date To must also be entered.\r\rIf Date To is the end of the year, "
                 "enter " +
                 end + ".";
      }
    case TCheck::D2:
      switch (w) {
        case TDateWording::Indented:
          return QStringLiteral("If Date From is entered then it must\r      be within the current year.");
        case TDateWording::Short:
          return QStringLiteral("If Date From is entered then it must\rbe within the current year.");
        case TDateWording::Medicare:
          return QStringLiteral("If Date From is entered, then it must\r      be within the current year.");
        default: return QStringLiteral("If Date From is entered then it must be within the current year.");
      }
    case TCheck::D3:
      switch (w) {
        case TDateWording::Indented:
          return "If Date To is entered then Date From must also be entered.\r\r    If Date From is the start of the "
                 "year, enter " +
                 start + ".";
        case TDateWording::Quoted:
          return "If Date To is entered then Date From must also be entered.\r\r      If Date From is the start of "
                 "the year, enter '" +
                 start + "'.";
        case TDateWording::Medicare:
          return "If Date To is entered, then Date From must also be entered.\r\r    If Date From is the start of "
                 "the year, enter " +
                 start + ".";
        default:
          return "If Date To is entered then Date From must also be entered.\r\rIf Date From is the start of the "
                 "year, enter " +
                 start + ".";
      }
    case TCheck::D4:
      switch (w) {
        case TDateWording::Indented:
          return QStringLiteral("If Date To is entered then it must\r      be within the current year.     ");
        case TDateWording::Short:
          return QStringLiteral("If Date To is entered then it must\rbe within the current year.");
        case TDateWording::Medicare:
          return QStringLiteral("If Date To is entered, then it must\r      be within the current year.     ");
        default: return QStringLiteral("If Date To is entered then it must be within the current year.");
      }
    // D5 and the checks that are not about dates carry their messages in Passes.
    default: return {};
  }
}

bool TSpouseDetailsScreen::AmountGiven(int field, const QString& message) {
  TTaxEdit* edit = EditFor(field);
  // Only an empty edit is refused: a typed 0 is text and passes. An amount the screen does not
  // have passes as well.
  if (!edit || !edit->text().trimmed().isEmpty()) return true;
  return Refuse(message, edit);
}

bool TSpouseDetailsScreen::PassesAll(std::initializer_list<TCheck> checks) {
  // Stops at the first refusal, so the order of the list decides which message the user sees.
  for (TCheck c : checks)
    if (!Passes(c)) return false;
  return true;
}

bool TSpouseDetailsScreen::Passes(TCheck check) {
  // Unreadable text counts as outside the year, while the first and last day of the year are
  // inside.
  auto outsideYear = [](const QString& text) {
    QDate d;
    return !ValidDate(text, &d) || d < Spouse::YearStart() || d > Spouse::YearEnd();
  };
  switch (check) {
    case TCheck::N:
      if (!EditFor(kFamilyName)->text().trimmed().isEmpty()) return true;
      return Refuse(QStringLiteral("Enter your spouse's family name."), EditFor(kFamilyName));
    case TCheck::P:
      // One valid date is enough here; D1 and D3 ask for its partner.
      if (FullYearBox()->isChecked() || ValidDate(DateFrom()->text()) || ValidDate(DateTo()->text())) return true;
      return Refuse(QStringLiteral("No period has been entered."), FullYearBox());
    case TCheck::D1:
      if (!FromEntered() || ToEntered()) return true;
      return Refuse(DateMessage(check), DateTo());
    case TCheck::D2:
      if (!FromEntered() || !outsideYear(DateFrom()->text())) return true;
      return Refuse(DateMessage(check), DateFrom());
    case TCheck::D3:
      if (!ToEntered() || FromEntered()) return true;
      return Refuse(DateMessage(check), DateFrom());
    case TCheck::D4:
      if (!ToEntered() || !outsideYear(DateTo()->text())) return true;
      return Refuse(DateMessage(check), DateTo());
    case TCheck::D5: {
      QDate from, to;
      // Dates that cannot be read are left to D2 and D4. Equal dates pass, so a period of a single
      // day is accepted.
      if (!FromEntered() || !ToEntered() || !ValidDate(DateFrom()->text(), &from) ||
          !ValidDate(DateTo()->text(), &to) || from <= to)
        return true;
      if (Profile().wording != TDateWording::Medicare || Profile().emptyDateToOnOrder) DateTo()->clear();
      return Refuse(QStringLiteral("The Date To must be after the Date From."), DateTo());
    }
    case TCheck::S1:
      if (!Male()->isEnabled() || !Female()->isEnabled() || Male()->isChecked() || Female()->isChecked()) return true;
      return Refuse(QStringLiteral("Spouse's sex must be entered before continuing."), Male());
    case TCheck::S2:
      // Yes is remembered, so the question is not repeated on this screen object. No clears both
      // boxes, and S1 then asks for the sex at the next attempt.
      if (!Male()->isEnabled() || !Female()->isEnabled() || FSameSexConfirmed ||
          !Spouse::SameSexAsTaxpayer(Male(), Female()))
        return true;
      if (MessageDlg(Spouse::SameSexQuestion(), mtConfirmation, mbYesNo) == mrYes) {
        FSameSexConfirmed = true;
        return true;
      }
      Male()->setChecked(false);
      Female()->setChecked(false);
      Male()->setFocus();
      return false;
    case TCheck::B:
      // An untouched date edit can hold its blank mask, which is not empty text, so both forms are
      // tested.
      if (!EditFor(kDateOfBirth)->text().trimmed().isEmpty() && EditFor(kDateOfBirth)->text() != BLANK_DATE_MASK)
        return true;
      return Refuse(QStringLiteral("Enter your spouse's date of birth."), EditFor(kDateOfBirth));
    case TCheck::Z1:
      if (!EditFor(kPartYearATI)->text().trimmed().isEmpty()) return true;
      return Refuse(QStringLiteral("Enter your spouse's adjusted taxable income for the period you maintained them. "
                                   "Click on the adjusted taxable income hyperlink to find out what amounts should be "
                                   "included here."),
                    EditFor(kPartYearATI));
    case TCheck::Z2:
      // This is a warning and not a bar: the first Next is refused, and a second with the same 0
      // goes through.
      if (EditFor(kPartYearATI)->NumValue() != ENTERED_ZERO || FZeroWarned) return true;
      FZeroWarned = true;
      return Refuse(QStringLiteral("You have entered '0' as your spouse's adjusted taxable income for the period you "
                                   "maintained them. Check to ensure this is correct. Click on the adjusted taxable "
                                   "income hyperlink to find out what amounts should be included here."),
                    EditFor(kPartYearATI));
    case TCheck::Z3: {
      // An amount of 5,000 for the period needs at least one of the seven amounts below to be
      // above zero. Taxable income of 20,000 satisfies it; child support alone does not.
      if (EditFor(kPartYearATI)->NumValue() <= ENTERED_ZERO) return true;
      for (int f : {int(kTaxableIncome), int(kFringeBenefits), int(kExemptPension), int(kReportableSuper),
                    int(kTaxFreePensions), int(kTargetForeignIncome), int(kNetInvestmentLoss)})
        if (EditFor(f)->NumValue() > ENTERED_ZERO) return true;
      return Refuse(QStringLiteral("You have entered an amount greater than $0 as your spouse's adjusted taxable "
                                   "income for the period you maintained them. An amount greater than $0 must also be "
                                   "entered in at least one of the additional spouse's amounts above (excluding child "
                                   "support your spouse paid)."),
                    EditFor(kPartYearATI));
    }
    case TCheck::L: {
      TTaxEdit* lump = EditFor(kLumpSumZeroRate);
      if (!lump || lump->text().trimmed().isEmpty() || lump->NumValue() < 0) return true;
      // Without a valid date of birth the spouse's age is not known: the test does not apply.
      QDate birth;
      // Read from the store because the screens that use this check, items M1 and M2, have no date
      // of birth row.
      if (!ValidDate(GetFieldStr(kDateOfBirth), &birth)) return true;
      const double ageAtStart = YearsAndMonthsBetween(birth, Spouse::YearStart());
      const double ageAtEnd = YearsAndMonthsBetween(birth, Spouse::YearEnd());
      // Refuses when the spouse was already past 59 as the year began or still under 55 as it
      // ended. For the year from 1 July 2009 to 30 June 2010, a spouse born in January 1960 is 50
      // at the end and is refused, while one born in January 1953 is 56 at the start and passes.
      if (!(ageAtStart > 59 || ageAtEnd < 55)) return true;
      lump->clear();
      return Refuse(Profile().wording == TDateWording::Medicare
                        ? QStringLiteral("Your spouse must be from 55 to 59 years old at the time they received a "
                                         "superannuation lump sum payment for which the tax rate is zero. If this "
                                         "does not apply to you leave the field blank, do not show $0.")
                        : QStringLiteral("Your spouse must be between 55 and 59 years old at the time they received a "
                                         "superannuation lump sum payment for which the tax rate is zero. If this "
                                         "does not apply to you leave the field blank, do not show $0."),
                    lump);
    }
  }
  return true;
}

bool TSpouseDetailsScreen::FromChecks() {
  if (!FromEntered()) return true;
  // With Date To missing only D1 is reported; whether Date From lies in the year is tested once
  // both are entered.
  return ToEntered() ? Passes(TCheck::D2) : Passes(TCheck::D1);
}

bool TSpouseDetailsScreen::ToChecks() {
  if (!ToEntered()) return true;
  if (!FromEntered()) return Passes(TCheck::D3);
  // The order matters: D5 compares the dates after D4 has accepted Date To as a day of the year.
  return Passes(TCheck::D4) && Passes(TCheck::D5);
}

// The result tells whether the user is going back, not whether a period was recorded. Most members
// end their checks on true, so a half-filled screen can be left; item T10 ignores the result
// because its checks have already run.
bool TSpouseDetailsScreen::RecordWhenMovingBack() {
  if (!Frame().MovingBack()) return false;
  if (ValidDate(DateFrom()->text()) || ValidDate(DateTo()->text())) {
    SetCheck(kFullYear, false);
    SetCheck(kPartYear, true);
  }
  return true;
}

}  // namespace SpouseFamily
