#pragma once
// The work of the lodgment screen's button once its questions are answered: one attempt to
// lodge the return. GetToken gives the token and the office's public key; the lodgment text is
// built and enciphered; Lodge sends it with the taxpayer's particulars; a success keeps the
// receipt (LodgmentReceipt.h). Every failure has been shown to the user when it returns.

#include <QString>
#include <functional>

struct TLodgmentOutcome {
  bool attempted = false;    // the exchange ran (the connect notice was confirmed)
  int nextSubScreen = 0;     // the lodgment page's screen that follows; 0: the screen stays
  bool updateOffer = false;  // code 3067: the update offer follows
  bool lodged = false;       // the office accepted the return and the receipt is in it
  bool saved = false;        // ... and the return file on disk holds it
};

// Runs the attempt with the password and the display description of ClientInfo. The password
// is what the user confirmed; the session keeps it for another attempt.
TLodgmentOutcome TransmitReturn(const QString& pic, const QString& clientInfo);

// What a lodgment reports of the data downloaded into the return. Reading it belongs to the
// pre-fill part of the program, which installs the reader at start-up; without one the return
// reports no downloaded data.
struct TLodgmentPrefillParts {
  QString download;         // the summary line of every item that holds downloaded data
  QString changedPrefill;   // one record per downloaded government payment the user changed
  bool prefilled = false;   // the return holds pre-filled data
  bool changed = false;     // a summary line counted a changed record
  bool rolledOver = false;  // last year's return was rolled over into this one
};
void SetLodgmentPrefillReader(std::function<TLodgmentPrefillParts()> reader);
// Through the installed reader; nothing downloaded when none is installed.
TLodgmentPrefillParts LodgmentPrefillParts();

// The four usage flags of a lodgment, each "0" or "1" followed by "|": pre-filled data, a changed
// downloaded record, roll-over, and the way to lodgment through the progressive summary (2384).
QString ReportingStatsText(const TLodgmentPrefillParts& parts);
