/*
 * Puts Qt's file dialog behind IFileDialogService; both methods block until the user answers.
 */
#pragma once
#include "FileDialogService.h"

class TQtFileDialogService : public IFileDialogService {
 public:
  QString GetOpenFileName(const TFileDialogRequest& request) override;
  QString GetSaveFileName(const TFileDialogRequest& request) override;
};
