// Health insurance, Medicare net medical expenses, and business and personal services income:
// the rows written, a repeated download, typed rows and the summary lines.

#include "SectionFixture.h"

using namespace section_test;

namespace {

using HealthAndBusiness = SectionFixture;

PHIPolicyDetailType Policy(const char* cover, const char* insurer, const char* number) {
  PHIPolicyDetailType d;
  d.CoverType = Text(cover);
  d.PolicyIdentityCode = Text(insurer);
  d.PolicyNumber = Text(number);
  return d;
}

PHIPolicyType Cover(const char* cover, const char* number) {
  PHIPolicyType p;
  p.CoverPeriodStartDate = DateItem(QDate(2009, 7, 1));
  p.CoverPeriodEndDate = DateItem(QDate(2010, 6, 30));
  p.PolicyDetails = Policy(cover, "ABC", number);
  return p;
}

TEST_F(HealthAndBusiness, HospitalCoverPeriodsGoToTheSurchargeTable) {
  SetRows(972, {"01/07/2009|30/06/2010|H|XYZ|9|typed|N|2|"});
  ITRDataType data;
  data.PHIPolicies = std::vector{Cover("H", "1"), Cover("Hospital", "2"), Cover("E", "3")};
  data.PHIPoliciesLastUpdatedDate = Updated(1);
  Download(Answer(data));
  EXPECT_EQ(Status("MLS"), QStringLiteral("1"));
  const QStringList rows{"01/07/2009|30/06/2010|H|XYZ|9|typed|N|2|", "01/07/2009|30/06/2010|H|ABC|1||Y|0|",
                         "01/07/2009|30/06/2010|Hospital|ABC|2||Y|0|"};
  EXPECT_EQ(Rows(972, 9), rows);
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQM2_13")));
  EXPECT_EQ(SummaryLine("TMedicareLevySurchargePrefill", "MLS"), QStringLiteral("MLS|1|0|1|0|0|2|1|^"));
  // Only "Hospital" cover: no data, and the table stays as it was.
  data.PHIPolicies = std::vector{Cover("Hospital", "2")};
  data.PHIPoliciesLastUpdatedDate = Updated(2);
  Download(Answer(data));
  EXPECT_EQ(Status("MLS"), QStringLiteral("0"));
  EXPECT_EQ(Rows(972, 9), rows);
}

TEST_F(HealthAndBusiness, RebateStatementsGoToTheOffsetTable) {
  SetRows(813, {"H|XYZ|9|100||20||||typed|N|2|"});
  PHIRebateType rebate;
  rebate.PolicyDetails = Policy("H", "ABC", "77");
  rebate.MaxRebateAfterReductionsAmt = Money("1234.60");
  rebate.MedicareRebateAmt = Money("0");
  ITRDataType data;
  data.PHIRebates = std::vector{rebate};
  data.PHIRebatesLastUpdatedDate = Updated(1);
  const PrefillProxyResponse answer = Answer(data);
  Download(answer);
  const QStringList rows{"H|XYZ|9|100||20||||typed|N|2|", "H|ABC|77|1235||0|||||Y|0|"};
  EXPECT_EQ(Rows(813, 13), rows);
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQr6_13")));
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TPrivHealthInsPrefill"));
  section->SetResponse(&answer);
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();
  EXPECT_EQ(Rows(813, 13), rows);
  QStringList cells = *GetFieldLst(813);
  cells[13 + 5] = QStringLiteral("5");  // the Medicare rebate edited
  SetFieldLst(813, cells);
  EXPECT_EQ(SummaryLine("TPrivHealthInsPrefill", "PHI"), QStringLiteral("PHI|1|1|0|0|0|0|1|^"));
  cells[13 + 1] = QStringLiteral("ABD");  // the insurer code edited: not found any more
  SetFieldLst(813, cells);
  EXPECT_EQ(SummaryLine("TPrivHealthInsPrefill", "PHI"), QStringLiteral("PHI|1|0|1|0|0|0|0|^"));
}

TEST_F(HealthAndBusiness, MedicareServicesAreNumberedOverAllMembers) {
  SetRows(500, {"Dentist|300|0|0|N|2|"});
  const auto service = [](const char* type, const char* charge, const char* benefit) {
    MedicalExpensesType e;
    e.ServiceType = Text(type);
    e.ChargeAmt = Money(charge);
    e.TotalBenefitsPaid = Money(benefit);
    return e;
  };
  MemberDetailsType ann, ben;
  ann.GivenName = Text("Ann");
  ann.MedicalExpenses = std::vector{service("GP", "60", "40.5"), service("Xray", "120", "100")};
  ben.GivenName = Text("Ben");
  ben.MedicalExpenses = std::vector{service("GP", "60", "40")};
  ITRDataType data;
  data.MedicareData = MedicareDataType{std::vector{ann, ben}};
  Download(Answer(data));
  EXPECT_EQ(Status("MEDINET"), QStringLiteral("1"));
  // (the offset's calculation fills in each row's net amount)
  const QStringList rows{"Dentist|300|0|300|N|2|", "1 - Medicare - Ann - GP|60|41|19|Y|0|",
                         "2 - Medicare - Ann - Xray|120|100|20|Y|0|", "3 - Medicare - Ben - GP|60|40|20|Y|0|"};
  EXPECT_EQ(Rows(500, 7), rows);
  EXPECT_TRUE(FieldChecked(2455));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQT8_01")));
  EXPECT_EQ(SummaryLine("TMedicarePrefill", "MEDINET"), QStringLiteral("MEDINET|1|0|0|0|0|3|1|^"));
  Download(Answer(data));  // a second download is always an update and writes the same rows
  EXPECT_EQ(Status("MEDINET"), QStringLiteral("3"));
  EXPECT_EQ(Rows(500, 7), rows);
  Download(Answer(ITRDataType{}));  // no data: the rows stay
  EXPECT_EQ(Rows(500, 7), rows);
}

TEST_F(HealthAndBusiness, BusinessSummariesOfTypeFourGoToTheirTables) {
  const auto summary = [](quint32 type, const char* gross, const char* tax, const char* super) {
    BusinessAndPersonalServiceIncomePaymentSummaryType s;
    s.PaymentSummaryType = Text("B");
    s.PayerName = Text("Payer");
    s.PayerABN = Text("51824753556");
    s.TotalAmtTaxPaid = Money(tax);
    s.PaymentType = PositiveInt(type);
    s.GrossPaymentAmt = gross ? Money(gross) : std::nullopt;
    s.ReportableEmployerSuperContributionsAmt = super ? Money(super) : std::nullopt;
    return s;
  };
  SetRows(2712, {"Typed|10|N|2|1||"});
  ITRDataType data;
  data.BusinessAndPersonalServiceIncomePaymentSummary =
      std::vector{summary(1, "5", "1", nullptr), summary(4, "1000", "100", "250"), summary(4, nullptr, "30", nullptr),
                  summary(4, "0", "0", nullptr)};
  data.BusinessAndPersonalServiceIncomeLastUpdatedDate = Updated(1);
  Download(Answer(data));
  EXPECT_EQ(Status("DVLP"), QStringLiteral("1"));
  EXPECT_EQ(Rows(102, 8), (QStringList{"51824753556|Payer|1000|100|Y|0|1|", "51824753556|Payer|0|30|Y|0|2|"}));
  EXPECT_EQ(Rows(2712, 7), (QStringList{"Typed|10|N|2|1||", "Payer 51824753556|250|Y|0|1||DVLP"}));
  EXPECT_TRUE(FieldChecked(2836));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ08_12")));
  EXPECT_TRUE(InformationOnlyItemHasData(QStringLiteral("TDVLPPaymentSummaries")));  // a type-1 summary came
  // The type-1 summary with a gross payment takes the first number of the comparison, so the
  // income records are each compared with the row before their own (2 changed) and the zero one
  // finds none (new); the contribution is found unchanged.
  EXPECT_EQ(SummaryLine("TDVLPPrefill", "DVLP"), QStringLiteral("DVLP|1|2|1|0|0|1|1|^"));
  Download(Answer(ITRDataType{}));
  EXPECT_TRUE(Rows(102, 8).isEmpty());
  EXPECT_EQ(Rows(2712, 7), QStringList{"Typed|10|N|2|1||"});
}

TEST_F(HealthAndBusiness, AnEmptyListCountsAsNoData) {
  MedicalExpensesType gp;
  gp.ServiceType = Text("GP");
  gp.ChargeAmt = Money("60");
  gp.TotalBenefitsPaid = Money("40");
  MemberDetailsType ann;
  ann.GivenName = Text("Ann");
  ann.MedicalExpenses = std::vector{gp};
  ITRDataType data;
  data.MedicareData = MedicareDataType{std::vector{ann}};
  Download(Answer(data));
  QStringList cells = *GetFieldLst(500);
  cells[1] = QStringLiteral("75");  // the user corrected the charge
  SetFieldLst(500, cells);
  // <MemberDetails/> and <PHIRebates/>: no data, the rows and the review marks stay as they were.
  ITRDataType empty;
  empty.MedicareData = MedicareDataType{std::vector<MemberDetailsType>{}};
  empty.PHIRebates = std::vector<PHIRebateType>{};
  empty.PHIRebatesLastUpdatedDate = Updated(1);
  MarkReviewed(QStringLiteral("TQr6_13"));
  Download(Answer(empty));
  EXPECT_EQ(Status("MEDINET"), QStringLiteral("0"));
  EXPECT_EQ(*GetFieldLst(500), cells);
  EXPECT_TRUE(FieldChecked(2455));
  EXPECT_EQ(Status("PHI"), QStringLiteral("0"));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQr6_13")));
}

}  // namespace
