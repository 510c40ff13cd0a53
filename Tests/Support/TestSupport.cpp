/*
 * Replaces the program's outside services with scripted or fixed ones, so that tests run without a
 * user or the real clock. The test main installs them once for the process; a scoped object then
 * layers its own on top for one test and undoes them at its end. Both use the same message
 * service, so its script and record are shared.
 */
#include "TestSupport.h"

#include "Clock.h"
#include "FieldStore.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "ReturnSession.h"
#include "SettingsStore.h"
#include "SourcePaths.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

TModalResult TScriptedMessageService::Show(const TMessageRequest& request) {
  shown.push_back(request);
  if (onShow) onShow(request);
  // The answer is taken only after the callback has run, so a callback may still add to the
  // script.
  if (!answers.empty()) {
    TModalResult r = answers.front();
    answers.pop_front();
    return r;
  }
  switch (request.defaultButton) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbCancel: return mrCancel;
    default: return mrOk;
  }
}

QStringList TScriptedMessageService::Texts() const {
  QStringList t;
  for (const auto& r : shown) t << r.text;
  return t;
}

TScriptedMessageService& Messages() {
  static TScriptedMessageService service;
  return service;
}

void TakeStartUpWarning() {
  std::vector<TMessageRequest>& shown = Messages().shown;
  const auto warning = std::find_if(shown.begin(), shown.end(), [](const TMessageRequest& r) {
    return r.text.startsWith(QStringLiteral("This is the HELPDESK version of qivo")) ||
           r.text.startsWith(QStringLiteral("DO NOT LODGE your tax return with this version of qivo."));
  });
  EXPECT_EQ(warning != shown.end(), HelpdeskMode || HelpdeskStaffMode);
  if (warning != shown.end()) shown.erase(warning);
}

void ResetFieldStoreForTest() {
  ReturnViewEdits.fill(nullptr);
  ResetReturnSession();
  CreateFieldStore();  // every cell zeroed, declared types included
}

QString TScriptedFileDialogs::Next(const TFileDialogRequest& request) {
  requests.push_back(request);
  if (answers.empty()) return {};
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}

QDateTime TestNow() { return QDateTime(QDate(2010, 8, 15), QTime(10, 30, 0)); }

TScopedSeams::TScopedSeams() : messages(Messages()) {
  messages.Clear();
  // The cast makes Install keep the old value as an interface pointer; the setter's result would
  // not convert to the derived type.
  Install(SetMessageService, static_cast<IMessageService*>(&messages));
  Install(SetFileDialogService, static_cast<IFileDialogService*>(&dialogs));
  Install(SetNowProvider, std::function<QDateTime()>(TestNow));
  Install(SetSettingsFolder, settings.path());
}

TScopedSeams::~TScopedSeams() {
  // Newest first: if one seam was set to A and then B, undoing B brings back A, and undoing A the
  // value from before the scope.
  for (auto it = FRestore.rbegin(); it != FRestore.rend(); ++it) (*it)();
  messages.Clear();
}

QString TestDataPath(const QString& name) { return QString::fromUtf8(TestDataFolder()) + QChar('/') + name; }
QString TestConfigPath() { return QString::fromUtf8(SourceConfigPath()); }

void InstallTestSeams() {
  SetMessageService(&Messages());
  // Static, because the folder is deleted with its object and must outlast this function.
  static QTemporaryDir settings;
  SetSettingsFolder(settings.path());
  SetNowProvider(TestNow);
  // The program's own configuration file of this tree; QIVO_CONFIG may name another.
  const QString config = qEnvironmentVariable("QIVO_CONFIG", TestConfigPath());
  ProgramConfig::LoadFile(config);
}
