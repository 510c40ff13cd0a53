/*
 * Loads the table of lodgment rules and the lodgment-tag map, then runs a rule's test by its id.
 * Construction fills both, because tests that name a tag resolve it through that map. RunEdit
 * finds the rule's record, checks that the rule applies to FormType, asks the virtual
 * GetEditMethod for the test and calls it. The derived class supplies the tests from a single
 * macro list. Table lines stay as text and are parsed when a rule is read, with an index that
 * remembers the records already found by id.
 */
#include "ELSEdit.h"

#include <QHash>

#include "AppMessages.h"
#include "CommonLists.h"
#include "DateText.h"
#include "FieldStore.h"
#include "MessageService.h"
#include "ResourceFiles.h"
#include "ValidationPredicates.h"
#include "Windows1252.h"
#include "Worksheets.h"

#include <QHash>
#include <cmath>

std::unique_ptr<TELSEdit> ELSEditor;

TELSEdit& GlobalELSEditor() {
  if (!ELSEditor) ELSEditor = std::make_unique<TELSEdit>(FormTypeIndex);
  return *ELSEditor;
}

namespace {

constexpr int RECORD_LINES = 6;

// Windows-1252 text, split into lines the way a string list loads it (CR LF, LF or CR; a
// final line break adds no empty line).
QStringList AnsiLines(const QByteArray& bytes) {
  QString text = FromWindows1252(bytes);
  // CR LF has to be replaced first: with CR first, each pair would become two breaks, and the
  // extra empty lines would shift the records.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  QStringList lines = text.split(QChar('\n'));
  // Only one trailing empty line goes, so "a", LF, LF still gives "a" and an empty line. Empty
  // input splits into one empty string and ends as an empty list.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

uint16_t ParseFormTypes(const QString& line) {
  static const std::pair<const char*, uint16_t> kCodes[] = {
      {"EI", 0x0001}, {"SI", 0x0002}, {"IV", 0x0004}, {"AI", 0x0008}, {"EC", 0x0010}, {"EF", 0x0020},
      {"ET", 0x0040}, {"EP", 0x0080}, {"GA", 0x0100}, {"GB", 0x0200}, {"BR", 0x0400}, {"SS", 0x0800},
      {"FX", 0x1000}, {"FQ", 0x0002}, {"PS", 0x0002}, {"FD", 0x0002}, {"FC", 0x0002}, {"FB", 0x0002},
      {"FE", 0x0002}, {"BK", 0x0002}, {"A", 0x2002},  {"P", 0x0002},  {"B", 0x0002},  {"SC", 0x2000}};
  uint16_t set = 0;
  // Matching is by case-sensitive substring, so a longer code also collects the single letters
  // inside it: "AI" gives 0x0008 from itself and 0x2002 from "A", together 0x200A.
  for (const auto& [code, value] : kCodes)
    if (line.contains(QLatin1String(code))) set |= value;
  return set;
}

TAmount ToAmount(double value) { return ToUnits(value); }

// ---------------------------------------------------------------------------------------------
// Construction

TCustomELSEdit::TCustomELSEdit(uint8_t formTypeIndex) : FormType(formTypeIndex) {
  LoadRules();
  TExpRecordList tags;
  try {
    tags = ELSTagTable();
  } catch (...) {
    // A tag table that cannot be read leaves the map empty; lookups then fail by tag.
  }
  LoadTagMap(tags);
}

TCustomELSEdit::TCustomELSEdit(uint8_t formTypeIndex, const TExpRecordList& tags) : FormType(formTypeIndex) {
  LoadRules();
  LoadTagMap(tags);
}

void TCustomELSEdit::LoadRules() {
  QByteArray bytes;
  try {
    bytes = LoadResourceBytes(QStringLiteral("EDITS.els"));
  } catch (const EResNotFound&) {
    qWarning("The edit-rule table EDITS is missing: no lodgment edit can be run.");
    // Rules stays empty, so RuleCount is 0 and FindRule reports each id as missing. Other
    // exceptions from the load pass through to the constructor's caller.
    return;
  }
  Rules = AnsiLines(bytes);
  // Messages are shown as captions: a literal ampersand is written doubled.
  for (QString& line : Rules) line.replace(QChar('&'), QStringLiteral("&&"));
  // The industry-code test needs the industry list; a capital-gains screen does without it.
  if (!CGTMode) LoadIndustryCodes();
}

bool TCustomELSEdit::FindIndustryCode(int code, QString& description) {
  for (const TIndustryCode& entry : IndustryCodes()) {
    if (entry.code != code) continue;
    description = entry.description;
    return true;
  }
  return false;
}

bool TCustomELSEdit::IsValidIndustryCodeField(int field) {
  if (FieldEmpty(field)) return true;
  const double value = std::trunc(GetFieldVal(field));
  // Converting a double outside the int range is undefined, so the range is checked before the
  // cast. The negated form also turns away NaN, for which the comparison is false.
  if (!(std::fabs(value) < 2147483648.0)) return false;
  QString description;
  return FindIndustryCode(static_cast<int>(value), description);
}

void TCustomELSEdit::LoadTagMap(const TExpRecordList& tags) {
  TagMap.reserve(tags.size());
  for (const TExpRecord& r : tags) {
    // Numbers above FIELD_COUNT are dropped here, while zero and negative ones are kept and
    // refused later by TagToFieldNumber.
    if (r.FieldNumber > FIELD_COUNT) continue;
    TagMap.emplace_back(r.Name, r.FieldNumber);
    const QString key = r.Name.toUpper();
    // Keeping the first entry means a later duplicate cannot redirect a tag, even when the two
    // names differ only in case.
    if (!FTagIndex.contains(key)) FTagIndex.insert(key, r.FieldNumber);
  }
}

// ---------------------------------------------------------------------------------------------
// The rule table

int TCustomELSEdit::RuleCount() const { return Rules.isEmpty() ? 0 : static_cast<int>((Rules.size() - 1) / 6); }

void TCustomELSEdit::ReadRule(int firstLine, TELSRuleInfo& rule) const {
  // A line past the end of the table reads as empty, so a cut-off record gets no form types and
  // applies to no form.
  auto line = [&](int i) { return firstLine + i < Rules.size() ? Rules.at(firstLine + i) : QString(); };
  rule.Id = line(0);
  rule.Active = line(1) == QStringLiteral("Y");
  rule.Condition = line(2);
  rule.Message = line(3);
  rule.FormTypes = ParseFormTypes(line(5));
}

void TCustomELSEdit::GetFormTypeRules(TELSRuleInfoArray& rules) const {
  TELSRuleInfoArray found;
  // The set has 16 bits, so an index above 15 matches no rule. Index 1 tests the mask 0x0002.
  if (FormType <= 15) {
    for (int i = 0; i < RuleCount(); ++i) {
      TELSRuleInfo rule;
      ReadRule(i * RECORD_LINES, rule);
      if (rule.FormTypes & (1u << FormType)) found.push_back(rule);
    }
  }
  // With no match the caller's array keeps its old contents, so pass in an empty one to tell the
  // two cases apart.
  if (!found.empty()) rules = std::move(found);
}

bool TCustomELSEdit::FindRule(const QString& editId, TELSRuleInfo& rule) const {
  // The checks run the same rules on every pass: each is looked up and read once.
  if (FIndexedLines != Rules.size()) {
    FRuleIndex.clear();
    FIndexedLines = Rules.size();
  }
  const auto cached = FRuleIndex.constFind(editId);
  // The id at the remembered line is compared again, which catches a table replaced by another of
  // the same length. The index was emptied above if the length changed, so the line number is
  // still in range.
  if (cached != FRuleIndex.constEnd() && Rules.at(cached->first) == editId) {
    rule = cached->second;
    return true;
  }
  for (int i = 0; i < RuleCount(); ++i) {
    if (Rules.at(i * RECORD_LINES) == editId) {
      ReadRule(i * RECORD_LINES, rule);
      FRuleIndex.insert(editId, {i * RECORD_LINES, rule});
      return true;
    }
  }
  ShowAppError(QStringLiteral("The following edit does not exist in the ELS specification: ") + editId);
  return false;
}

void TCustomELSEdit::GetEditMessage(const QString& editId, QString& msg) const {
  TELSRuleInfo rule;
  if (FindRule(editId, rule)) msg = rule.Message;
}

bool TCustomELSEdit::IsEditImplemented(const QString& editId) const {
  // The cast is needed because GetEditMethod is not const. The function it returns is only checked
  // for being non-empty and is not called.
  return static_cast<bool>(const_cast<TCustomELSEdit*>(this)->GetEditMethod(editId));
}

std::function<bool()> TCustomELSEdit::GetEditMethod(const QString&) { return {}; }

bool TCustomELSEdit::RunEdit(const QString& editId) {
  bool result = false;
  TELSRuleInfo rule;
  if (!FindRule(editId, rule)) {
    // FindRule has already shown its own message by now, so a missing id produces two.
    ShowAppError(QStringLiteral("ELS Edit not found: ") + editId);
  } else if (FormType <= 15 && (rule.FormTypes & (1u << FormType))) {
    const std::function<bool()> test = GetEditMethod(editId);
    if (!test)
      ShowAppError(QStringLiteral("ELS Edit function not implemented: ") + editId);
    else
      result = test();
  }
  // ForceResult is applied last, so it also turns a missing, inapplicable or unimplemented rule
  // into true, after any test has run.
  return ForceResult || result;
}

// ---------------------------------------------------------------------------------------------
// Tags and field accessors

int TCustomELSEdit::TagToFieldNumber(const QString& tag) const {
  const auto it = FTagIndex.constFind(tag.toUpper());
  // A tag mapped to zero or a negative number counts as not found. RunEdit does not catch the
  // exception, so it ends the test and reaches RunEdit's caller.
  if (it == FTagIndex.constEnd() || it.value() <= 0)
    throw ETagNotFound(("Can't convert Tag to Field. Tag=" + tag).toStdString());
  return it.value();
}

TAmount TCustomELSEdit::GetFieldAmount(int field) const { return ToAmount(GetFieldVal(field, true)); }

TAmount TCustomELSEdit::GetTagAmount(const QString& tag) const { return GetFieldAmount(TagToFieldNumber(tag)); }

TAmount TCustomELSEdit::SumFieldAmounts(std::initializer_list<int> fields) const {
  TAmount sum = 0;
  for (int f : fields) sum += GetFieldAmount(f);
  return sum;
}

TAmount TCustomELSEdit::SumTagAmounts(std::initializer_list<QString> tags) const {
  TAmount sum = 0;
  for (const QString& t : tags) sum += GetTagAmount(t);
  return sum;
}

bool TCustomELSEdit::TagEmpty(const QString& tag) const { return FieldEmpty(TagToFieldNumber(tag)); }

bool TCustomELSEdit::FieldBlankOrZero(int field) {
  return FieldEmpty(field) || std::fabs(GetFieldVal(field, true)) <= 1e-12;
}

bool TCustomELSEdit::TagChecked(const QString& tag) const { return FieldChecked(TagToFieldNumber(tag)); }
bool TCustomELSEdit::TagNotChecked(const QString& tag) const { return FieldNotChecked(TagToFieldNumber(tag)); }

bool TCustomELSEdit::AllFieldsEmpty(std::initializer_list<int> fields) {
  for (int f : fields)
    if (!FieldEmpty(f)) return false;
  return true;
}

bool TCustomELSEdit::AllFieldsBlankOrZero(std::initializer_list<int> fields) {
  for (int f : fields)
    if (!FieldBlankOrZero(f)) return false;
  return true;
}

bool TCustomELSEdit::AllTagsEmpty(std::initializer_list<QString> tags) const {
  for (const QString& t : tags)
    if (!TagEmpty(t)) return false;
  return true;
}

int TCustomELSEdit::FieldOfItem(const TFieldItem& item) const {
  if (const int* field = std::get_if<int>(&item)) return *field;
  return TagToFieldNumber(std::get<QString>(item));
}

bool TCustomELSEdit::AnyItemFilled(std::initializer_list<TFieldItem> items) const {
  for (const TFieldItem& item : items)
    if (FieldNotEmpty(FieldOfItem(item))) return true;
  return false;
}

QDate TCustomELSEdit::GetTagDate(const QString& tag) const {
  const QDate date = ParseShortDate(GetFieldStr(TagToFieldNumber(tag)));
  // The fallback is a valid date, so tests can compare without checking validity; a blank date
  // sorts before every later day.
  return date.isValid() ? date : QDate(1899, 12, 30);
}

// ---------------------------------------------------------------------------------------------
// TELSEdit

TELSEdit::TELSEdit(uint8_t formTypeIndex) : TCustomELSEdit(formTypeIndex) {}
TELSEdit::TELSEdit(uint8_t formTypeIndex, const TExpRecordList& tags) : TCustomELSEdit(formTypeIndex, tags) {}

const std::map<QString, TELSEdit::TEditTest>& TELSEdit::EditTable() {
  // Each id in QIVO_ELS_EDITS becomes one entry here and one method declaration in the class. A
  // new rule therefore needs its id in that list and a method body of the same name.
  static const std::map<QString, TEditTest> table = {
#define QIVO_MAP_EDIT(id) {QStringLiteral(#id), &TELSEdit::id},
      QIVO_ELS_EDITS(QIVO_MAP_EDIT)
#undef QIVO_MAP_EDIT
  };
  return table;
}

std::function<bool()> TELSEdit::GetEditMethod(const QString& editId) {
  // Found by hash: the checks run some hundred edits a run.
  static const QHash<QString, TEditTest> index = [] {
    QHash<QString, TEditTest> h;
    for (const auto& [id, test] : EditTable()) h.insert(id, test);
    return h;
  }();
  const auto it = index.constFind(editId);
  if (it == index.constEnd()) return {};
  const TEditTest test = it.value();
  // The function holds a plain pointer to this engine and must not be called after the engine is
  // destroyed.
  return [this, test] { return (this->*test)(); };
}

QStringList TELSEdit::EditIds() {
  QStringList ids;
  // The map sorts ids as text, not by number, so V1204 comes before V1691 and V408A comes last.
  for (const auto& entry : EditTable()) ids << entry.first;
  return ids;
}
