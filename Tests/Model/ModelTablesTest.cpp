// The declaration tables of the model: every property names a field in range, and every
// lodgment tag a property declares is the one the compiled-in tag table gives its field.
#include "ELSTags.h"
#include "ModelTestSupport.h"

#include <QSet>
#include <functional>

namespace {
class ModelTablesTest : public ModelTest {};

// Every class of the model once: the sections, their nested objects and collection items.
void ForEachClass(TModelObject& object, const std::function<void(TModelObject&)>& visit, QSet<QString>& seen) {
  if (seen.contains(object.ClassName())) return;
  seen.insert(object.ClassName());
  visit(object);
  for (const TPropRow& row : object.Props())
    if (row.kind == TPropRow::Object) ForEachClass(*row.object(object), visit, seen);
  if (const TCollectionBase* c = object.AsCollection()) {
    const std::unique_ptr<TModelObject> item = c->NewItem();
    ForEachClass(*item, visit, seen);
  }
}

bool LoadsAField(TLoad load) { return load != TLoad::None && load != TLoad::Own && load < TLoad::CText; }
bool LoadsThroughMap(TLoad load) { return load >= TLoad::S && load <= TLoad::Ap; }

TEST_F(ModelTablesTest, EveryFieldNumberIsInRangeAndEveryTagIsTheTableOne) {
  TQivoData data;
  const TElsTagMap& map = data.FieldNumbersToElsTagsMap;
  QSet<QString> tableTags;
  for (const TExpRecord& r : ELSTagTable()) tableTags.insert(r.Name);
  QSet<QString> seen;
  int values = 0, tagged = 0;
  ForEachClass(
      data,
      [&](TModelObject& object) {
        for (const TPropRow& row : object.Props()) {
          const std::string where = object.ClassName().toStdString() + "." + row.name;
          if (row.kind == TPropRow::Value || row.kind == TPropRow::Alias) ++values;
          if (row.kind == TPropRow::Object || row.kind == TPropRow::Alias) continue;
          if (row.load >= TLoad::CText) {
            EXPECT_GE(row.number, 0) << where;  // a cell column
            EXPECT_LT(row.number, 23) << where;
          } else if (LoadsAField(row.load) && row.load != TLoad::Calc) {
            EXPECT_TRUE(IsValidField(row.number)) << where << " field " << row.number;
          } else if (row.number != 0) {
            EXPECT_TRUE(IsValidField(row.number)) << where << " field " << row.number;
          }
          const QString tag = QString::fromLatin1(row.tag);
          if (tag.isEmpty()) continue;
          ++tagged;
          EXPECT_TRUE(LoadsThroughMap(row.load) || row.load == TLoad::Calc) << where << " has a tag but no tag load";
          if (tag == QLatin1String("XXX")) {
            EXPECT_FALSE(map.Contains(row.number)) << where << ": the table gives field " << row.number << " the tag "
                                                   << map.Tag(row.number).toStdString();
          } else {
            EXPECT_TRUE(tableTags.contains(tag)) << where << ": " << row.tag << " is no lodgment tag";
            EXPECT_EQ(map.Tag(row.number), tag) << where << " field " << row.number;
          }
        }
      },
      seen);
  EXPECT_GT(values, 800);
  EXPECT_GT(tagged, 500);
}

TEST_F(ModelTablesTest, TheRootHasItsSectionsInDocumentOrder) {
  TQivoData data;
  const TPropTable& rows = data.Props();
  ASSERT_EQ(rows.size(), 123u);
  EXPECT_STREQ(rows.front().name, "GeneralTaxPayerInfo");
  EXPECT_STREQ(rows[6].name, "CGTSimpleWorksheet");
  EXPECT_STREQ(rows[113].name, "FieldNumbersToElsTagsMap");
  EXPECT_STREQ(rows.back().name, "SuperCoContributionSummary");
  // 68 collections (the printed forms read two of them as plain sections) and 54 plain ones.
  int collections = 0, plain = 0;
  for (const TPropRow& row : rows) {
    TModelObject* section = row.object(data);
    const auto* pending = dynamic_cast<TPendingSection*>(section);
    if (section->AsCollection() || (pending && pending->IsPendingCollection()))
      ++collections;
    else if (section != &data.FieldNumbersToElsTagsMap)
      ++plain;
  }
  EXPECT_EQ(collections, 68);
  EXPECT_EQ(plain, 54);
  // The three pairs that share a class have an object each.
  EXPECT_NE(&data.Medicare, &data.PrivateHealthInsurance);
  EXPECT_EQ(data.DepreciationBusiness.ClassName(), data.DepreciationDeduction.ClassName());
  EXPECT_EQ(data.ZRVImposed.ClassName(), QStringLiteral("TZRVImposed"));
}

// The sections of the second issue of the model are still empty placeholders.
TEST_F(ModelTablesTest, SectionsStillEmpty) {
  EXPECT_EQ(TQivoData::PendingSectionNames(), QStringList({"CGTSimpleWorksheet",
                                                           "DAIP",
                                                           "DVLP",
                                                           "DBUS",
                                                           "DINB",
                                                           "DLHO",
                                                           "ManagedFunds",
                                                           "ManagedFundsALL",
                                                           "PrivHealthIns",
                                                           "DownloadedHELP",
                                                           "DownloadedDeductions",
                                                           "SD",
                                                           "ZRVImposed",
                                                           "ZRVImposedPrefill",
                                                           "CarryForwardCapitalLosses",
                                                           "CL",
                                                           "RentalCGTAdvisories",
                                                           "DividendsCGTAdvisories",
                                                           "RentalProperty",
                                                           "RentalPropertyDownloaded",
                                                           "FamilyAgreement",
                                                           "NonLodgment",
                                                           "Notes",
                                                           "PaymentSummarySchedule",
                                                           "BankInterest",
                                                           "TaxCalculation",
                                                           "AIOtherPensionsOrAnnuities",
                                                           "AIPartnershipsAndTrusts",
                                                           "AIForeignEntitiesPartB",
                                                           "AIForeignEntitiesPartC",
                                                           "AIOtherIncomeCategoryOne",
                                                           "AIOtherIncomeCategoryTwo",
                                                           "AINonEmployerSuperContribution",
                                                           "AIOtherDeductions",
                                                           "AISpouseTaxOffset",
                                                           "AIGrossInterest",
                                                           "AIDividends",
                                                           "AIStandAlone",
                                                           "AIForeignTaxCredit",
                                                           "DepreciationBusiness",
                                                           "DepreciationDeduction",
                                                           "DepreciationRental",
                                                           "DepreciationRentalHeader",
                                                           "EmploymentTermination",
                                                           "EmploymentTerminationWorksheetOnly",
                                                           "SuperLumpSumWorksheetOnly",
                                                           "SuperIncomeStream",
                                                           "SuperIncomeStreamWorksheet",
                                                           "NonSuperAnnuityWorksheet",
                                                           "LowValuePool",
                                                           "DeductionforPPQ",
                                                           "DeductionforPPQCostElement",
                                                           "BusinessDeductionPP",
                                                           "BusinessDeductionPPCostElement",
                                                           "BusinessDeductionNPP",
                                                           "BusinessDeductionNPPCostElement",
                                                           "BusinessLongLifeSTSPool",
                                                           "BusinessSTSImmediateWriteOff",
                                                           "BusinessGeneralSTSPool",
                                                           "FMISIncome",
                                                           "FMISIncomeInitial",
                                                           "FMISDeduction",
                                                           "EducationTaxRefundEducationExpences",
                                                           "EducationTaxRefund",
                                                           "PAYGSummary",
                                                           "IncomeTests",
                                                           "EmployeeShareScheme",
                                                           "NetRentalPropertyLossWorksheetOnly",
                                                           "NetFinancialInvestmentLossWorksheetOnly",
                                                           "SuperCoContributionALL",
                                                           "SuperCoContributionSolelyEarned",
                                                           "SuperCoContributionIncomeAdjustments"}));
}

TEST_F(ModelTablesTest, ConverterListsNameSectionsOfTheRoot) {
  TQivoData data;
  EXPECT_EQ(TQivoConvert::AllSectionsList().size(), 80u);
  EXPECT_EQ(TQivoConvert::CGTSectionsList().size(), 6u);
  QSet<QString> loaded;
  for (const auto& list : {TQivoConvert::AllSectionsList(), TQivoConvert::CGTSectionsList()})
    for (const auto& load : list) {
      EXPECT_NE(data.Section(QLatin1String(load.section)), nullptr) << load.section;
      loaded.insert(QLatin1String(load.section));
    }
  for (const auto& load : TQivoConvert::DownloadedList()) {
    EXPECT_NE(data.Section(QLatin1String(load.section)), nullptr) << load.section;
    loaded.insert(QLatin1String(load.section));
  }
  // Every section but the tag map and the thirteen additional-information sections is loaded
  // by some list.
  int unloaded = 0;
  for (const TPropRow& row : data.Props())
    if (!loaded.contains(QLatin1String(row.name))) {
      ++unloaded;
      EXPECT_TRUE(QByteArray(row.name).startsWith("AI") || QByteArray(row.name) == "FieldNumbersToElsTagsMap")
          << row.name;
    }
  EXPECT_EQ(unloaded, 14);
}

TEST_F(ModelTablesTest, ItemClassesHoldTheirStatedValues) {
  const auto count = [](const TModelObject& o) {
    int n = 0;
    for (const TPropRow& row : o.Props()) n += row.kind == TPropRow::Value;
    return n;
  };
  EXPECT_EQ(count(TSuperLumpSum()), 13);
  EXPECT_EQ(count(TPartnership()), 20);
  EXPECT_EQ(count(TSuperCoContributionSummaryCollection()), 8);
}

// The map holds one line per field number of a top-level tag: a later tag replaces the earlier
// one, grid columns and worksheet entries give none.
TEST_F(ModelTablesTest, TagMap) {
  TQivoData data;
  const TElsTagMap& map = data.FieldNumbersToElsTagsMap;
  EXPECT_EQ(map.Tag(86), QStringLiteral("DTH"));  // "AMC" first, "DTH" later
  EXPECT_EQ(map.Tag(11), QStringLiteral("ABH"));  // both fields of a multi-field tag
  EXPECT_EQ(map.Tag(12), QStringLiteral("ABH"));
  EXPECT_FALSE(map.Contains(0));
  EXPECT_EQ(LookupElsTag(&map, 8), QStringLiteral("XXX"));
  EXPECT_EQ(LookupElsTag(nullptr, 7), QString());
  EXPECT_EQ(map.Lines().size(), map.Count());
  EXPECT_TRUE(map.Lines().startsWith(QStringLiteral("997=AAE")));

  TElsTagMap own;
  own.SetTag(5, QStringLiteral("AAA"));
  own.SetTag(6, QStringLiteral("BBB"));
  own.SetTag(5, QStringLiteral("CCC"));
  own.SetTag(6, QString());
  EXPECT_EQ(own.Lines(), QStringList{QStringLiteral("5=CCC")});
}
}  // namespace
