// The estimate page, the additional-information sections, the family agreement, non-lodgment,
// notes and payment-summary schedule, the education tax refund, income tests, employee shares,
// the loss worksheets, the co-contribution income test and the simple capital gains worksheet.
#include "ConvertError.h"
#include "ModelFixtures.h"
#include "ModelTestSupport.h"

namespace {
class PageSectionsTest : public ModelTest {
 protected:
  TQivoData data;
  const TElsTagMap* map = &data.FieldNumbersToElsTagsMap;
};
using ModelFixtures::Chk;
using ModelFixtures::Str;
using ModelFixtures::Table;
using ModelFixtures::Val;
using ModelFixtures::Worksheet;

// The estimate's results as "0.00" texts, never null; the three texts cleared when blank.
TEST_F(PageSectionsTest, TaxEstimatePage) {
  data.TaxCalculation.LoadFromFieldStore(map);
  for (const TPropRow& row : data.TaxCalculation.Props()) {
    const TQivoField* v = row.field(data.TaxCalculation);
    if (row.load == TLoad::Fix2 || row.load == TLoad::Fix2z) {
      EXPECT_EQ(v->GetAsString(), QStringLiteral("0.00")) << row.name;
      EXPECT_FALSE(v->IsNull()) << row.name;
    }
  }
  EXPECT_TRUE(data.TaxCalculation.RefundText.IsNull());
  EXPECT_TRUE(data.TaxCalculation.FullName.IsNull());
  EXPECT_EQ(data.TaxCalculation.CurrentDate.ELSTag, QStringLiteral("XXX"));
  EXPECT_EQ(data.TaxCalculation.TaxOffsetsAvailable.Value,
            QStringLiteral("Foreign income tax credits allowed (amount available: 0.00)"));
  EXPECT_FALSE(data.TaxCalculation.BabyBonusClaim.IsNull());

  const std::pair<double, const char*> amounts[] = {
      {ENTERED_ZERO, "0.00"}, {-644.245, "-644.25"}, {1234567.891, "1234567.89"}, {0.004, "0.00"}};
  for (const auto& [amount, text] : amounts) {
    Val(675, amount);
    Val(685, amount);
    Val(2661, amount);
    data.TaxCalculation.LoadFromFieldStore(map);
    EXPECT_EQ(data.TaxCalculation.TotalRefund.Value, QLatin1String(text)) << amount;
    EXPECT_EQ(data.TaxCalculation.FrankingCredits.Value, QLatin1String(text)) << amount;
    EXPECT_TRUE(data.TaxCalculation.TaxOffsetsAvailable.Value.endsWith(QLatin1String(text) + QLatin1Char(')')));
  }
  Str(699, "Estimated refund due");
  data.TaxCalculation.LoadFromFieldStore(map);
  EXPECT_EQ(data.TaxCalculation.RefundText.Value, QStringLiteral("Estimated refund due"));
}

// Nothing fills the additional-information sections, however full the return.
TEST_F(PageSectionsTest, AdditionalInformationStaysEmpty) {
  ModelFixtures::Investor();
  TQivoConvert::LoadAllSections(data);
  TXMLSerializer s;
  const QDomDocument doc = ModelDocument(data, s);
  int sections = 0;
  for (const TPropRow& row : data.Props()) {
    if (!QByteArray(row.name).startsWith("AI")) continue;
    ++sections;
    EXPECT_TRUE(ElementAt(doc, QLatin1String(row.name)).firstChildElement(QStringLiteral("Record")).isNull())
        << row.name;
  }
  EXPECT_EQ(sections, 13);
  EXPECT_EQ(ElementAt(doc, QStringLiteral("AIForeignTaxCredit/ForeignTaxPaid")).text(), QStringLiteral("0"));
  EXPECT_EQ(ElementAt(doc, QStringLiteral("AIForeignTaxCredit/ForeignTaxPaid")).attribute(QStringLiteral("IsNull")),
            QStringLiteral("false"));
}

TEST_F(PageSectionsTest, NotesScheduleAndNonLodgment) {
  // Notes: the lines that are not empty; a line of blanks is kept.
  SetFieldLst(399, QStringList{"First", "", "  ", "Last"});
  data.Notes.LoadFromFieldStore(map);
  ASSERT_EQ(data.Notes.Count(), 3);
  EXPECT_EQ(data.Notes.Items(1).TextData.Value, QStringLiteral("  "));
  EXPECT_TRUE(data.Notes.CurrentDate.IsNull());
  EXPECT_EQ(data.Notes.CurrentDate.ELSTag, QStringLiteral("XXX"));

  // The schedule: whole rows of six cells, blank rows left out, amounts 0 when not numbers.
  QStringList schedule;
  schedule << QStringList{"", "", "", "", "", "Payer"} << QStringList(6)
           << QStringList{"S", "1", "abc", "12.5", "P", "X"} << QStringLiteral("thirteenth");
  SetFieldLst(600, schedule);
  data.PaymentSummarySchedule.LoadFromFieldStore();
  ASSERT_EQ(data.PaymentSummarySchedule.Count(), 2);
  const TPaymentSummarySchedule& first = data.PaymentSummarySchedule.Items(0);
  EXPECT_EQ(first.PayerName.Value, QStringLiteral("Payer"));
  EXPECT_FALSE(first.PayerABN.IsNull());
  EXPECT_EQ(first.TaxWithheld.Value, 0);
  EXPECT_FALSE(first.GrossPayment.IsNull());
  EXPECT_EQ(data.PaymentSummarySchedule.Items(1).TaxWithheld.Value, 0);
  EXPECT_EQ(data.PaymentSummarySchedule.Items(1).GrossPayment.Value, 12.5);

  // Non-lodgment: an unticked box is null and False.
  Chk(701);
  data.NonLodgment.LoadFromFieldStore(map);
  EXPECT_TRUE(data.NonLodgment.NonOfTheReasonsApply.IsNull());
  EXPECT_FALSE(data.NonLodgment.NonOfTheReasonsApply.Value);
  EXPECT_TRUE(data.NonLodgment.AnyFutureYears.Value);
  EXPECT_EQ(data.NonLodgment.AnyFutureYears.ELSTag, QStringLiteral("XXX"));
}

// Students print on as many rows as their most periods; the percentage of a student's first
// row is null without a period (or with a first period of 0%), the later rows' are 0.
TEST_F(PageSectionsTest, EducationTaxRefund) {
  Val(2596, 750);
  Val(2597, 0.004);
  Table(2594, 3, {{"Amy", "P", "365"}, {"Ben", "S", "20"}, {"Amy", "S", "10"}});
  Table(2600, 6,
        {{"", "01/07/2009", "31/12/2009", "12.34567", "", "Amy"}, {"", "01/01/2010", "30/06/2010", "", "", "Amy"}});
  Table(2598, 6,
        {{"", "a1", "a2", "0", "", "Amy"}, {"", "b1", "b2", "40", "", "Amy"}, {"", "c1", "c2", "60", "", "Amy"}});
  Table(2595, 4, {{"Laptop", "1200", "50", "600"}, {"Books", "90", "", "89.999"}});
  TQivoConvert::LoadAllSections(data);
  const TEducationTaxRefundCollection& rows = data.EducationTaxRefund;
  EXPECT_EQ(rows.EducationTaxRefund.Value, 750);
  EXPECT_EQ(rows.ExcessEduExpenses.Value, 0);
  // Amy three rows, Ben one, Amy again three: each Amy collects the periods of both.
  ASSERT_EQ(rows.Count(), 7);
  const TEducationTaxRefund& a1 = rows.Items(0);
  EXPECT_EQ(a1.SharedCarePerc.Value, 12.3457);
  EXPECT_TRUE(a1.AgreedPercPerc.IsNull());             // a first agreed percentage of 0
  EXPECT_TRUE(rows.Items(1).SharedCarePerc.IsNull());  // an empty cell
  EXPECT_EQ(rows.Items(1).AgreedPercStart.Value, QStringLiteral("b1"));
  EXPECT_EQ(rows.Items(2).SharedCareStart.Value, QString());
  EXPECT_FALSE(rows.Items(2).SharedCarePerc.IsNull());
  EXPECT_EQ(rows.Items(2).AgreedPercPerc.Value, 60);
  const TEducationTaxRefund& ben = rows.Items(3);
  EXPECT_EQ(ben.StudentName.Value, QStringLiteral("Ben"));
  EXPECT_EQ(ben.EligibleDays.Value, 20);
  EXPECT_TRUE(ben.SharedCarePerc.IsNull());
  EXPECT_TRUE(ben.AgreedPercPerc.IsNull());
  EXPECT_EQ(ben.SharedCareStart.Value, QString());
  EXPECT_EQ(rows.Items(4).StudentType.Value, QStringLiteral("S"));
  EXPECT_EQ(rows.Items(6).AgreedPercStart.Value, QStringLiteral("c1"));

  const TEducationTaxRefundEducationExpencesCollection& expenses = data.EducationTaxRefundEducationExpences;
  ASSERT_EQ(expenses.Count(), 2);
  EXPECT_EQ(expenses.Items(0).AgreedPerc.Value, 50);
  EXPECT_TRUE(expenses.Items(1).AgreedPerc.IsNull());
  EXPECT_EQ(expenses.Items(1).YourShare.Value, QStringLiteral("90.00"));

  // A cell that does not convert (days that are no number, an expense or share left blank) counts
  // as none: the value is null and the load goes on.
  for (const auto& [field, width, row] :
       {std::tuple{2594, 3, QStringList{"Cy", "P", "many"}}, std::tuple{2595, 4, QStringList{"Pens", "12", "", ""}},
        std::tuple{2595, 4, QStringList{"Pens", "", "", "1"}}}) {
    ModelFixtures::Table(2594, 3, {{"Amy", "P", "1"}});
    ModelFixtures::Table(2595, 4, {});
    SetFieldLst(field, row.mid(0, width));
    EXPECT_NO_THROW(TQivoConvert::LoadAllSections(data)) << row.join('|').toStdString();
  }
  EXPECT_TRUE(data.EducationTaxRefundEducationExpences.Items(0).EligibleExpenses.IsNull());
  EXPECT_EQ(data.EducationTaxRefundEducationExpences.Items(0).YourShare.Value, QStringLiteral("1.00"));
  ModelFixtures::Table(2594, 3, {{"Cy", "P", "many"}});
  TQivoConvert::LoadAllSections(data);
  EXPECT_TRUE(data.EducationTaxRefund.Items(0).EligibleDays.IsNull());
  EXPECT_EQ(data.EducationTaxRefund.Items(0).StudentName.Value, QStringLiteral("Cy"));
}

TEST_F(PageSectionsTest, IncomeTestsSharesAndLossWorksheets) {
  Val(126, 1500);
  Val(2682, ENTERED_ZERO);
  Val(195, 10000);
  Val(196, 4000);
  Val(197, 3000);
  Val(198, 5000);
  Val(2608, 300);
  Val(2723, -150);
  Worksheet(1985, 1, [] {
    Str(710, "Acme");
    Val(712, 1000.5);
    Val(713, 1001.5);
    Val(716, ENTERED_ZERO);
  });
  TQivoConvert::LoadAllSections(data);
  EXPECT_EQ(data.IncomeTests.FringeBenefits.ELSTag, QStringLiteral("FLO"));
  EXPECT_EQ(data.IncomeTests.TargetForeignIncomeAmt.Value, 0);
  EXPECT_FALSE(data.IncomeTests.TargetForeignIncomeAmt.IsNull());
  EXPECT_TRUE(data.IncomeTests.ChildSupportPaidAmt.IsNull());
  const TEmployeeShareScheme& shares = data.EmployeeShareScheme.Items(0);
  EXPECT_EQ(shares.EligibleReduction.Value, 1000);  // halves to the even neighbour
  EXPECT_EQ(shares.NotEligibleReduction.Value, 1002);
  EXPECT_EQ(shares.Withheld.Value, 0);
  EXPECT_EQ(shares.EmployerName.ELSTag, QString());
  // 10000 less 4000, 3000 and 5000; with the foreign 300 and the partnership's -150.
  EXPECT_EQ(data.NetRentalPropertyLossWorksheetOnly.KelvandianRentalPropertyIncomeOrLoss.Value, -2000);
  EXPECT_EQ(data.NetRentalPropertyLossWorksheetOnly.SubTotal.Value, -1850);
  EXPECT_EQ(data.NetRentalPropertyLossWorksheetOnly.ForeignRentalPropertyIncomeOrLoss.ELSTag, QStringLiteral("JAG"));
  EXPECT_EQ(data.NetFinancialInvestmentLossWorksheetOnly.ForestryManagedInvSchemeDeductions.ELSTag,
            QStringLiteral("IRN"));
}

TEST_F(PageSectionsTest, CoContributionIncomeTest) {
  // No joint income worksheet: no items, the totals as they were.
  data.SuperCoContributionALL.Totals.ExpInterestTotal.Load(7);
  data.SuperCoContributionALL.LoadFromFieldStore();
  EXPECT_EQ(data.SuperCoContributionALL.Count(), 0);
  EXPECT_EQ(data.SuperCoContributionALL.Totals.ExpInterestTotal.Value, 7);
  // No income test amounts: the solely earned section keeps its state.
  data.SuperCoContributionSolelyEarned.LoadFromFieldStore();
  EXPECT_EQ(data.SuperCoContributionSolelyEarned.IntBusInc7809.Value, QString());

  const double interest[] = {10.40, 20.30, 30.50};
  for (int n = 1; n <= 3; ++n)
    Worksheet(2023, n, [&] {
      Str(710, n == 1 ? "A joint income group name longer than thirty" : "Short");
      Val(711, 100.255);
      Val(723, interest[n - 1]);
      Val(736, 1.25 * n);
      Val(713, -2.5);
    });
  Val(2776, 5000);
  Val(2794, 12.5);
  Val(195, 10000);  // gross rent: the return has income test amounts
  TQivoConvert::LoadAllSections(data);
  const TSuperCoContributionALLCollection& joint = data.SuperCoContributionALL;
  ASSERT_EQ(joint.Count(), 3);
  // The whole name: a printed worksheet shows it as typed.
  EXPECT_EQ(joint.Items(0).JointIncomeGroupName.Value, QStringLiteral("A joint income group name longer than thirty"));
  const double whole[] = {10, 20, 31};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(joint.Items(i).Intrest7806.Value, whole[i]) << i;
  EXPECT_EQ(joint.Items(0).Intrest7805.Value, QStringLiteral("100.26"));
  EXPECT_EQ(joint.Items(0).DistTrusts7805.Value, -3);  // halves away from zero
  EXPECT_EQ(joint.Totals.ExpInterestTotal.Value, 61.2);
  EXPECT_EQ(joint.Totals.BusLowValuePoolTotal.Value, 7.5);
  EXPECT_EQ(joint.Items(0).Intrest7806.ELSTag, QString());
  const TSuperCoContributionSolelyEarned& solely = data.SuperCoContributionSolelyEarned;
  EXPECT_EQ(solely.IntBusInc7809.Value, QStringLiteral("5000.00"));
  EXPECT_EQ(solely.IntBusExp7810.Value, 13);
  // The lettered lines are the calculation's, the same on every item.
  EXPECT_EQ(joint.Items(2).AAA.Value, solely.AAA.Value);
  EXPECT_EQ(joint.Items(1).FFF.Value, 10000);
  EXPECT_EQ(solely.FFF.Value, 10000);
}

TEST_F(PageSectionsTest, CoContributionAdjustments) {
  struct Case {
    std::vector<std::pair<int, const char*>> texts;
    std::array<const char*, 5> shown;  // nullptr: null
  };
  const Case cases[] = {
      {{}, {nullptr, nullptr, nullptr, nullptr, nullptr}},
      {{{2824, "75"}}, {"", "75", nullptr, nullptr, nullptr}},
      {{{2823, "40"}}, {nullptr, nullptr, "", "", "40"}},
      {{{2817, "12"}, {2818, "1"}, {2822, "2"}}, {"12", "", "1", "2", ""}},
  };
  for (const Case& c : cases) {
    for (int f : {2817, 2824, 2818, 2822, 2823}) ClearField(f);
    for (const auto& [field, text] : c.texts) Str(field, text);
    TSuperCoContributionIncomeAdjustments a;
    a.LoadFromFieldStore();
    const TQivoStringField* values[] = {&a.Section1NotEligible, &a.Section1Eligible, &a.Section2Total,
                                        &a.Section2Eligible, &a.Section2BusDed};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(values[i]->IsNull(), c.shown[static_cast<size_t>(i)] == nullptr) << i;
      if (c.shown[static_cast<size_t>(i)]) {
        EXPECT_EQ(values[i]->Value, QLatin1String(c.shown[static_cast<size_t>(i)]));
      }
    }
  }
}

// The simple capital gains worksheet reads the window as the caller keeps it.
TEST_F(PageSectionsTest, SimpleCapitalGainsWorksheet) {
  Str(397, "John Citizen");
  Str(710, "BHP shares");
  Str(714, "SN");
  Str(1113, "1234.5");
  Str(739, "01/03/2010");
  QStringList rows(24);
  rows[0] = QStringLiteral("01/07/2005");
  rows[1] = QStringLiteral("Purchase");
  rows[8] = QStringLiteral("1.1");
  SetFieldLst(1105, rows);
  TQivoConvert::LoadCGTSections(data);
  const TCGTSimpleWorksheetCollection& w = data.CGTSimpleWorksheet;
  EXPECT_EQ(w.TypeOfAsset.Value, QStringLiteral("SN - Non-active asset - Shares"));
  EXPECT_EQ(w.CostBaseIndexed.Value, QStringLiteral("1234.50"));
  EXPECT_EQ(w.DateOFCGTEvent.GetAsString(), QStringLiteral("01/03/2010"));
  EXPECT_TRUE(w.CapitalProceeds.IsNull());
  ASSERT_EQ(w.Count(), 2);  // (24 - 1) / 12 rounded
  EXPECT_EQ(w.Items(0).IndexFactor.Value, QStringLiteral("1.100"));
  EXPECT_TRUE(w.Items(1).DateIncurred.IsNull());
  SetFieldLst(1105, QStringList(12));
  data.CGTSimpleWorksheet.LoadFromFieldStore();
  EXPECT_EQ(data.CGTSimpleWorksheet.Count(), 1);
  Str(739, "not a date");
  EXPECT_THROW(data.CGTSimpleWorksheet.LoadFromFieldStore(), EConvertError);
}
}  // namespace
