#pragma once
// The return's copy of the pre-fill configuration (list field 2330, one line of XML text a line),
// or the program's own (the resource PREFILLCONFIG) where the return has none: read, kept, and
// changed, the program's own taking the place of a copy that cannot be read or kept. Here, below
// the download, so that every part of the program that writes the copy (the download, the
// information-only screen, the roll-over) treats such a copy alike.

#include "XMLResources.h"

#include <functional>
#include <memory>

constexpr int PREFILL_CONFIG_FIELD = 2330;

// The configuration of the return: its own copy in field 2330, else the resource. Throws
// EQivoXMLResourceError when the copy cannot be read (damaged, past the limits of a kept
// configuration, or not written back as it was read) or the resource is missing.
std::unique_ptr<TQivoXMLResource> GetPrefillConfig();
// Stores the document as the return's copy (field 2330). Throws EKeptDocumentTooLarge, nothing
// stored, when the copy would be too large to read back.
void SavePrefillConfig(const TQivoXMLResource& config);
// The program's own configuration, stored in place of the return's copy at once.
std::unique_ptr<TQivoXMLResource> OwnPrefillConfigInPlaceOfCopy();

// What a change does with a copy that cannot be read: refuse (the caller says so), or give way to
// the program's own configuration as a download does.
enum class TUnreadableCopy { Refused, GivesWay };
// Makes a change to the configuration and keeps it. A copy that cannot be kept once changed is
// treated as one that cannot be read: the change is made to the program's own, which takes its
// place; with GivesWay so is a copy that cannot be read. Throws EQivoXMLResourceError, nothing
// stored, when the copy cannot be read and is refused, or the program's own is missing.
void ChangePrefillConfig(const std::function<void(TQivoXMLResource&)>& change, TUnreadableCopy unreadable);
