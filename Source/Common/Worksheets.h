#pragma once
// Worksheet records: all worksheets of one kind K live in field 751 + K as a list of records,
// one per filled window field of each worksheet. The worksheet being edited is unpacked into
// the window fields 710..749 and 1100..1199, worked on through the ordinary accessors and
// packed back with StoreWorksheet.

#include "FieldStore.h"
#include "WorksheetRecordList.h"
#include "WorksheetWindow.h"

#include <QVariant>
#include <initializer_list>
#include <stdexcept>

constexpr int WORKSHEET_LIST_BASE = 751;
constexpr int WORKSHEET_NAME_FIELD = 710;
constexpr int WORKSHEET_IMPORT_TYPE_FIELD = 1199;

// The most worksheets of one kind a return holds: worksheet numbers run 1..this without a gap
// (only the annuity ruling application, kind ANNUITY_RULING_KIND, is kept under number 0). The
// return file's reader refuses more, so nothing adds a worksheet beyond it: storing one throws
// EWorksheetLimit, and the ways a user or a download adds worksheets refuse it with this message.
constexpr int MAX_WORKSHEET_NUMBER = 9999;
// The kind whose single worksheet, the annuity ruling application, is number 0.
constexpr int ANNUITY_RULING_KIND = 1486;
class EWorksheetLimit : public std::runtime_error {
 public:
  EWorksheetLimit();
};
QString WorksheetLimitMessage();
// True when worksheet `number` may be stored (1 to MAX_WORKSHEET_NUMBER).
bool IsStorableWorksheetNumber(int number);
// True when worksheet `number` of `kind` may be stored: a storable number, or the annuity ruling
// application's number 0.
bool IsStorableWorksheet(int kind, int number);

// The window fields in storing order: 710..749, then 1100..1199.
const std::vector<int>& WorksheetWindowFields();
bool IsWorksheetWindowField(int field);
// Zeroes the window cells (their payloads are copies of records and go with them).
void ZeroWorksheetWindow();
// The store tells whether a window cell may have changed since the window was last zeroed (any
// access to a window field's cell through the store counts, except the readers' and the clearing
// of a blank untyped cell, which change nothing), so that zeroing a window that is still zero
// costs nothing.
void MarkWorksheetWindowZero();

// The selected worksheet (both 0 when none).
extern int CurrentWorksheetKind;
extern int CurrentWorksheetNumber;
// The worksheet navigator's cached list of names for the current kind; discarded whenever a
// worksheet is stored, since names may have changed.
extern std::unique_ptr<QStringList> WorksheetNameCache;

// The depreciation worksheets of a rental property (one kind 1725-1824 per property) and the
// rental schedule that leads to them; all three start over with every return.
// The kind the depreciation screens edit (10, 11, 12 or a property's kind); 0 none.
extern int DepreciationWorksheetKind;
// Set by the totals of a property's depreciation kind: one of its worksheets holds an amount.
extern bool DepreciationAmountsExist;
// "Q20|2403|" + address line 1 + "|depr" of the schedule on screen; empty when none.
extern QString RentalDepreciationLookupKey;

// The record list of a kind; null when the kind's field holds none.
TWorksheetRecordList* WorksheetRecords(int kind);

void SelectWorksheet(int kind, int number);
void StoreWorksheet(int kind, int number);
void LoadWorksheetFields(const TWorksheetRecordList* records, int number);

// A set of window fields: the ones a routine reads or writes of each worksheet it visits.
class TWindowFieldSet {
 public:
  constexpr TWindowFieldSet(std::initializer_list<int> fields) {
    for (int f : fields)
      if (const int position = WindowPosition(f); position >= 0)
        FBits[static_cast<size_t>(position) / 64] |= uint64_t{1} << (position % 64);
  }
  constexpr bool Contains(int field) const {
    const int position = WindowPosition(field);
    return position >= 0 && (FBits[static_cast<size_t>(position) / 64] >> (position % 64) & 1) != 0;
  }

 private:
  TWindowCells FBits{};
};

// Routines that read a few fields of every worksheet of a kind load those alone. After
// SelectWorksheetFields the given fields read exactly as after SelectWorksheet and the others
// as zero; likewise LoadWorksheetFields with a set. Setting a loaded field works as on a whole
// worksheet; WorksheetUnchangedBy then tells whether storing the whole worksheet would leave its
// records as they are, and ReleaseWorksheetWindow ends the visit as StoreWorksheet would end it
// (an empty window, no worksheet selected). A worksheet that would change is selected whole,
// set again and stored.
void SelectWorksheetFields(int kind, int number, const TWindowFieldSet& fields);
void LoadWorksheetFields(const TWorksheetRecordList* records, int number, const TWindowFieldSet& fields);
// Storing worksheet `number` just as SelectWorksheet loaded it leaves its records as they are:
// they stand in one run in storing order, none of them empty, the worksheet has a name and a
// storable number. False for a worksheet without records.
bool WorksheetStoredAsLoaded(int kind, int number);
// The worksheet is stored as loaded and each window field of `written` holds what its record
// holds (or is empty where it has none): storing the worksheet would change nothing.
bool WorksheetUnchangedBy(int kind, int number, std::initializer_list<int> written);
void ReleaseWorksheetWindow();
// The window of worksheet `number` of the kind left as storing it and selecting it again would
// leave it, without writing its records (the worksheet is stored later): a worksheet without a
// name is named as a store names it, and each window field a store would leave out is emptied.
void SettleWorksheetWindow(int kind, int number);
void CopyWorksheetCells(const TWorksheetRecordList* records, int number);
bool DeleteWorksheetRecord(int kind, int number);
void CopyWorksheets(int sourceKind, int destKind);
TWorksheetRecord CopyWorksheetRecord(const TWorksheetRecord& record, int newNumber);
int GetWorksheetCount(int kind);
// The numbers of the worksheets of a kind that exist (hold records), from 1 up, ascending: the
// numbers 1..GetWorksheetCount when they run without a gap. Loops that store every worksheet
// of a kind walk these, so that a missing number never becomes a worksheet nobody entered.
std::vector<int> WorksheetNumbers(int kind);
bool HasWorksheets(int kind);
bool NoWorksheets(int kind);
bool HasManagedFundWorksheets();

// The stored value of a field in worksheet index + 1 of a kind, without selecting it:
// amounts (types 2, 3) as a number, texts as text, a check box as a Boolean; other types and
// fields without a record give an invalid QVariant. The last matching record wins.
QVariant GetWorksheetValue(int kind, int index, int field);
// The record's cell that GetWorksheetValue reads (of type 2 to 6); null when it reads none.
const TFieldCell* GetWorksheetValueCell(int kind, int index, int field);
// Whether a stored cell holds a value GetWorksheetValue reads (types 2 to 6).
bool HoldsWorksheetValue(const TFieldCell& cell);
double GetWorksheetFieldVal(int kind, int index, int field);
// GetWorksheetFieldVal of the cell GetWorksheetValueCell found (0 for none).
double WorksheetCellFieldVal(const TFieldCell* cell);
QString GetWorksheetFieldStr(int kind, int index, int field);
double SumWorksheetField(int kind, int field);
bool WorksheetFieldsEmpty(int kind, std::initializer_list<int> fields);
bool WorksheetFieldsEmpty(int kind, const std::vector<int>& fields);
// The text of a copied cell of type 4 or 5; empty for any other type.
QString GetCellText(const TFieldCell& cell);
