// The sections of the printed return: personal details, salary, deductions and offsets,
// Medicare and health insurance, the income items, the business schedule and the capital gains
// worksheets and schedule.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "StoredDownload.h"

#include <functional>

namespace {
// Fills fields of the shared store, lets the section objects of the return load themselves from
// it, and compares their values, null flags and tags. Two collections are also loaded from a
// stored download, and the test of the schedule parts runs the whole conversion into one data
// object. Tables of cases reset the store where rows must not see each other. CGTMode is a global
// switch beside the store, so a test that turns it on has to turn it off again.
class ReturnSectionsTest : public ModelTest {
 protected:
  TElsTagMap map;
  void SetUp() override {
    // The override replaces the base SetUp, so the base has to be called here or its preparation
    // would be left out.
    ModelTest::SetUp();
    LoadElsTagMap(map);
  }
};

TEST_F(ReturnSectionsTest, PersonalDetails) {
  SetFieldChecked(2);
  SetFieldStr(6, QStringLiteral("mr"));
  SetFieldStr(7, QStringLiteral("Smith"));
  SetFieldStr(8, QStringLiteral("John"));
  TGeneralTaxPayerInfo info;
  info.LoadFromFieldStore(&map);
  EXPECT_TRUE(info.IsKelvandianResident.Value);
  // A yes/no answer is also given as two texts, one for each box: "-1" for the chosen one and "0"
  // for the other.
  EXPECT_EQ(info.IsKelvandianResidentYes.Value, QStringLiteral("-1"));
  EXPECT_EQ(info.IsKelvandianResidentNo.Value, QStringLiteral("0"));
  EXPECT_TRUE(info.LodgementReferenceNumber.IsNull());
  EXPECT_EQ(info.TaxYearRange2.Value, QStringLiteral("2009\u201310"));
  EXPECT_EQ(info.PrevTaxYearRange2.Value, QStringLiteral("2008\u201309"));
  SetFieldStr(1715, QStringLiteral("Lodgment Ref No:  12345"));
  // The same object is loaded a second time: the reference number was null and must now take the
  // text of field 1715, label and inner blanks included.
  info.LoadFromFieldStore(&map);
  EXPECT_EQ(info.LodgementReferenceNumber.Value, QStringLiteral("Lodgment Ref No:  12345"));

  TPersonalDetails person;
  person.LoadFromFieldStore(&map);
  // Title puts the stored text into proper case, while TitleFull looks the stored text up as it
  // stands. So "mr" gives a Title but no TitleFull, and "MR" gives both.
  EXPECT_EQ(person.Title.Value, QStringLiteral("Mr"));
  EXPECT_EQ(person.TitleFull.Value, QString());  // the stored "mr" is no abbreviation of the table
  EXPECT_EQ(person.FullName.Value, QStringLiteral("John Smith"));
  SetFieldStr(6, QStringLiteral("MR"));
  SetFieldStr(8, QString());
  person.LoadFromFieldStore(&map);
  EXPECT_EQ(person.TitleFull.Value, QStringLiteral("Mr"));
  // The blank between the names is kept when the given name is empty, so the full name starts with
  // it.
  EXPECT_EQ(person.FullName.Value, QStringLiteral(" Smith"));
}

TEST_F(ReturnSectionsTest, SpouseRule) {
  // These four fields together count as the spouse's details being given. Each case adds its own
  // reason for needing them.
  const auto given = [] {
    SetFieldChecked(251);
    SetFieldStr(262, QStringLiteral("Citizen"));
    SetFieldStr(265, QStringLiteral("03/04/1962"));
    SetFieldChecked(266);
  };
  // The rule holds when the details are both needed and given. The first case adds no reason, so
  // complete details alone are not enough; each of the others adds one reason that suffices by
  // itself.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"given, not needed", [] {}},
      {"spouse offset", [] { SetFieldVal(99, 1), SetFieldStr(100, QStringLiteral("S")), SetFieldVal(273, 1); }},
      {"Medicare dependants", [] { SetFieldVal(113, 1), SetFieldVal(270, 1); }},
      {"customer reference number", [] { SetFieldStr(249, QStringLiteral("1")); }},
  };
  for (const auto& [what, need] : cases) {
    ResetFieldStoreForTest();
    given();
    need();
    // The expected result comes from the label, so renaming the first case would turn its
    // expectation round. The std::string makes this a comparison of text, not of pointers.
    EXPECT_EQ(TPersonalDetails::SpouseRuleHolds(), std::string(what) != "given, not needed") << what;
  }
  // Needed but not given: the part-year dates are missing.
  ResetFieldStoreForTest();
  // Differs from the details above in that 266 is left unchecked and just 268 is filled; field 249
  // supplies the need.
  SetFieldChecked(251);
  SetFieldStr(262, QStringLiteral("Citizen"));
  SetFieldStr(265, QStringLiteral("03/04/1962"));
  SetFieldStr(268, QStringLiteral("01/07/2009"));
  SetFieldStr(249, QStringLiteral("1"));
  EXPECT_FALSE(TPersonalDetails::SpouseRuleHolds());
  TPersonalDetails person;
  person.LoadFromFieldStore(&map);
  // The loaded person follows the rule and not the box alone: 251 is checked, yet the answer is
  // No.
  EXPECT_EQ(person.HasSpouseYes.Value, QStringLiteral("0"));
  EXPECT_EQ(person.HasSpouseNo.Value, QStringLiteral("-1"));
}

// Salary lines (12 cells): ABN, name, gross, lump sum A, its type, lump sum B, tax withheld.
QStringList SalaryLine(const QString& name, const char* gross, const char* tax) {
  // A line must have its full 12 cells even where they are empty, because the lines are joined
  // into one flat list and found again by counting.
  QStringList cells(12);
  cells[0] = QStringLiteral("1");
  cells[1] = name;
  cells[2] = QLatin1String(gross);
  cells[6] = QLatin1String(tax);
  return cells;
}

TEST_F(ReturnSectionsTest, SalaryLines) {
  struct Case {
    const char* what;
    std::vector<QStringList> lines;
    QStringList names;  // of the items; "-" for a blank item
  };
  const QStringList blank(12);
  const auto line = [](int n) { return SalaryLine(QStringLiteral("P%1").arg(n), "100", "10"); };
  // Up to five filled lines give six items, the unused ones blank. Blank lines are dropped and
  // later ones move up, so P3 becomes the second item. They do not count towards the limit either:
  // nine lines with five blank ones leave four, and nothing is folded.
  const std::vector<Case> cases{
      {"no lines", {}, {"-", "-", "-", "-", "-", "-"}},
      {"three lines", {line(1), line(2), line(3)}, {"P1", "P2", "P3", "-", "-", "-"}},
      {"five lines", {line(1), line(2), line(3), line(4), line(5)}, {"P1", "P2", "P3", "P4", "P5", "-"}},
      {"a blank line between", {line(1), blank, line(3)}, {"P1", "P3", "-", "-", "-", "-"}},
      {"five blank lines first",
       {blank, blank, blank, blank, blank, line(6), line(7), line(8), line(9)},
       {"P6", "P7", "P8", "P9", "-", "-"}},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    QStringList list;
    for (const QStringList& l : c.lines) list << l;
    // With no lines the field is not written, so the first case tests an unset field and not an
    // empty list.
    if (!list.isEmpty()) SetFieldLst(404, list);
    TSalaryCollection salary;
    salary.LoadFromFieldStore(&map);
    QStringList names;
    // Blank items are still counted, so they are recognised by their null payer name.
    for (int i = 0; i < salary.Count(); ++i)
      names << (salary.Items(i).PayerName.IsNull() ? QStringLiteral("-") : salary.Items(i).PayerName.Value);
    EXPECT_EQ(names, c.names) << c.what;
  }
  // Six lines: the sixth is folded into the fifth.
  ResetFieldStoreForTest();
  QStringList list;
  for (int n = 1; n <= 5; ++n) list << SalaryLine(QStringLiteral("P%1").arg(n), "100", "10");
  QStringList sixth = SalaryLine(QStringLiteral("P6"), "250.5", "abc");
  sixth[3] = QStringLiteral("40");
  // Cell 8 marks a downloaded line. The fifth line has no such mark, so the flag checked below
  // comes from the sixth.
  sixth[8] = QStringLiteral("Y");
  list << sixth;
  SetFieldLst(404, list);
  // The total has a field of its own. It is not added up from the lines, whose gross amounts come
  // to 750.5.
  SetFieldVal(80, -500);
  TSalaryCollection salary;
  salary.LoadFromFieldStore(&map);
  // One filled line more than five changes the layout: five items, not six with a blank at the
  // end.
  ASSERT_EQ(salary.Count(), 5);
  const TSalary& fifth = salary.Items(4);
  EXPECT_EQ(fifth.PayerABN.Value, QStringLiteral("See Attachments"));
  // The name is taken from the sixth line, while amounts are added: gross 100 + 250.5 = 350.5,
  // lump sum A 0 + 40 = 40.
  EXPECT_EQ(fifth.PayerName.Value, QStringLiteral("P6"));
  EXPECT_EQ(fifth.GrossSalary.Value, 350.5);
  EXPECT_EQ(fifth.TaxWithheld.Value, 10);  // "abc" counts 0
  EXPECT_EQ(fifth.LumpSumA.Value, 40);
  EXPECT_TRUE(fifth.Downloaded.Value);
  // The sign is split off: the amount is given as 500 and the loss shows as "L" in a value of its
  // own.
  EXPECT_EQ(salary.TotalIncome.Value, 500);
  EXPECT_EQ(salary.TotalIncomeLoss.Value, QStringLiteral("L"));
}

TEST_F(ReturnSectionsTest, DeductionsOffsetsAndPolicies) {
  SetFieldVal(127, -250);
  TDeductions deductions;
  deductions.LoadFromFieldStore(&map);
  EXPECT_EQ(deductions.SubTotal.Value, 250);
  EXPECT_EQ(deductions.SubTotalLoss.Value, QStringLiteral("L"));

  // The education tax refund needs students as well as an amount.
  SetFieldVal(2628, 300);
  // A figure in 2672 does not count as students while 2603 is blank: the refund and the number of
  // primary students both stay null, though the refund still gets its tag.
  SetFieldVal(2672, 2);
  TTaxOffsets offsets;
  offsets.LoadFromFieldStore(&map);
  EXPECT_TRUE(offsets.EducationTaxRefund.IsNull());
  EXPECT_EQ(offsets.EducationTaxRefund.ELSTag, QStringLiteral("JAD"));
  EXPECT_TRUE(offsets.NoOfPrimarySchoolStudents.IsNull());
  EXPECT_EQ(offsets.NoOfSecondarySchoolStudents.ELSTag, QStringLiteral("JAF"));
  // An entered zero is an amount, so with 2603 filled the refund is 0 and not null.
  SetFieldVal(2628, ENTERED_ZERO);
  SetFieldVal(2603, 1);
  // A new object, so nothing from the first load can pass for a result of the second.
  TTaxOffsets withStudents;
  withStudents.LoadFromFieldStore(&map);
  EXPECT_FALSE(withStudents.EducationTaxRefund.IsNull());
  EXPECT_EQ(withStudents.EducationTaxRefund.Value, 0);
  // This is the 2 stored in 2672 earlier, which shows now that 2603 is filled.
  EXPECT_EQ(withStudents.NoOfPrimarySchoolStudents.Value, 2);

  // Three policies print as entered; a fourth sends the third line to the attachments.
  SetFieldStr(916, QStringLiteral("GHI"));
  SetFieldStr(917, QStringLiteral("3"));
  SetFieldStr(918, QStringLiteral("C"));
  ModelFixtures::Table(973, 5, {{"A"}, {"B"}, {"C"}});
  TTRPPrivateHealthInsurance three;
  three.LoadFromFieldStore(&map);
  EXPECT_EQ(three.MembershipNumber3.Value, QStringLiteral("3"));
  ModelFixtures::Table(973, 5, {{"A"}, {"B"}, {"C"}, {"D"}});
  TTRPPrivateHealthInsurance four;
  four.LoadFromFieldStore(&map);
  // The fund and the cover type are emptied, so that no part of the third policy stands beside the
  // reference to the attachments.
  EXPECT_EQ(four.HealthFundID3.Value, QString());
  EXPECT_EQ(four.MembershipNumber3.Value, QStringLiteral("See attachments"));
  EXPECT_EQ(four.TypeOfCover3.Value, QString());
}

TEST_F(ReturnSectionsTest, PolicyTable) {
  // Writes the table, loads it into a new collection and returns the cover types. The table stays
  // in the store after the call.
  const auto covers = [&](const QStringList& lines) {
    SetFieldLst(973, lines);
    TMedicareCollection medicare;
    medicare.LoadFromFieldStore(&map);
    QStringList out;
    for (int i = 0; i < medicare.Count(); ++i) out << medicare.Items(i).PolicyCoverType.Value;
    return out;
  };
  // Five cells make a policy: twelve give two, and the last two cells are dropped. The cover is
  // trimmed and put in capitals, and "b" comes out as "C".
  EXPECT_EQ(covers({"abc", " 9 ", " b ", "", "", "def", "8", "h", "", "", "x", "y"}), QStringList({"C", "H"}));
  // A table shorter than one row still gives one item, with an empty cover.
  EXPECT_EQ(covers({"abc", "9"}), QStringList{QString()});
  SetFieldChecked(120);
  SetFieldVal(117, 365);
  TMedicareCollection medicare;
  medicare.LoadFromFieldStore(&map);
  // The field still holds the two cells of the last call, so even the short row gives its code, in
  // capitals.
  EXPECT_EQ(medicare.Items(0).PolicyIdentityCode.Value, QStringLiteral("ABC"));
  EXPECT_TRUE(medicare.MedicareLevySurcharge.CoveredPrivateHospitalYes.Value);
  EXPECT_EQ(medicare.MedicareLevySurcharge.NumberDaysDoNotPaySurcharge.ELSTag, QStringLiteral("BWZ"));
}

TEST_F(ReturnSectionsTest, DownloadedPoliciesAndMedicalExpenses) {
  ModelFixtures::Family();
  TMedicareCollection policies;
  policies.LoadFromPrefill();
  ASSERT_EQ(policies.Count(), 1);  // cover "E" and a policy without details are not listed
  EXPECT_EQ(policies.Items(0).FundName.Value, QStringLiteral("A Better Cover"));
  EXPECT_EQ(policies.Items(0).CoverPeriodEndDate.GetAsString(), QStringLiteral("30/06/2010"));
  EXPECT_EQ(policies.DateDownloaded.GetAsString(), QStringLiteral("02/08/2010"));
  TMedicalExpenseCollection expenses;
  expenses.LoadFromPrefill();
  ASSERT_EQ(expenses.Count(), 1);
  EXPECT_EQ(expenses.Items(0).PatientsName.Value, QStringLiteral("Mr Ann Lee"));
  // The amount is a text with thousands separators and two decimals, not a number.
  EXPECT_EQ(expenses.Items(0).GrossAmnt.Value, QStringLiteral("1,234.50"));
  EXPECT_TRUE(expenses.Items(0).UnpresentedExpense.IsNull());
  EXPECT_EQ(FormatThousands(-1234567.5), QStringLiteral("-1,234,567.50"));
  EXPECT_EQ(FormatThousands(999.994), QStringLiteral("999.99"));
  // Without a title the name begins with a blank; no download leaves the collection empty.
  ModelFixtures::StoredDownload(2398, QStringLiteral("<MedicareData><MemberDetails><MemberDetailsType><GivenName>"
                                                     "<Value>Ann</Value></GivenName><MedicalExpenses>"
                                                     "<MedicalExpensesType/></MedicalExpenses></MemberDetailsType>"
                                                     "</MemberDetails></MedicareData>"));
  // The expense element of this download is empty, yet it still gives an item that carries the
  // member's name.
  expenses.LoadFromPrefill();
  EXPECT_EQ(expenses.Items(0).PatientsName.Value, QStringLiteral(" Ann"));
  ClearField(2398);
  // The same collection is loaded again with the field cleared. A load has to drop the earlier
  // items first, or the count would stay above zero.
  expenses.LoadFromPrefill();
  EXPECT_EQ(expenses.Count(), 0);
}

TEST_F(ReturnSectionsTest, IncomeItems) {
  SetFieldVal(146, -1200);
  SetFieldVal(2699, -10);
  SetFieldChecked(266);
  SetFieldStr(249, QStringLiteral("9"));
  TPartnershipsTrusts trusts;
  trusts.LoadFromFieldStore(&map);
  EXPECT_EQ(trusts.DistributionPartnerships.Value, 1200);
  EXPECT_EQ(trusts.DistributionPartnershipsLoss.Value, QStringLiteral("L"));
  EXPECT_EQ(trusts.DistributionTrustsLoss.Value, QString());
  // A loss mark that does not apply is an empty text but not a null value.
  EXPECT_FALSE(trusts.DistributionTrustsLoss.IsNull());
  TSpousePersonalDetails spouse;
  spouse.LoadFromFieldStore(&map);
  EXPECT_EQ(spouse.SpouseFullYear.Value, QStringLiteral("Y"));
  EXPECT_EQ(spouse.SpouseFullYearYes.Value, QStringLiteral("-1"));
  EXPECT_TRUE(spouse.CRNValid.Value);

  // Tax credits are texts with two decimals. A blank field gives an empty null value, while an
  // entered zero prints "0.00"; -12.345 is rounded to "-12.35" and keeps its sign.
  const std::tuple<const char*, double, const char*, bool> taxCredits[] = {
      {"blank", 0, "", true},
      {"entered zero", ENTERED_ZERO, "0.00", false},
      {"loss", -12.345, "-12.35", false},
      {"amount", 85.5, "85.50", false}};
  for (const auto& [what, value, text, isNull] : taxCredits) {
    SetFieldVal(192, value);
    TForeignIncome foreign;
    foreign.LoadFromFieldStore(&map);
    EXPECT_EQ(foreign.TaxCredits.Value, QLatin1String(text)) << what;
    EXPECT_EQ(foreign.TaxCredits.IsNull(), isNull) << what;
    EXPECT_EQ(foreign.TaxCredits.ELSTag, QStringLiteral("AWJ")) << what;
    // The 10 and its "L" come from the -10 put into field 2699 at the start of the test. The loop
    // does not reset the store; a reset here would break these two checks.
    EXPECT_EQ(foreign.NetForeignEmploymentIncome.Value, 10) << what;
    EXPECT_EQ(foreign.NetForeignEmploymentIncomeType.Value, QStringLiteral("L")) << what;
  }
  // Stored amount, loaded value, and the text of the Yes box. An entered zero loads as 0 and does
  // not select Yes, just like a blank field; 500 selects it.
  const std::tuple<double, double, const char*> shares[] = {{ENTERED_ZERO, 0, "0"}, {500, 500, "-1"}, {0, 0, "0"}};
  for (const auto& [stored, value, selected] : shares) {
    SetFieldVal(2578, stored);
    TOtherIncome other;
    other.LoadFromFieldStore(&map);
    EXPECT_EQ(other.EmployeeShare.Value, value);
    EXPECT_EQ(other.EmployeeShareSelectedYes.Value, QLatin1String(selected));
    EXPECT_NE(other.EmployeeShareSelectedNo.Value, other.EmployeeShareSelectedYes.Value);
  }
}

TEST_F(ReturnSectionsTest, BusinessSchedule) {
  SetFieldVal(296, -40);
  SetFieldVal(298, 0);
  SetFieldVal(226, ENTERED_ZERO);
  SetFieldStr(279, QStringLiteral("2 Short Street"));
  SetFieldStr(16, QStringLiteral("Kelvandia"));
  TBusinessP8 p8;
  p8.LoadFromFieldStore(&map);
  EXPECT_EQ(p8.OtherBusIncomePP.Value, 40);
  EXPECT_EQ(p8.OtherBusIncomePPLoss.Value, QStringLiteral("L"));
  // A stored 0 is no loss, so the mark is empty, unlike the -40 above.
  EXPECT_EQ(p8.OtherBusIncomeTotal.Value, 0);
  EXPECT_EQ(p8.OtherBusIncomeTotalLoss.Value, QString());
  TAdjustmentsAndCredit credit;
  credit.LoadFromFieldStore(&map);
  // Value alone would be 0 for a blank field too; the null check shows that the entered zero was
  // recognised.
  EXPECT_EQ(credit.CreditForInterestOnTaxPaid.Value, 0);
  EXPECT_FALSE(credit.CreditForInterestOnTaxPaid.IsNull());
  EXPECT_EQ(credit.TOFAGainOrLoss.Value, QString());
  SetFieldChecked(2703);
  credit.LoadFromFieldStore(&map);
  // The answer was empty before field 2703 was checked; loading the same object again brings in
  // the "N".
  EXPECT_EQ(credit.TOFAGainOrLoss.Value, QStringLiteral("N"));
  TBusinessP2toP7 p2;
  p2.LoadFromFieldStore(&map);
  EXPECT_EQ(p2.BusinessAddress.Street1.Value, QStringLiteral("2 Short Street"));
  EXPECT_EQ(p2.BusinessAddress.Street1.ELSTag, QStringLiteral("AVY"));
  EXPECT_EQ(p2.BusinessAddress.Country.ELSTag, QString());  // no country is loaded
  // A value is created not null, and a loader sets the flag when it finds its field blank. So not
  // null does not mean that something was loaded.
  EXPECT_FALSE(p2.BusinessAddress.Country.IsNull());
}

// Which parts of the capital gains schedule load: W a worksheet of kind 469, F the forestry
// answer (2427), C field 2769, G gains of 169 or 983 at least 10001; part A also in CGT mode.
TEST_F(ReturnSectionsTest, CapitalGainsScheduleParts) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    // The expected parts: A, then B to D, then E to N, the last checked by one value of E to G and
    // one of K to N.
    bool a, bToD, eToN;
  };
  // Each of the four fields is read by a different part, so its number shows whether that part was
  // loaded: 5 for A, 3 for B to D, 7 for E to G, 9 for K to N.
  const auto worksheet = [] {
    ModelFixtures::Worksheet(
        469, 1, [] { SetFieldVal(711, 5), SetFieldVal(735, 3), SetFieldVal(1105, 7), SetFieldVal(1137, 9); });
  };
  // The gains count from 10001, in either field: 10000 in both loads nothing, and without a
  // worksheet even 20000 does not. Field 2769 stops short of E to N, and the capital gains screen
  // loads part A alone.
  const std::vector<Case> cases{
      {"no worksheet", [] { SetFieldVal(169, 20000); }, false, false, false},
      {"gains of 10000", [&] { worksheet(), SetFieldVal(169, 10000), SetFieldVal(983, 10000); }, false, false, false},
      {"gains of 10001", [&] { worksheet(), SetFieldVal(169, 10001); }, true, true, true},
      {"gains of 983", [&] { worksheet(), SetFieldVal(983, 10001); }, true, true, true},
      {"forestry scheme", [&] { worksheet(), SetFieldChecked(2427); }, true, true, true},
      {"field 2769", [&] { worksheet(), SetFieldChecked(2769); }, true, true, false},
      {"capital gains screen", [&] { worksheet(), CGTMode = true; }, true, false, false},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    c.setup();
    // A new data object for each case, so the parts that are not loaded hold none of the marker
    // numbers.
    TQivoData data;
    TQivoConvert::LoadAllSections(data);
    EXPECT_EQ(data.CGTPartA.NAASharesAndUnitsIndexCG.Value == 5, c.a) << c.what;
    EXPECT_EQ(data.CGTPartBtoD.SharesAndUnits.Value == 3, c.bToD) << c.what;
    EXPECT_EQ(data.CGTPartEtoG.NAAIndexCG.Value == 7, c.eToN) << c.what;
    EXPECT_EQ(data.CGTPartKtoN.OriginalInterestsCB.Value == 9, c.eToN) << c.what;
    if (!c.a) {
      EXPECT_EQ(data.CGTPartA.TFN.ELSTag, QString()) << c.what;  // not loaded: as created
    }
  }
  // The last case turned the switch on; left on, it would change what later tests load.
  CGTMode = false;
}

TEST_F(ReturnSectionsTest, CapitalGainsWorksheets) {
  // Outside the capital gains screens and without a register: nothing loads.
  SetFieldStr(710, QStringLiteral("Shares"));
  TCGTAssRegCollection reg;
  // The map may be null; the values are then loaded without tags from a map.
  reg.LoadFromFieldStore(nullptr);
  EXPECT_EQ(reg.Count(), 0);
  EXPECT_EQ(reg.Asset.Value, QString());
  EXPECT_FALSE(reg.Asset.IsNull());
  // A register of two rows (23 lines): "O" clears the amount.
  QStringList lines(23);
  lines[1] = QStringLiteral("01/07/2009");
  lines[3] = QStringLiteral("Purchase");
  lines[6] = QStringLiteral("1234.5");
  lines[11 + 6] = QStringLiteral("O");
  lines[11 + 7] = QStringLiteral("-2");
  SetFieldLst(1102, lines);
  // Day and month may have one digit: this reads as 01/07/2009.
  SetFieldStr(1101, QStringLiteral("1/7/2009"));
  reg.LoadFromFieldStore(nullptr);
  ASSERT_EQ(reg.Count(), 2);
  EXPECT_EQ(reg.Asset.Value, QStringLiteral("Shares"));
  EXPECT_EQ(reg.BaseDate.GetAsString(), QStringLiteral("01/07/2009"));
  EXPECT_EQ(reg.Items(0).Amount.Value, QStringLiteral("1234.50"));
  EXPECT_EQ(reg.Items(0).RelevantDate.GetAsString(), QStringLiteral("01/07/2009"));
  EXPECT_TRUE(reg.Items(0).DatePaid.IsNull());
  EXPECT_TRUE(reg.Items(1).Amount.IsNull());
  EXPECT_EQ(reg.Items(1).CostBaseAdjustment.Value, QStringLiteral("-2.00"));

  // The full worksheet: 24 lines give 2 rows; the index factor has three decimals.
  QStringList ws(24);
  ws[8] = QStringLiteral("1234.5");
  ws[12 + 2] = QStringLiteral("1234.5");
  SetFieldLst(1105, ws);
  SetFieldStr(714, QStringLiteral("XX"));
  SetFieldVal(1123, 5000.4);
  TCGTWorksheetCollection full;
  full.LoadFromFieldStore(nullptr);
  ASSERT_EQ(full.Count(), 2);
  EXPECT_EQ(full.Items(0).IndexFactor.Value, QStringLiteral("1234.500"));
  EXPECT_EQ(full.Items(1).Amount.Value, QStringLiteral("1234.50"));
  EXPECT_EQ(full.TypeOfAsset.Value, QStringLiteral("Other"));
  EXPECT_EQ(full.CapitalProceeds.Value, QStringLiteral("5000.00"));  // the field's text is whole dollars

  // The short form: 43 lines give 2 rows; "yes" is no answer.
  QStringList sf(43);
  sf[3] = QStringLiteral("150");
  sf[9] = QStringLiteral("yes");
  sf[21 + 9] = QStringLiteral("No");
  SetFieldLst(1201, sf);
  TCGTShortFormCollection shortForm;
  shortForm.LoadFromFieldStore(nullptr);
  ASSERT_EQ(shortForm.Count(), 2);
  EXPECT_EQ(shortForm.Items(0).IndexedGain.Value, 150);
  EXPECT_TRUE(shortForm.Items(0).CanDefer.IsNull());
  EXPECT_EQ(shortForm.Items(1).CanDefer.Value, QStringLiteral("No"));
  EXPECT_TRUE(shortForm.Items(1).IndexedGain.IsNull());

  // The non-assessable worksheet loads its asset values in CGT mode even without rows.
  CGTMode = true;
  SetFieldStr(714, QStringLiteral("G"));
  TCGTNonAssWorksheetCollection nonAss;
  nonAss.LoadFromFieldStore(nullptr);
  EXPECT_EQ(nonAss.Count(), 0);
  EXPECT_EQ(nonAss.TypeOfAsset.Value, QStringLiteral("G  - Goodwill"));
  // Turned off before the choice table, which is to load by its own lines, and so that the mode
  // does not reach later tests.
  CGTMode = false;
  // The choice table leaves the row date unloaded.
  QStringList choice(23);
  choice[1] = QStringLiteral("Shares");
  choice[16] = QStringLiteral("10");
  SetFieldLst(803, choice);
  TCGTChoiceTableCollection choices;
  choices.LoadFromFieldStore(nullptr);
  ASSERT_EQ(choices.Count(), 1);
  EXPECT_EQ(choices.Items(0).Description.Value, QStringLiteral("Shares"));
  EXPECT_EQ(choices.Items(0).NetGain.Value, QStringLiteral("10.00"));
}

// A file may hold an amount or a text where a capital gains table keeps its lines: the table then
// has no rows.
TEST_F(ReturnSectionsTest, ACapitalGainsTableHeldAsAnAmountOrATextHasNoRows) {
  struct Table {
    int field;
    // Creates its own collection on each call, so no rows can be left from the call before.
    std::function<int()> load;  // the rows loaded
  };
  const Table tables[] = {
      {1102,
       [] {
         TCGTAssRegCollection c;
         c.LoadFromFieldStore(nullptr);
         return c.Count();
       }},
      {1105,
       [] {
         TCGTWorksheetCollection c;
         c.LoadFromFieldStore(nullptr);
         return c.Count();
       }},
      {1199,
       [] {
         TCGTNonAssWorksheetCollection c;
         c.LoadFromFieldStore(nullptr);
         return c.Count();
       }},
      {803,
       [] {
         TCGTChoiceTableCollection c;
         c.LoadFromFieldStore(nullptr);
         return c.Count();
       }},
      {1201,
       [] {
         TCGTShortFormCollection c;
         c.LoadFromFieldStore(nullptr);
         return c.Count();
       }},
  };
  for (const Table& t : tables)
    for (const bool amount : {true, false}) {
      // Names the field and the kind of content in a failure, as the check itself shows just a
      // number of rows.
      SCOPED_TRACE(testing::Message() << t.field << (amount ? " amount" : " text"));
      ResetFieldStoreForTest();
      // Neither content may pass for lines: 150 is not a number of rows, and the text is not split
      // at its bars.
      amount ? SetFieldVal(t.field, 150) : SetFieldStr(t.field, QStringLiteral("150|yes|No"));
      EXPECT_EQ(t.load(), 0);
    }
}

}  // namespace
