#pragma once
// Fills the sections of a typed model from the field store. Loading only reads the return:
// worksheets are read through the worksheet window and the window is put back as it was, so
// the fields, the stored worksheets, the selected worksheet and the modified flag are the same
// afterwards.

#include "QivoData.h"

#include <QStringList>

class TQivoConvert {
 public:
  // Loads the sections of the all-sections list, in its order. An exception of a loader (a
  // table cell that does not convert) ends the load and reaches the caller; the sections
  // before it are loaded.
  static void LoadAllSections(TQivoData& data);
  // Loads the capital gains sections from the capital gains window as the caller keeps it.
  static void LoadCGTSections(TQivoData& data);
  // For each pre-fill section class name, in order, loads the sections of downloaded data that
  // belong to it; a failure while loading one name's sections is passed over, but a stored part
  // refused (EStoredDownloadRefused), or parts that together hold more than one download can
  // bring (TStoredDownloadBudget), throw.
  static void LoadDownloadedSections(TQivoData& data, const QStringList& sectionClasses);

  struct TSectionLoad {
    const char* section;
    bool tagMap;
  };
  // The all-sections list and the capital gains list, in load order.
  static const std::vector<TSectionLoad>& AllSectionsList();
  static const std::vector<TSectionLoad>& CGTSectionsList();
  struct TDownloadedLoad {
    const char* prefillClass;
    const char* section;
    bool paymentSummaryForm;
  };
  static const std::vector<TDownloadedLoad>& DownloadedList();
};
