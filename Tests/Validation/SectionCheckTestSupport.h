#pragma once
// Shared set-up of the tests of the section checks: the entries of the validation error list as
// (text, screen, help id), and tables of cases that each build a return and list exactly the
// entries one section check must add.

#include "SectionChecks.h"
#include "ValidationErrors.h"
#include "ValidationTestSupport.h"

#include <ostream>
#include <string>
#include <vector>

struct TEntry {
  QString text;
  int screen = 0;
  int help = 0;
  bool operator==(const TEntry&) const = default;
};

inline void PrintTo(const TEntry& e, std::ostream* os) {
  *os << "{\"" << e.text.toStdString() << "\", " << e.screen << ", " << e.help << "}";
}

inline std::vector<TEntry> ListedEntries() {
  std::vector<TEntry> entries;
  for (qsizetype i = 0; i < ValidationErrors.size(); ++i)
    entries.push_back({ValidationErrors.at(i), ValidationErrorScreens[static_cast<size_t>(i)],
                       ValidationErrorHelpIds[static_cast<size_t>(i)]});
  return entries;
}

// Runs one section check on a cleared list.
inline std::vector<TEntry> EntriesOf(void (*check)()) {
  ClearValidationErrors();
  check();
  return ListedEntries();
}

inline bool Listed(const std::vector<TEntry>& entries, const QString& text) {
  for (const TEntry& e : entries)
    if (e.text == text) return true;
  return false;
}

// A case: the return it builds (on top of the table's base) and every entry the check adds, in order.
struct TCheckCase {
  const char* what;
  std::function<void()> setup;
  std::vector<TEntry> expected;
};

inline void RunCheckCases(void (*check)(), const std::function<void()>& base, const std::vector<TCheckCase>& cases) {
  for (const TCheckCase& c : cases) {
    ResetFieldStoreForTest();
    base();
    c.setup();
    EXPECT_EQ(EntriesOf(check), c.expected) << c.what;
  }
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join(" | ").toStdString();
}

inline void Unchk(int field) { SetFieldUnchecked(field); }
// An amount with cents (its display text shows them).
inline void Cents(int field, double value) {
  SetFieldType(field, dtCurrencyCnt);
  SetFieldVal(field, value);
}
// A table of rows of `width` cells (short rows are padded).
inline void Rows(int field, int width, std::initializer_list<QStringList> rows) {
  QStringList lines;
  for (QStringList row : rows) {
    while (row.size() < width) row << QString();
    lines << row.mid(0, width);
  }
  Lst(field, lines);
}
