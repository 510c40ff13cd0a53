#pragma once
// Windows-1252 text, the single-byte code page of the return file, last year's file and the
// lodgment text. Converted only at those boundaries; inside the program texts are QString.

#include <QByteArray>
#include <QString>

// Each byte becomes its character; the five bytes that the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, so that
// every byte string converts back unchanged.
QString FromWindows1252(const char* data, qsizetype size);
inline QString FromWindows1252(const QByteArray& bytes) { return FromWindows1252(bytes.constData(), bytes.size()); }
// Each character becomes its byte; a character the code page cannot hold becomes "?".
QByteArray ToWindows1252(const QString& text);
