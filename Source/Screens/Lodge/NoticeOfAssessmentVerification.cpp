// Screens 8208 and 314: verification of a prior lodger with the details of a notice of
// assessment. A notice dated from 1 February 2010 carries a reference number in four parts;
// an earlier one a sequence number of 6 + 3 digits.

#include "Clock.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgmentPath.h"
#include "QivoVerify.h"

#include <QComboBox>
#include <QLocale>

namespace {

// Collects the details printed on a notice of assessment, checks them and asks the verification
// service to match them. The date lists decide through NoticeDateRule which number row is open,
// and FReferencePanel carries that choice to the checks in CheckValid. Shown fills the form from
// the return or from the last attempt, and StoreEntries writes the same fields back before Verify
// calls the service. Both period dates count as inside the period: 31 January 2010 asks for a
// sequence number, 1 February 2010 for a reference number.
const QDate kNoticePeriodFrom(2010, 2, 1), kNoticePeriodTo(2015, 1, 1);
constexpr int kInvalidNoticeDate = 2445;

QStringList Days() {
  QStringList d;
  // Days are padded to two digits because the joined date is later parsed as dd/MM/yyyy: day 7 is
  // listed as "07".
  for (int i = 1; i <= 31; ++i) d << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
  return d;
}
QStringList Months() {
  QStringList m;
  // The names are English whatever the system's locale, since NoticeDate passes the chosen text to
  // ConvertMonthNameDate.
  for (int i = 1; i <= 12; ++i) m << QLocale(QLocale::English).monthName(i);
  return m;
}
QStringList Years() {
  QStringList y;
  // The first year is tied to Shown, which subtracts 2004 to find the list index (2010 gives 6).
  // Change both together.
  for (int i = 2004; i <= 2010; ++i) y << QString::number(i);
  return y;
}

class TLodgeScrE : public TKitScreen {
 public:
  TLodgeScrE(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    Edit("edName")->SetValidChars(kVerificationNameCharacters);
    for (const char* name :
         {"edJobNo", "edSeqNo", "edRefNo1", "edRefNo2", "edRefNo3", "edRefNo4", "edContactCode", "edContactPhone"})
      Edit(name)->SetValidChars(QStringLiteral("0..9"));
    Edit("edEmail")->SetValidChars(kVerificationEmailCharacters);
    for (QComboBox* list : DateLists()) {
      list->setCurrentIndex(-1);
      // The activated signal comes only from a user's choice, not from setCurrentIndex, so Shown
      // can fill the lists without running the rule three times on half-set dates.
      connect(list, &QComboBox::activated, this, [this] { NoticeDateRule(true); });
    }
    ShowReferencePanel(false);
    AddChangeIdentityButton(*this);
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    if (TTextLbl* identity = TextLabel(1))
      identity->SetText(QStringLiteral("Tax file number: <T1>%1<T0>\nDate of birth: <T1>%2<T0>")
                            .arg(FieldMarkup(1), FieldMarkup(27)));
    Edit("edEmail")->setText(GetFieldStr(1489));
    // Contact details without a result mean an attempt that did not succeed, and its entries come
    // back. In the other cases the form starts from the return and the notice's date and numbers
    // are not filled in.
    if (!HasVerificationContactDetails() || HasVerificationResult()) {
      QString name;
      GetTaxpayerFullName(name);
      Edit("edName")->setText(name);
      // The form has no entry for this value. It is only carried along, from field 576 or from the
      // stored 2169, so that StoreEntries can write it with the rest of the record.
      FGiven = GetFieldStr(576);
      Edit("edContactCode")->setText(GetFieldStr(28));
      Edit("edContactPhone")->setText(GetFieldStr(29));
    } else {
      // The entries of the last attempt that did not succeed.
      Edit("edName")->setText(GetFieldStr(1472));
      FGiven = GetFieldStr(2169);
      if (!InvalidDate(GetFieldStr(1477))) {
        // Only the first ten characters are parsed. A stored "15/03/2009" selects the indexes 14,
        // 2 and 5.
        const QDate d = QDate::fromString(GetFieldStr(1477).left(10), QStringLiteral("dd/MM/yyyy"));
        const QList<QComboBox*> lists = DateLists();
        lists[0]->setCurrentIndex(d.day() - 1);
        lists[1]->setCurrentIndex(d.month() - 1);
        lists[2]->setCurrentIndex(d.year() - 2004);
      }
      Edit("edJobNo")->setText(GetFieldStr(1483));
      Edit("edSeqNo")->setText(GetFieldStr(1476));
      for (int i = 0; i < 4; ++i) RefEdit(i)->setText(GetFieldStr(2332 + i));
      Edit("edContactCode")->setText(GetFieldStr(1487));
      Edit("edContactPhone")->setText(GetFieldStr(1488));
    }
    // Must come after the lists and numbers are filled, because it picks the row from the restored
    // date. The false keeps the focus where it is and leaves the sequence number alone when the
    // date is invalid.
    NoticeDateRule(false);
  }

  void NextClicked() override {
    // The move comes first and CheckValid decides whether the form may be left. The steps in
    // Verify therefore count from the next screen: from 8208 the move reaches 8209, where 2 leads
    // to 8211 and -3 to 8206. From 314 they lead to 317 and 312.
    FByNavigator = !NextButtonPressed();
    MoveToNextSubScreen();
  }

  // Refuses at the first failing entry and puts the focus there. The order matters: the lists must
  // be complete before the date is judged, and the date must be valid before it is compared with
  // today. A navigator choice or Back passes without checks, storing or a service call.
  bool CheckValid() override {
    if (FByNavigator || Frame().MovingBack()) return true;
    const QList<QComboBox*> lists = DateLists();
    const QString date = NoticeDate();
    if (Edit("edName")->text().trimmed().isEmpty())
      return Refuse(QStringLiteral("Name must be entered as shown on your notice of assessment."), Edit("edName"));
    for (QComboBox* list : lists)
      if (list->currentIndex() < 0)
        return Refuse(QStringLiteral("Date of issue must be entered as shown on your notice of assessment."), lists[0]);
    // NoticeDateRule set this field when the last list was chosen. A choice such as 31 February is
    // caught here.
    if (FieldChecked(kInvalidNoticeDate))
      return Refuse(QStringLiteral("'%1' is not a valid date.").arg(date), lists[0]);
    if (QDate::fromString(date, QStringLiteral("dd/MM/yyyy")) > Now().date())
      return Refuse(QStringLiteral("The date you have entered is after today's date.\nYou will not be able to lodge "
                                   "your return using qivo 2010 if the notice of assessment\nyou are using was "
                                   "issued after today's date."),
                    lists[0]);
    // Only the visible row is checked. With five digits in the first part the focus goes there;
    // with six it goes to the second part, which needs three.
    if (!FReferencePanel && (Edit("edJobNo")->text().size() != 6 || Edit("edSeqNo")->text().size() != 3))
      return Refuse(QStringLiteral("Sequence number must be entered as shown on your notice of assessment."),
                    Edit("edJobNo")->text().size() != 6 ? Edit("edJobNo") : Edit("edSeqNo"));
    if (FReferencePanel)
      for (int i = 0; i < 4; ++i)
        if (RefEdit(i)->text().size() != (i == 3 ? 4 : 3))
          return Refuse(QStringLiteral("Reference number must be entered as shown on your notice of assessment."),
                        RefEdit(i));
    const QString contact = ContactNumberProblem(Edit("edContactCode")->text(), Edit("edContactPhone")->text());
    if (!contact.isEmpty()) return Refuse(contact, Edit("edContactCode"));
    if (!VerificationEmailValid(Edit("edEmail")->text())) return Refuse(kEmailMessage, Edit("edEmail"));
    // Saving the return needs valid entries but stops here, before the record is changed or the
    // service is called.
    if (Frame().SavingReturn()) return true;
    // The old record must be saved before StoreEntries overwrites it, so that it can be put back
    // when Verify returns false.
    SaveVerificationDetails();
    StoreEntries(date);
    if (Verify(date)) return true;
    RestoreVerificationDetails();
    return false;
  }

 private:
  TTaxEdit* Edit(const char* name) const { return Named<TTaxEdit>(name); }
  TTaxEdit* RefEdit(int i) const {
    static const char* const names[] = {"edRefNo1", "edRefNo2", "edRefNo3", "edRefNo4"};
    return Edit(names[i]);
  }
  QList<QComboBox*> DateLists() const {
    return {Named<QComboBox>("DateComboBox1"), Named<QComboBox>("MthComboBox1"), Named<QComboBox>("YearComboBox1")};
  }
  QString NoticeDate() const {
    const QList<QComboBox*> l = DateLists();
    return ConvertMonthNameDate(l[0]->currentText() + QLatin1Char('/') + l[1]->currentText() + QLatin1Char('/') +
                                l[2]->currentText());
  }

  // The sequence number's row or the reference number's row.
  void ShowReferencePanel(bool reference) {
    FReferencePanel = reference;
    // Each caption is found by its entry's name plus "Lbl"; one that does not exist is skipped.
    for (const char* name : {"edJobNo", "edSeqNo"}) {
      Edit(name)->setVisible(!reference);
      if (QWidget* caption = findChild<QWidget*>(QString::fromLatin1(name) + QStringLiteral("Lbl")))
        caption->setVisible(!reference);
    }
    for (int i = 0; i < 4; ++i) {
      RefEdit(i)->setVisible(reference);
      if (QWidget* caption = findChild<QWidget*>(RefEdit(i)->objectName() + QStringLiteral("Lbl")))
        caption->setVisible(reference);
    }
  }

  void SetNumbersReadOnly(bool readOnly) {
    for (const char* name : {"edJobNo", "edSeqNo", "edRefNo1", "edRefNo2", "edRefNo3", "edRefNo4"})
      Edit(name)->setReadOnly(readOnly);
  }

  // Sets the state of the number entries from the three lists. The argument is true when the user
  // has just chosen a date, and only then may the focus move or an invalid date clear the sequence
  // number. While a list is still empty the numbers are locked and the row stays as it is.
  void NoticeDateRule(bool leaving) {
    for (QComboBox* list : DateLists())
      if (list->currentIndex() < 0) {
        SetNumbersReadOnly(true);
        return;
      }
    const QDate date = QDate::fromString(NoticeDate(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
      SetFieldChecked(kInvalidNoticeDate);
      if (leaving)
        for (const char* name : {"edJobNo", "edSeqNo"}) {
          Edit(name)->setReadOnly(true);
          Edit(name)->clear();
        }
      return;
    }
    SetFieldUnchecked(kInvalidNoticeDate);
    SetNumbersReadOnly(false);
    const bool reference = date >= kNoticePeriodFrom && date <= kNoticePeriodTo;
    // The row changes only when the date crosses the period's edge, so going from 3 to 4 March
    // 2010 keeps the digits typed. The row being hidden is cleared because StoreEntries and Input
    // read both rows.
    if (reference && !FReferencePanel) {
      Edit("edJobNo")->clear();
      Edit("edSeqNo")->clear();
      ShowReferencePanel(true);
      if (leaving) RefEdit(0)->setFocus();
    } else if (!reference && FReferencePanel) {
      for (int i = 0; i < 4; ++i) RefEdit(i)->clear();
      ShowReferencePanel(false);
      if (leaving) Edit("edJobNo")->setFocus();
    }
  }

  // Writes the fields that Shown reads back after an unsuccessful attempt, so the two must agree
  // on the numbers. The four reference parts go to 2332 to 2335.
  void StoreEntries(const QString& date) {
    SetFieldStr(1472, Edit("edName")->text(), false);
    SetFieldStr(2169, FGiven, false);
    SetFieldStr(1474, GetFieldStr(27), false);
    SetFieldStr(1475, GetFieldStr(1), false);
    SetFieldStr(1483, Edit("edJobNo")->text(), false);
    SetFieldStr(1476, Edit("edSeqNo")->text(), false);
    for (int i = 0; i < 4; ++i) SetFieldStr(2332 + i, RefEdit(i)->text(), false);
    SetFieldStr(1477, date, false);
    SetFieldStr(1487, Edit("edContactCode")->text(), false);
    SetFieldStr(1488, Edit("edContactPhone")->text(), false);
    SetFieldStr(1489, Edit("edEmail")->text(), false);
  }

  TRegistrationInput Input(const QString& date) const {
    TRegistrationInput in;
    in.TFN = GetTFN();
    in.LastJobNumber = Edit("edJobNo")->text();
    in.LastSequenceNumber = Edit("edSeqNo")->text();
    // The parts are joined without separators: 123, 456, 789 and 0123 become "1234567890123", 13
    // digits in all.
    for (int i = 0; i < 4; ++i) in.ReferenceNumber += RefEdit(i)->text();
    in.LastIssueDate = date;
    in.NoticeFamilyName = Edit("edName")->text();
    FillRegistrationAddress(in);
    in.DateOfBirth = GetFieldStr(27);
    in.AreaCode = Edit("edContactCode")->text();
    in.Phone = Edit("edContactPhone")->text();
    in.Email = Edit("edEmail")->text();
    in.Kind = QStringLiteral("R");
    in.IsFirstTimeLodger = false;
    return in;
  }

  // The password is issued for 8211 (317); a lock-out leads to 8206 (312).
  bool Verify(const QString& date) { return RunNoticeVerification(Input(date), 2, -3, false); }

  QString FGiven;
  bool FReferencePanel = false;
  bool FByNavigator = false;
};

}  // namespace

// The class finds its entries by the names given here, so a renamed entry must be renamed in the
// code above too. Text 1 is left empty for the tax file number and date of birth that Shown
// writes.
QIVO_REGISTER_KIT_SCREEN(
    TLodgeScrE, TKitKind::Entry,
    {
        .caption = "Prior lodger – Verification form",
        .texts = {"<T1>Enter the details exactly as they are shown on your most recent notice of assessment.<T0>", ""},
        .controls = {TextEntry(0, "Full name, including title, as shown on the notice", 75).Named("edName"),
                     Combo(0, "Day of issue", {}, 0).Named("DateComboBox1").WithEntries(Days),
                     Combo(0, "Month of issue", {}, 0).Named("MthComboBox1").WithEntries(Months),
                     Combo(0, "Year of issue", {}, 0).Named("YearComboBox1").WithEntries(Years),
                     TextEntry(0, "Sequence number: job number", 6).Named("edJobNo"),
                     TextEntry(0, "Sequence number: last three digits", 3).Named("edSeqNo"),
                     TextEntry(0, "Our reference number, part 1", 3).Named("edRefNo1"),
                     TextEntry(0, "Our reference number, part 2", 3).Named("edRefNo2"),
                     TextEntry(0, "Our reference number, part 3", 3).Named("edRefNo3"),
                     TextEntry(0, "Our reference number, part 4", 4).Named("edRefNo4"),
                     TextEntry(0, "Contact phone area code", 4).Named("edContactCode"),
                     TextEntry(0, "Contact phone number", 15).Named("edContactPhone"),
                     TextEntry(0, "E-mail address", 80).Named("edEmail")},
        .recordHistory = false,
    });
