/*
 * Looks up enciphered, numbered settings in a machine or user settings file and builds service
 * addresses and proxy values from them. A read checks the number, fetches the hexadecimal text,
 * deciphers it and keeps the first line; a write enciphers the text and stores it as hexadecimal.
 * Addresses are worked out afresh on every call, while proxy values also pass through a cache for
 * the run, where typed credentials stay. A damaged value raises ECipherException, so even a
 * request for an address can throw.
 */
#include "ServiceSettings.h"

#include "AppMessages.h"
#include "Cipher.h"
#include "ConvertError.h"
#include "Crypto.h"
#include "ProgramConfig.h"
#include "ProgramHooks.h"
#include "SettingsStore.h"
#include "Windows1252.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString kPassPhraseKey = QStringLiteral("Keys/SettingsPassPhrase");
const QString kSettingsGroupKey = QStringLiteral("Services/SettingsKey");
const QString kMachineFileKey = QStringLiteral("Services/MachineSettingsFile");
const QString kServiceHostKey = QStringLiteral("Services/Host");

const QString kAsidSetting = QStringLiteral("232010");

QByteArray SettingsKey() {
  return Crypto::GenerateKeyFromText(ProgramConfig::RequiredValue(kPassPhraseKey).toLatin1(), 32);
}

QString SettingsGroup() { return ProgramConfig::RequiredValue(kSettingsGroupKey); }

// Names the store recognises: "0" to "50" and "232000" to "232050".
bool RecognisedName(const QString& name) {
  bool ok = false;
  const int n = name.toInt(&ok);
  // Converting back and comparing leaves one spelling for each number: 05 and +5 both parse as 5
  // but differ from its text, so they are refused.
  if (!ok || name != QString::number(n)) return false;
  return (n >= 0 && n <= 50) || (n >= 232000 && n <= 232050);
}

std::unique_ptr<QSettings> OpenRoot(TSettingsRoot root) {
  if (root == TSettingsRoot::User) return OpenSettings();
  return std::make_unique<QSettings>(TQivoRegistry::SettingsFileOf(root), QSettings::IniFormat);
}

QString Override(const char* number) {
  // Only the address decides whether an override exists; setting 37 is read afterwards and
  // replaces any scheme the address carries.
  const QString url = TQivoRegistry::ReadSetting(QString::fromLatin1(number));
  if (url.isEmpty()) return {};
  return TQivoRegistry::ApplyScheme(url, TQivoRegistry::ReadSetting(QStringLiteral("37")));
}

// The built-in address of a service: the configured host and the service's path; '' while no
// host is configured.
QString BuiltInAddress(const char* path) {
  QString host = ProgramConfig::Value(kServiceHostKey).trimmed();
  if (host.isEmpty()) return {};
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  // The service paths begin with a slash, so the host has lost its trailing ones by now. A host
  // that already names a scheme keeps it.
  if (!host.contains(QStringLiteral("://"))) host.prepend(QStringLiteral("https://"));
  return host + QString::fromLatin1(path);
}

QString ServiceURL(const char* overrideName, const char* path, bool useDefault) {
  const QString url = Override(overrideName);
  if (!url.isEmpty()) return url;
  return useDefault ? BuiltInAddress(path) : QString();
}

bool StrToBool(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  // Numbers count too: 0 gives false, -1 and 0.5 give true, while yes or an empty text is no
  // number and raises EConvertError.
  const double n = t.toDouble(&ok);
  if (!ok) throw EConvertError(("'" + text + "' is not a valid boolean value").toStdString());
  return n != 0;
}

// The proxy values kept for the run.
struct TProxyCache {
  QString server, port, user, password;
  bool needsAuth = false;
};
TProxyCache& Cache() {
  static TProxyCache cache;
  return cache;
}
TProxyCredentialsPrompt& Prompt() {
  static TProxyCredentialsPrompt prompt;
  return prompt;
}

void Deliver(QString& server, QString& port, QString& user, QString& password) {
  const TProxyCache& c = Cache();
  server = c.server;
  port = c.port;
  user = c.user;
  password = c.password;
}

}  // namespace

// ---- the store --------------------------------------------------------------------------

QString TQivoRegistry::SettingsFileOf(TSettingsRoot root) {
  if (root == TSettingsRoot::User) return OpenSettings()->fileName();
  return ProgramConfig::RequiredValue(kMachineFileKey);
}

bool TQivoRegistry::MachineKeyExists(const QString& path) {
  QString key = path;
  key.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (key.startsWith(QLatin1Char('/'))) key.remove(0, 1);
  if (key.isEmpty() || !QFileInfo::exists(SettingsFileOf(TSettingsRoot::Machine))) return false;
  const auto settings = OpenRoot(TSettingsRoot::Machine);
  if (settings->contains(key)) return true;
  // QSettings::contains finds entries only, so a group is looked for among its parent's children:
  // for SOFTWARE/ZRV/showLodge, showLodge within SOFTWARE/ZRV. Without a slash the index is -1 and
  // mid(0) is the whole name, sought at the root.
  const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
  if (slash >= 0) settings->beginGroup(key.left(slash));
  return settings->childGroups().contains(key.mid(slash + 1));
}

QString TQivoRegistry::ReadSettingFrom(const QString& name, TSettingsRoot root) {
  if (!RecognisedName(name)) return {};
  if (root == TSettingsRoot::Machine && !QFileInfo::exists(SettingsFileOf(root))) return {};
  auto settings = OpenRoot(root);
  settings->beginGroup(SettingsGroup());
  const QString hex = settings->value(name).toString().trimmed();
  settings->endGroup();
  if (hex.isEmpty()) return {};
  // A value that is not whole hexadecimal pairs is damaged like one that does not decipher.
  static const QRegularExpression kHex(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
  // QByteArray::fromHex skips characters that are not hexadecimal and would quietly yield other
  // bytes, so the text is tested first.
  if (!kHex.match(hex).hasMatch()) throw ECipherException();
  return DecipherSetting(QByteArray::fromHex(hex.toLatin1()));
}

void TQivoRegistry::WriteSetting(const QString& name, const QString& text, TSettingsRoot root) {
  auto settings = OpenRoot(root);
  settings->beginGroup(SettingsGroup());
  settings->setValue(name, QString::fromLatin1(EncipherSetting(text).toHex().toUpper()));
  settings->endGroup();
  // QSettings holds changes in memory; the sync forces them to the file so that status can report
  // a failed write.
  settings->sync();
  if (settings->status() != QSettings::NoError)
    throw ESettingsWriteError(("The settings file " + settings->fileName() + " cannot be written.").toStdString());
}

QString TQivoRegistry::ReadSetting(const QString& name) { return ReadSettingFrom(name, TSettingsRoot::Machine); }

// The line end is part of the plain text, so even an empty setting enciphers two bytes and
// DecipherSetting can tell it from a plain text with nothing in it.
QByteArray TQivoRegistry::EncipherSetting(const QString& text) {
  return TripleDESCryptStream(ToWindows1252(text) + "\r\n", SettingsKey(), true);
}

QString TQivoRegistry::DecipherSetting(const QByteArray& bytes) {
  const QByteArray plain = TripleDESCryptStream(bytes, SettingsKey(), false);
  // The plain text is a list of lines; the setting is its first line. A plain text without
  // any line is as damaged as one that does not decipher.
  if (plain.isEmpty()) throw ECipherException();
  qsizetype end = plain.indexOf('\n');
  if (end < 0) end = plain.size();
  QByteArray line = plain.left(end);
  if (line.endsWith('\r')) line.chop(1);
  // A lone CR ends the line as well: from ab CR cd CR LF the cut at LF and the chop leave ab CR
  // cd, and this leaves ab.
  const qsizetype cr = line.indexOf('\r');
  if (cr >= 0) line.truncate(cr);
  return FromWindows1252(line);
}

QString TQivoRegistry::GetVerificationServiceURL(bool useDefault) {
  return ServiceURL("5", kVerificationServicePath, useDefault);
}
QString TQivoRegistry::GetPrefillServiceURL(bool useDefault) {
  return ServiceURL("14", kPrefillServicePath, useDefault);
}
QString TQivoRegistry::GetLodgementServiceURL(bool useDefault) {
  return ServiceURL("22", kLodgmentServicePath, useDefault);
}
QString TQivoRegistry::GetAlertsServiceURL(bool useDefault) { return ServiceURL("34", kAlertsServicePath, useDefault); }

QString TQivoRegistry::ApplyScheme(const QString& url, const QString& flag) {
  QString rest = url;
  if (rest.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
    rest.remove(0, 8);
  else if (rest.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
    rest.remove(0, 7);
  return (flag == QStringLiteral("1") ? QStringLiteral("https://") : QStringLiteral("http://")) + rest;
}

QString TQivoRegistry::GetProxyServer(bool) { return ReadSetting(QStringLiteral("8")); }
QString TQivoRegistry::GetProxyPort(bool) { return ReadSetting(QStringLiteral("17")); }
QString TQivoRegistry::GetProxyUser(bool) { return ReadSetting(QStringLiteral("24")); }
QString TQivoRegistry::GetProxyPassword(bool) { return ReadSetting(QStringLiteral("39")); }

bool TQivoRegistry::ProxyNeedsAuth() {
  const QString v = ReadSetting(QStringLiteral("43"));
  // The emptiness test comes first because StrToBool raises on an empty text, and an absent
  // setting must mean no.
  return !v.isEmpty() && StrToBool(v);
}

bool TQivoRegistry::TraceEnabled() { return ReadSetting(QStringLiteral("48")) == QStringLiteral("1"); }

QString TQivoRegistry::ReadAsid(bool fromMachine) {
  return ReadSettingFrom(kAsidSetting, fromMachine ? TSettingsRoot::Machine : TSettingsRoot::User);
}

void TQivoRegistry::WriteAsid(const QString& value, bool toMachine) {
  WriteSetting(kAsidSetting, value, toMachine ? TSettingsRoot::Machine : TSettingsRoot::User);
}

// ---- the proxy ----------------------------------------------------------------------------

bool GetProxySettings(QString& server, QString& port, QString& user, QString& password) {
  TProxyCache& c = Cache();
  const QString s = TQivoRegistry::GetProxyServer(true);
  if (s.isEmpty()) {
    Deliver(server, port, user, password);
    return false;
  }
  const QString p = TQivoRegistry::GetProxyPort(true);
  if (p.isEmpty()) {
    ShowAppMessage(QStringLiteral("Proxy settings does not contain a port number"));
    Deliver(server, port, user, password);
    return false;
  }
  // The kept values change only once both server and port are known, so the early returns above
  // deliver those of an earlier call, or empty strings.
  c.server = s;
  c.port = p;
  c.needsAuth = TQivoRegistry::ProxyNeedsAuth();
  const QString storedUser = TQivoRegistry::GetProxyUser(true);
  const QString storedPassword = TQivoRegistry::GetProxyPassword(true);
  // Kept values win over stored ones, so credentials typed earlier in the run survive the next
  // call; a changed stored user is likewise not picked up while one is kept.
  if (c.user.isEmpty()) c.user = storedUser;
  if (c.password.isEmpty()) c.password = storedPassword;
  if (!c.needsAuth) {
    c.user.clear();
    c.password.clear();
  } else if (c.user.isEmpty() || c.password.isEmpty()) {
    // The question opens with the signed-in name when no user is known. On Cancel, or without a
    // prompt, the cache stays incomplete: this call still returns true, and the next one tries
    // again.
    QString u = c.user.isEmpty() ? SignedInUserName() : c.user;
    QString pw = c.password;
    if (Prompt() && Prompt()(u, pw)) {
      c.user = u;
      c.password = pw;
    }
  }
  Deliver(server, port, user, password);
  return true;
}

void ResetProxyCache() { Cache() = TProxyCache(); }

void SetProxyCredentialsPrompt(TProxyCredentialsPrompt prompt) { Prompt() = std::move(prompt); }
const TProgramHookRegistration kProxySeam("SetProxyCredentialsPrompt", [] { return bool(Prompt()); });

QString SignedInUserName() {
  // The account database is asked first, by real user id; the USER variable is the fallback and
  // gives '' when unset.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}
