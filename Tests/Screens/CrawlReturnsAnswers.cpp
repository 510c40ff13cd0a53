// The items whose screens follow answers given on an earlier screen of the item, and the Medicare
// items: each return holds what a user typed on those earlier screens (or what a download wrote
// into the return), so that the crawl meets the screens the answers lead to.

#include "../Model/ModelFixtures.h"
#include "Business/BusinessScreens.h"
#include "CrawlReturns.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "NonCommercialLosses.h"
#include "PrefillSections.h"
#include "ProgramConfig.h"
#include "ReviewManager.h"
#include "Worksheets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVariant>
#include <initializer_list>
#include <utility>

// Named, not anonymous: the helpers share a translation unit with other crawls in a unity build.
namespace crawl_answers {

using ModelFixtures::Chk;
using ModelFixtures::Str;
using ModelFixtures::Val;

// A table row of `width` cells holding the texts given by column.
QStringList CellsAt(int width, std::initializer_list<std::pair<int, const char*>> cells) {
  QStringList row;
  for (int c = 0; c < width; ++c) row << QString();
  for (const auto& [col, text] : cells) row[col] = QString::fromUtf8(text);
  return row;
}

// Stores worksheet `number` of `kind` with texts (strings), ticks (true) and amounts.
struct TCrawlEntry {
  int field;
  QVariant value;
};
void StoredWorksheet(int kind, int number, std::initializer_list<TCrawlEntry> entries) {
  ModelFixtures::Worksheet(kind, number, [&] {
    for (const TCrawlEntry& e : entries) {
      if (e.value.typeId() == QMetaType::QString)
        SetFieldStr(e.field, e.value.toString());
      else if (e.value.typeId() == QMetaType::Bool)
        SetFieldChecked(e.field);
      else
        SetFieldVal(e.field, e.value.toDouble());
    }
  });
  ZeroWorksheetWindow();
}

// The worksheet a chain of screens goes back to (as Back from the chain finds it).
void ReopenFirstWorksheet() {
  ReopenWorksheet = true;
  ReopenWorksheetNumber = 1;
}

// ---- items 5 and 6: downloaded payments the user deleted, with their reasons ------------------------

// A downloaded government payment for the return's item `label`.
QString DownloadedPayment(const char* label, const char* description, const char* taxable, const char* withheld) {
  using ModelFixtures::E;
  using ModelFixtures::V;
  return E(
      "GovtPaymentSummaryType",
      V("BenefitTypeDescription", QString::fromUtf8(description)) + V("BenefitTypeCode", QStringLiteral("NSA")) +
          V("TaxReturnLabel", QString::fromUtf8(label)) + V("PaymentPeriodStartDate", QStringLiteral("2009-07-01")) +
          V("PaymentPeriodEndDate", QStringLiteral("2010-06-30")) + V("TaxWithheldAmt", QString::fromUtf8(withheld)) +
          V("TaxableIncomeAmt", QString::fromUtf8(taxable)) + V("GroupTypeCode", QStringLiteral("G")));
}
void DownloadedPaymentsDeleted() {
  // The download kept with the return (field 2338), as the service sends it.
  const QString xml =
      QStringLiteral(
          "<?xml version=\"1.0\"?><Root xmlns=\"urn:TestNamespace\"><PrefillProxyResponse xmlns=\"%1\">"
          "<ErrorCode>0</ErrorCode><ITRResponse><ITRData xmlns=\"%2\"><GovtPaymentSummary>")
          .arg(ProgramConfig::RequiredValue(QStringLiteral("Services/Namespace")), prefill::PrefillNamespace()) +
      DownloadedPayment("5", "Newstart allowance", "2000.00", "150.00") +
      DownloadedPayment("6", "Age pension", "9000.00", "0.00") +
      QStringLiteral("</GovtPaymentSummary></ITRData></ITRResponse></PrefillProxyResponse></Root>");
  SetFieldLst(2338, QString(xml).replace(QStringLiteral("><"), QStringLiteral(">\n<")).split(QLatin1Char('\n')));
  // Both rows deleted from the tables (401, 402), each with its reason given.
  SetFieldLst(2367, {"Newstart allowance", "2000", "150", "Payment not mine", "", "CL1"});
  SetFieldLst(2368, {"Age pension", "9000", "0", "Payment not mine", "", "CL1"});
}

// ---- item 13: partnerships and trusts -----------------------------------------------------------------

// A resident aged 60 at the end of the year: the partnerships' income from working follows.
void ResidentOfSixty() {
  Chk(2);
  Str(27, "15/03/1950");
}
// A trust's share with a credit for tax paid by the trustee.
void TrusteeCredit() {
  SetFieldLst(895, CellsAt(14, {{0, "Family trust"}, {2, "5000"}, {11, "300"}}));
  Val(907, 300);
}

// ---- item 16: deferred non-commercial business losses ---------------------------------------------------

// An activity of a partner or a sole trader with a loss, which passed the assessable income test, as
// its screens store it; 1805 shows it again (as Back from its chain does).
void LossActivity(int typeField) {
  StoredWorksheet(BUSINESS_ACTIVITY_KIND, 1,
                  {{710, IndustryDescriptions().value(0)}, {typeField, true}, {729, 4000.0}, {716, true}});
  ReopenFirstWorksheet();
}
void PartnershipLoss() {
  Val(291, 5000);  // business income at item 15 (its net income follows), none at item 13
  LossActivity(711);
}
void SoleTraderLoss() { LossActivity(712); }
void SoleTraderLossOfTheTaxBreak() {
  Val(2614, 5000);
  LossActivity(712);
}

// ---- items 20 and 24 ---------------------------------------------------------------------------------------

// Exempt foreign employment income (2307), which the excess foreign income tax screen follows.
void ExemptForeignEmploymentIncome() {
  SetFieldLst(1394, CellsAt(8, {{0, "Engineer in Fiji"}, {1, "5000"}, {2, "0"}}));
  Val(2639, 5000);
}
// Other income of categories 1 (other) and 2 chosen on 2604.
void OtherIncomeCategories() { Val(552, 2 | 8); }

// ---- item 23: forestry managed investment schemes (typed on 3002's new worksheet, as each is shown) ------

void Choose(int field, const char* typed) {
  auto* list = qobject_cast<QComboBox*>(qobject_cast<TKitScreen*>(FrameWnd->CurrentScreen())->ControlFor(field));
  list->setFocus();
  QTest::keyClicks(list, QString::fromLatin1(typed));
}
void TypeInterest(const char* participation) {
  QLineEdit* description = qobject_cast<TKitScreen*>(FrameWnd->CurrentScreen())->EditFor(710);
  description->setFocus();
  QTest::keyClicks(description, QStringLiteral("Pine plantation"));
  Choose(711, participation);
  Choose(712, "N");
}
void AnInitialParticipant() { TypeInterest("I"); }
void ASubsequentParticipant() { TypeInterest("S"); }

// ---- item 12: employee share schemes ----------------------------------------------------------------------

void DiscountEligibleForTheReduction() {
  StoredWorksheet(1985, 1, {{710, QStringLiteral("Acme Ltd")}, {712, 800.0}});
  Val(2693, 800);
}

// ---- the deductions section ------------------------------------------------------------------------------

// What the download writes: the reminder about work-related expenses, or last year's deductions.
void WorkExpensesReminderDownloaded() {
  Chk(2589);
  MarkForReview(QStringLiteral("TQPlad"));
}
void PriorYearDeductionsDownloaded() { Chk(2344); }
// D1: every method of car expenses chosen.
void EveryCarMethod() {
  for (int f : {831, 832, 833, 834}) Chk(f);
}
// D4: expenses of categories A (with E), B, C and D.
void SelfEducationCategories() {
  SetFieldLst(564, {"Course fees", "800"});
  SetFieldLst(566, {"Laptop", "300"});
  SetFieldLst(568, {"Printer repair", "100"});
  SetFieldLst(570, {"Car to university", "200"});
}
// D12: a foreign pension at item 20.
void ForeignPension() {
  SetFieldLst(442, CellsAt(6, {{0, "UK pension"}, {1, "P"}, {2, "12000"}, {3, "0"}, {4, "0"}}));
  Val(189, 12000);
}
// D14: a project as 4902 stores it, started this year.
void AProjectOfThisYear() {
  StoredWorksheet(
      16, 1,
      {{710, QStringLiteral("Mine shaft")}, {716, QStringLiteral("01/08/2009")}, {717, QStringLiteral("30/06/2019")}});
  ReopenFirstWorksheet();
}

// ---- A2: the part-year tax-free threshold ---------------------------------------------------------------------

void BecameAResident() { Str(513, "01/11/2009"); }

// ---- M1: the Medicare levy reduction or exemption ---------------------------------------------------------

// The days in the exemption categories (7405): medical (1), foreign residents (2), not entitled (3).
void ExemptionDays(double medical, double foreign, double notEntitled) {
  if (medical > 0) Val(517, medical);
  if (foreign > 0) Val(519, foreign);
  if (notEntitled > 0) Val(521, notEntitled);
}
void ASpouse(bool fullYear) {
  Str(262, "Citizen");
  if (fullYear) Chk(266);
}
void MedicalWithoutSpouse() { ExemptionDays(100, 0, 0); }
// Medical days with a spouse for all or part of the year, with a family agreement or without.
template <bool FullYear, bool Agreement>
void MedicalWithSpouse() {
  ExemptionDays(100, 0, 0);
  ASpouse(FullYear);
  if (Agreement) Val(875, 10);
}
void MedicalAndForeignWithSpouseAllYear() {
  ExemptionDays(100, 100, 0);
  ASpouse(true);
}
void ForeignAllYear() { ExemptionDays(0, 365, 0); }
void ForeignAndNotEntitled() { ExemptionDays(0, 100, 100); }

// ---- M2: the Medicare levy surcharge ------------------------------------------------------------------------

void OneDependentChild() { Val(118, 1); }
void IncomeTestsAnswered() {
  for (int f : {2728, 2729, 2732, 2733}) Chk(f);
}
void ChildAndIncomeTests() {
  OneDependentChild();
  IncomeTestsAnswered();
}
void ChildIncomeTestsAndSpouse() {
  ChildAndIncomeTests();
  ASpouse(true);
}
void AnotherInsurersPolicy() { Chk(962); }

// ---- A3: the super co-contribution ----------------------------------------------------------------------------

void EligibleTaxpayer() {
  Str(27, "15/03/1970");
  Val(96, 40000);
}
// A joint income group that earned part of the return's bonuses (item 22).
void AJointIncomeGroup() {
  EligibleTaxpayer();
  Val(200, 1000);
  StoredWorksheet(2023, 1, {{710, QStringLiteral("Family")}, {718, 400.0}});
}
// An item-13 partnership whose worksheet says its distribution is business income and has not
// been shown since it was made.
void ABusinessPartnership() {
  EligibleTaxpayer();
  SetFieldLst(894, CellsAt(16, {{0, "Brown"}, {2, "500"}}));
  StoredWorksheet(2064, 1, {{710, QStringLiteral("Brown")}, {712, 500.0}, {713, 50.0}, {715, true}, {719, true}});
}

}  // namespace crawl_answers

std::vector<TAreaCrawl> AnswerAreaCrawls() {
  using namespace crawl_answers;
  return {
      {"items 5 and 6: downloaded payments deleted", DownloadedPaymentsDeleted, 802, 804},
      {"items 5 and 6: downloaded payments deleted", DownloadedPaymentsDeleted, 902, 903},
      {"item 13: a resident of 60", ResidentOfSixty, 1505, 1505},
      {"item 13: a trustee's credit", TrusteeCredit, 1509, 1509},
      {"item 16: a partnership's loss", PartnershipLoss, 1801, 1801},
      {"item 16: a partnership's loss", PartnershipLoss, 1805, 1805},
      {"item 16: a sole trader's loss", SoleTraderLoss, 1805, 1805},
      {"item 16: a sole trader's loss", SoleTraderLoss, 1815, 1815},
      {"item 16: a loss of the tax break", SoleTraderLossOfTheTaxBreak, 1805, 1805},
      {"item 20: exempt foreign employment income", ExemptForeignEmploymentIncome, 2318, 2318},
      {"item 24: other income of categories 1 and 2", OtherIncomeCategories, 2604, 2604},
      {"item 24: other income of categories 1 and 2", OtherIncomeCategories, 2607, 2607},
      {"item 23: an initial participant", nullptr, 3002, 3002, nullptr, nullptr, AnInitialParticipant},
      {"item 23: a subsequent participant", nullptr, 3002, 3002, nullptr, nullptr, ASubsequentParticipant},
      {"item 12: a discount eligible for the reduction", DiscountEligibleForTheReduction, 3204, 3204},
      {"deductions: the work expenses reminder", WorkExpensesReminderDownloaded, 3501, 3501},
      {"deductions: last year's deductions", PriorYearDeductionsDownloaded, 3501, 3501},
      {"D1: every car method", EveryCarMethod, 3603, 3609},
      {"D4: categories A to E", SelfEducationCategories, 3903, 3906},
      {"D12: a foreign pension", ForeignPension, 4701, 4701},
      {"D14: a project", AProjectOfThisYear, 4902, 4902},
      {"A2: became a resident", BecameAResident, 7102, 7102},
      {"M1: medical, no spouse", MedicalWithoutSpouse, 7405, 7405},
      {"M1: medical, no spouse", MedicalWithoutSpouse, 7408, 7408},
      {"M1: medical, a spouse all year, an agreement", MedicalWithSpouse<true, true>, 7405, 7406},
      {"M1: medical, a spouse all year, an agreement", MedicalWithSpouse<true, true>, 7410, 7410},
      {"M1: medical and foreign, a spouse all year", MedicalAndForeignWithSpouseAllYear, 7406, 7406},
      {"M1: medical and foreign, a spouse all year", MedicalAndForeignWithSpouseAllYear, 7409, 7409},
      {"M1: medical, a spouse part of the year, an agreement", MedicalWithSpouse<false, true>, 7405, 7405},
      {"M1: medical, a spouse part of the year, an agreement", MedicalWithSpouse<false, true>, 7407, 7407},
      {"M1: medical, a spouse part of the year", MedicalWithSpouse<false, false>, 7407, 7407},
      {"M1: foreign all year", ForeignAllYear, 7405, 7405},
      {"M1: foreign and not entitled", ForeignAndNotEntitled, 7405, 7405},
      {"M2: a dependent child", OneDependentChild, 7503, 7503},
      {"M2: a child and the income tests", ChildAndIncomeTests, 7503, 7504},
      {"M2: a child, the income tests and a spouse", ChildIncomeTestsAndSpouse, 7504, 7504},
      {"M2: another insurer's policy", AnotherInsurersPolicy, 7508, 7508},
      {"A3: a joint income group", AJointIncomeGroup, 7805, 7806},
      {"A3: a business partnership", ABusinessPartnership, 7813, 7813},
  };
}
