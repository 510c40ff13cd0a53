/*
 * Fills the label one event-loop turn after a painting; FAsked keeps the repaint that setText
 * causes from asking again.
 */
#include "PrinterNameLabel.h"

#include "PrintPreview.h"

#include <QTimer>

void TPrinterNameLabel::AskAfterPainting() {
  FAsked = false;
  update();
}

void TPrinterNameLabel::AskNow() {
  FAsked = true;
  setText(SelectedPrinterName());
}

void TPrinterNameLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (FAsked) return;
  FAsked = true;
  QTimer::singleShot(0, this, [this] { setText(SelectedPrinterName()); });
}
