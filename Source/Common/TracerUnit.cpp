/*
 * Writes trace lines through one shared tracer: the base class keeps the stack of open calls and
 * builds each line, and a subclass decides where it goes. Enter and Exit have to come in pairs,
 * since the stack depth sets the indentation of the lines between them.
 */
#include "TracerUnit.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {
// Indexed by TTraceLevel, so the order must match the enum.
const char* const kLevelNames[] = {"ENTER", "EXIT", "ERROR", "WARN", "INFO"};
}

void TCustomTracer::Log(TTraceLevel level, const QString& text) {
  Write(Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QStringLiteral(" | ") +
        QString::asprintf("%5s", kLevelNames[level]) + QStringLiteral(" | ") + QString(2 * FStack.size(), QChar(' ')) +
        text);
}

void TCustomTracer::Enter(const QString& name) {
  FStack.append(name);
  Log(tlEnter, QStringLiteral(">> ") + name);
}

void TCustomTracer::Exit() {
  // Written before the name is removed, so the line stands at the same indentation as its Enter
  // line. With no open call the name is left empty.
  Log(tlExit, QStringLiteral("<< ") + (FStack.isEmpty() ? QString() : FStack.last()));
  if (!FStack.isEmpty()) FStack.removeLast();
}

void TCustomTracer::Info(const QString& text) { Log(tlInfo, text); }

QString TFileTracer::DefaultTracePath() {
  const QFileInfo program(QCoreApplication::applicationFilePath());
  QString name = program.fileName();
  const qsizetype dot = name.lastIndexOf(QChar('.'));
  // A name whose only dot comes first is kept whole; "qivo.exe" gives "qivo_trace.txt".
  if (dot > 0) name.truncate(dot);
  return program.dir().filePath(name + QStringLiteral("_trace.txt"));
}

TFileTracer::TFileTracer(const QString& path) : FFile(path) {
  if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    throw ETraceFileError(
        QStringLiteral("Cannot create the trace file %1: %2").arg(path, FFile.errorString()).toStdString());
}

void TFileTracer::Write(const QString& line) {
  const QByteArray bytes = line.toUtf8() + '\n';
  // Flushing after each line keeps the earlier lines in the file if the program then stops
  // abruptly.
  if (FFile.write(bytes) != bytes.size() || !FFile.flush())
    throw ETraceFileError(
        QStringLiteral("Cannot write the trace file %1: %2").arg(FFile.fileName(), FFile.errorString()).toStdString());
}

TCustomTracer& GetTracer() {
#ifdef QIVO_TRACE
  static const std::unique_ptr<TCustomTracer> tracer = std::make_unique<TFileTracer>();
#else
  static const std::unique_ptr<TCustomTracer> tracer = std::make_unique<TNullTracer>();
#endif
  return *tracer;
}

void TraceEnter(const QString& name) { GetTracer().Enter(name); }
void TraceExit() { GetTracer().Exit(); }
void TraceInfo(const QString& text) { GetTracer().Info(text); }
