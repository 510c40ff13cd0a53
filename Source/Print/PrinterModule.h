#pragma once
// The table of the printer module (libqivo-printer.so), the one part of the program that links
// Qt's print support: the system's printers, the print dialog and the printer it sets up.
// PrintPreview.cpp is the program's side of it; the pages are drawn by the program, on the
// printer the module hands to a call-back as a paged device.

#include "ProgramModules.h"

#include <QString>
#include <functional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// The print dialog of a print job or of the printer setup.
struct TPrinterDialog {
  QWidget* parent = nullptr;
  QString caption;  // empty: the dialog's own
  // The printer it starts on; empty: the system's default.
  QString printerName;
  // Runs the dialog modally and returns its result (the program's seam for tests).
  std::function<int(QDialog& dialog)> exec;
};

struct TPrinterSetup {
  bool accepted = false;  // the user confirmed
  bool valid = false;     // and the printer chosen can be used
  QString printerName;
};

// A print job: the dialog offers pages 1 to pageCount; on confirmation the module sets the
// printer to whole-page drawing and calls draw with the pages chosen and the copies the
// program must make itself (1 when the printer makes them).
struct TPrintJob {
  TPrinterDialog dialog;
  QString documentName;
  int pageCount = 1;
  std::function<bool(QPagedPaintDevice& printer, int from, int to, int copies, bool collate)> draw;
};
enum class TPrintEnd { NotConfirmed, PrinterInvalid, Drawn, DrawFailed };

struct TPrinterModule {
  static constexpr const char* kModule = "printer";
  static constexpr const char* kEntry = "qivo_printer_module";
  static constexpr int kVersion = 1;

  TModuleTableHead head;
  QString (*defaultPrinterName)();
  bool (*anyPrinter)();
  TPrinterSetup (*setUpPrinter)(const TPrinterDialog& dialog);
  TPrintEnd (*print)(const TPrintJob& job);
};
