#pragma once
// An X server of its own for a test or a benchmark that looks at the program as a desktop shows it:
// an Xvfb with openbox as its window manager, started on demand and ended with this object.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

class TXServer {
 public:
  TXServer() = default;
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;
  ~TXServer() {
    for (QProcess* p : {&FWindowManager, &FServer})
      if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(5000)) p->kill();
        p->waitForFinished();
      }
  }

  // Starts the server with one screen of `screen` ("1280x1024x24") and the window manager on it;
  // the display's name (":99"), empty when none could be had (Why() says why).
  QString Start(const QString& screen, const QStringList& moreArguments = {}) {
    // The server writes its display's number to its output once it takes connections.
    FServer.start(QStringLiteral("Xvfb"),
                  QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")} +
                      moreArguments);
    QByteArray number;
    while (!number.contains('\n') && FServer.waitForReadyRead(10000)) number += FServer.readAllStandardOutput();
    if (!number.contains('\n')) return Fail("Xvfb did not start (scripts/install-deps installs it)");
    const QString display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    FWindowManager.setProcessEnvironment(env);
    FWindowManager.setStandardOutputFile(QProcess::nullDevice());
    FWindowManager.setStandardErrorFile(QProcess::nullDevice());
    FWindowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!FWindowManager.waitForStarted(10000)) return Fail("openbox did not start (scripts/install-deps installs it)");
    // The window manager is at work once it has marked the root window as managed.
    for (int i = 0; i < 200; ++i) {
      QProcess check;
      check.setProcessEnvironment(env);
      check.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
      check.waitForFinished(5000);
      if (check.readAllStandardOutput().contains("window id")) return display;
      QThread::msleep(50);
    }
    return Fail("openbox did not take the display");
  }
  const char* Why() const { return FWhy; }

 private:
  QString Fail(const char* why) {
    FWhy = why;
    return QString();
  }
  const char* FWhy = "";
  QProcess FServer, FWindowManager;
};
