// The user's actions on a return at the program's own limits (9,999 worksheets of one kind, tables
// of 10,000 rows), each at 100, 1,000 and the limit, through the real interview frame: Next on
// the depreciating-asset worksheet, Next on the table of capital gains method choices, showing and
// leaving the gifts table with half of its rows pre-filled, showing the deferred non-commercial
// losses, and Next on the shared-care and agreed-percentage tables of the education tax refund.
// Then the other passes over a kind's worksheets: a screen shown with the running estimate (the
// checks, the family profiles, the co-contribution's joint worksheets) for each kind they walk,
// a save and an open, the lodgment text, the printed worksheets, rolling over, the capital gains
// asset register, the small business concessions and the deferred gains.
// Each reports its complexity: every one must grow linearly (or n log n) with the return.
// Under `valgrind --tool=callgrind --collect-atstart=no` the losses summary, the choice table and
// the periods tables count only the measured action; divide by the iterations the run reports.

#include "../Tests/Support/PreviousYearWriter.h"
#include "../Tests/Support/RolloverFixture.h"

#include "CGTConcessions.h"
#include "CGTRegisterEntries.h"
#include "ELSText.h"
#include "FamilyProfiles.h"
#include "FieldStore.h"
#include "FrameServices.h"
#include "FrameWnd.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "MessageService.h"
#include "NonCommercialLosses.h"
#include "PositionEngine.h"
#include "PreLodgmentCheck.h"
#include "PrintDataPreparation.h"
#include "PrintRun.h"
#include "PrintService.h"
#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "ProgramStyle.h"
#include "ReportRenderer.h"
#include "ReviewManager.h"
#include "RichReturn.h"
#include "Rollover.h"
#include "SaveOpen.h"
#include "ScreenFieldCaptions.h"
#include "Screens/Depreciation/DepreciationLinks.h"
#include "SectionChecks.h"
#include "SettingsStore.h"
#include "SmallWindows.h"
#include "SourcePaths.h"
#include "TableLayouts.h"
#include "ValidationErrors.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

namespace {
// Records the messages shown: an action that was refused is no measurement.
class TRecordedMessages : public IMessageService {
 public:
  TModalResult Show(const TMessageRequest& r) override {
    texts << r.text;
    return r.defaultButton == mbYes ? mrYes : r.defaultButton == mbNo ? mrNo : mrOk;
  }
  QStringList texts;
};
TRecordedMessages* g_messages = nullptr;
std::unique_ptr<TFrameWnd> g_frame;

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A fresh return in a fresh interview frame.
void OpenFrame() {
  g_frame.reset();
  CreateFieldStore();
  ClearAllFields();
  SetReturnDefaults();
  TReviewManager::Clear();
  CurrentPage = CurrentSubScreen = CurrentScreenNo = 0;
  WorksheetKind = WorksheetNumber = 0;
  g_frame = std::make_unique<TFrameWnd>();
  g_frame->SetHost({.setStatusText = [](const QString&) {}, .applyMenuState = {}, .mainWindow = {}});
  g_frame->resize(900, 640);
  g_frame->show();
  Settle();
}

void Jump(int screen) {
  JumpToScreen(screen);
  Settle();
}

// Presses a button of the frame; false (and the benchmark skipped) when the action was refused
// or did not land on `expected`.
bool Press(benchmark::State& state, QPushButton* button, int expected) {
  g_messages->texts.clear();
  button->click();
  Settle();
  if (!g_messages->texts.isEmpty() || CurrentScreenNo != expected) {
    state.SkipWithError(
        ("refused: " + g_messages->texts.join(' ').toStdString() + " at " + std::to_string(CurrentScreenNo)).c_str());
    return false;
  }
  return true;
}

// Presses a button of the frame that leaves screen `here` for any other; false (and the benchmark
// skipped) when the action was refused.
bool Leave(benchmark::State& state, QPushButton* button, int here) {
  g_messages->texts.clear();
  button->click();
  Settle();
  if (!g_messages->texts.isEmpty() || CurrentScreenNo == here) {
    state.SkipWithError(("refused: " + g_messages->texts.join(' ').toStdString()).c_str());
    return false;
  }
  return true;
}

void Complexity(benchmark::internal::Benchmark* b, int limit) {
  b->Arg(100)->Arg(1000)->Arg(limit)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// ---- the depreciating-asset worksheet (D5, kind 10) ----------------------------------------

// `count` work assets, each as the worksheet stores a computer bought on 1 January 2010.
void BuildAssets(int count) {
  using namespace asset;
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(10, n);
    SetFieldStr(Desc, QStringLiteral("Computer %1").arg(n));
    SetFieldStr(Acquired, QStringLiteral("01/01/2010"));
    SetFieldVal(Cost, 1000 + n);
    SetFieldStr(AssetType, QStringLiteral("Other than motor vehicles"));
    SetFieldVal(AssetTypeIndex, 2);
    SetFieldChecked(PrimeCost);
    SetFieldVal(Life, 5);
    SetFieldChecked(SelfAssessedNo);
    StoreWorksheet(10, n);
  }
  ZeroWorksheetWindow();
}

// Next on the last asset's worksheet, which goes on to the worksheets' summary.
void DepreciationNext(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  BuildAssets(count);
  for (auto _ : state) {
    state.PauseTiming();
    Jump(4003);
    g_frame->OpenWorksheet(10, count);
    Settle();
    state.ResumeTiming();
    if (!Press(state, g_frame->BtnNext, 4005)) break;
  }
  state.SetComplexityN(count);
}
BENCHMARK(DepreciationNext)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });

// ---- the table of capital gains method choices (2103) ---------------------------------------

// `count` share parcels sold this year, each with an indexed and a discount gain and the
// discount method chosen.
void BuildParcels(int count) {
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(451, n);
    SetFieldStr(710, QStringLiteral("Parcel %1").arg(n));
    SetFieldChecked(1196);
    SetFieldStr(714, QStringLiteral("SN"));
    SetFieldVal(1132, 400 + n % 113);
    SetFieldVal(1135, 1000 + n % 271);
    SetFieldStr(1145, QStringLiteral("Discount"));
    StoreWorksheet(451, n);
  }
  ZeroWorksheetWindow();
  SetFieldChecked(2668);
}

// Next on the table: the choices go into every parcel's worksheet and the schedule follows.
void CGTChoicesNext(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  BuildParcels(count);
  // Once before the measured ones, so that each measured Next finds the choices stored by an
  // earlier one, as the first Next leaves them.
  Jump(2103);
  if (!Leave(state, g_frame->BtnNext, 2103)) return;
  for (auto _ : state) {
    state.PauseTiming();
    Jump(2103);
    if (CurrentScreenNo != 2103) {
      state.SkipWithError("the table was not shown");
      break;
    }
    state.ResumeTiming();
    CALLGRIND_TOGGLE_COLLECT;
    const bool left = Leave(state, g_frame->BtnNext, 2103);
    CALLGRIND_TOGGLE_COLLECT;
    if (!left) break;
  }
  state.SetComplexityN(count);
}
BENCHMARK(CGTChoicesNext)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });

// ---- the deferred non-commercial losses (1816) ---------------------------------------------

void BuildActivities(int count) {
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(BUSINESS_ACTIVITY_KIND, n);
    SetFieldStr(710, QStringLiteral("Activity %1").arg(n));
    SetFieldChecked(n % 2 ? 711 : 712);
    SetFieldChecked(721);
    SetFieldVal(728, 100 + n % 37);
    SetFieldVal(729, 50 + n % 11);
    StoreWorksheet(BUSINESS_ACTIVITY_KIND, n);
  }
  ZeroWorksheetWindow();
}

// Showing the summary of every activity's loss.
void DeferredLossesShown(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  BuildActivities(count);
  // Shown once before the measured ones, so that each measured showing finds what an earlier one
  // stored (the activities' losses, the summary's rows), as the first showing leaves them.
  Jump(1801);
  Jump(1816);
  for (auto _ : state) {
    state.PauseTiming();
    Jump(1801);
    state.ResumeTiming();
    CALLGRIND_TOGGLE_COLLECT;
    Jump(1816);
    CALLGRIND_TOGGLE_COLLECT;
    if (CurrentScreenNo != 1816) {
      state.SkipWithError("not shown");
      break;
    }
  }
  state.SetComplexityN(count);
}
BENCHMARK(DeferredLossesShown)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });

// ---- the gifts table (D9), half of it pre-filled ------------------------------------------

void BuildGifts(int count) {
  QStringList cells;
  for (int r = 0; r < count; ++r)
    cells << QStringLiteral("Gift %1").arg((r * 7919) % count) << QString::number(10 + r % 97)
          << (r % 2 ? QStringLiteral("Y") : QString());
  SetFieldLst(459, cells);
}

void GiftsShown(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  BuildGifts(count);
  for (auto _ : state) {
    state.PauseTiming();
    Jump(4301);
    state.ResumeTiming();
    Jump(4302);
    if (CurrentScreenNo != 4302) {
      state.SkipWithError("not shown");
      break;
    }
  }
  state.SetComplexityN(count);
}
BENCHMARK(GiftsShown)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });

void GiftsNext(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  BuildGifts(count);
  for (auto _ : state) {
    state.PauseTiming();
    Jump(4302);
    state.ResumeTiming();
    if (!Press(state, g_frame->BtnNext, 4501)) break;
  }
  state.SetComplexityN(count);
}
BENCHMARK(GiftsNext)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });

// ---- the education tax refund's periods (2806, 2807) ---------------------------------------

// `count` students of one day each with one shared-care and one agreed-percentage period.
void BuildPeriods(int count) {
  using P = TETRPeriodsTable;
  QStringList students, shared, agreed;
  for (int r = 0; r < count; ++r) {
    const QString name = QStringLiteral("Student %1").arg(r);
    students << name << QStringLiteral("P") << QStringLiteral("200");
    const QString entry = name + QStringLiteral(" (200 eligible days)");
    QStringList row(P::ColumnCount);
    row[P::Student] = entry;
    row[P::StartDate] = QStringLiteral("01/08/2009");
    row[P::EndDate] = QStringLiteral("30/09/2009");
    row[P::Percentage] = QStringLiteral("50");
    row[P::EligibleDays] = QStringLiteral("200");
    row[P::Name] = name;
    shared << row;
    row[P::StartDate] = QStringLiteral("01/10/2009");
    row[P::EndDate] = QStringLiteral("30/11/2009");
    agreed << row;
  }
  SetFieldLst(TETRStudentsTable::Layout.field, students);
  SetFieldLst(P::SharedCare.field, shared);
  SetFieldLst(P::Agreed.field, agreed);
}

void PeriodsNext(benchmark::State& state, int screen) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  BuildPeriods(count);
  for (auto _ : state) {
    state.PauseTiming();
    Jump(screen);
    state.ResumeTiming();
    CALLGRIND_TOGGLE_COLLECT;
    const bool left = Leave(state, g_frame->BtnNext, screen);
    CALLGRIND_TOGGLE_COLLECT;
    if (!left) break;
  }
  state.SetComplexityN(count);
}
void SharedCareNext(benchmark::State& state) { PeriodsNext(state, 2806); }
void AgreedPercentageNext(benchmark::State& state) { PeriodsNext(state, 2807); }
BENCHMARK(SharedCareNext)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });
BENCHMARK(AgreedPercentageNext)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });

// ---- the other passes over a kind's worksheets ----------------------------------------------

// A rental property that passes its checks: address, weeks, income and a net rent that agrees.
void RentalWorksheet(int n) {
  SetFieldStr(710, QStringLiteral("%1 High Street").arg(n));
  SetFieldStr(712, QStringLiteral("Springfield"));
  SetFieldStr(713, QStringLiteral("NSW"));
  SetFieldStr(714, QStringLiteral("2000"));
  SetFieldStr(715, QStringLiteral("01/07/2005"));
  SetFieldVal(716, 52);
  SetFieldVal(717, 10000 + n);
  SetFieldVal(1100, 10000 + n);
  SetFieldVal(740, 10000 + n);
}
void NamedWorksheet(int n) { SetFieldStr(710, QStringLiteral("Worksheet %1").arg(n)); }
void TerminationWorksheet(int n) {
  SetFieldStr(710, QStringLiteral("Employer %1").arg(n));
  SetFieldVal(711, 300 + n);
  SetFieldVal(712, 3000 + n);
  SetFieldStr(717, QStringLiteral("01/03/2010"));
}
void IncomeStreamWorksheet(int n) {
  SetFieldStr(710, QStringLiteral("Fund %1").arg(n));
  SetFieldVal(712, 100 + n);
  SetFieldVal(713, 1000 + n);
  SetFieldVal(716, 50 + n);
}
void LumpSumWorksheet(int n) {
  SetFieldStr(710, QStringLiteral("Lump sum %1").arg(n));
  rich_return::LumpSum(n);
}
void ActivityWorksheet(int n) {
  SetFieldStr(710, QStringLiteral("Activity %1").arg(n));
  SetFieldChecked(n % 2 ? 711 : 712);
  SetFieldChecked(721);
  SetFieldVal(728, 100 + n % 37);
  SetFieldVal(729, 50 + n % 11);
}
void JointIncomeWorksheet(int n) {
  SetFieldStr(710, QStringLiteral("Joint %1").arg(n));
  SetFieldVal(711, 10 + n);
  SetFieldVal(723, 5 + n);
}
void PartnerWorksheet(int n) {
  SetFieldStr(710, QStringLiteral("Partner %1").arg(n));
  SetFieldStr(712, QStringLiteral("x"));
}
void DependantWorksheet(int n) {
  SetFieldStr(710, QStringLiteral("Child %1").arg(n));
  SetFieldStr(713, QStringLiteral("01/01/2005"));
  SetFieldVal(715, 2);
  SetFieldVal(727, 100);
}

struct TWorksheetKind {
  const char* name;
  int kind;
  void (*fill)(int n);
};
// The kinds whose worksheets the frame's checks, the family profiles and the co-contribution
// income tests walk one by one.
constexpr TWorksheetKind kWalkedKinds[] = {
    {"rental", 4, RentalWorksheet},
    {"car", 7, NamedWorksheet},
    {"schedule_bj", 8, NamedWorksheet},
    {"statement", 9, NamedWorksheet},
    {"advisory_18", 18, NamedWorksheet},
    {"business_activity", BUSINESS_ACTIVITY_KIND, ActivityWorksheet},
    {"lump_sum", 1682, LumpSumWorksheet},
    {"termination", 1684, TerminationWorksheet},
    {"income_stream", 1675, IncomeStreamWorksheet},
    {"cgt_schedule", 469, NamedWorksheet},
    {"co_contribution_joint", 2023, JointIncomeWorksheet},
    {"partner", 19, PartnerWorksheet},
    {"dependant", 22, DependantWorksheet},
};

void BuildWorksheets(const TWorksheetKind& k, int count) {
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(k.kind, n);
    k.fill(n);
    StoreWorksheet(k.kind, n);
  }
  ZeroWorksheetWindow();
  if (k.kind == 19 || k.kind == 22) SetFieldStr(1246, QStringLiteral("Y"));  // a claim is held
  if (k.kind == 7) SetFieldChecked(225);                                     // D1 claimed
}

// The frame's services as the program wires them: the check run, the advisory checks and the
// maintenance payers' lists (the family profiles) after each move.
void WireFrameServices() {
  FrameServices().buildMaintenancePayerLists = [] { BuildMaintenancePayerLists(); };
  FrameServices().runValidation = RunValidation;
  FrameServices().runAdvisoryChecks = RunAdvisoryChecks;
}

// A screen shown with the running estimate in the left panel: the frame recalculates the return,
// works out the estimate (the co-contribution's joint worksheets among it), builds the family
// profiles and runs the pre-lodgment and advisory checks over every worksheet.
void RunningEstimateShown(benchmark::State& state, const TWorksheetKind& k) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  WireFrameServices();
  BuildWorksheets(k, count);
  g_frame->SetLeftPanelMode(3);
  for (auto _ : state) {
    state.PauseTiming();
    Jump(1801);
    state.ResumeTiming();
    Jump(4301);
    if (CurrentScreenNo != 4301) {
      state.SkipWithError("not shown");
      break;
    }
  }
  state.counters["entries"] = static_cast<double>(ValidationErrors.size());
  state.SetComplexityN(count);
  FrameServices() = TFrameServices();
}

// Return files at the limit: the program's configuration and a temporary folder.
QString ReturnFolder() {
  static QTemporaryDir dir;
  static const bool configured = [] {
    ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
    return true;
  }();
  (void)configured;
  return dir.path();
}

// A return of `count` rental properties, as File > Save writes it and File > Open reads it.
void BuildReturnOfRentals(int count) {
  g_frame.reset();
  CreateFieldStore();
  ClearAllFields();
  SetReturnDefaults();
  SetFieldStr(1, QStringLiteral("123 456 782"));
  BuildWorksheets(kWalkedKinds[0], count);
}

void SaveAtLimit(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QString path = ReturnFolder() + QStringLiteral("/large%1.tax").arg(count);
  BuildReturnOfRentals(count);
  for (auto _ : state)
    if (!SaveReturnFile(path, false, false)) state.SkipWithError("not saved");
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
  state.SetComplexityN(count);
}
BENCHMARK(SaveAtLimit)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });

void OpenAtLimit(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QString path = ReturnFolder() + QStringLiteral("/large%1.tax").arg(count);
  BuildReturnOfRentals(count);
  SaveReturnFile(path, false, false);
  for (auto _ : state) {
    TypedFilePassword = QStringLiteral("123456782");
    if (LoadReturnFile(path) != rfLoaded) state.SkipWithError("not opened");
  }
  if (GetWorksheetCount(4) != count) state.SkipWithError("worksheets lost");
  state.SetComplexityN(count);
}
BENCHMARK(OpenAtLimit)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });

// The lodgment text as the lodge step builds it, with `count` worksheets of a scheduled kind.
void LodgmentText(benchmark::State& state, const TWorksheetKind& k) {
  const int count = static_cast<int>(state.range(0));
  g_frame.reset();
  CreateFieldStore();
  ClearAllFields();
  SetReturnDefaults();
  BuildWorksheets(k, count);
  for (auto _ : state) PrepareELSText();
  state.counters["lines"] = static_cast<double>(GetFieldLst(ELS_TEXT_FIELD)->size());
  state.SetComplexityN(count);
}

// "Save as PDF" of the worksheets and the rental schedule of a return of `count` rental
// properties; printing is bounded by its pages, so the time a page is given too.
void PrintedWorksheets(benchmark::State& state) {
  static const bool installed = [] {
    InstallPrintingServices();
    InstallScreenFieldCaptions();
    return true;
  }();
  (void)installed;
  const int count = static_cast<int>(state.range(0));
  BuildReturnOfRentals(count);
  SetFieldChecked(137);
  TPrintSelection selection;
  selection.returnForms << QStringLiteral("RentalProperty");
  selection.otherItems << QStringLiteral("Worksheets");
  const QString file = ReturnFolder() + QStringLiteral("/worksheets.pdf");
  int pages = 0;
  for (auto _ : state) {
    TPrintedFormsData data;
    data.QivoRvSystem.DefaultDest = TReportDestination::File;
    data.QivoRvSystem.OutputFileName = file;
    QString error;
    if (!RunPrintScreenJob(data, selection, &error)) state.SkipWithError(error.toStdString().c_str());
    pages = data.QivoRvSystem.LastDocument().PageCount();
  }
  state.counters["pages"] = pages;
  state.counters["per_page"] = benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(count);
}
BENCHMARK(PrintedWorksheets)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });

// Rolling over last year's file of `count` rental properties: the copy of last year's file read,
// the rules, this year's return merged back on top, written and read back.
void RollOver(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QString folder = ReturnFolder();
  g_frame.reset();
  CreateFieldStore();
  ClearAllFields();
  RegisterReviewItems();
  RolloverFixture::Fill(count - 1, 0);
  const QString lastYear = folder + QStringLiteral("/LAST%1.TAX").arg(count);
  WritePreviousYearFile(lastYear, QString::fromLatin1(kRolloverTfnDigits));
  ClearAllFields();
  SetReturnDefaults();
  SetFieldStr(1, QString::fromLatin1(kRolloverTfn));
  std::vector<TFieldCell> newReturn;
  for (int f = 1; f <= FIELD_COUNT; ++f) newReturn.push_back(*FieldCell(f));
  const QString thisYear = folder + QStringLiteral("/JANE%1.TAX").arg(count);
  for (auto _ : state) {
    state.PauseTiming();
    for (int f = 1; f <= FIELD_COUNT; ++f) *FieldCell(f) = newReturn[static_cast<size_t>(f - 1)];
    TReviewManager::Clear();
    RegisterReviewItems();
    CurrentFileName = thisYear;
    SaveReturnFile(thisYear, false, false);
    state.ResumeTiming();
    if (RunRollover(lastYear) != TRolloverOutcome::Succeeded) state.SkipWithError("not rolled over");
  }
  if (GetWorksheetCount(4) != count) state.SkipWithError("rental properties lost");
  state.SetComplexityN(count);
}
BENCHMARK(RollOver)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });

// Every worksheet of a kind written into the capital gains asset register, as leaving the kind's
// entry screen does, the first time (each gets its entry number) and again.
void BuildCollectables(int count) {
  g_frame.reset();
  CreateFieldStore();
  ClearAllFields();
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(1869, n);
    SetFieldStr(710, QStringLiteral("Collectable %1").arg(n));
    SetFieldStr(726, QStringLiteral("15/03/1998"));
    SetFieldStr(739, QStringLiteral("30/06/2010"));
    SetFieldVal(742, 5000 + n);
    StoreWorksheet(1869, n);
  }
  ZeroWorksheetWindow();
}

void AssetRegisterFirstTime(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    BuildCollectables(count);
    state.ResumeTiming();
    RegisterWorksheetsInAssetRegister(1869);
  }
  state.SetComplexityN(count);
}
BENCHMARK(AssetRegisterFirstTime)->Apply([](benchmark::internal::Benchmark* b) {
  Complexity(b, MAX_WORKSHEET_NUMBER);
});

void AssetRegisterAgain(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BuildCollectables(count);
  RegisterWorksheetsInAssetRegister(1869);
  for (auto _ : state) RegisterWorksheetsInAssetRegister(1869);
  state.SetComplexityN(count);
}
BENCHMARK(AssetRegisterAgain)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });

// `count` share parcels whose gains are deferred, each with its small business concessions kept
// in its own worksheet, and the rows of the concessions table that name them.
std::vector<TConcessionRow> BuildConcessionParcels(int count) {
  g_frame.reset();
  CreateFieldStore();
  ClearAllFields();
  std::vector<TConcessionRow> rows;
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(451, n);
    SetFieldStr(710, QStringLiteral("Parcel %1").arg(n));
    SetFieldStr(714, QStringLiteral("SN"));
    SetFieldVal(1132, 400 + n % 113);
    SetFieldVal(1135, 1000 + n % 271);
    SetFieldChecked(1148);
    SetFieldLst(719, QStringList{QStringLiteral("C"), QString::number(10 + n % 7), QString(), QString()});
    StoreWorksheet(451, n);
    TConcessionRow row;
    row[TConcessionGrid::Description] = QStringLiteral("Parcel %1").arg(n);
    row[TConcessionGrid::DiscountGain] = QString::number(1000 + n % 271);
    row[TConcessionGrid::Wsheet] = QStringLiteral("451");
    row[TConcessionGrid::Number] = QString::number(n);
    rows.push_back(row);
  }
  ZeroWorksheetWindow();
  return rows;
}

// The small business concessions table shown (each row's amounts read from its store) and left
// (each row's amounts stored, the totals into the schedule).
void ConcessionsShownAndLeft(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<TConcessionRow> built = BuildConcessionParcels(count);
  for (auto _ : state) {
    std::vector<TConcessionRow> rows = built;
    LoadConcessions(rows);
    if (CheckConcessions(rows).row >= 0) state.SkipWithError("refused");
    StoreConcessions(rows);
    StoreConcessionTotals(rows);
  }
  state.SetComplexityN(count);
}
BENCHMARK(ConcessionsShownAndLeft)->Apply([](benchmark::internal::Benchmark* b) {
  Complexity(b, MAX_WORKSHEET_NUMBER);
});

// The deferred gains collected from every parcel and stored, as the deferred gains screen does.
void DeferredGainsCollected(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BuildConcessionParcels(count);
  size_t rows = 0;
  for (auto _ : state) {
    const TDeferredGains gains = CollectDeferredGains();
    StoreDeferredGains(gains);
    rows = gains.rows.size();
  }
  if (rows != static_cast<size_t>(count)) state.SkipWithError("gains lost");
  state.SetComplexityN(count);
}
BENCHMARK(DeferredGainsCollected)->Apply([](benchmark::internal::Benchmark* b) {
  Complexity(b, MAX_WORKSHEET_NUMBER);
});

const bool kPerKindRegistered = [] {
  for (const TWorksheetKind& k : kWalkedKinds)
    benchmark::RegisterBenchmark((std::string("RunningEstimateShown/") + k.name).c_str(), RunningEstimateShown, k)
        ->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });
  for (const TWorksheetKind& k : {kWalkedKinds[0], kWalkedKinds[6], kWalkedKinds[7]})
    benchmark::RegisterBenchmark((std::string("LodgmentText/") + k.name).c_str(), LodgmentText, k)
        ->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, MAX_WORKSHEET_NUMBER); });
  return true;
}();
}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallProgramStyle();
  QTemporaryDir settings;
  SetSettingsFolder(settings.path());
  TRecordedMessages messages;
  g_messages = &messages;
  SetMessageService(&messages);
  SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DataModified = false;
  g_frame.reset();
  return 0;
}
