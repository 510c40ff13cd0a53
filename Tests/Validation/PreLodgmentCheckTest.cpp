// The check driver: its order, its early stop, its result, and the sections still empty.

#include "CheckFixtures.h"
#include "PreLodgmentCheck.h"

namespace {

class PreLodgmentCheckTest : public ValidationTest {};

TEST_F(PreLodgmentCheckTest, ACleanSalaryEarnerPasses) {
  CleanSalaryEarner();
  EXPECT_TRUE(RunValidation(false)) << Entries().join(QChar('\n')).toStdString();
}

}  // namespace
