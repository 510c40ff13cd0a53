/*
 * Tests the rule engine rather than single rules: how it reads its table of records, finds a rule
 * by id, selects rules by form type, turns tags into field numbers and runs a test. The fixture
 * gives each test a fresh engine fed with RuleTagRecords(), and the field helpers fill the return
 * that engine reads. What the engine cannot find or run it reports as a message, so the tests
 * count the entries of Messages().shown, and expect none where the engine should stay silent.
 */
#include "ValidationTestSupport.h"

#include "CommonLists.h"

#include <QSet>

namespace {

class ELSEditEngineTest : public ValidationTest {
 protected:
  TELSEdit edit{FormTypeIndex, RuleTagRecords()};
};

// An engine that implements no test at all.
class TBareEdit : public TCustomELSEdit {
 public:
  // No tags are passed, as no test of a rule will run. The rule table still holds V104A, so
  // RunEdit gets past the lookup and shows one message, not the two of an unknown id.
  TBareEdit() : TCustomELSEdit(FormTypeIndex, {}) {}
};

TEST_F(ELSEditEngineTest, TableHoldsARecordForEveryImplementedRuleAndNoOther) {
  // 94 records and the closing block of blank lines that the record count takes as one more.
  EXPECT_EQ(edit.RuleCount(), 95);
  // A set, so the size check below also rules out duplicates: 95 records less the blank one must
  // leave 94 different ids.
  QSet<QString> ids;
  for (int i = 0; i < edit.RuleCount(); ++i) {
    TELSRuleInfo rule;
    edit.ReadRule(i * 6, rule);
    // The closing blank block comes back with an empty id and has to be passed over before the
    // checks.
    if (rule.Id.isEmpty()) continue;
    EXPECT_TRUE(edit.IsEditImplemented(rule.Id)) << rule.Id.toStdString();
    EXPECT_FALSE(rule.Message.trimmed().isEmpty()) << rule.Id.toStdString();
    EXPECT_TRUE(rule.FormTypes & (1u << FormTypeIndex)) << rule.Id.toStdString();
    ids.insert(rule.Id);
  }
  EXPECT_EQ(ids.size(), 94);
  EXPECT_EQ(TELSEdit::EditIds().size(), 94);
  for (const QString& id : TELSEdit::EditIds()) EXPECT_TRUE(ids.contains(id)) << id.toStdString();
  EXPECT_TRUE(edit.Rules.last().startsWith("Selected Forms: "));
}

TEST_F(ELSEditEngineTest, ReadsTheRecordLines) {
  TELSRuleInfo rule;
  ASSERT_TRUE(edit.FindRule("V1691", rule));
  EXPECT_TRUE(rule.Active);
  EXPECT_EQ(rule.Message, "Net PSI or Gross payments subject to FRW- P8 required ");
  EXPECT_FALSE(rule.Condition.isEmpty());
  ASSERT_TRUE(edit.FindRule("V1640D", rule));
  EXPECT_FALSE(rule.Active);
  EXPECT_TRUE(Messages().shown.empty());
}

// A rule read once is found again; a table changed since reads the changed table, and an id it
// does not hold is reported every time.
TEST_F(ELSEditEngineTest, RulesAreFoundAgainAfterTheTableChanges) {
  TELSRuleInfo rule;
  ASSERT_TRUE(edit.FindRule("V1691", rule));
  ASSERT_TRUE(edit.FindRule("V1691", rule));
  EXPECT_EQ(rule.Message, "Net PSI or Gross payments subject to FRW- P8 required ");
  // Thirteen lines: two records of six (id, active flag, condition, message, a blank, form types)
  // and one closing blank. The list is assigned directly, so the engine has to notice the change
  // by itself.
  edit.Rules = QStringList{"V1691", "Y", "condition", "Another wording", "", "SI", "V9", "Y", "c", "m", "", "SI", ""};
  ASSERT_TRUE(edit.FindRule("V1691", rule));
  EXPECT_EQ(rule.Message, "Another wording");
  ASSERT_TRUE(edit.FindRule("V9", rule));
  EXPECT_EQ(rule.Message, "m");
  EXPECT_TRUE(Messages().shown.empty());
  EXPECT_FALSE(edit.FindRule("V2040", rule));
  EXPECT_FALSE(edit.FindRule("V2040", rule));
  EXPECT_EQ(Messages().shown.size(), 2u);
}

// The active flag is read from the table but does not stop RunEdit. Here a stock decrease of 100
// with no income leaves the activity under 20000, so the rule fires.
TEST_F(ELSEditEngineTest, InactiveRuleStillRuns) {
  Str(228, "S");
  Str(229, "1");
  Val(310, 100);
  EXPECT_TRUE(edit.RunEdit("V1640D"));
  EXPECT_TRUE(Messages().shown.empty());
}

TEST_F(ELSEditEngineTest, AmpersandIsDoubledOnLoad) {
  QString msg = "unchanged";
  edit.GetEditMessage("V2089A", msg);
  EXPECT_TRUE(msg.contains("(Activities 1,2 && 3)")) << msg.toStdString();
}

TEST_F(ELSEditEngineTest, FormTypeCodesAreFoundAsSubstrings) {
  struct Case {
    const char* line;
    // One bit for each form type found: "EI , FX " gives 0x0001 | 0x1000 = 0x1001, and the comma
    // is passed over.
    uint16_t set;
  } cases[] = {
      {"SI ", 0x0002}, {"GA GB ", 0x0100 | 0x0200 | 0x2002},  // the "A" of GA and the "B" of GB count
      {"EI ", 0x0001}, {"EI , FX ", 0x1001},
      {"SC ", 0x2000}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFormTypes(c.line), c.set) << c.line;
}

TEST_F(ELSEditEngineTest, OtherFormTypesSelectNothingAndRunSilently) {
  TELSEdit other(0, RuleTagRecords());
  TELSRuleInfoArray rules(1);
  rules[0].Id = "kept";
  other.GetFormTypeRules(rules);
  ASSERT_EQ(rules.size(), 1u);  // nothing matches: the array is left as it was
  EXPECT_EQ(rules[0].Id, "kept");
  // Code 5 without a loss reference fires V1983A for the fixture's engine, so the false below is
  // due to the form type alone.
  Str(229, "5");
  EXPECT_FALSE(other.RunEdit("V1983A"));
  // Bit 16 lies just past the sixteen bits of a form type set, so this index can match no rule.
  TELSEdit beyond(16, RuleTagRecords());
  EXPECT_FALSE(beyond.RunEdit("V1983A"));
  EXPECT_TRUE(Messages().shown.empty());

  edit.GetFormTypeRules(rules);
  EXPECT_EQ(rules.size(), 94u);
  EXPECT_EQ(rules.front().Id, "V104A");
}

TEST_F(ELSEditEngineTest, UnknownEditShowsBothMessages) {
  // FindRule alone shows one message a call, so the second one here comes from RunEdit.
  EXPECT_FALSE(edit.RunEdit("V2040"));
  ASSERT_EQ(Messages().shown.size(), 2u);
  EXPECT_EQ(Messages().shown[0].text, "The following edit does not exist in the ELS specification: V2040");
  EXPECT_EQ(Messages().shown[1].text, "ELS Edit not found: V2040");
  for (const auto& m : Messages().shown) {
    EXPECT_EQ(m.type, mtError);
    EXPECT_EQ(m.buttons, mbOK);
  }
  // Ids are compared exactly.
  Messages().Clear();
  EXPECT_FALSE(edit.RunEdit("v104a"));
  EXPECT_EQ(Messages().shown.size(), 2u);
}

TEST_F(ELSEditEngineTest, ForceResultAnswersTrueAfterTheMessages) {
  edit.ForceResult = true;
  EXPECT_TRUE(edit.RunEdit("V2040"));
  EXPECT_EQ(Messages().shown.size(), 2u);
  EXPECT_TRUE(edit.RunEdit("V1691"));  // would not fire on an empty return
}

TEST_F(ELSEditEngineTest, RuleWithoutTestShowsNotImplemented) {
  TBareEdit bare;
  EXPECT_FALSE(bare.IsEditImplemented("V104A"));
  EXPECT_FALSE(bare.RunEdit("V104A"));
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().shown[0].text, "ELS Edit function not implemented: V104A");
}

TEST_F(ELSEditEngineTest, TagLookupIgnoresCaseAndNamesAMissingTag) {
  EXPECT_EQ(edit.TagToFieldNumber("aic"), 2128);
  EXPECT_EQ(edit.TagToFieldNumber("AIC"), 2128);
  try {
    edit.TagToFieldNumber("ZZZ");
    FAIL() << "no exception";
  } catch (const ETagNotFound& e) {
    EXPECT_STREQ(e.what(), "Can't convert Tag to Field. Tag=ZZZ");
  }
}

TEST_F(ELSEditEngineTest, TagMapSkipsFieldsBeyondTheStoreAndKeepsTheFirstEntry) {
  TExpRecordList tags(3);
  // Of the three records two stay in the map: 3000 lies beyond the field store. For the two
  // spellings of one tag the lookup answers with the earlier record, 10 and not 20.
  tags[0].Name = "AAA", tags[0].FieldNumber = 3000;
  tags[1].Name = "BBB", tags[1].FieldNumber = 10;
  tags[2].Name = "bbb", tags[2].FieldNumber = 20;
  TELSEdit e(FormTypeIndex, tags);
  EXPECT_EQ(e.TagMap.size(), 2u);
  EXPECT_EQ(e.TagToFieldNumber("BBB"), 10);
  EXPECT_THROW(e.TagToFieldNumber("AAA"), ETagNotFound);
}

TEST_F(ELSEditEngineTest, AccessorsOnEmptyListsAndMarkers) {
  EXPECT_TRUE(edit.AllTagsEmpty({}));
  EXPECT_TRUE(TCustomELSEdit::AllFieldsEmpty({}));
  Val(100, ENTERED_ZERO);
  EXPECT_TRUE(TCustomELSEdit::FieldBlankOrZero(100));
  EXPECT_FALSE(FieldEmpty(100));
  EXPECT_EQ(edit.GetFieldAmount(100), 0);
  // Amounts are whole numbers of ten-thousandths: 12.34565 is 123456.5 of them and comes out as
  // 123456.
  Val(101, 12.34565);
  EXPECT_EQ(edit.GetFieldAmount(101), 123456);  // rounded to four decimals
  Val(2128, 1234);
  EXPECT_TRUE(edit.AnyItemFilled({5, QStringLiteral("AIC")}));
  EXPECT_FALSE(edit.AnyItemFilled({5, 6}));
  // An empty date reads as day zero of the Delphi calendar, not as an invalid QDate, so code that
  // compares dates must expect it.
  EXPECT_EQ(edit.GetTagDate("ABQ"), QDate(1899, 12, 30));
  Str(27, "02/03/1960");
  EXPECT_EQ(edit.GetTagDate("ABQ"), QDate(1960, 3, 2));
}

TEST_F(ELSEditEngineTest, TagsOfTheRulesResolveThroughTheProgramTagTable) {
  ASSERT_FALSE(ELSTagTable().empty());
  // Without the second argument the engine takes its tags from the program's own table, which must
  // agree with the pairs the rules are tested with.
  TELSEdit program(FormTypeIndex);
  for (const auto& [tag, field] : TELSEdit::RuleTags()) {
    int resolved = 0;
    EXPECT_NO_THROW(resolved = program.TagToFieldNumber(tag)) << tag.toStdString();
    EXPECT_EQ(resolved, field) << tag.toStdString();
  }
}

TEST_F(ELSEditEngineTest, IndustryCodesComeFromTheIndustryList) {
  // The engine builds the industry list (the fixture's engine exists already).
  ASSERT_FALSE(IndustryCodes().empty());
  QString description;
  EXPECT_TRUE(TCustomELSEdit::FindIndustryCode(1600, description));
  EXPECT_EQ(description, "Dairy Cattle Farming");
  description = "kept";
  EXPECT_FALSE(TCustomELSEdit::FindIndustryCode(1601, description));
  EXPECT_EQ(description, "kept");
  struct Case {
    double value;  // 0: the field is left empty
    // The fraction is dropped before the lookup, so 1600.9 is found as 1600. 1e12 does not fit an
    // int and must be refused rather than wrapped into some other code.
    bool valid;
  } cases[] = {{0, true}, {1600, true}, {1600.9, true}, {3010, true}, {1601, false}, {-1600, false}, {1e12, false}};
  for (const Case& c : cases) {
    ClearField(231);
    if (c.value != 0) SetFieldVal(231, c.value);
    EXPECT_EQ(TCustomELSEdit::IsValidIndustryCodeField(231), c.valid) << c.value;
  }
}

TEST_F(ELSEditEngineTest, GlobalEngineIsCreatedOnceForTheProgramFormType) {
  TELSEdit& global = GlobalELSEditor();
  EXPECT_EQ(global.FormType, FormTypeIndex);
  EXPECT_TRUE(global.V1658CheckWorksheet);
  EXPECT_EQ(&GlobalELSEditor(), &global);
}

}  // namespace
