#include "StartDocuments.h"

#include "MenuConfig.h"
#include "ScreenTable.h"

#include <cstdlib>

TStartDocumentsReader::TStartDocumentsReader() {
  if (std::getenv("QIVO_DOCUMENTS_IN_LINE")) return;
  FThread = std::thread([] {
    // A document that cannot be read is left unread here: the main window reads it again where it
    // needs it and says why it cannot.
    try {
      ReadMenuDocuments();
    } catch (...) {
    }
    try {
      ScreenTable();
    } catch (...) {
    }
  });
}

TStartDocumentsReader::~TStartDocumentsReader() {
  if (FThread.joinable()) FThread.join();
}
