// The entries of whole check runs on large returns, against the entries written down in
// Tests/Data/Validation/CheckRunEntries.txt: the benchmarks' rich return, the same return grown
// to a hundred rental and a hundred lump-sum worksheets (each with faults of its own), and that
// return with the records of its worksheets interleaved, as a file may hold them. Each section
// check, the advisory warnings and the compliance reminders run on a cleared list (so that no
// entry is lost to the list's limit), then the frame's run as a whole, then every implemented
// edit rule. The checks leave the return as they found it.
#include "../../Bench/RichReturn.h"
#include "NonCommercialLosses.h"
#include "PreLodgmentCheck.h"
#include "SectionChecks.h"
#include "SourcePaths.h"
#include "ValidationErrors.h"
#include "ValidationTestSupport.h"
#include "WorksheetRecordList.h"

#include <QFile>
#include <algorithm>

namespace {

QString Escaped(QString text) {
  return text.replace('\\', QStringLiteral("\\\\"))
      .replace('\n', QStringLiteral("\\n"))
      .replace('\r', QStringLiteral("\\r"))
      .replace('\t', QStringLiteral("\\t"));
}

// The list as lines "screen<TAB>help<TAB>text".
QStringList ListedLines() {
  QStringList lines;
  for (qsizetype i = 0; i < ValidationErrors.size(); ++i)
    lines << QStringLiteral("%1\t%2\t%3")
                 .arg(ValidationErrorScreens[static_cast<size_t>(i)])
                 .arg(ValidationErrorHelpIds[static_cast<size_t>(i)])
                 .arg(Escaped(ValidationErrors.at(i)));
  return lines;
}

// Each section check in the driver's order, then the advisory warnings and the compliance reminders.
const std::pair<const char*, void (*)()> kCheckRuns[] = {
    {"personal details", CheckPersonalDetails},
    {"income", CheckIncome},
    {"deductions", CheckDeductions},
    {"offsets", CheckOffsets},
    {"medicare", CheckMedicareAndAdjustments},
    {"business", CheckBusinessAndPSI},
    {"list texts", CheckListFieldTexts},
    {"amendment", CheckAmendmentDetails},
    {"missing payment summary", CheckMissingPaymentSummarySchedule},
    {"payment summaries", CheckPaymentSummarySchedule},
    {"lump sums", CheckSuperLumpSumSchedule},
    {"termination payments", CheckTerminationPaymentSchedule},
    {"capital gains", CheckCGTSchedule},
    {"rental", CheckRentalSchedule},
    {"work expenses", CheckWorkExpenseSchedule},
    {"schedule BJ", CheckScheduleBJ},
    {"reviews", CheckOutstandingReviews},
    {"advisory warnings", RunAdvisoryWarnings},
    {"compliance reminders", RunComplianceReminders},
};

// Every check run on the return in the store, each headed by "== <return>/<run>".
QStringList CheckRuns(const QString& name) {
  QStringList out;
  auto run = [&](const QString& what, const std::function<void()>& checks) {
    ClearValidationErrors();
    checks();
    out << QStringLiteral("== %1/%2").arg(name, what) << ListedLines();
  };
  for (const auto& [what, check] : kCheckRuns) run(QLatin1String(what), check);
  run(QStringLiteral("frame"), [] {
    RunValidation(false);
    RunAdvisoryChecks();
  });
  QStringList fired;
  for (const QString& id : TELSEdit::EditIds())
    if (GlobalELSEditor().RunEdit(id)) fired << id;
  out << QStringLiteral("== %1/edits").arg(name) << fired.join(' ');
  return out;
}

void RichReturn() {
  rich_return::BuildRichReturn();
  Val(38, 221111);
  Str(39, "Accountant");
}

// The rich return with 100 rental properties and 100 lump sums, every few of them at fault.
void GrownReturn() {
  RichReturn();
  rich_return::Worksheets(
      4,
      [](int n) {
        if (n % 3) Str(710, QStringLiteral("%1 High Street").arg(n));
        if (n % 5 == 0) Str(711, QString(40, 'x'));
        Str(712, n % 7 ? QStringLiteral("Springfield") : QStringLiteral("Spring 7 NSW"));
        Str(713, n % 4 ? QStringLiteral("NSW") : QStringLiteral("XX"));
        Str(714, n % 6 ? QStringLiteral("2000") : QStringLiteral("20a"));
        if (n % 2) Str(715, n % 9 ? QStringLiteral("01/07/2005") : QStringLiteral("31/02/2005"));
        Val(716, n % 11 ? 52 : 120);
        Val(717, 10000 + n);
        Val(740, n % 8 ? 10000 + n : 5.5);
        Val(1100, 10000 + n);
      },
      100);
  rich_return::Worksheets(
      1682,
      [](int n) {
        Val(711, 100 + n);
        Val(712, n % 4 ? 2000 + n : 2000.5);
        Val(713, n % 3 ? 0 : 50 + n);
        if (n % 2) Chk(714);
        if (n % 5 == 0) Chk(718);
        Str(715, n % 6 ? QStringLiteral("51824753556") : QStringLiteral("12345678901"));
        Str(716, n % 7 ? QStringLiteral("01/04/2010") : QStringLiteral("01/04/2011"));
        Val(723, 1000 + n);
      },
      100);
  Str(27, "12/05/1948");
  Str(2423, "M");
  Val(2420, 1);
  Chk(266);
  Chk(2427);
  Ws(469, 1, [] { Val(1171, 30); });
  Ws(BUSINESS_ACTIVITY_KIND, 1, [] { Str(710, "Orchard"), Chk(717); });
  Ws(BUSINESS_ACTIVITY_KIND, 2, [] { Str(710, "Shop"), Chk(723); });
}

// The grown return with its worksheets' records in field order across worksheets, as a file
// written by another program may hold them: no worksheet's records stand together.
void InterleavedReturn() {
  GrownReturn();
  for (int kind : {4, 1682}) {
    std::vector<TWorksheetRecord>& records = WorksheetRecords(kind)->Edit();
    std::stable_sort(records.begin(), records.end(),
                     [](const TWorksheetRecord& a, const TWorksheetRecord& b) { return a.field < b.field; });
  }
}

QStringList ExpectedLines() {
  QFile file(QString::fromUtf8(TestDataFolder()) + QStringLiteral("/Validation/CheckRunEntries.txt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

std::vector<TFieldCell> StoreCells() {
  std::vector<TFieldCell> cells;
  for (int f = 1; f <= FIELD_COUNT; ++f) cells.push_back(*FieldCell(f));
  return cells;
}

class CheckRunEntriesTest : public ValidationTest {};

TEST_F(CheckRunEntriesTest, LargeReturnsGiveTheEntriesWrittenDown) {
  QStringList actual;
  struct TNamedReturn {
    const char* name;
    void (*build)();
  };
  for (const auto& [name, build] : {TNamedReturn{"rich", RichReturn}, TNamedReturn{"grown", GrownReturn},
                                    TNamedReturn{"interleaved", InterleavedReturn}}) {
    ResetFieldStoreForTest();
    build();
    DataModified = false;
    const std::vector<TFieldCell> before = StoreCells();
    actual << CheckRuns(QLatin1String(name));
    EXPECT_TRUE(StoreCells() == before) << name << ": the checks changed the return";
    EXPECT_FALSE(DataModified) << name;
    EXPECT_EQ(CurrentWorksheetKind, 0) << name;
  }
  const QStringList expected = ExpectedLines();
  ASSERT_FALSE(expected.isEmpty()) << "no entries written down; the run gave:\n" << actual.join('\n').toStdString();
  for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i)
    ASSERT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
}

// The frame's run stops looking once the list is full: it lists exactly what every section and
// both advisory runs list when each runs in turn on the same list.
TEST_F(CheckRunEntriesTest, AFullListEndsTheFrameRunWithTheSameEntries) {
  const std::pair<const char*, void (*)()> returns[] = {{"new", [] {}}, {"rich", RichReturn}, {"grown", GrownReturn}};
  for (const auto& [name, build] : returns) {
    ResetFieldStoreForTest();
    build();
    ClearValidationErrors();
    for (const auto& checkRun : kCheckRuns) checkRun.second();
    const QStringList everyRun = ListedLines();
    ClearValidationErrors();
    const bool noEntry = RunValidation(false);
    EXPECT_EQ(noEntry, ValidationErrors.isEmpty()) << name;
    RunAdvisoryChecks();
    EXPECT_EQ(ListedLines(), everyRun) << name;
    if (QLatin1String(name) != QLatin1String("new")) {  // the stop is what is compared
      EXPECT_EQ(everyRun.size(), MAX_VALIDATION_ERRORS) << name;
    }
  }
}

}  // namespace
