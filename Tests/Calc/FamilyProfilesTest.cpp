/*
 * Runs BuildMaintenancePayerLists on worksheets and claimant fields set up by each test, then
 * compares the profiles, payer periods and totals it writes back. StoreSheet puts the input in
 * place, the run reads it from the store, and Stored, StoredList and StoredCell fetch the results
 * from the worksheet records. The expected dates all lie in the year from 01/07/2009 to
 * 30/06/2010. The store is shared by the cases of a table, so each loop clears or overwrites what
 * the case before it left. Two short tests at the end cover a screen number kept as text and the
 * date order of a grid.
 */
#include "CalcFixture.h"
#include "ConvertError.h"
#include "FamilyProfiles.h"
#include "WorksheetRecordList.h"

#include <functional>
#include <vector>

namespace {
// Worksheet kinds. The records of a kind are kept in the field WORKSHEET_LIST_BASE plus its
// number, which is why clearing that field removes every worksheet of the kind.
constexpr int PARTNERS = 19, CLAIMANT = 20, DEPENDANTS = 22, PROFILES = 26;

// A list field of the window or the store: its cells row by row.
using TLines = QStringList;

// A worksheet of a kind: window values and lists.
struct TSheet {
  // Not explicit, so that a braced list of values can be passed straight to StoreSheet; the
  // default covers sheets without lists.
  TSheet(std::vector<TEntry> v, std::vector<std::pair<int, TLines>> l = {})
      : values(std::move(v)), lists(std::move(l)) {}
  std::vector<TEntry> values;
  std::vector<std::pair<int, TLines>> lists;
};

// Values and lists go in between selecting the worksheet and storing it, since storing is what
// moves them from the window to the records. The number counts from 1.
void StoreSheet(int kind, int number, const TSheet& sheet) {
  SelectWorksheet(kind, number);
  for (const TEntry& e : sheet.values) SetWindowValue(e);
  for (const auto& [field, lines] : sheet.lists) SetFieldLst(field, lines);
  StoreWorksheet(kind, number);
}

// A dependant living with the claimant all year, in full care, born on the date given.
TSheet Dependant(const char* name, const char* born, std::vector<TEntry> more = {},
                 std::vector<std::pair<int, TLines>> lists = {}) {
  // Entries in more are appended, not merged, so a field may occur twice. StoreSheet writes them
  // in order and the later one wins: {727, 10.0} replaces the 100 set here.
  TSheet s({{710, name}, {713, born}, {715, 2.0}, {727, 100.0}}, std::move(lists));
  for (const TEntry& e : more) s.values.push_back(e);
  return s;
}

// Lists compared as one readable text.
std::string Text(const QStringList& lines) { return lines.join(QStringLiteral(" | ")).toStdString(); }

// The stored list of a worksheet field; empty when none.
QStringList StoredList(int kind, int number, int field) {
  // Gives an empty list when the kind has no records, when the worksheet or field is not found and
  // when the cell holds no list, so a comparison with an empty list cannot tell these apart.
  QStringList lines;
  if (const TWorksheetRecordList* records = WorksheetRecords(kind))
    for (const TWorksheetRecord& r : *records)
      if (r.number == number && r.field == field && r.cell.list) lines = *r.cell.list;
  return lines;
}
// The pointer leads into the record list itself, so use it before anything stores or removes
// worksheets. Null means that the field has no record.
const TFieldCell* StoredCell(int kind, int number, int field) {
  const TFieldCell* cell = nullptr;
  if (const TWorksheetRecordList* records = WorksheetRecords(kind))
    for (const TWorksheetRecord& r : *records)
      if (r.number == number && r.field == field) cell = &r.cell;
  return cell;
}
// Takes a worksheet number from 1, like the other helpers here, and turns it into the index from 0
// that GetWorksheetValue expects.
QVariant Stored(int kind, int number, int field) { return GetWorksheetValue(kind, number - 1, field); }

class FamilyProfilesTest : public CalcFixture {
 protected:
  void SetUp() override {
    CalcFixture::SetUp();
    SetFieldStr(1246, "Y");  // a claim is held
    // The two names used as payers in the maintenance tests. Their order here does not decide the
    // payer numbers in the results.
    SetFieldLst(1264, QStringList{"Bob", "Carl"});
  }
  // The claimant's profiles as "from-to partner percentage: periods" texts.
  static QStringList Profiles() {
    // A blank partner and percentage leave two spaces before the colon. Each period in list 715
    // has five cells: dependant number, from, to, mark and shared care; a blank mark therefore
    // shows as two spaces before the care.
    QStringList out;
    for (int n = 1; n <= GetWorksheetCount(PROFILES); ++n)
      out << QStringLiteral("%1-%2 %3 %4: %5")
                 .arg(Stored(PROFILES, n, 711).toString(), Stored(PROFILES, n, 712).toString(),
                      Stored(PROFILES, n, 713).toString(), Stored(PROFILES, n, 714).toString(),
                      StoredList(PROFILES, n, 715).join(QChar(' ')));
    return out;
  }
};

TEST_F(FamilyProfilesTest, WithoutClaimDataOnlyTheMaintenanceWorksheetsGo) {
  SetFieldStr(1246, "");
  StoreSheet(CLAIMANT, 1, {{{710, "old"}}});
  StoreSheet(PARTNERS, 1, {{{710, "Pat"}}});
  StoreSheet(DEPENDANTS, 1, Dependant("Amy", "01/01/2005"));
  StoreSheet(PROFILES, 1, {{{710, 1.0}}});
  // The old claimant worksheet is removed and not rebuilt, while the partner and even the old
  // profile stay as they were.
  EXPECT_EQ(BuildMaintenancePayerLists(), 1);
  EXPECT_EQ(GetWorksheetCount(CLAIMANT), 0);
  EXPECT_EQ(GetWorksheetCount(PARTNERS), 1);
  EXPECT_EQ(GetWorksheetCount(PROFILES), 1);
  // A full run writes the dependant's number to 1107, so an invalid value here shows that the
  // dependants were not touched.
  EXPECT_FALSE(Stored(DEPENDANTS, 1, 1107).isValid());
}

TEST_F(FamilyProfilesTest, ProfilesFollowTheDependantsTests) {
  const QString year = "01/07/2009-30/06/2010";
  struct TCase {
    const char* what;
    TSheet dependant;
    // Texts in the form that Profiles makes; an empty list means that no profile may be written.
    QStringList expected;
  };
  // The dates sit right at the limits. Leaving on 01/03/2007 has its third anniversary on
  // 01/03/2010, so 28/02/2010 is the last day that counts. An absence from 01/01/2010 lasts
  // through 08/04/2010, which is 97 days later, and fails on 09/04. A student born on 01/01/1985
  // turns 25 on 01/01/2010 and so counts to 31/12/2009.
  const std::vector<TCase> cases = {
      {"a small child all year, no partner: 713 not written",
       Dependant("Amy", "01/01/2005"),
       {year + "  : 1 01/07/2009 30/06/2010  100"}},
      {"shared care 10 passes",
       Dependant("Amy", "01/01/2005", {{727, 10.0}}),
       {year + "  : 1 01/07/2009 30/06/2010  10"}},
      {"shared care 9 fails", Dependant("Amy", "01/01/2005", {{727, 9.0}}), {}},
      {"a stored status 1 is off: not resident", Dependant("Amy", "01/01/2005", {{715, 1.0}}), {}},
      {"a student mark ends the day after the event",
       Dependant("Amy", "01/01/2005", {{728, 2.0}}, {{732, {"31/12/2009", "Ceased full time education", ""}}}),
       {year + "  : 1 01/07/2009 31/12/2009 S 100 1 01/01/2010 30/06/2010  100"}},
      {"a change of shared care starts a period on its date",
       Dependant("Amy", "01/01/2005", {}, {{732, {"01/04/2010", "Change of shared care percentage", "40"}}}),
       {year + "  : 1 01/07/2009 31/03/2010  100 1 01/04/2010 30/06/2010  40"}},
      {"an absence counts for 97 days and fails on the 98th",
       Dependant("Amy", "01/01/2005", {{731, 1.0}},
                 {{732, {"01/01/2010", "Went absent without claimant's consent", ""}}}),
       {year + "  : 1 01/07/2009 08/04/2010  100"}},
      {"death: the period ends on the date of death, which gains B",
       Dependant("Amy", "01/01/2005", {}, {{732, {"01/03/2010", "Deceased", ""}}}),
       {year + "  : 1 01/07/2009 01/03/2010 B 100"}},
      {"born during the year", Dependant("Amy", "15/02/2010"), {year + "  : 1 15/02/2010 30/06/2010  100"}},
      {"income exactly at the limit fails from age 16", Dependant("Amy", "01/07/1992", {{725, 11929.0}}), {}},
      {"income a cent below the limit passes",
       Dependant("Amy", "01/07/1992", {{725, 11928.99}}),
       {year + "  : 1 01/07/2009 30/06/2010  100"}},
      {"away three years: stops counting on the third anniversary of leaving",
       Dependant("Amy", "01/01/2005", {}, {{747, {"01/03/2007", ""}}}),
       {year + "  : 1 01/07/2009 28/02/2010  100"}},
      {"a student aged 21 to 24 passes, else fails at 25",
       Dependant("Amy", "01/01/1985", {{734, "Y"}}),
       {year + "  : 1 01/07/2009 31/12/2009 S 100"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the last case's dependant with its event lists. The profiles are not cleared: the
    // run itself has to replace them, which the cases expecting none also check.
    ClearField(WORKSHEET_LIST_BASE + DEPENDANTS);
    StoreSheet(DEPENDANTS, 1, c.dependant);
    BuildMaintenancePayerLists();
    EXPECT_EQ(Text(Profiles()), Text(c.expected));
  }
}

TEST_F(FamilyProfilesTest, ProfilesSplitByPartnerAndPercentage) {
  StoreSheet(PARTNERS, 1, {{{710, "Pat"}, {712, "x"}}});
  StoreSheet(PARTNERS, 2, {{{710, "Sam"}, {712, "x"}, {1109, "Y"}}});
  // One dependant who passes all year, so each split below comes from the partner, the percentage
  // or the earlier claim.
  StoreSheet(DEPENDANTS, 1, Dependant("Amy", "01/01/2005"));
  // Pat at 50% to the end of September, then at the full share; single (which keeps Pat) in
  // January; Sam from March; the claim already made for May takes May out.
  SetTable(1250, 4,
           {{"Pat", "01/07/2009", "30/09/2009", "50"},
            {"Pat", "01/10/2009", "28/02/2010", ""},
            {"Single", "01/01/2010", "31/01/2010", ""},
            {"Sam", "01/03/2010", "30/06/2010", ""}});
  // Taking May out cuts Sam's single row in two: one profile ends on 30/04/2010 and another with
  // the same partner starts on 01/06/2010.
  SetTable(1252, 2, {{"01/05/2010", "31/05/2010"}});
  BuildMaintenancePayerLists();
  EXPECT_EQ(Text(Profiles()), Text({"01/07/2009-30/09/2009 1 50: 1 01/07/2009 30/09/2009  100",
                                    "01/10/2009-28/02/2010 1 : 1 01/10/2009 28/02/2010  100",
                                    "01/03/2010-30/04/2010 2 : 1 01/03/2010 30/04/2010  100",
                                    "01/06/2010-30/06/2010 2 : 1 01/06/2010 30/06/2010  100"}));
  // The partner of 30/06/2010 is marked; a Y/N text becomes a check box.
  EXPECT_EQ(Stored(PARTNERS, 1, 1109), QVariant());  // unchecked: no record
  // Sam's row reaches the last day of the year, and the text Y stored above comes back as a
  // boolean.
  EXPECT_EQ(Stored(PARTNERS, 2, 1109), QVariant(true));
  // Each partner worksheet gets its own number as a numeric cell, whether or not that partner is
  // the one marked.
  for (int n : {1, 2}) {
    const TFieldCell* number = StoredCell(PARTNERS, n, 1110);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->type, dtNumeric);
    EXPECT_EQ(number->value, n);
  }
}

TEST_F(FamilyProfilesTest, TheClaimantsTestsEndTheProfile) {
  struct TCase {
    const char* what;
    // Writes the claimant's fields for the case; it runs after the store has been set up afresh,
    // or its fields would be lost.
    std::function<void()> claimant;
    QString to;  // the last day of the single profile
  };
  const std::vector<TCase> cases = {
      {"away for three years from 01/01/2007",
       [] {
         // The blank return date leaves the absence open. Its third anniversary is 01/01/2010, so
         // the day before is the last one that counts.
         SetTable(1249, 2, {{"01/01/2007", ""}});
       },
       "31/12/2009"},
      {"a permanent departure counts from the day after",
       [] {
         SetTable(1249, 2, {{"15/03/2010", ""}});
         // This check is what makes the departure count: the next case has the same row without it
         // and its profile runs to the end of the year.
         SetFieldChecked(1289);
       },
       "15/03/2010"},
      {"a departure not marked permanent does not count",
       [] {
         SetTable(1249, 2, {{"15/03/2010", ""}});
       },
       "30/06/2010"},
      {"residency periods",
       [] {
         // The profile ends with the last day of the resident row; the non-resident row from
         // 01/10/2009 adds nothing.
         SetTable(1266, 3,
                  {{"Kelvandian resident", "01/07/2009", "30/09/2009"}, {"Non-resident", "01/10/2009", "30/06/2010"}});
       },
       "30/09/2009"},
      {"residency all year by 1268",
       [] {
         SetTable(1266, 3, {{"Non-resident", "01/10/2009", "30/06/2010"}});
         // With 1 in this field the whole year counts, although the only row listed is a
         // non-resident one.
         SetFieldVal(1268, 1);
       },
       "30/06/2010"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets up the whole store again, because the cases write different fields: the check in 1289
    // from one case would spoil the next.
    SetUp();
    StoreSheet(DEPENDANTS, 1, Dependant("Amy", "01/01/2005"));
    c.claimant();
    BuildMaintenancePayerLists();
    // One call to arg fills both places marked %1, so the profile and the dependant's period
    // inside it must end on the same day.
    const QString period = QStringLiteral("01/07/2009-%1  : 1 01/07/2009 %1  100").arg(c.to);
    EXPECT_EQ(Text(Profiles()), Text(QStringList{period}));
  }
}

// Each dependant's periods stay its own, in the order they began: a change of care closes one
// period and opens another after the other dependant's, and a care that comes back is a new period.
TEST_F(FamilyProfilesTest, DependantsKeepTheirOwnPeriodsInTheOrderTheyBegan) {
  // List 732 has three cells for each event: date, event and value. A change in a dependant's care
  // splits the periods only; the profile stays whole because the claimant's side does not change.
  StoreSheet(DEPENDANTS, 1,
             Dependant("Amy", "01/01/2005", {},
                       {{732,
                         {"01/10/2009", "Change of shared care percentage", "40", "01/04/2010",
                          "Change of shared care percentage", "100"}}}));
  StoreSheet(DEPENDANTS, 2, Dependant("Ben", "01/01/2006"));
  BuildMaintenancePayerLists();
  EXPECT_EQ(Text(Profiles()), Text(QStringList{"01/07/2009-30/06/2010  : 1 01/07/2009 30/09/2009  100 "
                                               "2 01/07/2009 30/06/2010  100 1 01/10/2009 31/03/2010  40 "
                                               "1 01/04/2010 30/06/2010  100"}));
}

// Dependants of one name share a period while their care agrees: the second one's care comes to
// match the first one's, and from then on the first one's period takes in its days.
TEST_F(FamilyProfilesTest, DependantsOfOneNameShareAPeriodOfTheSameCare) {
  StoreSheet(DEPENDANTS, 1, Dependant("Amy", "01/01/2005"));
  // Up to 31/12/2009 the care is 40 against 100, so number 2 has a period of its own. From
  // 01/01/2010 both are at 100 and the days fall under number 1, whose period already runs on.
  StoreSheet(DEPENDANTS, 2,
             Dependant("Amy", "01/01/2006", {{727, 40.0}},
                       {{732, {"01/01/2010", "Change of shared care percentage", "100"}}}));
  BuildMaintenancePayerLists();
  EXPECT_EQ(Text(Profiles()), Text(QStringList{"01/07/2009-30/06/2010  : 1 01/07/2009 30/06/2010  100 "
                                               "2 01/07/2009 31/12/2009  40"}));
}

TEST_F(FamilyProfilesTest, PartnerFromTheTwoChecksWhenNoRelationshipsAreListed) {
  StoreSheet(PARTNERS, 1, {{{710, "Pat"}}});
  StoreSheet(DEPENDANTS, 1, Dependant("Amy", "01/01/2005"));
  // Pat has a worksheet, but that alone does not make a partner: the partner stays blank until the
  // two fields below are checked.
  BuildMaintenancePayerLists();
  EXPECT_EQ(Text(Profiles()), Text(QStringList{"01/07/2009-30/06/2010  : 1 01/07/2009 30/06/2010  100"}));
  SetFieldChecked(1255);
  SetFieldChecked(1275);
  BuildMaintenancePayerLists();
  EXPECT_EQ(Text(Profiles()), Text(QStringList{"01/07/2009-30/06/2010 1 : 1 01/07/2009 30/06/2010  100"}));
}

TEST_F(FamilyProfilesTest, ClaimantMaintenanceByPayer) {
  struct TCase {
    const char* what;
    std::vector<QStringList> nonCapitalised;  // payer, from, to, amount
    // The percentage scales the amount: 200 at 25 counts as 50.
    std::vector<QStringList> capitalised;     // payer, from, to, amount, percentage
    // Periods take three cells each (payer number, from, to) and totals two (payer number, whole
    // amount).
    QStringList periods, totals;
  };
  // An amount is spread evenly over the days of its row, both ends included. 3650 over the 365
  // days of 2010 is 10 a day, and 181 of them fall in the year: 1810. 2469 over two days, one of
  // them in the year, is 1234.5 and goes to the even 1234, while 2471 gives 1235.5 and 1236. In
  // the last case both payers start on the same day, and Carl from the non-capitalised table gets
  // number 1.
  const std::vector<TCase> cases = {
      {"a row running past the year end counts its days in the year",
       {{"Bob", "01/01/2010", "31/12/2010", "3650"}},
       {},
       {"1", "01/01/2010", "30/06/2010"},
       {"1", "1810"}},
      {"a gap makes two periods and one total",
       {{"Bob", "01/07/2009", "10/07/2009", "100"}, {"Bob", "21/07/2009", "30/07/2009", "50"}},
       {},
       {"1", "01/07/2009", "10/07/2009", "1", "21/07/2009", "30/07/2009"},
       {"1", "150"}},
      {"halves round to even: 1234.5",
       {{"Bob", "30/06/2010", "01/07/2010", "2469"}},
       {},
       {"1", "30/06/2010", "30/06/2010"},
       {"1", "1234"}},
      {"halves round to even: 1235.5",
       {{"Bob", "30/06/2010", "01/07/2010", "2471"}},
       {},
       {"1", "30/06/2010", "30/06/2010"},
       {"1", "1236"}},
      {"payers are numbered in the order they first paid; capitalised at their percentage",
       {{"Carl", "01/07/2009", "02/07/2009", "20"}},
       {{"Bob", "01/07/2009", "01/07/2009", "200", "25"}},
       {"1", "01/07/2009", "02/07/2009", "2", "01/07/2009", "01/07/2009"},
       {"1", "20", "2", "50"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // List fields hold their cells one after another, so the rows are joined into one flat list.
    QStringList nonCap, cap;
    for (const QStringList& r : c.nonCapitalised) nonCap << r;
    for (const QStringList& r : c.capitalised) cap << r;
    // Both fields are written in each case, even with an empty list, so that no row of the case
    // before stays behind.
    SetFieldLst(1261, nonCap);
    SetFieldLst(1260, cap);
    BuildMaintenancePayerLists();
    EXPECT_EQ(Text(StoredList(CLAIMANT, 1, 720)), Text(c.periods));
    EXPECT_EQ(Text(StoredList(CLAIMANT, 1, 719)), Text(c.totals));
  }
}

// Each source has a different value, so a copy into the wrong field shows: 11 goes to 710, 16 to
// 715, 1247 to 717 and the absences in 1249 to 721.
TEST_F(FamilyProfilesTest, ClaimantFieldsAreCopiedToTheMaintenanceWorksheet) {
  SetFieldStr(11, "1 Main St");
  SetFieldStr(16, "2600");
  SetFieldVal(1247, 3);
  SetTable(1249, 2, {{"01/01/2010", "05/01/2010"}});
  BuildMaintenancePayerLists();
  EXPECT_EQ(GetWorksheetCount(CLAIMANT), 1);
  EXPECT_EQ(Stored(CLAIMANT, 1, 710).toString(), "1 Main St");
  EXPECT_EQ(Stored(CLAIMANT, 1, 715).toString(), "2600");
  EXPECT_EQ(Stored(CLAIMANT, 1, 716).toString(), "Y");
  EXPECT_EQ(Stored(CLAIMANT, 1, 717).toDouble(), 3);
  EXPECT_EQ(Text(StoredList(CLAIMANT, 1, 721)), Text(QStringList({"01/01/2010", "05/01/2010"})));
}

TEST_F(FamilyProfilesTest, ExclusionPeriodsStopTheClaimantsMaintenance) {
  SetTable(1261, 4, {{"Bob", "01/07/2009", "30/06/2010", "3650"}});
  // The row in 1291 takes out the first 184 days. What is left is 181 days at 10 a day, 1810 of
  // the 3650, and the period starts on the day after the exclusion.
  SetFieldChecked(1290);
  SetTable(1291, 3, {{"the Taxpayer", "01/07/2009", "31/12/2009"}});
  BuildMaintenancePayerLists();
  EXPECT_EQ(Text(StoredList(CLAIMANT, 1, 720)), Text(QStringList({"1", "01/01/2010", "30/06/2010"})));
  EXPECT_EQ(Text(StoredList(CLAIMANT, 1, 719)), Text(QStringList({"1", "1810"})));
}

TEST_F(FamilyProfilesTest, PartnersMaintenanceCountsWhenMarked) {
  // 1106 marks Pat's maintenance as counting; Sam has no such mark and gets no totals.
  StoreSheet(PARTNERS, 1, {{{710, "Pat"}, {1106, "1"}}, {{729, {"Carl", "01/07/2009", "30/06/2010", "365"}}}});
  StoreSheet(PARTNERS, 2, {{{710, "Sam"}}, {{729, {"Bob", "01/07/2009", "30/06/2010", "365"}}}});
  BuildMaintenancePayerLists();
  // A partner's periods and totals go to 1108 and 1107 of the partner's own worksheet, not to the
  // claimant's. In a dependant's worksheet 1107 holds something else, the dependant's number.
  EXPECT_EQ(Text(StoredList(PARTNERS, 1, 1108)), Text(QStringList({"1", "01/07/2009", "30/06/2010"})));
  EXPECT_EQ(Text(StoredList(PARTNERS, 1, 1107)), Text(QStringList({"1", "365"})));
  EXPECT_EQ(Text(StoredList(PARTNERS, 2, 1107)), Text(QStringList()));
  EXPECT_EQ(Text(StoredList(CLAIMANT, 1, 719)), Text(QStringList()));
}

TEST_F(FamilyProfilesTest, DependantsMaintenance) {
  struct TCase {
    const char* what;
    TSheet dependant;
    std::vector<std::pair<int, QStringList>> claimant;  // claimant fields (lists)
    QStringList periods, totals;
  };
  // The first cell says who is paid; You and you both count as the claimant. Each row is worth 10
  // a day over the year, so a total divided by 10 gives the days counted.
  const QStringList nonCap{"You", "Bob", "01/07/2009", "30/06/2010", "3650"};
  const QStringList cap{"you", "Carl", "01/07/2009", "30/06/2010", "3650", "100"};
  // The limits differ by table. After a death on 01/03/2010 the capitalised row runs 98 days more,
  // to 07/06/2010, which makes 342 days and 3420. A stay overseas from 01/01/2009 reaches its
  // 184th day on 03/07/2009, so three days and 30 are left. For the claimant's absence, July and
  // August make 62 days and 620.
  const std::vector<TCase> cases = {
      {"both tables of a child count all year",
       Dependant("Amy", "01/01/2005", {}, {{744, nonCap}, {743, cap}}),
       {},
       {"1", "01/07/2009", "30/06/2010", "2", "01/07/2009", "30/06/2010"},
       {"1", "3650", "2", "3650"}},
      {"aged 16 on 01/07/2009: never counted",
       Dependant("Amy", "01/07/1993", {}, {{744, nonCap}, {743, cap}}),
       {},
       {},
       {}},
      {"capitalised maintenance counts for 98 days after death; the other table to the end",
       Dependant("Amy", "01/01/2005", {}, {{744, nonCap}, {743, cap}, {732, {"01/03/2010", "Deceased", ""}}}),
       {},
       {"1", "01/07/2009", "30/06/2010", "2", "01/07/2009", "07/06/2010"},
       {"1", "3650", "2", "3420"}},
      {"capitalised maintenance stops at 16: born 15/01/1994, 198 days",
       Dependant("Amy", "15/01/1994", {}, {{743, cap}}),
       {},
       {"1", "01/07/2009", "14/01/2010"},
       {"1", "1980"}},
      {"capitalised maintenance stops on the 184th day of a child's stay overseas",
       Dependant("Amy", "01/01/2005", {}, {{743, cap}, {747, {"01/01/2009", ""}}}),
       {},
       {"1", "01/07/2009", "03/07/2009"},
       {"1", "30"}},
      {"born on 1 July: 15 all year",
       Dependant("Amy", "01/07/1994", {}, {{743, cap}}),
       {},
       {"1", "01/07/2009", "30/06/2010"},
       {"1", "3650"}},
      {"a claimant away since 01/03/2009 counts until 31/08/2009",
       Dependant("Amy", "01/01/2005", {}, {{744, nonCap}}),
       {{1249, {"01/03/2009", ""}}},
       {"1", "01/07/2009", "31/08/2009"},
       {"1", "620"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Only some cases set the claimant's absences, so the field is emptied before each one.
    ClearField(1249);
    for (const auto& [field, lines] : c.claimant) SetFieldLst(field, lines);
    ClearField(WORKSHEET_LIST_BASE + DEPENDANTS);
    StoreSheet(DEPENDANTS, 1, c.dependant);
    BuildMaintenancePayerLists();
    // Maintenance for a dependant is read from the dependant's worksheet but added up in the
    // claimant's.
    EXPECT_EQ(Text(StoredList(CLAIMANT, 1, 720)), Text(c.periods));
    EXPECT_EQ(Text(StoredList(CLAIMANT, 1, 719)), Text(c.totals));
  }
}

TEST_F(FamilyProfilesTest, DependantValues) {
  for (double v : {3.0, 4.0, 2.0}) {
    // The next free number, so each pass adds a worksheet instead of overwriting the one before.
    const int n = GetWorksheetCount(DEPENDANTS) + 1;
    StoreSheet(DEPENDANTS, n, Dependant("Kid", "01/01/2005", {{1136, v}}));
  }
  BuildMaintenancePayerLists();
  for (int n = 1; n <= 3; ++n) {
    // With these three dependants 733 is 1 for each, whatever 1136 holds.
    EXPECT_EQ(GetWorksheetFieldVal(DEPENDANTS, n - 1, 733), 1.0);
    EXPECT_EQ(GetWorksheetFieldVal(DEPENDANTS, n - 1, 1107), n);
  }
  StoreSheet(DEPENDANTS, 4, Dependant("Kid", "01/01/2005", {{1136, 5.0}}));
  BuildMaintenancePayerLists();
  // After the fourth is added, 733 takes each dependant's own 1136 value. The first three change
  // from 1 as well, so the field is worked out again in each run.
  const double expected[] = {3, 4, 2, 5};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(GetWorksheetFieldVal(DEPENDANTS, n - 1, 733), expected[n - 1]);
}

TEST_F(FamilyProfilesTest, ABadDateStopsTheRunAndKeepsWhatWasWritten) {
  StoreSheet(DEPENDANTS, 1, Dependant("Amy", "01/01/2005"));
  SetTable(1261, 4, {{"Bob", "31/02/2010", "30/06/2010", "10"}});
  EXPECT_THROW(BuildMaintenancePayerLists(), EConvertError);
  // The profiles are written before the claimant's maintenance is read, and the exception does not
  // undo them: a caller that catches it finds a partly updated store.
  EXPECT_EQ(GetWorksheetCount(PROFILES), 1);
  // Takes the bad date away, so that the second exception can come only from the blank date of
  // birth.
  ClearField(1261);
  StoreSheet(DEPENDANTS, 1, Dependant("Amy", ""));
  EXPECT_THROW(BuildMaintenancePayerLists(), EConvertError);
}

// A stored value that does not convert fails the run where a test reads it, with its text; one
// that no test reads does not.
TEST_F(FamilyProfilesTest, AStoredValueThatDoesNotConvertFailsWhereItIsRead) {
  struct TCase {
    const char* what;
    TSheet dependant;
    const char* error;  // nullptr: the run goes through
  };
  // The two income cases differ in age: at 17 the income is read and fails, while the child under
  // 5 passes without it. Text is no fault in itself, since a shared care of "50" converts.
  const std::vector<TCase> cases = {
      {"a date of birth stored as an amount", TSheet({{710, "Amy"}, {713, 40000.0}, {715, 2.0}, {727, 100.0}}),
       "'40000' is not a valid date"},
      {"a shared care that is not a whole number",
       TSheet({{710, "Amy"}, {713, "01/01/2005"}, {715, 2.0}, {727, "abc"}}), "'abc' is not a valid integer value"},
      {"a status that is not a number", TSheet({{710, "Amy"}, {713, "01/01/2005"}, {715, "on"}, {727, 100.0}}),
       "'on' is not a valid floating point value"},
      {"an income that is not a number, at 17", Dependant("Amy", "01/01/1992", {{725, "lots"}}),
       "'lots' is not a valid floating point value"},
      {"an income that is not a number is not read for a child under 5",
       Dependant("Amy", "01/01/2007", {{725, "lots"}}), nullptr},
      {"a shared care in text that is a number", TSheet({{710, "Amy"}, {713, "01/01/2005"}, {715, 2.0}, {727, "50"}}),
       nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearField(WORKSHEET_LIST_BASE + DEPENDANTS);
    StoreSheet(DEPENDANTS, 1, c.dependant);
    // Declared inside the loop, so it starts empty and stays so when the run goes through. An
    // exception of another type is not caught here and fails the test.
    std::string error;
    try {
      BuildMaintenancePayerLists();
    } catch (const EConvertError& e) {
      error = e.what();
    }
    // The null pointer is turned into an empty text first, because a std::string must not be
    // compared with a null pointer.
    EXPECT_EQ(error, c.error ? c.error : "");
  }
}

TEST_F(FamilyProfilesTest, BackDisabledScreen) {
  // -1 stands for no screen: it is the answer for an unset field and for text that is not a
  // number.
  EXPECT_EQ(GetBackDisabledScreen(), -1);
  SetFieldStr(1281, "42");
  EXPECT_EQ(GetBackDisabledScreen(), 42);
  SetFieldStr(1281, "abc");
  EXPECT_EQ(GetBackDisabledScreen(), -1);
}

TEST_F(FamilyProfilesTest, GridDateOrder) {
  struct TCase {
    std::vector<QStringList> rows;  // row 0 is the heading
    bool expected;
  };
  const TCase cases[] = {
      {{{"From", "To"}}, true},
      {{{"From", "To"}, {"01/07/2009", "30/06/2010"}}, true},
      {{{"From", "To"}, {"01/07/2009", ""}}, true},  // a blank to date passes
      {{{"From", "To"}, {"01/07/2009", "30/06/2010"}, {"02/07/2009", "01/07/2009"}}, false},
      {{{"02/07/2009", "01/07/2009"}}, true},  // the heading row is not checked
  };
  for (const TCase& c : cases) {
    // Reads the grid through a function of row and column. It holds a reference to the case, so it
    // is valid only within this pass of the loop.
    const auto cell = [&](int row, int col) { return c.rows[row][col]; };
    // The message list outlives the call, so without this the count below would include messages
    // of earlier cases.
    Messages().Clear();
    EXPECT_EQ(CheckGridDateOrder(static_cast<int>(c.rows.size()), cell, 0, 1, true), c.expected);
    // A grid that fails gives exactly one message, and one that passes gives none.
    EXPECT_EQ(Messages().Texts().size(), c.expected ? 0 : 1);
  }
}
}  // namespace
