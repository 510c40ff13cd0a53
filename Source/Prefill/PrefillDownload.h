#pragma once
// One pre-fill download: the GetITRData request as the download screen fills it, the client
// that sends it, and the download order that takes an answered response into the return (the
// stored response and data, every configured item's status through its section class, the
// information-only flags). Also what the status screens show of the configuration.
//
// Nothing is half-written: the download order runs on a snapshot of the return, and a failure
// that escapes it (not one a section reports as its item's status) puts the snapshot back.

#include "PrefillConfiguration.h"
#include "PrefillWireFormat.h"
#include "QivoCommunicator.h"
#include "ReviewManager.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What the download screen collects.
struct TPrefillInput {
  QString TFN;
  QString PIC;
  bool Medicare = false;       // the Medicare benefit tax statement is asked for
  QString MedicareNo;          // as typed; sent without blanks
  QString MedicareIRN;         // as typed
  QStringList AdditionalIRNs;  // the dependants' IRNs in ascending order
};

// The whole return (every cell, the review marks and the modified flag), to put back when a
// download fails.
class TReturnSnapshot {
 public:
  TReturnSnapshot();
  void Restore() const;

 private:
  std::vector<TFieldCell> FCells;
  QStringList FReviewList, FLookups;
  bool FModified = false;
};

// The client of the pre-fill service.
class TQivoPrefill : public TQivoCommunicator {
 public:
  bool Succeeded = false;

  // Sends one GetITRData request; when the service answered, shows its InformationContinue
  // message, takes in the header (ESID, ASID) and runs answered with the response. A failure of
  // the call, of the intake or of answered is reported once (ReportServerException, process
  // "prefilling") with Succeeded false; what answered wrote is then put back. So is a reply that
  // would leave a return that no save accepts (too large for a return file), or a copy of the
  // pre-fill configuration too large to read back (EKeptDocumentTooLarge): the user is told.
  void GetITRData(const TPrefillInput& input,
                  const std::function<void(const prefill::PrefillProxyResponse&)>& answered);

  // The request exactly as the service expects it.
  prefill::PrefillProxyRequest BuildRequest(const TPrefillInput& input) const;
};

// The download order for an answered response: field 2391, each Prefill item's status (and its
// data through its section), field 2338 and the information-only flags, written into the
// configuration GetPrefillConfigForDownload gives; an item keeps at most 1,000 characters of the
// office's message (a longer one ends "..."). advance is told of each
// configured item (the progress bar moves by 5). The response is taken in first (TakeInReply):
// a damaged one raises ESoapReadError before anything is written.
void RunPrefillDownloadOrder(const prefill::PrefillProxyResponse& response, const std::function<void()>& advance = {});

// ---- what the status screens show ----------------------------------------------------------------

struct TPrefillStatusRow {
  QString description;
  QString message;
  int sortKey = 0;
};
// One row per Prefill item with a status that the summary shows, sorted by key, then description.
std::vector<TPrefillStatusRow> PrefillStatusRows();
// The screen after the download status and the overwrite question: 360 when information-only
// data came, else 350 when the roll-over question was answered, else 11 (also when the return's
// copy of the configuration cannot be read).
int PrefillNextScreen();
// The classes of the items that the summary shows.
QStringList PrefillSummaryClasses();
