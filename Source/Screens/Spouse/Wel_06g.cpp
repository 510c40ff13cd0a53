/*
 * Builds the form for the spouse's details and keeps its period consistent between one tick box
 * and two date edits. The constructor creates and connects the controls; FormShow() loads the
 * full-year box and registers Next() and PassesChecks(). That box is not bound to a field, so
 * FullYearClicked() writes its answer by hand and ShowFullYearState() opens or closes the dates to
 * match. PassesChecks() applies different rules going forward and going back, and both use
 * PeriodPasses(). When the form is destroyed, a changed full-year answer is flagged in fields for
 * other screens.
 */
#include "Wel_06g.h"

#include "DateText.h"
#include "FieldStore.h"
#include "IdentityRoutines.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "Personal/PersonalScreens.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "SpouseScreens.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QCheckBox>

using namespace Personal;
using namespace Spouse;

namespace {
// Fields 266 and 267 are opposite answers: wherever this code ticks one it also unticks the other.
// Field 263 is derived from 580 and 581 in Next().
constexpr int kFamilyName = 262, kGivenNames = 263, kDateOfBirth = 265, kMale = 250, kFemale = 251, kFullYear = 266,
              kPartYear = 267, kDateFrom = 268, kDateTo = 269, kFirstName = 580, kOtherNames = 581;
// Read by the spouse-related offset screens when the full-year answer changed.
constexpr int kSpouseOffsetCode = 819, kFullYearChangedOffset = 2754, kFullYearChangedRebate = 2755, kRebate = 888;

// The parsed date is handed out even when it is invalid, so a caller may ignore the result and
// test the date later.
bool ValidDate(const QString& text, QDate* date = nullptr) {
  const QDate d = ParseShortDate(text.trimmed());
  if (date) *date = d;
  return d.isValid();
}
}  // namespace

TWelcome06g::TWelcome06g(QWidget* owner) : TChildForm(owner) {
  setWindowTitle(QStringLiteral("Spouse name"));
  HelpContext = 1230;
  ShowNextButton = true;
  ShowPrevButton = true;
  resize(FormWidth, 400);

  int y = Margin;
  TTextLbl* intro = AddText(this, QStringLiteral("IntroLbl"), QStringLiteral("<T1>Enter your spouse's details.<T0>"),
                            Margin, y, FormWidth - 2 * Margin);
  y += intro->height() + Margin;

  const TNameEdits names = AddNameEdits(this, kFamilyName, kFirstName, kOtherNames, y);
  FamilyNameEdit = names.family;
  FirstNameEdit = names.first;
  OtherNamesEdit = names.others;

  // Captures y by reference, so each call uses the current row. It does not advance y itself,
  // which lets From and To share one row.
  auto dateEdit = [&](const char* name, const char* caption, int field, int x, int captionWidth) {
    AddText(this, QString::fromLatin1(name) + QStringLiteral("Lbl"), QString::fromLatin1(caption), x, y + 2,
            captionWidth);
    TTaxEdit* edit = AddEdit(this, QString::fromLatin1(name), field, 0, 100, y);
    // Puts the edit directly behind its caption: To has its caption at Margin + 200 and its edit
    // at Margin + 240.
    edit->move(x + captionWidth, y);
    edit->SetNumericType(ntDate);
    return edit;
  };
  DOBEdit = dateEdit("DOBEdit", "Date of birth (dd/mm/yyyy)", kDateOfBirth, Margin, ControlLeft - Margin);
  y += RowHeight;

  AddCaption(this, QStringLiteral("SexLbl"), QStringLiteral("Sex"), y);
  MaleCheckBox = BindField(new QCheckBox(QStringLiteral("Male"), this), kMale);
  MaleCheckBox->setObjectName(QStringLiteral("MaleCheckBox"));
  MaleCheckBox->setGeometry(ControlLeft, y, 80, 22);
  FemaleCheckBox = BindField(new QCheckBox(QStringLiteral("Female"), this), kFemale);
  FemaleCheckBox->setObjectName(QStringLiteral("FemaleCheckBox"));
  FemaleCheckBox->setGeometry(ControlLeft + 90, y, 80, 22);
  ConnectSpouseSexBoxes(MaleCheckBox, FemaleCheckBox);
  y += RowHeight + Margin;

  FullYearCheckBox = new QCheckBox(this);
  FullYearCheckBox->setObjectName(QStringLiteral("FullYearCheckBox"));
  FullYearCheckBox->setGeometry(Margin, y, FormWidth - 2 * Margin, 22);
  y += RowHeight;
  AddText(this, QStringLiteral("PeriodLbl"),
          QStringLiteral("Otherwise enter the period during the year that you had a spouse:"), Margin, y,
          FormWidth - 2 * Margin);
  y += RowHeight;
  DateFromEdit = dateEdit("DateFromEdit", "From", kDateFrom, Margin, 60);
  DateToEdit = dateEdit("DateToEdit", "To", kDateTo, Margin + 200, 40);

  // Uses clicked and not toggled, because setChecked() does not emit clicked: loading the box in
  // FormShow() or emptying it in ClearControls() must not run the field writes meant for a user's
  // answer.
  connect(FullYearCheckBox, &QCheckBox::clicked, this, [this] { FullYearClicked(); });
  connect(DOBEdit, &TCustomNumEdit::exited, this, [this] { DateLeft(DOBEdit, kDateOfBirth); });
  connect(DateFromEdit, &TCustomNumEdit::exited, this, [this] { DateLeft(DateFromEdit, kDateFrom); });
  connect(DateToEdit, &TCustomNumEdit::exited, this, [this] { DateLeft(DateToEdit, kDateTo); });
  Loaded();
}

// Compares the final state of the box with the one at show time, so ticking and unticking it again
// counts as no change. If it was shown ticked and is left unticked while field 819 holds 1, field
// 2754 is ticked; field 2755 follows field 888 in the same way.
TWelcome06g::~TWelcome06g() {
  if (FullYearCheckBox->isChecked() == FFullYearWhenShown) return;
  if (GetFieldVal(kSpouseOffsetCode) == 1) SetFieldChecked(kFullYearChangedOffset);
  if (FieldChecked(kRebate)) SetFieldChecked(kFullYearChangedRebate);
}

void TWelcome06g::FormShow(QObject* sender) {
  // The box is loaded only on a call without a sender. A call with one just registers the hooks,
  // so it neither overwrites the current answer nor moves the state that the destructor compares
  // with.
  if (!sender) {
    FullYearCheckBox->setText(TVariableManager::ReplaceVariables(
        QStringLiteral("Tick the box if you had a spouse for the full year – 01/07/<@LastYear> to <@EndTaxYear>")));
    FullYearCheckBox->setChecked(FieldChecked(kFullYear));
    FFullYearWhenShown = FullYearCheckBox->isChecked();
    ShowFullYearState();
  }
  RegisterNextHook([this](QObject* s) { Next(s); });
  RegisterChecks([this] { return PassesChecks(); });
}

// While the box is ticked the dates are empty and closed; the fields follow the box.
void TWelcome06g::ShowFullYearState() {
  const bool fullYear = FullYearCheckBox->isChecked();
  // Unticking the box later opens empty edits; the dates cleared here do not come back.
  if (fullYear) {
    DateFromEdit->clear();
    DateToEdit->clear();
  }
  DateFromEdit->setEnabled(!fullYear);
  DateToEdit->setEnabled(!fullYear);
}

// Ticking also clears the stored dates, so that no period remains beside a full-year answer.
// Unticking leaves both 266 and 267 unticked, since part year is recorded only when dates are
// present, in Next() or PassesChecks().
void TWelcome06g::FullYearClicked() {
  if (FullYearCheckBox->isChecked()) {
    SetFieldChecked(kFullYear);
    SetFieldUnchecked(kPartYear);
    ClearField(kDateFrom);
    ClearField(kDateTo);
  } else {
    SetFieldUnchecked(kFullYear);
    SetFieldUnchecked(kPartYear);
  }
  ShowFullYearState();
}

void TWelcome06g::DateLeft(TTaxEdit* edit, int field) {
  // An empty edit returns before the store is touched. Otherwise the text is written and read
  // back, so the edit shows the date in the form the store gives it.
  if (edit->text().trimmed().isEmpty()) return;
  SetFieldStr(field, edit->text());
  edit->setText(GetFieldStr(field));
}

void TWelcome06g::Next(QObject*) {
  MarkReviewed(QStringLiteral("TWelcome06i"));
  // Cleared first, so that without a family name no joined given names from an earlier pass
  // remain.
  ClearField(kGivenNames);
  if (!FamilyNameEdit->text().trimmed().isEmpty())
    SetFieldStr(kGivenNames, JoinGivenNames(FirstNameEdit->text(), OtherNamesEdit->text()));
  // Records the part-year answer on the way forward, which FullYearClicked() left open when the
  // box was unticked.
  if (!DateFromEdit->text().isEmpty() || !DateToEdit->text().isEmpty()) {
    SetFieldUnchecked(kFullYear);
    SetFieldChecked(kPartYear);
  }
  ++CurrentSubScreen;
}

// Fields 266 and 267 are not written here, as setChecked() does not run FullYearClicked();
// PassesChecks() calls ClearSpouseDetails() straight afterwards. The last call reopens the date
// edits, because the full-year box is now empty.
void TWelcome06g::ClearControls() {
  for (TTaxEdit* e : {FamilyNameEdit, FirstNameEdit, OtherNamesEdit, DOBEdit, DateFromEdit, DateToEdit}) e->clear();
  for (QCheckBox* b : {MaleCheckBox, FemaleCheckBox, FullYearCheckBox}) b->setChecked(false);
  ShowFullYearState();
}

// Going forward requires a family name, a date of birth and a period; going back requires none of
// them. The period's consistency and the upper limit of the date of birth are tested both ways.
bool TWelcome06g::PassesChecks() {
  const bool movingBack = Frame().MovingBack();
  if (movingBack) {
    // Going back over a spouse of the taxpayer's own sex: the details are only wiped when the
    // user does not confirm them, so that going back never loses confirmed details unasked.
    if (SameSexAsTaxpayer(MaleCheckBox, FemaleCheckBox) &&
        MessageDlg(SameSexQuestion(), mtConfirmation, mbYesNo) != mrYes) {
      ShowInformation(TVariableManager::ReplaceVariables(
          QStringLiteral("You will need to re-answer the question 'Did you have a spouse at any time during "
                         "<@IncomeYear>?'")));
      MarkReviewed(QStringLiteral("TWelcome07"));
      ClearControls();
      ClearSpouseDetails();
    }
    // After a wipe both dates are empty, which PeriodPasses() accepts, so the user can still go
    // back.
    if (!PeriodPasses()) return false;
    if (ValidDate(DateFromEdit->text()) || ValidDate(DateToEdit->text())) {
      SetFieldUnchecked(kFullYear);
      SetFieldChecked(kPartYear);
    }
  } else {
    if (FamilyNameEdit->text().trimmed().isEmpty())
      return Refuse(QStringLiteral("Enter your spouse's family name."), FamilyNameEdit);
    if (!ValidDate(DOBEdit->text())) return Refuse(QStringLiteral("Enter your spouse's date of birth."), DOBEdit);
    // One valid date is enough to get past this test; PeriodPasses() then asks for the missing
    // one.
    if (!FullYearCheckBox->isChecked() && !ValidDate(DateFromEdit->text()) && !ValidDate(DateToEdit->text()))
      return Refuse(QStringLiteral("No period has been entered."), FullYearCheckBox);
    if (!PeriodPasses()) return false;
    if (SameSexAsTaxpayer(MaleCheckBox, FemaleCheckBox)) {
      // Going forward, a No only stops the move and leaves the entries as they are, unlike the
      // wipe when going back.
      if (MessageDlg(SameSexQuestion(), mtConfirmation, mbYesNo) != mrYes) return false;
      SetPositionToScreen(226);
    }
  }
  QDate birth;
  // Only a valid date is compared with the year end, so an empty date of birth does not hold up a
  // user going back.
  if (ValidDate(DOBEdit->text(), &birth) && birth > YearEnd())
    return Refuse(QStringLiteral("Date of birth cannot be later than the end of the income year."), DOBEdit);
  return true;
}

// Two empty dates pass, because the caller decides whether a period is needed. A single date is
// refused, and two dates must both lie in the income year and be in order. In a year from
// 01/07/2004 to 30/06/2005, a period from 01/08/2004 to 15/07/2005 is refused at Date To.
bool TWelcome06g::PeriodPasses() {
  const QString fromText = DateFromEdit->text(), toText = DateToEdit->text();
  const bool fromFilled = DateFilled(fromText), toFilled = DateFilled(toText);
  QDate from, to;
  // The results are ignored on purpose: a text that is no date leaves an invalid QDate, which
  // inYear() refuses below.
  ValidDate(fromText, &from);
  ValidDate(toText, &to);
  auto inYear = [](const QDate& d) { return d.isValid() && d >= YearStart() && d <= YearEnd(); };
  if (fromFilled && !toFilled)
    return Refuse(QStringLiteral("If Date From is entered then Date To must also be entered.\r\r      If Date To is "
                                 "the end of the year, enter ") +
                      FormatShortDate(YearEnd()) + QStringLiteral("."),
                  DateToEdit);
  if (fromFilled && toFilled && !inYear(from))
    return Refuse(QStringLiteral("If Date From is entered then it must\r       be within the current year."),
                  DateFromEdit);
  if (toFilled && !fromFilled)
    return Refuse(QStringLiteral("If Date To is entered then Date From must also be entered.\r\r      If Date From "
                                 "is the start of the year, enter ") +
                      FormatShortDate(YearStart()) + QStringLiteral("."),
                  DateFromEdit);
  if (fromFilled && toFilled && !inYear(to))
    return Refuse(QStringLiteral("If Date To is entered then it must\r       be within the current year.     "),
                  DateToEdit);
  // Both dates are known to be valid here, since inYear() has refused the others. From 10/03/2005
  // to 01/02/2005 fails, and Date To is emptied for a new entry.
  if (fromFilled && toFilled && from > to) {
    DateToEdit->clear();
    return Refuse(QStringLiteral("The Date To must be after the Date From."), DateToEdit);
  }
  return true;
}

QIVO_REGISTER_SCREEN(TWelcome06g);
