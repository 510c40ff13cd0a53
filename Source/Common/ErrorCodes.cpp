/*
 * Finds the short code of an error message by comparing texts whose arguments between pipes have
 * been cut out. Loading cuts them from the table's texts and a lookup cuts them from the message,
 * so both meet in the same form. Before loading and after freeing, a lookup gives an empty code.
 */
#include "ErrorCodes.h"

#include "ResourceFiles.h"

#include <QPair>
#include <QVector>
#include <memory>

namespace {
using TErrorCodeTable = QVector<QPair<QString, QString>>;  // text without arguments, code
std::unique_ptr<TErrorCodeTable> g_table;
const QString kSocketErrorCode = QStringLiteral("8752");
}  // namespace

void LoadErrorCodeTable() {
  auto table = std::make_unique<TErrorCodeTable>();
  const QString text = QString::fromUtf8(LoadResourceBytes(QStringLiteral("ERROR_CODES")));
  for (QStringView line : QStringView(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    // The line is split at its first equals sign, so the text itself may contain more of them.
    table->append({RemovePipeSegments(line.mid(eq + 1).toString()), line.left(eq).toString()});
  }
  g_table = std::move(table);
}

void FreeErrorCodeTable() { g_table.reset(); }

QString GetErrorCodeForMessage(const QString& message) {
  if (!g_table) return {};
  QString key = RemovePipeSegments(message);
  // Table lines end at CR LF, so no table text can hold one; a message's line breaks become spaces
  // to match.
  key.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (const auto& [text, code] : *g_table) {
    if (text.compare(key, Qt::CaseInsensitive) != 0) continue;
    // The argument comes from the uncut message: a first segment "|111|" gives "8752-111".
    if (code == kSocketErrorCode) return code + QLatin1Char('-') + GetPipeSegment(message, 1);
    return code;
  }
  return {};
}

QString RemovePipeSegments(const QString& text) {
  QString out = text;
  while (true) {
    const int first = out.indexOf(QLatin1Char('|'));
    if (first < 0) break;
    const int second = out.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0) break;
    // Both pipes go with the segment: "a|1|b|2|c" becomes "abc", while a last unpaired pipe stays.
    out.remove(first, second - first + 1);
  }
  return out;
}

QString GetPipeSegment(const QString& text, int index) {
  int from = 0;
  for (int k = 1;; ++k) {
    const int first = text.indexOf(QLatin1Char('|'), from);
    if (first < 0) return {};
    const int second = text.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0) return {};
    if (k == index) return text.mid(first + 1, second - first - 1);
    // The search resumes behind the closing pipe, which would otherwise count as the next opening
    // one.
    from = second + 1;
  }
}
