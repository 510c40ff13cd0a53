#pragma once
// Lodgment tag definitions: the table of every datum the lodgment service accepts, with its
// three-letter tag and the field (table column, or worksheet window field) that holds it,
// read from the compiled-in document ELSTAGS into a flat list of records in document order.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

struct TExpRecord {
  int16_t FieldNumber = 0;
  QString Name;            // at most 3 characters
  QChar Mandatory = u' ';  // "Y", "M", "B", "S", "E" or a blank
  QChar TypeCode = u' ';   // "$", "C", "D", ...; "G" grid, "W" worksheet; a blank when none
  int16_t Length = 0;
  int16_t ChildCount = 0;
  QString Checked;    // one character or empty
  QString Unchecked;  // one character or empty
  QString DisplayText;
};
using TExpRecordList = std::vector<TExpRecord>;

// Parses the tag document anew into records, in document order: one per `Tag` (one per
// `Field` of a multi-field tag), a 'G' record and its columns per `Grid`, and a 'W' record,
// its entries and an end record (Mandatory 'E') per `Worksheet`. Throws ETagResourceError.
TExpRecordList LoadExpRecords(const QString& resourceName = QStringLiteral("ELSTags"));
// The same rules applied to a tag document given as XML text (`sourceName` names it in errors).
TExpRecordList ParseExpRecords(const QByteArray& xml, const QString& sourceName = QString());

// The one tag table of the program, parsed on first use.
const TExpRecordList& ELSTagTable();

// A tag document that is missing, malformed or holds an element without a field number.
class ETagResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ETagNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The field number of a three-letter lodgment tag: that of the first `Tag` record of the table
// with this name, ignoring case, whose field lies in 1..2843 (grid columns, which hold column
// numbers, are not fields and are passed over). Throws ETagNotFound with the message
// "Can't convert Tag to Field. Tag=" followed by the tag when there is none.
int TagToFieldNumber(const QString& tag);

// The type code of the datum a field holds as the lodgment lodges it ('$' whole dollars, 'C'
// dollars and cents, 'L' whole dollars that may be a loss, 'I' a whole number, 'T' a text, ...):
// that of the field's first tag outside the worksheets and tables, or, for a worksheet's window
// field, of its tag among the tags of that worksheet (`worksheetField`: the field holding the
// worksheets of the kind open, 0 when none). A blank when no tag lodges the field there.
QChar TagTypeOfField(int field, int worksheetField = 0);
