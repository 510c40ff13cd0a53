#pragma once
// Test support shared by every test executable: a scripted message service that records
// every message and answers from a script, scripted file dialogs, a temporary settings folder
// and a fixed clock, and the one scoped helper that installs them for a test.

#include "FileDialogService.h"
#include "MessageService.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

class TScriptedMessageService : public IMessageService {
 public:
  // Answers given in order; when the script runs out, the default button answers.
  std::deque<TModalResult> answers;
  std::vector<TMessageRequest> shown;
  // Called with each message as it is shown, while the program waits for the answer.
  std::function<void(const TMessageRequest&)> onShow;

  TModalResult Show(const TMessageRequest& request) override;
  QStringList Texts() const;
  void Clear() {
    answers.clear();
    shown.clear();
    onShow = nullptr;
  }
};

// The scripted service installed by the test main.
TScriptedMessageService& Messages();

// The helpdesk edition warns when its main window is made: a test of the program's window takes
// that warning off the messages shown, and fails when the edition and the warning disagree.
void TakeStartUpWarning();

// File dialogs that answer from a script, in order (an empty script answers Cancel), and keep
// every request they were given.
class TScriptedFileDialogs : public IFileDialogService {
 public:
  std::deque<QString> answers;
  std::vector<TFileDialogRequest> requests;
  QString GetOpenFileName(const TFileDialogRequest& request) override { return Next(request); }
  QString GetSaveFileName(const TFileDialogRequest& request) override { return Next(request); }

 private:
  QString Next(const TFileDialogRequest& request);
};

// The fixed "now" of the tests: 15 August 2010, 10:30.
QDateTime TestNow();

// The program's service seams as a test wants them, for the life of the object: the scripted
// message service emptied, the scripted file dialogs below, the fixed clock and a settings
// folder of its own. Install puts in any other seam whose setter returns the value it
// replaces (the modal runner of the windows, the save-open host, ...). Whatever was there
// comes back, in reverse order, when the object goes.
class TScopedSeams {
 public:
  TScopedSeams();
  ~TScopedSeams();
  TScopedSeams(const TScopedSeams&) = delete;
  TScopedSeams& operator=(const TScopedSeams&) = delete;

  template <typename T, typename Setter>
  void Install(Setter set, T value) {
    T old = set(std::move(value));
    FRestore.push_back([set, old = std::move(old)]() mutable { set(std::move(old)); });
  }

  TScriptedMessageService& messages;
  TScriptedFileDialogs dialogs;
  QTemporaryDir settings;

 private:
  std::vector<std::function<void()>> FRestore;
};

// A clean start: the one reset of the per-return state (ResetReturnSession: no file, position
// 0/0, no history, a fresh review registry, the registered parts), every cell zeroed and no
// overlay of the tax-return view.
void ResetFieldStoreForTest();

// The folder of small fixtures (Tests/Data).
QString TestDataPath(const QString& name);
// The program's own configuration file of this tree (QIVO_CONFIG may name another for a run).
QString TestConfigPath();

// Installs the common seams; called by both test mains.
void InstallTestSeams();
