#pragma once
// Windows-1252 text, the single-byte code page of the return file, last year's file and the
// lodgment text. Converted only at those boundaries; inside the program texts are QString.

#include <QByteArray>
#include <QString>
#include <QStringView>

// Each byte becomes its character; the five bytes that the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, so that
// every byte string converts back unchanged.
QString FromWindows1252(const char* data, qsizetype size);
inline QString FromWindows1252(const QByteArray& bytes) { return FromWindows1252(bytes.constData(), bytes.size()); }
// Each character becomes its byte; a character the code page cannot hold becomes "?".
QByteArray ToWindows1252(const QString& text);
// The byte of one character, "?" when the code page cannot hold it.
char ToWindows1252Byte(QChar c);
// The characters of the text appended as bytes, as ToWindows1252 converts them.
void AppendWindows1252(QByteArray& out, QStringView text);
// The same written into `out`, which has room for text.size() bytes.
void WriteWindows1252(QStringView text, char* out);

// The code page holds the character: a return file keeps it as it is. (Any other character is
// kept as "?"; each half of a character outside the basic plane counts as one.)
bool IsWindows1252Char(QChar c);
// The text as a return file keeps it: each character the code page cannot hold becomes "?".
QString AsWindows1252Text(const QString& text);
// The characters of the text that the code page cannot hold, each once, in their order.
QString CharsOutsideWindows1252(const QString& text);
