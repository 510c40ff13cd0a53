#pragma once
// The objects of the typed return model: plain sections (named typed values), collections of
// items, and the one table per class that declares each published property once, with its
// XML name, how it is loaded, the field or column number it comes from and the lodgment tag
// the tag table gives that field.
//
// A class is declared with a row list macro and QIVO_OBJECT:
//
//   #define QIVO_ROWS_TLosses(F, O, SL, X)
//     F(Double, TaxableIncomeOrLoss, Ap, 96, "ATY")
//     F(String, TaxableIncomeOrLossLoss, Loss, 96, "")
//   class TLosses : public TModelObject { QIVO_OBJECT(TLosses, QIVO_ROWS_TLosses) };
//
// and QIVO_PROPS(TLosses, QIVO_ROWS_TLosses) in the source file builds the table. The rows:
//   F(Class, Name, Load, Number, Tag)   a typed value (Class String, Boolean, Integer, Double,
//                                       DateTime, or BooleanOrNil for a value that may be absent)
//   O(Class, Name, Load)                a nested object (Load Own: it loads its own rows)
//   SL(Object, Name, Load, Number, Tag) loads the value Name of the nested Object
//   X(Name, Target)                     a second published name for the value Target
// Number is the field number for field loads and the cell column for cell loads; Tag is the
// tag the compiled-in tag table gives that field ("XXX" when it has none, "" when the value
// gets no tag), or, for the loads from a downloaded record, the record's element.
//
// A class that adds values to a model class declares only its own rows with
// QIVO_OBJECT_DERIVED and builds its table with QIVO_PROPS_DERIVED: the base class's
// published values come first, as the XML document writes them.

#include "QivoFields.h"

#include <QStringList>
#include <memory>
#include <vector>
#include "StoredDownload.h"

class TModelObject;
class TCollectionBase;

// How a row's value is filled. Field loads that set the tag from the map:
//   S, I, B, D, A, Ax, W, T  the loaders of QivoFields.h (A with ZeroTiny, Ax without,
//                            W whole amount, T date with default 0)
//   Ap     A, then made positive when negative
// Field loads without a tag, set straight into the value (never null):
//   Loss   "L" when the field is negative, else ''
//   YN     "-1" when the check box is checked, else "0"
//   Chk    the check box's state
//   Txt    the field's text as it is (a number as its text, FieldAnswerText)
//   V      the field's amount, an entered zero as 0
//   Fix2   the field's amount as stored, as a "0.00" text; Fix2z the same with entered zeros
//          read as 0
//   WSet   the field's amount as stored, made whole by the "0" pattern (halves away from 0)
//   Rnd    the field's number made whole, halves to even (an integer value)
//   Txt0 / Txt2  the field's amount as a "0" / "0.00" text when the field is not empty, else
//          the value is cleared
// Field forms of the capital gains worksheets (no tag; an empty field clears the value):
//   FText the text; FNum2 / FNum3 the number with 2 / 3 decimals; FDate a date; FAsset the
//   asset-type text of the code
// Cell loads (Number is the column; an empty cell clears the value unless said):
//   CText, CNum2, CNum3, CDate, CInt  as the field forms; CYesNo "Yes" or "No", else cleared;
//   CAmount as CNum2, "O" clears; CRaw the text as it is; CNumOr0 the number, 0 when the text
//   is not one; CFlagY True when the text is "Y"; CTextIf / CNumIf the text / number, set only
//   when the cell is not empty (an empty cell leaves the value as it is); CDateSet a date, left
//   null when the cell is not one (an empty cell included); CIntSet a whole number that must be
//   there (an empty cell does not convert either)
// Loads from a downloaded record (StoredDownload.h); the row's Tag column holds the record's
// element instead of a tag ("BankDetail/AccountNumber" for a nested one) and no tag is set:
//   PText    the element's text, cut to Number characters when Number is not 0; an absent
//            element clears the value; PTextOr the same, '' when absent (not null)
//   PAmount  the element's amount as "###,###,##0.00"; PAmountPos the same when it is 0 or
//            more, cleared when negative
//   PDate    the element's date
//   PNum     the element's whole number (a String value: its decimal text)
// Calc   filled by the class's own loader; None  not loaded; Own  a nested object's own rows
enum class TLoad : uint8_t {
  None,
  S,
  I,
  B,
  D,
  A,
  Ax,
  W,
  T,
  Ap,
  Loss,
  YN,
  Chk,
  Txt,
  V,
  Fix2,
  Fix2z,
  WSet,
  Rnd,
  Txt0,
  Txt2,
  Calc,
  Own,
  FText,
  FNum2,
  FNum3,
  FDate,
  FAsset,
  CText,
  CNum2,
  CNum3,
  CDate,
  CInt,
  CYesNo,
  CAmount,
  CRaw,
  CNumOr0,
  CFlagY,
  CTextIf,
  CNumIf,
  CDateSet,
  CIntSet,
  PText,
  PTextOr,
  PAmount,
  PAmountPos,
  PDate,
  PNum,
};

// The loads that set the tag from the map, the cell loads and the downloaded-record loads.
constexpr bool IsMapLoad(TLoad load) { return load >= TLoad::S && load <= TLoad::Ap; }
constexpr bool IsCellLoad(TLoad load) { return load >= TLoad::CText && load <= TLoad::CIntSet; }
constexpr bool IsDownloadLoad(TLoad load) { return load >= TLoad::PText; }

enum class TValueClass : uint8_t { String, Boolean, Integer, Double, DateTime, BooleanOrNil, Object };

struct TPropRow {
  enum TKind : uint8_t { Value, Object, SubLoad, Alias };
  TKind kind;
  const char* name;        // the published name; "Object.Name" for a sub-load
  TValueClass valueClass;  // of a Value row
  TLoad load;
  int number;
  const char* tag;                         // "" for a downloaded-record load
  TQivoField* (*field)(TModelObject&);     // values, sub-loads and aliases; null when absent
  TModelObject* (*object)(TModelObject&);  // nested objects
  const char* element;                     // a downloaded-record load's element; else null
  // A published property (written to the XML document).
  bool Published() const { return kind != SubLoad; }
};
using TPropTable = std::vector<TPropRow>;

class TModelObject {
 public:
  TModelObject() = default;
  virtual ~TModelObject() = default;
  TModelObject(const TModelObject&) = delete;
  TModelObject& operator=(const TModelObject&) = delete;

  virtual QString ClassName() const = 0;
  // The class's rows in declaration order.
  virtual const TPropTable& Props() const = 0;
  virtual const TCollectionBase* AsCollection() const { return nullptr; }

  // Fills the object from the field store; tagMap may be null (no tags). By default: the
  // value rows in table order.
  virtual void LoadFromFieldStore(const TElsTagMap* tagMap);
  // Fills the object from the stored pre-fill download (sections of downloaded data).
  virtual void LoadFromPrefill(bool /*paymentSummaryForm*/) {}

  // The nested object of that name; null when there is none.
  TModelObject* ObjectByName(const QString& name);
};

// Runs the field loads of the rows (nested objects with Own load their own rows).
void LoadRows(TModelObject& object, const TElsTagMap* tagMap);
// Runs one row's field load.
void LoadRow(const TPropRow& row, TModelObject& object, const TElsTagMap* tagMap);
// Runs the cell loads of the rows: cell k is line base + k of the list; beyond the list ''.
void LoadCells(TModelObject& object, const QStringList* list, qsizetype base);
// A value made whole by the "0" pattern (halves away from zero) and read back.
double WholeByPattern(double value);

// Conversions of table cells: a text that is not a number, a whole number or a "dd/mm/yyyy"
// date (an empty text included) throws EConvertError.
double StrToNumber(const QString& text);
int32_t StrToWhole(const QString& text);
double StrToDayNumber(const QString& text);

// Runs the downloaded-record loads of the rows from one record of a stored download.
// Throws EConvertError for an amount, number or date that does not convert.
void LoadRecord(TModelObject& object, const TStoredElement& record);

class TCollectionBase : public TModelObject {
 public:
  const TCollectionBase* AsCollection() const override { return this; }
  virtual int Count() const = 0;
  virtual const TModelObject& Item(int index) const = 0;
  // A blank item of the item class, belonging to no collection.
  virtual std::unique_ptr<TModelObject> NewItem() const = 0;
  virtual void Clear() = 0;
};

template <class TItem>
class TModelCollection : public TCollectionBase {
 public:
  int Count() const override { return static_cast<int>(FItems.size()); }
  const TModelObject& Item(int index) const override { return *FItems.at(static_cast<size_t>(index)); }
  std::unique_ptr<TModelObject> NewItem() const override { return std::make_unique<TItem>(); }
  void Clear() override { FItems.clear(); }
  TItem& Add() { return *FItems.emplace_back(std::make_unique<TItem>()); }
  void Delete(int index) { FItems.erase(FItems.begin() + index); }
  TItem& Items(int index) { return *FItems.at(static_cast<size_t>(index)); }
  const TItem& Items(int index) const { return *FItems.at(static_cast<size_t>(index)); }

 private:
  std::vector<std::unique_ptr<TItem>> FItems;
};

// ---- row list macros ----------------------------------------------------------------------

#define QIVO_VALUE_TYPE_String TQivoStringField
#define QIVO_VALUE_TYPE_Boolean TQivoBooleanField
#define QIVO_VALUE_TYPE_Integer TQivoIntegerField
#define QIVO_VALUE_TYPE_Double TQivoDoubleField
#define QIVO_VALUE_TYPE_DateTime TQivoDateTimeField
#define QIVO_VALUE_TYPE_BooleanOrNil std::unique_ptr<TQivoBooleanField>

#define QIVO_DECLARE_VALUE(Cls, Name, Load, Number, Tag) QIVO_VALUE_TYPE_##Cls Name;
#define QIVO_ROW_ELEMENT(Load, Tag) (IsDownloadLoad(TLoad::Load) ? (Tag) : nullptr)
#define QIVO_ROW_TAG(Load, Tag) (IsDownloadLoad(TLoad::Load) ? "" : (Tag))
#define QIVO_DECLARE_OBJECT(Cls, Name, Load) Cls Name;
#define QIVO_DECLARE_NOTHING(...)

// Declares the members of a row list and the class's name and table.
#define QIVO_OBJECT(T, ROWS)                                                                \
 public:                                                                                    \
  ROWS(QIVO_DECLARE_VALUE, QIVO_DECLARE_OBJECT, QIVO_DECLARE_NOTHING, QIVO_DECLARE_NOTHING) \
  QString ClassName() const override { return QStringLiteral(#T); }                         \
  const TPropTable& Props() const override;

inline TQivoField* ValuePointer(TQivoField& f) { return &f; }
template <class F>
TQivoField* ValuePointer(std::unique_ptr<F>& f) {
  return f.get();
}

#define QIVO_ROW_VALUE(Cls, Name, Load, Number, Tag)                                                \
  TPropRow{TPropRow::Value,                                                                         \
           #Name,                                                                                   \
           TValueClass::Cls,                                                                        \
           TLoad::Load,                                                                             \
           Number,                                                                                  \
           QIVO_ROW_TAG(Load, Tag),                                                                 \
           [](TModelObject& o) -> TQivoField* { return ValuePointer(static_cast<Self&>(o).Name); }, \
           nullptr,                                                                                 \
           QIVO_ROW_ELEMENT(Load, Tag)},
#define QIVO_ROW_OBJECT(Cls, Name, Load)                                                 \
  TPropRow{TPropRow::Object,                                                             \
           #Name,                                                                        \
           TValueClass::Object,                                                          \
           TLoad::Load,                                                                  \
           0,                                                                            \
           "",                                                                           \
           nullptr,                                                                      \
           [](TModelObject& o) -> TModelObject* { return &static_cast<Self&>(o).Name; }, \
           nullptr},
#define QIVO_ROW_SUBLOAD(Obj, Name, Load, Number, Tag)                                                  \
  TPropRow{TPropRow::SubLoad,                                                                           \
           #Obj "." #Name,                                                                              \
           TValueClass::String,                                                                         \
           TLoad::Load,                                                                                 \
           Number,                                                                                      \
           Tag,                                                                                         \
           [](TModelObject& o) -> TQivoField* { return ValuePointer(static_cast<Self&>(o).Obj.Name); }, \
           nullptr,                                                                                     \
           nullptr},
#define QIVO_ROW_ALIAS(Name, Target)                                                                  \
  TPropRow{TPropRow::Alias,                                                                           \
           #Name,                                                                                     \
           TValueClass::String,                                                                       \
           TLoad::None,                                                                               \
           0,                                                                                         \
           "",                                                                                        \
           [](TModelObject& o) -> TQivoField* { return ValuePointer(static_cast<Self&>(o).Target); }, \
           nullptr,                                                                                   \
           nullptr},

// Defines the table of a class declared with QIVO_OBJECT.
#define QIVO_PROPS(T, ROWS)                                                                                \
  const TPropTable& T::Props() const {                                                                     \
    using Self [[maybe_unused]] = T;                                                                       \
    static const TPropTable rows{ROWS(QIVO_ROW_VALUE, QIVO_ROW_OBJECT, QIVO_ROW_SUBLOAD, QIVO_ROW_ALIAS)}; \
    return rows;                                                                                           \
  }

// Declares the members of a class that adds the rows ROWS to the model class Base.
#define QIVO_OBJECT_DERIVED(T, Base, ROWS)                                                  \
 public:                                                                                    \
  ROWS(QIVO_DECLARE_VALUE, QIVO_DECLARE_OBJECT, QIVO_DECLARE_NOTHING, QIVO_DECLARE_NOTHING) \
  QString ClassName() const override { return QStringLiteral(#T); }                         \
  const TPropTable& Props() const override;

// Defines the table of a class declared with QIVO_OBJECT_DERIVED: the base's rows, then its own.
#define QIVO_PROPS_DERIVED(T, Base, ROWS)                                                            \
  const TPropTable& T::Props() const {                                                               \
    using Self [[maybe_unused]] = T;                                                                 \
    static const TPropTable rows = [this] {                                                          \
      TPropTable all = Base::Props();                                                                \
      const TPropTable own{ROWS(QIVO_ROW_VALUE, QIVO_ROW_OBJECT, QIVO_ROW_SUBLOAD, QIVO_ROW_ALIAS)}; \
      all.insert(all.end(), own.begin(), own.end());                                                 \
      return all;                                                                                    \
    }();                                                                                             \
    return rows;                                                                                     \
  }
