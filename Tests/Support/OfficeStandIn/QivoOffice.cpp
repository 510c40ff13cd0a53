// qivo-office: runs the revenue office's stand-in by hand for a try-out of the program's
// exchanges: verification, the pre-fill download, alerts, lodgment and the update site. It prints
// the configuration lines that make the program talk to it, and ends on Ctrl+C (or when told to
// end), taking its temporary certificate authority with it.
//
//   qivo-office [--port N] [--config FILE]

#include "AlertsOperations.h"
#include "OfficeStandIn.h"
#include "PrefillOffice.h"

#include "HttpsClient.h"
#include "ProgramConfig.h"
#include "SourcePaths.h"
#include "UpdateManager.h"

#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// The update site the office serves, its control file and its one package.
constexpr const char* kUpdateSite = "/content/downloads/qivo2010";
constexpr const char* kPackageName = "qivo2010-2010.2.0-tryout.txt";
const QByteArray kPackage =
    "qivo 2010, try-out update package.\n"
    "The revenue office's stand-in serves this file to show the update check at work;\n"
    "there is nothing to install.\n";

// Ctrl+C, a closed terminal and a request to end reach the event loop through a pipe, so that the
// program ends normally and its temporary folder is removed.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
}

bool QuitOnSignals() {
  if (pipe(g_signalPipe) != 0) return false;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), &QCoreApplication::quit);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP})
    if (sigaction(signal, &action, nullptr) != 0) return false;
  return true;
}

// What the office serves beside the handlers of the tests: data that passes the program's own
// checks (a password of sixteen hexadecimal digits shared by verification and alerts, a pre-fill
// download, an update whose digest verifies).
void PrepareForTryOut(TOfficeStandIn& office, TAlertsOffice& alerts, const std::shared_ptr<TPrefillOffice>& prefill) {
  office.Verification.pic = alerts.pic;
  prefill->response = TryOutPrefillResponse();
  InstallPrefillOperations(office, prefill);
  const QString site = QString::fromLatin1(kUpdateSite);
  office.AddFile(site + QLatin1Char('/') + QLatin1String(kPackageName), kPackage, "application/octet-stream");
  const QString digest = QString::fromLatin1(QCryptographicHash::hash(kPackage, QCryptographicHash::Sha256).toHex());
  const QString control = QStringLiteral("QIVO, qivo 2010 try-out update, 1, 2010.2.0.0, %1, %2, %3\r\n")
                              .arg(kPackage.size())
                              .arg(QLatin1String(kPackageName), digest);
  const QString controlFile = ConfiguredUpdateControlFile();
  office.AddFile(site + QLatin1Char('/') + controlFile, control.toUtf8(), "text/plain");
}

}  // namespace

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
  if (!QuitOnSignals()) {
    std::fprintf(stderr, "qivo-office: cannot take Ctrl+C.\n");
    return 1;
  }
  TOfficeStandIn office;
  const auto alerts = InstallAlertsOperations(office);
  // What the alerts service is asked, as it is asked: the user sees a sign-up arrive.
  alerts->report = [](const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
  };
  const auto prefill = std::make_shared<TPrefillOffice>();
  PrepareForTryOut(office, *alerts, prefill);
  if (office.Start(static_cast<quint16>(port)) == 0) {
    std::fprintf(stderr, "qivo-office: cannot listen on 127.0.0.1:%u.\n", port);
    return 1;
  }
  const QString fingerprint =
      CertificateFingerprintText(SharedTestPki().Server(TServerCertificateKind::Valid).certificate.toDer());
  std::printf(
      "The revenue office's stand-in is listening on %s\n"
      "(configuration read from %s).\n\n"
      "Set these keys in the program's qivo.conf (beside the program, or a copy named by the\n"
      "environment variable QIVO_CONFIG), each in its group:\n\n"
      "[Services] Host=%s\n"
      "[Services] TrustedCAFile=%s\n"
      "[Services] CertificatePins=\"127.0.0.1|%s\"\n"
      "[Updates] Site=%s\n\n"
      "The certificates are made for this run only. Stop with Ctrl+C.\n",
      qPrintable(office.BaseUrl()), qPrintable(ProgramConfig::FileName()), qPrintable(office.BaseUrl()),
      qPrintable(SharedTestPki().TrustedCAFile()), qPrintable(fingerprint),
      qPrintable(office.Url(QString::fromLatin1(kUpdateSite))));
  std::fflush(stdout);
  const int status = app.exec();
  std::printf("qivo-office: ended.\n");
  return status;
}
