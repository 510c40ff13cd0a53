/*
 * Checks characters on their way into a line edit and puts each refusal into words. Typed keys and
 * composed text are judged by the event filter that RefuseInWords attaches, which answers with a
 * beep and a note beside the box. Its pastes, from keys, context menu or middle button, meet in
 * one method that drops separators for a digits box and then calls PasteIntoEntry. That function
 * trims, converts, tests the characters, then the length, and inserts only when both tests pass.
 */
#include "EntryPaste.h"

#include "Accessibility.h"
#include "ControlMessages.h"
#include "Windows1252.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

namespace {

bool IsEdgeBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'); }

// A copied cell of a spreadsheet ends in a line break; that is not part of the value.
QString WithoutEdgeBreaks(const QString& text) {
  // Only the ends are trimmed: "\t12\r\n" gives "12", while "1\n2" keeps its inner break, which is
  // then judged like any other character. A text of breaks alone gives an empty string.
  qsizetype from = 0, to = text.size();
  while (from < to && IsEdgeBreak(text[from])) ++from;
  while (to > from && IsEdgeBreak(text[to - 1])) --to;
  return text.mid(from, to - from);
}

// The characters of a text, a pair of surrogates taken as one.
QStringList Characters(const QString& text) {
  QStringList out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The bounds test lets a high surrogate at the very end stand alone. For a pair, the extra
    // step below keeps its low half from being listed again.
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    out << text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
  }
  return out;
}

// "a", "a and b", "a, b and c".
QString Enumeration(const QStringList& names) {
  // Also covers the empty list, on which last() must not be called.
  if (names.size() < 2) return names.join(QString());
  return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

QString CharacterName(QChar c) {
  if (c == QLatin1Char(' ')) return QStringLiteral("space");
  if (c == QLatin1Char('\t')) return QStringLiteral("tab");
  if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) return QStringLiteral("line break");
  if (!c.isPrint()) return QStringLiteral("character %1").arg(c.unicode());
  return QLatin1Char('"') + QString(c) + QLatin1Char('"');
}

void Refuse(const QString& message) {
  ControlBeep();
  TMessageRequest r;
  r.text = message;
  r.type = mtError;
  ShowMessageRequest(r);
}

}  // namespace

QString RefusedPasteMessage(const QString& refused) {
  QStringList names;
  // Duplicates are removed by name, not by character: "\r\n" gives "line break" once, and the
  // message then uses the singular.
  for (QChar c : refused) {
    const QString name = CharacterName(c);
    if (!names.contains(name)) names << name;
  }
  return QStringLiteral("This entry does not accept the %1 %2 in the text you pasted. Nothing was pasted.")
      .arg(names.size() > 1 ? QStringLiteral("characters") : QStringLiteral("character"), Enumeration(names));
}

QString TypedCharacterName(QChar c) {
  return c == QLatin1Char(' ') ? QStringLiteral("a space") : QLatin1Char('"') + QString(c) + QLatin1Char('"');
}

QString TypedCharacterNamesWithVerb(const QString& chars) {
  QStringList names;
  for (const QChar c : chars) {
    const QString name = TypedCharacterName(c);
    if (!names.contains(name)) names << name;
  }
  return Enumeration(names) + (names.size() > 1 ? QStringLiteral(" are") : QStringLiteral(" is"));
}

bool IsAmountSeparator(QChar c) { return c == QLatin1Char('$') || c == QLatin1Char(',') || c == QLatin1Char(' '); }

bool IsIdentifierSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('-'); }

// Appends to droppedChars without clearing it, so the caller starts with an empty string. With
// IsAmountSeparator, "$1,200" returns "1200" and adds "$,".
QString WithoutCharacters(const QString& text, const std::function<bool(QChar)>& dropped, QString& droppedChars) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    if (dropped(c))
      droppedChars += c;
    else
      kept += c;
  }
  return kept;
}

QString UnkeptCharactersText(const QString& chars) {
  QStringList names;
  // Goes by whole characters, so that a surrogate pair is named once and not as two unreadable
  // halves.
  for (const QString& c : Characters(chars)) {
    const QString name =
        c.size() == 1 && !c[0].isPrint() ? CharacterName(c[0]) : QLatin1Char('"') + c + QLatin1Char('"');
    if (!names.contains(name)) names << name;
  }
  return QStringLiteral("A return cannot keep the %1 %2, so %3 cannot be typed here.")
      .arg(names.size() > 1 ? QStringLiteral("characters") : QStringLiteral("character"), Enumeration(names),
           names.size() > 1 ? QStringLiteral("they") : QStringLiteral("it"));
}

std::unique_ptr<QInputMethodEvent> WithoutUnkeptCharacters(QWidget* entry, const QInputMethodEvent& event) {
  const QString unkept = CharsOutsideWindows1252(event.commitString());
  // Null tells the caller to go on with the event it already has.
  if (unkept.isEmpty()) return nullptr;
  QString kept;
  for (const QChar c : event.commitString())
    if (IsWindows1252Char(c)) kept += c;
  auto filtered = std::make_unique<QInputMethodEvent>(event.preeditString(), event.attributes());
  // The replacement range is carried over with the preedit text, so the remaining characters still
  // replace what the input method meant to replace.
  filtered->setCommitString(kept, event.replacementStart(), event.replacementLength());
  RefuseUnkeptCharacters(entry, unkept);
  return filtered;
}

void ShowEntryNote(QWidget* entry, const QString& text) {
  if (!entry) return;
  const QPoint at = entry->mapToGlobal(QPoint(0, entry->height()));
  QToolTip::showText(at, text, entry, QRect(), 5000);
  // A screen reader speaks the same words at once.
  SpeakNote(entry, text, QRect(at, QSize(entry->width(), entry->fontMetrics().height())));
}

namespace {

// Watches a plain edit's keys, composed text and pastes (RefuseInWords).
class TPlainEntryGuard : public QObject {
 public:
  // The edit is the parent and frees the guard. A box counts as digits only when its class takes
  // "0" but not ".", "A" or "a": "[0-9]" does, "[0-9.]" does not, and an empty class does not
  // because it takes letters.
  TPlainEntryGuard(QLineEdit* edit, const QString& characterClass, TEntrySecrecy secrecy)
      : QObject(edit),
        FEdit(edit),
        FAny(characterClass.isEmpty()),
        FOne(QRegularExpression::anchoredPattern(characterClass)),
        FSecret(secrecy == TEntrySecrecy::Secret),
        FDigitsOnly(Takes(QLatin1Char('0')) && !Takes(QLatin1Char('.')) && !Takes(QLatin1Char('A')) &&
                    !Takes(QLatin1Char('a'))) {
    edit->setAcceptDrops(false);  // text comes in typed or pasted, where each character is checked
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != FEdit) return false;
    switch (event->type()) {
      case QEvent::KeyPress: return KeyPressed(static_cast<QKeyEvent*>(event));
      case QEvent::InputMethod: return Composed(static_cast<QInputMethodEvent*>(event));
      case QEvent::ContextMenu: {
        QMenu* menu = FEdit->createStandardContextMenu();
        // The menu is opened without waiting, so it must free itself on closing, and the clipboard
        // is read only when the command is chosen. Returning true keeps the edit from opening its
        // own menu as well.
        RoutePasteAction(menu, [this] { Paste(QApplication::clipboard()->text()); });
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        // The middle button pastes the mouse selection where the desktop has one.
        QClipboard* clipboard = QApplication::clipboard();
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || !clipboard->supportsSelection())
          return false;
        // The event is consumed after this, or the edit would go on to paste the selection itself,
        // unchecked.
        Paste(clipboard->text(QClipboard::Selection));
        return true;
      }
      default: return false;
    }
  }

 private:
  // The echo mode is read at each call, so a box that hides its text is secret even when declared
  // Shown, and one declared Secret stays so while its text is visible.
  bool Secret() const { return FSecret || FEdit->echoMode() != QLineEdit::Normal; }
  bool Takes(QChar c) const { return IsWindows1252Char(c) && (FAny || FOne.match(QString(c)).hasMatch()); }
  bool Limited() const { return FEdit->maxLength() < kUnlimited; }
  // The characters of `text` the box does not take.
  QString Refused(const QString& text) const {
    QString refused;
    for (const QChar c : text)
      if (!Takes(c)) refused += c;
    return refused;
  }

  void Refuse(const QString& note) const {
    ControlBeep();
    ShowEntryNote(FEdit, note);
  }
  QString FullNote() const {
    return (FDigitsOnly ? QStringLiteral("This box takes at most %1 digits.")
                        : QStringLiteral("This box takes at most %1 characters."))
        .arg(FEdit->maxLength());
  }
  QString SeparatorsNote(const QString& chars) const {
    if (Secret()) return QStringLiteral("This box takes digits only: the separators are not kept.");
    return QStringLiteral("This box takes digits only: %1 not kept.").arg(TypedCharacterNamesWithVerb(chars));
  }
  // Secrecy is tested first because the later notes name the character. The text must not be
  // empty, as its first character is read. In a digits box "-" is reported as not kept, while "x"
  // is reported as one that cannot be typed.
  QString RefusalNote(const QString& chars) const {
    if (Secret()) return QStringLiteral("This box does not take the character typed.");
    if (!CharsOutsideWindows1252(chars).isEmpty()) return UnkeptCharactersText(CharsOutsideWindows1252(chars));
    if (FDigitsOnly && chars.size() == 1 && IsIdentifierSeparator(chars[0])) return SeparatorsNote(chars);
    if (FDigitsOnly)
      return QStringLiteral("This box takes digits only: %1 cannot be typed here.").arg(TypedCharacterName(chars[0]));
    return QStringLiteral("This box does not take %1.").arg(TypedCharacterName(chars[0]));
  }
  // Whether `count` more characters in place of the selection go past the width.
  bool Overflows(qsizetype count) const {
    // The selection is about to be replaced, so it does not count: with a width of 9 and 9
    // characters of which 3 are selected, 3 more fit and 4 do not.
    return Limited() && FEdit->text().size() - FEdit->selectedText().size() + count > FEdit->maxLength();
  }

  bool KeyPressed(QKeyEvent* event) {
    if (FEdit->isReadOnly()) return false;  // the keys that move the caret and copy still work
    // Must come before the Control test below, which would let the paste shortcut through to the
    // edit's own unchecked paste.
    if (event->matches(QKeySequence::Paste)) {
      Paste(QApplication::clipboard()->text());
      return true;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || typed[0].unicode() <= 26 || typed[0].unicode() == 127 ||
        (event->modifiers() & Qt::ControlModifier))
      return false;
    // Tested before the width, so a wrong character in a full box is named instead of being
    // answered with the width. Returning true stops the key before the edit sees it.
    if (const QString refused = Refused(typed); !refused.isEmpty()) {
      Refuse(RefusalNote(refused));
      return true;
    }
    if (Overflows(typed.size())) {
      Refuse(FullNote());
      return true;
    }
    return false;
  }

  // Composed text is typed too: its characters go in as typed ones do, and what typing refuses, it
  // refuses in words.
  bool Composed(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    // Text still being composed passes through; it is judged once it is committed.
    if (committed.isEmpty() || FEdit->isReadOnly()) return false;
    QString refused;
    const QString kept = WithoutCharacters(
        committed, [this](QChar c) { return !Takes(c); }, refused);
    const bool overflows = Overflows(kept.size());
    if (refused.isEmpty() && !overflows) return false;
    // An overflow takes precedence and loses the whole committed text, whereas refused characters
    // alone are left out: "1a2" in a digits box puts in "12".
    Refuse(overflows ? FullNote() : RefusalNote(refused));
    QInputMethodEvent taken(event->preeditString(), event->attributes());
    taken.setCommitString(overflows ? QString() : kept, event->replacementStart(), event->replacementLength());
    // This event comes back through the same filter. Its text is now empty, or holds only
    // characters that are taken and fit, so the second pass lets it reach the edit and does not
    // loop.
    QCoreApplication::sendEvent(FEdit, &taken);
    return true;
  }

  void Paste(const QString& pasted) {
    if (FEdit->isReadOnly()) return;
    QString dropped;
    // Separators go before the length is measured, so "0412 345 678" counts as 10 digits, not 12
    // characters. One that the box's class itself takes is kept.
    const QString text = FDigitsOnly
                             ? WithoutCharacters(
                                   pasted, [this](QChar c) { return !Takes(c) && IsIdentifierSeparator(c); }, dropped)
                             : pasted;
    // Has to precede PasteIntoEntry, whose message would name the refused characters. The ends are
    // trimmed here as they are there, so a trailing line break does not cause a refusal.
    if (Secret() && !Refused(WithoutEdgeBreaks(text)).isEmpty()) {
      Refuse(QStringLiteral("This box does not take a character of the text you pasted. Nothing was pasted."));
      return;
    }
    TPasteRules rules;
    rules.accepts = [this](QChar c) { return Takes(c); };
    rules.maxLength = Limited() ? FEdit->maxLength() : 0;
    rules.tooLong = [this] {
      Refuse(FullNote() + QStringLiteral(" The text you pasted is longer: nothing was pasted."));
    };
    const bool taken = PasteIntoEntry(FEdit, text, rules);
    // The note appears when the digits went in, or when nothing but separators and edge breaks was
    // pasted. After a refusal it is left out, since that has already been explained.
    if (!dropped.isEmpty() && (taken || WithoutEdgeBreaks(text).isEmpty()))
      ShowEntryNote(FEdit, SeparatorsNote(dropped));
  }

  // A QLineEdit's width when none was set.
  static constexpr int kUnlimited = 32767;
  QLineEdit* FEdit;
  bool FAny;
  QRegularExpression FOne;
  bool FSecret;
  // Takes() is called while this field is initialised and reads FEdit's neighbours FAny and FOne,
  // so those must stay declared above it.
  bool FDigitsOnly;
};

}  // namespace

void RefuseInWords(QLineEdit* edit, const QString& characterClass, TEntrySecrecy secrecy) {
  if (edit) new TPlainEntryGuard(edit, characterClass, secrecy);
}

void RefuseUnkeptCharacters(QWidget* entry, const QString& chars) {
  ControlBeep();
  ShowEntryNote(entry, UnkeptCharactersText(chars));
}

bool PasteIntoEntry(QLineEdit* edit, const QString& text, const TPasteRules& rules) {
  if (!edit) return false;
  QString pasted = WithoutEdgeBreaks(text);
  // Nothing is shown in this case, so a false result does not prove that the user was told
  // anything.
  if (pasted.isEmpty()) return false;
  QString refused;
  // Taken by reference: the converted character is the one tested, named in a refusal and
  // inserted. Without an accepts rule each character is refused.
  for (QChar& c : pasted) {
    if (rules.convert) c = rules.convert(c);
    if (!IsWindows1252Char(c) || !rules.accepts || !rules.accepts(c)) refused += c;
  }
  if (!refused.isEmpty()) {
    Refuse(RefusedPasteMessage(refused));
    return false;
  }
  const qsizetype kept = edit->text().size() - edit->selectedText().size();
  if (rules.maxLength > 0 && kept + pasted.size() > rules.maxLength) {
    // The caller's own notice replaces the message box, so the user is told once.
    if (rules.tooLong) {
      rules.tooLong();
      return false;
    }
    Refuse(QStringLiteral("The text you pasted is too long: this entry takes at most %1 characters. Nothing was "
                          "pasted.")
               .arg(rules.maxLength));
    return false;
  }
  // insert() replaces the selection, which is why the length above was reckoned without it.
  edit->insert(pasted);
  return true;
}

void RoutePasteAction(QMenu* menu, const std::function<void()>& paste) {
  if (!menu) return;
  // The standard menu's paste command, known by the label the edit gives it in any language
  // (followed by its shortcut where the desktop shows shortcuts in menus).
  const QString label = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* action : menu->actions()) {
    const QString text = action->text();
    if (text != label && !text.startsWith(label + QLatin1Char('\t'))) continue;
    // The edit's own paste slot is connected to this signal. Left in place, it would run beside
    // the new one and put the text in unchecked.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, menu, [paste] { paste(); });
  }
}
