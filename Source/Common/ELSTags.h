#pragma once
// Lodgment tag definitions: the table of every datum the lodgment service accepts, with its
// three-letter tag and the field (table column, or worksheet window field) that holds it,
// read from the compiled-in document ELSTAGS into a flat list of records in document order.

#include <QChar>
#include <QString>
#include <stdexcept>
#include <vector>

struct TExpRecord {
  int16_t FieldNumber = 0;
  QString Name;             // at most 3 characters
  QChar Mandatory = u' ';   // "Y", "M", "B", "S", "E" or a blank
  QChar TypeCode = u' ';    // "$", "C", "D", ...; "G" grid, "W" worksheet; a blank when none
  int16_t Length = 0;
  int16_t ChildCount = 0;
  QString Checked;          // one character or empty
  QString Unchecked;        // one character or empty
  QString DisplayText;
};
using TExpRecordList = std::vector<TExpRecord>;

// Parses the tag document anew into records (see the unit for the rules).
TExpRecordList LoadExpRecords(const QString& resourceName = QStringLiteral("ELSTags"));

// The one tag table of the program, parsed on first use.
const TExpRecordList& ELSTagTable();

class ETagNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The field number of a three-letter lodgment tag from the tag table; throws ETagNotFound
// with the message "Can't convert Tag to Field. Tag=" followed by the tag when it lacks it.
int TagToFieldNumber(const QString& tag);
// Field tests by tag.
int FieldOfTag(const QString& tag);
double GetTagVal(const QString& tag, bool zeroTiny = false);
