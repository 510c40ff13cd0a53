#include "FamilyProfiles.h"

#include "ConvertError.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "MessageService.h"
#include "Money.h"
#include "TableView.h"
#include "Worksheets.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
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
QString DayText(int day) { return FormatShortDate(DateOf(day)); }

constexpr int YEAR_START = 39995;       // 01/07/2009
constexpr int YEAR_END = 40359;         // 30/06/2010
constexpr int NEXT_YEAR_START = 40360;  // 01/07/2010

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

double VariantToFloat(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return TextToFloat(v.toString());
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
  return v.toDouble();
}

int VariantToInt(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return TextToInt(v.toString());
  return static_cast<int>(std::clamp<int64_t>(RoundToInt(VariantToFloat(v)), INT_MIN, INT_MAX));
}

int VariantToDay(const QVariant& v) {
  if (v.typeId() != QMetaType::QString) ConvertFailure(v.toString(), "date");
  return TextToDay(v.toString());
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

bool WorksheetHolds(int kind, int index, int field) { return GetWorksheetValue(kind, index, field).isValid(); }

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

// A dependant of the claim (worksheet row + 1 of kind 22) and its tests on a day.
class TDependant {
  // A status answered on the worksheet, and whether it is on at the start of the year (read from
  // its text the first time a day's test asks).
  struct TStatusField {
    QVariant value;
    mutable std::optional<bool> initial;
  };

 public:
  explicit TDependant(int row) : FRow(row) {
    const auto value = [row](int field) { return GetWorksheetValue(DEPENDANT_KIND, row, field); };
    FName = GetWorksheetFieldStr(DEPENDANT_KIND, row, WORKSHEET_NAME_FIELD);
    FBirth = value(713);
    FResidency.value = value(715);
    FCare = value(727);
    FEducation.value = value(728);
    FPension.value = value(730);
    FAbsence.value = value(731);
    FScheme.value = value(1104);
    FAbsenceBegan = value(1137);
    FStudentThroughout = WorksheetHolds(DEPENDANT_KIND, row, 734);
    FDepartureIsPermanent = WorksheetHolds(DEPENDANT_KIND, row, 1101);
    for (size_t i = 0; i < kIncomeFields.size(); ++i) FIncome[i] = value(kIncomeFields[i]);
    const QStringList events = WorksheetList(DEPENDANT_KIND, row, 732);
    for (const TTableRow& r : TableOf(&events, 3)) FEvents.push_back({TDateCell(r.Text(0)), r.Text(1), r.Text(2)});
    const QStringList capitalised = WorksheetList(DEPENDANT_KIND, row, 743);
    const QStringList other = WorksheetList(DEPENDANT_KIND, row, 744);
    FCapitalised = ReadPayments(&capitalised, true, true);
    FNonCapitalised = ReadPayments(&other, false, true);
    const QStringList trips = WorksheetList(DEPENDANT_KIND, row, 747);
    FTrips = TTripList(&trips);
  }

  int Row() const { return FRow; }
  const QString& Name() const { return FName; }
  const std::vector<TPayment>& Capitalised() const { return FCapitalised; }
  const std::vector<TPayment>& NonCapitalised() const { return FNonCapitalised; }

  // The date of birth, read from its text the first time it is needed (the tests of every day of
  // the year ask for it).
  int Birth() const {
    if (!FBirth.isValid()) ConvertFailure(QString(), "date");
    if (!FBirthDay) {
      FBirthDay = VariantToDay(FBirth);
      FBirthParts = PartsOf(*FBirthDay);
    }
    return *FBirthDay;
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
  // Adds each day of [from, to] on which the age is one more than the day before; the age never
  // falls as the days go on, so a span whose ends agree holds no change.
  template <typename TAdd>
  void AddAgeChanges(int from, int to, const TAdd& add) const {
    if (Age(from) == Age(to)) return;
    if (to == from + 1) {
      add(to);
      return;
    }
    const int middle = from + (to - from) / 2;
    AddAgeChanges(from, middle, add);
    AddAgeChanges(middle, to, add);
  }

  // A status and the events that turn it on and off. An on event counts from its date, an off
  // event from the next day (from its own date when offOnItsDate).
  bool EventStatus(const TStatusField& status, const QString& on, const QString& off, int day,
                   bool offOnItsDate = false) const {
    if (!status.value.isValid()) return false;
    if (!status.initial) status.initial = VariantToFloat(status.value) - 1 != 0;
    bool state = *status.initial;
    int latest = DAY_1900;
    for (const TEvent& e : FEvents) {
      if (e.text == on) {
        const int d = e.date.Day();
        if (d > latest && d <= day) {
          state = true;
          latest = d;
        }
      } else if (e.text == off) {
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
    return FStudentThroughout || EventStatus(FEducation, FTE_ON, FTE_OFF, day, true);
  }
  // The student mark of a profile period.
  bool Student(int day) const { return FStudentThroughout || EventStatus(FEducation, FTE_ON, FTE_OFF, day); }

  int SharedCare(int day) const {
    if (!FCare.isValid()) return -1;
    int care = VariantToInt(FCare);
    int latest = INT_MIN;
    for (const TEvent& e : FEvents) {
      if (e.text != CARE_CHANGE) continue;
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
    if (FAbsenceBegan.isValid()) start = VariantToDay(FAbsenceBegan);
    for (const TEvent& e : FEvents) {
      if (e.text != ABSENCE_ON) continue;
      const int d = e.date.Day();
      if ((!start || d > *start) && d <= day) start = d;
    }
    return start.value_or(DAY_3000);
  }

  int DateOfDeath() const {
    for (const TEvent& e : FEvents)
      if (e.text == DECEASED) return e.date.Day();
    return DAY_3000;
  }
  bool DiedBefore(int day) const {
    for (const TEvent& e : FEvents)
      if (e.text == DECEASED && e.date.Day() < day) return true;
    return false;
  }

  bool DepartedPermanently(int day) const {
    if (!FDepartureIsPermanent) return false;
    for (const TTrip& t : FTrips.Trips())
      if (t.ret.Blank() && !t.departure.Blank()) return t.departure.Day() < day;
    return false;
  }

  // Income of the income test, compared in thousandths of a cent so that the limit is exact. The
  // income is the year's, the same on every day tested: it is worked out once.
  bool IncomeUnderLimit() const {
    if (!FIncomeUnderLimit) FIncomeUnderLimit = WorkOutIncomeUnderLimit();
    return *FIncomeUnderLimit;
  }
  bool WorkOutIncomeUnderLimit() const {
    const auto cents = [this](int field) -> int64_t {
      const auto at = std::find(kIncomeFields.begin(), kIncomeFields.end(), field);
      const QVariant& v = FIncome.at(static_cast<size_t>(at - kIncomeFields.begin()));
      return v.isValid() ? RoundToInt(VariantToFloat(v) * 100.0) : 0;
    };
    const int64_t milliCents =
        535 * cents(718) + 1000 * (cents(725) + cents(720) + cents(723) + cents(719) - cents(724));
    return milliCents < 1000 * INCOME_LIMIT_CENTS;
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
    if (Age(day) >= 16 && EventStatus(FScheme, SCHEME_ON, SCHEME_OFF, day)) return false;
    if (EventStatus(FPension, PENSION_ON, PENSION_OFF, day)) return false;
    if (SharedCare(day) < 10) return false;
    if (EventStatus(FAbsence, ABSENCE_ON, ABSENCE_OFF, day) && AbsenceStart(day) <= day - GRACE_DAYS) return false;
    if (mode == tmMaintenance && FTrips.Overseas(day)) return false;
    if (FTrips.ThreeYears(day)) return false;
    if (!EventStatus(FResidency, RESIDENCY_ON, RESIDENCY_OFF, day)) return false;
    if (DiedBefore(day)) {
      if (mode == tmProfile) return false;
      if (day - GRACE_DAYS >= DateOfDeath() + 1) return false;
    }
    return AgeAndIncomeTest(day);
  }

  // The days of the year from which a test of the dependant may answer otherwise than on the day
  // before: each date the tests compare the day with (a date of the worksheet, or one a fixed
  // number of days or three years after it) and each day its age changes. Between two of them
  // every test answers the same, so a day's answers hold to the next one. The first is the year's
  // first day. A date whose text does not convert is left out: a test that reads it fails on
  // whichever day it reads it.
  const std::vector<int>& ChangeDays() const {
    if (!FChangeDays.empty()) return FChangeDays;
    std::vector<int>& days = FChangeDays;
    days.reserve(8 + 14 * (FEvents.size() + 2 * FTrips.Trips().size()));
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
      AddAgeChanges(YEAR_START, YEAR_END, add);
    } catch (const EConvertError&) {
    }
    if (FAbsenceBegan.isValid()) try {
        addFrom(VariantToDay(FAbsenceBegan));
      } catch (const EConvertError&) {
      }
    for (const TEvent& e : FEvents) addCell(e.date);
    for (const TTrip& t : FTrips.Trips()) {
      addCell(t.departure);
      addCell(t.ret);
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
  }

 private:
  struct TEvent {
    TDateCell date;
    QString text;
    QString value;
  };
  int FRow;
  QString FName;
  QVariant FBirth, FCare, FAbsenceBegan;
  TStatusField FResidency, FEducation, FPension, FAbsence, FScheme;
  mutable std::optional<int> FBirthDay;
  mutable TDateParts FBirthParts;
  mutable int FAgeDay = INT_MIN;
  mutable int FAge = 0;
  mutable std::optional<bool> FIncomeUnderLimit;
  bool FStudentThroughout = false;
  bool FDepartureIsPermanent = false;
  // The income test's fields, in the order of kIncomeFields.
  static constexpr std::array<int, 6> kIncomeFields = {718, 719, 720, 723, 724, 725};
  std::array<QVariant, 6> FIncome;
  std::vector<TEvent> FEvents;
  std::vector<TPayment> FCapitalised, FNonCapitalised;
  TTripList FTrips;
  mutable std::vector<int> FChangeDays;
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
      const std::vector<int>& days = FDependant->ChangeDays();  // the first is the year's first day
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
// a day are taken on it in the order of the list.
class TDueDays {
 public:
  TDueDays(int first, int last, size_t count) : FFirst(first), FDays(static_cast<size_t>(last - first + 1)) {
    std::vector<size_t>& firstDay = FDays.front();
    firstDay.resize(count);
    for (size_t i = 0; i < count; ++i) firstDay[i] = i;
  }
  // Due on the day; a day past the span is let go.
  void Add(int day, size_t index) {
    if (day - FFirst < static_cast<int>(FDays.size())) FDays[static_cast<size_t>(day - FFirst)].push_back(index);
  }
  // The day's dependants in order, taken from the list (a later Add of the day is not among them).
  std::vector<size_t> On(int day) {
    std::vector<size_t> today = std::move(FDays[static_cast<size_t>(day - FFirst)]);
    if (!std::is_sorted(today.begin(), today.end())) std::sort(today.begin(), today.end());
    return today;
  }
  // The day's dependants are due on the next day instead (a day on which none is tested).
  void PutOff(int day) {
    std::vector<size_t> today = On(day);
    for (size_t index : today) Add(day + 1, index);
  }

 private:
  int FFirst;
  std::vector<std::vector<size_t>> FDays;
};

// What a profile takes from a dependant on a day: whether it counts, and if so its category and
// shared care.
struct TProfileAnswer {
  bool counts = false;
  QString category;
  int care = 0;
};

TProfileAnswer ProfileAnswer(const TDependant& d, int day) {
  TProfileAnswer a;
  if (!d.Eligible(day, tmProfile) || d.DateOfDeath() < day) return a;
  a.counts = true;
  if (d.Student(day)) a.category = QStringLiteral("S");
  if (day == d.DateOfDeath()) a.category = (a.category + QChar('B')).left(2);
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
    FDependants.reserve(dependantCount);
    for (int r = 0; r < dependantCount; ++r) FDependants.emplace_back(r);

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
  QString name;
  int from = 0, to = 0;
  QString category;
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
// category of the day of death ("B" in place of "A", or appended).
bool MergeCategory(const QString& current, const QString& next) {
  if (current == next) return true;
  if (!next.contains(QChar('B'))) return false;
  QString candidate = current;
  if (candidate.contains(QChar('A')))
    candidate.replace(QChar('A'), QChar('B'));
  else
    candidate += QChar('B');
  return candidate == next;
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
  const std::vector<TDependant>& dependants = claim.Dependants();
  // The dependants of each name, numbered in the order the names first come; a dependant whose
  // name no other has keeps its periods to itself, so its answer of a day holds its period to the
  // end of the answer's stretch at once; dependants of one name share periods and go day by day.
  QHash<QString, size_t> nameNumbers;
  std::vector<size_t> nameOf, ofName;
  nameOf.reserve(dependants.size());
  for (const TDependant& d : dependants) {
    auto known = nameNumbers.constFind(d.Name());
    if (known == nameNumbers.cend()) known = nameNumbers.insert(d.Name(), ofName.size());
    const size_t number = *known;
    if (number == ofName.size()) ofName.push_back(0);
    ++ofName[number];
    nameOf.push_back(number);
  }
  std::vector<TStretchAnswers<TProfileAnswer>> answers;
  answers.reserve(dependants.size());
  for (const TDependant& d : dependants) answers.emplace_back(d, ProfileAnswer);
  for (TFamilyProfile& profile : profiles) {
    // The profile's periods of each name, in the order of the profile's list: a day extends the
    // first period of the dependant's name that takes it in.
    std::vector<std::vector<size_t>> periodsOfName(ofName.size());
    // The dependants due on each day of the profile: all on its first day, then each on the day
    // after what its last answer settled. A day takes its dependants in their order.
    TDueDays due(profile.from, profile.to, dependants.size());
    for (int day = profile.from; day <= profile.to; ++day) {
      for (size_t index : due.On(day)) {
        const TDependant& d = dependants[index];
        TStretchAnswers<TProfileAnswer>& answer = answers[index];
        const TProfileAnswer& a = answer.On(day);
        const int through = ofName[nameOf[index]] == 1 ? std::min(answer.LastDay(), profile.to) : day;
        due.Add(through + 1, index);
        if (!a.counts) continue;
        std::vector<size_t>& periods = periodsOfName[nameOf[index]];
        const auto it = std::find_if(periods.begin(), periods.end(), [&](size_t i) {
          const TDependantPeriod& p = profile.periods[i];
          return p.sharedCare == a.care && MergeCategory(p.category, a.category) && p.to >= day - 1;
        });
        if (it != periods.end()) {
          TDependantPeriod& p = profile.periods[*it];
          p.to = through;
          p.category = a.category;
        } else {
          periods.push_back(profile.periods.size());
          profile.periods.push_back({d.Row() + 1, d.Name(), day, through, a.category, a.care});
        }
      }
    }
  }
  std::erase_if(profiles, [](const TFamilyProfile& p) { return p.periods.empty(); });
  return profiles;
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
    for (const TDependantPeriod& d : p.periods)
      *lines << QString::number(d.dependant) << DayText(d.from) << DayText(d.to) << d.category
             << QString::number(d.sharedCare);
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

void StoreDependantValues() {
  const int count = GetWorksheetCount(DEPENDANT_KIND);
  const auto ownValue = [](int row) {
    const double v = GetWorksheetFieldVal(DEPENDANT_KIND, row, 1136);
    return v > 0.0 && v < 0.005 ? 0.0 : v;  // the entered-zero markers
  };
  int above2 = 0;
  for (int r = 0; r < count; ++r)
    if (GetWorksheetFieldVal(DEPENDANT_KIND, r, 1136) > 2) ++above2;
  for (int n : WorksheetNumbers(DEPENDANT_KIND)) {
    const double value = above2 < 3 ? 1.0 : ownValue(n - 1);
    SelectWorksheet(DEPENDANT_KIND, n);
    SetFieldVal(733, value);
    SetFieldInt(1107, n);
    StoreWorksheet(DEPENDANT_KIND, n);
  }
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
  StoreDependantValues();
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
