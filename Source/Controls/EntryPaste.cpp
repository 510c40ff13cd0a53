#include "EntryPaste.h"

#include "ControlMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

bool IsEdgeBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'); }

// A copied cell of a spreadsheet ends in a line break; that is not part of the value.
QString WithoutEdgeBreaks(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && IsEdgeBreak(text[from])) ++from;
  while (to > from && IsEdgeBreak(text[to - 1])) --to;
  return text.mid(from, to - from);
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
  QString list = names.join(QStringLiteral(", "));
  if (names.size() > 1)
    list = names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
  return QStringLiteral("This entry does not accept the %1 %2 in the text you pasted. Nothing was pasted.")
      .arg(names.size() > 1 ? QStringLiteral("characters") : QStringLiteral("character"), list);
}

bool PasteIntoEntry(QLineEdit* edit, const QString& text, const TPasteRules& rules) {
  if (!edit) return false;
  QString pasted = WithoutEdgeBreaks(text);
  if (pasted.isEmpty()) return false;
  QString refused;
  for (QChar& c : pasted) {
    if (rules.convert) c = rules.convert(c);
    if (!rules.accepts || !rules.accepts(c)) refused += c;
  }
  if (!refused.isEmpty()) {
    Refuse(RefusedPasteMessage(refused));
    return false;
  }
  const qsizetype kept = edit->text().size() - edit->selectedText().size();
  if (rules.maxLength > 0 && kept + pasted.size() > rules.maxLength) {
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
