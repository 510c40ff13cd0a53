#pragma once
// Check digits and display formats of the identifiers a return holds (tax file number,
// business number, company number, super fund number, document identification number,
// employer group number, Medicare card number), and small text and table-row utilities that
// the controls and the field store share.
//
// Every test treats a blank identifier as valid: whether one is required is decided elsewhere.

#include <QString>
#include <QStringList>

bool IsValidTFN(const QString& s);
bool IsValidABN(const QString& s, bool strict);
bool IsValidACN(const QString& s);
bool IsValidSFN(const QString& s);
bool IsValidDIN(const QString& s);
bool IsValidEGN(const QString& s);
bool IsValidMedicareNumber(const QString& s);

// The identifiers by kind, as the entry controls check and show them: a business number is
// checked in its non-strict form, and holds eleven digits.
enum class TIdentifierKind { TFN, ABN, ACN, SFN, DIN, EGN, Medicare };
bool IsValidIdentifier(TIdentifierKind kind, const QString& s);
QString FormatIdentifier(TIdentifierKind kind, const QString& s);

QString FormatTFN(const QString& s);
QString FormatABN(const QString& s);
QString FormatACN(const QString& s);
QString FormatSFN(const QString& s);
QString FormatDIN(const QString& s);
QString FormatEGN(const QString& s);
QString FormatMedicareNumber(const QString& s);

// s without the blanks and control characters at both ends.
QString TrimText(const QString& s);
// Deletes every blank from s in place and returns the result.
QString RemoveBlanks(QString& s);
QString RemoveAllBlanks(const QString& s);
// s without every character outside chars.
QString KeepChars(const QString& s, const QString& chars);
inline const QString DIGITS = QStringLiteral("0123456789");
// The sign, digits and decimal point of s: a number as the screens store it.
QString NumberChars(const QString& s);
// Blanks removed; a text of 4 to 9 characters grouped in threes from the right.
QString GroupDigits(const QString& s, const QString& separator);
// value with `decimals` fraction digits, right-aligned and blank-padded to at least width.
QString FloatToFixedStr(int width, int decimals, double value);

// The cells of a table as the row tests need them; the table control implements it.
class IGridCells {
 public:
  virtual ~IGridCells() = default;
  virtual int ColCount() const = 0;
  virtual int FixedCols() const = 0;
  virtual QString CellText(int col, int row) const = 0;
};

bool CellIsEmpty(const IGridCells& grid, int col, int row);
// Some non-fixed cells of the row are filled and some empty; the first of each kind is
// returned (-1 while none was seen).
bool RowIsPartlyFilled(const IGridCells& grid, int row, int& firstBlankCol, int& firstFilledCol);
