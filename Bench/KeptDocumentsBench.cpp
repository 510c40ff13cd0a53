// Returns whose kept XML documents (the pre-fill configuration's copy, field 2330, and the stored
// downloads) are crafted to cost the most within what the reader took before it bounded the whole
// work (16 MB, 1,000,000 elements, 32 attributes to an element), and the program's own documents
// at their largest, each taken through everything that reads them:
//   Open      the return read from its file (File > Open's read) and its progressive summary shown
//   ItemList  the print screen (8103) shown: its list of downloaded items
//   PrintJob  the print screen's job with every downloaded item selected, its pages laid out
//   Rollover  last year's return rolled over into it, this year's file written
// The cases, each made here by a small generator:
//   config_elements    a copy of 999,900 small elements (4 MB)
//   config_items       a copy of 100,000 data items (13 MB), each one a box of the print screen's list
//   config_pis         a copy holding 16 MB of processing instructions
//   config_cdata       a copy holding 16 MB of CDATA sections
//   config_namespaces  58 nested elements declaring 32 namespaces each, then 983,040 elements named
//                      and with an attribute named by a prefix (15 MB)
//   config_escaped     the program's own copy with its messages escaped throughout to 256 KB
//   downloads_200k     200,000 records in each stored download (some 20 MB in all)
//   own_10k            the program's own: a download of 10,000 interest records, its copy of the
//                      configuration as the download leaves it
// KeptCopyWritten: the copy written back by the toolkit's writer and by the program's own (below).
// Each action is refused with a message or done (the counter `refused`); either way, the goal is
// under 1 s. The return's file is read or written whole by Open and Rollover, whose time grows
// with the file's size (the cipher) whatever it holds. Run with --benchmark_repetitions=3 for
// medians.

#include "../Tests/Support/PreviousYearWriter.h"
#include "../Tests/Support/RolloverFixture.h"
#include "Support/InterestReply.h"
#include "Support/SilentMessages.h"

#include "Clock.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "MessageService.h"
#include "PrefillConfiguration.h"
#include "PrefillDownload.h"
#include "PrefillSections.h"
#include "PrintDataPreparation.h"
#include "PrintRun.h"
#include "PrintService.h"
#include "ProgramConfig.h"
#include "ProgramHeap.h"
#include "ProgramStyle.h"
#include "ProgramWiring.h"
#include "QivoConverter.h"
#include "QivoFile.h"
#include "ReviewManager.h"
#include "Rollover.h"
#include "SaveOpen.h"
#include "ScreenFieldCaptions.h"
#include "SettingsStore.h"
#include "SmallWindows.h"
#include "SourcePaths.h"
#include "XMLResources.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDomDocument>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
TRecordedMessages* g_messages = nullptr;
std::unique_ptr<TFrameWnd> g_frame;
QTemporaryDir* g_dir = nullptr;

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Jump(int screen) {
  JumpToScreen(screen);
  Settle();
}

QString Path(const QString& name) { return g_dir->filePath(name); }

// ---- the documents ----------------------------------------------------------------------------

const QString kConfigHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><PrefillConfig>");

// The program's own configuration with every item downloaded, so that each is offered for
// printing, and `inner` inside its element InformationOnly.
QString Configuration(const QString& inner = {}) {
  QString text = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  text.replace(QStringLiteral("prefillStatus=\"\""), QStringLiteral("prefillStatus=\"1\""));
  text.replace(QStringLiteral("hasData=\"false\""), QStringLiteral("hasData=\"true\""));
  const qsizetype end = text.indexOf(QStringLiteral("</InformationOnly>"));
  return text.left(end) + inner + text.mid(end);
}

// Each case keeps within what the reader took before it bounded the whole work: 16 MB,
// 1,000,000 elements, 32 attributes to an element.
constexpr qsizetype kOldMostChars = 16 * 1024 * 1024 - 8 * 1024;  // the configuration's own 7 KB aside
constexpr int kOldMostElements = 1000000 - 100;

QString ConfigElements() { return Configuration(QStringLiteral("<e/>").repeated(kOldMostElements)); }

QString ConfigItems() {
  const QString item = QStringLiteral(
      "<DataItem class=\"TBankInterestPrefill\" id=\"BI\" description=\"Bank interest\" prefillStatus=\"1\" "
      "showInSummaryScreen=\"true\" messageSegmentTag=\"2394\"/>");
  QString text = Configuration();
  return text.insert(text.indexOf(QStringLiteral("</Prefill>")), item.repeated(100000));
}

QString ConfigPis() { return Configuration(QStringLiteral("<?p?>").repeated(kOldMostChars / 5)); }

QString ConfigCdata() { return Configuration(QStringLiteral("<![CDATA[x]]>").repeated(kOldMostChars / 13)); }

QString ConfigNamespaces() {
  QString declarations;
  for (int i = 0; i < 32; ++i) declarations += QStringLiteral(" xmlns:p%1=\"urn:%1\"").arg(i);
  return Configuration(QStringLiteral("<s%1>").arg(declarations).repeated(58) +
                       QStringLiteral("<p0:a p1:b=\"1\"/>").repeated(15 * 1024 * 1024 / 16) +
                       QStringLiteral("</s>").repeated(58));
}

QString ConfigEscaped() {
  QString text = Configuration();
  const int room = 256 * 1024 - static_cast<int>(text.size()) - 100;
  return text.replace(QStringLiteral("errorMessage=\"\""),
                      QStringLiteral("errorMessage=\"%1\"").arg(QStringLiteral("&lt;").repeated(room / 4 / 22)));
}

// A stored download holding `records` records under each list the printed forms read.
void Downloads200k() {
  const struct {
    int field;
    const char* path;
    const char* record;
  } parts[] = {
      {2406, "IndividualNonBusinessPaymentSummary", "<a/>"},
      {2405, "GovtPaymentSummary", "<a/>"},
      {2394, "BankInterest", "<a><BankDetail/></a>"},
      {2397, "ShareDividend", "<a/>"},
      {2400, "ManagedFundDistribution", "<a><BankDetail/></a>"},
      {2726, "BusinessAndPersonalServiceIncomePaymentSummary", "<a/>"},
      {2437, "EmploymentTerminationPaymentSummary", "<a/>"},
      {2434, "NonGovtSuperPensionPaymentSummary", "<a/>"},
      {2438, "NonGovtSuperLumpSumPaymentSummary", "<a/>"},
      {2590, "PHIRebates", "<a/>"},
      {2591, "RentalIncome/RentalSchedules", "<a/>"},
      {2396, "CGTRentalSales", "<a/>"},
      {2402, "CGTShares", "<a/>"},
      {2399, "PHIPolicies", "<a/>"},
      {2398, "MedicareData/MemberDetails", "<a/>"},
  };
  for (const auto& p : parts) {
    const QStringList path = QString::fromLatin1(p.path).split(QLatin1Char('/'));
    QString open, close;
    for (const QString& step : path) {
      open += QLatin1Char('<') + step + QLatin1Char('>');
      close.prepend(QStringLiteral("</") + step + QLatin1Char('>'));
    }
    SetFieldLst(p.field,
                {QStringLiteral("<Root xmlns=\"urn:TestNamespace\"><ITRDataType xmlns=\"") +
                 prefill::PrefillNamespace() + QStringLiteral("\">") + open +
                 QString::fromLatin1(p.record).repeated(200000) + close + QStringLiteral("</ITRDataType></Root>")});
  }
  SetFieldLst(2330, {Configuration()});
}

// The program's own download of 10,000 interest records, taken in as the download screen takes it.
void Own10k() {
  static const QByteArray reply = OfficeInterestReply(10000);
  const auto response =
      ReadSoapResult(reply, ServiceNamespace(), QStringLiteral("GetITRData")).Read<prefill::PrefillProxyResponse>();
  SetPrefillAttemptDateTime(Now());
  RunPrefillDownloadOrder(response);
}

struct TCase {
  const char* name;
  std::function<void()> fill;  // puts the documents into the return in the store
};

const std::vector<TCase>& Cases() {
  const auto copy = [](QString (*make)()) { return [make] { SetFieldLst(2330, {make()}); }; };
  static const std::vector<TCase> cases{
      {"config_elements", copy(ConfigElements)},
      {"config_items", copy(ConfigItems)},
      {"config_pis", copy(ConfigPis)},
      {"config_cdata", copy(ConfigCdata)},
      {"config_namespaces", copy(ConfigNamespaces)},
      {"config_escaped", copy(ConfigEscaped)},
      {"downloads_200k", Downloads200k},
      {"own_10k", Own10k},
  };
  return cases;
}

// ---- the return and the actions ---------------------------------------------------------------

// This year's return holding the case's documents, in the store and in its file (at the
// progressive summary), and last year's file to roll over.
void MakeReturn(const TCase& c) {
  g_frame.reset();
  CreateFieldStore();
  ClearAllFields();
  TReviewManager::Clear();
  RegisterReviewItems();
  SetReturnDefaults();
  SetFieldStr(1, QString::fromLatin1(kRolloverTfn));
  SetFieldStr(7, QStringLiteral("Jane"));
  c.fill();
  CurrentFileName = Path(QStringLiteral("%1.tax").arg(QLatin1String(c.name)));
  SetPositionToScreen(350);
  if (!SaveReturnFile(CurrentFileName, false, false)) throw std::runtime_error("not saved");
}

void OpenFrame() {
  g_frame = std::make_unique<TFrameWnd>();
  g_frame->SetHost({.setStatusText = [](const QString&) {}, .applyMenuState = {}, .mainWindow = {}});
  g_frame->resize(900, 640);
  g_frame->show();
  Settle();
}

void Report(benchmark::State& state, bool refused) {
  state.counters["refused"] = refused ? 1 : 0;
  if (!g_messages->texts.isEmpty()) state.SetLabel(g_messages->texts.front().left(70).toStdString());
}

void Open(benchmark::State& state, const TCase& c) {
  MakeReturn(c);
  const QString file = CurrentFileName;
  OpenFrame();
  bool refused = false;
  for (auto _ : state) {
    state.PauseTiming();
    ClearAllFields();
    Jump(101);
    g_messages->texts.clear();
    state.ResumeTiming();
    TypedFilePassword = QString::fromLatin1(kRolloverTfnDigits);
    refused = LoadReturnFile(file) != rfLoaded;
    if (!refused) Jump(350);
    refused = refused || !g_messages->texts.isEmpty();
  }
  Report(state, refused);
}

void ItemList(benchmark::State& state, const TCase& c) {
  MakeReturn(c);
  OpenFrame();
  bool refused = false;
  for (auto _ : state) {
    state.PauseTiming();
    Jump(8101);
    g_messages->texts.clear();
    state.ResumeTiming();
    Jump(8103);
    refused = !g_messages->texts.isEmpty();
  }
  Report(state, refused);
}

void PrintJob(benchmark::State& state, const TCase& c) {
  MakeReturn(c);
  TPrintSelection selection;
  for (const TQivoConvert::TDownloadedLoad& load : TQivoConvert::DownloadedList())
    selection.downloaded << QLatin1String(load.prefillClass);
  bool refused = false;
  int pages = 0;
  for (auto _ : state) {
    TPrintedFormsData data;
    data.QivoRvSystem.DefaultDest = TReportDestination::None;
    QString error;
    g_messages->texts.clear();
    try {
      refused = !RunPrintScreenJob(data, selection, &error);
    } catch (const std::exception& e) {
      refused = true;
      error = QString::fromUtf8(e.what());
    }
    if (refused) g_messages->texts = QStringList{error};
    pages = data.QivoRvSystem.LastDocument().PageCount();
  }
  state.counters["pages"] = pages;
  Report(state, refused);
}

void Rollover(benchmark::State& state, const TCase& c) {
  static const QString lastYear = [] {
    CreateFieldStore();
    ClearAllFields();
    RolloverFixture::Fill();
    const QString path = Path(QStringLiteral("LAST.TAX"));
    WritePreviousYearFile(path, QString::fromLatin1(kRolloverTfnDigits));
    return path;
  }();
  bool refused = false;
  for (auto _ : state) {
    state.PauseTiming();
    MakeReturn(c);
    g_messages->texts.clear();
    state.ResumeTiming();
    TypedFilePassword = QString::fromLatin1(kRolloverTfnDigits);
    refused = RunRollover(lastYear) != TRolloverOutcome::Succeeded;
  }
  Report(state, refused);
}

// The copy of the configuration written back as a return keeps it, both ways: by the toolkit's
// writer (way 0) and by the program's own (way 1, KeptLines, which checks what it wrote against
// what reads back), of the program's own copy holding a value of 40,000 quotes in apostrophes
// (each written as a reference of six: some 240 KB written, near the most that reads back) and of
// 250,000 (the most the reader takes: written past what reads back, the copy is refused).
void KeptCopyWritten(benchmark::State& state) {
  QString text = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  text.insert(text.indexOf(QStringLiteral("</InformationOnly>")),
              QStringLiteral("<e a='%1'/>").arg(QString(state.range(0), QLatin1Char('"'))));
  QDomDocument document;
  document.setContent(text);
  bool refused = false;
  for (auto _ : state) {
    if (state.range(1) == 0) {
      benchmark::DoNotOptimize(document.toString(1));
    } else {
      try {
        benchmark::DoNotOptimize(TQivoXMLResource::KeptLines(document));
      } catch (const EKeptDocumentTooLarge&) {
        refused = true;
      }
    }
  }
  state.counters["refused"] = refused;
}
BENCHMARK(KeptCopyWritten)
    ->ArgsProduct({{40000, 250000}, {0, 1}})
    ->ArgNames({"quotes", "way"})
    ->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  PrepareProgramHeap();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir dir;
  g_dir = &dir;
  // The user's folders (the roll-over's work folder, the settings) are temporary ones.
  for (const char* var : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
    qputenv(var, dir.filePath(QString::fromLatin1(var)).toLocal8Bit());
  QApplication app(argc, argv);
  InstallProgramStyle();
  SetSettingsFolder(dir.filePath(QStringLiteral("settings")));
  ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  RegisterPrefillSections();
  RegisterShellScreens();  // the progressive summary that an opened return shows
  InstallSummaryScreenHooks();
  InstallPrintingServices();
  InstallScreenFieldCaptions();
  TRecordedMessages messages;
  g_messages = &messages;
  SetMessageService(&messages);
  SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
  for (const TCase& c : Cases())
    for (const auto& [action, run] :
         std::initializer_list<std::pair<const char*, void (*)(benchmark::State&, const TCase&)>>{
             {"Open", Open}, {"ItemList", ItemList}, {"PrintJob", PrintJob}, {"Rollover", Rollover}})
      benchmark::RegisterBenchmark((std::string(action) + "/" + c.name).c_str(), run, c)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DataModified = false;
  g_frame.reset();
  return 0;
}
