// The cost elements table of a project (the D14 pool's worksheet screen, 4902): the check of its
// rows and the year's expenditure it sums by kind of element.

#include "Business/BusinessScreens.h"
#include "DeductionScreenTestSupport.h"
#include "TableLayouts.h"

namespace {

class ProjectPoolsTable : public DeductionScreenTest {
 protected:
  void SetUp() override {
    DeductionScreenTest::SetUp();
    StandIn({1745, 1818, 2001, 5901});
  }
  // The worksheet screen of a new project, its name and dates typed.
  void NewProject() {
    ReturnScreenNumber = 0;
    ReopenWorksheet = false;
    SetPositionToScreen(4902);
    frame->ShowCurrentScreen();
    Settle();
    ASSERT_EQ(Position(), 4902) << LastMessage().toStdString();
    TypeField(710, QStringLiteral("Mine site"));
    TypeField(716, QStringLiteral("01/07/2009"));
    TypeField(717, QStringLiteral("01/07/2019"));
  }
  static double WorksheetVal(int field) {
    SelectWorksheet(16, 1);
    const double v = GetFieldVal(field);
    ZeroWorksheetWindow();
    return v;
  }
};

// The first row at fault gives the message; a row without an element needs nothing else.
TEST_F(ProjectPoolsTable, TheFirstIncompleteRowSaysWhatItLacks) {
  const char* amount = "Amount of expense is required.";
  const char* date = "Date expense incurred is required.";
  struct TCase {
    std::vector<std::vector<const char*>> rows;
    const char* message;
  };
  const TCase cases[] = {
      {{{"Site preparation costs", "01/08/2009", ""}}, amount},
      {{{"Site preparation costs", "", "100"}}, date},
      {{{"Site preparation costs", "01/08/2009", "100"}, {"Feasibility studies", "", "50"}}, date},
      // Only the first fault is told, though a later row has another.
      {{{"Feasibility studies", "01/08/2009", ""}, {"Site preparation costs", "01/07/2010", "10"}}, amount},
      {{{"", "01/08/2009", "100"}, {"", "", "40"}}, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "passes");
    Fresh();
    NewProject();
    int row = 1;
    for (const std::vector<const char*>& cells : c.rows) {
      int col = 0;
      for (const char* cell : cells) {
        if (*cell) TypeCell(col, row, QString::fromLatin1(cell));
        ++col;
      }
      ++row;
    }
    ExpectNextChecked(c.message, "Table", 4902, 4903);
  }
}

// Environmental assessments, mining and transport, and the other elements are summed apart; a
// row without an element counts with the element above it, and a row brought forward from last
// year counts in none (though its element carries on).
TEST_F(ProjectPoolsTable, TheYearsExpenditureIsSummedByElement) {
  using E = TProjectCostElementsTable;
  SelectWorksheet(16, 1);
  SetFieldStr(710, QStringLiteral("Mine site"));
  SetFieldStr(716, QStringLiteral("01/07/2009"));
  SetFieldStr(717, QStringLiteral("01/07/2019"));
  SetFieldLst(E::Layout.field, QStringList{"Environmental assessments",
                                           "01/08/2009",
                                           "300",
                                           "",
                                           "Mining capital expenditure",
                                           "15/05/2009",
                                           "1000",
                                           "RolledOver",
                                           "",
                                           "01/09/2009",
                                           "70",
                                           "",
                                           "Site preparation costs",
                                           "01/10/2009",
                                           "20.50",
                                           "",
                                           "Environmental assessments",
                                           "02/10/2009",
                                           "5",
                                           " RolledOver "});
  StoreWorksheet(16, 1);
  ZeroWorksheetWindow();
  ReturnScreenNumber = 0;
  ReopenWorksheet = true;
  ReopenWorksheetNumber = 1;
  SetPositionToScreen(4902);
  frame->ShowCurrentScreen();
  Settle();
  ASSERT_EQ(Position(), 4902) << LastMessage().toStdString();
  ExpectNextChecked(nullptr, "", 4902, 4903);
  EXPECT_EQ(WorksheetVal(724), 300);
  EXPECT_EQ(WorksheetVal(725), 70);
  EXPECT_EQ(WorksheetVal(726), 20.5);
}

}  // namespace
