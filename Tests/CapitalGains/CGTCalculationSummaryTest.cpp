// What the summary of calculations shows, worked by hand: the non-assessable payments replayed
// against the cost history, the columns of the methods that apply, the taxpayer view of a
// depreciating asset and the messages. Every date from July 1999 on has the index 123.4.

#include "../Calc/CalcFixture.h"
#include "CGTCalculationSummary.h"
#include "CGTNonAssessable.h"
#include "DateText.h"
#include "FieldStore.h"

#include <memory>

namespace {

// GoogleTest runs SetUp once per test, not once per table row, so the tests that loop over cases
// clear the field store themselves before each one. The helpers read and write that shared store,
// so a test must fill its fields before it calls RunRegister or Replay.
class CGTCalculationSummaryTest : public CalcFixture {
 protected:
  static std::unique_ptr<TCGTAssetRegister> RunRegister(bool depreciating = false) {
    auto reg = std::make_unique<TCGTAssetRegister>();
    // The type code is what remains of the first two characters without blanks, so the one-letter
    // "P" and two-letter codes such as "ON" both come out whole.
    reg->AssetTypeCode = GetFieldStr(714).left(2).trimmed();
    reg->YearsHeldNeedsBothDates = depreciating;
    BuildAssetRegisterRows(*reg);
    reg->Calculate();
    return reg;
  }
  // Build has to run before Calculate, which works on what Build laid out. Tests that look at the
  // rows between the two steps, or expect Build to throw, make the calls themselves.
  static TCGTNonAssessableWorksheet Replay(bool trust = false) {
    TCGTNonAssessableWorksheet w(trust);
    w.Build();
    w.Calculate();
    return w;
  }
  // Shares bought on 01/07/2005 with a non-indexed cost base of `costBase` worked out then.
  static void SharesWithCostBase(double costBase) {
    SetFieldStr(714, QStringLiteral("SN"));
    SetFieldStr(726, QStringLiteral("01/07/2005"));
    SetFieldStr(729, QStringLiteral("01/07/2005"));
    SetFieldVal(735, costBase);
    SetFieldStr(739, QStringLiteral("30/06/2010"));
    SetFieldStr(748, QStringLiteral("G1"));
  }
};

// A payment of 1,000 against a cost base of 600 brings the base to 0, never below, and the excess
// of 400 lands in exactly one of four gains. The payment date picks this year or prior years;
// field 741 picks discount or other.
TEST_F(CGTCalculationSummaryTest, APaymentAboveTheCostBaseIsAGainOfTheYearItWasMadeIn) {
  struct PaymentCase {
    const char* what;
    const char* paid;
    bool discountClosed;  // field 741
    double thisYear, priorYears, otherThisYear, otherPrior;
    // Follows the payment date alone: it is true for both payments of 15/03/2010, whichever method
    // takes the gain, and false for the one of 15/03/2009.
    bool exceededThisYear;
  } cases[] = {
      {"this income year", "15/03/2010", false, 400, 0, 0, 0, true},
      {"an earlier year", "15/03/2009", false, 0, 400, 0, 0, false},
      {"without the discount method", "15/03/2010", true, 0, 0, 400, 0, true},
  };
  for (const PaymentCase& c : cases) {
    // Without this, a box such as 741 ticked by one case would still be ticked in a case added
    // after it.
    ResetFieldStoreForTest();
    SharesWithCostBase(600);
    if (c.discountClosed) SetFieldChecked(741);
    // Outside trusts a payment takes six cells: its date, the event date, a description, the
    // amount and two that stay blank here.
    SetFieldLst(738, QStringList{QString::fromLatin1(c.paid), QString::fromLatin1(c.paid),
                                 QStringLiteral("Return of capital"), QStringLiteral("1000"), QString(), QString()});
    const TCGTNonAssessableWorksheet w = Replay();
    EXPECT_TRUE(w.Replayed) << c.what;
    EXPECT_EQ(w.EffectiveDate, ParseShortDate(QString::fromLatin1(c.paid))) << c.what;
    EXPECT_EQ(w.NonIndexedCostBase, 0) << c.what;
    EXPECT_EQ(w.DiscountGain, c.thisYear) << c.what;
    EXPECT_EQ(w.PriorDiscountGain, c.priorYears) << c.what;
    EXPECT_EQ(w.OtherGain, c.otherThisYear) << c.what;
    EXPECT_EQ(w.PriorOtherGain, c.otherPrior) << c.what;
    // Bought after 21/09/1999: no indexation, so no indexed gain either.
    EXPECT_EQ(w.IndexedGain + w.PriorIndexedGain, 0) << c.what;
    EXPECT_EQ(w.ExceededThisYear, c.exceededThisYear) << c.what;
  }
}

TEST_F(CGTCalculationSummaryTest, EachPaymentStartsFromTheCostBasesTheLastOneLeft) {
  // Bought 1998 for 5,000 (index 121.3 in July-September 1998); a "3A" cost of owning of 200 in
  // 2001; payments of 1,000 in 2002 and 4,700 in 2010. The first leaves the non-indexed base
  // 5,000 + 200 - 1,000 = 4,200, the indexed 5,000 x 1.017 + 200 - 1,000 = 4,285 and the reduced
  // 5,000 - 1,000 = 4,000; the second leaves a discount gain of 500 and an indexed one of 415.
  SetFieldStr(714, QStringLiteral("SN"));
  // Bought before 21/09/1999, so unlike the 2005 shares this holding has an indexed base as well.
  // The factor is 123.4 / 121.3, rounded to 1.017, which makes 5,085 of the 5,000.
  SetFieldStr(726, QStringLiteral("20/07/1998"));
  SetFieldStr(739, QStringLiteral("30/06/2010"));
  // A cost takes eight cells, with its amount in the fifth. The 200 is added unchanged to the
  // indexed base because the index is 123.4 from July 1999 on, which makes its factor 1; the
  // reduced base leaves it out altogether.
  SetFieldLst(737, QStringList{"1 – Purchase/Acquisition cost", "20/07/1998", "", "Bought", "5000", "", "", "",
                               "3A – Costs of owning", "01/08/2001", "", "Rates", "200", "", "", ""});
  // The event date cells are blank, so the replay goes by the payment dates; the carried row
  // looked up below is named after 01/03/2002.
  SetFieldLst(738, QStringList{"01/03/2002", "", "Capital return", "1000", "", "",  //
                               "01/03/2010", "", "Capital return", "4700", "", ""});
  const TCGTNonAssessableWorksheet w = Replay();
  // The second payment is larger than each of the three bases carried to it, so all of them stop
  // at zero instead of going negative.
  EXPECT_EQ(w.NonIndexedCostBase, 0);
  EXPECT_EQ(w.IndexedCostBase, 0);
  EXPECT_EQ(w.ReducedCostBase, 0);
  EXPECT_EQ(w.DiscountGain, 500);
  EXPECT_EQ(w.IndexedGain, 415);
  EXPECT_TRUE(w.ExceededThisYear);
  // The rows the first payment left: totals, adjustments, adjusted bases, and the bases carried.
  QStringList adjusted, carried;
  for (const QStringList& row : w.Rows) {
    // The isEmpty test keeps the first "Y" row, the one of the 2002 payment; a later one must not
    // replace it. Taking three cells from colTotalNonIndexed relies on the non-indexed, indexed
    // and reduced columns standing side by side in that order.
    if (row[TCGTNonAssessableWorksheet::colCode] == QLatin1String("Y") && adjusted.isEmpty())
      adjusted = row.mid(TCGTNonAssessableWorksheet::colTotalNonIndexed, 3);
    // There is no guard here as there is above: a second row with this description would lengthen
    // the list and fail the comparison.
    if (row[TCGTNonAssessableWorksheet::colDescription] == QLatin1String("Cost base - Indexed at 01/03/2002"))
      carried << row[TCGTNonAssessableWorksheet::colAmount] << row[TCGTNonAssessableWorksheet::colProcessed];
  }
  EXPECT_EQ(adjusted, (QStringList{"4200.00", "4285.00", "4000.00"}));
  EXPECT_EQ(carried, (QStringList{"4285.00", "*"}));  // used by the second payment
}

// Payments are joined by event date, not by the date they were paid: 15/06/2010 and 20/06/2010
// share the event date 30/06/2010 and become one receipt of 700, while the payment of 31/12/2009
// keeps its own.
TEST_F(CGTCalculationSummaryTest, TrustPaymentsOfOneEventDateMakeOneRow) {
  SharesWithCostBase(600);
  SetFieldStr(748, QStringLiteral("E4"));
  // Two payments with the event date 30/06/2010 (tax deferred 300 and 400), one of 31/12/2009.
  SetFieldLst(738, QStringList{"15/12/2009", "31/12/2009", "A", "100", "", "", "", "100",  //
                               "15/06/2010", "30/06/2010", "B", "300", "", "", "", "300",  //
                               "20/06/2010", "30/06/2010", "C", "400", "", "", "", "400"});
  // Built by hand instead of through Replay, so that the receipt rows are checked as Build leaves
  // them, before Calculate runs.
  TCGTNonAssessableWorksheet w(true);
  w.Build();
  int receipts = 0;
  for (const QStringList& row : w.Rows)
    if (row[TCGTNonAssessableWorksheet::colCode] == QLatin1String("B")) {
      ++receipts;
      // The joined row is sorted under the later of its two payment dates.
      if (row[TCGTNonAssessableWorksheet::colSortDate] == QLatin1String("20/06/2010")) {
        // A receipt is held as a negative amount because it reduces the cost base; -700.00 is the
        // 300 and the 400 together.
        EXPECT_EQ(row[TCGTNonAssessableWorksheet::colReceiptCostBase], QStringLiteral("-700.00"));
        EXPECT_EQ(row[TCGTNonAssessableWorksheet::colEvent], QStringLiteral("E4"));
      }
    }
  EXPECT_EQ(receipts, 2);
  w.Calculate();
  EXPECT_EQ(w.DiscountGain, 200);  // 600 - 100 - 700
}

// A month of 13 must stop the replay in Build, and the exception must carry the text as it was
// entered so that the user can be shown which date is meant.
TEST_F(CGTCalculationSummaryTest, AReplayNamesADateThatIsNoDate) {
  SharesWithCostBase(600);
  SetFieldLst(738, QStringList{"31/13/2009", "", "X", "100", "", ""});
  TCGTNonAssessableWorksheet w(false);
  try {
    w.Build();
    // Reached only when Build returns normally. A plain try block is used because the text inside
    // the exception is checked too.
    ADD_FAILURE() << "no error";
  } catch (const EDateConvertError& e) {
    EXPECT_EQ(e.Text, QStringLiteral("31/13/2009"));
  }
}

// The cost is 10,000 throughout, so the proceeds alone decide between a gain of 10,000, a loss of
// 1 and an exact break-even, and the two dates decide which gain methods are open.
TEST_F(CGTCalculationSummaryTest, TheColumnsOfMethodsThatDoNotApplyAreLocked) {
  struct ColumnCase {
    const char* what;
    const char* acquired;
    const char* event;
    double proceeds;
    bool indexed, discount, other, loss;  // the columns left open
  } cases[] = {
      {"held since 1998, a gain", "20/07/1998", "30/06/2010", 20000, true, true, false, false},
      {"bought 2005, a gain", "01/07/2005", "30/06/2010", 20000, false, true, false, false},
      {"held less than a year", "01/07/2009", "30/06/2010", 20000, false, false, true, false},
      {"a loss of 1 locks the other column", "01/07/2009", "30/06/2010", 9999, false, false, false, true},
      {"an entered-zero loss keeps it", "01/07/2009", "30/06/2010", 10000, false, false, true, true},
      {"no event date", "20/07/1998", "", 20000, false, false, false, false},
  };
  for (const ColumnCase& c : cases) {
    ResetFieldStoreForTest();
    SetFieldStr(726, QString::fromLatin1(c.acquired));
    SetFieldStr(739, QString::fromLatin1(c.event));
    SetFieldVal(742, c.proceeds);
    SetFieldLst(737, QStringList{"1 – Purchase/Acquisition cost", QString::fromLatin1(c.acquired), "", "", "10000", "",
                                 "", ""});
    const auto reg = RunRegister();
    // The second argument says whether the event date is valid. With the blank date of the last
    // case it is false, and all four columns are locked although there would be a gain.
    const auto columns = SummaryColumns(*reg, ParseShortDate(GetFieldStr(739)).isValid());
    // The index m addresses both this array and the columns, so the flags must stand in the order
    // of the column constants, and a new column needs a flag here.
    const bool open[] = {c.indexed, c.discount, c.other, c.loss};
    for (int m = 0; m < mcColumnCount; ++m) {
      EXPECT_EQ(!columns[m].locked, open[m]) << c.what << " column " << m;
      // Locking is not enough: a locked column must also hold no amount.
      if (columns[m].locked) {
        EXPECT_EQ(columns[m].result, 0) << c.what;
      }
    }
  }
}

// The share that counts for capital gains is what taxable use leaves over: at 75 it is 25%, so a
// loss of 12,000 - 10,000 = 2,000 gives a capital loss of 500. With reductions and a decline
// entered it is 3,000 / 4,000 = 75%, which gives 1,500.
TEST_F(CGTCalculationSummaryTest, TheTaxpayerViewOfADepreciatingAssetTakesTheTaxableShare) {
  struct ViewCase {
    const char* what;
    const char* taxableUse;  // field 711
    double reductions, decline, termination;
    const char* type;
    double percentage, capitalLoss, otherGain;
    bool otherLocked;
  } cases[] = {
      {"taxable use 75", "75", 0, 0, 10000, "ON", 25, 500, 0, true},
      {"reductions 3,000 of a decline of 4,000", "", 3000, 4000, 10000, "ON", 75, 1500, 0, true},
      {"a personal-use asset makes no loss", "75", 0, 0, 10000, "P", 25, ENTERED_ZERO, ENTERED_ZERO, false},
      {"a gain on an asset held less than a year", "0", 0, 0, 13000, "ON", 100, 0, 1000, false},
  };
  for (const ViewCase& c : cases) {
    ResetFieldStoreForTest();
    SetFieldStr(714, QString::fromLatin1(c.type));
    SetFieldStr(726, QStringLiteral("01/10/2009"));
    SetFieldStr(739, QStringLiteral("30/06/2010"));
    SetFieldVal(742, c.termination);
    SetFieldVal(715, 12000);
    SetFieldStr(711, QString::fromLatin1(c.taxableUse));
    // Fields 712 and 713 are filled only for the case that works its percentage out from them; the
    // others rely on field 711.
    if (c.decline != 0) {
      SetFieldVal(712, c.reductions);
      SetFieldVal(713, c.decline);
    }
    const auto reg = RunRegister(true);
    const TDepreciatingAssetView v = DepreciatingAssetView(*reg);
    EXPECT_EQ(v.columns[mcOther].locked, c.otherLocked) << c.what;
    EXPECT_DOUBLE_EQ(v.columns[mcOther].result, c.otherGain) << c.what;
    // Field 715 holds a cost of 12,000, so a lower termination value means a loss. The loss and
    // its adjusted amount stay at the full 2,000; only the column result is cut to the percentage.
    if (c.termination < 12000) {
      EXPECT_EQ(v.gainLoss[mcLoss], 2000) << c.what;
      EXPECT_EQ(v.adjusted[mcLoss], 2000) << c.what;
      EXPECT_DOUBLE_EQ(v.percentage[mcLoss], c.percentage) << c.what;
      EXPECT_DOUBLE_EQ(v.columns[mcLoss].result, c.capitalLoss) << c.what;
      EXPECT_EQ(v.methodCostBase[mcLoss], 12000) << c.what;
    } else {
      EXPECT_TRUE(v.columns[mcLoss].locked) << c.what;
    }
    // Held less than a whole year: neither indexation nor the discount applies.
    EXPECT_TRUE(v.columns[mcIndexed].locked && v.columns[mcDiscount].locked) << c.what;
  }
}

// The first message depends on precedence: marriage breakdown and the 15-year exemption come
// before the concession hint. The hint needs a gain and an active asset, so a loss alone shows
// nothing, and neither does forestry on the depreciating screen.
TEST_F(CGTCalculationSummaryTest, TheMessagesFollowTheGainTheAssetAndTheAnswers) {
  struct MessageCase {
    const char* what;
    const char* type;
    bool marriage, exemption, notEligible, deferNo, depreciating;
    // Zero and ENTERED_ZERO both count as no amount, which the first case mixes on purpose.
    double indexed, discount, other, loss;
    const char* first;
  } cases[] = {
      {"nothing", "SA", false, false, false, false, false, 0, ENTERED_ZERO, 0, ENTERED_ZERO,
       "You have no gain or loss in respect of this CGT event."},
      {"marriage breakdown", "SA", true, false, false, false, false, 0, 500, 0, 0,
       "This gain is disregarded this year."},
      {"15-year exemption", "SA", false, true, false, false, false, 0, 500, 0, 0,
       "This gain is exempt as it qualifies for the 15-year active asset exemption."},
      {"not active", "SN", false, true, true, false, false, 0, 500, 0, 0, ""},
      {"concession", "RA", false, false, true, false, false, 0, 500, 0, 0,
       "This gain may qualify for a small business concession. You will be asked about this later in the interview."},
      {"forestry is not active on the depreciating screen", "FA", false, false, true, false, true, 0, 500, 0, 0, ""},
      {"a loss alone names no concession there", "OA", false, false, true, false, true, 0, 0, 0, 300, ""},
  };
  for (const MessageCase& c : cases) {
    ResetFieldStoreForTest();
    SetFieldStr(714, QString::fromLatin1(c.type));
    if (c.marriage) SetFieldChecked(722);
    if (c.exemption) SetFieldChecked(746);
    if (c.notEligible) SetFieldChecked(721);
    EXPECT_EQ(CGTFirstMessage(c.indexed, c.discount, c.other, c.loss, c.deferNo, c.depreciating),
              QString::fromUtf8(c.first))
        << c.what;
  }
  ResetFieldStoreForTest();
  SetFieldChecked(721);
  SetFieldStr(739, QStringLiteral("30/06/2010"));
  EXPECT_EQ(
      CGTSecondMessage(100, 80, false),
      QStringLiteral("Later in the interview you will be required to choose between the indexed and discount gain."));
  // The choice is announced only when both gains hold a real amount; an entered zero leaves
  // nothing to choose between.
  EXPECT_EQ(CGTSecondMessage(100, ENTERED_ZERO, false), QString());
  // The gains are the same as in the call that gave the message; only the event date has moved
  // back a year, and that alone silences it.
  SetFieldStr(739, QStringLiteral("30/06/2009"));
  EXPECT_EQ(CGTSecondMessage(100, 80, false), QString());
}

}  // namespace
