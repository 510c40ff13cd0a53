/*
 * Works out the tax offset of a health policy, and checks and tidies the rows of the surcharge's
 * policy table. The grid helpers work on what a table shows: one moves dates into the income year,
 * others only test rows or codes, and the day count reads a view of the same columns. Clamping and
 * counting share the two income year bounds, while the count also limits itself to the year, so it
 * does not depend on clamping having run first. The remaining helpers set up key handling, day
 * boxes, focus and field clearing for the screens.
 */
#include "MedicareScreens.h"

#include "AppMessages.h"
#include "ChildForm.h"
#include "DateText.h"
#include "FamilyProfiles.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ProgramIdentity.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "ValidationPredicates.h"
#include "XGrid.h"

#include <algorithm>
#include <array>

namespace {
using P = TSurchargeCoverTable;
}  // namespace

bool IsOtherInsurer(const QString& insurerID) {
  return insurerID.trimmed().left(3).compare(QLatin1String("OTH"), Qt::CaseInsensitive) == 0;
}

// The first positive amount decides the base, so gross counts only when g is zero or negative.
// With no g, gross 1000, rebate 50, reduction 100 and share 50, the base is 300 - 100 - 50 = 150
// and the result 75.
TMoneyUnits HealthInsuranceRowOffset(TMoneyUnits g, TMoneyUnits gross, TMoneyUnits rebate, TMoneyUnits reduction,
                                     TMoneyUnits share) {
  const int64_t percent = share.Units() / UNITS_PER_DOLLAR;
  TMoneyUnits base;
  if (g > 0)
    base = g - reduction - rebate;
  else if (gross > 0)
    base = gross * 30 / 100 - reduction - rebate;
  else
    return {};
  return base * percent / 100;
}

QDate IncomeYearStart() { return {2009, 7, 1}; }
QDate IncomeYearEnd() { return {2010, 6, 30}; }

TM2DatesStatus CountCoveredDays(const TTableView& policies) {
  TM2DatesStatus status;
  if (policies.IsEmpty() || policies.Blank(0, P::StartDate)) return status;
  // One flag per day, index 0 being 1 July 2009 and 364 being 30 June 2010; the size must match
  // the bounds used below. Setting a flag twice changes nothing, which is how overlaps count once.
  std::array<bool, 365> covered{};
  for (const TTableRow& row : policies) {
    if (row.Blank(P::StartDate) || row.Blank(P::EndDate)) continue;
    const QDate start = ParseShortDate(row.Text(P::StartDate).trimmed());
    const QDate end = ParseShortDate(row.Text(P::EndDate).trimmed());
    if (!start.isValid() || !end.isValid()) continue;
    // Cutting both ends keeps the index inside the array. A period wholly outside the year, or one
    // that ends before it starts, leaves from above to, and the loop does not run.
    const int64_t from = std::max<int64_t>(0, IncomeYearStart().daysTo(start));
    const int64_t to = std::min<int64_t>(364, IncomeYearStart().daysTo(end));
    for (int64_t d = from; d <= to; ++d) covered[d] = true;
  }
  for (bool c : covered) status.Days += c ? 1 : 0;
  status.FullYear = status.Days >= 365;
  return status;
}

bool ClampPolicyDates(TXGrid* grid, int row) {
  if (row < 1 || row >= grid->RowCount()) return true;
  QDate start = ParseShortDate(grid->Cells(P::StartDate, row).trimmed());
  const QDate end = ParseShortDate(grid->Cells(P::EndDate, row).trimmed());
  // A period wholly outside the year keeps its dates: it covers none of the year.
  const bool outside = (end.isValid() && end < IncomeYearStart()) || (start.isValid() && start > IncomeYearEnd());
  // This runs before the end date is looked at, so a row with no valid end still gets its start
  // moved.
  if (!outside && start.isValid() && start < IncomeYearStart()) {
    start = IncomeYearStart();
    grid->SetCells(P::StartDate, row, FormatShortDate(start));
  }
  if (!end.isValid()) return true;
  if (!outside && end > IncomeYearEnd()) grid->SetCells(P::EndDate, row, FormatShortDate(IncomeYearEnd()));
  // Compares with the start as moved above, but with the end as typed. For a period outside the
  // year neither was changed, and a reversed one is still refused.
  if (start.isValid() && end < start) {
    ShowAppMessage(QStringLiteral("End Date entered is before Start Date, please correct before proceeding."));
    return false;
  }
  return true;
}

// Stops at the first rejected ID; code is left untouched when the result is true.
bool InsurerCodesValid(TXGrid* grid, QString& code) {
  for (const TTableRow& row : grid->View()) {
    const QString id = row.Text(P::InsurerID).trimmed();
    if (!id.isEmpty() && !IsHealthInsurerCode(id)) {
      code = id;
      return false;
    }
  }
  return true;
}

bool CheckPolicyDateOrder(TXGrid* grid) {
  const TTableView view = grid->View();
  return CheckGridDateOrder(
      grid->RowCount(), [&view](int row, int col) { return view.RowByNumber(row).Text(col); }, P::StartDate, P::EndDate,
      true);
}

void RefuseRowDeletion(TXGrid* grid) {
  grid->OnKeyDown = [](TXGrid*, int& key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
      ShowAppError(
          QStringLiteral("Row deletion not allowed on this grid.\rIf you wish to change or delete any "
                         "details in this table,\rclick ‘Back’ to go to the original data screen."));
      key = 0;
    }
  };
  // The table deletes a row when Ctrl+Delete is released: that is refused too, or the row would go
  // after all (with the question whether to delete it).
  grid->OnKeyUp = [keyUp = grid->OnKeyUp](TXGrid* g, int& key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier))
      key = 0;
    else if (keyUp)
      keyUp(g, key, shift);
  };
}

bool PolicyRowIncomplete(TXGrid* grid, int row) {
  int blank = 0;
  for (int c = P::StartDate; c <= P::MembershipNo; ++c)
    if (grid->Cells(c, row).trimmed().isEmpty()) ++blank;
  // Five blanks mean an unused row, which is acceptable, and none a complete one. The 5 must match
  // the number of columns from StartDate to MembershipNo, which must stay adjacent.
  return blank > 0 && blank < 5;
}

QString IncompletePolicyRowMessage(int row) {
  return QStringLiteral("All fields in row ") + QString::number(row) +
         QStringLiteral(" must be completed. If you did not have\r") +
         QStringLiteral("private patient hospital cover, you can delete the entire\r") +
         QStringLiteral("row by holding down Ctrl and pressing the Delete key.");
}

void MakeDayEdit(TTaxEdit* edit, int maxDigits) {
  if (!edit) return;
  edit->SetNumericType(ntNumeric);
  edit->SetDecimals(0);
  edit->SetValidChars(QStringLiteral("0..9"));
  edit->setMaxLength(maxDigits);
  if (maxDigits == 3) edit->SetMaxVal(365);
}

void FocusCell(TXGrid* grid, int col, int row) {
  // The earlier value is put back rather than false, so a caller that had already set the flag
  // keeps it.
  const bool suppress = grid->SuppressEnter;
  grid->SuppressEnter = true;
  grid->setFocus();
  grid->SuppressEnter = suppress;
  grid->MoveTo(col, row);
}

void ClearScreenFields(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldNotEmpty(f)) {
      ClearField(f);
      DataModified = true;
    }
}
