#pragma once
// Shared set-up of the validation tests: an edit engine over a small tag table holding every
// tag the rules name, and short setters for the field store.

#include "ELSEdit.h"
#include "FieldStore.h"
#include "TestSupport.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>

// The tags the rules name, as a tag table of records.
inline TExpRecordList RuleTagRecords() {
  TExpRecordList records;
  for (const auto& [tag, field] : TELSEdit::RuleTags()) {
    TExpRecord r;
    r.Name = tag;
    r.FieldNumber = static_cast<int16_t>(field);
    records.push_back(r);
  }
  return records;
}

class ValidationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
  }
};

inline void Val(int field, double value) { SetFieldVal(field, value); }
// Texts of more than nine characters need a long-text cell.
inline void Str(int field, const QString& text) {
  if (text.size() > 9) SetFieldType(field, dtString);
  SetFieldStr(field, text);
}
inline void Chk(int field) { SetFieldChecked(field); }
inline void Lst(int field, const QStringList& lines) { SetFieldLst(field, lines); }
// Stores worksheet `number` of a kind with the window fields that `fill` sets.
inline void Ws(int kind, int number, const std::function<void()>& fill) {
  SelectWorksheet(kind, number);
  fill();
  StoreWorksheet(kind, number);
}
