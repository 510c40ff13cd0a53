#pragma once
// Typed values of the typed return model: one value of one type, a flag that says the field
// store held no answer, and the lodgment tag of the field number the value was loaded from.
// The loaders copy one field of the field store into one value.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The map from field numbers to lodgment tags that the loaders give their values: one line
// per field number, in the order the numbers first appeared.
class TElsTagMap {
 public:
  // Sets the tag of a field number; an empty tag removes the number's line.
  void SetTag(int fieldNo, const QString& tag);
  // The tag of a field number; empty when the map has no line for it.
  QString Tag(int fieldNo) const { return FTags.value(fieldNo); }
  bool Contains(int fieldNo) const { return FTags.contains(fieldNo); }
  int Count() const { return static_cast<int>(FTags.size()); }
  // "number=TAG" lines in the order the numbers first appeared.
  QStringList Lines() const;

 private:
  QHash<int, QString> FTags;
  std::vector<int> FOrder;
};

// The tag of a field number for a loader: empty without a map, "XXX" when the map has none.
QString LookupElsTag(const TElsTagMap* tagMap, int fieldNo);
// Lower case, trimmed, then every letter a to z at the start or after a blank in upper case.
QString ProperCase(const QString& text);

// The day number of a date (days since 30 December 1899); 0 for a null date.
double DateToDayNumber(const QDate& date);
// "dd/mm/yyyy" of a day number (whole days; 0 is 30/12/1899).
QString DayNumberToText(double dayNumber);
// The general number form: up to 15 significant digits, no thousands separator, the given
// decimal point; scientific ("1.5E-7", "1E20") outside 0.0001 up to 10^15.
QString FormatGeneral(double value, QChar decimalPoint = QLatin1Char('.'));

class TQivoField {
 public:
  TQivoField() = default;
  explicit TQivoField(const QString& elsTag) : ELSTag(elsTag) {}
  virtual ~TQivoField() = default;
  TQivoField(const TQivoField&) = delete;
  TQivoField& operator=(const TQivoField&) = delete;

  // True when the field store held no answer.
  bool IsNull() const { return FIsNull; }
  // No answer: IsNull and the empty value.
  virtual void Clear() { FIsNull = true; }
  virtual QString GetAsString() const = 0;
  // The class name the XML document gives the value ("TQivoStringField", ...).
  virtual const char* ClassName() const = 0;
  // The value as the XML document writes it; Booleans: "False", and no text for True.
  virtual QString XmlText(QChar decimalPoint) const = 0;

  // The lodgment tag of the source field number; "XXX" when it has none.
  QString ELSTag;

 protected:
  // A loader stored an answer.
  void MarkLoaded() { FIsNull = false; }

 private:
  bool FIsNull = false;
};

template <class V, const char* Name>
class TQivoValueField : public TQivoField {
 public:
  using TQivoField::TQivoField;
  void Clear() override {
    TQivoField::Clear();
    Value = V{};
  }
  const char* ClassName() const override { return Name; }
  // Stores a loaded answer (the value is no longer null).
  void Load(const V& value) {
    Value = value;
    MarkLoaded();
  }
  // Writing Value directly leaves IsNull as it is.
  V Value{};
};

inline constexpr char kStringFieldName[] = "TQivoStringField";
inline constexpr char kBooleanFieldName[] = "TQivoBooleanField";
inline constexpr char kIntegerFieldName[] = "TQivoIntegerField";
inline constexpr char kDoubleFieldName[] = "TQivoDoubleField";
inline constexpr char kDateTimeFieldName[] = "TQivoDateTimeField";

class TQivoStringField : public TQivoValueField<QString, kStringFieldName> {
 public:
  using TQivoValueField::TQivoValueField;
  QString GetAsString() const override { return Value; }
  QString XmlText(QChar) const override { return Value; }
};

class TQivoBooleanField : public TQivoValueField<bool, kBooleanFieldName> {
 public:
  using TQivoValueField::TQivoValueField;
  QString GetAsString() const override { return Value ? QStringLiteral("True") : QStringLiteral("False"); }
  QString XmlText(QChar) const override { return Value ? QString() : QStringLiteral("False"); }
};

class TQivoIntegerField : public TQivoValueField<int32_t, kIntegerFieldName> {
 public:
  using TQivoValueField::TQivoValueField;
  QString GetAsString() const override { return QString::number(Value); }
  QString XmlText(QChar) const override { return QString::number(Value); }
};

class TQivoDoubleField : public TQivoValueField<double, kDoubleFieldName> {
 public:
  using TQivoValueField::TQivoValueField;
  QString GetAsString() const override { return FormatGeneral(Value); }
  QString XmlText(QChar decimalPoint) const override { return FormatGeneral(Value, decimalPoint); }
};

// A date and time as a day number counted from 30 December 1899, the time as the fraction.
class TQivoDateTimeField : public TQivoValueField<double, kDateTimeFieldName> {
 public:
  using TQivoValueField::TQivoValueField;
  QString GetAsString() const override { return DayNumberToText(Value); }
  QString XmlText(QChar decimalPoint) const override { return FormatGeneral(Value, decimalPoint); }
};

// A field's answer as text, whatever type the field holds it in: a text as it stands, a number
// as a listing shows it (a count as a whole number, an amount in whole dollars or with its cents).
// The occupation code screen keeps its code as a number; files may keep it as text.
QString FieldAnswerText(int fieldNo);
// The occupation code as the lodgment carries it: trimmed, and a code of digits with at least four
// ("123" is "0123").
QString OccupationCodeText(const QString& code);

// Loaders: each clears the value when the field is empty (FieldNotEmpty false), otherwise
// stores the field's answer; then sets the tag from the map. The text loader takes a number as
// its text (FieldAnswerText): the title (field 6) in proper case, the occupation code (38) as
// OccupationCodeText gives it.
void LoadStringField(const TElsTagMap* tagMap, TQivoStringField& field, int fieldNo);
void LoadIntegerField(const TElsTagMap* tagMap, TQivoIntegerField& field, int fieldNo);
void LoadBooleanField(const TElsTagMap* tagMap, TQivoBooleanField& field, int fieldNo);
void LoadDoubleField(const TElsTagMap* tagMap, TQivoDoubleField& field, int fieldNo);
// zeroTiny: a stored value above 0 and below 0.005 reads as 0. Without it an entered zero
// (0.0011) is still recognised and loads as 0.
void LoadAmountField(const TElsTagMap* tagMap, TQivoDoubleField& field, int fieldNo, bool zeroTiny);
// The amount made a whole number, halves to the even neighbour.
void LoadWholeAmountField(const TElsTagMap* tagMap, TQivoDoubleField& field, int fieldNo, bool zeroTiny);
// The field's "dd/mm/yyyy" text as a day number, or defaultDay when it is blank or no date.
void LoadDateField(const TElsTagMap* tagMap, TQivoDateTimeField& field, int fieldNo, double defaultDay = 0);

// The text of a capital gains asset-type code ("Other" for any code not in the table).
QString AssetTypeDescription(const QString& code);
