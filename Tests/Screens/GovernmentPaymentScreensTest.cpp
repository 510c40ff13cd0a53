// Items 5 and 6, government allowances, payments and pensions (801-804, 901-903): the tables of
// list fields 401 and 402, their checks, and the reasons asked for downloaded rows that the user
// changed or deleted.

#include "ControlSeams.h"
#include "Income/GovernmentPaymentChanges.h"
#include "IncomeScreenTestSupport.h"
#include "PrefillSections.h"
#include "ProgramConfig.h"
#include "ReviewManager.h"

#include <QToolTip>

namespace {

// Tests the government payment tables of items 5 and 6 together with the download they are
// compared with. Helpers write a pre-fill response into field 2338 and matching rows into list
// fields 401 and 402; a test then edits, deletes or types rows and clicks Next or Back. A
// downloaded row that differs from its record sends Next to a reason screen, whose entries for
// item 5 are kept in list field 2367, while manual rows go straight on. The key in a row, such as
// CL1, ties it to its record, so rows and response have to be seeded with the same numbering.
const QString kAllColumns = QStringLiteral("All columns of the table must be completed if a description is entered.");
const QString kNotAboveIncome = QStringLiteral(
    "The amount at 'Tax withheld' cannot be greater than or equal to the amount of income shown.\r\nCheck your "
    "payment summary to ensure that the amounts are correct, or check the amounts with the payer.");
const QString kNewstart = QStringLiteral("Newstart allowance from 01/07/2009 to 30/06/2010");

// One record of the stored pre-fill response: each element with its text in a Value child.
// An element whose value is null is left out.
QString Record(const char* type, std::initializer_list<std::pair<const char*, const char*>> elements) {
  // Produces nested XML such as <TaxWithheldAmt><Value>150.00</Value></TaxWithheldAmt>, the shape
  // in which the response holds each of its values.
  QString xml = QStringLiteral("<%1>").arg(QLatin1String(type));
  for (const auto& [name, value] : elements)
    if (value) xml += QStringLiteral("<%1><Value>%2</Value></%1>").arg(QLatin1String(name), QLatin1String(value));
  return xml + QStringLiteral("</%1>").arg(QLatin1String(type));
}
// The label decides whether the record belongs to item 5 or 6. The period is the same for each
// record, which is why expected descriptions end in "from 01/07/2009 to 30/06/2010". Passing null
// for an amount leaves its element out, which is not the same as passing "0.00".
QString GovernmentPayment(const char* label, const char* description, const char* taxable, const char* withheld) {
  return Record("GovtPaymentSummaryType", {{"BenefitTypeDescription", description},
                                           {"BenefitTypeCode", "NSA"},
                                           {"TaxReturnLabel", label},
                                           {"PaymentPeriodStartDate", "2009-07-01"},
                                           {"PaymentPeriodEndDate", "2010-06-30"},
                                           {"TaxWithheldAmt", withheld},
                                           {"TaxableIncomeAmt", taxable},
                                           {"GroupTypeCode", "G"}});
}
// Field 2338: the pre-fill response as the download stores it, in the services' namespaces.
void StoreResponse(const QString& govt, const QString& nonBusiness = QString()) {
  // Two namespaces are nested: the service's, taken from the configuration, around the response,
  // and the pre-fill one around the return data. Elements put under the wrong one would not be the
  // elements the reader looks for.
  const QString xml =
      QStringLiteral(
          "<?xml version=\"1.0\"?><Root xmlns=\"urn:TestNamespace\"><PrefillProxyResponse xmlns=\"%1\">"
          "<ErrorCode>0</ErrorCode><ITRResponse><ITRData xmlns=\"%2\"><GovtPaymentSummary>")
          .arg(ProgramConfig::RequiredValue(QStringLiteral("Services/Namespace")), prefill::PrefillNamespace()) +
      govt + QStringLiteral("</GovtPaymentSummary><IndividualNonBusinessPaymentSummary>") + nonBusiness +
      QStringLiteral("</IndividualNonBusinessPaymentSummary></ITRData></ITRResponse></PrefillProxyResponse></Root>");
  // The text is broken where one tag directly follows another, giving one list entry per piece. A
  // value stays on the line of its own tags, so no line break gets into an amount or a
  // description.
  SetFieldLst(2338, QString(xml).replace(QStringLiteral("><"), QStringLiteral(">\n<")).split(QLatin1Char('\n')));
}
// A row of table 401 (9 cells) and of table 402 (7 cells) as the download writes them.
QStringList Row401(const QString& description, const QString& gross, const QString& withheld, const QString& index,
                   const QString& flag = QStringLiteral("Y"), const QString& source = QStringLiteral("0"),
                   const QString& id = QStringLiteral("0")) {
  // Cell 6 holds the key of the downloaded record and cell 7 the row's number. The defaults
  // describe a downloaded row; a manual one is given "N", "2" and an empty key.
  return {description, gross, withheld, flag, source, QStringLiteral("N"), index, id, QString()};
}
// Always a manual row: flag "N", source "2" and no key, so item 6 rows built here have no download
// to differ from.
QStringList Row402(const QString& description, const QString& gross, const QString& withheld) {
  return {description, gross, withheld, QStringLiteral("N"), QStringLiteral("2"), QString(), QString()};
}

class GovernmentPayments : public IncomeScreenTest {
 protected:
  void SetUp() override {
    IncomeScreenTest::SetUp();
    StandIn({1001});
  }
  // Downloaded: one item 5 payment, Newstart 2000 with 150 withheld, in table 401.
  void Downloaded5() {
    // The response and the row have to agree. CL1 is the key that the first listed item 5 record
    // gets, and description and amounts are those the record yields, so the row counts as
    // unchanged until a test edits it.
    StoreResponse(GovernmentPayment("5", "Newstart allowance", "2000.00", "150.00"));
    SetFieldLst(401, Row401(kNewstart, QStringLiteral("2000"), QStringLiteral("150"), QStringLiteral("CL1")));
  }
  QStringList ScreenMessages() const {
    QStringList texts = Messages().Texts();
    // Messages starting with "Page Index" are dropped, so that the comparisons see what the table
    // checks say and nothing else.
    texts.removeIf([](const QString& t) { return t.startsWith(QLatin1String("Page Index")); });
    return texts;
  }
};

TEST_F(GovernmentPayments, TheRowsOfItem5AreChecked) {
  const QString withoutWithheld = QStringLiteral(
      "You have entered an amount in the 'Gross amount' column without showing an amount of tax withheld.\r\nEnter "
      "the amount of tax withheld as shown on your payment summary. If no tax was withheld,\r\nenter '0' in the 'Tax "
      "withheld' column.");
  struct Case {
    const char* gross;
    const char* withheld;
    const QString* message;
  };
  // A blank withheld amount and a blank gross amount give different messages. Tax equal to the
  // gross is already too much, so 100/100 is refused and 100/99 is the closest pair that passes.
  const Case cases[] = {{"100", "", &withoutWithheld},
                        {"", "10", &kAllColumns},
                        {"100", "100", &kNotAboveIncome},
                        {"100", "99", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gross) + "/" + c.withheld);
    // Marked as a manual row without a key, so a passing case goes on to 901 and not to the reason
    // screen 804.
    SetFieldLst(401, Row401(QStringLiteral("Youth allowance"), QString::fromLatin1(c.gross),
                            QString::fromLatin1(c.withheld), QString(), QStringLiteral("N"), QStringLiteral("2")));
    Jump(802);
    Messages().Clear();
    Click(frame->BtnNext);
    if (c.message) {
      EXPECT_EQ(ScreenMessages(), QStringList{*c.message});
      EXPECT_EQ(Messages().shown.back().type, mtWarning);
      EXPECT_EQ(CurrentScreenNo, 802);
      Table()->ClearRows();  // leave the screen with nothing to check
      Jump(1001);
    } else {
      EXPECT_TRUE(ScreenMessages().isEmpty());
      EXPECT_EQ(CurrentScreenNo, 901);
      // Field 65 takes the gross total and 64 the tax withheld.
      EXPECT_EQ(GetFieldVal(65), 100);
      EXPECT_EQ(GetFieldVal(64), 99);
    }
  }
}

TEST_F(GovernmentPayments, TheRowsOfItem6AreCheckedAndALargeTotalIsQuestionedOnce) {
  // The lone \r breaks belong to the compared text; turning them into \r\n would make the
  // comparison fail.
  const QString overLimit = QStringLiteral(
      "The amounts you entered in the 'Gross amount' column add up to be\rmore than the maximum amount for any "
      "pension or allowance to be shown\rat this item. Check that only amounts for Kelvandian Government pensions "
      "\rand allowances have been entered.\rDo not include exempt income at this item.\rKelvandian annuities and "
      "superannuation income streams should be shown at item 7.");
  struct Case {
    QStringList rows;
    const QString* message;
    TMsgDlgType type;
  };
  const QString withheld = QStringLiteral(
      "Enter the amount of tax withheld.\r\nIf no tax was withheld from your pension or allowance, enter '0'.");
  // The limit lies between the last two cases: 10000 + 8500 = 18500 passes and 10000 + 8501 =
  // 18501 is questioned. The mtCustom of the passing case is a filler, as that case continues
  // before the type is compared.
  const Case cases[] = {
      {Row402(QString(), QStringLiteral("100"), QStringLiteral("0")), &kAllColumns, mtInformation},
      {Row402(QStringLiteral("Age pension"), QStringLiteral("100"), QString()), &withheld, mtWarning},
      {Row402(QStringLiteral("Age pension"), QStringLiteral("100"), QStringLiteral("100")), &kNotAboveIncome,
       mtWarning},
      {Row402(QStringLiteral("Age pension"), QStringLiteral("10000"), QStringLiteral("0")) +
           Row402(QStringLiteral("Carer payment"), QStringLiteral("8500"), QStringLiteral("0")),
       nullptr, mtCustom},
      {Row402(QStringLiteral("Age pension"), QStringLiteral("10000"), QStringLiteral("0")) +
           Row402(QStringLiteral("Carer payment"), QStringLiteral("8501"), QStringLiteral("0")),
       &overLimit, mtWarning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.join(QLatin1Char('|')).toStdString());
    SetFieldLst(402, c.rows);
    Jump(902);
    Messages().Clear();
    Click(frame->BtnNext);
    if (!c.message) {
      EXPECT_TRUE(ScreenMessages().isEmpty());
      EXPECT_EQ(CurrentScreenNo, 1001);
      EXPECT_EQ(GetFieldVal(67), 18500);
      // Tax entered as "0" in both rows is stored as ENTERED_ZERO, which keeps an entered nil
      // apart from a field never filled in.
      EXPECT_EQ(GetFieldVal(66), ENTERED_ZERO);
      continue;
    }
    EXPECT_EQ(ScreenMessages(), QStringList{*c.message});
    EXPECT_EQ(Messages().shown.back().type, c.type);
    EXPECT_EQ(CurrentScreenNo, 902);
    // Compares addresses, not texts: a case is recognised by the string variable it points to.
    // This is the one message that does not hold the user on the screen for good.
    if (c.message == &overLimit) {
      Messages().Clear();
      Click(frame->BtnNext);  // questioned once a visit
      EXPECT_TRUE(ScreenMessages().isEmpty());
      EXPECT_EQ(CurrentScreenNo, 1001);
      EXPECT_EQ(GetFieldVal(67), 18501);
    } else {
      // Field and grid are both emptied, so neither the stored rows nor the shown ones can hold up
      // the jump away.
      SetFieldLst(402, QStringList{});
      Table()->ClearRows();  // leave the screen with nothing to check
      Jump(1001);
    }
  }
}

// A changed downloaded row needs a reason; changed back, the reason goes again.
TEST_F(GovernmentPayments, AChangedDownloadedRowAsksForAReason) {
  Downloaded5();
  Jump(802);
  TypeCell(1, 1, QStringLiteral("2100"));
  ASSERT_EQ(Table()->Cells(1, 1), QStringLiteral("2100"));
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 804);
  // Six cells to a record: description, gross and tax as downloaded, the reason, the further
  // information and the key. The original 2000 is kept here while the total in field 65 already
  // follows the typed 2100.
  EXPECT_EQ(*GetFieldLst(2367), (QStringList{kNewstart, "2000", "150", "", "", "CL1"}));
  EXPECT_EQ(GetFieldVal(65), 2100);
  EXPECT_EQ(Table()->Cells(0, 1), kNewstart);

  // The downloaded texts cannot be typed over; a reason is needed, "Other" with more.
  TypeCell(1, 1, QStringLiteral("5"));
  EXPECT_EQ(Table()->Cells(1, 1), QStringLiteral("2000"));
  // The checks run in two stages. An empty reason is reported first, with the cursor in column 3;
  // once the reason is "Other", the empty further information is reported, with the cursor in
  // column 4.
  ExpectNextChecked("You must provide a reason for each of the records displayed.", "BtnNext", 804, 901);
  EXPECT_EQ(Table()->Col(), 3);  // the cell to complete
  TypeCell(3, 1, QStringLiteral("Other"));
  ExpectNextChecked("You must provide further information if you have chosen the reason Other", "BtnNext", 804, 901);
  EXPECT_EQ(Table()->Col(), 4);
  TypeCell(4, 1, QStringLiteral("Paid back in June"));
  StandIn({901});
  ExpectNextChecked(nullptr, "", 804, 901);
  EXPECT_EQ(*GetFieldLst(2367), (QStringList{kNewstart, "2000", "150", "Other", "Paid back in June", "CL1"}));

  Jump(802);
  // With 2000 back in the cell the row equals its record again, so Next skips 804 and the stored
  // reason goes, although it had been completed.
  TypeCell(1, 1, QStringLiteral("2000"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 901);
  EXPECT_TRUE(GetFieldLst(2367)->isEmpty());
}

// The reason screens show the pre-filled record as it was downloaded: what a hand types into
// those columns is refused beside the cell, with the reason, and the cell keeps its text; the
// reason and the further information take typing without a word.
TEST_F(GovernmentPayments, TypingIntoThePrefilledRecordOfAReasonScreenSaysWhy) {
  // Counts beeps through the program's beep hook. The hook captures this object, so the destructor
  // has to unhook it; that also happens when a failed ASSERT leaves the test early.
  struct TBeeps {
    int count = 0;
    TBeeps() {
      ControlSeams().beep = [this] { ++count; };
    }
    ~TBeeps() { ControlSeams().beep = nullptr; }
  } beeps;
  // Clicks as a hand does, with a pause between press and release. Grid rows count the heading as
  // row 0 while the model starts at the first data row, hence row - 1.
  const auto handClick = [this](int col, int row) {
    TXGrid* g = Table();
    const QPoint at = g->visualRect(g->model()->index(row - 1, col)).center();
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(100);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    Settle();
  };
  const QStringList record{kNewstart, "2000", "150", "", "", "CL1"};
  // Both reason screens are tried with the list field each one shows: 804 with 2367 for item 5 and
  // 903 with 2368 for item 6.
  for (const auto& [screen, field] : {std::pair{804, 2367}, std::pair{903, 2368}}) {
    SCOPED_TRACE(screen);
    SetFieldLst(field, record);
    Jump(screen);
    ASSERT_EQ(CurrentScreenNo, screen);
    TXGrid* g = Table();
    for (const auto& [col, heading] : {std::pair{0, "Description"}, std::pair{1, "Pre-filled gross amount"},
                                       std::pair{2, "Pre-filled tax withheld amount"}}) {
      SCOPED_TRACE(heading);
      handClick(col, 1);
      ASSERT_EQ(g->Col(), col);
      // Covers a digit, a letter, a space and both deleting keys, since a cell can be changed by
      // removing text as well as by adding it.
      for (const Qt::Key key : {Qt::Key_5, Qt::Key_A, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete}) {
        // An empty text hides the tip. Together with the reset count this ties the beep and the
        // tip checked below to the key just pressed.
        QToolTip::showText(QPoint(), QString());
        beeps.count = 0;
        // The key goes to whatever widget has the focus after the click, as a real key press
        // would, and not to a widget chosen by the test.
        QTest::keyClick(QApplication::focusWidget(), key);
        Settle();
        // The record's cells are in column order, so the column number also picks the expected
        // text.
        EXPECT_EQ(g->Cells(col, 1), record[col]) << key;
        EXPECT_EQ(beeps.count, 1) << key;
        EXPECT_EQ(QToolTip::text(), QStringLiteral("\"%1\" shows the pre-filled record and cannot be changed here. "
                                                   "Give the reason for the change in \"Reason for change\".")
                                        .arg(QLatin1String(heading)))
            << key;
      }
    }
    beeps.count = 0;
    TypeCell(3, 1, QStringLiteral("Other"));
    TypeCell(4, 1, QStringLiteral("Paid back"));
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("Other"));
    EXPECT_EQ(g->Cells(4, 1), QStringLiteral("Paid back"));
    EXPECT_EQ(beeps.count, 0);
    // The refusals stay beside the cell: no message box may have come up for any of the keys.
    EXPECT_EQ(ScreenMessages(), QStringList());
  }
}

TEST_F(GovernmentPayments, ADeletedDownloadedRowAsksForAReasonAndBackIsRefused) {
  Downloaded5();
  Jump(802);
  // Column 8 is the last of the row's nine, counting from 0; the row number starts at 1.
  DeleteRow(8, 1);
  EXPECT_NE(Table()->Cells(0, 1), kNewstart);
  ScreenHistory = {801, 802};
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_EQ(ScreenMessages(), QStringList{"For data integrity reasons this button has been disabled.\r\nYou must work "
                                          "forward to the next screen."});
  EXPECT_EQ(CurrentScreenNo, 802);
  // The refused Back has already stored the deleted row's record with an empty reason, so the
  // following Next finds it and leads to 804.
  EXPECT_EQ(*GetFieldLst(2367), (QStringList{kNewstart, "2000", "150", "", "", "CL1"}));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 804);
}

TEST_F(GovernmentPayments, ManualRowsNeverAskForAReasonAndAreNumbered) {
  StoreResponse(GovernmentPayment("6", "Age pension", "9000.00", "0.00"));  // an item 6 record only
  // The row's number is 4, so that the row typed below has to become 5 and cannot get its number
  // by counting rows, which would give 2.
  SetFieldLst(401, Row401(QStringLiteral("Sickness"), QStringLiteral("300"), QStringLiteral("0"), QString(),
                          QStringLiteral("N"), QStringLiteral("2"), QStringLiteral("4")));
  Jump(802);
  TypeCell(0, 2, QStringLiteral("Special benefit"));
  EXPECT_EQ(Table()->Cells(3, 2), QStringLiteral("N"));
  EXPECT_EQ(Table()->Cells(4, 2), QStringLiteral("MANUAL"));
  EXPECT_EQ(Table()->Cells(7, 2), QStringLiteral("5"));  // one above the highest
  TypeCell(1, 2, QStringLiteral("400"));
  TypeCell(2, 2, QStringLiteral("40"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 901);
  // Two rows of nine cells: the grid's blank last row is not stored. The second row starts at cell
  // 9.
  EXPECT_EQ(GetFieldLst(401)->size(), 18);
  EXPECT_EQ(GetFieldLst(401)->mid(9, 9), (QStringList{"Special benefit", "400", "40", "N", "2", "", "", "5", ""}));
  EXPECT_EQ(GetFieldVal(65), 700);
}

// The keys of downloaded records count only the item's own qualifying records; CDEP payments of
// the non-business payment summaries are item 5's "PAYG" records.
TEST_F(GovernmentPayments, DownloadedRecordsAreKeyedInDownloadOrder) {
  // Three government records and one payment summary, mixed so that a record's place in the
  // response differs from its number within the item.
  StoreResponse(GovernmentPayment("6", "Age pension", "9000.00", "0.00") +
                    GovernmentPayment("5", "Youth allowance", "0.00", "0.00") +  // nothing paid: not listed
                    GovernmentPayment("5", "Newstart allowance", "2000.40", "150.60"),
                Record("IndividualNonBusinessPaymentSummaryType", {{"PaymentSummaryType", "I"},
                                                                   {"PayerABN", "11000000560"},
                                                                   {"PayerName", "Shire council"},
                                                                   {"TotalAmtTaxPaid", "500.00"},
                                                                   {"CDEPPaymentAmt", "3000.00"},
                                                                   {"IncomeType", "S"}}));
  const std::vector<TDownloadedPayment> item5 = DownloadedGovernmentPayments(5);
  ASSERT_EQ(item5.size(), 2u);
  // Newstart is the third government record and the second of item 5, yet its key is CL1: the item
  // 6 record and the one with nothing paid use up no number.
  EXPECT_EQ(item5[0].key, QStringLiteral("CL1"));
  EXPECT_EQ(item5[0].description, kNewstart);
  EXPECT_EQ(item5[0].gross, QStringLiteral("2000"));
  // Amounts are rounded to whole dollars, not cut off: 150.60 becomes 151, while 2000.40 above
  // becomes 2000.
  EXPECT_EQ(item5[0].withheld, QStringLiteral("151"));
  // CDEP payments have a numbering of their own, so this is PAYG1 and does not carry on from CL1.
  EXPECT_EQ(item5[1].key, QStringLiteral("PAYG1"));
  EXPECT_EQ(item5[1].description, QStringLiteral("CDEP from Shire council 11000000560"));
  EXPECT_EQ(item5[1].gross, QStringLiteral("3000"));
  EXPECT_EQ(item5[1].withheld, QStringLiteral("500"));  // all the tax falls on the CDEP payment
  const std::vector<TDownloadedPayment> item6 = DownloadedGovernmentPayments(6);
  ASSERT_EQ(item6.size(), 1u);
  EXPECT_EQ(item6[0].key, QStringLiteral("CL1"));
  SetFieldLst(2338, QStringList{QStringLiteral("<not a document")});
  // A response that cannot be read as XML gives an empty list, not an error.
  EXPECT_TRUE(DownloadedGovernmentPayments(5).empty());
}

// A record with tax withheld and no taxable income has a row of its own, so the reason for the
// record after it is keyed as that record's row, not as the tax-only one's.
TEST_F(GovernmentPayments, EachReasonNamesItsOwnRowAfterATaxOnlyRecord) {
  const QString youth = QStringLiteral("Youth allowance from 01/07/2009 to 30/06/2010");
  // The first record has no taxable income element at all, but its tax of 100 is enough for it to
  // be listed.
  StoreResponse(GovernmentPayment("5", "Youth allowance", nullptr, "100.00") +
                GovernmentPayment("5", "Newstart allowance", "2000.00", "150.00"));
  // Declared before the sections are registered, because the scope puts back the registry as it
  // stood when the scope began.
  const TPrefillSectionRegistryScope registry;  // left as it was found
  RegisterPrefillSections();
  const std::optional<prefill::PrefillProxyResponse> response = LoadPrefillResponse();
  ASSERT_TRUE(response);
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QStringLiteral("TCLPrefill"));
  // The section gets a pointer into the optional, so the response has to stay alive until the rows
  // have been written.
  section->SetResponse(&*response);
  // The cast is to a reference, so a section without this interface throws std::bad_cast and the
  // test fails here, not on a null pointer.
  dynamic_cast<IPrefillSection&>(*section).ApplyToReturn();  // the rows as the download writes them
  const QStringList rows = *GetFieldLst(401);
  ASSERT_EQ(rows.size(), 18);
  // Cells 0 and 6 of each nine-cell row, thus 0 and 6, then 9 and 15: the description and the key.
  EXPECT_EQ(QStringList({rows[0], rows[6], rows[9], rows[15]}), (QStringList{youth, "CL1", kNewstart, "CL2"}));

  // Both downloaded rows changed (the tax-only one must be, to pass the checks).
  Jump(802);
  // Finds a row by its description, so the test does not depend on the order in the grid. When
  // nothing matches it stops at RowCount, beyond the last row.
  auto rowOf = [this](const QString& description) {
    int row = 1;
    while (row < Table()->RowCount() && Table()->Cells(0, row) != description) ++row;
    return row;
  };
  // With a gross of 0 and tax of 100 the row cannot pass the check that tax is below income; 500
  // lets it through and also makes it a changed row.
  TypeCell(1, rowOf(youth), QStringLiteral("500"));
  TypeCell(1, rowOf(kNewstart), QStringLiteral("2100"));
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 804) << ScreenMessages().join("|").toStdString();
  // The missing income appears as "0", and each record keeps the key of its own row.
  EXPECT_EQ(*GetFieldLst(2367),
            (QStringList{youth, "0", "100", "", "", "CL1", kNewstart, "2000", "150", "", "", "CL2"}));
}

TEST_F(GovernmentPayments, NoDeletesTheItemsFieldsAndPensionerCodes) {
  SetFieldLst(402, Row402(QStringLiteral("Age pension"), QStringLiteral("100"), QStringLiteral("0")));
  SetFieldStr(68, QStringLiteral("P"));
  SetFieldStr(1311, QStringLiteral("V"));
  SetFieldVal(67, 100);
  Jump(901);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 1001);
  // Fields 68 and 1311 hold codes, not amounts, and have to go with the table and its totals.
  for (int f : {66, 67, 68, 402, 411, 1311}) EXPECT_TRUE(FieldEmpty(f)) << f;

  // An empty table clears the pensioner offset codes; an entered "0" does not count as empty.
  for (const char* gross : {"", "0"}) {
    SCOPED_TRACE(gross);
    // Set anew for each case, because the empty table clears the code and the "0" case has to show
    // that it stays.
    SetFieldStr(68, QStringLiteral("P"));
    SetFieldLst(
        402, *gross ? Row402(QStringLiteral("Age pension"), QStringLiteral("0"), QStringLiteral("0")) : QStringList{});
    Jump(902);
    if (*gross) {
      // 0 is not more than 0: refused; the codes stay.
      Click(frame->BtnNext);
      EXPECT_EQ(CurrentScreenNo, 902);
      EXPECT_EQ(GetFieldStr(68), QStringLiteral("P"));
    } else {
      Click(frame->BtnNext);
      EXPECT_EQ(CurrentScreenNo, 1001);
      EXPECT_TRUE(FieldEmpty(68));
    }
  }
}

}  // namespace
