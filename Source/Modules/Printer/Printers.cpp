// The printer module: the system's printers and the print dialog over Qt's print support
// (PrinterModule.h).
#include "PrinterModule.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

QString DefaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

bool AnyPrinter() { return !QPrinterInfo::availablePrinters().isEmpty(); }

// A d.exec callback, when set, takes the place of the modal exec. Both callers compare the result
// with QDialog::Accepted, so the callback has to return a QDialog code.
int Run(const TPrinterDialog& d, QPrintDialog& dialog) { return d.exec ? d.exec(dialog) : dialog.exec(); }

TPrinterSetup SetUpPrinter(const TPrinterDialog& d) {
  QPrinter printer;
  // An empty name leaves the printer that QPrinter picked by itself.
  if (!d.printerName.isEmpty()) printer.setPrinterName(d.printerName);
  QPrintDialog dialog(&printer, d.parent);
  if (!d.caption.isEmpty()) dialog.setWindowTitle(d.caption);
  TPrinterSetup setup;
  setup.accepted = Run(d, dialog) == QDialog::Accepted;
  // Filled in after a cancel too, so accepted tells whether the user confirmed the choice.
  setup.valid = printer.isValid();
  setup.printerName = printer.printerName();
  return setup;
}

TPrintEnd Print(const TPrintJob& job) {
  // A page count of 0 or less still gives the dialog a range of 1 to 1.
  const int count = std::max(1, job.pageCount);
  QPrinter printer(QPrinter::HighResolution);
  if (!job.dialog.printerName.isEmpty()) printer.setPrinterName(job.dialog.printerName);
  printer.setDocName(job.documentName);
  printer.setFromTo(1, count);
  QPrintDialog dialog(&printer, job.dialog.parent);
  if (!job.dialog.caption.isEmpty()) dialog.setWindowTitle(job.dialog.caption);
  dialog.setMinMax(1, count);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (Run(job.dialog, dialog) != QDialog::Accepted) return TPrintEnd::NotConfirmed;
  // Every range choice except PageRange draws the whole document: 12 pages give 1 to 12.
  int from = 1, to = job.pageCount;
  if (printer.printRange() == QPrinter::PageRange) {
    from = printer.fromPage();
    to = printer.toPage();
  }
  printer.setDocName(job.documentName);
  // Checked only after the dialog, since the user may have picked another printer in it.
  if (!printer.isValid()) return TPrintEnd::PrinterInvalid;
  printer.setFullPage(true);
  // Where the printer makes the copies itself, draw gets 1, or the copies would multiply.
  // Otherwise draw must repeat the pages: 3 copies asked for gives 3.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  return job.draw(printer, from, to, copies, printer.collateCopies()) ? TPrintEnd::Drawn : TPrintEnd::DrawFailed;
}

}  // namespace

extern "C" QIVO_MODULE_ENTRY const TModuleTableHead* qivo_printer_module() {
  // Static, because the returned pointer must outlive the call. The entries are matched by
  // position, so their order has to follow the fields of TPrinterModule.
  static const TPrinterModule table{{TPrinterModule::kVersion, static_cast<int>(sizeof(TPrinterModule))},
                                    &DefaultPrinterName,
                                    &AnyPrinter,
                                    &SetUpPrinter,
                                    &Print};
  return &table.head;
}
