/*
 * Checks how screen texts get their values: variables are registered as "name=value" lines,
 * references such as <@TaxYear> are expanded from them, and the resource table ties names to
 * parameter ids. The helpers beneath are tested too: the case-insensitive list, the year and money
 * formats, and the error code table that turns a message into a code. The variable list is shared
 * by the whole program, so tests that use it clear and refill it first. The error table likewise
 * has to be loaded before a lookup and freed afterwards.
 */
#include "CaseInsensitiveStringList.h"
#include "ErrorCodes.h"
#include "FormatSettings.h"
#include "ResourceFiles.h"
#include "VariableManager.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {
class VariableManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list outlives each test. Without clearing it, a variable such as @FundName left by one
    // test would upset the counts of 95 and 96 in another.
    TVariableManager::GetVariableList().clear();
    InitScreenTextVariables();
  }
  static QString R(const QString& text) { return TVariableManager::ReplaceVariables(text); }
};

// Empty parts are dropped, so a line break at the end of the resource adds no line; the exact line
// counts and positions below depend on that.
QStringList ResourceLines(const QString& name) {
  return QString::fromUtf8(LoadResourceBytes(name)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
}  // namespace

TEST_F(VariableManagerTest, RegistersTheIncomeYearsVariables) {
  EXPECT_EQ(TVariableManager::GetVariableList().size(), 95);
  EXPECT_EQ(R("<@IncomeYear>"), QString("2009") + QChar(0x2013) + "10");
  EXPECT_EQ(R("<@PreviousIncomeYear>|<@NextIncomeYear>"),
            QString("2008") + QChar(0x2013) + "09|2010" + QChar(0x2013) + "11");
  EXPECT_EQ(R("<@TaxYear_YY>/<@LastYear_YY>/<@NextYear_YY>"), "10/09/11");
  // The digit is a distance from the tax year 2010: 2010 - 6 = 2004 and 2010 + 4 = 2014.
  EXPECT_EQ(R("<@LastYear6> <@NextYear4>"), "2004 2014");
  EXPECT_EQ(R("<@DependentsAllowableWeeklySNI> <@ETO_UpperThreshold> <@ETPCapAmount> <@SNICutoffForNoReduction>"),
            "$28.92 $75,000.00 $150,000 $286");
  EXPECT_EQ(R("<@SeniorKelvSSAgeMaleYrsMths>"), "65 years");
  EXPECT_EQ(R("<@HECSAndSFSSStatementIssueDate>; <@CGTResidencyThresholdDate>; <@CGTShortTermResidentThresholdDate>"),
            "1 June 2010; 12 December 2006; 6 April 2006");
  EXPECT_EQ(R("<@StartTaxYear>-<@EndTaxYear>"), "01/07/2009-30/06/2010");
}

TEST_F(VariableManagerTest, ExpandsReferencesWithParametersAndAnyCase) {
  EXPECT_EQ(R("the <@DependentChildAgeLimit:Ordinal> birthday"), "the 21st birthday");
  // The parameter is itself a variable name, so it is looked up first and its value 2010 is placed
  // in the text of @qivo.
  EXPECT_EQ(R("<@qivo:@TaxYear>"), "<italics>qivo 2010</italics>");
  EXPECT_EQ(R("<@qivoUnformatted:@TaxYear>"), "qivo 2010");
  EXPECT_EQ(R("in <@taxyear>."), "in 2010.");
  EXPECT_EQ(R("a<@NoSuchName>b"), "ab");
  EXPECT_EQ(R("plain <b> text"), "plain <b> text");
  EXPECT_EQ(R(""), "");
}

TEST_F(VariableManagerTest, ExpansionEndsOnSelfReferenceAndOpenReference) {
  TVariableManager::SetVariable("@Loop", "x<@Loop>y");
  // The value's reference to itself is left as text after one expansion; expanding it again would
  // never end.
  EXPECT_EQ(R("[<@Loop>]"), "[x<@Loop>y]");
  EXPECT_EQ(R("<@TaxYear> and <@TaxYear"), "2010 and <@TaxYear");
  EXPECT_EQ(R("<@"), "<@");
}

TEST_F(VariableManagerTest, SetVariableReplacesAndRemoves) {
  TVariableManager::SetVariable("@FundName", "First");
  TVariableManager::SetVariable("@fundname", "Second");
  EXPECT_EQ(TVariableManager::GetVariable("@FUNDNAME"), "Second");
  // Both spellings name one variable, so the count grows by one, from 95 to 96. Setting an empty
  // value below takes the line out again.
  EXPECT_EQ(TVariableManager::GetVariableList().size(), 96);
  TVariableManager::SetVariable("@FundName", "");
  EXPECT_EQ(TVariableManager::GetVariable("@FundName"), "");
  EXPECT_EQ(TVariableManager::GetVariableList().size(), 95);
  QString param, value;
  TVariableManager::GetParamValue("@qivo", param, value);
  EXPECT_TRUE(param.isEmpty() && value.isEmpty());
  TVariableManager::GetParamValue("@qivo:@LastYear", param, value);
  EXPECT_EQ(param, "@LastYear");
  EXPECT_EQ(value, "2009");
}

TEST_F(VariableManagerTest, OutsideValuesCannotActAsMarkup) {
  // The value carries markup, a line break and a reference to a real variable. Escaping must come
  // before SetVariable, so that the <@TaxYear> inside the value is shown and not expanded to 2010.
  TVariableManager::SetVariable("@FundName", EscapeMarkupText("Smith <C10><J5>Super</J>\r\n;Fund <@TaxYear>"));
  const QString shown = R("Fund: <@FundName>");
  // Skips the six characters of "Fund: " to look at the value alone.
  EXPECT_FALSE(shown.mid(6).contains('<'));
  EXPECT_FALSE(shown.contains('>'));
  // The value shows exactly as it came once the label turns the escapes back.
  EXPECT_EQ(UnescapeMarkupText(shown.mid(6)), "Smith <C10><J5>Super</J>\r\n;Fund <@TaxYear>");
  EXPECT_EQ(EscapeMarkupText("A & B (Pty) Ltd"), "A & B (Pty) Ltd");
}

TEST(CaseInsensitiveStringList, LinesAndNamesIgnoreCase) {
  TCaseInsensitiveStringList list(QStringList{"Alpha", "Name=one", "name=two", "=blank"});
  EXPECT_EQ(list.IndexOf("ALPHA"), 0);
  EXPECT_EQ(list.IndexOf("Alph"), -1);
  EXPECT_EQ(list.Value("NAME"), "one");  // the first line of that name
  EXPECT_EQ(list.Value("Nam"), "");
  EXPECT_EQ(list.Value(""), "blank");
  // Only the first line of that name is replaced, and it takes on the new spelling. Removing it
  // next uncovers the second line, "name=two".
  list.SetValue("NaMe", "three");
  EXPECT_EQ(list.at(1), "NaMe=three");
  list.SetValue("name", "");
  EXPECT_EQ(list.Value("name"), "two");
  list.SetValue("New", "x");
  EXPECT_EQ(list.last(), "New=x");
}

TEST(ScreenTextFormats, YearsAndMonthsAndMoney) {
  EXPECT_EQ(FormatYearsAndMonths(65), "65 years");
  // The fraction is a part of twelve months: 0.5 gives 6 and 0.75 gives 9.
  EXPECT_EQ(FormatYearsAndMonths(64.5), "64 years and 6 months");
  EXPECT_EQ(FormatYearsAndMonths(63.75), "63 years and 9 months");
  ApplyFixedFormatSettings();
  EXPECT_EQ(FormatMoney(1234567.5, 0), "$1,234,568");
  EXPECT_EQ(FormatMoney(-1234.5, 2), "-$1,234.50");
  EXPECT_EQ(FormatMoney(999, 0), "$999");
  // An amount that rounds to zero loses its minus sign.
  EXPECT_EQ(FormatMoney(-0.001, 2), "$0.00");
  EXPECT_EQ(FormatSettings().shortMonthNames.at(8), "Sep");
  EXPECT_EQ(FormatSettings().shortDayNames.at(0), "Sun");
}

TEST(SystemParams, ListsEveryVariableInOrder) {
  TVariableManager::GetVariableList().clear();
  InitScreenTextVariables();
  const QStringList lines = ResourceLines("system_params");
  // The 95 variables plus "STRINGTABLE", "{" and "}" make 98 lines, so variable i stands at line i
  // + 2, in the order of registration.
  ASSERT_EQ(lines.size(), 98);
  EXPECT_EQ(lines.first(), "STRINGTABLE");
  EXPECT_EQ(lines.at(1), "{");
  EXPECT_EQ(lines.last(), "}");
  const QStringList& vars = TVariableManager::GetVariableList();
  for (int i = 0; i < 95; ++i) EXPECT_EQ(lines.at(i + 2).section('=', 0, 0), vars.at(i).section('=', 0, 0)) << i;
  EXPECT_EQ(TVariableDisplay::GetSystemParamId("@ThreshPETO"), "PARAM4.4.3");
  EXPECT_EQ(TVariableDisplay::GetSystemParamId("@scc_incometestthreshold"), "PARAM54.2");
  // A listed variable can have the id PARAM-N/A; an empty answer means that no id was found.
  EXPECT_EQ(TVariableDisplay::GetSystemParamId("@ITHelpDeskPhone"), "PARAM-N/A");
  EXPECT_EQ(TVariableDisplay::GetSystemParamId("@qivo"), "");
  EXPECT_EQ(TVariableDisplay::GetSystemParamId("@Nothing"), "");
  EXPECT_EQ(TVariableDisplay::GetSystemParamId("{"), "");
  EXPECT_THROW(LoadResourceBytes("NO_SUCH_RESOURCE"), EResNotFound);
}

TEST(SystemParams, MarkingAndUnmarkingRestoresTheLine) {
  TVariableManager::GetVariableList().clear();
  InitScreenTextVariables();
  const QString line = "<T1>In <@IncomeYear> lodge by <@DateLodgementDue>, <@NoSuch> and <@open";
  QString summary;
  // Each closed reference is wrapped, even the unknown @NoSuch, which gets an empty id and value
  // in the summary. The unclosed one stays as it is.
  const QString marked = TVariableDisplay::MarkLine(line, summary);
  EXPECT_EQ(marked,
            "<T1>In <C10><@IncomeYear><C0> lodge by <C10><@DateLodgementDue><C0>, <C10><@NoSuch><C0> and <@open");
  EXPECT_EQ(summary, QString("{PARAM1.1} @IncomeYear=2009") + QChar(0x2013) +
                         "10|{PARAM1.13} @DateLodgementDue=31 October 2010|{} @NoSuch=|");
  EXPECT_EQ(TVariableDisplay::RemoveMarks(marked), line);
  // Marks go only where they enclose a complete reference, so a line's own <C10> text survives.
  EXPECT_EQ(TVariableDisplay::RemoveMarks("<C10>red<C0> <C10><@x"), "<C10>red<C0> <C10><@x");
}

TEST(ErrorCodeTable, CodesOfMessages) {
  const QStringList lines = ResourceLines("ERROR_CODES");
  ASSERT_EQ(lines.size(), 821);
  // Codes run without gaps from 8000, so a line's position gives its code: 752 is 8752 and the
  // last, 820, is 8820.
  for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines.at(i).section('=', 0, 0).toInt(), 8000 + i);
  EXPECT_EQ(lines.at(752), "8752=Socket Error # |%d||%s|");
  EXPECT_EQ(lines.last(), "8820=Unable to store ASID");

  EXPECT_EQ(GetErrorCodeForMessage("Invalid file format"), "");  // no table loaded
  LoadErrorCodeTable();
  // Text between pipes varies and is left out of the match with the table. Here the number 10061
  // is added to the code; the text segments of "Error transferring" below add nothing.
  EXPECT_EQ(GetErrorCodeForMessage("Socket Error # |10061||Connection refused|"), "8752-10061");
  EXPECT_EQ(GetErrorCodeForMessage("Invalid file format"), "8818");
  EXPECT_EQ(GetErrorCodeForMessage("Error transferring |https://x/y| - server replied: |Not Found|"),
            QString::number(8000 + lines.indexOf(QRegularExpression("^\\d+=Error transferring .*"))));
  EXPECT_EQ(GetErrorCodeForMessage("Something else"), "");
  FreeErrorCodeTable();
  EXPECT_EQ(GetErrorCodeForMessage("Invalid file format"), "");
}

TEST(ErrorCodeTable, PipeSegments) {
  EXPECT_EQ(RemovePipeSegments("a |1| b |2| c"), "a  b  c");
  EXPECT_EQ(RemovePipeSegments("a |open"), "a |open");
  EXPECT_EQ(GetPipeSegment("# |10061||refused|", 1), "10061");
  // Segments count from 1, and "||" closes one and opens the next, so it makes no empty segment
  // between them.
  EXPECT_EQ(GetPipeSegment("# |10061||refused|", 2), "refused");
  EXPECT_EQ(GetPipeSegment("# |10061||refused|", 3), "");
  EXPECT_EQ(GetPipeSegment("no pipes", 1), "");
}
