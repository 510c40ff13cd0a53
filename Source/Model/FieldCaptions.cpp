/*
 * Looks up the wording a printed listing uses for a value, from two separate sources: captions
 * handed over at run time by an installed reader, and tab-separated documents compiled into the
 * program. No lookup falls through to the other source, and none tidies its result, so callers
 * choose the order and apply CleanCaption themselves. The documents are parsed once, on first use,
 * and kept.
 */
#include "FieldCaptions.h"

#include "ProgramHooks.h"
#include "ResourceFiles.h"
#include "Worksheets.h"

#include <QRegularExpression>

namespace {
TScreenCaptionReader& Reader() {
  static TScreenCaptionReader reader;
  return reader;
}
}  // namespace

void SetScreenCaptionReader(TScreenCaptionReader reader) { Reader() = std::move(reader); }
const TProgramHookRegistration kCaptionReaderSeam("SetScreenCaptionReader", [] { return bool(Reader()); });

std::shared_ptr<const TScreenCaptions> ScreenCaptions() {
  // The reader is asked again on every call. Without a reader, or when it returns null, the shared
  // empty set stands in, so the result is never null.
  if (Reader())
    if (std::shared_ptr<const TScreenCaptions> captions = Reader()()) return captions;
  static const auto none = std::make_shared<const TScreenCaptions>();
  return none;
}

QString ScreenFieldCaption(const TScreenCaptions& captions, int field, int worksheetKind) {
  if (IsWorksheetWindowField(field))
    return worksheetKind == 0 ? QString() : captions.worksheetFields.value({worksheetKind, field});
  return captions.fields.value(field);
}

namespace {
// The lines "key<tab>caption" of a compiled-in document; lines starting with "#" are comments.
// A document that is missing gives none.
QHash<QString, QString> ReadCaptionDocument(const QString& name) {
  QHash<QString, QString> read;
  QByteArray text;
  try {
    text = LoadResourceBytes(name);
  } catch (const EResNotFound&) {
    return read;
  }
  for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    // Skips lines without a tab (-1) and lines with an empty key (0). A key that occurs twice
    // keeps its last caption.
    if (line.startsWith(QLatin1Char('#')) || tab <= 0) continue;
    read.insert(line.left(tab).trimmed(), line.mid(tab + 1).trimmed());
  }
  return read;
}

const QHash<QString, QString>& FieldCaptionDocument() {
  static const QHash<QString, QString> captions = ReadCaptionDocument(QStringLiteral("FieldCaptions.txt"));
  return captions;
}
}  // namespace

QString DefinedFieldCaption(int field) {
  return field > 0 ? FieldCaptionDocument().value(QString::number(field)) : QString();
}

QString DefinedValueCaption(const QString& section, const QString& path) {
  // Drops the seven characters of "Record_": section "A" with path "Record_B" looks up "A.B".
  const QString key = path.startsWith(QLatin1String("Record_")) ? path.mid(7) : path;
  return FieldCaptionDocument().value(section + QLatin1Char('.') + key);
}

QString DownloadedElementCaption(const QString& element) {
  static const QHash<QString, QString> captions = ReadCaptionDocument(QStringLiteral("DownloadedCaptions.txt"));
  return captions.value(element);
}

QString CleanCaption(const QString& text) {
  static const QRegularExpression markup(QStringLiteral("<[^<>]*>"));
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  QString s = QString(text).remove(markup);
  // A doubled ampersand is a literal one, so it is parked as \x01 while single accelerator marks
  // go: "R&&D &Costs" becomes "R&D Costs".
  s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  s.remove(QLatin1Char('&'));
  s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  s = s.replace(blanks, QStringLiteral(" ")).trimmed();
  while (s.endsWith(QLatin1Char(':'))) s = s.chopped(1).trimmed();
  if (!s.isEmpty() && s[0].isLower()) s[0] = s[0].toUpper();
  return s;
}
