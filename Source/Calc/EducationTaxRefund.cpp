#include "EducationTaxRefund.h"

#include "CalcFields.h"
#include "DateText.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "Money.h"
#include "QivoMath.h"
#include "XMLInterfaceToGridConfig.h"

#include <algorithm>
#include <cmath>

namespace {
const QDate kDayZero(1899, 12, 30);

// A date text as a day number; false when it is not a date.
bool DayNumber(const QString& text, double& day) {
  const QDate d = ParseShortDate(text.trimmed());
  if (!d.isValid()) return false;
  day = static_cast<double>(kDayZero.daysTo(d));
  return true;
}

int WholeNumber(const QString& text) {
  bool ok = false;
  const int v = QStringView(text).trimmed().toInt(&ok);
  return ok ? v : 0;
}

// The share of the year kept to two decimals as its 15-digit text is rounded (the digits after
// the second dropped, one hundredth added when the third is 5 or more). A share from 0.0001 up is
// written in plain digits, so when a hundred times it is clearly away from a whole number and from
// a half, its text has the same first three decimals as the share itself and the result is worked
// out from the share; otherwise (and for a share outside that range) the text is rounded.
double RoundedShare(double fraction) {
  // Below 0.0001 the text is in exponent form, whose digits are not decimals: such a share is
  // none to two decimals.
  if (fraction > 0 && fraction < 1e-4) return 0;
  if (fraction >= 1e-4 && fraction < 1) {
    const double hundredths = fraction * 100;
    const double kept = std::floor(hundredths);
    const double rest = hundredths - kept;
    constexpr double kMargin = 1e-6;
    if (rest > kMargin && rest < 1 - kMargin && std::fabs(rest - 0.5) > kMargin)
      return rest > 0.5 ? kept / 100 + 1.0 / 100 : kept / 100;
  }
  return RoundDecimalText(FloatText(fraction), 2);
}

// An amount as its text to two decimals reads back: the nearest double to the amount rounded to
// cents. When a hundred times it is clearly away from a half cent, that is the nearest whole
// number of cents over a hundred (exact division of a whole number); otherwise the text is made.
double RoundedToCents(double amount) {
  if (amount >= 0 && amount < 1e9) {
    const double cents = amount * 100;
    const double whole = std::floor(cents);
    if (std::fabs(cents - whole - 0.5) > 1e-6) return std::round(cents) / 100;
  }
  return QString::number(amount, 'f', 2).toDouble();
}

bool IsFull(const TMatrixPeriod& p) { return p.SharedCare == 100 && p.Agreed == 100; }

// days = end - start + 1 over the pieces; the days not covered count whole.
template <typename Pieces, typename Weight>
double WeightedDays(const Pieces& pieces, int eligibleDays, Weight weight) {
  double total = 0;
  int64_t counted = 0;
  for (const auto& p : pieces) {
    const double days = p.EndDate - p.StartDate + 1;
    total += days * weight(p);
    counted += RoundToInt(days);
  }
  return counted < eligibleDays ? total + static_cast<double>(eligibleDays - counted) : total;
}
}  // namespace

void AddMatrixPeriod(TMatrixPeriods& list, int shared, int agreed, double end, double start) {
  if (end >= start) list.push_back({start, end, shared, agreed});
}

void NormaliseMatrix(TMatrixPeriods& m) {
  std::stable_sort(m.begin(), m.end(), [](const TMatrixPeriod& a, const TMatrixPeriod& b) {
    if (a.StartDate != b.StartDate) return a.StartDate > b.StartDate;
    return a.EndDate < b.EndDate;
  });
  bool dropNext = false;
  for (int i = static_cast<int>(m.size()) - 1; i >= 0; --i) {
    if (dropNext) {
      m.erase(m.begin() + i);
      dropNext = false;
      continue;
    }
    if (i == 0) continue;
    const TMatrixPeriod& p = m[i];
    const TMatrixPeriod& q = m[i - 1];
    if (p.StartDate < q.StartDate) continue;
    if (p.EndDate > q.EndDate) {
      m.erase(m.begin() + i);
    } else if (p.EndDate == q.EndDate) {
      if (IsFull(p))
        m.erase(m.begin() + i);
      else if (IsFull(q))
        dropNext = true;
      else if (p.SharedCare == 100 || p.Agreed == 100)
        m.erase(m.begin() + i);
      else
        dropNext = true;
    }
  }
}

void TrimMatrix(TMatrixPeriods& matrix) {
  TMatrixPeriods copy = matrix;
  for (size_t i = 0; i < matrix.size(); ++i)
    for (size_t j = i + 1; j < matrix.size(); ++j)
      if (matrix[j].EndDate == matrix[i].EndDate) {
        const TMatrixPeriod& q = matrix[j];
        AddMatrixPeriod(copy, q.SharedCare, q.Agreed, matrix[j - 1].StartDate - 1, q.StartDate);
      }
  matrix = std::move(copy);
  NormaliseMatrix(matrix);
}

void TETRStudentCalcs::LoadStudents(const TTableView& grid) {
  const int name = grid.Column(QStringLiteral("NameOfStudent"));
  const int days = grid.Column(QStringLiteral("NoEligibleDays"));
  const int type = grid.Column(QStringLiteral("Type"));
  for (int r = 0; r < grid.Rows(); ++r) {
    auto s = std::make_unique<TETRStudent>();
    s->Name = grid.Text(r, name);
    s->EligibleDays = WholeNumber(grid.Text(r, days));
    s->Type = grid.Text(r, type);
    if (!FCapTypes.contains(grid.Text(r, 0))) FCapTypes.insert(grid.Text(r, 0), grid.Text(r, 1));
    if (!FStudentsByName.contains(s->Name)) FStudentsByName.insert(s->Name, s.get());
    FStudents.push_back(std::move(s));
  }
}

void TETRStudentCalcs::AddPeriods(const TTableView& grid, bool sharedCare) {
  for (int r = 0; r < grid.Rows(); ++r) {
    TETRStudent* s = FindStudent(grid.Text(r, 0));
    TETRPeriod p;
    if (!s || !DayNumber(grid.Text(r, 1), p.StartDate) || !DayNumber(grid.Text(r, 2), p.EndDate)) continue;
    p.Percentage = WholeNumber(grid.Text(r, 3));
    p.SharedCare = sharedCare;
    s->Periods.push_back(p);
  }
}

TETRStudent* TETRStudentCalcs::FindStudent(const QString& name) {
  const QStringView view(name);
  return FStudentsByName.value(view.left(view.indexOf(QLatin1Char('('))).trimmed().toString(), nullptr);
}

double TETRStudentCalcs::GetStudentCap(const TETRStudent& student) const {
  const auto found = FCapTypes.constFind(student.Name);
  if (found == FCapTypes.constEnd()) return 0;
  return *found == QStringLiteral("P") ? 390 : 779;
}

double TETRStudentCalcs::PeriodDays(const TETRStudent& s) const {
  return WeightedDays(s.Periods, s.EligibleDays, [](const TETRPeriod& p) { return p.Percentage / 100.0; });
}

double TETRStudentCalcs::MatrixDays(const TETRStudent& s) const {
  TMatrixPeriods matrix;
  for (const TETRPeriod& p : s.Periods)
    if (p.SharedCare) AddMatrixPeriod(matrix, p.Percentage, 100, p.EndDate, p.StartDate);
  for (const TETRPeriod& p : s.Periods) {
    if (p.SharedCare) continue;
    const double ps = p.StartDate, pe = p.EndDate;
    const int r = p.Percentage;
    TMatrixPeriods next = matrix;
    if (matrix.empty()) AddMatrixPeriod(next, 100, r, pe, ps);
    for (const TMatrixPeriod& m : matrix) {
      const double ms = m.StartDate, me = m.EndDate;
      const int sh = m.SharedCare;
      if ((me < ps && ms < ps) || (pe < ms && ps < ms)) {
        AddMatrixPeriod(next, 100, r, pe, ps);
      } else if (ms == ps && me == pe) {
        AddMatrixPeriod(next, sh, r, pe, ps);
      } else if (ms == ps && pe > me) {
        AddMatrixPeriod(next, sh, r, me, ms);
        AddMatrixPeriod(next, 100, r, pe, me + 1);
      } else if (ms == ps && pe < me) {
        AddMatrixPeriod(next, sh, r, pe, ps);
        AddMatrixPeriod(next, sh, 100, me, pe + 1);
      } else if (me == pe && ms < ps) {
        AddMatrixPeriod(next, sh, 100, ps - 1, ms);
        AddMatrixPeriod(next, sh, r, pe, ps);
      } else if (me == pe && ms > ps) {
        AddMatrixPeriod(next, 100, r, ms - 1, ps);
        AddMatrixPeriod(next, sh, r, me, ms);
      } else if (ps < ms && me < pe) {
        AddMatrixPeriod(next, sh, r, me, ms);
        AddMatrixPeriod(next, 100, r, ms - 1, ps);
        AddMatrixPeriod(next, 100, r, pe, me + 1);
      } else if (ms < ps && pe < me) {
        AddMatrixPeriod(next, sh, r, pe, ps);
        AddMatrixPeriod(next, sh, 100, ps - 1, ms);
        AddMatrixPeriod(next, sh, 100, me, pe + 1);
      } else if (ms < ps && ps < me && me < pe) {
        AddMatrixPeriod(next, sh, 100, ps - 1, ms);
        AddMatrixPeriod(next, sh, r, me, ps);
        AddMatrixPeriod(next, 100, r, pe, me + 1);
      } else if (ps < ms && ms < pe && pe < me) {
        AddMatrixPeriod(next, 100, r, ms - 1, ps);
        AddMatrixPeriod(next, sh, r, pe, ms);
        AddMatrixPeriod(next, sh, 100, me, pe + 1);
      }
    }
    matrix = std::move(next);
    NormaliseMatrix(matrix);
    NormaliseMatrix(matrix);
  }
  TrimMatrix(matrix);
  return WeightedDays(matrix, s.EligibleDays,
                      [](const TMatrixPeriod& p) { return p.SharedCare / 100.0 * p.Agreed / 100.0; });
}

double TETRStudentCalcs::CalcTotalRefund() {
  double result = 0;
  for (auto& s : FStudents) {
    const double cap = GetStudentCap(*s);
    switch (Mode) {
      case 0:
      case 1: s->Days = PeriodDays(*s); break;
      case 3: s->Days = s->EligibleDays; break;
      default: s->Days = MatrixDays(*s); break;
    }
    double fraction = s->Days / 365;
    if (fraction < 1) fraction = RoundedShare(fraction);
    result += RoundedToCents(fraction * cap);
  }
  return result;
}

double CalcEducationTaxRefund() {
  const TTableView students(T6StudentDetailsGrid);
  const TTableView shared(T6SharedCarePercentageGrid);
  const TTableView agreed(T6AgreedPercentageGrid);
  TETRStudentCalcs calcs;
  if (!FieldChecked(2599))
    calcs.Mode = 3;
  else if (agreed.Rows() == 0)
    calcs.Mode = 0;
  else
    calcs.Mode = shared.Rows() == 0 ? 1 : 2;
  calcs.LoadStudents(students);
  if (calcs.Mode == 0 || calcs.Mode == 2) calcs.AddPeriods(shared, true);
  if (calcs.Mode == 1 || calcs.Mode == 2) calcs.AddPeriods(agreed, false);
  const double refund = calcs.CalcTotalRefund();
  const TMoneyUnits units = ToUnits(refund);
  // Whole dollars, a positive amount raised to the next dollar.
  const int64_t whole =
      units.Units() > 0 ? (units.Units() + UNITS_PER_DOLLAR - 1) / UNITS_PER_DOLLAR : units.Units() / UNITS_PER_DOLLAR;
  SetFieldInt(2596, whole);
  return refund;
}
