// qivo-office: runs the revenue office's stand-in by hand for a try-out of the program's
// exchanges. It prints the configuration lines that make the program talk to it.
//
//   qivo-office [--port N] [--config FILE]

#include "AlertsOperations.h"
#include "OfficeStandIn.h"

#include "HttpsClient.h"
#include "ProgramConfig.h"
#include "SourcePaths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("qivo-office"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The revenue office's stand-in for a try-out of qivo 2010."));
  parser.addHelpOption();
  QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default: any free port)."),
                                QStringLiteral("N"), QStringLiteral("0"));
  QCommandLineOption configOption(QStringLiteral("config"),
                                  QStringLiteral("The program's configuration file (namespaces and keys)."),
                                  QStringLiteral("FILE"));
  parser.addOption(portOption);
  parser.addOption(configOption);
  parser.process(app);

  try {
    if (parser.isSet(configOption))
      ProgramConfig::LoadFile(parser.value(configOption));
    else if (qEnvironmentVariableIsSet("QIVO_CONFIG") ||
             QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/qivo.conf")))
      ProgramConfig::Load();
    else
      ProgramConfig::LoadFile(QString::fromUtf8(SourceConfigPath()));
  } catch (const EProgramConfigError& e) {
    std::fprintf(stderr, "qivo-office: %s\n", e.what());
    return 1;
  }

  bool ok = false;
  const uint port = parser.value(portOption).toUInt(&ok);
  if (!ok || port > 65535) {
    std::fprintf(stderr, "qivo-office: the port must be a number from 0 to 65535.\n");
    return 1;
  }
  TOfficeStandIn office;
  const auto alerts = InstallAlertsOperations(office);
  if (office.Start(static_cast<quint16>(port)) == 0) {
    std::fprintf(stderr, "qivo-office: cannot listen on 127.0.0.1:%u.\n", port);
    return 1;
  }
  const QString fingerprint =
      CertificateFingerprintText(SharedTestPki().Server(TServerCertificateKind::Valid).certificate.toDer());
  std::printf(
      "The revenue office's stand-in is listening on %s\n"
      "(configuration read from %s).\n\n"
      "Put these lines into the [Services] group of the program's qivo.conf (beside the program,\n"
      "or a copy named by the environment variable QIVO_CONFIG):\n\n"
      "Host=%s\n"
      "TrustedCAFile=%s\n"
      "CertificatePins=\"127.0.0.1|%s\"\n\n"
      "The certificates are made for this run only. Stop with Ctrl+C.\n",
      qPrintable(office.BaseUrl()), qPrintable(ProgramConfig::FileName()), qPrintable(office.BaseUrl()),
      qPrintable(SharedTestPki().TrustedCAFile()), qPrintable(fingerprint));
  std::fflush(stdout);
  return app.exec();
}
