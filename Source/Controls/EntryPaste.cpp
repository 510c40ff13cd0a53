#include "EntryPaste.h"

#include "Accessibility.h"
#include "ControlMessages.h"
#include "Windows1252.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QToolTip>
#include <QValidator>
#include <QWidget>

namespace {

bool IsEdgeBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'); }

// A copied cell of a spreadsheet ends in a line break; that is not part of the value.
QString WithoutEdgeBreaks(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && IsEdgeBreak(text[from])) ++from;
  while (to > from && IsEdgeBreak(text[to - 1])) --to;
  return text.mid(from, to - from);
}

// The characters of a text, a pair of surrogates taken as one.
QStringList Characters(const QString& text) {
  QStringList out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    out << text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
  }
  return out;
}

// "a", "a and b", "a, b and c".
QString Enumeration(const QStringList& names) {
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
  if (unkept.isEmpty()) return nullptr;
  QString kept;
  for (const QChar c : event.commitString())
    if (IsWindows1252Char(c)) kept += c;
  auto filtered = std::make_unique<QInputMethodEvent>(event.preeditString(), event.attributes());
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

class TCharacterValidator : public QValidator {
 public:
  TCharacterValidator(QLineEdit* edit, const QString& characterClass)
      : QValidator(edit), FEdit(edit), FOne(QRegularExpression::anchoredPattern(characterClass)) {}
  State validate(QString& input, int&) const override {
    QStringList names;
    for (const QChar c : input)
      if (!FOne.match(QString(c)).hasMatch() && !names.contains(TypedCharacterName(c))) names << TypedCharacterName(c);
    if (names.isEmpty()) return Acceptable;
    ControlBeep();
    ShowEntryNote(FEdit, QStringLiteral("This box does not take %1.").arg(Enumeration(names)));
    return Invalid;
  }

 private:
  QLineEdit* FEdit;
  QRegularExpression FOne;
};

}  // namespace

void TakeOnlyCharacters(QLineEdit* edit, const QString& characterClass) {
  if (edit) edit->setValidator(new TCharacterValidator(edit, characterClass));
}

void RefuseUnkeptCharacters(QWidget* entry, const QString& chars) {
  ControlBeep();
  ShowEntryNote(entry, UnkeptCharactersText(chars));
}

bool PasteIntoEntry(QLineEdit* edit, const QString& text, const TPasteRules& rules) {
  if (!edit) return false;
  QString pasted = WithoutEdgeBreaks(text);
  if (pasted.isEmpty()) return false;
  QString refused;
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
    if (rules.tooLong) {
      rules.tooLong();
      return false;
    }
    Refuse(QStringLiteral("The text you pasted is too long: this entry takes at most %1 characters. Nothing was "
                          "pasted.")
               .arg(rules.maxLength));
    return false;
  }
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
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, menu, [paste] { paste(); });
  }
}
