/*
 * Checks that the file tracer starts a fresh file, indents by call depth and reports a folder it
 * can't write to, and that the global trace calls leave no file while tracing is off.
 */
#include "TestSupport.h"
#include "TracerUnit.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
TEST(TracerTest, FileTracerIndentsByCallDepth) {
  QTemporaryDir dir;
  const QString path = dir.filePath("x_trace.txt");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content\n");
  }
  {
    // The scope ends the tracer before the file is read back. Enter deepens the level before
    // writing and Exit writes before going back, so A's two lines share an indent of two spaces
    // and B's share four.
    TFileTracer t(path);
    t.Enter("A");
    t.Info("hello");
    t.Enter("B");
    t.Exit();
    t.Exit();
    t.Exit();  // nothing open: "<< " and no pop
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines, (QStringList{
                       "2010-08-15 10:30:00.000 | ENTER |   >> A",
                       "2010-08-15 10:30:00.000 |  INFO |   hello",
                       "2010-08-15 10:30:00.000 | ENTER |     >> B",
                       "2010-08-15 10:30:00.000 |  EXIT |     << B",
                       "2010-08-15 10:30:00.000 |  EXIT |   << A",
                       "2010-08-15 10:30:00.000 |  EXIT | << ",
                   }));
}

TEST(TracerTest, UnwritableFolderRaises) {
  EXPECT_THROW(TFileTracer("/nonexistent-folder/x_trace.txt"), ETraceFileError);
}

// A file already lying at the default path would fail the last check.
TEST(TracerTest, TracingOffWritesNoFile) {
  EXPECT_TRUE(TFileTracer::DefaultTracePath().endsWith("qivo_common_tests_trace.txt"));
  TraceEnter("A");
  TraceInfo("x");
  TraceExit();
  EXPECT_FALSE(QFileInfo::exists(TFileTracer::DefaultTracePath()));
}
}  // namespace
