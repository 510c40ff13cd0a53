#pragma once
// Draws the pages of the printed forms (ReportPages.h) with QPainter: the one renderer behind
// the preview window, the printer and PDF files. Texts are drawn in the Liberation fonts from
// the fonts-liberation2 package's own files, so a page looks the same on every machine.

#include "ReportPages.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;

// Registers the Liberation fonts from their package's files (once; later calls do nothing).
// False when the files are not there: the fonts of the machine stand in.
bool LoadReportFonts();
// The family that draws a font name of the forms: Arial -> Liberation Sans, Times New Roman ->
// Liberation Serif, Courier New -> Liberation Mono.
QString ReportFontFamily(const QString& name);
QFont ReportQFont(const TReportFont& font);

// Draws a page at the painter's origin, `dpiX` and `dpiY` device pixels to the inch.
void DrawReportPage(QPainter& painter, const TReportPage& page, double dpiX, double dpiY);
// A picture of a page at `dpi` pixels to the inch, on white.
QImage RenderReportPage(const TReportPage& page, double dpi);

// Writes every page to a PDF file (vector text, the fonts embedded), each page A4 in its own
// orientation. The file is its user's alone (0600) and replaced only when the whole document was
// written (a link at its name is replaced, never followed). False with the reason when it cannot
// be written.
bool WriteReportPdf(const TReportDocument& document, const QString& fileName, QString* error = nullptr);
// Prints pages `from` to `to` (1-based, inclusive) on a printer set to draw whole pages, each
// page in its own orientation, `copies` times (the copies the printer does not make itself),
// collated or each page's copies together. False with the reason when the printer cannot be used.
bool PrintReportPages(const TReportDocument& document, QPagedPaintDevice& printer, int from, int to, int copies,
                      bool collate, QString* error = nullptr);
