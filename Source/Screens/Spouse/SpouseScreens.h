#pragma once
// What the spouse screens share: the year's date limits, the sex boxes of the spouse and the
// test whether the spouse was given the taxpayer's own sex.

#include <QDate>
#include <QString>

class QCheckBox;

namespace Spouse {

// The first and last day of the income year.
QDate YearStart();
QDate YearEnd();

// A date edit's text that holds something: neither empty nor the empty mask.
bool DateFilled(const QString& text);

// Ticking one sex box unticks the other and records the spouse's sex as last ticked
// (2078 male, 2079 female).
void ConnectSpouseSexBoxes(QCheckBox* male, QCheckBox* female);

// The taxpayer is male (field 4) and "Male" is ticked, or female (field 5) and "Female" is.
bool SameSexAsTaxpayer(const QCheckBox* male, const QCheckBox* female);

// The same-sex question: true when the user confirms.
QString SameSexQuestion();

// The given name followed by a blank and the other names (trimmed); the given name alone
// when there are no other names.
QString JoinGivenNames(const QString& first, const QString& others);

}  // namespace Spouse
