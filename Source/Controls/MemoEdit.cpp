/*
 * Checks text on its three ways into the box (typed keys, input methods, and paste or drop) and
 * hands the base class only what passes.
 */
#include "MemoEdit.h"

#include "ControlMessages.h"
#include "EntryPaste.h"
#include "Windows1252.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

TMemoEdit::TMemoEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemoEdit::keyPressEvent(QKeyEvent* event) {
  // Ctrl combinations count as having nothing to refuse, so shortcuts reach the base class.
  const QString unkept = event->modifiers() & Qt::ControlModifier ? QString() : CharsOutsideWindows1252(event->text());
  if (!unkept.isEmpty() && !isReadOnly()) {
    RefuseUnkeptCharacters(this, unkept);
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TMemoEdit::inputMethodEvent(QInputMethodEvent* event) {
  // A null result means the original event goes on unchanged; `kept` must outlive the base call,
  // which reads the replacement through a raw pointer.
  const std::unique_ptr<QInputMethodEvent> kept = WithoutUnkeptCharacters(this, *event);
  QPlainTextEdit::inputMethodEvent(kept ? kept.get() : event);
}

void TMemoEdit::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText()) {
    if (const QString unkept = CharsOutsideWindows1252(source->text()); !unkept.isEmpty()) {
      ControlBeep();
      TMessageRequest r;
      r.text = RefusedPasteMessage(unkept);
      r.type = mtError;
      ShowMessageRequest(r);
      return;
    }
  }
  QPlainTextEdit::insertFromMimeData(source);
}
