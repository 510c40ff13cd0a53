// Worksheets copied one item per worksheet: rental properties, managed funds, termination
// payments, super lump sums, super income streams and annuities.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"

namespace {
class WorksheetSectionsTest : public ModelTest {};
using ModelFixtures::Chk;
using ModelFixtures::Str;
using ModelFixtures::Val;
using ModelFixtures::Worksheet;

TEST_F(WorksheetSectionsTest, RentalProperties) {
  TQivoData data;
  data.RentalProperty.LoadFromFieldStore(&data.FieldNumbersToElsTagsMap);
  EXPECT_EQ(data.RentalProperty.Count(), 0);

  // The gross rent less expenses without its sign and "L" for a loss; an entered zero is 0.
  const std::pair<double, double> nets[] = {{-1500, 1500}, {0.0, 0}, {ENTERED_ZERO, 0}, {250.5, 250.5}};
  int n = 0;
  for (const auto& [net, shown] : nets)
    Worksheet(4, ++n, [net = net] {
      Str(710, "1 Long Rd");
      Str(712, "Hillside");
      if (net != 0) Val(740, net);
      Val(1103, ENTERED_ZERO);
      Val(1105, ENTERED_ZERO);
      Str(745, "50.00%");
      Val(720, 100);
      Val(738, 50.5);
      Val(1124, 75.25);
    });
  data.RentalProperty.LoadFromFieldStore(&data.FieldNumbersToElsTagsMap);
  ASSERT_EQ(data.RentalProperty.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    const TRentalProperty& p = data.RentalProperty.Items(i);
    EXPECT_EQ(p.GrossRentLessExpenses.Value, nets[i].second) << i;
    EXPECT_FALSE(p.GrossRentLessExpenses.IsNull()) << i;
    EXPECT_EQ(p.GrossRentLoss.Value, i == 0 ? QStringLiteral("L") : QString()) << i;
  }
  const TRentalProperty& p = data.RentalProperty.Items(0);
  // The five address texts with a blank between each two, empty parts included.
  EXPECT_EQ(p.CompleteAddress.Value, QStringLiteral("1 Long Rd  Hillside  "));
  EXPECT_EQ(p.CompleteAddress.ELSTag, QString());
  EXPECT_EQ(p.Suburb.ELSTag, QStringLiteral("XXX"));
  // Entered zeros load as 0 whether read with or without the zero-tiny reading.
  EXPECT_FALSE(p.GrossRentShare.IsNull());
  EXPECT_EQ(p.GrossRentShare.Value, 0);
  EXPECT_EQ(p.AdvertisingShare.Value, 0);
  EXPECT_TRUE(p.RentalIncomeShare.IsNull());
  // The ownership and (W): the whole of the expenses (D) to (V) and the taxpayer's share of it.
  EXPECT_EQ(p.OwnershipPercentage.Value, QStringLiteral("50.00%"));
  EXPECT_EQ(p.TotalExpenses.Value, 150.5);
  EXPECT_EQ(p.TotalExpensesShare.Value, 75.25);
}

TEST_F(WorksheetSectionsTest, ManagedFundsKeepOnlyTheTaxpayersShare) {
  Worksheet(799, 1, [] { Str(739, "Growth Trust"); });
  TManagedFundsALLCollection funds;
  funds.LoadFromFieldStore(nullptr);
  ASSERT_EQ(funds.Count(), 1);
  const TManagedFundsALL& f = funds.Items(0);
  EXPECT_EQ(f.FundName.Value, QStringLiteral("Growth Trust"));
  EXPECT_TRUE(f.TrustFrankingCreditsYourShare.IsNull());
  EXPECT_FALSE(f.TrustFrankingCreditsTotAmt.IsNull());
  EXPECT_EQ(f.TrustFrankingCreditsTotAmt.Value, 0);
  EXPECT_FALSE(f.AccountNumber.IsNull());
  EXPECT_FALSE(funds.DateDownloaded.IsNull());
}

// The check boxes of a termination payment as the printed worksheet shows them.
TEST_F(WorksheetSectionsTest, TerminationPaymentAnswers) {
  struct Case {
    std::vector<int> ticked;
    const char* transitional;
    bool transitionalYes, transitionalNo;
    const char* related;
    const char* death;
    const char* type;
    bool dependantYes, dependantNo;
  };
  const Case cases[] = {
      {{}, "", false, false, "", "N", "N/A", false, false},
      {{713, 718}, "Y", true, false, "", "N", "N/A", false, false},
      {{718, 719}, "N", false, true, "N", "N", "N/A", false, false},
      {{722, 719, 714}, "", false, false, "Y", "Y", "", false, true},
      {{714, 715}, "", false, false, "", "Y", "Dependant", true, false},
      {{714, 716}, "", false, false, "", "Y", "Non-dependant", false, true},
      {{715, 716}, "", false, false, "", "N", "N/A", false, false},
  };
  int n = 0;
  for (const Case& c : cases)
    Worksheet(1684, ++n, [&] {
      for (int box : c.ticked) Chk(box);
      if (n == 1) Val(711, 1234.56);
      if (n == 2) Val(711, ENTERED_ZERO);
    });
  TEmploymentTerminationWorksheetOnlyCollection payments;
  payments.LoadFromFieldStore(nullptr);
  ASSERT_EQ(payments.Count(), n);
  for (int i = 0; i < n; ++i) {
    const Case& c = cases[i];
    const TEmploymentTerminationWorksheetOnly& p = payments.Items(i);
    EXPECT_EQ(p.TransitionalTermination.Value, QLatin1String(c.transitional)) << i;
    EXPECT_EQ(p.TransitionalYes.Value, c.transitionalYes) << i;
    EXPECT_EQ(p.TransitionalNo.Value, c.transitionalNo) << i;
    EXPECT_EQ(p.RelatedToPriorPayment.Value, QLatin1String(c.related)) << i;
    EXPECT_EQ(p.RelatedToPriorPaymentYes.Value, QLatin1String(c.related) == QLatin1String("Y")) << i;
    EXPECT_EQ(p.RelatedToPriorPaymentNo.Value, QLatin1String(c.related) == QLatin1String("N")) << i;
    EXPECT_EQ(p.DeathBenefit.Value, QLatin1String(c.death)) << i;
    EXPECT_EQ(p.DeathBenefitType.Value, QLatin1String(c.type)) << i;
    EXPECT_EQ(p.DeathBenefitYes.Value, QLatin1String(c.death) == QLatin1String("Y")) << i;
    EXPECT_EQ(p.DeathBenefitNo.Value, QLatin1String(c.death) == QLatin1String("N")) << i;
    EXPECT_EQ(p.DependantYes.Value, c.dependantYes) << i;
    EXPECT_EQ(p.DependantNo.Value, c.dependantNo) << i;
  }
  // Tax withheld in whole dollars, null when blank; a blank component reads 0 and is not null.
  EXPECT_EQ(payments.Items(0).TaxWithheld.Value, QStringLiteral("1235"));
  EXPECT_EQ(payments.Items(1).TaxWithheld.Value, QStringLiteral("0"));
  EXPECT_TRUE(payments.Items(2).TaxWithheld.IsNull());
  EXPECT_FALSE(payments.Items(0).TaxableComponent.IsNull());
  EXPECT_EQ(payments.Items(0).TaxableComponent.Value, 0);
}

TEST_F(WorksheetSectionsTest, SuperIncomeStreamsAndAnnuities) {
  Worksheet(1675, 1, [] {
    Str(720, "Pension Fund");
    Val(712, 1234.56);
    Val(713, ENTERED_ZERO);
  });
  Worksheet(1680, 1, [] {
    Str(710, "Annuity Co");
    Val(712, ENTERED_ZERO);
    Val(713, 0.004);
  });
  TQivoData data;
  TQivoConvert::LoadAllSections(data);
  const TSuperIncomeStreamWorksheet& stream = data.SuperIncomeStreamWorksheet.Items(0);
  EXPECT_EQ(stream.TaxWithheld.Value, QStringLiteral("1234.56"));
  EXPECT_EQ(stream.TaxedElement.Value, 0);  // an entered zero
  EXPECT_FALSE(stream.TaxedElement.IsNull());
  for (const TQivoDoubleField* blank :
       {&stream.UntaxedElement, &stream.TaxOffsetAmount, &stream.LumpSumTaxFreeComponent})
    EXPECT_TRUE(blank->IsNull());
  EXPECT_EQ(stream.PayerName.ELSTag, QStringLiteral("XXX"));
  const TNonSuperAnnuityWorksheet& annuity = data.NonSuperAnnuityWorksheet.Items(0);
  EXPECT_TRUE(annuity.TaxWithheld.IsNull());
  EXPECT_EQ(annuity.GrossAmount.Value, 0);           // an entered zero
  EXPECT_EQ(annuity.DeductibleAmount.Value, 0.004);  // read without the zero-tiny reading
}

// Super lump sums as the printed worksheet shows them: entered zeros as 0, the death benefit
// "Y", "N" or unanswered, and its type.
TEST_F(WorksheetSectionsTest, SuperLumpSumsFormatted) {
  Worksheet(1682, 1, [] {
    Str(721, "A");
    Val(711, ENTERED_ZERO);
    Chk(714);
    Chk(719);
  });
  Worksheet(1682, 2, [] {
    Str(721, "B");
    Chk(714);
    Chk(720);
  });
  Worksheet(1682, 3, [] {
    Str(721, "C");
    Chk(718);
  });
  Worksheet(1682, 4, [] { Str(721, "D"); });
  TSuperLumpSumWorksheetFormatted sums;
  sums.LoadFromFieldStore();
  ASSERT_EQ(sums.Count(), 4);
  const char* types[] = {"Non-dependant", "N/A", "N/A", "N/A"};
  const char* deaths[] = {"Y", "Y", "N", ""};
  for (int i = 0; i < 4; ++i) {
    const TSuperLumpSumFormatted& s = sums.Items(i);
    EXPECT_EQ(s.DeathBenefitType.Value, QLatin1String(types[i])) << i;
    EXPECT_EQ(s.DeathBenefit.Value, QLatin1String(deaths[i])) << i;
    ASSERT_TRUE(s.IsDeathBenefit) << i;
  }
  EXPECT_FALSE(sums.Items(3).IsDeathBenefit->IsNull());
  EXPECT_FALSE(sums.Items(3).IsDeathBenefit->Value);
  EXPECT_EQ(sums.Items(0).TaxWithheld.Value, 0);
  EXPECT_FALSE(sums.Items(0).TaxWithheld.IsNull());
  EXPECT_EQ(sums.Items(0).Name.Value, QStringLiteral("A"));
  // The item publishes the summary's thirteen values, then its own.
  const TPropTable& rows = sums.Items(0).Props();
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_STREQ(rows.front().name, "ID");
  EXPECT_STREQ(rows.back().name, "DeathBenefit");
}
}  // namespace
