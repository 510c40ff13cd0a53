/*
 * Keeps the validation error list and words its entries. The list and three arrays run in
 * parallel: entry i has its screen, help id and box field at index i, which is why additions go
 * through AddErrorEntry and clearing through ClearValidationErrors. AddValidationError turns a
 * message id into text using a catalogue that is loaded on first use, fills in the item and then
 * the arguments, and hands the result on.
 */
#include "ValidationErrors.h"

#include "ELSEdit.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "ValidationPredicates.h"
#include "YearConstants.h"

#include <QDir>
#include <QFile>
#include <QHash>

QStringList ValidationErrors;
std::array<int32_t, MAX_VALIDATION_ERRORS> ValidationErrorScreens{};
std::array<int32_t, MAX_VALIDATION_ERRORS> ValidationErrorHelpIds{};
std::array<int32_t, MAX_VALIDATION_ERRORS> ValidationErrorFields{};

namespace {

// Turns the two written characters "\n" into a line feed and "\r" into a carriage return. A
// backslash before another character yields that character, so "\\" gives one backslash; a lone
// one at the end stays.
QString Unescape(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i) == '\\' && i + 1 < s.size()) {
      const QChar n = s.at(++i);
      out += n == 'r' ? QChar('\r') : n == 'n' ? QChar('\n') : n;
    } else {
      out += s.at(i);
    }
  }
  return out;
}

// Every compiled-in document named CheckMessages*.txt adds its texts; each group of checks
// keeps its messages in a document of its own.
QHash<int, QString>& Catalogue() {
  static QHash<int, QString> texts = [] {
    QHash<int, QString> t;
    const QDir dir(QStringLiteral(":/Resources"));
    // Documents are read in name order and a later insert replaces an earlier one, so for a
    // repeated id the last document wins.
    for (const QString& name : dir.entryList({QStringLiteral("CheckMessages*.txt")}, QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) continue;
      for (const QString& line : QString::fromUtf8(file.readAll()).split(QChar('\n'))) {
        const qsizetype tab = line.indexOf(QChar('\t'));
        bool ok = false;
        // A line without a tab, or with no whole number before it, is skipped.
        const int id = tab > 0 ? line.left(tab).toInt(&ok) : 0;
        // Real carriage returns from the line endings are removed before unescaping; the other way
        // round, the ones written as "\r" would be lost too.
        if (ok) t.insert(id, Unescape(line.mid(tab + 1).remove(QChar('\r'))));
      }
    }
    return t;
  }();
  return texts;
}

// Where the first "<<Item>>" begins; -1 when there is none. Most texts hold no '<' at all.
qsizetype ItemPlaceholderAt(const QString& text) {
  const QStringView placeholder = u"<<Item>>";
  for (qsizetype at = text.indexOf(QChar('<')); at >= 0; at = text.indexOf(QChar('<'), at + 1))
    if (QStringView(text).sliced(at).startsWith(placeholder)) return at;
  return -1;
}

// "%s" and "%d" take the arguments in turn; "%%" is a percent sign.
QString FormatText(const QString& text, const QStringList& args) {
  QString out;
  qsizetype next = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == '%' && i + 1 < text.size()) {
      const QChar c = text.at(i + 1);
      if (c == '%') {
        out += QChar('%');
        ++i;
        continue;
      }
      // Both forms insert the argument as the text it already is. Once the arguments run out, a
      // further "%s" stays in the text as written.
      if ((c == 's' || c == 'd') && next < args.size()) {
        out += args.at(next++);
        ++i;
        continue;
      }
    }
    out += text.at(i);
  }
  return out;
}

}  // namespace

QString CheckMessageText(int id) { return Catalogue().value(id); }

// Catalogue() loads the documents before the first insert, so a registered text replaces a
// document's text with the same id.
void RegisterCheckMessages(const std::vector<std::pair<int, QString>>& texts) {
  for (const auto& [id, text] : texts) Catalogue().insert(id, text);
}

void ClearValidationErrors() {
  ValidationErrorScreens.fill(0);
  ValidationErrorHelpIds.fill(0);
  ValidationErrorFields.fill(0);
  ValidationErrors.clear();
}

// The index is the size before the append, which keeps list and arrays in line: the first entry
// goes to 0 and the hundredth to 99.
void AddErrorEntry(const QString& text, TEntryPlace place, int helpId) {
  if (ValidationErrors.size() >= MAX_VALIDATION_ERRORS) return;
  const auto i = static_cast<size_t>(ValidationErrors.size());
  ValidationErrors.append(text);
  ValidationErrorScreens[i] = place.screen;
  ValidationErrorHelpIds[i] = helpId;
  ValidationErrorFields[i] = place.field;
}

void AddValidationError(int msgId, TEntryPlace place, int helpId, int altMsgId, const QString& item,
                        const QStringList& args) {
  if (ValidationErrors.size() >= MAX_VALIDATION_ERRORS) return;  // a full list takes no more: nothing to word
  const int id = altMsgId != 0 ? altMsgId : msgId;
  QString text = CheckMessageText(id);
  // An id without a text still gives an entry, such as "Res ID: 512  ScreenID: 1203", so the
  // problem is not lost.
  if (text.isEmpty())
    text = QStringLiteral("Res ID: ") + QString::number(id) + QStringLiteral("  ScreenID: ") +
           QString::number(place.screen);
  if (!item.isEmpty()) {
    if (const qsizetype at = ItemPlaceholderAt(text); at >= 0) {
      // 8 is the length of "<<Item>>"; it must change together with the placeholder.
      text.replace(at, 8, item);
    } else {
      // Put together in one piece: the catalogue's text is not copied and grown three times.
      QString joined;
      joined.reserve(text.size() + item.size() + 3);
      joined.append(text).append(QLatin1String(" (")).append(item).append(QChar(')'));
      text = std::move(joined);
    }
  }
  // Without arguments the text skips FormatText, so a "%%" in it stays doubled.
  if (!args.isEmpty()) text = FormatText(text, args);
  AddErrorEntry(text, place, helpId);
}

void AddError(int msgId, TEntryPlace place, int helpId, const QString& item, int altMsgId) {
  AddValidationError(msgId, place, helpId, altMsgId, item, {});
}

void AddEditError(const QString& editId, TEntryPlace place, int helpId) {
  QString message;
  GlobalELSEditor().GetEditMessage(editId, message);
  AddErrorEntry(editId + QStringLiteral(" - ") + message, place, helpId);
}

bool ValidationErrorListed(const QString& name) {
  // The added blank makes the whole name match: "V2" does not find "V23 - Invalid $ value".
  const QString prefix = name + QChar(' ');
  for (const QString& entry : ValidationErrors)
    if (entry.startsWith(prefix, Qt::CaseInsensitive)) return true;
  return false;
}

bool IsUntaxedElementSuspect() {
  // The empty test comes first because BirthDate() turns a missing date into a day in 1899, which
  // would pass as an early birth.
  if (FieldEmpty(27) || BirthDate() > GetDate30Jun1949()) return false;
  if (!(GetFieldVal(2417) > 0.005)) return false;
  if (!TCustomELSEdit::FieldBlankOrZero(2436) || !TCustomELSEdit::FieldBlankOrZero(109)) return false;
  return HasPositiveSuperStreamAmount();
}
