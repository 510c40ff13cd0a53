// Roll-over of last year's return: the field and table rules, the worksheet step with the
// decline in value worked by hand, the merge of this year's entries, and the procedure, whose
// every failure leaves this year's file on disk byte for byte as it was.

#include "FileModes.h"
#include "ReturnFileTestSupport.h"
#include "RolloverFixture.h"

#include "FieldRoutines.h"
#include "PrivateFiles.h"
#include "ProgramIdentity.h"
#include "Rollover.h"
#include "RolloverMergeStore.h"
#include "RolloverWorksheets.h"
#include "WorksheetRecordList.h"
#include "XMLResources.h"

#include <QCryptographicHash>
#include <QDir>

#include <sys/stat.h>

namespace {

QStringList Lines(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }
double Stored(int kind, int number, int field) { return GetWorksheetFieldVal(kind, number - 1, field); }

class RolloverTest : public ReturnFileTest {
 protected:
  void SetUp() override {
    ReturnFileTest::SetUp();
    // The user's folders (the work folder, the data folder) are temporary ones.
    for (const char* var : {"HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
      qputenv(var, Path(QStringLiteral("home/") + QLatin1String(var)).toLocal8Bit());
    TReviewManager::Clear();
    RegisterReviewItems();
    SetLastYearSearchFolders([this] { return QStringList{Path(QStringLiteral("qivo2009"))}; });
    CurrentFileName.clear();
    TypedFilePassword.clear();
    FileDataLoaded = false;
  }
  void TearDown() override {
    SetLastYearSearchFolders({});
    CurrentFileName.clear();
    TypedFilePassword.clear();
    ReturnFileTest::TearDown();
  }

  // Last year's file of the fixture, and this year's new return (saved) with `entries` typed.
  void MakeFiles(const QString& lastYearTfn = QString::fromLatin1(kRolloverTfnDigits),
                 const std::function<void()>& entries = {}) {
    ResetFieldStoreForTest();
    RolloverFixture::Fill();
    ASSERT_TRUE(WritePreviousYearFile(Path(QStringLiteral("last.tax")), lastYearTfn));
    ResetFieldStoreForTest();
    TReviewManager::Clear();
    RegisterReviewItems();
    SetReturnDefaults();
    SetFieldStr(1, QString::fromLatin1(kRolloverTfn));
    SetFieldStr(930, QStringLiteral("JANE"));
    if (entries) entries();
    CurrentFileName = Path(QStringLiteral("JANE.TAX"));
    CurrentPage = 0;
    CurrentSubScreen = 13;
    ASSERT_TRUE(SaveReturnFile(CurrentFileName, false, false));
  }
  static QByteArray Hash(const QString& path) {
    return QCryptographicHash::hash(ReadFile(path), QCryptographicHash::Sha256);
  }
};

// ---- the tables of the rules ----------------------------------------------------------------------

TEST_F(RolloverTest, RuleTablesHoldEveryEntry) {
  EXPECT_EQ(RolloverCarriedFields().size(), 87);
  EXPECT_EQ(RolloverFieldReviewMarks().size(), 40);
  EXPECT_EQ(RolloverConvertedListFields().size(), 58);
  for (int f : {1, 16, 30, 269, 283, 514, 834, 1084, 1317, 1431, 2725}) EXPECT_FALSE(RolloverClearsField(f)) << f;
  for (int f : {2, 10, 17, 40, 175, 264, 380, 768, 2598}) EXPECT_TRUE(RolloverClearsField(f)) << f;
}

TEST_F(RolloverTest, TablesKeepNamesLoseAmountsAndMarkTheirRowsRolledOver) {
  RolloverFixture::Fill();
  SetFieldLst(403, QStringList{"Employer A", "3000", "N", "2"});
  SetFieldLst(452, QStringList{"Union", "50", ""});
  SetFieldLst(453, QStringList{"Tax agent", "200", ""});
  SetFieldLst(508, QStringList{"Fund", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
  SetFieldLst(433, QStringList{"gone"});
  SetFieldLst(1390, QStringList{"kept", "as is"});
  SetFieldLst(554, QStringList{"Fund", "1", "2", "3"});
  RolloverReturn(QString());
  EXPECT_EQ(Lines(401), (QStringList{"Employer A", "", "", "N", "1", "", "", "0", "", "Employer B", "", "", "N", "1",
                                     "", "", "1", ""}));
  EXPECT_EQ(Lines(404), (QStringList{"Payer P", "51 824 753 556", "", "", "", "", "", "", "N", "1", "", ""}));
  EXPECT_EQ(Lines(403), (QStringList{"Employer A", "", "N", "1", "", ""}));
  EXPECT_EQ(Lines(453), (QStringList{"Union", "", "N", "1", "", "", "Tax agent", "", "N", "1", "", ""}));
  EXPECT_TRUE(FieldEmpty(452));
  EXPECT_EQ(Lines(508), (QStringList{"Fund", "", "", "", "", "N", "N/A", "N/A", "N/A", "N/A", "N/A", "1", ""}));
  EXPECT_TRUE(FieldEmpty(433));
  EXPECT_EQ(Lines(1390), (QStringList{"kept", "as is"}));
  EXPECT_EQ(Lines(554), (QStringList{"Fund", "", "2", "3"}));
  EXPECT_TRUE(FieldChecked(831));
  for (const char* screen : {"TQ01_03", "TQ03_07", "TQ25_04", "TQ17_02", "TQ21_03", "TQ19_04"})
    EXPECT_TRUE(NeedsReview(QString::fromLatin1(screen))) << screen;
  // Always marked, rows or not; an empty table marks nothing.
  for (const char* screen : {"TQFMISDeductionsDetails", "TQForeignIncome_01"})
    EXPECT_TRUE(NeedsReview(QString::fromLatin1(screen))) << screen;
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ02_02")));
}

TEST_F(RolloverTest, FieldsCarryOverOrClearAndMarkTheirScreens) {
  RolloverFixture::Fill();
  SetFieldStr(2597, QStringLiteral("1500"));
  RolloverReturn(QString());
  EXPECT_EQ(GetFieldStr(11), QStringLiteral("1 High St"));
  EXPECT_TRUE(FieldEmpty(1421));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TWelcome06d")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TWelcome06l")));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome06f")));
  // A spouse for the whole year stays, without the period; 1083 becomes 1448.
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Doe"));
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TWelcome06g")));
  EXPECT_TRUE(FieldChecked(1448));
  EXPECT_FALSE(FieldChecked(1083));
  // The review marks are stamped into the review list of the return.
  EXPECT_TRUE(Lines(2031).contains(TReviewManager::GetReviewKey(QStringLiteral("TQ01_03"))));
}

TEST_F(RolloverTest, ASpouseWhoLeftBeforeTheYearEndIsDropped) {
  struct Case {
    const char* ended;
    bool kept;
  };
  for (const Case& c : {Case{"31/03/2009", false}, Case{"30/06/2009", true}}) {
    ResetFieldStoreForTest();
    TReviewManager::Clear();
    RegisterReviewItems();
    SetFieldStr(262, QStringLiteral("Doe"));
    SetFieldStr(265, QStringLiteral("01/01/1970"));
    SetFieldStr(269, QString::fromLatin1(c.ended));
    RolloverReturn(QString());
    EXPECT_EQ(FieldNotEmpty(262), c.kept) << c.ended;
    EXPECT_EQ(FieldNotEmpty(265), c.kept) << c.ended;
    EXPECT_TRUE(FieldEmpty(269)) << c.ended;
    EXPECT_EQ(NeedsReview(QStringLiteral("TWelcome06g")), c.kept) << c.ended;
  }
}

// ---- worksheets and the decline in value --------------------------------------------------------

TEST_F(RolloverTest, WorksheetsCarryOverWithTheDeclineInValueWorkedByHand) {
  RolloverFixture::Fill();
  RolloverReturn(QString());
  // Kind 10: the phone disposed of last year is gone; three assets stay, in order.
  ASSERT_EQ(GetWorksheetCount(10), 3);
  EXPECT_EQ(GetWorksheetFieldStr(10, 0, 710), QStringLiteral("Computer"));
  EXPECT_EQ(GetWorksheetFieldStr(10, 2, 710), QStringLiteral("Car"));
  struct Figures {
    int number;
    double open, declinePrime, declineDiminishing, deductible, closeValue, closeCost, assessable;
  };
  // Computer: prime cost, 1000 over 4 years, closing 750: rate 25, 365 days, decline 250.
  // Desk: diminishing value over 5 years (30 %), 1400, 20 % private: decline 420, deductible 336.
  // Car: prime cost 12.5 % of 10000 for 62 days (1/7 to 31/8): round(212.33) = 212; sold for
  // 6000 above its closing 4788: assessable balancing amount 1212.
  for (const Figures& f : {Figures{1, 750, 250, 0, 250, 500, 500, 0}, Figures{2, 1400, 0, 420, 336, 1064, 980, 0},
                           Figures{3, 5000, 212, 0, 212, 0, 0, 1212}}) {
    SCOPED_TRACE(f.number);
    EXPECT_EQ(Stored(10, f.number, 715), f.open);
    EXPECT_EQ(Stored(10, f.number, 716), f.open);
    EXPECT_EQ(Stored(10, f.number, 722), f.declinePrime);
    EXPECT_EQ(Stored(10, f.number, 723), f.declineDiminishing);
    EXPECT_EQ(Stored(10, f.number, 725), f.deductible);
    EXPECT_EQ(Stored(10, f.number, 726), f.closeValue);
    EXPECT_EQ(Stored(10, f.number, 727), f.closeCost);
    EXPECT_EQ(Stored(10, f.number, 719), f.assessable);
    EXPECT_EQ(GetWorksheetFieldStr(10, f.number - 1, 1199), QStringLiteral("itRollover"));
  }
  EXPECT_EQ(GetFieldVal(591), 250 + 336 + 212);
  // The rental property's oven is rolled over like the computer; the property keeps its name.
  EXPECT_EQ(Stored(1725, 1, 725), 250);
  EXPECT_EQ(Stored(1725, 1, 726), 500);
  EXPECT_EQ(GetWorksheetFieldStr(4, 0, 710), QStringLiteral("12 Beach Rd"));
  EXPECT_EQ(Stored(4, 1, 720), 0);
  EXPECT_EQ(Stored(4, 1, 725), 250);
  // The low-value pool opens at 1000, declines by 375 and closes at 625.
  EXPECT_EQ(Stored(5, 1, 712), 1000);
  EXPECT_EQ(Stored(5, 1, 723), 375);
  EXPECT_EQ(Stored(5, 1, 724), 625);
  // The project pool: opening 900, decline round(0.0011 + 450) = 450, closing 450.
  EXPECT_EQ(Stored(16, 1, 730), 900);
  EXPECT_EQ(Stored(16, 1, 721), 450);
  EXPECT_EQ(Stored(16, 1, 720), 450);
  EXPECT_EQ(GetWorksheetFieldStr(16, 0, 717), QStringLiteral("02/07/2011"));  // 1096 days on
  // Super income streams carry their number and "(ROLLOVER)"; the spouse details are dropped.
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(Stored(1675, n, 725), n);
    EXPECT_EQ(GetWorksheetFieldStr(1675, n - 1, 726), QStringLiteral("(ROLLOVER)"));
    EXPECT_EQ(Stored(1675, n, 712), 0);
  }
  EXPECT_FALSE(HasWorksheets(19));
  // Review marks: the screens and every carried worksheet.
  for (const char* lookup :
       {"D5.DepnComputer", "D5.DepnCar", "Q20|2403|12 Beach Rd", "D14.ProjectPoolMine site", "TQ06_03|2"})
    EXPECT_TRUE(LookupNeedsReview(QString::fromLatin1(lookup))) << lookup;
  EXPECT_FALSE(LookupNeedsReview(QStringLiteral("D5.DepnPhone")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ06_01")));
}

TEST_F(RolloverTest, DeclineInValueBoundaries) {
  struct Case {
    const char* what;
    const char* disposed;
    double termination, original, closing;
    const char* life;
    double declinePrime;
  };
  const Case cases[] = {
      // The cost equals its closing cost (no decline without a life): nothing to apportion.
      {"cost equal to closing cost", "15/07/2009", 100, 500, 500, "", 0},
      // Sold for less than both closing values: the loss apportioned.
      {"sold below its closing values", "31/07/2009", 100, 1000, 500, "4", 21},
      // Disposed of on the last day of the year: a whole year of decline, no balancing.
      {"disposed of on 30/06/2010", "30/06/2010", 250, 1000, 750, "4", 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetFieldStoreForTest();
    RolloverFixture::Asset(10, 1, QStringLiteral("A"), QStringLiteral("01/07/2007"), true, c.original,
                           QString::fromLatin1(c.life), c.closing, QString::fromLatin1(c.disposed), c.termination);
    SelectWorksheet(10, 1);
    EXPECT_FALSE(RollOverDepreciatingAsset(10));
    EXPECT_EQ(GetFieldVal(722), c.declinePrime);
    EXPECT_TRUE(std::isfinite(GetFieldVal(720)));
    EXPECT_TRUE(std::isfinite(GetFieldVal(719)));
  }
}

TEST_F(RolloverTest, AWorksheetKindReadFromTheFileIsFollowedOnlyWithinItsRange) {
  // A rental property naming kind 4 (itself), kind 5 or a number beyond the store: its
  // depreciation is not rolled over, nothing recurses, no other kind is written.
  for (double kind : {4.0, 5.0, 1e12, -3.0, std::nan("")}) {
    ResetFieldStoreForTest();
    RolloverFixture::Worksheet(4, 1, [kind] {
      SetFieldStr(710, QStringLiteral("Loop"));
      SetFieldChecked(741);
      SetFieldVal(744, kind);
    });
    RolloverFixture::Worksheet(5, 1, [] { SetFieldVal(724, 1000); });
    RollOverWorksheets();
    EXPECT_EQ(GetWorksheetCount(4), 1) << kind;
    EXPECT_EQ(Stored(5, 1, 724), 625) << kind;  // the pool is rolled over once, not again
  }
}

TEST_F(RolloverTest, ARateOrPrivateUseWithACommaIsNoNumber) {
  // An asset without an effective life: its rate is typed. Prime cost, cost 1000, closing 800.
  struct Case {
    const char *rate, *privateUse;
    double decline, deductible, closing;
  };
  const Case cases[] = {
      {"12,5", "", 0, 0, 800},           // not a number: 0, never 125
      {"12.5", "", 125, 125, 675},       // 12.5 % of 1000
      {"12.5%", "12,5", 125, 125, 675},  // a private use that is no number is none
      {"12.5 %", "20%", 125, 100, 700},  // 80 % of 125 deductible
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + " / " + c.privateUse);
    ResetFieldStoreForTest();
    RolloverFixture::Asset(10, 1, QStringLiteral("Tools"), QStringLiteral("01/07/2007"), true, 1000, QString(), 800,
                           QString(), 0, QString::fromLatin1(c.privateUse));
    SelectWorksheet(10, 1);
    SetFieldStr(721, QString::fromLatin1(c.rate));
    StoreWorksheet(10, 1);
    RollOverWorksheets();
    EXPECT_EQ(Stored(10, 1, 722), c.decline);
    EXPECT_EQ(Stored(10, 1, 725), c.deductible);
    EXPECT_EQ(Stored(10, 1, 726), c.closing);
    EXPECT_LE(Stored(10, 1, 726), Stored(10, 1, 715));
  }
}

TEST_F(RolloverTest, OldRentalDepreciationKindsGoWhenNoPropertyNamesThem) {
  // Last year's property without a depreciation kind, and stray worksheets of last year's
  // depreciation kinds 180 to 199.
  RolloverFixture::Worksheet(4, 1, [] { SetFieldStr(710, QStringLiteral("3 Hill St")); });
  RolloverFixture::Asset(185, 1, QStringLiteral("Stray"), QStringLiteral("01/07/2007"), true, 500, QStringLiteral("5"),
                         300);
  RolloverFixture::Asset(199, 1, QStringLiteral("Stray too"), QStringLiteral("01/07/2007"), true, 500,
                         QStringLiteral("5"), 300);
  RollOverWorksheets();
  EXPECT_EQ(GetWorksheetCount(4), 1);
  EXPECT_FALSE(HasWorksheets(185));
  EXPECT_FALSE(HasWorksheets(199));
}

TEST_F(RolloverTest, APropertyNamingLastYearsDepreciationKindMovesToThisYearsKind) {
  // Property 2 names last year's kind 185 (its asset rolls over and moves to 1730); properties 1
  // and 3 name none and stay as rolled over.
  for (int n = 1; n <= 3; ++n)
    RolloverFixture::Worksheet(4, n, [n] {
      SetFieldStr(710, QStringLiteral("%1 Hill St").arg(n));
      SetFieldChecked(741);
      if (n == 2) SetFieldVal(744, 185);
    });
  RolloverFixture::Asset(185, 1, QStringLiteral("Oven"), QStringLiteral("01/07/2007"), true, 1000, QStringLiteral("4"),
                         750);
  RollOverWorksheets();
  EXPECT_EQ(Stored(4, 2, 744), 1730);
  EXPECT_EQ(GetWorksheetFieldStr(4, 1, WORKSHEET_IMPORT_TYPE_FIELD), ImportTypeName(itRollover));
  EXPECT_EQ(GetWorksheetFieldStr(1730, 0, 710), "Oven");
  EXPECT_EQ(Stored(1730, 1, 726), 750);  // moved as last year left it
  for (int n : {1, 3}) {
    EXPECT_EQ(Stored(4, n, 744), 0) << n;
    EXPECT_EQ(GetWorksheetFieldStr(4, n - 1, WORKSHEET_IMPORT_TYPE_FIELD), "") << n;
  }
  EXPECT_EQ(CurrentWorksheetKind, 0);
}

TEST_F(RolloverTest, EveryWorksheetKindOfTheStepRollsOverWorkedByHand) {
  // Kind 12: two assets split between primary production (60 %) and the rest (40 %), one by prime
  // cost, one by diminishing value.
  RolloverFixture::Asset(12, 1, QStringLiteral("Tractor"), QStringLiteral("01/07/2007"), true, 1000,
                         QStringLiteral("4"), 750);
  RolloverFixture::Asset(12, 2, QStringLiteral("Shed"), QStringLiteral("01/01/2008"), false, 2000, QStringLiteral("5"),
                         1400, QString(), 0, QStringLiteral("20"));
  for (int n = 1; n <= 2; ++n)
    RolloverFixture::Worksheet(12, n, [] {
      SetFieldStr(1141, QStringLiteral("60%"));
      SetFieldStr(1142, QStringLiteral("40%"));
      SetFieldVal(1147, 999);  // last year's split: worked out afresh
    });
  // Kinds 602 and 605: small-business pools closing at 900 over 3 years (40 % and no business
  // use stated); one pool of 605 closed before the year and one with its balance already taken.
  const auto pool = [](int kind, int number, const char* name, double closing, const char* use, double life = 3,
                       bool taken = false) {
    RolloverFixture::Worksheet(kind, number, [=] {
      SetFieldStr(710, QString::fromLatin1(name));
      SetFieldVal(720, closing);
      SetFieldVal(713, life);
      SetFieldStr(716, QStringLiteral("01/07/2007"));
      if (use) SetFieldStr(714, QString::fromLatin1(use));
      if (taken) SetFieldVal(719, 1);
    });
  };
  pool(602, 1, "Plant", 900, "40%");
  pool(605, 1, "Closed", 0, nullptr, 1);  // ended 30/06/2008
  pool(605, 2, "Taken", 500, nullptr, 3, true);
  pool(605, 3, "Office", 900, nullptr);
  // Kind 6: deferred losses, one of a ruled-out kind; kind 22: a dependant; kind 1680: annuities.
  RolloverFixture::Worksheet(6, 1, [] {
    SetFieldStr(710, QStringLiteral("Ruled out"));
    SetFieldChecked(716);
  });
  RolloverFixture::Worksheet(6, 2, [] {
    SetFieldStr(710, QStringLiteral("Hobby farm"));
    SetFieldVal(726, 70);
    SetFieldVal(728, 100);
    SetFieldVal(729, 50);
  });
  RolloverFixture::Worksheet(22, 1, [] {
    SetFieldStr(710, QStringLiteral("Tom"));
    SetFieldStr(711, QStringLiteral("01/02/2003"));
    SetFieldVal(714, 1200);
    SetFieldStr(1104, QStringLiteral("Y"));
  });
  for (int n = 1; n <= 2; ++n)
    RolloverFixture::Worksheet(1680, n, [n] {
      SetFieldStr(710, QStringLiteral("Annuity %1").arg(n));
      SetFieldVal(711, 300);
      SetFieldVal(716, 40);
    });
  RollOverWorksheets();

  // Prime cost: 25 % of 1000, decline 250 (PP 150, NPP 100); diminishing value: 30 % of 1400,
  // decline 420, 80 % deductible 336 (PP round(201.6) = 202, NPP 134); closing values split too.
  struct Split {
    int number;
    double decline, deductible, close, pp, npp, closePP, closeNPP;
  };
  for (const Split& a : {Split{1, 250, 250, 500, 150, 100, 0, 0}, Split{2, 420, 336, 1064, 202, 134, 0, 0}}) {
    SCOPED_TRACE(a.number);
    EXPECT_EQ(Stored(12, a.number, 722) + Stored(12, a.number, 723), a.decline);
    EXPECT_EQ(Stored(12, a.number, 725), a.deductible);
    EXPECT_EQ(Stored(12, a.number, 726), a.close);
    EXPECT_EQ(Stored(12, a.number, 1147), a.pp);
    EXPECT_EQ(Stored(12, a.number, 1148), a.npp);
    EXPECT_EQ(Stored(12, a.number, 1143) + Stored(12, a.number, 1144), 0);  // nothing assessable
  }
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("Q14.NPP.DepnTractor")));
  // The pools: opening 900, decline round(0.0011 + 450) = 450, closing 450; the business part of
  // the decline 40 % (180), or all of it without a stated use.
  ASSERT_EQ(GetWorksheetCount(602), 1);
  EXPECT_EQ(Stored(602, 1, 730), 900);
  EXPECT_EQ(Stored(602, 1, 721), 450);
  EXPECT_EQ(Stored(602, 1, 720), 450);
  EXPECT_EQ(Stored(602, 1, 715), 180);
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("Q14|1727|Items|Pool|PP|Plant")));
  ASSERT_EQ(GetWorksheetCount(605), 1);
  EXPECT_EQ(GetWorksheetFieldStr(605, 0, 710), QStringLiteral("Office"));
  EXPECT_EQ(Stored(605, 1, 715), 450);
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("Q14|1727|Items|Pool|NPP|Office")));
  // Deferred losses: the ruled-out kind goes; the other carries 100 + 50 in 725.
  ASSERT_EQ(GetWorksheetCount(6), 1);
  EXPECT_EQ(GetWorksheetFieldStr(6, 0, 710), QStringLiteral("Hobby farm"));
  EXPECT_EQ(Stored(6, 1, 725), 150);
  for (int f : {726, 728, 729}) EXPECT_EQ(Stored(6, 1, f), 0) << f;
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("Q15.DeferredWorksheetsHobby farm")));
  // The dependant keeps the name and the birth date, loses the year's figures.
  EXPECT_EQ(GetWorksheetFieldStr(22, 0, 711), QStringLiteral("01/02/2003"));
  EXPECT_EQ(Stored(22, 1, 714), 0);
  EXPECT_TRUE(GetWorksheetFieldStr(22, 0, 1104).isEmpty());
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("FTB.DependantDetailsTom")));
  // Annuities: amounts gone, their own number and "(ROLLOVER)", reviewed through screen 5 and 6.
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(Stored(1680, n, 711), 0);
    EXPECT_EQ(Stored(1680, n, 716), 40);  // beyond the cleared fields
    EXPECT_EQ(Stored(1680, n, 725), n);
    EXPECT_EQ(GetWorksheetFieldStr(1680, n - 1, 726), QStringLiteral("(ROLLOVER)"));
  }
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("TQ06_06|2")));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ06_05")));
}

// ---- the merge of this year's entries ----------------------------------------------------------

TEST_F(RolloverTest, ThisYearsEntriesAreMergedOnTopOfLastYears) {
  // This year's return.
  SetFieldLst(401, QStringList{"Employer C", "", "", "N", "2", "", "", "", ""});
  SetFieldVal(40, 500);
  SetFieldVal(42, ENTERED_ZERO);
  SetFieldChecked(19);
  ResetField(2384, dtCheckbox);  // set but unchecked: not merged
  SetFieldStr(262, QStringLiteral("Smith"));
  SetFieldLst(300, QStringList{"a list this year"});
  RolloverFixture::Worksheet(1675, 1, [] { SetFieldVal(712, 7); });  // unnamed
  TMergeStore merge;
  ASSERT_TRUE(merge.CopyStoreToMergeStore());
  EXPECT_EQ(merge.MergeStoreFieldAsText(42), QStringLiteral("0"));
  // Last year's, rolled over.
  ResetFieldStoreForTest();
  SetFieldLst(401, QStringList{"Employer A", "", "", "N", "1", "", "", "0", "", "Employer B", "", "", "N", "1", "", "",
                               "1", ""});
  SetFieldVal(40, 300);
  SetFieldVal(42, 800);
  SetFieldChecked(2384);
  SetFieldStr(262, QStringLiteral("Doe"));
  SetFieldVal(300, 12);  // another kind of cell than this year's
  for (int n = 1; n <= 2; ++n)
    RolloverFixture::Worksheet(1675, n, [n] { SetFieldStr(710, QStringLiteral("Fund %1").arg(n)); });
  for (int f = 2; f <= FIELD_COUNT; ++f)
    if (merge.MergeStoreGetType(f) == dtWorksheet || !merge.MergeStoreFieldAsText(f).isEmpty()) merge.MergeField(f);
  EXPECT_EQ(Lines(401).size(), 27);
  EXPECT_EQ(Lines(401).at(18), QStringLiteral("Employer C"));
  EXPECT_EQ(GetFieldVal(40), 500);
  EXPECT_EQ(GetFieldVal(42), ENTERED_ZERO);
  EXPECT_TRUE(FieldChecked(19));
  EXPECT_TRUE(FieldChecked(2384));
  EXPECT_EQ(GetFieldStr(262), QStringLiteral("Smith"));
  EXPECT_EQ(Lines(300), QStringList{QStringLiteral("a list this year")});
  ASSERT_EQ(GetWorksheetCount(1675), 3);
  EXPECT_EQ(GetWorksheetFieldStr(1675, 2, 710), QStringLiteral("Worksheet No 3"));
  EXPECT_EQ(Stored(1675, 3, 712), 7);
}

// ---- the procedure ------------------------------------------------------------------------------

TEST_F(RolloverTest, RollingOverWritesThisYearsFileWithLastYearsDataAndThisYearsEntries) {
  MakeFiles(QString::fromLatin1(kRolloverTfnDigits), [] { SetFieldStr(13, QStringLiteral("Clayton")); });
  const QString thisYear = CurrentFileName;
  EXPECT_EQ(RunRollover(Path(QStringLiteral("last.tax"))), TRolloverOutcome::Succeeded);
  EXPECT_EQ(CurrentFileName, thisYear);
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 14);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(GetFieldStr(11), QStringLiteral("1 High St"));
  EXPECT_EQ(GetFieldStr(13), QStringLiteral("Clayton"));  // this year's entry wins
  EXPECT_EQ(GetFieldStr(930), QStringLiteral("JANE"));
  EXPECT_EQ(GetWorksheetCount(10), 3);
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ01_03")));
  // The file on disk holds the same: reopening it gives the rolled-over return.
  ResetFieldStoreForTest();
  TypedFilePassword = QString::fromLatin1(kRolloverTfnDigits);
  ASSERT_EQ(LoadReturnFile(thisYear), rfLoaded);
  EXPECT_EQ(GetFieldStr(11), QStringLiteral("1 High St"));
  EXPECT_EQ(Lines(401), Lines(401).mid(0, 18)) << Lines(401).join('|').toStdString();
  EXPECT_EQ(Lines(401).size(), 18);
  // No work copy is left behind, but in the helpdesk edition, which keeps it for inspection (the
  // test then removes it).
  EXPECT_EQ(QDir(RolloverWorkFolder()).isEmpty(), !HelpdeskMode);
  QDir(RolloverWorkFolder()).removeRecursively();
}

TEST_F(RolloverTest, ThisYearsFileIsWrittenOnceWhenTheRollOverHasSucceeded) {
  MakeFiles(QString::fromLatin1(kRolloverTfnDigits), [] { SetFieldStr(13, QStringLiteral("Clayton")); });
  const QString thisYear = CurrentFileName;
  const QByteArray before = ReadFile(thisYear);
  // The save cannot write (a folder stands where its temporary file goes): the roll-over fails
  // and leaves this year's file and return as they were.
  const QString blocked = Path(QStringLiteral(".JANE.TAX.qivo-save~"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  const TSnapshot store = Snapshot();
  EXPECT_EQ(RunRollover(Path(QStringLiteral("last.tax"))), TRolloverOutcome::Unsuccessful);
  EXPECT_EQ(ReadFile(thisYear), before);
  EXPECT_TRUE(StoreAsBefore(store));
  ASSERT_TRUE(QDir(blocked).removeRecursively());
  // Written once: this year's file from before the roll-over is the backup.
  ASSERT_EQ(RunRollover(Path(QStringLiteral("last.tax"))), TRolloverOutcome::Succeeded);
  EXPECT_EQ(ReadFile(Path(QStringLiteral("JANE.BAK"))), before);
  EXPECT_NE(ReadFile(thisYear), before);
  QDir(RolloverWorkFolder()).removeRecursively();
}

TEST_F(RolloverTest, EveryFailureLeavesThisYearsFileAndReturnAsTheyWere) {
  struct Case {
    const char* what;
    std::function<void(const QString& lastYear, const QString& folder)> breakIt;
    TRolloverOutcome outcome;
    int screen;
    QStringList messages;  // every box shown, in order: one for one fault
  };
  const auto help = [](int code) {
    return QStringLiteral(
               "An error has occurred while opening this file.\rContact the qivo help desk on 1300 650 210 "
               "and quote error code %1.")
        .arg(code);
  };
  const Case cases[] = {
      // Enciphered under last year's owner's number, it cannot be read under this year's.
      {"another person's file",
       [](const QString&, const QString&) {},
       TRolloverOutcome::Mismatch,
       15,
       {QStringLiteral("The data file you are opening is not for this return type. Error code 6004.")}},
      {"a file of another year",
       [](const QString& lastYear, const QString&) {
         TPreviousYearWriter w(2008);
         w.Position(0, 0, {});
         WriteFile(lastYear,
                   TripleDESCryptStream(w.out, PreviousYearFileKey(QString::fromLatin1(kRolloverTfnDigits)), true));
       },
       TRolloverOutcome::NotLastYear,
       13,
       {QStringLiteral("The file selected for rollover is not a valid 2009 tax file")}},
      {"a damaged file",
       [](const QString& lastYear, const QString&) {
         TPreviousYearWriter w;
         w.Position(0, 0, {});
         w.Int32(9999);  // a field number beyond the store
         w.Byte(dtCurrency);
         WriteFile(lastYear,
                   TripleDESCryptStream(w.out, PreviousYearFileKey(QString::fromLatin1(kRolloverTfnDigits)), true));
       },
       TRolloverOutcome::Mismatch,
       15,
       {help(6005)}},
      {"a file cut short in its header",
       [](const QString& lastYear, const QString&) { WriteFile(lastYear, ReadFile(lastYear).left(20)); },
       TRolloverOutcome::Mismatch,
       15,
       {QStringLiteral("The data file you are opening is not for this return type. Error code 6004.")}},
      {"a missing file",
       [](const QString& lastYear, const QString&) { QFile::remove(lastYear); },
       TRolloverOutcome::Mismatch,
       15,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool otherPerson = QLatin1String(c.what) == QLatin1String("another person's file");
    MakeFiles(otherPerson ? QStringLiteral("876543210") : QString::fromLatin1(kRolloverTfnDigits),
              [] { SetFieldStr(13, QStringLiteral("Clayton")); });
    const QString thisYear = CurrentFileName;
    const QByteArray before = Hash(thisYear);
    const TSnapshot store = Snapshot();
    c.breakIt(Path(QStringLiteral("last.tax")), dir.path());
    Messages().Clear();
    EXPECT_EQ(RunRollover(Path(QStringLiteral("last.tax"))), c.outcome);
    EXPECT_EQ(Hash(thisYear), before);
    EXPECT_EQ(CurrentFileName, thisYear);
    EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, c.screen);
    EXPECT_TRUE(StoreAsBefore(store));
    if (c.messages.isEmpty())  // a read that failed on an error: that error, and only it
      EXPECT_EQ(Messages().Texts().size(), 1) << Messages().Texts().join('|').toStdString();
    else
      EXPECT_EQ(Messages().Texts(), c.messages) << Messages().Texts().join('|').toStdString();
    const QString copy = QDir(RolloverWorkFolder()).filePath(QStringLiteral("temp file for 2002 rollover.tax"));
    EXPECT_TRUE(!QFileInfo::exists(copy) || HelpdeskMode);
    QDir(RolloverWorkFolder()).removeRecursively();
  }
}

TEST_F(RolloverTest, AFailureAfterTheTaxFileNumberCheckLeavesThisYearsFileAndReturnAsTheyWere) {
  // This year's return holds so many worksheets of a kind that last year's would take it past
  // the limit of a kind: the merge, after the tax file number matched, refuses it.
  MakeFiles(QString::fromLatin1(kRolloverTfnDigits), [] {
    RolloverFixture::Worksheet(1675, 1, [] { SetFieldStr(710, QStringLiteral("This year's")); });
    TWorksheetRecordList& records = *WorksheetRecords(1675);
    for (int n = 2; n <= MAX_WORKSHEET_NUMBER - 1; ++n) records.push_back(CopyWorksheetRecord(records.front(), n));
  });
  const QString thisYear = CurrentFileName;
  const QByteArray before = Hash(thisYear);
  const TSnapshot store = Snapshot();
  Messages().Clear();
  EXPECT_EQ(RunRollover(Path(QStringLiteral("last.tax"))), TRolloverOutcome::Unsuccessful);
  EXPECT_EQ(Hash(thisYear), before);
  EXPECT_EQ(CurrentFileName, thisYear);
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 13);
  EXPECT_TRUE(StoreAsBefore(store));
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts()[0].contains(QStringLiteral("more than 9999 worksheets of one kind")))
      << Messages().Texts()[0].toStdString();
  // No work copy is left behind, but in the helpdesk edition, which keeps it for inspection.
  const QString copy = QDir(RolloverWorkFolder()).filePath(QStringLiteral("temp file for 2002 rollover.tax"));
  EXPECT_TRUE(!QFileInfo::exists(copy) || HelpdeskMode);
  QDir(RolloverWorkFolder()).removeRecursively();
}

// Under a umask of 000 every folder the roll-over makes is the user's alone, and no link is
// followed on the way to its work folder: a link at any folder it makes, or a folder others may
// change, stops it with a message before anything is copied, this year's file and return as they
// were and nothing written where the link leads. Its own folders made by an older build for
// anyone are made the user's alone; a link at the copy's name is replaced.
TEST_F(RolloverTest, TheWorkFolderIsTheUsersAloneAndNoLinkIsFollowedToIt) {
  const TUmask umask(0);
  const QString copyName = QStringLiteral("temp file for 2002 rollover.tax");
  // Another user's folder, open to all, and a file of theirs.
  const QString elsewhere = Path(QStringLiteral("elsewhere"));
  const QString victim = Path(QStringLiteral("victim.tax"));
  struct Case {
    const char* what;
    const char* at;  // where something is planted, under the cache folder ("" for the cache folder itself)
    enum { Link, OpenFolder, OwnOpenFolder, Nothing } planted;
    const char* refusedBecause;  // empty when the roll-over goes ahead
  };
  const Case cases[] = {
      {"nothing there: every folder made", "", Case::Nothing, ""},
      {"a link at the cache folder to another's folder", "", Case::Link, "can be changed by other users"},
      {"a link at qivo", "qivo", Case::Link, "qivo cannot be used: it is not a folder"},
      {"a link at QIVO", "qivo/QIVO", Case::Link, "QIVO cannot be used: it is not a folder"},
      {"a link at the work folder", "qivo/QIVO/rollover temp working", Case::Link,
       "rollover temp working cannot be used: it is not a folder"},
      {"a cache folder others may change", "", Case::OpenFolder, "can be changed by other users"},
      {"the program's own folders made for anyone", "qivo/QIVO/rollover temp working", Case::OwnOpenFolder, ""},
      {"a link at the copy's name", "qivo/QIVO/rollover temp working/temp file for 2002 rollover.tax", Case::Link, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString cache = Path(QStringLiteral("home%1/cache").arg(++n));
    qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
    ASSERT_TRUE(RolloverWorkFolder().startsWith(cache + QLatin1Char('/')));
    QDir(elsewhere).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0777), 0);
    WriteFile(victim, "another's file");
    const QString at = QString::fromLatin1(c.at).isEmpty() ? cache : cache + QLatin1Char('/') + QLatin1String(c.at);
    // The folders above what is planted are the user's own.
    ASSERT_TRUE(MakePrivateFolder(QFileInfo(at).path()));
    switch (c.planted) {
      case Case::Link: ASSERT_TRUE(QFile::link(at.endsWith(copyName) ? victim : elsewhere, at)); break;
      case Case::OpenFolder:
        ASSERT_TRUE(QDir().mkpath(at));
        ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), 0777), 0);
        break;
      case Case::OwnOpenFolder:
        // An older build's folders, made under this umask, with a note left in the work folder (so
        // it stays when the roll-over ends and its mode can be seen).
        ASSERT_TRUE(MakePrivateFolder(at));
        for (const QString& folder : {cache + "/qivo", cache + "/qivo/QIVO", at})
          ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        WriteFile(at + QStringLiteral("/notes"), "left");
        break;
      case Case::Nothing: break;
    }
    MakeFiles();
    const QString thisYear = CurrentFileName;
    const QByteArray before = Hash(thisYear);
    const TSnapshot store = Snapshot();
    Messages().Clear();
    const TRolloverOutcome outcome = RunRollover(Path(QStringLiteral("last.tax")));
    const QString refusal = QString::fromLatin1(c.refusedBecause);
    if (refusal.isEmpty()) {
      EXPECT_EQ(outcome, TRolloverOutcome::Succeeded) << Messages().Texts().join('|').toStdString();
      EXPECT_EQ(GetFieldStr(11), QStringLiteral("1 High St"));
      // Every folder made on the way, and every one of the program's own, is the user's alone.
      for (const QString& folder : {cache, cache + "/qivo", cache + "/qivo/QIVO"})
        EXPECT_EQ(ModeOf(folder), 0700u) << folder.toStdString();
      if (c.planted == Case::OwnOpenFolder) {
        EXPECT_EQ(ModeOf(at), 0700u);
      }
    } else {
      EXPECT_EQ(outcome, TRolloverOutcome::Unsuccessful);
      EXPECT_EQ(Hash(thisYear), before);
      EXPECT_EQ(CurrentFileName, thisYear);
      EXPECT_TRUE(Snapshot() == store);
      EXPECT_EQ(Messages().Texts().size(), 1);
      const QString message = Messages().Texts().value(0);
      EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot create ") + RolloverWorkFolder() + QStringLiteral(": ")))
          << message.toStdString();
      EXPECT_TRUE(message.contains(refusal)) << message.toStdString();
    }
    // Nothing was written where a link led.
    EXPECT_TRUE(QDir(elsewhere).isEmpty()) << QDir(elsewhere).entryList().join('|').toStdString();
    EXPECT_EQ(ModeOf(elsewhere), 0777u);
    EXPECT_EQ(ReadFile(victim), "another's file");
    QDir(RolloverWorkFolder()).removeRecursively();
  }
}

// This year's copy of the pre-fill configuration is marked as rolled over before the last save
// (last year's copy is not rolled over). A copy the program cannot read (damaged; crafted within
// what its reader once took: a million elements, 1 MB of processing instructions, namespaces
// stacked 58 deep; one the writer would not write back as it was read) or cannot keep once marked
// is treated as a download treats it: the program's own configuration, marked, takes its place,
// and the roll-over goes on. A copy that can be kept marked is kept, whatever else it could not
// take. Either way the file written holds every other field as a roll-over from a return without
// a copy writes it.
TEST_F(RolloverTest, ACopyOfThePrefillConfigurationItCannotReadOrKeepMarkedGivesWayToTheProgramsOwn) {
  const QString own = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  const auto inside = [&own](const QString& inner) {
    QString text = own;
    return text.insert(text.indexOf(QStringLiteral("</InformationOnly>")), inner);
  };
  const auto noted = [](QString text, qsizetype length) {
    return text.replace(QStringLiteral("<Prefill "),
                        QStringLiteral("<Prefill note=\"%1\" ").arg(QString(length, QLatin1Char('n'))));
  };
  const auto keptSize = [](const QString& copy) {
    return TQivoXMLResource(copy, false).KeptLines().join(QLatin1Char('\n')).size();
  };
  QString namespaces;
  for (int i = 0; i < 32; ++i) namespaces += QStringLiteral(" xmlns:p%1=\"urn:%1\"").arg(i);
  // Each item's message escaped throughout, the copy just within 256 KB.
  const QString messages = QString(own).replace(
      QStringLiteral("errorMessage=\"\""),
      QStringLiteral("errorMessage=\"%1\"").arg(QStringLiteral("&lt;").repeated((256 * 1024 - own.size()) / 4 / 23)));
  ASSERT_LE(messages.size(), kKeptConfigurationLimits.maxBytes);
  // Kept 5 characters short of the limit, without the mark: marked, it is past it. (Written as it
  // is kept, so that its text is no longer than what is kept.)
  const QString unmarked = TQivoXMLResource(QString(own).remove(QStringLiteral(" hasRolloverData=\"false\"")), false)
                               .KeptLines()
                               .join(QLatin1Char('\n'));
  const QString full = noted(unmarked, kKeptConfigurationLimits.maxBytes - 5 - keptSize(noted(unmarked, 0)));
  ASSERT_EQ(keptSize(full), kKeptConfigurationLimits.maxBytes - 5);
  const struct {
    const char* what;
    QString copy;
    const char* kept;  // what shows the copy kept; null when the program's own takes its place
  } cases[] = {
      {"damaged", QStringLiteral("<PrefillConfig><Prefill><DataItem"), nullptr},
      {"a million elements", inside(QStringLiteral("<e/>").repeated(1000000)), nullptr},
      {"1 MB of processing instructions", inside(QStringLiteral("<?p?>").repeated(1024 * 1024 / 5)), nullptr},
      {"namespaces stacked 58 deep",
       inside(QStringLiteral("<s%1>").arg(namespaces).repeated(58) + QStringLiteral("</s>").repeated(58)), nullptr},
      // Quotes in a value in apostrophes, each written back as a reference of six.
      {"not written back as read",
       inside(QStringLiteral("<d note='%1'/>").arg(QString(256 * 1024 - own.size() - 64, QLatin1Char('"')))), nullptr},
      {"kept at the limit, but not once marked", full, nullptr},
      {"the program's own, its messages at the limit", messages, "&lt;&lt;"},
      {"one too large to take a download's messages", noted(own, 250 * 1024 - own.size()), "note=\"nnn"},
  };
  // The roll-over of a return without a copy: the program's own configuration, marked.
  const auto reopened = [this] {
    ResetFieldStoreForTest();
    TypedFilePassword = QString::fromLatin1(kRolloverTfnDigits);
    EXPECT_EQ(LoadReturnFile(Path(QStringLiteral("JANE.TAX"))), rfLoaded);
    return Snapshot();
  };
  MakeFiles();
  ASSERT_EQ(RunRollover(Path(QStringLiteral("last.tax"))), TRolloverOutcome::Succeeded);
  const TSnapshot rolledOver = reopened();
  ASSERT_TRUE(Lines(2330).join(QLatin1Char('\n')).contains(QStringLiteral("hasRolloverData=\"true\"")));
  QDir(RolloverWorkFolder()).removeRecursively();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFiles(QString::fromLatin1(kRolloverTfnDigits), [&] { SetFieldLst(2330, {c.copy}); });
    Messages().Clear();
    EXPECT_EQ(RunRollover(Path(QStringLiteral("last.tax"))), TRolloverOutcome::Succeeded);
    EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 14);
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('|').toStdString();
    // This year's file as it was written.
    const TSnapshot now = reopened();
    QStringList differing;
    for (int f = 1; f <= FIELD_COUNT; ++f)
      if (f != 2330 && !(now.cells[f - 1] == rolledOver.cells[f - 1])) differing << QString::number(f);
    EXPECT_TRUE(differing.isEmpty()) << differing.join(' ').toStdString();
    const QString copy = Lines(2330).join(QLatin1Char('\n'));
    if (c.kept) {
      EXPECT_TRUE(copy.contains(QLatin1String(c.kept)));
      EXPECT_TRUE(copy.contains(QStringLiteral("hasRolloverData=\"true\"")));
    } else {
      EXPECT_TRUE(now.cells[2330 - 1] == rolledOver.cells[2330 - 1]) << copy.left(200).toStdString();
    }
    QDir(RolloverWorkFolder()).removeRecursively();
  }
}

TEST_F(RolloverTest, TheSearchListsLastYearsFilesFolderByFolder) {
  const QString folder = Path(QStringLiteral("qivo2009"));
  QDir().mkpath(folder);
  for (const char* name : {"b.tax", "A.TAX", "notes.txt"}) WriteFile(QDir(folder).filePath(QLatin1String(name)), "x");
  EXPECT_EQ(SearchLastYearFiles(), (QStringList{QDir(folder).filePath(QStringLiteral("A.TAX")),
                                                QDir(folder).filePath(QStringLiteral("b.tax"))}));
  SetLastYearSearchFolders([] { return QStringList{QStringLiteral("/nonexistent/qivo2009")}; });
  EXPECT_TRUE(SearchLastYearFiles().isEmpty());
}

}  // namespace
