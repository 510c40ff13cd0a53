/*
 * Builds the print controls that several pre-fill screens share and runs a preview of downloaded
 * data. A screen calls AddPrefillPrintControls while it lays itself out, keeps the returned struct
 * and sizes itself by its bottom. Only the setup button is connected here: the screen connects
 * btnPreview itself, usually to PreviewDownloadedData. The widgets are children of the screen, so
 * Qt deletes them with it and the struct merely points at them.
 */
#include "PrefillPrinting.h"

#include "PrintPreview.h"
#include "PrintRequest.h"
#include "PrintedFormsDataModule.h"
#include "PrinterNameLabel.h"
#include "WordRoom.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

void TPrefillPrintControls::ShowPrinter() const { CurPrinter->AskAfterPainting(); }

TPrefillPrintControls AddPrefillPrintControls(QWidget* screen, int y) {
  TPrefillPrintControls c;
  c.btnPreview = new QPushButton(QStringLiteral("Preview or print"), screen);
  c.btnPreview->setObjectName(QStringLiteral("btnPreview"));
  c.btnPreview->setGeometry(8, y, 130, 26);
  c.btnPrintSetup = new QPushButton(QStringLiteral("Printer setup"), screen);
  c.btnPrintSetup->setObjectName(QStringLiteral("btnPrintSetup"));
  c.btnPrintSetup->setGeometry(146, y, 110, 26);
  // Each button, the caption and the printer's name as large as their words need.
  GrowRowToWords({c.btnPreview, c.btnPrintSetup});
  y += std::max(c.btnPreview->height(), c.btnPrintSetup->height()) + 10;
  auto* caption = new QLabel(QStringLiteral("Currently selected printer"), screen);
  caption->setObjectName(QStringLiteral("CurrentPrinterLbl"));
  caption->setGeometry(8, y, 200, 18);
  c.CurPrinter = new TPrinterNameLabel(screen);
  c.CurPrinter->setObjectName(QStringLiteral("CurPrinter"));
  QFont f = c.CurPrinter->font();
  f.setBold(true);
  c.CurPrinter->setFont(f);
  // The printer's name comes once the screen is painted: the label has a line of its font.
  c.CurPrinter->setGeometry(210, y, 360, std::max(18, c.CurPrinter->fontMetrics().height() + 2));
  GrowRowToWords({caption, c.CurPrinter}, 2);
  // With caption and name both 18 high each term is 24, so the group ends at y + 24; a taller font
  // raises the last two.
  c.bottom = y + std::max({24, caption->height() + 6, c.CurPrinter->height() + 6});
  const TPrefillPrintControls copy = c;
  // The lambda holds a copy because c is gone when the click comes. With screen as context, the
  // connection ends with the screen.
  QObject::connect(c.btnPrintSetup, &QPushButton::clicked, screen, [copy, screen] {
    RunPrinterSetup(screen);
    copy.CurPrinter->AskNow();
  });
  return c;
}

void PreviewDownloadedData(QPushButton* button, const QStringList& classes,
                           const std::function<void(TReportProject& project, TReportOutput& output)>& printReports) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  button->setEnabled(false);
  // Restoring in a destructor also covers an exception from PrintForms; each override cursor
  // pushed needs one pop.
  struct TRestore {
    QPushButton* button;
    ~TRestore() {
      QApplication::restoreOverrideCursor();
      button->setEnabled(true);
    }
  } restore{button};
  // A failure is told to the user by the printing itself.
  PrintForms(
      {.project = 0,
       .loadAll = false,
       .downloaded = classes,
       .onPrint = [&](TPrintedFormsData& data, TReportOutput& output) { printReports(data.QivoRvProject, output); }});
}
