#pragma once
// The multi-line entry box of the screens and of the notepad. It takes only characters that a
// return file can keep (EntryPaste.h): a typed one it cannot keep is refused with a beep and a
// note naming it, and a pasted or dropped text that holds one is refused whole with a message
// naming them.

#include <QPlainTextEdit>

class QInputMethodEvent;
class QKeyEvent;
class QMimeData;

class TMemoEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TMemoEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
};
