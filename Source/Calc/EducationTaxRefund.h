#pragma once
// The education tax refund: per eligible student, the part of the year in which the student
// was eligible, reduced by shared-care and agreed-percentage periods, times the student's cap.

#include "QivoGrid.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class TTableView;

struct TETRPeriod {
  double EndDate = 0;
  double StartDate = 0;  // day numbers
  int Percentage = 0;
  bool SharedCare = false;  // false: an agreed-percentage period
};

struct TETRStudent {
  QString Name;
  int EligibleDays = 0;
  QString Type;
  std::vector<TETRPeriod> Periods;
  double Days = 0;  // computed
};

// A piece of a student's year with both its percentages.
struct TMatrixPeriod {
  double StartDate = 0;
  double EndDate = 0;
  int SharedCare = 100;
  int Agreed = 100;
};
using TMatrixPeriods = std::vector<TMatrixPeriod>;

class TETRStudentCalcs {
 public:
  // 0: shared-care periods only; 1: agreed periods only; 2: both (the matrix); 3: no periods.
  unsigned char Mode = 3;

  // One student per row of the student table.
  void LoadStudents(const TTableView& grid);
  // The table's periods, each joined to its student; a row whose student is not found or
  // whose dates are not dates is skipped.
  void AddPeriods(const TTableView& grid, bool sharedCare);
  TETRStudent* FindStudent(const QString& name);
  double GetStudentCap(const TETRStudent& student) const;
  double CalcTotalRefund();
  const std::vector<std::unique_ptr<TETRStudent>>& Students() const { return FStudents; }

 private:
  double PeriodDays(const TETRStudent& student) const;
  double MatrixDays(const TETRStudent& student) const;

  std::vector<std::unique_ptr<TETRStudent>> FStudents;
  // The first student of each name, and the type in the first row of each name of the student
  // table as loaded (for the caps): found without walking the students.
  QHash<QString, TETRStudent*> FStudentsByName;
  QHash<QString, QString> FCapTypes;
};

// Matrix steps, exposed for the tests.
void AddMatrixPeriod(TMatrixPeriods& list, int shared, int agreed, double end, double start);
void NormaliseMatrix(TMatrixPeriods& matrix);
void TrimMatrix(TMatrixPeriods& matrix);

// The education screens' calculation: the mode from field 2599 and the three tables, the
// refund, and field 2596 := the refund rounded up to whole dollars. Returns the refund.
double CalcEducationTaxRefund();
