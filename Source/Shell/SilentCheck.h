#pragma once
// A screen's check asked without the user seeing it, as the autosave asks it: while a
// TSilentCheck lives, messages are answered without being shown (the first refusing answer each
// offers: Cancel, else No, else OK) and remembered, and the focus stays where it was: focus events
// and the application's focus signals are held back, and the focus is put back when it ends.

#include "MessageService.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class TSilentCheck : public QObject, public IMessageService {
 public:
  // `window`: the window whose focus is kept.
  explicit TSilentCheck(QWidget* window);
  ~TSilentCheck() override;
  TSilentCheck(const TSilentCheck&) = delete;
  TSilentCheck& operator=(const TSilentCheck&) = delete;

  // True once the check asked or told the user anything.
  bool Spoke() const { return FSpoke; }

  TModalResult Show(const TMessageRequest& request) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> FWindow;
  QPointer<QWidget> FWindowFocus;  // the window's focus widget as the check began
  QPointer<QWidget> FFocus;        // the application's
  IMessageService* FMessages = nullptr;
  bool FSignalsBlocked = false;
  bool FSpoke = false;
};
