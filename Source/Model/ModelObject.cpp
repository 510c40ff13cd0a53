/*
 * Loads model objects from tables instead of hand-written code: each object lists its properties
 * as rows, and a row's load form says where the value comes from and how it is converted. LoadRows
 * reads numbered fields and descends into owned objects, LoadCells reads one line of a flat cell
 * list, and LoadRecord reads a downloaded element. Each pass skips the forms of the others, so one
 * table can serve several sources. Text that does not convert raises EConvertError, which mostly
 * travels to the caller, so a load can stop with earlier rows already set.
 */
#include "ModelObject.h"

#include "ConvertError.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "StoredDownload.h"

#include <cmath>
#include <stdexcept>

// Values that are already whole return unchanged and skip the trip through text. Others take the
// rounding of FormatFixed, so they agree with numbers shown without decimals.
double WholeByPattern(double value) {
  if (value == std::trunc(value)) return value;
  return FormatFixed(value, 0).toDouble();
}

// Blanks around the number are allowed, but empty text and thousands separators are not: " 12.5 "
// gives 12.5 and "1,234" throws. Callers that accept blanks must test for them first.
double StrToNumber(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok) throw EConvertError(("'" + text + "' is not a valid floating point value").toStdString());
  return v;
}

// Stricter than StrToNumber: "12.0" throws, and so does a number outside the 32-bit range.
int32_t StrToWhole(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(("'" + text + "' is not a valid integer value").toStdString());
  return v;
}

double StrToDayNumber(const QString& text) {
  const QDate d = ParseShortDate(text.trimmed());
  if (!d.isValid()) throw EConvertError(("'" + text + "' is not a valid date").toStdString());
  return DateToDayNumber(d);
}

namespace {
// Checks that the table's load form fits the class of the field. A mismatch is a mistake in the
// table, so it raises logic_error, which the handlers for EConvertError do not swallow.
template <class F>
F& As(TQivoField* field, const TPropRow& row) {
  auto* typed = dynamic_cast<F*>(field);
  if (!typed) throw std::logic_error(std::string("model row of the wrong value class: ") + row.name);
  return *typed;
}

// The text forms shared by the field and cell loads of the capital gains worksheets.
void LoadTextForm(TLoad form, TQivoField* field, const TPropRow& row, const QString& text) {
  // Blank means null for all the forms below; without this test the number and date forms would
  // throw on it.
  if (text.isEmpty()) {
    field->Clear();
    return;
  }
  // F forms take their text from a field and C forms from a cell, but the conversion is the same.
  // Numbers stay text with fixed decimals: "12.5" becomes "12.50" with Num2 and "12.500" with
  // Num3.
  switch (form) {
    case TLoad::FText:
    case TLoad::CText: As<TQivoStringField>(field, row).Load(text); break;
    case TLoad::FNum2:
    case TLoad::CNum2:
    case TLoad::CAmount: As<TQivoStringField>(field, row).Load(FormatFixed(StrToNumber(text), 2)); break;
    case TLoad::FNum3:
    case TLoad::CNum3: As<TQivoStringField>(field, row).Load(FormatFixed(StrToNumber(text), 3)); break;
    case TLoad::FDate:
    case TLoad::CDate: As<TQivoDateTimeField>(field, row).Load(StrToDayNumber(text)); break;
    case TLoad::FAsset: As<TQivoStringField>(field, row).Load(AssetTypeDescription(text)); break;
    case TLoad::CInt: As<TQivoIntegerField>(field, row).Load(StrToWhole(text)); break;
    default: break;
  }
}
}  // namespace

void LoadRow(const TPropRow& row, TModelObject& object, const TElsTagMap* tagMap) {
  // Nested objects are not handled here; LoadRows descends into them itself.
  if (row.kind != TPropRow::Value && row.kind != TPropRow::SubLoad) return;
  TQivoField* f = row.field(object);
  if (!f) return;
  const int n = row.number;
  switch (row.load) {
    case TLoad::S: LoadStringField(tagMap, As<TQivoStringField>(f, row), n); break;
    case TLoad::I: LoadIntegerField(tagMap, As<TQivoIntegerField>(f, row), n); break;
    case TLoad::B: LoadBooleanField(tagMap, As<TQivoBooleanField>(f, row), n); break;
    case TLoad::D: LoadDoubleField(tagMap, As<TQivoDoubleField>(f, row), n); break;
    case TLoad::A: LoadAmountField(tagMap, As<TQivoDoubleField>(f, row), n, true); break;
    case TLoad::Ax: LoadAmountField(tagMap, As<TQivoDoubleField>(f, row), n, false); break;
    case TLoad::W: LoadWholeAmountField(tagMap, As<TQivoDoubleField>(f, row), n, false); break;
    case TLoad::T: LoadDateField(tagMap, As<TQivoDateTimeField>(f, row), n, 0); break;
    // Loads like A and then drops the sign, so -250 is kept as 250.
    case TLoad::Ap: {
      auto& d = As<TQivoDoubleField>(f, row);
      LoadAmountField(tagMap, d, n, true);
      if (d.Value < 0) d.Value = -d.Value;
      break;
    }
    // Keeps only the sign of the amount: "L" below zero, empty text for zero or more.
    case TLoad::Loss:
      As<TQivoStringField>(f, row).Load(GetFieldVal(n, true) < 0 ? QStringLiteral("L") : QString());
      break;
    // The same test as Chk, but stored as the text "-1" or "0" instead of a boolean.
    case TLoad::YN:
      As<TQivoStringField>(f, row).Load(FieldChecked(n) ? QStringLiteral("-1") : QStringLiteral("0"));
      break;
    case TLoad::Chk: As<TQivoBooleanField>(f, row).Load(FieldChecked(n)); break;
    case TLoad::Txt: As<TQivoStringField>(f, row).Load(FieldAnswerText(n)); break;
    case TLoad::V: As<TQivoDoubleField>(f, row).Load(GetFieldVal(n, true)); break;
    case TLoad::Fix2: As<TQivoStringField>(f, row).Load(FormatFixed(GetFieldVal(n, false), 2)); break;
    case TLoad::Fix2z: As<TQivoStringField>(f, row).Load(FormatFixed(GetFieldVal(n, true), 2)); break;
    case TLoad::WSet: As<TQivoDoubleField>(f, row).Load(WholeByPattern(GetFieldVal(n, false))); break;
    // Unlike Fix2, these two forms tell an empty field from a zero: empty gives null, and zero is
    // formatted as a number.
    case TLoad::Txt0:
    case TLoad::Txt2:
      if (FieldNotEmpty(n))
        As<TQivoStringField>(f, row).Load(FormatFixed(GetFieldVal(n, false), row.load == TLoad::Txt0 ? 0 : 2));
      else
        f->Clear();
      break;
    case TLoad::Rnd:
      // Going through uint32_t keeps the low 32 bits, so negative numbers survive: -5 becomes
      // 4294967291 and then -5 again.
      As<TQivoIntegerField>(f, row).Load(static_cast<int32_t>(static_cast<uint32_t>(GetFieldRounded(n))));
      break;
    case TLoad::FText:
    case TLoad::FNum2:
    case TLoad::FNum3:
    case TLoad::FDate:
    // An empty field is passed on as empty text, which LoadTextForm turns into null.
    case TLoad::FAsset: LoadTextForm(row.load, f, row, FieldNotEmpty(n) ? GetFieldAsText(n) : QString()); break;
    // Calc and None rows end here, as do the cell and download forms. Their fields keep their
    // value until the class's own load or another pass sets them.
    default: break;
  }
}

void LoadRows(TModelObject& object, const TElsTagMap* tagMap) {
  for (const TPropRow& row : object.Props()) {
    if (row.kind == TPropRow::Object) {
      // The call is virtual, so an owned object with its own load runs that one, computed values
      // included. Objects not marked Own are left for other code to fill.
      if (row.load == TLoad::Own) row.object(object)->LoadFromFieldStore(tagMap);
    } else {
      LoadRow(row, object, tagMap);
    }
  }
}

// `base` is the index of the line's first cell and the row's number is the column: base 10 and
// number 2 read cell 12.
void LoadCells(TModelObject& object, const QStringList* list, qsizetype base) {
  for (const TPropRow& row : object.Props()) {
    if (row.kind != TPropRow::Value || !IsCellLoad(row.load)) continue;
    TQivoField* f = row.field(object);
    const qsizetype at = base + row.number;
    // A null list or a position outside it reads as empty text, so short lines are allowed; each
    // form below decides what empty means.
    const QString text = list && at >= 0 && at < list->size() ? list->at(at) : QString();
    switch (row.load) {
      // Only the exact words are accepted; anything else, such as "yes", gives null.
      case TLoad::CYesNo:
        if (text == QLatin1String("Yes") || text == QLatin1String("No"))
          As<TQivoStringField>(f, row).Load(text);
        else
          f->Clear();
        break;
      case TLoad::CAmount:
        // The single letter O counts as no amount. Without this case it would reach StrToNumber
        // and throw.
        if (text == QLatin1String("O"))
          f->Clear();
        else
          LoadTextForm(row.load, f, row, text);
        break;
      // Stores an empty cell as empty text, where CText would make the field null.
      case TLoad::CRaw: As<TQivoStringField>(f, row).Load(text); break;
      case TLoad::CNumOr0: As<TQivoDoubleField>(f, row).Load(SafeStrToFloat(text, 0.0)); break;
      case TLoad::CFlagY: As<TQivoBooleanField>(f, row).Load(text == QLatin1String("Y")); break;
      // The If forms leave the field untouched when the cell is empty, so a value set earlier
      // stays.
      case TLoad::CTextIf:
        if (!text.isEmpty()) As<TQivoStringField>(f, row).Load(text);
        break;
      case TLoad::CNumIf:
        if (!text.isEmpty()) As<TQivoDoubleField>(f, row).Load(StrToNumber(text));
        break;
      case TLoad::CDateSet:
        // A date that is not one (an empty cell included) counts as none: the load goes on.
        try {
          As<TQivoDateTimeField>(f, row).Load(StrToDayNumber(text));
        } catch (const EConvertError&) {
          f->Clear();
        }
        break;
      // Has no test for blank, so an empty cell throws here, whereas CInt makes it null.
      case TLoad::CIntSet: As<TQivoIntegerField>(f, row).Load(StrToWhole(text)); break;
      default: LoadTextForm(row.load, f, row, text); break;
    }
  }
}

namespace {
// A downloaded whole number; a text that is not one does not convert.
int64_t WholeNumber(const QString& text) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok) throw EConvertError(("'" + text + "' is not a valid integer value").toStdString());
  return v;
}

void LoadRecordRow(const TPropRow& row, TModelObject& object, const TStoredElement& record) {
  TQivoField* f = row.field(object);
  const QString path = QString::fromLatin1(row.element);
  const std::optional<QString> text = ItemTextAt(record, path);
  // A missing element gives null for every form but PTextOr, which stores empty text. The other
  // cases can therefore use the text without testing it again.
  if (!text && row.load != TLoad::PTextOr) {
    f->Clear();
    return;
  }
  switch (row.load) {
    // Here the row's number is a maximum length and not a field number: 3 turns "ABCDE" into
    // "ABC", and 0 keeps the whole text.
    case TLoad::PText: As<TQivoStringField>(f, row).Load(row.number > 0 ? text->left(row.number) : *text); break;
    case TLoad::PTextOr: As<TQivoStringField>(f, row).Load(text.value_or(QString())); break;
    case TLoad::PAmount: As<TQivoStringField>(f, row).Load(FormatThousands(DownloadedAmount(*text))); break;
    // A negative amount gives null; zero is kept and formatted.
    case TLoad::PAmountPos: {
      const double amount = DownloadedAmount(*text);
      if (amount >= 0)
        As<TQivoStringField>(f, row).Load(FormatThousands(amount));
      else
        f->Clear();
      break;
    }
    case TLoad::PDate: As<TQivoDateTimeField>(f, row).Load(DateToDayNumber(DownloadedDate(*text))); break;
    // The class of the field picks the stored form: integer, double or, failing both, text. A
    // field of yet another class ends in the logic_error of As.
    case TLoad::PNum: {
      const int64_t n = WholeNumber(*text);
      if (auto* i = dynamic_cast<TQivoIntegerField*>(f))
        i->Load(static_cast<int32_t>(n));
      else if (auto* d = dynamic_cast<TQivoDoubleField*>(f))
        d->Load(static_cast<double>(n));
      else
        As<TQivoStringField>(f, row).Load(QString::number(n));
      break;
    }
    default: break;
  }
}
}  // namespace

// Rows with other load forms keep their values, so a record can be laid over an object that is
// already partly filled.
void LoadRecord(TModelObject& object, const TStoredElement& record) {
  for (const TPropRow& row : object.Props())
    if (row.kind == TPropRow::Value && IsDownloadLoad(row.load)) LoadRecordRow(row, object, record);
}

// The default for classes whose rows say everything; those with tables or totals override it and
// may call LoadRows themselves.
void TModelObject::LoadFromFieldStore(const TElsTagMap* tagMap) { LoadRows(*this, tagMap); }

// Looks only among this object's direct children, by exact and case-sensitive name. The result is
// null when none matches, so callers must test it.
TModelObject* TModelObject::ObjectByName(const QString& name) {
  for (const TPropRow& row : Props())
    if (row.kind == TPropRow::Object && name == QLatin1String(row.name)) return row.object(*this);
  return nullptr;
}
