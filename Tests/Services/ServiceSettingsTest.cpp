// The service settings: the value cipher, the address overrides and their scheme, the proxy
// settings and the "Proxy Credentials" question.

#include "StandInFixture.h"

#include "Cipher.h"
#include "ConvertError.h"
#include "ServiceSettings.h"

#include <QSettings>

namespace {

class ServiceSettings : public TServiceFixture {
 protected:
  void Machine(const char* name, const QString& text) {
    TQivoRegistry::WriteSetting(QString::fromLatin1(name), text, TSettingsRoot::Machine);
  }
};

// A value made with the openssl command line: two-key triple DES in CBC mode under MD5 of the
// pass phrase, chaining block 0123456789ABCDEF, the text and CR LF in whole blocks and a final
// block holding the 6 remaining bytes and their count.
const char* kKnownSetting =
    "0123456789ABCDEFA795F663EF7B546FBE2E0AB0D5482081CA9404F9F48981C38631F6E8659EB696AE514BC4BC299DF88799B4C88CB3D8"
    "BF56E209639EE3B272864D85597004C5FC6B2902969233BC048E86B8764967CB1F";

}  // namespace

TEST_F(ServiceSettings, CipherKnownAnswerAndLayout) {
  EXPECT_EQ(TQivoRegistry::DecipherSetting(QByteArray::fromHex(kKnownSetting)),
            "https://services.example.kv/qivoVerificationProxy/qivoVerificationProxy.asmx");
  // An administrator's settings file holding that value as it is written.
  QSettings file(MachineFile(), QSettings::IniFormat);
  file.setValue(QStringLiteral("ZRV.qivo.2010.Services.v1/5"), QString::fromLatin1(kKnownSetting));
  file.setValue(QStringLiteral("ZRV.qivo.2010.Services.v1/37"),
                QString::fromLatin1(TQivoRegistry::EncipherSetting("1").toHex()));
  file.sync();
  EXPECT_EQ(TQivoRegistry::GetVerificationServiceURL(true),
            "https://services.example.kv/qivoVerificationProxy/qivoVerificationProxy.asmx");

  // Text + CR LF is 5 bytes: a chaining block and one final block; every encipherment differs.
  const QByteArray a = TQivoRegistry::EncipherSetting("abc");
  EXPECT_EQ(a.size(), 16);
  EXPECT_NE(a, TQivoRegistry::EncipherSetting("abc"));
  EXPECT_EQ(TQivoRegistry::DecipherSetting(a), "abc");
  EXPECT_EQ(TQivoRegistry::DecipherSetting(TQivoRegistry::EncipherSetting("")), "");
  EXPECT_EQ(TQivoRegistry::DecipherSetting(TQivoRegistry::EncipherSetting("Zoë's proxy")), "Zoë's proxy");
}

TEST_F(ServiceSettings, DamagedValuesAreInvalidFileFormat) {
  QSettings file(MachineFile(), QSettings::IniFormat);
  file.setValue(QStringLiteral("ZRV.qivo.2010.Services.v1/8"), QStringLiteral("0011223344"));  // too short
  file.setValue(QStringLiteral("ZRV.qivo.2010.Services.v1/17"), QStringLiteral("not hex at all!"));
  file.sync();
  for (const char* name : {"8", "17"}) {
    try {
      TQivoRegistry::ReadSetting(QString::fromLatin1(name));
      ADD_FAILURE() << name;
    } catch (const ECipherException& e) {
      EXPECT_STREQ(e.what(), "Invalid file format");
    }
  }
}

TEST_F(ServiceSettings, NoSettingsGiveBuiltInHttpsAddressesNoProxyNoTrace) {
  const QString host = office->BaseUrl();
  EXPECT_EQ(TQivoRegistry::GetVerificationServiceURL(true), host + "/qivoVerificationProxy/qivoVerificationProxy.asmx");
  EXPECT_EQ(TQivoRegistry::GetPrefillServiceURL(true), host + "/qivoPrefillProxy/qivoPrefillProxy.asmx");
  EXPECT_EQ(TQivoRegistry::GetLodgementServiceURL(true), host + "/qivoLodgementProxy/qivoLodgementProxy.asmx");
  EXPECT_EQ(TQivoRegistry::GetAlertsServiceURL(true), host + "/qivoAlertsProxy/qivoAlertsProxy.asmx");
  EXPECT_EQ(TQivoRegistry::GetVerificationServiceURL(false), "");
  QString s, p, u, w;
  EXPECT_FALSE(GetProxySettings(s, p, u, w));
  EXPECT_FALSE(TQivoRegistry::TraceEnabled());
  EXPECT_FALSE(TQivoRegistry::ProxyNeedsAuth());
  // Without a configured host there is no address, never a guessed one.
  ProgramConfig::SetValue(QStringLiteral("Services/Host"), QString());
  EXPECT_EQ(TQivoRegistry::GetVerificationServiceURL(true), "");
}

TEST_F(ServiceSettings, OverridesTakeTheSchemeOfSetting37) {
  struct Case {
    const char* stored;
    const char* scheme;  // null: setting 37 absent
    const char* expected;
  };
  const Case cases[] = {
      {"https://ovr.example/v.asmx", nullptr, "http://ovr.example/v.asmx"},
      {"https://ovr.example/v.asmx", "1", "https://ovr.example/v.asmx"},
      {"HTTP://ovr.example/v.asmx", "1", "https://ovr.example/v.asmx"},
      {"ovr.example:8443/v.asmx", "1", "https://ovr.example:8443/v.asmx"},
      {"ovr.example/v.asmx", "0", "http://ovr.example/v.asmx"},
  };
  for (const Case& c : cases) {
    QFile::remove(MachineFile());
    Machine("5", QString::fromLatin1(c.stored));
    if (c.scheme) Machine("37", QString::fromLatin1(c.scheme));
    EXPECT_EQ(TQivoRegistry::GetVerificationServiceURL(true), QString::fromLatin1(c.expected)) << c.stored;
    EXPECT_EQ(TQivoRegistry::GetVerificationServiceURL(false), QString::fromLatin1(c.expected)) << c.stored;
  }
  EXPECT_EQ(TQivoRegistry::ApplyScheme("https://a/b", "1 "), "http://a/b");
}

TEST_F(ServiceSettings, OnlyTheStoresOwnGroupAndNamesCount) {
  QSettings file(MachineFile(), QSettings::IniFormat);
  file.setValue(QStringLiteral("SOFTWARE.Other.Key/5"),
                QString::fromLatin1(TQivoRegistry::EncipherSetting("https://x/y").toHex()));
  file.sync();
  EXPECT_EQ(TQivoRegistry::ReadSetting("5"), "");
  Machine("51", "no such setting");
  Machine("232010", "ASID-9");
  EXPECT_EQ(TQivoRegistry::ReadSetting("51"), "");
  EXPECT_EQ(TQivoRegistry::ReadAsid(true), "ASID-9");
  EXPECT_EQ(TQivoRegistry::ReadAsid(false), "");
}

TEST_F(ServiceSettings, ProxyWithoutPortIsReportedOnEveryCallAndNotUsed) {
  Machine("8", "proxy.example");
  QString s, p, u, w;
  EXPECT_FALSE(GetProxySettings(s, p, u, w));
  EXPECT_FALSE(GetProxySettings(s, p, u, w));
  EXPECT_EQ(Shown(), QStringList(2, "Proxy settings does not contain a port number"));
}

TEST_F(ServiceSettings, ProxyCredentialsAskedOncePrefilledWithTheUser) {
  Machine("8", "proxy.example");
  Machine("17", "3128");
  Machine("43", "TRUE");
  int asked = 0;
  QString offeredUser;
  bool answer = false;
  SetProxyCredentialsPrompt([&](QString& user, QString& password) {
    ++asked;
    offeredUser = user;
    user = QStringLiteral("typed-user");
    password = QStringLiteral("typed-secret");
    return answer;
  });
  QString s, p, u, w;
  // Cancel keeps nothing and asks again on the next call.
  EXPECT_TRUE(GetProxySettings(s, p, u, w));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(offeredUser, SignedInUserName());
  EXPECT_EQ(u, "");
  answer = true;
  EXPECT_TRUE(GetProxySettings(s, p, u, w));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(s, "proxy.example");
  EXPECT_EQ(p, "3128");
  EXPECT_EQ(u, "typed-user");
  EXPECT_EQ(w, "typed-secret");
  // Kept for the run: no third question.
  EXPECT_TRUE(GetProxySettings(s, p, u, w));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(w, "typed-secret");
  // Nothing typed is written to any settings file.
  for (TSettingsRoot root : {TSettingsRoot::Machine, TSettingsRoot::User}) {
    QFile f(TQivoRegistry::SettingsFileOf(root));
    if (f.open(QIODevice::ReadOnly)) {
      EXPECT_FALSE(f.readAll().contains("typed")) << qPrintable(f.fileName());
    }
  }
}

TEST_F(ServiceSettings, ProxyAuthenticationSetting) {
  Machine("8", "proxy.example");
  Machine("17", "8080");
  Machine("24", "stored-user");
  Machine("39", "stored-password");
  int asked = 0;
  SetProxyCredentialsPrompt([&](QString&, QString&) { return ++asked > 0; });
  QString s, p, u, w;
  // Setting 43 absent: no credentials, even though 24 and 39 are set.
  EXPECT_TRUE(GetProxySettings(s, p, u, w));
  EXPECT_EQ(u, "");
  EXPECT_EQ(w, "");
  // A number switches it on; the stored user and password are used without a question.
  Machine("43", "2");
  EXPECT_TRUE(GetProxySettings(s, p, u, w));
  EXPECT_EQ(u, "stored-user");
  EXPECT_EQ(w, "stored-password");
  EXPECT_EQ(asked, 0);
  Machine("43", "perhaps");
  EXPECT_THROW(TQivoRegistry::ProxyNeedsAuth(), EConvertError);
}

TEST_F(ServiceSettings, WritingToAFolderThatCannotBeWrittenRaises) {
  ProgramConfig::SetValue(QStringLiteral("Services/MachineSettingsFile"),
                          QStringLiteral("/proc/qivo-nowhere/settings.ini"));
  EXPECT_THROW(TQivoRegistry::WriteAsid("A1", true), ESettingsWriteError);
  EXPECT_EQ(TQivoRegistry::ReadAsid(true), "");
}
