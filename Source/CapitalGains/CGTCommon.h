#pragma once
// The capital-gains item (item 18) is a sub-interview of its own, screens 2001 to 2140. This file
// holds its common state and routines: the kinds of CGT events the user ticks on the event
// selection screen (2125) and the order in which their screens are visited, the flow fields kept in
// the field store, and the routines that keep the item's return labels (18A net capital gain, 18H
// total current year capital gains, the CGT-event and forestry questions) in step with what the
// capital-gains screens and the managed-funds section produce.
//
// Flow fields: 2611 the ticked events (one identifier a line, in event order), 2618 the events
// whose first screen was shown, 2624 the method ("D" direct entry, "E" calculated, "N" none),
// 2668 the calculated flow is in progress. The identifiers are stored in the return, so they keep
// their spelling ("ceTrustDistOrManagedFundss" included).

#include "CGTAnswers.h"

#include <QString>
#include <QStringList>
#include <vector>

enum TCGTEvent : int {
  ceSelectionScreen = 0,
  ceUnappliedLosses,
  ceSimpleWSShares,
  ceSimpleWSOtherAssetsOrEvents,
  ceShares,
  ceTrustDistOrManagedFundss,
  ceEffectingTrusts,
  ceRealEstate,
  ceDepreciatingAssets,
  cePersonalUseOrCollectables,
  ceFMIS,
  ceFinancialArrangements,
  ceOtherAssets,
  ceCreationOfRights,
  ceOtherReceipts,
  ceManualCalculations,
};
constexpr int CGT_EVENT_COUNT = 16;

// The identifier of an event ("ceShares"); empty for an ordinal outside the enumeration.
QString CGTEventName(int event);
// The event an identifier names, ignoring case; -1 when it names none.
int CGTEventOf(const QString& name);

// The label of the selection screen (mark-up); any other ordinal leaves Text unchanged.
void GetCGTEventLabel(int Event, QString& Text);
// The caption of the event an identifier names (case ignored); '' for a name of no event.
void GetCGTEventCaption(const QString& EventName, QString& Caption);

// The fields that hold an event's data: the first is the one tested for "data exists" (for
// unapplied losses either of the two), all are cleared when the event's data is deleted.
const std::vector<int>& CGTEventDataFields(int event);
// The event holds data (its data field is not empty); false for ordinals without data.
bool CGTEventHasData(int event);
// Clears the event's data fields; for forestry interests and other assets the asset register
// entries of every worksheet of the kind first. Returns the problems met on the register (empty
// when none; see DeleteAssetRegisterEntries).
QStringList DeleteCGTEventData(int event);

// ---- the flow -----------------------------------------------------------------------------
// Sets the interview position to the event's first screen; ordinals above 15 change nothing.
void SetCGTEventScreen(int Event);
// Sets the position to the first ticked event (list 2611) after `After`, in event order, or to
// the choice table 2103 when none is left.
void GoToNextSelectedCGTEvent(int After);
void SetScreen2004();
void SetScreen2121();
void SetScreen2123();
void SetScreen2125();
void SetScreen2103();

// List 2618: an event's first screen marks it entered (once); unticking it unmarks it.
void MarkCGTEventEntered(const QString& EventName);
void UnmarkCGTEventEntered(const QString& EventName);

// ---- the labels of item 18 ----------------------------------------------------------------------
// Field 170 is checked (the CGT-event question answered Yes).
bool HadCGTEvent();
// Checks or unchecks 1585 (the capital-gains section reports an event), then answers the
// CGT-event question again.
void MarkCGTEventFound(bool Found);
// The event answer, 18A and 18H, in that order.
void UpdateCGTLabels();
// The section's net capital gain (field 1578); a zero beside positive gains is kept as the
// entered-zero marker. Then the labels.
void SetCGTNetCapitalGain(double X);
// Screen 2001 answered No: offers to delete the item's data (the standard question), then
// answers the labels again.
void ClearCGTData();
