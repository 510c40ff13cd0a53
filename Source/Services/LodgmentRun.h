#pragma once
// The work of the lodgment screen's button once its questions are answered: one attempt to
// lodge the return. GetToken gives the token and the office's public key; the lodgment text is
// built and enciphered; Lodge sends it with the taxpayer's particulars; a success keeps the
// receipt (LodgmentReceipt.h). Every failure has been shown to the user when it returns.

#include <QString>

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
