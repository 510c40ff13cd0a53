#pragma once
// Puts back what the program's wiring (CreateMainWindow) installs into the process, for the tests
// after one that builds the main window: the screen classes it registers, the frame's and the
// summary screens' services, the calculation's hooks, the help of messages, the window's side of
// server exchanges and the computer information gathered beside the window. Hooks the test
// executables start without are emptied again; the others get back what they held.
//
//   TProgramWiringScope wiring;  // a member of the fixture, declared before the window
//   form = CreateMainWindow();

#include "EncipheredComputerInfo.h"
#include "FrameServices.h"
#include "IdentityRoutines.h"
#include "MessageService.h"
#include "OffsetAmounts.h"
#include "ProgramIdentity.h"
#include "ScreenNavigationConfig.h"
#include "ScreenTable.h"
#include "ServerCommunicationCommon.h"
#include "ServiceSettings.h"
#include "TaxQuestions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QThread>

class TProgramWiringScope {
 public:
  TProgramWiringScope() : FSummaryHooks(SummaryScreenHooks()), FFrameServices(FrameServices()) {
    for (const TScreenTableEntry& entry : ScreenTableEntries())
      for (const QString& c : entry.classes)
        if (IsScreenClassRegistered(c)) FRegistered << c;
    FHadComputerInfo = !GetComputerInfoText(true).isEmpty();
  }
  ~TProgramWiringScope() {
    for (const TScreenTableEntry& entry : ScreenTableEntries())
      for (const QString& c : entry.classes)
        if (!FRegistered.contains(c) && IsScreenClassRegistered(c)) UnregisterScreenClass(c);
    SetSummaryScreenHooks(FSummaryHooks);
    FrameServices() = FFrameServices;
    SetQuestionCatalogueHooks({});
    SetSpouseRecalculation({});
    SetSeniorOffsetPageHandler({});
    SetMessageHelpHandler({});
    SetServerExchangeHooks({});
    SetProxyCredentialsPrompt({});
    if (!FHadComputerInfo) {
      // A gathering the window started hands its texts over on this thread a moment later: let it
      // finish, then forget what it gathered, so that the next window gathers again.
      QElapsedTimer wait;
      wait.start();
      while (ComputerInfoGatheringRuns() && wait.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
      }
      QCoreApplication::processEvents();
      ClearServiceSessionTexts();
    }
  }
  TProgramWiringScope(const TProgramWiringScope&) = delete;
  TProgramWiringScope& operator=(const TProgramWiringScope&) = delete;

 private:
  QSet<QString> FRegistered;
  TSummaryScreenHooks FSummaryHooks;
  TFrameServices FFrameServices;
  bool FHadComputerInfo = false;
};
