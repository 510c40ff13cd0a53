#include "EncipheredComputerInfo.h"

#include "ComputerInfo.h"
#include "Crypto.h"
#include "HostInfo.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

const QString kUnknown = QStringLiteral("Unknown");

struct TItem {
  char name;
  const char* source;  // class "." property; empty: never gathered
};
constexpr TItem kItems[] = {
    {'A', "OperatingSystem.Caption"},
    {'B', "OperatingSystem.Version"},
    {'C', "OperatingSystem.CSDVersion"},
    {'D', ""},
    {'E', "BIOS.Name"},
    {'F', ""},
    {'G', "Baseboard.Manufacturer"},
    {'H', ""},
    {'I', "Processor.Name"},
    {'J', "Processor.Caption"},
    {'K', "DiskDrive.Model"},
    {'L', ""},
    {'M', "VideoController.Caption"},
    {'N', "VideoController.PNPDeviceID"},
};

// The last value of the property over all rows, trimmed; '' when none.
QString LastValue(const IHostFiles& files, const QString& cls, const QString& property) {
  QString value;
  for (const THostRow& row : HostRows(files, QStringLiteral("Win32_") + cls)) {
    const QString v = row.value(property).trimmed();
    if (!v.isEmpty()) value = v;
  }
  return value;
}

QString Cleaned(QString v) {
  v.remove(QLatin1Char('&'));
  v.remove(QChar(0x00AE));
  v.remove(QChar(0x2122));
  return v;
}

QString Cdata(const QString& name, const QString& value) {
  return QLatin1Char('<') + name + QStringLiteral("><![CDATA[") + value + QStringLiteral("]]></") + name +
         QLatin1Char('>');
}

}  // namespace

QString FormatOSVersion(const TOSVersionInfo& v) {
  return QStringLiteral("%1 (Version %2.%3 : Build %4%5)")
      .arg(v.name)
      .arg(v.major)
      .arg(v.minor)
      .arg(v.build)
      .arg(v.csdVersion.isEmpty() ? QString() : QStringLiteral(" : ") + v.csdVersion);
}

TQivoComputerInfo::TQivoComputerInfo(const IHostFiles& files) : Files(files) {}

void TQivoComputerInfo::Gather() {
  Items.clear();
  bool found = false;
  const QString systemDisk = SystemDiskName(Files);
  for (const TItem& item : kItems) {
    QString value;
    const QString source = QString::fromLatin1(item.source);
    if (item.name == 'K') {
      const QString device = QStringLiteral("/sys/class/block/") + systemDisk + QStringLiteral("/device/");
      if (!systemDisk.isEmpty())
        value = (HostText(Files, device + QStringLiteral("vendor")) + QLatin1Char(' ') +
                 HostText(Files, device + QStringLiteral("model")))
                    .trimmed();
    } else if (!source.isEmpty()) {
      value = LastValue(Files, source.section(QLatin1Char('.'), 0, 0), source.section(QLatin1Char('.'), 1));
    }
    if (value.isEmpty()) value = kUnknown;
    if (value != kUnknown) found = true;
    Items << QString(QLatin1Char(item.name)) + QLatin1Char('=') + Cleaned(value);
  }
  Items << QStringLiteral("O=");

  // The network text: the first adapter with a name, the last disk's model.
  QString adapter;
  for (const THostRow& row : HostRows(Files, QStringLiteral("Win32_NetworkAdapter")))
    if (!row.value(QStringLiteral("ProductName")).isEmpty()) {
      adapter = row.value(QStringLiteral("ProductName")).trimmed();
      break;
    }
  QString diskModel = LastValue(Files, QStringLiteral("DiskDrive"), QStringLiteral("Model"));
  if (diskModel.isEmpty()) diskModel = kUnknown;
  if (adapter.isEmpty()) adapter = QStringLiteral("UnknownAdapterName");
  NetworkText = QStringLiteral("<OtherData><AdditionalInfo>") +
                Cdata(QStringLiteral("ZA"), QStringLiteral("UnknownMacAddr")) + Cdata(QStringLiteral("ZB"), adapter) +
                Cdata(QStringLiteral("ZC"), diskModel) + Cdata(QStringLiteral("ZD"), kUnknown) +
                QStringLiteral("</AdditionalInfo></OtherData>");

  if (!found) {
    // Nothing answered: the system's own version texts stand in for A, E, I and J.
    TOSVersionInfo v;
    const TOSVersion os = GetOSVersion();
    v.major = os.major;
    v.minor = os.minor;
    v.build = os.build;
    v.name = os.productName;
    Items.clear();
    for (const TItem& item : kItems) {
      QString value = kUnknown;
      if (item.name == 'A') value = FormatOSVersion(v);
      Items << QString(QLatin1Char(item.name)) + QLatin1Char('=') + value;
    }
    Items << QStringLiteral("O=");
  }
  for (QString& line : Items) line.replace(QLatin1Char('|'), QLatin1Char('_'));
  NetworkText.replace(QLatin1Char('|'), QLatin1Char('_'));
}

QString TEncryptURL::ComputerInfoText() const {
  QString text = QStringLiteral("<Data><CI>");
  for (const QString& line : Items) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    text += Cdata(line.left(eq), line.mid(eq + 1));
  }
  return text + QStringLiteral("</CI></Data>");
}

QString EncipherComputerInfoText(const QString& text) {
  const QString seed = ProgramConfig::RequiredValue(QStringLiteral("Keys/ComputerInfoSeed"));
  const QByteArray key = Crypto::Md5(DeriveKeyText(seed).toLatin1());
  QByteArray data = ToWindows1252(text);
  const int remaining = static_cast<int>(data.size() % 8);
  QByteArray last(8, '\0');
  for (int i = 0; i < remaining; ++i) last[i] = data[data.size() - remaining + i];
  last[7] = static_cast<char>(remaining);
  data.chop(remaining);
  const QByteArray cipher = Crypto::BlowfishEcb(key, data + last, true);
  return QString::fromLatin1(cipher.toBase64().toHex().toUpper());
}

void TEncryptURL::Encrypt(QString& nonSSIDInfo, QString& computerInfo, QString& plainNonSSIDInfo,
                          QString& plainComputerInfo) const {
  plainComputerInfo = ComputerInfoText();
  plainNonSSIDInfo = NetworkText;
  nonSSIDInfo = EncipherComputerInfoText(plainNonSSIDInfo);
  computerInfo = EncipherComputerInfoText(plainComputerInfo);
}

namespace {
// The gathering threads not yet finished: the application waits for them as it ends, so that a
// program closed (or a test ended) while one runs does not pull the host files and the cipher
// library from under it.
QList<QPointer<QThread>>& GatheringThreads() {
  static QList<QPointer<QThread>> threads;
  return threads;
}

// The window comes first: the gathering starts as the first screen is painted, and on a busy or
// single processor it would take equal turns with that painting. The calling thread runs at a
// lower weight (a higher nice value: on Linux each thread has its own); it still gets its share
// of a busy processor, so the gathering is not starved.
void GiveWayToTheWindow() {
#ifdef __linux__
  const auto self = static_cast<id_t>(syscall(SYS_gettid));
  setpriority(PRIO_PROCESS, self, std::min(getpriority(PRIO_PROCESS, self) + 10, 19));
#endif
}

void WaitForGatheringThreads() {
  for (const QPointer<QThread>& thread : std::as_const(GatheringThreads()))
    if (thread) thread->wait();
  GatheringThreads().clear();
}
}  // namespace

void StartComputerInfoThread(const IHostFiles& files, std::function<void()> onDone) {
  QThread* thread = QThread::create([&files, onDone] {
    GiveWayToTheWindow();
    QString nonSSID, computer, plainNonSSID, plainComputer;
    try {
      TEncryptURL info(files);
      info.Gather();
      info.Encrypt(nonSSID, computer, plainNonSSID, plainComputer);
    } catch (const std::exception&) {
      return;  // no hand-over: the requests go without computer information this run
    }
    // The hand-over runs on the GUI thread, so a request being built there never sees a slot
    // half written.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [=] {
          SetComputerInfoText(plainComputer, false);
          SetComputerInfoText(computer, true);
          SetNonSSIDInfoText(plainNonSSID, false);
          SetNonSSIDInfoText(nonSSID, true);
          if (onDone) onDone();
        },
        Qt::QueuedConnection);
  });
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  GatheringThreads().removeAll(nullptr);
  if (GatheringThreads().isEmpty()) qAddPostRoutine(WaitForGatheringThreads);
  GatheringThreads().append(thread);
  thread->start(QThread::LowPriority);
}

bool ComputerInfoGatheringRuns() {
  GatheringThreads().removeAll(nullptr);
  return !GatheringThreads().isEmpty();
}

void StartComputerInfoThread() {
  if (ComputerInfoGatheringRuns() || !GetComputerInfoText(true).isEmpty()) return;
  StartComputerInfoThread(RealHostFiles(), {});
}
