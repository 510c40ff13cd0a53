#pragma once
// Tables of cases for the section checks: each case changes one thing of the clean salary
// earner and names every entry the section must list afterwards, in order ("text @ screen").
// A case with no entries shows that the row stays silent one step inside its boundary.

#include "CheckFixtures.h"
#include "QtTestPrinters.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct CheckCase {
  std::string what;
  std::function<void()> change;
  QStringList expected;
  bool recalc = true;  // the derived fields are worked out again after the change
};
using CheckCases = std::vector<CheckCase>;

// An entry as the list shows it.
inline QString At(int screen, const char* text, const QString& item = QString()) {
  QString t = QString::fromUtf8(text);
  if (!item.isEmpty()) t += QStringLiteral(" (") + item + QChar(')');
  return t + QStringLiteral(" @ ") + QString::number(screen);
}

// With `recalc` off no case works the derived fields out again.
inline void RunCheckCases(void (*section)(), const CheckCases& cases, bool recalc = true) {
  for (const CheckCase& c : cases) {
    CleanSalaryEarner();
    c.change();
    if (recalc && c.recalc) RecalcDerivedFields();
    EXPECT_EQ(SectionEntries(section), c.expected) << c.what;
  }
}

inline QString Repeat(char c, int n) { return QString(n, QChar(c)); }

// The texts of the catalogue that many rows share.
namespace texts {
constexpr const char* V7 = "V7     - Length of tag value exceeds maximum length";
constexpr const char* V9 = "V9     - Invalid Text field";
constexpr const char* V17 = "V17    - Mandatory tag and value not present";
constexpr const char* V20 = "V20    - Invalid TFN";
constexpr const char* V23 = "V23    - Invalid $ value";
constexpr const char* V35 = "V35    - Invalid code provided";
constexpr const char* V38 = "V38    - Invalid $c value";
constexpr const char* V40 = "V40    - Invalid $/L value";
constexpr const char* V44 = "V44    - Invalid integer field";
}  // namespace texts
