#include "Rollover.h"

#include "AppMessages.h"
#include "DateText.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "PrefillConfigCopy.h"
#include "PrivateFiles.h"
#include "ProgramHooks.h"
#include "ProgramIdentity.h"
#include "QivoFile.h"
#include "ReviewManager.h"
#include "RolloverMergeStore.h"
#include "RolloverWorksheets.h"
#include "SaveOpen.h"
#include "Worksheets.h"
#include "XMLResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {
// ---- the field rules ---------------------------------------------------------------------------

// Fields that carry over (every other field that is not a list or worksheet is cleared).
const QList<int>& CarriedFields() {
  static const QList<int> fields = [] {
    QList<int> f;
    const std::pair<int, int> ranges[] = {
        {1, 1},     {9, 9},       {11, 16},     {19, 19},     {21, 26},     {28, 30},     {33, 37},
        {142, 142}, {172, 173},   {176, 178},   {181, 181},   {184, 184},   {193, 193},   {250, 254},
        {262, 263}, {265, 269},   {274, 274},   {278, 283},   {379, 379},   {381, 382},   {463, 463},
        {514, 514}, {580, 581},   {826, 828},   {831, 834},   {927, 929},   {961, 961},   {984, 984},
        {997, 997}, {1083, 1084}, {1314, 1317}, {1335, 1338}, {1429, 1431}, {2597, 2597}, {2724, 2725}};
    for (auto [from, to] : ranges)
      for (int n = from; n <= to; ++n) f << n;
    return f;
  }();
  return fields;
}

// Carried-over fields that mark a screen for review when they are not empty.
const QList<std::pair<int, const char*>>& FieldReviewMarks() {
  static const QList<std::pair<int, const char*>> marks = [] {
    QList<std::pair<int, const char*>> m;
    const auto add = [&](std::initializer_list<int> fields, const char* screen) {
      for (int f : fields) m.append({f, screen});
    };
    add({11, 12, 13, 14, 15, 16, 28, 29}, "TWelcome06d");
    add({21, 22, 23, 24, 25, 26, 961}, "TWelcome06f");
    add({34, 35, 36, 37, 379}, "TWelcome06l");
    add({176, 177}, "TQPSI_04");
    add({278, 279, 280, 281, 282, 283, 382}, "TQ11_02");
    add({826}, "TQPSI_06");
    add({827}, "TQPSI_07");
    add({828}, "TQPSI_08");
    add({831, 832, 833, 834}, "TQ21_02");
    add({1335, 1336}, "TQPSI_15");
    add({1337, 1338}, "TQPSI_16");
    return m;
  }();
  return marks;
}

// The conversion of one list field to this year's layout.
struct TListRule {
  int field = 0;
  std::vector<const char*> marks = {};  // marked when the table has rows
  bool markAlways = false;              // marked also when it has none
  int fromWidth = 0;                    // the row width of last year's table (0: `width`)
  std::vector<int> inserts = {};        // empty columns inserted, in this order
  bool emptyFirst = false;              // the columns are emptied before the flags are set
  bool everyRow = false;                // flags in every row, else in rows whose column 0 has text
  std::vector<std::pair<int, const char*>> flags = {};
  int width = 0;  // this year's row width
  std::vector<int> kept = {};
};

const std::vector<TListRule>& ListRules() {
  static const std::vector<TListRule> rules = [] {
    const auto plain = [](int field, std::vector<const char*> marks, int width, std::vector<int> kept) {
      return TListRule{.field = field, .marks = std::move(marks), .width = width, .kept = std::move(kept)};
    };
    std::vector<TListRule> r = {
        {.field = 102,
         .marks = {"TQ08_12"},
         .fromWidth = 7,
         .inserts = {6},
         .everyRow = true,
         .flags = {{4, "N"}, {5, "1"}},
         .width = 8,
         .kept = {0, 1, 4, 5, 6}},
        plain(380, {"TQPSI_13"}, 3, {0, 1}),
        plain(399, {}, 1, {0}),
        {.field = 401,
         .marks = {"TQ01_03"},
         .fromWidth = 8,
         .inserts = {7},
         .flags = {{3, "N"}, {4, "1"}},
         .width = 9,
         .kept = {0, 3, 4, 7}},
        {.field = 402,
         .marks = {"TQ02_02"},
         .fromWidth = 6,
         .inserts = {5},
         .flags = {{3, "N"}, {4, "1"}},
         .width = 7,
         .kept = {0, 3, 4}},
        // Last year's fringe-benefit rows are 4 wide; they end 6 wide, as this year's table is.
        {.field = 403,
         .marks = {"TQTotalFringeBenefitAmount_02"},
         .fromWidth = 4,
         .inserts = {4, 5},
         .flags = {{2, "N"}, {3, "1"}},
         .width = 6,
         .kept = {0, 2, 3, 4}},
        {.field = 404,
         .marks = {"TQ03_07"},
         .fromWidth = 11,
         .inserts = {10},
         .emptyFirst = true,
         .everyRow = true,
         .flags = {{8, "N"}, {9, "1"}},
         .width = 12,
         .kept = {0, 1, 8, 9, 10}},
        {.field = 405,
         .marks = {"TQ03_11"},
         .fromWidth = 6,
         .inserts = {5},
         .flags = {{3, "N"}, {4, "1"}},
         .width = 7,
         .kept = {0, 3, 4, 5}},
        {.field = 409,
         .marks = {"TQ09_02"},
         .fromWidth = 10,
         .inserts = {9},
         .everyRow = true,
         .flags = {{3, "N"}, {4, "N/A"}, {5, "N/A"}, {6, "N/A"}, {7, "1"}},
         .width = 11,
         .kept = {0, 3, 4, 5, 6, 7, 9}},
        plain(425, {"TQ11_04"}, 4, {0}),
        plain(426, {"TQ11_05"}, 4, {0}),
        plain(429, {"TQ18_02"}, 3, {0}),
        plain(441, {"TQ15_10", "TQ15_12", "TQForeignIncome_02"}, 5, {0}),
        {.field = 442,
         .marks = {"TQ15_10a", "TQ15_12a", "TQForeignIncome_02"},
         .emptyFirst = true,
         .width = 6,
         .kept = {0}},
        plain(444, {"TQ15_13", "TQ15_16"}, 4, {0}),
        {.field = 447,
         .marks = {"TQ19_04"},
         .markAlways = true,
         .fromWidth = 6,
         .inserts = {5},
         .flags = {{3, "N"}, {4, "1"}},
         .width = 7,
         .kept = {0, 3, 4, 5}},
        plain(448, {"TQ19_08"}, 3, {0}),
        plain(449, {"TQ22_03"}, 2, {0}),
        plain(461, {"TQ32_02"}, 2, {0}),
        plain(510, {"TQ27_02"}, 2, {0}),
        plain(564, {"TQ24_05"}, 2, {0}),
        plain(566, {"TQ24_06"}, 2, {0}),
        plain(568, {"TQ24_07"}, 2, {0}),
        plain(570, {"TQ24_08"}, 2, {0}),
        plain(572, {"TQ24_09"}, 2, {0}),
        {.field = 450, .marks = {"TQ23_03"}, .flags = {{2, "1"}}, .width = 3, .kept = {0}},
        // 452 joins 453 (below); it has no layout of its own.
        {.field = 452, .flags = {{2, "1"}}},
        {.field = 453,
         .marks = {"TQ25_04"},
         .fromWidth = 3,
         .inserts = {2, 3, 4},
         .flags = {{2, "N"}, {3, "1"}},
         .width = 6,
         .kept = {0, 2, 3, 4}},
        {.field = 459,
         .marks = {"TQ30_02"},
         .fromWidth = 3,
         .inserts = {2, 3, 4},
         .flags = {{2, "N"}, {3, "1"}},
         .width = 6,
         .kept = {0, 2, 3, 4}},
        plain(462, {"TQ33_02"}, 3, {0}),
        plain(466, {"TQPSI_11"}, 5, {0, 1, 2}),
        plain(474, {"TQPSI_12"}, 2, {0}),
        plain(480, {"TQ42_02"}, 4, {0, 1}),
        plain(481, {"TQ42_04"}, 3, {0}),
        plain(492, {"TQ38_05"}, 7, {0}),
        {.field = 500,
         .marks = {"TQ40_01"},
         .fromWidth = 6,
         .inserts = {5},
         .flags = {{4, "N"}, {5, "1"}},
         .width = 7,
         .kept = {0, 4, 5}},
        {.field = 508,
         .marks = {"TQ17_02"},
         .fromWidth = 12,
         .inserts = {11},
         .emptyFirst = true,
         .everyRow = true,
         .flags = {{5, "N"}, {6, "N/A"}, {7, "N/A"}, {8, "N/A"}, {9, "N/A"}, {10, "N/A"}, {11, "1"}},
         .width = 13,
         .kept = {0}},
        plain(554, {"TQ21_03"}, 4, {0, 2, 3}),
        plain(556, {"TQ21_05"}, 4, {0, 1}),
        plain(558, {"TQ21_07"}, 6, {0}),
        plain(560, {"TQ21_09"}, 3, {0, 2}),
        {.field = 574, .marks = {"TQ28_05"}, .emptyFirst = true, .width = 7, .kept = {1, 2}},
        plain(592, {}, 7, {0, 1, 2}),  // marked by field 425's rows
        plain(807, {}, 2, {0}),
        {.field = 813,
         .marks = {"TQr6_13"},
         .fromWidth = 12,
         .inserts = {11},
         .everyRow = true,
         .flags = {{10, "N"}, {11, "1"}},
         .width = 13,
         .kept = {0, 1, 2, 10, 11}},
        plain(839, {"TQ14_02", "TQ14_04"}, 2, {0}),
        plain(840, {"TQ14_03a", "TQ14_05"}, 3, {0, 1}),
        plain(841, {"TQ14_07", "TQ14_08"}, 3, {0}),
        plain(844, {"TQ15_24"}, 4, {0}),
        {.field = 847, .marks = {"TQ19_10"}, .flags = {{3, "N"}, {4, "1"}}, .width = 5, .kept = {0, 3, 4}},
        plain(894, {"TQ10_03"}, 16, {0}),
        plain(895, {"TQ10_10"}, 14, {0}),
        {.field = 972,
         .marks = {"TQM2_13"},
         .fromWidth = 8,
         .inserts = {7},
         .flags = {{6, "N"}, {7, "1"}},
         .width = 9,
         .kept = {2, 3, 4, 6, 7}},
        // Last year's column 3 ends in column 7.
        {.field = 1394,
         .marks = {"TQ15_13", "TQ15_14"},
         .fromWidth = 4,
         .inserts = {3, 4, 5, 6},
         .flags = {{4, "N"}, {5, "1"}},
         .width = 8,
         .kept = {0, 4, 5, 6}},
        {.field = 2430, .marks = {"TQFMISDeductionsDetails"}, .markAlways = true, .width = 5, .kept = {0}},
        plain(2594, {}, 3, {0}),
        {.field = 2630, .marks = {"TQForeignRentalProperty_01"}, .markAlways = true, .width = 4, .kept = {0}},
        {.field = 2631, .marks = {"TQForeignIncome_01"}, .markAlways = true, .width = 6, .kept = {0}},
    };
    return r;
  }();
  return rules;
}

const TListRule* FindListRule(int field) {
  for (const TListRule& r : ListRules())
    if (r.field == field) return &r;
  return nullptr;
}

// Pads a table's last row with empty cells: a damaged file may end a table mid-row.
void PadRows(QStringList& list, int width) {
  if (width > 0)
    while (list.size() % width != 0) list.append(QString());
}

// Empties, in every row of `width` cells, each column that is not kept.
void EmptyColumns(QStringList& list, int width, const std::vector<int>& kept) {
  if (width <= 0) return;
  for (qsizetype i = 0; i < list.size(); ++i)
    if (std::find(kept.begin(), kept.end(), static_cast<int>(i % width)) == kept.end()) list[i].clear();
}

void SetFlags(QStringList& list, int width, bool everyRow, const std::vector<std::pair<int, const char*>>& flags) {
  if (width <= 0) return;
  for (qsizetype row = 0; row + width <= list.size(); row += width)
    if (everyRow || !list[row].isEmpty())
      for (auto [col, value] : flags)
        if (col < width) list[row + col] = QString::fromLatin1(value);
}

// Item 5's rows are numbered in turn, each one more than the largest number before it.
void NumberRows(QStringList& list, int width, int col) {
  int largest = -1;
  for (qsizetype row = 0; row + width <= list.size(); row += width) {
    list[row + col] = QString::number(largest + 1);
    largest = std::max(largest, list[row + col].toInt());
  }
}

void MarkAll(const std::vector<const char*>& screens) {
  for (const char* s : screens) MarkForReview(QString::fromLatin1(s));
}

void RollOverScalarField(int field) {
  if (RolloverClearsField(field)) {
    ClearField(field);
    return;
  }
  if (FieldEmpty(field)) return;
  for (const auto& [f, screen] : FieldReviewMarks())
    if (f == field) MarkForReview(QString::fromLatin1(screen));
  if (field == 2597) {
    SetFieldVal(2724, GetFieldVal(2597, true));
    SetFieldChecked(2725);
  }
}

bool ValidDateText(int field, QDate& date) {
  const QString text = GetFieldAsText(field);
  if (InvalidDate(text)) return false;
  date = ParseShortDate(text.left(10));
  return date.isValid();
}

// ---- the procedure's helpers ---------------------------------------------------------------------

std::function<QStringList()>& SearchFoldersOverride() {
  static std::function<QStringList()> override;
  return override;
}

QString ProgramFolder() {
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

// This year's return as it stands, to be put back when the roll-over does not succeed.
struct TReturnSnapshot {
  std::vector<TFieldCell> cells;
  int page = 0, subScreen = 0;
  QList<int> history;
  QStringList reviews, lookups;
  bool modified = false, dataLoaded = false;
  QString fileName, password, typed;

  void Take() {
    cells.clear();
    cells.reserve(FIELD_COUNT);
    for (int f = 1; f <= FIELD_COUNT; ++f) cells.push_back(*FieldCell(f));
    page = CurrentPage;
    subScreen = CurrentSubScreen;
    history = ScreenHistory;
    TReviewManager::SaveReviewList(reviews);
    TReviewManager::SaveLookups(lookups);
    modified = DataModified;
    dataLoaded = FileDataLoaded;
    fileName = CurrentFileName;
    password = FilePassword;
    typed = TypedFilePassword;
  }
  void Restore() const {
    for (int f = 1; f <= FIELD_COUNT; ++f) *FieldCell(f) = cells[static_cast<size_t>(f - 1)];
    CurrentWorksheetKind = 0;
    CurrentWorksheetNumber = 0;
    RestorePosition();
    TReviewManager::LoadLookups(lookups);
    TReviewManager::LoadReviewList(&reviews);
    DataModified = modified;
    FileDataLoaded = dataLoaded;
    CurrentFileName = fileName;
    FilePassword = password;
    TypedFilePassword = typed;
  }
  void RestorePosition() const {
    CurrentPage = page;
    CurrentSubScreen = subScreen;
    ScreenHistory = history;
  }
};

// RolloverMode is set only while last year's file is read, and restored however the read ends.
struct TRolloverModeScope {
  bool saved = RolloverMode;
  TRolloverModeScope() { RolloverMode = true; }
  ~TRolloverModeScope() { RolloverMode = saved; }
};

// The user's data folder, which the program's own data folders are made in.
QString UserDataFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return base.isEmpty() ? QDir::home().filePath(QStringLiteral(".local/share")) : base;
}

// A folder of the roll-over that cannot be had as the user's alone.
std::runtime_error FolderRefused(const QString& folder, const QString& why) {
  return std::runtime_error(
      QStringLiteral("Cannot create %1: %2.\n\nThe rollover works only in folders that are yours alone.")
          .arg(folder, why)
          .toStdString());
}

// Copies last year's file into the work folder; the copy is what the roll-over reads. The folder
// is the user's alone, every folder made on the way 0700, and no link is followed to it: a folder
// that cannot be made so stops the roll-over before anything is copied.
QString CopyIntoWorkFolder(const QString& chosen) {
  const QString folder = RolloverWorkFolder();
  QString why;
  if (!MakeTempWorkFolder(folder, &why)) throw FolderRefused(folder, why);
  const QString copy = QDir(folder).filePath(QStringLiteral("temp file for 2002 rollover.tax"));
  QFile::remove(copy);
  try {
    const QByteArray bytes = ReadReturnFileBytes(chosen);
    // A scratch copy, read at once and removed when the roll-over ends, so it is not synced to
    // the disk. A copy that could not be written whole is removed.
    QFile out(copy);
    if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      const bool whole = out.write(bytes) == bytes.size() && out.flush();
      out.close();
      if (!whole || out.error() != QFileDevice::NoError) QFile::remove(copy);
    }
  } catch (const std::exception&) {
    // No copy: reading it fails and tells the user.
  }
  return copy;
}

void RemoveWorkCopy(const QString& copy) {
  if (HelpdeskMode) return;  // kept for inspection
  const QFileInfo info(copy);
  QFile::remove(copy);
  QFile::remove(info.dir().filePath(info.completeBaseName() + QStringLiteral(".BAK")));
  QFile::remove(info.dir().filePath(QStringLiteral("Test.Tax")));
  QDir().rmdir(info.absolutePath());
}

const QString kUnsuccessful =
    QStringLiteral(
        "Rollover from the selected %1 tax file was unsuccessful due to an unexpected error. Select "
        "another file or cancel rollover.")
        .arg(ROLLOVER_LAST_YEAR);
const QString kTooManyWorksheets =
    QStringLiteral(
        "Rollover from the selected %1 tax file was unsuccessful: together with the worksheets already in this "
        "return it would hold more than %2 worksheets of one kind. Select another file or cancel rollover.")
        .arg(ROLLOVER_LAST_YEAR)
        .arg(MAX_WORKSHEET_NUMBER);
}  // namespace

// ---- the engine ------------------------------------------------------------------------------------

const QList<int>& RolloverCarriedFields() { return CarriedFields(); }
const QList<std::pair<int, const char*>>& RolloverFieldReviewMarks() { return FieldReviewMarks(); }
QList<int> RolloverConvertedListFields() {
  QList<int> fields;
  for (const TListRule& r : ListRules()) fields << r.field;
  return fields;
}

bool RolloverClearsField(int Field) { return !CarriedFields().contains(Field); }

void RollOverListField(int Field) {
  if (Field == 1390) return;
  const TListRule* rule = FindListRule(Field);
  if (!rule) {
    ClearField(Field);
    return;
  }
  QStringList* stored = GetFieldType(Field) == dtList ? GetFieldLst(Field) : nullptr;
  const bool rows = stored && !stored->isEmpty();
  if (rows || rule->markAlways) MarkAll(rule->marks);
  if (Field == 425 && rows) MarkForReview(QStringLiteral("TQ11_09"));  // the table of 592 follows 425
  if (Field >= 554 && Field <= 560 && (Field - 554) % 2 == 0) {
    const int box = 831 + (Field - 554) / 2;
    if (rows)
      SetFieldChecked(box);
    else
      SetFieldUnchecked(box);
  }
  if (!rows) return;
  QStringList list = *stored;
  int width = rule->fromWidth > 0 ? rule->fromWidth : rule->width;
  PadRows(list, width);
  for (int col : rule->inserts) {
    for (qsizetype row = static_cast<qsizetype>(list.size() / width) - 1; row >= 0; --row)
      list.insert(row * width + col, QString());
    ++width;
  }
  if (Field == 452) {
    // The rows join those of 453, in front of them.
    SetFlags(list, 3, false, rule->flags);
    QStringList joined = list;
    if (const QStringList* other = GetFieldType(453) == dtList ? GetFieldLst(453) : nullptr) joined += *other;
    ClearField(452);
    if (GetFieldType(453) == dtNone || GetFieldType(453) == dtList) SetFieldLst(453, joined);
    return;
  }
  if (rule->emptyFirst) EmptyColumns(list, rule->width, rule->kept);
  SetFlags(list, rule->width, rule->everyRow, rule->flags);
  if (Field == 401) NumberRows(list, rule->width, 7);
  if (!rule->emptyFirst) EmptyColumns(list, rule->width, rule->kept);
  SetFieldLst(Field, list);
}

void RolloverReturn(const QString& FileName) {
  // 1-3: fields worked out from last year's before they are cleared.
  ClearField(768);
  SetFieldVal(1429, GetFieldVal(175, true));
  if (HasWorksheets(1486)) ClearField(2237);
  TReviewManager::ClearRequiresReview(QStringLiteral("TQManagedFunds02"));
  TReviewManager::ClearRequiresReview(QStringLiteral("TfmEditCCB"));
  if (HasWorksheets(469)) {
    SelectWorksheet(469, 1);
    const double first = GetFieldVal(1132, true), second = GetFieldVal(1133, true);
    SetFieldVal(1430, first);
    SetFieldVal(1431, second);
    StoreWorksheet(469, 1);
  } else {
    ClearField(1430);
    ClearField(1431);
  }
  if (GetFieldVal(1421) > 0 || GetFieldVal(1423) > 0 || GetFieldVal(1425) > 0 || GetFieldVal(1427) > 0)
    for (int i = 0; i < 4; ++i)
      SetFieldVal(1314 + i, GetFieldVal(1421 + 2 * i, true) - GetFieldVal(1422 + 2 * i, true));
  // 4: every field by its rule.
  for (int f = 1; f <= FIELD_COUNT; ++f) {
    const TFieldDataType type = GetFieldType(f);
    const TListRule* rule = FindListRule(f);
    if (type == dtList || (type == dtNone && rule && rule->markAlways))
      RollOverListField(f);
    else if (type != dtWorksheet)
      RollOverScalarField(f);
  }
  // 5: education tax refund.
  if (FieldNotEmpty(2594) || FieldNotEmpty(2597))
    for (const char* s : {"TQEDU_01", "TQEDU_02", "TQEDU_03", "TQEDU_04"}) MarkForReview(QString::fromLatin1(s));
  // 6: a spouse kept at the end of last year stays (the period goes); one who left is dropped.
  QDate ended;
  const bool endKnown = ValidDateText(269, ended);
  const QDate lastYearEnd = RolloverYearStart().addDays(-1);
  if (FieldChecked(266) || (endKnown && ended == lastYearEnd)) {
    for (int f = 266; f <= 269; ++f) ClearField(f);
    MarkForReview(QStringLiteral("TWelcome06g"));
  } else if (endKnown) {
    for (int f : {262, 263, 265, 266, 267, 268, 269, 580, 581, 463}) ClearField(f);
  }
  // 7.
  if (FieldChecked(1083))
    SetFieldChecked(1448);
  else if (FieldChecked(1084))
    SetFieldChecked(1449);
  ClearField(1083);
  ClearField(1084);
  // 8: the worksheets.
  RollOverWorksheets();
  // 9: stamped as a save does (the review marks go into fields 2031 and 2049); nothing is written
  // (the return is written, and checked against the file's limits, once it is whole).
  TQivoFile file(FileName);
  if (FileName.isEmpty())
    file.PrepareSave();
  else
    file.Stamp();
}

// ---- the procedure --------------------------------------------------------------------------------

QString RolloverWorkFolder() { return GetTempWorkFolder() + QStringLiteral("rollover temp working"); }

QStringList LastYearSearchFolders() {
  if (SearchFoldersOverride()) return SearchFoldersOverride()();
  // Last year's program kept its files in its own folder, beside this program's, and in a
  // folder of that name in the user's home.
  const QString name = QString::asprintf("qivo%.4d", ROLLOVER_LAST_YEAR);
  QDir programParent(ProgramFolder());
  programParent.cdUp();
  return {programParent.filePath(name), QDir::home().filePath(name)};
}

void SetLastYearSearchFolders(std::function<QStringList()> folders) { SearchFoldersOverride() = std::move(folders); }

namespace {
const TProgramHookRegistration kSearchFoldersSeam(
    "SetLastYearSearchFolders",
    "it only replaces the folders searched for last year's returns; without it the "
    "folders beside the program and in the user's home are searched");
}

QStringList SearchLastYearFiles() {
  QStringList found;
  for (const QString& folder : LastYearSearchFolders()) {
    const QDir dir(folder);
    if (!dir.exists()) continue;
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("*.tax")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
      found << file.absoluteFilePath();
  }
  return found;
}

QString BrowsedFilesFolder() {
  return QDir(UserDataFolder()).filePath(QStringLiteral("qivo/") + QString::asprintf("qivo%.4d data files", 2010));
}

QString KeepBrowsedFile(const QString& chosen) {
  const QString folder = BrowsedFilesFolder();
  QString why;
  if (!MakeOwnWorkFolder(UserDataFolder(), folder, &why)) throw FolderRefused(folder, why);
  const QString copy = QDir(folder).filePath(QFileInfo(chosen).fileName());
  // Chosen from the folder already: that file is the copy (a link at the copy's name is no copy).
  if (!QFileInfo(copy).isSymLink() && QFileInfo(chosen).canonicalFilePath() == QFileInfo(copy).canonicalFilePath())
    return copy;
  const QByteArray bytes = ReadReturnFileBytes(chosen);  // EFileError says why it cannot be read
  if (!WritePrivateFile(copy, bytes))
    throw std::runtime_error(QStringLiteral("qivo was not able to copy the selected %1 data file. Please try again.")
                                 .arg(ROLLOVER_LAST_YEAR, 4, 10, QChar('0'))
                                 .toStdString());
  return copy;
}

namespace {
// The return records that it holds rolled-over data (its copy of the pre-fill configuration, its
// element Prefill marked hasRolloverData) before the roll-over's last save, so that this year's
// file holds the mark as the return in memory does; the result screen finds it set. A copy that
// cannot be read, or cannot be kept so marked, is treated as a download treats it: the program's
// own configuration, so marked, takes its place, and the roll-over goes on. False, nothing
// changed, only when the program's own configuration is missing.
bool MarkRolledOver() {
  try {
    ChangePrefillConfig(
        [](TQivoXMLResource& config) {
          config.FindNode(QStringLiteral("Prefill"))
              .setAttribute(QStringLiteral("hasRolloverData"), QStringLiteral("true"));
        },
        TUnreadableCopy::GivesWay);
    return true;
  } catch (const EQivoXMLResourceError&) {
    return false;
  }
}
}  // namespace

TRolloverOutcome RunRollover(const QString& PreviousFile) {
  // A lodged return is locked: nothing is rolled into it, and its file keeps what was lodged.
  if (ReturnLodged()) {
    ShowLodgedMessage();
    return TRolloverOutcome::Unsuccessful;
  }
  // This year's return stays in memory until the end: its file is written only on success.
  TReturnSnapshot thisYear;
  thisYear.Take();
  const QString currentFile = CurrentFileName;
  const QString tfn = DigitsOnly(GetFieldStr(1));
  QString copy;
  try {
    copy = CopyIntoWorkFolder(PreviousFile);
  } catch (const std::exception& e) {
    ShowAppError(QString::fromStdString(e.what()));
    return TRolloverOutcome::Unsuccessful;
  }

  // This year's entries are kept aside, stamped as a save stamps them, with no worksheet
  // selected (the snapshot puts the return back should the roll-over not go ahead).
  CurrentWorksheetKind = 0;
  CurrentWorksheetNumber = 0;
  TQivoFile(currentFile).PrepareSave();
  TMergeStore merge;
  const bool kept = merge.CopyStoreToMergeStore();

  // Whose file is it? Last year's file is read once: the return it leaves is the one rolled over.
  QString lastYearTfn;
  int code = rfAborted;
  {
    TRolloverModeScope mode;
    TypedFilePassword = tfn;
    code = LoadPreviousYearFile(copy);
    if (code == rfLoaded) lastYearTfn = DigitsOnly(GetFieldStr(1));
  }
  if (tfn != lastYearTfn) {
    thisYear.Restore();
    RemoveWorkCopy(copy);
    // One box for one fault: a file of another year is named as such; a read that failed on an
    // error has shown that error already; any other refused file gets the load message.
    if (code == rfOtherYear) {
      ShowAppError(QStringLiteral("The file selected for rollover is not a valid %1 tax file").arg(ROLLOVER_LAST_YEAR));
      return TRolloverOutcome::NotLastYear;
    }
    if (code != rfAborted) TQivoFile::ShowFileLoadMessage(code);
    CurrentPage = 0;
    CurrentSubScreen = 15;
    return TRolloverOutcome::Mismatch;
  }
  if (!kept) {
    thisYear.Restore();
    RemoveWorkCopy(copy);
    ShowAppError(QStringLiteral("Error merging data"));
    return TRolloverOutcome::Unsuccessful;
  }
  const auto unsuccessful = [&](const QString& message = kUnsuccessful) {
    thisYear.Restore();
    RemoveWorkCopy(copy);
    CurrentPage = 0;
    CurrentSubScreen = 13;
    ShowAppError(message);
    return TRolloverOutcome::Unsuccessful;
  };
  try {
    TypedFilePassword = tfn;
    RolloverReturn(currentFile.isEmpty() ? copy : currentFile);
    int merged = 0;
    for (int f = 2; f <= FIELD_COUNT; ++f) {
      if (merge.MergeStoreGetType(f) != dtWorksheet && merge.MergeStoreFieldAsText(f).isEmpty()) continue;
      merge.MergeField(f);
      ++merged;
    }
    if (merged > 0) {
      if (const QStringList* lookups = GetFieldLst(2049)) TReviewManager::LoadLookups(*lookups);
      TReviewManager::LoadReviewList(GetFieldLst(2031));
    }
  } catch (const EWorksheetLimit&) {
    return unsuccessful(kTooManyWorksheets);
  } catch (const std::exception&) {
    return unsuccessful();
  }
  // The result is this year's return: its name, key and place in the interview.
  CurrentFileName = currentFile;
  thisYear.RestorePosition();
  SetFieldStr(1, thisYear.cells[0].text);
  // The return as its file holds it (stamped, and put back from the image a save writes, as
  // opening the file does), with this year's defaults, is written once, when all else has
  // gone well; until then this year's file is untouched.
  TypedFilePassword = tfn;
  int reopened = rfAborted;
  if (!SaveAndReopenInMemory(currentFile, reopened)) return unsuccessful();
  if (reopened == rfLoaded) {
    SetReturnDefaults();
    if (!MarkRolledOver()) return unsuccessful();
    CurrentPage = 0;
    CurrentSubScreen = 14;
  }
  if (!SaveReturnFile(currentFile, false, true)) return unsuccessful();
  TypedFilePassword = thisYear.typed;
  DataModified = false;
  RemoveWorkCopy(copy);
  return TRolloverOutcome::Succeeded;
}
