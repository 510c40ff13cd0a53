/*
 * Reads and checks the entry fields of payment summary screens, and tells the caller when the
 * downloaded worksheets have been reviewed. The small readers find a field's edit on the screen
 * and treat a missing one as blank, zero or an invalid date; PayerDetailsPass builds on them. The
 * review functions keep their state in the lookup marks, under names that begin with the caller's
 * prefix.
 */
#include "PaymentSummaryWorksheets.h"

#include "AppMessages.h"
#include "DateText.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "ReviewManager.h"
#include "Worksheets.h"
#include "YearConstants.h"

namespace payment_summaries {

bool Blank(const TKitScreen& screen, int field) {
  const TTaxEdit* edit = screen.EditFor(field);
  return !edit || edit->text().trimmed().isEmpty();
}

bool AnyFilled(const TKitScreen& screen, std::initializer_list<int> fields) {
  for (int f : fields)
    if (!Blank(screen, f)) return true;
  return false;
}

TMoneyUnits AmountUnits(const TKitScreen& screen, int field) {
  TTaxEdit* edit = screen.EditFor(field);
  if (!edit || edit->text().trimmed().isEmpty()) return 0;
  const TMoneyUnits units = ToUnits(edit->NumValue());
  // The marker for an entered zero becomes a plain 0, so it cannot distort a sum or a comparison.
  return units == ENTERED_ZERO_UNITS ? TMoneyUnits() : units;
}

void ShowEnteredZeros(TKitScreen& screen, std::initializer_list<int> fields) {
  if (GetFieldStr(710).isEmpty()) return;
  for (int f : fields)
    if (TTaxEdit* edit = screen.EditFor(f); edit && ToUnits(GetFieldVal(f)) == ENTERED_ZERO_UNITS)
      edit->setText(QStringLiteral("0"));
}

QDate EditDate(const TKitScreen& screen, int field) {
  const TTaxEdit* edit = screen.EditFor(field);
  return edit ? ParseShortDate(edit->text().trimmed()) : QDate();
}

bool InIncomeYear(const QDate& date) {
  // The first and the last day both count as inside the year.
  return date >= ParseShortDate(IncomeYearStartText()) && date <= ParseShortDate(IncomeYearEndText());
}

QString NotADateMessage() {
  return QStringLiteral(
      "The date of payment is not a valid date. Enter the date as dd/mm/yyyy, as shown on your "
      "payment summary.");
}

// Refuses at the first failing field, in the order name, ABN, date, and passes that field's
// control along with the message.
bool PayerDetailsPass(TKitScreen& screen, const TPayerFields& fields, const QString& abnMissing,
                      const QString& dateOutsideYear) {
  if (Blank(screen, fields.name))
    return screen.Refuse(QStringLiteral("You must enter the payer name as shown on your payment summary."),
                         screen.ControlFor(fields.name), mtCustom);
  if (Blank(screen, fields.abn)) return screen.Refuse(abnMissing, screen.ControlFor(fields.abn), mtCustom);
  // The edit exists here, because the Blank test above has already refused a missing one.
  if (!IsValidABN(screen.EditFor(fields.abn)->text(), true))
    return screen.Refuse(QStringLiteral("Invalid Kelvandian business number (ABN)"), screen.ControlFor(fields.abn),
                         mtCustom);
  if (Blank(screen, fields.date))
    return screen.Refuse(QStringLiteral("You must enter the date of payment as shown on your payment summary."),
                         screen.ControlFor(fields.date), mtCustom);
  const QDate paid = EditDate(screen, fields.date);
  if (!paid.isValid()) return screen.Refuse(NotADateMessage(), screen.ControlFor(fields.date), mtCustom);
  if (!InIncomeYear(paid)) return screen.Refuse(dateOutsideYear, screen.ControlFor(fields.date), mtCustom);
  return true;
}

void ReviewDownloadedWorksheet(int kind, int idField, const QString& prefix, const std::function<void()>& allReviewed) {
  if (FieldEmpty(idField)) return;
  // Marked before the loop, or the current worksheet would itself still count as waiting for
  // review.
  MarkLookupReviewed(prefix + QLatin1Char('|') + GetFieldAsText(idField));
  const int count = GetWorksheetCount(kind);
  for (int i = 0; i < count; ++i) {
    const QVariant stored = GetWorksheetValue(kind, i, idField);
    if (!stored.isValid()) continue;  // a worksheet the user entered
    // Fifteen digits keep a long numeric id whole: with the default six, 1234567890 would become
    // 1.23457e+09 and miss its mark.
    const QString id =
        stored.typeId() == QMetaType::QString ? stored.toString() : QString::number(stored.toDouble(), 'g', 15);
    if (LookupNeedsReview(prefix + QLatin1Char('|') + id)) return;
  }
  allReviewed();
}

void ReviewPrefilledBefore(const QString& prefix, const std::function<void()>& allReviewed) {
  const QString name = prefix + QStringLiteral("|prefilled before");
  if (!LookupNeedsReview(name)) return;
  // Marked before the call, so allReviewed runs once and later calls return above.
  MarkLookupReviewed(name);
  allReviewed();
}

}  // namespace payment_summaries
