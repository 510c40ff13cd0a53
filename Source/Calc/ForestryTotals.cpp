/*
 * Turns each forestry interest into a whole-dollar income in 714, then adds the stored worksheets
 * by participation type and refreshes the item's income. The row calculations work on the window
 * between the host's open and save hooks, while the type totals go through the worksheets, so a
 * row has to be calculated and saved before its total is taken.
 */
#include "ForestryTotals.h"

#include "FieldStore.h"
#include "ProgramHooks.h"
#include "Worksheets.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kForestryKind = 1710;
TForestryWorksheetHost g_host;

// A whole-dollar amount: 0 when empty or negative.
double Whole(int field) {
  if (FieldEmpty(field)) return 0;
  return static_cast<double>(std::max<int64_t>(GetFieldRounded(field), 0));
}

bool IsYes(int field) { return GetFieldStr(field).compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0; }

void Open() {
  if (g_host.OpenCurrentWorksheet) g_host.OpenCurrentWorksheet();
}
void Save() {
  if (g_host.SaveCurrentWorksheet) g_host.SaveCurrentWorksheet();
}

// The sum of 714 over the worksheets of one participation type.
int64_t ParticipantTotal(const QString& type) {
  int64_t total = 0;
  const int count = GetWorksheetCount(kForestryKind);
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(kForestryKind, n);
    // The type has to match 711 exactly, case included, unlike the Yes test above.
    if (GetFieldStr(711) == type && FieldNotEmpty(714)) total += GetFieldRounded(714);
    StoreWorksheet(kForestryKind, n);
  }
  return total;
}
}  // namespace

void SetForestryWorksheetHost(TForestryWorksheetHost host) { g_host = std::move(host); }
const TProgramHookRegistration kForestrySeam(
    "SetForestryWorksheetHost",
    "the forestry screens store and reopen the interest around its row operations themselves");

void CalcFMISInitialParticipantRow() {
  Open();
  SetFieldInt(714, static_cast<int64_t>(Whole(725) + Whole(727) + Whole(726)));
  Save();
}

void CalcFMISSubsequentParticipantRow() {
  Open();
  const double a = Whole(715);
  double e = 0;
  if (IsYes(712)) {
    double b = Whole(720);
    const double c = Whole(721), d = Whole(716);
    if (a + c > b) b = 0;
    // With 715 at 300, 721 at 200, 720 at 1000 and 716 at 600, the room left is 500, so e is 500
    // and not 600.
    e = b == 0 ? d : std::min(b - (a + c), d);
    if (IsYes(713)) {
      const double p = Whole(718) / 100;
      // The percentage in 718 goes before the ratio of 717 to 719, which is tried only when 718
      // gives 0: 40 percent turns an e of 500 into 200, while 1 over 4 turns it into 125.
      if (p > 0) {
        e = p * e;
      } else {
        const double g = Whole(717), h = Whole(719);
        if (g <= h && g > 0 && h > 0) e = e * g / h;
      }
    }
  }
  SetFieldInt(714, static_cast<int64_t>(std::trunc(a + e)));
  Save();
}

void CalcFMISInitialParticipantTotal() {
  SetFieldInt(2463, ParticipantTotal(QStringLiteral("Initial participant")));
  CalcFMISIncomeTotal();
}

void CalcFMISSubsequentParticipantTotal() {
  SetFieldInt(2464, ParticipantTotal(QStringLiteral("Subsequent participant")));
  CalcFMISIncomeTotal();
}

void CalcFMISIncomeTotal() { SetFieldInt(2465, static_cast<int64_t>(Whole(2463) + Whole(2464))); }
