/*
 * Turns the field store into the plain bytes of a return and back again; enciphering happens
 * elsewhere. The writer puts down header, position, screen history and then the fields in
 * ascending number, refusing with EReturnFileLimit the amounts and worksheets that the reader
 * would reject. The reader checks the header before anything else, then fills a TParsedReturn and
 * leaves the store alone. Only InstallParsedReturn changes the open return, so a caller parses
 * first, judges the result code and installs last. Writer and reader share the same range checks,
 * and a change to the layout has to be made in both.
 */
#include "ReturnFileFormat.h"

#include "EntryText.h"
#include "FormatSettings.h"
#include "InterviewPosition.h"
#include "Windows1252.h"
#include "WorksheetRecordList.h"
#include "Worksheets.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The fixed part of a worksheet record: 2 bytes of number, 4 of field, 1 of type, 1 of declared
// type and 10 of payload. Strings, lists and checkboxes may add a tail after it.
constexpr int kRecordSize = 18;
constexpr int kMaxShortText = RETURN_FILE_LIMITS.maxText;
constexpr int kMaxInlineText = RETURN_FILE_LIMITS.maxInlineText;

// ---- naming what breaks a limit ----------------------------------------------------------------

// "worksheet 3 "Laptop" of field 761": a worksheet by its number and its name (field 710).
QString WorksheetName(int listField, const TWorksheetRecordList& records, int number) {
  // If several records carry the name field, the last one wins; with no name, or an empty one, the
  // quoted part is left out.
  QString name;
  for (const TWorksheetRecord& r : records)
    if (r.number == number && r.field == WORKSHEET_NAME_FIELD) name = GetCellText(r.cell);
  QString text = QStringLiteral("worksheet %1").arg(number);
  if (!name.isEmpty()) text += QStringLiteral(" \"%1\"").arg(name);
  return text + QStringLiteral(" of field %1").arg(listField);
}

// Ends a sentence that the two Refuse functions begin with "holds ..., but ", hence the small
// first letter.
QString AmountLimitText() {
  return QStringLiteral("a return keeps amounts of at most %1 either way, so the file could not be opened again.")
      .arg(FormatMoney(RETURN_FILE_LIMITS.maxAmount, 0));
}

// Infinity and NaN also fail IsFileAmount and so reach the messages, but have no money text.
QString AmountText(double value) {
  return std::isfinite(value) ? FormatMoney(value, 0) : QStringLiteral("a value that is no number");
}

[[noreturn]] void RefuseAmount(int field, double value) {
  throw EReturnFileLimit(QStringLiteral("Field %1 holds %2, but ").arg(field).arg(AmountText(value)) +
                         AmountLimitText());
}

[[noreturn]] void RefuseRecordAmount(int listField, const TWorksheetRecordList& records, const TWorksheetRecord& r) {
  throw EReturnFileLimit(QStringLiteral("Field %1 of %2 holds %3, but ")
                             .arg(r.field)
                             .arg(WorksheetName(listField, records, r.number), AmountText(r.cell.value)) +
                         AmountLimitText());
}

// The worksheets of a kind as the reader takes them: numbered 1..n without a gap, each record
// of a window field and a type the reader knows, each amount in range.
void CheckWorksheetsForFile(int listField, const TWorksheetRecordList& records) {
  // Just one fault is reported. A zero or too high number is found in the order of the records, a
  // gap only once every record has passed those two tests.
  const TWorksheetNumbering numbering = CheckWorksheetNumbering(listField - WORKSHEET_LIST_BASE, records);
  if (numbering.fault == TWorksheetNumbering::Zero)
    throw EReturnFileLimit(QStringLiteral("The %1 has no number of its own: the worksheets of a kind are numbered "
                                          "from 1, so it could not be opened again.")
                               .arg(WorksheetName(listField, records, 0)));
  if (numbering.fault == TWorksheetNumbering::BeyondLimit)
    throw EReturnFileLimit(
        WorksheetLimitMessage() + QLatin1Char(' ') +
        QStringLiteral("The return holds %1 beyond it.").arg(WorksheetName(listField, records, numbering.number)));
  if (numbering.fault == TWorksheetNumbering::Gap) {
    int next = 0;  // the first worksheet after the gap
    // Finds the smallest number above the missing one, whatever the order of the records. With 1,
    // 2, 5 and 4 the gap is 3 and next ends as 4. A gap is reported only below the highest number
    // present, so next cannot stay 0.
    for (const TWorksheetRecord& r : records)
      if (r.number > numbering.number && (next == 0 || r.number < next)) next = r.number;
    throw EReturnFileLimit(
        QStringLiteral("Worksheet %1 of field %2 is missing: the worksheets of a kind are numbered from 1 without a "
                       "gap, so %3 and the worksheets after it could not be opened again.")
            .arg(numbering.number)
            .arg(listField)
            .arg(WorksheetName(listField, records, next)));
  }
  for (const TWorksheetRecord& r : records) {
    const TFieldCell& c = r.cell;
    // The same limits as in ReadRecord; if one side is changed alone, a saved file could be
    // refused when it is opened.
    if (!IsFileRecordField(r.field) || c.type > RETURN_FILE_LIMITS.maxRecordType ||
        c.declaredType > RETURN_FILE_LIMITS.maxDeclaredType)
      throw EReturnFileLimit(
          QStringLiteral("The %1 holds a record of field %2 that a return file cannot keep, so the file "
                         "could not be opened again.")
              .arg(WorksheetName(listField, records, r.number))
              .arg(r.field));
    // Record writes amounts without a check of its own, so a worksheet amount out of range must be
    // caught here.
    if ((c.type == dtNumeric || c.type == dtCurrency || c.type == dtCurrencyCnt) && !IsFileAmount(c.value))
      RefuseRecordAmount(listField, records, r);
  }
}

// ---- writing ------------------------------------------------------------------------------

class TImageWriter {
 public:
  // counting: the image is measured rather than written (Size), with the same refusals.
  explicit TImageWriter(bool counting = false) : FCounting(counting) {
    // A counting writer needs no buffer, since Bytes and Text only add to FUsed then.
    if (!FCounting) FBuf.resize(64 * 1024);
  }
  // The image handed to `pieces` as it is written, `pieceSize` bytes or a multiple at a time.
  TImageWriter(qsizetype pieceSize, const TImagePieces& pieces)
      : FCounting(false), FPieces(&pieces), FPieceSize(static_cast<size_t>(pieceSize)) {
    // Only the address of the callback is kept, so it must outlive the writer. The piece size must
    // be above zero because Room divides by it.
    FBuf.resize(64 * 1024);
  }

  // The image: bytes are put straight into a buffer that doubles as it fills (an image at the
  // limits is some megabytes of small items), handed over when done.
  QByteArray Image() {
    // Cuts off the spare room behind the last byte and gives the buffer away, so the writer is
    // finished after this call. Nothing is handed to the piece callback here: bytes it has not yet
    // been given reach the caller only in the returned array.
    FBuf.truncate(static_cast<qsizetype>(FUsed));
    return std::move(FBuf);
  }
  size_t Size() const { return FUsed; }

  void Bytes(const char* p, size_t n) {
    if (FCounting) {
      FUsed += n;
      return;
    }
    // Room may move the buffer as it grows, so its pointer is used at once and not kept across a
    // second call.
    std::memcpy(Room(n), p, n);
  }
  void Int32(int32_t v) {
    const auto le = qToLittleEndian(v);
    Bytes(reinterpret_cast<const char*>(&le), 4);
  }
  void UInt16(uint16_t v) {
    const auto le = qToLittleEndian(v);
    Bytes(reinterpret_cast<const char*>(&le), 2);
  }
  void UInt8(uint8_t v) {
    const char c = static_cast<char>(v);
    Bytes(&c, 1);
  }
  void Double(double v) {
    const auto le = qToLittleEndian(std::bit_cast<uint64_t>(v));
    Bytes(reinterpret_cast<const char*>(&le), 8);
  }
  void Text(QStringView text) {
    if (FCounting) {
      // Text takes one byte per UTF-16 unit, so the size is known without converting anything.
      FUsed += static_cast<size_t>(text.size());
      return;
    }
    WriteWindows1252(text, Room(static_cast<size_t>(text.size())));
  }
  void ShortText(const QString& text, int max) {
    // Longer text is cut to max without a refusal. The length goes into a single byte, so max must
    // not be above 255.
    const QStringView kept = QStringView(text).left(max);
    UInt8(static_cast<uint8_t>(kept.size()));
    Text(kept);
  }
  // int32 L, the lines each followed by CR LF, a NUL and two padding bytes.
  void ListText(const QStringList& lines) {
    if (FPieces) {
      // Handed on as it is written: L goes first, worked out from the lines.
      size_t length = 3;
      // The size is taken after OneLineText, exactly as ListLines writes the line; measuring the
      // raw line could give a length that does not match the bytes. For lines "ab" and "c" the sum
      // is 3 + 4 + 3 = 10.
      for (const QString& line : lines) length += static_cast<size_t>(OneLineText(line).size()) + 2;
      Int32(static_cast<int32_t>(length));
      ListLines(lines);
      return;
    }
    // Keeps an offset, not a pointer, because the buffer may move while the lines are written.
    const size_t at = FUsed;
    Int32(0);  // L, once the lines are written
    ListLines(lines);
    if (FCounting) return;
    // The 4 bytes of L itself are not counted in L. Patching it in afterwards works only while no
    // bytes have been handed on, which is why the piecewise branch works the length out first.
    const auto length = qToLittleEndian(static_cast<int32_t>(FUsed - at - 4));
    std::memcpy(FBuf.data() + at, &length, 4);
  }
  void ListLines(const QStringList& lines) {
    for (const QString& line : lines) {
      Text(OneLineText(line));
      Bytes("\r\n", 2);
    }
    // The length is passed explicitly because these bytes are all NUL. The reader takes the first
    // one as the end of the lines and skips the rest by means of L.
    Bytes("\0\0\0", 3);
  }

  // Writes the 18 fixed bytes and then the tail. It refuses nothing, so CheckWorksheetsForFile
  // must have passed the list first, as Field sees to.
  void Record(const TWorksheetRecord& r) {
    const TFieldCell& c = r.cell;
    UInt16(r.number);
    Int32(r.field);
    UInt8(c.type);
    UInt8(c.declaredType);
    // Zeroed so that the bytes a type does not use are the same in every save; strings and lists
    // leave the whole payload zero and keep their content in the tail.
    char payload[10] = {};
    switch (c.type) {
      case dtNumeric:
      case dtCurrency:
      case dtCurrencyCnt: {
        const auto le = qToLittleEndian(std::bit_cast<uint64_t>(c.value));
        std::memcpy(payload, &le, 8);
        break;
      }
      case dtSmallStr: {
        // One length byte and the characters share the 10 payload bytes, so this fits only while
        // kMaxInlineText is at most 9.
        const QStringView kept = QStringView(c.text).left(kMaxInlineText);
        payload[0] = static_cast<char>(kept.size());
        for (qsizetype i = 0; i < kept.size(); ++i) payload[1 + i] = ToWindows1252Byte(kept[i]);
        break;
      }
      case dtCheckbox: payload[0] = static_cast<char>(c.check); break;
      default: break;
    }
    Bytes(payload, 10);
    switch (c.type) {
      case dtString: ShortText(c.text, kMaxShortText); break;
      case dtList:
        if (c.list && !c.list->isEmpty())
          ListText(*c.list);
        else
          Int32(0);
        // A missing or empty list is written as length 0 with no NUL, which the reader accepts as
        // a list without lines.
        break;
      case dtCheckbox:
        // The tail byte exists only for a value other than 0. ReadRecord looks at the payload byte
        // to decide whether to expect it, so both conditions must stay alike.
        if (c.check) UInt8(c.check);
        break;
      default: break;
    }
  }

  // Writes one field, or nothing when it holds no value; a field without a record comes back
  // empty, since InstallParsedReturn clears the store first. Refusals come before Head, so no
  // half-written field precedes an exception.
  void Field(int field, const TFieldCell& c) {
    switch (c.type) {
      case dtNumeric:
        // A plain number is written even when it is 0, unlike the currency types below.
        if (!IsFileAmount(c.value)) RefuseAmount(field, c.value);
        Head(field, c);
        Double(c.value);
        break;
      case dtCurrency:
      case dtCurrencyCnt:
        // Negative zero also compares equal to 0.0 and is left out; NaN does not, so it goes on to
        // the refusal.
        if (c.value == 0.0) return;
        if (!IsFileAmount(c.value)) RefuseAmount(field, c.value);
        Head(field, c);
        Double(c.value);
        break;
      case dtString:
        // Goes by hasText and not by the length, so a string that was set to empty is kept as a
        // record of length 0.
        if (!c.hasText) return;
        Head(field, c);
        ShortText(c.text, kMaxShortText);
        break;
      case dtSmallStr:
        if (c.text.isEmpty()) return;
        Head(field, c);
        ShortText(c.text, kMaxInlineText);
        break;
      case dtCheckbox:
        if (!c.check) return;
        Head(field, c);
        UInt8(c.check);
        break;
      case dtList:
        if (!c.list || c.list->isEmpty()) return;
        Head(field, c);
        ListText(*c.list);
        break;
      case dtWorksheet:
        if (!c.records || c.records->empty()) return;
        // Must come before Head and the count, since Record trusts what has been checked here.
        CheckWorksheetsForFile(field, *c.records);
        Head(field, c);
        Int32(static_cast<int32_t>(c.records->size()));
        for (const TWorksheetRecord& r : *c.records) Record(r);
        break;
      default: break;
    }
  }

 private:
  void Head(int field, const TFieldCell& c) {
    Int32(field);
    UInt8(c.type);
  }
  char* Room(size_t n) {
    // Every byte before FUsed is written for good by now.
    if (FPieces && FUsed - FHanded >= FPieceSize) {
      // Hands on whole multiples of the piece size and keeps the rest: with a piece size of 16 and
      // 40 bytes waiting, 32 go out and 8 stay.
      const size_t whole = (FUsed - FHanded) / FPieceSize * FPieceSize;
      (*FPieces)(FBuf.constData() + FHanded, static_cast<qsizetype>(whole));
      FHanded += whole;
    }
    const size_t size = static_cast<size_t>(FBuf.size());
    // Doubles the buffer, or grows it to exactly what is needed when a single item is larger than
    // that. Doubling keeps the copying small over many little items.
    if (FUsed + n > size) FBuf.resize(static_cast<qsizetype>(std::max(size * 2, FUsed + n)));
    char* p = FBuf.data() + FUsed;
    FUsed += n;
    return p;
  }
  bool FCounting;
  const TImagePieces* FPieces = nullptr;
  size_t FPieceSize = 0;
  size_t FHanded = 0;  // the bytes handed to FPieces
  QByteArray FBuf;     // grows without its new bytes being set
  size_t FUsed = 0;
};

// ---- reading ------------------------------------------------------------------------------

class TImageReader {
 public:
  // The reader points into the caller's bytes and copies none, so the image must stay alive and
  // unchanged while it is used.
  TImageReader(const char* data, qsizetype size, TReturnFileVariant variant)
      : FAt(data), FEnd(data + size), FPrevious(variant == TReturnFileVariant::PreviousYear) {}

  qsizetype Left() const { return FEnd - FAt; }
  // The next n bytes are in the image.
  bool Have(qsizetype n) const { return Left() >= n; }
  // Skips n bytes the caller has made sure of by Have.
  void Skip(qsizetype n) { FAt += n; }

  bool Int32(int32_t& v) {
    // On too few bytes neither the value nor the position changes.
    if (!Have(4)) return false;
    v = qFromLittleEndian<int32_t>(FAt);
    FAt += 4;
    return true;
  }
  bool UInt8(uint8_t& v) {
    if (!Have(1)) return false;
    v = static_cast<uint8_t>(*FAt++);
    return true;
  }
  // A number payload: a double, or an extended in last year's format. A number that is not
  // finite or lies beyond the program's money range is a damaged record.
  bool Number(double& v) {
    // Last year's numbers take 10 bytes where the current format takes 8, so a wrong variant would
    // put every later record out of step.
    if (FPrevious) {
      if (!Have(10)) return false;
      v = ExtendedToDouble(reinterpret_cast<const unsigned char*>(FAt));
      FAt += 10;
      return IsFileAmount(v);
    }
    if (!Have(8)) return false;
    v = std::bit_cast<double>(qFromLittleEndian<uint64_t>(FAt));
    FAt += 8;
    return IsFileAmount(v);
  }
  bool ShortText(QString& text, int max) {
    uint8_t n = 0;
    // A length above max is refused, not cut: the writer never produces one, so the record is
    // taken as damaged.
    if (!UInt8(n) || n > max || !Have(n)) return false;
    text = FromWindows1252(FAt, n);
    FAt += n;
    return true;
  }
  // int32 L and L bytes holding the lines up to a NUL; the reader never looks past L.
  bool ListText(QStringList& lines) {
    int32_t length = 0;
    // The negative test has to come before Have, which would accept a negative count and let the
    // position move backwards.
    if (!Int32(length) || length < 0 || !Have(length)) return false;
    const char* text = FAt;
    // Moves past all L bytes at once, so the padding after the NUL is skipped whatever it holds.
    FAt += length;
    if (length == 0) return true;
    const void* nul = std::memchr(text, '\0', static_cast<size_t>(length));
    // Text without a NUL inside L is damaged; only L = 0, handled above, may do without one.
    if (!nul) return false;
    SplitLines(text, static_cast<const char*>(nul) - text, lines);
    return true;
  }
  bool Previous() const { return FPrevious; }

 private:
  // Lines end at CR, LF or CR LF; a last line without a break counts when not empty.
  static void SplitLines(const char* s, qsizetype n, QStringList& lines) {
    // The next CR and the next LF from `from` (n when there is none), found by memchr.
    const auto next = [s, n](char c, qsizetype from) {
      const void* p = from < n ? std::memchr(s + from, c, static_cast<size_t>(n - from)) : nullptr;
      return p ? static_cast<const char*>(p) - s : n;
    };
    qsizetype start = 0, cr = next('\r', 0), lf = next('\n', 0);
    while (start < n) {
      // The nearer of the two breaks ends the line. For "a\r\nb" the CR at 1 comes first, the pair
      // is taken as one break, start becomes 3 and "b" is added after the loop.
      const qsizetype i = std::min(cr, lf);
      if (i >= n) break;
      lines.append(FromWindows1252(s + start, i - start));
      start = s[i] == '\r' && i + 1 < n && s[i + 1] == '\n' ? i + 2 : i + 1;
      // Searches again only when the remembered break has been passed. Searching for both at every
      // line would scan the whole rest of the text each time when only one kind of break occurs.
      if (cr < start) cr = next('\r', start);
      if (lf < start) lf = next('\n', start);
    }
    if (start < n) lines.append(FromWindows1252(s + start, n - start));
  }

  const char* FAt;
  const char* FEnd;
  bool FPrevious;
};

// One worksheet entry: the 18-byte record and its tail.
bool ReadRecord(TImageReader& in, TWorksheetRecord& r) {
  // Makes sure of all the fixed bytes at once, which is why the results of the reads up to the
  // payload are not looked at.
  if (!in.Have(kRecordSize)) return false;
  int32_t field = 0;
  uint8_t type = 0, declared = 0, lo = 0, hi = 0;
  in.UInt8(lo);
  in.UInt8(hi);
  // Low byte first: bytes 2 and 1 give 2 + 256 = 258.
  r.number = static_cast<uint16_t>(lo | (hi << 8));
  in.Int32(field);
  in.UInt8(type);
  in.UInt8(declared);
  if (!IsFileRecordField(field) || type > RETURN_FILE_LIMITS.maxRecordType ||
      declared > RETURN_FILE_LIMITS.maxDeclaredType)
    return false;
  r.field = field;
  TFieldCell& c = r.cell;
  c.type = type;
  c.declaredType = declared;
  // The 10 payload bytes.
  unsigned char payload[10];
  for (unsigned char& b : payload) {
    uint8_t v = 0;
    in.UInt8(v);
    b = v;
  }
  switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      if (in.Previous()) {
        // The extended number fills all 10 payload bytes; the current format's double uses the
        // first 8 and the last two are ignored.
        c.value = ExtendedToDouble(payload);
      } else {
        uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | payload[i];
        c.value = std::bit_cast<double>(bits);
      }
      if (!IsFileAmount(c.value)) return false;
      break;
    case dtSmallStr:
      // Without this test a damaged length byte could make the conversion read beyond the payload.
      if (payload[0] > kMaxInlineText) return false;
      c.text = FromWindows1252(reinterpret_cast<const char*>(payload + 1), payload[0]);
      break;
    case dtCheckbox: c.check = payload[0]; break;
    default: break;
  }
  // The tail.
  switch (type) {
    case dtString: c.hasText = true; return in.ShortText(c.text, kMaxShortText);
    case dtList: {
      c.list = std::make_unique<QStringList>();
      return in.ListText(*c.list);
    }
    case dtCheckbox:
      if (in.Previous()) {
        // Last year's records carry a 10-byte tail for each checkbox, ticked or not, with the
        // value in its first byte.
        if (!in.Have(10)) return false;
        uint8_t check = 0;
        in.UInt8(check);
        in.Skip(9);
        c.check = check;
      } else if (c.check) {
        uint8_t check = 0;
        if (!in.UInt8(check)) return false;
        // The tail byte, when there is one, replaces the value taken from the payload.
        c.check = check;
      }
      return true;
    default: return true;
  }
}

// The payload of a field record of the given type into the cell: TParseFault::None when read
// whole and within the file's limits.
TParseFault ReadFieldPayload(TImageReader& in, int field, uint8_t type, TFieldCell& c) {
  const auto read = [](bool whole) { return whole ? TParseFault::None : TParseFault::DamagedRecord; };
  c.type = type;
  switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return read(in.Number(c.value));
    // Set even for a text of length 0, the counterpart of the writer's hasText test.
    case dtString: c.hasText = true; return read(in.ShortText(c.text, kMaxShortText));
    case dtSmallStr: return read(in.ShortText(c.text, kMaxInlineText));
    case dtCheckbox:
      if (in.Previous()) {
        if (!in.Have(10)) return TParseFault::DamagedRecord;
        in.UInt8(c.check);
        in.Skip(9);
        return TParseFault::None;
      }
      return read(in.UInt8(c.check));
    case dtList: c.list = std::make_unique<QStringList>(); return read(in.ListText(*c.list));
    case dtWorksheet: {
      int32_t count = 0;
      // Each record takes at least 18 bytes, so a count the rest of the image cannot hold is
      // refused before memory is set aside for it. With 100 bytes left, at most 5 records are
      // possible.
      if (!in.Int32(count) || count < 0 || count > in.Left() / kRecordSize) return TParseFault::DamagedRecord;
      c.records = std::make_unique<TWorksheetRecordList>();
      std::vector<TWorksheetRecord>& records = c.records->Edit();
      records.resize(static_cast<size_t>(count));
      for (TWorksheetRecord& r : records)
        if (!ReadRecord(in, r)) return TParseFault::DamagedRecord;
      // The totals walk the numbers 1..n, so a gap would make them create worksheets nobody
      // entered, and a worksheet 0 is none of them; a kind beyond the limit is a return this
      // program does not hold.
      switch (CheckWorksheetNumbering(field - WORKSHEET_LIST_BASE, *c.records).fault) {
        case TWorksheetNumbering::Dense: return TParseFault::None;
        case TWorksheetNumbering::BeyondLimit: return TParseFault::WorksheetLimit;
        case TWorksheetNumbering::Gap:
        case TWorksheetNumbering::Zero: return TParseFault::DamagedRecord;
      }
      return TParseFault::DamagedRecord;
    }
    default: return TParseFault::DamagedRecord;
  }
}

}  // namespace

// ---- header -------------------------------------------------------------------------------

QByteArray MakeFileHeader(int year) {
  // Characters 1-10 "Electronic", 11-19 " Return  ", 20-23 the year, 24-55 the rest.
  QByteArray h = "Electronic Return  " + QByteArray::number(year) + " qivo individual income tax return";
  // Pads with spaces or cuts, so the header has exactly FILE_HEADER_SIZE bytes, as the comparison
  // in CheckFileHeader requires.
  h = h.leftJustified(FILE_HEADER_SIZE, ' ', true);
  return h;
}

THeaderCheck CheckFileHeader(const QByteArray& image, int expectedYear) {
  if (image.size() >= FILE_HEADER_SIZE &&
      std::memcmp(image.constData(), MakeFileHeader(expectedYear).constData(), FILE_HEADER_SIZE) == 0)
    return THeaderCheck::Match;
  // Needs only the 23 bytes up to the end of the year, so a shorter image than a whole header can
  // still be told apart as another year's. With the expected year but other differing text the
  // answer is Foreign.
  if (image.size() >= 23 && image.startsWith("Electronic") && image.mid(19, 4) != QByteArray::number(expectedYear))
    return THeaderCheck::OtherYear;
  return THeaderCheck::Foreign;
}

// The two sides use this differently: the writer replaces a position out of range by 0, 0, while
// the parser refuses the file.
bool IsSavedPosition(int page, int subScreen) {
  return page >= 0 && page <= MAX_SAVED_PAGE && subScreen >= 0 && subScreen <= MAX_SAVED_SUB_SCREEN;
}

bool IsSavedScreen(int screenNumber) { return screenNumber >= 0 && screenNumber <= MAX_SAVED_SCREEN; }

// The limit itself is still allowed, with either sign.
bool IsFileAmount(double value) { return std::isfinite(value) && std::fabs(value) <= RETURN_FILE_LIMITS.maxAmount; }

bool IsFileRecordField(int field) { return (field >= 710 && field <= 750) || (field >= 1100 && field <= 1199); }

TWorksheetNumbering CheckWorksheetNumbering(int kind, const TWorksheetRecordList& records) {
  const int limit = RETURN_FILE_LIMITS.maxWorksheetNumber;
  std::vector<bool> present(static_cast<size_t>(limit) + 1, false);
  int highest = 0;
  for (const TWorksheetRecord& r : records) {
    // Must precede the use of the number as an index, as the flags reach only up to the limit.
    if (r.number > limit) return {TWorksheetNumbering::BeyondLimit, r.number};
    if (!IsStorableWorksheet(kind, r.number)) return {TWorksheetNumbering::Zero, 0};
    // Many records share one worksheet's number, so meeting a number again is normal.
    present[r.number] = true;
    highest = std::max<int>(highest, r.number);
  }
  // Finds the lowest missing number: records numbered 1, 1 and 3 give a gap at 2. An empty list
  // has highest 0 and no gap.
  for (int n = 1; n <= highest; ++n)
    if (!present[static_cast<size_t>(n)]) return {TWorksheetNumbering::Gap, n};
  return {};
}

// what() carries the reason and the added sentence; FReason keeps the reason alone.
EReturnFileLimit::EReturnFileLimit(const QString& reason)
    : std::runtime_error((reason + QStringLiteral(" The return has not been saved.")).toStdString()), FReason(reason) {}

// ---- parsed return ------------------------------------------------------------------------

const TFieldCell* TParsedReturn::Find(int field) const {
  // The binary search needs the fields in ascending order, which ParseReturnImage guarantees by
  // refusing any other order. A field without a record gives null.
  auto it = std::lower_bound(fields.begin(), fields.end(), field, [](const auto& e, int f) { return e.first < f; });
  return it != fields.end() && it->first == field ? &it->second : nullptr;
}

TFieldCell* TParsedReturn::Find(int field) {
  return const_cast<TFieldCell*>(static_cast<const TParsedReturn*>(this)->Find(field));
}

// ---- image --------------------------------------------------------------------------------

namespace {
// Shared by both writing functions and the measuring one, so a measured size and its refusals
// agree with what a save would produce.
void WriteImage(TImageWriter& w, int page, int subScreen, const QList<int>& history) {
  const QByteArray header = MakeFileHeader(CURRENT_FILE_YEAR);
  w.Bytes(header.constData(), static_cast<size_t>(header.size()));
  if (!IsSavedPosition(page, subScreen)) page = subScreen = 0;
  // Sub-screens 11 and 12 of page 3 are not saved as such; the return reopens at sub-screen 10.
  if (page == 3 && (subScreen == 11 || subScreen == 12)) subScreen = 10;
  w.Int32(page);
  w.Int32(subScreen);
  QList<int> saved;
  saved.reserve(history.size());
  // Screens out of range are dropped before the count is written, because the parser refuses a
  // whole file for a single one.
  for (int screen : history)
    if (IsSavedScreen(screen)) saved.append(screen);
  w.Int32(static_cast<int32_t>(saved.size()));
  for (int screen : saved) w.Int32(screen);
  // Ascending order is part of the format: the parser takes a number that does not rise as damage.
  for (int f = 1; f <= RETURN_FILE_LIMITS.lastField; ++f) w.Field(f, *FieldCell(f));
}
}  // namespace

QByteArray WriteReturnImage(int page, int subScreen, const QList<int>& history) {
  TImageWriter w;
  WriteImage(w, page, subScreen, history);
  return w.Image();
}

QByteArray WriteReturnImage(int page, int subScreen, const QList<int>& history, qsizetype pieceSize,
                            const TImagePieces& pieces) {
  // The callback may already have received pieces when a later field is refused by an exception,
  // so the caller must be ready to discard them.
  TImageWriter w(pieceSize, pieces);
  WriteImage(w, page, subScreen, history);
  return w.Image();
}

// Measures the plain image without building it, and throws EReturnFileLimit for the same data as a
// real write.
qint64 ReturnImageSize(int page, int subScreen, const QList<int>& history) {
  TImageWriter w(true);
  WriteImage(w, page, subScreen, history);
  return static_cast<qint64>(w.Size());
}

// Changes only `out`. A result other than rfLoaded may leave it partly filled, with the fault
// noted for a bad record, so it must not be installed then.
int ParseReturnImage(const QByteArray& image, TReturnFileVariant variant, int expectedYear, TParsedReturn& out) {
  out = TParsedReturn();
  switch (CheckFileHeader(image, expectedYear)) {
    case THeaderCheck::OtherYear: return rfOtherYear;
    case THeaderCheck::Foreign: return rfNotThisProgram;
    case THeaderCheck::Match: break;
  }
  TImageReader in(image.constData(), image.size(), variant);
  in.Skip(FILE_HEADER_SIZE);  // (a matching header is whole)
  int32_t page = 0, sub = 0, count = 0;
  // Bounding the count by the bytes left keeps the reserve below in proportion to the file, and
  // means the reads in the loop cannot run out.
  if (!in.Int32(page) || !in.Int32(sub) || !in.Int32(count) || count < 0 || count > in.Left() / 4 ||
      !IsSavedPosition(page, sub)) {
    out.fault = TParseFault::DamagedPosition;
    return rfBadRecord;
  }
  out.page = page;
  out.subScreen = sub;
  out.history.reserve(count);
  for (int i = 0; i < count; ++i) {
    int32_t screen = 0;
    in.Int32(screen);
    if (!IsSavedScreen(screen)) {
      out.fault = TParseFault::DamagedPosition;
      return rfBadRecord;
    }
    out.history.append(screen);
  }
  // On these three sub-screens of page 0 the return opens at the last visited screen instead. A
  // screen number is page * 100 + sub-screen, so 1203 gives page 12, sub-screen 3. The history
  // keeps its last entry.
  if (page == 0 && (sub == 50 || sub == 52 || sub == 53) && !out.history.isEmpty()) {
    out.page = out.history.last() / 100;
    out.subScreen = out.history.last() % 100;
  }
  out.fields.reserve(512);
  while (in.Left() > 0) {
    int32_t field = 0;
    uint8_t type = 0;
    // One to three bytes left over at the end are no record; there is no field number to report,
    // so the tag is 0.
    if (!in.Int32(field)) {
      out.fault = TParseFault::DamagedRecord;
      out.faultTag = 0;
      return rfBadRecord;
    }
    if (field < 1 || field > RETURN_FILE_LIMITS.lastField) {
      out.fault = TParseFault::BadFieldNumber;
      out.faultTag = field;
      return rfBadRecord;
    }
    TFieldCell cell;
    // A field that repeats or goes back, such as 405 after 408, is refused before its type is even
    // read. This also keeps one cell per field for the install.
    const TParseFault fault =
        field <= out.lastTag || !in.UInt8(type) ? TParseFault::DamagedRecord : ReadFieldPayload(in, field, type, cell);
    if (fault != TParseFault::None) {
      out.fault = fault;
      out.faultTag = field;
      return rfBadRecord;
    }
    out.fields.emplace_back(field, std::move(cell));
    // Set only after a whole record, so after a fault it still names the last good field.
    out.lastTag = field;
  }
  return rfLoaded;
}

// Takes over a return the caller has already accepted; nothing here can refuse it. Clearing comes
// first, because fields without a record in the file must not keep values of the return that was
// open.
void InstallParsedReturn(TParsedReturn&& parsed) {
  ClearAllFields();
  ClearScreenHistoryList();
  CurrentPage = parsed.page;
  CurrentSubScreen = parsed.subScreen;
  ScreenHistory = std::move(parsed.history);
  for (auto& [field, cell] : parsed.fields) {
    TFieldCell& live = *FieldCell(field);
    const uint8_t declared = live.declaredType;  // not kept in the file
    // Moving the cell overwrites the declared type too, so the live one is saved before and put
    // back after.
    live = std::move(cell);
    live.declaredType = declared;
  }
  parsed.fields.clear();
}

double ExtendedToDouble(const unsigned char* b) {
  uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | b[i];
  // The low 15 bits of the last two bytes are the exponent; the top bit of byte 9 is the sign.
  const int exponent = ((b[9] & 0x7F) << 8) | b[8];
  const bool negative = b[9] & 0x80;
  double v;
  if (exponent == 0x7FFF) {
    // This format stores its leading mantissa bit, and the shift drops it: nothing left means
    // infinity, anything else NaN. IsFileAmount then refuses both.
    v = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
  } else if (mantissa == 0) {
    v = 0.0;
  } else {
    // value = mantissa * 2^(exponent - 16383 - 63); a zero exponent is denormal (2^-16382).
    const int e = (exponent == 0 ? 1 : exponent) - 16383 - 63;
    // For 1.0 the mantissa is 2^63 and the stored exponent 16383, so e is -63 and the result 1. A
    // value too large for a double becomes infinity and is refused by the callers' range check.
    v = std::ldexp(static_cast<double>(mantissa), e);
  }
  return negative ? -v : v;
}
