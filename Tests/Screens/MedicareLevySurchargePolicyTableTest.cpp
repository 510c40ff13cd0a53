// The policy table of the Medicare levy surcharge (7507): a policy that ends before it starts, in
// whichever row, keeps the user on the table with the date-order message, before any other check
// of the rows.

#include "MedicareScreenTestSupport.h"
#include "TableLayouts.h"

namespace {

using P = TSurchargeCoverTable;

QStringList Policy(const char* start, const char* end) {
  return {QString::fromLatin1(start), QString::fromLatin1(end), "H", "NIB", "1", "", "N", "2", ""};
}

class MedicareLevySurchargePolicyTable : public MedicareScreenTest {};

TEST_F(MedicareLevySurchargePolicyTable, APolicyEndingBeforeItStartsInAnyRowKeepsTheTable) {
  const QString order = QStringLiteral(
      "You have at least one instance where dates on a table in this screen are in an incorrect order (i.e. from or "
      "start date is later than to or end date) please edit the table to correct this error before moving on.");
  struct Case {
    std::vector<QStringList> rows;
    bool refused;
  } const cases[] = {
      {{Policy("01/07/2009", "31/12/2009"), Policy("01/01/2010", "30/06/2010")}, false},
      // The table shows the policies by their start dates: the first row, then the last.
      {{Policy("01/09/2009", "30/06/2010"), Policy("01/08/2009", "01/07/2009")}, true},
      {{Policy("01/03/2010", "01/02/2010"), Policy("01/07/2009", "31/12/2009")}, true},
      {{Policy("01/07/2009", "31/12/2009"), Policy("01/03/2010", "01/03/2010")}, false},  // one day
  };
  for (const Case& c : cases) {
    QStringList cells;
    for (const QStringList& r : c.rows) cells << r;
    SCOPED_TRACE(cells.join('|').toStdString());
    Leave();
    SetFieldLst(P::Layout.field, cells);
    Jump(7507);
    const QStringList said = PressNext();
    if (c.refused) {
      // (The table then takes the focus in its first row, which may say more of that row.)
      ASSERT_FALSE(said.isEmpty());
      EXPECT_EQ(said.first(), order);
      EXPECT_EQ(Position(), 7507);
    } else {
      EXPECT_FALSE(said.contains(order));
    }
  }
}

}  // namespace
