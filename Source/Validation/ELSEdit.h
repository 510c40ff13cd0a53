#pragma once
// The lodgment service's edit rules. The rule table (resource EDITS) lists numbered conditions
// that a return must not meet, each with its message and the form types it applies to; the
// rules the program implements are tests of `TELSEdit`, run by id through `RunEdit`. A test
// returns true when the rule fires, that is when the return breaks it. Tests only read the
// return: they never change a field, a list, the worksheet window or the modified flag.

#include "ELSTags.h"
#include "Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <variant>
#include <vector>

// One rule as the table holds it.
struct TELSRuleInfo {
  QString Id;
  QString Condition;  // in the lodgment service's notation; shown by the rule viewer
  QString Message;    // reported when the rule fires
  bool Active = false;
  uint16_t FormTypes = 0;  // bit i: the rule applies to form-type index i
};
using TELSRuleInfoArray = std::vector<TELSRuleInfo>;

// The form-type set of a rule's form-type line (codes found as substrings, values OR-ed).
uint16_t ParseFormTypes(const QString& line);

// Fixed-point amounts: the program's money units (Money.h), whose sums saturate at the money range.
using TAmount = TMoneyUnits;
constexpr int64_t AMOUNT_UNIT = UNITS_PER_DOLLAR;
// A value in fixed point, rounded to nearest (ties to even).
TAmount ToAmount(double value);

// A field given by number or a lodgment tag given by name.
using TFieldItem = std::variant<int, QString>;

class TCustomELSEdit {
 public:
  // Loads the rule table and takes the lodgment-tag map from the program's tag table.
  explicit TCustomELSEdit(uint8_t formTypeIndex);
  // The same with a tag table of the caller's (records in table order).
  TCustomELSEdit(uint8_t formTypeIndex, const TExpRecordList& tags);
  virtual ~TCustomELSEdit() = default;
  TCustomELSEdit(const TCustomELSEdit&) = delete;
  TCustomELSEdit& operator=(const TCustomELSEdit&) = delete;

  // When set, RunEdit answers true whatever happened (the rule viewer's switch).
  bool ForceResult = false;
  // Every line of the rule table, "&" doubled.
  QStringList Rules;
  uint8_t FormType = 0;
  // Tag map entries (tag, field number) in table order; duplicates kept, the first one wins.
  std::vector<std::pair<QString, int>> TagMap;

  int RuleCount() const;
  void GetFormTypeRules(TELSRuleInfoArray& rules) const;
  // Shows "The following edit does not exist in the ELS specification: " + id when missing.
  bool FindRule(const QString& editId, TELSRuleInfo& rule) const;
  void ReadRule(int firstLine, TELSRuleInfo& rule) const;
  // Leaves msg as it was when the rule is missing.
  void GetEditMessage(const QString& editId, QString& msg) const;
  bool IsEditImplemented(const QString& editId) const;
  // The test of that id bound to this instance; empty when there is none.
  virtual std::function<bool()> GetEditMethod(const QString& editId);
  bool RunEdit(const QString& editId);

  // True for an empty field; otherwise the field's value, truncated to a whole number, must be a
  // code of the industry list (CommonLists.h).
  static bool IsValidIndustryCodeField(int field);
  // The description of an industry code of the industry list; false when the list has no such code.
  static bool FindIndustryCode(int code, QString& description);

  // Throws ETagNotFound ("Can't convert Tag to Field. Tag=" + tag) for a tag without an entry.
  int TagToFieldNumber(const QString& tag) const;

  // Field accessors of the tests. Amounts read the entered-zero marker as 0.
  TAmount GetFieldAmount(int field) const;
  TAmount GetTagAmount(const QString& tag) const;
  TAmount SumFieldAmounts(std::initializer_list<int> fields) const;
  TAmount SumTagAmounts(std::initializer_list<QString> tags) const;
  bool TagEmpty(const QString& tag) const;
  static bool FieldBlankOrZero(int field);
  bool TagChecked(const QString& tag) const;
  bool TagNotChecked(const QString& tag) const;
  static bool AllFieldsEmpty(std::initializer_list<int> fields);
  static bool AllFieldsBlankOrZero(std::initializer_list<int> fields);
  bool AllTagsEmpty(std::initializer_list<QString> tags) const;
  bool AnyItemFilled(std::initializer_list<TFieldItem> items) const;
  int FieldOfItem(const TFieldItem& item) const;
  // The field's date; the zero day (30/12/1899) when it is blank or not a date.
  QDate GetTagDate(const QString& tag) const;

 private:
  void LoadRules();
  void LoadTagMap(const TExpRecordList& tags);
  QHash<QString, int> FTagIndex;  // upper-cased tag -> field of its first entry
  // The rules read so far, by id, with the first line each was read from; built again whenever
  // the table's length changes.
  mutable QHash<QString, std::pair<int, TELSRuleInfo>> FRuleIndex;
  mutable qsizetype FIndexedLines = -1;
};

// The implemented rules, one test each, named exactly like the rule ids.
// clang-format off
#define QIVO_ELS_EDITS(X) \
  X(V104A) X(V104B) X(V1691) X(V1802) X(V1896) X(V1897) X(V1898) X(V1640A) X(V1640B) X(V1640C) \
  X(V1640D) X(V1640E) X(V1640F) X(V1983A) X(V1983B) X(V1983C) X(V1983E) X(V1983F) X(V1984A) X(V1984B) \
  X(V1984C) X(V1984E) X(V1984F) X(V1985A) X(V1985B) X(V1985C) X(V1985E) X(V1985F) X(V2089A) X(V2089B) \
  X(V2089C) X(V2089D) X(V2089E) X(V2089F) X(V2089G) X(V2367) X(V2372A) X(V2372B) X(V2372C) X(V2372D) \
  X(V1988) X(V1989) X(V1990) X(V1992) X(V1993) X(V1994) X(V1996) X(V1997) X(V2038) X(V1998) \
  X(V1965) X(V1966A) X(V1966B) X(V1972) X(V1967A) X(V1967B) X(V1968A) X(V1968B) X(V408A) X(V2064) \
  X(V2357) X(V2356) X(V2254) X(V2255) X(V2256) X(V2376) X(V2377) X(V2378) X(V2379) X(V2118) \
  X(V2119) X(V2120) X(V2121) X(V2126) X(V2128) X(V2122) X(V2123) X(V2124) X(V2125) X(V2127) \
  X(V2129) X(V2145) X(V2107A) X(V2107B) X(V2108) X(V2109) X(V2110) X(V2113) X(V2114) X(V2135E) \
  X(V2199E) X(V1204) X(V1213) X(V1214)
// clang-format on

class TELSEdit : public TCustomELSEdit {
 public:
  explicit TELSEdit(uint8_t formTypeIndex);
  TELSEdit(uint8_t formTypeIndex, const TExpRecordList& tags);

  // Cleared while the capital-allowances schedule test of the tax calculation runs.
  bool V1658CheckWorksheet = true;

  std::function<bool()> GetEditMethod(const QString& editId) override;
  // The ids of the implemented tests.
  static QStringList EditIds();
  // Every lodgment tag the tests name, with the field the tag table must give it.
  static const std::vector<std::pair<QString, int>>& RuleTags();

#define QIVO_DECLARE_EDIT(id) bool id();
  QIVO_ELS_EDITS(QIVO_DECLARE_EDIT)
#undef QIVO_DECLARE_EDIT

 private:
  using TEditTest = bool (TELSEdit::*)();
  static const std::map<QString, TEditTest>& EditTable();
  bool LossActivityIncomeBelow(int soleTraderField, int lossCodeField, bool stockDecrease);
  bool LossReference(char rule, int codeField, int refField, int yearField, int numberField);
  bool DeferredLossBelow(std::initializer_list<int> activities);
};

// The program's lodgment form-type index (the "SI" form).
constexpr uint8_t FormTypeIndex = 1;

// The one edit-rule engine of the program (null until first use).
extern std::unique_ptr<TELSEdit> ELSEditor;
// The global engine, created with FormTypeIndex when it is missing.
TELSEdit& GlobalELSEditor();
