#pragma once
// Non-commercial business losses: the income figure of the income requirement, the list of
// business activities built from the business-activity worksheets, and the deferred-loss totals.

#include <QString>
#include <memory>
#include <vector>

// The business-activity worksheets.
constexpr int BUSINESS_ACTIVITY_KIND = 6;

// The 14 texts of one activity, in the order the deferred-loss table reads them.
class TNonCommercialBusinessLoss {
 public:
  QString Description;
  QString BusinessType;  // "Partnership", "Sole trader" or " "
  QString LossType;      // the code text of the test or exception
  QString DeferredPriorYear;
  QString LossAmount;
  QString UsedAtItem12;
  QString UsedAtItem14;
  QString NetDeferredLoss;
  QString PrimaryProductionLoss;
  QString NonPrimaryProductionLoss;
  QString RulingCode;
  QString RulingYear;
  QString RulingNumber;
  QString RulingDetails;
};

class TNonCommercialBusinessLossCalculation {
 public:
  TNonCommercialBusinessLossCalculation() = default;
  // Clears the deferred-loss schedule fields of the return.
  void ClearAll();
  // Rebuilds the list from the worksheets and the deferred-loss totals.
  void Calculate(bool clearFirst);
  int Count() const { return static_cast<int>(FList.size()); }
  const TNonCommercialBusinessLoss* Activity(int index) const {
    return index >= 0 && index < Count() ? FList[index].get() : nullptr;
  }

 private:
  std::vector<std::unique_ptr<TNonCommercialBusinessLoss>> FList;
};

// The activity losses of the table in list field 582 that passed a test or an exception.
double SumAllowedActivityLosses();
// The income for the income requirement, residents and non-residents.
double CalcNonCommercialLossIncome();
double CalcNonCommercialLossIncomeNonResident();
