/*
 * Tells for each question of the return whether it holds data and whether a screen of it waits for
 * review. One table, indexed by the question's ordinal, gives the identifier and the opening
 * screen, and one switch reads the fields, worksheets and tables that count as data.
 * GetTaxQuestionStatus asks the review manager first and falls back on that switch. The deduction
 * check takes its ids from the navigation document, turns them into ordinals through the same
 * table and runs the switch on them.
 */
#include "TaxQuestions.h"

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "ProgramHooks.h"
#include "QivoGrid.h"
#include "ReviewManager.h"
#include "Worksheets.h"
#include "XMLResources.h"

#include <QDomDocument>
#include <cmath>
#include <vector>

namespace {
TQuestionCatalogueHooks g_hooks;

struct TQuestionInfo {
  const char* name;
  const char* firstScreen;
};

// The position is the key: GetTaxQuestionStatus indexes the table with the enumerator, and
// StrToTaxQuestion returns the index as the ordinal. A row must therefore stand exactly where its
// question stands in TTaxQuestion; the array size catches a row too many, but not a missing or
// swapped one. An empty screen name means there is no opening screen to ask the review manager
// about.
constexpr TQuestionInfo kQuestions[TAX_QUESTION_COUNT] = {
    {"salary", "TQ03_03"},
    {"allowances", "TQ03_10"},
    {"lumpsums", "TQ03_03"},
    {"termination", "TQ03_08"},
    {"governmentAllowances", "TQ01_02"},
    {"pensions", "TQ02_01"},
    {"otherpensions", "TQ06_01"},
    {"superlumpsum", "TQSuperLumpSum01"},
    {"attributedpsi", "TQ08_11"},
    {"fringebenefit", "TQ08_01"},
    {"interest", "TQ09_01"},
    {"dividends", "TQ17_01"},
    {"employeesharescheme", ""},
    {"funds", ""},
    {"partnerships", "TQ10_02"},
    {"trusts", "TQ10_06"},
    {"psi", "TQPSI_01"},
    {"business", "TQ11_01"},
    {"businessloss", "TQDNCBL_02"},
    {"farm", "TQ12_01"},
    {"cgt", "TQCGT_01"},
    {"foreignent", "TQ14_01"},
    {"foreignsource", "TQ15_09"},
    {"rent", "TQ16_01"},
    {"bonuses", "TQ18_01"},
    {"fmis", "TQ_FMISIncome"},
    {"spi", "TQ19_05"},
    {"other", "TQ19_01"},
    {"car", "TQ21_01"},
    {"travel", "TQ22_01"},
    {"clothing", "TQ23_01"},
    {"selfeducation", "TQ24_01"},
    {"otherexpenses", "TQ25_03"},
    {"pool", "TQLPD_01"},
    {"intdeducts", "TQ29_01"},
    {"divdeducts", "TQDividendsDeduction_01"},
    {"donations", "TQ30_01"},
    {"deductibleupp", "TQ31_00"},
    {"managingtax", "TQ32_01"},
    {"film", "TQ27_01"},
    {"deductibleuppforeign", "TQ31_03"},
    {"supercontribution", "TQ28_01"},
    {"projectpool", "TQPPD_01"},
    {"forestry", "TFMISDeductionsCheck"},
    {"otherdeducts", "TQ33_01"},
    {"losses", "TQ26_01"},
    {"spouseorkid", "TQ36_00"},
    {"senior", "TQ41_01"},
    {"pensioner", "TQT3_01"},
    {"annuity", "TQ39_01"},
    {"healthinsurance", "TQR6_10"},
    {"educationtaxref", "TQEDU_01"},
    {"spousesuper", "TQR6_01"},
    {"forces", "TQT7_00"},
    {"medical", "TQT8_01"},
    {"parent", "TQ42_01"},
    {"landcare", "TQR11_03"},
    {"matureage", "TMAWTO_01"},
    {"entrepreneurs", "TQEntrepreneurs01"},
    {"otheroffsets", "TQT11_01"},
    {"earlypayments", "TQ45_01"},
    {"under18", "TQ46_01"},
    {"parttaxfree", "TQ47_01"},
    {"familytrust", "TQA5_01"},
    {"m1", "TQ48_01"},
    {"m2", "TQM2_01"},
    {"y22Category2", ""},
    {"y22Category1", ""},
    {"partnershipsAndTrusts", ""},
    {"SuperCoContribution", ""},
    {"TOFA", ""},
    {"fringebenefits", "TQTotalFringeBenefitAmount_01"},
    {"employersupercontributions", "TQEmployerSuperContributions_01"},
    {"taxfreegovtpensions", "TQTaxFreeGovernmentPensions_01"},
    {"targetforeignincome", "TQTargetForeignIncome_01"},
    {"netfininvloss", "TQNetFinancialInvestmentLoss_01"},
    {"netrentalpropertyloss", "TQNetRentalPropertyLoss_01"},
    {"childsupport", "TQChildSupportYouPaid_01"},
};

bool Text(int f) { return !GetFieldAsText(f).isEmpty(); }
bool Filled(int f) { return FieldNotEmpty(f); }
bool Ws(int kind) { return GetWorksheetCount(kind) != 0; }
// Rounds to the nearest whole number, halves away from zero, before testing both bounds
// inclusively. For the range 1 to 5 the values 0.5 and 5.4 are inside, while 0.4 and 5.5 (rounded
// to 6) are outside.
bool RoundedIn(int f, int low, int high) {
  const double v = std::round(GetFieldVal(f, false));
  return v >= low && v <= high;
}
bool RequiresReview(const QString& key) { return TReviewManager::RequiresReview(key); }

// A total other than zero, negative ones included, is data. Only when the total is zero do fields
// 192 and 2700 decide: 192 by holding text at all, 2700 by being above zero.
bool ForeignSourceHasData() {
  // A cell that is not a number counts 0, as in the calculations.
  const TTableView other(ForeignOtherIncomeGrid2314);
  const double x = FromUnits(other.ColumnSum(other.Column(QStringLiteral("TaxPaidOnPrevIncome")))) +
                   SumFieldValues({970, 187, 189, 190, 2006, 191, 2632});
  if (x != 0) return true;
  return Text(192) || GetFieldVal(2700, true) > 0;
}

// The table's rows count only while field 1313 is filled. One row with text in column 2 or 3 is
// enough, where exactly "0" is taken as no entry.
bool LossesRowHasData() {
  if (!Filled(1313)) return false;
  auto meaningful = [](const QString& s) { return !s.isEmpty() && s != QLatin1String("0"); };
  // The view made in the loop head lives until the loop ends, which the rows rely on, since each
  // holds a pointer to it and no cells of its own.
  for (const TTableRow& row : TTableView(CalculationsGrid5102))
    if (meaningful(row.Text(2)) || meaningful(row.Text(3))) return true;
  return false;
}

// Needs a resident older than 54 at year end and an amount from 1 up to, but not including, 63000:
// 62999.99 counts, 63000 and 0.99 do not.
bool MatureAgeHasData() {
  if (!IsResident() || GetAgeAtYearEnd() <= 54) return false;
  const double v = GetFieldVal(2051, true);
  return v >= 1 && v < 63000;
}
}  // namespace

void SetQuestionCatalogueHooks(TQuestionCatalogueHooks hooks) { g_hooks = std::move(hooks); }
// The lambda looks at g_hooks when it is called, so its answer follows what is installed at that
// moment.
const TProgramHookRegistration kCatalogueSeam("SetQuestionCatalogueHooks",
                                              [] { return bool(g_hooks.managedFundsHaveTrustIncome); });

// There is no default label, so a compiler that checks switches over enums can report an
// enumerator without a case.
bool TaxQuestionHasData(TTaxQuestion question) {
  switch (question) {
    // Worksheets of kind 9 are shared with lumpsums. They count here while field 395 is empty and
    // there while 394 is empty, so with both empty a worksheet gives both questions data, and with
    // just 394 filled only salary has data.
    case salary: return Text(404) || Filled(394) || (Ws(9) && FieldEmpty(395));
    case allowances: return Text(405);
    case lumpsums: return Filled(395) || (Ws(9) && FieldEmpty(394));
    case termination: return Ws(1684);
    case governmentAllowances: return Text(401);
    case pensions: return Text(402);
    case otherpensions: return Ws(1675) || Ws(1680);
    case superlumpsum: return Ws(1682);
    case attributedpsi: return Text(102);
    case fringebenefit: return Text(403);
    case interest: return Text(73);
    case dividends: return Text(508);
    case employeesharescheme: return Ws(1985);
    case funds: return Ws(799);
    case partnerships: return Filled(410) || Filled(894);
    // The hook is called only when field 895 is empty, which spares its recomputation otherwise.
    // Until it is installed the field alone decides.
    case trusts: return Filled(895) || (g_hooks.managedFundsHaveTrustIncome && g_hooks.managedFundsHaveTrustIncome());
    case psi: return Text(387);
    case business: return Text(364);
    case businessloss: return Filled(757);
    case farm: return Text(167);
    case cgt: return Filled(174) || Filled(170) || Filled(169) || Filled(175);
    case foreignent: return Text(416);
    case foreignsource: return ForeignSourceHasData();
    case rent: return Text(199);
    case bonuses: return Text(200);
    case fmis: return Filled(2465);
    case spi: return Text(412) || Text(413) || Text(414) || Text(415);
    // Whatever counts for spi counts here too. The nested call goes no deeper, as spi reads fields
    // only.
    case other: return TaxQuestionHasData(spi) || Text(447) || Text(448) || Text(847) || Filled(432);
    case car: return AnyFieldFilled({554, 556, 558, 560});
    case travel: return Filled(449);
    case clothing: return Filled(450);
    case selfeducation: return AnyFieldFilled({564, 566, 568, 570, 572});
    case otherexpenses: return AnyFieldFilled({452, 453, 761});
    case pool: return Ws(5) && !FieldChecked(726);
    case intdeducts: return Filled(830);
    case divdeducts: return Filled(2711);
    case donations: return Filled(459);
    case deductibleupp: return Filled(92);
    case managingtax: return Filled(461);
    case film: return Filled(510);
    case deductibleuppforeign: return Filled(211);
    case supercontribution: return Filled(574);
    case projectpool: return Filled(767);
    case forestry: return Filled(2428);
    case otherdeducts: return Filled(462) || Filled(216);
    case losses: return Filled(516) || LossesRowHasData();
    case spouseorkid: return RoundedIn(819, 1, 5) || RoundedIn(818, 1, 3) || RoundedIn(817, 1, 3);
    case senior: return AnyFieldFilled({103, 853});
    case pensioner: return AnyFieldFilled({68, 411});
    case annuity: return Filled(408);
    case healthinsurance: return Filled(106) || Filled(813) || Filled(962);
    case educationtaxref: return Filled(2596);
    case spousesuper: return AnyFieldFilled({218, 219, 856});
    case forces:
      return AnyFieldFilled({427, 486, 487, 488, 489, 490, 424, 430, 454, 455, 456, 457, 491,
                             857, 858, 859, 492, 478, 479, 855, 888, 889, 890, 101, 220});
    // A filled field is not enough: field 2 has to be checked as well.
    case medical: return AnyFieldFilled({221, 500}) && FieldChecked(2);
    case parent: return AnyFieldFilled({222, 480, 481, 483});
    case landcare: return AnyFieldFilled({881, 882, 884, 887, 955});
    case matureage: return MatureAgeHasData();
    case entrepreneurs: return AnyFieldFilled({2114, 2120, 2110});
    case otheroffsets: return AnyFieldFilled({501, 502, 505, 506, 1701});
    case earlypayments: return AnyFieldFilled({226, 509});
    case under18: return Text(122);
    case parttaxfree: return AnyFieldFilled({123, 124, 125, 513, 515});
    case familytrust: return Text(107);
    case m1: return Text(113);
    case m2: return AnyFieldFilled({120, 119, 972});
    case y22Category2: return Text(847);
    case y22Category1: return Text(447);
    case partnershipsAndTrusts: return TaxQuestionHasData(partnerships) || TaxQuestionHasData(trusts) || Text(2586);
    case SuperCoContribution: return AnyFieldFilled({2677, 2678, 2679});
    case TOFA: return Text(2706);
    case fringebenefits: return Filled(403);
    case employersupercontributions: return Filled(2712);
    case taxfreegovtpensions: return Filled(2713);
    case targetforeignincome: return Filled(2714);
    case netfininvloss: return AnyFieldFilled({2717, 2718, 2767, 2719, 2720, 2721, 2722});
    case netrentalpropertyloss: return AnyFieldFilled({2723, 2834});
    case childsupport: return Filled(2715);
  }
  return false;
}

// The order sets the priority: a screen waiting for review gives 1 whether or not the question
// holds data. The question must be a real enumerator, as it indexes kQuestions unchecked.
int GetTaxQuestionStatus(TTaxQuestion question) {
  const QString first = QString::fromLatin1(kQuestions[question].firstScreen);
  if (!first.isEmpty() && RequiresReview(first)) return 1;
  // The table gives this question no screen, so the opening screens of its two parts, trusts and
  // partnerships, stand in for it.
  if (question == partnershipsAndTrusts &&
      (RequiresReview(QStringLiteral("TQ10_06")) || RequiresReview(QStringLiteral("TQ10_02"))))
    return 1;
  if (question == other && RequiresReview(QStringLiteral("TQ19_01"))) return 1;
  if (question == funds && RequiresReview(QStringLiteral("TQManagedFunds01|prefill"))) return 1;
  return TaxQuestionHasData(question) ? 2 : 0;
}

// Compares whole names, so "fringebenefit" and "fringebenefits" stay apart. "INTEREST" gives 10,
// the place of interest in both the table and the enum. Callers have to rule out -1 before casting
// the result to TTaxQuestion.
int StrToTaxQuestion(const QString& name) {
  for (int i = 0; i < TAX_QUESTION_COUNT; ++i)
    if (name.compare(QLatin1String(kQuestions[i].name), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

namespace {
// The questions of the deductions' sections of the navigation document (its summaries left out),
// read once: the document is built into the program.
std::vector<TTaxQuestion> ReadDeductionQuestions() {
  std::vector<TTaxQuestion> questions;
  // Moves one way only, from before through inside to after, so a second section with the same id
  // adds nothing.
  enum { before, inside, after } deductions = before;  // the first item of that id
  ReadResourceTags(
      QStringLiteral("ScreenNavigation.xml"),
      [&](const TXmlTag& tag) {
        if (tag.Depth() == 2 && deductions == before && tag.Attr(QLatin1StringView("id")) == u"deductions")
          deductions = inside;
        if (tag.Depth() != 3 || deductions != inside) return;
        const QString id = tag.Attr(QLatin1StringView("id"));
        if (id.contains(QLatin1String("summary"))) return;
        const int q = StrToTaxQuestion(id);
        if (q >= 0) questions.push_back(static_cast<TTaxQuestion>(q));
      },
      [&](int depth) {
        if (depth == 2 && deductions == inside) deductions = after;
      });
  return questions;
}
}  // namespace

bool AnyDeductionQuestionHasData() {
  // Should the reading throw, the static stays uninitialised and the next call reads again. Only
  // the list is kept: the data tests run afresh on each call.
  static const std::vector<TTaxQuestion> questions = ReadDeductionQuestions();
  for (const TTaxQuestion q : questions)
    if (TaxQuestionHasData(q)) return true;
  return false;
}
