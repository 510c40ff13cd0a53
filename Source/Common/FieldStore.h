#pragma once
// The field store: every answer and every computed amount of the return lives in one flat
// store of 2843 numbered, typed cells, read and written by field number through the
// accessors below. Field numbers outside 1..2843 are never an error: setters ignore them and
// readers give 0, an empty text, null or false.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum TFieldDataType : uint8_t {
  dtNone = 0,
  dtNumeric = 1,
  dtCurrency = 2,
  dtCurrencyCnt = 3,
  dtString = 4,
  dtSmallStr = 5,
  dtCheckbox = 6,
  dtList = 7,
  dtWorksheet = 8,
};

constexpr int FIELD_COUNT = 2843;
// An amount entered (or downloaded) as zero, told apart from a blank field.
constexpr double ENTERED_ZERO = 0.0011;
// A total derived from entered amounts that sum to zero.
constexpr double COMPUTED_ZERO = 0.0049;

struct TWorksheetRecord;
class TWorksheetRecordList;

// One cell of the store. Besides its two type bytes it holds the payload of its type:
// a number (types 0..3), a check byte (6), a short inline text (5, at most 9 characters),
// a long text (4, at most 255 characters; `hasText` tells a held text block from none),
// a list of lines (7) or a list of worksheet records (8). Copies are deep: a cell owns its
// payload and nothing is shared between cells.
struct TFieldCell {
  uint8_t type = dtNone;
  uint8_t declaredType = dtNone;
  double value = 0.0;
  uint8_t check = 0;
  bool hasText = false;  // type 4: a text block is held
  QString text;
  std::unique_ptr<QStringList> list;
  std::unique_ptr<TWorksheetRecordList> records;

  // Constant: the store's array of cells is zero-initialised in .bss, not written cell by cell
  // as the program starts, and its pages are touched only as cells are used.
  constexpr TFieldCell() noexcept = default;
  ~TFieldCell();
  TFieldCell(const TFieldCell& other);
  TFieldCell(TFieldCell&& other) noexcept;
  TFieldCell& operator=(const TFieldCell& other);
  TFieldCell& operator=(TFieldCell&& other) noexcept;

  // Zero the whole cell: type bytes, payload and any owned text, list or records.
  void Zero();
  bool operator==(const TFieldCell& other) const;
};

// A worksheet record: one filled window field of one stored worksheet.
struct TWorksheetRecord {
  uint16_t number = 0;  // worksheet number, 1-based
  int32_t field = 0;    // the window field it belongs to
  TFieldCell cell;      // a copy of that field's cell
  bool operator==(const TWorksheetRecord& other) const = default;
};

// Read-only amount overlays of the tax-return view, refreshed when the field they show is set.
class IFieldOverlay {
 public:
  virtual ~IFieldOverlay() = default;
  virtual int Tag() const = 0;
  virtual QString Text() const = 0;
  virtual void SetNumValue(double value) = 0;
  virtual void SetValueText(const QString& text) = 0;
  virtual void SetText(const QString& text) = 0;
};
constexpr int RETURN_VIEW_EDIT_COUNT = 200;
extern std::array<IFieldOverlay*, RETURN_VIEW_EDIT_COUNT> ReturnViewEdits;

// The return has changes that are not saved yet.
extern bool DataModified;
// A capital-gains screen is shown: setters do not refresh overlays.
extern bool CGTMode;

// Store life cycle.
void CreateFieldStore();
void FreeFieldStore();
bool FieldStoreExists();
void SetReturnDefaults();
void ClearField(int field);
void ClearAllFields();

// Cell access for the return file, the worksheets and the internals viewer.
bool IsValidField(int field);
TFieldDataType GetFieldType(int field);
void SetFieldType(int field, TFieldDataType type);
void ResetField(int field, TFieldDataType type);
// The cell itself; null for an invalid field.
TFieldCell* FieldCell(int field);
// Releases the payload of a cell by the store's rules.
void ClearFieldCell(TFieldCell& cell);

// Setters.
void SetFieldVal(int field, double value, bool updateScreen = false);
void SetFieldInt(int field, int64_t value, bool updateScreen = false);
void SetFieldStr(int field, const QString& text, bool updateScreen = false);
// Stores a list; the store takes ownership. A null list stores nothing.
void SetFieldLst(int field, std::unique_ptr<QStringList> list);
// Stores a copy of the lines (also right when `lines` is the field's own list).
void SetFieldLst(int field, const QStringList& lines);
void SetFieldChecked(int field);
void SetFieldUnchecked(int field);

// Readers.
double GetFieldVal(int field, bool zeroTiny = false);
int64_t GetFieldRounded(int field);
QString GetFieldStr(int field);
// The list itself, still owned by the store (callers may change it in place); null when none.
QStringList* GetFieldLst(int field);
QString GetFieldLstText(int field);
bool FieldChecked(int field);
bool FieldNotChecked(int field);
QString GetFieldAsText(int field);
bool FieldEmpty(int field);
bool FieldNotEmpty(int field);

// The wrong-type hook: called when an accessor meets a type outside its family. It changes
// no behaviour; a diagnostic may be attached (tests count the calls).
void FieldTypeError(int field, const char* routine);
void SetFieldTypeErrorHandler(std::function<void(int field, const char* routine)> handler);

// Radio pairs: checking one member unchecks the other. 0 when the field has no partner.
int RadioPartner(int field);

// A number formatted with a fixed count of decimals, rounding halves away from zero on the
// decimal digits as the program's display formats do ("0" and "0.00" patterns).
QString FormatFixed(double value, int decimals);
