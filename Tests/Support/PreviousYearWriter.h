#pragma once
// A writer of last year's return-file format, as last year's program wrote it: numbers as x87
// extended numbers, check boxes with 10-byte payloads. Used by the tests, the fuzz seeds and the
// benchmarks to make last year's files.

#include "Cipher.h"
#include "FieldStore.h"
#include "ReturnFileFormat.h"
#include "Windows1252.h"
#include "Worksheets.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

// A double as an x87 80-bit extended number (10 bytes, little-endian), exactly.
inline void DoubleToExtended(double v, unsigned char out[10]) {
  std::memset(out, 0, 10);
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  const bool negative = bits >> 63;
  const int exp = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t frac = bits & ((uint64_t(1) << 52) - 1);
  int e = 0;
  uint64_t mant = 0;
  if (exp == 0 && frac == 0) {
    e = 0;
    mant = 0;
  } else if (exp == 0x7FF) {
    e = 0x7FFF;
    mant = (uint64_t(1) << 63) | (frac << 11);
  } else if (exp == 0) {  // denormal double: normalise
    int shift = 0;
    while (!(frac & (uint64_t(1) << 52))) {
      frac <<= 1;
      ++shift;
    }
    e = 1 - 1023 - shift + 16383;
    mant = frac << 11;
  } else {
    e = exp - 1023 + 16383;
    mant = (uint64_t(1) << 63) | (frac << 11);
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(mant >> (8 * i));
  out[8] = static_cast<unsigned char>(e & 0xFF);
  out[9] = static_cast<unsigned char>(((e >> 8) & 0x7F) | (negative ? 0x80 : 0));
}

// Writes images of last year's format from the current store, as last year's program did:
// numbers as extended, check boxes with 10-byte payloads.
class TPreviousYearWriter {
 public:
  QByteArray out;
  explicit TPreviousYearWriter(int year = 2009) { out = MakeFileHeader(year); }
  void Int32(int32_t v) {
    const auto le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
  }
  void Byte(int v) { out.append(static_cast<char>(v)); }
  void Extended(double v) {
    unsigned char e[10];
    DoubleToExtended(v, e);
    out.append(reinterpret_cast<const char*>(e), 10);
  }
  void ShortText(const QString& s) {
    Byte(static_cast<int>(s.size()));
    out.append(ToWindows1252(s));
  }
  void List(const QStringList& lines) {
    QByteArray t;
    for (const QString& l : lines) t += l.toLatin1() + "\r\n";
    Int32(static_cast<int32_t>(t.size() + 3));
    out += t;
    out.append(3, '\0');
  }
  void Position(int page, int sub, const QList<int>& history) {
    Int32(page);
    Int32(sub);
    Int32(static_cast<int32_t>(history.size()));
    for (int h : history) Int32(h);
  }
  void Fields() {
    for (int f = 1; f <= FIELD_COUNT; ++f) {
      const TFieldCell& c = *FieldCell(f);
      switch (c.type) {
        case dtNumeric:
        case dtCurrency:
        case dtCurrencyCnt:
          if (c.type != dtNumeric && c.value == 0.0) break;
          Head(f, c.type);
          Extended(c.value);
          break;
        case dtString:
          Head(f, c.type);
          ShortText(c.text);
          break;
        case dtSmallStr:
          if (c.text.isEmpty()) break;
          Head(f, c.type);
          ShortText(c.text);
          break;
        case dtCheckbox:
          if (!c.check) break;
          Head(f, c.type);
          Byte(c.check);
          out.append(9, '\x55');  // the rest of the old payload, ignored
          break;
        case dtList:
          if (!c.list || c.list->isEmpty()) break;
          Head(f, c.type);
          List(*c.list);
          break;
        case dtWorksheet:
          if (!c.records || c.records->empty()) break;
          Head(f, c.type);
          Int32(static_cast<int32_t>(c.records->size()));
          for (const TWorksheetRecord& r : *c.records) Record(r);
          break;
        default: break;
      }
    }
  }

 private:
  void Head(int f, int type) {
    Int32(f);
    Byte(type);
  }
  void Record(const TWorksheetRecord& r) {
    out.append(static_cast<char>(r.number & 0xFF));
    out.append(static_cast<char>(r.number >> 8));
    Int32(r.field);
    Byte(r.cell.type);
    Byte(r.cell.declaredType);
    unsigned char payload[10] = {};
    switch (r.cell.type) {
      case dtNumeric:
      case dtCurrency:
      case dtCurrencyCnt: DoubleToExtended(r.cell.value, payload); break;
      case dtSmallStr:
        payload[0] = static_cast<unsigned char>(r.cell.text.size());
        std::memcpy(payload + 1, r.cell.text.toLatin1().constData(), static_cast<size_t>(r.cell.text.size()));
        break;
      case dtCheckbox: payload[0] = r.cell.check; break;
      default: break;
    }
    out.append(reinterpret_cast<const char*>(payload), 10);
    switch (r.cell.type) {
      case dtString: ShortText(r.cell.text); break;
      case dtList:
        if (r.cell.list && !r.cell.list->isEmpty())
          List(*r.cell.list);
        else
          Int32(0);
        break;
      case dtCheckbox:
        Byte(r.cell.check);
        out.append(9, '\0');
        break;
      default: break;
    }
  }
};

// Writes the store as last year's file of the tax file number `tfn` (digits), enciphered.
inline bool WritePreviousYearFile(const QString& path, const QString& tfn, int page = 0, int sub = 0) {
  TPreviousYearWriter writer;
  writer.Position(page, sub, {});
  writer.Fields();
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(TripleDESCryptStream(writer.out, PreviousYearFileKey(tfn), true));
  return true;
}
