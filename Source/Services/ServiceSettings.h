#pragma once
// The service settings: a small store of numbered, enciphered settings with which an
// administrator or the help desk redirects the four web services, sets an HTTP proxy or
// switches tracing on, and in which the program keeps its installation identifier.
//
// Where the settings live. The store has two roots:
//   machine  the file named by Services/MachineSettingsFile of the configuration
//            ("/etc/qivo/settings.ini"); an administrator writes it, the program only reads it
//            (and tries to keep the installation identifier there);
//   user     the user's own settings file (SettingsStore.h).
// In either file the settings are the entries of one group, named by Services/SettingsKey of
// the configuration; any other group is ignored. An entry's name is the setting's number
// ("5", "232010") and its value the enciphered setting written as hexadecimal text:
//   plain text = the setting followed by CR LF (Windows-1252),
//   enciphered = the file cipher (TripleDESCryptStream, Cipher.h) under the key generated
//                from the pass phrase Keys/SettingsPassPhrase (Crypto::GenerateKeyFromText,
//                32 bytes, of which the cipher uses the first 16).
//
// Settings the program reads:
//   5, 14, 22, 34  address overrides of the verification, pre-fill, lodgment and alerts
//                  services; 37 their scheme ("1" https://, anything else http://)
//   8, 17, 24, 39  proxy server, port, user name and password; 43 the proxy needs
//                  authentication ("True"/"False" or a number)
//   48             "1" switches tracing on
//   232010         the installation identifier (InstallationId.h)

#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>
#include <stdexcept>

enum class TSettingsRoot { Machine, User };

class TQivoRegistry {
 public:
  TQivoRegistry() = delete;

  // The deciphered machine setting; '' when absent. A value that does not decipher raises
  // ECipherException ("Invalid file format").
  static QString ReadSetting(const QString& name);

  // The service addresses: the override with ApplyScheme, else the built-in address (the
  // configured service host, Services/Host, and the service's path) when useDefault is true,
  // else ''. A built-in address is '' while no service host is configured.
  static QString GetVerificationServiceURL(bool useDefault);
  static QString GetPrefillServiceURL(bool useDefault);
  static QString GetLodgementServiceURL(bool useDefault);
  static QString GetAlertsServiceURL(bool useDefault);
  // Removes a leading "https://" (else "http://"), any case, and puts "https://" in front when
  // flag is exactly "1", else "http://".
  static QString ApplyScheme(const QString& url, const QString& flag);

  static QString GetProxyServer(bool useDefault);
  static QString GetProxyPort(bool useDefault);
  static QString GetProxyUser(bool useDefault);
  static QString GetProxyPassword(bool useDefault);
  // Setting 43 as a Boolean: "true"/"false" in any case, or a number (non-zero is true); False
  // when absent. Any other text raises EConvertError.
  static bool ProxyNeedsAuth();
  static bool TraceEnabled();

  // The installation identifier under the chosen root.
  static QString ReadAsid(bool fromMachine);
  // Writes it; raises ESettingsWriteError when the file cannot be written.
  static void WriteAsid(const QString& value, bool toMachine);

  static QByteArray EncipherSetting(const QString& text);
  static QString DecipherSetting(const QByteArray& bytes);

  // Reads or writes one setting under a root (the administrator's tools and the tests write
  // settings through it; the program itself writes only the installation identifier).
  static QString ReadSettingFrom(const QString& name, TSettingsRoot root);
  static void WriteSetting(const QString& name, const QString& text, TSettingsRoot root);
  // The settings file of a root.
  static QString SettingsFileOf(TSettingsRoot root);

  // Whether the machine settings hold the key at path (a path of groups, "A\B\C"): an entry
  // or a group of that name. The helpdesk build lodges only where the key kShowLodgeKey exists.
  static bool MachineKeyExists(const QString& path);
};

// The machine key that lets the helpdesk build lodge.
inline const QString kShowLodgeKey = QStringLiteral("SOFTWARE\\ZRV\\showLodge");

class ESettingsWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The paths of the four services on the service host.
inline constexpr const char* kVerificationServicePath = "/qivoVerificationProxy/qivoVerificationProxy.asmx";
inline constexpr const char* kPrefillServicePath = "/qivoPrefillProxy/qivoPrefillProxy.asmx";
inline constexpr const char* kLodgmentServicePath = "/qivoLodgementProxy/qivoLodgementProxy.asmx";
inline constexpr const char* kAlertsServicePath = "/qivoAlertsProxy/qivoAlertsProxy.asmx";

// The proxy through which all HTTPS traffic goes. True when a proxy is configured and usable;
// the outputs always receive the proxy values kept for this run. A proxy server without a port
// shows "Proxy settings does not contain a port number" and gives false. A proxy that needs
// authentication without a stored user or password asks for them once ("Proxy Credentials");
// what the user typed is kept for the rest of the run, never written anywhere.
bool GetProxySettings(QString& server, QString& port, QString& user, QString& password);
// Forgets the kept proxy values (a new run; tests).
void ResetProxyCache();

// The "Proxy Credentials" question: user name and password are filled in before and read back
// after, whatever button closed it; true for OK. The program installs the dialog at start-up;
// without one the question is answered with Cancel.
using TProxyCredentialsPrompt = std::function<bool(QString& username, QString& password)>;
void SetProxyCredentialsPrompt(TProxyCredentialsPrompt prompt);

// The name of the signed-in user; '' when it cannot be read.
QString SignedInUserName();
