/*
 * Turns single key presses into choices in drop-down lists and state boxes, opens files and
 * addresses through the desktop, and shows or hides a help label. ComboTypeAhead and StateKeyPress
 * hold the key rules; event filters, put in place by the Install functions, pass them key presses
 * and swallow what they handle. A list's filter stores the letters typed so far, whereas a state
 * box keeps its progress in its own cursor and selection. ShellOpen checks its target first and
 * then calls the one shared opener, which SetShellOpener can swap.
 */
#include "InputAids.h"

#include "CommonLists.h"
#include "MessageService.h"
#include "ProgramHooks.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUrl>

namespace {

constexpr char16_t kBackspace = 8;

QStringList ComboItems(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// An index of -1 means no item; an editable box is emptied as well, so that a miss leaves no text
// behind.
void SelectItem(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  if (index < 0 && combo->isEditable()) combo->setEditText(QString());
}

// Returns a reference to one function-local object, so what SetShellOpener assigns here is what
// ShellOpen calls next.
TShellOpener& Opener() {
  static TShellOpener opener = [](const QString& target) {
    // A plain path must go through fromLocalFile: parsed as an address, "C:/a.pdf" would have the
    // scheme "c".
    const QUrl url = target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"))
                         ? QUrl(target)
                         : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return QDesktopServices::openUrl(url);
  };
  return opener;
}

void ShowShellError(const QString& text) {
  TMessageRequest request;
  request.text = text;
  request.type = mtCustom;
  request.buttons = mbOK;
  ShowMessageRequest(request);
}

}  // namespace

void ComboTypeAhead(QComboBox* combo, QChar& key, QString& typed, const std::function<void()>& onChange) {
  if (!combo) return;
  if (key.unicode() >= 32) {
    const QStringList items = ComboItems(combo);
    typed += key;
    int i = IndexOfPrefix(items, typed);
    // A miss on a single letter is final. A miss on a longer text tries the last key alone: with
    // items "Bank" and "Car", "b" finds Bank, "bc" finds nothing, and "c" then finds Car. When
    // that fails too, `typed` is emptied so the next key starts afresh.
    if (i >= 0 || typed.size() == 1) {
      if (i < 0) typed.clear();
    } else {
      typed = key;
      i = IndexOfPrefix(items, typed);
      if (i < 0) typed.clear();
    }
    SelectItem(combo, i);
    if (i >= 0 && combo->isEditable() && combo->lineEdit()) combo->lineEdit()->setSelection(0, typed.size());
    key = QChar();
    if (onChange) onChange();
    return;
  }
  // Backspace does not return here: it goes on to close the list and consume the key like the
  // other control keys.
  if (key.unicode() == kBackspace) {
    typed.clear();
    SelectItem(combo, -1);
    if (onChange) onChange();
  }
  // Any control key: close the list; the text is the selected item's.
  combo->hidePopup();
  if (combo->isEditable()) combo->setEditText(combo->currentIndex() >= 0 ? combo->currentText() : QString());
  key = QChar();
}

void StateKeyPress(QLineEdit* edit, QChar& key) {
  if (!edit) return;
  const QChar k = key.toUpper();
  // Cleared before any return, so a key that stands for no state is swallowed too and the text
  // stays as it was.
  key = QChar();
  // The first letter alone is selected, or the cursor stands after it.
  const bool afterFirst = edit->cursorPosition() == 1 ||
                          (edit->hasSelectedText() && edit->selectionStart() == 0 && edit->selectedText().size() == 1);
  const bool startsWithN = edit->text().startsWith(u'N');
  // The later letters of the state shown, typed in turn, keep it: "NSW", "TAS" and "ACT" typed in
  // full stay what they are (their last letter would otherwise start another state).
  static const QStringList states{QStringLiteral("NSW"), QStringLiteral("VIC"), QStringLiteral("QLD"),
                                  QStringLiteral("SA"),  QStringLiteral("WA"),  QStringLiteral("TAS"),
                                  QStringLiteral("NT"),  QStringLiteral("ACT")};
  const QString shown = edit->text();
  const bool wholeSelected = edit->hasSelectedText() && edit->selectedText().size() == shown.size();
  // `at` counts the letters already typed: with only the "N" of "NSW" selected it is 0 + 1 = 1,
  // otherwise it is the cursor position.
  const int at = edit->hasSelectedText() ? edit->selectionStart() + 1 : edit->cursorPosition();
  // The key must match a letter at or after `at`. In "TAS" with the cursor at 2, "S" is found at
  // 2, so the text stays and the cursor moves to 3. With the whole text selected, or the cursor at
  // 0, the key picks a state anew.
  if (states.contains(shown) && !wholeSelected && at > 0 && shown.indexOf(k, 1) >= at) {
    edit->setCursorPosition(static_cast<int>(shown.indexOf(k, 1)) + 1);
    return;
  }
  switch (k.unicode()) {
    case kBackspace: edit->clear(); break;
    case u'A': edit->setText(QStringLiteral("ACT")); break;
    case u'W': edit->setText(QStringLiteral("WA")); break;
    case u'Q': edit->setText(QStringLiteral("QLD")); break;
    case u'V': edit->setText(QStringLiteral("VIC")); break;
    case u'N':
      edit->setText(QStringLiteral("NSW"));
      edit->setSelection(0, 1);
      break;
    // After the "N" of "NT", "S" gives NSW; anywhere else it gives SA.
    case u'S': edit->setText(startsWithN && afterFirst ? QStringLiteral("NSW") : QStringLiteral("SA")); break;
    case u'T': edit->setText(startsWithN && afterFirst ? QStringLiteral("NT") : QStringLiteral("TAS")); break;
    default: return;
  }
  // The cursor stands after the letters typed, where the state's next letter is typed.
  if (k != u'N' && states.contains(edit->text()))
    edit->setCursorPosition(edit->text() == QLatin1String("NT") || edit->text() == QLatin1String("NSW") ? 2 : 1);
}

bool ShellOpen(const QString& fileName, const QString& parameters, bool reportErrors) {
  Q_UNUSED(parameters);  // the desktop opener takes no parameters
  const QString quoted = QStringLiteral("\"") + fileName + QStringLiteral("\"");
  const bool isAddress = fileName.contains(QStringLiteral("://")) || fileName.startsWith(QStringLiteral("mailto:"));
  if (isAddress) {
    // Only secure web addresses and mail addresses are handed to the desktop.
    const QString scheme = QUrl(fileName).scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) {
      if (reportErrors) ShowShellError(QStringLiteral("The operating system denied access to the specified file."));
      return false;
    }
  } else {
    const QFileInfo info(fileName);
    // An empty name is tested apart, because its folder would resolve to the working directory and
    // the message about a missing path would mislead.
    if (fileName.isEmpty() || !info.exists()) {
      if (reportErrors) {
        if (!fileName.isEmpty() && !info.absoluteDir().exists())
          ShowShellError(QStringLiteral("The specified path \"") + info.absolutePath() +
                         QStringLiteral("\" was not found."));
        else
          ShowShellError(QStringLiteral("The specified file ") + quoted + QStringLiteral(" was not found."));
      }
      return false;
    }
  }
  // The installed opener may be an empty function, and calling that would throw; it counts as a
  // failure to open instead.
  if (Opener() && Opener()(fileName)) return true;
  if (reportErrors)
    ShowShellError(QStringLiteral("There is no application associated with the given filename extension."));
  return false;
}

TShellOpener SetShellOpener(TShellOpener opener) {
  TShellOpener old = std::move(Opener());
  Opener() = std::move(opener);
  return old;
}
const TProgramHookRegistration kShellOpenerSeam(
    "SetShellOpener", "opens through the desktop itself; tests install one that opens nothing");

void UpdateOccupationHelpLabel(QWidget* label) {
  if (!label) return;
  const auto links = GetReturnOccupationHelpLinks();
  // Hidden both when there is no list of links and when the list is empty.
  label->setVisible(links && !links->isEmpty());
}

namespace {
// The list is the filter's parent and deletes it, so nobody else has to keep the pointer.
// Returning false lets the list handle the key itself; returning true ends the event, even when no
// item matched.
class TComboTypeAhead : public QObject {
 public:
  explicit TComboTypeAhead(QComboBox* combo) : QObject(combo) { combo->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Clears the typed letters but does not consume the event, which still goes to the base class.
    if (event->type() == QEvent::FocusIn) FTyped.clear();
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    QChar c = text[0];
    // Only typing and Backspace; other control keys keep their list behaviour.
    if (c.unicode() < 32 && c.unicode() != 8) return false;
    // `c` is a local copy, so clearing it has no effect on the event; the return value is what
    // consumes the key.
    ComboTypeAhead(static_cast<QComboBox*>(watched), c, FTyped);
    return true;
  }

 private:
  QString FTyped;
};

// Typing into a state box goes through StateKeyPress: printable keys and Backspace; Tab, Enter,
// the cursor keys and shortcuts keep their own work.
class TStateKeys : public QObject {
 public:
  explicit TStateKeys(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    QChar c = text[0];
    // A space counts as printable, so it reaches StateKeyPress and is swallowed there without
    // changing the state.
    if (!c.isPrint() && c.unicode() != kBackspace) return false;
    StateKeyPress(static_cast<QLineEdit*>(watched), c);
    return true;
  }
};
}  // namespace

void InstallComboTypeAhead(QComboBox* combo) {
  if (combo) new TComboTypeAhead(combo);
}

void InstallStateKeys(QLineEdit* edit) {
  if (edit) new TStateKeys(edit);
}
