#pragma once
// File Open and Save As dialogs behind an interface, so that tests choose the file.

#include <QString>

struct TFileDialogRequest {
  QString caption;
  QString folder;            // initial folder
  QString fileName;          // proposed file name (Save As)
  QString filter;            // "qivo files|*.tax" style: description|pattern pairs
  QString defaultExtension;  // without dot
};

class IFileDialogService {
 public:
  virtual ~IFileDialogService() = default;
  // The chosen file's full path, or empty when the user cancelled.
  virtual QString GetOpenFileName(const TFileDialogRequest& request) = 0;
  virtual QString GetSaveFileName(const TFileDialogRequest& request) = 0;
};

IFileDialogService* GetFileDialogService();
IFileDialogService* SetFileDialogService(IFileDialogService* service);

// "qivo files|*.tax|All files|*.*" -> "qivo files (*.tax);;All files (*.*)"
QString ConvertDialogFilter(const QString& filter);
