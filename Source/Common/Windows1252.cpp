#include "Windows1252.h"

#include <cstdint>
#include <cstring>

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
  // Plain ASCII, nearly every text of a return, is the same in Latin-1, whose conversion is Qt's
  // fastest; the bytes are looked at eight at a time.
  uint64_t high = 0;
  qsizetype i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, data + i, sizeof w);
    high |= w;
  }
  for (; i < size; ++i) high |= static_cast<unsigned char>(data[i]);
  if ((high & 0x8080808080808080) == 0) return QString::fromLatin1(data, size);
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

namespace {
// Narrows a run of kRun characters when all are plain ASCII (each its own byte); false, and
// nothing written, when any is not. Apart, so that both loops are done a block at a time.
constexpr qsizetype kRun = 16;
bool NarrowAsciiRun(const char16_t* __restrict s, char* __restrict d) {
  char16_t any = 0;
  for (qsizetype k = 0; k < kRun; ++k) any |= s[k];
  if (any >= 0x80) return false;
  for (qsizetype k = 0; k < kRun; ++k) d[k] = static_cast<char>(s[k]);
  return true;
}
}  // namespace

void AppendWindows1252(QByteArray& out, QStringView text) {
  const qsizetype at = out.size();
  out.resize(at + text.size());
  WriteWindows1252(text, out.data() + at);
}

void WriteWindows1252(QStringView text, char* d) {
  const qsizetype size = text.size();
  const char16_t* s = text.utf16();
  // Plain ASCII, nearly every character of a return, is its own byte.
  qsizetype i = 0;
  for (; i + kRun <= size; i += kRun)
    if (!NarrowAsciiRun(s + i, d + i))
      for (qsizetype k = i; k < i + kRun; ++k) d[k] = ToWindows1252Byte(QChar(s[k]));
  for (; i < size; ++i) d[i] = ToWindows1252Byte(QChar(s[i]));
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
