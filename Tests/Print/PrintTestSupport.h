#pragma once
// Printed forms in the tests: PDF files written by the program's own renderer, read back with
// poppler-utils (pdftotext -layout for the texts, pdfinfo for the pages and their sizes).

#include "../Shell/ShellTestSupport.h"
#include "FieldStore.h"
#include "PrintRun.h"
#include "QtTestPrinters.h"
#include "ReportPages.h"
#include "ReportRenderer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ostream>

struct TPdfInfo {
  int pages = 0;
  // Per page: true when the page is wider than it is tall.
  std::vector<bool> landscape;
};

inline QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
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
