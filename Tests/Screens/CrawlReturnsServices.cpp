// The areas of the crawl that need something outside the return: the revenue office's answers
// (verification, the pre-fill download and the alerts service, played by the office's stand-in),
// last year's return file in the folder the roll-over searches, an update site, a return file in
// the documents folder and the mode for vision-impaired users; and two numbers that only answers
// typed on earlier screens lead to (the trustee's credits of a managed fund, an occupation the
// checks find missing). Each area's `begin` puts its part in place and `end` takes it away again.
//
// A few screens keep a choice in no field of the return (the row of last year's file, the alerts
// subscription's choice, the Medicare download box): a fill arranges that choice as a user makes
// it, on the screen once the crawl has shown it.

#include "../Validation/CheckFixtures.h"
#include "AlertsData.h"
#include "AlertsOperations.h"
#include "CrawlReturns.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "IdentityRoutines.h"
#include "PrefillConfiguration.h"
#include "PrefillDownload.h"
#include "PrefillOffice.h"
#include "PreviousYearWriter.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "QivoFile.h"
#include "RolloverFixture.h"
#include "SaveOpen.h"
#include "ServerCommunicationCommon.h"
#include "StandInConfig.h"
#include "Worksheets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString kSvcPassword = QStringLiteral("0123456789ABCDEF");
constexpr const char* kSvcUpdateSite = "/content/downloads/qivo2010";

// ---- the office's stand-in --------------------------------------------------------------------

// The settings an area of the office changes, put back by its end.
const char* const kSvcSettings[] = {
    "Services/MachineSettingsFile", "Services/SystemAsidFile", "Services/Host",          "Services/TrustedCAFile",
    "Services/CertificatePins",     "Services/TimeoutMs",      "Services/MaxReplyBytes", "Updates/Site",
    "Updates/DownloadFolder"};

struct TSvcOffice {
  QTemporaryDir folder;
  TOfficeStandIn office;
  std::shared_ptr<TAlertsOffice> alerts;
  std::shared_ptr<TPrefillOffice> prefill = std::make_shared<TPrefillOffice>();
  std::vector<std::pair<QString, QString>> settings;
  TServerExchangeHooks hooks;
  QString esid, computerInfo[2], nonSSIDInfo[2];
};
std::unique_ptr<TSvcOffice>& SvcOffice() {
  static std::unique_ptr<TSvcOffice> office;
  return office;
}

// Starts the stand-in with every service of the office, points the program at it and lets
// `arrange` set how it answers. The exchanges skip the pause before the progress bar is hidden:
// the crawl reads where they lead, not how long the bar stays.
void SvcOpenOffice(void (*arrange)(TSvcOffice&)) {
  auto s = std::make_unique<TSvcOffice>();
  for (const char* key : kSvcSettings)
    s->settings.emplace_back(QString::fromLatin1(key), ProgramConfig::Value(QString::fromLatin1(key)));
  s->hooks = ServerExchangeHooks();
  s->esid = GetESID();
  for (const bool enciphered : {false, true}) {
    s->computerInfo[enciphered] = GetComputerInfoText(enciphered);
    s->nonSSIDInfo[enciphered] = GetNonSSIDInfoText(enciphered);
  }
  EXPECT_NE(s->office.Start(), 0);
  ConfigureForStandIn(s->office, s->folder.path());
  s->alerts = InstallAlertsOperations(s->office);
  s->alerts->pic = kSvcPassword;
  InstallPrefillOperations(s->office, s->prefill);
  s->prefill->response.ErrorCode = 0;
  // The office checks each request's signature over the computer information the window gathered.
  (void)QTest::qWaitFor([] { return !GetComputerInfoText(false).isEmpty(); }, 3000);
  s->office.plainComputerInfo = GetComputerInfoText(false);
  s->office.plainNonSSIDInfo = GetNonSSIDInfoText(false);
  TServerExchangeHooks quick = s->hooks;
  if (const auto hide = s->hooks.hideProgressBar) quick.hideProgressBar = [hide](bool) { hide(false); };
  SetServerExchangeHooks(quick);
  GetAlertsData().Reset();
  if (arrange) arrange(*s);
  SvcOffice() = std::move(s);
}
void SvcCloseOffice() {
  std::unique_ptr<TSvcOffice> s = std::move(SvcOffice());
  if (!s) return;
  for (const auto& [key, value] : s->settings) ProgramConfig::SetValue(key, value);
  TAsid::SetProgramFolder(QString());
  SetServerExchangeHooks(s->hooks);
  ClearServiceSessionTexts();
  SetESID(s->esid);
  for (const bool enciphered : {false, true}) {
    SetComputerInfoText(s->computerInfo[enciphered], enciphered);
    SetNonSSIDInfoText(s->nonSSIDInfo[enciphered], enciphered);
  }
  GetAlertsData().Reset();
}

// ---- what a user does on a shown screen that keeps it in no field ------------------------------

// Done on the shown screen when it is of that class (and not on any other screen).
void SvcOnScreen(const char* screenClass, void (*act)(TChildForm&)) {
  TChildForm* screen = FrameWnd ? FrameWnd->CurrentScreen() : nullptr;
  if (screen && screen->GetScreenName() == QLatin1String(screenClass)) act(*screen);
}

// ---- the returns ----------------------------------------------------------------------------

// A taxpayer as the personal details hold one: what the verification forms show and send.
void SvcTaxpayer() {
  SetFieldStr(1, QString::fromLatin1(kRolloverTfn));
  SetFieldStr(6, QStringLiteral("MR"));
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(576, QStringLiteral("John"));
  SetFieldStr(27, QStringLiteral("15/03/1964"));
  SetFieldStr(11, QStringLiteral("12 Main Street"));
  SetFieldStr(13, QStringLiteral("Springfield"));
  SetFieldStr(14, QStringLiteral("NSW"));
  SetFieldStr(15, QStringLiteral("2000"));
}
// Verified before: the registration id and the given name kept from that verification.
void SvcVerifiedBefore() {
  SvcTaxpayer();
  SetFieldStr(1481, QStringLiteral("4711"));
  SetFieldStr(2169, QStringLiteral("John"));
}
// The password issued this session, shown on the password screens.
void SvcPasswordKept() {
  SvcTaxpayer();
  SessionPIC() = kSvcPassword;
  SetFieldStr(2155, QStringLiteral("True"));
}
// The Medicare statement not wanted on the download screen.
void SvcUntickMedicare() {
  SvcOnScreen("TMedicareDownload", [](TChildForm& screen) {
    if (auto* box = screen.findChild<QCheckBox*>(QStringLiteral("chkbxYes")); box && box->isChecked())
      QTest::mouseClick(box, Qt::LeftButton);
  });
}

// What the office sent back to a download: the taxpayer's own details.
prefill::PrefillProxyResponse SvcClientDetailsReply() {
  prefill::ITRDataType data;
  data.Client.emplace();
  data.Client->ClientDetail.emplace();
  data.Client->ClientDetail->FamilyName = prefill::StringItem(QStringLiteral("Citizen"));
  prefill::GetPreFillAdviceResponse advice;
  advice.ITRData = std::move(data);
  prefill::PrefillProxyResponse response;
  response.ErrorCode = 0;
  response.ITRResponse = std::move(advice);
  return response;
}
// A download that brought the taxpayer's own details: the alerts service may be used.
void SvcDownloadedClientDetails() {
  SvcTaxpayer();
  SavePrefillResponse(SvcClientDetailsReply());
}
// A return that a download pre-filled, not rolled over, with nothing left to review: the summary
// offers "To lodgment".
void SvcPrefilledReturn() {
  SvcTaxpayer();
  RunPrefillDownloadOrder(SvcClientDetailsReply());
  SetPrefillFlag(QStringLiteral("hasPrefillData"), true);
}
// The alerts: the password of this session; no subscription known yet, and e-mail alerts chosen
// with an address on the subscription screen.
void SvcChooseEmailAlerts(TChildForm& screen) {
  auto* email = screen.findChild<QRadioButton*>(QStringLiteral("EmailRadio"));
  auto* address = screen.findChild<QLineEdit*>(QStringLiteral("EmailEdit"));
  if (!email || !address) return;
  QTest::mouseClick(email, Qt::LeftButton);
  address->setText(QStringLiteral("john@example.com"));
}
void SvcAlertsByEmail() {
  SvcTaxpayer();
  SessionPIC() = kSvcPassword;  // the password this session holds
  GetAlertsData().Reset();
}
void SvcChooseEmailOnTheAlertsView() { SvcOnScreen("TQAlertsView", SvcChooseEmailAlerts); }
// The same with a subscription the status check found, which was changed since by other means.
void SvcAlertsChangedElsewhere() {
  SvcAlertsByEmail();
  qivoalerts::RetrieveAlertResponse retrieved;
  retrieved.UpdateCount = qivoalerts::PositiveIntType{1};
  retrieved.DeliveryType = qivoalerts::StringItem(QStringLiteral("EMAIL"));
  retrieved.DeliveryValue = qivoalerts::StringItem(QStringLiteral("old@example.com"));
  qivoalerts::AlertProxyResponse answer;
  answer.ErrorCode = 0;
  answer.RetrieveResponseData = retrieved;
  GetAlertsData().SetResponse(answer);
}

// ---- roll-over ------------------------------------------------------------------------------

// Last year's return files in the folder of last year's program in the user's home: this
// taxpayer's and another person's.
QString SvcLastYearFolder() { return QDir::home().filePath(QStringLiteral("qivo2009")); }
QString SvcLastYearFile(bool mine) {
  return QDir(SvcLastYearFolder()).filePath(mine ? QStringLiteral("JOHN2009.TAX") : QStringLiteral("OTHER.TAX"));
}
std::unique_ptr<QTemporaryDir>& SvcThisYearFolder() {
  static std::unique_ptr<QTemporaryDir> folder;
  return folder;
}
void SvcPutLastYearFiles() {
  EXPECT_TRUE(QDir().mkpath(SvcLastYearFolder()));
  for (const bool mine : {true, false}) {
    ResetFieldStoreForTest();
    RolloverFixture::Fill();
    EXPECT_TRUE(WritePreviousYearFile(SvcLastYearFile(mine),
                                      mine ? QString::fromLatin1(kRolloverTfnDigits) : QStringLiteral("876543210")));
  }
  ResetFieldStoreForTest();
  SvcThisYearFolder() = std::make_unique<QTemporaryDir>();
}
void SvcTakeLastYearFiles() {
  EXPECT_TRUE(QDir(SvcLastYearFolder()).removeRecursively());
  SvcThisYearFolder().reset();
  CurrentFileName.clear();
  TypedFilePassword.clear();
  FileDataLoaded = false;
}
// This year's new return, named, and one of last year's files listed and chosen on the list.
void SvcRollOver(bool mine) {
  SvcTaxpayer();
  CurrentFileName = SvcThisYearFolder()->filePath(QStringLiteral("JOHN.TAX"));
  SetFieldLst(1400, {SvcLastYearFile(mine)});
}
void SvcChooseTheListedFile() {
  SvcOnScreen("TRollover04", [](TChildForm& screen) {
    auto* grid = screen.findChild<QTableWidget*>(QStringLiteral("FileGrid"));
    if (grid && grid->rowCount() > 0) grid->selectRow(0);
  });
}
void SvcRollOverMine() { SvcRollOver(true); }
void SvcRollOverAnothers() { SvcRollOver(false); }

// ---- the welcome screens and the update check ---------------------------------------------------

QString SvcDocumentsReturn() { return QDir::home().filePath(QStringLiteral("Documents/Crawl.tax")); }
void SvcPutDocumentsReturn() {
  EXPECT_TRUE(QDir::home().mkpath(QStringLiteral("Documents")));
  QFile file(SvcDocumentsReturn());
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
}
void SvcTakeDocumentsReturn() { EXPECT_TRUE(QFile::remove(SvcDocumentsReturn())); }

bool SvcVisionImpairedBefore = false;
void SvcVisionImpaired() {
  SvcVisionImpairedBefore = VisionImpairedMode;
  VisionImpairedMode = true;
}
void SvcVisionImpairedEnd() { VisionImpairedMode = SvcVisionImpairedBefore; }

// An update site that publishes a newer program, its package with the right digest.
void SvcUpdateSite(TSvcOffice& s) {
  TOfficeStandIn& office = s.office;
  const QByteArray package = "package bytes";
  office.AddFile(QString::fromLatin1(kSvcUpdateSite) + QStringLiteral("/p.bin"), package, "application/octet-stream");
  const QString digest = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
  office.AddFile(
      QString::fromLatin1(kSvcUpdateSite) + QStringLiteral("/qivoupdate.txt"),
      QStringLiteral("QIVO, qivo, 1, 2099.0.0.1, %1, p.bin, %2\r\n").arg(package.size()).arg(digest).toUtf8(),
      "text/plain");
  ProgramConfig::SetValue(QStringLiteral("Updates/Site"), office.Url(QString::fromLatin1(kSvcUpdateSite)));
  ProgramConfig::SetValue(QStringLiteral("Updates/DownloadFolder"), s.folder.filePath(QStringLiteral("updates")));
}

// ---- answers typed on earlier screens ---------------------------------------------------------

// A managed fund's statement with credits for tax paid by the trustee (and the income they
// belong to), as its worksheet screen stores it.
void SvcFundWithTrusteeCredits() {
  SelectWorksheet(799, 1);
  SetFieldStr(710, QStringLiteral("Growth Fund"));
  SetFieldVal(711, 1200);
  SetFieldVal(715, 150);
  StoreWorksheet(799, 1);
  SelectWorksheet(799, 1);
}
// A salary earner whose return passes the checks but for the occupation, which was never chosen.
void SvcSalaryWithoutOccupation() {
  CleanSalaryEarner();
  for (int field : {38, 39}) ClearField(field);
}

// ---- how the office answers -------------------------------------------------------------------

void SvcFivePasswords(TSvcOffice& s) {
  TOfficeStandIn& o = s.office;
  o.Verification.previousRegistrationCount = 5;
}
// The help desk's own build lets its staff go on past the limit of passwords; the taxpayer's
// program stops there, which is the screen this area reaches.
bool SvcHelpdeskModeBefore = false;
void SvcOpenOfficeForATaxpayersProgram() {
  SvcHelpdeskModeBefore = HelpdeskMode;
  HelpdeskMode = false;
  SvcOpenOffice(SvcFivePasswords);
}
void SvcCloseOfficeForATaxpayersProgram() {
  SvcCloseOffice();
  HelpdeskMode = SvcHelpdeskModeBefore;
}
void SvcFirstTimeFormOnly(TSvcOffice& s) {
  TOfficeStandIn& o = s.office;
  o.Verification.firstTimeLodgerTfns = {QString::fromLatin1(kRolloverTfnDigits)};
  o.Verification.authServiceEnabled = false;
}
void SvcFirstTimeNoService(TSvcOffice& s) {
  TOfficeStandIn& o = s.office;
  SvcFirstTimeFormOnly(s);
  o.Verification.authServiceAvailable = false;
}
void SvcPriorLodger(TSvcOffice&) {}
// The office answers an operation with an error code and its message.
void SvcAnswerWithCode(TSvcOffice& s, const char* operation, int code, const char* message) {
  s.office.Script(QString::fromLatin1(operation),
                  {.kind = TReplyKind::ErrorCode, .errorCode = code, .errorMessage = QString::fromUtf8(message)});
}
void SvcNotOnDatabase(TSvcOffice& s) { SvcAnswerWithCode(s, "VerifyTFN", 2081, ""); }
void SvcProgramRefused(TSvcOffice& s) { SvcAnswerWithCode(s, "VerifyTFN", 3067, "Update the program."); }
void SvcIdentityMatched(TSvcOffice& s) {
  TOfficeStandIn& o = s.office;
  o.Verification.firstTimeLodgerTfns = {QString::fromLatin1(kRolloverTfnDigits)};
  o.Verification.processMessageCodes = {QStringLiteral("APS101")};
}
void SvcDownloadTfnError(TSvcOffice& s) { SvcAnswerWithCode(s, "GetITRData", 3052, "TFN error."); }
void SvcDownloadLockedOut(TSvcOffice& s) { SvcAnswerWithCode(s, "GetITRData", 5010, "Locked out."); }

}  // namespace

std::vector<TAreaCrawl> ServiceAreaCrawls() {
  // The areas with the office's stand-in open around them, each answering as its name says.
#define SVC_OFFICE(answers) [] { SvcOpenOffice(answers); }, SvcCloseOffice
  return {
      // Verification from the introduction (311): each answer of VerifyTFN leads to its screen.
      {"verification: five passwords issued before", SvcTaxpayer, 311, 311, SvcOpenOfficeForATaxpayersProgram,
       SvcCloseOfficeForATaxpayersProgram},
      {"verification: a first-time lodger verified with the form", SvcTaxpayer, 311, 313,
       SVC_OFFICE(SvcFirstTimeFormOnly)},
      {"verification: a first-time lodger the office cannot verify", SvcTaxpayer, 311, 311,
       SVC_OFFICE(SvcFirstTimeNoService)},
      {"verification: a prior lodger", SvcTaxpayer, 311, 311, SVC_OFFICE(SvcPriorLodger)},
      {"verification: a tax file number the office does not know", SvcTaxpayer, 311, 311, SVC_OFFICE(SvcNotOnDatabase)},
      {"verification: a program the services refuse", SvcTaxpayer, 311, 311, SVC_OFFICE(SvcProgramRefused)},
      {"verification: the proof of identity matched", SvcTaxpayer, 327, 327, SVC_OFFICE(SvcIdentityMatched)},
      // The password and the download.
      {"pre-filling after an earlier verification", SvcVerifiedBefore, 310, 310},
      {"the password kept for the session", SvcPasswordKept, 319, 319},
      {"download: a tax file number error", SvcPasswordKept, 322, 322, SVC_OFFICE(SvcDownloadTfnError),
       SvcUntickMedicare},
      {"download: locked out", SvcPasswordKept, 322, 322, SVC_OFFICE(SvcDownloadLockedOut), SvcUntickMedicare},
      {"the summary of a pre-filled return", SvcPrefilledReturn, 350, 350},
      // Alerts.
      {"alerts after a download with the taxpayer's details", SvcDownloadedClientDetails, 390, 390},
      {"alerts: e-mail alerts subscribed", SvcAlertsByEmail, 392, 393, SVC_OFFICE(nullptr),
       SvcChooseEmailOnTheAlertsView},
      {"alerts: a subscription changed elsewhere", SvcAlertsChangedElsewhere, 393, 393, SVC_OFFICE(nullptr),
       SvcChooseEmailOnTheAlertsView},
      // Roll-over of last year's file.
      {"roll-over: this taxpayer's file", SvcRollOverMine, 11, 13, SvcPutLastYearFiles, SvcTakeLastYearFiles,
       SvcChooseTheListedFile},
      {"roll-over: another person's file", SvcRollOverAnothers, 13, 13, SvcPutLastYearFiles, SvcTakeLastYearFiles,
       SvcChooseTheListedFile},
      // The welcome screens and the update check.
      {"welcome: a return file in the documents folder", nullptr, 0, 0, SvcPutDocumentsReturn, SvcTakeDocumentsReturn},
      {"welcome: the mode for vision-impaired users", nullptr, 41, 42, SvcVisionImpaired, SvcVisionImpairedEnd},
      {"the update check against an update site", nullptr, 51, 51, SVC_OFFICE(SvcUpdateSite)},
      // Answers typed on earlier screens of the item.
      {"managed funds: credits for tax paid by the trustee", SvcFundWithTrusteeCredits, 302, 302},
      {"checks: the occupation missing", SvcSalaryWithoutOccupation, 8201, 8201},
  };
#undef SVC_OFFICE
}
