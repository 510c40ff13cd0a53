// The user's actions on a return at the program's own limits (9,999 worksheets of one kind, tables
// of 10,000 rows), each at 100, 1,000 and the limit, through the real interview frame: Next on
// the depreciating-asset worksheet, Next on the table of capital gains method choices, showing and
// leaving the gifts table with half of its rows pre-filled, showing the deferred non-commercial
// losses, and Next on the shared-care and agreed-percentage tables of the education tax refund.
// Then the other passes over a kind's worksheets: a screen shown with the running estimate (the
// checks, the family profiles, the co-contribution's joint worksheets) for each kind they walk,
// a save and an open, the lodgment text, the printed worksheets, rolling over, the capital gains
// asset register, the small business concessions and the deferred gains. Last, a pre-fill download
// of 10,000 accounts (the reply taken in, its status screen and interest table shown, the lodge
// step's summary of it), the check run the user starts and the lodge step's checks on a return of
// 9,999 worksheets of a kind or 10,000 payment summaries, and an amount typed, a row added and a
// row deleted at the end of a 10,000-row table.
// Each reports its complexity: every one must grow linearly (or n log n) with the return.
// Under `valgrind --tool=callgrind --collect-atstart=no` the losses summary, the choice table and
// the periods tables count only the measured action; divide by the iterations the run reports.

#include "../Tests/Support/PreviousYearWriter.h"
#include "../Tests/Support/RolloverFixture.h"
#include "Support/InterestReply.h"
#include "Support/SilentMessages.h"

#include "Accessibility.h"
#include "CGTConcessions.h"
#include "CGTRegisterEntries.h"
#include "Clock.h"
#include "ELSText.h"
#include "FamilyProfiles.h"
#include "FieldStore.h"
#include "FrameServices.h"
#include "FrameWnd.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "LodgmentPrefill.h"
#include "LodgmentRun.h"
#include "MessageService.h"
#include "NonCommercialLosses.h"
#include "PositionEngine.h"
#include "PreLodgmentCheck.h"
#include "PrefillDownload.h"
#include "PrefillSections.h"
#include "PrintDataPreparation.h"
#include "PrintRun.h"
#include "PrintService.h"
#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "ProgramStyle.h"
#include "QivoFile.h"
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
#include "SoapKit.h"
#include "SourcePaths.h"
#include "TableLayouts.h"
#include "ValidationErrors.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"
#include "XGrid.h"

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
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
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
  CurrentFileName.clear();  // a return not yet saved, whichever case ran before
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

// `count` rows of the table's six cells: description, amount, the downloaded mark, and the source,
// number and deletion mark left blank.
void BuildGifts(int count) {
  QStringList cells;
  for (int r = 0; r < count; ++r)
    cells << QStringLiteral("Gift %1").arg((r * 7919) % count) << QString::number(10 + r % 97)
          << (r % 2 ? QStringLiteral("Y") : QString()) << QString() << QString() << QString();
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

// ---- the download, the check run and the table edits at the limit ---------------------------

// Skips the case with the reason, kept for the report and told at once.
void Fail(benchmark::State& state, const std::string& reason) {
  static std::string kept;
  kept = reason;
  std::fprintf(stderr, "%s\n", kept.c_str());
  state.SkipWithError(kept.c_str());
}

// The office's reply of `count` interest records, in the program's configuration.
QByteArray InterestReply(int count) {
  ReturnFolder();  // the program's configuration: the service's namespace
  return OfficeInterestReply(count);
}

// What the download screen does with the office's reply once it has come: read through the
// program's reader, the return's snapshot, the attempt time and the download order, each item's
// section writing its rows into the return; then the check that the return can still be saved.
[[gnu::noipa]] void TakeInInterestReply(const QByteArray& reply) {
  // The reply's document is gone once the message is read from it, as the service call leaves it.
  const auto response =
      ReadSoapResult(reply, ServiceNamespace(), QStringLiteral("GetITRData")).Read<prefill::PrefillProxyResponse>();
  const TReturnSnapshot snapshot;
  benchmark::DoNotOptimize(&snapshot);
  SetPrefillAttemptDateTime(Now());
  RunPrefillDownloadOrder(response);
  if (!ReturnSaveRefusal().isEmpty()) throw std::runtime_error("too large to save");
}

// The return before the download: the sections registered, no download stored, no interest.
void ClearDownload() {
  static const bool registered = [] {
    ReturnFolder();  // the program's configuration: the pre-fill items
    RegisterPrefillSections();
    return true;
  }();
  (void)registered;
  ResetField(PREFILL_CONFIG_FIELD, dtNone);
  ResetField(PREFILL_RESPONSE_FIELD, dtNone);
  ResetField(PREFILL_ITRDATA_FIELD, dtNone);
  ResetField(TGrossInterestTable::Layout.field, dtNone);
}

int InterestRows() {
  const QStringList* list = GetFieldType(TGrossInterestTable::Layout.field) == dtList
                                ? GetFieldLst(TGrossInterestTable::Layout.field)
                                : nullptr;
  return list ? static_cast<int>(list->size() / TGrossInterestTable::Layout.width) : 0;
}

// The first download of `count` accounts, and the same download repeated (the rows of the first
// replaced, the first read back from the return).
void PrefillDownload(benchmark::State& state, bool again) {
  const int count = static_cast<int>(state.range(0));
  const QByteArray reply = InterestReply(count);
  OpenFrame();
  for (auto _ : state) {
    state.PauseTiming();
    ClearDownload();
    if (again) TakeInInterestReply(reply);
    state.ResumeTiming();
    TakeInInterestReply(reply);
  }
  if (InterestRows() != count) Fail(state, "rows lost");
  state.counters["reply KB"] = static_cast<double>(reply.size()) / 1024.0;
  state.SetComplexityN(count);
}
void PrefillDownloadFirst(benchmark::State& state) { PrefillDownload(state, false); }
void PrefillDownloadAgain(benchmark::State& state) { PrefillDownload(state, true); }
BENCHMARK(PrefillDownloadFirst)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });
BENCHMARK(PrefillDownloadAgain)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });

// The download's status screen (324), which the download leads to, shown after `count` accounts
// came; and the interest table (1302) that holds them.
void AfterDownloadShown(benchmark::State& state, int screen) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  FrameServices().hasPrefillBeenAttempted = HasPrefillBeenAttempted;  // 324 in place of 310 now
  ClearDownload();
  TakeInInterestReply(InterestReply(count));
  for (auto _ : state) {
    state.PauseTiming();
    Jump(301);
    state.ResumeTiming();
    Jump(screen);
    if (CurrentScreenNo != screen) {
      Fail(state, "not shown");
      break;
    }
  }
  state.SetComplexityN(count);
  FrameServices() = TFrameServices();
}
void DownloadStatusShown(benchmark::State& state) { AfterDownloadShown(state, 324); }
void DownloadedInterestShown(benchmark::State& state) { AfterDownloadShown(state, 1302); }
BENCHMARK(DownloadStatusShown)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });
BENCHMARK(DownloadedInterestShown)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });

// The lodge step's account of the download, sent with the return: each downloaded account
// compared with the rows of the interest table.
void LodgmentDownloadSummary(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  ClearDownload();
  TakeInInterestReply(InterestReply(count));
  static const bool installed = [] {
    InstallLodgmentPrefillReader();
    return true;
  }();
  (void)installed;
  QString download;
  for (auto _ : state) download = LodgmentPrefillParts().download;
  if (!download.startsWith(QStringLiteral("BI|1|0|0|"))) Fail(state, download.left(40).toStdString());
  state.SetComplexityN(count);
}
BENCHMARK(LodgmentDownloadSummary)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });

// File > Save of a return that holds a download of `count` accounts (the download's status screen
// saves a named return the same way as it is shown): the stored reply and its records are most
// of the file.
// A return that holds a download of `count` accounts, and the path it is saved under.
QString ReturnWithDownload(int count) {
  OpenFrame();
  SetFieldStr(1, QStringLiteral("123 456 782"));
  ClearDownload();
  TakeInInterestReply(InterestReply(count));
  return ReturnFolder() + QStringLiteral("/download%1.tax").arg(count);
}

void SaveAfterDownload(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QString path = ReturnWithDownload(count);
  for (auto _ : state)
    if (!SaveReturnFile(path, false, false)) Fail(state, "not saved");
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
  state.SetComplexityN(count);
}
BENCHMARK(SaveAfterDownload)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });

// File > Open of that return.
void OpenAfterDownload(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QString path = ReturnWithDownload(count);
  if (!SaveReturnFile(path, false, false)) Fail(state, "not saved");
  for (auto _ : state) {
    TypedFilePassword = QStringLiteral("123456782");
    if (LoadReturnFile(path) != rfLoaded) Fail(state, "not opened");
  }
  if (InterestRows() != count) Fail(state, "rows lost");
  state.SetComplexityN(count);
}
BENCHMARK(OpenAfterDownload)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });

// `count` salary payment summaries, each with a valid ABN, as the checks walk them row by row.
void BuildSalaryRows(int count) {
  QStringList cells;
  for (int r = 0; r < count; ++r)
    cells << QStringLiteral("53004085616") << QStringLiteral("Employer %1").arg(r) << QString::number(30000 + r % 997)
          << QString() << QString() << QString() << QString::number(6000 + r % 89) << QString() << QString()
          << QString() << QString() << QString();
  SetFieldLst(404, cells);
  SetFieldStr(72, QStringLiteral("Clerk"));
}

// The check run the user starts (the errors' page, 8201): the recalculation, the family
// profiles, the pre-lodgment and the advisory checks over the whole return; then Back from the
// lodgment screen to the checklist, which runs the checks of the lodge step again.
void CheckRun(benchmark::State& state, const std::function<void(int count)>& build, bool lodgeStep) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  WireFrameServices();
  build(count);
  for (auto _ : state) {
    state.PauseTiming();
    Jump(4301);
    if (lodgeStep) {
      Jump(8201);
      Jump(8204);
      if (CurrentScreenNo != 8204) {
        Fail(state, "the lodgment screen was not reached: " + std::to_string(CurrentScreenNo));
        break;
      }
      state.ResumeTiming();
      if (!Leave(state, g_frame->BtnPrev, 8204)) break;
    } else {
      state.ResumeTiming();
      Jump(8201);
    }
  }
  state.counters["entries"] = static_cast<double>(ValidationErrors.size());
  state.counters["screen"] = CurrentScreenNo;
  state.SetComplexityN(count);
  FrameServices() = TFrameServices();
}

const bool kCheckRunsRegistered = [] {
  struct TBuilt {
    const char* name;
    std::function<void(int)> build;
    int limit;
  };
  const std::vector<TBuilt> returns{
      {"rental", [](int count) { BuildWorksheets(kWalkedKinds[0], count); }, MAX_WORKSHEET_NUMBER},
      {"cgt_schedule", [](int count) { BuildWorksheets(kWalkedKinds[9], count); }, MAX_WORKSHEET_NUMBER},
      {"dependant", [](int count) { BuildWorksheets(kWalkedKinds[12], count); }, MAX_WORKSHEET_NUMBER},
      {"salary_rows", BuildSalaryRows, 10000},
  };
  for (const TBuilt& r : returns)
    for (const bool lodge : {false, true}) {
      const std::string name = std::string(lodge ? "LodgeStepBack/" : "CheckRunStarted/") + r.name;
      auto run = [build = r.build, lodge](benchmark::State& s) { CheckRun(s, build, lodge); };
      Complexity(benchmark::RegisterBenchmark(name.c_str(), run), r.limit);
    }
  return true;
}();

// `count` gifts entered by hand.
void BuildEnteredGifts(int count) {
  QStringList cells;
  for (int r = 0; r < count; ++r)
    cells << QStringLiteral("Gift %1").arg(r) << QString::number(10 + r % 97) << QString() << QString() << QString()
          << QString();
  SetFieldLst(459, cells);
}

TXGrid* ShownTable() { return g_frame->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table")); }

// Clicks a cell of the shown table, as the user does to start typing in it.
void ClickCell(TXGrid* grid, int col, int row) {
  grid->scrollTo(grid->model()->index(row - 1, col));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(row - 1, col)).center());
  Settle();
}

QWidget* KeyTarget(TXGrid* grid) {
  return grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
}

// The gifts table of `count` rows shown afresh with the amount of its last row clicked.
TXGrid* GiftsAtLastRow(benchmark::State& state, const QStringList& gifts) {
  Jump(4301);
  SetFieldLst(459, gifts);
  Jump(4302);
  TXGrid* grid = CurrentScreenNo == 4302 ? ShownTable() : nullptr;
  if (!grid) {
    Fail(state, "the table was not shown");
    return nullptr;
  }
  ClickCell(grid, 1, static_cast<int>(gifts.size() / 6));
  if (grid->Row() != gifts.size() / 6 || grid->Col() != 1) {
    Fail(state, "the last row was not entered: at " + std::to_string(grid->Col()) + ", " + std::to_string(grid->Row()) +
                    " of " + std::to_string(grid->RowCount()));
    return nullptr;
  }
  return grid;
}

enum class TTableEdit { TypeAmount, AddRow, DeleteRow };

// An amount typed into the last row (the text and Tab: the cell's checks, the total); a row added
// below the last (Down on it); the last row deleted (Ctrl+Delete, the question answered OK).
void LastRowEdit(benchmark::State& state, TTableEdit edit) {
  const int count = static_cast<int>(state.range(0));
  OpenFrame();
  BuildEnteredGifts(count);
  const QStringList gifts = *GetFieldLst(459);
  int typed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TXGrid* grid = GiftsAtLastRow(state, gifts);
    if (!grid) break;
    const int rows = grid->RowCount();
    g_messages->texts.clear();
    state.ResumeTiming();
    switch (edit) {
      case TTableEdit::TypeAmount:
        if (QWidget* editor = KeyTarget(grid); editor == grid->Editor()) grid->Editor()->selectAll();
        QTest::keyClicks(KeyTarget(grid), QString::number(200 + ++typed % 500));
        QTest::keyClick(KeyTarget(grid), Qt::Key_Tab);
        break;
      case TTableEdit::AddRow: QTest::keyClick(KeyTarget(grid), Qt::Key_Down); break;
      case TTableEdit::DeleteRow: QTest::keyClick(KeyTarget(grid), Qt::Key_Delete, Qt::ControlModifier); break;
    }
    Settle();
    state.PauseTiming();
    const bool done = edit == TTableEdit::TypeAmount ? grid->Cells(1, count) == QString::number(200 + typed % 500)
                      : edit == TTableEdit::AddRow   ? grid->RowCount() == rows + 1
                                                     : grid->RowCount() == rows - 1;
    if (!done) {
      Fail(state, "not done: " + g_messages->texts.join(QLatin1Char(' ')).toStdString());
      break;
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}
void LastRowAmountTyped(benchmark::State& state) { LastRowEdit(state, TTableEdit::TypeAmount); }
void RowAddedBelowLast(benchmark::State& state) { LastRowEdit(state, TTableEdit::AddRow); }
void LastRowDeleted(benchmark::State& state) { LastRowEdit(state, TTableEdit::DeleteRow); }
BENCHMARK(LastRowAmountTyped)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });
BENCHMARK(RowAddedBelowLast)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });
BENCHMARK(LastRowDeleted)->Apply([](benchmark::internal::Benchmark* b) { Complexity(b, 10000); });

// ---- the checks over dependants after a download ------------------------------------------

// The check run started, Back from the lodgment screen and a screen shown with the running
// estimate on a return of dependants, each in a process whose heap a download of 10,000 accounts
// has used just before (taken in three times, as its own case takes it in), so that the figure is
// the one the user meets after a download and not only on a fresh heap.
void TakeInDownloadFirst() {
  const QByteArray reply = InterestReply(10000);
  OpenFrame();
  for (int i = 0; i < 3; ++i) {
    ClearDownload();
    TakeInInterestReply(reply);
  }
}
void BuildDependants(int count) { BuildWorksheets(kWalkedKinds[12], count); }
void CheckRunStartedAfterDownload(benchmark::State& state) {
  TakeInDownloadFirst();
  CheckRun(state, BuildDependants, false);
}
void LodgeStepBackAfterDownload(benchmark::State& state) {
  TakeInDownloadFirst();
  CheckRun(state, BuildDependants, true);
}
void RunningEstimateShownAfterDownload(benchmark::State& state) {
  TakeInDownloadFirst();
  RunningEstimateShown(state, kWalkedKinds[12]);
}
BENCHMARK(CheckRunStartedAfterDownload)->Apply([](benchmark::internal::Benchmark* b) {
  Complexity(b, MAX_WORKSHEET_NUMBER);
});
BENCHMARK(LodgeStepBackAfterDownload)->Apply([](benchmark::internal::Benchmark* b) {
  Complexity(b, MAX_WORKSHEET_NUMBER);
});
BENCHMARK(RunningEstimateShownAfterDownload)->Apply([](benchmark::internal::Benchmark* b) {
  Complexity(b, MAX_WORKSHEET_NUMBER);
});
}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallProgramStyle();
  InstallAccessibleInterfaces();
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
