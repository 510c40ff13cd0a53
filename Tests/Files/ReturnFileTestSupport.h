#pragma once
// Fixtures of the return-file tests: a rich return, a writer of last year's file format,
// and scripted stand-ins for what a file operation reports and for the file dialogs.

#include "Cipher.h"
#include "FieldStore.h"
#include "FileDialogService.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "PreviousYearWriter.h"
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
  // The store and the history as they were, wherever the interview stands now.
  static bool StoreAsBefore(const TSnapshot& before) {
    TSnapshot now = Snapshot();
    now.page = before.page;
    now.sub = before.sub;
    return now == before;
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
