// Item 18, capital gains: the detail screens of one asset worked as a user does in the interview
// frame: the calculated cost base, the cost elements and the non-assessable payments, each storing
// into the asset's worksheet, and the way back to the same asset.

#include "CGTCommon.h"
#include "CapitalGains/CGTDetailScreen.h"
#include "CapitalGains/CGTScreens.h"
#include "FieldTests.h"
#include "HelpLauncher.h"
#include "ProgramConfig.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>

namespace {

// The list a stored worksheet holds in a window field, read from its records (the worksheet is
// not selected, so a screen that has it open keeps its window).
QStringList StoredList(int kind, int number, int field) {
  // A kind may have no record list, so the pointer is tested before the walk. A record matches on
  // asset number and field together, and only when its cell holds a list, which is returned as a
  // copy.
  if (const TWorksheetRecordList* records = WorksheetRecords(kind))
    for (const TWorksheetRecord& r : *records)
      if (r.number == number && r.field == field && r.cell.list) return *r.cell.list;
  // An asset without the list and a list stored empty both come back as an empty list, so a test
  // that must tell them apart has to look at the records.
  return {};
}

// Most tests here follow one cycle: HandOver stores an asset and marks it for reopening, Jump
// shows a screen on it, ExpectNextChecked presses Next, and LeaveAndForget empties the kind. The
// last step matters in the table-driven tests, since each case stores its asset as number 1 again.
class CapitalGainsDetail : public ScreenTestWithSessionReset {
 protected:
  // Searches the screen shown at the time of the call, so a pointer kept across a move belongs to
  // the former screen. The result is null when no screen is shown or the screen has no control of
  // that name and type; most callers use it without testing.
  template <class T>
  T* Shown(const char* name) const {
    return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QLatin1String(name)) : nullptr;
  }
  TTaxEdit* Edit(const char* name) const { return Shown<TTaxEdit>(name); }
  TXGrid* Grid() const { return Shown<TXGrid>("Table"); }
  // Messages are cleared first, so that what is read afterwards came from this press. The answers
  // have to be in place before the click, because a message is raised and answered while the click
  // is still being handled; with none given, answers left from an earlier press are dropped.
  void Press(QPushButton* button, std::initializer_list<TModalResult> answers = {}) {
    Messages().Clear();
    Messages().answers = answers;
    Click(button);
  }
  // Stores asset `number` of a kind with the given texts, and hands it over as the entry screen's
  // Next does.
  static void HandOver(int kind, int number, std::initializer_list<std::pair<int, const char*>> texts) {
    // Fields set between SelectWorksheet and StoreWorksheet go into that asset's worksheet; set
    // outside the pair they would belong to the taxpayer's own fields.
    SelectWorksheet(kind, number);
    for (const auto& [field, text] : texts) SetFieldStr(field, QString::fromUtf8(text));
    StoreWorksheet(kind, number);
    // These three globals are the whole hand-over. The next detail screen of the kind opens the
    // asset they name, so they are set after the worksheet is stored and before the Jump.
    CGTWorksheetKind = kind;
    CGTWorksheetNumber = number;
    ReopenCGTWorksheet = true;
  }
  // Stores the rows of a table of asset 1 of a kind.
  static void StoreRows(int kind, int listField, const QStringList& rows) {
    // Works on an asset that HandOver has already stored: selecting it again adds the list beside
    // the name and dates, which the row checks then compare with.
    SelectWorksheet(kind, 1);
    SetFieldLst(listField, rows);
    StoreWorksheet(kind, 1);
  }
  // Shows a table screen of asset 1 holding `rows` and presses Next: the message with the failing
  // cell current and the focus in the table, or (no message) a silent move to `next`.
  void ExpectRowsChecked(int kind, int listField, const QStringList& rows, int screen, int next, const QString& message,
                         int col, int row) {
    // The rows are stored before the jump, because the screen fills its table from the worksheet
    // when it opens.
    StoreRows(kind, listField, rows);
    Jump(screen);
    // The bytes are held in a local, as the pointer handed on below is valid only while they
    // exist.
    const QByteArray text = message.toUtf8();
    ExpectNextChecked(message.isEmpty() ? nullptr : text.constData(), "Table", screen, next);
    // The current cell is compared only after a refusal. When the rows are accepted the program
    // has moved on, and Grid() would search the next screen, which is why accepted cases can give
    // 0, 0 as their cell.
    if (!message.isEmpty()) {
      EXPECT_EQ(Grid()->Col(), col);
      EXPECT_EQ(Grid()->Row(), row);
    }
    LeaveAndForget(kind);
  }
  // Clicks a cell of the shown table.
  void ClickCell(int col, int row) const {
    TXGrid* grid = Grid();
    // Grid rows count from 1 and model rows from 0, so row 1 is model index 0. The cell's
    // rectangle is in viewport coordinates, so the click goes to the viewport and not to the grid
    // itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, col)).center());
    Settle();
  }
  // Leaves the shown screen without its check and deletes the kind's assets.
  void LeaveAndForget(int kind) {
    // Without this a screen left half filled by a refused case would run its check again and could
    // hold the user there, so the jump below would not get away.
    frame->SkipValidationOnce();
    // The screen is left before the deletion, since leaving stores what it shows and could bring a
    // worksheet back. The loop that follows deletes number 1 each time and relies on the remaining
    // assets moving down to take that number.
    Jump(2001);
    while (GetWorksheetCount(kind) > 0) DeleteWorksheetRecord(kind, 1);
  }
  // Registers a parcel of shares on the entry screen and presses Next.
  void RegisterShares(const char* desc, const char* date, bool costBase, bool payments) {
    // Going by 501 means that 2009 is entered from another screen even if it is the one already
    // shown.
    Jump(501);
    Jump(2009);
    Type(Edit("DescEdit"), QString::fromUtf8(desc));
    Choose(Shown<QComboBox>("TypeTextComboBox"), QStringLiteral("SN"),
           QStringLiteral("SN - Non-active asset - Shares"));
    Type(Edit("DateofAcqEdit"), QString::fromUtf8(date));
    // With this box ticked, Next leads to the calculated cost base, screen 2010, as the tests that
    // tick it expect.
    if (costBase) Tick(Shown<QCheckBox>("chkCostBase"));
    if (payments) Tick(Shown<QRadioButton>("rbtnYes"));
    Press(frame->BtnNext);
  }
};

// ---- what every detail screen shares ----------------------------------------------------------------

TEST_F(CapitalGainsDetail, AScreenWithoutAnAssetChecksNothingAndKeepsNoWorksheet) {
  // No HandOver comes first, so the screen has no asset to show. The heading still names the
  // section, from the kind of the screen's run, and the name label ends at its colon.
  Jump(2010);
  ASSERT_EQ(ShownName(), "TQCGT_11");
  EXPECT_EQ(CGTWorksheetKind, 451);  // the kind of the screen's run
  EXPECT_EQ(Shown<TTextLbl>("HeadingLbl")->GetPlainText(),
            "You are entering data in the Shares section of capital gains");
  EXPECT_EQ(Shown<TTextLbl>("AssetNameLbl")->GetPlainText(), "Registered asset name:");
  EXPECT_FALSE(frame->ActionPanel->isVisible());
  EXPECT_FALSE(Edit("AssetIndCostBaseEdit")->isEnabled());  // no acquisition before 21/09/1999
  // An amount without an effective date is refused once there is an asset, as the next test shows
  // with 5000. Here the 10 passes, because a screen without an asset runs no check.
  Type(Edit("AssetDisCostBaseEdit"), QStringLiteral("10"));
  ExpectNextChecked(nullptr, "", 2010, 2011);
  // What was typed is kept in a worksheet of the kind; with nothing typed none is kept.
  EXPECT_EQ(GetWorksheetCount(451), 1);
  LeaveAndForget(451);
  Jump(2036);
  EXPECT_EQ(Shown<TTextLbl>("HeadingLbl")->GetPlainText(),
            "You are entering data in the Real estate section of capital gains");
  // Nothing was typed on the real estate screen, so Next must leave the kind without a worksheet,
  // unlike the shares above, where the typed 10 was enough to keep one.
  Press(frame->BtnNext);
  EXPECT_FALSE(HasWorksheets(454));
}

// Follows one asset from the entry screen to 2010, back, and forward again. The count of
// worksheets is checked along the way, because a lost hand-over would show up as a second
// worksheet for the same shares.
TEST_F(CapitalGainsDetail, TheAssetHandedOverIsShownCheckedAndKeptWhateverTheRoute) {
  RegisterShares("Telco", "01/02/2003", true, false);
  ASSERT_EQ(CurrentScreenNo, 2010);
  EXPECT_EQ(Shown<TTextLbl>("AssetNameLbl")->GetPlainText(), "Registered asset name: Telco");
  Type(Edit("AssetDisCostBaseEdit"), QStringLiteral("5000"));
  // The refusal leaves the user on 2010 with the focus in the empty date box. The 5000 stays
  // typed, and that is what Back carries into the worksheet below.
  ExpectNextChecked("You must enter the effective date of the cost base and reduced cost base.", "EffectiveDateEdit",
                    2010, 2011);
  // Back checks nothing and shows the same asset; the typed amount went with it.
  Press(frame->BtnPrev);
  ASSERT_EQ(CurrentScreenNo, 2009);
  EXPECT_EQ(Edit("DescEdit")->text(), "Telco");
  EXPECT_EQ(GetWorksheetCount(451), 1);
  EXPECT_EQ(GetWorksheetFieldVal(451, 0, 735), 5000);
  // Next on the entry screen has to hand the same asset over again; the 5000 shown on 2010 proves
  // that the stored worksheet was reopened and not a blank one.
  Press(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 2010);
  EXPECT_EQ(Edit("AssetDisCostBaseEdit")->text(), "5000");
  Type(Edit("EffectiveDateEdit"), QStringLiteral("01/07/2005"));
  ExpectNextChecked(nullptr, "", 2010, 2011);
  EXPECT_EQ(GetWorksheetCount(451), 1);
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 729), "01/07/2005");
  const QStringList none;
  EXPECT_EQ(StoredList(451, 1, 737), none);
  // The raw records are read because the type of the cell matters here as well as its value: field
  // 731 must be stored as a number, although nobody typed it.
  const TWorksheetRecordList* records = WorksheetRecords(451);
  ASSERT_NE(records, nullptr);
  const auto numeric =
      std::find_if(records->begin(), records->end(), [](const TWorksheetRecord& r) { return r.field == 731; });
  ASSERT_NE(numeric, records->end());  // a number that starts at 2
  EXPECT_EQ(numeric->cell.type, dtNumeric);
  EXPECT_EQ(numeric->cell.value, 2);
}

// ---- section 2: the calculated cost base ------------------------------------------------------------

TEST_F(CapitalGainsDetail, TheIndexedCostBaseOpensForAnEarlyAcquisitionOrAnEarlyRollover) {
  // Acquired before 21/09/1999: 1A is open from the start; after it, closed.
  for (const auto& [acquired, open] : {std::pair{"20/09/1999", true}, std::pair{"22/09/1999", false}}) {
    // The two dates lie one day either side of 21/09/1999, so the pair pins down the limit from
    // both sides. Forgetting the asset after each lets the second case start from a new worksheet.
    HandOver(454, 1, {{710, "Flat"}, {714, "RN"}, {726, acquired}});
    Jump(2036);
    EXPECT_EQ(Edit("AssetIndCostBaseEdit")->isEnabled(), open) << acquired;
    LeaveAndForget(454);
  }
  // A rollover of 21/09/1999 asks the 11.45am question; No opens 1A, and a date of another day
  // closes the question and takes its answer back.
  HandOver(454, 1, {{710, "Flat"}, {714, "RN"}, {726, "01/01/2005"}});
  // An acquisition in 2005 cannot open 1A by itself, so whatever opens it below comes from the
  // rollover date or the answer to the question.
  Jump(2036);
  auto* yes = Shown<QCheckBox>("PreLegalYesCheckBox");
  auto* no = Shown<QCheckBox>("PreLegalNoCheckBox");
  EXPECT_FALSE(yes->isEnabled());
  Type(Edit("DateofRolloverEdit"), QStringLiteral("21/09/1999"));
  ASSERT_TRUE(yes->isEnabled());
  EXPECT_FALSE(Edit("AssetIndCostBaseEdit")->isEnabled());
  Tick(no);
  EXPECT_TRUE(Edit("AssetIndCostBaseEdit")->isEnabled());
  // Yes and No are check boxes that behave as a pair: ticking one takes the tick off the other.
  // Yes is the answer left standing when the date changes, so the test can see it being withdrawn.
  Tick(yes);
  EXPECT_FALSE(no->isChecked());
  Type(Edit("DateofRolloverEdit"), QStringLiteral("22/09/1999"));
  EXPECT_FALSE(yes->isEnabled());
  EXPECT_FALSE(yes->isChecked());
  EXPECT_TRUE(Edit("AssetIndCostBaseEdit")->isEnabled());  // never closed again while shown
}

TEST_F(CapitalGainsDetail, TheCalculatedCostBaseIsCheckedRuleByRule) {
  // This text comes from the program at run time. Its case, the rollover of 01/01/1985, therefore
  // carries a null message in the table and is recognised by its date in the loop.
  const QString early = cgt::DateBefore1985Message();
  // Several cases sit on a limit. An effective date of 31/12/2004 is refused for an asset acquired
  // on 01/01/2005, while 01/01/2005 itself is accepted. A missing reduced cost base is refused
  // with a rollover of 01/01/1995 but accepted without a rollover.
  const struct {
    const char* acquired;
    const char* type;
    bool indexAnswer;  // field 728 ticked: 1A open
    const char *effective, *rollover;
    int preLegal;  // 0 unanswered, 1 Yes, 2 No
    // These are typed into the indexed, the discount and the reduced cost base in that order.
    // Blank and "0" differ: a zero beside an amount of 5000 is refused with advice to leave it
    // blank, while zeros in all three are accepted.
    const char *a, *b, *c;
    const char* message;  // null: accepted
    const char* focus;
  } cases[] = {
      {"01/01/2005", "RN", false, "", "01/01/2000", 0, "", "", "",
       "You must enter the cost base of the asset at the time of rollover.", "AssetDisCostBaseEdit"},
      {"01/01/1999", "RN", false, "01/01/1999", "", 0, "5000", "0", "",
       "You cannot enter a value of zero. If you do not wish to use the discount method then leave it blank.",
       "AssetDisCostBaseEdit"},
      {"01/01/1999", "RN", false, "01/01/1999", "", 0, "0", "5000", "",
       "You cannot enter a value of zero. If you do not wish to use indexation then leave it blank.",
       "AssetIndCostBaseEdit"},
      {"01/01/2005", "RN", false, "01/01/2005", "21/09/1999", 0, "", "100", "100",
       "If the acquisition date was 21/09/1999, you must answer yes or no.", "PreLegalYesCheckBox"},
      {"01/01/2005", "RN", false, "01/01/2005", "01/01/1985", 0, "", "100", "100", nullptr, "DateofRolloverEdit"},
      {"01/01/2005", "SN", false, "01/01/2005", "01/01/1995", 0, "", "100", "",
       "You must enter the reduced cost base of the asset at the time of rollover.", "AssetRedCostBaseEdit"},
      {"01/01/2005", "P ", false, "", "01/01/1995", 0, "", "100", "",
       "You must enter the effective date of the cost base and reduced cost base.", "EffectiveDateEdit"},
      {"01/01/1990", "RN", false, "01/01/1990", "01/01/1995", 0, "", "100", "100",
       "Check dates. The date of acquisition of the asset that was rolled over\r\ncannot be later than the date you "
       "acquired the current asset.",
       "DateofRolloverEdit"},
      {"01/01/2005", "RN", true, "01/01/2005", "21/09/1999", 1, "100", "100", "100",
       "You cannot have an indexed cost base if the original asset acquired was after 21/09/1999.",
       "AssetIndCostBaseEdit"},
      {"01/01/2005", "RN", true, "01/01/2005", "01/10/1999", 0, "100", "100", "100",
       "You cannot have an indexed cost base if the original asset acquired was after 21/09/1999.",
       "AssetIndCostBaseEdit"},
      {"01/01/2005", "RN", false, "", "", 0, "", "", "100",
       "You must enter the effective date of the cost base and reduced cost base.", "EffectiveDateEdit"},
      {"01/01/2005", "RN", false, "31/12/2004", "", 0, "", "100", "",
       "The effective date of the cost base cannot be earlier than the date of acquisition.", "EffectiveDateEdit"},
      {"01/01/2005", "RN", false, "01/01/2005", "", 0, "", "100", "", nullptr, ""},
      {"01/01/1999", "RN", false, "01/01/1999", "", 0, "0", "0", "0", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.effective) + " " + c.rollover + " " + c.a + "/" + c.b + "/" + c.c);
    HandOver(454, 1, {{710, "Flat"}, {714, c.type}, {726, c.acquired}});
    // The asset of these cases was acquired in 2005, which leaves 1A closed. Ticking the stored
    // answer before the screen opens is what lets the amount in `a` be typed, so that the rule
    // against it can be reached.
    if (c.indexAnswer) {
      SelectWorksheet(454, 1);
      SetFieldChecked(728);
      StoreWorksheet(454, 1);
    }
    Jump(2036);
    // The order of typing matters: the rollover date decides whether Yes and No can be ticked, and
    // the date and answer together can open 1A, so the dates come first, then the answer, then the
    // amounts.
    Type(Edit("EffectiveDateEdit"), QString::fromUtf8(c.effective));
    Type(Edit("DateofRolloverEdit"), QString::fromUtf8(c.rollover));
    if (c.preLegal) Tick(Shown<QCheckBox>(c.preLegal == 1 ? "PreLegalYesCheckBox" : "PreLegalNoCheckBox"));
    Type(Edit("AssetIndCostBaseEdit"), QString::fromUtf8(c.a));
    Type(Edit("AssetDisCostBaseEdit"), QString::fromUtf8(c.b));
    Type(Edit("AssetRedCostBaseEdit"), QString::fromUtf8(c.c));
    const bool tooEarly = std::string(c.rollover) == "01/01/1985";
    const QString message = tooEarly ? early : QString::fromUtf8(c.message);
    // The converted text is a temporary that lives until the end of this whole statement, long
    // enough for the call. A null pointer asks for a silent move to 2037.
    ExpectNextChecked(c.message || tooEarly ? message.toUtf8().constData() : nullptr, c.focus, 2036, 2037);
    LeaveAndForget(454);
  }
}

// ---- section 3: the cost elements -------------------------------------------------------------------

// One stored cost element row: element, date incurred, date paid, description, amount, excluded
// from the cost base, excluded from the reduced cost base, comments.
QStringList ElementRow(const char* element, const char* incurred, const char* amount, const char* excluded = "",
                       const char* paid = "") {
  // A table is stored as one flat list, eight cells to a row, so rows are joined with + to make a
  // longer table. The description, the exclusion from the reduced cost base and the comments stay
  // blank.
  return {QString::fromUtf8(element), incurred, paid, "", amount, excluded, "", ""};
}

// The cases go in pairs about a limit where there is one. A cost on the acquisition date passes
// and one a day earlier is refused; an exclusion of 500 from an amount of 500 passes and 600 is
// refused, with the amount's cell made current.
TEST_F(CapitalGainsDetail, TheCostElementsAreCheckedRowByRow) {
  const QString early = cgt::DateBefore1985Message();
  const QString both = QStringLiteral(
      "If either the 'Date expense incurred' column or the 'Amount' column\r\nhave been completed, both columns must "
      "be completed.");
  const struct {
    const char *acquired, *effective;
    QStringList rows;
    QString message;  // empty: accepted
    int col, row;
  } cases[] = {
      {"01/01/2000", "01/06/2000", ElementRow("1 – Purchase/Acquisition cost", "01/07/2000", "1000"),
       "If you completed Section 2, cost element 1 can only be entered if purchased by instalments.", 0, 1},
      {"01/01/2000", "", ElementRow("1 – Purchase/Acquisition cost", "01/01/2000", "1000"), "", 0, 0},
      // An element of the property's list incurred on the effective date (its list has no 1D).
      {"01/01/2000", "01/06/2000", ElementRow("2A – Incidentals re holding and acquisition", "01/06/2000", "1000"), "",
       0, 0},
      {"01/01/2000", "",
       ElementRow("1 – Purchase/Acquisition cost", "01/01/2000", "1000") +
           ElementRow("2A – Incidentals re holding and acquisition", "31/12/1999", "50"),
       "Check dates. An expense must be incurred no earlier than the acquisition date.", 0, 1},  // sorted first
      {"01/01/2000", "01/06/2000", ElementRow("2A – Incidentals re holding and acquisition", "31/05/2000", "50"),
       "Check dates. An expense must be incurred no earlier than the effective date entered previously.", 0, 1},
      {"", "", ElementRow("2A – Incidentals re holding and acquisition", "19/09/1985", "50"), early, 0, 1},
      {"", "", ElementRow("2A – Incidentals re holding and acquisition", "01/02/2000", "50", "", "01/01/1980"), early,
       0, 1},
      {"01/01/2000", "", ElementRow("4 – Capital costs to increase/preserve value", "01/02/2000", "500", "600"),
       "The amount to be excluded from the cost base cannot exceed the amount of this expense.", 4, 1},
      {"01/01/2000", "", ElementRow("4 – Capital costs to increase/preserve value", "01/02/2000", "500", "500"), "", 0,
       0},
      {"01/01/2000", "", ElementRow("4 – Capital costs to increase/preserve value", "", "500"), both, 0, 1},
      {"01/01/2000", "", ElementRow("", "01/02/2000", ""), both, 0, 1},
      {"01/01/2000", "", ElementRow("6C – Adjustments to the cost base", "01/02/2000", "500"),
       "If cost element 6C or 6R is present, the amount must be entered as a negative.", 0, 1},
      {"01/01/2000", "", ElementRow("6R – Adjustments to the reduced cost base", "01/02/2000", "-500"), "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows.join(QLatin1Char('|')).toStdString());
    // The cases with an empty acquisition date leave nothing for the acquisition rule to compare,
    // so dates such as 19/09/1985 reach the rule on early dates instead.
    HandOver(454, 1, {{710, "Flat"}, {714, "RN"}, {726, c.acquired}, {729, c.effective}});
    ExpectRowsChecked(454, 737, c.rows, 2037, 2038, c.message, c.col, c.row);
  }
}

// Two separate tables are walked: first which elements each kind offers in its list, then which
// screen follows the cost elements.
TEST_F(CapitalGainsDetail, TheCostElementsFollowTheKindAndTheAnswerOnPayments) {
  // The list of elements is the kind's own.
  const struct {
    int kind, screen;
    const char* name;
    int items;
    const char* last;
  } kinds[] = {{451, 2011, "TQCGT_12", 6, "5 – Capital costs to establish/maintain ownership"},
               {452, 2024, "TQCGT_12b", 6, "5 – Capital costs to establish/maintain ownership"},
               {458, 2048, "TQCGT_12c", 9, "6R – Adjustments to the reduced cost base"},
               {455, 2057, "TQCGT_12c", 5, "5 – Capital costs to establish/maintain ownership"}};
  for (const auto& k : kinds) {
    HandOver(k.kind, 1, {{710, "Asset"}, {714, "ON"}, {726, "01/01/2000"}});
    Jump(k.screen);
    ASSERT_EQ(ShownName(), k.name);
    // The element column has to be current before the list is asked for, since the choices belong
    // to the cell the grid stands on.
    Grid()->MoveTo(0, 1);
    const QStringList items = Grid()->PickListFor(Grid());
    EXPECT_EQ(items.size(), k.items) << k.screen;
    // value() gives an empty string when the list is empty, so a missing list shows as a failed
    // comparison and not as a crash.
    EXPECT_EQ(items.value(items.size() - 1), QString::fromUtf8(k.last)) << k.screen;
    LeaveAndForget(k.kind);
  }
  // Shares and trust interests go on to their payments only when the entry screen said so.
  const struct {
    // An answer field of 0 marks real estate, for which no answer is set and 2038 always follows.
    // For the other two kinds "Y" alone leads to the payments; "N", "No" and blank all pass them
    // by.
    int kind, screen, answerField;
    const char* answer;
    int next;
  } routes[] = {{451, 2011, 2612, "Y", 2012},  {451, 2011, 2612, "N", 2013}, {451, 2011, 2612, "", 2013},
                {451, 2011, 2612, "No", 2013}, {452, 2024, 2615, "Y", 2025}, {452, 2024, 2615, "N", 2026},
                {454, 2037, 0, "", 2038}};
  for (const auto& r : routes) {
    // Set before HandOver selects a worksheet, because the answer is read from the taxpayer's
    // fields and not from the asset.
    if (r.answerField) SetFieldStr(r.answerField, QString::fromUtf8(r.answer));
    HandOver(r.kind, 1, {{710, "Asset"}, {714, "ON"}, {726, "01/01/2000"}});
    Jump(r.screen);
    ExpectNextChecked(nullptr, "", r.screen, r.next);
    LeaveAndForget(r.kind);
  }
}

TEST_F(CapitalGainsDetail, AnAdjustmentRowLosesItsExclusionsAndF1OpensTheHelpOfItsElement) {
  QStringList started;
  // Setting a starter hands back the former one, which is kept to be put back below. The
  // replacement starts no viewer: it records the arguments and reports success. It refers to a
  // local list, so it must not stay installed after this test.
  const THelpStarter viewer = SetHelpStarter([&](const QString&, const QStringList& arguments) {
    started << arguments;
    return true;
  });
  const QString command = ProgramConfig::Value(QStringLiteral("Help/Command"));
  ProgramConfig::SetValue(QStringLiteral("Help/Command"), QStringLiteral("viewer %1"));
  HandOver(454, 1, {{710, "Flat"}, {714, "RN"}, {726, "01/01/2000"}});
  // The dates ascend, so sorting leaves the adjustment in row 1 and the balancing charge in row 2,
  // where the clicks below expect them.
  StoreRows(454, 737,
            ElementRow("6C – Adjustments to the cost base", "01/02/2000", "-500", "20") +
                ElementRow("3B – Balancing charges", "01/03/2000", "100", "10"));
  Jump(2037);
  TXGrid* grid = Grid();
  // The click makes the row current, and that is when the screen clears the 20 excluded from the
  // adjustment. The 10 on the balancing charge in row 2 must survive the same treatment.
  ClickCell(3, 1);
  EXPECT_EQ(grid->Cells(5, 1), "");
  ClickCell(3, 2);
  EXPECT_EQ(grid->Cells(5, 2), "10");  // a balancing charge keeps its exclusion
  EXPECT_EQ(Shown<TTextLbl>("YBLbl")->CurrentSection(), 4);
  ClickCell(1, 2);
  EXPECT_EQ(Shown<TTextLbl>("YBLbl")->CurrentSection(), 9);  // the date of the other kinds
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  Settle();
  // The expected address is built from help context 24 and item 3, the same way the screen should
  // do it. Comparing the whole list also proves that F1 started the viewer exactly once.
  QString balancingCharge;
  GetHelpURL(QStringLiteral("24"), 3, balancingCharge);
  EXPECT_EQ(started, QStringList{HelpViewerArgument(balancingCharge)});
  EXPECT_EQ(frame->CurrentScreen()->HelpContext, 24);
  SetHelpStarter(viewer);
  ProgramConfig::SetValue(QStringLiteral("Help/Command"), command);
  // What the user typed went into the asset's worksheet.
  ExpectNextChecked(nullptr, "", 2037, 2038);
  const QStringList stored = StoredList(454, 1, 737);
  // Two rows of eight cells. The size is asserted because the indexes below would run past a
  // shorter list; 8 + 5 is the exclusion cell of the second row.
  ASSERT_EQ(stored.size(), 16);
  EXPECT_EQ(stored[5], "");
  EXPECT_EQ(stored[8 + 5], "10");
}

// ---- section 4: the non-assessable payments ------------------------------------------------------------

// A stored payment of a share: date made, date of receipt, description, amount, excluded, comments.
QStringList SharePayment(const char* made, const char* amount, const char* excluded = "", const char* received = "") {
  // Six cells make a row of the shares' payments, against eight for a cost element, so the amount
  // is cell 3 and the exclusion cell 4.
  return {made, received, "Return of capital", amount, excluded, ""};
}

TEST_F(CapitalGainsDetail, TheSharePaymentsAreCheckedRowByRowOnNextAndOnBack) {
  const QString both = QStringLiteral(
      "If either the 'Date payment made' column or the 'Amount' column\r\nhave been completed, both columns must be "
      "completed.");
  const QString excess = QStringLiteral(
      "Check the amount entered in the Amount excluded column. This cannot exceed the amount of the non-assessable "
      "payment shown in the Amount column.");
  const struct {
    const char* effective;
    QStringList rows;
    QString message;
  } cases[] = {
      {"", SharePayment("31/12/1999", "100"),
       "Check dates. A non-assessable receipt cannot be received before the date of acquisition."},
      {"", SharePayment("01/01/2000", "100"), ""},
      {"01/06/2000", SharePayment("01/06/2000", "100"),
       "Check dates. A non-assessable receipt cannot be received before the cost base effective date."},
      {"", SharePayment("", "100"), both},
      {"", SharePayment("01/02/2000", ""), both},
      {"", SharePayment("01/02/2000", "100", "", "01/01/1980"), cgt::DateBefore1985Message()},
      {"", SharePayment("01/02/2000", "500", "600"), excess},
      {"", SharePayment("01/02/2000", "500.10", "500.90"), ""},  // whole dollars compared
  };
  // Every case has shares acquired on 01/01/2000. A payment on that day is accepted and one on
  // 31/12/1999 refused, whereas a payment on the effective date itself, 01/06/2000, is refused. In
  // the last case 500.10 and 500.90 both count as 500, so there is no excess.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows.join(QLatin1Char('|')).toStdString());
    HandOver(451, 1, {{710, "Telco"}, {714, "SN"}, {726, "01/01/2000"}, {729, c.effective}});
    ExpectRowsChecked(451, 738, c.rows, 2012, 2013, c.message, 0, 1);
  }
  // Back checks too: a half-entered payment keeps the user here.
  HandOver(451, 1, {{710, "Telco"}, {714, "SN"}, {726, "01/01/2000"}});
  // 2011 is shown first so that Back from the payments has that screen to return to.
  Jump(2011);
  Jump(2012);
  ASSERT_EQ(ShownName(), "TQCGT_18");
  Messages().answers = {mrOk};
  TXGrid* grid = Grid();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 3)).center());
  // The keys go to the cell's editor if the click opened one, and otherwise to the grid. The Tab
  // that follows goes to whatever has the focus and finishes the entry before Back is pressed.
  QTest::keyClicks(grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid,
                   QStringLiteral("250"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Settle();
  Press(frame->BtnPrev, {mrOk});
  EXPECT_EQ(Messages().Texts(), QStringList{both});
  EXPECT_EQ(CurrentScreenNo, 2012);
  // A refused Back must also withdraw the program's note that it is moving back; otherwise the
  // next move would be taken for one in that direction.
  EXPECT_FALSE(frame->MovingBack());
  // Stored, the payment's event and asset type go with the asset.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
  // The grid pointer is still good because the refusal kept the same screen. The date completes
  // the row, so the second Back goes through.
  QTest::keyClicks(grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid,
                   QStringLiteral("01/03/2004"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Settle();
  Press(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 2011);
  // The event and the type are set by the payment screen, not by HandOver: the shares keep SN as
  // their own type in field 714 while the payment's type is ON.
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 748), "G1");
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 1150), "ON");
}

TEST_F(CapitalGainsDetail, ATrustPaymentGetsItsEventDateAndClosesTheAmountsItsDateRulesOut) {
  HandOver(452, 1, {{710, "Units"}, {714, "UN"}, {726, "01/01/1980"}});
  // A trust payment has eight cells. The CGT event date in cell 1 is left blank for the screen to
  // fill in, and the 100 goes into the last cell.
  const auto payment = [](const char* date) { return QStringList{date, "", "Distribution", "", "", "", "", "100"}; };
  StoreRows(452, 738,
            payment("01/01/1986") + payment("01/06/1990") + payment("10/05/1998") + payment("01/07/1998") +
                payment("01/09/1999") + payment("15/08/2004"));
  Jump(2025);
  ASSERT_EQ(ShownName(), "TQCGT_18b");
  EXPECT_EQ(GetFieldStr(1150), "ON");
  TXGrid* grid = Grid();
  // Payments up to 10/05/1998 keep their own date as the event date, while later ones take the 30
  // June that ends their income year: 01/07/1998 gives 30/06/1999 and 15/08/2004 gives 30/06/2005.
  const struct {
    int row;
    const char* eventDate;
    bool concession, taxFree, exempted;  // still open
  } rows[] = {{1, "01/01/1986", false, false, false}, {2, "01/06/1990", false, true, false},
              {3, "10/05/1998", false, true, true},   {4, "30/06/1999", false, true, true},
              {5, "30/06/2000", false, true, true},   {6, "30/06/2005", true, true, true}};
  for (const auto& r : rows) {
    // Whether columns 4 to 6 are open depends on the current row, so the row is clicked before the
    // grid is asked. Asked without the click, it would answer for the row before.
    ClickCell(2, r.row);
    EXPECT_EQ(grid->Cells(1, r.row), r.eventDate) << r.row;
    EXPECT_EQ(!grid->GetColumnReadOnly(4), r.concession) << r.row;
    EXPECT_EQ(!grid->GetColumnReadOnly(5), r.taxFree) << r.row;
    EXPECT_EQ(!grid->GetColumnReadOnly(6), r.exempted) << r.row;
  }
  Messages().Clear();
  Messages().answers = {mrOk};
  // Row 6 is the one row whose concession cell is open. Entering it brings a note and not a
  // refusal, so Next still goes on afterwards.
  ClickCell(4, 6);
  EXPECT_EQ(Messages().Texts(), QStringList{"As the date of receipt of your non-assessable amount is after 30 June "
                                            "2001,\r\nyou do not have to enter the CGT concession amount."});
  ExpectNextChecked(nullptr, "", 2025, 2026);
  EXPECT_EQ(GetWorksheetFieldStr(452, 0, 748), "E4");
}

TEST_F(CapitalGainsDetail, ATrustPaymentNeedsItsDateAndDescriptionAndTheEventDateFollowsWhateverTheRoute) {
  HandOver(452, 1, {{710, "Units"}, {714, "UN"}, {726, "01/01/2000"}});
  StoreRows(452, 738, QStringList{"01/03/2005", "", "", "", "", "", "", "100"});
  // Going through 2024 gives Back its place to return to, which the last part of the test depends
  // on.
  Jump(501);
  Jump(2024);
  Jump(2025);
  ExpectNextChecked(
      "If either the 'Date of payment' column or the 'Description' column\r\nhave been completed, both "
      "columns must be completed.",
      "Table", 2025, 2026);
  // Back keeps it all the same; the CGT event date is derived though no cell of the row was left.
  Press(frame->BtnPrev);
  // Unlike the shares' payments, these are not checked on Back, so the row without a description
  // is stored as it stands, with 01/03/2005 turned into the event date 30/06/2005.
  EXPECT_EQ(CurrentScreenNo, 2024);
  EXPECT_EQ(StoredList(452, 1, 738).value(1), "30/06/2005");
}

// ---- the mode for vision-impaired users ---------------------------------------------------------------------

// What a screen reader is given on each screen of an asset, in the mode for vision-impaired users;
// otherwise only the boxes' names after their captions.
TEST_F(CapitalGainsDetail, AScreenReaderIsToldWhatEachScreenOfAnAssetShows) {
  // Says which property of the control is compared: the text it shows, its accessible name or
  // description, or whether Tab stops at it, which is given as "yes" or as an empty string.
  enum TSaid { Text, Name, Description, Stop };
  struct TSpokenCase {
    int screen, kind;
    const char* type;
    const char* control;
    TSaid said;
    // Null stands for the longer text with the note on assistance, which is put together at run
    // time and so cannot stand in the table.
    const char* expected;
  };
  const char* const table =
      "This screen contains a table and you will need to use keyboard shortcuts for navigation. Use the F9 Key to "
      "read a list of keyboard shortcuts.";
  const QString assisted =
      QStringLiteral("Vision impaired users may require assistance with completing this screen. ") + table;
  const char* const warning = "Vision Impaired users may require assistance in completing this screen";
  const TSpokenCase cases[] = {
      {2011, 451, "SN", "VITableLbl", Text, nullptr},  // the shares' costs: with the note on assistance
      {2024, 452, "UN", "VITableLbl", Text, table},
      {2037, 454, "RN", "VITableLbl", Text, table},
      {2037, 454, "RN", "VITableLbl", Stop, "yes"},
      {2012, 451, "SN", "VITableLbl", Text, table},
      {2025, 452, "UN", "VITableLbl", Text, table},
      {2012, 451, "SN", "VIAssetTypeEdit", Text, "ON – Non-active asset – Other asset CGT event"},
      {2013, 451, "SN", "VIAssetTypeEdit", Text, "SN – Non-active asset – Shares"},
      {2038, 454, "RA", "VIAssetTypeEdit", Text, "RA – Active asset – Real estate"},
      {2046, 458, "ON", "VIAssetTypeEdit", Text, "ON - Non-active asset - Other asset or CGT event"},
      {2013, 451, "SN", "DateofCGTEventEdit", Name, "Date of CGT event"},
      {2013, 451, "SN", "CapitalProceedsEdit", Name, "Capital proceeds"},
      {2036, 454, "RN", "AssetDisCostBaseEdit", Name, "Cost element 1B – Non-indexed cost base of the asset"},
      {2014, 451, "SN", "Q2NoCheckBox", Name,
       "Is the gain or loss resulting from this CGT event eligible for rollover other than solely as a result of the "
       "small business rollover concession? No"},
      {2015, 451, "SN", "CGTTabControl", Description, warning},
      {2016, 451, "SN", "CGTTabControl", Description, warning},
      {2097, 0, nullptr, "HeadingLbl", Stop, "yes"},
      {2097, 0, nullptr, "DetailsLbl", Stop, "yes"},
      {2097, 0, nullptr, "ProceedsEdit", Name, "Capital proceeds"},
  };
  // Puts the global mode back when the test ends, also when an assertion cuts it short, so that
  // later tests do not run in the wrong mode.
  const TRestoreMode restore(VisionImpairedMode);
  for (bool vision : {false, true}) {
    VisionImpairedMode = vision;
    for (const TSpokenCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "screen " << c.screen << " " << c.control << (vision ? " spoken" : ""));
      if (c.kind) HandOver(c.kind, 1, {{710, "Telco"}, {714, c.type}, {726, "01/07/2005"}});
      Jump(c.screen);
      ASSERT_EQ(CurrentScreenNo, c.screen) << LastMessage().toStdString();
      const QString expected = c.expected ? QString::fromUtf8(c.expected) : assisted;
      auto* w = Shown<QWidget>(c.control);
      // Stays empty when the control is missing or hidden. In the ordinary mode that is the
      // expected result for everything but names, so a label that exists but is hidden passes
      // there.
      QString said;
      if (w && !w->isHidden()) {
        switch (c.said) {
          case Text:
            if (auto* label = qobject_cast<TTextLbl*>(w)) said = label->GetPlainText().simplified();
            if (auto* edit = qobject_cast<QLineEdit*>(w)) said = edit->text();
            break;
          case Name: said = w->accessibleName(); break;
          case Description: said = w->accessibleDescription(); break;
          case Stop: said = (w->focusPolicy() & Qt::TabFocus) ? QStringLiteral("yes") : QString(); break;
        }
      }
      // A box is named alike in either mode (a box of a pair by its question and answer); what else
      // is said is the mode's.
      if (vision || c.said == Name) {
        EXPECT_EQ(said, expected);
      } else {
        EXPECT_EQ(said, QString());
      }
      // The cases of kind 0 hand no asset over, but their screen can leave a worksheet of kind 462
      // behind, so that kind is emptied in their place.
      LeaveAndForget(c.kind ? c.kind : 462);
    }
  }
}

// On section 6 a follow-up question is a stop for a screen reader only while it can be answered.
TEST_F(CapitalGainsDetail, AScreenReaderStopsAtTheRolloverFollowUpsOnlyWhileTheyCanBeAnswered) {
  const TRestoreMode restore(VisionImpairedMode);
  VisionImpairedMode = true;
  HandOver(451, 1, {{710, "Telco"}, {714, "SN"}, {739, "30/06/2010"}});
  Jump(2014);
  ASSERT_EQ(CurrentScreenNo, 2014);
  // Looks the label up at each call and reads its present focus policy, so the same question can
  // be put before and after each tick.
  const auto stops = [this](const char* name) { return bool(Shown<QWidget>(name)->focusPolicy() & Qt::TabFocus); };
  EXPECT_FALSE(stops("Q3Lbl"));
  EXPECT_FALSE(stops("ScripforScripLbl"));
  EXPECT_FALSE(stops("Q1CheckBoxLbl"));  // shares of type SN have no exemption
  Tick(Shown<QCheckBox>("Q2YesCheckBox"));
  EXPECT_TRUE(stops("Q3Lbl"));
  EXPECT_TRUE(stops("ScripforScripLbl"));
  // Going from Yes to No checks that the stops are taken away again, and not merely that they
  // start out absent.
  Tick(Shown<QCheckBox>("Q2NoCheckBox"));
  EXPECT_FALSE(stops("Q3Lbl"));
  EXPECT_FALSE(stops("ScripforScripLbl"));
  LeaveAndForget(451);
}

// The repeated asset type is white until the reader has passed it, grey after; passing it is
// never refused.
TEST_F(CapitalGainsDetail, TheSpokenAssetTypeTurnsGreyOnceLeft) {
  const TRestoreMode restore(VisionImpairedMode);
  VisionImpairedMode = true;
  HandOver(451, 1, {{710, "Telco"}, {714, "SN"}, {726, "01/07/2005"}});
  Jump(2013);
  ASSERT_EQ(CurrentScreenNo, 2013);
  auto* spoken = Shown<QLineEdit>("VIAssetTypeEdit");
  ASSERT_NE(spoken, nullptr);
  const QColor grey(192, 192, 192);
  EXPECT_NE(spoken->palette().color(QPalette::Base), grey);
  spoken->setFocus();
  QApplication::processEvents();
  // If the focus were elsewhere, the Tab below would leave another control and the colour would
  // prove nothing, so the test ends here in that case.
  ASSERT_EQ(QApplication::focusWidget(), spoken);
  Messages().Clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(Messages().Texts(), QStringList());  // its dashes are not refused as typed characters
  EXPECT_EQ(QApplication::focusWidget(), Edit("DateofCGTEventEdit"));
  EXPECT_EQ(spoken->palette().color(QPalette::Base), grey);
  LeaveAndForget(451);
}

// ---- every route off the detail screens stores the same ----------------------------------------------------

class CapitalGainsDetailWalk : public walk::TWalkTest {
 protected:
  // Chooses a cost element in the first cell of a row from its list, as the keyboard does.
  static void ChooseElement(int row, const QString& typed) {
    auto* grid = Named<TXGrid>("Table");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, 0)).center());
    Settle();
    // A fatal assertion in a helper leaves just the helper, so callers wrap this one in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(grid->Editor() && grid->Editor()->isVisible());
    // Alt+Down opens the list, the typed letters find the entry, Return takes it and Tab leaves
    // the cell. For example "2A" must end as the full text of that element.
    QTest::keyClick(grid->Editor(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClicks(grid->Editor(), typed);
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
  }
  // Leaves the shown screen by a route; false when the route keeps the user on it (a save, the
  // close box), which is then checked.
  bool Leave(walk::TLeaveRoute route, int here, int& saves) {
    // Returns true once the screen has been left and has stored its fields. After false the user
    // is still on it with nothing stored yet, so the caller presses Next before looking at the
    // worksheet.
    Messages().Clear();
    switch (route) {
      case walk::TLeaveRoute::Next: walk::Next(); break;
      case walk::TLeaveRoute::Back: walk::Click(FrameWnd->BtnPrev); break;
      case walk::TLeaveRoute::Navigator: walk::ChooseInNavigator(2125); break;
      case walk::TLeaveRoute::SaveAs:
      case walk::TLeaveRoute::Close: {
        // The asset's screens are a worksheet open: the save (or the close) waits until they are
        // finished, and the user stays with what was typed.
        const QString fileName = home.filePath(QStringLiteral("route%1.tax").arg(++saves));
        if (route == walk::TLeaveRoute::SaveAs)
          SaveAs(fileName);
        else
          form->close();
        Settle();
        // value(0) is an empty string when no message came, so a save that went through silently
        // fails here as well. The counter gives each attempt a new file name, so a file from an
        // earlier attempt cannot be mistaken for this one's.
        EXPECT_EQ(UnexpectedMessages().value(0), QStringLiteral("You must complete this section before saving."));
        EXPECT_FALSE(QFileInfo::exists(fileName));
        EXPECT_EQ(walk::Position(), here);
        EXPECT_TRUE(form->isVisible());
        return false;
      }
    }
    EXPECT_NE(walk::Position(), here) << Said();
    EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
    return true;
  }
  static QStringList AssetList(int field) { return StoredList(451, 1, field); }
};

TEST_F(CapitalGainsDetailWalk, EveryRouteOffTheCostBaseTheCostElementsAndThePaymentsStoresTheSame) {
  using walk::TLeaveRoute;
  int saves = 0;
  for (TLeaveRoute route :
       {TLeaveRoute::Next, TLeaveRoute::Back, TLeaveRoute::Navigator, TLeaveRoute::SaveAs, TLeaveRoute::Close}) {
    SCOPED_TRACE(walk::RouteName(route));
    // Each route starts from an empty program; otherwise values stored by the route before could
    // satisfy the checks of one that stored nothing.
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    SetFieldStr(1, kTFN);
    SetFieldLst(2611, QStringList{"ceShares"});
    Show(2009);
    ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_08")) << Said();
    TypeField(710, QStringLiteral("Telco"));
    Named<QComboBox>("TypeTextComboBox")->setFocus();
    QTest::keyClicks(Named<QComboBox>("TypeTextComboBox"), QStringLiteral("SN"));
    TypeField(726, QStringLiteral("01/02/2003"));
    walk::Click(Named<QCheckBox>("chkCostBase"));
    walk::Click(Named<QRadioButton>("rbtnYes"));
    walk::Next();
    ASSERT_EQ(CurrentScreenNo, 2010) << Said();

    TypeField(729, QStringLiteral("01/07/2003"));
    TypeField(735, QStringLiteral("4000"));
    TypeField(736, QStringLiteral("3900"));
    // Save and close keep the user on the screen, and Next then finishes it. The checks that
    // follow are the same for all five routes, which is the point of the test.
    if (!Leave(route, 2010, saves)) walk::Next();
    EXPECT_EQ(GetWorksheetCount(451), 1);
    EXPECT_EQ(GetWorksheetFieldStr(451, 0, 729), QStringLiteral("01/07/2003"));
    EXPECT_EQ(GetWorksheetFieldVal(451, 0, 735), 4000);
    EXPECT_EQ(GetWorksheetFieldVal(451, 0, 736), 3900);

    // The routes end on different screens, so the next one is shown directly. The asset's name in
    // its label proves that the same shares are still open.
    Show(2011);
    ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_12")) << Said();
    EXPECT_TRUE(Named<TTextLbl>("AssetNameLbl")->GetPlainText().endsWith(QStringLiteral("Telco")));
    ASSERT_NO_FATAL_FAILURE(ChooseElement(1, QStringLiteral("2A")));
    walk::TypeCell(1, 1, QStringLiteral("01/08/2003"));
    walk::TypeCell(3, 1, QStringLiteral("Stamp duty"));
    walk::TypeCell(4, 1, QStringLiteral("120"));
    if (!Leave(route, 2011, saves)) walk::Next();
    const QStringList elements = AssetList(737);
    // One row of eight cells; the size is asserted before the cells are read by index.
    ASSERT_EQ(elements.size(), 8) << elements.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(elements[0], QStringLiteral("2A – Incidentals re holding and acquisition"));  // kept whole
    EXPECT_EQ(elements[1], QStringLiteral("01/08/2003"));
    EXPECT_EQ(elements[3], QStringLiteral("Stamp duty"));
    EXPECT_EQ(elements[4].toDouble(), 120);

    Show(2012);
    ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_18")) << Said();
    // The date is later than the effective date of 01/07/2003 typed above, and the amount is
    // filled in too, so the row passes its check and Next and Back can leave the screen.
    walk::TypeCell(0, 1, QStringLiteral("01/07/2004"));
    walk::TypeCell(3, 1, QStringLiteral("300"));
    if (!Leave(route, 2012, saves)) walk::Next();
    const QStringList payments = AssetList(738);
    ASSERT_EQ(payments.size(), 6) << payments.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(payments[0], QStringLiteral("01/07/2004"));
    EXPECT_EQ(payments[3].toDouble(), 300);
    EXPECT_EQ(GetWorksheetFieldStr(451, 0, 748), QStringLiteral("G1"));
    // After three screens and as many departures there must still be one asset with its name, so
    // no route has split the shares into a second worksheet.
    EXPECT_EQ(GetWorksheetCount(451), 1);
    EXPECT_EQ(GetWorksheetFieldStr(451, 0, 710), QStringLiteral("Telco"));
  }
}

}  // namespace
