#pragma once
// The section classes that take each kind of downloaded data into the return, registered by
// class name, and the small steps they share: reading downloaded items, writing amounts as the
// tables hold them, and taking the pre-filled rows out of a list field again.
//
// The pre-fill library is a static library: the program's wiring calls RegisterPrefillSections
// at start-up (static registrars in the section units would be dropped by the linker).

#include "Money.h"
#include "PrefillConfiguration.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

// Registers every section class of the pre-fill configuration. Registering twice does nothing
// more.
void RegisterPrefillSections();
// Lets the checks read the stored parts of the download (the reminders' flags, the government
// payments' benefit codes).
void InstallStoredPrefillReaders();

// ---- reading the download ------------------------------------------------------------------------

// The ITRData of a response; null when it has none.
const prefill::ITRDataType* ResponseData(const prefill::PrefillProxyResponse* response);
// The text of a downloaded item as the return keeps it: on one line (a line break inside it
// becomes a space, as a table cell holds it), each character a return file cannot keep already
// its "?" (Windows1252.h), so that what the user sees is what a save keeps; empty when absent.
QString ItemText(const std::optional<prefill::StringItemType>& item);
// The date of a downloaded item; invalid when absent.
QDate ItemDate(const std::optional<prefill::DateItemType>& item);
// The amount is present and its decimal text reads as a number above `limit`.
bool AmountAbove(const std::optional<prefill::MonetaryItemType>& amount, double limit);
// The amount's decimal text in units; 0 when absent or not an amount.
TMoneyUnits AmountUnits(const std::optional<prefill::MonetaryItemType>& amount);
// The amount as the sections take it (DecimalToAmount, so a downloaded zero is the entered-zero
// marker); `absent` when the amount is absent.
double DownloadedAmount(const std::optional<prefill::MonetaryItemType>& amount, bool wholeDollars = false,
                        double absent = 0);
// DownloadedAmount written with `decimals` decimals ("0" or "0.00"); an absent amount as 0.
QString AmountText(const std::optional<prefill::MonetaryItemType>& amount, int decimals, bool wholeDollars = false);
// The amount cut to whole dollars in the format "0.00", as the worksheet sections compare it; an
// absent amount as "0.00".
QString WholeDollarText(const std::optional<prefill::MonetaryItemType>& amount);

// The date rule for the ITRData element `element` with its date element: 0 when the download
// lacks either (an array without entries is absent); 1 when there is no previous download with
// that date or the item's stored part (segmentField) lacks the element; else 3 when the two
// dates differ, else 2.
int StatusByDate(const prefill::PrefillProxyResponse* response, const prefill::PrefillProxyResponse* previous,
                 const QString& element, const QString& dateElement, int segmentField);

// The advisories' apply: stores the element in its field and, when the download holds at least
// one entry of it, marks the capital gains screen for review.
void ApplyAdvisory(TPrefillSection& section, const QString& element, int segmentField);

// ---- writing the return --------------------------------------------------------------------------

// The list of a list field; an empty list is stored first when the field holds none.
QStringList& ListOfField(int field);
// Deletes, from the last row to the first, every whole row of `width` cells for which `remove`
// is true (it sees the row's cells); the list is stored even when the field held none. Returns
// the number of rows deleted.
int DeleteListRowsWhere(int field, int width, const std::function<bool(const QStringList& row)>& remove);
// Deletes every worksheet of the kind whose payer text (field 710) begins with "(PRE-FILL)", from
// the highest number down, marking its lookup (lookup + "|" + its id field) reviewed. When the
// screen needs review, the lookup + "|prefilled before" stands for them and is marked for review.
void RemovePrefilledWorksheets(int kind, const QString& screen, const QString& lookup, int idField);
// The numbers of the kind's worksheets that a download made (their field 710 begins with
// "(PRE-FILL)"), ascending; found in one walk of the kind's records.
std::vector<int> PrefilledWorksheetNumbers(int kind);

// A section that cannot take its data into the return without breaking a limit of the return
// file refuses all of it before it stores anything: its item's status is then an error with this
// message (RunPrefillDownloadOrder), and the return stays as it was.
class EPrefillSectionRefused : public std::runtime_error {
 public:
  explicit EPrefillSectionRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
};
// Refuses a section whose `added` worksheets would not fit beside the worksheets of the kind that
// a download keeps (all but its own earlier ones): a kind holds at most MAX_WORKSHEET_NUMBER.
void RefuseWorksheetsBeyondLimit(int kind, qsizetype added);
// Two cell texts equal without regard to letter case.
bool SameText(const QString& a, const QString& b);

// The prefillStatus of the configuration's Prefill item whose class attribute is className
// (compared after trimming when `trimmed`), read as a number; 0 when none or empty. When
// several items name the class, the last one decides.
int PrefillStatusOfClass(const QString& className, bool trimmed = true);
