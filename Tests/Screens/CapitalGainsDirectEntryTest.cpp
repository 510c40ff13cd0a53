// Item 18, capital gains: the labels entered directly or worked out on the small worksheet
// (2123), the simple worksheets for shares and other assets (2126-2129), the manual calculation
// table (2101) and the trust capital gains table (2019), worked as a user does in the interview
// frame.

#include "CGTCommon.h"
#include "CapitalGains/CGTScreens.h"
#include "FieldTests.h"
#include "PrintRequest.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Fixture for the tests below: finds widgets of the screen now shown by their object names and
// drives them with real clicks and keys, so the handlers that run on leaving a box, a cell or a
// tab take part. Stored results are read back from the field store by number.
class CapitalGainsDirect : public ScreenTestWithSessionReset {
 protected:
  template <class T>
  T* Shown(const char* name) const {
    // The lookup is made afresh on every call, since a jump can replace the screen and leave an
    // older pointer dangling. The result is null when no screen is shown or when no child has both
    // this name and type T.
    return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QLatin1String(name)) : nullptr;
  }
  TTaxEdit* Edit(const char* name) const { return Shown<TTaxEdit>(name); }
  // Types into a box and leaves it with Tab, as the user does.
  void TypeInto(const char* name, const QString& text) {
    TTaxEdit* e = Edit(name);
    // A fatal assertion returns from this helper alone; the calling test carries on, so the name
    // is printed to tell which box was missing.
    ASSERT_NE(e, nullptr) << name;
    Type(e, text);
    // Tab moves the focus away, which is what sets off the checks and sums tied to leaving the
    // box. A bare Type without it leaves the text in place for Next or Back to deal with.
    QTest::keyClick(e, Qt::Key_Tab);
    Settle();
  }
  void ShowTab(int tab) {
    auto* pages = Shown<QTabWidget>("PageControl1");
    ASSERT_NE(pages, nullptr);
    // Clicks the middle of the tab itself instead of setting the index, so the screen can ask its
    // question and refuse the change, as ChangingTabWithDataAsksBeforeDeletingIt expects.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(tab).center());
    Settle();
  }
  TXGrid* Grid() const { return Shown<TXGrid>("Table"); }
  // Types a cell of the shown table: a click on it, the text, Tab.
  void TypeCell(int col, int row, const QString& text) {
    TXGrid* g = Grid();
    ASSERT_NE(g, nullptr);
    // Rows are counted from 1 here and from 0 in the model, hence row - 1; columns are the same in
    // both. The scroll comes first because visualRect must lie inside the viewport for the click
    // to land on the cell.
    g->scrollTo(g->model()->index(row - 1, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, col)).center());
    Settle();
    // Stops here if the click did not reach the wanted column, as the keys would otherwise go into
    // another cell.
    ASSERT_EQ(g->Col(), col);
    // Keys go to the cell editor when one is open and to the grid when not. Selecting the editor's
    // text first makes the typing replace the old value instead of adding to it.
    QWidget* target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    if (g->Editor() && g->Editor()->isVisible()) g->Editor()->selectAll();
    QTest::keyClicks(target, text);
    // Looked up again because typing on the grid may have opened an editor, and Tab has to go to
    // whichever widget is taking the keys by then.
    target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }
  // A table is stored as one flat list, row after row, width cells to a row. Row counts from 0
  // here: width 21 and row 1 give cells 21 to 41. A missing list, or one too short to hold the
  // whole row, gives an empty list.
  static QStringList Row(int field, int width, int row) {
    const QStringList* l = GetFieldLst(field);
    return l && l->size() >= (row + 1) * width ? l->mid(row * width, width) : QStringList();
  }
};

// ---- direct entry of the labels ---------------------------------------------------------------------

const char* const kBoth =
    "You must fill in both 'Net capital gain ' and 'Total current year capital gains' if you fill in either of these "
    "fields.";
// Compared as a whole with the text shown, so the line breaks and the single quotes have to match
// too.
const char* const kCarryForward =
    "You have shown a carry forward capital loss and a net capital gain. Are you sure this is correct?\r\n\r\nUnless "
    "the carry forward capital loss is entirely due to capital losses from collectables and none of the net capital "
    "gain includes a collectable gain, you will need to review your calculations.\r\n\r\nClick 'No' to review this "
    "calculation or 'Yes' if the calculation is correct.";

// Each case meets the rules before its own, so its message shows which rule stopped it: one of the
// pair missing, then 600 net against 500 total, then 100 net beside 50 carried forward. With one
// of the pair missing, the focus goes to the empty box, not to the filled one.
TEST_F(CapitalGainsDirect, TheLabelsAreCheckedInTurn) {
  const struct {
    const char *a, *h, *v;
    const char* message;
    const char* focus;
  } cases[] = {
      {"500", "", "", kBoth, "Label17HTaxEdit"},
      {"", "500", "", kBoth, "Label17ATaxEdit"},
      {"600", "500", "", "'Net capital gain ' can not be greater than 'Total current year capital gains'.",
       "Label17ATaxEdit"},
      {"100", "500", "50", kCarryForward, "Label17VTaxEdit"},  // answered No
  };
  StandIn({2201});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Jump(2123);
    ASSERT_EQ(ShownName(), QStringLiteral("TQCGT_70"));
    Type(Edit("Label17ATaxEdit"), QString::fromLatin1(c.a));
    Type(Edit("Label17HTaxEdit"), QString::fromLatin1(c.h));
    Type(Edit("Label17VTaxEdit"), QString::fromLatin1(c.v));
    // Set anew on each pass, so an answer that a case had no question for cannot pile up for the
    // next one.
    Messages().answers = {mrNo};
    ExpectNextChecked(c.message, c.focus, 2123, 2201);
  }
  // Back is checked too.
  Type(Edit("Label17VTaxEdit"), QString());
  // Going by way of 2004 gives Back a screen to return to, so staying on 2123 shows that the check
  // held it there.
  Jump(2004);
  Jump(2123);
  Type(Edit("Label17ATaxEdit"), QStringLiteral("100"));
  Type(Edit("Label17HTaxEdit"), QString());
  Type(Edit("Label17VTaxEdit"), QString());
  // Drops earlier messages, so that the list compared below holds just what Back raised.
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(kBoth)});
  EXPECT_EQ(CurrentScreenNo, 2123);
  // A loss carried forward beside a gain, confirmed, goes to the return with the managed funds'.
  SelectWorksheet(799, 1);
  // The fields are filled between selecting the record and storing it. The amounts 1200 and 2000
  // are the fund's share of the two totals checked at the end.
  SetFieldStr(739, QStringLiteral("Growth fund"));
  SetFieldVal(717, 1200);
  SetFieldVal(718, 2000);
  StoreWorksheet(799, 1);
  // The net gain box still holds the 100 typed before Back was refused, so the screen now reads
  // 100, 500 and 50: the pair is complete and 100 is not above 500, which leaves the carry-forward
  // question.
  Type(Edit("Label17HTaxEdit"), QStringLiteral("500"));
  Type(Edit("Label17VTaxEdit"), QStringLiteral("50"));
  Messages().Clear();
  Messages().answers = {mrYes};
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(kCarryForward)});
  EXPECT_EQ(CurrentScreenNo, 2140);  // the managed funds hold gains: the direct-entry summary
  // The typed amounts are kept by themselves in 1578 and 1579, while the return's labels add the
  // fund: 100 + 1200 = 1300 in 174 and 500 + 2000 = 2500 in 169.
  EXPECT_EQ(GetFieldVal(1578), 100);
  EXPECT_EQ(GetFieldVal(1579), 500);
  EXPECT_EQ(GetFieldVal(175), 50);
  EXPECT_EQ(GetFieldVal(174), 1300);
  EXPECT_EQ(GetFieldVal(169), 2500);
}

TEST_F(CapitalGainsDirect, TypedZerosAreEnteredZerosAndBackStoresLikeNext) {
  StandIn({2201});
  Jump(2123);
  Type(Edit("Label17ATaxEdit"), QStringLiteral("0"));
  Type(Edit("Label17HTaxEdit"), QStringLiteral("0"));
  Type(Edit("Label17VTaxEdit"), QStringLiteral("700"));
  ExpectNextChecked(nullptr, "", 2123, 2201);  // no warning: the labels are not above zero
  // A typed zero is stored as the marker ENTERED_ZERO, which is how it counts as filled in: the
  // rule that both labels must be present does not fire, though both are zero.
  EXPECT_EQ(GetFieldVal(1578), ENTERED_ZERO);
  EXPECT_EQ(GetFieldVal(1579), ENTERED_ZERO);
  EXPECT_EQ(GetFieldVal(174), ENTERED_ZERO);
  EXPECT_EQ(GetFieldVal(175), 700);
  // Back stores the amounts as they stand.
  Jump(2004);
  Jump(2123);
  // The marker comes back to the box as a plain 0, so the user sees what was typed.
  EXPECT_EQ(Edit("Label17ATaxEdit")->text(), QStringLiteral("0"));
  EXPECT_EQ(Edit("Label17VTaxEdit")->text(), QStringLiteral("700"));
  Type(Edit("Label17VTaxEdit"), QStringLiteral("300"));
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 2004);
  EXPECT_EQ(GetFieldVal(175), 300);
}

TEST_F(CapitalGainsDirect, TheWorksheetWorksOutTheLabels) {
  StandIn({2201});
  Jump(2123);
  ShowTab(1);
  // No losses are set against this row, so the whole 1001 is discounted: 500 comes off and 501 is
  // left. Rounding the half the other way would give 501 and 500.
  TypeInto("edDiscountOtherTotal", QStringLiteral("1001"));
  // Half of 1001 is 500.5, which goes to the even 500.
  EXPECT_EQ(Edit("edDiscountOtherDiscount")->text(), QStringLiteral("500"));
  EXPECT_EQ(Edit("edDiscountOtherNetCapital")->text(), QStringLiteral("501"));
  // This row gets no discount, and the 300 of prior losses wipes it out. The net gain therefore
  // stays at 501, while the total counts gains before losses and discount: 1001 + 300 = 1301.
  TypeInto("edOtherOtherTotal", QStringLiteral("300"));
  TypeInto("edCapOtherPrior", QStringLiteral("300"));
  TypeInto("edOtherOtherLosses", QStringLiteral("300"));
  EXPECT_EQ(Edit("edCapOtherTotal")->text(), QStringLiteral("300"));
  EXPECT_EQ(Edit("edLabelNetCapital")->text(), QStringLiteral("501"));
  EXPECT_EQ(Edit("edLabelTotalCapital")->text(), QStringLiteral("1301"));
  // All 300 of the available losses were applied, so nothing is carried forward; the box stays
  // blank and field 175 reads 0.
  EXPECT_EQ(Edit("edLabelCapitalLosses")->text(), QString());
  ExpectNextChecked(nullptr, "", 2123, 2201);
  EXPECT_EQ(GetFieldVal(1578), 501);
  EXPECT_EQ(GetFieldVal(1579), 1301);
  EXPECT_EQ(GetFieldVal(175), 0);
  EXPECT_EQ(GetFieldVal(2647), 1001);
  EXPECT_EQ(GetFieldVal(2656), 300);
  // The worksheet opens again, with the label tab blank.
  Jump(2123);
  // The screen has to open on the tab that was used; otherwise the worked-out labels would look
  // like direct entries.
  EXPECT_EQ(Shown<QTabWidget>("PageControl1")->currentIndex(), 1);
  EXPECT_EQ(Edit("edDiscountOtherTotal")->text(), QStringLiteral("1001"));
  EXPECT_TRUE(Edit("Label17ATaxEdit")->text().isEmpty());
}

// Each case breaks one rule. Applying 600 to a gain of 500 is too much even with 600 available;
// applying 100 of 200 leaves losses unused while 400 of gain remains; applying 300 fits the gain
// of 500 but not the 200 available. The two excessive amounts are blanked, the insufficient one is
// kept.
TEST_F(CapitalGainsDirect, TheWorksheetsLossesAreCheckedInTurn) {
  const struct {
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;
    const char* focus;
    const char* blanked;
  } cases[] = {
      {{{"edDiscountOtherTotal", "500"}, {"edCapOtherPrior", "600"}, {"edDiscountOtherLosses", "600"}},
       "Losses applied cannot be greater than Total capital gain.",
       "edDiscountOtherLosses",
       "edDiscountOtherLosses"},
      {{{"edOtherOtherTotal", "500"}, {"edCapOtherCurrent", "200"}, {"edOtherOtherLosses", "100"}},
       "Losses must be applied until available gains are exhausted.",
       "edDiscountOtherLosses",
       nullptr},
      {{{"edOtherOtherTotal", "500"}, {"edCapOtherPrior", "200"}, {"edOtherOtherLosses", "300"}},
       "Losses applied cannot be more than the total losses available.",
       "edDiscountOtherLosses",
       "edOtherOtherLosses"},
  };
  StandIn({2201});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Both the store and the boxes are emptied, so that no figure from the case before can join
    // the sums of this one.
    ResetFieldStoreForTest();
    Jump(2123);
    ShowTab(1);
    for (const char* name : {"edDiscountOtherTotal", "edDiscountOtherLosses", "edIndexOtherTotal", "edIndexOtherLosses",
                             "edOtherOtherTotal", "edOtherOtherLosses", "edCapOtherPrior", "edCapOtherCurrent"})
      TypeInto(name, QString());
    for (const auto& [name, text] : c.typed) TypeInto(name, QString::fromLatin1(text));
    ExpectNextChecked(c.message, c.focus, 2123, 2201);
    if (c.blanked) {
      EXPECT_TRUE(Edit(c.blanked)->text().isEmpty());
    }
  }
}

TEST_F(CapitalGainsDirect, ChangingTabWithDataAsksBeforeDeletingIt) {
  Jump(2123);
  Type(Edit("Label17ATaxEdit"), QStringLiteral("100"));
  // Cancel has to leave both the tab and the typed 100 as they were; OK, further down, changes the
  // tab and wipes the box.
  Messages().answers = {mrCancel};
  ShowTab(1);
  EXPECT_EQ(Shown<QTabWidget>("PageControl1")->currentIndex(), 0);
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts().first().startsWith(QStringLiteral("For data integrity reasons")));
  EXPECT_EQ(Edit("Label17ATaxEdit")->text(), QStringLiteral("100"));
  Messages().Clear();
  Messages().answers = {mrOk};
  ShowTab(1);
  EXPECT_EQ(Shown<QTabWidget>("PageControl1")->currentIndex(), 1);
  EXPECT_TRUE(Edit("Label17ATaxEdit")->text().isEmpty());
  // With managed-fund worksheets the worksheet can only add gains.
  SelectWorksheet(799, 1);
  SetFieldStr(739, QStringLiteral("Growth fund"));
  SetFieldVal(717, 1200);
  StoreWorksheet(799, 1);
  // Jumps to the screen again so that it loads with the fund's worksheet already stored.
  Jump(2123);
  for (const char* name :
       {"edCapOtherPrior", "edCapOtherCurrent", "edDiscountOtherLosses", "edIndexOtherLosses", "edOtherOtherLosses"})
    EXPECT_FALSE(Edit(name)->isEnabled()) << name;
  EXPECT_TRUE(Edit("edDiscountOtherTotal")->isEnabled());
}

// ---- the simple worksheets --------------------------------------------------------------------------

TEST_F(CapitalGainsDirect, TheSharesWorksheetChecksComputesAndOffersAnother) {
  // Two parts are queued. The second one is where the No button leads at the end of the test, to
  // the manual table on 2101.
  SetFieldLst(2611, QStringList{"ceSimpleWSShares", "ceManualCalculations"});
  Jump(2126);
  ASSERT_EQ(ShownName(), QStringLiteral("TQCGTSimpleWSShares_01"));
  // Shares are kept under worksheet kind 1906 and other assets under 1907; the counts and fields
  // below are read by that number.
  EXPECT_EQ(CGTWorksheetKind, 1906);
  TypeInto("DescEdit", QStringLiteral("BHP shares"));
  ExpectNextChecked("You must enter the acquisition date.", "DateofAcqEdit", 2126, 2127);
  TypeInto("DateofAcqEdit", QStringLiteral("15/03/2005"));
  // The event falls before the acquisition on 15/03/2005. Nothing has been typed in the table yet,
  // and the message about expenses appears all the same.
  TypeInto("DateofCGTEventEdit", QStringLiteral("01/01/2005"));
  ExpectNextChecked("The date asset disposed of cannot be earlier than the date an expense was incurred.",
                    "DateofCGTEventEdit", 2126, 2127);
  TypeInto("DateofCGTEventEdit", QStringLiteral("20/05/2010"));
  ExpectNextChecked("You must enter the proceeds for this event. If gain or loss is being deferred you can enter 0.",
                    "CapitalProceedsEdit", 2126, 2127);
  TypeInto("CapitalProceedsEdit", QStringLiteral("15000"));
  // An amount alone makes the row incomplete, as its cost element and date are missing. The check
  // also puts the grid on the offending row.
  TypeCell(2, 1, QStringLiteral("10000"));
  ExpectNextChecked("If either cost element, date incurred or amount are present then all must be completed", "Table",
                    2126, 2127);
  EXPECT_EQ(Grid()->Row(), 1);
  TypeCell(0, 1, QStringLiteral("Acquisition or purchase cost of the CGT asset"));
  TypeCell(1, 1, QStringLiteral("15/03/2005"));
  // Column 3 is taken off the amount in column 2: 10000 - 250 = 9750 in column 4.
  TypeCell(3, 1, QStringLiteral("250"));
  EXPECT_EQ(Grid()->Cells(4, 1).trimmed(), QStringLiteral("9750"));  // the cost base
  TypeCell(0, 2, QStringLiteral("Incidental costs that relate to the CGT event"));
  TypeCell(1, 2, QStringLiteral("20/05/2010"));
  TypeCell(2, 2, QStringLiteral("100"));
  TypeInto("CapitalProceedsEdit", QStringLiteral("15000"));
  // The discount method: 15000 less 9750 and 100.
  EXPECT_EQ(Edit("DisGainEdit")->text(), QStringLiteral("5150"));
  EXPECT_FALSE(Edit("IndGainEdit")->isEnabled());
  EXPECT_FALSE(Edit("OthGainEdit")->isEnabled());
  ExpectNextChecked(nullptr, "", 2126, 2127);
  EXPECT_EQ(GetWorksheetCount(1906), 1);
  EXPECT_EQ(GetWorksheetFieldStr(1906, 0, 714), QStringLiteral("SN"));
  // The full gain of 5150 is stored, with no discount taken off it at this stage. Index 0 is the
  // first stored worksheet.
  EXPECT_EQ(GetWorksheetFieldVal(1906, 0, 1135), 5150);
  EXPECT_EQ(GetWorksheetFieldVal(1906, 0, 1133), 15000);
  // Once the worksheet is accepted, its entry stands at the head of list 2618.
  EXPECT_EQ(GetFieldLst(2618)->first(), QStringLiteral("ceSimpleWSShares"));
  // Another parcel: a new worksheet; a blank one passes and is not kept; No goes on.
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 2126);
  EXPECT_TRUE(Edit("DescEdit")->text().isEmpty());
  ExpectNextChecked(nullptr, "", 2126, 2127);
  EXPECT_EQ(GetWorksheetCount(1906), 1);
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 2101);
}

// The list of cost elements depends on the asset type, so changing the type can make a row that
// was valid before unacceptable.
TEST_F(CapitalGainsDirect, TheOtherAssetsWorksheetNeedsATypeAndOffersInstalmentsForUnitsOnly) {
  Jump(2128);
  ASSERT_EQ(ShownName(), QStringLiteral("TQCGTSimpleWSOtherAssets_01"));
  TypeInto("DescEdit", QStringLiteral("Painting"));
  ExpectNextChecked("You must select a CGT asset type or CGT event.", "DescEdit", 2128, 2129);
  Tick(Shown<QRadioButton>("UnitsRB"));
  TypeInto("DateofAcqEdit", QStringLiteral("01/07/2009"));
  TypeCell(0, 1, QStringLiteral("Instalment payment"));
  TypeCell(1, 1, QStringLiteral("01/07/2009"));
  TypeCell(2, 1, QStringLiteral("800"));
  // The instalment row was entered for units. After the change to real estate its element is no
  // longer on the list, so Next refuses it.
  Tick(Shown<QRadioButton>("RealEstateRB"));
  ExpectNextChecked("Your entry must match one of the drop-down entries.", "Table", 2128, 2129);
  Tick(Shown<QRadioButton>("CollectablesRB"));
  // Just the element is replaced; the date and the 800 typed earlier stay in the row and give the
  // gain of 1000 - 800 = 200.
  TypeCell(0, 1, QStringLiteral("Acquisition or purchase cost of the CGT asset"));
  TypeInto("DateofCGTEventEdit", QStringLiteral("01/03/2010"));
  TypeInto("CapitalProceedsEdit", QStringLiteral("1000"));
  // Held under a year: only the other method.
  EXPECT_EQ(Edit("OthGainEdit")->text(), QStringLiteral("200"));
  EXPECT_FALSE(Edit("DisGainEdit")->isEnabled());
  ExpectNextChecked(nullptr, "", 2128, 2129);
  EXPECT_EQ(GetWorksheetFieldStr(1907, 0, 714), QStringLiteral("A"));
  // A gain by the other method goes to field 1138, where the shares test finds its discount gain
  // in 1135.
  EXPECT_EQ(GetWorksheetFieldVal(1907, 0, 1138), 200);
}

TEST_F(CapitalGainsDirect, PrintingAWorksheetPrintsWhatIsTypedAndKeepsItShown) {
  // The printing layer's function, put back however the test ends.
  struct TRestorePrint {
    // The replacement below captures locals by reference and must not outlive this test. A
    // destructor puts the old function back even when a failed assertion returns early.
    TPrintFormsFunction saved = PrintFormsFunction();
    ~TRestorePrint() { PrintFormsFunction() = saved; }
  } restore;
  QStringList reports;
  bool landscape = false;
  // Starts at a value the worksheet's gain of 2000 cannot be confused with, so a print function
  // that was never called shows up.
  double discountGain = -1;
  PrintFormsFunction() = [&](const TPrintRequest& request, QString*) {
    reports << request.reports;
    landscape = request.landscape;
    // Read while the print call is running, which shows that the typed worksheet is in the field
    // store by then, before Next has been pressed. A second print overwrites this value and the
    // landscape flag, while the report names add up.
    discountGain = GetFieldVal(1135);
    return true;
  };
  Jump(2126);
  TypeInto("DescEdit", QStringLiteral("Telco"));
  TypeInto("DateofAcqEdit", QStringLiteral("01/02/2003"));
  TypeCell(0, 1, QStringLiteral("Acquisition or purchase cost of the CGT asset"));
  TypeCell(1, 1, QStringLiteral("01/02/2003"));
  TypeCell(2, 1, QStringLiteral("4000"));
  TypeInto("DateofCGTEventEdit", QStringLiteral("01/02/2010"));
  TypeInto("CapitalProceedsEdit", QStringLiteral("6000"));
  Tick(Shown<QPushButton>("PrintCGTWshtBtn"));
  Tick(Shown<QPushButton>("PrintAssRegtBtn"));
  EXPECT_EQ(reports, (QStringList{"CGTSimpleWorksheet", "CGTAssReg"}));
  EXPECT_TRUE(landscape);
  EXPECT_EQ(discountGain, 2000);
  EXPECT_EQ(Edit("DescEdit")->text(), QStringLiteral("Telco"));
  EXPECT_EQ(Edit("DisGainEdit")->text(), QStringLiteral("2000"));
  ExpectNextChecked(nullptr, "", 2126, 2127);
  // Two prints followed by Next must still leave a single worksheet, not one for each store.
  EXPECT_EQ(GetWorksheetCount(1906), 1);
}

// Tests both sides of the limit: 19 September is refused and 20 September accepted, as soon as the
// box is left and without pressing Next.
TEST_F(CapitalGainsDirect, DatesBefore20September1985AreRefusedOnLeaving) {
  Jump(2126);
  TypeInto("DateofAcqEdit", QStringLiteral("19/09/1985"));
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts().first().startsWith(QStringLiteral("Date of acquisition cannot be earlier")));
  Messages().Clear();
  TypeInto("DateofAcqEdit", QStringLiteral("20/09/1985"));
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

// ---- the manual and trust tables ----------------------------------------------------------------------

TEST_F(CapitalGainsDirect, TheManualTableChecksEachRow) {
  // A short row leaves its remaining cells blank. A gain of 0 counts as an entry, unlike a blank,
  // but then needs an answer on deferral: "No" is enough by itself, whereas "Yes" also calls for
  // the column after it.
  const struct {
    QStringList row;  // description, type, indexed, discount, other, loss, can defer, want defer
    const char* message;
  } cases[] = {
      {{"Shares", "", "", "", "500"}, "You must select the asset type for each CGT asset/event."},
      {{"Shares", "SN", "500", "400"}, "The discount amount must be greater than or equal to the indexed amount."},
      {{"Shares", "SN", "", "400", "100"},
       "Check gains entered. 'Other gain' cannot be present if a discount gain or indexed gain has been entered."},
      {{"Shares", "SN", "", "", "100", "50"},
       "Check loss entered. A loss cannot be present if a discount, indexed or other gain has been entered."},
      {{"Boat", "P", "", "", "", "50"}, "A loss cannot be recorded against an asset of type 'P'."},
      {{"", "SN"}, "Each row of data must have an asset description present."},
      {{"Shares", "SN", "", "", "100", "", "Yes"},
       "You must state whether you wish to defer this gain to a later year."},
      {{"Shares", "SN"}, "You must enter a gain or a loss for each asset."},
      {{"Shares", "SN", "", "", "0"}, "You must advise if the gain from this event can be deferred."},
      {{"Shares", "SN", "", "", "0", "", "No"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.join(QLatin1Char('/')).toStdString());
    const QStringList& r = c.row;
    QStringList cells(21);
    // Places the short row in the table's 21 columns; 0, 5 and 6 are skipped. In the first case
    // "500" is the fifth item and lands in column 7, the other gain.
    const int cols[] = {1, 2, 3, 4, 7, 8, 9, 10};
    for (int i = 0; i < r.size(); ++i) cells[cols[i]] = r[i];
    SetFieldLst(1201, cells);
    // A refused row leaves 2101 open, so the next row is loaded into the screen in place. A jump
    // is needed at the start, or when another screen is shown.
    if (CurrentScreenNo == 2101) {
      frame->LoadScreenFields();
    } else {
      Jump(2101);
    }
    ASSERT_EQ(ShownName(), QStringLiteral("TQCGT02_05"));
    // The choice table that follows has nothing to choose for these rows and passes itself by.
    ExpectNextChecked(c.message, c.message ? "Table" : "", 2101, 2130);
  }
  // Column 0 was blank in the row put in, since the descriptions start at column 1, so this text
  // was filled in by the screen and is not the typed "Shares".
  EXPECT_EQ(Row(1201, 21, 0).first(), QStringLiteral("Shares"));  // the grouping of its type
  // A row with only a choice table's column is blanked and passes.
  QStringList cells(21);
  // Column 16 is outside the ones a row is filled in by above, so the row counts as empty instead
  // of failing for want of a description.
  cells[16] = QStringLiteral("99");
  SetFieldLst(1201, cells);
  Jump(2101);
  ExpectNextChecked(nullptr, "", 2101, 2130);
  EXPECT_TRUE(Row(1201, 21, 0).join(QString()).isEmpty());
}

// The same rules as on Next, but applied when a cell is left.
TEST_F(CapitalGainsDirect, LeavingAManualCellAppliesItsRule) {
  Jump(2101);
  TypeCell(1, 1, QStringLiteral("Hedge"));
  TypeCell(3, 1, QStringLiteral("500"));
  Messages().Clear();
  TypeCell(4, 1, QStringLiteral("400"));
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("The discount amount must be greater than or equal to the indexed amount.")});
  // The grid goes back to the indexed amount in column 3, not to the discount cell just typed.
  // Lowering it to 300 then satisfies the rule, as 400 is at least 300.
  EXPECT_EQ(Grid()->Col(), 3);
  TypeCell(3, 1, QStringLiteral("300"));
  Messages().Clear();
  // The type is entered after the indexed gain, so accepting TN has to clear the 300 already in
  // column 3.
  TypeCell(2, 1, QStringLiteral("TN"));
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Gains arising from TOFA cannot be indexed.")});
  EXPECT_TRUE(Grid()->Cells(3, 1).isEmpty());
}

// The type column holds the code as its list does ("A" and a blank); a code typed with or without
// the blank is that code, and a code no list shows is refused.
TEST_F(CapitalGainsDirect, ATypedAssetTypeCodeIsTakenHoweverItIsPadded) {
  Jump(2101);
  TypeCell(1, 1, QStringLiteral("Stamps"));
  // Codes are stored two characters wide with the blank at the end, so " G" becomes "G " as well.
  // An accepted code lets Tab move on to column 3; a refused one keeps the grid in column 2.
  const struct {
    const char* typed;
    const char* stored;  // nullptr: refused
  } cases[] = {{"A", "A "}, {"P", "P "}, {"G", "G "}, {"A ", "A "}, {"SN", "SN"}, {" G", "G "}, {"X", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Messages().Clear();
    TypeCell(2, 1, QString::fromLatin1(c.typed));
    if (c.stored) {
      EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(Grid()->Cells(2, 1), QString::fromLatin1(c.stored));
      EXPECT_EQ(Grid()->Col(), 3);
    } else {
      EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Your entry must match one of the drop-down entries.")});
      EXPECT_EQ(Grid()->Col(), 2);
    }
  }
}

TEST_F(CapitalGainsDirect, TheTrustTableAddsEachRowsGains) {
  SetFieldLst(2611, QStringList{"ceTrustDistOrManagedFundss"});
  Jump(2019);
  ASSERT_EQ(ShownName(), QStringLiteral("TQCGT02_04"));
  // A typed 0 makes the row count as data, so Next demands a name, yet the total in column 10
  // stays blank until there is one.
  TypeCell(1, 2, QStringLiteral("0"));
  ExpectNextChecked("Each row of data must have an asset description present.", "Table", 2019, 2130);
  EXPECT_TRUE(Grid()->Cells(10, 2).isEmpty());  // no trust and nothing gained
  TypeCell(0, 2, QStringLiteral("Second trust"));
  EXPECT_EQ(Grid()->Cells(10, 2), QStringLiteral("0"));
  TypeCell(0, 1, QStringLiteral("Family trust"));
  TypeCell(1, 1, QStringLiteral("100"));
  TypeCell(2, 1, QStringLiteral("250"));
  // Column 10 is the sum of the row's gains: 100 + 250 = 350.
  EXPECT_EQ(Grid()->Cells(10, 1), QStringLiteral("350"));
  ExpectNextChecked(nullptr, "", 2019, 2130);
  // Grid row 1 is stored row 0; this table is 41 cells wide, against 21 for the manual one.
  const QStringList row = Row(1215, 41, 0);
  ASSERT_FALSE(row.isEmpty());
  EXPECT_EQ(row[0], QStringLiteral("Family trust"));
  EXPECT_EQ(row[10], QStringLiteral("350"));
  EXPECT_EQ(GetFieldLst(2618)->first(), QStringLiteral("ceTrustDistOrManagedFundss"));
}

}  // namespace
