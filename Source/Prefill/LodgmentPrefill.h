#pragma once
// What a lodgment reports of the data downloaded into the return: the summary lines of the
// items, the downloaded government payments that the user changed, and the usage flags. The
// program's wiring installs the reader into the lodgment at start-up.

#include <QString>

// Installs the reader into the lodgment (SetLodgmentPrefillReader).
void InstallLodgmentPrefillReader();

// One record per changed downloaded government payment (the reasons of lists 2367 and 2368):
// "Y5" or "Y6", the downloaded description, the downloaded amount, the table's amount, the
// downloaded tax withheld, the table's tax withheld, the reason and the further information,
// each followed by "|", then "^^^". A reason whose downloaded record is not found adds nothing.
QString ChangedPrefillRecords();
