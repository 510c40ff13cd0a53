/*
 * Holds no state of its own: the helpers work out the year's limits, link two check boxes and
 * build texts, and those concerned with sex read or write the field store directly.
 */
#include "SpouseScreens.h"

#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"

#include <QCheckBox>

namespace Spouse {

namespace {
constexpr int kSpouseMaleLastTicked = 2078, kSpouseFemaleLastTicked = 2079, kTaxpayerMale = 4, kTaxpayerFemale = 5;
}

QDate YearEnd() { return IncomeYearEndDate(); }
// With a year end of 30/06/2005 this goes back to 30/06/2004 and then one day on, to 01/07/2004.
QDate YearStart() { return YearEnd().addYears(-1).addDays(1); }

bool DateFilled(const QString& text) { return !text.isEmpty() && text != BLANK_DATE_MASK; }

void ConnectSpouseSexBoxes(QCheckBox* male, QCheckBox* female) {
  auto connectBox = [](QCheckBox* box, QCheckBox* other, int checked, int unchecked) {
    QObject::connect(box, &QCheckBox::toggled, box, [other, checked, unchecked](bool on) {
      // Unticking the other box below fires its own toggled signal; this return ends that nested
      // call, so only a tick writes the two fields.
      if (!on) return;
      other->setChecked(false);
      SetFieldChecked(checked);
      SetFieldUnchecked(unchecked);
    });
  };
  connectBox(male, female, kSpouseMaleLastTicked, kSpouseFemaleLastTicked);
  connectBox(female, male, kSpouseFemaleLastTicked, kSpouseMaleLastTicked);
}

bool SameSexAsTaxpayer(const QCheckBox* male, const QCheckBox* female) {
  return (FieldChecked(kTaxpayerMale) && male->isChecked()) || (FieldChecked(kTaxpayerFemale) && female->isChecked());
}

QString SameSexQuestion() {
  return QStringLiteral("You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this correct?");
}

QString JoinGivenNames(const QString& first, const QString& others) {
  QString names = first.trimmed();
  const QString rest = others.trimmed();
  if (!rest.isEmpty()) names += QLatin1Char(' ') + rest;
  return names;
}

}  // namespace Spouse
