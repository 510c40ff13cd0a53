/*
 * Shows Qt's file dialog for both open and save through one shared routine, which turns the
 * request into dialog settings and a cancel into an empty string.
 */
#include "QtFileDialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace {
QString Run(const TFileDialogRequest& r, QFileDialog::AcceptMode mode) {
  QFileDialog dlg(QApplication::activeWindow(), r.caption, r.folder, ConvertDialogFilter(r.filter));
  dlg.setAcceptMode(mode);
  // ExistingFile makes the open dialog insist on a file that is there; AnyFile lets Save As name a
  // new one.
  dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!r.defaultExtension.isEmpty()) dlg.setDefaultSuffix(r.defaultExtension);
  if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
  // The check for an empty list also protects constFirst below, which needs an element.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return QDir::toNativeSeparators(dlg.selectedFiles().constFirst());
}
}  // namespace

QString TQtFileDialogService::GetOpenFileName(const TFileDialogRequest& request) {
  return Run(request, QFileDialog::AcceptOpen);
}
QString TQtFileDialogService::GetSaveFileName(const TFileDialogRequest& request) {
  return Run(request, QFileDialog::AcceptSave);
}
