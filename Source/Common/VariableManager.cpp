/*
 * Keeps one program-wide list of named texts and puts them into screen text wherever a reference
 * such as "<@TaxYear>" stands. InitScreenTextVariables fills the list and has to run before text
 * that uses its names is expanded. ReplaceVariables copies the text from reference to reference
 * and hands each name to ExpandReference, which also deals with a parameter after a colon.
 * MarkLine does not expand: it wraps the references in tags and lists their values, and
 * RemoveMarks takes those tags off again.
 */
#include "VariableManager.h"

#include "MarkupText.h"

#include "CaseInsensitiveStringList.h"
#include "FormatSettings.h"
#include "ResourceFiles.h"
#include "YearConstants.h"

#include <cmath>

bool TVariableDisplay::ShowParameters = false;
bool TVariableDisplay::RefreshMarksPending = false;

namespace {
const QString kRefStart = QStringLiteral("<@");
const QChar kEnDash(0x2013);  // the en dash of the year ranges

// The variables: "name=value" lines, names compared without regard to case.
TCaseInsensitiveStringList& Variables() {
  // Built on first use, so the list is there even for a call made while other static objects are
  // still being set up.
  static TCaseInsensitiveStringList list;
  return list;
}

// The value of one reference "<name>" (name with its "@", perhaps with ":param").
QString ExpandReference(QString name) {
  // A parameter names another variable, whose value is worked into this one. If it yields a value,
  // the colon and the parameter are cut from the name before the lookup. If not, the name is
  // looked up whole, which is what names registered with a colon, such as
  // "@DependentChildAgeLimit:Ordinal", need.
  QString param, paramValue;
  TVariableManager::GetParamValue(name, param, paramValue);
  if (!paramValue.isEmpty()) name.chop(param.size() + 1);
  QString value = TVariableManager::GetVariable(name);
  if (!paramValue.isEmpty()) {
    // The search starts at 1 to pass over a tag that opens the value, so the parameter lands
    // before the next tag: "<italics>Qivo</italics>" with 2010 becomes "<italics>Qivo
    // 2010</italics>". Without a later tag it goes at the end.
    const int lt = value.indexOf(QLatin1Char('<'), 1);
    if (lt >= 0)
      value.insert(lt, QLatin1Char(' ') + paramValue);
    else
      value += QLatin1Char(' ') + paramValue;
  }
  return value;
}

// Takes the year in which the income year starts: 2009 gives 2009–10. The remainder by 100 and the
// padding to two digits cover the turn of a century, as 1999 gives 1999–00.
QString IncomeYearText(int startYear) {
  return QStringLiteral("%1").arg(startYear, 4, 10, QLatin1Char('0')) + kEnDash +
         QStringLiteral("%1").arg((startYear + 1) % 100, 2, 10, QLatin1Char('0'));
}

QString Money(double amount) { return FormatMoney(amount, 0); }
QString General(double value) { return QString::number(value, 'g', 15); }
}  // namespace

QStringList& TVariableManager::GetVariableList() { return Variables(); }

void TVariableManager::SetVariable(const QString& name, const QString& value) { Variables().SetValue(name, value); }

QString TVariableManager::GetVariable(const QString& name) { return Variables().Value(name); }

// Both outputs are emptied when there is no colon, so nothing from an earlier call stays in them.
void TVariableManager::GetParamValue(const QString& nameWithParam, QString& param, QString& paramValue) {
  const int colon = nameWithParam.indexOf(QLatin1Char(':'));
  if (colon < 0) {
    param.clear();
    paramValue.clear();
    return;
  }
  param = nameWithParam.mid(colon + 1);
  paramValue = GetVariable(param);
}

// The output is built apart and assigned last, so text and result may be the same string. The
// source is passed over once: an inserted value is not searched again, and a reference inside it
// stays as written.
void TVariableManager::ReplaceVariables(const QString& text, QString& result) {
  // Most lines of a screen's text name no variable: a search for one character tells the quickest.
  if (!text.contains(QLatin1Char('@'))) {
    result = text;
    return;
  }
  QString out;
  int from = 0;
  while (true) {
    const int start = text.indexOf(kRefStart, from);
    if (start < 0) break;
    const int end = text.indexOf(QLatin1Char('>'), start);
    if (end < 0) break;  // no closing bracket: the rest stays as it is
    out += QStringView(text).mid(from, start - from);
    // Start and end are the places of the brackets. In "In <@TaxYear>." they are 3 and 12, so the
    // name is the eight characters from 4, "@TaxYear": the "@" belongs to it, as in the registered
    // names.
    out += ExpandReference(text.mid(start + 1, end - start - 1));
    from = end + 1;
  }
  out += QStringView(text).mid(from);
  result = out;
}

QString TVariableManager::ReplaceVariables(const QString& text) {
  QString result;
  ReplaceVariables(text, result);
  return result;
}

void RegisterScreenTextVariable(const QString& name, const QString& value) {
  TVariableManager::SetVariable(name, value);
}

// The fraction is multiplied by 12 and not rounded: 64.5 gives "64 years and 6 months", 65 gives
// "65 years".
QString FormatYearsAndMonths(double years) {
  const double whole = std::trunc(years);
  QString text = General(whole) + QStringLiteral(" years");
  const double fraction = years - whole;
  if (fraction != 0) text += QStringLiteral(" and ") + General(fraction * 12) + QStringLiteral(" months");
  return text;
}

QString HelpDeskPhoneText() { return QStringLiteral("1300 650 210"); }

void InitScreenTextVariables() {
  // Comes before any amount or date below is turned into text.
  ApplyFixedFormatSettings();
  const int taxYear = TAX_YEAR;
  const int lastYear = taxYear - 1;
  const int nextYear = taxYear + 1;
  const QString yy = QString::number(taxYear).mid(2, 2);
  auto reg = [](const char* name, const QString& value) { RegisterScreenTextVariable(QString::fromUtf8(name), value); };
  auto year = [](int y) { return QString::number(y); };

  reg("@qivo", QStringLiteral("<italics>qivo</italics>"));
  reg("@QivoCapitalized", QStringLiteral("<italics>Qivo</italics>"));
  reg("@qivoUnformatted", QStringLiteral("qivo"));
  reg("@TaxYear", year(taxYear));
  reg("@TaxYear_YY", yy);
  reg("@IncomeYear", IncomeYearText(lastYear));
  reg("@StartTaxYear", IncomeYearStartText());
  reg("@StartTaxYear_Long", QStringLiteral("1 July ") + year(lastYear));
  reg("@StartTaxYear_Date", QStringLiteral("01/07/") + year(lastYear));
  reg("@EndTaxYear", IncomeYearEndText());
  reg("@EndTaxYear_Long", QStringLiteral("30 June ") + year(taxYear));
  reg("@EndTaxYear_Date", QStringLiteral("30/06/") + year(taxYear));
  reg("@LastYear", year(lastYear));
  reg("@LastYear_YY", year(lastYear).mid(2, 2));
  // The number counts back from the tax year itself, and @LastYear takes the place of 1: for a tax
  // year of 2010, @LastYear2 is 2008 and @LastYear6 is 2004.
  for (int k = 2; k <= 6; ++k) RegisterScreenTextVariable(QStringLiteral("@LastYear%1").arg(k), year(taxYear - k));
  reg("@PreviousIncomeYear", IncomeYearText(lastYear - 1));
  reg("@StartLastYear_Long", QStringLiteral("1 July ") + year(lastYear - 1));
  reg("@LastYear2_Long", QStringLiteral("1 July ") + year(lastYear - 1));
  reg("@EndLastYear_Long", QStringLiteral("30 June ") + year(lastYear));
  reg("@NextYear", year(nextYear));
  reg("@NextYear_YY", year(nextYear).mid(2, 2));
  for (int k = 2; k <= 4; ++k) RegisterScreenTextVariable(QStringLiteral("@NextYear%1").arg(k), year(taxYear + k));
  reg("@NextIncomeYear", IncomeYearText(taxYear));
  reg("@StartNextYear_Long", QStringLiteral("1 July ") + year(taxYear));
  reg("@StartNextYear2_Long", QStringLiteral("1 July ") + year(nextYear));
  // Unlike the years above, the values from here on are mostly literals and do not follow
  // TAX_YEAR; a change of tax year means going through them one by one.
  reg("@TaxYearDayCount", QStringLiteral("365"));
  reg("@LastYearDayCount", QStringLiteral("365"));
  reg("@LatestDateLodgementWillBeAccepted", QStringLiteral("31 October 2010"));
  reg("@DateLodgementDue", QStringLiteral("31 October 2010"));
  reg("@DateTaxPayable", QStringLiteral("22 November 2010"));
  reg("@LatestTFNNotificationDate", QStringLiteral("28 May 2010"));
  reg("@DateToWhichOrvenneRecordsWillBeUpToDate", QStringLiteral("28 May 2010"));
  reg("@DateForBabyBonusInfoCorrect", QStringLiteral("30 May 2009"));
  reg("@DatePensionAnnuity", QStringLiteral("1 July 2004"));
  reg("@MinimumOneYearAgricultureInvestmentCommencementDate", QStringLiteral("1 July 2002"));
  reg("@DateGiftEvent", QStringLiteral("1 January 2007"));
  reg("@ResidentUnder18IncomeNotSalary", Money(3000));
  reg("@ReportableFringeBenefitsThreshhold", Money(3738));
  reg("@ETPCapAmount", Money(150000));
  reg("@MaxTaxableIncomeToReceiveMaxPETOForCodesSQJ", Money(22787));
  reg("@MaxTaxableIncomeToReceiveMaxPETOForCodeI", Money(21760));
  reg("@MaxTaxableIncomeToReceiveMaxPETOForCodeP", Money(17847));
  reg("@MaxTaxableIncomeToReceiveMaxPETOForCodeLRK", Money(17853));
  reg("@MaxTaxableIncomeToReceiveMaxPETOForCodeA", Money(16995));
  reg("@MaxTaxableIncomeToReceiveMaxPETOForCodeM", Money(14818));
  reg("@ThresholdForLodgementFromAllowanceOrPayment", Money(15000));
  reg("@ThreshPETOForCodeSQJ", Money(27697));
  reg("@ThreshPETO", Money(26671));
  reg("@ThreshPETO2", Money(22784));
  reg("@D1MaxCostPrice", Money(57180));
  reg("@MaximumChildHousekeeperSNIToReceiveARebateIfAnotherDependent", Money(9041));
  reg("@MaximumChildHousekeeperSNIToReceiveARebateIfNotAnotherDependent", Money(7594));
  reg("@MaximumChildHousekeeperSNIToReceiveARebateIfNoDependent", Money(7593));
  reg("@TaxableIncomeThresholdToRcvDepTaxOffset", Money(150000));
  reg("@SeniorKelvSSAgeMale", QStringLiteral("65"));
  reg("@SeniorKelvSSAgeMaleYrsMths", FormatYearsAndMonths(65));
  reg("@SeniorKelvSSAgeFemale", General(64));
  reg("@SeniorKelvSSAgeFemaleYrsMths", FormatYearsAndMonths(64));
  reg("@SeniorKelvVetAgeMale", QStringLiteral("60"));
  reg("@SeniorKelvVetAgeFemale", General(59));
  reg("@SeniorKelvVetAgeFemaleYrsMths", FormatYearsAndMonths(59));
  reg("@MaxTaxableIncomeToReceiveMaxSKTOForCodeA", Money(29867));
  reg("@MaxTaxableIncomeToReceiveMaxSKTOForCodeBC", Money(28600));
  reg("@MaxTaxableIncomeToReceiveMaxSKTOForCodeDE", Money(25680));
  reg("@MaximumSNIForChild", Money(1785));
  // One above @MaximumSNIForChild but written out separately, so the two have to be changed
  // together.
  reg("@MaximumSNIForChild_Plus1", Money(1786));
  reg("@SNICutoffForNoReduction", Money(286));
  reg("@SNIPortionNotIncludedInReduction", Money(282));
  reg("@DependentsAllowableWeeklySNI", FormatMoney(28.92, 2));
  reg("@LatestIncomeYearThatCreditForInterestOnEarlyPaymentsIsAllowed", QStringLiteral("1999") + kEnDash + "2000");
  reg("@SelfSupportAmount", Money(19618));
  reg("@DependentChildAgeLimit", QStringLiteral("21"));
  // The colon is part of the registered name. The ending is fixed in the pattern, so another age
  // may need another ending, as 22 would need "nd".
  reg("@DependentChildAgeLimit:Ordinal", QStringLiteral("%1st").arg(21));
  reg("@DependentStudentAgeLimit", QStringLiteral("25"));
  reg("@DependentStudentAgeLimit:Ordinal", QStringLiteral("%1th").arg(25));
  reg("@HECSAndSFSSStatementIssueDate", FormatDayMonthYear(GetHELPStatementDate()));
  reg("@DateToWhichOrvenneRecordsIncludeHECSAndSFSS", FormatDayMonthYear(GetHELPRecordsDate()));
  reg("@StartDateHELPAccumulated", QStringLiteral("1 June 2006"));
  reg("@LastYearFromWhichSFSSLoanPaymentsAreCompulsory", QStringLiteral("2003"));
  reg("@CCR_LimitPerChild", Money(4096));
  reg("@ETO_LowerThresholdNoDec", Money(50000));
  reg("@ETO_UpperThreshold", FormatMoney(75000, 2));
  reg("@ETO_UpperThresholdNoDec", Money(75000));
  reg("@AdjustedTaxableIncome", Money(150000));
  reg("@SCC_IncomeTestThreshold", Money(61920));
  reg("@CGTResidencyThresholdDate", FormatDayMonthYear(GetCGTResidencyThresholdDate()));
  reg("@CGTShortTermResidentThresholdDate", FormatDayMonthYear(GetCGTShortTermResidentDate()));
  reg("@VI_TaxEditAdditionalInfo", QStringLiteral("Press F8 for additional information"));
  reg("@ITHelpDeskPhone", HelpDeskPhoneText());
}

QString TVariableDisplay::GetSystemParamId(const QString& name) {
  // Loads and splits the resource on each call. Its lines must be parted by CR LF, because a lone
  // LF does not split them.
  const TCaseInsensitiveStringList params(
      QString::fromUtf8(LoadResourceBytes(QStringLiteral("SYSTEM_PARAMS"))).split(QStringLiteral("\r\n")));
  return params.Value(name);
}

// Keeps each reference in the line and puts the C10 and C0 tags around it, in the exact form
// RemoveMarks looks for. The summary is added to, not cleared, so it can gather several lines. The
// name is looked up whole, without splitting off a parameter as ExpandReference does.
QString TVariableDisplay::MarkLine(const QString& line, QString& summary) {
  QString out;
  int from = 0;
  while (true) {
    const int start = line.indexOf(kRefStart, from);
    if (start < 0) break;
    const int end = line.indexOf(QLatin1Char('>'), start);
    if (end < 0) break;
    const QString name = line.mid(start + 1, end - start - 1);
    out += QStringView(line).mid(from, start - from);
    out += QStringLiteral("<C10>") + line.mid(start, end - start + 1) + QStringLiteral("<C0>");
    summary += QLatin1Char('{') + GetSystemParamId(name) + QStringLiteral("} ") + name + QLatin1Char('=') +
               TVariableManager::GetVariable(name) + QLatin1Char('|');
    from = end + 1;
  }
  out += QStringView(line).mid(from);
  return out;
}

// Only a complete mark is taken off, with C10 directly before a reference and C0 directly after
// it; the same tags around other text stay.
QString TVariableDisplay::RemoveMarks(const QString& line) {
  const QString open = QStringLiteral("<C10><@");
  const QString close = QStringLiteral("<C0>");
  QString out;
  int from = 0;
  while (true) {
    const int start = line.indexOf(open, from);
    if (start < 0) break;
    const int end = line.indexOf(QLatin1Char('>'), start + open.size());
    if (end < 0 || QStringView(line).mid(end + 1, close.size()) != close) {
      // Not a complete mark: the opening piece is copied as it is and the search goes on behind
      // it, which keeps the text and makes sure the loop moves forward.
      out += QStringView(line).mid(from, start + open.size() - from);
      from = start + open.size();
      continue;
    }
    out += QStringView(line).mid(from, start - from);
    // Five is the length of the C10 tag. For "<C10><@TaxYear><C0>" start is 0 and end is 14, so
    // the ten characters from 5 are kept and from becomes 19, just past the C0 tag.
    out += QStringView(line).mid(start + 5, end - start - 4);  // the reference itself
    from = end + 1 + close.size();
  }
  out += QStringView(line).mid(from);
  return out;
}
