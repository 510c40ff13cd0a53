#pragma once
// Steps shared by the worksheet screens of the payment summaries (employment termination
// payments, super lump sums, super income streams, annuities): reading their edits, the
// checks of payer, business number and date of payment, and the review of downloaded
// worksheets.

#include "ScreenKit.h"

#include <QDate>
#include <QString>
#include "Money.h"

#include <functional>
#include <initializer_list>

namespace payment_summaries {

// Some edit of the screen bound to one of the fields holds a non-blank text.
bool AnyFilled(const TKitScreen& screen, std::initializer_list<int> fields);
bool Blank(const TKitScreen& screen, int field);
// The amount of an edit in 1/10000 dollar; a typed "0" (the entered-zero marker) counts as 0.
TMoneyUnits AmountUnits(const TKitScreen& screen, int field);
// A worksheet is loaded (field 710 holds its name): amounts that hold the entered-zero marker
// are shown as "0".
void ShowEnteredZeros(TKitScreen& screen, std::initializer_list<int> fields);

// The date of payment of a date edit; invalid when the edit holds no date.
QDate EditDate(const TKitScreen& screen, int field);
bool InIncomeYear(const QDate& date);
// The message for a date of payment that is filled but no date at all.
QString NotADateMessage();

// The edits that name the payer and the date of a payment summary.
struct TPayerFields {
  int name, abn, date;
};
// The payer's name, business number and date of payment, checked in that order: the name and
// the number must be given, the number must be a valid business number, the date must be a
// date within the income year. The first that fails is refused with its message (the screens
// word the missing number and the date outside the year each in their own way) and the focus
// goes to its edit. True when all pass.
bool PayerDetailsPass(TKitScreen& screen, const TPayerFields& fields, const QString& abnMissing,
                      const QString& dateOutsideYear);

// The review of a downloaded worksheet when it is shown (field idField not empty): its own
// lookup entry prefix + "|" + id is marked reviewed; when no stored worksheet of the kind has
// such an entry still needing review, `allReviewed` runs (it marks the item reviewed and hides
// the screen's review panel).
void ReviewDownloadedWorksheet(int kind, int idField, const QString& prefix, const std::function<void()>& allReviewed);
// The screen's own "prefix|prefilled before" lookup entry: when it needs review it is marked
// reviewed and `allReviewed` runs.
void ReviewPrefilledBefore(const QString& prefix, const std::function<void()>& allReviewed);

}  // namespace payment_summaries
