#pragma once
// The CGT asset register (worksheet kind 456, list field 1207) holds a copy of every worksheet of
// the two asset kinds that lie outside the kinds 451-462 the choice table walks: other assets
// (1869) and forestry managed investment scheme interests (1870). An entry is the set of records
// of one entry number; the source worksheet keeps its entry number in its field 1198. Entries are
// never renumbered: a new one takes the highest number in use plus one.

#include <QStringList>

// Writes worksheet `Number` of `Kind` into the register (its entry rewritten when it has one).
void RegisterWorksheetInAssetRegister(int Kind, int Number);
// Writes every worksheet of `Kind` into the register, from the highest number down (as leaving
// the kind's entry screen does), in one pass over the register.
void RegisterWorksheetsInAssetRegister(int Kind);
// Removes entry `Number`; the other entries keep their numbers.
void DeleteAssetRegisterEntry(int Number);
// Removes the entries of every worksheet of `Kind`. A worksheet whose entry number cannot be
// read does not stop the others: its name is returned (with the reason) so that the caller can
// tell the user; an empty list when every entry went.
QStringList DeleteAssetRegisterEntries(int Kind);
