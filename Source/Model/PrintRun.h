#pragma once
// What the print screen prints and in which order: the printable items of its three groups,
// the selection it proposes for a return, the data test of each item, and the print run that
// executes one report (or a few) per selected item into one output, turning pages landscape
// for the capital gains and depreciation items.

#include "PrintedFormsDataModule.h"

#include <QStringList>
#include <vector>

struct TPrintItem {
  const char* name;  // the check box's name and the report's name
  const char* caption;
};

// The items of the "Return forms" and "Other items" groups in control order. The "Downloaded
// data" group is built from the pre-fill configuration when the screen is shown.
const std::vector<TPrintItem>& ReturnFormItems();
const std::vector<TPrintItem>& OtherPrintItems();
inline constexpr const char* kCarryForwardReminderItem = "TComplianceProfilingPrefill";

// Whether the print screen checks an item of the two fixed groups for this return.
bool DefaultPrintSelection(const QString& item);
// Whether an item that is printed has the data its report needs (items without a test pass).
bool ItemHasData(const QString& item);
// Items whose pages are printed landscape.
bool IsLandscapeItem(const QString& item);

// The checked items of each group, in control order.
struct TPrintSelection {
  QStringList returnForms;
  QStringList downloaded;
  QStringList otherItems;

  QStringList All() const { return returnForms + downloaded + otherItems; }
  // The first and last checked item, in group order; empty when nothing is checked.
  QString First() const;
  QString Last() const;
  // The checked item after `item`; empty when it is the last.
  QString NextAfter(const QString& item) const;
};

// The print screen's run of the report system: attach it, then execute the system.
class TPrintRun {
 public:
  TPrintRun(TPrintedFormsData& data, TPrintSelection selection);

  // Installs the run's handlers on the module's report system.
  void Attach();
  // Before the first page: landscape when the first item is a landscape item.
  void BeforePrint(TReportOutput& output);
  // Every checked item, group by group.
  void Print(TReportOutput& output);

  // The reports executed, in order (what the run printed).
  const QStringList& Executed() const { return FExecuted; }

 private:
  void PrintGroup(const QStringList& items, TReportOutput& output);
  void PageAdvance(const QString& item, TReportOutput& output);
  // Executes a report of the project when it has one; with `mark` its data texts are framed.
  bool Execute(const QString& report, bool mark);
  void PrintDepreciationWorksheets();
  void PrintSCCWorksheets();
  void PrintWorksheets();
  void PrintAdditionalInformation();
  void PrintCGTWorksheets(TReportOutput& output);

  TPrintedFormsData& FData;
  TPrintSelection FSelection;
  QStringList FExecuted;
};

// The print screen's job on a data module: loads the whole return and the checked downloaded
// sections, selects "PrintScreen.rav", attaches the run and executes the report system (to its
// destination). The run's reports are returned through `executed` when given.
bool RunPrintScreenJob(TPrintedFormsData& data, const TPrintSelection& selection, QString* error = nullptr,
                       QStringList* executed = nullptr);
