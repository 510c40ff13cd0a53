#pragma once
// The computer information sent with the services' requests: a fixed set of facts about the
// computer (operating system, firmware, main board, processor, system disk, display adapter,
// one network adapter) as two small XML texts, enciphered for the request header.
//
//   ComputerInfo: <Data><CI><A><![CDATA[value]]></A> ... <O><![CDATA[]]></O></CI></Data>
//   NonSSIDInfo:  <OtherData><AdditionalInfo><ZA>..</ZA><ZB>..</ZB><ZC>..</ZC><ZD>..</ZD>
//                 </AdditionalInfo></OtherData>
//
// The items, from the host's management classes (HostInfo.h):
//   A operating system caption   B version   C service level   D serial (never sent)
//   E firmware name   F firmware serial (never sent)   G main board maker   H its serial (never
//   sent)   I processor name   J processor caption   K system disk model   L its serial (never
//   sent)   M display adapter   N its plug-and-play id   O volume serial (never sent: empty)
//   ZA hardware address (never sent: "UnknownMacAddr")   ZB adapter   ZC last disk's model
//   ZD disk serial (never sent: "Unknown")
// Identifiers of the machine or its owner are not gathered at all; an item without a value
// reads "Unknown". "&" and the registered and trade-mark signs are removed from values, "|"
// becomes "_".
//
// Encipherment: Blowfish ECB under MD5(DeriveKeyText(Keys/ComputerInfoSeed)) over the text's
// Windows-1252 bytes, its whole blocks and a final block of zeros holding the count of the
// remaining bytes in its last byte; the result as Base64, each of its characters as two
// upper-case hexadecimal digits.

#include <QString>
#include <QStringList>
#include <functional>

class IHostFiles;

struct TOSVersionInfo {
  int major = 0, minor = 0, build = 0;
  QString name;        // the system's name ("Debian GNU/Linux 12 (bookworm)")
  QString csdVersion;  // the service level; '' for none
};
// "name (Version major.minor : Build build[ : csd])".
QString FormatOSVersion(const TOSVersionInfo& v);

class TQivoComputerInfo {
 public:
  explicit TQivoComputerInfo(const IHostFiles& files);
  virtual ~TQivoComputerInfo() = default;
  // Fills the item lines ("A=value", items A to N in order, then O) and the network text.
  void Gather();
  QStringList Items;
  QString NetworkText;

 protected:
  const IHostFiles& Files;
};

class TEncryptURL : public TQivoComputerInfo {
 public:
  using TQivoComputerInfo::TQivoComputerInfo;
  QString ComputerInfoText() const;
  // Builds the computer-information text; plainComputerInfo and plainNonSSIDInfo receive the
  // plain texts, the outputs the enciphered ones.
  void Encrypt(QString& nonSSIDInfo, QString& computerInfo, QString& plainNonSSIDInfo,
               QString& plainComputerInfo) const;
};

// The encipherment of one text.
QString EncipherComputerInfoText(const QString& text);

// Gathers and enciphers on a worker thread and hands the four texts to the program's slots
// (SetComputerInfoText, SetNonSSIDInfoText) on the GUI thread; the window never waits for it.
// Once per run: a call while a gathering runs, or once its texts were handed over, does nothing
// (the texts serve every request of the run; they are gathered again only after they were
// cleared).
void StartComputerInfoThread();
// Whether a gathering has not yet handed its texts over.
bool ComputerInfoGatheringRuns();
// The same over given files (tests); onDone runs on the GUI thread after the hand-over.
void StartComputerInfoThread(const IHostFiles& files, std::function<void()> onDone);
