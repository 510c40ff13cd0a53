#include "TestSupport.h"

#include "Clock.h"
#include "FieldStore.h"
#include "ProgramConfig.h"
#include "SettingsStore.h"
#include "Worksheets.h"

#include <QDir>
#include <QTemporaryDir>

TModalResult TScriptedMessageService::Show(const TMessageRequest& request) {
  shown.push_back(request);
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

void ResetFieldStoreForTest() {
  CGTMode = false;
  ReturnViewEdits.fill(nullptr);
  CreateFieldStore();
  CurrentWorksheetKind = 0;
  CurrentWorksheetNumber = 0;
  WorksheetNameCache.reset();
  DataModified = false;
}

QString TestDataPath(const QString& name) { return QStringLiteral(QIVO_TEST_DATA) + QChar('/') + name; }

void InstallTestSeams() {
  SetMessageService(&Messages());
  static QTemporaryDir settings;
  SetSettingsFolder(settings.path());
  SetNowProvider([] { return QDateTime(QDate(2010, 8, 15), QTime(10, 30, 0)); });
  try {
    // The tree's own configuration unless QIVO_CONFIG names another (the test property
    // that sets QIVO_CONFIG does not reach every test).
    if (qEnvironmentVariableIsEmpty("QIVO_CONFIG"))
      ProgramConfig::LoadFile(QStringLiteral(QIVO_TEST_CONFIG));
    else
      ProgramConfig::Load();
  } catch (const EProgramConfigError&) {
    // Tests that need the configuration load it themselves.
  }
}
