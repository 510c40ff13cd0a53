#pragma once
// Fixtures of the return-file tests: a rich return, a writer of last year's file format,
// and scripted stand-ins for what a file operation reports and for the file dialogs.

#include "Cipher.h"
#include "FieldStore.h"
#include "FileDialogService.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "SettingsStore.h"
#include "TestSupport.h"
#include "Windows1252.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <deque>

constexpr const char* kTfn = "123 456 782";
constexpr const char* kTfnDigits = "123456782";

// A return with every kind of cell: numbers, amounts, an entered zero, short and long texts,
// check boxes, lists, and worksheets of two kinds holding every record type.
inline void FillRichReturn(int scale = 1) {
  SetFieldStr(1, QString::fromLatin1(kTfn));
  SetFieldStr(2, QStringLiteral("Müller-Lüdenscheidt €"));  // long text with 1252 characters
  SetFieldStr(3, QStringLiteral("Ann"));
  ResetField(4, dtNumeric);
  SetFieldVal(4, 0.0);  // a number of type 1 is written even when 0
  SetFieldVal(40, 12345.67);
  SetFieldVal(41, -0.5);
  SetFieldVal(42, ENTERED_ZERO);
  FieldCell(43)->type = dtCurrencyCnt;
  SetFieldVal(43, 99999999.99);
  SetFieldChecked(9);
  SetFieldChecked(19);
  SetFieldChecked(178);
  QStringList rows;
  for (int i = 0; i < 40 * scale; ++i)
    rows << QStringLiteral("Payer %1").arg(i) << QStringLiteral("51 824 753 556")
         << QStringLiteral("%1.25").arg(i * 100) << QString() << QStringLiteral("N") << QStringLiteral("2");
  SetFieldLst(404, rows);
  // Review state: saving writes it into fields 2031 and 2049.
  TReviewManager::Clear();
  RegisterReviewItems();
  MarkForReview(QStringLiteral("TQ03_07"));
  MarkForReview(QStringLiteral("TQ06_01"));
  TReviewManager::RegisterLookup(QStringLiteral("TQ06_03|1"), QStringLiteral("Q07.EntryScreen|1"));
  SetFieldLst(405, QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")});
  for (int kind : {4, 1682}) {
    for (int n = 1; n <= 3 * scale; ++n) {
      SelectWorksheet(kind, n);
      SetFieldStr(710, QStringLiteral("Property %1 at a long street name").arg(n));
      SetFieldStr(711, QStringLiteral("Short%1").arg(n));
      SetFieldVal(712, 1000.5 * n);
      ResetField(713, dtNumeric);
      SetFieldVal(713, n);
      SetFieldChecked(714);
      SetFieldLst(1101, QStringList{QStringLiteral("line one"), QStringLiteral("line two")});
      SetFieldVal(1102, ENTERED_ZERO);
      StoreWorksheet(kind, n);
    }
  }
  CurrentPage = 14;
  CurrentSubScreen = 3;
  ScreenHistory = {1, 2, 101, 205, 310, 1401, 1403};
}

// ---- last year's format ------------------------------------------------------------------------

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

// ---- stand-ins for the shell ---------------------------------------------------------------------

class TFakeHost : public ISaveOpenHost {
 public:
  QStringList calls;

  void SetStatusText(const QString& t) override { calls << "status:" + t; }
  void ShowProgressBar() override { calls << "progress"; }
  void AdvanceProgress(int s) override { calls << QStringLiteral("advance:%1").arg(s); }
  void HideProgressBar() override { calls << "hideProgress"; }
  void UpdateCaption() override { calls << "caption"; }
  void RebuildRecentFileItems() override { calls << "mru"; }
  void PauseWithHourglass() override { calls << "hourglass"; }
};

// The common fixture: a clean start, the seams of a test, a temporary folder, and the host
// that records what the file operations report.
class ReturnFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TScopedSeams seams;
  TScriptedFileDialogs& dialogs = seams.dialogs;
  TFakeHost host;

  void SetUp() override {
    ResetFieldStoreForTest();
    seams.Install(SetSaveOpenHost, static_cast<ISaveOpenHost*>(&host));
  }
  void TearDown() override { ResetFieldStoreForTest(); }
  QString Path(const QString& name) const { return dir.filePath(name); }

  // Every cell of the store, the position and the history.
  struct TSnapshot {
    std::vector<TFieldCell> cells;
    int page, sub;
    QList<int> history;
    bool operator==(const TSnapshot&) const = default;
  };
  static TSnapshot Snapshot() {
    TSnapshot s{{}, CurrentPage, CurrentSubScreen, ScreenHistory};
    s.cells.reserve(FIELD_COUNT);
    for (int f = 1; f <= FIELD_COUNT; ++f) s.cells.push_back(*FieldCell(f));
    return s;
  }
  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
};
