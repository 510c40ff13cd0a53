// The capital-gains flow: the order in which ticked events are visited, the events entered, the
// labels of item 18 and the deletion of the item's data.

#include "../Calc/CalcFixture.h"
#include "CGTCommon.h"
#include "CGTRegisterEntries.h"
#include "InterviewPosition.h"
#include "Item13Totals.h"
#include "WorksheetRecordList.h"

namespace {

class CGTFlowTest : public CalcFixture {
 protected:
  void SetUp() override {
    CalcFixture::SetUp();
    Messages().Clear();
    CurrentPage = CurrentSubScreen = 0;
  }
  static int Position() { return CurrentPage * 100 + CurrentSubScreen; }
  static QStringList List(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }
};

TEST_F(CGTFlowTest, TickedEventsAreVisitedInEventOrder) {
  struct Case {
    QStringList ticked;
    int after;
    int next;
  } cases[] = {
      {{"ceShares", "ceOtherAssets"}, ceSelectionScreen, 2009},
      {{"ceShares", "ceOtherAssets"}, ceShares, 2065},
      {{"ceShares", "ceOtherAssets"}, ceOtherAssets, 2103},
      {{"ceOtherAssets", "ceShares"}, ceSelectionScreen, 2009},  // a list out of order still goes by event
      {{"CESHARES"}, ceSelectionScreen, 2009},                   // identifiers are read without case
      {{"ceNoSuchEvent", "ceRealEstate"}, ceSelectionScreen, 2035},
      {{"ceManualCalculations"}, ceManualCalculations, 2103},
      {{"ceManualCalculations"}, ceOtherReceipts, 2101},
      {{"ceUnappliedLosses", "ceFMIS"}, ceUnappliedLosses, 2090},
      {{}, ceSelectionScreen, 2103},
  };
  for (const Case& c : cases) {
    SetFieldLst(2611, c.ticked);
    GoToNextSelectedCGTEvent(c.after);
    EXPECT_EQ(Position(), c.next) << c.ticked.join(",").toStdString() << " after " << c.after;
  }
  ClearField(2611);
  GoToNextSelectedCGTEvent(ceSelectionScreen);
  EXPECT_EQ(Position(), 2103);  // no list: the choice table
  // Every event's first screen; an ordinal outside the events changes nothing.
  const int first[] = {2125, 2005, 2126, 2128, 2009, 2019, 2022, 2035, 2045, 2055, 2090, 2108, 2065, 2075, 2097, 2101};
  for (int e = 0; e < CGT_EVENT_COUNT; ++e) {
    SetCGTEventScreen(e);
    EXPECT_EQ(Position(), first[e]) << e;
  }
  SetCGTEventScreen(16);
  EXPECT_EQ(Position(), 2101);
}

TEST_F(CGTFlowTest, EventsEnteredAreNotedOnce) {
  MarkCGTEventEntered("ceShares");
  MarkCGTEventEntered("ceShares");
  MarkCGTEventEntered("ceRealEstate");
  EXPECT_EQ(List(2618), (QStringList{"ceShares", "ceRealEstate"}));
  UnmarkCGTEventEntered("ceShares");
  EXPECT_EQ(List(2618), QStringList{"ceRealEstate"});
  UnmarkCGTEventEntered("ceRealEstate");
  EXPECT_EQ(GetFieldLst(2618), nullptr);  // an empty list leaves the field empty
  UnmarkCGTEventEntered("ceRealEstate");  // nothing to unmark
  EXPECT_TRUE(FieldEmpty(2618));
}

TEST_F(CGTFlowTest, EventNamesLabelsAndCaptions) {
  EXPECT_EQ(CGTEventName(ceTrustDistOrManagedFundss), "ceTrustDistOrManagedFundss");
  EXPECT_EQ(CGTEventOf("cetrustdistormanagedfundss"), ceTrustDistOrManagedFundss);
  EXPECT_EQ(CGTEventOf("ceTrustDistOrManagedFunds"), -1);
  QString caption = "x";
  GetCGTEventCaption("CEEFFECTINGTRUSTS", caption);
  EXPECT_EQ(caption, "CGT events affecting Trusts");
  GetCGTEventCaption("nothing", caption);
  EXPECT_EQ(caption, "");
  QString label = "kept";
  GetCGTEventLabel(16, label);
  EXPECT_EQ(label, "kept");
  GetCGTEventLabel(ceFMIS, label);
  EXPECT_EQ(label, "<C12;J650>Forestry managed investment scheme interest<.>");
}

TEST_F(CGTFlowTest, TheLabelsFollowTheManagedFundsAndTheSection) {
  // The managed-funds section alone: 18A and 18H are its amounts; the event question is Yes and
  // the forestry question No. The managed funds' totals keep them up to date.
  AddWorksheet(799, 1, {{710, "Fund"}, {717, 1200.0}, {718, 2000.0}});
  CalcManagedFundTotals();
  EXPECT_EQ(Val(174), 1200);
  EXPECT_EQ(Val(169), 2000);
  EXPECT_TRUE(FieldChecked(170));
  EXPECT_TRUE(GetFMISEventAnswer().IsNo());
  // With the section's own amounts added.
  MarkCGTEventFound(true);
  SetFieldVal(1579, 500);
  SetCGTNetCapitalGain(300.25);
  EXPECT_EQ(Val(174), 1500.25);
  EXPECT_EQ(Val(169), 2500);
  // No managed funds: the section alone. A zero net gain beside gains is an entered zero.
  DeleteWorksheetRecord(799, 1);
  CalcManagedFundTotals();
  SetCGTNetCapitalGain(0);
  EXPECT_EQ(Val(1578), ENTERED_ZERO);
  EXPECT_EQ(Val(174), ENTERED_ZERO);
  EXPECT_FALSE(FieldEmpty(174));
  EXPECT_EQ(Val(169), 500);
  EXPECT_TRUE(FieldChecked(170));
  MarkCGTEventFound(false);
  EXPECT_TRUE(FieldChecked(171));
  EXPECT_FALSE(FieldChecked(170));
}

TEST_F(CGTFlowTest, ClearingTheItemAsksOnceAndAnswersTheLabelsAgain) {
  const auto fill = [] {
    SetFieldChecked(170);
    SetFieldChecked(1585);
    SetFieldVal(1578, 700);
    SetFieldVal(1579, 900);
    SetFieldVal(920, 50);
    SetFieldLst(2611, QStringList{"ceShares"});
    SetFieldStr(2624, "E");
    AddWorksheet(451, 1, {{710, "BHP"}});
    GetFMISEventAnswer().SetYes();
    UpdateCGTLabels();
  };
  // No keeps the data, yet the section no longer reports an event and the questions are answered.
  fill();
  Messages().answers = {mrNo};
  ClearCGTData();
  EXPECT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Val(1578), 700);
  EXPECT_EQ(List(2611), QStringList{"ceShares"});
  EXPECT_FALSE(FieldChecked(1585));
  EXPECT_FALSE(FieldChecked(170));
  EXPECT_TRUE(FieldChecked(171));
  // Yes clears the item and the forestry answer; 18A and 18H come to nothing.
  Messages().Clear();
  fill();
  Messages().answers = {mrYes};
  ClearCGTData();
  EXPECT_TRUE(FieldEmpty(1578));
  EXPECT_TRUE(FieldEmpty(1202));
  EXPECT_TRUE(FieldEmpty(2611));
  EXPECT_TRUE(FieldEmpty(2624));
  EXPECT_TRUE(FieldEmpty(174));
  EXPECT_TRUE(FieldEmpty(169));
  EXPECT_FALSE(FieldChecked(2427) || FieldChecked(2449));
  EXPECT_TRUE(FieldChecked(171));  // answered No again
  // Nothing to delete: no question.
  Messages().Clear();
  ClearCGTData();
  EXPECT_TRUE(Messages().shown.empty());
  // The managed funds' gains keep the answer Yes.
  AddWorksheet(799, 1, {{710, "Fund"}, {717, 100.0}, {718, 100.0}});
  CalcManagedFundTotals();
  ClearCGTData();
  EXPECT_TRUE(FieldChecked(170));
  EXPECT_EQ(Val(174), 100);
}

TEST_F(CGTFlowTest, EventDataIsTestedAndClearedByEvent) {
  SetFieldVal(921, 10);
  EXPECT_TRUE(CGTEventHasData(ceUnappliedLosses));
  SetFieldVal(2769, 5);
  EXPECT_FALSE(CGTEventHasData(ceFinancialArrangements));  // only 2768 is tested
  SetFieldVal(2768, 5);
  EXPECT_TRUE(CGTEventHasData(ceFinancialArrangements));
  EXPECT_FALSE(CGTEventHasData(ceSelectionScreen));
  DeleteCGTEventData(ceFinancialArrangements);
  EXPECT_TRUE(FieldEmpty(2768) && FieldEmpty(2769));
  SetFieldLst(1215, QStringList{});
  EXPECT_FALSE(CGTEventHasData(ceTrustDistOrManagedFundss));  // a list without lines
  SetFieldLst(1215, QStringList{"Fund"});
  EXPECT_TRUE(CGTEventHasData(ceTrustDistOrManagedFundss));
}

// ---- the asset register ----------------------------------------------------------------------------

class CGTRegisterTest : public CGTFlowTest {
 protected:
  static QList<int> EntryNumbers() {
    QList<int> out;
    if (const TWorksheetRecordList* r = WorksheetRecords(456))
      for (const TWorksheetRecord& rec : *r)
        if (!out.contains(rec.number)) out << rec.number;
    std::sort(out.begin(), out.end());
    return out;
  }
  static QString EntryName(int entry) {
    if (const TWorksheetRecordList* r = WorksheetRecords(456))
      for (const TWorksheetRecord& rec : *r)
        if (rec.number == entry && rec.field == 710) return rec.cell.text;
    return {};
  }
};

TEST_F(CGTRegisterTest, EntriesAreNumberedOnceAndNeverRenumbered) {
  for (int n = 1; n <= 3; ++n) AddWorksheet(1869, n, {{710, n == 1 ? "Lease" : n == 2 ? "Licence" : "Goodwill"}});
  // Registration of the kind runs from the highest worksheet down: worksheet 3 gets entry 1.
  RegisterWorksheetsInAssetRegister(1869);
  EXPECT_EQ(EntryNumbers(), (QList<int>{1, 2, 3}));
  EXPECT_EQ(GetWorksheetFieldVal(1869, 2, 1198), 1);
  EXPECT_EQ(GetWorksheetFieldVal(1869, 0, 1198), 3);
  EXPECT_EQ(EntryName(1), "Goodwill");
  // Registering what is there already changes nothing of the return.
  DataModified = false;
  RegisterWorksheetsInAssetRegister(1869);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(EntryNumbers(), (QList<int>{1, 2, 3}));
  // Registering again rewrites the entry in place: one copy.
  SelectWorksheet(1869, 3);
  SetFieldStr(710, "Goodwill of the shop");
  StoreWorksheet(1869, 3);
  RegisterWorksheetInAssetRegister(1869, 3);
  EXPECT_EQ(EntryNumbers(), (QList<int>{1, 2, 3}));
  EXPECT_EQ(EntryName(1), "Goodwill of the shop");
  // Deleting entry 2 leaves 1 and 3; the next new worksheet gets entry 4.
  DeleteAssetRegisterEntry(2);
  EXPECT_EQ(EntryNumbers(), (QList<int>{1, 3}));
  AddWorksheet(1870, 1, {{710, "Plantation"}});
  RegisterWorksheetInAssetRegister(1870, 1);
  EXPECT_EQ(EntryNumbers(), (QList<int>{1, 3, 4}));
}

TEST_F(CGTRegisterTest, OnlyFieldsWithSomethingToShowAreCopied) {
  AddWorksheet(1869, 1, {{710, "Lease"}, {711, 0.0}, {712, ENTERED_ZERO}, {713, ""}, {1180, false}, {1181, true}});
  RegisterWorksheetInAssetRegister(1869, 1);
  QList<int> fields;
  for (const TWorksheetRecord& r : *WorksheetRecords(456)) fields << r.field;
  std::sort(fields.begin(), fields.end());
  EXPECT_EQ(fields, (QList<int>{710, 712, 1181, 1198}));
}

TEST_F(CGTRegisterTest, DeletingAKindsEntriesCarriesOnPastABadWorksheet) {
  AddWorksheet(1869, 1, {{710, "Lease"}});
  AddWorksheet(1869, 2, {{710, "Licence"}});
  AddWorksheet(1870, 1, {{710, "Plantation"}});
  RegisterWorksheetInAssetRegister(1869, 1);
  RegisterWorksheetInAssetRegister(1869, 2);
  RegisterWorksheetInAssetRegister(1870, 1);
  AddWorksheet(1869, 3, {{710, "Unregistered"}});  // no entry yet: nothing to remove, no problem
  // Worksheet 1 holds no entry number that can be read.
  SelectWorksheet(1869, 1);
  ResetField(1198, dtSmallStr);
  SetFieldStr(1198, "x1");
  StoreWorksheet(1869, 1);
  EXPECT_EQ(DeleteAssetRegisterEntries(1869), QStringList{"Lease"});
  // The other-assets worksheet after it lost its entry; the forestry entry stays.
  EXPECT_EQ(EntryNumbers(), (QList<int>{1, 3}));
  EXPECT_EQ(EntryName(3), "Plantation");
  // Deleting the forestry event removes its entries and leaves the rest.
  SetFieldLst(2611, QStringList{"ceFMIS"});
  EXPECT_TRUE(DeleteCGTEventData(ceFMIS).isEmpty());
  EXPECT_EQ(EntryNumbers(), QList<int>{1});
  EXPECT_TRUE(FieldEmpty(2621));
}

}  // namespace
