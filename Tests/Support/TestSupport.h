#pragma once
// Test support shared by every test executable: a scripted message service that records
// every message and answers from a script, a temporary settings folder and a fixed clock.

#include "MessageService.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class TScriptedMessageService : public IMessageService {
 public:
  // Answers given in order; when the script runs out, the default button answers.
  std::deque<TModalResult> answers;
  std::vector<TMessageRequest> shown;

  TModalResult Show(const TMessageRequest& request) override;
  QStringList Texts() const;
  void Clear() {
    answers.clear();
    shown.clear();
  }
};

// The scripted service installed by the test main.
TScriptedMessageService& Messages();

// Puts the field store and its flags back to a fresh, empty state.
void ResetFieldStoreForTest();

// The folder of small fixtures (Tests/Data).
QString TestDataPath(const QString& name);

// Installs the common seams; called by both test mains.
void InstallTestSeams();
