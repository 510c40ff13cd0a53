// The declaration tables of the model: every property names a field in range, and every
// lodgment tag a property declares is the one the compiled-in tag table gives its field.
#include "ELSTags.h"
#include "ModelTestSupport.h"

#include <QSet>
#include <functional>

namespace {
// The fixture adds no members of its own. The tests build the objects they need as locals, so no
// model state passes from one test to the next.
class ModelTablesTest : public ModelTest {};

// Every class of the model once: the sections, their nested objects and collection items.
void ForEachClass(TModelObject& object, const std::function<void(TModelObject&)>& visit, QSet<QString>& seen) {
  // Classes are told apart by name and not by object, so two sections of one class are visited
  // once, through whichever comes first. Medicare and PrivateHealthInsurance, both
  // TMedicareCollection, give a single visit.
  if (seen.contains(object.ClassName())) return;
  // The name goes in before the descent, so a class that held an object of its own class would end
  // the recursion here instead of looping.
  seen.insert(object.ClassName());
  visit(object);
  // Only Object rows are followed. The accessor is given the object in hand, so the nested object
  // belongs to this very instance.
  for (const TPropRow& row : object.Props())
    if (row.kind == TPropRow::Object) ForEachClass(*row.object(object), visit, seen);
  // A collection can be empty, so its item class is reached through a newly made item. The
  // unique_ptr destroys that item after the visit, and a visitor must therefore not keep
  // references to what it is shown.
  if (const TCollectionBase* c = object.AsCollection()) {
    const std::unique_ptr<TModelObject> item = c->NewItem();
    ForEachClass(*item, visit, seen);
  }
}

// True for the load kinds whose row number has to be a real field number. Calc passes this test as
// well, so the caller rules it out separately.
bool LoadsAField(TLoad load) {
  return load != TLoad::None && load != TLoad::Own && !IsCellLoad(load) && !IsDownloadLoad(load);
}

TEST_F(ModelTablesTest, EveryFieldNumberIsInRangeAndEveryTagIsTheTableOne) {
  TQivoData data;
  const TElsTagMap& map = data.FieldNumbersToElsTagsMap;
  QSet<QString> tableTags;
  // The tag names are kept apart from the map so that a tag unknown to the table can be told from
  // a known tag that sits on the wrong field.
  for (const TExpRecord& r : ELSTagTable()) tableTags.insert(r.Name);
  QSet<QString> seen;
  // The checks run inside the visitor, so a walk that reached nothing would pass without a word.
  // These two counters are held against lower bounds at the end to prevent that.
  int values = 0, tagged = 0;
  ForEachClass(
      data,
      [&](TModelObject& object) {
        for (const TPropRow& row : object.Props()) {
          const std::string where = object.ClassName().toStdString() + "." + row.name;
          // An alias counts as a value here but is dropped on the next line, so its number and tag
          // are not checked.
          if (row.kind == TPropRow::Value || row.kind == TPropRow::Alias) ++values;
          // The contents of an Object row are checked when ForEachClass visits the nested class
          // itself.
          if (row.kind == TPropRow::Object || row.kind == TPropRow::Alias) continue;
          // A downloaded value is found by element name and has no lodgment tag. The pointer is
          // tested before it is dereferenced, so a null name is reported as a failure and does not
          // crash the test.
          if (IsDownloadLoad(row.load)) {
            EXPECT_TRUE(row.element && *row.element) << where << " names no downloaded element";
            EXPECT_STREQ(row.tag, "") << where;
          } else if (IsCellLoad(row.load)) {
            // For a cell load the number is a column from 0 to 22, so the field range check must
            // not be applied to it.
            EXPECT_GE(row.number, 0) << where;  // a cell column
            EXPECT_LT(row.number, 23) << where;
          } else if (LoadsAField(row.load) && row.load != TLoad::Calc) {
            // Zero is no way out in this branch: a row that loads a field must name a valid one.
            // Calc rows fall through to the next branch, where zero is allowed.
            EXPECT_TRUE(IsValidField(row.number)) << where << " field " << row.number;
          } else if (row.number != 0) {
            // Reached by None, Own and Calc rows. Zero stands for no field, and any other number
            // must still be in range.
            EXPECT_TRUE(IsValidField(row.number)) << where << " field " << row.number;
          }
          const QString tag = QString::fromLatin1(row.tag);
          // An untagged row is finished here and is not counted in tagged.
          if (tag.isEmpty()) continue;
          ++tagged;
          EXPECT_TRUE(IsMapLoad(row.load) || row.load == TLoad::Calc) << where << " has a tag but no tag load";
          // "XXX" marks a field to which the table gives no tag, so the check is turned round: the
          // map must have no entry for the number. The message prints the tag that was found.
          if (tag == QLatin1String("XXX")) {
            EXPECT_FALSE(map.Contains(row.number)) << where << ": the table gives field " << row.number << " the tag "
                                                   << map.Tag(row.number).toStdString();
          } else {
            EXPECT_TRUE(tableTags.contains(tag)) << where << ": " << row.tag << " is no lodgment tag";
            // Being a known tag is not enough, it must be the one the map holds for this field. A
            // property on field 86 has to declare "DTH", since TagMap below expects that tag to
            // have replaced "AMC".
            EXPECT_EQ(map.Tag(row.number), tag) << where << " field " << row.number;
          }
        }
      },
      seen);
  // These are lower bounds, not exact counts, so adding properties does not break them. Each class
  // counts once, however many sections use it.
  EXPECT_GT(values, 800);
  EXPECT_GT(tagged, 500);
}

TEST_F(ModelTablesTest, TheRootHasItsSectionsInDocumentOrder) {
  TQivoData data;
  const TPropTable& rows = data.Props();
  // An assertion and not an expectation, because the fixed indexes below would read past the end
  // of a shorter table.
  ASSERT_EQ(rows.size(), 123u);
  EXPECT_STREQ(rows.front().name, "GeneralTaxPayerInfo");
  // Indexes count from zero, so this is the seventh section. A section inserted or removed ahead
  // of it shifts the index, and likewise the 113 of the tag map, which has nine sections after it.
  EXPECT_STREQ(rows[6].name, "CGTSimpleWorksheet");
  EXPECT_STREQ(rows[113].name, "FieldNumbersToElsTagsMap");
  EXPECT_STREQ(rows.back().name, "SuperCoContributionSummary");
  // 68 collections (the printed forms read two of them as plain sections) and 54 plain ones.
  int collections = 0, plain = 0;
  // Each root row must have an object accessor, as it is called without a look at the row's kind.
  // The tag map is recognised by its address and goes into neither count, so 68 + 54 + 1 gives the
  // 123 rows.
  for (const TPropRow& row : rows) {
    TModelObject* section = row.object(data);
    if (section->AsCollection())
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

// Every section property holds an object of its own class; none is left a placeholder.
TEST_F(ModelTablesTest, EverySectionHasTheClassOfItsProperty) {
  // Pairs of property name and class name in the order of the root's table. They are compared
  // index by index, so a new section needs its pair at the same position. The class is often T
  // plus the property name, with Collection added for lists, but not always: DownloadedHELP holds
  // a THELPSFSSDetails.
  const std::vector<std::pair<const char*, const char*>> sections{
      {"GeneralTaxPayerInfo", "TGeneralTaxPayerInfo"},
      {"PersonalDetails", "TPersonalDetails"},
      {"CGTAssReg", "TCGTAssRegCollection"},
      {"CGTChoiceTable", "TCGTChoiceTableCollection"},
      {"CGTNonAssWorksheet", "TCGTNonAssWorksheetCollection"},
      {"CGTWorksheet", "TCGTWorksheetCollection"},
      {"CGTSimpleWorksheet", "TCGTSimpleWorksheetCollection"},
      {"CGTShortForm", "TCGTShortFormCollection"},
      {"PostalAddress", "TPostalAddress"},
      {"HomeAddress", "THomeAddress"},
      {"EFT", "TEFT"},
      {"Salary", "TSalaryCollection"},
      {"Deductions", "TDeductions"},
      {"Losses", "TLosses"},
      {"TaxOffsets", "TTaxOffsets"},
      {"TRPPrivateHealthInsurance", "TTRPPrivateHealthInsurance"},
      {"Medicare", "TMedicareCollection"},
      {"Adjustments", "TAdjustments"},
      {"SpousePersonalDetails", "TSpousePersonalDetails"},
      {"SpouseIncome", "TSpouseIncome"},
      {"TaxpayerDeclaration", "TTaxpayerDeclaration"},
      {"PartnershipsTrusts", "TPartnershipsTrusts"},
      {"PSI", "TPSI"},
      {"NetIncomeLossBusiness", "TNetIncomeLossBusiness"},
      {"DeferredNonCommercialBusinessLosses", "TDeferredNonCommercialBusinessLosses"},
      {"FarmManagmentCapitalGains", "TFarmManagmentCapitalGains"},
      {"ForeignEntities", "TForeignEntities"},
      {"CGTFMISRelated", "TCGTFMISRelated"},
      {"ForeignIncome", "TForeignIncome"},
      {"RentBonuses", "TRentBonuses"},
      {"OtherIncome", "TOtherIncome"},
      {"SupplementDeductions", "TSupplementDeductions"},
      {"SupplementOffsets", "TSupplementOffsets"},
      {"AdjustmentsAndCredit", "TAdjustmentsAndCredit"},
      {"BusinessPSI", "TBusinessPSI"},
      {"BusinessP2toP7", "TBusinessP2toP7"},
      {"BusinessP8", "TBusinessP8"},
      {"BusinessP8Expenses", "TBusinessP8Expenses"},
      {"BusinessP8ReconItems", "TBusinessP8ReconItems"},
      {"BusinessP9", "TBusinessP9"},
      {"BusinessP10toP19", "TBusinessP10toP19"},
      {"CGTPartA", "TCGTPartA"},
      {"CGTPartBtoD", "TCGTPartBtoD"},
      {"CGTPartEtoG", "TCGTPartEtoG"},
      {"CGTPartHtoJ", "TCGTPartHtoJ"},
      {"CGTPartKtoN", "TCGTPartKtoN"},
      {"DAIP", "TDAIPCollection"},
      {"DVLP", "TDVLPCollection"},
      {"DBUS", "TDBUSCollection"},
      {"DINB", "TDINBCollection"},
      {"DLHO", "TDLHOCollection"},
      {"ManagedFunds", "TManagedFundsCollection"},
      {"ManagedFundsALL", "TManagedFundsALLCollection"},
      {"PrivateHealthInsurance", "TMedicareCollection"},
      {"PrivHealthIns", "TPrivHealthInsCollection"},
      {"DownloadedHELP", "THELPSFSSDetails"},
      {"DownloadedDeductions", "TDeductionsDetails"},
      {"SD", "TSDCollection"},
      {"ZRVImposed", "TZRVImposed"},
      {"ZRVImposedPrefill", "TZRVImposed"},
      {"CarryForwardCapitalLosses", "TCarryForwardCapitalLosses"},
      {"CL", "TCLCollection"},
      {"MedicalExpense", "TMedicalExpenseCollection"},
      {"RentalCGTAdvisories", "TRentalCGTAdvisoriesCollection"},
      {"DividendsCGTAdvisories", "TDividendsCGTAdvisoriesCollection"},
      {"RentalProperty", "TRentalPropertyCollection"},
      {"RentalPropertyDownloaded", "TRentalPropertyDownloadedCollection"},
      {"FamilyAgreement", "TFamilyAgreement"},
      {"NonLodgment", "TNonLodgment"},
      {"Notes", "TNotesCollection"},
      {"PaymentSummarySchedule", "TPaymentSummaryScheduleCollection"},
      {"BankInterest", "TBankInterestCollection"},
      {"TaxCalculation", "TTaxCalculation"},
      {"AIOtherPensionsOrAnnuities", "TAIOtherPensionsOrAnnuitiesCollection"},
      {"AIPartnershipsAndTrusts", "TAIPartnershipsAndTrustsCollection"},
      {"AIForeignEntitiesPartB", "TAIForeignEntitiesPartBCollection"},
      {"AIForeignEntitiesPartC", "TAIForeignEntitiesPartCCollection"},
      {"AIOtherIncomeCategoryOne", "TAIOtherIncomeCategoryOneCollection"},
      {"AIOtherIncomeCategoryTwo", "TAIOtherIncomeCategoryTwoCollection"},
      {"AINonEmployerSuperContribution", "TAINonEmployerSuperContributionCollection"},
      {"AIOtherDeductions", "TAIOtherDeductionsCollection"},
      {"AISpouseTaxOffset", "TAISpouseTaxOffsetCollection"},
      {"AIGrossInterest", "TAIGrossInterestCollection"},
      {"AIDividends", "TAIDividendsCollection"},
      {"AIStandAlone", "TAIStandAloneCollection"},
      {"AIForeignTaxCredit", "TAIForeignTaxCredit"},
      {"DepreciationBusiness", "TDepreciationCollection"},
      {"DepreciationDeduction", "TDepreciationCollection"},
      {"DepreciationRental", "TDepreciationRentalCollection"},
      {"DepreciationRentalHeader", "TDepreciationRentalHeaderCollection"},
      {"EmploymentTermination", "TEmploymentTerminationCollection"},
      {"EmploymentTerminationWorksheetOnly", "TEmploymentTerminationWorksheetOnlyCollection"},
      {"SuperLumpSumPrefill", "TSuperLumpSumWorksheetPrefilled"},
      {"SuperLumpSumWorksheetOnly", "TSuperLumpSumWorksheetFormatted"},
      {"SuperIncomeStream", "TSuperIncomeStreamCollection"},
      {"SuperIncomeStreamWorksheet", "TSuperIncomeStreamWorksheetCollection"},
      {"NonSuperAnnuityWorksheet", "TNonSuperAnnuityWorksheetCollection"},
      {"LowValuePool", "TLowValuePoolCollection"},
      {"DeductionforPPQ", "TDeductionforPPQCollection"},
      {"DeductionforPPQCostElement", "TDeductionforPPQCostElementCollection"},
      {"BusinessDeductionPP", "TBusinessDeductionPPCollection"},
      {"BusinessDeductionPPCostElement", "TBusinessDeductionPPCostElementCollection"},
      {"BusinessDeductionNPP", "TBusinessDeductionNPPCollection"},
      {"BusinessDeductionNPPCostElement", "TBusinessDeductionNPPCostElementCollection"},
      {"BusinessLongLifeSTSPool", "TBusinessLongLifeSTSPoolCollection"},
      {"BusinessSTSImmediateWriteOff", "TBusinessSTSImmediateWriteOffCollection"},
      {"BusinessGeneralSTSPool", "TBusinessGeneralSTSPoolCollection"},
      {"FMISIncome", "TFMISIncomeCollection"},
      {"FMISIncomeInitial", "TFMISIncomeInitialCollection"},
      {"FMISDeduction", "TFMISDeduction"},
      {"EducationTaxRefundEducationExpences", "TEducationTaxRefundEducationExpencesCollection"},
      {"EducationTaxRefund", "TEducationTaxRefundCollection"},
      {"PAYGSummary", "TPAYGSummary"},
      {"FieldNumbersToElsTagsMap", "TStringList"},
      {"IncomeTests", "TIncomeTests"},
      {"EmployeeShareScheme", "TEmployeeShareSchemeCollection"},
      {"NetRentalPropertyLossWorksheetOnly", "TNetRentalPropertyLossWorksheetOnly"},
      {"NetFinancialInvestmentLossWorksheetOnly", "TNetFinancialInvestmentLossWorksheetOnly"},
      {"SuperCoContributionALL", "TSuperCoContributionALLCollection"},
      {"SuperCoContributionSolelyEarned", "TSuperCoContributionSolelyEarned"},
      {"Partnership", "TPartnershipCollection"},
      {"SuperCoContributionIncomeAdjustments", "TSuperCoContributionIncomeAdjustments"},
      {"SuperCoContributionSummary", "TSuperCoContributionSummaryCollection"},
  };
  TQivoData data;
  const TPropTable& rows = data.Props();
  // The loop runs to rows.size() and indexes both lists, so unequal lengths must stop the test
  // before it starts.
  ASSERT_EQ(rows.size(), sections.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_STREQ(rows[i].name, sections[i].first);
    // The class name is asked of the object the accessor returns, so a row wired to the wrong
    // member fails here even if its property name is right.
    EXPECT_EQ(rows[i].object(data)->ClassName(), QLatin1String(sections[i].second)) << sections[i].first;
  }
}

TEST_F(ModelTablesTest, ConverterListsNameSectionsOfTheRoot) {
  TQivoData data;
  // The sizes count list entries. Names that occur more than once, within a list or across lists,
  // fall together in the loaded set below.
  EXPECT_EQ(TQivoConvert::AllSectionsList().size(), 80u);
  EXPECT_EQ(TQivoConvert::CGTSectionsList().size(), 6u);
  QSet<QString> loaded;
  for (const auto& list : {TQivoConvert::AllSectionsList(), TQivoConvert::CGTSectionsList()})
    for (const auto& load : list) {
      // A null result means the root has no section of that name, which catches a misspelled or
      // renamed entry in a converter list.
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
  // The check now runs the other way, from the root's table to the lists, so a new section that no
  // list loads is noticed.
  for (const TPropRow& row : data.Props())
    if (!loaded.contains(QLatin1String(row.name))) {
      ++unloaded;
      EXPECT_TRUE(QByteArray(row.name).startsWith("AI") || QByteArray(row.name) == "FieldNumbersToElsTagsMap")
          << row.name;
    }
  // Thirteen AI sections and the tag map make 14, which leaves 109 of the 123 sections loaded. The
  // exact count also catches an AI section that gains a loader, which the name check above would
  // let through.
  EXPECT_EQ(unloaded, 14);
}

TEST_F(ModelTablesTest, ItemClassesHoldTheirStatedValues) {
  // Counts the Value rows of an object's own table by adding each comparison as 0 or 1. Aliases
  // are left out and nested objects are not entered.
  const auto count = [](const TModelObject& o) {
    int n = 0;
    for (const TPropRow& row : o.Props()) n += row.kind == TPropRow::Value;
    return n;
  };
  EXPECT_EQ(count(TSuperLumpSum()), 13);
  EXPECT_EQ(count(TPartnership()), 20);
  // This counts the values the collection class itself declares, not those of its items.
  EXPECT_EQ(count(TSuperCoContributionSummaryCollection()), 8);
  EXPECT_EQ(count(TTaxCalculation()), 47);
  EXPECT_EQ(count(TSuperCoContributionALLTotals()), 16);
  // All 53 values must stand in the class's own table, because count does not descend into nested
  // objects. The same goes for the 63 on the next line.
  EXPECT_EQ(count(TSuperCoContributionALL()), 29 + 24);
  EXPECT_EQ(count(TSuperCoContributionSolelyEarned()), 39 + 24);
  EXPECT_EQ(count(TManagedFundsALL()), 30);
  EXPECT_EQ(count(TManagedFunds()), 30);
  EXPECT_EQ(count(TDINB()), 23);
  EXPECT_EQ(count(TDVLP()), 20);
  // A rental property: eight texts (the ownership percentage among them), 48 amounts and the
  // loss mark, in that order.
  const TRentalProperty rental;
  int texts = 0, amounts = 0;
  for (const TPropRow& row : rental.Props()) {
    texts += row.valueClass == TValueClass::String;
    amounts += row.valueClass == TValueClass::Double;
  }
  // The loss mark is held as a string too, so the eight texts and the mark make nine.
  EXPECT_EQ(texts, 9);
  EXPECT_EQ(amounts, 48);
  EXPECT_STREQ(rental.Props().back().name, "GrossRentLoss");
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
  // With a map at hand, a field without a tag gives "XXX", the same text the first test accepts
  // for fields the map lacks. Without a map, as on the next line, the result is an empty string.
  EXPECT_EQ(LookupElsTag(&map, 8), QStringLiteral("XXX"));
  EXPECT_EQ(LookupElsTag(nullptr, 7), QString());
  EXPECT_EQ(map.Lines().size(), map.Count());
  // Lines gives a string list, so startsWith compares the whole first element. Field 997 coming
  // first, although 11 and 12 are in the map, shows that the lines are not sorted by field number.
  EXPECT_TRUE(map.Lines().startsWith(QStringLiteral("997=AAE")));

  TElsTagMap own;
  own.SetTag(5, QStringLiteral("AAA"));
  own.SetTag(6, QStringLiteral("BBB"));
  // Setting a field again replaces its tag and adds no second line, so "5=AAA" is gone afterwards.
  own.SetTag(5, QStringLiteral("CCC"));
  // An empty tag removes the entry and does not leave a line "6=" behind. Of the four calls only
  // "5=CCC" remains.
  own.SetTag(6, QString());
  EXPECT_EQ(own.Lines(), QStringList{QStringLiteral("5=CCC")});
}
}  // namespace
