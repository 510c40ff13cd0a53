/*
 * Sorts lump sums into a table of amounts by tax rate and turns that table into the lump-sum tax
 * offset. CalcLumpSumOffset drives the work: it passes one table through
 * CollectTerminationPayments and CollectSuperLumpSums, adds lump sum A, then compares ordinary tax
 * with and without the capped amounts. Amounts reach the table through AddToRate, so the order of
 * the collectors does not change the sums. The fields written on the way and the zero-rate total
 * in the working state are read by the Medicare calculations, which therefore have to run
 * afterwards.
 */
#include "LumpSumComponents.h"

#include "CalcFields.h"
#include "DateText.h"
#include "FieldRoutines.h"
#include "FieldTests.h"
#include "TaxBrackets.h"
#include "TaxCalcState.h"
#include "Worksheets.h"
#include "YearConstants.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kLowRateCap = 150000;
constexpr double kTransitionalCap = 1000000;
constexpr double kUntaxedPlanCap = 1100000;

// One payment waiting to be split. The employment payments are grouped by Key, the life benefits
// by the year of Date, and Key plays no part in ordering the latter.
struct TTotalsByItem {
  QString Key;
  double Amount = 0;
  QDate Date;
};

QDate TextDate(const QString& text) { return ParseShortDate(text.left(10)); }

// Born before 1 July 1955; a date of birth that is not a date does not count as that.
bool BornBefore1955() {
  const QDate birth = TextDate(GetFieldStr(27));
  return birth.isValid() && birth < GetDate01Jul1955();
}

// The taxpayer's whole age at a payment date; 0 when either date is not a date.
int AgeAt(const QString& dateText) {
  const QDate date = TextDate(dateText);
  // An age of 0 is not an error value to the callers: it puts the payment in the under-55 bands.
  if (!date.isValid()) return 0;
  try {
    return static_cast<int>(std::trunc(GetTaxpayerAgeAt(date)));
  } catch (const std::exception&) {
    return 0;
  }
}

// Sums go through money units rather than plain doubles, so a running total that should land
// exactly on a cap compares as equal to it.
double Add(double a, double b) { return FromUnits(ToUnits(a) + ToUnits(b)); }
double Sub(double a, double b) { return FromUnits(ToUnits(a) - ToUnits(b)); }

// Items in walking order, the running sum reset whenever `sameGroup` fails between neighbours:
// up to the low rate cap at `lowRate`, above it at 45%.
template <typename SameGroup>
void SplitByRunningSum(TETPSLSTaxRates& rates, const std::vector<TTotalsByItem>& items, double lowRate,
                       SameGroup sameGroup) {
  // Example with two payments in one group, 100000 then 80000: the first stays at lowRate, the
  // second brings the sum to 180000, so 30000 of it goes to 45% and 50000 to lowRate. A sum of
  // exactly 150000 is still wholly at lowRate. Groups are recognised only between neighbours, so
  // the items must arrive sorted by group.
  double running = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0 && !sameGroup(items[i - 1], items[i])) running = 0;
    const double a = items[i].Amount;
    running = Add(running, a);
    const double before = Sub(running, a);
    if (ToUnits(running) <= ToUnits(kLowRateCap)) {
      AddToRate(rates, a, lowRate);
    } else if (ToUnits(before) < ToUnits(kLowRateCap)) {
      AddToRate(rates, Sub(running, kLowRateCap), 0.45);
      AddToRate(rates, Sub(a, Sub(running, kLowRateCap)), lowRate);
    } else {
      AddToRate(rates, a, 0.45);
    }
  }
}

struct TSLSItem {
  double Amount = 0;
  QDate Date;
  int Age = 0;
  double Rate = 0;
};
// The untaxed elements of one fund. Total has to grow with every item added, because it decides
// whether the plan cap is exceeded.
struct TSLSRecord {
  std::vector<TSLSItem> Items;
  double Total = 0;
  QString Key;
};

// Splits one untaxed element by age. With a lowRateCap of 150000, 200000 paid at age 57 gives
// 150000 at 15% and 50000 at 30%; at 60 or over it is all at 15%, under 55 all at 30%. Zero and
// negative amounts add nothing.
void TaxUntaxedItem(TETPSLSTaxRates& rates, double u, int age, double lowRateCap) {
  if (ToUnits(u) <= 0) return;
  const bool over = ToUnits(u) > ToUnits(kUntaxedPlanCap);
  if (age >= 55 && age < 60 && ToUnits(u) <= ToUnits(kLowRateCap)) {
    AddToRate(rates, u, 0.15);
  } else if (age >= 60) {
    if (over) {
      AddToRate(rates, kUntaxedPlanCap, 0.15);
      AddToRate(rates, Sub(u, kUntaxedPlanCap), 0.45);
    } else {
      AddToRate(rates, u, 0.15);
    }
  } else if (age >= 55) {
    if (!over) {
      AddToRate(rates, lowRateCap, 0.15);
      AddToRate(rates, Sub(u, lowRateCap), 0.30);
    } else {
      AddToRate(rates, kLowRateCap, 0.15);
      // 950000 is kUntaxedPlanCap less kLowRateCap, so it must change with either of them.
      AddToRate(rates, 950000, 0.30);
      AddToRate(rates, Sub(u, kUntaxedPlanCap), 0.45);
    }
  } else {
    if (over) {
      AddToRate(rates, kUntaxedPlanCap, 0.30);
      AddToRate(rates, Sub(u, kUntaxedPlanCap), 0.45);
    } else {
      AddToRate(rates, u, 0.30);
    }
  }
}
}  // namespace

void AddToRate(TETPSLSTaxRates& rates, double amount, double rate) {
  for (TRateAmount& r : rates) {
    // Exact comparison works because callers pass the same literals; a rate worked out by
    // arithmetic could miss its record and open a second one.
    if (r.Rate == rate) {
      r.Amount = Add(r.Amount, amount);
      return;
    }
  }
  rates.push_back({amount, rate});
}

double AmountAtRate(const TETPSLSTaxRates& rates, double rate) {
  for (const TRateAmount& r : rates)
    if (r.Rate == rate) return r.Amount;
  // A rate that was never added reads as 0, so callers need not check for it.
  return 0;
}

// Sends each worksheet down one of four paths. Field 713 puts it in the transitional sum;
// otherwise an unticked 714 makes it a life benefit; otherwise 715 sends it straight to 45%, and
// the rest are grouped by the text of field 720. The first three tests are made in that order, so
// 713 wins over the others. The sums and lists are split only after every worksheet has been read,
// since the caps apply to totals.
void CollectTerminationPayments(TETPSLSTaxRates& rates) {
  double transitional = 0;
  std::vector<TTotalsByItem> lifeBenefits, others;
  // Each worksheet's fields are read without storing it back: only one that a store would still
  // change (one not yet stored by the program) is stored, as every visit once stored it.
  static constexpr TWindowFieldSet kRead{712, 713, 714, 715, 717, 720};
  const std::vector<int> numbers = WorksheetNumbers(1684);
  for (int n : numbers) {
    SelectWorksheetFields(1684, n, kRead);
    const double a = GetFieldVal(712, true);
    if (FieldChecked(713))
      transitional = Add(transitional, a);
    else if (!FieldChecked(714))
      lifeBenefits.push_back({GetFieldAsText(717), a, TextDate(GetFieldAsText(717))});
    else if (FieldChecked(715))
      AddToRate(rates, a, 0.45);
    else
      others.push_back({GetFieldAsText(720), a, {}});
    if (WorksheetStoredAsLoaded(1684, n)) continue;
    SelectWorksheet(1684, n);
    StoreWorksheet(1684, n);
  }
  if (!numbers.empty()) ReleaseWorksheetWindow();

  const double s = transitional;
  if (ToUnits(s) > 0) {
    if (BornBefore1955()) {
      if (ToUnits(s) <= ToUnits(kLowRateCap)) {
        AddToRate(rates, s, 0.15);
      } else if (ToUnits(s) <= ToUnits(kTransitionalCap)) {
        AddToRate(rates, Sub(s, kLowRateCap), 0.30);
        AddToRate(rates, kLowRateCap, 0.15);
      } else {
        AddToRate(rates, Sub(s, kTransitionalCap), 0.45);
        // The middle slice is kTransitionalCap less kLowRateCap. A sum of 1200000 gives 200000 at
        // 45%, 850000 at 30% and 150000 at 15%.
        AddToRate(rates, 850000, 0.30);
        AddToRate(rates, kLowRateCap, 0.15);
      }
    } else if (ToUnits(s) > ToUnits(kTransitionalCap)) {
      AddToRate(rates, Sub(s, kTransitionalCap), 0.45);
      AddToRate(rates, kTransitionalCap, 0.30);
    } else {
      AddToRate(rates, s, 0.30);
    }
  }

  // Sorting brings equal keys together, which SplitByRunningSum relies on. The stable sort keeps
  // worksheet order within a key.
  std::stable_sort(others.begin(), others.end(),
                   [](const TTotalsByItem& a, const TTotalsByItem& b) { return a.Key < b.Key; });
  SplitByRunningSum(rates, others, 0.30, [](const TTotalsByItem& a, const TTotalsByItem& b) { return a.Key == b.Key; });

  // Latest date first, so payments of the same calendar year are neighbours; on one date the
  // larger amount uses the cap first. Invalid dates have year 0 in Qt and so form a group of their
  // own.
  std::stable_sort(lifeBenefits.begin(), lifeBenefits.end(), [](const TTotalsByItem& a, const TTotalsByItem& b) {
    if (a.Date != b.Date) return a.Date > b.Date;
    return a.Amount > b.Amount;
  });
  SplitByRunningSum(rates, lifeBenefits, BornBefore1955() ? 0.15 : 0.30,
                    [](const TTotalsByItem& a, const TTotalsByItem& b) { return a.Date.year() == b.Date.year(); });
}

namespace {
// What the lump-sum components read of one super lump sum worksheet.
struct TLumpSumFields {
  double Taxed = 0, Untaxed = 0;
  bool Special = false, Taxed714 = false, Checked719 = false;
  QString Fund, Paid;
  int Age = 0;
};

// A field newly read in ReadLumpSumFields has to be added here as well.
constexpr TWindowFieldSet kLumpSumFieldsRead{712, 713, 714, 715, 716, 719};

TLumpSumFields ReadLumpSumFields() {
  TLumpSumFields f;
  // In these worksheets 713 is an amount, while in the termination payment worksheets it is a tick
  // box; field numbers take their meaning from the worksheet kind.
  f.Taxed = GetFieldVal(712, true);
  f.Untaxed = GetFieldVal(713, true);
  f.Taxed714 = FieldChecked(714);
  f.Checked719 = FieldChecked(719);
  f.Special = f.Taxed714 && f.Checked719;
  f.Fund = GetFieldAsText(715);
  f.Paid = GetFieldAsText(716);
  f.Age = AgeAt(f.Paid);
  return f;
}
}  // namespace

// Reads all worksheets first, then makes two passes: taxed elements from the first reading,
// untaxed ones from the second. For a worksheet already stored the two readings are the same.
void CollectSuperLumpSums(TETPSLSTaxRates& rates) {
  const std::vector<int> numbers = WorksheetNumbers(1682);

  // Each worksheet's fields are read without storing it back: only one that a store would
  // still change (one not yet stored by the program) is stored, as every visit once stored it,
  // and read again for the untaxed elements, which were read after that store.
  std::vector<std::pair<TLumpSumFields, TLumpSumFields>> sums;
  sums.reserve(numbers.size());
  for (int n : numbers) {
    SelectWorksheetFields(1682, n, kLumpSumFieldsRead);
    TLumpSumFields first = ReadLumpSumFields();
    if (WorksheetStoredAsLoaded(1682, n)) {
      TLumpSumFields second = first;
      sums.emplace_back(std::move(first), std::move(second));
      continue;
    }
    SelectWorksheet(1682, n);
    StoreWorksheet(1682, n);
    SelectWorksheetFields(1682, n, kLumpSumFieldsRead);
    sums.emplace_back(std::move(first), ReadLumpSumFields());
  }
  if (!numbers.empty()) ReleaseWorksheetWindow();

  // Taxed elements.
  double capUsed = 0;
  for (const auto& read : sums) {
    const TLumpSumFields& f = read.first;
    const double t = f.Taxed;
    const int age = f.Age;
    if (f.Special) {
      AddToRate(rates, t, 0.15);
    } else if (ToUnits(t) > 0) {
      // From age 60 the taxed element adds nothing to the table. At 57, 200000 gives 150000 at 0%
      // and 50000 at 15%.
      if (age < 55) {
        AddToRate(rates, t, 0.20);
      } else if (age < 60) {
        if (ToUnits(t) > ToUnits(kLowRateCap)) {
          AddToRate(rates, kLowRateCap, 0);
          AddToRate(rates, Sub(t, kLowRateCap), 0.15);
          capUsed = kLowRateCap;
        } else {
          AddToRate(rates, t, 0);
          capUsed = t;
        }
      }
    }
  }
  // Must follow the taxed pass, which adds the zero-rate amounts. CalcSurchargeIncome subtracts
  // this field.
  SetFieldVal(2760, AmountAtRate(rates, 0));

  // Untaxed elements of the special treatment, then the others grouped by fund.
  std::vector<TSLSRecord> groups;
  for (const auto& read : sums) {
    const TLumpSumFields& f = read.second;
    const double untaxed = f.Untaxed;
    if (f.Special) {
      AddToRate(rates, untaxed, 0.30);
    } else if (!f.Taxed714 && !f.Checked719) {
      const QString& key = f.Fund;
      auto it = std::find_if(groups.begin(), groups.end(), [&](const TSLSRecord& g) { return g.Key == key; });
      if (it == groups.end()) {
        groups.push_back({{}, 0, key});
        // push_back may move the records, so the iterator is taken afresh.
        it = groups.end() - 1;
      }
      it->Items.push_back({untaxed, TextDate(f.Paid), f.Age, 0});
      it->Total = Add(it->Total, untaxed);
    }
  }

  for (TSLSRecord& g : groups) {
    if (ToUnits(g.Total) > ToUnits(kUntaxedPlanCap)) {
      for (TSLSItem& item : g.Items) item.Rate = item.Age < 60 ? 0.30 : 0.15;
      // The part above the plan cap is taxed at 45% and cut from the items first, from those at
      // 30% before those at 15%. Example: 500000 at age 50 and 800000 at age 62 exceed the cap by
      // 200000, leaving 300000 at 30%, 800000 at 15% and 200000 at 45%.
      const double excess = Sub(g.Total, kUntaxedPlanCap);
      double left = excess;
      for (double rate : {0.30, 0.15})
        for (TSLSItem& item : g.Items) {
          if (item.Rate != rate || ToUnits(left) <= 0) continue;
          const double cut = std::min(item.Amount, left);
          item.Amount = Sub(item.Amount, cut);
          left = Sub(left, cut);
        }
      for (const TSLSItem& item : g.Items) TaxUntaxedItem(rates, item.Amount, item.Age, kLowRateCap);
      AddToRate(rates, excess, 0.45);
    } else {
      for (const TSLSItem& item : g.Items) TaxUntaxedItem(rates, item.Amount, item.Age, Sub(kLowRateCap, capUsed));
    }
  }
}

double SumLumpSumA() {
  TMoneyUnits sum;
  for (const TTableRow& row : TTableView(TSalaryTable::Layout)) sum += row.Units(TSalaryTable::LumpSumA);
  return FromUnits(sum);
}

// Walks the bands from the highest down, taking the part of the slice in each band and taxing it
// at the lower of the two rates. For a resident, 100000 at 30% with top 100000 gives 20000 at 30%,
// 45000 at 30% and 29000 at 15%, in all 23850; the last 6000 is free.
double TaxAtCappedRate(double rate, double amount, double top) {
  if (amount <= 0 || top <= 0) return 0;
  // Both tables need the same number of bands, or the choice between them below no longer yields
  // an array to loop over.
  static constexpr std::pair<double, double> kResident[] = {{180000, 0.45}, {80000, 0.38}, {35000, 0.30}, {6000, 0.15}};
  static constexpr std::pair<double, double> kNonResident[] = {{180000, 0.45}, {80000, 0.38}, {35000, 0.30}, {0, 0.29}};
  const auto& bands = IsResident() ? kResident : kNonResident;
  double tax = 0;
  for (auto [threshold, bandRate] : bands) {
    if (amount <= 0 || top <= threshold) continue;
    const double taken = std::min(top - threshold, amount);
    amount -= taken;
    top = threshold;
    tax += taken * std::min(rate, bandRate);
  }
  return tax;
}

double CalcLumpSumOffset() {
  TETPSLSTaxRates rates;
  CollectTerminationPayments(rates);
  CollectSuperLumpSums(rates);
  AddToRate(rates, SumLumpSumA(), 0.30);

  const double ti = GetFieldVal(695, true);
  const double at45 = AmountAtRate(rates, 0.45), at30 = AmountAtRate(rates, 0.30);
  const double at20 = AmountAtRate(rates, 0.20), at15 = AmountAtRate(rates, 0.15);
  SetFieldVal(62, at45);
  const double z = AmountAtRate(rates, 0);
  SetFieldVal(2770, z, true);

  // The 45% amounts stay in this income, as they get no capped rate and so no offset.
  const double without =
      CalcTaxWithMinorRules(FromUnits(ToUnits(ti) - ToUnits(z) - ToUnits(at15) - ToUnits(at20) - ToUnits(at30)));
  const double with = CalcTaxWithMinorRules(ti);

  // The lump sums are stacked on top of the other income in the order 45%, 0%, 15%, 20%, 30%. Each
  // step lowers top by the slice just taxed, so no band is used twice.
  double top = Sub(ti, at45);
  double capped = TaxAtCappedRate(0, z, top);
  double& zeroRate = TaxCalcState().ZeroRateLumpSum;
  // Adds to shared state, so a second call without a reset would count the amount twice.
  // CalcMedicareLevyAndSurcharge takes this total off its income.
  zeroRate += z;
  SetFieldVal(696, zeroRate, true);

  top = Sub(top, z);
  capped += TaxAtCappedRate(0.15, at15, top);
  top = Sub(top, at15);
  capped += TaxAtCappedRate(0.20, at20, top);
  top = Sub(top, at20);
  capped += TaxAtCappedRate(0.30, at30, top);
  // If 20000 at 30% adds 7600 of ordinary tax and its capped tax is 6000, the offset is 1600.
  return with - without - capped;
}
