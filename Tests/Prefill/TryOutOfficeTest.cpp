// The try-out office as a new user meets it: build/bin/qivo-office started as README starts it,
// the keys it prints set in a copy of the program's configuration, and every exchange of the
// program made against it: verification (the first request signed over the computer
// information), the password it issues, the pre-fill download taken into the return, a lodgment
// to its receipt and the update check. Ctrl+C ends it and takes its certificate authority along.

#include "PrefillDownload.h"
#include "StandInFixture.h"
#include "TryOutOfficeProcess.h"

#include "ELSText.h"
#include "EncipheredComputerInfo.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "LodgedReturn.h"
#include "PrefillConfiguration.h"
#include "PrefillSections.h"
#include "QivoLodgement.h"
#include "QivoVerify.h"
#include "ServerCommunicationCommon.h"
#include "UpdateManager.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>

using namespace prefill;

namespace {

constexpr const char* kTfn = "123456782";

class TryOutOffice : public TServiceFixture {
 protected:
  void SetUp() override {
    TServiceFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(tryOut.Start(dir.path()));
    SetFieldStr(1, QStringLiteral("123 456 782"));
    // What the window gathers beside it before the first exchange.
    const QString computer = QStringLiteral("<Data><CI><A><![CDATA[Debian GNU/Linux]]></A></CI></Data>");
    const QString network = QStringLiteral(
        "<OtherData><AdditionalInfo><ZA><![CDATA[UnknownMacAddr]]></ZA>"
        "</AdditionalInfo></OtherData>");
    SetComputerInfoText(computer, false);
    SetComputerInfoText(EncipherComputerInfoText(computer), true);
    SetNonSSIDInfoText(network, false);
    SetNonSSIDInfoText(EncipherComputerInfoText(network), true);
  }
  void TearDown() override {
    ClearServiceSessionTexts();
    TServiceFixture::TearDown();
  }

  TTryOutOfficeProcess tryOut;
};

}  // namespace

TEST_F(TryOutOffice, EveryExchangeOfTheProgramSucceedsAgainstItAndCtrlCTidiesUp) {
  // Verification: the first request carries the computer information, which the office reads
  // to check the signature.
  TQivoVerify verify;
  SetupCommunicator(verify);
  verify.VerifyTFN(QString::fromLatin1(kTfn));
  ASSERT_TRUE(verify.Succeeded);
  EXPECT_EQ(verify.ErrorCode, 0) << verify.ErrorMessage.toStdString();
  TRegistrationInput in;
  in.TFN = QString::fromLatin1(kTfn);
  in.GivenName = QStringLiteral("Ada");
  in.FamilyName = QStringLiteral("Lovelace");
  in.DateOfBirth = QStringLiteral("10/12/1975");
  in.LastIssueDate = QStringLiteral("20/09/2009");
  in.ReferenceNumber = QStringLiteral("REF1");
  TQivoVerify password;
  SetupCommunicator(password);
  password.NOAAuthentication(in);
  ASSERT_TRUE(password.Succeeded);
  EXPECT_EQ(password.ErrorCode, 0) << password.ErrorMessage.toStdString();
  // The password as the lodgment screen takes it: sixteen hexadecimal digits.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(password.PIC).hasMatch())
      << password.PIC.toStdString();

  // The pre-fill download, taken into the return by the program's own sections.
  {
    TPrefillSectionRegistryScope registry;
    RegisterPrefillSections();
    TPrefillInput input;
    input.TFN = QString::fromLatin1(kTfn);
    input.PIC = password.PIC;
    TQivoPrefill prefill;
    SetupCommunicator(prefill);
    int interest = 0, dividends = 0;
    prefill.GetITRData(input, [&](const PrefillProxyResponse& r) {
      if (!r.ITRResponse || !r.ITRResponse->ITRData) return;
      const ITRDataType& data = *r.ITRResponse->ITRData;
      interest = static_cast<int>(data.BankInterest.value_or(std::vector<BankInterestType>{}).size());
      dividends = static_cast<int>(data.ShareDividend.value_or(std::vector<ShareDividendType>{}).size());
      RunPrefillDownloadOrder(r);
    });
    ASSERT_TRUE(prefill.Succeeded);
    EXPECT_EQ(prefill.ErrorCode, 0) << prefill.ErrorMessage.toStdString();
    EXPECT_EQ(interest, 2);
    EXPECT_EQ(dividends, 1);
    // Both kinds of data are taken in, as the status screen lists them.
    QStringList downloaded, all;
    for (const TPrefillStatusRow& row : PrefillStatusRows()) {
      all << row.description + QStringLiteral(": ") + row.message;
      if (row.message == QStringLiteral("Data downloaded")) downloaded << row.description;
    }
    EXPECT_EQ(downloaded.size(), 2) << all.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(downloaded.contains(QStringLiteral("Bank interest"))) << all.join(QLatin1Char('|')).toStdString();
  }

  // A lodgment to its receipt.
  SetFieldStr(27, QStringLiteral("10/12/1975"));
  SetFieldLst(ELS_TEXT_FIELD, {QStringLiteral("^AWRSI"), QStringLiteral("^ABB2010"), QStringLiteral("^AAD123456782"),
                               QStringLiteral("^ZZZ")});
  TQivoLodgement token;
  SetupCommunicator(token);
  token.GetToken(QString::fromLatin1(kTfn), password.PIC, QStringLiteral("qivo"));
  ASSERT_TRUE(token.Succeeded);
  EncryptLodgmentPayload(GetTFN(), token.PublicKey, token.Contents, token.SessionKey);
  TLodgementInput lodgment;
  lodgment.FirstName = in.GivenName;
  lodgment.LastName = in.FamilyName;
  lodgment.DOB = in.DateOfBirth;
  lodgment.Token = token.Token;
  lodgment.PrivateKeyVersion = token.KeyVersion;
  lodgment.Contents = token.Contents;
  lodgment.SessionKey = token.SessionKey;
  lodgment.FileSize = QString::number(token.Contents.size());
  lodgment.TaxYear = QStringLiteral("2010");
  lodgment.FormType = QStringLiteral("SI");
  lodgment.TaxEstimate = QStringLiteral("1,234.50");
  TQivoLodgement lodge(&token);
  SetupCommunicator(lodge);
  lodge.Lodge(QString::fromLatin1(kTfn), password.PIC, lodgment, QStringLiteral("qivo"));
  ASSERT_TRUE(lodge.Succeeded);
  EXPECT_EQ(lodge.ErrorCode, 0) << lodge.ErrorMessage.toStdString();
  EXPECT_FALSE(lodge.LodgementId.isEmpty());
  EXPECT_FALSE(lodge.LodgementDate.isEmpty());

  // "Check for updates": the control file is found and its package verifies.
  TUpdateManager updates;
  updates.SetSiteAddress(ConfiguredUpdateSite());
  updates.SetControlFile(ConfiguredUpdateControlFile());
  updates.DescriptionFilter = QStringLiteral("QIVO");
  updates.DownloadFolder = UpdateDownloadFolder();
  QStringList failures;
  updates.OnStatus = [&](const QString& text, int code, int) {
    if (code != 3) failures << text;
  };
  updates.OnNoUpdates = [](bool, bool&) {};
  int packages = -1;
  updates.OnCheckDone = [&](int n) { packages = n; };
  updates.Run();
  EXPECT_EQ(packages, 1);
  EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(QDir(UpdateDownloadFolder()).entryList(QDir::Files).size(), 1);

  // Ctrl+C: the office ends normally and its certificate authority goes with it.
  const QString authority = tryOut.values.value(QStringLiteral("Services/TrustedCAFile"));
  ASSERT_TRUE(QFileInfo::exists(authority)) << authority.toStdString();
  ASSERT_EQ(::kill(static_cast<pid_t>(tryOut.process.processId()), SIGINT), 0);
  ASSERT_TRUE(tryOut.process.waitForFinished(10000));
  EXPECT_EQ(tryOut.process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tryOut.process.exitCode(), 0);
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(authority).absolutePath()));
}
