// Whether the taxpayer had a spouse during the income year (screen 230) and the spouse's details
// (screen 225).

#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "SpouseScreens.h"
#include "VariableManager.h"

#include <QCheckBox>

// Screen 230: did the taxpayer have a spouse during the income year? Yes goes on to the
// spouse's details; No offers to delete recorded spouse details and goes on to the refund.
namespace {
constexpr int kSpouseDetails = 225, kRefund = 226;

class TWelcome06i : public TKitScreen {
 public:
  TWelcome06i(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    setWindowTitle(TVariableManager::ReplaceVariables(windowTitle()));
    if (TTextLbl* definition = NoteLabel(0)) definition->SetKind(tlkAttention);
  }

 protected:
  void NoClicked() override {
    if (Frame().HasSpouse()) {
      // Declining keeps everything and stays on this screen.
      if (!AskYesNoDefaultNo(QStringLiteral("Data exists for this item. Are you sure you want to delete it?  If you "
                                            "select 'Yes' all the Spouse details information will be lost."),
                             QStringLiteral("Warning")))
        return;
      ClearSpouseDetails();
      MarkReviewed(GetScreenName());
      MarkReviewed(QStringLiteral("TWelcome07"));
    }
    SetPositionToScreen(kRefund);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TWelcome06i, TKitKind::YesNo,
    {
        .caption = "Did you have a spouse at any time during <@IncomeYear>?",
        .help = 1230,
        .texts = {"<T1>Did you have a spouse – married or de facto – at any time during <@IncomeYear>?<T0>"},
        .notes = {"Your spouse is a person, of either sex, who lived with you as your husband or wife, whether you "
                  "were legally married or not."},
        .onYes = GoToScreen(kSpouseDetails),
    });

// Screen 225, the spouse's details: name, date of birth, sex and the period of the relationship
// during the income year (the full year, or dates from and to).
using namespace Spouse;

namespace {
constexpr int kFamilyName = 262, kGivenNames = 263, kDateOfBirth = 265, kMale = 250, kFemale = 251, kFullYear = 266,
              kPartYear = 267, kDateFrom = 268, kDateTo = 269, kFirstName = 580, kOtherNames = 581;
const char* const kFullYearText =
    "Tick the box if you had a spouse for the full year – 01/07/<@LastYear> to <@EndTaxYear>";
// Read by the spouse-related offset screens when the full-year answer changed.
constexpr int kSpouseOffsetCode = 819, kFullYearChangedOffset = 2754, kFullYearChangedRebate = 2755, kRebate = 888;

bool ValidDate(const QString& text, QDate* date = nullptr) {
  const QDate d = ParseShortDate(text.trimmed());
  if (date) *date = d;
  return d.isValid();
}

class TWelcome06g : public TKitScreen {
 public:
  TWelcome06g(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ConnectSpouseSexBoxes(Male(), Female());
    connect(FullYear(), &QCheckBox::clicked, this, [this] { FullYearClicked(); });
    for (int field : {kDateOfBirth, kDateFrom, kDateTo})
      connect(EditFor(field), &TCustomNumEdit::exited, this, [this, field] { DateLeft(field); });
  }

 protected:
  void Shown() override {
    FullYear()->setText(TVariableManager::ReplaceVariables(QString::fromUtf8(kFullYearText)));
    FullYear()->resize(FullYear()->sizeHint().width(), FullYear()->height());
    FullYear()->setChecked(FieldChecked(kFullYear));
    FFullYearWhenShown = FullYear()->isChecked();
    ShowFullYearState();
  }

  void NextClicked() override {
    MarkReviewed(QStringLiteral("TWelcome06i"));
    MoveToNextSubScreen();
  }
  // The given names (as one field), the part-year answer and the note of a changed full-year answer
  // follow what was typed however the screen is left or saved.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    // Set once, so that a store of what is stored already changes nothing.
    if (FamilyName()->text().trimmed().isEmpty())
      ClearField(kGivenNames);
    else
      SetFieldStr(kGivenNames, JoinGivenNames(EditFor(kFirstName)->text(), EditFor(kOtherNames)->text()));
    if (!DateFrom()->text().isEmpty() || !DateTo()->text().isEmpty()) {
      SetFieldUnchecked(kFullYear);
      SetFieldChecked(kPartYear);
    }
    // A changed full-year answer is noted for the spouse-related offset screens.
    if (FullYear()->isChecked() != FFullYearWhenShown) {
      if (GetFieldVal(kSpouseOffsetCode) == 1) SetFieldChecked(kFullYearChangedOffset);
      if (FieldChecked(kRebate)) SetFieldChecked(kFullYearChangedRebate);
    }
  }

  bool CheckValid() override {
    const bool movingBack = Frame().MovingBack();
    if (movingBack) {
      // Going back over a spouse of the taxpayer's own sex: the details are only wiped when the
      // user does not confirm them, so that going back never loses confirmed details unasked.
      if (SameSexAsTaxpayer(Male(), Female()) && MessageDlg(SameSexQuestion(), mtConfirmation, mbYesNo) != mrYes) {
        ShowInformation(TVariableManager::ReplaceVariables(
            QStringLiteral("You will need to re-answer the question 'Did you have a spouse at any time during "
                           "<@IncomeYear>?'")));
        MarkReviewed(QStringLiteral("TWelcome07"));
        ClearControls();
        ClearSpouseDetails();
      }
      if (!PeriodPasses()) return false;
      if (ValidDate(DateFrom()->text()) || ValidDate(DateTo()->text())) {
        SetFieldUnchecked(kFullYear);
        SetFieldChecked(kPartYear);
      }
    } else {
      if (FamilyName()->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("Enter your spouse's family name."), FamilyName());
      if (!ValidDate(Birth()->text())) return Refuse(QStringLiteral("Enter your spouse's date of birth."), Birth());
      if (!FullYear()->isChecked() && !ValidDate(DateFrom()->text()) && !ValidDate(DateTo()->text()))
        return Refuse(QStringLiteral("No period has been entered."), FullYear());
      if (!PeriodPasses()) return false;
      if (SameSexAsTaxpayer(Male(), Female())) {
        if (MessageDlg(SameSexQuestion(), mtConfirmation, mbYesNo) != mrYes) return false;
        SetPositionToScreen(226);
      }
    }
    QDate birth;
    if (ValidDate(Birth()->text(), &birth) && birth > YearEnd())
      return Refuse(QStringLiteral("Date of birth cannot be later than the end of the income year."), Birth());
    return true;
  }

  bool PeriodPasses() {
    const QString fromText = DateFrom()->text(), toText = DateTo()->text();
    const bool fromFilled = DateFilled(fromText), toFilled = DateFilled(toText);
    QDate from, to;
    ValidDate(fromText, &from);
    ValidDate(toText, &to);
    auto inYear = [](const QDate& d) { return d.isValid() && d >= YearStart() && d <= YearEnd(); };
    if (fromFilled && !toFilled)
      return Refuse(QStringLiteral("If Date From is entered then Date To must also be entered.\r\r      If Date To is "
                                   "the end of the year, enter ") +
                        FormatShortDate(YearEnd()) + QStringLiteral("."),
                    DateTo());
    if (fromFilled && toFilled && !inYear(from))
      return Refuse(QStringLiteral("If Date From is entered then it must\r       be within the current year."),
                    DateFrom());
    if (toFilled && !fromFilled)
      return Refuse(QStringLiteral("If Date To is entered then Date From must also be entered.\r\r      If Date From "
                                   "is the start of the year, enter ") +
                        FormatShortDate(YearStart()) + QStringLiteral("."),
                    DateFrom());
    if (fromFilled && toFilled && !inYear(to))
      return Refuse(QStringLiteral("If Date To is entered then it must\r       be within the current year.     "),
                    DateTo());
    if (fromFilled && toFilled && from > to) {
      DateTo()->clear();
      return Refuse(QStringLiteral("The Date To must be after the Date From."), DateTo());
    }
    return true;
  }

 private:
  TTaxEdit* FamilyName() const { return EditFor(kFamilyName); }
  TTaxEdit* Birth() const { return EditFor(kDateOfBirth); }
  TTaxEdit* DateFrom() const { return EditFor(kDateFrom); }
  TTaxEdit* DateTo() const { return EditFor(kDateTo); }
  QCheckBox* Male() const { return qobject_cast<QCheckBox*>(ControlFor(kMale)); }
  QCheckBox* Female() const { return qobject_cast<QCheckBox*>(ControlFor(kFemale)); }
  QCheckBox* FullYear() const { return Named<QCheckBox>("FullYearCheckBox"); }

  // While the box is ticked the dates are empty and closed.
  void ShowFullYearState() {
    const bool fullYear = FullYear()->isChecked();
    if (fullYear) {
      DateFrom()->clear();
      DateTo()->clear();
    }
    DateFrom()->setEnabled(!fullYear);
    DateTo()->setEnabled(!fullYear);
  }

  // The fields follow the box.
  void FullYearClicked() {
    if (FullYear()->isChecked()) {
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

  // A date left with a text is stored, and shown as the field holds it.
  void DateLeft(int field) {
    TTaxEdit* edit = EditFor(field);
    if (edit->text().trimmed().isEmpty()) return;
    SetFieldStr(field, edit->text());
    edit->setText(GetFieldStr(field));
  }

  void ClearControls() {
    for (TTaxEdit* e : {FamilyName(), EditFor(kFirstName), EditFor(kOtherNames), Birth(), DateFrom(), DateTo()})
      e->clear();
    for (QCheckBox* b : {Male(), Female(), FullYear()}) b->setChecked(false);
    ShowFullYearState();
  }

  // The full-year box as it was when the screen was shown.
  bool FFullYearWhenShown = false;
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TWelcome06g, TKitKind::Entry,
                         {
                             .caption = "Spouse name",
                             .help = 1230,
                             .texts = {"<T1>Enter your spouse's details.<T0>"},
                             .controls = {NameRows(kFamilyName, kFirstName, kOtherNames),
                                          DateEntry(kDateOfBirth, "Date of birth (dd/mm/yyyy)").Named("DOBEdit"),
                                          TickPair("Sex", kMale, "Male", kFemale, "Female"),
                                          Check(0, "", kFullYearText).Named("FullYearCheckBox"),
                                          Paragraph("Otherwise enter the period during the year that you had a "
                                                    "spouse:"),
                                          DateRange("", kDateFrom, kDateTo)},
                         });
