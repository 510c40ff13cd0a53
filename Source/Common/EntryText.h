#pragma once
// Rules for text typed into entry boxes and table cells: character sets written in the
// short set syntax, the fixed number and date forms of the program (independent of the
// desktop's locale), and reading dates typed as digits.

#include <QDate>
#include <QString>
#include <bitset>
#include <optional>

// A text as a table cell holds it: a row of a table is one line, so each line break inside the
// text (CR LF, CR or LF) becomes a space.
QString OneLineText(const QString& text);

// A set of the 256 characters of the 8-bit code page. An empty set means "any character"
// wherever a control uses it as its allowed characters.
class TCharSet {
 public:
  bool IsEmpty() const { return FBits.none(); }
  bool Contains(QChar c) const { return c.unicode() < 256 && FBits.test(c.unicode()); }
  void Add(QChar c) {
    if (c.unicode() < 256) FBits.set(c.unicode());
  }
  void AddRange(QChar first, QChar last) {
    for (unsigned u = first.unicode(); u <= last.unicode() && u < 256; ++u) FBits.set(u);
  }
  void Clear() { FBits.reset(); }
  // True when every character of the text is in the set.
  bool AllIn(const QString& text) const;
  // The text without the characters outside the set.
  QString Keep(const QString& text) const;
  bool operator==(const TCharSet&) const = default;

 private:
  std::bitset<256> FBits;
};

// Reads a set written as items separated by ",": one character, or a range "a..z"; a "," at
// the start of the remaining text is itself an item (the comma, or the range ",..x").
// Returns no value when the text breaks that syntax.
std::optional<TCharSet> ParseCharSet(const QString& text);

// The decimal and date separators of the program's fixed formats.
constexpr QChar DecimalSeparator = QChar('.');
constexpr QChar DateSeparator = QChar('/');

// Reads a number in the fixed format ("-1234.5"); blanks around it are allowed.
std::optional<double> ReadNumber(const QString& text);

// A text of exactly 6 or 8 digits gets the date separator after its second and fourth
// characters; any other text is returned unchanged.
QString InsertDateSeparators(const QString& text);

// Reads a date typed into an entry box: day/month/year of digits only (one or two for day and
// month). A year of one or two digits is the latest such year that is not after the year of
// `today`. Stricter than ParseShortDate (DateText.h), which reads the dates stored in fields;
// a typed date is shown again with FormatShortDate.
std::optional<QDate> ReadEntryDate(const QString& text, const QDate& today);
// The text has the form ReadEntryDate reads (day/month/year of digits), whether or not that
// day exists: "31/02/1980" has the form, "31-02-1980" has not.
bool HasEntryDateForm(const QString& text);

// Rounds to `decimals` places on the decimal digits of the value, halves away from zero.
double RoundDecimalPlaces(double value, int decimals);
