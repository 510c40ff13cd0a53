#pragma once
// Printed forms in the tests: PDF files written by the program's own renderer, read back with
// poppler-utils (pdftotext -layout for the texts, pdfinfo for the pages and their sizes).

#include "../Shell/ShellTestSupport.h"
#include "FieldStore.h"
#include "FileDialogService.h"
#include "PrintRequest.h"
#include "PrintRun.h"
#include "PrintedFormsDataModule.h"
#include "ProgramIdentity.h"
#include "QivoConverter.h"
#include "QtTestPrinters.h"
#include "ReportConnections.h"
#include "ReportLayouts.h"
#include "ReportPages.h"
#include "ReportRenderer.h"
#include "ScreenFieldCaptions.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ostream>
#include <set>

struct TPdfInfo {
  int pages = 0;
  // Per page: true when the page is wider than it is tall.
  std::vector<bool> landscape;
};

inline QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF file laid out as on the page.
inline QString PdfText(const QString& file, int page = 0) {
  QStringList args{QStringLiteral("-layout")};
  if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  return RunTool(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
}

inline TPdfInfo PdfInfo(const QString& file) {
  TPdfInfo info;
  const QString out = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                          QStringLiteral("-l"), QStringLiteral("9999"), file});
  static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
  static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"),
                                       QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = pages.match(out);
  if (m.hasMatch()) info.pages = m.captured(1).toInt();
  for (auto it = size.globalMatch(out); it.hasNext();) {
    const QRegularExpressionMatch s = it.next();
    info.landscape.push_back(s.captured(1).toDouble() > s.captured(2).toDouble());
  }
  return info;
}

// Collapses runs of blanks, so that a text matches whatever the layout's spacing.
inline QString Squeezed(const QString& text) {
  return QString(text).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// The pages the print screen's job lays out for a selection, sent nowhere.
inline TReportDocument PrintItems(const TPrintSelection& selection) {
  TPrintedFormsData data;
  data.QivoRvSystem.DefaultDest = TReportDestination::None;
  QString error;
  EXPECT_TRUE(RunPrintScreenJob(data, selection, &error)) << error.toStdString();
  return data.QivoRvSystem.LastDocument();
}

// Leaves a picture of a page of a PDF file in the build folder ("printed-pages"), for a reviewer.
inline void LeavePagePicture(const QString& file, int page, const QString& name) {
  const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/printed-pages"));
  QDir().mkpath(folder.path());
  RunTool(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-r"),
       QStringLiteral("110"), QStringLiteral("-png"), QStringLiteral("-singlefile"), file, folder.filePath(name)});
  EXPECT_TRUE(QFile::exists(folder.filePath(name + QStringLiteral(".png"))));
}

// The names of the values the model declares that could be mistaken for no word of a page:
// every field element of every section, when it is written as one word with a capital inside.
inline std::set<QString> ModelPropertyNames(const TPrintedFormsData& data) {
  std::set<QString> names;
  static const QRegularExpression inner(QStringLiteral("^[A-Za-z0-9_]*[a-z0-9][A-Z][A-Za-z0-9_]*$"));
  for (const QString& connection : ReportConnectionNames())
    for (const TRvColumn& col : data.Connection(connection).GetCols()) {
      if (inner.match(col.fullName).hasMatch()) names.insert(col.fullName);
      if (inner.match(col.path).hasMatch()) names.insert(col.path);
    }
  return names;
}

// The words of a text that are names of the model's values.
inline std::set<QString> ModelNamesIn(const QString& text, const std::set<QString>& names) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z0-9_]+"));
  std::set<QString> found;
  for (auto it = word.globalMatch(text); it.hasNext();)
    if (const QString w = it.next().captured(); names.count(w)) found.insert(w);
  return found;
}

// The screens' captions installed for the printed listings, as the program's wiring does when it
// builds the main window, and removed again when the guard goes.
struct TScreenCaptionsInstalled {
  TScreenCaptionsInstalled() { InstallScreenFieldCaptions(); }
  ~TScreenCaptionsInstalled() { SetScreenCaptionReader({}); }
  TScreenCaptionsInstalled(const TScreenCaptionsInstalled&) = delete;
  TScreenCaptionsInstalled& operator=(const TScreenCaptionsInstalled&) = delete;
};

// The reports laid out as pages of their own, not as listings.
inline bool LaidOut(const QString& report) {
  for (const char* name :
       {"Taxreturnpages", "SupplementPages", "Business", "TaxCalculation", "Notes", "FamilyAgreement", "LodgmentConf"})
    if (report.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Every listing of the return's project, over the whole return and every kind of downloaded
// data, printed into one document.
inline TPrintRequest AllListings() {
  TPrintRequest request;
  request.loadCGT = true;
  for (const TQivoConvert::TDownloadedLoad& load : TQivoConvert::DownloadedList())
    if (!request.downloaded.contains(QLatin1String(load.prefillClass)))
      request.downloaded << QLatin1String(load.prefillClass);
  TPrintedFormsData data;
  data.SetReportProject(0);
  for (const QString& name : data.QivoRvProject.ReportNames())
    if (!LaidOut(name) && !ReportSections(name).isEmpty()) request.reports << name;
  return request;
}

class PdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
  }
  void TearDown() override { ResetFieldStoreForTest(); }
  QString Write(const TReportDocument& document, const char* name = "out.pdf") {
    const QString file = dir.filePath(QLatin1String(name));
    QString error;
    EXPECT_TRUE(WriteReportPdf(document, file, &error)) << error.toStdString();
    return file;
  }
  QTemporaryDir dir;
};

// A save dialog that answers with `answer` and keeps what it was asked.
class TScriptedSaveDialog : public IFileDialogService {
 public:
  QString answer;
  TFileDialogRequest asked;
  QString GetOpenFileName(const TFileDialogRequest&) override { return {}; }
  QString GetSaveFileName(const TFileDialogRequest& request) override {
    asked = request;
    return answer;
  }
};

// The print screen in the interview frame, with its PDFs written by the program's renderer and
// its save dialog answered by `dialogs`; the report destinations and the dialog service as they
// were come back after each test.
class PrintScreenFixture : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    saved = ReportDestinations();
    ReportDestinations().writePdf = [](const TReportDocument& pages, const QString& file, QString* error) {
      return WriteReportPdf(pages, file, error);
    };
    oldDialogs = SetFileDialogService(&dialogs);
    CurrentFileName.clear();
  }
  void TearDown() override {
    SetFileDialogService(oldDialogs);
    ReportDestinations() = saved;
    CurrentFileName.clear();
    FrameTest::TearDown();
  }
  TReportDestinations saved;
  TScriptedSaveDialog dialogs;
  IFileDialogService* oldDialogs = nullptr;
};
