#include "Windows1252.h"

namespace {
// Characters of the bytes 0x80..0x9F; the undefined bytes map to themselves.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a character, or -1 when the code page cannot hold it.
int ByteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == c) return 0x80 + k;
  return -1;
}
}  // namespace

QString FromWindows1252(const char* data, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
  }
  return out;
}

char ToWindows1252Byte(QChar c) {
  const int b = ByteOf(c.unicode());
  return b < 0 ? '?' : static_cast<char>(b);
}

QByteArray ToWindows1252(const QString& text) {
  QByteArray out;
  AppendWindows1252(out, text);
  return out;
}

void AppendWindows1252(QByteArray& out, QStringView text) {
  const qsizetype at = out.size();
  out.resize(at + text.size());
  char* d = out.data() + at;
  // Plain ASCII, nearly every character of a return, is its own byte.
  for (const QChar c : text) *d++ = c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : ToWindows1252Byte(c);
}

bool IsWindows1252Char(QChar c) { return ByteOf(c.unicode()) >= 0; }

QString AsWindows1252Text(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!IsWindows1252Char(text[i])) return FromWindows1252(ToWindows1252(text));
  return text;
}

QString CharsOutsideWindows1252(const QString& text) {
  QString outside;
  for (const QChar c : text)
    if (!IsWindows1252Char(c) && !outside.contains(c)) outside += c;
  return outside;
}
