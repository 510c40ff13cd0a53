#include "FamilyProfiles.h"

#include "ConvertError.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "MessageService.h"
#include "Money.h"
#include "QivoMath.h"
#include "TableView.h"
#include "Worksheets.h"

#include <QDate>
#include <QHashFunctions>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace {
constexpr int PARTNER_KIND = 19;
constexpr int CLAIMANT_KIND = 20;
constexpr int DEPENDANT_KIND = 22;
constexpr int PROFILE_KIND = 26;

// Dates are day numbers: whole days since 30/12/1899.
const QDate DAY_ZERO(1899, 12, 30);
int DayOf(const QDate& date) { return static_cast<int>(date.toJulianDay() - DAY_ZERO.toJulianDay()); }
QDate DateOf(int day) { return DAY_ZERO.addDays(day); }

constexpr int YEAR_START = 39995;       // 01/07/2009
constexpr int YEAR_END = 40359;         // 30/06/2010
constexpr int NEXT_YEAR_START = 40360;  // 01/07/2010

// A day as text; the days of the year are written once (every period of every dependant writes two).
QString DayText(int day) {
  static const std::vector<QString> year = [] {
    std::vector<QString> texts;
    for (int d = YEAR_START; d <= YEAR_END; ++d) texts.push_back(FormatShortDate(DateOf(d)));
    return texts;
  }();
  return day >= YEAR_START && day <= YEAR_END ? year[static_cast<size_t>(day - YEAR_START)]
                                              : FormatShortDate(DateOf(day));
}

TDateParts PartsOfDate(const QDate& date) {
  TDateParts parts;
  date.getDate(&parts.year, &parts.month, &parts.day);
  return parts;
}
// A day taken apart; the days of the year are taken apart once (the tests ask each dependant's
// age on them).
TDateParts PartsOf(int day) {
  static const std::vector<TDateParts> year = [] {
    std::vector<TDateParts> parts;
    for (int d = YEAR_START; d <= YEAR_END; ++d) parts.push_back(PartsOfDate(DateOf(d)));
    return parts;
  }();
  return day >= YEAR_START && day <= YEAR_END ? year[day - YEAR_START] : PartsOfDate(DateOf(day));
}
constexpr int DAY_1900 = 2;  // 01/01/1900
const int DAY_1997 = DayOf(QDate(1997, 7, 1));
const int DAY_3000 = DayOf(QDate(3000, 1, 1));

// A dependant counts again for maintenance this many days after an absence began or after death.
constexpr int GRACE_DAYS = 98;
// The dependant income limit of the age and income test, in cents.
constexpr int64_t INCOME_LIMIT_CENTS = 1192900;

[[noreturn]] void ConvertFailure(const QString& text, const char* what) {
  throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)).toStdString());
}

bool BlankDateText(const QString& text) { return text.trimmed().isEmpty() || text == BLANK_DATE_MASK; }

int TextToDay(const QString& text) {
  const QDate d = ParseShortDate(text.trimmed());
  if (!d.isValid()) ConvertFailure(text, "date");
  return DayOf(d);
}

double TextToFloat(const QString& text) {
  QString t = text.trimmed();
  t.remove(QChar(',')).remove(QChar('$'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) ConvertFailure(text, "floating point value");
  return v;
}

int TextToInt(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) ConvertFailure(text, "integer value");
  return v;
}

// A date cell of a table: converted the first time it is needed, so that a text that does not
// convert fails only where the calculation reads it.
class TDateCell {
 public:
  explicit TDateCell(QString text = {}) : FText(std::move(text)) {}
  bool Blank() const { return BlankDateText(FText); }
  int Day() const {
    if (!FDay) FDay = TextToDay(FText);
    return *FDay;
  }

 private:
  QString FText;
  mutable std::optional<int> FDay;
};

struct TPeriod {
  TDateCell from, to;
  bool Matches(int day) const { return from.Day() <= day && day <= to.Day(); }
  int Days() const { return to.Day() - from.Day() + 1; }
};

// A row of the table field's flat list of cells; rows of `width` cells, a partial last row dropped.
// The rows of a table held in a list (a list field's or a worksheet's), `width` cells a row.
TTableView TableOf(const QStringList* lines, int width) { return TTableView(lines ? *lines : QStringList(), width, 0); }

std::vector<TPeriod> Periods(const QStringList* lines) {
  std::vector<TPeriod> periods;
  for (const TTableRow& r : TableOf(lines, 2)) periods.push_back({TDateCell(r.Text(0)), TDateCell(r.Text(1))});
  return periods;
}

// A maintenance row: who paid whom, over which period, how much and, for a capitalised
// payment, which percentage of it.
struct TPayment {
  QString payer;
  QString recipient;
  TPeriod period;
  QString amount;
  QString percent;
  bool capitalised = false;
  double Daily() const {
    const double amountPerDay = TextToFloat(amount) / period.Days();
    return capitalised ? TextToFloat(percent) / 100.0 * amountPerDay : amountPerDay;
  }
};

// Rows of payer, from, to, amount (and percentage when capitalised); with a recipient column
// in front for the dependants' tables.
std::vector<TPayment> ReadPayments(const QStringList* lines, bool capitalised, bool withRecipient) {
  const int lead = withRecipient ? 1 : 0;
  std::vector<TPayment> payments;
  for (const TTableRow& r : TableOf(lines, lead + (capitalised ? 5 : 4))) {
    TPayment p;
    if (withRecipient) p.recipient = r.Text(0);
    p.payer = r.Text(lead);
    p.period = {TDateCell(r.Text(lead + 1)), TDateCell(r.Text(lead + 2))};
    p.amount = r.Text(lead + 3);
    if (capitalised) p.percent = r.Text(lead + 4);
    p.capitalised = capitalised;
    payments.push_back(std::move(p));
  }
  return payments;
}

struct TTrip {
  TDateCell departure, ret;
};

// Overseas trips: departure and return dates, the return blank while the person is away.
class TTripList {
 public:
  TTripList() = default;
  explicit TTripList(const QStringList* lines) {
    for (const TTableRow& r : TableOf(lines, 2)) FTrips.push_back({TDateCell(r.Text(0)), TDateCell(r.Text(1))});
  }
  const std::vector<TTrip>& Trips() const { return FTrips; }

  // Away on the day, and either on a trip of more than 183 days or back from one (or from a
  // chain of trips that followed it closely) for no more than 182 days.
  bool Overseas(int day) const {
    bool away = false;
    for (const TTrip& t : FTrips)
      if (!t.departure.Blank() && t.departure.Day() < day && (t.ret.Blank() || t.ret.Day() > day)) away = true;
    if (!away) return false;
    bool found = false;
    int latest = 0, c = 0;
    for (const TTrip& t : FTrips) {
      if (t.departure.Blank()) continue;
      const int d = std::max(t.departure.Day(), DAY_1997);
      const int r = t.ret.Blank() ? YEAR_END : t.ret.Day();
      if (r - d > 183 && d < day - 183 && (!found || d > latest)) {
        found = true;
        latest = d;
        c = r;
      }
    }
    if (!found) return false;
    if (day <= c + 182) return true;
    // Each step follows a later trip; a chain never uses more steps than there are trips.
    for (size_t step = 0; step < FTrips.size(); ++step) {
      const TTrip* next = nullptr;
      for (const TTrip& t : FTrips) {
        if (t.departure.Blank()) continue;
        const int d = t.departure.Day();
        if (d > c && d <= c + 182) {
          next = &t;
          break;
        }
      }
      if (!next) break;
      c = next->ret.Blank() ? YEAR_END : next->ret.Day();
    }
    return day <= c + 182;
  }

  // Away for three years, counting trips that followed each other within 13 weeks as one.
  bool ThreeYears(int day) const {
    struct TSpan {
      int d, r;
    };
    std::vector<TSpan> spans;
    for (const TTrip& t : FTrips) {
      if (t.departure.Blank()) continue;
      spans.push_back({std::max(t.departure.Day(), DAY_1997), t.ret.Blank() ? NEXT_YEAR_START : t.ret.Day()});
    }
    std::stable_sort(spans.begin(), spans.end(), [](const TSpan& a, const TSpan& b) { return a.d < b.d; });
    const int n = static_cast<int>(spans.size());
    int k = -1;
    for (int i = n - 1; i >= 0 && k < 0; --i)
      if (DayOf(DateOf(spans[i].d).addYears(3)) <= std::min(spans[i].r, day)) k = i;
    if (k < 0) return false;
    if (day < spans[k].r) return true;
    if (k == n - 1) return false;
    int prev = spans[k].r;
    bool result = true;
    for (int i = k + 1; i < n; ++i) {
      if (day < spans[i].d) return false;
      if (spans[i].d >= prev + 91) result = false;
      if (day < spans[i].r) return result;
      prev = spans[i].r;
    }
    return false;
  }

 private:
  std::vector<TTrip> FTrips;
};

// The lines of a list stored in a worksheet (the last matching record); empty when none.
QStringList WorksheetList(int kind, int index, int field) {
  QStringList lines;
  if (const TWorksheetRecordList* records = WorksheetRecords(kind))
    records->ForEachRecordOf(index + 1, [&](const TWorksheetRecord& r) {
      if (r.field == field && r.cell.type == dtList && r.cell.list) lines = *r.cell.list;
    });
  return lines;
}

const QString FTE_ON = QStringLiteral("Commenced or resumed full-time education");
const QString FTE_OFF = QStringLiteral("Ceased full time education");
const QString SCHEME_ON = QStringLiteral("Commenced receiving payments under a prescribed education scheme");
const QString SCHEME_OFF = QStringLiteral("Ceased receiving payments under a prescribed education scheme");
const QString PENSION_ON =
    QStringLiteral("Commenced receiving a pension / benefit / payment under labour market program");
const QString PENSION_OFF =
    QStringLiteral("Ceased receiving a pension / benefit / payment under labour market program");
const QString ABSENCE_ON = QStringLiteral("Went absent without claimant's consent");
const QString ABSENCE_OFF = QStringLiteral("End of period of absence without consent");
const QString RESIDENCY_ON =
    QStringLiteral("Gained Kelvandian residency for social security purposes / began living with the claimant");
const QString RESIDENCY_OFF = QStringLiteral("Ceased being an Kelvandian resident / ceased living with the claimant");
const QString CARE_CHANGE = QStringLiteral("Change of shared care percentage");
const QString DECEASED = QStringLiteral("Deceased");

enum TTestMode { tmMaintenance = 1, tmProfile = 3 };

// The kinds of line of a dependant's events table, by its event text.
enum TEventKind : uint8_t {
  ekOther,
  ekEducationOn,
  ekEducationOff,
  ekSchemeOn,
  ekSchemeOff,
  ekPensionOn,
  ekPensionOff,
  ekAbsenceOn,
  ekAbsenceOff,
  ekResidencyOn,
  ekResidencyOff,
  ekCareChange,
  ekDeceased
};
TEventKind EventKindOf(const QString& text) {
  static const std::pair<const QString*, TEventKind> kinds[] = {
      {&FTE_ON, ekEducationOn},         {&FTE_OFF, ekEducationOff},   {&SCHEME_ON, ekSchemeOn},
      {&SCHEME_OFF, ekSchemeOff},       {&PENSION_ON, ekPensionOn},   {&PENSION_OFF, ekPensionOff},
      {&ABSENCE_ON, ekAbsenceOn},       {&ABSENCE_OFF, ekAbsenceOff}, {&RESIDENCY_ON, ekResidencyOn},
      {&RESIDENCY_OFF, ekResidencyOff}, {&CARE_CHANGE, ekCareChange}, {&DECEASED, ekDeceased}};
  for (const auto& [kindText, kind] : kinds)
    if (text == *kindText) return kind;
  return ekOther;
}

// A stored cell as GetWorksheetValue reads it: a text (types 4 and 5), a number (2 and 3) or a
// check box as a Boolean; the conversions are those of the calculation's reading of a value.
bool IsTextCell(const TFieldCell& c) { return c.type == dtString || c.type == dtSmallStr; }
double CellToFloat(const TFieldCell& c) {
  if (IsTextCell(c)) return TextToFloat(GetCellText(c));
  if (c.type == dtCheckbox) return c.check != 0 ? -1.0 : 0.0;
  return c.value;
}
int CellToInt(const TFieldCell& c) {
  if (IsTextCell(c)) return TextToInt(GetCellText(c));
  return static_cast<int>(std::clamp<int64_t>(RoundToInt(CellToFloat(c)), INT_MIN, INT_MAX));
}
int CellToDay(const TFieldCell& c) {
  if (IsTextCell(c)) return TextToDay(GetCellText(c));
  const QVariant value = c.type == dtCheckbox ? QVariant(c.check != 0) : QVariant(c.value);
  ConvertFailure(value.toString(), "date");
}
// The days of the year on which the dependants' answers may change, kept for the whole claim in
// one array: each dependant's days stand together.
using TDayPool = std::vector<int>;

// A dependant of the claim (worksheet row + 1 of kind 22) and its tests on a day. Its worksheet
// is read once, in one pass over its records, and each value converted as it is read; a value
// that does not convert fails where a test reads it, as reading it then would.
class TDependant {
  // A value read from the worksheet: held, and converted (or kept to fail where it is read).
  enum TSlot : uint8_t { sBirth, sResidency, sCare, sEducation, sPension, sAbsence, sScheme, sAbsenceBegan, sIncome };
  struct TStatus {
    TSlot slot;
    bool held = false;
    bool initial = false;  // on at the start of the year
  };

 public:
  TDependant(int row, const TWorksheetRecordList* records, TDayPool& days) : FRow(row), FDayPool(&days) {
    // The cell each value field reads (the last record of a type GetWorksheetValue reads) and
    // the last list of each list field.
    const TFieldCell *name = nullptr, *birth = nullptr, *care = nullptr, *absenceBegan = nullptr, *own = nullptr;
    const TFieldCell* status[5] = {};
    const TFieldCell* income[kIncomeFields.size()] = {};
    const QStringList *events = nullptr, *capitalised = nullptr, *other = nullptr, *trips = nullptr;
    if (records)
      records->ForEachRecordOf(row + 1, [&](const TWorksheetRecord& r) {
        const TFieldCell& c = r.cell;
        if (r.field == 733 || r.field == 1107) {
          TStoredNumber& stored = r.field == 733 ? FStoredValue : FStoredNumber;
          stored = {c.type >= dtNumeric && c.type <= dtCurrencyCnt, c.value};
        }
        if (c.type == dtList) {
          if (!c.list) return;
          switch (r.field) {
            case 732: events = c.list.get(); break;
            case 743: capitalised = c.list.get(); break;
            case 744: other = c.list.get(); break;
            case 747: trips = c.list.get(); break;
            default: break;
          }
          return;
        }
        if (!HoldsWorksheetValue(c)) return;
        switch (r.field) {
          case WORKSHEET_NAME_FIELD: name = &c; break;
          case 713: birth = &c; break;
          case 715: status[0] = &c; break;
          case 727: care = &c; break;
          case 728: status[1] = &c; break;
          case 730: status[2] = &c; break;
          case 731: status[3] = &c; break;
          case 734: FStudentThroughout = true; break;
          case 1101: FDepartureIsPermanent = true; break;
          case 1104: status[4] = &c; break;
          case 1136: own = &c; break;
          case 1137: absenceBegan = &c; break;
          default:
            for (size_t i = 0; i < kIncomeFields.size(); ++i)
              if (r.field == kIncomeFields[i]) income[i] = &c;
            break;
        }
      });
    if (name && IsTextCell(*name)) FName = GetCellText(*name);
    FOwnValue = WorksheetCellFieldVal(own);
    FBirthHeld = birth != nullptr;
    if (birth)
      Convert(sBirth, [&] {
        FBirth = CellToDay(*birth);
        FBirthParts = PartsOf(FBirth);
      });
    TStatus* statuses[5] = {&FResidency, &FEducation, &FPension, &FAbsence, &FScheme};
    for (size_t i = 0; i < 5; ++i) {
      TStatus& s = *statuses[i];
      s.held = status[i] != nullptr;
      if (s.held) Convert(s.slot, [&] { s.initial = CellToFloat(*status[i]) - 1 != 0; });
    }
    FCareHeld = care != nullptr;
    if (care) Convert(sCare, [&] { FCare = CellToInt(*care); });
    FAbsenceBeganHeld = absenceBegan != nullptr;
    if (absenceBegan) Convert(sAbsenceBegan, [&] { FAbsenceBegan = CellToDay(*absenceBegan); });
    Convert(sIncome, [&] {
      const auto cents = [&](int field) -> int64_t {
        const auto at = std::find(kIncomeFields.begin(), kIncomeFields.end(), field);
        const TFieldCell* c = income[at - kIncomeFields.begin()];
        return c ? RoundCents(ToUnits(CellToFloat(*c))).Units() / 100 : 0;
      };
      const int64_t milliCents =
          535 * cents(718) + 1000 * (cents(725) + cents(720) + cents(723) + cents(719) - cents(724));
      FIncomeUnderLimit = milliCents < 1000 * INCOME_LIMIT_CENTS;
    });
    if (events)
      for (const TTableRow& r : TableOf(events, 3)) {
        const QString text = r.Text(1);
        FEvents.push_back({TDateCell(r.Text(0)), EventKindOf(text), r.Text(2)});
      }
    if (capitalised) FCapitalised = ReadPayments(capitalised, true, true);
    if (other) FNonCapitalised = ReadPayments(other, false, true);
    if (trips) FTrips = TTripList(trips);
  }

  int Row() const { return FRow; }
  const QString& Name() const { return FName; }
  // The worksheet's 733 and 1107 hold these numbers (as read with the claim).
  bool HoldsValues(double value, int number) const {
    return FStoredValue.numeric && FStoredValue.value == value && FStoredNumber.numeric &&
           FStoredNumber.value == number;
  }
  // 1136 as the dependant values read it.
  double OwnValue() const { return FOwnValue; }
  const std::vector<TPayment>& Capitalised() const { return FCapitalised; }
  const std::vector<TPayment>& NonCapitalised() const { return FNonCapitalised; }

  int Birth() const {
    if (!FBirthHeld) ConvertFailure(QString(), "date");
    Converted(sBirth);
    return FBirth;
  }
  // The age on a day; the tests of one day ask for it several times, so the last day's is kept.
  int Age(int day) const {
    Birth();
    if (FAgeDay != day) {
      FAge = WholeYearsBetween(FBirthParts, PartsOf(day));
      FAgeDay = day;
    }
    return FAge;
  }
  // The day after the year's first on which the age is one more than the day before; 0 when the
  // age is the same all year. The age never falls as the days go on and goes up once a year.
  int AgeChangeDay() const {
    const int first = Age(YEAR_START);
    if (Age(YEAR_END) == first) return 0;
    int same = YEAR_START, more = YEAR_END;
    while (more - same > 1) {
      const int middle = same + (more - same) / 2;
      (Age(middle) == first ? same : more) = middle;
    }
    return more;
  }

  // A status and the events that turn it on and off. An on event counts from its date, an off
  // event from the next day (from its own date when offOnItsDate).
  bool EventStatus(const TStatus& status, TEventKind on, TEventKind off, int day, bool offOnItsDate = false) const {
    if (!status.held) return false;
    Converted(status.slot);
    bool state = status.initial;
    int latest = DAY_1900;
    for (const TEvent& e : FEvents) {
      if (e.kind == on) {
        const int d = e.date.Day();
        if (d > latest && d <= day) {
          state = true;
          latest = d;
        }
      } else if (e.kind == off) {
        const int d = e.date.Day();
        if (d > latest && (offOnItsDate ? d <= day : d < day)) {
          state = false;
          latest = d;
        }
      }
    }
    return state;
  }

  bool FullTimeEducation(int day) const {
    return FStudentThroughout || EventStatus(FEducation, ekEducationOn, ekEducationOff, day, true);
  }
  // The student mark of a profile period.
  bool Student(int day) const {
    return FStudentThroughout || EventStatus(FEducation, ekEducationOn, ekEducationOff, day);
  }

  int SharedCare(int day) const {
    if (!FCareHeld) return -1;
    Converted(sCare);
    int care = FCare;
    int latest = INT_MIN;
    for (const TEvent& e : FEvents) {
      if (e.kind != ekCareChange) continue;
      const int d = e.date.Day();
      if (d > latest && d <= day) {
        care = TextToInt(e.value);
        latest = d;
      }
    }
    return care;
  }

  int AbsenceStart(int day) const {
    std::optional<int> start;
    if (FAbsenceBeganHeld) {
      Converted(sAbsenceBegan);
      start = FAbsenceBegan;
    }
    for (const TEvent& e : FEvents) {
      if (e.kind != ekAbsenceOn) continue;
      const int d = e.date.Day();
      if ((!start || d > *start) && d <= day) start = d;
    }
    return start.value_or(DAY_3000);
  }

  int DateOfDeath() const {
    for (const TEvent& e : FEvents)
      if (e.kind == ekDeceased) return e.date.Day();
    return DAY_3000;
  }
  bool DiedBefore(int day) const {
    for (const TEvent& e : FEvents)
      if (e.kind == ekDeceased && e.date.Day() < day) return true;
    return false;
  }

  bool DepartedPermanently(int day) const {
    if (!FDepartureIsPermanent) return false;
    for (const TTrip& t : FTrips.Trips())
      if (t.ret.Blank() && !t.departure.Blank()) return t.departure.Day() < day;
    return false;
  }

  // Income of the income test, compared in thousandths of a cent so that the limit is exact. The
  // income is the year's, the same on every day tested.
  bool IncomeUnderLimit() const {
    Converted(sIncome);
    return FIncomeUnderLimit;
  }

  bool AgeAndIncomeTest(int day) const {
    const int age = Age(day);
    if (age >= 0 && age <= 4) return true;
    if (age >= 5 && age <= 15) return FullTimeEducation(day) || IncomeUnderLimit();
    if (age >= 16 && age <= 20) return IncomeUnderLimit();
    if (age >= 21 && age <= 24) return FullTimeEducation(day) && IncomeUnderLimit();
    return false;
  }

  bool Eligible(int day, TTestMode mode) const {
    if (day < Birth()) return false;
    if (mode == tmMaintenance && Age(day) >= 16) return false;
    if (DepartedPermanently(day)) return false;
    if (Age(day) >= 16 && EventStatus(FScheme, ekSchemeOn, ekSchemeOff, day)) return false;
    if (EventStatus(FPension, ekPensionOn, ekPensionOff, day)) return false;
    if (SharedCare(day) < 10) return false;
    if (EventStatus(FAbsence, ekAbsenceOn, ekAbsenceOff, day) && AbsenceStart(day) <= day - GRACE_DAYS) return false;
    if (mode == tmMaintenance && FTrips.Overseas(day)) return false;
    if (FTrips.ThreeYears(day)) return false;
    if (!EventStatus(FResidency, ekResidencyOn, ekResidencyOff, day)) return false;
    if (DiedBefore(day)) {
      if (mode == tmProfile) return false;
      if (day - GRACE_DAYS >= DateOfDeath() + 1) return false;
    }
    return AgeAndIncomeTest(day);
  }

  // The days of the year from which a test of the dependant may answer otherwise than on the day
  // before: each date the tests compare the day with (a date of the worksheet, or one a fixed
  // number of days or three years after it) and the day its age changes. Between two of them
  // every test answers the same, so a day's answers hold to the next one. The first is the year's
  // first day. A date that does not convert is left out: a test that reads it fails on whichever
  // day it reads it.
  std::span<const int> ChangeDays() const {
    if (FChangeDaysCount == 0) WorkOutChangeDays();
    return {FDayPool->data() + FChangeDaysFirst, FChangeDaysCount};
  }

 private:
  struct TEvent {
    TDateCell date;
    TEventKind kind;
    QString value;
  };

  // Runs a conversion of a value read; one that fails is kept to fail where the value is read.
  template <typename TWork>
  void Convert(TSlot slot, const TWork& work) {
    try {
      work();
    } catch (const EConvertError&) {
      FFailures.push_back({slot, std::current_exception()});
    }
  }
  // Fails as the value's conversion failed, if it did.
  void Converted(TSlot slot) const {
    for (const auto& [failed, error] : FFailures)
      if (failed == slot) std::rethrow_exception(error);
  }

  void WorkOutChangeDays() const {
    TDayPool& days = *FDayPool;
    const size_t first = days.size();
    days.push_back(YEAR_START);
    const auto add = [&days](int day) {
      if (day > YEAR_START && day <= YEAR_END) days.push_back(day);
    };
    const auto addFrom = [&add](int day) {
      for (int after : {0, 1, GRACE_DAYS, GRACE_DAYS + 1, 183, 184}) add(day + after);
      add(DayOf(DateOf(day).addYears(3)));
    };
    const auto addCell = [&addFrom](const TDateCell& cell) {
      if (cell.Blank()) return;
      try {
        const int day = cell.Day();
        addFrom(day);
        addFrom(std::max(day, DAY_1997));
      } catch (const EConvertError&) {
      }
    };
    try {
      add(Birth());
      if (const int change = AgeChangeDay()) add(change);
    } catch (const EConvertError&) {
    }
    if (FAbsenceBeganHeld) try {
        Converted(sAbsenceBegan);
        addFrom(FAbsenceBegan);
      } catch (const EConvertError&) {
      }
    for (const TEvent& e : FEvents) addCell(e.date);
    for (const TTrip& t : FTrips.Trips()) {
      addCell(t.departure);
      addCell(t.ret);
    }
    const auto begin = days.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(begin, days.end());
    days.erase(std::unique(begin, days.end()), days.end());
    FChangeDaysFirst = first;
    FChangeDaysCount = days.size() - first;
  }

  int FRow;
  QString FName;
  TDayPool* FDayPool;
  int FBirth = 0;
  TDateParts FBirthParts;
  bool FBirthHeld = false;
  bool FStudentThroughout = false;
  bool FDepartureIsPermanent = false;
  bool FCareHeld = false;
  bool FAbsenceBeganHeld = false;
  bool FIncomeUnderLimit = false;
  // The last record of 733 and of 1107: a number, and which.
  struct TStoredNumber {
    bool numeric = false;
    double value = 0.0;
  };
  TStoredNumber FStoredValue, FStoredNumber;
  TStatus FResidency{sResidency}, FEducation{sEducation}, FPension{sPension}, FAbsence{sAbsence}, FScheme{sScheme};
  int FCare = 0;
  int FAbsenceBegan = 0;
  double FOwnValue = 0.0;
  mutable int FAgeDay = INT_MIN;
  mutable int FAge = 0;
  mutable size_t FChangeDaysFirst = 0, FChangeDaysCount = 0;
  // The income test's fields.
  static constexpr std::array<int, 6> kIncomeFields = {718, 719, 720, 723, 724, 725};
  std::vector<std::pair<TSlot, std::exception_ptr>> FFailures;
  std::vector<TEvent> FEvents;
  std::vector<TPayment> FCapitalised, FNonCapitalised;
  TTripList FTrips;
};

// A dependant's answer to one kind of test on a day of the year, worked out on the first day asked
// between two of its change days and kept to the next.
template <typename TAnswer>
class TStretchAnswers {
 public:
  using TWork = TAnswer (*)(const TDependant&, int day);
  TStretchAnswers(const TDependant& dependant, TWork work) : FDependant(&dependant), FWork(work) {}

  const TAnswer& On(int day) {
    if (day < FFirst || day >= FNext) {
      const std::span<const int> days = FDependant->ChangeDays();  // the first is the year's first day
      const auto next = std::upper_bound(days.begin(), days.end(), day);
      FFirst = *(next - 1);
      FNext = next == days.end() ? NEXT_YEAR_START : *next;
      FAnswer.reset();
    }
    if (!FAnswer) FAnswer = FWork(*FDependant, day);
    return *FAnswer;
  }
  // The last day of the stretch of the day last asked.
  int LastDay() const { return FNext - 1; }

 private:
  const TDependant* FDependant;
  TWork FWork;
  int FFirst = INT_MAX, FNext = INT_MIN;
  std::optional<TAnswer> FAnswer;
};

// The dependants (by their place in the list) due on each day of a span of days: those added for
// a day are taken on it in the order of the list. A dependant is due on one day at a time, so the
// days' lists are chained through one link a dependant.
class TDueDays {
 public:
  TDueDays(int first, int last, size_t count)
      : FFirst(first), FHeads(static_cast<size_t>(last - first + 1), kNone), FTails(FHeads), FNext(count, kNone) {
    FToday.reserve(count);
    for (size_t i = 0; i < count; ++i) Add(first, i);
  }
  // Due on the day; a day past the span is let go.
  void Add(int day, size_t index) {
    const auto at = static_cast<size_t>(day - FFirst);
    if (at >= FHeads.size()) return;
    const auto link = static_cast<uint32_t>(index);
    FNext[index] = kNone;
    (FTails[at] == kNone ? FHeads[at] : FNext[FTails[at]]) = link;
    FTails[at] = link;
  }
  // The day's dependants in order, taken from the day (a later Add of the day is not among them);
  // the list holds until the next call.
  const std::vector<uint32_t>& On(int day) {
    const auto at = static_cast<size_t>(day - FFirst);
    FToday.clear();
    for (uint32_t i = FHeads[at]; i != kNone; i = FNext[i]) FToday.push_back(i);
    FHeads[at] = FTails[at] = kNone;
    if (!std::is_sorted(FToday.begin(), FToday.end())) std::sort(FToday.begin(), FToday.end());
    return FToday;
  }
  // The day's dependants are due on the next day instead (a day on which none is tested).
  void PutOff(int day) {
    for (uint32_t index : On(day)) Add(day + 1, index);
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  int FFirst;
  std::vector<uint32_t> FHeads, FTails;  // by day: the first and the last dependant due
  std::vector<uint32_t> FNext;           // by dependant: the next one due on its day
  std::vector<uint32_t> FToday;
};

// The category of a profile period: the student mark "S", and "B" on the day of death.
enum TCategory : uint8_t { caNone = 0, caStudent = 1, caDeath = 2 };
const QString& CategoryText(uint8_t category) {
  static const QString texts[] = {QString(), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("SB")};
  return texts[category & 3];
}

// What a profile takes from a dependant on a day: whether it counts, and if so its category and
// shared care.
struct TProfileAnswer {
  bool counts = false;
  uint8_t category = caNone;
  int care = 0;
};

TProfileAnswer ProfileAnswer(const TDependant& d, int day) {
  TProfileAnswer a;
  if (!d.Eligible(day, tmProfile) || d.DateOfDeath() < day) return a;
  a.counts = true;
  if (d.Student(day)) a.category = caStudent;
  if (day == d.DateOfDeath()) a.category |= caDeath;
  a.care = d.SharedCare(day);
  return a;
}

bool MaintenanceAnswer(const TDependant& d, int day) { return d.Eligible(day, tmMaintenance); }

// A partner of the claimant during the year (worksheet row + 1 of kind 19).
struct TPartner {
  QString name;
  bool maintenanceCounts = false;
  std::vector<TPayment> payments;  // non-capitalised rows, then capitalised ones
};

struct TRelationship {
  QString status;
  TPeriod period;
  QString percentage;
};
struct TResidency {
  QString status;
  TPeriod period;
};
struct TExclusion {
  QString person;
  TDateCell from, to;
};

double FieldNumber(int field) {
  if (FieldEmpty(field)) return 0.0;
  const TFieldDataType type = GetFieldType(field);
  if (type == dtString || type == dtSmallStr) return TextToFloat(GetFieldStr(field));
  return GetFieldVal(field);
}

// The claim data of the return, read once per run.
class TClaim {
 public:
  TClaim() {
    const int partnerCount = GetWorksheetCount(PARTNER_KIND);
    for (int r = 0; r < partnerCount; ++r) {
      TPartner p;
      p.name = GetWorksheetFieldStr(PARTNER_KIND, r, WORKSHEET_NAME_FIELD);
      p.maintenanceCounts = GetWorksheetValue(PARTNER_KIND, r, 1106).toString() == QLatin1String("1");
      const QStringList other = WorksheetList(PARTNER_KIND, r, 729);
      const QStringList capitalised = WorksheetList(PARTNER_KIND, r, 728);
      p.payments = ReadPayments(&other, false, false);
      for (TPayment& c : ReadPayments(&capitalised, true, false)) p.payments.push_back(std::move(c));
      FPartners.push_back(std::move(p));
    }
    const int dependantCount = GetWorksheetCount(DEPENDANT_KIND);
    const TWorksheetRecordList* dependantRecords = WorksheetRecords(DEPENDANT_KIND);
    FDependants.reserve(static_cast<size_t>(dependantCount));
    FChangeDays.reserve(4 * static_cast<size_t>(dependantCount));
    for (int r = 0; r < dependantCount; ++r) FDependants.emplace_back(r, dependantRecords, FChangeDays);

    FTrips = TTripList(GetFieldLst(1249));
    const QStringList* relationships = GetFieldLst(1250);
    FRelationshipsGiven = relationships && !relationships->isEmpty();
    for (const TTableRow& r : TableOf(relationships, 4))
      FRelationships.push_back({r.Text(0), {TDateCell(r.Text(1)), TDateCell(r.Text(2))}, r.Text(3)});
    FClaimedPeriods = Periods(GetFieldLst(1252));
    FPaymentsFromPartners = FieldChecked(1255) && FieldChecked(1275);
    FPayments = ReadPayments(GetFieldLst(1261), false, false);
    for (TPayment& c : ReadPayments(GetFieldLst(1260), true, false)) FPayments.push_back(std::move(c));
    if (const QStringList* names = GetFieldLst(1264)) FPayerNames = *names;
    const QStringList* residency = GetFieldLst(1266);
    FResidentThroughout = !residency || FieldNumber(1268) == 1.0;
    for (const TTableRow& r : TableOf(residency, 3))
      FResidency.push_back({r.Text(0), {TDateCell(r.Text(1)), TDateCell(r.Text(2))}});
    FDepartureCounts = FieldChecked(1289) && GetFieldLst(1249);
    FExclusionsApply = FieldChecked(1290);
    for (const TTableRow& r : TableOf(GetFieldLst(1291), 3))
      FExclusions.push_back({r.Text(0), TDateCell(r.Text(1)), TDateCell(r.Text(2))});
  }

  const std::vector<TPartner>& Partners() const { return FPartners; }
  const std::vector<TDependant>& Dependants() const { return FDependants; }
  const std::vector<TPayment>& Payments() const { return FPayments; }

  // The partner row on a day; -1 for none.
  int PartnerOn(int day) const {
    if (FPartners.empty()) return -1;
    if (!FRelationshipsGiven) return FPaymentsFromPartners ? 0 : -1;
    int result = -1;
    for (const TRelationship& r : FRelationships) {
      if (!r.period.Matches(day)) continue;
      if (r.status == QLatin1String("Single") || r.status == QLatin1String("Widowed")) continue;
      result = -1;
      for (int p = 0; p < static_cast<int>(FPartners.size()); ++p)
        if (FPartners[p].name == r.status) result = p;
    }
    return result;
  }
  QString PartnerName(int partner) const { return partner < 0 ? QString() : FPartners[partner].name; }

  int PercentageOn(int day) const {
    int percentage = 100;
    for (const TRelationship& r : FRelationships)
      if (r.period.Matches(day) && !r.percentage.trimmed().isEmpty()) percentage = TextToInt(r.percentage);
    return percentage;
  }

  // Maintenance of the day is not counted while the claimant (or the partner of the day) is
  // excluded.
  bool Excluded(int day) const {
    if (!FExclusionsApply) return false;
    const QString partner = PartnerName(PartnerOn(day));
    for (const TExclusion& e : FExclusions) {
      const bool person = e.person == QLatin1String("You") ||
                          e.person.compare(QLatin1String("the taxpayer"), Qt::CaseInsensitive) == 0 ||
                          e.person == partner;
      if (person && !e.from.Blank() && e.from.Day() <= day && !e.to.Blank() && e.to.Day() >= day) return true;
    }
    return false;
  }

  bool Resident(int day) const {
    if (FResidentThroughout) return true;
    bool resident = true;
    for (const TResidency& r : FResidency)
      if (r.period.Matches(day)) resident = r.status.toUpper() == QLatin1String("KELVANDIAN RESIDENT");
    return resident;
  }

  bool Passes(int day, TTestMode mode) const {
    if (mode == tmMaintenance && Excluded(day)) return false;
    if (mode == tmProfile)
      for (const TPeriod& p : FClaimedPeriods)
        if (p.Matches(day)) return false;
    if (!Resident(day)) return false;
    if (mode == tmMaintenance && FTrips.Overseas(day)) return false;
    if (FTrips.ThreeYears(day)) return false;
    if (FDepartureCounts)
      for (const TTrip& t : FTrips.Trips())
        if (!t.departure.Blank() && t.departure.Day() < day && t.ret.Blank()) return false;
    return true;
  }

  int PayerNumber(const QString& name) const { return static_cast<int>(FPayerNames.indexOf(name)) + 1; }

  int RecipientNumber(const QString& text) const {
    if (text.compare(QLatin1String("you"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("the taxpayer"), Qt::CaseInsensitive) == 0)
      return 0;
    for (int r = 0; r < static_cast<int>(FPartners.size()); ++r)
      if (!FPartners[r].name.isEmpty() && FPartners[r].name == text) return r + 1;
    return 0;
  }

 private:
  std::vector<TPartner> FPartners;
  mutable TDayPool FChangeDays;  // the dependants' change days
  std::vector<TDependant> FDependants;
  TTripList FTrips;
  bool FRelationshipsGiven = false;
  std::vector<TRelationship> FRelationships;
  std::vector<TPeriod> FClaimedPeriods;
  bool FPaymentsFromPartners = false;
  std::vector<TPayment> FPayments;  // the claimant's non-capitalised rows, then capitalised ones
  QStringList FPayerNames;
  bool FResidentThroughout = true;
  std::vector<TResidency> FResidency;
  bool FDepartureCounts = false;
  bool FExclusionsApply = false;
  std::vector<TExclusion> FExclusions;
};

// ---- family profiles -------------------------------------------------------------------

struct TDependantPeriod {
  int dependant = 0;  // row + 1
  int from = 0, to = 0;
  uint8_t category = caNone;
  int sharedCare = 0;
};

struct TFamilyProfile {
  int partner = 0;  // partner row + 1; 0 for none
  QString partnerName;
  int from = 0, to = 0;
  int percentage = 100;
  std::vector<TDependantPeriod> periods;
};
using TAllFamilyProfiles = std::vector<TFamilyProfile>;

// A period of category `current` takes in a day of category `next`: the same category, or the
// category of the day of death (the period's own with "B" appended).
bool MergeCategory(uint8_t current, uint8_t next) {
  return current == next || ((current & caDeath) == 0 && next == (current | caDeath));
}

// The dependants grouped by name: each dependant's name number, and how many dependants bear
// each number.
struct TNameGroups {
  std::vector<uint32_t> of;     // by dependant
  std::vector<uint32_t> count;  // by name number
};
TNameGroups GroupByName(const std::vector<TDependant>& dependants) {
  // Sorted by the names' hashes, and by name where hashes agree: equal names stand together.
  struct TKeyed {
    size_t hash;
    uint32_t index;
  };
  std::vector<TKeyed> order(dependants.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = {qHash(dependants[i].Name()), static_cast<uint32_t>(i)};
  std::sort(order.begin(), order.end(), [&](const TKeyed& a, const TKeyed& b) {
    return a.hash != b.hash ? a.hash < b.hash : dependants[a.index].Name() < dependants[b.index].Name();
  });
  TNameGroups groups;
  groups.of.resize(dependants.size());
  for (size_t k = 0; k < order.size(); ++k) {
    const uint32_t index = order[k].index;
    if (k == 0 || order[k].hash != order[k - 1].hash ||
        dependants[index].Name() != dependants[order[k - 1].index].Name())
      groups.count.push_back(0);
    groups.of[index] = static_cast<uint32_t>(groups.count.size() - 1);
    ++groups.count.back();
  }
  return groups;
}

TAllFamilyProfiles BuildFamilyProfiles(const TClaim& claim) {
  TAllFamilyProfiles profiles;
  for (int day = YEAR_START; day <= YEAR_END; ++day) {
    if (!claim.Passes(day, tmProfile)) continue;
    const int partner = claim.PartnerOn(day);
    const QString name = partner < 0 ? QStringLiteral("No Spouse") : claim.PartnerName(partner);
    const int percentage = claim.PercentageOn(day);
    const auto it = std::find_if(profiles.begin(), profiles.end(), [&](const TFamilyProfile& p) {
      return p.partnerName == name && p.to >= day - 1 && p.percentage == percentage;
    });
    if (it != profiles.end())
      it->to = day;
    else
      profiles.push_back({partner + 1, name, day, day, percentage, {}});
  }
  if (profiles.empty()) return profiles;
  const std::vector<TDependant>& dependants = claim.Dependants();
  // A dependant whose name no other has keeps its periods to itself, so its answer of a day holds
  // its period to the end of the answer's stretch at once; dependants of one name share periods
  // and go day by day.
  const TNameGroups names = GroupByName(dependants);
  std::vector<TStretchAnswers<TProfileAnswer>> answers;
  answers.reserve(dependants.size());
  for (const TDependant& d : dependants) answers.emplace_back(d, ProfileAnswer);
  constexpr uint32_t none = UINT32_MAX;
  for (TFamilyProfile& profile : profiles) {
    // The profile's periods of each name, in the order of the profile's list, chained from the
    // name's first: a day extends the first period of the dependant's name that takes it in.
    std::vector<uint32_t> firstOfName(names.count.size(), none), lastOfName(names.count.size(), none);
    std::vector<uint32_t> nextOfName;
    // The dependants due on each day of the profile: all on its first day, then each on the day
    // after what its last answer settled. A day takes its dependants in their order.
    TDueDays due(profile.from, profile.to, dependants.size());
    for (int day = profile.from; day <= profile.to; ++day) {
      for (uint32_t index : due.On(day)) {
        TStretchAnswers<TProfileAnswer>& answer = answers[index];
        const TProfileAnswer& a = answer.On(day);
        const uint32_t name = names.of[index];
        const int through = names.count[name] == 1 ? std::min(answer.LastDay(), profile.to) : day;
        due.Add(through + 1, index);
        if (!a.counts) continue;
        uint32_t i = firstOfName[name];
        for (; i != none; i = nextOfName[i]) {
          const TDependantPeriod& p = profile.periods[i];
          if (p.sharedCare == a.care && MergeCategory(p.category, a.category) && p.to >= day - 1) break;
        }
        if (i != none) {
          TDependantPeriod& p = profile.periods[i];
          p.to = through;
          p.category = a.category;
        } else {
          const auto added = static_cast<uint32_t>(profile.periods.size());
          (lastOfName[name] == none ? firstOfName[name] : nextOfName[lastOfName[name]]) = added;
          lastOfName[name] = added;
          nextOfName.push_back(none);
          profile.periods.push_back({dependants[index].Row() + 1, day, through, a.category, a.care});
        }
      }
    }
  }
  std::erase_if(profiles, [](const TFamilyProfile& p) { return p.periods.empty(); });
  return profiles;
}

// A whole number as text, its digits written straight in.
QString DigitsText(int n) {
  QChar digits[10];
  int first = 10;
  do {
    digits[--first] = QChar(u'0' + n % 10);
    n /= 10;
  } while (n != 0);
  return QString(digits + first, 10 - first);
}
// The numbers the profiles write (dependant numbers and shared-care percentages) as texts, each
// made the first time it is written and shared from then on: every period of every dependant
// writes two, each run.
QString NumberText(int n) {
  static std::vector<QString> made(MAX_WORKSHEET_NUMBER + 1);
  if (n < 0 || n > MAX_WORKSHEET_NUMBER) return QString::number(n);
  QString& text = made[static_cast<size_t>(n)];
  if (text.isNull()) text = DigitsText(n);
  return text;
}

void StoreFamilyProfiles(const TAllFamilyProfiles& profiles) {
  constexpr int field = WORKSHEET_LIST_BASE + PROFILE_KIND;
  ClearField(field);
  SetFieldType(field, dtWorksheet);
  int n = 0;
  for (const TFamilyProfile& p : profiles) {
    SelectWorksheet(PROFILE_KIND, ++n);
    SetFieldInt(710, n);
    SetFieldStr(711, DayText(p.from));
    SetFieldStr(712, DayText(p.to));
    if (p.partner != 0) SetFieldInt(713, p.partner);
    if (p.percentage > 0 && p.percentage < 100) SetFieldInt(714, p.percentage);
    auto lines = std::make_unique<QStringList>();
    lines->reserve(static_cast<qsizetype>(5 * p.periods.size()));
    for (const TDependantPeriod& d : p.periods)
      *lines << NumberText(d.dependant) << DayText(d.from) << DayText(d.to) << CategoryText(d.category)
             << NumberText(d.sharedCare);
    SetFieldLst(715, std::move(lines));
    StoreWorksheet(PROFILE_KIND, n);
  }
}

// ---- maintenance payers ----------------------------------------------------------------

struct TPayerEntry {
  int payer = 0;
  int recipient = 0;  // 0 the claimant, partner row + 1
  int from = 0, to = 0;
  double amount = 0.0;
};
using TPayersArray = std::vector<TPayerEntry>;

void AddPayment(TPayersArray& payers, int payer, int recipient, int day, double amount) {
  for (TPayerEntry& e : payers)
    if (e.payer == payer && e.recipient == recipient && e.to >= day - 1) {
      e.to = day;
      e.amount += amount;
      return;
    }
  payers.push_back({payer, recipient, day, day, amount});
}

// Payers are numbered 1, 2, 3, ... per recipient in the order they first paid.
void RenumberPayers(TPayersArray& payers) {
  std::vector<int> recipients;
  for (const TPayerEntry& e : payers)
    if (std::find(recipients.begin(), recipients.end(), e.recipient) == recipients.end())
      recipients.push_back(e.recipient);
  for (int recipient : recipients) {
    std::map<int, int> numbers;
    for (const TPayerEntry& e : payers)
      if (e.recipient == recipient && !numbers.contains(e.payer))
        numbers[e.payer] = static_cast<int>(numbers.size()) + 1;
    for (TPayerEntry& e : payers)
      if (e.recipient == recipient) e.payer = numbers[e.payer];
  }
}

TPayersArray BuildPayersArray(const TClaim& claim) {
  std::vector<const TDependant*> under16;
  std::vector<TStretchAnswers<bool>> eligible;
  std::vector<char> paid;  // a dependant with maintenance rows
  for (const TDependant& d : claim.Dependants())
    if (d.Age(YEAR_START) < 16) {
      under16.push_back(&d);
      eligible.emplace_back(d, MaintenanceAnswer);
      paid.push_back(!d.NonCapitalised().empty() || !d.Capitalised().empty());
    }
  TPayersArray payers;
  const auto add = [&](const TPayment& p, int recipient, int day) {
    AddPayment(payers, claim.PayerNumber(p.payer), recipient, day, p.Daily());
  };
  // A dependant with maintenance rows is due every day the claim's tests pass; one without is
  // due only where its answer is worked out, on the first such day of each of its stretches.
  TDueDays due(YEAR_START, YEAR_END, under16.size());
  for (int day = YEAR_START; day <= YEAR_END; ++day) {
    if (claim.Excluded(day)) {
      due.PutOff(day);
      continue;
    }
    for (const TPayment& p : claim.Payments())
      if (p.period.Matches(day)) add(p, 0, day);
    for (int r = 0; r < static_cast<int>(claim.Partners().size()); ++r) {
      const TPartner& partner = claim.Partners()[r];
      if (!partner.maintenanceCounts) continue;
      for (const TPayment& p : partner.payments)
        if (p.period.Matches(day)) add(p, r + 1, day);
    }
    if (!claim.Passes(day, tmMaintenance)) {
      due.PutOff(day);
      continue;
    }
    for (size_t i : due.On(day)) {
      const TDependant* d = under16[i];
      for (const TPayment& p : d->NonCapitalised())
        if (p.period.Matches(day)) add(p, claim.RecipientNumber(p.recipient), day);
      const bool counts = eligible[i].On(day);
      due.Add(paid[i] ? day + 1 : eligible[i].LastDay() + 1, i);
      if (!counts) continue;
      for (const TPayment& p : d->Capitalised())
        if (p.period.Matches(day)) add(p, claim.RecipientNumber(p.recipient), day);
    }
  }
  RenumberPayers(payers);
  return payers;
}

// Payer number, from and to of each paying entry of a recipient.
std::unique_ptr<QStringList> PayerPeriods(const TPayersArray& payers, int recipient) {
  auto lines = std::make_unique<QStringList>();
  for (const TPayerEntry& e : payers)
    if (e.recipient == recipient && e.amount != 0)
      *lines << QString::number(e.payer) << DayText(e.from) << DayText(e.to);
  return lines;
}

// Payer number and whole-dollar total (halves to even) of each payer of a recipient, in the
// order of their first entry.
std::unique_ptr<QStringList> PayerTotals(TPayersArray payers, int recipient) {
  auto lines = std::make_unique<QStringList>();
  for (;;) {
    const auto first = std::find_if(payers.begin(), payers.end(),
                                    [&](const TPayerEntry& e) { return e.recipient == recipient && e.amount != 0; });
    if (first == payers.end()) break;
    const int payer = first->payer;
    double sum = 0.0;
    for (TPayerEntry& e : payers)
      if (e.recipient == recipient && e.payer == payer) {
        sum += e.amount;
        e.amount = 0;
      }
    *lines << QString::number(payer) << QString::number(RoundToInt(sum));
  }
  return lines;
}

void CopyClaimantField(int source, int target) {
  ClearField(target);
  switch (GetFieldType(source)) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: SetFieldVal(target, GetFieldVal(source)); break;
    case dtString:
    case dtSmallStr: SetFieldStr(target, GetFieldStr(source)); break;
    case dtCheckbox: FieldChecked(source) ? SetFieldChecked(target) : SetFieldUnchecked(target); break;
    case dtList:
      if (const QStringList* lines = GetFieldLst(source)) SetFieldLst(target, *lines);
      break;
    default: break;
  }
}

void NewList(int field, std::unique_ptr<QStringList> lines) {
  ClearField(field);
  SetFieldType(field, dtList);
  SetFieldLst(field, std::move(lines));
}

// The current partner's mark on every partner worksheet that names a relationship.
void MarkCurrentPartner(const TClaim& claim) {
  const int current = claim.PartnerOn(YEAR_END);
  const int count = GetWorksheetCount(PARTNER_KIND);
  for (int r = 0; r < count; ++r) {
    SelectWorksheet(PARTNER_KIND, r + 1);
    if (FieldEmpty(712)) continue;
    if (GetFieldType(1109) == dtSmallStr &&
        (GetFieldStr(1109) == QLatin1String("Y") || GetFieldStr(1109) == QLatin1String("N"))) {
      ClearField(1109);
      SetFieldType(1109, dtCheckbox);
    }
    r == current ? SetFieldChecked(1109) : SetFieldUnchecked(1109);
    StoreWorksheet(PARTNER_KIND, r + 1);
  }
  ZeroWorksheetWindow();
}

// 733 and 1107 of each dependant worksheet. A worksheet that holds both values already, stored as
// a store leaves it, is left as it is; otherwise its two fields are loaded alone and set, and the
// worksheet is stored only when they change what it holds.
void StoreDependantValues(const TClaim& claim) {
  const std::vector<TDependant>& dependants = claim.Dependants();
  int above2 = 0;
  for (const TDependant& d : dependants)
    if (d.OwnValue() > 2) ++above2;
  const auto valueOf = [&](int n) {
    double value = 1.0;
    if (above2 >= 3) {
      value = dependants[static_cast<size_t>(n - 1)].OwnValue();
      if (value > 0.0 && value < 0.005) value = 0.0;  // the entered-zero markers
    }
    return value;
  };
  const auto setValues = [&](int n) {
    SetFieldVal(733, valueOf(n));
    SetFieldInt(1107, n);
  };
  static constexpr TWindowFieldSet kValues{733, 1107};
  const std::vector<int> numbers = WorksheetNumbers(DEPENDANT_KIND);
  for (int n : numbers) {
    // The dependants' worksheets other than this one are all that the loop changes.
    if (dependants[static_cast<size_t>(n - 1)].HoldsValues(valueOf(n), n) && WorksheetStoredAsLoaded(DEPENDANT_KIND, n))
      continue;
    SelectWorksheetFields(DEPENDANT_KIND, n, kValues);
    setValues(n);
    if (WorksheetUnchangedBy(DEPENDANT_KIND, n, {733, 1107})) continue;
    SelectWorksheet(DEPENDANT_KIND, n);
    setValues(n);
    StoreWorksheet(DEPENDANT_KIND, n);
  }
  if (!numbers.empty()) ReleaseWorksheetWindow();
}
}  // namespace

int BuildMaintenancePayerLists() {
  ZeroWorksheetWindow();
  constexpr int claimantField = WORKSHEET_LIST_BASE + CLAIMANT_KIND;
  if (FieldEmpty(1246) && FieldEmpty(1247) && FieldEmpty(1248)) {
    ClearField(claimantField);
    return 1;
  }
  const TClaim claim;
  MarkCurrentPartner(claim);
  StoreFamilyProfiles(BuildFamilyProfiles(claim));
  const TPayersArray payers = BuildPayersArray(claim);

  ClearField(claimantField);
  SetFieldType(claimantField, dtWorksheet);
  SelectWorksheet(CLAIMANT_KIND, 1);
  static constexpr std::pair<int, int> kCopies[] = {{11, 710}, {12, 711},   {13, 712},   {14, 713},   {15, 714},
                                                    {16, 715}, {1246, 716}, {1247, 717}, {1248, 718}, {1249, 721}};
  for (auto [source, target] : kCopies) CopyClaimantField(source, target);
  NewList(720, PayerPeriods(payers, 0));
  NewList(719, PayerTotals(payers, 0));
  StoreWorksheet(CLAIMANT_KIND, 1);

  for (int i : WorksheetNumbers(PARTNER_KIND)) {
    SelectWorksheet(PARTNER_KIND, i);
    ClearField(1110);
    SetFieldType(1110, dtNumeric);
    SetFieldInt(1110, i);
    NewList(1108, PayerPeriods(payers, i));
    NewList(1107, PayerTotals(payers, i));
    StoreWorksheet(PARTNER_KIND, i);
  }
  StoreDependantValues(claim);
  return 1;
}

int GetBackDisabledScreen() {
  if (FieldEmpty(1281)) return -1;
  const TFieldDataType type = GetFieldType(1281);
  if (type != dtString && type != dtSmallStr) return static_cast<int>(GetFieldRounded(1281));
  bool ok = false;
  const int screen = GetFieldStr(1281).trimmed().toInt(&ok);
  return ok ? screen : -1;
}

bool CheckGridDateOrder(int rowCount, const TGridCellText& cell, int fromCol, int toCol, bool showMessage) {
  bool result = true;
  for (int row = 1; row < rowCount && result; ++row) {
    const QString from = cell(row, fromCol), to = cell(row, toCol);
    if (from.isEmpty() || to.isEmpty()) continue;
    const QDate f = ParseShortDate(from.trimmed()), t = ParseShortDate(to.trimmed());
    if (f.isValid() && t.isValid() && t < f) result = false;
  }
  if (!result && showMessage)
    ShowFTBError(QStringLiteral(
        "You have at least one instance where dates on a table in this screen are in an incorrect order (i.e. from "
        "or start date is later than to or end date) please edit the table to correct this error before moving on."));
  return result;
}

void ShowFTBError(const QString& text) {
  TMessageRequest r;
  r.text = text;
  r.type = mtError;
  ShowMessageRequest(r);
}
