// Super lump sums: one worksheet item per downloaded payment summary after the user's own, the
// item's fields and death-benefit answer, the identifiers, a repeated download, a record that
// cannot be written and the summary line.

#include "SectionFixture.h"
#include "SuperLumpSum.h"

using namespace section_test;

namespace {

using SuperLumpSums = SectionFixture;

NonGovtSuperLumpSumPaymentSummaryType LumpSum(const QString& payer, const char* deathBenefit, const char* type) {
  NonGovtSuperLumpSumPaymentSummaryType s;
  s.PayerName = StringItem(payer);
  s.PayerABN = Text(" 51824753556 ");
  s.PaymentDate = DateItem(QDate(2010, 3, 31));
  s.TotalAmtTaxPaid = Money("0");
  s.TaxableComponent = Money("1234.99");
  s.TaxFreeComponent = Money("50");
  s.DeathBenefit = Text(deathBenefit);
  s.DeathBenefitType = Text(type);
  return s;
}

PrefillProxyResponse LumpSums(std::vector<NonGovtSuperLumpSumPaymentSummaryType> records, int day = 1) {
  ITRDataType data;
  data.NonGovtSuperLumpSumPaymentSummary = std::move(records);
  data.NonGovtSuperLumpSumLastUpdatedDate = Updated(day);
  return Answer(std::move(data));
}

// Each stored item as "name|payer|ABN|date|tax|taxed|untaxed|tax-free|death benefit|type|ID", read
// back from the worksheets as the screens read them.
QStringList Items() {
  TSuperLumpSumWorksheet sums;
  sums.LoadFromReturn();
  QStringList items;
  for (int i = 0; i < sums.Count(); ++i) {
    const TSuperLumpSum& s = sums.Items(i);
    const QString death = !s.IsDeathBenefit         ? QStringLiteral("-")
                          : s.IsDeathBenefit->Value ? QStringLiteral("Y")
                                                    : QStringLiteral("N");
    items << QStringList{s.Name.Value,
                         s.PayerName.Value,
                         s.PayerABN.Value,
                         s.PaymentDate.IsNull() ? QString() : s.PaymentDate.GetAsString(),
                         QString::number(s.TaxWithheld.Value),
                         QString::number(s.TaxedElement.Value),
                         QString::number(s.UntaxedElement.Value),
                         QString::number(s.TaxFreeComponent.Value),
                         death,
                         s.DeathBenefitType.Value,
                         s.ID.IsNull() ? QString() : QString::number(s.ID.Value)}
                 .join(QLatin1Char('|'));
  }
  return items;
}

void EnterOwnLumpSum() {
  TSuperLumpSumWorksheet sums;
  TSuperLumpSum& own = sums.AddItem();
  own.PayerName.Load(QStringLiteral("My fund"));
  own.TaxWithheld.Load(300);
  sums.SaveToReturn();
}

void ApplyAgain(const PrefillProxyResponse& answer) {
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TNonGovtSuperLumpSumPrefill"));
  section->SetResponse(&answer);
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();
}

const QString kOwn = QStringLiteral("My fund|My fund|||300|0|0|0|N||");

TEST_F(SuperLumpSums, EachSummaryBecomesAnItemAfterTheUsersOwn) {
  EnterOwnLumpSum();
  const QString longName(80, QLatin1Char('N'));
  NonGovtSuperLumpSumPaymentSummaryType untaxed = LumpSum(longName, nullptr, nullptr);
  untaxed.TaxableComponentUntaxed = Money("99.95");
  untaxed.TaxFreeComponent.reset();
  const PrefillProxyResponse answer =
      LumpSums({LumpSum(QStringLiteral("Acme Super"), "Y", "N"), LumpSum(QStringLiteral("Beta Super"), "N", "N"),
                LumpSum(QStringLiteral("Gamma Super"), "Y", "R"), untaxed});
  Download(answer);
  EXPECT_EQ(Status("SLS"), QStringLiteral("1"));
  const QStringList expected{
      kOwn, QStringLiteral("(PRE-FILL) Acme Super|Acme Super|51824753556|31/03/2010|0.0011|1234|0|50|Y|N|1"),
      QStringLiteral("(PRE-FILL) Beta Super|Beta Super|51824753556|31/03/2010|0.0011|1234|0|50|N||2"),
      QStringLiteral("(PRE-FILL) Gamma Super|Gamma Super|51824753556|31/03/2010|0.0011|1234|0|50|Y|R|3"),
      QStringLiteral("(PRE-FILL) ") + longName.left(76) + QLatin1Char('|') + longName.left(76) +
          QStringLiteral("|51824753556|31/03/2010|0.0011|1234|99|0|N||4")};
  EXPECT_EQ(Items(), expected);
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("TQSuperLumpSum02|1")));
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("TQSuperLumpSum02|4")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQSuperLumpSum01")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQSuperLumpSum02")));
  // The cut name counts as changed even though nothing was edited.
  EXPECT_EQ(SummaryLine("TNonGovtSuperLumpSumPrefill", "SLS"), QStringLiteral("SLS|1|1|0|0|0|3|1|^"));

  // The same download applied again gives the same worksheets.
  ApplyAgain(answer);
  EXPECT_EQ(Items(), expected);

  // A later download replaces the downloaded items, and the identifiers start again at 1; the
  // summary sees an edited amount as a change.
  Download(LumpSums({LumpSum(QStringLiteral("Gamma Super"), "Y", "R")}, 2));
  EXPECT_EQ(Status("SLS"), QStringLiteral("3"));
  EXPECT_EQ(Items(), (QStringList{kOwn, expected[3].chopped(1) + QLatin1Char('1')}));
  EXPECT_EQ(SummaryLine("TNonGovtSuperLumpSumPrefill", "SLS"), QStringLiteral("SLS|1|0|0|0|0|1|1|^"));
  TSuperLumpSumWorksheet sums;
  sums.LoadFromReturn();
  sums.Items(1).TaxedElement.Load(1000);
  sums.SaveToReturn();
  EXPECT_EQ(SummaryLine("TNonGovtSuperLumpSumPrefill", "SLS"), QStringLiteral("SLS|1|1|0|0|0|0|1|^"));

  // A download without lump sums takes the downloaded items out and leaves the user's.
  Download(LumpSums({}, 3));
  EXPECT_EQ(Items(), QStringList{kOwn});
}

TEST_F(SuperLumpSums, ARecordWithoutItsMandatoryDataStopsTheApply) {
  EnterOwnLumpSum();
  NonGovtSuperLumpSumPaymentSummaryType broken = LumpSum(QStringLiteral("Delta Super"), "N", nullptr);
  broken.PaymentDate.reset();
  Download(LumpSums({LumpSum(QStringLiteral("Acme Super"), "N", nullptr), broken}));
  EXPECT_EQ(Status("SLS"), QStringLiteral("5"));
  const QStringList items = Items();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0], kOwn);
  EXPECT_TRUE(items[1].startsWith(QStringLiteral("(PRE-FILL) Acme Super|")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQSuperLumpSum01")));
}

}  // namespace
