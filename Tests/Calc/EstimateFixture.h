#pragma once
// Whole returns run through the recalculation and the estimate, with the whole result block
// checked to the cent.

#include "CalcFixture.h"
#include "QivoMath.h"
#include "RecalcDerivedFields.h"
#include "TaxEstimate.h"

#include <map>
#include <vector>

class EstimateFixture : public CalcFixture {
 protected:
  // The whole result block of the estimate: 661..698, 1401..1420, 91 and the threshold 883.
  static std::vector<int> ResultFields() {
    std::vector<int> f{91, 883};
    for (int i = 661; i <= 698; ++i) f.push_back(i);
    for (int i = 1401; i <= 1420; ++i) f.push_back(i);
    return f;
  }
  // One salary payer: gross and tax withheld (table 404, 12 cells a row).
  static void Salary(const char* gross, const char* withheld, const char* lumpSumA = "") {
    SetTable(404, 12, {{"11111111111", "Employer", gross, lumpSumA, "R", "", withheld}});
  }
  static void Run() {
    RecalcDerivedFields();
    CalcTaxEstimate();
  }
  // Every result field holds the expected amount to the cent; fields not named hold 0; field
  // 699 holds the result's text.
  static void ExpectResults(const std::map<int, double>& expected, const char* text) {
    for (int f : ResultFields()) {
      const auto it = expected.find(f);
      const double want = it == expected.end() ? 0.0 : it->second;
      EXPECT_EQ(ToUnits(GetFieldVal(f, true)) / 100, ToUnits(want) / 100) << "field " << f;
    }
    EXPECT_EQ(GetFieldStr(699), QString::fromUtf8(text));
  }
};
