// The user's actions on a return at the program's own limits (9,999 worksheets of one kind, tables
// of 10,000 rows), each at 100, 1,000 and the limit, through the real interview frame: Next on
// the depreciating-asset worksheet, Next on the table of capital gains method choices, showing and
// leaving the gifts table with half of its rows pre-filled, showing the deferred non-commercial
// losses, and Next on the shared-care and agreed-percentage tables of the education tax refund.
// Each reports its complexity: every one must grow linearly (or n log n) with the return.
// Under `valgrind --tool=callgrind --collect-atstart=no` the losses summary and the periods tables
// count only the measured action; divide by the iterations the run reports.

#include "FieldStore.h"
#include "FrameWnd.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "MessageService.h"
#include "NonCommercialLosses.h"
#include "PositionEngine.h"
#include "ProgramHeap.h"
#include "ProgramStyle.h"
#include "ReviewManager.h"
#include "Screens/Depreciation/DepreciationLinks.h"
#include "SettingsStore.h"
#include "SmallWindows.h"
#include "TableLayouts.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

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
  for (auto _ : state) {
    state.PauseTiming();
    Jump(2103);
    if (CurrentScreenNo != 2103) {
      state.SkipWithError("the table was not shown");
      break;
    }
    state.ResumeTiming();
    if (!Leave(state, g_frame->BtnNext, 2103)) break;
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
