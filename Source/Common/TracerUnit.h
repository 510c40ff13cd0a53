#pragma once
// A minimal call tracer for diagnosing the navigator. Code marks the entry and exit of its
// routines and writes information lines; each line carries a time stamp, a level and an
// indentation by call depth. Tracing is a build switch (QIVO_TRACE, off in the program):
// switched off, every call goes to a tracer that writes nothing.

#include <QFile>
#include <QString>
#include <QStringList>
#include <stdexcept>

enum TTraceLevel { tlEnter, tlExit, tlError, tlWarn, tlInfo };

// The trace file cannot be created or written.
class ETraceFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCustomTracer {
 public:
  TCustomTracer() = default;
  virtual ~TCustomTracer() = default;
  TCustomTracer(const TCustomTracer&) = delete;
  TCustomTracer& operator=(const TCustomTracer&) = delete;

  // Pushes the name on the call stack, then writes ">> name" (indented by the new depth).
  void Enter(const QString& name);
  // Writes "<< name" of the innermost call at its depth, then pops it.
  void Exit();
  void Info(const QString& text);
  // Writes one line: time stamp, level and text indented by two blanks per open call.
  void Log(TTraceLevel level, const QString& text);

 protected:
  // Writes one finished line.
  virtual void Write(const QString& line) = 0;

 private:
  QStringList FStack;
};

class TNullTracer : public TCustomTracer {
 protected:
  void Write(const QString&) override {}
};

class TFileTracer : public TCustomTracer {
 public:
  // Creates or empties the trace file; throws ETraceFileError when it cannot.
  explicit TFileTracer(const QString& path = DefaultTracePath());
  // The program's own path with its extension replaced by "_trace.txt".
  static QString DefaultTracePath();

 protected:
  // Writes the line and a line break and flushes at once; throws ETraceFileError on failure.
  void Write(const QString& line) override;

 private:
  QFile FFile;
};

// The program's tracer, created on first use: a file tracer when tracing is built in,
// otherwise a tracer that writes nothing.
TCustomTracer& GetTracer();
void TraceEnter(const QString& name);
void TraceExit();
void TraceInfo(const QString& text);
