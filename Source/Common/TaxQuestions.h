#pragma once
// The interview's questions (one per item of the return), and for each the screen class that
// opens it, whether the return holds data for it and whether that data waits for review.
// The identifiers are the section ids of the interview navigation document.

#include <QString>
#include <functional>

enum TTaxQuestion {
  salary,
  allowances,
  lumpsums,
  termination,
  governmentAllowances,
  pensions,
  otherpensions,
  superlumpsum,
  attributedpsi,
  fringebenefit,
  interest,
  dividends,
  employeesharescheme,
  funds,
  partnerships,
  trusts,
  psi,
  business,
  businessloss,
  farm,
  cgt,
  foreignent,
  foreignsource,
  rent,
  bonuses,
  fmis,
  spi,
  other,
  car,
  travel,
  clothing,
  selfeducation,
  otherexpenses,
  pool,
  intdeducts,
  divdeducts,
  donations,
  deductibleupp,
  managingtax,
  film,
  deductibleuppforeign,
  supercontribution,
  projectpool,
  forestry,
  otherdeducts,
  losses,
  spouseorkid,
  senior,
  pensioner,
  annuity,
  healthinsurance,
  educationtaxref,
  spousesuper,
  forces,
  medical,
  parent,
  landcare,
  matureage,
  entrepreneurs,
  otheroffsets,
  earlypayments,
  under18,
  parttaxfree,
  familytrust,
  m1,
  m2,
  y22Category2,
  y22Category1,
  partnershipsAndTrusts,
  SuperCoContribution,
  TOFA,
  fringebenefits,
  employersupercontributions,
  taxfreegovtpensions,
  targetforeignincome,
  netfininvloss,
  netrentalpropertyloss,
  childsupport,
};
constexpr int TAX_QUESTION_COUNT = childsupport + 1;

// What the catalogue asks of the calculation, a higher layer, which installs it.
struct TQuestionCatalogueHooks {
  // The managed-fund totals, recomputed, show trust income. Not installed: they do not.
  std::function<bool()> managedFundsHaveTrustIncome = {};
};
void SetQuestionCatalogueHooks(TQuestionCatalogueHooks hooks);

bool TaxQuestionHasData(TTaxQuestion question);
// 0 no data, 1 needs review, 2 has data.
int GetTaxQuestionStatus(TTaxQuestion question);
// The ordinal of a question's identifier (case ignored); -1 when it names none.
int StrToTaxQuestion(const QString& name);
// Some deduction section of the navigation document ("ScreenNavigation") has data. Throws
// EQivoXMLResourceError when the document is missing or not well-formed.
bool AnyDeductionQuestionHasData();
