/*
 * Drives the capital-gains interview from one static table that ties each event ordinal to its
 * identifier, texts, first screen and data fields. Identifiers read from the stored lists are
 * turned into ordinals, and ordinals into screen positions or into fields to test and clear. State
 * lives in the shared field store and in the globals for page, sub-screen and modified data, so
 * the order of calls matters. Routines that change an input of the item's labels do so first and
 * then have the labels worked out again.
 */
#include "CGTCommon.h"

#include "CGTRegisterEntries.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InterviewPosition.h"

#include <iterator>

namespace {
struct TCGTEventInfo {
  const char* name;
  const char* label;
  const char* caption;
  int screen;
  std::vector<int> data;  // the first is tested (both for unapplied losses); all are cleared
};

// The ordinal is used directly as the index, so the rows must stand in the order of TCGTEvent and
// a new event needs its row at the matching place. There is no range check here: callers test with
// InRange or pass an ordinal that CGTEventOf found.
const TCGTEventInfo& Info(int event) {
  static const TCGTEventInfo events[CGT_EVENT_COUNT] = {
      {"ceSelectionScreen", "Unknown", "Unknown", 2125, {}},
      {"ceUnappliedLosses",
       "<C12;J32>Unapplied losses from earlier years<.>",
       "Unapplied losses from earlier years",
       2005,
       {920, 921}},
      {"ceSimpleWSShares", "<C12;J1024>Simple worksheet for shares<.>", "Simple worksheet for Shares", 2126, {2657}},
      {"ceSimpleWSOtherAssetsOrEvents",
       "<C12;J1007>Simple worksheet for other assets or events (excluding TOFA gains or losses)<.>",
       "Simple worksheet for other assets or events (excluding TOFA gains or losses)",
       2128,
       {2658}},
      {"ceShares", "<C12;J3>Shares<.>", "Shares", 2009, {1202}},
      {"ceTrustDistOrManagedFundss",
       "<C12;J4>Trust distributions or managed funds<.>",
       "Trust distributions or managed funds",
       2019,
       {1215}},
      {"ceEffectingTrusts", "<C12;J4>CGT events affecting trusts<.>", "CGT events affecting Trusts", 2022, {1203}},
      {"ceRealEstate", "<C12;J7>Real estate<.>", "Real Estate", 2035, {1205}},
      {"ceDepreciatingAssets", "<C12;J345>Depreciating assets<.>", "Depreciating assets", 2045, {1209}},
      {"cePersonalUseOrCollectables",
       "<C12;J8>Personal use or collectables<.>",
       "Personal use or collectables",
       2055,
       {1206}},
      {"ceFMIS",
       "<C12;J650>Forestry managed investment scheme interest<.>",
       "Forestry managed investment scheme interest",
       2090,
       {2621}},
      {"ceFinancialArrangements",
       "<C12;J1505>Taxation of financial arrangements (TOFA) - hedging financial arrangements<.>",
       "Taxation of financial arrangements (TOFA) - hedging financial arrangements",
       2108,
       {2768, 2769}},
      {"ceOtherAssets", "<C12;J11>Other assets not mentioned<.>", "Other assets not mentioned", 2065, {2620}},
      {"ceCreationOfRights", "<C12;J10>Creation of rights<.>", "Creation of rights", 2075, {1208}},
      {"ceOtherReceipts", "<C12;J82>Other receipts<.>", "Other receipts", 2097, {1213}},
      {"ceManualCalculations", "<C12;J346>Manual calculations<.>", "Manual calculations", 2101, {1201}},
  };
  return events[event];
}
bool InRange(int event) { return event >= 0 && event < CGT_EVENT_COUNT; }

// Splits a screen number into page and sub-screen: 2103 gives page 21 and sub-screen 3, 2125 gives
// page 21 and sub-screen 25.
void SetPosition(int screen) {
  CurrentPage = screen / 100;
  CurrentSubScreen = screen % 100;
}

// Folds only A to Z, so the comparison of identifiers does not depend on locale or Unicode case
// rules.
QChar AsciiLower(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c; }
bool SameTextAscii(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace

QString CGTEventName(int event) { return InRange(event) ? QLatin1String(Info(event).name) : QString(); }

int CGTEventOf(const QString& name) {
  for (int e = 0; e < CGT_EVENT_COUNT; ++e)
    if (SameTextAscii(name, QLatin1String(Info(e).name))) return e;
  return -1;
}

void GetCGTEventLabel(int Event, QString& Text) {
  if (InRange(Event)) Text = QString::fromUtf8(Info(Event).label);
}

// Unlike GetCGTEventLabel, which leaves its text alone for an unknown event, this empties Caption,
// so no earlier caption stays behind.
void GetCGTEventCaption(const QString& EventName, QString& Caption) {
  const int e = CGTEventOf(EventName);
  Caption = e < 0 ? QString() : QString::fromUtf8(Info(e).caption);
}

const std::vector<int>& CGTEventDataFields(int event) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<int> none;
  return InRange(event) ? Info(event).data : none;
}

bool CGTEventHasData(int event) {
  const std::vector<int>& fields = CGTEventDataFields(event);
  if (fields.empty()) return false;
  if (event == ceUnappliedLosses) return FieldNotEmpty(920) || FieldNotEmpty(921);
  return FieldNotEmpty(fields.front());
}

// Problems on the register are reported but do not stop the clearing: the event's fields are
// emptied either way. The register entries go first, while the event's own field still holds its
// data.
QStringList DeleteCGTEventData(int event) {
  QStringList problems;
  if (event == ceFMIS) problems = DeleteAssetRegisterEntries(1870);
  if (event == ceOtherAssets) problems = DeleteAssetRegisterEntries(1869);
  for (int f : CGTEventDataFields(event)) {
    // Tested before the clearing, since afterwards the field could no longer show that it held
    // data; deleting an event without data leaves the flag as it was.
    if (FieldNotEmpty(f)) DataModified = true;
    ClearField(f);
  }
  return problems;
}

void SetCGTEventScreen(int Event) {
  if (Event < 0 || Event >= CGT_EVENT_COUNT) return;
  SetPosition(Info(Event).screen);
}

void GoToNextSelectedCGTEvent(int After) {
  // The next ticked event in event order (the selection screen writes the list in that order; a
  // list read from elsewhere is taken the same way). Lines that name no event are passed over.
  int next = -1;
  if (const QStringList* ticked = GetFieldLst(2611))
    for (const QString& line : *ticked)
      if (const int e = CGTEventOf(line); e > After && (next < 0 || e < next)) next = e;
  if (next >= 0)
    SetCGTEventScreen(next);
  else
    SetScreen2103();
}

void SetScreen2004() { SetPosition(2004); }
void SetScreen2121() { SetPosition(2121); }
void SetScreen2123() { SetPosition(2123); }
void SetScreen2125() { SetPosition(2125); }
void SetScreen2103() { SetPosition(2103); }

void MarkCGTEventEntered(const QString& EventName) {
  // Works on a copy, because the field may have no list yet. The search is case-sensitive, unlike
  // CGTEventOf, so callers should pass the spelling that CGTEventName returns.
  QStringList lines = GetFieldLst(2618) ? *GetFieldLst(2618) : QStringList();
  if (lines.contains(EventName)) return;
  lines << EventName;
  SetFieldLst(2618, lines);
  DataModified = true;
}

void UnmarkCGTEventEntered(const QString& EventName) {
  // Edits the stored list in place through the pointer, so nothing needs to be written back; when
  // the last line goes, the field itself is cleared.
  QStringList* lines = GetFieldLst(2618);
  if (!lines) return;
  const qsizetype i = lines->indexOf(EventName);
  if (i < 0) return;
  lines->removeAt(i);
  if (lines->isEmpty()) ClearField(2618);
  DataModified = true;
}

bool HadCGTEvent() { return FieldChecked(170); }

void MarkCGTEventFound(bool Found) {
  Found ? SetFieldChecked(1585) : SetFieldUnchecked(1585);
  UpdateCGTEventAnswer();
}

void UpdateCGTLabels() {
  UpdateCGTEventAnswer();
  UpdateNetCapitalGain();
  UpdateTotalCurrentYearCapitalGains();
}

void SetCGTNetCapitalGain(double X) {
  SetFieldVal(1578, X);
  // The marker is set only when 1579 is positive, so a zero without gains stays a plain zero. It
  // must be in place before the labels are updated from the field.
  if (GetFieldVal(1579, true) > 0 && GetFieldVal(1578, true) == 0) SetFieldVal(1578, ENTERED_ZERO);
  UpdateCGTLabels();
}

void ClearCGTData() {
  static const int fields[] = {2641, 2642, 2643, 2644, 2645, 2646, 2647, 2648, 2649, 2650, 2651, 2652, 2653, 2654, 2655,
                               2656, 919,  920,  921,  1201, 2657, 2658, 1202, 1203, 1205, 1206, 2621, 2620, 1207, 1208,
                               1209, 1213, 2768, 2769, 1215, 1220, 2611, 2618, 1585, 1578, 1579, 175,  2624};
  // Breaks the build when the list's length changes, so that an entry is not dropped or added
  // unnoticed.
  static_assert(std::size(fields) == 43);
  if (DeleteItemDataList(fields, static_cast<int>(std::size(fields)), true)) GetFMISEventAnswer().Clear();
  UpdateCGTLabels();
  // The answers are dropped only when 174 and 169 are both zero; one amount left in either keeps
  // all four fields. The event answer is then worked out once more below, after this clearing.
  if (GetFieldVal(174) == 0 && GetFieldVal(169) == 0)
    for (int f : {170, 171, 174, 169}) ClearField(f);
  MarkCGTEventFound(false);
}
