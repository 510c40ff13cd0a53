#pragma once
// What the pre-fill status screens share: the "Preview or print" and "Printer setup" buttons
// with the printer group below them, and the preview of downloaded data through the printed
// forms.

#include <QString>
#include <QStringList>
#include <functional>

class QPushButton;
class QWidget;
class TReportOutput;
class TReportProject;
class TPrinterNameLabel;

struct TPrefillPrintControls {
  QPushButton* btnPreview = nullptr;
  QPushButton* btnPrintSetup = nullptr;
  TPrinterNameLabel* CurPrinter = nullptr;  // the chosen printer's name, or "No printer selected"
  int bottom = 0;
  // Shows the printer's name again once the screen, shown again, has been painted.
  void ShowPrinter() const;
};
// Lays the buttons and the printer group out at y; the setup button runs the printer set-up.
TPrefillPrintControls AddPrefillPrintControls(QWidget* screen, int y);

// Previews the downloaded data of classes (the model's sections of those pre-fill classes, with
// the personal details) in the return's report project; printReports prints into the output.
// The button is disabled while it runs. A failure is shown to the user.
void PreviewDownloadedData(QPushButton* button, const QStringList& classes,
                           const std::function<void(TReportProject& project, TReportOutput& output)>& printReports);
